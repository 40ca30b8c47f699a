#include "app/main_window.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>

namespace papyrin {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle("Papyrin - [NONAME.PYN]");
    auto* scroller = new QScrollArea(this);
    auto* page = new QLabel(scroller);
    page->setFixedSize(600, 845);
    page->setAutoFillBackground(true);
    page->setStyleSheet("background: white");
    scroller->setWidget(page);
    scroller->setBackgroundRole(QPalette::Dark);
    setCentralWidget(scroller);
    resize(900, 1000);
}

int runEditor(QApplication& app) {
    MainWindow window;
    window.show();
    return app.exec();
}

} // namespace papyrin
