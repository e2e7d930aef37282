// The Define command: the type menu and the delimiter settings form.
#include "massage_define.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "bdstd.h"
#include "bdtitle.h"
#include "borrow.h"
#include "fnmenu.h"
#include "massage_help.h"
#include "massage_settings.h"
#include "massage_style.h"
#include "prteds_editors.h"
#include "prteds_reader.h"
#include "screenkit/kit.h"

std::int16_t w1 = 0;

namespace {

struct InputTypeItem {
  const char* layout;
  const char* name;      // as the status line shows it, 15 characters
  int (*parameters)();   // the parameter screen; none for DBF format
};
// In the order of the type numbers, from 1.
constexpr InputTypeItem kInputTypes[] = {
    {"@f[ASCII delimited]", "ASCII delimited", ask_delim},
    {"@f[Long records   ]", "Long records   ", ask_long_recs},
    {"@f[No returns     ]", "No returns     ", define_no_returns},
    {"@f[DBF format     ]", "DBF format     ", nullptr},
    {"@f[Cut off header ]", "Cut off header ", ask_cut},
};
constexpr int kInputTypeCount = static_cast<int>(std::size(kInputTypes));

constexpr int kTypeMenuRow = 9;
constexpr int kTypeMenuColumn = 25;
constexpr int kTypeMenuWidth = 30;

// No returns records longer than this are cut into sub-record lines.
constexpr int kNoReturnsLineMax = 256;

// The delimiter form: 4 positions for the delimiter, 1 for the answer.
constexpr std::size_t kDelimiterPositions = 4;
constexpr int kFormRow = 2;
// Each field on its own line and each followed by an empty line; the kit
// sizes a window to its last written row, which would drop the last one.
constexpr int kFormRows = 4;
constexpr int kFormWidth = 72;
constexpr const char* kFormTitle = "Settings for ASCII delimited input   (F3=Accept)";
constexpr const char* kDelimiterPrompt = "Unprintable characters can be entered as \\nnn (e.g. TAB = \\009)";
constexpr const char* kQuotePrompt = "Remove quotes that surround non-numeric fields";
constexpr const char* kQuoteAnswers = "Y,y,N,n";

// The tone of a delimiter text that is refused.
void refuse_delimiter() { hard_Sound(1500, 1); }

// Runs the type menu with the cursor on the current type; its result.  A
// type chosen is stored at once and shown in the status line.
std::int16_t run_type_menu() {
  menu_type menu = menu_Open();
  for (int i = 0; i < kInputTypeCount; ++i) {
    if (i > 0) menu_Printf(menu, "\n");
    menu_Printf(menu, kInputTypes[i].layout, nullptr, &gmenu_funcs);
  }
  menu_Flush(menu);
  sed_type sed = sed_ReallyOpen(menu, sedwin_Class);
  color_me(sed, 1);
  sed_SetLabel(sed, kHelpDefineMenu);
  // Placed before the frame is attached: the items start there, and the
  // frame and title grow around them.
  bord_SetPosition(sed, kTypeMenuRow, kTypeMenuColumn);
  win_SetBorder(sed, bd_title);
  sed_SetWidth(sed, kTypeMenuWidth);
  bord_SendMsg(sed, BDM_SETTITLE, const_cast<char*>("Select type of input file"), nullptr);
  if (type >= 1 && type <= kInputTypeCount) sed_GotoField(sed, type - 1);
  sed_Draw(sed);
  const std::int16_t chosen = static_cast<std::int16_t>(win_Go(sed));
  if (chosen >= 1 && chosen <= kInputTypeCount) {
    type = chosen;
    std::snprintf(plabel, sizeof plabel, "%s", kInputTypes[chosen - 1].name);
    put_status_text(STATUS_TYPE_COLUMN, plabel);
  }
  obj_Close(sed);
  return chosen;
}

// The delimiter an accepted text gives, or false when the text breaks the
// "\nnn" rule.  Leading blanks do not count; an empty text is the blank.
bool delimiter_of(char* text, char* chosen) {
  strpreclip(text);
  const std::size_t length = std::strlen(text);
  if (length <= 1) {
    *chosen = length == 0 ? ' ' : text[0];
    return true;
  }
  if (!decipher(text)) return false;
  *chosen = pr_setout[0];
  return true;
}

}  // namespace

std::string delimiter_text(char shown) {
  const unsigned char code = static_cast<unsigned char>(shown);
  if (code >= 32 && code <= 126) return std::string(1, shown);
  char text[8];
  std::snprintf(text, sizeof text, "\\%03u", static_cast<unsigned>(code));
  return text;
}

void define_massage() {
  put_status_text(STATUS_WORD_COLUMN, "DEFINE   ");
  for (;;) {
    w1 = run_type_menu();
    if (w1 < 1 || w1 > kInputTypeCount) return;
    int (*parameters)() = kInputTypes[w1 - 1].parameters;
    // Accepted, or nothing to ask: done.  Cancelled: the menu again.
    if (!parameters || parameters()) return;
  }
}

int define_no_returns() {
  if (!ask_no_returns()) return 0;
  if (no_return_width <= kNoReturnsLineMax) return 1;
  // The sub-record lines are set on the record that the record-length
  // editor showed, cut to one record.
  nowptr = inrec;
  if (std::strlen(inrec) > static_cast<std::size_t>(no_return_width)) inrec[no_return_width] = '\0';
  return get_subrecs();
}

int ask_delim() {
  char delimiter_field[kDelimiterPositions + 1];
  std::snprintf(delimiter_field, sizeof delimiter_field, "%s", delimiter_text(delimiter).c_str());
  char quote_answer[2] = {keep_quotes == 1 ? 'N' : 'Y', '\0'};

  menu_type menu = menu_Open();
  menu_Printf(menu, "  Delimiter character   @fd1[####]\n\n", delimiter_field, &string_funcs, kDelimiterPrompt);
  menu_Printf(menu, "  Are character fields  \"quoted\"?   @fd2[#]\n", quote_answer, &string_funcs, kQuotePrompt,
              kQuoteAnswers);
  menu_Flush(menu);
  sed_type sed = sed_ReallyOpen(menu, sedwin_Class);
  color_me(sed, 1);
  win_SetBorder(sed, bd_std);
  sed_SetSpecial(sed, spc_defaults);
  sed_SetWidth(sed, kFormWidth);
  sed_SetHeight(sed, kFormRows);
  bord_SendMsg(sed, BDM_SETTITLE, const_cast<char*>(kFormTitle), nullptr);
  sed_SetLabel(sed, kHelpDelimiterForm);
  bord_SetPosition(sed, kFormRow, 0);

  for (;;) {
    sed_Draw(sed);
    if (win_Go(sed) == 0) {
      obj_Close(sed);
      return 0;
    }
    // The answer counts on every accept, also one whose delimiter text is
    // then refused.
    keep_quotes = quote_answer[0] == 'N' || quote_answer[0] == 'n' ? 1 : 0;
    char chosen;
    if (delimiter_of(delimiter_field, &chosen)) {
      delimiter = chosen;
      obj_Close(sed);
      return 1;
    }
    refuse_delimiter();
  }
}
