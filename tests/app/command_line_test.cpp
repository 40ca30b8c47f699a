#include "app/command_line.h"

#include "document/document.h"
#include "document/document_file.h"
#include "document/program_state.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

using namespace papyrin;

namespace {

int run(std::vector<QByteArray> arguments) {
    arguments.insert(arguments.begin(), "papyrin");
    std::vector<char*> argv;
    for (QByteArray& a : arguments)
        argv.push_back(a.data());
    return runBatchCommand(int(argv.size()), argv.data()).value_or(-1);
}

} // namespace

TEST(CommandLine, ALandscapeDocumentIsExportedAcrossThePaper) {
    QTemporaryDir dir;
    const QByteArray file = dir.filePath("quer.pyn").toLocal8Bit();
    const QByteArray png = dir.filePath("quer.png").toLocal8Bit();
    ClearDocument();
    document().Orientation = 1;
    ASSERT_TRUE(SaveDocument(QString::fromLocal8Bit(file)));
    resetState();
    ASSERT_EQ(run({"--export-png", png, "--dpi", "25.4", file}), 0);
    EXPECT_EQ(QImage(QString::fromLocal8Bit(png)).size(), QSize(296, 210)); // 10 px a cm
}
