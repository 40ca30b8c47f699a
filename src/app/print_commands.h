#pragma once
// "Drucken..." and "Drucker einrichten...": the print dialog (range, selection, copies,
// collation), the abort window while the job prints, and the printer setup whose
// orientation the document follows. The dialogs are replaceable, so that tests choose.
#include "export/page_export.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPrinter;
class QWidget;

namespace papyrin {

class Tsimple;

class PrintCommands {
  public:
    explicit PrintCommands(QWidget* window);
    ~PrintCommands();

    // The print dialog on the prepared printer: true for OK. selection: whether objects
    // are selected, so that the selection may be chosen. It shows and sets sheetChoice.
    std::function<bool(QPrinter& printer, bool selection)> printDialog;
    // The sheets to print, kept from one print to the next.
    SheetChoice sheetChoice = SheetChoice::Task;
    // The printer setup dialog: true for OK.
    std::function<bool(QPrinter& printer)> setupDialog;
    // Told after each sheet so that the window stays responsive (the abort button).
    std::function<void()> processEvents;

    // Prints what the user chose; false when nothing was printed.
    bool sbprintClick();
    // Prints pages of any document (a library's) with the current layout, header and
    // footer; selected: the current page's selection may be chosen instead.
    bool printPages(const std::vector<Tsimple*>& pages, const QString& title, bool selected);
    // True when the orientation of the document changed.
    bool Druckerinstallation1Click();

    QPrinter& printer() { return *printer_; }

  private:
    QWidget* window_;
    int pageCount_ = 1; // what the print dialog offers
    std::unique_ptr<QPrinter> printer_;
};

} // namespace papyrin
