/*
 * Keeps the program's per-user directory and the working directory at start in one function-local
 * record. CaptureDirectories fills the record once, and ProgramDirectory and StartDirectory call
 * it before they read. setProgramDirectory may run before that first capture. Its choice then
 * survives, because the capture only fills a program directory that is still empty.
 */
#include "platform/directories.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace papyrin {
namespace {

struct Captured {
    bool done = false;
    QString program;
    QString start;
};

Captured& captured() {
    static Captured c;
    return c;
}

} // namespace

QString TempFileTemplate() {
    return QDir::tempPath() + QStringLiteral("/Papyrin~XXXXXX.~pp");
}

void DeleteFileQuietly(const QString& name) {
    QFile::remove(name);
}

void CaptureDirectories() {
    Captured& c = captured();
    // Later calls stop here, so the start directory stays the one seen at the first call even
    // after the working directory changes.
    if (c.done) return;
    c.done = true;
    c.start = QDir::currentPath();
    // A directory set earlier through setProgramDirectory is kept as it is.
    if (c.program.isEmpty()) {
        QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        if (dir.isEmpty()) dir = QDir::homePath() + "/.config/Papyrin";
        c.program = dir;
    }
    QDir().mkpath(c.program);
}

QString ProgramDirectory() {
    CaptureDirectories();
    return captured().program;
}

void setProgramDirectory(const QString& dir) {
    captured().program = QDir(dir).absolutePath();
    QDir().mkpath(captured().program);
}

QString StartDirectory() {
    CaptureDirectories();
    return captured().start;
}

QString SharedDataDirectory() {
    const QString exeDir = QCoreApplication::applicationDirPath();
    for (const QString& candidate : {exeDir + "/../share/papyrin", exeDir + "/../../data"}) {
        if (QDir(candidate).exists()) return QDir(candidate).absolutePath();
    }
    // When neither candidate exists, the executable's own directory is used.
    return exeDir;
}

} // namespace papyrin
