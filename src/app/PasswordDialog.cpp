/*
 * Asks for the maintenance password in a small modal dialog of fixed size. A masked line edit
 * holds the password, and a validator lower-cases the text as it is typed, so password() always
 * returns lower-case text. askMaintenancePassword shows the dialog and, only after OK, checks the
 * text against the expected SHA-256 digest.
 */
#include "PasswordDialog.h"

#include "config/MaintenancePassword.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QValidator>
#include <QVBoxLayout>

namespace kt57 {

namespace {

// Accepts everything, lower-cased as it is typed.
class LowerCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Never refuses a key; it only rewrites the text, so "AbC" becomes "abc".
    State validate(QString& input, int&) const override
    {
        input = input.toLower();
        return Acceptable;
    }
};

} // namespace

CPasswordDlg::CPasswordDlg(QWidget* parent)
    : QDialog(parent), m_edit(new QLineEdit(this))
{
    setWindowTitle(tr("Password"));
    m_edit->setEchoMode(QLineEdit::Password);
    m_edit->setValidator(new LowerCaseValidator(m_edit));
    // Wide enough for about 36 average characters of the edit's font.
    m_edit->setMinimumWidth(m_edit->fontMetrics().averageCharWidth() * 36);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

std::string CPasswordDlg::password() const
{
    return m_edit->text().toStdString();
}

bool askMaintenancePassword(QWidget* parent, const std::string& expectedSha256Hex)
{
    CPasswordDlg dialog(parent);
    // Short-circuits: after Cancel the password is never checked.
    return dialog.exec() == QDialog::Accepted &&
           checkMaintenancePassword(dialog.password(), expectedSha256Hex);
}

} // namespace kt57
