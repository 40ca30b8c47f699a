#pragma once
#include <QMainWindow>

class QApplication;

namespace papyrin {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};

int runEditor(QApplication& app);

} // namespace papyrin
