/*
 * Paints a 4 by 12 grid of keys with printed legends and lays a label over each of the 47 named
 * keys. The constructor copies each set's records into shown_ under their key's label name. fill()
 * writes the glyphs of the current set and shift state into the labels. A left press on a label,
 * caught by the event filter, sends the set's function key and then that key's key-down to the
 * target. A context menu toggles staying on top and hides the window.
 */
#include "keyboard/tastatur.h"

#include "keyboard/key_events.h"
#include "platform/fonts.h"
#include "platform/messages.h"
#include "platform/windows1252.h"
#include "text/font_set.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <exception>
#include <iterator>

namespace papyrin {
namespace {

constexpr int Rows = 4;
constexpr int Columns = 12;
// Each key is painted 30 pixels wide (Pitch - 3), leaving a 3-pixel gap to the next.
constexpr int Pitch = 33;             // from one key to the next in a row
constexpr int RowPitch = 32;          // from one row to the next
// Set n is chosen with key code FunctionKeyBase + n, so set 2 sends 0x71.
constexpr int FunctionKeyBase = 0x6F; // Windows key code of F1 is 0x70
constexpr int LabelSize = 24;         // the glyph area on a key
// Left indent of each row; row 2's 29 is the largest, and the window width is computed from it.
constexpr int RowOffset[Rows] = {6, 20, 29, 18};

// The keys row by row: the character the key types unshifted and its label's name.
struct KeyName {
    uint8_t key;
    const char* name;
};
// Key 0 with a null name marks the unused last key of the bottom row; every lookup skips null
// names, which leaves 47 keys.
constexpr KeyName Keys[Rows][Columns] = {
    {{'1', "Eins"},
     {'2', "Zwei"},
     {'3', "Drei"},
     {'4', "Vier"},
     {'5', "Fuenf"},
     {'6', "Sechs"},
     {'7', "Sieben"},
     {'8', "Acht"},
     {'9', "Neun"},
     {'0', "Null"},
     {0xDF, "Sz"},
     {0xB4, "Akut"}},
    {{'q', "Q"},
     {'w', "W"},
     {'e', "E"},
     {'r', "R"},
     {'t', "T"},
     {'z', "Z"},
     {'u', "U"},
     {'i', "I"},
     {'o', "O"},
     {'p', "P"},
     {0xFC, "Ue"},
     {'+', "Plus"}},
    {{'a', "A"},
     {'s', "S"},
     {'d', "D"},
     {'f', "F"},
     {'g', "G"},
     {'h', "H"},
     {'j', "J"},
     {'k', "K"},
     {'l', "L"},
     {0xF6, "Oe"},
     {0xE4, "Ae"},
     {'#', "Raute"}},
    {{'<', "Kleiner"},
     {'y', "Y"},
     {'x', "X"},
     {'c', "C"},
     {'v', "V"},
     {'b', "B"},
     {'n', "N"},
     {'m', "M"},
     {',', "Komma"},
     {'.', "Punkt"},
     {'-', "Minus"},
     {0, nullptr}},
};

// The legends printed on the keys, twelve a row (the last key of the bottom row has none).
const char Legends[] = "1234567890\xDF\xB4QWERTZUIOP\xDC+ASDFGHJKL\xD6\xC4#<YXCVBNM,.- ";

// Finds a key's label name by its unshifted character; the empty result for a character no key
// types makes the constructor drop that record.
QString labelNameOf(uint8_t key) {
    for (const auto& row : Keys) {
        for (const KeyName& k : row) {
            if (k.name && k.key == key) return QString::fromLatin1(k.name);
        }
    }
    return {};
}

} // namespace

TTastatur::TTastatur(const FontSets& sets, QWidget* parent)
    // It never takes the keyboard: keys typed after a click still go to the page.
    : QWidget(parent, Qt::Tool | Qt::WindowDoesNotAcceptFocus), sets_(sets),
      shown_(FontSets::Last + 1) {
    setObjectName("TTastatur");
    setWindowTitle("Tastatur");
    setToolTip("Use Shift-Key");
    setFixedSize(RowOffset[2] + Columns * Pitch + 3, Rows * RowPitch + 3);
    makeLabels();
    // The display copy of every set: the records with their key's label name.
    for (int n = FontSets::First; n <= FontSets::Last; ++n) {
        if (const auto* records = sets_.records(n)) {
            for (const FontSetRecord& r : *records) {
                // Key[0] holds the shift letter and Key[1] the key's unshifted character; shorter
                // keys are skipped.
                if (r.Key.size() < 2) continue;
                const QString name = labelNameOf(static_cast<uint8_t>(r.Key[1]));
                if (!name.isEmpty()) shown_[size_t(n)].push_back({r.Key[0], name, r.Code, r.Face});
            }
        }
    }
    popup_ = new QMenu(this);
    popup_->setObjectName("PopupMenu1");
    onTop_ = popup_->addAction("Immer im Vordergrund");
    onTop_->setObjectName("ImmerimVordergrund1");
    onTop_->setCheckable(true);
    // Changing a window flag hides a shown window, so it is shown again if it was visible before.
    connect(onTop_, &QAction::toggled, this, [this](bool on) {
        const bool visible = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        if (visible) show();
    });
    QAction* close = popup_->addAction("Schließen");
    close->setObjectName("Schliessen1");
    connect(close, &QAction::triggered, this, [this] {
        hide();
        emit closed();
    });
    // Set 2 is current from the start; the keys show it once a set is chosen.
    blank();
    // set_ is assigned after blank(), so currentSet() reports 2 while the labels stay empty until
    // showSet runs.
    set_ = 2;
}

void TTastatur::makeLabels() {
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            const KeyName& k = Keys[row][column];
            if (!k.name) continue;
            auto* label = new QLabel(this);
            label->setObjectName(QString::fromLatin1(k.name));
            // The label covers the glyph area 3 pixels inside the key rectangle that paintEvent
            // draws at the same offset and pitches.
            label->setGeometry(RowOffset[row] + column * Pitch + 3, row * RowPitch + 3, LabelSize,
                               LabelSize);
            label->setAlignment(Qt::AlignCenter);
            label->setAttribute(Qt::WA_TranslucentBackground);
            label->installEventFilter(this);
            labels_.push_back(label);
        }
    }
}

bool TTastatur::stayOnTop() const {
    return onTop_->isChecked();
}

QLabel* TTastatur::label(const QString& name) const {
    for (QLabel* l : labels_) {
        if (l->objectName() == name) return l;
    }
    return nullptr;
}

uint8_t TTastatur::keyOfLabel(const QString& name) {
    for (const auto& row : Keys) {
        for (const KeyName& k : row) {
            if (k.name && name == QLatin1String(k.name)) return k.key;
        }
    }
    return 0;
}

void TTastatur::placeAt(const QWidget* view) {
    if (!view) return;
    const QPoint bottomRight = view->mapToGlobal(view->rect().bottomRight());
    // frameGeometry includes the window frame, so the frame's bottom-right pixel lands on the
    // view's bottom-right pixel.
    move(bottomRight - QPoint(frameGeometry().width() - 1, frameGeometry().height() - 1));
}

void TTastatur::blank() {
    for (QLabel* l : labels_) {
        l->setText(" ");
        l->setStyleSheet("color: black");
    }
}

void TTastatur::fill(int set) {
    blank();
    // Only records of the current shift letter are shown; label() finds every record's label
    // because the constructor kept only records whose key has a name.
    for (const Shown& s : shown_[size_t(set)]) {
        if (s.shift != shift_) continue;
        QLabel* l = label(s.label);
        QFont font(fontFamilyFor(s.face));
        font.setPointSize(15);
        l->setFont(font);
        l->setText(QString(charFromWindows1252(s.code)));
    }
}

void TTastatur::showSet(int set) {
    // Set 0 is always accepted and blanks every key; other values outside First..Last change
    // nothing.
    if (set == 0) {
        set_ = 0;
        setWindowTitle("Tastatur");
        try {
            blank();
        } catch (const std::exception&) {
            showError("Fehler beim Erzeugen der leeren Tastatur!");
        }
        return;
    }
    if (set < FontSets::First || set > FontSets::Last) return;
    set_ = set;
    setWindowTitle(QStringLiteral("Zeichensatz F%1").arg(set));
    // A set in range that is not present still becomes current, with blank keys and a warning.
    if (!sets_.present(set)) {
        blank();
        messages().ask("Font existiert nicht!", MsgIcon::Warning, MsgButtons::Ok);
        return;
    }
    try {
        fill(set);
    } catch (const std::exception&) {
        showError("Fehler beim Darstellen des Fonts!");
    }
}

void TTastatur::setShift(bool on) {
    // 'G' is the shifted and 'K' the unshifted state; an unchanged state repaints nothing.
    const char shift = on ? 'G' : 'K';
    if (shift == shift_) return;
    shift_ = shift;
    if (set_ != 0 && sets_.present(set_)) fill(set_);
}

void TTastatur::click(const QLabel* label) {
    if (!target_) return;
    // The label's object name leads back to its key's unshifted character; a character with no
    // virtual key gives key 0 and sends nothing.
    const uint8_t key = keyOfLabel(label->objectName());
    TMakrostackelement down = keyDownForCharacter(key);
    if (down.Key == 0) return;
    KeySender sender(target_);
    // The key types the glyph it shows: the shown set is chosen for it first, as its
    // function key would (the editor drops the set again after the character).
    if (set_ != 0) sender.send({256, FunctionKeyBase + set_, 0});
    // The sender's Shift flag makes the key event carry Shift and the key's shifted character,
    // matching the shifted glyphs shown.
    if (shifted()) sender.setModifiers(Qt::ShiftModifier);
    sender.send(down);
    target_->window()->activateWindow();
}

void TTastatur::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    QFont legend("Arial");
    legend.setFamily(fontFamilyFor("Arial"));
    legend.setPointSize(7);
    p.setFont(legend);
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            // Each key is drawn 30 by 30 pixels in its 33 by 32 cell; row 1, column 2 starts at x
            // = 20 + 66 = 86, y = 32.
            const QRect key(RowOffset[row] + column * Pitch, row * RowPitch, Pitch - 3,
                            RowPitch - 2);
            p.setPen(QColor(128, 128, 128));
            p.setBrush(QColor(240, 240, 240));
            p.drawRoundedRect(key.adjusted(0, 0, -1, -1), 3, 3);
            // Legends holds 48 characters row by row, the last one a space for the unnamed key.
            const char legendChar = Legends[row * Columns + column];
            p.setPen(Qt::black);
            p.drawText(QPoint(key.left() + 2, key.top() + 15 + p.fontMetrics().ascent()),
                       QString(charFromWindows1252(static_cast<uint8_t>(legendChar))));
        }
    }
}

void TTastatur::contextMenuEvent(QContextMenuEvent* event) {
    popup_->popup(event->globalPos());
}

bool TTastatur::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (auto* l = qobject_cast<QLabel*>(watched)) {
            click(l);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace papyrin
