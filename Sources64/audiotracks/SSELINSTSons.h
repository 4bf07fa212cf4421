// The sound numbers of the instrument dialog's sound lists and what the
// lists show of a sound: pitched sounds are program x 100 + variant (eight
// programs a family), drum sounds 20000 + set x 125 + note; the help line
// of a sound and the maker's information page about it. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <cstddef>

enum {
    kProgrammesParFamille = 8,
    kSonsParProgramme = 100,
    kNoteMaxBatterie = 124
};

// The first sound of family row `famille` with the variant the bank gives:
// m = bank / 128, variant = (m mod 10) x 10 + (m / 10) mod 10 (the two
// decimal digits of m exchanged).
int32_t IdSonFamille(int16_t famille, uint16_t banque);
// A drum sound: the set (0 for sets of 64 and above, which are not coded)
// and the note (at most 124).
int32_t IdSonBatterie(int32_t set, int32_t note);
// The drum sound of another set on the same note.
int32_t IdSonAutreSet(int32_t set, int32_t numero);
// The category row of a sound: its family (number / 800) for a pitched
// sound, its group (number / 125) for a drum sound.
int16_t CategorieSon(int32_t numero);

// The help line the sound list shows for a sound while the command key is
// held: "Internal Sound Base ID :%d (Set : %d, Note %d)".
void TexteAideSon(int32_t numero, char *texte, size_t taille);
// The maker's information page about a sound: its host (the maker's web
// server of the Internet settings), "/cgi-bin/instrumentinfo/
// instrumentinfo.pl", and the query "lang=FR" for the interface language
// 0 ("EN" for the others) and "&id=" the number; false without a host.
Boolean AdresseInformationsSon(int32_t numero, int16_t langue, char *adresse, size_t taille);
// Opens that page in the desktop's web browser; false when there is no
// host to ask.
Boolean OuvreInformationsSon(int32_t numero);

// Page 2000 of the instrument dialog: the category list (27: the
// families of STR# 1033, or the drum sets for a percussion instrument)
// and the sound list (28: the installed sounds of that category). The
// state is the page's own; the working instrument is the dialog's.
#include "Dialogs.h"
#include "Events.h"
#include "Lists.h"

struct Instrument;
struct ContexteDialogue;

enum {
    kItemListeCategories = 27,
    kItemListeSons = 28,
    kItemSonsPropres = 29,
    kItemPortSons = 30,
    kItemTexteCategories = 36,
    kItemTexteSons = 37,
    kItemAgrandirSons = 39,
    kChaineTexteCategories = 639,
    kChaineTexteSons = 640,
    kLargeurColonneInformations = 15,
    kLargeurMinGrowSons = 629,
    kHauteurMinGrowSons = 478,
    kEcartListesSons = 24
};

// The rows' marks, interface images of the common set: the user's own
// sample categories (82, 12 x 12, in front of the text: the text shifts 12
// pixels in the category list, 14 in the sound list), a sound of several
// velocity layers (388) and a sound with a description (389), each 16 x 16
// with its left edge 36 and 20 pixels from the row's right edge. The
// instrument menu marks an instrument playing its own samples with 450.
enum {
    kIconeSonsPropres = 82,
    kIconeCouchesSon = 388,
    kIconeInformationSon = 389,
    kIconeInstrumentPropre = 450,
    kTailleMarqueSon = 16,
    kTailleMarquePropre = 12,
    kDecalagePropresCategorie = 12,
    kDecalagePropresSon = 14,
    kDistanceMarqueCouches = 36,
    kDistanceMarqueInformation = 20
};

void InitPageSonsInstrument(DialogPtr dialogue, Instrument *instrument);
// The rows (list kit draw procedures). A category whose text begins with
// "*" (the user's own samples) is drawn after mark 82; every drum set of a
// percussion instrument carries the information mark when the sound base
// is of generation 6 or more. A sound row whose text begins with "?" holds
// two flag characters (information, layers) before its name, which may
// begin with "*" (mark 82); it carries the layers mark when its entry is
// layered or the second flag is "1", the information mark when its entry
// has a text, the first flag is "1", or it is a pitched sound of a base of
// generation 6 or more.
void DessineCelluleCategorie(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t offset,
                             int16_t longueur, ListHandle liste);
void DessineCelluleSon(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t offset,
                       int16_t longueur, ListHandle liste);
void RemplitListeCategoriesSons(DialogPtr dialogue);
Boolean RemplitListeSons(DialogPtr dialogue);
// The layout after a resize: at least 680 x 530, the two lists sharing the
// width and growing with the height.
void AjustePageSons(DialogPtr dialogue);
// The page's items (8 after the common handling, 27, 28, 29, 30, 39).
void TraiteItemPageSons(int16_t item, Point souris, uint16_t modificateurs);
// The arrows and type-ahead go to the sound list; a move reports item 28.
Boolean FiltreTouchesPageSons(ContexteDialogue *contexte, EventRecord *evenement, int16_t *item);
// Frees the lists and the row index and forgets the shown category and
// sound.
void OublieListesSons(void);
// The lists shown (null when none) and the sound number of a sound-list
// row (-1 past the rows).
ListHandle GetListeCategoriesSons(void);
ListHandle GetListeSonsInstrument(void);
// The text colour of a sound row, when it is not the list's own: grey
// (48, 48, 48; 96 in dark mode) for a sound only the language kit names,
// blue (0, 0, 255; 0, 192, 255 in dark mode) for one named by a substitute.
Boolean GetCouleurLigneSon(int16_t ligne, RGBColor *couleur);
int32_t GetSonLigneListe(int16_t ligne);
