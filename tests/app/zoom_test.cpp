/*
 * Tests ZoomControl against FakeSheet, a scroll box of fixed client size whose bitmap can be
 * resized only within what fitsBitmapBudget allows. Scales and zoom levels are read from the
 * program state after each command. commands() tells which zoom commands are offered at that
 * moment. The tests cover the normal size, reducing step by step down to the whole-page view,
 * enlarging up to the budget, and a refused bitmap that must leave the step before in place.
 */
#include "app/zoom.h"

#include "document/document.h"
#include "document/program_state.h"

#include <gtest/gtest.h>

namespace papyrin {
namespace {

// A scroll box of a fixed size; bitmaps within the budget can always be made.
struct FakeSheet : SheetHost {
    // 1017 wide with a scroll bar of 17 leaves 1000 pixels beside the bar.
    QSize client{1017, 800};
    QSize bitmap;
    int redraws = 0;
    QSize clientSize() const override { return client; }
    int scrollBarExtent() const override { return 17; }
    double dpiX() const override { return 96; }
    double dpiY() const override { return 96; }
    // Records the size only when accepted; on refusal the previous bitmap stays.
    bool resizeBitmap(QSize size) override {
        if (!fitsBitmapBudget(size)) return false;
        bitmap = size;
        return true;
    }
    void scalesChanged() override {}
    void RedrawPage() override { ++redraws; }
    void scrollToOrigin() override {}
};

// True when the whole bitmap fits the client area, ignoring the scroll bar.
bool fits(const FakeSheet& sheet) {
    return sheet.bitmap.width() <= sheet.client.width() &&
           sheet.bitmap.height() <= sheet.client.height();
}

TEST(Zoom, NormalSizeFitsThePrintableWidthPlusHalfACentimetre) {
    struct {
        double left, right, expected;
    } cases[] = {{2, 2, 1000 / 17.5}, {3, 2.5, 1000 / 17.5}, {1, 2, 1000 / 18.5}};
    for (auto c : cases) {
        ProgramState& st = state();
        document().MarginLeft = c.left;
        document().MarginRight = c.right;
        FakeSheet sheet;
        ZoomControl zoom(sheet);
        zoom.NormalSize();
        EXPECT_DOUBLE_EQ(st.ScaleX, c.expected) << c.left << " " << c.right;
        // The bitmap is the 21 by 29.6 cm page at the new scale, rounded.
        EXPECT_EQ(sheet.bitmap, QSize(qRound(st.ScaleX * 21.0), qRound(st.ScaleY * 29.6)));
        // Normal size is not offered while already at normal size.
        EXPECT_FALSE(zoom.commands().normal);
    }
}

TEST(Zoom, ReducingStopsAtTheFirstStepAtWhichThePageFits) {
    FakeSheet sheet;
    ZoomControl zoom(sheet);
    zoom.NormalSize();
    int steps = 0;
    // Reducing must be offered only while the page does not fit yet.
    while (zoom.commands().reduce) {
        EXPECT_FALSE(fits(sheet)) << "still reducible although the page fits, step " << steps;
        zoom.reduce();
        ++steps;
    }
    EXPECT_TRUE(fits(sheet));
    EXPECT_FALSE(zoom.commands().wholePage);
    EXPECT_TRUE(zoom.commands().normal);
    const QSize smallest = sheet.bitmap;
    // The whole-page view lands on exactly that step.
    zoom.normalSize();
    zoom.wholePage();
    EXPECT_EQ(sheet.bitmap, smallest);
    // ZoomLevel counts steps and is negative for reductions.
    EXPECT_EQ(state().ZoomLevel, -steps);
    zoom.toggleWholePage();
    EXPECT_EQ(state().ZoomLevel, 0);
}

TEST(Zoom, EnlargingStopsBeforeTheBitmapBudget) {
    FakeSheet sheet;
    // A larger client area than the default.
    sheet.client = QSize(1417, 1000);
    ZoomControl zoom(sheet);
    zoom.NormalSize();
    while (zoom.commands().enlarge)
        zoom.enlarge();
    const ProgramState& st = state();
    // The last step reached becomes MaxZoomLevel.
    EXPECT_EQ(st.MaxZoomLevel, st.ZoomLevel);
    EXPECT_TRUE(fitsBitmapBudget(sheet.bitmap));
    // One more step of 1.2 would exceed the budget.
    EXPECT_FALSE(fitsBitmapBudget(sheet.bitmap * 1.2));
    EXPECT_GT(st.ZoomLevel, 3);
    // The limit holds for the rest of the run.
    zoom.normalSize();
    // From normal size, MaxZoomLevel steps reach the limit, and enlarging is then no longer
    // offered.
    for (int i = 0; i < st.MaxZoomLevel; ++i)
        zoom.enlarge();
    EXPECT_FALSE(zoom.commands().enlarge);
}

TEST(Zoom, ABitmapThatCannotBeMadeKeepsTheStepBefore) {
    struct Refusing : FakeSheet {
        bool resizeBitmap(QSize size) override {
            // Refuses any bitmap wider than 1500 pixels.
            if (size.width() > 1500) return false;
            return FakeSheet::resizeBitmap(size);
        }
    } sheet;
    ZoomControl zoom(sheet);
    zoom.NormalSize();
    const double scale = state().ScaleX;
    zoom.enlarge(); // 1440 pixels wide
    zoom.enlarge(); // 1728: refused
    // The refused step is not taken: the level stays 1, the scale stays 1.2 times normal, and the
    // limit becomes 1.
    EXPECT_EQ(state().ZoomLevel, 1);
    EXPECT_DOUBLE_EQ(state().ScaleX, scale * 1.2);
    EXPECT_EQ(sheet.bitmap.width(), 1440);
    EXPECT_EQ(state().MaxZoomLevel, 1);
    EXPECT_FALSE(zoom.commands().enlarge);
}

} // namespace
} // namespace papyrin
