/*
 * Keeps undo and redo as two stacks of whole-container snapshots. TPapystack copies a container on
 * Push and moves the copy's children back into it on Pop. UndoHistory runs both stacks on the
 * program state's current page, and undo and redo differ only in which stack is the source. Each
 * step first saves the present page on the other stack, and every change is reported through
 * onChanged.
 */
#include "document/undo_stack.h"

#include "document/komplex.h"
#include "document/program_state.h"
#include "document/view_repaint.h"
#include "platform/memory_status.h"

namespace papyrin {
namespace {

constexpr int MemoryLoadLimit = 80;

QString withTop(const char* text, const TPapystack& stack) {
    const QString caption = QString::fromUtf8(text);
    return stack.Available() ? caption + " (" + stack.TopCaption() + ")" : caption;
}

} // namespace

std::unique_ptr<TKomplex> takeSnapshot(TKomplex& container) {
    if (dynamic_cast<TSeite*>(&container)) {
        auto page = std::make_unique<TSeite>();
        page->Assign(container);
        return page;
    }
    // Any other container (a construction under editing) copies itself as its own kind.
    std::unique_ptr<Tsimple> copy = container.Clone();
    // Clone returns the base type. When the clone is a group its pointer is handed over; otherwise
    // a plain group is filled by Assign.
    if (auto* group = dynamic_cast<TKomplex*>(copy.get())) {
        copy.release();
        return std::unique_ptr<TKomplex>(group);
    }
    auto group = std::make_unique<TKomplex>();
    group->Assign(container);
    return group;
}

void restoreSnapshot(TKomplex& container, TKomplex& snapshot) {
    // The snapshot is used up: its objects move instead of being copied once more.
    container.RememberedChild = nullptr;
    container.ActiveChild = nullptr;
    container.Children = std::move(snapshot.Children);
    snapshot.Children.clear();
    // Marks are drawn by inversion: a restored object starts unmarked, as it is painted.
    for (auto& child : container.Children)
        child->IsSelected = false;
    container.UpdatePixels();
}

TPapystack::TPapystack() : memoryLoad([] { return queryMemoryStatus().memoryLoad; }) {}
TPapystack::~TPapystack() = default;

QString TPapystack::TopCaption() const {
    return entries_.empty() ? QString() : entries_.back().caption;
}

void TPapystack::Clear() {
    entries_.clear();
}

void TPapystack::Push(TKomplex& container, const QString& caption) {
    // Drops the newest entry, not the oldest, before adding the new one, so the stack keeps its
    // length while memory stays short.
    if (Available() && memoryLoad && memoryLoad() > MemoryLoadLimit) DropTop();
    entries_.push_back({caption, takeSnapshot(container)});
}

bool TPapystack::Pop(TKomplex& container) {
    if (entries_.empty()) return false;
    restoreSnapshot(container, *entries_.back().snapshot);
    entries_.pop_back();
    return true;
}

void TPapystack::DropTop() {
    if (!entries_.empty()) entries_.pop_back();
}

UndoHistory::UndoHistory() = default;
UndoHistory::~UndoHistory() = default;

void UndoHistory::Push(const QString& caption, bool clearRedo) {
    TKomplex* page = state().CurrentPage;
    if (!page) return;
    if (clearRedo) redo_.Clear();
    undo_.Push(*page, caption);
    changed();
}

bool UndoHistory::swap(TPapystack& from, TPapystack& to) {
    TKomplex* page = state().CurrentPage;
    if (!page || !from.Available()) return false;
    // Deselected first so that the snapshot saved on the other stack holds no marks. The push must
    // come before the pop, because the pop replaces the page's children.
    page->DeselectAll();
    to.Push(*page, from.TopCaption());
    from.Pop(*page);
    repaintView(nullptr);
    changed();
    return true;
}

bool UndoHistory::Undo() {
    return swap(undo_, redo_);
}

bool UndoHistory::Redo() {
    return swap(redo_, undo_);
}

void UndoHistory::Clear() {
    undo_.Clear();
    redo_.Clear();
    changed();
}

QString UndoHistory::undoCaption() const {
    return withTop("Rückgängig", undo_);
}

QString UndoHistory::redoCaption() const {
    return withTop("Wiederherstellen", redo_);
}

void UndoHistory::changed() {
    if (onChanged) onChanged();
}

} // namespace papyrin
