// The settings record with its defaults, the stored executable path, and
// the single-instance queue. One instance runs per application, user and X
// display: the identity "<name>-<uid>-<display>" names both the queue and
// an abstract socket whose binding is the ownership, so two launches at the
// same moment cannot both believe they are first, and a crashed instance
// leaves nothing that blocks the next one. Launches that find the name
// taken leave their arguments in the queue; the running instance drains it
// from its event pump. Without a display nothing is claimed.
// The queue of an instance that was killed outlives it, and the user's
// queues share a small allowance: each instance also holds a lock on a file
// named after its identity, and a starting instance removes the queues of
// its application and user whose lock nobody holds any more.
#include "WinterSysStartup.h"

#include "Memory.h"
#include "PhysicalWindows.h"
#include "WinterSysMDI.h"
#include "WinterSysX11.h"

#include <cerrno>
#include <cstddef>
#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mqueue.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

extern "C" {

TeloSettingsRec teloSettings = {
    "Zelvor Application", "Zelvor Application - 64 bit", "zelvor-application",
    0, 0, 0, 0, 0, 640, 400, 0, 0, {0, 0, 0}, 0, "",
};

} // extern "C"

enum {
    kTagAppName = TELO_FOURCC('a', 'p', 'p', 'n'),
    kTagQueueBuffer = TELO_FOURCC('w', 'm', 'l', '2'),
    kQueueNameSize = 1024,
    kOwnCmdlineSize = 256,
    kOtherCmdlineSize = 512,
    kNameSize = 256,
    // A full queue is retried this often, 10 ms apart, over one launch's
    // sends together, so a stuck instance delays a launch by 2 s at most.
    kSendRetries = 200,
    kSendRetryNs = 10 * 1000 * 1000,
    // A queue without a lock file was left by a version that kept none: it
    // is taken for abandoned only when no instance owns its identity here
    // and nothing was sent or read through it for this long.
    kUnlockedQueueAgeSeconds = 3600
};

static const mqd_t kNoQueue = (mqd_t)-1;

// Replaced by each call, never freed otherwise.
static Ptr gAppFileName;
static char gQueueName[kQueueNameSize];
static mqd_t gQueue = kNoQueue;
static Ptr gReceiveBuffer;
static long gReceiveSize;
static int gSendRetriesLeft = kSendRetries;
// The display as the user would name it (":1", "host:10"), and the bound
// socket that makes this process the instance of its identity.
static char gDisplayName[256];
static int gOwnerSocket = -1;
static int gOwnerLock = -1;
static char gOwnerLockPath[PATH_MAX];
static int gLaunchStatus;

extern "C" void WinterSysInit(void) { setlocale(LC_NUMERIC, "C"); }

extern "C" void CleanString(char *text)
{
    for (unsigned char *p = (unsigned char *)text; *p; p++)
        if (!isalpha(*p) && !(*p >= '-' && *p <= '9') )
            *p = '_';
}

// The text after the last "/"; empty when the text ends with "/".
static void BaseName(const char *text, char *out, size_t outSize)
{
    const char *slash = strrchr(text, '/');
    const char *name = slash ? slash + 1 : text;
    size_t n = strlen(name);
    if (n >= outSize)
        n = outSize - 1;
    memcpy(out, name, n);
    out[n] = 0;
}

// The first command-line word of a process, up to max - 1 bytes; false
// when its cmdline cannot be read.
static bool ReadFirstWord(const char *cmdlinePath, char *out, size_t max)
{
    FILE *f = fopen(cmdlinePath, "rb");
    if (!f)
        return false;
    size_t n = fread(out, 1, max - 1, f);
    fclose(f);
    out[n] = 0; // the first word ends at its own NUL
    return n > 0;
}

extern "C" void GetAppNameFromPid(int pid, char *nameOut)
{
    char path[64], word[kOtherCmdlineSize];
    nameOut[0] = 0;
    snprintf(path, sizeof path, "/proc/%d/cmdline", pid);
    if (ReadFirstWord(path, word, sizeof word))
        BaseName(word, nameOut, kNameSize);
}

// The display this launch would show its window on, without the screen
// number (":1.0" and ":1" are one display); false when none answers.
static bool FindDisplay(void)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        const char *asked = getenv("DISPLAY");
        fprintf(stderr, "Cannot open display \"%s\"\n", asked ? asked : "");
        return false;
    }
    snprintf(gDisplayName, sizeof gDisplayName, "%s", DisplayString(display));
    XCloseDisplay(display);
    char *colon = strrchr(gDisplayName, ':');
    if (colon) {
        char *dot = strchr(colon, '.');
        if (dot)
            *dot = 0;
    }
    return true;
}

static void BuildQueueName(void)
{
    char name[kQueueNameSize - 32];
    snprintf(name, sizeof name, "%s-%u-%s", teloSettings.applicationName, (unsigned)getuid(), gDisplayName);
    CleanString(name);
    snprintf(gQueueName, sizeof gQueueName, "/%s", name);
}

// Binds the abstract socket named after the identity: the kernel lets one
// socket hold a name, and frees it when its process ends however it ends.
// True when this process now owns the identity, or when ownership cannot
// be decided at all (better two instances than none).
static bool ClaimInstance(void)
{
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return true;
    struct sockaddr_un address;
    memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    int n = snprintf(address.sun_path + 1, sizeof address.sun_path - 1, "%s.instance", gQueueName + 1);
    if (n < 0 || (size_t)n >= sizeof address.sun_path - 1)
        n = (int)sizeof address.sun_path - 2;
    socklen_t length = (socklen_t)(offsetof(struct sockaddr_un, sun_path) + 1 + (size_t)n);
    if (bind(fd, (struct sockaddr *)&address, length) == 0) {
        gOwnerSocket = fd;
        return true;
    }
    int error = errno;
    close(fd);
    return error != EADDRINUSE;
}

// The folder of the instances' lock files: the user's runtime folder, else
// /tmp.
static const char *LockFolder(void)
{
    const char *folder = getenv("XDG_RUNTIME_DIR");
    return folder && folder[0] == '/' ? folder : "/tmp";
}

// The lock file of an identity (a queue's name without its "/"): in the
// user's runtime folder, else in /tmp. Only a regular file of this user is
// used, never through a link; -1 when there is none to use.
static int OpenInstanceLock(const char *identity, bool create, char path[PATH_MAX])
{
    if ((size_t)snprintf(path, PATH_MAX, "%s/%s.lock", LockFolder(), identity) >= PATH_MAX)
        return -1;
    int fd = open(path, O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0), 0600);
    if (fd < 0)
        return -1;
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != getuid()) {
        close(fd);
        return -1;
    }
    return fd;
}

// Holds this instance's lock for as long as the process lives; the kernel
// lets it go however the process ends. Shared, as instances that do not
// keep to one per display hold it together; a remover holds it alone only
// for the moment it takes to remove a queue, so the wait is short.
static void HoldInstanceLock(void)
{
    gOwnerLock = OpenInstanceLock(gQueueName + 1, true, gOwnerLockPath);
    if (gOwnerLock < 0)
        return;
    while (flock(gOwnerLock, LOCK_SH) != 0 && errno == EINTR) {
    }
}

// Whether an instance in this network namespace owns the identity: its
// socket's name is listed among the bound ones.
static bool IdentityBoundHere(const char *identity)
{
    FILE *f = fopen("/proc/net/unix", "r");
    if (!f)
        return true; // undecided: keep the queue
    char wanted[kQueueNameSize + 16];
    snprintf(wanted, sizeof wanted, "@%s.instance", identity);
    size_t wantedLength = strlen(wanted);
    char line[kQueueNameSize + 256];
    bool bound = false;
    while (!bound && fgets(line, sizeof line, f)) {
        size_t n = strcspn(line, "\n");
        line[n] = 0;
        bound = n >= wantedLength && strcmp(line + n - wantedLength, wanted) == 0 &&
                (n == wantedLength || line[n - wantedLength - 1] == ' ');
    }
    fclose(f);
    return bound;
}

// Removes one queue of this application and user when its instance is
// gone: its lock is free (taken for the moment of the removal, so that no
// new instance of that identity starts in between). Answers false when the
// queue has no lock file, so the caller can judge it otherwise.
static bool RemoveIfLockFree(const char *name)
{
    char queue[kQueueNameSize];
    if ((size_t)snprintf(queue, sizeof queue, "/%s", name) >= sizeof queue)
        return true;
    char lockPath[PATH_MAX];
    int lock = OpenInstanceLock(name, false, lockPath);
    if (lock < 0)
        return false;
    if (flock(lock, LOCK_EX | LOCK_NB) == 0) {
        mq_unlink(queue);
        unlink(lockPath);
    }
    close(lock);
    return true;
}

// Removes the queues of this application and user whose instance is gone:
// those whose lock is free, or, without a lock file, those nobody owns that
// have long been idle. Our own queue stays: launches may be handing their
// documents to it already. Without the queue file system mounted, the lock
// files alone tell which queues there are.
static void RemoveAbandonedQueues(void)
{
    char prefix[kQueueNameSize];
    snprintf(prefix, sizeof prefix, "%s-%u-", teloSettings.applicationName, (unsigned)getuid());
    CleanString(prefix);
    size_t prefixLength = strlen(prefix);
    auto ours = [&](const char *name) {
        return strncmp(name, prefix, prefixLength) == 0 && strcmp(name, gQueueName + 1) != 0;
    };
    DIR *folder = opendir("/dev/mqueue");
    if (!folder) {
        DIR *locks = opendir(LockFolder());
        if (!locks)
            return;
        while (struct dirent *entry = readdir(locks)) {
            char name[kQueueNameSize];
            size_t n = strlen(entry->d_name);
            if (n <= 5 || n - 5 >= sizeof name || strcmp(entry->d_name + n - 5, ".lock") != 0)
                continue;
            memcpy(name, entry->d_name, n - 5);
            name[n - 5] = 0;
            if (ours(name))
                RemoveIfLockFree(name);
        }
        closedir(locks);
        return;
    }
    time_t now = time(nullptr);
    while (struct dirent *entry = readdir(folder)) {
        const char *name = entry->d_name;
        if (!ours(name) || RemoveIfLockFree(name))
            continue;
        struct stat status;
        if (fstatat(dirfd(folder), name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            now - status.st_mtime >= kUnlockedQueueAgeSeconds && !IdentityBoundHere(name)) {
            char queue[kQueueNameSize];
            if ((size_t)snprintf(queue, sizeof queue, "/%s", name) < sizeof queue)
                mq_unlink(queue);
        }
    }
    closedir(folder);
}

// The instance's own arguments that its queue could not take (the user's
// queues may be used up): kept here, one after another with their NULs,
// and posted by the first drain.
static char gKept[16384];
static size_t gKeptLength;

static bool Keep(const char *text)
{
    size_t length = strlen(text) + 1;
    if (gKeptLength + length > sizeof gKept)
        return false;
    memcpy(gKept + gKeptLength, text, length);
    gKeptLength += length;
    return true;
}

// Sends one argument; a full queue is retried for a while because the
// running instance drains it on every pump turn. The instance itself keeps
// what the queue refuses. False when the argument reached nobody.
static bool SendArgument(const char *text, bool owner)
{
    size_t length = strlen(text);
    if (owner && gQueue == kNoQueue && Keep(text))
        return true;
    if (gQueue == kNoQueue) {
        fprintf(stderr, "Cannot hand \"%s\" over: no single-instance queue (%s)\n", text, strerror(errno));
        return false;
    }
    for (;;) {
        if (mq_send(gQueue, text, length, 0) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN || gSendRetriesLeft <= 0)
            break;
        gSendRetriesLeft--;
        struct timespec pause = {0, kSendRetryNs};
        nanosleep(&pause, nullptr);
    }
    if (owner && Keep(text))
        return true;
    fprintf(stderr, "Cannot hand \"%s\" over to the running instance: %s\n", text, strerror(errno));
    return false;
}

extern "C" Boolean WinterSysMakeAbsolutePath(const char *path, char *out, size_t size)
{
    if (!path || size == 0)
        return false;
    if (path[0] == 0 || path[0] == '/')
        return (size_t)snprintf(out, size, "%s", path) < size;
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd))
        return false;
    while (path[0] == '.' && path[1] == '/')
        path += 2;
    const char *sep = strcmp(cwd, "/") == 0 ? "" : "/";
    return (size_t)snprintf(out, size, "%s%s%s", cwd, sep, path) < size;
}

// The queue goes while this process still owns the identity; the name is
// given up last.
static void CloseAndUnlinkQueue(void)
{
    if (gQueue != kNoQueue) {
        mq_close(gQueue);
        gQueue = kNoQueue;
    }
    mq_unlink(gQueueName);
    if (gOwnerLock >= 0) {
        if (teloSettings.singleInstance)
            unlink(gOwnerLockPath);
        close(gOwnerLock);
        gOwnerLock = -1;
    }
    if (gOwnerSocket >= 0) {
        close(gOwnerSocket);
        gOwnerSocket = -1;
    }
}

extern "C" void WinterSysManageProcess(int argc, char **argv, char *exePathOut)
{
    exePathOut[0] = 0;
    gLaunchStatus = 0;
    // Without a display there is no window to show: nothing is claimed and
    // nothing is handed over.
    if (!FindDisplay()) {
        gLaunchStatus = 1;
        return;
    }
    BuildQueueName();
    bool owner = !teloSettings.singleInstance || ClaimInstance();
    // The lock is taken before the queue is made, so that a remover never
    // takes a new instance's queue for an abandoned one.
    if (owner) {
        HoldInstanceLock();
        RemoveAbandonedQueues();
    }
    // Only this user may read or write the queue.
    mode_t oldMask = umask(077);
    // Room for ten paths: half the system's default message size, so that
    // the user's queue allowance holds more of them.
    struct mq_attr attr;
    memset(&attr, 0, sizeof attr);
    attr.mq_maxmsg = 10;
    attr.mq_msgsize = PATH_MAX;
    gQueue = mq_open(gQueueName, O_RDWR | O_CREAT | O_NONBLOCK, 0600, &attr);
    if (gQueue == kNoQueue && errno == EINVAL)
        gQueue = mq_open(gQueueName, O_RDWR | O_CREAT | O_NONBLOCK, 0600, nullptr);
    umask(oldMask);
    // Whether every document reached the instance that is to open it.
    bool handed = true;
    if (argc <= 1)
        handed = SendArgument("", owner);
    // The receiver runs in another folder (its own, or ours after start-up
    // moves to the program folder): a relative name must travel absolute.
    for (int i = 1; i < argc; i++) {
        // Options are the launch's own, never documents: "-name" and a
        // number right after one.
        if (argv[i][0] == '-' ||
            (i > 1 && argv[i - 1][0] == '-' && argv[i][0] && strspn(argv[i], "0123456789") == strlen(argv[i])))
            continue;
        char absolute[PATH_MAX + 1];
        if (WinterSysMakeAbsolutePath(argv[i], absolute, sizeof absolute)) {
            handed = SendArgument(absolute, owner) && handed;
        } else {
            fprintf(stderr, "Cannot hand \"%s\" over: the path is too long\n", argv[i]);
            handed = false;
        }
    }
    // An instance that ended while these were sent would leave them to a
    // later start, one nobody asked for: this launch goes on instead.
    if (!owner && ClaimInstance()) {
        owner = true;
        HoldInstanceLock();
    }
    if (!owner) {
        if (gQueue != kNoQueue)
            mq_close(gQueue); // the running instance still reads it
        gQueue = kNoQueue;
        // A document the running instance never got was not opened: the
        // launch says so and fails rather than report it opened.
        if (!handed) {
            gLaunchStatus = 1;
            fprintf(stderr, "Not everything was opened in the running %s (display %s)\n",
                    teloSettings.applicationName, gDisplayName);
            return;
        }
        fprintf(stderr, "Opened in the running %s (display %s)\n", teloSettings.applicationName, gDisplayName);
        return;
    }
    atexit(CloseAndUnlinkQueue);
    ssize_t n = readlink("/proc/self/exe", exePathOut, kWinterSysExePathSize - 1);
    if (n > 0)
        exePathOut[n] = 0;
    else if (argc > 0 && argv[0])
        snprintf(exePathOut, kWinterSysExePathSize, "%s", argv[0]);
}

extern "C" int WinterSysGetLaunchStatus(void) { return gLaunchStatus; }

static WinterSysDocumentPoster sDocumentPoster;

extern "C" void WinterSysSetDocumentPoster(WinterSysDocumentPoster poster) { sDocumentPoster = poster; }

extern "C" Boolean WinterSysPostDocument(const char *path, uint32_t kind)
{
    return sDocumentPoster ? sDocumentPoster(path, kind) : false;
}

// Posts a document to open; an empty text only brings the window forward.
static void PostArgument(const char *text)
{
    if (TeloMenuBarWnd)
        SystemDependantSetFocus(nullptr);
    if (text[0])
        WinterSysPostDocument(text, kTeloOpenDocumentEvent);
}

extern "C" void WinterSysCheckIPCQueue(void)
{
    if (gKeptLength) {
        size_t length = gKeptLength;
        gKeptLength = 0;
        for (size_t at = 0; at < length; at += strlen(gKept + at) + 1)
            PostArgument(gKept + at);
    }
    if (gQueue == kNoQueue)
        return;
    if (!gReceiveBuffer) {
        struct mq_attr attr;
        if (mq_getattr(gQueue, &attr) != 0)
            return;
        gReceiveSize = attr.mq_msgsize;
        gReceiveBuffer = NewPtrMem((Size)(gReceiveSize + 1), kTagQueueBuffer);
        if (!gReceiveBuffer)
            return;
    }
    for (;;) {
        ssize_t n = mq_receive(gQueue, gReceiveBuffer, (size_t)gReceiveSize, nullptr);
        if (n < 0)
            return;
        gReceiveBuffer[n] = 0;
        if (TeloMenuBarWnd)
            SystemDependantSetFocus(nullptr);
        if (n > 0)
            WinterSysPostDocument(gReceiveBuffer, kTeloOpenDocumentEvent);
    }
}

extern "C" const char *SystemDependantSetAppFileName(const char *path)
{
    if (!path)
        return gAppFileName;
    size_t n = strlen(path) + 1;
    Ptr copy = NewPtrMem((Size)n, kTagAppName);
    if (!copy)
        return gAppFileName;
    memcpy(copy, path, n);
    if (gAppFileName)
        DisposePtrMem(gAppFileName);
    gAppFileName = copy;
    return gAppFileName;
}

extern "C" int SystemDependantGetAppFileName(char *out)
{
    if (!gAppFileName) {
        out[0] = 0;
        return 0;
    }
    strcpy(out, gAppFileName);
    return 1;
}

extern "C" int SystemDependantGetApplicationExePath(char *out)
{
    if (!SystemDependantGetAppFileName(out))
        return 0;
    char *slash = strrchr(out, '/');
    if (strlen(out) > 1 && slash && slash != out)
        slash[1] = 0;
    return 1;
}

extern "C" void SystemDependantPosteLigneDeCommande(const char *) { WinterSysPosteLigneDeCommande(); }

extern "C" void WinterSysPosteLigneDeCommande(void) {}
