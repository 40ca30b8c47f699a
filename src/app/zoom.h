#pragma once
// Scales of the page view: the normal size that fits the printable width into the window,
// zoom steps of 1.2, the whole-page view, and which of these commands are possible. The
// page bitmap of a step must stay within a fixed memory budget: a bitmap above it counts
// as one that cannot be created.
#include <QSize>

#include <cstdint>
#include <functional>

namespace papyrin {

struct ProgramState;

// The page bitmap's memory limit (4 bytes a pixel).
inline constexpr int64_t PageBitmapBudget = 256LL * 1024 * 1024;
inline constexpr double ZoomFactor = 1.2;

bool fitsBitmapBudget(QSize size);
// The page bitmap for the current scales and paper size.
QSize pageBitmapSize(const ProgramState& st);
// Pixels per cm at normal size in portrait for the given usable width: the printable
// width (margins above 2 cm count as 2) plus 0.5 cm fills it.
double normalScaleX(double width, const ProgramState& st);

// What the zoom needs of the window: the scroll box and the page bitmap.
class SheetHost {
  public:
    virtual ~SheetHost() = default;
    // The scroll box's client area with room for its scroll bars.
    virtual QSize clientSize() const = 0;
    virtual int scrollBarExtent() const = 0;
    virtual double dpiX() const = 0;
    virtual double dpiY() const = 0;
    // Makes the page bitmap that size; false (the old one kept) when it cannot be made.
    virtual bool resizeBitmap(QSize size) = 0;
    // The scales changed: objects recompute their pixels, the rulers repaint.
    virtual void scalesChanged() = 0;
    virtual void RedrawPage() = 0;
    virtual void scrollToOrigin() = 0;
};

struct ZoomCommands {
    bool enlarge = true;   // "Ver&größern"
    bool reduce = true;    // "Ver&kleinern"
    bool wholePage = true; // "Seiten&ansicht"
    bool normal = false;   // "&Normalgröße"
};

class ZoomControl {
  public:
    explicit ZoomControl(SheetHost& host) : host_(host) {}

    // The normal-size scales and bitmap; true when the page is narrower than the view.
    bool NormalSize();
    void enlarge();
    void reduce();
    // The smallest step at which the whole page fits.
    void wholePage();
    void normalSize();
    // The tool button: whole page when possible, else back to normal size.
    void toggleWholePage();

    const ZoomCommands& commands() const { return commands_; }
    // Told whenever the enabled state of the commands may have changed.
    std::function<void()> onCommandsChanged;

  private:
    struct Step {
        double scaleX, scaleY;
        int32_t level;
    };
    static Step currentStep();
    // A bitmap for the new scales; when it cannot be made, the step before stays.
    void ResizeSheet(const Step& before);
    void reduceStep();
    void updateEnlarge();
    void changed();

    SheetHost& host_;
    ZoomCommands commands_;
};

} // namespace papyrin
