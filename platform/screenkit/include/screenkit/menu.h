// Menus: the text and the fields of a window, built from layout texts.
//
// The layout language, read left to right in one pass together with the
// printf conversions of the text:
//   @p[row,col]      what follows starts at that row and column
//   @f[template]     a field: each '#' of the template shows one character of
//                    the field's variable, other characters show as they are;
//                    takes two arguments, the variable (or none: nullptr) and
//                    the field functions
//   @fd[template]    the same with one data item (the prompt) after them
//   @fdN[template]   the same with N data items (N a digit)
//   @fb[]            a field that holds a window; arguments: none for the
//                    variable, the field functions (or nullptr) and the window,
//                    which from then on belongs to the window that holds it
//                    (closing the holder closes it too)
//   @[count,c]       inside a template: count copies of the character c
//   @@ @[ @] @#      a plain '@', '[', ']' or '#'
//   %d %ld %s %c %%  and the rest of printf, flags, width and precision
//                    included
// A field's arguments are taken where its '@f' stands, before any conversion
// inside its template.  Arguments are typed: a conversion or a field finds
// the argument it expects or nothing (it then shows nothing, or gets no
// variable); an argument that was not passed is never read, and there is no
// %n.  So a layout text that comes from a file or a user cannot touch memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "screenkit/window.h"

struct sed_struct;
using sed_type = sed_struct*;

// The functions of a field: entry, exit (false keeps the cursor in the
// field), key handling (called whenever the field is current and a key is
// wanted), copying the variable into the field's text when the window opens
// or is drawn (senter) and back when the window ends (sexit), and the size of
// the field's own data.
struct field_funcs_struct {
  void (*fenter)(sed_type sed) = nullptr;
  bool (*fexit)(sed_type sed) = nullptr;
  void (*fkey)(sed_type sed) = nullptr;
  void (*senter)(sed_type sed, int fieldno) = nullptr;
  void (*sexit)(sed_type sed, int fieldno) = nullptr;
  unsigned dsize = 0;
};
using field_funcs_ptr = const field_funcs_struct*;

struct field_struct {
  int row = 0;
  int col = 0;
  std::string shown;              // the template as shown: literals, '#' at positions
  std::vector<bool> position;     // per cell of `shown`: a variable position
  // The field's text: as long as the variable holds (less its terminator),
  // else at most one character per position.  A text longer than the
  // positions scrolls sideways: `shift` characters lie left of the first.
  std::string record;
  int shift = 0;
  char* var = nullptr;            // the variable, or null
  std::size_t var_size = 0;       // its size in bytes when known (0: positions + 1)
  bool var_readonly = false;
  field_funcs_ptr funcs = nullptr;
  std::vector<std::optional<std::string>> data;
  bool marked = false;
  std::uint8_t mark_reg = 0, mark_sel = 0;
  sed_type child = nullptr;       // @fb: the window it holds

  int width() const { return static_cast<int>(shown.size()); }
  int positions() const {
    int n = 0;
    for (bool p : position) n += p;
    return n;
  }
};
using field_type = field_struct*;

// Data item `item` of the field (0 the prompt), or null when it has none.
const char* field_GetData(field_type field, int item);
const char* field_GetRecord(field_type field);
void field_SetMarked(field_type field, bool marked);
bool field_GetMarked(field_type field);

struct menu_struct {
  // The text, as one string with line feeds; one colour per character (0:
  // the window's colour).
  std::string text;
  std::vector<std::uint8_t> attrs;
  std::vector<field_struct> fields;
  int wrap_width = 32000;
  int prow = 0, pcol = 0;  // where the next text goes
  int rows = 0, cols = 0;  // the size, from menu_RecalcSize
  int tb_flags = 0;
};
using menu_type = menu_struct*;

menu_type menu_Open();
// Frees a menu that was never opened as a window (an open window owns its menu).
void menu_Destroy(menu_type menu);

// One typed argument of menu_Printf.
class MenuArg {
 public:
  enum class Kind { None, Int, Double, Text, Var, Funcs, Window };
  MenuArg() = default;
  static MenuArg Int(long long v) { MenuArg a; a.kind_ = Kind::Int; a.i_ = v; return a; }
  static MenuArg Double(double v) { MenuArg a; a.kind_ = Kind::Double; a.d_ = v; return a; }
  static MenuArg Text(const char* s) { MenuArg a; a.kind_ = s ? Kind::Text : Kind::None; a.s_ = s; return a; }
  static MenuArg Var(char* p, std::size_t size) {
    MenuArg a; a.kind_ = p ? Kind::Var : Kind::None; a.v_ = p; a.s_ = p; a.size_ = size; return a;
  }
  static MenuArg Funcs(field_funcs_ptr f) { MenuArg a; a.kind_ = f ? Kind::Funcs : Kind::None; a.f_ = f; return a; }
  static MenuArg Window(sed_type w) { MenuArg a; a.kind_ = w ? Kind::Window : Kind::None; a.w_ = w; return a; }

  Kind kind() const { return kind_; }
  long long as_int() const { return i_; }
  double as_double() const { return d_; }
  const char* as_text() const { return s_; }
  char* as_var() const { return v_; }
  std::size_t size() const { return size_; }
  field_funcs_ptr as_funcs() const { return f_; }
  sed_type as_window() const { return w_; }

 private:
  Kind kind_ = Kind::None;
  long long i_ = 0;
  double d_ = 0;
  const char* s_ = nullptr;
  char* v_ = nullptr;
  std::size_t size_ = 0;
  field_funcs_ptr f_ = nullptr;
  sed_type w_ = nullptr;
};

namespace screenkit::detail {
template <class T>
MenuArg ToMenuArg(T&& value) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_array_v<std::remove_reference_t<T>>) {
    using E = std::remove_extent_t<std::remove_reference_t<T>>;
    if constexpr (std::is_same_v<E, char>)
      return MenuArg::Var(value, std::extent_v<std::remove_reference_t<T>>);
    else
      return MenuArg::Text(value);
  } else if constexpr (std::is_same_v<U, std::nullptr_t>) {
    return MenuArg();
  } else if constexpr (std::is_same_v<U, char*>) {
    return MenuArg::Var(value, 0);
  } else if constexpr (std::is_same_v<U, const char*>) {
    return MenuArg::Text(value);
  } else if constexpr (std::is_same_v<U, std::string>) {
    return MenuArg::Text(value.c_str());
  } else if constexpr (std::is_same_v<U, field_funcs_ptr> || std::is_same_v<U, field_funcs_struct*>) {
    return MenuArg::Funcs(value);
  } else if constexpr (std::is_same_v<U, field_funcs_struct>) {
    return MenuArg::Funcs(&value);
  } else if constexpr (std::is_same_v<U, sed_type>) {
    return MenuArg::Window(value);
  } else if constexpr (std::is_floating_point_v<U>) {
    return MenuArg::Double(static_cast<double>(value));
  } else if constexpr (std::is_integral_v<U> || std::is_enum_v<U>) {
    return MenuArg::Int(static_cast<long long>(value));
  } else {
    static_assert(sizeof(U) == 0, "menu_Printf: an argument of a type the layout language cannot take");
  }
}
}  // namespace screenkit::detail

void menu_vPrintf(menu_type menu, const char* format, std::span<const MenuArg> args);

template <class... A>
void menu_Printf(menu_type menu, const char* format, A&&... args) {
  const MenuArg list[sizeof...(A) + 1] = {screenkit::detail::ToMenuArg(std::forward<A>(args))..., MenuArg()};
  menu_vPrintf(menu, format, std::span<const MenuArg>(list, sizeof...(A)));
}

// Ends the building of a menu: works out its size.
void menu_Flush(menu_type menu);
// Lays the text out again and returns its number of rows.
int menu_RecalcSize(menu_type menu);
int menu_GetRows(menu_type menu);
int menu_GetCols(menu_type menu);
// Plain text is word-wrapped at this width: a line ends after the last blank
// at or before the column; 32000 means no wrapping.
void menu_SetWrapWidth(menu_type menu, int width);
int menu_GetWrapWidth(menu_type menu);
// Gives field `fieldno` colours of its own (normal and current); the mark
// is taken away with field_SetMarked(field, false).
void menu_MarkField(menu_type menu, int fieldno, std::uint8_t reg, std::uint8_t sel);
// Empties the menu's text.
void menu_ClearTB(menu_type menu);
