// Entry point: the editor, or a batch command that needs no display.
#include "app/command_line.h"
#include "app/main_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    if (auto code = papyrin::runBatchCommand(argc, argv)) return *code;
    const papyrin::CommandLine options = papyrin::parseCommandLine(argc, argv);
    QApplication app(argc, argv);
    return papyrin::runEditor(app, options);
}
