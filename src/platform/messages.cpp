/*
 * Holds one process-wide Messages implementation, StderrMessages at first, that messages() hands
 * out and installMessages replaces. showError and every caller route their questions through it.
 * firstButton supplies the answer when no one chooses one.
 */
#include "platform/messages.h"

#include <QStringList>

#include <cstdio>

namespace papyrin {
namespace {

std::unique_ptr<Messages>& installed() {
    static std::unique_ptr<Messages> impl = std::make_unique<StderrMessages>();
    return impl;
}

} // namespace

Messages& messages() {
    return *installed();
}

void installMessages(std::unique_ptr<Messages> impl) {
    // The previous implementation is destroyed here, so a reference taken from messages() before
    // this call must not be used after it.
    installed() = std::move(impl);
}

void showError(const QString& text) {
    messages().ask(text, MsgIcon::Error, MsgButtons::Ok);
}

// Yes for the question kinds, Ok for the others.
MsgAnswer firstButton(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
        return MsgAnswer::Yes;
    case MsgButtons::Ok:
    case MsgButtons::OkCancel:
        break;
    }
    return MsgAnswer::Ok;
}

MsgAnswer StderrMessages::ask(const QString& text, MsgIcon, MsgButtons buttons) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    return firstButton(buttons);
}

MsgAnswer ScriptedMessages::ask(const QString& text, MsgIcon icon, MsgButtons buttons) {
    shown.push_back({text, icon, buttons});
    // An empty queue answers as StderrMessages does, so a test scripts only the answers that
    // matter to it.
    if (answers.empty()) return firstButton(buttons);
    const MsgAnswer a = answers.front();
    answers.pop_front();
    return a;
}

QStringList ScriptedMessages::texts() const {
    QStringList out;
    for (const auto& s : shown)
        out << s.text;
    return out;
}

} // namespace papyrin
