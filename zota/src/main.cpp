#include "dos/services.h"
#include "run_replacement.h"

int main(int argc, char** argv) {
  dos::BuildCommandTail(argc, argv);
  zota::RunReplacement();
}
