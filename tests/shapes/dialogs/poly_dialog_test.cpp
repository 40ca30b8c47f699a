/*
 * Checks the dialog for polylines and curves. It lists the vertices as page points, lets points be
 * inserted, moved and deleted at the selection, scales the figure to a new size and moves it to a
 * new position. Changes reach the shape only on OK, where the vertices are stored relative to the
 * first point, which sits at the shape's X and Y.
 */
#include "document/document.h"
#include "document/program_state.h"
#include "shapes/bezier.h"
#include "shapes/dialogs/poly_dialog.h"
#include "support/fresh_state.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

using namespace papyrin;

namespace {

// A polyline through (1, 1), (3, 1), (3, 4) on the page.
void makeTriangle(TPoly& poly) {
    // The vertices are relative to the first point, so placing the shape at (1, 1) makes the page
    // points (1, 1), (3, 1) and (3, 4).
    poly.Vertices = {{0, 0}, {2, 0}, {2, 3}};
    poly.SetX(1);
    poly.SetY(1);
    poly.FitVerticesFromFirst();
}

QStringList listed(QDialog& dialog) {
    QStringList lines;
    auto* list = dialog.findChild<QListWidget*>("Punkte");
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

void select(QDialog& dialog, int row) {
    dialog.findChild<QListWidget*>("Punkte")->setCurrentRow(row);
}

} // namespace

TEST(PolyDialog, ListsPagePointsAndEditsThemBeforeTheSelection) {
    TPoly poly;
    makeTriangle(poly);
    TPolydlg dialog(poly);
    EXPECT_EQ(dialog.windowTitle(), "Streckenzug");
    EXPECT_EQ(listed(dialog), (QStringList{"P(1,00/1,00)", "P(3,00/1,00)", "P(3,00/4,00)"}));
    select(dialog, 1);
    // Tracing the edits: the insert gives (1, 1), (2, 0.5), (3, 1), (3, 4). Row 3 is then (3, 4),
    // which is moved to (5, 4). Deleting row 0 leaves the three points listed below.
    dialog.insertPoint({2, 0.5}); // goes before the selected point
    select(dialog, 3);
    dialog.movePoint({5, 4});
    select(dialog, 0);
    dialog.deletePoint();
    EXPECT_EQ(listed(dialog), (QStringList{"P(2,00/0,50)", "P(3,00/1,00)", "P(5,00/4,00)"}));
    // The position follows the points until OK.
    EXPECT_EQ(dialog.findChild<QLineEdit*>("x")->text(), "2,00");
    EXPECT_EQ(dialog.findChild<QLineEdit*>("y")->text(), "0,50");
    dialog.findChild<QCheckBox*>("geschlossen")->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The new first point (2, 0.5) becomes the position, and the vertices are stored relative to
    // it. The size spans the points: 5 - 2 = 3 by 4 - 0.5 = 3.5.
    EXPECT_DOUBLE_EQ(poly.X(), 2);
    EXPECT_DOUBLE_EQ(poly.Y(), 0.5);
    EXPECT_DOUBLE_EQ(poly.Width(), 3);
    EXPECT_DOUBLE_EQ(poly.Height(), 3.5);
    EXPECT_EQ(poly.Vertices, (std::vector<TRealPoint>{{0, 0}, {1, 0.5}, {3, 3.5}}));
    EXPECT_TRUE(poly.Closed);
    EXPECT_FALSE(document().isSaved());
}

TEST(PolyDialog, PositionMovesAndDimensionScalesTheFigure) {
    TPoly poly;
    makeTriangle(poly);
    TPolydlg dialog(poly);
    // The figure is 2 x 3 from (1, 1), so doubling it takes (3, 4) to (1 + 2 x 2, 1 + 3 x 2) = (5,
    // 7).
    dialog.setDimension(4, 6); // twice as large about the corner (1, 1)
    EXPECT_EQ(listed(dialog).last(), "P(5,00/7,00)");
    dialog.findChild<QLineEdit*>("x")->setText("0");
    dialog.findChild<QLineEdit*>("y")->setText("-2");
    dialog.accept();
    EXPECT_DOUBLE_EQ(poly.X(), 0);
    EXPECT_DOUBLE_EQ(poly.Y(), -2);
    EXPECT_DOUBLE_EQ(poly.Width(), 4);
    EXPECT_DOUBLE_EQ(poly.Height(), 6);
    // The relative vertex (2, 3), doubled, is (4, 6); the move to (0, -2) does not change it.
    EXPECT_EQ(poly.Vertices[2], (TRealPoint{4, 6}));
}

TEST(PolyDialog, RefusesFewerThanTwoPointsAndLeavesTheCurveAlone) {
    TBezier curve;
    makeTriangle(curve);
    TPolydlg dialog(curve);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Kurve");
    select(dialog, 0);
    dialog.deletePoint();
    dialog.deletePoint(); // the selection stays on a remaining point
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(test::shownMessages().texts(),
              QStringList{"Sie müssen mindestens 2 Punkte eingeben!"});
    // The refused edits never reach the curve, which keeps its three vertices.
    EXPECT_EQ(curve.Vertices.size(), 3u);
    EXPECT_TRUE(document().isSaved());
}
