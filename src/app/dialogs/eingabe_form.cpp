/*
 * Edits one library entry through a LibraryBrowser held by reference, so the browser must outlive
 * the form. showEntry copies the browser's chosen area and entry into five line edits. fields()
 * reads them back without leading spaces and in Windows-1252. The three entry commands pass those
 * fields to the browser's addEntry, changeEntry or deleteEntry. Each of these returns an empty
 * string on success or a refusal text, which run either shows or answers by telling
 * libraryChanged. updateButtons keeps the buttons in step with the area text, the content text and
 * whether the browser has an entry chosen.
 */
#include "app/dialogs/eingabe_form.h"

#include "platform/messages.h"
#include "platform/ui/help.h"
#include "platform/windows1252.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace papyrin {
namespace {

QLineEdit* field(QFormLayout* form, const char* name, const QString& label, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    form->addRow(label, edit);
    return edit;
}

QPushButton* button(QBoxLayout* row, const char* name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Without auto-default, pressing Enter in a field does not click whichever command button last
    // had focus.
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

// The text of a field with its leading spaces removed, as the file keeps it.
QByteArray taken(const QLineEdit* edit) {
    QString text = edit->text();
    // Only leading blanks are removed; tabs and trailing spaces stay, so "  Brüche " is stored as
    // "Brüche ".
    while (text.startsWith(' '))
        text.remove(0, 1);
    return toWindows1252(text);
}

} // namespace

TEingabeForm::TEingabeForm(LibraryBrowser& browser, QWidget* parent)
    : QDialog(parent), browser_(browser) {
    setObjectName("TEingabeForm");
    setWindowTitle("Eintrag bearbeiten...");
    auto* column = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    area_ = field(form, "Bereich", "Bereich:", this);
    content_ = field(form, "Inhalt", "Inhalt:", this);
    remark_ = field(form, "Bemerkung", "Bemerkung:", this);
    task_ = field(form, "Aufgabe", "Aufgabe:", this);
    solution_ = field(form, "Loesung", "Lösung:", this);
    for (QLineEdit* name : {task_, solution_})
        name->setToolTip("Dateiname (ohne Pfad)");
    column->addLayout(form);
    auto* commands = new QVBoxLayout;
    add_ = button(commands, "NeuerEintrag", "Als &neuen Eintrag einfügen", this);
    change_ = button(commands, "VeraenderterEintrag", "Als &veränderten Eintrag speichern", this);
    delete_ = button(commands, "EintragLoeschen", "Den gesamten Eintrag &löschen", this);
    column->addLayout(commands);
    auto* row = new QHBoxLayout;
    QPushButton* search = button(row, "DateinameSuchen", "&Dateiname suchen", this);
    QPushButton* close = button(row, "Schliessen", "&Schließen", this);
    QPushButton* help = button(row, "Hilfe", "Hilfe", this);
    column->addLayout(row);
    connect(add_, &QPushButton::clicked, this, &TEingabeForm::NeuerEintrag);
    connect(change_, &QPushButton::clicked, this, &TEingabeForm::VeraenderterEintrag);
    connect(delete_, &QPushButton::clicked, this, &TEingabeForm::EintragLoeschen);
    connect(search, &QPushButton::clicked, this, &TEingabeForm::DateinameSuchen);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(help, &QPushButton::clicked, this, [this] { showHelpTopic("BIBEINTRAG", this); });
    // Only the area and content texts affect which buttons are enabled; editing remark, task or
    // solution leaves them as they are.
    for (QLineEdit* e : {area_, content_})
        connect(e, &QLineEdit::textChanged, this, &TEingabeForm::updateButtons);
    // This is the default file chooser, limited to .pyn files; because it is a public member,
    // tests can replace it before DateinameSuchen runs.
    chooseFile = [this](const QString& title, const QString& folder) {
        return QFileDialog::getOpenFileName(this, title, folder, "Papyrin-Dateien (*.pyn)");
    };
    // Sets the initial button state before any entry has been shown.
    updateButtons();
}

void TEingabeForm::showEntry() {
    const LibraryBrowser& b = browser_;
    const int area = b.area();
    // An area index below zero means no area is chosen, and the area field is then cleared.
    area_->setText(area >= 0 ? fromWindows1252(b.library().areas[size_t(area)].name) : QString());
    const TInhalt* e = b.entry();
    const TInhalt empty;
    // When no entry is chosen, a default-constructed TInhalt supplies the texts, so all four
    // fields are still overwritten.
    const TInhalt& shown = e ? *e : empty;
    content_->setText(fromWindows1252(shown.Inhalt));
    remark_->setText(fromWindows1252(shown.Bemerkung));
    task_->setText(fromWindows1252(shown.Dateiname));
    solution_->setText(fromWindows1252(shown.Loesung));
    updateButtons();
}

EntryFields TEingabeForm::fields() const {
    return {taken(area_), taken(content_), taken(remark_), taken(task_), taken(solution_)};
}

void TEingabeForm::updateButtons() {
    const EntryFields f = fields();
    const bool chosen = browser_.entry() != nullptr;
    // The checks use the stripped fields, so an area or content made only of spaces counts as
    // empty. Adding needs both area and content, changing needs a chosen entry and content, and
    // deleting needs only a chosen entry.
    add_->setEnabled(!f.area.isEmpty() && !f.content.isEmpty());
    change_->setEnabled(chosen && !f.content.isEmpty());
    delete_->setEnabled(chosen);
}

void TEingabeForm::run(const QString& refused) {
    // A non-empty result is the browser's refusal. It is shown as an information message, and
    // libraryChanged is not called.
    if (!refused.isEmpty()) {
        messages().ask(refused, MsgIcon::Information, MsgButtons::Ok);
        return;
    }
    // The callback is optional. The button state is refreshed afterwards because the browser's
    // chosen entry may have changed.
    if (libraryChanged) libraryChanged();
    updateButtons();
}

void TEingabeForm::NeuerEintrag() {
    run(browser_.addEntry(fields()));
}

void TEingabeForm::VeraenderterEintrag() {
    run(browser_.changeEntry(fields()));
}

void TEingabeForm::EintragLoeschen() {
    run(browser_.deleteEntry());
    // Refills the fields even when the deletion was refused, so they always match what the browser
    // now has chosen.
    showEntry();
}

QByteArray TEingabeForm::storedName(const QString& file) const {
    const QString folder =
        browser_.fileName().isEmpty() ? QString() : QFileInfo(browser_.fileName()).absolutePath();
    const QFileInfo info(file);
    // For a library at /x/bib.lib, the file /x/a.pyn is stored as "a.pyn" and /y/a.pyn as
    // "/y/a.pyn". A library with no file name yet always gets absolute paths.
    if (!folder.isEmpty() && info.absolutePath() == folder) return toWindows1252(info.fileName());
    return toWindows1252(info.absoluteFilePath());
}

// The task's file first, then the solution's; a cancelled dialog leaves its field alone.
void TEingabeForm::DateinameSuchen() {
    // The dialogs start in the library's folder, or in the current directory while the library has
    // no file name.
    const QString folder = browser_.fileName().isEmpty()
                               ? QDir::currentPath()
                               : QFileInfo(browser_.fileName()).absolutePath();
    const QString task = chooseFile("Aufgaben-Dateiname suchen", folder);
    if (!task.isEmpty()) task_->setText(fromWindows1252(storedName(task)));
    const QString solution = chooseFile("Lösung-Dateiname suchen", folder);
    if (!solution.isEmpty()) solution_->setText(fromWindows1252(storedName(solution)));
}

} // namespace papyrin
