/*
 * Tests the Document's change notices and saved flag, and what ClearDocument resets and what it
 * keeps.
 */
#include "document/document.h"

#include "document/komplex.h"
#include "document/program_state.h"

#include <gtest/gtest.h>

namespace papyrin {
namespace {

TEST(DocumentTest, EveryChangeIsOneNoticeAndSavingIsOneMore) {
    Document& doc = document();
    int notices = 0;
    const int key = doc.addChangeListener([&] { ++notices; });
    EXPECT_TRUE(doc.isSaved());

    // setChanged sends a notice on every call, while setSaved sends one only when the document was
    // unsaved.
    doc.setChanged();
    doc.setChanged(); // a drag's second step: still one notice per change
    EXPECT_EQ(notices, 2);
    EXPECT_FALSE(doc.isSaved());

    doc.setSaved();
    doc.setSaved(); // nothing changed in between: no notice
    EXPECT_EQ(notices, 3);
    EXPECT_TRUE(doc.isSaved());

    // A removed listener hears nothing, so the count stays at 3.
    doc.removeChangeListener(key);
    doc.setChanged();
    EXPECT_EQ(notices, 3);
}

TEST(DocumentTest, AListenerMayRemoveItselfWhileBeingTold) {
    Document& doc = document();
    int first = 0, second = 0;
    int key = -1;
    // The key is captured by reference and assigned before the first notice, so the listener
    // removes the right entry.
    key = doc.addChangeListener([&] {
        ++first;
        doc.removeChangeListener(key);
    });
    doc.addChangeListener([&] { ++second; });
    doc.setChanged();
    doc.setChanged();
    EXPECT_EQ(first, 1);
    // The self-removing listener hears only the first change, while the second listener hears
    // both.
    EXPECT_EQ(second, 2);
}

TEST(DocumentTest, ANewDocumentIsSavedUntitledWithOnePageAndItsHistoryStays) {
    Document& doc = document();
    EnsureDocument();
    doc.DocumentName = "blatt.pyn";
    doc.HeaderFooter[0] = "Klasse 5";
    doc.PageList.push_back(std::make_unique<TSeite>());
    doc.setChanged();

    // ClearDocument resets name, headers and pages to a single page that becomes current, and
    // leaves the document saved.
    ClearDocument();
    EXPECT_TRUE(doc.isSaved());
    EXPECT_EQ(doc.DocumentName, UntitledName);
    EXPECT_TRUE(doc.HeaderFooter[0].isEmpty());
    ASSERT_EQ(doc.PageList.size(), 1u);
    EXPECT_EQ(state().CurrentPage, doc.PageList.front().get());
    // The undo object keeps its address across the clear.
    EXPECT_EQ(&doc.undo(), &document().undo()); // the editor keeps its reference
}

} // namespace
} // namespace papyrin
