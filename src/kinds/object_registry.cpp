// The one list of every kind of object the factories can read. Each kind registers its
// reader functions for the format versions it knows.
#include "document/object_factory.h"

#include "constructions/geo_komplex.h"
#include "document/komplex.h"
#include "document/version10.h"
#include "graphs/graph_kinds.h"
#include "pictures/bild.h"
#include "pictures/ole_object.h"
#include "pictures/picture_version10.h"
#include "shapes/bezier.h"
#include "shapes/circle.h"
#include "shapes/hilfslinie.h"
#include "shapes/line.h"
#include "shapes/oval.h"
#include "shapes/poly.h"
#include "shapes/punkt.h"
#include "shapes/rechteck.h"
#include "shapes/shapes_version10.h"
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
    registerConstructionReaders();
    registerGraphKinds();
}

} // namespace papyrin
