// The viewer's lyrics view: the lyrics of one lyric staff as a styled text
// in place of the pages, a green marker gliding from syllable to syllable
// while the score plays, the text scrolling with it and a countdown box
// before a long wait; the control bar under the text with the balance
// switch and slider and its grip; a click in the text choosing the range
// to play, the right button's copy and save menu; and the strip above the
// text that shows the sung staff around the played time. One view for the
// process. Main thread only.
#pragma once

#include "TeloTypes.h"

struct EtatPlugIn;

enum {
    kHauteurBarreParolesMin = 8,
    kHauteurBarreParolesMax = 64,
    kHauteurBarreParolesDefaut = 32,
    kHauteurBandeChantMin = 8,
    kHauteurBandeChantDefaut = 64,
    kBalanceParolesMax = 2047,
    kBalanceParolesMilieu = 1024,
    kLargeurBoutonBalance = 44,
    kIconePoigneeParoles = 3012,
    kAttenteDecompteMin = 5000, // ms: a shorter wait shows no countdown
    kVitesseMarqueurMax = 12
};

// The lyrics text of the current lyric staff, built afresh (none when the
// staff has no lyrics); its layout, scroll extent and drawing.
void PlugInConstruitParoles(EtatPlugIn *etat);
void PlugInDisposeParoles(EtatPlugIn *etat);
void PlugInPlaceParoles(EtatPlugIn *etat);
void PlugInInitDefilementParoles(EtatPlugIn *etat);
void PlugInDessineParoles(EtatPlugIn *etat, Boolean avecBarre);
// The follow step at played time t (ticks): the marker, the countdown, the
// scrolling and the strip. Answers whether the lyrics view is shown (it
// then takes the played time from the page view).
Boolean PlugInSuitParoles(EtatPlugIn *etat, int32_t t);
// The countdown box for a wait of `ms` milliseconds before the next
// syllable: shown from a wait above 5 s, filled as it runs out.
void PlugInDessineDecompte(EtatPlugIn *etat, int32_t ms);
void PlugInDessineBarreParoles(EtatPlugIn *etat);
// The balance of the lyric staff against the others applied to the mixer
// entries while the switch is on; answers the switch.
Boolean PlugInAppliqueBalance(EtatPlugIn *etat);
Boolean PlugInCliqueBarreParoles(EtatPlugIn *etat, Point pt);
Boolean PlugInCliqueParoles(EtatPlugIn *etat, Point pt);
// The page area's context actions: with the right button, the copy and
// save menu (a protected document shows why there is none); with the
// command key, scrolling by hand.
Boolean PlugInMenuParoles(EtatPlugIn *etat, Point pt);
Boolean PlugInMenuParolesA(EtatPlugIn *etat, Point pt, Boolean droit, Boolean commande);
void PlugInSuitMain(EtatPlugIn *etat, Boolean enfonce);
void PlugInBasculeParoles(EtatPlugIn *etat);
void PlugInVideMisesAJourParoles(EtatPlugIn *etat);
void PlugInRazSurlignage(EtatPlugIn *etat);

// Rectangles: the text area, the control bar and its parts.
void PlugInRectTexteParoles(EtatPlugIn *etat, Rect *r);
void PlugInRectParolesVue(EtatPlugIn *etat, Rect *r);
void PlugInRectBarreParoles(EtatPlugIn *etat, Rect *r);
int16_t PlugInHauteurBarreParoles(EtatPlugIn *etat);
void PlugInRectPoigneeParoles(EtatPlugIn *etat, Rect *r);
void PlugInRectCurseurBalance(EtatPlugIn *etat, Rect *r);
void PlugInRectBoutonBalance(EtatPlugIn *etat, Rect *r);
void PlugInDessineBarresParoles(EtatPlugIn *etat);
Boolean PlugInClicBarresParoles(EtatPlugIn *etat, Point pt);

// The process-wide settings of the view.
int16_t PlugInGetBalanceParoles(void);
void PlugInFixeBalanceParoles(int16_t balance, Boolean active);
Boolean PlugInGetBalanceActive(void);
void PlugInFixeHauteurBarreParoles(int16_t hauteur);
// The highlighted range and the marker last drawn (the tests look at
// them).
void PlugInGetSurlignage(int32_t *debut, int32_t *fin);
void PlugInGetMarqueurParoles(Rect *courant, Rect *cible);
int32_t PlugInGetVitesseMarqueur(void);

// ---- The sung-staff strip ----
// Its height while the lyrics view is shown, else 0.
int16_t PlugInHauteurBandeChant(EtatPlugIn *etat);
void PlugInFixeHauteurBandeChant(int16_t hauteur);
void PlugInRectBandeChant(EtatPlugIn *etat, Rect *r);
// The grip's rectangle; answers its right edge.
int16_t PlugInRectPoigneeChant(EtatPlugIn *etat, Rect *r);
// The strip at played time t; nothing again for the time last drawn
// unless forced.
void PlugInDessineBandeChant(EtatPlugIn *etat, Boolean force, int32_t t);
Boolean PlugInCliqueBandeChant(EtatPlugIn *etat, Point pt);
// Times the strip drew the staff (the tests look at it).
uint32_t PlugInGetNbDessinsBandeChant(void);
