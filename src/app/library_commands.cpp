/*
 * Opens the library browser for worksheets or building blocks and handles what it hands back. The
 * browser dialog is made once, in the constructor. Its callbacks insert a building block onto the
 * current page, print a worksheet with its own layout, open a document, and remember the chosen
 * library per mode in the configuration as an encoded file name. SbbibClick shows the browser and
 * falls back to the mode's shipped library when none is remembered.
 */
#include "app/library_commands.h"

#include "app/configuration.h"
#include "app/dialogs/blaetter_dialog.h"
#include "app/file_commands.h"
#include "app/print_commands.h"
#include "app/solution_commands.h"
#include "document/document.h"
#include "document/program_state.h"
#include "platform/directories.h"
#include "platform/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace papyrin {

QString shippedLibrary(LibraryMode mode) {
    // E.g. building blocks give SharedDataDirectory() + "/library/Bausteine.pyb".
    return SharedDataDirectory() + "/library/" +
           (mode == LibraryMode::BuildingBlocks ? "Bausteine.pyb" : "Arbeitsblaetter.pyb");
}

LibraryCommands::LibraryCommands(QWidget* window, Configuration& config, FileCommands& files,
                                 PrintCommands& printing)
    : config_(config), files_(files), print_(printing), browser_(new TBlaetterdlg(window)) {
    TBlaetterdlg& b = *browser_;
    b.readOnlyFolder = SharedDataDirectory();
    // Evaluated on each use, so the user folder follows ProgramDirectory at that moment.
    b.userFolder = [] { return ProgramDirectory(); };
    b.insertObject = [this](std::unique_ptr<Tsimple> object) { insert(std::move(object)); };
    b.printDocument = [this](EntryDocument& document) { print(document); };
    b.openDocument = [this](const QString& file) {
        files_.openFile(file);
        // Opened for its solution, the document shows it (for this session).
        if (!browser_->browser().solution()) return;
        showSolutions(state().CurrentPage, true);
        if (pageChanged) pageChanged();
    };
    b.libraryChosen = [this](const QString& file) {
        // Stored under the browser's mode at the time of the choice.
        remembered(browser_->browser().mode()) = QFile::encodeName(file);
    };
}

LibraryCommands::~LibraryCommands() = default;

QByteArray& LibraryCommands::remembered(LibraryMode mode) {
    // Returns a reference into the configuration, so assignments through it change the saved
    // setting.
    return mode == LibraryMode::BuildingBlocks ? config_.buildingBlockLibrary
                                               : config_.worksheetLibrary;
}

void LibraryCommands::SbbibClick(LibraryMode mode) {
    // The undo history is emptied and editing is ended before the browser shows.
    document().undo().Clear();
    if (endEditing) endEditing();
    QByteArray& file = remembered(mode);
    // If nothing is remembered yet, the shipped library is written into the configuration and
    // opened.
    if (file.isEmpty()) file = QFile::encodeName(shippedLibrary(mode));
    const QString wanted = QFile::decodeName(file);
    TBlaetterdlg& b = *browser_;
    const bool modeChanged = b.browser().mode() != mode;
    config_.buildingBlockMode = mode == LibraryMode::BuildingBlocks;
    if (modeChanged) b.setMode(mode);
    if (b.browser().fileName() != wanted) {
        // When a different library is wanted, the one shown is closed first. On cancel the browser
        // stays hidden, though the mode and the remembered name are already stored.
        if (!b.confirmClose(false)) return;
        // A missing or unreadable file leaves an empty library in the browser, which is still
        // shown.
        if (!QFileInfo::exists(wanted) || !b.openLibrary(wanted)) b.clearLibrary();
    }
    b.show();
    b.raise();
    b.activateWindow();
}

void LibraryCommands::openLibrary(const QString& fileName) {
    const LibraryMode mode =
        config_.buildingBlockMode ? LibraryMode::BuildingBlocks : LibraryMode::Worksheets;
    // Stored as an absolute path so that it compares equal with the browser's file name later,
    // e.g. "blaetter.pyb" given in /data becomes /data/blaetter.pyb.
    remembered(mode) = QFile::encodeName(QFileInfo(fileName).absoluteFilePath());
    SbbibClick(mode);
}

bool LibraryCommands::insert(std::unique_ptr<Tsimple> object) {
    ProgramState& st = state();
    EnsureDocument();
    // The object starts at the left margin, below whatever the page already holds.
    double x = document().MarginLeft, y = NextFreeY();
    if (!files_.dialogs().pointInput("Wo einfügen?", x, y)) return false;
    object->SetX(x);
    object->SetY(y);
    // Only the right and bottom edges are checked, in cm: at y 26 with height 5 on a 29.7 cm page,
    // 31 > 29.7, so the user is asked.
    const bool fits = y + object->Height() <= document().PageHeightCm &&
                      x + object->Width() <= document().PageWidthCm;
    if (!fits && messages().ask("Objekt passt nicht vollständig auf das Blatt! Trotzdem einfügen?",
                                MsgIcon::Warning, MsgButtons::YesNo) != MsgAnswer::Yes)
        return false;
    // The undo step is pushed before the page changes, so undoing restores the page without the
    // object.
    document().undo().Push("Einfügen");
    st.CurrentPage->DeselectAll();
    // The pixel geometry follows the new cm position before the page takes ownership of the
    // object.
    object->UpdatePixels();
    st.CurrentPage->Add(std::move(object));
    document().setChanged();
    if (pageChanged) pageChanged();
    return true;
}

bool LibraryCommands::print(EntryDocument& document) {
    // The document's own margins, orientation, header and footer for the time of the job.
    const DocumentSettings kept = DocumentSettings::current();
    document.settings.restore();
    FitPaperToOrientation();
    // Raw pointers only; the document keeps owning its pages.
    std::vector<Tsimple*> pages;
    for (auto& page : document.pages)
        pages.push_back(page.get());
    // The print dialog offers the sheet the browser shows.
    print_.sheetChoice = browser_->browser().solution() ? SheetChoice::Solution : SheetChoice::Task;
    const bool printed =
        print_.printPages(pages, QFileInfo(browser_->browser().entryDocument()).fileName(), false);
    kept.restore();
    FitPaperToOrientation();
    return printed;
}

bool LibraryCommands::confirmClose() {
    return browser_->confirmClose(true);
}

} // namespace papyrin
