/*
 * Tests the page commands (delete, insert, next and previous page) on a document rebuilt by
 * makePages. Each question a command asks is answered from the scripted message answers. Each test
 * then checks the page count, the current page, whether the page is empty and the saved flag.
 */
#include "app/page_commands.h"

#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "shapes/rechteck.h"
#include "support/fresh_state.h"

#include <gtest/gtest.h>

namespace papyrin {
namespace {

using test::shownMessages;

// ClearDocument leaves one page, so the loop adds count - 1 more: makePages(4) gives four pages
// and InsertPage then makes five. Every page gets a rectangle, so an empty Children list marks a
// page that was newly made or emptied.
void makePages(int count) {
    ClearDocument();
    for (int i = 1; i < count; ++i)
        document().PageList.push_back(std::make_unique<TSeite>());
    for (auto& page : document().PageList)
        page->Add(std::make_unique<TRechteck>());
}

TEST(PageCommands, DeletingTheOnlyPageLeavesOneEmptyPage) {
    makePages(1);
    // The single scripted Yes confirms the question DeletePage shows, and its text is checked
    // afterwards.
    shownMessages().answers = {MsgAnswer::Yes};
    EXPECT_TRUE(DeletePage());
    const ProgramState& st = state();
    ASSERT_EQ(document().PageList.size(), 1u);
    // Deleting the only page does not leave the list empty: one page remains, it is current and it
    // has no shapes.
    EXPECT_EQ(st.CurrentPage, document().PageList[0].get());
    EXPECT_TRUE(st.CurrentPage->Children.empty());
    EXPECT_FALSE(document().isSaved());
    EXPECT_EQ(shownMessages().texts(),
              QStringList{"Soll die aktuelle Seite wirklich entfernt werden?"});
}

TEST(PageCommands, InsertingOnPageThreeAsksForNumberThree) {
    makePages(4);
    ProgramState& st = state();
    // Index 2 is the third page, hence "Nr.3" in the question; the empty new page takes index 2
    // and becomes current.
    st.CurrentPage = document().PageList[2].get();
    shownMessages().answers = {MsgAnswer::Yes};
    EXPECT_TRUE(InsertPage());
    ASSERT_EQ(document().PageList.size(), 5u);
    EXPECT_EQ(CurrentPageIndex(), 2u);
    EXPECT_TRUE(st.CurrentPage->Children.empty());
    EXPECT_EQ(shownMessages().texts().value(0),
              "Wollen Sie eine neue Seite Nr.3 einfügen? (Zum Anhängen von Seiten benutzen Sie "
              "bitte den Menüpunkt \"Nächste Seite\".)");
}

TEST(PageCommands, NavigationAndItsQuestions) {
    makePages(2);
    EXPECT_FALSE(PreviousPage()); // nothing before the first page
    EXPECT_TRUE(NextPage());
    EXPECT_EQ(CurrentPageIndex(), 1u);
    // NextPage on the last page asks before appending: Cancel appends nothing and returns false,
    // while Ok appends an empty page and moves to it.
    shownMessages().answers = {MsgAnswer::Cancel};
    EXPECT_FALSE(NextPage());
    EXPECT_EQ(document().PageList.size(), 2u);
    shownMessages().answers = {MsgAnswer::Ok};
    EXPECT_TRUE(NextPage());
    EXPECT_EQ(document().PageList.size(), 3u);
    EXPECT_EQ(CurrentPageIndex(), 2u);
    EXPECT_TRUE(document().isSaved()); // an empty page at the end is no change worth saving
    shownMessages().answers = {MsgAnswer::No};
    // No keeps the page and the command returns false; only Yes removes it.
    EXPECT_FALSE(DeletePage());
    EXPECT_EQ(document().PageList.size(), 3u);
    shownMessages().answers = {MsgAnswer::Yes};
    EXPECT_TRUE(DeletePage());
    EXPECT_EQ(CurrentPageIndex(), 1u); // the last page went: the one before shows
}

} // namespace
} // namespace papyrin
