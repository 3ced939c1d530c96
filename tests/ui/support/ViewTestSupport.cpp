/*
 * Sends key presses and left clicks straight to a widget with QApplication::sendEvent, so they are
 * handled before the call returns.
 */
#include "ViewTestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace kt57::test {

void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

void sendClick(QWidget* target, QPoint position, Qt::KeyboardModifiers modifiers)
{
    const QPointF local(position);
    // The global point is derived from the local one, so handlers reading either position see the
    // same spot.
    const QPointF global = target->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, modifiers);
    QApplication::sendEvent(target, &release);
}

} // namespace kt57::test
