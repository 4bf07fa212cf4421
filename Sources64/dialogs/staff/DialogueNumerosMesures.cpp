// The bar-number settings dialog (see DialogueNumerosMesures.h).
#include "DialogueNumerosMesures.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreEditionTexte.h"
#include "BreItems.h"
#include "BreSignauxDocument.h"
#include "CompatAccessors.h"
#include "Controls.h"
#include "Dialogs.h"
#include "FontRegistry.h"
#include "MenuItems.h"
#include "MenuSelect.h"
#include "Menus.h"
#include "Portees.h"
#include "QuickDraw.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Dialog 1113 and its items.
enum {
    kDialogueNumeros = 1113,
    kItemNumerosOK = 1,
    kItemNumerosAnnule = 2,
    kActionParametresPortee = 101,
    kItemStyleAucun = 3, // 3 to 5: styles 0 to 2
    kItemStyleLettres = 5,
    kItemPolice = 6,
    kItemStyleTexte = 7,
    kItemEncadre = 8,
    kItemMarques = 9,
    kItemIntervalle = 10,
    kItemPremiere = 11,
    kItemDecalage = 12,
    kItemPrefixe = 13,
    kItemTout = 14,
    kItemApresEntete = 15,
    kItemExtra = 16,
    kMenuPolicesNumeros = 1113,
    kTailleChamp = 256
};

// The field's number; the previous value when the field holds no number,
// so that a stray character loses nothing.
static int16_t GetNombreItem(DialogPtr dialogue, int16_t item, int16_t avant)
{
    // The parse stops at the first character that is not part of a number, so "12a" gives 12,
    // while an empty field leaves fin at the start and returns avant. Values outside the 16-bit
    // range are refused too, before the cast could wrap them.
    char texte[kTailleChamp];
    GetTexteItem(dialogue, item, texte);
    char *fin = nullptr;
    const long v = strtol(texte, &fin, 10);
    if (fin == texte || v < -32768 || v > 32767)
        return avant;
    return (int16_t)v;
}

// The font pop-up shows the name of the labels' font.
static void TitrePoliceNumeros(DialogPtr dialogue, int16_t police)
{
    ControlHandle c = nullptr;
    if (GetDialogItemAsControl(dialogue, kItemPolice, &c) != noErr || !c)
        return;
    const char *nom = TeloGetFontNameFromID((uint16_t)police);
    SetControlTitleUTF(c, nom ? nom : "");
}

// Pops up the installed fonts under the font item, the current one
// checked; answers the chosen font, or the current one when none is chosen.
static int16_t ChoisitPoliceNumeros(DialogPtr dialogue, int16_t police)
{
    MenuHandle menu = NewMenu(kMenuPolicesNumeros, "");
    if (!menu)
        return police;
    // A font that is not in the list gives a negative index here: no item gets checked and the
    // menu opens on item 1.
    const int32_t courante = TeloGetFontIndexFromID((uint16_t)police);
    const uint16_t n = TeloGetNbFonts();
    for (uint16_t k = 0; k < n; k++) {
        char nom[kTailleChamp];
        const char *source = TeloGetFontNameFromIndex(k);
        snprintf(nom, sizeof nom, "%s", source ? source : "");
        TeloStrippeNomFonte(nom);
        // A nameless font still gets an item, a single space, because item k + 1 must stay the
        // font of index k when the choice is turned back into a font.
        AppendMenuItemUTF(menu, nom[0] ? nom : " ");
        if (k == courante)
            CheckItem(menu, (int16_t)(k + 1), true);
    }
    // PopUpMenuSelect needs the menu in the menu list; -1 puts it there without showing it in the
    // menu bar.
    _InsertMenu(menu, -1);
    Rect r;
    TeloGetDialogItemRect(dialogue, kItemPolice, &r);
    Point coin = {r.top, r.left};
    GrafPtr avant = nullptr;
    GetPort(&avant);
    // LocalToGlobal converts from the current port, so the dialog's port is set for that one call
    // and the caller's port is put back.
    _SetPort(GetDialogPort(dialogue));
    LocalToGlobal(&coin);
    _SetPort(avant);
    const int32_t choix = PopUpMenuSelect(menu, coin.v, coin.h, (int16_t)(courante >= 0 ? courante + 1 : 1));
    _DeleteMenu(kMenuPolicesNumeros);
    DisposeMenu(menu);
    // The result holds the menu ID in its high word, 0 when nothing was chosen, and the item
    // number in its low word. Item 3 is the font of index 2.
    const int16_t item = (int16_t)(choix & 0xFFFF);
    if ((choix >> 16) == 0 || item < 1 || item > n)
        return police;
    return (int16_t)TeloGetFontIDFromIndex(item - 1);
}

// Checks the one radio button that stands for the style and clears the other two: style 1 checks
// item 4 and clears items 3 and 5.
static void CocheStyleNumeros(DialogPtr dialogue, uint32_t style)
{
    for (int16_t item = kItemStyleAucun; item <= kItemStyleLettres; item++)
        TeloSetValBouton(dialogue, item, (uint32_t)(item - kItemStyleAucun) == style);
}

// Everything is edited in a local copy of the settings. The staff is written only after OK and
// after the undo unit is prepared, so leaving by Cancel needs no restoring.
Boolean DialogueParametresPortee(SDoc *doc, PorteeHdl portee, Boolean tout)
{
    if (!portee)
        return false;
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueNumeros, 2, true, false, true, &contexte);
    if (!d)
        return false;
    SetTitreDialogue(d, (*portee)->nom);
    SetDialogDefaultItem(d, kItemNumerosOK);
    SetDialogCancelItem(d, kItemNumerosAnnule);
    ReglagesNumerosMesures n = (*portee)->numerosMesures;
    // Only styles 0 to 2 have a button. A higher stored value is shown as 0, and is saved as 0 if
    // the user confirms.
    if (n.style > 2)
        n.style = 0;
    CocheStyleNumeros(d, n.style);
    TitrePoliceNumeros(d, n.styleTexte.police);
    // The two arrays run in parallel: box k shows the byte valeurs[k], which points into the copy
    // n. The same pairs are used on OK to read the boxes back, so both lists must keep the same
    // order.
    const int16_t cases[] = {kItemEncadre, kItemMarques, kItemApresEntete, kItemExtra};
    uint8_t *valeurs[] = {&n.encadre, &n.marquesMesures, &n.apresEntete, &n.drapeauExtra};
    for (size_t k = 0; k < 4; k++)
        TeloSetValBouton(d, cases[k], *valeurs[k] ? 1 : 0);
    SetNombreItem(d, kItemIntervalle, n.intervalle);
    SetNombreItem(d, kItemPremiere, n.premiereMesure);
    SetNombreItem(d, kItemDecalage, n.decalage);
    // The prefix is a single byte, made into a string here; a prefix of 0 gives an empty field.
    const char prefixe[2] = {(char)n.prefixe, 0};
    SetTexteItem(d, kItemPrefixe, prefixe);
    TeloSetValBouton(d, kItemTout, 0);
    if (!tout)
        HideDItem(d, kItemTout);

    int16_t item = kItemAucun;
    do {
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        if (item >= kItemStyleAucun && item <= kItemStyleLettres) {
            n.style = (uint32_t)(item - kItemStyleAucun);
            CocheStyleNumeros(d, n.style);
        } else if (item == kItemPolice) {
            n.styleTexte.police = ChoisitPoliceNumeros(d, n.styleTexte.police);
            TitrePoliceNumeros(d, n.styleTexte.police);
        } else if (item == kItemStyleTexte) {
            // The text editor needs a sample to show. Only the edited style is taken back; the
            // sample text, justification and rotation are dropped.
            char exemple[kTailleChamp] = "12";
            uint8_t justification = 0;
            int16_t rotation = 0;
            StyleTexte style = n.styleTexte;
            char titre[kTailleChamp];
            CarboniseGetDialogTitle(d, titre);
            if (EditeTexteDialogue(titre, exemple, &style, &justification, &rotation, (int32_t)sizeof exemple, false, true, true, true, true, nullptr, true, -1, "ffffff")) {
                n.styleTexte = style;
                TitrePoliceNumeros(d, n.styleTexte.police);
            }
        } else if (item == kItemEncadre || item == kItemMarques || item == kItemTout || item == kItemApresEntete ||
                   item == kItemExtra) {
            // The boxes change only on screen here; their state is read once, after OK.
            TeloSetValBouton(d, item, !TeloGetValBouton(d, item));
        }
    } while (item != kItemNumerosOK && item != kItemNumerosAnnule);

    if (item == kItemNumerosOK) {
        for (size_t k = 0; k < 4; k++)
            *valeurs[k] = TeloGetValBouton(d, cases[k]) ? 1 : 0;
        n.intervalle = GetNombreItem(d, kItemIntervalle, n.intervalle);
        n.premiereMesure = GetNombreItem(d, kItemPremiere, n.premiereMesure);
        n.decalage = GetNombreItem(d, kItemDecalage, n.decalage);
        // The interval and the first bar are at least 1, so a typed 0 or -4 is stored as 1. The
        // offset has no such floor and may be negative.
        if (n.intervalle < 1)
            n.intervalle = 1;
        if (n.premiereMesure < 1)
            n.premiereMesure = 1;
        char texte[kTailleChamp];
        // An empty field gives a first byte of 0, which passes the test below and removes the
        // prefix.
        GetTexteItem(d, kItemPrefixe, texte);
        // One byte is kept: a character outside ASCII would be cut in two.
        if ((uint8_t)texte[0] < 0x80)
            n.prefixe = (uint8_t)texte[0];
    }
    // The box must be read before FermeDialogue, since the dialog's items are gone afterwards.
    const Boolean partout = tout && item == kItemNumerosOK && TeloGetValBouton(d, kItemTout);
    FermeDialogue(&contexte);
    if (item != kItemNumerosOK)
        return false;

    // The undo unit is prepared before the first write, while the staves still hold their old
    // settings.
    PrepareUndo(doc, kPartiePortees, kActionParametresPortee);
    PartitionHdl partition = (*portee)->partition;
    if (partout && partition) {
        for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
            // Each staff takes all the new settings except its vertical offset, which this dialog
            // does not edit. The staff being edited needs no such care: n started as a copy of its
            // own record and still holds its offset.
            ReglagesNumerosMesures *r = &(*(*partition)->portees[i])->numerosMesures;
            const int16_t vertical = r->decalageVertical;
            *r = n;
            r->decalageVertical = vertical;
        }
    }
    (*portee)->numerosMesures = n;
    if (doc) {
        SignaleDocumentModifie(doc, 0);
        SignaleVuesEtContenuAMettreAJour(doc);
    }
    // OK answers true even when no value was changed.
    return true;
}
