#pragma once
// The file commands' dialogs as the user sees them: Qt's file dialogs with the program's
// filters, the picture settings and the point dialog.
#include "app/file_commands.h"

#include <QStringList>

class QWidget;

namespace papyrin {

// The name filters of the open dialog: documents, every picture format the picture loader
// reads (in either case of the suffix), all files.
QStringList openFilters();
// The filters of the save dialog, in the order of SaveKind.
QStringList saveFilters();

class QtFileDialogs : public FileDialogs {
  public:
    explicit QtFileDialogs(QWidget* parent) : parent_(parent) {}

    QString openFile(const QString& title, const QString& name, int filter) override;
    SaveChoice saveFile(const QString& title, const QString& name) override;
    bool exportSettings(PictureExportSettings& settings) override;
    bool pointInput(const QString& caption, double& x, double& y) override;
    QString objectFile() override;

  private:
    QWidget* parent_;
};

} // namespace papyrin
