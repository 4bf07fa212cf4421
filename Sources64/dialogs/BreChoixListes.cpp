// The list dialogs of BreChoixListes.h: the icon grid of files (dialog
// 1155), its cell drawer and update procedure, and the staff chooser
// (dialog 1094) with its staff counts.
#include "BreChoixListes.h"

#include "BreCurseurs.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "BreRessources.h"
#include "Dialogs.h"
#include "Icons.h"
#include "Lists.h"
#include "Paths.h"
#include "QuickDraw.h"
#include "SDESSIN.h"
#include "Shapes.h"
#include "StandardFile.h"
#include "WindowProc.h"
#include "TextState.h"
#include "ColorManager.h"
#include "CompatAccessors.h"

#include <string.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

enum {
    kItemOK = 1,
    kItemAnnuleChoix = 2,
    kItemListe = 3,
    kCurseurAttente = 39,
    kCurseurNormal = 40,
    kLargeurAscenseurGrille = 16,
    kMarquePremier = ' ',
    kMarqueSecond = '*'
};

// The grid being shown: the icon of its cells, its columns and, per cell
// in reading order, the marker and the file's full path (a path may be
// longer than a cell's text can hold).
struct Grille {
    int16_t icone = 0;
    int16_t colonnes = 1;
    std::vector<std::string> textes;
};
Grille sGrille;

int32_t IndexCellule(Cell c) { return (int32_t)c.v * sGrille.colonnes + c.h; }

const std::string *TexteCellule(Cell c)
{
    const int32_t i = IndexCellule(c);
    return c.h >= 0 && c.v >= 0 && i >= 0 && i < (int32_t)sGrille.textes.size() ? &sGrille.textes[(size_t)i] : nullptr;
}

void DessineIconeId(int16_t id, const Rect *r)
{
    if (CIconHandle c = GetCIcon(id)) {
        PlotCIcon(r, c);
        DisposCIcon(c);
    } else if (Handle h = GetIcon(id)) {
        PlotIcon(r, h);
    }
}

void DessineCelluleFichier(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t, int16_t,
                           ListHandle)
{
    if (message != lDrawMsg && message != lHiliteMsg)
        return;
    PeintRectMotif(0, 0, rect, kMotifGrilleFichiers);
    const std::string *texte = TexteCellule(cellule);
    if (!texte || texte->size() < 2)
        return;
    const Rect icone = {(int16_t)(rect->top + 8), (int16_t)(rect->left + 48), (int16_t)(rect->top + 40),
                        (int16_t)(rect->left + 80)};
    DessineIconeId(selectionne ? (int16_t)(sGrille.icone + 1) : sGrille.icone, &icone);
    if ((*texte)[0] == kMarqueSecond) {
        const Rect marque = {(int16_t)(rect->top + 8), (int16_t)(rect->left + 40), (int16_t)(rect->top + 40),
                             (int16_t)(rect->left + 72)};
        DessineIconeId(kIconeFichierSecondDossier, &marque);
    }
    const size_t barre = texte->find_last_of('/');
    const std::string nom = texte->substr(barre == std::string::npos ? 1 : barre + 1);
    const Rect boite = {(int16_t)(rect->top + 44), (int16_t)(rect->left + 2), rect->bottom, (int16_t)(rect->right - 2)};
    TextFont(3);
    TextSize(9);
    TextFace(selectionne ? 1 : 0);
    ForeColor(33);
    TeloTextBoxSansFondUTF(nom.c_str(), (int32_t)nom.size(), &boite, 1);
    TextFace(0);
}

void MiseAJourGrille(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    Rect fond = r;
    fond.right = (int16_t)(fond.right - kLargeurAscenseurGrille);
    PeintRectMotif(0, 0, &fond, kMotifGrilleFichiers);
    for (int32_t i = 0; i < GetNbListesOuvertes(); i++) {
        DialogPtr dialogue = nullptr;
        ListHandle liste = nullptr;
        if (GetListeOuverte(i, &dialogue, &liste) && dialogue == d)
            DessineListe(d, liste);
    }
    ForeColor(33);
    _MoveTo(r.left, r.top);
    _LineTo((int16_t)(r.right - 1), r.top);
}

// The files of one folder appended to the grid.
void AjouteDossier(ListHandle liste, const char *extension, int32_t dossier, char marque)
{
    if (dossier <= 0 || FixeVolPath(kTeloVolume, dossier) != noErr)
        return;
    const char *chemin = TeloFindPathNameFromID(dossier);
    std::string prefixe = chemin ? chemin : "";
    if (!prefixe.empty() && prefixe.back() != '/')
        prefixe += '/';
    const std::string motif = std::string("*.") + extension;
    std::vector<std::string> noms;
    TeloFindFileRec r;
    memset(&r, 0, sizeof r);
    r.recordSize = kTeloFindFileRecordSize;
    for (Boolean encore = TeloFindFirstFile(motif.c_str(), &r); encore; encore = TeloFindNextFile(&r))
        if (strlen(r.name) > 2 && !(r.foundAttributes & kTeloAttrFolder))
            noms.push_back(r.name);
    TeloFindClose(&r);
    std::sort(noms.begin(), noms.end());
    for (const std::string &nom : noms) {
        const int32_t i = (int32_t)sGrille.textes.size();
        const int16_t ligne = (int16_t)(i / sGrille.colonnes), colonne = (int16_t)(i % sGrille.colonnes);
        if (colonne == 0)
            LAddRow(1, ligne, liste);
        sGrille.textes.push_back(std::string(1, marque) + prefixe + nom);
        const std::string &texte = sGrille.textes.back();
        LSetCell(texte.c_str(), (int16_t)std::min<size_t>(texte.size(), kMaxTexteCellule), Cell{ligne, colonne},
                 liste);
    }
}

// The selected cell, false when none.
Boolean CelluleChoisie(ListHandle liste, Cell *c)
{
    Cell cellule = {0, 0};
    if (!LGetSelect(true, &cellule, liste))
        return false;
    *c = cellule;
    return true;
}

} // namespace

Boolean DialogueChoixFichierIcones(const char *extension, int16_t, int32_t dossier1, int16_t, int32_t dossier2,
                                   int16_t icone, int16_t titre, char *nomFichier, size_t taille)
{
    if (!extension || !nomFichier || taille == 0)
        return false;
    nomFichier[0] = 0;
    PreservePath();
    sGrille = Grille();
    sGrille.icone = icone;
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueChoixFichierIcones, 3, false, false, true, &contexte);
    if (!d) {
        RestorePath();
        return false;
    }
    SetDialogCancelItem(d, kItemAnnuleChoix);
    SetCurseur(kCurseurAttente);
    if (titre > 0) {
        const char *texte = GetChaineApp(titre);
        if (texte && texte[0])
            CarboniseSetDialogTitle(d, texte);
    }
    ListHandle liste = CreeListeItem(d, kItemListe, (TeloDialogItemProc)MiseAJourGrille, DessineCelluleFichier,
                                     nullptr, nullptr, 0);
    Boolean choisi = false;
    if (liste) {
        Rect r;
        GetRectItem(d, kItemListe, &r);
        const int16_t largeur = (int16_t)(r.right - r.left - kLargeurAscenseurGrille);
        sGrille.colonnes = largeur / kLargeurCelluleFichier > 1 ? (int16_t)(largeur / kLargeurCelluleFichier) : 1;
        LCellSize(Point{kHauteurCelluleFichier, kLargeurCelluleFichier}, liste);
        if (sGrille.colonnes > 1)
            LAddColumn((int16_t)(sGrille.colonnes - 1), 1, liste);
        (*liste)->selFlags = lOnlyOne;
        AjouteDossier(liste, extension, dossier1, kMarquePremier);
        AjouteDossier(liste, extension, dossier2, kMarqueSecond);
        LDoDraw(true, liste);
        SetCurseur(kCurseurNormal);

        int16_t item = 0;
        Point souris = {0, 0};
        EventRecord evenement;
        while (item != kItemOK && item != kItemAnnuleChoix) {
            Cell c;
            ActiveItem(d, kItemOK, CelluleChoisie(liste, &c) ? 1 : 0);
            BoucleDialogueModale(&contexte, &item, &souris, &evenement);
            if (item == kItemListe) {
                const Boolean double_ = ClicListe(liste, kItemListe, false, souris);
                // A cell past the last file holds nothing to choose.
                if (CelluleChoisie(liste, &c) && !TexteCellule(c)) {
                    LSetSelect(false, c, liste);
                } else if (double_ && CelluleChoisie(liste, &c)) {
                    item = kItemOK;
                }
            }
        }
        Cell c;
        if (item == kItemOK && CelluleChoisie(liste, &c)) {
            const std::string *texte = TexteCellule(c);
            if (texte && texte->size() > 1 && texte->size() - 1 < taille) {
                memcpy(nomFichier, texte->c_str() + 1, texte->size() - 1);
                nomFichier[texte->size() - 1] = 0;
                choisi = true;
            }
        }
        DisposeListe(&liste);
    }
    FermeDialogue(&contexte);
    SetCurseur(kCurseurNormal);
    sGrille = Grille();
    RestorePath();
    return choisi;
}
