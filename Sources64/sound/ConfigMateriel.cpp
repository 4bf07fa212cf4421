// The hardware configuration and its device lists; see the header. PCM
// devices are ALSA's default and the devices of its name hints, MIDI ports
// come from the sequencer. A
// stored "None" means no device for every slot. Main thread only.
#include "ConfigMateriel.h"
#include "AlsaSeqMidi.h"
#include "BreFiles.h"
#include "BreKeywordText.h"
#include "EncodedStrings.h"
#include "Events.h"
#include "Memory.h"
#include "SINSTRUM.h"
#include "UnicodeInput.h"

#include <alsa/asoundlib.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <strings.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

// Chooses and remembers which PCM and MIDI devices the program uses. Each slot has two names: the
// one stored in the settings file, and the active one that ResoutNomPeripherique derives from it
// by looking through the current devices. ChargeConfigMateriel fills the stored names from the
// file, or by detection when the file cannot be read, then resolves every slot. The later choices
// test the active name, where empty means no usable device. SauveFichierCfgPrefs also serves other
// settings files, and the end of the file tests a MIDI output and describes the system.
extern char **environ;

static const char kNomFichier[] = "Hardware.cfg";
static const char kDebutBloc[] = "DebugCfgHard";
static const char kFinBloc[] = "FinCfgHard";
static const char kAucun[] = "None";
static const unsigned char kMarqueUTF8[3] = {0xEF, 0xBB, 0xBF};
enum { kTailleId = 32, kPremierClientMateriel = 15 };

// The active names: for a PCM slot the name ALSA opens, for a MIDI slot the port's id rather than
// its readable name.
char NomsPeripheriques[kNbPeripheriques][kLongueurNomPeripherique];
// The names as stored in the file. They are kept when a device is absent, so saving does not lose
// the user's choice.
char NomsPeripheriquesFichier[kNbPeripheriques][kLongueurNomPeripherique];
int16_t RetardMidi[kNbRetardsMidi];
int16_t RetardMidiIn;
static uint8_t sMidiAlwaysOpen;

uint8_t GetMidiAlwaysOpen(void) { return sMidiAlwaysOpen; }
void SetMidiAlwaysOpen(uint8_t valeur) { sMidiAlwaysOpen = valeur; }

// Cuts to kLongueurNomPeripherique whatever the destination, so dest must have at least that size;
// a null source gives an empty string.
static void Copie(char *dest, const char *source)
{
    snprintf(dest, kLongueurNomPeripherique, "%s", source ? source : "");
}

// ---- Device lists ----

// PCM devices of one direction, counted from 1: ALSA's "default" first,
// opened by its name whether or not the configuration gives it a hint
// (an .asoundrc that redefines it seldom does), then the hinted devices.
// The wanted one is number `index`, or with -1 "sysdefault".
static const char kNomDefaut[] = "default";
static const char kDescriptionDefaut[] = "ALSA default device";

// Stops at the wanted device and returns its number; when none matches, nom and description stay
// empty and the result is the full count. Index 0 matches nothing and so serves to count. With
// usable hints "default", "sysdefault", "hw:0", index 3 gives "hw:0" and index 0 returns 3.
static int16_t ListePCM(const char *direction, int16_t index, char *nom, char *description)
{
    if (nom)
        nom[0] = 0;
    if (description)
        description[0] = 0;
    void **hints = nullptr;
    // Without hints the loops below are skipped and the list is just the default device.
    if (snd_device_name_hint(-1, "pcm", &hints) < 0)
        hints = nullptr;
    // The default device's own hint, when it has one, gives its description.
    if (index == 1 && description) {
        Copie(description, kDescriptionDefaut);
        for (void **h = hints; h && *h; h++) {
            // ALSA allocates each hint string for the caller, hence a free for every one; a
            // missing hint comes back null, which free accepts.
            char *n = snd_device_name_get_hint(*h, "NAME");
            const Boolean defaut = n && !strcmp(n, kNomDefaut);
            free(n);
            if (!defaut)
                continue;
            char *d = snd_device_name_get_hint(*h, "DESC");
            if (d && d[0])
                Copie(description, d);
            free(d);
            break;
        }
    }
    // The count starts at 1 because the default device already holds number 1, whether or not it
    // was hinted.
    int16_t compte = 1;
    Boolean trouve = index == 1;
    if (trouve && nom)
        Copie(nom, kNomDefaut);
    for (void **h = hints; h && *h && !trouve; h++) {
        char *n = snd_device_name_get_hint(*h, "NAME");
        char *d = snd_device_name_get_hint(*h, "DESC");
        char *io = snd_device_name_get_hint(*h, "IOID");
        // A hint without an IOID serves both directions and is kept in both lists. "default" is
        // left out because it is already counted, and names containing "null" are left out as
        // well.
        if (n && strcmp(n, kNomDefaut) != 0 && !(io && strcmp(io, direction) != 0) && !strstr(n, "null")) {
            compte++;
            trouve = compte == index || (index == -1 && !strcasecmp(n, "sysdefault"));
            if (trouve) {
                if (nom)
                    Copie(nom, n);
                if (description)
                    Copie(description, d);
            }
        }
        free(n);
        free(d);
        free(io);
    }
    if (hints)
        snd_device_name_free_hint(hints);
    return compte;
}

int16_t ListePeripheriquesSortiePCM(int16_t index, char *nom, char *description)
{
    return ListePCM("Output", index, nom, description);
}
int16_t ListePeripheriquesEntreePCM(int16_t index, char *nom, char *description)
{
    return ListePCM("Input", index, nom, description);
}
int16_t ListePortsSortieMidi(int16_t index, char *nom, char *id) { return CherchePortSeqMidi(false, index, nom, id); }
int16_t ListePortsEntreeMidi(int16_t index, char *nom, char *id) { return CherchePortSeqMidi(true, index, nom, id); }

static Boolean SlotPCM(int16_t slot) { return slot == kPeriphSortiePCM || slot == kPeriphEntreePCM; }

// The last argument receives a description for a PCM slot and a port id for a MIDI slot. Any slot
// that is neither PCM nor MIDI input is looked up among the output ports, MIDI thru included.
void GetNomPeripherique(int16_t index, int16_t slot, char *nom, char *id)
{
    if (slot == kPeriphSortiePCM)
        ListePeripheriquesSortiePCM(index, nom, id);
    else if (slot == kPeriphEntreePCM)
        ListePeripheriquesEntreePCM(index, nom, id);
    else if (slot == kPeriphMidiIn)
        ListePortsEntreeMidi(index, nom, id);
    else
        ListePortsSortieMidi(index, nom, id);
}

// Keeps the name up to its first colon and the description up to its first comma or line end:
// "hw:CARD=A,DEV=0" with "Card A, Analog" gives "hw (Card A)".
void TexteMenuPeripherique(const char *nom, const char *description, char *texte, int32_t taille)
{
    const size_t n = strcspn(nom, ":");
    const size_t d = strcspn(description, ",\r\n");
    snprintf(texte, (size_t)taille, "%.*s (%.*s)", (int)n, nom, (int)d, description);
}

static Boolean NomVide(const char *nom) { return !nom[0] || !strcmp(nom, kAucun); }

// Tests the stored name, not the active one, so the answer does not depend on finding that name
// among the sequencer's ports.
Boolean EstEntreeNotesMicrophone(void)
{
    return strcmp(NomsPeripheriquesFichier[kPeriphMidiIn], kNomEntreeMicrophone) == 0;
}

// Returns the device's number in its list, counted from 1, or -2 when the slot is out of range,
// has no device or names one that is not listed. An unlisted PCM device still becomes active, so
// -2 does not by itself mean that the slot is unusable.
int16_t ResoutNomPeripherique(int16_t slot)
{
    if (slot < 0 || slot >= kNbPeripheriques)
        return -2;
    const char *fichier = NomsPeripheriquesFichier[slot];
    char *actif = NomsPeripheriques[slot];
    // "None" is what the dialog stores for no device; it names no device.
    if (NomVide(fichier)) {
        actif[0] = 0;
        return -2;
    }
    char nom[kLongueurNomPeripherique], id[kLongueurNomPeripherique];
    for (int16_t i = 1;; i++) {
        // The comma expression makes the call first, then tests the name it left: an empty one
        // marks the end of the list.
        const int16_t compte = (GetNomPeripherique(i, slot, nom, id), nom[0] ? i : 0);
        if (!compte)
            break;
        if (!strcmp(nom, fichier)) {
            Copie(actif, SlotPCM(slot) ? fichier : id);
            return i;
        }
    }
    // ALSA can open a PCM name that has no hint, so the stored name is tried as it is. A MIDI port
    // that is absent has no id to use, and its slot becomes inactive.
    if (SlotPCM(slot))
        Copie(actif, fichier);
    else
        actif[0] = 0;
    return -2;
}

// ---- Detection ----

static int32_t ScorePCM(const char *nom)
{
    static const struct {
        const char *prefixe;
        int32_t score;
    } kScores[] = {{"sysdefault", 11}, {"plughw:", 10}, {"hw:", 9}, {"default", 8}, {"pulse", 7}, {"front:", 6}};
    if (!strncmp(nom, "null:", 5))
        return 0;
    // Prefixes are compared from the start of the name, so "plughw:0" scores 10 and does not match
    // "hw:". A name outside the table gets 1, still above the 0 that DetectePCM starts from.
    for (const auto &s : kScores)
        if (!strncmp(nom, s.prefixe, strlen(s.prefixe)))
            return s.score;
    return 1;
}

// Takes the best score among the devices that have a description. The strict comparison keeps the
// first of equals: after "default" (8) and "sysdefault:CARD=A" (11), a later "sysdefault:CARD=B"
// changes nothing. With no candidate both names become empty.
static void DetectePCM(int16_t slot)
{
    char nom[kLongueurNomPeripherique], description[kLongueurNomPeripherique];
    char meilleur[kLongueurNomPeripherique] = "";
    int32_t score = 0;
    const int16_t n = slot == kPeriphSortiePCM ? ListePeripheriquesSortiePCM(0, nullptr, nullptr)
                                               : ListePeripheriquesEntreePCM(0, nullptr, nullptr);
    for (int16_t i = 1; i <= n; i++) {
        GetNomPeripherique(i, slot, nom, description);
        if (!description[0])
            continue;
        const int32_t s = ScorePCM(nom);
        if (s > score) {
            score = s;
            Copie(meilleur, nom);
        }
    }
    Copie(NomsPeripheriquesFichier[slot], meilleur);
    Copie(NomsPeripheriques[slot], meilleur);
}

// The first MIDI port of a hardware or application client (15 and up).
static Boolean DetecteMidi(Boolean sources, char *nom, char *id)
{
    for (int16_t i = 1;; i++) {
        // A result below i means that the list ended before the port asked for.
        if (CherchePortSeqMidi(sources, i, nom, id) < i || !nom[0])
            return false;
        // atoi stops at the first character that is not a digit, so an id such as "20:0" gives
        // client 20.
        if (atoi(id) >= kPremierClientMateriel)
            return true;
    }
}

// The PCM slots are overwritten in every case, whereas the MIDI slots change only when a port is
// found. One output port serves both the first MIDI output and MIDI thru.
void DetecteConfigMateriel(void)
{
    DetectePCM(kPeriphEntreePCM);
    DetectePCM(kPeriphSortiePCM);
    char nom[kLongueurNomPeripherique], id[kLongueurNomPeripherique];
    if (DetecteMidi(true, nom, id)) {
        Copie(NomsPeripheriquesFichier[kPeriphMidiIn], nom);
        Copie(NomsPeripheriques[kPeriphMidiIn], id);
    }
    if (DetecteMidi(false, nom, id)) {
        Copie(NomsPeripheriquesFichier[kPeriphMidiOut1], nom);
        Copie(NomsPeripheriques[kPeriphMidiOut1], id);
        Copie(NomsPeripheriquesFichier[kPeriphMidiThru], nom);
        Copie(NomsPeripheriques[kPeriphMidiThru], id);
    }
}

// ---- Hardware.cfg ----

// A key made of a prefix and a number read after it ("%hd"); -1 when the
// key does not start with the prefix.
static Boolean CleNumerotee(const char *mot, const char *prefixe, int16_t *numero)
{
    // On a mismatch *numero is left as it was. A prefix with no number after it gives 0, which the
    // callers' range tests refuse.
    const size_t n = strlen(prefixe);
    if (strncmp(mot, prefixe, n) != 0)
        return false;
    short v = 0;
    *numero = sscanf(mot + n, "%hd", &v) == 1 ? v : 0;
    return true;
}

// A negative slot reads the string and drops it, so the reader still moves past the value of an
// unknown output.
static void LitNom(int16_t slot)
{
    char nom[kLongueurNomPeripherique];
    ReadCfgString(nom, sizeof nom);
    if (slot >= 0)
        Copie(NomsPeripheriquesFichier[slot], nom);
}

static Boolean LitCle(const char *mot)
{
    int16_t n;
    // "RetardMidiIn" has to be tested before the "RetardMidi" prefix, which it also matches: there
    // it would read as number 0 and its value would be dropped.
    if (!strcmp(mot, "DigitOut"))
        LitNom(kPeriphSortiePCM);
    else if (!strcmp(mot, "DigitIn"))
        LitNom(kPeriphEntreePCM);
    else if (!strcmp(mot, "MidiThru"))
        LitNom(kPeriphMidiThru);
    else if (!strcmp(mot, "MidiIn"))
        LitNom(kPeriphMidiIn);
    else if (!strcmp(mot, "RetardMidiIn"))
        RetardMidiIn = ReadCfgShort();
    else if (!strcmp(mot, "MidiAlwaysOpen"))
        sMidiAlwaysOpen = ReadCfgShort() != 0;
    else if (CleNumerotee(mot, "MidiOut", &n))
        LitNom(n >= 1 && n <= 12 ? (int16_t)(n + 3) : (int16_t)-1);
    else if (CleNumerotee(mot, "RetardMidi", &n)) {
        const int16_t v = ReadCfgShort();
        if (n >= 1 && n <= kNbRetardsMidi)
            RetardMidi[n - 1] = v;
    }
    return true;
}

// Reads the file's blocks; false when it cannot be read.
static Boolean LitFichierMateriel(void)
{
    FILE *f = OuvreFichierPrefs(kNomFichier, "rb");
    if (!f)
        return false;
    int32_t longueur = 0;
    EncodedStr texte = LoadEncodedTextFile(f, -1, kTeloCharsetUTF8, &longueur);
    fclose(f);
    if (!texte)
        return false;
    // The keyword reader works on a handle, so the loaded text is copied into one. The previous
    // handle is put back before this one is disposed of, or the reader would be left pointing at
    // freed memory.
    Handle h = NewHandleMem(longueur, TELO_FOURCC('c', 'f', 'g', 'h'));
    if (h) {
        memcpy(*h, texte, (size_t)longueur);
        Handle precedent = SetCfgHandle(h);
        while (FindCfgKeyword(kDebutBloc, nullptr))
            FindCfgKeyword(kFinBloc, LitCle);
        SetCfgHandle(precedent);
        DisposeHandleMem(h);
    }
    DisposeEncodedStr(texte);
    // Tells whether the text could be loaded, not whether it held a block: a readable file without
    // one still counts as read and prevents detection.
    return h != nullptr;
}

// A slot whose key is missing from the file keeps the stored name it had. Every slot is resolved
// again, after detection too, so the active names always come from the current lists.
void ChargeConfigMateriel(Boolean lireFichier)
{
    if (!lireFichier || !LitFichierMateriel())
        DetecteConfigMateriel();
    for (int16_t s = 0; s < kNbPeripheriques; s++)
        ResoutNomPeripherique(s);
}

// Writes the stored names, not the active ones, since sequencer ids may differ from one session to
// the next. Each write precedes "&& ok", so one failure does not skip the others.
static Boolean EcritBlocMateriel(void)
{
    Boolean ok = WriteCfgBlockStart(kDebutBloc);
    ok = WriteCfgString("DigitOut", NomsPeripheriquesFichier[kPeriphSortiePCM]) && ok;
    ok = WriteCfgString("DigitIn", NomsPeripheriquesFichier[kPeriphEntreePCM]) && ok;
    char cle[32];
    for (int i = 1; i <= 12; i++) {
        snprintf(cle, sizeof cle, "%s%d", "MidiOut", i);
        ok = WriteCfgString(cle, NomsPeripheriquesFichier[kPeriphMidiOut1 + i - 1]) && ok;
    }
    ok = WriteCfgString("MidiThru", NomsPeripheriquesFichier[kPeriphMidiThru]) && ok;
    ok = WriteCfgString("MidiIn", NomsPeripheriquesFichier[kPeriphMidiIn]) && ok;
    for (int i = 1; i <= 12; i++) {
        snprintf(cle, sizeof cle, "%s%d", "RetardMidi", i);
        ok = WriteCfgShort(cle, RetardMidi[i - 1]) && ok;
    }
    ok = WriteCfgShort("RetardMidiIn", RetardMidiIn) && ok;
    ok = WriteCfgShort("MidiAlwaysOpen", sMidiAlwaysOpen) && ok;
    return WriteCfgBlockEnd(kFinBloc) && WriteCfgLine("") && ok;
}

Boolean SauveConfigMateriel(void)
{
    return SauveFichierCfgPrefs(kNomFichier, kMarqueUTF8, sizeof kMarqueUTF8, EcritBlocMateriel);
}

// The handle's text after the header bytes, into a temporary file renamed
// over the settings file once every write and the close succeeded.
static Boolean EcritFichierPrefsAtomique(const char *nom, const void *entete, int32_t n, Handle texte)
{
    const char *dossier = GetDossierReglages();
    if (!dossier || !nom)
        return false;
    char chemin[kLongueurCheminMax + 64];
    // The cast covers two cases: a path too long for the buffer, and a negative result from
    // snprintf, which becomes a very large number.
    if ((size_t)snprintf(chemin, sizeof chemin, "%s%s", dossier, nom) >= sizeof chemin)
        return false;
    EcritureSure ecriture;
    FILE *f = OuvreEcritureSure(&ecriture, chemin);
    if (!f)
        return false;
    const size_t taille = texte ? (size_t)GetHandleSize(texte) : 0;
    // A header length of 0 or less writes no header, so entete may then be null.
    Boolean ok = n <= 0 || fwrite(entete, 1, (size_t)n, f) == (size_t)n;
    ok = (taille == 0 || fwrite(*texte, 1, taille, f) == taille) && ok;
    return TermineEcritureSure(&ecriture, ok);
}

// Builds the whole text in memory through ecrit and touches the disk only if that succeeded, so a
// failed writer leaves the existing file as it was. The previous handle is restored before the
// file is written, and the result is true only when both stages succeed.
Boolean SauveFichierCfgPrefs(const char *nom, const void *entete, int32_t n, Boolean (*ecrit)(void))
{
    Handle texte = NewHandleMem(0, TELO_FOURCC('c', 'f', 'g', 'h'));
    if (!texte)
        return false;
    Handle precedent = SetCfgHandle(texte);
    Boolean ok = ecrit();
    SetCfgHandle(precedent);
    ok = ok && EcritFichierPrefsAtomique(nom, entete, n, texte);
    DisposeHandleMem(texte);
    return ok;
}

// ---- Choices made for callers ----

static Boolean Configure(int16_t slot) { return NomsPeripheriques[slot][0] != 0; }

// Keeps the caller's choice when its device is active. Otherwise it takes the PCM output, then the
// first active one of the first three MIDI outputs. For MIDI port 5 with an empty slot, no PCM
// output and only the second MIDI output active, the result is MIDI port 1. With nothing active it
// returns false but still sets kSortieObsn and port 0.
Boolean ChoisitSortieInstrument(OSType *sortie, int32_t *port)
{
    const Boolean numerique = *sortie == kSortieExmo || *sortie == kSortieZels || *sortie == kSortieObsn;
    if (numerique && Configure(kPeriphSortiePCM))
        return true;
    if (*sortie == kSortieMidi && *port >= 0 && *port < 12 && Configure((int16_t)(kPeriphMidiOut1 + *port)))
        return true;
    if (Configure(kPeriphSortiePCM)) {
        *sortie = kSortieObsn;
        *port = 0;
        return true;
    }
    for (int32_t p = 0; p < 3; p++)
        if (Configure((int16_t)(kPeriphMidiOut1 + p))) {
            *sortie = kSortieMidi;
            *port = p;
            return true;
        }
    *sortie = kSortieObsn;
    *port = 0;
    return false;
}

// Answers for the first three outputs only, from the stored name, so the port may be absent at the
// moment. A null nom just asks whether a name is set.
Boolean GetNomSortieMidi(int16_t n, char *nom)
{
    if (n < 0 || n > 2)
        return false;
    const char *fichier = NomsPeripheriquesFichier[kPeriphMidiOut1 + n];
    if (NomVide(fichier))
        return false;
    if (nom)
        Copie(nom, fichier);
    return true;
}

// Returns true even for a device that is not listed, because resolving keeps an unlisted PCM name
// active. A null nom clears the slot.
Boolean SetNomSortiePCM(const char *nom)
{
    Copie(NomsPeripheriquesFichier[kPeriphSortiePCM], nom);
    ResoutNomPeripherique(kPeriphSortiePCM);
    return true;
}

int32_t LanceProgrammeExterne(const char *programme, const char *arguments)
{
    (void)programme;
    (void)arguments;
    return -1;
}

// ---- Device test ----

void TestePeripherique(int16_t slot)
{
    if (slot < kPeriphMidiOut1 || slot >= kNbPeripheriques || !NomsPeripheriques[slot][0])
        return;
    // Static to keep both tables off the stack; this relies on the main-thread rule, as two
    // overlapping tests would share them.
    static char sauveFichier[kNbPeripheriques][kLongueurNomPeripherique];
    static char sauveActifs[kNbPeripheriques][kLongueurNomPeripherique];
    memcpy(sauveFichier, NomsPeripheriquesFichier, sizeof sauveFichier);
    memcpy(sauveActifs, NomsPeripheriques, sizeof sauveActifs);
    const uint8_t garde = sMidiAlwaysOpen;
    sMidiAlwaysOpen = 0;
    const int32_t sortie = slot - kPeriphMidiOut1;
    const Boolean ouverte = EstPortSortieMidiOuvert(sortie);
    if (ouverte)
        FermePortSortieMidi(sortie);
    OuvrePortSortieMidi(sortie);
    RelanceQueueMidi();
    // Plays the twelve semitones up from middle C, 150 ms each, so at most 1.8 s. A click or a key
    // stops it, but only after the note-off, so no note is left sounding. EventAvail leaves the
    // event in the queue for the normal event loop.
    for (int32_t note = 60; note <= 71; note++) {
        EnvoieMessageMidi(sortie, kTempsDirectMidi, 0x90, note, 64, -1);
        usleep(150000);
        EnvoieMessageMidi(sortie, kTempsDirectMidi, 0x80, note, 64, -1);
        EventRecord evt;
        if (EventAvail(mDownMask | keyDownMask, &evt))
            break;
    }
    ArreteHorlogeMidi();
    FermePortSortieMidi(sortie);
    // The names are put back before the port is reopened, and it is reopened only if it was open
    // on entry. The always-open flag comes back last, so the reopening still runs with it at 0.
    memcpy(NomsPeripheriquesFichier, sauveFichier, sizeof sauveFichier);
    memcpy(NomsPeripheriques, sauveActifs, sizeof sauveActifs);
    if (ouverte)
        OuvrePortSortieMidi(sortie);
    sMidiAlwaysOpen = garde;
}

// ---- System description ----

// The output of "lsb_release -d", run from PATH with an argument vector and
// read through a pipe; empty when it cannot run. At most taille - 1 bytes.
static void LitDescriptionDistribution(char *texte, size_t taille)
{
    texte[0] = 0;
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the child; the copy made on descriptor 1 does not
    // inherit that flag and stays open as its standard output.
    if (pipe2(fds, O_CLOEXEC) != 0)
        return;
    char programme[] = "lsb_release", option[] = "-d";
    char *argv[] = {programme, option, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    const int rc = posix_spawnp(&pid, programme, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must close its write end before reading: while it stays open, read would never
    // report the end of the output.
    close(fds[1]);
    size_t lus = 0;
    if (rc == 0) {
        for (;;) {
            // Reads until the end, an error or a full buffer, always leaving one byte for the
            // final zero; an interrupted read is tried again.
            const ssize_t n = read(fds[0], texte + lus, taille - 1 - lus);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            lus += (size_t)n;
            if (lus == taille - 1)
                break;
        }
        // Collects the child so that it does not remain as a zombie. When the spawn failed there
        // is no child, and this is skipped.
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    close(fds[0]);
    texte[lus] = 0;
}

void GetDescriptionSysteme(char *texte, int32_t taille)
{
    if (!texte || taille <= 0)
        return;
    char sortie[512];
    LitDescriptionDistribution(sortie, sizeof sortie);
    char mot1[128] = "(Linux)", mot2[128] = "???";
    char a[128], b[128];
    if (sscanf(sortie, "%*s %127s %127s", a, b) == 2) {
        memcpy(mot1, a, sizeof a);
        memcpy(mot2, b, sizeof b);
    }
    struct utsname u;
    // If uname fails, its fields become empty strings and the rest of the description is still
    // produced.
    if (uname(&u) != 0)
        memset(&u, 0, sizeof u);
    snprintf(texte, (size_t)taille, "%s %s/ALSA %s/%s %s %s %s", mot1, mot2, snd_asoundlib_version(), u.sysname,
             u.release, u.version, u.machine);
}

void LitConfigurationMaterielle(int16_t afficheErreurs)
{
    (void)afficheErreurs; // reading reports nothing: a bad file leaves the detected devices
    ChargeConfigMateriel(1);
}
