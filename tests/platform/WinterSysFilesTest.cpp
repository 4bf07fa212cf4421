// Files, folders and volumes of the platform layer: the case-insensitive
// second chance, listings and patterns, special folders with private
// permissions, the desktop opener run from an argument vector, and the
// volume list.
#include "Paths.h"
#include "TestSupport.h"
#include "WinterSysFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace winter_sys_files_test {

namespace {

// Building the string from the whole byte range keeps NUL bytes and the exact length, so comparing
// the result with a literal checks the complete content, a trailing newline included.
std::string Slurp(const std::string &path)
{
    auto b = ReadFileBytes(path);
    return std::string(b.begin(), b.end());
}

// Must return void because ASSERT_TRUE does a plain return. A failed write therefore leaves only
// this helper: the failure is recorded, but the calling test goes on.
void Touch(const std::string &path, const std::string &text = "x")
{
    ASSERT_TRUE(WriteFileBytes(path, text.data(), text.size()));
}

// Puts a logging stand-in for `command` first on PATH: each run appends
// its arguments, one per line, then "--".
std::string StubCommand(const char *command)
{
    std::string bin = TestPath("bin");
    mkdir(bin.c_str(), 0700);
    std::string log = TestPath(std::string(command) + ".log");
    // The log path stands between single quotes in the script, so it must not contain one itself.
    // Quoting "$@" and "$a" keeps an argument with spaces on one line instead of several.
    std::string script = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + log + "'; done\necho -- >> '" + log + "'\n";
    std::string path = bin + "/" + command;
    WriteFileBytes(path, script.data(), script.size());
    // The PATH search passes over a file that has no execute bit, so without this the real command
    // would run instead.
    chmod(path.c_str(), 0700);
    // The old PATH stays behind the stub's folder because the script's interpreter and other tools
    // still have to be found. The change holds for the whole process, not just for this call.
    setenv("PATH", (bin + ":" + getenv("PATH")).c_str(), 1);
    return log;
}

TEST(WinterSysFiles, ReadingRetriesWithoutCaseButWritingUsesTheNameGiven)
{
    std::string dir = TestPath("songs/");
    mkdir(dir.c_str(), 0700);
    Touch(dir + "song.zel", "notes");
    // On disk the name is song.zel, so on a file system that tells case apart the exact name fails
    // and only the second try can succeed.
    FILE *f = SystemDependantfopen((dir + "Song.ZEL").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // Zeroed and larger than the five bytes read, so the text is already terminated for the string
    // comparison below.
    char buf[8] = {0};
    EXPECT_EQ(fread(buf, 1, 5, f), 5u);
    fclose(f);
    EXPECT_STREQ(buf, "notes");

    // Had writing used the second chance too, "wb" would have emptied song.zel. It creates
    // Song.ZEL beside it instead, and the check that song.zel still reads "notes" shows this.
    f = SystemDependantfopen((dir + "Song.ZEL").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fclose(f);
    EXPECT_EQ(Slurp(dir + "song.zel"), "notes");
    EXPECT_TRUE(FichierExiste((dir + "Song.ZEL").c_str()));

    // A file added after an earlier retry is still found.
    Touch(dir + "later.txt");
    // The retries above have already searched this folder, so a listing remembered from then would
    // not contain later.txt. The lookup has to notice the new entry.
    f = SystemDependantfopen((dir + "LATER.TXT").c_str(), "rb");
    EXPECT_NE(f, nullptr);
    if (f)
        fclose(f);
}

// What would hang a read is refused at once: a FIFO nobody writes to, a
// folder, an endless device; a device still takes writes. Names found
// under another case are checked the same way.
TEST(WinterSysFiles, OnlyRegularFilesOpenForReading)
{
    std::string dir = TestPath("odd/");
    mkdir(dir.c_str(), 0700);
    // Opening a FIFO normally blocks until the other end is opened, for reading and for writing
    // alike. That is why "wb" on the pipe is expected to fail as well, and why a regression here
    // shows as a hang rather than a failed check.
    ASSERT_EQ(mkfifo((dir + "pipe.zel").c_str(), 0600), 0);
    mkdir((dir + "folder.zel").c_str(), 0700);
    const struct {
        std::string path;
        const char *mode;
        bool opens;
    } cases[] = {
        {dir + "pipe.zel", "rb", false}, {dir + "PIPE.ZEL", "rb", false}, {dir + "pipe.zel", "wb", false},
        {dir + "folder.zel", "rb", false}, {"/dev/zero", "rb", false}, {"/dev/null", "wb", true},
    };
    for (const auto &c : cases) {
        FILE *f = SystemDependantfopen(c.path.c_str(), c.mode);
        // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and the test
        // for null below keeps fclose away from the refused ones.
        EXPECT_EQ(c.opens, f != nullptr) << c.path << " " << c.mode;
        if (f)
            fclose(f);
    }
    Touch(dir + "plain.zel", "notes");
    // "r+b" updates in place: one byte written at the start turns "notes" into "Notes". A mode
    // that truncates would leave just "N".
    FILE *f = SystemDependantfopen((dir + "plain.zel").c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(fputc('N', f), 'N');
    fclose(f);
    EXPECT_EQ(Slurp(dir + "plain.zel"), "Notes");
}

TEST(WinterSysFiles, NewFilesAndFoldersFollowTheUmask)
{
    // The mask is fixed so that the expected modes don't depend on the environment. It is put back
    // before the checks, which is fine because the modes were settled when the file and folder
    // were created.
    mode_t old = umask(022);
    FILE *f = SystemDependantfopen(TestPath("new.txt").c_str(), "w");
    ASSERT_NE(f, nullptr);
    fclose(f);
    ASSERT_EQ(SystemDependant_mkdir(TestPath("newdir").c_str()), 0);
    umask(old);
    struct stat st;
    ASSERT_EQ(stat(TestPath("new.txt").c_str(), &st), 0);
    // 0666 without the bits of 022 is 0644; for the folder, 0777 without them is 0755.
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    ASSERT_EQ(stat(TestPath("newdir").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
}

TEST(WinterSysFiles, PatternsAndListings)
{
    // "*.*" takes names without a dot but leaves out hidden ones, "?" needs exactly one character,
    // and an empty pattern matches just the empty name. "abab.x" against "*b.x" needs
    // backtracking: the first b is followed by "a", so the star has to be stretched to the second
    // b.
    struct {
        const char *name, *pattern;
        bool match;
    } cases[] = {
        {"a", "*.*", true},     {"b.c", "*.*", true},   {".hidden", "*.*", false},
        {"x.ZEL", "*.zel", true}, {"abc", "a?c", true}, {"ac", "a?c", false},
        {"", "", true},         {"a", "", false},       {"abab.x", "*b.x", true},
    };
    for (auto &c : cases)
        EXPECT_EQ(WinterSysMatchPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;

    std::string dir = TestPath("list/");
    mkdir(dir.c_str(), 0700);
    Touch(dir + "a");
    Touch(dir + "b.c", "12345");
    Touch(dir + ".hidden");
    mkdir((dir + "sub").c_str(), 0700);
    TeloFindFileRec rec;
    std::set<std::string> files, folders;
    // The first call starts the search and each further one reuses the same record, which carries
    // the position. The search is closed once, after the loop has run out.
    for (bool more = WinterSysFindFirstFile((dir + "*.*").c_str(), 8, &rec); more; more = WinterSysFindNextFile(&rec)) {
        (rec.foundAttributes & kTeloAttrFolder ? folders : files).insert(rec.name);
        if (std::string(rec.name) == "b.c") {
            EXPECT_EQ(rec.size, 5);
        }
    }
    WinterSysFindClose(&rec);
    // Sets make the check independent of the order in which the folder is read. Being exact, they
    // also show that .hidden, "." and ".." are not reported.
    EXPECT_EQ(files, (std::set<std::string>{"a", "b.c"}));
    EXPECT_EQ(folders, (std::set<std::string>{"sub"}));
    EXPECT_STREQ(TeloFindPathNameFromID(rec.folderId), dir.c_str());
}

TEST(WinterSysFiles, PreferencesAndTemporaryFoldersArePrivate)
{
    int16_t vol;
    int32_t id;
    ASSERT_EQ(WinterSysFindFolder(0, TELO_FOURCC('p', 'r', 'e', 'f'), 1, &vol, &id), noErr);
    // Folder paths obtained from an ID end with a slash, so the expected text has one too.
    std::string want = std::string(getenv("HOME")) + "/.config/TELOPREF/";
    EXPECT_STREQ(TeloFindPathNameFromID(id), want.c_str());
    struct stat st;
    ASSERT_EQ(stat(want.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    char before[1024];
    // The current folder belongs to the whole process, so a lookup that changed it for good would
    // break relative paths everywhere else.
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    ASSERT_EQ(WinterSysFindFolder(0, TELO_FOURCC('t', 'e', 'm', 'p'), 1, &vol, &id), noErr);
    char after[1024];
    ASSERT_NE(getcwd(after, sizeof after), nullptr);
    EXPECT_STREQ(before, after) << "the current folder is restored";
    std::string tmp = TeloFindPathNameFromID(id);
    // rfind with position 0 can match only at the very start, so this tests that the path begins
    // with TMPDIR and a slash.
    EXPECT_EQ(tmp.rfind(std::string(getenv("TMPDIR")) + "/", 0), 0u) << tmp;
    // lstat looks at the entry itself. With stat, a link to some private folder would pass the
    // same check.
    ASSERT_EQ(lstat(tmp.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    EXPECT_EQ(WinterSysFindFolder(0, TELO_FOURCC('z', 'z', 'z', 'z'), 1, &vol, &id), paramErr);
}

TEST(WinterSysFiles, TemporaryFolderPlantedAsALinkIsRefused)
{
    std::string tmp = TestPath("shared");
    mkdir(tmp.c_str(), 0777);
    setenv("TMPDIR", tmp.c_str(), 1);
    std::string target = TestPath("elsewhere");
    // The target is a real folder of the same user with mode 0700, so nothing but the link itself
    // can be the reason for the refusal.
    mkdir(target.c_str(), 0700);
    // This has to be the very name the lookup uses, ending in the user's number. Under another
    // name the link would not be in the way, and the lookup could succeed.
    std::string planted = tmp + "/zelvor-application-" + std::to_string(getuid());
    ASSERT_EQ(symlink(target.c_str(), planted.c_str()), 0);
    int16_t vol;
    int32_t id;
    EXPECT_NE(WinterSysFindFolder(0, TELO_FOURCC('t', 'e', 'm', 'p'), 1, &vol, &id), noErr);
}

TEST(WinterSysFiles, DesktopOpenerGetsTheTextAsOneArgument)
{
    std::string log = StubCommand("xdg-open");
    // Quotes, a semicolon, a command substitution and backticks: a shell given this text would
    // split it or run touch, which would leave a file called pwned in the current folder.
    const char *tricky = "/tmp/a \"b\"; $(touch pwned) `x`.zel";
    EXPECT_EQ(WinterSysShellOpen(tricky), 0);
    // One line and then "--" means one run with a single argument. The log is read right after the
    // call, so the opener must have finished by the time the call returns.
    EXPECT_EQ(Slurp(log), std::string(tricky) + "\n--\n");
    EXPECT_FALSE(FichierExiste("pwned"));
    EXPECT_EQ(RazedaVozUdarIriridi("example.org/page"), 1);
    EXPECT_EQ(Slurp(log), std::string(tricky) + "\n--\nhttp://example.org/page\n--\n");

    // Replaces PATH altogether, so neither the stub nor a real opener can be found.
    setenv("PATH", "/nonexistent", 1);
    EXPECT_EQ(WinterSysShellOpen("x"), 1) << "true when the opener could not run";
}

// The documents folder comes from xdg-user-dir, here a stand-in that logs
// each run and answers as the real script does. Its answer is reused while
// nothing it reads has changed, and asked for again after a change to the
// user-dirs.dirs file, to HOME or to XDG_CONFIG_HOME.
TEST(WinterSysFiles, DocumentsFolderIsAskedAgainWhenWhatTheAnswerDependsOnChanges)
{
    const std::string bin = TestPath("bin"), log = TestPath("xdg-user-dir.log");
    mkdir(bin.c_str(), 0700);
    // Called with DOCUMENTS, the last line prints XDG_DOCUMENTS_DIR, or HOME when that is unset.
    // Each run adds exactly one line to the log, which is what the count below relies on.
    const std::string script =
        "#!/bin/sh\necho run >> '" + log + "'\n"
        "f=${XDG_CONFIG_HOME:-$HOME/.config}/user-dirs.dirs\n"
        "test -f \"$f\" && . \"$f\"\n"
        "eval echo \\${XDG_${1}_DIR:-$HOME}\n";
    Touch(bin + "/xdg-user-dir", script);
    chmod((bin + "/xdg-user-dir").c_str(), 0700);
    setenv("PATH", (bin + ":" + getenv("PATH")).c_str(), 1);
    const std::string home = TestPath("home"), other = TestPath("other"), config = TestPath("config");
    for (const std::string &d : {home, home + "/.config", home + "/Scores", home + "/Parts", other, config,
                                 config + "/Sheets"})
        ASSERT_EQ(mkdir(d.c_str(), 0700), 0) << d;
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    // An inherited value would be printed by the script even when no user-dirs.dirs exists, and
    // the first step would not get HOME.
    unsetenv("XDG_DOCUMENTS_DIR");

    auto runs = [&] {
        const std::string text = Slurp(log);
        return (int)std::count(text.begin(), text.end(), '\n');
    };
    // The steps build on each other and runs is the running total, so their order matters. "Parts"
    // is one letter shorter than "Scores" and its text has one more newline, so both versions of
    // the file have the same size: the change cannot be noticed by size alone.
    const struct {
        const char *change;
        std::function<void()> make;
        std::string folder;
        int runs;
    } steps[] = {
        {"first", [] {}, home, 1},
        {"nothing changed", [] {}, home, 1},
        {"file written", [&] { Touch(home + "/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Scores\"\n"); },
         home + "/Scores", 2},
        {"nothing changed", [] {}, home + "/Scores", 2},
        {"file rewritten", [&] { Touch(home + "/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Parts\"\n\n"); },
         home + "/Parts", 3},
        {"HOME", [&] { setenv("HOME", other.c_str(), 1); }, other, 4},
        {"XDG_CONFIG_HOME",
         [&] {
             Touch(config + "/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"" + config + "/Sheets\"\n");
             setenv("XDG_CONFIG_HOME", config.c_str(), 1);
         },
         config + "/Sheets", 5},
        {"nothing changed", [] {}, config + "/Sheets", 5},
    };
    for (const auto &step : steps) {
        step.make();
        // Emptied for every step, so an answer left from the step before cannot satisfy the check.
        char folder[1024] = "";
        WinterSysGetDefaultDocFolder(folder);
        EXPECT_EQ(std::string(folder), step.folder) << step.change;
        EXPECT_EQ(runs(), step.runs) << step.change;
    }
}

TEST(WinterSysFiles, VolumesFromTheMountTable)
{
    std::string table = TestPath("mtab");
    // Volumes are numbered in the order of these lines: 0 is the root, shown as "Home", 1 is STICK
    // and 2 is data. The latter two are named after the last part of their mount point.
    Touch(table, "/dev/sda1 / ext4 rw 0 0\n/dev/sdb1 /media/u/STICK vfat rw 0 0\n/dev/sdc1 /mnt/data ext4 rw 0 0\n");
    WinterSysSetMountTablePath(table.c_str());
    ASSERT_EQ(WinterSysCountVolumes(), 3);
    char name[800];
    Boolean removable;
    WinterSysGetVolumeInfo(0, name, &removable, nullptr, nullptr);
    EXPECT_STREQ(name, "Home");
    EXPECT_FALSE(removable);
    EXPECT_TRUE(WinterSysIsVolumeRemovable("STICK"));
    EXPECT_FALSE(WinterSysIsVolumeRemovable("data"));
    EXPECT_EQ(WinterSysFindVolumeByPath("/mnt/data"), 2);
    char path[800];
    EXPECT_EQ(WinterSysGetVolumePath("STICK", path, sizeof path), 1);
    EXPECT_STREQ(path, "/media/u/STICK");
    // For an unknown volume the result is 0 and the name asked for is copied to the path as it
    // stands.
    EXPECT_EQ(WinterSysGetVolumePath("none", path, sizeof path), 0);
    EXPECT_STREQ(path, "none");
    WinterSysSetMountTablePath(nullptr);
}

TEST(WinterSysFiles, TheVolumeCountReadsTheTableAgain)
{
    std::string table = TestPath("mtab");
    Touch(table, "/dev/sda1 / ext4 rw 0 0\n");
    WinterSysSetMountTablePath(table.c_str());
    EXPECT_EQ(WinterSysGetNbVolumes(), 1);
    Touch(table, "/dev/sda1 / ext4 rw 0 0\n/dev/sdb1 /media/u/STICK vfat rw 0 0\n");
    // Has to come before the next call, which reads the table again; only until then can the old
    // count of 1 be told from the new one.
    EXPECT_EQ(WinterSysCountVolumes(), 1) << "the count of the list already read";
    EXPECT_EQ(WinterSysGetNbVolumes(), 2) << "a volume mounted since is seen";
    WinterSysSetMountTablePath(nullptr);
}

TEST(WinterSysFiles, TheUsersFoldersAreFoundOnlyWhenTheyAreTheirOwn)
{
    const std::string home = getenv("HOME");
    struct Case {
        OSType kind;
        std::string want; // empty: not found
    };
    // Without a user-dirs file the desktop's tool answers the home folder
    // itself for the downloads and the public folder: they are not there.
    const Case cases[] = {
        {TELO_FOURCC('h', 'o', 'm', 'e'), home + "/"},
        {TELO_FOURCC('u', 's', 'r', 's'), home.substr(0, home.rfind('/') + 1)},
        {TELO_FOURCC('d', 'o', 'w', 'n'), ""},
        {TELO_FOURCC('p', 'u', 'b', 'b'), ""},
    };
    for (const Case &c : cases) {
        int16_t vol;
        int32_t id = 0;
        OSErr err = WinterSysFindFolder(0, c.kind, 0, &vol, &id);
        if (c.want.empty()) {
            EXPECT_NE(err, noErr);
        } else {
            // ASSERT, because the ID means nothing to the path lookup below unless the call
            // succeeded.
            ASSERT_EQ(err, noErr);
            EXPECT_STREQ(TeloFindPathNameFromID(id), c.want.c_str());
        }
    }
    // With one, the folder named there counts.
    mkdir((home + "/.config").c_str(), 0700);
    mkdir((home + "/Downloads").c_str(), 0755);
    Touch(home + "/.config/user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n");
    int16_t vol;
    int32_t id = 0;
    // The same kind was refused in the loop above, so that refusal must not be remembered once the
    // file exists.
    ASSERT_EQ(WinterSysFindFolder(0, TELO_FOURCC('d', 'o', 'w', 'n'), 0, &vol, &id), noErr);
    EXPECT_EQ(std::string(TeloFindPathNameFromID(id)), home + "/Downloads/");
}

TEST(WinterSysFiles, MoveByCopyKeepsTheSourceWhenTheCopyFails)
{
    Touch(TestPath("from.txt"), "payload");
    // The folder nodir does not exist, so the copy cannot be created. The result is 0 and the
    // source must still be whole; it may go only after a complete copy, as the second move shows.
    EXPECT_EQ(SystemDependantMoveFileByCopy(TestPath("from.txt").c_str(), TestPath("nodir/to.txt").c_str()), 0);
    EXPECT_EQ(Slurp(TestPath("from.txt")), "payload");
    EXPECT_EQ(SystemDependantMoveFileByCopy(TestPath("from.txt").c_str(), TestPath("to.txt").c_str()), 1);
    EXPECT_EQ(Slurp(TestPath("to.txt")), "payload");
    EXPECT_FALSE(FichierExiste(TestPath("from.txt").c_str()));
}

} // namespace

// A replacement reaches the target only when everything succeeded; a failed
// one leaves the old file and no temporary file behind.
TEST(WinterSysFiles, ReplacingAFileIsAllOrNothing)
{
    std::string target = TestPath("state.txt");
    ASSERT_TRUE(WriteFileBytes(target, "old", 3));
    char temp[4096];

    FILE *f = WinterSysBeginReplaceFile(target.c_str(), temp, sizeof temp);
    ASSERT_NE(f, nullptr);
    fputs("half", f);
    // The last argument tells whether the caller's writing succeeded. False drops the half-written
    // text, so the target still reads "old" and the temporary name is gone.
    EXPECT_FALSE(WinterSysEndReplaceFile(f, temp, target.c_str(), false));
    std::vector<unsigned char> before = ReadFileBytes(target);
    EXPECT_EQ(std::string(before.begin(), before.end()), "old");
    EXPECT_NE(access(temp, F_OK), 0);

    f = WinterSysBeginReplaceFile(target.c_str(), temp, sizeof temp);
    ASSERT_NE(f, nullptr);
    fputs("new", f);
    EXPECT_TRUE(WinterSysEndReplaceFile(f, temp, target.c_str(), true));
    std::vector<unsigned char> now = ReadFileBytes(target);
    EXPECT_EQ(std::string(now.begin(), now.end()), "new");
    EXPECT_NE(access(temp, F_OK), 0);

    // With no folder to hold the temporary file, the failure shows at the beginning, before the
    // caller has written anything.
    EXPECT_EQ(WinterSysBeginReplaceFile(TestPath("missing/state.txt").c_str(), temp, sizeof temp), nullptr);
}

}  // namespace winter_sys_files_test
