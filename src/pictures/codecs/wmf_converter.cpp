/*
 * Turns a Windows metafile into a bitmap in three stages. libwmf plays it into an SVG document
 * sized in pixels at the requested resolution. repairLibwmfSvg then rewrites that text so Qt Svg
 * will parse it, and renderSvgOnWhite paints it. The repair relies on the exact layout libwmf
 * writes for text elements. Each libwmf handle is closed and destroyed on the paths that created
 * it.
 */
#include "pictures/codecs/wmf_converter.h"

#include "pictures/codecs/svg_raster.h"

#include <QSvgRenderer>
#include <QtEndian>

#include <cmath>

#include <libwmf/api.h>
#include <libwmf/svg.h>

namespace papyrin {
namespace {

constexpr quint32 kPlaceableMagic = 0x9AC6CDD7;

// Escapes the four characters that break XML in text and in double-quoted attributes; apostrophes
// are kept.
QByteArray escapeXml(const QByteArray& text) {
    QByteArray out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Escapes the value of every "font-family:" inside [begin, end) of a start tag.
QByteArray repairStartTag(const QByteArray& tag) {
    static const QByteArray key = "font-family:";
    QByteArray out;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype at = tag.indexOf(key, pos);
        if (at < 0) break;
        const qsizetype valueStart = at + key.size();
        qsizetype valueEnd = tag.indexOf(';', valueStart);
        if (valueEnd < 0) valueEnd = tag.size();
        // Everything up to and including "font-family:" is copied as it is; only the value up to
        // the next ';' or the tag's end is escaped, and copying resumes at that ';'.
        out += tag.mid(pos, valueStart - pos);
        out += escapeXml(tag.mid(valueStart, valueEnd - valueStart));
        pos = valueEnd;
    }
    out += tag.mid(pos);
    return out;
}

} // namespace

bool looksLikeWmf(const QByteArray& bytes) {
    // A placeable file is recognised by its magic and 22-byte preamble; a bare file is recognised
    // by its 18-byte header, whose size field reads 9 words.
    if (bytes.size() >= 22 && qFromLittleEndian<quint32>(bytes.constData()) == kPlaceableMagic)
        return true;
    if (bytes.size() < 18) return false;
    const auto type = qFromLittleEndian<quint16>(bytes.constData());
    const auto headerWords = qFromLittleEndian<quint16>(bytes.constData() + 2);
    const auto version = qFromLittleEndian<quint16>(bytes.constData() + 4);
    return (type == 1 || type == 2) && headerWords == 9 && (version == 0x0100 || version == 0x0300);
}

QByteArray repairLibwmfSvg(const QByteArray& svg) {
    // Latin-1 to UTF-8, control characters to blanks.
    QString text = QString::fromLatin1(svg);
    // fromLatin1 maps each byte to one code point, so no byte is lost before toUtf8; line breaks
    // and tabs are kept because the search below looks for "\n\t>".
    for (QChar& c : text) {
        if (c.unicode() < 0x20 && c != u'\n' && c != u'\r' && c != u'\t') c = u' ';
    }
    const QByteArray utf8 = text.toUtf8();

    // libwmf writes each text as <text ...attributes...\n\t>content</text>\n.
    static const QByteArray open = "<text ";
    static const QByteArray tagEnd = "\n\t>";
    static const QByteArray close = "</text>\n";
    QByteArray out;
    out.reserve(utf8.size() + utf8.size() / 16);
    qsizetype pos = 0;
    for (;;) {
        const qsizetype start = utf8.indexOf(open, pos);
        if (start < 0) break;
        const qsizetype contentStart = utf8.indexOf(tagEnd, start);
        // A text element missing either end stops the repair, and everything from pos on is copied
        // unchanged.
        if (contentStart < 0) break;
        const qsizetype contentEnd = utf8.indexOf(close, contentStart + tagEnd.size());
        if (contentEnd < 0) break;
        out += utf8.mid(pos, start - pos);
        out += repairStartTag(utf8.mid(start, contentStart - start));
        out += tagEnd;
        const qsizetype from = contentStart + tagEnd.size();
        out += escapeXml(utf8.mid(from, contentEnd - from));
        pos = contentEnd;
    }
    out += utf8.mid(pos);
    return out;
}

std::optional<QByteArray> wmfToSvg(const QByteArray& bytes, PictureResolution resolution) {
    if (!looksLikeWmf(bytes)) return std::nullopt;
    // The resolution is in pixels per cm, so multiplying by 2.54 gives dots per inch; 40 px/cm is
    // 101.6 dpi. Written as a negated test, this also refuses NaN.
    const double dpiX = resolution.x * 2.54, dpiY = resolution.y * 2.54;
    if (!(dpiX > 0 && dpiY > 0 && dpiX < 1e5 && dpiY < 1e5)) return std::nullopt;

    wmfAPI* api = nullptr;
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    const unsigned long flags =
        WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        // A failed create may still have allocated the handle.
        if (api) wmf_api_destroy(api);
        return std::nullopt;
    }
    // libwmf reads from the buffer without writing to it.
    QByteArray input = bytes;
    std::optional<QByteArray> result;
    wmfD_Rect bbox{};
    unsigned int width = 0, height = 0;
    if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(input.data()), long(input.size())) ==
        wmf_E_None) {
        if (wmf_scan(api, 0, &bbox) == wmf_E_None &&
            wmf_display_size(api, &width, &height, dpiX, dpiY) == wmf_E_None && width > 0 &&
            height > 0 && fitsDecodeLimit(width, height)) {
            wmf_svg_t* device = WMF_SVG_GetData(api);
            device->out = wmf_stream_create(api, nullptr);
            // A local array because the field takes a non-const pointer; it lives until after
            // wmf_play.
            char description[] = "Papyrin";
            device->Description = description;
            device->bbox = bbox;
            device->width = width;
            device->height = height;
            device->flags |= WMF_SVG_INLINE_IMAGES;
            const wmf_error_t played = wmf_play(api, 0, &bbox);
            char* svg = nullptr;
            unsigned long length = 0;
            if (device->out) wmf_stream_destroy(api, device->out, &svg, &length);
            device->out = nullptr;
            // The buffer stays libwmf's and goes with wmf_api_destroy(): copy, never free.
            if (played == wmf_E_None && svg && length > 0)
                result = repairLibwmfSvg(QByteArray(svg, qsizetype(length)));
        }
        wmf_mem_close(api);
    }
    wmf_api_destroy(api);
    return result;
}

ImageResult decodeWmf(const QByteArray& bytes, PictureResolution resolution) {
    if (!looksLikeWmf(bytes))
        return ImageResult::failure(PictureError::NotAPicture, QStringLiteral("no WMF header"));
    const auto svg = wmfToSvg(bytes, resolution);
    if (!svg)
        return ImageResult::failure(PictureError::ReadError, QStringLiteral("libwmf refused it"));
    QSvgRenderer renderer(*svg);
    if (!renderer.isValid())
        return ImageResult::failure(PictureError::ReadError, QStringLiteral("unreadable drawing"));
    // The SVG is already sized in pixels at the resolution, so its default size is the pixel size.
    return renderSvgOnWhite(renderer, QSizeF(renderer.defaultSize()));
}

} // namespace papyrin
