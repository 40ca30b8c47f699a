#pragma once
// Texts edited in place with the text tool: a click edits the text under the pointer in place or
// starts a new one; leaving the text (another tool, a command that needs the page) removes it when
// it was left empty. While a text is edited, the edit commands, the text attributes of the tool bar
// and undo act on the editing control instead of the page.
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>

class QScrollArea;

namespace papyrin {

class PageView;
class TextEditing;
class Tschooledit;
class ttext;

class InPlaceText {
  public:
    InPlaceText(PageView& page, QScrollArea& scroller);

    // A left click with the text tool, in page pixels.
    void click(QPoint pixel);
    // Ends in-place editing; an empty text leaves the page.
    void leave();
    bool editing() const;
    Tschooledit& control() { return *control_; }

    // Runs an edit command on the control while a text is edited; false when none is.
    bool whileEditing(const std::function<void(TextEditing&)>& command);
    bool paste();

    // Tells the user something in the status line.
    std::function<void(const QString&)> showStatus;
    // The control's history or selection changed: commands refresh their state.
    std::function<void()> onStateChanged;

  private:
    ttext* textAt(QPoint pixel) const;
    void reportLeftOut(const QString& chars);
    // The page under an area the control covered or uncovered, one pixel around it.
    void repaintPageArea(const QRect& area);
    // Scrolls the view sideways to a caret (pixels of the page) that left it.
    void followSideways(const QRect& caret);

    PageView& page_;
    QScrollArea& scroller_;
    Tschooledit* control_;
};

} // namespace papyrin
