/*
 * Wraps a QPrintPreviewWidget in a dialog whose toolbar actions carry the preview command ids. The
 * widget asks for pages through paintRequested, which calls the supplied painter. Page and zoom
 * actions go through showPage and setZoomLevel, which both end in updateCommands; that also runs
 * on every previewChanged, so the buttons follow the current page, the page count and the zoom
 * level.
 */
#include "CKTPreview.h"

#include "model/Strings.h"

#include <QAction>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace kt57 {
namespace {

// Level 0 is the page fitted to the view, and level 2 is four times that size.
constexpr int kLargestZoomLevel = 2;  // each level doubles the size of the fitted page

} // namespace

CKTPreview::CKTPreview(QPrinter& printer, std::function<void(QPrinter&)> paint, QWidget* parent)
    : QDialog(parent), m_paint(std::move(paint)), m_pages(new QPrintPreviewWidget(&printer, this))
{
    setObjectName(QStringLiteral("preview"));
    setWindowTitle(tr("Print Preview"));
    setSizeGripEnabled(true);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("previewBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto add = [bar](int id, const QString& text) {
        QAction* action = bar->addAction(text);
        // The id stored in the action's data is what command() matches.
        action->setData(id);
        return action;
    };
    m_print = add(Print, tr("&Print..."));
    m_nextPage = add(NextPage, tr("&Next Page"));
    m_prevPage = add(PrevPage, tr("Pre&v Page"));
    m_zoomIn = add(ZoomIn, tr("Zoom &In"));
    m_zoomOut = add(ZoomOut, tr("Zoom &Out"));
    m_close = add(Close, tr("&Close"));
    m_pageCount = add(PageCount, QString::fromStdString(loadString(str::PreviewPageCount)));
    m_pageCount->setVisible(false);
    m_pageCount->setEnabled(false);

    // Print ends exec() with PrintRequested instead of printing here.
    connect(m_print, &QAction::triggered, this, [this] { done(PrintRequested); });
    connect(m_nextPage, &QAction::triggered, this, [this] { showPage(m_pages->currentPage() + 1); });
    connect(m_prevPage, &QAction::triggered, this, [this] { showPage(m_pages->currentPage() - 1); });
    connect(m_zoomIn, &QAction::triggered, this, [this] { setZoomLevel(m_zoomLevel + 1); });
    connect(m_zoomOut, &QAction::triggered, this, [this] { setZoomLevel(m_zoomLevel - 1); });
    connect(m_close, &QAction::triggered, this, &QDialog::reject);

    m_pages->setViewMode(QPrintPreviewWidget::SinglePageView);
    m_pages->setZoomMode(QPrintPreviewWidget::FitInView);
    connect(m_pages, &QPrintPreviewWidget::paintRequested, this, &CKTPreview::paintPages);
    connect(m_pages, &QPrintPreviewWidget::previewChanged, this, &CKTPreview::updateCommands);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_pages, 1);
    // The dialog starts at the parent's size; without a parent it keeps its default size.
    if (parent)
        resize(parent->size());
    updateCommands();
}

QAction* CKTPreview::command(int id) const
{
    for (QAction* action : {m_print, m_nextPage, m_prevPage, m_zoomIn, m_zoomOut, m_close, m_pageCount})
        if (action->data().toInt() == id)
            return action;
    // Returns nullptr for an id that none of the seven actions carries.
    return nullptr;
}

void CKTPreview::paintPages(QPrinter* printer)
{
    m_paint(*printer);
    const bool onePage = m_pages->viewMode() == QPrintPreviewWidget::SinglePageView;
    // The caption names the view other than the current one: the two-page string while in
    // single-page view.
    m_pageCount->setText(
        QString::fromStdString(loadString(onePage ? str::PreviewTwoPage : str::PreviewOnePage)));
}

void CKTPreview::showPage(int page)
{
    m_pages->setCurrentPage(page);
    updateCommands();
}

void CKTPreview::setZoomLevel(int level)
{
    if (level < 0 || level > kLargestZoomLevel)
        return;
    const int page = m_pages->currentPage();
    // Resetting to FitInView makes each level start from the fitted size, so level 2 is the fitted
    // factor times 4 rather than a product of earlier levels.
    m_pages->setZoomMode(QPrintPreviewWidget::FitInView);
    if (level > 0)
        m_pages->setZoomFactor(m_pages->zoomFactor() * std::pow(2.0, level));
    m_zoomLevel = level;
    showPage(page);  // from its top
}

void CKTPreview::updateCommands()
{
    const int page = m_pages->currentPage();
    // Preview pages are numbered from 1, so on page 3 of 3 Next is off and Prev is on.
    m_nextPage->setEnabled(page < m_pages->pageCount());
    m_prevPage->setEnabled(page > 1);
    m_zoomIn->setEnabled(m_zoomLevel < kLargestZoomLevel);
    m_zoomOut->setEnabled(m_zoomLevel > 0);
}

} // namespace kt57
