// The libraries that ship with the program: what they hold, and that every document they
// name opens and draws something.
#include "library/library_browser.h"

#include "export/page_export.h"
#include "platform/windows1252.h"
#include "support/fresh_state.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace papyrin;
using namespace papyrin::test;

namespace {

// The shipped libraries are found relative to the test data folder, two levels up and then in
// data/library.
const QString shipped = QStringLiteral(PAPYRIN_TEST_DATA "/../../data/library/");

// A pixel counts as ink when its gray value is below 160.
int inkPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 160;
    return n;
}

// Every document of the library (task and solution) opens and draws on each page.
void checkDocuments(const QString& libraryFile, const Library& lib) {
    // Every document named by every entry, task and solution alike, is read and rendered.
    for (const LibraryArea& area : lib.areas)
        for (const TInhalt& e : area.entries)
            for (const QByteArray& name : {e.Dateiname, e.Loesung}) {
                // An empty name means the entry has no solution file, and it is skipped.
                if (name.isEmpty()) continue;
                // Names are resolved against the library file's folder, as the browser does.
                const QString file = resolveEntryFile(libraryFile, name);
                ASSERT_TRUE(QFileInfo::exists(file)) << file.toStdString();
                const EntryDocument doc = readEntryDocument(file);
                ASSERT_TRUE(doc.read) << file.toStdString();
                ASSERT_FALSE(doc.pages.empty()) << file.toStdString();
                // Each page must render at 30 with more than 50 ink pixels, so an empty or
                // unreadable page fails.
                for (const auto& page : doc.pages)
                    EXPECT_GT(inkPixels(renderPageImage(*page, 30)), 50) << file.toStdString();
            }
    // Reading the documents must not have raised any message; any message that was shown is
    // printed as the failure text.
    EXPECT_TRUE(shownMessages().shown.empty()) << shownMessages().texts().join('\n').toStdString();
}

} // namespace

TEST(ShippedLibrary, WorksheetsOfEveryClassEachWithItsSolution) {
    const QString file = shipped + "Arbeitsblaetter.pyb";
    const LibraryRead read = loadLibraryFile(file);
    ASSERT_EQ(read.status, LibraryStatus::Complete);
    EXPECT_EQ(read.version, 3);
    EXPECT_GE(read.library.entryCount(), 8u);
    // Every class from 5 to 10 must have an area; areaIndex returns a negative number when the
    // area is absent.
    for (int year = 5; year <= 10; ++year)
        EXPECT_GE(read.library.areaIndex("Klasse " + QByteArray::number(year)), 0) << year;
    bool twoPages = false;
    for (const LibraryArea& area : read.library.areas)
        for (const TInhalt& e : area.entries) {
            EXPECT_FALSE(e.Loesung.isEmpty()) << e.Inhalt.constData();
            // At least one task document must have a second page.
            twoPages =
                twoPages || readEntryDocument(resolveEntryFile(file, e.Dateiname)).pages.size() > 1;
        }
    EXPECT_TRUE(twoPages) << "one worksheet has a second page to turn to";
    checkDocuments(file, read.library);
}

TEST(ShippedLibrary, BuildingBlocks) {
    const QString file = shipped + "Bausteine.pyb";
    const LibraryRead read = loadLibraryFile(file);
    ASSERT_EQ(read.status, LibraryStatus::Complete);
    // The building blocks have at least twelve entries, each of whose documents must open and
    // draw.
    EXPECT_GE(read.library.entryCount(), 12u);
    checkDocuments(file, read.library);
}
