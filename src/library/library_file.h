#pragma once
// Library files (".pyb"): areas ("Bereich", shown as the school year) of entries, each a
// content title, a remark, the task document's file name and an optional solution
// document. Version 3 is written; versions 3, 2 and 1 (fixed DOS records) are read. The
// texts stay Windows-1252 bytes like every text in the program's files.
#include <QByteArray>
#include <QString>

#include <cstdio>
#include <vector>

namespace papyrin {

class Stream;

// "PAPYBIB30" and two zero bytes.
inline constexpr char LibraryMagic[11] = {'P', 'A', 'P', 'Y', 'B', 'I', 'B', '3', '0', 0, 0};
// A version-1 file is a sequence of records of this size.
inline constexpr int LibraryRecordSize = 204;

struct TInhalt {
    QByteArray Inhalt;    // content title
    QByteArray Bemerkung; // remark
    QByteArray Dateiname; // the task document
    QByteArray Loesung;   // the solution document, may be empty
    bool operator==(const TInhalt&) const = default;
};

struct LibraryArea {
    QByteArray name;
    std::vector<TInhalt> entries;
    bool operator==(const LibraryArea&) const = default;
};

struct Library {
    std::vector<LibraryArea> areas;
    // The area of that name, or -1.
    int areaIndex(const QByteArray& name) const;
    // The area of that name, appended when there is none.
    LibraryArea& area(const QByteArray& name);
    size_t entryCount() const;
};

enum class LibraryStatus {
    Complete,   // every byte was read
    Partial,    // the file ended early or held an impossible count: what came before is kept
    NotLibrary, // a version-1 file whose size is no multiple of the record size
    CannotOpen, // the file could not be opened
};

struct LibraryRead {
    Library library;
    int version = 0; // 1, 2 or 3; 0 when nothing was recognised
    LibraryStatus status = LibraryStatus::Complete;
    int recordsWithoutArea = 0; // version-1 records skipped for an empty area name
};

// Recognises the version and reads the whole stream from its start. Never throws.
LibraryRead readLibrary(Stream& stream);
// Writes version 3; false when the stream refused bytes.
bool writeLibrary(Stream& stream, const Library& library);

// The file level. Reading tells the user what went wrong ("Das ist keine Papyrin-Bibliothek.",
// "Kein Bereich angegeben.", a file read only in part); the result says it too.
LibraryRead loadLibraryFile(const QString& fileName);
// Replaces the file only once the new one was written completely; a failure leaves the
// old file as it was and is told to the user.
bool saveLibraryFile(const QString& fileName, const Library& library);

// The message of a library read only in part.
QString partialLibraryMessage(const QString& fileName);

// True when the file starts like a library of version 2 or 3.
bool looksLikeLibrary(const QString& fileName);
// Prints the version, then per area its name and one line per entry (content, remark,
// task file, solution file, separated by tabs), in UTF-8. Returns the exit status: 0 when
// the whole file was read, 1 otherwise (the reason on standard error).
int dumpLibrary(const QString& fileName, std::FILE* out);

} // namespace papyrin
