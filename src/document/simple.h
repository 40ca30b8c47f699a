#pragma once
// The base of every page object: a box in centimetres with a rotation, its pixel copy for
// the current scales, selection, hit zones, dragging and resizing, duplication through the
// object stream, and the base record of every stream.
#include "document/modal_result.h"
#include "document/render_context.h"
#include "platform/key_flags.h"
#include "platform/pixel_rect.h"

#include <QPointF>
#include <QPolygon>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QPainter;

namespace papyrin {

class Stream;

// Zone bits returned by HitZone and kept in the drag zone while a mark is dragged.
enum Zone : uint8_t {
    ZoneHit = 1,
    ZoneLeft = 2,
    ZoneRight = 4,
    ZoneTop = 8,
    ZoneBottom = 16,
    ZoneCentre = 32,
};

// Modifier flags of BeginTrack and TrackResize. The tools pass the keys held as these
// flags: Shift keeps the proportions, Ctrl makes the shape even.
enum TrackFlag : uint8_t {
    KeepProportions = ShiftKey,
    SquareShape = CtrlKey,
};

class Tsimple;

// The objects a construction object is computed from (at most three).
struct ReferenceList {
    std::array<Tsimple*, 3> items{};
    int count = 0;
    void add(Tsimple* object) {
        if (object && count < int(items.size())) items[size_t(count++)] = object;
    }
    Tsimple* const* begin() const { return items.data(); }
    Tsimple* const* end() const { return items.data() + count; }
};

// The top bit of a type code in the current format: the object belongs to the solution.
// Readers that know nothing of it clear it and read the object as an ordinary one.
constexpr uint8_t SolutionCodeBit = 0x80;

// Record layouts: the current one and the older one with 6-byte reals and 16-bit integers.
enum class RecordFormat { V30, V20 };

class Tsimple {
  public:
    Tsimple();
    virtual ~Tsimple();
    Tsimple(const Tsimple&) = delete;
    Tsimple& operator=(const Tsimple&) = delete;

    double X() const { return X_; }
    double Y() const { return Y_; }
    double Width() const { return Width_; }
    double Height() const { return Height_; }
    int32_t PixelX() const { return PixelX_; }
    int32_t PixelY() const { return PixelY_; }
    int32_t PixelWidth() const { return PixelWidth_; }
    int32_t PixelHeight() const { return PixelHeight_; }

    // Each stores the value and recomputes its pixel copy (an overflow keeps the old one).
    void SetX(double v);
    void SetY(double v);
    void SetWidth(double v);
    void SetHeight(double v);
    // Each stores the pixel value and recomputes the centimetres.
    void SetPixelX(int32_t v);
    void SetPixelY(int32_t v);
    void SetPixelWidth(int32_t v);
    void SetPixelHeight(int32_t v);

    int32_t Angle = 0; // tenths of a degree, anticlockwise
    bool IsSelected = false;
    uint8_t TypeTag = 1;
    bool Tracking = false;
    PixelRect TrackRect;
    // Belongs to the solution: left off the task sheet (stored in the top bit of the code).
    bool IsSolution = false;

    // The common interface through which views, tools, dialogs, clipboard and files treat
    // every object alike.
    // Dragging or resizing: BeginTrack on the mark `zone` (Zone bits, 0 while a new object
    // is drawn), TrackResize for each position of the pointer, EndTrack with the keys held
    // when the drag ends. A box dragged through zero turns the zone over (left becomes
    // right), so that the same zone variable goes on to the next TrackResize.
    virtual PixelRect BeginTrack(uint8_t zone, uint8_t flags);
    virtual void EndTrack(uint8_t keys);
    virtual bool IsInClip(int32_t dx, int32_t dy, const PixelRect* clip) const;
    // Draws the object shifted by (dx, dy) pixels for the context's target, from the pixel
    // copies at the context's scales; changes nothing that another drawing may read.
    virtual void Draw(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
                      PixelRect* clip);
    virtual void DrawOnView(int32_t dx, int32_t dy);
    virtual void InvertHandles();
    virtual void CopyToClipboard();
    // Recomputes the pixel copies at the view's scales.
    virtual void UpdatePixels();
    // Recomputes the pixel copies at the given scales (a copy made for an output).
    virtual void UpdatePixelsAt(double scaleX, double scaleY);
    virtual void TakeLineDefaults() {}
    virtual void StoreLineDefaults() {}
    virtual void TakeFillDefaults() {}
    virtual void StoreFillDefaults() {}
    virtual QString Describe() const;
    virtual QString DescribeForStatus() const { return Describe(); }
    virtual void Assign(const Tsimple& source);
    virtual std::unique_ptr<Tsimple> Clone();
    // A copy of everything drawing reads, for drawing to an output; kinds that can copy
    // faster than through their record do so.
    virtual std::unique_ptr<Tsimple> CopyForOutput() { return Clone(); }
    virtual int EditProperties() { return ModalCancel; }
    virtual void ReplaceReference(Tsimple* /*newObject*/, Tsimple* /*oldObject*/) {}
    virtual bool IsSameConstruction(const Tsimple* /*other*/) const { return false; }
    virtual bool DependsOn(const Tsimple* /*object*/) const { return false; }
    // Every object this one refers to, labels and measurements included: deleting and
    // dragging follow these, depth first. Plain objects refer to nothing.
    virtual ReferenceList References() const { return {}; }
    virtual void CollectColours(QStringList& /*list*/, bool /*select*/) {}
    // Whether anything of the object belongs to the solution only: its mark, a marked
    // child, a gap.
    virtual bool HoldsSolution() const { return IsSolution; }
    virtual void RotationChanged() {}
    // Writes the object's record; false when the stream failed.
    virtual bool SaveToStream(Stream& stream) const;
    virtual bool HitTest(int32_t x, int32_t y);
    virtual uint8_t HitZone(int32_t x, int32_t y);
    virtual void MoveBy(double dx, double dy);
    virtual void TrackResize(uint8_t& zone, uint8_t flags, double x, double y);
    virtual void SetBounds(double x, double y, double width, double height);
    virtual void Selected();
    virtual void ApplyDefault(uint8_t /*kind*/) {}
    virtual void Transform(uint8_t kind);

    void SetSelected(bool on);
    // Repaints part of the view (the whole view when rect is null or the object rotated).
    void Invalidate(const PixelRect* rect);

    // The box as pixels, normalised so that left <= right and top <= bottom.
    PixelRect PixelBox() const;
    // The corners of the box in cm, turned with the object about its centre: top left, top
    // right, bottom right, bottom left.
    std::array<QPointF, 4> TurnedCorners() const;
    // The same corners as pixels at the context's scales, shifted by dx, dy (a corner whose
    // pixel would overflow ends the polygon).
    QPolygon TurnedCornerPixels(const RenderContext& rc, int32_t dx, int32_t dy) const;

    // The corner in centimetres and pixels, kept and put back whole around a temporary move.
    struct Corner {
        double x, y;
        int32_t px, py;
    };
    Corner GetCorner() const { return {X_, Y_, PixelX_, PixelY_}; }
    void SetCorner(const Corner& c);
    // Moves the corner to (x, y) cm with its pixel copy at the given scales.
    void MoveCornerTo(double x, double y, double scaleX, double scaleY);

  protected:
    // Writes the record; classes extend it by calling their base first. Throws WriteError.
    virtual void WriteRecord(Stream& stream) const;
    // Reads X, Y, Width, Height, Angle (the type code was read by the container).
    void ReadBase(Stream& stream, RecordFormat format);
    // Draws the plain outline of the box (silver), rotated as a polygon.
    void DrawBoxOutline(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy);

  private:
    double X_ = 0, Y_ = 0, Width_ = 0, Height_ = 0;
    int32_t PixelX_ = 0, PixelY_ = 0, PixelWidth_ = 0, PixelHeight_ = 0;
};

// Test hook: the memory stream of Clone refuses records larger than this (negative: no
// limit), so that the fallback to the temporary file can be exercised.
void setCloneMemoryLimit(int64_t bytes);

} // namespace papyrin
