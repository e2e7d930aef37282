// Program Manager's command strings: "[Name(argument, argument)]", one
// after another in one execute.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace progman {

struct Command {
  std::string name;  // as written; commands match in any letter case
  std::vector<std::string> arguments;
};

// The commands of an execute's text (up to its first zero byte): each in
// brackets, blanks allowed between and around them; arguments separated by
// commas, without their surrounding blanks, or in double quotes to hold
// commas, brackets and parentheses.  Nothing with `error` set when the text
// is not of that form, holds no command, or an argument holds a control
// character.
std::optional<std::vector<Command>> ParseCommands(std::string_view text, std::string& error);

}  // namespace progman
