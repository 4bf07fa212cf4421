// The jukebox window: a modeless dialog with a transport, a display panel,
// the list under its header, command buttons, the options and tools menus,
// a search field, a status line, a help button and a size box; its item
// handler, its keys, its layout for every size, the display panel's and
// status line's drawing, and the interruption of long operations. Main
// thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

#include <cstddef>

struct EventRecord;

enum {
    kItemLectureJukebox = 1,
    kItemPrecedentJukebox = 2,
    kItemSuivantJukebox = 3,
    kItemAfficheurJukebox = 4,
    kItemNouvelleListeJukebox = 7,
    kItemOuvreListeJukebox = 8,
    kItemSauveListeJukebox = 9,
    kItemAjouteJukebox = 10,
    kItemSupprimeJukebox = 11,
    kItemOptionsJukebox = 12,
    kItemOutilsJukebox = 13,
    kItemEtatJukebox = 14,
    kItemAideJukebox = 15,
    kItemRechercheJukebox = 16,
    kItemTailleJukebox = 17,
    kItemTailleVisionneuse = 20,
    kItemFondJukebox = 22,
    kNbItemsJukebox = 22,
    kItemZoomJukebox = -5,
    kVolumeJukeboxMax = 200,
    kTailleRechercheJukebox = 16
};

// Where each item goes for a window of this size: shown and its rectangle
// (items 1 to 22, index 0 unused). compact: below 135 pixels high.
struct MiseEnPageItems {
    Boolean montre[kNbItemsJukebox + 1];
    Rect rect[kNbItemsJukebox + 1];
    Boolean compacte;
    Boolean partieListe;
};
void CalculeMiseEnPageJukebox(int16_t largeur, int16_t hauteur, Boolean visionneuse, int16_t largeurListe,
                              MiseEnPageItems *mise);
void MiseEnPageJukebox(DialogPtr dialogue);
// The whole window drawn again at the next update.
void InvalideFenetreJukebox(DialogPtr dialogue);
void RetailleFenetreJukebox(void);
void ZoomeJukebox(void);

void ClicItemJukebox(int16_t item, const EventRecord *evenement);
// A click in the jukebox window (the event loop's content click).
void ClicFenetreJukebox(const EventRecord *evenement);
Boolean ToucheJukebox(const EventRecord *evenement);
int16_t TraduitToucheJukebox(DialogPtr dialogue, const EventRecord *evenement);

// The playback volume the jukebox applies to what it plays (0 to 200).
int16_t GetVolumeJukebox(void);
void SetVolumeJukebox(int16_t volume);
// The volume the keys set, given to the document that starts (none set:
// the document keeps its own).
void AppliqueVolumeJukebox(void);

void DessineAfficheurJukebox(void);
void DessineTempsJukebox(void);
void PrepareTitreDefilant(void);
void LibereTitreDefilant(void);
void DefileTitreJukebox(void);
void DessineLigneEtatJukebox(void);
// The text shown in the display panel (for the pause, the seconds left).
void TexteAfficheurJukebox(char *ligne1, size_t taille1, char *ligne2, size_t taille2);
void DessineBoutonJukebox(int16_t item, Boolean enfonce);
// A message shown in the display panel instead of what plays (long
// operations' progress); null clears it.
void AfficheMessageJukebox(const char *texte);
const char *GetMessageJukebox(void);

Boolean TesteInterruptionJukebox(void);
void ChercheDansJukebox(void);
// The row after the selection (wrapping, the selection last) whose shown
// searchable columns contain `texte` (case ignored), -1 for none.
int16_t ChercheLigneJukebox(const char *texte);
void SetRechercheJukebox(const char *texte);
void TacheRechercheJukebox(void);
void MenuOutilsJukebox(DialogPtr dialogue);
void MenuOptionsJukebox(DialogPtr dialogue);
void DessineBoiteAgrandirJukebox(void *inutile);

// String n of list 1082 as stored, and in UTF-8.
void GetChaineJukebox(int16_t n, char *texte, size_t taille);
void GetChaineJukeboxUTF(int16_t n, char *texte, size_t taille);

// The window's state kept between openings.
Rect *GetAireJukebox(void);
void InstalleItemsJukebox(DialogPtr dialogue);
void FixeDialogueJukebox(DialogPtr dialogue);
