#pragma once
// In the sanitizer build every program a test starts is a sanitized one. A memory error, a leak
// or undefined behaviour in it is reported on its standard error; that report fails the test.

#include <string>
#include <string_view>

namespace kt57::test {

// Adds a test failure with the report when `standardError` holds one.
void expectNoSanitizerReport(const std::string& program, std::string_view standardError);

} // namespace kt57::test
