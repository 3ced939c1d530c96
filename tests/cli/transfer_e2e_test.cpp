// kt57 upload and kt57 download, run as programs against a simulated radio on a pseudo-terminal.

#include "link/PortOpenError.h"
#include "model/ChannelTable.h"
#include "model/Document.h"
#include "model/ImageLayout.h"
#include "sim/SimulatedRadio.h"
#include "support/ChildProcess.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sys/stat.h>

namespace kt57 {
namespace {

using test::Bytes;

// KT57_BIN_DIR is a string literal, joined to the program name at compile time.
const std::string kKt57 = KT57_BIN_DIR "/kt57";
// Far beyond what any run here needs, even on a loaded machine.
constexpr std::chrono::seconds kRunLimit{60};

// A test-only maintenance password and its SHA-256.
constexpr const char* kTestPasswordSha256 = "661befaf7177d74b5c237beb2a6fb89357f5204aecf02c7edb8393f07c9eecf6";
// Fed to the program as its standard input, newline included, when a test types the maintenance
// password.
constexpr const char* kTestPasswordTyped = "TEST-PASS\n";  // "test-pass" once lower-cased

// The same seed always gives the same image, so a failing run can be repeated.
MemoryImage randomImage(unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    MemoryImage image{};
    for (std::uint8_t& b : image)
        b = static_cast<std::uint8_t>(byte(random));
    return image;
}

// The image bytes followed by the given trailer, laid out as the file the program reads or writes.
Bytes fileBytes(const MemoryImage& image, const FileTrailer& trailer = {})
{
    Bytes bytes(image.begin(), image.end());
    bytes.insert(bytes.end(), trailer.begin(), trailer.end());
    return bytes;
}

Bytes slice(const MemoryImage& image, std::size_t first, std::size_t last)
{
    // last is inclusive, hence the + 1; kMergedAreas gives its ranges the same way.
    return Bytes(image.begin() + first, image.begin() + last + 1);
}

class TransferE2eTest : public testing::Test {
protected:
    void startRadio(SimulatorOptions options)
    {
        // A new simulator replaces any earlier one, so a test that loops can start a radio per
        // case; the memory at start is kept for expectRadioUntouched.
        radio = std::make_unique<SimulatedRadio>(std::move(options));
        std::string error;
        ASSERT_TRUE(radio->start(error)) << error;
        radioAtStart = radio->memory();
    }

    // "--device <the radio's device>", as the commands take it.
    std::vector<std::string> onRadio(const std::string& command, const std::string& file) const
    {
        // The device path is the simulator's pseudo-terminal.
        return {command, "--device", radio->devicePath(), file};
    }

    void writeSettings(const std::string& text) const
    {
        // Written into the folder the program runs in, where the tests expect the program to read
        // its settings.
        std::ofstream(folder / "KT57Win.ini") << text;
    }

    test::ChildResult kt57(const std::vector<std::string>& arguments, const std::string& input = "") const
    {
        // Waits up to kRunLimit; a child still running then is killed, and its status of -1 fails
        // the status checks.
        test::ChildProcess child(kKt57, arguments, folder.path(), input);
        return child.wait(kRunLimit);
    }

    void expectRadioUntouched() const
    {
        EXPECT_EQ(radio->memory(), radioAtStart);
        // writesStored tells whether any write reached the memory, even if the bytes happen to
        // match the memory at start.
        EXPECT_EQ(radio->status().writesStored, 0);
    }

    // The backups that a download makes go to the data folder, which kt57 takes from here.
    std::filesystem::path backupFolder() const { return dataHome / "kt57win" / "backups"; }

    test::TempFolder folder;
    test::TempFolder dataHome;
    // Points XDG_DATA_HOME at a temporary folder for the fixture's lifetime, so backups never
    // reach the user's data folder. It is declared after dataHome, which must be constructed
    // before it.
    test::ScopedEnvironment xdgDataHome{"XDG_DATA_HOME", dataHome.path().string()};
    std::unique_ptr<SimulatedRadio> radio;
    MemoryImage radioAtStart{};
};

TEST_F(TransferE2eTest, UploadSavesTheRadiosMemoryAsItCameThroughTheSettingsPortMapping)
{
    // A blank channel record (receive count 0xFFFF), which decoding the image would repair.
    constexpr std::size_t kReceiveCount = 10;
    MemoryImage memory = randomImage(57);
    // The receive count at byte 10 of record 0 and the byte after it are both set to 0xFF, which
    // makes that record blank.
    memory[recordOffset(0) + kReceiveCount] = 0xFF;
    memory[recordOffset(0) + kReceiveCount + 1] = 0xFF;
    ImageData decoded;
    decoded.image = memory;
    unpackImage(decoded);
    // Guards the fixture: if decoding left this image alone, comparing the saved file with the
    // memory could not show whether upload saves the bytes without decoding them.
    ASSERT_NE(decoded.image, memory) << "the fixture should hold a record that decoding changes";

    SimulatorOptions options;
    options.memory = memory;
    startRadio(options);
    // Maps COM4 to the simulator's device, so --port 4 can reach the radio only through the
    // settings file.
    writeSettings("[Ports]\nCOM4=" + radio->devicePath() + "\n");

    const test::ChildResult run = kt57({"upload", "--port", "4", "out.k57"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("Switch radio OFF, back ON to start this process.\n"), std::string::npos) << run.err;
    EXPECT_TRUE(run.err.ends_with("Upload is completed\n")) << run.err;
    // The file must hold the radio's bytes as they came, blank record included, with the default
    // trailer.
    EXPECT_EQ(test::readBytes(folder / "out.k57"), fileBytes(memory));
    EXPECT_EQ(radio->memory(), memory);
}

// The radio's own bytes against what the file sends, area by area: where the radio keeps its own.
struct MergedArea {
    const char* name;
    std::size_t first;
    std::size_t last;
    bool fromFileInNormalMode;
    bool fromFileInMaintenanceMode;
};

// Each row names an inclusive byte range and says whether, in normal and in maintenance mode, the
// radio ends up with the file's bytes there or keeps its own. Only the adjustment data and the
// serial number area change between the modes.
constexpr MergedArea kMergedAreas[] = {
    {"firmware version", 0, 1, false, false},
    {"alignment values", layout::kAlignment, layout::kSidetoneLevel - 1, false, false},
    {"adjustment data", layout::kAdjustmentData, layout::kAdjustmentData + 17, false, true},
    {"VFOs and channels", layout::kVfoA, layout::kChannelsEnd - 1, true, true},
    {"serial number area", layout::kChannelsEnd, layout::kSerialNumber + 3, true, false},
    {"radio's tail", layout::kSerialNumber + 4, kImageSize - 1, false, false},
};

class DownloadE2eTest : public TransferE2eTest {
protected:
    DownloadE2eTest()
    {
        // An edited image whose adjustment data and serial number differ from the radio's.
        ImageData edited;
        edited.image = defaultImage();
        // The 18 bytes of the adjustment data area get the pattern 0xA0, 0xA1 and so on, which is
        // easy to tell apart in a failure.
        for (std::size_t i = 0; i < 18; ++i)
            edited.image[layout::kAdjustmentData + i] = static_cast<std::uint8_t>(0xA0 + i);
        // Each byte of the serial number area gets the low 8 bits of its own offset.
        for (std::size_t i = layout::kChannelsEnd; i < layout::kSerialNumber + 4; ++i)
            edited.image[i] = static_cast<std::uint8_t>(i);
        // The image is decoded, dual watch is changed and the image is packed again, so the sent
        // image comes through the same packing path as an edit.
        unpackImage(edited);
        edited.system.dualWatch = 1;
        packImage(edited);
        sent = edited.image;
        // The trailer bytes 1 to 8 only fill out the file that the download reads.
        test::writeBytes(folder / "in.k57", fileBytes(sent, {1, 2, 3, 4, 5, 6, 7, 8}));

        radioMemory = randomImage(410);
        // The radio's hardware configuration byte is copied from the file, so the download does
        // not stop on the mismatch that the HardwareMismatch case provokes.
        radioMemory[layout::kHardwareConfig] = sent[layout::kHardwareConfig];
    }

    void startRadioWith(const std::function<void(SimulatorOptions&)>& change = {})
    {
        SimulatorOptions options;
        options.memory = radioMemory;
        // The hook lets a case set options, such as faults, on top of the radio's memory.
        if (change)
            change(options);
        startRadio(options);
    }

    void expectMerged(bool maintenance) const
    {
        const MemoryImage now = radio->memory();
        for (const MergedArea& area : kMergedAreas) {
            const bool fromFile = maintenance ? area.fromFileInMaintenanceMode : area.fromFileInNormalMode;
            EXPECT_EQ(slice(now, area.first, area.last), slice(fromFile ? sent : radioMemory, area.first, area.last))
                << area.name << (fromFile ? " should come from the file" : " should stay the radio's");
        }
        // After merging, the radio's image must carry its own checksum, big-endian in bytes 2 and
        // 3.
        EXPECT_EQ(now[2] << 8 | now[3], adjustmentChecksum(now));
        // The header of the last write depends on the mode: 0x29 in maintenance mode and 0x21
        // otherwise.
        EXPECT_EQ(radio->status().lastWriteHeader, maintenance ? 0x29 : 0x21);
    }

    MemoryImage sent{};
    MemoryImage radioMemory{};
};

TEST_F(DownloadE2eTest, WritesTheFileMergedIntoTheRadiosOwnMemoryAfterABackupOfIt)
{
    startRadioWith();
    const test::ChildResult run = kt57(onRadio("download", "in.k57"));
    EXPECT_EQ(run.status, 0) << run.err;
    // Exactly one write reached the radio's memory.
    EXPECT_EQ(radio->status().writesStored, 1);
    expectMerged(false);

    const std::vector<std::string> backups = test::folderContents(backupFolder());
    ASSERT_EQ(backups.size(), 1u);
    const std::filesystem::path backup = backupFolder() / backups[0];
    // The backup holds the radio's memory as read before the write, with a default trailer.
    EXPECT_EQ(test::readBytes(backup), fileBytes(radioMemory));
    EXPECT_TRUE(run.err.ends_with("Download is completed\nThe radio's memory as it was before this Download is "
                                  "saved in " + backup.string() + "\n"))
        << run.err;
}

TEST_F(DownloadE2eTest, ABackupFolderThatCannotBeWrittenStopsTheDownloadBeforeTheWrite)
{
    // A plain file where the kt57win data folder should be means the backups folder cannot be
    // created.
    test::writeText(dataHome / "kt57win", "a file where the program's data folder would be");
    startRadioWith();
    const test::ChildResult run = kt57(onRadio("download", "in.k57"));
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("The radio's memory could not be backed up, so nothing was written to the radio.\n"
                           "Backup file: " + backupFolder().string() + "/"),
              std::string::npos)
        << run.err;
    // The radio was read once, but no block was written to it.
    EXPECT_EQ(radio->status().readsCompleted, 1);
    EXPECT_EQ(radio->status().blocksWritten, 0);
    expectRadioUntouched();

    // --no-backup writes all the same.
    std::vector<std::string> arguments = onRadio("download", "in.k57");
    // The option goes after the command name and before --device.
    arguments.insert(arguments.begin() + 1, "--no-backup");
    const test::ChildResult unguarded = kt57(arguments);
    EXPECT_EQ(unguarded.status, 0) << unguarded.err;
    EXPECT_TRUE(unguarded.err.ends_with("Download is completed\n")) << unguarded.err;
    expectMerged(false);
}

TEST_F(DownloadE2eTest, MaintenanceModeWithThePasswordWritesTheAdjustmentDataToo)
{
    // Only the password's SHA-256 is in the settings; the typed text is checked against it.
    writeSettings(std::string("[Initialize]\nMAINT_PASSWORD_SHA256=") + kTestPasswordSha256 + "\n");
    startRadioWith();
    std::vector<std::string> arguments = onRadio("download", "in.k57");
    arguments.insert(arguments.begin() + 1, "--maintenance");
    const test::ChildResult run = kt57(arguments, kTestPasswordTyped);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("Download is completed\n"), std::string::npos) << run.err;
    expectMerged(true);
}

TEST_F(DownloadE2eTest, AWrongPasswordIsRefusedBeforeTheRadioIsTouched)
{
    writeSettings(std::string("[Initialize]\nMAINT_PASSWORD_SHA256=") + kTestPasswordSha256 + "\n");
    startRadioWith();
    // Upload and download are each tried with a wrong password and with empty input, where nothing
    // is typed at all.
    for (const char* command : {"download", "upload"}) {
        const std::string file = command == std::string("download") ? "in.k57" : "out.k57";
        for (const char* typed : {"wrong-pass\n", ""}) {
            std::vector<std::string> arguments = onRadio(command, file);
            arguments.insert(arguments.begin() + 1, "--maintenance");
            const test::ChildResult run = kt57(arguments, typed);
            EXPECT_EQ(run.status, 1) << command << " " << typed;
            EXPECT_NE(run.err.find("wrong maintenance password"), std::string::npos) << run.err;
        }
    }
    // No wake request reached the radio, so the password was checked before any contact with it.
    EXPECT_EQ(radio->status().wakeRequests, 0);
    expectRadioUntouched();
    EXPECT_FALSE(std::filesystem::exists(folder / "out.k57"));
}

// One fault of each kind. An upload must leave an existing OUT whole and put nothing beside
// it; a download must leave the radio's memory as it was.
struct FaultCase {
    const char* name;
    const char* command;
    // Puts the fault into the radio; `sent` is the image the download sends.
    void (*fault)(SimulatorOptions& options, const MemoryImage& sent);
    const char* message;  // a whole line, or the start of the lines that follow
};

// Makes gtest print the case's name, instead of the raw bytes of the struct, when a parameterised
// test fails.
void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

// Takes the edited image and in.k57 from DownloadE2eTest, and one FaultCase for each test
// instance.
class FaultE2eTest : public DownloadE2eTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(FaultE2eTest, FailsWithItsMessageAndLosesNothing)
{
    const FaultCase& c = GetParam();
    startRadioWith([&](SimulatorOptions& options) { c.fault(options, sent); });
    // An existing OUT with a trailer of 9s, so any overwrite by a failed upload shows in the byte
    // comparison.
    const Bytes existingOut = fileBytes(defaultImage(), {9, 9, 9, 9, 9, 9, 9, 9});
    test::writeBytes(folder / "out.k57", existingOut);
    // The folder listing before the run, so any file left beside OUT shows up.
    const auto filesBefore = test::folderContents(folder.path());

    const bool upload = c.command == std::string("upload");
    const test::ChildResult run = kt57(onRadio(c.command, upload ? "out.k57" : "in.k57"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // A failed run must not also report completion.
    EXPECT_EQ(run.err.find("is completed"), std::string::npos) << run.err;

    EXPECT_EQ(test::readBytes(folder / "out.k57"), existingOut);
    EXPECT_EQ(test::folderContents(folder.path()), filesBefore);
    expectRadioUntouched();
}

const FaultCase kFaults[] = {
    {"BadChecksum", "upload", [](SimulatorOptions& o, const MemoryImage&) { o.radio.faults.badChecksum = 3; },
     "BCC Error\n"},
    {"Nak", "download", [](SimulatorOptions& o, const MemoryImage&) { o.radio.faults.nak = 6; }, "BCC Error\n"},
    {"Silence", "upload", [](SimulatorOptions& o, const MemoryImage&) { o.radio.faults.silent = 4; }, "Timeout 4\n"},
    {"LengthBelow3", "upload", [](SimulatorOptions& o, const MemoryImage&) { o.radio.faults.shortLength = 2; },
     "Communication Error\n"},
    {"Stall", "upload", [](SimulatorOptions& o, const MemoryImage&) { o.radio.faults.stall = 5; }, "Timeout 4\n"},
    // The radio must answer only once the program listens without asking: an answer to the
    // request itself starts the request over, for as long as the user lets it.
    {"NoEcho", "upload",
     [](SimulatorOptions& o, const MemoryImage&) {
         // The cable gives back nothing of what the program sends, and the radio wakes only after
         // a power cycle.
         o.echo = false;
         o.radio.wakeMode = WakeMode::PowerCycle;
     },
     "Check that lead is connected to COM 1\nDevice: "},
    {"HardwareMismatch", "download",
     [](SimulatorOptions& o, const MemoryImage& sent) {
         // Adding 1 modulo 4 gives a value from 0 to 3 that differs from the one read from the
         // file: for example, 3 becomes 0.
         o.radio.hardwareConfig = (readBits(sent, layout::kHardwareConfig, 1, 2) + 1) % 4;
     },
     "Hardware configuration mismatched!\n"},
};

// Names each instance after its case, for example
// EveryKind/FaultE2eTest.FailsWithItsMessageAndLosesNothing/Nak.
INSTANTIATE_TEST_SUITE_P(EveryKind, FaultE2eTest, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST_F(TransferE2eTest, AMissingDeviceIsAProblemWithTheComPortAndSaysWhy)
{
    test::writeBytes(folder / "in.k57", fileBytes(defaultImage()));
    // A device path inside the test folder that does not exist, so opening it fails with ENOENT.
    const std::string device = (folder / "ttyNONE").string();
    for (const char* arguments : {"upload out.k57", "download in.k57"}) {
        const std::string command = arguments;
        // Splits each string at its single space into the command and the file.
        const std::size_t blank = command.find(' ');
        const test::ChildResult run =
            kt57({command.substr(0, blank), "--device", device, command.substr(blank + 1)});
        EXPECT_EQ(run.status, 1) << command;
        // The reason line comes from explainOpenError for ENOENT, so the expected text follows the
        // program's own wording.
        EXPECT_EQ(run.err, "Problem with COM port\n" + explainOpenError(ENOENT, device) + "\n") << command;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "out.k57"));
}

TEST_F(TransferE2eTest, AnOutThatCouldNotBeSavedIsRefusedBeforeTheRadioIsRead)
{
    startRadio({});
    const Bytes existingOut = fileBytes(defaultImage());
    test::writeBytes(folder / "out.k57", existingOut);
    // A read-only OUT; the other cases use a missing parent folder, a directory and a fifo.
    std::filesystem::permissions(folder / "out.k57", std::filesystem::perms::owner_read);
    std::filesystem::create_directory(folder / "folder.k57");
    ASSERT_EQ(::mkfifo((folder / "fifo.k57").c_str(), 0666), 0);

    const struct { const char* out; const char* err; } cases[] = {
        {"out.k57", "The File's attribute is Read_Only.\nFile Name = out.k57\n"},
        {"missing/out.k57", "Problem opening file\nmissing/out.k57\n"},
        {"folder.k57", "Problem opening file\nfolder.k57\nkt57 upload: folder.k57 is not a regular file\n"},
        {"fifo.k57", "Problem opening file\nfifo.k57\nkt57 upload: fifo.k57 is not a regular file\n"},
    };
    for (const auto& c : cases) {
        const test::ChildResult run = kt57(onRadio("upload", c.out));
        EXPECT_EQ(run.status, 1) << c.out;
        EXPECT_EQ(run.err, c.err);
    }
    EXPECT_EQ(test::readBytes(folder / "out.k57"), existingOut);
    EXPECT_EQ(test::folderContents(folder.path()),
              (std::vector<std::string>{"fifo.k57", "folder.k57", "out.k57"}));
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "fifo.k57"));
    // None of the refused outputs led to a wake request, so OUT is checked before the radio is
    // contacted.
    EXPECT_EQ(radio->status().wakeRequests, 0);
}

// "Upload is completed" holds only once OUT is saved: a save that fails after the read says only
// why it failed.
TEST_F(TransferE2eTest, AnUploadWhoseSaveFailsNeverSaysItCompleted)
{
    startRadio({});
    const std::vector<std::string> upload = onRadio("upload", "out.k57");
    // The shell ignores SIGXFSZ and caps the file size, then exec replaces it with kt57, so the
    // limit holds for kt57 and an oversized write fails with an error. Each argument is
    // single-quoted.
    std::string command = "trap '' XFSZ; ulimit -f 2; exec '" + kKt57 + "'";
    for (const std::string& argument : upload)
        command += " '" + argument + "'";
    test::ChildProcess child("/bin/sh", {"-c", command}, folder.path());
    const test::ChildResult run = child.wait(kRunLimit);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(run.err.ends_with("\nProblem writing to file\n")) << run.err;
    EXPECT_EQ(run.err.find("is completed"), std::string::npos) << run.err;
    // Not even a partial OUT is left in the folder.
    EXPECT_TRUE(test::folderContents(folder.path()).empty());
}

// --wait: a script does not wait for ever on a cable without echo or a radio that stays silent.
TEST_F(DownloadE2eTest, WaitGivesUpOnARadioThatHasNotAnsweredInTime)
{
    const struct {
        const char* name;
        const char* command;
        void (*radio)(SimulatorOptions& options);
        const char* wait;
        int status;
        const char* ending;
    } cases[] = {
        {"cable without echo", "upload", [](SimulatorOptions& o) { o.echo = false; }, "1", 1,
         "\nThe radio did not answer within 1 s\n"},
        {"silent radio", "download", [](SimulatorOptions& o) { o.radio.wakeMode = WakeMode::Off; }, "2", 1,
         "\nThe radio did not answer within 2 s\n"},
        {"radio that answers", "upload", [](SimulatorOptions&) {}, "60", 0, "\nUpload is completed\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // startRadioWith builds a new simulator for each case.
        startRadioWith(c.radio);
        const bool upload = c.command == std::string("upload");
        std::vector<std::string> arguments = onRadio(c.command, upload ? "out.k57" : "in.k57");
        arguments.insert(arguments.begin() + 1, {"--wait", c.wait});
        const test::ChildResult run = kt57(arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.err.ends_with(c.ending)) << run.err;
        // Giving up at the --wait limit is reported as a radio that did not answer, not as a
        // cancel.
        EXPECT_EQ(run.err.find("cancelled"), std::string::npos) << run.err;
        // Only the successful upload leaves out.k57, and it is removed after each case so the next
        // one starts with an empty folder.
        EXPECT_EQ(std::filesystem::exists(folder / "out.k57"), c.status == 0 && upload);
        if (c.status != 0) {
            // At least one wake request went out before the program gave up.
            EXPECT_GE(radio->status().wakeRequests, 1);
            expectRadioUntouched();
        }
        std::filesystem::remove(folder / "out.k57");
    }
}

TEST_F(TransferE2eTest, CtrlCDuringTheWakeUpCancelsAndWritesNothing)
{
    SimulatorOptions options;
    // A radio that never wakes keeps the program in its wake-up wait, so the signal arrives during
    // that wait.
    options.radio.wakeMode = WakeMode::Off;
    startRadio(options);

    test::ChildProcess child(kKt57, onRadio("upload", "out.k57"), folder.path());
    // Waits until the prompt is on standard error, so SIGINT lands while the program is waiting
    // for the radio.
    ASSERT_TRUE(child.waitForError("Switch radio OFF", kRunLimit));
    child.signal(SIGINT);
    const test::ChildResult run = child.wait(kRunLimit);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("cancelled"), std::string::npos) << run.err;
    // Cancelling leaves no OUT or any other file in the folder.
    EXPECT_TRUE(test::folderContents(folder.path()).empty());
    EXPECT_GE(radio->status().wakeRequests, 1);
    expectRadioUntouched();
}

} // namespace
} // namespace kt57
