/*
 * Reads and writes library files through a Stream. readLibrary recognises the version from the
 * first bytes and hands the stream to the reader for versions 3, 2 or 1. A ReadError from any
 * reader makes the result Partial while keeping the areas and entries read until then. Writing
 * always produces version 3: the magic, the area count, and for each area its name, its entry
 * count and four length-prefixed texts per entry. The file-level functions wrap this with QFile or
 * QSaveFile and report problems through the message functions.
 */
#include "library/library_file.h"

#include "document/stream.h"
#include "library/oem850.h"
#include "platform/messages.h"
#include "platform/windows1252.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstring>

namespace papyrin {
namespace {

constexpr char Version2Start[9] = {9, 'P', 'A', 'P', 'Y', 'B', 'I', 'B', '2'};
constexpr int ShortStringField = 51; // a length byte and up to 50 characters

// Version 1 has no signature, so anything that starts differently counts as version 1; readLibrary
// then checks its size.
int recogniseVersion(const QByteArray& start) {
    if (start.size() >= 9 && std::memcmp(start.constData(), Version2Start, 9) == 0) return 2;
    if (start.size() >= 9 && std::memcmp(start.constData(), LibraryMagic, 9) == 0) return 3;
    return 1;
}

// A count read from the file: a negative one counts as none, one that cannot fit into
// the bytes that remain ends the reading.
int32_t checkedCount(Stream& s, int32_t count, int64_t itemBytes) {
    if (count < 0) return 0;
    // The caller passes the least number of bytes one item can occupy, so a huge count is refused
    // before anything is allocated for it.
    s.requireItems(count, itemBytes);
    return count;
}

void readVersion3(Stream& s, Library& lib) {
    // Both this reader and the version-2 reader start after the first 11 bytes.
    s.seek(11);
    const int32_t areas = checkedCount(s, s.readInt32(), 8);
    for (int32_t a = 0; a < areas; ++a) {
        LibraryArea& area = lib.areas.emplace_back();
        area.name = s.readLString();
        const int32_t entries = checkedCount(s, s.readInt32(), 16);
        for (int32_t e = 0; e < entries; ++e) {
            TInhalt entry;
            entry.Inhalt = s.readLString();
            entry.Bemerkung = s.readLString();
            entry.Dateiname = s.readLString();
            entry.Loesung = s.readLString();
            area.entries.push_back(std::move(entry));
        }
    }
}

// Int16 record size, then a length byte and the characters within that record.
QByteArray readShortStringRecord(Stream& s) {
    const int16_t n = s.readInt16();
    // A record size of zero or less gives an empty text and reads nothing more.
    if (n <= 0) return {};
    const QByteArray record = s.readBytes(n);
    // The length byte is capped to the bytes that follow it. A 51-byte record whose length byte
    // says 60 gives 50 characters.
    const int length = std::min<int>(static_cast<uint8_t>(record[0]), int(record.size()) - 1);
    return record.mid(1, length);
}

// Version 2 counts are Int16, and its entries have no solution file, so Loesung stays empty.
void readVersion2(Stream& s, Library& lib) {
    s.seek(11);
    const int32_t areas = checkedCount(s, s.readInt16(), 4);
    for (int32_t a = 0; a < areas; ++a) {
        LibraryArea& area = lib.areas.emplace_back();
        area.name = readShortStringRecord(s);
        const int32_t entries = checkedCount(s, s.readInt16(), 6);
        for (int32_t e = 0; e < entries; ++e) {
            TInhalt entry;
            entry.Inhalt = readShortStringRecord(s);
            entry.Bemerkung = readShortStringRecord(s);
            entry.Dateiname = readShortStringRecord(s);
            area.entries.push_back(std::move(entry));
        }
    }
}

QByteArray recordField(const QByteArray& record, int field) {
    // Field i occupies bytes i*51 to i*51+50 of the record, so four fields fill the 204 bytes;
    // field 2 starts at 102. The length byte is capped at 50.
    const QByteArray raw = record.mid(field * ShortStringField, ShortStringField);
    const int length = std::min<int>(static_cast<uint8_t>(raw[0]), ShortStringField - 1);
    return oem850ToWindows1252(raw.mid(1, length)).trimmed();
}

void readVersion1(Stream& s, LibraryRead& result) {
    s.seek(0);
    // The loop stops once fewer than a whole record remains. Records are fields 0 task file, 1
    // area, 2 title and 3 remark, and records with the same area name join one area.
    while (s.remaining() >= LibraryRecordSize) {
        const QByteArray record = s.readBytes(LibraryRecordSize);
        const QByteArray areaName = recordField(record, 1);
        if (areaName.isEmpty()) {
            ++result.recordsWithoutArea;
            continue;
        }
        result.library.area(areaName).entries.push_back(
            TInhalt{recordField(record, 2), recordField(record, 3), recordField(record, 0), {}});
    }
}

} // namespace

int Library::areaIndex(const QByteArray& name) const {
    // The first area whose name matches exactly, bytes and case included, is taken.
    for (size_t i = 0; i < areas.size(); ++i)
        if (areas[i].name == name) return int(i);
    return -1;
}

LibraryArea& Library::area(const QByteArray& name) {
    const int i = areaIndex(name);
    if (i >= 0) return areas[size_t(i)];
    // New areas go to the end, so areas keep the order in which their names first appear.
    LibraryArea& added = areas.emplace_back();
    added.name = name;
    return added;
}

size_t Library::entryCount() const {
    size_t n = 0;
    for (const LibraryArea& a : areas)
        n += a.entries.size();
    return n;
}

LibraryRead readLibrary(Stream& s) {
    LibraryRead result;
    try {
        s.seek(0);
        // At most 11 bytes are read, so a file shorter than 9 bytes counts as version 1.
        result.version = recogniseVersion(s.readBytes(std::min<int64_t>(11, s.size())));
        // A file of 408 bytes passes and one of 410 is refused. An empty file passes and gives an
        // empty, complete library.
        if (result.version == 1 && s.size() % LibraryRecordSize != 0) {
            result.status = LibraryStatus::NotLibrary;
            result.version = 0;
            return result;
        }
        if (result.version == 3)
            readVersion3(s, result.library);
        else if (result.version == 2)
            readVersion2(s, result.library);
        else
            readVersion1(s, result);
    } catch (const ReadError&) {
        // The recognised version is kept for a partial read.
        result.status = LibraryStatus::Partial;
    }
    return result;
}

bool writeLibrary(Stream& s, const Library& lib) {
    try {
        s.writeRaw(LibraryMagic, sizeof LibraryMagic);
        // The counts are written as Int32. A WriteError leaves whatever was already written in the
        // stream.
        s.writeInt32(int32_t(lib.areas.size()));
        for (const LibraryArea& area : lib.areas) {
            s.writeLString(area.name);
            s.writeInt32(int32_t(area.entries.size()));
            for (const TInhalt& e : area.entries)
                for (const QByteArray* text : {&e.Inhalt, &e.Bemerkung, &e.Dateiname, &e.Loesung})
                    s.writeLString(*text);
        }
        return true;
    } catch (const WriteError&) {
        return false;
    }
}

QString partialLibraryMessage(const QString& fileName) {
    return "Die Bibliothek " + fileName +
           " konnte nur zum Teil gelesen werden. Es wird gezeigt, was gelesen wurde.";
}

LibraryRead loadLibraryFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        LibraryRead failed;
        failed.status = LibraryStatus::CannotOpen;
        showError("Die Datei " + fileName + " kann nicht geöffnet werden.");
        return failed;
    }
    FileStream stream(file);
    LibraryRead result = readLibrary(stream);
    // One message for all records without an area: a long file must not bring a box for
    // every record.
    if (result.recordsWithoutArea > 0)
        messages().ask("Kein Bereich angegeben.", MsgIcon::Information, MsgButtons::Ok);
    // The area message comes before the status message, and a partial read is shown as a warning
    // rather than an error.
    if (result.status == LibraryStatus::NotLibrary)
        showError("Das ist keine Papyrin-Bibliothek.");
    else if (result.status == LibraryStatus::Partial)
        messages().ask(partialLibraryMessage(fileName), MsgIcon::Warning, MsgButtons::Ok);
    return result;
}

bool saveLibraryFile(const QString& fileName, const Library& library) {
    QSaveFile file(fileName);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        FileStream stream(file);
        // commit replaces the target only after writeLibrary succeeded; cancelWriting discards the
        // temporary file.
        ok = writeLibrary(stream, library) && file.commit();
    }
    if (!ok) {
        file.cancelWriting();
        showError("Die Bibliothek " + fileName + " kann nicht gespeichert werden.");
    }
    return ok;
}

bool looksLikeLibrary(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // A version-1 file cannot be recognised by its start, so this is false for it.
    return recogniseVersion(file.read(11)) != 1;
}

int dumpLibrary(const QString& fileName, std::FILE* out) {
    const LibraryRead read = loadLibraryFile(fileName);
    // A file that could not be opened or is not a library prints nothing. A partly read one prints
    // what was read and still returns 1.
    if (read.status == LibraryStatus::CannotOpen || read.status == LibraryStatus::NotLibrary)
        return 1;
    auto text = [](const QByteArray& bytes) { return fromWindows1252(bytes).toUtf8(); };
    std::fprintf(out, "version %d\n", read.version);
    for (const LibraryArea& area : read.library.areas) {
        std::fprintf(out, "area %s\n", text(area.name).constData());
        for (const TInhalt& e : area.entries)
            std::fprintf(out, "  %s\t%s\t%s\t%s\n", text(e.Inhalt).constData(),
                         text(e.Bemerkung).constData(), text(e.Dateiname).constData(),
                         text(e.Loesung).constData());
    }
    return read.status == LibraryStatus::Complete ? 0 : 1;
}

} // namespace papyrin
