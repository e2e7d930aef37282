// Compiled in front of every source of the fuzzed copy of ZOTA's engine: its
// globals, which a run leaves as it ends, go into two sections of their own,
// which the linker script fuzz_state.ld brackets, so that a target can put
// them back as a fresh process has them.  The names hold a dot so that
// AddressSanitizer still guards each global with its red zones.
#pragma clang section bss = "zota.state.bss" data = "zota.state.data"
