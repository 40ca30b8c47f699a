#include "text/text_metrics.h"

#include "platform/fonts.h"
#include "platform/numbers.h"
#include "platform/windows1252.h"

#include <QFontMetrics>

#include <map>
#include <memory>
#include <tuple>

namespace papyrin {
namespace {

// Heights beyond this are measured at this height; text that large is no use on a page,
// and a corrupt size must not stall the font engine.
constexpr int MaxPixelHeight = 20000;
// Marks an advance-table entry that has not been measured yet.
constexpr int Unmeasured = -1;

// The em at which a stand-in school face is measured and its outlines are taken.
constexpr double ReferenceEm = 1000;
// The word-break code of the school faces: no ink, no room.
constexpr uint8_t SchoolWordBreak = 144;
// The school face whose stand-in supplies letters a cursive stand-in lacks.
const QByteArray PrintFace = "Norda DS";

// Glyph index of a Windows-1252 code in the face, or 0 when the face returns none.
quint32 glyphOf(const QRawFont& raw, uint8_t code) {
    const QList<quint32> glyphs = raw.glyphIndexesForString(QString(charFromWindows1252(code)));
    return glyphs.isEmpty() ? 0 : glyphs.front();
}

// Calls f with every closed contour (one move and what follows it) of a path.
template <typename F> void forEachContour(const QPainterPath& path, F f) {
    // Elements collect until the next move starts a new contour; a curve takes three elements (the
    // curve point and its two data points), so the index skips the two that follow.
    QPainterPath contour;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo() && !contour.isEmpty()) {
            f(contour);
            contour = QPainterPath();
        }
        if (e.isMoveTo()) {
            contour.moveTo(e);
        } else if (e.isLineTo()) {
            contour.lineTo(e);
        } else if (e.isCurveTo()) {
            contour.cubicTo(e, path.elementAt(i + 1), path.elementAt(i + 2));
            i += 2;
        }
    }
    // Hands over the last contour, which no later move ends.
    if (!contour.isEmpty()) f(contour);
}

} // namespace

// Matching is exact and case-sensitive on the byte name.
int SchoolFontClass(const QByteArray& face) {
    static const char* const faces[] = {"Norda LA", "Norda VA",  "Norda SA",
                                        "Norda DS", "Norda HDS", "Norda HDS By"};
    for (int i = 0; i < 6; ++i) {
        if (face == faces[i]) return i + 1;
    }
    return 0;
}

// A class outside 1 ... 6 gets zero factors.
SchoolBandFactors schoolBandFactors(int cls) {
    static const SchoolBandFactors table[] = {{2.15, 1.15}, {2, 1},       {2.15, 1.2},
                                              {3.5, 2.5},   {2.25, 1.25}, {2.25, 1.25}};
    return cls >= 1 && cls <= 6 ? table[cls - 1] : SchoolBandFactors{};
}

SchoolFit::SchoolFit(const QByteArray& face, uint8_t style, SchoolBandFactors bands) {
    // Example for class 4 (u = 3.5, m = 2.5): descent = 1 / 4.5 ≈ 0.222 em, ascent = 3.5 × 0.222 ≈
    // 0.778 em, middle = 2.5 × 0.222 ≈ 0.556 em.
    descent_ = 1 / (bands.upper + 1);
    ascent_ = bands.upper * descent_;
    middle_ = bands.middle * descent_;
    standIns_.push_back(measure(face, style));
    if (fontFamilyFor(PrintFace) != fontFamilyFor(face))
        standIns_.push_back(measure(PrintFace, style));
}

SchoolFit::StandIn SchoolFit::measure(const QByteArray& face, uint8_t style) const {
    // Tops are negated because Qt's y grows downwards, and dividing by ReferenceEm gives ems. The
    // checks are written as !(a > b) so that a NaN also takes the fallback; they keep x-height
    // below cap height and ascender above x-height, which fitHeight divides by.
    StandIn s{QRawFont::fromFont(makeFont(face, style, static_cast<int>(ReferenceEm)))};
    auto box = [&](char c) { return s.raw.boundingRect(glyphOf(s.raw, c)); };
    // A face without the probe letters is stretched evenly.
    s.capHeight = -box('H').top() / ReferenceEm;
    if (!(s.capHeight > 0)) s.capHeight = s.raw.ascent() / ReferenceEm;
    s.xHeight = -box('x').top() / ReferenceEm;
    // A missing or implausible x-height is taken from the cap height in the missing face's own
    // middle-to-ascent ratio.
    if (!(s.xHeight > 0 && s.xHeight < s.capHeight)) s.xHeight = s.capHeight * middle_ / ascent_;
    s.ascender = -box('l').top() / ReferenceEm;
    if (!(s.ascender > s.xHeight)) s.ascender = s.capHeight;
    s.descender = box('p').bottom() / ReferenceEm;
    if (!(s.descender > 0)) s.descender = s.capHeight * descent_ / ascent_;
    return s;
}

const SchoolFit::StandIn& SchoolFit::standInFor(uint8_t code) const {
    for (const StandIn& s : standIns_) {
        if (s.raw.supportsCharacter(charFromWindows1252(code))) return s;
    }
    return standIns_.front();
}

double SchoolFit::fitHeight(const StandIn& s, double y, double top) const {
    if (y <= 0) return y * descent_ / s.descender;
    if (y <= s.xHeight) return y * middle_ / s.xHeight;
    return middle_ + (y - s.xHeight) * (ascent_ - middle_) / (top - s.xHeight);
}

double SchoolFit::advance(uint8_t code, double em) const {
    // The word-break code has no advance.
    if (code == SchoolWordBreak) return 0;
    // The raw fonts are shared by every thread using this fit, hence the lock.
    const std::lock_guard<std::mutex> lock(rawGuard_);
    const StandIn& s = standInFor(code);
    const QList<QPointF> a = s.raw.advancesForGlyphIndexes(QList<quint32>{glyphOf(s.raw, code)});
    // The width scale is wide(s), the x-height factor, so the body keeps its proportions.
    return a.isEmpty() ? 0 : a.front().x() / ReferenceEm * wide(s) * em;
}

QPainterPath SchoolFit::outline(uint8_t code, double em) const {
    if (code == SchoolWordBreak) return {};
    const std::lock_guard<std::mutex> lock(rawGuard_);
    const StandIn& s = standInFor(code);
    // Lower-case letters stretch up to the ascender, every other sign up to the cap height.
    const double top = charFromWindows1252(code).isLower() ? s.ascender : s.capHeight;
    // A contour lying wholly far below the descenders is a stray mark of the face (a
    // ruling left in a glyph), not part of the letter.
    const double strayBelow = 1.5 * s.descender * ReferenceEm;
    // x is scaled by wide and em; y is flipped to up-positive for fitHeight and flipped back for
    // Qt's downward axis.
    auto place = [&](const QPainterPath::Element& e) {
        return QPointF(e.x / ReferenceEm * wide(s) * em,
                       -fitHeight(s, -e.y / ReferenceEm, top) * em);
    };
    QPainterPath out;
    forEachContour(s.raw.pathForGlyph(glyphOf(s.raw, code)), [&](const QPainterPath& contour) {
        // strayBelow is in reference pixels with y down, so a contour whose top lies lower than
        // 1.5 descenders is dropped whole.
        if (contour.boundingRect().top() > strayBelow) return;
        for (int i = 0; i < contour.elementCount(); ++i) {
            const QPainterPath::Element e = contour.elementAt(i);
            if (e.isMoveTo()) {
                out.moveTo(place(e));
            } else if (e.isLineTo()) {
                out.lineTo(place(e));
            } else {
                out.cubicTo(place(e), place(contour.elementAt(i + 1)),
                            place(contour.elementAt(i + 2)));
                i += 2;
            }
        }
    });
    return out;
}

// Only a known school face that is missing gets a fit. The style is cut to its low two bits, so
// styles differing above them share a fit; cache entries are never erased, so the returned pointer
// stays valid.
const SchoolFit* schoolFit(const QByteArray& face, uint8_t style) {
    const int cls = SchoolFontClass(face);
    if (cls == 0 || !faceIsMissing(face)) return nullptr;
    static std::map<std::pair<QByteArray, uint8_t>, std::unique_ptr<SchoolFit>> cache;
    static std::mutex guard;
    const std::lock_guard<std::mutex> lock(guard);
    auto& slot = cache[{face, style & 3}];
    if (!slot) slot = std::make_unique<SchoolFit>(face, style & 3, schoolBandFactors(cls));
    return slot.get();
}

MeasuredFont::MeasuredFont(const QByteArray& face, uint8_t style, int pixelHeight)
    : face_(face), fit_(schoolFit(face, style)), style_(style), pixelHeight_(pixelHeight) {
    // Every entry is marked unmeasured before the constructor returns.
    for (auto& a : advances_)
        a.store(Unmeasured, std::memory_order_relaxed);
    if (fit_) {
        // The descent takes whatever the rounded ascent leaves, so the two always add up to
        // pixelHeight.
        ascent_ = nearest(pixelHeight_ * fit_->ascentShare());
        descent_ = pixelHeight_ - ascent_;
        return;
    }
    const QFontMetrics fm(makeFont(face_, style_, pixelHeight_));
    ascent_ = fm.ascent();
    descent_ = fm.descent();
}

int MeasuredFont::advance(uint8_t code) const {
    // Two threads may measure one code at once; each stores its own result, and a later reader
    // gets one of them.
    int a = advances_[code].load(std::memory_order_relaxed);
    if (a == Unmeasured) {
        // Control codes (the paragraph break among them) take no room.
        if (code < 32)
            a = 0;
        else if (fit_)
            a = nearest(fit_->advance(code, pixelHeight_));
        else
            a = QFontMetrics(makeFont(face_, style_, pixelHeight_))
                    .horizontalAdvance(charFromWindows1252(code));
        advances_[code].store(a, std::memory_order_relaxed);
    }
    return a;
}

int measurePixels(double points) {
    int32_t px = 1;
    // 12 pt × 0.035 × 118.11 ≈ 49.6, so 50 pixels. When tryNearest fails, a positive size becomes
    // MaxPixelHeight and any other size 1.
    if (!tryNearest(points * CmPerPoint * MeasureScale, px)) px = points > 0 ? MaxPixelHeight : 1;
    // The clamp also catches a finite result above the limit or below one pixel.
    return std::clamp(px, 1, MaxPixelHeight);
}

const MeasuredFont& measuredFont(const QByteArray& face, uint8_t style, double points) {
    using Key = std::tuple<QByteArray, uint8_t, int>;
    static std::map<Key, std::unique_ptr<MeasuredFont>> cache;
    static std::mutex guard;
    // The font asked for last, per thread: layout asks for the same font many times running.
    thread_local const MeasuredFont* last = nullptr;
    thread_local Key lastKey;
    const int px = measurePixels(points);
    const uint8_t s = style & 3; // underline does not change any measure
    // The per-thread shortcut compares style and pixel height before the face bytes, and a hit
    // skips the mutex.
    if (last && std::get<1>(lastKey) == s && std::get<2>(lastKey) == px &&
        std::get<0>(lastKey) == face)
        return *last;
    Key key{face, s, px};
    const std::lock_guard<std::mutex> lock(guard);
    auto& slot = cache[key];
    // Entries are created once and never removed, which keeps every returned reference valid.
    if (!slot) slot = std::make_unique<MeasuredFont>(face, s, px);
    last = slot.get();
    lastKey = std::move(key);
    return *last;
}

} // namespace papyrin
