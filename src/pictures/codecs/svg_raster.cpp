/*
 * Works out the paper size an SVG document asks for and turns the document into a white-backed
 * bitmap. svgPaperSizeCm turns the root element's width, height and viewBox into centimetres.
 * rasterizeSvg multiplies that size by the resolution in pixels per cm. renderSvgOnWhite caps the
 * pixel count, checks the decode limit and paints.
 */
#include "pictures/codecs/svg_raster.h"

#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <cmath>

namespace papyrin {
namespace {

constexpr double kCmPerInch = 2.54;

// A CSS length in cm; nothing for percentages, unknown units or non-positive values.
std::optional<double> lengthCm(QStringView text) {
    text = text.trimmed();
    static const struct {
        const char* unit;
        double cmPerUnit;
    } units[] = {{"px", kCmPerInch / 96},
                 {"pt", kCmPerInch / 72},
                 {"pc", kCmPerInch / 6},
                 {"mm", 0.1},
                 {"cm", 1.0},
                 {"in", kCmPerInch}};
    // A length without a known unit is taken as px, as CSS does for unit-less values.
    double factor = kCmPerInch / 96;
    for (const auto& u : units) {
        if (text.endsWith(QLatin1String(u.unit))) {
            factor = u.cmPerUnit;
            // Every unit in the table has two letters. Example: "2.5in" becomes 2.5 × 2.54 = 6.35
            // cm, while "50%" fails to parse and gives nothing.
            text.chop(2);
            break;
        }
    }
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0) return std::nullopt;
    return value * factor;
}

} // namespace

bool looksLikeSvg(const QByteArray& bytes) {
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        // Only the first start element counts, so a prolog, comments or a DOCTYPE before it are
        // passed over; a parse error ends the loop and gives false.
        if (xml.readNext() == QXmlStreamReader::StartElement)
            return xml.name() == QLatin1String("svg");
    }
    return false;
}

std::optional<QSizeF> svgPaperSizeCm(const QByteArray& bytes) {
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartElement) {
    }
    if (xml.tokenType() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("svg"))
        return std::nullopt;
    const auto attributes = xml.attributes();
    const auto width = lengthCm(attributes.value(QLatin1String("width")));
    const auto height = lengthCm(attributes.value(QLatin1String("height")));
    std::optional<QSizeF> viewBox;
    const auto parts =
        attributes.value(QLatin1String("viewBox"))
            .toString()
            .split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
    if (parts.size() == 4) {
        bool okW = false, okH = false;
        const double w = parts[2].toDouble(&okW), h = parts[3].toDouble(&okH);
        if (okW && okH && std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0)
            viewBox = QSizeF(w * kCmPerInch / 96, h * kCmPerInch / 96);
    }
    if (width && height) return QSizeF(*width, *height);
    if (viewBox) {
        // One given length keeps the viewBox's proportions.
        if (width) return QSizeF(*width, *width * viewBox->height() / viewBox->width());
        if (height) return QSizeF(*height * viewBox->width() / viewBox->height(), *height);
        return viewBox;
    }
    return std::nullopt;
}

ImageResult renderSvgOnWhite(QSvgRenderer& renderer, QSizeF pixelSize) {
    double w = pixelSize.width(), h = pixelSize.height();
    if (!std::isfinite(w) || !std::isfinite(h) || w <= 0 || h <= 0)
        return ImageResult::failure(PictureError::ReadError, QStringLiteral("empty drawing"));
    if (w * h > double(kMaxRasterisedPixels)) {
        // The same factor on both sides keeps the proportions. Example: 8000 × 4000 is 32 million
        // pixels; f = sqrt(16777216 / 32000000) ≈ 0.724 gives 5793 × 2896.
        const double f = std::sqrt(double(kMaxRasterisedPixels) / (w * h));
        w *= f;
        h *= f;
    }
    const int iw = std::max(1, int(std::lround(w)));
    const int ih = std::max(1, int(std::lround(h)));
    // The cap bounds only the area, so a very long side, or a side raised to 1 by max, is still
    // checked here.
    if (!fitsDecodeLimit(iw, ih))
        return ImageResult::failure(PictureError::TooLarge, QStringLiteral("drawing too large"));
    QImage image(iw, ih, QImage::Format_RGB32);
    if (image.isNull())
        return ImageResult::failure(PictureError::TooLarge, QStringLiteral("out of memory"));
    // Filled first, so areas the drawing leaves transparent stay white in the RGB32 result.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(0, 0, iw, ih));
    painter.end();
    return {image, PictureError::None, {}};
}

ImageResult rasterizeSvg(const QByteArray& bytes, PictureResolution resolution) {
    QSvgRenderer renderer(bytes);
    if (!renderer.isValid())
        return ImageResult::failure(PictureError::ReadError, QStringLiteral("invalid SVG"));
    QSizeF cm;
    if (auto paper = svgPaperSizeCm(bytes))
        cm = *paper;
    else
        cm = QSizeF(renderer.defaultSize()) * (kCmPerInch / 96);
    return renderSvgOnWhite(renderer,
                            QSizeF(cm.width() * resolution.x, cm.height() * resolution.y));
}

} // namespace papyrin
