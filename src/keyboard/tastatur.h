#pragma once
// The on-screen keyboard of the formula mode: a picture of the German keyboard whose 47
// keys show the glyphs of a special-character set, unshifted or shifted. Clicking a key
// types it into the target (the widget that takes the formula editor's keys) as the key
// event of that key.
#include <QByteArray>
#include <QWidget>

#include <cstdint>
#include <vector>

class QAction;
class QLabel;
class QMenu;

namespace papyrin {

class FontSets;

class TTastatur : public QWidget {
    Q_OBJECT
  public:
    static constexpr int KeyCount = 47;

    explicit TTastatur(const FontSets& sets, QWidget* parent = nullptr);

    void setTarget(QWidget* target) { target_ = target; }
    QWidget* target() const { return target_; }
    int currentSet() const { return set_; }
    bool shifted() const { return shift_ == 'G'; }
    bool stayOnTop() const;

    // The key label of that name ("Eins", "Q", "Ae", ...), null when there is none.
    QLabel* label(const QString& name) const;
    const std::vector<QLabel*>& labels() const { return labels_; }
    // The unshifted character of a label's key.
    static uint8_t keyOfLabel(const QString& name);
    QMenu* popupMenu() const { return popup_; }

    // Puts the window's bottom right corner on the view's bottom right corner.
    void placeAt(const QWidget* view);

  public slots:
    // 0 blanks every key; 2..8 shows that set (a missing one is reported).
    void showSet(int set);
    void setShift(bool on);

  signals:
    // Hidden through its pop-up menu: the owner clears its keyboard-visible flag.
    void closed();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // A record as shown: the label of its key instead of the key's character.
    struct Shown {
        char shift; // 'K' or 'G'
        QString label;
        uint8_t code;
        QByteArray face;
    };
    void makeLabels();
    void blank();
    void fill(int set);
    void click(const QLabel* label);

    const FontSets& sets_;
    std::vector<QLabel*> labels_;
    std::vector<std::vector<Shown>> shown_; // per set, index 0..8
    QWidget* target_ = nullptr;
    QMenu* popup_ = nullptr;
    QAction* onTop_ = nullptr;
    int set_ = 0;
    char shift_ = 'K';
};

} // namespace papyrin
