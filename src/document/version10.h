#pragma once
// Documents of version 1.0: no signature, the whole file is one page group, records are
// keyed by 16-bit kinds (1000 group, 1001 point, 1002 line, 1003 rectangle, 1004 ellipse,
// 1005 and 1006 graph, 1007 picture, 1008 polyline) and reals are Real48. Each kind of
// object registers the reader of its version-1.0 record.
#include <cstdint>
#include <memory>

namespace papyrin {

class Stream;
class Tsimple;
class TKomplex;

// Reads the record after its kind and the zero word; the object stays at (0, 0) and is
// placed by the group that reads it.
using Version10Reader = std::unique_ptr<Tsimple> (*)(Stream& stream);

void registerVersion10Reader(int16_t kind, Version10Reader reader);

// The header every version-1.0 object shares: Width, Height (Real48) and an ignored byte.
void readVersion10Header(Stream& stream, Tsimple& object);

// Reads the whole stream from its start as one page group, derives the margins from it
// and places it inside them. Throws ReadError.
std::unique_ptr<TKomplex> ReadVersion10Page(Stream& stream);

// Registers the version-1.0 factory and the group kind.
void registerVersion10Readers();

} // namespace papyrin
