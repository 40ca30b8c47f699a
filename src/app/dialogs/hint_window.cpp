/*
 * Shows a hint text in a tool window that stays above other windows. It calls onHidden whenever
 * the window is hidden, whatever hides it.
 */
#include "app/dialogs/hint_window.h"

#include <QLabel>
#include <QVBoxLayout>

namespace papyrin {

THinweisdlg::THinweisdlg(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), text_(new QLabel(this)) {
    setObjectName("THinweisdlg");
    setWindowTitle("Hinweis");
    text_->setWordWrap(true);
    text_->setMinimumWidth(260);
    auto* column = new QVBoxLayout(this);
    column->addWidget(text_);
}

void THinweisdlg::showText(const QString& text) {
    text_->setText(text);
    show();
    raise();
}

// The base handler runs first; onHidden may be empty, so it is tested before the call.
void THinweisdlg::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (onHidden) onHidden();
}

} // namespace papyrin
