#pragma once
// Only one copy of the program runs per user: the first listens on a local socket named after
// the executable; a later copy asks it to come to the front, hands over the file it was started
// with, and then ends. Both ends make sure the other runs as the same user.

#include <QObject>
#include <QString>

#include <map>
#include <memory>

class QWidget;

namespace kt57 {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `name` is the socket's name; serverNameFor() gives the program's.
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    // Stops listening and removes the socket.
    ~SingleInstance() override;

    // True when this is the first copy (it now listens). False when another copy runs: that
    // copy has been asked to come to the front and, when `file` (an absolute path) is given, to
    // open it.
    bool claim(const QString& file = {});

    // The socket name for the executable at `executablePath`, unique to the user.
    static QString serverNameFor(const QString& executablePath);
    // Where the socket `name` is: in $XDG_RUNTIME_DIR, the user's own, when it is set; else in
    // the temporary folder.
    static QString socketPath(const QString& name);

signals:
    // A later copy started: the running copy comes to the front.
    void activationRequested();
    // The later copy was started with `file`: the running copy opens it, after coming to the front.
    void openRequested(const QString& file);

private:
    struct Connection;

    bool askRunningCopy(const QByteArray& request) const;
    bool listen();
    void acceptRequests();
    void readRequests(int fd);

    QByteArray m_path;
    int m_listener = -1;
    std::map<int, std::unique_ptr<Connection>> m_connections;
};

// Restores `window` if minimised and brings it, then any dialog open over it, to the front.
void bringToFront(QWidget* window);

} // namespace kt57
