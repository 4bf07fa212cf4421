/*
 * Turns MIDI events, typed notes and command codes into notes, rests and editor actions at the
 * caret of a score pane. TraiteEntreeMidiIdle empties the input driver: an event bound to a
 * shortcut goes to ExecuteCommandeClavier, another note to EntreNotePasAPas, and what is stored
 * step by step passes through InsereNotePasAPas. The static tick, pending advance and pane
 * describe the last entry, so that AvanceAutomatique can move the caret once the keys are up and a
 * delay has passed. With Prefs.ClavierSensitif on, notes go to the real-time calls instead.
 */
#include "EntreePasAPas.h"

#include "AlsaSeqMidi.h"
#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreAide.h"
#include "BreAudition.h"
#include "BreClavierVirtuel.h"
#include "BreCommandes.h"
#include "BreDivers.h"
#include "BreGroupesLies.h"
#include "BreImportFichierAudio.h"
#include "BreLiaison.h"
#include "BreMarqueursPisteNumerique.h"
#include "BreMenus.h"
#include "BreOrdreJeu.h"
#include "BrePaletteDivers.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteApparence.h"
#include "BrePaletteClef.h"
#include "BrePaletteOttava.h"
#include "BreGrilleCouleurs.h"
#include "BrePaletteDuree.h"
#include "BrePaletteSilence.h"
#include "BrePaletteTablature.h"
#include "BrePalettes.h"
#include "BreClicNotes.h"
#include "BrePlayKit.h"
#include "BreTouches.h"
#include "ByteOrder.h"
#include "MenuItems.h"
#include "Menus.h"
#include "MouseKeys.h"
#include "SCONTENU.h"
#include "SSELECT.h"
#include "TempsElements.h"
#include "BreTraitementsPiste.h"
#include "ConfigMateriel.h"
#include "BreCaptureMidi.h"
#include "BreClavierEtat.h"
#include "BreClavierMap.h"
#include "BreDocument.h"
#include "BreEnregistrementMidi.h"
#include "BrePaletteEdite.h"
#include "BrePanes.h"
#include "BreProtection.h"
#include "BreSaisiePas.h"
#include "BrePaletteMarques.h"
#include "Portees.h"
#include "Preferences.h"
#include "TimeManager.h"
#include "TypesPortees.h"

#include <algorithm>

namespace {

enum { kOrthographeNote = 2 };
// The note-input driver kinds: the sequencer's MIDI input, pitch detection.
enum { kGenreSequenceur = 0, kGenreMicrophone = 1 };

// Tick of the last entry; 0 means that no automatic advance is waiting.
uint32_t sDernierTickEntree = 0;
// The largest duration entered since the last advance, so that a long note is not cut short by a
// shorter one entered after it.
int32_t sAvanceEnAttente = 0;
// The pane that took the last MIDI entry. It is compared with the active pane at the end of each
// pass.
SDoc *sDocEntree = nullptr;
// The open input driver, or null when none is open. It is obtained in ReprendEntreePasAPas and
// given back in LibereEntreePasAPas.
DriverEntreeMidi *sDriverPasAPas = nullptr;

const LiaisonClavier *Table(void)
{
    // Both the handle and its master pointer may be null, and the callers treat that as no
    // shortcuts. The result points straight into the handle's block, so it is good only while that
    // block stays where it is.
    return TableClavier && *TableClavier ? reinterpret_cast<const LiaisonClavier *>(*TableClavier) : nullptr;
}

} // namespace

int16_t ChercheRaccourciClavier(int16_t cle, uint16_t modifiers, Boolean repli)
{
    const LiaisonClavier *l = Table();
    if (!l)
        return -1;
    // The whole table is searched for an exact match before the fallback looks at the key without
    // modifiers. An exact binding thus wins even when a plain one stands earlier, and among equal
    // bindings the lowest index wins.
    for (int16_t i = 0; i < NbTouchesClavier; i++)
        if (l[i].cle == cle && (uint16_t)l[i].modifiers == modifiers)
            return i;
    if (repli)
        for (int16_t i = 0; i < NbTouchesClavier; i++)
            if (l[i].cle == cle && l[i].modifiers == 0)
                return i;
    return -1;
}

int16_t ChercheRaccourciMidi(int16_t note)
{
    const LiaisonClavier *l = Table();
    // Note 0 is refused like a negative one, so a table entry whose noteMidi is 0 is never found
    // by this search.
    if (!l || note <= 0)
        return -1;
    for (int16_t i = 0; i < NbTouchesClavier; i++)
        if (l[i].noteMidi == note)
            return i;
    return -1;
}

uint32_t GetDernierTickEntree(void) { return sDernierTickEntree; }
void SetDernierTickEntree(uint32_t tick) { sDernierTickEntree = tick; }

namespace {

// The spelling of an entered pitch: a sharp or flat chosen in the
// accidentals palette names a black key that way; otherwise (and for the
// white keys) the key signature's.
int16_t OrthographeEntree(int16_t hauteur)
{
    // Indexed by the pitch within the octave. Pitch 61 gives 1, a black key, and takes the sharp
    // or flat of the palette; pitch 60 gives 0 and keeps kOrthographeNote. Negative pitches must
    // be turned away before the remainder, which would be a negative index.
    static const bool kNoire[12] = {false, true, false, true, false, false, true, false, true, false, true, false};
    const int16_t alteration = GetAlterationCourante();
    if (alteration == kAlterationSilence || hauteur < 0 || !kNoire[hauteur % 12])
        return kOrthographeNote;
    // Only the low three bits name the accidental. Anything but a sharp or a flat, a natural for
    // instance, falls back to kOrthographeNote.
    const int16_t code = (int16_t)(alteration & 7);
    return code == kAlterationDiese || code == kAlterationBemol ? code : (int16_t)kOrthographeNote;
}

} // namespace

// Returns 1 only when a note was inserted in the staff. It gives 0 for each refusal and also when
// the note went to the real-time input, so 0 is not by itself an error.
int16_t EntreNotePasAPas(SDoc *doc, int16_t hauteur, int16_t velocite, Boolean jouer, Boolean silencieux)
{
    if (CaptureMidiActive())
        return 0;
    PartitionHdl p = doc ? doc->partitionCourante : nullptr;
    if (!p || (*p)->nbPortees <= 0 || hauteur < 0 || hauteur > 127)
        return 0;
    // In the selection, top is a staff index and left a time. A staff index out of range falls
    // back to the first staff.
    const LongRect s = (*p)->selection;
    const int16_t k = s.top >= 0 && s.top < (*p)->nbPortees ? (int16_t)s.top : 0;
    PorteeHdl portee = (*p)->portees[k];
    if (!portee)
        return 0;
    const TypePortee type = (*portee)->type;
    if (type == kPorteeBatterie || type == kPortePisteAudio)
        return 0;
    // A caret before the clef (a negative time) has no place for a note.
    if (s.left < 0)
        return 0;
    const uint32_t temps = (uint32_t)s.left;
    // In this mode the note is begun here and ended by NoteRelacheeTempsReel when the key comes
    // up, so no duration is taken from the palette. silencieux matters only on this path: it drops
    // the note altogether.
    if (Prefs.ClavierSensitif) {
        if (!silencieux)
            NoteEnfonceeTempsReel(doc, portee, hauteur, velocite, (int32_t)temps, 0);
        return 0;
    }
    if (InsereNotePasAPas(portee, hauteur, velocite, OrthographeEntree(hauteur), temps, 1, jouer) < 0)
        return 0;
    // Starts the delay that AvanceAutomatique waits for; a refused note does not reach this line.
    sDernierTickEntree = TickCount();
    return 1;
}

namespace {

// The pane of the front score window that takes keyboard notes, null when
// none may.
SDoc *PaneEntreeClavier(void)
{
    if (!IsEntreeMidiActive())
        return nullptr;
    SDoc *devant = GetFrontDocument();
    if (!devant)
        return nullptr;
    SDoc *pane = GetActivePane(devant);
    if (!pane)
        pane = devant;
    // A protected document refuses quietly: the keyboard is played with the
    // button held, where a password prompt cannot come.
    if (DocumentVerrouille(devant, 0))
        return nullptr;
    // Besides kOutilAucun, the value with all bits set, -1 as a signed number, also refuses entry.
    // TraiteEntreeMidiIdle makes the same test.
    const int16_t mode = GetModeEditionCourant();
    if (mode == kOutilAucun || mode == (int16_t)0xFFFF)
        return nullptr;
    return pane;
}

} // namespace

Boolean EntreNoteClavier(int16_t hauteur)
{
    SDoc *pane = PaneEntreeClavier();
    if (!pane)
        return false;
    // True means that a note was inserted, so with Prefs.ClavierSensitif on the answer is false
    // even though the note was passed on.
    return EntreNotePasAPas(pane, hauteur, kVelociteEntreeClavier, Prefs.EchoNotePosee != 0, 0) == 1;
}

void RelacheNoteClavier(int16_t hauteur)
{
    // A release means something only in the real-time mode, since a note entered step by step
    // already has its full duration.
    if (!Prefs.ClavierSensitif || hauteur < 0 || hauteur > 127)
        return;
    SDoc *pane = PaneEntreeClavier();
    if (pane)
        NoteRelacheeTempsReel(pane, TickCount(), hauteur);
}

namespace {
constexpr uint32_t kCrocheEntree = 20160;
constexpr int16_t kActionEntreeNote = 2; // "Add Note" in the undo menu
} // namespace

int32_t GetAvanceEnAttente(void) { return sAvanceEnAttente; }

// Builds an element from the current duration and inserts it, as a new position when nouvelle is
// set, otherwise through InsereNote at the given time. A pitch of -1 enters a rest. Returns the
// index of the element, or a negative number when there is no score or the insertion was refused.
int32_t InsereNotePasAPas(PorteeHdl portee, int16_t hauteur, int16_t velocite, int16_t orthographe, uint32_t temps,
                          Boolean nouvelle, Boolean jouer)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    if (!partition)
        return -1;
    SDoc *doc = DocumentPane((*partition)->document);
    uint32_t duree = GetDureeCourante();
    // The duration must not be 0, because the caret is later placed at start + duration - 1. If
    // the palette still gives 0 after being set, the constant is used directly.
    if (duree < 1) {
        SetDureeCourante(kCrocheEntree);
        duree = GetDureeCourante() ? GetDureeCourante() : kCrocheEntree;
    }
    // Kept from before the insertion, to find out at the end whether measures were added and their
    // sequence must be worked out again.
    const int16_t nbMesures = (*partition)->nbMesures;
    // The undo state must be taken before the staff changes. unite tells whether a unit was opened
    // here, and so whether a refusal has one to drop. Each way out after SuspendLecture has to
    // call ReprendLecture.
    const Boolean unite = PrepareUndoPortee(portee, kActionEntreeNote);
    SuspendLecture(partition);
    EltPortee e = {};
    InitElementPortee(portee, &e, (int8_t)hauteur, duree);
    if ((int32_t)duree > sAvanceEnAttente)
        sAvanceEnAttente = (int32_t)duree;
    e.velocite = (uint8_t)velocite;
    e.orthographe = (uint8_t)orthographe;
    // A new note where an element starts goes in as a new position before
    // it, not into its chord.
    uint32_t t = temps;
    // With an element starting exactly at 40320, a new note for 40320 is inserted at 40319. Time 0
    // is left alone, since the unsigned subtraction would wrap to a huge time.
    if (nouvelle && temps > 0) {
        const int32_t k = GetElementAuTemps(portee, temps);
        if (k < (*portee)->nbElements && GetTempsElement(portee, k) == temps)
            t = temps - 1;
    }
    const int32_t i = nouvelle ? InsereElementAuTemps(portee, &e, t, 0, 0, 0) : InsereNote(portee, &e, temps, 0);
    if (i < 0) {
        // Nothing was inserted, so the unit opened above is forgotten; otherwise the undo menu
        // would offer a step that changes nothing.
        if (unite)
            OublieDerniereUnit(doc);
        ReprendLecture(partition);
        SignaleRefusInsertion(doc, portee);
        return i;
    }
    if (jouer && Prefs.EchoNotePosee && hauteur >= 0)
        JoueNotesMesure(portee, i);
    // The mark on the new element has to be set before RecalculeGroupesElements runs. The index is
    // checked against the count again, as this happens after the insertion.
    if (AccrocheAuto() && i < (*portee)->nbElements) {
        ((EltPortee *)*(*portee)->elements)[i].marqueTravail = 1;
        RecalculeGroupesElements(portee, 1);
    }
    // The caret goes to the tick before the end of a new note or rest,
    // where the next one starts a new position.
    // The advance is then made: the automatic advance must not add it a
    // second time, which would leave a rest's worth of time after the note.
    if (nouvelle && doc && i < (*portee)->nbElements) {
        // A new note at 40320 lasting 20160 leaves the caret at 60479, one before its end at
        // 60480.
        SelectionneTempsEtDefile(doc, GetTempsElement(portee, i) + duree - 1, (*portee)->index, 0, 1);
        sAvanceEnAttente = 0;
    }
    if (doc)
        RecalculeAffichageDocument(doc);
    if ((*partition)->nbMesures != nbMesures)
        RecalculeSequenceMesures(partition, true);
    // Playback resumes only after the groups, the display and the measures have been brought up to
    // date.
    ReprendLecture(partition);
    MarqueDocumentModifie(doc, 0);
    return i;
}

namespace {

// Commands that run a menu command: the code, the menu and the logical
// item.
struct CommandeMenuClavier {
    int16_t code, menu, item;
};
// Read in both directions: ExecuteCommandeClavier looks up a code to run its menu item, and
// AfficheRaccourcisMenus looks up a bound action to show its key. Two codes may share an item, as
// -1000 and -831 do. The items are logical numbers, which GetItemPhysique converts when the menu
// itself is changed.
const CommandeMenuClavier kCommandesMenus[] = {
    {-1000, 1002, 15}, {-831, 1002, 15}, {-995, 1001, 1},  {-994, 1001, 2},  {-993, 1001, 4},
    {-992, 1001, 6},   {-991, 135, 1},   {-990, 1004, 2},  {-989, 1004, 4},  {-988, 1002, 1},
    {-987, 1002, 11},  {-986, 1002, 12}, {-985, 1002, 13}, {-984, 1002, 14}, {-983, 130, 1},
    {-982, 132, 1},    {-981, 130, 3},   {-980, 129, 1},   {-979, 129, 2},   {-978, 132, 2},
    {-977, 132, 3},    {-976, 132, 4},   {-975, 1003, 1},  {-974, 1005, 1},  {-917, 129, 5},
    {-916, 129, 6},    {-905, 145, 1},   {-904, 145, 2},   {-892, 132, 5},   {-891, 132, 6},
    {-890, 1001, 20},  {-889, 1001, 21}, {-886, 141, 4},   {-885, 141, 5},   {-884, 141, 7},
    {-883, 141, 8},    {-882, 141, 9},   {-881, 130, 5},   {-880, 130, 7},   {-848, 131, 2},
    {-847, 131, 3},    {-846, 131, 4},   {-845, 129, 8},   {-844, 139, 1},   {-843, 139, 2},
    {-824, 139, 5},    {-836, 132, 10},  {-835, 129, 3},   {-834, 129, 4},   {-833, 130, 8},
    {-832, 130, 9},    {-799, 162, 1},   {-798, 162, 2},   {-797, 153, 8},
};
// Commands that choose a tool of the tools palette.
struct OutilClavier {
    int16_t code, outil;
};
const OutilClavier kOutilsClavier[] = {{-925, 1}, {-924, 4}, {-923, 2}, {-922, 5}, {-919, 11}, {-842, 3}};
// Commands of the digital tracks: the markers, saving the selected range
// as an audio file and importing an audio file.
struct CommandeMarqueurClavier {
    int16_t code;
    void (*commande)(SDoc *pane);
};
// This wrapper and the next have the signature that the function pointers of kCommandesMarqueurs
// require.
void SauvePlageClavier(SDoc *pane) { SauveSelectionPisteNumerique(pane); }
void ImporteAudioClavier(SDoc *pane) { ImporteFichierAudio(pane); }
const CommandeMarqueurClavier kCommandesMarqueurs[] = {{-911, AjouteMarqueurCurseur}, {-910, AllerMarqueurSuivant},
                                                      {-909, SupprimeTousMarqueurs}, {-908, SauvePlageClavier},
                                                      {-907, ImporteAudioClavier}};
// The zooms of -931 .. -928 (staff sizes, 72 = 100 %).
const int16_t kZoomsClavier[] = {288, 144, 72, 42};
// The notehead kinds of -791 .. -765 (-1 for the codes that do nothing).
const int16_t kCorpsClavier[] = {0,  1,  2,  13, 4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                 -1, -1, -1, -1, -1, -1, -1, -1, 22, 23, 3,  25, 26};
constexpr int32_t kPositionTablatureMax = 39;
constexpr int16_t kBoutonAccordeonMax = 3, kOptionHarmonicaMax = 5;
// The durations of -957 .. -951.
const int32_t kDureesClavier[] = {161280, 80640, 40320, 20160, 10080, 5040, 2520};
constexpr int32_t kDureeMaxClavier = 645120, kDureeMinClavier = 2520;
constexpr int16_t kOctaveMax = 3;
constexpr int16_t kMenuDocumentJeu = 1004, kItemJoueArrete = 13;
constexpr int32_t kPasCurseur = 10080;

// The score must have at least one staff: an index out of range gives 0, which the callers use
// directly. They test nbPortees first.
int16_t PremierePorteeSelection(PartitionHdl p)
{
    const int32_t k = (*p)->selection.top;
    return (int16_t)(k >= 0 && k < (*p)->nbPortees ? k : 0);
}

// A note (or a rest, pitch -1) typed at the caret, as a MIDI note enters.
int16_t EntreNoteCode(SDoc *pane, int16_t hauteur)
{
    PartitionHdl p = pane ? pane->partitionCourante : nullptr;
    if (!p || (*p)->nbPortees <= 0)
        return 0;
    // A pitch takes the same path as a MIDI note, with its staff and caret checks. A rest cannot,
    // because EntreNotePasAPas refuses negative pitches, so the code below inserts it directly.
    if (hauteur >= 0)
        return EntreNotePasAPas(pane, hauteur, kVelociteEntreeClavier, Prefs.EchoNotePosee != 0, 0);
    if (Prefs.ClavierSensitif)
        return 0;
    PorteeHdl portee = (*p)->portees[PremierePorteeSelection(p)];
    const LongRect s = (*p)->selection;
    // For a rest, a caret time below 0 counts as 0.
    if (!portee || InsereNotePasAPas(portee, -1, kVelociteEntreeClavier, kOrthographeNote,
                                     s.left > 0 ? (uint32_t)s.left : 0, 1, 1) < 0)
        return 0;
    sDernierTickEntree = TickCount();
    return 1;
}

void PlaceCurseur(SDoc *pane, uint32_t t)
{
    PartitionHdl p = pane ? pane->partitionCourante : nullptr;
    if (p && (*p)->nbPortees > 0)
        SelectionneTempsEtDefile(pane, t, PremierePorteeSelection(p), 1, 1);
}

} // namespace

// Tells only that a code lies in the command range. A code within it that has no action passes
// through ExecuteCommandeClavier and does nothing.
Boolean EstCommandeClavier(int32_t code) { return code >= -1000 && code <= -746; }

// Finds the caret's next place in the given direction, 1 or -1. An element is crossed in two
// steps, to its middle and then to the neighbouring start; where there is no element to go by, the
// step is a fixed 10080.
uint32_t DeplaceCurseurTemps(SDoc *doc, uint32_t t, int16_t direction)
{
    const int32_t pas = direction * kPasCurseur;
    // The sum is made in 64 bits so that a step back cannot wrap: from 5000 the result is 0, not a
    // huge unsigned time.
    const uint32_t simple = (uint32_t)((int64_t)t + pas < 0 ? 0 : (int64_t)t + pas);
    PartitionHdl p = doc ? doc->partitionCourante : nullptr;
    if (!p || (*p)->nbPortees <= 0)
        return simple;
    PorteeHdl portee = (*p)->portees[PremierePorteeSelection(p)];
    if (!portee || (*portee)->nbElements <= 0)
        return simple;
    const int32_t k = GetElementAuTemps(portee, t);
    if (k < 0 || k >= (*portee)->nbElements)
        return simple;
    const uint32_t debut = GetTempsElement(portee, k);
    const EltPortee *e = (const EltPortee *)*(*portee)->elements;
    if (debut < t)
        return simple;
    // The caret is between two starts: forward goes to the start of the element found, backward to
    // the start of the one before it.
    if (debut > t) {
        if (direction > 0)
            return debut;
        return k > 0 ? GetTempsElement(portee, k - 1) : simple;
    }
    // The caret is on a start. Forward from an element of 40320 at time 0 gives 20160; backward
    // from 40320, after that same element, gives 20160 too.
    if (direction > 0)
        return t + e[k].duree / 2;
    return k > 0 ? t - e[k - 1].duree / 2 : simple;
}

Boolean EstToucheEnfoncee(int16_t code)
{
    KeyMap touches;
    GetKeys(touches);
    // The high byte of the code holds the key number, and the key map has one bit for each key.
    // Code 0x3100 is key 49, found in byte 6, bit 1.
    const int k = ((uint16_t)code >> 8) & 0x7F;
    return (((const uint8_t *)touches)[k >> 3] >> (k & 7)) & 1;
}

Boolean EstMidiThruActif(void) { return EstThruDefini(); }

// Returns 1 only when a note or a rest was entered, and 0 for each other command, done or not.
// TraiteEntreeMidiIdle relies on this to start the automatic advance for entries only. The tests
// run in order, so a code handled early never reaches the tables at the end.
int16_t ExecuteCommandeClavier(SDoc *pane, int32_t code, int16_t, int16_t)
{
    PartitionHdl p = pane ? pane->partitionCourante : nullptr;
    if (code >= kActionNoteMin) {
        // Code 60 with OctaveClavier at -1 enters pitch 48. A pitch moved out of 0 to 127 is
        // dropped, not brought back to the limit.
        const int32_t note = code + 12 * OctaveClavier;
        if (note < 0 || note > 127)
            return 0;
        return EntreNoteCode(pane, (int16_t)note);
    }
    if (code == kActionArretNotes)
        return EntreNoteCode(pane, -1);
    if (!EstCommandeClavier(code))
        return 0;
    // Without a pane only these few codes go on, such as the help index and two commands of menu
    // 1001. The code below counts on this test: the zooms read pane->rectContenu directly.
    if (!pane && code != -995 && code != -994 && code != -915 && code != -893)
        return 0;
    if (code == -915) {
        OuvreIndexAide();
        return 0;
    }
    if ((code >= kActionCurseurHaut && code <= kActionMarqueTiret) || code == kActionApercu) {
        CommandeSaisiePas(pane, code);
        return 0;
    }
    if (code == kActionOctavePlus || code == kActionOctaveMoins || code == -963 || code == -962) {
        const Boolean haut = code == kActionOctavePlus || code == -963;
        const int16_t octave = (int16_t)(OctaveClavier + (haut ? 1 : -1));
        // A step beyond three octaves either way is ignored, and the virtual keyboard is then left
        // as it is.
        if (octave >= -kOctaveMax && octave <= kOctaveMax) {
            OctaveClavier = octave;
            // The virtual keyboard prints the keys that now enter each note.
            RecalculeClavierVirtuel();
        }
        return 0;
    }
    if (code >= -957 && code <= -951) {
        // The code is an index counted from -957: -957 gives 161280 and -954 gives 20160.
        SetDureeCourante(kDureesClavier[code + 957]);
        return 0;
    }
    if (code == -959 || code == -958) {
        const int32_t d = GetDureeChoisie();
        const int32_t n = code == -959 ? d * 2 : d / 2;
        // A duration that would leave the range stays as it is: halving 2520 would give 1260,
        // which is refused.
        if (d > 0 && n <= kDureeMaxClavier && n >= kDureeMinClavier)
            ChoisitDureeNote(n);
        return 0;
    }
    if (code == -961) {
        // Goes round 0, 1, 2 and back to 0.
        SetPointeDuree((GetPointeDuree() + 1) % 3);
        return 0;
    }
    if (code == -960) {
        SetTupletActifDuree(!GetTupletActifDuree());
        return 0;
    }
    if (code == -973 || code == -972) {
        // A caret before the clef has a negative time, which must become 0 before the conversion
        // to unsigned.
        if (p)
            PlaceCurseur(pane, DeplaceCurseurTemps(pane, (uint32_t)std::max<int32_t>(0, (*p)->selection.left),
                                                   (int16_t)(code == -973 ? -1 : 1)));
        return 0;
    }
    if (code == -966) {
        PlaceCurseur(pane, 0);
        return 0;
    }
    if (code == -934) {
        DoMenuCommand(kMenuDocumentJeu, kItemJoueArrete);
        return 0;
    }
    if (code >= -950 && code <= -948) {
        // Flat, sharp, natural; the same one again takes it off.
        const int16_t voulu = code == -950 ? kAlterationBemol : code == -949 ? kAlterationDiese : kAlterationBecarre;
        // Only the low three bits are compared, so the rest of the code does not keep the same
        // accidental from being recognised and taken off.
        const int16_t actuel = (int16_t)(GetAlterationCode() & 7);
        SetAlterationCourante(actuel == voulu ? (int16_t)kAlterationNaturelle : voulu);
        return 0;
    }
    if (code == -947) {
        // Notes and rests swap, with the value and the dots.
        const int32_t duree = GetDureeChoisie();
        // The duration and the dots are read before the rest palette is reset, because they have
        // to be carried over to the note palette.
        if (GetChoixSilence() >= kItemSilenceBreve) {
            const int16_t points = (int16_t)GetPointsSilence();
            ReinitialisePaletteSilence();
            ChoisitDureeNote(duree);
            SetPointeDuree(points);
        } else {
            const int16_t points = (int16_t)GetPointeDuree();
            SetDureeSilence(duree);
            SetPointsSilence(points);
        }
        return 0;
    }
    if (code == -946 || code == -945) {
        // The position stops at 0 and 39 and does not go round.
        const int32_t position = GetPosCaseTablature() + (code == -946 ? 1 : -1);
        SetPosCaseTablature(std::max<int32_t>(0, std::min(kPositionTablatureMax, position)));
        return 0;
    }
    if (code >= -944 && code <= -935) {
        // -944 chooses position 0 and -935 position 9.
        SetPosCaseTablature(code + 944);
        return 0;
    }
    if (code == -903 || code == -902) {
        SetSouffletAccordeon(code == -902);
        return 0;
    }
    if (code == -901 || code == -900) {
        const int16_t bouton = (int16_t)(GetBoutonAccordeon() + (code == -901 ? 1 : -1));
        SetBoutonAccordeon(std::max<int16_t>(0, std::min(kBoutonAccordeonMax, bouton)));
        return 0;
    }
    if (code == -899 || code == -898) {
        SetSouffleHarmonica(code == -899);
        return 0;
    }
    if (code == -897 || code == -896) {
        const int16_t option = (int16_t)(GetOptionHarmonica() + (code == -897 ? 1 : -1));
        SetOptionHarmonica(std::max<int16_t>(0, std::min(kOptionHarmonicaMax, option)));
        return 0;
    }
    if (code == -895) {
        SetOptionHarmonica14();
        return 0;
    }
    if (code == -894) {
        SetOptionHarmonica15();
        return 0;
    }
    if (code >= -931 && code <= -926) {
        // A key press has no mouse position to zoom around, so the middle of the pane's content is
        // used. -931 gives 288, which is 400 %, and -928 gives 42; -927 and -926 go one step up or
        // down.
        const LongRect &r = pane->rectContenu;
        const Point centre = {(int16_t)((r.top + r.bottom) / 2), (int16_t)((r.left + r.right) / 2)};
        if (code <= -928)
            ZoomDocumentAutourPoint(pane, kZoomsClavier[code + 931], centre);
        else
            ZoomDocumentPas(pane, (int16_t)(code == -927 ? 1 : -1), centre);
        return 0;
    }
    if (code == -852) {
        SetAlterationCourante(kAlterationNaturelle);
        SetPointeDuree(0);
        SetTupletActifDuree(false);
        ReinitialiseDoigte();
        ReinitialiseMark2();
        ReinitialiseMark3();
        return 0;
    }
    if (code == -841) {
        ReinitialisePalettes();
        return 0;
    }
    if (code >= -830 && code <= -828) {
        SetTypeTigeAspect((int16_t)(code + 830));
        return 0;
    }
    if (code == -827 || code == -826) {
        SetSensTeteAspect(code == -827);
        return 0;
    }
    if (code >= -791 && code <= -765) {
        // A -1 in the table still ends the command here, leaving the notehead unchanged.
        const int16_t corps = kCorpsClavier[code + 791];
        if (corps >= 0)
            SetTypeCorpsAspect(corps);
        return 0;
    }
    if (code >= -764 && code <= -746) {
        // An entry of the note-colour table, as the aspect palette's colour
        // grid chooses it; an entry past the table's end does nothing.
        ChargeTableCouleursPalette();
        int16_t nombre = 0;
        const int16_t *table = GetTableCouleursPalette(&nombre);
        const int16_t entree = (int16_t)(code + 764);
        if (table && entree < nombre)
            SetCouleurAspect(table[entree]);
        return 0;
    }
    if (code == -818) {
        // The ottava palette's fifth mark (kind 22) under the edit tool, as
        // its button chooses it; a key pressed again keeps it chosen.
        if (GetOttavaCourante() != 22)
            ClicPaletteOttava(nullptr, 22 - 16);
        SetOutilEdite(1);
        return 0;
    }
    if (code >= -817 && code <= -815) {
        // The clef palette's clef, time and key tools, as their buttons
        // choose them, always on.
        static const int16_t kItems[] = {kItemClefCle, kItemClefMesure, kItemClefArmure};
        // Clearing the choice first makes the click start from the same state each time, so a tool
        // that was already chosen ends up chosen again.
        ReinitialiseClef();
        ClicPaletteClef(nullptr, kItems[code + 817]);
        return 0;
    }
    if (code == -819) {
        // The link tool on or off, as its palette's button does.
        AnnuleLienEnCours();
        // A link still being made has been cancelled first, whether the tool is being turned on or
        // off.
        SetOutilDivers(GetOutilDivers() ? 0 : 1);
        return 0;
    }
    // The remaining codes are searched in three tables, tools, markers, then menus, and the first
    // match ends the command.
    for (const OutilClavier &o : kOutilsClavier)
        if (o.code == code) {
            SetOutilEdite(o.outil);
            return 0;
        }
    for (const CommandeMarqueurClavier &c : kCommandesMarqueurs)
        if (c.code == code) {
            c.commande(pane);
            return 0;
        }
    for (const CommandeMenuClavier &c : kCommandesMenus)
        if (c.code == code) {
            DoMenuCommand(c.menu, c.item);
            return 0;
        }
    return 0;
}

// Shows the keyboard bindings in the menus. For each bound key whose action is a menu command, the
// key is written beside the item unless the item already has one, so the first binding in the
// table is the one shown.
void AfficheRaccourcisMenus(void)
{
    const LiaisonClavier *l = Table();
    if (!l)
        return;
    for (int16_t i = 0; i < NbTouchesClavier; i++) {
        if (l[i].cle < 0 || l[i].cle > 127)
            continue;
        for (const CommandeMenuClavier &c : kCommandesMenus) {
            if (c.code != l[i].action)
                continue;
            MenuHandle menu = GetMHandle(c.menu);
            // Zero or less means that the logical item has no place in the menu, and the binding
            // is skipped.
            const int16_t item = GetItemPhysique(c.menu, c.item);
            if (!menu || item <= 0)
                break;
            int16_t existante = 0;
            GetItemCmd(menu, item, &existante);
            if (existante)
                break;
            char nom[64] = {0};
            TeloCvtScanMacToKeyName(l[i].cle, nom);
            if (!nom[0])
                break;
            SetItemCmd(menu, item, nom[0]);
            const uint16_t m = (uint16_t)l[i].modifiers;
            // Translates the event modifier bits into those of the Menu Manager: Shift 0x0200 to
            // 1, Option 0x0800 to 2, Control 0x1000 to 4. The Command bit works the other way
            // round, 8 meaning its absence. Shift with Option, 0x0A00, thus gives 1 + 2 + 8 = 11.
            uint8_t mods = (uint8_t)(((m & 0x0200) ? 1 : 0) | ((m & 0x0800) ? 2 : 0) | ((m & 0x1000) ? 4 : 0));
            if (!(m & 0x0100))
                mods |= 8; // no Command key
            SetMenuItemModifiers(menu, item, mods);
            break;
        }
    }
}

void LibereEntreePasAPas(void)
{
    if (sDriverPasAPas)
        ReleaseDriverEntreeMidi(sDriverPasAPas);
    // With the pointer cleared, a second call does nothing and ReprendEntreePasAPas can open a
    // driver again.
    sDriverPasAPas = nullptr;
}

void ReprendEntreePasAPas(void)
{
    // An open driver is kept as it is, so calling this again is harmless but does not pick up
    // changed settings; RelanceEntreePasAPas does that by closing first.
    if (sDriverPasAPas)
        return;
    // Notes come from the MIDI input, or from the sound card's input when
    // the hardware settings chose the microphone; without either nothing
    // is opened.
    const Boolean microphone = EstEntreeNotesMicrophone();
    if (!microphone && !NomsPeripheriques[kPeriphMidiIn][0])
        return;
    sDriverPasAPas = GetDriverEntreeMidi(microphone ? kGenreMicrophone : kGenreSequenceur, true);
    // Starting is optional for a driver: one without a Demarre function is used as it was
    // obtained.
    if (sDriverPasAPas && sDriverPasAPas->Demarre)
        sDriverPasAPas->Demarre(sDriverPasAPas);
}

Boolean RelanceEntreePasAPas(void)
{
    LibereEntreePasAPas();
    ReprendEntreePasAPas();
    return sDriverPasAPas != nullptr;
}

Boolean EcouteMicrophonePasAPas(void)
{
    // The driver is recognised by its reading function: an open one that does not read with
    // LitEvenementEntreeMidi counts as the microphone.
    return sDriverPasAPas && sDriverPasAPas->LitEvenement != LitEvenementEntreeMidi;
}

Boolean LibereMicrophonePasAPas(void)
{
    // The result tells whether a driver was really closed here, so that the caller knows whether
    // there is one to open again with ReprendEntreePasAPas. A MIDI driver stays open.
    if (!EcouteMicrophonePasAPas())
        return false;
    LibereEntreePasAPas();
    return true;
}

void ReinitEntreePasAPas(void)
{
    // The old driver is forgotten without being released, unlike in RelanceEntreePasAPas, so the
    // two calls cannot stand in for each other.
    sDriverPasAPas = nullptr;
    ReprendEntreePasAPas();
}

namespace {

void AvanceAutomatique(SDoc *doc)
{
    if (Prefs.ClavierSensitif || !doc || sDernierTickEntree == 0 || !IsEntreeMidiActive())
        return;
    // The unsigned difference stays right when the tick counter wraps. A negative delay in the
    // preferences counts as 0.
    if (TickCount() - sDernierTickEntree < (uint32_t)std::max<int16_t>(0, Prefs.DelaiAvanceClavier))
        return;
    KeyMap touches;
    GetKeys(touches);
    // One bit set anywhere in the key map means that a key is held down, and the advance waits for
    // a later pass.
    for (size_t i = 0; i < sizeof touches; i++)
        if (((const uint8_t *)touches)[i])
            return;
    PartitionHdl p = doc->partitionCourante;
    // InsereNotePasAPas clears the pending advance when it has moved the caret itself, and then
    // only the two resets below take place. Otherwise a caret at 0 with 20160 pending goes to
    // 20159. The resets let each entry advance only once.
    if (p && (*p)->nbPortees > 0 && sAvanceEnAttente > 0) {
        const int32_t t = std::max<int32_t>(0, (*p)->selection.left);
        PlaceCurseur(doc, (uint32_t)std::max<int32_t>(0, t + sAvanceEnAttente - 1));
    }
    sAvanceEnAttente = 0;
    sDernierTickEntree = 0;
}

} // namespace

// One pass reads the input until it is empty: what ALSA has already taken
// from the device waits in its own buffer, and the descriptor no longer
// wakes the loop for it. A flood is cut so that the loop still serves the
// windows: a pass always takes the first events, then stops at the
// largest count or once its ticks are spent.
namespace {
enum { kEvenementsAuMoins = 256, kEvenementsParPassage = 1024, kTicksParPassage = 3 };
} // namespace

// Called again and again from the idle loop. While a MIDI capture is active it reads nothing,
// which leaves the events to the capture.
void TraiteEntreeMidiIdle(void)
{
    if (!sDriverPasAPas || !sDriverPasAPas->LitEvenement || CaptureMidiActive())
        return;
    // The MIDI keyboard is heard through the selected staff's instrument;
    // the notes sung into the microphone arrive when they have ended.
    const Boolean clavierMidi = sDriverPasAPas->LitEvenement == LitEvenementEntreeMidi;
    const uint32_t debut = TickCount();
    for (int32_t n = 0; n < kEvenementsParPassage; n++) {
        if (n >= kEvenementsAuMoins && TickCount() - debut >= kTicksParPassage)
            break;
        EvtEntreeMidi e = {};
        // The driver is tested again for each event, so a command that closes it ends the loop
        // instead of calling through a null pointer.
        if (!sDriverPasAPas || !sDriverPasAPas->LitEvenement(sDriverPasAPas, &e))
            break;
        SDoc *front = GetFrontDocument();
        SDoc *pane = front ? GetActivePane(front) : nullptr;
        // The event has already been read, so with no pane to take it it is dropped and not kept
        // for later.
        if (!pane)
            continue;
        // This runs for each MIDI event, releases included, and before the shortcut search, so a
        // key bound to a command goes through it as well.
        const Boolean entendue = clavierMidi && SonneEntreeThru(pane->partitionCourante, e.genre, e.d1, e.d2);
        if (e.genre == 1) {
            // A shortcut comes before note entry: a MIDI key bound to an action runs it and does
            // not enter its own pitch.
            const int16_t i = ChercheRaccourciMidi(e.d1);
            if (i >= 0) {
                // The advance is prepared only when the command entered a note or a rest, so a key
                // that changes the duration, for example, leaves the pending state alone.
                if (ExecuteCommandeClavier(pane, Table()[i].action, 0, 0)) {
                    sDocEntree = pane;
                    sDernierTickEntree = TickCount();
                }
            } else {
                // The tick and the pane are set before the entry is tried, even if the note is
                // then refused.
                sDernierTickEntree = TickCount();
                sDocEntree = pane;
                const int16_t mode = GetModeEditionCourant();
                // A note the input sounds already is not heard again as
                // entered.
                if (IsEntreeMidiActive() && mode != kOutilAucun && mode != (int16_t)0xFFFF)
                    EntreNotePasAPas(pane, e.d1, e.d2, !EstMidiThruActif() && !entendue, 0);
            }
        } else if (e.genre == 2 && Prefs.ClavierSensitif && IsEntreeMidiActive()) {
            const int16_t i = ChercheRaccourciMidi(e.d1);
            // The key bound to kActionArretNotes stands for a rest, pitch -1, so its release has
            // to be reported with -1 and not with the key's own pitch.
            const int16_t note = i >= 0 && Table()[i].action == kActionArretNotes ? -1 : (int16_t)e.d1;
            NoteRelacheeTempsReel(pane, TickCount(), note);
        }
        AvanceAutomatique(sDocEntree);
    }
    // The front window is looked up again, since a command run in the loop may have changed it.
    // When the pane of the last entry is no longer the active one, the waiting advance is given
    // up, so the caret does not move in a pane the user has left.
    SDoc *front = GetFrontDocument();
    SDoc *pane = front ? GetActivePane(front) : nullptr;
    if (sDocEntree && pane == sDocEntree)
        AvanceAutomatique(sDocEntree);
    else if (sDernierTickEntree)
        sDernierTickEntree = 0;
}
