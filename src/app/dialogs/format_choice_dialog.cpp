#include "app/dialogs/format_choice_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace papyrin {

int chooseClipboardFormat(const QList<PasteEntry>& entries) {
    // Builds the dialog on the stack, owned by the active window, and returns only after the user
    // has chosen.
    QDialog dialog(QApplication::activeWindow());
    dialog.setObjectName("Inhalteeinfuegendlg");
    dialog.setWindowTitle("Inhalte einfügen");
    auto* column = new QVBoxLayout(&dialog);
    column->addWidget(new QLabel("Quelle: Zwischenablage", &dialog));
    auto* list = new QListWidget(&dialog);
    list->setObjectName("Formate");
    for (const PasteEntry& e : entries)
        list->addItem(e.name);
    list->setCurrentRow(0);
    column->addWidget(list);
    auto* result = new QLabel(&dialog);
    result->setWordWrap(true);
    column->addWidget(result);
    // The lambda captures locals by reference; this is valid because the dialog and its
    // connections end before the function returns.
    auto showResult = [&] {
        const int row = list->currentRow();
        // With an empty list the current row stays -1, so the description stays blank and OK also
        // returns -1, just as cancelling does.
        if (row >= 0)
            result->setText("Fügt den Inhalt der Zwischenablage als " + entries[row].result +
                            " ein.");
    };
    QObject::connect(list, &QListWidget::currentRowChanged, &dialog, showResult);
    showResult();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText("OK");
    buttons->button(QDialogButtonBox::Cancel)->setText("Abbrechen");
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // A double-click both selects the row and accepts the dialog, so it returns that row.
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    column->addWidget(buttons);
    return dialog.exec() == QDialog::Accepted ? list->currentRow() : -1;
}

} // namespace papyrin
