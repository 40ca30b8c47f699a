#pragma once
// The attribute controls of the tool bar: each sets a current attribute and applies it
// (by its attribute kind) to every selected object of the page; RefreshToolbar shows the
// current attributes again after a selection published its own.
#include <QColor>
#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

class QKeyEvent;

namespace papyrin {

class ToolbarPanels;
class UndoHistory;

class AttributeToolbar : public QObject {
    Q_OBJECT
  public:
    AttributeToolbar(ToolbarPanels& panels, UndoHistory& undo);

    // Shows the current attributes on the controls.
    void RefreshToolbar();
    // Sets the current attribute's value already, then applies the kind to the selection.
    void apply(uint8_t kind);
    // Told of every key pressed in the window: the width box takes its text after a
    // digit or decimal key only.
    void noteKeyDown(const QKeyEvent& key, bool inTextEditor);

    // The colour dialog, preset with the current colour; nothing when cancelled.
    std::function<std::optional<QColor>(const QColor&)> chooseColour;
    // Takes an attribute kind instead of the page while a text is edited in place.
    std::function<bool(uint8_t)> applyToEditor;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void connectLineControls();
    void connectFillControls();
    void connectTextControls();
    void onButton(const char* name, std::function<void()> handler);
    void chooseLineStyle(int button);
    void takeWidthText();
    void takeSizeText(const QString& text);
    void setTextStyle();
    void setAlignment(const char* pressed);
    void pickColour(bool line);
    void showColours();
    void showLineStyle();
    void showText();

    ToolbarPanels& panels_;
    UndoHistory& undo_;
    bool digitKey_ = false;
    bool refreshing_ = false;
    std::optional<std::pair<QRgb, QRgb>> shownColours_; // line and fill colour on the buttons
};

} // namespace papyrin
