#pragma once
// Measurement of text at the fixed reference resolution, so that layout does not depend on
// the screen or the zoom. Each font (face, style, height) is measured once; its character
// widths are kept in a table.
#include <QByteArray>

#include <array>
#include <cstdint>

namespace papyrin {

// Pixels per centimetre of the measuring canvas (300 dots per inch).
constexpr double MeasureScale = 118.11023622047244;
// Centimetres per point.
constexpr double CmPerPoint = 0.035;

// A font measured at MeasureScale; every value is in measuring pixels.
class MeasuredFont {
public:
    MeasuredFont(const QByteArray& face, uint8_t style, int pixelHeight);

    int advance(uint8_t code) const;
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    int height() const { return ascent_ + descent_; }

private:
    mutable std::array<int, 256> advances_;
    QByteArray face_;
    uint8_t style_;
    int pixelHeight_;
    int ascent_ = 0, descent_ = 0;
};

// The em height in measuring pixels for a size in points (at least one pixel).
int measurePixels(double points);

// The font for a face, style and size in points; the reference stays valid for the run of
// the program.
const MeasuredFont& measuredFont(const QByteArray& face, uint8_t style, double points);

} // namespace papyrin
