#include "app/open_request_server.h"

#include "platform/directories.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace papyrin {
namespace {

const QByteArray Prefix = "OPEN:";
constexpr qint64 MaxRequestBytes = 64 * 1024;

} // namespace

QString openRequestSocketName() {
    const QByteArray hash =
        QCryptographicHash::hash(ProgramDirectory().toUtf8(), QCryptographicHash::Sha1).toHex();
    return "papyrin-" + QString::number(getuid()) + "-" + QString::fromLatin1(hash.left(16));
}

QString openRequestPath(const QByteArray& line) {
    QByteArray text = line;
    while (text.endsWith('\n') || text.endsWith('\r'))
        text.chop(1);
    if (!text.left(Prefix.size()).toUpper().startsWith(Prefix)) return {};
    return QString::fromUtf8(text.mid(Prefix.size()));
}

bool sendOpenRequest(const QString& path, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(openRequestSocketName());
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(Prefix + path.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    // The editor answers once it has taken the request.
    return socket.waitForReadyRead(timeoutMs) && socket.readAll().startsWith("OK");
}

OpenRequestServer::OpenRequestServer(QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)) {
    connect(server_, &QLocalServer::newConnection, this, &OpenRequestServer::accept);
}

bool OpenRequestServer::listen() {
    const QString name = openRequestSocketName();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (server_->listen(name)) return true;
    // Another editor of this program directory answers: it keeps its socket.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(200)) return false;
    // A socket left behind by an editor that crashed: nobody answers on it any more.
    QLocalServer::removeServer(name);
    return server_->listen(name);
}

void OpenRequestServer::accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                // A request is one path: a sender that never ends its line is dropped.
                if (socket->bytesAvailable() > MaxRequestBytes) socket->abort();
                return;
            }
            const QString path = openRequestPath(socket->readLine());
            socket->write(path.isEmpty() ? "ERROR\n" : "OK\n");
            socket->flush();
            if (!path.isEmpty() && onOpen) onOpen(path);
        });
    }
}

} // namespace papyrin
