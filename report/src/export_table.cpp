// The module's export table: each export under its ordinal.  Ordinal 1 is
// the exit procedure of the original module, 10 and 11 belong to its run
// time; none of them carries a function here.
#include "qlxfile.h"
#include "win16/module.h"

namespace {

template <typename Function>
void (*Entry(Function function))() {
  return reinterpret_cast<void (*)()>(function);
}

const Win16ExportEntry kExports[] = {
    {2, "QLXFILESETHOLEPAGELINES", Entry(QLXFILESETHOLEPAGELINES)},
    {3, "QLXFILESETMAXPAGESIZE", Entry(QLXFILESETMAXPAGESIZE)},
    {4, "QLXFILEISPROJECT", Entry(QLXFILEISPROJECT)},
    {5, "QLXFILEGETLINE", Entry(QLXFILEGETLINE)},
    {6, "QLXFILEGETTOTALPAGES", Entry(QLXFILEGETTOTALPAGES)},
    {7, "QLXFILESETTRAPLINE", Entry(QLXFILESETTRAPLINE)},
    {8, "QLXFILEGETINDEXBUILTSOFAR", Entry(QLXFILEGETINDEXBUILTSOFAR)},
    {9, "QLXFILESETLEADCTRLCHARS", Entry(QLXFILESETLEADCTRLCHARS)},
    {12, "QLXFILECLOSE", Entry(QLXFILECLOSE)},
    {13, "QLXFILEGOTOPAGE", Entry(QLXFILEGOTOPAGE)},
    {14, "QLXFILESETBATCHMODE", Entry(QLXFILESETBATCHMODE)},
    {15, "QLXFILEGETNOLINESINPAGE", Entry(QLXFILEGETNOLINESINPAGE)},
    {16, "QLXFILESETTRACEFILE", Entry(QLXFILESETTRACEFILE)},
    {17, "QLXFILEREBUILDINDEX", Entry(QLXFILEREBUILDINDEX)},
    {18, "QLXFILEFINDPAGEWITHSTRING", Entry(QLXFILEFINDPAGEWITHSTRING)},
    {19, "QLXFILEOPEN", Entry(QLXFILEOPEN)},
    {20, "QLXFILESETPAGEHEADERLENGTH", Entry(QLXFILESETPAGEHEADERLENGTH)},
    {21, "QLXFILEISINDEXALLBUILT", Entry(QLXFILEISINDEXALLBUILT)},
    {22, "QLXFILESETTESTPAGEHEADERFUNCTION", Entry(QLXFILESETTESTPAGEHEADERFUNCTION)},
    {23, "QLXFILEOPENDIALOG", Entry(QLXFILEOPENDIALOG)},
};

}  // namespace

extern "C" QLXFILE_EXPORT const Win16ExportTable Win16ExportTable = {
    "QLXFILE", sizeof kExports / sizeof kExports[0], kExports};
