#pragma once
// The step picker: "AM_STEP" or "FM_STEP" with the step names in step order, so that a
// position is a step index. A double click on a name acts as OK; F1 asks for the column's topic.

#include <QDialog>

#include <functional>
#include <optional>

class QListWidget;

namespace kt57 {

class StepPickerDialog : public QDialog {
    Q_OBJECT
public:
    // `column` is the grid's AM (5) or FM (6) step column; `current` is selected on opening.
    StepPickerDialog(int column, int current, QWidget* parent = nullptr);

    // The position of the selected name (0 when none is selected).
    int chosenStep() const;
    QListWidget* list() const { return m_list; }

    // Opens the picker modally; the chosen step on OK, nothing on Cancel.
    static std::optional<int> pick(int column, int current, QWidget* parent, const std::function<void(int)>& help);

signals:
    void helpRequested(int topic);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_column;
    QListWidget* m_list;
};

} // namespace kt57
