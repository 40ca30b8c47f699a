/*
 * Shows each question as a QMessageBox with German captions and Qt's icon for the kind, then maps
 * the clicked button back to its answer. Buttons are added in caption order: the first becomes the
 * default and the last the escape button.
 */
#include "platform/ui/qt_messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace papyrin {
namespace {

QMessageBox::Icon boxIcon(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Error:
        return QMessageBox::Critical;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Confirmation:
        return QMessageBox::Question;
    case MsgIcon::Information:
        break;
    }
    return QMessageBox::Information;
}

// The order matters: in ask, the first entry becomes the default button and the last becomes the
// escape button.
std::vector<std::pair<MsgAnswer, QString>> captions(MsgButtons buttons) {
    switch (buttons) {
    case MsgButtons::YesNo:
        return {{MsgAnswer::Yes, "Ja"}, {MsgAnswer::No, "Nein"}};
    case MsgButtons::YesNoCancel:
        return {{MsgAnswer::Yes, "Ja"}, {MsgAnswer::No, "Nein"}, {MsgAnswer::Cancel, "Abbrechen"}};
    case MsgButtons::OkCancel:
        return {{MsgAnswer::Ok, "OK"}, {MsgAnswer::Cancel, "Abbrechen"}};
    case MsgButtons::Ok:
        break;
    }
    return {{MsgAnswer::Ok, "OK"}};
}

QMessageBox::ButtonRole role(MsgAnswer a) {
    switch (a) {
    case MsgAnswer::Ok:
    case MsgAnswer::Yes:
        return QMessageBox::AcceptRole;
    case MsgAnswer::No:
        return QMessageBox::DestructiveRole;
    case MsgAnswer::Cancel:
        break;
    }
    return QMessageBox::RejectRole;
}

} // namespace

MsgAnswer QtMessages::ask(const QString& text, MsgIcon icon, MsgButtons buttons) {
    QMessageBox box(boxIcon(icon), QApplication::applicationName(), text, QMessageBox::NoButton,
                    parent_);
    // Each added button is paired with its answer so that the clicked one can be mapped back after
    // exec.
    std::vector<std::pair<QPushButton*, MsgAnswer>> made;
    for (const auto& [answer, caption] : captions(buttons))
        made.emplace_back(box.addButton(caption, role(answer)), answer);
    box.setDefaultButton(made.front().first);
    box.setEscapeButton(made.back().first);
    box.exec();
    for (const auto& [button, answer] : made)
        if (box.clickedButton() == button) return answer;
    // A box closed without a matching button counts as the last one: Cancel for YesNoCancel and
    // OkCancel, No for YesNo, Ok for Ok.
    return made.back().second;
}

} // namespace papyrin
