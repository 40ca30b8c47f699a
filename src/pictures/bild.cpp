/*
 * Implements the picture object: reading and writing its record, building it from a file or the
 * clipboard, sizing and placing it, drawing it straight or rotated with optional bitmap
 * transparency, and the bitmap edits of the picture dialog. The content lives in one PictureData
 * value, and every pixel edit goes through ChangePixels, which replaces that value with one built
 * from new pixels and ignores metafiles. New objects take their picture first, then FitToPicture,
 * then PlaceInView, because centring in the view uses the pixel size that fitting has set.
 * registerBildReaders connects the record readers and the file loader to the object factory.
 */
#include "pictures/bild.h"

#include "document/document.h"
#include "document/document_file.h"
#include "document/object_clipboard.h"
#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/stream.h"
#include "pictures/codecs/emf_renderer.h"
#include "pictures/picture_loader.h"
#include "platform/canvas.h"
#include "platform/clipboard.h"
#include "platform/messages.h"
#include "platform/view_canvas.h"

#include <QFileInfo>
#include <QPainter>
#include <typeinfo>

#include <cmath>

namespace papyrin {
namespace {

// Read from program state on every call, so each load or size computation uses the resolution set
// at that moment.
PictureResolution pictureResolution() {
    return {state().PictureResolutionX, state().PictureResolutionY};
}

// Shrinks a size in cm to the page, width first, keeping its proportions.
QSizeF limitToPage(QSizeF size) {
    // Example on a 21 × 29.7 cm page: 30 × 20 cm becomes 21 × 14 (20 · 21 / 30), and 14 < 29.7
    // leaves it there; the height check sees the already shrunk height, so both limits hold
    // afterwards.
    if (size.width() > document().PageWidthCm) {
        size.setHeight(size.height() * document().PageWidthCm / size.width());
        size.setWidth(document().PageWidthCm);
    }
    if (size.height() > document().PageHeightCm) {
        size.setWidth(size.width() * document().PageHeightCm / size.height());
        size.setHeight(document().PageHeightCm);
    }
    return size;
}

// Which of the clipboard's pictures a paste takes.
enum class ClipboardPick { None, Bitmap, Metafile, OldMetafile, Svg };

// Mode 0 is automatic, 1 metafile, 2 bitmap. Traces: mode 0 with a bitmap and only a WMF switches
// to mode 2 and takes the bitmap; mode 0 with a bitmap and a small EMF takes the EMF; mode 0 with
// only an SVG takes the SVG.
ClipboardPick pickFromClipboard(const ClipboardPictures& p, int mode) {
    const bool bitmap = !p.bitmap.isNull(), emf = !p.emf.isEmpty(), wmf = !p.wmf.isEmpty();
    // A large enhanced metafile, or only an old-style one, is better taken as its bitmap.
    if (mode == 0 && bitmap && (emf || wmf) && (!emf || p.emf.size() > state().PictureSizeLimit))
        mode = 2;
    // Bitmap mode never falls back to a metafile.
    if (mode == 2) return bitmap ? ClipboardPick::Bitmap : ClipboardPick::None;
    if (emf) return ClipboardPick::Metafile;
    if (wmf) return ClipboardPick::OldMetafile;
    // Metafile mode stops here when neither metafile kind is offered, so it never takes a bitmap
    // or SVG.
    if (mode == 1) return ClipboardPick::None;
    // In automatic mode the bitmap is preferred to the SVG.
    if (bitmap) return ClipboardPick::Bitmap;
    return p.svg.isEmpty() ? ClipboardPick::None : ClipboardPick::Svg;
}

// The picked clipboard picture as a picture value; empty when it cannot be used.
PictureData clipboardPicture(const ClipboardPictures& p, ClipboardPick pick) {
    const PictureResolution res = pictureResolution();
    switch (pick) {
    case ClipboardPick::Bitmap:
        return PictureData::fromImage(p.bitmap, res);
    case ClipboardPick::Metafile:
        return loadPictureBytes(p.emf, res, QStringLiteral("emf")).picture;
    case ClipboardPick::OldMetafile:
        return loadPictureBytes(p.wmf, res, QStringLiteral("wmf")).picture;
    case ClipboardPick::Svg:
        return loadPictureBytes(p.svg, res, QStringLiteral("svg")).picture;
    case ClipboardPick::None:
        break;
    }
    // None leaves the switch and gives a default value, which FromClipboard treats as nothing to
    // paste and answers with null.
    return PictureData();
}

QString invalidPictureMessage() {
    return QStringLiteral("Ungültiges Objekt gelesen.");
}

} // namespace

// The same kind number that registerBildReaders registers both readers under.
TBild::TBild() {
    TypeTag = 7;
}

TBild::TBild(Stream& stream, RecordFormat format) {
    TypeTag = 7;
    // The base record comes first, in the same order that WriteRecord writes it.
    ReadBase(stream, format);
    ReadPicturePart(stream, format);
}

// Layout: an int32 byte count, a 4-byte tag whose first byte must be 3 and whose other three bytes
// name the kind, the picture bytes, and for V30 bitmaps the three transparency fields.
void TBild::ReadPicturePart(Stream& s, RecordFormat format) {
    const int32_t size = s.readInt32();
    if (size < 0) throw ReadError(invalidPictureMessage());
    // The sum is taken in 64 bits, so a count near the int32 maximum cannot overflow when the
    // tag's 4 bytes are added.
    s.requireItems(int64_t(size) + 4, 1);
    const QByteArray tag = s.readBytes(4);
    const std::optional<PictureKind> kind =
        tag.at(0) == 3 ? pictureKindFromTag(QByteArrayView(tag).sliced(1)) : std::nullopt;
    if (!kind) throw ReadError(invalidPictureMessage());
    QByteArray bytes = s.readBytes(size);
    // V20 records, and V30 records of other kinds, hold no transparency fields, so the member
    // defaults remain.
    if (format == RecordFormat::V30 && *kind == PictureKind::Bitmap) {
        Transparent = s.readBool();
        TransparentMode = s.readByte();
        TransparentColor = s.readInt32();
    }
    picture_ = PictureData::fromRecord(*kind, std::move(bytes));
}

// Mirrors ReadPicturePart: count, kind tag, bytes, then the transparency fields for anything that
// is not a metafile.
void TBild::WriteRecord(Stream& s) const {
    Tsimple::WriteRecord(s);
    const QByteArray& bytes = picture_.bytes();
    s.writeInt32(int32_t(bytes.size()));
    s.writeShortString(pictureKindTag(picture_.kind()));
    s.writeBytes(bytes);
    if (!picture_.isMetafile()) {
        s.writeBool(Transparent);
        s.writeByte(TransparentMode);
        s.writeInt32(TransparentColor);
    }
}

// Unsupported and NotAPicture share the format message after the switch, as does any value the
// switch does not list.
QString pictureLoadMessage(const QString& fileName, PictureError error) {
    switch (error) {
    case PictureError::None:
        return QString();
    case PictureError::NotFound:
        return "Datei " + fileName + " nicht gefunden.";
    case PictureError::ReadError:
        return "Datei " + fileName + " hat Lesefehler.";
    case PictureError::TooLarge:
        return QStringLiteral("Zu wenig Speicher!");
    case PictureError::Unsupported:
    case PictureError::NotAPicture:
        break;
    }
    return QStringLiteral("Dieses Format wird nicht unterstützt");
}

namespace {

// A new picture object holding what was loaded, its box the picture's size on paper.
std::unique_ptr<TBild> pictureObject(const PictureLoad& load) {
    // When the picture has no natural size, FitToPicture keeps the default box.
    auto picture = std::make_unique<TBild>();
    picture->SetPicture(load.picture);
    picture->FitToPicture();
    return picture;
}

} // namespace

// Returns null on failure without a message and does not place the object.
std::unique_ptr<TBild> loadPictureObject(const QString& fileName) {
    const PictureLoad load = loadPictureFile(fileName, pictureResolution());
    return load.ok() ? pictureObject(load) : nullptr;
}

// On failure an empty picture object is returned rather than null; unsupported formats are shown
// as information, all other errors as errors.
std::unique_ptr<TBild> TBild::FromFile(const QString& fileName) {
    const PictureLoad load = loadPictureFile(fileName, pictureResolution());
    if (!load.ok()) {
        const bool unsupported =
            load.error == PictureError::Unsupported || load.error == PictureError::NotAPicture;
        messages().ask(pictureLoadMessage(fileName, load.error),
                       unsupported ? MsgIcon::Information : MsgIcon::Error, MsgButtons::Ok);
        return std::make_unique<TBild>();
    }
    auto picture = pictureObject(load);
    picture->PlaceInView(0, 0);
    return picture;
}

std::unique_ptr<TBild> TBild::FromClipboard(int mode) {
    const ClipboardPictures offered = clipboardPictures();
    const ClipboardPick pick = pickFromClipboard(offered, mode);
    PictureData data = clipboardPicture(offered, pick);
    if (data.isEmpty()) return nullptr;
    auto picture = std::make_unique<TBild>();
    picture->SetPicture(std::move(data));
    // A pasted bitmap keeps its size on paper but not all its pixels.
    picture->FitToPicture();
    picture->ReduceLargeBitmap();
    // Placed at the page margins unless the view is scrolled.
    picture->PlaceInView(document().MarginLeft, document().MarginTop);
    return picture;
}

void TBild::FitToPicture() {
    const std::optional<QSizeF> natural = picture_.naturalSizeCm(pictureResolution());
    // Without a natural size the box is left unchanged.
    if (!natural) return;
    const QSizeF size = limitToPage(*natural);
    SetWidth(size.width());
    SetHeight(size.height());
}

// Each axis is centred separately, and only when the view shows less than the page. Example: a 21
// cm page at 40 px/cm is 840 px; with 600 px visible, a 200 px picture goes to visible.left + 200.
void TBild::PlaceInView(double x, double y) {
    const ProgramState& st = state();
    SetX(x);
    SetY(y);
    if (!st.View) return;
    // A view that shows only part of the page is scrolled: the picture goes where the
    // teacher is looking.
    const PixelRect visible = st.View->clipArea();
    if (visible.width() < std::lround(document().PageWidthCm * st.ScaleX))
        SetPixelX(visible.left + (visible.width() - PixelWidth()) / 2);
    if (visible.height() < std::lround(document().PageHeightCm * st.ScaleY))
        SetPixelY(visible.top + (visible.height() - PixelHeight()) / 2);
}

// A colour is returned only when transparency is switched on, the picture is a bitmap with pixels,
// and the render context asks for picture transparency; any mode other than fixed uses the
// automatic colour.
std::optional<QRgb> TBild::DrawingTransparency(const RenderContext& rc) const {
    const QImage& image = picture_.image();
    if (!Transparent || picture_.isMetafile() || image.isNull()) return std::nullopt;
    if (!rc.PictureTransparency) return std::nullopt;
    return TransparentMode == TransparentFixed ? colorFromRgb(TransparentColor).rgb()
                                               : automaticTransparentColor(image);
}

void TBild::Draw(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
                 PixelRect* clip) {
    // While being dragged or resized, only the outline is drawn.
    if (Tracking) {
        DrawBoxOutline(canvas, rc, dx, dy);
        return;
    }
    if (!IsInClip(dx, dy, clip)) return;
    const PixelRect box = PixelBox().translated(dx, dy);
    if (Angle != 0 && picture_.isUsable()) {
        DrawRotated(canvas, rc, box, clip);
        return;
    }
    canvas.save();
    // Reduced pictures are smoothed; enlarged ones keep crisp pixels, as line drawings and
    // scanned worksheets need.
    const QImage& image = picture_.image();
    // Example: a 2000 px image in a 500 px box is smoothed; a 100 px image in the same box is not.
    canvas.setRenderHint(QPainter::SmoothPixmapTransform,
                         image.width() > box.width() || image.height() > box.height());
    picture_.draw(canvas, QRectF(box.toQRect()), DrawingTransparency(rc), rc.ForOutput());
    canvas.restore();
}

// Metafiles are first rendered at the box size, then rotated like a bitmap; transparency is
// applied before sampling, and nothing is drawn when the source is null. A missing clip is passed
// on as an empty rectangle.
void TBild::DrawRotated(QPainter& canvas, const RenderContext& rc, const PixelRect& box,
                        const PixelRect* clip) const {
    QImage source = picture_.isMetafile() ? picture_.renderImage(QSize(box.width(), box.height()))
                                          : picture_.image();
    if (const std::optional<QRgb> colour = DrawingTransparency(rc))
        source = withTransparentColor(source, *colour);
    if (source.isNull()) return;
    const RotatedImage turned =
        sampleRotated(source, QRectF(box.toQRect()), Angle, clip ? clip->toQRect() : QRect(),
                      rc.ScaleX, rc.ScaleY);
    canvas.drawImage(turned.topLeft, turned.image);
}

// Metafiles go to the clipboard as their EMF bytes plus a bitmap rendered at the box's pixel size;
// std::abs keeps that size positive when the box extent is negative.
void TBild::CopyToClipboard() {
    std::optional<ClipboardContent> content = objectClipboardContent(*this);
    if (!content) return;
    if (picture_.isMetafile()) {
        content->emf = picture_.bytes();
        content->bitmap =
            picture_.renderImage(QSize(std::abs(PixelWidth()), std::abs(PixelHeight())));
    } else {
        content->bitmap = picture_.image();
    }
    putOnClipboard(*content);
}

void TBild::TrackResize(uint8_t& zone, uint8_t flags, double x, double y) {
    // Metafiles always resize with their proportions kept; bitmaps follow the caller's flags.
    Tsimple::TrackResize(zone, picture_.isMetafile() ? uint8_t(flags | KeepProportions) : flags, x,
                         y);
}

void TBild::ChangePixels(const QImage& image) {
    if (picture_.isMetafile() || image.isNull()) return;
    // Builds a new value at the current resolution, so clones taken earlier keep the old pixels.
    picture_ = PictureData::fromImage(image, pictureResolution());
}

void TBild::Transform(uint8_t kind) {
    // The pixels are transformed first, then the base class transforms the box.
    if (!picture_.image().isNull()) ChangePixels(transformPixels(picture_.image(), kind));
    Tsimple::Transform(kind);
}

std::unique_ptr<Tsimple> TBild::Clone() {
    // Kinds built on the picture carry more than it knows of: they copy through their record.
    if (typeid(*this) != typeid(TBild)) return Tsimple::Clone();
    auto copy = std::make_unique<TBild>();
    copy->Assign(*this);
    return copy;
}

// For a source that is not a picture, only the base fields are copied.
void TBild::Assign(const Tsimple& source) {
    Tsimple::Assign(source);
    if (const auto* other = dynamic_cast<const TBild*>(&source)) {
        picture_ = other->picture_;
        Transparent = other->Transparent;
        TransparentMode = other->TransparentMode;
        TransparentColor = other->TransparentColor;
    }
}

void TBild::ReduceLargeBitmap() {
    const QImage& image = picture_.image();
    if (picture_.isMetafile() || image.isNull()) return;
    const QImage reduced = reduceLargeBitmap(image, state().PictureSizeLimit);
    // The picture value is replaced only when the reduction changed the size.
    if (reduced.size() != image.size()) ChangePixels(reduced);
}

void TBild::Crop(int left, int top, int right, int bottom) {
    const QImage image = picture_.image();
    if (picture_.isMetafile() || image.isNull()) return;
    // Margins are clamped to the image; when nothing remains to cut, neither box nor pixels
    // change.
    const CropMargins margins = clampCrop(image.size(), {left, top, right, bottom});
    if (margins.isNull()) return;
    // The box shrinks and moves by the cut margins at the image's scale before the pixels are
    // replaced.
    const QRectF box = croppedBox(QRectF(X(), Y(), Width(), Height()), image.size(), margins);
    SetX(box.x());
    SetY(box.y());
    SetWidth(box.width());
    SetHeight(box.height());
    ChangePixels(cropPixels(image, margins));
}

void TBild::Mirror(bool topBottom, bool leftRight) {
    if (!picture_.image().isNull())
        ChangePixels(mirrorPixels(picture_.image(), topBottom, leftRight));
}

void TBild::TurnQuarter() {
    // Only the pixels turn; the box's width and height are left as they are.
    if (!picture_.image().isNull()) ChangePixels(quarterTurn(picture_.image()));
}

void TBild::MakeGreyscale() {
    if (!picture_.image().isNull()) ChangePixels(toGreyscale(picture_.image()));
}

// Switching to a fixed colour also switches transparency on; the colour uses TransparentColor's
// 0x00BBGGRR form.
void TBild::SetFixedTransparency(int32_t colour) {
    Transparent = true;
    TransparentMode = TransparentFixed;
    TransparentColor = colour;
}

namespace {
// Adapts loadPictureObject to the loader signature that returns the base type.
std::unique_ptr<Tsimple> loadPictureFileObject(const QString& fileName) {
    return loadPictureObject(fileName);
}
} // namespace

// Both format versions are registered under kind 7; only the V30 reader reads transparency fields.
void registerBildReaders() {
    registerObjectReader(30, 7, readRecord<TBild, RecordFormat::V30>);
    registerObjectReader(20, 7, readRecord<TBild, RecordFormat::V20>);
    setPictureFileLoader(loadPictureFileObject);
}

} // namespace papyrin
