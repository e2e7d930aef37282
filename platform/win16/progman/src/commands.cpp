// Reading Program Manager's bracket syntax.
#include "commands.h"

namespace progman {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// The cast matters where char is signed: the code page 1252 letter 0xE9 would be -23 there, less
// than 0x20, and would be refused as a control character.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

// A recursive descent parser with one cursor, at_, that only moves forward. Each parsing step
// returns false after Fail has recorded the message, and the callers pass that false up without
// touching error_, so the first failure is the one reported.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::optional<std::vector<Command>> Commands() {
    std::vector<Command> commands;
    for (SkipBlanks(); !AtEnd(); SkipBlanks()) {
      Command command;
      // The comma operators skip blanks before '(' and ']'; Name skips those after '['.
      // Short-circuiting stops at the first part that fails.
      if (!Expect('[') || !Name(command.name) || !(SkipBlanks(), Expect('(')) || !Arguments(command.arguments) ||
          !(SkipBlanks(), Expect(']')))
        return std::nullopt;
      commands.push_back(std::move(command));
    }
    if (commands.empty()) return Fail("no command"), std::nullopt;
    return commands;
  }

  const std::string& error() const { return error_; }

 private:
  bool AtEnd() const { return at_ >= text_.size(); }
  // The zero returned at the end matches no expected character and no letter, so Expect and Name
  // fail there without a bounds check of their own.
  char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(text_[at_])) ++at_;
  }

  // Returns false so that callers can write "return Fail(...)". Positions count from 1: a wrong
  // first character, at_ 0, is reported at character 1.
  bool Fail(const std::string& what) {
    error_ = what + " at character " + std::to_string(at_ + 1);
    return false;
  }

  bool Expect(char wanted) {
    if (Peek() != wanted) return Fail(std::string("expected '") + wanted + "'");
    ++at_;
    return true;
  }

  bool Name(std::string& name) {
    SkipBlanks();
    while (IsLetter(Peek())) name.push_back(text_[at_++]);
    return !name.empty() || Fail("expected a command name");
  }

  // After the '(': arguments up to and including the ')'.
  bool Arguments(std::vector<std::string>& arguments) {
    SkipBlanks();
    // Only "()" gives an empty list. After a comma an argument always follows, so "(a,)" gives "a"
    // and an empty argument.
    if (Peek() == ')') return ++at_, true;
    for (;;) {
      std::string argument;
      if (!Argument(argument)) return false;
      arguments.push_back(std::move(argument));
      SkipBlanks();
      if (Peek() == ')') return ++at_, true;
      if (!Expect(',')) return false;
    }
  }

  bool Argument(std::string& argument) {
    SkipBlanks();
    // Quoted text is taken as it stands, blanks included. There is no escape for a double quote,
    // and a missing closing one fails in Expect at the end of the text.
    if (Peek() == '"') {
      ++at_;
      while (!AtEnd() && text_[at_] != '"') {
        if (IsControl(text_[at_])) return Fail("a control character in an argument");
        argument.push_back(text_[at_++]);
      }
      return Expect('"');
    }
    while (!AtEnd() && text_[at_] != ',' && text_[at_] != ')') {
      const char c = text_[at_];
      if (c == '(' || c == '[' || c == ']' || c == '"') return Fail(std::string("'") + c + "' outside quotes");
      // Tabs and line ends pass here because they may turn out to be trailing blanks. Those are
      // trimmed after the loop, and one left inside is refused: "Main" followed by a tab gives
      // "Main", but a tab between two words fails.
      if (IsControl(c) && !IsBlank(c)) return Fail("a control character in an argument");
      argument.push_back(c);
      ++at_;
    }
    while (!argument.empty() && IsBlank(argument.back())) argument.pop_back();
    if (argument.find_first_of("\t\r\n") != std::string::npos) return Fail("a control character in an argument");
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::string error_;
};

}  // namespace

std::optional<std::vector<Command>> ParseCommands(std::string_view text, std::string& error) {
  const std::size_t zero = text.find('\0');
  if (zero != std::string_view::npos) text = text.substr(0, zero);
  Parser parser(text);
  std::optional<std::vector<Command>> commands = parser.Commands();
  if (!commands) error = parser.error();
  return commands;
}

}  // namespace progman
