/*
 * Tests for the library browser that opens over the main window in its worksheet mode and its
 * building-block mode. Each test starts from a menu command or a library file, then drives the
 * browser's named child widgets, the entry editor and the browser's save and open hooks. Scripted
 * dialog points and message answers stand in for user input. The checks read back the document,
 * the undo history, the configuration's library fields and the files written. These tests show how
 * the library ties into editing, printing, saving and closing.
 */
#include "app/library_commands.h"

#include "app/dialogs/blaetter_dialog.h"
#include "app/dialogs/eingabe_form.h"
#include "app/print_commands.h"
#include "app/window_fixture.h"
#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "document/undo_stack.h"
#include "shapes/rechteck.h"
#include "support/fresh_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>

using namespace papyrin;
using namespace papyrin::test;

namespace {

// Fixture over the shared main-window fixture; every helper reaches the browser through the
// window's library commands, so they only work after a command has created and shown it.
struct LibraryWindowTest : WindowFixture {
    TBlaetterdlg& browser() { return window->library().browser(); }
    // Looks a child widget up by its object name and records a failure naming it when it is
    // absent; callers still dereference the result, so a missing control also ends that test.
    template <typename T = QWidget> T* control(const char* name) {
        auto* c = browser().findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Counts only the top-level objects of the current page; members of a group are not counted
    // apart.
    size_t objectCount() { return state().CurrentPage->Children.size(); }
    UndoHistory& undo() { return window->editor().undo(); }
};

} // namespace

// Worksheet mode is checked first, then the tool-bar button switches the same browser into
// building-block mode with the opposite set of visible buttons.
TEST_F(LibraryWindowTest, EachModeOpensItsShippedLibraryWithItsControls) {
    trigger("SbbibClick");
    ASSERT_TRUE(browser().isVisible());
    // The title and the configuration both carry the shipped library's path; the configuration
    // keeps it as an encoded file name, so the test compares against QFile::encodeName.
    const QString worksheets = shippedLibrary(LibraryMode::Worksheets);
    EXPECT_EQ(browser().windowTitle(), "Arbeitsblätter-Bibliothek - [" + worksheets + "]");
    EXPECT_EQ(window->configuration().worksheetLibrary, QFile::encodeName(worksheets));
    EXPECT_FALSE(window->configuration().buildingBlockMode);
    EXPECT_TRUE(control("Drucken")->isVisible());
    EXPECT_TRUE(control("Bearbeiten")->isVisible());
    EXPECT_TRUE(control("Loesung")->isVisible());
    EXPECT_FALSE(control("Einfuegen")->isVisible());
    // The shipped worksheet library opens on its first area with a remark and a preview already
    // filled in.
    EXPECT_EQ(control<QComboBox>("Bereich")->currentText(), "Klasse 5");
    EXPECT_FALSE(control<QLabel>("Bemerkung")->text().isEmpty());
    EXPECT_FALSE(control<QLabel>("Preview")->pixmap().isNull());

    press("sbbib"); // the tool-bar button opens the building blocks
    EXPECT_EQ(browser().windowTitle(),
              "Bausteine-Bibliothek - [" + shippedLibrary(LibraryMode::BuildingBlocks) + "]");
    EXPECT_TRUE(window->configuration().buildingBlockMode);
    EXPECT_FALSE(control("Drucken")->isVisible());
    EXPECT_FALSE(control("Bearbeiten")->isVisible());
    EXPECT_FALSE(control("Loesung")->isVisible());
    EXPECT_TRUE(control("Einfuegen")->isVisible());
}

// One insertion from the building-block library must add exactly one object at the chosen point
// and a single undo step that takes it away again.
TEST_F(LibraryWindowTest, InsertingABlockIsOneUndoStep) {
    trigger("SbbibClick_2");
    // The document is marked saved first so that the insertion is the only thing that can make it
    // unsaved.
    document().setSaved();
    const size_t before = objectCount();
    // The scripted position dialog answers the next position question with this point; the block's
    // X and Y must then equal it.
    dialogs->points = {QPointF(3, 4)};
    control<QPushButton>("Einfuegen")->click();
    EXPECT_EQ(dialogs->asked.back(), "Wo einfügen?");
    ASSERT_EQ(objectCount(), before + 1);
    const Tsimple& block = *state().CurrentPage->Children.back();
    EXPECT_DOUBLE_EQ(block.X(), 3);
    EXPECT_DOUBLE_EQ(block.Y(), 4);
    EXPECT_FALSE(document().isSaved());
    // Exactly one undo step with the insert caption shows that the block went in as one unit and
    // not object by object.
    EXPECT_EQ(undo().undoStack().Count(), 1u);
    EXPECT_EQ(undo().undoStack().TopCaption(), "Einfügen");
    trigger("Rueckgaengig1Click");
    EXPECT_EQ(objectCount(), before);

    // Past the paper's edge it asks; "Nein" keeps the page as it was.
    shownMessages().answers = {MsgAnswer::No};
    // This point lies past the paper's edge, so the command asks before inserting; the scripted
    // "No" leaves the object count unchanged.
    dialogs->points = {QPointF(15, 28)};
    control<QPushButton>("Einfuegen")->click();
    EXPECT_EQ(shownMessages().texts().last(),
              "Objekt passt nicht vollständig auf das Blatt! Trotzdem einfügen?");
    EXPECT_EQ(objectCount(), before);
    // A cancelled position dialog inserts nothing either.
    control<QPushButton>("Einfuegen")->click();
    // The one scripted point was used up by the click above, so this position question gets no
    // point and nothing is inserted.
    EXPECT_EQ(objectCount(), before);
}

// Printing a worksheet must use the worksheet's layout only while it prints and leave the user's
// document settings as they were; a double click then opens the worksheet, here its solution file.
TEST_F(LibraryWindowTest, AWorksheetOpensByDoubleClickAndPrintsWithItsOwnLayout) {
    trigger("SbbibClick");
    // The user's own margin and header text are set to values the worksheet does not have, so any
    // leak of the worksheet's layout would show afterwards.
    document().MarginLeft = 4.25;
    document().HeaderFooter[0] = "Meins";
    const QString pdf = home.filePath("blatt.pdf");
    // Print-dialog hook: it checks that only whole pages are printed and that the worksheet's left
    // margin is in force, then sends the output to a PDF file and accepts.
    window->printCommands().printDialog = [&](QPrinter& p, bool selection) {
        EXPECT_FALSE(selection);
        EXPECT_EQ(document().MarginLeft, 2.0); // the worksheet's own margins while it prints
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    };
    control<QPushButton>("Drucken")->click();
    EXPECT_TRUE(QFile::exists(pdf));
    // After printing, the user's margin and header are back.
    EXPECT_EQ(document().MarginLeft, 4.25);
    EXPECT_EQ(document().HeaderFooter[0], "Meins");

    auto* list = control<QListWidget>("Inhalt");
    // With the solution box checked, opening an entry loads its solution file, which is why the
    // name checked below ends in "_Loesung.pyn".
    control<QCheckBox>("Loesung")->setChecked(true);
    // Mouse events below need the browser on screen so that the list's item rectangle maps to real
    // viewport coordinates.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser()));
    // The first click of a double click chooses the entry, the second opens it, after
    // the question about the unsaved document: "Abbrechen" keeps it.
    const QPoint item = list->visualItemRect(list->currentItem()).center();
    // An unchanged document would open the worksheet without a question; marking it changed forces
    // the question the answers below reply to.
    document().setChanged();
    // The first double click gets Cancel and opens nothing; the second gets No, so the changed
    // document is dropped unsaved and the worksheet opens.
    shownMessages().answers = {MsgAnswer::Cancel, MsgAnswer::No};
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item);
    EXPECT_EQ(document().DocumentName, UntitledName);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item);
    EXPECT_TRUE(QFile::decodeName(document().DocumentName).endsWith("_Loesung.pyn"));
    EXPECT_GT(objectCount(), 0u);
}

// Adding an entry makes the library unsaved; closing the program must then ask, and saving must
// propose the user's folder instead of the shipped file.
TEST_F(LibraryWindowTest, AnUnsavedLibraryIsAskedForAndSavedIntoTheUsersFolder) {
    trigger("SbbibClick");
    browser().entryEditor()->findChild<QLineEdit*>("Bereich")->setText("Klasse 11");
    browser().entryEditor()->findChild<QLineEdit*>("Inhalt")->setText("Neu");
    // The new entry's area becomes the selected area in the browser's area box.
    browser().entryEditor()->findChild<QPushButton*>("NeuerEintrag")->click();
    EXPECT_TRUE(browser().browser().modified());
    EXPECT_EQ(control<QComboBox>("Bereich")->currentText(), "Klasse 11");

    // Closing the program asks; "Abbrechen" keeps it open.
    shownMessages().answers = {MsgAnswer::Cancel};
    // The unsaved library question comes on closing the main window, and Cancel makes close()
    // return false.
    EXPECT_FALSE(window->close());
    EXPECT_EQ(shownMessages().texts().last(),
              "Die aktuelle Bibliothek ist nicht gespeichert.\nWollen Sie speichern?");

    // The shipped library is not written over: the save dialog proposes the user's folder.
    QString proposed;
    // Save-dialog hook: it records the proposed path and returns a file in the test's home folder
    // as the user's choice.
    browser().chooseSave = [&](const QString& p) {
        proposed = p;
        return home.filePath("Meine.pyb");
    };
    ASSERT_TRUE(browser().Speichern());
    // The proposal is the program directory plus the library file name; after saving, the
    // configuration and the title follow the new file.
    EXPECT_EQ(proposed, ProgramDirectory() + "/Arbeitsblaetter.pyb");
    EXPECT_EQ(window->configuration().worksheetLibrary,
              QFile::encodeName(home.filePath("Meine.pyb")));
    EXPECT_EQ(browser().windowTitle(),
              "Arbeitsblätter-Bibliothek - [" + home.filePath("Meine.pyb") + "]");
    // A separate browser reopens the saved file to show that it reads back on its own.
    LibraryBrowser reopened;
    ASSERT_TRUE(reopened.open(home.filePath("Meine.pyb")));
    ASSERT_TRUE(reopened.loadPreview()); // the shipped documents are still found
}

// A library file that was only partly read must not be written over without a question, and
// answering No leaves its bytes untouched.
TEST_F(LibraryWindowTest, SavingOverALibraryReadInPartAsksFirst) {
    QFile shipped(shippedLibrary(LibraryMode::Worksheets));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    // Only the first 120 bytes of the shipped library are kept, which gives a file that opens but
    // stops early.
    const QByteArray cut = shipped.readAll().left(120);
    const QString name = home.filePath("kaputt.pyb");
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(cut);
    f.close();
    // Opening a .pyb file through the main window shows the browser with that file and the message
    // about a partly read library.
    window->openRequested(name); // as a .pyb named on the command line
    ASSERT_TRUE(browser().isVisible());
    EXPECT_EQ(browser().browser().fileName(), name);
    EXPECT_EQ(shownMessages().texts().last(), partialLibraryMessage(name));
    // The save hook returns the proposed path unchanged, so saving would write over the cut file;
    // the No below must stop that, and Speichern returns false.
    browser().chooseSave = [&](const QString& p) { return p; };
    shownMessages().answers = {MsgAnswer::No};
    EXPECT_FALSE(browser().Speichern());
    QFile again(name);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    // The file still holds exactly the cut bytes, so nothing was written.
    EXPECT_EQ(again.readAll(), cut);
}

// The entry editor disables its add button while a field is empty, and when called anyway it names
// the missing field; leading blanks are dropped from what it hands on.
TEST_F(LibraryWindowTest, TheEntryEditorTellsWhatIsMissing) {
    trigger("SbbibClick");
    TEingabeForm& form = *browser().entryEditor();
    auto* add = form.findChild<QPushButton*>("NeuerEintrag");
    form.findChild<QLineEdit*>("Bereich")->setText("");
    EXPECT_FALSE(add->isEnabled());
    // Calling NeuerEintrag directly skips the disabled button and reaches the editor's own check,
    // which shows the message.
    form.NeuerEintrag();
    EXPECT_EQ(shownMessages().texts().last(), "Sie haben keinen Bereich angegeben.");
    // Leading spaces are not part of the texts.
    form.findChild<QLineEdit*>("Bereich")->setText("  Klasse 5");
    form.findChild<QLineEdit*>("Inhalt")->setText("   Titel");
    EXPECT_TRUE(add->isEnabled());
    // fields() returns the texts with their leading spaces removed.
    EXPECT_EQ(form.fields().area, "Klasse 5");
    EXPECT_EQ(form.fields().content, "Titel");
}

// Both New and Open ask about an unsaved library first: Open offers Yes/No/Cancel and Cancel stops
// it before the file dialog, while New offers only Yes/No.
TEST_F(LibraryWindowTest, NewAndOpenAskAboutAnUnsavedLibrary) {
    trigger("SbbibClick");
    // Adding an entry straight through the browser object marks the library as modified without
    // going through the entry editor.
    browser().browser().addEntry({"Klasse 5", "Neu", "", "", ""});
    int dialogs = 0;
    // Open-dialog hook: it counts how often the file dialog is reached and returns an empty name,
    // so no file is actually opened.
    browser().chooseOpen = [&](const QString& title, const QString&) {
        EXPECT_EQ(title, "Bibliothek öffnen");
        ++dialogs;
        return QString();
    };
    const QString question =
        "Die aktuelle Bibliothek ist nicht gespeichert.\nWollen Sie speichern?";
    shownMessages().answers = {MsgAnswer::Cancel};
    browser().Oeffnen();
    // Cancel on Open's question ended the command before the file dialog was shown.
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(shownMessages().shown.back().buttons, MsgButtons::YesNoCancel);
    shownMessages().answers = {MsgAnswer::No};
    browser().Neu();
    EXPECT_EQ(shownMessages().texts().last(), question);
    EXPECT_EQ(shownMessages().shown.back().buttons, MsgButtons::YesNo);
    // No on New's question drops the unsaved library: its areas are empty and the title shows an
    // empty path.
    EXPECT_TRUE(browser().browser().library().areas.empty());
    EXPECT_EQ(browser().windowTitle(), "Arbeitsblätter-Bibliothek - []");
    browser().Oeffnen(); // nothing to ask now
    // With nothing unsaved left, Open goes straight to its file dialog once.
    EXPECT_EQ(dialogs, 1);
}
