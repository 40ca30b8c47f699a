/*
 * Reads and writes the special-character font-set files and keeps the sets the running program
 * uses. A file is a 16-bit record count followed by records, each a sized key string, a code word
 * and a sized face string; readFontSet and writeFontSet follow that one layout. FontSets::loadFrom
 * fills one optional record list per set number from the first directory that has the file, and
 * lookup searches that list. fontSets() loads the shared instance once under a mutex, and after
 * reloadFontSets it loads again on its next call.
 */
#include "text/font_set.h"

#include "document/stream.h"
#include "platform/directories.h"
#include "platform/messages.h"
#include "platform/windows1252.h"
#include "text/key_codes.h"

#include <QFile>

#include <mutex>

namespace papyrin {
namespace {

// A short string stored in n bytes: the length byte, then the characters.
QByteArray readSizedShortString(Stream& s, int n) {
    // With no bytes to read the string is empty and the stream does not move.
    if (n <= 0) return {};
    const QByteArray bytes = s.readBytes(n);
    // The stored length byte is capped at n - 1, so a bad length cannot reach past the bytes read:
    // for n = 5 and a length byte of 9, four characters are kept.
    const int length = std::min<int>(static_cast<uint8_t>(bytes[0]), n - 1);
    return bytes.mid(1, length);
}

void writeSizedShortString(Stream& s, const QByteArray& text) {
    const QByteArray cut = text.left(255);
    // The size word counts the characters only; readFontSet adds one for the length byte, so a
    // written record reads back with the same size.
    s.writeInt16(static_cast<int16_t>(cut.size()));
    s.writeShortString(cut);
}

} // namespace

std::vector<FontSetRecord> readFontSet(Stream& s) {
    const int count = std::max<int>(s.readInt16(), 0);
    // The smallest record is 8 bytes: size word, length byte, code word, size word, length byte.
    s.requireItems(count, 2 + 1 + 2 + 2 + 1);
    std::vector<FontSetRecord> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i) {
        FontSetRecord r;
        r.Key = readSizedShortString(s, s.readInt16() + 1);
        // Only the low byte of the code word is kept.
        r.Code = static_cast<uint8_t>(s.readInt16() & 0xFF);
        r.Face = readSizedShortString(s, s.readInt16() + 1);
        records.push_back(std::move(r));
    }
    return records;
}

void writeFontSet(Stream& s, const std::vector<FontSetRecord>& records) {
    s.writeInt16(static_cast<int16_t>(records.size()));
    for (const FontSetRecord& r : records) {
        writeSizedShortString(s, r.Key);
        s.writeInt16(r.Code);
        writeSizedShortString(s, r.Face);
    }
}

int dumpFontSet(const QString& fileName, std::FILE* out) {
    std::vector<FontSetRecord> records;
    try {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly)) throw ReadError(file.errorString());
        FileStream stream(file);
        records = readFontSet(stream);
    } catch (const ReadError& e) {
        showError(QStringLiteral("%1: kein lesbarer Zeichensatz (%2)")
                      .arg(fileName, QString::fromUtf8(e.what())));
        return 1;
    }
    std::fprintf(out, "records %zu\n", records.size());
    for (const FontSetRecord& r : records)
        std::fprintf(out, "%s\t%d\t%s\n", fromWindows1252(r.Key).toUtf8().constData(), r.Code,
                     fromWindows1252(r.Face).toUtf8().constData());
    return 0;
}

QByteArray keyForCharacter(uint8_t ch) {
    // A key whose shifted character differs from its own (the space bar types the same).
    if (const auto key = keyTyping(ch, true); key && key->plain != ch)
        return QByteArray("G") + static_cast<char>(key->plain);
    return QByteArray("K") + static_cast<char>(ch);
}

void FontSets::load() {
    loadFrom({ProgramDirectory(), SharedDataDirectory()});
}

void FontSets::load(const QString& directory) {
    loadFrom({directory});
}

void FontSets::loadFrom(const QStringList& directories) {
    // All sets are cleared first, so a set whose file is gone no longer keeps the records of an
    // earlier load.
    for (auto& set : sets_)
        set.reset();
    for (int n = First; n <= Last; ++n) {
        const QString name = QStringLiteral("/F%1.pyf").arg(n);
        for (const QString& dir : directories) {
            QFile file(dir + name);
            if (!file.exists()) continue;
            try {
                if (!file.open(QIODevice::ReadOnly)) throw ReadError(file.errorString());
                FileStream stream(file);
                sets_[n] = readFontSet(stream);
            } catch (const ReadError&) {
                showError(QStringLiteral("Kann Font nicht lesen!"));
            }
            // Only the first directory that has the file is used, even when reading it failed, so
            // a later directory is never tried for that set.
            break;
        }
    }
}

bool FontSets::present(int set) const {
    return set >= First && set <= Last && sets_[set].has_value();
}

std::optional<FontSetRecord> FontSets::lookup(int set, const QByteArray& key) const {
    if (!present(set)) return std::nullopt;
    const auto& records = *sets_[set];
    // Searching from the end makes the last matching record win over earlier duplicates.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (it->Key == key) return *it;
    }
    return std::nullopt;
}

namespace {
struct LoadedSets {
    FontSets sets;
    bool loaded = false;
};
LoadedSets& loadedSets() {
    static LoadedSets s;
    return s;
}
std::mutex& loadGuard() {
    static std::mutex guard;
    return guard;
}
} // namespace

FontSets& fontSets() {
    LoadedSets& s = loadedSets();
    // The lock is also held while loading, so a second thread waits instead of seeing sets that
    // are half read.
    const std::lock_guard<std::mutex> lock(loadGuard()); // drawers in several threads ask
    if (!s.loaded) {
        s.loaded = true;
        s.sets.load();
    }
    return s.sets;
}

void reloadFontSets() {
    const std::lock_guard<std::mutex> lock(loadGuard());
    // Only the flag is cleared; the sets are read again on the next fontSets() call, still under
    // the same lock.
    loadedSets().loaded = false;
}

} // namespace papyrin
