#pragma once
// "Einstellungen für Speichern": the pixel size of a page saved as a picture. The area is
// the box of the page's objects; its pixels follow a pixels-per-cm factor per direction,
// linked while the aspect ratio is kept.
#include <QDialog>

#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace papyrin {

struct PictureExportSettings {
    static constexpr double DefaultPixelsPerCm = 190.5;

    double widthCm = 0, heightCm = 0;
    double pixelsPerCmX = DefaultPixelsPerCm, pixelsPerCmY = DefaultPixelsPerCm;
    int pixelWidth = 0, pixelHeight = 0;
    bool keepAspect = true;
    bool blackAndWhite = false;
    int quality = 75; // JPEG, per cent
    bool jpeg = false;

    // The area to save, in cm; the pixel size follows the factors.
    void setArea(double width, double height);
    // A typed pixel count: its factor follows, and with the aspect kept the other
    // direction too. Text that is no whole number changes nothing (false).
    bool setPixelWidth(const QString& text);
    bool setPixelHeight(const QString& text);
    // The memory the picture needs at the given depth.
    int64_t bytesNeeded(int bitsPerPixel) const;
};

class TSavePicdlg : public QDialog {
    Q_OBJECT
  public:
    TSavePicdlg(const PictureExportSettings& settings, QWidget* parent = nullptr);
    const PictureExportSettings& settings() const { return settings_; }

    // The memory question: OK goes back to the dialog, Abbrechen closes it unsaved.
    void accept() override;

  private:
    void Edit1Change(bool width);
    void show(bool width);

    PictureExportSettings settings_;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QSpinBox* SpinEdit1;
    bool updating_ = false;
};

} // namespace papyrin
