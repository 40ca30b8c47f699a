/*
 * Runs mapUnicode over UTF-8 samples and compares, for each output character, its code and symbol
 * flag, and then the text of the characters that could not be mapped.
 */
#include "text/char_mapping.h"

#include <gtest/gtest.h>

using namespace papyrin;

namespace {

// Each entry of expected gives one output character as a code plus its symbol flag. leftOut is the
// UTF-8 text of the unmapped characters, which by the snowman case are named once each in
// first-seen order.
struct Case {
    const char* text; // UTF-8
    std::vector<MappedChar> expected;
    const char* leftOut;
};

} // namespace

TEST(CharMapping, LookAlikesSymbolsAndLeftOut) {
    // The cases cover look-alikes (U+2212 becomes '-', and no-break and thin spaces become ' '),
    // quotes and dashes that get single-byte codes with the flag off, and Greek and mathematical
    // signs that get codes with the flag on. The control character \x01 is dropped without being
    // named in leftOut.
    const Case cases[] = {
        {"a\xC3\xA4\xE2\x82\xAC", {{'a', false}, {0xE4, false}, {0x80, false}}, ""}, // ä €
        {"3\xE2\x88\x92"
         "1",
         {{'3', false}, {'-', false}, {'1', false}},
         ""}, // U+2212
        {"\xC2\xA0\xE2\x80\x89\xE2\x80\xAF", {{' ', false}, {' ', false}, {' ', false}}, ""},
        {"\xE2\x80\x9E"
         "x\xE2\x80\x9C\xE2\x80\x93\xE2\x80\x94",
         {{0x84, false}, {'x', false}, {0x93, false}, {0x96, false}, {0x97, false}},
         ""},
        {"\xCF\x80\xE2\x89\xA4\xE2\x89\xA5\xE2\x89\xA0\xE2\x88\x9E\xE2\x88\x9A\xCF\x89\xE2\x8B\x85",
         {{0x70, true},
          {0xA3, true},
          {0xB3, true},
          {0xB9, true},
          {0xA5, true},
          {0xD6, true},
          {0x77, true},
          {0xD7, true}},
         ""},
        // Characters without any form are named once each.
        {"a\xE2\x98\x83"
         "b\xE2\x98\x83\xF0\x9F\x98\x80",
         {{'a', false}, {'b', false}},
         "\xE2\x98\x83\xF0\x9F\x98\x80"},
        // CR LF and lone line ends are one paragraph break each; tabs are spaces.
        {"a\r\nb\nc\rd\te\x01",
         {{'a', false},
          {13, false},
          {'b', false},
          {13, false},
          {'c', false},
          {13, false},
          {'d', false},
          {' ', false},
          {'e', false}},
         ""},
    };
    for (const Case& c : cases) {
        const MappedText m = mapUnicode(QString::fromUtf8(c.text));
        // This is an ASSERT so that indexing below never runs past a result that is too short; the
        // streamed text names the failing case.
        ASSERT_EQ(m.chars.size(), c.expected.size()) << c.text;
        for (size_t i = 0; i < m.chars.size(); ++i) {
            EXPECT_EQ(m.chars[i].code, c.expected[i].code) << c.text << " at " << i;
            EXPECT_EQ(m.chars[i].symbol, c.expected[i].symbol) << c.text << " at " << i;
        }
        EXPECT_EQ(m.leftOut, QString::fromUtf8(c.leftOut)) << c.text;
    }
}
