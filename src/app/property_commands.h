#pragma once
// Editing objects in their property dialogs: the dispatch by kind, "Eigenschaften" on the
// selection, "&Objekt..." on the page, the defaults of the drawing tools and the creation
// of objects from the "&Einfügen" menu.
#include <cstdint>
#include <functional>
#include <memory>

namespace papyrin {

class Tsimple;
class UndoHistory;

// Opens the dialog of the object's kind; 1 OK, 2 cancel. In defaults mode the object is
// a default object of a tool.
int EditObject(Tsimple& object, bool defaultsMode);

// The kinds the "&Einfügen" menu creates through their dialogs.
enum class InsertKind {
    Line,
    Rectangle,
    Ellipse,
    Point,
    Polyline,
    Curve,
    GuideLine,
    Text,
    Axis,
    Function,
    Graph,
    Construction,
};

class PropertyCommands {
  public:
    explicit PropertyCommands(UndoHistory& undo);

    // "Eigenschaften": the single selected object, or the whole page.
    void editSelection();
    // A double click with the arrow tool at a page pixel: the dialog of the object there,
    // when the click left it the only selected one. False when nothing opened.
    bool editAt(int32_t x, int32_t y);
    // "&Objekt...": the page in the group dialog; a construction selected alone in its
    // editor.
    void editPage();
    // "&Voreinstellung": the default object of that slot; on OK it publishes its
    // attributes.
    void editDefault(size_t slot);
    // An "&Einfügen" item: a new object below the page's content, in its dialog; Cancel
    // leaves neither the object nor an undo entry.
    void insert(InsertKind kind);

    // Switches to the arrow tool (the window's tool buttons follow).
    std::function<void()> chooseArrowTool;

  private:
    // Keeps the undo step pushed before a dialog when the dialog was closed with OK (the
    // redo history then ends); a cancelled dialog leaves both stacks as they were.
    void settleStep(bool accepted);

    UndoHistory& undo_;
};

// Where a new object goes down the page: below the lowest bottom edge plus 2 cm, or at
// the top margin when the page is empty or that lies beyond the printable height.
double nextFreeY();

} // namespace papyrin
