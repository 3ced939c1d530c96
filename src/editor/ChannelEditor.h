#pragma once
// Editing the channel grid: the keys and double clicks that start in-place entry or toggle a
// field, the edit box over the cell with its commit, the step picker, Copy and Paste. The rules
// themselves are the model's; this applies their outcome: the beep, the data-changed flag, the
// cells drawn again and one undo step for each change.

#include "editor/CellEditBox.h"
#include "model/ChannelEdits.h"
#include "ui/AppContext.h"

#include <QObject>
#include <QString>

#include <optional>
#include <string>

class QKeyEvent;
class QWidget;

namespace kt57 {

class CMSFlexGrid;
class ChannelGrid;

class ChannelEditor : public QObject {
    Q_OBJECT
public:
    // The edit box is made a child of `view`, over `grid`.
    ChannelEditor(AppContext& app, QWidget& view, CMSFlexGrid& grid, ChannelGrid& channels);

    // A key pressed while the grid has the focus; true when it was taken.
    bool gridKeyPress(const QKeyEvent& event);
    // A double click on the grid's current cell: as Enter on the text columns, else as Space.
    void gridDoubleClick();
    // Edit > Copy and Edit > Paste while the grid has the focus.
    void copy();
    void paste();

    // Commits an open entry, as a click elsewhere does.
    void finishEntry();

    CellEditBox* editBox() const { return m_box; }

signals:
    void helpRequested(int topic);   // F1 in the step picker

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        int index;        // table index of the channel
        int column;
        QString cellText; // the cell's text when entry started
        bool cancelled = false;
    };

    void startEntry(std::optional<QChar> typed);
    void commitEntry();
    void placeEditBox();
    void toggle();
    void apply(const EditOutcome& outcome, const std::string& actionName);
    std::optional<int> rowOf(int index) const;

    AppContext& m_app;
    QWidget& m_view;
    CMSFlexGrid& m_grid;
    ChannelGrid& m_channels;
    CellEditBox* m_box;
    std::optional<Entry> m_entry;
};

} // namespace kt57
