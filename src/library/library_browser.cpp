/*
 * Holds the state of the library browser: the loaded library, the chosen area, and the row among
 * the entries the search word lets through. It also holds the solution switch and the previewed
 * entry document with its current page. Opening, choosing an area or searching rebuilds listed_
 * through refilter, which also resets the row and the page. entry() maps the row through listed_
 * back to an index in the area's entries. loadPreview reads the resolved document only when it
 * differs from previewFile_, and renderPreview and cloneForInsert then work on page page_ of that
 * preview. The editor commands change library_, mark it modified and choose the affected entry
 * again.
 */
#include "library/library_browser.h"

#include "document/document.h"
#include "document/program_state.h"
#include "export/page_export.h"
#include "platform/messages.h"
#include "platform/windows1252.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace papyrin {
namespace {

// Entry file names are resolved against this folder, so moving the library file changes where they
// are looked for.
QString libraryFolder(const QString& libraryPath) {
    return QFileInfo(libraryPath).absolutePath();
}

// The word is searched case-insensitively in the decoded title and remark only; file names are not
// searched.
bool matches(const TInhalt& e, const QString& word) {
    return fromWindows1252(e.Inhalt).contains(word, Qt::CaseInsensitive) ||
           fromWindows1252(e.Bemerkung).contains(word, Qt::CaseInsensitive);
}

// The paper of a document of that orientation.
QSizeF paperOf(const DocumentSettings& settings) {
    // The size comes from the open document's page, not from the settings; only the orientation is
    // taken from them. For example, 21 x 29.7 with orientation 1 gives 29.7 x 21, and any other
    // orientation gives 21 x 29.7.
    const double shortSide = std::min(document().PageWidthCm, document().PageHeightCm);
    const double longSide = std::max(document().PageWidthCm, document().PageHeightCm);
    return settings.orientation == 1 ? QSizeF(longSide, shortSide) : QSizeF(shortSide, longSide);
}

// The box (cm) that the page's objects cover; the page is left as it was.
QRectF objectsArea(TSeite& page) {
    // The frame is saved first because RecalcBounds and Normalise change it. The offset of the
    // recalculated corner from the saved one is where the objects' box lies on the page.
    const double x = page.X(), y = page.Y(), w = page.Width(), h = page.Height();
    page.RecalcBounds();
    page.Normalise();
    const QRectF area(page.X() - x, page.Y() - y, page.Width(), page.Height());
    // The children get that offset back and the saved frame is restored, so the caller can keep
    // using the page.
    page.MoveChildren(area.x(), area.y());
    page.SetX(x);
    page.SetY(y);
    page.SetWidth(w);
    page.SetHeight(h);
    return area;
}

const QString NoEntryMessage = QStringLiteral("Es ist kein Inhalteintrag vorhanden.");

} // namespace

QString resolveEntryFile(const QString& libraryPath, const QByteArray& name) {
    QString file = fromWindows1252(name);
    file.replace('\\', '/');
    const QString folder = libraryFolder(libraryPath) + '/';
    // A bare name is joined to the folder without checking that it exists there.
    if (!file.contains('/')) return folder + file;
    // A relative name with a folder is first checked against the working directory. With library
    // /lib/x.pyb and name "sub\a.pap", the name becomes "sub/a.pap"; that is returned if it
    // exists, else "/lib/sub/a.pap" if that exists, else "sub/a.pap" unchanged.
    if (QFileInfo::exists(file)) return file;
    return QFileInfo::exists(folder + file) ? folder + file : file;
}

EntryDocument readEntryDocument(const QString& fileName) {
    EntryDocument doc;
    // ReadPagesInto replaces the program-wide settings with the read document's. The open
    // document's settings are saved before the read, and the entry's are copied out before they
    // are restored.
    const DocumentSettings kept = DocumentSettings::current();
    doc.read = ReadPagesInto(doc.pages, fileName, true);
    doc.settings = DocumentSettings::current();
    kept.restore();
    return doc;
}

void LibraryBrowser::setMode(LibraryMode mode) {
    mode_ = mode;
    // Building blocks have no solution sheet, so the switch is turned off. The preview is dropped
    // because it is rendered differently in each mode.
    if (mode_ == LibraryMode::BuildingBlocks) solution_ = false;
    clearPreview();
}

bool LibraryBrowser::open(const QString& fileName) {
    // Clearing first leaves the browser empty when the file is refused. A partly read library is
    // still accepted and only marked by partial_.
    clear();
    LibraryRead read = loadLibraryFile(fileName);
    if (read.status == LibraryStatus::CannotOpen || read.status == LibraryStatus::NotLibrary)
        return false;
    library_ = std::move(read.library);
    fileName_ = fileName;
    partial_ = read.status == LibraryStatus::Partial;
    setArea(library_.areas.empty() ? -1 : 0);
    return true;
}

void LibraryBrowser::clear() {
    library_ = Library();
    fileName_.clear();
    modified_ = partial_ = false;
    area_ = row_ = -1;
    listed_.clear();
    clearPreview();
}

bool LibraryBrowser::save(const QString& fileName) {
    // This must run while fileName_ still names the old file, because it compares the old folder
    // with the new one.
    keepDocumentsFound(fileName);
    if (!saveLibraryFile(fileName, library_)) return false;
    fileName_ = fileName;
    modified_ = partial_ = false;
    return true;
}

void LibraryBrowser::keepDocumentsFound(const QString& newFileName) {
    // Nothing happens for a library that has no file yet, or when the new file lies in the same
    // folder.
    if (fileName_.isEmpty() || libraryFolder(fileName_) == libraryFolder(newFileName)) return;
    for (LibraryArea& area : library_.areas)
        for (TInhalt& e : area.entries)
            for (QByteArray* name : {&e.Dateiname, &e.Loesung}) {
                if (name->isEmpty()) continue;
                const QString before = resolveEntryFile(fileName_, *name);
                // A name is made absolute only when it finds a file from the old folder and none
                // from the new one. With bare name "a.pap" under /old moving to /new, it becomes
                // "/old/a.pap" unless /new/a.pap exists.
                if (QFileInfo::exists(before) &&
                    !QFileInfo::exists(resolveEntryFile(newFileName, *name)))
                    *name = toWindows1252(QFileInfo(before).absoluteFilePath());
            }
}

void LibraryBrowser::setArea(int index) {
    // An index out of range chooses no area, and then nothing is listed.
    area_ = index >= 0 && index < int(library_.areas.size()) ? index : -1;
    refilter();
}

void LibraryBrowser::setSearch(const QString& word) {
    search_ = word;
    refilter();
}

void LibraryBrowser::refilter() {
    // listed_ holds indices into the chosen area's entries, in file order. The row goes to the
    // first listed entry and the page to 1 even when no preview is loaded.
    listed_.clear();
    if (area_ >= 0) {
        const auto& entries = library_.areas[size_t(area_)].entries;
        for (size_t i = 0; i < entries.size(); ++i)
            if (search_.isEmpty() || matches(entries[i], search_)) listed_.push_back(int(i));
    }
    row_ = listed_.empty() ? -1 : 0;
    page_ = 1;
}

void LibraryBrowser::setRow(int row) {
    row_ = row >= 0 && row < int(listed_.size()) ? row : -1;
    page_ = 1;
}

const TInhalt* LibraryBrowser::entry() const {
    if (row_ < 0) return nullptr;
    // This relies on area_ being valid whenever row_ is not -1; refilter keeps that, because no
    // area means an empty list and row -1.
    return &library_.areas[size_t(area_)].entries[size_t(listed_[size_t(row_)])];
}

void LibraryBrowser::setSolution(bool on) {
    // The switch can only be on in worksheet mode; any other request turns it off.
    solution_ = on && mode_ == LibraryMode::Worksheets;
    page_ = 1;
}

SheetKind LibraryBrowser::sheet() const {
    return solution_ ? SheetKind::SolutionSheet : SheetKind::TaskSheet;
}

QString LibraryBrowser::entryDocument() const {
    const TInhalt* e = entry();
    if (!e) return {};
    // With the switch on, an entry without its own solution file falls back to its task document.
    const QByteArray& name = solution_ && !e->Loesung.isEmpty() ? e->Loesung : e->Dateiname;
    return name.isEmpty() ? QString() : resolveEntryFile(fileName_, name);
}

bool LibraryBrowser::solutionInTaskDocument() const {
    const TInhalt* e = entry();
    return solution_ && e && e->Loesung.isEmpty();
}

void LibraryBrowser::clearPreview() {
    preview_ = EntryDocument();
    previewFile_.clear();
    page_ = 0;
}

bool LibraryBrowser::loadPreview() {
    const QString file = entryDocument();
    if (file.isEmpty()) {
        clearPreview();
        return false;
    }
    // For the same file already read, the page that setRow or refilter set is kept within
    // 1..pageCount. When there is no sheet to show, the page becomes 0.
    if (file == previewFile_ && preview_.read) {
        page_ = hasSheet() ? std::clamp(page_, 1, pageCount()) : 0;
        return page_ > 0;
    }
    clearPreview();
    // A missing file leaves read false, so it is reported like a file that could not be read.
    if (QFileInfo::exists(file)) preview_ = readEntryDocument(file);
    // A document without pages is refused as well.
    if (!preview_.read || preview_.pages.empty()) {
        preview_ = EntryDocument();
        showError(QFileInfo(file).fileName() + " kann nicht angezeigt werden.");
        return false;
    }
    previewFile_ = file;
    page_ = hasSheet() ? 1 : 0;
    return page_ > 0;
}

bool LibraryBrowser::hasSheet() const {
    // A task document without anything of a solution has no solution sheet to show.
    return !solutionInTaskDocument() ||
           std::any_of(preview_.pages.begin(), preview_.pages.end(),
                       [](const auto& page) { return page->HoldsSolution(); });
}

bool LibraryBrowser::nextPage() {
    if (page_ >= pageCount()) return false;
    ++page_;
    return true;
}

bool LibraryBrowser::previousPage() {
    if (page_ <= 1) return false;
    --page_;
    return true;
}

QImage LibraryBrowser::renderPreview(QSize box) {
    // Page 0, set when there is no preview or no sheet, renders nothing.
    if (page_ < 1 || page_ > pageCount() || box.isEmpty()) return {};
    TSeite& page = *preview_.pages[size_t(page_ - 1)];
    // The page is taken non-const because objectsArea changes it on the way.
    const QRectF area = mode_ == LibraryMode::BuildingBlocks
                            ? objectsArea(page)
                            : QRectF(QPointF(), paperOf(preview_.settings));
    if (area.width() <= 0 || area.height() <= 0) return {};
    // The smaller ratio fits the whole area into the box. An area of 20 x 30 cm in a box of 300 x
    // 300 gives a scale of min(15, 10) = 10 and an image of 200 x 300 pixels.
    const double scale = std::min(box.width() / area.width(), box.height() / area.height());
    // Each side keeps at least one pixel for very thin areas.
    const QSize pixels(std::max(1, int(area.width() * scale)),
                       std::max(1, int(area.height() * scale)));
    return renderPageArea(page, area, pixels, sheet());
}

QString LibraryBrowser::pageLabel() const {
    const QString file = previewFile_.isEmpty() ? QString() : QFileInfo(previewFile_).fileName();
    // The page number shows at least 1, even when page_ is 0.
    return "[" + file + "] S." + QString::number(std::max(page_, 1));
}

std::unique_ptr<Tsimple> LibraryBrowser::cloneForInsert() {
    if (page_ < 1 || page_ > pageCount()) return nullptr;
    TSeite& page = *preview_.pages[size_t(page_ - 1)];
    if (page.Children.empty()) return nullptr;
    // A single object is cloned without a group around it.
    if (page.Children.size() == 1) return page.Children.front()->Clone();
    auto group = std::make_unique<TKomplex>();
    for (auto& child : page.Children)
        group->Add(child->Clone());
    group->RecalcBounds();
    group->Normalise();
    return group;
}

QString LibraryBrowser::addEntry(const EntryFields& f) {
    if (f.area.isEmpty()) return "Sie haben keinen Bereich angegeben.";
    if (f.content.isEmpty()) return "Sie haben keinen Inhalt angegeben.";
    LibraryArea& area = library_.area(f.area);
    // library_.area adds the area when the name is new, and the entry is appended at the end.
    area.entries.push_back(TInhalt{f.content, f.remark, f.task, f.solution});
    changed();
    // The new entry is shown: its area, all of its entries, the new one chosen.
    search_.clear();
    setArea(library_.areaIndex(f.area));
    setRow(int(listed_.size()) - 1);
    return {};
}

QString LibraryBrowser::checkChosenEntry() const {
    if (area_ < 0) return "Es ist kein Bereicheintrag vorhanden.";
    if (!entry()) return NoEntryMessage;
    return {};
}

QString LibraryBrowser::changeEntry(const EntryFields& f) {
    if (QString refused = checkChosenEntry(); !refused.isEmpty()) return refused;
    // Changing the area would move the entry to another area, which this command does not do.
    if (f.area != library_.areas[size_t(area_)].name)
        return "Den Bereich können Sie hier nicht ändern.";
    auto& target = library_.areas[size_t(area_)].entries[size_t(entryIndex())];
    target = TInhalt{f.content, f.remark, f.task, f.solution};
    changed();
    // The preview is dropped because the entry's file names may have changed.
    clearPreview();
    return {};
}

QString LibraryBrowser::deleteEntry() {
    if (area_ < 0) return "Es gibt nichts zu löschen.";
    auto& entries = library_.areas[size_t(area_)].entries;
    if (entries.empty()) return "Es existiert kein Inhalt.";
    if (!entry()) return "Eintrag nicht gefunden.";
    // entryIndex maps the chosen row to the entry's position in the area's entries.
    entries.erase(entries.begin() + entryIndex());
    changed();
    const int row = row_;
    refilter();
    // The same row now points to the following entry, or to the new last one. With rows 0..2,
    // deleting row 2 chooses row min(2, 1) = 1. When nothing is left, setRow(-1) chooses nothing.
    setRow(std::min(row, int(listed_.size()) - 1));
    clearPreview();
    return {};
}

} // namespace papyrin
