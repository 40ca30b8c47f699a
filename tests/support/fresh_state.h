#pragma once
#include "platform/messages.h"

class QGuiApplication;

namespace papyrin::test {

// Resets the program state and installs scripted messages before every test.
void installFreshStateListener();

// The messages the current test has shown so far, and its queue of answers.
ScriptedMessages& shownMessages();

// The application object the tests run under (a QApplication when widgets are linked).
QGuiApplication* makeApplication(int& argc, char** argv);

} // namespace papyrin::test
