/*
 * Lets the user print the document's pages and change the printer setup, both on one QPrinter that
 * lives as long as the object and keeps its settings between calls. sbprintClick collects the
 * document's pages and whether the current page has selected objects. printPages resets the
 * printer's range, asks printDialog, turns the choice into sheets with chosenSheets and hands them
 * to printSheets while an abort window runs. pageCount_ is set before the dialog opens, because
 * the default dialog reads it for its page range. Druckerinstallation1Click runs setupDialog and
 * copies a changed orientation into the document.
 */
#include "app/print_commands.h"

#include "app/dialogs/abort_dialog.h"
#include "app/page_setup.h"
#include "app/printing.h"
#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "document/view_feedback.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>

namespace papyrin {
namespace {

// The page of the print dialog that chooses the sheets.
QWidget* sheetTab(SheetChoice choice, QComboBox*& box) {
    auto* tab = new QWidget;
    tab->setObjectName("tsBlatt");
    tab->setWindowTitle("Blatt");
    auto* form = new QFormLayout(tab);
    box = new QComboBox(tab);
    box->setObjectName("cbBlatt");
    box->addItems({"Aufgabenblatt", "Lösungsblatt", "beides"});
    // The item is picked by the integer value of the choice, so the order of SheetChoice must
    // match these three items.
    box->setCurrentIndex(int(choice));
    form->addRow("Drucken:", box);
    return tab;
}

bool qtPrintDialog(QPrinter& printer, bool selection, int pageCount, SheetChoice& choice,
                   QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    // The page range offered runs from 1 to the page count that printPages stored.
    dialog.setMinMax(1, pageCount);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, selection);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    QComboBox* box = nullptr;
    dialog.setOptionTabs({sheetTab(choice, box)});
    // On Cancel the sheet choice keeps its old value.
    if (dialog.exec() != QDialog::Accepted) return false;
    choice = SheetChoice(box->currentIndex());
    return true;
}

bool qtSetupDialog(QPrinter& printer, QWidget* parent) {
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

QPageLayout::Orientation documentOrientation() {
    // An Orientation of 1 means landscape; any other value means portrait.
    return document().Orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The selected objects of the current page, copied onto a page of their own: printing the
// selection must not regroup the teacher's objects.
std::unique_ptr<TSeite> selectionPage() {
    auto page = std::make_unique<TSeite>();
    for (auto& child : state().CurrentPage->Children)
        if (child->IsSelected) page->Add(child->Clone());
    return page;
}

// The sheets of the chosen range (the selection counts as one page) in the order of the
// copies; the printer keeps the copy count it still has to make itself.
std::vector<PrintSheet> chosenSheets(QPrinter& printer, const std::vector<Tsimple*>& pages,
                                     Tsimple* selection, SheetChoice choice) {
    const int count = int(pages.size());
    int from = 1, to = count;
    if (selection) {
        // The selection prints under the number of the current page, which is a 0-based index plus
        // 1.
        from = to = int(CurrentPageIndex()) + 1;
    } else if (printer.printRange() == QPrinter::PageRange) {
        // Out-of-order input is clamped. With 5 pages and a typed range of 7 to 3, from becomes 5
        // and to becomes clamp(3, 5, 5) = 5, so only page 5 prints.
        from = std::clamp(printer.fromPage(), 1, count);
        to = std::clamp(printer.toPage(), from, count);
    }
    // For pages 2 to 3, 2 copies and collation, the order is 2, 3, 2, 3 and the printer is left 1
    // copy.
    const PrintPlan plan = planPrint(from, to, printer.copyCount(), printer.collateCopies());
    printer.setCopyCount(plan.printerCopies);
    std::vector<PrintSheet> sheets;
    // The sheet kind is the outer loop, so each kind chosen prints the whole page order before the
    // next kind starts.
    for (const SheetKind sheet : sheetsOf(choice)) {
        for (int page : plan.order) {
            // Page numbers start at 1, and pages is indexed from 0.
            Tsimple* object = selection ? selection : pages[size_t(page - 1)];
            sheets.push_back({object, page, sheet});
        }
    }
    return sheets;
}

} // namespace

PrintCommands::PrintCommands(QWidget* window)
    : window_(window), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    // The default dialog reads pageCount_ and writes the chosen sheets into sheetChoice, so they
    // carry over to the next print.
    printDialog = [this](QPrinter& p, bool selection) {
        return qtPrintDialog(p, selection, pageCount_, sheetChoice, window_);
    };
    setupDialog = [this](QPrinter& p) { return qtSetupDialog(p, window_); };
    processEvents = [] { QApplication::processEvents(); };
}

PrintCommands::~PrintCommands() = default;

bool PrintCommands::sbprintClick() {
    ProgramState& st = state();
    std::vector<Tsimple*> pages;
    for (auto& page : document().PageList)
        pages.push_back(page.get());
    const bool selected = st.CurrentPage && st.CurrentPage->SelectedCount().any();
    return printPages(pages, QFile::decodeName(document().DocumentName), selected);
}

bool PrintCommands::printPages(const std::vector<Tsimple*>& pages, const QString& title,
                               bool selected) {
    QPrinter& p = *printer_;
    p.setPageOrientation(documentOrientation());
    // These settings are reset on every print, so the range and collation of an earlier job are
    // not offered again.
    p.setPrintRange(QPrinter::AllPages);
    p.setCollateCopies(false);
    p.setFromTo(0, 0);
    pageCount_ = int(pages.size());
    if (!printDialog(p, selected)) return false;
    std::unique_ptr<TSeite> selection;
    // A selection page is built only when the dialog chose Selection and objects really were
    // selected.
    if (p.printRange() == QPrinter::Selection && selected) selection = selectionPage();
    const std::vector<PrintSheet> sheets = chosenSheets(p, pages, selection.get(), sheetChoice);
    TAbortdlg abort(title, window_);
    abort.setWindowModality(Qt::ApplicationModal);
    abort.show();
    WaitCursor wait;
    // Before each sheet the gate shows its page number and runs events so the abort button can be
    // clicked. It returns false once the window stops printing, and that aborts the job.
    return printSheets(p, sheets, [&](int, int pageNumber) {
        abort.showPage(pageNumber);
        if (processEvents) processEvents();
        return abort.printing();
    });
}

bool PrintCommands::Druckerinstallation1Click() {
    QPrinter& p = *printer_;
    p.setPageOrientation(documentOrientation());
    if (!setupDialog(p)) return false;
    const uint8_t orientation = p.pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
    // Returns false both on Cancel and when the orientation did not change.
    if (orientation == document().Orientation) return false;
    setDocumentOrientation(orientation == 1);
    if (document().LayoutChanged) document().LayoutChanged();
    return true;
}

} // namespace papyrin
