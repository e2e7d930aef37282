// The escape sequences of the common terminals, read as the PC keys they
// stand for, whether or not the terminal's description lists them.
#include <gtest/gtest.h>

#include <string>

#include "escape_keys.h"
#include "screenkit/keys.h"

namespace {

using screenkit::detail::DecodeEscapeSequence;
using screenkit::detail::EscapeRead;
using screenkit::detail::ReadEscapeSequence;

struct SequenceCase {
  const char* name;
  std::string after;  // the bytes after the Esc
  unsigned key;       // 0: a sequence that is dropped
};

class EscapeSequences : public ::testing::TestWithParam<SequenceCase> {};

// Each prefix of a sequence asks for more; the whole of it is complete.
TEST_P(EscapeSequences, AreReadWholeAndGiveTheirKey) {
  const SequenceCase& c = GetParam();
  for (std::size_t n = 1; n < c.after.size(); ++n)
    EXPECT_EQ(ReadEscapeSequence(c.after.substr(0, n)), EscapeRead::More) << c.after.substr(0, n);
  EXPECT_EQ(ReadEscapeSequence(c.after), EscapeRead::Complete);
  EXPECT_EQ(DecodeEscapeSequence(c.after), c.key);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, EscapeSequences,
    ::testing::Values(
        SequenceCase{"xterm_delete", "[3~", key::Del},
        SequenceCase{"xterm_insert", "[2~", key::Ins},
        SequenceCase{"xterm_page_up", "[5~", key::PgUp},
        SequenceCase{"xterm_page_down", "[6~", key::PgDn},
        SequenceCase{"xterm_home", "[H", key::Home},
        SequenceCase{"xterm_end", "[F", key::End},
        SequenceCase{"xterm_application_home", "OH", key::Home},
        SequenceCase{"xterm_f1", "OP", key::F1},
        SequenceCase{"xterm_f4", "OS", key::F4},
        SequenceCase{"xterm_f5", "[15~", key::F5},
        SequenceCase{"xterm_f10", "[21~", key::F10},
        SequenceCase{"xterm_f12", "[24~", key::F12},
        SequenceCase{"xterm_ctrl_up", "[1;5A", key::Up},
        SequenceCase{"xterm_shift_delete", "[3;2~", key::Del},
        SequenceCase{"xterm_shift_tab", "[Z", key::ShiftTab},
        SequenceCase{"vt100_left", "OD", key::Left},
        SequenceCase{"vt100_keypad_enter", "OM", key::Enter},
        SequenceCase{"linux_home", "[1~", key::Home},
        SequenceCase{"linux_end", "[4~", key::End},
        SequenceCase{"linux_f1", "[[A", key::F1},
        SequenceCase{"linux_f5", "[[E", key::F5},
        SequenceCase{"rxvt_home", "[7~", key::Home},
        SequenceCase{"rxvt_end", "[8~", key::End},
        SequenceCase{"rxvt_f1", "[11~", key::F1},
        SequenceCase{"rxvt_shift_delete", "[3$", key::Del},
        SequenceCase{"rxvt_ctrl_page_up", "[5^", key::PgUp},
        SequenceCase{"unknown_number_is_dropped", "[99~", 0},
        SequenceCase{"unknown_letter_is_dropped", "[1;5Y", 0},
        SequenceCase{"unknown_keypad_key_is_dropped", "Ow", 0},
        SequenceCase{"a_report_of_the_terminal_is_dropped", "[?1;2c", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// An Esc before any other key is Esc alone, and the key is a key of its own.
TEST(EscapeSequences, AnEscBeforeAnOrdinaryKeyIsNoSequence) {
  EXPECT_EQ(ReadEscapeSequence("x"), EscapeRead::NotOne);
  EXPECT_EQ(ReadEscapeSequence("\x1b"), EscapeRead::NotOne);
  EXPECT_EQ(ReadEscapeSequence(""), EscapeRead::More);
}

}  // namespace
