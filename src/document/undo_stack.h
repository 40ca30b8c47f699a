#pragma once
// Undo and redo by snapshots: before a command changes the current page, a copy of the
// page goes on the undo stack with a caption naming the command; undoing swaps it back
// and keeps the replaced state on the redo stack. A snapshot copies objects, not pixels:
// pictures share their bytes with the page (see TBild::Clone).
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace papyrin {

class TKomplex;

// A copy of the container: a page for a page, a container of the same kind otherwise.
std::unique_ptr<TKomplex> takeSnapshot(TKomplex& container);
// Replaces the container's children by the snapshot's (the container stays the same
// object, so that everything that refers to the current page still does).
void restoreSnapshot(TKomplex& container, TKomplex& snapshot);

class TPapystack {
  public:
    TPapystack();
    ~TPapystack();

    bool Available() const { return !entries_.empty(); }
    size_t Count() const { return entries_.size(); }
    QString TopCaption() const;
    void Clear();
    // Snapshots the container under the caption. While memory is short (load above
    // 80 %), the top entry is dropped first, so that the history shortens instead of
    // growing.
    void Push(TKomplex& container, const QString& caption);
    // Restores the top snapshot into the container and removes it; false when empty.
    bool Pop(TKomplex& container);
    void DropTop();

    // The memory load in per cent; the machine's by default (tests script it).
    std::function<int()> memoryLoad;

  private:
    struct Entry {
        QString caption;
        std::unique_ptr<TKomplex> snapshot;
    };
    std::vector<Entry> entries_;
};

// The two stacks of the program, working on the current page.
class UndoHistory {
  public:
    UndoHistory();
    ~UndoHistory();
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // Before a change of the current page; a new command empties the redo stack.
    void Push(const QString& caption, bool clearRedo = true);
    // Back to the state before the last command, or forward again; false when there is
    // nothing to do. The page is repainted.
    bool Undo();
    bool Redo();
    void Clear();

    bool canUndo() const { return undo_.Available(); }
    bool canRedo() const { return redo_.Available(); }
    TPapystack& undoStack() { return undo_; }
    TPapystack& redoStack() { return redo_; }
    // The menu captions: "Rückgängig (Rechteck)", "Wiederherstellen" and so on.
    QString undoCaption() const;
    QString redoCaption() const;

    // Told whenever the stacks changed ("Rückgängig" follows the undo stack).
    std::function<void()> onChanged;

  private:
    bool swap(TPapystack& from, TPapystack& to);
    void changed();

    TPapystack undo_;
    TPapystack redo_;
};

} // namespace papyrin
