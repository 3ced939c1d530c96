#pragma once
// The raw data dialog, "File Data" (Shift+F9 in maintenance mode): the whole image as a table of
// hexadecimal bytes, 16 to a row, and the file trailer below it. Any image byte can be changed
// in place; edits go to a working copy that reaches the document only on OK.

#include "model/Document.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kt57 {

class CMSFlexGrid;

class CRawDataDlg : public QDialog {
    Q_OBJECT
public:
    // Brings the image up to date with its views and shows it with `trailer`.
    CRawDataDlg(QWidget* parent, ImageData& data, const FileTrailer& trailer);

    CMSFlexGrid* grid() const { return m_grid; }
    QLineEdit* cellEditor() const { return m_editor; }

    // OK, only while the OK button has the focus: the working copy becomes the image, which
    // is decoded into its views.
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillTable(const FileTrailer& trailer);
    bool gridKey(const class QKeyEvent& key);
    void startEdit(const QString& text, bool selectAll);
    void finishEdit();

    ImageData& m_data;
    MemoryImage m_working;
    CMSFlexGrid* m_grid;
    QLineEdit* m_editor;
    QPushButton* m_ok;
    int m_editRow = 0;
    int m_editCol = 0;
    bool m_editing = false;
};

// Shift+F9: the dialog, and on OK one undo step "File Data". True when OK changed the image's
// views; the caller redraws the main view either way.
bool runRawDataDialog(QWidget* parent, Document& document);

} // namespace kt57
