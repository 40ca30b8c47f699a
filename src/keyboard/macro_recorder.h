#pragma once
// Records the keystrokes that reach the formula editor as text-macro messages and plays
// macros back as key events. It watches the widget that receives the formula editor's keys
// as its event filter and never consumes one. A filter of the application that takes a key
// before the widget sees it hands the key to observe() first. (Application filters see
// one key event several times on its way; the widget's own filters see it once.)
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

    // Watches the keys that go to the target.
    void watch(QObject* target);
    // Records a key or input-method event while recording in formula mode.
    void observe(const QEvent& event);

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
    QObject* watched_ = nullptr;
    TMakroStack stack_;
    bool recording_ = false;
    bool playing_ = false;
};

} // namespace papyrin
