#include "SingleInstance.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include <unistd.h>

namespace kt57 {

namespace {

constexpr int kConnectLimitMs = 2000;
const char kActivate[] = "activate\n";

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

bool SingleInstance::claim()
{
    if (askRunningCopy())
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

bool SingleInstance::askRunningCopy()
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(kConnectLimitMs))
        return false;
    socket.write(kActivate);
    socket.waitForBytesWritten(kConnectLimitMs);
    socket.disconnectFromServer();
    return true;
}

void SingleInstance::acceptRequests()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        // What came before the connection was taken raises no further readyRead.
        readRequest(socket);
    }
}

void SingleInstance::readRequest(QLocalSocket* socket)
{
    m_request += socket->readAll();
    if (!m_request.contains('\n'))
        return;
    m_request.clear();
    emit activationRequested();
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
