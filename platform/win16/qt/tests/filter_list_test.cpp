#include "filter_list.h"

#include <gtest/gtest.h>

namespace win16ui {
namespace {

TEST(Win16QtFilterList, TurnsWindowsPairsIntoQtNameFilters) {
  const QStringList filters = QtNameFilters(
      QStringLiteral("Project files (prj)|*.prj|Print files (pr*)|*.pr*|All files (*)|*.*||"));
  EXPECT_EQ(filters, (QStringList{QStringLiteral("Project files (prj) (*.prj)"),
                                  QStringLiteral("Print files (pr*) (*.pr*)"),
                                  QStringLiteral("All files (*) (*)")}));
}

TEST(Win16QtFilterList, KeepsSeveralPatternsApart) {
  EXPECT_EQ(QtNameFilters(QStringLiteral("Reports|*.rpt;*.prn||")),
            QStringList{QStringLiteral("Reports (*.rpt *.prn)")});
}

TEST(Win16QtFilterList, EndsAtTheDoubleSeparatorOrAnUnpairedRest) {
  EXPECT_EQ(QtNameFilters(QStringLiteral("A|*.a||B|*.b||")).size(), 1);
  EXPECT_EQ(QtNameFilters(QStringLiteral("A|*.a|B")).size(), 1);
  EXPECT_TRUE(QtNameFilters(QStringLiteral("|*.txt||")).isEmpty());
  EXPECT_TRUE(QtNameFilters(QString()).isEmpty());
}

TEST(Win16QtFilterList, PreselectsOneBasedWithTheFirstAsFallback) {
  const std::pair<unsigned, int> cases[] = {{1, 0}, {3, 2}, {5, 4}, {0, 0}, {6, 0}, {99, 0}};
  for (const auto& [position, index] : cases) {
    EXPECT_EQ(PreselectedFilterIndex(position, 5), index) << position;
  }
}

}  // namespace
}  // namespace win16ui
