// ZIVO's entry point: the start-up that every run goes through, the batch
// command line, and the end of every run.
#pragma once

#include <cstdint>
#include <string>

// The conversion that a type word on the command line asks for.
enum class BatchConversion { None, Delimited, Dbf, NoReturns, LongRecords, Cut };

struct BatchRequest {
  BatchConversion conversion = BatchConversion::None;
  std::int64_t cut = 0;  // the CUT offset, handed straight to the conversion
  // Why arguments that would run outside the settings' bounds are refused;
  // empty when they are taken.
  std::string refusal;
};

// Reads the type word (argv[3]) and its arguments into the preparation
// settings.  An unknown word gives BatchConversion::None and changes nothing.
BatchRequest read_type_word(int argc, const char* const* argv);

// The number that the standard atoi reads from the start of the text; digits
// past what a 64-bit number holds are read and dropped instead of
// overflowing.
std::int64_t read_number(const char* text);

// The whole program; the result is its exit status.
int zivo_main(int argc, const char* const* argv);
