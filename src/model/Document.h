#pragma once
// The one open memory image with its decoded views, and the File commands around it.

#include "ChannelTable.h"
#include "EditHistory.h"
#include "MemoryImage.h"
#include "Prompts.h"
#include "SystemSettings.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace kt57 {

// The image and the views decoded from it. Editors work on the views; whatever sends or
// saves the bytes calls packImage first, whatever changed the bytes calls unpackImage after.
struct ImageData {
    MemoryImage image{};
    ChannelTable table;
    SystemSettings system;
};

void unpackImage(ImageData& data);
void packImage(ImageData& data);

// The file the built-in image is saved as in the working directory, and that the program loads
// from there or from its own folder.
inline constexpr const char* kDefaultFileName = "KT57default.k57";
// The longest path the program keeps as its current file name.
inline constexpr std::size_t kMaxCurrentFileLength = 255;

// The default file start-up loads when it is given no file: the working directory's, else the
// one in `programDirectory`; empty when neither is there.
std::string findDefaultFile(const std::filesystem::path& programDirectory);

// Whether the file-name-and-extension part of `path` names the default file (case ignored).
bool isDefaultFileName(const std::string& path);

// Saves `data` to `path` as File Save does: refuses a read-only file, asks before overwriting
// the default file, packs the views into the image and writes image and trailer.
bool saveImageFile(const std::string& path, ImageData& data, const FileTrailer& trailer,
                   Prompts& prompts);

// What the document tells the windows that show it.
class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;
    // The title (always the current file name) was set; the main window shows it in its caption.
    virtual void titleChanged(const std::string& title) = 0;
    // The image or its views changed as a whole: every view redraws.
    virtual void updateAllViews() = 0;
    // Undo or Redo put an earlier image in place: views redraw, keeping their place where they can.
    virtual void imageRestored() { updateAllViews(); }
    // What Undo and Redo would do has changed.
    virtual void historyChanged() {}
};

// The single document. Its state is the program-wide current file name, file trailer and
// data-changed flag; it owns the image with its views and replaces them on every load.
class Document {
public:
    // `programDirectory` is the folder searched for the default file after the working directory.
    Document(std::filesystem::path programDirectory, Prompts& prompts, FileDialogs& dialogs);

    void setObserver(DocumentObserver* observer) { m_observer = observer; }

    // Every load replaces the image and its views: take this again after one.
    ImageData& data() { return *m_data; }
    const std::string& title() const { return m_title; }
    const std::string& recordedPath() const { return m_recordedPath; }

    // Fills a fresh image from the current file, the default file or the built-in image.
    void LoadImage();
    // Starts afresh on `name`: a path, or "<none>" for the default file or the built-in image.
    void ReloadDocument(const std::string& name);
    // Offers to save unsaved edits; false when the person cancels or the save does not happen.
    bool PromptSaveChanges();
    // Sets the title to the current file name, whatever asked for it.
    void updateTitle();

    // Undo and redo. Every command that changes the open image records itself once it is done,
    // as one step named for the menu ("Paste" gives "Undo Paste"); the command keeps setting
    // g_bDataChanged by its own rules. Undo and Redo put the image back, decode it, keep the
    // group and cursor shown, set g_bDataChanged unless the image is back to what the file
    // holds, and redraw the views. Every load, and an Upload or a completed Download (through
    // restartHistory), starts the history afresh.
    const EditHistory& history() const { return m_history; }
    void recordEdit(const std::string& name);
    bool undoEdit();
    bool redoEdit();
    void restartHistory();

    // The start-up step without a file: the default file or the built-in image.
    void OnNewDocument();
    // The start-up step with a file named on the command line. One that cannot be opened or
    // holds nothing gets File Open's message, and the program starts on the built-in image.
    void openFromCommandLine(const std::string& path);

    void OnFileNew();
    void OnFileOpen();
    // File Open with the dialog starting in `folder` (File > Open Backup: the backups).
    void OnFileOpenIn(const std::string& folder);
    // What File Open does with the path chosen (nothing for none): checks the file, offers to
    // save unsaved edits, then opens it. A file sent by a second start of the program comes here.
    void openChosenFile(const std::optional<std::string>& chosen);
    // Both return true when the file was written. Without a file, Save runs Save As; Save As
    // keeps the previous current file name unless the save succeeds.
    bool OnFileSave();
    bool OnFileSaveAs();

private:
    // The open-document step, on a path that passed its check.
    void OnOpenDocument(const std::string& path);
    void useBuiltInImage();
    void redrawViews();
    void notifyHistoryChanged();
    void putBack(const MemoryImage& image);

    std::filesystem::path m_programDirectory;
    Prompts& m_prompts;
    FileDialogs& m_dialogs;
    DocumentObserver* m_observer = nullptr;
    std::unique_ptr<ImageData> m_data;
    EditHistory m_history;
    std::string m_title;
    std::string m_recordedPath;
};

} // namespace kt57
