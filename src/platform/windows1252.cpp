/*
 * Converts between Windows-1252 bytes and Unicode one character at a time, using the local table
 * for 0x80-0x9F. Decoding maps each byte below 0x80 or above 0x9F, and each undefined byte, to the
 * code point of the same value. Encoding reverses this and writes "?" for any character reached by
 * neither those ranges nor the table.
 */
#include "platform/windows1252.h"

namespace papyrin {
namespace {

// 0x80-0x9F; zero marks the five bytes the code page leaves undefined (kept as C1 controls).
const char16_t high[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

QChar charFromWindows1252(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F && high[b - 0x80] != 0) return QChar(high[b - 0x80]);
    return QChar(b);
}

QString fromWindows1252(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes)
        out.append(charFromWindows1252(static_cast<unsigned char>(c)));
    return out;
}

QByteArray toWindows1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(static_cast<char>(u));
            continue;
        }
        char mapped = '?';
        // A linear search over the 32 entries; a zero entry stands for its own byte, so code point
        // 0x80 + i goes back to byte 0x80 + i for the undefined positions.
        for (int i = 0; i < 32; ++i) {
            if (high[i] == u || (high[i] == 0 && u == 0x80 + i)) {
                mapped = static_cast<char>(0x80 + i);
                break;
            }
        }
        out.append(mapped);
    }
    return out;
}

} // namespace papyrin
