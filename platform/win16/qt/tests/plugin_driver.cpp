/*
 * Loads the plugin for the tests and gives each session a directory with its script and log. A
 * ScriptedSession names both files in the environment, writes the answers, and reads back what was
 * logged. Because the environment belongs to the process, only one session should be alive at a
 * time.
 */
#include "plugin_driver.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace win16ui::testing {

namespace fs = std::filesystem;

// The lambda runs once, so a failed load is remembered and reported at every call. The plugin is
// not closed again, because the backend points into it.
const Win16UiBackend* QtBackend() {
  static const Win16UiBackend* backend = [] () -> const Win16UiBackend* {
    // Tests never put a window on the user's screen.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    void* plugin = dlopen(WIN16_QT_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    if (plugin == nullptr) return nullptr;
    auto entry = reinterpret_cast<Win16UiBackendEntry>(dlsym(plugin, WIN16_UI_BACKEND_ENTRY));
    return entry ? entry() : nullptr;
  }();
  EXPECT_NE(backend, nullptr) << dlerror();
  return backend;
}

ScriptedSession::ScriptedSession() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "_" + test->name();
  // Names of parameterized tests contain slashes, which would otherwise make further directories.
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  dir_ = fs::temp_directory_path() / ("win16_qt_" + std::to_string(::getpid())) / name;
  // A test may open several sessions one after another under the same name, and each has to start
  // without the last one's log.
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  ::setenv("WIN16_UI_SCRIPT", (dir_ / "script").c_str(), 1);
  ::setenv("WIN16_UI_LOG", (dir_ / "log").c_str(), 1);
  Script({});
}

ScriptedSession::~ScriptedSession() {
  ::unsetenv("WIN16_UI_SCRIPT");
  ::unsetenv("WIN16_UI_LOG");
  std::error_code ignored;
  // This removes the directory of the whole process. The error code keeps the destructor from
  // throwing.
  fs::remove_all(dir_.parent_path(), ignored);
}

void ScriptedSession::Script(const std::vector<std::string>& lines) const {
  std::ofstream script(dir_ / "script", std::ios::binary);
  for (const std::string& line : lines) script << line << '\n';
}

std::vector<std::string> ScriptedSession::LogLines() const {
  std::ifstream log(dir_ / "log", std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> ScriptedSession::OnlyLogFields() const {
  const std::vector<std::string> lines = LogLines();
  EXPECT_EQ(lines.size(), 1u);
  // EXPECT_EQ does not stop the function, so an empty log has to be handled here.
  return lines.empty() ? std::vector<std::string>{} : SplitFields(lines.back());
}

fs::path ScriptedSession::MakeFile(const std::string& relative) const {
  const fs::path path = dir_ / relative;
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "report\n";
  return path;
}

// Adds directories of 41 characters, slash included, until at most 50 are left for the file name.
// For 259 and a start of 60 the path grows to 224, which leaves 34: thirty "f" and ".txt". The
// length must exceed the directory's by at least 5.
fs::path ScriptedSession::MakeFileWithPathLength(std::size_t length) const {
  fs::path path = dir_;
  while (path.string().size() + 1 + 50 < length) path /= std::string(40, 'd');
  const std::size_t rest = length - path.string().size() - 1;
  path /= std::string(rest - 4, 'f') + ".txt";
  return MakeFile(fs::relative(path, dir_).string());
}

std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  // An empty field in the middle is kept, one after a final tab is not. Escapes are left as they
  // are.
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  return fields;
}

}  // namespace win16ui::testing
