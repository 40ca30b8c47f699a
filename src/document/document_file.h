#pragma once
// Document files (".pyn"): a header with the page layout, the custom colours and the
// header and footer texts, then one group record per page. Version 30 is written; 30, 20
// (Real48 reals, 16-bit counts) and the unsigned version 1.0 are read.
#include "document/komplex.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>

namespace papyrin {

class Stream;

// "PAPYRIN30" and two zero bytes.
inline constexpr char DocumentMagic[11] = {'P', 'A', 'P', 'Y', 'R', 'I', 'N', '3', '0', 0, 0};
inline constexpr int CurrentFormatVersion = 30;

// The settings of the open document that reading a file may change: the margins and
// orientation (a version-1.0 file derives them while it is read), the custom colours and
// the header and footer texts. Put back after a file was inserted or read for a library.
struct DocumentSettings {
    double left, right, top, bottom;
    uint8_t orientation;
    QStringList colours;
    std::array<QByteArray, 6> texts;

    static DocumentSettings current();
    void restore() const;
};

// Writes the version-30 header from the current settings; false when the stream failed.
bool WriteDocumentHeader(Stream& stream);
// Recognises the version and reads the rest of the header. With apply set, margins,
// orientation and custom colours become the current settings; the header and footer
// texts always do. Returns the version, or 0 when the stream holds no document of a
// known version (a newer version is told to the user).
int ReadDocumentHeader(Stream& stream, bool apply);

// The header and every page, each page's bounds recomputed first; false when the stream
// failed.
bool WriteDocument(Stream& stream, PageVector& pages);
// Reads the header and appends every page to the list. namedPyn: a stream without a
// signature is a version-1.0 document. Returns the version read, 0 when the stream is no
// document, -1 when its version is too new (already told). Throws ReadError; pages read
// before the error stay in the list.
int ReadDocumentPages(Stream& stream, bool namedPyn, bool apply, PageVector& pages);

// Writes all pages of the document; the old file is replaced only after every page was
// written. Sets the saved flag on success and clears it on failure.
bool SaveDocument(const QString& fileName);
// Writes the pages as a document of their own, such as objects saved from a group; the
// document's saved flag stays as it is. False, with the user told, on failure.
bool SavePages(const QString& fileName, PageVector& pages);
// Replaces the document by a file (insert false) or adds it to the document: its first
// page becomes one selected group on the current page, its further pages follow the
// current page. A file that is no document is taken as a picture.
bool OpenDocument(const QString& fileName, bool insert);
// Reads every page of a file into the list without touching the current page; a picture
// file becomes one page. False when the file could not be read (the user was told); pages
// read before an error stay in the list. The version read (0 for a picture) goes to
// *version when given.
bool ReadPagesInto(PageVector& pages, const QString& fileName, bool apply, int* version = nullptr);

// Loads a picture file as a page object, or returns null. Installed by the picture code;
// without it no file but a document can be opened.
using PictureFileLoader = std::unique_ptr<Tsimple> (*)(const QString& fileName);
// Returns the loader it replaces.
PictureFileLoader setPictureFileLoader(PictureFileLoader loader);

} // namespace papyrin
