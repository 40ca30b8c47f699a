#pragma once
// "Wertetabelle": up to 19 pairs of values typed into a grid, shown in the graph as point
// markers and, if wanted, joined by a polyline or a curve through them.
#include "graphs/graf_items.h"

#include <QByteArray>
#include <QDialog>

#include <memory>
#include <optional>

class QCheckBox;
class QPushButton;
class QTableWidget;

namespace papyrin {

class TKomplex;
class TPunkt;

class TGRTabelledlg : public QDialog {
    Q_OBJECT
  public:
    static constexpr int Rows = 19;

    explicit TGRTabelledlg(const PlotRanges& ranges, QWidget* parent = nullptr);
    ~TGRTabelledlg() override;

    // Shows a table of the graph for editing: its pairs, whether they are joined (and
    // how), and its markers, whose look and line the new table keeps.
    void ShowTable(const QByteArray& item, const TKomplex& group);

    // After OK: the item of the pairs inside the ranges, nothing when there is none.
    const std::optional<QByteArray>& item() const { return item_; }
    // After OK: the group of the connecting line and the markers.
    std::unique_ptr<TKomplex> takeGroup();
    void accept() override;

  private:
    TablePairs TypedPairs() const;
    std::unique_ptr<TKomplex> BuildGroup(const TablePairs& pairs) const;

    PlotRanges ranges_;
    std::unique_ptr<TPunkt> marker_; // the model of every point marker
    struct LinePen {
        int32_t Color;
        uint8_t Style;
        double Width;
    };
    std::optional<LinePen> line_; // the pen of an edited table's connecting line
    std::optional<QByteArray> item_;
    std::unique_ptr<TKomplex> group_;
    bool lineConfirmed_ = false;
    QTableWidget* Tabelle;
    QCheckBox* Verbinden;
    QCheckBox* Interpolieren;
    QCheckBox* PunkteAnzeigen;
    QPushButton* Punktattribute;
};

} // namespace papyrin
