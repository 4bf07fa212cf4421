// Lists of the application's dialogs and palettes: List Manager lists over
// a dialog user item, with a record of our own for row colours, text colour
// and style and the caller's reference, a registry of the open lists, cell
// filling and reading, row selection and the themed drawing with
// alternating row colours.
#pragma once

#include "Dialogs.h"
#include "Lists.h"
#include "TeloTypes.h"

// The list's user handle (tag 'ludt'): one per list, owned by the list.
struct DonneesListe {
    RGBColor couleurImpaire;  // rows 0, 2, 4 ...
    RGBColor couleurPaire;    // rows 1, 3, 5 ...
    RGBColor couleurTexte;
    RGBColor couleurSelection;
    int32_t tailleTexte;      // applied when > 0
    int32_t styleTexte;       // applied when > 0
    void *proprietaire;
    int64_t reference;
};

// What SauveEtFixePoliceListe keeps of the port.
struct SauvePoliceListe {
    int16_t police;
    float taille;
};

// A list's whole cell data may not exceed this many bytes.
static constexpr int32_t kMaxOctetsListe = 32000;
static constexpr int16_t kMaxTexteCellule = 254;

// A cell as the kit names it: the row in the low half, the column in the
// high half.
inline int32_t CelluleListe(int16_t ligne, int16_t colonne)
{
    return (int32_t)((uint32_t)(uint16_t)colonne << 16 | (uint16_t)ligne);
}

// Creation and disposal.
ListHandle CreeListeItem(DialogPtr dialogue, int16_t item, TeloDialogItemProc dessinItem, ListDefProc dessinCellule,
                         const RGBColor *couleurImpaire, const RGBColor *couleurPaire, int64_t reference);
ListHandle CreeListeSTR(DialogPtr dialogue, int16_t item, int16_t idListe, TeloDialogItemProc dessinItem,
                        ListDefProc dessinCellule, const RGBColor *couleurImpaire, const RGBColor *couleurPaire);
void DisposeListe(ListHandle *liste);
void ReinitCouleursListe(ListHandle liste);
void MontreAscenseursListe(ListHandle liste, Boolean visible);
// The registry: entries in creation order (for the wheel handling).
int32_t GetNbListesOuvertes(void);
Boolean GetListeOuverte(int32_t index, DialogPtr *dialogue, ListHandle *liste);
// Whether the wheel scrolls a registered list (on from its creation).
void ActiveMoletteListe(ListHandle liste, Boolean active);
Boolean MoletteListeActive(ListHandle liste);

// Filling and reading.
void AjouteCelluleTexte(ListHandle liste, int32_t cellule, const char *texte);
void AjouteCelluleTexteUTF(ListHandle liste, int32_t cellule, const char *texteMacRoman);
void AjouteCelluleFin(ListHandle liste, const char *texte);
void AjouteCelluleFinUTF(ListHandle liste, const char *texteMacRoman);
void AjouteCelluleNombre(ListHandle liste, int32_t cellule, int16_t nombre);
void AjouteCelluleFinNombre(ListHandle liste, int16_t nombre);
void AjouteCelluleLong(ListHandle liste, int32_t cellule, int32_t nombre);
void AjouteCelluleCode(ListHandle liste, int32_t nombre);
int32_t GetCodeCellule(ListHandle liste, int32_t cellule);
// out holds at least kMaxTexteCellule + 1 bytes.
void GetTexteCellule(ListHandle liste, int32_t cellule, char *out);
void GetTexteLigne(ListHandle liste, int16_t ligne, char *out);
int16_t GetNombreCellule(ListHandle liste, int32_t cellule);
int32_t GetLongLigne(ListHandle liste, int16_t ligne);
Boolean LigneVide(ListHandle liste, int16_t ligne);
int16_t GetNbLignesListe(ListHandle liste);
int64_t GetRefListe(ListHandle liste);
void CouleurMoyenneListe(ListHandle liste, RGBColor *out);
// The letters of a cell code ("B" for 1, "AB" for 26); empty below 1.
void CodeCellule(int32_t nombre, char *out, size_t taille);

// Selection, in column 0.
int16_t GetLigneSelectionnee(ListHandle liste);
void SelectLigne(ListHandle liste, int16_t ligne);
void SelectToutesLignes(ListHandle liste);
void DeselectToutesLignes(ListHandle liste);
int16_t NbLignesSelectionnees(ListHandle liste);
void SelectLigneAuto(ListHandle liste, int16_t ligne);
void PrepareDessinListe(ListHandle liste);

// Drawing.
void DessineListe(DialogPtr dialogue, ListHandle liste);
void DessineListeSiExiste(DialogPtr dialogue, ListHandle liste);
// Item drawing procedure for a list that needs nothing of its own: draws
// every registered list of the dialog whose view lies in the item, so that
// the list comes back on each update of the window.
void DessineItemListeEnregistree(DialogPtr dialogue, int16_t item);
void EffaceFondCellule(ListHandle liste, int32_t cellule, Boolean selectionne);
void FixeFondLigne(ListHandle liste, int16_t ligne);
void DessineTexteCellule(const char *texte, const Rect *rect);
void DessineTexteCelluleCoupe(int16_t marge, const char *texte, const Rect *rect, Boolean coupeFin);
int16_t LargeurTexteTheme(const char *texte);
void SauveEtFixePoliceListe(SauvePoliceListe *sauve);
void RestaurePoliceListe(const SauvePoliceListe *sauve);

// List definitions (messages 1, draw, and 2, highlight).
void DessineCelluleStd(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t offset,
                       int16_t longueur, ListHandle liste);
void DessineCelluleCoche(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t offset,
                         int16_t longueur, ListHandle liste);
