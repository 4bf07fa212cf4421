// The file selector's entry points driven through the scripted dialog core:
// replies after validation and after Cancel, the titles made from prompts,
// the filter number answered by the save call, the several-files array,
// open mode entering a selected folder, folder mode, and the standard-file
// calls of the toolbox reaching the selector.
#include "SelectorTestSupport.h"

#include "Paths.h"
#include "StandardFile.h"
#include "Winter/WinterFileDialogs.h"
#include "WinterSysDefaults.h"
#include "WinterSysKeyboard.h"

namespace winter_file_dialogs_test {

using namespace selectortest;

namespace {

// The title of the dialog that ran last. RememberTitle writes it from inside the running dialog,
// as the procedure of a kSelectorStepCall step, because the request that holds the title is gone
// once the entry point returns.
std::string gSeenTitle;
void RememberTitle(SelectorRequest *r, void *) { gSeenTitle = r->title; }

// Makes folder the default of the open and save calls.
void UseDefaultFolder(const std::string &folder)
{
    // The folder is handed over as a registered number, not as a path. Open and save keep separate
    // defaults, so both are set and a test may call either kind of dialog.
    int32_t ref = RegisterFolderPath(folder.c_str());
    TeloSetDefaultPathGet(ref);
    TeloSetDefaultPathPut(ref);
}

std::string CurrentFolder()
{
    // A failed call gives "", which matches no folder a test made, so the comparison fails instead
    // of reading an unset buffer.
    char buffer[1300];
    return TeloGetCurrentDir(buffer, sizeof buffer) ? buffer : "";
}

// Reads the reply byte by byte, so reserved fields and padding count too. It proves something when
// the caller first fills the reply with a non-zero pattern: a byte the dialog left alone then
// shows up.
bool AllZero(const SFReply &reply)
{
    const uint8_t *b = (const uint8_t *)&reply;
    for (size_t i = 0; i < sizeof reply; i++)
        if (b[i])
            return false;
    return true;
}

} // namespace

TEST(SelectorEntryPoints, SaveAnswersTheFilterNumberAndTheTypedName)
{
    std::string folder = MakeFolder("save");
    UseDefaultFolder(folder);
    // Pairs of label and patterns, separated by bars, with a semicolon between the patterns of one
    // filter. The save call answers their number counted from 1: PostScript is 1, Text is 2.
    const char *filters = "Encapsulated PostScript|*.eps;*.epsf|Text|*.txt";
    {
        SelectorScriptStep steps[] = {{kSelectorStepName, "Song.eps", 0, nullptr, nullptr}, {kSelectorStepValidate, nullptr, 0, nullptr, nullptr}};
        Scripted run(steps, 2);
        SFReply reply;
        memset(&reply, 0xAA, sizeof reply);
        // The typed Song.eps must replace the proposed Untitled.eps. The reply starts as 0xAA
        // bytes, so the zeros expected in reserved below can only have been written by the call.
        EXPECT_EQ(1, WinterPutFileDialog(Point{0, 0}, "Export", "Untitled.eps", filters, &reply, nullptr, nullptr));
        EXPECT_EQ(1, reply.good);
        EXPECT_STREQ("Song.eps", reply.fName);
        for (int i = 0; i < 9; i++)
            EXPECT_EQ(0, reply.reserved[i]);
        // The reply is checked for the name alone; the folder chosen is read back as the current
        // directory.
        EXPECT_EQ(folder, CurrentFolder());
    }
    {
        // The step counts filters from 0 while the call answers from 1: index 1 picks "Text" and
        // comes back as 2.
        SelectorScriptStep steps[] = {{kSelectorStepFilter, nullptr, 1, nullptr, nullptr}, {kSelectorStepValidate, nullptr, 0, nullptr, nullptr}};
        Scripted run(steps, 2);
        SFReply reply;
        EXPECT_EQ(2, WinterPutFileDialog(Point{0, 0}, nullptr, "Notes.txt", filters, &reply, nullptr, nullptr));
        EXPECT_EQ(1, reply.good);
        EXPECT_STREQ("Notes.txt", reply.fName); // the proposed name, kept
    }
    {
        // The dialog starts on the filter of the name it proposes.
        struct Case {
            // Notes.txt matches *.txt, the second filter, hence 2. Song.zel and Song match neither
            // filter and stay on the first, hence 1.
            const char *name;
            int16_t filter;
        } cases[] = {{"Notes.txt", 2}, {"Figure.EPSF", 1}, {"Song.zel", 1}, {"Song", 1}};
        for (const Case &c : cases) {
            SelectorScriptStep steps[] = {{kSelectorStepValidate, nullptr, 0, nullptr, nullptr}};
            Scripted run(steps, 1);
            SFReply reply;
            EXPECT_EQ(c.filter, WinterPutFileDialog(Point{0, 0}, nullptr, c.name, filters, &reply, nullptr, nullptr))
                << c.name;
        }
    }
    {
        SelectorScriptStep steps[] = {{kSelectorStepCancel, nullptr, 0, nullptr, nullptr}};
        Scripted run(steps, 1);
        SFReply reply;
        memset(&reply, 0xAA, sizeof reply);
        // A cancelled save still answers a filter number, here 1, so the return value cannot tell
        // Cancel from success. A caller has to look at reply.good.
        EXPECT_EQ(1, WinterPutFileDialog(Point{0, 0}, nullptr, "Untitled.eps", filters, &reply, nullptr, nullptr));
        EXPECT_TRUE(AllZero(reply));
    }
    {
        // An empty name is refused; the script then runs out, which cancels.
        SelectorScriptStep steps[] = {{kSelectorStepName, "", 0, nullptr, nullptr}, {kSelectorStepValidate, nullptr, 0, nullptr, nullptr}};
        Scripted run(steps, 2);
        SFReply reply;
        EXPECT_EQ(1, WinterPutFileDialog(Point{0, 0}, nullptr, "x", filters, &reply, nullptr, nullptr));
        EXPECT_EQ(0, reply.good);
    }
}

TEST(SelectorEntryPoints, TitlesComeFromThePromptOrTheSelectorTexts)
{
    MakeFolder("titles");
    UseDefaultFolder(TestPath("titles/"));
    // One step notes the title, then the script runs out and the dialog cancels. The script starts
    // afresh with each dialog, so it serves all thirteen calls below: six prompts, each saved and
    // opened, and one folder choice.
    SelectorScriptStep steps[] = {{kSelectorStepCall, nullptr, 0, RememberTitle, nullptr}};
    Scripted run(steps, 1);
    // The save title keeps a prompt that brings its own icon, which takes "ICON:" and at least one
    // character more: "ICON:x,Save it" stays as it is, while the five characters of "ICON:" get
    // "ICON:drive," in front. The open title gets that prefix in all cases. A null or empty prompt
    // gives way to "Save" or "Load".
    struct Case {
        const char *prompt;
        const char *save;
        const char *open;
    } cases[] = {
        {"ICON:x,Save it", "ICON:x,Save it", "ICON:drive,ICON:x,Save it"},
        {"ICON:", "ICON:drive,ICON:", "ICON:drive,ICON:"}, // fewer than 6 characters
        {"ICON", "ICON:drive,ICON", "ICON:drive,ICON"},
        {"Export the page", "ICON:drive,Export the page", "ICON:drive,Export the page"},
        {nullptr, "ICON:drive,Save", "ICON:drive,Load"},
        {"", "ICON:drive,Save", "ICON:drive,Load"},
    };
    for (const Case &c : cases) {
        SFReply reply;
        WinterPutFileDialog(Point{0, 0}, c.prompt, "a", "", &reply, nullptr, nullptr);
        EXPECT_EQ(c.save, gSeenTitle) << (c.prompt ? c.prompt : "(none)");
        WinterGetFileDialog(Point{0, 0}, c.prompt, "", &reply, nullptr, nullptr, nullptr);
        EXPECT_EQ(c.open, gSeenTitle) << (c.prompt ? c.prompt : "(none)");
    }
    char out[kSelectorPathBytes];
    // The folder call takes no prompt, so its title is fixed.
    WinterSelectFolderDialog("/", out, nullptr, nullptr);
    EXPECT_EQ("ICON:folder", gSeenTitle);
}

TEST(SelectorEntryPoints, OpenEntersASelectedFolderThenAnswersTheChosenFile)
{
    std::string folder = MakeFolder("open");
    std::string sub = MakeFolder("open/sub");
    MakeFile(folder + "top.txt");
    MakeFile(sub + "f.txt");
    UseDefaultFolder(folder);
    // The final Cancel must stay unused. Had the first Validate answered the folder itself, two
    // steps would be used; had the second one not ended the dialog, Cancel would be the fifth and
    // reply.good would be 0. Four used steps show that the same Validate enters a folder and
    // answers a file.
    SelectorScriptStep steps[] = {
        {kSelectorStepSelect, "sub", 0, nullptr, nullptr},
        {kSelectorStepValidate, nullptr, 0, nullptr, nullptr}, // enters sub/
        {kSelectorStepSelect, "f.txt", 0, nullptr, nullptr},
        {kSelectorStepValidate, nullptr, 0, nullptr, nullptr},
        {kSelectorStepCancel, nullptr, 0, nullptr, nullptr},
    };
    Scripted run(steps, 5);
    SFReply reply;
    WinterGetFileDialog(Point{0, 0}, "Open", "", &reply, nullptr, nullptr, nullptr);
    EXPECT_EQ(4, SelectorScriptStepsUsed());
    EXPECT_EQ(1, reply.good);
    EXPECT_STREQ("f.txt", reply.fName);
    // The current directory has followed into sub/, which matters because fName holds "f.txt"
    // without its folder.
    EXPECT_EQ(sub, CurrentFolder());
}

TEST(SelectorEntryPoints, CancelledOpenLeavesTheReplyAllZero)
{
    std::string folder = MakeFolder("cancel");
    MakeFile(folder + "a.txt");
    UseDefaultFolder(folder);
    // A file is selected before Cancel, so a name already picked would show in the reply if the
    // dialog filled it in before the user confirmed.
    SelectorScriptStep steps[] = {{kSelectorStepSelect, "a.txt", 0, nullptr, nullptr}, {kSelectorStepCancel, nullptr, 0, nullptr, nullptr}};
    Scripted run(steps, 2);
    SFReply reply;
    memset(&reply, 0x55, sizeof reply);
    WinterGetFileDialog(Point{0, 0}, nullptr, nullptr, &reply, nullptr, nullptr, nullptr);
    EXPECT_TRUE(AllZero(reply));
    // Without a script the run cancels too.
    SelectorSetScript(nullptr, 0);
    memset(&reply, 0x55, sizeof reply);
    WinterGetFileDialog(Point{0, 0}, nullptr, nullptr, &reply, nullptr, nullptr, nullptr);
    EXPECT_TRUE(AllZero(reply));
}

TEST(SelectorEntryPoints, SeveralFilesAnswerTheirPathsFocusedFirstThenNull)
{
    std::string folder = MakeFolder("several");
    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        MakeFile(folder + name);
    UseDefaultFolder(folder);
    {
        SelectorScriptStep steps[] = {{kSelectorStepSelect, "b.txt", 0, nullptr, nullptr}, {kSelectorStepValidate, nullptr, 0, nullptr, nullptr}};
        Scripted run(steps, 2);
        // The caller owns the answer: a block for each path and one for the array, which ends with
        // a null pointer. The paths are released first, since the array is needed to reach them.
        Ptr *paths = WinterGetFileFilteredDialog(Point{0, 0}, nullptr, "Text|*.txt", nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, paths);
        EXPECT_EQ(folder + "b.txt", paths[0]);
        EXPECT_EQ(nullptr, paths[1]);
        DisposePtrMem(paths[0]);
        DisposePtrMem((Ptr)paths);
    }
    {
        // Adding c.txt to the selection keeps a.txt but moves the focus. The answer is therefore
        // c.txt, a.txt: neither the order of selection nor that of the names.
        SelectorScriptStep steps[] = {{kSelectorStepSelect, "a.txt", 0, nullptr, nullptr},
                                      {kSelectorStepAddSelect, "c.txt", 0, nullptr, nullptr},
                                      {kSelectorStepValidate, nullptr, 0, nullptr, nullptr}};
        Scripted run(steps, 3);
        Ptr *paths = WinterGetFileFilteredDialog(Point{0, 0}, nullptr, "", nullptr, nullptr, nullptr);
        ASSERT_NE(nullptr, paths);
        EXPECT_EQ(folder + "c.txt", paths[0]); // the focused entry first
        EXPECT_EQ(folder + "a.txt", paths[1]);
        EXPECT_EQ(nullptr, paths[2]);
        DisposePtrMem(paths[0]);
        DisposePtrMem(paths[1]);
        DisposePtrMem((Ptr)paths);
    }
    {
        SelectorScriptStep steps[] = {{kSelectorStepCancel, nullptr, 0, nullptr, nullptr}};
        Scripted run(steps, 1);
        // Cancel answers a null pointer, not an array that holds just the closing null, so callers
        // must test the pointer before they read paths[0].
        EXPECT_EQ(nullptr, WinterGetFileFilteredDialog(Point{0, 0}, nullptr, "", nullptr, nullptr, nullptr));
    }
}

TEST(SelectorEntryPoints, FolderModeAnswersTheListedFolder)
{
    std::string folder = MakeFolder("pick");
    MakeFolder("pick/inner");
    MakeFile(folder + "file.txt");
    std::vector<std::string> listed;
    // A lambda without captures converts to the plain function pointer a step takes. The vector to
    // fill travels as the step's data pointer, the last field of the step.
    SelectorStepProc remember = [](SelectorRequest *, void *data) { *(std::vector<std::string> *)data = ListedNames(); };
    // The names are taken before "inner" is entered, so they are those of pick/. Validate then
    // answers the folder being shown, with its closing slash, and needs no entry selected.
    SelectorScriptStep steps[] = {{kSelectorStepCall, nullptr, 0, remember, &listed},
                                  {kSelectorStepEnter, "inner", 0, nullptr, nullptr},
                                  {kSelectorStepValidate, nullptr, 0, nullptr, nullptr}};
    Scripted run(steps, 3);
    char out[kSelectorPathBytes] = "";
    EXPECT_TRUE(WinterSelectFolderDialog(folder.c_str(), out, nullptr, nullptr));
    EXPECT_EQ(folder + "inner/", out);
    EXPECT_EQ(std::vector<std::string>{"inner/"}, listed); // no file in folder mode
}

TEST(SelectorEntryPoints, TheToolboxStandardFileCallsReachTheSelector)
{
    std::string folder = MakeFolder("std");
    MakeFile(folder + "Song.zel");
    UseDefaultFolder(folder);
    SelectorScriptStep steps[] = {{kSelectorStepSelect, "Song.zel", 0, nullptr, nullptr}, {kSelectorStepValidate, nullptr, 0, nullptr, nullptr}};
    Scripted run(steps, 2);
    SFReply reply;
    // This call takes the prompt and the filter pairs in one string, the prompt before the first
    // bar; SystemDependantGetFile below takes them apart.
    SFGetFile(Point{0, 0}, "Open a score|Scores|*.zel", &reply, 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(1, reply.good);
    EXPECT_STREQ("Song.zel", reply.fName);
    // Both open calls must answer the same name, so the reply is cleared in between; otherwise the
    // first answer could pass for the second.
    memset(&reply, 0, sizeof reply);
    SystemDependantGetFile(Point{0, 0}, "Open", "Scores|*.zel", &reply);
    EXPECT_STREQ("Song.zel", reply.fName);

    SelectorScriptStep save[] = {{kSelectorStepName, "Copy.zel", 0, nullptr, nullptr}, {kSelectorStepValidate, nullptr, 0, nullptr, nullptr}};
    // Takes the place of the open script installed by run. Its two steps serve both save calls,
    // starting from the first step each time.
    SelectorSetScript(save, 2);
    memset(&reply, 0, sizeof reply);
    EXPECT_EQ(1, SFPutFile(Point{0, 0}, "Save as", "Untitled.zel", "Scores|*.zel", &reply, 0, nullptr, nullptr));
    EXPECT_STREQ("Copy.zel", reply.fName);
    memset(&reply, 0, sizeof reply);
    EXPECT_EQ(1, SystemDependantPutFile(Point{0, 0}, "Save as", "Untitled.zel", "Scores|*.zel", &reply));
    EXPECT_STREQ("Copy.zel", reply.fName);
}

// Shift held asks for the plain selector: one file, without the caller's
// filter procedure; released, the caller's options are back.
TEST(SelectorEntryPoints, ShiftHeldRunsThePlainSelector)
{
    std::string folder = MakeFolder("shift");
    for (const char *name : {"a.txt", "b.txt"})
        MakeFile(folder + name);
    UseDefaultFolder(folder);
    // Refuses a.txt and lets other files through. The slash ties the match to the start of a name,
    // so "data.txt" would pass.
    SelectorFileFilterProc notA = [](const char *path) -> Boolean { return strstr(path, "/a.txt") == nullptr; };
    const SelectorScriptStep pickA[] = {{kSelectorStepSelect, "a.txt", 0, nullptr, nullptr},
                                        {kSelectorStepValidate, nullptr, 0, nullptr, nullptr}};
    const SelectorScriptStep pickAB[] = {{kSelectorStepSelect, "a.txt", 0, nullptr, nullptr},
                                         {kSelectorStepAddSelect, "b.txt", 0, nullptr, nullptr},
                                         {kSelectorStepValidate, nullptr, 0, nullptr, nullptr}};
    const std::string a = folder + "a.txt", b = folder + "b.txt";
    // Each pair of rows differs in Shift alone. With notA, a.txt is not listed and nothing can be
    // picked, but Shift drops the filter and a.txt is answered. With two files selected the answer
    // is b, a; under Shift the second selection replaces the first and b is left.
    const struct {
        bool shift;
        const SelectorScriptStep *steps;
        int32_t count;
        SelectorFileFilterProc filter;
        std::vector<std::string> want;
    } cases[] = {{false, pickA, 2, notA, {}},         {true, pickA, 2, notA, {a}},
                 {false, pickAB, 3, nullptr, {b, a}}, {true, pickAB, 3, nullptr, {b}}};
    const int32_t kShiftL = 0xFFE1;
    for (const auto &c : cases) {
        // The key state outlives a dialog, so it is reset for each row. The third row expects
        // Shift up just after a row that held it down.
        WIUpdateKeyMap(-1, 0);
        if (c.shift)
            WIUpdateKeyMap(kShiftL, 1);
        Scripted run(c.steps, c.count);
        Ptr *paths = TeloGetMultipleFiles(Point{0, 0}, "", "|Text|*.txt|", 0, (void *)c.filter, nullptr, nullptr);
        std::vector<std::string> got;
        // Copes with a null array as well as the closing null entry. Each path is copied into a
        // string before its block is released.
        for (Ptr *p = paths; p && *p; p++) {
            got.push_back(*p);
            DisposePtrMem(*p);
        }
        if (paths)
            DisposePtrMem((Ptr)paths);
        EXPECT_EQ(got, c.want) << "shift " << c.shift << ", " << c.count << " steps";

        // The one-file call gets the same check in every row, with pickA and notA whatever the
        // row's own steps and filter are: a.txt can be answered just when Shift is held.
        SelectorSetScript(pickA, 2);
        SFReply reply;
        memset(&reply, 0, sizeof reply);
        SFGetFile(Point{0, 0}, "Open|Text|*.txt|", &reply, 0, (void *)notA, nullptr, nullptr);
        EXPECT_EQ(reply.good, c.shift ? 1 : 0) << "shift " << c.shift;
    }
    // Leaves no Shift down for tests that run later in the same process.
    WIUpdateKeyMap(-1, 0);
}

TEST(SelectorEntryPoints, EachModeStartsFromTheDefaultsWithItsOwnFlags)
{
    std::string folder = MakeFolder("modes");
    UseDefaultFolder(folder);
    // A copy of the whole request, taken while the dialog runs and overwritten by each of the
    // three calls below. It is static because a lambda without captures could not reach a local
    // variable.
    static SelectorRequest seen;
    SelectorStepProc keep = [](SelectorRequest *r, void *) { seen = *r; };
    SelectorScriptStep steps[] = {{kSelectorStepCall, nullptr, 0, keep, nullptr}};
    Scripted run(steps, 1);
    SFReply reply;

    WinterPutFileDialog(Point{0, 0}, nullptr, "a.zel", "", &reply, nullptr, nullptr);
    EXPECT_EQ(folder, seen.folderPath);
    EXPECT_STREQ("a.zel", seen.fileName);
    EXPECT_EQ(1, seen.saveMode);
    EXPECT_EQ(1, seen.nameRequired);
    EXPECT_EQ(0, seen.multipleSelection);
    EXPECT_EQ(0, seen.folderMode);
    // A few of the factory settings a first run shows.
    EXPECT_EQ((uint32_t)kSelectorIconView, seen.viewMode);
    // The display tests compute their click positions from these defaults: a cell of 134 and a gap
    // of 15 make the step of 149 in their CellX. A change here moves those positions too.
    EXPECT_EQ(134, seen.iconCellSize);
    EXPECT_EQ(76, seen.iconImageSize);
    EXPECT_EQ(24, seen.rowHeight);
    EXPECT_EQ(220, seen.columnWidth[kSelectorColumnName]);
    EXPECT_EQ(400, seen.columnWidth[kSelectorColumnPath]);
    EXPECT_EQ(5, seen.columnOrder[5]);
    EXPECT_EQ(300, seen.previewWidth);
    EXPECT_EQ(200, seen.sidebarWidth);
    // In kilobytes: 12288 / 1024 is 12 MB.
    EXPECT_EQ(12288u, seen.previewMaxKB);
    EXPECT_EQ(-1, seen.focusIndex);
    // Relies on a path keeping its number: registering "/" again must give the number the request
    // already holds.
    EXPECT_EQ(RegisterFolderPath("/"), (int32_t)seen.rootRef);

    WinterGetFileFilteredDialog(Point{0, 0}, nullptr, "", nullptr, nullptr, nullptr);
    // The save call came first, so the zeros expected below also show that its flags do not carry
    // over to the next mode.
    EXPECT_EQ(1, seen.multipleSelection);
    EXPECT_EQ(0, seen.saveMode);
    EXPECT_EQ(0, seen.nameRequired);
    // The output buffer may be null here, as the run ends in a cancel.
    WinterSelectFolderDialog("", nullptr, nullptr, nullptr);
    EXPECT_EQ(1, seen.folderMode);
    EXPECT_STREQ("", seen.folderPath); // lists "/"
    EXPECT_EQ(nullptr, InSelData); // the request is gone with the entry point
}

TEST(SelectorEntryPoints, TheHookHearsOfTheFocusedEntry)
{
    std::string folder = MakeFolder("hook");
    MakeFile(folder + "a.txt");
    MakeFile(folder + "b.txt");
    UseDefaultFolder(folder);
    static std::vector<std::string> heard;
    // The vector is static so that the hook can reach it; a repeated run of the test would
    // otherwise start with the earlier paths.
    heard.clear();
    // The caller's last argument comes back as data. The hook notes a message only if data is
    // still 42, so a value lost on the way leaves the list empty and fails the test.
    SelectorHookProc hook = [](int32_t message, const char *text, Rect *, void *, Point *, int64_t data) -> Boolean {
        if (message == kSelectorHookFocusChanged && data == 42)
            heard.push_back(text ? text : "");
        return 0;
    };
    // Selected against the order of the names, so the paths heard must follow the focus and not
    // the listing. Exactly two are expected: Cancel reports no further change.
    SelectorScriptStep steps[] = {{kSelectorStepSelect, "b.txt", 0, nullptr, nullptr},
                                  {kSelectorStepSelect, "a.txt", 0, nullptr, nullptr},
                                  {kSelectorStepCancel, nullptr, 0, nullptr, nullptr}};
    Scripted run(steps, 3);
    SFReply reply;
    WinterGetFileDialog(Point{0, 0}, nullptr, "", &reply, nullptr, (void *)hook, (void *)(intptr_t)42);
    EXPECT_EQ((std::vector<std::string>{folder + "b.txt", folder + "a.txt"}), heard);
}

}  // namespace winter_file_dialogs_test
