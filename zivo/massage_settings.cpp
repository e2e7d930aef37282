/*
 * Defines the settings and the two streams that a run shares, with starting values equal to those
 * the reset puts back.
 */
#include "massage_settings.h"

std::int16_t type = kTypeNone;
char delimiter = ',';
std::int16_t keep_quotes = 0;
std::int16_t no_return_width = 0;
std::int16_t subrec_width[kSubrecWidthsMax] = {};
std::int16_t max_lines = 0;
std::int64_t cutplace = 0;

void reset_preparation_settings() {
  keep_quotes = 0;
  no_return_width = 0;
  max_lines = 0;
  delimiter = ',';
}

std::string infile;
std::string outfile;
dos::Stream tex;
dos::Stream out;
