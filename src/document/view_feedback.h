#pragma once
// Feedback for the user while the model works: the wait cursor and the status line of the
// page view in the program state. Both do nothing in batch use and tests, where there is
// no view.
#include <QString>

namespace papyrin {

// Shows the wait cursor for the lifetime of the object, when there is a view.
class WaitCursor {
  public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

void setStatusText(const QString& text);

// Shows a text in the status line for its lifetime.
class StatusText {
  public:
    explicit StatusText(const QString& text) { setStatusText(text); }
    ~StatusText() { setStatusText(QString()); }
    StatusText(const StatusText&) = delete;
    StatusText& operator=(const StatusText&) = delete;
};

// Keeps selection marks off the view for its lifetime: a dialog that edits a working copy
// whose pixel places are those of the page must not mark the page. Nests.
class HiddenMarks {
  public:
    HiddenMarks();
    ~HiddenMarks();
    HiddenMarks(const HiddenMarks&) = delete;
    HiddenMarks& operator=(const HiddenMarks&) = delete;
};

// False while a HiddenMarks lives.
bool marksShown();

} // namespace papyrin
