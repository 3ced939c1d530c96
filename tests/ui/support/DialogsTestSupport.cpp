/*
 * Supplies the dialog tests with a message recorder that answers from a queue, a per-test program
 * context over a temporary folder, and helpers that send keyboard and mouse events straight to
 * widgets. A modal dialog blocks the test inside its own event loop, so whenDialogActive must be
 * called before the dialog opens: its script runs from pollUntil's timer inside that loop once the
 * named dialog is active. DialogsWorld builds its members in declaration order, so the settings
 * file exists before the port's lambda can reach it.
 */
#include "DialogsTestSupport.h"

#include "model/ProgramState.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

namespace kt57::test {

Answer RecordingPrompts::show(const Message& message)
{
    // The message is recorded before onShow runs, so the callback already finds it in messages.
    messages.push_back(message);
    if (onShow)
        onShow(message);
    // Ok-only messages never take a queued answer, so two queued answers still serve two questions
    // with Ok boxes between them.
    if (message.buttons == Buttons::Ok)
        return Answer::Ok;
    if (answers.empty())
        return Answer::Yes;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::vector<int> RecordingPrompts::shownIds() const
{
    std::vector<int> ids;
    for (const Message& message : messages)
        ids.push_back(message.stringId);
    return ids;
}

DialogsWorld::DialogsWorld()
    : settings(folder.path() / "KT57Win.ini"),
      document(folder.path(), prompts, fileDialogs),
      port([this](int comPort) { return settings.comDevicePath(comPort); })
{
    // Program-wide values are reset before the settings are read and the document is created, so
    // nothing left by an earlier test reaches this one.
    resetProgramState();
    settings.readAtStartUp();
    document.OnNewDocument();
}

DialogsWorld::~DialogsWorld()
{
    // The port is released before the program-wide values are reset, the reverse of the
    // constructor's order.
    port.release();
    resetProgramState();
}

void pressKey(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

void typeText(QWidget* target, const QString& text)
{
    for (const QChar character : text) {
        // Key code 0 with only text: the widget gets the character without a key code or Shift.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(target, &release);
    }
}

bool tabTo(QWidget* target)
{
    // Stops at 20 presses, so a target outside the tab chain ends with false instead of looping
    // forever.
    for (int presses = 0; presses < 20 && QApplication::focusWidget() != target; ++presses)
        pressKey(QApplication::focusWidget(), Qt::Key_Tab);
    return QApplication::focusWidget() == target;
}

void clickWidget(QWidget* target)
{
    // Only a click from the window system moves the focus by itself.
    if (target->focusPolicy() & Qt::ClickFocus)
        target->setFocus(Qt::MouseFocusReason);
    // The middle of the widget: for a 100 by 30 widget the local point is (50, 15).
    const QPointF local = QRectF(target->rect()).center();
    const QPointF global = target->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

void pollUntil(std::function<bool()> poll)
{
    // The timer has no parent and deletes itself once poll returns true; until then it fires every
    // 20 ms.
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
        // The dialog must also be the active window, not merely the modal widget, before the
        // script sends it input.
        if (!dialog || dialog->objectName() != objectName || !dialog->isActiveWindow())
            return false;
        script(*dialog);
        return true;
    });
}

} // namespace kt57::test
