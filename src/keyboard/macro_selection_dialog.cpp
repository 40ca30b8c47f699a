/*
 * Lists the given names, makes the first current and lets a double click accept. choose() runs the
 * dialog modally and then reads the current row back through chosen().
 */
#include "keyboard/macro_selection_dialog.h"

#include "document/dialogs/dialog_buttons.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace papyrin {

TMakroAuswahldlg::TMakroAuswahldlg(const QString& caption, const QStringList& names,
                                   QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
    setObjectName("TMakroAuswahldlg");
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Makro") : caption);
    auto* column = new QVBoxLayout(this);
    list_->setObjectName("ListBox1");
    list_->addItems(names);
    // With no names no row is current, so chosen() yields none even after OK.
    if (!names.isEmpty()) list_->setCurrentRow(0);
    column->addWidget(list_);
    column->addWidget(okCancelButtons(this));
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

std::optional<int> TMakroAuswahldlg::chosen() const {
    // Cancel or closing the window leaves the result rejected, which also yields none; otherwise
    // the current row is the index into names.
    if (result() != QDialog::Accepted || list_->currentRow() < 0) return std::nullopt;
    return list_->currentRow();
}

std::optional<int> TMakroAuswahldlg::choose(const QString& caption, const QStringList& names,
                                            QWidget* parent) {
    TMakroAuswahldlg dialog(caption, names, parent);
    dialog.exec();
    return dialog.chosen();
}

} // namespace papyrin
