#pragma once
// Modal messages to the user. Model code asks through this interface and never opens a
// widget itself: the editor installs message boxes, batch commands print to standard
// error, and tests install a scripted version that records every text.
#include <QString>

#include <deque>
#include <memory>
#include <vector>

namespace papyrin {

enum class MsgIcon { Error, Warning, Confirmation, Information };
enum class MsgButtons { Ok, YesNo, YesNoCancel, OkCancel };
enum class MsgAnswer { Ok, Yes, No, Cancel };

class Messages {
  public:
    virtual ~Messages() = default;
    virtual MsgAnswer ask(const QString& text, MsgIcon icon, MsgButtons buttons) = 0;
};

// The installed implementation (standard error until something else is installed).
Messages& messages();
void installMessages(std::unique_ptr<Messages> impl);

// The common case: an error box with an OK button.
void showError(const QString& text);

// Prints every message to standard error and answers with the first button; used by the
// batch commands, which have no one to ask.
class StderrMessages : public Messages {
  public:
    MsgAnswer ask(const QString& text, MsgIcon icon, MsgButtons buttons) override;
};

// Records every message and answers from a queue (the first button when it is empty).
class ScriptedMessages : public Messages {
  public:
    struct Shown {
        QString text;
        MsgIcon icon;
        MsgButtons buttons;
    };
    MsgAnswer ask(const QString& text, MsgIcon icon, MsgButtons buttons) override;

    std::vector<Shown> shown;
    std::deque<MsgAnswer> answers;

    QStringList texts() const;
};

MsgAnswer firstButton(MsgButtons buttons);

} // namespace papyrin
