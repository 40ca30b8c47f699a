/*
 * Connects the special-character keyboard, the text macro recorder and the macro file to their
 * menu items. The constructor gives each public hook a default: formula mode from the program
 * state, an input dialog for the name, the selection dialog, no text editor, and the target as the
 * view. The owner or a test may replace these hooks afterwards. The recorder and the character
 * table call the hooks through this object, so a replacement takes effect there too.
 * keyboardVisible_ tracks whether the keyboard window is shown and decides whether Shift changes
 * reach it.
 */
#include "app/keyboard_commands.h"

#include "app/menu_definition.h"
#include "document/program_state.h"
#include "document/tool_mode.h"
#include "keyboard/macro_recorder.h"
#include "keyboard/macro_selection_dialog.h"
#include "keyboard/sonderzeichen_dialog.h"
#include "keyboard/tastatur.h"
#include "platform/ui/caps_lock.h"
#include "text/font_set.h"

#include <QAction>
#include <QInputDialog>
#include <QMenu>

namespace papyrin {
namespace {

// The '&' marks the mnemonic letter; toggleRecording switches the item between the two captions.
const char* const RecordCaption = "Makro auf&nehmen";
const char* const StopCaption = "Makroaufnahme bee&nden";

} // namespace

// The keyboard and the character table take the window as their Qt parent and the recorder takes
// this object, so Qt deletes them with their parents; only the macro file is held by a unique_ptr.
KeyboardCommands::KeyboardCommands(MenuDefinition& menus, QWidget* window, QWidget* target)
    : QObject(window), menus_(menus), window_(window), target_(target),
      keyboard_(new TTastatur(fontSets(), window)), recorder_(new TMacroRecorder(this)),
      file_(std::make_unique<TextMacroFile>()) {
    formulaMode = [] { return state().ToolMode == FormulaTool; };
    askName = [this]() -> std::optional<QString> {
        bool ok = false;
        const QString name = QInputDialog::getText(
            window_, "Makro-Aufnahme", "Name des Makros: ", QLineEdit::Normal, QString(), &ok);
        if (!ok) return std::nullopt;
        return name;
    };
    chooseMacro = [this](const QString& caption, const QStringList& names) {
        return TMakroAuswahldlg::choose(caption, names, window_);
    };
    textEditor = [] { return nullptr; };
    view = [this] { return target_; };
    keyboard_->setTarget(target);
    // Closing the keyboard window clears the flag, so followShift stops touching it.
    connect(keyboard_, &TTastatur::closed, this, [this] { keyboardVisible_ = false; });
    recorder_->formulaModeActive = [this] { return formulaMode(); };
    // The stored macros are read once, at construction.
    file_->load();

    menus.connect("ZeichensatzF2Click", [this] { showKeyboard(2); });
    menus.connect("ZeichensatzF3Click", [this] { showKeyboard(3); });
    menus.connect("MakroAufnehmen1Click", [this] { toggleRecording(); });
    menus.connect("MakroWiedergeben1Click", [this] { playMacro(); });
    menus.connect("MakroLoeschen1Click", [this] { deleteMacro(); });
    menus.connect("Zeichentabelle1Click", [this] { showCharacterTable(); });
    menus.onOpen("Format1Click", [this] { refreshItems(); });
    menus.onOpen("PopupMenu3", [this] { refreshItems(); });
}

KeyboardCommands::~KeyboardCommands() = default;

TSonderzeichendlg& KeyboardCommands::characterTable() {
    // Created on first use; later calls return the same dialog.
    if (!table_) {
        table_ = new TSonderzeichendlg(window_);
        table_->editor = [this] { return textEditor(); };
    }
    return *table_;
}

void KeyboardCommands::showKeyboard(int set) {
    // The glyphs start in the case that Caps Lock gives, before any Shift key is seen.
    keyboard_->setShift(capsLockOn());
    keyboard_->showSet(set);
    if (!keyboard_->isVisible()) {
        keyboard_->show();
        // Placed at the view only on its first showing, and only once a view exists; after that it
        // reopens where it was left.
        if (!placed_ && view()) {
            keyboard_->placeAt(view());
            placed_ = true;
        }
    }
    keyboard_->raise();
    keyboardVisible_ = true;
}

void KeyboardCommands::followShift(bool shiftDown) {
    if (!keyboardVisible_) return;
    // With Caps Lock on, the shifted glyphs stay even after Shift is released.
    keyboard_->setShift(shiftDown || capsLockOn());
    keyboard_->raise();
}

void KeyboardCommands::showCharacterTable() {
    TSonderzeichendlg& table = characterTable();
    table.show();
    table.raise();
}

void KeyboardCommands::toggleRecording() {
    QAction* item = menus_.action("MakroAufnehmen1Click");
    if (!recorder_->recording()) {
        recorder_->start();
        // The caption tells which action the next click on the item takes.
        item->setText(QString::fromUtf8(StopCaption));
        return;
    }
    TMakroStack stack = recorder_->stop();
    item->setText(QString::fromUtf8(RecordCaption));
    // The recording is handed over together with the current askName, which supplies the name, or
    // none on Cancel.
    file_->addRecording(std::move(stack), askName);
}

void KeyboardCommands::playMacro() {
    const TTextMakro& macros = file_->macros();
    const std::optional<int> chosen = chooseMacro("Makro wiedergeben", macros.names());
    // A cancelled choice or an index outside the stored macros plays nothing.
    if (!chosen || *chosen < 0 || *chosen >= macros.size()) return;
    // The keyboard's glyphs are not followed while the macro types.
    const bool visible = std::exchange(keyboardVisible_, false);
    // The destructor puts the flag back when the function is left, also if play() throws, so the
    // keyboard follows Shift again after playback.
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{keyboardVisible_, visible};
    recorder_->play(macros.stack(*chosen), target_);
}

void KeyboardCommands::deleteMacro() {
    const std::optional<int> chosen = chooseMacro("Makro löschen", file_->macros().names());
    // Nothing is removed on Cancel.
    if (chosen) file_->remove(*chosen);
}

void KeyboardCommands::refreshItems() {
    const bool on = formulaMode();
    for (const char* name : {"ZeichensatzF2Click", "ZeichensatzF3Click", "MakroAufnehmen1Click",
                             "MakroWiedergeben1Click", "MakroLoeschen1Click"}) {
        // Every action whose "handler" property carries the name is switched, so a copy of the
        // item in another menu follows as well.
        for (QAction* a : menus_.all()) {
            if (a->property("handler").toString() == QLatin1String(name)) a->setEnabled(on);
        }
    }
    // The character table is offered only while a text editor is bound.
    menus_.action("Zeichentabelle1Click")->setEnabled(textEditor() != nullptr);
}

} // namespace papyrin
