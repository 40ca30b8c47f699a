/*
 * Checks the two float-input validators. A text inside the bounds passes silently, and each
 * rejected text shows exactly one error box with an OK button. CheckFloat prints its limits with
 * two decimals and a comma, while CheckFloatPlain prints the bound 0 as a plain 0 and 10.25 as
 * 10,25.
 */
#include "document/input_check.h"
#include "support/fresh_state.h"

#include <gtest/gtest.h>

using namespace papyrin;

TEST(CheckFloat, AcceptsNumbersWithinInclusiveBounds) {
    // Comma and point both work as decimal separators, and surrounding spaces and the 1E0 form are
    // accepted; 5 and 5,00 pass against the upper bound 5, so both bounds are inclusive.
    for (const char* text : {"5", "0", "2,5", " 3,75 ", "-0", "4.5", "5,00", "1E0"})
        EXPECT_TRUE(CheckFloat(text, 0, 5)) << text;
    EXPECT_TRUE(test::shownMessages().shown.empty());
}

TEST(CheckFloat, ExplainsWhatIsWrong) {
    const struct {
        const char* text;
        double lo, hi;
        bool plain;
        const char* message;
    } cases[] = {
        {"5,01", 0, 5, false, "Wert nicht in den Grenzen 0,00<...<5,00"},
        {"-1", 0.5, 29.6, false, "Wert nicht in den Grenzen 0,50<...<29,60"},
        {"12", 0, 10.25, true, "Wert nicht in den Grenzen 0<...<10,25"},
        {"abc", 0, 5, false, "abc ist kein gültiger Gleitkommawert."},
        {"", 0, 5, false, " ist kein gültiger Gleitkommawert."},
        {"1,2,3", 0, 5, true, "1,2,3 ist kein gültiger Gleitkommawert."},
    };
    for (const auto& c : cases) {
        // Shown messages pile up across calls, so clearing first lets the size check count only
        // this case's message.
        test::shownMessages().shown.clear();
        const bool ok =
            c.plain ? CheckFloatPlain(c.text, c.lo, c.hi) : CheckFloat(c.text, c.lo, c.hi);
        EXPECT_FALSE(ok) << c.text;
        ASSERT_EQ(test::shownMessages().shown.size(), 1u) << c.text;
        EXPECT_EQ(test::shownMessages().shown[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(test::shownMessages().shown[0].icon, MsgIcon::Error);
        EXPECT_EQ(test::shownMessages().shown[0].buttons, MsgButtons::Ok);
    }
}
