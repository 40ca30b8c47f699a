#pragma once
// "Sonderzeichen": the 224 characters 32..255 of a chosen face; clicking one inserts it,
// in that face, at the caret of the text being edited.
#include <QDialog>

#include <functional>

class QComboBox;
class QListWidget;
class QListWidgetItem;

namespace papyrin {

class Tschooledit;

class TSonderzeichendlg : public QDialog {
    Q_OBJECT
  public:
    explicit TSonderzeichendlg(QWidget* parent = nullptr);

    // The editing control while a text is being edited, else null.
    std::function<Tschooledit*()> editor = [] { return nullptr; };

    QComboBox* fontBox() const { return fontBox_; }
    QListWidget* characters() const { return list_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void fill();
    void fontChosen();
    void characterClicked(QListWidgetItem* item);

    QComboBox* fontBox_;
    QListWidget* list_;
    bool filled_ = false;
};

// Inserts one character at the caret of an editing control in the given face, with the
// other current text attributes, and leaves the caret after it.
void insertSpecialCharacter(Tschooledit& edit, uint8_t code, const QByteArray& face);

} // namespace papyrin
