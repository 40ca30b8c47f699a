#pragma once
// The polyline and curve tools. Each press adds a vertex, which follows the pointer while
// the button is held; a press on the first or the last vertex ends the figure, and so
// does any command or another tool. A press on a vertex of a figure already on the page,
// while none is being built, drags that vertex.
#include "app/tools/tool.h"
#include "shapes/poly.h"

namespace papyrin {

class FigureTool : public Tool {
  public:
    using Tool::Tool;
    ~FigureTool() override;

    bool press(const Pointer& at) override;
    void move(const Pointer& to) override;
    void release(const Pointer& at) override;
    bool inProgress() const override { return building_; }
    void cancel() override;

  protected:
    virtual std::unique_ptr<TPoly> newFigure() const = 0;

  private:
    bool grabVertex(const Pointer& at);
    void addVertex(QPointF cm, uint8_t keys);
    void endVertexDrag(uint8_t keys);

    std::unique_ptr<TPoly> figure_; // the figure being built, until it goes on the page
    bool building_ = false;
    TPoly* edited_ = nullptr;    // a figure on the page whose vertex is dragged
    TPoly* following_ = nullptr; // the figure whose vertex follows the pointer
    int vertex_ = -1;
    PixelRect before_;
};

class PolylineFigureTool : public FigureTool {
  public:
    using FigureTool::FigureTool;

  protected:
    std::unique_ptr<TPoly> newFigure() const override;
};

class CurveFigureTool : public FigureTool {
  public:
    using FigureTool::FigureTool;

  protected:
    std::unique_ptr<TPoly> newFigure() const override;
};

} // namespace papyrin
