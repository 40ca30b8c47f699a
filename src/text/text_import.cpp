#include "text/text_import.h"

#include "document/group_caption.h"
#include "document/object_factory.h"
#include "document/stream.h"
#include "text/ftext.h"
#include "text/text.h"

namespace papyrin {
namespace {

// An Int16 count n, then n bytes that hold a short string (its length byte first).
QByteArray readCountedShortString(Stream& s) {
    const int n = s.readInt16();
    if (n <= 0) return {};
    const QByteArray bytes = s.readBytes(n);
    return bytes.mid(1, std::min<int>(static_cast<uint8_t>(bytes[0]), n - 1));
}

// The stored box is kept; fitting may only grow it.
void settle(ttext& t) {
    t.AutoFit = false;
    t.UpdatePixels();
    t.FitBox();
}

} // namespace

std::unique_ptr<ttext> readTextV20(Stream& s) {
    auto t = std::make_unique<ttext>();
    t->ReadBase(s, RecordFormat::V20);
    t->PenColor = s.readInt32();
    s.readInt16(); // letter spacing: the text object has no such attribute
    t->FontStyle = s.readByte();
    t->FontName = readCountedShortString(s);
    t->FontSize = s.readReal48();
    t->Alignment = s.readByte();
    const int lines = std::max<int>(s.readInt16(), 0);
    s.requireItems(lines, 2);
    QByteArray text;
    for (int i = 0; i < lines; ++i) {
        if (i > 0) text.append('\r');
        text.append(readCountedShortString(s));
    }
    t->Ruling = RulingPlain;
    t->SetPlainText(text);
    settle(*t);
    return t;
}

std::unique_ptr<ttext> readKaroV20(Stream& s) {
    auto t = std::make_unique<ttext>();
    t->ReadBase(s, RecordFormat::V20);
    t->RulingColour = s.readInt32();
    s.skip(2);
    t->PenStyle = s.readByte();
    t->PenWidth = s.readReal48();
    t->CellWidth = s.readReal48();
    t->CellHeight = s.readReal48();
    t->Ruling = RulingCells;
    // An empty text draws nothing, not even its cells: one blank keeps the grid visible.
    t->SetPlainText(" ");
    settle(*t);
    return t;
}

void registerTextReaders() {
    registerObjectReader(30, ttext::Code, [](Stream& s, uint8_t) -> std::unique_ptr<Tsimple> {
        return std::make_unique<ttext>(s);
    });
    registerObjectReader(30, TFText::Code, [](Stream& s, uint8_t) -> std::unique_ptr<Tsimple> {
        return std::make_unique<TFText>(s, RecordFormat::V30);
    });
    registerObjectReader(
        20, 8, [](Stream& s, uint8_t) -> std::unique_ptr<Tsimple> { return readTextV20(s); });
    registerObjectReader(
        20, 9, [](Stream& s, uint8_t) -> std::unique_ptr<Tsimple> { return readKaroV20(s); });
    // Groups of the older formats carry a formula caption, which becomes their first child.
    setVersion20CaptionReader([](Stream& s) -> std::unique_ptr<Tsimple> {
        s.readByte(); // the caption's own type code
        return readFTextV20(s);
    });
    setVersion10CaptionReader(
        [](Stream& s) -> std::unique_ptr<Tsimple> { return readFTextV10(s); });
}

} // namespace papyrin
