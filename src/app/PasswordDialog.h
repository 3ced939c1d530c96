#pragma once
// CPasswordDlg: asks for the maintenance password. The edit masks what is typed and turns every
// typed letter into lower case.

#include <QDialog>

#include <string>

class QLineEdit;

namespace kt57 {

class CPasswordDlg : public QDialog {
    Q_OBJECT
public:
    explicit CPasswordDlg(QWidget* parent = nullptr);

    std::string password() const;
    QLineEdit* edit() const { return m_edit; }

private:
    QLineEdit* m_edit;
};

// Shows the dialog; true only when it closed with OK on the password whose SHA-256 digest is
// `expectedSha256Hex`.
bool askMaintenancePassword(QWidget* parent, const std::string& expectedSha256Hex);

} // namespace kt57
