// ZAPTRIAL as a user runs it, on Qt's offscreen platform, answered by a
// script: the intro dialog's choices, the removal over the WIN.INI entries
// and disks it may meet, and the boxes it shows, as their log records them.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "plugin_driver.h"
#include "trial_fixture.h"

namespace zaptrial::testing {
namespace {

using Fields = std::vector<std::string>;
using win16ui::testing::SplitFields;

constexpr char kProgName[] = "Tabulon for Windows Demo Un-install";
constexpr char kExclamation[] = "MB_OK|MB_ICONEXCLAMATION|MB_APPLMODAL";
constexpr char kStop[] = "MB_OK|MB_ICONSTOP|MB_APPLMODAL";

Fields IntroLine(const Fields& answers) {
  Fields line = {"dialog", kProgName,
                 "The Tabulon demo occupies approximately 7MB space on your hard disk.  This program removes the "
                 "demo files from your disk and also removes the demo icon from your Tabulon program group.",
                 "To remove the Tabulon demo select Continue, otherwise select Exit.", "E&xit", "&Continue"};
  line.insert(line.end(), answers.begin(), answers.end());
  return line;
}

Fields BoxLine(const std::string& caption, const std::string& text, const std::string& style) {
  return {"messagebox", caption, text, style, "ok"};
}

Fields SuccessBox() { return BoxLine(kProgName, "Un-install was successful!", kExclamation); }
Fields AlreadyRemovedBox() {
  return BoxLine(kProgName, "The Tabulon demo has already been removed.  Press OK to exit.", kExclamation);
}
Fields NoDemoBox(const std::string& place) {
  return BoxLine(kProgName, "No Tabulon demo was found in " + place + ".  No files were deleted.  Press OK to exit.",
                 kExclamation);
}
Fields NotAllDeletedBox(const std::string& directory, int error) {
  return BoxLine(directory,
                 std::string(std::strerror(error)) +
                     "\nCannot delete all of the files in the Tabulon demo directory.  You may not have the proper "
                     "access rights to the directory.",
                 kStop);
}

// A log line's fields with the log's escapes (\\, \t, \r, \n) undone.
Fields LogFields(const std::string& line) {
  Fields fields = SplitFields(line);
  for (std::string& field : fields) {
    std::string text;
    for (std::size_t i = 0; i < field.size(); ++i) {
      if (field[i] != '\\' || i + 1 == field.size()) {
        text += field[i];
        continue;
      }
      const char escaped = field[++i];
      text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped == 'r' ? '\r' : escaped;
    }
    field = text;
  }
  return fields;
}

struct Outcome {
  int status = -1;
  std::string error;
  std::vector<Fields> log;
};

class ZaptrialRun : public TrialInstallation {
 protected:
  void SetUp() override {
    TrialInstallation::SetUp();
    // Another program's files on drive C, some of them named as the trial's
    // are: nothing of them may go.
    for (const char* name : {"ABRUN.DLL", "QLXSB.SBK", "TBSYS.SBK", "README.TXT"})
      WriteFile(OnDriveC("TOOLBOOK") / name, name);
  }

  // Starts ZAPTRIAL with its own script and log, named after `tag`.
  std::unique_ptr<Child> Start(const std::vector<std::string>& script, const std::string& tag = "zaptrial") {
    WriteScript(tag, script);
    ::setenv("WIN16_UI_SCRIPT", (root_ / (tag + ".script")).c_str(), 1);
    ::setenv("WIN16_UI_LOG", (root_ / (tag + ".log")).c_str(), 1);
    return std::make_unique<Child>(ZAPTRIAL_PATH, std::vector<std::string>{});
  }

  // Writes the script anew in one step, so that a running copy reads it
  // whole, from its first line.
  void WriteScript(const std::string& tag, const std::vector<std::string>& lines) const {
    const fs::path script = root_ / (tag + ".script");
    const fs::path fresh = root_ / (tag + ".script.new");
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    WriteFile(fresh, text);
    fs::rename(fresh, script);
  }

  Outcome Finish(Child& child, const std::string& tag = "zaptrial") const {
    Outcome run;
    run.status = child.Wait();
    run.error = child.error;
    std::istringstream log(ReadFile(root_ / (tag + ".log")));
    for (std::string line; std::getline(log, line);) run.log.push_back(LogFields(line));
    return run;
  }

  Outcome Zaptrial(const std::vector<std::string>& script) { return Finish(*Start(script)); }

  fs::path WinIni() const { return windows_ / "WIN.INI"; }

  // The files of the trial that are still in `directory`.
  static std::vector<std::string> TrialFilesIn(const fs::path& directory) {
    std::vector<std::string> left;
    for (const std::string& name : TrialFiles())
      if (fs::exists(fs::symlink_status(directory / name))) left.push_back(name);
    return left;
  }

  void ExpectBystandersUntouched() const {
    for (const char* name : {"ABRUN.DLL", "QLXSB.SBK", "TBSYS.SBK", "README.TXT"})
      EXPECT_EQ(ReadFile(OnDriveC("TOOLBOOK") / name), name) << name;
  }
};

// The intro dialog's answers that leave everything as it was.
struct IntroCase {
  const char* name;
  std::vector<std::string> script;
  Fields answers;  // as the dialog's log line records them
};

void PrintTo(const IntroCase& c, std::ostream* out) { *out << c.name; }

class ZaptrialIntro : public ZaptrialRun, public ::testing::WithParamInterface<IntroCase> {};

TEST_P(ZaptrialIntro, EndsWithoutChangingAnything) {
  StartProgman();
  MakeTrial(OnDriveC("QLXDEMO"));
  const std::string winIni = "[ToolBook]\r\nstartupSysBooks=C:\\QLXDEMO\\QLXSB.SBK\r\n";
  WriteFile(WinIni(), winIni);

  const Outcome run = Zaptrial(GetParam().script);
  EXPECT_EQ(run.status, 0) << run.error;
  EXPECT_EQ(run.log, std::vector<Fields>{IntroLine(GetParam().answers)});
  EXPECT_EQ(Progman({"--list"}), kInstalledList);
  EXPECT_EQ(ReadFile(WinIni()), winIni);
  EXPECT_EQ(TrialFilesIn(OnDriveC("QLXDEMO")), TrialFiles());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ZaptrialIntro,
    ::testing::Values(IntroCase{"Exit", {"button Exit"}, {"button Exit"}},
                      IntroCase{"EnterAtOnceIsExit", {"ok"}, {"button Exit"}},
                      IntroCase{"EscIsIgnoredThenExit", {"cancel", "wait 200", "button Exit"},
                                {"cancel", "button Exit"}},
                      IntroCase{"NobodyAnsweringIsExit", {}, {"cancel", "button Exit"}}),
    [](const auto& info) { return std::string(info.param.name); });

// How the trial's directory stands before the removal.
enum class Disk {
  kNoTrial,          // no trial directory at all
  kTrial,            // the 49 files
  kTrialLowerCase,   // the 49 files and the directory's name in other letter cases
  kSomeFilesMissing, // every other file, the trial's book among those left
  kStrangersFile,    // the 49 files and a file of the user's own
};

enum class After {
  kRemoved,         // the directory is gone
  kFilesGone,       // the trial's files are gone, the directory stays
  kUntouched,       // every file is there still
};

struct RemovalCase {
  const char* name;
  std::optional<std::string> winIni;  // none: there is no WIN.INI
  std::string directory;              // the trial's folder on drive C
  Disk disk;
  Fields box;
  After after;
  std::optional<std::string> winIniAfter;  // none: as it was
};

void PrintTo(const RemovalCase& c, std::ostream* out) { *out << c.name; }

std::string Lower(const std::string& name) {
  std::string lower = name;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

class ZaptrialRemoval : public ZaptrialRun, public ::testing::WithParamInterface<RemovalCase> {
 protected:
  fs::path TrialFolder() const {
    const RemovalCase& c = GetParam();
    return OnDriveC(c.disk == Disk::kTrialLowerCase ? "QlxDemo" : c.directory);
  }

  void MakeDisk() const {
    const RemovalCase& c = GetParam();
    switch (c.disk) {
      case Disk::kNoTrial: break;
      case Disk::kTrial: MakeTrial(TrialFolder()); break;
      case Disk::kTrialLowerCase: MakeTrial(TrialFolder(), Lower); break;
      case Disk::kSomeFilesMissing:
        MakeTrial(TrialFolder());
        for (std::size_t i = 0; i < TrialFiles().size(); i += 2) fs::remove(TrialFolder() / TrialFiles()[i]);
        ASSERT_TRUE(fs::exists(TrialFolder() / "QLXDEMO.TBK"));
        break;
      case Disk::kStrangersFile:
        MakeTrial(TrialFolder());
        WriteFile(TrialFolder() / "LETTER.DOC", "mine");
        break;
    }
  }
};

TEST_P(ZaptrialRemoval, ContinueRemovesWhatTheTrialLeft) {
  const RemovalCase& c = GetParam();
  StartProgman();
  if (c.winIni) WriteFile(WinIni(), *c.winIni);
  MakeDisk();
  const std::vector<std::string> before = fs::exists(TrialFolder()) ? TrialFilesIn(TrialFolder()) : std::vector<std::string>{};

  const Outcome run = Zaptrial({"button Continue"});
  EXPECT_EQ(run.status, 0) << run.error;
  EXPECT_EQ(run.log, (std::vector<Fields>{IntroLine({"button Continue"}), c.box}));

  // Program Manager's commands go first, whatever the disk holds.
  EXPECT_EQ(Progman({"--list"}), kRemovedList);
  if (c.winIniAfter) {
    EXPECT_EQ(ReadFile(WinIni()), *c.winIniAfter);
  } else if (c.winIni) {
    EXPECT_EQ(ReadFile(WinIni()), *c.winIni);
  } else {
    EXPECT_FALSE(fs::exists(WinIni())) << "WIN.INI is not written";
  }
  switch (c.after) {
    case After::kRemoved: EXPECT_FALSE(fs::exists(TrialFolder())); break;
    case After::kFilesGone:
      EXPECT_EQ(TrialFilesIn(TrialFolder()), std::vector<std::string>{});
      EXPECT_EQ(ReadFile(TrialFolder() / "LETTER.DOC"), "mine");
      break;
    case After::kUntouched:
      if (c.disk != Disk::kNoTrial) {
        EXPECT_EQ(TrialFilesIn(TrialFolder()), before);
      }
      break;
  }
  ExpectBystandersUntouched();
}

const std::string kOtherKey = "[windows]\r\nload=\r\n\r\n[ToolBook]\r\nstartupBooks=C:\\TOOLBOOK\\TBSYS.SBK\r\n";
const std::string kLongFolder = "Tabulon demo installed in a folder whose name alone is longer than sixty-four bytes";

std::string StartupSysBooks(const std::string& value) {
  return "; written by the trial's setup\r\n[ToolBook]\r\nstartupSysBooks=" + value + "\r\n[Other]\r\nkey=1\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    WinIniAndDisk, ZaptrialRemoval,
    ::testing::Values(
        RemovalCase{"NoWinIniTakesTheDefaultDirectory", std::nullopt, "QLXDEMO", Disk::kTrial, SuccessBox(),
                    After::kRemoved, std::nullopt},
        RemovalCase{"NoKeyTakesTheDefaultDirectoryAndWritesNothing", kOtherKey, "QLXDEMO", Disk::kTrial,
                    SuccessBox(), After::kRemoved, std::nullopt},
        RemovalCase{"ValueNamingTheBookGivesTheDirectoryAndIsEmptied", StartupSysBooks("C:\\TRIAL\\QLXSB.SBK"),
                    "TRIAL", Disk::kTrial, SuccessBox(), After::kRemoved, StartupSysBooks("")},
        RemovalCase{"BookNamedInAnyCaseWithSlashes", StartupSysBooks("c:/trial/qlxsb.sbk"), "TRIAL", Disk::kTrial,
                    SuccessBox(), After::kRemoved, StartupSysBooks("")},
        RemovalCase{"EmptyValueTakesTheDefaultDirectory", StartupSysBooks(""), "QLXDEMO", Disk::kTrial, SuccessBox(),
                    After::kRemoved, std::nullopt},
        RemovalCase{"DefaultButForLetterCaseNamesNoTrial", StartupSysBooks("c:\\qlxdemo\\"), "QLXDEMO",
                    Disk::kTrial, NoDemoBox("c:\\qlxdemo\\"), After::kUntouched, std::nullopt},
        RemovalCase{"NineCharactersNameNoTrial", StartupSysBooks("QLXSB.SBK"), "QLXDEMO", Disk::kTrial,
                    NoDemoBox("QLXSB.SBK"), After::kUntouched, std::nullopt},
        RemovalCase{"FewerThanNineCharactersNameNoTrial", StartupSysBooks("C:\\"), "QLXDEMO", Disk::kTrial,
                    NoDemoBox("C:\\"), After::kUntouched, std::nullopt},
        RemovalCase{"AnotherSystemBookNamesNoTrial", StartupSysBooks("C:\\TOOLBOOK\\TBSYS.SBK"), "QLXDEMO",
                    Disk::kTrial, NoDemoBox("C:\\TOOLBOOK\\TBSYS.SBK"), After::kUntouched, std::nullopt},
        RemovalCase{"DirectoryWithoutTheTrialsBookIsNotTheTrials", StartupSysBooks("C:\\TOOLBOOK\\QLXSB.SBK"),
                    "QLXDEMO", Disk::kTrial, NoDemoBox("C:\\TOOLBOOK\\"), After::kUntouched, StartupSysBooks("")},
        RemovalCase{"DirectoryAlreadyGone", StartupSysBooks(""), "QLXDEMO", Disk::kNoTrial, AlreadyRemovedBox(),
                    After::kUntouched, std::nullopt},
        RemovalCase{"DriveThatDoesNotExist", StartupSysBooks("D:\\QLXDEMO\\QLXSB.SBK"), "QLXDEMO", Disk::kNoTrial,
                    AlreadyRemovedBox(), After::kUntouched, StartupSysBooks("")},
        RemovalCase{"MissingFilesArePassedOver", std::nullopt, "QLXDEMO", Disk::kSomeFilesMissing, SuccessBox(),
                    After::kRemoved, std::nullopt},
        RemovalCase{"NamesInAnyLetterCase", std::nullopt, "QLXDEMO", Disk::kTrialLowerCase, SuccessBox(),
                    After::kRemoved, std::nullopt},
        RemovalCase{"AStrangersFileKeepsTheDirectory", std::nullopt, "QLXDEMO", Disk::kStrangersFile,
                    NotAllDeletedBox("C:\\QLXDEMO", ENOTEMPTY), After::kFilesGone, std::nullopt},
        RemovalCase{"PathsLongerThanSixtyFourBytesAreUsedWhole",
                    StartupSysBooks("C:\\" + kLongFolder + "\\QLXSB.SBK"), kLongFolder, Disk::kTrial, SuccessBox(),
                    After::kRemoved, StartupSysBooks("")}),
    [](const auto& info) { return std::string(info.param.name); });

// A file of the list that is a link or a directory is not followed: the
// link goes, what it points to stays, and the directory keeps the trial's
// directory from going.
TEST_F(ZaptrialRun, LinksAndDirectoriesAmongTheFilesAreNotFollowed) {
  StartProgman();
  const fs::path trial = OnDriveC("QLXDEMO");
  MakeTrial(trial);
  fs::remove(trial / "ABRUN.DLL");
  fs::create_symlink("../TOOLBOOK/ABRUN.DLL", trial / "ABRUN.DLL");
  fs::remove(trial / "README.TXT");
  WriteFile(trial / "README.TXT" / "NOTES.TXT", "notes");

  const Outcome run = Zaptrial({"button Continue"});
  EXPECT_EQ(run.log.size(), 2u);
  EXPECT_EQ(run.log.back(), NotAllDeletedBox("C:\\QLXDEMO", ENOTEMPTY));
  EXPECT_EQ(TrialFilesIn(trial), std::vector<std::string>{"README.TXT"});
  EXPECT_EQ(ReadFile(trial / "README.TXT" / "NOTES.TXT"), "notes");
  ExpectBystandersUntouched();
}

// The program's own file comes last; on this host the file of a running
// program can be deleted, so a copy run from the trial's directory removes
// the directory too.
TEST_F(ZaptrialRun, ACopyRunFromTheTrialsDirectoryRemovesItsOwnFileToo) {
  StartProgman();
  const fs::path trial = OnDriveC("QLXDEMO");
  MakeTrial(trial);
  fs::copy_file(ZAPTRIAL_PATH, trial / "ZAPTRIAL.EXE", fs::copy_options::overwrite_existing);
  // The copy finds the Qt form through the loader's path.
  ::setenv("LD_LIBRARY_PATH", (fs::path(ZAPTRIAL_PATH).parent_path() / ".." / "lib").c_str(), 1);
  WriteScript("own", {"button Continue"});
  ::setenv("WIN16_UI_SCRIPT", (root_ / "own.script").c_str(), 1);
  ::setenv("WIN16_UI_LOG", (root_ / "own.log").c_str(), 1);
  Child copy((trial / "ZAPTRIAL.EXE").c_str(), {});
  ::unsetenv("LD_LIBRARY_PATH");
  const Outcome run = Finish(copy, "own");
  EXPECT_EQ(run.status, 0) << run.error;
  EXPECT_EQ(run.log, (std::vector<Fields>{IntroLine({"button Continue"}), SuccessBox()}));
  EXPECT_FALSE(fs::exists(trial));
}

TEST_F(ZaptrialRun, WithoutProgramManagerNothingChanges) {
  MakeTrial(OnDriveC("QLXDEMO"));
  const std::string winIni = StartupSysBooks("C:\\QLXDEMO\\QLXSB.SBK");
  WriteFile(WinIni(), winIni);

  const Outcome run = Zaptrial({"button Continue"});
  EXPECT_EQ(run.status, 0) << run.error;
  EXPECT_EQ(run.log, (std::vector<Fields>{IntroLine({"button Continue"}),
                                          BoxLine("Error", "Unable to establish connection with Windows shell.", kStop)}));
  EXPECT_EQ(ReadFile(WinIni()), winIni);
  EXPECT_EQ(TrialFilesIn(OnDriveC("QLXDEMO")), TrialFiles());
}

// Whether `path` is locked with flock() by some process: /proc/locks lists
// the device and inode of every lock, so looking takes none.
bool Locked(const fs::path& path) {
  struct stat file;
  if (::stat(path.c_str(), &file) != 0) return false;
  std::ifstream locks("/proc/locks");
  const std::string inode = ":" + std::to_string(file.st_ino) + " ";
  for (std::string line; std::getline(locks, line);)
    if (line.find("FLOCK") != std::string::npos && line.find(inode) != std::string::npos) return true;
  return false;
}

TEST_F(ZaptrialRun, ASecondCopyIsRefusedWhileTheFirstWaits) {
  StartProgman();
  MakeTrial(OnDriveC("QLXDEMO"));
  // The first copy holds its intro dialog open until the script is written
  // anew.
  const std::vector<std::string> holding(600, "wait 50");
  const std::unique_ptr<Child> first = Start(holding, "first");
  const fs::path lock = runtime_ / "tabulon-instances" / "ZAPTRIAL.instance";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!Locked(lock) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(Locked(lock)) << "the first copy runs";

  const Outcome second = Finish(*Start({}, "second"), "second");
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.log, std::vector<Fields>{BoxLine(
                            kProgName, "Sorry, you cannot run more than one copy of this program.", kStop)});
  EXPECT_TRUE(first->Running());
  EXPECT_EQ(Progman({"--list"}), kInstalledList);
  EXPECT_EQ(TrialFilesIn(OnDriveC("QLXDEMO")), TrialFiles());

  // The first copy goes on as if nothing had happened.
  WriteScript("first", {"button Continue"});
  const Outcome run = Finish(*first, "first");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.log, (std::vector<Fields>{IntroLine({"button Continue"}), SuccessBox()}));
  EXPECT_FALSE(fs::exists(OnDriveC("QLXDEMO")));
}

// Without a display the program still runs to its end: nobody can answer the
// dialog, which then takes Esc and its default button, Exit.
TEST_F(ZaptrialRun, WithoutADisplayTheDialogEndsWithExit) {
  StartProgman();
  MakeTrial(OnDriveC("QLXDEMO"));
  ::unsetenv("QT_QPA_PLATFORM");
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  const Outcome run = Zaptrial({"button Continue"});
  EXPECT_EQ(run.status, 0) << run.error;
  EXPECT_EQ(Progman({"--list"}), kInstalledList);
  EXPECT_EQ(TrialFilesIn(OnDriveC("QLXDEMO")), TrialFiles());
}

}  // namespace
}  // namespace zaptrial::testing
