/*
 * Shows a modal About box with three centred lines in a fixed-width font and an OK button. The
 * first line comes from the AboutVersionLine string, loaded together with kVersion. F1 inside the
 * box opens the help contents; all other keys get the dialog's usual handling.
 */
#include "app/AboutDialog.h"

#include "ui/HelpWindow.h"
#include "model/Strings.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kt57 {
namespace {

constexpr const char* kVersion = "1.0.0";

class CAboutDlg final : public QDialog {
public:
    explicit CAboutDlg(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* addLine(const QString& text, int pointSize, const QString& name);
};

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About"));
    setObjectName(QStringLiteral("about"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->addSpacing(12);
    // kVersion is passed to loadString together with the string id.
    layout->addWidget(addLine(QString::fromStdString(loadString(str::AboutVersionLine, kVersion)), 20,
                              QStringLiteral("versionLine")));
    layout->addSpacing(8);
    layout->addWidget(addLine(QStringLiteral("USA"), 15, QStringLiteral("regionLabel")));
    layout->addWidget(addLine(QStringLiteral("SKY-410 Programming Software"), 10, QStringLiteral("productLine")));
    layout->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // Keeps room for the 20-point first line and the button.
    setMinimumSize(340, 250);
}

QLabel* CAboutDlg::addLine(const QString& text, int pointSize, const QString& name)
{
    auto* line = new QLabel(text, this);
    line->setObjectName(name);
    line->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Courier New"), pointSize);
    font.setStyleHint(QFont::TypeWriter);  // where Courier New is missing, a fixed-width font
    line->setFont(font);
    return line;
}

void CAboutDlg::keyPressEvent(QKeyEvent* event)
{
    // F1 is taken here. Every other key goes to QDialog, so Esc and Enter still close the box.
    if (event->key() == Qt::Key_F1)
        showHelpContents(this);
    else
        QDialog::keyPressEvent(event);
}

} // namespace

void showAboutBox(QWidget* parent)
{
    // The dialog lives on the stack; exec blocks until it closes, and the dialog is destroyed on
    // return.
    CAboutDlg dialog(parent);
    dialog.exec();
}

} // namespace kt57
