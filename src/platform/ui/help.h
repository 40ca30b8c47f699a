#pragma once
#include <QString>

class QWidget;

namespace papyrin {

// Shows the help page of a topic (share/papyrin/help/<topic>.html) in a small window.
void showHelpTopic(const QString& topic, QWidget* parent = nullptr);

} // namespace papyrin
