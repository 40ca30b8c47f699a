/*
 * Keeps the named keystroke macros in memory and moves them to and from their binary file.
 * TTextMakro holds name and stack pairs sorted by their Windows-1252 names without regard to case.
 * readTextMacros and writeTextMacros turn that list into a count-prefixed stream of 32-bit fields
 * and back. TextMacroFile ties one list to one path and remembers whether the last load found,
 * read or failed to read the file. Both of its changing calls, addRecording and remove, call save
 * right after the change, and save asks before overwriting a file that could not be read.
 */
#include "text/text_macros.h"

#include "document/stream.h"
#include "platform/directories.h"
#include "platform/messages.h"
#include "platform/windows1252.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace papyrin {
namespace {

// Each recorded element is three 32-bit fields: message, key and data.
constexpr int ElementBytes = 3 * 4;
// The fewest bytes one macro record can take (an empty name and no elements), handed to
// requireItems together with the macro count.
constexpr int MacroMinimumBytes = 4 + 4; // name count and element count

// Both names are decoded from Windows-1252 and compared ignoring case, so "Abc" and "aBC" are one
// name for sorting and for uniqueness; the result is below, at or above zero as from
// QString::compare.
int compareNames(const QByteArray& a, const QByteArray& b) {
    return QString::compare(fromWindows1252(a), fromWindows1252(b), Qt::CaseInsensitive);
}

// A file that cannot be opened is thrown as ReadError like a malformed one, so each caller handles
// both in one catch.
TTextMakro readFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) throw ReadError(file.errorString());
    FileStream stream(file);
    return readTextMacros(stream);
}

} // namespace

QStringList TTextMakro::names() const {
    QStringList out;
    for (int i = 0; i < size(); ++i)
        out << name(i);
    return out;
}

QString TTextMakro::name(int index) const {
    return fromWindows1252(rawName(index));
}

// Linear scan; the name is encoded to Windows-1252 first so that it is compared on the same
// footing as the stored bytes.
int TTextMakro::indexOf(const QString& name) const {
    const QByteArray raw = toWindows1252(name);
    for (int i = 0; i < size(); ++i) {
        if (compareNames(list_[size_t(i)].first, raw) == 0) return i;
    }
    return -1;
}

void TTextMakro::insert(const QString& name, TMakroStack stack) {
    insertRaw(toWindows1252(name), std::move(stack));
}

// Dropping an entry of the same name first keeps names unique; the new entry then goes before the
// first entry that sorts after it, keeping the order. Example: with "alpha" and "Gamma" stored,
// "beta" lands between them, and "ALPHA" replaces the entry at index 0.
void TTextMakro::insertRaw(const QByteArray& name, TMakroStack stack) {
    const auto same = std::find_if(list_.begin(), list_.end(), [&](const auto& entry) {
        return compareNames(entry.first, name) == 0;
    });
    if (same != list_.end()) list_.erase(same);
    const auto at = std::find_if(list_.begin(), list_.end(), [&](const auto& entry) {
        return compareNames(name, entry.first) < 0;
    });
    list_.insert(at, {name, std::move(stack)});
}

// No range check here; TextMacroFile::remove checks the index before calling.
void TTextMakro::remove(int index) {
    list_.erase(list_.begin() + index);
}

// Layout: a 32-bit macro count, then per macro a name length, the name bytes, an element count and
// three 32-bit fields per element. Every macro goes through insertRaw, so a file with unsorted or
// case-duplicate names comes back sorted, the later duplicate replacing the earlier.
TTextMakro readTextMacros(Stream& s) {
    const int32_t count = s.readInt32();
    // The count is checked against the least size per macro before the loop starts.
    s.requireItems(count, MacroMinimumBytes);
    TTextMakro macros;
    for (int32_t m = 0; m < count; ++m) {
        const int32_t nameLength = s.readInt32();
        if (nameLength < 0) throw ReadError("negative name length");
        const QByteArray name = s.readBytes(nameLength);
        const int32_t elements = s.readInt32();
        s.requireItems(elements, ElementBytes);
        TMakroStack stack;
        // The element count has passed requireItems on the line above before it sizes the
        // reservation.
        stack.reserve(size_t(elements));
        for (int32_t e = 0; e < elements; ++e) {
            TMakrostackelement r;
            r.Message = s.readInt32();
            r.Key = s.readInt32();
            r.Data = s.readInt32();
            stack.push_back(r);
        }
        macros.insertRaw(name, std::move(stack));
    }
    return macros;
}

// Writes in the order readTextMacros reads, using the raw name bytes so names come back as they
// were read.
void writeTextMacros(Stream& s, const TTextMakro& macros) {
    s.writeInt32(macros.size());
    for (int i = 0; i < macros.size(); ++i) {
        const QByteArray& name = macros.rawName(i);
        s.writeInt32(static_cast<int32_t>(name.size()));
        s.writeBytes(name);
        s.writeInt32(static_cast<int32_t>(macros.stack(i).size()));
        for (const TMakrostackelement& r : macros.stack(i)) {
            s.writeInt32(r.Message);
            s.writeInt32(r.Key);
            s.writeInt32(r.Data);
        }
    }
}

QString TextMacroFile::defaultPath() {
    return ProgramDirectory() + QStringLiteral("/TextMakros.dat");
}

TextMacroFile::TextMacroFile(QString path) : path_(std::move(path)) {}

// The list is cleared first, so a missing or unreadable file leaves an empty list, not the
// previous contents.
void TextMacroFile::load() {
    macros_ = {};
    if (!QFile::exists(path_)) {
        state_ = State::Missing;
        return;
    }
    try {
        macros_ = readFile(path_);
        state_ = State::Read;
    } catch (const ReadError&) {
        state_ = State::Unreadable;
        showError(QStringLiteral("Die Makrodatei \"%1\" ist beschädigt und wurde nicht gelesen.")
                      .arg(path_));
    }
}

bool TextMacroFile::save() {
    if (state_ == State::Unreadable &&
        messages().ask(QStringLiteral("Die Makrodatei konnte nicht gelesen werden. "
                                      "Trotzdem überschreiben?"),
                       MsgIcon::Confirmation, MsgButtons::YesNo) != MsgAnswer::Yes)
        return false;
    // The whole file is built in memory; QSaveFile replaces the old file only on commit, so a
    // failed open, short write or failed commit leaves the old file as it was.
    MemoryStream bytes;
    writeTextMacros(bytes, macros_);
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data()) != bytes.data().size() ||
        !file.commit()) {
        showError(QStringLiteral("Die Makrodatei \"%1\" konnte nicht geschrieben werden: %2")
                      .arg(path_, file.errorString()));
        return false;
    }
    // The file on disk now holds the list, so later saves no longer ask.
    state_ = State::Read;
    return true;
}

bool TextMacroFile::addRecording(TMakroStack stack,
                                 const std::function<std::optional<QString>()>& askName) {
    // Repeats until a usable name is given or askName returns none; an empty name or a declined
    // replacement asks again.
    for (;;) {
        const std::optional<QString> name = askName();
        if (!name) return false;
        if (name->isEmpty()) {
            messages().ask(QStringLiteral("Es muss ein eindeutiger Name eingegeben werden!"),
                           MsgIcon::Warning, MsgButtons::Ok);
            continue;
        }
        if (macros_.indexOf(*name) >= 0 &&
            messages().ask(QStringLiteral("Es existiert schon ein Makro mit diesem Namen. Soll "
                                          "er ersetzt werden?"),
                           MsgIcon::Confirmation, MsgButtons::YesNo) != MsgAnswer::Yes)
            continue;
        macros_.insert(*name, std::move(stack));
        // The result of save is not used: the macro stays in the list even when the write failed
        // or was declined.
        save();
        return true;
    }
}

void TextMacroFile::remove(int index) {
    // An index outside the list is ignored and nothing is written.
    if (index < 0 || index >= macros_.size()) return;
    macros_.remove(index);
    save();
}

// Returns 1 after reporting a file that cannot be opened or parsed, 0 after printing; each element
// line shows message and key in decimal and data as eight hex digits.
int dumpTextMacros(const QString& fileName, std::FILE* out) {
    TTextMakro macros;
    try {
        macros = readFile(fileName);
    } catch (const ReadError& e) {
        showError(QStringLiteral("%1: keine lesbare Makrodatei (%2)")
                      .arg(fileName, QString::fromUtf8(e.what())));
        return 1;
    }
    std::fprintf(out, "macros %d\n", macros.size());
    for (int i = 0; i < macros.size(); ++i) {
        std::fprintf(out, "macro \"%s\" %zu\n", macros.name(i).toUtf8().constData(),
                     macros.stack(i).size());
        for (const TMakrostackelement& r : macros.stack(i))
            std::fprintf(out, "  %d %d 0x%08x\n", r.Message, r.Key, static_cast<uint32_t>(r.Data));
    }
    return 0;
}

} // namespace papyrin
