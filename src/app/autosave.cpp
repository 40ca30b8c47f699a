#include "app/autosave.h"

#include "document/document.h"
#include "document/document_file.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "document/stream.h"
#include "platform/messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>

namespace papyrin {
namespace {

constexpr int CheckMs = 1000;
const char* const CopySuffix = ".pyn";
const char* const NameSuffix = ".name";
const char* const LockSuffix = ".lock";

// The document as pieces in memory: records are copied, large arrays (picture bytes) are
// shared with their objects, so that the interface thread never copies megabytes. The
// pieces, written in order, are the document file.
class PieceStream : public Stream {
  public:
    static constexpr int64_t SharedFrom = 64 * 1024;

    int64_t size() const override { return size_; }
    int64_t position() const override { return size_; }
    void seek(int64_t) override { throw WriteError(); }
    void readRaw(void*, int64_t) override { throw ReadError(QStringLiteral("write only")); }
    void writeRaw(const void* src, int64_t n) override {
        if (!lastOwned_) pieces_.emplace_back();
        lastOwned_ = true;
        pieces_.back().append(static_cast<const char*>(src), n);
        size_ += n;
    }
    void writeBytes(const QByteArray& bytes) override {
        if (bytes.size() < SharedFrom) return writeRaw(bytes.constData(), bytes.size());
        pieces_.push_back(bytes);
        lastOwned_ = false; // what follows must not grow the shared array
        size_ += bytes.size();
    }
    std::vector<QByteArray> take() { return std::move(pieces_); }

  private:
    std::vector<QByteArray> pieces_;
    bool lastOwned_ = false;
    int64_t size_ = 0;
};

// Unlike saving, the pages' boxes are left as they are: the copy must not change what is on
// the screen. Empty when a record could not be written.
std::vector<QByteArray> documentPieces() {
    PieceStream s;
    if (!WriteDocumentHeader(s)) return {};
    for (auto& page : document().PageList)
        if (!page->SaveToStream(s)) return {};
    return s.take();
}

// The copies hold the user's work: only the user may read them, whatever the document's
// own permissions.
constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

bool writeAtomically(const QString& name, const std::vector<QByteArray>& pieces) {
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(OwnerOnly)) return false;
    for (const QByteArray& piece : pieces)
        if (file.write(piece) != piece.size()) return false;
    return file.commit();
}

QString recoveryQuestion(const QString& name) {
    return "Papyrin wurde nicht ordnungsgemäß beendet. Soll die zuletzt bearbeitete Fassung von " +
           name + " wiederhergestellt werden?";
}

} // namespace

Autosave::Autosave(const QString& directory, QObject* parent)
    : QObject(parent), directory_(directory),
      lock_(path(QCoreApplication::applicationPid(), LockSuffix)), timer_(new QTimer(this)) {
    QDir().mkpath(directory_);
    QFile::setPermissions(directory_, OwnerOnly | QFile::ExeOwner);
    lock_.tryLock(0);
    timer_->setInterval(CheckMs);
    connect(timer_, &QTimer::timeout, this, &Autosave::check);
    timer_->start();
}

Autosave::~Autosave() {
    finishWriting();
}

QString Autosave::path(qint64 pid, const char* suffix) const {
    return QDir(directory_).filePath("Papyrin~" + QString::number(pid) + suffix);
}

QString Autosave::copyPath() const {
    return path(QCoreApplication::applicationPid(), CopySuffix);
}

void Autosave::check() {
    if (changeCount) {
        const size_t now = changeCount();
        if (now > lastCount_) changesSinceCopy_ += now - lastCount_;
        lastCount_ = now;
    }
    if (document().isSaved()) {
        if (copyExists_) discard();
        dirtyMs_ = 0;
        changesSinceCopy_ = 0;
        return;
    }
    dirtyMs_ += timer_->interval();
    if (dirtyMs_ < intervalMs_ && changesSinceCopy_ < ChangesPerCopy) return;
    if (busy && busy()) return;
    if (writeCopy()) {
        dirtyMs_ = 0;
        changesSinceCopy_ = 0;
    }
}

bool Autosave::writeCopy() {
    if (document().isSaved()) return false;
    if (writing_.valid() && writing_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    std::vector<QByteArray> pieces = documentPieces();
    if (pieces.empty()) return false;
    const QByteArray name = document().DocumentName;
    const QString copy = copyPath();
    const QString nameFile = path(QCoreApplication::applicationPid(), NameSuffix);
    copyExists_ = true;
    // The name goes first: a copy is only ever offered with the name it belongs to.
    writing_ = std::async(std::launch::async, [=, pieces = std::move(pieces)] {
        return writeAtomically(nameFile, {name}) && writeAtomically(copy, pieces);
    });
    return true;
}

bool Autosave::finishWriting() {
    if (!writing_.valid()) return false;
    return writing_.get();
}

void Autosave::discard() {
    finishWriting();
    removeFiles(QCoreApplication::applicationPid());
    copyExists_ = false;
}

void Autosave::removeFiles(qint64 pid) {
    QFile::remove(path(pid, CopySuffix));
    QFile::remove(path(pid, NameSuffix));
}

bool Autosave::offerRecovery(
    const std::function<bool(const QString& copy, const QString& name)>& restore) {
    const QRegularExpression pattern("^Papyrin~(\\d+)\\.pyn$");
    const QStringList copies = QDir(directory_).entryList({"Papyrin~*.pyn"}, QDir::Files);
    for (const QString& entry : copies) {
        const auto match = pattern.match(entry);
        const qint64 pid = match.hasMatch() ? match.captured(1).toLongLong() : 0;
        if (pid <= 0 || pid == QCoreApplication::applicationPid()) continue;
        // Held while asking: a program starting meanwhile does not offer it too. Taken
        // only when its owner is gone.
        QLockFile owner(path(pid, LockSuffix));
        if (!owner.tryLock(0)) continue;
        QFile nameFile(path(pid, NameSuffix));
        const QString name = nameFile.open(QIODevice::ReadOnly)
                                 ? QFile::decodeName(nameFile.readAll())
                                 : QString(UntitledName);
        const MsgAnswer answer =
            messages().ask(recoveryQuestion(name), MsgIcon::Confirmation, MsgButtons::YesNoCancel);
        if (answer == MsgAnswer::Cancel) continue;
        if (answer == MsgAnswer::No) {
            removeFiles(pid);
            continue;
        }
        if (!restore(QDir(directory_).filePath(entry), name)) continue;
        // Ours now: the old copy goes only once our own holds the work.
        if (writeCopy() && finishWriting()) removeFiles(pid);
        return true;
    }
    return false;
}

} // namespace papyrin

namespace papyrin {

bool restoreRecoveryCopy(const QString& copy, const QString& name) {
    if (!OpenDocument(copy, false)) return false;
    document().DocumentName = QFile::encodeName(name);
    document().setChanged();
    return true;
}

} // namespace papyrin
