/*
 * Keeps the recent-files list: entries older than seven days are cleared, the rest close up and
 * the new name goes on top. Dates are day counts from 30 December 1899, as todayDayCount produces
 * them. recentCaption builds the menu text with a numbered shortcut.
 */
#include "app/recent_files.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace papyrin {

double todayDayCount() {
    return double(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
}

void AddRecentFile(RecentFileList& list, const QByteArray& name, double today) {
    for (RecentFileEntry& e : list) {
        // With a date of 100 and a today of 108, 107 is less than 108, so the entry is cleared.
        if (!e.name.isEmpty() && e.date + 7 < today) e = RecentFileEntry{};
    }
    // Expired and duplicate entries leave no holes, so the numbers shown stay 1, 2, 3...
    auto used = std::stable_partition(list.begin(), list.end(), [&](const RecentFileEntry& e) {
        return !e.name.isEmpty() && e.name != name;
    });
    std::fill(used, list.end(), RecentFileEntry{});
    // Everything moves down one place; the last entry drops off, and the top slot is taken by the
    // new name.
    std::move_backward(list.begin(), list.end() - 1, list.end());
    list[0] = RecentFileEntry{name, today, {}};
}

QString recentCaption(int number, const RecentFileEntry& entry, const QString& currentDirectory) {
    const QString path = QFile::decodeName(entry.name);
    const QFileInfo info(path);
    QString dir = currentDirectory;
    if (!dir.endsWith('/')) dir += '/';
    // A file in the current directory shows only its name.
    const QString shown = path == dir + info.fileName() ? info.fileName() : path;
    // Ampersands in the name are doubled so the menu shows them instead of taking them as shortcut
    // marks.
    return "&" + QString::number(number) + " " + QString(shown).replace("&", "&&");
}

} // namespace papyrin
