// The one list of every kind of object the factories can read. Each kind registers its
// reader functions for the format versions it knows.
#include "objects/object_factory.h"

#include "objects/bezier.h"
#include "objects/bild.h"
#include "objects/circle.h"
#include "objects/hilfslinie.h"
#include "objects/komplex.h"
#include "objects/line.h"
#include "objects/ole_object.h"
#include "objects/oval.h"
#include "objects/picture_version10.h"
#include "objects/poly.h"
#include "objects/punkt.h"
#include "objects/rechteck.h"
#include "objects/shapes_version10.h"
#include "objects/version10.h"
#include "text/text_import.h"

namespace papyrin {

void registerObjectReaders() {
    registerGroupReaders();
    registerVersion10Readers();
    registerRechteckReaders();
    registerOvalReaders();
    registerCircleReaders();
    registerLineReaders();
    registerHilfslinieReaders();
    registerPunktReaders();
    registerPolyReaders();
    registerBezierReaders();
    registerShapeVersion10Readers();
    registerTextReaders();
    registerBildReaders();
    registerOleReaders();
    registerPictureVersion10Reader();
}

} // namespace papyrin
