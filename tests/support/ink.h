#pragma once
// Renders compared with each other prove nothing when both are empty: the tests that
// compare two renders also check that one of them holds ink.
#include <QColor>

class QImage;

namespace papyrin::test {

// True when any pixel of the image differs from the paper colour.
bool hasInk(const QImage& image, QColor paper = Qt::white);

} // namespace papyrin::test
