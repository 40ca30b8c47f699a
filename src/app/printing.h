#pragma once
// Printing true to size: one centimetre of the page is one centimetre on paper, on a CUPS
// printer as in a PDF file. The whole range goes out as one job, one page per sheet:
// a job per page would give a PDF file per page (each replacing the last) or dozens of
// spooler jobs.
#include "document/render_context.h"

#include <QPointF>

#include <functional>
#include <vector>

class QPageLayout;
class QPrinter;

namespace papyrin {

class Tsimple;

// One sheet to print: the page (or the selection group) and the number its header and
// footer show for "#".
struct PrintSheet {
    Tsimple* object = nullptr;
    int pageNumber = 1;
    SheetKind sheet = SheetKind::TaskSheet; // task or solution sheet
};

// The order of the pages of a range (indexes from..to) for the copies asked for, and the
// copy count left to the printer. Collated copies are printed by the program, the range
// again and again (2, 3, 2, 3) with the printer's count at 1, else the spooler would
// multiply them once more; uncollated copies are the printer's.
struct PrintPlan {
    std::vector<int> order;
    int printerCopies = 1;
};
PrintPlan planPrint(int from, int to, int copies, bool collate);

// Where the printable area starts on the paper, in cm: the page is drawn shifted by it so
// that it lands at its true place. Printers' unprintable margins are often uneven, so the
// printer's own printable rectangle counts, not a centred one.
QPointF printableOffsetCm(const QPageLayout& layout);

// Asked before every sheet with its number in the job (from 1); false aborts the job.
using SheetGate = std::function<bool(int sheet, int pageNumber)>;

// Prints the sheets as one job on the printer (its dialog already chosen); a PDF file gets
// pages of exactly the paper size. Pictures take the resolution of a real printer for
// later; a PDF file's does not count. False when the job could not start or was aborted.
bool printSheets(QPrinter& printer, const std::vector<PrintSheet>& sheets,
                 const SheetGate& gate = {});

} // namespace papyrin
