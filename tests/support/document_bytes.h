#pragma once
// Document files assembled byte by byte, in the layouts of each file format version.
#include "document/document_file.h"
#include "document/stream.h"

#include <QByteArray>

#include <cstring>
#include <initializer_list>

namespace papyrin::test {

class Bytes {
  public:
    Bytes& u8(uint8_t v) { return raw(&v, 1); }
    Bytes& i16(int16_t v) { return le(uint64_t(uint16_t(v)), 2); }
    Bytes& i32(int32_t v) { return le(uint64_t(uint32_t(v)), 4); }
    Bytes& f64(double v) {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        return le(bits, 8);
    }
    Bytes& r48(double v) {
        uint8_t b[6];
        doubleToReal48(v, b);
        return raw(b, 6);
    }
    Bytes& text(const QByteArray& s) {
        data.append(s);
        return *this;
    }
    Bytes& lstring(const QByteArray& s) { return i32(int32_t(s.size())).text(s); }
    Bytes& shortString(const QByteArray& s) { return u8(uint8_t(s.size())).text(s); }
    Bytes& append(const Bytes& other) {
        data.append(other.data);
        return *this;
    }
    // Base record of the current layout after the type code.
    Bytes& base30(double x, double y, double w, double h, int32_t angle = 0) {
        return f64(x).f64(y).f64(w).f64(h).i32(angle);
    }
    Bytes& base20(double x, double y, double w, double h, int16_t angle = 0) {
        return r48(x).r48(y).r48(w).r48(h).i16(angle);
    }

    QByteArray data;

  private:
    Bytes& raw(const void* p, int n) {
        data.append(static_cast<const char*>(p), n);
        return *this;
    }
    Bytes& le(uint64_t v, int n) {
        for (int i = 0; i < n; ++i)
            data.append(char(uint8_t(v >> (8 * i))));
        return *this;
    }
};

// Version-30 header: margins, orientation, no colours, empty texts.
inline Bytes header30(double margin = 2.0, uint8_t orientation = 0) {
    Bytes b;
    b.text(QByteArray("PAPYRIN30\0\0", 11));
    for (int i = 0; i < 4; ++i)
        b.f64(margin);
    b.u8(orientation).i32(0);
    for (int i = 0; i < 6; ++i)
        b.i32(0);
    return b;
}

// A group record of the current layout with empty child groups.
inline Bytes group30(double x, double y, double w, double h, int children = 0, uint8_t code = 5) {
    Bytes b;
    b.u8(code).base30(x, y, w, h).i32(children);
    for (int i = 0; i < children; ++i)
        b.u8(5).base30(i, i, 1, 1).i32(0);
    return b;
}

inline Bytes header20(double margin = 2.0, uint8_t orientation = 0, const char* digits = "20") {
    Bytes b;
    b.u8(9).text("PAPYRIN").text(digits).u8(0);
    for (int i = 0; i < 4; ++i)
        b.r48(margin);
    return b.u8(orientation);
}

// A version-20 formula caption: one row holding the given text.
inline Bytes caption20(const QByteArray& row = {}) {
    Bytes b;
    b.u8(55).base20(0, 0, 0, 0).r48(0.254).r48(0.177).i16(1);
    const int16_t m = int16_t(row.size() + 1);
    b.i16(m).shortString(row);
    b.i16(int16_t(row.size())); // attribute count word
    for (int i = 0; i < row.size(); ++i)
        b.i16(0);
    return b;
}

// The head of a version-20 group record: code, base record, a byte and the caption.
inline Bytes group20Head(double x, double y, double w, double h, const QByteArray& caption = {}) {
    Bytes b;
    b.u8(5).base20(x, y, w, h).u8(0).append(caption20(caption));
    return b;
}

// A version-20 record of an unknown kind with its trailer.
inline Bytes extended20(uint8_t code, const QByteArray& trailer = QByteArray("\x03"
                                                                             "EXT",
                                                                             4)) {
    Bytes b;
    b.u8(code).base20(1, 1, 2, 2).i16(0).i32(0).text(trailer);
    return b;
}

// Version-1.0 formula caption with no lines.
inline Bytes caption10(const QByteArray& characters = {}) {
    Bytes b;
    for (int block = 0; block < 2; ++block) {
        b.i16(46).i16(0).i16(characters.isEmpty() ? 0 : 1).i16(int16_t(characters.size()));
        if (!characters.isEmpty()) b.i16(0);
        b.text(characters);
    }
    return b;
}

// Version-1.0 group content: header, name, caption, then the given objects.
inline Bytes groupContent10(double w, double h, std::initializer_list<Bytes> objects = {},
                            const QByteArray& caption = {}) {
    Bytes b;
    b.r48(w).r48(h).u8(0).shortString("Gruppe").append(caption10(caption));
    b.i16(int16_t(objects.size()));
    for (const Bytes& o : objects)
        b.append(o);
    return b;
}

// A placed version-1.0 object record of the given kind followed by its fields.
inline Bytes object10(double x, double y, int16_t kind, const Bytes& fields) {
    Bytes b;
    b.r48(x).r48(y).i16(kind).i16(0).append(fields);
    return b;
}

inline Bytes file10(const Bytes& content) {
    Bytes b;
    b.i16(1000).i16(0).append(content);
    return b;
}

// Reads bytes as a document; a read error is returned as its message.
inline QString readPages(const QByteArray& bytes, PageVector& pages, int* version = nullptr,
                         bool namedPyn = true, bool apply = true) {
    MemoryStream in(bytes);
    try {
        const int v = ReadDocumentPages(in, namedPyn, apply, pages);
        if (version) *version = v;
    } catch (const ReadError& e) {
        return e.message();
    }
    return {};
}

} // namespace papyrin::test
