#include "export/page_frame.h"

#include "document/document.h"
#include "document/program_state.h"
#include "text/text.h"

namespace papyrin {
namespace {

// The header and footer take the attributes of their own text prototype, the last of
// the default objects; Arial at 10 points when there is none.
std::unique_ptr<ttext> headerFooterPrototype() {
    const auto& defaults = state().DefaultObjects;
    if (!defaults.empty()) {
        if (auto* text = dynamic_cast<ttext*>(defaults.back().get())) {
            std::unique_ptr<Tsimple> copy = text->Clone();
            if (auto* t = dynamic_cast<ttext*>(copy.get())) {
                copy.release();
                return std::unique_ptr<ttext>(t);
            }
        }
    }
    auto t = std::make_unique<ttext>();
    t->FontName = "Arial";
    t->FontSize = 10;
    return t;
}

QByteArray withPageNumber(QByteArray text, int page) {
    return text.replace('#', QByteArray::number(page));
}

} // namespace

void TPageFrame::Draw(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
                      PixelRect* clip) {
    trandrect::Draw(canvas, rc, dx, dy, clip);
    if (rc.Target != RenderTarget::Export) DrawHeaderFooter(canvas, rc, dx, dy);
}

int TPageFrame::ShownPageNumber() const {
    return PageNumber > 0 ? PageNumber : int(CurrentPageIndex()) + 1;
}

std::unique_ptr<ttext> TPageFrame::HeaderFooterLine(const QByteArray& text, int place,
                                                    bool footer) const {
    if (text.isEmpty()) return nullptr;
    static const uint8_t alignments[3] = {0, 2, 1}; // left, centred, right
    std::unique_ptr<ttext> t = headerFooterPrototype();
    t->Alignment = alignments[place];
    t->Ruling = RulingPlain;
    // As wide as the frame, as high as its one line: the fit only grows the box.
    t->SetBounds(X(), Y(), Width(), 0);
    t->SetPlainText(withPageNumber(text, ShownPageNumber()));
    t->AutoFit = false;
    t->FitBox();
    // Header lines stand on the frame, footer lines hang from it.
    t->SetY(footer ? Y() + Height() : Y() - t->Height());
    t->UpdatePixels();
    return t;
}

void TPageFrame::DrawHeaderFooter(QPainter& canvas, const RenderContext& rc, int32_t dx,
                                  int32_t dy) const {
    for (int i = 0; i < 6; ++i) {
        if (std::unique_ptr<ttext> line =
                HeaderFooterLine(document().HeaderFooter[i], i % 3, i >= 3)) {
            line->UpdatePixelsAt(rc.ScaleX, rc.ScaleY);
            line->Draw(canvas, rc, dx, dy, nullptr);
        }
    }
}

} // namespace papyrin
