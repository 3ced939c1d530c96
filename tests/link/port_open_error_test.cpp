/*
 * Checks the text explainOpenError gives for each errno that opening a serial node can fail with,
 * against the string table loaded with the same path and arguments.
 */
#include "link/PortOpenError.h"
#include "model/Strings.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <grp.h>
#include <unistd.h>

namespace kt57 {
namespace {

const std::string kPath = "/dev/ttyUSB0";

TEST(PortOpenErrorTest, EachReasonGetsItsMessage)
{
    // ENOENT, ENXIO and ENODEV share one message, while busy and not-a-terminal each get their
    // own.
    const struct {
        int error;
        int stringId;
    } cases[] = {
        {ENOENT, str::PortNoSuchDevice}, {ENXIO, str::PortNoSuchDevice}, {ENODEV, str::PortNoSuchDevice},
        {EBUSY, str::PortBusy},          {ENOTTY, str::PortNotATerminal},
    };
    for (const auto& c : cases)
        EXPECT_EQ(explainOpenError(c.error, kPath), loadString(c.stringId, kPath)) << c.error;
}

TEST(PortOpenErrorTest, OtherErrorsGiveTheSystemsReason)
{
    EXPECT_EQ(explainOpenError(EIO, kPath), loadString(str::PortOtherError, kPath, std::strerror(EIO)));
}

// The group differs between distributions; the message names the one the node really has.
TEST(PortOpenErrorTest, PermissionDeniedNamesTheDeviceNodesGroup)
{
    // uucp is tried before tty, and the test needs one of the two groups to exist.
    const group* nodeGroup = getgrnam("uucp");
    if (!nodeGroup)
        nodeGroup = getgrnam("tty");
    ASSERT_NE(nodeGroup, nullptr);
    const std::string groupName = nodeGroup->gr_name;
    const gid_t groupId = nodeGroup->gr_gid;

    char path[] = "/tmp/kt57-port-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    // A uid of -1 leaves the owner as it is, so only the group changes, to the one the message
    // must name.
    ASSERT_EQ(chown(path, static_cast<uid_t>(-1), groupId), 0);

    for (int error : {EACCES, EPERM})
        EXPECT_EQ(explainOpenError(error, path), loadString(str::PortPermissionDenied, path, groupName));
    unlink(path);
}

TEST(PortOpenErrorTest, PermissionDeniedWithoutANodeToExamineNamesTheUsualGroup)
{
    // With no node to read a group from, the message falls back to dialout.
    EXPECT_EQ(explainOpenError(EACCES, "/dev/kt57-no-such-node"),
              loadString(str::PortPermissionDenied, "/dev/kt57-no-such-node", "dialout"));
}

} // namespace
} // namespace kt57
