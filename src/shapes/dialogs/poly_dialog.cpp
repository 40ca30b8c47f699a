/*
 * Edits the vertex list, closed flag, position and size of a polyline or curve on a copy of its
 * points in page coordinates. The constructor adds the shape's X and Y to each stored vertex.
 * Every list edit goes through insertPoint, movePoint, deletePoint or setDimension, and each of
 * these ends in showPoints, which rebuilds the list and rewrites the position fields from the
 * points' smallest x and y. A position typed before a later list edit is therefore overwritten.
 * accept shifts the points so their corner lands on the position fields, turns them back into
 * offsets from the shape's X and Y, and only then closes the dialog.
 */
#include "shapes/dialogs/poly_dialog.h"

#include "document/dialogs/attribute_dialogs.h"
#include "document/dialogs/dialog_fields.h"
#include "document/dialogs/point_input_dialog.h"
#include "platform/messages.h"
#include "platform/number_format.h"
#include "shapes/bezier.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace papyrin {
namespace {

// Compared with the shape's TypeTag to pick the caption; shape_dialogs registers this dialog for
// this tag and for 11.
constexpr uint8_t CurveCode = 12;

QString pointLine(const TRealPoint& p) {
    return "P(" + formatFixed(p.x) + "/" + formatFixed(p.y) + ")";
}

QPushButton* listButton(const QString& text, const QString& hint, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(text);
    button->setToolTip(hint);
    return button;
}

// One axis scaled about the corner; a figure without extent on that axis keeps it.
double scaled(double value, double corner, double oldExtent, double newExtent) {
    // Example: value 3, corner 1, old extent 4 and new extent 2 give 1 + 2 · 2 / 4 = 2.
    return oldExtent > 0 ? corner + (value - corner) * newExtent / oldExtent : value;
}

} // namespace

PointBounds boundsOf(const std::vector<TRealPoint>& points) {
    if (points.empty()) return {};
    // Starting from the first point keeps the result on real coordinates; for a single point, min
    // and max coincide.
    PointBounds b{points.front(), points.front()};
    for (const TRealPoint& p : points) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

TPolydlg::TPolydlg(TPoly& poly, QWidget* parent) : QDialog(parent), poly_(poly) {
    const QString caption = poly.TypeTag == CurveCode ? "Kurve" : "Streckenzug";
    setObjectName("TPolydlg");
    setWindowTitle(caption);
    // The shape's current line and fill settings are stored as defaults as soon as the dialog
    // opens.
    poly.StoreLineDefaults();
    poly.StoreFillDefaults();
    // Stored vertices are offsets from the shape's X and Y, while points_ holds them absolute;
    // accept reverses this conversion.
    for (const TRealPoint& v : poly.Vertices)
        points_.push_back({poly.X() + v.x, poly.Y() + v.y});
    auto* layout = new QVBoxLayout(this);
    auto* pointsRow = new QHBoxLayout;
    Punkte = new QListWidget(this);
    Punkte->setObjectName("Punkte");
    Punkte->setToolTip("Punkt auswählen");
    pointsRow->addWidget(Punkte);
    auto* buttons = new QVBoxLayout;
    auto* add = listButton("Hinzufügen", "Neuer Punkt (vor ausgewähltem Punkt)", this);
    auto* edit = listButton("Bearbeiten", "Lage des ausgewählten Punkts ändern", this);
    auto* remove = listButton("Löschen", "ausgewählten Punkt löschen", this);
    connect(add, &QPushButton::clicked, this, &TPolydlg::askNewPoint);
    connect(edit, &QPushButton::clicked, this, &TPolydlg::askMovedPoint);
    connect(remove, &QPushButton::clicked, this, &TPolydlg::deletePoint);
    for (QPushButton* b : {add, edit, remove})
        buttons->addWidget(b);
    buttons->addStretch();
    pointsRow->addLayout(buttons);
    layout->addLayout(pointsRow);

    geschlossen = new QCheckBox("geschlossen", this);
    geschlossen->setObjectName("geschlossen");
    geschlossen->setToolTip("Letzter Punkt gleich erster Punkt?");
    geschlossen->setChecked(poly.Closed);
    layout->addWidget(geschlossen);

    auto* position = new QGroupBox("Position", this);
    position->setToolTip("linke obere Ecke");
    auto* form = new QFormLayout(position);
    // Both fields start at 0 and get their values from showPoints at the end of the constructor.
    x_ = numberField("x", 0, position);
    y_ = numberField("y", 0, position);
    form->addRow("x=", x_);
    form->addRow("y=", y_);
    layout->addWidget(position);
    auto* dimension = listButton("Dimension", "Breite und Höhe, verkleinern, vergrößern", this);
    connect(dimension, &QPushButton::clicked, this, &TPolydlg::askDimension);
    layout->addWidget(dimension);
    // The two confirmation flags are bound here and handed to finishShapeEdit in accept.
    layout->addLayout(
        attributeButtons(this, "Linienattr.", lineConfirmed_, "Flächenattr.", &fillConfirmed_).row);
    layout->addWidget(dialogButtons(this, caption));
    // Row −1 leaves no point selected, so a first Hinzufügen appends.
    showPoints(-1);
}

void TPolydlg::showPoints(int current) {
    // The list is rebuilt wholesale, so a list row and its vector index always match; a current of
    // −1 clears the selection.
    Punkte->clear();
    for (const TRealPoint& p : points_)
        Punkte->addItem(pointLine(p));
    Punkte->setCurrentRow(current);
    showPosition();
}

void TPolydlg::showPosition() {
    const PointBounds b = boundsOf(points_);
    x_->setText(formatFixed(b.min.x));
    y_->setText(formatFixed(b.min.y));
}

void TPolydlg::insertPoint(TRealPoint p) {
    const int row = Punkte->currentRow();
    // Inserts before the selected row, or appends when none is selected, and then selects the new
    // point. Example: A, B, C with row 1 selected gives A, new, B, C with row 1 on the new point.
    const int at = row >= 0 ? row : int(points_.size());
    points_.insert(points_.begin() + at, p);
    showPoints(at);
}

void TPolydlg::movePoint(TRealPoint p) {
    const int row = Punkte->currentRow();
    if (row < 0) return;
    points_[size_t(row)] = p;
    showPoints(row);
}

void TPolydlg::deletePoint() {
    const int row = Punkte->currentRow();
    if (row < 0) return;
    points_.erase(points_.begin() + row);
    // Keeps the same row selected, or the new last one. Deleting row 2 of three selects row 1;
    // deleting the only point gives min(0, −1) = −1, which means no selection.
    showPoints(std::min(row, int(points_.size()) - 1));
}

void TPolydlg::setDimension(double width, double height) {
    // Scales about the corner of the current bounds, which therefore stays put. An axis with zero
    // extent ignores the requested size, so a horizontal polyline stays flat.
    const PointBounds b = boundsOf(points_);
    for (TRealPoint& p : points_)
        p = {scaled(p.x, b.min.x, b.max.x - b.min.x, width),
             scaled(p.y, b.min.y, b.max.y - b.min.y, height)};
    showPoints(Punkte->currentRow());
}

void TPolydlg::askNewPoint() {
    const int row = Punkte->currentRow();
    // The point dialog starts at the selected point, at the shape's origin for an empty list, or
    // otherwise at the last point.
    const TRealPoint start = row >= 0          ? points_[size_t(row)]
                             : points_.empty() ? TRealPoint{poly_.X(), poly_.Y()}
                                               : points_.back();
    TPunktEingabedlg dialog("Punkt", start.x, start.y, 0, this);
    if (dialog.exec() == QDialog::Accepted) insertPoint({dialog.x(), dialog.y()});
}

void TPolydlg::askMovedPoint() {
    const int row = Punkte->currentRow();
    if (row < 0) return;
    const TRealPoint p = points_[size_t(row)];
    TPunktEingabedlg dialog("Punkt", p.x, p.y, 0, this);
    if (dialog.exec() == QDialog::Accepted) movePoint({dialog.x(), dialog.y()});
}

void TPolydlg::askDimension() {
    const PointBounds b = boundsOf(points_);
    // The dialog starts from the current width and height of the bounds.
    TPunktEingabedlg dialog("Dimension", b.max.x - b.min.x, b.max.y - b.min.y, 0, this);
    dialog.setLabels("Breite:", "Höhe:");
    if (dialog.exec() == QDialog::Accepted) setDimension(dialog.x(), dialog.y());
}

void TPolydlg::accept() {
    // Invalid position fields keep the dialog open.
    if (!lengthsValid({x_, y_})) return;
    if (points_.size() < 2) {
        showError("Sie müssen mindestens 2 Punkte eingeben!");
        return;
    }
    // The figure's corner goes where the position fields say.
    const PointBounds b = boundsOf(points_);
    // Example: a bounds corner of (2, 3) with fields x = 5, y = 3 shifts every point by (3, 0).
    const double dx = fieldValue(x_) - b.min.x, dy = fieldValue(y_) - b.min.y;
    poly_.Vertices.clear();
    for (const TRealPoint& p : points_)
        poly_.Vertices.push_back({p.x + dx - poly_.X(), p.y + dy - poly_.Y()});
    poly_.FitVerticesFromFirst();
    poly_.Closed = geschlossen->isChecked();
    // Only curve objects pass the cast; plain polylines skip this step.
    if (auto* curve = dynamic_cast<TBezier*>(&poly_)) curve->InvalidateCache();
    finishShapeEdit(poly_, lineConfirmed_, fillConfirmed_);
    // The base accept closes the dialog only after every field has been written.
    QDialog::accept();
}

} // namespace papyrin
