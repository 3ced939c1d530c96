#pragma once
// RAZ57Izad, the main view: the header naming the loaded image (serial number, firmware,
// product type, COM port, printer), the group line, and the channel grid.

#include "ui/AppContext.h"

#include <QWidget>

class QLineEdit;

namespace kt57 {

class CMSFlexGrid;

class RAZ57Izad : public QWidget {
    Q_OBJECT
public:
    explicit RAZ57Izad(AppContext& app, QWidget* parent = nullptr);
    ~RAZ57Izad() override;

    // Full refresh: header, group line and every grid row, from the document.
    void OnUpdate();
    // The full refresh after Undo or Redo: the cursor stays on its cell, the rows in view stay.
    void refreshKeepingPlace();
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
    // The in-place edit box over a grid cell; hidden while no entry is open.
    QLineEdit* editBox() const;
    // Edit > Copy and Edit > Paste for the grid (the main window routes them here while the
    // grid has the focus).
    void copy();
    void paste();
    // Commits an open in-place entry, as a click elsewhere does.
    void finishEntry();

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
