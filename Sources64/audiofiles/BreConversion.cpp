// The conversion area: one document without window and the score it
// loaded, the range, volume and tempo requests of its caller, and the
// writers of every conversion target. Every file is written beside its
// target and renamed over it once complete, so that a failed conversion
// never leaves a partial file under the target's name.
#include "BreConversion.h"
#include "CantolinPresets.h"
#include "BreRapports.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreArchiveAlbum.h"
#include "BreChantLecture.h"
#include "BreSignauxDocument.h"
#include "BreDocumentNatif.h"
#include "BreDocumentSeul.h"
#include "BreProtection.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "BreMetronome.h"
#include "BreOrdreJeu.h"
#include "BreOrdreUtilisateur.h"
#include "BreParoles.h"
#include "BrePlayKit.h"
#include "BreRenduAudio.h"
#include "BreSortieNum.h"
#include "BreTempo.h"
#include "BreioMidSave.h"
#include "Collections.h"
#include "ConfigNumerique.h"
#include "ExtendedTE.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "ParamVoix.h"
#include "Portees.h"
#include "PreferencesGenerales.h"
#include "QuickDraw.h"
#include "ReglagesGraphiques.h"
#include "PresetsFx.h"
#include "SASSINST.h"
#include "SINSTRUM.h"
#include "ServicesLecture.h"
#include "TempoMaps.h"
#include "TablesMesures.h"
#include "TempsElements.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum {
    kCurseurAttente = 39,
    kCurseurFlecheConversion = 21,
    // Marks a slot of transpositionsOrigine with nothing kept in it. Zero cannot serve, being a
    // real transposition.
    kTranspositionAucune = 9999,
    // Used for an audio export when no volume has been requested.
    kVolumeDefaut = 64,
    kGenreRegistreVoix = 0,
    kTagOrdreMesures = TELO_FOURCC('x', 'p', 'l', 'b'),
    kTagParoles = TELO_FOURCC('t', 't', 'e', 'x'),
    kTagSyllabes = TELO_FOURCC('t', 'k', 'a', 'r'),
    kTagConversion = TELO_FOURCC('c', 'o', 'n', 'v')
};

const char kFichierErreurs[] = "ZelvorError.txt";
const char kMessageIllisible[] = "The file could not be read";
const char kMessageGenre[] = "The file is not a score this program reads";
const char kMessageProtege[] = "The score is protected by a password";

// The state shared by all the calls below. The single instance means one score is loaded,
// converted or played at a time. Volume, loop and ranges outlive the score: VideZone frees the
// scores and forgets the transpositions but leaves these requests for the next load.
struct ZoneConversion {
    DocumentModele *doc; // the model record alone: no pane holds it
    char chemin[kLongueurCheminMax + 1];
    int16_t volume;       // -1 unchanged
    Boolean boucle;
    Boolean plageActive;
    // Kept while the range is switched off, so that SetPlageActiveConversion can switch it on
    // again without new values.
    int32_t plage[4];     // first part, last part, start tick, end tick
    // Bars are stored as displayed numbers, not indexes; SetPlageMesuresConversion looks them up
    // in the score loaded at that moment.
    int32_t plageMesures[4]; // first part, last part, first bar, last bar
    int16_t valeurVisionneuse;
    // The untransposed transposition of each instrument slot, kept the
    // first time the whole score is transposed.
    int16_t transpositionsOrigine[512];
};

// The zeros given to transpositionsOrigine are not valid empty marks; DocumentZone replaces them
// when it creates the document.
ZoneConversion sZone = {nullptr, {0}, -1, false, false, {-1, -1, -1, -1}, {-1, -1, -1, -1}, 0, {0}};
HorlogeConversion sHorloge = nullptr;

void RazTranspositions()
{
    for (int16_t &t : sZone.transpositionsOrigine)
        t = kTranspositionAucune;
}

DocumentModele *DocumentZone()
{
    // The document is created on first use and then kept for good: VideZone empties it but does
    // not free it, so the pointer stays the same from one conversion to the next.
    if (!sZone.doc) {
        sZone.doc = AlloueDocumentModele();
        RazTranspositions();
    }
    return sZone.doc;
}

// Null before the first document exists and after VideZone, so callers use it as the test for a
// loaded score.
PartitionHdl PartitionZone() { return sZone.doc ? sZone.doc->partitionCourante : nullptr; }

// Stops playback of the area's score and frees every score of the area.
void VideZone()
{
    DocumentModele *doc = sZone.doc;
    if (!doc)
        return;
    // Playback has to stop before the scores are detached, or the player would go on reading a
    // score that is gone.
    for (int16_t i = 0; i < doc->nbPartitions; i++)
        if (doc->listePartitions[i] && EstPartitionJouee(doc->listePartitions[i]))
            StopLecture(true, false);
    // Takes the last score each time, and ends only because detaching lowers nbPartitions.
    while (doc->nbPartitions > 0 && doc->listePartitions)
        DetachePartitionDocument(doc, doc->listePartitions[doc->nbPartitions - 1]);
    doc->partitionCourante = nullptr;
    RazTranspositions();
}

Boolean Extension(const char *chemin, const char *ext)
{
    // The dot is searched after the last slash only, so "/a.mus/score" has no extension. Upper and
    // lower case are equal: "SCORE.MUS" matches "mus".
    const char *barre = strrchr(chemin, '/');
    const char *point = strrchr(barre ? barre + 1 : chemin, '.');
    return point && strcasecmp(point + 1, ext) == 0;
}

Boolean EstNatif(const char *chemin)
{
    return Extension(chemin, "mus") || Extension(chemin, "mu3") || Extension(chemin, "zel") || Extension(chemin, "mux");
}

// What every opened score needs before it plays or is written.
void TermineChargement(DocumentModele *doc)
{
    PartitionHdl p = doc->partitionCourante;
    if (!p)
        return;
    (*p)->document = doc;
    RecalculeSequenceMesures(p, true);
}

// ---- Parts ----

// The part number an import stored in the staff; -1 when none.
int32_t PartieDePortee(PorteeHdl portee)
{
    Collection c = portee ? (*portee)->donneesExtra : nullptr;
    // The size goes in as the room available and comes back as the item's size; anything other
    // than 4 bytes is not taken as a part number.
    int32_t valeur = -1, taille = 4;
    if (c && GetCollectionItem(c, TELO_FOURCC('X', 'M', 'L', ' '), TELO_FOURCC('p', 'a', 'r', 't'), &taille,
                               &valeur) == 0 &&
        taille == 4)
        return valeur;
    return -1;
}

// The staff of a part: the first staff carrying that part number; in a
// score no import numbered, part n is staff n. -1 when out of range.
int16_t IndexPorteePartie(PartitionHdl p, int32_t partie)
{
    if (!p || partie < 0)
        return -1;
    // One numbered staff is enough to rule out the staff index as a fallback. If staves 0, 1 and 2
    // carry parts 0, 0 and 1, part 1 is staff 2 and part 2 gives -1; with no numbers at all, part
    // 2 is staff 2.
    Boolean numerotee = false;
    for (int16_t i = 0; i < (*p)->nbPortees; i++) {
        const int32_t n = PartieDePortee((*p)->portees[i]);
        if (n >= 0)
            numerotee = true;
        if (n == partie)
            return i;
    }
    if (!numerotee && partie < (*p)->nbPortees)
        return (int16_t)partie;
    return -1;
}

// The last staff of the linked group the staff belongs to.
int16_t DernierePorteeGroupe(PartitionHdl p, int16_t i)
{
    // Follows a chain of references and stops at the first staff outside it. From staff 3, with
    // staff 4 referring to 3, staff 5 to 4 and staff 6 to -1, the answer is 5.
    int16_t dernier = i;
    for (int16_t k = i + 1; k < (*p)->nbPortees; k++) {
        const int16_t ref = (*(*p)->portees[k])->porteeReference;
        if (ref >= i && ref <= dernier)
            dernier = k;
        else
            break;
    }
    return dernier;
}

Instrument *InstrumentPortee(PartitionHdl p, int16_t i)
{
    if (!p || i < 0 || i >= (*p)->nbPortees)
        return nullptr;
    const int16_t k = (*(*p)->portees[i])->indexInstrument;
    // A staff may have a negative index, as lyrics, chord and audio staves do, or point to a slot
    // that is not allocated; both give null. Staves with the same index share the slot, so a
    // change made through one is heard on the others.
    if (k < 0 || k >= (*p)->nbInstruments || !(*p)->instruments[k].alloue)
        return nullptr;
    return &(*p)->instruments[k];
}

// The index of a displayed bar number: the 'bnum' record numbered so, or
// number - 1 in a score without that list; -1 outside the score.
int32_t IndexMesure(PartitionHdl p, int32_t numero)
{
    if (!p || numero < 1)
        return -1;
    Collection c = (*p)->collections[0];
    const CollectionTag tag = TELO_FOURCC('b', 'n', 'u', 'm');
    int32_t index = numero - 1;
    if (c && CountTaggedCollectionItems(c, tag) > 0) {
        // Once the score has a list, number - 1 is no longer accepted: a number absent from the
        // list gives -1.
        index = -1;
        char texte[24];
        snprintf(texte, sizeof texte, "%d", (int)numero);
        const int32_t n = CountTaggedCollectionItems(c, tag);
        for (int32_t i = 0; i < n && index < 0; i++) {
            char m[50];
            int32_t taille = (int32_t)sizeof m;
            // A record counts only if it is exactly 50 bytes long. Its number is compared as text,
            // and the zero forced at byte 19 guarantees that strcmp stops inside the record.
            if (GetCollectionItem(c, tag, i, &taille, m) == 0 && taille == (int32_t)sizeof m) {
                m[19] = 0;
                if (strcmp(m, texte) == 0)
                    index = i;
            }
        }
    }
    if (index < 0 || index >= (*p)->nbMesures)
        return -1;
    return index;
}

void RelanceSiJoue(PartitionHdl p)
{
    // The setters call this after changing what is played; a score that is not playing needs
    // nothing, since it reads the new values when it starts.
    if (p && EstPartitionJouee(p))
        RelanceLecturePartition(p);
}

} // namespace

// ---- Error log ----

void SetHorlogeConversion(HorlogeConversion horloge) { sHorloge = horloge; }

void EcritErreurConversion(const char *message)
{
    // The report is made first, so the message is not lost when the settings folder or the log
    // file is unavailable.
    RapportEchec("%s: %s", sZone.chemin, message ? message : "");
    const char *dossier = GetDossierReglages();
    if (!dossier)
        return;
    char chemin[kLongueurCheminMax + 64];
    // The folder is joined without a slash, so it must end with one. A path cut short by the
    // buffer is dropped rather than opened under a wrong name.
    if ((size_t)snprintf(chemin, sizeof chemin, "%s%s", dossier, kFichierErreurs) >= sizeof chemin)
        return;
    FILE *f = fopen(chemin, "a");
    if (!f)
        return;
    // The clock can be replaced through SetHorlogeConversion, which makes the logged date
    // predictable; a null clock means the system time.
    const time_t t = sHorloge ? sHorloge() : time(nullptr);
    struct tm d;
    localtime_r(&t, &d);
    fprintf(f, "%d/%d/%d %02d:%02d:%02d:[%s]:%s\n", d.tm_mday, d.tm_mon + 1, d.tm_year + 1900, d.tm_hour, d.tm_min,
            d.tm_sec, sZone.chemin, message ? message : "");
    fclose(f);
}

// ---- Set-up ----

void InitConfigConversion(void)
{
    Prefs.tailleBufferNumerique = 1048576;
    Prefs.dossierTmpStd = 1;
    Prefs.MidiEffets = 1;
    Prefs.ProcesseursEffetsMidi = 1;
    Prefs.MIDIImportConserveNomPortee = 0;
    Prefs.MidiImportCodePage = -1; // 65535 as stored
    // The defaults come first and the assignments below override them; called later, this would
    // undo them.
    InitConfigNumerique(&gConfigNumerique);
    gConfigNumerique.NbBits = 16;
    gConfigNumerique.FX = 1;
    gConfigNumerique.Qualite = 1;
    // Sample rates are stored packed, so a plain number must not be assigned to this field.
    gConfigNumerique.SampleRate = PackSampleRate(44100);
    gConfigNumerique.SpeakerMask = 3;
    gConfigNumerique.NbVoix = 32;
    gConfigNumerique.BoucleSample = 0;
    gConfigNumerique.MasterTune = 4400;
    AppliquePresetTampons(&gConfigNumerique, 0);
    CompteCanauxMasque(&gConfigNumerique);
}

void InitConversion(void)
{
    // InitDossiers writes its message here and the text is then dropped: a failure is not reported
    // by this call.
    char message[256];
    message[0] = 0;
    InitDossiers(message);
    DocumentZone();
}

// ---- Loading ----

Boolean ChargeDocumentConversion(const char *chemin, Boolean enMemoire, const char *plagesMesures, int16_t entreeAlbum)
{
    // Whatever happens to the file, the path goes through the restoring lines at the bottom; this
    // early exit is possible only because nothing has been changed yet. A null or empty path
    // empties the area and still returns true, so success alone does not prove that a score is
    // loaded.
    DocumentModele *doc = DocumentZone();
    if (!doc)
        return false;
    // The load may draw (fonts, layout): the caller's port and graphic
    // setup come back afterwards, the load itself sees the defaults.
    GrafPtr port = nullptr;
    GetPort(&port);
    const ReglagesGraphiques reglages = ReglagesGraphiquesCourants;
    InitReglagesGraphiques(&ReglagesGraphiquesCourants);
    SignaleCurseurAMontrer(kCurseurAttente);
    // These two preferences are set for the load and not put back afterwards.
    Prefs.NoteAmericaine = 1;
    Prefs.MIDIExportMergeMultiVoix = 1;
    // Done before the path is examined, so a refused file also unloads the previous score.
    VideZone();
    sZone.plageActive = false;
    Boolean lu = true;
    if (chemin && *chemin) {
        InitEnteteBasDePage(doc);
        // Stored before any reading because EcritErreurConversion quotes this path in its
        // messages.
        snprintf(sZone.chemin, sizeof sZone.chemin, "%s", chemin);
        const char *erreur = nullptr;
        if (Extension(chemin, "zea")) {
            SuspendVerifMesures();
            // The loading flag and the suspended bar checks bracket the read and are undone on
            // both outcomes; an exit between them would leave the checks suspended for later
            // scores.
            doc->chargement = 1;
            // The short circuit keeps the album reader from running when the file did not open.
            lu = OpenFile(chemin, "rb") && ChargeDocumentArchiveAlbum(doc, entreeAlbum);
            doc->chargement = 0;
            ReprendVerifMesures();
            CloseFile();
            if (!lu)
                erreur = kMessageIllisible;
        } else if (!EstNatif(chemin)) {
            // In-memory loads are tested too, which is why the callers without a path pass a name
            // such as "memoire.zel".
            lu = false;
            erreur = kMessageGenre;
        } else if (!enMemoire && !OpenFile(chemin, "rb")) {
            CloseFile();
            lu = false;
            erreur = kMessageIllisible;
        } else {
            SuspendVerifMesures();
            doc->chargement = 1;
            // Both conditions count: a reader that reports success without leaving a current score
            // is a failure.
            lu = ChargeDocumentModele(doc, false, false, false) != 0 && doc->partitionCourante != nullptr;
            doc->chargement = 0;
            ReprendVerifMesures();
            // An in-memory load opened nothing here, so it closes nothing.
            if (!enMemoire)
                CloseFile();
            if (!lu) {
                // A failed read may leave part of a score behind; emptying the area keeps later
                // calls from finding it.
                VideZone();
                erreur = ChargementRefusePourProtection() ? kMessageProtege : kMessageIllisible;
            }
        }
        if (lu) {
            TermineChargement(doc);
            PartitionHdl p = PartitionZone();
            // A sequence that does not parse is not an error: the load still succeeds, with the
            // play order computed by TermineChargement.
            if (p && plagesMesures && *plagesMesures &&
                ParseSequenceMesures(p, plagesMesures, (int32_t)strlen(plagesMesures), nullptr))
                (*p)->ordreJeuPresent = 1;
        } else if (erreur) {
            EcritErreurConversion(erreur);
        }
    }
    SignaleCurseurAMontrer(kCurseurFlecheConversion);
    // Put back on failure as well as on success, so the caller never sees the defaults installed
    // for the load.
    ReglagesGraphiquesCourants = reglages;
    if (port)
        _SetPort(port);
    return lu;
}

DocumentModele *GetDocumentConversion(void) { return sZone.doc; }
PartitionHdl GetPartitionConversion(void) { return PartitionZone(); }

// ---- Converting ----

namespace {

// The score owned by the area, its loop flag, bar starts up to date and
// play mode 0.
void PreparePartitionConversion(PartitionHdl p)
{
    (*p)->document = sZone.doc;
    (*p)->optionJeu = (uint8_t)(sZone.boucle ? ((*p)->optionJeu | 1u) : ((*p)->optionJeu & ~1u));
    // Marking alone would leave the update pending; executing it at once gives the writers and the
    // player correct bar starts.
    MarqueMiseAJourPartition(p, kMajDebutsMesures);
    ExecuteMiseAJourPartition(p, kMajDebutsMesures);
    SetModeJeuPartition(p, kModeJeuOrdre);
}

Boolean Existe(const char *chemin)
{
    struct stat e;
    return stat(chemin, &e) == 0;
}

// Writes the area's document through the current file into a file beside
// `cible`, then renames it over the target. False leaves no file behind.
Boolean EcritParFichierCourant(const char *cible, int32_t (*ecrivain)(DocumentModele *))
{
    char temporaire[kLongueurCheminMax + 32];
    Boolean trouve = false;
    // Tries "song.mid.part0", then ".part1" and so on up to ".part999", and takes the first name
    // not in use, so no existing file is overwritten.
    for (int k = 0; k < 1000 && !trouve; k++) {
        if ((size_t)snprintf(temporaire, sizeof temporaire, "%s.part%d", cible, k) >= sizeof temporaire)
            return false;
        trouve = !Existe(temporaire);
    }
    if (!trouve || !OpenFile(temporaire, "wb")) {
        CloseFile();
        return false;
    }
    const int32_t ecrit = ecrivain(sZone.doc);
    // Asked while the file is still open, because CloseFile ends the state it describes.
    const Boolean erreur = GetFileError();
    FILE *f = GetFichierCourantFILE();
    // The data is pushed to the disk before the rename; otherwise a crash could leave the target's
    // name on a file whose content was never written.
    Boolean ok = ecrit != 0 && !erreur && f && fflush(f) == 0 && fsync(fileno(f)) == 0;
    if (!CloseFile())
        ok = false;
    // The temporary file is in the target's own folder, so the rename stays on one file system and
    // replaces an older target in one step.
    if (ok && rename(temporaire, cible) != 0)
        ok = false;
    if (!ok)
        unlink(temporaire);
    return ok;
}

// EcritParFichierCourant accepts a writer whose only parameter is the document, so the MIDI mode
// travels through this variable: 1 for "mid", 3 for "kar". It must be set just before the call.
int16_t sModeMidi = 1;

int32_t EcritMidi(DocumentModele *doc)
{
    PartitionHdl p = doc->partitionCourante;
    // Removing first means that staves left by an earlier pass are not doubled. They are removed
    // again after the save, so they exist only while the file is written.
    SupprimePorteesInstrumentsStandard(p);
    CreePorteesInstrumentsStandard(p);
    // Lyrics are forced into the file whatever the user's preference, which is restored
    // afterwards.
    const uint8_t paroles = Prefs.ConserveParoleMidi;
    Prefs.ConserveParoleMidi = 1;
    const int32_t ecrit = SauveFichierMidi(doc, sModeMidi);
    Prefs.ConserveParoleMidi = paroles;
    SupprimePorteesInstrumentsStandard(p);
    return ecrit;
}

int32_t EcritNatifCompact(DocumentModele *doc)
{
    AjouteInstrumentMetronome(doc->partitionCourante);
    // The preference and the compression switch are global, so both are remembered and put back
    // whether the save worked or not.
    const uint8_t compact = Prefs.IsCompacteSave;
    const Boolean compresse = GetCompresseDocuments();
    Prefs.IsCompacteSave = 1;
    SetCompresseDocuments(true);
    const int32_t ecrit = SauveDocumentNatifModele(doc, false, 0, 0, false, false);
    SetCompresseDocuments(compresse);
    Prefs.IsCompacteSave = compact;
    return ecrit;
}

} // namespace

// Goes from target name to writer in one pass: choose the target, load the score, check the lock
// for that kind of output, apply volume and tempo, write, then stop playback and empty the area.
// MIDI and native files go through EcritParFichierCourant, audio through SauveAudioRenduDocument.
// Nothing stays loaded after a conversion that got past the load.
Boolean ConvertitDocument(const char *chemin, Boolean enMemoire, const char *dossier, const char *nom, const char *cible,
                          int16_t volume, int16_t tempo, int32_t argument, const FormatSortieConversion *format)
{
    (void)argument;
    // The target is known before anything is loaded: an unknown one
    // writes nothing.
    int16_t typeAudio = 0;
    int16_t modeMidi = 0;
    Boolean natif = false;
    if (!cible || !nom || !*nom)
        return false;
    if (strcasecmp(cible, "mid") == 0)
        modeMidi = 1;
    else if (strcasecmp(cible, "kar") == 0)
        modeMidi = 3;
    else if (strcasecmp(cible, "wav") == 0)
        typeAudio = kTypeExportWav;
    else if (strcasecmp(cible, "aif") == 0)
        typeAudio = kTypeExportAiff;
    else if (strcasecmp(cible, "mp3") == 0)
        typeAudio = kTypeExportMP3;
    else if (strcasecmp(cible, "ogg") == 0)
        typeAudio = kTypeExportOgg;
    else if (strcasecmp(cible, "zel") == 0)
        natif = true;
    else
        return false;

    if (!ChargeDocumentConversion(chemin, enMemoire, nullptr, 0))
        return false;
    PartitionHdl p = PartitionZone();
    if (!p)
        return false;
    // Nothing here can ask the password of an operation the score's author
    // guards: the conversion is refused and writes nothing.
    if (modeMidi || natif ? SauvegardeVerrouillee(sZone.doc, 0) : ExportAudioVerrouille(sZone.doc, 0)) {
        // MIDI and native targets are tested against the save lock, audio targets against the
        // audio export lock, so a score may refuse one and allow the other.
        EcritErreurConversion(kMessageProtege);
        VideZone();
        return false;
    }
    // A negative volume changes nothing, which means that a volume requested by an earlier call
    // still applies.
    if (volume >= 0)
        SetVolumeConversion(volume);
    if (tempo > 0)
        SetTempoConversion(tempo);

    ReglagesExportAudio r;
    // Clears the fields not assigned below, so none of them reaches the renderer with a random
    // value.
    memset(&r, 0, sizeof r);
    r.sampleRate = PackSampleRate(format ? format->sampleRate : 44100);
    r.bits = format ? format->bits : 16;
    r.stereo = format ? format->stereo : 1;
    r.volume = sZone.volume >= 0 ? sZone.volume : (int16_t)kVolumeDefaut;
    r.normalise = 1;
    r.tailleStricte = 0;
    r.qualite = 2;

    char sortie[kLongueurCheminMax + 1];
    struct stat e;
    const char *d = dossier && *dossier ? dossier : ".";
    const size_t n = strlen(d);
    // The folder must already exist; none is created. A combined path that does not fit makes the
    // conversion fail instead of writing under a shortened name.
    Boolean ok = stat(d, &e) == 0 && S_ISDIR(e.st_mode) &&
                 (size_t)snprintf(sortie, sizeof sortie, "%s%s%s", d, d[n - 1] == '/' ? "" : "/", nom) < sizeof sortie;
    if (ok) {
        PreparePartitionConversion(p);
        if (modeMidi) {
            sModeMidi = modeMidi;
            ok = EcritParFichierCourant(sortie, EcritMidi);
        } else if (natif) {
            ok = EcritParFichierCourant(sortie, EcritNatifCompact);
        } else {
            // The export runs without dialogs and without showing its result. Both settings are
            // global and are put back right after the call.
            const Boolean sansDialogue = GetExportSansDialogue();
            const uint8_t montre = Prefs.ShowResultFile;
            SetExportSansDialogue(true);
            Prefs.ShowResultFile = 0;
            ok = SauveAudioRenduDocument(sZone.doc, typeAudio, &r, sortie, sizeof sortie, 0);
            Prefs.ShowResultFile = montre;
            SetExportSansDialogue(sansDialogue);
        }
    }
    // Reached with ok true or false, so a failed write also releases the score.
    StopLecture(true, false);
    VideZone();
    return ok;
}

int32_t DureeDocumentMs(Boolean enMemoire)
{
    // With enMemoire false, the score already in the area is measured. The score stays loaded
    // afterwards, unlike in DureeDocumentSecondes.
    if (enMemoire && !ChargeDocumentConversion("memoire.zel", true, nullptr, 0))
        return -1;
    return GetDureeMsConversion();
}

int32_t DureeDocumentSecondes(const char *chemin, const char *plagesMesures, int16_t entreeAlbum)
{
    if (!ChargeDocumentConversion(chemin, false, plagesMesures, entreeAlbum))
        return -1;
    const int32_t ms = GetDureeMsConversion();
    VideZone();
    // Whole seconds, rounded down: 61999 ms gives 61.
    return ms / 1000;
}

Handle GetOrdreMesures(Boolean enMemoire, Handle plagesMesures)
{
    if (enMemoire && !ChargeDocumentConversion("memoire.zel", true, nullptr, 0))
        return nullptr;
    PartitionHdl p = PartitionZone();
    if (!p)
        return nullptr;
    if (plagesMesures) {
        const Size taille = GetHandleSize(plagesMesures);
        char texte[4096];
        // The handle holds text without a final zero, so it is copied to be terminated. At most
        // 4095 bytes are kept.
        const Size k = taille < (Size)sizeof texte - 1 ? taille : (Size)sizeof texte - 1;
        memcpy(texte, *plagesMesures, (size_t)k);
        texte[k] = 0;
        if (ParseSequenceMesures(p, texte, (int32_t)strlen(texte), nullptr))
            (*p)->ordreJeuPresent = 1;
    } else {
        RecalculeSequenceMesures(p, true);
    }
    Handle h = NewHandleMem(0, kTagOrdreMesures);
    if (!h)
        return nullptr;
    // Without a table the count is 0, and the loop further down lists every bar once in score
    // order instead.
    const int16_t nb = (*p)->ordreJeu ? (*p)->nbOrdreJeu : 0;
    for (int16_t i = 0; i < nb; i++) {
        // Each entry is a 16-bit bar index from 0, so the size of the handle divided by 2 is the
        // number of bars played.
        const uint16_t mesure = (uint16_t)((EntreeOrdreJeu *)*(*p)->ordreJeu)[i].mesure;
        if (PtrAndHandMem(&mesure, h, sizeof mesure) != 0)
            break;
    }
    if (nb == 0)
        for (int16_t m = 0; m < (*p)->nbMesures; m++) {
            const uint16_t mesure = (uint16_t)m;
            if (PtrAndHandMem(&mesure, h, sizeof mesure) != 0)
                break;
        }
    return h;
}

Handle GetTexteOrdreMesures(Boolean enMemoire)
{
    if (enMemoire && !ChargeDocumentConversion("memoire.zel", true, nullptr, 0))
        return nullptr;
    PartitionHdl p = PartitionZone();
    if (!p)
        return nullptr;
    (*p)->ordreJeuPresent = 0;
    RecalculeSequenceMesures(p, true);
    Handle texte = FormateSequenceMesures(p, nullptr);
    // The text has its own handle and survives the release of the score; the caller owns it.
    VideZone();
    return texte;
}

// ---- Lyrics ----

Handle GetParolesParties(Boolean enMemoire)
{
    if (enMemoire && !ChargeDocumentConversion("memoire.zel", true, nullptr, 0))
        return nullptr;
    PartitionHdl p = PartitionZone();
    if (!p)
        return nullptr;
    Handle h = nullptr;
    for (int16_t i = 0; i < (*p)->nbPortees; i++) {
        PorteeHdl portee = (*p)->portees[i];
        const int32_t partie = PartieDePortee(portee);
        // Only staves numbered by an import are listed. In a score without part numbers the result
        // is therefore null.
        if (partie < 0)
            continue;
        Handle syllabes = NewHandleMem(0, kTagSyllabes);
        if (!syllabes)
            break;
        ExtendedTEHandle texte = ConstruitTexteParoles(portee, 0, false, false, syllabes, 0, 0, 0, false);
        // A staff without lyric text is skipped, and the syllable handle made for it has to be
        // freed here since no record will own it.
        if (!texte) {
            DisposeHandleMem(syllabes);
            continue;
        }
        // Once appended, the record owns both the text and the syllable handle;
        // LibereParolesParties frees them.
        ParolesPartie e = {(uint32_t)partie, (uint16_t)i, (void *)texte, syllabes};
        if (!h)
            h = NewHandleMem(0, kTagParoles);
        if (!h || PtrAndHandMem(&e, h, sizeof e) != 0) {
            // The record was not stored, so its two handles would be lost if they were not freed
            // here. Records already in the list stay valid and are returned.
            ExtendedTEDispose(texte);
            DisposeHandleMem(syllabes);
            break;
        }
    }
    return h;
}

void LibereParolesParties(Handle paroles)
{
    if (!paroles)
        return;
    // The contents go first: the records are the only place where these handles are kept, so
    // disposing of the list earlier would lose them.
    const Size n = GetHandleSize(paroles) / (Size)sizeof(ParolesPartie);
    for (Size i = 0; i < n; i++) {
        ParolesPartie e;
        memcpy(&e, *paroles + i * (Size)sizeof e, sizeof e);
        if (e.texte)
            ExtendedTEDispose((ExtendedTEHandle)e.texte);
        if (e.syllabes)
            DisposeHandleMem(e.syllabes);
    }
    DisposeHandleMem(paroles);
}

namespace {

// The syllable handle of record `indice`, or null out of range.
Handle SyllabesRecord(Handle paroles, int32_t indice)
{
    if (!paroles || indice < 0 || indice >= (int32_t)(GetHandleSize(paroles) / (Size)sizeof(ParolesPartie)))
        return nullptr;
    // Copied out with memcpy, which needs no particular alignment of the bytes in the handle.
    ParolesPartie e;
    memcpy(&e, *paroles + indice * (Size)sizeof e, sizeof e);
    return e.syllabes;
}

} // namespace

int32_t GetIndexSyllabeTemps(Handle paroles, int32_t indice, int32_t temps)
{
    Handle s = SyllabesRecord(paroles, indice);
    if (!s)
        return -1;
    const int32_t n = (int32_t)(GetHandleSize(s) / (Size)sizeof(EntreeIndexParoles));
    for (int32_t k = 0; k < n; k++) {
        EntreeIndexParoles e;
        memcpy(&e, *s + k * (Size)sizeof e, sizeof e);
        // Answers the last syllable that starts strictly before the time, and relies on the
        // entries being in time order. With starts at 0, 480 and 960, time 500 gives 1, time 480
        // gives 0 and time 0 gives -1.
        if (e.debut >= temps)
            return k - 1;
    }
    return -1;
}

int32_t GetSyllabeParolesConversion(Handle paroles, int32_t indice, int32_t temps, int32_t *longueur)
{
    if (longueur)
        *longueur = 0;
    // The index call checks the record range as well, so a bad `indice` ends in the same -1 as a
    // time without a syllable. The length is already 0 by then.
    const int32_t k = GetIndexSyllabeTemps(paroles, indice, temps);
    Handle s = SyllabesRecord(paroles, indice);
    if (k < 0 || !s)
        return -1;
    const int32_t n = (int32_t)(GetHandleSize(s) / (Size)sizeof(EntreeIndexParoles));
    EntreeIndexParoles e;
    memcpy(&e, *s + k * (Size)sizeof e, sizeof e);
    if (longueur && k + 1 < n) {
        EntreeIndexParoles suivante;
        // The length is the distance to the next syllable in the text: offsets 12 and 15 give 3.
        memcpy(&suivante, *s + (k + 1) * (Size)sizeof suivante, sizeof suivante);
        *longueur = (int32_t)(suivante.offset - e.offset);
    }
    return (int32_t)e.offset;
}

// ---- Voice presets ----

const char *GetNomPresetVoixChant(PartitionHdl partition, int16_t portee, int16_t basse, int16_t haute)
{
    if (!partition || portee < 0 || portee >= (*partition)->nbPortees)
        return nullptr;
    // A staff whose instrument is one of the four voice sounds decides by itself; the range is
    // used only for other sounds or for a staff without an instrument.
    if (const Instrument *ins = InstrumentPortee(partition, portee)) {
        switch (ins->numeroSon) {
        case kSonVoixBasse: return "Bass.prv";
        case kSonVoixTenor: return "Tenor.prv";
        case kSonVoixAlto: return "Alto.prv";
        case kSonVoixSoprano: return "Soprano.prv";
        default: break;
        }
    }
    // Middle of the range, computed in 32 bits so the sum cannot overflow. A range of 48 to 60
    // gives 54 and the bass; 55 to 59 is tenor, 60 to 64 alto, and anything higher soprano.
    const int32_t milieu = ((int32_t)basse + haute) / 2;
    if (milieu <= 54)
        return "Bass.prv";
    if (milieu <= 59)
        return "Tenor.prv";
    if (milieu <= 64)
        return "Alto.prv";
    return "Soprano.prv";
}

Boolean ChargePresetVoixChant(PartitionHdl partition, int16_t portee, int16_t basse, int16_t haute)
{
    // The name also validates the partition and the staff index, so the later access to
    // portees[portee] is reached only with a valid staff.
    const char *nom = GetNomPresetVoixChant(partition, portee, basse, haute);
    char dossier[kLongueurCheminMax + 1];
    if (!nom || !GetCheminDossier(kDosVoix, dossier, sizeof dossier))
        return false;
    char chemin[kLongueurCheminMax + 64];
    if ((size_t)snprintf(chemin, sizeof chemin, "%sClassical/%s", dossier, nom) >= sizeof chemin)
        return false;
    PorteeHdl p = (*partition)->portees[portee];
    // A staff that holds a voice of its own (read with the score, or given
    // by an earlier call) keeps it.
    if ((*p)->reglagesVoix && EstVoixPrepareePortee(p))
        return true;
    // Remembers whether the record existed before this call, because only a record made here may
    // be removed on failure.
    const Boolean cree = !(*p)->reglagesVoix;
    const uint8_t chantee = (*p)->chantee;
    EnsureParamVoixPortee(p);
    if (!(*p)->reglagesVoix)
        return false;
    ParamVoix *v = (ParamVoix *)*(*p)->reglagesVoix;
    // What the old record owns is released before the record is overwritten, since its pointers
    // are lost with the assignment.
    LibereFragmentsParamVoix(v);
    ParamVoix lu;
    const Boolean charge = LitFichierParamVoix(chemin, &lu);
    // The handle is dereferenced afresh rather than through v, so the store does not depend on the
    // block being where it was before the file was read. A failed read resets the record to
    // defaults, which matters for a record that stays.
    if (charge)
        *(ParamVoix *)*(*p)->reglagesVoix = lu;
    else
        InitParamVoix((ParamVoix *)*(*p)->reglagesVoix);
    if (!charge) {
        // A record made for a preset that could not be read does not stay
        // behind as the staff's own voice.
        if (cree) {
            LibereParamVoixPortee(p);
            (*p)->chantee = chantee;
        }
        return false;
    }
    // Sets the mark tested at the top, so the next call keeps this voice instead of reading the
    // preset again.
    MarqueVoixPrepareePortee(p);
    return true;
}

// ---- Playing ----

Boolean PrepareLectureConversion(const char *chemin, Boolean enMemoire, const char *plagesMesures, int16_t entreeAlbum,
                                 const char *mode, int16_t volume, int16_t tempo, int16_t transposition,
                                 Boolean metronome, int16_t mesuresDecompte)
{
    // Stops whatever plays before the load replaces the score. The steps that follow keep a strict
    // order: output settings, preparation, then the requests that change the score, and playback
    // last.
    StopLecture(true, false);
    if (!ChargeDocumentConversion(chemin, enMemoire, plagesMesures, entreeAlbum))
        return false;
    PartitionHdl p = PartitionZone();
    (*p)->document = sZone.doc;
    SetMetronomeActif(p, metronome);
    if (mode) {
        // Every mode name except "MIDI" sends the MIDI outputs to the synthesizer; an unrecognised
        // name does this too but leaves the audio configuration as it is.
        if (strcasecmp(mode, "MIDI") != 0) {
            SortiesMidiVersSynthetiseur(p);
            AppliqueFxImportMidi(p, false);
        }
        SetMesuresDecompte(mesuresDecompte);
        // The score stays loaded and the count-in is set, but playback is not started and the
        // result is false.
        if (strcasecmp(mode, "MIDI") == 0)
            return false;
        if (strcasecmp(mode, "DIGIT_QUALITE_OPTIMISE") == 0) {
            gConfigNumerique.SampleRate = PackSampleRate(44100);
            gConfigNumerique.NbBits = 16;
            AppliquePresetTampons(&gConfigNumerique, 2);
        } else if (strcasecmp(mode, "DIGIT_QUALITE") == 0) {
            gConfigNumerique.SampleRate = PackSampleRate(44100);
            gConfigNumerique.NbBits = 16;
            AppliquePresetTampons(&gConfigNumerique, 0);
        } else if (strcasecmp(mode, "DIGIT_VITESSE") == 0) {
            gConfigNumerique.SampleRate = PackSampleRate(22050);
            gConfigNumerique.NbBits = 16;
            AppliquePresetTampons(&gConfigNumerique, 0);
        } else if (strcasecmp(mode, "DIGIT_NO_TOUCH") == 0) {
            AppliquePresetTampons(&gConfigNumerique, 1);
        }
    } else {
        SetMesuresDecompte(mesuresDecompte);
    }
    PreparePartitionConversion(p);
    if (sZone.plageActive)
        SetPlageConversion(sZone.plage[0], sZone.plage[1], sZone.plage[2], sZone.plage[3]);
    if (volume >= 0)
        SetVolumeConversion(volume);
    if (tempo > 0)
        SetTempoConversion(tempo);
    if (transposition != 0)
        TransposeConversion(transposition);
    // Takes up a bar range requested while no score was loaded. It comes after the load because
    // bar numbers and parts can be resolved only in a score.
    if (sZone.plageMesures[0] >= 0 || sZone.plageMesures[2] >= 0)
        SetPlageMesuresConversion(sZone.plageMesures[0], sZone.plageMesures[1], sZone.plageMesures[2],
                                  sZone.plageMesures[3]);
    return DemarreLectureDocument(sZone.doc, 0);
}

void FixePartitionConversionModele(DocumentModele *doc)
{
    PartitionHdl p = PartitionZone();
    if (!doc || !p)
        return;
    // Only the current-score pointer is set: the score still belongs to the area, so the document
    // must not use it after VideZone.
    doc->partitionCourante = p;
}

Boolean JoueDocumentConversionModele(DocumentModele *doc)
{
    if (!doc || !PartitionZone())
        return false;
    FixePartitionConversionModele(doc);
    return DemarreLectureDocument(doc, 0);
}

void FermeDocumentConversion(int32_t drapeaux)
{
    (void)drapeaux;
    StopLecture(true, false);
    VideZone();
}

Boolean SetPlageConversion(int32_t premierePartie, int32_t dernierePartie, int32_t debut, int32_t fin)
{
    PartitionHdl p = PartitionZone();
    // Part numbers become staff indexes here; the selection below works on staves while sZone
    // keeps the parts as they were given.
    const int16_t premiere = IndexPorteePartie(p, premierePartie);
    const int16_t derniere = IndexPorteePartie(p, dernierePartie);
    // Parts the viewer names must exist in the loaded score.
    if (p && (premiere < 0 || derniere < 0))
        return false;
    // Stored even without a score or with an empty span, so GetPlageConversion returns the last
    // request. Parts refused just above leave the earlier values in place.
    sZone.plage[0] = premierePartie;
    sZone.plage[1] = dernierePartie;
    sZone.plage[2] = debut;
    sZone.plage[3] = fin;
    if (!p)
        return false;
    // An empty or negative span, or a last part placed above the first, is the way to switch the
    // range off: the score returns to its play order and the answer is false.
    if (debut >= 0 && debut < fin && derniere >= premiere) {
        sZone.plageActive = true;
        (*p)->selection.left = debut;
        (*p)->selection.right = fin;
        (*p)->selection.top = premiere;
        (*p)->selection.bottom = DernierePorteeGroupe(p, derniere);
        // The selection is filled in before the mode changes, because zone mode plays what the
        // selection holds.
        SetModeJeuPartition(p, kModeJeuZone);
        RelanceSiJoue(p);
        return true;
    }
    sZone.plageActive = false;
    SetModeJeuPartition(p, kModeJeuOrdre);
    RelanceSiJoue(p);
    return false;
}

Boolean GetPlageConversion(int32_t *premierePartie, int32_t *dernierePartie, int32_t *debut, int32_t *fin)
{
    // Each pointer may be null. The values are the stored ones even when the answer is false and
    // the range is off.
    if (premierePartie)
        *premierePartie = sZone.plage[0];
    if (dernierePartie)
        *dernierePartie = sZone.plage[1];
    if (debut)
        *debut = sZone.plage[2];
    if (fin)
        *fin = sZone.plage[3];
    return sZone.plageActive;
}

Boolean SetPlageMesuresConversion(int32_t premierePartie, int32_t dernierePartie, int32_t premiereMesure,
                                  int32_t derniereMesure)
{
    PartitionHdl p = PartitionZone();
    if (!p) {
        // Kept for the next score loaded to be played.
        sZone.plageMesures[0] = premierePartie;
        sZone.plageMesures[1] = dernierePartie;
        sZone.plageMesures[2] = premiereMesure;
        sZone.plageMesures[3] = derniereMesure;
        return false;
    }
    // A negative first bar together with a negative first part cancels the range, and the stored
    // values return to -1 so that the next score does not inherit them.
    if (premiereMesure < 0 && premierePartie < 0) {
        sZone.plageActive = false;
        for (int32_t &v : sZone.plage)
            v = -1;
        for (int32_t &v : sZone.plageMesures)
            v = -1;
        SetModeJeuPartition(p, kModeJeuOrdre);
        RelanceSiJoue(p);
        return true;
    }
    // Bars and parts the viewer names must exist in this score.
    const int32_t a = IndexMesure(p, premiereMesure);
    const int32_t b = IndexMesure(p, derniereMesure);
    // Everything is checked before the request is stored, so a refused range leaves the previous
    // one intact.
    if (a < 0 || b < a || IndexPorteePartie(p, premierePartie) < 0 || IndexPorteePartie(p, dernierePartie) < 0)
        return false;
    sZone.plageMesures[0] = premierePartie;
    sZone.plageMesures[1] = dernierePartie;
    sZone.plageMesures[2] = premiereMesure;
    sZone.plageMesures[3] = derniereMesure;
    const int32_t debut = (int32_t)GetDebutMesure(p, a);
    // The range ends where the following bar starts. Bars 3 to 5 of a score without a number list
    // are indexes 2 to 4, so the end is the start of index 5. For the last bar, b + 1 equals
    // nbMesures.
    const int32_t fin = (int32_t)GetDebutMesure(p, b + 1);
    return SetPlageConversion(premierePartie, dernierePartie, debut, fin);
}

Boolean GetPlageActiveConversion(void) { return sZone.plageActive; }

void SetPlageActiveConversion(Boolean active)
{
    PartitionHdl p = PartitionZone();
    if (!p)
        return;
    // Turning the range on is refused silently when no usable span is stored;
    // GetPlageActiveConversion tells the result. The selection of the score is not rewritten here.
    sZone.plageActive = active && sZone.plage[2] >= 0 && sZone.plage[2] < sZone.plage[3];
    SetModeJeuPartition(p, sZone.plageActive ? kModeJeuZone : kModeJeuOrdre);
    RelanceSiJoue(p);
}

Boolean JoueDepuisMesure(int32_t mesure, int32_t pourcent)
{
    PartitionHdl p = PartitionZone();
    // `mesure` is an index from 0, not a displayed number.
    if (!p || mesure < 0 || mesure >= (*p)->nbMesures || pourcent < 0 || pourcent > 100)
        return false;
    StopLecture(false, false);
    const int32_t debut = (int32_t)GetDebutMesure(p, mesure);
    const int32_t duree = GetDureeMesure(p, (int16_t)mesure);
    // For a bar starting at 3840 and lasting 1920, 50 percent resumes at 4800. The product is made
    // in 64 bits, as a long duration times 100 can exceed 32.
    sZone.doc->positionReprise = debut + (int32_t)((int64_t)duree * pourcent / 100);
    ReprendLectureDocument(sZone.doc);
    return true;
}

void SetBoucleConversion(Boolean boucle)
{
    // Remembered even without a score; PreparePartitionConversion applies it to the next one. Only
    // bit 0 of optionJeu changes, the other play options are preserved.
    sZone.boucle = boucle;
    if (PartitionHdl p = PartitionZone())
        (*p)->optionJeu = (uint8_t)(boucle ? ((*p)->optionJeu | 1u) : ((*p)->optionJeu & ~1u));
}

void SetVolumeConversion(int16_t volume)
{
    // Any negative value becomes -1, "unchanged", which does not restore the volume the document
    // had before; values above 255 are held at 255.
    sZone.volume = volume < 0 ? -1 : volume > 255 ? 255 : volume;
    if (sZone.doc && sZone.volume >= 0)
        SetVolumeMaitreDocument(sZone.doc, sZone.volume);
}

int16_t GetVolumeConversion(void) { return sZone.volume; }
void SetValeurVisionneuse(int16_t valeur) { sZone.valeurVisionneuse = valeur; }
int16_t GetValeurVisionneuse(void) { return sZone.valeurVisionneuse; }

Boolean SetMetronomeConversion(Boolean actif)
{
    PartitionHdl p = PartitionZone();
    if (!p)
        return false;
    SetMetronomeActif(p, actif);
    // Notes of both metronome voices are cut, so a click already sounding does not hang after the
    // switch.
    for (int16_t voix = 0; voix < 2; voix++)
        if (PorteeHdl m = GetPorteeMetronome(voix))
            ArreteNotesPortee(m);
    return true;
}

int16_t GetTempoConversion(void)
{
    PartitionHdl p = PartitionZone();
    return p ? (int16_t)(*p)->tempo : -1;
}

Boolean SetTempoConversion(int16_t tempo)
{
    PartitionHdl p = PartitionZone();
    if (!p || tempo < 1)
        return false;
    // Kept before the change because ChangeTempoPartition needs the old tempo to adapt to the new
    // one.
    const float avant = (float)(*p)->tempo;
    if ((uint16_t)tempo != (*p)->tempo) {
        // Noted before the suspension, so that only a score that was playing is resumed. The tempo
        // tables are dropped and rebuilt while playback is suspended, and it resumes with the new
        // ones.
        const Boolean joue = EstPartitionJouee(p);
        if (joue)
            SuspendLecture(p);
        (*p)->tempo = (uint16_t)tempo;
        (*p)->tempoFraction = 0;
        ChangeTempoPartition(p, avant);
        LibereTempoMaps(p);
        MarqueMiseAJourPartition(p, kMajDebutsMesures);
        RecalculeTableTempos(p);
        if (joue) {
            InvalideChantPartition(p);
            ReprendLecture(p);
        }
    }
    // Runs for an unchanged tempo too, so the display is refreshed on every accepted call.
    RafraichitPartitionTempo(p);
    return true;
}

// ---- Parts ----

PorteeHdl GetPorteePartieModele(DocumentModele *doc, int32_t partie)
{
    PartitionHdl p = doc ? doc->partitionCourante : nullptr;
    const int16_t i = IndexPorteePartie(p, partie);
    return i >= 0 ? (*p)->portees[i] : nullptr;
}

namespace {

// The instrument of a part's staff, or null out of range.
Instrument *InstrumentPartie(int32_t partie, int16_t *portee)
{
    PartitionHdl p = PartitionZone();
    const int16_t i = IndexPorteePartie(p, partie);
    // Written even when null is returned, which gives the caller the staff index, or -1, in all
    // cases.
    if (portee)
        *portee = i;
    return i >= 0 ? InstrumentPortee(p, i) : nullptr;
}

void RafraichitInstrumentPartie(int16_t portee)
{
    PartitionHdl p = PartitionZone();
    if (p && portee >= 0 && EstPartitionJouee(p))
        RafraichitLectureInstrument(p, (*(*p)->portees[portee])->indexInstrument);
}

} // namespace

Boolean SetVolumePartie(int32_t partie, int16_t volume)
{
    int16_t i;
    Instrument *ins = InstrumentPartie(partie, &i);
    if (!ins)
        return false;
    // Marks the volume as set, alongside the value, which is held within 0 to 127. The instrument
    // slot is changed, not the staff, so all staves using that slot follow.
    ins->volumeFixe = 1;
    ins->volume = (uint16_t)(volume < 0 ? 0 : volume > 127 ? 127 : volume);
    RafraichitInstrumentPartie(i);
    return true;
}

Boolean SetPanoramiquePartie(int32_t partie, int16_t pan)
{
    int16_t i;
    Instrument *ins = InstrumentPartie(partie, &i);
    if (!ins)
        return false;
    ins->panFixe = 1;
    ins->pan = (uint16_t)(pan < 0 ? 0 : pan > 127 ? 127 : pan);
    RafraichitInstrumentPartie(i);
    return true;
}

Boolean SetEffetPartie(int32_t partie, int16_t effet)
{
    int16_t i;
    Instrument *ins = InstrumentPartie(partie, &i);
    if (!ins)
        return false;
    ins->reverbFixe = 1;
    ins->reverb = (uint16_t)(effet < 0 ? 0 : effet > 127 ? 127 : effet);
    RafraichitInstrumentPartie(i);
    return true;
}

Boolean SetActivePartie(int32_t partie, Boolean active)
{
    PartitionHdl p = PartitionZone();
    const int16_t i = IndexPorteePartie(p, partie);
    if (i < 0)
        return false;
    (*(*p)->portees[i])->lectureActive = active ? 1 : 0;
    // This flag belongs to the staff, so other staves with the same instrument are unaffected.
    RelanceSiJoue(p);
    return true;
}

Boolean SetTranspositionPartie(int32_t partie, int16_t demiTons)
{
    int16_t i;
    Instrument *ins = InstrumentPartie(partie, &i);
    if (!ins || demiTons < -48 || demiTons > 48)
        return false;
    // Replaces the transposition rather than adding to it. If the whole score has not been
    // transposed yet, TransposeConversion will take this value as the original.
    ins->transposition = demiTons;
    RelanceSiJoue(PartitionZone());
    return true;
}

Boolean ChangeInstrumentPartie(int32_t partie, int32_t numeroSon)
{
    int16_t i;
    Instrument *ins = InstrumentPartie(partie, &i);
    if (!ins || numeroSon < 0)
        return false;
    ins->numeroSon = numeroSon;
    ins->sonBase = 1;
    // Cleared so that the sound loaded for the previous number is not taken for the new one.
    ins->sonCharge = 0;
    RafraichitInstrumentPartie(i);
    return true;
}

Boolean GetPositionPartie(int32_t partie, int32_t *element, int32_t *temps)
{
    if (element)
        *element = 0;
    if (temps)
        *temps = 0;
    PartitionHdl p = PartitionZone();
    const int16_t i = IndexPorteePartie(p, partie);
    if (i < 0)
        return false;
    // True means that the part exists, not that it plays: with a stopped score both outputs stay
    // at 0.
    if (EstPartitionJouee(p)) {
        const LecteurPortee &l = (*(*p)->portees[i])->lecteur;
        if (element)
            *element = l.prochainElement;
        if (temps)
            *temps = l.tempsProchainElement;
    }
    return true;
}

Boolean TransposeConversion(int16_t demiTons)
{
    PartitionHdl p = PartitionZone();
    if (!p || demiTons < -48 || demiTons > 48)
        return false;
    const int16_t n = (*p)->nbInstruments;
    for (int16_t k = 0; k < n && k < (int16_t)(sizeof sZone.transpositionsOrigine / sizeof(int16_t)); k++) {
        Instrument &ins = (*p)->instruments[k];
        if (!ins.alloue)
            continue;
        // The original is recorded once, and each call counts from it, so requests do not add up.
        // An instrument at -2 asked for 3 goes to 1; asked then for 5 it goes to 3, and 0 brings
        // back -2.
        if (sZone.transpositionsOrigine[k] == kTranspositionAucune)
            sZone.transpositionsOrigine[k] = ins.transposition;
        ins.transposition = (int16_t)(sZone.transpositionsOrigine[k] + demiTons);
    }
    RelanceSiJoue(p);
    return true;
}

int16_t GetTranspositionOrigineConversion(int16_t instrument)
{
    // The same 9999 is returned for an index out of range and for a slot whose original was never
    // recorded.
    if (instrument < 0 || instrument >= (int16_t)(sizeof sZone.transpositionsOrigine / sizeof(int16_t)))
        return kTranspositionAucune;
    return sZone.transpositionsOrigine[instrument];
}

Boolean SetVolumeMetronome(int16_t volume)
{
    PartitionHdl p = PartitionZone();
    if (!p || volume < 0)
        return false;
    const ReglagesMetronome *r = GetReglagesMetronome(p);
    const int16_t slots[2] = {r->instrumentClic, r->instrumentCloche};
    for (int16_t k : slots) {
        // Either slot may be absent or unallocated; the other one is still adjusted, and the call
        // returns true.
        if (k < 0 || k >= (*p)->nbInstruments || !(*p)->instruments[k].alloue)
            continue;
        Instrument &ins = (*p)->instruments[k];
        ins.volumeFixe = 1;
        ins.volume = (uint16_t)(volume < 128 ? volume : 127);
        // Above 127 the volume stays at its maximum and the excess goes to the boost: 200 gives
        // 127 plus 73, while 100 gives 100 plus 0.
        ins.renfortVolume = (uint16_t)(volume < 128 ? 0 : volume - 127);
    }
    return true;
}

int32_t GetDureeMsConversion(void)
{
    PartitionHdl p = PartitionZone();
    if (!p)
        return 0;
    // Measures the play sequence, not the written bars, so the result depends on the play order
    // set before the call.
    return TicksToMs(p, (uint32_t)GetDernierTempsSequence(p), true);
}

int32_t MsToTicksConversion(int32_t ms)
{
    PartitionHdl p = PartitionZone();
    // Without a score, or for a negative time, the answer is 0, which a caller cannot tell from
    // the start of the score.
    return p && ms >= 0 ? (int32_t)MsToTicks(p, ms, true) : 0;
}

int32_t GetDernierTempsConversion(void)
{
    PartitionHdl p = PartitionZone();
    return p ? GetDernierTempsSequence(p) : 0;
}

void GetTitreConversion(char *tampon, size_t taille)
{
    if (!tampon || taille == 0)
        return;
    // A title longer than the buffer is cut, and the text is always terminated. Without a document
    // it is empty.
    snprintf(tampon, taille, "%s", sZone.doc ? sZone.doc->natif.titres[0].texte : "");
}

Boolean SetActivationChant(Boolean actif)
{
    // The former state is returned so that a caller can change the setting for a while and put it
    // back.
    const Boolean avant = Prefs.CantolinActivate != 0;
    Prefs.CantolinActivate = actif ? 1 : 0;
    return avant;
}

Boolean EstCodeFin(int32_t code) { return code == kCodeFinConversion; }
