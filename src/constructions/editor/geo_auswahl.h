#pragma once
// "Auswahl": the choice window of the construction editor, opened whenever a click hits
// more than one candidate and by the marking commands. One candidate is taken at once;
// none takes nothing.
#include <QDialog>
#include <QPoint>

#include <functional>
#include <vector>

class QListWidget;

namespace papyrin {

class Tsimple;

class TGeoauswahllist : public QDialog {
    Q_OBJECT
  public:
    enum class Mode {
        Single,        // the entry is taken when the button is released over it
        SingleOnPress, // already when it is pressed
        Pair,          // several; closes as soon as exactly two are selected
    };
    // The candidates in the construction's list order; the selected ones are pre-marked.
    TGeoauswahllist(const std::vector<Tsimple*>& candidates, Mode mode, QWidget* parent = nullptr);

    // The candidates whose entries are selected (the one at the chosen entry for a single
    // choice).
    std::vector<Tsimple*> chosen() const;
    QListWidget* list() const { return list_; }

    // Single choice of one candidate, the window's top-left corner at the global position
    // (or at the screen's centre when it is null); null when cancelled.
    static Tsimple* chooseOne(const std::vector<Tsimple*>& candidates, const QPoint* at,
                              QWidget* parent, bool onPress = false);
    // Several candidates; with OK only the selected ones stay, cancel keeps them all.
    static std::vector<Tsimple*> choosePair(const std::vector<Tsimple*>& candidates,
                                            const QPoint* at, QWidget* parent);

    // Runs the window; tests replace it to answer without a person.
    static std::function<int(TGeoauswahllist&)> run;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void place(const QPoint* at);

    std::vector<Tsimple*> candidates_;
    Mode mode_;
    QListWidget* list_;
};

} // namespace papyrin
