/*
 * Runs the "Schaubild" dialog, which edits a copy of a graph rather than the graph itself. The
 * constructor copies the graph, builds the position, range, unit and axis fields and the item
 * list, and shows the copy in a preview. Field edits reach the copy through RefreshPreview. The
 * item commands ask their questions through runSubDialog, change the copy's items, then refill the
 * list and redraw. Only accept, after checking every field, assigns the copy back to the graph,
 * rebuilds and places it, and marks the document changed.
 */
#include "graphs/dialogs/graf_dialog.h"

#include "document/dialogs/dialog_buttons.h"
#include "document/dialogs/dialog_fields.h"
#include "document/document.h"
#include "document/input_check.h"
#include "document/program_state.h"
#include "document/property_editors.h"
#include "graphs/axis.h"
#include "graphs/dialogs/exact_fields.h"
#include "graphs/dialogs/formula_dialog.h"
#include "graphs/dialogs/graph_preview.h"
#include "graphs/dialogs/item_attributes_dialog.h"
#include "graphs/dialogs/table_dialog.h"
#include "graphs/graf.h"
#include "platform/messages.h"
#include "platform/number_format.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace papyrin {
namespace {

constexpr uint8_t AxisCode = 56;
constexpr double RangeLimit = 1e300;
// Limits of a length unit on OK; the lower limit is positive, so a zero or negative unit is
// refused.
constexpr double UnitMin = 1e-300, UnitMax = 1e300;

// A named field of a short number.
QLineEdit* textField(const QString& name, const QString& text, QWidget* parent) {
    QLineEdit* field = exactField(name, text, parent);
    field->setMaximumWidth(90);
    return field;
}

// A length unit with two decimals, as the dialog shows it, unless two decimals would not
// show it at all (a unit of 0,004 cm must not read 0,00). What OK takes is the exact unit
// unless the field was edited.
QString unitText(double unit) {
    if (std::fabs(unit) >= 0.1) return formatFixed(unit, 5, 2);
    return QString::fromLatin1(itemNumber(unit));
}

QPushButton* commandButton(const QString& text, const QString& name, const QString& hint,
                           QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    if (!hint.isEmpty()) button->setToolTip(hint);
    // Without autoDefault, a command button that has the focus does not take over Return, which
    // stays with the dialog's default button.
    button->setAutoDefault(false);
    return button;
}

double value(const QLineEdit* field) {
    // Text that does not parse gives NaN, which the isfinite test in RefreshPreview filters out.
    return parseDecimal(field->text()).value_or(NAN);
}

} // namespace

TGrafdlg::TGrafdlg(TGraf& graph, QWidget* parent)
    : QDialog(parent), graph_(graph), copy_(std::make_unique<TGraf>()) {
    setObjectName("TGrafdlg");
    setWindowTitle("Schaubild");
    // By default sub-dialogs run modally and their result maps to ModalOk or ModalCancel; tests
    // replace this to answer them without showing anything.
    runSubDialog = [](QDialog& dialog) {
        return dialog.exec() == QDialog::Accepted ? ModalOk : ModalCancel;
    };
    // The copy must hold the graph before BuildFields reads its values and the preview is built on
    // it.
    copy_->Assign(graph);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* grid = new QGridLayout;
    BuildFields(*grid);
    left->addLayout(grid);
    left->addWidget(BuildItemPanel(), 1);
    top->addLayout(left);
    preview_ = new GraphPreview(*copy_, this);
    top->addWidget(preview_, 1);
    layout->addLayout(top, 1);
    // Warnung must exist before RefreshPreview runs, since RefreshPreview sets its visibility
    // through UpdateWarning.
    Warnung = new QLabel(labelsRoundedWarning(), this);
    Warnung->setObjectName("Warnung");
    Warnung->setWordWrap(true);
    Warnung->setStyleSheet("color: #b00000");
    layout->addWidget(Warnung);
    layout->addWidget(dialogButtons(this, "Schaubild"));
    // These come last, as they need the list, the preview and the warning label built above.
    FillItemList();
    RefreshPreview();
}

TGrafdlg::~TGrafdlg() = default;

void TGrafdlg::BuildFields(QGridLayout& grid) {
    const TGraf& g = *copy_;
    x_ = exactField("x", g.X(), this);
    y_ = exactField("y", g.Y(), this);
    x_->setToolTip("Position auf dem Blatt");
    y_->setToolTip("Position auf dem Blatt");
    xvon = textField("xvon", formatGeneral(g.XMin), this);
    xbis = textField("xbis", formatGeneral(g.XMax), this);
    yvon = textField("yvon", formatGeneral(g.YMin), this);
    ybis = textField("ybis", formatGeneral(g.YMax), this);
    // An empty range has no unit; the dialog offers 1 cm.
    unitX_ = g.PlotWidth / std::fabs(g.XMax - g.XMin);
    unitY_ = g.PlotHeight / std::fabs(g.YMax - g.YMin);
    for (double* unit : {&unitX_, &unitY_})
        if (!std::isfinite(*unit)) *unit = 1;
    xLE = textField("xLE", unitText(unitX_), this);
    yLE = textField("yLE", unitText(unitY_), this);
    xsichtbar = checkBox("xsichtbar", "sichtbar", g.XAxisVisible, this);
    ysichtbar = checkBox("ysichtbar", "sichtbar", g.YAxisVisible, this);
    auto* xAxis = commandButton("Eigenschaften", "xEigenschaften", "x-Achse", this);
    auto* yAxis = commandButton("Eigenschaften", "yEigenschaften", "y-Achse", this);

    grid.addWidget(new QLabel("x=", this), 0, 0, Qt::AlignRight);
    grid.addWidget(x_, 0, 1);
    grid.addWidget(new QLabel("y=", this), 0, 2, Qt::AlignRight);
    grid.addWidget(y_, 0, 3);
    int row = 1;
    // Each axis gets one row: from, "< x <" or "< y <", to, the unit in cm, the visibility box and
    // the axis properties button.
    for (auto [from, to, unit, visible, axis, name] :
         {std::tuple{xvon, xbis, xLE, xsichtbar, xAxis, "x"},
          std::tuple{yvon, ybis, yLE, ysichtbar, yAxis, "y"}}) {
        grid.addWidget(from, row, 1);
        grid.addWidget(new QLabel(QString("< %1 <").arg(name), this), row, 2, Qt::AlignCenter);
        grid.addWidget(to, row, 3);
        grid.addWidget(new QLabel("1 LE =", this), row, 4, Qt::AlignRight);
        grid.addWidget(unit, row, 5);
        grid.addWidget(new QLabel("cm", this), row, 6);
        grid.addWidget(visible, row, 7);
        grid.addWidget(axis, row, 8);
        ++row;
    }
    // Any edit of a range or a unit lets the next rebuild lay out the axes anew.
    for (QLineEdit* field : {xvon, xbis, yvon, ybis, xLE, yLE}) {
        // textEdited fires only on typing, not on setText, so only an edit by the user turns on
        // AutoAxes.
        connect(field, &QLineEdit::textEdited, this, [this] { copy_->AutoAxes = true; });
        connect(field, &QLineEdit::editingFinished, this, &TGrafdlg::RefreshPreview);
    }
    for (QLineEdit* field : {x_, y_})
        connect(field, &QLineEdit::editingFinished, this, &TGrafdlg::RefreshPreview);
    connect(xsichtbar, &QCheckBox::toggled, this, &TGrafdlg::RefreshPreview);
    connect(ysichtbar, &QCheckBox::toggled, this, &TGrafdlg::RefreshPreview);
    connect(xAxis, &QPushButton::clicked, this, [this] { EditAxis(true); });
    connect(yAxis, &QPushButton::clicked, this, [this] { EditAxis(false); });
}

QWidget* TGrafdlg::BuildItemPanel() {
    auto* box = new QGroupBox("Funktionen und Objekte", this);
    auto* row = new QHBoxLayout(box);
    LBFormel = new QListWidget(box);
    LBFormel->setObjectName("LBFormel");
    // Several rows can be selected, as an area uses two curves and delete and attributes work on
    // every selected row.
    LBFormel->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LBFormel->setToolTip("evtl. Strg-Taste drücken");
    LBFormel->setMinimumWidth(220);
    connect(LBFormel, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { EditItem(LBFormel->row(item)); });
    row->addWidget(LBFormel, 1);
    auto* buttons = new QVBoxLayout;
    const struct {
        const char *text, *name, *hint;
        std::function<void()> command;
    } commands[] = {
        {"&Funktion", "Funktion", "Neue Funktion", [this] { NewFunction(); }},
        {"&Löschen", "Loeschen", "", [this] { DeleteItems(); }},
        {"&Tangente", "Tangente", "an ausgewählte Funktion", [this] { AddTangent(false); }},
        {"&Normale", "Normale", "", [this] { AddTangent(true); }},
        {"Fläch&e", "Flaeche", "zwischen 2 ausgewählten Funktionen bzw, x-Achse",
         [this] { AddArea(); }},
        {"&Punkt", "Punkt", "auf Kurve", [this] { AddCurvePoint(); }},
        {"Ta&belle", "Tabelle", "", [this] { AddTable(); }},
        {"&Senkrechte", "Senkrechte", "x=a", [this] { AddVerticalLine(); }},
        {"E&igenschaften", "Eigenschaften", "Attribute der ausgewählten Objekte",
         [this] { EditItemAttributes(); }},
    };
    for (const auto& c : commands) {
        QPushButton* button = commandButton(c.text, c.name, c.hint, box);
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, c.command);
    }
    buttons->addStretch();
    row->addLayout(buttons);
    return box;
}

void TGrafdlg::FillItemList(int select) {
    // The list is rebuilt from the copy each time, so each list row matches the item index. A
    // select outside the rows, such as the default -1, leaves no row current.
    LBFormel->clear();
    for (size_t i = 0; i < copy_->ItemCount(); ++i)
        LBFormel->addItem(QString::fromLatin1(copy_->ItemText(i)));
    if (select >= 0 && select < LBFormel->count()) LBFormel->setCurrentRow(select);
}

std::vector<size_t> TGrafdlg::SelectedItems() const {
    std::vector<size_t> rows;
    for (int i = 0; i < LBFormel->count(); ++i) {
        // Rows are collected in ascending order, which DeleteItems relies on.
        if (LBFormel->item(i)->isSelected()) rows.push_back(size_t(i));
    }
    return rows;
}

PlotRanges TGrafdlg::FieldRanges() const {
    return {value(xvon), value(xbis), value(yvon), value(ybis)};
}

bool TGrafdlg::RangesValid() {
    if (!fieldsValid({{xvon, -RangeLimit, RangeLimit},
                      {xbis, -RangeLimit, RangeLimit},
                      {yvon, -RangeLimit, RangeLimit},
                      {ybis, -RangeLimit, RangeLimit}}))
        return false;
    // A reversed range would mirror the curves and move the axes.
    for (auto [from, to] : {std::pair{xvon, xbis}, std::pair{yvon, ybis}}) {
        // Equal bounds also fail this test: xvon 2 and xbis 2 are refused just like a reversed
        // range.
        if (value(from) < value(to)) continue;
        messages().ask("Der Anfang des Bereichs muss kleiner als das Ende sein.", MsgIcon::Warning,
                       MsgButtons::Ok);
        from->setFocus();
        from->selectAll();
        return false;
    }
    return true;
}

void TGrafdlg::RefreshPreview() {
    TGraf& g = *copy_;
    g.XAxisVisible = xsichtbar->isChecked();
    g.YAxisVisible = ysichtbar->isChecked();
    const PlotRanges r = FieldRanges();
    const double ux = editedValue(xLE, unitX_), uy = editedValue(yLE, unitY_);
    const bool finite = std::isfinite(r.XMin) && std::isfinite(r.XMax) && std::isfinite(r.YMin) &&
                        std::isfinite(r.YMax);
    // Only ranges and units that the OK button would take change the preview.
    if (finite && ux > 0 && uy > 0 && checkPlotSize(r, ux, uy, nullptr).isEmpty()) {
        g.XMin = r.XMin, g.XMax = r.XMax, g.YMin = r.YMin, g.YMax = r.YMax;
        // With the range -5 to 5 and a unit of 0,5 cm, the plot becomes 10 · 0,5 = 5 cm wide.
        g.PlotWidth = std::fabs(r.XMax - r.XMin) * ux;
        g.PlotHeight = std::fabs(r.YMax - r.YMin) * uy;
    }
    // The copy is rebuilt before its position is set, the same order accept uses on the graph.
    g.RebuildGraph();
    // An unparsable position leaves the copy where it is; otherwise editedValue is given the
    // graph's own position as its fallback.
    if (const auto x = parseDecimal(x_->text())) g.SetX(editedValue(x_, graph_.X()));
    if (const auto y = parseDecimal(y_->text())) g.SetY(editedValue(y_, graph_.Y()));
    UpdateWarning();
    preview_->update();
}

void TGrafdlg::UpdateWarning() {
    Warnung->setVisible(copy_->XAxis().LabelsRounded() || copy_->YAxis().LabelsRounded());
}

std::optional<double> TGrafdlg::AskValue(const QString& title, const QString& prompt, double lower,
                                         double upper) {
    QInputDialog ask(this);
    ask.setObjectName("Eingabe");
    ask.setWindowTitle(title);
    ask.setLabelText(prompt);
    ask.setInputMode(QInputDialog::TextInput);
    ask.setOkButtonText("OK");
    ask.setCancelButtonText("Abbrechen");
    // Cancel and a value that CheckFloat refuses both give nothing, so callers simply stop in
    // either case.
    if (runSubDialog(ask) != ModalOk || !CheckFloat(ask.textValue(), lower, upper))
        return std::nullopt;
    return parseDecimal(ask.textValue());
}

std::optional<QByteArray> TGrafdlg::SelectedTerm() {
    for (size_t i : SelectedItems()) {
        // The first selected row whose text parses as a function wins: with a table and a curve
        // selected, the curve's term is used.
        if (const auto f = parseFunctionItem(copy_->ItemText(i))) return f->Term;
    }
    showError("Keine Funktion markiert!");
    return std::nullopt;
}

void TGrafdlg::AddItem(const QByteArray& text, std::unique_ptr<Tsimple> object) {
    copy_->AddItem(text, std::move(object));
    // The new item is appended, so the last row is selected.
    FillItemList(int(copy_->ItemCount()) - 1);
    RefreshPreview();
}

void TGrafdlg::NewFunction() {
    if (!RangesValid()) return;
    const PlotRanges r = FieldRanges();
    // The new item starts with an empty term over the current x range.
    TFormeldlg formula(functionItem("", r.XMin, r.XMax), FormulaMode::Function, r, this);
    if (runSubDialog(formula) != ModalOk) return;
    const ItemKind kind = itemKind(formula.item());
    // The formula dialog may return a curve or a vertical line "x=a"; any other kind of item is
    // dropped.
    if (kind == ItemKind::Function || kind == ItemKind::Line) AddItem(formula.item());
}

void TGrafdlg::EditItem(int row) {
    // A row outside the copy's items is ignored. The range fields are checked first because the
    // formula and table dialogs take FieldRanges.
    if (row < 0 || size_t(row) >= copy_->ItemCount() || !RangesValid()) return;
    const QByteArray text = copy_->ItemText(size_t(row));
    // Tables and areas have their own editors. formulaModeFor gives nothing for any other item
    // this dialog cannot edit, and then the double click does nothing.
    if (itemKind(text) == ItemKind::Table) {
        EditTable(size_t(row));
        return;
    }
    if (itemKind(text) == ItemKind::Area) {
        EditAreaBounds(size_t(row));
        return;
    }
    const auto mode = formulaModeFor(text);
    if (!mode) return;
    TFormeldlg formula(text, *mode, FieldRanges(), this);
    if (runSubDialog(formula) != ModalOk) return;
    copy_->SetItemText(size_t(row), formula.item());
    FillItemList(row);
    RefreshPreview();
}

void TGrafdlg::DeleteItems() {
    const std::vector<size_t> rows = SelectedItems();
    // Removing from the highest row down keeps the lower indices valid: with rows 1 and 3
    // selected, removing 1 first would move item 3 to row 2.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        copy_->RemoveItem(*it);
    FillItemList();
    RefreshPreview();
}

void TGrafdlg::AddTangent(bool normal) {
    if (!RangesValid()) return;
    const auto term = SelectedTerm();
    if (!term) return;
    const PlotRanges r = FieldRanges();
    const auto x0 = normal ? AskValue("Normale", "x-Koordinate des Kurvenpunkts:", r.XMin, r.XMax)
                           : AskValue("Tangente", "x-Koordinate des Berührpunkts:", r.XMin, r.XMax);
    if (!x0) return;
    // Where the curve has no value, the line stands upright at the point.
    const auto line = normal ? normalItem(*term, *x0, r) : tangentItem(*term, *x0, r);
    AddItem(line ? *line : verticalLineItem(*x0, r));
}

void TGrafdlg::AddCurvePoint() {
    if (!RangesValid()) return;
    const auto term = SelectedTerm();
    if (!term) return;
    const PlotRanges r = FieldRanges();
    const auto x0 = AskValue("Kurvenpunkt", "x-Koordinate des Kurvenpunkts:", r.XMin, r.XMax);
    if (!x0) return;
    const auto point = curvePointItem(*term, *x0);
    // curvePointItem gives nothing when the point cannot be computed at x0.
    if (!point) {
        showError("Berechnung konnte nicht durchgeführt werden!");
        return;
    }
    AddItem(*point);
}

void TGrafdlg::AddVerticalLine() {
    if (!RangesValid()) return;
    const PlotRanges r = FieldRanges();
    const auto a = AskValue("Vertikale Linie", "x-Koordinate:", r.XMin, r.XMax);
    if (a) AddItem(verticalLineItem(*a, r));
}

void TGrafdlg::AddArea() {
    if (!RangesValid()) return;
    std::vector<QByteArray> selected;
    // Every selected item text goes to areaBetween, which decides whether the items make an area
    // and fills message when they do not.
    for (size_t i : SelectedItems())
        selected.push_back(copy_->ItemText(i));
    if (selected.empty()) {
        showError("Keine Funktion markiert!");
        return;
    }
    const PlotRanges r = FieldRanges();
    const auto bounds = AskBounds(r.XMin, r.XMax);
    if (!bounds) return;
    QString message;
    const auto area = areaBetween(selected, bounds->first, bounds->second, &message);
    if (!area) {
        showError(message);
        return;
    }
    AddItem(*area);
}

std::optional<std::pair<double, double>> TGrafdlg::AskBounds(double from, double to) {
    QDialog bounds(this);
    bounds.setObjectName("Grenzen");
    bounds.setWindowTitle("Grenzen");
    auto* form = new QFormLayout(&bounds);
    QLineEdit* vonx = textField("vonx", QString::fromLatin1(itemNumber(from)), &bounds);
    QLineEdit* bisx = textField("bisx", QString::fromLatin1(itemNumber(to)), &bounds);
    form->addRow("von x=", vonx);
    form->addRow("bis x=", bisx);
    form->addRow(okCancelButtons(&bounds));
    // The fields are checked only after the dialog closes, so a refused bound cancels the command
    // rather than asking again.
    if (runSubDialog(bounds) != ModalOk ||
        !fieldsValid({{vonx, -RangeLimit, RangeLimit}, {bisx, -RangeLimit, RangeLimit}}))
        return std::nullopt;
    return std::pair{value(vonx), value(bisx)};
}

void TGrafdlg::EditAreaBounds(size_t row) {
    const auto area = parseAreaItem(copy_->ItemText(row));
    if (!area) return;
    const auto bounds = AskBounds(area->From, area->To);
    if (!bounds) return;
    // The area keeps its two curves F1 and F2; only the bounds change.
    copy_->SetItemText(row, areaItem(bounds->first, bounds->second, area->F1, area->F2));
    FillItemList(int(row));
    RefreshPreview();
}

void TGrafdlg::AddTable() {
    if (!RangesValid()) return;
    TGRTabelledlg table(FieldRanges(), this);
    // OK without an item adds nothing; takeGroup hands the table's object to the copy.
    if (runSubDialog(table) != ModalOk || !table.item()) return;
    AddItem(*table.item(), table.takeGroup());
}

void TGrafdlg::EditTable(size_t row) {
    TGRTabelledlg table(FieldRanges(), this);
    // Only an object of type TKomplex fills the table dialog; otherwise the dialog opens empty.
    if (const auto* group = dynamic_cast<const TKomplex*>(copy_->ItemObject(row)))
        table.ShowTable(copy_->ItemText(row), *group);
    if (runSubDialog(table) != ModalOk) return;
    // A table left without any usable pair is taken out, as one is never made empty.
    if (table.item())
        copy_->ReplaceItem(row, *table.item(), table.takeGroup());
    else
        copy_->RemoveItem(row);
    FillItemList(int(row));
    RefreshPreview();
}

void TGrafdlg::EditAxis(bool xAxis) {
    // The axis shows the current ranges before it is edited.
    RefreshPreview();
    TAxis& axis = xAxis ? copy_->XAxis() : copy_->YAxis();
    // After OK the preview is rebuilt so that the axis changes show.
    if (runPropertyEditor(AxisCode, axis) == ModalOk) RefreshPreview();
}

void TGrafdlg::EditItemAttributes() {
    std::vector<Tsimple*> objects;
    for (size_t i : SelectedItems()) {
        // Items without an object are skipped. The attributes dialog gets pointers to the copy's
        // objects, so the preview is redrawn once it closes.
        if (Tsimple* object = copy_->ItemObject(i)) objects.push_back(object);
    }
    if (objects.empty()) {
        showError("Kein Objekt markiert!");
        return;
    }
    TGrafItemAttributesDlg attributes(objects, this);
    runSubDialog(attributes);
    preview_->update();
}

void TGrafdlg::accept() {
    // Position, units and ranges are checked in this order, stopping at the first refused field.
    if (!lengthsValid({x_, y_}) ||
        !fieldsValid({{xLE, UnitMin, UnitMax}, {yLE, UnitMin, UnitMax}}) || !RangesValid())
        return;
    bool widthFailed = false;
    // widthFailed tells which unit made the plot size fail, so that unit's field gets the focus.
    const QString refused = checkPlotSize(FieldRanges(), editedValue(xLE, unitX_),
                                          editedValue(yLE, unitY_), &widthFailed);
    if (!refused.isEmpty()) {
        messages().ask(refused, MsgIcon::Warning, MsgButtons::Ok);
        QLineEdit* unit = widthFailed ? xLE : yLE;
        unit->setFocus();
        unit->selectAll();
        return;
    }
    // RefreshPreview writes the final fields into the copy before it is assigned to the graph.
    RefreshPreview();
    // After the assignment the graph is rebuilt, placed at the copy's position, and its pixels are
    // updated.
    graph_.Assign(*copy_);
    graph_.RebuildGraph();
    graph_.SetX(copy_->X());
    graph_.SetY(copy_->Y());
    graph_.UpdatePixels();
    ProgramState& st = state();
    document().setChanged();
    // The toolbar callback may be unset, so it is called only when present.
    if (st.RefreshToolbar) st.RefreshToolbar();
    QDialog::accept();
}

} // namespace papyrin
