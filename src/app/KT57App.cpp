#include "KT57App.h"

#include "ui/AfterFirstPaint.h"
#include "DataFolderStart.h"
#include "MainFrame.h"
#include "PasswordDialog.h"
#include "PdfCommand.h"
#include "TerminationSignals.h"
#include "editor/CMSFlexGrid.h"
#include "editor/MainView.h"
#include "link/PortOpenError.h"
#include "model/ProgramState.h"
#include "model/Strings.h"

#include <QApplication>
#include <QFile>
#include <QPrinterInfo>
#include <QTimer>

#include <algorithm>
#include <array>
#include <iostream>
#include <string_view>

namespace kt57 {

namespace {

constexpr std::array<std::string_view, 4> kMaintenanceSwitches = {"/m", "/M", "-m", "-M"};
// How often a file sent by another start looks again whether the dialog in its way has closed.
constexpr int kOpenRetryMs = 200;

bool isMaintenanceSwitch(const std::string& argument)
{
    return std::find(kMaintenanceSwitches.begin(), kMaintenanceSwitches.end(), argument) !=
           kMaintenanceSwitches.end();
}

// The maintenance switch counts only as the whole command line.
bool asksForMaintenance(const std::vector<std::string>& arguments)
{
    return arguments.size() == 1 && isMaintenanceSwitch(arguments.front());
}

// The file to open: the first argument that is not a switch; empty when there is none.
std::string fileToOpen(const std::vector<std::string>& arguments)
{
    const auto file = std::find_if_not(
        arguments.begin(), arguments.end(),
        [](const std::string& argument) { return isMaintenanceSwitch(argument); });
    return file == arguments.end() ? std::string() : *file;
}

// The running copy has another working directory: it gets the file as an absolute path.
QString pathForTheRunningCopy(const std::string& file)
{
    if (file.empty())
        return {};
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    return QFile::decodeName(error ? file.c_str() : absolute.c_str());
}

} // namespace

CKT57App::CKT57App(Options options)
    : m_options(std::move(options)),
      m_settings(m_options.settingsPath),
      m_port([this](int comPort) { return m_settings.comDevicePath(comPort); }),
      m_instance(m_options.instanceName)
{
}

CKT57App::~CKT57App()
{
    ExitInstance();
}

CKT57App::StartResult CKT57App::InitInstance(const std::vector<std::string>& arguments)
{
    const std::string file = fileToOpen(arguments);
    if (!m_instance.claim(pathForTheRunningCopy(file)))
        return StartResult::AnotherCopyRuns;

    m_settings.readAtStartUp();
    g_bMaintenanceMode = asksForMaintenance(arguments) ? 1 : 0;
    if (g_bMaintenanceMode)
        g_bMaintenanceMode = m_options.askPassword(m_settings.maintenancePasswordHash()) ? 1 : 0;
    if (m_terminating)
        return StartResult::Failed;

    Prompts& prompts = m_options.prompts ? *m_options.prompts : m_widgetPrompts;
    FileDialogs& fileDialogs = m_options.fileDialogs ? *m_options.fileDialogs : m_widgetPrompts;
    m_document = std::make_unique<Document>(m_options.programDirectory, prompts, fileDialogs);
    m_context = std::make_unique<AppContext>(
        AppContext{*m_document, m_settings, m_port, prompts, fileDialogs});
    m_frame = std::make_unique<CMainFrame>(*m_context);
    m_widgetPrompts.setParent(m_frame.get());
    m_document->setObserver(m_frame.get());

    if (file.empty())
        m_document->OnNewDocument();
    else
        m_document->openFromCommandLine(file);

    // The default printer is asked for once the window is up: the print system takes its time.
    afterFirstPaint(m_frame->view(), [view = m_frame->view()] {
        if (std::string printer = QPrinterInfo::defaultPrinterName().toStdString(); printer != g_strPrinterName) {
            g_strPrinterName = std::move(printer);
            view->updateHeader();
        }
    });
    m_frame->show();
    QObject::connect(&m_instance, &SingleInstance::activationRequested, m_frame.get(),
                     [frame = m_frame.get()] { bringToFront(frame); });
    QObject::connect(&m_instance, &SingleInstance::openRequested, m_frame.get(),
                     [this](const QString& path) { openFromAnotherStart(QFile::encodeName(path).toStdString()); });
    m_frame->view()->grid()->setFocus();
    if (g_nPortType == 0)
        openPort();
    return StartResult::Running;
}

// Opened as File Open opens a file, once whatever dialog is open (a transfer, a question) has
// closed: the file must not replace the image under it.
void CKT57App::openFromAnotherStart(const std::string& path)
{
    if (m_terminating)
        return;
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(kOpenRetryMs, m_frame.get(), [this, path] { openFromAnotherStart(path); });
        return;
    }
    m_frame->view()->finishEntry();  // as File Open does: an open entry in the grid goes first
    m_document->openChosenFile(path);
}

void CKT57App::openPort()
{
    if (m_port.create(g_nComPort))
        return;
    const CCommPort* port = m_port.port();
    const std::string text = loadString(str::ProblemWithComPort) + "\r\n" +
                             explainOpenError(port->lastOpenError(), port->devicePath());
    m_context->prompts.show(Message{str::ProblemWithComPort, text, Icon::Error, Buttons::Ok});
}

void CKT57App::terminate()
{
    m_terminating = true;
    m_widgetPrompts.answerEverythingWithCancel();
    if (m_frame)
        m_frame->closeWithoutQuestions();
    else if (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
}

void CKT57App::ExitInstance()
{
    if (m_document)
        m_document->setObserver(nullptr);
    m_widgetPrompts.setParent(nullptr);
    m_frame.reset();
    m_port.release();
}

namespace {

// The report as a PDF, with no window: the offscreen platform needs no display.
int runPdf(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    return runPdfCommand(arguments,
                         QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString(),
                         std::cerr);
}

} // namespace

int CKT57App::run(int argc, char* argv[])
{
    if (argc > 1 && std::string_view(argv[1]) == kPdfSwitch)
        return runPdf(argc, argv);

    QApplication application(argc, argv);  // takes the Qt options out of argv
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (std::string problem; !enterDataFolderIfAsked(arguments, problem))
        std::cerr << "kt57win: cannot work in " << problem << "; working here instead\n";
    QApplication::setApplicationName(QStringLiteral("KT57Win"));
    // The installed desktop entry: the desktop shows its name and icon for the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("local.kt57.kt57win"));
    QApplication::setQuitOnLastWindowClosed(false);

    Options options;
    options.settingsPath = SettingsFile::inWorkingDirectory().path();
    options.programDirectory = QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
    options.instanceName = SingleInstance::serverNameFor(QCoreApplication::applicationFilePath());
    options.askPassword = [](const std::string& expected) {
        return askMaintenancePassword(nullptr, expected);
    };
    CKT57App app(std::move(options));

    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &application,
                     [&app] { app.terminate(); });

    switch (app.InitInstance(arguments)) {
    case StartResult::AnotherCopyRuns:
        return 0;
    case StartResult::Failed:
        return app.m_terminating ? 0 : 1;  // a start-up cut short by a signal is no failure
    case StartResult::Running:
        break;
    }
    // A close asked for during start-up comes later, from the event loop.
    QObject::connect(app.mainFrame(), &CMainFrame::closed, &application, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    const int status = QApplication::exec();
    app.ExitInstance();
    return status;
}

} // namespace kt57
