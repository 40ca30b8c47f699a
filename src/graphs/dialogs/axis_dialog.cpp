/*
 * Builds the "Achse" dialog for one TAxis and, on OK, writes every control back and rebuilds the
 * axis. The constructor fills three groups (position, ticks, labels) from the axis. It reads the
 * guide pen from the axis, and the label font from the label template or, without one, from the
 * current text attributes. updateEnabled switches the fields of parts that are turned off. accept
 * runs the field check, then the rounding question, then writeBack. writeBack stores the settings,
 * gives a confirmed pen and font to the axis line and label template, rebuilds and reapplies the
 * guide pen.
 */
#include "graphs/dialogs/axis_dialog.h"

#include "document/dialogs/attribute_dialogs.h"
#include "document/dialogs/dialog_fields.h"
#include "document/input_check.h"
#include "graphs/axis.h"
#include "graphs/dialogs/exact_fields.h"
#include "platform/canvas.h"
#include "platform/fonts.h"
#include "platform/messages.h"
#include "platform/number_format.h"
#include "platform/windows1252.h"
#include "shapes/line.h"
#include "text/text.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace papyrin {
namespace {

// The stored label formats in the order of the "Format" items.
constexpr uint8_t formatOfItem[] = {GeneralLabels, ExponentLabels, FixedLabels, CurrencyLabels};

// Maps a stored format to its combo item, e.g. FixedLabels (2) to item 2. A value outside the
// four, such as 3, gives -1. setCurrentIndex(-1) then leaves the combo without a current item, and
// writeBack keeps the stored format.
int itemOfFormat(uint8_t format) {
    for (int i = 0; i < 4; ++i)
        if (formatOfItem[i] == format) return i;
    return -1;
}

// The label values may be huge, but never beyond what the label formats can write.
constexpr double LabelLimit = 1e38;
// Limits in cm: the tick distance must be at least 0.1 and at most the axis length, and the axis
// itself at least 1 cm long.
constexpr double MinTickDistance = 0.1;
constexpr double MinLength = 1;

// The value of a field of a switched-off part: written back when it is a number within its
// limits, else the object keeps its own (such a field is not checked on OK).
double valueIfValid(const QLineEdit* field, double lower, double upper, double original) {
    // parseDecimal gives nothing for text that is no number. Such text, or a number outside
    // [lower, upper] such as a tick distance of 0.05, keeps the original. Otherwise editedValue
    // still returns the exact original while the field shows its first text.
    const std::optional<double> v = parseDecimal(field->text());
    if (!v || *v < lower || *v > upper) return original;
    return editedValue(field, original);
}

QSpinBox* spin(const char* name, int lower, int upper, int value, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    // The range is set before the value, so QSpinBox clamps the stored value: a SmallTickCount of
    // 0 shows as 1, and OK then stores 1.
    box->setRange(lower, upper);
    box->setValue(value);
    return box;
}

QRadioButton* radio(const char* name, const char* text, QWidget* parent) {
    auto* button = new QRadioButton(QString::fromUtf8(text), parent);
    button->setObjectName(name);
    return button;
}

// One row of a grid: caption, control and an optional unit.
void addRow(QGridLayout* grid, const char* caption, QWidget* control, const char* unit = nullptr) {
    // Each call appends a row below the ones already used, so the rows appear in the order of the
    // calls.
    const int row = grid->rowCount();
    auto* label = new QLabel(QString::fromUtf8(caption), control->parentWidget());
    label->setBuddy(control);
    grid->addWidget(label, row, 0);
    grid->addWidget(control, row, 1);
    if (unit) grid->addWidget(new QLabel(QString::fromUtf8(unit), control->parentWidget()), row, 2);
}

// "Textattribute": face, size, style and colour of the labels.
std::optional<TAxisdlg::LabelFont> chooseLabelFont(const TAxisdlg::LabelFont& font,
                                                   QWidget* parent) {
    // A modal sub-dialog on a local QDialog. Its controls are children of d and die with it, so
    // every value is read out before returning. Cancel returns nullopt and leaves the caller's
    // font as it was.
    QDialog d(parent);
    d.setObjectName("TextattributeDlg");
    d.setWindowTitle("Textattribute");
    auto* layout = new QVBoxLayout(&d);
    auto* grid = new QGridLayout;
    auto* face = new QComboBox(&d);
    face->setObjectName("Schriftart");
    face->setEditable(true);
    face->addItems(documentFaceChoices());
    face->setCurrentText(fromWindows1252(font.Name));
    addRow(grid, "Schriftart:", face);
    auto* size = new QComboBox(&d);
    size->setObjectName("Groesse");
    size->setEditable(true);
    // The size box is editable, so a size outside this list may be typed; only the OK check limits
    // it.
    for (int s : {6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36})
        size->addItem(QString::number(s));
    size->setCurrentText(formatGeneral(font.Size));
    addRow(grid, "Größe:", size, "pt");
    layout->addLayout(grid);
    auto* styles = new QHBoxLayout;
    auto* bold = new QCheckBox("Fett", &d);
    bold->setObjectName("Fett");
    bold->setChecked(font.Style & 1);
    auto* italic = new QCheckBox("Kursiv", &d);
    italic->setObjectName("Kursiv");
    italic->setChecked(font.Style & 2);
    auto* underline = new QCheckBox("Unterstrichen", &d);
    underline->setObjectName("Unterstrichen");
    underline->setChecked(font.Style & 4);
    for (QCheckBox* b : {bold, italic, underline})
        styles->addWidget(b);
    layout->addLayout(styles);
    // A local copy that the colour button's lambda writes through a reference. The lambda can only
    // run inside d.exec(), while colour still exists.
    int32_t colour = font.Colour;
    auto* colourButton = new QPushButton("Schriftfarbe", &d);
    colourButton->setObjectName("Schriftfarbe");
    QObject::connect(colourButton, &QPushButton::clicked, &d, [&d, &colour] {
        const QColor c = QColorDialog::getColor(colorFromRgb(colour), &d, "Schriftfarbe");
        // An invalid QColor means the colour picker was cancelled, so the previous colour stays.
        if (c.isValid()) colour = rgbFromColor(c);
    });
    layout->addWidget(colourButton, 0, Qt::AlignLeft);
    auto* buttons = new QDialogButtonBox(&d);
    QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    ok->setObjectName("OKBtn");
    ok->setDefault(true);
    buttons->addButton("Abbrechen", QDialogButtonBox::RejectRole)->setObjectName("CancelBtn");
    // OK closes only when CheckFloat accepts the size within 2…1000 points. Otherwise the dialog
    // stays open with focus on the size box.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &d, [&d, size] {
        if (CheckFloat(size->currentText(), 2, 1000))
            d.accept();
        else
            size->setFocus();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    layout->addWidget(buttons);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    TAxisdlg::LabelFont chosen;
    // Converted back with toWindows1252, the inverse of the fromWindows1252 used to show the face.
    chosen.Name = toWindows1252(face->currentText());
    // value_or is only a fallback here, because OK already required a number.
    chosen.Size = parseDecimal(size->currentText()).value_or(font.Size);
    // The bits match LabelFont::Style: bold and underline, for example, give 1 | 4 = 5.
    chosen.Style = uint8_t((bold->isChecked() ? 1 : 0) | (italic->isChecked() ? 2 : 0) |
                           (underline->isChecked() ? 4 : 0));
    chosen.Colour = colour;
    return chosen;
}

} // namespace

TAxisdlg::TAxisdlg(TAxis& axis, QWidget* parent)
    : QDialog(parent), axis_(axis), guidePen_(axis.GuidePen()) {
    setObjectName("TAxisdlg");
    setWindowTitle("Achse");
    // The line-attribute sub-dialog starts from the pen of the axis line.
    if (TLine* line = axis.AxisLine()) line->StoreLineDefaults();
    // Without a label template the labels get a new text with the current text attributes.
    const TextDefaults& text = state().Text;
    const ttext* model = axis.LabelTemplate();
    // The chosen font is held in labelFont_ until OK. writeBack copies it to the template only
    // when fontConfirmed_ is set.
    labelFont_ =
        model ? LabelFont{model->FontName, model->FontSize, model->FontStyle, model->PenColor}
              : LabelFont{text.FontName, text.FontSize, text.FontStyle, text.Color};

    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    buildPosition(left);
    buildTicks(left);
    buildLabels(right);
    columns->addLayout(left);
    columns->addLayout(right);
    layout->addLayout(columns);

    // lineConfirmed_ goes to the attribute buttons. writeBack hands the pen to the axis line only
    // when it is true.
    const AttributeButtons attributes = attributeButtons(this, "Linienattribute", lineConfirmed_);
    attributes.line->setToolTip("Achsenlinie");
    attributes.row->addStretch();
    layout->addLayout(attributes.row);
    layout->addWidget(dialogButtons(this, "Achse"));
    // Sets the initial enabled state; after this, the toggled connections keep it current.
    updateEnabled();
}

void TAxisdlg::buildPosition(QVBoxLayout* column) {
    auto* position = new QGroupBox("Position", this);
    position->setToolTip("Anfangspunkt und Länge der Achse");
    auto* grid = new QGridLayout(position);
    x_ = exactField("x", axis_.X(), position);
    y_ = exactField("y", axis_.Y(), position);
    // Shows Width or Height, depending on the orientation when the dialog opens. writeBack writes
    // the length to the dimension of the orientation chosen on OK.
    Laenge = exactField("Laenge", axis_.Length(), position);
    addRow(grid, "x=", x_, "cm");
    addRow(grid, "y=", y_, "cm");
    addRow(grid, "Länge=", Laenge, "cm");
    column->addWidget(position);

    auto* kind = new QGroupBox("Art", this);
    auto* kindRow = new QHBoxLayout(kind);
    horizontal_ = radio("horizontal", "horizontal", kind);
    vertikal_ = radio("vertikal", "vertikal", kind);
    (axis_.Horizontal ? horizontal_ : vertikal_)->setChecked(true);
    kindRow->addWidget(horizontal_);
    kindRow->addWidget(vertikal_);
    column->addWidget(kind);
}

void TAxisdlg::buildTicks(QVBoxLayout* column) {
    auto* ticks = new QGroupBox("Striche", this);
    auto* grid = new QGridLayout(ticks);
    GrosseStriche = new QCheckBox("Große Striche", ticks);
    GrosseStriche->setObjectName("GrosseStriche");
    GrosseStriche->setChecked(axis_.BigTicks);
    grid->addWidget(GrosseStriche, 0, 0, 1, 3);
    // The upper limit of this distance is the axis length, checked in fieldsAccepted.
    Abstand = exactField("Abstand", axis_.TickDistance, ticks);
    addRow(grid, "Abstand:", Abstand, "cm");
    KleineStriche = new QCheckBox("Kleine Striche", ticks);
    KleineStriche->setObjectName("KleineStriche");
    KleineStriche->setChecked(axis_.SmallTicks);
    grid->addWidget(KleineStriche, grid->rowCount(), 0, 1, 3);
    // The spin box limits the count to 1…MaxSmallTicks.
    Anzahl = spin("Anzahl", 1, TAxis::MaxSmallTicks, axis_.SmallTickCount, ticks);
    addRow(grid, "Anzahl:", Anzahl);

    auto* align = new QGroupBox("Ausrichtung", ticks);
    align->setObjectName("StrichAusrichtung");
    auto* alignColumn = new QVBoxLayout(align);
    tickAlign_[0] = radio("StrichUnten", "unten/links", align);
    tickAlign_[1] = radio("StrichMitte", "mittig", align);
    tickAlign_[2] = radio("StrichOben", "oben/rechts", align);
    for (QRadioButton* b : tickAlign_)
        alignColumn->addWidget(b);
    // A stored TickAlign above 2 checks the last button, and writeBack then stores 2.
    tickAlign_[std::min<int>(axis_.TickAlign, 2)]->setChecked(true);
    grid->addWidget(align, grid->rowCount(), 0, 1, 3);

    auto* guideRow = new QHBoxLayout;
    Hilfslinien = new QCheckBox("Hilfslinien", ticks);
    Hilfslinien->setObjectName("Hilfslinien");
    Hilfslinien->setChecked(axis_.GuideLines);
    HilfslinienAttr = new QPushButton("Attr.", ticks);
    HilfslinienAttr->setObjectName("HilfslinienAttr");
    HilfslinienAttr->setToolTip("Linienattribute der Hilfslinien");
    connect(HilfslinienAttr, &QPushButton::clicked, this, &TAxisdlg::editGuidePen);
    guideRow->addWidget(Hilfslinien);
    guideRow->addStretch();
    guideRow->addWidget(HilfslinienAttr);
    grid->addLayout(guideRow, grid->rowCount(), 0, 1, 3);
    column->addWidget(ticks);
    column->addStretch();

    for (QCheckBox* b : {GrosseStriche, KleineStriche, Hilfslinien})
        connect(b, &QCheckBox::toggled, this, &TAxisdlg::updateEnabled);
}

void TAxisdlg::buildLabels(QVBoxLayout* column) {
    auto* labels = new QGroupBox("Beschriftung", this);
    auto* grid = new QGridLayout(labels);
    sichtbar = new QCheckBox("sichtbar", labels);
    sichtbar->setObjectName("sichtbar");
    sichtbar->setChecked(axis_.LabelsVisible);
    grid->addWidget(sichtbar, 0, 0, 1, 3);
    // General format, because label start and step may be tiny or huge and two decimals would hide
    // them.
    Start = exactField("Start", axis_.LabelStart, labels, true);
    Schritt = exactField("Schritt", axis_.LabelStep, labels, true);
    addRow(grid, "Start:", Start);
    addRow(grid, "Schritt:", Schritt);

    Format = new QComboBox(labels);
    Format->setObjectName("Format");
    Format->addItems({"allgemein", "Fließkomma", "Festkomma", "Währung"});
    // A stored format outside the four leaves the combo empty (index -1).
    Format->setCurrentIndex(itemOfFormat(axis_.LabelFormat));
    addRow(grid, "Format:", Format);

    auto* align = new QGroupBox("Ausrichtung", labels);
    align->setObjectName("BeschriftungAusrichtung");
    auto* alignColumn = new QVBoxLayout(align);
    labelsBelow_ = radio("BeschriftungUnten", "unten/links", align);
    labelsAbove_ = radio("BeschriftungOben", "oben/rechts", align);
    alignColumn->addWidget(labelsBelow_);
    alignColumn->addWidget(labelsAbove_);
    (axis_.LabelsBelow ? labelsBelow_ : labelsAbove_)->setChecked(true);
    grid->addWidget(align, grid->rowCount(), 0, 1, 3);

    // Values outside these ranges are clamped when shown, and OK stores the clamped value.
    Genauigkeit = spin("Genauigkeit", 1, 100, axis_.LabelPrecision, labels);
    Genauigkeit->setToolTip("gültige Stellen");
    Nachkommastellen = spin("Nachkommastellen", 0, 15, axis_.LabelDigits, labels);
    addRow(grid, "Genauigkeit:", Genauigkeit);
    addRow(grid, "Nachkommastellen:", Nachkommastellen);
    Textattribute = new QPushButton("Textattribute", labels);
    Textattribute->setObjectName("Textattribute");
    Textattribute->setToolTip("Schrift der Beschriftung");
    connect(Textattribute, &QPushButton::clicked, this, &TAxisdlg::editLabelFont);
    grid->addWidget(Textattribute, grid->rowCount(), 0, 1, 3, Qt::AlignLeft);
    column->addWidget(labels);
    column->addStretch();

    connect(sichtbar, &QCheckBox::toggled, this, &TAxisdlg::updateEnabled);
}

// A part that is switched off shows its fields disabled; they are not checked on OK.
void TAxisdlg::updateEnabled() {
    const bool big = GrosseStriche->isChecked();
    Abstand->setEnabled(big);
    Anzahl->setEnabled(KleineStriche->isChecked());
    HilfslinienAttr->setEnabled(Hilfslinien->isChecked());
    const bool labels = sichtbar->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{Start, Schritt, Format, labelsBelow_, labelsAbove_,
                                         Genauigkeit, Nachkommastellen, Textattribute})
        w->setEnabled(labels);
}

void TAxisdlg::editGuidePen() {
    // The guide lines have a pen of their own: the sub-dialog works on the current
    // attributes, so they hold the guide pen (and no arrows) while it is open and get the
    // axis line's values back afterwards.
    ProgramState& st = state();
    const LineDefaults line = st.Line;
    const ArrowDefaults arrow = st.Arrow;
    st.Line = guidePen_;
    st.Arrow.AtEnd = st.Arrow.AtStart = false;
    // Only a confirmed sub-dialog changes guidePen_. The saved line and arrow values go back in
    // both cases, so the axis line's pen is not touched.
    if (editLineAttributes(this)) {
        guidePen_ = st.Line;
    }
    st.Line = line;
    st.Arrow = arrow;
}

void TAxisdlg::editLabelFont() {
    // fontConfirmed_ is set only when the sub-dialog is confirmed, so cancelling does not
    // overwrite the template's font.
    if (const std::optional<LabelFont> chosen = chooseLabelFont(labelFont_, this)) {
        labelFont_ = *chosen;
        fontConfirmed_ = true;
    }
}

bool TAxisdlg::fieldsAccepted() {
    // x and y are checked as lengths and the length against 1…LengthMax. This comes first because
    // the length is the upper limit of the tick distance. For example, a length of 5 allows
    // distances from 0.1 to 5.
    if (!lengthsValid({x_, y_}) || !fieldsValid({{Laenge, MinLength, LengthMax}})) return false;
    // When the field is unchanged, this is the axis' exact length in its current orientation.
    const double length = editedValue(Laenge, axis_.Length());
    return fieldsValid({{Abstand, MinTickDistance, length},
                        {Start, -LabelLimit, LabelLimit},
                        {Schritt, -LabelLimit, LabelLimit}});
}

// Fixed-point labels with too few decimals for the step would show equal or misleading
// numbers; the user may go on or correct the decimals.
bool TAxisdlg::roundingAccepted() {
    // Only the fixed-point item is passed on as such; every other item, and no item at all, is
    // checked as general labels.
    const uint8_t format =
        Format->currentIndex() == itemOfFormat(FixedLabels) ? FixedLabels : GeneralLabels;
    // Hidden labels, or a step the chosen decimals can show, need no question.
    if (!sichtbar->isChecked() ||
        !TAxis::LabelsRounded(format, editedValue(Schritt, axis_.LabelStep),
                              Nachkommastellen->value()))
        return true;
    if (messages().ask(labelsRoundedWarning(), MsgIcon::Warning, MsgButtons::OkCancel) ==
        MsgAnswer::Ok)
        return true;
    // Cancel keeps the dialog open with the decimals selected for correction.
    Nachkommastellen->setFocus();
    Nachkommastellen->selectAll();
    return false;
}

void TAxisdlg::accept() {
    // The field check runs first: roundingAccepted reads Schritt through editedValue, which gives
    // 0 for text that is no number.
    if (!fieldsAccepted() || !roundingAccepted()) return;
    writeBack();
    QDialog::accept();
}

void TAxisdlg::writeBack() {
    TAxis& a = axis_;
    // editedValue keeps the exact coordinates when the fields were not edited, so OK does not
    // round them to two decimals.
    a.SetX(editedValue(x_, a.X()));
    a.SetY(editedValue(y_, a.Y()));
    // Read before Horizontal changes: a.Length() is still the dimension the field showed. The
    // value then goes to the dimension of the new orientation, and the other dimension keeps its
    // value.
    const double length = editedValue(Laenge, a.Length());
    a.Horizontal = horizontal_->isChecked();
    if (a.Horizontal)
        a.SetWidth(length);
    else
        a.SetHeight(length);
    a.BigTicks = GrosseStriche->isChecked();
    // Checked against the new length; a disabled field with an invalid value keeps the old
    // distance.
    a.TickDistance = valueIfValid(Abstand, MinTickDistance, length, a.TickDistance);
    a.SmallTicks = KleineStriche->isChecked();
    a.SmallTickCount = Anzahl->value();
    // The checked button's index; with none checked, the alignment becomes 0.
    a.TickAlign = uint8_t(tickAlign_[1]->isChecked() ? 1 : tickAlign_[2]->isChecked() ? 2 : 0);
    a.GuideLines = Hilfslinien->isChecked();
    a.LabelsVisible = sichtbar->isChecked();
    a.LabelStart = valueIfValid(Start, -LabelLimit, LabelLimit, a.LabelStart);
    a.LabelStep = valueIfValid(Schritt, -LabelLimit, LabelLimit, a.LabelStep);
    // A format the list does not offer stays until the user picks one.
    if (Format->currentIndex() >= 0) a.LabelFormat = formatOfItem[Format->currentIndex()];
    a.LabelsBelow = labelsBelow_->isChecked();
    a.LabelPrecision = Genauigkeit->value();
    a.LabelDigits = Nachkommastellen->value();

    // The chosen pen and font go to the parts that the rebuild copies them from.
    a.EnsureParts(state().Arrow.AtEnd, state().Arrow.AtStart, state().Text.Alignment);
    // The counterpart of the StoreLineDefaults call in the constructor, which gave the line
    // sub-dialog the axis line's pen.
    if (lineConfirmed_) a.AxisLine()->TakeLineDefaults();
    if (fontConfirmed_) {
        ttext& model = *a.LabelTemplate();
        model.FontName = labelFont_.Name;
        model.FontStyle = labelFont_.Style;
        model.PenColor = labelFont_.Colour;
        model.SetSize(labelFont_.Size);
    }
    // The rebuild regenerates every child from the settings, taking pen and font from the axis
    // line and label template set above.
    a.RebuildAxis();
    // The pen read when the dialog opened, or the one chosen since: the parts the rebuild
    // read it from may have been built in the other orientation.
    if (a.GuideLines) a.SetGuidePen(guidePen_);
    a.UpdatePixels();
    finishShapeEdit(a, false, false);
}

} // namespace papyrin
