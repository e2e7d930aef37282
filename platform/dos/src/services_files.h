// Inside the DOS services: what the process services need of the file table.
#pragma once

namespace dos {

// Writes what every open file still buffers and closes it, as DOS does for
// the handles of a program that ends.
void CloseAllFiles();

}  // namespace dos
