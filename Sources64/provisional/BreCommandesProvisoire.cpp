// Weak stand-ins for the services that the menu commands and the key
// handlers call in subsystems not built yet. The window and document
// look-ups answer from the application's window list; everything else
// records its call for the tests and answers "nothing done" (dialogs answer
// what SetReponseDialoguesProvisoires chose).
#include "BreCommandesProvisoire.h"
#include "BrePaletteEdite.h"
#include "BreClavierVirtuel.h"

#include "BREPOBJ.h"
#include "Memory.h"
#include "PrintingMgr.h"
#include "BreCommandes.h"
#include "BreDocument.h"
#include "BreFenetresProvisoire.h"
#include "BreClavierMap.h"
#include "BreMarqueursPisteNumerique.h"
#include "BreDocument.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "HitTestElements.h"
#include "BreLiaison.h"
#include "BrePaletteDivers.h"
#include "BreSaisiePas.h"
#include "BreSaisiePasProvisoire.h"
#include "BreTouches.h"
#include "Portees.h"
#include "Preferences.h"
#include "SVUEPAGE.h"
#include "SCONTENU.h"
#include "MiseAJourPartition.h"
#include "BreEnTete.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"

#include <cstring>

#define PROVISOIRE __attribute__((weak))

namespace {

enum { kTailleJournal = 4096 };
AppelCommande sJournal[kTailleJournal];
int32_t sNbAppels;
Boolean sReponse;

void Note(const char *nom, int32_t a = 0, int32_t b = 0, int32_t c = 0, int32_t d = 0)
{
    // A full journal keeps its first calls: tests look at short runs.
    if (sNbAppels < kTailleJournal)
        sJournal[sNbAppels++] = {nom, a, b, c, d};
}

// Windows of the window list stand for toolbox windows until the document
// windows exist: the pointer is the list entry, never dereferenced as a
// window record.
WindowPtr CommeFenetre(FenetreApp *f) { return reinterpret_cast<WindowPtr>(f); }

FenetreApp *FenetreDeGenre(int16_t genre)
{
    for (int16_t i = 0; i < GetNbFenetres(); i++)
        if (GetFenetre(i)->genre == genre)
            return GetFenetre(i);
    return nullptr;
}

Boolean EstDeGenre(WindowPtr w, int16_t genre)
{
    for (int16_t i = 0; i < GetNbFenetres(); i++)
        if (CommeFenetre(GetFenetre(i)) == w)
            return GetFenetre(i)->genre == genre;
    return 0;
}

} // namespace

PROVISOIRE int32_t GetNbAppelsCommandes(const char *nom)
{
    int32_t n = 0;
    for (int32_t i = 0; i < sNbAppels; i++)
        n += strcmp(sJournal[i].nom, nom) == 0 ? 1 : 0;
    return n;
}

PROVISOIRE AppelCommande GetDernierAppelCommandes(const char *nom)
{
    for (int32_t i = sNbAppels - 1; i >= 0; i--)
        if (strcmp(sJournal[i].nom, nom) == 0)
            return sJournal[i];
    return AppelCommande{};
}

PROVISOIRE void RemetAZeroAppelsCommandes(void) { sNbAppels = 0; }

PROVISOIRE void NoteAppelCommande(const char *nom, int32_t a, int32_t b, int32_t c, int32_t d) { Note(nom, a, b, c, d); }

PROVISOIRE void SetReponseDialoguesProvisoires(Boolean oui) { sReponse = oui; }

PROVISOIRE Boolean IsFenetreRechercheAide(WindowPtr w) { return EstDeGenre(w, kFenetreRechercheAide); }

PROVISOIRE WindowPtr GetFenetreRechercheAide(void) { return CommeFenetre(FenetreDeGenre(kFenetreRechercheAide)); }



namespace {

// Key-map commands that run a menu command: the action code, the menu and
// the logical item.
struct CommandeMenuClavier {
    int16_t action, menu, item;
};
const CommandeMenuClavier kCommandesMenus[] = {
    {-1000, 1002, 15}, {-831, 1002, 15}, {-995, 1001, 1},  {-994, 1001, 2},  {-993, 1001, 4},
    {-992, 1001, 6},   {-991, 135, 1},   {-990, 1004, 2},  {-989, 1004, 4},  {-988, 1002, 1},
    {-987, 1002, 11},  {-986, 1002, 12}, {-985, 1002, 13}, {-984, 1002, 14}, {-983, 130, 1},
    {-982, 132, 1},    {-981, 130, 3},   {-980, 129, 1},   {-979, 129, 2},   {-978, 132, 2},
    {-977, 132, 3},    {-976, 132, 4},   {-975, 1003, 1},  {-974, 1005, 1},  {-917, 129, 5},
    {-916, 129, 6},    {-905, 145, 1},   {-904, 145, 2},   {-892, 132, 5},   {-891, 132, 6},
    {-890, 1001, 20},  {-889, 1001, 21}, {-886, 141, 4},   {-885, 141, 5},   {-884, 141, 7},
    {-883, 141, 8},    {-882, 141, 9},   {-881, 130, 5},   {-880, 130, 7},
    {-848, 131, 2},   {-847, 131, 3},   {-846, 131, 4},   {-845, 129, 8},
    {-844, 139, 1},    {-843, 139, 2},   {-824, 139, 5},   {-836, 132, 10},  {-835, 129, 3},
    {-834, 129, 4},    {-833, 130, 8},   {-832, 130, 9},   {-799, 162, 1},   {-798, 162, 2},
    {-797, 153, 8},
};
// Key-map commands that choose a tool of the tools palette.
struct OutilClavier {
    int16_t action, outil;
};
const OutilClavier kOutilsClavier[] = {{-925, 1}, {-924, 4}, {-923, 2}, {-922, 5}, {-919, 11}, {-842, 3}};
constexpr int32_t kActionLectureArret = -934;
// Key-map commands that move the keyboard's octave, within three octaves
// of the map's own.
constexpr int32_t kActionOctaveHaut = -878, kActionOctaveBas = -879;
constexpr int16_t kOctaveClavierMax = 3;
// Key-map commands of the digital tracks' markers.
struct CommandeMarqueurClavier {
    int16_t action;
    void (*commande)(SDoc *pane);
};
const CommandeMarqueurClavier kCommandesMarqueurs[] = {
    {-911, AjouteMarqueurCurseur}, {-910, AllerMarqueurSuivant}, {-909, SupprimeTousMarqueurs}};
// Key-map command that switches the miscellaneous palette's link tool.
constexpr int32_t kActionOutilDivers = -819;
constexpr int16_t kMenuDocumentJeu = 1004, kItemJoueArrete = 13;
constexpr int16_t kVelociteTouche = 64, kOrthographeNote = 2, kOrthographeSilence = 2;

// A note (or a rest, pitch -1) typed at the insertion point, entered as the
// recording enters it.
Boolean EntreNoteTouche(SDoc *pane, int16_t hauteur)
{
    PartitionHdl p = pane ? pane->partitionCourante : nullptr;
    if (!p)
        return 0;
    const LongRect s = (*p)->selection;
    if (s.top < 0 || s.top >= (*p)->nbPortees || s.top != s.bottom || s.right - s.left + 1 >= 3)
        return 0;
    PorteeHdl portee = (*p)->portees[s.top];
    const int32_t i = InsereNoteEnregistrement(portee, hauteur, kVelociteTouche,
                                               hauteur < 0 ? kOrthographeSilence : kOrthographeNote,
                                               (uint32_t)s.left, 1, 1);
    return i >= 0;
}

} // namespace

// Until the recording window exists, a key action goes straight to what it
// runs: a note or rest entered at the insertion point (a held note while
// touch-sensitive entry is on), the step-entry commands, the keyboard's
// octave, play and stop, the choice of a tool (the magnifier among them) and the commands that are
// menu commands.
PROVISOIRE Boolean FenetreEnregistrement(SDoc *pane, int32_t action, int16_t autoRepetition, int16_t message)
{
    Note("FenetreEnregistrement", action, autoRepetition, message);
    PartitionHdl p = pane ? pane->partitionCourante : nullptr;
    if (action >= kActionNoteMin) {
        const int32_t note = action + 12 * OctaveClavier;
        if (autoRepetition || note < 0 || note > 127)
            return 1; // a held key does not repeat its note
        if (Prefs.ClavierSensitif) {
            const int32_t k = p ? (*p)->selection.top : -1;
            if (k >= 0 && k < (*p)->nbPortees)
                NoteEnfonceeTempsReel(pane, (*p)->portees[k], (int16_t)note, kVelociteTouche,
                                      (*p)->selection.left, 0);
            return 1;
        }
        return EntreNoteTouche(pane, (int16_t)note);
    }
    if (action == kActionArretNotes)
        return autoRepetition ? 1 : EntreNoteTouche(pane, -1);
    if ((action >= kActionCurseurHaut && action <= kActionMarqueTiret) || action == kActionApercu)
        return pane ? CommandeSaisiePas(pane, action) : 0;
    if (action == kActionOctaveHaut || action == kActionOctaveBas) {
        const int16_t octave = (int16_t)(OctaveClavier + (action == kActionOctaveHaut ? 1 : -1));
        if (octave >= -kOctaveClavierMax && octave <= kOctaveClavierMax) {
            OctaveClavier = octave;
            // The virtual keyboard prints the keys that now enter each note.
            RecalculeClavierVirtuel();
        }
        return 1;
    }
    if (action == kActionLectureArret) {
        if (autoRepetition)
            return 1;
        DoMenuCommand(kMenuDocumentJeu, kItemJoueArrete);
        return 1;
    }
    if (action == kActionOutilDivers) {
        // The link tool on or off, as its palette's button does.
        AnnuleLienEnCours();
        SetOutilDivers(GetOutilDivers() ? 0 : 1);
        return 1;
    }
    for (const OutilClavier &o : kOutilsClavier)
        if (o.action == action) {
            SetOutilEdite(o.outil);
            return 1;
        }
    for (const CommandeMarqueurClavier &c : kCommandesMarqueurs)
        if (c.action == action) {
            if (pane && !autoRepetition)
                c.commande(pane);
            return 1;
        }
    for (const CommandeMenuClavier &c : kCommandesMenus)
        if (c.action == action) {
            DoMenuCommand(c.menu, c.item);
            return 1;
        }
    return 0;
}




PROVISOIRE Boolean EnregistrementClavierEnCours(void)
{
    Note("EnregistrementClavierEnCours");
    return 0;
}


PROVISOIRE void OuvreRechercheAide(WindowPtr)
{
    Note("OuvreRechercheAide");
}

PROVISOIRE void FermeRechercheAide(void)
{
    Note("FermeRechercheAide");
}

PROVISOIRE Boolean ToucheRechercheAide(const EventRecord *)
{
    Note("ToucheRechercheAide");
    return 0;
}

PROVISOIRE void ActualiseTextesRechercheAide(void)
{
    Note("ActualiseTextesRechercheAide");
}

PROVISOIRE void LanceProgrammeUlda(void)
{
    Note("LanceProgrammeUlda");
}

PROVISOIRE void DialogueVoixPortee(SDoc *, PorteeHdl)
{
    Note("DialogueVoixPortee");
}






