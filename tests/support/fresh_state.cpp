#include "support/fresh_state.h"

#include "document/program_state.h"
#include "document/simple.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace papyrin::test {
namespace {

ScriptedMessages* current = nullptr;

class FreshState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        resetState();
        setCloneMemoryLimit(-1);
        auto scripted = std::make_unique<ScriptedMessages>();
        current = scripted.get();
        installMessages(std::move(scripted));
    }
};

} // namespace

void installFreshStateListener() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshState);
}

ScriptedMessages& shownMessages() {
    return *current;
}

__attribute__((weak)) QGuiApplication* makeApplication(int& argc, char** argv) {
    return new QGuiApplication(argc, argv);
}

} // namespace papyrin::test
