// The five conversions of ZIVO, which turn the open input `tex` into report
// text in `outfile`, and the checks around them.
//
// Each conversion returns 1 when it ran to the end of its input and 0 when it
// did not (a failure, already reported to the user, or Esc), so that a batch
// run can end with an honest exit status.
#pragma once

#include <cstdint>

// 1 when an input is open; otherwise shows error 5 and gives 0.
int check_in();
// Opens `outfile` for writing into `out`; shows error 7 and gives 0 when it
// does not open.
int open_output();

int go_delim();
int go_no_returns();
int go_long_recs(int len);
int go_dbf();
int go_cut(std::int64_t cut);
