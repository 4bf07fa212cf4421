// Application key handlers. The special windows see a key first; Command
// keys become menu choices; every other key goes to the keyboard map,
// whose actions enter notes, run commands or scripts. Key-up ends the
// notes held keys started while held-note entry or a keyboard recording
// runs. Main thread only.
#include "BreNavigateurVantrel.h"
#include "BreFenetreRechercheAide.h"
#include "BreTouches.h"
#include "BreAide.h"
#include "BreFenetreVideo.h"
#include "BreClavierMap.h"
#include "WindowTracking.h"
#include "Windows.h"
#include "BreCaptureMidi.h"
#include "BreEnregistrementMidi.h"
#include "BrePaletteEdite.h"
#include "BreClavierVirtuel.h"
#include "BreFenetre.h"

#include "BreAlertes.h"
#include "BreAudition.h"
#include "BreCommandes.h"
#include "BreEnTete.h"
#include "BreMenus.h"
#include "BrePalettes.h"
#include "BrePanes.h"
#include "EntreePasAPas.h"
#include "CompatAccessors.h"
#include "BreDocument.h"
#include "BreMain.h"
#include "BreFenetre.h"
#include "BrePlayKit.h"
#include "BreSaisiePas.h"
#include "ArithmetiqueMesures.h"
#include "AlsaSeqMidi.h"
#include "BREPOBJ.h"
#include "SVUEPAGESuivi.h"
#include "MenuSelect.h"
#include "Preferences.h"
#include "QuickDraw.h"
#include "SCONTENU.h"
#include "SVUEPAGE.h"
#include "TimeManager.h"
#include "UnicodeInput.h"
#include "BreMailAssistance.h"
#include "BreJukeboxFenetre.h"
#include "BreJukeboxCommandes.h"

int16_t OctaveClavier;

namespace {

SDoc *sPaneDerniereAction;

constexpr uint16_t kMasqueToucheRelachee = 16; // key-up events
constexpr char kEchap = 27;
constexpr int16_t kCleArretLecture = 43;       // Command with this key pauses a recording

// The drawing benchmark: the window's place and size, and the scroll step
// (one 4/4 bar at 5040 ticks a quarter note).
constexpr int16_t kBancH = 0, kBancV = 64, kBancTaille = 1000;
constexpr uint32_t kPasBanc = 20160;
constexpr int16_t kRedessinComplet = 15;

const LiaisonClavier *Liaisons(void)
{
    return TableClavier && *TableClavier ? reinterpret_cast<const LiaisonClavier *>(*TableClavier) : nullptr;
}

// The first binding of key cle with exactly these modifiers, entry 0 first.
int16_t Premiere(const LiaisonClavier *l, int16_t n, int16_t cle, int16_t modifiers, Boolean (*accepte)(int32_t))
{
    for (int16_t i = 0; i < n; i++)
        if (l[i].cle == cle && l[i].modifiers == modifiers && (!accepte || accepte(l[i].action)))
            return i;
    return -1;
}

Boolean EstNoteOuCommandeNote(int32_t action) { return action >= kActionPremiereCommandeNote; }


int16_t MessageCourt(const EventRecord *event) { return (int16_t)(event->message & 0xFFFF); }

int16_t CleDe(int16_t message) { return (int16_t)(((uint16_t)message >> 8) & 0xFF); }

// The insertion point step entry enters at: one staff of the score, a
// caret (less than three ticks) at a time not before the score's start.
Boolean CurseurSaisie(SDoc *pane)
{
    PartitionHdl p = pane ? pane->partitionCourante : nullptr;
    if (!p)
        return 0;
    const LongRect &s = (*p)->selection;
    return s.top >= 0 && s.top == s.bottom && s.top < (*p)->nbPortees && s.right - s.left < 3 && s.left >= 0 &&
           !(*p)->genreSelection;
}

void OublieOctave()
{
    if (OctaveClavier == 0)
        return;
    OctaveClavier = 0;
    // The virtual keyboard prints the keys that enter each note.
    RecalculeClavierVirtuel();
}

// With notes typed by their letters (the keyboard preference's first
// choice, the default), C D E F G A B enter those notes, from C4 up before
// the octave keys move them; the map's note keys (a piano layout) enter
// nothing then, and a key the map gives a command keeps its command.
// kActionAucuneNote when the key names no note or the piano layout is in
// force.
constexpr int32_t kActionAucuneNote = -32768;
constexpr int16_t kModNoteLettre = (int16_t)(kModLiaison & ~kModMajuscule); // command, option, control

Boolean LettresNotes() { return Prefs.ModeClavierSaisie != 1; }

int32_t NoteLettre(int16_t message, int16_t modifiers)
{
    static const int8_t kDemiTons[7] = {9, 11, 0, 2, 4, 5, 7}; // a .. g
    if (!LettresNotes() || (modifiers & kModNoteLettre))
        return kActionAucuneNote;
    const char c = (char)(message & 0xFF);
    const char minuscule = c >= 'A' && c <= 'Z' ? (char)(c + 'a' - 'A') : c;
    if (minuscule < 'a' || minuscule > 'g')
        return kActionAucuneNote;
    return 60 + kDemiTons[minuscule - 'a'];
}

// The action a key runs: the letter's note, else its binding; a note of
// the map while letters are in force runs nothing (kActionAucuneNote).
int32_t ActionTouche(int16_t message, int16_t modifiers, Boolean repliMajuscule)
{
    const int16_t i = ChercheLiaisonClavier(CleDe(message), modifiers, repliMajuscule);
    const int32_t liee = i >= 0 ? Liaisons()[i].action : kActionAucuneNote;
    const int32_t lettre = NoteLettre(message, modifiers);
    if (lettre != kActionAucuneNote && (liee == kActionAucuneNote || liee >= kActionPremiereNote))
        return lettre;
    if (liee >= kActionPremiereNote && LettresNotes())
        return kActionAucuneNote;
    return liee;
}

void BancDessin(void)
{
    CachePalettesTemporairement();
    uint32_t t0 = TickCount();
    SDoc *doc = GetFrontDocument();
    if (doc && doc->partitionCourante) {
        PartitionHdl s = doc->partitionCourante;
        if (WindowPtr f = GetFenetreDocument(GetMasterPane(doc)))
            CarboniseMoveDialog(f, kBancH, kBancV, 0);
        RetailleFenetreDocument(GetDialogueDocument(GetMasterPane(doc)), kBancTaille, kBancTaille);
        SetSuiviLecture(doc, 1);
        SetModeAffichage(s, 0);
        ZoomDocumentAutourPoint(doc, 100, Point{0, 0});
        uint32_t fin = GetDebutMesure(s, (*s)->nbMesures);
        for (uint32_t t = 0; t < fin; t += kPasBanc) {
            SetValeurAscenseurH(doc, (int32_t)t);
            RedessineFenetre(doc, kRedessinComplet);
            CarboniseValideUpdate();
        }
        Collapse("Duration %.2f seconds", (double)((float)(TickCount() - t0) / 60.0f));
    }
    RestaurePalettesCachees();
}

// The special windows in front take the keys they use; true when one did.
Boolean OffreFenetreSpeciale(WindowPtr w, const EventRecord *event)
{
    if (!w)
        return 0;
    if (IsFenetreJukebox(w) && !(event->modifiers & kModCommande) && ToucheJukebox(event))
        return 1;
    if (IsFenetreVideo(w) && ToucheFenetreVideo(event))
        return 1;
    if (IsFenetreRechercheAide(w) && ToucheRechercheAide(event))
        return 1;
    if (IsFenetreNavigateurVantrel(w) && ClavierNavigateurVantrel(event))
        return 1;
    return 0;
}

} // namespace

int16_t ChercheLiaisonClavier(int16_t cle, int16_t modifiers, Boolean repliMajuscule)
{
    const LiaisonClavier *l = Liaisons();
    int16_t n = l ? NbTouchesClavier : 0;
    if (n <= 0)
        return -1;
    int16_t i = Premiere(l, n, cle, modifiers, nullptr);
    if (i >= 0)
        return i;
    if (repliMajuscule && (modifiers & kModMajuscule)) {
        // A shifted key with no binding of its own plays the unshifted note
        // (a held shift must not lose notes) but never runs the unshifted
        // command. Entry 0 takes no part in this fall-back.
        int16_t j = n > 1 ? Premiere(l + 1, (int16_t)(n - 1), cle, 0, EstNoteOuCommandeNote) : -1;
        return j >= 0 ? (int16_t)(j + 1) : -1;
    }
    return Premiere(l, n, cle, 0, nullptr);
}

SDoc *GetPaneDerniereActionClavier(void) { return sPaneDerniereAction; }

Boolean IsToucheAide(const EventRecord *event)
{
    return event && (event->message & 0xFFFF) == kMessageF1 && !(event->modifiers & kModTouchesAide);
}

Boolean IsToucheCaptureEcran(const EventRecord *event)
{
    return event && (event->message & 0xFFFF) == kMessageF2 && !(event->modifiers & kModTouchesAide);
}

// A key's binding: a held key does not repeat its note, its rest, play
// and stop or a marker command; true when the key was taken (a command,
// or a note placed).
static Boolean ExecuteTouche(SDoc *pane, int32_t action, Boolean autoRepetition)
{
    const Boolean sansRepetition = action >= kActionPremiereNote || action == kActionArretNotes ||
                                   action == kActionEnregistrementPause || (action >= -911 && action <= -909);
    if (autoRepetition && sansRepetition)
        return 1;
    return ExecuteCommandeClavier(pane, action, autoRepetition, 0) || EstCommandeClavier(action);
}

int16_t ToucheClavier(SDoc *pane, int16_t message, int16_t modifiers, Boolean autoRepetition)
{
    GrafPtr sauve = nullptr;
    if (pane) {
        GetPort(&sauve);
        SetPortDocument(pane);
    }
    if (CaptureMidiActive() && (char)(message & 0xFF) == kEchap) {
        StopLecture(1, 0);
        return 1;
    }
    int16_t resultat = 0;
    const int32_t action = ActionTouche(message, modifiers, 1);
    if ((action == kActionOctavePlus || action == kActionOctaveMoins) && !CurseurSaisie(pane)) {
        // Nowhere to enter a note (no caret, or the caret before the clef):
        // the octave keys move nothing a later note would silently take.
        OublieOctave();
        resultat = 1;
    } else if (action != kActionAucuneNote) {
        if (ExecuteTouche(pane, action, autoRepetition)) {
            resultat = 1;
            sPaneDerniereAction = pane ? GetMasterPane(pane) : nullptr;
        } else if (action >= kActionPremiereNote && !autoRepetition) {
            // A note key that entered nothing: the octave it would have
            // used, which nothing shows, goes back to the middle.
            OublieOctave();
        }
    }
    TraiteEntreeMidiIdle();
    if (pane && sauve)
        _SetPort(sauve);
    return resultat;
}

Boolean TouchePleinEcran(const EventRecord *event)
{
    const uint8_t caractere = (uint8_t)(event->message & 0xFF);
    if (caractere == 0x10)
        return 0;
    if (caractere == 0x1B) {
        if (WindowPtr w = TeloGetFullScreenWindow()) {
            TeloFullScreenWindowClosed();
            DisposeWindow(w);
        }
    }
    return 1;
}

void ToucheEnfoncee(EventRecord *event, int16_t autoRepetition)
{
    CompteTempsUtilisation(nullptr);
    CacheBulleAide();
    WindowPtr w = GetFrontNonPaletteWindow();
    int16_t message = MessageCourt(event);
    int16_t modifiers = (int16_t)(event->modifiers & kModLiaison);

    if ((uint16_t)message == kMessageF10 || (uint16_t)message == kMessageF10Bis) {
        BancDessin();
        return;
    }
    if (TeloGetFullScreenWindow() && TouchePleinEcran(event))
        return;
    if (OffreFenetreSpeciale(w, event))
        return;

    SDoc *front = GetFrontDocument();
    SDoc *p = front ? GetActivePane(front) : nullptr;
    Boolean traitee = 0;
    Boolean aFenetrePartition = w && GetDocumentFromWindow(w);

    if (event->modifiers & kModCommande) {
        PurgeUnicodeInput();
        Boolean pause = CleDe(message) == kCleArretLecture && GetDocumentJoue();
        if (pause && p) {
            ExecuteTouche(p, kActionEnregistrementPause, autoRepetition);
            if (aFenetrePartition)
                return;
            traitee = 1;
        } else if (pause) {
            // Nothing to pause in: the key goes to the keyboard map as it is.
            if (aFenetrePartition) {
                ToucheClavier(p, message, modifiers, autoRepetition);
                return;
            }
        } else {
            MetAJourMenus();
            int32_t choix = MenuEvent(event);
            if (choix != 0) {
                // The same handler a click in the menu bar reaches.
                ProcGestionnaireMenu gestionnaire = GetGestionnaireMenu();
                (gestionnaire ? gestionnaire : GestionnaireMenu)(choix);
                return;
            }
            char c = (char)(message & 0xFF);
            char majuscule = (char)(c & ~0x20);
            if (majuscule >= 'A' && majuscule <= 'Z')
                return;
            if (aFenetrePartition) {
                ToucheClavier(p, message, modifiers, autoRepetition);
                return;
            }
        }
    } else if (aFenetrePartition) {
        // F1 left free in the keyboard map asks for help in a score window
        // too; bound to an action, the action runs.
        if (IsToucheAide(event) && ActionTouche(message, modifiers, 1) == kActionAucuneNote) {
            OuvreIndexAide();
            return;
        }
        ToucheClavier(p, message, modifiers, autoRepetition);
        return;
    }

    if (IsToucheAide(event))
        OuvreIndexAide();
    else if (IsToucheCaptureEcran(event))
        OuvreMailAssistance(1, "");
    else if (!traitee)
        ToucheClavier(p, message, modifiers, autoRepetition);
}

void ToucheRelachee(EventRecord *event)
{
    WindowPtr w = GetFrontNonPaletteWindow();
    if (!Prefs.ClavierSensitif && !CaptureMidiActive())
        return;
    if (EstFenetreSpeciale(w))
        return;
    uint32_t t = TickCount();
    ArreteAuditionNote(1);
    SDoc *front = GetFrontDocument();
    SDoc *p = front ? GetActivePane(front) : nullptr;

    EventRecord suivant = *event;
    do {
        const int32_t action =
            ActionTouche(MessageCourt(&suivant), (int16_t)(suivant.modifiers & kModLiaison), 0);
        if (action == kActionAucuneNote)
            continue;
        Boolean enregistrement = CaptureMidiActive();
        if (action >= kActionPremiereNote) {
            int32_t n = action + 12 * OctaveClavier;
            if (enregistrement) {
                if ((int16_t)n != -1)
                    EnvoieMessageMidi(0, 0, 0x80, (int)(int16_t)n, 0x40, -1);
            } else if (p) {
                NoteRelacheeTempsReel(p, t, (int16_t)n);
            }
        } else if (action == kActionArretNotes && !enregistrement && p) {
            NoteRelacheeTempsReel(p, t, -1);
        }
    } while (GetNextEvent(kMasqueToucheRelachee, &suivant, 0));
}
