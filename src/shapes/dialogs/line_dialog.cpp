/*
 * Dialog for a line's start and end points, with a length from which either end is recomputed
 * along the current direction. The fields show the box as start (x, y) and end (x + width, y +
 * height); accept writes them back as position and signed extent and hands the attribute choice to
 * finishShapeEdit. pointAtLength does the geometry for the P1 and P2 buttons.
 */
#include "shapes/dialogs/line_dialog.h"

#include "document/dialogs/attribute_dialogs.h"
#include "document/dialogs/dialog_fields.h"
#include "document/input_check.h"
#include "platform/messages.h"
#include "platform/number_format.h"
#include "shapes/line.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace papyrin {

// Scales the vector from keep to toward to the length: keep (0, 0), toward (3, 4), length 10 give
// distance 5 and the point (6, 8). A zero, NaN or infinite distance gives nothing.
std::optional<QPointF> pointAtLength(QPointF keep, QPointF toward, double length) {
    const QPointF d = toward - keep;
    const double distance = std::hypot(d.x(), d.y());
    if (!(distance > 0) || !std::isfinite(distance)) return std::nullopt;
    return keep + d * (length / distance);
}

TLinedlg::TLinedlg(TLine& line, QWidget* parent) : QDialog(parent), line_(line) {
    setObjectName("TLinedlg");
    setWindowTitle("Linie");
    line.StoreLineDefaults();
    auto* layout = new QVBoxLayout(this);
    auto* sizes = new QGroupBox("Maße", this);
    auto* form = new QFormLayout(sizes);
    x = numberField("x", line.X(), sizes);
    y = numberField("y", line.Y(), sizes);
    x2 = numberField("x2", line.X() + line.Width(), sizes);
    y2 = numberField("y2", line.Y() + line.Height(), sizes);
    for (QLineEdit* e : {x, y})
        e->setToolTip("Anfangspunkt");
    for (QLineEdit* e : {x2, y2})
        e->setToolTip("Endpunkt");
    form->addRow("x1=", x);
    form->addRow("y1=", y);
    form->addRow("x2=", x2);
    form->addRow("y2=", y2);
    layout->addWidget(sizes);

    auto* length = new QGroupBox("Länge", this);
    length->setToolTip("Punkt zu eingegebener Länge berechnen");
    auto* lengthRow = new QHBoxLayout(length);
    // The starting length is the distance between start and end.
    l = numberField("l", std::hypot(line.Width(), line.Height()), length);
    auto* p1 = new QPushButton("P1", length);
    p1->setObjectName("SP1");
    auto* p2 = new QPushButton("P2", length);
    p2->setObjectName("sP2");
    connect(p1, &QPushButton::clicked, this, [this] { computePoint(true); });
    connect(p2, &QPushButton::clicked, this, [this] { computePoint(false); });
    lengthRow->addWidget(new QLabel("l=", length));
    lengthRow->addWidget(l);
    lengthRow->addWidget(new QLabel("Berechne:", length));
    lengthRow->addWidget(p1);
    lengthRow->addWidget(p2);
    layout->addWidget(length);

    layout->addLayout(attributeButtons(this, "Linienattribute", lineConfirmed_).row);
    layout->addWidget(dialogButtons(this, "Linie"));
}

// P1 moves the start and keeps the end; P2 the reverse. Only l is validated here.
void TLinedlg::computePoint(bool start) {
    if (!lengthsValid({l})) return;
    QLineEdit* movedX = start ? x : x2;
    QLineEdit* movedY = start ? y : y2;
    QLineEdit* keptX = start ? x2 : x;
    QLineEdit* keptY = start ? y2 : y;
    const QPointF kept(fieldValue(keptX), fieldValue(keptY));
    const std::optional<double> mx = parseDecimal(movedX->text());
    const std::optional<double> my = parseDecimal(movedY->text());
    // Without a usable point to move, the direction is taken diagonally down to the right.
    const QPointF moved = mx && my ? QPointF(*mx, *my) : kept + QPointF(1, 1);
    // Example: kept (0, 0), an empty moved field and l = 2 give the direction (1, 1) and the point
    // (1.41, 1.41).
    const std::optional<QPointF> result = pointAtLength(kept, moved, fieldValue(l));
    // Reached when the moved point equals the kept one or a coordinate is not finite.
    if (!result) {
        messages().ask("Berechnung konnte nicht durchgeführt werden!", MsgIcon::Error,
                       MsgButtons::Ok);
        return;
    }
    movedX->setText(formatFixed(result->x(), 15, 2));
    movedY->setText(formatFixed(result->y(), 15, 2));
}

void TLinedlg::accept() {
    if (!lengthsValid({x, y, x2, y2})) return;
    line_.SetX(fieldValue(x));
    line_.SetY(fieldValue(y));
    // Signed differences: an end left of or above the start gives a negative width or height.
    line_.SetWidth(fieldValue(x2) - fieldValue(x));
    line_.SetHeight(fieldValue(y2) - fieldValue(y));
    // Only line attributes are offered here, so false is passed for the fill.
    finishShapeEdit(line_, lineConfirmed_, false);
    QDialog::accept();
}

} // namespace papyrin
