/*
 * Checks the attribute word that dos::GetFileAttributes gives for host entries. One entry of each
 * kind is made in the current directory, then a table pairs each name, in part with other letter
 * case, with the exact bits expected.
 */
#include "dos/file_services.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(FileAttributes, TellFilesDirectoriesAndWhatIsNeitherApart) {
  std::ofstream("plain.txt") << "p";
  std::ofstream("kept.txt") << "k";
  fs::permissions("kept.txt", fs::perms::owner_read);
  std::ofstream(".profile") << "h";
  fs::create_directories("folder");
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  struct Case {
    const char* name;
    std::uint16_t attributes;
  } cases[] = {{"PLAIN.TXT", dos::kAttributeArchive},
               {"kept.txt", dos::kAttributeArchive | dos::kAttributeReadOnly},
               {".profile", dos::kAttributeArchive | dos::kAttributeHidden},
               {"folder", dos::kAttributeDirectory},
               {"..", dos::kAttributeDirectory},
               {"pipe", dos::kAttributeSystem}};
  for (const Case& c : cases) {
    std::uint16_t attributes = 0;
    ASSERT_TRUE(dos::GetFileAttributes(c.name, attributes)) << c.name;
    EXPECT_EQ(attributes, c.attributes) << c.name;
  }
  // A failed call must leave the output alone, so the marker 0x55 has to survive the missing name.
  std::uint16_t untouched = 0x55;
  EXPECT_FALSE(dos::GetFileAttributes("missing.txt", untouched));
  EXPECT_EQ(untouched, 0x55);
}
