// The sanitizers' defaults for every program of a sanitizer build (linked
// into every target, see CMakeLists.txt), so that a test run,
// the build's own runs of its programs and a program started by hand all
// behave alike. ASAN_OPTIONS / UBSAN_OPTIONS still override them.
//
// Leak reports are off: the database client keeps its character-set
// converters and Qt its caches until the process ends, on purpose; their
// reports at every exit would bury the faults worth reading and fail
// every run.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}
#endif

#if defined(QB_SANITIZE_UNDEFINED)
extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}
#endif
