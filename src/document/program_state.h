#pragma once
// The state the view shares with the model: view scales, grid, the current drawing
// attributes, preferences and the view hooks (the document is document/document.h). One
// instance, reached through state(); tests get a fresh one for every test.
#include "document/attributes.h"
#include "document/tool_mode.h"
#include "platform/pixel_rect.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace papyrin {

class Tsimple;
class TKomplex;
class TSeite;
class ViewCanvas;
class EmbeddingContainer;

// The current pen: 0.3 mm black until the user chooses another.
struct LineDefaults : LineAttributes {
    LineDefaults() : LineAttributes{0x000000, 0, 0.3} {}
    LineDefaults(int32_t colour, uint8_t style, double width)
        : LineAttributes{colour, style, width} {}
    explicit LineDefaults(const LineAttributes& pen) : LineAttributes(pen) {}
};

struct FillDefaults : FillAttributes {
    bool Rounded = false;
    double CornerFactor = 0.1;
};

struct ArrowDefaults {
    bool AtEnd = false;
    bool AtStart = false;
    double Length = 0.4; // cm
    int32_t Angle = 40;  // degrees, full opening
    uint8_t Style = 0;   // open
};

struct OvalDefaults {
    int32_t StartAngle = 0;
    int32_t EndAngle = 3600;
    uint8_t OvalKind = 0;
    bool ShowCentre = false;
    bool ShowFoci = false;
};

struct PointDefaults {
    uint8_t Shape = 0;  // cross
    double Width = 0.2; // cm
    double Height = 0.2;
};

// The current text attributes: new text objects take them, a selected text publishes its
// own back, and the text palettes and dialog edit them.
struct TextDefaults {
    int32_t Color = 0x000000; // text colour
    int32_t RulingColour = 0x000000;
    double FontSize = 12; // points
    bool Outline = false;
    double Shift = 0;      // baseline raise of new characters, cm
    uint8_t FontStyle = 0; // 1 bold, 2 italic, 4 underline
    QByteArray FontName = "Arial";
    uint8_t Ruling = 1;
    double CellWidth = 0.5, CellHeight = 0.5;
    double SuperShift = 0.4, SubShift = -0.3, IndexScale = 0.6;
    bool LeftEdge = true, RightEdge = true;
    double InnerLeft = 0.1, InnerRight = 0.1, InnerTop = 0.1, InnerBottom = 0.1;
    int32_t LineSpacing = 120; // per cent of the font height
    uint8_t Alignment = 0;     // 0 left, 1 right, 2 centred
    int32_t VCenter = 0;
    uint8_t FixedSize = 3;
};

struct ProgramState {
    ProgramState();
    ~ProgramState();
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

    // View
    double ScaleX = 1.0;
    double ScaleY = 1.0;
    int32_t HandleWidth = 7;
    int32_t HandleHeight = 7;
    int32_t HiddenMarks = 0;    // selection marks stay off the view while positive (HiddenMarks)
    ViewCanvas* View = nullptr; // the page view, absent in batch use and tests
    TKomplex* CurrentPage = nullptr;      // the container under editing
    Tsimple* PageFrame = nullptr;         // the margin frame drawn on the paper
    std::function<void()> RefreshToolbar; // selection-changed notifier
    int32_t PaperColor = 0xFFFFFF;
    uint8_t ToolMode = ArrowTool;      // a ToolModeValue
    int32_t InvisibleColor = 0xC0C0C0; // how invisible objects show on screen
    bool ShowSolutions = true;         // solution objects and gaps shown on the screen

    // Grid (the page layout belongs to the document)
    bool GridMagnetic = false;
    bool GridVisible = false;
    double GridWidth = 0.5;
    double GridHeight = 0.5;

    // Current attributes that new objects take and a selected object publishes
    LineDefaults Line;
    FillDefaults Fill;
    ArrowDefaults Arrow;
    OvalDefaults Oval;
    PointDefaults Point;
    int32_t FreeLegAngle = 900; // tenths of a degree: the angle of new free legs
    QStringList RecentColours;  // the colour dialog's custom colours, six hex digits each
    TextDefaults Text;

    // Preferences
    bool DashIgnoreOnPrint = true;  // dashed lines one pixel wide in print and export
    bool DashIgnoreOnScreen = true; // the same on the screen
    bool ConvertQuotes = true;      // typed double quotes become typographic quotes

    // Pictures: a bitmap's pixels per cm on paper (the printer's resolution of the last
    // print), the data size above which pictures are reduced, and whether bitmap
    // transparency is kept in print and export.
    double PictureResolutionX = 300 / 2.54;
    double PictureResolutionY = 300 / 2.54;
    int64_t PictureSizeLimit = 1000000;
    bool PicturePrintTransparency = true;
    // Where embedded objects are edited; absent in batch use.
    EmbeddingContainer* Embedding = nullptr;

    // Main window
    int32_t ZoomLevel = 0;      // steps of 1.2 above the normal size
    int32_t MaxZoomLevel = 100; // lowered when a page bitmap of a step cannot be made
    bool RulersVisible = false;
    bool OleInPlace = true;   // embedded objects are edited in place
    QString CurrentDirectory; // where the file dialogs start
    // The "Voreinstellung" objects in the order of the configuration file: rectangle,
    // text, curve, line, ellipse, polyline, point and six text prototypes (the last one
    // gives the header and footer their font).
    std::vector<std::unique_ptr<Tsimple>> DefaultObjects;
};

ProgramState& state();

// Replaces the state by a fresh one (tests, new program run).
void resetState();

} // namespace papyrin
