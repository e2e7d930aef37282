/*
 * Turns a layout string with printf conversions and '@' codes into the text and fields of a menu.
 * LayoutReader::Run walks the string, gathers plain text in pending_ and flushes it to the menu
 * before a line end, a position code or a field. FormatConversion, Bracketed, Template and Field
 * draw on one shared argument cursor, so arguments are used up strictly in the order in which the
 * layout asks for them.
 */
#include "layout_format.h"

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>

#include "screenkit/sed.h"
#include "sed_internal.h"

namespace screenkit::detail {

namespace {

// A width or precision of -1 means that none was given.
struct Spec {
  std::string flags;
  int width = -1;
  int precision = -1;
  char conv = 0;
};

std::string Printf(const std::string& fmt, auto value) {
  char buf[512];
  int n = std::snprintf(buf, sizeof buf, fmt.c_str(), value);
  if (n < 0) return {};
  // snprintf returns the full length without the terminator, even when the buffer was too small. A
  // result of 512 or more is therefore formatted again into a string one byte longer, which is
  // then cut back.
  if (static_cast<size_t>(n) < sizeof buf) return std::string(buf, static_cast<size_t>(n));
  std::string big(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(big.data(), big.size(), fmt.c_str(), value);
  big.resize(static_cast<size_t>(n));
  return big;
}

// The length letters of the layout are not carried over; the caller gives those that fit the value
// it passes. "%-5d" with "ll" becomes "%-5lld".
std::string Rebuilt(const Spec& spec, const char* length) {
  std::string fmt = "%" + spec.flags;
  if (spec.width >= 0) fmt += std::to_string(spec.width);
  if (spec.precision >= 0) fmt += "." + std::to_string(spec.precision);
  fmt += length;
  fmt += spec.conv;
  return fmt;
}

int TakeNumber(const char** p) {
  int n = 0;
  while (**p >= '0' && **p <= '9') {
    // Digits past the limit are still consumed, so parsing goes on after the number; the result is
    // at most 999999.
    if (n < 100000) n = n * 10 + (**p - '0');
    ++*p;
  }
  return n;
}

// Sets how far the text may be read: a variable with a known size is bounded by it, so it needs no
// terminator within that size. On null the limit is left alone.
const char* TextOf(const MenuArg* arg, size_t* limit) {
  if (!arg) return nullptr;
  if (arg->kind() == MenuArg::Kind::Text) {
    *limit = static_cast<size_t>(-1);
    return arg->as_text();
  }
  if (arg->kind() == MenuArg::Kind::Var) {
    *limit = arg->size() ? arg->size() : static_cast<size_t>(-1);
    return arg->as_var();
  }
  return nullptr;
}

// The next argument when it is a whole number, else null (it is taken
// either way).
const MenuArg* NextInt(ArgCursor& args) {
  const MenuArg* a = args.Next();
  return a && a->kind() == MenuArg::Kind::Int ? a : nullptr;
}

}  // namespace

// Expects *p at the '%' and leaves it after the conversion letter, or at the terminator when the
// layout ends too soon. Arguments for '*' are taken first, width before precision, then the value.
// A missing or unsuitable value gives empty text.
std::string FormatConversion(const char** p, ArgCursor& args) {
  const char* s = *p + 1;
  Spec spec;
  while (*s && std::strchr("-+ #0", *s)) spec.flags += *s++;
  if (*s == '*') {
    ++s;
    const MenuArg* a = NextInt(args);
    spec.width = a ? static_cast<int>(a->as_int()) : 0;
    // As in printf, a negative width from '*' means left-aligned: -8 becomes the flag '-' and
    // width 8.
    if (spec.width < 0) {
      spec.flags += '-';
      spec.width = -spec.width;
    }
    if (spec.width > 1000) spec.width = 1000;
  } else if (*s >= '0' && *s <= '9') {
    spec.width = std::min(TakeNumber(&s), 1000);
  }
  if (*s == '.') {
    ++s;
    if (*s == '*') {
      ++s;
      const MenuArg* a = NextInt(args);
      spec.precision = a ? static_cast<int>(a->as_int()) : 0;
      // A negative precision from '*' counts as none given.
      if (spec.precision < 0) spec.precision = -1;
    } else {
      spec.precision = TakeNumber(&s);
    }
    if (spec.precision > 1000) spec.precision = 1000;
  }
  while (*s && std::strchr("hlLqjzt", *s)) ++s;
  spec.conv = *s;
  *p = *s ? s + 1 : s;

  switch (spec.conv) {
    case '%': return "%";
    case 'd':
    case 'i': {
      const MenuArg* a = NextInt(args);
      if (!a) return {};
      return Printf(Rebuilt(spec, "ll"), a->as_int());
    }
    case 'u':
    case 'x':
    case 'X':
    case 'o': {
      const MenuArg* a = NextInt(args);
      if (!a) return {};
      return Printf(Rebuilt(spec, "ll"), static_cast<unsigned long long>(a->as_int()));
    }
    case 'c': {
      const MenuArg* a = NextInt(args);
      if (!a) return {};
      return Printf(Rebuilt(spec, ""), static_cast<int>(static_cast<unsigned char>(a->as_int())));
    }
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G': {
      const MenuArg* a = args.Next();
      // A whole number is accepted too and converted, so that printf receives the double it
      // expects.
      if (!a || (a->kind() != MenuArg::Kind::Double && a->kind() != MenuArg::Kind::Int)) return {};
      const double v = a->kind() == MenuArg::Kind::Double ? a->as_double() : static_cast<double>(a->as_int());
      return Printf(Rebuilt(spec, ""), v);
    }
    case 's': {
      size_t limit = 0;
      const char* text = TextOf(args.Next(), &limit);
      if (!text) return {};
      size_t length = strnlen(text, limit);
      // Precision can only shorten the text: "%.4s" of "Printer" gives "Prin". As the cut is made
      // here, the precision is left out of the rebuilt format, while the width still pads.
      if (spec.precision >= 0 && static_cast<size_t>(spec.precision) < length) length = spec.precision;
      std::string value(text, length);
      Spec plain = spec;
      plain.precision = -1;
      return Printf(Rebuilt(plain, ""), value.c_str());
    }
    default:
      // %n and the unknown conversions give nothing and take nothing.
      return {};
  }
}

// Has to run before prow or pcol is changed, so that the pending text goes out at the position it
// was meant for.
void LayoutReader::Flush() {
  MenuWrite(menu_, pending_);
  pending_.clear();
}

// The text between '[' and its ']', with printf conversions done; *p_ after
// the ']'.
std::string LayoutReader::Bracketed() {
  std::string out;
  if (*p_ != '[') return out;
  ++p_;
  // Without a closing bracket this takes the rest of the layout. The brackets' content is
  // formatted as it is read, so a count or position may come from an argument.
  while (*p_ && *p_ != ']') {
    if (*p_ == '%') out += FormatConversion(&p_, args_);
    else out += *p_++;
  }
  if (*p_ == ']') ++p_;
  return out;
}

// "[count,c]" of a repeat "@[count,c]", *p_ at its '[': the count (0 to
// 4096) and the character (a blank when none is given).
LayoutReader::Repeat LayoutReader::Repeated() {
  std::string repeat = Bracketed();
  auto comma = repeat.find(',');
  // "3,x" gives three x, and "5" gives five blanks. A count that is no number is read by atoi as
  // 0.
  char fill = (comma != std::string::npos && comma + 1 < repeat.size()) ? repeat[comma + 1] : ' ';
  return Repeat{std::clamp(std::atoi(repeat.c_str()), 0, 4096), fill};
}

void LayoutReader::Position() {
  std::string where = Bracketed();
  // atoi stops at the comma: "4,10" gives row 4 and column 10, while "4" gives column 0.
  int row = std::atoi(where.c_str());
  auto comma = where.find(',');
  int col = comma == std::string::npos ? 0 : std::atoi(where.c_str() + comma + 1);
  menu_->prow = std::clamp(row, 0, 10000);
  menu_->pcol = std::clamp(col, 0, 10000);
}

// shown and position grow together, one entry for each character; true marks an input position,
// false a literal. "@[3,#]-##" gives three blanks, a dash and two blanks, with the dash alone
// marked false.
void LayoutReader::Template(field_struct& field) {
  auto literal = [&field](char c) {
    field.shown += c;
    field.position.push_back(false);
  };
  if (*p_ != '[') return;
  ++p_;
  while (*p_ && *p_ != ']') {
    char c = *p_;
    if (c == '@') {
      char next = p_[1];
      if (next == '[') {
        // Steps over the '@' alone, because Repeated expects p_ at the bracket.
        p_ += 1;
        const auto [count, fill] = Repeated();
        for (int i = 0; i < count; ++i) {
          if (fill == '#') {
            field.shown += ' ';
            field.position.push_back(true);
          } else {
            literal(fill);
          }
        }
        continue;
      }
      if (next) {
        // The quoted character is literal, so "@#" shows a '#' and makes no input position.
        literal(next);
        p_ += 2;
        continue;
      }
      ++p_;
      continue;
    }
    if (c == '%') {
      // Formatted text goes in as literals, so a '#' that comes from an argument is shown as it
      // is.
      for (char t : FormatConversion(&p_, args_)) literal(t);
      continue;
    }
    if (c == '#') {
      field.shown += ' ';
      field.position.push_back(true);
    } else {
      literal(c);
    }
    ++p_;
  }
  if (*p_ == ']') ++p_;
}

void LayoutReader::Field() {
  // After "@f": 'd' with an optional count of data items, or 'b'.
  bool box = false;
  int data_items = 0;
  if (*p_ == 'b') {
    box = true;
    ++p_;
  } else if (*p_ == 'd') {
    ++p_;
    data_items = 1;
    // One digit is read at most: "@fd" takes one data item, "@fd2" takes two and "@fd0" none.
    if (*p_ >= '0' && *p_ <= '9') data_items = *p_++ - '0';
  }
  field_struct field;
  field.row = menu_->prow;
  field.col = menu_->pcol;

  // The order is variable, functions, the window for a box, the data items, then whatever the
  // template's conversions use. An argument of the wrong kind is still used up, which keeps the
  // later ones in step.
  const MenuArg* var = args_.Next();
  if (var && var->kind() == MenuArg::Kind::Var) {
    field.var = var->as_var();
    field.var_size = var->size();
  } else if (var && var->kind() == MenuArg::Kind::Text) {
    field.var = const_cast<char*>(var->as_text());
    // The text came in as const and the cast hides that, so the flag records that it must not be
    // written to.
    field.var_readonly = true;
  }
  const MenuArg* funcs = args_.Next();
  if (funcs && funcs->kind() == MenuArg::Kind::Funcs) field.funcs = funcs->as_funcs();
  if (box) {
    const MenuArg* window = args_.Next();
    if (window && window->kind() == MenuArg::Kind::Window) field.child = window->as_window();
  }
  for (int i = 0; i < data_items; ++i) {
    const MenuArg* item = args_.Next();
    size_t limit = 0;
    const char* text = TextOf(item, &limit);
    // The text is copied into the field. An item without text still takes a place as nullopt, so
    // the numbers of the later items hold.
    if (text) field.data.emplace_back(std::string(text, strnlen(text, limit)));
    else field.data.emplace_back(std::nullopt);
  }
  Template(field);
  LoadFromVar(field);
  if (field.child && !field.funcs) field.funcs = &box_funcs;
  menu_->pcol += field.width();
  menu_->fields.push_back(std::move(field));
}

void LayoutReader::Run() {
  while (*p_) {
    char c = *p_;
    if (c == '%') {
      // The result is added without being scanned again: an '@' or a line end inside an argument's
      // value is plain text here.
      pending_ += FormatConversion(&p_, args_);
      continue;
    }
    if (c == '\n') {
      Flush();
      ++menu_->prow;
      menu_->pcol = 0;
      ++p_;
      continue;
    }
    if (c == '@') {
      char next = p_[1];
      // Without the bracket this is no position code, and the 'p' falls through to the quoted
      // characters below.
      if (next == 'p' && p_[2] == '[') {
        Flush();
        p_ += 2;
        Position();
        continue;
      }
      if (next == 'f') {
        Flush();
        p_ += 2;
        Field();
        continue;
      }
      if (next == 'c' && p_[2] == '[') {
        // A colour code: the kit's windows take their colours as a whole.
        p_ += 2;
        // The result is dropped, but conversions inside the brackets still use up their arguments.
        Bracketed();
        continue;
      }
      if (next == '[') {
        // A repeat outside a template: plain copies of the character.
        p_ += 1;
        const auto [count, fill] = Repeated();
        pending_.append(static_cast<size_t>(count), fill);
        continue;
      }
      if (next) {
        // A quoted character stands for itself: "@@" shows one at sign.
        pending_ += next;
        p_ += 2;
        continue;
      }
      ++p_;
      continue;
    }
    pending_ += c;
    ++p_;
  }
  // Text after the last line end or code is still pending here.
  Flush();
}

}  // namespace screenkit::detail
