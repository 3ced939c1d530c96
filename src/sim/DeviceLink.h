#pragma once
// A symbolic link at a fixed path that points at the simulator's pseudo-terminal, so a program
// can be configured once with a stable device name. Removed again on destruction.

#include <string>

namespace kt57 {

class DeviceLink {
public:
    DeviceLink() = default;
    ~DeviceLink();
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;

    // Places the link, replacing a stale symbolic link but nothing else. On failure `error` says why.
    bool create(const std::string& path, const std::string& target, std::string& error);

private:
    std::string m_path;
    std::string m_target;
};

} // namespace kt57
