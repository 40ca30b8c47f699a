#pragma once
// Groups: a page object that owns an ordered list of further page objects (children),
// whose coordinates are relative to the group. A page is a group, and so is the object
// that stands in for a record of a kind this program does not know.
#include "document/simple.h"

#include <memory>
#include <mutex>
#include <vector>

namespace papyrin {

using ObjectList = std::vector<std::unique_ptr<Tsimple>>;

// Type codes with a meaning for groups.
inline constexpr uint8_t GroupCode = 5;
inline constexpr uint8_t SelectionGroupCode = 6; // temporary group of a multiple selection
inline constexpr uint8_t TextCode = 8;
inline constexpr uint8_t GuideLineCode = 14;
inline constexpr uint8_t ConstructionCode = 40;

struct SelectionCount {
    int count = 0;
    Tsimple* last = nullptr; // the last selected child in list order
    bool any() const { return count > 0; }
};

class TKomplex : public Tsimple {
  public:
    TKomplex();
    // Reads a group record after its type code: the current layout, or the older one
    // whose group carries a formula caption and 16-bit counts.
    TKomplex(Stream& stream, RecordFormat format);
    ~TKomplex() override;

    // Index 0 is painted first; the last child lies on top.
    ObjectList Children;
    // Two references to children for the editing code; never stored, cleared on copy.
    Tsimple* RememberedChild = nullptr;
    Tsimple* ActiveChild = nullptr;

    void Draw(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
              PixelRect* clip) override;
    void DrawOnView(int32_t dx, int32_t dy) override;
    // Draws one band of a freshly drawn page: every shown child that reaches into the band
    // (its box grown by a handle, as for any clip), each whole, and nothing else. Unlike the
    // repair of damage in Draw, the band does not grow to the objects it touches, so that
    // a page drawn band by band draws each object about once per band it lies in.
    void DrawBand(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
                  const PixelRect& band);
    void UpdatePixelsAt(double scaleX, double scaleY) override;
    void Assign(const Tsimple& source) override;
    std::unique_ptr<Tsimple> CopyForOutput() override;
    void CollectColours(QStringList& list, bool select) override;
    void TrackResize(uint8_t& zone, uint8_t flags, double x, double y) override;
    void SetBounds(double x, double y, double width, double height) override;
    void Selected() override;
    void ApplyDefault(uint8_t kind) override;
    void Transform(uint8_t kind) override;
    // A child is a text object, or a group that contains one.
    virtual bool ContainsText() const;
    // Dissolves selected child groups (never constructions) until none is left.
    virtual void UngroupSelected();

    void SelectAll();
    bool HoldsSolution() const override;
    void DeselectAll();
    Tsimple* FirstSelected() const;
    SelectionCount SelectedCount() const;
    // Toggles the marks of every selected child (called in pairs around a repaint).
    void HideSelectionMarks();
    // Puts the selected children into a new selected group at the place of the first of
    // them; returns it (null when nothing was selected).
    TKomplex* GroupSelected();
    // Dissolves the first selected child group that is not a construction into this list.
    // Mode 2 also repaints the view.
    void UngroupFirst(int mode);
    void BringToFront();
    void SendToBack();
    void CopySelection();
    void CutSelection();
    void DeleteSelection();
    // Width and Height reach to the farthest child corner (guide lines left out).
    void RecalcBounds();
    // Shifts the children by (dx, dy) and the group the other way.
    void MoveChildren(double dx, double dy);
    // Moves the group's origin to its children's smallest corner; the page does not change.
    void Normalise();

    void Add(std::unique_ptr<Tsimple> child);
    void Insert(size_t index, std::unique_ptr<Tsimple> child);
    std::unique_ptr<Tsimple> Take(size_t index);
    // Index of the child, or -1.
    int IndexOf(const Tsimple* child) const;

  protected:
    void WriteRecord(Stream& stream) const override;
    // Only a page passes the clip rectangle on to its children.
    virtual bool IsPage() const { return false; }
    // A construction: its children's references are indexes into its own list.
    virtual bool IsConstruction() const { return false; }
    // Reads an Int32 (current layout) or Int16 (older) child count and the children.
    void ReadChildren(Stream& stream, RecordFormat format);
    // Paints the children at the group's pixel origin (ox, oy), in list order.
    virtual void DrawChildren(QPainter& canvas, const RenderContext& rc, int32_t ox, int32_t oy,
                              PixelRect* clip);
    // Paints one shown child, moved for the call to where the group's rotation puts it.
    void DrawPlacedChild(Tsimple& child, QPainter& canvas, const RenderContext& rc, int32_t ox,
                         int32_t oy, PixelRect* clip);
    // Whether a child is drawn (a graph leaves its hidden axes out).
    virtual bool Shows(const Tsimple& /*child*/) const { return true; }

  private:
    // Calls fn for every child, each moved for the call to where the group's rotation
    // puts it.
    template <typename Fn> void forEachPlacedChild(Fn fn);
    template <typename Fn>
    void withPlacedChild(Tsimple& child, double scaleX, double scaleY, Fn fn);
    // Takes the selection out as a temporary group (code 6) when more than one child is
    // selected; returns the single selected object or that group, null when none.
    Tsimple* singleSelection();
    // Repaints the area of a removed or moved object.
    void repaintArea(const PixelRect& box, bool rotated);
    // Held while the children of a turned group stand moved for drawing.
    std::mutex placing_;
};

// One page of the document: a group of page size that paints its children clipped.
class TSeite : public TKomplex {
  public:
    TSeite();
    TSeite(Stream& stream, RecordFormat format) : TKomplex(stream, format) {}
    // The page that takes over a group's box and children (or holds a single object).
    static std::unique_ptr<TSeite> FromObject(std::unique_ptr<Tsimple> object);
    // The page at the paper's corner that holds a group's children where they stand on
    // the paper (a page group that a file placed elsewhere, as version 1.0 does).
    static std::unique_ptr<TSeite> FromPlacedGroup(std::unique_ptr<Tsimple> object);

    bool IsInClip(int32_t, int32_t, const PixelRect*) const override { return true; }
    void UpdatePixels() override;

  protected:
    bool IsPage() const override { return true; }
};

// A record of a kind this program does not know, kept as a plain group.
class TExtended : public TKomplex {
  public:
    // Current layout: a group record.
    explicit TExtended(Stream& stream);
    // Older layout: base record, Int16 count, children and the "EXT" trailer.
    static std::unique_ptr<TExtended> ReadVersion20(Stream& stream);

  private:
    TExtended() = default;
};

using PageVector = std::vector<std::unique_ptr<TSeite>>;

// Repaints the view of the current page, its selection marks taken off before and put back
// after.
void RepaintCurrentPage();

// Sets the object's angle; a group turns its whole tree by the same difference and
// deselects its children, any other object is told that its rotation changed.
void SetAngleTree(Tsimple& object, int32_t angle);

// Registers the readers of groups and of unknown records for every format version.
void registerGroupReaders();

} // namespace papyrin
