#pragma once
// The real main window for end-to-end runs: a program directory of its own, the window
// shown and activated, file dialogs that answer from a script.
#include "app/main_window.h"
#include "app/menu_definition.h"
#include "app/page_editor.h"
#include "app/page_view.h"
#include "app/scripted_dialogs.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "platform/directories.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace papyrin::test {

struct WindowFixture : ::testing::Test {
    void SetUp() override {
        setProgramDirectory(home.path());
        window = std::make_unique<TMain>();
        window->resize(1100, 900);
        window->show();
        ASSERT_TRUE(window->FormActivate());
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        window->setFileDialogs(std::move(scripted));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // Clicks a tool-bar button, which must be there and enabled.
    void press(const char* button) {
        auto* b = window->findChild<QToolButton*>(button);
        ASSERT_NE(b, nullptr) << button;
        ASSERT_TRUE(b->isEnabled()) << button;
        b->click();
    }
    // Runs a menu command, which must be enabled in the current state.
    void trigger(const char* command) {
        QAction* a = window->menus().action(command);
        window->editor().refreshEditState();
        ASSERT_TRUE(a->isEnabled()) << command;
        a->trigger();
    }

    // The page view, a page place in cm as its pixel, and the mouse on it: a drag presses,
    // moves with the button held and releases; a click is a drag that stays.
    QWidget* sheet() { return window->pageView(); }
    QPoint at(double xCm, double yCm) {
        return {int(xCm * state().ScaleX), int(yCm * state().ScaleY)};
    }
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QTest::mousePress(sheet(), Qt::LeftButton, keys, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), sheet()->mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::LeftButton, keys);
        QApplication::sendEvent(sheet(), &move);
        QTest::mouseRelease(sheet(), Qt::LeftButton, keys, to);
    }
    void click(QPoint p) { drag(p, p); }
    TKomplex& page() { return *state().CurrentPage; }

    // Saves the document under that name in the program directory and returns what the
    // program's --dump shows of the file.
    QString saveAndDump(const QString& fileName) {
        const QString name = home.filePath(fileName);
        dialogs->saveChoices = {SaveChoice{name, SaveDocumentKind}};
        trigger("Speichern1Click");
        QProcess dump;
        dump.start(PAPYRIN_EXECUTABLE, {"--dump", name});
        EXPECT_TRUE(dump.waitForFinished(30000));
        EXPECT_EQ(dump.exitCode(), 0);
        const QString text = QString::fromUtf8(dump.readAllStandardOutput());
        EXPECT_TRUE(text.startsWith("version 30")) << text.toStdString();
        return text;
    }

    QTemporaryDir home;
    std::unique_ptr<TMain> window;
    ScriptedDialogs* dialogs = nullptr;
};

} // namespace papyrin::test
