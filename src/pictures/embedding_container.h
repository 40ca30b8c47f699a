#pragma once
// Embedded objects: a file of another program kept inside the worksheet. The container
// holds the object being inserted or edited, gives its storage bytes and what it can be
// shown as, and edits it by opening a temporary copy with the desktop's application for
// that kind of file; when that copy changes on disk, the object takes the new bytes.
#include "pictures/codecs/bmp_codec.h"

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QImage>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace papyrin {

class Tsimple;

// What the storage of an object embedded by this program holds.
struct EmbeddedFile {
    QString name; // the file name without its folder
    QByteArray bytes;
};

// The storage bytes of an embedded file, and the file back from them. Storage written by
// another program (an OLE compound file, say) gives nothing: it is kept, but not opened.
QByteArray embeddedFileStorage(const EmbeddedFile& file);
std::optional<EmbeddedFile> embeddedFileFromStorage(const QByteArray& storage);

// What an embedded object can be shown as: an enhanced metafile, a bitmap, or both.
// (Old-style metafiles are never offered: such files are shown by their bitmap.)
struct EmbeddedPresentation {
    QByteArray emf;
    QImage bitmap;
};

// A picture of the file: a metafile shows itself; other pictures and PDF files a
// thumbnail of their content; anything else an icon with the file name.
EmbeddedPresentation presentationOf(const EmbeddedFile& file, PictureResolution resolution);

class EmbeddingContainer : public QObject {
    Q_OBJECT
  public:
    EmbeddingContainer();
    ~EmbeddingContainer() override;

    // The current object.
    bool hasObject() const { return object_.has_value(); }
    const EmbeddedFile* object() const { return object_ ? &*object_ : nullptr; }
    void setObject(EmbeddedFile file) { object_ = std::move(file); }
    void clearObject() { object_.reset(); }
    // Makes a file the current object; false (and the user told) when it cannot be read.
    bool embedFile(const QString& path);
    // The current object's storage bytes; empty without an object.
    QByteArray saveObject() const;
    EmbeddedPresentation presentation(PictureResolution resolution) const;

    // Opens the object's file with the desktop's application and watches it. False (and
    // the user told) when the storage is not ours or the file cannot be written or opened.
    bool beginEditing(Tsimple& object, const QByteArray& storage);
    // Stops watching and removes the temporary copy.
    void endEditing();
    bool isVisible() const { return edited_ != nullptr; }
    Tsimple* editedObject() const { return edited_; }
    // True once the open file changed since the last clearChanged().
    bool isChanged() const { return changed_; }
    void clearChanged() { changed_ = false; }
    // The temporary copy being edited; empty when none.
    QString editedPath() const { return path_; }
    // Reads the temporary copy again; true when its bytes differ from the object's.
    bool reloadEditedFile();

    // How a file is opened; the desktop's default application unless a test replaces it.
    std::function<bool(const QString& path)> openFile;
    // Told after the edited file changed (once its writes have settled).
    std::function<void()> onChanged;

  private:
    void fileTouched();

    std::optional<EmbeddedFile> object_;
    Tsimple* edited_ = nullptr;
    bool changed_ = false;
    std::unique_ptr<QTemporaryDir> folder_;
    QString path_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
};

} // namespace papyrin
