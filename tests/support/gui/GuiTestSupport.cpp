#include "GuiTestSupport.h"

#include "ui/WidgetPrompts.h"

#include <QAction>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

namespace kt57::test {

namespace {

std::optional<std::string> next(std::deque<std::optional<std::string>>& script)
{
    // An empty script gives nullopt, the result of a cancelled dialog.
    if (script.empty())
        return std::nullopt;
    std::optional<std::string> chosen = script.front();
    script.pop_front();
    return chosen;
}

} // namespace

Answer RecordingPrompts::show(const Message& message)
{
    shown.push_back(message);
    // onShow runs before the answer is taken, while the message counts as on screen.
    if (onShow)
        onShow(message);
    // A plain Ok message never takes a queued answer, so the queue stays in step with the
    // questions; once it is empty, every question gets what closing the box would give.
    if (message.buttons == Buttons::Ok || answers.empty())
        return dismissedAnswer(message.buttons);
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<std::string> RecordingPrompts::chooseFileToOpen()
{
    return next(filesToOpen);
}

std::optional<std::string> RecordingPrompts::chooseFileToOpenIn(const std::string& folder)
{
    openDialogFolders.push_back(folder);
    return next(filesToOpen);
}

std::optional<std::string> RecordingPrompts::chooseFileToSave()
{
    ++saveDialogs;
    return next(filesToSave);
}

std::vector<int> RecordingPrompts::shownIds() const
{
    std::vector<int> ids;
    for (const Message& message : shown)
        ids.push_back(message.stringId);
    return ids;
}

QStringList menuTitles(QMainWindow& window)
{
    QStringList titles;
    for (const QAction* action : window.menuBar()->actions())
        titles << action->text();
    return titles;
}

bool tabTo(QWidget* target)
{
    // At most 20 presses, so a widget outside the tab order ends in false and not an endless loop.
    for (int presses = 0; presses < 20 && QApplication::focusWidget() != target; ++presses)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return QApplication::focusWidget() == target;
}

void keyClickWithHeldModifiers(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers,
                               const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

bool giveFocus(QWidget* widget)
{
    widget->window()->activateWindow();
    widget->setFocus();
    // Activating the window takes effect asynchronously; qWaitFor keeps the event loop running for
    // up to kWaitLimitMs until the focus arrives.
    return QTest::qWaitFor([widget] { return widget->hasFocus(); }, kWaitLimitMs);
}

void typeIntoFocus(const QString& text)
{
    // The focus widget is fetched again for each character, since the first key may open an editor
    // that takes the rest.
    for (const QChar c : text)
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
}

void pressOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

void pollUntil(std::function<bool()> poll)
{
    // The timer has no parent and deletes itself once poll returns true; while poll keeps
    // returning false, it keeps firing every 20 ms.
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, poll = std::move(poll)] {
        if (!poll())
            return;
        timer->stop();
        timer->deleteLater();
    });
    timer->start();
}

void whenDialogActive(const QString& objectName, std::function<void(QWidget&)> script)
{
    pollUntil([objectName, script = std::move(script)] {
        QWidget* dialog = QApplication::activeModalWidget();
        // The script waits until the dialog is also the active window, so that the keys it sends
        // reach it.
        if (!dialog || dialog->objectName() != objectName || !dialog->isActiveWindow())
            return false;
        script(*dialog);
        return true;
    });
}

} // namespace kt57::test
