#pragma once
// The object stream: little-endian integers, IEEE doubles, 6-byte Real48, length-prefixed
// strings. Reading past the end or a count larger than the bytes that remain throws
// ReadError; a device that refuses bytes throws WriteError (object writers turn that into
// a false result).
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <stdexcept>

class QFileDevice;

namespace papyrin {

class TKomplex;

class ReadError : public std::runtime_error {
  public:
    explicit ReadError(const QString& message);
    QString message() const { return message_; }

  private:
    QString message_;
};

class WriteError : public std::runtime_error {
  public:
    WriteError() : std::runtime_error("stream write error") {}
};

class Stream {
  public:
    virtual ~Stream() = default;

    virtual int64_t size() const = 0;
    virtual int64_t position() const = 0;
    virtual void seek(int64_t pos) = 0;
    int64_t remaining() const { return size() - position(); }
    bool atEnd() const { return remaining() <= 0; }
    // The file the stream reads, when it reads one; files named inside it are looked for
    // beside it.
    virtual QString sourceName() const { return QString(); }

    // Raw transfer; readRaw throws ReadError when fewer than n bytes remain.
    virtual void readRaw(void* dst, int64_t n) = 0;
    virtual void writeRaw(const void* src, int64_t n) = 0;

    uint8_t readByte();
    bool readBool() { return readByte() != 0; }
    int16_t readInt16();
    int32_t readInt32();
    uint32_t readUInt32() { return static_cast<uint32_t>(readInt32()); }
    double readDouble();
    double readReal48();
    QByteArray readBytes(int64_t n);
    // Int32 byte count, then the bytes; a count of 0 or less reads as empty.
    QByteArray readLString();
    // One length byte, then that many characters.
    QByteArray readShortString();
    void skip(int64_t n);

    // Throws ReadError unless count items of at least itemBytes each can still follow;
    // called before anything is allocated for a count read from a file.
    void requireItems(int64_t count, int64_t itemBytes);

    // The construction whose child list the records being read or written belong to
    // directly (null elsewhere): construction objects store their references as indexes
    // into that list.
    const TKomplex* construction() const { return construction_; }

    // The state of reading this stream: the factory of the format version its records
    // have (FactoryVersionScope), how deep the records being read are nested (ReadNesting)
    // and the arrow length version-1.0 graphs are placed by. It belongs to the stream, not
    // to the process, so that another stream used meanwhile (a copy of an object made
    // while a document is read) reads in its own version.
    int factoryVersion() const { return factoryVersion_; }
    // What the bytes are called in read errors: "Datei", or "Zwischenablage" for a record
    // from the clipboard.
    QString medium() const { return medium_; }
    void setMedium(const QString& medium) { medium_ = medium; }
    double version10ArrowLength() const { return version10ArrowLength_; }
    void setVersion10ArrowLength(double cm) { version10ArrowLength_ = cm; }

    void writeByte(uint8_t v) { writeRaw(&v, 1); }
    void writeBool(bool v) { writeByte(v ? 1 : 0); }
    void writeInt16(int16_t v);
    void writeInt32(int32_t v);
    void writeDouble(double v);
    void writeReal48(double v);
    // A stream may keep a large array by reference instead of copying it: arrays are
    // implicitly shared, so the bytes stay as they were even if the writer changes its own.
    virtual void writeBytes(const QByteArray& bytes) { writeRaw(bytes.constData(), bytes.size()); }
    void writeLString(const QByteArray& s);
    void writeShortString(const QByteArray& s);

  private:
    friend class ConstructionScope;
    friend class FactoryVersionScope;
    friend class ReadNesting;
    const TKomplex* construction_ = nullptr;
    int factoryVersion_ = 30;
    int nesting_ = 0;
    double version10ArrowLength_ = 0.4; // cm, the default line's
    QString medium_ = QStringLiteral("Datei");
};

// Makes a group the stream's construction (null: none) while its children are read or
// written; the previous one is back afterwards, also when reading failed.
class ConstructionScope {
  public:
    ConstructionScope(Stream& stream, const TKomplex* construction)
        : stream_(stream), previous_(stream.construction_) {
        stream.construction_ = construction;
    }
    ~ConstructionScope() { stream_.construction_ = previous_; }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

  private:
    Stream& stream_;
    const TKomplex* previous_;
};

// A stream in memory. An optional capacity makes writes beyond it fail, so that callers
// can be tested against a full medium.
class MemoryStream : public Stream {
  public:
    MemoryStream() = default;
    explicit MemoryStream(QByteArray data) : data_(std::move(data)) {}

    int64_t size() const override { return data_.size(); }
    int64_t position() const override { return pos_; }
    void seek(int64_t pos) override;
    void readRaw(void* dst, int64_t n) override;
    void writeRaw(const void* src, int64_t n) override;

    const QByteArray& data() const { return data_; }
    QByteArray& data() { return data_; }
    void setCapacity(int64_t bytes) { capacity_ = bytes; }
    void reserve(int64_t bytes) { data_.reserve(bytes); }

  private:
    QByteArray data_;
    int64_t pos_ = 0;
    int64_t capacity_ = -1;
};

// A stream on a file opened by the caller.
class FileStream : public Stream {
  public:
    explicit FileStream(QFileDevice& file) : file_(file) {}

    int64_t size() const override;
    int64_t position() const override;
    void seek(int64_t pos) override;
    void readRaw(void* dst, int64_t n) override;
    void writeRaw(const void* src, int64_t n) override;
    QString sourceName() const override;

  private:
    QFileDevice& file_;
};

// Conversions of the 6-byte real used by the older formats.
double real48ToDouble(const uint8_t bytes[6]);
void doubleToReal48(double value, uint8_t bytes[6]);

} // namespace papyrin

namespace papyrin {

// The length-prefixed strings of records, configuration and library files.
inline QByteArray ReadLString(Stream& stream) {
    return stream.readLString();
}
inline void WriteLString(Stream& stream, const QByteArray& text) {
    stream.writeLString(text);
}

} // namespace papyrin
