#pragma once
// "Funktion": the term of a stand-alone curve, its box on the page, the piece of the plane
// the box shows and its pen. OK accepts only a term that compiles.
#include <QDialog>

class QLineEdit;

namespace papyrin {

class TFunktion;

class TFunktiondlg : public QDialog {
    Q_OBJECT
  public:
    explicit TFunktiondlg(TFunktion& curve, QWidget* parent = nullptr);
    void accept() override;

  private:
    bool termAccepted();

    TFunktion& curve_;
    QLineEdit* Term;
    QLineEdit* x_;
    QLineEdit* y_;
    QLineEdit* xl;
    QLineEdit* yl;
    QLineEdit* xvon;
    QLineEdit* xbis;
    QLineEdit* yvon;
    QLineEdit* ybis;
    QByteArray term_; // the accepted term, without blanks
    bool lineConfirmed_ = false;
};

} // namespace papyrin
