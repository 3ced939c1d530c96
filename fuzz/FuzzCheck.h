#pragma once
// What every fuzz target uses: a check that must hold for every input (libFuzzer keeps an input
// that breaks one as a crash), and a scratch folder for the readers that take a file.

#include "support/TempFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace kt57::fuzz {

[[noreturn]] inline void checkFailed(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: does not hold: %s\n", file, line, condition);
    std::abort();
}

// A folder of its own for the life of the fuzzing process.
inline const std::filesystem::path& scratchFolder()
{
    static const test::TempFolder folder;
    return folder.path();
}

} // namespace kt57::fuzz

#define FUZZ_CHECK(condition) \
    ((condition) ? void() : ::kt57::fuzz::checkFailed(#condition, __FILE__, __LINE__))
