#pragma once
// "Gruppenobjekt": a group or the whole page. Everything happens on a working copy, which
// replaces the group's contents only on OK: the children are listed one line each, can be
// added from a document file, edited in their own dialogs, deleted, saved to a file,
// grouped and ungrouped and given line and fill attributes; a group also has its position
// and its dimension.
#include <QDialog>
#include <QPointF>

#include <memory>

class QLineEdit;
class QListWidget;

namespace papyrin {

class HiddenMarks;
class TKomplex;

class TKomplexdlg : public QDialog {
    Q_OBJECT
  public:
    explicit TKomplexdlg(TKomplex& group, QWidget* parent = nullptr);
    ~TKomplexdlg() override;
    // Without a working copy the dialog does not open.
    int exec() override;
    void accept() override;
    void reject() override;

    // The buttons' work on the listed selection, without asking: the objects of a document
    // file's first page added at a page position, and the selected children written to a
    // document file. False when nothing was added or written.
    bool addFromFile(const QString& fileName, QPointF where);
    bool saveSelected(const QString& fileName);
    void deleteSelected();
    void groupSelected();
    void ungroupSelected();
    void setDimension(double width, double height);

  private:
    QWidget* addButton(const QString& text, const QString& hint, void (TKomplexdlg::*slot)());
    void showChildren();
    void takeListSelection();
    void askAdd();
    void askSave();
    void editSelected();
    void askDimension();
    void lineAttributes();
    void fillAttributes();
    void finishGroup();

    TKomplex& group_;
    bool page_;
    std::unique_ptr<HiddenMarks> hiddenMarks_;
    std::unique_ptr<TKomplex> copy_;
    QLineEdit* x_;
    QLineEdit* y_;
    QListWidget* Objekte;
};

void registerGroupDialog();

} // namespace papyrin
