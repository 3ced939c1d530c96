#pragma once
// RAZ57Izad, the main view: the header naming the loaded image (serial number, firmware,
// product type, COM port, printer), the group line, and the channel grid.

#include "ui/AppContext.h"

#include <QWidget>

namespace kt57 {

class CMSFlexGrid;

class RAZ57Izad : public QWidget {
    Q_OBJECT
public:
    explicit RAZ57Izad(AppContext& app, QWidget* parent = nullptr);
    ~RAZ57Izad() override;

    // Full refresh: header, group line and every grid row, from the document.
    void OnUpdate();
    // Header only (after the Configuration dialog or Print Setup).
    void updateHeader();
    // F2: the next channel group.
    void nextGroup();
    // View > Item: column `item` (0..7, the order of g_abItemVisible) shown or hidden.
    void setItemVisible(int item, bool visible);
    // View > Item command: flag 1 becomes 0, any other value 1; the widths follow.
    void toggleItem(int item);
    // View > Item > Visible: the column dialog. OK copies the boxes into g_abItemVisible and
    // returns true; the caller then runs OnUpdate, which applies the widths.
    bool showVisibleDialog();
    CMSFlexGrid* grid() const;

signals:
    void helpRequested(int topic);  // F1 on the grid: topic 300 + column
    void copyRequested();           // the grid's context menu
    void pasteRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showContextMenu(const QPoint& globalPosition);

    struct Widgets;
    AppContext& m_app;
    Widgets* m_widgets;
};

} // namespace kt57
