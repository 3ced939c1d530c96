#include "Document.h"

#include "ImageFile.h"
#include "ImageLayout.h"
#include "ProgramState.h"
#include "Strings.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <utility>

namespace kt57 {
namespace {

// Packing clears the channel area up to kClearedLast before the table writes its records back,
// so bytes that no record rewrites come out as 0.
constexpr std::size_t kClearedFirst = layout::kWeatherChannels;
constexpr std::size_t kClearedLast = 0x939;

bool hasNoFile(const std::string& name)
{
    return name.empty() || name == kNoFile;
}

// A default file is there when something stands at its path that is not an empty file.
bool isDefaultFilePresent(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return false;
    return !std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) != 0;
}

// A chosen name without an extension gets ".K57", as the save dialog's default extension does.
std::string withDefaultExtension(const std::string& chosen)
{
    return std::filesystem::path(chosen).has_extension() ? chosen : chosen + ".K57";
}

// The bytes `data` would be saved or sent as, without packing the live image.
MemoryImage packedImage(const ImageData& data)
{
    ImageData copy = data;
    packImage(copy);
    return copy.image;
}

} // namespace

void unpackImage(ImageData& data)
{
    data.system.load(data.image);
    data.table.decode(data.image, data.system);
}

void packImage(ImageData& data)
{
    std::fill(data.image.begin() + kClearedFirst, data.image.begin() + kClearedLast + 1, 0);
    data.table.encode(data.image, data.system);
    data.system.store(data.image);
    storeAdjustmentChecksum(data.image);
}

bool isDefaultFileName(const std::string& path)
{
    const std::string name = std::filesystem::path(path).filename().string();
    const std::string wanted = kDefaultFileName;
    return std::equal(name.begin(), name.end(), wanted.begin(), wanted.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

// The working directory's default file comes first: that is where the built-in image is saved,
// beside the settings file, and where a default file saved on purpose lands.
std::string findDefaultFile(const std::filesystem::path& programDirectory)
{
    std::error_code error;
    const std::filesystem::path inWorkingDirectory = std::filesystem::absolute(kDefaultFileName, error);
    for (const std::filesystem::path& candidate : {inWorkingDirectory, programDirectory / kDefaultFileName}) {
        const std::string path = candidate.string();
        if (!candidate.empty() && path.size() <= kMaxCurrentFileLength && isDefaultFilePresent(path))
            return path;
    }
    return {};
}

bool saveImageFile(const std::string& path, ImageData& data, const FileTrailer& trailer,
                   Prompts& prompts)
{
    if (isReadOnlyFile(path)) {
        showString(prompts, str::FileReadOnly, Icon::Error, Buttons::Ok, path);
        return false;
    }
    if (isDefaultFileName(path) &&
        showString(prompts, str::WriteDefaultFile, Icon::Question, Buttons::YesNo) != Answer::Yes)
        return false;
    packImage(data);
    return WriteImageFile(path, data.image, trailer, prompts);
}

Document::Document(std::filesystem::path programDirectory, Prompts& prompts, FileDialogs& dialogs)
    : m_programDirectory(std::move(programDirectory)),
      m_prompts(prompts),
      m_dialogs(dialogs),
      m_data(std::make_unique<ImageData>())
{
}

void Document::LoadImage()
{
    m_data = std::make_unique<ImageData>();
    bool hasSource = false;
    if (g_szCurrentFile == kNoFile) {
        // A default file that is there is read, so that one that cannot be read says so.
        const std::string defaultFile = findDefaultFile(m_programDirectory);
        hasSource = !defaultFile.empty();
        if (hasSource)
            g_szCurrentFile = defaultFile;
    } else {
        hasSource = !hasNoFile(g_szCurrentFile) && checkFileToRead(g_szCurrentFile) == OpenCheckOk;
    }
    if (hasSource && ReadImageFile(g_szCurrentFile, m_data->image, g_abFileTrailer, m_prompts))
        unpackImage(*m_data);
    else
        useBuiltInImage();
    m_history.restart(packedImage(*m_data), !g_bDataChanged);
    notifyHistoryChanged();
    updateTitle();
}

// The built-in image, saved at once as the default file in the working directory unless one is
// there already: a default file that could not be read is left for its owner to look at, never
// replaced. The image then has no file of its own, even when that save fails: a later Save must
// not put it over the file that could not be read.
void Document::useBuiltInImage()
{
    m_data->image = defaultImage();
    unpackImage(*m_data);
    packImage(*m_data);
    if (!isDefaultFilePresent(kDefaultFileName) &&
        WriteImageFile(kDefaultFileName, m_data->image, g_abFileTrailer, m_prompts))
        g_bDataChanged = 0;
    g_szCurrentFile = kNoFile;
}

void Document::ReloadDocument(const std::string& name)
{
    m_recordedPath.clear();
    g_szCurrentFile = name;
    LoadImage();
    redrawViews();
}

bool Document::PromptSaveChanges()
{
    if (!g_bDataChanged)
        return true;
    const Answer answer = showString(m_prompts, str::SaveChanges, Icon::Question,
                                     Buttons::YesNoCancel, g_szCurrentFile);
    if (answer == Answer::Cancel)
        return false;
    // A save that is cancelled or fails keeps the edits, as Cancel does.
    if (answer == Answer::Yes && !OnFileSaveAs())
        return false;
    g_bDataChanged = 0;
    return true;
}

void Document::updateTitle()
{
    m_title = g_szCurrentFile;
    if (m_observer)
        m_observer->titleChanged(m_title);
}

void Document::redrawViews()
{
    if (m_observer)
        m_observer->updateAllViews();
}

void Document::notifyHistoryChanged()
{
    if (m_observer)
        m_observer->historyChanged();
}

void Document::recordEdit(const std::string& name)
{
    m_history.record(name, packedImage(*m_data));
    notifyHistoryChanged();
}

bool Document::undoEdit()
{
    const MemoryImage* image = m_history.undo();
    if (image)
        putBack(*image);
    return image != nullptr;
}

bool Document::redoEdit()
{
    const MemoryImage* image = m_history.redo();
    if (image)
        putBack(*image);
    return image != nullptr;
}

void Document::restartHistory()
{
    m_history.restart(packedImage(*m_data), !g_bDataChanged);
    notifyHistoryChanged();
}

void Document::putBack(const MemoryImage& image)
{
    ChannelTable& table = m_data->table;
    const int group = table.currentGroup;
    const int index = table.currentIndex;
    m_data->image = image;
    unpackImage(*m_data);
    table.setGroup(group, m_data->system);
    if (ChannelTable::groupOfIndex(index) == table.currentGroup)
        table.currentIndex = index;
    g_bDataChanged = m_history.atSavedState() ? 0 : 1;
    if (m_observer)
        m_observer->imageRestored();
    notifyHistoryChanged();
}

void Document::OnNewDocument()
{
    ReloadDocument(kNoFile);
}

void Document::openFromCommandLine(const std::string& path)
{
    const OpenCheck check =
        path.size() > kMaxCurrentFileLength ? OpenCheckCannotOpen : checkFileToRead(path);
    if (check == OpenCheckOk) {
        OnOpenDocument(path);
        return;
    }
    showString(m_prompts, openCheckMessageId(check), Icon::Error, Buttons::Ok, path);
    m_recordedPath.clear();
    m_data = std::make_unique<ImageData>();
    useBuiltInImage();
    restartHistory();
    updateTitle();
    redrawViews();
}

void Document::OnOpenDocument(const std::string& path)
{
    g_szCurrentFile = path;
    LoadImage();
    m_recordedPath = path;
    redrawViews();
}

void Document::OnFileNew()
{
    if (PromptSaveChanges())
        ReloadDocument(kNoFile);
}

void Document::OnFileOpen()
{
    openChosenFile(m_dialogs.chooseFileToOpen());
}

void Document::OnFileOpenIn(const std::string& folder)
{
    openChosenFile(m_dialogs.chooseFileToOpenIn(folder));
}

void Document::openChosenFile(const std::optional<std::string>& chosen)
{
    if (!chosen || chosen->empty())
        return;
    const std::string& path = *chosen;
    const OpenCheck check =
        path.size() > kMaxCurrentFileLength ? OpenCheckCannotOpen : checkFileToOpen(path);
    if (check != OpenCheckOk) {
        showString(m_prompts, openCheckMessageId(check), Icon::Error, Buttons::Ok, path);
        return;
    }
    if (!PromptSaveChanges())
        return;
    if (path == m_recordedPath)
        ReloadDocument(path);
    else
        OnOpenDocument(path);
}

bool Document::OnFileSave()
{
    if (hasNoFile(g_szCurrentFile))
        return OnFileSaveAs();
    if (!saveImageFile(g_szCurrentFile, *m_data, g_abFileTrailer, m_prompts))
        return false;
    g_bDataChanged = 0;
    m_history.markSaved();
    updateTitle();
    redrawViews();
    return true;
}

bool Document::OnFileSaveAs()
{
    const std::optional<std::string> chosen = m_dialogs.chooseFileToSave();
    if (!chosen || chosen->empty())
        return false;
    const std::string path = withDefaultExtension(*chosen);
    if (path.size() > kMaxCurrentFileLength) {
        showString(m_prompts, str::ProblemCreatingFile, Icon::Error, Buttons::Ok, path);
        return false;
    }
    // The new name holds only once the file is written; a refused or failed save keeps the old.
    const std::string previous = g_szCurrentFile;
    g_szCurrentFile = path;
    if (OnFileSave())
        return true;
    g_szCurrentFile = previous;
    return false;
}

} // namespace kt57
