#include "platform/fonts.h"
#include "platform/windows1252.h"
#include "support/ink.h"
#include "text/key_codes.h"
#include "text/shipped_font_sets.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <gtest/gtest.h>

#include <set>

using namespace papyrin;

// Every record of every shipped set draws a glyph: its face is installed (or stands in by a
// metric-compatible face), holds a glyph at the record's 8-bit code, and that glyph leaves
// ink. Each key carries at most one record per shift state, on a key of the keyboard.
TEST(ShippedFontSets, EveryRecordDrawsAGlyph) {
    for (int set = FontSets::First; set <= FontSets::Last; ++set) {
        const auto records = shippedFontSet(set);
        EXPECT_GE(records.size(), 20u) << "set " << set;
        std::set<QByteArray> keys;
        for (const FontSetRecord& r : records) {
            const QString where = QStringLiteral("F%1 %2").arg(set).arg(fromWindows1252(r.Key));
            EXPECT_TRUE(keys.insert(r.Key).second) << qPrintable(where) << ": key twice";
            ASSERT_EQ(r.Key.size(), 2) << qPrintable(where);
            EXPECT_TRUE(r.Key[0] == 'K' || r.Key[0] == 'G') << qPrintable(where);
            EXPECT_TRUE(keyTyping(uint8_t(r.Key[1]), false)) << qPrintable(where);
            EXPECT_FALSE(faceIsMissing(r.Face)) << qPrintable(where);

            const QFont font = makeFont(r.Face, 0, 40);
            const QString text(charFromWindows1252(r.Code));
            const QRawFont raw = QRawFont::fromFont(font);
            const auto glyphs = raw.glyphIndexesForString(text);
            ASSERT_EQ(glyphs.size(), 1) << qPrintable(where);
            EXPECT_NE(glyphs[0], 0u) << qPrintable(where) << ": no glyph at " << int(r.Code);
            QImage image(60, 60, QImage::Format_RGB32);
            image.fill(Qt::white);
            {
                QPainter p(&image);
                p.setFont(font);
                p.setPen(Qt::black);
                p.drawText(QPoint(10, 45), text);
            }
            EXPECT_TRUE(test::hasInk(image)) << qPrintable(where) << ": blank at " << int(r.Code);
        }
    }
}
