/*
 * Checks the property dialogs of lines, rectangles, ovals, circles and points, and the dispatch
 * that opens them by shape type. The tests fill named fields with decimal-comma text, accept the
 * dialog and compare the shape's position and size. Invalid input keeps the dialog open with a
 * message. The last test registers the dialogs, opens each one through runPropertyEditor and
 * removes the registrations again.
 */
#include "document/document.h"
#include "document/program_state.h"
#include "document/property_editors.h"
#include "shapes/bezier.h"
#include "shapes/circle.h"
#include "shapes/dialogs/line_dialog.h"
#include "shapes/dialogs/oval_dialog.h"
#include "shapes/dialogs/punkt_dialog.h"
#include "shapes/dialogs/rect_dialog.h"
#include "shapes/dialogs/shape_dialogs.h"
#include "shapes/line.h"
#include "shapes/punkt.h"
#include "shapes/rechteck.h"
#include "support/fresh_state.h"
#include "support/named_controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

using namespace papyrin;
using papyrin::test::field;

TEST(LineDialog, EndPointsBecomeBoxWithSignedSize) {
    TLine line;
    line.SetBounds(1, 1, 1, 1);
    TLinedlg dialog(line);
    EXPECT_EQ(dialog.windowTitle(), "Linie");
    // The second end point is the box corner plus its size, 1 + 1 = 2.
    EXPECT_EQ(field(dialog, "x2")->text(), "2,00");
    field(dialog, "x")->setText("2");
    field(dialog, "y")->setText("3");
    field(dialog, "x2")->setText("5");
    field(dialog, "y2")->setText("1");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The start becomes the position and end minus start becomes the size, so an end above the
    // start gives a negative height, 1 - 3 = -2.
    EXPECT_DOUBLE_EQ(line.X(), 2);
    EXPECT_DOUBLE_EQ(line.Y(), 3);
    EXPECT_DOUBLE_EQ(line.Width(), 3);
    EXPECT_DOUBLE_EQ(line.Height(), -2);
    EXPECT_FALSE(document().isSaved());
}

TEST(LineDialog, LengthMovesTheChosenEndAlongTheLine) {
    TLine line;
    // The ends are (1, 1) and (4, 5), three across and four down, so the unit direction is (0.6,
    // 0.8).
    line.SetBounds(1, 1, 3, 4); // length 5
    TLinedlg dialog(line);
    field(dialog, "l")->setText("10");
    // sP2 keeps the start and puts the end the given length along the direction: (1, 1) + 10 x
    // (0.6, 0.8) = (7, 9).
    dialog.findChild<QPushButton*>("sP2")->click();
    EXPECT_EQ(field(dialog, "x2")->text(), "7,00");
    EXPECT_EQ(field(dialog, "y2")->text(), "9,00");
    field(dialog, "l")->setText("5");
    // SP1 keeps the end and measures back from it: (7, 9) - 5 x (0.6, 0.8) = (4, 5).
    dialog.findChild<QPushButton*>("SP1")->click(); // start moves, end (7, 9) stays
    EXPECT_EQ(field(dialog, "x")->text(), "4,00");
    EXPECT_EQ(field(dialog, "y")->text(), "5,00");
    // Both points equal: no direction, an error and nothing changed.
    field(dialog, "x")->setText("7");
    field(dialog, "y")->setText("9");
    dialog.findChild<QPushButton*>("SP1")->click();
    EXPECT_EQ(test::shownMessages().texts(),
              QStringList{"Berechnung konnte nicht durchgeführt werden!"});
    // The field keeps the typed "7" rather than a formatted "7,00", so no value was written.
    EXPECT_EQ(field(dialog, "x")->text(), "7");
}

TEST(RectDialog, LengthBoundsAreChecked) {
    TRechteck rect;
    rect.SetBounds(1, 1, 2, 2);
    TRectDlg dialog(rect);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Rechteck");
    QLineEdit* width = field(dialog, "xl");
    // 41 is refused while -20 is accepted. The refusal keeps the dialog open with focus on the
    // width field and the rectangle's width at 2, and a negative width is stored as entered.
    width->setText("41");
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), width);
    EXPECT_DOUBLE_EQ(rect.Width(), 2);
    EXPECT_EQ(test::shownMessages().shown.size(), 1u);
    width->setText("-20");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(rect.Width(), -20);
}

TEST(RectDialog, RoundingFollowsTheCheckBoxAndIsStoredAsFraction) {
    TRechteck rect;
    TRectDlg dialog(rect);
    auto* round = dialog.findChild<QCheckBox*>("rundeecken");
    auto* factor = dialog.findChild<QSpinBox*>("roundfaktor");
    EXPECT_FALSE(factor->isEnabled());
    // The factor can be edited only while rounded corners are on, and 25 in the spin box is stored
    // as the fraction 0.25.
    round->setChecked(true);
    EXPECT_TRUE(factor->isEnabled());
    factor->setValue(25);
    dialog.accept();
    EXPECT_TRUE(rect.Rounded);
    EXPECT_DOUBLE_EQ(rect.CornerFactor, 0.25);
}

TEST(OvalDialog, EllipseWritesCentreRadiiKindAndAnglesInTenths) {
    Toval oval;
    oval.SetBounds(1, 1, 4, 2);
    TOvaldlg dialog(oval);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Ellipse");
    // The centre is the box corner plus half the size, 1 + 4 / 2 = 3, and ry is half the height,
    // 1.
    EXPECT_EQ(field(dialog, "mx")->text(), "3,00");
    EXPECT_EQ(field(dialog, "ry")->text(), "1,00");
    // A full ellipse shows the whole turn and leaves the angles alone.
    EXPECT_EQ(field(dialog, "bgnangle")->text(), "0,0");
    EXPECT_EQ(field(dialog, "endangle")->text(), "360,0");
    EXPECT_FALSE(field(dialog, "bgnangle")->isEnabled());
    dialog.findChild<QComboBox*>("ovtyp")->setCurrentIndex(Sector);
    ASSERT_TRUE(field(dialog, "bgnangle")->isEnabled());
    // 361 lies beyond a full turn, so the dialog stays open with focus on that field.
    field(dialog, "bgnangle")->setText("361");
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.focusWidget(), field(dialog, "bgnangle"));
    // Angles are stored in tenths of a degree and rounded: 45.55 gives 455.5, stored as 456, and
    // -90 gives -900.
    field(dialog, "bgnangle")->setText("45,55");
    field(dialog, "endangle")->setText("-90");
    field(dialog, "rx")->setText("3");
    field(dialog, "ry")->setText("-1,5"); // a radius is a length: the sign goes
    field(dialog, "mx")->setText("10");
    field(dialog, "my")->setText("5");
    dialog.findChild<QCheckBox*>("Brennpunkte")->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The box corner is the centre minus the radii, 10 - 3 = 7 and 5 - 1.5 = 3.5, and its size is
    // twice each radius, 6 by 3.
    EXPECT_DOUBLE_EQ(oval.X(), 7);
    EXPECT_DOUBLE_EQ(oval.Y(), 3.5);
    EXPECT_DOUBLE_EQ(oval.Width(), 6);
    EXPECT_DOUBLE_EQ(oval.Height(), 3);
    EXPECT_EQ(oval.OvalKind, Sector);
    EXPECT_EQ(oval.StartAngle, 456);
    EXPECT_EQ(oval.EndAngle, -900);
    EXPECT_TRUE(oval.ShowFoci);
    EXPECT_FALSE(document().isSaved());
}

TEST(OvalDialog, CircleHidesRyKeepsItRoundAndHasNoFoci) {
    TCircle circle;
    circle.SetBounds(0, 0, 2, 2);
    circle.ShowFoci = true;
    TOvaldlg dialog(circle);
    dialog.show();
    EXPECT_TRUE(field(dialog, "ry")->isHidden());
    auto* foci = dialog.findChild<QCheckBox*>("Brennpunkte");
    EXPECT_FALSE(foci->isEnabled());
    field(dialog, "ry")->setText("kein Wert"); // hidden: never checked
    field(dialog, "rx")->setText("2,5");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // rx sets both radii, so the box becomes 5 x 5 around the unchanged centre at 1. The foci flag
    // is cleared on accept.
    EXPECT_DOUBLE_EQ(circle.Width(), 5);
    EXPECT_DOUBLE_EQ(circle.Height(), 5);
    EXPECT_DOUBLE_EQ(circle.CentreX(), 1);
    EXPECT_FALSE(circle.ShowFoci);
}

TEST(PointDialog, PositionIsTheCentreOfTheNewSize) {
    TPunkt point(2, 2);
    TPunktdlg dialog(point);
    EXPECT_EQ(dialog.windowTitle(), "Punkt");
    EXPECT_EQ(field(dialog, "x")->text(), "2,00");
    field(dialog, "x")->setText("5");
    field(dialog, "y")->setText("6");
    field(dialog, "xl")->setText("1");
    field(dialog, "yl")->setText("0,5");
    dialog.findChild<QComboBox*>("Typ")->setCurrentIndex(FilledPoint);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The fields give the centre, so the box corner is 5 - 1 / 2 = 4.5 and 6 - 0.5 / 2 = 5.75.
    EXPECT_DOUBLE_EQ(point.X(), 4.5);
    EXPECT_DOUBLE_EQ(point.Y(), 5.75);
    EXPECT_DOUBLE_EQ(point.Width(), 1);
    EXPECT_EQ(point.PointShape, FilledPoint);
}

// The dispatch reaches the dialog of each kind, which the insert and default items rely on.
TEST(ShapeDialogs, EachKindOpensItsDialogThroughTheDispatch) {
    std::vector<std::pair<std::unique_ptr<Tsimple>, QString>> cases;
    cases.emplace_back(std::make_unique<TLine>(), "Linie");
    cases.emplace_back(std::make_unique<TRechteck>(), "Rechteck");
    cases.emplace_back(std::make_unique<Toval>(), "Ellipse");
    cases.emplace_back(std::make_unique<TCircle>(), "Ellipse");
    cases.emplace_back(std::make_unique<TPoly>(), "Streckenzug");
    cases.emplace_back(std::make_unique<TBezier>(), "Kurve");
    cases.emplace_back(std::make_unique<TPunkt>(), "Punkt");
    // After registration, the timer reads the title of whichever modal dialog opens and rejects
    // it, so each runPropertyEditor call returns, here with 2. The circle reaches the same Ellipse
    // dialog as the oval.
    registerShapeDialogs();
    for (auto& [object, caption] : cases) {
        QString shown;
        QTimer::singleShot(0, [&shown] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                shown = dialog->windowTitle();
                dialog->reject();
            }
        });
        EXPECT_EQ(runPropertyEditor(object->TypeTag, *object), 2) << caption.toStdString();
        EXPECT_EQ(shown, caption) << int(object->TypeTag);
    }
    // Clearing each tag's editor leaves no dialog registered for these types once the test ends.
    for (auto& [object, caption] : cases)
        setPropertyEditor(object->TypeTag, nullptr);
}
