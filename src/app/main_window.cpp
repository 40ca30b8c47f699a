#include "app/main_window.h"

#include "app/command_line.h"
#include "app/page_view.h"
#include "document/document.h"
#include "document/document_file.h"
#include "document/program_state.h"
#include "pictures/embedding_container.h"
#include "pictures/ole_object.h"
#include "platform/directories.h"
#include "platform/ui/qt_messages.h"
#include "shapes/dialogs/hilfslinie_dialog.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>

namespace papyrin {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    scroller_ = new QScrollArea(this);
    scroller_->setBackgroundRole(QPalette::Dark);
    scroller_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    page_ = new PageView;
    scroller_->setWidget(page_);
    setCentralWidget(scroller_);
    statusBar();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    resize(std::min(screen.width(), 1100), std::min(screen.height(), 1000));
    UpdateTitle();
}

MainWindow::~MainWindow() = default;

void MainWindow::UpdateTitle() {
    setWindowTitle("Papyrin - [" + QString::fromLatin1(state().DocumentName) + "]");
}

void MainWindow::computeScales() {
    ProgramState& st = state();
    const int client = scroller_->viewport()->width() > 100 ? width() : 1000;
    const int scrollBar = scroller_->verticalScrollBar()->sizeHint().width();
    st.ScaleX = (client - scrollBar - 4) / (st.PageWidthCm - st.MarginLeft - st.MarginRight + 0.5);
    const QScreen* screen = QGuiApplication::primaryScreen();
    st.ScaleY = st.ScaleX / screen->logicalDotsPerInchX() * screen->logicalDotsPerInchY();
}

void MainWindow::activate() {
    computeScales();
    page_->resizeToPage();
}

void MainWindow::documentChanged() {
    UpdateTitle();
    page_->resizeToPage();
}

int runEditor(QApplication& app, const CommandLine& options) {
    app.setApplicationName("Papyrin");
    app.setOrganizationName("Papyrin");
    CaptureDirectories();
    MainWindow window;
    installMessages(std::make_unique<QtMessages>(&window));
    registerHilfslinieDialog();
    // Embedded objects are edited in the desktop's applications; what they save comes
    // back into the worksheet at once.
    EmbeddingContainer embedding;
    embedding.onChanged = TakeEmbeddedChanges;
    state().Embedding = &embedding;
    EnsureDocument();
    window.show();
    window.activate();
    state().LayoutChanged = [&window] { window.documentChanged(); };
    state().PagesChanged = [&window] { window.documentChanged(); };
    if (!options.files.isEmpty())
        OpenDocument(options.files.first(), false);
    const int result = app.exec();
    state().LayoutChanged = nullptr;
    state().PagesChanged = nullptr;
    state().Embedding = nullptr;
    return result;
}

} // namespace papyrin
