// The commands on the stored groups: all of an execute or none of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "execute.h"
#include "groups.h"
#include "store.h"

namespace progman {
namespace {

// Relative, so it lies in the directory the test runs in. Cases that start without a store count
// on no such file being there.
constexpr const char* kStore = "progman.groups";

// A file that cannot be opened reads as "", the same value that an ExecuteCase uses for having no
// store. Binary mode keeps the bytes as they are.
std::string Read(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The product's group with the trial's item, the trial's group, and the
// trial's group active.
const std::string kInstalled =
    "group\tTabulon\n"
    "item\tTabulon\tTabulon\tC:\\TABULON\\TABULON.EXE\n"
    "item\tTabulon\tTabulon Demo\tC:\\QLXDEMO\\DEMO.EXE\n"
    "group\tTabulon for Windows Demo\n"
    "item\tTabulon for Windows Demo\tTour\tC:\\QLXDEMO\\TOUR.EXE\n"
    "active\tTabulon for Windows Demo\n";

// One execute on one store. The failing cases leave `after` empty, since they are compared with
// `before` instead.
struct ExecuteCase {
  const char* name;
  std::string before;  // the store; "" for none
  const char* commands;
  bool done;
  std::string after;  // the store afterwards; ignored when not done
};

class StoredCommands : public ::testing::TestWithParam<ExecuteCase> {};

// Runs the commands directly on a file, without a server, and compares the whole file afterwards.
// Order, spelling and the active line therefore count too.
TEST_P(StoredCommands, ChangeAllOrNothing) {
  const ExecuteCase& c = GetParam();
  // Nothing is written for an empty `before`, so these cases meet a missing file rather than an
  // empty one. The temporary stream is closed at the end of the statement, before the commands
  // read the file.
  if (!c.before.empty()) std::ofstream(kStore, std::ios::binary) << c.before;
  const Outcome outcome = ExecuteCommands(c.commands, kStore);
  EXPECT_EQ(outcome.done, c.done) << outcome.why;
  // A reason must be there exactly when the execute failed.
  EXPECT_EQ(outcome.why.empty(), c.done);
  EXPECT_EQ(Read(kStore), c.done ? c.after : c.before);
}

// Item commands act on the active group, which CreateGroup and ShowGroup set. In RemovalOfTheTrial
// the deletion takes the active group away, so ShowGroup must make Tabulon active before
// DeleteItem can find Tabulon Demo. In LateFailureUndoesEarlierCommands the first command could be
// carried out, but the second finds no item, so New must not appear in the file. In
// AccentedNamesMatchInAnyCase \xdc and \xfc are the capital and small u with diaeresis in code
// page 1252, and deleting the only group leaves an empty file.
INSTANTIATE_TEST_SUITE_P(
    Executes, StoredCommands,
    ::testing::Values(
        ExecuteCase{"InstallIntoAnEmptyStore", "",
                    "[CreateGroup(Tabulon)][AddItem(C:\\TABULON\\TABULON.EXE, Tabulon)]"
                    "[AddItem(C:\\QLXDEMO\\DEMO.EXE, Tabulon Demo)]"
                    "[CreateGroup(Tabulon for Windows Demo)][AddItem(C:\\QLXDEMO\\TOUR.EXE,Tour)]",
                    true, kInstalled},
        ExecuteCase{"RemovalOfTheTrial", kInstalled,
                    "[DeleteGroup(Tabulon for Windows Demo)][ShowGroup(Tabulon, 3)][DeleteItem(Tabulon Demo)]"
                    "[ShowGroup(Tabulon, 4)]",
                    true,
                    "group\tTabulon\nitem\tTabulon\tTabulon\tC:\\TABULON\\TABULON.EXE\nactive\tTabulon\n"},
        ExecuteCase{"NamesInAnyCase", kInstalled, "[showgroup(TABULON, 1)][DELETEITEM(tabulon demo)]", true,
                    "group\tTabulon\nitem\tTabulon\tTabulon\tC:\\TABULON\\TABULON.EXE\n"
                    "group\tTabulon for Windows Demo\nitem\tTabulon for Windows Demo\tTour\tC:\\QLXDEMO\\TOUR.EXE\n"
                    "active\tTabulon\n"},
        ExecuteCase{"CreatingAnExistingGroupMakesItActive", kInstalled, "[CreateGroup(tabulon)][AddItem(X.EXE, X)]",
                    true,
                    "group\tTabulon\nitem\tTabulon\tTabulon\tC:\\TABULON\\TABULON.EXE\n"
                    "item\tTabulon\tTabulon Demo\tC:\\QLXDEMO\\DEMO.EXE\nitem\tTabulon\tX\tX.EXE\n"
                    "group\tTabulon for Windows Demo\nitem\tTabulon for Windows Demo\tTour\tC:\\QLXDEMO\\TOUR.EXE\n"
                    "active\tTabulon\n"},
        ExecuteCase{"DeleteItemTakesTheFirstOfItsName", "group\tG\nitem\tG\tA\t1\nitem\tG\ta\t2\nactive\tG\n",
                    "[DeleteItem(A)]", true, "group\tG\nitem\tG\ta\t2\nactive\tG\n"},
        ExecuteCase{"AccentedNamesMatchInAnyCase", "group\tB\xdc" "CHER\nactive\tB\xdc" "CHER\n",
                    "[DeleteGroup(b\xfc" "cher)]", true, ""},
        ExecuteCase{"NoSuchGroupToDelete", kInstalled, "[DeleteGroup(Other)]", false, ""},
        ExecuteCase{"NoSuchGroupToShow", kInstalled, "[ShowGroup(Other, 3)]", false, ""},
        ExecuteCase{"NoSuchItem", kInstalled, "[ShowGroup(Tabulon, 3)][DeleteItem(Other)]", false, ""},
        ExecuteCase{"ItemOfAnotherGroupIsNotTheActiveOnes", kInstalled, "[DeleteItem(Tabulon Demo)]", false, ""},
        ExecuteCase{"ShowGroupBelowOne", kInstalled, "[ShowGroup(Tabulon, 0)]", false, ""},
        ExecuteCase{"ShowGroupAboveEight", kInstalled, "[ShowGroup(Tabulon, 9)]", false, ""},
        ExecuteCase{"NoActiveGroupAfterItsDeletion", kInstalled,
                    "[DeleteGroup(Tabulon for Windows Demo)][AddItem(X.EXE, X)]", false, ""},
        ExecuteCase{"NoActiveGroupInANewStore", "", "[AddItem(X.EXE, X)]", false, ""},
        ExecuteCase{"WrongNumberOfArguments", kInstalled, "[CreateGroup(A, B)]", false, ""},
        ExecuteCase{"EmptyName", kInstalled, "[CreateGroup()]", false, ""},
        ExecuteCase{"UnknownCommand", kInstalled, "[ExitProgman(1)]", false, ""},
        ExecuteCase{"BadSyntax", kInstalled, "[CreateGroup(New)", false, ""},
        ExecuteCase{"LateFailureUndoesEarlierCommands", kInstalled, "[CreateGroup(New)][DeleteItem(None)]", false, ""},
        ExecuteCase{"StoreOfAnotherForm", "group\tG\nitem\tOther\tA\t1\n", "[CreateGroup(H)]", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The second execute names no group, so only the active line stored by the first can lead its item
// to B.
TEST(StoredGroups, ActiveGroupLastsFromOneExecuteToTheNext) {
  // Both commands make their group active, so B, the later one, is stored as active.
  ASSERT_TRUE(ExecuteCommands("[CreateGroup(A)][CreateGroup(B)]", kStore).done);
  ASSERT_TRUE(ExecuteCommands("[AddItem(B.EXE, In B)]", kStore).done);
  Groups groups;
  std::string error;
  ASSERT_TRUE(LoadGroups(kStore, groups, error));
  // Listing leaves the active line out, so the item's place under B is what proves the point.
  EXPECT_EQ(Listing(groups), "group\tA\ngroup\tB\nitem\tB\tIn B\tB.EXE\n");
}

TEST(StoredGroups, StoreThatIsAFolderFailsTheExecuteAndStays) {
  // Makes the store's own path a folder. It exists, so LoadGroups tries to read it instead of
  // taking it for a store without groups.
  std::filesystem::create_directory("windows");
  std::filesystem::create_directory("windows/progman.groups");
  const Outcome outcome = ExecuteCommands("[CreateGroup(A)]", "windows/progman.groups");
  EXPECT_FALSE(outcome.done);
  EXPECT_EQ(outcome.why, "windows/progman.groups: cannot be read");
  // The failed execute must not have replaced the folder with a file.
  EXPECT_TRUE(std::filesystem::is_directory("windows/progman.groups"));
}

TEST(StoredGroups, StoreThatCannotBeWrittenSaysWhy) {
  // With a file in the directory's place the store counts as missing, so loading succeeds with no
  // groups and the commands are carried out in memory. Only the save fails, and its errno gives
  // the "Not a directory" below. The folder test above uses the same name for a directory, so the
  // two cannot share a working directory.
  std::ofstream("windows") << "a file where the Windows directory should be";
  const Outcome outcome = ExecuteCommands("[CreateGroup(A)]", "windows/progman.groups");
  EXPECT_FALSE(outcome.done);
  EXPECT_EQ(outcome.why, "windows/progman.groups: cannot be written: Not a directory");
}

}  // namespace
}  // namespace progman
