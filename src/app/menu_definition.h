#pragma once
// Every menu of the main window in one table: the menu bar, the three pop-up menus and
// the recent-file items. Each action carries the name of the command that handles it as
// its object name (a command serving several items names the first; the others add
// "_2", "_3"...; the recent files are "File1".."File5"), so that commands are connected
// and tests find them by name. An action whose command is not connected stays disabled.
#include <QHash>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace papyrin {

class MenuDefinition {
  public:
    // Builds the menu bar and the pop-up menus ("PopupMenu1" objects, "PopupMenu2" text
    // editing, "PopupMenu3" formula text), owned by the window.
    void build(QMenuBar* bar, QWidget* window);

    // Connects the command of that name to every action that carries it.
    void connect(const QString& handler, std::function<void()> command);
    // Connects the command to the one action of that object name (an item that shares
    // its handler with others but acts on its own, such as "Text2Click_3").
    void connectItem(const QString& name, std::function<void()> command);
    // Runs when the menu of that name (its handler name, e.g. "Seite1Click") opens.
    void onOpen(const QString& handler, std::function<void()> refresh);
    // The three above throw std::logic_error for a name that no item or menu carries: a
    // misspelt name is a mistake in the program, which would otherwise leave its command
    // silently unconnected.
    // Disables every action without a command; call after all commands are connected.
    void disableUnconnected();
    // Runs before every connected command, items connected one by one included, with
    // its handler name.
    std::function<void(const QString&)> beforeCommand;
    // Runs after every such command, with its handler name.
    std::function<void(const QString&)> afterCommand;

    QAction* action(const QString& name) const { return actions_.value(name); }
    QMenu* menu(const QString& name) const { return menus_.value(name); }
    bool isConnected(const QAction* action) const;
    const std::vector<QAction*>& all() const { return all_; }
    // The actions that carry the command of that name (none for an unknown name): the
    // window refreshes its commands after every key, without reading every action.
    const std::vector<QAction*>& withHandler(const QString& handler) const;

  private:
    QMenu* addMenu(QMenu* menu, const struct MenuItem* items, size_t count);
    QAction* addAction(QMenu* menu, const struct MenuItem& item);
    QString uniqueName(const QString& handler);
    void connectAction(QAction* action, const QString& handler, std::function<void()> command);

    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
    QHash<QString, int> used_;
    std::vector<QAction*> all_;
    QHash<QString, std::vector<QAction*>> byHandler_;
    std::vector<QAction*> connected_;
};

} // namespace papyrin
