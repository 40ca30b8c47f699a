// Test entry: every test starts with a fresh program state and scripted messages.
#include "support/fresh_state.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    papyrin::test::installFreshStateListener();
    QGuiApplication* app = papyrin::test::makeApplication(argc, argv);
    const int rc = RUN_ALL_TESTS();
    delete app;
    return rc;
}
