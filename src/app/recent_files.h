#pragma once
// The list of recently saved documents: five entries, the newest first, each with the day
// it was last added. Entries unused for more than a week drop out.
#include <QByteArray>
#include <QString>

#include <array>

namespace papyrin {

struct RecentFileEntry {
    QByteArray name;  // the path exactly as given; empty = free
    double date = 0;  // day count (days since 30 December 1899)
    QByteArray slack; // the stored bytes after the name, kept so the file round-trips
};

inline constexpr int RecentFileCount = 5;
using RecentFileList = std::array<RecentFileEntry, RecentFileCount>;

// Today as a day count of the stored form.
double todayDayCount();

// Puts the name on top (no duplicates) after expiring entries older than seven days.
// Names are compared exactly: file names are case-sensitive here.
void AddRecentFile(RecentFileList& list, const QByteArray& name, double today);

// The menu caption of a used entry (number 1..5): "&n path", or the file name alone when
// the file lies in the current directory. Ampersands of the path are shown as such.
QString recentCaption(int number, const RecentFileEntry& entry, const QString& currentDirectory);

} // namespace papyrin
