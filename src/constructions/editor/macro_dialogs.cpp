/*
 * Runs the two macro dialogs and the two entry points built on them. saveMacro prepares the
 * construction and lets TMakroSpeicherndlg write its name, description and instructions straight
 * into it. It then asks before replacing an existing file and writes the file. chooseMacro runs
 * TGeoMakroAuswahldlg, which lists availableMacros(), reads a file's description each time the row
 * changes, and on OK reads the whole macro into chosen_ for takeMacro to hand out. Text moves
 * between the construction's Windows-1252 byte lines and the Qt text of the fields through joined
 * and splitLines.
 */
#include "constructions/editor/macro_dialogs.h"

#include "constructions/geo_komplex.h"
#include "constructions/macro.h"
#include "document/dialogs/dialog_buttons.h"
#include "document/stream.h"
#include "platform/messages.h"
#include "platform/windows1252.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace papyrin {
namespace {

// Makes one text for a text box, one line per stored entry; an empty list gives an empty text.
QString joined(const QList<QByteArray>& lines) {
    QStringList out;
    for (const QByteArray& line : lines)
        out << fromWindows1252(line);
    return out.join('\n');
}

// The reverse of joined, except that empty lines are dropped: "a\n\nb" gives two entries, so blank
// lines typed between instructions are gone after saving.
QList<QByteArray> splitLines(const QString& text) {
    QList<QByteArray> out;
    for (const QString& line : text.split('\n', Qt::SkipEmptyParts))
        out << toWindows1252(line);
    return out;
}

QPlainTextEdit* textBox(const char* name, const QString& text, QWidget* parent) {
    auto* box = new QPlainTextEdit(text, parent);
    box->setObjectName(name);
    return box;
}

} // namespace

// The modal exec; callers only compare its result with QDialog::Accepted.
std::function<int(QDialog&)> runMacroDialog = [](QDialog& d) { return d.exec(); };

TMakroSpeicherndlg::TMakroSpeicherndlg(TGeoKomplex& macro, QWidget* parent)
    : QDialog(parent), macro_(macro) {
    setWindowTitle("Makro speichern...");
    setObjectName("TMakroSpeicherndlg");
    Bezeichnung = new QLineEdit(fromWindows1252(macro.MacroName), this);
    Bezeichnung->setObjectName("Bezeichnung");
    Beschreibung = textBox("Beschreibung", joined(macro.MacroDescription), this);
    Anweisungen = textBox("Anweisungen", joined(macro.MacroSteps), this);
    auto* form = new QFormLayout(this);
    form->addRow("Bezeichnung:", Bezeichnung);
    form->addRow("Beschreibung:", Beschreibung);
    form->addRow("Anweisungen:", Anweisungen);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton("Speichern", QDialogButtonBox::AcceptRole)->setObjectName("Speichern");
    buttons->addButton("Abbrechen", QDialogButtonBox::RejectRole)->setObjectName("Abbrechen");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

// The construction is changed only once the name passes; on refusal the dialog stays open with the
// focus on the name field.
void TMakroSpeicherndlg::accept() {
    // A name is also the file name: one that would leave the folder is refused as well.
    if (!isValidMacroName(Bezeichnung->text())) {
        messages().ask("Sie müssen eine Bezeichnung (gültiger Dateiname) eingeben!",
                       MsgIcon::Warning, MsgButtons::Ok);
        Bezeichnung->setFocus();
        return;
    }
    // Stored trimmed, so surrounding spaces never reach the path that saveMacro builds from the
    // name.
    macro_.MacroName = toWindows1252(Bezeichnung->text().trimmed());
    macro_.MacroDescription = splitLines(Beschreibung->toPlainText());
    macro_.MacroSteps = splitLines(Anweisungen->toPlainText());
    QDialog::accept();
}

TGeoMakroAuswahldlg::TGeoMakroAuswahldlg(QWidget* parent)
    : QDialog(parent), entries_(availableMacros()) {
    setWindowTitle("Makro ausführen...");
    setObjectName("TGeoMakroAuswahldlg");
    Makroliste = new QListWidget(this);
    Makroliste->setObjectName("Makroliste");
    for (const MacroEntry& e : entries_)
        Makroliste->addItem(e.name);
    Beschreibung = textBox("Beschreibung", {}, this);
    Beschreibung->setReadOnly(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Makroliste);
    layout->addWidget(Beschreibung);
    layout->addWidget(okCancelButtons(this));
    connect(Makroliste, &QListWidget::currentRowChanged, this, [this] { showDescription(); });
    // Selecting row 0 fires currentRowChanged, so the first description shows at once; with no
    // macros the box stays empty.
    if (!entries_.empty()) Makroliste->setCurrentRow(0);
}

TGeoMakroAuswahldlg::~TGeoMakroAuswahldlg() = default;

// Every row change reads the whole file again just for its description; a file that fails to read
// shows its error text in the box instead.
void TGeoMakroAuswahldlg::showDescription() {
    const int row = Makroliste->currentRow();
    QString text;
    if (row >= 0) {
        try {
            text = joined(readMacroFile(entries_[size_t(row)].path)->MacroDescription);
        } catch (const ReadError& e) {
            text = QString::fromUtf8(e.what());
        }
    }
    Beschreibung->setPlainText(text);
}

void TGeoMakroAuswahldlg::accept() {
    const int row = Makroliste->currentRow();
    // With no row selected OK does nothing and the dialog stays open.
    if (row < 0) return;
    try {
        // Read again at OK rather than kept from showDescription, so the macro is the file as it
        // is now; a read error keeps the dialog open.
        chosen_ = readMacroFile(entries_[size_t(row)].path);
    } catch (const ReadError& e) {
        showError(QString::fromUtf8(e.what()));
        return;
    }
    QDialog::accept();
}

// Moves chosen_ out, so a second call returns null.
std::unique_ptr<TGeoKomplex> TGeoMakroAuswahldlg::takeMacro() {
    return std::move(chosen_);
}

bool saveMacro(TGeoKomplex& construction, QWidget* parent) {
    // Runs before the dialog; a cancel leaves name and texts untouched but keeps whatever this did
    // to the construction.
    prepareMacro(construction);
    TMakroSpeicherndlg dialog(construction, parent);
    if (runMacroDialog(dialog) != QDialog::Accepted) return false;
    const QString name = fromWindows1252(construction.MacroName);
    const QString path = macroPath(name);
    // Declining the overwrite returns false without writing, yet the construction already holds
    // the new name and texts.
    if (QFileInfo::exists(path) &&
        messages().ask("Die Datei " + name + ".mak" + " existiert schon. Überschreiben?",
                       MsgIcon::Confirmation, MsgButtons::YesNo) != MsgAnswer::Yes)
        return false;
    if (!writeMacroFile(path, construction)) {
        showError("Die Datei " + name + ".mak" + " kann nicht geschrieben werden.");
        return false;
    }
    return true;
}

std::unique_ptr<TGeoKomplex> chooseMacro(QWidget* parent) {
    TGeoMakroAuswahldlg dialog(parent);
    if (runMacroDialog(dialog) != QDialog::Accepted) return nullptr;
    return dialog.takeMacro();
}

} // namespace papyrin
