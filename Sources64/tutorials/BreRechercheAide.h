// The documentation search: the words of the query looked up in the search
// index of the manual or of the interface, one index entry per call, one
// result row (title, page, anchor, location) and one highlighted excerpt
// per hit. The search record belongs to the search window, which starts a
// search and calls RechercheDocumentation from its idle task. The rows are
// kept here as well as in the window's list, so that the results can be
// read without a window. Main thread only.
#pragma once

#include "Lists.h"
#include "TeloTypes.h"

#include <stdint.h>

struct WindowRecord;
typedef WindowRecord *DialogPtr;

enum {
    kOptionUnResultatParPage = 1,
    kOptionRechercheEt = 2,
    kOptionMotsEntiers = 4,
    kOptionDansDocumentation = 8,
    kLongueurChampRecherche = 255,
    kLongueurMaxEntreeAide = 32766,
    kMinLettresMotAide = 3,
    kFenetreProximiteAide = 380,
    kReculExtraitAide = 400,
    kLongueurMaxExtraitAide = 800,
    kMaxResultatsAide = 500,
    kColonnesResultatAide = 4,
    // The dialog items the search writes into.
    kItemNombreResultatsAide = 10,
    kItemApercuAide = 13
};

// The search record of the window (one per process).
struct EtatRechercheAide {
    uint8_t ouvert;
    DialogPtr dialogue;
    uint8_t options;
    Rect aire;
    char requete[kLongueurChampRecherche + 1];
    uint8_t besoinRecherche;
    uint8_t enRecherche;
    uint32_t tickDebut;
    int16_t derniereSelection;
    int32_t tailleIndex;
    // The fields of the entry being read.
    char page[kLongueurChampRecherche + 1];
    char titre[kLongueurChampRecherche + 1];
    char ancre[kLongueurChampRecherche + 1];
    char localisation[kLongueurChampRecherche + 1];
    ListHandle liste;
    // One ExtendedTEHandle per row (tag 'ttxt'), null slots for previews
    // that could not be made.
    Handle apercus;
};

EtatRechercheAide *GetEtatRechercheAide(void);

// Reads one entry of the index and adds a row per hit; true while the
// index has more to read, false at its end or once 500 rows are listed.
Boolean RechercheDocumentation(DialogPtr dialogue, ListHandle liste);
// The offset of the first occurrence of the word in the text (whole words
// under the record's option), or -1.
int16_t TrouveMotTexte(const char *texte, const char *mot);
// The same with the whole-word rule given.
int16_t TrouveMotTexteRegle(const char *texte, const char *mot, Boolean motsEntiers);
// The words of a query (runs of 3 characters or more), each cut after 255.
int32_t CoupeMotsRequete(const char *requete, char mots[][kLongueurChampRecherche + 1], int32_t max);

// Empties the rows, the list and the previews, and clears the entry fields.
void VideResultatsRechercheAide(void);
int16_t GetNbResultatsAide(void);
// A cell of a row in UTF-8 (columns 0 to 3 as the list holds them, 4 the
// excerpt); "" out of range.
const char *GetCelluleResultatAide(int16_t ligne, int16_t colonne);
// The text item 10 shows for a row count.
void TexteNombreResultatsAide(int32_t lignes, char *texte, size_t taille);
