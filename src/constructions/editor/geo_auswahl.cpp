/*
 * Shows the candidates' descriptions in a list dialog and turns the user's pick back into objects.
 * chooseOne and choosePair skip the window when there is nothing to choose; otherwise they build
 * it, place it, run it through the replaceable run hook and read the result with chosen. In the
 * single modes, an event filter on the list's viewport takes the entry under the pointer on press
 * or on release, and a move outside the window cancels it. In Pair mode, the window accepts as
 * soon as exactly two entries are selected.
 */
#include "constructions/editor/geo_auswahl.h"

#include "document/dialogs/dialog_buttons.h"
#include "document/simple.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace papyrin {

// By default the dialog runs modally, and its result decides between accepted and cancelled in the
// static helpers.
std::function<int(TGeoauswahllist&)> TGeoauswahllist::run = [](TGeoauswahllist& w) {
    return w.exec();
};

TGeoauswahllist::TGeoauswahllist(const std::vector<Tsimple*>& candidates, Mode mode,
                                 QWidget* parent)
    : QDialog(parent), candidates_(candidates), mode_(mode), list_(new QListWidget(this)) {
    setWindowTitle("Auswahl");
    setObjectName("TGeoauswahllist");
    list_->setObjectName("Auswahlliste");
    list_->setSelectionMode(mode == Mode::Pair ? QAbstractItemView::MultiSelection
                                               : QAbstractItemView::SingleSelection);
    for (const Tsimple* c : candidates) {
        auto* item = new QListWidgetItem(c->Describe(), list_);
        // In Pair mode every entry starts selected and the user deselects entries; e.g. with four
        // candidates, the window closes once the second one is deselected.
        item->setSelected(c->IsSelected || mode == Mode::Pair);
    }
    if (mode == Mode::Pair) {
        connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
            if (list_->selectedItems().size() == 2) accept();
        });
    } else {
        // The entry under the pointer follows the mouse.
        list_->setMouseTracking(true);
        // Filtering the viewport rather than the list delivers mouse positions in viewport
        // coordinates, which itemAt expects.
        list_->viewport()->installEventFilter(this);
        connect(list_, &QListWidget::itemEntered, this,
                [this](QListWidgetItem* item) { list_->setCurrentItem(item); });
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(okCancelButtons(this));
}

bool TGeoauswahllist::eventFilter(QObject* watched, QEvent* event) {
    if (watched != list_->viewport()) return QDialog::eventFilter(watched, event);
    const auto type = event->type();
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress &&
        type != QEvent::MouseButtonRelease)
        return QDialog::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint inWindow = list_->viewport()->mapTo(this, mouse->position().toPoint());
    // The bounds are checked in the dialog's own coordinates, so only a move outside the whole
    // window cancels, not one over the buttons.
    if (type == QEvent::MouseMove && (inWindow.x() < 0 || inWindow.y() < 0 ||
                                      inWindow.x() > width() || inWindow.y() > height())) {
        reject();
        return true;
    }
    QListWidgetItem* item = list_->itemAt(mouse->position().toPoint());
    // SingleOnPress takes the entry on the button press and Single on its release; the other event
    // passes on to the list.
    const bool takes = type == (mode_ == Mode::SingleOnPress ? QEvent::MouseButtonPress
                                                             : QEvent::MouseButtonRelease);
    if (item && takes) {
        list_->setCurrentItem(item);
        item->setSelected(true);
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

std::vector<Tsimple*> TGeoauswahllist::chosen() const {
    std::vector<Tsimple*> result;
    for (int i = 0; i < list_->count(); ++i) {
        // Entries were added in candidate order, so entry i stands for candidates_[i].
        const bool taken = mode_ == Mode::Pair ? list_->item(i)->isSelected()
                                               : list_->item(i) == list_->currentItem();
        if (taken) result.push_back(candidates_[size_t(i)]);
    }
    return result;
}

void TGeoauswahllist::place(const QPoint* at) {
    // The window is sized first, so the centring below uses its real size.
    adjustSize();
    if (at) {
        move(*at);
        return;
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

Tsimple* TGeoauswahllist::chooseOne(const std::vector<Tsimple*>& candidates, const QPoint* at,
                                    QWidget* parent, bool onPress) {
    // No candidate gives null, and a single candidate is returned without showing a window.
    if (candidates.size() <= 1) return candidates.empty() ? nullptr : candidates.front();
    TGeoauswahllist window(candidates, onPress ? Mode::SingleOnPress : Mode::Single, parent);
    window.place(at);
    if (run(window) != QDialog::Accepted) return nullptr;
    const std::vector<Tsimple*> taken = window.chosen();
    return taken.empty() ? nullptr : taken.front();
}

std::vector<Tsimple*> TGeoauswahllist::choosePair(const std::vector<Tsimple*>& candidates,
                                                  const QPoint* at, QWidget* parent) {
    // Two or fewer candidates need no choice, and a cancelled window also keeps all of them.
    if (candidates.size() <= 2) return candidates;
    TGeoauswahllist window(candidates, Mode::Pair, parent);
    window.place(at);
    if (run(window) != QDialog::Accepted) return candidates;
    return window.chosen();
}

} // namespace papyrin
