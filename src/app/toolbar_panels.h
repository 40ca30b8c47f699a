#pragma once
// The tool bar: panels of tool buttons and attribute controls that wrap into further rows
// when the window is narrow. Every control carries its program name as object name.
#include <QHash>
#include <QLayout>
#include <QPointer>
#include <QWidget>

#include <vector>

class QToolButton;

namespace papyrin {

// Lays panels out left to right from x = 8; a panel that would reach the right edge
// starts a new row at x = 8 below the row before.
class PanelFlowLayout : public QLayout {
  public:
    explicit PanelFlowLayout(QWidget* parent = nullptr) : QLayout(parent) {}
    ~PanelFlowLayout() override;

    void addItem(QLayoutItem* item) override { items_.push_back(item); }
    int count() const override { return int(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    void setGeometry(const QRect& rect) override;

  private:
    int arrange(const QRect& rect, bool apply) const;
    std::vector<QLayoutItem*> items_;
};

class ToolbarPanels : public QWidget {
    Q_OBJECT
  public:
    explicit ToolbarPanels(QWidget* parent = nullptr);

    QToolButton* button(const QString& name) const;
    // The pop-up palettes of line styles, fill styles and rulings.
    QWidget* palette(const QString& name) const;

  private:
    // The buttons found by name: the window looks them up after every typed key.
    mutable QHash<QString, QPointer<QToolButton>> buttons_;
    QWidget* addPanel(const char* name);
    QToolButton* addButton(QWidget* panel, const char* name, const char* hint,
                           bool checkable = false);
    QWidget* addPalette(const char* name, const char* owner,
                        const std::vector<std::pair<const char*, const char*>>& buttons);
    void addLinePanel();
    void addTextPanel();
};

} // namespace papyrin
