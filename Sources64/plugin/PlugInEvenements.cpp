// The viewer's idle task: a full redraw asked for, the singing computed in
// the background, the end of the played document (the item list's sequence
// mode, chained instances), the play position followed in the page view,
// the tracking of a press, the hover help and the value box's hiding.
#include "PlugInEvenements.h"

#include "BreDocument.h"
#include "BreJukeboxLecture.h"
#include "BreJukeboxListe.h"
#include "BreJukeboxVueListe.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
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
#include "BreJukeboxCommandes.h"
#include "CompatAccessors.h"
#include "ColorManager.h"
#include "EventWait.h"
#include "QuickDrawRecords.h"
#include "Shapes.h"
#include "Icons.h"
#include "PlugInBoutons.h"
#include "PlugInCommandes.h"
#include "PlugInDefilement.h"
#include "PlugInGlissieres.h"
#include "PlugInLineaire.h"
#include "PlugInPageHTML.h"
#include "PlugInSkins.h"
#include "PlugInTitre.h"
#include "QuickDraw.h"
#include "TimeManager.h"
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

// The list whose entries follow one another in P: its own item list, or
// the jukebox's when P is the jukebox's viewer.
ListeJukebox *ListeSequence(EtatPlugIn *P)
{
    if (P->listeItems)
        return P->listeItems;
    ListeJukebox *hote = PlugInGetListeHote();
    return hote && P == GetEtatPlugIn() ? hote : nullptr;
}

// The row of the list the instance shows.
int16_t LigneCourante(EtatPlugIn *P, ListeJukebox *liste)
{
    if (liste == GetListeJukebox() && !P->listeItems)
        return GetLigneSelectionneeJukebox();
    return (int16_t)(P->numeroItem - 1);
}

// The item list's row `ligne` becomes the instance's item: through the
// jukebox window when the list is the jukebox's (the viewer then shows that
// entry), else as the item number of the viewer's own list. False when no
// such row.
Boolean SelectionneItem(EtatPlugIn *etat, int16_t ligne)
{
    ListeJukebox *liste = ListeSequence(etat);
    if (!liste || ligne < 0 || ligne >= liste->count)
        return false;
    if (liste == GetListeJukebox()) {
        // Its answer tells whether the jukebox played, not whether the
        // row was selected.
        ArreteEtSelectionne(nullptr, nullptr, ligne);
        if (!etat->listeItems)
            if (EntreeJukebox *e = GetEntreeJukebox(liste, ligne))
                PlugInChargeEntreeJukebox(e, false, false);
        return true;
    }
    etat->numeroItem = (int16_t)(ligne + 1);
    liste->selectedRow = ligne;
    return true;
}

// The end of P's document with an item list; true when the list's mode
// ends the matter, false when chained instances come next.
Boolean FinAvecListe(EtatPlugIn *P)
{
    ListeJukebox *liste = ListeSequence(P);
    const int16_t mode = liste->sequenceMode;
    P->tempo = 0;
    P->transpositionEcriteVoulue = P->transpositionJoueeVoulue = 0;
    if (mode != 1)
        PlugInDisposeMixer(P);
    PlugInOubliePages(P);
    PlugInDisposeParoles(P);
    if (!P->document)
        return false;
    const int16_t courante = LigneCourante(P, liste), derniere = (int16_t)(liste->count - 1);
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
    if (ListeJukebox *liste = ListeSequence(P))
        if (FinAvecListe(P) || liste->sequenceMode == 5)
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

// ---- Clicks ----

namespace {

// The item-list strip at the left of the viewer and its sequence-mode icon.
const int16_t kIconesModes[] = {147, 148, 149, 150, 151};
enum { kLargeurIconeMode = 32, kHauteurIconeMode = 22, kModeAleatoire = 4, kModeAvanceSeule = 5 };

Rect RectIconeMode(EtatPlugIn *etat)
{
    const int16_t droite = (int16_t)(etat->gauche - 14), bas = (int16_t)(PlugInBasFenetre(etat) - 22);
    const int16_t milieu = (int16_t)(droite / 2);
    return Rect{(int16_t)(bas - kHauteurIconeMode), (int16_t)(milieu - kLargeurIconeMode / 2), bas,
                (int16_t)(milieu + kLargeurIconeMode / 2)};
}

// Random mode picks the entry to play and selects it first.
void TireItem(EtatPlugIn *etat)
{
    ListeJukebox *liste = ListeSequence(etat);
    if (liste && liste->sequenceMode == kModeAleatoire)
        SelectionneItem(etat, TireEntreeAuHasard(liste));
}

void CommandeJoue(EtatPlugIn *etat)
{
    PlugInValideAffichage();
    if (PlugInGetJoue() == etat) {
        if (etat->positionPause) {
            TireItem(etat);
            PlugInJoue(etat);
        } else {
            PlugInArrete(etat, true);
        }
        return;
    }
    TireItem(etat);
    PlugInJoue(etat);
}

void Redessine(EtatPlugIn *etat)
{
    PlugInOubliePages(etat);
    PlugInDoDraw(etat, false);
}

// Runs a command from its slot, pressed for at least half a second while
// the idle work goes on.
void ExecuteSlot(EtatPlugIn *etat, int16_t commande)
{
    const uint32_t debut = TickCount();
    CommandePlugIn &c = etat->commandes[commande];
    c.alternative = 1;
    PlugInRedessineBouton(etat, c.position, commande);
    PlugInValideAffichage();
    PlugInCommandeBouton(etat, commande);
    while (TickCount() - debut < kTicksBoutonEnfonce) {
        PlugInTacheIdle(etat);
        TeloWaitAndDoEvent(1);
    }
    etat->commandes[commande].alternative = 0;
    PlugInRazAide(etat);
    PlugInMajTitre(etat);
    PlugInDessineBoutons(etat);
    PlugInDessineBarreTemps(etat, false);
}

} // namespace

void PlugInRazAide(EtatPlugIn *etat)
{
    PlugInOublieAideSurvol();
    if (!etat->aideSurvolCoupee)
        PlugInAideSurvol(etat);
}

Boolean PlugInCliqueModeJukebox(EtatPlugIn *etat, Point pt)
{
    ListeJukebox *liste = etat->listeItems;
    if (!liste)
        return false;
    Rect icone = RectIconeMode(etat);
    if (!_PtInRect(pt, &icone))
        return false;
    int16_t mode = (int16_t)(liste->sequenceMode + 1);
    if (mode == kModeAleatoire)
        EffaceMarquesJoue(liste);
    if (mode > kModeAvanceSeule)
        mode = 0;
    liste->sequenceMode = mode;
    RGBBackColor(&etat->couleurs[kCouleurClavier]);
    EraseRect(&icone);
    PlugInDessineIcone(mode >= 0 && mode <= 4 ? kIconesModes[mode] : 146, &icone);
    return true;
}

void PlugInCommandeBouton(EtatPlugIn *etat, int16_t commande)
{
    switch (commande) {
    case kCmdJoue:
        CommandeJoue(etat);
        break;
    case kCmdRecul:
    case kCmdAvance:
        PlugInDebutAvanceRapide(etat, commande == kCmdAvance ? 1 : -1);
        break;
    case kCmdPause:
        PlugInJoueOuPause(etat);
        break;
    case kCmdStop:
        PlugInArrete(etat, true);
        break;
    case kCmdVolume:
        PlugInOuvreGlissiereVolume(etat);
        break;
    case kCmdMixer:
        PlugInOuvreMixer(etat);
        break;
    case kCmdDeuxPages:
        etat->deuxPages = (uint8_t)!etat->deuxPages;
        if (etat->deuxPages)
            etat->modeAjustement = 2;
        Redessine(etat);
        MarqueJukeboxModifie(true);
        break;
    case kCmdGrosNumeros:
        etat->grosNumeros = (uint8_t)!etat->grosNumeros;
        Redessine(etat);
        MarqueJukeboxModifie(true);
        break;
    case kCmdLineaire:
        if (etat->vueParolesPresente && etat->vueParolesActive)
            PlugInBasculeParoles(etat);
        PlugInBasculeVueLineaire(etat);
        MarqueJukeboxModifie(true);
        break;
    case kCmdTempo:
        PlugInOuvreGlissiereTempo(etat);
        break;
    case kCmdMetronome:
        PlugInClicMetronome(etat);
        MarqueJukeboxModifie(true);
        break;
    case kCmdFormatPage:
        PlugInMiseEnPage();
        break;
    case kCmdImprime:
        PlugInPrint(etat);
        break;
    case kCmdPagePrecedente:
    case kCmdPageSuivante:
        PlugInChangePage(etat, commande == kCmdPageSuivante ? 1 : -1);
        break;
    case kCmdZoom:
        PlugInOuvreGlissiereZoom(etat);
        break;
    case kCmdTransposeBas:
    case kCmdTransposeHaut:
        PlugInTransposeEcrit(etat, commande == kCmdTransposeHaut ? 1 : -1);
        break;
    case kCmdTranspositionJouee:
        PlugInOuvreGlissiereTranspose(etat);
        break;
    case kCmdSauve:
        PlugInSave(etat);
        break;
    case kCmdAPropos:
        PlugInAfficheVersion(etat);
        PlugInAPropos(etat);
        break;
    case kCmdChant:
        PlugInBasculeChant(etat);
        break;
    case kCmdParoles:
        PlugInBasculeParoles(etat);
        break;
    case kCmdCourrier:
        PlugInMail(etat);
        break;
    case kCmdPleinEcran:
        PlugInExportePage(etat);
        break;
    case kCmdVuePrecedente:
    case kCmdVueSuivante:
        PlugInChangeVue(etat, commande == kCmdVueSuivante ? 1 : -1);
        break;
    case kCmdVueSeule:
        PlugInBasculeVueSeule(etat);
        break;
    case kCmdRotation:
        etat->rotation = (uint16_t)((etat->rotation + 1) % 4);
        if (etat->deuxPages)
            etat->modeAjustement = 2;
        Redessine(etat);
        break;
    case kCmdClavier:
        etat->clavierMontre = (uint8_t)!etat->clavierMontre;
        PlugInRazClavier(etat);
        if (etat->clavierMontre)
            PlugInPlaceClavier(etat);
        Redessine(etat);
        MarqueJukeboxModifie(true);
        break;
    default:
        PlugInInfo(etat);
        break;
    }
}

void PlugInTraiteClic(EtatPlugIn *etat, Point global)
{
    if (etat->aProposMontre) {
        etat->aProposMontre = 0;
        PlugInDoDrawAll(etat);
        return;
    }
    if (etat->modeTutoriel) {
        PlugInTutoClic();
        return;
    }
    GrafPtr sauve = qd.thePort;
    if (GrafPtr port = PlugInPortFenetre(etat))
        _SetPort(port);
    Point pt = global;
    GlobalToLocal(&pt);
    if (etat->mixerOuvert && PlugClickMixer(etat, pt)) {
        _SetPort(sauve);
        return;
    }
    if (etat->menuMontre) {
        const int16_t commande = PlugInTrouveBouton(etat, pt, false, nullptr);
        if (commande >= 0) {
            ExecuteSlot(etat, commande);
            _SetPort(sauve);
            return;
        }
    } else if (PlugInGetJoue() == etat) {
        ExecuteSlot(etat, kCmdStop);
        _SetPort(sauve);
        return;
    } else if (etat->commandeLecture) {
        PlugInCommandeBouton(etat, kCmdJoue);
        _SetPort(sauve);
        return;
    }
    const Boolean pris = PlugInClickBarres(etat, pt) || PlugInClicBarreTemps(etat, pt) ||
                         PlugInClicClavier(etat, pt) || PlugInClicBarresParoles(etat, pt) ||
                         PlugInMenuParoles(etat, pt) || PlugInCliqueLogo(etat, pt) ||
                         PlugInCliqueModeJukebox(etat, pt) || PlugInCliqueBarreParoles(etat, pt) ||
                         PlugInCliqueBandeChant(etat, pt) || PlugInCliqueParoles(etat, pt);
    if (!pris)
        PlugInClicHote(etat, pt);
    _SetPort(sauve);
}
