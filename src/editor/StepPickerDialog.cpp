/*
 * Builds a modal list of the AM or FM step names for one grid step column and reports the row
 * chosen, which is the step index. pick builds the dialog on the stack, routes its F1 help signal
 * to the caller's function, and returns the selected row only when the dialog is accepted by OK,
 * Enter or a double click.
 */
#include "editor/StepPickerDialog.h"

#include "model/ChannelEdits.h"
#include "model/ValueNames.h"
#include "ui/HelpRequests.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <span>

namespace kt57 {

namespace {

constexpr int kListWidth = 85;

// Any column other than ColumnAmStep gets the FM names, so callers must pass one of the two step
// columns.
std::span<const char* const> stepNames(int column)
{
    if (column == ColumnAmStep)
        return kAmStepNames;
    return kFmStepNames;
}

} // namespace

StepPickerDialog::StepPickerDialog(int column, int current, QWidget* parent)
    : QDialog(parent), m_column(column), m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("stepPicker"));
    setWindowTitle(column == ColumnAmStep ? QStringLiteral("AM_STEP") : QStringLiteral("FM_STEP"));
    // Rows are added in table order, so row i is step index i; chosenStep relies on this.
    for (const char* name : stepNames(column))
        m_list->addItem(QString::fromLatin1(name));
    m_list->setFixedWidth(kListWidth);
    m_list->setCurrentRow(current);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);   // Enter in the list is OK
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    m_list->setFocus();
}

int StepPickerDialog::chosenStep() const
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    // The list keeps QListWidget's single selection, so there is at most one item; with none
    // selected the result falls back to step 0.
    return selected.isEmpty() ? 0 : m_list->row(selected.front());
}

std::optional<int> StepPickerDialog::pick(int column, int current, QWidget* parent,
                                          const std::function<void(int)>& help)
{
    StepPickerDialog dialog(column, current, parent);
    // The dialog is the context object, so the connection ends with the dialog when pick returns.
    connect(&dialog, &StepPickerDialog::helpRequested, &dialog, help);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosenStep();
}

void StepPickerDialog::keyPressEvent(QKeyEvent* event)
{
    // F1 is consumed here and never reaches QDialog; every other key, Escape and Enter included,
    // gets QDialog's handling.
    if (event->key() == Qt::Key_F1) {
        emit helpRequested(kGridColumnTopicBase + m_column);
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kt57
