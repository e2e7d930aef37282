// The file picker: its windows and the way between them.
#include "borrow_picker.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "bdtitle.h"
#include "borrow.h"
#include "borrow_listing.h"
#include "dos/file_services.h"
#include "dos/stream.h"
#include "fnmenu.h"
#include "massage_style.h"
#include "screenkit/display.h"

namespace {

constexpr int kPickerHelp = 9;
constexpr int kExistsHelp = 38;
constexpr int kTopRow = 1;
constexpr int kMostListLines = 15;
constexpr int kExistsWidth = 42;
// The frame of the list with a mouse draws its title between two blanks in
// its top line.
constexpr std::size_t kWidestMouseTitle = kWidestList - 2;
// Window results of the list beyond its lines (see spc_men).
constexpr int kBackspaceLine = 500;
constexpr int kTypedLine = 1000;

// The path field's variable: the list pattern as the field shows it.
char path_text[FNAME_SIZE];

void place(sed_type sed, const std::string& title) {
  if (!title.empty()) bord_SendMsg(sed, BDM_SETTITLE, const_cast<char*>(title.c_str()), nullptr);
  bord_SetPosition(sed, kTopRow, 0);
}

// Runs a window to its end and closes it; its result less one.
int run_and_close(sed_type sed) {
  const int result = win_Go(sed);
  obj_Close(sed);
  return result - 1;
}

bool ends_in_separator(const std::string& text) { return !text.empty() && is_separator(text.back()); }

// The part of a path up to and including its last separator.
std::string directory_part(const std::string& path) {
  const std::size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// A regular file that opens for reading: what a FIFO, a device or a socket
// would do when read is not the picker's to find out.
bool opens_for_reading(const char* name) {
  std::uint16_t attributes;
  if (!dos::GetFileAttributes(name, attributes)) return false;
  if ((attributes & (dos::kAttributeDirectory | dos::kAttributeSystem)) != 0) return false;
  dos::Stream probe;
  return probe.open(name, "rb");
}

// Whether an output file of that name is there already, readable or not.
bool exists(const char* name) {
  std::uint16_t attributes;
  return dos::GetFileAttributes(name, attributes) && (attributes & dos::kAttributeDirectory) == 0;
}

bool set_fname(const std::string& name) {
  if (name.size() >= sizeof fname) return false;
  std::memcpy(fname, name.c_str(), name.size() + 1);
  return true;
}

class file_picker {
 public:
  file_picker(const char* prompt, const char* directory, const char* extension, int mode)
      : prompt_(prompt ? prompt : ""), directory_(directory ? directory : ""),
        extension_(extension ? extension : ""), input_(mode == 1) {}

  int run() {
    step next = step::new_directory;
    for (;;) {
      switch (next) {
        case step::new_directory: next = new_directory(); break;
        case step::list: next = list(); break;
        case step::path_entry: next = path_entry(); break;
        case step::try_name: next = try_name(); break;
        case step::exists_box: next = exists_box(); break;
        case step::chosen: return 0;
        case step::cancelled: return 1;
      }
    }
  }

 private:
  enum class step { new_directory, list, path_entry, try_name, exists_box, chosen, cancelled };

  step new_directory() {
    if (!directory_.empty() && !ends_in_separator(directory_)) directory_ += '/';
    pattern_ = directory_ + "*." + extension_;
    return step::list;
  }

  std::string list_title() const {
    std::string pattern = shown_text(pattern_);
    if (mouse == 1) {
      std::string prompt = prompt_;
      if (!prompt.empty()) prompt[0] = capital(prompt[0]);
      // This title has one line, in the frame: of a long path the end is
      // what tells where the list is.
      const std::size_t room = kWidestMouseTitle > prompt.size() + 1 + 3 ? kWidestMouseTitle - prompt.size() - 1 : 3;
      if (pattern.size() > room) pattern = "..." + pattern.substr(pattern.size() - (room - 3));
      return prompt + ":" + pattern;
    }
    return "Name of " + prompt_ + ":\n" + pattern;
  }

  step list() {
    const std::vector<picker_entry> table = build_entries(directory_, pattern_);
    if (table.empty()) return step::path_entry;

    const std::string title = list_title();
    const list_columns columns = columns_of(table);
    menu_type menu = menu_Open();
    for (const picker_entry& entry : table) add_list_line(menu, entry, columns);
    menu_Flush(menu);
    sed_type sed = sed_ReallyOpen(menu, sedwin_Class);
    color_me(sed, 0);
    if (mouse == 1) {
      win_SetBorder(sed, bd_mouse);
      sed_SetMouse(sed, sedmou_GreedyTrack);
    } else {
      win_SetBorder(sed, bd_title);
    }
    sed_SetHeight(sed, std::min(static_cast<int>(table.size()), kMostListLines));
    sed_SetWidth(sed, list_width(title, columns));
    sed_SetLabel(sed, kPickerHelp);
    sed_SetSpecial(sed, spc_men);
    place(sed, title);
    const int k = run_and_close(sed);

    if (k < 0) return step::path_entry;
    if (k == kBackspaceLine) return parent();
    if (k >= kTypedLine) {
      pattern_ = directory_ + static_cast<char>(k - kTypedLine);
      return step::path_entry;
    }
    if (static_cast<std::size_t>(k) >= table.size()) return step::path_entry;
    const picker_entry& chosen = table[static_cast<std::size_t>(k)];
    switch (chosen.what) {
      case picker_entry::kind::parent: return parent();
      case picker_entry::kind::directory:
        directory_ += chosen.name;
        return step::new_directory;
      case picker_entry::kind::file:
        if (!set_fname(directory_ + chosen.name)) return refuse();
        return step::try_name;
    }
    return step::path_entry;
  }

  step parent() { return parent_directory(directory_) ? step::new_directory : step::path_entry; }

  step path_entry() {
    const std::string shown = shown_text(pattern_);
    std::snprintf(path_text, sizeof path_text, "%s", shown.c_str());
    menu_type menu = menu_Open();
    menu_Printf(menu, "Name of %s:\n@f[@[50,#]]", prompt_.c_str(), path_text, &path_funcs);
    menu_Flush(menu);
    sed_type sed = sed_ReallyOpen(menu, sedwin_Class);
    color_me(sed, 0);
    win_SetBorder(sed, bd_plain);
    sed_SetLabel(sed, kPickerHelp);
    place(sed, "");
    if (run_and_close(sed) < 0) return step::cancelled;

    pattern_ = host_text(path_text, directory_);
    if (pattern_.find('*') != std::string::npos) {
      // The pattern lists its own directory, the extension aside.
      directory_ = directory_part(pattern_);
      return step::list;
    }
    if (pattern_.empty()) return step::path_entry;
    if (!set_fname(pattern_)) return refuse();
    return step::try_name;
  }

  step try_name() {
    const bool found = input_ ? opens_for_reading(fname) : exists(fname);
    if (found) return input_ ? step::chosen : step::exists_box;
    // The extension goes on a name whose own part has no dot yet.
    const std::string name = fname;
    const std::size_t own = name.find_last_of("/\\");
    const bool dotted = name.find('.', own == std::string::npos ? 0 : own + 1) != std::string::npos;
    if (!dotted && !extension_.empty() && extension_ != "*" && set_fname(name + "." + extension_))
      return step::try_name;
    return input_ ? refuse() : step::chosen;
  }

  // A name that will not do: a beep, and the path entry again with the text
  // as it was typed.
  step refuse() {
    hard_Sound(1500, 1);
    return step::path_entry;
  }

  step exists_box() {
    menu_type menu = menu_Open();
    menu_Printf(menu, "@f[Cancel]\n", nullptr, &menu_funcs);
    menu_Printf(menu, "@f[Replace]", nullptr, &menu_funcs);
    menu_Flush(menu);
    sed_type sed = sed_ReallyOpen(menu, sedwin_Class);
    color_me(sed, 1);
    win_SetBorder(sed, bd_title);
    sed_SetHeight(sed, 2);
    sed_SetWidth(sed, kExistsWidth);
    sed_SetLabel(sed, kExistsHelp);
    place(sed, shown_text(fname) + " exists");
    return run_and_close(sed) == 1 ? step::chosen : step::path_entry;
  }

  const std::string prompt_;
  std::string directory_;  // the directory text: "" or ending in a separator
  std::string pattern_;    // the list pattern, or the text typed
  const std::string extension_;
  const bool input_;
};

}  // namespace

int ask_file(const char* prompt, const char* directory, const char* extension, int mode) {
  return file_picker(prompt, directory, extension, mode).run();
}
