#include "SingleInstance.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include <unistd.h>

namespace kt57 {

namespace {

constexpr int kConnectLimitMs = 2000;
// One request a line: "activate", or "open " and the file's path (its bytes in base64, so that
// any path fits on one line).
const QByteArray kActivate = QByteArrayLiteral("activate");
const QByteArray kOpen = QByteArrayLiteral("open ");

} // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent), m_name(name)
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverNameFor(const QString& executablePath)
{
    return QFileInfo(executablePath).completeBaseName() + QLatin1Char('-') +
           QString::number(::getuid());
}

bool SingleInstance::claim(const QString& file)
{
    if (askRunningCopy(file))
        return false;
    // Nobody answered: a socket left behind by a copy that crashed is taken over.
    QLocalServer::removeServer(m_name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_name))
        return true;  // runs unguarded rather than not at all
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptRequests);
    return true;
}

bool SingleInstance::askRunningCopy(const QString& file)
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(kConnectLimitMs))
        return false;
    socket.write((file.isEmpty() ? kActivate : kOpen + QFile::encodeName(file).toBase64()) + '\n');
    socket.waitForBytesWritten(kConnectLimitMs);
    socket.disconnectFromServer();
    return true;
}

void SingleInstance::acceptRequests()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequests(socket); });
        // What came before the connection was taken raises no further readyRead.
        readRequests(socket);
    }
}

void SingleInstance::readRequests(QLocalSocket* socket)
{
    while (socket->canReadLine()) {
        const QByteArray request = socket->readLine().chopped(1);
        emit activationRequested();
        if (request.startsWith(kOpen))
            emit openRequested(QFile::decodeName(QByteArray::fromBase64(request.mid(kOpen.size()))));
    }
}

void bringToFront(QWidget* window)
{
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
    if (QWidget* popup = QApplication::activeModalWidget()) {
        popup->raise();
        popup->activateWindow();
    }
}

} // namespace kt57
