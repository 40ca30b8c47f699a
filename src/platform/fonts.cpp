#include "platform/fonts.h"

#include "platform/windows1252.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace papyrin {
namespace {

struct FaceFamily {
    const char* face;
    const char* family;
};

// The Windows faces that documents of every file version name, and their
// metric-compatible stand-ins.
constexpr FaceFamily Substitutes[] = {
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Symbol", "Standard Symbols PS"},
};

// The school handwriting faces stand in for each other's kind: print letters (Andika, made
// for literacy) and cursive (Ecolier).
constexpr FaceFamily SchoolSubstitutes[] = {
    {"Norda LA", "Ecolier_court"}, {"Norda VA", "Ecolier_court"}, {"Norda SA", "Ecolier_court"},
    {"Norda DS", "Andika"},        {"Norda HDS", "Andika"},       {"Norda HDS By", "Andika"},
};

QString substitute(const QByteArray& face) {
    for (const auto& row : Substitutes) {
        if (face == row.face) return QString::fromLatin1(row.family);
    }
    return {};
}

// The stand-in of a school face; empty when the face is none of them or the stand-in is
// not installed either.
QString schoolSubstitute(const QByteArray& face) {
    for (const auto& row : SchoolSubstitutes) {
        const QString family = QString::fromLatin1(row.family);
        if (face == row.face && QFontDatabase::hasFamily(family)) return family;
    }
    return {};
}

// A face that is not installed: a school face of its kind, else keep its character (fixed
// pitch, serif) where the name tells it, else the sans face.
QString fallback(const QByteArray& face) {
    if (QString school = schoolSubstitute(face); !school.isEmpty()) return school;
    const QByteArray lower = face.toLower();
    if (lower.contains("courier") || lower.contains("mono") || lower.contains("typewriter"))
        return QStringLiteral("Liberation Mono");
    if (lower.contains("times") || lower.contains("serif") || lower.contains("roman"))
        return QStringLiteral("Liberation Serif");
    return QStringLiteral("Liberation Sans");
}

struct Resolved {
    QString family;
    bool missing = false; // drawn by a fallback
};

Resolved resolve(const QByteArray& face) {
    if (QString family = substitute(face); !family.isEmpty()) return {family, false};
    const QString name = fromWindows1252(face);
    if (!name.isEmpty() && QFontDatabase::hasFamily(name)) return {name, false};
    return {fallback(face), true};
}

Resolved resolved(const QByteArray& face) {
    static QHash<QByteArray, Resolved> cache;
    static std::mutex guard;
    const std::lock_guard<std::mutex> lock(guard); // drawers in several threads ask
    auto it = cache.constFind(face);
    if (it == cache.constEnd()) it = cache.insert(face, resolve(face));
    return *it;
}

} // namespace

QStringList documentFaceChoices() {
    QStringList faces = QFontDatabase::families();
    for (const auto& row : Substitutes)
        faces << QString::fromLatin1(row.face);
    for (const auto& row : SchoolSubstitutes)
        faces << QString::fromLatin1(row.face);
    faces.removeDuplicates();
    std::sort(faces.begin(), faces.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return faces;
}

QString fontFamilyFor(const QByteArray& face) {
    return resolved(face).family;
}

bool faceIsMissing(const QByteArray& face) {
    return resolved(face).missing;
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
