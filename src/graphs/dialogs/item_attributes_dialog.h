#pragma once
// "Eigenschaften" of the selected items of a graph: their line, fill and point attributes,
// each edited in the sub-dialog the shapes use and given to every selected object at once.
// Only the look changes; where the objects stand still follows from the items.
#include <QDialog>

#include <vector>

namespace papyrin {

class Tsimple;

class TGrafItemAttributesDlg : public QDialog {
    Q_OBJECT
  public:
    TGrafItemAttributesDlg(std::vector<Tsimple*> objects, QWidget* parent = nullptr);

  private:
    void Apply(std::initializer_list<uint8_t> kinds);
    void EditLine();
    void EditFill();
    void EditPoints();

    std::vector<Tsimple*> objects_;
};

} // namespace papyrin
