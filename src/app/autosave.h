#pragma once
// Recovery copies: while the document has unsaved changes, a copy of it is written every
// minute (and after every 50 changes) into the program directory, so that a crash or a
// killed process loses at most the last minute of work. The copy is no save: the saved
// flag, the undo history, the status line and the name stay as they are. The pages are
// serialised on the interface thread (a consistent state, between two commands); the
// file is written by a worker. A clean end or a save removes the copy.
//
// Each running program owns its copy through a lock file; at start only copies whose
// owner is gone are offered, so two programs never take each other's work.
#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <future>
#include <memory>

class QTimer;

namespace papyrin {

class Autosave : public QObject {
    Q_OBJECT
  public:
    explicit Autosave(const QString& directory, QObject* parent = nullptr);
    ~Autosave() override;

    // True while the user is in the middle of something (a drag, a dialog, in-place
    // editing): the copy waits, so it never holds a half-done command.
    std::function<bool()> busy;
    // The number of changes made so far (it may also fall, as when the history is cut).
    std::function<size_t()> changeCount;

    void setInterval(int milliseconds) { intervalMs_ = milliseconds; }
    static constexpr int ChangesPerCopy = 50;

    // Looks at the document (called every second by the timer): removes the copy of a
    // saved document, writes one when the interval or the change count is reached.
    void check();
    // Serialises the document now and hands it to the writer; false when a write is
    // still running or the document is saved.
    bool writeCopy();
    // Waits for the writer; true when the last copy reached the disk.
    bool finishWriting();
    // The document was closed cleanly: the copy goes.
    void discard();

    QString copyPath() const;

    // At start: offers each copy left behind by a program that ended without cleaning up.
    // "Ja" restores it as the open document (its own name, unsaved) and takes it over;
    // "Nein" deletes it; "Abbrechen" keeps it for the next start. restore opens a copy
    // under its original name and returns false when it could not be read. True when a
    // copy was restored.
    bool
    offerRecovery(const std::function<bool(const QString& copy, const QString& name)>& restore);

  private:
    QString path(qint64 pid, const char* suffix) const;
    void removeFiles(qint64 pid);

    QString directory_;
    QLockFile lock_;
    QTimer* timer_;
    int intervalMs_ = 60000;
    qint64 dirtyMs_ = 0; // how long the document has been unsaved without a copy
    size_t lastCount_ = 0;
    size_t changesSinceCopy_ = 0;
    bool copyExists_ = false;
    std::future<bool> writing_;
};

// Opens a recovery copy as the document it was made of: that document's name, unsaved.
bool restoreRecoveryCopy(const QString& copy, const QString& name);

} // namespace papyrin
