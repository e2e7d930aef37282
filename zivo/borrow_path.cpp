// The keys of the file picker: the list window's hook and the path field.
#include <algorithm>
#include <cstring>
#include <string>

#include "borrow.h"
#include "borrow_picker.h"
#include "screenkit/display.h"
#include "screenkit/keyboard.h"
#include "screenkit/keys.h"

namespace {

// The window result of a printable character typed in the list, and of
// Backspace there.
constexpr int kTypedBase = 1001;
// The picker takes one off a window result: 'A' (65) leaves as 1066, becomes 1065 there and is
// 1000 above its character. A list has at most 255 lines, so line results stay below both ranges.
constexpr int kBackspaceResult = 501;

// Takes codes 32 to 126, so the blank counts and the codes from 128 up do not.
bool printable(unsigned key) {
  const unsigned char c = ascii(key);
  return c >= ' ' && c <= '~';
}

void leave_with(sed_type sed, int result) {
  sed_SetBaton(sed, result);
  sed_ToggleExit(sed);
}

}  // namespace

int spc_men(sed_type sed, int key) {
  const unsigned k = static_cast<unsigned>(key);
  if (printable(k)) {
    leave_with(sed, ascii(k) + kTypedBase);
    return 1;
  }
  if (k == key::Backspace) {
    leave_with(sed, kBackspaceResult);
    return 1;
  }
  return wrap_round(sed, k, key::Up, key::Down);
}

void path_fenter(sed_type sed) {
  std_fenter(sed);
  const char* text = sed_GetRecord(sed, sed_GetFieldNo(sed));
  // Set after std_fenter so that this position is the one that stands.
  sed_SetRecordPos(sed, text ? static_cast<int>(std::strlen(text)) : 0);
}

void path_fkey(sed_type sed) {
  const int k = static_cast<int>(kb_Read());
  // The hooks and the field and page moves come first; a key that one of them takes does not touch
  // the text.
  if (sed_DoSpecial(sed, k) || special_key(sed, k) || inter_field(sed, k) || inter_page(sed, k)) return;

  const int fieldno = sed_GetFieldNo(sed);
  const std::string before = sed_GetRecord(sed, fieldno) ? sed_GetRecord(sed, fieldno) : "";
  std::string text = before;
  const int size = static_cast<int>(text.size());
  // Held within the text, since the erase and insert below need a position no greater than its
  // size.
  const int start = std::min(sed_GetRecordPos(sed), size);
  int pos = start;
  const unsigned key = static_cast<unsigned>(k);
  switch (key) {
    case key::Right: pos = std::min(pos + 1, size); break;
    case key::Left: pos = std::max(pos - 1, 0); break;
    case key::Home: pos = 0; break;
    case key::End: pos = size; break;
    case key::Backspace:
      // The position steps back before the erase: "abc" at 2 becomes "ac" at 1.
      if (pos > 0) text.erase(static_cast<std::size_t>(--pos), 1);
      break;
    case key::Del:
      if (pos < size) text.erase(static_cast<std::size_t>(pos), 1);
      break;
    case key::Ins:
      // The keyboard has switched its Insert state as it handed the key over.
      sed_SetCursorType(sed, kb_GetInsert() ? CURSOR_HALF : CURSOR_NORMAL);
      break;
    default:
      if (printable(key)) {
        const char c = static_cast<char>(ascii(key));
        // Insert shifts the rest right; otherwise the character under the cursor is replaced, or
        // the text grows at its end.
        if (kb_GetInsert()) text.insert(static_cast<std::size_t>(pos), 1, c);
        else if (pos < size) text[static_cast<std::size_t>(pos)] = c;
        else text.push_back(c);
      }
      pos = std::min(pos + 1, static_cast<int>(text.size()));
      break;
  }
  sed_SetRecord(sed, fieldno, text.c_str());
  // A text longer than the field's variable holds is not taken.
  if (std::strlen(sed_GetRecord(sed, fieldno)) != text.size()) {
    // Text and position both go back, so a refused key changes nothing in the field.
    sed_SetRecord(sed, fieldno, before.c_str());
    pos = start;
    hard_Bell();
  }
  sed_SetRecordPos(sed, pos);
  sed_SetBaton(sed, -1);
}

const field_funcs_struct path_funcs = {path_fenter, string_fexit, path_fkey, string_senter, string_sexit, 0};
