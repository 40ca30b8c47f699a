#pragma once
// "Konstruktion": the window in which a construction is built and changed. It works on
// the construction itself, which is the current container while it is open; Cancel puts
// back the copy made when it opened. Its undo steps belong to the construction and end
// with the window, so that undo on the page never meets them.
#include "constructions/construction_editing.h"
#include "document/undo_stack.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QToolButton;

namespace papyrin {

class ConstructionDrag;
class MacroPlayback;
class TGeoForm;
class TGeoKomplex;
class TPunktTool;

// The drawing sheet: the page with the construction at its place.
class GeoSheet : public QWidget {
    Q_OBJECT
  public:
    explicit GeoSheet(TGeoForm& form);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    TGeoForm& form_;
};

class TGeoForm : public QDialog {
    Q_OBJECT
  public:
    explicit TGeoForm(TGeoKomplex& construction, QWidget* parent = nullptr);
    ~TGeoForm() override;

    void accept() override;
    void reject() override;

    void chooseTool(GeoTool tool);
    GeoTool tool() const { return tool_; }
    QString statusText() const;
    GeoSheet* sheet() const { return sheet_; }
    // The sheet pixel of a place in the construction (cm relative to it).
    QPoint sheetPixel(QPointF cm) const;
    TPapystack& undoStack() { return undo_; }
    QMenu* popupMenu() const { return popup_; }
    TPunktTool* pointPalette() const { return palette_; }

    // The commands of the tool bar and the pop-up menu.
    void undo();
    void deleteSelection();
    void deleteAll();
    // "Markieren...", "Unsichtbare markieren...", "Löschen...".
    void markChosen(bool invisibleOnly, bool thenDelete);
    void editProperties();
    void saveAsMacro();
    void playMacro();
    bool playing() const { return playback_ != nullptr; }
    // Applies a current attribute (an ApplyDefault kind) to the selected objects.
    void applyAttribute(uint8_t kind);

    // Runs the window; tests replace it to work it without a person.
    static std::function<int(TGeoForm&)> run;
    // The text of a new label (an input box); tests replace it.
    static std::function<QByteArray(QWidget*)> askLabelText;

    // The sheet's pointer events.
    void sheetMouseDown(QMouseEvent* event);
    void sheetMouseMove(QMouseEvent* event);
    void sheetMouseUp(QMouseEvent* event);
    void paintSheet(QPainter& painter, const QRect& area);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildToolBar(QWidget* bar);
    void buildAttributeBar(QWidget* bar);
    void buildPopup();
    void record(const QString& caption);
    void repaint();
    void showStatus(const QString& text);
    void showPosition();
    void finish();
    void endPlayback();
    QPoint childPixel(QPoint sheetPixel) const;
    QPointF childCm(QPoint sheetPixel) const;
    void select(Tsimple* object, bool add);
    void startDrag(Tsimple& hit, uint8_t zone, QPoint at, uint8_t keys);
    void dragTo(QPoint at, uint8_t keys);
    void endDrag(uint8_t keys);
    void toolPress(QPoint at);
    void playbackClick(QPoint at);
    void add(std::unique_ptr<Tsimple> object);
    void legAngleEdited();
    void chooseColour(bool pen);

    TGeoKomplex& geo_;
    std::unique_ptr<Tsimple> copy_; // the construction as it was when the window opened
    TKomplex* previousContainer_;
    int32_t angle_;
    bool arrowAtStart_, arrowAtEnd_;
    TPapystack undo_;
    GeoTool tool_ = GeoTool::Edit;
    std::unique_ptr<ConstructionGesture> gesture_;
    std::unique_ptr<MacroPlayback> playback_;
    // The drag of "Bearbeiten": the pressed object, the followers of every selected object.
    Tsimple* dragged_ = nullptr;
    uint8_t zone_ = 0;
    QPointF lastCm_;
    QPoint pressPixel_;
    bool moved_ = false;
    std::vector<std::unique_ptr<ConstructionDrag>> drags_;
    bool finished_ = false;

    GeoSheet* sheet_;
    QScrollArea* sheetscroller_;
    QButtonGroup* tools_;
    QLabel* status_;
    QLabel* pointer_;
    QLabel* posX_;
    QLabel* posY_;
    QLineEdit* angleField_;
    QMenu* popup_;
    TPunktTool* palette_;
    QToolButton* paletteButton_;
};

// Opens the window on the construction; ModalOk or ModalCancel.
int editConstruction(TGeoKomplex& construction);
// Makes the window the property editor of constructions.
void registerConstructionEditor();

} // namespace papyrin
