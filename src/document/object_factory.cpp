/*
 * Keeps one table of reader functions per format version, indexed by a record's type code, and
 * dispatches each record to its reader or to the version's fallback. The stream carries the
 * version (set for a scope by FactoryVersionScope) and a nesting count that ReadNesting guards.
 * Readers are registered once, on the first read. From version 30 on, the solution mark in the
 * code's top bit is put on the created object while marks are read.
 */
#include "document/object_factory.h"

#include "document/simple.h"
#include "document/stream.h"
#include "document/type_names.h"

#include <array>
#include <atomic>
#include <map>
#include <mutex>

namespace papyrin {
namespace {

// Its 256 entries cover every uint8_t code; a null entry means the code has no reader.
struct Factory {
    std::array<ObjectReader, 256> readers{};
    ObjectReader fallback = nullptr;
};

std::map<int, Factory>& factories() {
    // Built on the first call, whatever order the registering callers run in.
    static std::map<int, Factory> f;
    return f;
}

std::atomic<bool> marksRead{true};

// A null result passes through without a mark.
std::unique_ptr<Tsimple> marked(std::unique_ptr<Tsimple> object, bool solution) {
    if (object) object->IsSolution = solution;
    return object;
}

} // namespace

void setSolutionMarksRead(bool on) {
    marksRead = on;
}

bool solutionMarksRead() {
    return marksRead;
}

void ensureObjectReaders() {
    // Registration runs only on the first call, even when several threads arrive at once.
    static std::once_flag once;
    std::call_once(once, registerObjectReaders);
}

void registerObjectReader(int version, uint8_t code, ObjectReader reader) {
    // Registering the same version and code again replaces the earlier reader.
    factories()[version].readers[code] = reader;
}

void registerFallbackReader(int version, ObjectReader reader) {
    factories()[version].fallback = reader;
}

std::unique_ptr<Tsimple> ObjectFactory(Stream& stream, uint8_t code) {
    ensureObjectReaders();
    const int version = stream.factoryVersion();
    // The current format keeps flags in the top bit of the code; the older ones do not.
    const uint8_t key = version >= 30 ? (code & 0x7F) : code;
    // The flag is masked off for the lookup, so in version 30 a code with the flag and the same
    // code without it reach the same reader.
    const bool solution = version >= 30 && (code & SolutionCodeBit) && marksRead;
    // A version that was never registered gets an empty table here and ends in the throw below.
    const Factory& f = factories()[version];
    if (ObjectReader r = f.readers[key]) return marked(r(stream, key), solution);
    if (f.fallback) return marked(f.fallback(stream, key), solution);
    throwUnreadableObject(key, key);
}

void throwUnreadableObject(uint8_t nameCode, uint8_t code) {
    throw ReadError(QStringLiteral("Objekttyp \"%1\" (%2) kann nicht gelesen werden.")
                        .arg(TypeName(nameCode))
                        .arg(code));
}

namespace {

constexpr int MaxNesting = 400;

} // namespace

ReadNesting::ReadNesting(Stream& stream) : stream_(stream) {
    // The check comes before the increment, so at most MaxNesting levels are open at once. A throw
    // here leaves the count unchanged, because a destructor does not run for a constructor that
    // throws.
    if (stream.nesting_ >= MaxNesting)
        throw ReadError(QStringLiteral("Ungültiges Objekt gelesen."));
    ++stream.nesting_;
}

ReadNesting::~ReadNesting() {
    --stream_.nesting_;
}

FactoryVersionScope::FactoryVersionScope(Stream& stream, int version)
    : stream_(stream), previous_(stream.factoryVersion_) {
    stream.factoryVersion_ = version;
}

FactoryVersionScope::~FactoryVersionScope() {
    stream_.factoryVersion_ = previous_;
}

} // namespace papyrin
