#include "document/object_factory.h"

#include "document/simple.h"
#include "document/stream.h"
#include "document/type_names.h"

#include <array>
#include <map>
#include <mutex>

namespace papyrin {
namespace {

struct Factory {
    std::array<ObjectReader, 256> readers{};
    ObjectReader fallback = nullptr;
};

std::map<int, Factory>& factories() {
    static std::map<int, Factory> f;
    return f;
}

int& currentVersion() {
    static int v = 30;
    return v;
}

} // namespace

void ensureObjectReaders() {
    static std::once_flag once;
    std::call_once(once, registerObjectReaders);
}

void registerObjectReader(int version, uint8_t code, ObjectReader reader) {
    factories()[version].readers[code] = reader;
}

void registerFallbackReader(int version, ObjectReader reader) {
    factories()[version].fallback = reader;
}

std::unique_ptr<Tsimple> ObjectFactory(Stream& stream, uint8_t code) {
    ensureObjectReaders();
    const int version = currentVersion();
    // The current format keeps flags in the top bit of the code; the older ones do not.
    const uint8_t key = version >= 30 ? (code & 0x7F) : code;
    const Factory& f = factories()[version];
    if (ObjectReader r = f.readers[key]) return r(stream, key);
    if (f.fallback) return f.fallback(stream, key);
    throwUnreadableObject(key, key);
}

void throwUnreadableObject(uint8_t nameCode, uint8_t code) {
    throw ReadError(QStringLiteral("Objekttyp \"%1\" (%2) kann nicht gelesen werden.")
                        .arg(TypeName(nameCode))
                        .arg(code));
}

namespace {

constexpr int MaxNesting = 400;

int& nestingDepth() {
    static thread_local int depth = 0;
    return depth;
}

} // namespace

ReadNesting::ReadNesting() {
    if (++nestingDepth() > MaxNesting) {
        --nestingDepth();
        throw ReadError(QStringLiteral("Ungültiges Objekt gelesen."));
    }
}

ReadNesting::~ReadNesting() {
    --nestingDepth();
}

int currentFactoryVersion() {
    return currentVersion();
}

FactoryVersionScope::FactoryVersionScope(int version) {
    currentVersion() = version;
}
FactoryVersionScope::~FactoryVersionScope() {
    currentVersion() = 30;
}

} // namespace papyrin
