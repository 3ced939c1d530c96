#include "SanitizerReport.h"

#include <gtest/gtest.h>

namespace kt57::test {

void expectNoSanitizerReport(const std::string& program, std::string_view standardError)
{
    // Every report of AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer ends with
    // a line "SUMMARY: <name>Sanitizer: ...".
    for (std::size_t summary = standardError.find("SUMMARY: "); summary != std::string_view::npos;
         summary = standardError.find("SUMMARY: ", summary + 1)) {
        const std::string_view line = standardError.substr(summary, standardError.find('\n', summary) - summary);
        if (line.find("Sanitizer: ") != std::string_view::npos) {
            ADD_FAILURE() << program << " reported:\n" << standardError;
            return;
        }
    }
}

} // namespace kt57::test
