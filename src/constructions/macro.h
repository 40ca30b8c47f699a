#pragma once
// Construction macros: a construction whose base objects are placeholders, stored in a
// ".mak" file, and played back by clicking the real objects the placeholders stand for.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace papyrin {

class Tsimple;
class TKomplex;
class TGeoKomplex;

// Base objects of a construction: points, lines and circles the user placed.
bool isBaseObject(const Tsimple* object);

// Puts the base objects in front (each group keeping its order) and appends the generated
// instruction line for every base object that has none yet.
void prepareMacro(TGeoKomplex& macro);

// A macro name that is a plain file name: not empty after trimming, no path separator,
// not "." or "..".
bool isValidMacroName(const QString& name);

// The 16 bytes every macro file starts with.
QByteArray macroHeader();
// The whole file: header, type code and the construction's record. Empty when the
// construction cannot be written.
QByteArray macroFileBytes(const TGeoKomplex& macro);
// Reads a macro from file bytes. Throws ReadError ("Ungültiger Makro!" for a wrong header).
std::unique_ptr<TGeoKomplex> macroFromBytes(const QByteArray& bytes);

// Writes the file in one piece, so that a failure leaves the old file. False on failure.
bool writeMacroFile(const QString& path, const TGeoKomplex& macro);
// Throws ReadError.
std::unique_ptr<TGeoKomplex> readMacroFile(const QString& path);

// The macro files the user can play: those of the program directory and the shipped
// ones, by name, the user's when both have the same name.
struct MacroEntry {
    QString name; // the file name without ".mak"
    QString path;
};
std::vector<MacroEntry> availableMacros();
// The file a macro of this name is saved as.
QString macroPath(const QString& name);

// Playing a macro on a target container: each click binds the next placeholder; once all
// are bound, the macro's dependent objects are appended to the target and recomputed.
class MacroPlayback {
  public:
    MacroPlayback(std::unique_ptr<TGeoKomplex> macro, TKomplex& target);
    ~MacroPlayback();

    // The instruction for the next click; empty when none is left.
    QString instruction() const;
    // A click on an object of the target; false when it does not fit the placeholder.
    bool click(Tsimple& object);
    // True once the objects were appended.
    bool finished() const { return finished_; }

  private:
    void finish();

    std::unique_ptr<TGeoKomplex> macro_;
    TKomplex& target_;
    bool finished_ = false;
};

} // namespace papyrin
