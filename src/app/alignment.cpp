/*
 * Carries out the align window's arrangements on the selected children of a page. Each button
 * picks an axis and one arrangement: align to the low edge, high edge or middle of a reference,
 * even out the gaps, or centre between two guide lines or the page margins. Guide lines are
 * recognised by their type tag. They can serve as references and bounds but are left out of every
 * set that gets moved. The reference is found in three steps: first the movable objects give one,
 * then a selected guide across the axis overrules it, and finally the page's remembered child may
 * overrule that.
 */
#include "app/alignment.h"

#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "shapes/hilfslinie.h"

#include <algorithm>
#include <vector>

namespace papyrin {
namespace {

using Objects = std::vector<Tsimple*>;

// A guide is recognised by TypeTag alone; the cast is made only when the tag matches, otherwise
// the result is null.
const THilfslinie* asGuide(const Tsimple* object) {
    return object->TypeTag == GuideLineCode ? static_cast<const THilfslinie*>(object) : nullptr;
}

bool isVerticalGuide(const Tsimple* o) {
    const THilfslinie* g = asGuide(o);
    return g && !g->Horizontal;
}

bool isHorizontalGuide(const Tsimple* o) {
    const THilfslinie* g = asGuide(o);
    return g && g->Horizontal;
}

// The selected children of the page in list order that pass the filter.
template <typename Pred> Objects selected(TKomplex& page, Pred pred) {
    Objects result;
    for (auto& child : page.Children)
        if (child->IsSelected && pred(child.get())) result.push_back(child.get());
    return result;
}

// Everything selected except guide lines; these are the only objects any arrangement moves.
Objects movable(TKomplex& page) {
    return selected(page, [](const Tsimple* o) { return !asGuide(o); });
}

// One axis of the box: position and extent along x or y.
struct Axis {
    bool vertical; // along y
    double pos(const Tsimple* o) const { return vertical ? o->Y() : o->X(); }
    double size(const Tsimple* o) const { return vertical ? o->Height() : o->Width(); }
    void set(Tsimple* o, double v) const { vertical ? o->SetY(v) : o->SetX(v); }
};

// Low means left or top, High right or bottom, and Middle the centre, depending on the Axis it is
// used with.
enum class Edge { Low, High, Middle };

// The reference among candidates: the smallest start, the largest end, or the first; the
// earliest wins a tie.
Tsimple* pickReference(const Objects& candidates, Edge edge, Axis axis) {
    Tsimple* best = nullptr;
    // For Middle no later candidate ever replaces the first, so the first in list order is the
    // reference. For High on x, objects at x=1 width 4 and x=3 width 1 end at 5 and 4, so the
    // first one stays.
    for (Tsimple* o : candidates) {
        if (!best) {
            best = o;
        } else if (edge == Edge::Low && axis.pos(o) < axis.pos(best)) {
            best = o;
        } else if (edge == Edge::High &&
                   axis.pos(o) + axis.size(o) > axis.pos(best) + axis.size(best)) {
            best = o;
        }
    }
    return best;
}

Tsimple* referenceObject(TKomplex& page, Edge edge, Axis axis) {
    // The x axis uses vertical guides and the y axis horizontal ones, here and in centreBetween.
    auto matchingGuide = axis.vertical ? isHorizontalGuide : isVerticalGuide;
    Tsimple* reference = pickReference(movable(page), edge, axis);
    // A selected guide across the axis beats every ordinary object, whatever their positions.
    if (Tsimple* guide = pickReference(selected(page, matchingGuide), edge, axis))
        reference = guide;
    // The object selected first by click overrules, except that a guide line keeps its
    // place as reference against an ordinary anchor.
    Tsimple* anchor = page.RememberedChild;
    // The remembered child counts only while it is still selected and still a child of this page.
    if (anchor && anchor->IsSelected && page.IndexOf(anchor) >= 0) {
        if (asGuide(anchor) || !reference || !asGuide(reference)) reference = anchor;
    }
    return reference;
}

bool alignToReference(TKomplex& page, Edge edge, Axis axis) {
    Tsimple* ref = referenceObject(page, edge, axis);
    if (!ref) return false;
    // Example on x with the reference at 2 and width 5: Low puts every other object at 2, High
    // puts a width-3 object at 4 so both end at 7, and Middle puts it at 3 so both centre on 4.5.
    const double start = axis.pos(ref), extent = axis.size(ref);
    for (Tsimple* o : movable(page)) {
        // A guide reference is not in movable anyway; an ordinary one is skipped here so it keeps
        // its place.
        if (o == ref) continue;
        switch (edge) {
        case Edge::Low:
            axis.set(o, start);
            break;
        case Edge::High:
            axis.set(o, start + extent - axis.size(o));
            break;
        case Edge::Middle:
            axis.set(o, start + extent / 2 - axis.size(o) / 2);
            break;
        }
    }
    return true;
}

bool equalGaps(TKomplex& page, Axis axis) {
    // Each object goes before the first one already collected that does not lie lower.
    Objects sorted;
    for (Tsimple* o : movable(page)) {
        // An object at the same position as one already collected goes before it, so among equal
        // positions later list entries end up first.
        auto at = std::find_if(sorted.begin(), sorted.end(),
                               [&](const Tsimple* s) { return !(axis.pos(s) < axis.pos(o)); });
        sorted.insert(at, o);
    }
    // With exactly two objects nothing moves, but true is still returned.
    if (sorted.size() < 2) return false;
    double space = 0;
    for (size_t i = 1; i < sorted.size(); ++i)
        space += axis.pos(sorted[i]) - axis.pos(sorted[i - 1]) - axis.size(sorted[i - 1]);
    // Example: objects at 0 (width 2), 3 (width 1) and 10 (width 2) leave spaces 1 and 6, so the
    // gap is 3.5; the middle one moves to 5.5 and ends at 6.5, which is 3.5 before the last.
    const double gap = space / double(sorted.size() - 1);
    // The last one keeps its place; rounding must not shift it by a hair.
    for (size_t i = 1; i + 1 < sorted.size(); ++i)
        axis.set(sorted[i], axis.pos(sorted[i - 1]) + axis.size(sorted[i - 1]) + gap);
    return true;
}

bool centreBetween(TKomplex& page, Axis axis) {
    auto matchingGuide = axis.vertical ? isHorizontalGuide : isVerticalGuide;
    const Objects guides = selected(page, matchingGuide);
    double low, high;
    // With two or more guides, the first and last in list order bound the range; min and max below
    // make their order irrelevant.
    if (guides.size() >= 2) {
        low = static_cast<const THilfslinie*>(guides.front())->Distance();
        high = static_cast<const THilfslinie*>(guides.back())->Distance();
    } else if (axis.vertical) {
        low = document().MarginTop;
        high = document().PageHeightCm - document().MarginBottom;
    } else {
        low = document().MarginLeft;
        high = document().PageWidthCm - document().MarginRight;
    }
    const Objects objects = movable(page);
    for (Tsimple* o : objects)
        axis.set(o, (std::min(low, high) + std::max(low, high) - axis.size(o)) / 2);
    // True even when the objects were already centred; false only when nothing movable is
    // selected.
    return !objects.empty();
}

} // namespace

bool alignSelection(TKomplex& page, AlignButton button) {
    const Axis x{false}, y{true};
    switch (button) {
    case AlignButton::Left:
        return alignToReference(page, Edge::Low, x);
    case AlignButton::Right:
        return alignToReference(page, Edge::High, x);
    case AlignButton::CentreX:
        return alignToReference(page, Edge::Middle, x);
    case AlignButton::Top:
        return alignToReference(page, Edge::Low, y);
    case AlignButton::Bottom:
        return alignToReference(page, Edge::High, y);
    case AlignButton::CentreY:
        return alignToReference(page, Edge::Middle, y);
    case AlignButton::GapsVertical:
        return equalGaps(page, y);
    case AlignButton::GapsHorizontal:
        return equalGaps(page, x);
    case AlignButton::CentreBetweenLeftRight:
        return centreBetween(page, x);
    case AlignButton::CentreBetweenTopBottom:
        return centreBetween(page, y);
    }
    // Reached only for a value outside the enumeration.
    return false;
}

} // namespace papyrin
