#pragma once
// An embedded object: a document of another program kept inside the worksheet, with its
// storage bytes and a presentation picture that is renewed after every edit.
#include "pictures/bild.h"

#include <QByteArray>

namespace papyrin {

inline constexpr uint8_t OleObjectCode = 42;

class EmbeddingContainer;

class TOleC : public TBild {
  public:
    // Embeds the container's current object. Throws ReadError when there is no container.
    explicit TOleC(EmbeddingContainer* container);
    // An object still to be filled from the container: empty picture, empty storage.
    TOleC();
    TOleC(Stream& stream, RecordFormat format);

    // The object's own storage, kept byte for byte.
    QByteArray Storage;

    // Takes the container's object and the best picture of it it offers.
    void UpdatePresentation(EmbeddingContainer& container);
    // Opens the object for editing with the desktop's application.
    int EditProperties() override;
    void Assign(const Tsimple& source) override;

  protected:
    void WriteRecord(Stream& stream) const override;
};

// Embeds a file as a new object with its presentation; null (the user told) when the file
// cannot be read or there is no container.
std::unique_ptr<TOleC> embedFileObject(const QString& path);

// Takes a changed object from the container (the document is then unsaved); an object
// whose update fails is removed from the page and freed, and the user told.
void TakeEmbeddedChanges();
// Ends editing an embedded object: takes its changes, then closes the container.
void EndOleEditing();

void registerOleReaders();

} // namespace papyrin
