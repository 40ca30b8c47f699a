/*
 * Edits one value table of a graph. ShowTable fills the grid and options from an existing table
 * before the dialog runs. On OK, accept reads the rows that parse and asks tableItem for the item
 * of those pairs. When there is an item, BuildGroup makes the group the graph shows: an optional
 * connecting polyline or Bézier curve first, then one clone of marker_ per pair inside ranges_.
 * The caller then collects item() and takeGroup().
 */
#include "graphs/dialogs/table_dialog.h"

#include "document/dialogs/attribute_dialogs.h"
#include "document/dialogs/dialog_fields.h"
#include "document/komplex.h"
#include "document/property_editors.h"
#include "platform/number_format.h"
#include "shapes/bezier.h"
#include "shapes/punkt.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace papyrin {
namespace {

constexpr uint8_t PointCode = 13;
// The fill style given to the connecting line, so it stays an open line and is not filled.
constexpr uint8_t NoFill = 1;

} // namespace

TGRTabelledlg::TGRTabelledlg(const PlotRanges& ranges, QWidget* parent)
    : QDialog(parent), ranges_(ranges), marker_(std::make_unique<TPunkt>()) {
    setObjectName("TGRTabelledlg");
    setWindowTitle("Wertetabelle");
    auto* layout = new QHBoxLayout(this);
    Tabelle = new QTableWidget(Rows, 2, this);
    Tabelle->setObjectName("Tabelle");
    Tabelle->setHorizontalHeaderLabels({"x", "y"});
    Tabelle->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    Tabelle->setMinimumSize(220, 320);
    layout->addWidget(Tabelle);

    auto* side = new QVBoxLayout;
    Verbinden = checkBox("Verbinden", "Verbinden", true, this);
    Interpolieren = checkBox("Interpolieren", "Interpolieren", false, this);
    PunkteAnzeigen = checkBox("PunkteAnzeigen", "Punkte anzeigen", true, this);
    // The check boxes start in states that match these enablings. toggled fires only on a change,
    // so it is ShowTable unchecking Verbinden that disables Interpolieren and the line button.
    connect(Verbinden, &QCheckBox::toggled, Interpolieren, &QCheckBox::setEnabled);
    Punktattribute = new QPushButton("Punktattribute", this);
    Punktattribute->setObjectName("Punktattribute");
    connect(PunkteAnzeigen, &QCheckBox::toggled, Punktattribute, &QPushButton::setEnabled);
    // The point dialog edits marker_ in place, so its look is what every marker built by
    // BuildGroup copies.
    connect(Punktattribute, &QPushButton::clicked, this,
            [this] { runPropertyEditor(PointCode, *marker_, true); });
    auto* lineAttributes = new QPushButton("Linienattribute", this);
    lineAttributes->setObjectName("Linienattribute");
    // Once a line dialog has been confirmed, a later cancelled one does not undo it.
    connect(lineAttributes, &QPushButton::clicked, this,
            [this] { lineConfirmed_ = editLineAttributes(this) || lineConfirmed_; });
    connect(Verbinden, &QCheckBox::toggled, lineAttributes, &QPushButton::setEnabled);
    for (QWidget* w : std::initializer_list<QWidget*>{Verbinden, Interpolieren, PunkteAnzeigen,
                                                      Punktattribute, lineAttributes})
        side->addWidget(w);
    side->addStretch();
    auto* buttons = dialogButtons(this, "Wertetabelle");
    buttons->setOrientation(Qt::Vertical);
    side->addWidget(buttons);
    layout->addLayout(side);
}

TGRTabelledlg::~TGRTabelledlg() = default;

void TGRTabelledlg::ShowTable(const QByteArray& item, const TKomplex& group) {
    const TablePairs pairs = parseTableItem(item);
    // Pairs beyond the Rows rows of the grid are not shown.
    for (int row = 0; row < Rows && size_t(row) < pairs.size(); ++row) {
        const auto [x, y] = pairs[size_t(row)];
        Tabelle->setItem(row, 0, new QTableWidgetItem(QString::fromLatin1(itemNumber(x))));
        Tabelle->setItem(row, 1, new QTableWidgetItem(QString::fromLatin1(itemNumber(y))));
    }
    bool markers = false;
    for (const auto& child : group.Children) {
        if (auto* point = dynamic_cast<const TPunkt*>(child.get())) {
            // The first point marker of the group becomes the model; later ones only confirm that
            // markers exist.
            if (!markers) marker_->Assign(*point);
            markers = true;
        } else if (auto* line = dynamic_cast<const TPoly*>(child.get()); line && !line_) {
            line_ = LinePen{line->PenColor, line->PenStyle, line->PenWidth};
            Interpolieren->setChecked(dynamic_cast<const TBezier*>(line) != nullptr);
        }
    }
    Verbinden->setChecked(line_.has_value());
    PunkteAnzeigen->setChecked(markers);
}

// Moves the group out, so a second call returns an empty pointer.
std::unique_ptr<TKomplex> TGRTabelledlg::takeGroup() {
    return std::move(group_);
}

// A row counts only when both cells exist and both texts parse. Rows that do not count close up:
// rows 0 and 2 filled with row 1 empty give two pairs.
TablePairs TGRTabelledlg::TypedPairs() const {
    TablePairs pairs;
    for (int row = 0; row < Rows; ++row) {
        const QTableWidgetItem* x = Tabelle->item(row, 0);
        const QTableWidgetItem* y = Tabelle->item(row, 1);
        if (!x || !y) continue;
        const auto vx = parseDecimal(x->text()), vy = parseDecimal(y->text());
        if (vx && vy) pairs.emplace_back(*vx, *vy);
    }
    return pairs;
}

std::unique_ptr<TKomplex> TGRTabelledlg::BuildGroup(const TablePairs& pairs) const {
    auto group = std::make_unique<TKomplex>();
    // The line goes in before any marker, so it is the group's first child; its vertices are left
    // empty here.
    if (Verbinden->isChecked()) {
        std::unique_ptr<TPoly> line =
            Interpolieren->isChecked() ? std::make_unique<TBezier>() : std::make_unique<TPoly>();
        // A confirmed line dialog wins over the edited table's pen. With neither, the line keeps
        // the pen a new TPoly starts with.
        if (lineConfirmed_) {
            line->TakeLineDefaults();
        } else if (line_) { // an edited table keeps the pen of its line
            line->PenColor = line_->Color;
            line->PenStyle = line_->Style;
            line->PenWidth = line_->Width;
        }
        line->FillStyle = NoFill;
        group->Add(std::move(line));
    }
    if (PunkteAnzeigen->isChecked()) {
        for (const auto& [x, y] : pairs) {
            // Markers go only to pairs inside the ranges, one per pair, in table order.
            if (ranges_.containsX(x) && ranges_.containsY(y)) group->Add(marker_->Clone());
        }
    }
    return group;
}

void TGRTabelledlg::accept() {
    // A cell still being typed in counts: leaving it hands its text to the table.
    Tabelle->setCurrentIndex(QModelIndex());
    const TablePairs pairs = TypedPairs();
    item_ = tableItem(pairs, ranges_);
    // With no item, no group is built.
    if (item_) group_ = BuildGroup(pairs);
    QDialog::accept();
}

} // namespace papyrin
