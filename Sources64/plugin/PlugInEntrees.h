// The viewer's entry points, called by its host (the jukebox pane, or an
// outside program that loads the viewer library): the life cycle of the
// viewer, its geometry, drawing, and the services it asks of the host,
// each with a fixed answer that a host may replace. They have C linkage so
// that the viewer library exports them under these names. Main thread only.
#pragma once

#include "TeloTypes.h"

struct EtatPlugIn;
struct EntreeJukebox;
struct ListeJukebox;
struct GrafPort;
struct WindowRecord;

#pragma pack(push, 1)
// The host window as the viewer sees it: its port (in a small block), an
// origin always 0, the right and bottom edges, and the clip rectangle.
struct FenetrePlugIn {
    GrafPort **port;
    int16_t origineH, origineV;
    int16_t droite, bas;
    int16_t clipHaut, clipGauche, clipBas, clipDroite;
};
#pragma pack(pop)

// What the viewer asks of its host. Every member has a fixed answer (the
// one met without a browser host); a host replaces the members it serves.
struct ServicesHotePlugIn {
    int32_t (*getURL)(void *instance, const char *url, const char *cible); // -1
    void (*statut)(void *instance, const char *texte);
    int16_t (*langue)(EtatPlugIn *etat);                                    // 0
    Boolean (*navigateur)(EtatPlugIn *etat, char *texte, int32_t taille);   // false
    void (*ouvrePage)(EtatPlugIn *etat, const char *url);
    void (*clic)(EtatPlugIn *etat, Point pt);
    Boolean (*tutoCharge)(EtatPlugIn *etat);                                // false
    void (*tutoDessine)(EtatPlugIn *etat);
    void (*tutoDispose)(void);
    void (*tutoClic)(void);
};

extern "C" {

// Life cycle.
void PlugInCreeInstance(GrafPort *fenetre);
void PlugInDisposeFenetre(void);
void PlugInVideDocument(void);
Boolean PlugInChargeEntreeJukebox(EntreeJukebox *entree, Boolean redessine, Boolean stop);

// Geometry: rect is top, left, bottom, right.
void PlugInSetRect(const Rect *rect);
void PlugInGetRect(Rect *rect);
void PlugInSetRectItem(void *dialogue, int16_t item);

// Drawing: the whole viewer when its pane is shown.
void PlugInRedessine(void);
// Whether the viewer's pane is shown (a host with a window shows it).
void PlugInFixeVoletMontre(Boolean montre);
Boolean PlugInGetVoletMontre(void);
void PlugInFixeCouleurFond(void);
Boolean PlugInChoisitCouleurs(int16_t n);
void PlugInCouleursParDefaut(void);

// The viewers of the process: the current one, and the one playing.
void PlugInSetCourant(EtatPlugIn *etat);
EtatPlugIn *PlugInGetCourant(void);
void PlugInSetJoue(EtatPlugIn *etat);
EtatPlugIn *PlugInGetJoue(void);
Boolean PlugInEstEnLecture(void);
void PlugInDemandeRedessin(void);
// The list of the host that shows the viewer (the jukebox's), whose
// sequence the viewer follows at the end of its document; null for none.
void PlugInFixeListeHote(ListeJukebox *liste);
ListeJukebox *PlugInGetListeHote(void);
Boolean PlugInRedessinDemande(void);

// Settings a host reads back; 0 while no document is shown.
Boolean PlugInGetDeuxPages(void);
Boolean PlugInGetBarres(void);
uint16_t PlugInGetRotation(void);
Boolean PlugInGetMetronome(void);
int16_t PlugInGetMesuresMetronome(void);
void PlugInFixeMetronome(Boolean actif);
void PlugInFixeMesuresMetronome(int16_t mesures);

// Events: a press in the viewer (the title band zooms the jukebox window
// when allowTitle), the hover help text at the mouse, the mouse in local
// coordinates of the current port.
void PlugInClic(void *fenetre, Boolean permetTitre);
void PlugInGetAideSouris(char *texte, int32_t taille);
void PlugInGetMouse(EtatPlugIn *etat, Point *pt);

// Commands and settings; each does nothing, or answers 0, while no
// document is shown, except the page steps, zoom, inversion, volume, the
// metronome setters, stop and pause.
Boolean PlugInCmdAvancePage(int16_t delta);
Boolean PlugInCmdAllerPage(int16_t page);
void PlugInCmdZoom(Boolean plus);
void PlugInCmdInversion(void);
void PlugInCmdMixer(void);
void PlugInCmdVolume(int16_t volume);
void PlugInCmdInverseMetronome(void);
void PlugInCmdMetronome(Boolean actif);
void PlugInCmdTempo(Boolean plusVite);
void PlugInCmdJoueOuPause(void);
void PlugInCmdAvanceRapide(int16_t pas);
void PlugInCmdVue(Boolean suivante);
void PlugInCmdVueSeule(void);
void PlugInSetDeuxPages(Boolean deuxPages);
void PlugInSetBarres(Boolean barres);
void PlugInSetRotation(int16_t quarts);
void PlugInCmdTexte(void);
void PlugInCmdJoue(void);
void PlugInCmdStop(Boolean viewer);
void PlugInCmdPause(Boolean viewer);

// The host services: the host's own set (null members keep the fixed
// answers), and the calls the viewer makes through them.
void PlugInFixeServicesHote(const ServicesHotePlugIn *services);
int32_t NPN_GetURL(void *instance, const char *url, const char *cible);
void PlugInHoteStatut(void *instance, const char *texte);
int16_t PlugInHoteLangue(EtatPlugIn *etat);
Boolean PlugInHoteNavigateur(EtatPlugIn *etat, char *texte, int32_t taille);
void PlugInHoteOuvrePage(EtatPlugIn *etat, const char *url);
void PlugInClicHote(EtatPlugIn *etat, Point pt);
Boolean PlugInTutoCharge(EtatPlugIn *etat);
void PlugInTutoDessine(EtatPlugIn *etat);
void PlugInTutoDispose(void);
void PlugInTutoClic(void);
void *PlugInHoteMemAlloc(size_t taille);
void PlugInHoteMemFree(void *bloc);
const char *PlugInHoteAgent(void);
const char *PlugInTexteVide(void);
void GetVersionLogiciel(char *texte, int32_t taille);

// For a host that embeds the viewer from outside the program: starts the
// program's toolbox, folders and resources once (false when its resources
// are missing); shows a local file as a browser host shows the file it
// downloaded; the idle work (hover help) of the viewer; the toolbar's
// layout; and the viewer area drawn whole into a PNG file.
Boolean PlugInDemarreHote(void);
Boolean PlugInChargeFichier(const char *chemin);
void PlugInIdle(void);
void PlugInAdapteFenetre(int16_t largeur, int16_t hauteur);
void PlugInGetDisposition(int32_t *rangees, int32_t *parRangee, int32_t *largeurBouton, int32_t *hautBoutons);
Boolean PlugInSauvePng(const char *chemin);
// Hover help on or off (a new viewer has it off), and whether its box is
// on screen.
void PlugInFixeAideSurvol(Boolean actif);
Boolean PlugInAideAffichee(void);
// The page view's settings a host may change (negative or 0: unchanged):
// the fit mode, a zoom (which ends any fit), two pages, the rotation, the
// antialiasing and the page; the pages are placed and drawn again.
void PlugInFixeAffichage(int16_t ajustement, float zoom, int16_t deuxPages, int16_t rotation, int16_t antialiasing,
                         int16_t page);
// A press at a point of the viewer (local coordinates): offered to the
// scroll bars, then to the time bar; true when one took it. The tracking
// then runs on the idle turns while the button is held.
Boolean PlugInClicLocal(Point pt);
// The page view's state: page, page count, zoom x 1000, scale x 10^6 (pixels
// per page unit), the current page's rectangle on screen (top, left,
// bottom, right), vertical position and maximum, horizontal position and
// maximum, the play bar's rectangle, whether this viewer plays, the played
// duration in milliseconds, the time bar's top and bottom, the vertical
// scroll bar's, the played position in milliseconds (-1 while this viewer
// does not play), whether a pair showed one page only, how many times
// the shown pages were recorded, the lyrics button's place among the
// buttons shown (-1 without one) and whether the lyrics view is shown.
enum { kNbValeursEtatPages = 27 };
void PlugInGetEtatPages(int32_t valeurs[kNbValeursEtatPages]);
// Page `page` as the print loop records it, drawn where the viewer shows
// its current page, into a PNG the size of the viewer.
Boolean PlugInSauvePngImpression(const char *chemin, int16_t page);

} // extern "C"

// The viewer's resource file "PlugIn.rsr" (labels, help, icons, its
// document window), opened on first need; negative when missing. The
// bracket makes it current and puts the previous current file back.
int16_t PlugInFichierRessources(void);
void PlugInFermeFichierRessources(void);
struct RessourcesPlugIn {
    int16_t precedent;
    RessourcesPlugIn();
    ~RessourcesPlugIn();
};

// The host window's right and bottom edges (0 without a window).
int16_t PlugInDroiteFenetre(const EtatPlugIn *etat);
int16_t PlugInBasFenetre(const EtatPlugIn *etat);
// The host window's port, null without one.
GrafPort *PlugInPortFenetre(const EtatPlugIn *etat);
