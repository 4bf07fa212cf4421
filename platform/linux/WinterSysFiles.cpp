// Files, folders and volumes of the platform layer. Files and folders are
// created with 0666 / 0777 under the umask; the settings and temporary
// folders with 0700. Outside commands are spawned with an argument vector.
#include "WinterSysFiles.h"

#include "CriticalSections.h"
#include "Diagnostics.h"
#include "Folders.h"
#include "Memory.h"
#include "Paths.h"
#include "WinterSysStartup.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <pwd.h>
#include <spawn.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// Wraps POSIX file, folder, process and mount calls for the rest of the program. Opening goes
// through FopenRegular and, when the name is missing, a case-blind search of its folder. A listing
// keeps its open directory stream in the caller's record from first call to close. Special folders
// are resolved to a path from the environment, xdg-user-dir and fallbacks, then turned into a
// volume and folder id through services registered at run time. The volume list is built on first
// use and kept until disposed. Replacing a file is a pair of calls, begin then end, joined by a
// temporary path.
extern char **environ;

// Functions here that fill a caller's folder buffer without taking a size, such as WIGetHomeDir
// and ResolveFolder, write up to this many bytes, so callers must provide at least that much.
static const size_t kPathMax = 1024;

// Cuts silently when src is too long but still ends dst with a zero: "abcdef" into 4 bytes gives
// "abc". A size of 0 writes nothing. The two buffers must not overlap.
static void CopyBounded(char *dst, const char *src, size_t size)
{
    if (size == 0)
        return;
    size_t n = strlen(src);
    if (n >= size)
        n = size - 1;
    memcpy(dst, src, n);
    dst[n] = 0;
}

// out = a + b; false (out cut) when it does not fit.
static bool Join(char *out, size_t size, const char *a, const char *b)
{
    size_t na = strlen(a), nb = strlen(b);
    // The comparison is >= because the terminator needs a byte too: 1020 + 4 characters do not fit
    // in 1024.
    if (na + nb >= size) {
        if (size)
            out[0] = 0;
        return false;
    }
    // memmove lets out and a be the same buffer; b must lie outside out, because it is read after
    // out has been written.
    memmove(out, a, na);
    memcpy(out + na, b, nb + 1);
    return true;
}

// Leaves the path unchanged when it already ends in a slash or when there is no room for one more
// character. An empty path becomes "/".
static void AddSlash(char *path, size_t size)
{
    size_t n = strlen(path);
    if ((n == 0 || path[n - 1] != '/') && n + 1 < size) {
        path[n] = '/';
        path[n + 1] = 0;
    }
}

// Tests by really opening the folder, so one that exists but may not be read counts as absent.
// Links are followed.
static bool OpensAsFolder(const char *path)
{
    if (!path || !*path)
        return false;
    DIR *d = opendir(path);
    if (!d)
        return false;
    closedir(d);
    return true;
}

// ---------------------------------------------------------------------------
// Outside commands

// Children started without waiting are reaped here on later calls so they
// do not stay as zombies.
static pid_t gBackground[16];

static void ReapBackground(void)
{
    // A slot holding 0 is free. WNOHANG makes waitpid answer 0 for a child still running, which
    // keeps its slot until a later call finds it ended.
    for (pid_t &p : gBackground)
        if (p > 0 && waitpid(p, nullptr, WNOHANG) == p)
            p = 0;
}

// Runs argv[0] found on PATH. With `wait`, returns its exit status (127
// when it could not be started); without, 0 when it was started.
static int SpawnCommand(char *const argv[], bool wait, int stdoutFd)
{
    // Finished children are collected first so that their slots are free by the time this child
    // needs one.
    ReapBackground();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child the descriptor becomes standard output and its original number is closed; a
    // negative stdoutFd leaves the output as inherited.
    if (stdoutFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
        posix_spawn_file_actions_addclose(&actions, stdoutFd);
    }
    pid_t pid;
    // posix_spawnp returns the error number itself instead of setting errno, hence the test on rc.
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return 127;
    if (!wait) {
        for (pid_t &p : gBackground)
            if (p == 0) {
                p = pid;
                return 0;
            }
        // With all 16 slots taken there is nowhere to remember the child, so this call waits for
        // it to end rather than leave a zombie.
        waitpid(pid, nullptr, 0);
        return 0;
    }
    int status = 0;
    // A signal may interrupt the wait; it is taken up again, since giving up would leave the child
    // unreaped.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return 127;
    // A child ended by a signal has no exit status and is reported as 127, the same value as one
    // that could not be started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 127;
}

// The output of `xdg-user-dir <which>`, trailing bytes below 33 removed;
// empty when the command fails. At most 5000 bytes are read.
static void RunUserDirCommand(const char *which, char *out, size_t size)
{
    // Emptied first, so that the early returns below already mean "no answer". size must be at
    // least 1.
    out[0] = 0;
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the child; the copy that dup2 makes on descriptor
    // 1 does not inherit the flag and so survives the exec.
    if (pipe2(fds, O_CLOEXEC) != 0)
        return;
    char cmd[] = "xdg-user-dir";
    char arg[32];
    CopyBounded(arg, which, sizeof arg);
    char *argv[] = {cmd, arg, nullptr};
    ReapBackground();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    pid_t pid;
    int rc = posix_spawnp(&pid, cmd, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end, or the read loop would never see the end of the
    // output.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return;
    }
    // 5000 bytes of output plus one for the terminator written after the loop.
    char buf[5001];
    size_t got = 0;
    for (;;) {
        ssize_t n = read(fds[0], buf + got, sizeof buf - 1 - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
        if (got == sizeof buf - 1)
            break;
    }
    // Closed before the wait: a child still writing after the 5000 byte limit then gets a broken
    // pipe instead of blocking on a full one, which would hang the waitpid below.
    close(fds[0]);
    int status;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    buf[got] = 0;
    // Takes off the newline the command prints, and any other trailing spaces or control
    // characters: "/home/u/Documents\n" loses its last byte (10). The cast keeps UTF-8 bytes above
    // 127 from counting as negative.
    while (got > 0 && (unsigned char)buf[got - 1] < 33)
        buf[--got] = 0;
    CopyBounded(out, buf, size);
}

// What `xdg-user-dir <which>` answers depends on: the environment it runs
// in (HOME, XDG_CONFIG_HOME, the XDG_..._DIR variables, PATH), the folder
// a relative XDG_CONFIG_HOME starts from, and the user-dirs.dirs file it
// reads. All of it as one string, the file by its identity, size and times.
static std::string UserDirInputs(const char *which)
{
    std::string key = which;
    key += '\n';
    // The whole environment goes into the key, so a change to an unrelated variable also makes the
    // command run again; that costs time but cannot give a stale answer.
    for (char **e = environ; e && *e; e++) {
        key += *e;
        key += '\n';
    }
    const char *config = getenv("XDG_CONFIG_HOME");
    std::string file;
    if (config && *config) {
        // A relative setting names a different file after each change of working folder, so that
        // folder joins the key; "?" stands in when it cannot be read.
        if (config[0] != '/') {
            char cwd[PATH_MAX];
            key += getcwd(cwd, sizeof cwd) ? cwd : "?";
            key += '\n';
        }
        file = std::string(config) + "/user-dirs.dirs";
    } else {
        const char *home = getenv("HOME");
        file = std::string(home ? home : "") + "/.config/user-dirs.dirs";
    }
    struct stat st;
    // A missing file has an identity of its own, so creating or deleting user-dirs.dirs changes
    // the key as well.
    char identity[160] = "none";
    if (stat(file.c_str(), &st) == 0)
        snprintf(identity, sizeof identity, "%llu %llu %llu %lld.%09ld %lld.%09ld %o",
                 (unsigned long long)st.st_dev, (unsigned long long)st.st_ino, (unsigned long long)st.st_size,
                 (long long)st.st_mtim.tv_sec, st.st_mtim.tv_nsec, (long long)st.st_ctim.tv_sec,
                 st.st_ctim.tv_nsec, (unsigned)st.st_mode);
    key += identity;
    return key;
}

// xdg-user-dir, a shell script, is asked for the same folders several
// times a start; its last answer for each folder is kept with the inputs it
// came from, and the command runs again whenever one of them has changed.
// No answer (the command missing or failing) is not kept.
static void ReadUserDir(const char *which, char *out, size_t size)
{
    struct Answer {
        std::string inputs, folder;
    };
    // Only these three names have a slot. For another one, such as "DOWNLOAD", answer stays null
    // and the command runs on each call.
    static const char *const kFolders[] = {"DOCUMENTS", "DESKTOP", "RUNTIME"};
    static Answer answers[3];
    Answer *answer = nullptr;
    for (size_t i = 0; i < 3 && !answer; i++)
        if (strcmp(kFolders[i], which) == 0)
            answer = &answers[i];
    // Taken before the command runs: if something changes while it is running, the stored key is
    // the old one and the next call asks again.
    std::string inputs = UserDirInputs(which);
    if (answer && !answer->folder.empty() && answer->inputs == inputs) {
        CopyBounded(out, answer->folder.c_str(), size);
        return;
    }
    char folder[5001];
    RunUserDirCommand(which, folder, sizeof folder);
    // An empty folder is stored too, but the test above refuses empty ones, so a failed command is
    // tried again next time.
    if (answer) {
        answer->inputs = std::move(inputs);
        answer->folder = folder;
    }
    CopyBounded(out, folder, size);
}

// ---------------------------------------------------------------------------
// Opening and simple operations

extern "C" Boolean SystemDependantOpenURL(const char *pathOrAddress)
{
    if (!pathOrAddress || !pathOrAddress[0])
        return false;
    char cmd[] = "xdg-open";
    std::string arg = pathOrAddress;
    // The argument vector wants writable characters, which &arg[0] gives from the local copy. The
    // result tells only that xdg-open was started, since nothing waits for it.
    char *argv[] = {cmd, &arg[0], nullptr};
    return SpawnCommand(argv, false, -1) == 0;
}

// Takes absolute paths only: a name without a slash would be searched for on PATH by posix_spawnp.
// Returns once the program is started, without waiting for it.
extern "C" Boolean SystemDependantLaunchProgram(const char *path)
{
    if (!path || path[0] != '/' || access(path, X_OK) != 0)
        return false;
    struct stat s;
    // Folders normally pass the X_OK test as well, so the path must also be a regular file,
    // directly or through a link.
    if (stat(path, &s) != 0 || !S_ISREG(s.st_mode))
        return false;
    std::string programme = path;
    char *argv[] = {&programme[0], nullptr};
    return SpawnCommand(argv, false, -1) == 0;
}

// Goes straight to fopen, with neither the file type check of FopenRegular nor the search under
// another case.
extern "C" FILE *WinterSysFopenUTF8(const char *path, const char *mode)
{
    return fopen(path, mode);
}

// The last component matched without regard to ASCII case among the
// entries of its folder, listed afresh each time so a file added since an
// earlier retry is found.
// fopen that refuses what would block or never end: a FIFO or a device
// named as a document would hang the open or the reads. Reading takes
// regular files only; writing also takes a device (a full or null one),
// never a FIFO. The file is opened without waiting, checked, then handed to
// stdio as fopen would.
static FILE *FopenRegular(const char *path, const char *mode)
{
    int flags;
    switch (mode[0]) {
    case 'r': flags = 0; break;
    case 'w': flags = O_CREAT | O_TRUNC; break;
    case 'a': flags = O_CREAT | O_APPEND; break;
    default: errno = EINVAL; return nullptr;
    }
    bool update = false;
    for (const char *m = mode + 1; *m; m++) {
        if (*m == '+')
            update = true;
        else if (*m == 'x')
            flags |= O_EXCL;
        else if (*m == 'e')
            flags |= O_CLOEXEC;
    }
    // A '+' gives read and write whatever the first letter; otherwise 'r' reads and 'w' or 'a'
    // writes. "r+" becomes O_RDWR alone, "wb" becomes O_CREAT | O_TRUNC | O_WRONLY; the 'b' has no
    // effect.
    flags |= update ? O_RDWR : mode[0] == 'r' ? O_RDONLY : O_WRONLY;
    // O_NONBLOCK lets the open of a FIFO return at once instead of waiting for the other end, so
    // that the type check below gets its turn.
    int fd = open(path, flags | O_NONBLOCK, 0666);
    if (fd < 0)
        return nullptr;
    struct stat st;
    // Zeroed so that the type tests below read a defined mode, matching no type, when fstat fails.
    memset(&st, 0, sizeof st);
    const bool known = fstat(fd, &st) == 0;
    const bool device = S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode);
    // A device passes when the mode can write: /dev/null opens with "w" or "r+" but is refused
    // with "r".
    if (!known || !(S_ISREG(st.st_mode) || (device && (flags & O_ACCMODE) != O_RDONLY))) {
        // The error is chosen before close, which may change errno; SystemDependantfopen decides
        // by errno whether to search further.
        int error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        close(fd);
        errno = error;
        return nullptr;
    }
    // The flag was wanted for the open alone; reads and writes through stdio should wait as usual.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE *f = fdopen(fd, mode);
    if (!f) {
        int error = errno;
        close(fd);
        errno = error;
    }
    return f;
}

// Ignores case in the last component only; the folder part must exist as written. Opens the first
// matching entry that FopenRegular accepts, in directory order, and passes over matches that fail.
// It can open only names already listed, so a write mode creates nothing here.
extern "C" FILE *WinterSysFopenIgnoringCase(const char *path, const char *mode)
{
    if (!path || !mode)
        return nullptr;
    const char *slash = strrchr(path, '/');
    char folder[kPathMax];
    const char *name = path;
    if (slash) {
        size_t n = slash - path + 1;
        // n counts the slash, and one more byte is needed for the terminator.
        if (n >= sizeof folder)
            return nullptr;
        memcpy(folder, path, n);
        folder[n] = 0;
        name = slash + 1;
    } else {
        // The "./" serves opendir only; below, an entry found this way is opened by its bare name.
        strcpy(folder, "./");
    }
    // A path ending in a slash names no file.
    if (!*name)
        return nullptr;
    DIR *d = opendir(folder);
    if (!d)
        return nullptr;
    FILE *f = nullptr;
    struct dirent *e;
    while ((e = readdir(d)) != nullptr) {
        if (strcasecmp(e->d_name, name) != 0)
            continue;
        char full[kPathMax];
        if (!Join(full, sizeof full, slash ? folder : "", e->d_name))
            continue;
        f = FopenRegular(full, mode);
        if (f)
            break;
    }
    closedir(d);
    return f;
}

// Tries the exact name first, so the folder is listed only after a miss. Mode 'w' never goes on to
// the search, which could otherwise truncate an existing file whose name differs in case.
extern "C" FILE *SystemDependantfopen(const char *path, const char *mode)
{
    if (!path || !mode)
        return nullptr;
    FILE *f = FopenRegular(path, mode);
    // Only a missing name is looked for under another case.
    if (f || mode[0] == 'w' || errno != ENOENT)
        return f;
    return WinterSysFopenIgnoringCase(path, mode);
}

extern "C" FILE *WinterSysFopen(const char *path, const char *mode)
{
    if (!path || !mode)
        return nullptr;
    FILE *f = SystemDependantfopen(path, mode);
    // Read modes get the search after other failures too, not just a missing name: if "DATA" is a
    // folder and "data" a file beside it, asking for "DATA" can still open the file.
    if (!f && strchr(mode, 'r'))
        f = WinterSysFopenIgnoringCase(path, mode);
    return f;
}

// Null until the toolbox registers its folder table; the folder calls
// below then fail as for a folder that cannot be reached.
static WinterSysFolderServices sFolderServices;

// The table is copied, so the caller's structure need not outlive the call. Null clears it, after
// which the three wrappers below report failure.
extern "C" void WinterSysSetFolderServices(const WinterSysFolderServices *services)
{
    sFolderServices = services ? *services : WinterSysFolderServices{};
}

// Answers 0 when no service is registered.
static int32_t RegisterFolder(const char *path)
{
    return sFolderServices.registerFolderPath ? sFolderServices.registerFolderPath(path) : 0;
}

static OSErr SetCurrentFolder(const char *path)
{
    return sFolderServices.setVol ? sFolderServices.setVol(path, 0) : (OSErr)fnfErr;
}

static bool MakeFolders(const char *path)
{
    return sFolderServices.recursiveMkDir && sFolderServices.recursiveMkDir(path);
}

// remove also deletes an empty folder, not only a file.
extern "C" int WinterSysFremoveUTF8(const char *path) { return remove(path); }
extern "C" int SystemDependantFRemove(const char *path) { return remove(path); }

// UTF-16 (machine order) to UTF-8; unpaired surrogates become U+FFFD.
static bool Utf16ToUtf8(const uint16_t *in, char *out, size_t size)
{
    size_t o = 0;
    for (size_t i = 0; in[i]; i++) {
        uint32_t c = in[i];
        // Looking one unit ahead stays inside the string: at the last unit it sees the terminating
        // 0, which is no low surrogate.
        if (c >= 0xD800 && c < 0xDC00 && in[i + 1] >= 0xDC00 && in[i + 1] < 0xE000) {
            // Joins a surrogate pair. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
            // written below as the four bytes F0 9F 98 80.
            c = 0x10000 + ((c - 0xD800) << 10) + (in[i + 1] - 0xDC00);
            i++;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        char b[4];
        size_t n;
        if (c < 0x80) { b[0] = (char)c; n = 1; }
        else if (c < 0x800) { b[0] = (char)(0xC0 | c >> 6); b[1] = (char)(0x80 | (c & 0x3F)); n = 2; }
        else if (c < 0x10000) { b[0] = (char)(0xE0 | c >> 12); b[1] = (char)(0x80 | ((c >> 6) & 0x3F)); b[2] = (char)(0x80 | (c & 0x3F)); n = 3; }
        else { b[0] = (char)(0xF0 | c >> 18); b[1] = (char)(0x80 | ((c >> 12) & 0x3F)); b[2] = (char)(0x80 | ((c >> 6) & 0x3F)); b[3] = (char)(0x80 | (c & 0x3F)); n = 4; }
        // Keeps one byte for the terminator. On false the output has none, so callers must not use
        // it.
        if (o + n >= size)
            return false;
        memcpy(out + o, b, n);
        o += n;
    }
    out[o] = 0;
    return true;
}

extern "C" int _wremove(const uint16_t *utf16Path)
{
    // One UTF-16 unit needs at most 3 bytes of UTF-8 (a pair needs 4 for its two units), so a path
    // of 1023 units still fits.
    char path[kPathMax * 3];
    if (!utf16Path || !Utf16ToUtf8(utf16Path, path, sizeof path))
        return -1;
    return remove(path);
}

extern "C" int _waccess(const uint16_t *utf16Path, int mode)
{
    char path[kPathMax * 3];
    if (!utf16Path || !Utf16ToUtf8(utf16Path, path, sizeof path))
        return -1;
    return access(path, mode);
}

// File names are always UTF-8 on this platform.
extern "C" int SystemDependantaccess(const char *path, int mode) { return access(path, mode); }

// Changes the working folder of the whole process, and with it the meaning of relative paths in
// all threads.
extern "C" int16_t WinterSysSetCurrentDir(const char *path) { return (int16_t)chdir(path); }
extern "C" int16_t SystemDependantSetCurrentDir(const char *path) { return WinterSysSetCurrentDir(path); }

extern "C" char *WinterSysGetCurrentDir(char *buf, int32_t size)
{
    // Keep size between 1 and 32767, as it passes through 16 bits; zero or less answers null.
    // getcwd answers null too when the path does not fit.
    int16_t n = (int16_t)size;
    if (n <= 0)
        return nullptr;
    return getcwd(buf, n);
}
extern "C" char *SystemDependantGetCurrentDir(char *buf, int32_t size) { return WinterSysGetCurrentDir(buf, size); }

// Measures the file system holding the current folder, so the answer changes with the working
// folder. f_bavail leaves out blocks reserved for the superuser. A failure gives 0, the same as a
// full disk.
extern "C" uint64_t WinterSysDiskFreeSpace(void)
{
    struct statvfs s;
    if (statvfs(".", &s) != 0) {
        printf("statvfs err\n");
        return 0;
    }
    return (uint64_t)s.f_bsize * s.f_bavail;
}
extern "C" uint64_t SystemDependantDiskFreeSpace(void) { return WinterSysDiskFreeSpace(); }

// Lengthening is possible too: truncate fills the added part with zero bytes. The file must
// already exist.
extern "C" Boolean WinterSysSetFileLength(const char *path, int64_t length)
{
    return truncate(path, (off_t)length) == 0;
}
extern "C" Boolean SystemDependantSetFileLength(const char *path, int64_t length) { return WinterSysSetFileLength(path, length); }

// Ordinary folders get 0777 under the umask; no later chmod widens them.
extern "C" int WinterSysMkdir(const char *path) { return mkdir(path, 0777); }
extern "C" int SystemDependant_mkdir(const char *path) { return WinterSysMkdir(path); }

// 0 stands for a file that cannot be examined.
extern "C" int64_t WinterSysGetFileTime(const char *path)
{
    struct stat st;
    return stat(path, &st) == 0 ? (int64_t)st.st_mtime : 0;
}
extern "C" int64_t SystemDependantGetFileTime(const char *path) { return WinterSysGetFileTime(path); }

// The status time also moves on a rename or a change of permissions, where the modification time
// stays put.
extern "C" int64_t WinterSysGetFileStatusTime(const char *path)
{
    struct stat st;
    return stat(path, &st) == 0 ? (int64_t)st.st_ctime : 0;
}
extern "C" int32_t SystemDependantGetFileStatusTime(const char *path) { return (int32_t)WinterSysGetFileStatusTime(path); }

extern "C" uint32_t WinterSysGetFileSize(const char *path)
{
    struct stat st;
    // Failure has its own value, so that the 0 of an empty file is not taken for a missing one.
    return stat(path, &st) == 0 ? (uint32_t)st.st_size : 0xFFFFFFFFu;
}
extern "C" uint32_t SystemDependantGetFileSize(const char *path) { return WinterSysGetFileSize(path); }

// Copies then removes the source, but only once every block was written
// and the copy closed cleanly; a failed copy is removed and the source kept.
extern "C" int SystemDependantMoveFileByCopy(const char *from, const char *to)
{
    // The source is opened first: opening the target truncates it, which must not happen when
    // there is nothing to copy.
    FILE *in = WinterSysFopen(from, "rb");
    if (!in)
        return 0;
    FILE *out = WinterSysFopen(to, "wb");
    if (!out) {
        fclose(in);
        return 0;
    }
    char buf[1024];
    bool ok = true;
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, in)) > 0)
        if (fwrite(buf, 1, n, out) != n) {
            ok = false;
            break;
        }
    // fread returns 0 both at the end and on an error; only ferror tells a complete copy from one
    // broken off.
    if (ferror(in))
        ok = false;
    fclose(in);
    // The last buffered bytes are written by fclose, so a full disk may show only here.
    if (fclose(out) != 0)
        ok = false;
    if (!ok) {
        remove(to);
        return 0;
    }
    TeloRemoveFile(from);
    return 1;
}

// Touches neither path and answers 0 whatever it is given.
extern "C" int WinterSysMoveFile(const char *, const char *) { return 0; }
extern "C" int SystemDependantMoveFile(const char *from, const char *to) { return WinterSysMoveFile(from, to); }
// The modification (and access) time of one file given to another: a copy
// then reads as old as what it was copied from, so that a later, newer
// original is seen as newer than the copy. 0 when done.
extern "C" int WinterSysCopyFileTime(const char *from, const char *to)
{
    struct stat st;
    if (!from || !to || stat(from, &st) != 0)
        return -1;
    // utimensat takes the access time first and the modification time second. Both keep their
    // nanoseconds, so the copy does not look slightly older than its source.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    return utimensat(AT_FDCWD, to, times, 0) == 0 ? 0 : -1;
}
extern "C" int SystemDependantCopyTimeFile(const char *from, const char *to) { return WinterSysCopyFileTime(from, to); }
// Linux has no drive letters, so the drive calls here give fixed zeros.
extern "C" uint32_t WinterSysGetLogicalDrives(void) { return 0; }
extern "C" uint32_t SystemDependantGetLogicalDrives(void) { return 0; }
extern "C" int WinterSysGetDriveType(const char *) { return 0; }
extern "C" Boolean WinterSysIsOnPortableDevice(const char *) { return 0; }
extern "C" Boolean SystemDependantIsOnPortableDevice(const char *path) { return WinterSysIsOnPortableDevice(path); }
extern "C" int WinterSysChdrive(int) { return 0; }
extern "C" int _chdrive(int) { return 0; }
extern "C" int SystemDependantGetApplicationFromExtension(const char *, char *) { return 0; }

// ---------------------------------------------------------------------------
// Listing

extern "C" Boolean WinterSysMatchPattern(const char *name, const char *pattern)
{
    // Matches names without a dot as well: "README" is accepted, while ".profile" is not.
    if (strcmp(pattern, "*.*") == 0)
        return name[0] != '.';
    for (;;) {
        char p = *pattern;
        if (p == 0)
            return *name == 0;
        if (p == '*') {
            char c = pattern[1];
            if (c == 0)
                return 1;
            // Tries each place in the name where the character after the star occurs and matches
            // the rest from there. For "a.b.mid" against "*.mid" the first dot fails at 'b' and
            // the second one succeeds.
            for (const char *s = strchr(name, c); s; s = strchr(s + 1, c))
                if (WinterSysMatchPattern(s, pattern + 1))
                    return 1;
            return 0;
        }
        if (*name == 0)
            return 0;
        // Upper and lower case ASCII letters differ only in bit 0x20: 'M' ^ 'm' is 0x4D ^ 0x6D =
        // 0x20, which the mask clears. Other characters that differ only in that bit compare as
        // equal too.
        if (p != '?' && ((p ^ *name) & ~0x20) != 0)
            return 0;
        pattern++;
        name++;
    }
}

// The folder being listed: kept beside the record so entries can be
// examined by full path. Stored in the record's name field between calls
// would lose it, so it lives in the pattern's folder id's registered path.
static const char *ListedFolder(TeloFindFilePtr r)
{
    const char *p = TeloFindPathNameFromID(r->folderId);
    return p ? p : "";
}

// Goes on from where the stream stands and fills the record with the next entry that qualifies.
// Answers 0 at the end but leaves the stream open for WinterSysFindClose.
extern "C" Boolean WinterSysFindNextFile(TeloFindFilePtr r)
{
    if (!r || !r->stream)
        return 0;
    DIR *d = (DIR *)r->stream;
    const char *folder = ListedFolder(r);
    struct dirent *e;
    while ((e = readdir(d)) != nullptr) {
        // Drops "." and "..", and hidden files and folders with them.
        if (e->d_name[0] == '.')
            continue;
        char full[kPathMax * 2];
        // Nothing is put between the two parts, so the folder's path has to end in a slash.
        snprintf(full, sizeof full, "%s%s", folder, e->d_name);
        bool isFolder = e->d_type == DT_DIR;
        // Some file systems give no type, and a link must be followed to learn what it points to;
        // only these cases pay for opening the entry.
        if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK)
            isFolder = OpensAsFolder(full);
        if (isFolder) {
            // Folders are given only on request and are not held against the pattern, so a search
            // for "*.mid" can still show the folders to step into.
            if (!(r->attributes & kTeloAttrFolder))
                continue;
        } else if (!WinterSysMatchPattern(e->d_name, r->pattern)) {
            continue;
        }
        CopyBounded(r->name, e->d_name, sizeof r->name);
        r->foundAttributes = isFolder ? kTeloAttrFolder : 0;
        r->size = 0;
        struct stat st;
        // An entry that cannot be examined, such as a link to nothing, is still returned, with
        // size 0.
        if (stat(full, &st) == 0) {
            r->accessTime[0] = r->accessTime[1] = st.st_atime;
            r->modificationTime = st.st_mtime;
            if (!isFolder)
                r->size = st.st_size;
        }
        return 1;
    }
    return 0;
}

extern "C" Boolean WinterSysFindClose(TeloFindFilePtr r)
{
    if (r && r->stream) {
        closedir((DIR *)r->stream);
        // Clearing the stream lets the record be closed twice and makes a later
        // WinterSysFindNextFile answer 0.
        r->stream = nullptr;
    }
    return 1;
}

// Splits the path at its last slash into folder and pattern, opens the folder and fetches the
// first match. After a 1 the caller owns the open stream and must end with WinterSysFindClose;
// after a 0 there is nothing to close.
extern "C" Boolean WinterSysFindFirstFile(const char *pathWithPattern, uint32_t attributes, TeloFindFilePtr r)
{
    if (!r || !pathWithPattern)
        return 0;
    // Clears the stream as well, so a record left by an early failure can still be passed to the
    // next and close calls.
    memset(r, 0, sizeof *r);
    r->recordSize = kTeloFindFileRecordSize;
    r->attributes = attributes;
    char folder[kPathMax];
    const char *slash = strrchr(pathWithPattern, '/');
    const char *pattern;
    if (slash) {
        size_t n = slash - pathWithPattern + 1;
        if (n >= sizeof folder)
            return 0;
        memcpy(folder, pathWithPattern, n);
        folder[n] = 0;
        pattern = slash + 1;
    } else {
        // One byte is held back so that AddSlash has room for its slash.
        if (!getcwd(folder, sizeof folder - 1))
            return 0;
        AddSlash(folder, sizeof folder);
        pattern = pathWithPattern;
    }
    CopyBounded(r->pattern, pattern, sizeof r->pattern);
    StartFileCriticalSection();
    r->folderId = RegisterFolder(folder);
    EndFileCriticalSection();
    r->folderId64 = r->folderId;
    DIR *d = opendir(folder);
    if (!d)
        return 0;
    r->stream = d;
    // readdir answers null both at the end and on an error; only an errno cleared beforehand tells
    // an empty folder from an unreadable one.
    errno = 0;
    if (!readdir(d) && errno != 0) {
        char cwd[kPathMax];
        if (!getcwd(cwd, sizeof cwd))
            cwd[0] = 0;
        TeloErreur("%s (%s): impossible de lire le contenu\nerr %d sz %d", folder, cwd, errno, 280);
    } else {
        // The trial read consumed an entry, which would otherwise be missing from the listing.
        rewinddir(d);
    }
    if (WinterSysFindNextFile(r))
        return 1;
    WinterSysFindClose(r);
    return 0;
}

extern "C" Boolean SystemDependantFindFirstFile(const char *pathWithPattern, uint16_t attributes, TeloFindFilePtr r)
{
    return WinterSysFindFirstFile(pathWithPattern, attributes, r);
}
extern "C" Boolean SystemDependantFindNextFile(TeloFindFilePtr r) { return WinterSysFindNextFile(r); }
extern "C" Boolean SystemDependantFindClose(TeloFindFilePtr r) { return WinterSysFindClose(r); }

// ---------------------------------------------------------------------------
// Special folders

extern "C" void WIGetHomeDir(char *out)
{
    const char *home = getenv("HOME");
    if (home && OpensAsFolder(home)) {
        CopyBounded(out, home, kPathMax);
        return;
    }
    struct passwd *pw = getpwuid(getuid());
    if (pw && pw->pw_dir && OpensAsFolder(pw->pw_dir)) {
        CopyBounded(out, pw->pw_dir, kPathMax);
        return;
    }
    const char *user = getenv("USER");
    if (user) {
        char p[kPathMax];
        snprintf(p, sizeof p, "/home/%s", user);
        if (OpensAsFolder(p)) {
            CopyBounded(out, p, kPathMax);
            return;
        }
    }
    strcpy(out, "/home");
}

// Falls back from the desktop's own answer to Documents in the home folder, then to the home
// folder itself, so out is filled in each case.
extern "C" void WinterSysGetDefaultDocFolder(char *out)
{
    char p[kPathMax];
    ReadUserDir("DOCUMENTS", p, sizeof p);
    if (OpensAsFolder(p)) {
        CopyBounded(out, p, kPathMax);
        return;
    }
    char home[kPathMax];
    WIGetHomeDir(home);
    Join(p, sizeof p, home, "/Documents");
    if (OpensAsFolder(p)) {
        CopyBounded(out, p, kPathMax);
        return;
    }
    CopyBounded(out, home, kPathMax);
}

extern "C" void WinterDefaultSysGetDefaultDocFolder(char *out) { WinterSysGetDefaultDocFolder(out); }

// Makes every missing level of `path` with mode 0700: the settings and
// temporary folders hold the user's private files.
static bool MakePrivateFolders(const char *path)
{
    char p[kPathMax];
    CopyBounded(p, path, sizeof p);
    size_t n = strlen(p);
    // Starts at 1 to pass over a leading slash and runs to n so that the terminator ends the last
    // level. "/home/u/.config" tries "/home", "/home/u" and then the full path; levels that exist
    // keep their mode.
    for (size_t i = 1; i <= n; i++) {
        if (p[i] != '/' && p[i] != 0)
            continue;
        char c = p[i];
        p[i] = 0;
        if (mkdir(p, 0700) != 0 && errno != EEXIST) {
            p[i] = c;
            return false;
        }
        p[i] = c;
    }
    // EEXIST is also what mkdir says about a plain file, so success is decided by whether the
    // whole path opens as a folder.
    return OpensAsFolder(path);
}

// The private temporary folder inside the shared one: "<name>-<uid>",
// made 0700, refused when it is a link or another user's.
static bool PrivateTempFolder(const char *base, char *out, size_t size)
{
    char p[kPathMax];
    const char *name = teloSettings.lowerCaseName[0] ? teloSettings.lowerCaseName : "telo";
    size_t n = strlen(base);
    // With base "/tmp", name "telo" and user 1000 this gives "/tmp/telo-1000". A result as long as
    // the buffer or longer means that the path was cut, and is refused.
    if (snprintf(p, sizeof p, "%s%s%s-%u", base, (n && base[n - 1] == '/') ? "" : "/", name, (unsigned)getuid()) >= (int)sizeof p)
        return false;
    if (mkdir(p, 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st;
    // lstat looks at the entry itself, where stat would follow a link. The name lies in a shared
    // folder, so an entry found there may have been made by someone else.
    if (lstat(p, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid())
        return false;
    // A folder that existed before may be open to others: 0755 & 077 is 055, so it is narrowed to
    // 0700.
    if ((st.st_mode & 077) != 0 && chmod(p, 0700) != 0)
        return false;
    CopyBounded(out, p, size);
    return true;
}

enum FolderKind { kResolved, kNoFolder };

// Writes the path for a four-character folder code into out, which must hold kPathMax bytes. The
// folder need not exist yet for kinds such as 'pref'. defaults alters only 'pref', which then
// creates nothing, and 'temp', which then looks in more places.
static FolderKind ResolveFolder(OSType kind, bool defaults, char *out)
{
    char home[kPathMax];
    WIGetHomeDir(home);
    char p[kPathMax];
    switch (kind) {
    case TELO_FOURCC('d', 'o', 'c', 's'):
        WinterSysGetDefaultDocFolder(out);
        return kResolved;
    case TELO_FOURCC('d', 'e', 's', 'k'):
        ReadUserDir("DESKTOP", p, sizeof p);
        if (OpensAsFolder(p)) {
            CopyBounded(out, p, kPathMax);
            return kResolved;
        }
        Join(p, sizeof p, home, "/Desktop");
        if (OpensAsFolder(p)) {
            CopyBounded(out, p, kPathMax);
            return kResolved;
        }
        return kNoFolder;
    case TELO_FOURCC('h', 'o', 'm', 'e'):
        CopyBounded(out, home, kPathMax);
        return kResolved;
    case TELO_FOURCC('u', 's', 'r', 's'): {
        // The folder that holds the home folder ("/home" as a rule).
        CopyBounded(p, home, sizeof p);
        char *slash = strrchr(p, '/');
        // A home directly under the root, such as "/root", has no parent folder to offer.
        if (!slash || slash == p)
            return kNoFolder;
        *slash = 0;
        CopyBounded(out, p, kPathMax);
        return kResolved;
    }
    case TELO_FOURCC('d', 'o', 'w', 'n'):
    case TELO_FOURCC('p', 'u', 'b', 'b'):
    case TELO_FOURCC('m', 'd', 'o', 'c'):
    case TELO_FOURCC(0xB5, 'd', 'o', 'c'):
    case TELO_FOURCC('p', 'd', 'o', 'c'): {
        // The desktop's user folders; a folder xdg-user-dir does not give
        // (it answers the home folder itself then) is not there.
        const char *name = kind == TELO_FOURCC('d', 'o', 'w', 'n')   ? "DOWNLOAD"
                           : kind == TELO_FOURCC('p', 'u', 'b', 'b') ? "PUBLICSHARE"
                           : kind == TELO_FOURCC('m', 'd', 'o', 'c') ? "VIDEOS"
                           : kind == TELO_FOURCC('p', 'd', 'o', 'c') ? "PICTURES"
                                                                      : "MUSIC";
        ReadUserDir(name, p, sizeof p);
        size_t n = strlen(p);
        // Trailing slashes go from both paths so that "/home/u/" and "/home/u" compare as equal;
        // the limit of 1 keeps a bare "/" whole.
        while (n > 1 && p[n - 1] == '/')
            p[--n] = 0;
        char h[kPathMax];
        CopyBounded(h, home, sizeof h);
        size_t hn = strlen(h);
        while (hn > 1 && h[hn - 1] == '/')
            h[--hn] = 0;
        if (!OpensAsFolder(p) || strcmp(p, h) == 0)
            return kNoFolder;
        CopyBounded(out, p, kPathMax);
        return kResolved;
    }
    case TELO_FOURCC('p', 'r', 'e', 'f'): {
        char config[kPathMax];
        Join(config, sizeof config, home, "/.config");
        if (defaults) {
            Join(out, kPathMax, OpensAsFolder(config) ? config : home, "/TELOPREF");
            return kResolved;
        }
        // When .config neither exists nor can be made, the settings go into a hidden folder
        // directly in the home folder.
        if (!OpensAsFolder(config) && !MakePrivateFolders(config)) {
            Join(out, kPathMax, home, "/.TELOPREF");
            return kResolved;
        }
        Join(out, kPathMax, config, "/TELOPREF");
        return kResolved;
    }
    case TELO_FOURCC('t', 'e', 'm', 'p'): {
        const char *base = nullptr;
        const char *names[] = {"TMPDIR", "TEMP", "TMP"};
        // The ordinary lookup considers TMPDIR only; the defaults lookup goes on to TEMP and TMP
        // and, after them, /var/tmp. Values that do not open as folders are passed over.
        for (int i = 0; i < (defaults ? 3 : 1) && !base; i++) {
            const char *v = getenv(names[i]);
            if (v && *v && OpensAsFolder(v))
                base = v;
        }
        if (!base && defaults && OpensAsFolder("/var/tmp"))
            base = "/var/tmp";
        if (!base && OpensAsFolder("/tmp"))
            base = "/tmp";
        if (!base)
            base = home;
        // This makes the private folder on disk at once, even when the caller of the folder search
        // did not ask for creation.
        if (!PrivateTempFolder(base, out, kPathMax))
            return kNoFolder;
        return kResolved;
    }
    case TELO_FOURCC('n', 't', 'w', 'k'):
        ReadUserDir("RUNTIME", p, sizeof p);
        if (OpensAsFolder(p)) {
            char g[kPathMax];
            Join(g, sizeof g, p, "/gvfs");
            // gvfs is where the desktop shows its network mounts inside the runtime folder;
            // without it the runtime folder itself is given.
            CopyBounded(out, OpensAsFolder(g) ? g : p, kPathMax);
            return kResolved;
        }
        strcpy(out, OpensAsFolder("/run/user") ? "/run/user" : "/run");
        return OpensAsFolder(out) ? kResolved : kNoFolder;
    default:
        return kNoFolder;
    }
}

// Resolves the kind to a path, creates the folder when allowed, then finds its ids by making it
// the current folder and asking which volume and folder are current. It needs the registered
// folder services and gives fnfErr without them.
static OSErr FindFolderCommon(OSType kind, Boolean create, bool defaults, int16_t *volumeOut, int32_t *folderIdOut)
{
    char folder[kPathMax];
    if (ResolveFolder(kind, defaults, folder) != kResolved)
        return paramErr;
    AddSlash(folder, sizeof folder);
    if (!OpensAsFolder(folder)) {
        // The defaults lookup never creates here, whatever create says.
        if (!create || defaults)
            return fnfErr;
        // Settings and temporary folders are made with mode 0700; the other kinds go through the
        // registered service.
        bool privateKind = kind == TELO_FOURCC('p', 'r', 'e', 'f') || kind == TELO_FOURCC('t', 'e', 'm', 'p');
        bool made = privateKind ? MakePrivateFolders(folder) : MakeFolders(folder);
        if (!made)
            return OpensAsFolder(folder) ? -120 : fnfErr;
        if (!OpensAsFolder(folder))
            return fnfErr;
    }
    // Remembered because making the folder current may move the process's working folder, on which
    // callers' relative paths depend.
    char previous[kPathMax];
    bool havePrevious = getcwd(previous, sizeof previous) != nullptr;
    if (SetCurrentFolder(folder) != 0)
        return fnfErr;
    int16_t vol = 0;
    int32_t id = 0;
    TeloGetVol(&vol, &id);
    if (havePrevious && chdir(previous) != 0) {
        // The previous folder vanished: stay where we are.
    }
    if (volumeOut)
        *volumeOut = vol;
    if (folderIdOut)
        *folderIdOut = id;
    return noErr;
}

// The volume argument is ignored; the kind alone decides the folder.
extern "C" OSErr WinterSysFindFolder(int16_t, OSType kind, Boolean create, int16_t *volumeOut, int32_t *folderIdOut)
{
    return FindFolderCommon(kind, create, false, volumeOut, folderIdOut);
}

extern "C" OSErr SystemDependantFindFolder(int16_t volume, OSType kind, Boolean create, int16_t *volumeOut, int32_t *folderIdOut)
{
    return WinterSysFindFolder(volume, kind, create, volumeOut, folderIdOut);
}

extern "C" OSErr WinterDefaultSysFindFolder(int16_t, OSType kind, Boolean create, int16_t *volumeOut, int32_t *folderIdOut)
{
    return FindFolderCommon(kind, create, true, volumeOut, folderIdOut);
}

// ---------------------------------------------------------------------------
// Desktop hand-over

extern "C" Boolean WinterSysShellOpen(const char *pathOrUrl)
{
    if (!pathOrUrl)
        return 1;
    char cmd[] = "xdg-open";
    char *argv[] = {cmd, const_cast<char *>(pathOrUrl), nullptr};
    // The answer is inverted: 1 means that the command could not be run, 0 that it ran. The call
    // waits until xdg-open ends.
    return SpawnCommand(argv, true, -1) == 127;
}

extern "C" Boolean WinterSysPrintDocumentFromExtension(const char *path) { return WinterSysShellOpen(path); }
extern "C" Boolean SystemDependantPrintDocumentFromExtension(const char *path) { return WinterSysShellOpen(path); }
// Negated, so here 1 means success, unlike in WinterSysShellOpen and the calls that hand its
// answer on unchanged.
extern "C" Boolean SystemDependantShellOpen(const char *path) { return !WinterSysShellOpen(path); }
extern "C" Boolean SystemDependantShellOpenEx(const char *path, int32_t) { return !WinterSysShellOpen(path); }
extern "C" Boolean WinterSysOpenDocumentFromExtension(const char *path) { return WinterSysShellOpen(path); }
extern "C" Boolean SystemDependantOpenDocumentFromExtension(const char *path, const char *) { return WinterSysOpenDocumentFromExtension(path); }

extern "C" Boolean WinterSysOpenDocumentWithApplication(const char *application, const char *document)
{
    if (!application || !document)
        return 1;
    char *argv[] = {const_cast<char *>(application), const_cast<char *>(document), nullptr};
    // As in WinterSysShellOpen, 1 means failure, but here nothing waits for the application to
    // end.
    return SpawnCommand(argv, false, -1) == 127;
}

extern "C" Boolean SystemDependantOpenDocumentWithApplication(const char *document, const char *application)
{
    // The two arguments change places between the two functions.
    return WinterSysOpenDocumentWithApplication(application, document);
}

extern "C" int RazedaVozUdarIriridi(const char *url)
{
    if (!url)
        return 1;
    if (strstr(url, "://")) {
        WinterSysShellOpen(url);
        return 1;
    }
    size_t n = strlen(url) + 8;
    char *full = (char *)NewPtrMem((Size)n, TELO_FOURCC('w', 'u', 'r', 'l'));
    if (!full)
        return 1;
    snprintf(full, n, "http://%s", url);
    WinterSysShellOpen(full);
    DisposePtrMem(full);
    return 1;
}

// ---------------------------------------------------------------------------
// Volumes

struct VolumeRec {
    // Records are copied byte by byte into the gVolumes handle, so a record must stay plain data,
    // with its strings held inside it.
    char mountPath[781];
    char name[781];
    // 1 for mounts under /media, 0 for those under /mnt and for the home folder.
    uint8_t removable;
};

// Null until the list is built; then VolumeRec records end to end, their number following from the
// handle's size. Pointers from VolumeAt hold only until the list is disposed of or built again.
static Handle gVolumes;
static char gMountTable[kPathMax] = "/etc/mtab";

extern "C" void WinterSysSetMountTablePath(const char *path)
{
    CopyBounded(gMountTable, path ? path : "/etc/mtab", sizeof gMountTable);
    // A list built from the former table is dropped, so the next query reads the new one.
    WinterSysDisposeVolumes();
}

static void AddVolume(const char *mount, const char *name, bool removable)
{
    VolumeRec v;
    memset(&v, 0, sizeof v);
    CopyBounded(v.mountPath, mount, sizeof v.mountPath);
    CopyBounded(v.name, name, sizeof v.name);
    v.removable = removable;
    PtrAndHandMem(&v, gVolumes, sizeof v);
}

static void WinterSysBuildVolumeList(void)
{
    // A list already built is kept, even if mounts have changed since; WinterSysGetNbVolumes is
    // the call that refreshes it.
    if (gVolumes)
        return;
    gVolumes = NewHandleMem(0, TELO_FOURCC('m', 'l', 'v', 'h'));
    if (!gVolumes)
        return;
    char home[kPathMax];
    WIGetHomeDir(home);
    // Home comes first and so has index 0; it is the only entry when the mount table cannot be
    // opened.
    AddVolume(home, "Home", false);
    FILE *f = fopen(gMountTable, "r");
    if (!f)
        return;
    char line[4096];
    while (fgets(line, sizeof line, f)) {
        char device[1024], mount[1023];
        // The widths are one less than the buffers, leaving room for the terminators. Lines with
        // fewer than two fields are skipped.
        if (sscanf(line, "%1023s %1022s", device, mount) != 2)
            continue;
        bool media = strncmp(mount, "/media", 6) == 0;
        if (!media && strncmp(mount, "/mnt", 4) != 0)
            continue;
        const char *slash = strrchr(mount, '/');
        // "/media/u/STICK" is listed as "STICK" and removable, "/mnt/data" as "data" and not
        // removable; a mount such as "/boot" was skipped above.
        AddVolume(mount, slash ? slash + 1 : mount, media);
    }
    fclose(f);
}

static VolumeRec *VolumeAt(int32_t index)
{
    WinterSysBuildVolumeList();
    if (!gVolumes || index < 0 || index >= WinterSysCountVolumes())
        return nullptr;
    // The cast binds before the addition, so index counts whole records, not bytes.
    return (VolumeRec *)*gVolumes + index;
}

extern "C" int32_t WinterSysGetNbVolumes(void)
{
    // Volumes come and go: the mount table is read again.
    WinterSysDisposeVolumes();
    // Indexes obtained before this call may now stand for other volumes, since the list has been
    // rebuilt.
    return WinterSysCountVolumes();
}

extern "C" Boolean WinterSysMoveItem(const char *, const char *)
{
    // Moving items between folders from the selector is not offered on
    // this platform.
    return 0;
}

extern "C" Boolean WinterSysMoveToTrash(const char *)
{
    // No desktop trash is reached from here on this platform: the selector
    // refuses the move and the file stays where it is.
    return 0;
}

extern "C" uint32_t WinterSysGetColorLabel(const char *) { return 0; }

extern "C" Boolean WinterSysSetColorLabel(const char *, uint32_t) { return 0; }

extern "C" Boolean WinterSysSelectorMenuHook(void) { return 0; }

extern "C" int32_t WinterSysDrawTypeIcon(void) { return 0; }

extern "C" Boolean WinterSysRenameNoReplace(const char *from, const char *to)
{
    if (!from || !*from || !to || !*to)
        return false;
    // The kernel checks the target and renames in one step, so nothing can take the name in
    // between.
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: the target is looked for first.
    struct stat st;
    // lstat also finds a link that points to nothing, which counts as a taken name. Errors other
    // than ENOENT leave the question open, and the rename is refused.
    if (lstat(to, &st) == 0 || errno != ENOENT)
        return false;
    return rename(from, to) == 0;
}

extern "C" Boolean SystemDependantCopyFile(const char *from, const char *to)
{
    if (!from || !*from || !to || !*to)
        return false;
    int in = open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat st;
    if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(in);
        return false;
    }
    // The copy is written beside its destination and takes the name only
    // once every byte is on disk.
    char temp[PATH_MAX + 64];
    FILE *out = WinterSysBeginReplaceFile(to, temp, sizeof temp);
    if (!out) {
        close(in);
        return false;
    }
    bool ok = true;
    char buffer[65536];
    for (;;) {
        ssize_t n = read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        if (fwrite(buffer, 1, (size_t)n, out) != (size_t)n) {
            ok = false;
            break;
        }
    }
    close(in);
    // The copy keeps the original's permission bits.
    if (ok && fchmod(fileno(out), st.st_mode & 07777) != 0)
        ok = false;
    // Called after a failure as well, since it is what closes the file and removes the temporary
    // copy.
    return WinterSysEndReplaceFile(out, temp, to, ok);
}

extern "C" void WinterSysRecentsHook(void)
{
    // Ejecting a drive is left to the desktop on this platform.
}

// Builds the list if needed but does not refresh an existing one, so indexes stay valid across
// loops that use it.
extern "C" int32_t WinterSysCountVolumes(void)
{
    WinterSysBuildVolumeList();
    return gVolumes ? GetTailleHandle(gVolumes) / (Size)sizeof(VolumeRec) : 0;
}

// Returns 0 even for an index out of range, in which case the outputs stay untouched. Null outputs
// are skipped; nameOut must have room for the 781 bytes of a record's name.
extern "C" OSErr WinterSysGetVolumeInfo(int32_t index, char *nameOut, Boolean *removableOut, float *freeOut, float *sizeOut)
{
    VolumeRec *v = VolumeAt(index);
    if (!v)
        return 0;
    if (nameOut)
        strcpy(nameOut, v->name);
    if (removableOut)
        *removableOut = v->removable;
    if (freeOut) {
        struct statvfs s;
        *freeOut = statvfs(v->mountPath, &s) == 0 ? (float)s.f_bsize * (float)s.f_bavail : -1.0f;
    }
    if (sizeOut) {
        *sizeOut = 0;
        int fd = open(v->mountPath, O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            uint64_t bytes = 0;
            if (ioctl(fd, BLKGETSIZE64, &bytes) == 0)
                *sizeOut = (float)bytes;
            close(fd);
        }
    }
    return 0;
}

// Compares exactly, case included, and gives the lowest index when two volumes share a name; -1
// when there is none.
extern "C" int32_t WinterSysFindVolumeByName(const char *name)
{
    for (int32_t i = 0, n = WinterSysCountVolumes(); i < n; i++)
        if (strcmp(VolumeAt(i)->name, name) == 0)
            return i;
    return -1;
}

// The path must equal the mount path as listed; with a slash added at the end it is not found.
extern "C" int32_t WinterSysFindVolumeByPath(const char *path)
{
    for (int32_t i = 0, n = WinterSysCountVolumes(); i < n; i++)
        if (strcmp(VolumeAt(i)->mountPath, path) == 0)
            return i;
    return -1;
}

extern "C" int WinterSysGetVolumePath(const char *name, char *out, int32_t max)
{
    int32_t i = WinterSysFindVolumeByName(name);
    // An unknown name is copied out unchanged, with 0 as the result. A max of 0 or less writes
    // nothing.
    CopyBounded(out, i >= 0 ? VolumeAt(i)->mountPath : name, max > 0 ? (size_t)max : 0);
    return i >= 0;
}

extern "C" Boolean WinterSysIsVolumeRemovable(const char *name)
{
    int32_t i = WinterSysFindVolumeByName(name);
    return i >= 0 ? VolumeAt(i)->removable : 0;
}

extern "C" void WinterSysDisposeVolumes(void)
{
    if (gVolumes)
        DisposeHandleMem(gVolumes);
    gVolumes = nullptr;
}

// Opens a new file beside path and puts its name into tempPath. Being in the same folder lets the
// later rename replace the target in one step. The caller writes to the file, then hands it and
// tempPath to WinterSysEndReplaceFile, whether or not the writing went well.
extern "C" FILE *WinterSysBeginReplaceFile(const char *path, char *tempPath, size_t tempSize)
{
    static std::atomic<unsigned> serial{0};
    if (!path || !*path || !tempPath || tempSize == 0)
        return nullptr;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; attempt++) {
        // Process 4321 with serial 0 turns "a.cfg" into "a.cfg.4321-0.tmp". The process id keeps
        // programs apart, the atomic counter threads.
        int n = snprintf(tempPath, tempSize, "%s.%ld-%u.tmp", path, (long)getpid(), serial++);
        if (n < 0 || (size_t)n >= tempSize)
            break;
        fd = open(tempPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken is worth another try with the next serial; other errors would
        // come back.
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return nullptr;
    FILE *f = fdopen(fd, "wb");
    if (!f) {
        close(fd);
        unlink(tempPath);
    }
    return f;
}

extern "C" Boolean WinterSysEndReplaceFile(FILE *f, const char *tempPath, const char *path, Boolean ok)
{
    if (!f)
        return false;
    bool done = ok;
    // The call stands before "&& done" so that it runs even after an earlier failure; in the other
    // order a failed step would skip fclose and leave the file open.
    done = fflush(f) == 0 && done;
    // The data reaches the disk before the rename, so that a crash does not leave the final name
    // on an incomplete file.
    done = fsync(fileno(f)) == 0 && done;
    done = fclose(f) == 0 && done;
    // The target changes only if each step before succeeded; until then its old content stays in
    // place.
    done = done && rename(tempPath, path) == 0;
    if (!done)
        unlink(tempPath);
    return done;
}
