#pragma once
// The main window: menu bar, tool-bar panels, rulers, the page in its scroll box and the
// status line, from the first showing (settings, configuration, command line) to closing
// (the question about unsaved changes, the configuration written back). The commands live
// in their own units; this class puts them together.
#include "app/configuration.h"
#include "app/zoom.h"

#include <QMainWindow>

#include <memory>

class QApplication;
class QKeyEvent;
class QScrollArea;
class QTimer;

namespace papyrin {

class Autosave;
class FileCommands;
class FileDialogs;
class KeyboardCommands;
class LibraryCommands;
class MenuDefinition;
class OpenRequestServer;
class PageEditor;
class PageView;
class PrintCommands;
class Ruler;
class StatusLine;
class ToolbarPanels;
class TPageFrame;
struct CommandLine;

class TMain : public QMainWindow, private SheetHost {
    Q_OBJECT
  public:
    explicit TMain(QWidget* parent = nullptr);
    ~TMain() override;

    // The first showing: settings, configuration, normal size, the file of the command
    // line. False when the configuration was broken: the program must end.
    bool FormActivate(const QStringList& arguments = {});

    void UpdateTitle();
    void ShowStatus(int kind, int number, int y, const QString& text);
    void RedrawPage() override;
    void ScrollToOrigin();
    // Shows the current page after the document, the page or the layout changed.
    void showDocument();
    // Opens a file handed over by another start of the program, and comes to the front.
    void openRequested(const QString& path);

    void RebuildRecentMenu();
    void AddRecentFile(const QString& name);

    // Parts for commands and tests.
    MenuDefinition& menus() { return *menus_; }
    FileCommands& fileCommands() { return *files_; }
    ZoomControl& zoom() { return zoom_; }
    Configuration& configuration() { return config_; }
    PageView* pageView() const { return page_; }
    QScrollArea* scroller() const { return scroller_; }
    StatusLine* statusLine() const { return status_; }
    PageEditor& editor() { return *editor_; }
    PrintCommands& printCommands() { return *print_; }
    Autosave& autosave() { return *autosave_; }
    LibraryCommands& library() { return *library_; }
    KeyboardCommands& keyboardCommands() { return *keyboard_; }
    // Replaces the dialogs of the file commands (tests script them).
    void setFileDialogs(std::unique_ptr<FileDialogs> dialogs);

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // SheetHost
    QSize clientSize() const override;
    int scrollBarExtent() const override;
    double dpiX() const override;
    double dpiY() const override;
    bool resizeBitmap(QSize size) override;
    void scalesChanged() override;
    void scrollToOrigin() override { ScrollToOrigin(); }

    void buildLayout();
    void connectCommands();
    void connectFileCommands();
    void connectViewCommands();
    void connectHelp();
    void connectPrintCommands();
    void connectAutosave();
    void connectLibrary();
    void connectKeyboard();
    void refreshZoomCommands();
    void showRulers(bool on);
    void Gitter1Click();
    void pageCommand(bool (*command)());
    bool scrollKey(int key);
    bool pageKey(const QKeyEvent& key);
    void shortcutKey(const QKeyEvent& key);
    void openArgument(const QString& argument);
    void Timer1Timer();

    std::unique_ptr<MenuDefinition> menus_;
    std::unique_ptr<FileDialogs> dialogs_;
    std::unique_ptr<FileCommands> files_;
    std::unique_ptr<TPageFrame> frame_;
    std::unique_ptr<PageEditor> editor_;
    std::unique_ptr<PrintCommands> print_;
    std::unique_ptr<Autosave> autosave_;
    std::unique_ptr<LibraryCommands> library_;
    ZoomControl zoom_;
    Configuration config_;
    ToolbarPanels* panels_ = nullptr;
    KeyboardCommands* keyboard_ = nullptr;
    Ruler* hlin_ = nullptr;
    Ruler* vlin_ = nullptr;
    QScrollArea* scroller_ = nullptr;
    PageView* page_ = nullptr;
    StatusLine* status_ = nullptr;
    QTimer* timer1_ = nullptr;
    int changeListener_ = -1;
    OpenRequestServer* server_ = nullptr;
    bool activated_ = false;
    bool writeConfiguration_ = true;
};

// Shows the main window (or hands the file of the command line to a running editor) and
// runs the editor until it is closed.
int runEditor(QApplication& app, const CommandLine& options);

} // namespace papyrin
