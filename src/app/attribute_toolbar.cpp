/*
 * Connects the tool bar's line, fill and text controls to the program's current attributes, and
 * applies each change to the page's selection. The handlers write the new value into state() and
 * then call apply with an attribute kind. apply gives the kind to applyToEditor when that accepts
 * it. Otherwise it records an undo step, lets every selected child take the default and repaints
 * the area from before and after. RefreshToolbar and the show helpers work the other way, from
 * state() to the controls, while refreshing_ is set, which keeps the click handlers idle. The
 * width box takes its text only through the key filter.
 */
#include "app/attribute_toolbar.h"

#include "app/toolbar_panels.h"
#include "app/tools/tool_modes.h"
#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "document/undo_stack.h"
#include "document/view_repaint.h"
#include "platform/canvas.h"
#include "platform/messages.h"
#include "platform/number_format.h"
#include "platform/numbers.h"
#include "text/text.h"

#include <QColorDialog>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace papyrin {
namespace {

// Attribute kinds of the tool bar that text objects do not take (theirs are in text.h).
enum Kind : uint8_t {
    KindFillStyle = 4,
    KindBackground = 6,
    KindArrowEnd = 7,
    KindArrowStart = 8,
    KindLineStyle = 16,
};

// Indices 0 to 4 are the solid widths of 1 to 5 pixels, 5 to 8 the dash styles 1 to 4, and 9 is
// PenStyle 5. chooseLineStyle and showLineStyle both rely on this order.
const char* const lineStyleButtons[] = {"sbpsolid1", "sbpsolid2", "sbpsolid3", "sbpsolid4",
                                        "sbpsolid5", "sbpdash1",  "sbpdash2",  "sbpdash3",
                                        "sbpdash4",  "sbpclear"};
// The index equals FillStyle; RefreshToolbar shows any larger style as the last button.
const char* const brushButtons[] = {"sbbrush1", "sbbrush2", "sbbrush3", "sbbrush4",
                                    "sbbrush5", "sbbrush6", "sbbrush7", "sbbrush8"};
// Pairs each ruling button with the Ruling value it sets; showText copies the matching icon onto
// sblin.
const std::pair<const char*, uint8_t> rulingButtons[] = {{"sbnolin", RulingPlain},
                                                         {"sbgitternone", RulingCells},
                                                         {"sbgitternum", RulingDigitCells},
                                                         {"sbgitterall", RulingAllCells}};

// The tool bar is refreshed after every typed key: a control set to what it shows already
// would still be repainted and the bar laid out again.
void showIcon(QToolButton* button, const QIcon& icon) {
    if (button->icon().cacheKey() != icon.cacheKey()) button->setIcon(icon);
}

void showValue(QLineEdit* edit, const QString& text) {
    if (edit->text() != text) edit->setText(text);
}

// A 20-pixel square, transparent except for a black-framed swatch of the colour.
QIcon colourIcon(const QColor& colour) {
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(colour);
    p.drawRect(2, 2, 15, 15);
    return pixmap;
}

// The solid style button that shows a width: its pixels at the current scale.
int solidButtonFor(double widthMm) {
    // Inverse of chooseLineStyle: with ScaleX 40, a width of 0.75 gives 3 pixels, which is button
    // 3.
    const double pixels = widthMm * state().ScaleX / 10;
    // The result always lies in 1..5 and is a 1-based button number; a non-finite value, from an
    // infinite width, shows as 1.
    return std::clamp(std::isfinite(pixels) ? nearest(pixels) : 1, 1, 5);
}

bool groupRecomputesBox(uint8_t kind) {
    // For these kinds a group's box is recalculated after its children have taken the attribute.
    return kind == ApplySize || (kind >= ApplyFace && kind <= 15);
}

PixelRect selectionArea(TKomplex& page) {
    // The union of the pixel boxes of the selected children; with nothing selected the result is a
    // default PixelRect.
    PixelRect area;
    bool first = true;
    for (auto& child : page.Children) {
        if (!child->IsSelected) continue;
        area = first ? child->PixelBox() : area.united(child->PixelBox());
        first = false;
    }
    return area;
}

} // namespace

AttributeToolbar::AttributeToolbar(ToolbarPanels& panels, UndoHistory& undo)
    : panels_(panels), undo_(undo) {
    // The default chooser is the Qt colour dialog; an invalid colour, returned on cancel, becomes
    // nullopt.
    chooseColour = [this](const QColor& current) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(current, panels_.window());
        return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
    };
    connectLineControls();
    connectFillControls();
    connectTextControls();
}

void AttributeToolbar::onButton(const char* name, std::function<void()> handler) {
    QToolButton* b = panels_.button(name);
    // Every button handler is skipped while refreshing_ is set.
    connect(b, &QToolButton::clicked, this, [this, handler] {
        if (!refreshing_) handler();
    });
}

void AttributeToolbar::apply(uint8_t kind) {
    // When an in-place text editor accepts the kind, it takes it and the page is left alone.
    if (applyToEditor && applyToEditor(kind)) return;
    EnsureDocument();
    TKomplex& page = *state().CurrentPage;
    // With nothing selected, nothing changes and no undo step is recorded.
    if (!page.SelectedCount().any()) return;
    // The undo step is pushed before any child changes.
    undo_.Push("Attribut");
    const PixelRect before = selectionArea(page);
    for (auto& child : page.Children) {
        if (!child->IsSelected) continue;
        child->ApplyDefault(kind);
        if (auto* group = dynamic_cast<TKomplex*>(child.get()); group && groupRecomputesBox(kind))
            group->RecalcBounds();
    }
    const ProgramState& st = state();
    // The old and new areas together are repainted, so pixels a shrinking object left behind are
    // redrawn as well. The area is widened by four handle widths and heights.
    const PixelRect area =
        before.united(selectionArea(page)).inflated(4 * st.HandleWidth, 4 * st.HandleHeight);
    page.HideSelectionMarks();
    repaintView(&area);
    page.HideSelectionMarks();
    document().setChanged();
}

void AttributeToolbar::connectLineControls() {
    for (int i = 0; i < int(std::size(lineStyleButtons)); ++i)
        onButton(lineStyleButtons[i], [this, i] { chooseLineStyle(i); });
    auto* width = panels_.findChild<QLineEdit*>("sbpenwidth");
    // The width text is taken in eventFilter, on key release after a digit key, and not on every
    // edit.
    width->installEventFilter(this);
    onButton("sbFColor", [this] { pickColour(true); });
    onButton("sbpfeilanfang", [this] {
        state().Arrow.AtEnd = panels_.button("sbpfeilanfang")->isChecked();
        apply(KindArrowEnd);
    });
    onButton("sbpfeilende", [this] {
        state().Arrow.AtStart = panels_.button("sbpfeilende")->isChecked();
        apply(KindArrowStart);
    });
}

void AttributeToolbar::chooseLineStyle(int button) {
    LineDefaults& line = state().Line;
    if (button < 5) {
        line.PenStyle = 0;
        // Example: with ScaleX 40, button 2 gives a width of 30 / 40 = 0.75, which solidButtonFor
        // maps back to button 3, index 2.
        line.PenWidth = 10.0 * (button + 1) / state().ScaleX;
    } else {
        // Buttons 5 to 9 give dash styles 1 to 5 and keep the current width.
        line.PenStyle = uint8_t(button - 4);
    }
    panels_.palette("PPenstyle")->hide();
    showLineStyle();
    apply(KindLineStyle);
}

void AttributeToolbar::takeWidthText() {
    const std::optional<double> width =
        parseDecimal(panels_.findChild<QLineEdit*>("sbpenwidth")->text());
    // Unparsable, NaN, infinite or negative text is ignored; zero is accepted.
    if (!width || !std::isfinite(*width) || *width < 0) return;
    state().Line.PenWidth = *width;
    // The style button shows the solid icon for the typed width even while a dash style is
    // current.
    panels_.button("sbpstyle")
        ->setIcon(panels_.button(lineStyleButtons[solidButtonFor(*width) - 1])->icon());
    apply(ApplyLineWidth);
}

void AttributeToolbar::connectFillControls() {
    onButton("sbHColor", [this] { pickColour(false); });
    for (int i = 0; i < int(std::size(brushButtons)); ++i)
        onButton(brushButtons[i], [this, i] {
            state().Fill.FillStyle = uint8_t(i);
            panels_.palette("PBrushstyle")->hide();
            panels_.button("sbbrushstyle")->setIcon(panels_.button(brushButtons[i])->icon());
            apply(KindFillStyle);
        });
    onButton("sbdeckend", [this] {
        // Checked gives BkMode 2 and unchecked gives 1; RefreshToolbar shows the button checked
        // only for 2.
        state().Fill.BkMode = panels_.button("sbdeckend")->isChecked() ? 2 : 1;
        apply(KindBackground);
    });
}

void AttributeToolbar::pickColour(bool line) {
    ProgramState& st = state();
    const std::optional<QColor> chosen =
        chooseColour(colorFromRgb(line ? st.Line.PenColor : st.Fill.FillColor));
    if (!chosen) return;
    if (line) {
        st.Line.PenColor = rgbFromColor(*chosen);
        // The line colour doubles as the text colour, so both follow one choice.
        st.Text.Color = st.Line.PenColor;
    } else {
        st.Fill.FillColor = rgbFromColor(*chosen);
    }
    showColours();
    apply(line ? ApplyLineColour : ApplyFillColour);
}

void AttributeToolbar::connectTextControls() {
    for (const char* name : {"SbFett", "SbKursiv", "sbUnterstrichen", "sbvektor"})
        onButton(name, [this] { setTextStyle(); });
    for (const char* name : {"sbsuper", "sbsub"})
        onButton(name, [this, name] {
            // In the formula tool the button is released again and only a hint is shown; no
            // attribute is applied.
            if (state().ToolMode == FormulaTool) {
                panels_.button(name)->setChecked(false);
                messages().ask("Für Hoch- und Tiefstellungen verwenden Sie beim Formeltext die "
                               "Cursortasten und schreiben eine Halbzeile höher bzw. tiefer. "
                               "Verkleinerung erreichen Sie über den Knopf \"Ränder\".",
                               MsgIcon::Information, MsgButtons::Ok);
                return;
            }
            // Raised and lowered exclude each other.
            const char* other = QByteArray(name) == "sbsuper" ? "sbsub" : "sbsuper";
            panels_.button(other)->setChecked(false);
            setTextStyle();
        });
    for (const char* name : {"sblinks", "sbzentriert", "sbrechts"})
        onButton(name, [this, name] { setAlignment(name); });
    for (const auto& [name, ruling] : rulingButtons)
        onButton(name, [this, r = ruling] {
            state().Text.Ruling = r;
            panels_.palette("PLineaturen")->hide();
            showText();
            apply(ApplyRuling);
        });
    auto* font = panels_.findChild<QComboBox*>("sbfontname");
    connect(font, &QComboBox::textActivated, this, [this](const QString& name) {
        state().Text.FontName = name.toLatin1();
        apply(ApplyFace);
    });
    auto* size = panels_.findChild<QComboBox*>("Schriftgroesse");
    connect(size, &QComboBox::textActivated, this, [this](const QString& t) { takeSizeText(t); });
    connect(size->lineEdit(), &QLineEdit::returnPressed, this,
            [this, size] { takeSizeText(size->currentText()); });
}

void AttributeToolbar::setTextStyle() {
    TextDefaults& t = state().Text;
    auto down = [this](const char* name) { return panels_.button(name)->isChecked(); };
    // Bit 1 comes from SbFett, bit 2 from SbKursiv and bit 4 from sbUnterstrichen; showText reads
    // the same bits back.
    t.FontStyle = uint8_t((down("SbFett") ? 1 : 0) | (down("SbKursiv") ? 2 : 0) |
                          (down("sbUnterstrichen") ? 4 : 0));
    t.Outline = down("sbvektor");
    const double em = t.FontSize * 0.035;
    // Example: a FontSize of 10 gives em 0.35, a raise of 0.14 or a lowering of -0.105. showText
    // only looks at the sign.
    t.Shift = down("sbsuper") ? em * 0.4 : down("sbsub") ? em * -0.3 : 0;
    apply(ApplyTextStyle);
}

void AttributeToolbar::setAlignment(const char* pressed) {
    for (const char* name : {"sblinks", "sbzentriert", "sbrechts"})
        panels_.button(name)->setChecked(QByteArray(name) == pressed);
    const bool centred = panels_.button("sbzentriert")->isChecked();
    // sblinks gives 0, sbrechts 1 and sbzentriert 2, the values showText checks.
    state().Text.Alignment = centred ? 2 : panels_.button("sblinks")->isChecked() ? 0 : 1;
    apply(ApplyAlignment);
}

void AttributeToolbar::takeSizeText(const QString& text) {
    if (refreshing_) return;
    // A box size also sets the font size that fills the boxes.
    if (!ApplyCellFormat(text)) {
        const std::optional<double> size = parseDecimal(text);
        // When ApplyCellFormat did not take the text, zero, negative, NaN and infinite sizes are
        // ignored and nothing is applied.
        if (!size || !(*size > 0) || !std::isfinite(*size)) return;
        state().Text.FontSize = *size;
    }
    apply(ApplySize);
}

void AttributeToolbar::noteKeyDown(const QKeyEvent& key, bool inTextEditor) {
    const int k = key.key();
    const bool digit = k >= Qt::Key_0 && k <= Qt::Key_9;
    const bool decimal =
        (key.modifiers() & Qt::KeypadModifier) && (k == Qt::Key_Comma || k == Qt::Key_Period);
    const Qt::KeyboardModifiers others = key.modifiers() & ~Qt::KeypadModifier;
    // Only digits, or comma and period from the keypad, pressed outside a text editor with no
    // modifier besides the keypad one, arm the flag. Any other key disarms it, so keys such as
    // Backspace never apply a width.
    digitKey_ = !inTextEditor && others == Qt::NoModifier && (digit || decimal);
}

bool AttributeToolbar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease && digitKey_ &&
        watched == panels_.findChild<QLineEdit*>("sbpenwidth")) {
        // Cleared first, so one armed key applies the width once.
        digitKey_ = false;
        takeWidthText();
    }
    // The event always passes on; the filter only watches it.
    return QObject::eventFilter(watched, event);
}

void AttributeToolbar::RefreshToolbar() {
    // refreshing_ stays set through the whole refresh, so setting the controls applies nothing.
    refreshing_ = true;
    const ProgramState& st = state();
    showLineStyle();
    showColours();
    showIcon(panels_.button("sbbrushstyle"),
             panels_.button(brushButtons[std::min<int>(st.Fill.FillStyle, 7)])->icon());
    panels_.button("sbdeckend")->setChecked(st.Fill.BkMode == 2);
    panels_.button("sbpfeilanfang")->setChecked(st.Arrow.AtEnd);
    panels_.button("sbpfeilende")->setChecked(st.Arrow.AtStart);
    showText();
    refreshing_ = false;
}

void AttributeToolbar::showLineStyle() {
    const LineDefaults& line = state().Line;
    // PenStyle 0 shows the solid button for the width; styles 1 to 5 show indices 5 to 9, and any
    // higher style shows as the last.
    const int index = line.PenStyle == 0 ? solidButtonFor(line.PenWidth) - 1
                                         : 4 + std::min<int>(line.PenStyle, 5);
    showIcon(panels_.button("sbpstyle"), panels_.button(lineStyleButtons[index])->icon());
    showValue(panels_.findChild<QLineEdit*>("sbpenwidth"), formatFixed(line.PenWidth, 5, 1));
}

void AttributeToolbar::showColours() {
    const ProgramState& st = state();
    const QRgb pen = colorFromRgb(st.Line.PenColor).rgba(),
               fill = colorFromRgb(st.Fill.FillColor).rgba();
    // Icons are rebuilt only when a colour has changed; the empty optional makes the first call
    // always set them.
    if (shownColours_ != std::pair{pen, fill}) {
        panels_.button("sbFColor")->setIcon(colourIcon(QColor::fromRgba(pen)));
        panels_.button("sbHColor")->setIcon(colourIcon(QColor::fromRgba(fill)));
        shownColours_ = std::pair{pen, fill};
    }
}

void AttributeToolbar::showText() {
    // The flag is saved and restored, so showText works both inside RefreshToolbar and when called
    // alone from a ruling button.
    const bool wasRefreshing = refreshing_;
    refreshing_ = true;
    const TextDefaults& t = state().Text;
    panels_.button("SbFett")->setChecked(t.FontStyle & 1);
    panels_.button("SbKursiv")->setChecked(t.FontStyle & 2);
    panels_.button("sbUnterstrichen")->setChecked(t.FontStyle & 4);
    panels_.button("sbvektor")->setChecked(t.Outline);
    // A positive Shift checks the raise button, a negative one the lower button, and zero neither.
    panels_.button("sbsuper")->setChecked(t.Shift > 0);
    panels_.button("sbsub")->setChecked(t.Shift < 0);
    panels_.button("sblinks")->setChecked(t.Alignment == 0);
    panels_.button("sbrechts")->setChecked(t.Alignment == 1);
    panels_.button("sbzentriert")->setChecked(t.Alignment == 2);
    auto* font = panels_.findChild<QComboBox*>("sbfontname");
    // A face a document names stays shown even when it is in no list of this machine.
    const QString face = QString::fromLatin1(t.FontName);
    if (font->currentText() != face) {
        if (font->findText(face) < 0) font->addItem(face);
        font->setCurrentIndex(font->findText(face));
    }
    auto* size = panels_.findChild<QComboBox*>("Schriftgroesse");
    // With a cell ruling the box shows the cell size instead of the font size: CellWidth 0.5 and
    // CellHeight 0.4 show as 5x4.
    const QString shownSize = t.Ruling >= RulingCells
                                  ? QString::number(nearest(t.CellWidth * 10)) + "x" +
                                        QString::number(nearest(t.CellHeight * 10))
                                  : formatGeneral(t.FontSize);
    if (size->currentText() != shownSize) size->setCurrentText(shownSize);
    for (const auto& [name, ruling] : rulingButtons)
        if (ruling == t.Ruling) showIcon(panels_.button("sblin"), panels_.button(name)->icon());
    refreshing_ = wasRefreshing;
}

} // namespace papyrin
