#pragma once
// The construction: a group whose dependent objects refer to earlier children by their
// place in its list, are recomputed in list order in one pass, and whose points are drawn
// on top of its lines and circles. It also carries a construction macro's name,
// description and instructions.
#include "document/komplex.h"

#include <QByteArray>
#include <QList>

#include <vector>

namespace papyrin {

class TGeoKomplex : public TKomplex {
  public:
    static constexpr uint8_t Code = ConstructionCode;
    TGeoKomplex();
    // Reads the record after the type code.
    explicit TGeoKomplex(Stream& stream);

    QByteArray MacroName;               // empty for an ordinary construction
    QList<QByteArray> MacroDescription; // lines
    QList<QByteArray> MacroSteps;       // one per base object chosen during playback

    // The copy is read back from the source's record, so that its references name its own
    // children.
    void Assign(const Tsimple& source) override;
    bool ContainsText() const override { return true; }
    void SetBounds(double x, double y, double width, double height) override;
    void Transform(uint8_t kind) override;

    // Recomputes every dependent object, in list order.
    void RecomputeAll();
    // The children that refer to the object, directly or through others, in list order.
    std::vector<Tsimple*> Followers(const Tsimple& object) const;
    // Removes the object and everything that refers to it.
    void RemoveWithFollowers(const Tsimple& object);

  protected:
    bool IsConstruction() const override { return true; }
    void WriteRecord(Stream& stream) const override;
    // Lines and circles first, then the points on top of them.
    void DrawChildren(QPainter& canvas, const RenderContext& rc, int32_t ox, int32_t oy,
                      PixelRect* clip) override;
};

// Following a dragged object of a construction: what refers to it is collected once and
// recomputed, in list order, whenever the object has changed (during the drag and after
// it ended).
class ConstructionDrag {
  public:
    ConstructionDrag(TGeoKomplex& construction, Tsimple& dragged);

    const std::vector<Tsimple*>& Followers() const { return followers_; }
    // Recomputes the followers; returns the page pixels to repaint (the old and new places
    // of the dragged object and of every follower), with the construction's pixel origin
    // at (dx, dy).
    PixelRect Follow(int32_t dx, int32_t dy);

  private:
    Tsimple& dragged_;
    std::vector<Tsimple*> followers_;
    PixelRect draggedBox_;
};

void registerConstructionReaders();

} // namespace papyrin
