// TakePlainLines for any processor of the build's target.
#define PLAIN_RUN_NAMESPACE baseline
#include "plain_run_body.h"
