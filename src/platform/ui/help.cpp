/*
 * Shows a modal dialog with the topic's HTML page from the shared data directory, or a German note
 * when that file cannot be opened. exec blocks until Close or Escape ends the dialog.
 */
#include "platform/ui/help.h"

#include "platform/directories.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace papyrin {

void showHelpTopic(const QString& topic, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle("Hilfe - " + topic);
    // The widgets are children of the dialog on the stack, so they are deleted with it when the
    // function returns.
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QTextBrowser(&dialog);
    QFile file(SharedDataDirectory() + "/help/" + topic + ".html");
    if (file.open(QIODevice::ReadOnly))
        text->setHtml(QString::fromUtf8(file.readAll()));
    else
        text->setPlainText("Zu \"" + topic + "\" ist keine Hilfe installiert.");
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    buttons->button(QDialogButtonBox::Close)->setText("Schließen");
    // The Close button carries the reject role, so its rejected signal is what closes the dialog.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(480, 360);
    dialog.exec();
}

} // namespace papyrin
