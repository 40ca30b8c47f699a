#pragma once
// Batch commands of the executable: they run without a display and exit.
#include <optional>

class QApplication;

namespace papyrin {

// Handles --version and the batch commands; returns the exit status when one ran,
// nothing when the editor should start.
std::optional<int> runBatchCommand(int argc, char* argv[]);

} // namespace papyrin
