#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace papyrin {

void putOnClipboard(const ClipboardContent& content) {
    QClipboard* cb = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                         ? QGuiApplication::clipboard()
                         : nullptr;
    if (!cb)
        return;
    auto* data = new QMimeData;
    if (!content.record.isEmpty())
        data->setData(OwnClipboardFormat, content.record);
    if (!content.svg.isEmpty())
        data->setData(SvgClipboardFormat, content.svg);
    if (!content.bitmap.isNull())
        data->setImageData(content.bitmap);
    cb->setMimeData(data);
}

QByteArray clipboardRecord() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return {};
    if (data->hasFormat(OwnClipboardFormat))
        return data->data(OwnClipboardFormat);
    if (data->hasFormat(LegacyClipboardFormat))
        return data->data(LegacyClipboardFormat);
    return {};
}

bool clipboardHasRecord() { return !clipboardRecord().isEmpty(); }

} // namespace papyrin
