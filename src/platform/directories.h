#pragma once
// Where the program keeps its files, and the temporary file names.
#include <QString>

namespace papyrin {

// The name pattern of the program's temporary files, "Papyrin~XXXXXX.~pp" in the system's
// temporary directory, for QTemporaryFile: a fixed name there could be created in
// advance by another user of the machine (as a link to one of the user's files).
QString TempFileTemplate();
// Deletes a file, ignoring every error.
void DeleteFileQuietly(const QString& name);

// The first call stores the program's directory and the working directory.
void CaptureDirectories();
// The per-user directory that holds the files the program keeps for itself (configuration,
// macros, character sets): the application configuration location, or the directory given
// with --home. Created on first use.
QString ProgramDirectory();
void setProgramDirectory(const QString& dir);
// The working directory at start.
QString StartDirectory();
// Where the files shipped with the program are installed (share/papyrin).
QString SharedDataDirectory();

} // namespace papyrin
