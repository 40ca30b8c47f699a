#pragma once
// The two macro dialogs: "Makro speichern..." (name, description and instructions of the
// construction, written to its ".mak" file) and "Makro ausführen..." (the macros found,
// with the description of the selected one).
#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace papyrin {

class TGeoKomplex;
struct MacroEntry;

class TMakroSpeicherndlg : public QDialog {
    Q_OBJECT
  public:
    explicit TMakroSpeicherndlg(TGeoKomplex& macro, QWidget* parent = nullptr);
    // Refuses a name that is no plain file name; writes the fields into the construction.
    void accept() override;

  private:
    TGeoKomplex& macro_;
    QLineEdit* Bezeichnung;
    QPlainTextEdit* Beschreibung;
    QPlainTextEdit* Anweisungen;
};

class TGeoMakroAuswahldlg : public QDialog {
    Q_OBJECT
  public:
    explicit TGeoMakroAuswahldlg(QWidget* parent = nullptr);
    ~TGeoMakroAuswahldlg() override;
    // Loads the selected macro; a file that is no macro is refused with its message.
    void accept() override;
    // The macro loaded by OK.
    std::unique_ptr<TGeoKomplex> takeMacro();

  private:
    void showDescription();

    std::vector<MacroEntry> entries_;
    QListWidget* Makroliste;
    QPlainTextEdit* Beschreibung;
    std::unique_ptr<TGeoKomplex> chosen_;
};

// Runs a macro dialog; tests replace it to answer without a person.
extern std::function<int(QDialog&)> runMacroDialog;

// The editor's "Makro speichern": orders and completes the construction, asks for name,
// description and instructions and writes the file (asking before it replaces one). True
// when a file was written.
bool saveMacro(TGeoKomplex& construction, QWidget* parent);
// "Makro ausführen...": the chosen macro, null when cancelled.
std::unique_ptr<TGeoKomplex> chooseMacro(QWidget* parent);

} // namespace papyrin
