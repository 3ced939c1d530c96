/*
 * A one-page dialog for the system parameters: SystemParameterRules, built on the document's data
 * and the maintenance-mode flag, drives a CSettingsPage beside a column of OK and Cancel, above
 * the status bar. OK accepts only when the OK button itself has the focus. Every way of rejecting
 * goes through the overridden reject, which tells the rules to cancel.
 */
#include "settings/SystemParametersDialog.h"

#include "settings/DialogStatusBar.h"
#include "settings/SettingsPageWidget.h"
#include "model/ProgramState.h"
#include "model/SystemRules.h"
#include "ui/HelpWindow.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace kt57 {
namespace {

class CSystemParametersDlg final : public QDialog {
public:
    CSystemParametersDlg(QWidget* parent, ImageData& data);

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onOk();

    // Declared before m_page, so the rules are constructed first and the page can take a reference
    // to them.
    SystemParameterRules m_rules;
    CSettingsPage* m_page;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    CDialogStatusBar* m_statusBar;
};

CSystemParametersDlg::CSystemParametersDlg(QWidget* parent, ImageData& data)
    : QDialog(parent),
      m_rules(data, g_bMaintenanceMode != 0),
      m_page(new CSettingsPage(m_rules, false, this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this)),
      m_statusBar(new CDialogStatusBar(this))
{
    setWindowTitle(QStringLiteral("System Parameters"));
    setObjectName(QStringLiteral("systemParameters"));
    m_ok->setObjectName(QStringLiteral("ok"));
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_ok->setDefault(true);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(m_page, 1);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* margins = new QWidget(this);
    margins->setLayout(body);
    layout->addWidget(margins);
    layout->addWidget(m_statusBar);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_statusBar->fitHelpLines(m_page->shownControls());
    connect(m_page, &CSettingsPage::focusedControl, m_statusBar, &CDialogStatusBar::showHelpLine);
    connect(m_ok, &QPushButton::clicked, this, &CSystemParametersDlg::onOk);
    connect(m_cancel, &QPushButton::clicked, this, &CSystemParametersDlg::reject);
    if (QWidget* first = m_page->firstControl())
        first->setFocus();
}

// Enter in a list presses the default button as well; only the OK button's own press counts.
void CSystemParametersDlg::onOk()
{
    // Enter pressed while a list has the focus arrives here with the focus still on the list, so
    // it returns without accepting.
    if (!m_ok->hasFocus())
        return;
    m_rules.accept();
    accept();
}

void CSystemParametersDlg::reject()
{
    // Overriding reject, not just connecting Cancel, means Escape and closing the window also
    // reach cancel.
    m_rules.cancel();
    QDialog::reject();
}

void CSystemParametersDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        showHelpTopic(this, kSystemHelpTopic);
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace

bool runSystemParametersDialog(QWidget* parent, AppContext& app)
{
    // The dialog works on the document's own data; the result tells whether it closed with OK.
    CSystemParametersDlg dialog(parent, app.document.data());
    return dialog.exec() == QDialog::Accepted;
}

} // namespace kt57
