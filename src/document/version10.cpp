/*
 * Reads version-1.0 documents. ReadVersion10Page checks the start of the stream and reads one page
 * group. readGroupContent reads each child's position, then its record through readObject, which
 * recurses for groups and otherwise calls the reader registered for the kind. Objects come back at
 * (0, 0) and place moves them to the stored position according to their kind. fitMargins then sets
 * the document margins around the page.
 */
#include "document/version10.h"

#include "document/document.h"
#include "document/group_caption.h"
#include "document/komplex.h"
#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/stream.h"

#include <algorithm>
#include <map>

namespace papyrin {
namespace {

constexpr int16_t GroupKind = 1000;
// Position (two Real48), kind and zero word.
constexpr int64_t MinObjectBytes = 2 * 6 + 2 + 2;

QString version10Message() {
    return QStringLiteral("Die Datei ist keine Papyrin-Datei der Version 1.0!");
}

// Created on first call, so registrations find it whenever they run.
std::map<int16_t, Version10Reader>& readers() {
    static std::map<int16_t, Version10Reader> r;
    return r;
}

// The type code of the class each kind becomes, for messages.
uint8_t nameCodeOf(int16_t kind) {
    switch (kind) {
    case 1001:
        return 13;
    case 1002:
        return 2;
    case 1003:
        return 3;
    case 1004:
        return 4;
    case 1005:
    case 1006:
        return 58;
    case 1007:
        return 7;
    case 1008:
        return 11;
    default:
        return 0;
    }
}

// Example: an ellipse 2 wide read at x = 5 gets X = 4. Graphs keep the offset their reader gave
// and move by the position less the stream's arrow length.
void place(const Stream& s, int16_t kind, Tsimple& object, double x, double y) {
    switch (kind) {
    case 1001: // points and ellipses are centred on the position
    case 1004:
        object.SetX(x - object.Width() / 2);
        object.SetY(y - object.Height() / 2);
        break;
    case 1005:
    case 1006:
        object.SetX(object.X() + x - s.version10ArrowLength());
        object.SetY(object.Y() + y - s.version10ArrowLength());
        break;
    default:
        object.SetX(x);
        object.SetY(y);
        break;
    }
}

std::unique_ptr<TKomplex> readGroupContent(Stream& s);

std::unique_ptr<Tsimple> readObject(Stream& s) {
    const int16_t kind = s.readInt16();
    if (s.readInt16() != 0) throw ReadError(version10Message());
    if (kind == GroupKind) return readGroupContent(s);
    const auto it = readers().find(kind);
    if (it != readers().end()) return it->second(s);
    // A known kind with no registered reader goes to throwUnreadableObject with its type code. Any
    // other kind means the file is not of version 1.0.
    if (const uint8_t name = nameCodeOf(kind)) throwUnreadableObject(name, name);
    throw ReadError(version10Message());
}

std::unique_ptr<TKomplex> readGroupContent(Stream& s) {
    ReadNesting guard(s);
    auto group = std::make_unique<TKomplex>();
    readVersion10Header(s, *group);
    s.readShortString(); // name, unused
    if (auto caption = ReadVersion10Caption(s)) group->Add(std::move(caption));
    const int16_t count = s.readInt16();
    // A negative count, or more children than the remaining bytes could hold, throws before the
    // loop.
    s.requireItems(count, MinObjectBytes);
    for (int16_t i = 0; i < count; ++i) {
        const double x = s.readReal48();
        const double y = s.readReal48();
        // Only peeks at the kind for place. The seek back lets readObject read the kind and zero
        // word itself.
        const int64_t kindAt = s.position();
        const int16_t kind = s.readInt16();
        s.seek(kindAt);
        std::unique_ptr<Tsimple> object = readObject(s);
        place(s, kind, *object, x, y);
        group->Add(std::move(object));
    }
    return group;
}

// Margins that fit the content; the page is placed just inside them.
void fitMargins(TKomplex& page) {
    // Half the spare page width less 0.1, kept between 2 and 4: a 21 cm page with 15 cm of content
    // gives 2.9. The top and bottom margins only shrink, and never below 0.
    const double h = std::clamp((document().PageWidthCm - page.Width()) / 2 - 0.1, 2.0, 4.0);
    document().MarginLeft = document().MarginRight = h;
    const double v = std::max((document().PageHeightCm - page.Height()) / 2 - 0.1, 0.0);
    document().MarginTop = std::min(document().MarginTop, v);
    document().MarginBottom = std::min(document().MarginBottom, v);
    page.SetX(document().MarginLeft + 0.1);
    page.SetY(document().MarginTop + 0.1);
    page.RecalcBounds();
}

std::unique_ptr<Tsimple> readWholeFile(Stream& s, uint8_t) {
    return ReadVersion10Page(s);
}

} // namespace

void registerVersion10Reader(int16_t kind, Version10Reader reader) {
    readers()[kind] = reader;
}

void readVersion10Header(Stream& s, Tsimple& object) {
    object.SetWidth(s.readReal48());
    object.SetHeight(s.readReal48());
    s.skip(1);
}

std::unique_ptr<TKomplex> ReadVersion10Page(Stream& s) {
    // Starts from the very beginning, since the file has no signature. Four bytes must be there
    // for the kind and the zero word.
    s.seek(0);
    if (s.remaining() < 4) throw ReadError(version10Message() + QStringLiteral(" Err1"));
    s.readInt16(); // kind of the page group
    if (s.readInt16() != 0) throw ReadError(version10Message() + QStringLiteral(" Err1"));
    std::unique_ptr<TKomplex> page = readGroupContent(s);
    fitMargins(*page);
    return page;
}

void registerVersion10Readers() {
    registerFallbackReader(10, readWholeFile);
}

} // namespace papyrin
