/*
 * Carries out the clipboard commands on the current page. Cut and delete do nothing without a
 * selection; otherwise they push an undo step before changing the page and then mark the document
 * changed. Paste clears the selection and lets pastedObject build one object from the first usable
 * clipboard format. It hands that object to insert, which records the undo step, adds the object
 * and selects it; pasteSpecial lets chooseEntry pick one of availablePasteEntries first.
 */
#include "app/clipboard_commands.h"

#include "app/dialogs/format_choice_dialog.h"
#include "app/file_commands.h"
#include "document/document.h"
#include "document/komplex.h"
#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/read_checks.h"
#include "document/stream.h"
#include "document/undo_stack.h"
#include "document/view_feedback.h"
#include "pictures/bild.h"
#include "pictures/ole_object.h"
#include "platform/clipboard.h"
#include "platform/messages.h"
#include "text/text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace papyrin {
namespace {

// The slot in the program state's default objects whose clone gives pasted text its look.
constexpr int DefaultTextIndex = 1;

const QMimeData* mimeData() {
    return QGuiApplication::clipboard() ? QGuiApplication::clipboard()->mimeData() : nullptr;
}

// The local file the clipboard names, when it names one (the desktop's way of offering
// a document of another program for embedding).
QString clipboardFile() {
    const QMimeData* data = mimeData();
    if (!data || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    // Only the first URL is looked at, and only a local file counts; otherwise the empty name
    // means no file.
    return !urls.isEmpty() && urls.first().isLocalFile() ? urls.first().toLocalFile() : QString();
}

// An object read from a record; dissolve is set for a multiple selection (code 6).
std::unique_ptr<Tsimple> objectFromRecord(const QByteArray& record, bool& dissolve) {
    if (record.isEmpty()) return nullptr;
    try {
        MemoryStream stream(record);
        stream.setMedium(QStringLiteral("Zwischenablage"));
        // The leading byte selects what ObjectFactory builds from the rest of the record.
        const uint8_t code = stream.readByte();
        dissolve = code == SelectionGroupCode;
        std::unique_ptr<Tsimple> object = ObjectFactory(stream, code);
        // What the pasted objects hold but cannot use is named once, as on opening.
        QStringList problems;
        if (object) collectReadProblems(*object, problems);
        showReadProblems(problems);
        return object;
    } catch (const ReadError& e) {
        showError(e.message());
        return nullptr;
    }
}

// The mode handed to TBild::FromClipboard: 1 for either metafile format, 2 for a bitmap, 0
// otherwise, which is also what Automatic passes.
int pictureMode(PasteFormat format) {
    switch (format) {
    case PasteFormat::Metafile:
    case PasteFormat::EnhancedMetafile:
        return 1;
    case PasteFormat::Bitmap:
        return 2;
    default:
        return 0;
    }
}

} // namespace

QList<PasteEntry> availablePasteEntries() {
    QList<PasteEntry> out;
    const QMimeData* data = mimeData();
    if (!data) return out;
    if (data->hasFormat(OwnClipboardFormat))
        out.push_back({PasteFormat::Own, "Papyrin-Format", "Papyrin-Objekt"});
    const QString file = clipboardFile();
    if (!file.isEmpty()) out.push_back({PasteFormat::Embedded, file, file});
    if (data->hasText())
        out.push_back({PasteFormat::Text, "Unformatierter Text", "unformatierten Text"});
    const ClipboardPictures pictures = clipboardPictures();
    if (!pictures.wmf.isEmpty())
        out.push_back({PasteFormat::Metafile, "Grafik", "Windows Metafile"});
    if (!pictures.bitmap.isNull()) out.push_back({PasteFormat::Bitmap, "Bitmap", "Pixel-Bild"});
    // EMF and SVG share one entry.
    if (!pictures.emf.isEmpty() || !pictures.svg.isEmpty())
        out.push_back({PasteFormat::EnhancedMetafile, "Bild (Enhanced Metafile)",
                       "Windows Enhanced-Metafile"});
    return out;
}

ClipboardCommands::ClipboardCommands(UndoHistory& undo, FileCommands& files)
    : chooseEntry(chooseClipboardFormat), undo_(undo), files_(files) {}

void ClipboardCommands::copy() {
    WaitCursor wait;
    currentPage().CopySelection();
}

void ClipboardCommands::cut() {
    TKomplex& page = currentPage();
    if (!page.SelectedCount().any()) return;
    undo_.Push("Ausschneiden");
    WaitCursor wait;
    page.CutSelection();
    document().setChanged();
}

void ClipboardCommands::deleteSelection() {
    TKomplex& page = currentPage();
    if (!page.SelectedCount().any()) return;
    undo_.Push("Löschen");
    page.DeleteSelection();
    document().setChanged();
}

std::unique_ptr<Tsimple> ClipboardCommands::pastedText() {
    const QString text = clipboardText();
    ProgramState& st = state();
    double x = document().MarginLeft, y = NextFreeY();
    // A cancelled question about the place, or an empty clipboard text, pastes nothing.
    if (text.isEmpty() || !files_.AskInsertPosition("Wo einfügen?", x, y, nullptr)) return nullptr;
    // With fewer than two default objects a plain ttext is made.
    std::unique_ptr<Tsimple> object = st.DefaultObjects.size() > DefaultTextIndex
                                          ? st.DefaultObjects[DefaultTextIndex]->Clone()
                                          : std::make_unique<ttext>();
    auto* text_ = dynamic_cast<ttext*>(object.get());
    // A default object in that slot that is no ttext makes the paste fail.
    if (!text_) return nullptr;
    text_->SetX(x);
    text_->SetY(y);
    text_->SetUnicodeText(text);
    text_->LayoutAll();
    return object;
}

std::unique_ptr<Tsimple> ClipboardCommands::pastedObject(PasteFormat format, bool& dissolve) {
    const bool automatic = format == PasteFormat::Automatic;
    const QByteArray legacy = clipboardData(LegacyClipboardFormat);
    // Automatic paste prefers the legacy record, which the dialog never offers; choosing Own reads
    // only the program's own record.
    if (automatic && !legacy.isEmpty()) return objectFromRecord(legacy, dissolve);
    const QByteArray own = clipboardData(OwnClipboardFormat);
    if ((automatic || format == PasteFormat::Own) && !own.isEmpty())
        return objectFromRecord(own, dissolve);
    // A file is embedded only when that format is chosen explicitly, never automatically.
    if (format == PasteFormat::Embedded && !clipboardFile().isEmpty())
        return embedFileObject(clipboardFile());
    if ((automatic || format == PasteFormat::Text) && !clipboardText().isEmpty())
        return pastedText();
    // Any format that reaches this point and is neither automatic nor a picture, such as Link,
    // pastes nothing.
    if (automatic || pictureMode(format) != 0) return TBild::FromClipboard(pictureMode(format));
    return nullptr;
}

bool ClipboardCommands::paste(PasteFormat format) {
    // The old selection is cleared even when nothing gets pasted.
    currentPage().DeselectAll();
    bool dissolve = false;
    std::unique_ptr<Tsimple> object = pastedObject(format, dissolve);
    if (!object) return false;
    insert(std::move(object), dissolve);
    return true;
}

void ClipboardCommands::insert(std::unique_ptr<Tsimple> object, bool dissolve) {
    undo_.Push("Einfügen");
    TKomplex& page = currentPage();
    // added keeps pointing at the object after the page takes ownership of it.
    Tsimple* added = object.get();
    added->UpdatePixels();
    page.Add(std::move(object));
    added->DrawOnView(0, 0);
    added->SetSelected(true);
    // A multiple selection arrives as one group and is taken apart again; its members
    // stay selected.
    if (dissolve) page.UngroupFirst(0);
    document().setChanged();
}

bool ClipboardCommands::pasteSpecial() {
    const QList<PasteEntry> entries = availablePasteEntries();
    if (entries.isEmpty() || !chooseEntry) return false;
    const int chosen = chooseEntry(entries);
    // A cancel (-1) or an index outside the list pastes nothing.
    if (chosen < 0 || chosen >= entries.size()) return false;
    return paste(entries[chosen].format);
}

} // namespace papyrin
