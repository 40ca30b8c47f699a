#pragma once
// Records the keystrokes that reach the formula editor as text-macro messages and plays
// macros back as key events. Install the recorder as an event filter on the widget that
// receives the formula editor's keys (the page view); it only watches, never consumes.
#include "text/text_macros.h"

#include <QObject>

#include <functional>

class QWidget;

namespace papyrin {

class TMacroRecorder : public QObject {
    Q_OBJECT
  public:
    explicit TMacroRecorder(QObject* parent = nullptr);

    // Whether keys go to the formula editor now; only those are recorded.
    std::function<bool()> formulaModeActive = [] { return true; };

    void start();
    // Ends recording and hands over what was recorded.
    TMakroStack stop();
    bool recording() const { return recording_; }
    bool playing() const { return playing_; }
    const TMakroStack& recorded() const { return stack_; }

    // Types a macro into the target; nothing is recorded meanwhile.
    void play(const TMakroStack& macro, QWidget* target);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    TMakroStack stack_;
    bool recording_ = false;
    bool playing_ = false;
};

} // namespace papyrin
