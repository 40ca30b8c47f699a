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

// The kind of sheet being drawn: what becomes of solution objects and gap texts.
enum class SheetKind : uint8_t {
    TaskSheet,       // solutions left out, gaps blank with a writing line
    SolutionSheet,   // everything drawn plainly
    ScreenSolutions, // the screen showing solutions: drawn with a mark of their own
    ScreenTask,      // the screen hiding them: solutions faint, gaps as on the task sheet
};

struct RenderContext {
    RenderTarget Target = RenderTarget::Screen;
    double ScaleX = 1.0; // pixels per cm
    double ScaleY = 1.0;
    bool ThinDashes = true;          // non-solid pens drawn one pixel wide
    bool PictureTransparency = true; // bitmaps keep their transparent colour
    int32_t InvisibleColor = 0xC0C0C0;
    int32_t PaperColor = 0xFFFFFF;
    SheetKind Sheet = SheetKind::TaskSheet;
    // Letters drawn again and again on the window's thread (the text being edited) may be
    // blended by the program from kept glyph coverage; the pixels are the same.
    bool KeepLetters = false;

    // True for anything but the screen.
    bool ForOutput() const { return Target != RenderTarget::Screen; }
    // Gaps are drawn as blank space with a writing line.
    bool BlankGaps() const {
        return Sheet == SheetKind::TaskSheet || Sheet == SheetKind::ScreenTask;
    }
    // Solutions and gaps carry the screen's solution tint.
    bool TintSolutions() const { return Sheet == SheetKind::ScreenSolutions; }
};

// The screen at the view's scales and preferences.
RenderContext screenContext();
// The screen's flags at other scales (dialog previews).
RenderContext screenContext(double scaleX, double scaleY);
// An output target at the given scales, with the preferences for paper; it draws the task
// sheet unless the caller asks for another.
RenderContext outputContext(RenderTarget target, double scaleX, double scaleY);

} // namespace papyrin
