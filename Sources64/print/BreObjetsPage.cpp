// The page objects dialog (1145): a list of the score's page objects and
// the fields of the selected one, each edit made at once in the score's
// records. The follow and proportion-lock flags outlive the dialog for the
// process; the rest of the state below lives while the dialog is up.
#include "BreObjetsPage.h"
#include "SourcesObjetsPage.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreDemandes.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "BreMenusPopup.h"
#include "BreRessources.h"
#include "Lists.h"
#include "Memory.h"
#include "ObjetsPage.h"
#include "ObjetsPageAffichage.h"
#include "QuickDraw.h"
#include "SCONTENU.h"
#include "SMISEPAG.h"
#include "SVUEPAGE.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Runs a modal loop in which the clicked item decides what is written straight into the ObjetPage
// records of sPartition. sSelection is the index the edits apply to, and AfficheObjetPageDialogue
// is where the list, the fields and the selection known to the score are brought back into step.
// Changes that alter the rows or their number go through Rafraichit, which rebuilds the list and
// then the fields. Geometry edits measure proportions against sMemorise, taken when an object is
// shown. The selection, lock and geometry functions also work with no dialog up, since they depend
// on this shared state and accept a null dialogue.
enum {
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemSuivre = 3,
    kItemListe = 4,
    kItemChoisir = 5,
    kItemNouveau = 6,
    kItemDupliquer = 7,
    kItemSupprimer = 8,
    kItemSupprimerPages = 9,
    kItemRecharger = 10,
    kItemGenre = 11,
    kItemTexteVueSource = 12,
    kItemVueSource = 13,
    kItemTextePageSource = 14,
    kItemPageSource = 15,
    kItemPage = 16,
    kItemModePages = 17,
    kItemAncrage = 18,
    kItemGauche = 19,
    kItemHaut = 20,
    kItemLargeur = 21,
    kItemHauteur = 22,
    kItemCouche = 23,
    kItemCouleur = 24,
    kItemValeur = 25,
    kItemRotation = 26,
    kItemVerrou = 27,
    kItemAjuste = 28,
    kItemVue = 29,
    kItemDrapeauA = 30,
    kItemDrapeauB = 31,
    kItemEnregistrerImage = 32
};

// The numbers from 1072 to 1075 are string lists whose entries count from 1, while genre,
// modePages and ancrage are stored from 0: hence the +1 when an entry is shown and the -1 when one
// is chosen. The couche field differs: nonzero is entry 1, zero is entry 2.
enum {
    kListeGenres = 1072,
    kListeModesPages = 1073,
    kListeCouches = 1074,
    kListeAncrages = 1075,
    kChaineTitreImage = 638,
    kChainePlagePages = 743
};

// kCoteMin is the smallest width or height a typed size can give; kHauteurLigne is the height of a
// list row.
enum : int32_t { kMasqueAnnulationObjets = 0x8000 };
enum : int16_t { kActionObjetsPage = 0x94, kHauteurLigne = 16, kCoteMin = 10 };

// Kept for the process.
uint8_t sSuivre = 1;
uint8_t sVerrou = 1;

// While the dialog is up.
SDoc *sDoc = nullptr;
// Set for the length of the dialog and null outside it, so the drawing procedures, which receive
// no score, read it from here.
PartitionHdl sPartition = nullptr;
// Doubles as the sign that a dialog is up: DialogueObjetsPage refuses to start while it is not
// null.
ListHandle sListe = nullptr;
// Index into the score's page objects, -1 for none. It must be set again after an insertion or a
// deletion, since the indexes after that point shift.
int32_t sSelection = -1;
int16_t sNbPages = 1;
// The rectangle whose width to height ratio the proportion lock follows. It stays fixed while
// sizes are typed, so rounding in one edit does not build up in the next.
Rect sMemorise = {0, 0, 0, 0};
// The title the ajuste check box had when the dialog opened, put back for objects that are not
// pictures.
char sTitreAjuste[256] = "";

// Returns null for a missing score, an index out of range or an absent list, so callers need one
// test. The result points inside the handle's block: fetch it again after objects are added or
// removed, as the block may move.
ObjetPage *Objet(PartitionHdl partition, int32_t i)
{
    if (!partition || i < 0 || i >= GetNbObjetsPage(partition) || !(*partition)->objetsPage)
        return nullptr;
    return (ObjetPage *)*(*partition)->objetsPage + i;
}

// Saturates instead of wrapping: 40000 gives 32767, where a plain cast would give -25536.
int16_t Borne16(int32_t v) { return (int16_t)std::max<int32_t>(-32768, std::min<int32_t>(32767, v)); }

// A pop-up item: the current choice's text in a frame.
void DessinePopup(DialogPtr dialogue, int16_t item, int16_t liste, int16_t choix)
{
    // A choice of 0 or less leaves an empty frame. The rectangle is inset by 4 on the left and
    // right after the frame is drawn, so the text does not touch the border.
    Rect r;
    GetRectItem(dialogue, item, &r);
    EraseRect(&r);
    _FrameRect(&r);
    InsetRect(&r, 4, 0);
    DessineTexteCelluleCoupe(2, choix > 0 ? GetIndChaineUTF(liste, choix) : "", &r, true);
}

void DessineItemPopup(WindowRecord *fenetre, int16_t item)
{
    // Called on redraw as well as from AfficheObjetPageDialogue, so it reads the record afresh and
    // draws nothing when no object is selected.
    const ObjetPage *o = Objet(sPartition, sSelection);
    if (!o)
        return;
    DialogPtr d = (DialogPtr)fenetre;
    switch (item) {
    case kItemGenre: DessinePopup(d, item, kListeGenres, (int16_t)(o->genre + 1)); break;
    case kItemModePages: DessinePopup(d, item, kListeModesPages, (int16_t)(o->modePages + 1)); break;
    case kItemAncrage: DessinePopup(d, item, kListeAncrages, (int16_t)(o->ancrage + 1)); break;
    case kItemCouche: DessinePopup(d, item, kListeCouches, o->couche ? 1 : 2); break;
    default: break;
    }
}

void DessineItemListe(WindowRecord *fenetre, int16_t) { DessineListe((DialogPtr)fenetre, sListe); }

// The cell's own text is a placeholder; the row is composed from the record at drawing time. A
// changed record therefore needs a redraw of the list, not an update of the cell.
void DessineCelluleObjetPage(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t, int16_t,
                             ListHandle liste)
{
    if ((message != lDrawMsg && message != lHiliteMsg) || !rect || !liste)
        return;
    EffaceFondCellule(liste, CelluleListe(cellule.v, cellule.h), selectionne);
    char texte[400];
    TexteLigneObjetPage(sPartition, sNbPages, cellule.v, texte, sizeof texte);
    DessineTexteCelluleCoupe(16, texte, rect, true);
}

// One row per object, row `selection` selected.
void RemplitListe(DialogPtr dialogue, int32_t selection)
{
    if (!sListe)
        return;
    // Drawing is off while rows are removed and added, which avoids a repaint per row; it must be
    // turned on again before DessineListe.
    LDoDraw(false, sListe);
    // A count of 0 asks the List Manager to delete all the rows.
    LDelRow(0, 0, sListe);
    // Row numbers are 16-bit, so the list stops at 32767 rows.
    const int32_t n = std::min<int32_t>(GetNbObjetsPage(sPartition), 0x7FFF);
    for (int32_t i = 0; i < n; i++)
        AjouteCelluleTexte(sListe, CelluleListe((int16_t)i, 0), " ");
    // A selection of -1, or one past the end, leaves the list with no selected row.
    if (selection >= 0 && selection < n) {
        SelectLigne(sListe, (int16_t)selection);
        LAutoScroll(sListe);
    }
    LDoDraw(true, sListe);
    DessineListe(dialogue, sListe);
}

// The items that make sense for a selected object; they are hidden and shown together as the
// selection goes and comes.
const int16_t kItemsChamps[] = {kItemPage,    kItemGauche,   kItemHaut,     kItemLargeur, kItemHauteur,
                                kItemGenre,   kItemModePages, kItemAncrage, kItemCouche,  kItemVerrou,
                                kItemAjuste,  kItemDrapeauA, kItemDrapeauB};

// With sSuivre off an edit is stored but the page is not redrawn until the dialog closes. With
// sDoc null, outside the dialog, this does nothing.
void MontreObjetPageDansVue(void)
{
    if (sDoc && sSuivre)
        MarqueModifieEtRedessine(sDoc);
}

// Fills the fields of object i, selected in the list.
void AfficheObjetPageDialogue(DialogPtr dialogue, int32_t i)
{
    const ObjetPage *o = Objet(sPartition, i);
    // An invalid index becomes -1 here, so callers may pass a list row or a requested index
    // without checking it.
    sSelection = o ? i : -1;
    SelectionneObjetPage(sPartition, sSelection);
    if (!o) {
        for (int16_t item : kItemsChamps)
            MontreItem(dialogue, item, 0);
        ActiveItem(dialogue, kItemChoisir, 0);
        ActiveItem(dialogue, kItemRecharger, 0);
        // Redrawn even with nothing selected, so that a deleted object or the former selection's
        // marks can leave the page.
        MontreObjetPageDansVue();
        return;
    }
    for (int16_t item : kItemsChamps)
        MontreItem(dialogue, item, 1);
    // Pages are stored from 0 and shown from 1: a numeroPage of 0 appears as 1.
    if (o->numeroPage >= 0)
        SetNombreItem(dialogue, kItemPage, (int16_t)(o->numeroPage + 1));
    SetNombreItem(dialogue, kItemGauche, o->rect.left);
    SetNombreItem(dialogue, kItemHaut, o->rect.top);
    if (o->rect.right - o->rect.left > 0)
        SetNombreItem(dialogue, kItemLargeur, (int16_t)(o->rect.right - o->rect.left));
    if (o->rect.bottom - o->rect.top > 0)
        SetNombreItem(dialogue, kItemHauteur, (int16_t)(o->rect.bottom - o->rect.top));
    SetTexteItem(dialogue, kItemAjuste, o->genre == kObjetPageImage ? GetChaineApp(kChaineTitreImage) : sTitreAjuste);
    SetValeurItem(dialogue, kItemAjuste, o->ajuste ? 1 : 0);
    ActiveItem(dialogue, kItemAjuste, o->genre <= 2 ? 1 : 0);
    SetValeurItem(dialogue, kItemDrapeauA, o->drapeauA ? 1 : 0);
    SetValeurItem(dialogue, kItemDrapeauB, o->drapeauB ? 1 : 0);
    // A text is edited, a picture file or a page of another score chosen.
    ActiveItem(dialogue, kItemChoisir, o->genre <= kObjetPageSource ? 1 : 0);
    ActiveItem(dialogue, kItemRecharger, o->etatFichier != 0 ? 1 : 0);
    for (int16_t item : {kItemGenre, kItemModePages, kItemAncrage, kItemCouche})
        DessineItemPopup((WindowRecord *)dialogue, item);
    // The proportions for the lock are taken from the object as it is shown, before the user types
    // a new size.
    sMemorise = o->rect;
    MontreObjetPageDansVue();
}

// The list comes first because its row count must match the records before the fields and
// selection are set. Use this after a change in the number of objects or in the text of a row.
void Rafraichit(DialogPtr dialogue, int32_t selection)
{
    RemplitListe(dialogue, selection);
    AfficheObjetPageDialogue(dialogue, selection);
}

// A pop-up over a STR# list opened at the current entry; 0 when nothing
// was chosen.
int16_t ChoixPopup(int16_t liste, int16_t courant) { return PopupMenuRessource(liste, courant); }

// "a-b" or "a" read as a page range.
Boolean LitPlage(const char *texte, int16_t *premiere, int16_t *derniere)
{
    int a = 0, b = 0;
    // The count of numbers read tells the forms apart: "3-5" and "3 - 5" give 2, "4" gives 1 and
    // is taken as 4 to 4. "0-2" and "5-3" are refused, and the outputs are then left untouched.
    const int n = sscanf(texte, " %d - %d", &a, &b);
    if (n < 1 || a < 1)
        return false;
    if (n < 2)
        b = a;
    if (b < a)
        return false;
    *premiere = (int16_t)std::min(a, 32767);
    *derniere = (int16_t)std::min(b, 32767);
    return true;
}

} // namespace

// Puts in place what AppliqueGeometrieObjetPage needs without opening the dialog. The index is not
// checked here, since Objet does so at use; a null memorise keeps the previous rectangle.
void SetObjetPageDialogue(int32_t index, const Rect *memorise)
{
    sSelection = index;
    if (memorise)
        sMemorise = *memorise;
}

void SetVerrouProportionsObjetPage(Boolean verrou) { sVerrou = verrou ? 1 : 0; }

Boolean GetVerrouProportionsObjetPage(void) { return sVerrou != 0; }

void TexteLigneObjetPage(PartitionHdl partition, int16_t nbPages, int32_t i, char *texte, size_t taille)
{
    if (!texte || taille == 0)
        return;
    texte[0] = 0;
    const ObjetPage *o = Objet(partition, i);
    if (!o)
        return;
    // The page comes back counted from 0, hence the +1 in the row's text.
    const int16_t page = GetPageObjetPage(partition, nbPages, i);
    // The strings come back in one shared buffer: the kind's is copied first.
    char genre[256];
    snprintf(genre, sizeof genre, "%s", GetIndChaineUTF(kListeGenres, (int16_t)(o->genre + 1)));
    int n = snprintf(texte, taille, "%s p %d %s", genre, page + 1, GetIndChaineUTF(kListeCouches, o->couche ? 1 : 2));
    // A result as long as the buffer means the text was cut: it is already terminated and there is
    // no room for the name or the quoted start.
    if (n < 0 || (size_t)n >= taille)
        return;
    if (o->genre == 2 || o->genre == kObjetPageImage) {
        snprintf(texte + n, taille - (size_t)n, " '%s'", o->nomFichier);
    } else if (o->genre == kObjetPageTexte && o->donnees && *o->donnees) {
        const char *t = (const char *)*o->donnees;
        // The search for the end is bounded by the handle's size, so text without a final zero is
        // not read past its block.
        const size_t longueur = strnlen(t, (size_t)GetTailleHandle(o->donnees));
        char debut[32];
        size_t coupe = longueur;
        const char *suite = "";
        // 25 plain letters give 20 and "...", while 20 letters are shown whole. If a two-byte
        // character fills bytes 19 and 20, byte 20 is a continuation byte, the cut moves back to
        // 19 and the whole character is dropped.
        if (longueur >= 21) {
            coupe = 20;
            // Back to the start of a UTF-8 character.
            while (coupe > 0 && ((uint8_t)t[coupe] & 0xC0) == 0x80)
                coupe--;
            suite = "...";
        }
        // Control characters such as line ends become spaces, to keep the row on a single line.
        for (size_t k = 0; k < coupe; k++)
            debut[k] = (uint8_t)t[k] < 32 ? ' ' : t[k];
        debut[coupe] = 0;
        snprintf(texte + n, taille - (size_t)n, " '%s%s'", debut, suite);
    }
}

// The new rectangle is worked out in a local copy and stored at the end, so an item that is not a
// geometry field changes nothing. A null dialogue skips the update of the linked size field, the
// record being changed all the same.
void AppliqueGeometrieObjetPage(DialogPtr dialogue, PartitionHdl partition, int32_t valeur, int16_t item)
{
    ObjetPage *o = Objet(partition, sSelection);
    if (!o)
        return;
    Rect page = {0, 0, 0, 0};
    if ((*partition)->document)
        GetRectPageDocument(DocumentPane((*partition)->document), &page);
    // For a page 600 wide and 800 high the limit is 3200. Without a document the rectangle stays
    // empty and the limit falls to kCoteMin, so that std::min and std::max still describe a valid
    // range.
    const int32_t limite = std::max<int32_t>(
        kCoteMin, 4 * std::max<int32_t>(page.right - page.left, page.bottom - page.top));
    const int32_t l0 = sMemorise.right - sMemorise.left, h0 = sMemorise.bottom - sMemorise.top;
    // Width over height of the remembered rectangle; a zero height counts as a square to avoid
    // dividing by zero.
    const double p = h0 != 0 ? (double)l0 / h0 : 1.0;
    Rect r = o->rect;
    switch (item) {
    case kItemHaut: {
        // The height is taken before top changes, so that typing a position moves the object
        // instead of stretching it. The same holds for the width in the next case.
        const int32_t h = r.bottom - r.top;
        r.top = Borne16(valeur);
        r.bottom = Borne16(r.top + h);
        break;
    }
    case kItemGauche: {
        const int32_t l = r.right - r.left;
        r.left = Borne16(valeur);
        r.right = Borne16(r.left + l);
        break;
    }
    case kItemLargeur: {
        const int32_t l = std::max<int32_t>(kCoteMin, std::min(limite, valeur));
        r.right = Borne16(r.left + l);
        if (sVerrou) {
            // With 200 by 100 remembered, p is 2 and a width of 300 gives a height of 150. The top
            // left corner stays in place.
            r.bottom = Borne16(r.top + (int32_t)std::lround(l / p));
            if (dialogue)
                SetNombreItem(dialogue, kItemHauteur, (int16_t)(r.bottom - r.top));
        }
        break;
    }
    case kItemHauteur: {
        const int32_t h = std::max<int32_t>(kCoteMin, std::min(limite, valeur));
        r.bottom = Borne16(r.top + h);
        if (sVerrou) {
            // The reverse of the width case: with p at 2, a height of 60 gives a width of 120.
            r.right = Borne16(r.left + (int32_t)(h * p));
            if (dialogue)
                SetNombreItem(dialogue, kItemLargeur, (int16_t)(r.right - r.left));
        }
        break;
    }
    default: return;
    }
    o->rect = r;
    MontreObjetPageDansVue();
}

int32_t SupprimeObjetsPagesPlage(PartitionHdl partition, int16_t nbPages, int16_t premiere, int16_t derniere)
{
    int32_t supprimes = 0;
    // Goes from the last object to the first, because a deletion shifts the indexes after it;
    // going upwards would skip the object that slides into the freed place.
    for (int32_t i = GetNbObjetsPage(partition) - 1; i >= 0; i--) {
        const int32_t page = GetPageObjetPage(partition, nbPages, i) + 1;
        if (page >= premiere && page <= derniere) {
            SupprimeObjetPage(partition, i);
            supprimes++;
        }
    }
    return supprimes;
}

Boolean DialogueObjetsPage(SDoc *doc, int32_t index, Boolean annulationPreparee)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    // The static state serves one dialog at a time, so a second call while the list exists is
    // refused.
    if (!partition || sListe)
        return false;
    const uint8_t suivreAvant = sSuivre;
    // The unit must be opened before the first edit, for Cancel to have the earlier records to
    // return to. unite remembers that it was opened here, and so is to be dropped or undone here.
    const Boolean unite = !annulationPreparee && PrepareUndo(doc, kMasqueAnnulationObjets, kActionObjetsPage);
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr dialogue = OuvreDialogue(kDialogueObjetsPage, 3, true, false, true, &contexte);
    if (!dialogue) {
        // Nothing was edited, so the unit just opened is dropped and no empty step stays in the
        // undo history.
        if (unite)
            OublieDerniereUnit(doc);
        return false;
    }
    sDoc = doc;
    sPartition = partition;
    sNbPages = std::max<int16_t>(1, GetNbPages(partition));
    sSelection = -1;
    SetDialogCancelItem(dialogue, kItemAnnuler);
    // Read before the first object is shown, since AfficheObjetPageDialogue replaces this title
    // for a picture.
    GetTexteItem(dialogue, kItemAjuste, sTitreAjuste);
    for (int16_t item : {kItemGenre, kItemModePages, kItemAncrage, kItemCouche})
        DefAfficheItem(dialogue, item, (ControlUserItemProcPtr)DessineItemPopup);
    // Outside page mode there is no page view to follow, so following is turned off and its check
    // box hidden; the value found on entry is put back at the end.
    if (!FenetreEnModePage(doc)) {
        sSuivre = 0;
        MontreItem(dialogue, kItemSuivre, 0);
    }
    SetValeurItem(dialogue, kItemSuivre, sSuivre);
    SetValeurItem(dialogue, kItemVerrou, sVerrou);
    // The source of a page of another score, the colour, the sliders, the
    // view and saving a picture are not offered here.
    for (int16_t item : {kItemTexteVueSource, kItemVueSource, kItemTextePageSource, kItemPageSource, kItemCouleur,
                         kItemValeur, kItemRotation, kItemVue, kItemEnregistrerImage})
        MontreItem(dialogue, item, 0);
    sListe = CreeListeItem(dialogue, kItemListe, (TeloDialogItemProc)DessineItemListe, DessineCelluleObjetPage, nullptr,
                           nullptr, 0);
    if (sListe) {
        const Rect vue = (*sListe)->rView;
        // The single column is made as wide as the view, so a row's text and highlight span the
        // whole list.
        LCellSize(Point{kHauteurLigne, (int16_t)(vue.right - vue.left)}, sListe);
    }
    Rafraichit(dialogue, index);

    int16_t item = 0;
    do {
        // The buttons are set again on each pass, because the previous event may have changed the
        // selection or the number of objects.
        ActiveItem(dialogue, kItemDupliquer, sSelection >= 0 ? 1 : 0);
        ActiveItem(dialogue, kItemSupprimer, sSelection >= 0 ? 1 : 0);
        ActiveItem(dialogue, kItemSupprimerPages, GetNbObjetsPage(partition) > 0 ? 1 : 0);
        Point souris = {0, 0};
        BoucleDialogueModale(&contexte, &item, &souris, nullptr);
        // Fetched after the event and not kept between passes, as an edit may have moved the block
        // it points into.
        ObjetPage *o = Objet(partition, sSelection);
        switch (item) {
        case kItemSuivre:
            sSuivre = !sSuivre;
            SetValeurItem(dialogue, kItemSuivre, sSuivre);
            MontreObjetPageDansVue();
            break;
        case kItemListe:
            if (sListe) {
                const Boolean double_ = ClicListe(sListe, kItemListe, false, souris);
                const int16_t ligne = GetLigneSelectionnee(sListe);
                // A double click opens the chooser if its row is the object already shown.
                // sSelection is compared before AfficheObjetPageDialogue updates it.
                if (double_ && ligne >= 0 && ligne == sSelection)
                    ChoisitImageObjetPage(doc, ligne);
                AfficheObjetPageDialogue(dialogue, ligne);
            }
            break;
        case kItemChoisir:
            if (o)
                ChoisitImageObjetPage(doc, sSelection);
            Rafraichit(dialogue, sSelection);
            break;
        case kItemNouveau: {
            const int32_t i = AjouteObjetPage(doc, 3);
            // A negative index means nothing was added: the selection stays where it was.
            Rafraichit(dialogue, i >= 0 ? i : sSelection);
            break;
        }
        case kItemDupliquer:
            if (o) {
                const int32_t i = DupliqueObjetPage(partition, sSelection);
                Rafraichit(dialogue, i >= 0 ? i : sSelection);
            }
            break;
        case kItemSupprimer:
            if (o) {
                const int32_t avant = sSelection;
                SupprimeObjetPage(partition, avant);
                // The object before the deleted one is selected: deleting 3 selects 2, and
                // deleting 0 selects the new 0 if objects remain, otherwise none.
                Rafraichit(dialogue, GetNbObjetsPage(partition) > 0 ? std::max<int32_t>(0, avant - 1) : -1);
            }
            break;
        case kItemSupprimerPages: {
            char texte[256];
            // The whole score is proposed: a score of 12 pages shows "1-12". Cancelling or typing
            // an invalid range deletes nothing.
            snprintf(texte, sizeof texte, "1-%d", sNbPages);
            int16_t premiere = 0, derniere = 0;
            if (DemandeTexte(GetChaineApp(kChainePlagePages), texte, (int16_t)sizeof texte) &&
                LitPlage(texte, &premiere, &derniere))
                SupprimeObjetsPagesPlage(partition, sNbPages, premiere, derniere);
            Rafraichit(dialogue, GetNbObjetsPage(partition) > 0 ? 0 : -1);
            break;
        }
        case kItemRecharger:
            // Reloads for the whole list, although the button is enabled from the selected
            // object's state alone.
            for (int32_t i = 0; i < GetNbObjetsPage(partition); i++)
                ChargeImageObjetPage(doc, i);
            Rafraichit(dialogue, sSelection);
            break;
        case kItemGenre:
            if (o) {
                const int16_t choix = ChoixPopup(kListeGenres, (int16_t)(o->genre + 1));
                // Choosing the kind the object already has leaves its data alone; a real change
                // discards the image and data of the former kind.
                if (choix > 0 && (uint32_t)(choix - 1) != o->genre) {
                    o->genre = (uint32_t)(choix - 1);
                    LibereImageObjetPage(o);
                    if (o->donnees)
                        DisposeHandle(o->donnees);
                    // One zero byte, which reads as an empty text, so donnees starts clean for the
                    // new kind before the chooser runs.
                    o->donnees = NewHandleClear(1);
                    ChoisitImageObjetPage(doc, sSelection);
                }
                Rafraichit(dialogue, sSelection);
            }
            break;
        case kItemModePages:
        case kItemAncrage:
        case kItemCouche:
            if (o) {
                const int16_t liste = item == kItemModePages ? kListeModesPages
                                      : item == kItemAncrage ? kListeAncrages
                                                             : kListeCouches;
                const int16_t courant = item == kItemModePages ? (int16_t)(o->modePages + 1)
                                        : item == kItemAncrage ? (int16_t)(o->ancrage + 1)
                                                               : (int16_t)(o->couche ? 1 : 2);
                const int16_t choix = ChoixPopup(liste, courant);
                if (choix > 0) {
                    if (item == kItemModePages)
                        o->modePages = (uint32_t)(choix - 1);
                    else if (item == kItemAncrage)
                        o->ancrage = (uint32_t)(choix - 1);
                    else
                        o->couche = choix == 1 ? 1 : 0;
                }
                Rafraichit(dialogue, sSelection);
            }
            break;
        case kItemPage:
            if (o) {
                char texte[kTailleTexteItem];
                GetTexteItem(dialogue, kItemPage, texte);
                // An empty field, as when the user clears it to type another number, leaves the
                // record unchanged.
                if (texte[0]) {
                    // Typing 3 stores 2; 0 or a negative number stores the first page.
                    o->numeroPage = (int16_t)std::max(0, GetNombreItem(dialogue, kItemPage) - 1);
                    // The list alone is rebuilt, since its row shows the page; Rafraichit would
                    // also write into the field being typed in.
                    RemplitListe(dialogue, sSelection);
                    MontreObjetPageDansVue();
                }
            }
            break;
        case kItemGauche:
        case kItemHaut:
        case kItemLargeur:
        case kItemHauteur:
            if (o) {
                char texte[kTailleTexteItem];
                GetTexteItem(dialogue, item, texte);
                if (texte[0])
                    AppliqueGeometrieObjetPage(dialogue, partition, GetNombreItem(dialogue, item), item);
            }
            break;
        case kItemVerrou:
            sVerrou = !sVerrou;
            SetValeurItem(dialogue, kItemVerrou, sVerrou);
            // Sizes typed while unlocked become the new reference, then the width is applied again
            // so both sides obey the lock. A 200 by 100 object keeps its size.
            if (sVerrou && o) {
                sMemorise = o->rect;
                AppliqueGeometrieObjetPage(dialogue, partition, o->rect.right - o->rect.left, kItemLargeur);
            }
            break;
        case kItemAjuste:
        case kItemDrapeauA:
        case kItemDrapeauB:
            if (o) {
                uint8_t *v = item == kItemAjuste ? &o->ajuste : item == kItemDrapeauA ? &o->drapeauA : &o->drapeauB;
                *v = *v ? 0 : 1;
                SetValeurItem(dialogue, item, *v);
                if (item == kItemAjuste)
                    LibereImageObjetPage(o);
                MontreObjetPageDansVue();
            }
            break;
        default: break;
        }
    } while (item != kItemOK && item != kItemAnnuler);

    SelectionneObjetPage(partition, -1);
    const Boolean ok = item == kItemOK;
    // A unit opened here is undone; with annulationPreparee set, no undo is run here.
    if (!ok && unite)
        AnnuleDerniereAction(doc);
    if (ok)
        MarqueDocumentModifie(doc, 0);
    // The list goes before the dialog whose window it draws in.
    DisposeListe(&sListe);
    FermeDialogue(&contexte);
    // Redraws whatever sSuivre was, so edits made without following, or their undoing, appear now.
    MarqueModifieEtRedessine(doc);
    InvalideMiseEnPageFenetre(doc);
    sSuivre = suivreAvant;
    // Cleared so that a later call to the geometry functions does not redraw through a finished
    // dialog's document.
    sDoc = nullptr;
    sPartition = nullptr;
    sSelection = -1;
    return ok;
}
