// The viewer's transport: play, pause and resume, stop, the fast moves, the
// page, zoom and view steps, the metronome and singing switches, and the
// toolbar commands that run them.
#include "PlugInTransport.h"

#include "ArithmetiqueMesures.h"
#include "BreDocument.h"
#include "BreHorloge.h"
#include "BreMetronome.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "BREPOBJ.h"
#include "CursorMouse.h"
#include "PlugInBoutons.h"
#include "PlugInChargement.h"
#include "PlugInClavier.h"
#include "PlugInCurseur.h"
#include "PlugInDessin.h"
#include "PlugInDessinBoutons.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "PlugInEvenements.h"
#include "PlugInGlissieres.h"
#include "PlugInMixer.h"
#include "PlugInMixerPanneau.h"
#include "PlugInParoles.h"
#include "Preferences.h"
#include "SoundManager.h"
#include "VuesDocument.h"

#include <algorithm>

namespace {

// The fast move under way: its step and speed, and the keep-document byte
// it replaced.
int16_t sPasAvance = 0;
uint32_t sVitesseAvance = 0;
// Filled when a fast move starts and written back on release, so the two calls must come in pairs.
uint8_t sGarderSauve = 0;
// One flag for all viewers. PlugInAppliqueMetronome sets it whenever there is a score, even if the
// viewer's metronome is off, so it doesn't tell whether the metronome sounds.
uint8_t sMetronomeApplique = 0;

const float kZoomMin = 0.5f, kZoomMax = 4.0f, kPasZoom = 0.02f;

PartitionHdl PartitionDe(EtatPlugIn *etat)
{
    return etat && etat->document ? etat->document->partitionCourante : nullptr;
}

Boolean DocumentJoue(EtatPlugIn *etat) { return etat->document && EstDocumentJoue(etat->document); }

// The position the player has reached, 1 at the least.
int32_t PositionCourante(EtatPlugIn *etat) { return std::max<int32_t>(1, PlugInTempsJoueCourant(etat)); }

// The bytes a restart takes from the viewer: its view-staves filter.
void OctetsReprise(EtatPlugIn *etat)
{
    if (PartitionHdl p = PartitionDe(etat))
        (*p)->filtreVue = etat->filtreVue;
}

// Playback from the document's saved position, this viewer then the one
// playing.
void RepartDepuisPosition(EtatPlugIn *etat)
{
    // Playback starts from positionReprise, which must be set before this call.
    SDoc *doc = etat->document;
    ActiveFiltreVues();
    OctetsReprise(etat);
    PlugInAppliqueMetronome(etat);
    // The viewer is marked as playing before the start, and the mark is taken back below if the
    // player did not take the document.
    PlugInSetJoue(etat);
    JoueDocumentDepuisPosition(doc);
    if (!EstDocumentJoue(doc))
        PlugInSetJoue(nullptr);
}

// The play range on the score: the selected bars, else the range of times;
// false when neither is set.
Boolean PoseZone(EtatPlugIn *etat, PartitionHdl p)
{
    int32_t debut = -1, fin = -1;
    const int16_t premiere = etat->premiereMesureSelection, derniere = etat->derniereMesureSelection;
    if (derniere >= 0 && derniere >= premiere) {
        const int32_t n = (*p)->nbMesures;
        // Clamped to the score: in a score of 10 bars, a selection from 2 to 99 becomes 2 to 9. A
        // selection wholly past the end returns false and does not fall back to the range of
        // times.
        const int32_t a = std::max<int32_t>(0, premiere), b = std::min<int32_t>(n - 1, derniere);
        if (a > b)
            return false;
        debut = (int32_t)GetDebutMesure(p, a);
        // The zone ends where the bar after the last selected one starts.
        fin = (int32_t)GetDebutMesure(p, b + 1);
    } else if (etat->finPlage > etat->debutPlage && etat->debutPlage >= 0) {
        debut = etat->debutPlage;
        fin = etat->finPlage;
    } else {
        return false;
    }
    (*p)->selection.left = debut;
    (*p)->selection.right = fin;
    (*p)->selection.top = 0;
    (*p)->selection.bottom = (*p)->nbPortees - 1;
    return true;
}

// Disposes the document and loads it again in the viewer's current view.
Boolean RechargeDansVue(EtatPlugIn *etat)
{
    // The byte is zero only during the disposal. It gets its old value back before the load, so a
    // failed load does not lose it.
    const uint8_t garder = etat->garderDocument;
    etat->garderDocument = 0;
    // Pointers to the old document or its score are dead from here on; callers must read
    // etat->document again.
    PlugInDisposeDoc(etat);
    etat->garderDocument = garder;
    if (!PlugInAssureDocument(etat))
        return false;
    // The value returned here decides whether the filter is turned off again once the view is
    // selected.
    const Boolean filtre = ActiveFiltreVues();
    SelectionneVue(etat->document, etat->indexVue, false);
    if (!filtre)
        DesactiveFiltreVues();
    return true;
}

} // namespace

Boolean PlugInMetronomeApplique(void) { return sMetronomeApplique != 0; }

// Stops any other playing viewer, makes sure the document is loaded, then resumes a pause or
// starts afresh. A false return can come after the other viewer has already been stopped, since
// the document is only checked later.
Boolean PlugInJoue(EtatPlugIn *etat)
{
    PlugInRazClavier(etat);
    if (!etat->commandeLecture)
        return false;
    PlugInSetCourant(etat);
    EtatPlugIn *autre = PlugInGetJoue();
    // Only one viewer is recorded as playing, so the other one gives up its cursor and the player
    // before this one takes over.
    if (autre && autre != etat) {
        PlugInOublieCurseur(autre);
        StopLecture(true, false);
        PlugInSetJoue(nullptr);
    }
    if (!PlugInAssureDocument(etat))
        return false;
    SDoc *doc = etat->document;
    PartitionHdl p = PartitionDe(etat);
    if (!p)
        return false;
    PlugInSetJoue(etat);
    // The singer sings unless singing is off or switched off in the viewer.
    Prefs.CantolinActivate = (uint8_t)(!etat->chantCoupe && !etat->chantInactif);
    PlugInAppliqueMetronome(etat);
    PlugInAppliqueVolume(etat, PlugInGetVolumeSortie());
    TeloFlushSndQueue();
    (*p)->filtreVue = etat->filtreVue;
    Boolean joue;
    if (etat->positionPause) {
        // Resuming steps back by kReculReprise so that the music overlaps the pause. The position
        // is unsigned, so the comparison keeps an early pause from wrapping to a huge value; it
        // restarts at 0 instead.
        doc->positionReprise = etat->positionPause > (uint32_t)kReculReprise ? etat->positionPause - kReculReprise : 0;
        // A resumed pause follows the playing order, even if a zone is set.
        SetModeJeuPartition(p, kModeJeuOrdre);
        ActiveFiltreVues();
        OctetsReprise(etat);
        PlugInAppliqueMetronome(etat);
        PlugInOublieCurseur(etat);
        JoueDocumentDepuisPosition(doc);
        // Cleared only after the start, because PlugInAppliqueMetronome leaves out the count-in
        // while a pause position is held.
        etat->positionPause = 0;
        joue = true;
        AppliqueVolumeMetronome(PlugInGetVolumeMetronome());
    } else {
        doc->positionReprise = 0;
        // PoseZone writes the selection into the score as it answers, so the zone is in place
        // before the mode is set.
        SetModeJeuPartition(p, PoseZone(etat, p) ? kModeJeuZone : kModeJeuOrdre);
        ActiveFiltreVues();
        PlugInOublieCurseur(etat);
        joue = JoueDocument(doc);
        AppliqueVolumeMetronome(PlugInGetVolumeMetronome());
    }
    // Takes back the mark set before the start if the document is not playing after all.
    if (!EstDocumentJoue(doc))
        PlugInSetJoue(nullptr);
    PlugInAppliqueMixer(etat);
    return joue;
}

// positionPause is both the place and the paused flag, with 0 meaning not paused. PositionCourante
// never gives less than 1, so pausing at the very start still counts as a pause.
void PlugInJoueOuPause(EtatPlugIn *etat)
{
    if (etat->positionPause) {
        PlugInJoue(etat);
    } else if (DocumentJoue(etat)) {
        // Read before the stop, while the player still has a position to give.
        etat->positionPause = (uint32_t)PositionCourante(etat);
        StopLecture(true, false);
    } else {
        return;
    }
    PlugInRelacheDocument(etat);
}

// Returns whether the document was playing on entry. With arreteLecteur false the player is not
// told to stop, and only the viewer's side is cleared.
Boolean PlugInArrete(EtatPlugIn *etat, Boolean arreteLecteur)
{
    Boolean arrete = false;
    SDoc *doc = etat->document;
    if (doc && EstDocumentJoue(doc)) {
        arrete = true;
        if (arreteLecteur)
            StopLecture(true, false);
        PlugInEffaceCurseur(etat);
        PlugInValideAffichage();
        etat->dernierBouton = 0;
    }
    PlugInRelacheDocument(etat);
    // Done even when nothing was playing, so stopping also cancels a pause.
    etat->positionPause = 0;
    if (PlugInGetJoue() == etat)
        PlugInSetJoue(nullptr);
    return arrete;
}

Boolean PlugInRejoue(EtatPlugIn *etat)
{
    if (etat->document)
        RepartDepuisPosition(etat);
    return true;
}

// Stops the player and lets positionReprise carry the position while the button is held. The work
// then passes to PlugInPasAvanceRapide through etat->suivi. A viewer that is not playing, paused
// ones included, ignores the request.
void PlugInDebutAvanceRapide(EtatPlugIn *etat, int16_t pas)
{
    if (!DocumentJoue(etat))
        return;
    // The position must be taken before StopLecture.
    etat->document->positionReprise = PositionCourante(etat);
    StopLecture(true, false);
    sGarderSauve = etat->garderDocument;
    etat->garderDocument = 1;
    sPasAvance = pas;
    sVitesseAvance = kVitesseAvanceDebut;
    etat->suivi = PlugInPasAvanceRapide;
}

// While the button is held each call moves the position and shows it silently; the release
// restores the saved byte and restarts playback from there.
void PlugInPasAvanceRapide(EtatPlugIn *etat, Boolean enfonce)
{
    SDoc *doc = etat->document;
    if (enfonce) {
        if (!doc)
            return;
        // The 64-bit casts keep a backward step negative when multiplied by the unsigned speed,
        // and leave room before the clamp. At position 2000, step -1 and speed 500 give 1500; at
        // 300 the result is held at 1.
        const int64_t position = (int64_t)doc->positionReprise + (int64_t)sPasAvance * (int64_t)sVitesseAvance;
        doc->positionReprise = (int32_t)std::max<int64_t>(1, std::min<int64_t>(position, INT32_MAX));
        // The limit is tested before the increase, so the speed can end above it by less than one
        // increment.
        if (sVitesseAvance < kVitesseAvanceMax)
            sVitesseAvance += kAccelerationAvance;
        PlugInMontreTempsPage(etat, doc->positionReprise);
        return;
    }
    etat->garderDocument = sGarderSauve;
    if (doc)
        PlugInRejoue(etat);
}

void PlugInAttendBouton(EtatPlugIn *etat)
{
    // Blocks until the mouse button is released, with idle work running meanwhile.
    while (Button())
        PlugInTacheIdle(etat);
}

Boolean PlugInChangePage(EtatPlugIn *etat, int16_t delta)
{
    // In the lyric view the page commands move between lyric staves instead of pages.
    if (etat->vueParolesPresente && etat->vueParolesActive)
        return PlugInFixePage(etat, (int16_t)(etat->porteeParolesCourante + delta));
    return PlugInFixePage(etat, (int16_t)(etat->page + delta));
}

Boolean PlugInFixePage(EtatPlugIn *etat, int16_t page)
{
    if (etat->vueParolesPresente && etat->vueParolesActive) {
        etat->porteeParolesCourante = page;
        PlugInConstruitParoles(etat);
        PlugInDoDrawAll(etat);
        return true;
    }
    // Pages run from 1 to nbPages; any other number changes nothing and draws nothing.
    if (page < 1 || page > etat->nbPages)
        return false;
    etat->page = page;
    PlugInOubliePages(etat);
    PlugInDoDrawAll(etat);
    return true;
}

void PlugInPasZoom(EtatPlugIn *etat, Boolean plus)
{
    // The lyric view has its own scale. Either value moves by 0.02 and is held between 0.5 and 4,
    // so 3.99 goes up to 4, not 4.01.
    float *z = etat->vueParolesPresente && etat->vueParolesActive ? &etat->echelleParoles : &etat->zoom;
    *z = std::min(kZoomMax, std::max(kZoomMin, *z + (plus ? kPasZoom : -kPasZoom)));
    if (etat->vueParolesPresente && etat->vueParolesActive)
        PlugInConstruitParoles(etat);
    PlugInOubliePages(etat);
    PlugInDoDrawAll(etat);
}

// Views cycle from -1 to nbVues - 1. With three views, going on from 2 gives -1 and going back
// from -1 gives 2; with none, the index stays at -1.
void PlugInChangeVue(EtatPlugIn *etat, int16_t delta)
{
    int16_t vue = (int16_t)(etat->indexVue + delta);
    if (vue < -1)
        vue = (int16_t)(etat->nbVues - 1);
    else if (vue >= (int16_t)etat->nbVues)
        vue = -1;
    etat->indexVue = vue;
    etat->page = 1;
    if (etat->document) {
        const Boolean joue = DocumentJoue(etat);
        // Position and playing state are read before the stop and the reload, which replace what
        // they come from.
        const int32_t position = joue ? PositionCourante(etat) : std::max<int32_t>(1, etat->document->positionReprise);
        if (joue)
            StopLecture(true, false);
        if (RechargeDansVue(etat)) {
            etat->document->positionReprise = position;
            // The viewer is left paused here if it was not playing, so the next play resumes from
            // this place. If it was, the value suppresses the count-in during the restart and is
            // cleared after it.
            etat->positionPause = (uint32_t)position;
            PlugInMontreTempsPage(etat, position);
            if (joue) {
                RepartDepuisPosition(etat);
                etat->positionPause = 0;
            }
        }
    }
    PlugInMarquePistesMixer(etat);
    PlugInRafraichitMixer(etat);
    PlugInOubliePages(etat);
    PlugInDoDrawAll(etat);
}

void PlugInBasculeVueSeule(EtatPlugIn *etat)
{
    etat->filtreVue = (uint8_t)!etat->filtreVue;
    if (etat->document) {
        const Boolean joue = DocumentJoue(etat);
        // -1 records that nothing was playing, which cannot be confused with a real position since
        // those start at 1. Such a document goes back to position 0 and is not restarted.
        const int32_t position = joue ? PositionCourante(etat) : -1;
        if (joue)
            StopLecture(true, false);
        if (RechargeDansVue(etat)) {
            etat->document->positionReprise = std::max<int32_t>(0, position);
            if (position >= 0)
                RepartDepuisPosition(etat);
        }
    }
    PlugInMarquePistesMixer(etat);
    PlugInRafraichitMixer(etat);
}

void PlugInAppliqueMetronome(EtatPlugIn *etat)
{
    PartitionHdl p = PartitionDe(etat);
    if (!p)
        return;
    sMetronomeApplique = 1;
    // The count-in is for a fresh start only: it is dropped when something is already playing or
    // when a pause is being resumed.
    const Boolean decompte = etat->metronome && etat->mesuresDecompte != 0 && !EstEnLecture() && !etat->positionPause;
    SetMesuresDecompte(decompte ? etat->mesuresDecompte : 0);
    // Kept in a variable so that the outputs are relaunched exactly when they were suspended.
    const Boolean joue = EstPartitionJouee(p);
    if (joue)
        SuspendSortiesLecture();
    SetMetronomeActif(p, etat->metronome != 0);
    AppliqueVolumeMetronome(PlugInGetVolumeMetronome());
    if (joue) {
        // The temporary staves are refreshed while the outputs are still suspended.
        RafraichitPorteesTemporaires(p);
        RelanceSortiesLecture();
    }
}

void PlugInFixeMetronomeEtat(EtatPlugIn *etat, Boolean actif)
{
    // Compares on with on, not raw values, so a request for the current state does not disturb
    // playback.
    if ((etat->metronome != 0) == (actif != 0))
        return;
    etat->metronome = actif ? 1 : 0;
    PlugInAppliqueMetronome(etat);
}

void PlugInInverseMetronome(EtatPlugIn *etat)
{
    etat->metronome = (uint8_t)!etat->metronome;
    PlugInAppliqueMetronome(etat);
}

// Takes effect at the next PlugInJoue, which works out the singer's preference; playback under way
// is not touched here.
void PlugInBasculeChant(EtatPlugIn *etat) { etat->chantInactif = (uint8_t)!etat->chantInactif; }

void PlugInBasculeMetronomeCourant(void)
{
    EtatPlugIn *etat = PlugInGetJoue();
    if (!etat || !etat->commandes[kCmdMetronome].presente)
        return;
    // Flips the shared flag and the button's picture only. The viewer's own metronome setting
    // stays as it is, and the next PlugInAppliqueMetronome sets the flag again.
    sMetronomeApplique = (uint8_t)!sMetronomeApplique;
    etat->commandes[kCmdMetronome].alternative = sMetronomeApplique;
    PlugInRedessineBouton(etat, etat->commandes[kCmdMetronome].position, kCmdMetronome);
}

// Returns false only for an unknown command. A known one returns true even if its action did
// nothing, such as a page turn past the last page.
Boolean PlugInExecuteCommande(EtatPlugIn *etat, int16_t commande)
{
    switch (commande) {
    case kCmdJoue:
        PlugInValideAffichage();
        // The play button stops a document that is playing; otherwise PlugInJoue starts it or
        // resumes its pause.
        if (PlugInGetJoue() == etat && DocumentJoue(etat) && !etat->positionPause)
            PlugInArrete(etat, true);
        else
            PlugInJoue(etat);
        return true;
    case kCmdRecul:
    case kCmdAvance:
        PlugInDebutAvanceRapide(etat, commande == kCmdAvance ? 1 : -1);
        return true;
    case kCmdPause:
        PlugInJoueOuPause(etat);
        return true;
    case kCmdStop:
        PlugInArrete(etat, true);
        return true;
    case kCmdVolume:
        PlugInOuvreGlissiereVolume(etat);
        return true;
    case kCmdMixer:
        PlugInOuvreMixer(etat);
        return true;
    case kCmdTempo:
        PlugInOuvreGlissiereTempo(etat);
        return true;
    case kCmdMetronome:
        PlugInClicMetronome(etat);
        return true;
    case kCmdPagePrecedente:
    case kCmdPageSuivante:
        PlugInChangePage(etat, commande == kCmdPageSuivante ? 1 : -1);
        return true;
    case kCmdZoom:
        PlugInOuvreGlissiereZoom(etat);
        return true;
    case kCmdTransposeBas:
    case kCmdTransposeHaut:
        PlugInTransposeEcrit(etat, commande == kCmdTransposeHaut ? 1 : -1);
        return true;
    case kCmdTranspositionJouee:
        PlugInOuvreGlissiereTranspose(etat);
        return true;
    case kCmdChant:
        PlugInBasculeChant(etat);
        return true;
    case kCmdVuePrecedente:
    case kCmdVueSuivante:
        PlugInChangeVue(etat, commande == kCmdVueSuivante ? 1 : -1);
        return true;
    case kCmdVueSeule:
        PlugInBasculeVueSeule(etat);
        return true;
    case kCmdParoles:
        PlugInBasculeParoles(etat);
        return true;
    case kCmdClavier:
        etat->clavierMontre = (uint8_t)!etat->clavierMontre;
        PlugInRazClavier(etat);
        // The remembered pages are dropped whether the keyboard appears or goes. The keyboard is
        // placed only when shown, while the lyrics are placed again in both cases before the
        // redraw.
        PlugInOubliePages(etat);
        if (etat->clavierMontre)
            PlugInPlaceClavier(etat);
        PlugInPlaceParoles(etat);
        PlugInDoDraw(etat, false);
        return true;
    default:
        return false;
    }
}
