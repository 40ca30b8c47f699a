#include "app/command_line.h"

#include "platform/directories.h"

#include <cstdio>
#include <cstring>

namespace papyrin {

CommandLine parseCommandLine(int argc, char* argv[]) {
    CommandLine cl;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--home") == 0 && i + 1 < argc)
            cl.home = QString::fromLocal8Bit(argv[++i]);
        else if (argv[i][0] != '-')
            cl.files << QString::fromLocal8Bit(argv[i]);
    }
    if (!cl.home.isEmpty())
        setProgramDirectory(cl.home);
    return cl;
}

std::optional<int> runBatchCommand(int argc, char* argv[]) {
    parseCommandLine(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("Papyrin %s\n", PAPYRIN_VERSION);
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace papyrin
