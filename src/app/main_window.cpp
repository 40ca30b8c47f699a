/*
 * Builds the main window and ties the command units together. The constructor lays out the tool
 * bar panels, the rulers, the scroll box with the page view and the status line. connectCommands
 * then creates the command units in a fixed order, because later units use earlier ones: the page
 * editor comes first, and the print commands come before the library. Menu items are connected by
 * their handler names, and every item left unconnected is disabled. An application-wide event
 * filter hands keys to the macro recorder, then to formula editing, then to the page. FormActivate
 * does the startup work once the window shows, closeEvent asks about unsaved work, and runEditor
 * is the program's entry point.
 */
#include "app/main_window.h"

#include "app/attribute_toolbar.h"
#include "app/autosave.h"
#include "app/command_line.h"
#include "app/dialogs/blaetter_dialog.h"
#include "app/dialogs/grid_dialog.h"
#include "app/dialogs/header_footer_dialog.h"
#include "app/dialogs/layout_dialog.h"
#include "app/dialogs/preferences_dialog.h"
#include "app/file_commands.h"
#include "app/file_dialogs.h"
#include "app/keyboard_commands.h"
#include "app/library_commands.h"
#include "app/menu_definition.h"
#include "app/open_request_server.h"
#include "app/page_commands.h"
#include "app/page_editor.h"
#include "app/page_setup.h"
#include "app/page_view.h"
#include "app/print_commands.h"
#include "app/rulers.h"
#include "app/solution_commands.h"
#include "app/status_line.h"
#include "app/toolbar_panels.h"
#include "app/tools/formula_editing.h"
#include "app/tools/in_place_text.h"
#include "constructions/editor/geo_form.h"
#include "document/dialogs/komplex_dialog.h"
#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "document/property_editors.h"
#include "document/undo_stack.h"
#include "export/page_frame.h"
#include "graphs/dialogs/graph_dialogs.h"
#include "keyboard/macro_recorder.h"
#include "keyboard/tastatur.h"
#include "pictures/dialogs/bild_dialog.h"
#include "pictures/embedding_container.h"
#include "pictures/ole_object.h"
#include "platform/directories.h"
#include "platform/key_flags.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/ui/help.h"
#include "platform/ui/qt_messages.h"
#include "shapes/dialogs/shape_dialogs.h"
#include "text/dialogs/text_dialog.h"
#include "text/editor/schooledit.h"
#include "text/font_set.h"
#include "text/text.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplashScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QVBoxLayout>

namespace papyrin {
namespace {

// The help topic of each drawing tool, for "Kontextsensitiv".
QString toolHelpTopic(uint8_t mode) {
    // Polyline and curve share one topic; any other tool gives an empty topic, and the help
    // command then shows nothing.
    switch (mode) {
    case ArrowTool:
        return "ObjBearbeiten";
    case TextTool:
        return "Schreiben";
    case PointTool:
        return "ZPunkt";
    case LineTool:
        return "Zlinie";
    case RectangleTool:
        return "ZRechteck";
    case EllipseTool:
        return "ZEllipse";
    case PolylineTool:
    case CurveTool:
        return "ZKurve";
    case FormulaTool:
        return "Formeltext";
    default:
        return {};
    }
}

// Controls of the tool bar that work already; the others wait for their commands.
const char* const liveControls[] = {"sbpfeil", "sbload", "sbsave", "sbseitenasicht"};

} // namespace

// files_ gets only a raw pointer to the dialogs; dialogs_ stays their owner.
TMain::TMain(QWidget* parent)
    : QMainWindow(parent), menus_(std::make_unique<MenuDefinition>()),
      dialogs_(std::make_unique<QtFileDialogs>(this)),
      files_(std::make_unique<FileCommands>(dialogs_.get())), zoom_(*this) {
    setObjectName("TMain");
    EnsureDocument();
    state().ToolMode = ArrowTool;
    // The page frame is owned here and published in the program state; the destructor withdraws
    // it.
    frame_ = std::make_unique<TPageFrame>();
    state().PageFrame = frame_.get();
    buildLayout();
    menus_->build(menuBar(), this);
    connectCommands();
    // Runs after every connect call, so only items without a command end up disabled.
    menus_->disableUnconnected();
    // Possible only at this point: keyboard_ is created by connectKeyboard inside connectCommands.
    keyboard_->refreshItems();
    editor_->refreshEditState();
    refreshZoomCommands();
    zoom_.onCommandsChanged = [this] { refreshZoomCommands(); };
    timer1_ = new QTimer(this);
    timer1_->setObjectName("Timer1");
    timer1_->setInterval(500);
    connect(timer1_, &QTimer::timeout, this, &TMain::Timer1Timer);
    // These document hooks capture this window; the destructor clears them again.
    document().ConfirmDiscard = [this] { return files_->ConfirmDiscard(); };
    document().LayoutChanged = [this] { zoom_.NormalSize(); };
    document().PagesChanged = [this] { showDocument(); };
    changeListener_ = document().addChangeListener([this] { UpdateTitle(); });
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    resize(screen.size());
    UpdateTitle();
}

// The event filter is removed first and the editor second; eventFilter passes events on unchanged
// while editor_ is null.
TMain::~TMain() {
    qApp->removeEventFilter(this);
    editor_.reset();
    ProgramState& st = state();
    document().ConfirmDiscard = nullptr;
    document().LayoutChanged = nullptr;
    document().PagesChanged = nullptr;
    document().removeChangeListener(changeListener_);
    // Cleared only if the state still points at this window's frame.
    if (st.PageFrame == frame_.get()) st.PageFrame = nullptr;
}

void TMain::buildLayout() {
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    panels_ = new ToolbarPanels(central);
    column->addWidget(panels_);
    auto* grid = new QGridLayout;
    grid->setSpacing(0);
    hlin_ = new Ruler(Qt::Horizontal, central);
    vlin_ = new Ruler(Qt::Vertical, central);
    scroller_ = new QScrollArea(central);
    scroller_->setObjectName("sheetscroller");
    scroller_->setBackgroundRole(QPalette::Dark);
    scroller_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroller_->setFocusPolicy(Qt::StrongFocus);
    page_ = new PageView;
    scroller_->setWidget(page_);
    // The horizontal ruler spans both columns on top, and the vertical ruler sits left of the
    // scroll box.
    grid->addWidget(hlin_, 0, 0, 1, 2);
    grid->addWidget(vlin_, 1, 0);
    grid->addWidget(scroller_, 1, 1);
    column->addLayout(grid, 1);
    setCentralWidget(central);
    status_ = new StatusLine(this);
    setStatusBar(status_);
    auto originIn = [this](QWidget* ruler) {
        // The page's offset from the ruler, in central-widget coordinates, so that the ruler marks
        // line up with the page.
        return page_->mapTo(centralWidget(), QPoint()) - ruler->mapTo(centralWidget(), QPoint());
    };
    hlin_->pageOrigin = [this, originIn] { return originIn(hlin_); };
    vlin_->pageOrigin = [this, originIn] { return originIn(vlin_); };
    page_->onPointer = [this](QPoint p) { ShowStatus(2, p.x(), p.y(), {}); };
    hlin_->hide();
    vlin_->hide();
    // All tool bar buttons and panel controls start disabled. Only liveControls are switched back
    // on here; the connect functions enable others, such as sbprint and sbbib, when they connect
    // them.
    for (QToolButton* b : panels_->findChildren<QToolButton*>())
        b->setEnabled(false);
    for (QWidget* w : panels_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        for (QWidget* control : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            control->setEnabled(false);
    for (const char* name : liveControls)
        panels_->button(name)->setEnabled(true);
}

void TMain::connectCommands() {
    // The editor is made first, because every connect function below uses editor_; connectLibrary
    // also needs print_ from connectPrintCommands.
    editor_ = std::make_unique<PageEditor>(
        EditorParts{*menus_, *panels_, *page_, *scroller_, *status_, *files_}, this);
    page_->onMouse = [this](QMouseEvent* event) { editor_->mouseEvent(event); };
    // Keys are seen before any control takes them (the shortcuts act on fresh states).
    qApp->installEventFilter(this);
    connectFileCommands();
    connectViewCommands();
    connectHelp();
    connectPrintCommands();
    connectAutosave();
    connectLibrary();
    connectKeyboard();
    menus_->connect("Beenden1Click", [this] { close(); });
}

void TMain::connectFileCommands() {
    FileCommands& f = *files_;
    f.documentShown = [this] { showDocument(); };
    f.savedUnderName = [this](const QString& name) { AddRecentFile(name); };
    MenuDefinition& m = *menus_;
    m.connect("Neu1Click", [this] {
        // The view returns to normal size only when a new document was made.
        if (files_->Neu()) zoom_.normalSize();
    });
    m.connect("Oeffnen1Click", [&f] { f.Oeffnen(); });
    m.connect("Speichern1Click", [&f] { f.Speichern(); });
    m.connect("Speichernunter1Click", [&f] { f.SpeichernUnter(); });
    m.connect("Datei2Click", [&f] { f.insertFile(false); });
    m.connect("ausDatei1Click", [&f] { f.insertFile(true); });
    m.connect("Objekt1Click", [&f] { f.insertObject(); });
    m.connect("ffnen1Click", [&f] { f.openEmbeddedObject(); });
    m.onOpen("PopupMenu1", [this] {
        // Enabled only while exactly one embedded object is selected.
        menus_->action("ffnen1Click")->setEnabled(FileCommands::selectedEmbeddedObject());
    });
    // The recent-file items know their entry by their number.
    for (int i = 0; i < RecentFileCount; ++i) {
        QAction* a = m.action("File" + QString::number(i + 1));
        connect(a, &QAction::triggered, this, [this, i] {
            // The entry is read at click time, so the item opens whatever the list holds then; an
            // empty entry does nothing.
            const QByteArray name = config_.recent[size_t(i)].name;
            if (!name.isEmpty()) files_->openFile(QFile::decodeName(name));
        });
    }
    // Ctrl+S belongs to "K&lein", which works only in formula mode; elsewhere it saves.
    m.action("Speichern1Click")->setShortcut(QKeySequence("Ctrl+S"));
    // Unlike the menu items, the tool bar buttons run through formula editing's whileLeft.
    connect(panels_->button("sbload"), &QToolButton::clicked, this,
            [this, &f] { editor_->formula().whileLeft([&f] { f.Oeffnen(); }); });
    connect(panels_->button("sbsave"), &QToolButton::clicked, this,
            [this, &f] { editor_->formula().whileLeft([&f] { f.Speichern(); }); });
}

void TMain::connectViewCommands() {
    MenuDefinition& m = *menus_;
    m.connect("Vergroessern1Click", [this] { zoom_.enlarge(); });
    m.connect("Verkleinern1Click", [this] { zoom_.reduce(); });
    m.connect("Seitenansicht1Click", [this] { zoom_.wholePage(); });
    m.connect("Normalgroesse1Click", [this] { zoom_.normalSize(); });
    connect(panels_->button("sbseitenasicht"), &QToolButton::clicked, this,
            [this] { zoom_.toggleWholePage(); });
    m.connect("Lineale1Click", [this] { showRulers(!state().RulersVisible); });
    m.connect("Gitter1Click", [this] { Gitter1Click(); });
    m.connect("Neuzeichnen1Click", [this] { RedrawPage(); });
    // The dash preference changes how the page looks.
    m.connect("Allgemein1Click", [this] {
        if (TVoreinstellungenDlg(this).exec() == QDialog::Accepted) RedrawPage();
    });
    m.connect("VorhergehendeSeite1Click", [this] { pageCommand(PreviousPage); });
    m.connect("NaechsteSeite1Click", [this] { pageCommand(NextPage); });
    m.connect("Seiteeinfuegen1Click", [this] { pageCommand(InsertPage); });
    m.connect("Seiteloeschen1Click", [this] { pageCommand(DeletePage); });
    // Shown or hidden as the teacher left them last time.
    state().ShowSolutions = readShowSolutions(ProgramDirectory());
    QAction* shown = m.action("LoesungenAnzeigen1Click");
    shown->setChecked(state().ShowSolutions);
    m.connect("LoesungenAnzeigen1Click", [this, shown] {
        const bool on = !state().ShowSolutions;
        // The new state is applied to the page, saved for the next start and mirrored in the check
        // mark.
        showSolutions(state().CurrentPage, on);
        RedrawPage();
        writeShowSolutions(ProgramDirectory(), on);
        shown->setChecked(on);
        editor_->refreshEditState();
    });
    m.onOpen("Seite1Click", [this, shown] {
        menus_->action("Gitter1Click")->setEnabled(true);
        shown->setChecked(state().ShowSolutions); // a library entry may have shown them
    });
}

void TMain::connectHelp() {
    MenuDefinition& m = *menus_;
    m.connect("Index1Click", [this] { showHelpTopic("Inhalt_1", this); });
    m.connect("Kontextsensitiv1Click", [this] {
        const QString topic = toolHelpTopic(state().ToolMode);
        if (!topic.isEmpty()) showHelpTopic(topic, this);
    });
    m.connect("Info1Click", [] {
        messages().ask(QStringLiteral("Papyrin ") + PAPYRIN_VERSION, MsgIcon::Information,
                       MsgButtons::Ok);
    });
}

// Page setup, header and footer, printing and the printer setup: each changes the
// document or its layout and shows the page again.
void TMain::connectPrintCommands() {
    print_ = std::make_unique<PrintCommands>(this);
    MenuDefinition& m = *menus_;
    m.connect("Seitenlayout1Click", [this] {
        editor_->finishFigure();
        TLayoutdlg dialog(currentPageSetup(), this);
        if (dialog.exec() != QDialog::Accepted) return;
        // showDocument then sets the page size again, redraws the page and scrolls to the origin.
        applyPageSetup(dialog.setup());
        showDocument();
    });
    m.connect("KopfundFuzeile1Click", [this] {
        TKopfFussdlg dialog(currentHeaderFooter(), this);
        dialog.editAttributes = [] {
            // Edits the last default object with the text property editor; does nothing when there
            // are no default objects.
            if (!state().DefaultObjects.empty())
                runPropertyEditor(ttext::Code, *state().DefaultObjects.back(), true);
        };
        if (dialog.exec() != QDialog::Accepted) return;
        applyHeaderFooter(dialog.texts());
        RedrawPage();
    });
    auto print = [this] {
        editor_->finishFigure();
        editor_->formula().whileLeft([this] { print_->sbprintClick(); });
    };
    m.connect("sbprintClick", print);
    m.connect("Druckerinstallation1Click", [this] {
        editor_->finishFigure();
        // The document is shown again only when the printer setup reports a change.
        if (print_->Druckerinstallation1Click()) showDocument();
    });
    // buildLayout disabled this button; it works from here on.
    panels_->button("sbprint")->setEnabled(true);
    connect(panels_->button("sbprint"), &QToolButton::clicked, this, print);
}

// Recovery copies wait while a dialog is open, a mouse button is held (a drag with its
// temporary group) or text is edited in place on the page.
void TMain::connectAutosave() {
    autosave_ = std::make_unique<Autosave>(ProgramDirectory());
    autosave_->busy = [this] {
        QWidget* focus = QApplication::focusWidget();
        // A focus widget inside the scroll box that is neither the box nor the page counts as
        // in-place editing.
        const bool inPlace =
            focus && focus != scroller_ && focus != page_ && scroller_->isAncestorOf(focus);
        return QApplication::activeModalWidget() || QApplication::mouseButtons() != Qt::NoButton ||
               inPlace || editor_->formula().active();
    };
    // The size of the undo stack serves as the change count.
    autosave_->changeCount = [this] { return editor_->undo().undoStack().Count(); };
}

void TMain::connectLibrary() {
    library_ = std::make_unique<LibraryCommands>(this, config_, *files_, *print_);
    library_->endEditing = [this] {
        editor_->finishFigure();
        editor_->LeaveTextEditing();
        editor_->formula().leave();
    };
    library_->pageChanged = [this] {
        // Formula editing is entered again if the formula tool is active, since endEditing left
        // it.
        if (state().ToolMode == FormulaTool) editor_->formula().enter();
        RedrawPage();
        editor_->refreshEditState();
    };
    MenuDefinition& m = *menus_;
    m.connectItem("SbbibClick", [this] { library_->SbbibClick(LibraryMode::Worksheets); });
    m.connectItem("SbbibClick_2", [this] { library_->SbbibClick(LibraryMode::BuildingBlocks); });
    panels_->button("sbbib")->setEnabled(true);
    connect(panels_->button("sbbib"), &QToolButton::clicked, this,
            [this] { library_->SbbibClick(LibraryMode::BuildingBlocks); });
}

// The special-character keyboard and the text macros type into the page's scroll box,
// which has the focus and hands the page's keys on (see eventFilter).
void TMain::connectKeyboard() {
    keyboard_ = new KeyboardCommands(*menus_, this, scroller_);
    // Only a bound editing control counts; otherwise the character table gets null and its item is
    // disabled.
    keyboard_->textEditor = [this]() -> Tschooledit* {
        Tschooledit& control = editor_->text().control();
        return control.Bound() ? &control : nullptr;
    };
    keyboard_->view = [this] { return static_cast<QWidget*>(scroller_->viewport()); };
    FormulaEditing& formula = editor_->formula();
    // A font set key is offered only when fontSets() has that set.
    formula.editor().SetAvailable = [](int fkey) { return fontSets().present(fkey); };
    // The keyboard shows the set chosen for the next character and blanks again after it.
    connect(&formula, &FormulaEditing::formulaSetChosen, this,
            [this](int fkey) { keyboard_->keyboard().showSet(fkey); });
    connect(&formula, &FormulaEditing::formulaShiftChanged, keyboard_,
            &KeyboardCommands::followShift);
}

void TMain::setFileDialogs(std::unique_ptr<FileDialogs> dialogs) {
    // files_ holds only a raw pointer, so it is given the new one at once.
    dialogs_ = std::move(dialogs);
    files_->setDialogs(dialogs_.get());
}

bool TMain::FormActivate(const QStringList& arguments) {
    // Runs once only, however often the window is activated.
    if (activated_) return true;
    activated_ = true;
    SetDefaultSettings();
    QString message;
    if (LoadConfigurationFile(ConfigurationPath(), config_, &message) == ConfigLoad::Broken) {
        // A broken configuration file must not be overwritten on exit. The window also closes
        // without the questions, and runEditor ends with 1.
        writeConfiguration_ = false;
        showError(message);
        return false;
    }
    RebuildRecentMenu();
    zoom_.NormalSize();
    ShowStatus(0, 1, 0, {});
    ShowStatus(2, 0, 0, {});
    UpdateTitle();
    showRulers(state().RulersVisible);
    // Only the first command-line file is opened.
    if (!arguments.isEmpty()) openArgument(arguments.first());
    // A recovery copy is offered after the argument was opened; taking it shows its document.
    if (autosave_->offerRecovery(restoreRecoveryCopy)) showDocument();
    RedrawPage();
    // The page has the keyboard from the start, so that the paging keys page at once
    // instead of going to the first field of the tool bar.
    scroller_->setFocus();
    return true;
}

void TMain::openArgument(const QString& argument) {
    const QFileInfo info(argument);
    // The suffix is upper-cased and cut to three letters: "Blatt.pyb" and "Blatt.PYBX" both give
    // "PYB".
    const QString extension = info.suffix().toUpper().left(3);
    // A name that is not an existing file is ignored.
    if (!info.isFile()) return;
    // Documents and pictures are known by their content, as "Öffnen" knows them, whatever
    // their names; libraries by their name, since the first ones carry no signature.
    if (extension != "PYB") {
        files_->openFile(argument);
    } else {
        state().CurrentDirectory = info.absolutePath();
        // Both the program's current directory and the process's follow the library's folder.
        QDir::setCurrent(info.absolutePath());
        library_->openLibrary(info.absoluteFilePath());
    }
}

// Follows the document's name and saved state; called on every change of the document, a
// drag's steps included, so it stays cheap.
void TMain::UpdateTitle() {
    // "[*]" shows an asterisk while the document has unsaved changes. Qt sends the title to
    // the display (a round trip) on every setWindowModified: only a change is passed on.
    setWindowTitle("Papyrin - [" + QFile::decodeName(document().DocumentName) + "][*]");
    // The modified flag should be the opposite of isSaved. Equality means the two disagree, e.g.
    // the document is saved but still marked modified, and only then is the flag set.
    if (isWindowModified() == document().isSaved()) setWindowModified(!document().isSaved());
}

void TMain::ShowStatus(int kind, int number, int y, const QString& text) {
    status_->ShowStatus(kind, number, y, text);
}

void TMain::RedrawPage() {
    page_->redrawPage();
    // The repaint took the marks away; inverting them once shows them again.
    if (state().CurrentPage) state().CurrentPage->HideSelectionMarks();
}

void TMain::ScrollToOrigin() {
    const ProgramState& st = state();
    // Scrolls to 0.9 times the margin in pixels, e.g. a 2 cm margin at scale 40 gives 72.
    scroller_->verticalScrollBar()->setValue(nearest(document().MarginTop * 0.9 * st.ScaleY));
    scroller_->horizontalScrollBar()->setValue(nearest(document().MarginLeft * 0.9 * st.ScaleX));
}

void TMain::showDocument() {
    EnsureDocument();
    ProgramState& st = state();
    // The page takes the document's size before the frame and the page pixels are updated.
    st.CurrentPage->SetWidth(document().PageWidthCm);
    st.CurrentPage->SetHeight(document().PageHeightCm);
    frame_->FitToMargins();
    st.CurrentPage->UpdatePixels();
    UpdateTitle();
    // The status line shows the page number counted from 1.
    ShowStatus(0, int(CurrentPageIndex()) + 1, 0, {});
    ShowStatus(1, -1, 0, {});
    RedrawPage();
    ScrollToOrigin();
}

void TMain::openRequested(const QString& path) {
    // Only an exact "pyb" suffix goes through openArgument; everything else goes to openFile. The
    // window then comes to the front.
    editor_->formula().whileLeft([this, &path] {
        if (QFileInfo(path).suffix().compare("pyb", Qt::CaseInsensitive) == 0)
            openArgument(path);
        else
            files_->openFile(path);
    });
    showNormal();
    raise();
    activateWindow();
}

void TMain::RebuildRecentMenu() {
    for (int i = 0; i < RecentFileCount; ++i) {
        const RecentFileEntry& e = config_.recent[size_t(i)];
        QAction* a = menus_->action("File" + QString::number(i + 1));
        // Empty entries are hidden and disabled; a caption is built only for named ones.
        a->setVisible(!e.name.isEmpty());
        a->setEnabled(!e.name.isEmpty());
        if (!e.name.isEmpty()) a->setText(recentCaption(i + 1, e, state().CurrentDirectory));
    }
    // N3 shows only while the first entry has a name.
    menus_->action("N3")->setVisible(!config_.recent[0].name.isEmpty());
}

void TMain::AddRecentFile(const QString& name) {
    // Today's day count goes with the entry, and the menu is rebuilt from the updated list.
    papyrin::AddRecentFile(config_.recent, QFile::encodeName(name), todayDayCount());
    RebuildRecentMenu();
}

void TMain::refreshZoomCommands() {
    const ZoomCommands& z = zoom_.commands();
    menus_->action("Vergroessern1Click")->setEnabled(z.enlarge);
    menus_->action("Verkleinern1Click")->setEnabled(z.reduce);
    menus_->action("Seitenansicht1Click")->setEnabled(z.wholePage);
    menus_->action("Normalgroesse1Click")->setEnabled(z.normal);
}

void TMain::showRulers(bool on) {
    state().RulersVisible = on;
    menus_->action("Lineale1Click")->setChecked(on);
    hlin_->setVisible(on);
    vlin_->setVisible(on);
    // While the rulers show, the horizontal one starts after the vertical one's width.
    hlin_->leading = on ? vlin_->width() : 0;
    // The timer checks every 500 ms whether the page was scrolled, and it runs only while the
    // rulers show; the guard covers calls made before the timer exists.
    if (on)
        timer1_->start();
    else if (timer1_)
        timer1_->stop();
}

void TMain::Timer1Timer() {
    hlin_->refreshIfScrolled();
    vlin_->refreshIfScrolled();
}

void TMain::Gitter1Click() {
    TGitterdlg dialog(this);
    if (dialog.exec() != QDialog::Accepted) return;
    dialog.apply();
    RedrawPage();
}

void TMain::pageCommand(bool (*command)()) {
    // The document is shown again only when the page command reports success.
    if (command()) showDocument();
}

QSize TMain::clientSize() const {
    return scroller_->contentsRect().size();
}

int TMain::scrollBarExtent() const {
    return scroller_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

double TMain::dpiX() const {
    return screen()->logicalDotsPerInchX();
}
double TMain::dpiY() const {
    return screen()->logicalDotsPerInchY();
}

bool TMain::resizeBitmap(QSize size) {
    // The budget is checked first; a size over it leaves the page bitmap unchanged and returns
    // false.
    return fitsBitmapBudget(size) && page_->resizeBitmap(size);
}

void TMain::scalesChanged() {
    ProgramState& st = state();
    frame_->FitToMargins();
    EnsureDocument();
    st.CurrentPage->SetWidth(document().PageWidthCm);
    st.CurrentPage->SetHeight(document().PageHeightCm);
    st.CurrentPage->UpdatePixels();
    // Sets the page size as showDocument does, but without redrawing or scrolling; the formula
    // editor and the rulers follow the new scales.
    editor_->formula().scalesChanged();
    hlin_->update();
    vlin_->update();
}

bool TMain::scrollKey(int key) {
    QScrollBar* v = scroller_->verticalScrollBar();
    QScrollBar* h = scroller_->horizontalScrollBar();
    // Page Up and Page Down move by the viewport's height, Home goes to the margin origin, and End
    // goes to the bottom.
    const int page = scroller_->viewport()->height();
    switch (key) {
    case Qt::Key_PageUp:
        v->setValue(v->value() - page);
        return true;
    case Qt::Key_PageDown:
        v->setValue(v->value() + page);
        return true;
    case Qt::Key_End:
        v->setValue(v->maximum());
        return true;
    case Qt::Key_Home:
        ScrollToOrigin();
        return true;
    case Qt::Key_Up:
        v->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return true;
    case Qt::Key_Down:
        v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return true;
    case Qt::Key_Left:
        h->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return true;
    case Qt::Key_Right:
        h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return true;
    default:
        return false;
    }
}

// Keys on the page: Enter ends keyboard moving, Ctrl refreshes the "Forma&t" items, the
// paging keys scroll, the arrows move the selection in keyboard-move mode and scroll
// otherwise; any other key refreshes the edit commands and passes on.
bool TMain::pageKey(const QKeyEvent& key) {
    const int k = key.key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        editor_->endKeyboardMove();
        // Returns false so that the key still goes on after the move has ended.
        return false;
    }
    if (k == Qt::Key_Control) {
        editor_->refreshFormatMenu();
        return false;
    }
    const bool arrow =
        k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down;
    // Arrows move the selection only in keyboard-move mode; otherwise the tools get them first and
    // scrolling second.
    if (arrow && editor_->keyboardMoving()) {
        editor_->keyboardStep(k);
        return true;
    }
    if (editor_->tools().keyDown(k, keyFlags(key.modifiers()))) return true;
    // Scrolling takes only unmodified keys, so Ctrl+arrow and similar keys are left to others.
    if (key.modifiers() == Qt::NoModifier && scrollKey(k)) return true;
    editor_->refreshEditState();
    return false;
}

// Before a shortcut acts, the commands it may reach take the current state.
void TMain::shortcutKey(const QKeyEvent& key) {
    const int k = key.key();
    // Qt's letter key codes equal the capital ASCII letters, so this catches Ctrl+A, C, V, X, Y
    // and Z, as well as Delete.
    if (k == Qt::Key_Delete ||
        ((key.modifiers() & Qt::ControlModifier) && QByteArray("ACVXYZ").contains(char(k))))
        editor_->refreshEditState();
    else if (key.modifiers() & Qt::ControlModifier)
        editor_->refreshFormatMenu();
}

bool TMain::eventFilter(QObject* watched, QEvent* event) {
    const bool inWindow =
        watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this;
    // Events of other windows pass unchanged, as do all events before the editor exists or after
    // it is gone.
    if (!inWindow || !editor_) return QMainWindow::eventFilter(watched, event);
    const bool onPage = watched == scroller_ || watched == page_;
    FormulaEditing& formula = editor_->formula();
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        auto* key = static_cast<QKeyEvent*>(event);
        // In formula mode the editor's keys come before the shortcuts that share them.
        if (onPage && formula.takesBeforeShortcut(*key)) {
            // Accepting the override makes Qt deliver the key as a KeyPress instead of firing the
            // shortcut.
            key->accept();
            return true;
        }
        shortcutKey(*key);
        break;
    }
    case QEvent::KeyPress: {
        const auto& key = *static_cast<QKeyEvent*>(event);
        // A macro records the keys before the formula editor takes them.
        if (watched == scroller_) keyboard_->recorder().observe(*event);
        // Every key in this window is noted for the attribute tool bar, whether or not something
        // takes it later.
        editor_->attributes().noteKeyDown(key, false);
        if (onPage && formula.keyPress(key)) return true;
        // Page keys go only to the scroll box, and only after formula editing has declined them.
        if (watched == scroller_ && pageKey(key)) return true;
        break;
    }
    case QEvent::KeyRelease:
        if (watched == scroller_) keyboard_->recorder().observe(*event);
        // When Caps Lock is switched, followShift(false) recomputes the glyphs from the Caps Lock
        // state alone.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_CapsLock)
            keyboard_->followShift(false);
        if (onPage && formula.keyRelease(*static_cast<QKeyEvent*>(event))) return true;
        break;
    case QEvent::InputMethod:
        if (watched == scroller_) keyboard_->recorder().observe(*event);
        // While formula editing is active, it takes the composed input and nothing else sees it.
        if (onPage && formula.active()) {
            formula.inputMethod(*static_cast<QInputMethodEvent*>(event));
            return true;
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMain::closeEvent(QCloseEvent* event) {
    // The grid under editing belongs to the document that the question below is about.
    const bool formula = editor_->formula().active();
    editor_->formula().leave();
    // Cancelling keeps the window open and re-enters formula editing if it was active.
    auto stay = [this, formula, event] {
        event->ignore();
        if (formula) editor_->formula().enter();
    };
    if (writeConfiguration_ && !library_->confirmClose()) {
        stay();
        return;
    }
    // NewDocument asks about the unsaved changes; false means the user cancelled.
    if (writeConfiguration_ && !document().isSaved() && !files_->NewDocument()) {
        stay();
        return;
    }
    // Without a readable configuration, nothing is written back.
    if (writeConfiguration_) SaveConfigurationFile(ConfigurationPath(), config_);
    // A normal close removes the recovery copy.
    autosave_->discard();
    event->accept();
}

namespace {

// The title window's picture: the product's name and version on white.
QPixmap titlePicture() {
    QPixmap picture(360, 160);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setPen(QColor(0, 0, 160));
    // The -1 adjustment keeps the 1-pixel frame inside the 360 x 160 picture.
    p.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    QFont title = p.font();
    title.setPointSize(28);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(0, 20, 360, 70), Qt::AlignCenter, QStringLiteral("Papyrin"));
    QFont version = p.font();
    version.setPointSize(10);
    version.setBold(false);
    p.setFont(version);
    p.drawText(QRect(0, 95, 360, 40), Qt::AlignCenter,
               QStringLiteral("Arbeitsblätter für die Schule\nVersion " PAPYRIN_VERSION));
    return picture;
}

} // namespace

int runEditor(QApplication& app, const CommandLine& options) {
    app.setApplicationName("Papyrin");
    app.setOrganizationName("Papyrin");
    // Qt's own dialogs (print, printer setup, files) speak German like the rest.
    auto* german = new QTranslator(&app);
    if (german->load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(german);
    CaptureDirectories();
    // If another running instance accepts the file, this one ends with 0 without opening a window.
    if (!options.files.isEmpty() &&
        sendOpenRequest(QFileInfo(options.files.first()).absoluteFilePath()))
        return 0;
    // The title window shows while the program starts up and reads its configuration.
    QSplashScreen splash(titlePicture());
    splash.setObjectName("TTitel");
    splash.show();
    // Lets the splash window paint before the slow window set-up.
    QApplication::processEvents();
    TMain window;
    installMessages(std::make_unique<QtMessages>(&window));
    registerShapeDialogs();
    registerTextDialog();
    registerPictureDialogs();
    registerGroupDialog();
    registerGraphDialogs();
    registerConstructionEditor();
    // Embedded objects are edited in the desktop's applications; what they save comes
    // back into the worksheet at once.
    EmbeddingContainer embedding;
    embedding.onChanged = TakeEmbeddedChanges;
    // The container lives on this stack for the whole run; the state pointer is cleared before it
    // goes away.
    state().Embedding = &embedding;
    OpenRequestServer server;
    server.onOpen = [&window](const QString& path) { window.openRequested(path); };
    server.listen();
    // The seconds from the command line become milliseconds; a value of 0 or less leaves the
    // interval untouched.
    if (options.autosaveSeconds > 0) window.autosave().setInterval(options.autosaveSeconds * 1000);
    window.showMaximized();
    QApplication::processEvents();
    // Called after the window is shown maximized; false means a broken configuration and the exit
    // code 1.
    const bool started = window.FormActivate(options.files);
    splash.finish(&window);
    if (!started) return 1;
    const int result = app.exec();
    state().Embedding = nullptr;
    return result;
}

} // namespace papyrin
