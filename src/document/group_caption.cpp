#include "document/group_caption.h"

#include "document/object_factory.h"
#include "document/simple.h"
#include "document/stream.h"

namespace papyrin {
namespace {

constexpr uint8_t FormulaCode = 55;

QString version10Message() {
    return QStringLiteral("Die Datei ist keine Papyrin-Datei der Version 1.0!");
}

// The caption's rows: Int16 m, then m bytes (length byte and characters), then m words of
// attributes. True when a row holds a character.
bool captionRowsHaveText(Stream& s) {
    const int16_t rows = s.readInt16();
    s.requireItems(rows, 2);
    bool text = false;
    for (int16_t r = 0; r < rows; ++r) {
        const int16_t m = s.readInt16();
        if (m <= 0) continue;
        s.requireItems(m, 3);
        text = s.readByte() > 0 || text;
        s.skip(int64_t(m) - 1 + 2 * int64_t(m));
    }
    return text;
}

std::unique_ptr<Tsimple> emptyVersion20Caption(Stream& s) {
    const uint8_t code = s.readByte();
    s.skip(4 * 6 + 2); // base record
    s.skip(2 * 6);     // cell width, row pitch
    if (captionRowsHaveText(s)) throwUnreadableObject(FormulaCode, code);
    return nullptr;
}

// One block of a version-1.0 caption; returns its line data.
QByteArray readVersion10Block(Stream& s) {
    if (s.readInt16() != 46) throw ReadError(version10Message());
    s.skip(2);
    const int16_t lines = s.readInt16();
    const int16_t bytes = s.readInt16();
    s.requireItems(lines, 2);
    s.skip(2 * int64_t(std::max<int16_t>(lines, 0)));
    return s.readBytes(bytes);
}

std::unique_ptr<Tsimple> emptyVersion10Caption(Stream& s) {
    const QByteArray characters = readVersion10Block(s);
    readVersion10Block(s); // attributes
    for (char c : characters) {
        if (c != ' ' && c != '\0') throwUnreadableObject(FormulaCode, FormulaCode);
    }
    return nullptr;
}

CaptionReader version20Reader = emptyVersion20Caption;
CaptionReader version10Reader = emptyVersion10Caption;

} // namespace

std::unique_ptr<Tsimple> ReadVersion20Caption(Stream& stream) {
    return version20Reader(stream);
}
std::unique_ptr<Tsimple> ReadVersion10Caption(Stream& stream) {
    return version10Reader(stream);
}

void setVersion20CaptionReader(CaptionReader reader) {
    version20Reader = reader ? reader : emptyVersion20Caption;
}

void setVersion10CaptionReader(CaptionReader reader) {
    version10Reader = reader ? reader : emptyVersion10Caption;
}

} // namespace papyrin
