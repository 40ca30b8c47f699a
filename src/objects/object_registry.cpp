// The one list of every kind of object the factories can read. Each kind registers its
// reader functions for the format versions it knows.
#include "objects/bezier.h"
#include "objects/circle.h"
#include "objects/hilfslinie.h"
#include "objects/line.h"
#include "objects/object_factory.h"
#include "objects/oval.h"
#include "objects/poly.h"
#include "objects/punkt.h"
#include "objects/rechteck.h"

namespace papyrin {

void registerObjectReaders() {
    registerRechteckReaders();
    registerOvalReaders();
    registerCircleReaders();
    registerLineReaders();
    registerHilfslinieReaders();
    registerPunktReaders();
    registerPolyReaders();
    registerBezierReaders();
}

} // namespace papyrin
