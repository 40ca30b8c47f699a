#pragma once
// What the fuzz targets share: an application object without a display, and the input
// as a stream.
#include "document/program_state.h"
#include "document/stream.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

namespace papyrin::fuzz {

// Fonts and painters need an application object; drawing happens at 20 pixels per cm.
inline void startOffscreenApplication(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    state().ScaleX = state().ScaleY = 20;
}

// The input after its first byte, which the targets use to choose what to read.
inline MemoryStream streamAfterFirstByte(const uint8_t* data, size_t size) {
    return MemoryStream(
        QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)));
}

} // namespace papyrin::fuzz
