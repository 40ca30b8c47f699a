#pragma once
// The library browser "Arbeitsblätter-Bibliothek" / "Bausteine-Bibliothek": areas,
// search word, entries with their remark, the preview with its pages, and the commands
// insert, print, open the entry's document and the library file commands. A tool window
// that lives as long as the program; the main window connects what reaches the document.
#include "library/library_browser.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace papyrin {

class TEingabeForm;

class TBlaetterdlg : public QDialog {
    Q_OBJECT
  public:
    explicit TBlaetterdlg(QWidget* parent = nullptr);
    ~TBlaetterdlg() override;

    LibraryBrowser& browser() { return browser_; }
    // Shows the mode's controls and caption.
    void setMode(LibraryMode mode);
    // Loads a library file (false: nothing could be read, the browser is empty) or
    // empties the browser.
    bool openLibrary(const QString& fileName);
    void clearLibrary();
    // Shows everything again after the library changed.
    void refresh();
    // Asks about an unsaved library; false when the user cancelled.
    bool confirmClose(bool withCancel = true);
    TEingabeForm* entryEditor() const { return editor_; }

    // What the window does outside the browser.
    std::function<void(std::unique_ptr<Tsimple>)> insertObject;
    std::function<void(EntryDocument&)> printDocument;
    std::function<void(const QString&)> openDocument;
    // A library was saved (or opened) under this name: remembered for the mode.
    std::function<void(const QString&)> libraryChosen;
    // The file dialogs (replaced by tests): a name, empty when cancelled.
    std::function<QString(const QString& title, const QString& folder)> chooseOpen;
    std::function<QString(const QString& proposed)> chooseSave;
    // Where a library that may not be written is saved instead (the user's folder).
    std::function<QString()> userFolder;
    // Libraries under this folder are never written over (the shipped ones).
    QString readOnlyFolder;

    // The commands of the buttons.
    void Einfuegen();
    void Drucken();
    void Neu();
    void Oeffnen();
    bool Speichern();
    void Schliessen();

    void reject() override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void build();
    void buildEditingPanel(QWidget* panel);
    void fillAreas();
    void fillEntries();
    void showEntry();
    void showPreview();
    void updateCaption();
    void areaChosen(int index);
    void entryChosen(int row);
    bool saveQuestion(bool withCancel);
    bool isShipped() const;

    LibraryBrowser browser_;
    QComboBox* areas_;
    QLineEdit* search_;
    QListWidget* entries_;
    QLabel* remark_;
    QCheckBox* solution_;
    QCheckBox* previewOn_;
    QLabel* preview_;
    QLabel* pageLabel_;
    QPushButton* next_;
    QPushButton* previous_;
    QPushButton* insert_;
    QPushButton* print_;
    QPushButton* edit_;
    QWidget* editingPanel_;
    TEingabeForm* editor_;
    bool filling_ = false;
};

} // namespace papyrin
