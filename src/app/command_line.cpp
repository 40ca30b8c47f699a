#include "app/command_line.h"

#include <cstdio>
#include <cstring>

namespace papyrin {

std::optional<int> runBatchCommand(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Papyrin %s\n", PAPYRIN_VERSION);
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace papyrin
