/*
 * Builds a tabbed dialog with one CSettingsPage per SheetPageRules, all working on the one memory
 * image held by reference. Switching tabs calls displayPage, which has the page's rules load from
 * the image and then refreshes its widgets. OK asks every rules object to accept into the image
 * before closing; Cancel only rejects. runCommonSheet and runVfoSheet assemble the rules for their
 * two sheets and run the sheet modally.
 */
#include "settings/PtSheetS.h"

#include "settings/DialogStatusBar.h"
#include "settings/SettingsPageWidget.h"
#include "model/CommonPages.h"
#include "model/ProgramState.h"
#include "model/VfoPage.h"
#include "ui/HelpWindow.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kt57 {

namespace {

// A tab shows "&" only when it is doubled.
QString tabText(const std::string& title)
{
    // A single '&' would be taken as a mnemonic marker and hidden; doubled, it shows as written.
    return QString::fromStdString(title).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

CPtSheetS::CPtSheetS(const QString& title, std::vector<std::unique_ptr<SheetPageRules>> pages,
                     MemoryImage& image, QWidget* parent)
    : QDialog(parent),
      m_rules(std::move(pages)),
      m_image(image),
      m_tabs(new QTabWidget(this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancel(new QPushButton(QStringLiteral("Cancel"), this)),
      m_statusBar(new CDialogStatusBar(this))
{
    setWindowTitle(title);
    m_tabs->setObjectName(QStringLiteral("pages"));
    m_ok->setObjectName(QStringLiteral("ok"));
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_ok->setDefault(true);

    // Pages are built in the order of m_rules, so tab index i and m_pages[i] both match
    // m_rules[i], which displayPage and keyPressEvent rely on.
    for (const auto& rules : m_rules) {
        auto* page = new CSettingsPage(*rules, rules->enterOpensList(), m_tabs);
        m_tabs->addTab(page, tabText(rules->title()));
        m_pages.push_back(page);
        // Each page widens the help pane for its shown controls, so the fixed dialog size fits
        // every page's help lines.
        m_statusBar->fitHelpLines(page->shownControls());
        connect(page, &CSettingsPage::focusedControl, m_statusBar, &CDialogStatusBar::showHelpLine);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* body = new QVBoxLayout;
    body->addWidget(m_tabs);
    body->addLayout(buttons);
    auto* margins = new QWidget(this);
    margins->setLayout(body);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(margins);
    layout->addWidget(m_statusBar);
    // The dialog takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_tabs, &QTabWidget::currentChanged, this, &CPtSheetS::displayPage);
    connect(m_ok, &QPushButton::clicked, this, &CPtSheetS::onOk);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The tab signal is connected only after the tabs were added, so the first page is displayed
    // here explicitly.
    displayPage(0);
    // m_pages.front() needs at least one page; the runners below pass three and two.
    if (QWidget* first = m_pages.front()->firstControl())
        first->setFocus();
}

void CPtSheetS::displayPage(int index)
{
    // currentChanged reports -1 when there is no current tab; nothing is displayed then.
    if (index < 0)
        return;
    const auto at = static_cast<std::size_t>(index);
    m_rules[at]->display(m_image);
    m_pages[at]->refresh();
}

void CPtSheetS::onOk()
{
    // accept is called on every page's rules, displayed or not; whether an undisplayed page writes
    // anything is up to its rules.
    for (const auto& rules : m_rules)
        rules->accept(m_image);
    accept();
}

// F1 opens the topic of the page on top; the sheet itself has no help of its own.
void CPtSheetS::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        // The current tab index picks the rules whose help topic opens.
        showHelpTopic(this, m_rules[static_cast<std::size_t>(m_tabs->currentIndex())]->helpTopic());
        return;
    }
    QDialog::keyPressEvent(event);
}

bool runCommonSheet(QWidget* parent, AppContext& app)
{
    ImageData& data = app.document.data();
    // The conditions are read once, when the sheet opens, and handed to each of the three pages'
    // rules.
    const PageConditions conditions{data.system.weatherBand != 0, g_bMaintenanceMode != 0};
    std::vector<std::unique_ptr<SheetPageRules>> pages;
    pages.push_back(std::make_unique<DisplaySoundPageRules>(conditions));
    pages.push_back(std::make_unique<TxRxPageRules>(conditions));
    pages.push_back(std::make_unique<KeySetPageRules>(conditions));
    CPtSheetS sheet(QStringLiteral("Common"), std::move(pages), data.image, parent);
    sheet.setObjectName(QStringLiteral("commonSheet"));
    return sheet.exec() == QDialog::Accepted;
}

bool runVfoSheet(QWidget* parent, AppContext& app)
{
    ImageData& data = app.document.data();
    // The weather frequencies come from the channel table and go, with the system settings, to
    // both VFO pages' rules.
    const auto weatherHz = weatherFrequencies(data.table);
    std::vector<std::unique_ptr<SheetPageRules>> pages;
    for (VfoSettings::Which which : {VfoSettings::VfoA, VfoSettings::VfoB})
        pages.push_back(std::make_unique<VfoPageRules>(which, data.system, weatherHz));
    CPtSheetS sheet(QStringLiteral("VFO"), std::move(pages), data.image, parent);
    sheet.setObjectName(QStringLiteral("vfoSheet"));
    return sheet.exec() == QDialog::Accepted;
}

} // namespace kt57
