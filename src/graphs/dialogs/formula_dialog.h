#pragma once
// "Gleichung": edits one item of a graph. For a curve it shows the term ("y =") and its x
// bounds (a new one may also be the vertical line "x=a"); for a line of fixed slope only the x
// bounds of its ends, keeping the slope; for a vertical line only its y bounds. The result is the
// new item string.
#include "graphs/graf_items.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;

namespace papyrin {

enum class FormulaMode {
    Function,       // "y=TERM;[A;B]"
    FixedSlopeLine, // "Linie mit fester Steigung"
    VerticalLine,   // "Vertikale Linie"
};

// The mode that edits the item, or nothing for items this dialog does not edit.
std::optional<FormulaMode> formulaModeFor(const QByteArray& item);

class TFormeldlg : public QDialog {
    Q_OBJECT
  public:
    TFormeldlg(const QByteArray& item, FormulaMode mode, const PlotRanges& ranges,
               QWidget* parent = nullptr);

    // The edited item, valid after OK.
    QByteArray item() const { return result_; }
    void accept() override;

  private:
    bool TermAccepted(QByteArray& term);
    // The place a typed "x=a" names, when the term field holds one.
    std::optional<QString> VerticalLineTyped() const;
    // Reads both bounds, pulls them into the graph's range and shows what was taken.
    bool BoundsAccepted(double& from, double& to);

    FormulaMode mode_;
    PlotRanges ranges_;
    LineItem line_;
    QByteArray result_;
    QLineEdit* Term;
    QLineEdit* von;
    QLineEdit* bis;
};

} // namespace papyrin
