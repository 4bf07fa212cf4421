// The accordion definition editor: a tabbed dialog over a working copy of
// the definition. Each page fills its items from the copy and reads them
// back when it is left; the copy reaches the caller only on OK.
#include "DefAccordeonEdition.h"

#include "BreRapports.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreFiles.h"
#include "BreDialoguesFichiers.h"
#include "BreNomsNotes.h"
#include "DialoguesOnglets.h"
#include "Memory.h"
#include "BreChaines.h"
#include "TeloTypes.h"

#include <cstdio>
#include <initializer_list>
#include <cstring>

namespace {

// Edits an accordion definition through three tabbed pages that share one working copy, sCopie.
// The tab callbacks carry no pointer to the definition, so they reach it through that variable,
// which EditeDefinitionAccordeon sets before the dialog and restores after it. RemplitPage writes
// a page from the copy and LitPage reads it back, refusing a treble page with a bad note name.
// Clearing works on the items alone, while opening a file replaces the copy and refills the
// current page. Item numbers are computed from row, rank and column, and are reused from page to
// page.
enum {
    kDialogueAccordeon = 1004,
    kTongAccordeon = 1004,
    kItemOuvrir = 6,
    kItemSauver = 7,
    kItemEffacer = 8,
    kPremierItem = 9,
    // Page 0.
    kItemNomFr = 9,
    kItemNomGb,
    kItemCommentaire,
    kItemLibPousse,
    kItemLibTire,
    kItemLibMainGauche,
    // Page 1: a bass row is 18 items, six per rank.
    kItemsLigneGauche = 18,
    kItemsRangeeGauche = 6,
    // Page 2.
    kItemBaseNum = 9,
    kItemRenumerote = 10,
    kItemNomsRangees = 11,
    kPremiereLigneDroite = 14,
    kItemsLigneDroite = 7,
    kLangueIberique = 2
};

// The values are the page numbers the tab callbacks receive, so their order must match the order
// of the tabs.
enum { kPageNoms, kPageMainGauche, kPageMainDroite };
// Offsets in a bass rank's six items.
enum { kColLibPousse, kColNotePousse, kColTextePousse, kColLibTire, kColNoteTire, kColTexteTire };

// Null except while the editor runs. It points to the copy owned by EditeDefinitionAccordeon, so
// nothing else may free it.
DefAccordeon *sCopie;
// Static, so the value the tab dialog leaves here is still there at the next opening.
int16_t sPage;

// Bass rows follow one another from item 9. Row 1, rank 2, column 4 is 9 + 18 + 12 + 4 = 43. The
// indices count from 0 and are not checked.
int16_t ItemGauche(int ligne, int rangee, int colonne)
{
    return (int16_t)(kPremierItem + kItemsLigneGauche * ligne + kItemsRangeeGauche * rangee + colonne);
}

// A treble row is its number followed by push and pull pairs. Row 1 starts at 14 + 7 = 21, so rank
// 2 pulled is 21 + 1 + 4 + 1 = 27.
int16_t ItemDroite(int ligne, int rangee, Boolean tire)
{
    return (int16_t)(kPremiereLigneDroite + kItemsLigneDroite * ligne + 1 + 2 * rangee + (tire ? 1 : 0));
}

// A text item into a field of `taille` bytes, cut to at most `max` characters.
void LitTexte(DialogPtr d, int16_t item, char *champ, size_t taille, size_t max)
{
    char texte[256];
    GetTexteItem(d, item, texte);
    texte[sizeof texte - 1] = 0;
    // Zeroing the whole field first ends the text and leaves no remains of a longer earlier one.
    memset(champ, 0, taille);
    // One byte is kept for the terminator even when the caller passes the full size as max: for a
    // field of 8 and a max of 8, at most 7 bytes are copied. The size must be at least 1, or the
    // subtraction wraps.
    const size_t n = max < taille - 1 ? max : taille - 1;
    memcpy(champ, texte, strnlen(texte, n));
}

// The field need not end with a zero: the last byte copied is overwritten with one. A full field
// of 4 bytes therefore shows its first 3. The size must be at least 1.
void AfficheTexte(DialogPtr d, int16_t item, const char *champ, size_t taille)
{
    char texte[256];
    const size_t n = taille < sizeof texte ? taille : sizeof texte;
    memcpy(texte, champ, n);
    texte[n - 1] = 0;
    SetTexteItem(d, item, texte);
}

// The bellows direction letter of a bass button: the label's first
// character, or a default letter when the label is empty.
void AfficheLettre(DialogPtr d, int16_t item, const char *libelle, Boolean tire)
{
    char lettre[2] = {libelle[0], 0};
    if (!lettre[0]) {
        const Boolean iberique = GetLangueInterface() == kLangueIberique;
        // With language 2 the defaults are A for pull and C for push; with the others they are T
        // and P.
        lettre[0] = tire ? (iberique ? 'A' : 'T') : (iberique ? 'C' : 'P');
    }
    SetTexteItem(d, item, lettre);
}

// Row numbers are derived from baseNum and not stored: with a base of 5 the first three rows show
// 5, 6 and 7, in items 14, 21 and 28.
void AfficheNumerosLignes(DialogPtr d, const DefAccordeon *def)
{
    for (int k = 0; k < kNbLignesMainDroite; k++)
        SetNombreItem(d, (int16_t)(kPremiereLigneDroite + kItemsLigneDroite * k), def->baseNum + k);
}

// Zero and negative pitches mean no note. The item is still written, with an empty string, so a
// note shown earlier disappears.
void AfficheHauteur(DialogPtr d, int16_t item, int8_t hauteur)
{
    char nom[16] = "";
    if (hauteur > 0)
        FormateNomNote(hauteur, 2, -1, nom);
    SetTexteItem(d, item, nom);
}

void RemplitPage(DialogPtr d, int16_t page, const DefAccordeon *def)
{
    switch (page) {
    case kPageNoms:
        AfficheTexte(d, kItemNomFr, def->nomFr, sizeof def->nomFr);
        AfficheTexte(d, kItemNomGb, def->nomGb, sizeof def->nomGb);
        AfficheTexte(d, kItemCommentaire, def->commentaire, sizeof def->commentaire);
        AfficheTexte(d, kItemLibPousse, def->libPousse, sizeof def->libPousse);
        AfficheTexte(d, kItemLibTire, def->libTire, sizeof def->libTire);
        AfficheTexte(d, kItemLibMainGauche, def->libMainGauche, sizeof def->libMainGauche);
        break;
    case kPageMainGauche:
        for (int l = 0; l < kNbLignesMainGauche; l++)
            for (int r = 0; r < kNbRangeesAccordeon; r++) {
                const BoutonMainGauche &b = def->mainGauche[l][r];
                // The push and pull letters come from the definition's labels, so they are the
                // same on each button. LitPage does not read them back.
                AfficheLettre(d, ItemGauche(l, r, kColLibPousse), def->libPousse, false);
                AfficheTexte(d, ItemGauche(l, r, kColNotePousse), b.notePousse, sizeof b.notePousse);
                AfficheTexte(d, ItemGauche(l, r, kColTextePousse), b.textePousse, sizeof b.textePousse);
                AfficheLettre(d, ItemGauche(l, r, kColLibTire), def->libTire, true);
                AfficheTexte(d, ItemGauche(l, r, kColNoteTire), b.noteTire, sizeof b.noteTire);
                AfficheTexte(d, ItemGauche(l, r, kColTexteTire), b.texteTire, sizeof b.texteTire);
            }
        break;
    case kPageMainDroite:
        SetNombreItem(d, kItemBaseNum, def->baseNum);
        for (int r = 0; r < kNbRangeesAccordeon; r++)
            AfficheTexte(d, (int16_t)(kItemNomsRangees + r), def->nomsRangees[r], sizeof def->nomsRangees[r]);
        AfficheNumerosLignes(d, def);
        for (int l = 0; l < kNbLignesMainDroite; l++)
            for (int r = 0; r < kNbRangeesAccordeon; r++) {
                AfficheHauteur(d, ItemDroite(l, r, false), def->mainDroite[l][r].pousse);
                AfficheHauteur(d, ItemDroite(l, r, true), def->mainDroite[l][r].tire);
            }
        break;
    default:
        break;
    }
}

// One pitch item: empty gives 0; text that names no note is reported, its
// item selected, and the page refused.
Boolean LitHauteur(DialogPtr d, int16_t item, int8_t *hauteur)
{
    char texte[256];
    GetTexteItem(d, item, texte);
    if (!texte[0]) {
        *hauteur = 0;
        return true;
    }
    // Tested after the empty case, since an empty item is a valid absence of note and not an
    // error. On failure the pitch in the definition keeps its former value.
    const int16_t p = GetDegreItem(d, item);
    if (p < 0) {
        RapportIncoherence("%s", "Bad input");
        SelectTexteItem(d, item);
        return false;
    }
    *hauteur = (int8_t)p;
    return true;
}

// Reads a page into `def`; false keeps the page (the copy may be partly
// updated, as the user will correct and read again).
Boolean LitPage(DialogPtr d, int16_t page, DefAccordeon *def)
{
    switch (page) {
    case kPageNoms:
        LitTexte(d, kItemNomFr, def->nomFr, sizeof def->nomFr, sizeof def->nomFr - 1);
        LitTexte(d, kItemNomGb, def->nomGb, sizeof def->nomGb, sizeof def->nomGb - 1);
        LitTexte(d, kItemCommentaire, def->commentaire, sizeof def->commentaire, sizeof def->commentaire - 1);
        // The explicit limits of 31 and 254 apply when the field is larger than that; otherwise
        // LitTexte cuts at the field size.
        LitTexte(d, kItemLibPousse, def->libPousse, sizeof def->libPousse, 31);
        LitTexte(d, kItemLibTire, def->libTire, sizeof def->libTire, 31);
        LitTexte(d, kItemLibMainGauche, def->libMainGauche, sizeof def->libMainGauche, 254);
        return true;
    case kPageMainGauche: {
        int16_t rangees = 0;
        for (int l = 0; l < kNbLignesMainGauche; l++)
            for (int r = 0; r < kNbRangeesAccordeon; r++) {
                BoutonMainGauche &b = def->mainGauche[l][r];
                LitTexte(d, ItemGauche(l, r, kColNotePousse), b.notePousse, sizeof b.notePousse, sizeof b.notePousse);
                LitTexte(d, ItemGauche(l, r, kColTextePousse), b.textePousse, sizeof b.textePousse,
                         sizeof b.textePousse);
                LitTexte(d, ItemGauche(l, r, kColNoteTire), b.noteTire, sizeof b.noteTire, sizeof b.noteTire);
                LitTexte(d, ItemGauche(l, r, kColTexteTire), b.texteTire, sizeof b.texteTire, sizeof b.texteTire);
                // The count is the highest rank in use plus 1, not the number of ranks filled:
                // notes in ranks 0 and 2 alone give 3. A button with accompanying text but no note
                // does not count, and an empty page gives 0.
                if ((b.notePousse[0] || b.noteTire[0]) && r + 1 > rangees)
                    rangees = (int16_t)(r + 1);
            }
        def->nbRangeesMainGauche = rangees;
        return true;
    }
    case kPageMainDroite: {
        def->baseNum = GetNombreItem(d, kItemBaseNum);
        for (int r = 0; r < kNbRangeesAccordeon; r++)
            LitTexte(d, (int16_t)(kItemNomsRangees + r), def->nomsRangees[r], sizeof def->nomsRangees[r],
                     sizeof def->nomsRangees[r]);
        int16_t rangees = 0;
        for (int l = 0; l < kNbLignesMainDroite; l++)
            for (int r = 0; r < kNbRangeesAccordeon; r++) {
                BoutonMainDroite &b = def->mainDroite[l][r];
                // Reading stops at the first bad note, so one report appears and its item stays
                // selected. Pitches read before it are already in the definition, but
                // nbRangeesMainDroite keeps its old value.
                if (!LitHauteur(d, ItemDroite(l, r, false), &b.pousse) ||
                    !LitHauteur(d, ItemDroite(l, r, true), &b.tire))
                    return false;
                // Either direction is enough to make the rank count, because 0 stands for no note.
                if ((b.pousse || b.tire) && r + 1 > rangees)
                    rangees = (int16_t)(r + 1);
            }
        def->nbRangeesMainDroite = rangees;
        return true;
    }
    default:
        return true;
    }
}

// Only the items change here. The working copy keeps its contents until LitPage reads the page, so
// leaving the dialog with Cancel loses nothing.
void EffacePage(DialogPtr d, int16_t page)
{
    switch (page) {
    case kPageNoms:
        for (int16_t i = kItemNomFr; i <= kItemCommentaire; i++)
            SetTexteItem(d, i, "");
        // The labels return to default texts rather than to empty ones.
        SetTexteItem(d, kItemLibPousse, "P");
        SetTexteItem(d, kItemLibTire, "T");
        SetTexteItem(d, kItemLibMainGauche, "BA");
        break;
    case kPageMainGauche:
        for (int l = 0; l < kNbLignesMainGauche; l++)
            for (int r = 0; r < kNbRangeesAccordeon; r++)
                for (int c : {kColNotePousse, kColTextePousse, kColNoteTire, kColTexteTire})
                    SetTexteItem(d, ItemGauche(l, r, c), "");
        break;
    case kPageMainDroite:
        for (int l = 0; l < kNbLignesMainDroite; l++)
            for (int r = 0; r < kNbRangeesAccordeon; r++) {
                SetTexteItem(d, ItemDroite(l, r, false), "");
                SetTexteItem(d, ItemDroite(l, r, true), "");
            }
        for (int r = 0; r < kNbRangeesAccordeon; r++)
            SetTexteItem(d, (int16_t)(kItemNomsRangees + r), "");
        SetNombreItem(d, kPremiereLigneDroite, 1);
        break;
    default:
        break;
    }
}

void OuvreFichier(DialogPtr d, int16_t page)
{
    char chemin[kLongueurCheminMax + 1] = "";
    // Nothing has been touched yet if the user gives up choosing a file.
    if (!DialogueOuvrirFichier(chemin, sizeof chemin, "acc", nullptr, TELO_FOURCC('A', 'C', 'C', 'O')))
        return;
    DefAccordeon lu;
    LitDefinitionAccordeon(chemin, &lu);
    *sCopie = lu;
    // The page on show has to be refilled, otherwise its old items would be read back over the
    // loaded definition. Edits made on it since it was filled are dropped.
    RemplitPage(d, page, sCopie);
}

void SauveFichier(DialogPtr d, int16_t page)
{
    // The visible page is read first so that the file includes what is on the screen. A bad note
    // stops the save before a name is asked for. The working copy stays updated even if the user
    // then gives up.
    if (!LitPage(d, page, sCopie))
        return;
    char chemin[kLongueurCheminMax + 1], propose[kLongueurCheminMax + 1];
    // An empty French name falls back to a fixed one. The cut at 200 bytes bounds the proposed
    // name.
    snprintf(chemin, sizeof chemin, "%.200s", sCopie->nomFr[0] ? sCopie->nomFr : "Accordion");
    ChangeExtension(chemin, "acc");
    IncrementeNomFichier(chemin, propose);
    // Five bytes are held back so that the dot, the three letters of the extension and the
    // terminator fit when ChangeExtension adds them below.
    if (!DialogueEnregistrerSous(propose, sizeof propose - 5, TELO_FOURCC('A', 'C', 'C', 'O')))
        return;
    ChangeExtension(propose, "acc");
    if (!EcritDefinitionAccordeon(propose, sCopie))
        RapportAvertissement(false, "Can't open the file '%s' for writing.", propose);
}

void InitPage(ContexteDialogue *contexte, int16_t page, Handle)
{
    RemplitPage(contexte->dialogue, page, sCopie);
}

Boolean LitPageOnglet(ContexteDialogue *contexte, int16_t page, Boolean accepte)
{
    // A page left without acceptance is not read, so a bad note name cannot hold the user back on
    // Cancel.
    if (!accepte)
        return true;
    return LitPage(contexte->dialogue, page, sCopie);
}

void ItemPage(ContexteDialogue *contexte, int16_t page, int16_t item, Point)
{
    DialogPtr d = contexte->dialogue;
    switch (item) {
    case kItemOuvrir:
        OuvreFichier(d, page);
        break;
    case kItemSauver:
        SauveFichier(d, page);
        break;
    case kItemEffacer:
        EffacePage(d, page);
        break;
    case kItemRenumerote:
        // Item 10 is the renumber button on the treble page but the English name on the first one,
        // so the page must be tested before acting.
        if (page == kPageMainDroite) {
            // The base goes into the copy at once, because AfficheNumerosLignes takes it from
            // there.
            sCopie->baseNum = GetNombreItem(d, kItemBaseNum);
            AfficheNumerosLignes(d, sCopie);
        }
        break;
    default:
        break;
    }
}

} // namespace

// Returns true only when the dialog was accepted. A null definition or a failed allocation gives
// false, as Cancel does, and in those cases the caller's definition is unchanged.
Boolean EditeDefinitionAccordeon(DefAccordeon *def)
{
    if (!def)
        return false;
    DefAccordeon *copie = (DefAccordeon *)NewPtrMemClear(sizeof(DefAccordeon), TELO_FOURCC('A', 'C', 'C', 'O'));
    if (!copie)
        return false;
    *copie = *def;
    // The previous pointer is kept so that an editor opened inside another gives the outer one its
    // copy back.
    DefAccordeon *const englobante = sCopie;
    sCopie = copie;
    const Boolean accepte = OuvreDialogueOnglets(kDialogueAccordeon, kTongAccordeon, 3, &sPage, InitPage,
                                                 LitPageOnglet, ItemPage, nullptr, nullptr, nullptr, nullptr, true,
                                                 nullptr);
    if (accepte)
        *def = *copie;
    // Restored before the block is freed, so sCopie is not left pointing to released memory.
    sCopie = englobante;
    DisposePtrMem((Ptr)copie);
    return accepte;
}
