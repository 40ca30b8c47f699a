#pragma once
// Measurement of text at the fixed reference resolution, so that layout does not depend on
// the screen or the zoom. Each font (face, style, height) is measured once; its character
// widths are kept in a table.
#include <QByteArray>
#include <QPainterPath>
#include <QRawFont>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace papyrin {

// Pixels per centimetre of the measuring canvas (300 dots per inch).
constexpr double MeasureScale = 118.11023622047244;
// Centimetres per point.
constexpr double CmPerPoint = 0.035;

// Index of a school handwriting face (1 "Norda LA" ... 6 "Norda HDS By"), 0 for any other.
int SchoolFontClass(const QByteArray& face);

// The lines of a school ruling above the base line, in multiples of the face's descent:
// the upper line (capitals and ascenders) and the middle line (top of the lower-case
// letters). Known for the classes 1 ... 6.
struct SchoolBandFactors {
    double upper = 0;
    double middle = 0;
};
SchoolBandFactors schoolBandFactors(int cls);

// A school face that is not installed is drawn with a free school face of another design,
// reshaped to the bands of its class. Heights are taken in ems of the missing face: its
// four lines fill the em, the upper line at the top and the lower line at the bottom, so
// with the band factors u and m of the class the descent is 1 / (u + 1) em, the ascent
// u / (u + 1) and the middle line m / (u + 1) above the base line. The stand-in's letters
// are measured (x-height from "x", cap height from "H", ascender from "l", descender from
// "p") and stretched piecewise in height: descenders onto the descent, the lower-case
// body onto the middle band, and the part above the x-height onto the upper band, up to
// the cap height for capitals and other signs and up to the ascender for lower-case
// letters. Widths take the body's factor, so lower-case letters keep their shape. Letters
// a cursive stand-in lacks come from the print-letter stand-in, fitted the same way.
class SchoolFit {
  public:
    SchoolFit(const QByteArray& face, uint8_t style, SchoolBandFactors bands);

    // Part of the em above the base line.
    double ascentShare() const { return ascent_; }
    // Advance and outline (base line start at the origin) at an em of the given pixels.
    double advance(uint8_t code, double em) const;
    QPainterPath outline(uint8_t code, double em) const;

  private:
    // One stand-in face at ReferenceEm pixels with its measures in ems, up positive.
    struct StandIn {
        QRawFont raw;
        double xHeight = 0, capHeight = 0, ascender = 0, descender = 0;
    };
    StandIn measure(const QByteArray& face, uint8_t style) const;
    const StandIn& standInFor(uint8_t code) const;
    // Height in ems of the missing face for a height of the stand-in's glyph whose upper
    // band ends at top.
    double fitHeight(const StandIn& s, double y, double top) const;
    double wide(const StandIn& s) const { return middle_ / s.xHeight; }

    std::vector<StandIn> standIns_;
    double ascent_ = 0, middle_ = 0, descent_ = 0; // missing face, ems
    // One raw font serves one caller at a time; drawers in several threads share the fit.
    mutable std::mutex rawGuard_;
};

// The fit for a school face drawn by a stand-in; null for any other face, and for a
// school face that is installed.
const SchoolFit* schoolFit(const QByteArray& face, uint8_t style);

// A font measured at MeasureScale; every value is in measuring pixels.
class MeasuredFont {
  public:
    MeasuredFont(const QByteArray& face, uint8_t style, int pixelHeight);

    int advance(uint8_t code) const;
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    int height() const { return ascent_ + descent_; }

  private:
    // Measured on first use; drawers in several threads may fill them at once.
    mutable std::array<std::atomic<int>, 256> advances_;
    QByteArray face_;
    const SchoolFit* fit_;
    uint8_t style_;
    int pixelHeight_;
    int ascent_ = 0, descent_ = 0;
};

// The em height in measuring pixels for a size in points (at least one pixel).
int measurePixels(double points);

// The font for a face, style and size in points; the reference stays valid for the run of
// the program. Safe to call from several threads.
const MeasuredFont& measuredFont(const QByteArray& face, uint8_t style, double points);

} // namespace papyrin
