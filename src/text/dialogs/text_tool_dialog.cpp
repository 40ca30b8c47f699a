/*
 * Keeps the palette's five boxes and the program state's current text defaults in step, both ways.
 * The constructor builds the boxes, routes every valueChanged to take, then fills them through
 * showDefaults. showDefaults writes the state into the boxes with showing_ set, so the signals
 * that setValue emits do not reach the state. take copies all five boxes back into the state and
 * then calls onChanged when one is set.
 */
#include "text/dialogs/text_tool_dialog.h"

#include "document/program_state.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLocale>
#include <QSpinBox>

namespace papyrin {
namespace {

QDoubleSpinBox* marginBox(const char* name, QWidget* parent) {
    auto* b = new QDoubleSpinBox(parent);
    b->setObjectName(name);
    // German locale: the boxes show and accept a decimal comma, and margins run from 0 to 3 cm in
    // steps of 0.1.
    b->setLocale(QLocale(QLocale::German, QLocale::Germany));
    b->setRange(0, 3);
    b->setDecimals(2);
    b->setSingleStep(0.1);
    b->setSuffix(" cm");
    return b;
}

} // namespace

TTextTooldlg::TTextTooldlg(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName("TTextTooldlg");
    setWindowTitle("Text-Element");
    auto* form = new QFormLayout(this);
    spacing_ = new QSpinBox(this);
    spacing_->setObjectName("Zeilenabstand");
    spacing_->setRange(50, 300);
    spacing_->setSuffix(" %");
    left_ = marginBox("LinkerRand", this);
    right_ = marginBox("RechterRand", this);
    top_ = marginBox("ObererRand", this);
    bottom_ = marginBox("UntererRand", this);
    form->addRow("Zeilenabstand", spacing_);
    form->addRow("Linker Rand", left_);
    form->addRow("Rechter Rand", right_);
    form->addRow("Oberer Rand", top_);
    form->addRow("Unterer Rand", bottom_);
    connect(spacing_, &QSpinBox::valueChanged, this, [this] { take(); });
    for (QDoubleSpinBox* b : {left_, right_, top_, bottom_})
        connect(b, &QDoubleSpinBox::valueChanged, this, [this] { take(); });
    showDefaults();
}

void TTextTooldlg::showDefaults() {
    const TextDefaults& d = state().Text;
    showing_ = true;
    // Shown after every typed key: a spin box given its own value would still repaint.
    auto show = [](auto* box, auto value) {
        if (box->value() != value) box->setValue(value);
    };
    show(spacing_, d.LineSpacing);
    show(left_, d.InnerLeft);
    show(right_, d.InnerRight);
    show(top_, d.InnerTop);
    show(bottom_, d.InnerBottom);
    showing_ = false;
}

void TTextTooldlg::take() {
    // Set while showDefaults fills the boxes: without it the first setValue would write the other,
    // still old, box values back and fire onChanged.
    if (showing_) return;
    TextDefaults& d = state().Text;
    d.LineSpacing = spacing_->value();
    d.InnerLeft = left_->value();
    d.InnerRight = right_->value();
    d.InnerTop = top_->value();
    d.InnerBottom = bottom_->value();
    if (onChanged) onChanged();
}

} // namespace papyrin
