#include "document/document.h"
#include "document/program_state.h"
#include "pictures/bild.h"
#include "pictures/dialogs/bild_dialog.h"
#include "platform/canvas.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace papyrin;

namespace {

// A 4 x 2 bitmap whose pixel (i, j) is rgb(60 i, 100 j, 7), in a box of 4 x 2 cm at (1, 1).
void makePicture(TBild& picture) {
    QImage image(4, 2, QImage::Format_RGB32);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 4; ++i)
            image.setPixel(i, j, qRgb(60 * i, 100 * j, 7));
    picture.SetPicture(PictureData::fromImage(image));
    picture.SetBounds(1, 1, 4, 2);
}

template <typename T> T* child(QDialog& dialog, const char* name) {
    T* found = dialog.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
}

} // namespace

TEST(PictureDialog, MirrorTurnGreyThenCropOnTheNewBoxAndOnlyOnOk) {
    TBild picture;
    makePicture(picture);
    const QByteArray before = picture.Picture().bytes();
    TBildDlg dialog(picture);
    EXPECT_EQ(dialog.windowTitle(), "Grafik");
    EXPECT_EQ(child<QLabel>(dialog, "Original")->text(), "4 x 2");
    child<QCheckBox>(dialog, "SpiegelnLR")->setChecked(true);
    child<QCheckBox>(dialog, "Drehen")->setChecked(true);
    // The turn exchanges the size fields.
    EXPECT_EQ(child<QLineEdit>(dialog, "xl")->text(), "2,00");
    EXPECT_EQ(child<QLineEdit>(dialog, "yl")->text(), "4,00");
    child<QCheckBox>(dialog, "Graustufen")->setChecked(true);
    child<QSpinBox>(dialog, "Links")->setValue(1); // of the turned picture, 2 columns wide
    dialog.showPreview();
    EXPECT_EQ(child<QLabel>(dialog, "Format")->text(), "1 x 4");
    EXPECT_EQ(dialog.previewImage().size(), QSize(1, 4));
    EXPECT_EQ(picture.Picture().bytes(), before); // the preview works on a copy

    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const QImage result = picture.Picture().image();
    ASSERT_EQ(result.size(), QSize(1, 4));
    // Mirrored left-right, then turned anticlockwise: pixel (i, j) is the source's (j, i);
    // the crop keeps column 1, grey (R + G + B) / 3.
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(qRed(result.pixel(0, j)), (60 * j + 100 + 7) / 3) << j;
    EXPECT_DOUBLE_EQ(picture.X(), 2); // the cut half of the 2 cm wide box
    EXPECT_DOUBLE_EQ(picture.Y(), 1);
    EXPECT_DOUBLE_EQ(picture.Width(), 1);
    EXPECT_DOUBLE_EQ(picture.Height(), 4);
    EXPECT_FALSE(document().isSaved());
}

TEST(PictureDialog, CancelLeavesThePictureAsItWas) {
    TBild picture;
    makePicture(picture);
    const QByteArray before = picture.Picture().bytes();
    TBildDlg dialog(picture);
    child<QCheckBox>(dialog, "Graustufen")->setChecked(true);
    child<QSpinBox>(dialog, "Unten")->setValue(1);
    dialog.showPreview();
    dialog.reject();
    EXPECT_EQ(picture.Picture().bytes(), before);
    EXPECT_DOUBLE_EQ(picture.Height(), 2);
    EXPECT_TRUE(document().isSaved());
}

TEST(PictureDialog, KeepsTheRatioAndMakesTheChosenColourTransparent) {
    TBild picture;
    makePicture(picture);
    TBildDlg dialog(picture);
    auto* width = child<QLineEdit>(dialog, "xl");
    auto* height = child<QLineEdit>(dialog, "yl");
    width->setText("8");
    emit width->editingFinished();
    EXPECT_EQ(height->text(), "4,00");
    height->setText("1");
    emit height->editingFinished();
    EXPECT_EQ(width->text(), "2,00");
    child<QCheckBox>(dialog, "Seitenverhaeltnis")->setChecked(false);
    width->setText("3");
    emit width->editingFinished();
    EXPECT_EQ(height->text(), "1");
    // Without a chosen colour the bottom-left pixel's is proposed.
    child<QCheckBox>(dialog, "transparent")->setChecked(true);
    const QImage preview = dialog.previewImage();
    EXPECT_EQ(qAlpha(preview.pixel(0, 1)), 0);
    EXPECT_EQ(qAlpha(preview.pixel(1, 1)), 255);
    dialog.accept();
    EXPECT_TRUE(picture.Transparent);
    EXPECT_EQ(picture.TransparentMode, TransparentFixed);
    EXPECT_EQ(picture.TransparentColor, rgbFromColor(QColor(qRgb(0, 100, 7))));
    EXPECT_DOUBLE_EQ(picture.Width(), 3);
    EXPECT_DOUBLE_EQ(picture.Height(), 1);
}

TEST(PictureDialog, AutomaticTransparencyStaysAutomaticThroughATurn) {
    TBild picture;
    makePicture(picture);
    picture.Transparent = true;
    picture.TransparentMode = TransparentAuto;
    TBildDlg dialog(picture);
    child<QCheckBox>(dialog, "Drehen")->setChecked(true);
    // The turned picture's bottom-left pixel is the source's top-left; the old bottom-left
    // colour now lies at (1, 3) and stays.
    const QImage preview = dialog.previewImage();
    EXPECT_EQ(qAlpha(preview.pixel(0, 3)), 0);
    EXPECT_EQ(qAlpha(preview.pixel(1, 3)), 255);
    dialog.accept();
    EXPECT_TRUE(picture.Transparent);
    EXPECT_EQ(picture.TransparentMode, TransparentAuto);
}
