/*
 * Builds the point palette from the shared point defaults in state(): three exclusive shape
 * buttons and a size field. Every click or edit calls changed, which writes the defaults back and
 * makes each selected child of the construction apply them. onApplied lets the owner repaint
 * afterwards, and onHidden lets it release its palette button.
 */
#include "constructions/editor/punkt_tool.h"

#include "document/dialogs/dialog_buttons.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "platform/number_format.h"
#include "shapes/punkt.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace papyrin {
namespace {

// Kind of ApplyDefault that gives points the point defaults.
constexpr uint8_t ApplyPointDefaults = 19;

} // namespace

TPunktTool::TPunktTool(TKomplex& construction, QWidget* parent)
    : QDialog(parent, Qt::Tool), construction_(construction) {
    setWindowTitle("Punkt");
    setObjectName("TPunktTool");
    SpeedButton1 = checkButton("SpeedButton1", "×", this);
    SpeedButton2 = checkButton("SpeedButton2", "●", this);
    SpeedButton3 = checkButton("SpeedButton3", "○", this);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    const PointDefaults& d = state().Point;
    const std::pair<QToolButton*, uint8_t> buttons[] = {
        {SpeedButton1, CrossPoint}, {SpeedButton2, FilledPoint}, {SpeedButton3, CirclePoint}};
    auto* layout = new QHBoxLayout(this);
    for (const auto& [button, shape] : buttons) {
        group->addButton(button);
        // Only the button matching the stored shape starts checked; a shape matching none leaves
        // all three unchecked.
        button->setChecked(d.Shape == shape);
        layout->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this] { changed(); });
    }
    layout->addWidget(new QLabel("Größe:", this));
    // Shows the width only; changed sets width and height to the same value.
    Edit1 = new QLineEdit(formatFixed(d.Width, 5, 2), this);
    Edit1->setObjectName("Edit1");
    layout->addWidget(Edit1);
    layout->addWidget(new QLabel("cm", this));
    connect(Edit1, &QLineEdit::textEdited, this, [this] { changed(); });
}

void TPunktTool::changed() {
    PointDefaults& d = state().Point;
    // With no button checked the shape falls back to the cross.
    d.Shape = SpeedButton2->isChecked()   ? FilledPoint
              : SpeedButton3->isChecked() ? CirclePoint
                                          : CrossPoint;
    // A size that is no number leaves the size as it was.
    if (const std::optional<double> size = parseDecimal(Edit1->text()); size && *size > 0)
        d.Width = d.Height = *size;
    // Runs on every click and every keystroke, so the selection takes the defaults again each
    // time; a size of zero or below is ignored like text that is no number.
    for (auto& child : construction_.Children)
        if (child->IsSelected) child->ApplyDefault(ApplyPointDefaults);
    if (onApplied) onApplied();
}

void TPunktTool::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (onHidden) onHidden();
}

} // namespace papyrin
