// fontconfig keeps its caches until the process ends and never frees them; the
// leak checker of the sanitizer build would otherwise report them after every
// test run that draws text.
// The web engine keeps some of its process-wide objects until exit as well.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libQt6WebEngineCore.so\n";
}
