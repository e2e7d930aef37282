// Reading the configuration: tabulon.cfg where TCONFIG or the current
// directory puts it, else TABULON.INI from the current directory or along
// PATH.
#include "massage_config.h"
#include "massage_style.h"
#include "zivo_test_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The environment variable's value while a case runs, put back afterwards.
class SavedVariable {
 public:
  // Copies the value, because a later setenv or unsetenv can invalidate what getenv returned. Only
  // the pointer to the name is kept, so the name must outlive the object; the fixture passes
  // literals.
  explicit SavedVariable(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) saved_ = value;
  }
  // A variable that was not set is removed again, not set to an empty text.
  ~SavedVariable() {
    if (saved_) ::setenv(name_, saved_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  // Empty when the variable was not set, which differs from a variable set to an empty text.
  std::optional<std::string> saved_;
};

struct ConfigCase {
  const char* name;
  // Files below the case's directory and their bytes.
  std::vector<std::pair<std::string, std::string>> files;
  // TCONFIG's value; null leaves it unset.
  const char* tconfig;
  // PATH: directories below the case's directory, ':' between them; null
  // for one that holds nothing.
  const char* path;
  // Signed and wider than a byte: the expected values include -1, for an empty tabulon.cfg, and
  // '1', the character's code 49.
  std::int16_t mono;
  std::string moddir, indir, inext;
};

// googletest finds this by its name and prints the case's name in messages instead of the bytes of
// the struct.
void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.name; }

// The long values are 308, 206, 109 and 69 characters, to show that nothing is cut on the way.
const std::string kLongModels = "/models/" + std::string(300, 'm');
const std::string kLongData = "/data/" + std::string(200, 'd');
const std::string kLongReports = "/reports/" + std::string(100, 'r');
const std::string kLongSamples = "/samples/" + std::string(60, 's');

// googletest makes a new fixture object for each case, so both variables are saved before the case
// runs and restored when the object goes, even after a failed check.
class ReadConfiguration : public ::testing::TestWithParam<ConfigCase> {
 protected:
  SavedVariable tconfig_{"TCONFIG"};
  SavedVariable path_{"PATH"};
};

// Writes the case's files below the current directory, sets the two variables, spoils the globals,
// calls load_short_cfg and compares the four values. The current directory must not hold a
// tabulon.cfg or TABULON.INI from another case, since that file would be found instead.
TEST_P(ReadConfiguration, TakesTheValuesOfTheFileThatItReads) {
  const ConfigCase& c = GetParam();
  const fs::path root = fs::current_path();
  // Stands in for PATH when a case gives none, so the machine's own PATH is not searched. The PATH
  // entries are relative and hold only while the current directory stays the same.
  fs::create_directories(root / "empty");
  for (const auto& [name, bytes] : c.files) {
    fs::create_directories((root / name).parent_path());
    zivo_test::write_file((root / name).string(), bytes);
  }
  // Null and "" are different cases: the first removes the variable, the second sets it to an
  // empty text.
  if (c.tconfig) ::setenv("TCONFIG", c.tconfig, 1);
  else ::unsetenv("TCONFIG");
  ::setenv("PATH", c.path ? c.path : "empty", 1);

  // As start-up leaves them, and stale values that the reading must reset.
  mono = 0;
  moddir.clear();
  // Where no file gives these values they must still change: indir to an empty text and inext to
  // PRN.
  indir = "stale";
  inext = "OLD";
  load_short_cfg();

  EXPECT_EQ(mono, c.mono);
  EXPECT_EQ(moddir, c.moddir);
  EXPECT_EQ(indir, c.indir);
  EXPECT_EQ(inext, c.inext);
}

// The first byte is the value of mono itself, followed by the lines for moddir, indir and inext.
// The escape ends at 01 because "/" is not a hexadecimal digit.
const std::string kCfg = "\x01/models\n/data\nTXT\n";
// The length is given because a NUL first byte would otherwise end the text at once. The literals
// with \x00 in the cases below are counted for the same reason: 1 byte and "/models\n" make 9.
const std::string kOtherCfg = std::string("\x00", 1) + "/other/models\n/other/data\nDAT\n";
const std::string kIni = "[Settings]\r\nInputPath=/reports\r\nInputExtension=LST\r\n";

// Lines that are absent leave an empty directory or the extension PRN. A tabulon.cfg that exists
// settles the matter even when it is empty: mono becomes -1 and the profile is not read. When
// TCONFIG names a directory without the file, the one in the current directory is passed over and
// the profile is read instead; cfg/readme is there only to create that directory.
INSTANTIATE_TEST_SUITE_P(
    ShortConfigurationFile, ReadConfiguration,
    ::testing::Values(
        ConfigCase{"InTheCurrentDirectory", {{"tabulon.cfg", kCfg}}, nullptr, nullptr, 1, "/models", "/data", "TXT"},
        ConfigCase{"FoundInAnyLetterCase", {{"TABULON.CFG", kCfg}}, nullptr, nullptr, 1, "/models", "/data", "TXT"},
        ConfigCase{"InTheTconfigDirectory",
                   {{"cfg/tabulon.cfg", kCfg}, {"tabulon.cfg", kOtherCfg}}, "cfg", nullptr,
                   1, "/models", "/data", "TXT"},
        ConfigCase{"TconfigEndingInASlash", {{"cfg/tabulon.cfg", kCfg}}, "cfg/", nullptr, 1, "/models", "/data", "TXT"},
        ConfigCase{"TconfigEndingInABackslash", {{"cfg/tabulon.cfg", kCfg}}, "cfg\\", nullptr,
                   1, "/models", "/data", "TXT"},
        ConfigCase{"EmptyTconfigMeansTheCurrentDirectory", {{"tabulon.cfg", kCfg}}, "", nullptr,
                   1, "/models", "/data", "TXT"},
        ConfigCase{"TconfigIsTheOnlyPlaceLookedAt",
                   {{"cfg/readme", ""}, {"tabulon.cfg", kCfg}, {"tabulon.ini", kIni}}, "cfg", nullptr,
                   0, "", "/reports", "LST"},
        ConfigCase{"OnlyTheModelDirectory", {{"tabulon.cfg", std::string("\x00/models\n", 9)}}, nullptr, nullptr,
                   0, "/models", "", "PRN"},
        ConfigCase{"TheCharacterOneIsNotMonochrome", {{"tabulon.cfg", "1/models\n/data\nTXT\n"}}, nullptr, nullptr,
                   '1', "/models", "/data", "TXT"},
        ConfigCase{"AnEmptyFileIsReadAndTheProfileNot", {{"tabulon.cfg", ""}, {"tabulon.ini", kIni}}, nullptr,
                   nullptr, -1, "", "", "PRN"},
        ConfigCase{"WinsOverTheProfile", {{"tabulon.cfg", kCfg}, {"tabulon.ini", kIni}}, nullptr, nullptr,
                   1, "/models", "/data", "TXT"},
        ConfigCase{"EmptyLinesGiveEmptyValues", {{"tabulon.cfg", std::string("\x00\n\nCSV\n", 7)}}, nullptr,
                   nullptr, 0, "", "", "CSV"},
        ConfigCase{"CrLfLineEndsAreLeftOut", {{"tabulon.cfg", "\x01/models\r\n/data\r\nTXT\r\n"}}, nullptr, nullptr,
                   1, "/models", "/data", "TXT"},
        ConfigCase{"ALastLineWithoutItsLineEndKeepsItsLastCharacter",
                   {{"tabulon.cfg", "\x01/models\n/data\nTXT"}}, nullptr, nullptr, 1, "/models", "/data", "TXT"},
        ConfigCase{"LongValuesAreTakenWhole",
                   {{"tabulon.cfg", "\x01" + kLongModels + "\n" + kLongData + "\nTEXT\n"}}, nullptr, nullptr,
                   1, kLongModels, kLongData, "TEXT"}),
    [](const ::testing::TestParamInfo<ConfigCase>& info) { return std::string(info.param.name); });

// The profile cases expect mono 0. A key counts as the beginning of a line, so "InputPathX=/y"
// sets the input path, while "inputpath=/x" differs in case and is ignored. Section headings have
// no effect, a later line replaces an earlier one, so TXT wins over CSV, and a line without an
// equals sign changes nothing. File names match in any letter case, as b/Tabulon.Ini shows. PATH
// serves the profile only: a tabulon.cfg found there is not read.
INSTANTIATE_TEST_SUITE_P(
    ProductProfile, ReadConfiguration,
    ::testing::Values(
        ConfigCase{"InTheCurrentDirectory", {{"TABULON.INI", kIni}}, nullptr, nullptr, 0, "", "/reports", "LST"},
        ConfigCase{"ALastLineWithoutItsLineEnd",
                   {{"tabulon.ini", "[Settings]\r\nInputPath=/reports\r\nInputExtension=LST"}}, nullptr, nullptr,
                   0, "", "/reports", "LST"},
        ConfigCase{"AlongPath", {{"a/other.ini", ""}, {"b/Tabulon.Ini", kIni}}, nullptr, "a:b",
                   0, "", "/reports", "LST"},
        ConfigCase{"CurrentDirectoryBeforePath",
                   {{"tabulon.ini", "InputPath=/here\r\n"}, {"b/tabulon.ini", kIni}}, nullptr, "b",
                   0, "", "/here", "PRN"},
        ConfigCase{"KeysAreLineBeginningsInTheirLetterCase",
                   {{"tabulon.ini",
                     "inputpath=/x\r\nInputPathX=/y\r\n[InputView]\r\nModelPath=/m\r\nInputExtension=CSV\r\n"
                     "InputExtension=TXT\r\nInputPath without an equals sign\r\n"}},
                   nullptr, nullptr, 0, "/m", "/y", "TXT"},
        ConfigCase{"TheValueFollowsTheFirstEqualsSign", {{"tabulon.ini", "InputPath=/a=b\r\n"}}, nullptr, nullptr,
                   0, "", "/a=b", "PRN"},
        ConfigCase{"LineFeedLineEnds", {{"tabulon.ini", "InputPath=/reports\nModelPath=/models\n"}}, nullptr,
                   nullptr, 0, "/models", "/reports", "PRN"},
        ConfigCase{"LongLinesAreReadWhole",
                   {{"tabulon.ini", "InputPath=" + kLongReports + "\r\nModelPath=" + kLongSamples + "\r\n"}},
                   nullptr, nullptr, 0, kLongSamples, kLongReports, "PRN"},
        ConfigCase{"NeitherFileLeavesTheDefaults", {}, nullptr, "empty", 0, "", "", "PRN"},
        ConfigCase{"NotAlongPath", {{"a/tabulon.cfg", kCfg}}, nullptr, "a", 0, "", "", "PRN"}),
    [](const ::testing::TestParamInfo<ConfigCase>& info) { return std::string(info.param.name); });

}  // namespace
