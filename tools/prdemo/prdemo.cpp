// prdemo: runs the page-setup or the print-job dialog on a print record
// kept in a file and writes the record back, then prints the reply, one
// "key value" line each, and "end":
//   prdemo setup|job RECORD_FILE
// A missing file starts from the printer's defaults. Lines: "result R"
// (1 confirmed, 0 not), "eps E" (the print-to-file flag), "first F",
// "last L", "copies C" (the record's page range and copies), then
// "value NAME VALUE" for each value the record holds. The record file is
// written in every case, so that a cancelled dialog leaves it equal to
// what it was. The dialog runs on the display of DISPLAY.
#include "Dialogs.h"
#include "FontRegistry.h"
#include "Memory.h"
#include "Menus.h"
#include "PrintingMgr.h"
#include "Windows.h"
#include "WinterPrintDialog.h"
#include "WinterSysMDI.h"
#include "WinterSysPrint.h"
#include "WinterSysStartup.h"

#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <string>

namespace {

Handle ReadRecord(const char *path)
{
    FILE *f = fopen(path, "rb");
    if (!f)
        return nullptr;
    std::string bytes;
    char piece[4096];
    for (size_t n; (n = fread(piece, 1, sizeof piece, f)) > 0;)
        bytes.append(piece, n);
    fclose(f);
    Handle h = NewHandleMem((Size)bytes.size(), TELO_FOURCC('p', 'r', 'd', 'm'));
    if (h && !bytes.empty())
        memcpy(*h, bytes.data(), bytes.size());
    return h;
}

bool WriteRecord(const char *path, Handle record)
{
    std::string temporary = std::string(path) + ".new";
    FILE *f = fopen(temporary.c_str(), "wb");
    if (!f)
        return false;
    size_t n = (size_t)GetTailleHandle(record);
    bool ok = fwrite(*record, 1, n, f) == n;
    ok = fclose(f) == 0 && ok;
    if (!ok || rename(temporary.c_str(), path) != 0) {
        remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3 || (strcmp(argv[1], "setup") != 0 && strcmp(argv[1], "job") != 0)) {
        fprintf(stderr, "usage: prdemo setup|job RECORD_FILE\n");
        return 2;
    }
    WinterSysInit();
    // The system files and named icons lie in Wtelo/ beside the program.
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) {
        exe[n] = 0;
        SystemDependantSetAppFileName(exe);
    }
    snprintf(teloSettings.applicationName, sizeof teloSettings.applicationName, "prdemo");
    snprintf(teloSettings.windowTitleName, sizeof teloSettings.windowTitleName, "prdemo");
    SystemDependantInitWindowSystem(1);
    TeloGetFontList();
    InitWindows();
    InitMenus();
    InitDialogs(nullptr);
    Handle record = ReadRecord(argv[2]);
    if (!record) {
        record = NewHandleMem(0, TELO_FOURCC('p', 'r', 'd', 'm'));
        PrintDefault(record);
    }
    Boolean result = strcmp(argv[1], "setup") == 0 ? PrStlDialog(record) : PrJobDialog(record);
    if (!WriteRecord(argv[2], record)) {
        fprintf(stderr, "prdemo: cannot write %s\n", argv[2]);
        return 1;
    }
    WinterPrRecord *r = (WinterPrRecord *)*record;
    printf("result %d\neps %d\nfirst %d\nlast %d\ncopies %d\n", result ? 1 : 0, r->printToFile, r->firstPage,
           r->lastPage, r->copies);
    char name[256], value[256];
    for (int32_t i = 0; WinterPrGetChoiceValueByIndex(record, i, name, value); i++)
        printf("value %s %s\n", name, value);
    printf("end\n");
    fflush(stdout);
    return 0;
}
