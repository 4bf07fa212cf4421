// The settings record with its defaults, the stored executable path, and
// the single-instance queue. The queue is named after the application and
// the user id and only this user can open it; another instance is a
// process of the same user whose program name begins with ours. Launches
// that find one leave their arguments in the queue; the running instance
// drains it from its event pump.
#include "WinterSysStartup.h"

#include "HighLevelEvents.h"
#include "Memory.h"
#include "PhysicalWindows.h"
#include "WinterSysMDI.h"

#include <cerrno>
#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mqueue.h>
#include <sys/stat.h>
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
    kSendRetryNs = 10 * 1000 * 1000
};

static const mqd_t kNoQueue = (mqd_t)-1;

// Replaced by each call, never freed otherwise.
static Ptr gAppFileName;
static char gQueueName[kQueueNameSize];
static mqd_t gQueue = kNoQueue;
static Ptr gReceiveBuffer;
static long gReceiveSize;
static int gSendRetriesLeft = kSendRetries;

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

static void BuildQueueName(void)
{
    char name[kQueueNameSize - 32];
    snprintf(name, sizeof name, "%s", teloSettings.applicationName);
    CleanString(name);
    // The user id keeps each user's launches apart.
    snprintf(gQueueName, sizeof gQueueName, "/%s-%u", name, (unsigned)getuid());
}

// Sends one argument; a full queue is retried for a while because the
// running instance drains it on every pump turn.
static void SendArgument(const char *text)
{
    size_t length = strlen(text);
    if (gQueue == kNoQueue) {
        fprintf(stderr, "Cannot hand \"%s\" over: no single-instance queue (%s)\n", text, strerror(errno));
        return;
    }
    for (;;) {
        if (mq_send(gQueue, text, length, 0) == 0)
            return;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN || gSendRetriesLeft <= 0)
            break;
        gSendRetriesLeft--;
        struct timespec pause = {0, kSendRetryNs};
        nanosleep(&pause, nullptr);
    }
    fprintf(stderr, "Cannot hand \"%s\" over to the running instance: %s\n", text, strerror(errno));
}

// True when another process of this user runs a program whose name
// begins with ours.
static bool FindOtherInstance(void)
{
    char word[kOwnCmdlineSize], own[kNameSize];
    if (!ReadFirstWord("/proc/self/cmdline", word, sizeof word))
        return false;
    BaseName(word, own, sizeof own);
    size_t ownLength = strlen(own);
    if (ownLength == 0)
        return false; // an unknown own name must not match every process
    DIR *proc = opendir("/proc");
    if (!proc)
        return false;
    pid_t self = getpid();
    uid_t uid = getuid();
    bool found = false;
    while (struct dirent *entry = readdir(proc)) {
        char *end;
        long pid = strtol(entry->d_name, &end, 10);
        if (entry->d_name[0] == 0 || *end || pid <= 0 || pid == self)
            continue;
        char path[64];
        snprintf(path, sizeof path, "/proc/%ld", pid);
        struct stat st;
        if (stat(path, &st) != 0 || st.st_uid != uid)
            continue;
        char name[kNameSize];
        GetAppNameFromPid((int)pid, name);
        if (strncmp(name, own, ownLength) == 0) {
            found = true;
            break;
        }
    }
    closedir(proc);
    return found;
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

static void CloseAndUnlinkQueue(void)
{
    if (gQueue != kNoQueue) {
        mq_close(gQueue);
        gQueue = kNoQueue;
    }
    mq_unlink(gQueueName);
}

extern "C" void WinterSysManageProcess(int argc, char **argv, char *exePathOut)
{
    exePathOut[0] = 0;
    BuildQueueName();
    // Only this user may read or write the queue.
    mode_t oldMask = umask(077);
    gQueue = mq_open(gQueueName, O_RDWR | O_CREAT | O_NONBLOCK, 0600, nullptr);
    umask(oldMask);
    // Sent before the search, so the arguments wait in the queue whichever
    // process reads them.
    if (argc <= 1)
        SendArgument("");
    // The receiver runs in another folder (its own, or ours after start-up
    // moves to the program folder): a relative name must travel absolute.
    for (int i = 1; i < argc; i++) {
        // Options are the launch's own, never documents: "-name" and a
        // number right after one.
        if (argv[i][0] == '-' ||
            (i > 1 && argv[i - 1][0] == '-' && argv[i][0] && strspn(argv[i], "0123456789") == strlen(argv[i])))
            continue;
        char absolute[PATH_MAX + 1];
        if (WinterSysMakeAbsolutePath(argv[i], absolute, sizeof absolute))
            SendArgument(absolute);
        else
            fprintf(stderr, "Cannot hand \"%s\" over: the path is too long\n", argv[i]);
    }
    if (teloSettings.singleInstance && FindOtherInstance()) {
        if (gQueue != kNoQueue)
            mq_close(gQueue); // the running instance still reads it
        gQueue = kNoQueue;
        return;
    }
    atexit(CloseAndUnlinkQueue);
    ssize_t n = readlink("/proc/self/exe", exePathOut, kWinterSysExePathSize - 1);
    if (n > 0)
        exePathOut[n] = 0;
    else if (argc > 0 && argv[0])
        snprintf(exePathOut, kWinterSysExePathSize, "%s", argv[0]);
}

extern "C" void WinterSysCheckIPCQueue(void)
{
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
            TeloPostAppleEvent(gReceiveBuffer, kTeloOpenDocumentEvent);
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
