// The singing-synthesis palette ("Cantolin", 6025): the sung staves of the
// front document as singers on a stage. A singer's horizontal place is its
// staff's pan, its depth and size follow the volume; dragging a singer sets
// both. Without the singer files the palette explains what is missing and
// offers "Install", which opens the product page in the browser.
#pragma once

#include "TeloTypes.h"

#include <cstdint>

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct SDoc;

enum {
    kItemCantolinTitre = 1,
    kItemCantolinInstaller = 2,
    kItemCantolinScene = 3,
    kItemCantolinBas = 4,
    kLargeurMinCantolin = 216,
    kHauteurMinCantolin = 244,
    kChaineCantolinAbsent = 423,
    kDialogueChoixImageChanteur = 10008,
};

// When the palette is open, its whole window is drawn again at the next
// update: after changes of singing settings, lyrics, undo and redo, staff
// edits and models.
void RedessinePaletteCantolin(void);
// When the palette is open, its bottom strip (the deferred-singing level)
// is drawn again at the next update.
void InvalideBasPaletteCantolin(void);
// The singer's progress bar on the stage, while it renders a staff of the
// shown document: the part sung so far against the play position, red
// while the rendering lags, else yellow to the play position and green to
// the rendering's end, then blue.
void AfficheProgressionChant(void);
// The bar's line on stage S (4 pixels high, 16 pixels in from each side)
// and, when asked, the ends of the rendered part (faits of total) and of
// the played part (temps of duree ticks), each within the bar.
void ProgressionBarreCantolin(const Rect *S, int32_t faits, int32_t total, int32_t temps, int32_t duree, Rect *barre,
                              int16_t *xs, int16_t *xp);
void EnregistrePaletteCantolin(void);

// The product page for an interface language (0 French, else English).
const char *AdressePageCantolin(int16_t langue);
// True while the singer files are missing (the "not installed" look).
Boolean EstCantolinAbsent(void);

// The palette's size for a wished size: never under 216 x 244.
void TailleCantolin(int16_t *largeur, int16_t *hauteur);
// The figure of a singer with pan p and volume v (0..127 each) on stage S:
// 32 s wide and 64 s high, s = 0.75 + v / 508, above its bottom line.
Rect RectChanteurCantolin(const Rect *S, int16_t pan, int16_t volume);
// The pan and volume of a figure whose bottom centre is at pt, each
// limited to 0..127.
void ValeursPointCantolin(const Rect *S, Point pt, int16_t *pan, int16_t *volume);
// Labels of n singers ordered quietest first, placed loudest first on the
// label row: each centred under its figure (width at most 64), moved just
// past a label it meets, and a row lower when it meets one again.
void PlaceEtiquettesCantolin(const Rect *S, const Rect *figures, const int16_t *largeurs, int16_t n,
                             Rect *etiquettes);

// The stage's buttons: the on/off switch at the top left, the introduction
// at the bottom left, the information at the right.
Rect RectInterrupteurCantolin(const Rect *S);
Rect RectBoutonIntroCantolin(const Rect *S);
Rect RectBoutonInfoCantolin(const Rect *S);
// The fasola toggle at the bottom right, shown while a singer last drawn
// has the fasola option.
Rect RectFaSoLaCantolin(const Rect *S);
Boolean EstFaSoLaMontreCantolin(void);
// The k-th sung staff of the shown document, in staff order; null past the
// end.
PorteeHdl GetChanteurCantolin(int16_t k);
// The document the palette shows; a closed document is forgotten.
SDoc *GetDocumentCantolin(void);
void OublieDocumentCantolin(SDoc *doc);
// When the palette is open and the staff sung (null: any), the stage is
// drawn again at once (the mixers' knob hooks).
void RedessineScenePortee(PartitionHdl partition, PorteeHdl portee);
// The singer's picture (32 x 64 indexes and their palette) in the small
// icon editor, or one of the singer files' colour icons 20000 to 20400;
// true when it changed.
Boolean EditeImageChanteur(PorteeHdl portee);
Boolean ChoisitImageChanteur(PorteeHdl portee);
