// sfdemo: runs one of the file selector's four entry points and prints the
// reply, one "key value" line each, then "end":
//   sfdemo open|several|save|folder [options]
//     --folder PATH   start folder (the open and save defaults; folder mode's start)
//     --prompt TEXT   prompt, or "-" for none
//     --name TEXT     proposed name (save)
//     --filter TEXT   type filter text ("Name|*.a;*.b|...")
//     --hook          give the selector a hook that handles nothing
//     --step ACTION[=TEXT]  run without a window, applying a script of
//                     actions: select, add, name, filter, enter, validate,
//                     cancel, resume, open, sort (repeatable, in order)
// Lines: "mode M", then open: "good G" "name N" "folder F"; several: one
// "path P" per chosen file and "count N"; save: "filter N" "good G"
// "name N" "folder F"; folder: "result R" "path P". Without --step the
// selector's own window runs on the display of DISPLAY.
#include "Dialogs.h"
#include "FontRegistry.h"
#include "Memory.h"
#include "Menus.h"
#include "Paths.h"
#include "StandardFile.h"
#include "Windows.h"
#include "Winter/WinterFileDialogs.h"
#include "Winter/WinterSelector.h"
#include "Winter/WinterSelectorScript.h"
#include "WinterSysMDI.h"
#include "WinterSysStartup.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

struct Action {
    const char *word;
    int32_t action;
};

const Action kActions[] = {
    {"select", kSelectorStepSelect}, {"add", kSelectorStepAddSelect},   {"name", kSelectorStepName},
    {"filter", kSelectorStepFilter}, {"enter", kSelectorStepEnter},     {"validate", kSelectorStepValidate},
    {"cancel", kSelectorStepCancel}, {"resume", kSelectorStepResume},   {"open", kSelectorStepOpenFolder},
    {"sort", kSelectorStepSort},
};

Boolean QuietHook(int32_t, const char *, Rect *, void *, Point *, int64_t) { return 0; }

int Usage()
{
    fprintf(stderr, "usage: sfdemo open|several|save|folder [--folder PATH] [--prompt TEXT] [--name TEXT] "
                    "[--filter TEXT] [--hook] [--step ACTION[=TEXT]]...\n");
    return 2;
}

std::string CurrentFolder()
{
    char buffer[1300];
    return TeloGetCurrentDir(buffer, sizeof buffer) ? buffer : "";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return Usage();
    std::string mode = argv[1];
    std::string folder, name = "Untitled", filter;
    const char *prompt = nullptr;
    bool hook = false;
    std::vector<std::string> texts;
    std::vector<SelectorScriptStep> steps;
    for (int i = 2; i < argc; i++) {
        std::string arg = argv[i];
        bool more = i + 1 < argc;
        if (arg == "--folder" && more)
            folder = argv[++i];
        else if (arg == "--prompt" && more)
            prompt = strcmp(argv[++i], "-") == 0 ? nullptr : argv[i];
        else if (arg == "--name" && more)
            name = argv[++i];
        else if (arg == "--filter" && more)
            filter = argv[++i];
        else if (arg == "--hook")
            hook = true;
        else if (arg == "--step" && more) {
            std::string step = argv[++i];
            size_t eq = step.find('=');
            std::string word = step.substr(0, eq);
            const Action *found = nullptr;
            for (const Action &a : kActions)
                if (word == a.word)
                    found = &a;
            if (!found) {
                fprintf(stderr, "sfdemo: unknown action %s\n", word.c_str());
                return 2;
            }
            texts.push_back(eq == std::string::npos ? "" : step.substr(eq + 1));
            steps.push_back(SelectorScriptStep{found->action, nullptr, 0, nullptr, nullptr});
        } else {
            return Usage();
        }
    }
    if (mode != "open" && mode != "several" && mode != "save" && mode != "folder")
        return Usage();

    WinterSysInit();
    // The system files, named icons and sounds lie beside the program.
    char exe[4096];
    ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (length > 0) {
        exe[length] = 0;
        SystemDependantSetAppFileName(exe);
    }
    snprintf(teloSettings.applicationName, sizeof teloSettings.applicationName, "sfdemo");
    snprintf(teloSettings.windowTitleName, sizeof teloSettings.windowTitleName, "sfdemo");
    // Files dropped from other programs go to the window under the pointer,
    // as in the application (a window's drop procedure is asked only when
    // drops may open documents; the selector's opens none).
    teloSettings.dropPosition = 1;
    teloSettings.dropOpens = 1;
    // The texts are in place now that the vector no longer grows.
    for (size_t k = 0; k < steps.size(); k++) {
        steps[k].text = texts[k].c_str();
        steps[k].value = atoi(texts[k].c_str());
    }
    if (!steps.empty()) {
        SelectorSetCore(SelectorScriptedCore);
        SelectorSetScript(steps.data(), (int32_t)steps.size());
    } else {
        SystemDependantInitWindowSystem(1);
        TeloGetFontList();
        InitWindows();
        InitMenus();
        InitDialogs(nullptr);
    }
    if (!folder.empty()) {
        int32_t ref = RegisterFolderPath(folder.c_str());
        TeloSetDefaultPathGet(ref);
        TeloSetDefaultPathPut(ref);
    }
    void *hookProc = hook ? (void *)QuietHook : nullptr;
    Point where = {0, 0};
    const char *types = filter.empty() ? nullptr : filter.c_str();
    printf("mode %s\n", mode.c_str());
    if (mode == "open") {
        SFReply reply;
        WinterGetFileDialog(where, prompt, types, &reply, nullptr, hookProc, nullptr);
        printf("good %d\nname %s\nfolder %s\n", reply.good, reply.fName, reply.good ? CurrentFolder().c_str() : "");
    } else if (mode == "several") {
        Ptr *paths = WinterGetFileFilteredDialog(where, prompt, types, nullptr, hookProc, nullptr);
        int count = 0;
        for (int k = 0; paths && paths[k]; k++, count++) {
            printf("path %s\n", paths[k]);
            DisposePtrMem(paths[k]);
        }
        if (paths)
            DisposePtrMem((Ptr)paths);
        printf("count %d\n", count);
    } else if (mode == "save") {
        SFReply reply;
        int16_t chosen = WinterPutFileDialog(where, prompt, name.c_str(), types, &reply, hookProc, nullptr);
        printf("filter %d\ngood %d\nname %s\nfolder %s\n", chosen, reply.good, reply.fName,
               reply.good ? CurrentFolder().c_str() : "");
    } else {
        char path[kSelectorPathBytes] = "";
        Boolean result = WinterSelectFolderDialog(folder.c_str(), path, hookProc, nullptr);
        printf("result %d\npath %s\n", result, path);
    }
    printf("end\n");
    fflush(stdout);
    return 0;
}
