#pragma once
// The state the whole program shares: view scales, page layout, grid, the current drawing
// attributes and the view hooks. One instance, reached through state(); tests get a fresh
// one for every test.
#include "objects/pixel_rect.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

namespace papyrin {

class Tsimple;
class ViewCanvas;

struct LineDefaults {
    int32_t PenColor = 0x000000;
    uint8_t PenStyle = 0;
    double PenWidth = 0.3; // mm
};

struct FillDefaults {
    uint8_t FillStyle = 1;          // clear
    int32_t FillColor = 0xFFFFFF;   // white
    int32_t BkMode = 1;             // transparent
    bool Rounded = false;
    double CornerFactor = 0.1;
};

// The current text attributes: new text objects take them, a selected text publishes its
// own back, and the text palettes and dialog edit them.
struct TextDefaults {
    int32_t Color = 0x000000;        // text colour
    int32_t RulingColour = 0x000000;
    double FontSize = 12;            // points
    bool Outline = false;
    double Shift = 0;                // baseline raise of new characters, cm
    uint8_t FontStyle = 0;           // 1 bold, 2 italic, 4 underline
    QByteArray FontName = "Arial";
    uint8_t Ruling = 1;
    double CellWidth = 0.5, CellHeight = 0.5;
    double SuperShift = 0.4, SubShift = -0.3, IndexScale = 0.6;
    bool LeftEdge = true, RightEdge = true;
    double InnerLeft = 0.1, InnerRight = 0.1, InnerTop = 0.1, InnerBottom = 0.1;
    int32_t LineSpacing = 120;       // per cent of the font height
    uint8_t Alignment = 0;           // 0 left, 1 right, 2 centred
    int32_t VCenter = 0;
    uint8_t FixedSize = 3;
};

struct ProgramState {
    // View
    double ScaleX = 1.0;
    double ScaleY = 1.0;
    int32_t HandleWidth = 7;
    int32_t HandleHeight = 7;
    ViewCanvas* View = nullptr;          // the page view, absent in batch use and tests
    Tsimple* CurrentPage = nullptr;      // the container under editing
    Tsimple* PageFrame = nullptr;        // the margin frame drawn on the paper
    std::function<void()> RefreshToolbar; // selection-changed notifier
    uint8_t DragZone = 0;
    bool RenderingForExport = false;
    int32_t PaperColor = 0xFFFFFF;
    uint8_t ToolMode = 1;
    uint8_t KeyModifiers = 0; // keys held during the current mouse action: 1 Shift, 2 Alt, 4 Ctrl

    // Page layout and grid
    double PageWidthCm = 21.0;
    double PageHeightCm = 29.6;
    double MarginLeft = 2.0;
    double MarginRight = 2.0;
    double MarginTop = 2.0;
    double MarginBottom = 2.0;
    uint8_t Orientation = 0; // 0 portrait, 1 landscape
    bool GridMagnetic = false;
    bool GridVisible = false;
    double GridWidth = 0.5;
    double GridHeight = 0.5;

    // Current attributes that new objects take and a selected object publishes
    LineDefaults Line;
    FillDefaults Fill;
    QStringList RecentColours; // the colour dialog's custom colours, six hex digits each
    TextDefaults Text;

    // Preferences
    bool DashIgnoreOnPrint = true;  // dashed lines one pixel wide in print and export
    bool DashIgnoreOnScreen = true; // the same on the screen
    bool ConvertQuotes = true;      // typed double quotes become typographic quotes

    // Document
    bool DocumentSaved = true;
    QByteArray DocumentName = "NONAME.PYN";
    QByteArray HeaderFooter[6]; // header left, middle, right, footer left, middle, right
};

ProgramState& state();

// Replaces the state by a fresh one (tests, new program run).
void resetState();

} // namespace papyrin
