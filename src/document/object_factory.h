#pragma once
// Re-creates objects from their records: the type code (first byte of a record) selects a
// reader function of the factory for the format version being read. Every kind of object
// registers its readers in registerObjectReaders().
#include "document/simple.h"

#include <cstdint>
#include <memory>

namespace papyrin {

class Stream;

// Reads the record that follows the type code.
using ObjectReader = std::unique_ptr<Tsimple> (*)(Stream& stream, uint8_t code);

void registerObjectReader(int version, uint8_t code, ObjectReader reader);

// The reader of a kind whose stream constructor reads its record in the given layout.
template <typename T, RecordFormat F> std::unique_ptr<Tsimple> readRecord(Stream& stream, uint8_t) {
    return std::make_unique<T>(stream, F);
}
// The same for a kind that has one record layout only.
template <typename T> std::unique_ptr<Tsimple> readRecord(Stream& stream, uint8_t) {
    return std::make_unique<T>(stream);
}
// The reader for every code the version has no reader of its own for.
void registerFallbackReader(int version, ObjectReader reader);

// Creates the object of the record whose type code was just read, with the factory of the
// stream's version (30 unless an older file is being read). Throws ReadError.
std::unique_ptr<Tsimple> ObjectFactory(Stream& stream, uint8_t code);

// Test hook: whether readers take the solution mark from a code's top bit (true), or read
// as a program that knows nothing of solutions would.
void setSolutionMarksRead(bool on);
bool solutionMarksRead();

// Throws the read error for a record whose class cannot be read: it names the type (the
// entry of nameCode in the type-name table) and the code read.
[[noreturn]] void throwUnreadableObject(uint8_t nameCode, uint8_t code);

// Selects the factory of a version for the records of one stream for its lifetime; the
// stream's previous version is back afterwards, also when reading failed.
class FactoryVersionScope {
  public:
    FactoryVersionScope(Stream& stream, int version);
    ~FactoryVersionScope();
    FactoryVersionScope(const FactoryVersionScope&) = delete;
    FactoryVersionScope& operator=(const FactoryVersionScope&) = delete;

  private:
    Stream& stream_;
    int previous_;
};

// Counts the levels of nested records being read from a stream and refuses a nesting
// deeper than any real document has, so that a hostile file cannot exhaust the stack.
// Throws ReadError.
class ReadNesting {
  public:
    explicit ReadNesting(Stream& stream);
    ~ReadNesting();
    ReadNesting(const ReadNesting&) = delete;
    ReadNesting& operator=(const ReadNesting&) = delete;

  private:
    Stream& stream_;
};

// Registers the readers of every kind of object (called once, before the first read).
void registerObjectReaders();
// Registers them unless that happened already; every reader and hook is then in place.
void ensureObjectReaders();

} // namespace papyrin
