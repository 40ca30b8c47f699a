#pragma once
// What one drawing is for: the target, the pixels per centimetre and the flags that make
// a page look different on paper than on the screen (no selection marks, guide lines or
// invisible objects, the printer's dash rule, bitmap transparency by preference). Every
// Draw gets one and reads it instead of the program state, so that output never changes
// what the screen shows and two threads can draw at once.
#include <cstdint>

namespace papyrin {

enum class RenderTarget : uint8_t {
    Screen,  // the page view and the previews of dialogs
    Export,  // pictures, PDF files and clipboard renderings
    Printer, // a printer or print preview
};

// The kind of sheet being drawn; every sheet is a worksheet for now.
enum class SheetKind : uint8_t {
    Worksheet,
};

struct RenderContext {
    RenderTarget Target = RenderTarget::Screen;
    double ScaleX = 1.0; // pixels per cm
    double ScaleY = 1.0;
    bool ThinDashes = true;          // non-solid pens drawn one pixel wide
    bool PictureTransparency = true; // bitmaps keep their transparent colour
    int32_t InvisibleColor = 0xC0C0C0;
    int32_t PaperColor = 0xFFFFFF;
    SheetKind Sheet = SheetKind::Worksheet;

    // True for anything but the screen.
    bool ForOutput() const { return Target != RenderTarget::Screen; }
};

// The screen at the view's scales and preferences.
RenderContext screenContext();
// The screen's flags at other scales (dialog previews).
RenderContext screenContext(double scaleX, double scaleY);
// An output target at the given scales, with the preferences for paper.
RenderContext outputContext(RenderTarget target, double scaleX, double scaleY);

} // namespace papyrin
