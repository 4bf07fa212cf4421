// The miscellaneous-objects palette: five exclusive object tools and the
// link tool with its two variants, and their image buttons.
#include "BrePaletteDivers.h"

#include "BreBoutonGlyphe.h"
#include "BreItems.h"
#include "BreLiaison.h"
#include "BrePaletteBarre.h"
#include "BrePaletteClef.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteOttava.h"
#include "BrePaletteSilence.h"
#include "BrePalettes.h"
#include "BrePalettesUser.h"
#include "SPOLMUSI.h"
#include "WindowTracking.h"

namespace {

// One button: its interface image, the font it is drawn with and its help
// string (list 1026).
struct Bouton {
    int16_t image;
    int16_t police;
    int16_t aide;
};
const Bouton kBoutons[7] = {
    {188, (int16_t)kPseudoPoliceMusique, 58}, {189, (int16_t)kPseudoPoliceMusique, 59}, {190, 0, 120},
    {198, 0, 276}, {191, 0, 122}, {197, 0, 268}, {192, 0, 123},
};
// Items 2..5 and 8 are the object tools; their toggles by item - 2 (the
// entries of items 6 and 7 are unused).
enum { kNbItems = 7, kRetraitFenetre = 19 };

DescripteurPalette *sDescripteur = nullptr;
int16_t sOutil = 0;      // the link tool: 0, 1 or 2
uint8_t sVariante = 0;   // 0 slurs (item 6), 1 beams (item 7)
uint8_t sBascules[kNbItems] = {0, 0, 0, 0, 0, 0, 0};

Boolean EstBascule(int16_t item)
{
    return (item >= kItemDiversTexte && item <= kItemDiversNuance) || item == kItemDiversEffet;
}

Boolean EstEnfonce(int16_t item)
{
    if (EstBascule(item))
        return sBascules[item - kItemDiversTexte] != 0;
    if (item == kItemDiversLiaison)
        return sOutil > 0 && sVariante == 0;
    if (item == kItemDiversLigature)
        return sOutil > 0 && sVariante == 1;
    return false;
}

void RedessineItem(int16_t item)
{
    RedessineBoutonPalette(sDescripteur, item, kItemDiversTexte, kItemDiversEffet, DessineItemDivers);
}

// The two link buttons are redrawn at the next update.
void InvalideBoutonsLien(void)
{
    DialogPtr d = sDescripteur ? GetDialoguePalette(sDescripteur) : nullptr;
    if (!d)
        return;
    InvalideItem(d, kItemDiversLiaison);
    InvalideItem(d, kItemDiversLigature);
}

void ProcItemDivers(WindowRecord *, int16_t item) { RedessineItem(item); }

void EteintBascule(int16_t item)
{
    if (!sBascules[item - kItemDiversTexte])
        return;
    sBascules[item - kItemDiversTexte] = 0;
    RedessineItem(item);
}

} // namespace

int16_t GetOutilDivers(void) { return sOutil; }

void SetOutilDivers(int16_t etat)
{
    sOutil = etat;
    if (etat == 0)
        RafraichitFenetreOutilLiaison();
    InvalideBoutonsLien();
}

Boolean EstOutilDiversActif(void) { return sOutil != 0 && sVariante != 0; }

uint8_t GetVarianteOutilDivers(void) { return sVariante; }

Boolean EstItemDiversActif(int16_t item) { return EstBascule(item) && sBascules[item - kItemDiversTexte] != 0; }

void ReinitialiseDivers(void)
{
    if (sDescripteur)
        SetChoixPalette(sDescripteur, 0, true);
    EteintBascule(kItemDiversGraphique);
    EteintBascule(kItemDiversNuance);
    EteintBascule(kItemDiversTexte);
    EteintBascule(kItemDiversDiagramme);
    if (sOutil != 0) {
        AnnuleLienEnCours();
        sOutil = 0;
        RafraichitFenetreOutilLiaison();
        InvalideBoutonsLien();
        RedessineItem(kItemDiversLiaison);
    }
    EteintBascule(kItemDiversEffet);
    RedessineRaccourcisPalette(kIdPaletteDivers);
}

void DessineItemDivers(int16_t item, const Rect *rect, int16_t zoom)
{
    if (!rect || item < kItemDiversTexte || item > kItemDiversEffet)
        return;
    const Bouton &b = kBoutons[item - kItemDiversTexte];
    const float s = zoom * 0.01f;
    DessineBoutonGlyphe((uint16_t)(kCodeBoutonImage + b.image), EstEnfonce(item) ? 1 : 0, *rect, b.police, s, 4 * s,
                        54 * s);
}

void EnregistrePaletteDivers(void)
{
    sDescripteur = EnregistrePalette(kIdPaletteDivers, "Divers", 1, 1, 0, 1, 1, InitPaletteDivers, nullptr, nullptr,
                                     nullptr, ClicPaletteDivers, AidePaletteDivers, nullptr, nullptr, nullptr,
                                     EtatItemPaletteDivers);
}

void InitPaletteDivers(DialogPtr dialogue)
{
    if (!dialogue)
        return;
    for (int16_t item = kItemDiversTexte; item <= kItemDiversEffet; item++)
        DefAfficheItemSurvol(dialogue, item, ProcItemDivers);
    // The resource's last 19 pixels are cut off.
    Rect r;
    GetPortBounds(GetDialogPort(dialogue), &r);
    SizeWindow(GetDialogWindow(dialogue), (int16_t)(r.right - r.left - kRetraitFenetre), (int16_t)(r.bottom - r.top),
               true);
}

void ClicPaletteDivers(DialogPtr, int16_t item)
{
    const int16_t outil = sOutil;
    const uint8_t variante = sVariante;
    uint8_t bascules[kNbItems];
    for (int16_t i = 0; i < kNbItems; i++)
        bascules[i] = sBascules[i];

    SetOutilEdite(1);
    ReinitialisePaletteDuree();
    ReinitialisePaletteSilence();
    ReinitialiseBarre();
    ReinitialiseDivers();
    ReinitialiseClef();
    ReinitialisePaletteOttava();

    if (EstBascule(item)) {
        // A second click on the tool that was on leaves none.
        sBascules[item - kItemDiversTexte] = (uint8_t)!bascules[item - kItemDiversTexte];
    } else if (item == kItemDiversLiaison || item == kItemDiversLigature) {
        // A click on the variant in use takes back a placed first point,
        // or from 1 puts the tool down; on the other variant it switches
        // and keeps the tool.
        const uint8_t choisie = item == kItemDiversLigature ? 1 : 0;
        AnnuleLienEnCours();
        if (outil == 0)
            sOutil = 1;
        else
            sOutil = (int16_t)(variante == choisie ? outil - 1 : outil);
        if (sOutil == 0)
            RafraichitFenetreOutilLiaison();
        InvalideBoutonsLien();
        sVariante = choisie;
    } else {
        return;
    }
    RedessineItem(item);
    RedessineRaccourcisPalette(kIdPaletteDivers);
}

void AidePaletteDivers(DialogPtr, int16_t item)
{
    if (item >= kItemDiversTexte && item <= kItemDiversEffet)
        AfficheAideItem(kBoutons[item - kItemDiversTexte].aide);
}

int16_t EtatItemPaletteDivers(int16_t item)
{
    if (EstBascule(item))
        return sBascules[item - kItemDiversTexte];
    if (item == kItemDiversLiaison)
        return sOutil == 1 ? 1 : 0;
    if (item == kItemDiversLigature)
        return sVariante == 1 ? 1 : 0;
    return 0;
}
