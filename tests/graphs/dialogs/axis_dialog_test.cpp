// The axis dialog: what OK refuses and where the focus goes, the rounding warning of
// fixed-point labels, and what OK writes back and rebuilds.
#include "document/document.h"
#include "document/program_state.h"
#include "document/property_editors.h"
#include "graphs/axis.h"
#include "graphs/axis_labels.h"
#include "graphs/dialogs/axis_dialog.h"
#include "graphs/dialogs/graph_dialogs.h"
#include "graphs/funktion.h"
#include "shapes/line.h"
#include "support/fresh_state.h"
#include "text/text.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace papyrin;

namespace {

template <typename W = QLineEdit> W* control(QDialog& d, const char* name) {
    W* w = d.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// A horizontal axis of 10 cm as a rebuild leaves it.
std::unique_ptr<TAxis> builtAxis() {
    auto a = std::make_unique<TAxis>();
    a->Tsimple::SetBounds(2, 3, 10, 0);
    a->EnsureParts(true, false, 2);
    a->RebuildAxis();
    return a;
}

// Runs fn on the next modal dialog that opens, then confirms it.
void onNextModal(std::function<void(QDialog&)> fn) {
    QTimer::singleShot(0, [fn] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        fn(*d);
        d->accept();
    });
}

} // namespace

TEST(AxisDialog, RefusedFieldKeepsTheFocusAndTheAxisUnchanged) {
    const struct {
        const char* field;
        const char* text;
    } cases[] = {
        {"x", "-20,5"},    {"y", "41"},
        {"y", "zwei"},     {"Laenge", "0,9"},
        {"Laenge", "41"},  {"Abstand", "0,09"},
        {"Abstand", "6"}, // beyond the new length
        {"Start", "2e38"}, {"Schritt", "-1,1e38"},
    };
    for (const auto& c : cases) {
        test::shownMessages().shown.clear();
        auto a = builtAxis();
        const size_t children = a->Children.size();
        TAxisdlg dialog(*a);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Achse");
        control(dialog, "Laenge")->setText("5");
        control(dialog, c.field)->setText(c.text);
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible()) << c.field << " " << c.text;
        EXPECT_EQ(dialog.focusWidget(), control(dialog, c.field)) << c.field << " " << c.text;
        EXPECT_EQ(test::shownMessages().shown.size(), 1u) << c.field << " " << c.text;
        EXPECT_DOUBLE_EQ(a->Width(), 10);
        EXPECT_EQ(a->Children.size(), children);
        EXPECT_TRUE(document().isSaved());
    }
}

// Fields of a part that is switched off are neither checked nor allowed to spoil the axis.
TEST(AxisDialog, SwitchedOffPartsAreNotCheckedAndKeepTheirValues) {
    auto a = builtAxis();
    TAxisdlg dialog(*a);
    dialog.show();
    control<QCheckBox>(dialog, "GrosseStriche")->setChecked(false);
    control<QCheckBox>(dialog, "sichtbar")->setChecked(false);
    control(dialog, "Abstand")->setText("0");
    control(dialog, "Start")->setText("kein Wert");
    control(dialog, "Schritt")->setText("0,5");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(test::shownMessages().shown.empty());
    EXPECT_FALSE(a->BigTicks);
    EXPECT_FALSE(a->LabelsVisible);
    EXPECT_DOUBLE_EQ(a->TickDistance, 1);
    EXPECT_DOUBLE_EQ(a->LabelStart, 0);
    EXPECT_DOUBLE_EQ(a->LabelStep, 0.5); // a valid number is taken
    EXPECT_EQ(a->Children.size(), 1u);   // only the line without ticks
}

TEST(AxisDialog, FixedFormatWarnsWhenTheDecimalsRoundTheStep) {
    const struct {
        int format;
        const char* step;
        int digits;
        bool warns;
    } cases[] = {
        {2, "0,05", 1, true}, {2, "0,05", 2, false}, {2, "0,1", 1, false},
        {2, "0,1", 0, true},  {2, "2", 0, false},    {0, "0,05", 0, false},
    };
    for (const auto& c : cases) {
        test::shownMessages().shown.clear();
        auto a = builtAxis();
        TAxisdlg dialog(*a);
        dialog.show();
        control<QComboBox>(dialog, "Format")->setCurrentIndex(c.format);
        control(dialog, "Schritt")->setText(c.step);
        control<QSpinBox>(dialog, "Nachkommastellen")->setValue(c.digits);
        test::shownMessages().answers = {MsgAnswer::Cancel};
        dialog.accept();
        const auto& shown = test::shownMessages().shown;
        ASSERT_EQ(shown.size(), c.warns ? 1u : 0u) << c.step << " " << c.digits;
        if (!c.warns) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            continue;
        }
        EXPECT_EQ(shown[0].text, "Die Werte an den Achsen werden wegen der eingestellten "
                                 "Nachkommastellen gerundet. Das Ergebnis könnte falsch "
                                 "interpretiert werden!");
        EXPECT_EQ(shown[0].icon, MsgIcon::Warning);
        EXPECT_EQ(shown[0].buttons, MsgButtons::OkCancel);
        // Cancel: back to the decimals, nothing written.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), control<QSpinBox>(dialog, "Nachkommastellen"));
        EXPECT_DOUBLE_EQ(a->LabelStep, 1);
        // OK: the dialog closes with the values as they are.
        test::shownMessages().answers = {MsgAnswer::Ok};
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(a->LabelDigits, c.digits);
    }
}

TEST(AxisDialog, OkWritesBackAndRebuildsAVerticalAxis) {
    auto a = std::make_unique<TAxis>(); // never rebuilt: no children yet
    a->TickDistance = 1.0 / 3;          // shown rounded, kept exact
    TAxisdlg dialog(*a);
    EXPECT_EQ(control(dialog, "Abstand")->text(), "0,33");
    control(dialog, "x")->setText("4");
    control(dialog, "y")->setText("1,5");
    control<QRadioButton>(dialog, "vertikal")->setChecked(true);
    control(dialog, "Laenge")->setText("8");
    control<QCheckBox>(dialog, "KleineStriche")->setChecked(false);
    control<QRadioButton>(dialog, "StrichMitte")->setChecked(true);
    control<QCheckBox>(dialog, "Hilfslinien")->setChecked(true);
    control(dialog, "Start")->setText("5");
    control(dialog, "Schritt")->setText("-1");
    control<QComboBox>(dialog, "Format")->setCurrentIndex(3); // Währung
    control<QRadioButton>(dialog, "BeschriftungOben")->setChecked(true);
    control<QSpinBox>(dialog, "Genauigkeit")->setValue(4);
    control<QSpinBox>(dialog, "Nachkommastellen")->setValue(0);
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(a->Horizontal);
    EXPECT_DOUBLE_EQ(a->X(), 4);
    EXPECT_DOUBLE_EQ(a->Y(), 1.5);
    EXPECT_DOUBLE_EQ(a->Height(), 8); // the length of a vertical axis
    EXPECT_DOUBLE_EQ(a->TickDistance, 1.0 / 3);
    EXPECT_FALSE(a->SmallTicks);
    EXPECT_EQ(a->TickAlign, 1);
    EXPECT_TRUE(a->GuideLines);
    EXPECT_DOUBLE_EQ(a->LabelStart, 5);
    EXPECT_DOUBLE_EQ(a->LabelStep, -1);
    EXPECT_EQ(a->LabelFormat, CurrencyLabels);
    EXPECT_FALSE(a->LabelsBelow);
    EXPECT_EQ(a->LabelPrecision, 4);
    EXPECT_EQ(a->LabelDigits, 0);
    // Rebuilt: line, labels running down from the start, ticks across the width.
    ASSERT_NE(a->AxisLine(), nullptr);
    EXPECT_DOUBLE_EQ(a->AxisLine()->Height(), 8);
    const auto texts = test::labels(*a);
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], "5 \x80");
    EXPECT_EQ(texts[1], "4 \x80"); // the step is per big tick
    EXPECT_GT(a->Width(), a->BigTickLength);
    EXPECT_FALSE(document().isSaved());
}

// The axis line, the label template and the guide lines each take what their own
// sub-dialog chose, and the rebuilt parts show it.
TEST(AxisDialog, AttributesGoToTheAxisLineTheLabelsAndTheGuideLines) {
    auto a = builtAxis();
    a->GuideLines = true;
    a->RebuildAxis();
    TAxisdlg dialog(*a);
    onNextModal([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Linienattribute");
        control<QComboBox>(d, "Stil")->setCurrentIndex(1);
    });
    control<QPushButton>(dialog, "Linienattribute")->click();
    onNextModal([](QDialog& d) {
        // The guide pen starts from the guide lines' own pen, not the axis line's.
        EXPECT_EQ(control<QComboBox>(d, "Stil")->currentIndex(), TAxis::DefaultGuidePen().PenStyle);
        control<QComboBox>(d, "Stil")->setCurrentIndex(3);
    });
    control<QPushButton>(dialog, "HilfslinienAttr")->click();
    EXPECT_EQ(state().Line.PenStyle, 1); // the axis line's choice is still current
    onNextModal([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Textattribute");
        control<QComboBox>(d, "Groesse")->setCurrentText("20");
        control<QCheckBox>(d, "Fett")->setChecked(true);
    });
    control<QPushButton>(dialog, "Textattribute")->click();
    dialog.accept();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(a->AxisLine()->PenStyle, 1);
    ASSERT_NE(a->LabelTemplate(), nullptr);
    EXPECT_DOUBLE_EQ(a->LabelTemplate()->FontSize, 20);
    EXPECT_EQ(a->LabelTemplate()->FontStyle, 1);
    EXPECT_DOUBLE_EQ(a->FontCm(), 20 * 0.035);
    int guides = 0, ticks = 0;
    for (size_t i = 1; i < a->Children.size(); ++i) {
        const auto* line = dynamic_cast<const TLine*>(a->Children[i].get());
        if (!line) continue;
        if (line->PenStyle == 3) {
            ++guides;
        } else {
            ++ticks;
            EXPECT_EQ(line->PenStyle, 1);
        }
    }
    EXPECT_GT(guides, 0);
    EXPECT_GT(ticks, 0);
    // The next rebuild keeps what was chosen, also when the axis is turned.
    a->RebuildAxis();
    EXPECT_EQ(a->GuidePen().PenStyle, 3);
    TAxisdlg turn(*a);
    control<QRadioButton>(turn, "vertikal")->setChecked(true);
    turn.accept();
    ASSERT_EQ(turn.result(), QDialog::Accepted);
    EXPECT_FALSE(a->Horizontal);
    EXPECT_EQ(a->GuidePen().PenStyle, 3);
    EXPECT_EQ(a->AxisLine()->PenStyle, 1);
}

TEST(GraphDialogs, AxisAndCurveOpenTheirDialogsThroughTheDispatch) {
    registerGraphDialogs();
    TAxis axis;
    TFunktion curve;
    for (Tsimple* object : std::initializer_list<Tsimple*>{&axis, &curve}) {
        QString shown;
        QTimer::singleShot(0, [&shown] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                shown = d->windowTitle();
                d->reject();
            }
        });
        EXPECT_EQ(runPropertyEditor(object->TypeTag, *object), 2);
        EXPECT_EQ(shown, object == &axis ? "Achse" : "Funktion");
    }
    EXPECT_TRUE(axis.Children.empty()); // cancelled: untouched
}
