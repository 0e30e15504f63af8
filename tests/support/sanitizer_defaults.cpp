// Linked into every test program of a sanitizer build: LeakSanitizer is on and
// leaves out what the system libraries under Qt keep for the life of the
// process (font caches, a library's one-off tables). The program's own
// allocations are never left out.
extern "C" const char *__asan_default_options()
{
    return "detect_leaks=1";
}

extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}
