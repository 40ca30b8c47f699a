/*
 * Dialog for one picture, with position and size fields, crop margins in pixels, transparency and
 * pixel operations, and a preview. Edits stay in the widgets until applyTo copies them onto a
 * TBild. The preview runs applyTo on a clone and accept runs it on the picture itself, so both see
 * the same order of operations. The height-to-width ratio, the transparent colour and whether
 * automatic transparency is kept are held beside the widgets and updated by their handlers.
 */
#include "pictures/dialogs/bild_dialog.h"

#include "document/dialogs/dialog_fields.h"
#include "document/dialogs/dialog_registration.h"
#include "pictures/bild.h"
#include "platform/canvas.h"
#include "platform/number_format.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace papyrin {
namespace {

constexpr int PreviewSize = 160;

QString pixelSize(QSize size) {
    return QString("%1 x %2").arg(size.width()).arg(size.height());
}

// A fixed colour, or a picture without pixels, starts from the stored colour; otherwise the
// automatic choice from the image is offered.
int32_t startingTransparentColour(const TBild& picture) {
    const QImage& image = picture.Picture().image();
    if (picture.TransparentMode == TransparentFixed || image.isNull())
        return picture.TransparentColor;
    return rgbFromColor(QColor(automaticTransparentColor(image)));
}

} // namespace

// aspect_ is height over width, and it is 0 for zero width, which turns keepAspect off. Automatic
// transparency is kept only if the picture already uses it.
TBildDlg::TBildDlg(TBild& picture, QWidget* parent)
    : QDialog(parent), picture_(picture), original_(picture.Picture().image()),
      aspect_(picture.Width() != 0 ? picture.Height() / picture.Width() : 0),
      colour_(startingTransparentColour(picture)),
      keepAutomatic_(picture.Transparent && picture.TransparentMode == TransparentAuto) {
    setObjectName("TBildDlg");
    setWindowTitle("Grafik");
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* form = new QFormLayout;
    form->addRow("x=", x_ = lengthField("x", picture.X()));
    form->addRow("y=", y_ = lengthField("y", picture.Y()));
    form->addRow("Breite:", xl = lengthField("xl", picture.Width()));
    form->addRow("Höhe:", yl = lengthField("yl", picture.Height()));
    left->addLayout(form);
    Seitenverhaeltnis = new QCheckBox("Seitenverhältnis behalten", this);
    Seitenverhaeltnis->setObjectName("Seitenverhaeltnis");
    Seitenverhaeltnis->setChecked(true);
    left->addWidget(Seitenverhaeltnis);
    // editingFinished fires on Enter or on leaving the field, not on each keystroke.
    connect(xl, &QLineEdit::editingFinished, this, [this] { keepAspect(xl); });
    connect(yl, &QLineEdit::editingFinished, this, [this] { keepAspect(yl); });

    auto* crop = new QGroupBox("Beschneiden", this);
    auto* cropForm = new QFormLayout(crop);
    // Each crop margin may go up to the picture's longer side; all four start at 0.
    const int longest = std::max(original_.width(), original_.height());
    cropForm->addRow("Links:", Links = cropField("Links", longest));
    cropForm->addRow("Oben:", Oben = cropField("Oben", longest));
    cropForm->addRow("Rechts:", Rechts = cropField("Rechts", longest));
    cropForm->addRow("Unten:", Unten = cropField("Unten", longest));
    Format = new QLabel(this);
    Format->setObjectName("Format");
    auto* originalSize = new QLabel(pixelSize(original_.size()), this);
    originalSize->setObjectName("Original");
    cropForm->addRow("Format:", Format);
    cropForm->addRow("Original:", originalSize);
    left->addWidget(crop);
    layout->addLayout(left);

    auto* right = new QVBoxLayout;
    Vorschaubild = new QLabel(this);
    Vorschaubild->setObjectName("Vorschaubild");
    Vorschaubild->setFixedSize(PreviewSize, PreviewSize);
    Vorschaubild->setAlignment(Qt::AlignCenter);
    right->addWidget(Vorschaubild);
    auto* transparentRow = new QHBoxLayout;
    transparent = new QCheckBox("transparent", this);
    transparent->setObjectName("transparent");
    transparent->setChecked(picture.Transparent);
    auto* colour = new QPushButton("Transparent-Farbe", this);
    colour->setObjectName("TransparentFarbe");
    connect(colour, &QPushButton::clicked, this, &TBildDlg::chooseTransparentColour);
    transparentRow->addWidget(transparent);
    transparentRow->addWidget(colour);
    right->addLayout(transparentRow);
    right->addWidget(Drehen = operation("Drehen", "Um 90° drehen"));
    right->addWidget(SpiegelnLR = operation("SpiegelnLR", "Spiegeln: Links <--> Rechts"));
    right->addWidget(SpiegelnOU = operation("SpiegelnOU", "Spiegeln: Oben <--> Unten"));
    right->addWidget(Graustufen = operation("Graustufen", "Graustufen"));
    connect(Drehen, &QCheckBox::toggled, this, &TBildDlg::turnToggled);
    auto* preview = new QPushButton("Vorschau", this);
    preview->setObjectName("Vorschau");
    connect(preview, &QPushButton::clicked, this, &TBildDlg::showPreview);
    right->addWidget(preview);
    right->addWidget(dialogButtons(this, "Grafik"));
    layout->addLayout(right);
    // The pixel operations have nothing to work on in a metafile.
    for (QWidget* w : std::initializer_list<QWidget*>{crop, transparent, colour, Drehen, SpiegelnLR,
                                                      SpiegelnOU, Graustufen})
        w->setEnabled(!original_.isNull());
    // Fills the preview and the Format label before the dialog is first shown.
    showPreview();
}

QLineEdit* TBildDlg::lengthField(const QString& name, double value) {
    return numberField(name, value, this);
}

QSpinBox* TBildDlg::cropField(const QString& name, int upper) {
    auto* box = new QSpinBox(this);
    box->setObjectName(name);
    box->setRange(0, std::max(0, upper));
    box->setSuffix(" Pixel");
    return box;
}

QCheckBox* TBildDlg::operation(const QString& name, const QString& text) {
    auto* box = new QCheckBox(text, this);
    box->setObjectName(name);
    return box;
}

// With the ratio kept, the other size field follows the one just typed.
void TBildDlg::keepAspect(QLineEdit* changed) {
    // Does nothing when the box is off, the ratio is unknown or the typed text is not a valid
    // length, so the other field keeps its text.
    if (!Seitenverhaeltnis->isChecked() || !(aspect_ > 0) || !lengthsValid({changed})) return;
    const double value = fieldValue(changed);
    // Example: with ratio 0.5, typing width 12 gives height 6, and typing height 6 gives width 12.
    if (changed == xl)
        yl->setText(formatFixed(value * aspect_, 15));
    else
        xl->setText(formatFixed(value / aspect_, 15));
}

// A quarter turn exchanges the picture's width and height.
void TBildDlg::turnToggled() {
    const QString width = xl->text();
    xl->setText(yl->text());
    yl->setText(width);
    // Unchecking swaps the fields back and inverts the ratio again, so both return to where they
    // started.
    if (aspect_ > 0) aspect_ = 1 / aspect_;
}

void TBildDlg::chooseTransparentColour() {
    const QColor chosen = QColorDialog::getColor(colorFromRgb(colour_), this, "Transparent-Farbe");
    // A cancelled colour dialog gives an invalid colour and changes nothing.
    if (!chosen.isValid()) return;
    colour_ = rgbFromColor(chosen);
    // A picked colour replaces the automatic one and turns transparency on.
    keepAutomatic_ = false;
    transparent->setChecked(true);
}

void TBildDlg::applyTo(TBild& target) const {
    // Order: pixel operations first, then transparency, then position and size, and the four crop
    // margins last.
    target.Mirror(SpiegelnOU->isChecked(), SpiegelnLR->isChecked());
    if (Drehen->isChecked()) target.TurnQuarter();
    if (Graustufen->isChecked()) target.MakeGreyscale();
    // Automatic transparency follows the turned or mirrored corner pixel; a colour fixed
    // here would keep the old corner's.
    if (transparent->isChecked() && keepAutomatic_)
        target.Transparent = true;
    else if (transparent->isChecked())
        target.SetFixedTransparency(colour_);
    else
        target.Transparent = false;
    target.SetX(fieldValue(x_));
    target.SetY(fieldValue(y_));
    target.SetWidth(fieldValue(xl));
    target.SetHeight(fieldValue(yl));
    target.Crop(Links->value(), Oben->value(), Rechts->value(), Unten->value());
}

QImage TBildDlg::previewImage() const {
    // Works on a clone, so the preview leaves the picture untouched; the cast relies on Clone of a
    // TBild giving a TBild.
    std::unique_ptr<Tsimple> copy = picture_.Clone();
    auto& result = static_cast<TBild&>(*copy);
    applyTo(result);
    const QImage image = result.Picture().image();
    // A picture without pixels draws itself at preview size; the pixel operations are disabled for
    // it.
    if (image.isNull()) return result.Picture().renderImage(QSize(PreviewSize, PreviewSize));
    if (!result.Transparent) return image;
    // The transparency is shown as it would be applied, using the automatic colour of the
    // processed image or the fixed one.
    return withTransparentColor(image, result.TransparentMode == TransparentAuto
                                           ? automaticTransparentColor(image)
                                           : colorFromRgb(result.TransparentColor).rgb());
}

void TBildDlg::showPreview() {
    const QImage image = previewImage();
    // Shows the size after turning and cropping; without original pixels, the default QSize gives
    // "-1 x -1".
    Format->setText(pixelSize(original_.isNull() ? QSize() : image.size()));
    if (image.isNull()) {
        Vorschaubild->clear();
        return;
    }
    Vorschaubild->setPixmap(QPixmap::fromImage(
        image.scaled(PreviewSize, PreviewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TBildDlg::accept() {
    // Invalid lengths keep the dialog open and change nothing.
    if (!lengthsValid({x_, y_, xl, yl})) return;
    // The edited picture is changed in place through the reference the dialog holds.
    applyTo(picture_);
    finishShapeEdit(picture_, false, false);
    QDialog::accept();
}

void registerPictureDialogs() {
    // The same dialog and picture type are registered under both keys.
    registerDialog<TBildDlg, TBild>(7);
    registerDialog<TBildDlg, TBild>(42);
}

} // namespace papyrin
