#pragma once
// A page object with an outline pen (its LineAttributes: colour, style and width). Base of every
// outlined shape, of text and of function curves.
#include "document/attributes.h"
#include "document/simple.h"

namespace papyrin {

class TSimpleLine : public Tsimple, public LineAttributes {
  public:
    // A new object takes the current line attributes.
    TSimpleLine();
    // Reads the record after the type code in the given layout.
    TSimpleLine(Stream& stream, RecordFormat format);

    void TakeLineDefaults() override;
    void StoreLineDefaults() override;
    void CollectColours(QStringList& list, bool select) override;
    void SetBounds(double x, double y, double width, double height) override;
    void Selected() override;
    void ApplyDefault(uint8_t kind) override;
    void Assign(const Tsimple& source) override;

    // Width of the pen in pixels at the current scale (at least one).
    int PenPixels(const RenderContext& rc) const;

  protected:
    void WriteRecord(Stream& stream) const override;
    void ReadLinePart(Stream& stream, RecordFormat format);
};

// Adds the colour to the list of recently used colours (six hex digits an entry) unless it
// is there; moves it to the front when asked to.
void collectColour(QStringList& list, int32_t colour, bool toFront);

} // namespace papyrin
