// ALSA capture into a file and command running for the sound tests.
#include "SoundCapture.h"

#include "TestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Redirects ALSA playback through a configuration file named in the environment, which programs
// started later by RunCommand inherit. RunCommand spawns without a shell and gathers standard
// output through a pipe before it reaps the child, while HaveCommand searches PATH itself and
// starts nothing.
extern char **environ;

std::string CaptureAlsaToFile()
{
    std::string out = TestPath("alsa-out.raw");
    std::string conf = TestPath("alsa.conf");
    // ALSA_CONFIG_PATH replaces the standard configuration, so the null PCM used as slave has to
    // be defined here too.
    std::string text = "pcm.null { type null }\n"
                       "pcm.!default {\n"
                       "  type file\n"
                       "  slave.pcm \"null\"\n"
                       "  file \"" + out + "\"\n"
                       "  format \"raw\"\n"
                       "}\n";
    WriteFileBytes(conf, text.data(), text.size());
    setenv("ALSA_CONFIG_PATH", conf.c_str(), 1);
    return out;
}

int RunCommand(const std::vector<std::string> &argv, std::string *out)
{
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    int pipefd[2];
    if (pipe(pipefd) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipefd[0]);
    pid_t pid;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent holds this write end, the read loop below can never see end of file.
    close(pipefd[1]);
    std::string text;
    char buf[4096];
    ssize_t n;
    // Reading to the end before waitpid keeps a child that fills the pipe from blocking forever.
    while ((n = read(pipefd[0], buf, sizeof buf)) > 0)
        text.append(buf, (size_t)n);
    close(pipefd[0]);
    if (rc != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0)
        return -1;
    if (out)
        *out = text;
    // An exit with 3 returns 3; death by a signal returns -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool HaveCommand(const char *name)
{
    const char *path = getenv("PATH");
    std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t at = 0;
    for (;;) {
        const size_t colon = dirs.find(':', at);
        // "/bin::/opt" yields "/bin", "" and "/opt"; the empty entry means the current directory.
        const std::string dir = dirs.substr(at, colon == std::string::npos ? std::string::npos : colon - at);
        const std::string file = (dir.empty() ? std::string(".") : dir) + "/" + name;
        struct stat st;
        if (stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(file.c_str(), X_OK) == 0)
            return true;
        if (colon == std::string::npos)
            return false;
        at = colon + 1;
    }
}
