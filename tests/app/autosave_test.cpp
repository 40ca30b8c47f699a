/*
 * Tests the autosave recovery copies made by Autosave from the live document. Each test starts
 * from a named document with one rectangle and an unsaved change, and works in a temporary
 * directory. A copy is written in two calls, writeCopy and then finishWriting, which the tests
 * make in that order before looking at the file. leaveCopy imitates a copy left by another process
 * by renaming a fresh copy and adding a name file. shownMessages records each message shown and
 * hands out queued answers.
 */
#include "app/autosave.h"

#include "document/document.h"
#include "document/document_file.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "pictures/bild.h"
#include "shapes/rechteck.h"
#include "support/fresh_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace papyrin {
namespace {

using test::shownMessages;

// The owner, group and other bits of a file's mode.
int modeBits(const QString& path) {
    struct stat info {};
    // Gives -1 when stat fails, so a missing file never matches an expected mode.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

struct AutosaveTest : ::testing::Test {
    void SetUp() override {
        EnsureDocument();
        auto r = std::make_unique<TRechteck>();
        // Its X of 4 is checked when the copy is read back.
        r->SetBounds(4, 6, 3, 2);
        state().CurrentPage->Add(std::move(r));
        document().DocumentName = "/home/lehrer/Bruchrechnen.pyn";
        // The unsaved change is what makes a copy due; a saved document gets none.
        document().setChanged();
    }
    QString file(const QString& name) const { return QDir(dir.path()).filePath(name); }
    // A copy left behind by the program with the given process id.
    void leaveCopy(qint64 pid, const QByteArray& name) {
        // A second Autosave in the same folder writes the copy, which is then renamed to the other
        // process's prefix.
        Autosave other(dir.path());
        ASSERT_TRUE(other.writeCopy());
        ASSERT_TRUE(other.finishWriting());
        const QString prefix = "Papyrin~" + QString::number(pid);
        QFile::rename(other.copyPath(), file(prefix + ".pyn"));
        QFile nameFile(file(prefix + ".name"));
        ASSERT_TRUE(nameFile.open(QIODevice::WriteOnly));
        // These bytes come back as the document name in the recovery question.
        nameFile.write(name);
    }
    QTemporaryDir dir;
};

TEST_F(AutosaveTest, CopyLeavesTheDocumentAsItIsAndGoesWhenSaved) {
    Autosave autosave(dir.path());
    const double pageWidth = state().CurrentPage->Width();
    ASSERT_TRUE(autosave.writeCopy());
    EXPECT_TRUE(autosave.finishWriting());
    EXPECT_TRUE(QFile::exists(autosave.copyPath()));
    EXPECT_FALSE(document().isSaved());
    EXPECT_EQ(document().DocumentName, "/home/lehrer/Bruchrechnen.pyn");
    // Writing the copy must leave the live page's width alone.
    EXPECT_EQ(state().CurrentPage->Width(), pageWidth) << "the page box is the screen's";
    // The copy is a document of its own.
    PageVector pages;
    ASSERT_TRUE(ReadPagesInto(pages, autosave.copyPath(), false));
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0]->Children.size(), 1u);
    EXPECT_DOUBLE_EQ(pages[0]->Children[0]->X(), 4.0);

    // Once the document is saved, check deletes the copy and writeCopy refuses to write another.
    document().setSaved();
    autosave.check();
    EXPECT_FALSE(QFile::exists(autosave.copyPath()));
    EXPECT_FALSE(autosave.writeCopy()) << "a saved document needs no copy";
}

// Recovery copies are the user's alone: the folder and every copy, whatever the umask.
TEST_F(AutosaveTest, OnlyTheUserCanReadTheCopies) {
    // Under umask 022 default files would be 0644 and folders 0755, so finding 0600 and 0700 shows
    // the modes are set outright; the old umask is put back at the end.
    const mode_t umaskBefore = ::umask(022);
    const QString folder = file("wiederherstellung");
    {
        Autosave autosave(folder);
        ASSERT_TRUE(autosave.writeCopy());
        ASSERT_TRUE(autosave.finishWriting());
        EXPECT_EQ(modeBits(autosave.copyPath()), 0600);
        for (const QString& name : QDir(folder).entryList({"*.name"}, QDir::Files))
            EXPECT_EQ(modeBits(QDir(folder).filePath(name)), 0600) << name.toStdString();
    }
    EXPECT_EQ(modeBits(folder), 0700);
    ::umask(umaskBefore);
}

// Large picture bytes go into the copy without being copied on the interface thread; the
// copy must still hold them whole, in their place among the records.
TEST_F(AutosaveTest, ACopyHoldsLargePicturesWhole) {
    // Varied pixels at 300 × 300 RGB32 make a BMP well over 64 KiB.
    QImage image(300, 300, QImage::Format_RGB32);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x)
            image.setPixel(x, y, qRgb(x & 255, y & 255, (x * y) & 255));
    const QString bmp = file("photo.bmp");
    ASSERT_TRUE(image.save(bmp, "BMP"));
    auto picture = TBild::FromFile(bmp);
    ASSERT_NE(picture, nullptr);
    const QByteArray bytes = picture->Picture().bytes();
    ASSERT_GT(bytes.size(), 64 * 1024);
    state().CurrentPage->Add(std::move(picture));
    auto after = std::make_unique<TRechteck>();
    after->SetBounds(1, 2, 3, 4);
    state().CurrentPage->Add(std::move(after));
    document().PageList.push_back(std::make_unique<TSeite>());
    Autosave autosave(dir.path());
    ASSERT_TRUE(autosave.writeCopy());
    // Clearing the page between the two writing calls shows the copy no longer needs the live
    // objects.
    state().CurrentPage->Children.clear(); // the picture goes while the copy is written
    ASSERT_TRUE(autosave.finishWriting());
    PageVector pages;
    ASSERT_TRUE(ReadPagesInto(pages, autosave.copyPath(), false));
    ASSERT_EQ(pages.size(), 2u);
    // First rectangle, picture, second rectangle: the order must survive, and so must the added
    // second page.
    ASSERT_EQ(pages[0]->Children.size(), 3u);
    auto* read = dynamic_cast<TBild*>(pages[0]->Children[1].get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Picture().bytes(), bytes);
    EXPECT_DOUBLE_EQ(pages[0]->Children[2]->Height(), 4.0);
}

TEST_F(AutosaveTest, WritesWhenDueButNeverInTheMiddleOfSomething) {
    Autosave autosave(dir.path());
    // A three-second interval; five checks while busy must still write nothing.
    autosave.setInterval(3000);
    bool busy = true;
    size_t changes = 0;
    autosave.busy = [&] { return busy; };
    autosave.changeCount = [&] { return changes; };
    for (int second = 0; second < 5; ++second)
        autosave.check();
    // finishWriting is called so that any write already started would reach the file before the
    // check.
    autosave.finishWriting();
    EXPECT_FALSE(QFile::exists(autosave.copyPath())) << "written during a gesture";
    busy = false;
    autosave.check();
    autosave.finishWriting();
    EXPECT_TRUE(QFile::exists(autosave.copyPath()));
    // Fifty changes do not wait for the minute.
    QFile::remove(autosave.copyPath());
    // With a ten-minute interval only the change count can make a copy due: 49 does not, 50 does.
    autosave.setInterval(600000);
    changes = 49;
    autosave.check();
    autosave.finishWriting();
    EXPECT_FALSE(QFile::exists(autosave.copyPath()));
    changes = 50;
    autosave.check();
    autosave.finishWriting();
    EXPECT_TRUE(QFile::exists(autosave.copyPath()));
}

TEST_F(AutosaveTest, RecoveryAsksAndKeepsWhatIsNotAnsweredFor) {
    // Two leftover copies under process ids that no running program in the test holds a lock for.
    leaveCopy(999991, "/home/lehrer/Bruchrechnen.pyn");
    leaveCopy(999992, "NONAME.PYN");
    state().CurrentPage->Children.clear();
    document().DocumentName = UntitledName;
    document().setSaved();
    Autosave autosave(dir.path());
    int restored = 0;
    auto restore = [&](const QString& copy, const QString& name) {
        ++restored;
        return restoreRecoveryCopy(copy, name);
    };
    // Cancel keeps both; No deletes the one asked about.
    shownMessages().answers = {MsgAnswer::Cancel, MsgAnswer::No};
    EXPECT_FALSE(autosave.offerRecovery(restore));
    ASSERT_EQ(shownMessages().shown.size(), 2u);
    EXPECT_EQ(shownMessages().shown[0].text,
              "Papyrin wurde nicht ordnungsgemäß beendet. Soll die zuletzt bearbeitete Fassung "
              "von /home/lehrer/Bruchrechnen.pyn wiederhergestellt werden?");
    EXPECT_TRUE(QFile::exists(file("Papyrin~999991.pyn")));
    EXPECT_FALSE(QFile::exists(file("Papyrin~999992.pyn")));
    EXPECT_EQ(restored, 0);
    // Yes restores under the original name, unsaved, and takes the copy over.
    shownMessages().answers = {MsgAnswer::Yes};
    // Only the kept copy is offered; Yes restores it through the lambda, removes the leftover copy
    // and leaves a copy of this process's own.
    EXPECT_TRUE(autosave.offerRecovery(restore));
    EXPECT_EQ(document().DocumentName, "/home/lehrer/Bruchrechnen.pyn");
    EXPECT_FALSE(document().isSaved());
    ASSERT_EQ(state().CurrentPage->Children.size(), 1u);
    EXPECT_FALSE(QFile::exists(file("Papyrin~999991.pyn")));
    EXPECT_TRUE(QFile::exists(autosave.copyPath()));
}

TEST_F(AutosaveTest, ACopyOfARunningProgramIsNeverOffered) {
    leaveCopy(999993, "A.pyn");
    // Its owner still runs: this process holds the lock for it.
    QLockFile owner(file("Papyrin~999993.lock"));
    // Holding the lock makes the copy's owner look alive, so offerRecovery skips it without a
    // message.
    ASSERT_TRUE(owner.tryLock(0));
    Autosave autosave(dir.path());
    EXPECT_FALSE(autosave.offerRecovery([](const QString&, const QString&) { return true; }));
    EXPECT_TRUE(shownMessages().shown.empty());
    EXPECT_TRUE(QFile::exists(file("Papyrin~999993.pyn")));
    // With the lock released the copy counts as left behind; Cancel answers its one question.
    owner.unlock(); // the owner ended without cleaning up
    shownMessages().answers = {MsgAnswer::Cancel};
    autosave.offerRecovery([](const QString&, const QString&) { return true; });
    EXPECT_EQ(shownMessages().shown.size(), 1u);
}

} // namespace
} // namespace papyrin
