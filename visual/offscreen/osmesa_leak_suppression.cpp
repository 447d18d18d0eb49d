// Linked into the native programs that create OSMesa contexts. Mesa keeps a few hundred bytes of
// per-process state (its screen and state-tracker records) that OSMesaDestroyContext does not
// free; LeakSanitizer would report them at exit. Only allocations made from inside libOSMesa are
// ignored: a leak in our own code still fails the run. Without a sanitizer nothing calls these.
extern "C" const char* __lsan_default_suppressions() { return "leak:libOSMesa.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
