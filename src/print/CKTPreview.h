#pragma once
// CKTPreview, the print preview window: the report's pages as the printer will print them, one
// page at a time, under a toolbar of its own: Print..., Next Page, Prev Page, Zoom In, Zoom Out
// and Close. The toolbar also holds the page-count toggle, which is never shown; its caption
// follows the number of pages shown all the same.

#include <QDialog>

#include <functional>

class QAction;
class QPrinter;
class QPrintPreviewWidget;

namespace kt57 {

class CKTPreview : public QDialog {
    Q_OBJECT
public:
    // What exec() returns when the person pressed Print...: the preview closes to print.
    static constexpr int PrintRequested = 2;

    // `paint` draws the pages on the printer it is given, whenever the preview needs them.
    CKTPreview(QPrinter& printer, std::function<void(QPrinter&)> paint, QWidget* parent = nullptr);

    QPrintPreviewWidget* pages() const { return m_pages; }
    // The toolbar's buttons by the preview command ids.
    QAction* command(int id) const;

    // The preview's commands (58112 to 58118).
    enum Command {
        Close = 58112,
        PageCount = 58113,
        NextPage = 58114,
        PrevPage = 58115,
        Print = 58116,
        ZoomIn = 58117,
        ZoomOut = 58118,
    };

private:
    void paintPages(QPrinter* printer);
    void showPage(int page);
    void setZoomLevel(int level);
    void updateCommands();

    std::function<void(QPrinter&)> m_paint;
    QPrintPreviewWidget* m_pages;
    QAction* m_print = nullptr;
    QAction* m_nextPage = nullptr;
    QAction* m_prevPage = nullptr;
    QAction* m_zoomIn = nullptr;
    QAction* m_zoomOut = nullptr;
    QAction* m_close = nullptr;
    QAction* m_pageCount = nullptr;
    int m_zoomLevel = 0;
};

} // namespace kt57
