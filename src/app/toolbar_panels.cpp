/*
 * Builds the tool bar as framed panels that wrap like text when the window is narrow.
 * PanelFlowLayout places each panel at its size hint, indented by PanelLeft, and starts a new row
 * when the next panel would reach the right edge. ToolbarPanels creates the panels and their
 * buttons, each named after the picture toolIcon draws for it. It also adds popup palettes that
 * open under an owning button. button() and palette() find these widgets again by object name.
 */
#include "app/toolbar_panels.h"

#include "app/tool_icons.h"
#include "app/tools/tool_modes.h"
#include "platform/fonts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace papyrin {
namespace {

constexpr int PanelLeft = 8;

} // namespace

// The layout owns its items, as Qt layouts do, and deletes them with itself.
PanelFlowLayout::~PanelFlowLayout() {
    for (QLayoutItem* item : items_)
        delete item;
}

QLayoutItem* PanelFlowLayout::itemAt(int index) const {
    return index >= 0 && index < count() ? items_[size_t(index)] : nullptr;
}

// The removed item passes to the caller, who then owns it.
QLayoutItem* PanelFlowLayout::takeAt(int index) {
    if (index < 0 || index >= count()) return nullptr;
    QLayoutItem* item = items_[size_t(index)];
    items_.erase(items_.begin() + index);
    return item;
}

// The widest and the tallest single panel plus the indent, since any panel can end up on a row of
// its own.
QSize PanelFlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : items_)
        size = size.expandedTo(item->sizeHint());
    return size + QSize(PanelLeft, 0);
}

void PanelFlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// Walks the items in order and returns the total height; with apply false it only measures. Take a
// rect at x 0 with right() 299 and panels 100 wide: the first two go to x 8 and 108. The third
// (208+100 ≥ 299) moves to x 8 of the next row, which starts below the tallest panel of the first.
int PanelFlowLayout::arrange(const QRect& rect, bool apply) const {
    int x = rect.x() + PanelLeft, y = rect.y(), rowHeight = 0;
    for (QLayoutItem* item : items_) {
        const QSize hint = item->sizeHint();
        // The first item of a row stays there even when too wide, so an item never forces an empty
        // row.
        if (x > rect.x() + PanelLeft && x + hint.width() >= rect.right()) {
            x = rect.x() + PanelLeft;
            y += rowHeight;
            rowHeight = 0;
        }
        if (apply) item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width();
        rowHeight = std::max(rowHeight, hint.height());
    }
    return y + rowHeight - rect.y();
}

ToolbarPanels::ToolbarPanels(QWidget* parent) : QWidget(parent) {
    setObjectName("Speed1");
    // Created with this as parent, the layout becomes the widget's layout, which addPanel reaches
    // through layout().
    new PanelFlowLayout(this);

    QWidget* files = addPanel("PDatei");
    addButton(files, "sbload", "Datei öffnen");
    addButton(files, "sbsave", "Datei speichern");
    addButton(files, "sbprint", "Drucken");

    QWidget* edit = addPanel("PBearbeiten");
    addButton(edit, "sbcut", "Ausschneiden");
    addButton(edit, "sbcopy", "Kopieren");
    addButton(edit, "sbpaste", "Einfügen");
    addButton(edit, "sbrueckgaengig", "Rückgängig");

    QWidget* tools = addPanel("PTool");
    // A QButtonGroup is exclusive by default, so checking one tool unchecks the previous one.
    auto* group = new QButtonGroup(tools);
    group->setObjectName("ToolGroup");
    for (const ToolInfo& tool : toolTable())
        if (tool.button) group->addButton(addButton(tools, tool.button, tool.hint, true));
    // The arrow tool starts checked.
    button("sbpfeil")->setChecked(true);

    QWidget* objects = addPanel("PObjekt");
    addButton(objects, "sbgruppe", "Gruppe");
    addButton(objects, "sbgrupper", "Gruppe rückgängig");
    addButton(objects, "sbvorne", "Nach vorne stellen");
    addButton(objects, "sbhinten", "Nach hinten stellen");
    addButton(objects, "sbausrichten", "Ausrichten");
    addButton(objects, "sbseitenasicht", "Seitenansicht");
    addButton(objects, "sbbib", "Bibliothek");

    addLinePanel();
    addTextPanel();
}

QWidget* ToolbarPanels::addPanel(const char* name) {
    auto* panel = new QFrame(this);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(3, 2, 3, 2);
    row->setSpacing(1);
    layout()->addWidget(panel);
    return panel;
}

QToolButton* ToolbarPanels::addButton(QWidget* panel, const char* name, const char* hint,
                                      bool checkable) {
    auto* b = new QToolButton(panel);
    b->setObjectName(name);
    // The hints are UTF-8 so that umlauts show correctly.
    b->setToolTip(QString::fromUtf8(hint));
    // The object name serves both as the icon key and as the name button() searches for.
    b->setIcon(toolIcon(name));
    b->setIconSize(QSize(20, 20));
    b->setAutoRaise(true);
    b->setCheckable(checkable);
    // Clicking a button does not take the keyboard focus.
    b->setFocusPolicy(Qt::NoFocus);
    panel->layout()->addWidget(b);
    return b;
}

QWidget*
ToolbarPanels::addPalette(const char* name, const char* owner,
                          const std::vector<std::pair<const char*, const char*>>& buttons) {
    // A child of this with Qt::Popup is a window of its own, which Qt closes on a click outside
    // it; parenting it to this lets palette() find it.
    auto* pal = new QFrame(this, Qt::Popup);
    pal->setObjectName(name);
    pal->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* row = new QHBoxLayout(pal);
    row->setContentsMargins(2, 2, 2, 2);
    for (const auto& [b, hint] : buttons)
        addButton(pal, b, hint);
    pal->hide();
    // The owner button must exist already, so each caller adds it before its palette.
    QToolButton* opener = button(owner);
    connect(opener, &QToolButton::clicked, pal, [pal, opener] {
        // Opens the palette just below the owner's lower-left corner, in screen coordinates.
        pal->move(opener->mapToGlobal(QPoint(0, opener->height())));
        pal->show();
    });
    return pal;
}

void ToolbarPanels::addLinePanel() {
    QWidget* line = addPanel("PLinie");
    addButton(line, "sbpstyle", "Linienstärke / -stil");
    // "0,3" shows the default pen width of 0.3 mm with a decimal comma.
    auto* width = new QLineEdit("0,3", line);
    width->setObjectName("sbpenwidth");
    width->setToolTip("Linienstärke");
    width->setFixedWidth(38);
    line->layout()->addWidget(width);
    addButton(line, "sbFColor", "Vordergrundfarbe");
    addButton(line, "sbHColor", "Hintergrundfarbe");
    addButton(line, "sbbrushstyle", "Füllmuster");
    addButton(line, "sbdeckend", "Transparent/Deckend", true);
    addButton(line, "sbpfeilanfang", "Pfeil am Ende", true);
    addButton(line, "sbpfeilende", "Pfeil am Anfang", true);
    addPalette("PPenstyle", "sbpstyle",
               {{"sbpsolid1", "1 Pixel"},
                {"sbpsolid2", "2 Pixel"},
                {"sbpsolid3", "3 Pixel"},
                {"sbpsolid4", "4 Pixel"},
                {"sbpsolid5", "5 Pixel"},
                {"sbpdash1", "gestrichelt"},
                {"sbpdash2", "gepunktet"},
                {"sbpdash3", "Strich-Punkt"},
                {"sbpdash4", "Strich-Punkt-Punkt"},
                {"sbpclear", "unsichtbar"}});
    // The names sbbrush1..8 select the eight patterns in toolIcon's brush order, solid first.
    addPalette("PBrushstyle", "sbbrushstyle",
               {{"sbbrush1", "voll"},
                {"sbbrush2", "leer"},
                {"sbbrush3", "=== horizontal"},
                {"sbbrush4", "|||||| vertikal"},
                {"sbbrush5", "diagonal"},
                {"sbbrush6", "diagonal"},
                {"sbbrush7", "+++ gekreuzt"},
                {"sbbrush8", "xxx diagonal-gekreuzt"}});
}

void ToolbarPanels::addTextPanel() {
    QWidget* text = addPanel("PText");
    auto* font = new QComboBox(text);
    font->setObjectName("sbfontname");
    font->setToolTip("Schriftart");
    font->addItems(documentFaceChoices());
    font->setCurrentText("Arial");
    font->setFixedWidth(150);
    text->layout()->addWidget(font);
    auto* size = new QComboBox(text);
    size->setObjectName("Schriftgroesse");
    size->setToolTip("Schriftgröße oder Karo-Format");
    // Editable so that a size or a cell format such as "5x7" can be typed as well as picked.
    size->setEditable(true);
    size->addItems(
        {"8", "9", "10", "12", "14", "18", "24", "32", "48", "72", "5x5", "5x7", "7x7", "10x10"});
    size->setCurrentText("12");
    size->setFixedWidth(62);
    text->layout()->addWidget(size);
    addButton(text, "SbFett", "Fett", true);
    addButton(text, "SbKursiv", "Kursiv", true);
    addButton(text, "sbUnterstrichen", "Unterstrichen", true);
    addButton(text, "sbluecke", "Lücke", true);
    addButton(text, "sbvektor", "Vektorpfeil", true);
    addButton(text, "sbsuper", "Hochstellen", true);
    addButton(text, "sbsub", "Tiefstellen", true);
    addButton(text, "sblinks", "Linksbündig", true);
    addButton(text, "sbzentriert", "Zentriert", true);
    addButton(text, "sbrechts", "Rechtsbündig", true);
    addButton(text, "sblin", "Lineatur");
    addPalette("PLineaturen", "sblin",
               {{"sbnolin", "keine Lineatur"},
                {"sbgitternone", "Karos"},
                {"sbgitternum", "Zahlen in Kästchen"},
                {"sbgitterall", "Buchstaben und Zahlen in Kästchen"}});
}

QToolButton* ToolbarPanels::button(const QString& name) const {
    // operator[] adds an empty entry on first use; the QPointer goes null if the button is
    // deleted, and the next call searches again.
    QPointer<QToolButton>& found = buttons_[name];
    if (!found) found = findChild<QToolButton*>(name);
    return found;
}

QWidget* ToolbarPanels::palette(const QString& name) const {
    // Only direct children are searched: palettes hang directly on this widget, while buttons sit
    // inside their panels.
    return findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

} // namespace papyrin
