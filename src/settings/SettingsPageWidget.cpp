/*
 * Builds a grid with a label and a control per PageControl, in the rules' order, and keeps maps
 * from control id to widget and to label. User actions go to the rules, select for lists and
 * commitText for entries, and are always followed by refresh, which rewrites every control from
 * the rules without firing the lists' signals again. An event filter on each control reports focus
 * by id and, when enterOpensList is set, makes Enter open a list.
 */
#include "settings/SettingsPageWidget.h"

#include "settings/FilterEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>

namespace kt57 {

namespace {

// The dynamic property holding each widget's control id, read back in eventFilter to tell which
// control got the focus.
constexpr const char* kControlId = "controlId";

} // namespace

CSettingsPage::CSettingsPage(SettingsPageRules& rules, bool enterOpensList, QWidget* parent)
    : QWidget(parent), m_rules(rules), m_enterOpensList(enterOpensList)
{
    auto* layout = new QGridLayout(this);
    // The controls share one width, the widest they need; room to spare stays on the right.
    layout->setColumnStretch(2, 1);
    int row = 0;
    for (const PageControl& control : rules.controls())
        addRow(control, row++);
    // The stretching row below the last control keeps the rows packed at the top.
    layout->setRowStretch(row, 1);
    refresh();
}

void CSettingsPage::addRow(const PageControl& control, int row)
{
    QWidget* widget = control.kind == PageControl::List ? static_cast<QWidget*>(addList(control))
                                                        : addEntry(control);
    widget->setObjectName(QStringLiteral("control%1").arg(control.id));
    widget->setProperty(kControlId, control.id);
    widget->installEventFilter(this);
    auto* label = new QLabel(QString::fromStdString(control.label), this);
    label->setBuddy(widget);
    auto* layout = static_cast<QGridLayout*>(this->layout());
    layout->addWidget(label, row, 0);
    layout->addWidget(widget, row, 1);
    // A hidden row stays in the grid and in both maps, so refresh still updates its value and
    // enable state.
    const bool shown = m_rules.shown(control.id);
    label->setVisible(shown);
    widget->setVisible(shown);
    m_controls[control.id] = widget;
    m_labels[control.id] = label;
}

QComboBox* CSettingsPage::addList(const PageControl& control)
{
    auto* list = new QComboBox(this);
    for (const std::string& item : control.items)
        list->addItem(QString::fromStdString(item));
    list->setMaxVisibleItems(16);
    const int id = control.id;
    connect(list, &QComboBox::currentIndexChanged, this, [this, id](int index) {
        // -1 means the list has no current item, which is no choice to pass to the rules.
        if (index < 0)
            return;
        m_rules.select(id, index);
        refresh();
    });
    return list;
}

CFilterEdit* CSettingsPage::addEntry(const PageControl& control)
{
    auto* entry = new CFilterEdit(control.filter, control.maxLength, this);
    // Wide enough for the longest text it takes.
    entry->setMinimumWidth(entry->fontMetrics().horizontalAdvance(QString(control.maxLength + 3, QLatin1Char('0'))));
    const int id = control.id;
    connect(entry, &CFilterEdit::entryPending, this, [this, id, entry] {
        // The text is read when editing ends; refresh then shows the committed value, since the
        // entry is no longer editing.
        m_rules.commitText(id, entry->text().toStdString());
        refresh();
    });
    return entry;
}

void CSettingsPage::refresh()
{
    for (const auto& [id, widget] : m_controls) {
        if (auto* list = qobject_cast<QComboBox*>(widget)) {
            // Blocking signals keeps setCurrentIndex from calling select and refresh again, which
            // would loop.
            const QSignalBlocker quiet(list);
            const int selection = m_rules.selection(id);
            // A selection beyond the list's items, say 7 in a list of 5, shows no selection
            // instead of a wrong item.
            list->setCurrentIndex(selection < list->count() ? selection : -1);
        } else if (auto* entry = qobject_cast<CFilterEdit*>(widget); !entry->isEditing()) {
            entry->showValue(QString::fromStdString(m_rules.text(id)));
        }
        const bool enabled = m_rules.enabled(id);
        widget->setEnabled(enabled);
        m_labels.at(id)->setEnabled(enabled);
    }
}

QWidget* CSettingsPage::firstControl() const
{
    for (const PageControl& control : m_rules.controls()) {
        QWidget* widget = m_controls.at(control.id);
        // Hidden and disabled controls are skipped; nullptr when none qualifies.
        if (m_rules.shown(control.id) && widget->isEnabled())
            return widget;
    }
    return nullptr;
}

std::vector<int> CSettingsPage::shownControls() const
{
    std::vector<int> ids;
    for (const PageControl& control : m_rules.controls())
        if (m_rules.shown(control.id))
            ids.push_back(control.id);
    return ids;
}

bool CSettingsPage::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusIn) {
        emit focusedControl(widget->property(kControlId).toInt());
    } else if (event->type() == QEvent::KeyPress && m_enterOpensList) {
        // Enter on a list opens it (an entry field takes its own Enter), so Enter never closes
        // the dialog from this page.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (auto* list = qobject_cast<QComboBox*>(widget); list && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            list->showPopup();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kt57
