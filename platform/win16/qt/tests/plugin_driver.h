// Opens the Qt plugin the way the Windows layer does and gives tests a
// scratch directory with a script and a log.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "win16/ui_backend.h"

namespace win16ui::testing {

// The plugin's backend, loaded once per process; the test fails when it
// cannot be opened.
const Win16UiBackend* QtBackend();

class ScriptedSession {
 public:
  ScriptedSession();  // a fresh directory, named in WIN16_UI_SCRIPT and WIN16_UI_LOG
  ~ScriptedSession();
  ScriptedSession(const ScriptedSession&) = delete;
  ScriptedSession& operator=(const ScriptedSession&) = delete;

  void Script(const std::vector<std::string>& lines) const;
  std::vector<std::string> LogLines() const;  // every line of the log
  // The fields of the one log line the test expects.
  std::vector<std::string> OnlyLogFields() const;
  std::filesystem::path MakeFile(const std::string& relative) const;  // with its directories
  // A file under the directory whose whole path is exactly `length`
  // characters long, made with the directories it needs.
  std::filesystem::path MakeFileWithPathLength(std::size_t length) const;
  const std::filesystem::path& Dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
};

std::vector<std::string> SplitFields(const std::string& line);

// The fields of a file dialog's log line, after "filedialog": title, start
// directory, initial file name, default extension, filter position, filter,
// then the answers, the last one ending the dialog.
enum DialogLogField { kTitle = 1, kDir, kFile, kExt, kPosition, kFilter, kFirstAnswer };

}  // namespace win16ui::testing
