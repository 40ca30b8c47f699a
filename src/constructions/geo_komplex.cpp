/*
 * Holds a construction: its children plus a macro name, description and instruction lines, read
 * and written after the container data. After bounds change or a transform, every dependent child
 * is recomputed in child order. Followers finds the children that depend on one object, directly
 * or through others, for deleting and for ConstructionDrag, which recomputes them during a drag
 * and returns the page area to repaint. Drawing puts points over everything else, and
 * registerConstructionReaders maps each construction type code to its reader for format 30.
 */
#include "constructions/geo_komplex.h"

#include "constructions/circle_ab.h"
#include "constructions/dependent.h"
#include "constructions/line_ab.h"
#include "constructions/punkt_ab.h"
#include "constructions/text_a.h"
#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/stream.h"

#include <unordered_set>

namespace papyrin {
namespace {

// Code 13 counts as a point along with the two point types.
bool isPointCode(uint8_t code) {
    return code == 13 || code == TPunktAB::Code || code == TPunktA::Code;
}

QList<QByteArray> readLines(Stream& s) {
    const int32_t count = s.readInt32();
    // The count is checked by the stream before any line is read.
    s.requireItems(count, 4);
    QList<QByteArray> lines;
    for (int32_t i = 0; i < count; ++i)
        lines.append(s.readLString());
    return lines;
}

void writeLines(Stream& s, const QList<QByteArray>& lines) {
    // Same layout readLines expects: an int32 count, then each string.
    s.writeInt32(int32_t(lines.size()));
    for (const QByteArray& line : lines)
        s.writeLString(line);
}

// The object's box in page pixels, with room for its marks.
PixelRect markedBox(const Tsimple& object, int32_t dx, int32_t dy) {
    const ProgramState& st = state();
    return object.PixelBox().translated(dx, dy).inflated(st.HandleWidth, st.HandleHeight);
}

} // namespace

TGeoKomplex::TGeoKomplex() {
    TypeTag = Code;
}

// The order must match WriteRecord: base, children, then name, description and instructions.
TGeoKomplex::TGeoKomplex(Stream& s) {
    TypeTag = Code;
    ReadBase(s, RecordFormat::V30);
    ReadChildren(s, RecordFormat::V30);
    MacroName = s.readLString();
    MacroDescription = readLines(s);
    MacroSteps = readLines(s);
}

void TGeoKomplex::WriteRecord(Stream& s) const {
    TKomplex::WriteRecord(s);
    s.writeLString(MacroName);
    writeLines(s, MacroDescription);
    writeLines(s, MacroSteps);
}

// Copies through a stream so the new children are fresh objects whose references point inside the
// copy; if saving fails, nothing changes.
void TGeoKomplex::Assign(const Tsimple& source) {
    MemoryStream stream;
    if (!source.SaveToStream(stream)) return;
    stream.seek(1);
    TGeoKomplex copy(stream);
    Tsimple::Assign(source);
    TypeTag = Code;
    // Cleared before the old children are replaced and freed, so no pointer is left into them.
    RememberedChild = ActiveChild = nullptr;
    Children = std::move(copy.Children);
    MacroName = copy.MacroName;
    MacroDescription = copy.MacroDescription;
    MacroSteps = copy.MacroSteps;
}

void TGeoKomplex::SetBounds(double x, double y, double width, double height) {
    TKomplex::SetBounds(x, y, width, height);
    RecomputeAll();
}

void TGeoKomplex::Transform(uint8_t kind) {
    TKomplex::Transform(kind);
    RecomputeAll();
}

// In child order; since references point backwards, each dependent sees its bases already
// recomputed.
void TGeoKomplex::RecomputeAll() {
    for (auto& child : Children) {
        if (GeoDependent* d = asDependent(child.get())) d->Recompute();
    }
}

std::vector<Tsimple*> TGeoKomplex::Followers(const Tsimple& object) const {
    std::unordered_set<const Tsimple*> moved{&object};
    std::vector<Tsimple*> result;
    // References point backwards, so one pass from the object on finds every chain.
    for (int i = IndexOf(&object) + 1; i > 0 && size_t(i) < Children.size(); ++i) {
        Tsimple* child = Children[size_t(i)].get();
        for (const Tsimple* ref : child->References()) {
            // Stops at the first moved reference, so a child that refers to two moved objects is
            // listed once.
            if (moved.contains(ref)) {
                moved.insert(child);
                result.push_back(child);
                break;
            }
        }
    }
    return result;
}

void TGeoKomplex::RemoveWithFollowers(const Tsimple& object) {
    const std::vector<Tsimple*> followers = Followers(object);
    // From the end, so that nothing is freed while something still refers to it.
    for (auto it = followers.rbegin(); it != followers.rend(); ++it)
        Take(size_t(IndexOf(*it)));
    // Looked up again after the followers are gone, because each Take shifts the indices.
    const int index = IndexOf(&object);
    if (index >= 0) Take(size_t(index));
}

void TGeoKomplex::DrawChildren(QPainter& canvas, const RenderContext& rc, int32_t ox, int32_t oy,
                               PixelRect* clip) {
    // Two passes: first everything but points, then points, so points lie on top of lines and
    // circles.
    for (bool points : {false, true}) {
        for (auto& child : Children) {
            if (isPointCode(child->TypeTag) == points)
                DrawPlacedChild(*child, canvas, rc, ox, oy, clip);
        }
    }
}

// ---------------------------------------------------------------------------------------

ConstructionDrag::ConstructionDrag(TGeoKomplex& construction, Tsimple& dragged)
    : dragged_(dragged), followers_(construction.Followers(dragged)),
      draggedBox_(markedBox(dragged, 0, 0)) {}

// Expects the dragged object already moved; the area joins its last and current box with each
// follower's box before and after recomputing, then is shifted by dx, dy.
PixelRect ConstructionDrag::Follow(int32_t dx, int32_t dy) {
    const PixelRect now = markedBox(dragged_, 0, 0);
    PixelRect area = draggedBox_.united(now);
    draggedBox_ = now;
    for (Tsimple* follower : followers_) {
        area = area.united(markedBox(*follower, 0, 0));
        asDependent(follower)->Recompute();
        area = area.united(markedBox(*follower, 0, 0));
    }
    return area.translated(dx, dy);
}

// ---------------------------------------------------------------------------------------

void registerConstructionReaders() {
    // Every construction type is read with format 30 by its own record constructor.
    registerObjectReader(30, TGeoKomplex::Code, readRecord<TGeoKomplex>);
    registerObjectReader(30, TLineAB::Code, readRecord<TLineAB>);
    registerObjectReader(30, TCircleAB::Code, readRecord<TCircleAB>);
    registerObjectReader(30, TPunktAB::Code, readRecord<TPunktAB>);
    registerObjectReader(30, TPunktA::Code, readRecord<TPunktA>);
    registerObjectReader(30, TLot::Code, readRecord<TLot>);
    registerObjectReader(30, TParallele::Code, readRecord<TParallele>);
    registerObjectReader(30, TWinkelhalbierende::Code, readRecord<TWinkelhalbierende>);
    registerObjectReader(30, TSchenkel::Code, readRecord<TSchenkel>);
    registerObjectReader(30, ttextA::Code, readRecord<ttextA>);
    registerObjectReader(30, TLineAg::Code, readRecord<TLineAg>);
    registerObjectReader(30, TCircleGH::Code, readRecord<TCircleGH>);
    registerObjectReader(30, tmess::Code, readRecord<tmess>);
}

} // namespace papyrin
