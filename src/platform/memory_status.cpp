/*
 * Reads /proc/meminfo and turns its kilobyte figures into byte counts and a load percentage.
 * EnoughMemoryForBitmap weighs a bitmap's size against the available figure.
 */
#include "platform/memory_status.h"

#include <QFile>

#include <cstdio>
#include <cstring>

namespace papyrin {

MemoryStatus parseMeminfo(const char* text) {
    MemoryStatus st;
    uint64_t totalKb = 0, availKb = 0, freeKb = 0;
    bool haveAvail = false;
    // Each line is tried against the three keys and other lines are skipped; the walk moves past
    // each newline until the text ends.
    for (const char* line = text; line && *line;) {
        unsigned long long v = 0;
        if (std::sscanf(line, "MemTotal: %llu", &v) == 1)
            totalKb = v;
        else if (std::sscanf(line, "MemAvailable: %llu", &v) == 1) {
            availKb = v;
            haveAvail = true;
        } else if (std::sscanf(line, "MemFree: %llu", &v) == 1)
            freeKb = v;
        line = std::strchr(line, '\n');
        if (line) ++line;
    }
    // Without a MemAvailable line, MemFree stands in for it.
    if (!haveAvail) availKb = freeKb;
    st.totalPhysical = totalKb * 1024;
    st.availablePhysical = availKb * 1024;
    // For example, 8000000 kB total and 2000000 kB available give 100 - 25 = 75 per cent; without
    // MemTotal the load stays 0.
    if (totalKb > 0) st.memoryLoad = static_cast<int>(100 - availKb * 100 / totalKb);
    return st;
}

MemoryStatus queryMemoryStatus() {
    QFile f("/proc/meminfo");
    // An unreadable file gives all zeros, so EnoughMemoryForBitmap then answers false for any
    // positive size.
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray text = f.readAll();
    return parseMeminfo(text.constData());
}

bool EnoughMemoryForBitmap(int bitsPerPixel, int64_t width, int64_t height) {
    // Worked in double so that large sizes cannot overflow; for example, 32 bits at 1000 × 1000
    // pixels is 4000000 bytes.
    const double bytes = double(bitsPerPixel) * (double(width) * double(height) / 8.0);
    return bytes < double(queryMemoryStatus().availablePhysical);
}

} // namespace papyrin
