#pragma once
// Cut, copy, paste, paste in a chosen format and delete of the selected page objects.
// Copy puts the object record, an SVG and a PNG rendering on the clipboard, so that other
// programs take a copied selection; paste takes the program's own record first (the
// sibling product's before ours), then text, then pictures.
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace papyrin {

class FileCommands;
class Tsimple;
class UndoHistory;

// The entries of "Inhalte einfügen...", in the order the dialog lists them.
enum class PasteFormat {
    Automatic = -1,
    Own = 0,
    Embedded = 1,
    Link = 2,
    Text = 3,
    Metafile = 4,
    Bitmap = 5,
    EnhancedMetafile = 6,
};

struct PasteEntry {
    PasteFormat format;
    QString name;   // shown in the list
    QString result; // what the pasted content becomes
};
// The entries the clipboard can serve now.
QList<PasteEntry> availablePasteEntries();

class ClipboardCommands {
  public:
    ClipboardCommands(UndoHistory& undo, FileCommands& files);

    void copy();
    void cut();
    // "Löschen": the selected objects leave the page.
    void deleteSelection();
    // Pastes in the format (automatic: the first the clipboard offers); false when
    // nothing was pasted.
    bool paste(PasteFormat format = PasteFormat::Automatic);
    // Lets the user choose the format first.
    bool pasteSpecial();

    // Chooses one of the entries; -1 when cancelled. The Qt dialog by default.
    std::function<int(const QList<PasteEntry>&)> chooseEntry;

  private:
    std::unique_ptr<Tsimple> pastedObject(PasteFormat format, bool& dissolve);
    std::unique_ptr<Tsimple> pastedText();
    void insert(std::unique_ptr<Tsimple> object, bool dissolve);

    UndoHistory& undo_;
    FileCommands& files_;
};

} // namespace papyrin
