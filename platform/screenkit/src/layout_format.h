// The reader of the layout language and of the printf conversions in it.
#pragma once

#include <span>
#include <string>

#include "screenkit/menu.h"

namespace screenkit::detail {

int MenuOffsetOf(menu_type menu, int row, int col);
void MenuWrite(menu_type menu, const std::string& chars);

// Arguments in order; each is taken once and never beyond the last.
class ArgCursor {
 public:
  explicit ArgCursor(std::span<const MenuArg> args) : args_(args) {}
  const MenuArg* Next() { return next_ < args_.size() ? &args_[next_++] : nullptr; }

 private:
  std::span<const MenuArg> args_;
  size_t next_ = 0;
};

// One printf conversion ("%-9ld" and the like) starting at *p (the '%'):
// the text it gives, with *p moved past it.  A conversion whose argument is
// missing or of another kind gives nothing; %n gives nothing and writes
// nothing.
std::string FormatConversion(const char** p, ArgCursor& args);

class LayoutReader {
 public:
  LayoutReader(menu_type menu, const char* format, std::span<const MenuArg> args)
      : menu_(menu), p_(format), args_(args) {}
  void Run();

 private:
  void Flush();
  void Position();
  void Field();
  std::string Bracketed();
  struct Repeat {
    int count;
    char fill;
  };
  Repeat Repeated();
  void Template(field_struct& field);

  menu_type menu_;
  const char* p_;
  ArgCursor args_;
  std::string pending_;
};

}  // namespace screenkit::detail
