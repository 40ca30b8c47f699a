#pragma once
// Open requests from another start of the program: "papyrin FILE" while an editor runs
// hands the file to the running editor and ends. The editor listens on a local socket
// named after the user and the program directory, so editors with different settings
// folders never take each other's files.
#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;

namespace papyrin {

// The socket name for the current program directory.
QString openRequestSocketName();
// The file named in a request line: "OPEN:" (any case) and the path as given; empty when
// the line is no open request.
QString openRequestPath(const QByteArray& line);
// Hands the file to a running editor; false when none answers.
bool sendOpenRequest(const QString& path, int timeoutMs = 1000);

class OpenRequestServer : public QObject {
    Q_OBJECT
  public:
    explicit OpenRequestServer(QObject* parent = nullptr);
    // Starts listening; false when the socket cannot be made.
    bool listen();

    std::function<void(const QString& path)> onOpen;

  private:
    void accept();
    QLocalServer* server_;
};

} // namespace papyrin
