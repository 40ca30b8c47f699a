/*
 * Checks the text-macro byte format and TextMacroFile, which keeps it on disk. writeTextMacros and
 * readTextMacros convert between a TTextMakro and bytes that must equal TwoMacros. readTextMacros
 * throws ReadError on counts that are cut short or out of range. TTextMakro sorts names without
 * regard to case and keeps one entry per name ignoring case. TextMacroFile::load sets a state of
 * Missing, Unreadable or Read. addRecording keeps asking for a name through a callable until it
 * gets one it can use, and writes the file at once. test::shownMessages records each message box
 * and hands out scripted answers.
 */
#include "document/stream.h"
#include "support/fresh_state.h"
#include "text/text_macros.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <deque>

using namespace papyrin;

namespace {

// Two macros as the file lays them out: the count, then per macro the name's byte count
// and bytes, the record count and the records (message, key code, key data), sorted by
// name without regard to case.
const QByteArray TwoMacros = QByteArray::fromHex("02000000" // two macros
                                                 "01000000"
                                                 "61"       // "a"
                                                 "02000000" // two records
                                                 "00010000"
                                                 "10000000"
                                                 "01002a00"
                                                 "01010000"
                                                 "10000000"
                                                 "0100 2ac0"
                                                 "05000000"
                                                 "4272756368" // "Bruch"
                                                 "01000000"
                                                 "02010000"
                                                 "e9000000"
                                                 "01000000");

// These are the same records as macro "a" in TwoMacros: message, key code and key data.
TMakroStack shiftRecords() {
    return {{MacroMessage::KeyDown, 0x10, 0x002A0001},
            {MacroMessage::KeyUp, 0x10, static_cast<int32_t>(0xC02A0001)}};
}

// "Bruch" is inserted first, so the written bytes can only match TwoMacros if insert sorts "a"
// ahead of it.
TTextMakro twoMacros() {
    TTextMakro m;
    m.insert("Bruch", {{MacroMessage::Char, 0xE9, 1}});
    m.insert("a", shiftRecords());
    return m;
}

// Returns an empty array when the file can't be opened.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failing ASSERT here only leaves this helper, not the calling test.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Answers the name question from a list; none (Cancel) when it runs out.
struct Names {
    // Each call pops one answer. A nullopt entry or an empty list means Cancel. asked counts the
    // calls so a test can check how often the name was asked.
    std::deque<std::optional<QString>> answers;
    int asked = 0;
    std::optional<QString> operator()() {
        ++asked;
        if (answers.empty()) return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

} // namespace

TEST(TextMacros, FileBytesBothWays) {
    const QByteArray expected = QByteArray::fromHex(TwoMacros.toHex().replace(" ", ""));
    MemoryStream out;
    writeTextMacros(out, twoMacros());
    // Comparing hex text makes a mismatch print readably.
    EXPECT_EQ(out.data().toHex(), expected.toHex());

    MemoryStream in(expected);
    const TTextMakro read = readTextMacros(in);
    // "a" sorts before "Bruch" because case is ignored, and stack(i) follows that sorted order.
    EXPECT_EQ(read.names(), (QStringList{"a", "Bruch"}));
    EXPECT_EQ(read.stack(0), shiftRecords());
    EXPECT_EQ(read.stack(1), (TMakroStack{{MacroMessage::Char, 0xE9, 1}}));
}

TEST(TextMacros, NamesSortWithoutCaseAndAreUniqueSo) {
    TTextMakro m;
    for (const char* name : {"zeta", "Beta", "alpha", "BETA"})
        m.insert(name, {});
    // "Beta" and "BETA" are the same name ignoring case. The later insert replaces the earlier one
    // and keeps its own spelling, so three names remain.
    EXPECT_EQ(m.names(), (QStringList{"alpha", "BETA", "zeta"}));
    // Lookup also ignores case. An absent name gives -1.
    EXPECT_EQ(m.indexOf("Zeta"), 2);
    EXPECT_EQ(m.indexOf("gamma"), -1);
}

TEST(TextMacros, MalformedAndHostileFilesAreRefused) {
    const struct {
        const char* what;
        const char* hex;
    } cases[] = {
        {"empty", ""},
        {"count cut short", "0100"},
        {"negative count", "ffffffff"},
        {"huge count", "ffffff7f"},
        {"negative name length", "01000000"
                                 "feffffff"
                                 "00000000"},
        {"name longer than the file", "01000000"
                                      "00000010"
                                      "61"},
        {"negative record count", "01000000"
                                  "01000000"
                                  "61"
                                  "ffffffff"},
        {"huge record count", "01000000"
                              "01000000"
                              "61"
                              "ffffff0f"},
        {"record cut short", "01000000"
                             "01000000"
                             "61"
                             "01000000"
                             "00010000"
                             "10000000"},
        {"second macro missing", "02000000"
                                 "01000000"
                                 "61"
                                 "00000000"},
    };
    // Each image must throw ReadError, not return a partial set.
    for (const auto& c : cases) {
        MemoryStream s(QByteArray::fromHex(c.hex));
        EXPECT_THROW(readTextMacros(s), ReadError) << c.what;
    }
    // An empty name (count 0 or below writes nothing) and no records are well-formed.
    MemoryStream empty(QByteArray::fromHex("01000000"
                                           "00000000"
                                           "00000000"));
    // One macro with name length 0 and zero records reads as a single empty name.
    EXPECT_EQ(readTextMacros(empty).names(), QStringList{""});
}

TEST(TextMacroFile, NamingAsksUntilUniqueAndReplacesOnYes) {
    QTemporaryDir dir;
    TextMacroFile file(dir.filePath("TextMakros.dat"));
    file.load();
    // A path with no file loads as Missing instead of failing.
    EXPECT_EQ(file.state(), TextMacroFile::State::Missing);

    Names first{{QString(), QString("a")}};
    // The first answer is empty, so the uniqueness message is shown once and the name is asked
    // again. "a" is then accepted, making two questions.
    EXPECT_TRUE(file.addRecording(shiftRecords(), std::ref(first)));
    EXPECT_EQ(first.asked, 2);
    EXPECT_EQ(test::shownMessages().texts(),
              QStringList{"Es muss ein eindeutiger Name eingegeben werden!"});

    // "a" again: No asks anew, the next "a" is replaced on Yes.
    auto& msgs = test::shownMessages();
    msgs.shown.clear();
    // "a" already exists, and No asks again. "A" matches "a" ignoring case, and Yes replaces it,
    // so the size stays 1.
    msgs.answers = {MsgAnswer::No, MsgAnswer::Yes};
    const TMakroStack second{{MacroMessage::Char, 'x', 1}};
    Names again{{QString("a"), QString("A")}};
    EXPECT_TRUE(file.addRecording(second, std::ref(again)));
    EXPECT_EQ(
        msgs.texts(),
        QStringList(2, "Es existiert schon ein Makro mit diesem Namen. Soll er ersetzt werden?"));
    ASSERT_EQ(file.macros().size(), 1);
    EXPECT_EQ(file.macros().stack(0), second);

    // Written at once: a fresh reader sees the one macro with the second recording.
    TextMacroFile reread(file.path());
    reread.load();
    ASSERT_EQ(reread.macros().size(), 1);
    EXPECT_EQ(reread.macros().stack(0), second);

    // Cancel discards the recording and leaves the file alone.
    const QByteArray before = fileBytes(file.path());
    // With no answers the first question is a Cancel: addRecording returns false and the bytes on
    // disk stay the same.
    Names cancel{};
    EXPECT_FALSE(file.addRecording(shiftRecords(), std::ref(cancel)));
    EXPECT_EQ(fileBytes(file.path()), before);
}

TEST(TextMacroFile, DeletingRewritesTheFileAtOnce) {
    QTemporaryDir dir;
    const QString path = dir.filePath("TextMakros.dat");
    writeBytes(path, QByteArray::fromHex(TwoMacros.toHex().replace(" ", "")));
    TextMacroFile file(path);
    file.load();
    ASSERT_EQ(file.macros().size(), 2);
    // remove takes an index, so the name is looked up first. The reread shows the deletion reached
    // the disk.
    file.remove(file.macros().indexOf("a"));
    TextMacroFile reread(path);
    reread.load();
    EXPECT_EQ(reread.macros().names(), QStringList{"Bruch"});
}

TEST(TextMacroFile, AnUnreadableFileIsOverwrittenOnlyWhenTheUserAgrees) {
    QTemporaryDir dir;
    const QString path = dir.filePath("TextMakros.dat");
    const QByteArray broken = QByteArray::fromHex("ffffff7f01");
    writeBytes(path, broken);
    TextMacroFile file(path);
    // The bytes fail to parse, so load ends in Unreadable and shows one message instead of
    // throwing.
    file.load();
    EXPECT_EQ(file.state(), TextMacroFile::State::Unreadable);
    ASSERT_EQ(test::shownMessages().shown.size(), 1u);
    EXPECT_TRUE(test::shownMessages().texts()[0].contains("beschädigt"));

    const QString question = "Die Makrodatei konnte nicht gelesen werden. Trotzdem überschreiben?";
    auto& msgs = test::shownMessages();
    msgs.shown.clear();
    msgs.answers = {MsgAnswer::No};
    Names name{{QString("a")}};
    // With an unreadable file on disk, adding asks before overwriting. No keeps the broken bytes,
    // but the recording stays in memory, as the later save shows.
    file.addRecording(shiftRecords(), std::ref(name));
    EXPECT_EQ(msgs.texts(), QStringList{question});
    EXPECT_EQ(fileBytes(path), broken);

    msgs.shown.clear();
    msgs.answers = {MsgAnswer::Yes};
    // save asks the same question again. Yes writes the file and moves the state to Read.
    EXPECT_TRUE(file.save());
    EXPECT_EQ(msgs.texts(), QStringList{question});
    EXPECT_EQ(file.state(), TextMacroFile::State::Read);
    TextMacroFile reread(path);
    reread.load();
    EXPECT_EQ(reread.macros().names(), QStringList{"a"});
}

TEST(TextMacroFile, AFailedWriteKeepsTheOldFileAndSaysSo) {
    QTemporaryDir dir;
    // A name so long that no temporary file can be made beside it (even for root).
    const QString path = dir.filePath(QString(245, 'x') + ".dat");
    const QByteArray old = QByteArray::fromHex(TwoMacros.toHex().replace(" ", ""));
    writeBytes(path, old);
    ASSERT_EQ(fileBytes(path), old);
    TextMacroFile file(path);
    file.load();
    // The macro is inserted straight into macros(), so only the explicit save below tries to write
    // it.
    file.macros().insert("neu", shiftRecords());
    // The write fails, so save returns false, leaves the old bytes in place and ends with a
    // message.
    EXPECT_FALSE(file.save());
    EXPECT_EQ(fileBytes(path), old);
    ASSERT_FALSE(test::shownMessages().shown.empty());
    EXPECT_TRUE(test::shownMessages().texts().back().contains("nicht geschrieben"));
}
