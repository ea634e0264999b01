// The web engine's own code, which the sanitizer build does not instrument,
// frees some objects through a base class of another size when a page goes
// away; the sanitizer's check of that would end every test that closes a web
// page. Options given in ASAN_OPTIONS still take precedence.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
