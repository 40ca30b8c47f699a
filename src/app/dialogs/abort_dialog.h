#pragma once
// "Drucken...": the window shown while a job prints, with the document name, the page
// being printed and a button that ends the job after asking.
#include <QDialog>

class QLabel;

namespace papyrin {

class TAbortdlg : public QDialog {
    Q_OBJECT
  public:
    explicit TAbortdlg(const QString& documentName, QWidget* parent = nullptr);
    void showPage(int pageNumber);
    // False once the user confirmed the abort.
    bool printing() const { return printing_; }
    void CancelBtnClick();

  protected:
    void changeEvent(QEvent* event) override;
    void reject() override { CancelBtnClick(); }

  private:
    QLabel* Seite;
    bool printing_ = true;
};

} // namespace papyrin
