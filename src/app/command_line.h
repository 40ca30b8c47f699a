#pragma once
// Command-line options and the batch commands of the executable: they run without a
// display and exit.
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

// Handles --version and the batch commands; returns the exit status when one ran,
// nothing when the editor should start.
std::optional<int> runBatchCommand(int argc, char* argv[]);

} // namespace papyrin
