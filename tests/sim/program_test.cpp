// The kt57sim program: its options, its first line, the device link, and how it ends.

#include "support/ComputerSide.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kt57::test {
namespace {

namespace fs = std::filesystem;

const std::string kProgram = std::string(KT57_BIN_DIR) + "/kt57sim";

// kt57sim running as a child process, its stdout and stderr on pipes.
class Program {
public:
    explicit Program(const std::vector<std::string>& args)
    {
        int out[2], err[2];
        if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::dup2(err[1], STDERR_FILENO);
            std::vector<char*> argv{const_cast<char*>(kProgram.c_str())};
            for (const std::string& arg : args)
                argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            ::execv(kProgram.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        ::close(err[1]);
        m_out = out[0];
        m_err = err[0];
    }

    ~Program()
    {
        if (m_pid > 0 && !m_exited) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        ::close(m_out);
        ::close(m_err);
    }

    // The next line on stdout, without its newline; empty if none comes within the limit.
    std::string readLine()
    {
        std::string line;
        char c = 0;
        while (waitReadable(m_out) && ::read(m_out, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }

    std::string readAllErrors()
    {
        std::string text;
        char buffer[512];
        ssize_t n = 0;
        while (waitReadable(m_err) && (n = ::read(m_err, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(n));
        return text;
    }

    void signal(int number) { ::kill(m_pid, number); }

    // The exit status, or -1 if the program has not ended within the limit.
    int waitForExit()
    {
        const auto end = std::chrono::steady_clock::now() + kAnswerLimit;
        int status = 0;
        while (::waitpid(m_pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end)
                return -1;
            ::usleep(10'000);
        }
        m_exited = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    static bool waitReadable(int fd)
    {
        pollfd data{fd, POLLIN, 0};
        return ::poll(&data, 1, static_cast<int>(kAnswerLimit.count())) > 0;
    }

    pid_t m_pid = -1;
    bool m_exited = false;
    int m_out = -1;
    int m_err = -1;
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(kProgram)) << "build the kt57sim target first";
        directory = fs::temp_directory_path() / ("kt57sim-program-" + std::to_string(::getpid()));
        fs::create_directories(directory);
    }
    void TearDown() override { fs::remove_all(directory); }

    // The device path named on the program's first line.
    static std::string servedDevice(Program& program)
    {
        const std::string line = program.readLine();
        const std::string prefix = "kt57sim: serving ";
        EXPECT_TRUE(line.starts_with(prefix)) << line;
        return line.starts_with(prefix) ? line.substr(prefix.size()) : std::string();
    }

    fs::path directory;
};

TEST_F(ProgramTest, HelpDescribesTheOptionsAndExitsZero)
{
    Program program({"--help"});
    EXPECT_EQ(program.readLine(), "Usage: kt57sim [OPTION]...");
    EXPECT_EQ(program.waitForExit(), 0);
}

TEST_F(ProgramTest, UnknownOptionExitsTwoWithUsage)
{
    Program program({"--bogus"});
    const std::string errors = program.readAllErrors();
    EXPECT_TRUE(errors.starts_with("kt57sim: unknown option: --bogus\n")) << errors;
    EXPECT_NE(errors.find("Usage: kt57sim"), std::string::npos);
    EXPECT_EQ(program.waitForExit(), 2);
}

TEST_F(ProgramTest, ShortImageFileIsRefusedWithAClearMessage)
{
    const fs::path image = directory / "short.k57";
    std::ofstream(image, std::ios::binary) << "too short";
    Program program({"--image", image});
    EXPECT_EQ(program.readAllErrors(), "kt57sim: Problem reading from file  File Name = " + image.string() + "\n");
    EXPECT_EQ(program.waitForExit(), 1);
}

TEST_F(ProgramTest, ServesTheImageThroughTheLinkUntilSignalledThenRemovesTheLink)
{
    for (int signalNumber : {SIGTERM, SIGINT}) {
        MemoryImage memory = patternedImage(static_cast<std::uint8_t>(signalNumber));
        const fs::path image = directory / "start.k57";
        std::ofstream(image, std::ios::binary)
            .write(reinterpret_cast<const char*>(memory.data()), static_cast<std::streamsize>(memory.size()));
        const fs::path link = directory / "radio";
        Program program({"--image", image, "--link", link});

        const std::string device = servedDevice(program);
        EXPECT_EQ(program.readLine(), "kt57sim: linked " + link.string() + " -> " + device);
        EXPECT_EQ(fs::read_symlink(link), device);
        {
            SlavePort port(link);
            ASSERT_TRUE(port.isOpen());
            EXPECT_EQ(uploadImage(port), memory);
        }
        EXPECT_EQ(program.readLine(), "kt57sim: read of the whole memory completed");

        program.signal(signalNumber);
        EXPECT_EQ(program.waitForExit(), 0) << "signal " << signalNumber;
        EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    }
}

TEST_F(ProgramTest, OnceEndsAfterADownloadAndSavesTheMemory)
{
    const fs::path saved = directory / "saved.k57";
    Program program({"--once", "--save", saved});
    const std::string device = servedDevice(program);
    const MemoryImage written = patternedImage(11);
    {
        SlavePort port(device);
        ASSERT_TRUE(uploadImage(port));
        EXPECT_EQ(downloadImage(port, written), Bytes(32, kAck));
    }
    EXPECT_EQ(program.waitForExit(), 0);

    std::ifstream file(saved, std::ios::binary);
    const Bytes bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    Bytes expected(written.begin(), written.end());
    expected.resize(4104, 0);
    EXPECT_EQ(bytes, expected);
}

TEST_F(ProgramTest, OnceEndsAfterAnUploadWhenThePortCloses)
{
    Program program({"--once"});
    const std::string device = servedDevice(program);
    {
        SlavePort port(device);
        ASSERT_TRUE(uploadImage(port));
    }
    EXPECT_EQ(program.waitForExit(), 0);
}

} // namespace
} // namespace kt57::test
