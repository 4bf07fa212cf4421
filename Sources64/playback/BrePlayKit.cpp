// The player: module state, start, stop, the per-staff preparation and the
// bracket around edits of the playing score. Main thread; the timer thread
// ticks the player only while EstLecteurOccupe is false, so everything
// changed here while a start, a stop or an edit is in progress is safe from
// it.
#include "AccordsPortee.h"
#include "LignesTexte.h"
#include "CantolinRendu.h"
#include "BreEntreeThru.h"
#include "BreEnregistrementNumerique.h"
#include "BrePlayKit.h"
#include "BREGRILL.h"
#include "BreMixMaitre.h"
#include "BreSignauxSon.h"
#include "BreChantLecture.h"
#include "BreMicrotonal.h"
#include "BreSortieNum.h"
#include "ConfigNumerique.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreRapports.h"
#include "BreChaines.h"
#include "BreDocumentModele.h"
#include "BreUsage.h"
#include "EffetsMarques.h"
#include "PreferencesGenerales.h"
#include "SVUEPAGE.h"
#include "BreHorloge.h"
#include "BrePosition.h"
#include "BreRepetitionsMesure.h"
#include "BreSignauxDocument.h"
#include "BreEtatTransport.h"
#include "Memory.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "ServicesLecture.h"
#include "TempoMaps.h"
#include "TypesPortees.h"

#include <cstdio>
#include <cstring>

// Runs one score, or all the scores of a document in turn, from start to stop through the shared
// record gLecteur. A start makes the generated staves, works out the play order, prepares the
// staves' sounds and outputs and sets the clock; the caller then launches the outputs. A stop
// silences first, then closes, frees and removes what the start built. Edits sit between
// SuspendLecture and ReprendLecture, which nest by a counter, and the outermost resume rebuilds
// what went stale and finds the position again. The refresh functions choose between that bracket
// and a full stop and restart.
EtatLecteur gLecteur;

static const char kSourceLecteur[] = "BrePlayKit";
enum {
    // 1: no document window to play (the window's play, shell/BreLectureDocument.cpp)
    kErreurReprise = 2,         // ReprendLecture without SuspendLecture
    kChaineSonsPortee = 193,    // "%s": the staff's sounds could not be loaded
    kChaineSortiePortee = 194,  // "%s": the staff's output could not be opened
    kTranspositionMax = 24
};
enum { kPorteeAudio = 10, kPorteeEditionAccordeon = -99 };
// Indexes of the score's generated-staff up-to-date flags.

static const OSType kSortiesEchantillonnees[] = {
    TELO_FOURCC('o', 'b', 's', 'n'), TELO_FOURCC('z', 'e', 'l', 's'), TELO_FOURCC('e', 'x', 'm', 'o')};

static uint32_t gCouleurNotesJouees;

uint32_t GetCouleurNotesJouees(void) { return gCouleurNotesJouees; }
void SetCouleurNotesJouees(uint32_t couleur) { gCouleurNotesJouees = couleur; }

// Resets all the slots, not just the first nbNotes. The -1 left in element is what the silencing
// and replay loops test before they index the staff's elements.
void VideNotesEnCours(LecteurPortee *lecteur)
{
    for (NoteEnCours &n : lecteur->notes) {
        n.element = -1;
        n.note = 0xFFFF;
        n.demarree = 0;
        n.ornement = 0;
        n.hauteur = -1;
        n.velocite = -1;
        n.debut = n.fin = 0;
    }
    lecteur->nbNotes = 0;
}

// True while at least one edit bracket is open or a start or stop is under way. Whoever raises one
// of the three must lower it on each way out, or the timer's ticks stay held off.
Boolean EstLecteurOccupe(void)
{
    return gLecteur.niveauSuspension.load() > 0 || gLecteur.demarrage.load() || gLecteur.arret.load();
}

double GetTempoBasePartition(PartitionHdl partition)
{
    if (!partition)
        return 120.0;
    // The fraction counts in 65535ths: tempo 90 with fraction 32768 gives about 90.50001. A
    // missing score, or a sum of zero or less, falls back to 120, so callers can divide by the
    // result.
    const double tempo = (double)(*partition)->tempo + (double)(*partition)->tempoFraction / 65535.0;
    return tempo > 0 ? tempo : 120.0;
}

static PorteeHdl PorteeN(PartitionHdl partition, int16_t i) { return (*partition)->portees[i]; }

// Bar start times and the tempo maps are brought up to date here, before
// playing, so that the clock step never recomputes or allocates them.
static void PrepareCartesTempo(PartitionHdl partition)
{
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    // The results are dropped on purpose: one conversion in played time and one in notated time
    // are enough to have both maps built. The bar starts come first because the maps rest on them.
    TicksToMs(partition, 0, true);
    TicksToMs(partition, 0, false);
}

static void RazHorloge(void)
{
    gLecteur.horloge = gLecteur.cibleHorloge = gLecteur.position = 0.0;
    InitAnneauxLecture();
}

// ---- Silencing ----

void ArreteNotesPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    LecteurPortee *lecteur = &(*portee)->lecteur;
    if (lecteur->driver.ArreteNote) {
        // The driver is called once without staff, player or element and with note -1 before the
        // calls for single notes, so an ArreteNote routine has to accept null pointers.
        lecteur->driver.ArreteNote(nullptr, nullptr, nullptr, -1, 1);
        for (int16_t i = 0; i < (*portee)->lecteur.nbNotes; i++) {
            // The staff is a handle whose block may move during a driver call, so the pointer is
            // taken again on each turn instead of being kept from before the loop.
            lecteur = &(*portee)->lecteur;
            const NoteEnCours &n = lecteur->notes[i];
            // An edit may have shortened the staff since the note began; an index at or past
            // nbElements would read beyond the element array, so such a slot is passed over and
            // just cleared below.
            if (!n.demarree || n.element < 0 || n.element >= (*portee)->nbElements)
                continue;
            lecteur->driver.ArreteNote(portee, lecteur, &((EltPortee *)*(*portee)->elements)[n.element],
                                       (int16_t)n.note, 1);
        }
    }
    VideNotesEnCours(&(*portee)->lecteur);
}

// Silences a staff and lifts its pedal.
static void ArretePortee(PorteeHdl portee)
{
    // Notes end before the pedal lifts. The pedal-up goes to the driver only when pedaleCourante
    // is nonzero, and the field is zeroed first, so silencing the same staff twice sends it once.
    ArreteNotesPortee(portee);
    LecteurPortee *lecteur = &(*portee)->lecteur;
    if (lecteur->driver.PedaleSortie && lecteur->pedaleCourante != 0) {
        lecteur->pedaleCourante = 0;
        lecteur->driver.PedaleSortie(portee, lecteur, 0);
        SignaleVoyantPedale((*portee)->indexInstrument, (*portee)->index, 0);
    }
    SignaleToutRelache((*portee)->index, -1);
}

void ArreteToutesPortees(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        ArretePortee(PorteeN(partition, i));
}

void LibereSonsPortees(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        LibereCouchesSon(partition, PorteeN(partition, i));
}

// ---- Preparing the staves ----

static Boolean EstSortieEchantillonnee(const Instrument *instrument)
{
    if (!instrument)
        return false;
    for (OSType k : kSortiesEchantillonnees)
        if (instrument->sortie == k)
            return true;
    return false;
}

// A sung staff is rendered by the singing synthesis only while that is active; otherwise it is
// prepared like a staff with an ordinary instrument.
static Boolean PorteeChanteeActive(const Portee *p) { return p->chantee && EstChantActif(); }

Boolean UtiliseSonsEchantillonnes(PartitionHdl partition)
{
    if (!partition)
        return false;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        const Portee *p = *PorteeN(partition, i);
        if (p->type == kPorteeAudio || EstSortieEchantillonnee(p->lecteur.instrument) || PorteeChanteeActive(p))
            return true;
    }
    return false;
}

// With the text "Flute", the model "Sounds of %s: 0%%" becomes "Sounds of Flute: 0%". A model with
// no "%s", with two, or with some other conversion is copied as it stands, followed by a space and
// the text. The result is cut to fit taille and ends with a zero byte; a null model or text counts
// as empty.
void InsereTexteDansModele(char *sortie, size_t taille, const char *modele, const char *texte)
{
    if (!sortie || taille == 0)
        return;
    sortie[0] = 0;
    if (!modele)
        modele = "";
    if (!texte)
        texte = "";
    // The model comes from the language kit, a file the user may replace:
    // it is never handed to printf. One "%s" takes the text, "%%" is a
    // percent sign; any other conversion makes the model plain text.
    int32_t textes = 0;
    // A lone "%" at the very end also clears this flag, since the character after it is the
    // terminator. The scan steps over both characters of a valid pair, so "%%s" is a percent sign
    // and a plain "s", not a place for the text.
    Boolean sur = true;
    for (const char *c = modele; *c; c++) {
        if (*c != '%')
            continue;
        if (c[1] == '%')
            c++;
        else if (c[1] == 's') {
            textes++;
            c++;
        } else
            sur = false;
    }
    if (!sur || textes != 1) {
        snprintf(sortie, taille, "%s %s", modele, texte);
        return;
    }
    size_t n = 0;
    // Testing n + 1 keeps one byte free for the final zero: a buffer of 8 takes at most 7
    // characters, and the write after the loop stays inside it.
    auto ajoute = [&](const char *p, size_t longueur) {
        for (size_t i = 0; i < longueur && n + 1 < taille; i++)
            sortie[n++] = p[i];
    };
    for (const char *c = modele; *c; c++) {
        if (c[0] == '%' && c[1] == '%') {
            ajoute("%", 1);
            c++;
        } else if (c[0] == '%' && c[1] == 's') {
            ajoute(texte, strlen(texte));
            c++;
        } else {
            ajoute(c, 1);
        }
    }
    sortie[n] = 0;
}

// Warns about a staff by its name, in the kit's string n.
static void AvertitPortee(int16_t n, const char *nom)
{
    char texte[1024];
    InsereTexteDansModele(texte, sizeof texte, GetChaineApp(n), nom);
    RapportAvertissement(true, "%s", texte);
}

// Audio staves and active sung staves need just the shared digital output, and kPorteeParoles
// staves need nothing. The others get their instrument installed and opened through its driver.
// The flag preparee is set here on that last path alone, and ReprendLecture skips the staves that
// carry it.
Boolean PreparePorteeLecture(PartitionHdl partition, PorteeHdl portee)
{
    if (!partition || !portee)
        return false;
    if ((*portee)->type == kPorteeAudio || PorteeChanteeActive(*portee))
        return OuvreSortieNumerique(partition, &gConfigNumerique);
    if ((*portee)->type == kPorteeParoles)
        return true;
    // A device that could not open has said so once already: the staff's
    // sounds are not at fault then.
    const uint32_t alertes = GetNbAlertesOuvertureSortie();
    if (!InstalleInstrumentPortee(partition, portee)) {
        if (GetNbAlertesOuvertureSortie() == alertes)
            AvertitPortee(kChaineSonsPortee, (*portee)->nom);
        return false;
    }
    // Read after the installation, which may move the staff's block; a pointer taken earlier could
    // be stale.
    LecteurPortee *lecteur = &(*portee)->lecteur;
    if (lecteur->instrument && lecteur->driver.OuvreInstrument &&
        !lecteur->driver.OuvreInstrument(portee, lecteur, (EltPortee *)*(*portee)->elements, (*portee)->nbElements,
                                         *portee)) {
        if (GetNbAlertesOuvertureSortie() == alertes)
            AvertitPortee(kChaineSortiePortee, (*portee)->nom);
        FermeSortieNumerique(true);
        return false;
    }
    VideNotesEnCours(&(*portee)->lecteur);
    (*portee)->preparee = 1;
    return true;
}

Boolean PreparePorteesLecture(PartitionHdl partition)
{
    if (!partition)
        return false;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        if (PreparePorteeLecture(partition, PorteeN(partition, i)))
            continue;
        // All or nothing: the release includes staff i itself, which may have loaded part of its
        // sounds before failing. A failure at staff 3 releases staves 0, 1, 2 and 3.
        for (int16_t j = 0; j <= i; j++)
            LibereCouchesSon(partition, PorteeN(partition, j));
        return false;
    }
    gLecteur.sonsEchantillonnes = UtiliseSonsEchantillonnes(partition);
    return true;
}

// ---- Starting ----

static void AbandonneDemarrage(PartitionHdl partition)
{
    // Undoes what a start may have built, at whatever step it stopped. The flag gLecteur.demarrage
    // is left alone; EchecDemarrage lowers it once this is done.
    SetEtatTransport(0);
    gLecteur.partition = nullptr;
    gLecteur.document = nullptr;
    SupprimePorteesGenerees(partition);
    SupprimePorteesRepetition(partition);
    LibereCacheSauts(partition);
}

Boolean PreparePartitionLecture(PartitionHdl partition, int16_t mode)
{
    if (!partition)
        return false;
    // The staff's play switch is copied into audible at the start. ReprendLecture makes the same
    // copy, but only for the staves it has to prepare.
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        (*PorteeN(partition, i))->audible = (*PorteeN(partition, i))->lectureActive;
    RecalculeCourbesNuances(partition);
    TrieMarquesEffets(partition);
    CalculeDonneesJeuPartition(partition);
    PrepareCourbesPortees(partition);
    // Without memory for the whole cache, the bars left out are searched.
    ConstruitCacheSauts(partition);
    Boolean ok = true;
    // The low three bits of mode carry the kind of start, so they are masked before the
    // comparison. A start that only prepares leaves out the singing synthesis.
    const Boolean prepare = (mode & 7) == kModeLecturePrepare;
    if (!prepare)
        ok = PrepareChantLecture(partition, false);
    if (ok && !PreparePorteesLecture(partition)) {
        // PreparePorteesLecture has already released the staves up to the one that failed; this
        // covers the whole score and also closes the digital output an earlier staff may have
        // opened.
        LibereSonsPortees(partition);
        FermeSortieNumerique(true);
        ok = false;
    }
    if (!ok) {
        AbandonneDemarrage(partition);
        return false;
    }
    // When a document's scores are prepared in turn, each call points gLecteur at its own score,
    // so the last one is left there until InitPositionLecture sets the first one again.
    SetPartitionJouee(partition);
    SetAvanceLecture(partition, CalculeAvanceLecture(partition, GetDebutLecture(partition)));
    TrieMarquesEffets(partition);
    PrepareCartesTempo(partition);
    return true;
}

// Sets the clock, the bar and the staves to the first bar of the play order. It fails when that
// order gives no valid bar, as with a score that has none; the caller then drops the start.
Boolean InitPositionLecture(PartitionHdl partition)
{
    if (!partition)
        return false;
    gLecteur.debutZone = 0;
    gLecteur.tempo = gLecteur.tempoPrecedent = GetTempoBasePartition(partition);
    SignaleCompteurLectureAOublier();
    SetPartitionJouee(partition);
    const int32_t premiere = GetMesureOrdreJeu(partition, 0);
    if (premiere < 0 || premiere >= (*partition)->nbMesures)
        return false;
    // This is the bar's place in the notated score, while the clock below starts at 0 whatever the
    // bar. If the order begins with a bar notated at tick 3840, debutZone is 3840 and horloge is
    // 0.
    gLecteur.debutZone = (int32_t)GetDebutMesure(partition, premiere);
    gLecteur.finZoneHorloge = 0;
    RazHorloge();
    gLecteur.debutMesureHorloge = gLecteur.debutMesureJoue = 0;
    // -1 lies before any played time, so time 0 still differs from the previous value at the
    // start.
    gLecteur.tempsJouePrecedent = -1;
    gLecteur.finMesure = gLecteur.finMesureReportee = GetDureeMesure(partition, (int16_t)premiere);
    gLecteur.mesureCourante = (int16_t)premiere;
    PositionnePorteesAuTemps(partition, gLecteur.debutZone);
    gLecteur.positionOrdre = 0;
    // The tracks' rings and segments are made here, on this thread, before
    // the first block: later jumps only reposition them.
    InvalideSegmentsPistesJeu();
    PreparePistesJeu(0);
    return true;
}

static Boolean ADebutMesureDepart(PartitionHdl partition)
{
    // Bar 0 on pass 0 is the normal beginning and needs no jump. Bar 0 with passageDepart 1 does,
    // being a later time through the same bar; -1 with pass 0 means no start bar is set.
    return (*partition)->mesureDepart > 0 || (*partition)->passageDepart >= 1;
}

// Prepares one score for a start; false when it failed (cleaned up).
static Boolean PrepareUnePartition(PartitionHdl partition, int16_t mode, Boolean nettoie)
{
    RazHorloge();
    // PrepareDonneesLecture removes its generated staves and resets the transport itself when it
    // fails, so the return is direct. The play order is worked out afterwards, with the generated
    // staves in place.
    if ((mode & 7) != kModeLecturePrepare && !PrepareDonneesLecture(partition))
        return false;
    if (!RecalculeSequenceMesures(partition, true)) {
        if (nettoie)
            AbandonneDemarrage(partition);
        return false;
    }
    return PreparePartitionLecture(partition, mode);
}

static Boolean EchecDemarrage(PartitionHdl partition, Boolean nettoie)
{
    if (nettoie)
        AbandonneDemarrage(partition);
    // Lowered after the cleanup, so the timer does not tick on a score being taken apart. Left
    // raised, it would keep EstLecteurOccupe true and hold off later ticks.
    gLecteur.demarrage = 0;
    return false;
}

Boolean DemarreLecture(PartitionHdl partition, int16_t mode)
{
    if (!partition)
        return false;
    // Notes the MIDI keyboard holds end, and their player closes, before
    // the score's outputs open.
    ArreteNotesThru();
    // A start bar that no longer exists is forgotten: in a score of 40 bars, numbered from 0, a
    // stored 40 becomes -1 and play begins at the top.
    if ((*partition)->mesureDepart >= (*partition)->nbMesures)
        (*partition)->mesureDepart = -1;
    gLecteur.demarrage = 1;
    // A note audition still sounding ends first: its player shares the
    // outputs the score is about to open, and its end would close them.
    ArreteAuditionNote(true);
    SetEtatTransport(mode);
    SetTranspositionLecture(0);
    gLecteur.finAtteinte = 0;
    gLecteur.debordementVoix = 0;
    gLecteur.modeJeu = (int8_t)(*partition)->modeJeu;
    const Boolean prepare = (mode & 7) == kModeLecturePrepare;
    // The loop option is copied, so a later change in the score has no effect on the current play
    // until CopieOptionLecture is called.
    gLecteur.boucle = prepare ? 0 : (*partition)->optionJeu;
    gLecteur.ticksJouesTotal = gLecteur.msJouesTotal = 0;

    // All the document's scores are prepared before the first one sounds, each in kModeLectureJoue
    // whatever mode was passed in. A failure in one ends the whole start. The first in the list
    // then replaces the score given as argument.
    if (gLecteur.modeJeu == kModeJeuDocument) {
        DocumentModele *doc = (*partition)->document;
        gLecteur.indexPartitionDocument = 0;
        const int16_t n = doc ? doc->nbPartitions : 1;
        for (int16_t k = 0; k < n; k++) {
            PartitionHdl p = doc ? doc->listePartitions[k] : partition;
            if (!PrepareUnePartition(p, kModeLectureJoue, true))
                return EchecDemarrage(p, true);
        }
        if (doc && n > 0)
            partition = doc->listePartitions[0];
    } else if (!PrepareUnePartition(partition, mode, true)) {
        return EchecDemarrage(partition, false);
    }
    if (!InitPositionLecture(partition))
        return EchecDemarrage(partition, true);

    if (gLecteur.modeJeu == kModeJeuZone) {
        RecalculeFenetreLecture();
    } else if (gLecteur.modeJeu == kModeJeuOrdre && ADebutMesureDepart(partition)) {
        const int32_t t = GetDebutJoueMesureDepart(partition);
        if (t > 0) {
            gLecteur.debutZone = t;
            AllerAPositionLecture(t);
        }
    }
    // After a start that only prepares, EstEnLecture stays false although gLecteur.partition is
    // set; test the one that fits the need.
    if (!prepare)
        gLecteur.enLecture = 1;
    // From here the timer may tick again. The outputs have not been started: a caller that wants
    // sound must still call RelanceSortiesLecture, after moving the player if it has a position to
    // restore.
    gLecteur.demarrage = 0;
    return true;
}

// The score a render plays: nobody edits it until the render stops, so
// one table of played bar starts (a pass of the tempo maps) serves every
// note's conversion of the render, which would otherwise sum the bars
// from the first at each note.
static PartitionHdl sPartitionRendu = nullptr;

static void FermePasseRendu(void)
{
    // Forgetting the score after closing its pass makes a second call do nothing, so the stop and
    // the next render start can both call this without closing a pass twice.
    if (sPartitionRendu)
        FinPasseTempsJoues(sPartitionRendu);
    sPartitionRendu = nullptr;
}

Boolean DemarreLectureRendu(PartitionHdl partition, int16_t mode)
{
    // A pass left by an earlier render is closed before the score can change; its table of bar
    // starts would no longer match.
    FermePasseRendu();
    const Boolean avant = GetModeRendu();
    SetModeRendu(true);
    const Boolean ok = DemarreLecture(partition, mode);
    // Render mode covers only the start and goes back to its former value whether or not the start
    // succeeded.
    SetModeRendu(avant);
    // In document mode the first score of the list plays, which may not be the one passed in. No
    // pass is opened then, and notes are converted without the table.
    if (ok && partition && gLecteur.partition == partition) {
        DebutPasseTempsJoues(partition);
        sPartitionRendu = partition;
        GetDebutMesureJouee(partition, 1); // the tables are built here, not in a tick, which allocates nothing
    }
    return ok;
}

uint8_t LectureEnDemarrage = 0;

// Starts the document's current score at `position` (played ticks; 0
// the start). The player moves there before its first blocks are made and
// its outputs start: moved after, the device's buffer would still sound the
// score's first second before the position.
Boolean DemarreLectureDocument(DocumentModele *doc, int32_t position)
{
    // Suspensions left over from an earlier play are dropped, since a count above zero would keep
    // the timer off the new one.
    SetNiveauSuspension(0);
    if (!doc || !doc->partitionCourante)
        return false;
    // A dialog the preparation shows (missing sounds, a device to choose)
    // must not start or stop a play from its own shortcuts meanwhile.
    const uint8_t avant = LectureEnDemarrage;
    // The former value is put back afterwards instead of zero, so a start nested in another leaves
    // the outer one still marked.
    LectureEnDemarrage = 1;
    const Boolean demarree = DemarreLecture(doc->partitionCourante, kModeLectureJoue);
    LectureEnDemarrage = avant;
    if (!demarree)
        return false;
    if (position > 0 && gLecteur.partition)
        AllerAPositionLecture(position);
    // The output plays at the document's own master volume.
    AppliqueVolumePostTraitement(doc);
    ServiceLecture(false);
    RelanceSortiesLecture();
    return true;
}

static void (*sSuiviLectureDocument)(DocumentModele *document, Boolean actif);

void InstalleSuiviLectureDocument(void (*suivi)(DocumentModele *document, Boolean actif))
{
    sSuiviLectureDocument = suivi;
}

void ReprendLectureDocument(DocumentModele *doc)
{
    // The resume position is cleared only once the start has succeeded; after a failure it is
    // kept, and the next attempt begins at the same place.
    if (!doc || !DemarreLectureDocument(doc, doc->positionReprise) || !gLecteur.partition)
        return;
    doc->positionReprise = 0;
    if (sSuiviLectureDocument)
        sSuiviLectureDocument(doc, Prefs.DefileNote != 0);
    RelanceSortiesLecture();
}

// ---- Outputs ----

void RelanceSortiesLecture(void)
{
    // The digital output starts only if a staff has opened it; a score that plays through MIDI
    // alone leaves it closed.
    if (EstSortieNumeriqueOuverte())
        DemarreSortieNumerique();
    RelanceQueueMidi();
}

void SuspendSortiesLecture(void)
{
    PauseSortieNumerique();
    ArreteHorlogeMidi();
}

// ---- Stopping ----

int64_t SortieMidiActive;
uint8_t SortieNumeriqueActive;

void FixeSortiesActivesCourbes(PartitionHdl partition)
{
    Boolean midi = false, numerique = false;
    // The null test sits in the loop condition, so a null score runs no turn and both flags end at
    // 0. Staves whose instrument index is out of range count for neither output, and an output
    // other than kSortieMidi counts as digital.
    for (int16_t s = 0; partition && s < (*partition)->nbPortees; s++) {
        const int16_t k = (*(*partition)->portees[s])->indexInstrument;
        if (!(*partition)->instruments || k < 0 || k >= (*partition)->nbInstruments)
            continue;
        if ((*partition)->instruments[k].sortie == kSortieMidi)
            midi = true;
        else
            numerique = true;
    }
    SortieMidiActive = midi;
    SortieNumeriqueActive = numerique;
}

static void (*sFinEnregistrement)(DocumentModele *document, Boolean enregistrement);
static void (*sPorteesChangees)(DocumentModele *document);

void InstalleObservateurPorteesJouees(void (*porteesChangees)(DocumentModele *document))
{
    sPorteesChangees = porteesChangees;
}

void InstalleFinEnregistrementLecture(void (*fin)(DocumentModele *document, Boolean enregistrement))
{
    sFinEnregistrement = fin;
}

void StopLecture(Boolean fermeture, Boolean enregistrement)
{
    // The count-in is cancelled even when nothing plays. The rest runs only if the transport is
    // not at 0, so repeated stops have no further effect.
    SetMesuresDecompte(0);
    if (GetEtatTransport() != 0)
        TermineLecture(fermeture, enregistrement);
}

void TermineLecture(Boolean fermeture, Boolean enregistrement)
{
    // Raised first so the timer stays out while staves, sounds and rings are taken down, and
    // lowered as the very last step, after the rings are gone.
    gLecteur.arret = 1;
    SetEtatTransport(0);
    SortieMidiActive = 0;
    SortieNumeriqueActive = 0;
    // The follower is told while gLecteur.document still names the document; the field is cleared
    // further down.
    if (gLecteur.document && sSuiviLectureDocument)
        sSuiviLectureDocument(gLecteur.document, false);
    SignaleCompteurLectureAOublier();
    gLecteur.enLecture = 0;
    StoppeQueuesMidi(true);
    gLecteur.horloge = gLecteur.position = -1.0;
    // The score and its document are kept in locals because gLecteur lets go of both before the
    // generated staves are removed.
    PartitionHdl partition = gLecteur.partition;
    if (partition) {
        DocumentModele *doc = gLecteur.document;
        gLecteur.finAtteinte = 0;
        gLecteur.modeJeu = kModeJeuOrdre;
        // Silencing needs the drivers and the sounds, so it comes before the output closes and
        // before the sound layers are released.
        ArreteToutesPortees(partition);
        FermeSortieNumerique(fermeture);
        LibereSonsPortees(partition);
        // From here EstPartitionJouee is false for this score, so a refresh or suspension
        // triggered by removing its staves does nothing.
        gLecteur.partition = nullptr;
        gLecteur.document = nullptr;
        if (doc && doc->partitionCourante)
            SupprimePorteesTemporaires(doc->partitionCourante);
        // Each score of the document is cleaned, since document mode prepares them all; a score
        // without a document is cleaned alone.
        const int16_t n = doc ? doc->nbPartitions : 1;
        for (int16_t k = 0; k < n; k++) {
            PartitionHdl p = doc ? doc->listePartitions[k] : partition;
            SupprimePorteesGenerees(p);
            SupprimePorteesRepetition(p);
            LibereCacheSauts(p);
        }
        // The recording ends with the playing; the stop mode says
        // whether what was recorded goes into the score.
        if ((CaptureMidiActive() || IsEnregistrementNumeriqueEnCours()) && sFinEnregistrement)
            sFinEnregistrement(doc, enregistrement);
        FermePortsSortieMidi();
        TermineSyntheseChant();
    }
    // Freed outside the score test, so rings are released even when gLecteur held no score.
    LibereAnneauxLecture();
    LiberePistesJeu();
    FermePasseRendu();
    gLecteur.arret = 0;
}

// ---- State ----

Boolean EstEnLecture(void) { return gLecteur.enLecture != 0; }
DocumentModele *GetDocumentJoue(void) { return gLecteur.document; }

Boolean EstDocumentJoue(DocumentModele *doc)
{
    // Not a plain test: each call also hands the document to the usage-time count, even when the
    // answer is false.
    CompteTempsUtilisationDocument(doc);
    return doc && doc == gLecteur.document;
}

Boolean EstPartitionJouee(PartitionHdl partition)
{
    // Both the score and its document must match. SetDocumentJoue can change the document alone,
    // and the score then stops counting as the one playing.
    return partition && partition == gLecteur.partition && (*partition)->document == gLecteur.document;
}

void SetPartitionJouee(PartitionHdl partition)
{
    gLecteur.partition = partition;
    gLecteur.document = partition ? (*partition)->document : nullptr;
}

void SetDocumentJoue(DocumentModele *doc)
{
    CompteTempsUtilisationDocument(doc);
    gLecteur.document = doc;
}

void ActualisePartitionJouee(DocumentModele *doc)
{
    // Follows a change of the document's current score by moving the pointer only; no staff is
    // prepared, silenced or repositioned here.
    if (doc && doc == gLecteur.document && doc->partitionCourante)
        gLecteur.partition = doc->partitionCourante;
}

int16_t GetModeLecture(void) { return gLecteur.modeJeu; }
void SetModeLecture(int16_t mode) { gLecteur.modeJeu = mode; }
int32_t GetFinFenetreLecture(void) { return gLecteur.finZoneHorloge; }
void SetFinFenetreLecture(int32_t t) { gLecteur.finZoneHorloge = t; }
int16_t GetMesureCourante(void) { return gLecteur.mesureCourante; }
void SetMesureCourante(int16_t mesure) { gLecteur.mesureCourante = mesure; }
int16_t GetIndexOrdreJeu(void) { return gLecteur.positionOrdre; }
int16_t GetTranspositionLecture(void) { return gLecteur.transposition; }
uint16_t GetNiveauSuspension(void) { return gLecteur.niveauSuspension.load(); }
// Overwrites the nesting with no side effect: no output is paused or relaunched, unlike with
// SuspendLecture and ReprendLecture.
void SetNiveauSuspension(uint16_t n) { gLecteur.niveauSuspension = n; }
double GetTempoLecture(void) { return gLecteur.tempo; }
void SetTempoLecture(double tempo) { gLecteur.tempo = tempo; }
Boolean GetFinAtteinte(void) { return gLecteur.finAtteinte != 0; }
int32_t GetDebutZoneLecture(void) { return gLecteur.debutZone; }
void RazDebordementLecture(void) { gLecteur.debordementVoix = 0; }

void MarqueElementsDepuis(PorteeHdl portee, int32_t depuis, int32_t jusqua)
{
    if (!portee)
        return;
    // The range runs from depuis up to but not including jusqua and is cut to the staff: with 10
    // elements, a call from -2 to 50 marks elements 0 to 9.
    const int32_t fin = jusqua < (*portee)->nbElements ? jusqua : (*portee)->nbElements;
    for (int32_t i = depuis > 0 ? depuis : 0; i < fin; i++)
        MarqueElementModifie(portee, i);
}

void SetModeJeuPartition(PartitionHdl partition, int16_t mode)
{
    // Changes the score's setting only. A play in progress keeps gLecteur.modeJeu until
    // RafraichitModeLecture compares the two.
    if (!partition || (*partition)->modeJeu == (uint8_t)mode)
        return;
    (*partition)->modeJeu = (uint8_t)mode;
    InvalideChantPartition(partition);
}

void SetTranspositionLecture(int16_t demiTons)
{
    if (demiTons > kTranspositionMax)
        demiTons = kTranspositionMax;
    if (demiTons < -kTranspositionMax)
        demiTons = -kTranspositionMax;
    // Compared after the limits are applied: with 24 already in force, a request for 30 becomes 24
    // and returns here without cutting a note.
    if (demiTons == gLecteur.transposition)
        return;
    gLecteur.transposition = demiTons;
    PartitionHdl partition = gLecteur.partition;
    if (!partition)
        return;
    ArreteToutesPortees(partition);
    // Singing has to be made again at the new pitch. The empty bracket does it, because the resume
    // calls PrepareChantLecture and then returns to the current position.
    if (InvalideChantPartition(partition)) {
        SuspendLecture(partition);
        ReprendLecture(partition);
    }
}

// ---- Edits during playback ----

void SuspendLecture(PartitionHdl partition)
{
    if (!EstPartitionJouee(partition))
        return;
    // The nesting rises first so that a fill starting now stays silent.
    if (gLecteur.niveauSuspension.fetch_add(1) == 0 && !gLecteur.demarrage) {
        SuspendSortiesLecture();
        ArreteToutesPortees(partition);
    }
}

// The score's switches of the staves generated from its accompaniment
// definitions and of its rhythm-pattern staves.
static Boolean AccordeonActif(PartitionHdl partition) { return (*partition)->reglages24c[1] != 0; }
static Boolean RythmesActifs(PartitionHdl partition) { return (*partition)->reglages24c[4] != 0; }

static Boolean AJour(PartitionHdl partition, int k) { return (*partition)->porteesGenereesAJour[k] != 0; }

static void ReconstruitPorteesGenerees(PartitionHdl partition)
{
    // A changed chord grid makes the accompaniment staves stale.
    CalculeGrilleAccords(partition);
    Partition *p = *partition;
    if (p->nbDefinitions > 0 && !p->banniereGrillesEnAttente && AccordeonActif(partition))
        FinChangementPartition(partition, false);
    // A kind of staff is rebuilt only when its flag is 0, and the flag is set only if the rebuild
    // succeeds, so a failure is tried again on the next outermost resume.
    if (AccordeonActif(partition) && !AJour(partition, kAJourAccordeon) &&
        SynchronisePorteesAccordeons(partition, false, true))
        (*partition)->porteesGenereesAJour[kAJourAccordeon] = 1;
    if (RythmesActifs(partition) && !AJour(partition, kAJourRythmes) &&
        GenereAccompagnementRythmes(partition, false))
        (*partition)->porteesGenereesAJour[kAJourRythmes] = 1;
    // Mutes from the previous build are cleared before the remaining staves are made;
    // ReprendLecture works them out afresh with CalculeMuetsPortees right after this function.
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        (*PorteeN(partition, i))->muette = 0;
    if (!AJour(partition, kAJourInstruments) && ConstruitPorteesInstrumentsDefaut(partition))
        (*partition)->porteesGenereesAJour[kAJourInstruments] = 1;
    if (!AJour(partition, kAJourMicrotonales) && CreePorteesMicrotonales(partition))
        (*partition)->porteesGenereesAJour[kAJourMicrotonales] = 1;
    if (!AJour(partition, kAJourParType))
        MetAJourPorteesParType(partition, true);
    ActualiseNomsAccordsPartition(partition, false);
}

void ReprendLecture(PartitionHdl partition)
{
    if (!EstPartitionJouee(partition))
        return;
    // A resume without a matching suspension is reported and ignored, which keeps the count from
    // going below zero.
    if (gLecteur.niveauSuspension.load() == 0) {
        RapportErreurFichier(kSourceLecteur, kErreurReprise);
        return;
    }
    // fetch_sub returns the count before the drop: a 2 means an outer bracket is still open and
    // nothing more happens, while a 1 means this is the outermost resume and the rebuild follows.
    if (gLecteur.niveauSuspension.fetch_sub(1) > 1 || gLecteur.demarrage)
        return;
    // Suspensions made by the rebuild only count.
    gLecteur.niveauSuspension = 1;
    ReconstruitPorteesGenerees(partition);
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = PorteeN(partition, i);
        if ((*portee)->preparee)
            continue;
        // The result is not used: a staff that cannot be prepared does not stop the others. It
        // stays unflagged and is tried again at the next outermost resume.
        PreparePorteeLecture(partition, portee);
        (*portee)->audible = (*portee)->lectureActive;
    }
    CalculeMuetsPortees(partition);
    RecalculeCourbesNuances(partition);
    TrieMarquesEffets(partition);
    CalculeDonneesJeuPartition(partition);
    PrepareCourbesPortees(partition);
    gLecteur.sonsEchantillonnes = UtiliseSonsEchantillonnes(partition);
    PrepareChantLecture(partition, true);
    PrepareCartesTempo(partition);
    // The cache is rebuilt before the staves are placed: the edit may have
    // moved the elements it points at.
    ConstruitCacheSauts(partition);
    // Going to the position already held is not idle: the staves' places in their element lists
    // date from before the edit and have to be found again.
    RepositionneLecture(GetPositionLecture());
    gLecteur.enLecture = 1;
    // Set to 0 only when everything is in place, since this is what lets the timer tick again; the
    // outputs restart just after.
    gLecteur.niveauSuspension = 0;
    RelanceSortiesLecture();
    // The edit may have added, removed or attached staves: the full mixer
    // builds its strips again.
    if (sPorteesChangees)
        sPorteesChangees((*partition)->document);
}

Boolean PrepareDonneesLecture(PartitionHdl partition)
{
    if (!partition)
        return false;
    CalculeMuetsPortees(partition);
    RazChargementInstruments(partition);
    // Unlike a resume, a start does not consult the up-to-date flags here: the old generated
    // staves are thrown away and those the settings ask for are made anew.
    SupprimePorteesGenerees(partition);
    Boolean ok = true;
    // A kind that is switched off is skipped and does not count as a failure; one that is switched
    // on and cannot be made ends the whole preparation.
    if (AccordeonActif(partition))
        ok = SynchronisePorteesAccordeons(partition, false, true);
    if (ok && RythmesActifs(partition))
        ok = GenereAccompagnementRythmes(partition, false);
    if (ok) {
        for (int16_t i = 0; i < (*partition)->nbPortees; i++)
            (*PorteeN(partition, i))->muette = 0;
        ConstruitPorteesInstrumentsDefaut(partition);
        CreePorteesMicrotonales(partition);
        MetAJourPorteesParType(partition, true);
        ActualiseNomsAccordsPartition(partition, false);
        // The staves just made sound instead of their sources (a staff with
        // interpretation rules plays through its line staves only).
        CalculeMuetsPortees(partition);
        if (!CreePorteesMetronome(partition)) {
            SupprimePorteesTemporaires(partition);
            ok = false;
        }
    }
    if (!ok) {
        SetEtatTransport(0);
        SupprimePorteesGenerees(partition);
    }
    return ok;
}

void RelanceSiJouee(PartitionHdl partition)
{
    if (!EstPartitionJouee(partition))
        return;
    // Nothing stands between the two calls: the resume alone rebuilds the stale staves, recomputes
    // the play data and finds the position again.
    SuspendLecture(partition);
    ReprendLecture(partition);
}

void RelanceLecturePartition(PartitionHdl partition)
{
    // Inside an open edit bracket this does nothing; the outermost ReprendLecture will rebuild
    // according to the up-to-date flags.
    if (!EstPartitionJouee(partition) || gLecteur.niveauSuspension.load() > 0)
        return;
    // Read before the stop, which sets the clock to -1. The restart begins at the score's usual
    // start and is then moved back here, before the outputs are launched. If it fails, play stays
    // stopped.
    const int32_t position = GetPositionLecture();
    StopLecture(true, false);
    if (DemarreLecture(partition, kModeLectureJoue)) {
        RepositionneLecture(position);
        RelanceSortiesLecture();
    }
}

void RafraichitLectureAccordeons(PartitionHdl partition)
{
    // No flag needs clearing for the restart, because a start makes the accompaniment staves again
    // whatever the flags say.
    if (EstPartitionJouee(partition) && AccordeonActif(partition))
        RelanceLecturePartition(partition);
}

void RafraichitLectureAccordeon(PartitionHdl partition)
{
    if (!EstPartitionJouee(partition))
        return;
    (*partition)->porteesGenereesAJour[kAJourAccordeon] = 0;
    // The restart would rebuild these staves anyway. The flag just cleared matters when a
    // suspension is open: this call then returns at once, and the outermost resume finds the flag
    // at 0.
    RelanceLecturePartition(partition);
}

void RafraichitLectureRythmes(PartitionHdl partition)
{
    if (!EstPartitionJouee(partition) || !RythmesActifs(partition))
        return;
    (*partition)->porteesGenereesAJour[kAJourRythmes] = 0;
    RelanceLecturePartition(partition);
}

void RafraichitLectureStaff(PartitionHdl partition)
{
    if (!EstPartitionJouee(partition))
        return;
    (*partition)->porteesGenereesAJour[kAJourInstruments] = 0;
    RelanceLecturePartition(partition);
}

void RafraichitLectureDocument(PorteeHdl portee)
{
    if (!portee || !(*portee)->partition)
        return;
    PartitionHdl partition = (*portee)->partition;
    LibereTempoMaps(partition);
    // The tempo maps are dropped for any staff, but only one with percussion lines makes the play
    // restart, since the staves built from instruments depend on those lines.
    if ((*portee)->nbLignesPercussion > 0 && EstPartitionJouee(partition)) {
        (*partition)->porteesGenereesAJour[kAJourInstruments] = 0;
        RelanceLecturePartition(partition);
    }
    if ((*portee)->type == kPorteeAccords)
        InvalideChantPartition(partition);
}

// Silences a staff, releases its sounds and prepares it again.
static void RepreparePortee(PartitionHdl partition, PorteeHdl portee)
{
    // Notes end first, while the sounds they use still exist; the layers can then be released and
    // loaded again. Call this inside a suspension, as both callers do.
    ArreteNotesPortee(portee);
    LibereCouchesSon(partition, portee);
    PreparePorteeLecture(partition, portee);
}

void RafraichitLecturePortee(PartitionHdl partition, PorteeHdl portee)
{
    if (!EstPartitionJouee(partition) || !portee)
        return;
    SuspendLecture(partition);
    RepreparePortee(partition, portee);
    ReprendLecture(partition);
}

void RafraichitLectureInstrument(PartitionHdl partition, int16_t instrument)
{
    if (!EstPartitionJouee(partition))
        return;
    SuspendLecture(partition);
    // Several staves may share an instrument: if staves 0 and 3 both use number 2, both are
    // prepared again within the one suspension.
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        if ((*PorteeN(partition, i))->indexInstrument == instrument)
            RepreparePortee(partition, PorteeN(partition, i));
    ReprendLecture(partition);
}

void RafraichitPorteesTemporaires(PartitionHdl partition)
{
    if (!EstPartitionJouee(partition))
        return;
    SuspendLecture(partition);
    // The new metronome staves get their sounds from the resume, which prepares the staves not yet
    // flagged.
    CreePorteesMetronome(partition);
    ReprendLecture(partition);
}

void RafraichitModeLecture(PartitionHdl partition)
{
    if (!EstPartitionJouee(partition)) {
        // Nothing plays: the MIDI input sounds the selected staff.
        ActualiseInstrumentThru(partition);
        return;
    }
    // The score keeps its mode in an unsigned byte while the start stores it through a signed one.
    // The same cast here makes 255 compare as -1 on both sides; without it such a mode would look
    // changed at each call.
    if ((int16_t)(int8_t)(*partition)->modeJeu != gLecteur.modeJeu) {
        StopLecture(true, false);
        // After a change of mode the old position is not restored, unlike in
        // RelanceLecturePartition: play begins where the new mode starts.
        if (DemarreLecture(partition, kModeLectureJoue))
            RelanceSortiesLecture();
        return;
    }
    if (gLecteur.modeJeu != kModeJeuZone)
        return;
    SuspendLecture(partition);
    CalculeZoneLecture(partition);
    const int32_t position = GetPositionLecture();
    // With a new zone from 960 to 3840, a player at 1920 carries on and only the end of its window
    // moves. At 3840 or beyond, or before 960, the window is computed again.
    if (position >= gLecteur.debutZone && position < gLecteur.finZone)
        gLecteur.finZoneHorloge = gLecteur.finZone;
    else
        RecalculeFenetreLecture();
    ReprendLecture(partition);
}

void CopieOptionLecture(PartitionHdl partition)
{
    if (partition)
        gLecteur.boucle = (*partition)->optionJeu;
}

void RafraichitPartitionTempo(PartitionHdl partition)
{
    if (!partition)
        return;
    LibereTempoMaps(partition);
    MarqueMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures);
    const Boolean jouee = EstPartitionJouee(partition);
    if (jouee)
        SuspendLecture(partition);
    // Done inside the bracket so that the resume, which prepares the singing again, works from the
    // new tempo; it also rebuilds the tempo maps freed above.
    InvalideChantPartition(partition);
    if (jouee)
        ReprendLecture(partition);
}

void MajPorteeEtLecture(PorteeHdl portee)
{
    if (!portee)
        return;
    ResetNomsAccordsGeneres(portee);
    PartitionHdl partition = (*portee)->partition;
    // EstPartitionJouee is false for a null score and is tested first, so a staff without a score
    // gets no further and nothing is read through the null handle.
    if (EstPartitionJouee(partition) && (*partition)->nbDefinitions > 0 && AccordeonActif(partition)) {
        SuspendLecture(partition);
        ReprendLecture(partition);
    }
}

void RecalculeSequenceEtAffiche(PartitionHdl partition) { RecalculeSequenceMesures(partition, false); }

// Stops the notes at the drivers but leaves their slots filled, unlike ArreteNotesPortee, so
// RejoueNotesEnCours can sound the same notes again afterwards.
void ArreteToutesNotes(void)
{
    PartitionHdl partition = gLecteur.partition;
    if (!partition)
        return;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = PorteeN(partition, s);
        for (int16_t i = 0; i < (*portee)->lecteur.nbNotes; i++) {
            LecteurPortee *lecteur = &(*portee)->lecteur;
            const NoteEnCours &n = lecteur->notes[i];
            if (!lecteur->driver.ArreteNote || n.element < 0 || n.element >= (*portee)->nbElements)
                continue;
            lecteur->driver.ArreteNote(portee, lecteur, &((EltPortee *)*(*portee)->elements)[n.element],
                                       (int16_t)n.note, 1);
        }
    }
}

void RejoueNotesEnCours(void)
{
    PartitionHdl partition = gLecteur.partition;
    if (!partition)
        return;
    RecalculeCourbesNuances(partition);
    const Boolean joue = (*partition)->modeJeu == kModeJeuOrdre;
    const int32_t position = GetPositionLecture();
    // The position and the notes' ends go through the same map, played or notated, so that their
    // difference is a true length. A negative position counts as 0.
    const int32_t msPosition = TicksToMs(partition, (uint32_t)(position > 0 ? position : 0), joue);
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = PorteeN(partition, s);
        for (int16_t i = 0; i < (*portee)->lecteur.nbNotes; i++) {
            LecteurPortee *lecteur = &(*portee)->lecteur;
            // Copied, not referenced: the driver call may move the staff's block, and the values
            // passed to it must not change meanwhile.
            const NoteEnCours n = lecteur->notes[i];
            if (!lecteur->driver.JoueNote || !n.demarree || n.element < 0 || n.element >= (*portee)->nbElements)
                continue;
            // What is left of the note, not its full length: an end at 2500 ms with the player at
            // 1800 ms gives 700. The result is zero or negative if the end has already passed.
            const int32_t ms = TicksToMs(partition, (uint32_t)(n.fin > 0 ? n.fin : 0), joue) - msPosition;
            lecteur->driver.JoueNote(portee, lecteur, &((EltPortee *)*(*portee)->elements)[n.element], n.note,
                                     n.hauteur, n.velocite, n.ornement, ms);
        }
    }
}

Boolean SuspendLectureSimple(void)
{
    // A lighter pause than SuspendLecture: the nesting is not raised, so EstLecteurOccupe does not
    // change, and it is paired with ReprendLectureSimple, not ReprendLecture.
    if (!gLecteur.partition)
        return false;
    SuspendSortiesLecture();
    ArreteToutesPortees(gLecteur.partition);
    return true;
}

Boolean ReprendLectureSimple(void)
{
    if (!gLecteur.partition)
        return false;
    // Only the singing is prepared again. Generated staves, play data and positions are left as
    // they are, so this does not suit a pause during which the score was edited.
    PrepareChantLecture(gLecteur.partition, true);
    RelanceSortiesLecture();
    return true;
}

void DisposeDonneesOrdreJeuPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    DisposeHandleMem((*portee)->donneesOrdreJeu);
    (*portee)->donneesOrdreJeu = nullptr;
}

void DisposeDonneesOrdreJeuPartition(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        DisposeDonneesOrdreJeuPortee((*partition)->portees[i]);
}

void LibereEchantillonsInstrument(Instrument *slot)
{
    if (!slot)
        return;
    for (int t = 0; t < 4; t++)
        for (int z = 0; z < kNbZonesInstrument; z++) {
            DisposeHandleMem(slot->modele.echantillons[t][z]);
            slot->modele.echantillons[t][z] = nullptr;
        }
    // Both flags drop along with the handles, so the slot no longer claims samples it has lost.
    slot->echantillonsCharges = 0;
    slot->sonCharge = 0;
}

void InitZonesInstrument(Instrument *slot)
{
    for (int z = 0; z < kNbZonesInstrument; z++) {
        ZoneEchantillon &zone = slot->modele.zones[z];
        zone.limite = 9999;
        zone.valeurs[0] = zone.valeurs[1] = zone.valeurs[2] = 0;
        zone.decalage = 0;
        // The handles are overwritten, not released. A slot that still owns samples must go
        // through LibereEchantillonsInstrument first, or their memory is lost.
        for (int t = 0; t < 4; t++)
            slot->modele.echantillons[t][z] = nullptr;
    }
    memset(&slot->effets, 0, sizeof slot->effets);
}

void InitMidiInstrument(Instrument *slot)
{
    slot->programmeMidi = 0;
    slot->selectionBanque = 0;
    slot->banque = 0;
}
