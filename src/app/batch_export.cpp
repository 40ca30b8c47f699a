/*
 * Turns an export command's names and output pattern into documents and file names, then exports
 * each document here or in helper processes. exportConflict checks the arguments before any
 * document is read, documentsOf expands folders, and expandPattern and patternHasPage read the
 * pattern with the same escape rules. exportEach picks between a loop in this process and
 * exportInHelpers, which starts this program again for each document.
 */
#include "app/batch_export.h"

#include "platform/messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

namespace papyrin {

bool isBatchForm(const QString& out, const QStringList& files) {
    return out.contains('%') || files.size() > 1 ||
           (files.size() == 1 && QFileInfo(files.front()).isDir());
}

QString exportConflict(const QString& command, const QString& out, const QStringList& files,
                       const QString& jobs) {
    if (command != "--export-png" && command != "--export-pdf") return {};
    // A value that is no number converts to 0 and is refused too; this check comes before the
    // batch test, so it holds for a single document as well.
    if (!jobs.isEmpty() && jobs.toInt() < 1)
        return "Die Option -j braucht eine Zahl ab 1, nicht " + jobs + ".";
    if (!isBatchForm(out, files)) return {};
    if (!out.contains("%n"))
        return "Mit mehreren Dokumenten oder einem Ordner braucht der Ausgabename %n.";
    if (command == "--export-pdf" && patternHasPage(out))
        return "Der Name einer PDF-Datei nimmt kein %p: sie hält alle Seiten.";
    return {};
}

QStringList documentsOf(const QStringList& names) {
    QStringList documents;
    for (const QString& name : names) {
        if (!QFileInfo(name).isDir()) {
            documents << name;
            continue;
        }
        const QDir folder(name);
        const QStringList found = folder.entryList({"*.pyn", "*.PYN"}, QDir::Files, QDir::Name);
        for (const QString& file : found)
            documents << folder.filePath(file);
    }
    return documents;
}

QString expandPattern(const QString& pattern, const QString& document, int page) {
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        const QChar next = i + 1 < pattern.size() ? pattern[i + 1] : QChar();
        // A per cent sign before any other character, or at the very end, is copied as it is.
        // Example: "a%n-%p%%.png" for "/x/b.pyn", page 3, gives "ab-3%.png".
        if (c != '%' || (next != 'n' && next != 'p' && next != '%')) {
            out += c;
            continue;
        }
        ++i;
        if (next == 'n') out += QFileInfo(document).completeBaseName();
        if (next == 'p') out += QString::number(page);
        if (next == '%') out += '%';
    }
    return out;
}

bool patternHasPage(const QString& pattern) {
    // Stopping one short of the end makes a trailing per cent sign count for nothing, so "%%p"
    // gives false, just as expandPattern reads it.
    for (qsizetype i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern[i] != '%') continue;
        if (pattern[i + 1] == 'p') return true;
        ++i; // "%%" is a per cent sign, whatever follows
    }
    return false;
}

namespace {

void notExported(const QString& document) {
    showError("Das Dokument " + document + " wurde nicht exportiert.");
}

// Up to jobs helpers at once; a helper that cannot start or ends with a failure is named.
int exportInHelpers(const QStringList& documents, int jobs,
                    const std::function<QStringList(const QString&)>& helperArguments) {
    std::deque<QString> waiting(documents.begin(), documents.end());
    struct Running {
        QString document;
        std::unique_ptr<QProcess> process;
    };
    std::vector<Running> running;
    bool allDone = true;
    auto finish = [&](Running& r) {
        r.process->waitForFinished(-1);
        const bool ok = r.process->exitStatus() == QProcess::NormalExit &&
                        r.process->exitCode() == 0 && r.process->error() != QProcess::FailedToStart;
        if (!ok) {
            allDone = false;
            // A helper that ran has named the document itself.
            if (r.process->error() == QProcess::FailedToStart) notExported(r.document);
        }
    };
    while (!waiting.empty() || !running.empty()) {
        // Helpers are started until jobs of them run at once; then the loop waits for the oldest
        // before it starts another.
        while (!waiting.empty() && int(running.size()) < jobs) {
            Running r{waiting.front(), std::make_unique<QProcess>()};
            waiting.pop_front();
            // The helpers' output and messages pass straight through to this process's own.
            r.process->setProcessChannelMode(QProcess::ForwardedChannels);
            r.process->start(QCoreApplication::applicationFilePath(), helperArguments(r.document));
            // Waiting here lets a helper that could not start report FailedToStart when finish
            // looks at it.
            r.process->waitForStarted(-1);
            running.push_back(std::move(r));
        }
        // The oldest helper first: documents finish in about the order they started.
        finish(running.front());
        running.erase(running.begin());
    }
    return allDone ? 0 : 1;
}

} // namespace

int exportEach(const QStringList& documents, int jobs,
               const std::function<bool(const QString&)>& exportOne,
               const std::function<QStringList(const QString&)>& helperArguments) {
    // An empty folder gives no documents, and that counts as a failure.
    if (documents.isEmpty()) {
        showError(QStringLiteral("Es gibt kein Dokument zu exportieren."));
        return 1;
    }
    // Example: -j 8 with three documents starts three helpers; a clamped value of 1 exports every
    // document in this process through exportOne.
    jobs = std::clamp(jobs, 1, int(documents.size()));
    if (jobs > 1) return exportInHelpers(documents, jobs, helperArguments);
    bool allDone = true;
    for (const QString& document : documents) {
        if (exportOne(document)) continue;
        notExported(document);
        allDone = false;
    }
    return allDone ? 0 : 1;
}

} // namespace papyrin
