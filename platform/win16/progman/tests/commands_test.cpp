// Program Manager's bracket syntax.
#include <gtest/gtest.h>

#include <string>

#include "commands.h"

namespace progman {
namespace {

// The commands as "Name(a|b) Name(c)", or "error" when the text is refused.
std::string Parsed(const std::string& text) {
  std::string error;
  const auto commands = ParseCommands(text, error);
  // A refusal that gives no reason becomes a text that no case expects, so it fails the test as
  // well.
  if (!commands) return error.empty() ? "error without a reason" : "error";
  std::string out;
  for (const Command& command : *commands) {
    if (!out.empty()) out += ' ';
    out += command.name + "(";
    // The bar shows an empty argument: "[AddItem(a, )]" gives "a|", while "(a)" alone would give
    // "a". No argument and a single empty one both print as "()".
    for (std::size_t i = 0; i < command.arguments.size(); ++i) out += (i ? "|" : "") + command.arguments[i];
    out += ")";
  }
  return out;
}

// `name` becomes part of the test's name, so it may hold only letters and digits. `text` is a
// std::string because one case has a zero byte inside it.
struct ParseCase {
  const char* name;
  std::string text;
  const char* expected;
};

class CommandSyntax : public ::testing::TestWithParam<ParseCase> {};

TEST_P(CommandSyntax, Parses) { EXPECT_EQ(Parsed(GetParam().text), GetParam().expected); }

// The length 33 in ZeroEndsTheText is 26 characters of command, the zero, 5 of "[junk" and the
// literal's own closing zero, so the parser really receives what follows the first zero. "\xfc"
// stands apart from "cher" because a hex escape would take the c as another digit. Blanks around
// an argument are dropped, but those inside quotes stay, as " Demo [1] " shows.
INSTANTIATE_TEST_SUITE_P(
    Texts, CommandSyntax,
    ::testing::Values(
        ParseCase{"OneCommand", "[DeleteGroup(Tabulon for Windows Demo)]", "DeleteGroup(Tabulon for Windows Demo)"},
        ParseCase{"SeveralWithBlanksAroundEverything", " [ShowGroup( Tabulon , 3 )]\r\n [ DeleteItem (Tabulon Demo) ] ",
                  "ShowGroup(Tabulon|3) DeleteItem(Tabulon Demo)"},
        ParseCase{"ZeroEndsTheText", std::string("[DeleteItem(Tabulon Demo)]\0[junk", 33), "DeleteItem(Tabulon Demo)"},
        ParseCase{"QuotesHoldCommasBracketsAndBlanks", "[AddItem(\"C:\\T\\A.EXE /x,(y)\", \" Demo [1] \")]",
                  "AddItem(C:\\T\\A.EXE /x,(y)| Demo [1] )"},
        ParseCase{"EmptyParentheses", "[CreateGroup()]", "CreateGroup()"},
        ParseCase{"EmptyArgument", "[AddItem(a, )]", "AddItem(a|)"},
        ParseCase{"WindowsText", "[CreateGroup(B\xfc" "cher)]", "CreateGroup(B\xfc" "cher)"},
        ParseCase{"Empty", "", "error"}, ParseCase{"OnlyBlanks", " \r\n", "error"},
        ParseCase{"NoBrackets", "CreateGroup(X)", "error"}, ParseCase{"UnclosedBracket", "[CreateGroup(X)", "error"},
        ParseCase{"NoParentheses", "[CreateGroup X]", "error"}, ParseCase{"NoName", "[(X)]", "error"},
        ParseCase{"TextBetweenCommands", "[A(x)] and [B(y)]", "error"},
        ParseCase{"UnclosedQuote", "[A(\"x)]", "error"}, ParseCase{"BracketOutsideQuotes", "[A(x]y)]", "error"},
        ParseCase{"TabInAnArgument", "[A(x\ty)]", "error"}, ParseCase{"ControlByteInQuotes", "[A(\"x\x01\")]", "error"},
        ParseCase{"LineBreakInAnArgument", "[A(x\ny)]", "error"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace progman
