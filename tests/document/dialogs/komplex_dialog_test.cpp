/*
 * These tests cover the group dialog. It lists a group's children in the list widget "Objekte" and
 * edits a copy of them. Its delete, group, save, add and dimension actions change the group only
 * when accept succeeds, and only then is the document marked as changed. The helpers build
 * rectangles, set the list selection and read back which children are selected. Each test builds a
 * group, opens the dialog, selects rows, calls an action, then accepts or rejects and checks the
 * group.
 */
#include "document/dialogs/komplex_dialog.h"
#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "shapes/rechteck.h"
#include "support/fresh_state.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace papyrin;

namespace {

// count rectangles of 1 x 1 cm at (2k, k) in the group's own coordinates.
void addRectangles(TKomplex& group, int count) {
    // For count 2 the rectangles are at (0, 0) and (2, 1), so after RecalcBounds the group is 3 x
    // 2 cm.
    for (int k = 0; k < count; ++k) {
        auto rect = std::make_unique<TRechteck>();
        rect->SetBounds(2 * k, k, 1, 1);
        group.Add(std::move(rect));
    }
    group.RecalcBounds();
}

// Finds the dialog's list by its object name; the tests rely on that name.
QListWidget* list(QDialog& dialog) {
    return dialog.findChild<QListWidget*>("Objekte");
}

// Clears the selection first, so that only the given rows are selected.
void selectRows(QDialog& dialog, std::initializer_list<int> rows) {
    list(dialog)->clearSelection();
    for (int row : rows)
        list(dialog)->item(row)->setSelected(true);
}

std::vector<int> selectedChildren(const TKomplex& group) {
    std::vector<int> rows;
    for (size_t i = 0; i < group.Children.size(); ++i)
        if (group.Children[i]->IsSelected) rows.push_back(int(i));
    return rows;
}

} // namespace

// On a page the list must follow the children's selection both ways, while the place and size
// fields stay disabled.
TEST(GroupDialog, PageListsEveryObjectAndKeepsTheListedSelection) {
    TSeite page;
    addRectangles(page, 5);
    page.Children[4]->IsSelected = true;
    TKomplexdlg dialog(page);
    EXPECT_EQ(dialog.windowTitle(), "Gruppenobjekt");
    ASSERT_EQ(list(dialog)->count(), 5);
    EXPECT_EQ(list(dialog)->item(0)->text(), page.Children[0]->Describe());
    EXPECT_TRUE(list(dialog)->item(4)->isSelected()); // pre-selected like the children
    // A page keeps its place and size.
    EXPECT_FALSE(dialog.findChild<QLineEdit*>("x")->isEnabled());
    EXPECT_FALSE(dialog.findChild<QPushButton*>("Dimension")->isEnabled());
    selectRows(dialog, {1, 3});
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(page.Children.size(), 5u);
    EXPECT_EQ(selectedChildren(page), (std::vector<int>{1, 3}));
    EXPECT_FALSE(document().isSaved());
}

// Rejecting must leave the group and the document's saved state untouched. After that, deleting
// row 0 and grouping the remaining two rows gives one child. The x value 41 is refused and keeps
// the dialog on that field, while 3 is accepted.
TEST(GroupDialog, WorksOnACopyUntilOkAndLeavesNoChildSelected) {
    TKomplex group;
    addRectangles(group, 3);
    group.SetX(2);
    group.SetY(2);
    {
        TKomplexdlg dialog(group);
        selectRows(dialog, {0});
        dialog.deleteSelected();
        EXPECT_EQ(list(dialog)->count(), 2);
        dialog.reject();
    }
    EXPECT_EQ(group.Children.size(), 3u);
    EXPECT_TRUE(document().isSaved());

    TKomplexdlg dialog(group);
    selectRows(dialog, {0});
    dialog.deleteSelected();
    selectRows(dialog, {0, 1});
    dialog.groupSelected();
    ASSERT_EQ(list(dialog)->count(), 1);
    dialog.findChild<QLineEdit*>("x")->setText("41");
    dialog.accept();
    EXPECT_EQ(dialog.focusWidget(), dialog.findChild<QLineEdit*>("x")); // refused
    dialog.findChild<QLineEdit*>("x")->setText("3");
    dialog.accept();
    ASSERT_EQ(group.Children.size(), 1u);
    auto* inner = dynamic_cast<TKomplex*>(group.Children[0].get());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->Children.size(), 2u);
    EXPECT_TRUE(selectedChildren(group).empty());
    EXPECT_DOUBLE_EQ(group.X(), 3);
    EXPECT_FALSE(document().isSaved());
}

// The saved rectangles at x 2 and 4, each 1 wide, span 3 cm. Adding them at (2, 3), left of and
// above the group at (4, 4), moves the group's origin there, and the old child is shifted so it
// stays at absolute x 4.
TEST(GroupDialog, SavedChildrenComeBackAsOneObjectWhereAsked) {
    QTemporaryDir dir;
    const QString file = dir.filePath("teile.pyn");
    TKomplex source;
    addRectangles(source, 3);
    source.SetX(1);
    source.SetY(1);
    {
        TKomplexdlg dialog(source);
        EXPECT_FALSE(dialog.saveSelected(file)); // nothing selected, nothing written
        selectRows(dialog, {1, 2});
        ASSERT_TRUE(dialog.saveSelected(file));
    }
    TKomplex group;
    addRectangles(group, 1);
    group.SetX(4);
    group.SetY(4);
    TKomplexdlg dialog(group);
    // Left of and above the group: OK moves the group's origin there.
    ASSERT_TRUE(dialog.addFromFile(file, {2, 3}));
    ASSERT_EQ(list(dialog)->count(), 2);
    EXPECT_TRUE(list(dialog)->item(1)->isSelected());
    dialog.accept();
    ASSERT_EQ(group.Children.size(), 2u);
    auto* added = dynamic_cast<TKomplex*>(group.Children[1].get());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Children.size(), 2u);
    EXPECT_DOUBLE_EQ(added->Width(), 3); // the saved rectangles at 2 and 4, 1 cm wide
    EXPECT_DOUBLE_EQ(group.X(), 2);
    EXPECT_DOUBLE_EQ(group.Y(), 3);
    EXPECT_DOUBLE_EQ(group.X() + added->X(), 2);
    EXPECT_DOUBLE_EQ(group.X() + group.Children[0]->X(), 4); // the old child stays in place
}

// Going from 3 x 2 to 6 x 4 doubles every size and offset: the second rectangle moves from x 2 to
// 4, and its height goes from 1 to 2.
TEST(GroupDialog, DimensionScalesTheChildren) {
    TKomplex group;
    addRectangles(group, 2); // 3 x 2 cm
    TKomplexdlg dialog(group);
    dialog.setDimension(6, 4);
    dialog.accept();
    EXPECT_DOUBLE_EQ(group.Width(), 6);
    EXPECT_DOUBLE_EQ(group.Children[1]->X(), 4);
    EXPECT_DOUBLE_EQ(group.Children[1]->Height(), 2);
}
