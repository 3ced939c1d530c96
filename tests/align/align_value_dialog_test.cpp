// The value slider: every new level goes to the radio, a refused one springs back, typed values
// are clamped and confirmed, the arrows stop at the ends, and OK depends on the focus.

#include "align/AlignValueDialog.h"

#include "support/gui/GuiTestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

namespace kt57 {
namespace {

// The slider dialog names its edit "value", its slider "slider" and its buttons "ok" and "cancel";
// each finder returns null if the widget is missing.
QLineEdit* valueEdit(QWidget& dialog) { return dialog.findChild<QLineEdit*>(QStringLiteral("value")); }
QSlider* slider(QWidget& dialog) { return dialog.findChild<QSlider*>(QStringLiteral("slider")); }
QPushButton* button(QWidget& dialog, const char* name) { return dialog.findChild<QPushButton*>(QLatin1String(name)); }

// Each level the dialog sends is recorded in sent and answered with accepts. chosen holds the
// dialog's value after it closes.
class AlignValueDialogTest : public ::testing::Test {
protected:
    // Runs the dialog on `value` with `script` driving it; true when it closed with OK.
    bool run(int value, std::function<void(QWidget&)> script)
    {
        // Registered before exec, because exec blocks until the script has closed the dialog.
        test::whenDialogActive(QStringLiteral("alignValue"), std::move(script));
        // The dialog calls this for each level it sends; returning false refuses the level.
        CAlignValueDlg dialog(nullptr, QStringLiteral("TX Power Level"), value, [this](int level) {
            sent.push_back(level);
            return accepts;
        });
        const bool ok = dialog.exec() == QDialog::Accepted;
        // Read after the dialog has closed, including when it was cancelled.
        chosen = dialog.value();
        return ok;
    }

    std::vector<int> sent;
    bool accepts = true;
    int chosen = -1;
};

// The value shows padded to three characters. Opening on it sends nothing, and the edit has the
// focus, so Enter there means OK.
TEST_F(AlignValueDialogTest, OpensOnTheValueAndOkFromTheEditTakesIt)
{
    QString shown, title;
    int position = -1;
    const bool ok = run(42, [&](QWidget& dialog) {
        shown = valueEdit(dialog)->text();
        position = slider(dialog)->value();
        title = dialog.windowTitle();
        EXPECT_EQ(QApplication::focusWidget(), valueEdit(dialog));
        QTest::keyClick(valueEdit(dialog), Qt::Key_Return);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(shown, QStringLiteral(" 42"));
    EXPECT_EQ(position, 42);
    EXPECT_EQ(title, QStringLiteral("TX Power Level"));
    EXPECT_EQ(chosen, 42);
    EXPECT_TRUE(sent.empty());
}

// Right steps by 1 and PageUp by 20: 100 becomes 101, then 121. Each level is sent once.
TEST_F(AlignValueDialogTest, MovingTheSliderSendsEachNewLevel)
{
    QString shown;
    run(100, [&](QWidget& dialog) {
        QSlider* bar = slider(dialog);
        bar->setFocus();
        QTest::keyClick(bar, Qt::Key_Right);
        QTest::keyClick(bar, Qt::Key_PageUp);
        shown = valueEdit(dialog)->text();
        QTest::mouseClick(button(dialog, "ok"), Qt::LeftButton);
    });
    EXPECT_EQ(sent, (std::vector<int>{101, 121}));
    EXPECT_EQ(shown, QStringLiteral("121"));
    EXPECT_EQ(chosen, 121);
}

// The refused 180 is sent once; the slider and the edit then return to 100, and chosen stays 100
// after Cancel.
TEST_F(AlignValueDialogTest, ARefusedLevelSpringsBack)
{
    accepts = false;
    int position = -1;
    QString shown;
    run(100, [&](QWidget& dialog) {
        slider(dialog)->setValue(180);
        position = slider(dialog)->value();
        shown = valueEdit(dialog)->text();
        QTest::mouseClick(button(dialog, "cancel"), Qt::LeftButton);
    });
    EXPECT_EQ(sent, std::vector<int>{180});
    EXPECT_EQ(position, 100);
    EXPECT_EQ(shown, QStringLiteral("100"));
    EXPECT_EQ(chosen, 100);
}

// Worked example: "999" is clamped to 255. The first Enter sends 255 and keeps the dialog open;
// the second Enter closes it with OK without sending again.
TEST_F(AlignValueDialogTest, TypedValueIsClampedSentAndKeepsTheDialogOpenUntilTheNextEnter)
{
    bool openAfterFirstEnter = false;
    QString shown;
    int position = -1;
    const bool ok = run(10, [&](QWidget& dialog) {
        QLineEdit* edit = valueEdit(dialog);
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("999"));
        QTest::keyClick(edit, Qt::Key_Return);
        openAfterFirstEnter = dialog.isVisible();
        shown = edit->text();
        position = slider(dialog)->value();
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_TRUE(openAfterFirstEnter);
    EXPECT_EQ(shown, QStringLiteral("255"));
    EXPECT_EQ(position, 255);
    EXPECT_TRUE(ok);
    EXPECT_EQ(chosen, 255);
    EXPECT_EQ(sent, std::vector<int>{255});
}

// At 255, Right would go past the end and sends nothing; Left then steps to 254. At 0 the keys
// swap and the level goes to 1.
TEST_F(AlignValueDialogTest, ArrowsInTheEditStepTheValueAndStopAtTheEnds)
{
    for (const int start : {255, 0}) {
        SCOPED_TRACE(start);
        sent.clear();
        QString shown;
        run(start, [&](QWidget& dialog) {
            QLineEdit* edit = valueEdit(dialog);
            const Qt::Key outward = start == 255 ? Qt::Key_Right : Qt::Key_Left;
            const Qt::Key inward = start == 255 ? Qt::Key_Left : Qt::Key_Right;
            QTest::keyClick(edit, outward);
            QTest::keyClick(edit, inward);
            shown = edit->text();
            EXPECT_EQ(QApplication::focusWidget(), edit);
            QTest::keyClick(edit, Qt::Key_Escape);
        });
        const int stepped = start == 255 ? 254 : 1;
        EXPECT_EQ(sent, std::vector<int>{stepped}) << "nothing beyond the end";
        // The expected text comes from the dialog's own formatter, so padding changes don't break
        // this test.
        EXPECT_EQ(shown, QString::fromStdString(AlignSliderValue::text(stepped)));
    }
}

// Enter with the slider focused neither accepts nor closes; close() then ends the dialog, which
// counts as not accepted.
TEST_F(AlignValueDialogTest, EnterOnTheSliderDoesNothing)
{
    bool stillOpen = false;
    const bool ok = run(5, [&](QWidget& dialog) {
        slider(dialog)->setFocus();
        QTest::keyClick(slider(dialog), Qt::Key_Return);
        stillOpen = dialog.isVisible();
        dialog.close();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(ok);
}

} // namespace
} // namespace kt57
