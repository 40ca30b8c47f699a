#pragma once
// Command-line options and the batch commands of the executable: they run without a
// display and exit. One table of options serves the parsing, the usage text and the
// README's table of batch commands.
#include <QStringList>

#include <optional>

namespace papyrin {

struct CommandLine {
    QStringList files;       // documents (or libraries) to open in the editor
    QString home;            // --home DIR: the per-user directory
    int autosaveSeconds = 0; // --autosave-seconds N: recovery copies this often (tests)
};

// Takes the options every mode shares (--home) out of the arguments.
CommandLine parseCommandLine(int argc, char* argv[]);

// Handles --help, --version and the batch commands, and refuses arguments that fit no
// option with the usage (status 2); returns the exit status when the program is done,
// nothing when the editor should start.
std::optional<int> runBatchCommand(int argc, char* argv[]);

// The short usage printed for --help and for arguments that fit no option.
QString usageText();

// The README's table of batch commands, one Markdown row per command.
QString batchCommandTable();

} // namespace papyrin
