#pragma once
// Input for the main view's tests, delivered to a widget as the window system would.

#include <QPoint>
#include <QString>
#include <QWidget>

#include <ostream>

namespace kt57::test {

// A key press and release; `text` is what the key types, if anything.
void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             const QString& text = {});
// A left-button click at `position` in `target`.
void sendClick(QWidget* target, QPoint position, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

} // namespace kt57::test

QT_BEGIN_NAMESPACE
// Test failures show QString values as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE
