// TakePlainLines for processors with AVX2 (this file is built for them).
#define PLAIN_RUN_NAMESPACE avx2
#include "plain_run_body.h"
