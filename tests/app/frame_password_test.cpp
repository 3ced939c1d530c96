// CPasswordDlg: masked, lower-casing what is typed, checked against the settings' digest.

#include "app/support/FrameWorld.h"

#include "app/PasswordDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace kt57 {
namespace {

// The mixed-case "TeST-PASS" typed into the masked box reads back as test::kTestPassword, each
// character lower-cased as it is typed.
TEST(FramePasswordDialog, MasksAndLowerCasesEveryTypedCharacter)
{
    CPasswordDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "Password");
    EXPECT_EQ(dialog.edit()->echoMode(), QLineEdit::Password);
    QTest::keyClicks(dialog.edit(), "TeST-PASS");
    EXPECT_EQ(dialog.password(), test::kTestPassword);
}

struct PasswordCase {
    const char* typed;
    bool pressOk;
    bool accepted;
};

// Types into the password dialog once it is open, then presses OK or Cancel.
void answerPasswordDialog(const PasswordCase& c)
{
    // Queued on a zero timer so that it runs inside the dialog's own event loop, once
    // askMaintenancePassword has opened it as the active modal widget.
    QTimer::singleShot(0, [c] {
        auto* dialog = qobject_cast<CPasswordDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::keyClicks(dialog->edit(), c.typed);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        buttons->button(c.pressOk ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
}

TEST(FramePasswordDialog, OnlyOkOnTheRightPasswordGivesMaintenanceMode)
{
    // Upper case is accepted because it is lower-cased on typing; a shorter text, a trailing blank
    // or an empty box is refused, and Cancel refuses even the right password.
    const PasswordCase cases[] = {
        {"test-pass", true, true},
        {"TEST-PASS", true, true},
        {"test-pas", true, false},
        {"test-pass ", true, false},
        {"", true, false},
        {"test-pass", false, false},
    };
    for (const PasswordCase& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.pressOk ? " OK" : " Cancel"));
        answerPasswordDialog(c);
        // The typed password is checked against the SHA-256 digest given here, with no parent
        // window.
        EXPECT_EQ(askMaintenancePassword(nullptr, test::kTestPasswordSha256), c.accepted);
    }
}

} // namespace
} // namespace kt57
