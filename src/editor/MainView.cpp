#include "editor/MainView.h"

#include "ui/AfterFirstPaint.h"
#include "ui/HelpRequests.h"
#include "editor/CMSFlexGrid.h"
#include "editor/ChannelCellText.h"
#include "editor/ChannelEditor.h"
#include "editor/ChannelGrid.h"
#include "editor/VisibleDialog.h"
#include "model/ImageFields.h"
#include "model/ProductInfo.h"
#include "model/ProgramState.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

namespace kt57 {

namespace {

constexpr int kMargin = 15;            // right and bottom margin of the view
constexpr int kHeaderColumnGap = 10;   // space after each header column's value
constexpr int kGroupLineWidth = 285;   // the form's 190 dialog units
constexpr int kGridInset = 9;          // the grid frame's border and gap on the left and at the top

// A label and its value in header column `column`. Labels share one width and values ignore
// their texts' widths, so the three header columns stay equal whatever they show.
QLabel* addField(QGridLayout* layout, int row, int column, const char* label, const char* objectName)
{
    auto* labelWidget = new QLabel(QString::fromLatin1(label));
    labelWidget->setFixedWidth(labelWidget->fontMetrics().horizontalAdvance(QStringLiteral("ProductType")) + 12);
    layout->addWidget(labelWidget, row, column * 3);
    auto* value = new QLabel;
    value->setObjectName(QString::fromLatin1(objectName));
    value->setFocusPolicy(Qt::NoFocus);
    value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(value, row, column * 3 + 1);
    return value;
}

} // namespace

struct RAZ57Izad::Widgets {
    QLabel* serialNumber = nullptr;
    QLabel* firmwareVersion = nullptr;
    QLabel* productType = nullptr;
    QLabel* printer = nullptr;
    QLabel* comPort = nullptr;
    QLabel* groupLine = nullptr;
    CMSFlexGrid* grid = nullptr;
    std::unique_ptr<ChannelGrid> channels;
    ChannelEditor* editor = nullptr;
};

RAZ57Izad::RAZ57Izad(AppContext& app, QWidget* parent) : QWidget(parent), m_app(app), m_widgets(new Widgets)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, kMargin, kMargin);

    // Three equal header columns, each a label and its value followed by a small gap.
    auto* header = new QGroupBox;
    auto* fields = new QGridLayout(header);
    fields->setHorizontalSpacing(0);
    m_widgets->serialNumber = addField(fields, 0, 0, "Serial No", "serialNumber");
    m_widgets->firmwareVersion = addField(fields, 1, 0, "FW Version", "firmwareVersion");
    m_widgets->productType = addField(fields, 0, 1, "ProductType", "productType");
    m_widgets->printer = addField(fields, 1, 1, "Printer", "printer");
    m_widgets->comPort = addField(fields, 0, 2, "COM Port", "comPort");
    for (int column = 0; column < 3; ++column) {
        fields->setColumnStretch(column * 3 + 1, 1);
        fields->setColumnMinimumWidth(column * 3 + 2, kHeaderColumnGap);
    }
    outer->addWidget(header);

    // The grid frame and the grid share one place: the grid reaches the frame's right and
    // bottom edges, so both end at the view's margin, over the frame's border.
    auto* gridArea = new QGridLayout;
    gridArea->addWidget(new QGroupBox, 0, 0);
    auto* gridContents = new QWidget;
    auto* gridLayout = new QVBoxLayout(gridContents);
    gridLayout->setContentsMargins(kGridInset, kGridInset, 0, 0);
    m_widgets->groupLine = new QLabel;
    m_widgets->groupLine->setObjectName(QStringLiteral("groupLine"));
    m_widgets->groupLine->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_widgets->groupLine->setFixedWidth(kGroupLineWidth);
    // The group line stops short of the frame's border, which would otherwise hide its right edge.
    auto* groupRow = new QHBoxLayout;
    groupRow->setContentsMargins(0, 0, style()->pixelMetric(QStyle::PM_DefaultFrameWidth), 0);
    groupRow->addWidget(m_widgets->groupLine, 0, Qt::AlignRight);
    gridLayout->addLayout(groupRow);
    m_widgets->grid = new CMSFlexGrid;
    gridLayout->addWidget(m_widgets->grid, 1);
    gridArea->addWidget(gridContents, 0, 0);
    outer->addLayout(gridArea, 1);

    m_widgets->channels = std::make_unique<ChannelGrid>(*m_widgets->grid);
    m_widgets->editor = new ChannelEditor(m_app, *this, *m_widgets->grid, *m_widgets->channels);
    connect(m_widgets->editor, &ChannelEditor::helpRequested, this, &RAZ57Izad::helpRequested);
    connect(m_widgets->grid, &CMSFlexGrid::RowColChange, this, [this] {
        ChannelTable& table = m_app.document.data().table;
        table.currentIndex = table.firstNumber + m_widgets->grid->GetRow() - 3;
    });
    connect(m_widgets->grid, &CMSFlexGrid::contextMenuRequested, this, &RAZ57Izad::showContextMenu);
    m_widgets->grid->table()->installEventFilter(this);
    m_widgets->grid->table()->viewport()->installEventFilter(this);
    setFocusProxy(m_widgets->grid);

    // F2 is the view's key wherever the focus is in its window, outside dialogs.
    auto* nextGroupKey = new QAction(this);
    nextGroupKey->setShortcut(QKeySequence(Qt::Key_F2));
    nextGroupKey->setShortcutContext(Qt::WindowShortcut);
    addAction(nextGroupKey);
    connect(nextGroupKey, &QAction::triggered, this, &RAZ57Izad::nextGroup);

    // The header's values can be selected (to copy a serial number) once the view is on screen:
    // a label that can be selected paints itself twice when first shown.
    afterFirstPaint(this, [widgets = m_widgets] {
        for (QLabel* value : {widgets->serialNumber, widgets->firmwareVersion, widgets->productType,
                              widgets->printer, widgets->comPort}) {
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            value->setFocusPolicy(Qt::NoFocus);  // which the line above changes
        }
    });
}

RAZ57Izad::~RAZ57Izad()
{
    delete m_widgets->editor;   // before the grid it edits
    delete m_widgets;
}

void RAZ57Izad::OnUpdate()
{
    m_widgets->editor->finishEntry();   // an open entry belongs to the rows about to be redrawn
    CMSFlexGrid& grid = *m_widgets->grid;
    ChannelTable& table = m_app.document.data().table;
    grid.SetRedraw(false);
    m_widgets->channels->initialise(g_abItemVisible);
    m_widgets->groupLine->setText(QString::fromStdString(groupLineText(table.currentGroup)));
    const int groupSize = kGroupSize[static_cast<std::size_t>(table.currentGroup)];
    grid.SetRows(groupSize + kGridHeadingRows);
    updateHeader();
    table.currentIndex = table.firstNumber - 1;
    for (int i = 0; i < groupSize; ++i)
        m_widgets->channels->drawRow(table, table.firstNumber - 1 + i, i + kGridHeadingRows);
    grid.SetRow(kGridHeadingRows);
    grid.SetCol(0);
    grid.SetRedraw(true);
}

void RAZ57Izad::refreshKeepingPlace()
{
    CMSFlexGrid& grid = *m_widgets->grid;
    QTableWidget* table = grid.table();
    const int row = grid.GetRow();
    const int col = grid.GetCol();
    const int top = table->verticalScrollBar()->value();
    const int left = table->horizontalScrollBar()->value();
    OnUpdate();
    if (row < grid.GetRows()) {
        grid.SetRow(row);
        grid.SetCol(col);
        table->verticalScrollBar()->setValue(top);
        table->horizontalScrollBar()->setValue(left);
    }
}

void RAZ57Izad::updateHeader()
{
    const MemoryImage& image = m_app.document.data().image;
    m_widgets->serialNumber->setText(QString::fromStdString(kt57::serialNumberText(image)));
    m_widgets->productType->setText(QString::fromLatin1(kProductType));
    m_widgets->firmwareVersion->setText(QString::fromStdString(kt57::firmwareVersionText(image)));
    m_widgets->comPort->setText(QString::fromStdString(kt57::comPortText(g_nComPort)));
    m_widgets->printer->setText(QString::fromStdString(g_strPrinterName));
}

void RAZ57Izad::nextGroup()
{
    ImageData& data = m_app.document.data();
    data.table.nextGroup(data.system);
    OnUpdate();
}

void RAZ57Izad::setItemVisible(int item, bool visible)
{
    if (item < 0 || item >= kItemCount)
        return;
    g_abItemVisible[static_cast<std::size_t>(item)] = visible ? 1 : 0;
    m_widgets->channels->applyItemWidths(item, g_abItemVisible);
}

void RAZ57Izad::toggleItem(int item)
{
    if (item < 0 || item >= kItemCount)
        return;
    setItemVisible(item, toggledItemFlag(g_abItemVisible[static_cast<std::size_t>(item)]) == 1);
}

bool RAZ57Izad::showVisibleDialog()
{
    VisibleDialog dialog(g_abItemVisible, this);
    connect(&dialog, &VisibleDialog::helpRequested, this, &RAZ57Izad::helpRequested);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    g_abItemVisible = dialog.itemVisible();
    return true;
}

CMSFlexGrid* RAZ57Izad::grid() const
{
    return m_widgets->grid;
}

QLineEdit* RAZ57Izad::editBox() const
{
    return m_widgets->editor->editBox();
}

void RAZ57Izad::copy()
{
    m_widgets->editor->copy();
}

void RAZ57Izad::paste()
{
    m_widgets->editor->paste();
}

void RAZ57Izad::finishEntry()
{
    m_widgets->editor->finishEntry();
}

bool RAZ57Izad::eventFilter(QObject* watched, QEvent* event)
{
    const bool viewKey = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (viewKey && watched == m_widgets->grid->table()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool handled = key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_F1;
        if (handled && event->type() == QEvent::ShortcutOverride) {
            // F1 on the grid asks for the column's topic, not the window's.
            event->accept();
            return true;
        }
        if (handled) {
            emit helpRequested(kGridColumnTopicBase + m_widgets->grid->GetCol());
            return true;
        }
        if (event->type() == QEvent::KeyPress && m_widgets->editor->gridKeyPress(*key))
            return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_widgets->grid->table()->viewport()) {
        auto* click = static_cast<QMouseEvent*>(event);
        if (click->button() == Qt::LeftButton && m_widgets->grid->table()->indexAt(click->position().toPoint()).isValid()) {
            m_widgets->editor->gridDoubleClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RAZ57Izad::showContextMenu(const QPoint& globalPosition)
{
    QMenu menu(this);
    connect(menu.addAction(QStringLiteral("&Copy\tCtrl+C")), &QAction::triggered, this, &RAZ57Izad::copyRequested);
    connect(menu.addAction(QStringLiteral("&Paste\tCtrl+V")), &QAction::triggered, this,
            &RAZ57Izad::pasteRequested);
    menu.exec(globalPosition);
}

} // namespace kt57
