#pragma once
// Groups of the older formats carry a formula-text caption. The formula text object
// installs readers that turn a caption into an object; until then an empty caption is read
// and dropped, and one with content is a read error naming its type.
#include <memory>

namespace papyrin {

class Stream;
class Tsimple;

// Reads a caption and returns the object, or null when all its lines are empty.
using CaptionReader = std::unique_ptr<Tsimple> (*)(Stream& stream);

// The caption of an older group: a complete record (type code, base record in the older
// layout, formula-text continuation).
std::unique_ptr<Tsimple> ReadVersion20Caption(Stream& stream);
// The caption of a version-1.0 group: a character block and an attribute block.
std::unique_ptr<Tsimple> ReadVersion10Caption(Stream& stream);

// Replace the readers (null puts back the ones that only accept empty captions).
void setVersion20CaptionReader(CaptionReader reader);
void setVersion10CaptionReader(CaptionReader reader);

} // namespace papyrin
