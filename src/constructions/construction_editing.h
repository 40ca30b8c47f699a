#pragma once
// Building and taking apart constructions, shared by the construction editor and the
// construction tools of the page: finding the object under the pointer, the gestures that
// create base and dependent objects, deleting with everything that depends on the deleted
// objects, and turning dependent objects into plain ones.
#include <QPoint>
#include <QPointF>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace papyrin {

class Tsimple;
class TKomplex;

// The pen style that draws nothing.
inline constexpr uint8_t ClearPenStyle = 5;

// The construction tools, in the order of the editor's tool bar.
enum class GeoTool : uint8_t {
    Edit,          // "Bearbeiten"
    Point,         // base point
    Line,          // base line
    Circle,        // base circle
    PointOnObject, // point bound to a line or circle
    LineAB,        // line through two points
    CircleAB,      // circle from centre and circle point
    Intersection,  // intersection at a click
    FreeLeg,       // line through a point at an angle to a line
    Arc,           // angle arc between two lines
    Label,         // text at an object
    Measure,       // length or angle
};

bool isPointObject(const Tsimple* object);
bool isLineObject(const Tsimple* object);
bool isCircleObject(const Tsimple* object);
bool isTextObject(const Tsimple* object);
// Drawn with the clear pen (and, for a circle, without fill).
bool isInvisibleObject(const Tsimple& object);

// The container's objects are searched from the last to the first, with pixel
// coordinates of the container's children, in three rounds: visible points; objects that
// are neither texts nor invisible lines; any object but an invisible line.
Tsimple* constructionObjectAt(TKomplex& container, QPoint pixel);
// The visible point under the pixel, the last one first.
Tsimple* constructionPointAt(TKomplex& container, QPoint pixel);
// Every visible line and circle hit at the pixel, in list order.
std::vector<Tsimple*> crossingAt(TKomplex& container, QPoint pixel);

// The selected objects and everything that refers to them, directly or through others.
std::vector<Tsimple*> deletionClosure(const TKomplex& container);
// Deletes the selected objects with their closure; then hidden dependent helpers that no
// remaining object uses any more go as well, until there are none. False when nothing
// was selected.
bool deleteConstructionSelection(TKomplex& container);

// A plain object (line, circle, point or text) with the dependent object's place and
// attributes, read back from its own record under the plain type code; null for objects
// that have no plain form. Labels become texts only when asked for.
std::unique_ptr<Tsimple> plainCopy(const Tsimple& dependent, bool labels = false);
// The container's last object, when it is a dependent line, circle, point or
// measurement, is replaced by its plain copy. True when that happened.
bool freezeLast(TKomplex& container);
// From the index on: removes invisible dependent objects and replaces the other dependent
// objects, labels too, by plain copies, so that those objects hold no references.
void freezeAll(TKomplex& container, size_t from = 0);

// Asks the user to keep two of more than two objects that cross at a click (the choice
// window); returns the objects kept.
using CrossingChooser =
    std::function<std::vector<Tsimple*>(const std::vector<Tsimple*>& candidates, QPoint pixel)>;

// One gesture of a construction tool on a container: press, moves, release. Positions are
// pixels of the container's children and cm in the container.
class ConstructionGesture {
  public:
    ConstructionGesture(TKomplex& container, GeoTool tool, double legAngle);
    ~ConstructionGesture();
    ConstructionGesture(const ConstructionGesture&) = delete;
    ConstructionGesture& operator=(const ConstructionGesture&) = delete;

    // True when the gesture follows the pointer until release.
    bool press(QPoint pixel, QPointF cm);
    void move(QPoint pixel, QPointF cm);
    // The object the gesture made (already recomputed), not yet in the container; null
    // when the sequence did not end on a suitable object.
    std::unique_ptr<Tsimple> release(QPoint pixel, QPointF cm);
    // The one-click tools: the object made at the press, if any.
    std::unique_ptr<Tsimple> takeMade() { return std::move(made_); }

    // The rubber band shown while the pointer moves (a line or a circle), with the end
    // point; null when there is none.
    Tsimple* preview() const { return preview_.get(); }
    Tsimple* previewEnd() const { return end_.get(); }

    CrossingChooser chooseCrossing;
    // The text of a new label; empty text or none: no label.
    std::function<QByteArray()> askLabelText;
    // The radius of new angle arcs, cm.
    double arcRadius = 1.0;

  private:
    bool largeEnough() const;
    std::unique_ptr<Tsimple> clickMade(QPoint pixel, QPointF cm);
    std::unique_ptr<Tsimple> pairMade(Tsimple* end);

    TKomplex& container_;
    GeoTool tool_;
    double legAngle_;
    Tsimple* start_ = nullptr;
    QPointF from_;
    std::unique_ptr<Tsimple> preview_;
    std::unique_ptr<Tsimple> end_;
    std::unique_ptr<Tsimple> made_;
};

} // namespace papyrin
