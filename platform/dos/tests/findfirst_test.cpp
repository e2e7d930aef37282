/*
 * Checks DOS wildcard matching through a table of names and patterns, and directory searches
 * against real files made in the current directory. Searches that compare selection and order go
 * through Found, which collects a whole run of findfirst and findnext into one list. Tests that
 * look at one entry's fields or at an error code call _dos_findfirst themselves.
 */
#include "dos/findfirst.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void Touch(const std::string& name, std::size_t size = 0) {
  // Opening the stream already creates the file, so a size of 0 still leaves an empty file to
  // find.
  std::ofstream(name, std::ios::binary) << std::string(size, 'q');
}

// Every name that the search finds, in its order.
std::vector<std::string> Found(const std::string& pattern, unsigned attrib) {
  std::vector<std::string> names;
  dos::find_t entry;
  // The search continues from what findfirst left in entry, so findnext must get the same object.
  // Any nonzero code ends the loop, which makes a missing directory and a pattern without matches
  // both come out as an empty list.
  for (unsigned rc = dos::_dos_findfirst(pattern, attrib, &entry); rc == 0; rc = dos::_dos_findnext(&entry))
    names.push_back(entry.name);
  return names;
}

using Names = std::vector<std::string>;

struct MatchCase {
  // Becomes the test's name, so it must be unique and hold letters, digits and underscores only.
  const char* label;
  const char* name;
  const char* pattern;
  bool matches;
};

class PatternMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(PatternMatch, FollowsTheDosRulesOnHostNames) {
  const MatchCase& c = GetParam();
  EXPECT_EQ(dos::MatchesPattern(c.name, c.pattern), c.matches) << c.name << " against " << c.pattern;
}

// A question mark takes one character, or none before a dot or at the end. REPORT?.TXT thus takes
// REPORT1.TXT and REPORT.TXT, but REPORT12.TXT leaves the 2 unmatched.
INSTANTIATE_TEST_SUITE_P(
    Rules, PatternMatch,
    ::testing::Values(
        MatchCase{"star_dot_ext", "REPORT.PRN", "*.PRN", true},
        MatchCase{"letter_case_aside", "report.Prn", "*.PRN", true},
        MatchCase{"other_extension", "REPORT.TXT", "*.PRN", false},
        MatchCase{"several_dots_last_extension", "q1.report.final.prn", "*.prn", true},
        MatchCase{"long_name", "a-very-long-name-indeed.csv", "*.CSV", true},
        MatchCase{"star_spans_dots", "my.report.2024.txt", "my.report*", true},
        MatchCase{"extension_is_not_a_prefix", "REPORT.PRNX", "*.PRN", false},
        MatchCase{"star_dot_star_finds_names_without_dot", "README", "*.*", true},
        MatchCase{"star_dot_star_finds_dotted_names", "a.b.c", "*.*", true},
        MatchCase{"base_dot_star", "DATA", "DATA.*", true},
        MatchCase{"base_dot_star_with_extension", "data.csv", "DATA.*", true},
        MatchCase{"question_mark_is_one_character", "REPORT1.TXT", "REPORT?.TXT", true},
        MatchCase{"question_mark_before_dot_may_be_nothing", "REPORT.TXT", "REPORT?.TXT", true},
        MatchCase{"question_mark_at_the_end_may_be_nothing", "AB", "AB??", true},
        MatchCase{"question_mark_inside_must_be_a_character", "AB", "A?B", false},
        MatchCase{"question_mark_is_not_two_characters", "REPORT12.TXT", "REPORT?.TXT", false},
        MatchCase{"trailing_dot_finds_names_without_dot", "README", "*.", true},
        MatchCase{"trailing_dot_refuses_dotted_names", "READ.ME", "*.", false},
        MatchCase{"whole_name_without_wildcards", "In.Txt", "IN.TXT", true},
        MatchCase{"whole_name_differs", "In.Txt", "IN.TX", false},
        MatchCase{"name_holding_wildcard_characters", "what?.txt", "WHAT?.TXT", true},
        MatchCase{"name_ending_in_dot_by_its_own_name", "odd.", "odd.", true},
        MatchCase{"dot_entries_by_star_dot_star", "..", "*.*", true},
        MatchCase{"dot_entries_not_by_extension", "..", "*.PRN", false}),
    [](const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.label); });

TEST(FindFirst, GivesTheSizeAndRealNameOfANormalFile) {
  Touch("FindMe.Dat", 1234);
  dos::find_t found;
  ASSERT_EQ(dos::_dos_findfirst("FINDME.DAT", dos::_A_NORMAL, &found), 0u);
  EXPECT_EQ(found.size, 1234u);
  EXPECT_EQ(found.name, "FindMe.Dat");
  // The archive bit is reported although the search asked for no special attributes.
  EXPECT_EQ(found.attrib, dos::_A_ARCH);
}

TEST(FindFirst, ReportsAMissingFileAndAMissingDirectoryApart) {
  fs::create_directories("here");
  dos::find_t found;
  // A marker that both failing searches below must leave in place.
  found.size = 77;
  EXPECT_EQ(dos::_dos_findfirst("here/no_such_file.txt", dos::_A_NORMAL, &found), dos::kFileNotFound);
  EXPECT_EQ(dos::_dos_findfirst("nowhere/*.*", dos::_A_NORMAL, &found), dos::kPathNotFound);
  EXPECT_EQ(found.size, 77u);
  EXPECT_EQ(dos::_dos_findnext(&found), dos::kNoMoreFiles);
}

TEST(FindFirst, ListsDotEntriesFirstThenNamesAlphabeticallyLetterCaseAside) {
  fs::create_directories("Dir/Sub");
  // A.TXT and a.txt are two files here, which needs a host file system that tells letter case
  // apart.
  for (const char* name : {"b.txt", "A.TXT", "c.Txt", "a.txt"}) Touch(std::string("Dir/") + name);
  // The directory part is found whatever its case, with either separator.
  EXPECT_EQ(Found("DIR\\*.*", dos::_A_SUBDIR), (Names{".", "..", "A.TXT", "a.txt", "b.txt", "c.Txt", "Sub"}));
  EXPECT_EQ(Found("dir/*.txt", dos::_A_NORMAL), (Names{"A.TXT", "a.txt", "b.txt", "c.Txt"}));
  // A name given exactly comes before its namesake in other letters.
  EXPECT_EQ(Found("dir/a.txt", dos::_A_NORMAL), (Names{"a.txt", "A.TXT"}));
}

TEST(FindFirst, TheRootHasNoDotEntries) {
  // Dot entries lead a listing where they exist, so looking at the first name is enough.
  const Names names = Found("/*.*", dos::_A_SUBDIR);
  ASSERT_FALSE(names.empty());
  EXPECT_NE(names.front(), ".");
  EXPECT_NE(names.front(), "..");
}

TEST(FindFirst, FindsHiddenSystemAndDirectoryEntriesOnlyWhenAskedFor) {
  fs::create_directories("attr/folder");
  fs::create_directories("attr/locked");
  // Without the owner's write permission the directory counts as read-only.
  fs::permissions("attr/locked", fs::perms::owner_read | fs::perms::owner_exec);
  Touch("attr/plain.txt");
  Touch("attr/.hidden");
  Touch("attr/kept.txt");
  fs::permissions("attr/kept.txt", fs::perms::owner_read);
  ASSERT_EQ(::mkfifo("attr/pipe", 0600), 0);

  // Only the hidden, system and directory bits keep an entry out of a search. The read-only
  // kept.txt is therefore in all four lists, though none of them asks for it.
  EXPECT_EQ(Found("attr/*.*", dos::_A_NORMAL), (Names{"kept.txt", "plain.txt"}));
  EXPECT_EQ(Found("attr/*.*", dos::_A_HIDDEN), (Names{".hidden", "kept.txt", "plain.txt"}));
  EXPECT_EQ(Found("attr/*.*", dos::_A_SYSTEM), (Names{"kept.txt", "pipe", "plain.txt"}));
  EXPECT_EQ(Found("attr/*.*", dos::_A_SUBDIR), (Names{".", "..", "folder", "kept.txt", "locked", "plain.txt"}));

  struct Case {
    const char* name;
    unsigned attrib;
  } cases[] = {{"folder", dos::_A_SUBDIR},
               {"locked", dos::_A_SUBDIR | dos::_A_RDONLY},
               {"kept.txt", dos::_A_ARCH | dos::_A_RDONLY},
               {"pipe", dos::_A_SYSTEM},
               {".hidden", dos::_A_ARCH | dos::_A_HIDDEN}};
  for (const Case& c : cases) {
    dos::find_t entry;
    // With 0xFF every kind of entry is admitted, so the test sees the attributes themselves and
    // not the selection.
    ASSERT_EQ(dos::_dos_findfirst(std::string("attr/") + c.name, 0xFF, &entry), 0u) << c.name;
    EXPECT_EQ(entry.attrib, c.attrib) << c.name;
  }
  fs::permissions("attr/locked", fs::perms::owner_all);
}

TEST(FindFirst, GivesTheTimeOfTheLastChangeInLocalTime) {
  Touch("dated.txt", 5);
  std::tm local{};
  // The tm structure counts years from 1900 and months from 0, so 103 and 11 stand for December
  // 2003 and must come back as 2003 and 12.
  local.tm_year = 2003 - 1900;
  local.tm_mon = 11;
  local.tm_mday = 25;
  local.tm_hour = 0;
  local.tm_min = 30;
  // An odd second, which a packed DOS time with its steps of two seconds could not hold.
  local.tm_sec = 41;
  // Lets mktime decide whether summer time applies on that date, so the expected hour holds in any
  // time zone.
  local.tm_isdst = -1;
  const timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, "dated.txt", times, 0), 0);
  dos::find_t entry;
  ASSERT_EQ(dos::_dos_findfirst("DATED.TXT", dos::_A_NORMAL, &entry), 0u);
  EXPECT_EQ(entry.wr_time.year, 2003);
  EXPECT_EQ(entry.wr_time.month, 12);
  EXPECT_EQ(entry.wr_time.day, 25);
  EXPECT_EQ(entry.wr_time.hour, 0);
  EXPECT_EQ(entry.wr_time.minute, 30);
  EXPECT_EQ(entry.wr_time.second, 41);
}

TEST(FindFirst, PassesOverALinkToNothing) {
  Touch("real.txt");
  // The link's own name fits the pattern, but its target does not exist. The exact list also needs
  // a current directory without other .txt files.
  fs::create_symlink("gone.txt", "broken.txt");
  EXPECT_EQ(Found("*.txt", dos::_A_NORMAL), (Names{"real.txt"}));
}

}  // namespace
