/*
 * Connects the menus, tool buttons and palettes of the main window to the page's tools and
 * commands, and routes pointer events to the tool set, the in-place text editor, formula editing
 * or a macro playback. Most commands go through onCommand, which finishes the figure being drawn,
 * runs the command and calls refreshEditState to re-enable menu items and buttons. The menus'
 * beforeCommand and afterCommand hooks end text editing and leave formula editing around every
 * command that does not serve them, then re-enter formula mode afterwards. The editor shares the
 * tool mode and the callbacks in state() and the document's undo stack. Between events it holds
 * the playback, the keyboard-move flag and the formula face.
 */
#include "app/page_editor.h"

#include "app/attribute_toolbar.h"
#include "app/clipboard_commands.h"
#include "app/configuration.h"
#include "app/dialogs/align_window.h"
#include "app/dialogs/hint_window.h"
#include "app/edit_menu_state.h"
#include "app/menu_definition.h"
#include "app/object_commands.h"
#include "app/page_view.h"
#include "app/property_commands.h"
#include "app/solution_commands.h"
#include "app/status_line.h"
#include "app/toolbar_panels.h"
#include "app/tools/construction_tool.h"
#include "app/tools/formula_editing.h"
#include "app/tools/in_place_text.h"
#include "app/tools/selection.h"
#include "app/tools/tool_modes.h"
#include "constructions/construction_editing.h"
#include "constructions/editor/macro_dialogs.h"
#include "constructions/geo_komplex.h"
#include "constructions/macro.h"
#include "document/document.h"
#include "document/komplex.h"
#include "document/modal_result.h"
#include "document/program_state.h"
#include "document/undo_stack.h"
#include "platform/clipboard.h"
#include "platform/key_flags.h"
#include "platform/messages.h"
#include "platform/number_format.h"
#include "text/dialogs/ftext_tool_dialog.h"
#include "text/dialogs/text_tool_dialog.h"
#include "text/editor/schooledit.h"
#include "text/text.h"
#include "text/text_editing.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolButton>

namespace papyrin {
namespace {

// The "Forma&t" items and the tool-bar buttons they mirror.
const std::pair<const char*, const char*> formatItems[] = {
    {"Fett1Click", "SbFett"},
    {"Kursiv1Click", "SbKursiv"},
    {"Unterstrichen1Click", "sbUnterstrichen"},
    {"Vektorpfeil1Click", "sbvektor"},
    {"Hochstellen1Click", "sbsuper"},
    {"Tiefstellen1Click", "sbsub"},
    {"Luecke1Click", "sbluecke"}};

// Commands that act on the text being edited instead of ending its editing.
bool keepsTextEditing(const QString& handler) {
    // Bearbeiten1Click and Format1Click are also the names that this editor's onOpen calls use for
    // two menus.
    static const QStringList kept{"Rueckgaengig1Click",   "sbcutClick",           "sbcopyClick",
                                  "sbpasteClick",         "Inhalteeinfgen1Click", "Loeschen1Click",
                                  "Allesmarkieren1Click", "Bearbeiten1Click",     "Format1Click"};
    return kept.contains(handler) ||
           std::any_of(std::begin(formatItems), std::end(formatItems),
                       [&](const auto& item) { return handler == item.first; });
}

// Commands that formula mode serves itself, or that leave the page alone: the grid stays
// under editing. Every other command first writes the grid back to the page.
bool keepsFormulaEditing(const QString& handler) {
    // The page-view, font and macro commands are listed here. Every command that keeps text
    // editing keeps the grid as well.
    static const QStringList kept{"HalbzeileEinfuegen1Click",
                                  "HalbzeileLoeschen1Click",
                                  "Umbrechen1Click",
                                  "JetztUmbrechen1Click",
                                  "LinealEinstellen1Click",
                                  "Klein1Click",
                                  "Vergroessern1Click",
                                  "Verkleinern1Click",
                                  "Seitenansicht1Click",
                                  "Normalgroesse1Click",
                                  "Neuzeichnen1Click",
                                  "Lineale1Click",
                                  "Kontextsensitiv1Click",
                                  "Index1Click",
                                  "Info1Click",
                                  "Sonderzeichen1Click",
                                  "ZeichensatzF2Click",
                                  "ZeichensatzF3Click",
                                  "MakroAufnehmen1Click",
                                  "MakroWiedergeben1Click",
                                  "MakroLoeschen1Click"};
    return kept.contains(handler) || keepsTextEditing(handler);
}

} // namespace

// The hooks into the global state and the undo stack are set before any command is connected, and
// the destructor clears them again.
PageEditor::PageEditor(const EditorParts& parts, QWidget* window)
    : QObject(window), parts_(parts), undo_(document().undo()), tools_(*this),
      clipboard_(std::make_unique<ClipboardCommands>(undo_, parts.files)),
      attributes_(std::make_unique<AttributeToolbar>(parts.panels, undo_)),
      hint_(new THinweisdlg(window)), objects_(std::make_unique<ObjectCommands>(undo_, window)),
      properties_(std::make_unique<PropertyCommands>(undo_)),
      text_(std::make_unique<InPlaceText>(parts.page, parts.scroller)),
      palette_(new TTextTooldlg(window)),
      formula_(new FormulaEditing(parts.page, parts.scroller, undo_, this)),
      formulaPalette_(new TFTextTooldlg(window)) {
    ProgramState& st = state();
    // Any code that refreshes the tool bar through state() also shows the text palette's defaults.
    st.RefreshToolbar = [this] {
        attributes_->RefreshToolbar();
        palette_->showDefaults();
    };
    undo_.onChanged = [this] {
        // A playback waiting for clicks holds the objects already clicked: any other change
        // of the page (a deletion, an undo) may free them, so it ends the playback.
        pagePlayback_.reset();
        refreshEditState();
    };
    // However the hint window is closed, closing it ends a keyboard move.
    hint_->onHidden = [this] { keyboardMoving_ = false; };
    // connectTextTool installs the menus' beforeCommand and afterCommand hooks; connectFormulaTool
    // reads the shortcut of every action in the menus.
    connectToolButtons();
    connectEditCommands();
    connectFormatMenu();
    connectObjectCommands(window);
    connectPropertyCommands();
    connectTextTool();
    connectFormulaTool();
    connectConstructionMenu();
}

// state() keeps RefreshToolbar after the editor is gone, so the callback that captures this is
// cleared.
PageEditor::~PageEditor() {
    state().RefreshToolbar = nullptr;
    undo_.onChanged = nullptr; // the document outlives its editor
}

// ---------------------------------------------------------------------------------------
// Tools

void PageEditor::connectToolButtons() {
    // Each enabled tool button gets this editor as its event filter, so a right click on it
    // reaches eventFilter.
    for (const ToolInfo& tool : toolTable()) {
        // A tool still to be built keeps its button disabled; menu tools have none.
        if (!tool.make || !tool.button) continue;
        QToolButton* b = parts_.panels.button(tool.button);
        b->setEnabled(true);
        b->installEventFilter(this);
        connect(b, &QToolButton::clicked, this, [this, mode = tool.mode] { chooseTool(mode); });
    }
    // The palettes' buttons work whenever their palette can be opened.
    for (const char* palette : {"PPenstyle", "PBrushstyle", "PLineaturen"})
        for (QToolButton* b : parts_.panels.palette(palette)->findChildren<QToolButton*>())
            b->setEnabled(true);
    // The controls start in the state the arrow tool needs.
    applyToolControls(ArrowTool);
}

// A mode without a tool entry is ignored. Otherwise the order matters: the pending figure, text
// and formula editing, a waiting playback and a keyboard move all end before ToolMode changes. The
// cursor, controls and status text are taken only after ToolMode is set.
void PageEditor::chooseTool(uint8_t mode) {
    const ToolInfo* tool = toolOfMode(mode);
    if (!tool) return;
    finishFigure();
    if (mode != TextTool) LeaveTextEditing();
    if (mode != FormulaTool) formula_->leave();
    // A playback still waiting for clicks adds nothing.
    pagePlayback_.reset();
    palette_->setVisible(mode == TextTool);
    formulaPalette_->setVisible(mode == FormulaTool);
    endKeyboardMove();
    ProgramState& st = state();
    // The arrow tool keeps the selection; every other tool starts with none.
    if (mode != ArrowTool) currentPage().DeselectAll();
    st.ToolMode = mode;
    if (tool->button) parts_.panels.button(tool->button)->setChecked(true);
    // The tool's default object is taken up only when its slot lies within DefaultObjects; a
    // negative slot means the tool has none.
    if (tool->defaultObject >= 0 && size_t(tool->defaultObject) < st.DefaultObjects.size())
        st.DefaultObjects[size_t(tool->defaultObject)]->Selected();
    parts_.page.setCursor(tools_.cursor());
    applyToolControls(mode);
    attributes_->RefreshToolbar();
    parts_.status.ShowStatus(3, 0, 0, tools_.statusText());
    // Formula mode is entered last, once the palette, controls and status show the formula tool.
    if (mode == FormulaTool) formula_->enter();
    refreshEditState();
}

void PageEditor::applyToolControls(uint8_t mode) {
    const QStringList on = enabledControls(mode);
    // Every attribute control found in the panels is enabled exactly when the mode lists it; names
    // that are not found are skipped.
    for (const QString& name : attributeControls()) {
        QWidget* control = parts_.panels.findChild<QWidget*>(name);
        if (control) control->setEnabled(on.contains(name));
    }
}

void PageEditor::finishFigure() {
    tools_.finishGesture();
}

bool PageEditor::eventFilter(QObject* watched, QEvent* event) {
    // A right click on a tool button opens the settings of that tool's new objects.
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // Returning true keeps the press from reaching the button itself.
        if (const ToolInfo* tool = toolOfButton(watched->objectName())) {
            editDefaultObject(tool->mode);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void PageEditor::editDefaultObject(uint8_t mode) {
    const ToolInfo* tool = toolOfMode(mode);
    ProgramState& st = state();
    if (!tool || tool->defaultObject < 0 || size_t(tool->defaultObject) >= st.DefaultObjects.size())
        return;
    Tsimple& object = *st.DefaultObjects[size_t(tool->defaultObject)];
    // After OK, the object is taken up again only when its tool is still the current one, with the
    // same call chooseTool makes when the tool is chosen.
    if (EditObject(object, true) == ModalOk && st.ToolMode == mode) object.Selected();
}

// ---------------------------------------------------------------------------------------
// The pointer

void PageEditor::mouseEvent(QMouseEvent* event) {
    const QPoint pixel = event->position().toPoint();
    const uint8_t keys = keyFlags(event->modifiers());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (event->button() == Qt::LeftButton) {
            // The scroller takes the focus, so the keys that follow go to the page.
            parts_.scroller.setFocus();
            // While a playback waits for clicks, left presses go to the playback and not to the
            // tool.
            if (pagePlayback_) {
                playbackClick(pixel);
                break;
            }
            tools_.mouseDown(pixel, keys);
        } else if (event->button() == Qt::RightButton) {
            const ToolInfo* tool = toolOfMode(state().ToolMode);
            // A right click opens the pop-up menu of the current tool, if it has one.
            if (tool && tool->popup) showPopup(tool->popup, event->globalPosition().toPoint());
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (event->button() == Qt::LeftButton) tools_.doubleClick(pixel);
        break;
    case QEvent::MouseMove:
        tools_.mouseMove(pixel, keys, event->buttons() & Qt::LeftButton);
        break;
    case QEvent::MouseButtonRelease:
        if (event->button() != Qt::LeftButton) break;
        tools_.mouseUp(pixel, keys);
        // A construction gesture ends with the release: its result is frozen and the arrow tool is
        // chosen again.
        afterConstructionGesture();
        refreshEditState();
        break;
    default:
        break;
    }
}

void PageEditor::showPopup(const char* menu, QPoint global) {
    // The figure is finished and the items are refreshed first, so the pop-up shows the state
    // after the figure.
    finishFigure();
    refreshEditState();
    parts_.menus.menu(menu)->popup(global);
}

ViewCanvas* PageEditor::view() {
    return &parts_.page.canvas();
}

void PageEditor::pushUndo(const QString& caption) {
    undo_.Push(caption);
}

void PageEditor::keepVisible(QPoint pixel) {
    parts_.scroller.ensureVisible(pixel.x(), pixel.y(), 0, 0);
}

void PageEditor::setPageCursor(const QCursor& cursor) {
    parts_.page.setCursor(cursor);
}

// Status slot 1 shows the object's index on the page, or -1 when there is no object.
void PageEditor::describe(const Tsimple* object) {
    parts_.status.ShowStatus(1, object ? currentPage().IndexOf(object) : -1, 0, {});
}

void PageEditor::editTextAt(QPoint pixel) {
    text_->click(pixel);
}

void PageEditor::editPropertiesAt(QPoint pixel) {
    // The first click has selected the object; the second opens its properties.
    if (properties_->editAt(pixel.x(), pixel.y())) return;
    // A formula text is never hit by a click; a double click on it edits it in formula
    // mode instead.
    if (formula_->formulaTextAt(pixel)) {
        chooseTool(FormulaTool);
        formula_->doubleClick(pixel);
        refreshEditState();
    }
}

// ---------------------------------------------------------------------------------------
// Commands

void PageEditor::onCommand(const char* handler, const char* button, std::function<void()> command) {
    // The same wrapper serves the menu item and the button, so both finish the figure and refresh
    // the edit state in the same way. menus.connect throws for a handler name that no item
    // carries.
    auto run = [this, command] {
        finishFigure();
        command();
        refreshEditState();
    };
    parts_.menus.connect(handler, run);
    if (button) connect(parts_.panels.button(button), &QToolButton::clicked, this, run);
}

void PageEditor::editCommand(const char* handler, const char* button,
                             std::function<void(TextEditing&)> onText, std::function<void()> onPage,
                             std::function<void()> onFormula) {
    // Formula editing takes precedence over in-place text. onPage runs only when whileEditing
    // reports that no text is being edited.
    onCommand(handler, button, [this, onText, onPage, onFormula] {
        if (formula_->active())
            onFormula();
        else if (!text_->whileEditing(onText))
            onPage();
    });
}

void PageEditor::connectEditCommands() {
    ClipboardCommands& c = *clipboard_;
    FormulaEditing& f = *formula_;
    editCommand(
        "Rueckgaengig1Click", "sbrueckgaengig", [](TextEditing& e) { e.Undo(); },
        [this] { undoOrRedo(true); }, [&f] { f.undo(); });
    // Redo has no formula-mode counterpart: while formula editing is active, the command does
    // nothing.
    onCommand("Widerrufen1Click", nullptr, [this] {
        if (!formula_->active()) undoOrRedo(false);
    });
    editCommand(
        "sbcutClick", "sbcut", [](TextEditing& e) { e.Cut(); }, [&c] { c.cut(); },
        [&f] { f.cut(); });
    editCommand(
        "sbcopyClick", "sbcopy", [](TextEditing& e) { e.Copy(); }, [&c] { c.copy(); },
        [&f] { f.copy(); });
    onCommand("sbpasteClick", "sbpaste", [this, &c] {
        // Paste goes to the formula grid, or else to the text being edited. The page clipboard
        // command runs only when text_->paste() declines.
        if (formula_->active())
            formula_->paste();
        else if (!text_->paste())
            c.paste();
    });
    onCommand("Inhalteeinfgen1Click", nullptr, [this, &c] {
        if (formula_->active())
            formula_->paste();
        else if (!text_->paste())
            c.pasteSpecial();
    });
    editCommand(
        "Loeschen1Click", nullptr,
        [this](TextEditing& e) { text_->control().EditAsKey([&e] { e.DeleteAtCaret(); }); },
        [&c] { c.deleteSelection(); }, [&f] { f.deleteBlock(); });
    onCommand("Verschieben1Click", nullptr, [this] { startKeyboardMove(); });
    // Opening the Bearbeiten menu brings its items up to date first.
    parts_.menus.onOpen("Bearbeiten1Click", [this] {
        finishFigure();
        refreshEditState();
    });
}

void PageEditor::connectObjectCommands(QWidget* window) {
    ObjectCommands& o = *objects_;
    onCommand("sbgruppeClick", "sbgruppe", [&o] { o.group(); });
    onCommand("sbgrupperClick", "sbgrupper", [&o] { o.ungroup(); });
    onCommand("Zerlegen1Click", nullptr, [&o] { o.decompose(); });
    onCommand("sbvorneClick", "sbvorne", [&o] { o.bringToFront(); });
    onCommand("sbhintenClick", "sbhinten", [&o] { o.sendToBack(); });
    // Select all goes to the text being edited, when there is one.
    o.editorSelectAll = [this] {
        if (formula_->active()) {
            formula_->selectAll();
            return true;
        }
        return text_->whileEditing([](TextEditing& e) { e.SelectAll(); });
    };
    onCommand("Allesmarkieren1Click", nullptr, [&o] { o.selectAll(); });
    onCommand("Duplizieren1Click", nullptr, [&o] { o.duplicate(); });
    onCommand("AlsLoesungMarkieren1Click", nullptr,
              [this] { toggleSolutionMarks(currentPage(), undo_); });
    onCommand("Drehen1Click", nullptr, [&o] { o.rotate(); });
    // The align window's buttons go straight to ObjectCommands::align with their number as an
    // AlignButton, wrapped in the same steps as onCommand.
    align_ = new TAusrichtendlg(window);
    align_->onButton = [this](int n) {
        finishFigure();
        objects_->align(AlignButton(n));
        refreshEditState();
    };
    QAction* item = parts_.menus.action("Ausrichten1Click");
    // The menu item's check mark follows the window's visibility, however the window is shown or
    // hidden.
    align_->onVisibility = [item](bool shown) { item->setChecked(shown); };
    auto toggle = [this] { align_->setVisible(!align_->isVisible()); };
    // The toggle is connected without onCommand, so showing the window neither finishes a figure
    // nor refreshes the edit state.
    parts_.menus.connect("Ausrichten1Click", toggle);
    QToolButton* button = parts_.panels.button("sbausrichten");
    button->setEnabled(true);
    connect(button, &QToolButton::clicked, this, toggle);
}

void PageEditor::connectPropertyCommands() {
    PropertyCommands& p = *properties_;
    // PropertyCommands can switch to the arrow tool through the full chooseTool path.
    p.chooseArrowTool = [this] { chooseTool(ArrowTool); };
    onCommand("Eigenschaften1Click", nullptr, [&p] { p.editSelection(); });
    onCommand("Pfeil1Click", nullptr, [&p] { p.editPage(); });
    // The "&Voreinstellung" items in menu order.
    const size_t defaultSlots[] = {DefaultText,     DefaultLine,  DefaultRectangle, DefaultEllipse,
                                   DefaultPolyline, DefaultCurve, DefaultPoint};
    for (size_t i = 0; i < std::size(defaultSlots); ++i) {
        // The names follow the menu's numbering: slot 0 is Text2Click, slot 1 is Text2Click_2, and
        // so on up to Text2Click_7 for the point.
        const QString name = i == 0 ? QString("Text2Click") : QString("Text2Click_%1").arg(i + 1);
        parts_.menus.connectItem(name, [&p, slot = defaultSlots[i]] { p.editDefault(slot); });
    }
    const std::pair<const char*, InsertKind> inserts[] = {
        {"Linie1Click", InsertKind::Line},
        {"Rechteck1Click", InsertKind::Rectangle},
        {"Oval1Click", InsertKind::Ellipse},
        {"Punkt1Click", InsertKind::Point},
        {"Streckenzug1Click", InsertKind::Polyline},
        {"Streckenzug1Click_2", InsertKind::Curve},
        {"Hilfslinie1Click", InsertKind::GuideLine},
        {"Text1Click", InsertKind::Text},
        {"Achse1Click", InsertKind::Axis},
        {"Funktion1Click", InsertKind::Function},
        {"Schaubild1Click", InsertKind::Graph},
        {"Konstruktion1Click", InsertKind::Construction}};
    // connectItem binds each item by its own name, which lets Streckenzug1Click and
    // Streckenzug1Click_2 insert different kinds. These items bypass onCommand, so its wrapper is
    // repeated here.
    for (const auto& [name, kind] : inserts)
        parts_.menus.connectItem(name, [this, &p, k = kind] {
            finishFigure();
            p.insert(k);
            refreshEditState();
        });
}

void PageEditor::undoOrRedo(bool back) {
    if (back)
        undo_.Undo();
    else
        undo_.Redo();
    // The document is marked changed after an undo and after a redo alike.
    document().setChanged();
}

void PageEditor::refreshEditState() {
    const ClipboardOffer offer = clipboardOffer();
    // The page's state is computed first; formula editing or text editing then overrides the text
    // fields.
    EditState s = currentEditState(currentPage(), offer.pastable);
    s.toolMode = state().ToolMode;
    const bool editingFormula = formula_ && formula_->active();
    const bool editingText = (text_ && text_->editing()) || editingFormula;
    if (editingFormula) {
        s.textEditing = true;
        s.textBlock = formula_->editor().hasSelection();
        // In formula mode only a clipboard record counts as pastable, and the caret always counts
        // as being before the end.
        s.caretBeforeEnd = true;
        s.pastable = offer.record;
    } else if (editingText) {
        const TextEditing& e = text_->control().editing();
        s.textEditing = true;
        s.textBlock = e.HasSelection();
        // This is true when the caret index is below the number of characters in the bound text,
        // for example caret 3 in a text of five characters.
        s.caretBeforeEnd = e.cpos() < int(text_->control().Bound()->Chars.size());
        s.pastable = offer.record || offer.text;
    }
    refreshEditMenu(parts_.menus, s, undo_);
    // During text editing, the action named Rueckgaengig1Click stays enabled whatever
    // refreshEditMenu decided from the page's undo stack.
    if (editingText) parts_.menus.action("Rueckgaengig1Click")->setEnabled(true);
    if (editingFormula) {
        // In formula mode every undo item follows the formula editor, and redo is unavailable.
        for (QAction* a : parts_.menus.withHandler("Rueckgaengig1Click"))
            a->setEnabled(formula_->editor().canUndo());
        for (QAction* a : parts_.menus.withHandler("Widerrufen1Click"))
            a->setEnabled(false);
    }
    refreshFormulaItems();
    const QStringList on = enabledEditCommands(s);
    // A button is enabled only when the current tool shows that group of controls and the button's
    // command is enabled. The handler name is the button's name plus Click, for example
    // sbgruppeClick.
    const bool clipboardTools = enabledControls(s.toolMode).contains("sbcut");
    parts_.panels.button("sbcut")->setEnabled(clipboardTools && on.contains("sbcutClick"));
    parts_.panels.button("sbcopy")->setEnabled(clipboardTools && on.contains("sbcopyClick"));
    parts_.panels.button("sbpaste")->setEnabled(clipboardTools && on.contains("sbpasteClick"));
    const bool objectTools = enabledControls(s.toolMode).contains("sbgruppe");
    for (const char* button : {"sbgruppe", "sbgrupper", "sbvorne", "sbhinten"})
        parts_.panels.button(button)->setEnabled(
            objectTools && on.contains(QString::fromLatin1(button) + "Click"));
    // The undo button asks whichever undo is in charge: the formula editor, the text editor, or
    // the page's undo stack.
    parts_.panels.button("sbrueckgaengig")
        ->setEnabled(editingFormula ? formula_->editor().canUndo()
                     : editingText  ? text_->control().editing().CanUndo()
                                    : undo_.canUndo());
}

void PageEditor::connectFormatMenu() {
    for (const auto& [item, button] : formatItems)
        parts_.menus.connect(item, [this, b = button] { parts_.panels.button(b)->click(); });
    // When the menu opens, its items copy the enabled and checked state of their buttons.
    parts_.menus.onOpen("Format1Click", [this] { refreshFormatMenu(); });
}

void PageEditor::refreshFormatMenu() {
    finishFigure();
    showGapState();
    for (const auto& [item, button] : formatItems) {
        const QToolButton* b = parts_.panels.button(button);
        QAction* a = parts_.menus.action(item);
        a->setEnabled(b->isEnabled());
        a->setChecked(b->isChecked());
    }
}

// The gap button is down while the selected characters are all a gap.
void PageEditor::showGapState() {
    bool gap = false;
    // When no text is being edited, the gap flag stays false and the button is released.
    text_->whileEditing([&gap](TextEditing& e) { gap = e.SelectionIsGap(); });
    parts_.panels.button("sbluecke")->setChecked(gap);
}

// ---------------------------------------------------------------------------------------
// The text tool

void PageEditor::connectTextTool() {
    text_->showStatus = [this](const QString& text) { parts_.status.ShowStatus(3, 0, 0, text); };
    text_->onStateChanged = [this] { refreshEditState(); };
    palette_->onChanged = [this] { attributes_->apply(ApplyMargins); };
    // After the toggle, the button is set from the text again, so it shows the result rather than
    // its click state.
    connect(parts_.panels.button("sbluecke"), &QToolButton::clicked, this, [this] {
        text_->whileEditing([](TextEditing& e) { e.ToggleGap(); });
        showGapState();
    });
    attributes_->applyToEditor = [this](uint8_t kind) {
        // In formula mode every attribute goes to applyToFormula. Otherwise the result says
        // whether a text being edited took the attribute.
        if (formula_->active()) return applyToFormula(kind);
        return text_->whileEditing([kind](TextEditing& e) { e.ApplyAttribute(kind); });
    };
    // Runs before every menu command. Text editing ends unless the command serves it, and formula
    // editing is left and marked for re-entry unless the command keeps the grid.
    parts_.menus.beforeCommand = [this](const QString& handler) {
        if (!keepsTextEditing(handler)) LeaveTextEditing();
        if (formula_->active() && !keepsFormulaEditing(handler)) {
            formula_->leave();
            reenterFormula_ = true;
        }
    };
    parts_.menus.afterCommand = [this](const QString&) {
        // std::exchange also clears the flag, so each leave is followed by at most one re-entry,
        // and only if the formula tool is still chosen.
        if (!std::exchange(reenterFormula_, false)) return;
        if (state().ToolMode == FormulaTool) formula_->enter();
        refreshEditState();
    };
    // pressed is emitted before clicked, so text editing has ended before these buttons' commands
    // run.
    for (const char* name : {"sbload", "sbsave", "sbseitenasicht"})
        connect(parts_.panels.button(name), &QToolButton::pressed, this,
                [this] { LeaveTextEditing(); });
}

// ---------------------------------------------------------------------------------------
// The formula tool

void PageEditor::connectFormulaTool() {
    FormulaEditing& f = *formula_;
    // Ctrl with a letter of a menu shortcut acts as that shortcut; the editor keeps Ctrl+N,
    // Ctrl+Y and Ctrl+S for itself.
    QByteArray letters;
    // Only the first key combination of each shortcut counts, and only with Ctrl as its sole
    // modifier: Ctrl+C adds c, while Ctrl+Shift+Z and Ctrl+S add nothing. Qt::Key_A to Qt::Key_Z
    // equal the upper-case ASCII letters, so char(k) can be tested against "NYS", and each letter
    // is stored once in lower case.
    for (QAction* a : parts_.menus.all()) {
        const QKeySequence key = a->shortcut();
        if (key.isEmpty()) continue;
        const QKeyCombination combination = key[0];
        const int k = combination.key();
        if (combination.keyboardModifiers() == Qt::ControlModifier && k >= Qt::Key_A &&
            k <= Qt::Key_Z && !QByteArray("NYS").contains(char(k)) &&
            !letters.contains(char('a' + k - Qt::Key_A)))
            letters += char('a' + k - Qt::Key_A);
    }
    f.editor().ShortcutLetters = letters;
    MenuDefinition& m = parts_.menus;
    // Formula operations are bound with menus.connect, not onCommand. They run in the grid through
    // formula_->run and refresh afterwards, without finishing a figure.
    auto operation = [this, &m](const char* handler, std::function<bool(TFedit&)> op) {
        m.connect(handler, [this, op] {
            formula_->run(op);
            refreshEditState();
        });
    };
    operation("HalbzeileEinfuegen1Click", [](TFedit& e) { return e.insertHalfRow(); });
    operation("HalbzeileLoeschen1Click", [](TFedit& e) { return e.deleteHalfRow(); });
    operation("JetztUmbrechen1Click", [](TFedit& e) { return e.wrapNow(); });
    operation("Umbrechen1Click", [](TFedit& e) {
        // Toggling the wrap flag always counts as done.
        e.Wrap = !e.Wrap;
        return true;
    });
    m.connect("LinealEinstellen1Click", [&f] { f.askRuler(); });
    m.connect("Klein1Click", [&f] { f.toggleSmall(); });
    // The formula palette's operations take the same path as the menu operations.
    formulaPalette_->run = [this](const std::function<bool(TFedit&)>& op) {
        formula_->run(op);
        refreshEditState();
    };
    // Any state change of formula editing updates the text buttons, the palette and the menus.
    connect(&f, &FormulaEditing::stateChanged, this, [this] {
        showFormulaAttributes();
        formulaPalette_->showEditor(formula_->editor());
        refreshEditState();
    });
}

void PageEditor::refreshFormulaItems() {
    const bool on = formula_->active();
    const TFedit& e = formula_->editor();
    const MenuDefinition& m = parts_.menus;
    // These items are enabled only in formula mode; JetztUmbrechen1Click also needs a selection in
    // the grid.
    for (const char* h : {"HalbzeileEinfuegen1Click", "HalbzeileLoeschen1Click",
                          "LinealEinstellen1Click", "Umbrechen1Click", "Klein1Click"})
        for (QAction* a : m.withHandler(h))
            a->setEnabled(on);
    for (QAction* a : m.withHandler("JetztUmbrechen1Click"))
        a->setEnabled(on && e.hasSelection());
    // The wrap check mark shows the editor's flag even outside formula mode, while Klein is
    // checked only during formula editing.
    for (QAction* a : m.withHandler("Umbrechen1Click"))
        a->setChecked(e.Wrap);
    for (QAction* a : m.withHandler("Klein1Click"))
        a->setChecked(on && (e.CurrentAttributes & FormulaAttr::Small));
}

// In formula mode the text buttons show the editor's attributes, not the text defaults.
void PageEditor::showFormulaAttributes() {
    // Outside formula mode the buttons keep the text defaults.
    if (!formula_->active()) return;
    const uint16_t a = formula_->editor().CurrentAttributes;
    parts_.panels.button("SbFett")->setChecked(a & FormulaAttr::Bold);
    parts_.panels.button("SbKursiv")->setChecked(a & FormulaAttr::Italic);
    parts_.panels.button("sbUnterstrichen")->setChecked(a & FormulaAttr::Underline);
    parts_.panels.button("sbvektor")->setChecked(a & FormulaAttr::VectorArrow);
}

bool PageEditor::applyToFormula(uint8_t kind) {
    if (kind == ApplyFace) {
        // The grid is a typewriter's: a face whose letters differ in width breaks its
        // columns, so the user is asked first.
        const QByteArray chosen = state().Text.FontName;
        // A proportional face is kept only when the user confirms. Declining restores
        // formulaFace_, the last face kept, and refreshes the tool bar to show it.
        if (!QFontInfo(QFont(QString::fromLatin1(chosen))).fixedPitch() &&
            messages().ask("Diese Schrift ist eine Proportionalschrift und für Formeltext "
                           "ungeeignet. Trotzdem verwenden?",
                           MsgIcon::Warning, MsgButtons::YesNo) != MsgAnswer::Yes) {
            state().Text.FontName = formulaFace_;
            attributes_->RefreshToolbar();
        }
        formulaFace_ = state().Text.FontName;
        // Either way, the page is redrawn with the face now in force.
        parts_.page.redrawPage();
        return true;
    }
    // Kinds other than face and text style change nothing in formula mode, but they still count as
    // handled.
    if (kind != ApplyTextStyle) return true;
    const std::pair<const char*, uint16_t> buttons[] = {{"SbFett", FormulaAttr::Bold},
                                                        {"SbKursiv", FormulaAttr::Italic},
                                                        {"sbUnterstrichen", FormulaAttr::Underline},
                                                        {"sbvektor", FormulaAttr::VectorArrow}};
    formula_->run([&](TFedit& e) {
        for (const auto& [name, mask] : buttons) {
            const bool down = parts_.panels.button(name)->isChecked();
            // Only the attributes whose button disagrees with the editor are applied, each turned
            // on or off as its button shows.
            if (bool(e.CurrentAttributes & mask) != down) e.applyAttributes(mask, down);
        }
        return true;
    });
    return true;
}

void PageEditor::LeaveTextEditing() {
    text_->leave();
}

// ---------------------------------------------------------------------------------------
// Keyboard moving

void PageEditor::startKeyboardMove() {
    ProgramState& st = state();
    // Without a selection nothing starts. Declining to switch off the magnetic grid also ends
    // here, before any undo step.
    if (!currentPage().SelectedCount().any()) return;
    if (st.GridMagnetic &&
        messages().ask("Das Verschieben mit der Tastatur funktioniert nur, wenn das Gitter nicht "
                       "magnetisch ist. Soll das magnetische Gitter abgeschaltet werden?",
                       MsgIcon::Confirmation, MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    st.GridMagnetic = false;
    // One undo step for the whole keyboard move.
    undo_.Push("Position");
    keyboardMoving_ = true;
    hint_->showText("Bewegen Sie das markierte Objekt mit den Steuertasten und drücken Sie "
                    "dann die Eingabetaste.");
}

void PageEditor::endKeyboardMove() {
    keyboardMoving_ = false;
    if (hint_->isVisible()) hint_->hide();
}

// One key press moves by one screen unit, divided by the scale to give page units: at ScaleX 2, a
// right arrow moves 0.5. Any other key gives no movement. When moveSelection reports failure, the
// keyboard move ends.
void PageEditor::keyboardStep(int key) {
    const ProgramState& st = state();
    const double dx = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
    const double dy = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
    if (!tools_.moveSelection(dx / st.ScaleX, dy / st.ScaleY)) endKeyboardMove();
}

} // namespace papyrin

namespace papyrin {

// ---------------------------------------------------------------------------------------
// The construction tools of the page

void PageEditor::connectConstructionMenu() {
    const std::pair<const char*, uint8_t> items[] = {{"Verbindungslinie1Click", LineABTool},
                                                     {"KreisAusMittelpunkt1Click", CircleABTool},
                                                     {"PunktAufObjekt1Click", PointOnObjectTool},
                                                     {"Schnittpunkt1Click", IntersectionTool},
                                                     {"Senkrechte1Click", PerpendicularTool},
                                                     {"Parallele1Click", ParallelTool},
                                                     {"FreierSchenkel1Click", FreeLegTool},
                                                     {"Winkelbogen1Click", ArcTool},
                                                     {"Messung1Click", MeasureTool},
                                                     {"Basiskreis1Click", BaseCircleTool}};
    for (const auto& [handler, mode] : items)
        onCommand(handler, nullptr, [this, m = mode] { chooseConstructionTool(m); });
    onCommand("KonstruktionsMakro1Click", nullptr, [this] { startPagePlayback(); });
    // askLegAngle can be replaced; when it is empty, chooseConstructionTool treats the free leg as
    // cancelled.
    askLegAngle = [](const QString& preset) -> std::optional<QString> {
        bool ok = false;
        const QString text = QInputDialog::getText(QApplication::activeWindow(), "Eingabe",
                                                   "Winkel", QLineEdit::Normal, preset, &ok);
        if (!ok) return std::nullopt;
        return text;
    };
}

void PageEditor::chooseConstructionTool(uint8_t mode) {
    ProgramState& st = state();
    // Passing through the arrow tool first ends any editing and any playback before the
    // construction tool is chosen.
    if (st.ToolMode != ArrowTool) chooseTool(ArrowTool);
    if (mode == FreeLegTool) {
        // The stored angle is in tenths of a degree and is offered in degrees. Cancelling, or text
        // that does not parse, returns before any undo step. Example: entering 30.25 stores
        // lround(302.5) = 303.
        const std::optional<QString> text =
            askLegAngle ? askLegAngle(formatFixed(st.FreeLegAngle / 10.0, 5, 1)) : std::nullopt;
        const std::optional<double> degrees = text ? parseDecimal(*text) : std::nullopt;
        if (!degrees) return;
        st.FreeLegAngle = int32_t(std::lround(*degrees * 10));
    }
    // The undo step is pushed before the tool takes its first click.
    undo_.Push("Konstruktion");
    chooseTool(mode);
}

void PageEditor::afterConstructionGesture() {
    TKomplex& page = currentPage();
    // The page keeps no references: what a construction tool made becomes a plain object.
    if (freezeLast(page)) {
        // The frozen object is the last child of the page, and its pixels are recomputed before
        // the repaint.
        page.Children.back()->UpdatePixels();
        RepaintCurrentPage();
    }
    const uint8_t mode = state().ToolMode;
    // Construction tools serve one gesture each: every mode from LineABTool to BaseCircleTool
    // returns to the arrow tool.
    if (mode >= LineABTool && mode <= BaseCircleTool) chooseTool(ArrowTool);
}

void PageEditor::startPagePlayback() {
    if (state().ToolMode != ArrowTool) chooseTool(ArrowTool);
    std::unique_ptr<TGeoKomplex> macro = chooseMacro(QApplication::activeWindow());
    // A cancelled macro choice leaves everything as it was.
    if (!macro) return;
    // The undo step is pushed before the playback is made, because undo_.onChanged resets
    // pagePlayback_.
    undo_.Push("Makro ausführen");
    pagePlayback_ = std::make_unique<MacroPlayback>(std::move(macro), currentPage());
    // A playback that is already finished when it is created ends at once.
    if (pagePlayback_->finished()) {
        endPagePlayback();
        return;
    }
    parts_.page.setCursor(Qt::CrossCursor);
    parts_.status.ShowStatus(3, 0, 0, pagePlayback_->instruction());
}

void PageEditor::playbackClick(QPoint pixel) {
    // A click that hits no construction object, or that the playback rejects, changes nothing, and
    // the instruction stays.
    Tsimple* hit = constructionObjectAt(currentPage(), pixel);
    if (!hit || !pagePlayback_->click(*hit)) return;
    if (pagePlayback_->finished())
        endPagePlayback();
    else
        parts_.status.ShowStatus(3, 0, 0, pagePlayback_->instruction());
}

void PageEditor::endPagePlayback() {
    // Ending the playback marks the document changed and restores the current tool's cursor and
    // status.
    pagePlayback_.reset();
    document().setChanged();
    RepaintCurrentPage();
    parts_.page.setCursor(tools_.cursor());
    parts_.status.ShowStatus(3, 0, 0, tools_.statusText());
    refreshEditState();
}

} // namespace papyrin
