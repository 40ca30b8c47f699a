// Embedded objects: their record, the storage of embedded files, presentations, and
// editing with the desktop's application.
#include "document/document.h"
#include "document/komplex.h"
#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/stream.h"
#include "pictures/embedding_container.h"
#include "pictures/ole_object.h"
#include "support/fresh_state.h"
#include "support/records.h"

#include "support/corpus.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

using namespace papyrin;
using namespace papyrin::test;

namespace {

// Encodes a solid w x h image as PNG bytes in memory, used as the content of files to embed.
QByteArray pngBytes(int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The painter and writer are destroyed when the function returns, which finishes the page and the
// file, so the PDF is complete by the time the caller uses the path.
QString writePdf(const QTemporaryDir& dir) {
    const QString path = dir.filePath("blatt.pdf");
    QPdfWriter pdf(path);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    QPainter p(&pdf);
    p.fillRect(QRect(0, 0, 2000, 2000), Qt::red);
    return path;
}

// An embedding container that records what it was asked to open.
struct TestContainer : EmbeddingContainer {
    // Registers itself as `state().Embedding` for its lifetime, and the destructor clears it
    // again, so each test's container ends with its scope. Instead of launching an application,
    // openFile only records the path and reports openSucceeds.
    TestContainer() {
        openFile = [this](const QString& path) {
            opened = path;
            return openSucceeds;
        };
        state().Embedding = this;
    }
    ~TestContainer() override { state().Embedding = nullptr; }
    QString opened;
    bool openSucceeds = true;
};

} // namespace

// The record starts with the type tag 42 and ends with the storage, preceded by its length 22 as
// four bytes, low byte first.
TEST(OleObject, RecordsKeepForeignStorageByteForByte) {
    TOleC object;
    object.SetPicture(PictureData::fromImage(QImage(4, 3, QImage::Format_RGB32)));
    object.SetBounds(1, 2, 3, 4);
    // The length 22 is passed explicitly, so the bytes are taken exactly as written, without
    // stopping at any terminator.
    object.Storage = QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 compound file", 22);
    const QByteArray bytes = record(object);
    EXPECT_EQ(uint8_t(bytes[0]), 42);
    EXPECT_TRUE(bytes.endsWith(QByteArray("\x16\0\0\0", 4) + object.Storage));
    MemoryStream in(bytes);
    // The tag byte is consumed here because ObjectFactory receives the tag as an argument and
    // reads only what follows.
    in.readByte();
    auto back = ObjectFactory(in, 42);
    auto* ole = dynamic_cast<TOleC*>(back.get());
    ASSERT_TRUE(ole);
    // The reader must have consumed exactly the record, neither stopping early nor reading past
    // it.
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(ole->Storage, object.Storage);
    // Writing the read-back object and its clone must reproduce the original bytes, so the storage
    // is carried along without being interpreted.
    EXPECT_EQ(record(*ole), bytes);
    EXPECT_EQ(record(*ole->Clone()), bytes);

    // Dropping the last three bytes cuts into the storage; reading must throw ReadError rather
    // than return a shortened object.
    MemoryStream cut(bytes.left(bytes.size() - 3));
    cut.readByte();
    EXPECT_THROW(ObjectFactory(cut, 42), ReadError);
}

// Without a container, constructing throws ReadError and embedFileObject returns null. Across
// both, exactly one message is recorded.
TEST(OleObject, WithoutAContainerNothingIsEmbedded) {
    try {
        TOleC object(nullptr);
        FAIL() << "no error";
    } catch (const ReadError& e) {
        EXPECT_EQ(e.message(), "Kein Ole-Container verfügbar!");
    }
    EXPECT_EQ(embedFileObject("/tmp/x.png"), nullptr);
    EXPECT_EQ(shownMessages().texts(), QStringList{"Kein Ole-Container verfügbar!"});
}

// A name and bytes containing a zero byte round-trip. Foreign storage, storage one byte short, and
// empty storage all yield no file.
TEST(OleObject, StorageOfEmbeddedFiles) {
    const EmbeddedFile file{"Brief an die Eltern.odt", QByteArray("PK\3\4 bytes\0more", 16)};
    const QByteArray storage = embeddedFileStorage(file);
    const auto back = embeddedFileFromStorage(storage);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, file.name);
    EXPECT_EQ(back->bytes, file.bytes);
    EXPECT_FALSE(embeddedFileFromStorage(QByteArray("\xD0\xCF\x11\xE0", 4)));
    EXPECT_FALSE(embeddedFileFromStorage(storage.left(storage.size() - 1)));
    EXPECT_FALSE(embeddedFileFromStorage(QByteArray()));
}

TEST(OleObject, EmbeddedFilesShowAPresentation) {
    QTemporaryDir dir;
    TestContainer container;
    // 300 dpi as pixels per cm, about 118.11. Bitmap presentations must measure their pixel width
    // divided by this, in cm.
    const double res = 300 / 2.54;
    const struct {
        QString path;
        bool metafile;
        QSize pixels; // of a bitmap presentation
    } cases[] = {
        {writeFile(dir, "foto.png", pngBytes(1000, 500, Qt::blue)), false, QSize(600, 300)},
        {writeFile(dir, "klein.png", pngBytes(40, 20, Qt::blue)), false, QSize(40, 20)},
        {writeFile(dir, "notizen.odt", "PK\3\4 not a picture"), false, QSize(354, 236)},
        {test::corpusMetafile(), true, QSize()},
        {writePdf(dir), false, QSize(413, 585)}, // its first page at 50 dpi
    };
    // The cases cover a large PNG whose presentation is reduced to 600 x 300 and a small one kept
    // at 40 x 20. A non-picture file gets a 354 x 236 bitmap, a metafile keeps a metafile, and a
    // PDF shows its first page at 50 dpi: A4 at 50 dpi is about 413 x 585.
    for (const auto& c : cases) {
        auto object = embedFileObject(c.path);
        ASSERT_TRUE(object) << qPrintable(c.path);
        EXPECT_EQ(object->TypeTag, 42);
        EXPECT_EQ(object->Picture().isMetafile(), c.metafile) << qPrintable(c.path);
        const auto stored = embeddedFileFromStorage(object->Storage);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->name, QFileInfo(c.path).fileName());
        // A metafile's width in cm is its frame width divided by 1000.
        if (c.metafile) {
            const QSize frame = *object->Picture().metafileSize();
            EXPECT_DOUBLE_EQ(object->Width(), frame.width() / 1000.0);
            continue;
        }
        const QSize size = object->Picture().image().size();
        EXPECT_NEAR(size.width(), c.pixels.width(), 1) << qPrintable(c.path);
        EXPECT_NEAR(size.height(), c.pixels.height(), 1) << qPrintable(c.path);
        // For example, a 600 pixel presentation is 600 / 118.11, about 5.08 cm wide. Every
        // embedded object is placed at x = 2 cm.
        EXPECT_DOUBLE_EQ(object->Width(), size.width() / res);
        EXPECT_DOUBLE_EQ(object->X(), 2.0);
    }
    // A missing file returns null, and a message naming its path is shown.
    EXPECT_EQ(embedFileObject(dir.filePath("fehlt.png")), nullptr);
    EXPECT_TRUE(shownMessages().texts().contains("Datei " + dir.filePath("fehlt.png") +
                                                 " nicht gefunden."));
}

TEST(OleObject, EditingReEmbedsWhatTheApplicationSaved) {
    QTemporaryDir dir;
    TestContainer container;
    bool told = false;
    // The container calls onChanged when it notices the edited copy changed. The handler pulls the
    // new file into the object through TakeEmbeddedChanges and sets the flag the wait loop below
    // watches.
    container.onChanged = [&] {
        told = true;
        TakeEmbeddedChanges();
    };
    TSeite page;
    // Editing looks for the object on the current page; the test resets this pointer at its end,
    // so no later test sees a page that no longer exists.
    state().CurrentPage = &page;
    page.Add(embedFileObject(writeFile(dir, "bild.png", pngBytes(40, 20, Qt::blue))));
    auto* object = static_cast<TOleC*>(page.Children[0].get());
    // A result of 1 means a copy named like the stored file was written and opened, and the
    // container is shown.
    EXPECT_EQ(object->EditProperties(), 1);
    ASSERT_TRUE(QFile::exists(container.opened));
    EXPECT_EQ(QFileInfo(container.opened).fileName(), "bild.png");
    EXPECT_TRUE(container.isVisible());

    // The application saves a new picture over the copy.
    const QByteArray edited = pngBytes(80, 20, Qt::red);
    writeFile(dir, "neu.png", edited);
    // The copy is replaced by remove and rename rather than written in place, so the change must
    // be noticed even when the file is swapped for a new one.
    QFile::remove(container.opened);
    ASSERT_TRUE(QFile::rename(dir.filePath("neu.png"), container.opened));
    // Events are processed in 50 ms slices for up to 10 seconds, so the file-change notification
    // can be delivered before giving up.
    const QDeadlineTimer deadline(10000);
    while (!told && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(told);
    EXPECT_EQ(embeddedFileFromStorage(object->Storage)->bytes, edited);
    EXPECT_EQ(object->Picture().image().size(), QSize(80, 20));
    EXPECT_FALSE(document().isSaved());

    const QString copy = container.opened;
    // Ending the editing hides the container and deletes the working copy.
    EndOleEditing();
    EXPECT_FALSE(container.isVisible());
    EXPECT_FALSE(QFile::exists(copy));
    state().CurrentPage = nullptr;
}

// The new content is taken in by reloadEditedFile, but once the container has lost its object,
// EndOleEditing must remove the object from the page and report it, rather than keep a stale one.
TEST(OleObject, AFailedUpdateRemovesTheObject) {
    QTemporaryDir dir;
    TestContainer container;
    TSeite page;
    state().CurrentPage = &page;
    page.Add(embedFileObject(writeFile(dir, "text.txt", "alt")));
    auto* object = static_cast<TOleC*>(page.Children[0].get());
    ASSERT_EQ(object->EditProperties(), 1);
    QFile f(container.opened);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("neu");
    f.close();
    ASSERT_TRUE(container.reloadEditedFile());
    container.clearObject(); // the container lost the object
    EndOleEditing();
    EXPECT_TRUE(page.Children.empty());
    EXPECT_TRUE(shownMessages().texts().contains("OLE-Fehler, Objekt wird gelöscht!"));
    state().CurrentPage = nullptr;
}

// Foreign storage cannot be opened: EditProperties returns 2 without writing or opening anything.
// When opening our own file fails, it also returns 2, the container stays hidden and the copy is
// deleted. Exactly two messages are recorded for the two refusals.
TEST(OleObject, ObjectsThatCannotBeOpenedSaySo) {
    TestContainer container;
    TOleC foreign;
    foreign.Storage = QByteArray("\xD0\xCF\x11\xE0", 4);
    EXPECT_EQ(foreign.EditProperties(), 2);
    EXPECT_TRUE(container.opened.isEmpty());

    TOleC ours;
    ours.Storage = embeddedFileStorage({"brief.xyz", "text"});
    container.openSucceeds = false;
    EXPECT_EQ(ours.EditProperties(), 2);
    EXPECT_FALSE(container.isVisible());
    EXPECT_FALSE(QFile::exists(container.opened));
    EXPECT_EQ(shownMessages().texts().size(), 2);
}

// The second object is opened before any change notification for the first has arrived. Its
// written change must still be taken into the first object's storage, and the container then edits
// the second.
TEST(OleObject, OpeningAnotherObjectFirstTakesTheChangesOfTheFirst) {
    QTemporaryDir dir;
    TestContainer container;
    TSeite page;
    state().CurrentPage = &page;
    page.Add(embedFileObject(writeFile(dir, "a.txt", "erster")));
    page.Add(embedFileObject(writeFile(dir, "b.txt", "zweiter")));
    auto* first = static_cast<TOleC*>(page.Children[0].get());
    auto* second = static_cast<TOleC*>(page.Children[1].get());
    ASSERT_EQ(first->EditProperties(), 1);
    QFile copy(container.opened);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write("erster, geändert");
    copy.close();
    ASSERT_EQ(second->EditProperties(), 1); // before the save has settled
    EXPECT_EQ(embeddedFileFromStorage(first->Storage)->bytes, "erster, geändert");
    EXPECT_EQ(container.editedObject(), second);
    EndOleEditing();
    state().CurrentPage = nullptr;
}

// Stored names with parent steps, a bare `..`, an empty name and an absolute path must all land in
// a folder whose path contains `papyrin-objekt-`, and never under the name `..`. endEditing runs
// between the cases so each starts fresh.
TEST(OleObject, StoredNamesNeverLeadOutOfTheEditingFolder) {
    TestContainer container;
    for (const char* stored : {"../../boese.txt", "..", "", "/etc/passwd"}) {
        TOleC object;
        object.Storage = embeddedFileStorage({stored, "inhalt"});
        ASSERT_EQ(object.EditProperties(), 1) << stored;
        const QFileInfo opened(container.opened);
        EXPECT_TRUE(opened.absolutePath().contains("papyrin-objekt-")) << stored;
        EXPECT_NE(opened.fileName(), "..");
        container.endEditing();
    }
}

// For each of two edits, the working folder must grant no group or other permissions and must not
// be named after the process id. It must be gone after endEditing, and the two folders must
// differ.
TEST(OleObject, TheEditingFolderIsPrivateUnpredictableAndRemovedAfterwards) {
    TestContainer container;
    QStringList folders;
    for (int i = 0; i < 2; ++i) {
        TOleC object;
        object.Storage = embeddedFileStorage({"brief.txt", "inhalt"});
        ASSERT_EQ(object.EditProperties(), 1);
        const QFileInfo folder(QFileInfo(container.opened).absolutePath());
        EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
                  QFile::Permissions());
        EXPECT_FALSE(
            folder.fileName().endsWith(QString::number(QCoreApplication::applicationPid())));
        folders << folder.absoluteFilePath();
        container.endEditing();
        EXPECT_FALSE(QFileInfo::exists(folder.absoluteFilePath()));
    }
    EXPECT_NE(folders[0], folders[1]);
}
