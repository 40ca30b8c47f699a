#include "text/glyph_blend.h"

#include <QHash>
#include <QPainter>
#include <QRawFont>

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace papyrin {
namespace {

// A glyph's coverage (0..255 a pixel) and where its top left lies from the glyph's origin.
struct Coverage {
    QImage alpha; // Format_Alpha8
    QPoint offset;
};

// The glyphs of one font drawn so far.
struct FontCoverage {
    QRawFont raw;
    QHash<quint32, Coverage> glyphs;
};

// The largest letters (pixels of the em) Qt's raster drawing takes from its glyph cache.
constexpr double MaxCachedGlyph = 64;

// Fonts at a few sizes for each zoom step; forgotten together when there are many.
constexpr qsizetype MaxFonts = 64;

QString fontKey(const QRawFont& raw) {
    return raw.familyName() + QLatin1Char('|') + raw.styleName() + QLatin1Char('|') +
           QString::number(raw.pixelSize(), 'g', 17) + QLatin1Char('|') +
           QString::number(raw.weight()) + QLatin1Char('|') + QString::number(int(raw.style()));
}

// The glyph drawn by Qt in black on a transparent image, with `margin` pixels around its
// box, and the pixels it covers there.
QImage drawnGlyph(const QRawFont& raw, quint32 glyph, int margin, QPoint& corner, QRect& covered) {
    const QRectF box = raw.boundingRect(glyph);
    const int left = int(std::floor(box.left())) - margin;
    const int top = int(std::floor(box.top())) - margin;
    const int width = std::max(1, int(std::ceil(box.right())) + margin - left);
    const int height = std::max(1, int(std::ceil(box.bottom())) + margin - top);
    QImage drawn(width, height, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(0);
    {
        QPainter p(&drawn);
        p.setPen(Qt::black);
        QGlyphRun one;
        one.setRawFont(raw);
        one.setGlyphIndexes({glyph});
        one.setPositions({QPointF(-left, -top)});
        p.drawGlyphRun(QPointF(0, 0), one);
    }
    QImage alpha = drawn.convertToFormat(QImage::Format_Alpha8);
    covered = QRect();
    for (int y = 0; y < alpha.height(); ++y) {
        const uchar* row = alpha.constScanLine(y);
        for (int x = 0; x < alpha.width(); ++x)
            if (row[x]) covered |= QRect(x, y, 1, 1);
    }
    corner = QPoint(left, top);
    return alpha;
}

// Drawn by Qt itself, so that the coverage is the one its own text drawing blends; kept to
// the pixels the glyph covers, the rest would be blended for nothing.
const Coverage& coverageOf(FontCoverage& font, quint32 glyph) {
    auto it = font.glyphs.find(glyph);
    if (it != font.glyphs.end()) return *it;
    // Room for smoothing and for outlines that leave their box; more when the glyph still
    // reaches the edge.
    int margin = 2 + int(font.raw.pixelSize() / 8);
    QPoint corner;
    QRect covered;
    QImage alpha = drawnGlyph(font.raw, glyph, margin, corner, covered);
    for (int more = 0;
         more < 3 && !covered.isEmpty() && !alpha.rect().adjusted(1, 1, -1, -1).contains(covered);
         ++more) {
        margin *= 2;
        alpha = drawnGlyph(font.raw, glyph, margin, corner, covered);
    }
    return *font.glyphs.insert(glyph, Coverage{alpha.copy(covered), corner + covered.topLeft()});
}

// x * a / 255, rounded as Qt rounds it.
inline quint32 byteMul(quint32 x, quint32 a) {
    const quint32 t = x * a;
    return (t + (t >> 8) + 0x80) >> 8;
}

// The colour over each pixel by its coverage: colour·a + pixel·(255 − a), each product
// rounded on its own.
inline __m128i byteMul16(__m128i x, __m128i a) {
    const __m128i t = _mm_mullo_epi16(x, a);
    return _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), _mm_set1_epi16(0x80)), 8);
}

void blendRow(quint32* pixels, const uchar* coverage, int count, quint32 colour) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i c = _mm_unpacklo_epi8(_mm_set1_epi32(int(colour)), zero);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        quint32 four;
        std::memcpy(&four, coverage + i, 4);
        if (four == 0) continue;
        __m128i a = _mm_cvtsi32_si128(int(four));
        a = _mm_unpacklo_epi8(a, a);
        a = _mm_unpacklo_epi16(a, a); // each coverage for the four bytes of its pixel
        const __m128i aLow = _mm_unpacklo_epi8(a, zero), aHigh = _mm_unpackhi_epi8(a, zero);
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
        const __m128i dLow = _mm_unpacklo_epi8(d, zero), dHigh = _mm_unpackhi_epi8(d, zero);
        const __m128i low =
            _mm_add_epi16(byteMul16(c, aLow), byteMul16(dLow, _mm_sub_epi16(full, aLow)));
        const __m128i high =
            _mm_add_epi16(byteMul16(c, aHigh), byteMul16(dHigh, _mm_sub_epi16(full, aHigh)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), _mm_packus_epi16(low, high));
    }
    for (; i < count; ++i) {
        const quint32 a = coverage[i];
        if (a == 0) continue;
        const quint32 d = pixels[i];
        quint32 out = 0;
        for (int shift = 0; shift < 32; shift += 8)
            out |= (byteMul((colour >> shift) & 0xff, a) + byteMul((d >> shift) & 0xff, 255 - a))
                   << shift;
        pixels[i] = out;
    }
}

void blendCoverage(uchar* target, qsizetype stride, const QRect& bounds, QPoint at,
                   const QImage& alpha, quint32 colour) {
    const QRect area = QRect(at, alpha.size()).intersected(bounds);
    const uchar* coverage = alpha.constBits();
    const qsizetype coverageStride = alpha.bytesPerLine();
    for (int y = area.top(); y <= area.bottom(); ++y)
        blendRow(reinterpret_cast<quint32*>(target + y * stride) + area.left(),
                 coverage + (y - at.y()) * coverageStride + (area.left() - at.x()), area.width(),
                 colour);
}

} // namespace

QImage* plainImageTarget(const QPainter& canvas, QPoint& offset) {
    QPaintDevice* device = canvas.device();
    if (!device || device->devType() != QInternal::Image) return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QTransform& t = canvas.deviceTransform();
    if (image->format() != QImage::Format_RGB32 || canvas.hasClipping() ||
        t.type() > QTransform::TxTranslate || t.dx() != std::round(t.dx()) ||
        t.dy() != std::round(t.dy()) || canvas.opacity() != 1.0 ||
        canvas.compositionMode() != QPainter::CompositionMode_SourceOver ||
        !canvas.testRenderHint(QPainter::TextAntialiasing))
        return nullptr;
    offset = QPoint(int(t.dx()), int(t.dy()));
    return image;
}

struct GlyphCoverage::Fonts {
    QHash<QString, std::shared_ptr<FontCoverage>> byKey;
};

GlyphCoverage::GlyphCoverage() : fonts_(std::make_unique<Fonts>()) {}

GlyphCoverage::~GlyphCoverage() = default;

bool GlyphCoverage::blend(QImage& target, QPoint origin, const QGlyphRun& run, QRgb colour) {
    const QRawFont raw = run.rawFont();
    // Larger letters Qt fills as outlines, not from kept coverage.
    if (raw.pixelSize() >= MaxCachedGlyph) return false;
    const QString key = fontKey(raw);
    auto found = fonts_->byKey.find(key);
    if (found == fonts_->byKey.end()) {
        if (fonts_->byKey.size() >= MaxFonts) fonts_->byKey.clear();
        auto made = std::make_shared<FontCoverage>();
        made->raw = raw;
        found = fonts_->byKey.insert(key, made);
    }
    FontCoverage& font = **found;
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    uchar* pixels = target.bits();
    const qsizetype stride = target.bytesPerLine();
    const QRect bounds = target.rect();
    for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
        const Coverage& c = coverageOf(font, glyphs[i]);
        if (c.alpha.isNull()) continue;
        const QPoint at =
            origin +
            QPoint(int(std::lround(positions[i].x())), int(std::lround(positions[i].y()))) +
            c.offset;
        blendCoverage(pixels, stride, bounds, at, c.alpha, colour | 0xff000000u);
    }
    return true;
}

} // namespace papyrin
