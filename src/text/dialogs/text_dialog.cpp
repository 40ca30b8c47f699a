/*
 * Runs the property dialog of text objects. The constructor fills the fields from the text, and
 * nothing reaches the object until accept. accept validates every numeric field, applies text
 * typed in the separate plain-text editor, copies the fields back and marks the document changed.
 * Colours from the colour buttons and edited text are held in the dialog until then, so cancelling
 * leaves the object unchanged. registerTextDialog installs the dialog as the text objects'
 * property editor, with text editing disabled for the program's default objects.
 */
#include "text/dialogs/text_dialog.h"

#include "document/document.h"
#include "document/input_check.h"
#include "document/program_state.h"
#include "document/property_editors.h"
#include "platform/canvas.h"
#include "platform/messages.h"
#include "platform/number_format.h"
#include "platform/windows1252.h"
#include "text/text.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace papyrin {
namespace {

// The "Art" items and the ruling kinds they stand for.
constexpr uint8_t rulingOfItem[] = {RulingPlain, RulingCells, RulingDigitCells, RulingAllCells};

// Returns −1 for a ruling not in the list, which leaves the combo box without a current item.
int itemOfRuling(uint8_t ruling) {
    for (int i = 0; i < 4; ++i)
        if (rulingOfItem[i] == ruling) return i;
    return -1;
}

// Returns nothing when cancelled, so the caller keeps its previous text. The dialog's parent is
// whichever window is active.
std::optional<QString> memoDialog(const QString& text) {
    QDialog d(QApplication::activeWindow());
    d.setWindowTitle("Text eingeben");
    auto* layout = new QVBoxLayout(&d);
    auto* memo = new QPlainTextEdit(text, &d);
    memo->setObjectName("Memo");
    layout->addWidget(memo);
    auto* buttons = new QDialogButtonBox(&d);
    buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    buttons->addButton("Abbrechen", QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    layout->addWidget(buttons);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return memo->toPlainText();
}

std::optional<int32_t> pickColour(int32_t colour, QWidget* parent) {
    const QColor c = QColorDialog::getColor(colorFromRgb(colour), parent);
    // A cancelled colour dialog returns an invalid colour, which is reported as no choice.
    if (!c.isValid()) return std::nullopt;
    return rgbFromColor(c);
}

} // namespace

// Both colours are copied into the dialog and written to the text only in applyFields.
// editPlainText starts as memoDialog; editText does nothing while it is unset.
TTextdlg::TTextdlg(ttext& text, bool textEditable, QWidget* parent)
    : QDialog(parent), text_(text), textEditable_(textEditable), textColour_(text.PenColor),
      rulingColour_(text.RulingColour) {
    setObjectName("TTextdlg");
    setWindowTitle("Text");
    editPlainText = memoDialog;
    buildFields();
    updateEnabled();
}

QLineEdit* TTextdlg::field(const char* name, const QString& value) {
    auto* e = new QLineEdit(value, this);
    e->setObjectName(name);
    return e;
}

void TTextdlg::buildFields() {
    const ttext& t = text_;
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    int row = 0;
    auto addRow = [&](const char* label, QWidget* w, const char* unit = nullptr) {
        grid->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
        grid->addWidget(w, row, 1);
        if (unit) grid->addWidget(new QLabel(QString::fromUtf8(unit), this), row, 2);
        ++row;
    };
    x_ = field("x", formatFixed(t.X(), 15, 2));
    y_ = field("y", formatFixed(t.Y(), 15, 2));
    x_->setToolTip("von der linken, oberen Ecke");
    y_->setToolTip("von der linken, oberen Ecke");
    width_ = field("Breite", formatFixed(t.Width(), 15, 2));
    height_ = field("Hoehe", formatFixed(t.Height(), 15, 2));
    addRow("x=", x_, "cm");
    addRow("y=", y_, "cm");
    addRow("Breite:", width_, "cm");
    addRow("Höhe:", height_, "cm");

    ruling_ = new QComboBox(this);
    ruling_->setObjectName("Art");
    ruling_->addItems({"keine Karos", "Karos", "Zahlen in Karos", "Alles in Karos"});
    // itemOfRuling may give −1 here. updateEnabled then treats the text as ruled, because −1 is
    // not item 0.
    ruling_->setCurrentIndex(itemOfRuling(t.Ruling));
    addRow("Art:", ruling_);
    penStyle_ = new QComboBox(this);
    penStyle_->setObjectName("Stil");
    penStyle_->addItems({"durchgezogen", "gestrichelt", "gepunktet", "Strich-Punkt",
                         "Strich-Punkt-Punkt", "unsichtbar"});
    // Stored styles above 5 show as the last item, and OK then stores 5.
    penStyle_->setCurrentIndex(std::clamp<int>(t.PenStyle, 0, 5));
    addRow("Stil:", penStyle_);
    penWidth_ = field("Dicke", formatFixed(t.PenWidth, 15, 2));
    penWidth_->setToolTip("nur bei durchgezogener Linie wirksam");
    addRow("Dicke:", penWidth_, "mm");
    // Cell sizes are stored in cm but edited in whole mm: 0.5 cm shows as 5.
    cellWidth_ = field("Karobreite", QString::number(std::lround(t.CellWidth * 10)));
    cellHeight_ = field("Karohoehe", QString::number(std::lround(t.CellHeight * 10)));
    addRow("Karobreite:", cellWidth_, "mm");
    addRow("Karohöhe:", cellHeight_, "mm");
    rulingColourButton_ = new QPushButton("Karo-Farbe", this);
    rulingColourButton_->setObjectName("KaroFarbe");
    connect(rulingColourButton_, &QPushButton::clicked, this, [this] {
        if (auto c = pickColour(rulingColour_, this)) rulingColour_ = *c;
    });
    grid->addWidget(rulingColourButton_, row++, 1);

    face_ = new QComboBox(this);
    face_->setObjectName("Schriftart");
    face_->setEditable(true);
    face_->addItems(QFontDatabase::families());
    // Font names are stored as Windows-1252 bytes and converted in both directions.
    face_->setCurrentText(fromWindows1252(t.FontName));
    addRow("Schriftart:", face_);
    size_ = new QComboBox(this);
    size_->setObjectName("Groesse");
    size_->setEditable(true);
    for (int s : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        size_->addItem(QString::number(s));
    // The size shows rounded: 12.4 points appears as 12.
    size_->setCurrentText(QString::number(std::lround(t.FontSize)));
    addRow("Größe:", size_);
    auto* styles = new QHBoxLayout;
    bold_ = new QCheckBox("Fett", this);
    italic_ = new QCheckBox("Kursiv", this);
    underline_ = new QCheckBox("Unterstrichen", this);
    bold_->setChecked(t.FontStyle & 1);
    italic_->setChecked(t.FontStyle & 2);
    underline_->setChecked(t.FontStyle & 4);
    auto* textColour = new QPushButton("Schriftfarbe", this);
    textColour->setObjectName("Schriftfarbe");
    connect(textColour, &QPushButton::clicked, this, [this] {
        if (auto c = pickColour(textColour_, this)) textColour_ = *c;
    });
    for (QWidget* w : std::initializer_list<QWidget*>{bold_, italic_, underline_, textColour})
        styles->addWidget(w);
    layout->addLayout(styles);

    auto* margins = new QGroupBox("Rand", this);
    auto* marginForm = new QFormLayout(margins);
    left_ = field("links", formatFixed(t.InnerLeft, 15, 2));
    right_ = field("rechts", formatFixed(t.InnerRight, 15, 2));
    top_ = field("oben", formatFixed(t.InnerTop, 15, 2));
    bottom_ = field("unten", formatFixed(t.InnerBottom, 15, 2));
    marginForm->addRow("links", left_);
    marginForm->addRow("rechts", right_);
    marginForm->addRow("oben", top_);
    marginForm->addRow("unten", bottom_);
    layout->addWidget(margins);
    auto* spacingRow = new QHBoxLayout;
    spacing_ = field("Zeilenabstand", QString::number(t.LineSpacing));
    spacingRow->addWidget(new QLabel("Zeilenabstand:", this));
    spacingRow->addWidget(spacing_);
    spacingRow->addWidget(new QLabel("% der Schrifthöhe", this));
    layout->addLayout(spacingRow);

    auto* alignment = new QGroupBox("Ausrichtung", this);
    auto* alignRow = new QHBoxLayout(alignment);
    alignLeft_ = new QRadioButton("linksbündig", alignment);
    alignCentre_ = new QRadioButton("zentriert", alignment);
    alignRight_ = new QRadioButton("rechtsbündig", alignment);
    for (QRadioButton* b : {alignLeft_, alignCentre_, alignRight_})
        alignRow->addWidget(b);
    (t.Alignment == 2   ? alignCentre_
     : t.Alignment == 1 ? alignRight_
                        : alignLeft_)
        ->setChecked(true);
    layout->addWidget(alignment);
    vcenter_ = new QCheckBox("vertikal zentriert", this);
    vcenter_->setChecked(t.VCenter == 1);
    sameAttributes_ = new QCheckBox("Attribute des ganzen Textes gleich", this);
    layout->addWidget(vcenter_);
    layout->addWidget(sameAttributes_);
    editTextButton_ = new QPushButton("Text bearbeiten", this);
    editTextButton_->setObjectName("TextBearbeiten");
    // Text editing is disabled for default objects; see registerTextDialog.
    editTextButton_->setEnabled(textEditable_);
    connect(editTextButton_, &QPushButton::clicked, this, &TTextdlg::editText);
    layout->addWidget(editTextButton_);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton("OK", QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton("Abbrechen", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The signal is connected only after the initial index is set, so construction does not fire
    // it; the constructor calls updateEnabled itself.
    connect(ruling_, &QComboBox::currentIndexChanged, this, [this] { updateEnabled(); });
}

void TTextdlg::updateEnabled() {
    // Line style, line width, ruling colour and cell sizes apply only to a ruled text; item 0
    // means no ruling.
    const bool cells = ruling_->currentIndex() != 0;
    for (QWidget* w : std::initializer_list<QWidget*>{penStyle_, penWidth_, rulingColourButton_,
                                                      cellWidth_, cellHeight_})
        w->setEnabled(cells);
}

bool TTextdlg::checkFields() {
    struct Bound {
        QLineEdit* field;
        double lower, upper;
    };
    // The nullptr row stands for the editable size combo box, limited to 2..1000. Fields are
    // checked in this order, and the first one that fails gets the focus.
    const Bound bounds[] = {{x_, -20, 40},       {y_, -20, 40},        {width_, -20, 40},
                            {height_, -20, 40},  {cellWidth_, 1, 200}, {cellHeight_, 1, 200},
                            {penWidth_, 0, 200}, {nullptr, 2, 1000},   {left_, 0, 20},
                            {right_, 0, 20},     {top_, 0, 20},        {bottom_, 0, 20},
                            {spacing_, 0, 10000}};
    for (const Bound& b : bounds) {
        QWidget* w = b.field ? static_cast<QWidget*>(b.field) : size_;
        const QString text = b.field ? b.field->text() : size_->currentText();
        if (!CheckFloat(text, b.lower, b.upper)) {
            w->setFocus();
            return false;
        }
    }
    return true;
}

void TTextdlg::accept() {
    // This override also serves the OK button, because the connection to QDialog::accept
    // dispatches virtually.
    if (!checkFields()) return;
    // An empty, editable text that has not been edited yet opens the plain-text editor first.
    // Cancelling that editor still applies the other fields.
    if (text_.Chars.empty() && !editedText_ && textEditable_) editText();
    // The text typed in "Text eingeben" becomes the object's only now: "Abbrechen" leaves
    // the object as it was.
    if (editedText_) applyEditedText(*editedText_);
    applyFields();
    document().setChanged();
    QDialog::accept();
}

void TTextdlg::applyFields() {
    ttext& t = text_;
    // Dereferencing the parse result relies on checkFields having accepted every field first.
    auto value = [](QLineEdit* e) { return *parseDecimal(e->text()); };
    t.SetX(value(x_));
    t.SetY(value(y_));
    t.SetWidth(value(width_));
    t.SetHeight(value(height_));
    const int item = ruling_->currentIndex();
    // Without a chosen item the text keeps its ruling, also a school ruling that the
    // list does not offer.
    if (item >= 0) t.Ruling = rulingOfItem[item];
    t.PenStyle = uint8_t(penStyle_->currentIndex());
    t.PenWidth = value(penWidth_);
    // Cell sizes are rounded to whole mm: 7.6 becomes 8, stored as 0.8 cm.
    t.CellWidth = std::round(value(cellWidth_)) / 10;
    t.CellHeight = std::round(value(cellHeight_)) / 10;
    t.RulingColour = rulingColour_;
    t.PenColor = textColour_;
    t.FontName = toWindows1252(face_->currentText());
    t.FontStyle = uint8_t((bold_->isChecked() ? 1 : 0) | (italic_->isChecked() ? 2 : 0) |
                          (underline_->isChecked() ? 4 : 0));
    t.InnerLeft = value(left_);
    t.InnerRight = value(right_);
    t.InnerTop = value(top_);
    t.InnerBottom = value(bottom_);
    t.LineSpacing = int32_t(std::lround(value(spacing_)));
    t.Alignment = alignCentre_->isChecked() ? 2 : alignRight_->isChecked() ? 1 : 0;
    t.VCenter = vcenter_->isChecked() ? 1 : 0;
    // SetSize runs only when the rounded size changed, so a size of 12.4 points survives an
    // unchanged "12".
    const long size = std::lround(*parseDecimal(size_->currentText()));
    if (size != std::lround(t.FontSize)) t.SetSize(double(size));
    // Uniform attributes drop each character's own font and take the outline default. Only
    // unshifted characters take the text size, so raised or lowered ones keep theirs.
    if (sameAttributes_->isChecked()) {
        for (TcharWithAttr& c : t.Chars) {
            c.CharFont.reset();
            c.Outline = t.OutlineDefault;
            if (c.Shift == 0) c.Size = t.FontSize;
        }
    }
    // Caches are cleared after the first UpdatePixels and before FitBox, and pixels are updated
    // again once FitBox has set the box.
    t.ApplySubstitution(0, -1);
    t.UpdatePixels();
    t.ClearCaches();
    t.FitBox();
    t.UpdatePixels();
}

void TTextdlg::editText() {
    if (!editPlainText) return;
    // Only a non-empty text asks first, since its mixed formatting would be lost. Any answer other
    // than Yes leaves everything unchanged.
    if (!text_.Chars.empty() &&
        messages().ask(
            "Beachten Sie: Der Text wird anschließend einheitlich dargestellt. Unterschiedliche "
            "Formatierungen gehen verloren! Trotzdem bearbeiten?",
            MsgIcon::Confirmation, MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    const std::optional<QString> edited =
        editPlainText(editedText_.value_or(fromWindows1252(text_.PlainText(true))));
    // Cancelling the editor keeps any earlier edit.
    if (edited) editedText_ = *edited;
}

void TTextdlg::applyEditedText(const QString& edited) {
    text_.SetUnicodeText(edited);
    // New text turns AutoFit on before the box is fitted.
    text_.AutoFit = true;
    text_.ClearCaches();
    text_.FitBox();
}

void registerTextDialog() {
    setPropertyEditor(ttext::Code, [](Tsimple& object) {
        auto& text = static_cast<ttext&>(object);
        const auto& defaults = state().DefaultObjects;
        // A text that is one of the program's default objects opens with text editing disabled.
        const bool prototype = std::any_of(defaults.begin(), defaults.end(),
                                           [&](const auto& d) { return d.get() == &object; });
        text.PublishAttributes();
        TTextdlg dialog(text, !prototype, QApplication::activeWindow());
        // OK maps to ModalOk; closing or Abbrechen maps to ModalCancel.
        return dialog.exec() == QDialog::Accepted ? ModalOk : ModalCancel;
    });
}

} // namespace papyrin
