/*
 * Checks Windows-1252 conversion in both directions, number formatting and parsing with a decimal
 * comma, and reading memory figures from text in the meminfo layout.
 */
#include "platform/memory_status.h"
#include "platform/number_format.h"
#include "platform/windows1252.h"

#include <gtest/gtest.h>

using namespace papyrin;

TEST(Windows1252, TheHighControlRangeUsesTheCodePageTable) {
    const QByteArray bytes = QByteArray::fromHex("80848b939496e4dfa941");
    const QString text = fromWindows1252(bytes);
    EXPECT_EQ(text, QString::fromUtf8("€„‹“”–äß©A"));
    EXPECT_EQ(toWindows1252(text), bytes);
    // A character the code page cannot hold becomes '?'.
    EXPECT_EQ(toWindows1252(QString::fromUtf8("→")), QByteArray("?"));
    // Bytes the code page leaves undefined survive a round trip.
    const QByteArray undefined = QByteArray::fromHex("818d8f909d");
    EXPECT_EQ(toWindows1252(fromWindows1252(undefined)), undefined);
}

TEST(NumberFormat, FixedAndGeneralUseTheDecimalComma) {
    const struct {
        double v;
        const char* fixed;
        const char* general;
    } cases[] = {
        {0, "0,00", "0"},
        {5, "5,00", "5"},
        {2.5, "2,50", "2,5"},
        {-3.456, "-3,46", "-3,456"},
        {1234.567, "1234,60", "1234,567"},
        {-0.001, "0,00", "-0,001"},
        {123456, "123456", "123456"},
        {1e15, "1E15", "1E15"},
    };
    // In fixed form a value that rounds to zero loses its sign, so -0.001 gives 0,00. General form
    // drops trailing zeros, so 2.5 gives 2,5 and 5 gives 5.
    for (const auto& c : cases) {
        EXPECT_EQ(formatFixed(c.v), c.fixed) << c.v;
        EXPECT_EQ(formatGeneral(c.v), c.general) << c.v;
    }
}

TEST(NumberFormat, ParseDecimal) {
    // A comma or a point may mark the decimals, and surrounding spaces and an exponent are
    // accepted. The rejected strings below, inf and nan among them, give a false result.
    EXPECT_EQ(parseDecimal("2,5"), 2.5);
    EXPECT_EQ(parseDecimal(" -1,5E2 "), -150);
    EXPECT_EQ(parseDecimal(",5"), 0.5);
    EXPECT_EQ(parseDecimal("3."), 3);
    for (const char* bad : {"", " ", "1,2,3", "abc", "1e", "--1", "1 2", "inf", "nan"})
        EXPECT_FALSE(parseDecimal(bad)) << bad;
}

TEST(MemoryStatus, ReadsAvailableMemoryFromMeminfo) {
    const MemoryStatus st = parseMeminfo("MemTotal:       1000 kB\nMemFree:         100 kB\n"
                                         "MemAvailable:    250 kB\nBuffers: 3 kB\n");
    // Values in kB are multiplied by 1024, so 1000 kB is 1,024,000 bytes. The load is the share of
    // MemTotal not available: 100 - 250 / 1000 x 100 = 75.
    EXPECT_EQ(st.totalPhysical, 1024000u);
    EXPECT_EQ(st.availablePhysical, 256000u);
    EXPECT_EQ(st.memoryLoad, 75);
    EXPECT_GT(queryMemoryStatus().availablePhysical, 0u);
    EXPECT_TRUE(EnoughMemoryForBitmap(24, 100, 100));
    // 2^31 x 2^31 pixels at 32 bits far exceeds any memory, so the check must refuse.
    EXPECT_FALSE(EnoughMemoryForBitmap(32, 1LL << 31, 1LL << 31));
}
