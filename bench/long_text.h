/*
 * Builds a text of exactly the length asked. It repeats a fixed cycle of 21 words, each followed
 * by a space, or by a carriage return after every 90th word, then cuts the result to length. The
 * same length always gives the same bytes.
 */
#pragma once
// A long German text for the typing and layout benchmarks: words, a sum and a paragraph
// break every 90 words, in Windows-1252.
#include <QByteArray>

namespace papyrin::bench {

inline QByteArray longText(int length) {
    // The two adjacent literals are joined into one word. The split ends the hex escape, since the
    // letters after it would otherwise be read as more hex digits.
    static const char* words[] = {"Der",
                                  "kleine",
                                  "Igel",
                                  "l\xE4uft",
                                  "\xFC"
                                  "ber",
                                  "die",
                                  "Wiese,",
                                  "und",
                                  "der",
                                  "Hase",
                                  "wartet",
                                  "schon",
                                  "am",
                                  "Ende",
                                  "des",
                                  "Feldes",
                                  "12",
                                  "+",
                                  "3",
                                  "=",
                                  "15."};
    QByteArray text;
    int w = 0;
    // Appends until the length is reached or passed, so truncate may cut the last word mid-way. A
    // length of 0 gives an empty text.
    while (text.size() < length) {
        text += words[w++ % (sizeof words / sizeof *words)];
        // w is already incremented here, so the 90th word, with w at 90, is followed by the
        // carriage return.
        text += (w % 90 == 0) ? '\r' : ' ';
    }
    text.truncate(length);
    return text;
}

} // namespace papyrin::bench
