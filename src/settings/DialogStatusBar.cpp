/*
 * Builds a dialog status bar from two labels: a stretching help pane on the left and a permanent
 * key pane on the right. Each id goes through helpLine, which gives both a help text and a key
 * hint, so showHelpLine always updates the two panes together.
 */
#include "settings/DialogStatusBar.h"

#include "model/SettingsPage.h"
#include "model/Strings.h"

#include <QLabel>

#include <algorithm>

namespace kt57 {

CDialogStatusBar::CDialogStatusBar(QWidget* parent)
    : QStatusBar(parent), m_help(new QLabel(this)), m_key(new QLabel(this))
{
    setObjectName(QStringLiteral("dialogStatusBar"));
    setSizeGripEnabled(false);
    m_help->setObjectName(QStringLiteral("helpPane"));
    m_key->setObjectName(QStringLiteral("keyPane"));
    m_key->setText(QString::fromStdString(loadString(str::KeyOperationPane)));
    // The key pane's width is fixed from the key-operation text set just above, before
    // showHelpLine replaces that text.
    m_key->setMinimumWidth(m_key->sizeHint().width());
    m_key->setAlignment(Qt::AlignCenter);
    addWidget(m_help, 1);
    addPermanentWidget(m_key);
    showHelpLine(str::Blank);
}

void CDialogStatusBar::showHelpLine(int stringId)
{
    const HelpLine line = helpLine(stringId);
    m_help->setText(QString::fromStdString(line.help));
    m_key->setText(QString::fromStdString(line.key));
}

void CDialogStatusBar::fitHelpLines(const std::vector<int>& ids)
{
    int width = m_help->minimumWidth();
    for (const int id : ids)
        width = std::max(width, m_help->fontMetrics().horizontalAdvance(QString::fromStdString(helpLine(id).help)));
    m_help->setMinimumWidth(width);
}

} // namespace kt57
