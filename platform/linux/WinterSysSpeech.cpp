// Speech synthesis through the eSpeak NG command ("espeak-ng", found on
// PATH): its voice list is read once from "espeak-ng --voices", and text is
// spoken by a child process given the voice, rate, pitch and amplitude as
// separate arguments (never through a shell). Without the command there are
// no voices and every call answers "not supported" (-50). Main thread only.
#include "WinterSysSpeech.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char **environ;

namespace {

const int32_t kNotSupported = -50;
const char kProgram[] = "espeak-ng";
// eSpeak's own ranges: words per minute, pitch 0..99, amplitude 0..200.
const float kMinRate = 80.0f, kMaxRate = 450.0f;
const size_t kMaxList = 1 << 20;

struct Voice {
    std::string name, lname, rname, file;
    int16_t gender = 0, age = 0, language = -1;
};

std::vector<Voice> *gVoices = nullptr;
int16_t gCurrent = 1;
float gRate = 175.0f, gHertz = 150.0f, gVolume = 1.0f, gProperty = 0.0f;
pid_t gSpeaker = -1;

// The greeting table's index of a language code (French, English, Italian,
// German, Spanish, Japanese, Portuguese, Dutch); -1 for any other.
int16_t LanguageIndex(const std::string &code)
{
    static const char *const codes[] = {"fr", "en", "it", "de", "es", "ja", "pt", "nl"};
    const std::string head = code.substr(0, code.find('-'));
    for (int16_t i = 0; i < (int16_t)(sizeof codes / sizeof *codes); i++)
        if (head == codes[i])
            return i;
    return -1;
}

// Runs the program with the arguments; its standard output into *out
// (when given, at most kMaxList bytes); the exit status, -1 when it could
// not run.
int Run(const std::vector<std::string> &args, std::string *out, pid_t *background)
{
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(kProgram));
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    int fds[2] = {-1, -1};
    if (out && pipe(fds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (out) {
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, kProgram, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (out) {
        close(fds[1]);
        if (spawned == 0) {
            char buffer[4096];
            ssize_t n;
            while ((n = read(fds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
                if (n > 0 && out->size() < kMaxList)
                    out->append(buffer, (size_t)n);
        }
        close(fds[0]);
    }
    if (spawned != 0)
        return -1;
    if (background) {
        *background = pid;
        return 0;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// "French_(France)" gives the name "French (France)", the language
// "French" and the region "France".
void NameParts(const std::string &field, Voice *v)
{
    v->name = field;
    for (char &c : v->name)
        if (c == '_')
            c = ' ';
    const size_t open = v->name.find(" (");
    if (open != std::string::npos && v->name.back() == ')') {
        v->lname = v->name.substr(0, open);
        v->rname = v->name.substr(open + 2, v->name.size() - open - 3);
    } else {
        v->lname = v->name;
    }
}

// The list's lines after its heading: priority, language code, age/gender,
// voice name, file, other languages.
void ReadVoices(void)
{
    if (gVoices)
        return;
    gVoices = new std::vector<Voice>;
    std::string text;
    if (Run({"--voices"}, &text, nullptr) != 0)
        return;
    size_t start = text.find('\n');
    while (start != std::string::npos && start + 1 < text.size()) {
        const size_t end = text.find('\n', start + 1);
        const std::string line = text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
        start = end;
        std::vector<std::string> fields;
        size_t i = 0;
        while (fields.size() < 5) {
            i = line.find_first_not_of(" \t", i);
            if (i == std::string::npos)
                break;
            const size_t j = line.find_first_of(" \t", i);
            fields.push_back(line.substr(i, j == std::string::npos ? std::string::npos : j - i));
            i = j;
        }
        if (fields.size() < 5 || gVoices->size() >= 32000)
            continue;
        Voice v;
        NameParts(fields[3], &v);
        v.file = fields[4];
        v.language = LanguageIndex(fields[1]);
        const std::string &ag = fields[2];
        const size_t slash = ag.find('/');
        if (slash != std::string::npos) {
            v.age = (int16_t)atoi(ag.substr(0, slash).c_str());
            const char g = slash + 1 < ag.size() ? ag[slash + 1] : '-';
            v.gender = g == 'F' ? 1 : (g == 'M' ? 2 : 0);
        }
        gVoices->push_back(v);
    }
}

const Voice *VoiceAt(int16_t n)
{
    ReadVoices();
    return n >= 1 && (size_t)n <= gVoices->size() ? &(*gVoices)[(size_t)n - 1] : nullptr;
}

// A voice still speaking is reaped when it has ended.
bool Speaking(void)
{
    if (gSpeaker <= 0)
        return false;
    int status = 0;
    const pid_t r = waitpid(gSpeaker, &status, WNOHANG);
    if (r == 0)
        return true;
    gSpeaker = -1;
    return false;
}

void StopSpeaking(void)
{
    if (!Speaking())
        return;
    kill(gSpeaker, SIGTERM);
    int status = 0;
    while (waitpid(gSpeaker, &status, 0) < 0 && errno == EINTR) {
    }
    gSpeaker = -1;
}

// The arguments of the current voice and settings, then the text.
std::vector<std::string> SpeechArgs(const Voice *v)
{
    char rate[16], pitch[16], amplitude[16];
    float r = gRate < kMinRate ? kMinRate : (gRate > kMaxRate ? kMaxRate : gRate);
    snprintf(rate, sizeof rate, "%d", (int)(r + 0.5f));
    // 150 Hz is eSpeak's middle pitch 50; 1.5 Hz a step.
    float p = (gHertz - 75.0f) / 1.5f;
    p = p < 0.0f ? 0.0f : (p > 99.0f ? 99.0f : p);
    snprintf(pitch, sizeof pitch, "%d", (int)(p + 0.5f));
    float a = gVolume * 100.0f;
    a = a < 0.0f ? 0.0f : (a > 200.0f ? 200.0f : a);
    snprintf(amplitude, sizeof amplitude, "%d", (int)(a + 0.5f));
    return {"-v", v->file, "-s", rate, "-p", pitch, "-a", amplitude};
}

} // namespace

extern "C" {

int32_t SystemDependantSpeechStub(const char *text)
{
    const Voice *v = VoiceAt(gCurrent);
    if (!v || !text)
        return kNotSupported;
    StopSpeaking();
    std::vector<std::string> args = SpeechArgs(v);
    // The text is one argument after "--", whatever it starts with.
    args.push_back("--");
    args.push_back(text);
    return Run(args, nullptr, &gSpeaker) == 0 ? 0 : kNotSupported;
}

int32_t SystemDependantSpeakTextToFile(const char *, const char *) { return kNotSupported; }
int32_t SystemDependantIsSpeaking(void) { return Speaking() ? 1 : 0; }

int16_t SystemDependantCountVoices(void)
{
    ReadVoices();
    return (int16_t)gVoices->size();
}

int32_t SystemDependantGetVoiceInfo(int16_t voice, char *texts, int16_t *gender, int16_t *age, int16_t *pitch,
                                    int16_t *language)
{
    const Voice *v = VoiceAt(voice);
    if (!v)
        return kNotSupported;
    if (texts) {
        snprintf(texts, kWinterSpeechTextSize, "%s", v->name.c_str());
        snprintf(texts + kWinterSpeechTextSize, kWinterSpeechTextSize, "%s", v->lname.c_str());
        snprintf(texts + 2 * kWinterSpeechTextSize, kWinterSpeechTextSize, "%s", v->rname.c_str());
        texts[3 * kWinterSpeechTextSize] = 0; // the front end greets in the voice's language
    }
    if (gender)
        *gender = v->gender;
    if (age)
        *age = v->age;
    if (pitch)
        *pitch = 150;
    if (language)
        *language = v->language;
    return 0;
}

int32_t SystemDependantSetVoice(int16_t voice)
{
    if (!VoiceAt(voice))
        return kNotSupported;
    gCurrent = voice;
    return 0;
}

int32_t SystemDependantSetSpeechPitch(float hertz)
{
    if (!VoiceAt(gCurrent) || hertz <= 0.0f)
        return kNotSupported;
    gHertz = hertz;
    return 0;
}

// The relative form (-100..100 around the voice's pitch) is not eSpeak's:
// the front end falls back on hertz.
int32_t SystemDependantSetSpeechPitchOffset(float) { return kNotSupported; }
float SystemDependantGetSpeechPitch(void) { return VoiceAt(gCurrent) ? gHertz : 0.0f; }

int32_t SystemDependantSetSpeechProperty(float value)
{
    if (!VoiceAt(gCurrent))
        return kNotSupported;
    gProperty = value;
    return 0;
}

float SystemDependantGetSpeechProperty(void) { return gProperty; }

int32_t SystemDependantSetSpeechRate(float wordsPerMinute)
{
    if (!VoiceAt(gCurrent) || wordsPerMinute <= 0.0f)
        return kNotSupported;
    gRate = wordsPerMinute;
    return 0;
}

float SystemDependantGetSpeechRate(void) { return VoiceAt(gCurrent) ? gRate : 0.0f; }

int32_t SystemDependantSetSpeechVolume(float volume)
{
    if (!VoiceAt(gCurrent))
        return kNotSupported;
    gVolume = volume;
    return 0;
}

float SystemDependantGetSpeechVolume(void) { return VoiceAt(gCurrent) ? gVolume : 0.0f; }
int32_t SystemDependantEndSpeechSetup(void)
{
    StopSpeaking();
    return 0;
}
Handle SystemDependantSpeakToSound(const char *, uint32_t *, uint8_t *, int16_t *, uint8_t *) { return nullptr; }

} // extern "C"
