#include "text/editor/schooledit.h"

#include "document/document.h"
#include "document/program_state.h"
#include "platform/key_flags.h"
#include "platform/pixel_rect.h"
#include "text/editor/edit_damage.h"
#include "text/text.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>

#include <optional>

namespace papyrin {
namespace {

// Ctrl alone; Ctrl with Alt is AltGr on some keyboards and types characters.
bool ctrlOnly(Qt::KeyboardModifiers m) {
    return (m & Qt::ControlModifier) && !(m & Qt::AltModifier);
}

constexpr int EdgeDistance = 2;

// The text being written shows its gaps' characters even while solutions are hidden.
RenderContext editingContext() {
    RenderContext rc = screenContext();
    rc.Sheet = SheetKind::ScreenSolutions;
    rc.KeepLetters = true;
    return rc;
}

} // namespace

Tschooledit::Tschooledit(QWidget* pageView) : QWidget(pageView), blink_(new QTimer(this)) {
    setObjectName("Tschooledit");
    hide();
    setCursor(Qt::IBeamCursor);
    setAutoFillBackground(false);
    // The paint event fills the whole box: the page view is not painted underneath. The
    // box's pixels stay where they are when it grows or shrinks; every change of the box
    // repaints what it changed.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_StaticContents);
    QFont f("Times New Roman");
    f.setPixelSize(18);
    setFont(f);
    resize(200, 30);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setMouseTracking(true);
    const int flash = QApplication::cursorFlashTime();
    blink_->setInterval(flash > 0 ? flash / 2 : 500);
    connect(blink_, &QTimer::timeout, this, [this] {
        caretOn_ = !caretOn_;
        update(caret_);
    });
    editing_.onTextChanged = [this] { textChanged(); };
    editing_.onSelectionChanged = [this] { selectionChanged(); };
}

void Tschooledit::BeginEditing(ttext* object) {
    editing_.Bind(object);
    if (!object) {
        EndEditing();
        return;
    }
    editing_.WantReturns = WantReturns;
    object->SelStart = object->SelEnd = object->CaretPos = 0;
    selectionShown_ = false;
    object->AutoFit = false;
    Refit();
    show();
    raise();
    setFocus();
    update();
    refreshCaret();
}

void Tschooledit::EndEditing() {
    editing_.Bind(nullptr);
    blink_->stop();
    hide();
}

bool Tschooledit::Refit() {
    ttext* t = Bound();
    if (!t) return false;
    const QRect before = geometry();
    t->FitBox();
    t->UpdatePixels();
    const PixelRect box = t->PixelBox();
    setGeometry(box.left, box.top, box.width() + 1, box.height() + 1);
    // The control paints every pixel of its box: only the part of the page it no longer
    // covers shows again. The page under the box is repaired when the editing ends.
    if (onPageArea && geometry() != before)
        for (const QRect& r : QRegion(before).subtracted(geometry()))
            onPageArea(r);
    return geometry().size() != before.size();
}

void Tschooledit::textChanged() {
    document().setChanged();
    ttext* t = Bound();
    std::optional<EditDamage> damage;
    if (fromKey_ && t) {
        // The first change of a key is compared with what was shown; later ones with the
        // layout before them.
        damage = shown_ ? std::move(shown_) : EditDamage(*t);
        shown_.reset();
        damage->edited(*t);
    }
    const QPoint corner = pos();
    Refit();
    if (damage && pos() == corner)
        repaintAfter(*damage);
    else
        update();
    refreshCaret();
}

void Tschooledit::repaintAfter(const EditDamage& damage) {
    const EditRepaint r =
        damage.repaint(*Bound(), editingContext(), rect(), visibleRegion().boundingRect());
    // The pixels of lines that only moved are moved, by the window system where it can;
    // the paint then covers what changed, and where the caret's pixels went.
    if (!r.moved.isEmpty()) {
        scroll(0, r.dy, r.moved);
        update(caret_.translated(0, r.dy));
    }
    if (!r.paint.isEmpty()) update(r.paint);
}

void Tschooledit::selectionChanged() {
    // The caret alone is refreshCaret's; an inverted selection, before or now, is the text's.
    const bool shown = editing_.HasSelection();
    if (shown || selectionShown_) update();
    selectionShown_ = shown;
    refreshCaret();
}

// ---- Caret -----------------------------------------------------------------------------

void Tschooledit::refreshCaret() {
    ttext* t = Bound();
    const QRect old = caret_;
    if (!t || !hasFocus()) {
        caret_ = {};
        blink_->stop();
        update(old);
        return;
    }
    const CaretPlace c = t->CaretAt(editing_.cpos());
    caret_ = QRect(c.x, c.top, 1, std::max(1, c.height));
    caretOn_ = true;
    blink_->start();
    update(old);
    update(caret_);
    if (keepVisible) keepVisible(caret_.adjusted(-c.height, 0, c.height, 0));
    QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

void Tschooledit::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    refreshCaret();
}

void Tschooledit::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    refreshCaret();
}

bool Tschooledit::focusNextPrevChild(bool) {
    return false; // Tab belongs to the text
}

// ---- Painting --------------------------------------------------------------------------

void Tschooledit::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    ttext* t = Bound();
    if (!t || t->Angle != 0 || devicePixelRatioF() != 1.0) {
        paintPart(p, event->rect());
        return;
    }
    // Each part is drawn into an image of its own first: there the letters are blended
    // by the program, which is faster than Qt's blending onto the window. A turned text
    // resets the painter's transformation, and a screen with more pixels to the point
    // would scale the image: those are painted directly.
    for (const QRect& part : event->region()) {
        // In memory kept from part to part, not taken and given back each time.
        if (partBuffer_.width() < part.width() || partBuffer_.height() < part.height())
            partBuffer_ =
                QImage(std::max(partBuffer_.width(), part.width()),
                       std::max(partBuffer_.height(), part.height()), QImage::Format_RGB32);
        QImage image(partBuffer_.bits(), part.width(), part.height(), partBuffer_.bytesPerLine(),
                     QImage::Format_RGB32);
        {
            QPainter into(&image);
            into.translate(-part.topLeft());
            paintPart(into, part);
        }
        p.drawImage(part.topLeft(), image);
    }
}

void Tschooledit::paintPart(QPainter& p, const QRect& area) {
    p.fillRect(area, Qt::white);
    ttext* t = Bound();
    if (!t) return;
    if (Borderstyle == 1) {
        p.setPen(BorderColor);
        p.drawRect(0, 0, t->PixelWidth(), t->PixelHeight());
    }
    // Only the lines in the part to paint are drawn.
    const RenderContext rc = editingContext();
    PixelRect clip{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
    t->Draw(p, rc, -t->PixelX(), -t->PixelY(), &clip);
    if (caretOn_ && !caret_.isEmpty()) p.fillRect(caret_, Qt::black);
}

// ---- Keys and input methods ------------------------------------------------------------

void Tschooledit::keyPressEvent(QKeyEvent* event) {
    asKey([&] { handleKey(event); });
}

void Tschooledit::handleKey(QKeyEvent* event) {
    const Qt::KeyboardModifiers m = event->modifiers();
    editing_.CtrlHeld = ctrlOnly(m);
    const int key = event->key();
    if (editing_.KeyDown(key, keyFlags(m))) {
        event->accept();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        typed(QStringLiteral("\r"));
    } else {
        const QString text = event->text();
        if (text.isEmpty() || text.front().unicode() < 0x20 || text.front().unicode() == 0x7F) {
            QWidget::keyPressEvent(event);
            return;
        }
        typed(text);
    }
    event->accept();
}

void Tschooledit::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Control) editing_.CtrlHeld = false;
    QWidget::keyReleaseEvent(event);
}

void Tschooledit::typed(const QString& text) {
    QString left;
    asKey([&] { left = editing_.TypeText(text); });
    if (!left.isEmpty() && onLeftOut) onLeftOut(left);
}

void Tschooledit::EditAsKey(const std::function<void()>& edit) {
    asKey(edit);
}

void Tschooledit::asKey(const std::function<void()>& edit) {
    if (fromKey_) {
        edit();
        return;
    }
    ttext* t = Bound();
    if (t) shown_.emplace(*t, editingContext(), visibleRegion().boundingRect());
    fromKey_ = true;
    edit();
    fromKey_ = false;
    shown_.reset();
}

void Tschooledit::inputMethodEvent(QInputMethodEvent* event) {
    // Dead keys and compose sequences arrive here as committed text.
    if (!event->commitString().isEmpty()) {
        const bool ctrl = editing_.CtrlHeld;
        editing_.CtrlHeld = false;
        typed(event->commitString());
        editing_.CtrlHeld = ctrl;
    }
    event->accept();
}

QVariant Tschooledit::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImEnabled:
        return Bound() != nullptr;
    case Qt::ImCursorRectangle:
        return caret_;
    case Qt::ImHints:
        return int(Qt::ImhMultiLine);
    default:
        return QWidget::inputMethodQuery(query);
    }
}

// ---- The pointer -----------------------------------------------------------------------

Tschooledit::Edge Tschooledit::edgeAt(QPoint p) const {
    if (!sizeable) return Edge::None;
    if (p.x() <= EdgeDistance) return Edge::Left;
    if (p.x() >= width() - 1 - EdgeDistance) return Edge::Right;
    if (p.y() <= EdgeDistance) return Edge::Top;
    if (p.y() >= height() - 1 - EdgeDistance) return Edge::Bottom;
    return Edge::None;
}

void Tschooledit::mousePressEvent(QMouseEvent* event) {
    ttext* t = Bound();
    if (!t || event->button() != Qt::LeftButton) return;
    setFocus();
    const QPoint p = event->position().toPoint();
    edge_ = edgeAt(p);
    dragging_ = true;
    if (edge_ == Edge::None) {
        editing_.PointerDown(t->HitPoint(p.x(), p.y()));
        return;
    }
    static constexpr uint8_t zones[] = {0, ZoneLeft, ZoneRight, ZoneTop, ZoneBottom};
    zone_ = zones[int(edge_)];
    t->BeginTrack(zone_, 0);
}

void Tschooledit::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (!dragging_) {
        const Edge e = edgeAt(p);
        setCursor(e == Edge::Left || e == Edge::Right   ? Qt::SizeHorCursor
                  : e == Edge::Top || e == Edge::Bottom ? Qt::SizeVerCursor
                                                        : Qt::IBeamCursor);
        return;
    }
    ttext* t = Bound();
    if (!t) return;
    if (edge_ == Edge::None)
        editing_.PointerDrag(t->HitPoint(p.x(), p.y()));
    else
        resizeTo(p, event->modifiers());
}

void Tschooledit::resizeTo(QPoint p, Qt::KeyboardModifiers modifiers) {
    ttext* t = Bound();
    const ProgramState& st = state();
    // The left and top edges sit one pixel before the pointer.
    const int dx = edge_ == Edge::Left ? -1 : 0, dy = edge_ == Edge::Top ? -1 : 0;
    const QPoint page = mapToParent(p) + QPoint(dx, dy);
    t->TrackResize(zone_, keyFlags(modifiers) & KeepProportions, page.x() / st.ScaleX,
                   page.y() / st.ScaleY);
    if (modifiers & Qt::ControlModifier) {
        t->Relayout();
        t->ClearCaches();
    }
    document().setChanged();
    Refit();
    update();
    if (modifiers != Qt::NoModifier) refreshCaret();
}

void Tschooledit::mouseReleaseEvent(QMouseEvent* event) {
    ttext* t = Bound();
    if (!dragging_ || !t) return;
    dragging_ = false;
    if (edge_ != Edge::None) {
        t->EndTrack(keyFlags(event->modifiers()));
        Refit();
        update();
        refreshCaret();
    }
    edge_ = Edge::None;
    t->Selected();
    if (editing_.onAttributesChanged) editing_.onAttributesChanged();
}

} // namespace papyrin
