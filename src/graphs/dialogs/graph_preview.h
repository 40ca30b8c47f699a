#pragma once
// The live preview of the graph dialog: the graph being edited, drawn as large as the
// widget allows, as it will look on the screen.
#include <QWidget>

namespace papyrin {

class TGraf;

class GraphPreview : public QWidget {
    Q_OBJECT
  public:
    GraphPreview(TGraf& graph, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {320, 320}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TGraf& graph_;
};

} // namespace papyrin
