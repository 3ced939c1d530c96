#pragma once
// CPtSheetS, the settings sheet: pages on tabs, OK and Cancel, and a status bar with the focused
// control's help line. A page loads from the image when first displayed; OK stores the pages
// that were displayed, Cancel writes nothing.

#include "model/MemoryImage.h"
#include "model/SettingsPage.h"
#include "ui/AppContext.h"

#include <QDialog>

#include <memory>
#include <vector>

class QPushButton;
class QTabWidget;

namespace kt57 {

class CDialogStatusBar;
class CSettingsPage;

class CPtSheetS final : public QDialog {
public:
    CPtSheetS(const QString& title, std::vector<std::unique_ptr<SheetPageRules>> pages,
              MemoryImage& image, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void displayPage(int index);
    void onOk();

    std::vector<std::unique_ptr<SheetPageRules>> m_rules;
    std::vector<CSettingsPage*> m_pages;
    MemoryImage& m_image;
    QTabWidget* m_tabs;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    CDialogStatusBar* m_statusBar;
};

// Common > Common: the sheet "Common" with Display & Sound, TX/RX and Key Set/Misc.
// Common > VFO A/B: the sheet "VFO" with VFO A and VFO B. True when it closed with OK.
bool runCommonSheet(QWidget* parent, AppContext& app);
bool runVfoSheet(QWidget* parent, AppContext& app);

} // namespace kt57
