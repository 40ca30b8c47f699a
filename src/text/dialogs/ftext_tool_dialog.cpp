/*
 * Builds the formula-mode palette as a tool window. Each of its buttons hands an operation on the
 * formula editor to the run callback; the dialog never holds the editor itself. showEditor feeds
 * the editor's spacing and size back into the read-only field and the two exclusive size buttons.
 * showEvent places the window once.
 */
#include "text/dialogs/ftext_tool_dialog.h"

#include "text/ftext.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace papyrin {

TFTextTooldlg::TFTextTooldlg(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName("TFTextTooldlg");
    setWindowTitle("Formel-Text");
    auto* column = new QVBoxLayout(this);

    auto* spacingRow = new QHBoxLayout;
    spacingRow->addWidget(new QLabel("Zeilenabstand", this));
    spacing_ = new QLineEdit(this);
    spacing_->setObjectName("Zeilenabstand");
    // The field is read-only, so spacing changes only through the buttons. It shows spacing level
    // 3 until showEditor reports the editor's value.
    spacing_->setReadOnly(true);
    spacing_->setMaximumWidth(40);
    spacing_->setText(TFedit::spacingText(3));
    spacingRow->addWidget(spacing_);
    spacingRow->addWidget(
        button("ZeilenabstandAuf", "+", "Zeilenabstand vergrößern", [](TFedit& e) {
            e.spacingUp();
            return true;
        }));
    spacingRow->addWidget(
        button("ZeilenabstandAb", "-", "Zeilenabstand verkleinern", [](TFedit& e) {
            e.spacingDown();
            return true;
        }));
    column->addLayout(spacingRow);

    auto* position = new QGroupBox("Position", this);
    auto* grid = new QGridLayout(position);
    // Each arrow gets its own closure holding one fine step; up is negative y.
    auto step = [](int dx, int dy) {
        return [dx, dy](TFedit& e) {
            e.fineStep(dx, dy);
            return true;
        };
    };
    grid->addWidget(button("PositionHoch", "▲", "ein Feinschritt höher", step(0, -1)), 0, 1);
    grid->addWidget(button("PositionLinks", "◀", "ein Feinschritt nach links", step(-1, 0)), 1, 0);
    grid->addWidget(button("PositionRechts", "▶", "ein Feinschritt nach rechts", step(1, 0)), 1, 2);
    grid->addWidget(button("PositionTief", "▼", "ein Feinschritt tiefer", step(0, 1)), 2, 1);
    auto* normal =
        button("NormalePosition", "Normale Position", "Feinposition zurücksetzen", [](TFedit& e) {
            e.normalPosition();
            return true;
        });
    // The reset button spans all three columns of the row under the arrows.
    grid->addWidget(normal, 3, 0, 1, 3);
    column->addWidget(position);

    larger_ =
        button("SchriftVergroessern", "Schrift vergrößern", "normale Schriftgröße", [](TFedit& e) {
            // Both size buttons set the same Small attribute, one to false and the other to true.
            e.applyAttributes(FormulaAttr::Small, false);
            return true;
        });
    smaller_ = button("SchriftVerkleinern", "Schrift verkleinern", "kleine Schrift", [](TFedit& e) {
        e.applyAttributes(FormulaAttr::Small, true);
        return true;
    });
    // Auto-exclusivity works among checkable buttons that share a parent. These two are the only
    // checkable ones, so once larger_ is checked, exactly one of them stays checked.
    for (QToolButton* b : {larger_, smaller_}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        column->addWidget(b);
    }
    larger_->setChecked(true);
}

QToolButton* TFTextTooldlg::button(const char* name, const QString& text, const QString& hint,
                                   std::function<bool(TFedit&)> operation) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    // The operation is captured by copy. Without a run callback, a click does nothing.
    connect(b, &QToolButton::clicked, this, [this, operation] {
        if (run) run(operation);
    });
    return b;
}

// The first time it comes up at the window's right edge, below the tool bar, so that it
// does not cover the middle of the page where the formula is written.
void TFTextTooldlg::showEvent(QShowEvent* event) {
    // adjustSize runs first so that width() is the final width. placed_ stops later shows from
    // moving the window again.
    if (!placed_ && parentWidget()) {
        placed_ = true;
        adjustSize();
        const QRect owner = parentWidget()->window()->geometry();
        move(owner.right() - width() - 40, owner.top() + 140);
    }
    QDialog::showEvent(event);
}

void TFTextTooldlg::showEditor(const TFedit& editor) {
    spacing_->setText(TFedit::spacingText(editor.spacing()));
    // setChecked emits no clicked signal, so syncing runs no operation. The button set to true
    // takes the check from the other.
    const bool small = editor.CurrentAttributes & FormulaAttr::Small;
    smaller_->setChecked(small);
    larger_->setChecked(!small);
}

} // namespace papyrin
