// The jukebox's sequencer. It owns the document it loaded (currentDocument)
// until it stops it; the player only reports what it plays and whether it
// reached the end, both read from the idle task. A pause after a document
// is a tick count (nextStart) at which the next entry starts; the ended
// document stays loaded meanwhile, and the player's own end of playback
// during the pause is not taken for the user stopping it. Main thread only.
#include "BreJukeboxLecture.h"
#include "BreJukeboxVisionneuse.h"

#include "BREPOBJ.h"
#include "BreCurseurs.h"
#include "BreDocument.h"
#include "BreFenetreKaraoke.h"
#include "BreJukeboxCommandes.h"
#include "BreJukeboxDocument.h"
#include "BreJukeboxFenetre.h"
#include "BreJukeboxListe.h"
#include "BreJukeboxVueListe.h"
#include "BrePalettes.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "TimeManager.h"

namespace {

// The last two are tick counts at 60 per second: the elapsed time is redrawn about once a second
// and the title scrolls a step every 3 ticks.
enum { kCurseurOccupe = 39, kCurseurNormal = 40, kTicksTemps = 60, kTicksDefilement = 3 };

// One state serves the whole sequencer. A document is loaded while currentDocument is set, a pause
// runs while nextStart is not 0, and both hold at once during the pause after a document. The
// times are tick counts compared through Passe.
struct EtatSequence {
    SDoc *currentDocument;
    uint32_t nextStart;
    uint32_t introEnd;
    uint32_t timeRedraw;
    uint32_t marqueeStep;
    Boolean busy;
    Boolean karaokeRunning;
    // Set by JoueEntree when the karaoke view came to the document's end, and consumed by the next
    // idle pass, which moves on to the next entry.
    Boolean karaokeEnded;
};

EtatSequence sEtat;
uint32_t (*sHorloge)(void) = nullptr;
ProcKaraokeJukebox sKaraoke = nullptr;

// The karaoke view in jukebox mode: it closes at the end of the document,
// offers no recording and shows every sung staff.
Boolean KaraokeParDefaut(SDoc *doc) { return FenetreKaraoke(doc, true, false, false) != 0; }

// A passed tick count, the counter's wrap included.
Boolean Passe(uint32_t maintenant, uint32_t quand) { return (int32_t)(maintenant - quand) > 0; }

// Stops currentDocument when the player plays it, closes it and redraws
// what showed it.
void ArreteEtFerme(void)
{
    SDoc *doc = sEtat.currentDocument;
    if (!doc)
        return;
    // The player may be on another document that the user started, and that one must go on.
    if (EstDocumentJoue(doc))
        StopLecture(0, 0);
    // Cleared before the close, so that code run by it which asks for the jukebox's document gets
    // null and not the one being closed.
    sEtat.currentDocument = nullptr;
    FermeFenetreDocument(doc);
    RedessineToutesPalettes();
    RedessineToutesPalettes();
    LibereTitreDefilant();
    DessineAfficheurJukebox();
    DessineBoutonJukebox(kItemLectureJukebox, false);
    RedessineListeJukebox();
    MetAJourTotauxJukebox();
}

} // namespace

void SetHorlogeJukebox(uint32_t (*horloge)(void)) { sHorloge = horloge; }
uint32_t MaintenantJukebox(void) { return sHorloge ? sHorloge() : (uint32_t)TickCount(); }
void SetKaraokeJukebox(ProcKaraokeJukebox proc) { sKaraoke = proc; }

uint32_t GetProchainDepartJukebox(void) { return sEtat.nextStart; }
void EffaceProchainDepartJukebox(void) { sEtat.nextStart = 0; }
Boolean EstJukeboxOccupe(void) { return sEtat.busy; }
void FixeJukeboxOccupe(Boolean occupe)
{
    sEtat.busy = occupe;
    DessineBoutonJukebox(kItemLectureJukebox, false);
}
Boolean EstKaraokeJukeboxEnCours(void) { return sEtat.karaokeRunning; }
Boolean EstJukeboxEnLecture(void) { return sEtat.currentDocument != nullptr || sEtat.nextStart != 0; }

// Null while the jukebox window is closed, even if a document is still loaded; EstJukeboxEnLecture
// reads the field itself and still says true.
SDoc *GetDocumentJoueJukebox(void) { return EstJukeboxOuvert() ? sEtat.currentDocument : nullptr; }
void SetDocumentJoueJukebox(SDoc *doc)
{
    if (EstJukeboxOuvert())
        sEtat.currentDocument = doc;
}
int16_t GetLigneJukebox(void) { return EstJukeboxOuvert() ? GetLigneSelectionneeJukebox() : -1; }

// The result tells whether a document was loaded, not whether the player was running it. A pending
// nextStart is left alone; EffaceProchainDepartJukebox clears it.
Boolean ArreteJukebox(void)
{
    const Boolean joue = sEtat.currentDocument != nullptr;
    ArreteEtFerme();
    return joue;
}

Boolean SelectionneEntree(int16_t ligne)
{
    const Boolean joue = ArreteJukebox();
    const ListeJukebox *liste = GetListeJukebox();
    // On an empty list this gives -1 and the next test brings it back to 0, so row 0 is asked for
    // although no entry exists.
    if (ligne >= liste->count)
        ligne = (int16_t)(liste->count - 1);
    if (ligne < 0)
        ligne = 0;
    SelectionneLigne(ligne);
    DessineAfficheurJukebox();
    return joue;
}

Boolean ArreteEtSelectionne(void *, void *, int16_t ligne) { return SelectionneEntree(ligne); }

void JoueEntree(int16_t ligne)
{
    if (SDoc *doc = sEtat.currentDocument) {
        if (EstDocumentJoue(doc))
            StopLecture(0, 0);
        sEtat.currentDocument = nullptr;
        FermeFenetreDocument(doc);
        RedessineToutesPalettes();
    }
    // A start left pending would make the idle task skip to another entry in the middle of this
    // one.
    sEtat.nextStart = 0;
    ListeJukebox *liste = GetListeJukebox();
    EntreeJukebox *entree = GetEntreeJukebox(liste, ligne);
    // Leaving here, or after a failed load, means no document and no pending start, so
    // EstJukeboxEnLecture is false.
    if (!entree || !entree->present)
        return;
    SDoc *doc = ChargeDocumentEntree(entree, false);
    if (!doc)
        return;
    sEtat.currentDocument = doc;
    RedessineToutesPalettes();
    if (PartitionHdl p = doc->partitionCourante) {
        // A looping score never reports its end: the jukebox would stay on it.
        (*p)->optionJeu &= (uint8_t)~1u;
        SetModeJeuPartition(p, 0);
    }
    // The load may have moved the entries.
    entree = GetEntreeJukebox(liste, ligne);
    // Intro mode goes through the plain player even with lyrics, because the idle task does not
    // test introEnd while the karaoke view runs.
    if (liste->karaoke && entree && entree->hasLyrics && !liste->intro) {
        PrepareTitreDefilant();
        DessineAfficheurJukebox();
        // Set before the call, since the idle task also runs from modal loops: it must not take
        // what the player does under the view for a stop or an end of document.
        sEtat.karaokeRunning = true;
        sEtat.karaokeEnded = false;
        const Boolean fermeParUtilisateur = (sKaraoke ? sKaraoke : KaraokeParDefaut)(doc);
        if (fermeParUtilisateur)
            ArreteEtFerme();
        else
            sEtat.karaokeEnded = true;
        // The next entry is not started from here. The idle task does it once this call has
        // returned, so karaoke documents played in a row do not nest one call inside the other.
        sEtat.karaokeRunning = false;
        return;
    }
    PrepareTitreDefilant();
    sEtat.marqueeStep = sEtat.timeRedraw = 0;
    sEtat.introEnd = MaintenantJukebox() + kTicksIntroJukebox;
    DessineAfficheurJukebox();
    SetCurseur(kCurseurOccupe);
    StopLecture(1, 0);
    RedessineToutesPalettes();
    JoueDocument(doc);
    AppliqueVolumeJukebox();
    DessineBoutonJukebox(kItemLectureJukebox, false);
    SetCurseur(kCurseurNormal);
}

// Starts a new random round by clearing the played marks, then plays the selected row or a drawn
// one. The result says that at least one entry of the list is present, not that the chosen row
// itself started.
Boolean DemarreJukebox(void)
{
    ListeJukebox *liste = GetListeJukebox();
    Boolean present = false;
    for (int16_t i = 0; i < liste->count; i++)
        present |= GetEntreeJukebox(liste, i)->present != 0;
    RedessineListeJukebox();
    if (EffaceMarquesJoue(liste))
        RedessineListeJukebox();
    if (liste->count <= 0)
        return false;
    sEtat.nextStart = 0;
    int16_t ligne = GetLigneSelectionneeJukebox();
    if (liste->shuffle)
        ligne = TireEntreeAuHasard(liste);
    if (ligne < 0)
        ligne = 0;
    if (ligne != GetLigneSelectionneeJukebox())
        SelectionneLigne(ligne);
    JoueEntree(ligne);
    MetAJourTotauxJukebox();
    return present;
}

void JoueSuivant(void)
{
    ListeJukebox *liste = GetListeJukebox();
    if (liste->count <= 0)
        return;
    DessineBoutonJukebox(kItemSuivantJukebox, true);
    // The selection is the sequencer's only position in the list, so it is moved before each
    // JoueEntree. In order, with 5 entries and row 4 selected, the candidate is 5 and the repeat
    // setting decides. A random draw opens a new round by itself, so shuffle goes on without
    // repeat.
    const int16_t candidat =
        liste->shuffle ? TireEntreeAuHasard(liste) : (int16_t)(GetLigneSelectionneeJukebox() + 1);
    if (candidat >= 0 && candidat < liste->count) {
        SelectionneLigne(candidat);
        DessineBoutonJukebox(kItemSuivantJukebox, false);
        JoueEntree(candidat);
    } else if (liste->repeat) {
        SelectionneLigne(0);
        DessineBoutonJukebox(kItemSuivantJukebox, false);
        JoueEntree(0);
    } else {
        // Without this the start already passed would bring the idle task back here on each pass
        // after the end of the list.
        sEtat.nextStart = 0;
        ArreteEtFerme();
        SelectionneLigne((int16_t)(liste->count - 1));
        DessineBoutonJukebox(kItemSuivantJukebox, false);
    }
}

void JouePrecedent(void)
{
    DessineBoutonJukebox(kItemPrecedentJukebox, true);
    const int16_t selection = GetLigneSelectionneeJukebox();
    // Row 3 gives 2, row 0 stays 0 and so restarts, and no selection (-1) gives 0. The row is
    // played only if a document was loaded before the move.
    const int16_t cible = selection >= 1 ? (int16_t)(selection - 1) : selection < 0 ? 0 : selection;
    const Boolean joue = SelectionneEntree(cible);
    DessineBoutonJukebox(kItemPrecedentJukebox, false);
    if (joue)
        JoueEntree(GetLigneSelectionneeJukebox());
}

void TacheFondJukebox(void)
{
    if (!EstJukeboxOuvert() && !EstJukeboxEnLecture() && !sEtat.karaokeEnded)
        return;
    if (sEtat.karaokeEnded) {
        // Cleared before JoueSuivant, which may run another karaoke view to its end and set the
        // flag again; clearing it afterwards would lose that end.
        sEtat.karaokeEnded = false;
        JoueSuivant();
        RedessineToutesPalettes();
        return;
    }
    const uint32_t maintenant = MaintenantJukebox();
    if (SDoc *doc = sEtat.currentDocument) {
        if (!sEtat.karaokeRunning && sEtat.nextStart == 0 && GetDocumentJoue() != doc) {
            // The user stopped playback or played something else.
            ArreteEtFerme();
        } else {
            // Passe takes a signed difference, so it holds across the wrap: due at 0xFFFFFFF0 and
            // now 0x10 gives 32, which is passed. The due tick itself does not count as passed.
            if (Passe(maintenant, sEtat.timeRedraw)) {
                DessineTempsJukebox();
                sEtat.timeRedraw = maintenant + kTicksTemps;
            }
            const ListeJukebox *liste = GetListeJukebox();
            if (!sEtat.karaokeRunning && EstDocumentJoue(doc) &&
                (GetFinAtteinte() || (liste->intro && Passe(maintenant, sEtat.introEnd)))) {
                // JoueSuivant closes the ended document, so doc must not be used below this point.
                if (liste->pause < 1)
                    JoueSuivant();
                else if (sEtat.nextStart == 0) {
                    // A pause of 3 seconds gives now + 180. The test above sets it once only;
                    // otherwise each pass that still sees the end would push the start further
                    // away.
                    sEtat.nextStart = maintenant + (uint32_t)liste->pause * kTicksParSecondeJukebox;
                    if (sEtat.nextStart == 0) // 0 means none
                        sEtat.nextStart = 1;
                }
            }
            if (Passe(maintenant, sEtat.marqueeStep)) {
                DefileTitreJukebox();
                sEtat.marqueeStep = maintenant + kTicksDefilement;
            }
        }
    }
    if (sEtat.nextStart && Passe(maintenant, sEtat.nextStart))
        JoueSuivant();
    TacheRechercheJukebox();
    IdleVisionneuse();
    if (sEtat.nextStart)
        DessineAfficheurJukebox();
}
