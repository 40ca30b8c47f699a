/*
 * Before every test, this listener restores the registries the first test found, resets the
 * program state and installs a fresh set of scripted messages. installFreshStateListener must run
 * before RUN_ALL_TESTS, and shownMessages is only usable once a test has started.
 */
#include "support/fresh_state.h"

#include "document/document_file.h"
#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/property_editors.h"
#include "document/read_checks.h"
#include "document/simple.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace papyrin::test {
namespace {

// Points at the messages installed at the start of the current test, while installMessages owns
// them; it stays null until the first test starts, and shownMessages dereferences it without a
// check.
ScriptedMessages* current = nullptr;

// What the program installs before its first read, as every test finds it.
struct Registries {
    PropertyEditorTable editors;
    std::vector<ReadCheck> readChecks;
    PictureFileLoader pictureLoader = nullptr;

    // ensureObjectReaders runs before anything is copied. setPictureFileLoader(nullptr) hands back
    // the loader that was installed, which is then put straight back, so taking a copy leaves the
    // installed loader unchanged.
    static Registries take() {
        ensureObjectReaders();
        Registries r{propertyEditors(), papyrin::readChecks(), setPictureFileLoader(nullptr)};
        setPictureFileLoader(r.pictureLoader);
        return r;
    }
    void restore() const {
        restorePropertyEditors(editors);
        restoreReadChecks(readChecks);
        setPictureFileLoader(pictureLoader);
    }
};

class FreshState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        // The function-local static is built only at the first test start, so every later test is
        // reset to what the first test found, whatever earlier tests installed.
        static const Registries startUp = Registries::take();
        startUp.restore();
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

// Being weak, this default gives way to any other definition of makeApplication linked into the
// test binary.
__attribute__((weak)) QGuiApplication* makeApplication(int& argc, char** argv) {
    return new QGuiApplication(argc, argv);
}

} // namespace papyrin::test
