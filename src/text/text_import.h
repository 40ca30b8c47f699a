#pragma once
// The text records of the older document format, converted into text objects.
#include <memory>

namespace papyrin {

class Stream;
class ttext;

// A text (code 8): box, colour, letter spacing, style, face, size, alignment and lines.
std::unique_ptr<ttext> readTextV20(Stream& stream);
// A checkered area (code 9, "Karo"): box, pen and cell size; it becomes a text on cells.
std::unique_ptr<ttext> readKaroV20(Stream& stream);

// Registers the readers of text and formula text with the object factories.
void registerTextReaders();

} // namespace papyrin
