/*
 * Tests the recent-file list: five fixed slots filled newest first, with dates as day numbers.
 * Adding a file drops entries more than seven days old and moves an already listed name to the
 * top. The tests also check the menu captions built for these entries.
 */
#include "app/recent_files.h"

#include <QList>
#include <gtest/gtest.h>

namespace papyrin {
namespace {

// Fills the slots in order from 0 with an empty third member; slots not filled keep empty names.
RecentFileList listOf(std::initializer_list<std::pair<const char*, double>> entries) {
    RecentFileList list;
    size_t i = 0;
    for (auto [name, date] : entries)
        list[i++] = {name, date, {}};
    return list;
}

QList<QByteArray> names(const RecentFileList& list) {
    QList<QByteArray> result;
    for (const RecentFileEntry& e : list)
        result << e.name;
    return result;
}

TEST(RecentFiles, EntriesExpireAfterSevenDays) {
    const double today = 46000;
    // At today - 7 the entry stays, while at today - 8 it is removed, and the remaining entries
    // close up behind the new one.
    RecentFileList list = listOf({{"/a/seven.pyn", today - 7}, {"/a/eight.pyn", today - 8}});
    AddRecentFile(list, "/a/new.pyn", today);
    EXPECT_EQ(names(list), (QList<QByteArray>{"/a/new.pyn", "/a/seven.pyn", "", "", ""}));
    EXPECT_EQ(list[0].date, today);
}

TEST(RecentFiles, ANameAlreadyListedMovesToTheTopWithoutDuplicates) {
    const double today = 46000;
    RecentFileList list = listOf({{"/a/1.pyn", today},
                                  {"/a/2.pyn", today},
                                  {"/a/3.pyn", today},
                                  {"/a/4.pyn", today},
                                  {"/a/5.pyn", today}});
    // Moving the third name to the top shifts the first two down by one; adding a sixth name to
    // the full list then drops the last one.
    AddRecentFile(list, "/a/3.pyn", today);
    EXPECT_EQ(names(list),
              (QList<QByteArray>{"/a/3.pyn", "/a/1.pyn", "/a/2.pyn", "/a/4.pyn", "/a/5.pyn"}));
    AddRecentFile(list, "/a/6.pyn", today);
    EXPECT_EQ(names(list),
              (QList<QByteArray>{"/a/6.pyn", "/a/3.pyn", "/a/1.pyn", "/a/2.pyn", "/a/4.pyn"}));
}

TEST(RecentFiles, NamesKeepTheirCase) {
    RecentFileList list;
    AddRecentFile(list, "/Home/Klasse5/Brüche.PYN", 46000);
    // Names are compared with their case, so both entries stay, the newer one first.
    AddRecentFile(list, "/home/klasse5/brüche.pyn", 46000);
    EXPECT_EQ(names(list).mid(0, 2),
              (QList<QByteArray>{"/home/klasse5/brüche.pyn", "/Home/Klasse5/Brüche.PYN"}));
}

TEST(RecentFiles, CaptionsShowTheNameAloneInTheCurrentDirectory) {
    const RecentFileEntry here{"/work/Blatt & Co.pyn", 1, {}};
    // A single & is doubled so that the menu does not read it as a mnemonic; "&1" is the entry's
    // own accelerator.
    EXPECT_EQ(recentCaption(1, here, "/work"), "&1 Blatt && Co.pyn");
    // "/other/" is not the file's folder, so the caption shows the full path.
    EXPECT_EQ(recentCaption(2, here, "/other/"), "&2 /work/Blatt && Co.pyn");
}

} // namespace
} // namespace papyrin
