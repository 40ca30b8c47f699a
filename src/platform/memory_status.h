#pragma once
// Memory status of the machine, from /proc/meminfo.
#include <cstdint>

namespace papyrin {

struct MemoryStatus {
    int memoryLoad = 0;             // per cent of physical memory in use
    uint64_t availablePhysical = 0; // bytes
    uint64_t totalPhysical = 0;     // bytes
};

MemoryStatus queryMemoryStatus();
// Parses the text of /proc/meminfo (kept apart so that it can be tested).
MemoryStatus parseMeminfo(const char* text);

// A bitmap of width × height at bitsPerPixel fits into the available physical memory.
bool EnoughMemoryForBitmap(int bitsPerPixel, int64_t width, int64_t height);

} // namespace papyrin
