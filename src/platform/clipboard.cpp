#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace papyrin {
namespace {

QClipboard* systemClipboard() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                        : nullptr;
}

// The first of the formats the data holds.
QByteArray firstOf(const QMimeData& data, std::initializer_list<const char*> formats) {
    for (const char* f : formats)
        if (data.hasFormat(QString::fromLatin1(f)))
            return data.data(QString::fromLatin1(f));
    return {};
}

} // namespace

void putOnClipboard(const ClipboardContent& content) {
    QClipboard* cb = systemClipboard();
    if (!cb)
        return;
    auto* data = new QMimeData;
    if (!content.record.isEmpty())
        data->setData(OwnClipboardFormat, content.record);
    if (!content.svg.isEmpty())
        data->setData(SvgClipboardFormat, content.svg);
    if (!content.bitmap.isNull())
        data->setImageData(content.bitmap);
    if (!content.emf.isEmpty())
        data->setData(EmfClipboardFormat, content.emf);
    cb->setMimeData(data);
}

QByteArray clipboardRecord() {
    QClipboard* cb = systemClipboard();
    const QMimeData* data = cb ? cb->mimeData() : nullptr;
    if (!data)
        return {};
    if (data->hasFormat(OwnClipboardFormat))
        return data->data(OwnClipboardFormat);
    if (data->hasFormat(LegacyClipboardFormat))
        return data->data(LegacyClipboardFormat);
    return {};
}

ClipboardPictures clipboardPictures() {
    QClipboard* cb = systemClipboard();
    const QMimeData* data = cb ? cb->mimeData() : nullptr;
    ClipboardPictures p;
    if (!data)
        return p;
    if (data->hasImage())
        p.bitmap = qvariant_cast<QImage>(data->imageData());
    p.emf = firstOf(*data, {EmfClipboardFormat, "image/emf"});
    p.wmf = firstOf(*data, {WmfClipboardFormat, "image/wmf"});
    p.svg = firstOf(*data, {SvgClipboardFormat});
    return p;
}

bool clipboardHasRecord() { return !clipboardRecord().isEmpty(); }

} // namespace papyrin
