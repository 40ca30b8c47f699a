/*
 * Tests the batch command line. The helper run puts a program name in front of the arguments and
 * calls runBatchCommand, which gives -1 when the arguments start the editor instead of a batch
 * command. Most tests save small documents into temporary directories, reset program state, and
 * then export through --export-png or --export-pdf. They check file names, picture sizes, pixel
 * colours, text caught from standard error, and the exit status: 0 when everything worked, 1 when
 * some documents failed, 2 for usage errors. Further tests check parseCommandLine, usageText, the
 * README table and the expansion of output patterns.
 */
#include "app/command_line.h"

#include "app/batch_export.h"
#include "document/document.h"
#include "document/document_file.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "shapes/rechteck.h"
#include "support/fresh_state.h"

#include <QDir>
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

// The arguments are taken by value because argv points into these QByteArrays, which must live
// until runBatchCommand returns.
int run(std::vector<QByteArray> arguments) {
    arguments.insert(arguments.begin(), "papyrin");
    std::vector<char*> argv;
    for (QByteArray& a : arguments)
        argv.push_back(a.data());
    // An empty result means no batch command was given and the editor would start; -1 keeps that
    // apart from every exit status.
    return runBatchCommand(int(argv.size()), argv.data()).value_or(-1);
}

} // namespace

// With Orientation 1 and 25.4 dpi, one pixel is one millimetre, so the longer side of 296 pixels
// must run across the picture.
TEST(CommandLine, ALandscapeDocumentIsExportedAcrossThePaper) {
    QTemporaryDir dir;
    const QByteArray file = dir.filePath("quer.pyn").toLocal8Bit();
    const QByteArray png = dir.filePath("quer.png").toLocal8Bit();
    ClearDocument();
    document().Orientation = 1;
    ASSERT_TRUE(SaveDocument(QString::fromLocal8Bit(file)));
    // The state is reset after saving, so the export has to read the document from the file rather
    // than find it in memory.
    resetState();
    ASSERT_EQ(run({"--export-png", png, "--dpi", "25.4", file}), 0);
    EXPECT_EQ(QImage(QString::fromLocal8Bit(png)).size(), QSize(296, 210)); // 10 px a cm
}

namespace {

// Runs the command line with standard error caught; returns the status.
int runCatchingErrors(std::vector<QByteArray> arguments, QByteArray* errors) {
    QTemporaryFile file;
    EXPECT_TRUE(file.open());
    // The real standard error is kept as a duplicate descriptor, so it can be put back after the
    // run.
    const int saved = dup(STDERR_FILENO);
    // Anything still buffered is flushed before the redirect, so it goes to the old target and not
    // into the caught text.
    std::fflush(stderr);
    dup2(file.handle(), STDERR_FILENO);
    const int status = run(std::move(arguments));
    // A second flush pushes the run's buffered messages into the file before descriptor 2 is
    // switched back.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    ::close(saved);
    // The redirected descriptor shares the file offset, which now sits at the end, so reading must
    // start from position 0.
    file.seek(0);
    *errors = file.readAll();
    return status;
}

} // namespace

// Each case must end with status 2, its own message and the usage text. The first argument is
// printed to tell failing cases apart.
TEST(CommandLine, ArgumentsThatFitNoOptionGiveTheUsageAndStatusTwo) {
    struct Case {
        std::vector<QByteArray> arguments;
        const char* message;
    };
    const Case cases[] = {
        {{"--frobnicate"}, "Unbekannte Option --frobnicate."},
        {{"--export-pdf", "x.pdf", "--bogus", "doc.pyn"}, "Unbekannte Option --bogus."},
        {{"--export-pdf"}, "Der Option --export-pdf fehlt ein Wert."},
        {{"--export-pdf", "x.pdf"}, "Der Befehl --export-pdf braucht eine Datei."},
        {{"--export-pdf", "x.pdf", "a.pyn", "b.pyn"}, "braucht der Ausgabename %n."},
        {{"--export-png", "%p.png", "a.pyn"}, "braucht der Ausgabename %n."},
        {{"--export-pdf", "%n-%p.pdf", "a.pyn", "b.pyn"}, "nimmt kein %p"},
        {{"--export-png", "x.png", "-j", "0", "a.pyn"}, "Die Option -j braucht eine Zahl ab 1"},
        {{"--dump", "a.pyn", "-j", "2"}, "Die Option -j gilt nur mit"},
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

// Editor and Qt options such as -platform or --style=fusion are no batch commands, so run must
// give -1 for each set.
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
    // Parsing directly shows that "--" ends the options, so "-b.pyn" counts as a file, and that
    // --home with an empty value still takes its argument.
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
    // PAPYRIN_TEST_DATA leads from the test data to the repository's README, which must contain
    // the generated table word for word.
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
    // A filled 4 by 4 solution rectangle at (5, 5) is drawn only when --solutions is given.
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
    // The point lies inside the rectangle: it must be white on the task sheet and red on the
    // solution sheet.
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

namespace {

// A worksheet of that many empty pages.
void saveWorksheet(const QString& fileName, int pages) {
    ClearDocument();
    while (int(document().PageList.size()) < pages)
        document().PageList.push_back(std::make_unique<TSeite>());
    ASSERT_TRUE(SaveDocument(fileName));
    // State is reset after saving so the next save or export starts from nothing left in memory.
    resetState();
}

} // namespace

// A folder of worksheets through one pattern: every page of every document, by name.
TEST(CommandLine, AFolderIsExportedPageByPageThroughThePattern) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("blaetter");
    QDir(dir.path()).mkdir("bilder");
    saveWorksheet(dir.filePath("blaetter/Bruch 1.pyn"), 2);
    saveWorksheet(dir.filePath("blaetter/Bruch 2.pyn"), 1);
    // A file that is no worksheet must be passed over when a folder is exported.
    QFile(dir.filePath("blaetter/notiz.txt")).open(QIODevice::WriteOnly); // not a worksheet
    const QByteArray pattern = dir.filePath("bilder/%n-%p.png").toLocal8Bit();
    QByteArray errors;
    ASSERT_EQ(runCatchingErrors(
                  {"--export-png", pattern, "--dpi", "10", dir.filePath("blaetter").toLocal8Bit()},
                  &errors),
              0)
        << errors.constData();
    // %n becomes the document name without its extension and %p the page number counted from 1,
    // giving three pictures for two and one pages. entryList sorts them by name.
    EXPECT_EQ(QDir(dir.filePath("bilder")).entryList(QDir::Files),
              QStringList({"Bruch 1-1.png", "Bruch 1-2.png", "Bruch 2-1.png"}));
    EXPECT_EQ(QImage(dir.filePath("bilder/Bruch 1-2.png")).size(), QSize(83, 117)); // 10 dpi

    // Without %p the page of --page, one picture a document.
    ASSERT_EQ(
        runCatchingErrors({"--export-png", dir.filePath("%n.png").toLocal8Bit(), "--page", "2",
                           "--dpi", "10", dir.filePath("blaetter/Bruch 1.pyn").toLocal8Bit()},
                          &errors),
        0);
    EXPECT_TRUE(QFile::exists(dir.filePath("Bruch 1.png")));
}

// A document that cannot be read is named, the others are still written, and the status
// says that not everything was exported.
TEST(CommandLine, ADocumentThatFailsIsNamedAndTheOthersAreWritten) {
    // The documents are named in the order a, broken, missing, c, so the test shows that failures
    // in the middle do not stop the later document from being written.
    QTemporaryDir dir;
    saveWorksheet(dir.filePath("a.pyn"), 1);
    saveWorksheet(dir.filePath("c.pyn"), 2);
    QFile broken(dir.filePath("kaputt.pyn"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("Dies ist kein Arbeitsblatt.");
    broken.close();
    for (const char* command : {"--export-pdf", "--export-png"}) {
        const QString ext = command == QByteArray("--export-pdf") ? "pdf" : "png";
        test::shownMessages().shown.clear();
        QByteArray errors;
        const int status = runCatchingErrors(
            {command, dir.filePath("%n." + ext).toLocal8Bit(), dir.filePath("a.pyn").toLocal8Bit(),
             dir.filePath("kaputt.pyn").toLocal8Bit(), dir.filePath("fehlt.pyn").toLocal8Bit(),
             dir.filePath("c.pyn").toLocal8Bit()},
            &errors);
        // Status 1 reports a partial export, even though two of the four documents were written.
        EXPECT_EQ(status, 1) << command;
        const QString shown = test::shownMessages().texts().join('\n');
        EXPECT_TRUE(shown.contains("Das Dokument " + dir.filePath("kaputt.pyn") +
                                   " wurde nicht exportiert."))
            << shown.toStdString();
        EXPECT_TRUE(shown.contains("Das Dokument " + dir.filePath("fehlt.pyn") +
                                   " wurde nicht exportiert."))
            << shown.toStdString();
        // Documents that exported correctly must not appear in any message.
        EXPECT_FALSE(shown.contains("a.pyn")) << shown.toStdString();
        EXPECT_TRUE(QFile::exists(dir.filePath("a." + ext))) << command;
        EXPECT_TRUE(QFile::exists(dir.filePath("c." + ext))) << command;
        EXPECT_FALSE(QFile::exists(dir.filePath("kaputt." + ext))) << command;
    }
}

TEST(CommandLine, OutputPatternsNameDocumentAndPage) {
    struct Case {
        const char* pattern;
        int page;
        const char* expected;
    };
    // %n takes the file name without directory or .pyn, so the dot in "dir.d" does not count. %p
    // is the page, %% is one per cent sign, and an unknown sequence such as %x stays as written.
    const Case cases[] = {
        {"out/%n-%p.png", 3, "out/Blatt 1-3.png"},
        {"%n.pdf", 0, "Blatt 1.pdf"},
        {"100%%-%n", 2, "100%-Blatt 1"},
        {"%x%", 1, "%x%"}, // not a placeholder: kept as written
    };
    for (const Case& c : cases)
        EXPECT_EQ(expandPattern(c.pattern, "/tmp/dir.d/Blatt 1.pyn", c.page), c.expected)
            << c.pattern;
    EXPECT_TRUE(patternHasPage("a-%p.png"));
    EXPECT_FALSE(patternHasPage("a-%%p.png")); // a per cent sign and a p
}
