#pragma once
// "Schaubild": the graph dialog. It edits a copy of the graph, which its preview shows:
// position, x and y ranges with their length units, the visibility and properties of the
// axes, and the item list with the commands that add curves, tangents, normals, curve
// points, vertical lines, areas and value tables. OK writes the copy back.
#include "graphs/graf_items.h"

#include <QByteArray>
#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace papyrin {

class GraphPreview;
class TGraf;
class Tsimple;

class TGrafdlg : public QDialog {
    Q_OBJECT
  public:
    explicit TGrafdlg(TGraf& graph, QWidget* parent = nullptr);
    ~TGrafdlg() override;

    void accept() override;

    // Runs the sub-dialogs ("Gleichung", "Wertetabelle", the questions for a value);
    // 1 for OK. Tests answer them here.
    std::function<int(QDialog&)> runSubDialog;

    // The copy being edited, as the preview shows it.
    const TGraf& edited() const { return *copy_; }

  private:
    void BuildFields(QGridLayout& grid);
    QWidget* BuildItemPanel();
    void FillItemList(int select = -1);
    std::vector<size_t> SelectedItems() const;
    // The four range fields within their limits (a refused one keeps the focus).
    bool RangesValid();
    PlotRanges FieldRanges() const;
    // Writes the fields that make sense into the copy and redraws the preview.
    void RefreshPreview();
    void UpdateWarning();

    // Asks for a number within the limits; nothing when cancelled or refused.
    std::optional<double> AskValue(const QString& title, const QString& prompt, double lower,
                                   double upper);
    // The term of the first selected curve; tells the user when there is none.
    std::optional<QByteArray> SelectedTerm();
    // Adds the item with its object (a new one of its kind when none is given).
    void AddItem(const QByteArray& text, std::unique_ptr<Tsimple> object = nullptr);

    void NewFunction();
    void EditItem(int row);
    void DeleteItems();
    void AddTangent(bool normal);
    void AddCurvePoint();
    void AddVerticalLine();
    void AddArea();
    // Asks for the x bounds of an area ("Grenzen").
    std::optional<std::pair<double, double>> AskBounds(double from, double to);
    void EditAreaBounds(size_t row);
    void AddTable();
    void EditTable(size_t row);
    void EditAxis(bool xAxis);
    void EditItemAttributes();

    TGraf& graph_;
    std::unique_ptr<TGraf> copy_;
    GraphPreview* preview_;
    QLineEdit* x_;
    QLineEdit* y_;
    QLineEdit* xvon;
    QLineEdit* xbis;
    QLineEdit* yvon;
    QLineEdit* ybis;
    double unitX_ = 1, unitY_ = 1; // the graph's length units, cm
    QLineEdit* xLE;
    QLineEdit* yLE;
    QCheckBox* xsichtbar;
    QCheckBox* ysichtbar;
    QListWidget* LBFormel;
    QLabel* Warnung;
};

} // namespace papyrin
