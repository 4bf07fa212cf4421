// The tablature style dialog; see the header.
#include "DialogueStyleTablature.h"

#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "DialogueNumerosMesures.h"
#include "BreChampsEdition.h"
#include "BreDialogue.h"
#include "CompatAccessors.h"
#include "BreEditionTexte.h"
#include "BreGrilleCouleurs.h"
#include "BreItems.h"
#include "ColorManager.h"
#include "BreMenusPopup.h"
#include "BrePaletteStyleTexte.h"
#include "BrePotard.h"
#include "BreRessources.h"
#include "DialogueAffichagePortee.h"
#include "MouseKeys.h"
#include "PortText.h"
#include "QuickDrawText.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "Shapes.h"
#include "TablaturePortee.h"
#include "TypesPortees.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

// Dialog item numbers, slider resources and list numbers. The handlers test ranges of them, so 5
// to 7, 9 to 14 and 16 to 19 must stay consecutive.
enum {
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemNom = 3,
    kItemJustif = 4,
    kItemRegle0 = 5, // 5, 6, 7: display rules 0, 1, 2
    kItemRegle2 = 7,
    kItemEchantillonChiffres = 9,
    kItemEchantillonChiffres2 = 11,
    kItemEchantillonEnTete = 13,
    kItemNiveau0 = 16, // 16 to 19: levels 0, 1, 5, 13
    kItemNiveau3 = 19,
    kItemCouleur = 15,
    kItemOption4 = 20,
    kItemAffichage = 21,
    kItemParametres = 22,
    kItemOptionTab2 = 23,
    kItemOptionTab4 = 24,
    kItemOptionTab1 = 25,
    kItemOptionTab3 = 26,
    kItemOption5 = 27,
    kItemReglage1 = 28,
    kItemOptionTab5 = 29,
    kItemReglage2 = 30,
    kPotardReglage1 = 1015,
    kPotardReglage2 = 1016,
    kItemModeNotes = 32,
    kItemCadre1 = 8,
    kItemCadre2 = 31,
    kListeJustif = 1041,
    kListeModesNotes = 1145,
    kTailleNom = 256
};

// The level value behind each radio button, in item order: item 16 + k stands for kNiveaux[k].
// NiveauChoisi and ItemNiveau both rely on this order.
const uint8_t kNiveaux[4] = {0, 1, 5, 13};
// The boxes of optionTab1 to optionTab5, and the bytes of the record that
// hold them and the two settings.
const int16_t kItemsOptions[5] = {kItemOptionTab1, kItemOptionTab2, kItemOptionTab3, kItemOptionTab4,
                                  kItemOptionTab5};
// Box k edits byte kOctetsOptions[k] of `affichage`. The bytes are not contiguous: 4 and 6 hold
// the signed settings, so the fifth box uses byte 5.
const int kOctetsOptions[5] = {0, 1, 2, 3, 5};
const int kOctetsReglages[2] = {4, 6};

// The record the samples are drawn from. While the dialog is open it points to a local copy, so it
// must be null again before that copy goes away.
TablaturePortee *sTablature;
int16_t sCouleur; // the colour of frame 15, a standard index; -1 not in use
int8_t sJustif;
// The note display mode, counted from 0; entry n of list 1145 is mode n - 1.
int32_t sModeNotes;

// Maps a sample item to its text style: 9 gives 0, 11 gives 1, anything else gives 2. The item
// must be the sample itself: 12 would give 2, not the 1 of its sample 11.
int16_t IndexStyle(int16_t item)
{
    return (int16_t)(item == kItemEchantillonChiffres ? 0 : item == kItemEchantillonChiffres2 ? 1 : 2);
}

// The alignment code starts at -1 for the first list entry, hence the + 2: code 0 shows entry 2.
void DessineJustif(DialogPtr dialogue, int16_t item)
{
    DessineBoutonItemTexte(dialogue, item, GetIndChaineUTF(kListeJustif, (int16_t)(sJustif + 2)));
}

void DessineModeNotes(DialogPtr dialogue, int16_t item)
{
    DessineBoutonItemTexte(dialogue, item, GetIndChaineUTF(kListeModesNotes, (int16_t)(sModeNotes + 1)));
}

void DessineCadre(DialogPtr dialogue, int16_t item) { DessineItemCadreGrave(dialogue, item); }

// Frame 15 filled with its colour (white while none is in use).
void DessineCouleur(DialogPtr dialogue, int16_t item)
{
    RGBColor couleur = {0xFFFF, 0xFFFF, 0xFFFF};
    if (sCouleur >= 0)
        CvtIndexEnRGB(sCouleur, &couleur);
    Rect r;
    GetRectItem(dialogue, item, &r);
    // The pen colour is saved and put back, so the frame and whatever is drawn next do not take on
    // the fill colour.
    RGBColor encre;
    GetForeColor(&encre);
    RGBForeColor(&couleur);
    PaintRect(&r);
    RGBForeColor(&encre);
    DessineItemCadreGrave(dialogue, item);
}

// A slider over the item holding the value, its range widened to a value
// outside it so that OK stores what the record held.
Boolean InstalleReglage(DialogPtr dialogue, int16_t item, int16_t valeur, int16_t ressource)
{
    // False means there is no slider to read later; the caller keeps this result so that OK leaves
    // that setting as it was read.
    if (!InstallePotard(dialogue, item, valeur, ressource))
        return false;
    // The range is widened before the value is set. With a maximum of 10 and a stored 14, the
    // maximum becomes 14 and the slider can show it.
    if (valeur > GetMaximumControle(dialogue, item))
        SetMaximumControle(dialogue, item, valeur);
    if (valeur < GetMinimumControle(dialogue, item))
        SetMinimumControle(dialogue, item, valeur);
    SetValeurControle(dialogue, item, valeur);
    return true;
}

// Draws an item outside the normal update cycle. The drawing functions paint in the current port,
// so the dialog's port is made current first and the former one restored afterwards.
void Redessine(DialogPtr dialogue, int16_t item, void (*dessin)(DialogPtr, int16_t))
{
    GrafPtr ancien = qd.thePort;
    _SetPort(GetDialogPort(dialogue));
    dessin(dialogue, item);
    _SetPort(ancien);
}

// Reads the level back from the radio buttons: item 18 set gives 5. With none set it gives 0.
uint8_t NiveauChoisi(DialogPtr dialogue)
{
    for (int16_t i = kItemNiveau0; i <= kItemNiveau3; i++)
        if (GetValeurItem(dialogue, i))
            return kNiveaux[i - kItemNiveau0];
    return 0;
}

int16_t ItemNiveau(uint8_t options)
{
    // Only the level bits count here; the option bits share the same byte.
    const uint8_t niveau = (uint8_t)(options & kMasqueNiveauTablature);
    for (int k = 3; k >= 0; k--)
        if (niveau == kNiveaux[k])
            return (int16_t)(kItemNiveau0 + k);
    // A value outside the table goes to the button of its highest known bit: 9 matches no entry,
    // has bit 0x8 and so selects item 19. If the dialog is then confirmed, the level passed on is
    // 13, not 9.
    return (int16_t)(niveau & 0x8 ? kItemNiveau3 : niveau & 0x4 ? kItemNiveau0 + 2 : niveau ? kItemNiveau0 + 1
                                                                                               : kItemNiveau0);
}

} // namespace

// Builds the options byte afresh from the dialog's choices. Of the old byte only
// kBitTablatureProprietes can survive, and not on a graphic staff; any other old bit outside the
// level and the two options is dropped.
uint8_t CalculeOptionsTablature(uint8_t anciennes, int32_t typePortee, uint8_t niveau, Boolean option4,
                                Boolean option5)
{
    uint8_t options = typePortee == kPorteeGraphique ? 0 : (uint8_t)(anciennes & kBitTablatureProprietes);
    options |= (uint8_t)(niveau & kMasqueNiveauTablature);
    if (option4)
        options |= kBitOptionTablature4;
    if (option5)
        options |= kBitOptionTablature5;
    return options;
}

const char *GetTexteEchantillonTablature(int16_t item)
{
    return item == kItemEchantillonEnTete ? "TAB CDEFG S/A" : "0123456789";
}

// Keeps the pointer, not a copy: the record must outlive any drawing of the samples.
// DialogueStyleTablature replaces this pointer when it starts and leaves it null.
void SetTablatureEchantillon(TablaturePortee *tablature) { sTablature = tablature; }

void LitOptionsStyleTablature(const TablaturePortee *tablature, OptionsStyleTablature *o)
{
    // The defaults are set before the null test, so a missing record yields cleared options, zero
    // settings and colour -1.
    memset(o, 0, sizeof *o);
    o->couleur = -1;
    if (!tablature)
        return;
    for (int k = 0; k < 5; k++)
        o->options[k] = tablature->affichage[kOctetsOptions[k]] != 0;
    // The bytes hold signed values: 0xFE reads as -2.
    for (int k = 0; k < 2; k++)
        o->reglages[k] = (int8_t)tablature->affichage[kOctetsReglages[k]];
    // The colour becomes the nearest standard index, so writing it back stores the standard colour
    // rather than the exact one read.
    if (tablature->couleur.utilise)
        o->couleur = CvtRGBEnIndexProche(&tablature->couleur.couleur);
}

void EcritOptionsStyleTablature(TablaturePortee *tablature, const OptionsStyleTablature *o)
{
    if (!tablature || !o)
        return;
    for (int k = 0; k < 5; k++) {
        uint8_t *octet = &tablature->affichage[kOctetsOptions[k]];
        // The byte is rewritten only when its on/off state changes. A stored 3 with the box still
        // ticked stays 3; unticked it becomes 0, and a newly ticked box stores 1.
        if ((*octet != 0) != (o->options[k] != 0))
            *octet = o->options[k] ? 1 : 0;
    }
    for (int k = 0; k < 2; k++) {
        // Clamped to what a signed byte can hold: 200 is stored as 127 and -200 as -128, instead
        // of wrapping round.
        const int16_t v = o->reglages[k] < -128 ? -128 : o->reglages[k] > 127 ? 127 : o->reglages[k];
        tablature->affichage[kOctetsReglages[k]] = (uint8_t)(int8_t)v;
    }
    // A negative index means no colour was chosen, and the record's colour is then left untouched.
    if (o->couleur >= 0) {
        tablature->couleur.utilise = 1;
        CvtIndexEnRGB(o->couleur, &tablature->couleur.couleur);
    }
}

// Draws one sample text in its style, centred in a framed box. It does nothing while no record is
// set.
void DessineEchantillonTablature(DialogPtr dialogue, int16_t item)
{
    if (!sTablature)
        return;
    Rect r;
    GetRectItem(dialogue, item, &r);
    const RGBColor blanc = {0xFFFF, 0xFFFF, 0xFFFF}, cadre = {8192, 8192, 8192};
    RGBForeColor(&blanc);
    PaintRect(&r);
    RGBForeColor(&cadre);
    _FrameRect(&r);
    InsetRect(&r, 2, 2);
    // The clip is saved and narrowed to the inside of the frame, so that a large font cannot paint
    // over the border or neighbouring items; it is restored below and the region freed.
    RgnHandle clip = NewRgn();
    GetClip(clip);
    ClipRect(&r);
    const StyleTexte style = sTablature->styles[IndexStyle(item)];
    // A style without a positive size is shown at 12. The font must be set before the width and
    // ascent are measured.
    SetPoliceTailleStyle(style.police, style.face, style.taille > 0 ? style.taille : 12);
    RGBForeColor(&style.couleur);
    const char *texte = GetTexteEchantillonTablature(item);
    const int16_t largeur = TextWidth(texte, 0, (int16_t)strlen(texte));
    TeloFontInfo info;
    GetFontMetrics(&info);
    const int16_t x = (int16_t)((r.left + r.right) / 2 - largeur / 2);
    // The baseline sits half an ascent below the middle: with top 10, bottom 40 and ascent 12 it
    // is 25 + 6 = 31.
    const int16_t y = (int16_t)((float)(r.top + r.bottom) / 2.0f + (float)info.ascent / 2.0f);
    _MoveTo(x, y);
    DrawString(texte);
    SetClip(clip);
    DisposeRgn(clip);
    const RGBColor noir = {0, 0, 0};
    RGBForeColor(&noir);
}

Boolean DialogueStyleTablature(PorteeHdl portee, TablaturePortee *tablature)
{
    if (!portee || !tablature)
        return false;
    // Samples, styles and options are edited in this copy; `*tablature` receives it only on OK.
    TablaturePortee copie = *tablature;
    sTablature = &copie;
    sJustif = (int8_t)(*portee)->octetsNom2[0];
    sModeNotes = (*portee)->modeAffichageNotes;
    PartitionHdl partition = (*portee)->partition;
    // Null when the staff belongs to no score; the refresh and the parameters button are then
    // skipped.
    SDoc *doc = partition ? DocumentPane((*partition)->document) : nullptr;

    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueStyleTablature, 3, true, false, true, &contexte);
    if (!d) {
        sTablature = nullptr;
        return false;
    }
    SetDialogCancelItem(d, kItemAnnuler);
    SetTitreDialogueTextData(d, (*portee)->nom);
    char nom[kTailleNom];
    memcpy(nom, (*portee)->nom, kTailleNom);
    // Guarantees a terminated string even if the stored name fills all 256 bytes.
    nom[kTailleNom - 1] = 0;
    StyleTexte styleNom = (*portee)->styleNom;
    CreeChampEdition(d, kItemNom, nom, &styleNom, true, true, true, kTailleNom, 0);
    ActiveChampEdition(d, kItemNom);
    DefAfficheItem(d, kItemJustif, DessineJustif);
    DefAfficheItem(d, kItemModeNotes, DessineModeNotes);
    DefAfficheItem(d, kItemCadre1, DessineCadre);
    DefAfficheItem(d, kItemCadre2, DessineCadre);
    for (int16_t item : {kItemEchantillonChiffres, kItemEchantillonChiffres2, kItemEchantillonEnTete})
        DefAfficheItem(d, item, DessineEchantillonTablature);
    const int32_t regle = (*portee)->modeNom;
    // A display rule outside 0 to 2 is shown as rule 2, which OK then stores.
    SetGroupeRadio(d, kItemRegle0, kItemRegle2, (int16_t)(kItemRegle0 + (regle >= 0 && regle <= 2 ? regle : 2)));
    SetGroupeRadio(d, kItemNiveau0, kItemNiveau3, ItemNiveau(copie.options));
    SetValeurItem(d, kItemOption4, (copie.options & kBitOptionTablature4) != 0);
    SetValeurItem(d, kItemOption5, (copie.options & kBitOptionTablature5) != 0);
    OptionsStyleTablature options;
    LitOptionsStyleTablature(&copie, &options);
    sCouleur = options.couleur;
    for (int k = 0; k < 5; k++)
        SetValeurItem(d, kItemsOptions[k], options.options[k]);
    // Remembers which sliders exist, since only those may be read on OK.
    const Boolean curseurs[2] = {InstalleReglage(d, kItemReglage1, options.reglages[0], kPotardReglage1),
                                 InstalleReglage(d, kItemReglage2, options.reglages[1], kPotardReglage2)};
    DefAfficheItem(d, kItemCouleur, DessineCouleur);

    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    while (item != kItemOK && item != kItemAnnuler) {
        // Evaluated before each wait, so a click on a level takes effect on the next turn. Level 0
        // disables these three items without clearing them: OK still reads their values.
        const int16_t avecNiveau = GetValeurItem(d, kItemNiveau0) ? 0 : 1;
        ActiveItem(d, kItemOption5, avecNiveau);
        ActiveItem(d, kItemOptionTab5, avecNiveau);
        ActiveItem(d, kItemReglage2, avecNiveau);
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item >= kItemRegle0 && item <= kItemRegle2) {
            SetGroupeRadio(d, kItemRegle0, kItemRegle2, item);
        } else if (item >= kItemNiveau0 && item <= kItemNiveau3) {
            SetGroupeRadio(d, kItemNiveau0, kItemNiveau3, item);
        } else if (item == kItemOption4 || item == kItemOption5 || item == kItemOptionTab1 ||
                   item == kItemOptionTab2 || item == kItemOptionTab3 || item == kItemOptionTab4 ||
                   item == kItemOptionTab5) {
            InverseCaseItem(d, item);
        } else if (item == kItemCouleur) {
            // With no colour in use the grid starts at index 0, but sCouleur changes only when a
            // choice is made, so giving up leaves it at -1.
            int16_t index = sCouleur >= 0 ? sCouleur : (int16_t)0;
            if (SuitSourisCadreGris(kGrilleStandard256, &index))
                sCouleur = index;
            Redessine(d, item, DessineCouleur);
        } else if (item == kItemJustif) {
            const int16_t choix = PopupMenuRessource(kListeJustif, (int16_t)(sJustif + 2));
            // A result of 0 or less means nothing was chosen, and the current code stays.
            if (choix > 0)
                sJustif = (int8_t)(choix - 2);
            Redessine(d, item, DessineJustif);
        } else if (item == kItemModeNotes) {
            const int16_t choix = PopupMenuRessource(kListeModesNotes, (int16_t)(sModeNotes + 1));
            if (choix > 0) {
                // The mode goes straight into the staff so that the refresh can show it. It is not
                // part of the copy, and Cancel does not put the former mode back.
                sModeNotes = choix - 1;
                (*portee)->modeAffichageNotes = sModeNotes;
                if (doc)
                    MetAJourFenetreDocument(doc, 15);
            }
            Redessine(d, item, DessineModeNotes);
        } else if (item >= kItemEchantillonChiffres && item <= kItemEchantillonEnTete + 1) {
            // Items 10, 12 and 14 act for the sample just before them: 12 - ((12 - 9) & 1) = 11.
            // An odd item stays as it is.
            const int16_t echantillon = (int16_t)(item - ((item - kItemEchantillonChiffres) & 1));
            StyleTexte *style = &copie.styles[IndexStyle(echantillon)];
            char texte[64];
            snprintf(texte, sizeof texte, "%s", GetTexteEchantillonTablature(echantillon));
            // The style editor brings the palette of its own; the dialog's
            // comes back on its window afterwards.
            FermePaletteStyleTexte();
            // The style points into the copy, so an edited style lasts only if the dialog is
            // confirmed. The text is a local buffer and its edits are dropped; the samples keep
            // their fixed wording.
            const Boolean change = EditeTexteDialogue("Style", texte, style, nullptr, nullptr, sizeof texte, false,
                                                      true, true, true, true, nullptr, true, -1, "ffffff");
            WindowPtr fenetre = GetDialogWindow(d);
            OuvrePaletteStyleTexte((WindowRecord *)fenetre, true);
            Rect structure;
            CarboniseGetWindowStructRect(fenetre, &structure);
            EvitePaletteStyleTexte(&structure, 0);
            if (change)
                Redessine(d, echantillon, DessineEchantillonTablature);
        } else if (item == kItemAffichage) {
            DialogueAffichagePortee(portee);
        } else if (item == kItemParametres && doc) {
            DialogueParametresPortee(doc, portee, false);
        }
    }
    const Boolean ok = item == kItemOK;
    if (ok) {
        // All items must be read before FermeDialogue below, while the dialog still exists.
        LitTexteChampEdition(d, kItemNom, nom, kTailleNom, &styleNom);
        nom[kTailleNom - 1] = 0;
        memcpy((*portee)->nom, nom, kTailleNom);
        (*portee)->styleNom = styleNom;
        (*portee)->octetsNom2[0] = (uint8_t)sJustif;
        for (int16_t i = kItemRegle0; i <= kItemRegle2; i++)
            if (GetValeurItem(d, i))
                (*portee)->modeNom = i - kItemRegle0;
        copie.options = CalculeOptionsTablature(copie.options, (int32_t)(*portee)->type, NiveauChoisi(d),
                                                GetValeurItem(d, kItemOption4) != 0,
                                                GetValeurItem(d, kItemOption5) != 0);
        for (int k = 0; k < 5; k++)
            options.options[k] = GetValeurItem(d, kItemsOptions[k]) != 0;
        // A slider that was not installed leaves the value LitOptionsStyleTablature read at the
        // start.
        if (curseurs[0])
            options.reglages[0] = GetShortPotard(d, kItemReglage1);
        if (curseurs[1])
            options.reglages[1] = GetShortPotard(d, kItemReglage2);
        options.couleur = sCouleur;
        // The options go into the copy first, beside the styles already edited there, and the
        // record is then replaced in one assignment.
        EcritOptionsStyleTablature(&copie, &options);
        *tablature = copie;
        MarquePorteeModifiee(portee);
    }
    // Cleared before closing because the copy is local to this function; a sample drawn after this
    // point simply does nothing.
    sTablature = nullptr;
    FermeDialogue(&contexte);
    return ok;
}
