#pragma once
// A widget that keeps every key event it receives, as the formula editor's view would get
// them.
#include <QKeyEvent>
#include <QWidget>

#include <vector>

namespace papyrin::test {

struct CaughtKey {
    QEvent::Type type;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

class KeyCatcher : public QWidget {
  public:
    std::vector<CaughtKey> keys;
    // The text of the key presses, in order.
    QString typed() const {
        QString out;
        for (const CaughtKey& k : keys)
            if (k.type == QEvent::KeyPress) out += k.text;
        return out;
    }

  protected:
    void keyPressEvent(QKeyEvent* e) override { keep(e); }
    void keyReleaseEvent(QKeyEvent* e) override { keep(e); }

  private:
    void keep(QKeyEvent* e) {
        keys.push_back({e->type(), e->key(), e->modifiers() & ~Qt::KeypadModifier, e->text()});
    }
};

} // namespace papyrin::test
