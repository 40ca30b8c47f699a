#pragma once
// "Makro": the sorted list of the text macros' names to choose one from.
#include <QDialog>
#include <QStringList>

#include <optional>

class QListWidget;

namespace papyrin {

class TMakroAuswahldlg : public QDialog {
    Q_OBJECT
  public:
    // names in the list's (sorted) order; the caption replaces "Makro".
    TMakroAuswahldlg(const QString& caption, const QStringList& names, QWidget* parent = nullptr);
    // The chosen index into names; none when cancelled or nothing is chosen.
    std::optional<int> chosen() const;
    QListWidget* list() const { return list_; }

    // Runs the dialog modally.
    static std::optional<int> choose(const QString& caption, const QStringList& names,
                                     QWidget* parent);

  private:
    QListWidget* list_;
};

} // namespace papyrin
