#pragma once
// One drawing tool: what the pointer and the keys do on the page while its button is
// chosen. `MouseTools` hands every pointer event of the page to the chosen tool, which
// keeps the state of its own gesture; the tools reach the window only through `ToolHost`.
// A new tool (the formula editor, a construction tool) is one more class derived from
// `Tool` and one more row of the tool table in `tool_modes.cpp`.
#include "platform/pixel_rect.h"

#include <QPoint>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <memory>

class QCursor;

namespace papyrin {

class FormulaEditing;
class Tsimple;
class TKomplex;
class ViewCanvas;
struct ToolInfo;

// What the tools need of the window.
class ToolHost {
  public:
    virtual ~ToolHost() = default;
    // The page view the tools draw their outlines and new objects on; null when there is
    // none.
    virtual ViewCanvas* view() = 0;
    // A snapshot of the current page before it changes.
    virtual void pushUndo(const QString& caption) = 0;
    // Scrolls so that the page pixel is visible.
    virtual void keepVisible(QPoint pixel) = 0;
    virtual void setPageCursor(const QCursor& cursor) = 0;
    // The object under the pointer for the status line; null clears it.
    virtual void describe(const Tsimple* object) = 0;
    // Edits the text under the page pixel in place, or starts a new one there.
    virtual void editTextAt(QPoint pixel) = 0;
    // Opens the properties of the object at the page pixel.
    virtual void editPropertiesAt(QPoint pixel) = 0;
    // The window's formula editor; null where there is none.
    virtual FormulaEditing* formulaEditing() { return nullptr; }
};

// A pointer event on the page: the page pixel, the position in cm (on the grid when the grid
// is magnetic) and the keys held (`KeyFlag`).
struct Pointer {
    QPoint pixel;
    QPointF cm;
    uint8_t keys = 0;
};

// What every tool works with: the host, the current page, and the drawing of outlines and
// new objects on the host's view.
class ToolContext {
  public:
    explicit ToolContext(ToolHost& host) : host(host) {}

    ToolHost& host;
    TKomplex& page() const;
    // Draws the object's outline by inversion, so that drawing it twice removes it.
    void outline(Tsimple& object);
    // Adds an object to the page and draws it.
    void place(std::unique_ptr<Tsimple> object);
    // Adds an object a tool has drawn as one undo step named after its kind; one no larger
    // than the smallest drag is dropped.
    void addDrawn(std::unique_ptr<Tsimple> object);
    // Repaints the area an object left and entered, with the selection marks, which were
    // hidden while it moved.
    void repaintMoved(const PixelRect& before, const PixelRect& after, bool rotated);
    // The document differs from its file.
    void markChanged();

  private:
    void paint(Tsimple& object, const PixelRect& area);
};

// The tool interface. Positions are page pixels and cm on the current page.
class Tool {
  public:
    Tool(ToolContext& context, const ToolInfo& info) : context_(context), info_(info) {}
    virtual ~Tool() = default;
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    // The left button went down. True when the tool follows the pointer until the button
    // is released (`move` and `release` come only then).
    virtual bool press(const Pointer& at) = 0;
    // The pointer moved with the button held after a press the tool followed.
    virtual void move(const Pointer&) {}
    // The button was released after a press the tool followed.
    virtual void release(const Pointer&) {}
    // The pointer moves over the page with no button held.
    virtual void hover(QPoint) {}
    // The second click of a double click (its first click came as press and release).
    virtual void doubleClick(QPoint) {}
    // A key went down on the page (a Qt key code); false when the tool has no use for it.
    virtual bool key(int, uint8_t) { return false; }
    // True while a gesture lasts beyond one press and release (a figure being built).
    virtual bool inProgress() const { return false; }
    // Ends the gesture in progress as it stands, before a command runs or another tool is
    // chosen. Called only while `inProgress()`.
    virtual void cancel() {}
    // The pointer over the page while the tool is chosen.
    virtual QCursor cursor() const;
    // What the status line tells the user to do.
    virtual QString statusText() const;

  protected:
    ToolContext& context_;
    const ToolInfo& info_;
};

} // namespace papyrin
