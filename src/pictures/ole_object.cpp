/*
 * Keeps an embedded object in a picture record: the TBild record is followed by a 32-bit length
 * and the storage bytes. Editing goes through the EmbeddingContainer held in the program state.
 * EditProperties first takes the pending changes of the object edited before, then asks the
 * container to open a temporary copy. TakeEmbeddedChanges later reloads that copy and, when it
 * changed, renews Storage and the picture through UpdatePresentation; if that throws, it removes
 * the object from the page. EndOleEditing deselects, takes the changes and closes the container.
 * The edited object is only updated while a recursive search still finds it on the current page.
 */
#include "pictures/ole_object.h"

#include "document/document.h"
#include "document/komplex.h"
#include "document/modal_result.h"
#include "document/object_factory.h"
#include "document/program_state.h"
#include "document/stream.h"
#include "pictures/embedding_container.h"
#include "platform/messages.h"

#include <QCoreApplication>

namespace papyrin {
namespace {

QString noContainerMessage() {
    return QStringLiteral("Kein Ole-Container verfügbar!");
}

// Where the object lies in the group's tree: its group and its index there.
TKomplex* parentOf(TKomplex& group, const Tsimple* object, size_t& index) {
    // Depth-first: each child is compared before its nested group is searched. index is set only
    // on a hit, so it means something only when the result is non-null.
    for (size_t i = 0; i < group.Children.size(); ++i) {
        Tsimple* child = group.Children[i].get();
        if (child == object) {
            index = i;
            return &group;
        }
        if (auto* inner = dynamic_cast<TKomplex*>(child))
            if (TKomplex* found = parentOf(*inner, object, index)) return found;
    }
    return nullptr;
}

// The object being edited, when it is still on the current page.
TOleC* editedObjectOnPage(const EmbeddingContainer& container) {
    TKomplex* page = state().CurrentPage;
    size_t index = 0;
    // The page check comes first, so an object deleted or moved off the page since editing began
    // is not updated.
    if (!page || !parentOf(*page, container.editedObject(), index)) return nullptr;
    return dynamic_cast<TOleC*>(container.editedObject());
}

void removeFromPage(Tsimple* object) {
    size_t index = 0;
    if (TKomplex* parent =
            state().CurrentPage ? parentOf(*state().CurrentPage, object, index) : nullptr) {
        // The box is read while the object is still in its group, so the area it covered is
        // repainted after Take. Without a current page, or when the object is not found, nothing
        // happens.
        const PixelRect box = object->PixelBox();
        parent->Take(index);
        parent->Invalidate(&box);
    }
}

} // namespace

TOleC::TOleC(EmbeddingContainer* container) {
    if (!container) throw ReadError(noContainerMessage());
    TypeTag = OleObjectCode;
    // Only the storage is set here; the picture stays empty until UpdatePresentation, which
    // embedFileObject calls next.
    Storage = container->saveObject();
}

TOleC::TOleC() {
    TypeTag = OleObjectCode;
}

TOleC::TOleC(Stream& stream, RecordFormat format) : TBild(stream, format) {
    TypeTag = OleObjectCode;
    // The length is read as signed, the same way WriteRecord writes it. A negative value is
    // rejected before any bytes are read.
    const int32_t size = stream.readInt32();
    if (size < 0) throw ReadError(QStringLiteral("Ungültiges Objekt gelesen."));
    Storage = stream.readBytes(size);
}

void TOleC::WriteRecord(Stream& s) const {
    TBild::WriteRecord(s);
    s.writeInt32(int32_t(Storage.size()));
    s.writeBytes(Storage);
}

void TOleC::Assign(const Tsimple& source) {
    TBild::Assign(source);
    // Storage is copied only from another TOleC; from any other source only the TBild part is
    // taken.
    if (const auto* other = dynamic_cast<const TOleC*>(&source)) Storage = other->Storage;
}

void TOleC::UpdatePresentation(EmbeddingContainer& container) {
    if (!container.hasObject()) throw ReadError(noContainerMessage());
    Storage = container.saveObject();
    const ProgramState& st = state();
    const PictureResolution res{st.PictureResolutionX, st.PictureResolutionY};
    const EmbeddedPresentation shown = container.presentation(res);
    // A metafile larger than PictureSizeLimit bytes is skipped only when there is a bitmap to
    // replace it. With a limit of 1000, a 5000-byte metafile plus a bitmap gives the bitmap;
    // without a bitmap the large metafile is still used.
    const bool preferBitmap = shown.emf.size() > st.PictureSizeLimit && !shown.bitmap.isNull();
    bool done = false;
    if (!shown.emf.isEmpty() && !preferBitmap) {
        // A metafile that cannot be shown falls back to the bitmap.
        PictureData metafile = PictureData::fromMetafile(shown.emf);
        const std::optional<QSize> size = metafile.metafileSize();
        if (size && metafile.isUsable()) {
            SetPicture(std::move(metafile));
            // The frame is in 0.01 mm, so dividing by 1000 gives cm, as in naturalSizeCm: a frame
            // of 21000 x 29700 gives 21 x 29.7.
            SetWidth(size->width() / 1000.0);
            SetHeight(size->height() / 1000.0);
            done = true;
        }
    }
    if (!done && !shown.bitmap.isNull()) {
        SetPicture(PictureData::fromImage(shown.bitmap, res));
        // The resolution is in pixels per cm: 600 pixels at 118.11 per cm gives about 5.08 cm.
        SetWidth(shown.bitmap.width() / res.x);
        SetHeight(shown.bitmap.height() / res.y);
        ReduceLargeBitmap();
        done = true;
    }
    // Storage already holds the new bytes here, but the old picture and size stay and nothing is
    // invalidated.
    if (!done) {
        messages().ask(QStringLiteral("Kein Format für die Anzeige dieses Ole-Objekts gefunden. "
                                      "Löschen Sie das Objekt!"),
                       MsgIcon::Warning, MsgButtons::Ok);
        return;
    }
    const PixelRect box = PixelBox();
    Invalidate(&box);
}

int TOleC::EditProperties() {
    EmbeddingContainer* container = state().Embedding;
    if (!container) {
        showError(noContainerMessage());
        return ModalCancel;
    }
    // beginEditing starts with endEditing, which deletes the temporary copy, so the earlier
    // object's saved changes must be taken first.
    TakeEmbeddedChanges(); // the object edited before keeps what was saved in it
    return container->beginEditing(*this, Storage) ? ModalOk : ModalCancel;
}

std::unique_ptr<TOleC> embedFileObject(const QString& path) {
    EmbeddingContainer* container = state().Embedding;
    if (!container) {
        showError(noContainerMessage());
        return nullptr;
    }
    if (!container->embedFile(path)) return nullptr;
    // UpdatePresentation throws only without an object, and embedFile has just set one.
    auto object = std::make_unique<TOleC>(container);
    object->UpdatePresentation(*container);
    object->PlaceInView(document().MarginLeft, document().MarginTop);
    return object;
}

void TakeEmbeddedChanges() {
    EmbeddingContainer* container = state().Embedding;
    if (!container || !container->isVisible()) return;
    container->reloadEditedFile(); // a save that has not settled yet counts too
    TOleC* object = editedObjectOnPage(*container);
    // Only objects still on the page are updated. clearChanged below also runs when the object is
    // not there, so changes to such an object are dropped.
    if (object && container->isChanged()) {
        document().setChanged();
        try {
            object->UpdatePresentation(*container);
        } catch (const std::exception&) {
            // Editing ends before the removal, so the container no longer refers to the removed
            // object.
            showError(QStringLiteral("OLE-Fehler, Objekt wird gelöscht!"));
            container->endEditing();
            removeFromPage(object);
        }
    }
    container->clearChanged();
}

void EndOleEditing() {
    EmbeddingContainer* container = state().Embedding;
    if (!container || !container->isVisible()) return;
    // processEvents at the end lets queued events, such as repaints of the invalidated box, run
    // before returning.
    if (state().CurrentPage) state().CurrentPage->DeselectAll();
    TakeEmbeddedChanges();
    container->endEditing();
    QCoreApplication::processEvents();
}

namespace {
// Records of format 30 under OleObjectCode are read with the V30 layout; the second argument is
// unused.
std::unique_ptr<Tsimple> readOle(Stream& s, uint8_t) {
    return std::make_unique<TOleC>(s, RecordFormat::V30);
}
} // namespace

void registerOleReaders() {
    registerObjectReader(30, OleObjectCode, readOle);
}

} // namespace papyrin
