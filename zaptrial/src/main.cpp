/*
 * Passes WINMAIN and the module's resources to the Win16 layer and returns its result.
 */
#include "uninstal.h"
#include "win16/instance.h"

int main(int argc, char** argv) {
  return win16::RunWinMain(argc, argv, "ZAPTRIAL", &zaptrial::kResources, zaptrial::WINMAIN);
}
