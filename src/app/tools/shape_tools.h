#pragma once
// The tools that draw a shape by its box: press at one corner, drag, release. Lines,
// rectangles and ellipses differ only in the object they make and in how the dragged
// distance sizes its box.
#include "app/tools/tool.h"
#include "document/simple.h"

namespace papyrin {

class ShapeTool : public Tool {
  public:
    using Tool::Tool;
    ~ShapeTool() override;

    bool press(const Pointer& at) override;
    void move(const Pointer& to) override;
    void release(const Pointer& at) override;

  protected:
    virtual std::unique_ptr<Tsimple> newShape() const = 0;
    // Sizes the box for the pointer at `to` after a press at `from`; Ctrl held (`even`)
    // makes the box square. The box keeps its corner at `from`.
    virtual void size(Tsimple& shape, QPointF from, QPointF to, bool even) const;

  private:
    std::unique_ptr<Tsimple> shape_;
    QPointF from_;
};

class RectangleShapeTool : public ShapeTool {
  public:
    using ShapeTool::ShapeTool;

  protected:
    std::unique_ptr<Tsimple> newShape() const override;
};

// Ctrl makes the line horizontal or vertical, whichever is nearer.
class LineShapeTool : public ShapeTool {
  public:
    using ShapeTool::ShapeTool;

  protected:
    std::unique_ptr<Tsimple> newShape() const override;
    void size(Tsimple& shape, QPointF from, QPointF to, bool even) const override;
};

// The ellipse grows about the pressed point; Ctrl makes it a circle.
class EllipseShapeTool : public ShapeTool {
  public:
    using ShapeTool::ShapeTool;

  protected:
    std::unique_ptr<Tsimple> newShape() const override;
    void size(Tsimple& shape, QPointF from, QPointF to, bool even) const override;
};

} // namespace papyrin
