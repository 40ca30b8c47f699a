#pragma once
// The main window's special-character and text-macro commands: the on-screen keyboard for
// sets F2 and F3, recording, playing back and deleting text macros, and the character
// table for the text being edited. Keys the keyboard and playback type go to the target
// (the widget that takes the formula editor's keys); the window hands every key it routes
// there to recorder().observe() before the formula editor may take it.
#include "text/text_macros.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace papyrin {

class MenuDefinition;
class TMacroRecorder;
class TSonderzeichendlg;
class TTastatur;
class Tschooledit;

class KeyboardCommands : public QObject {
    Q_OBJECT
  public:
    KeyboardCommands(MenuDefinition& menus, QWidget* window, QWidget* target);
    ~KeyboardCommands() override;

    // Formula mode is on: the items of this unit work only then.
    std::function<bool()> formulaMode;
    // Asks for a macro name; none on Cancel (tests script it).
    std::function<std::optional<QString>()> askName;
    // Lets the user choose a macro: the caption and the sorted names; none on Cancel.
    std::function<std::optional<int>(const QString&, const QStringList&)> chooseMacro;
    // The editing control while a text is being edited (for the character table).
    std::function<Tschooledit*()> textEditor;
    // The view the keyboard is first placed at (bottom right corner).
    std::function<QWidget*()> view;

    TTastatur& keyboard() { return *keyboard_; }
    TMacroRecorder& recorder() { return *recorder_; }
    TextMacroFile& macroFile() { return *file_; }
    TSonderzeichendlg& characterTable();
    bool keyboardVisible() const { return keyboardVisible_; }

    // The menu items' commands.
    void showKeyboard(int set);
    void showCharacterTable();
    // Shift pressed or released, or Caps Lock switched: the shown glyphs follow.
    void followShift(bool shiftDown);
    void toggleRecording();
    void playMacro();
    void deleteMacro();
    void refreshItems();

  private:
    MenuDefinition& menus_;
    QWidget* window_;
    QWidget* target_;
    TTastatur* keyboard_;
    TMacroRecorder* recorder_;
    TSonderzeichendlg* table_ = nullptr;
    std::unique_ptr<TextMacroFile> file_;
    bool keyboardVisible_ = false;
    bool placed_ = false;
};

} // namespace papyrin
