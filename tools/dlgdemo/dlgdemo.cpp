// dlgdemo: runs one of the system dialogs and prints the reply, one
// "key value" line each, then "end".
//   dlgdemo box SIZE TEXT [--cancel] [--mask N] [--message TEXT]
// runs the simple box with a field of SIZE bytes holding TEXT ("-" for no
// field): lines "result R" and "text T".
//   dlgdemo setup|job RECORD_FILE
// runs the page-setup or the print-job dialog on a print record kept in a
// file and writes the record back.
// A missing file starts from the printer's defaults. Lines: "result R"
// (1 confirmed, 0 not), "eps E" (the print-to-file flag), "first F",
// "last L", "copies C" (the record's page range and copies), then
// "value NAME VALUE" for each value the record holds. The record file is
// written in every case, so that a cancelled dialog leaves it equal to
// what it was.
//   dlgdemo font MIN MAX FAMILY SIZE FACE PANELS
// runs the font chooser on that choice: lines "result R", then the choice
// as it stands after the dialog, "font NAME", "size S", "face F".
// The dialog runs on the display of DISPLAY.
#include "Dialogs.h"
#include "FontRegistry.h"
#include "Memory.h"
#include "Menus.h"
#include "PrintingMgr.h"
#include "Windows.h"
#include "WinterPopup.h"
#include "WinterPrintDialog.h"
#include "WinterSysMDI.h"
#include "WinterSysPrint.h"
#include "WinterSysFontDialog.h"
#include "WinterSysStartup.h"

#include <stdio.h>
#include <stdlib.h>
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
    char chunk[4096];
    for (size_t n; (n = fread(chunk, 1, sizeof chunk, f)) > 0;)
        bytes.append(chunk, n);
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

int Usage()
{
    fprintf(stderr, "usage: dlgdemo setup|job RECORD_FILE\n"
                    "       dlgdemo box SIZE TEXT|- [--cancel] [--mask N] [--message TEXT]\n"
                    "       dlgdemo font MIN MAX FAMILY SIZE FACE PANELS\n");
    return 2;
}

int RunBox(int argc, char **argv)
{
    int size = atoi(argv[2]);
    bool field = strcmp(argv[3], "-") != 0;
    bool cancel = false;
    uint32_t mask = 3;
    const char *message = "Please enter a name";
    for (int i = 4; i < argc; i++) {
        if (strcmp(argv[i], "--cancel") == 0)
            cancel = true;
        else if (strcmp(argv[i], "--mask") == 0 && i + 1 < argc)
            mask = (uint32_t)atoi(argv[++i]);
        else if (strcmp(argv[i], "--message") == 0 && i + 1 < argc)
            message = argv[++i];
        else
            return Usage();
    }
    if (field && (size < 1 || (size_t)size <= strlen(argv[3])))
        return Usage();
    std::string buffer(field ? (size_t)size : 1, '\0');
    if (field)
        memcpy(&buffer[0], argv[3], strlen(argv[3]));
    Rect bounds = {100, 100, 200, 500};
    Boolean result = WinterSimpleBox(&bounds, message, field ? &buffer[0] : nullptr, size, mask, cancel);
    printf("result %d\ntext %s\nend\n", result ? 1 : 0, buffer.c_str());
    fflush(stdout);
    return 0;
}

int RunFont(char **argv)
{
    WinterFontChoice choice = {};
    choice.font = (int16_t)TeloGetFontIDFromName(argv[4]);
    choice.size = (int16_t)atoi(argv[5]);
    choice.face = (uint8_t)atoi(argv[6]);
    Boolean result = WinterSysGetFont(100 << 16 | 100, "Font", (int16_t)atoi(argv[2]), (int16_t)atoi(argv[3]), &choice,
                                      (int16_t)atoi(argv[7]));
    const char *name = nullptr;
    for (int32_t i = 0; i < TeloGetNbFonts(); i++)
        if ((int16_t)TeloGetFontIDFromIndex(i) == choice.font)
            name = TeloGetFontNameFromIndex(i);
    printf("result %d\nfont %s\nsize %d\nface %d\nend\n", result ? 1 : 0, name ? name : "", choice.size, choice.face);
    fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    bool box = argc >= 4 && strcmp(argv[1], "box") == 0;
    bool font = argc == 8 && strcmp(argv[1], "font") == 0;
    if (!box && !font && (argc != 3 || (strcmp(argv[1], "setup") != 0 && strcmp(argv[1], "job") != 0)))
        return Usage();
    WinterSysInit();
    // The system files and named icons lie in Wtelo/ beside the program.
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) {
        exe[n] = 0;
        SystemDependantSetAppFileName(exe);
    }
    snprintf(teloSettings.applicationName, sizeof teloSettings.applicationName, "dlgdemo");
    snprintf(teloSettings.windowTitleName, sizeof teloSettings.windowTitleName, "dlgdemo");
    SystemDependantInitWindowSystem(1);
    TeloGetFontList();
    InitWindows();
    InitMenus();
    InitDialogs(nullptr);
    if (box)
        return RunBox(argc, argv);
    if (font)
        return RunFont(argv);
    Handle record = ReadRecord(argv[2]);
    if (!record) {
        record = NewHandleMem(0, TELO_FOURCC('p', 'r', 'd', 'm'));
        PrintDefault(record);
    }
    Boolean result = strcmp(argv[1], "setup") == 0 ? PrStlDialog(record) : PrJobDialog(record);
    if (!WriteRecord(argv[2], record)) {
        fprintf(stderr, "dlgdemo: cannot write %s\n", argv[2]);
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
