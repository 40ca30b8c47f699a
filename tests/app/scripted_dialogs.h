/*
 * Each answer is taken from the front of its queue, and an empty queue gives a cancel-like
 * fallback. Every title or caption asked is appended to asked in call order, so tests can check
 * which dialogs opened. The export dialog always accepts, and it keeps a copy of the settings it
 * was offered.
 */
#pragma once
// File dialogs that answer from queues and record what was asked, for the file commands.
#include "app/dialogs/save_picture_dialog.h"
#include "app/file_commands.h"

#include <QStringList>

#include <deque>
#include <optional>

namespace papyrin::test {

struct ScriptedDialogs : FileDialogs {
    // openFile and objectFile both consume this one queue, so queued names are used in the order
    // those calls occur.
    std::deque<QString> openNames;
    std::deque<SaveChoice> saveChoices;
    std::deque<std::optional<QPointF>> points; // nothing: cancelled
    std::optional<PictureExportSettings> proposed;
    // At 0, the proposed settings are left unchanged.
    int pixelWidth = 0; // typed into the export dialog when set
    QStringList asked;

    QString openFile(const QString& title, const QString&, int) override {
        asked << title;
        return take(openNames, QString());
    }
    SaveChoice saveFile(const QString& title, const QString&) override {
        asked << title;
        return take(saveChoices, SaveChoice{});
    }
    bool exportSettings(PictureExportSettings& settings) override {
        asked << "Einstellungen für Speichern";
        // proposed is copied before the pixel width is typed, so it holds the settings exactly as
        // offered.
        proposed = settings;
        if (pixelWidth) settings.setPixelWidth(QString::number(pixelWidth));
        return true;
    }
    bool pointInput(const QString& caption, double& x, double& y) override {
        asked << caption;
        // Both an empty queue and a queued nullopt cancel the point input.
        const std::optional<QPointF> p = take(points, std::optional<QPointF>());
        if (!p) return false;
        x = p->x();
        y = p->y();
        return true;
    }
    QString objectFile() override { return take(openNames, QString()); }

  private:
    // Returns fallback and leaves the queue untouched when it is empty; otherwise it removes the
    // front value and returns it.
    template <typename T> static T take(std::deque<T>& queue, T fallback) {
        if (queue.empty()) return fallback;
        T value = queue.front();
        queue.pop_front();
        return value;
    }
};

} // namespace papyrin::test
