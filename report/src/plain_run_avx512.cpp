// TakePlainLines for processors with AVX-512BW (this file is built for them).
#define PLAIN_RUN_NAMESPACE avx512
#include "plain_run_body.h"
