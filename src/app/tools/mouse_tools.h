#pragma once
// The mouse on the page: selecting, moving and resizing with the arrow tool, and drawing
// points, lines, rectangles, ellipses, polylines and curves. Positions are page pixels;
// the tools work on the current page and draw their outlines on the view by inversion,
// so that drawing an outline twice removes it.
#include "platform/pixel_rect.h"

#include <QPoint>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <memory>

class QCursor;

namespace papyrin {

class Tsimple;
class TKomplex;
class TPoly;

// What the tools need of the window.
class ToolHost {
  public:
    virtual ~ToolHost() = default;
    // A snapshot of the current page before it changes.
    virtual void pushUndo(const QString& caption) = 0;
    // Scrolls so that the page pixel is visible.
    virtual void keepVisible(QPoint pixel) = 0;
    virtual void setPageCursor(const QCursor& cursor) = 0;
    // The object under the pointer for the status line; null clears it.
    virtual void describe(const Tsimple* object) = 0;
};

class MouseTools {
  public:
    explicit MouseTools(ToolHost& host);
    ~MouseTools();

    // keys: 1 Shift, 2 Alt, 4 Ctrl. Only the left button reaches mouseDown.
    void mouseDown(QPoint pixel, uint8_t keys);
    void mouseMove(QPoint pixel, uint8_t keys, bool leftHeld);
    void mouseUp(QPoint pixel, uint8_t keys);

    bool captured() const { return captured_; }
    bool figureInProgress() const { return constructing_; }
    // Ends a polyline or curve under construction, as every other command does first.
    void finishFigure();
    // Moves the selection (and what is built on it) by a distance in cm, as one drag of
    // the move mark; false when nothing is selected.
    bool moveSelection(double dx, double dy);

  private:
    enum class Gesture { None, Drag, Band, Create, Figure, Vertex };

    TKomplex& page() const;
    void arrowDown(QPoint pixel, QPointF cm, uint8_t keys);
    void beginDrag(Tsimple& hit, uint8_t zone, uint8_t keys);
    void dragStep(QPointF cm, uint8_t keys);
    void endDrag();
    void createDown(QPointF cm, uint8_t keys);
    void sizeCreated(QPointF cm, uint8_t keys);
    void finishCreated(std::unique_ptr<Tsimple> object);
    void figureDown(QPoint pixel, QPointF cm, uint8_t keys);
    void addVertex(QPointF cm);
    void endVertexDrag();
    void hover(QPoint pixel);
    void outline(Tsimple& object);
    // Repaints the area that an object left (before_) and entered, with the selection
    // marks, which were hidden while it moved.
    void repaintMoved(const PixelRect& after, bool rotated);

    ToolHost& host_;
    Gesture gesture_ = Gesture::None;
    bool captured_ = false;
    bool constructing_ = false;
    bool temporaryGroup_ = false;
    QPointF start_, last_;
    std::unique_ptr<Tsimple> created_;
    std::unique_ptr<TPoly> figure_;
    std::unique_ptr<Tsimple> band_;
    TPoly* editedFigure_ = nullptr;
    int vertex_ = -1;
    Tsimple* active_ = nullptr;
    PixelRect before_;
};

} // namespace papyrin
