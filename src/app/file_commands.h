#pragma once
// The commands of the "Datei" menu and the file entries of "Einfügen": new, open, save,
// save under a name (also as a picture or PDF), insert a document, a picture or an
// embedded object, and the question about unsaved changes. The dialogs are reached
// through an interface so that the commands run without widgets in tests.
#include "export/page_export.h"

#include <QRectF>
#include <QString>

#include <functional>

namespace papyrin {

class Tsimple;
class TKomplex;
struct PictureExportSettings;

// Filters of the save dialog, numbered as chosen.
enum SaveKind { SaveCancelled = 0, SaveDocumentKind, SaveBmp, SaveJpeg, SavePdf, SavePng };

struct SaveChoice {
    QString name;
    int kind = SaveCancelled;
    // For pictures and PDF files: "Aufgabenblatt", "Lösungsblatt" or (PDF only) "beides".
    SheetChoice sheet = SheetChoice::Task;
};

class FileDialogs {
  public:
    virtual ~FileDialogs() = default;
    // filter 1: documents, 2: pictures. Empty when cancelled.
    virtual QString openFile(const QString& title, const QString& name, int filter) = 0;
    virtual SaveChoice saveFile(const QString& title, const QString& name) = 0;
    virtual bool exportSettings(PictureExportSettings& settings) = 0;
    // The point dialog with the number check; false when cancelled.
    virtual bool pointInput(const QString& caption, double& x, double& y) = 0;
    // A file to embed as an object; empty when cancelled.
    virtual QString objectFile() = 0;
};

// The bounding box of the objects of a group in cm (guide lines left out); empty when
// there are none.
QRectF objectsBox(const TKomplex& group);
// Where inserted material goes: below everything on the page, or at the top margin.
double NextFreeY();

class FileCommands {
  public:
    explicit FileCommands(FileDialogs* dialogs) : dialogs_(dialogs) {}
    void setDialogs(FileDialogs* dialogs) { dialogs_ = dialogs; }
    FileDialogs& dialogs() const { return *dialogs_; }

    bool ConfirmDiscard();
    // A new untitled document after the question about unsaved changes.
    bool NewDocument();
    bool Neu();
    bool Oeffnen();
    // Opens a document or picture by name, as the open dialog, the recent files, the
    // command line and open requests do.
    bool openFile(const QString& name);
    bool Speichern();
    bool SpeichernUnter();
    bool SavePageAsPicture(QString name, int kind, SheetChoice sheet = SheetChoice::Task);
    bool savePdf(const QString& name, SheetChoice sheet = SheetChoice::Task);
    // Insert "Datei..." (picture false) and "Grafik..." (picture true).
    bool insertFile(bool picture);
    bool insertObject();
    // The one selected embedded object, or null: what "Öffnen" of the object menu opens.
    static Tsimple* selectedEmbeddedObject();
    // Opens the selected embedded object for editing in its own program.
    bool openEmbeddedObject();
    bool AskInsertPosition(const QString& caption, double& x, double& y, const Tsimple* object);

    // The window shows the document again (title, page, scroll position).
    std::function<void()> documentShown;
    // A document was saved under a name chosen by the user.
    std::function<void(const QString&)> savedUnderName;

  private:
    bool saveTo(const QString& name);
    bool placeInserted(const QString& fileName);

    FileDialogs* dialogs_;
};

} // namespace papyrin
