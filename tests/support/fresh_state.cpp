#include "support/fresh_state.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace papyrin::test {
namespace {

class FreshState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {}
};

} // namespace

void installFreshStateListener() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshState);
}

__attribute__((weak)) QGuiApplication* makeApplication(int& argc, char** argv) {
    return new QGuiApplication(argc, argv);
}

} // namespace papyrin::test
