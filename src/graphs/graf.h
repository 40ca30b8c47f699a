#pragma once
// The graph ("Schaubild"): a coordinate system of two axes and the items drawn in it.
// Every item is kept twice: as its item string (the master data) and as the page object
// that draws it, which keeps its own pen, fill and point attributes. RebuildGraph
// recomputes the axes and every object from the strings and the ranges.
//
// Each item holds its own object. An item that shows nothing for the current ranges (a
// point or a vertical line outside them) keeps its object aside, so the items after it
// never take over an object of another item; after loading, the pairing is rebuilt from
// each item's kind and the ranges, as the file keeps objects only by position.
#include "document/komplex.h"
#include "graphs/graf_items.h"

#include <QByteArray>

#include <vector>

namespace papyrin {

class TAxis;

class TGraf : public TKomplex {
  public:
    static constexpr uint8_t Code = 58;

    // A new graph over 0…10 × 0…10 with a 10 cm plot and two new axes.
    TGraf();
    TGraf(Stream& stream, RecordFormat format);
    ~TGraf() override;

    double XMin = 0, XMax = 10, YMin = 0, YMax = 10;
    bool AutoAxes = true;
    double LeftMargin = 0, TopMargin = 0;
    double PlotWidth = 10, PlotHeight = 10;
    bool XAxisVisible = true, YAxisVisible = true;

    TAxis& XAxis() const;
    TAxis& YAxis() const;
    PlotRanges Ranges() const { return {XMin, XMax, YMin, YMax}; }

    // Plane to box coordinates (cm from the box's top-left corner).
    double XPos(double x) const;
    double YPos(double y) const;

    // The items, for the graph dialog. An item's object is the one the next rebuild
    // places; adding or changing an item tells the user once about a term that does not
    // compile. An item added without an object gets a new one of its kind at once, so
    // that its attributes can be set before the next rebuild.
    size_t ItemCount() const { return Items.size(); }
    const QByteArray& ItemText(size_t i) const { return Items[i].Text; }
    Tsimple* ItemObject(size_t i) const;
    void AddItem(const QByteArray& text, std::unique_ptr<Tsimple> object = nullptr);
    void SetItemText(size_t i, const QByteArray& text);
    // The item with new text and a new object (one of its kind when none is given).
    void ReplaceItem(size_t i, const QByteArray& text, std::unique_ptr<Tsimple> object = nullptr);
    void RemoveItem(size_t i);
    // Every term of the items that does not compile, each once.
    std::vector<QByteArray> WrongTerms() const;

    // Recomputes the axes and the objects of every item.
    void RebuildGraph();

    void SetBounds(double x, double y, double width, double height) override;
    void Assign(const Tsimple& source) override;
    void Selected() override;
    void ApplyDefault(uint8_t kind) override;
    void Transform(uint8_t) override {}
    // The box, the ranges and every item; the status line names the box only.
    QString Describe() const override;
    QString DescribeForStatus() const override { return Tsimple::Describe(); }

  protected:
    void WriteRecord(Stream& stream) const override;
    bool Shows(const Tsimple& child) const override;

  private:
    struct Item {
        QByteArray Text;
        Tsimple* Object = nullptr;       // a child of the graph, or Parked
        std::unique_ptr<Tsimple> Parked; // the object while the item shows nothing
        std::vector<bool> MarkedPairs;   // value tables: which pairs have their marker
        // Value tables: the markers of pairs outside the ranges, by pair, kept until the
        // pairs are inside again.
        std::vector<std::unique_ptr<Tsimple>> ParkedMarkers;
    };
    std::vector<Item> Items;

    void EnsureAxes();
    void PairItemsWithChildren();
    // Pairs a table's markers with its pairs inside the ranges, in order.
    void MarkTablePairs(Item& item) const;
    void SetUpAxes();
    void PositionAxes();
    // Moves the children right and down so that none lies left of or above the box.
    void NormaliseChildren();
    // Builds the item's object; false when the item shows nothing for the ranges.
    bool BuildObject(Item& item, Tsimple& object) const;
    bool BuildFunction(const QByteArray& text, Tsimple& object) const;
    bool BuildLine(const QByteArray& text, Tsimple& object) const;
    bool BuildPoint(const QByteArray& text, Tsimple& object) const;
    bool BuildArea(const QByteArray& text, Tsimple& object) const;
    bool BuildTable(Item& item, Tsimple& object) const;
    // Whether an item of the loaded file had an object among the children.
    bool ShowsObject(const QByteArray& text) const;
    void ReportWrongTerms(const QByteArray& text) const;
};

// A new object for an item of the kind (lines without arrows, areas without outline).
std::unique_ptr<Tsimple> newItemObject(ItemKind kind);
// The object's class fits the item's kind.
bool fitsItem(ItemKind kind, const Tsimple& object);

void registerGrafReaders();

} // namespace papyrin
