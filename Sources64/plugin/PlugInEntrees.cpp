// The viewer's entry points and the host services' fixed answers.
#include "PlugInEntrees.h"

#include "BreDocument.h"
#include "BreItems.h"
#include "ColorManager.h"
#include "BreJukeboxListe.h"
#include "BreLangue.h"
#include "BreMain.h"
#include "Offscreen.h"
#include "Paths.h"
#include "PlugInDessinBoutons.h"
#include "SDESSIN.h"
#include "BrePlayKit.h"
#include "BreRessources.h"
#include "Memory.h"
#include "PlugInBoutons.h"
#include "PlugInCache.h"
#include "PlugInChargement.h"
#include "PlugInEtat.h"
#include "PlugInMixer.h"
#include "PlugInClavier.h"
#include "PlugInMixerPanneau.h"
#include "PlugInTransport.h"
#include "PlugInDessin.h"
#include "PlugInBarreTemps.h"
#include "PlugInDefilement.h"
#include "PlugInPage.h"
#include "PlugInCurseur.h"
#include "PlugInTemps.h"
#include "Pictures.h"
#include "UTFText.h"
#include "PlugInEvenements.h"
#include "PlugInSkins.h"
#include "QuickDraw.h"
#include "ReglagesGraphiques.h"
#include "Resources.h"
#include "Shapes.h"
#include "TempoMaps.h"
#include "BreOrdreJeu.h"
#include "BreImpression.h"
#include "SDESPAGE.h"
#include "SMISEPAG.h"
#include "SIMPRIMEMarges.h"
#include "BaseSon.h"
#include "BrePreferences.h"
#include "BreReglagesProcess.h"
#include "BreVerrous.h"
#include "ConfigAvanceeMidi.h"
#include "ConfigMateriel.h"
#include "ConfigNumerique.h"
#include "Preferences.h"
#include "PlugInParoles.h"

#include "BreHorloge.h"
#include "BreJukeboxCommandes.h"
#include "BreJukeboxVisionneuse.h"
#include "CompatAccessors.h"
#include "CursorMouse.h"
#include "Events.h"
#include "MouseKeys.h"
#include "PlugInGlissieres.h"
#include "PlugInTitre.h"
#include "Windows.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Gives the host program its C entry points to the viewer: creation, sizing, loading, drawing,
// mouse clicks and commands. They work on the one state returned by Etat(), together with the
// window record sFenetre. PlugInCreeInstance must come before the others, because it clears the
// state and attaches the window's port; PlugInSetRect then gives the edges that loading and
// drawing read. Many commands do nothing until a document is shown, and PlugInRedessine draws only
// while sVoletMontre is set. Calls back to the host go through sServices, whose entries always
// have at least a fixed answer.
static const OSType kTagBlocPort = TELO_FOURCC('m', 'p', 'v', 'A');
static const OSType kTagCopieMixerViewer = TELO_FOURCC('c', 'f', 'i', '1');

namespace {

// The single host window. Its port field points to a small block allocated here that holds the
// port's address, so the port can be exchanged without touching the state.
FenetrePlugIn sFenetre;
EtatPlugIn *sCourant;
// The viewer that is playing, null when none is; PlugInEstEnLecture relies on that.
EtatPlugIn *sJoue;
// Raised by PlugInDemandeRedessin and consumed by PlugInClic once the click has been handled.
uint8_t sRedessinDemande;
// The host's list, only pointed to: this code reads its sequence mode in PlugInIdle and does not
// free it.
ListeJukebox *sListeHote;
uint8_t sVoletMontre;
int16_t sRessourcesHote = -1;
// Keeps a second PlugInCreeInstance from setting the graphic settings back to their initial
// values.
Boolean sReglagesGraphiquesFaits;

// The answers used for services the host does not give: -1, 0, false or no action.
int32_t GetURLFixe(void *, const char *, const char *) { return -1; }
void StatutFixe(void *, const char *) {}
int16_t LangueFixe(EtatPlugIn *) { return 0; }
Boolean NavigateurFixe(EtatPlugIn *, char *, int32_t) { return false; }
void OuvrePageFixe(EtatPlugIn *, const char *) {}
void ClicFixe(EtatPlugIn *, Point) {}
Boolean TutoChargeFixe(EtatPlugIn *) { return false; }
void TutoDessineFixe(EtatPlugIn *) {}
void TutoDisposeFixe(void) {}
void TutoClicFixe(void) {}

// Filled by position, so the order must follow the fields of ServicesHotePlugIn.
const ServicesHotePlugIn kServicesFixes = {GetURLFixe,     StatutFixe,     LangueFixe,      NavigateurFixe,
                                           OuvrePageFixe,  ClicFixe,       TutoChargeFixe,  TutoDessineFixe,
                                           TutoDisposeFixe, TutoClicFixe};
ServicesHotePlugIn sServices = kServicesFixes;

EtatPlugIn *Etat(void) { return GetEtatPlugIn(); }

// Copies at most taille - 1 bytes and terminates: a name too long for a
// field of the state is cut, as every field of it is bounded.
void CopieBornee(char *dest, size_t taille, const char *source)
{
    // A null source gives an empty string. The size must be at least 1: with 4, the text abcde
    // becomes abc.
    size_t i = 0;
    for (; source && source[i] && i + 1 < taille; i++)
        dest[i] = source[i];
    dest[i] = 0;
}

// Leaves the handle null, so calling it again on the same variable does nothing.
void LibereHandle(Handle *h)
{
    if (*h)
        DisposeHandleMem(*h);
    *h = nullptr;
}

} // namespace

static int16_t sFichierRessources = -1;

// Opens the resource file at the first need and keeps its number. While the number is negative,
// the next call tries again.
int16_t PlugInFichierRessources(void)
{
    if (sFichierRessources < 0) {
        // Opening a resource file makes it the current one, so the caller's file is selected again
        // afterwards.
        const int16_t courant = CurResFile();
        sFichierRessources = OuvreFichierRessourceApp("PlugIn.rsrc");
        UseResFile(courant);
    }
    return sFichierRessources;
}

void PlugInFermeFichierRessources(void)
{
    if (sFichierRessources >= 0)
        CloseResFile(sFichierRessources);
    sFichierRessources = -1;
}

// Notes the current resource file, then selects the plug-in's until the object goes out of scope.
// Nested objects unwind in reverse order, so each gives back the file it found. If the plug-in's
// file could not be opened, lookups stay on the caller's file.
RessourcesPlugIn::RessourcesPlugIn() : precedent(CurResFile())
{
    const int16_t f = PlugInFichierRessources();
    if (f >= 0)
        UseResFile(f);
}

RessourcesPlugIn::~RessourcesPlugIn() { UseResFile(precedent); }

// The right edge of the window and not its width; 0 as long as no window is attached.
int16_t PlugInDroiteFenetre(const EtatPlugIn *etat) { return etat->fenetreHote ? etat->fenetreHote->droite : 0; }
int16_t PlugInBasFenetre(const EtatPlugIn *etat) { return etat->fenetreHote ? etat->fenetreHote->bas : 0; }
// Reads through the window's block at each call and keeps no copy, which is what lets
// PlugInSauvePng redirect all drawing by changing that block.
GrafPort *PlugInPortFenetre(const EtatPlugIn *etat)
{
    return etat->fenetreHote && etat->fenetreHote->port ? *etat->fenetreHote->port : nullptr;
}

// Written beside the target, then renamed over it.
static Boolean EcritPngOffscreen(GrafPtr off, const char *chemin)
{
    char temporaire[1100];
    snprintf(temporaire, sizeof temporaire, "%s.tmp", chemin);
    FILE *f = fopen(temporaire, "wb");
    Boolean ok = f && EcritOffscreenPng(off, f, nullptr, nullptr, nullptr, nullptr);
    // Buffered bytes may be written only at the close, so a failed close counts as a failed file.
    if (f && fclose(f) != 0)
        ok = false;
    // The rename comes after a complete write, so a failure before it leaves the target as it was.
    ok = ok && rename(temporaire, chemin) == 0;
    if (!ok)
        remove(temporaire);
    return ok;
}

extern "C" {

// Everything goes back to the fixed answers first, so a service absent from the new table does not
// keep the function of an earlier host. Passing null restores all the fixed answers.
void PlugInFixeServicesHote(const ServicesHotePlugIn *s)
{
    sServices = kServicesFixes;
    if (!s)
        return;
    if (s->getURL) sServices.getURL = s->getURL;
    if (s->statut) sServices.statut = s->statut;
    if (s->langue) sServices.langue = s->langue;
    if (s->navigateur) sServices.navigateur = s->navigateur;
    if (s->ouvrePage) sServices.ouvrePage = s->ouvrePage;
    if (s->clic) sServices.clic = s->clic;
    if (s->tutoCharge) sServices.tutoCharge = s->tutoCharge;
    if (s->tutoDessine) sServices.tutoDessine = s->tutoDessine;
    if (s->tutoDispose) sServices.tutoDispose = s->tutoDispose;
    if (s->tutoClic) sServices.tutoClic = s->tutoClic;
}

int32_t NPN_GetURL(void *instance, const char *url, const char *cible) { return sServices.getURL(instance, url, cible); }
void PlugInHoteStatut(void *instance, const char *texte) { sServices.statut(instance, texte); }
int16_t PlugInHoteLangue(EtatPlugIn *etat) { return sServices.langue(etat); }
Boolean PlugInHoteNavigateur(EtatPlugIn *etat, char *texte, int32_t taille)
{
    return sServices.navigateur(etat, texte, taille);
}
void PlugInHoteOuvrePage(EtatPlugIn *etat, const char *url) { sServices.ouvrePage(etat, url); }
void PlugInClicHote(EtatPlugIn *etat, Point pt) { sServices.clic(etat, pt); }
Boolean PlugInTutoCharge(EtatPlugIn *etat) { return sServices.tutoCharge(etat); }
void PlugInTutoDessine(EtatPlugIn *etat) { sServices.tutoDessine(etat); }
void PlugInTutoDispose(void) { sServices.tutoDispose(); }
void PlugInTutoClic(void) { sServices.tutoClic(); }
// Plain malloc and free: a block from here goes back through PlugInHoteMemFree, not through the
// handle or pointer calls of the program.
void *PlugInHoteMemAlloc(size_t taille) { return malloc(taille); }
void PlugInHoteMemFree(void *bloc) { free(bloc); }
const char *PlugInHoteAgent(void) { return "???"; }
const char *PlugInTexteVide(void) { return ""; }

void GetVersionLogiciel(char *texte, int32_t taille)
{
    char version[256] = "";
    GetChaineRessourceApp(version, false);
    snprintf(texte, (size_t)taille, "%s", version);
}

void PlugInSetCourant(EtatPlugIn *etat) { sCourant = etat; }
EtatPlugIn *PlugInGetCourant(void) { return sCourant; }
void PlugInSetJoue(EtatPlugIn *etat) { sJoue = etat; }
EtatPlugIn *PlugInGetJoue(void) { return sJoue; }
Boolean PlugInEstEnLecture(void) { return sJoue != nullptr; }
void PlugInDemandeRedessin(void) { sRedessinDemande = 1; }
void PlugInFixeListeHote(ListeJukebox *liste) { sListeHote = liste; }
ListeJukebox *PlugInGetListeHote(void) { return sListeHote; }
Boolean PlugInRedessinDemande(void) { return sRedessinDemande; }
void PlugInFixeVoletMontre(Boolean montre) { sVoletMontre = montre; }
Boolean PlugInGetVoletMontre(void) { return sVoletMontre; }

// The mark in the record tells whether a viewer was made in it before; only then do its pointers
// hold something to free. A null window is accepted, and the pane then counts as hidden.
void PlugInCreeInstance(GrafPort *fenetre)
{
    EtatPlugIn *etat = Etat();
    // What a viewer made before is freed: clearing the record would only
    // drop it.
    if (etat->marque == (uint32_t)kMarqueEtatPlugIn) {
        PlugInDisposeDoc(etat);
        PlugInDisposeMixer(etat);
        PlugInOubliePages(etat);
        PlugInLibereCopiesPartition(etat);
        PlugInLibereItems(etat);
    }
    PlugInEffaceEtat(etat, nullptr);
    // Cleared at allocation. If it fails, the port stays null and PlugInPortFenetre answers null,
    // so drawing leaves the current port as it is.
    GrafPort **bloc = (GrafPort **)NewPtrMemClear(sizeof(GrafPort *) * 4, kTagBlocPort);
    if (bloc)
        *bloc = fenetre;
    if (sFenetre.port)
        DisposePtrMem((Ptr)sFenetre.port);
    sFenetre.port = bloc;
    etat->fenetreHote = &sFenetre;
    PlugInSetCourant(etat);
    sRessourcesHote = CurResFile();
    sVoletMontre = fenetre != nullptr;
    etat->modeAjustement = 0;
    etat->langue = (uint16_t)GetLangueInterface();
    etat->boutonInfos = 0;
    etat->zoom = 1.0f;
    etat->partitionMontree = 1;
    etat->enCache = 1;
    etat->titreMontre = etat->menuMontre = etat->barreTempsMontree = 1;
    etat->antialiasing = 1;
    etat->vueParolesActive = 0;
    etat->boutonPleinEcran = 0;
    // The hover help starts switched off, until PlugInFixeAideSurvol turns it on.
    etat->aideSurvolCoupee = 1;
    etat->boutonCourrierCache = 1;
    etat->afficheDuree = 0;
    etat->afficheTaille = 0;
    etat->deuxPagesPermises = 1;
    etat->grosNumeros = 0;
    etat->rotationCachee = 0;
    etat->couleurs[kCouleurBureau] = PlugInTexteEnCouleur("505050");
    if (!sReglagesGraphiquesFaits) {
        InitReglagesGraphiques(&ReglagesGraphiquesCourants);
        sReglagesGraphiquesFaits = true;
    }
}

// Frees only the block that held the port's address; the port itself belongs to the host.
void PlugInDisposeFenetre(void)
{
    if (sFenetre.port)
        DisposePtrMem((Ptr)sFenetre.port);
    sFenetre.port = nullptr;
}

// Empties the viewer but keeps its window and origin. The three bars are shown again, so a caller
// that wants to keep them hidden must save their flags, as PlugInChargeEntreeJukebox does.
void PlugInVideDocument(void)
{
    EtatPlugIn *etat = Etat();
    PlugInDisposeDoc(etat);
    PlugInDisposeMixer(etat);
    PlugInDisposeParoles(etat);
    PlugInOubliePages(etat);
    PlugInSupprimeCache(etat);
    etat->titre[0] = 0;
    etat->titreMontre = etat->menuMontre = etat->barreTempsMontree = 1;
    etat->documentAffiche = 0;
    etat->dureeJouee = 0;
    // -1 marks no bar selection, and on the next line no range.
    etat->premiereMesureSelection = etat->derniereMesureSelection = -1;
    etat->debutPlage = etat->finPlage = -1;
    // Two pages go with adjustment mode 2, the same pairing that RefaitPages applies.
    if (etat->deuxPages)
        etat->modeAjustement = 2;
    PlugInLibereCopiesPartition(etat);
    etat->nomFichier[0] = 0;
}

// Empties the viewer, sets it up for the entry, then loads the document. On success the entry also
// receives its duration and the document's texts. The result says whether the document was loaded.
Boolean PlugInChargeEntreeJukebox(EntreeJukebox *entree, Boolean redessine, Boolean stop)
{
    EtatPlugIn *etat = Etat();
    if (!entree)
        return false;
    // Playback stops before the document it may be reading is disposed of below.
    if (stop)
        StopLecture(1, 0);
    // PlugInVideDocument turns the three bars on, so their state is kept across the call.
    const uint8_t titre = etat->titreMontre, menu = etat->menuMontre, barre = etat->barreTempsMontree;
    PlugInVideDocument();
    etat->titreMontre = titre, etat->menuMontre = menu, etat->barreTempsMontree = barre;
    etat->numeroItem = entree->itemIndex;
    etat->impressionInterdite = 0;
    etat->page = 1;
    // The viewer sings as the jukebox's switch says, its dialogs in front.
    etat->chantInactif = (uint8_t)!GetChantJukebox();
    etat->placementDialogue = (void *)(intptr_t)-1;
    etat->transpositionEcriteVoulue = etat->transpositionJoueeVoulue = 0;
    etat->tempo = 0;
    etat->porteeParolesCourante = 0;
    etat->sauvegardeInterdite = etat->transpositionInterdite = etat->tempoInterdit = 0;
    etat->chantCoupe = 0;
    etat->metronomeDonne = 1;
    etat->valeurMetronome = etat->metronome;
    etat->garderDocument = 1;
    snprintf(etat->sequenceMesures, sizeof etat->sequenceMesures, "%s", entree->barSequence);
    etat->barreTiree = -1;
    etat->lineairePrepare = 0;
    etat->positionH = 0;
    CopieBornee(etat->nomFichier, sizeof etat->nomFichier, entree->fileName);
    CopieBornee(etat->nomCopieCache, sizeof etat->nomCopieCache, entree->fileName);
    CopieBornee(etat->adressePage, sizeof etat->adressePage, entree->folder);
    CopieBornee(etat->titre, sizeof etat->titre, entree->itemIndex > 0 ? entree->itemTitle : entree->fileName);
    if (entree->mixer) {
        // The viewer works on its own copy of the entry's mixer, so that freeing it leaves the
        // entry's handle valid. The former copy is released first.
        LibereHandle(&etat->mixer);
        etat->mixer = HandToHandMem(entree->mixer, kTagCopieMixerViewer);
    }
    FixeDossierEntree(entree, GetListeJukebox());
    const Boolean charge = PlugInAssureDocument(etat);
    if (charge) {
        if (redessine)
            PlugInRedessine();
        if (etat->mixerOuvert)
            PlugInConstruitMixer(etat);
        PartitionHdl p = etat->document->partitionCourante;
        if (p) {
            const int32_t ms = TicksToMs(p, (uint32_t)GetDernierTempsSequence(p), true);
            // Whole seconds, rounded down: 185400 milliseconds give 185.
            entree->duration = ms / 1000;
        }
        CopieTextesDocument(etat->document, entree);
        PlugInTestePorteesJointes(etat);
    }
    PlugInRelacheDocument(etat);
    return charge;
}

// The origin goes to the state, the right and bottom edges to the window record; PlugInGetRect
// puts the two halves together again. The lyrics view is placed anew because it depends on these
// edges.
void PlugInSetRect(const Rect *rect)
{
    EtatPlugIn *etat = Etat();
    etat->gauche = rect->left;
    etat->haut = rect->top;
    sFenetre.origineH = sFenetre.origineV = 0;
    sFenetre.droite = rect->right;
    sFenetre.bas = rect->bottom;
    sFenetre.clipHaut = sFenetre.clipGauche = 0;
    sFenetre.clipBas = rect->bottom;
    sFenetre.clipDroite = rect->right;
    etat->fenetreHote = &sFenetre;
    if (etat->vueParolesPresente && etat->vueParolesActive)
        PlugInPlaceParoles(etat);
}

void PlugInGetRect(Rect *rect)
{
    EtatPlugIn *etat = Etat();
    rect->top = etat->haut;
    rect->left = etat->gauche;
    rect->bottom = sFenetre.bas;
    rect->right = sFenetre.droite;
}

void PlugInSetRectItem(void *dialogue, int16_t item)
{
    Rect r;
    GetRectItem((DialogPtr)dialogue, item, &r);
    PlugInSetRect(&r);
}

void PlugInRedessine(void)
{
    if (!sVoletMontre)
        return;
    EtatPlugIn *etat = Etat();
    PenNormal();
    // The background is painted only while no document is shown or sansPages is set; otherwise the
    // parts are drawn over what is there.
    PlugInDoDraw(etat, !etat->documentAffiche || etat->sansPages);
}

void PlugInFixeCouleurFond(void)
{
    RGBColor c = {0x0A00, 0x2E00, 0x0200};
    RGBBackColor(&c);
}

// A negative number keeps the present colours and counts as success.
Boolean PlugInChoisitCouleurs(int16_t n) { return n < 0 ? true : PlugInSetSkin(Etat(), n); }
void PlugInCouleursParDefaut(void) { PlugInInitCouleurs(Etat()); }

// This getter and the four below answer 0 until a document is shown, whatever the state already
// holds, while the two setters after them write in any case.
Boolean PlugInGetDeuxPages(void) { return Etat()->documentAffiche ? Etat()->deuxPages : 0; }
Boolean PlugInGetBarres(void) { return Etat()->documentAffiche ? Etat()->menuMontre : 0; }
uint16_t PlugInGetRotation(void) { return Etat()->documentAffiche ? Etat()->rotation : 0; }
Boolean PlugInGetMetronome(void) { return Etat()->documentAffiche ? Etat()->metronome : 0; }
int16_t PlugInGetMesuresMetronome(void) { return Etat()->documentAffiche ? Etat()->mesuresDecompte : 0; }
void PlugInFixeMetronome(Boolean actif) { Etat()->metronome = actif; }
void PlugInFixeMesuresMetronome(int16_t mesures) { Etat()->mesuresDecompte = mesures; }

// What the program's event loop loads before its first document and the
// viewer's player needs as much: the sound base (its instruments' samples),
// the sound devices and their formats, the graphic setup, the preferences (volume, playing options), the digital
// output (its voice budget: without it no voice can sound) and its
// effects, and the MIDI output's advanced settings. Untouched settings give
// their defaults, as in a first run of the program.
static void ChargeReglagesLecture(void)
{
    FermeBaseSon();
    // Defaults come before the files are read, so that what the files hold is laid over them; the
    // other order would wipe out the values read.
    InitPreferencesParDefaut();
    LitConfigurationMaterielle(1);
    LitFichierReglagesGraphiques();
    LitPreferences();
    LitConfigurationDigit();
    LitReglagesProcess(1);
    LitConfigurationDuzorIvad();
}

// May be called again: the start-up runs once, but the resource file is tested each time, so a
// later call can still succeed.
Boolean PlugInDemarreHote(void)
{
    static Boolean demarre;
    if (!demarre) {
        // Both playback locks exist before the player's clock can take them.
        CreeSectionsLecture();
        InitToolboxEtLangue();
        ChargeReglagesLecture();
        demarre = true;
    }
    return PlugInFichierRessources() >= 0;
}

// Splits the path at its last slash into folder and name, then loads the document. A null path
// returns before the present document is touched.
Boolean PlugInChargeFichier(const char *chemin)
{
    EtatPlugIn *etat = Etat();
    if (!chemin)
        return false;
    PlugInVideDocument();
    const char *barre = strrchr(chemin, '/');
    const char *nom = barre ? barre + 1 : chemin;
    CopieBornee(etat->nomFichier, sizeof etat->nomFichier, nom);
    CopieBornee(etat->nomCopieCache, sizeof etat->nomCopieCache, nom);
    char dossier[sizeof etat->adressePage];
    // The length of the folder with its slash: for /music/duo it is 7, and the copy gets a limit
    // of 8 for the closing zero. Without a slash it is 0, so the folder is empty and the current
    // directory stays as it is.
    const size_t n = barre ? (size_t)(barre - chemin) + 1 : 0;
    CopieBornee(dossier, n + 1 < sizeof dossier ? n + 1 : sizeof dossier, chemin);
    CopieBornee(etat->adressePage, sizeof etat->adressePage, dossier);
    if (dossier[0])
        TeloSetCurrentDir(dossier);
    etat->enCache = 1;
    etat->garderDocument = 1;
    const Boolean charge = PlugInAssureDocument(etat);
    // The bands take a width and a height, while the window record holds edges, hence the
    // subtractions. This is done even when loading failed.
    PlugInAdapteBandes(etat, (int16_t)(sFenetre.droite - etat->gauche), (int16_t)(sFenetre.bas - etat->haut));
    return charge;
}

// To be called regularly by the host. The sequence mode is copied at each pass, so a change made
// in the jukebox reaches the viewer's list at the next one.
void PlugInIdle(void)
{
    EtatPlugIn *etat = Etat();
    CarboniseValideUpdate();
    // The list of items the viewer shows follows the jukebox's sequence mode.
    if (etat->listeItems && sListeHote)
        etat->listeItems->sequenceMode = sListeHote->sequenceMode;
    if (sVoletMontre)
        PlugInTacheIdle(etat);
}

void PlugInAdapteFenetre(int16_t largeur, int16_t hauteur)
{
    EtatPlugIn *etat = Etat();
    // The window's new size: the viewer keeps its origin and reaches the
    // window's right and bottom edges.
    Rect r = {etat->haut, etat->gauche, hauteur, largeur};
    PlugInSetRect(&r);
    // Sizes from the viewer's own origin: a window 800 wide with the viewer starting at 10 leaves
    // 790.
    PlugInAdapteBandes(etat, (int16_t)(largeur - etat->gauche), (int16_t)(hauteur - etat->haut));
    PlugInOubliePages(etat);
}

// The field has the opposite sense, 1 meaning that the help is cut off.
void PlugInFixeAideSurvol(Boolean actif) { Etat()->aideSurvolCoupee = !actif; }
Boolean PlugInAideAffichee(void) { return PlugInBoiteAideMontree(); }

void PlugInGetDisposition(int32_t *rangees, int32_t *parRangee, int32_t *largeurBouton, int32_t *hautBoutons)
{
    EtatPlugIn *etat = Etat();
    // Brings the button layout up to date before its fields are read. The last result is the
    // vertical position of the first row, below the title and the margin.
    PlugInMajBoutons(etat);
    *rangees = etat->nbRangees;
    *parRangee = etat->boutonsParRangee;
    *largeurBouton = etat->largeurBouton;
    *hautBoutons = etat->haut + PlugInHauteurTitre(etat) + etat->margeBoutons;
}

// Draws the whole viewer into an offscreen port of the window's size and writes that as a PNG
// file. It needs an attached window that is not empty.
Boolean PlugInSauvePng(const char *chemin)
{
    EtatPlugIn *etat = Etat();
    const int16_t w = sFenetre.droite, h = sFenetre.bas;
    if (w <= 0 || h <= 0 || !sFenetre.port)
        return false;
    GrafPtr sauve = qd.thePort;
    GrafPtr off = TeloCreatePortOffscreen(w, h, 32);
    if (!off)
        return false;
    // For the length of one drawing the window's block points to the offscreen port, so
    // PlugInDoDraw selects it without knowing. The host's port must be back before anything else
    // draws.
    GrafPort *hote = *sFenetre.port;
    *sFenetre.port = off;
    PlugInOubliePages(etat);
    PlugInDoDraw(etat, true);
    *sFenetre.port = hote;
    const Boolean ok = EcritPngOffscreen(off, chemin);
    // The former port is selected before the offscreen one is closed, so the current port never
    // refers to one that is gone.
    _SetPort(sauve);
    TeloClosePortOffscreen(off);
    return ok;
}

// A negative value leaves its setting as it is; for the page and the zoom, 0 does too. A zoom wins
// over an adjustment given in the same call, because it sets the mode to kModeAjustementAucun. Of
// the rotation only two bits count, so 5 becomes 1.
void PlugInFixeAffichage(int16_t ajustement, float zoom, int16_t deuxPages, int16_t rotation, int16_t antialiasing,
                         int16_t page)
{
    EtatPlugIn *etat = Etat();
    if (page > 0)
        etat->page = page;
    if (ajustement >= 0)
        etat->modeAjustement = (uint16_t)ajustement;
    if (zoom > 0) {
        etat->zoom = zoom;
        etat->modeAjustement = kModeAjustementAucun;
    }
    if (deuxPages >= 0)
        etat->deuxPages = (uint8_t)(deuxPages != 0);
    if (rotation >= 0)
        etat->rotation = (uint16_t)(rotation & 3);
    if (antialiasing >= 0)
        etat->antialiasing = (uint32_t)antialiasing;
    PlugInOubliePages(etat);
    PlugInRazDefilement(etat);
    // The page is placed once so that the scroll maxima see its extent.
    PlugInRedessine();
    PlugInCalculeDefilement(etat, true);
    PlugInRedessine();
}

// Offers the click to each region in turn, and the first that takes it ends the search. The mixer
// panel comes first, as it is drawn over the rest. The result says whether a region took the
// click.
Boolean PlugInClicLocal(Point pt)
{
    EtatPlugIn *etat = Etat();
    if (!sVoletMontre)
        return false;
    GrafPtr sauve = qd.thePort;
    if (GrafPtr port = PlugInPortFenetre(etat))
        _SetPort(port);
    Boolean pris = etat->mixerOuvert && PlugClickMixer(etat, pt);
    if (!pris && etat->menuMontre) {
        const int16_t commande = PlugInTrouveBouton(etat, pt, false, nullptr);
        // A button whose command answers false leaves the click free for the regions tested next.
        pris = commande >= 0 && PlugInExecuteCommande(etat, commande);
        // The buttons show the state the command left.
        if (pris)
            PlugInDessineBoutons(etat);
    }
    pris = pris || PlugInClickBarres(etat, pt) || PlugInClicBarreTemps(etat, pt) || PlugInClicClavier(etat, pt);
    // The lyrics view's regions, in the dispatcher's order.
    if (!pris && etat->vueParolesPresente && etat->vueParolesActive)
        pris = PlugInClicBarresParoles(etat, pt) || PlugInMenuParoles(etat, pt) || PlugInCliqueBarreParoles(etat, pt) ||
               PlugInCliqueBandeChant(etat, pt) || PlugInCliqueParoles(etat, pt);
    _SetPort(sauve);
    return pris;
}

void PlugInGetEtatPages(int32_t valeurs[kNbValeursEtatPages])
{
    EtatPlugIn *etat = Etat();
    Rect temps, barre;
    PlugInRectBarreTemps(etat, &temps);
    PlugInGetRectBarre(etat, false, &barre);
    const int32_t v[kNbValeursEtatPages] = {etat->page,
                                            etat->nbPages,
                                            (int32_t)(etat->zoom * 1000),
                                            (int32_t)(etat->echelleH * 1000000),
                                            etat->pageCourante.top,
                                            etat->pageCourante.left,
                                            etat->pageCourante.bottom,
                                            etat->pageCourante.right,
                                            etat->positionV,
                                            etat->maximumV,
                                            etat->positionH,
                                            etat->maximumH,
                                            etat->rectCurseur.top,
                                            etat->rectCurseur.left,
                                            etat->rectCurseur.bottom,
                                            etat->rectCurseur.right,
                                            PlugInGetJoue() == etat,
                                            (int32_t)etat->dureeJouee,
                                            temps.top,
                                            temps.bottom,
                                            barre.top,
                                            barre.bottom,
                                            PlugInGetJoue() == etat
                                                ? PlugInTicksEnMs(etat, PlugInTempsJoueCourant(etat), true)
                                                : -1,
                                            etat->unePage,
                                            (int32_t)etat->nbEnregistrementsPages,
                                            etat->commandes[kCmdParoles].presente
                                                ? (int32_t)etat->commandes[kCmdParoles].position
                                                : -1,
                                            etat->vueParolesActive};
    memcpy(valeurs, v, sizeof v);
}

// Needs a page already placed by a drawing, since its rectangle is the target. The picture is
// recorded through the preview slot, as in PlugInCreatePictPage, then drawn alone on white in an
// image of the window's size.
Boolean PlugInSauvePngImpression(const char *chemin, int16_t page)
{
    EtatPlugIn *etat = Etat();
    const Rect cible = etat->pageCourante;
    const int16_t w = sFenetre.droite, h = sFenetre.bas;
    // The document is asked for last, so the earlier refusals return with nothing to release.
    if (w <= 0 || h <= 0 || EmptyRect(&cible) || !PlugInAssureDocument(etat))
        return false;
    // The page as the print command's page drawer records it for the print
    // preview, on the document's page at the layout's resolution, drawn
    // straight into the page's rectangle, with no smoothing.
    SDoc *doc = etat->document;
    PageSetup infos[2];
    memset(infos, 0, sizeof infos);
    infos[0].resolutionV = infos[0].resolutionH = 72;
    GetRectPageDocument(doc, &infos[0].page);
    infos[1] = infos[0];
    GrafPtr avant = qd.thePort;
    if (doc->portFenetre)
        _SetPort(doc->portFenetre);
    Handle apercu = PrendPicturePreview();
    EnregistrePageApercu(doc, nullptr, infos, DessinePageImpressionVue, GetReglagesPage, page, etat->nbPages);
    Handle image = PrendPicturePreview();
    SetPicturePreview(apercu);
    _SetPort(avant);
    // The picture is complete on its own, so the document can go before it is drawn.
    PlugInRelacheDocument(etat);
    if (!image)
        return false;
    GrafPtr sauve = qd.thePort;
    GrafPtr off = TeloCreatePortOffscreen(w, h, 32);
    Boolean ok = false;
    if (off) {
        _SetPort(off);
        Rect tout = {0, 0, h, w};
        BackColor(30);
        EraseRect(&tout);
        DrawUTFPicture(image, &cible);
        ok = EcritPngOffscreen(off, chemin);
        TeloClosePortOffscreen(off);
    }
    // Reached with or without an offscreen port, so the picture is freed either way.
    KillPicture(image);
    _SetPort(sauve);
    return ok;
}

} // extern "C"

// ---- Events, commands and settings ----

namespace {

// Entry points act on the shown document only.
Boolean Montre(void) { return Etat()->documentAffiche != 0; }

// The port of the host window made current for the time of an entry.
struct PortHote {
    // The port that was current at the start; when null, nothing is put back at the end.
    GrafPtr sauve;
    PortHote() : sauve(qd.thePort)
    {
        if (GrafPtr p = PlugInPortFenetre(Etat()))
            _SetPort(p);
    }
    // Runs after the return expression has been worked out, so a line such as return
    // PlugInFixePage(etat, page) still draws in the host's port.
    ~PortHote()
    {
        if (sauve)
            _SetPort(sauve);
    }
};

// The string list of the hover help by interface language index.
int16_t ListeAide(int16_t langue)
{
    // Languages without a list of their own, and indexes outside the table, use 341; index 3, for
    // instance, uses 342.
    static const int16_t kListes[] = {340, 341, 341, 342, 343, 341, 341, 344};
    return langue >= 0 && langue < 8 ? kListes[langue] : 341;
}

// A value slider drawn over the toolbar at the button of `commande`, gone
// 120 ticks later when the toolbar band exists.
void MontreValeur(EtatPlugIn *etat, int16_t commande, int16_t valeur, int16_t minimum, int16_t maximum,
                  int16_t largeur)
{
    const CommandePlugIn &c = etat->commandes[commande];
    if (!etat->menuMontre || !c.presente)
        return;
    Rect bouton;
    PlugInRectBouton(etat, c.position, &bouton);
    // The slider is centred on its button: from 100 to 130 the middle is 115, and a width of 120
    // gives 55 to 175.
    const int16_t milieu = (int16_t)((bouton.left + bouton.right) / 2);
    Rect r = {(int16_t)(bouton.top + 2), (int16_t)(milieu - largeur / 2), (int16_t)(bouton.top + 2 + 12),
              (int16_t)(milieu + largeur / 2)};
    PlugInDessineGlissiere(valeur, &r, minimum, maximum);
    Rect bande;
    if (PlugInRectBoutons(etat, &bande)) {
        // The whole toolbar band is noted, not only the slider, because the slider may reach over
        // neighbouring buttons. 120 ticks are two seconds.
        etat->zoneValeur = bande;
        etat->tickMasqueValeur = TickCount() + 120;
    }
}

} // namespace

extern "C" {

void PlugInGetMouse(EtatPlugIn *, Point *pt) { GetMouse(pt); }

void PlugInClic(void *, Boolean permetTitre)
{
    EtatPlugIn *etat = Etat();
    if (!Montre())
        return;
    PortHote port;
    Point pt;
    GetMouse(&pt);
    // The title is tested first and ends the entry: such a click zooms the jukebox viewer and is
    // not passed on.
    if (permetTitre && PlugInDansTitre(etat, pt)) {
        ZoomJukeboxVisionneuse(GetDialogueJukebox());
        return;
    }
    Point global = pt;
    // PlugInTraiteClic takes the point in global coordinates, whereas the title test above uses
    // local ones.
    LocalToGlobal(&global);
    PlugInTraiteClic(etat, global);
    if (sRedessinDemande) {
        // Cleared before drawing, so a request made during the redraw is kept for the next click.
        sRedessinDemande = 0;
        PlugInOubliePages(etat);
        PlugInDoDraw(etat, true);
    }
    // The click may have changed the viewer's singing switch, so the jukebox's own is set to
    // match.
    FixeChantJukebox(!etat->chantInactif);
    CarboniseValideUpdate();
}

void PlugInGetAideSouris(char *texte, int32_t taille)
{
    EtatPlugIn *etat = Etat();
    if (taille <= 0)
        return;
    texte[0] = 0;
    PortHote port;
    Point pt;
    GetMouse(&pt);
    uint8_t alternative = 0;
    const int16_t slot = etat->menuMontre ? PlugInTrouveBouton(etat, pt, true, &alternative) : (int16_t)-1;
    if (slot < 0) {
        snprintf(texte, (size_t)taille, "%s", PlugInTexteVide());
        return;
    }
    // Two strings for each button, counted from 1: button 4 uses 9, or 10 in its alternative
    // state.
    const char *s = GetIndChaineUTF(ListeAide(GetLangueInterface()), (int16_t)(2 * slot + (alternative ? 2 : 1)));
    snprintf(texte, (size_t)taille, "%s", s ? s : "");
}

Boolean PlugInCmdAvancePage(int16_t delta)
{
    if (!sVoletMontre)
        return true;
    PortHote port;
    return PlugInChangePage(Etat(), delta);
}

// In the lyrics view the number is a staff counted from 0, otherwise a page counted from 1. The
// lower limit is applied last, so with no pages at all the result is 1, and with no staves 0.
Boolean PlugInCmdAllerPage(int16_t page)
{
    EtatPlugIn *etat = Etat();
    if (etat->vueParolesPresente && etat->vueParolesActive) {
        if (page > etat->nbPorteesParoles - 1)
            page = (int16_t)(etat->nbPorteesParoles - 1);
        if (page < 0)
            page = 0;
    } else {
        if (page > etat->nbPages)
            page = etat->nbPages;
        if (page < 1)
            page = 1;
    }
    // A hidden pane refuses nothing: the entry answers true and the page stays unchanged.
    if (!sVoletMontre)
        return true;
    PortHote port;
    return PlugInFixePage(etat, page);
}

void PlugInCmdZoom(Boolean plus)
{
    PortHote port;
    PlugInPasZoom(Etat(), plus);
}

// Changes only the flag, which shows at the next drawing. The recorded pages stay valid, because
// the inversion is applied on screen after they are drawn.
void PlugInCmdInversion(void) { Etat()->couleursInversees = (uint8_t)!Etat()->couleursInversees; }

void PlugInCmdMixer(void)
{
    if (!Montre())
        return;
    PortHote port;
    PlugInBasculeMixer(Etat());
}

// The volume is applied even with no document shown; only the drawing depends on one.
void PlugInCmdVolume(int16_t volume)
{
    EtatPlugIn *etat = Etat();
    PortHote port;
    PlugInAppliqueVolume(etat, volume);
    if (Montre()) {
        PlugInDessineBoutons(etat);
        // Drawn after the buttons because it lies over them. It shows the volume read back and not
        // the one asked for.
        MontreValeur(etat, kCmdVolume, PlugInGetVolumeSortie(), 0, 200, 120);
        PlugInDessineBarreTemps(etat, false);
    }
    CarboniseValideUpdate();
}

void PlugInCmdInverseMetronome(void)
{
    if (!Montre())
        return;
    PortHote port;
    PlugInInverseMetronome(Etat());
    PlugInDessineBoutons(Etat());
}

void PlugInCmdMetronome(Boolean actif)
{
    if (!Montre())
        return;
    PortHote port;
    PlugInFixeMetronomeEtat(Etat(), actif);
    PlugInDessineBoutons(Etat());
}

void PlugInCmdTempo(Boolean plusVite)
{
    EtatPlugIn *etat = Etat();
    if (!Montre())
        return;
    int32_t tempo = etat->tempo + (plusVite ? 10 : -10);
    // Steps of 10 held between 10 and 300: from 295, a step up gives 305 and is cut to 300.
    tempo = tempo < 10 ? 10 : tempo > 300 ? 300 : tempo;
    etat->tempo = (int16_t)tempo;
    PortHote port;
    PlugInAppliqueTempo(etat);
    MontreValeur(etat, kCmdTempo, etat->tempo, 10, 300, 160);
    PlugInDessineBarreTemps(etat, false);
}

void PlugInCmdJoueOuPause(void)
{
    if (!Montre())
        return;
    PortHote port;
    PlugInJoueOuPause(Etat());
}

// Stays in this function for as long as one of the two keys is held, so the loop itself must keep
// the window and title up to date. It returns at once when PlugInDebutAvanceRapide left no suivi.
void PlugInCmdAvanceRapide(int16_t pas)
{
    EtatPlugIn *etat = Etat();
    if (!Montre())
        return;
    PortHote port;
    PlugInDebutAvanceRapide(etat, pas);
    if (!etat->suivi)
        return;
    enum { kToucheAvant = 87, kToucheArriere = 88 };
    // Key k is bit k mod 8 of byte k / 8 of the key map.
    auto enfoncee = [](int k) { return (telo_KeyMap[k / 8] >> (k % 8)) & 1; };
    // Key 87 is bit 7 of byte 10, key 88 bit 0 of byte 11.
    while (enfoncee(kToucheAvant) || enfoncee(kToucheArriere)) {
        PlugInPasAvanceRapide(etat, true);
        CarboniseValideUpdate();
        // Only the page view follows the position by page; the linear and lyrics views are left
        // out.
        if (!etat->vueLineaire && !(etat->vueParolesPresente && etat->vueParolesActive))
            PlugInSuitLecturePage(etat);
        PlugInMajTitre(etat);
        CarboniseValideUpdate();
    }
    // The closing step, with false, still needs suivi, so the field is cleared after it.
    PlugInPasAvanceRapide(etat, false);
    etat->suivi = nullptr;
}

void PlugInCmdVue(Boolean suivante)
{
    if (!Montre())
        return;
    PortHote port;
    PlugInChangeVue(Etat(), suivante ? 1 : -1);
}

void PlugInCmdVueSeule(void)
{
    if (!Montre())
        return;
    PortHote port;
    PlugInBasculeVueSeule(Etat());
    PlugInDessineBoutons(Etat());
    CarboniseValideUpdate();
}

// After a change of the page layout: two pages fit the window, and a
// shown viewer makes its pages again.
static void RefaitPages(EtatPlugIn *etat)
{
    // Set even when no document is shown, so the mode already fits the pair when one appears.
    if (etat->deuxPages)
        etat->modeAjustement = 2;
    if (!Montre())
        return;
    PortHote port;
    PlugInOubliePages(etat);
    PlugInRedessine();
}

void PlugInSetDeuxPages(Boolean deuxPages)
{
    EtatPlugIn *etat = Etat();
    etat->deuxPages = (uint8_t)(deuxPages != 0);
    RefaitPages(etat);
}

void PlugInSetBarres(Boolean barres)
{
    EtatPlugIn *etat = Etat();
    etat->titreMontre = etat->menuMontre = etat->barreTempsMontree = (uint8_t)(barres != 0);
    // The bars take height from the page area, so the pages are made again.
    RefaitPages(etat);
}

void PlugInSetRotation(int16_t quarts)
{
    EtatPlugIn *etat = Etat();
    // Meant for steps of one turn: -1 goes to 3 and 4 to 0. It is not a remainder, so 6 also gives
    // 0.
    etat->rotation = (uint16_t)(quarts < 0 ? 3 : quarts >= 4 ? 0 : quarts);
    RefaitPages(etat);
}

void PlugInCmdTexte(void)
{
    if (!Montre())
        return;
    PortHote port;
    PlugInBasculeParoles(Etat());
    CarboniseValideUpdate();
}

void PlugInCmdJoue(void)
{
    EtatPlugIn *etat = Etat();
    if (!Montre())
        return;
    PortHote port;
    PlugInJoue(etat);
    // The jukebox sings only when neither of the viewer's two flags, cut or inactive, forbids it.
    FixeChantJukebox(!etat->chantCoupe && !etat->chantInactif);
    PlugInDessineBoutons(etat);
}

// With viewer true it acts through the viewer and needs a shown document; otherwise it stops
// playback directly.
void PlugInCmdStop(Boolean viewer)
{
    EtatPlugIn *etat = Etat();
    if (viewer) {
        if (!Montre())
            return;
        PortHote port;
        PlugInArrete(etat, true);
        PlugInDessineBoutons(etat);
        return;
    }
    // Without this, the next PlugInCmdPause(false) would take the stopped piece for a paused one
    // and try to resume it.
    etat->positionPause = 0;
    StopLecture(1, 0);
}

void PlugInCmdPause(Boolean viewer)
{
    EtatPlugIn *etat = Etat();
    if (viewer) {
        if (!Montre())
            return;
        PortHote port;
        PlugInJoueOuPause(etat);
        PlugInDessineBoutons(etat);
        return;
    }
    SDoc *joue = DocumentPane(GetDocumentJoue());
    PartitionHdl p = joue ? joue->partitionCourante : nullptr;
    // A position other than 0 also means paused, so one call suspends and the next resumes. It is
    // cleared even when no score is left to resume.
    if (etat->positionPause) {
        if (p)
            ReprendLecture(p);
        etat->positionPause = 0;
    } else if (p) {
        const int32_t position = GetPositionLecture();
        // A pause at the very start is stored as 1, since 0 would read as not paused.
        etat->positionPause = (uint32_t)(position < 1 ? 1 : position);
        SuspendLecture(p);
    }
}

} // extern "C"
