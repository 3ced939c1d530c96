/*
 * Implements the desktop's message boxes, beep and .K57 file dialogs behind the Prompts and
 * FileDialogs interfaces. show converts the message's icon and button set to their QMessageBox
 * equivalents, runs the box modally over m_parent and converts the pressed button back to an
 * Answer. A result that is not one of the box's buttons counts as dismissedAnswer. Once
 * answerEverythingWithCancel sets m_closingDown, show and the file choosers return at once without
 * showing anything. The three file choosers share chooseFile and differ only in open or save mode
 * and the starting folder.
 */
#include "ui/WidgetPrompts.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

namespace kt57 {

namespace {

const char* const kFileFilter = "KT57 Files(*.K57)";
const char* const kDefaultSuffix = "K57";

// Icon::None, and any value the switch does not list, fall through to NoIcon.
QMessageBox::Icon boxIcon(Icon icon)
{
    switch (icon) {
    case Icon::Error:
        return QMessageBox::Critical;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Buttons::Ok, and any value not listed, give a single OK button.
QMessageBox::StandardButtons boxButtons(Buttons buttons)
{
    switch (buttons) {
    case Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// exec returns the standard button pressed; any other value is taken as the box being dismissed
// for that button set.
Answer answerOf(int button, Buttons buttons)
{
    switch (button) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return dismissedAnswer(buttons);
    }
}

} // namespace

// YesNo gives No, YesNoCancel gives Cancel, and Ok or any unlisted value gives Ok.
Answer dismissedAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::YesNoCancel:
        return Answer::Cancel;
    case Buttons::Ok:
        break;
    }
    return Answer::Ok;
}

Answer WidgetPrompts::show(const Message& message)
{
    // While closing down no box is shown; the caller gets the dismissed answer, e.g. Cancel for a
    // Yes/No/Cancel question.
    if (m_closingDown)
        return dismissedAnswer(message.buttons);
    QString text = QString::fromStdString(message.text);
    // Windows line ends in the message text are turned into plain "\n" before the text reaches the
    // box.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QString title = message.title.empty() ? QGuiApplication::applicationDisplayName()
                                                : QString::fromStdString(message.title);
    // The box lives on the stack for the duration of exec; m_parent may still be null before the
    // main window exists.
    QMessageBox box(boxIcon(message.icon), title, text, boxButtons(message.buttons), m_parent);
    return answerOf(box.exec(), message.buttons);
}

void WidgetPrompts::beep()
{
    QApplication::beep();
}

std::optional<std::string> WidgetPrompts::chooseFileToOpen()
{
    return chooseFile(false);
}

std::optional<std::string> WidgetPrompts::chooseFileToOpenIn(const std::string& folder)
{
    return chooseFile(false, folder);
}

std::optional<std::string> WidgetPrompts::chooseFileToSave()
{
    return chooseFile(true);
}

std::optional<std::string> WidgetPrompts::chooseFile(bool save, const std::string& folder)
{
    if (m_closingDown)
        return std::nullopt;
    // The folder is decoded with the local file name encoding; an empty folder gives the dialog no
    // starting directory of its own.
    QFileDialog dialog(m_parent, QString(), QFile::decodeName(QByteArray::fromStdString(folder)));
    dialog.setNameFilter(QString::fromLatin1(kFileFilter));
    // The suffix is added when the user types a name without one, e.g. "radio" becomes
    // "radio.K57".
    dialog.setDefaultSuffix(QString::fromLatin1(kDefaultSuffix));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a name that does not exist yet; opening requires one existing file.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Cancelling, or accepting with nothing selected, yields nullopt.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // Encoded back with encodeName, the counterpart of the decodeName used for the folder.
    return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

} // namespace kt57
