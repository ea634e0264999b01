// fontconfig keeps its caches until the process ends and never frees them; the
// leak checker of the sanitizer build would otherwise report them after every
// test run that draws text.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
