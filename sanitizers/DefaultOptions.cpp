// The sanitizer runtimes ask the program for its default settings before main; a setting in
// ASAN_OPTIONS, LSAN_OPTIONS or UBSAN_OPTIONS still overrides these. A child process started by
// a test is a program of this build too, so it reports and fails in the same way.

extern "C" {

// Leaks are reported at exit; a reference to a local that outlived its function, and a global
// used before its constructor ran, are reported as well.
__attribute__((visibility("default"))) const char* __asan_default_options()
{
    return "detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:"
           "strict_init_order=1";
}

__attribute__((visibility("default"))) const char* __lsan_default_options()
{
    return "suppressions=" KT57_LSAN_SUPPRESSIONS;
}

__attribute__((visibility("default"))) const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

} // extern "C"
