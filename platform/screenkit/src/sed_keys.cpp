// The kit's common key handling and its standard field functions.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core.h"
#include "screenkit/display.h"
#include "screenkit/help.h"
#include "screenkit/keyboard.h"
#include "screenkit/keys.h"
#include "screenkit/sed.h"
#include "sed_internal.h"

using namespace screenkit::detail;

bool special_key(sed_type sed, int key) {
  if (!sed || static_cast<unsigned>(key) != key::F1) return false;
  // Help counts fields from 1, while fieldno counts from 0.
  help_Show(sed->label, sed->fieldno + 1);
  return true;
}

// Only asks for the exit; win_Go acts on it after the key handler returns. The result is true so
// that a handler can return it directly as "key taken".
static bool LeaveWith(sed_type sed, int value) {
  sed->baton = value;
  sed->exiting = true;
  return true;
}

// True means the key was taken, even when the move was refused or there was nowhere to go, so that
// no later handler sees it.
bool inter_field(sed_type sed, int key) {
  if (!sed) return false;
  const int count = sed_GetFieldCount(sed);
  switch (static_cast<unsigned>(key)) {
    case key::Esc:
      return LeaveWith(sed, 0);
    case key::Up:
      if (sed->fieldno > 0) sed_GotoField(sed, sed->fieldno - 1);
      return true;
    case key::Down:
      if (sed->fieldno + 1 < count) sed_GotoField(sed, sed->fieldno + 1);
      return true;
    case key::Enter:
      if (sed->fieldno + 1 < count) {
        sed_GotoField(sed, sed->fieldno + 1);
        return true;
      }
      // The baton is the field number plus 1, which keeps 0 for Esc: Enter on the last of 3 fields
      // gives 3. A baton other than 0 also makes win_Go ask the field's fexit before the exit
      // stands.
      return LeaveWith(sed, sed->fieldno + 1);
    default:
      return false;
  }
}

namespace {

// The field nearest to the current one in a direction: rows first, then
// the distance between columns.
int Neighbour(sed_type sed, int drow, int dcol) {
  if (sed_GetFieldCount(sed) == 0) return -1;
  const auto& fields = sed->menu->fields;
  // The index is used unclamped, so fieldno must be that of an existing field.
  const field_struct& here = fields[sed->fieldno];
  int best = -1;
  long best_score = 0;
  for (size_t i = 0; i < fields.size(); ++i) {
    const field_struct& f = fields[i];
    if (static_cast<int>(i) == sed->fieldno) continue;
    long score;
    if (drow != 0) {
      int rows = (f.row - here.row) * drow;
      if (rows <= 0) continue;
      // One row outweighs any column distance below 10000. From row 2, column 10, a field at row
      // 3, column 40 scores 10030 and one at row 4, column 10 scores 20000, so the nearer row
      // wins. On equal scores the lower field number stays.
      score = rows * 10000L + std::abs(f.col - here.col);
    } else {
      if (f.row != here.row) continue;
      int cols = (f.col - here.col) * dcol;
      if (cols <= 0) continue;
      score = cols;
    }
    if (best < 0 || score < best_score) {
      best = static_cast<int>(i);
      best_score = score;
    }
  }
  return best;
}

}  // namespace

// The arrows go by place on the screen, Tab and Shift-Tab by field number. Nothing wraps at the
// edges, and Enter is not taken here, so it is left for the caller.
bool inter_field_grid(sed_type sed, int key) {
  if (!sed) return false;
  const int count = sed_GetFieldCount(sed);
  int target = -1;
  switch (static_cast<unsigned>(key)) {
    case key::Esc: return LeaveWith(sed, 0);
    case key::Up: target = Neighbour(sed, -1, 0); break;
    case key::Down: target = Neighbour(sed, 1, 0); break;
    case key::Left: target = Neighbour(sed, 0, -1); break;
    case key::Right: target = Neighbour(sed, 0, 1); break;
    case key::Tab: target = sed->fieldno + 1 < count ? sed->fieldno + 1 : -1; break;
    case key::ShiftTab: target = sed->fieldno > 0 ? sed->fieldno - 1 : -1; break;
    default: return false;
  }
  if (target >= 0) sed_GotoField(sed, target);
  return true;
}

bool inter_page(sed_type sed, int key) {
  if (!sed) return false;
  const unsigned k = static_cast<unsigned>(key);
  if (k != key::PgUp && k != key::PgDn) return false;
  const int count = sed_GetFieldCount(sed);
  if (count == 0) return true;
  const auto& fields = sed->menu->fields;
  const int here = fields[sed->fieldno].row;
  int target = -1;
  if (k == key::PgDn) {
    // A page is the height of the sed: from row 3 in a height of 10, the first field in number
    // order at row 13 or below is taken, or the last field when there is none. PgUp mirrors this
    // from the end of the list.
    const int wanted = here + sed->height;
    for (int i = 0; i < count; ++i)
      if (fields[i].row >= wanted) {
        target = i;
        break;
      }
    if (target < 0) target = count - 1;
  } else {
    const int wanted = here - sed->height;
    for (int i = count - 1; i >= 0; --i)
      if (fields[i].row <= wanted) {
        target = i;
        break;
      }
    if (target < 0) target = 0;
  }
  sed_GotoField(sed, target);
  return true;
}

// --- Standard field functions ---------------------------------------------------

static void PromptOfField(sed_type sed) {
  field_struct* field = CurrentField(sed);
  sed_Prompt(sed, field ? field_GetData(field, 0) : nullptr);
}

void std_fenter(sed_type sed) {
  if (!sed) return;
  sed->cursor_hidden = false;
  PromptOfField(sed);
}

void stdNoCur_fenter(sed_type sed) {
  if (!sed) return;
  sed->cursor_hidden = true;
  PromptOfField(sed);
}

bool std_fexit(sed_type) { return true; }

void string_senter(sed_type sed, int fieldno) {
  if (field_type field = sed_GetField(sed, fieldno)) LoadFromVar(*field);
}

void string_sexit(sed_type sed, int fieldno) {
  field_type field = sed_GetField(sed, fieldno);
  if (!field || !field->var || field->var_readonly) return;
  const size_t cap = VarCapacity(*field);
  if (cap == 0) return;
  // One byte is kept for the terminator, so a variable of 10 bytes gets at most 9 characters. Here
  // the edited text reaches the program's variable; until then only the record has changed.
  size_t n = std::min(field->record.size(), cap - 1);
  std::memcpy(field->var, field->record.data(), n);
  field->var[n] = '\0';
}

bool string_fexit(sed_type sed) {
  field_struct* field = CurrentField(sed);
  const char* allowed = field ? field_GetData(field, 1) : nullptr;
  if (!allowed) return true;
  std::string answer = field->record;
  // Trailing blanks do not count in the answer. For an answer of blanks only, the search gives
  // npos, which plus 1 is 0, and the whole text is erased.
  answer.erase(answer.find_last_not_of(' ') + 1);
  std::string list = allowed;
  size_t start = 0;
  for (;;) {
    size_t comma = list.find(',', start);
    // Items must match exactly, case and blanks included. The list "Y,N," has an empty last item,
    // so it lets an empty answer through as well.
    if (list.substr(start, comma == std::string::npos ? std::string::npos : comma - start) == answer) return true;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  hard_Bell();
  sed_Prompt(sed, "Invalid Entry");
  sed->prompt_restore = true;
  // The cursor stays, and the next answer typed replaces the refused one.
  sed->first_key = true;
  return false;
}

void string_fkey(sed_type sed) {
  const int k = static_cast<int>(kb_Read());
  // The refusal message stays up until the next key, whatever key that is; the field's own prompt
  // is put back before the key is acted on.
  if (sed->prompt_restore) {
    sed->prompt_restore = false;
    PromptOfField(sed);
  }
  // These handlers may have moved to another field or asked for the exit, so after a taken key
  // nothing below may touch the field or the cursor.
  if (sed_DoSpecial(sed, k) || special_key(sed, k) || inter_field(sed, k) || inter_page(sed, k)) return;
  field_struct* field = CurrentField(sed);
  if (!field) return;
  std::string& rec = field->record;
  const int positions = field->positions();
  const int limit = TextLimit(*field);
  // The cursor never goes past the last character the field can hold. With a limit of 5, typing
  // "abcde" leaves it on the "e" at 4, and the next character typed over replaces that "e".
  const int last = std::max(0, limit - 1);
  int pos = std::min(sed->rec_pos, static_cast<int>(rec.size()));
  const unsigned char c = ascii(static_cast<unsigned>(k));
  const bool printable = c >= 32 && c != 127 && (static_cast<unsigned>(k) & 0xFF) != 0;
  switch (static_cast<unsigned>(k)) {
    case key::Backspace:
      if (pos > 0) rec.erase(static_cast<size_t>(--pos), 1);
      break;
    case key::Del:
      if (pos < static_cast<int>(rec.size())) rec.erase(static_cast<size_t>(pos), 1);
      break;
    case key::Home: pos = 0; break;
    case key::End: pos = std::min(static_cast<int>(rec.size()), last); break;
    case key::Left: if (pos > 0) --pos; break;
    case key::Right: if (pos < std::min(static_cast<int>(rec.size()), last)) ++pos; break;
    default:
      if (!printable || positions == 0 || limit == 0) break;
      // The old text is cleared before the room is checked, so a full field still takes a new
      // answer in insert mode.
      if (sed->first_key) {
        rec.clear();
        pos = 0;
      }
      if (kb_GetInsert()) {
        if (static_cast<int>(rec.size()) >= limit) {
          hard_Bell();
          break;
        }
        rec.insert(static_cast<size_t>(pos), 1, static_cast<char>(c));
      } else if (pos < static_cast<int>(rec.size())) {
        rec[static_cast<size_t>(pos)] = static_cast<char>(c);
      } else {
        // The cursor is at the end of the text here and no further than limit - 1, so there is
        // room for one more character.
        rec.push_back(static_cast<char>(c));
      }
      ++pos;
      break;
  }
  // Any editing or cursor key ends the replacing too: after Home or an arrow, typing changes the
  // old text instead of clearing it.
  sed->first_key = false;
  sed->rec_pos = std::clamp(pos, 0, last);
  KeepCursorShown(sed);
  Invalidate();
}

const field_funcs_struct string_funcs = {std_fenter, string_fexit, string_fkey, string_senter, string_sexit, 0};
// With no senter, ReloadField falls back to the variable, and with no sexit nothing is written
// back. Keys go straight to DefaultFieldKey, so such a field can be chosen but not edited.
const field_funcs_struct box_funcs = {stdNoCur_fenter, std_fexit, DefaultFieldKey, nullptr, nullptr, 0};

// --- Mouse handlers -------------------------------------------------------------

static int FieldAt(sed_type sed, const mev_struct* mev) {
  const int count = sed_GetFieldCount(sed);
  for (int i = 0; i < count; ++i) {
    const field_struct& f = sed->menu->fields[i];
    int r = sed->row + f.row - sed->scroll_row;
    int c0 = sed->col + f.col - sed->scroll_col;
    // A field of no width still counts as one cell, so that the mouse can reach it. Where fields
    // overlap, the lowest number wins.
    int width = std::max(1, f.width());
    if (f.row - sed->scroll_row < 0 || f.row - sed->scroll_row >= sed->height) continue;
    if (mev->row == r && mev->col >= c0 && mev->col < c0 + width) return i;
  }
  return -1;
}

unsigned sedmou_Track(sed_type sed, const mev_struct* mev) {
  if (!sed || !mev) return 0;
  int field = FieldAt(sed, mev);
  if (field < 0) return key::MouseThere;
  sed_GotoField(sed, field);
  return key::MouseHere;
}

// Unlike sedmou_Track, this one answers for the whole screen: outside the box it gives Esc, which
// leaves the sed if it reaches inter_field, and inside the box but off the fields it gives 0.
unsigned sedmou_GreedyTrack(sed_type sed, const mev_struct* mev) {
  if (!sed || !mev) return 0;
  int field = FieldAt(sed, mev);
  if (field >= 0) {
    sed_GotoField(sed, field);
    return key::MouseHere;
  }
  opbox box;
  bord_GetBox(sed, &box);
  // The box is given as offsets from the sed's inside corner, with both ends included.
  bool inside = mev->row >= sed->row + box.toprow && mev->row <= sed->row + box.botrow &&
                mev->col >= sed->col + box.leftcol && mev->col <= sed->col + box.rightcol;
  return inside ? 0 : key::Esc;
}
