// What the screen kit's fuzz targets share: the in-memory screen, opened
// once, and keys for its queue chosen by the bytes of an input.
#pragma once

#include "fuzz_scratch.h"

namespace screenkit_fuzz {

// Once per process: the scratch directory and the in-memory screen.
void PrepareScreen();

// A count byte, then that many bytes each naming a key, go into the key
// queue (emptied first).  The queue running dry answers Esc, so a window
// always ends.
void QueueKeys(fuzz_support::InputReader& input);

}  // namespace screenkit_fuzz
