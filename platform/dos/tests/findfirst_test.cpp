#include "dos/findfirst.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

TEST(FindFirst, GivesTheSizeAndRealNameOfANormalFile) {
  std::ofstream("FindMe.Dat", std::ios::binary) << std::string(1234, 'q');
  dos::find_t found;
  ASSERT_EQ(dos::_dos_findfirst("FINDME.DAT", dos::_A_NORMAL, &found), 0u);
  EXPECT_EQ(found.size, 1234u);
  EXPECT_EQ(found.name, "FindMe.Dat");
}

TEST(FindFirst, FindsNoMissingFileAndNoDirectoryAmongNormalFiles) {
  std::filesystem::create_directories("find_dir");
  dos::find_t found;
  found.size = 77;
  EXPECT_EQ(dos::_dos_findfirst("no_such_file.txt", dos::_A_NORMAL, &found), 2u);
  EXPECT_EQ(dos::_dos_findfirst("find_dir", dos::_A_NORMAL, &found), 2u);
  EXPECT_EQ(found.size, 77u);
  EXPECT_EQ(dos::_dos_findfirst("find_dir", dos::_A_SUBDIR, &found), 0u);
  EXPECT_EQ(found.attrib & dos::_A_SUBDIR, dos::_A_SUBDIR);
}
