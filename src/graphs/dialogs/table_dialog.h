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
