#pragma once
// "Kopf- und Fußzeile": the three header and three footer texts, with buttons that insert
// today's date, the page-number placeholder "#" or the document name at the caret of the
// edit last used, and "Textattribute" for the font of all six.
#include "app/page_setup.h"

#include <QDialog>

#include <functional>

class QLineEdit;

namespace papyrin {

class TKopfFussdlg : public QDialog {
    Q_OBJECT
  public:
    explicit TKopfFussdlg(const HeaderFooterTexts& texts, QWidget* parent = nullptr);
    HeaderFooterTexts texts() const;
    // "Textattribute": edits the header and footer text prototype.
    std::function<void()> editAttributes;

    // Inserts at the caret of the edit that had the focus last.
    void insertText(const QString& text);

  private:
    QLineEdit* edits_[6];
    QLineEdit* lastEdit_;
};

} // namespace papyrin
