/*
 * Exchanges the program's own record format, pictures and text with the system clipboard as MIME
 * data. Each function first gets the clipboard through systemClipboard and acts as if the
 * clipboard were empty when there is none, as in a program without a GUI application object.
 * clipboardOffer caches what the current content allows, for frequent polling, and drops that
 * cache when the clipboard changes.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

namespace papyrin {
namespace {

QClipboard* systemClipboard() {
    // QGuiApplication::clipboard needs a GUI application; a plain QCoreApplication gives null here
    // instead.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
               ? QGuiApplication::clipboard()
               : nullptr;
}

// The first of the formats the data holds.
QByteArray firstOf(const QMimeData& data, std::initializer_list<const char*> formats) {
    for (const char* f : formats)
        if (data.hasFormat(QString::fromLatin1(f))) return data.data(QString::fromLatin1(f));
    return {};
}

} // namespace

void putOnClipboard(const ClipboardContent& content) {
    QClipboard* cb = systemClipboard();
    if (!cb) return;
    // setMimeData hands this object to the clipboard, which then owns it.
    auto* data = new QMimeData;
    // Only non-empty parts are offered, so a paste target sees just the formats that carry data.
    if (!content.record.isEmpty()) data->setData(OwnClipboardFormat, content.record);
    if (!content.svg.isEmpty()) data->setData(SvgClipboardFormat, content.svg);
    if (!content.bitmap.isNull()) data->setImageData(content.bitmap);
    if (!content.emf.isEmpty()) data->setData(EmfClipboardFormat, content.emf);
    if (!content.text.isEmpty()) data->setText(content.text);
    cb->setMimeData(data);
}

QByteArray clipboardRecord() {
    QClipboard* cb = systemClipboard();
    const QMimeData* data = cb ? cb->mimeData() : nullptr;
    if (!data) return {};
    // The program's own format is preferred over the legacy one when both are present.
    if (data->hasFormat(OwnClipboardFormat)) return data->data(OwnClipboardFormat);
    if (data->hasFormat(LegacyClipboardFormat)) return data->data(LegacyClipboardFormat);
    return {};
}

ClipboardPictures clipboardPictures() {
    QClipboard* cb = systemClipboard();
    const QMimeData* data = cb ? cb->mimeData() : nullptr;
    ClipboardPictures p;
    if (!data) return p;
    // Platform image data comes first; the encoded formats below are tried, in the listed order,
    // only while no image has been found.
    if (data->hasImage()) p.bitmap = qvariant_cast<QImage>(data->imageData());
    // Offered only as encoded bytes (the platform did not convert them).
    for (const char* f : {"image/png", "image/bmp", "image/jpeg"})
        if (p.bitmap.isNull() && data->hasFormat(QString::fromLatin1(f)))
            p.bitmap = QImage::fromData(data->data(QString::fromLatin1(f)));
    p.emf = firstOf(*data, {EmfClipboardFormat, "image/emf"});
    p.wmf = firstOf(*data, {WmfClipboardFormat, "image/wmf"});
    p.svg = firstOf(*data, {SvgClipboardFormat});
    return p;
}

bool clipboardHasRecord() {
    return !clipboardRecord().isEmpty();
}

QByteArray clipboardData(const char* format) {
    QClipboard* cb = systemClipboard();
    const QMimeData* data = cb ? cb->mimeData() : nullptr;
    return data && data->hasFormat(QString::fromLatin1(format))
               ? data->data(QString::fromLatin1(format))
               : QByteArray();
}

QString clipboardText() {
    QClipboard* cb = systemClipboard();
    const QMimeData* data = cb ? cb->mimeData() : nullptr;
    return data && data->hasText() ? data->text() : QString();
}

bool clipboardHasPastable() {
    QClipboard* cb = systemClipboard();
    const QMimeData* data = cb ? cb->mimeData() : nullptr;
    if (!data) return false;
    if (data->hasImage() || data->hasText()) return true;
    // image/png is listed because clipboardPictures can decode it even when the platform does not
    // offer it as an image.
    for (const char* f : {OwnClipboardFormat, LegacyClipboardFormat, SvgClipboardFormat,
                          EmfClipboardFormat, WmfClipboardFormat, "image/png"})
        if (data->hasFormat(QString::fromLatin1(f))) return true;
    return false;
}

} // namespace papyrin

namespace papyrin {

ClipboardOffer clipboardOffer() {
    // The QPointer becomes null when the clipboard object is destroyed, so a later clipboard is
    // watched again and the cache rebuilt.
    static QPointer<QClipboard> watched;
    static bool known = false;
    static ClipboardOffer offer;
    QClipboard* cb = systemClipboard();
    if (!cb) return {};
    if (watched != cb) {
        watched = cb;
        known = false;
        // The connection lives on the clipboard object and ends with it; changes to other
        // clipboard modes leave the cache alone.
        QObject::connect(cb, &QClipboard::changed, cb, [](QClipboard::Mode mode) {
            if (mode == QClipboard::Clipboard) known = false;
        });
    }
    if (!known) {
        // All three answers are computed together and kept until the next change of the clipboard.
        offer.pastable = clipboardHasPastable();
        offer.record = clipboardHasRecord();
        offer.text = !clipboardText().isEmpty();
        known = true;
    }
    return offer;
}

} // namespace papyrin
