/*
 * Runs the construction editor, a modal dialog whose GeoSheet forwards painting and mouse events
 * to the form. A drawing tool turns a press into a ConstructionGesture, which previews the new
 * object and makes it on press or on release. The Edit tool selects and drags objects, with one
 * ConstructionDrag per selected object following the move, and a running MacroPlayback takes
 * clicks before either. Each change first pushes a snapshot with record and drops it again when
 * nothing happened. The constructor changes shared program state, which finish restores exactly
 * once; a cancel restores the whole construction from the clone taken on opening.
 */
#include "constructions/editor/geo_form.h"

#include "constructions/editor/geo_auswahl.h"
#include "constructions/editor/macro_dialogs.h"
#include "constructions/editor/punkt_tool.h"
#include "constructions/geo_komplex.h"
#include "constructions/line_ab.h"
#include "constructions/macro.h"
#include "document/dialogs/attribute_dialogs.h"
#include "document/dialogs/dialog_buttons.h"
#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "document/property_editors.h"
#include "document/render_context.h"
#include "platform/canvas.h"
#include "platform/key_flags.h"
#include "platform/messages.h"
#include "platform/number_format.h"
#include "platform/windows1252.h"
#include "text/text.h"

#include <QApplication>
#include <QButtonGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace papyrin {
namespace {

// One tool's object name for its button, its hint and the text the status bar shows while the tool
// is active.
struct GeoToolInfo {
    GeoTool tool;
    const char* button;
    const char* hint;
    const char* status;
};

// What the tool buttons show: short marks, the names are their hints.
const char* const toolMarks[] = {"↖", "•", "╱", "○", "•/", "A–B", "M,P", "×", "∠", "◠", "T", "↔"};

// infoOf indexes this array by the tool's value, and toolMarks is indexed the same way, so both
// must stay in GeoTool order.
const GeoToolInfo geoTools[] = {
    {GeoTool::Edit, "sbbearbeiten", "Bearbeiten",
     "Klicken Sie auf ein Objekt, um es zu markieren. Länge, Radius oder Bogen an Anfassern "
     "einstellen."},
    {GeoTool::Point, "sbpunkt", "Punkt",
     "Basispunkt: Auf eine beliebige Stelle klicken, um einen Punkt zu setzen."},
    {GeoTool::Line, "sblinie", "Linie",
     "Basislinie: Bei gedrückter Maustaste eine Linie aufziehen."},
    {GeoTool::Circle, "sbkreis", "Kreis", ""},
    {GeoTool::PointOnObject, "sbpunktaufobjekt", "Punkt auf Objekt",
     "Punkt auf Objekt: Klicken Sie auf einen Kreis oder eine Linie. Der Punkt ist dann an "
     "dieses Objekt gebunden."},
    {GeoTool::LineAB, "sbverbindungslinie", "Linie durch 2 Punkte",
     "Verbindungslinie: Maustaste auf 1.Punkt drücken und auf zweitem loslassen."},
    {GeoTool::CircleAB, "sbkreismp", "Kreis aus Mittelpunkt und Kreispunkt",
     "Kreis aus Mittelpunkt und Kreispunkt: Maustaste auf Mittelpunkt drücken und auf "
     "Kreispunkt loslassen."},
    {GeoTool::Intersection, "sbschnittpunkt", "Schnittpunkt",
     "Schnittpunkt: Auf Schnittstelle klicken."},
    {GeoTool::FreeLeg, "sbschenkel", "freier Schenkel",
     "Freier Schenkel: Winkel einstellen (auch 0° und 90°), auf Schenkel Maustaste drücken und "
     "auf Punkt loslassen."},
    {GeoTool::Arc, "sbwinkelbogen", "Winkelbogen",
     "Winkelbogen zwischen zwei Schenkeln: Maustaste auf erstem Schenkel drücken und auf "
     "zweitem loslassen."},
    {GeoTool::Label, "sbtextanobjekt", "Text an Objekt",
     "Beschriftung: Auf zu beschriftetendes Objekt (z.B. Winkelbogen) oder auf Text klicken."},
    {GeoTool::Measure, "sbmessen", "Winkel oder Länge messen",
     "Messwert: Auf Linie oder Winkelbogen klicken oder Linie zwischen 2 Punkten aufziehen."},
};

const GeoToolInfo& infoOf(GeoTool tool) {
    return geoTools[size_t(tool)];
}

// Type tags of the base line, point and circle; editProperties lets only these be edited directly.
constexpr uint8_t BaseLineCode = 2, BasePointCode = 13, BaseCircleCode = 35;

QToolButton* commandButton(QWidget* parent, const char* name, const QString& text,
                           const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    parent->layout()->addWidget(b);
    return b;
}

QString degrees(int32_t tenths) {
    // The argument is in tenths, so e.g. 455 is shown as 45.5.
    return formatFixed(tenths / 10.0, 5, 1);
}

} // namespace

// A replaceable hook that runs the dialog; editConstruction goes through it.
std::function<int(TGeoForm&)> TGeoForm::run = [](TGeoForm& form) { return form.exec(); };

std::function<QByteArray(QWidget*)> TGeoForm::askLabelText = [](QWidget* parent) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent, "Beschriftung", "Text:", QLineEdit::Normal, {}, &ok);
    // An empty array signals cancel; accepted text is converted to Windows-1252.
    return ok ? toWindows1252(text) : QByteArray();
};

// ---------------------------------------------------------------------------------------

GeoSheet::GeoSheet(TGeoForm& form) : QWidget(&form), form_(form) {
    setObjectName("sheet");
    // Mouse tracking lets the pointer position in the status bar follow the mouse even with no
    // button pressed.
    setMouseTracking(true);
    // Opaque painting works because paintSheet fills each repainted area with white first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const ProgramState& st = state();
    // The sheet covers the whole page at the current scale, and the scroll area scrolls over it.
    setFixedSize(int(document().PageWidthCm * st.ScaleX), int(document().PageHeightCm * st.ScaleY));
}

void GeoSheet::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    form_.paintSheet(painter, event->rect());
}

void GeoSheet::mousePressEvent(QMouseEvent* event) {
    form_.sheetMouseDown(event);
}

void GeoSheet::mouseMoveEvent(QMouseEvent* event) {
    form_.sheetMouseMove(event);
}

void GeoSheet::mouseReleaseEvent(QMouseEvent* event) {
    form_.sheetMouseUp(event);
}

// ---------------------------------------------------------------------------------------

TGeoForm::TGeoForm(TGeoKomplex& construction, QWidget* parent)
    : QDialog(parent), geo_(construction), copy_(construction.Clone()),
      previousContainer_(state().CurrentPage), angle_(construction.Angle) {
    // The clone in copy_ is taken before the angle is set to zero below, so a cancel restores the
    // turn as well; angle_ keeps the turn for accept.
    setWindowTitle("Konstruktion");
    setObjectName("TGeoForm");
    ProgramState& st = state();
    // New lines get no arrows while the window is open.
    arrowAtStart_ = st.Arrow.AtStart;
    arrowAtEnd_ = st.Arrow.AtEnd;
    st.Arrow.AtStart = st.Arrow.AtEnd = false;
    // A turned construction is edited unturned.
    geo_.Angle = 0;
    geo_.DeselectAll();
    // Makes the construction the current container while editing; finish puts the previous one
    // back.
    st.CurrentPage = &geo_;

    auto* layout = new QVBoxLayout(this);
    auto* toolBar = new QWidget(this);
    toolBar->setLayout(new QHBoxLayout);
    buildToolBar(toolBar);
    layout->addWidget(toolBar);
    auto* attributeBar = new QWidget(this);
    attributeBar->setLayout(new QHBoxLayout);
    buildAttributeBar(attributeBar);
    layout->addWidget(attributeBar);

    sheetscroller_ = new QScrollArea(this);
    sheetscroller_->setObjectName("sheetscroller");
    sheet_ = new GeoSheet(*this);
    sheetscroller_->setWidget(sheet_);
    layout->addWidget(sheetscroller_, 1);

    auto* statusBar = new QWidget(this);
    auto* statusLayout = new QHBoxLayout(statusBar);
    status_ = new QLabel(statusBar);
    status_->setObjectName("StatusBar");
    pointer_ = new QLabel(statusBar);
    pointer_->setObjectName("Zeiger");
    statusLayout->addWidget(status_, 1);
    statusLayout->addWidget(pointer_);
    layout->addWidget(statusBar);
    layout->addWidget(okCancelButtons(this));

    palette_ = new TPunktTool(geo_, this);
    // The point palette applies attributes on its own, so the sheet is redrawn after each change.
    palette_->onApplied = [this] { repaint(); };
    palette_->onHidden = [this] { paletteButton_->setChecked(false); };
    buildPopup();
    // Choosing the Edit tool also checks its button and sets the cursor and the status text.
    chooseTool(GeoTool::Edit);
    showPosition();
    resize(900, 700);
    // The construction in view.
    sheetscroller_->ensureVisible(geo_.PixelX(), geo_.PixelY(), 40, 40);
}

TGeoForm::~TGeoForm() {
    // finish is guarded, so after accept or reject this call does nothing more.
    finish();
}

void TGeoForm::buildToolBar(QWidget* bar) {
    tools_ = new QButtonGroup(this);
    tools_->setExclusive(true);
    for (const GeoToolInfo& t : geoTools) {
        QToolButton* b = commandButton(bar, t.button, QString::fromUtf8(toolMarks[int(t.tool)]),
                                       QString::fromUtf8(t.hint));
        b->setMinimumWidth(34);
        b->setCheckable(true);
        // Keyboard access to the tools: Alt with the digit of the tool's place.
        if (int(t.tool) < 10)
            connect(
                new QShortcut(QKeySequence(QString("Alt+%1").arg((int(t.tool) + 1) % 10)), this),
                &QShortcut::activated, this, [this, tool = t.tool] { chooseTool(tool); });
        // The button's id is the tool's value, which idClicked turns back into the tool.
        tools_->addButton(b, int(t.tool));
    }
    connect(tools_, &QButtonGroup::idClicked, this, [this](int id) { chooseTool(GeoTool(id)); });
    auto* angleLabel = new QLabel("Winkel:", bar);
    bar->layout()->addWidget(angleLabel);
    angleField_ = new QLineEdit(degrees(state().FreeLegAngle), bar);
    angleField_->setObjectName("Winkel");
    angleField_->setToolTip("Winkel des freien Schenkels");
    angleField_->setMaximumWidth(70);
    bar->layout()->addWidget(angleField_);
    connect(angleField_, &QLineEdit::editingFinished, this, [this] { legAngleEdited(); });
    posX_ = new QLabel(bar);
    posX_->setObjectName("PosX");
    posY_ = new QLabel(bar);
    posY_->setObjectName("PosY");
    for (QLabel* l : {posX_, posY_}) {
        l->setToolTip("Position");
        bar->layout()->addWidget(l);
    }
}

void TGeoForm::buildAttributeBar(QWidget* bar) {
    QToolButton* save =
        commandButton(bar, "sbmakrospeichern", "Makro speichern", "Makro speichern");
    connect(new QShortcut(QKeySequence("Alt+S"), this), &QShortcut::activated, this,
            [this] { saveAsMacro(); });
    connect(save, &QToolButton::clicked, this, [this] { saveAsMacro(); });
    QToolButton* play =
        commandButton(bar, "sbmakroausfuehren", "Makro ausführen", "Makro ausführen");
    connect(new QShortcut(QKeySequence("Alt+M"), this), &QShortcut::activated, this,
            [this] { playMacro(); });
    connect(play, &QToolButton::clicked, this, [this] { playMacro(); });
    connect(commandButton(bar, "sbpenstyle", "Linie", "Linienstärke / -stil"),
            &QToolButton::clicked, this, [this] {
                if (!editLineAttributes(this)) return;
                applyAttribute(ApplyLineWidth);
                applyAttribute(ApplyLineStyle);
            });
    connect(commandButton(bar, "sbFColor", "Farbe", "Vordergrundfarbe"), &QToolButton::clicked,
            this, [this] { chooseColour(true); });
    connect(commandButton(bar, "sbHColor", "Füllfarbe", "Hintergrundfarbe"), &QToolButton::clicked,
            this, [this] { chooseColour(false); });
    connect(commandButton(bar, "sbbrushstyle", "Muster", "Füllmuster"), &QToolButton::clicked, this,
            [this] {
                if (!editFillAttributes(this)) return;
                applyAttribute(4);
                applyAttribute(6);
            });
    connect(commandButton(bar, "sbtextattr", "Text", "Textattribute"), &QToolButton::clicked, this,
            [this] {
                TextDefaults& t = state().Text;
                bool ok = false;
                const QFont font = QFontDialog::getFont(
                    &ok, QFont(QString::fromLatin1(t.FontName), int(t.FontSize)), this);
                if (!ok) return;
                t.FontName = font.family().toLatin1();
                t.FontSize = font.pointSizeF();
                applyAttribute(ApplyFace);
                applyAttribute(ApplySize);
            });
    paletteButton_ = commandButton(bar, "sbpunktattr", "Punkt", "Punktattribute");
    paletteButton_->setCheckable(true);
    connect(paletteButton_, &QToolButton::toggled, this,
            [this](bool on) { palette_->setVisible(on); });
    auto* width = new QComboBox(bar);
    width->setObjectName("sbpenwidth");
    width->setToolTip("Liniendicke");
    for (double mm : {0.1, 0.2, 0.3, 0.5, 0.7, 1.0})
        width->addItem(formatFixed(mm, 5, 1) + " mm", mm);
    // findData gives -1 when the current pen width is not one of the listed widths, and then no
    // entry is shown.
    width->setCurrentIndex(width->findData(state().Line.PenWidth));
    bar->layout()->addWidget(width);
    // activated fires only on the user's choice, not on the setCurrentIndex call above.
    connect(width, &QComboBox::activated, this, [this, width] {
        state().Line.PenWidth = width->currentData().toDouble();
        applyAttribute(ApplyLineWidth);
    });
    connect(commandButton(bar, "sbloeschen", "Löschen", "Löschen"), &QToolButton::clicked, this,
            [this] { deleteSelection(); });
    connect(commandButton(bar, "sbrueckgaengig", "Rückgängig", "Rückgängig"), &QToolButton::clicked,
            this, [this] { undo(); });
}

void TGeoForm::buildPopup() {
    popup_ = new QMenu(this);
    popup_->setObjectName("PopupMenu1");
    const std::pair<const char*, std::function<void()>> items[] = {
        {"Rückgängig", [this] { undo(); }},
        {"Alles löschen", [this] { deleteAll(); }},
        {"Löschen...", [this] { markChosen(false, true); }},
        {"Bearbeiten", [this] { chooseTool(GeoTool::Edit); }},
        {"Markieren...", [this] { markChosen(false, false); }},
        {"Unsichtbare markieren...", [this] { markChosen(true, false); }},
        {"Eigenschaften", [this] { editProperties(); }},
    };
    for (const auto& [text, command] : items)
        connect(popup_->addAction(QString::fromUtf8(text)), &QAction::triggered, this, command);
}

// ---------------------------------------------------------------------------------------
// Closing

void TGeoForm::accept() {
    geo_.DeselectAll();
    // Normalising and recomputing bounds are done only when there are children; an empty
    // construction keeps its box.
    if (!geo_.Children.empty()) {
        geo_.Normalise();
        geo_.RecalcBounds();
    }
    // Puts back the turn that was removed for editing.
    geo_.Angle = angle_;
    geo_.UpdatePixels();
    finish();
    QDialog::accept();
}

void TGeoForm::reject() {
    // Any playback ends first, and then the construction is replaced by the clone taken on
    // opening.
    endPlayback();
    geo_.Assign(*copy_);
    geo_.UpdatePixels();
    finish();
    QDialog::reject();
}

void TGeoForm::finish() {
    // Runs once only, because accept, reject and the destructor all call it.
    if (finished_) return;
    finished_ = true;
    endPlayback();
    drags_.clear();
    gesture_.reset();
    geo_.DeselectAll();
    ProgramState& st = state();
    st.CurrentPage = previousContainer_;
    st.Arrow.AtStart = arrowAtStart_;
    st.Arrow.AtEnd = arrowAtEnd_;
    if (palette_) palette_->hide();
}

// ---------------------------------------------------------------------------------------
// Tools and commands

void TGeoForm::chooseTool(GeoTool tool) {
    // A tool change abandons any macro playback and any unfinished gesture.
    endPlayback();
    gesture_.reset();
    tool_ = tool;
    if (QAbstractButton* b = tools_->button(int(tool))) b->setChecked(true);
    sheet_->setCursor(tool == GeoTool::Edit ? Qt::ArrowCursor : Qt::CrossCursor);
    // A selection is kept only while the Edit tool is active.
    if (tool != GeoTool::Edit) geo_.DeselectAll();
    showStatus(QString::fromUtf8(infoOf(tool).status));
    repaint();
}

QString TGeoForm::statusText() const {
    return status_->text();
}

void TGeoForm::showStatus(const QString& text) {
    status_->setText(text);
}

void TGeoForm::showPosition() {
    posX_->setText("x=" + formatFixed(geo_.X(), 5, 2));
    posY_->setText("y=" + formatFixed(geo_.Y(), 5, 2));
}

void TGeoForm::record(const QString& caption) {
    // Pushes a snapshot of the construction before the change it names; callers that end up
    // changing nothing remove it again with DropTop.
    undo_.Push(geo_, caption);
    document().setChanged();
}

void TGeoForm::repaint() {
    sheet_->update();
}

void TGeoForm::undo() {
    endPlayback();
    // An empty stack leaves everything as it is.
    if (!undo_.Pop(geo_)) return;
    geo_.DeselectAll();
    geo_.UpdatePixels();
    repaint();
}

void TGeoForm::deleteSelection() {
    endPlayback();
    record("Löschen");
    // If nothing was deleted, the step just recorded is removed again.
    if (!deleteConstructionSelection(geo_)) undo_.DropTop();
    repaint();
}

void TGeoForm::deleteAll() {
    if (messages().ask("Wirklich alles löschen?", MsgIcon::Confirmation, MsgButtons::YesNo) !=
        MsgAnswer::Yes)
        return;
    geo_.SelectAll();
    deleteSelection();
}

void TGeoForm::markChosen(bool invisibleOnly, bool thenDelete) {
    std::vector<Tsimple*> candidates;
    for (auto& child : geo_.Children)
        if (!invisibleOnly || isInvisibleObject(*child)) candidates.push_back(child.get());
    // With no position given, the list opens centred on the screen; a single candidate is taken
    // without a window.
    Tsimple* chosen = TGeoauswahllist::chooseOne(candidates, nullptr, this);
    if (!chosen) return;
    // The chosen object replaces the selection.
    select(chosen, false);
    if (thenDelete) deleteSelection();
    repaint();
}

void TGeoForm::select(Tsimple* object, bool add) {
    if (!add) geo_.DeselectAll();
    if (object) object->IsSelected = true;
    // A free leg shows its angle.
    if (const auto* leg = dynamic_cast<const TLineAg*>(object))
        angleField_->setText(degrees(int32_t(std::lround(leg->LegAngle))));
}

void TGeoForm::editProperties() {
    const SelectionCount selection = geo_.SelectedCount();
    if (selection.count != 1) return;
    Tsimple& object = *selection.last;
    const uint8_t code = object.TypeTag;
    // Only base objects open a property dialog; dependent ones get a message instead.
    if (code != BaseLineCode && code != BasePointCode && code != BaseCircleCode) {
        messages().ask("Dies ist ein abhängiges Objekt. Verändern Sie die zugehörigen "
                       "Basisobjekte.",
                       MsgIcon::Information, MsgButtons::Ok);
        return;
    }
    record("Eigenschaften bearbeiten");
    // A cancelled editor takes back its undo step; RecomputeAll afterwards lets dependent objects
    // follow the edited base object.
    if (runPropertyEditor(code, object) != ModalOk) undo_.DropTop();
    object.UpdatePixels();
    geo_.RecomputeAll();
    repaint();
}

void TGeoForm::applyAttribute(uint8_t kind) {
    // Without a selection, no undo step is recorded.
    if (!geo_.SelectedCount().any()) return;
    record("Attribut");
    for (auto& child : geo_.Children)
        if (child->IsSelected) child->ApplyDefault(kind);
    repaint();
}

void TGeoForm::chooseColour(bool pen) {
    const QColor colour = QColorDialog::getColor(Qt::black, this);
    // QColorDialog returns an invalid colour when it is cancelled.
    if (!colour.isValid()) return;
    ProgramState& st = state();
    (pen ? st.Line.PenColor : st.Fill.FillColor) = rgbFromColor(colour);
    applyAttribute(pen ? ApplyLineColour : ApplyFillColour);
}

void TGeoForm::legAngleEdited() {
    if (const std::optional<double> value = parseDecimal(angleField_->text()))
        state().FreeLegAngle = int32_t(std::lround(*value * 10));
    angleField_->setText(degrees(state().FreeLegAngle));
}

void TGeoForm::saveAsMacro() {
    chooseTool(GeoTool::Edit);
    geo_.DeselectAll();
    saveMacro(geo_, this);
    repaint();
}

void TGeoForm::playMacro() {
    chooseTool(GeoTool::Edit);
    std::unique_ptr<TGeoKomplex> macro = chooseMacro(this);
    if (!macro) return;
    // Recorded before playback starts; endPlayback removes this step when playback is abandoned.
    record("Makro ausführen");
    playback_ = std::make_unique<MacroPlayback>(std::move(macro), geo_);
    // A playback that needs no clicks is done at once, and its undo step stays on the stack.
    if (playback_->finished()) {
        playback_.reset();
        repaint();
        return;
    }
    showStatus(playback_->instruction());
    sheet_->setCursor(Qt::CrossCursor);
}

void TGeoForm::endPlayback() {
    if (!playback_) return;
    // Unfinished: nothing was added, and the step recorded for it goes again.
    playback_.reset();
    undo_.DropTop();
    showStatus(QString::fromUtf8(infoOf(tool_).status));
}

// ---------------------------------------------------------------------------------------
// The sheet

QPoint TGeoForm::childPixel(QPoint sheetPixel) const {
    // Converts sheet pixels to the construction's own pixel frame, the one that hit tests and
    // gestures use.
    return sheetPixel - QPoint(geo_.PixelX(), geo_.PixelY());
}

QPointF TGeoForm::childCm(QPoint sheetPixel) const {
    const ProgramState& st = state();
    // E.g. ScaleX 40, pixel x 200 and construction X 2 give 200 / 40 − 2 = 3 cm.
    return {sheetPixel.x() / st.ScaleX - geo_.X(), sheetPixel.y() / st.ScaleY - geo_.Y()};
}

QPoint TGeoForm::sheetPixel(QPointF cm) const {
    const ProgramState& st = state();
    // The inverse of childCm, rounded to whole pixels.
    return {int(std::lround((cm.x() + geo_.X()) * st.ScaleX)),
            int(std::lround((cm.y() + geo_.Y()) * st.ScaleY))};
}

void TGeoForm::paintSheet(QPainter& painter, const QRect& area) {
    painter.fillRect(area, Qt::white);
    const RenderContext rc = screenContext();
    // The construction is drawn with no offset, while gesture previews and selection marks are in
    // child pixels and are shifted by the construction's pixel origin.
    geo_.Draw(painter, rc, 0, 0, nullptr);
    const QPoint origin(geo_.PixelX(), geo_.PixelY());
    if (gesture_) {
        for (Tsimple* band : {gesture_->preview(), gesture_->previewEnd()})
            if (band) band->Draw(painter, rc, origin.x(), origin.y(), nullptr);
    }
    // The marks of the selected objects at the corners of their boxes.
    const ProgramState& st = state();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const auto& child : geo_.Children) {
        if (!child->IsSelected) continue;
        const PixelRect box = child->PixelBox().translated(origin.x(), origin.y());
        for (QPoint corner : {QPoint(box.left, box.top), QPoint(box.right, box.bottom),
                              QPoint(box.left, box.bottom), QPoint(box.right, box.top)})
            painter.drawRect(corner.x() - st.HandleWidth / 2, corner.y() - st.HandleHeight / 2,
                             st.HandleWidth, st.HandleHeight);
    }
}

void TGeoForm::keyPressEvent(QKeyEvent* event) {
    // Delete removes the selection; other keys keep the dialog's handling, such as Escape to
    // cancel.
    if (event->key() == Qt::Key_Delete) {
        deleteSelection();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TGeoForm::sheetMouseDown(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        // The right button opens the popup menu at the pointer, whatever the tool.
        popup_->popup(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    // Kept for the drag threshold in dragTo and for placing the crossing choice window.
    pressPixel_ = at;
    moved_ = false;
    // A running macro playback takes the click before any tool does.
    if (playback_) {
        playbackClick(at);
        return;
    }
    if (tool_ == GeoTool::Edit) {
        Tsimple* hit = constructionObjectAt(geo_, childPixel(at));
        const uint8_t keys = keyFlags(event->modifiers());
        if (!hit) {
            // A click on empty space clears the selection.
            geo_.DeselectAll();
        } else if (hit->IsSelected) {
            const QPoint p = childPixel(at);
            const uint8_t zone = hit->HitZone(p.x(), p.y());
            // Only an object that is already selected can be dragged, and only from a zone with
            // ZoneHit set.
            if (zone & ZoneHit) startDrag(*hit, zone, at, keys);
        } else {
            // Shift adds the object to the selection; otherwise it replaces the selection.
            select(hit, keys & ShiftKey);
        }
        repaint();
        return;
    }
    // Invisible objects cannot be drawn: they could never be found again.
    if (state().Line.PenStyle == ClearPenStyle) {
        messages().ask("Zeichnen von unsichtbaren Elementen ist nicht erlaubt. Ändern Sie bitte "
                       "den Stil des Stifts.",
                       MsgIcon::Warning, MsgButtons::Ok);
        return;
    }
    toolPress(at);
}

void TGeoForm::toolPress(QPoint at) {
    // The step is recorded before the gesture starts, so it covers any object the gesture adds.
    record("Objekt einfügen");
    gesture_ = std::make_unique<ConstructionGesture>(geo_, tool_, state().FreeLegAngle);
    // A choice between crossing candidates opens the pair list at the press position, mapped to
    // global coordinates.
    gesture_->chooseCrossing = [this](const std::vector<Tsimple*>& all, QPoint) {
        const QPoint global = sheet_->mapToGlobal(pressPixel_);
        return TGeoauswahllist::choosePair(all, &global, this);
    };
    gesture_->askLabelText = [this] { return askLabelText(this); };
    // press tells whether the gesture goes on through move and release; if not, it has already
    // made its object or given up.
    const bool follows = gesture_->press(childPixel(at), childCm(at));
    if (follows) {
        repaint();
        return;
    }
    // When the gesture ends on the press, its object is taken before the gesture is dropped.
    std::unique_ptr<Tsimple> made = gesture_->takeMade();
    gesture_.reset();
    // Without a made object nothing changed, so the recorded step goes again.
    if (made)
        add(std::move(made));
    else
        undo_.DropTop();
}

void TGeoForm::add(std::unique_ptr<Tsimple> object) {
    // Tracking is cleared and the pixel box is set before the object joins the construction.
    object->Tracking = false;
    object->UpdatePixels();
    geo_.Add(std::move(object));
    repaint();
}

void TGeoForm::playbackClick(QPoint at) {
    Tsimple* hit = constructionObjectAt(geo_, childPixel(at));
    // Clicks on empty space, or on objects the playback does not accept, are ignored.
    if (!hit || !playback_->click(*hit)) return;
    if (!playback_->finished()) {
        showStatus(playback_->instruction());
        return;
    }
    // When playback is finished, its objects stay, and the step recorded in playMacro stays on the
    // stack.
    playback_.reset();
    showStatus(QString::fromUtf8(infoOf(tool_).status));
    repaint();
}

void TGeoForm::sheetMouseMove(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const QPointF cm = childCm(at);
    // Every move shows the pointer position in cm relative to the construction.
    pointer_->setText("x=" + formatFixed(cm.x(), 5, 2) + "  y=" + formatFixed(cm.y(), 5, 2));
    // Without the left button pressed, nothing else happens.
    if (!(event->buttons() & Qt::LeftButton)) return;
    if (gesture_) {
        gesture_->move(childPixel(at), cm);
        repaint();
    } else if (dragged_) {
        dragTo(at, keyFlags(event->modifiers()));
    }
}

void TGeoForm::sheetMouseUp(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    if (gesture_) {
        // release ends the gesture and returns the made object, or null.
        std::unique_ptr<Tsimple> made = gesture_->release(childPixel(at), childCm(at));
        gesture_.reset();
        if (made)
            add(std::move(made));
        else
            undo_.DropTop();
        repaint();
        return;
    }
    if (dragged_) {
        const bool wasMoved = moved_;
        endDrag(keyFlags(event->modifiers()));
        // A press without a drag selects what lies under the pointer.
        if (!wasMoved) {
            // The Position step recorded by startDrag goes again, because nothing moved.
            undo_.DropTop();
            select(constructionObjectAt(geo_, childPixel(at)), false);
        }
        repaint();
    }
}

void TGeoForm::startDrag(Tsimple& hit, uint8_t zone, QPoint at, uint8_t keys) {
    // Recorded before any object moves.
    record("Position");
    dragged_ = &hit;
    zone_ = zone;
    lastCm_ = childCm(at);
    drags_.clear();
    for (auto& child : geo_.Children)
        if (child->IsSelected) drags_.push_back(std::make_unique<ConstructionDrag>(geo_, *child));
    // Only the grabbed object begins tracking; in a centre drag, the other selected objects are
    // moved by MoveBy in dragTo.
    hit.BeginTrack(zone, keys);
}

void TGeoForm::dragTo(QPoint at, uint8_t keys) {
    // Until the drag has started, moves less than 2 pixels in Manhattan distance from the press
    // are ignored, so a slightly shaky click stays a click.
    if (!moved_ && (at - pressPixel_).manhattanLength() < 2) return;
    moved_ = true;
    const QPointF cm = childCm(at);
    // The centre zone moves every selected object by the change since the last move; any other
    // zone resizes only the grabbed object towards the pointer.
    if (zone_ & ZoneCentre) {
        const QPointF delta = cm - lastCm_;
        for (auto& child : geo_.Children)
            if (child->IsSelected) child->MoveBy(delta.x(), delta.y());
    } else {
        dragged_->TrackResize(zone_, keys, cm.x(), cm.y());
    }
    lastCm_ = cm;
    PixelRect area;
    bool first = true;
    for (auto& drag : drags_) {
        const PixelRect part = drag->Follow(geo_.PixelX(), geo_.PixelY());
        // The union of all drags' areas, which is then widened by four handle sizes on each side
        // so the selection marks are repainted too.
        area = first ? part : area.united(part);
        first = false;
    }
    const ProgramState& st = state();
    const PixelRect wide = area.inflated(4 * st.HandleWidth, 4 * st.HandleHeight);
    sheet_->update(QRect(QPoint(wide.left, wide.top), QPoint(wide.right, wide.bottom)));
}

void TGeoForm::endDrag(uint8_t keys) {
    // Every selected object ends tracking, matching the centre drag that moved them all.
    for (auto& child : geo_.Children)
        if (child->IsSelected) child->EndTrack(keys);
    for (auto& drag : drags_)
        drag->Follow(0, 0);
    drags_.clear();
    dragged_ = nullptr;
}

// ---------------------------------------------------------------------------------------

int editConstruction(TGeoKomplex& construction) {
    TGeoForm form(construction, QApplication::activeWindow());
    // Accepted maps to ModalOk; any other result of run counts as cancel.
    return TGeoForm::run(form) == QDialog::Accepted ? ModalOk : ModalCancel;
}

void registerConstructionEditor() {
    // Registers editConstruction as the property editor for the TGeoKomplex type code.
    setPropertyEditor(TGeoKomplex::Code, [](Tsimple& object) {
        return editConstruction(static_cast<TGeoKomplex&>(object));
    });
}

} // namespace papyrin
