#include "platform/fonts.h"

#include "platform/windows1252.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

#include <cmath>

namespace papyrin {
namespace {

QString substitute(const QByteArray& face) {
    static const struct {
        const char* face;
        const char* family;
    } table[] = {
        {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"Symbol", "Standard Symbols PS"},
    };
    for (const auto& row : table) {
        if (face == row.face)
            return QString::fromLatin1(row.family);
    }
    return {};
}

// A face that is not installed: keep its character (fixed pitch, serif) where the name
// tells it, else the sans face (the school handwriting faces among them).
QString fallback(const QByteArray& face) {
    const QByteArray lower = face.toLower();
    if (lower.contains("courier") || lower.contains("mono") || lower.contains("typewriter"))
        return QStringLiteral("Liberation Mono");
    if (lower.contains("times") || lower.contains("serif") || lower.contains("roman"))
        return QStringLiteral("Liberation Serif");
    return QStringLiteral("Liberation Sans");
}

QString resolve(const QByteArray& face) {
    QString family = substitute(face);
    if (family.isEmpty()) {
        const QString name = fromWindows1252(face);
        family = !name.isEmpty() && QFontDatabase::hasFamily(name) ? name : fallback(face);
    }
    return family;
}

} // namespace

QString fontFamilyFor(const QByteArray& face) {
    static QHash<QByteArray, QString> cache;
    auto it = cache.constFind(face);
    if (it == cache.constEnd())
        it = cache.insert(face, resolve(face));
    return *it;
}

QFont makeFont(const QByteArray& face, uint8_t style, int pixelSize) {
    QFont font(fontFamilyFor(face));
    font.setPixelSize(std::max(pixelSize, 1));
    font.setBold(style & 1);
    font.setItalic(style & 2);
    font.setUnderline(style & 4);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

void drawUnderline(QPainter& canvas, const QFont& font, const QPointF& start, double width,
                   const QColor& colour) {
    const QFontMetricsF fm(font);
    const double thickness = std::max(1.0, std::round(fm.lineWidth()));
    // Centred where the font puts it, but always clear of the base line.
    const double below = std::max(1.0, std::ceil(fm.underlinePos()));
    const double top = std::round(start.y() + below + 0.5 - thickness / 2);
    canvas.fillRect(QRectF(std::round(start.x()), top, std::round(width), thickness), colour);
}

} // namespace papyrin
