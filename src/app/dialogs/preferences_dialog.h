#pragma once
// "Allgemeine Voreinstellungen": the four general preferences of the configuration.
#include <QDialog>

class QCheckBox;

namespace papyrin {

class TVoreinstellungenDlg : public QDialog {
    Q_OBJECT
  public:
    explicit TVoreinstellungenDlg(QWidget* parent = nullptr);
    // Writes the preferences into the program state.
    void accept() override;

  private:
    QCheckBox* DruckIgnorieren;
    QCheckBox* BildschirmIgnorieren;
    QCheckBox* OleSeparat;
    QCheckBox* Anfuehrungszeichen;
};

} // namespace papyrin
