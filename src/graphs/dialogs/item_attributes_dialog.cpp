/*
 * A small dialog of three buttons, each opening one of the shared attribute sub-dialogs. Each
 * sub-dialog edits the current attributes. Only when it reports success does Apply hand those
 * attributes to every object in objects_ through ApplyDefault, kind by kind, and mark the document
 * changed. When a sub-dialog returns false, the objects are left as they were.
 */
#include "graphs/dialogs/item_attributes_dialog.h"

#include "document/dialogs/attribute_dialogs.h"
#include "document/document.h"
#include "document/program_state.h"
#include "document/property_editors.h"
#include "document/simple.h"
#include "shapes/punkt.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace papyrin {
namespace {

// The type code under which runPropertyEditor finds the point dialog.
constexpr uint8_t PointCode = 13;
// Attribute kinds: line width, style and colour; fill colour, style and background mode;
// point shape and size.
constexpr uint8_t LineWidth = 0, LineStyle = 1, LineColour = 2;
constexpr uint8_t FillColour = 3, FillStyle = 4, BackgroundMode = 6;
constexpr uint8_t PointLook = 19;

} // namespace

TGrafItemAttributesDlg::TGrafItemAttributesDlg(std::vector<Tsimple*> objects, QWidget* parent)
    : QDialog(parent), objects_(std::move(objects)) {
    setObjectName("TGrafItemAttributesDlg");
    setWindowTitle("Eigenschaften");
    auto* layout = new QVBoxLayout(this);
    const struct {
        const char *text, *name;
        void (TGrafItemAttributesDlg::*edit)();
    } buttons[] = {{"Linienattribute", "Linienattribute", &TGrafItemAttributesDlg::EditLine},
                   {"Flächenattribute", "Flaechenattribute", &TGrafItemAttributesDlg::EditFill},
                   {"Punktattribute", "Punktattribute", &TGrafItemAttributesDlg::EditPoints}};
    for (const auto& b : buttons) {
        auto* button = new QPushButton(b.text, this);
        button->setObjectName(b.name);
        // Not an auto-default button, so Enter does not open a sub-dialog just because this button
        // has the focus.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, b.edit);
        layout->addWidget(button);
    }
    auto* close = new QDialogButtonBox(this);
    close->addButton("Schließen", QDialogButtonBox::AcceptRole)->setObjectName("OKBtn");
    connect(close, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(close);
}

// Each object takes every listed kind. With an empty objects_ the document is still marked
// changed.
void TGrafItemAttributesDlg::Apply(std::initializer_list<uint8_t> kinds) {
    for (Tsimple* object : objects_) {
        for (uint8_t kind : kinds)
            object->ApplyDefault(kind);
    }
    document().setChanged();
}

void TGrafItemAttributesDlg::EditLine() {
    if (editLineAttributes(this)) Apply({LineWidth, LineStyle, LineColour});
}

void TGrafItemAttributesDlg::EditFill() {
    if (editFillAttributes(this)) Apply({FillColour, FillStyle, BackgroundMode});
}

void TGrafItemAttributesDlg::EditPoints() {
    // The point dialog edits a model point; its look becomes the current point attributes,
    // which every selected point (and every marker of a selected table) then takes.
    TPunkt model;
    // On cancel nothing is applied and the document is not marked changed.
    if (runPropertyEditor(PointCode, model, true) != ModalOk) return;
    model.Selected();
    // The point dialog's line width, style and colour are given along with the point's look.
    Apply({PointLook, LineWidth, LineStyle, LineColour});
}

} // namespace papyrin
