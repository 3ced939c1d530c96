/*
 * Builds the Configuration dialog. It picks the port type, a COM number from 1 to kComPortCount,
 * and the device path each COM number stands for. The COM list and the device box are linked
 * through m_devicePort. When the list's selection moves to another port, the text typed for the
 * old port is kept in m_devicePaths, and the new port's stored or settings path is shown. OK
 * writes the changed paths to the settings, then applies the port choice. It reports each failure
 * in a message box, and the dialog closes with Accepted either way.
 */
#include "app/ConfigurationDialog.h"

#include "ui/HelpWindow.h"
#include "app/PortChoice.h"
#include "link/PortOpenError.h"
#include "link/SerialDeviceList.h"
#include "model/ProgramState.h"
#include "model/Strings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <map>

namespace kt57 {
namespace {

constexpr int kConfigurationHelpTopic = 0x18052;

class CConfigurationDlg final : public QDialog {
public:
    CConfigurationDlg(QWidget* parent, AppContext& app);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addPortEntries();
    void addDevicesPresent();
    // The COM list's selection changed to `selection` (-1: its text names no entry).
    void followPortList(int selection);
    void showDeviceOf(int portIndex);
    void takeDeviceText();
    void onOk();
    bool saveDevicePaths();
    void reportPortProblem();

    AppContext& m_app;
    // Used by onOk; after the constructor it changes only when focus leaves the COM list.
    int m_portIndex;
    // 1 when the interface box is checked, 0 otherwise; applied only at OK.
    int m_portType;
    int m_selection = -1;     // the entry selected in the COM list, -1 when none
    int m_devicePort = -1;    // the port index whose device the device field shows
    std::map<int, QString> m_devicePaths;  // by port index, as edited here
    // Read once when the dialog opens.
    std::vector<SerialDeviceInfo> m_present;

    QCheckBox* m_interfaceBox;
    QComboBox* m_portList;
    QComboBox* m_device;
    QLabel* m_deviceDescription;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

CConfigurationDlg::CConfigurationDlg(QWidget* parent, AppContext& app)
    : QDialog(parent), m_app(app), m_portIndex(0), m_portType(g_nPortType), m_present(listSerialDevices()),
      m_interfaceBox(new QCheckBox(QStringLiteral("&UXB-30"), this)), m_portList(new QComboBox(this)),
      m_device(new QComboBox(this)), m_deviceDescription(new QLabel(this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this)), m_cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("Configuration"));
    setObjectName(QStringLiteral("configuration"));
    m_interfaceBox->setObjectName(QStringLiteral("interfaceBox"));
    m_portList->setObjectName(QStringLiteral("portList"));
    m_device->setObjectName(QStringLiteral("device"));
    m_deviceDescription->setObjectName(QStringLiteral("deviceDescription"));
    m_ok->setObjectName(QStringLiteral("ok"));
    m_cancel->setObjectName(QStringLiteral("cancel"));

    // Editable so a port can be typed by name; NoInsert keeps typed text from adding entries.
    m_portList->setEditable(true);
    m_portList->setInsertPolicy(QComboBox::NoInsert);
    m_portList->setMaxVisibleItems(8);
    // A path that is not among the listed devices can still be typed.
    m_device->setEditable(true);
    m_device->setInsertPolicy(QComboBox::NoInsert);
    m_device->setMinimumContentsLength(28);
    m_deviceDescription->setWordWrap(true);
    m_deviceDescription->setForegroundRole(QPalette::PlaceholderText);
    m_ok->setDefault(true);

    auto* portGroup = new QGroupBox(QStringLiteral("&COM PORT"), this);
    auto* portGroupLayout = new QVBoxLayout(portGroup);
    portGroupLayout->addWidget(m_portList);
    auto* deviceGroup = new QGroupBox(QStringLiteral("Linux &device"), this);
    auto* deviceGroupLayout = new QVBoxLayout(deviceGroup);
    deviceGroupLayout->addWidget(m_device);
    deviceGroupLayout->addWidget(m_deviceDescription);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select COM Port"), this), 0, 0);
    layout->addWidget(m_interfaceBox, 1, 0);
    layout->addWidget(portGroup, 2, 0, Qt::AlignTop);
    layout->addWidget(deviceGroup, 2, 1, Qt::AlignTop);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    layout->addLayout(buttons, 0, 2, 3, 1);
    layout->setColumnStretch(1, 1);

    // Opening: the current port type and port number.
    m_portIndex = portIndexOfSelection(g_nComPort - 1);
    m_interfaceBox->setChecked(m_portType == 1);
    addPortEntries();
    addDevicesPresent();
    m_portList->setCurrentIndex(m_portIndex);
    // The signals are connected below, so the opening port's device is shown by calling
    // followPortList directly.
    followPortList(m_portIndex);

    connect(m_interfaceBox, &QCheckBox::toggled, this, [this](bool checked) { m_portType = checked ? 1 : 0; });
    connect(m_portList, &QComboBox::currentIndexChanged, this, &CConfigurationDlg::followPortList);
    // Picking the entry that is already current (after typing in the box) changes no index.
    connect(m_portList, &QComboBox::activated, this, &CConfigurationDlg::followPortList);
    connect(m_portList->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        // MatchFixedString matches the whole text without regard to case, so "com 3" selects index
        // 2. Text that matches no entry gives -1 and leaves the device box on the last port shown.
        followPortList(m_portList->findText(text, Qt::MatchFixedString));
    });
    connect(m_device, &QComboBox::currentIndexChanged, this, [this](int row) {
        // The item data holds the description that addDevicesPresent stored with each path.
        m_deviceDescription->setText(row >= 0 ? m_device->itemData(row).toString() : QString());
    });
    connect(m_device->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        // Default findText flags match exactly and case-sensitively, so only a typed path
        // identical to a listed one shows its description.
        const int row = m_device->findText(text);
        m_deviceDescription->setText(row >= 0 ? m_device->itemData(row).toString() : QString());
    });
    connect(m_ok, &QPushButton::clicked, this, &CConfigurationDlg::onOk);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(m_ok, m_cancel);
    setTabOrder(m_cancel, m_interfaceBox);
    setTabOrder(m_interfaceBox, m_portList);
    setTabOrder(m_portList, m_device);
    // The filter goes on every child, so Enter and F1 are caught wherever the focus is.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    m_portList->setFocus();
}

void CConfigurationDlg::addPortEntries()
{
    m_portList->clear();
    // Entries "COM 1" to "COM n", where entry index i stands for COM i+1.
    for (int port = 1; port <= kComPortCount; ++port)
        m_portList->addItem(QStringLiteral("COM %1").arg(port));
}

void CConfigurationDlg::addDevicesPresent()
{
    for (const SerialDeviceInfo& device : m_present)
        m_device->addItem(QString::fromStdString(device.path), QString::fromStdString(device.description));
}

void CConfigurationDlg::followPortList(int selection)
{
    m_selection = selection;
    // Out-of-range selections, including -1, leave the device box as it is.
    if (selection >= 0 && selection < kComPortCount)
        showDeviceOf(selection);
}

void CConfigurationDlg::showDeviceOf(int portIndex)
{
    // The port is already shown: nothing to swap, and the typed text stays in the box.
    if (portIndex == m_devicePort)
        return;
    // The old port's text is saved before the box is refilled, or it would be lost.
    takeDeviceText();
    m_devicePort = portIndex;
    auto known = m_devicePaths.find(portIndex);
    // On the first visit the path comes from the settings (COM number = index + 1). It is cached,
    // so later visits show the edited text.
    if (known == m_devicePaths.end())
        known = m_devicePaths.emplace(portIndex, QString::fromStdString(m_app.settings.comDevicePath(portIndex + 1))).first;
    const int row = m_device->findText(known->second);
    // The row is -1 when the path is not listed; setEditText still puts the path in the box.
    m_device->setCurrentIndex(row);
    m_device->setEditText(known->second);
    m_deviceDescription->setText(row >= 0 ? m_device->itemData(row).toString() : QString());
    m_device->setToolTip(QStringLiteral("The device COM %1 stands for").arg(portIndex + 1));
}

void CConfigurationDlg::takeDeviceText()
{
    if (m_devicePort >= 0)
        m_devicePaths[m_devicePort] = m_device->currentText().trimmed();
}

bool CConfigurationDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter works only on the two buttons, each pressing itself.
            if (watched == m_ok || watched == m_cancel)
                static_cast<QPushButton*>(watched)->click();
            // Swallowed everywhere, so Enter in either combo box neither closes the dialog nor
            // reaches the default button.
            return true;
        }
        if (key == Qt::Key_F1) {
            showHelpTopic(this, kConfigurationHelpTopic);
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut && (watched == m_portList || watched == m_portList->lineEdit())) {
        // The port list's text is matched again in case it was typed, then m_portIndex is set from
        // the resulting selection.
        followPortList(m_portList->findText(m_portList->currentText(), Qt::MatchFixedString));
        m_portIndex = portIndexOfSelection(m_selection);
    }
    return QDialog::eventFilter(watched, event);
}

// The device paths changed here go to the settings file, where the port looks them up.
bool CConfigurationDlg::saveDevicePaths()
{
    // Captures the text of the port shown now, which no port switch has saved yet.
    takeDeviceText();
    bool saved = true;
    for (const auto& [portIndex, path] : m_devicePaths) {
        const int comPort = portIndex + 1;
        const std::string text = path.toStdString();
        // Empty and unchanged paths are not written. setComDevicePath is called before the &&
        // test, so one failure still lets later ports be saved; if COM 2 fails, COM 5 is still
        // written and saved stays false.
        if (!text.empty() && text != m_app.settings.comDevicePath(comPort))
            saved = m_app.settings.setComDevicePath(comPort, text) && saved;
    }
    return saved;
}

void CConfigurationDlg::reportPortProblem()
{
    const CCommPort* port = m_app.port.port();
    std::string text = loadString(str::ProblemWithComPort);
    // The explanation is added only when a port exists and recorded a non-zero open error.
    if (port && port->lastOpenError() != 0)
        text += "\r\n" + explainOpenError(port->lastOpenError(), port->devicePath());
    m_app.prompts.show(Message{str::ProblemWithComPort, text, Icon::Error, Buttons::Ok});
}

void CConfigurationDlg::onOk()
{
    if (!saveDevicePaths())
        showString(m_app.prompts, str::ProblemWritingFile, Icon::Error);
    // Runs even when saving the paths failed.
    if (!applyPortChoice(m_portIndex, m_portType, m_app.port))
        reportPortProblem();
    // Closes with Accepted even after either error was reported.
    accept();
}

} // namespace

bool runConfigurationDialog(QWidget* parent, AppContext& app)
{
    CConfigurationDlg dialog(parent, app);
    // True only for OK; Cancel and Esc give Rejected.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace kt57
