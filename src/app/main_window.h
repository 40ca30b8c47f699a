#pragma once
#include <QMainWindow>

class QApplication;
class QScrollArea;

namespace papyrin {

class PageView;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Window caption: product name and document name.
    void UpdateTitle();
    PageView* pageView() const { return page_; }
    // First showing: fixes the scales for the window's width and sizes the page image.
    void activate();
    // Shows the current page again after the document or its layout changed.
    void documentChanged();

private:
    // Pixels per cm so that the printable width plus 0.5 cm fills the window.
    void computeScales();

    QScrollArea* scroller_;
    PageView* page_;
};

struct CommandLine;

// Shows the main window with the document named on the command line (an empty one when
// there is none) and runs the editor until it is closed.
int runEditor(QApplication& app, const CommandLine& options);

} // namespace papyrin
