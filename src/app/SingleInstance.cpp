/*
 * Keeps one running copy per user over a Unix-domain stream socket at socketPath(). claim() first
 * connects and sends one newline-ended request; only when no copy of the same user accepts does it
 * bind, restrict the socket to the owner and listen. The listener's notifier drives
 * acceptRequests(), which keeps each same-user connection in m_connections, keyed by its
 * descriptor. readRequests() collects bytes, emits the signals for each complete line and drops
 * the connection once the peer closes or sends too much. The destructor unlinks the path only when
 * this copy's listen() succeeded.
 */
#include "SingleInstance.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace kt57 {

namespace {

// One request a line: "activate", or "open " and the file's path (its bytes in base64, so that
// any path fits on one line).
constexpr char kActivate[] = "activate";
constexpr char kOpen[] = "open ";
// How many pending connections the kernel queues before acceptRequests() takes them.
constexpr int kBacklog = 8;
// A request is a line of a path's length; anything longer is not ours.
constexpr qsizetype kLongestRequest = 64 * 1024;

// Zeroing the address first supplies sun_path's terminating NUL, so a path must be shorter than
// sun_path; one that fills it exactly is refused.
bool socketAddress(const QByteArray& path, sockaddr_un& address)
{
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return true;
}

// The other end of a connected socket runs as this user.
bool peerIsThisUser(int fd)
{
    // SO_PEERCRED gives the credentials of the process at the other end, as they were when it
    // connected.
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

// A socket of ours that nobody listens on any more (a copy that crashed left it).
bool isOurSocket(const QByteArray& path)
{
    // lstat does not follow a symbolic link, so only a socket file owned by this user counts.
    struct stat status {};
    return ::lstat(path.constData(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == ::getuid();
}

// Closes the descriptor on every early return; release() hands it over unclosed, as listen() does
// once the socket works.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

} // namespace

// fd is declared before notifier, so the notifier is destroyed before the descriptor is closed;
// `received` holds bytes of a line not yet ended.
struct SingleInstance::Connection {
    FileDescriptor fd;
    QSocketNotifier notifier;
    QByteArray received;
    explicit Connection(int socket) : fd(socket), notifier(socket, QSocketNotifier::Read) {}
};

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent), m_path(QFile::encodeName(socketPath(name)))
{
}

SingleInstance::~SingleInstance()
{
    // Closes every accepted connection before the listener.
    m_connections.clear();
    if (m_listener >= 0) {
        ::close(m_listener);
        ::unlink(m_path.constData());
    }
}

QString SingleInstance::serverNameFor(const QString& executablePath)
{
    // For example "/usr/bin/kt57win" run by uid 1000 gives "kt57win-1000"; only the last suffix is
    // dropped.
    return QFileInfo(executablePath).completeBaseName() + QLatin1Char('-') +
           QString::number(::getuid());
}

QString SingleInstance::socketPath(const QString& name)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // An empty or relative value is ignored.
    const QString folder = QDir::isAbsolutePath(runtime) ? runtime : QDir::tempPath();
    return folder + QLatin1Char('/') + name;
}

bool SingleInstance::claim(const QString& file)
{
    // Base64 keeps any newline of the path out of the line, so '\n' can always end the request.
    const QByteArray request = file.isEmpty() ? QByteArray(kActivate) : kOpen + QFile::encodeName(file).toBase64();
    // A connection to a same-user peer counts as a running copy even if not every byte was sent.
    if (askRunningCopy(request + '\n'))
        return false;
    listen();  // runs unguarded rather than not at all when it cannot
    return true;
}

bool SingleInstance::askRunningCopy(const QByteArray& request) const
{
    sockaddr_un address;
    if (!socketAddress(m_path, address))
        return false;
    FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (socket.get() < 0 || ::connect(socket.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return false;
    // Another user's socket in a shared folder is not the running copy: it learns nothing.
    if (!peerIsThisUser(socket.get()))
        return false;
    // send() may write part of the request; the loop resends the rest, retries on EINTR and stops
    // on any other failure. MSG_NOSIGNAL stops a peer that closed early from raising SIGPIPE.
    qsizetype sent = 0;
    while (sent < request.size()) {
        const ssize_t n = ::send(socket.get(), request.constData() + sent, static_cast<std::size_t>(request.size() - sent),
                                 MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        sent += n;
    }
    return true;
}

bool SingleInstance::listen()
{
    sockaddr_un address;
    if (!socketAddress(m_path, address))
        return false;
    // Removes a socket file left behind, which would otherwise make bind() fail.
    if (isOurSocket(m_path))
        ::unlink(m_path.constData());
    // Non-blocking, so acceptRequests() can loop until nothing more is waiting.
    FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.get() < 0 || ::bind(socket.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return false;
    // Mode 0600 is set before listen(), so only the owner can connect; on failure the bound file
    // is removed again.
    if (::chmod(m_path.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(socket.get(), kBacklog) != 0) {
        ::unlink(m_path.constData());
        return false;
    }
    // From here the destructor closes the listener and unlinks the path.
    m_listener = socket.release();
    auto* notifier = new QSocketNotifier(m_listener, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &SingleInstance::acceptRequests);
    return true;
}

void SingleInstance::acceptRequests()
{
    // Takes every waiting connection for one notification; accept4 failing, as it does once none
    // is left, ends the loop.
    for (;;) {
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        // Another user's connection is closed unread.
        if (!peerIsThisUser(fd)) {
            ::close(fd);
            continue;
        }
        auto connection = std::make_unique<Connection>(fd);
        // The lambda keeps the descriptor, not the Connection, and readRequests() looks it up
        // again each time.
        connect(&connection->notifier, &QSocketNotifier::activated, this, [this, fd] { readRequests(fd); });
        m_connections[fd] = std::move(connection);
    }
}

void SingleInstance::readRequests(int fd)
{
    Connection& connection = *m_connections.at(fd);
    char buffer[4096];
    ssize_t n = 0;
    // On the non-blocking socket recv returns -1 with EAGAIN or EWOULDBLOCK when there is nothing
    // more for now; 0 means the peer closed, and any other error ends the connection too.
    while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
        connection.received.append(buffer, n);
    const bool ended = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);

    qsizetype lineEnd = 0;
    // Each complete line asks for activation, whatever it holds; an "open " line also passes on
    // its decoded path. A trailing part without '\n' waits for more bytes.
    while ((lineEnd = connection.received.indexOf('\n')) >= 0) {
        const QByteArray request = connection.received.left(lineEnd);
        connection.received.remove(0, lineEnd + 1);
        emit activationRequested();
        if (request.startsWith(kOpen))
            emit openRequested(QFile::decodeName(QByteArray::fromBase64(request.mid(qstrlen(kOpen)))));
    }
    // A partial line over 64 KiB ends the connection as well.
    if (ended || connection.received.size() > kLongestRequest) {
        // Not from within its own notifier's signal.
        connection.notifier.setEnabled(false);
        QMetaObject::invokeMethod(this, [this, fd] { m_connections.erase(fd); }, Qt::QueuedConnection);
    }
}

void bringToFront(QWidget* window)
{
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
    // The modal dialog is raised after the window, so it ends up above it.
    if (QWidget* popup = QApplication::activeModalWidget()) {
        popup->raise();
        popup->activateWindow();
    }
}

} // namespace kt57
