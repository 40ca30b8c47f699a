#pragma once
// Editing the page with mouse and keyboard: the drawing tools and their buttons, undo and
// redo, the clipboard commands, the attribute tool bar, keyboard moving and the state of
// the edit menus. The main window hands it the pointer and the keys of the page.
#include "app/tools/mouse_tools.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;
class QMouseEvent;
class QScrollArea;
class QWidget;

namespace papyrin {

class FormulaEditing;
class TextEditing;
class MacroPlayback;

class AttributeToolbar;
class ClipboardCommands;
class FileCommands;
class MenuDefinition;
class ObjectCommands;
class PropertyCommands;
class TAusrichtendlg;
class PageView;
class StatusLine;
class InPlaceText;
class TFTextTooldlg;
class TTextTooldlg;
class THinweisdlg;
class ToolbarPanels;
class UndoHistory;

struct EditorParts {
    MenuDefinition& menus;
    ToolbarPanels& panels;
    PageView& page;
    QScrollArea& scroller;
    StatusLine& status;
    FileCommands& files;
};

class PageEditor : public QObject, private ToolHost {
    Q_OBJECT
  public:
    PageEditor(const EditorParts& parts, QWidget* window);
    ~PageEditor() override;

    // A tool button was pressed (or the tool is chosen for it): everything in progress
    // ends first.
    void chooseTool(uint8_t mode);
    // Pointer events of the page view.
    void mouseEvent(QMouseEvent* event);

    // "Verschieben": after the question about the magnetic grid, the arrow keys move the
    // selection until Enter or the hint window closes.
    void startKeyboardMove();
    void endKeyboardMove();
    bool keyboardMoving() const { return keyboardMoving_; }
    // An arrow key in keyboard-move mode: one screen pixel that way.
    void keyboardStep(int key);

    // The enabled state and captions of the edit commands; the "Forma&t" items.
    void refreshEditState();
    void refreshFormatMenu();
    void showGapState();
    // Before a command that needs the page: a figure in progress is finished.
    void finishFigure();

    UndoHistory& undo() { return undo_; }
    MouseTools& tools() { return tools_; }
    ClipboardCommands& clipboard() { return *clipboard_; }
    AttributeToolbar& attributes() { return *attributes_; }
    THinweisdlg& hintWindow() { return *hint_; }
    ObjectCommands& objects() { return *objects_; }
    PropertyCommands& properties() { return *properties_; }
    TAusrichtendlg& alignWindow() { return *align_; }
    InPlaceText& text() { return *text_; }
    FormulaEditing& formula() { return *formula_; }
    // Ends in-place text editing before a command that needs the page.
    void LeaveTextEditing();

    // A "Konstruktionen" item: its tool, after the angle question of "Freier Schenkel".
    void chooseConstructionTool(uint8_t mode);
    // "Makro...": the chosen macro waits for the clicks on the page's objects.
    void startPagePlayback();
    bool playingMacro() const { return pagePlayback_ != nullptr; }
    // The angle question ("Eingabe", "Winkel"); nothing when cancelled. Tests replace it.
    std::function<std::optional<QString>(const QString& preset)> askLegAngle;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // ToolHost
    ViewCanvas* view() override;
    void pushUndo(const QString& caption) override;
    void keepVisible(QPoint pixel) override;
    void setPageCursor(const QCursor& cursor) override;
    void describe(const Tsimple* object) override;
    void editTextAt(QPoint pixel) override;
    void editPropertiesAt(QPoint pixel) override;
    FormulaEditing* formulaEditing() override { return formula_; }

    void connectToolButtons();
    void connectEditCommands();
    void connectFormatMenu();
    void connectObjectCommands(QWidget* window);
    void connectPropertyCommands();
    void onCommand(const char* handler, const char* button, std::function<void()> command);
    void applyToolControls(uint8_t mode);
    void undoOrRedo(bool back);
    void showPopup(const char* menu, QPoint global);
    void editDefaultObject(uint8_t mode);
    void connectTextTool();
    void connectFormulaTool();
    void refreshFormulaItems();
    void showFormulaAttributes();
    bool applyToFormula(uint8_t kind);
    void connectConstructionMenu();
    // After a mouse-up: the construction tool's result frozen, back to the arrow tool.
    void afterConstructionGesture();
    void playbackClick(QPoint pixel);
    void endPagePlayback();
    // Runs an edit command on the text being edited, else on the page.
    void editCommand(const char* handler, const char* button,
                     std::function<void(TextEditing&)> onText, std::function<void()> onPage,
                     std::function<void()> onFormula);

    EditorParts parts_;
    UndoHistory& undo_; // the document's
    MouseTools tools_;
    std::unique_ptr<ClipboardCommands> clipboard_;
    std::unique_ptr<AttributeToolbar> attributes_;
    THinweisdlg* hint_;
    std::unique_ptr<ObjectCommands> objects_;
    std::unique_ptr<PropertyCommands> properties_;
    TAusrichtendlg* align_ = nullptr;
    std::unique_ptr<InPlaceText> text_;
    TTextTooldlg* palette_;
    FormulaEditing* formula_;
    TFTextTooldlg* formulaPalette_;
    bool keyboardMoving_ = false;
    QByteArray formulaFace_ = "Courier New"; // the face last accepted in formula mode
    bool reenterFormula_ = false;            // a command left formula mode and takes it up again
    std::unique_ptr<MacroPlayback> pagePlayback_;
};

} // namespace papyrin
