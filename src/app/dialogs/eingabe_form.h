#pragma once
// The entry editor "Eintrag bearbeiten...": the fields of one library entry and the
// commands that add it, change the chosen entry or delete it.
#include "library/library_browser.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

namespace papyrin {

class TEingabeForm : public QDialog {
    Q_OBJECT
  public:
    TEingabeForm(LibraryBrowser& browser, QWidget* parent = nullptr);

    // Fills the fields from the browser's chosen entry.
    void showEntry();
    EntryFields fields() const;

    // Told after every change of the library.
    std::function<void()> libraryChanged;
    // The file dialog for "Dateiname suchen" (replaced by tests): empty when cancelled.
    std::function<QString(const QString& title, const QString& folder)> chooseFile;

    void NeuerEintrag();
    void VeraenderterEintrag();
    void EintragLoeschen();
    void DateinameSuchen();

  private:
    void run(const QString& refused);
    void updateButtons();
    // The name an entry stores for a chosen file: bare when it lies beside the library.
    QByteArray storedName(const QString& file) const;

    LibraryBrowser& browser_;
    QLineEdit* area_;
    QLineEdit* content_;
    QLineEdit* remark_;
    QLineEdit* task_;
    QLineEdit* solution_;
    QPushButton* add_;
    QPushButton* change_;
    QPushButton* delete_;
};

} // namespace papyrin
