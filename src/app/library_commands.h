#pragma once
// The libraries in the main window: "Bibliothek" > "Arbeitsblätter..." and "Bausteine...",
// the tool-bar button, the library named on the command line; what the browser hands
// back (a building block to insert, a worksheet to print or to open) and the question
// about an unsaved library when the program closes.
#include "library/library_browser.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace papyrin {

struct Configuration;
class FileCommands;
class PrintCommands;
class TBlaetterdlg;

// The library shipped with the program for that mode.
QString shippedLibrary(LibraryMode mode);

class LibraryCommands {
  public:
    LibraryCommands(QWidget* window, Configuration& config, FileCommands& files,
                    PrintCommands& printing);
    ~LibraryCommands();

    // Opens the browser in that mode with the mode's remembered library (the shipped one
    // when none was opened before).
    void SbbibClick(LibraryMode mode);
    // Opens the browser with this library in the last used mode.
    void openLibrary(const QString& fileName);
    // The position question and the one undo step "Einfügen"; false when nothing went in.
    bool insert(std::unique_ptr<Tsimple> object);
    // Prints a library document with its own layout, header and footer.
    bool print(EntryDocument& document);
    // False when the user cancelled the question about an unsaved library.
    bool confirmClose();

    TBlaetterdlg& browser() { return *browser_; }
    // Run before the browser opens (ends the editing) and after an insert (redraw).
    std::function<void()> endEditing;
    std::function<void()> pageChanged;

  private:
    QByteArray& remembered(LibraryMode mode);

    Configuration& config_;
    FileCommands& files_;
    PrintCommands& print_;
    TBlaetterdlg* browser_;
};

} // namespace papyrin
