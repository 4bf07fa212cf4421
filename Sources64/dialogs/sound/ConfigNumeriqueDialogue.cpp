// The digital output settings dialog. The user hears each change at once,
// so the working copy is applied on every change and the record the dialog
// opened with is kept for Cancel. Voice-shortage reports are held off
// while the dialog is open.
#include "ConfigNumerique.h"

#include "BreRapports.h"
#include "BrePotard.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreRessources.h"
#include "BreDriverSortie.h"
#include "BreFormatsNum.h"
#include "BreMenusPopup.h"
#include "BrePalettes.h"
#include "BreDocument.h"
#include "Windows.h"
#include "BreMenuDurees.h"
#include "Appearance.h"
#include "CopyBits.h"
#include "MouseKeys.h"
#include "Dialogs.h"
#include "ExtendedTE.h"
#include "MenuItems.h"
#include "Menus.h"
#include "QuickDraw.h"
#include "BreListes.h"
#include "Lists.h"
#include "BreListesClavier.h"
#include "TeloTypes.h"

#include <cstdio>

// Runs the digital output dialog, and supplies drawing and pop-up helpers for rate and bits items.
// EditeConfigurationNumerique keeps two records: garde, the settings as found, and travail, which
// the item handlers edit and which is applied and redisplayed after a change. Rate, depth and
// speakers come from pop-ups when the twelve standard formats are available, and from a list of
// formats otherwise. Voice overflow travels apart: it is 0 in travail while the dialog runs, its
// check box holds the user's choice, and gConfigNumerique receives it at the end. The later
// helpers share no state with the dialog.
enum {
    kDialogueNumerique = 1068,
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemFrequence = 3,
    kItemBits = 8,
    kItemHautParleurs = 10,
    kItemQualite = 13,
    kItemTexteQualite = 14,
    kItemFormats = 16,
    kItemFX = 17,
    kItemDiapason = 18,
    kItemVoix = 19,
    kItemPreset0 = 20,
    kItemPreset2 = 22,
    kItemTailleTampons = 23,
    kItemNbTampons = 24,
    kItemDelta = 25,
    kItemOverflow = 26,
    kListeFrequences = 108,
    kListeQualites = 1096,
    kListeHautParleurs = 1147,
    kListeBits = 1178,
    kListeFormats = 1037,
    kChaineAucunFormat = 285,
    kNbFormatsStandard = 12
};

// GetItemFrequence already gives a string number, while the speaker index and the quality start at
// 0 and need the + 1: quality 0 shows string 1 of its list. The pop-ups alter the record and not
// the items, so this must run again after a change.
static void AfficheTextes(DialogPtr d, const ConfigNumerique *c)
{
    SetTexteItem(d, kItemFrequence, GetIndChaineUTF(kListeFrequences, GetItemFrequence(c->SampleRate)));
    // A depth above 16 is displayed as 16; the record keeps its own value.
    SetNombreItem(d, kItemBits, c->NbBits < 16 ? c->NbBits : 16);
    SetTexteItem(d, kItemHautParleurs,
                 GetIndChaineUTF(kListeHautParleurs, (int16_t)(GetIndexMasqueHautParleurs(c->SpeakerMask) + 1)));
    SetTexteItem(d, kItemTexteQualite, GetIndChaineUTF(kListeQualites, (int16_t)(c->Qualite + 1)));
}

static void InstalleCurseurs(DialogPtr d, const ConfigNumerique *c)
{
    InstallePotardItem(d, kItemQualite, c->Qualite);
    InstallePotardItem(d, kItemVoix, c->NbVoix);
    InstallePotardItem(d, kItemTailleTampons, c->TailleTampons);
    InstallePotardItem(d, kItemNbTampons, c->NbTampons);
    InstallePotardItem(d, kItemDiapason, c->MasterTune);
    // The slider gets the low 16 bits of DeltaTime: 0x10005 would go in as 5. The record keeps its
    // full value until the slider is moved or a preset is taken.
    InstallePotardItem(d, kItemDelta, (int16_t)(c->DeltaTime & 0xFFFF));
}

// Menu items count from 1 and the table from 0, so choice 2 stores the packed form of 22050. A
// result outside 1 to 3 leaves the rate as it was.
static void ChoisitFrequence(ConfigNumerique *c)
{
    static const uint32_t kFrequences[3] = {11025, 22050, 44100};
    const int16_t choix = PopupMenuRessource(kListeFrequences, GetItemFrequence(c->SampleRate));
    if (choix >= 1 && choix <= 3)
        c->SampleRate = PackSampleRate(kFrequences[choix - 1]);
}

static void ChoisitBits(ConfigNumerique *c)
{
    // A depth other than 8 checks the second item, 16 bits.
    const int16_t choix = PopupMenuRessource(kListeBits, c->NbBits == 8 ? 1 : 2);
    if (choix == 1 || choix == 2)
        c->NbBits = choix == 1 ? 8 : 16;
}

static void ChoisitHautParleurs(ConfigNumerique *c)
{
    const int16_t choix =
        PopupMenuRessource(kListeHautParleurs, (int16_t)(GetIndexMasqueHautParleurs(c->SpeakerMask) + 1));
    // Only mono and stereo can be had from the sound card.
    if (choix == 1 || choix == 2) {
        // The menu counts from 1 and the mask index from 0, so item 2 asks for mask 1.
        // CompteCanauxMasque has to follow a change of mask: LigneFormat compares Stereo, which no
        // line here sets directly.
        c->SpeakerMask = GetMasqueHautParleurs((int16_t)(choix - 1));
        CompteCanauxMasque(c);
    }
}

// The row of the standard format the settings use, else the first
// available one.
static int16_t LigneFormat(const ConfigNumerique *c)
{
    // Stays -1, and is returned as such, when no standard format is available.
    int16_t premiere = -1;
    for (int16_t i = 0; i < kNbFormatsStandard; i++) {
        const FormatSortie *f = GetFormatSortie(i);
        if (!f || !GetFormatDisponible(i))
            continue;
        if (premiere < 0)
            premiere = i;
        // Rate, depth and stereo must agree together. If rows 2 and 5 are available and only row 5
        // matches, premiere holds 2 but 5 is returned.
        if (f->frequence == c->SampleRate && f->nbBits == c->NbBits && f->stereo == (c->Stereo != 0))
            return i;
    }
    return premiere;
}

static ListHandle CreeListeFormats(DialogPtr d, const ConfigNumerique *c)
{
    ListHandle liste = CreeListeItem(d, kItemFormats, nullptr, nullptr, nullptr, nullptr, 0);
    if (!liste)
        return nullptr;
    (*liste)->selFlags = lOnlyOne;
    // Refused formats get a row too, so that row i is format i; ClicFormats passes the selected
    // row straight to GetFormatSortie.
    for (int16_t i = 0; i < kNbFormatsStandard; i++) {
        char texte[256];
        // Formats the sound card refuses are shown in parentheses.
        snprintf(texte, sizeof texte, GetFormatDisponible(i) ? "%s" : "(%s)",
                 GetIndChaineUTF(kListeFormats, (int16_t)(i + 1)));
        AjouteCelluleFin(liste, texte);
    }
    SelectLigne(liste, LigneFormat(c));
    // A list made for an item draws nothing until it is told to.
    LDoDraw(true, liste);
    return liste;
}

// A click on a format the card offers takes it; any other click puts the
// previous selection back.
static void ClicFormats(ListHandle liste, Point souris, ConfigNumerique *c)
{
    // Worked out before ClicListe moves the selection, so that a refused click has a row to go
    // back to.
    const int16_t avant = LigneFormat(c);
    ClicListe(liste, kItemFormats, false, souris);
    const int16_t ligne = GetLigneSelectionnee(liste);
    const FormatSortie *f = ligne >= 0 ? GetFormatSortie(ligne) : nullptr;
    if (f && GetFormatDisponible(ligne)) {
        // The table's rate is stored unconverted, in the form LigneFormat compares with
        // SampleRate.
        c->SampleRate = f->frequence;
        c->NbBits = (int16_t)f->nbBits;
        c->SpeakerMask = GetMasqueDefautCanaux(f->stereo ? 1 : 0);
        CompteCanauxMasque(c);
    } else {
        // The refused row must lose its highlight before the earlier one is selected again. The
        // record is unchanged on this path.
        DeselectToutesLignes(liste);
        SelectLigne(liste, avant);
    }
}

void EditeConfigurationNumerique(void)
{
    // Copied before anything is applied, so Cancel can restore the settings exactly, including
    // OverflowVoix, which the working copy loses below.
    ConfigNumerique garde = gConfigNumerique;
    const int16_t formats = CompteFormatsSortie();
    if (formats == 0) {
        RapportErreurGraveStr(kChaineAucunFormat);
        return;
    }
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueNumerique, 3, false, false, true, &contexte);
    if (!d)
        return;
    SetDialogCancelItem(d, kItemAnnuler);
    ConfigNumerique travail = gConfigNumerique;
    // Clearing the flag in the working copy holds the voice reports off through each later apply
    // as well as this one. The user's setting survives in garde and in the check box.
    travail.OverflowVoix = 0;
    AppliqueConfigNumerique(&travail);
    MontreItem(d, kItemFormats, formats < kNbFormatsStandard);
    ListHandle liste = nullptr;
    if (formats < kNbFormatsStandard) {
        // The list replaces the separate pop-ups, so items 3 to 12, which include rate, bits and
        // speakers, are hidden. With 7 formats available the list appears; with 12 it is the list
        // item that is hidden.
        for (int16_t item = kItemFrequence; item <= 12; item++)
            MontreItem(d, item, 0);
        liste = CreeListeFormats(d, &travail);
    }
    AfficheTextes(d, &travail);
    InstalleCurseurs(d, &travail);
    SetValeurItem(d, kItemFX, travail.FX != 0);
    // Read from garde because travail has just had its flag cleared.
    SetValeurItem(d, kItemOverflow, garde.OverflowVoix != 0);
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    while (item != kItemOK && item != kItemAnnuler) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        // Set for each event; a case that leaves the working copy alone turns it off, which skips
        // the apply and the redisplay.
        Boolean change = true;
        switch (item) {
        case kItemFrequence:
            ChoisitFrequence(&travail);
            break;
        case kItemBits:
            ChoisitBits(&travail);
            break;
        case kItemHautParleurs:
            ChoisitHautParleurs(&travail);
            break;
        case kItemFormats:
            // There is no list when the pop-ups are in use or when its creation failed.
            if (liste)
                ClicFormats(liste, souris, &travail);
            else
                change = false;
            break;
        case kItemQualite:
            travail.Qualite = GetShortPotard(d, kItemQualite);
            break;
        case kItemVoix:
            travail.NbVoix = GetShortPotard(d, kItemVoix);
            break;
        case kItemTailleTampons:
            travail.TailleTampons = GetShortPotard(d, kItemTailleTampons);
            break;
        case kItemNbTampons:
            travail.NbTampons = GetShortPotard(d, kItemNbTampons);
            break;
        case kItemDiapason:
            travail.MasterTune = GetShortPotard(d, kItemDiapason);
            break;
        case kItemDelta:
            travail.DeltaTime = GetShortPotard(d, kItemDelta);
            break;
        case kItemFX:
            travail.FX = !travail.FX;
            SetValeurItem(d, kItemFX, travail.FX != 0);
            break;
        case kItemOverflow:
            // The box alone changes here. Copying it into travail now would bring the reports back
            // at the next apply; it is read on OK.
            InverseCaseItem(d, kItemOverflow);
            change = false;
            break;
        default:
            if (item >= kItemPreset0 && item <= kItemPreset2) {
                // The three buttons are consecutive items, so item 21 gives preset 1.
                AppliquePresetTampons(&travail, (int16_t)(item - kItemPreset0));
                if (item == kItemPreset0) {
                    travail.Qualite = 1;
                    SetValeurControle(d, kItemQualite, 1);
                }
                // The preset changed the record and not the sliders, which must be moved to match
                // or they would show the old values.
                SetValeurControle(d, kItemTailleTampons, travail.TailleTampons);
                SetValeurControle(d, kItemNbTampons, travail.NbTampons);
                SetValeurControle(d, kItemDelta, (int16_t)(travail.DeltaTime & 0xFFFF));
            } else {
                change = false;
            }
            break;
        }
        if (change && item != kItemOK && item != kItemAnnuler) {
            AppliqueConfigNumerique(&travail);
            AfficheTextes(d, &travail);
        }
    }
    if (item == kItemOK) {
        // The box is read while the dialog is still open. The flag is also written to
        // gConfigNumerique directly, after the apply and before the save, so that the saved record
        // carries it.
        travail.OverflowVoix = GetValeurItem(d, kItemOverflow) == 1;
        AppliqueConfigNumerique(&travail);
        gConfigNumerique.OverflowVoix = travail.OverflowVoix;
        SauveConfigNumerique();
    } else {
        // Changes were applied as they were made, so Cancel has to apply the opening record again
        // rather than simply drop the copy.
        AppliqueConfigNumerique(&garde);
        gConfigNumerique.OverflowVoix = garde.OverflowVoix;
    }
    // The list was made for an item of this dialog, so it is released before the dialog closes.
    DisposeListe(&liste);
    FermeDialogue(&contexte);
}

// ---- Rate and bits items of the sound dialogs ----

enum {
    kMenuFormatEntree = 1108,
    kItemFrequence96000 = 5,
    kNbFrequencesEntree = 4
};

static void DessineLibelleItem(DialogPtr dialogue, int16_t item, const char *texte)
{
    if (!dialogue)
        return;
    Rect r;
    GetRectItem((WindowPtr)dialogue, item, &r);
    // The current port is saved and put back after drawing, so the caller goes on drawing where it
    // was.
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(dialogue));
    ThemeButtonDrawInfo etat = {};
    etat.state = kThemeStateActive;
    DrawThemeButton(&r, kThemeBevelButton, &etat, nullptr, nullptr, nullptr, nullptr);
    DrawThemeTextBoxUTF8(texte, kThemeSmallSystemFont, kThemeStateActive, false, &r, teJustCenter, srcOr);
    _SetPort(avant);
}

void DessineFrequenceItem(DialogPtr dialogue, int16_t item, uint32_t frequence)
{
    DessineLibelleItem(dialogue, item, GetIndChaineUTF(kListeFrequences, GetItemFrequence(frequence)));
}

void DessineNombreItem(DialogPtr dialogue, int16_t item, int32_t nombre)
{
    char texte[16];
    snprintf(texte, sizeof texte, "%d", (int)nombre);
    DessineLibelleItem(dialogue, item, texte);
}

// A pop-up at the mouse over the given items; the choice, 0 for none or
// for an item that is not available.
static int16_t PopupEntree(const char *const *textes, int16_t nb, int16_t liste, int16_t nbActifs, int16_t coche)
{
    Point souris;
    GetMouse(&souris);
    // GetMouse answers in the current port's coordinates; the menu anchor, a one-pixel rectangle
    // at the mouse, is built from global ones.
    LocalToGlobal(&souris);
    Rect ancre = {souris.v, souris.h, (int16_t)(souris.v + 1), (int16_t)(souris.h + 1)};
    MenuHandle menu = CreeMenuTemporaire(&ancre, kMenuFormatEntree);
    if (!menu)
        return 0;
    // A nonzero list number fills the menu from resources and replaces nb with the number of items
    // obtained; textes is then not read and may be null.
    if (liste)
        nb = RemplitMenuSTR(menu, liste, 0);
    else
        for (int16_t i = 0; i < nb; i++)
            AppendMenuItemUTF(menu, textes[i]);
    // Items past nbActifs stay visible but disabled: with 4 items and 2 active, items 3 and 4 are
    // greyed.
    for (int16_t i = (int16_t)(nbActifs + 1); i <= nb; i++)
        DisableItem(menu, i);
    const int16_t choix = PopupMenuSouris(menu, coche);
    DisposeMenuTemporaire(menu);
    // The range test repeats the limit for the caller, which uses the result as a table index.
    return choix >= 1 && choix <= nbActifs ? choix : 0;
}

uint32_t ChoixFrequenceEntree(uint32_t frequence)
{
    static const uint32_t kFrequences[kNbFrequencesEntree] = {11025, 22050, 44100, 48000};
    const int16_t item = GetItemFrequence(frequence);
    const int16_t coche = item == 1 || item == 2 ? item : 3;
    const int16_t choix = PopupEntree(nullptr, 0, kListeFrequences, kNbFrequencesEntree, coche);
    // A choice of 4 gives the packed form of 48000; 0 returns the caller's rate unchanged.
    return choix > 0 ? PackSampleRate(kFrequences[choix - 1]) : frequence;
}

int16_t ChoixBitsEntree(int16_t bits)
{
    static const char *const kBits[] = {"8", "16", "24", "32"};
    // The four depths are listed but only the first two can be chosen, so the result is 8, 16 or
    // the value passed in.
    const int16_t choix = PopupEntree(kBits, 4, 0, 2, bits == 8 ? 1 : 2);
    return choix == 1 ? 8 : choix == 2 ? 16 : bits;
}
