// The one list of every kind of object the factories can read. Each kind registers its
// reader functions for the format versions it knows.
#include "objects/object_factory.h"
#include "text/text_import.h"

namespace papyrin {

void registerObjectReaders() { registerTextReaders(); }

} // namespace papyrin
