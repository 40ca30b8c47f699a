/*
 * Builds the window's menu bar and three context menus from static item tables, and wires commands
 * to them by handler name. During building, each action is recorded three ways: by a unique object
 * name, by its handler (which several items may share), and in a list of every item. Afterwards,
 * connect, connectItem and onOpen attach commands and refresh callbacks; unknown names throw
 * std::logic_error. Each triggered command runs between the optional beforeCommand and
 * afterCommand hooks. build must run before any connecting, and disableUnconnected after all of
 * it, since it greys out every item still without a command.
 */
#include "app/menu_definition.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace papyrin {

// A Begin opens a submenu that runs up to its matching End, so submenus can nest; Item and Check
// become actions, the latter checkable.
enum class Kind { Item, Check, Separator, Begin, End };

// One row of a menu table; tables are read in order, so a row's position decides its place in the
// menu.
struct MenuItem {
    Kind kind;
    // Null for separators and Ends; empty for the recent-file slots.
    const char* caption;
    // The command the item triggers, shared by rows that do the same thing; for a separator an
    // optional name, so it can be looked up later.
    const char* handler; // for Begin: the menu's own name (its opening handler)
    // Text form read by QKeySequence, or null for none.
    const char* shortcut = nullptr;
};

namespace {

// One-letter aliases keep the table rows short.
constexpr Kind I = Kind::Item, C = Kind::Check, S = Kind::Separator, B = Kind::Begin, E = Kind::End;

// The menu bar. Captions are the program's German texts; "&" marks the access key.
const MenuItem menuBar[] = {
    {B, "&Datei", "Datei1Click"},
    {I, "&Neu", "Neu1Click", "Ctrl+N"},
    {I, "Ö&ffnen...", "Oeffnen1Click", "Ctrl+O"},
    {I, "&Speichern", "Speichern1Click"},
    {I, "Speichern &unter...", "Speichernunter1Click"},
    {S, nullptr, "N1"},
    {I, "Seite &einrichten...", "Seitenlayout1Click"},
    {I, "Kopf- und Fußzeile", "KopfundFuzeile1Click"},
    {S, nullptr, "N2"},
    {I, "&Drucken...", "sbprintClick", "Ctrl+P"},
    {I, "Drucker ein&richten...", "Druckerinstallation1Click"},
    {S, nullptr, "N3"}, // above the recent files: shown while there is one
    {I, "", "File1"},
    {I, "", "File2"},
    {I, "", "File3"},
    {I, "", "File4"},
    {I, "", "File5"},
    {S, nullptr, "N4"},
    {I, "&Beenden", "Beenden1Click"},
    {E, nullptr, nullptr},

    {B, "&Bearbeiten", "Bearbeiten1Click"},
    {I, "&Rückgängig", "Rueckgaengig1Click", "Ctrl+Z"},
    {I, "&Wiederherstellen", "Widerrufen1Click", "Ctrl+Y"},
    {S, nullptr, nullptr},
    {I, "&Ausschneiden", "sbcutClick", "Ctrl+X"},
    {I, "&Kopieren", "sbcopyClick", "Ctrl+C"},
    {I, "&Einfügen", "sbpasteClick", "Ctrl+V"},
    {I, "&Inhalte einfügen...", "Inhalteeinfgen1Click"},
    {I, "&Löschen", "Loeschen1Click", "Del"},
    {S, nullptr, nullptr},
    {I, "Alles &markieren", "Allesmarkieren1Click", "Ctrl+A"},
    {I, "&Objekt...", "Pfeil1Click"},
    {C, "Als Lösu&ng markieren", "AlsLoesungMarkieren1Click", "Ctrl+L"},
    {S, nullptr, nullptr},
    {I, "&Gruppe", "sbgruppeClick"},
    {I, "Gr&uppe rückgängig", "sbgrupperClick"},
    {I, "In &Basisobjekte zerlegen", "Zerlegen1Click"},
    {I, "Nach &vorne stellen", "sbvorneClick"},
    {I, "Nach &hinten stellen", "sbhintenClick"},
    {S, nullptr, nullptr},
    {I, "Du&plizieren...", "Duplizieren1Click"},
    {I, "&Drehen...", "Drehen1Click"},
    {E, nullptr, nullptr},

    {B, "&Ansicht", "Seite1Click"},
    {I, "Ver&größern", "Vergroessern1Click"},
    {I, "Ver&kleinern", "Verkleinern1Click"},
    {I, "Seiten&ansicht", "Seitenansicht1Click"},
    {I, "&Normalgröße", "Normalgroesse1Click"},
    {S, nullptr, nullptr},
    {C, "&Lineale", "Lineale1Click"},
    {I, "&Gitter...", "Gitter1Click"},
    {C, "Aus&richten", "Ausrichten1Click"},
    {C, "Lös&ungen anzeigen", "LoesungenAnzeigen1Click"},
    {S, nullptr, nullptr},
    {I, "Neu &zeichnen", "Neuzeichnen1Click", "F5"},
    {S, nullptr, nullptr},
    {I, "&Vorhergehende Seite", "VorhergehendeSeite1Click", "F11"},
    {I, "Nächste &Seite", "NaechsteSeite1Click", "F12"},
    {I, "Seite &einfügen", "Seiteeinfuegen1Click"},
    {I, "Seite lös&chen", "Seiteloeschen1Click"},
    {E, nullptr, nullptr},

    {B, "&Einfügen", "Einfuegen1Click"},
    {I, "&Datei...", "Datei2Click"},
    {I, "&Grafik...", "ausDatei1Click"},
    {I, "&Objekt...", "Objekt1Click"},
    {S, nullptr, nullptr},
    {I, "Text...", "Text1Click"},
    {I, "&Linie...", "Linie1Click"},
    {I, "&Rechteck...", "Rechteck1Click"},
    {I, "&Ellipse...", "Oval1Click"},
    {I, "&Punkt...", "Punkt1Click"},
    {I, "Strecken&zug...", "Streckenzug1Click"},
    {I, "&Kurve...", "Streckenzug1Click"},
    {I, "&Hilfslinie...", "Hilfslinie1Click"},
    {S, nullptr, nullptr},
    {I, "&Achse...", "Achse1Click"},
    {I, "&Funktion...", "Funktion1Click"},
    {I, "Schau&bild...", "Schaubild1Click"},
    {I, "Kon&struktion...", "Konstruktion1Click"},
    {E, nullptr, nullptr},

    {B, "Forma&t", "Format1Click"},
    {C, "&Fett", "Fett1Click", "Ctrl+F"},
    {C, "&Kursiv", "Kursiv1Click", "Ctrl+K"},
    {C, "&Unterstrichen", "Unterstrichen1Click", "Ctrl+U"},
    {C, "&Pfeil", "Vektorpfeil1Click", "Ctrl+R"},
    {C, "&Hochstellen", "Hochstellen1Click", "Ctrl+H"},
    {C, "&Tiefstellen", "Tiefstellen1Click", "Ctrl+T"},
    {C, "Lü&cke", "Luecke1Click", "Ctrl+G"},
    // Its shortcut acts only in formula mode; elsewhere Ctrl+S saves (see the window).
    {C, "K&lein", "Klein1Click", "Ctrl+S"},
    {S, nullptr, nullptr},
    {I, "Halbzeile ei&nfügen", "HalbzeileEinfuegen1Click"},
    {I, "&Halbzeile löschen", "HalbzeileLoeschen1Click"},
    {C, "&Umbrechen", "Umbrechen1Click"},
    {I, "&Jetzt umbrechen", "JetztUmbrechen1Click"},
    {I, "Lineal einstellen", "LinealEinstellen1Click"},
    {B, "Sonderzeichen", "Sonderzeichen1Click"},
    {I, "Zeichensatz F2", "ZeichensatzF2Click"},
    {I, "Zeichensatz F3", "ZeichensatzF3Click"},
    {E, nullptr, nullptr},
    // The character table inserts into the text being edited.
    {I, "Zeichent&abelle...", "Zeichentabelle1Click"},
    {S, nullptr, nullptr},
    {I, "Makro auf&nehmen", "MakroAufnehmen1Click"},
    {I, "Makro &wiedergeben", "MakroWiedergeben1Click"},
    {I, "Makro &löschen", "MakroLoeschen1Click"},
    {S, nullptr, nullptr},
    {B, "&Voreinstellung", "Voreinstellung1Click"},
    {I, "Text...", "Text2Click"},
    {I, "&Linie...", "Text2Click"},
    {I, "&Rechteck...", "Text2Click"},
    {I, "&Ellipse...", "Text2Click"},
    {I, "Strecken&zug...", "Text2Click"},
    {I, "&Kurve...", "Text2Click"},
    {I, "&Punkt...", "Text2Click"},
    {S, nullptr, nullptr},
    {I, "&Allgemein...", "Allgemein1Click"},
    {E, nullptr, nullptr},
    {E, nullptr, nullptr},

    {B, "Konstruktionen", "Konstruktionen1Click"},
    {I, "Linie durch 2 Punkte", "Verbindungslinie1Click"},
    {I, "Kreis aus Mittelpunkt und Kreispunkt", "KreisAusMittelpunkt1Click"},
    {I, "Punkt auf Objekt", "PunktAufObjekt1Click"},
    {I, "Schnittpunkt", "Schnittpunkt1Click"},
    {I, "Senkrechte", "Senkrechte1Click"},
    {I, "Parallele", "Parallele1Click"},
    {I, "Freier Schenkel", "FreierSchenkel1Click"},
    {I, "Winkelbogen", "Winkelbogen1Click"},
    {I, "Messung", "Messung1Click"},
    {I, "Kreis", "Basiskreis1Click"},
    {S, nullptr, nullptr},
    {I, "Makro...", "KonstruktionsMakro1Click"},
    {E, nullptr, nullptr},

    {B, "Biblio&thek", "Bibliothek1Click"},
    {I, "&Arbeitsblätter...", "SbbibClick"},
    {I, "&Bausteine...", "SbbibClick"},
    {E, nullptr, nullptr},

    {B, "&Hilfe", "Hilfe1Click"},
    {I, "Inde&x", "Index1Click"},
    {I, "&Kontextsensitiv", "Kontextsensitiv1Click", "F1"},
    {S, nullptr, nullptr},
    {I, "&Info über...", "Info1Click"},
    {E, nullptr, nullptr},
};

// The context menu of the page for objects.
const MenuItem popupObjects[] = {
    {I, "Rückgängig", "Rueckgaengig1Click"},
    {S, nullptr, nullptr},
    {I, "Ausschneiden", "sbcutClick"},
    {I, "Kopieren", "sbcopyClick"},
    {I, "Einfügen", "sbpasteClick"},
    {S, nullptr, nullptr},
    {I, "Verschieben", "Verschieben1Click"},
    {I, "Öffnen", "ffnen1Click"},
    {I, "Eigenschaften", "Eigenschaften1Click"},
    {C, "Als Lösung markieren", "AlsLoesungMarkieren1Click"},
};

// The context menu of a text being edited in place.
const MenuItem popupText[] = {
    {I, "&Rückgängig", "Rueckgaengig1Click"},
    {S, nullptr, nullptr},
    {I, "&Ausschneiden", "sbcutClick"},
    {I, "&Kopieren", "sbcopyClick"},
    {I, "&Einfügen", "sbpasteClick"},
    {I, "&Löschen", "Loeschen1Click"},
    {S, nullptr, nullptr},
    {I, "Alles &markieren", "Allesmarkieren1Click"},
};

// The context menu of the page in formula mode.
const MenuItem popupFormula[] = {
    {I, "&Rückgängig", "Rueckgaengig1Click"},
    {S, nullptr, nullptr},
    {I, "&Ausschneiden", "sbcutClick"},
    {I, "&Kopieren", "sbcopyClick"},
    {I, "&Einfügen", "sbpasteClick"},
    {I, "Löschen", "Loeschen1Click"},
    {S, nullptr, nullptr},
    {C, "&Umbrechen", "Umbrechen1Click"},
    {I, "&Jetzt umbrechen", "JetztUmbrechen1Click"},
    {I, "Lineal einstellen", "LinealEinstellen1Click"},
    {S, nullptr, nullptr},
    {I, "Halbzeile ei&nfügen", "HalbzeileEinfuegen1Click"},
    {I, "&Halbzeile löschen", "HalbzeileLoeschen1Click"},
    {S, nullptr, nullptr},
    {I, "Zeichensatz F2", "ZeichensatzF2Click"},
    {I, "Zeichensatz F3", "ZeichensatzF3Click"},
};

// True only for exactly "File1" to "File5"; "File6" or "File10" are not recent-file slots.
bool isRecentItem(const QString& name) {
    return name.size() == 5 && name.startsWith("File") && name[4] >= '1' && name[4] <= '5';
}

} // namespace

// Counts uses per handler so each object name is unique: the fourth use of "sbcutClick" (bar, then
// three popups) is named "sbcutClick_4", the seventh "Text2Click" "Text2Click_7".
QString MenuDefinition::uniqueName(const QString& handler) {
    const int n = ++used_[handler];
    return n == 1 ? handler : handler + "_" + QString::number(n);
}

QAction* MenuDefinition::addAction(QMenu* menu, const MenuItem& item) {
    QAction* a = menu->addAction(QString::fromUtf8(item.caption));
    const QString handler = QString::fromLatin1(item.handler);
    a->setObjectName(uniqueName(handler));
    // All five recent-file slots share the handler "File5Click", so one connect call serves all of
    // them while their object names stay "File1" to "File5".
    const QString command = isRecentItem(handler) ? QStringLiteral("File5Click") : handler;
    a->setProperty("handler", command);
    byHandler_[command].push_back(a);
    a->setCheckable(item.kind == Kind::Check);
    if (item.shortcut) a->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
    // Recent-file slots start hidden; the table has no file names for them.
    if (isRecentItem(handler)) a->setVisible(false);
    // By-name lookup lets one copy of a shared command be reached on its own, for instance
    // "sbcutClick_2" in the object popup.
    actions_.insert(a->objectName(), a);
    all_.push_back(a);
    return a;
}

QMenu* MenuDefinition::addMenu(QMenu* menu, const MenuItem* items, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const MenuItem& item = items[i];
        if (item.kind == Kind::Separator) {
            QAction* sep = menu->addSeparator();
            // Only named separators (N1 to N4) are stored, so they can be found and shown or
            // hidden; unnamed ones are not.
            if (item.handler) {
                sep->setObjectName(item.handler);
                actions_.insert(item.handler, sep);
            }
        } else if (item.kind == Kind::Begin) {
            QMenu* sub = menu->addMenu(QString::fromUtf8(item.caption));
            sub->setObjectName(item.handler);
            menus_.insert(item.handler, sub);
            // Scans ahead counting Begins and Ends; the scan stops one past the matching End. For
            // Datei, Begin at 0 and End at 19 give end 20, so the submenu gets the 18 rows from 1
            // to 18.
            size_t depth = 1, end = i + 1;
            for (; end < count && depth > 0; ++end)
                depth += items[end].kind == Kind::Begin ? 1 : items[end].kind == Kind::End ? -1 : 0;
            addMenu(sub, items + i + 1, end - i - 2);
            // Skips the rows just handed to the submenu; the loop's increment then moves past its
            // End.
            i = end - 1;
        } else if (item.kind != Kind::End) {
            // An End met here is skipped, since its Begin already consumed it.
            addAction(menu, item);
        }
    }
    return menu;
}

void MenuDefinition::build(QMenuBar* bar, QWidget* window) {
    // The top-level menus go into the bar; a hidden carrier collects them first.
    auto* top = new QMenu(window);
    addMenu(top, menuBar, std::size(menuBar));
    // Every top-level row of the bar's table is a Begin, so each carrier action holds a submenu;
    // only those submenus reach the bar.
    for (QAction* a : top->actions())
        bar->addMenu(a->menu());
    const struct {
        const char* name;
        const MenuItem* items;
        size_t count;
    } popups[] = {{"PopupMenu1", popupObjects, std::size(popupObjects)},
                  {"PopupMenu2", popupText, std::size(popupText)},
                  {"PopupMenu3", popupFormula, std::size(popupFormula)}};
    // The popups get fixed names "PopupMenu1" to "PopupMenu3", and onOpen finds them by those
    // names.
    for (const auto& p : popups) {
        auto* menu = new QMenu(window);
        menu->setObjectName(p.name);
        menus_.insert(p.name, menu);
        addMenu(menu, p.items, p.count);
    }
    // Shortcuts of the bar act while any child of the window has the focus.
    for (QAction* a : all_)
        a->setShortcutContext(Qt::WindowShortcut);
}

namespace {

// Raised for a name the tables do not define, so a misspelt handler fails at once when wiring.
[[noreturn]] void unknownName(const char* what, const QString& name) {
    throw std::logic_error(std::string("MenuDefinition: no ") + what + " named " +
                           name.toStdString());
}

} // namespace

void MenuDefinition::connectAction(QAction* action, const QString& handler,
                                   std::function<void()> command) {
    // The action is the connection's context, so the connection ends with the action; the hooks
    // receive the handler, not the object name.
    QObject::connect(action, &QAction::triggered, action, [this, command, handler] {
        if (beforeCommand) beforeCommand(handler);
        command();
        if (afterCommand) afterCommand(handler);
    });
    // Connecting the same action twice adds a second connection, so one trigger then runs both
    // commands.
    connected_.push_back(action);
}

// Gives the same command to every item with this handler; "Rueckgaengig1Click", for example,
// reaches the bar item and all three popup items.
void MenuDefinition::connect(const QString& handler, std::function<void()> command) {
    const std::vector<QAction*>& actions = withHandler(handler);
    if (actions.empty()) unknownName("command", handler);
    for (QAction* a : actions)
        connectAction(a, handler, command);
}

const std::vector<QAction*>& MenuDefinition::withHandler(const QString& handler) const {
    // A static empty vector, so the returned reference stays valid for unknown handlers.
    static const std::vector<QAction*> none;
    const auto it = byHandler_.constFind(handler);
    return it == byHandler_.constEnd() ? none : *it;
}

void MenuDefinition::connectItem(const QString& name, std::function<void()> command) {
    QAction* a = action(name);
    if (!a) unknownName("item", name);
    // Hooks still see the item's shared handler, so they treat it like its siblings.
    connectAction(a, a->property("handler").toString(), std::move(command));
}

void MenuDefinition::onOpen(const QString& handler, std::function<void()> refresh) {
    // Menus are looked up by their Begin handler, such as "Datei1Click", or by a popup name.
    QMenu* m = menus_.value(handler);
    if (!m) unknownName("menu", handler);
    // Runs the refresh each time, just before the menu appears, so states can be set from the
    // current document.
    QObject::connect(m, &QMenu::aboutToShow, m, [refresh] { refresh(); });
}

bool MenuDefinition::isConnected(const QAction* action) const {
    return std::find(connected_.begin(), connected_.end(), action) != connected_.end();
}

// Re-enables every connected item and disables the rest, undoing any earlier enabling or
// disabling; separators are not in the list and are left alone.
void MenuDefinition::disableUnconnected() {
    for (QAction* a : all_)
        a->setEnabled(isConnected(a));
}

} // namespace papyrin
