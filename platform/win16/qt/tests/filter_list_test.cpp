/*
 * Checks how a Windows filter string becomes Qt name filters, which filter is selected at first,
 * and which file names the proxy then lists. The string is a run of descriptions and patterns,
 * each ended by a bar. No application or file model is needed, because the proxy is asked about
 * names directly.
 */
#include "filter_list.h"
#include "filter_proxy.h"

#include <gtest/gtest.h>

namespace win16ui {
namespace {

QStringList QtFilters(const QString& windowsFilter) {
  QStringList shown;
  for (const NameFilter& filter : ParseWindowsFilter(windowsFilter)) shown << filter.qtFilter;
  return shown;
}

TEST(Win16QtFilterList, TurnsWindowsPairsIntoQtNameFilters) {
  // The patterns come from the second half of each pair; the brackets in a description are only
  // text, as "(pr*)" beside "*.pr*" shows.
  const QList<NameFilter> filters = ParseWindowsFilter(
      QStringLiteral("Project files (prj)|*.prj|Print files (pr*)|*.pr*|All files (*)|*.*||"));
  ASSERT_EQ(filters.size(), 3);
  EXPECT_EQ(filters[0].qtFilter, QStringLiteral("Project files (prj) (*.prj)"));
  EXPECT_EQ(filters[1].patterns, QStringList{QStringLiteral("*.pr*")});
  // "*.*" is every file, also one without a dot.
  EXPECT_EQ(filters[2].qtFilter, QStringLiteral("All files (*) (*)"));
  EXPECT_EQ(filters[2].patterns, QStringList{QStringLiteral("*")});
}

TEST(Win16QtFilterList, KeepsSeveralPatternsApart) {
  const QList<NameFilter> filters = ParseWindowsFilter(QStringLiteral("Reports|*.rpt;*.prn||"));
  ASSERT_EQ(filters.size(), 1);
  // Windows separates patterns with semicolons, Qt with spaces.
  EXPECT_EQ(filters[0].qtFilter, QStringLiteral("Reports (*.rpt *.prn)"));
  EXPECT_EQ(filters[0].patterns, (QStringList{QStringLiteral("*.rpt"), QStringLiteral("*.prn")}));
}

TEST(Win16QtFilterList, EndsAtAnEmptyDescriptionOrAnUnpairedRest) {
  // The empty description after "*.a" ends the list, so the pair for B is not read. In the next
  // line B has no pattern and is dropped.
  EXPECT_EQ(QtFilters(QStringLiteral("A|*.a||B|*.b||")).size(), 1);
  EXPECT_EQ(QtFilters(QStringLiteral("A|*.a|B")).size(), 1);
  EXPECT_TRUE(QtFilters(QStringLiteral("|*.txt||")).isEmpty());
  EXPECT_TRUE(QtFilters(QString()).isEmpty());
}

TEST(Win16QtFilterList, PreselectsOneBasedWithTheFirstAsFallback) {
  // With five filters the positions 1 to 5 give the indexes 0 to 4; 0, 6 and 99 lie outside and
  // give the first.
  const std::pair<unsigned, int> cases[] = {{1, 0}, {3, 2}, {5, 4}, {0, 0}, {6, 0}, {99, 0}};
  for (const auto& [position, index] : cases) {
    EXPECT_EQ(PreselectedFilterIndex(position, 5), index) << position;
  }
}

TEST(Win16QtFilterList, ListsFilesByPatternInAnyLetterCase) {
  WindowsFilterProxy proxy(nullptr);
  const struct {
    QStringList patterns;
    const char* name;
    bool listed;
  } cases[] = {
      {{QStringLiteral("*.txt")}, "june.txt", true},
      {{QStringLiteral("*.txt")}, "JUNE.TXT", true},
      {{QStringLiteral("*.txt")}, "june.txt.bak", false},
      {{QStringLiteral("*.pr*")}, "SALES.PRN", true},
      {{QStringLiteral("*.pr*")}, "sales.rpt", false},
      {{QStringLiteral("*")}, "README", true},
      {{QStringLiteral("*.rpt"), QStringLiteral("*.prn")}, "a.prn", true},
      {{}, "anything", true},
  };
  // A pattern has to match the whole name, so "june.txt.bak" is left out under "*.txt". An empty
  // list of patterns lists every file.
  for (const auto& c : cases) {
    proxy.SetPatterns(c.patterns);
    EXPECT_EQ(proxy.ListsFile(QString::fromLatin1(c.name)), c.listed) << c.name;
  }
}

}  // namespace
}  // namespace win16ui
