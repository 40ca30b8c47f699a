/*
 * Fills the page-setup dialog from a PageSetup, and setup() reads a new PageSetup back from the
 * widgets. Two radio buttons hold the orientation and four spin boxes hold the margins in whole
 * millimetres. The two helpers create each widget, give it the object name the rest of the program
 * looks for, and add it to its layout.
 */
#include "app/dialogs/layout_dialog.h"

#include "document/dialogs/dialog_buttons.h"
#include "platform/ui/help.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace papyrin {
namespace {

QSpinBox* marginBox(QFormLayout* form, const char* name, const char* label, int value) {
    auto* box = new QSpinBox;
    box->setObjectName(name);
    // QSpinBox clamps the value it is given, so a stored margin above 100 shows as 100 and comes
    // back as 100 from setup().
    box->setRange(0, 100);
    box->setSuffix(" mm");
    box->setValue(value);
    form->addRow(label, box);
    return box;
}

QRadioButton* orientationButton(QBoxLayout* row, const char* name, const char* text) {
    auto* button = new QRadioButton(text);
    button->setObjectName(name);
    row->addWidget(button);
    return button;
}

} // namespace

TLayoutdlg::TLayoutdlg(const PageSetup& setup, QWidget* parent) : QDialog(parent) {
    setObjectName("TLayoutdlg");
    setWindowTitle("Seite einrichten");
    auto* format = new QGroupBox("Format");
    auto* formatRow = new QHBoxLayout(format);
    sbhoch = orientationButton(formatRow, "sbhoch", "Hochformat");
    sbquer = orientationButton(formatRow, "sbquer", "Querformat");
    (setup.landscape ? sbquer : sbhoch)->setChecked(true);
    auto* margins = new QGroupBox("Rand");
    auto* form = new QFormLayout(margins);
    // The margins are read in the order left, right, top, bottom, and setup() writes them back in
    // that order.
    const auto& mm = setup.marginsMm;
    elinks = marginBox(form, "elinks", "links", mm[0]);
    erechts = marginBox(form, "erechts", "rechts", mm[1]);
    eoben = marginBox(form, "eoben", "oben", mm[2]);
    eunten = marginBox(form, "eunten", "unten", mm[3]);
    QDialogButtonBox* buttons = okCancelButtons(this);
    QPushButton* help = buttons->addButton("Hilfe", QDialogButtonBox::HelpRole);
    help->setObjectName("HelpBtn");
    connect(help, &QPushButton::clicked, this, [this] { showHelpTopic("Layout", this); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(format);
    layout->addWidget(margins);
    layout->addWidget(buttons);
}

PageSetup TLayoutdlg::setup() const {
    PageSetup s;
    // Landscape means "portrait is not checked", so it matches sbquer as long as one of the two
    // stays checked.
    s.landscape = !sbhoch->isChecked();
    s.marginsMm = {elinks->value(), erechts->value(), eoben->value(), eunten->value()};
    return s;
}

} // namespace papyrin
