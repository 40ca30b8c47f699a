/*
 * Edits one graph item in the "Gleichung" dialog: a function term with its x bounds, or the bounds
 * of a straight line. formulaModeFor derives the mode from the item, and the constructor parses
 * the item to fill the fields. accept checks the term (function mode only), then the bounds, which
 * are clamped into the plot ranges. It then builds the new item in result_. In function mode, a
 * typed "x=number" yields a vertical line across the y range instead.
 */
#include "graphs/dialogs/formula_dialog.h"

#include "document/dialogs/dialog_fields.h"
#include "document/input_check.h"
#include "graphs/dialogs/exact_fields.h"
#include "platform/messages.h"
#include "platform/number_format.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace papyrin {
namespace {

// Numbers an item may hold at most, as the other graph fields.
constexpr double ItemLimit = 1e300;

QString shown(double value) {
    return QString::fromLatin1(itemNumber(value));
}

} // namespace

// A function item comes first; for a line, equal x coordinates make it vertical, and any other
// line keeps its slope. An item that is neither gives nullopt.
std::optional<FormulaMode> formulaModeFor(const QByteArray& item) {
    if (parseFunctionItem(item)) return FormulaMode::Function;
    if (const auto line = parseLineItem(item))
        return line->X1 == line->X2 ? FormulaMode::VerticalLine : FormulaMode::FixedSlopeLine;
    return std::nullopt;
}

TFormeldlg::TFormeldlg(const QByteArray& item, FormulaMode mode, const PlotRanges& ranges,
                       QWidget* parent)
    : QDialog(parent), mode_(mode), ranges_(ranges) {
    setObjectName("TFormeldlg");
    setWindowTitle("Gleichung");
    // When neither parse applies, the bounds default to the plot's x range and the term stays
    // empty.
    double from = ranges.XMin, to = ranges.XMax;
    QByteArray term;
    if (const auto f = parseFunctionItem(item); f && mode == FormulaMode::Function) {
        // A new curve comes as "y=;[A;B]", which holds no term yet.
        term = f->Term;
        from = f->From, to = f->To;
    } else if (const auto line = parseLineItem(item)) {
        line_ = *line;
        // A vertical line's bounds are its y values; other lines use their x values.
        from = mode == FormulaMode::VerticalLine ? line->Y1 : line->X1;
        to = mode == FormulaMode::VerticalLine ? line->Y2 : line->X2;
    }
    auto* layout = new QVBoxLayout(this);
    if (mode == FormulaMode::FixedSlopeLine)
        layout->addWidget(new QLabel("Linie mit fester Steigung", this));
    if (mode == FormulaMode::VerticalLine) layout->addWidget(new QLabel("Vertikale Linie", this));
    auto* grid = new QGridLayout;
    Term = new QLineEdit(QString::fromLatin1(term), this);
    Term->setObjectName("Term");
    Term->setToolTip("z.B. y=sin(x) oder x=5");
    Term->setMinimumWidth(260);
    auto* termLabel = new QLabel("y =", this);
    grid->addWidget(termLabel, 0, 0);
    grid->addWidget(Term, 0, 1, 1, 3);
    von = exactField("von", shown(from), this);
    bis = exactField("bis", shown(to), this);
    grid->addWidget(von, 1, 1);
    grid->addWidget(new QLabel(mode == FormulaMode::VerticalLine ? "< y <" : "< x <", this), 1, 2,
                    Qt::AlignCenter);
    grid->addWidget(bis, 1, 3);
    layout->addLayout(grid);
    // Lines have no term to edit, so only the two bounds are shown.
    if (mode != FormulaMode::Function) {
        termLabel->hide();
        Term->hide();
    }
    layout->addWidget(dialogButtons(this, "Gleichung"));
}

bool TFormeldlg::TermAccepted(QByteArray& term) {
    QString typed = Term->text();
    // Spaces are dropped and a leading "y=" is cut, so "y = 2*x" becomes "2*x".
    typed.remove(' ');
    // The hint shows the whole equation; the label already says "y =".
    if (typed.startsWith("y=", Qt::CaseInsensitive)) typed = typed.mid(2);
    const PreparedTerm prepared = prepareTerm(typed);
    // The field now shows the prepared term, so ErrorPos selects a character in the text the user
    // sees. The clamp keeps the selection inside that text.
    Term->setText(QString::fromLatin1(prepared.Term));
    // An empty term is refused in the same way as a faulty one.
    if (!prepared.Ok || prepared.Term.isEmpty()) {
        Term->setFocus();
        Term->setSelection(std::clamp(prepared.ErrorPos, 0, int(prepared.Term.size())), 1);
        showError(termErrorText());
        return false;
    }
    term = prepared.Term;
    return true;
}

bool TFormeldlg::BoundsAccepted(double& from, double& to) {
    // Each bound is clamped into the plot range of its axis, and the fields then show the clamped
    // values. For example, x = -20 with XMin -10 becomes -10.
    if (!fieldsValid({{von, -ItemLimit, ItemLimit}, {bis, -ItemLimit, ItemLimit}})) return false;
    const bool vertical = mode_ == FormulaMode::VerticalLine;
    const double lo = vertical ? ranges_.YMin : ranges_.XMin;
    const double hi = vertical ? ranges_.YMax : ranges_.XMax;
    from = std::clamp(fieldValue(von), lo, hi);
    to = std::clamp(fieldValue(bis), lo, hi);
    von->setText(shown(from));
    bis->setText(shown(to));
    return true;
}

std::optional<QString> TFormeldlg::VerticalLineTyped() const {
    QString typed = Term->text();
    typed.remove(' ');
    // Only "x=" followed by one number counts. Anything else returns nullopt, and accept treats
    // the text as a term.
    if (!typed.startsWith("x=", Qt::CaseInsensitive) || !parseDecimal(typed.mid(2)))
        return std::nullopt;
    return typed.mid(2);
}

void TFormeldlg::accept() {
    // "x=5", as the hint offers, is the vertical line at 5 across the y range.
    if (mode_ == FormulaMode::Function) {
        if (const auto place = VerticalLineTyped()) {
            // The place must lie in the plot's x range; otherwise the dialog stays open with focus
            // on the term.
            if (!CheckFloat(*place, ranges_.XMin, ranges_.XMax)) {
                Term->setFocus();
                return;
            }
            result_ = verticalLineItem(*parseDecimal(*place), ranges_);
            QDialog::accept();
            return;
        }
    }
    QByteArray term;
    // Only function mode has a term; line modes go straight to the bounds.
    if (mode_ == FormulaMode::Function && !TermAccepted(term)) return;
    double from = 0, to = 0;
    if (!BoundsAccepted(from, to)) return;
    switch (mode_) {
    case FormulaMode::Function:
        result_ = functionItem(term, from, to);
        break;
    case FormulaMode::FixedSlopeLine: {
        // The slope comes from the stored end points, and the new ends lie on the same line. For
        // example, (0,0)–(2,4) has m = 2, and bounds 1…3 give (1,2)–(3,6).
        const double m = (line_.Y2 - line_.Y1) / (line_.X2 - line_.X1);
        result_ =
            lineItem({from, line_.Y1 + m * (from - line_.X1), to, line_.Y1 + m * (to - line_.X1)});
        break;
    }
    case FormulaMode::VerticalLine:
        // The x of the line stays; only the y ends change.
        result_ = lineItem({line_.X1, from, line_.X1, to});
        break;
    }
    QDialog::accept();
}

} // namespace papyrin
