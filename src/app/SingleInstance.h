#pragma once
// Only one copy of the program runs per user: the first listens on a local socket named after
// the executable; a later copy asks it to come to the front, hands over the file it was started
// with, and then ends.

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;
class QWidget;

namespace kt57 {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `name` is the socket's name; serverNameFor() gives the program's.
    explicit SingleInstance(const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this is the first copy (it now listens). False when another copy runs: that
    // copy has been asked to come to the front and, when `file` (an absolute path) is given, to
    // open it.
    bool claim(const QString& file = {});

    // The socket name for the executable at `executablePath`, unique to the user.
    static QString serverNameFor(const QString& executablePath);

signals:
    // A later copy started: the running copy comes to the front.
    void activationRequested();
    // The later copy was started with `file`: the running copy opens it, after coming to the front.
    void openRequested(const QString& file);

private:
    bool askRunningCopy(const QString& file);
    void acceptRequests();
    void readRequests(QLocalSocket* socket);

    QString m_name;
    QLocalServer* m_server = nullptr;
};

// Restores `window` if minimised and brings it, then any dialog open over it, to the front.
void bringToFront(QWidget* window);

} // namespace kt57
