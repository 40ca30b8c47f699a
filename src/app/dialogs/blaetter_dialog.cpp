/*
 * Lets the user browse a worksheet or building-block library, preview its entries, and edit, open
 * and save the library. All browsing state sits in browser_: the library, mode, area, search, row,
 * page and solution flag. Each refill reads browser_ again, down the chain fillAreas, fillEntries,
 * showEntry, showPreview. During a refill, filling_ keeps the combo's and list's own signals from
 * writing back to browser_. Work outside the dialog goes through callback members that are checked
 * before use; chooseOpen and chooseSave default to file dialogs. Neu, Oeffnen and closing first
 * ask about unsaved changes through saveQuestion.
 */
#include "app/dialogs/blaetter_dialog.h"

#include "app/dialogs/eingabe_form.h"
#include "platform/messages.h"
#include "platform/ui/help.h"
#include "platform/windows1252.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace papyrin {
namespace {

constexpr const char* LibraryFilter = "Arbeitsblätter (*.pyb *.PYB)";

QPushButton* button(QBoxLayout* row, const char* name, const QString& caption, const QString& hint,
                    QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    // No button becomes the dialog's default, so Enter pressed in the list or the search field
    // clicks none of them.
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

QLabel* label(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    // The buddy lets the label's & letter move the focus to that widget.
    l->setBuddy(buddy);
    return l;
}

} // namespace

TBlaetterdlg::TBlaetterdlg(QWidget* parent) : QDialog(parent) {
    setObjectName("TBlaetterdlg");
    build();
    // The editor is built on browser_, and its libraryChanged callback refreshes the lists.
    editor_ = new TEingabeForm(browser_, this);
    editor_->libraryChanged = [this] { refresh(); };
    chooseOpen = [this](const QString& title, const QString& folder) {
        return QFileDialog::getOpenFileName(this, title, folder, LibraryFilter);
    };
    chooseSave = [this](const QString& proposed) {
        return QFileDialog::getSaveFileName(this, "Bibliothek speichern", proposed, LibraryFilter);
    };
    // setMode comes last because it fills the lists and the preview, which need every widget from
    // build and the editor.
    setMode(LibraryMode::Worksheets);
    resize(760, 620);
}

TBlaetterdlg::~TBlaetterdlg() = default;

void TBlaetterdlg::build() {
    auto* grid = new QGridLayout(this);
    auto* left = new QVBoxLayout;
    areas_ = new QComboBox(this);
    areas_->setObjectName("Bereich");
    areas_->setToolTip("Auswahl der Klassenstufe");
    areas_->setMaxVisibleItems(10);
    left->addWidget(label("&Klassenstufe:", areas_, this));
    left->addWidget(areas_);
    search_ = new QLineEdit(this);
    search_->setObjectName("Suchwort");
    search_->setToolTip("Nur Dateien mit diesem Stichwort anzeigen");
    left->addWidget(label("&Suchwort:", search_, this));
    left->addWidget(search_);
    entries_ = new QListWidget(this);
    entries_->setObjectName("Inhalt");
    entries_->setToolTip("Auswahl des Inhalts");
    left->addWidget(label("&Inhalt:", entries_, this));
    left->addWidget(entries_, 1);
    remark_ = new QLabel(this);
    remark_->setObjectName("Bemerkung");
    remark_->setToolTip("Bemerkung");
    remark_->setWordWrap(true);
    remark_->setMinimumHeight(40);
    left->addWidget(remark_);
    grid->addLayout(left, 0, 0);

    auto* right = new QVBoxLayout;
    auto* switches = new QHBoxLayout;
    previewOn_ = new QCheckBox("Vorschau", this);
    previewOn_->setObjectName("Vorschau");
    previewOn_->setChecked(true);
    solution_ = new QCheckBox(" Lösung", this);
    solution_->setObjectName("Loesung");
    solution_->setToolTip("Lösung anzeigen");
    switches->addWidget(previewOn_);
    switches->addWidget(solution_);
    switches->addStretch();
    right->addLayout(switches);
    preview_ = new QLabel(this);
    preview_->setObjectName("Preview");
    preview_->setToolTip("Vorschau");
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setMinimumSize(260, 360);
    preview_->setFrameShape(QFrame::StyledPanel);
    right->addWidget(preview_, 1);
    auto* paging = new QHBoxLayout;
    previous_ = button(paging, "Zurueckblaettern", "<", "Seite zurückblättern", this);
    pageLabel_ = new QLabel("S.1", this);
    pageLabel_->setObjectName("Seite");
    pageLabel_->setToolTip("Dateiname");
    pageLabel_->setAlignment(Qt::AlignCenter);
    paging->addWidget(pageLabel_, 1);
    next_ = button(paging, "Vorblaettern", ">", "Seite vorblättern", this);
    right->addLayout(paging);
    grid->addLayout(right, 0, 1);

    auto* commands = new QHBoxLayout;
    insert_ = button(commands, "Einfuegen", "Ins Arbeitsblatt einfügen", QString(), this);
    print_ = button(commands, "Drucken", "Drucken", "Blatt ausdrucken", this);
    edit_ = button(commands, "Bearbeiten", "Bearbeiten", QString(), this);
    commands->addStretch();
    QPushButton* help = button(commands, "Hilfe", "Hilfe", QString(), this);
    QPushButton* close = button(commands, "Schliessen", "Schließen", "Fenster schließen", this);
    grid->addLayout(commands, 1, 0, 1, 2);
    editingPanel_ = new QWidget(this);
    editingPanel_->setObjectName("Bearbeitungsleiste");
    buildEditingPanel(editingPanel_);
    grid->addWidget(editingPanel_, 2, 0, 1, 2);

    // areaChosen and entryChosen ignore these signals while filling_ is set, since clearing and
    // refilling the widgets emits them.
    connect(areas_, &QComboBox::currentIndexChanged, this, &TBlaetterdlg::areaChosen);
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& word) {
        // Each keystroke refilters the list at once.
        browser_.setSearch(word);
        fillEntries();
    });
    connect(entries_, &QListWidget::currentRowChanged, this, &TBlaetterdlg::entryChosen);
    // A double click (or Enter) on an entry opens its document for editing.
    connect(entries_, &QListWidget::itemActivated, this, [this] {
        const QString file = browser_.entryDocument();
        // With " Lösung", an entry without any solution opens nothing.
        if (browser_.solution() && !browser_.loadPreview()) return;
        // Only worksheet mode opens a document, and only one that has a file name and an owner
        // callback to open it.
        if (browser_.mode() == LibraryMode::Worksheets && !file.isEmpty() && openDocument)
            openDocument(file);
    });
    connect(solution_, &QCheckBox::toggled, this, [this](bool on) {
        // Switching the solution on or off renders the preview again from browser_.
        browser_.setSolution(on);
        showPreview();
    });
    connect(previewOn_, &QCheckBox::toggled, this, [this] { showPreview(); });
    connect(next_, &QPushButton::clicked, this, [this] {
        if (browser_.nextPage()) showPreview();
    });
    connect(previous_, &QPushButton::clicked, this, [this] {
        if (browser_.previousPage()) showPreview();
    });
    // Keys for the buttons without a letter of their own.
    next_->setShortcut(QKeySequence("Ctrl+PgDown"));
    previous_->setShortcut(QKeySequence("Ctrl+PgUp"));
    solution_->setShortcut(QKeySequence("Alt+L"));
    insert_->setShortcut(QKeySequence("Alt+E"));
    connect(insert_, &QPushButton::clicked, this, &TBlaetterdlg::Einfuegen);
    connect(print_, &QPushButton::clicked, this, &TBlaetterdlg::Drucken);
    // Bearbeiten only shows or hides the panel of library commands.
    connect(edit_, &QPushButton::clicked, this,
            [this] { editingPanel_->setVisible(!editingPanel_->isVisible()); });
    connect(help, &QPushButton::clicked, this, [this] {
        showHelpTopic(browser_.mode() == LibraryMode::BuildingBlocks ? "Bausteine" : "Bibliothek",
                      this);
    });
    connect(close, &QPushButton::clicked, this, &TBlaetterdlg::Schliessen);
}

void TBlaetterdlg::buildEditingPanel(QWidget* panel) {
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    QPushButton* fresh = button(row, "Neu", "Neu", "Neue Bibliothek", panel);
    QPushButton* open = button(row, "Oeffnen", "Öffnen", "Vorhandene Bibliothek öffnen", panel);
    QPushButton* save = button(row, "Speichern", "Speichern", "Bibliothek speichern", panel);
    QPushButton* entry = button(row, "EintragBearbeiten", "Eintrag bearbeiten", QString(), panel);
    row->addStretch();
    // The panel's buttons are owned by the panel but act on the dialog.
    connect(fresh, &QPushButton::clicked, this, &TBlaetterdlg::Neu);
    connect(open, &QPushButton::clicked, this, &TBlaetterdlg::Oeffnen);
    connect(save, &QPushButton::clicked, this, &TBlaetterdlg::Speichern);
    connect(entry, &QPushButton::clicked, this, [this] {
        // The editor is moved to the current entry each time and raised, since it is a separate
        // window that may already be open.
        editor_->showEntry();
        editor_->show();
        editor_->raise();
    });
}

void TBlaetterdlg::setMode(LibraryMode mode) {
    browser_.setMode(mode);
    const bool blocks = mode == LibraryMode::BuildingBlocks;
    // Insert is offered only for building blocks; print, edit and the solution switch only for
    // worksheets.
    insert_->setVisible(blocks);
    print_->setVisible(!blocks);
    edit_->setVisible(!blocks);
    solution_->setVisible(!blocks);
    // Unchecking emits toggled, which also switches browser_'s solution off and redraws the
    // preview; nothing happens if it was already off.
    if (blocks) solution_->setChecked(false);
    // Blocks have no "Bearbeiten" to show the library commands: they stay in view.
    editingPanel_->setVisible(blocks);
    // This replaces the tooltip set in build, in both modes.
    areas_->setToolTip("Auswahl des Bereichs");
    updateCaption();
    refresh();
}

void TBlaetterdlg::updateCaption() {
    const QString base = browser_.mode() == LibraryMode::BuildingBlocks
                             ? "Bausteine-Bibliothek"
                             : "Arbeitsblätter-Bibliothek";
    setWindowTitle(base + " - [" + browser_.fileName() + "]");
}

bool TBlaetterdlg::openLibrary(const QString& fileName) {
    // The solution switch goes off and the lists are rebuilt whether or not the open succeeded.
    // The result only decides, in Oeffnen, whether libraryChosen hears of the file.
    const bool ok = browser_.open(fileName);
    solution_->setChecked(false);
    refresh();
    return ok;
}

void TBlaetterdlg::clearLibrary() {
    browser_.clear();
    refresh();
}

void TBlaetterdlg::refresh() {
    updateCaption();
    fillAreas();
}

void TBlaetterdlg::fillAreas() {
    filling_ = true;
    // The browser's area is put back after the refill. With filling_ set, the combo's index
    // changes from clear, addItem and setCurrentIndex do not reach browser_.
    const int chosen = browser_.area();
    areas_->clear();
    for (const LibraryArea& area : browser_.library().areas)
        areas_->addItem(fromWindows1252(area.name));
    areas_->setCurrentIndex(chosen);
    filling_ = false;
    // The entry list is refilled even when the area index stayed the same, since the library
    // behind it may have changed.
    fillEntries();
}

void TBlaetterdlg::areaChosen(int index) {
    if (filling_) return;
    browser_.setArea(index);
    fillEntries();
}

void TBlaetterdlg::fillEntries() {
    filling_ = true;
    const int row = browser_.row();
    entries_->clear();
    const int area = browser_.area();
    // Only the entries that listed() returns, those passing the search, are shown, so a list row
    // is not an index into the area's entries. Names are held as Windows-1252 and converted for
    // display.
    for (int i : browser_.listed())
        entries_->addItem(
            fromWindows1252(browser_.library().areas[size_t(area)].entries[size_t(i)].Inhalt));
    entries_->setCurrentRow(row);
    filling_ = false;
    showEntry();
}

void TBlaetterdlg::entryChosen(int row) {
    if (filling_) return;
    browser_.setRow(row);
    showEntry();
}

void TBlaetterdlg::showEntry() {
    const TInhalt* e = browser_.entry();
    // With no current entry, the remark is empty and printing is disabled.
    remark_->setText(e ? fromWindows1252(e->Bemerkung) : QString());
    print_->setEnabled(e != nullptr);
    // "Bearbeiten" stays usable without entries: a new library must be fillable.
    edit_->setEnabled(true);
    // The editor follows the current entry only while it is open.
    if (editor_ && editor_->isVisible()) editor_->showEntry();
    showPreview();
}

void TBlaetterdlg::showPreview() {
    // With the preview switched off or not loadable, the picture is cleared and both paging
    // buttons are disabled.
    const bool shown = previewOn_->isChecked() && browser_.loadPreview();
    // The preview is rendered at the label's content size, which is why a resize renders it again.
    const QImage image = shown ? browser_.renderPreview(preview_->contentsRect().size()) : QImage();
    preview_->setPixmap(QPixmap::fromImage(image));
    pageLabel_->setText(browser_.pageLabel());
    // Pages count from 1: on page 1 of 3 only the next button is enabled, and on page 3 of 3 only
    // the previous one.
    next_->setEnabled(shown && browser_.page() < browser_.pageCount());
    previous_->setEnabled(shown && browser_.page() > 1);
}

void TBlaetterdlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (isVisible()) showPreview();
}

void TBlaetterdlg::Einfuegen() {
    // Without its document file an entry inserts nothing, and says nothing.
    if (!QFileInfo::exists(browser_.entryDocument()) || !browser_.loadPreview()) return;
    // The object from cloneForInsert passes with its ownership to insertObject; a null object or a
    // missing callback inserts nothing.
    std::unique_ptr<Tsimple> object = browser_.cloneForInsert();
    if (object && insertObject) insertObject(std::move(object));
}

void TBlaetterdlg::Drucken() {
    // An entry whose preview cannot be loaded prints nothing.
    if (!browser_.loadPreview()) return;
    // Printing reads the document afresh, so the preview's own pages stay untouched.
    EntryDocument document = readEntryDocument(browser_.entryDocument());
    // Printing happens only when the fresh read succeeded and an owner callback is set.
    if (document.read && printDocument) printDocument(document);
}

bool TBlaetterdlg::saveQuestion(bool withCancel) {
    // Returns whether the caller may go on; an unmodified library asks nothing.
    if (!browser_.modified()) return true;
    const MsgAnswer answer = messages().ask(
        "Die aktuelle Bibliothek ist nicht gespeichert.\nWollen Sie speichern?",
        MsgIcon::Confirmation, withCancel ? MsgButtons::YesNoCancel : MsgButtons::YesNo);
    if (answer == MsgAnswer::Cancel) return false;
    // With Cancel offered, a failed or abandoned save stops the caller; without it, the caller
    // goes on anyway. Example: Neu asks without Cancel, so answering Yes and then cancelling the
    // file dialog still clears the library.
    if (answer == MsgAnswer::Yes) return Speichern() || !withCancel;
    return true;
}

bool TBlaetterdlg::confirmClose(bool withCancel) {
    return saveQuestion(withCancel);
}

void TBlaetterdlg::Neu() {
    // The answer is not needed: without Cancel the question always lets Neu go on.
    saveQuestion(false);
    clearLibrary();
}

void TBlaetterdlg::Oeffnen() {
    if (!saveQuestion(true)) return;
    // The file dialog starts in the current directory when no library file is known, and otherwise
    // in that file's folder.
    const QString folder = browser_.fileName().isEmpty()
                               ? QDir::currentPath()
                               : QFileInfo(browser_.fileName()).absolutePath();
    const QString name = chooseOpen("Bibliothek öffnen", folder);
    if (name.isEmpty()) return;
    if (openLibrary(name) && libraryChosen) libraryChosen(name);
}

bool TBlaetterdlg::isShipped() const {
    // The result is false when either the folder or the file name is unknown. The trailing '/'
    // keeps a sibling folder that shares the prefix, such as /a/libs2 against /a/libs, from
    // counting as inside.
    if (readOnlyFolder.isEmpty() || browser_.fileName().isEmpty()) return false;
    const QString folder = QDir(readOnlyFolder).absolutePath() + '/';
    return QFileInfo(browser_.fileName()).absoluteFilePath().startsWith(folder);
}

bool TBlaetterdlg::Speichern() {
    QString proposed = browser_.fileName();
    // A shipped library is not written over: it goes to the user's folder.
    if (isShipped() && userFolder) proposed = userFolder() + '/' + QFileInfo(proposed).fileName();
    // With no file name yet, the proposal is Bibliothek.pyb in the current directory.
    if (proposed.isEmpty()) proposed = QDir::currentPath() + "/Bibliothek.pyb";
    QString name = chooseSave(proposed);
    if (name.isEmpty()) return false;
    // A name without a suffix gets .pyb, so Blatt becomes Blatt.pyb.
    if (QFileInfo(name).suffix().isEmpty()) name += ".pyb";
    // Only saving over the very file that was read partially asks first. Absolute paths make
    // relative and absolute spellings of that file compare equal.
    const bool overPartial =
        browser_.partial() &&
        QFileInfo(name).absoluteFilePath() == QFileInfo(browser_.fileName()).absoluteFilePath();
    if (overPartial &&
        messages().ask("Die Bibliothek wurde nur zum Teil gelesen. Wenn Sie speichern, geht der "
                       "Rest der Datei verloren.\nTrotzdem speichern?",
                       MsgIcon::Warning, MsgButtons::YesNo) != MsgAnswer::Yes)
        return false;
    // The caption and libraryChosen are updated only after a successful write.
    if (!browser_.save(name)) return false;
    updateCaption();
    if (libraryChosen) libraryChosen(name);
    return true;
}

void TBlaetterdlg::Schliessen() {
    close();
}

// Escape, "Schließen" and the window's close button all end here.
void TBlaetterdlg::reject() {
    // A cancelled save question keeps the dialog open; otherwise the entry editor is hidden along
    // with it.
    if (!saveQuestion(true)) return;
    editor_->hide();
    QDialog::reject();
}

} // namespace papyrin
