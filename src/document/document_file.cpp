#include "document/document_file.h"

#include "document/document.h"
#include "document/file_names.h"
#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/read_checks.h"
#include "document/stream.h"
#include "document/view_feedback.h"
#include "platform/directories.h"
#include "platform/messages.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace papyrin {
namespace {

constexpr char Signature[] = "PAPYRIN";
constexpr int SignatureLength = 7;

PictureFileLoader pictureLoader = nullptr;

QString tooNewMessage() {
    return QStringLiteral("Falsche ") + QStringLiteral("Papyrin") + QStringLiteral("-Version!");
}
QString noBitmapMessage() {
    return QStringLiteral("Diese Datei ist keine Bitmap-Datei.");
}
QString cannotOpenMessage(const QString& name) {
    return QStringLiteral("Datei ") + name + QStringLiteral(" kann nicht geöffnet werden.");
}
QString cannotSaveMessage(const QString& name) {
    return QStringLiteral("Datei ") + name + QStringLiteral(" kann nicht gespeichert werden.");
}

// Everything a header holds, read before any of it is applied.
struct DocumentHeader {
    int version = 0;        // 0: not recognised; may exceed the current version
    double margins[4] = {}; // left, right, top, bottom
    uint8_t orientation = 0;
    bool hasExtras = false; // custom colours and header/footer texts (version 30)
    QStringList colours;
    QByteArray texts[6];
};

// The version named by the signature, 0 when there is none.
int recogniseVersion(const char (&bytes)[11]) {
    if (std::strncmp(bytes, DocumentMagic, 10) == 0) return CurrentFormatVersion;
    // The older signature is a short string: a length byte comes first.
    const int at = std::memcmp(bytes, Signature, SignatureLength) == 0 ? 0 : 1;
    if (std::memcmp(bytes + at, Signature, SignatureLength) != 0) return 0;
    bool ok = false;
    const int version = QByteArray(bytes + at + SignatureLength, 2).toInt(&ok);
    return ok && version > 0 ? version : 0;
}

DocumentHeader readHeader(Stream& s) {
    DocumentHeader h;
    char bytes[11] = {};
    if (s.remaining() < 11) return h;
    s.readRaw(bytes, 11);
    h.version = recogniseVersion(bytes);
    if (h.version <= 0 || h.version > CurrentFormatVersion) return h;
    for (double& m : h.margins)
        m = h.version < CurrentFormatVersion ? s.readReal48() : s.readDouble();
    h.orientation = s.readByte();
    if (h.version < CurrentFormatVersion) return h;
    h.hasExtras = true;
    const int32_t count = s.readInt32();
    s.requireItems(count, 4);
    for (int32_t i = 0; i < count; ++i)
        h.colours << QString::fromLatin1(s.readLString());
    for (QByteArray& text : h.texts)
        text = s.readLString();
    return h;
}

// Only an applied header (opening a document) changes the open document's settings;
// inserting a file or reading it for a library leaves the teacher's own alone.
void applyHeader(const DocumentHeader& h, bool apply) {
    if (h.version <= 0 || !apply) return; // nothing was read, or nothing is to be taken
    ProgramState& st = state();
    document().MarginLeft = h.margins[0];
    document().MarginRight = h.margins[1];
    document().MarginTop = h.margins[2];
    document().MarginBottom = h.margins[3];
    document().Orientation = h.orientation;
    if (h.hasExtras) {
        st.RecentColours = h.colours;
        for (int i = 0; i < 6; ++i)
            document().HeaderFooter[i] = h.texts[i];
    }
}

} // namespace

DocumentSettings DocumentSettings::current() {
    const ProgramState& st = state();
    DocumentSettings d{document().MarginLeft,
                       document().MarginRight,
                       document().MarginTop,
                       document().MarginBottom,
                       document().Orientation,
                       st.RecentColours,
                       {}};
    std::copy(std::begin(document().HeaderFooter), std::end(document().HeaderFooter),
              d.texts.begin());
    return d;
}

void DocumentSettings::restore() const {
    ProgramState& st = state();
    document().MarginLeft = left;
    document().MarginRight = right;
    document().MarginTop = top;
    document().MarginBottom = bottom;
    document().Orientation = orientation;
    st.RecentColours = colours;
    std::copy(texts.begin(), texts.end(), std::begin(document().HeaderFooter));
}

namespace {

bool isDocumentName(const QString& name) {
    return QFileInfo(name).suffix().compare(QStringLiteral("pyn"), Qt::CaseInsensitive) == 0;
}

// Signed files older than the current version share the version-20 layouts; only a
// file without signature is read as version 1.0.
int factoryVersionFor(int version, bool signedFile) {
    if (version >= CurrentFormatVersion) return CurrentFormatVersion;
    return signedFile ? 20 : 10;
}

// The first record: version 1.0 has no type code and is read whole.
std::unique_ptr<Tsimple> readFirstObject(Stream& s, int factoryVersion) {
    if (factoryVersion == 10) return ObjectFactory(s, 0);
    const uint8_t code = s.readByte();
    return ObjectFactory(s, code);
}

// A version-1.0 file is one page however many bytes follow it.
bool hasFurtherPages(const Stream& s, int factoryVersion) {
    return factoryVersion != 10 && !s.atEnd();
}

// A further page record; the current format always holds a page group there.
std::unique_ptr<TSeite> readFurtherPage(Stream& s, int factoryVersion) {
    const uint8_t code = s.readByte();
    if (factoryVersion == CurrentFormatVersion)
        return std::make_unique<TSeite>(s, RecordFormat::V30);
    return TSeite::FromObject(ObjectFactory(s, code));
}

// A group at the picture's place and of its size that holds the picture at (0, 0).
std::unique_ptr<TKomplex> pictureGroup(std::unique_ptr<Tsimple> picture, bool insideMargins) {
    auto group = std::make_unique<TKomplex>();
    double x = picture->X(), y = picture->Y();
    if (insideMargins) {
        x = std::max(x, document().MarginLeft);
        y = std::max(y, document().MarginTop);
    }
    group->Tsimple::SetBounds(x, y, picture->Width(), picture->Height());
    picture->SetX(0);
    picture->SetY(0);
    group->Add(std::move(picture));
    return group;
}

std::unique_ptr<Tsimple> loadPicture(const QString& name) {
    ensureObjectReaders(); // the picture code installs its loader there
    return pictureLoader ? pictureLoader(name) : nullptr;
}

void deleteTempFile() {
    DeleteFileQuietly(ProgramDirectory() + QStringLiteral("/Papyrin~.tmp"));
}

void moveToMargins(Tsimple& object) {
    object.SetX(document().MarginLeft);
    object.SetY(document().MarginTop);
    if (auto* group = dynamic_cast<TKomplex*>(&object)) group->Normalise();
}

// Writes the document durably: into a fresh temporary file beside the target (through a
// symbolic link to its target), synced to the disk and renamed over the old file only when
// every byte was written. A failure leaves the old file as it was.
bool writeDocumentFile(const QString& fileName, PageVector& pages) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) return false;
    FileStream stream(file);
    if (!WriteDocument(stream, pages)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

bool WriteDocumentHeader(Stream& s) {
    const ProgramState& st = state();
    try {
        s.writeRaw(DocumentMagic, sizeof DocumentMagic);
        for (double m : {document().MarginLeft, document().MarginRight, document().MarginTop,
                         document().MarginBottom})
            s.writeDouble(m);
        s.writeByte(document().Orientation);
        s.writeInt32(static_cast<int32_t>(st.RecentColours.size()));
        for (const QString& colour : st.RecentColours)
            s.writeLString(colour.toLatin1());
        for (const QByteArray& text : document().HeaderFooter)
            s.writeLString(text);
        return true;
    } catch (const WriteError&) {
        return false;
    }
}

int ReadDocumentHeader(Stream& stream, bool apply) {
    const DocumentHeader h = readHeader(stream);
    if (h.version > CurrentFormatVersion) {
        showError(tooNewMessage());
        return 0;
    }
    applyHeader(h, apply);
    return h.version;
}

bool WriteDocument(Stream& stream, PageVector& pages) {
    if (!WriteDocumentHeader(stream)) return false;
    for (auto& page : pages) {
        page->RecalcBounds();
        if (!page->SaveToStream(stream)) return false;
    }
    return true;
}

int ReadDocumentPages(Stream& s, bool namedPyn, bool apply, PageVector& pages) {
    const DocumentHeader h = readHeader(s);
    if (h.version > CurrentFormatVersion) {
        showError(tooNewMessage());
        return -1;
    }
    if (h.version == 0 && !namedPyn) return 0;
    const int version = h.version == 0 ? 10 : h.version;
    const int factoryVersion = factoryVersionFor(version, h.version != 0);
    applyHeader(h, apply);
    // A version-1.0 file derives margins from its content; only an applied read keeps them.
    const DocumentSettings kept = DocumentSettings::current();
    FactoryVersionScope scope(s, factoryVersion);
    try {
        // Version 1.0 places its one page group at the margins: its objects are moved to
        // where they stand on the paper, as opening the file does, so that every page of
        // the program stands at the paper's corner.
        std::unique_ptr<Tsimple> first = readFirstObject(s, factoryVersion);
        pages.push_back(version == 10 ? TSeite::FromPlacedGroup(std::move(first))
                                      : TSeite::FromObject(std::move(first)));
        while (hasFurtherPages(s, factoryVersion))
            pages.push_back(readFurtherPage(s, factoryVersion));
    } catch (...) {
        if (!apply) kept.restore();
        throw;
    }
    if (!apply) kept.restore();
    return version;
}

bool SaveDocument(const QString& fileName) {
    StatusText status(QStringLiteral("Speichern von ") + fileName);
    WaitCursor wait;
    if (!writeDocumentFile(fileName, document().PageList)) {
        document().setChanged();
        showError(cannotSaveMessage(fileName));
        return false;
    }
    document().setSaved();
    return true;
}

bool SavePages(const QString& fileName, PageVector& pages) {
    WaitCursor wait;
    if (writeDocumentFile(fileName, pages)) return true;
    showError(cannotSaveMessage(fileName));
    return false;
}

bool OpenDocument(const QString& fileName, bool insert) {
    ProgramState& st = state();
    if (!insert && document().ConfirmDiscard && !document().ConfirmDiscard()) return false;
    const DocumentSettings kept = DocumentSettings::current();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        showError(cannotOpenMessage(fileName));
        return false;
    }
    FileStream s(file);
    StatusText status(QStringLiteral("Lade ") + fileName);
    WaitCursor wait;
    bool ok = true;
    bool picture = false;
    bool repaint = false;
    QStringList problems;
    try {
        const DocumentHeader h = readHeader(s);
        if (h.version > CurrentFormatVersion) {
            showError(tooNewMessage());
            return false;
        }
        std::unique_ptr<Tsimple> first;
        if (h.version == 0 && !isDocumentName(fileName)) {
            std::unique_ptr<Tsimple> loaded = loadPicture(fileName);
            if (!loaded) {
                showError(noBitmapMessage());
                return false;
            }
            first = pictureGroup(std::move(loaded), true);
            picture = true;
        }
        if (!insert) ClearDocument();
        EnsureDocument();
        applyHeader(h, !insert);

        const int factoryVersion =
            factoryVersionFor(h.version == 0 ? 10 : h.version, h.version != 0);
        FactoryVersionScope scope(s, factoryVersion);
        if (!picture) {
            first = readFirstObject(s, factoryVersion);
            collectReadProblems(*first, problems);
            if (insert) {
                kept.restore(); // a version-1.0 file derives margins while it is read
                moveToMargins(*first);
            }
        }
        // After the first page: a version-1.0 file derives its margins while it is read.
        if (!insert && document().LayoutChanged) document().LayoutChanged();
        TKomplex& page = *st.CurrentPage;
        first->UpdatePixels();
        page.DeselectAll();
        Tsimple* added = first.get();
        page.Add(std::move(first));
        added->SetSelected(true);
        // The view is repainted once the file is read: a repaint copies objects (the header
        // line) and must not run while a read is in progress.
        if (!insert || picture) {
            page.UngroupFirst(0);
            repaint = true;
            if (!insert) page.DeselectAll();
        }
        if (!picture) {
            size_t at = CurrentPageIndex();
            while (hasFurtherPages(s, factoryVersion)) {
                std::unique_ptr<TSeite> next = readFurtherPage(s, factoryVersion);
                collectReadProblems(*next, problems);
                // Further pages keep their places on the paper.
                next->UpdatePixels();
                document().PageList.insert(document().PageList.begin() +
                                               static_cast<std::ptrdiff_t>(++at),
                                           std::move(next));
            }
        }
    } catch (const ReadError& e) {
        showError(e.message());
        ok = false;
    }
    if (repaint) RepaintCurrentPage();
    showReadProblems(problems);
    if (insert) {
        document().setChanged();
    } else if (ok) {
        // A picture becomes an unsaved document named after it.
        document().DocumentName =
            QFile::encodeName(picture ? ChangeExtension(fileName, "pyn") : fileName);
        if (picture)
            document().setChanged();
        else
            document().setSaved();
    } else {
        // Only part of the file arrived: saving it must not overwrite the original.
        document().setChanged();
    }
    if (document().PagesChanged) document().PagesChanged();
    deleteTempFile();
    return ok;
}

bool ReadPagesInto(PageVector& pages, const QString& fileName, bool apply, int* version) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        showError(cannotOpenMessage(fileName));
        return false;
    }
    FileStream s(file);
    const size_t before = pages.size();
    bool ok = false;
    int read = 0;
    try {
        read = ReadDocumentPages(s, isDocumentName(fileName), apply, pages);
        if (read > 0) {
            ok = true;
        } else if (read == 0) {
            if (std::unique_ptr<Tsimple> loaded = loadPicture(fileName)) {
                pages.push_back(TSeite::FromObject(pictureGroup(std::move(loaded), false)));
                ok = true;
            } else {
                showError(noBitmapMessage());
            }
        }
    } catch (const ReadError& e) {
        showError(e.message());
    }
    QStringList problems;
    for (size_t i = before; i < pages.size(); ++i)
        collectReadProblems(*pages[i], problems);
    showReadProblems(problems);
    if (version) *version = std::max(read, 0);
    deleteTempFile();
    return ok;
}

PictureFileLoader setPictureFileLoader(PictureFileLoader loader) {
    return std::exchange(pictureLoader, loader);
}

} // namespace papyrin
