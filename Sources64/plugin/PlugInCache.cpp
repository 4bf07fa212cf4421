// The viewer's cache, log and process-wide release. Cache files are created
// exclusively: a name that exists, or that appears between two calls, is
// never opened for writing, so nothing already there is truncated.
#include "PlugInCache.h"

#include "BreAccordsGuitare.h"
#include "BreDossiers.h"
#include "BreMetronome.h"
#include "BrePrintRecord.h"
#include "BreFiles.h"
#include "Folders.h"
#include "ListeSonsBase.h"
#include "Memory.h"
#include "Paths.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "Resources.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Finds the cache folder, reserves and fills cache files, writes the log and the chord dictionary,
// and frees the process-wide tables. Nearly everything works with bare file names in the current
// folder, which is shared by the whole process; DossierSauve puts it back where a function must
// not disturb its caller. A cache copy is made in order: enter the folder with
// PlugInFixeDossierCache, reserve a name with PlugInNomCache, then fill it with
// PlugInCopieDansCache. The folder path, name counter and log settings are file-level state shared
// by all viewers.
enum { kTailleChemin = 1024, kTailleMessageLog = 4096 };

char sDossierCache[kTailleChemin]; // empty: not found yet
uint32_t sCompteurCache;
Boolean sLogActif;
char sDossierLog[kTailleChemin];
int32_t sLecturesCopie;
const char kNomLog[] = "ZelvorMusicPlugin.txt";
const char kNomChords[] = "Chords.dat";

// The current folder, saved and put back around each operation.
struct DossierSauve {
    char chemin[kTailleChemin];
    Boolean valide;
    DossierSauve() { valide = TeloGetCurrentDir(chemin, (int32_t)sizeof chemin) != nullptr; }
    // Runs on every way out of a function, early returns included. If the folder could not be read
    // at the start, nothing is put back.
    ~DossierSauve()
    {
        if (valide)
            TeloSetCurrentDir(chemin);
    }
};

Boolean EntreDossier(const char *chemin) { return chemin && *chemin && TeloSetCurrentDir(chemin) == 0; }

// Cuts the text to fit and always ends it; a null source gives an empty string, and a size of 0
// leaves dest untouched.
void CopieBornee(char *dest, size_t taille, const char *source)
{
    if (taille)
        snprintf(dest, taille, "%s", source ? source : "");
}

} // namespace

void PlugInFixeLog(Boolean actif) { sLogActif = actif; }
Boolean PlugInGetLog(void) { return sLogActif; }
void PlugInFixeDossierLog(const char *dossier) { CopieBornee(sDossierLog, sizeof sDossierLog, dossier); }
uint32_t PlugInGetCompteurCache(void) { return sCompteurCache; }
void PlugInFixeCompteurCache(uint32_t compteur) { sCompteurCache = compteur; }
const char *PlugInGetDossierCache(void) { return sDossierCache[0] ? sDossierCache : nullptr; }
// An empty path means unknown, so the next PlugInFixeDossierCache searches again.
void PlugInOublieDossierCache(void) { sDossierCache[0] = 0; }
int32_t PlugInGetLecturesCopieCache(void) { return sLecturesCopie; }

// Prefers the system's temporary folder, when the Folder Manager is present, and otherwise uses a
// Cache folder under the current one. The caller's folder is restored in both cases.
void PlugInCreeDossierCache(void)
{
    DossierSauve sauve;
    int32_t reponse = 0;
    if (Gestalt(kTeloGestaltFindFolder, &reponse) == noErr && (reponse & 1)) {
        int16_t volume = 0;
        int32_t dossier = 0;
        if (FindFolder(0, TELO_FOURCC('t', 'e', 'm', 'p'), 1, &volume, &dossier) == noErr) {
            const char *chemin = TeloFindPathNameFromID(dossier);
            if (chemin && *chemin) {
                CopieBornee(sDossierCache, sizeof sDossierCache, chemin);
                return;
            }
        }
    }
    if (TeloSetCurrentDir("Cache") != 0) {
        int32_t ref = 0;
        Boolean cree = false;
        CreeDossier("Cache", &ref, &cree);
        if (TeloSetCurrentDir("Cache") != 0)
            PlugInLog("Can't create Cache folder");
    }
    // Records whichever folder is current by now; if Cache could not be entered, that is still the
    // starting folder.
    if (!TeloGetCurrentDir(sDossierCache, (int32_t)sizeof sDossierCache))
        sDossierCache[0] = 0;
}

// Searches only the first time, then reuses the stored path. It leaves the process in the cache
// folder, so a caller that needs its own folder back must hold a DossierSauve.
void PlugInFixeDossierCache(void)
{
    if (!sDossierCache[0])
        PlugInCreeDossierCache();
    if (sDossierCache[0])
        TeloSetCurrentDir(sDossierCache);
}

// Creates the file in the current folder, so the cache folder must be entered first. On success
// the file exists, empty, and its name is reserved; on failure nom is made empty.
Boolean PlugInNomCache(char *nom, size_t taille, const char *extension)
{
    if (!nom || !taille)
        return false;
    // Names are tried in counter order; a clash of any kind moves on, up to
    // a bound that no honest folder reaches.
    for (int essais = 0; essais < 100000; essais++) {
        char candidat[kTailleNomCache];
        // Counter 42 with extension "mid" gives F00000042.mid.
        snprintf(candidat, sizeof candidat, "F%08u.%s", (unsigned)sCompteurCache, extension ? extension : "");
        // Advances before the attempt, so a name that clashes is not tried again by the next turn
        // or the next call.
        sCompteurCache++;
        int fd = open(candidat, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            close(fd);
            CopieBornee(nom, taille, candidat);
            return true;
        }
        // Only a name already taken is worth another try; an error such as a missing permission
        // would hit each following name too.
        if (errno != EEXIST)
            break;
    }
    nom[0] = 0;
    return false;
}

Boolean PlugInCopieDansCache(EtatPlugIn *etat, const char *dossierSource, const char *nomCache)
{
    DossierSauve sauve;
    sLecturesCopie = 0;
    // A null source folder means the file name is taken from the current folder.
    if (dossierSource && !EntreDossier(dossierSource))
        return false;
    char *tampon = (char *)NewPtrMem(kTailleBlocCopieCache, TELO_FOURCC('b', 'u', 'f', 'f'));
    if (!tampon)
        return false;
    Boolean copie = false;
    // Opened before the move to the cache folder, since its name may be relative; the open stream
    // is not affected by the change of folder.
    FILE *source = fopen(etat->nomFichier, "rb");
    if (source) {
        PlugInFixeDossierCache();
        // The name was made by PlugInNomCache: an empty file of ours. It is
        // opened without following a link another user could have put there.
        int fd = open(nomCache, O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
        // Once fdopen succeeds the stream owns the descriptor and fclose releases it; it is closed
        // by hand only when fdopen failed.
        FILE *cible = fd >= 0 ? fdopen(fd, "wb") : nullptr;
        if (!cible && fd >= 0)
            close(fd);
        if (cible) {
            Boolean ok = true;
            for (;;) {
                size_t lus = fread(tampon, 1, kTailleBlocCopieCache, source);
                sLecturesCopie++;
                if (lus && fwrite(tampon, 1, lus, cible) != lus)
                    ok = false;
                // A short block marks the end. A file of exactly two blocks takes three reads, the
                // last returning 0 bytes, and sLecturesCopie counts that one too.
                if (lus < (size_t)kTailleBlocCopieCache || !ok)
                    break;
            }
            // fread returns a short count for an error as well as for the end of the file, so the
            // two are told apart here.
            if (ferror(source))
                ok = false;
            // Buffered data may only reach the disk now, so a full disk can show up at this point.
            // A copy that failed anywhere is deleted below, and enCache is set only for a complete
            // one.
            if (fclose(cible) != 0)
                ok = false;
            if (ok) {
                etat->enCache = 1;
                copie = true;
            } else {
                unlink(nomCache);
            }
        }
        fclose(source);
    }
    DisposePtrMem(tampon);
    return copie;
}

Boolean PlugInOuvreCache(EtatPlugIn *etat) { return OpenFile(etat->nomCopieCache, "rb"); }

// Does nothing when no copy was named. Only the file goes: nomCopieCache and enCache keep their
// values.
void PlugInSupprimeCache(EtatPlugIn *etat)
{
    if (!etat->nomCopieCache[0])
        return;
    DossierSauve sauve;
    PlugInFixeDossierCache();
    unlink(etat->nomCopieCache);
}

static FILE *OuvreLog(void)
{
    FILE *f = fopen(kNomLog, "a");
    if (!f)
        f = fopen(kNomLog, "w");
    return f;
}

// Tries the chosen log folder, then the application, settings and temporary folders, and drops the
// message if none accepts the file. Text beyond 4095 characters is cut.
void PlugInLog(const char *format, ...)
{
    if (!sLogActif || !format)
        return;
    char message[kTailleMessageLog];
    va_list args;
    va_start(args, format);
    vsnprintf(message, sizeof message, format, args);
    va_end(args);
    DossierSauve sauve;
    FILE *f = nullptr;
    if (sDossierLog[0]) {
        if (EntreDossier(sDossierLog))
            f = OuvreLog();
        // Forgets a chosen folder that failed, so later messages go straight to the fallbacks
        // until PlugInFixeDossierLog sets one again.
        if (!f)
            sDossierLog[0] = 0;
    }
    if (!f) {
        FixeDossierApplication();
        f = OuvreLog();
    }
    if (!f && FixeDossierReglages() == noErr)
        f = OuvreLog();
    if (!f && FixeDossierTemporaire() == noErr)
        f = OuvreLog();
    if (!f)
        return;
    time_t maintenant = time(nullptr);
    struct tm t;
    localtime_r(&maintenant, &t);
    fprintf(f, "%d/%d/%d %02d:%02d:%02d:%s\n", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900, t.tm_hour, t.tm_min,
            t.tm_sec, message);
    fclose(f);
}

void PlugInEcritChords(void)
{
    Handle h = GetResource(TELO_FOURCC('C', 'h', 'o', 'r'), 128);
    if (!h)
        return;
    DossierSauve sauve;
    PlugInFixeDossierCache();
    // Written through a temporary file renamed over the old one, so the
    // dictionary that is loaded is the one just written.
    char temporaire[64];
    // The temporary file lies in the same folder as the final one, so rename can replace the old
    // dictionary in a single step.
    snprintf(temporaire, sizeof temporaire, "%s.XXXXXX", kNomChords);
    int fd = mkstemp(temporaire);
    if (fd >= 0) {
        Size taille = GetTailleHandle(h);
        // The block of an unlocked handle may move, so it is locked while write reads through its
        // pointer.
        HLock(h);
        // A partial write counts as a failure, which leaves the previous dictionary in place and
        // removes the temporary file.
        Boolean ok = write(fd, *h, (size_t)taille) == (ssize_t)taille;
        HUnlock(h);
        if (close(fd) != 0)
            ok = false;
        if (ok && rename(temporaire, kNomChords) == 0) {
            char chemin[kTailleChemin + 16];
            snprintf(chemin, sizeof chemin, "%s%s", sDossierCache, kNomChords);
            ChargeDictionnaireAccordsChemin(chemin);
        } else {
            unlink(temporaire);
        }
    }
    ReleaseResource(h);
}

// Frees what all viewers share, so it belongs after the last one is gone. The log line comes
// first, while everything is still loaded.
int32_t PlugInDispose(void)
{
    PlugInLog("PlugInDispose");
    LibereEtatLecture();
    DisposePrintRecordCopies();
    LibereDictionnaireAccords();
    LibereTablesBase();
    PlugInFermeFichierRessources();
    return 0;
}
