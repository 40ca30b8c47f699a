#pragma once
// A picture on the page: a bitmap or an enhanced metafile stretched into the object's box,
// with optional bitmap transparency, and the picture operations of the picture dialog.
#include "document/simple.h"
#include "pictures/picture_data.h"
#include "pictures/picture_ops.h"

#include <QString>

#include <optional>

namespace papyrin {

// Where the transparent colour of a bitmap comes from.
enum TransparentModes : uint8_t {
    TransparentAuto = 0,  // the bottom-left pixel's colour
    TransparentFixed = 1, // TransparentColor
};

class TBild : public Tsimple {
  public:
    // An empty bitmap picture (the oldest documents fill it from their PCX files).
    TBild();
    TBild(Stream& stream, RecordFormat format);

    // Loads a picture file; on failure the user is told and the picture stays empty.
    static std::unique_ptr<TBild> FromFile(const QString& fileName);
    // Pastes the clipboard's picture: 0 automatic, 1 metafile, 2 bitmap. Null when the
    // clipboard holds no picture of that kind.
    static std::unique_ptr<TBild> FromClipboard(int mode);

    bool Transparent = false;
    uint8_t TransparentMode = TransparentAuto;
    int32_t TransparentColor = 0xFFFFFF; // 0x00BBGGRR

    const PictureData& Picture() const { return picture_; }
    // Takes a new picture; the box stays as it is.
    void SetPicture(PictureData picture) { picture_ = std::move(picture); }
    // Sets the box to the picture's size on paper, no larger than the page.
    void FitToPicture();
    // Places a new picture: centred in the visible part of a scrolled view, else at the
    // given position.
    void PlaceInView(double x, double y);

    void Draw(QPainter& canvas, const RenderContext& rc, int32_t dx, int32_t dy,
              PixelRect* clip) override;
    void CopyToClipboard() override;
    void TrackResize(uint8_t& zone, uint8_t flags, double x, double y) override;
    void Transform(uint8_t kind) override;
    void Assign(const Tsimple& source) override;
    // A copy that shares the picture's bytes and decoded pixels (and their drawing caches)
    // instead of writing and decoding them again: undo snapshots of a page with a large
    // photo cost almost nothing. Changing the pixels builds a new picture value.
    std::unique_ptr<Tsimple> Clone() override;

    // Scales a bitmap down so that its data stays near the picture size limit.
    void ReduceLargeBitmap();
    // Cuts pixels away at the sides of a bitmap; the rest keeps its scale and its place.
    void Crop(int left, int top, int right, int bottom);

    // The picture dialog's operations on a bitmap.
    void Mirror(bool topBottom, bool leftRight);
    void TurnQuarter();
    void MakeGreyscale();
    void SetFixedTransparency(int32_t colour);

  protected:
    void WriteRecord(Stream& stream) const override;
    // Reads the picture part that follows the base record.
    void ReadPicturePart(Stream& stream, RecordFormat format);
    // Replaces the bitmap by new pixels (metafiles are left as they are).
    void ChangePixels(const QImage& image);

  private:
    std::optional<QRgb> DrawingTransparency(const RenderContext& rc) const;
    void DrawRotated(QPainter& canvas, const RenderContext& rc, const PixelRect& box,
                     const PixelRect* clip) const;

    PictureData picture_;
};

// Loads a picture file without telling the user, for callers with their own message.
std::unique_ptr<TBild> loadPictureObject(const QString& fileName);

// The message for a picture file that cannot be used, or an empty text.
QString pictureLoadMessage(const QString& fileName, PictureError error);

void registerBildReaders();

} // namespace papyrin
