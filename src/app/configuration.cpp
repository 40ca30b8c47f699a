/*
 * Reads and writes the configuration field by field. The order is a signature, three
 * length-prefixed strings, the fixed-size recent-file entries, flags and numbers split between the
 * program state and the Configuration record, then the default objects in DefaultObjectSlot order.
 * LoadConfigurationFile and SaveConfigurationFile wrap this around a MemoryStream that holds the
 * whole file. A broken file brings the defaults back and is deleted.
 */
#include "app/configuration.h"

#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/simple.h"
#include "document/stream.h"
#include "document/type_names.h"
#include "platform/directories.h"
#include "shapes/bezier.h"
#include "shapes/line.h"
#include "shapes/oval.h"
#include "shapes/poly.h"
#include "shapes/punkt.h"
#include "shapes/rechteck.h"
#include "text/text.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace papyrin {
namespace {

constexpr int RecentNameBytes = 255;

QByteArray readString(Stream& s) {
    const int32_t n = s.readInt32();
    return n < 1 ? QByteArray() : s.readBytes(n);
}

void writeString(Stream& s, const QByteArray& text) {
    s.writeLString(text);
}

// The bytes past the used part of the name are kept in slack, so writing the entry back reproduces
// all 255. Example: a length byte of 10 gives a 10-byte name and 245 bytes of slack.
RecentFileEntry readRecentEntry(Stream& s) {
    const uint8_t length = s.readByte();
    const QByteArray raw = s.readBytes(RecentNameBytes);
    RecentFileEntry e;
    e.name = raw.left(length);
    e.slack = raw.mid(length);
    e.date = s.readDouble();
    return e;
}

// The name is cut to 255 bytes so that its size fits the length byte. The old slack follows it,
// and the field is padded with zeros or cut to exactly 255. Example: a 300-byte name is written
// with length 255 and no slack at all.
void writeRecentEntry(Stream& s, const RecentFileEntry& e) {
    const QByteArray name = e.name.left(RecentNameBytes);
    QByteArray raw = name + e.slack;
    raw.resize(RecentNameBytes, '\0');
    s.writeByte(uint8_t(name.size()));
    s.writeBytes(raw.left(RecentNameBytes));
    s.writeDouble(e.date);
}

// A record whose type code is not the one its slot expects stops the read, with a message naming
// the expected type.
std::unique_ptr<Tsimple> readDefaultObject(Stream& s, uint8_t expected) {
    const uint8_t code = s.readByte();
    if (code != expected)
        throw ConfigError("Fehlerhafte Papyrin.cfg: Typ<>" + TypeName(expected) + ". ");
    return ObjectFactory(s, code);
}

std::unique_ptr<Tsimple> box5(std::unique_ptr<Tsimple> object) {
    object->SetWidth(5);
    object->SetHeight(5);
    return object;
}

// Ruling 0, size or spacing 0 or below, and margins below 0 leave what the ttext constructor set.
// Example: ("Arial", 0, 10, 0) changes only FontName and FontSize.
std::unique_ptr<Tsimple> textPrototype(const char* font, uint8_t ruling, double size,
                                       int32_t spacing, double margins = -1) {
    auto text = std::make_unique<ttext>();
    text->FontName = font;
    if (ruling) text->Ruling = ruling;
    if (size > 0) text->FontSize = size;
    if (spacing > 0) text->LineSpacing = spacing;
    if (margins >= 0) text->InnerLeft = text->InnerRight = margins;
    return text;
}

} // namespace

void SetDefaultSettings() {
    ProgramState& st = state();
    st.CurrentDirectory = StartDirectory();
    st.RulersVisible = false;
    CreateDefaultObjects();
}

// The objects are pushed in DefaultObjectSlot order, the order the file uses; the thirteenth, the
// Arial text, lands in DefaultHeaderFooterText.
void CreateDefaultObjects() {
    ensureObjectReaders();
    std::vector<std::unique_ptr<Tsimple>> objects;
    objects.push_back(box5(std::make_unique<TRechteck>()));
    objects.push_back(std::make_unique<ttext>());
    objects.push_back(std::make_unique<TBezier>());
    objects.push_back(box5(std::make_unique<TLine>()));
    objects.push_back(box5(std::make_unique<Toval>()));
    objects.push_back(std::make_unique<TPoly>());
    objects.push_back(std::make_unique<TPunkt>(0, 0));
    objects.push_back(textPrototype("Norda DS", RulingAllCells, 17, 100, 1.75));
    objects.push_back(textPrototype("Norda LA", RulingSchoolTwoBands, 18, 100));
    objects.push_back(textPrototype("Norda LA", RulingSchoolTwoBands, 18, 0));
    objects.push_back(textPrototype("Norda DS", RulingSchoolBaseLine, 18, 0));
    objects.push_back(std::make_unique<ttext>());
    objects.push_back(textPrototype("Arial", 0, 10, 0));
    state().DefaultObjects = std::move(objects);
}

bool ReadConfiguration(Stream& s, Configuration& config) {
    ensureObjectReaders();
    try {
        // A foreign or too-short file returns false before anything is assigned. After this check,
        // state fields change as they are read, while config receives the file-only fields only at
        // the end. A throw partway therefore leaves the state partly updated, and
        // LoadConfigurationFile answers that by setting the defaults again.
        if (s.remaining() < 4 || s.readInt32() != ConfigSignature) return false;
        ProgramState& st = state();
        Configuration c;
        st.CurrentDirectory = QFile::decodeName(readString(s));
        c.worksheetLibrary = readString(s);
        c.buildingBlockLibrary = readString(s);
        for (RecentFileEntry& e : c.recent)
            e = readRecentEntry(s);
        c.reserved = s.readByte();
        c.buildingBlockMode = s.readBool();
        st.OleInPlace = s.readBool();
        st.DashIgnoreOnPrint = s.readBool();
        st.DashIgnoreOnScreen = s.readBool();
        // The limit is read unsigned and written back as the int32 with the same bits, so the four
        // bytes match either way.
        st.PictureSizeLimit = s.readUInt32();
        st.ConvertQuotes = s.readBool();
        st.GridMagnetic = s.readBool();
        st.GridWidth = s.readDouble();
        st.GridHeight = s.readDouble();
        st.GridVisible = s.readBool();
        st.RulersVisible = s.readBool();
        st.PictureResolutionX = s.readDouble();
        st.PictureResolutionY = s.readDouble();
        c.pictureFlag1 = s.readByte();
        st.PicturePrintTransparency = s.readBool();
        c.pictureFlag3 = s.readByte();
        std::vector<std::unique_ptr<Tsimple>> objects;
        // DefaultObjects is replaced only after all 13 records were read, so a bad record leaves
        // the old objects in place.
        for (uint8_t code : DefaultObjectCodes)
            objects.push_back(readDefaultObject(s, code));
        st.DefaultObjects = std::move(objects);
        config = std::move(c);
        return true;
    } catch (const ConfigError&) {
        throw;
    } catch (const std::exception&) {
        throw ConfigError(QString());
    }
}

void WriteConfiguration(Stream& s, const Configuration& config) {
    const ProgramState& st = state();
    s.writeInt32(ConfigSignature);
    writeString(s, QFile::encodeName(st.CurrentDirectory));
    writeString(s, config.worksheetLibrary);
    writeString(s, config.buildingBlockLibrary);
    for (const RecentFileEntry& e : config.recent)
        writeRecentEntry(s, e);
    s.writeByte(config.reserved);
    s.writeBool(config.buildingBlockMode);
    s.writeBool(st.OleInPlace);
    s.writeBool(st.DashIgnoreOnPrint);
    s.writeBool(st.DashIgnoreOnScreen);
    s.writeInt32(int32_t(uint32_t(st.PictureSizeLimit)));
    s.writeBool(st.ConvertQuotes);
    s.writeBool(st.GridMagnetic);
    s.writeDouble(st.GridWidth);
    s.writeDouble(st.GridHeight);
    s.writeBool(st.GridVisible);
    s.writeBool(st.RulersVisible);
    s.writeDouble(st.PictureResolutionX);
    s.writeDouble(st.PictureResolutionY);
    s.writeByte(config.pictureFlag1);
    s.writeBool(st.PicturePrintTransparency);
    s.writeByte(config.pictureFlag3);
    for (const auto& object : st.DefaultObjects)
        object->SaveToStream(s);
}

ConfigLoad LoadConfigurationFile(const QString& fileName, Configuration& config, QString* message) {
    QFile file(fileName);
    // The result is Missing when the file cannot be opened, and Ignored when the signature is not
    // ours.
    if (!file.open(QIODevice::ReadOnly)) return ConfigLoad::Missing;
    MemoryStream s(file.readAll());
    file.close();
    try {
        return ReadConfiguration(s, config) ? ConfigLoad::Loaded : ConfigLoad::Ignored;
    } catch (const ConfigError& e) {
        SetDefaultSettings();
        config = Configuration{};
        QFile::remove(fileName);
        if (message)
            *message = e.message() + "papyrin.cfg wird gelöscht. Starten Sie das Programm neu.";
        return ConfigLoad::Broken;
    }
}

bool SaveConfigurationFile(const QString& fileName, const Configuration& config) {
    MemoryStream s;
    // The file is serialised into memory first, so if that throws, the file on disk is not
    // touched. QSaveFile then replaces the target only on commit, after every byte was written.
    try {
        WriteConfiguration(s, config);
    } catch (const std::exception&) {
        return false;
    }
    QSaveFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(s.data()) == s.data().size() &&
           file.commit();
}

QString ConfigurationPath() {
    return QDir(ProgramDirectory()).filePath(ConfigFileName);
}

} // namespace papyrin
