// The viewer's idle task: a full redraw asked for, the singing computed in
// the background, the end of the played document (the item list's sequence
// mode, chained instances), the play position followed in the page view,
// the tracking of a press, the hover help and the value box's hiding.
#include "PlugInEvenements.h"

#include "BreDocument.h"
#include "BreJukeboxLecture.h"
#include "BreJukeboxListe.h"
#include "BrePlayKit.h"
#include "CantolinRendu.h"
#include "CursorMouse.h"
#include "Events.h"
#include "PlugInBarreTemps.h"
#include "PlugInChargement.h"
#include "PlugInClavier.h"
#include "PlugInCurseur.h"
#include "PlugInDessin.h"
#include "PlugInDessinBoutons.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "PlugInMixer.h"
#include "PlugInMixerPanneau.h"
#include "PlugInParoles.h"
#include "PlugInTransport.h"
#include "QuickDraw.h"
#include "Windows.h"

namespace {

// The instance that awaits a full redraw.
EtatPlugIn *sARedessiner = nullptr;

// Steps of the singing computation an idle turn runs at most, whatever the
// host's wait.
const int32_t kPasChantMax = 20;

// The bracket around work on the document: the work runs only while a
// document is present.
Boolean OuvreDocument(EtatPlugIn *etat) { return etat->document != nullptr; }
void FermeDocument(EtatPlugIn *) {}

// One step of the background singing; false when nothing is left. The jobs
// stay with the player, which frees them when its playback stops: another
// document may be singing through them.
Boolean PasChant(void) { return ServiceSyntheseChant(false); }

// Plays the instance's document from its start, this instance then the
// playing one.
void Joue(EtatPlugIn *etat)
{
    if (!PlugInAssureDocument(etat))
        return;
    SDoc *doc = etat->document;
    doc->positionReprise = 0;
    PlugInSetJoue(etat);
    PlugInOublieCurseur(etat);
    JoueDocumentDepuisPosition(doc);
    if (!EstDocumentJoue(doc))
        PlugInSetJoue(nullptr);
    FermeDocument(etat);
}

// The item list's row `ligne` becomes the instance's item: through the
// jukebox window when the list is the jukebox's, else as the item number of
// the viewer's own list. False when no such row.
Boolean SelectionneItem(EtatPlugIn *etat, int16_t ligne)
{
    ListeJukebox *liste = etat->listeItems;
    if (!liste || ligne < 0 || ligne >= liste->count)
        return false;
    if (liste == GetListeJukebox())
        return ArreteEtSelectionne(nullptr, nullptr, ligne);
    etat->numeroItem = (int16_t)(ligne + 1);
    liste->selectedRow = ligne;
    return true;
}

// The end of P's document with an item list; true when the list's mode
// ends the matter, false when chained instances come next.
Boolean FinAvecListe(EtatPlugIn *P)
{
    ListeJukebox *liste = P->listeItems;
    const int16_t mode = liste->sequenceMode;
    P->tempo = 0;
    P->transpositionEcriteVoulue = P->transpositionJoueeVoulue = 0;
    if (mode != 1)
        PlugInDisposeMixer(P);
    PlugInOubliePages(P);
    PlugInDisposeParoles(P);
    if (!P->document)
        return false;
    const int16_t courante = (int16_t)(P->numeroItem - 1), derniere = (int16_t)(liste->count - 1);
    Boolean rejoue = false;
    switch (mode) {
    case 1:
        rejoue = true;
        break;
    case 2:
        rejoue = courante < derniere && SelectionneItem(P, (int16_t)(courante + 1));
        break;
    case 3:
        rejoue = SelectionneItem(P, courante < derniere ? (int16_t)(courante + 1) : (int16_t)0);
        break;
    case 4:
        rejoue = SelectionneItem(P, TireEntreeAuHasard(liste));
        break;
    case 5:
        if (courante < derniere && SelectionneItem(P, (int16_t)(courante + 1)))
            PlugInAttendRedessinComplet(P);
        return true;
    default:
        break;
    }
    if (!rejoue)
        return false;
    // The chosen item is loaded afresh and played.
    if (OuvreDocument(P)) {
        PlugInDisposeDoc(P);
        FermeDocument(P);
    }
    Joue(P);
    PlugInAttendRedessinComplet(P);
    return true;
}

// The end of the played document.
void FinDocument(EtatPlugIn *P)
{
    if (OuvreDocument(P)) {
        PlugInArrete(P, true);
        P->page = 1;
        PlugInOubliePages(P);
        PlugInDoDraw(P, true);
        PlugInRelacheDocument(P);
        FermeDocument(P);
    }
    if (P->listeItems && (FinAvecListe(P) || P->listeItems->sequenceMode == 5))
        return;
    if (!P->lectureEnChaine)
        return;
    // The next instance of the ring that chains, P itself when none.
    EtatPlugIn *suivant = P;
    for (EtatPlugIn *e = P->suivant; e && e != P; e = e->suivant)
        if (e->lectureEnChaine) {
            suivant = e;
            break;
        }
    Joue(suivant);
    PlugInDoDrawAll(suivant);
}

} // namespace

void PlugInAttendRedessinComplet(EtatPlugIn *etat) { sARedessiner = etat; }

void PlugInTacheIdle(EtatPlugIn *etat)
{
    GrafPtr port = PlugInPortFenetre(etat);
    GrafPtr sauve = qd.thePort;
    if (port)
        _SetPort(port);
    if (EtatPlugIn *e = sARedessiner) {
        sARedessiner = nullptr;
        PlugInDoDrawAll(e);
    }
    EtatPlugIn *P = PlugInGetJoue();
    if (!P) {
        PasChant();
    } else {
        if (P->document && GetDocumentJoue() == P->document && GetFinAtteinte()) {
            FinDocument(P);
            P = PlugInGetJoue();
        }
        if (P && P->allureChant > 0) {
            if (OuvreDocument(P)) {
                const uint32_t maintenant = TickCount();
                const uint32_t ecoule = P->tickChant ? maintenant - P->tickChant : 1;
                int32_t pas = (int32_t)((float)ecoule / (2 * P->allureChant));
                pas = pas < 1 ? 1 : pas > kPasChantMax ? kPasChantMax : pas;
                for (int32_t i = 0; i < pas && P->allureChant > 0; i++)
                    if (!PasChant())
                        P->allureChant = 0;
                P->tickChant = maintenant;
                FermeDocument(P);
            }
        } else {
            PasChant();
        }
    }
    if (PlugInGetJoue() == etat && !etat->aProposMontre && OuvreDocument(etat)) {
        PlugInSuitLecturePage(etat);
        FermeDocument(etat);
    }
    // The meters of the mixer panel show what the playing viewer sounds.
    if (EtatPlugIn *joue = PlugInGetJoue())
        if (!joue->aProposMontre)
            PlugInMetAJourVuMetres(joue);
    // The notes playback recorded light the keys of the viewer that plays.
    if (!PlugInGetJoue() || PlugInGetJoue() == etat)
        PlugInVideNotesJoueesClavier(etat);
    if (etat->clavierMontre)
        PlugInAnimeClavier(etat);
    if (etat->suivi) {
        void (*suivi)(EtatPlugIn *, Boolean) = etat->suivi;
        const Boolean enfonce = Button();
        if (!enfonce)
            etat->suivi = nullptr;
        // Without a document the press ends without its work.
        if (OuvreDocument(etat)) {
            suivi(etat, enfonce);
            FermeDocument(etat);
        }
    } else if (!etat->aProposMontre) {
        if (!etat->aideSurvolCoupee)
            PlugInAideSurvol(etat);
        PlugInDessineBulleTemps(etat, true);
    }
    if (etat->tickMasqueValeur && TickCount() > etat->tickMasqueValeur) {
        InvalRect(&etat->zoneValeur);
        etat->tickMasqueValeur = 0;
    }
    if (sauve)
        _SetPort(sauve);
}
