#include "app/command_line.h"

#include "document/document.h"
#include "document/document_file.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "shapes/rechteck.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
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

namespace {

// Runs the command line with standard error caught; returns the status.
int runCatchingErrors(std::vector<QByteArray> arguments, QByteArray* errors) {
    QTemporaryFile file;
    EXPECT_TRUE(file.open());
    const int saved = dup(STDERR_FILENO);
    std::fflush(stderr);
    dup2(file.handle(), STDERR_FILENO);
    const int status = run(std::move(arguments));
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    ::close(saved);
    file.seek(0);
    *errors = file.readAll();
    return status;
}

} // namespace

TEST(CommandLine, ArgumentsThatFitNoOptionGiveTheUsageAndStatusTwo) {
    struct Case {
        std::vector<QByteArray> arguments;
        const char* message;
    };
    const Case cases[] = {
        {{"--frobnicate"}, "Unbekannte Option --frobnicate."},
        {{"--export-pdf", "x.pdf", "--bogus", "doc.pyn"}, "Unbekannte Option --bogus."},
        {{"--export-pdf"}, "Der Option --export-pdf fehlt ein Wert."},
        {{"--export-pdf", "x.pdf"}, "Der Befehl --export-pdf braucht genau eine Datei."},
        {{"--export-pdf", "x.pdf", "a.pyn", "b.pyn"}, "braucht genau eine Datei."},
        {{"--export-pdf", "x.pdf", "--page", "2", "a.pyn"}, "Die Option --page gilt nur mit"},
        {{"--page", "2", "a.pyn"}, "Die Option --page gilt nur mit --export-png."},
        {{"--solutions", "--dump", "a.pyn"},
         "Die Option --solutions gilt nur mit --export-png --export-pdf."},
        {{"--dump", "a.pyn", "--convert", "a.pyn", "b.pyn"}, "Nur ein Befehl auf einmal."},
    };
    for (const Case& c : cases) {
        QByteArray errors;
        EXPECT_EQ(runCatchingErrors(c.arguments, &errors), 2) << c.arguments.front().constData();
        EXPECT_TRUE(errors.contains(c.message)) << errors.constData();
        EXPECT_TRUE(errors.contains("Aufruf: papyrin")) << errors.constData();
    }
}

TEST(CommandLine, TheEditorsOwnAndQtsOptionsStartTheEditor) {
    const std::vector<QByteArray> editorArguments[] = {
        {},
        {"doc.pyn"},
        {"--home", "/tmp/x", "--autosave-seconds", "2", "a.pyn", "b.dat"},
        {"-platform", "offscreen", "-display", ":5", "--style=fusion", "-reverse", "doc.pyn"},
        {"--", "-seltsam.pyn"},
    };
    for (const auto& arguments : editorArguments) {
        QByteArray errors;
        EXPECT_EQ(runCatchingErrors(arguments, &errors), -1) << errors.constData();
    }
    std::vector<QByteArray> arguments = {
        "papyrin", "-platform", "offscreen", "--home", "", "--autosave-seconds",
        "3",       "a.pyn",     "--",        "-b.pyn"};
    std::vector<char*> argv;
    for (QByteArray& a : arguments)
        argv.push_back(a.data());
    const CommandLine cl = parseCommandLine(int(argv.size()), argv.data());
    EXPECT_EQ(cl.files, QStringList({"a.pyn", "-b.pyn"}));
    EXPECT_EQ(cl.autosaveSeconds, 3);
}

TEST(CommandLine, HelpAndVersionAreCommands) {
    QByteArray errors;
    EXPECT_EQ(runCatchingErrors({"--help"}, &errors), 0);
    EXPECT_EQ(runCatchingErrors({"--version"}, &errors), 0);
    EXPECT_TRUE(usageText().contains("--export-png OUT.png [--page N]"));
    EXPECT_TRUE(usageText().contains("--home DIR"));
}

// The README's table of batch commands is the one the option table gives.
TEST(CommandLine, TheReadmeListsTheBatchCommandsOfTheOptionTable) {
    QFile readme(QStringLiteral(PAPYRIN_TEST_DATA "/../../README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    EXPECT_TRUE(text.contains(batchCommandTable())) << "README.md should hold this table:\n"
                                                    << batchCommandTable().toStdString();
}

// The batch commands draw the task sheet, and the solution sheet with --solutions: a
// solution rectangle shows on the second picture only.
TEST(CommandLine, SolutionsOptionExportsTheSolutionSheet) {
    QTemporaryDir dir;
    const QByteArray file = dir.filePath("aufgabe.pyn").toLocal8Bit();
    ClearDocument();
    auto answer = std::make_unique<TRechteck>();
    answer->SetBounds(5, 5, 4, 4);
    answer->FillStyle = 0;
    answer->FillColor = 0x0000FF;
    answer->IsSolution = true;
    document().PageList.front()->Add(std::move(answer));
    ASSERT_TRUE(SaveDocument(QString::fromLocal8Bit(file)));
    resetState();
    const QByteArray task = dir.filePath("a.png").toLocal8Bit();
    const QByteArray solution = dir.filePath("l.png").toLocal8Bit();
    ASSERT_EQ(run({"--export-png", task, "--dpi", "25.4", file}), 0);
    ASSERT_EQ(run({"--export-png", solution, "--dpi", "25.4", "--solutions", file}), 0);
    const QPoint inside(70, 70); // 7 cm at 10 pixels a cm
    EXPECT_EQ(QImage(QString::fromLocal8Bit(task)).pixelColor(inside), QColor(Qt::white));
    EXPECT_EQ(QImage(QString::fromLocal8Bit(solution)).pixelColor(inside), QColor(Qt::red));
    const QByteArray pdfTask = dir.filePath("a.pdf").toLocal8Bit();
    const QByteArray pdfSolution = dir.filePath("l.pdf").toLocal8Bit();
    ASSERT_EQ(run({"--export-pdf", pdfTask, file}), 0);
    ASSERT_EQ(run({"--export-pdf", pdfSolution, "--solutions", file}), 0);
    QFile a(QString::fromLocal8Bit(pdfTask)), l(QString::fromLocal8Bit(pdfSolution));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && l.open(QIODevice::ReadOnly));
    EXPECT_GT(l.size(), a.size()); // the rectangle's path
}
