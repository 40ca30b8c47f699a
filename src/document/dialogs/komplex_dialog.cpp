/*
 * The group dialog works on copy_, a clone of the group made in the constructor. Each button first
 * reads the list selection into the copy's IsSelected flags, then changes the copy, then rebuilds
 * the list from it. accept writes the position into the copy, assigns the copy to the group and
 * fixes the group's selection and bounds; reject drops the hidden marks. If cloning fails, an
 * error is shown and exec returns Rejected without showing the dialog.
 */
#include "document/dialogs/komplex_dialog.h"

#include "document/dialogs/attribute_dialogs.h"
#include "document/dialogs/dialog_fields.h"
#include "document/dialogs/dialog_registration.h"
#include "document/dialogs/point_input_dialog.h"
#include "document/document.h"
#include "document/document_file.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "document/view_feedback.h"
#include "platform/messages.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <new>

namespace papyrin {
namespace {

// Appended to the error shown when taking over the copy fails.
const QString EndRecommended = QStringLiteral(" Beendigung von Papyrin empfohlen");

// The objects of a page as one object: the only one, or a group of them all at their
// smallest corner. Null for an empty page.
std::unique_ptr<Tsimple> asOneObject(TSeite& page) {
    // An empty page gives null, which makes addFromFile return false.
    if (page.Children.empty()) return nullptr;
    // A single object is returned as it stands, without a group around it.
    if (page.Children.size() == 1) return page.Take(0);
    auto group = std::make_unique<TKomplex>();
    while (!page.Children.empty())
        group->Add(page.Take(0));
    group->RecalcBounds();
    group->Normalise();
    // Bounds are computed again after Normalise, so the returned group's bounds follow its
    // children's final places.
    group->RecalcBounds();
    return group;
}

// True when a child reaches left of or above the group's origin.
bool reachesBeforeOrigin(const TKomplex& group) {
    return std::any_of(group.Children.begin(), group.Children.end(), [](const auto& child) {
        // The minimum also covers negative extents: a child at X=2 with Width=-3 reaches -1, so
        // this returns true.
        return std::min(child->X(), child->X() + child->Width()) < 0 ||
               std::min(child->Y(), child->Y() + child->Height()) < 0;
    });
}

} // namespace

TKomplexdlg::TKomplexdlg(TKomplex& group, QWidget* parent)
    : QDialog(parent), group_(group), page_(dynamic_cast<TSeite*>(&group) != nullptr) {
    setObjectName("TKomplexdlg");
    setWindowTitle("Gruppenobjekt");
    // The working copy shares the pixel places of the real children: selecting its children
    // must not draw marks on the page.
    hiddenMarks_ = std::make_unique<HiddenMarks>();
    try {
        // Clone may throw bad_alloc; then copy_ stays null and the dialog will not open.
        std::unique_ptr<Tsimple> copy = group.Clone();
        copy_.reset(static_cast<TKomplex*>(copy.release()));
        // Selection flags are copied by index, only as far as both lists reach.
        for (size_t i = 0; copy_ && i < copy_->Children.size() && i < group.Children.size(); ++i)
            copy_->Children[i]->IsSelected = group.Children[i]->IsSelected;
    } catch (const std::bad_alloc&) {
        copy_.reset();
    }
    if (!copy_) showError("Zu wenig Speicher!");
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* position = new QGroupBox("Position", this);
    position->setToolTip("Linke obere Ecke");
    auto* form = new QFormLayout(position);
    form->addRow("x=", x_ = numberField("x", group.X(), position));
    form->addRow("y=", y_ = numberField("y", group.Y(), position));
    left->addWidget(position);
    QWidget* dimension =
        addButton("Dimension", "Breite und Höhe einstellen, vergrößert oder verkleinert!",
                  &TKomplexdlg::askDimension);
    left->addWidget(dimension);
    // A page keeps its place and its paper size.
    position->setEnabled(!page_);
    dimension->setEnabled(!page_);
    const QString attributeHint = "ändert Attribute der ausgewählten Objekte";
    left->addWidget(addButton("Linienattr.", attributeHint, &TKomplexdlg::lineAttributes));
    left->addWidget(addButton("Flächenattr.", attributeHint, &TKomplexdlg::fillAttributes));
    left->addStretch();
    layout->addLayout(left);

    auto* right = new QVBoxLayout;
    Objekte = new QListWidget(this);
    Objekte->setObjectName("Objekte");
    Objekte->setToolTip("evtl. Strg-Taste für Mehrfachauswahl");
    Objekte->setSelectionMode(QAbstractItemView::ExtendedSelection);
    right->addWidget(Objekte);
    auto* buttons = new QGridLayout;
    buttons->addWidget(
        addButton("Hinzufügen", "Neues Objekt aus Datei hinzufügen", &TKomplexdlg::askAdd), 0, 0);
    buttons->addWidget(
        addButton("Bearbeiten", "ausgewähltes Objekt verändern", &TKomplexdlg::editSelected), 0, 1);
    buttons->addWidget(
        addButton("Löschen", "ausgewählte Objekte löschen", &TKomplexdlg::deleteSelected), 0, 2);
    buttons->addWidget(
        addButton("Speichern", "ausgewählte Objekte in Datei speichern", &TKomplexdlg::askSave), 1,
        0);
    buttons->addWidget(
        addButton("Gruppe", "ausgewählte Objekte zusammenfassen", &TKomplexdlg::groupSelected), 1,
        1);
    buttons->addWidget(
        addButton("Gruppe rückg.", "in Einzelobjekte zerlegen", &TKomplexdlg::ungroupSelected), 1,
        2);
    right->addLayout(buttons);
    right->addWidget(dialogButtons(this, "Gruppenobjekt"));
    layout->addLayout(right);
    showChildren();
}

TKomplexdlg::~TKomplexdlg() = default;

QWidget* TKomplexdlg::addButton(const QString& text, const QString& hint,
                                void (TKomplexdlg::*slot)()) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(text);
    button->setToolTip(hint);
    connect(button, &QPushButton::clicked, this, slot);
    return button;
}

int TKomplexdlg::exec() {
    return copy_ ? QDialog::exec() : QDialog::Rejected;
}

// The list mirrors the working copy: one line per child, selected like the child.
void TKomplexdlg::showChildren() {
    // Row i always stands for child i; takeListSelection and finishGroup rely on that match.
    Objekte->clear();
    if (!copy_) return;
    for (const auto& child : copy_->Children) {
        auto* item = new QListWidgetItem(child->Describe(), Objekte);
        item->setSelected(child->IsSelected);
    }
}

// The children's flags only: the working copy is never on the screen.
void TKomplexdlg::takeListSelection() {
    // The loop stops at the shorter of the two lists.
    for (int i = 0; i < Objekte->count() && size_t(i) < copy_->Children.size(); ++i)
        copy_->Children[size_t(i)]->IsSelected = Objekte->item(i)->isSelected();
}

bool TKomplexdlg::addFromFile(const QString& fileName, QPointF where) {
    PageVector pages;
    // Only the first page of the file is used.
    if (!ReadPagesInto(pages, fileName, false) || pages.empty()) return false;
    std::unique_ptr<Tsimple> object = asOneObject(*pages.front());
    if (!object) return false;
    // The list selection is saved first so that the rebuilt list keeps it, with the new object
    // selected as well.
    takeListSelection();
    // Children are placed relative to the copy's origin. Inserting at (5, 3) into a copy at (2, 1)
    // puts the object at (3, 2).
    object->SetX(where.x() - copy_->X());
    object->SetY(where.y() - copy_->Y());
    object->IsSelected = true;
    copy_->Add(std::move(object));
    showChildren();
    return true;
}

bool TKomplexdlg::saveSelected(const QString& fileName) {
    takeListSelection();
    PageVector pages;
    pages.push_back(std::make_unique<TSeite>());
    for (const auto& child : copy_->Children) {
        if (!child->IsSelected) continue;
        std::unique_ptr<Tsimple> saved = child->Clone();
        // Saved where they stand on the page.
        saved->SetX(saved->X() + copy_->X());
        saved->SetY(saved->Y() + copy_->Y());
        saved->IsSelected = false;
        pages.front()->Add(std::move(saved));
    }
    // With nothing selected no file is written and false returns.
    return !pages.front()->Children.empty() && SavePages(fileName, pages);
}

void TKomplexdlg::deleteSelected() {
    takeListSelection();
    // Erasing the owning pointers deletes the removed children.
    std::erase_if(copy_->Children, [](const auto& child) { return child->IsSelected; });
    showChildren();
}

void TKomplexdlg::groupSelected() {
    takeListSelection();
    // Grouping needs at least two selected children.
    if (copy_->SelectedCount().count > 1) copy_->GroupSelected();
    showChildren();
}

void TKomplexdlg::ungroupSelected() {
    takeListSelection();
    copy_->UngroupSelected();
    showChildren();
}

// The group keeps its origin and takes the new width and height.
void TKomplexdlg::setDimension(double width, double height) {
    copy_->SetBounds(copy_->X(), copy_->Y(), width, height);
}

void TKomplexdlg::askAdd() {
    const QString name = QFileDialog::getOpenFileName(this, "Objekte aus Datei hinzufügen",
                                                      state().CurrentDirectory, "*.pyn");
    if (name.isEmpty()) return;
    // The point dialog starts at the copy's origin.
    TPunktEingabedlg where("Wo einfügen?", copy_->X(), copy_->Y(), 0, this);
    // Cancelling either dialog adds nothing.
    if (where.exec() == QDialog::Accepted) addFromFile(name, {where.x(), where.y()});
}

void TKomplexdlg::askSave() {
    const QString name =
        QFileDialog::getSaveFileName(this, "Objekte in Datei speichern", "noname.pyn", "*.pyn");
    if (!name.isEmpty()) saveSelected(name);
}

void TKomplexdlg::editSelected() {
    takeListSelection();
    // Only the first selected child is edited, with the editor registered for its type. Its
    // changes live in the copy, so Abbrechen discards them.
    if (Tsimple* child = copy_->FirstSelected()) runPropertyEditor(child->TypeTag, *child);
    showChildren();
}

void TKomplexdlg::askDimension() {
    // The dialog starts with the copy's current width and height, which it offers as Breite and
    // Höhe.
    TPunktEingabedlg dialog("Dimension", copy_->Width(), copy_->Height(), 0, this);
    dialog.setLabels("Breite:", "Höhe:");
    if (dialog.exec() == QDialog::Accepted) setDimension(dialog.x(), dialog.y());
}

void TKomplexdlg::lineAttributes() {
    takeListSelection();
    // If the sub-dialog is cancelled the children keep their attributes.
    if (!editLineAttributes(this)) return;
    for (const auto& child : copy_->Children)
        if (child->IsSelected) child->TakeLineDefaults();
}

void TKomplexdlg::fillAttributes() {
    takeListSelection();
    if (!editFillAttributes(this)) return;
    for (const auto& child : copy_->Children)
        if (child->IsSelected) child->TakeFillDefaults();
}

void TKomplexdlg::accept() {
    // Without a working copy, OK acts as Abbrechen.
    if (!copy_) return reject();
    // A refused field keeps the dialog open and nothing is taken over.
    if (!lengthsValid({x_, y_})) return;
    takeListSelection();
    hiddenMarks_.reset(); // the group takes the copy for the screen
    try {
        // A page's position fields are ignored, so a page keeps its place.
        if (!page_) {
            copy_->SetX(fieldValue(x_));
            copy_->SetY(fieldValue(y_));
        }
        // The group takes the copy's contents here.
        group_.Assign(*copy_);
        finishGroup();
    } catch (const std::bad_alloc&) {
        // After this error the copy is still dropped and the dialog closes as accepted.
        showError("Schwerwiegender Fehler!" + EndRecommended);
    }
    copy_.reset();
    QDialog::accept();
}

void TKomplexdlg::reject() {
    // Only the hidden marks are dropped; the group stays untouched.
    hiddenMarks_.reset();
    QDialog::reject();
}

// The page keeps the listed selection; a group's children are never selected on their own.
void TKomplexdlg::finishGroup() {
    ProgramState& st = state();
    // Deleting or adding objects of the page changes the document as much as a group's.
    document().setChanged();
    for (size_t i = 0; i < group_.Children.size(); ++i)
        group_.Children[i]->IsSelected = page_ && Objekte->item(int(i))->isSelected();
    // Only a group with a child left of or above its origin is normalised and its bounds
    // recomputed.
    if (!page_ && reachesBeforeOrigin(group_)) {
        group_.Normalise();
        group_.RecalcBounds();
    }
    // RefreshToolbar may be unset, so it is called only when present.
    if (st.RefreshToolbar) st.RefreshToolbar();
}

void registerGroupDialog() {
    // The group type code now opens this dialog over the active window.
    registerDialog<TKomplexdlg, TKomplex>(GroupCode);
}

} // namespace papyrin
