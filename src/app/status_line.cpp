/*
 * Holds four sunken label fields and fills one per call, formatting the page count, an object
 * description or the pointer position from the shared state.
 */
#include "app/status_line.h"

#include "document/document.h"
#include "document/komplex.h"
#include "document/program_state.h"
#include "platform/number_format.h"

#include <QLabel>

namespace papyrin {

StatusLine::StatusLine(QWidget* parent) : QStatusBar(parent) {
    setObjectName("statuszeile");
    setSizeGripEnabled(false);
    const char* names[4] = {"Pseite", "PTyp", "Pmaus", "PMessage"};
    // Width 0 marks the message field, which gets stretch factor 1 and takes the remaining room.
    const int widths[4] = {110, 260, 170, 0};
    for (int i = 0; i < 4; ++i) {
        fields_[i] = new QLabel(this);
        fields_[i]->setObjectName(names[i]);
        fields_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (widths[i]) fields_[i]->setMinimumWidth(widths[i]);
        addWidget(fields_[i], widths[i] ? 0 : 1);
    }
}

void StatusLine::ShowStatus(int kind, int number, int y, const QString& text) {
    const ProgramState& st = state();
    QString shown;
    switch (kind) {
    case 0:
        shown =
            "Seite " + QString::number(number) + "/" + QString::number(document().PageList.size());
        break;
    case 1: {
        // lastDescribed_ starts at -1, so a first call with a negative number changes nothing; an
        // index out of range clears the field.
        if (number == lastDescribed_) return;
        lastDescribed_ = number;
        const TKomplex* page = st.CurrentPage;
        if (number >= 0 && page && size_t(number) < page->Children.size())
            shown = " " + page->Children[size_t(number)]->DescribeForStatus();
        break;
    }
    case 2:
        // Dividing pixels by the scale gives cm: x 200 at ScaleX 40 shows 5.
        shown = "x:" + formatFixed(number / st.ScaleX) + " / y:" + formatFixed(y / st.ScaleY);
        break;
    default:
        shown = text;
        // Any other kind lands in the message field.
        kind = 3;
    }
    fields_[kind]->setText(shown);
    // repaint() paints at once rather than waiting for the event loop.
    fields_[kind]->repaint();
}

QString StatusLine::field(int kind) const {
    return fields_[kind]->text();
}

} // namespace papyrin
