#pragma once
// Text macros: keystrokes recorded in the formula editor under a name and typed again on
// request. Each keystroke is kept as the keyboard message it was (key down, key up, or a
// character that came without a key), so that macro files of the original format play.
// The list lives in "TextMakros.dat" in the program directory.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace papyrin {

class Stream;

namespace MacroMessage {
inline constexpr int32_t KeyDown = 256;
inline constexpr int32_t KeyUp = 257;
// A character typed through a dead key or an input method: the key field holds its
// Windows-1252 code.
inline constexpr int32_t Char = 258;
} // namespace MacroMessage

// One recorded keyboard message: the message code, the Windows virtual-key code (the
// character for MacroMessage::Char) and the key data (repeat count, scan code, flags).
struct TMakrostackelement {
    int32_t Message = 0;
    int32_t Key = 0;
    int32_t Data = 0;
    bool operator==(const TMakrostackelement&) const = default;
};
using TMakroStack = std::vector<TMakrostackelement>;

// The macros by name, sorted without regard to case; names are unique in the same sense.
// Names are kept as the file's Windows-1252 bytes, so that a file is written back as read.
class TTextMakro {
  public:
    int size() const { return static_cast<int>(list_.size()); }
    bool empty() const { return list_.empty(); }
    QStringList names() const;
    QString name(int index) const;
    const QByteArray& rawName(int index) const { return list_.at(size_t(index)).first; }
    const TMakroStack& stack(int index) const { return list_.at(size_t(index)).second; }
    // -1 when no macro has that name.
    int indexOf(const QString& name) const;
    // Adds the macro, replacing one of the same name.
    void insert(const QString& name, TMakroStack stack);
    void insertRaw(const QByteArray& name, TMakroStack stack);
    void remove(int index);

  private:
    std::vector<std::pair<QByteArray, TMakroStack>> list_;
};

// The file's contents; reading throws ReadError on a malformed or hostile file (negative
// or impossible counts and lengths, missing bytes).
TTextMakro readTextMacros(Stream& stream);
void writeTextMacros(Stream& stream, const TTextMakro& macros);

// The macro file of the program: read once, rewritten after every change. A file that
// could not be read is overwritten only when the user agrees.
class TextMacroFile {
  public:
    enum class State { Missing, Read, Unreadable };

    static QString defaultPath(); // "TextMakros.dat" in the program directory
    explicit TextMacroFile(QString path = defaultPath());

    // Reads the file; a missing file is an empty list, an unreadable one is reported and
    // gives an empty list too.
    void load();
    // Writes the list safely (a failed write keeps the old file). False when the user
    // declined overwriting an unreadable file or the write failed (reported).
    bool save();

    State state() const { return state_; }
    const QString& path() const { return path_; }
    TTextMakro& macros() { return macros_; }
    const TTextMakro& macros() const { return macros_; }

    // Names a finished recording: asks for the name (askName returns none on Cancel)
    // until it is non-empty and, when taken, the user agrees to replace; then stores the
    // macro and writes the file. False when the recording was discarded.
    bool addRecording(TMakroStack stack, const std::function<std::optional<QString>()>& askName);
    // Deletes a macro and writes the file at once, so that it does not come back.
    void remove(int index);

  private:
    QString path_;
    State state_ = State::Missing;
    TTextMakro macros_;
};

// Prints a macro file: per macro its name and its records. Returns the exit status.
int dumpTextMacros(const QString& fileName, std::FILE* out);

} // namespace papyrin
