#include "pictures/embedding_container.h"

#include "document/stream.h"
#include "pictures/bild.h"
#include "pictures/picture_loader.h"
#include "platform/directories.h"
#include "platform/messages.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

namespace papyrin {
namespace {

// Our storage: a signature, the file name (UTF-8) and the file's bytes, each with its
// length. Nothing else writes this signature, so foreign storage is never mistaken for it.
constexpr char Signature[] = "PapyrinEmbeddedFile1";
constexpr int SignatureLength = sizeof(Signature) - 1;

// Thumbnails are kept small: a worksheet shows them at a few centimetres.
constexpr int ThumbnailSide = 600;

QImage thumbnail(const QImage& image) {
    if (image.width() <= ThumbnailSide && image.height() <= ThumbnailSide) return image;
    return image.scaled(ThumbnailSide, ThumbnailSide, Qt::KeepAspectRatio,
                        Qt::SmoothTransformation);
}

// The first page of a PDF file, rendered by poppler's pdftoppm; null when that fails.
QImage pdfFirstPage(const QByteArray& bytes) {
    QTemporaryDir dir;
    if (!dir.isValid()) return QImage();
    QFile pdf(dir.filePath(QStringLiteral("in.pdf")));
    if (!pdf.open(QIODevice::WriteOnly) || pdf.write(bytes) != bytes.size()) return QImage();
    pdf.close();
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                   QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                   QStringLiteral("1"), QStringLiteral("-singlefile"), pdf.fileName(),
                   dir.filePath(QStringLiteral("page"))});
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return QImage();
    }
    return QImage(dir.filePath(QStringLiteral("page.png")));
}

// A sheet with a folded corner and the file name under it, 3 x 2 cm at 300 dpi.
QImage fileIcon(const QString& name) {
    QImage image(354, 236, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(64, 64, 64), 3));
    p.setBrush(QColor(235, 240, 250));
    const QPolygon sheet(
        {QPoint(142, 12), QPoint(192, 12), QPoint(212, 32), QPoint(212, 150), QPoint(142, 150)});
    p.drawPolygon(sheet);
    p.drawPolyline(QPolygon({QPoint(192, 12), QPoint(192, 32), QPoint(212, 32)}));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(26);
    p.setFont(font);
    p.setPen(Qt::black);
    const QRect textBox(6, 160, 342, 70);
    p.drawText(textBox, Qt::AlignHCenter | Qt::AlignTop,
               p.fontMetrics().elidedText(name, Qt::ElideMiddle, textBox.width()));
    return image;
}

} // namespace

QByteArray embeddedFileStorage(const EmbeddedFile& file) {
    MemoryStream s;
    s.writeRaw(Signature, SignatureLength);
    s.writeLString(file.name.toUtf8());
    s.writeLString(file.bytes);
    return s.data();
}

std::optional<EmbeddedFile> embeddedFileFromStorage(const QByteArray& storage) {
    if (!storage.startsWith(QByteArray(Signature, SignatureLength))) return std::nullopt;
    try {
        MemoryStream s(storage);
        s.seek(SignatureLength);
        EmbeddedFile file;
        file.name = QString::fromUtf8(s.readLString());
        file.bytes = s.readLString();
        return file;
    } catch (const ReadError&) {
        return std::nullopt;
    }
}

EmbeddedPresentation presentationOf(const EmbeddedFile& file, PictureResolution resolution) {
    EmbeddedPresentation shown;
    const QString suffix = QFileInfo(file.name).suffix();
    if (suffix.compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0) {
        shown.bitmap = thumbnail(pdfFirstPage(file.bytes));
    } else {
        const PictureLoad load = loadPictureBytes(file.bytes, resolution, suffix);
        if (load.ok() && load.picture.isMetafile())
            shown.emf = load.picture.bytes();
        else if (load.ok())
            shown.bitmap = thumbnail(load.picture.image());
    }
    if (shown.emf.isEmpty() && shown.bitmap.isNull()) shown.bitmap = fileIcon(file.name);
    return shown;
}

EmbeddingContainer::EmbeddingContainer() {
    openFile = [](const QString& path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    // Programs save in several writes, or by replacing the file: wait until it is quiet.
    settle_.setSingleShot(true);
    settle_.setInterval(400);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { fileTouched(); });
    connect(&settle_, &QTimer::timeout, this, [this] {
        if (reloadEditedFile() && onChanged) onChanged();
    });
}

EmbeddingContainer::~EmbeddingContainer() {
    endEditing();
}

bool EmbeddingContainer::embedFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showError(pictureLoadMessage(path, PictureError::NotFound));
        return false;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        showError(pictureLoadMessage(path, PictureError::ReadError));
        return false;
    }
    object_ = EmbeddedFile{QFileInfo(path).fileName(), std::move(bytes)};
    return true;
}

QByteArray EmbeddingContainer::saveObject() const {
    return object_ ? embeddedFileStorage(*object_) : QByteArray();
}

EmbeddedPresentation EmbeddingContainer::presentation(PictureResolution resolution) const {
    return object_ ? presentationOf(*object_, resolution) : EmbeddedPresentation();
}

bool EmbeddingContainer::beginEditing(Tsimple& object, const QByteArray& storage) {
    endEditing();
    std::optional<EmbeddedFile> file = embeddedFileFromStorage(storage);
    if (!file) {
        messages().ask(QStringLiteral("Dieses Objekt wurde unter Windows eingebettet. Es kann "
                                      "hier nur angezeigt, aber nicht bearbeitet werden."),
                       MsgIcon::Information, MsgButtons::Ok);
        return false;
    }
    // A fresh folder only the user can enter: a fixed name in the shared temporary folder
    // could be prepared by another user of the machine.
    folder_ = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                              QStringLiteral("/papyrin-objekt-XXXXXX"));
    if (!folder_->isValid()) {
        showError("Die Datei " + folder_->path() + " kann nicht geschrieben werden.");
        folder_.reset();
        return false;
    }
    // The name comes from a document: only its last part is used, never a way out of the
    // folder.
    QString name = QFileInfo(file->name).fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("Objekt");
    path_ = folder_->filePath(name);
    QFile out(path_);
    if (!out.open(QIODevice::WriteOnly) || out.write(file->bytes) != file->bytes.size()) {
        showError("Die Datei " + path_ + " kann nicht geschrieben werden.");
        path_.clear();
        folder_.reset();
        return false;
    }
    out.close();
    object_ = std::move(*file);
    if (!openFile(path_)) {
        showError("Für " + name + " ist kein Programm zum Bearbeiten eingerichtet.");
        path_.clear();
        folder_.reset();
        return false;
    }
    watcher_.addPath(path_);
    edited_ = &object;
    changed_ = false;
    return true;
}

void EmbeddingContainer::endEditing() {
    settle_.stop();
    if (!path_.isEmpty()) watcher_.removePath(path_);
    folder_.reset(); // removes the folder with whatever the editing program left there
    path_.clear();
    edited_ = nullptr;
}

void EmbeddingContainer::fileTouched() {
    // A program that replaces the file ends the watch on the old one: watch the new one.
    if (!path_.isEmpty() && !watcher_.files().contains(path_) && QFileInfo::exists(path_))
        watcher_.addPath(path_);
    settle_.start();
}

bool EmbeddingContainer::reloadEditedFile() {
    if (path_.isEmpty() || !object_) return false;
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QByteArray bytes = file.readAll();
    if (bytes == object_->bytes) return false;
    object_->bytes = std::move(bytes);
    changed_ = true;
    return true;
}

} // namespace papyrin
