/*
 * Finds, creates and removes construction objects in a container whose children keep references to
 * earlier children only. The hit tests search from the last child back, so what was added last is
 * found first. Deletion follows references forward through the list, and then removes unused
 * hidden helpers in further rounds. Freezing writes a dependent object's record, rewrites its type
 * byte and reads it back through the object factory. ConstructionGesture keeps the start object,
 * the start position and a rubber band between press, move and release. Tools that need only one
 * click create their object at press time.
 */
#include "constructions/construction_editing.h"

#include "constructions/circle_ab.h"
#include "constructions/dependent.h"
#include "constructions/line_ab.h"
#include "constructions/punkt_ab.h"
#include "constructions/text_a.h"
#include "document/komplex.h"
#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/stream.h"
#include "shapes/circle.h"
#include "shapes/line.h"
#include "shapes/punkt.h"
#include "text/text.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace papyrin {
namespace {

constexpr uint8_t PointCode = 13, LineCode = 2, CircleCode = 35;

bool hasClearPen(const Tsimple& object) {
    const auto* pen = dynamic_cast<const LineAttributes*>(&object);
    return pen && pen->PenStyle == ClearPenStyle;
}

bool isInvisibleLine(const Tsimple* object) {
    return isLineObject(object) && hasClearPen(*object);
}

// Walks Children from the back and returns the first child that passes keep and is hit. It returns
// null when no child qualifies.
template <class Keep> Tsimple* lastHit(TKomplex& container, QPoint pixel, Keep keep) {
    for (auto it = container.Children.rbegin(); it != container.Children.rend(); ++it) {
        Tsimple* child = it->get();
        if (keep(child) && child->HitTest(pixel.x(), pixel.y())) return child;
    }
    return nullptr;
}

// The type code of the plain object a dependent object becomes; 0 for none. A label
// becomes a text only where nothing may refer to anything (a frozen macro result).
uint8_t plainCode(uint8_t code, bool labels = false) {
    switch (code) {
    case ttextA::Code:
        return labels ? TextCode : 0;
    case TLineAB::Code:
    case TLineAg::Code:
        return LineCode;
    case TCircleAB::Code:
    case TCircleGH::Code:
        return CircleCode;
    case TPunktAB::Code:
    case TPunktA::Code:
        return PointCode;
    case tmess::Code:
        return TextCode;
    default:
        return 0;
    }
}

// Dependent objects that are hidden helpers when drawn with the clear pen.
bool isHelperKind(uint8_t code) {
    // This covers every code from TLineAB::Code through TPunktA::Code, plus the two codes that lie
    // outside that range.
    return (code >= TLineAB::Code && code <= TPunktA::Code) || code == TLineAg::Code ||
           code == TCircleGH::Code;
}

// The replacement takes the old index, so the list order, and with it the rule that references
// point backwards, stays as it was.
void replaceChild(TKomplex& container, size_t index, std::unique_ptr<Tsimple> object) {
    container.Take(index);
    container.Insert(index, std::move(object));
}

} // namespace

bool isPointObject(const Tsimple* object) {
    return isOfKind(object, RefKind::Point);
}

bool isLineObject(const Tsimple* object) {
    return isOfKind(object, RefKind::Line);
}

bool isCircleObject(const Tsimple* object) {
    return isOfKind(object, RefKind::Circle);
}

bool isTextObject(const Tsimple* object) {
    return dynamic_cast<const ttext*>(object) != nullptr;
}

bool isInvisibleObject(const Tsimple& object) {
    if (!hasClearPen(object)) return false;
    // An object with fill attributes counts as invisible when it is not a circle. A circle counts
    // only when its FillStyle is 1.
    if (const auto* fill = dynamic_cast<const FillAttributes*>(&object))
        return !isCircleObject(&object) || fill->FillStyle == 1;
    return true;
}

Tsimple* constructionObjectAt(TKomplex& container, QPoint pixel) {
    if (Tsimple* point = constructionPointAt(container, pixel)) return point;
    // A visible line or circle drawn over a text wins the click. A text is found only when nothing
    // else is hit.
    if (Tsimple* shape = lastHit(container, pixel, [](const Tsimple* o) {
            return !isTextObject(o) && !isInvisibleLine(o);
        }))
        return shape;
    return lastHit(container, pixel, [](const Tsimple* o) { return !isInvisibleLine(o); });
}

Tsimple* constructionPointAt(TKomplex& container, QPoint pixel) {
    return lastHit(container, pixel,
                   [](const Tsimple* o) { return isPointObject(o) && !hasClearPen(*o); });
}

std::vector<Tsimple*> crossingAt(TKomplex& container, QPoint pixel) {
    std::vector<Tsimple*> hits;
    for (auto& child : container.Children) {
        Tsimple* o = child.get();
        if ((isLineObject(o) || isCircleObject(o)) && !isInvisibleObject(*o) &&
            o->HitTest(pixel.x(), pixel.y()))
            hits.push_back(o);
    }
    return hits;
}

std::vector<Tsimple*> deletionClosure(const TKomplex& container) {
    std::unordered_set<const Tsimple*> gone;
    std::vector<Tsimple*> result;
    // References point backwards: one pass in list order reaches every chain.
    for (const auto& child : container.Children) {
        Tsimple* o = child.get();
        // Example: A is selected, B refers to A and C refers to B, in that order. A is taken, then
        // B because A is gone, then C because B is gone.
        bool follows = o->IsSelected;
        for (const Tsimple* ref : o->References())
            follows = follows || gone.contains(ref);
        if (!follows) continue;
        gone.insert(o);
        result.push_back(o);
    }
    return result;
}

bool deleteConstructionSelection(TKomplex& container) {
    std::vector<Tsimple*> doomed = deletionClosure(container);
    if (doomed.empty()) return false;
    while (!doomed.empty()) {
        // From the end, so that nothing is freed while something still refers to it.
        for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
            container.Take(size_t(container.IndexOf(*it)));
        // Hidden helpers that nothing uses any more follow the visible result.
        bool found = false;
        // Only helpers of the dependent kinds that are drawn invisibly are candidates. Visible
        // objects and base objects stay even when nothing uses them.
        for (auto it = container.Children.rbegin(); it != container.Children.rend(); ++it) {
            Tsimple* o = it->get();
            if (!isHelperKind(o->TypeTag) || !isInvisibleObject(*o)) continue;
            const bool used = std::any_of(container.Children.begin(), container.Children.end(),
                                          [o](const auto& c) { return c->DependsOn(o); });
            if (used) continue;
            o->IsSelected = true;
            found = true;
        }
        // Each round can free the helpers of the helpers just removed. The loop ends when a round
        // marks nothing.
        doomed = found ? deletionClosure(container) : std::vector<Tsimple*>{};
    }
    return true;
}

std::unique_ptr<Tsimple> plainCopy(const Tsimple& dependent, bool labels) {
    // This is 0 for kinds without a plain form, so those never reach the stream.
    const uint8_t code = plainCode(dependent.TypeTag, labels);
    if (!code) return nullptr;
    MemoryStream stream;
    // Outside a construction the record stops before the references: the plain part is
    // all the copy needs.
    dependent.SaveToStream(stream);
    if (stream.size() < 1) return nullptr;
    // The record's first byte is the type tag. Changing it makes the factory read the same data as
    // the plain kind.
    stream.data()[0] = char(code);
    stream.seek(0);
    try {
        const uint8_t read = stream.readByte();
        std::unique_ptr<Tsimple> copy = ObjectFactory(stream, read);
        copy->IsSelected = false;
        copy->UpdatePixels();
        return copy;
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool freezeLast(TKomplex& container) {
    if (container.Children.empty()) return false;
    const size_t last = container.Children.size() - 1;
    // The default labels argument leaves a label as it is, so freezeLast returns false for one.
    std::unique_ptr<Tsimple> copy = plainCopy(*container.Children[last]);
    if (!copy) return false;
    replaceChild(container, last, std::move(copy));
    return true;
}

void freezeAll(TKomplex& container, size_t from) {
    // Invisible results first: nothing that stays refers to them any more afterwards.
    for (size_t i = container.Children.size(); i-- > from;) {
        const Tsimple& o = *container.Children[i];
        // Invisible labels have no plain code here, so they survive this pass and become texts in
        // the next one.
        if (plainCode(o.TypeTag) && hasClearPen(o)) container.Take(i);
    }
    // From the end, so that every reference still names a living object while it is read.
    for (size_t i = container.Children.size(); i-- > from;) {
        if (std::unique_ptr<Tsimple> copy = plainCopy(*container.Children[i], true))
            replaceChild(container, i, std::move(copy));
    }
}

// ---------------------------------------------------------------------------------------

ConstructionGesture::ConstructionGesture(TKomplex& container, GeoTool tool, double legAngle)
    : container_(container), tool_(tool), legAngle_(legAngle) {}

ConstructionGesture::~ConstructionGesture() = default;

bool ConstructionGesture::press(QPoint pixel, QPointF cm) {
    // from_ is set before the switch, so the free Line and Circle tools start the band at the
    // press position.
    from_ = cm;
    switch (tool_) {
    case GeoTool::Edit:
        return false;
    case GeoTool::Point:
    case GeoTool::PointOnObject:
    case GeoTool::Intersection:
    case GeoTool::Label:
        // One-click tools end their gesture at the press. takeMade returns the object, and the
        // false result stops any tracking.
        made_ = clickMade(pixel, cm);
        return false;
    case GeoTool::Line:
    case GeoTool::Circle:
        break;
    case GeoTool::LineAB:
    case GeoTool::CircleAB:
        start_ = constructionPointAt(container_, pixel);
        if (!start_) return false;
        // The band starts at the centre of the point's box, not at the pressed cm.
        from_ = {start_->X() + start_->Width() / 2, start_->Y() + start_->Height() / 2};
        break;
    case GeoTool::FreeLeg:
    case GeoTool::Arc: {
        Tsimple* hit = constructionObjectAt(container_, pixel);
        // Only a line can start a free leg or an arc. A press anywhere else starts no gesture.
        start_ = isLineObject(hit) ? hit : nullptr;
        if (!start_) return false;
        break;
    }
    case GeoTool::Measure: {
        Tsimple* hit = constructionObjectAt(container_, pixel);
        if (isPointObject(hit)) {
            start_ = hit;
            from_ = {hit->X() + hit->Width() / 2, hit->Y() + hit->Height() / 2};
            break;
        }
        // A line, or an angle arc of the TCircleGH kind, is measured at once. Other circles and
        // misses produce nothing.
        if (isLineObject(hit) || (isCircleObject(hit) && hit->TypeTag == TCircleGH::Code))
            made_ = std::make_unique<tmess>(*hit);
        return false;
    }
    }
    const bool round = tool_ == GeoTool::Circle || tool_ == GeoTool::CircleAB;
    if (round)
        preview_ = std::make_unique<TCircle>();
    else
        preview_ = std::make_unique<TLine>();
    // The end marker starts on from_, and the move call right after it lays out the band for the
    // press position.
    end_ = std::make_unique<TPunkt>(from_.x(), from_.y());
    move(pixel, cm);
    return true;
}

void ConstructionGesture::move(QPoint, QPointF cm) {
    if (!preview_) return;
    if (auto* circle = dynamic_cast<TCircle*>(preview_.get())) {
        const double r = std::hypot(cm.x() - from_.x(), cm.y() - from_.y());
        // The circle's bounding box is the square around from_ with half-side equal to the
        // distance to the pointer.
        circle->Tsimple::SetBounds(from_.x() - r, from_.y() - r, 2 * r, 2 * r);
    } else {
        // Width and height are the signed offsets, so a line dragged up or left gets negative
        // extents.
        preview_->Tsimple::SetBounds(from_.x(), from_.y(), cm.x() - from_.x(), cm.y() - from_.y());
    }
    auto* end = static_cast<TPunkt*>(end_.get());
    end->SetCentreX(cm.x());
    end->SetCentreY(cm.y());
}

bool ConstructionGesture::largeEnough() const {
    const ProgramState& st = state();
    // The absolute value allows for negative extents. A click without a drag longer than a handle
    // in either direction makes nothing.
    return preview_ && (std::abs(preview_->PixelWidth()) > st.HandleWidth ||
                        std::abs(preview_->PixelHeight()) > st.HandleHeight);
}

std::unique_ptr<Tsimple> ConstructionGesture::release(QPoint pixel, QPointF cm) {
    move(pixel, cm);
    std::unique_ptr<Tsimple> result;
    if (largeEnough()) {
        if (tool_ == GeoTool::Line || tool_ == GeoTool::Circle) {
            // The free tools hand over the band itself as the new base object, with tracking
            // turned off.
            result = std::move(preview_);
            result->Tracking = false;
        } else {
            Tsimple* end = tool_ == GeoTool::Arc ? constructionObjectAt(container_, pixel)
                                                 : constructionPointAt(container_, pixel);
            // Arcs end on any object and the other tools on a visible point. The end must differ
            // from the start, so a drag back onto the start point makes nothing.
            if (end && end != start_) result = pairMade(end);
        }
    }
    // Every release clears the band, the end marker and the start, so nothing from this drag
    // carries over to the next press. made_ is not cleared here.
    preview_.reset();
    end_.reset();
    start_ = nullptr;
    return result;
}

std::unique_ptr<Tsimple> ConstructionGesture::pairMade(Tsimple* end) {
    auto* a = dynamic_cast<TPunkt*>(start_);
    auto* b = dynamic_cast<TPunkt*>(end);
    switch (tool_) {
    case GeoTool::LineAB:
        if (a && b) return std::make_unique<TLineAB>(*a, *b);
        break;
    case GeoTool::CircleAB:
        if (a && b) return std::make_unique<TCircleAB>(*a, *b);
        break;
    case GeoTool::Measure:
        if (isPointObject(end)) return std::make_unique<tmess>(*start_, end);
        break;
    case GeoTool::FreeLeg:
        // The static cast is safe only because press accepted start_ solely as a line object.
        if (b) return std::make_unique<TLineAg>(*b, static_cast<TLine&>(*start_), legAngle_);
        break;
    case GeoTool::Arc:
        if (isLineObject(end))
            return std::make_unique<TCircleGH>(static_cast<TLine&>(*start_),
                                               static_cast<TLine&>(*end), arcRadius);
        break;
    default:
        break;
    }
    return nullptr;
}

std::unique_ptr<Tsimple> ConstructionGesture::clickMade(QPoint pixel, QPointF cm) {
    switch (tool_) {
    case GeoTool::Point:
        return std::make_unique<TPunkt>(cm.x(), cm.y());
    case GeoTool::PointOnObject: {
        Tsimple* hit = constructionObjectAt(container_, pixel);
        if (isLineObject(hit) || isCircleObject(hit)) return std::make_unique<TPunktA>(*hit, cm);
        return nullptr;
    }
    case GeoTool::Intersection: {
        std::vector<Tsimple*> hits = crossingAt(container_, pixel);
        // The chooser is asked only when there are more than two crossings. Without one, more than
        // two crossings make no point.
        if (hits.size() > 2 && chooseCrossing) hits = chooseCrossing(hits, pixel);
        if (hits.size() != 2) return nullptr;
        auto point = std::make_unique<TPunktAB>(*hits[0], *hits[1], cm);
        // The cm position picks one of two crossings. An undefined result means the objects do not
        // meet near the click.
        if (point->Undefined) return nullptr;
        // No second point on the same spot.
        for (const auto& child : container_.Children)
            if (point->IsSameConstruction(child.get())) return nullptr;
        return point;
    }
    case GeoTool::Label: {
        Tsimple* hit = constructionObjectAt(container_, pixel);
        const QByteArray text = askLabelText ? askLabelText() : QByteArray();
        if (text.isEmpty()) return nullptr;
        // A label on a text has no anchor. When it has no anchor, it is placed at the click
        // position instead.
        auto label = std::make_unique<ttextA>(isTextObject(hit) ? nullptr : hit, text);
        if (!hit || isTextObject(hit)) {
            label->SetX(cm.x());
            label->SetY(cm.y());
        }
        return label;
    }
    default:
        return nullptr;
    }
}

} // namespace papyrin
