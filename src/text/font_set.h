#pragma once
// The special-character font sets "F2" ... "F8" (".pyf" files): for every key of the German
// keyboard, unshifted ("K") and shifted ("G"), the character code and the face that draw
// its glyph. Formula text looks characters of a set up here.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

namespace papyrin {

class Stream;

struct FontSetRecord {
    QByteArray Key; // "K" or "G" followed by the key's unshifted character
    uint8_t Code = 0;
    QByteArray Face;
};

// Reads a font-set file's records; throws ReadError on a malformed file.
std::vector<FontSetRecord> readFontSet(Stream& stream);
void writeFontSet(Stream& stream, const std::vector<FontSetRecord>& records);

// Prints a font-set file: per record its key, code and face. Returns the exit status.
int dumpFontSet(const QString& fileName, std::FILE* out);

// The key that types a character on the German layout: "G" and the unshifted character of
// its key for capitals and shifted symbols, else "K" and the character itself.
QByteArray keyForCharacter(uint8_t ch);

class FontSets {
  public:
    static constexpr int First = 2;
    static constexpr int Last = 8;

    // Reads "F2.pyf" ... "F8.pyf" from the per-user directory, else from the shipped data.
    // A missing set stays absent; an unreadable one is reported once and stays absent.
    void load();
    void load(const QString& directory);
    bool present(int set) const;
    // The records of a set as read; null for an absent set.
    const std::vector<FontSetRecord>* records(int set) const {
        return present(set) ? &*sets_[set] : nullptr;
    }
    // The face and code of a key in a set; the last matching record wins.
    std::optional<FontSetRecord> lookup(int set, const QByteArray& key) const;

  private:
    void loadFrom(const QStringList& directories);
    std::array<std::optional<std::vector<FontSetRecord>>, Last + 1> sets_;
};

// The sets of the running program, loaded on first use.
FontSets& fontSets();
void reloadFontSets();

} // namespace papyrin
