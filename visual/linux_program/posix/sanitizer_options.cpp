// Linked into tobrelle and tobrelle-wayland. Mesa's driver keeps per-process records that it never
// frees, and GLX and EGL unload the driver when the display closes, so at exit LeakSanitizer sees them
// in a module it can no longer name and no suppression can single them out. Leak checking is off for
// these programs; AddressSanitizer's other checks stay on. Without a sanitizer nothing calls this.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
