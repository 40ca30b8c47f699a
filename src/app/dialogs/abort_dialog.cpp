/*
 * Shows the document name and the page being printed; callers report each page through showPage
 * and read printing(). printing() turns false only after the user confirms the question in
 * CancelBtnClick. That question is reached from the button, from Escape, or from the close button
 * through reject. While printing, changeEvent takes the focus back whenever the dialog loses it.
 */
#include "app/dialogs/abort_dialog.h"

#include "platform/messages.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace papyrin {

TAbortdlg::TAbortdlg(const QString& documentName, QWidget* parent) : QDialog(parent) {
    setObjectName("TAbortdlg");
    setWindowTitle("Drucken...");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Drucke"));
    auto* name = new QLabel(documentName);
    name->setObjectName("Dateiname");
    layout->addWidget(name);
    Seite = new QLabel;
    Seite->setObjectName("Seite");
    layout->addWidget(Seite);
    auto* cancel = new QPushButton("Abbrechen");
    cancel->setObjectName("CancelBtn");
    connect(cancel, &QPushButton::clicked, this, &TAbortdlg::CancelBtnClick);
    layout->addWidget(cancel);
}

void TAbortdlg::showPage(int pageNumber) {
    Seite->setText("Seite " + QString::number(pageNumber));
}

void TAbortdlg::CancelBtnClick() {
    // Once the abort is confirmed, further clicks or Escape ask nothing.
    if (!printing_) return;
    if (messages().ask("Soll der Druckauftrag wirklich abgebrochen werden?", MsgIcon::Confirmation,
                       MsgButtons::YesNo) == MsgAnswer::Yes)
        printing_ = false;
}

// While the job prints the window keeps the focus: the editor behind it must not change
// the pages being printed.
void TAbortdlg::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The focus is taken back only while this dialog is the active modal widget, so a modal window
    // above it keeps the focus.
    if (event->type() == QEvent::ActivationChange && printing_ && isVisible() &&
        !isActiveWindow() && QApplication::activeModalWidget() == this) {
        QApplication::beep();
        activateWindow();
    }
}

} // namespace papyrin
