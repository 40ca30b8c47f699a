/*
 * Carries out the file menu: new, open, save and save as, saving the current page as a picture or
 * all pages as a PDF, and inserting files, pictures and embedded objects. Each command asks the
 * user through dialogs_ and messages(), changes the global document() and state(), and calls
 * documentShown when it is set so the view follows. Saving as a picture or PDF leaves the document
 * name alone; saving as a document renames it only once the write succeeds. Inserted material is
 * placed with NextFreeY and AskInsertPosition.
 */
#include "app/file_commands.h"

#include "app/dialogs/save_picture_dialog.h"
#include "document/document.h"
#include "document/document_file.h"
#include "document/file_names.h"
#include "document/geometry.h"
#include "document/komplex.h"
#include "document/modal_result.h"
#include "document/program_state.h"
#include "document/view_feedback.h"
#include "export/jpeg_encoder.h"
#include "export/page_export.h"
#include "pictures/codecs/bmp_codec.h"
#include "pictures/ole_object.h"
#include "platform/messages.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <QPolygonF>

#include <algorithm>

namespace papyrin {
namespace {

void clearUndo() {
    document().undo().Clear();
}

void pushUndo(const QString& caption) {
    document().undo().Push(caption);
}

QString documentName() {
    return QFile::decodeName(document().DocumentName);
}

bool isUntitled() {
    // The name is compared in upper case, so the untitled name matches whatever its case.
    return document().DocumentName.toUpper() == UntitledName;
}

QString directoryOf(const QString& name) {
    return QFileInfo(name).absolutePath();
}

bool writeFileAtomically(const QString& name, const QByteArray& bytes) {
    QSaveFile file(name);
    // An empty byte array counts as a failure and writes nothing. QSaveFile replaces the target
    // only on commit, so a failed write leaves an existing file as it was.
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) &&
           file.write(bytes) == bytes.size() && file.commit();
}

QString cannotWrite(const QString& name) {
    return "Die Datei " + name + " kann nicht geschrieben werden.";
}

// Any kind not listed here, including the document kind, gets "pyn".
const char* extensionOf(int kind) {
    switch (kind) {
    case SaveBmp:
        return "bmp";
    case SaveJpeg:
        return "jpg";
    case SavePdf:
        return "pdf";
    case SavePng:
        return "png";
    default:
        return "pyn";
    }
}

// JPEG goes to its own encoder with the quality and the black-and-white flag. BMP and PNG are
// first converted to one bit per pixel with threshold dithering when black and white is set. BMP
// also receives the two factors; PNG is encoded by Qt into memory.
QByteArray encodePicture(const QImage& image, const PictureExportSettings& s, int kind) {
    if (kind == SaveJpeg) return encodeJpeg(image, s.quality, s.blackAndWhite);
    const QImage shown =
        s.blackAndWhite ? image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither) : image;
    if (kind == SaveBmp) return encodeBmp(shown, {s.pixelsPerCmX, s.pixelsPerCmY});
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    shown.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Unites the bounds of every child except guide lines. Each child counts by the four corners of
// its rectangle, turned by Angle about its centre, so a rotated child counts by its turned
// outline. A group with no counted child gives a null box, which SavePageAsPicture refuses as
// empty.
QRectF objectsBox(const TKomplex& group) {
    QRectF box;
    for (const auto& child : group.Children) {
        if (child->TypeTag == GuideLineCode) continue;
        const double w = child->Width(), h = child->Height();
        const double cx = child->X() + w / 2, cy = child->Y() + h / 2;
        QPolygonF corners;
        for (auto [x, y] : {std::pair{0.0, 0.0}, {w, 0.0}, {w, h}, {0.0, h}}) {
            x += child->X();
            y += child->Y();
            if (child->Angle != 0) RotatePoint(x, y, child->Angle, cx, cy);
            corners << QPointF(x, y);
        }
        box = box.isNull() ? corners.boundingRect() : box.united(corners.boundingRect());
    }
    return box;
}

// Starts at the top margin and takes the lowest child bottom of the current page, adding 2 as a
// gap when that lies below the margin. Example: top margin 2, lowest bottom 10, page height 29.7,
// bottom margin 2 gives 12; a lowest bottom of 26 gives 28, above 27.7, so the result is 2. On an
// empty page the result is the top margin, with no gap.
double NextFreeY() {
    const ProgramState& st = state();
    double bottom = document().MarginTop;
    if (st.CurrentPage) {
        for (const auto& child : st.CurrentPage->Children)
            bottom = std::max(bottom, child->Y() + child->Height());
    }
    if (bottom > document().MarginTop) bottom += 2.0;
    // Beyond the printable height the material starts at the top again.
    return bottom > document().PageHeightCm - document().MarginBottom ? document().MarginTop
                                                                      : bottom;
}

// Yes saves and returns whether that worked, so a cancelled save as stops the caller. No and any
// other answer except Cancel discard the changes.
bool FileCommands::ConfirmDiscard() {
    if (document().isSaved()) return true;
    switch (messages().ask("Die aktuelle Datei wurde noch nicht gespeichert. Speichern?",
                           MsgIcon::Confirmation, MsgButtons::YesNoCancel)) {
    case MsgAnswer::Cancel:
        return false;
    case MsgAnswer::Yes:
        Speichern();
        return document().isSaved();
    default:
        return true;
    }
}

bool FileCommands::NewDocument() {
    if (!ConfirmDiscard()) return false;
    ClearDocument();
    document().DocumentNameChosen = true;
    return true;
}

bool FileCommands::Neu() {
    // The undo history is cleared even when the discard question is cancelled.
    clearUndo();
    const bool made = NewDocument();
    if (made && documentShown) documentShown();
    return made;
}

bool FileCommands::Oeffnen() {
    const QString name = dialogs_->openFile("Öffnen", "*.pyn", 1);
    // An empty name means the open dialog was cancelled.
    return !name.isEmpty() && openFile(name);
}

bool FileCommands::openFile(const QString& name) {
    clearUndo();
    ProgramState& st = state();
    const QByteArray before = document().DocumentName;
    const bool opened = OpenDocument(name, false);
    // The directory and the chosen flag are updated when the file opened, and also when opening
    // failed but the document name changed.
    if (document().DocumentName != before || opened) {
        st.CurrentDirectory = directoryOf(name);
        // A picture is named after itself with ".pyn": a name the user never chose.
        document().DocumentNameChosen = document().DocumentName == QFile::encodeName(name);
    }
    if (documentShown) documentShown();
    return opened;
}

bool FileCommands::Speichern() {
    if (isUntitled()) return SpeichernUnter();
    const QString name = documentName();
    // If the user never chose this name and a file with it exists, the user is asked first: No
    // goes to save as, and Cancel stops.
    if (!document().DocumentNameChosen && QFileInfo::exists(name)) {
        const MsgAnswer answer =
            messages().ask("Die Datei " + name + " gibt es schon. Soll sie ersetzt werden?",
                           MsgIcon::Confirmation, MsgButtons::YesNoCancel);
        if (answer == MsgAnswer::No) return SpeichernUnter();
        if (answer != MsgAnswer::Yes) return false;
    }
    // The undo history is cleared before the write, even if the write then fails.
    clearUndo();
    return saveTo(name);
}

bool FileCommands::saveTo(const QString& name) {
    if (!SaveDocument(name)) return false;
    document().DocumentNameChosen = true;
    return true;
}

bool FileCommands::SpeichernUnter() {
    clearUndo();
    const SaveChoice choice =
        dialogs_->saveFile("Speichern unter", QFileInfo(documentName()).fileName());
    if (choice.kind == SaveCancelled || choice.name.isEmpty()) return false;
    QString name = choice.name;
    // The extension of the chosen kind is added only when the name has none.
    if (QFileInfo(name).suffix().isEmpty()) name += QString(".") + extensionOf(choice.kind);
    // PDF and picture files are written under the chosen name without renaming the document.
    if (choice.kind == SavePdf) return savePdf(name, choice.sheet);
    if (choice.kind != SaveDocumentKind) return SavePageAsPicture(name, choice.kind, choice.sheet);
    ProgramState& st = state();
    const QByteArray before = document().DocumentName;
    // The document takes the new name only once it is stored under it.
    document().DocumentName = QFile::encodeName(name);
    const bool saved = saveTo(name);
    if (saved) {
        st.CurrentDirectory = directoryOf(name);
        if (savedUnderName) savedUnderName(name);
    } else {
        document().DocumentName = before;
    }
    if (documentShown) documentShown();
    return saved;
}

bool FileCommands::SavePageAsPicture(QString name, int kind, SheetChoice sheet) {
    const QString extension = extensionOf(kind);
    // Yes changes the extension, No writes the picture under the ".pyn" name, and Cancel stops.
    if (name.endsWith(".pyn", Qt::CaseInsensitive)) {
        const MsgAnswer answer = messages().ask("Dateierweiterung ändern in ." + extension,
                                                MsgIcon::Confirmation, MsgButtons::YesNoCancel);
        if (answer == MsgAnswer::Cancel) return false;
        if (answer == MsgAnswer::Yes) name = ChangeExtension(name, extension);
    }
    // This runs before the current page is dereferenced on the next line.
    EnsureDocument();
    TKomplex& page = *state().CurrentPage;
    const QRectF area = objectsBox(page);
    if (area.isEmpty()) {
        showError("Die Seite enthält nichts, was als Bild gespeichert werden könnte.");
        return false;
    }
    PictureExportSettings settings;
    settings.jpeg = kind == SaveJpeg;
    // With the default factors, this gives the starting pixel size the dialog shows.
    settings.setArea(area.width(), area.height());
    if (!dialogs_->exportSettings(settings)) return false;
    WaitCursor wait;
    // A picture is one sheet; "beides" is for PDF files and printing.
    const QImage image = renderPageArea(
        page, area, QSize(settings.pixelWidth, settings.pixelHeight), sheetsOf(sheet).front());
    // A null image is reported as too little memory. Any failure to encode or write is reported as
    // a file that cannot be written.
    if (image.isNull() || !writeFileAtomically(name, encodePicture(image, settings, kind))) {
        showError(image.isNull() ? "Speicher reicht für die Grafik nicht aus, verkleinern Sie "
                                   "Breite oder Höhe!"
                                 : cannotWrite(name));
        return false;
    }
    return true;
}

bool FileCommands::savePdf(const QString& name, SheetChoice sheet) {
    // Every page of the document goes into the PDF, in PageList order.
    std::vector<Tsimple*> pages;
    for (auto& page : document().PageList)
        pages.push_back(page.get());
    WaitCursor wait;
    // A failure leaves an older file whole.
    if (!exportPdf(pages, name, sheetsOf(sheet))) {
        showError(cannotWrite(name));
        return false;
    }
    return true;
}

bool FileCommands::insertFile(bool picture) {
    EnsureDocument();
    state().CurrentPage->DeselectAll();
    const QString name = picture ? dialogs_->openFile("Grafik einfügen", QString(), 2)
                                 : dialogs_->openFile("Datei einfügen", "*.pyn", 1);
    if (name.isEmpty()) return false;
    // The undo step is pushed before the file is read in, so it holds the page as it was before
    // the insertion.
    pushUndo(picture ? "Grafik einfügen" : "Datei einfügen");
    if (!OpenDocument(name, true)) return false;
    return placeInserted(name);
}

bool FileCommands::placeInserted(const QString& fileName) {
    ProgramState& st = state();
    TKomplex& page = *st.CurrentPage;
    // Only a single selected object is placed; with any other count, nothing is asked and the
    // result is true.
    if (page.SelectedCount().count != 1) return true;
    Tsimple* object = page.FirstSelected();
    double x = document().MarginLeft, y = NextFreeY();
    // Cancelling the position deletes the inserted selection again.
    if (!AskInsertPosition("Wo einfügen?", x, y, object)) {
        page.DeleteSelection();
        if (documentShown) documentShown();
        return false;
    }
    object->SetX(x);
    object->SetY(y);
    object->UpdatePixels();
    st.CurrentDirectory = directoryOf(fileName);
    if (documentShown) documentShown();
    return true;
}

// Returns the object only when exactly one object is selected and it is an OLE object; otherwise,
// and with no current page, it returns null.
Tsimple* FileCommands::selectedEmbeddedObject() {
    const TKomplex* page = state().CurrentPage;
    if (!page) return nullptr;
    const SelectionCount sel = page->SelectedCount();
    Tsimple* object = sel.count == 1 ? page->FirstSelected() : nullptr;
    return object && object->TypeTag == OleObjectCode ? object : nullptr;
}

bool FileCommands::openEmbeddedObject() {
    Tsimple* object = selectedEmbeddedObject();
    if (!object) return false;
    object->SetSelected(false);
    // Whatever the other program saves comes back into the worksheet.
    document().setChanged();
    return object->EditProperties() == ModalOk;
}

bool FileCommands::insertObject() {
    EnsureDocument();
    TKomplex& page = *state().CurrentPage;
    page.DeselectAll();
    const QString name = dialogs_->objectFile();
    if (name.isEmpty()) return false;
    std::unique_ptr<TOleC> object = embedFileObject(name);
    if (!object) return false;
    pushUndo("Objekt einfügen");
    ProgramState& st = state();
    object->SetX(document().MarginLeft);
    object->SetY(NextFreeY());
    // When a default object exists, its width and height size the new object.
    if (st.DefaultObjects.size() > 0) {
        object->SetWidth(st.DefaultObjects[0]->Width());
        object->SetHeight(st.DefaultObjects[0]->Height());
    }
    object->UpdatePixels();
    // The pointer is kept before the move, so the object can still be selected after the page owns
    // it.
    Tsimple* added = object.get();
    page.Add(std::move(object));
    added->SetSelected(true);
    document().setChanged();
    st.CurrentDirectory = directoryOf(name);
    if (documentShown) documentShown();
    return true;
}

// Works on copies, so cancelling the point dialog leaves x and y untouched. An accepted point is
// stored first, so a repeated dialog starts from it. The object fits when y plus its height is at
// most the page height: at 29.7 cm, a 5 cm object at y = 26 reaches 31 and triggers the question.
// Yes inserts anyway, No gives false, and Cancel shows the point dialog again.
bool FileCommands::AskInsertPosition(const QString& caption, double& x, double& y,
                                     const Tsimple* object) {
    for (;;) {
        double px = x, py = y;
        if (!dialogs_->pointInput(caption, px, py)) return false;
        // The document is marked changed as soon as a point is accepted, even if the answer to the
        // fit question is then No.
        document().setChanged();
        x = px;
        y = py;
        if (!object || y + object->Height() <= document().PageHeightCm) return true;
        switch (messages().ask("Objekt passt nicht vollständig auf das Blatt! Trotzdem einfügen?",
                               MsgIcon::Warning, MsgButtons::YesNoCancel)) {
        case MsgAnswer::Yes:
            return true;
        case MsgAnswer::No:
            return false;
        default:
            break; // the point dialog again
        }
    }
}

} // namespace papyrin
