#pragma once
// The in-place editor of text objects: laid exactly over the edited text's pixel box on
// the page view, it edits the text's characters directly, draws the text through the
// text's own drawing, shows a blinking caret and lets the edges be dragged to resize the
// text. The editing itself is TextEditing; this widget turns keys, input-method text and
// the pointer into its operations.
#include "text/editor/edit_damage.h"
#include "text/text_editing.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;
class QTimer;

namespace papyrin {

class ttext;

class Tschooledit : public QWidget {
    Q_OBJECT
  public:
    explicit Tschooledit(QWidget* pageView);

    // Binds the text and shows the control over it with the caret at 0; null hides it.
    void BeginEditing(ttext* object);
    void EndEditing();
    ttext* Bound() const { return editing_.Bound(); }
    TextEditing& editing() { return editing_; }

    // Fits the text's box, lays the control over it; true when the size changed.
    bool Refit();
    // The caret's rectangle in the control (empty when unfocused or unbound).
    QRect caretRect() const { return caret_; }

    bool WantReturns = true;
    uint8_t Borderstyle = 1; // 1: a solid frame
    QColor BorderColor = QColor(0xC0, 0xC0, 0xC0);
    bool sizeable = true;

    // Scrolls the page view so that a rectangle of the control is visible.
    std::function<void(QRect)> keepVisible;
    // Characters that typing or pasting had to leave out.
    std::function<void(const QString&)> onLeftOut;
    // The edited text's box moved or shrank: the page it uncovered is repainted there.
    std::function<void(const QRect&)> onPageArea;
    // An edit at the caret that a command makes for a key (Delete is the menu's command):
    // repainted as the key's own edits are, only where it changed the text.
    void EditAsKey(const std::function<void()>& edit);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    enum class Edge { None, Left, Right, Top, Bottom };
    void refreshCaret();
    void textChanged();
    // Brings the pixels up to date after a key changed the text.
    void repaintAfter(const EditDamage& damage);
    void selectionChanged();
    void typed(const QString& text);
    void handleKey(QKeyEvent* event);
    // Paints the part `area` of the control.
    void paintPart(QPainter& p, const QRect& area);
    // Runs an edit as the key's: only what it changes is repainted.
    void asKey(const std::function<void()>& edit);
    Edge edgeAt(QPoint p) const;
    void resizeTo(QPoint p, Qt::KeyboardModifiers modifiers);

    TextEditing editing_;
    QTimer* blink_;
    QRect caret_;
    bool caretOn_ = false;
    bool dragging_ = false;
    Edge edge_ = Edge::None;
    uint8_t zone_ = 0;     // the zone of the dragged edge, turned over when dragged through zero
    bool fromKey_ = false; // the text changes under a key: only what it changed is repainted
    // What the control showed when the key came, for the first change it makes.
    std::optional<EditDamage> shown_;
    QImage partBuffer_;           // the memory a part is drawn in before it goes to the window
    bool selectionShown_ = false; // a selection is inverted on the control
};

} // namespace papyrin
