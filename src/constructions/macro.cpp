/*
 * Saves, loads, lists and plays construction macros. A macro is a TGeoKomplex whose leading
 * children are base objects that act as placeholders; prepareMacro moves them to the front and
 * gives each an instruction line. A file holds a 16-byte header, the construction's type code and
 * its record. Playback binds the front placeholder on each accepted click, in list order, and once
 * none is left moves the remaining dependent children into the target.
 */
#include "constructions/macro.h"

#include "constructions/construction_editing.h"
#include "constructions/geo_komplex.h"
#include "document/stream.h"
#include "platform/directories.h"
#include "platform/windows1252.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <map>

namespace papyrin {
namespace {

constexpr uint8_t PointCode = 13, LineCode = 2, CircleCode = 35;
constexpr int HeaderSize = 16;
constexpr int HeaderCompared = 11; // the length byte and the ten characters

const char* const Suffix = ".mak";

// Besides its own kind, a point placeholder accepts intersection points (38) and bound points
// (39), and a line placeholder accepts the line through two points (36) and the free leg (60).
bool fitsPlaceholder(uint8_t placeholder, uint8_t clicked) {
    switch (placeholder) {
    case PointCode:
        return clicked == PointCode || clicked == 38 || clicked == 39;
    case LineCode:
        return clicked == LineCode || clicked == 36 || clicked == 60;
    case CircleCode:
        return clicked == CircleCode || clicked == 37 || clicked == 61;
    default:
        return false;
    }
}

// number counts within one kind, so the second line gets "2.Linie". Every code other than line or
// point gets the circle wording.
QByteArray stepText(uint8_t code, int number) {
    const QByteArray n = QByteArray::number(number);
    if (code == LineCode) return "Klicken Sie auf die " + n + ".Linie.";
    if (code == PointCode) return "Klicken Sie auf den " + n + ".Punkt.";
    return "Klicken Sie auf den " + n + ".Kreis.";
}

[[noreturn]] void invalidMacro() {
    throw ReadError(QStringLiteral("Ungültiger Makro!"));
}

} // namespace

bool isBaseObject(const Tsimple* object) {
    return object && (object->TypeTag == PointCode || object->TypeTag == LineCode ||
                      object->TypeTag == CircleCode);
}

void prepareMacro(TGeoKomplex& macro) {
    // Example: children point, line, point, text become point, point, line, text, with the steps
    // "1.Punkt", "2.Punkt", "1.Linie".
    std::stable_partition(macro.Children.begin(), macro.Children.end(),
                          [](const auto& child) { return isBaseObject(child.get()); });
    std::map<uint8_t, int> counted;
    for (size_t i = 0; i < macro.Children.size(); ++i) {
        const Tsimple* child = macro.Children[i].get();
        if (!isBaseObject(child)) break;
        const int number = ++counted[child->TypeTag];
        // Existing steps are kept by position, and only base objects at or beyond their count get
        // a generated line.
        if (size_t(macro.MacroSteps.size()) <= i)
            macro.MacroSteps.append(stepText(child->TypeTag, number));
    }
}

bool isValidMacroName(const QString& name) {
    // The name is trimmed here as macroPath trims it, so the check matches the file name actually
    // used.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed == "." || trimmed == "..") return false;
    return !trimmed.contains('/') && !trimmed.contains('\\') && !trimmed.contains(QChar(0));
}

QByteArray macroHeader() {
    // Byte 0 is the length 10, then ten characters, and the last five bytes stay zero.
    QByteArray header(HeaderSize, '\0');
    header[0] = 10;
    header.replace(1, 10, "ZivOdoze10");
    return header;
}

QByteArray macroFileBytes(const TGeoKomplex& macro) {
    MemoryStream stream;
    stream.writeRaw(macroHeader().constData(), HeaderSize);
    if (!macro.SaveToStream(stream)) return {};
    return stream.data();
}

std::unique_ptr<TGeoKomplex> macroFromBytes(const QByteArray& bytes) {
    // A file needs the header plus at least the type-code byte, and only its first 11 bytes are
    // compared.
    if (bytes.size() < HeaderSize + 1 || bytes.left(HeaderCompared) != macroHeader().left(11))
        invalidMacro();
    MemoryStream stream(bytes);
    stream.seek(HeaderSize);
    if (stream.readByte() != TGeoKomplex::Code) invalidMacro();
    return std::make_unique<TGeoKomplex>(stream);
}

bool writeMacroFile(const QString& path, const TGeoKomplex& macro) {
    const QByteArray bytes = macroFileBytes(macro);
    if (bytes.isEmpty()) return false;
    // QSaveFile replaces the target only on commit; after a short write, cancelWriting discards
    // the partial data.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::unique_ptr<TGeoKomplex> readMacroFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReadError(QStringLiteral("Die Datei %1 kann nicht geöffnet werden.").arg(path));
    return macroFromBytes(file.readAll());
}

QString macroPath(const QString& name) {
    return QDir(ProgramDirectory()).filePath(name.trimmed() + Suffix);
}

std::vector<MacroEntry> availableMacros() {
    // Keyed by name, so an entry from the later directory overwrites an earlier one and the result
    // comes out sorted by name; chopped(4) drops ".mak".
    std::map<QString, QString> byName;
    // The user's own come last, so that they replace shipped ones of the same name.
    for (const QString& dir :
         {QDir(SharedDataDirectory()).filePath("makros"), ProgramDirectory()}) {
        const QFileInfoList files =
            QDir(dir).entryInfoList({QString("*") + Suffix}, QDir::Files | QDir::Readable);
        for (const QFileInfo& info : files)
            byName[info.fileName().chopped(4)] = info.absoluteFilePath();
    }
    std::vector<MacroEntry> result;
    for (const auto& [name, path] : byName)
        result.push_back({name, path});
    return result;
}

// ---------------------------------------------------------------------------------------

MacroPlayback::MacroPlayback(std::unique_ptr<TGeoKomplex> macro, TKomplex& target)
    : macro_(std::move(macro)), target_(target) {
    // With no leading base object there is nothing to click, so the objects are placed at once.
    if (macro_->Children.empty() || !isBaseObject(macro_->Children.front().get())) finish();
}

MacroPlayback::~MacroPlayback() = default;

QString MacroPlayback::instruction() const {
    if (finished_ || macro_->MacroSteps.isEmpty()) return {};
    return fromWindows1252(macro_->MacroSteps.front());
}

bool MacroPlayback::click(Tsimple& object) {
    if (finished_) return false;
    // The placeholder is always the front child. After every child's references are switched from
    // it, Take(0) removes it and drops the matching instruction.
    Tsimple* placeholder = macro_->Children.front().get();
    if (!fitsPlaceholder(placeholder->TypeTag, object.TypeTag)) return false;
    for (auto& child : macro_->Children)
        child->ReplaceReference(&object, placeholder);
    macro_->Take(0);
    if (!macro_->MacroSteps.isEmpty()) macro_->MacroSteps.removeFirst();
    if (macro_->Children.empty() || !isBaseObject(macro_->Children.front().get())) finish();
    return true;
}

void MacroPlayback::finish() {
    finished_ = true;
    // first marks where the appended objects begin in the target.
    const size_t first = target_.Children.size();
    while (!macro_->Children.empty()) {
        std::unique_ptr<Tsimple> object = macro_->Take(0);
        // Clearing the selection before MoveBy(0, 0) makes texts such as ttextA and tmess
        // recompute their place rather than move freely.
        object->IsSelected = false;
        Tsimple& placed = *object;
        target_.Add(std::move(object));
        placed.MoveBy(0, 0);
        placed.UpdatePixels();
    }
    // Only a target that is not a construction has the appended objects, from first on, passed to
    // freezeAll.
    if (!dynamic_cast<TGeoKomplex*>(&target_)) freezeAll(target_, first);
}

} // namespace papyrin
