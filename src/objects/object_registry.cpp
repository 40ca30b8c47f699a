// The one list of every kind of object the factories can read. Each kind registers its
// reader functions for the format versions it knows.
#include "objects/object_factory.h"

#include "objects/komplex.h"
#include "objects/version10.h"

namespace papyrin {

void registerObjectReaders() {
    registerGroupReaders();
    registerVersion10Readers();
}

} // namespace papyrin
