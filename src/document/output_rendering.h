#pragma once
// Rendering for output: what the objects draw differs on screen and on paper (no
// selection marks, no guide lines, invisible objects left out, the dash-width rule of
// the printer, bitmap transparency by the picture preference). Every path that draws for
// output (export, clipboard renderings, printing) sets it through OutputRendering, so
// that the objects ask one question: renderingForOutput().
#include <cstdint>
#include <vector>

namespace papyrin {

class Tsimple;

enum class RenderTarget : uint8_t {
    Screen,  // the page view
    Export,  // pictures, PDF files and clipboard renderings
    Printer, // a printer or print preview
};

// True while anything but the screen is drawn on.
bool renderingForOutput();

// Sets the target and the scales for its lifetime; the given objects' pixel copies follow
// the scales and come back with them. Nests: the previous target and scales return.
class OutputRendering {
  public:
    explicit OutputRendering(RenderTarget target);
    OutputRendering(RenderTarget target, double scaleX, double scaleY,
                    std::vector<Tsimple*> objects);
    ~OutputRendering();
    OutputRendering(const OutputRendering&) = delete;
    OutputRendering& operator=(const OutputRendering&) = delete;

  private:
    std::vector<Tsimple*> objects_;
    double oldX_, oldY_;
    RenderTarget oldTarget_;
    bool scaled_ = false;
};

} // namespace papyrin
