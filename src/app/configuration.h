#pragma once
// The configuration file "PAPYRIN.CFG": what carries the settings, the recent files and
// the default objects from one run to the next. Binary, little-endian, no padding; read
// and written field by field so that a file read and written back is the same to the
// byte. The model part works on streams and needs no widgets.
#include "app/recent_files.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <stdexcept>

namespace papyrin {

class Stream;

inline constexpr int32_t ConfigSignature = 2001001;
inline constexpr const char* ConfigFileName = "PAPYRIN.CFG";

// Positions of the default objects in the program state, the order of the file.
enum DefaultObjectSlot {
    DefaultRectangle,
    DefaultText,
    DefaultCurve,
    DefaultLine,
    DefaultEllipse,
    DefaultPolyline,
    DefaultPoint,
    DefaultTextPrototype1,
    DefaultHeaderFooterText = DefaultTextPrototype1 + 5,
    DefaultObjectCount
};
// The type code each default object record must begin with.
inline constexpr uint8_t DefaultObjectCodes[DefaultObjectCount] = {3, 8, 12, 2, 4, 11, 13,
                                                                   8, 8, 8,  8, 8, 8};

// What the file holds besides the program state.
struct Configuration {
    QByteArray worksheetLibrary;     // the library last opened for worksheets
    QByteArray buildingBlockLibrary; // ... and for building blocks
    RecentFileList recent;
    uint8_t reserved = 68;          // unused; written back as read
    bool buildingBlockMode = false; // the library browser was last opened for blocks
    uint8_t pictureFlag1 = 1;       // unused; written back as read
    uint8_t pictureFlag3 = 1;       // unused; written back as read
};

// A file that cannot be used: the message tells which record was wrong (empty for other
// failures).
class ConfigError : public std::runtime_error {
  public:
    explicit ConfigError(const QString& message)
        : std::runtime_error("configuration"), message_(message) {}
    QString message() const { return message_; }

  private:
    QString message_;
};

// The program's settings and the 13 default objects as a new program run has them.
void SetDefaultSettings();
void CreateDefaultObjects();

// Reads the whole file into the program state and the configuration. False, with nothing
// changed, when the signature is not ours. Throws ConfigError when the file is broken.
bool ReadConfiguration(Stream& stream, Configuration& config);
// Writes every field from the program state and the configuration.
void WriteConfiguration(Stream& stream, const Configuration& config);

// The file level. Loading: Missing and Ignored leave the defaults; Broken has set the
// defaults again, deleted the file and put the message to show in *message.
enum class ConfigLoad { Missing, Ignored, Loaded, Broken };
ConfigLoad LoadConfigurationFile(const QString& fileName, Configuration& config, QString* message);
// Replaces the file only once it was written completely; false on any failure.
bool SaveConfigurationFile(const QString& fileName, const Configuration& config);
// The file in the program directory.
QString ConfigurationPath();

} // namespace papyrin
