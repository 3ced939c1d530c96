/*
 * Tests Document's file handling: finding or creating the default file at start-up and on File
 * New, File Open and opening from the command line, Save and Save As, the save-changes question,
 * undo and redo, and the helpers packImage and isDefaultFileName. Document reports through three
 * test doubles: RecordingPrompts logs each message and hands out scripted answers,
 * ScriptedFileDialogs supplies the paths a dialog would return, and RecordingObserver logs titles
 * and redraws. Results also show in g_szCurrentFile, g_bDataChanged and g_abFileTrailer, which the
 * fixture resets around each test. A file is the image followed by the trailer.
 */
#include "model/Document.h"

#include "model/ImageFile.h"
#include "model/ProgramState.h"
#include "model/Strings.h"
#include "model/support/RecordingPrompts.h"
#include "support/ChildRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace kt57 {
namespace {

using test::Bytes;

// Files built here carry their own value at this byte, which lies in the 0xFF tail after the
// channel records, so it shows which file the document loaded.
constexpr std::size_t kMarkOffset = 3800;  // first serial-number byte: no decoder touches it
// Distinct trailer bytes let a trailer copied back be checked position by position.
constexpr FileTrailer kTrailer{1, 2, 3, 4, 5, 6, 7, 8};

class RecordingObserver : public DocumentObserver {
public:
    std::vector<std::string> titles;
    int redraws = 0;

    void titleChanged(const std::string& title) override { titles.push_back(title); }
    void updateAllViews() override { ++redraws; }
};

// The built-in image with `mark` at kMarkOffset, followed by `trailer`.
Bytes imageFileBytes(std::uint8_t mark, const FileTrailer& trailer = kTrailer)
{
    // The built-in image followed by the trailer gives a file of full size.
    Bytes bytes(defaultImage().begin(), defaultImage().end());
    bytes[kMarkOffset] = mark;
    bytes.insert(bytes.end(), trailer.begin(), trailer.end());
    return bytes;
}

Bytes fileBytesOf(const MemoryImage& image, const FileTrailer& trailer)
{
    Bytes bytes(image.begin(), image.end());
    bytes.insert(bytes.end(), trailer.begin(), trailer.end());
    return bytes;
}

class DocumentTest : public ::testing::Test {
protected:
    // The observer is attached before any test calls the document, so the first title change is
    // recorded.
    DocumentTest()
    {
        resetProgramState();
        document.setObserver(&observer);
    }
    ~DocumentTest() override { resetProgramState(); }

    std::filesystem::path makeFolder(const std::string& name)
    {
        std::filesystem::create_directory(folder / name);
        return folder / name;
    }

    std::string writeFile(const std::string& name, const Bytes& bytes)
    {
        test::writeBytes(folder / name, bytes);
        return (folder / name).string();
    }

    // A .k57 path of exactly `length` characters inside the test folder.
    std::string pathOfLength(std::size_t length) const
    {
        // Appending an empty component makes the string end with a separator. The run of 'n' then
        // pads it so that the whole path, ".k57" included, has exactly `length` characters; length
        // must exceed the folder path's length plus 4.
        const std::string start = (folder.path() / "").string();
        return start + std::string(length - start.size() - 4, 'n') + ".k57";
    }

    std::uint8_t mark() { return document.data().image[kMarkOffset]; }

    // Members are built in declaration order: folder must exist before programFolder and
    // workFolder are made inside it, and the working directory and the document need those
    // folders.
    test::TempFolder folder;
    std::filesystem::path programFolder = makeFolder("program");
    std::filesystem::path workFolder = makeFolder("work");
    test::WorkingDirectory workingDirectory{workFolder};
    test::RecordingPrompts prompts;
    test::ScriptedFileDialogs dialogs;
    RecordingObserver observer;
    Document document{programFolder, prompts, dialogs};
};

TEST_F(DocumentTest, FirstStartSavesTheBuiltInImageAsTheDefaultFileInTheWorkingDirectory)
{
    // With no default file in either folder, the built-in image is used and the document has no
    // file name. A copy is written to the working directory with an all-zero trailer.
    document.OnNewDocument();

    EXPECT_EQ(g_szCurrentFile, "<none>");
    EXPECT_EQ(document.title(), "<none>");
    EXPECT_EQ(observer.titles, std::vector<std::string>{"<none>"});
    EXPECT_EQ(mark(), defaultImage()[kMarkOffset]);
    EXPECT_EQ(test::readBytes(workFolder / "KT57default.k57"),
              fileBytesOf(document.data().image, FileTrailer{}));
    EXPECT_TRUE(test::folderContents(programFolder).empty());
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(DocumentTest, TheDefaultFileBesideTheProgramIsLoadedAndSavingItAsksFirst)
{
    const std::string beside = writeFile("program/KT57default.k57", imageFileBytes(0x12));
    document.OnNewDocument();
    EXPECT_EQ(document.title(), beside);
    EXPECT_EQ(mark(), 0x12);
    // The trailer read from the file stays in g_abFileTrailer for the next save.
    EXPECT_EQ(g_abFileTrailer, kTrailer);
    EXPECT_TRUE(test::folderContents(workFolder).empty());

    document.data().image[kMarkOffset] = 0x34;
    prompts.answers = {Answer::No};
    // Saving over the default file asks first; No returns false and leaves the file as it was.
    EXPECT_FALSE(document.OnFileSave());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Do  you want to write default file?");
    EXPECT_EQ(prompts.messages[0].icon, Icon::Question);
    EXPECT_EQ(prompts.messages[0].buttons, Buttons::YesNo);
    EXPECT_EQ(test::readBytes(beside)[kMarkOffset], 0x12);

    prompts.answers = {Answer::Yes};
    EXPECT_TRUE(document.OnFileSave());
    EXPECT_EQ(test::readBytes(beside)[kMarkOffset], 0x34);

    // File New reads the default file again, so the 0x34 written by the save comes back.
    document.OnFileNew();
    EXPECT_EQ(document.title(), beside);
    EXPECT_EQ(mark(), 0x34);
}

// The default file is looked for where the program writes it, in the working directory, before
// beside the program; start-up and New read it and never write over it.
TEST_F(DocumentTest, TheDefaultFileInTheWorkingDirectoryComesFirstAndIsNeverReplaced)
{
    const Bytes custom = imageFileBytes(0x12);
    const std::string inWork = writeFile("work/KT57default.k57", custom);
    writeFile("program/KT57default.k57", imageFileBytes(0x34));

    // Three fresh documents, each started while g_szCurrentFile names another file, all load the
    // working-directory copy and not the one beside the program.
    for (int start = 0; start < 3; ++start) {
        Document started(programFolder, prompts, dialogs);
        g_szCurrentFile = "KT57vhf1.k57";
        started.OnNewDocument();
        EXPECT_EQ(started.title(), inWork);
        EXPECT_EQ(started.data().image[kMarkOffset], 0x12);
    }
    document.OnNewDocument();
    document.OnFileNew();
    EXPECT_EQ(document.title(), inWork);
    EXPECT_EQ(mark(), 0x12);
    EXPECT_EQ(g_abFileTrailer, kTrailer);
    EXPECT_TRUE(prompts.messages.empty());
    // Neither start-up nor New wrote to the file or added any other file to the working directory.
    EXPECT_EQ(test::readBytes(inWork), custom);
    EXPECT_EQ(test::folderContents(workFolder), std::vector<std::string>{"KT57default.k57"});
}

TEST_F(DocumentTest, ADefaultFileThatCannotBeReadIsReportedAndKept)
{
    const std::string inWork = (workFolder / "KT57default.k57").string();
    // A 100-byte file is too short to hold an image and fails on reading; a folder of that name
    // fails on opening.
    const struct { const char* name; Bytes bytes; std::string text; } cases[] = {
        {"short", Bytes(100, 0x42), "Problem reading from file\r\nFile Name = " + inWork},
        {"a folder", {}, "Problem opening file\r\nFile Name = " + inWork},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(inWork);
        if (c.bytes.empty())
            std::filesystem::create_directory(inWork);
        else
            test::writeBytes(inWork, c.bytes);
        for (int run = 0; run < 2; ++run) {  // start-up, then File New
            prompts.messages.clear();
            // Start-up and File New each report the failure once and fall back to the built-in
            // image with no file name.
            run == 0 ? document.OnNewDocument() : document.OnFileNew();
            ASSERT_EQ(prompts.messages.size(), 1u);
            EXPECT_EQ(prompts.messages[0].text, c.text);
            EXPECT_EQ(document.title(), "<none>");
            EXPECT_EQ(mark(), defaultImage()[kMarkOffset]);
        }
        if (!c.bytes.empty()) {
            // The unreadable file is not replaced, and no freshly written default file joins it.
            EXPECT_EQ(test::readBytes(inWork), c.bytes);
        }
        EXPECT_EQ(test::folderContents(workFolder), std::vector<std::string>{"KT57default.k57"});
    }
}

TEST_F(DocumentTest, AFileKeepsItsTrailerAndGetsAFreshChecksumThroughOpenAndSave)
{
    Bytes bytes = imageFileBytes(0x21);
    // The checksum bytes 2..3 are zeroed in the file, so the save must compute them again.
    bytes[2] = bytes[3] = 0;
    const std::string path = writeFile("radio.k57", bytes);
    dialogs.filesToOpen = {path};
    document.OnFileOpen();
    EXPECT_EQ(g_szCurrentFile, path);
    EXPECT_EQ(document.title(), path);
    EXPECT_EQ(document.recordedPath(), path);
    EXPECT_EQ(g_abFileTrailer, kTrailer);

    document.data().image[kMarkOffset] = 0x55;
    // The image is changed directly, so the flag is set by hand; a successful save clears it.
    g_bDataChanged = 1;
    EXPECT_TRUE(document.OnFileSave());
    EXPECT_EQ(g_bDataChanged, 0);

    const Bytes saved = test::readBytes(path);
    ASSERT_EQ(saved.size(), kImageFileSize);
    // The trailer read on open is written back after the kImageSize image bytes.
    EXPECT_TRUE(std::equal(kTrailer.begin(), kTrailer.end(), saved.begin() + kImageSize));
    EXPECT_EQ(saved[kMarkOffset], 0x55);
    MemoryImage savedImage{};
    std::copy_n(saved.begin(), kImageSize, savedImage.begin());
    // The checksum is stored high byte first at bytes 2..3 and matches the saved adjustment data.
    EXPECT_EQ(saved[2] << 8 | saved[3], adjustmentChecksum(savedImage));
    EXPECT_NE(adjustmentChecksum(savedImage), 0);
}

TEST_F(DocumentTest, FileOpenRefusesAFileThatFailsTheOpenCheckAndKeepsTheDocument)
{
    const std::string badFormat =
        "The File cannot be Opened.\r\nThe File's format is invalid or not Supported";
    Bytes longer = imageFileBytes(0x61);
    longer.push_back(0);
    const std::string overlong = pathOfLength(kMaxCurrentFileLength + 1);
    // File Open rejects 4097 bytes, 5000 bytes and a bare 4096-byte image alike. A missing file,
    // or a path one character over kMaxCurrentFileLength, fails on opening.
    const struct { std::string path; std::string text; } cases[] = {
        {writeFile("4097.k57", Bytes(longer.begin(), longer.begin() + 4097)), badFormat},
        {writeFile("5000.k57", Bytes(5000, 0)), badFormat},
        {writeFile("4096.k57", Bytes(4096, 0)), badFormat},
        {(folder / "missing.k57").string(),
         "Problem opening file\r\nFile Name = " + (folder / "missing.k57").string()},
        {overlong, "Problem opening file\r\nFile Name = " + overlong},
    };
    document.OnNewDocument();
    ImageData* const before = &document.data();
    for (const auto& c : cases) {
        prompts.messages.clear();
        dialogs.filesToOpen = {c.path};
        document.OnFileOpen();
        ASSERT_EQ(prompts.messages.size(), 1u) << c.path;
        EXPECT_EQ(prompts.messages[0].text, c.text);
        EXPECT_EQ(prompts.messages[0].icon, Icon::Error);
        EXPECT_EQ(g_szCurrentFile, "<none>");
        // The document keeps the same data object, so a refused open replaces nothing.
        EXPECT_EQ(&document.data(), before);
    }
}

TEST_F(DocumentTest, TheCommandLineReadsAFileLongerThan4104Bytes)
{
    const Bytes bytes = imageFileBytes(0x31);
    // 4097 bytes hold the image and one trailer byte; 5000 bytes hold the whole trailer plus extra
    // bytes that are ignored.
    const struct { std::size_t size; std::size_t trailerBytes; } cases[] = {{4097, 1}, {5000, 8}};
    for (const auto& c : cases) {
        Bytes contents = bytes;
        // resize truncates the file bytes or pads them with 0x77.
        contents.resize(c.size, 0x77);
        const std::string path = writeFile("long.k57", contents);
        // Filling the trailer with 0xEE first shows which trailer bytes the read set, since the
        // rest keep 0xEE.
        g_abFileTrailer.fill(0xEE);
        document.openFromCommandLine(path);
        EXPECT_EQ(document.title(), path);
        EXPECT_EQ(mark(), 0x31);
        for (std::size_t i = 0; i < kTrailerSize; ++i)
            EXPECT_EQ(g_abFileTrailer[i], i < c.trailerBytes ? kTrailer[i] : 0xEE) << c.size;
    }
    EXPECT_TRUE(prompts.messages.empty());
}

// A file named on the command line gets the checks and messages of File Open, except that any
// size is read; the program then starts on the built-in image.
TEST_F(DocumentTest, ACommandLineFileThatCannotBeReadIsReportedAndGivesTheBuiltInImage)
{
    const std::string opening = "Problem opening file\r\nFile Name = ";
    const std::string reading = "Problem reading from file\r\nFile Name = ";
    const std::string missing = (folder / "nosuch.K57").string();
    const std::string aFolder = makeFolder("folder.K57").string();
    const std::string empty = writeFile("empty.k57", {});
    const std::string shortFile = writeFile("short.k57", Bytes(1000, 0x42));
    const std::string overlong = pathOfLength(kMaxCurrentFileLength + 1);
    // Missing files and folders fail on opening, empty and short files fail on reading, and an
    // overlong path fails on opening.
    const struct { std::string path; std::string text; } cases[] = {
        {missing, opening + missing},  {aFolder, opening + aFolder},    {empty, reading + empty},
        {shortFile, reading + shortFile}, {overlong, opening + overlong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        prompts.messages.clear();
        observer.titles.clear();
        const int redraws = observer.redraws;
        // An edit is recorded first, so the test can see that the failed open clears the history.
        document.recordEdit("Edit SKIP");
        document.openFromCommandLine(c.path);

        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].text, c.text);
        EXPECT_EQ(prompts.messages[0].icon, Icon::Error);
        EXPECT_EQ(observer.titles, std::vector<std::string>{"<none>"});
        EXPECT_EQ(observer.redraws, redraws + 1);
        EXPECT_EQ(mark(), defaultImage()[kMarkOffset]);
        EXPECT_FALSE(document.history().canUndo());
        EXPECT_EQ(test::readBytes(workFolder / "KT57default.k57").size(), kImageFileSize);
    }
    // The unreadable files are left untouched.
    EXPECT_EQ(test::readBytes(shortFile), Bytes(1000, 0x42));
    EXPECT_TRUE(test::readBytes(empty).empty());
}

TEST_F(DocumentTest, ACommandLineFileWeMayNotReadIsReported)
{
    namespace fs = std::filesystem;
    const std::string locked = writeFile("locked.k57", imageFileBytes(0x61));
    // With no permissions the file is unreadable only to an ordinary user, since a root process
    // would still read it, so the open runs in a child that gives up root first. Adding
    // others_exec on the test folder lets that user reach the file.
    fs::permissions(locked, fs::perms::none);
    fs::permissions(folder.path(), fs::perms::others_exec, fs::perm_options::add);
    const int status = test::exitStatusInChild([&] {
        if (!test::becomeOrdinaryUser())
            return 2;
        document.openFromCommandLine(locked);
        const bool told = !prompts.messages.empty() &&
                          prompts.messages[0].text == "Problem opening file\r\nFile Name = " + locked;
        return told && document.title() == "<none>" && mark() == defaultImage()[kMarkOffset] ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
}

TEST_F(DocumentTest, TheBuiltInImageHasNoFileEvenWhenTheDefaultFileCannotBeWritten)
{
    const std::string path = writeFile("short.k57", Bytes(1000, 0x42));
    const std::filesystem::path gone = makeFolder("gone");
    // The working directory is deleted after moving into it, so the default file cannot be created
    // there.
    test::WorkingDirectory inGone(gone);
    std::filesystem::remove(gone);

    document.openFromCommandLine(path);
    // The failed read is followed by a failed create. The second message names only the file,
    // without "File Name =".
    EXPECT_EQ(prompts.ids(), (std::vector<int>{str::ProblemReadingFile, str::ProblemCreatingFile}));
    EXPECT_EQ(prompts.messages[1].text, "Problem opening file\r\nKT57default.k57");
    EXPECT_EQ(g_szCurrentFile, "<none>");
    EXPECT_EQ(document.title(), "<none>");
}

TEST_F(DocumentTest, SavingAnImageWithoutAFileGoesToSaveAs)
{
    document.OnNewDocument();
    g_bDataChanged = 1;
    // The chosen name has no extension, so ".K57" is added.
    dialogs.filesToSave = {(workFolder / "radio").string()};

    EXPECT_TRUE(document.OnFileSave());
    EXPECT_EQ(g_szCurrentFile, (workFolder / "radio.K57").string());
    EXPECT_EQ(document.title(), g_szCurrentFile);
    EXPECT_EQ(g_bDataChanged, 0);
    // A document with no file saves with an all-zero trailer.
    EXPECT_EQ(test::readBytes(workFolder / "radio.K57"), fileBytesOf(document.data().image, {}));
}

TEST_F(DocumentTest, SaveAsKeepsTheWholePathAndAddsK57OnlyWithoutAnExtension)
{
    // A 70-character name is kept whole, with the extension added after it.
    const std::string longName(70, 'L');
    const struct { std::string chosen; std::string saved; } cases[] = {
        {"radio", "radio.K57"},
        {"radio.bin", "radio.bin"},
        {longName, longName + ".K57"},
    };
    document.OnNewDocument();
    for (const auto& c : cases) {
        dialogs.filesToSave = {(workFolder / c.chosen).string()};
        EXPECT_TRUE(document.OnFileSaveAs()) << c.chosen;
        EXPECT_EQ(g_szCurrentFile, (workFolder / c.saved).string());
        EXPECT_EQ(test::readBytes(workFolder / c.saved).size(), kImageFileSize);
    }
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(DocumentTest, ASaveAsThatDoesNotSaveKeepsTheOldName)
{
    namespace fs = std::filesystem;
    const std::string locked = writeFile("locked.k57", imageFileBytes(0x41));
    fs::permissions(locked, fs::perms::owner_read);
    const std::string overlong = pathOfLength(kMaxCurrentFileLength + 1);
    // A cancelled dialog shows nothing. An overlong path or a missing folder gives "Problem
    // opening file" followed by the bare path, and a read-only file gives the Read_Only message.
    // Every failure returns false and leaves the document without a name.
    const struct { std::optional<std::string> chosen; std::vector<std::string> texts; } cases[] = {
        {std::nullopt, {}},
        {overlong, {"Problem opening file\r\n" + overlong}},
        {locked, {"The File's attribute is Read_Only.\r\nFile Name = " + locked}},
        {(folder / "missing/radio.k57").string(),
         {"Problem opening file\r\n" + (folder / "missing/radio.k57").string()}},
    };
    document.OnNewDocument();
    for (const auto& c : cases) {
        prompts.messages.clear();
        dialogs.filesToSave = {c.chosen};
        EXPECT_FALSE(document.OnFileSaveAs());
        std::vector<std::string> texts;
        for (const Message& message : prompts.messages)
            texts.push_back(message.text);
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(g_szCurrentFile, "<none>");
        EXPECT_EQ(document.title(), "<none>");
    }
    // The overlong path is refused before any file is created.
    EXPECT_FALSE(fs::exists(overlong));
}

TEST_F(DocumentTest, SavingOntoAReadOnlyFileIsRefused)
{
    const std::string path = writeFile("locked.k57", imageFileBytes(0x41));
    document.openFromCommandLine(path);
    // The file is made read-only only after opening, so the refusal comes at save time.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    document.data().image[kMarkOffset] = 0x99;
    g_bDataChanged = 1;

    EXPECT_FALSE(document.OnFileSave());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text,
              "The File's attribute is Read_Only.\r\nFile Name = " + path);
    // The refused save leaves both the file's bytes and the data-changed flag as they were.
    EXPECT_EQ(test::readBytes(path), imageFileBytes(0x41));
    EXPECT_EQ(g_bDataChanged, 1);
}

TEST_F(DocumentTest, PromptSaveChangesCountsOnlyADoneSaveAsYes)
{
    // The cases run in turn on one document. With nothing changed, no question is asked and true
    // is returned. Cancel returns false. No returns true and clears the flag. Yes goes through
    // Save As and succeeds only if the file is written.
    const struct {
        const char* name;
        int changed;
        std::optional<Answer> answer;
        std::optional<std::optional<std::string>> chosen;  // the Save As dialog's result, if shown
        bool result;
        int changedAfter;
    } cases[] = {
        {"nothing changed", 0, std::nullopt, std::nullopt, true, 0},
        {"Cancel", 1, Answer::Cancel, std::nullopt, false, 1},
        {"No", 1, Answer::No, std::nullopt, true, 0},
        {"Yes, saved", 1, Answer::Yes, std::optional<std::string>{"kept.k57"}, true, 0},
        {"Yes, dialog cancelled", 1, Answer::Yes, std::optional<std::string>{}, false, 1},
        {"Yes, write failed", 1, Answer::Yes, std::optional<std::string>{"missing/kept.k57"}, false,
         1},
    };
    document.OnNewDocument();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.messages.clear();
        g_bDataChanged = c.changed;
        if (c.answer)
            prompts.answers = {*c.answer};
        if (c.chosen)
            dialogs.filesToSave = {*c.chosen};
        // The question names the current file as it stands before the call.
        const std::string question = "Save changes to " + g_szCurrentFile + "?";

        EXPECT_EQ(document.PromptSaveChanges(), c.result);
        EXPECT_EQ(g_bDataChanged, c.changedAfter);
        if (c.answer) {
            ASSERT_FALSE(prompts.messages.empty());
            EXPECT_EQ(prompts.messages[0].text, question);
            EXPECT_EQ(prompts.messages[0].buttons, Buttons::YesNoCancel);
        } else {
            EXPECT_TRUE(prompts.messages.empty());
        }
    }
    // Only the successful Yes wrote a file: "kept.k57" is relative and lands in the working
    // directory, and the write into a missing folder created nothing.
    EXPECT_EQ(test::folderContents(workFolder),
              (std::vector<std::string>{"KT57default.k57", "kept.k57"}));
}

TEST_F(DocumentTest, FileNewAndFileOpenStopWhenTheSaveQuestionIsCancelled)
{
    const std::string path = writeFile("a.k57", imageFileBytes(0x51));
    document.openFromCommandLine(path);
    ImageData* const before = &document.data();
    g_bDataChanged = 1;

    // Cancel on the save question stops both New and Open before anything changes.
    prompts.answers = {Answer::Cancel};
    document.OnFileNew();
    dialogs.filesToOpen = {writeFile("b.k57", imageFileBytes(0x52))};
    prompts.answers = {Answer::Cancel};
    document.OnFileOpen();

    EXPECT_EQ(&document.data(), before);
    EXPECT_EQ(g_szCurrentFile, path);
    EXPECT_EQ(g_bDataChanged, 1);
}

TEST_F(DocumentTest, OpeningTheSameFileAgainReReadsItFromDisk)
{
    const std::string path = writeFile("a.k57", imageFileBytes(0x51));
    dialogs.filesToOpen = {path};
    document.OnFileOpen();
    ASSERT_EQ(document.recordedPath(), path);
    document.data().image[kMarkOffset] = 0x77;
    g_bDataChanged = 1;
    const int redraws = observer.redraws;

    dialogs.filesToOpen = {path};
    // No discards the edit, and the same path is then read again from disk instead of being kept
    // in memory.
    prompts.answers = {Answer::No};
    document.OnFileOpen();

    EXPECT_EQ(mark(), 0x51);
    EXPECT_EQ(g_szCurrentFile, path);
    // After the re-read, the recorded path is empty, the flag is cleared and one redraw follows.
    EXPECT_TRUE(document.recordedPath().empty());
    EXPECT_EQ(observer.redraws, redraws + 1);
    EXPECT_EQ(g_bDataChanged, 0);
}

TEST_F(DocumentTest, UndoAndRedoPutTheImageBackKeepTheGroupAndFollowTheSavedState)
{
    const std::string path = writeFile("radio.K57", imageFileBytes(0x12));
    document.openFromCommandLine(path);
    ImageData& data = document.data();
    data.table.setGroup(GroupBook, data.system);
    // The fifth Book slot.
    const int channel = kGroupStart[GroupBook] + 4;
    data.table.currentIndex = channel;
    const int skip = data.table.entries[channel].skip;

    // The edit is made in place and then recorded under its name.
    data.table.entries[channel].skip = !skip;
    g_bDataChanged = 1;
    document.recordEdit("Edit SKIP");
    EXPECT_EQ(document.history().undoName(), "Edit SKIP");
    const int redraws = observer.redraws;

    // Undo restores the image and keeps the group and current index. The flag drops to 0 because
    // the image again matches the file.
    ASSERT_TRUE(document.undoEdit());
    EXPECT_EQ(document.data().table.entries[channel].skip, skip);
    EXPECT_EQ(document.data().table.currentGroup, GroupBook);
    EXPECT_EQ(document.data().table.currentIndex, channel);
    EXPECT_EQ(g_bDataChanged, 0);  // back to what the file holds
    EXPECT_EQ(observer.redraws, redraws + 1);

    ASSERT_TRUE(document.redoEdit());
    EXPECT_EQ(document.data().table.entries[channel].skip, !skip);
    EXPECT_EQ(g_bDataChanged, 1);

    // Saved with the change: undoing it now leaves the image unlike the file.
    ASSERT_TRUE(document.OnFileSave());
    // Once saved with the change, the file holds the edited image, so undoing sets the flag and
    // redoing clears it.
    ASSERT_TRUE(document.undoEdit());
    EXPECT_EQ(g_bDataChanged, 1);
    ASSERT_TRUE(document.redoEdit());
    EXPECT_EQ(g_bDataChanged, 0);

    // A load starts afresh.
    document.OnNewDocument();
    EXPECT_FALSE(document.history().canUndo());
    EXPECT_FALSE(document.undoEdit());
}

TEST(PackImage, ClearsTheChannelAreaBeforeTheRecordsAreWrittenBackAndStoresTheChecksum)
{
    ImageData clean;
    clean.image = defaultImage();
    unpackImage(clean);
    ImageData dirty = clean;
    // 0x098 is 152, the first Weather record, so the fill lands inside the channel area. Packing
    // writes that area afresh from the unpacked records, so the filler and the zeroed checksum
    // bytes both disappear.
    std::fill(dirty.image.begin() + 0x098, dirty.image.begin() + 0x93A, 0xA5);
    dirty.image[2] = dirty.image[3] = 0;

    packImage(clean);
    packImage(dirty);
    EXPECT_EQ(dirty.image, clean.image);
    // The stored checksum has its high byte at 2 and its low byte at 3.
    EXPECT_EQ(clean.image[2] << 8 | clean.image[3], adjustmentChecksum(clean.image));
}

TEST(DefaultFileName, IsRecognisedInAnyCaseAndFolder)
{
    // The name matches in any letter case and after any folder. It must be the last path component
    // and the whole file name.
    EXPECT_TRUE(isDefaultFileName("KT57default.k57"));
    EXPECT_TRUE(isDefaultFileName("/opt/kt57/kt57DEFAULT.K57"));
    EXPECT_FALSE(isDefaultFileName("/opt/KT57default.k57/radio.k57"));
    EXPECT_FALSE(isDefaultFileName("KT57default.k57.bak"));
}

} // namespace
} // namespace kt57
