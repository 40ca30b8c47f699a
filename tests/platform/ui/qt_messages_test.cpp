/*
 * Checks that QtMessages shows a modal message box with German button captions for each button
 * set. It also checks that ask returns the answer of the button that was clicked.
 */
#include "platform/ui/qt_messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace papyrin::test {
// Widget tests need a QApplication, not only a QGuiApplication.
QGuiApplication* makeApplication(int& argc, char** argv) {
    return new QApplication(argc, argv);
}
} // namespace papyrin::test

using namespace papyrin;

TEST(QtMessages, GermanCaptionsAndTheAnswerOfTheButtonPressed) {
    QtMessages msg;
    const struct {
        MsgButtons buttons;
        const char* press;
        MsgAnswer answer;
        QStringList captions;
    } cases[] = {
        {MsgButtons::Ok, "OK", MsgAnswer::Ok, {"OK"}},
        {MsgButtons::YesNo, "Nein", MsgAnswer::No, {"Ja", "Nein"}},
        {MsgButtons::YesNoCancel, "Abbrechen", MsgAnswer::Cancel, {"Ja", "Nein", "Abbrechen"}},
        {MsgButtons::OkCancel, "OK", MsgAnswer::Ok, {"OK", "Abbrechen"}},
    };
    for (const auto& c : cases) {
        QStringList seen;
        // The zero-delay timer runs once ask is inside the box's modal loop, so the lambda finds
        // the box as the active modal widget. It records the captions and clicks the one named in
        // the case, which ends ask.
        QTimer::singleShot(0, [&seen, &c] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            for (QAbstractButton* b : box->buttons())
                seen << b->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == c.press) b->click();
        });
        EXPECT_EQ(msg.ask("Frage?", MsgIcon::Confirmation, c.buttons), c.answer);
        // Sorting both lists makes the check independent of the order in which the box arranges
        // its buttons.
        seen.sort();
        QStringList expected = c.captions;
        expected.sort();
        EXPECT_EQ(seen, expected);
    }
}
