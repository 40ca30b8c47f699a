#pragma once
// The graph of one term y = f(x) inside the box: the box is a window onto the plane whose
// left and right edges stand for XFrom and XTo and whose bottom and top edges stand for
// YMin and YMax. Only the term text is stored; it is compiled again for every drawing.
#include "document/simple_line.h"

#include <QByteArray>
#include <QPointF>

#include <vector>

namespace papyrin {

class CompiledTerm;

class TFunktion : public TSimpleLine {
  public:
    static constexpr uint8_t Code = 57;

    // A new curve: an empty term over 0…10 × 0…10 in a 10 cm box, current pen.
    TFunktion();
    TFunktion(Stream& stream, RecordFormat format);

    QByteArray Term;
    double XFrom = 0;
    double XTo = 10;
    double YMin = 0;
    double YMax = 10;

    // Sets the term; one that does not compile is reported to the user here, once, and
    // not on every drawing.
    void SetTerm(const QByteArray& term);
    bool TermCompiles() const;

    // x at the horizontal position w (cm from the box's left edge) and the vertical
    // position (cm from the top edge) of a value y.
    double XAt(double w) const;
    double VAt(double y) const;

    // The pieces of the curve as the drawing samples them at s pixels per cm: points in cm
    // from the box's corner (not turned), each piece drawn as one polyline. Points above
    // or below the box are pulled in to a far distance; the clip cuts them at the edge.
    std::vector<std::vector<QPointF>> Sample(const CompiledTerm& term, double s) const;

    void Draw(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
              PixelRect* clip) override;
    void Assign(const Tsimple& source) override;
    // The box, then the term and the piece of the plane the box shows.
    QString Describe() const override;

  protected:
    void WriteRecord(Stream& stream) const override;

  private:
    void DrawCurve(QPainter& canvas, const RenderContext& rc, const CompiledTerm& term, int32_t dx,
                   int32_t dy) const;
    // On screen only: the thin red cross of a term that does not compile.
    void DrawTermError(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy) const;
    // The clip region of the box, turned with the object.
    void ClipToBox(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy) const;
};

// The message for a term that does not compile.
QString termErrorMessage(const QByteArray& term);

// A string of the older records: a 16-bit capacity, then a short string of that capacity.
QByteArray readVersion20String(Stream& stream);

void registerFunktionReaders();

} // namespace papyrin
