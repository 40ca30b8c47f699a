/*
 * Keeps the pixel size of an exported picture in step with its size in cm through one
 * pixels-per-cm factor for each direction. A dialog shows that size in two edits. A typed count
 * sets its own factor, and when the aspect is kept it also recomputes the other direction, which
 * is then written into the other edit. A flag stops that write from re-entering the change
 * handler. On OK the pixel size must pass a memory check before the dialog closes.
 */
#include "app/dialogs/save_picture_dialog.h"

#include "document/dialogs/dialog_buttons.h"

#include "app/zoom.h"
#include "platform/memory_status.h"
#include "platform/messages.h"
#include "platform/number_format.h"
#include "platform/numbers.h"
#include <QDialogButtonBox>

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <optional>

namespace papyrin {
namespace {

// Only a positive integer after trimming counts: "0", "-5", "12.5" and empty text all give
// nullopt.
std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value > 0 ? std::optional<int>(value) : std::nullopt;
}

} // namespace

void PictureExportSettings::setArea(double width, double height) {
    widthCm = width;
    heightCm = height;
    // For example, 10 cm at the default 190.5 pixels per cm gives 1905 pixels.
    pixelWidth = nearest(width * pixelsPerCmX);
    pixelHeight = nearest(height * pixelsPerCmY);
}

bool PictureExportSettings::setPixelWidth(const QString& text) {
    const auto pixels = wholeNumber(text);
    // A zero area would make the division below meaningless, so the settings stay as they are and
    // false is returned.
    if (!pixels || widthCm <= 0) return false;
    pixelWidth = *pixels;
    // For example, 1000 pixels over 10 cm gives 100 per cm; with the aspect kept, a 5 cm height
    // then becomes 500 pixels.
    pixelsPerCmX = pixelWidth / widthCm;
    if (keepAspect) {
        pixelsPerCmY = pixelsPerCmX;
        pixelHeight = nearest(heightCm * pixelsPerCmY);
    }
    return true;
}

bool PictureExportSettings::setPixelHeight(const QString& text) {
    const auto pixels = wholeNumber(text);
    if (!pixels || heightCm <= 0) return false;
    pixelHeight = *pixels;
    pixelsPerCmY = pixelHeight / heightCm;
    if (keepAspect) {
        pixelsPerCmX = pixelsPerCmY;
        pixelWidth = nearest(widthCm * pixelsPerCmX);
    }
    return true;
}

int64_t PictureExportSettings::bytesNeeded(int bitsPerPixel) const {
    // The pixel count is divided by 8 in whole numbers before it is multiplied by the depth: 3 by
    // 3 pixels at 32 bits gives 32 * (9 / 8) = 32 bytes.
    return int64_t(bitsPerPixel) * (int64_t(pixelWidth) * pixelHeight / 8);
}

TSavePicdlg::TSavePicdlg(const PictureExportSettings& settings, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setObjectName("TSavePicdlg");
    setWindowTitle("Einstellungen für Speichern");
    auto* form = new QFormLayout;
    auto* Label9 = new QLabel(formatFixed(settings_.widthCm) + " cm");
    Label9->setObjectName("Label9");
    auto* Label10 = new QLabel(formatFixed(settings_.heightCm) + " cm");
    Label10->setObjectName("Label10");
    form->addRow("Breite:", Label9);
    form->addRow("Höhe:", Label10);
    Edit1 = new QLineEdit;
    Edit1->setObjectName("Edit1");
    Edit2 = new QLineEdit;
    Edit2->setObjectName("Edit2");
    form->addRow("Breite in Pixel:", Edit1);
    form->addRow("Höhe in Pixel:", Edit2);
    CheckBox1 = new QCheckBox("Seitenverhältnis beibehalten");
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setChecked(settings_.keepAspect);
    CheckBox2 = new QCheckBox("Schwarzweiß");
    CheckBox2->setObjectName("CheckBox2");
    CheckBox2->setChecked(settings_.blackAndWhite);
    auto* jpegGroup = new QGroupBox("JPG-Eigenschaften");
    jpegGroup->setObjectName("GroupBox2");
    auto* jpegForm = new QFormLayout(jpegGroup);
    SpinEdit1 = new QSpinBox;
    SpinEdit1->setObjectName("SpinEdit1");
    SpinEdit1->setRange(0, 100);
    SpinEdit1->setValue(settings_.quality);
    jpegForm->addRow("Qualität in %:", SpinEdit1);
    jpegGroup->setVisible(settings_.jpeg);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(CheckBox1);
    layout->addWidget(CheckBox2);
    layout->addWidget(jpegGroup);
    layout->addWidget(okCancelButtons(this));
    // Both edits are filled before the textChanged connections below exist, so these first texts
    // do not run Edit1Change.
    show(true);
    show(false);
    // One handler serves both edits; its argument tells which direction was typed.
    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(true); });
    connect(Edit2, &QLineEdit::textChanged, this, [this] { Edit1Change(false); });
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) { settings_.keepAspect = on; });
    connect(CheckBox2, &QCheckBox::toggled, this,
            [this](bool on) { settings_.blackAndWhite = on; });
    connect(SpinEdit1, &QSpinBox::valueChanged, this, [this](int q) { settings_.quality = q; });
}

void TSavePicdlg::show(bool width) {
    // While this is set, the textChanged raised by setText returns at once in Edit1Change. Without
    // it, the other edit would recompute the direction the user is typing in.
    updating_ = true;
    (width ? Edit1 : Edit2)
        ->setText(QString::number(width ? settings_.pixelWidth : settings_.pixelHeight));
    updating_ = false;
}

void TSavePicdlg::Edit1Change(bool width) {
    if (updating_) return;
    const QString text = (width ? Edit1 : Edit2)->text();
    // Text that is not a count changes nothing. The other edit is rewritten only when the aspect
    // is kept, because only then did its pixel count change.
    if ((width ? settings_.setPixelWidth(text) : settings_.setPixelHeight(text)) &&
        settings_.keepAspect)
        show(!width);
}

void TSavePicdlg::accept() {
    const QSize size(settings_.pixelWidth, settings_.pixelHeight);
    // The memory test always assumes 32 bits per pixel, whatever format or black-and-white choice
    // is set.
    const bool fits = fitsBitmapBudget(size) &&
                      EnoughMemoryForBitmap(32, settings_.pixelWidth, settings_.pixelHeight);
    if (!fits) {
        const MsgAnswer answer =
            messages().ask("Speicher reicht für die Grafik nicht aus, verkleinern Sie Breite "
                           "oder Höhe!",
                           MsgIcon::Warning, MsgButtons::OkCancel);
        // OK leaves the dialog open so the size can be made smaller; any other answer closes it as
        // rejected.
        if (answer != MsgAnswer::Ok) QDialog::reject();
        return;
    }
    QDialog::accept();
}

} // namespace papyrin
