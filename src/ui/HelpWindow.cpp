#include "ui/HelpWindow.h"

#include "ui/HelpTopics.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace kt57 {
namespace {

class CHelpWindow final : public QWidget {
public:
    explicit CHelpWindow(QWidget* owner);

    void showTopic(int topic);
    void showContents();

private:
    QListWidget* m_contents;
    QLabel* m_heading;
    QLabel* m_title;
    QLabel* m_about;
};

CHelpWindow::CHelpWindow(QWidget* owner)
    : QWidget(owner, Qt::Window), m_contents(new QListWidget(this)), m_heading(new QLabel(this)),
      m_title(new QLabel(this)), m_about(new QLabel(this))
{
    setObjectName(QStringLiteral("help"));
    setWindowTitle(QStringLiteral("KT57 Help"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    m_contents->setObjectName(QStringLiteral("helpContents"));
    m_heading->setObjectName(QStringLiteral("helpHeading"));
    m_title->setObjectName(QStringLiteral("helpTitle"));
    m_about->setObjectName(QStringLiteral("helpAbout"));
    m_heading->setForegroundRole(QPalette::PlaceholderText);
    QFont titleFont = m_title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_about->setWordWrap(true);
    m_title->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_about->setTextInteractionFlags(Qt::TextSelectableByMouse);

    for (const int topic : helpContentsTopics()) {
        auto* entry = new QListWidgetItem(QString::fromStdString(describeHelpTopic(topic).title), m_contents);
        entry->setData(Qt::UserRole, topic);
    }
    m_contents->setMaximumWidth(m_contents->sizeHintForColumn(0) + 24);
    connect(m_contents, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* entry) { showTopic(entry->data(Qt::UserRole).toInt()); });

    auto* page = new QVBoxLayout;
    page->addWidget(m_heading);
    page->addWidget(m_title);
    page->addWidget(m_about);
    page->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_contents);
    layout->addLayout(page, 1);
    resize(560, 320);
}

void CHelpWindow::showTopic(int topic)
{
    const HelpTopicText text = describeHelpTopic(topic);
    m_heading->setText(QStringLiteral("Topic %1 (0x%2)").arg(topic).arg(QString::number(topic, 16).toUpper()));
    m_title->setText(QString::fromStdString(text.title));
    m_about->setText(QString::fromStdString(text.about));
    m_contents->clearSelection();
    for (int row = 0; row < m_contents->count(); ++row)
        if (m_contents->item(row)->data(Qt::UserRole).toInt() == topic)
            m_contents->setCurrentRow(row);
}

void CHelpWindow::showContents()
{
    m_heading->setText(QStringLiteral("Help Topics"));
    m_title->setText(QStringLiteral("Contents"));
    m_about->setText(QStringLiteral("Choose a topic from the list."));
    m_contents->clearSelection();
    m_contents->setFocus();
}

QWidget* topmost(QWidget* widget)
{
    while (widget && widget->parentWidget())
        widget = widget->parentWidget();
    return widget;
}

// The one help window, brought up in front of whatever the user works in. While a modal
// dialog is open it belongs to that dialog, or the dialog would keep the user from it.
CHelpWindow& helpWindow(QWidget* parent)
{
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = topmost(parent);
    CHelpWindow* window = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = dynamic_cast<CHelpWindow*>(widget))
            window = found;
    if (!window)
        window = new CHelpWindow(owner);
    else if (window->parentWidget() != owner)
        window->setParent(owner, Qt::Window);
    window->show();
    window->raise();
    window->activateWindow();
    return *window;
}

} // namespace

void showHelpTopic(QWidget* parent, int topic)
{
    helpWindow(parent).showTopic(topic);
}

void showHelpContents(QWidget* parent)
{
    helpWindow(parent).showContents();
}

} // namespace kt57
