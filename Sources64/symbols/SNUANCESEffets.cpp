// The icon and caption of an effect mark on a staff. The icon is kept in
// the mark as a 256-entry colour table and 32 x 32 palette indexes, so a
// score shows it without the resource it was made from.
#include "SNUANCES.h"
#include "Portees.h"
#include "PresetsFx.h"
#include "ColorManager.h"
#include "QuickDrawText.h"
#include "SDESSIN.h"
#include "SIMAGES.h"
#include "SRESOLUT.h"
#include "SSELECT.h"
#include "SVUEPAGE.h"
#include "TextState.h"

#include <cstring>

enum { kCoteIconeEffet = 32, kDecalageNomEffet = 36 };

static_assert(sizeof(EntreePaletteIcone) == 4, "a palette entry is 4 bytes");

int16_t InitIconeEffet(int16_t id, ObjetFX *fx)
{
    if (!fx)
        return 1;
    memset(fx->couleurs, 0, sizeof fx->couleurs);
    memset(fx->icone, 0, sizeof fx->icone);
    return CvtIconeCouleurEnIndexe(id, kCoteIconeEffet, kCoteIconeEffet, (EntreePaletteIcone *)fx->couleurs,
                                   fx->icone);
}

int16_t ChargeIconeFX(int16_t id, ObjetFX *fx)
{
    if (!fx)
        return 1;
    InitIconeEffet(id, fx);
    // A drawn icon uses at least one palette entry.
    for (int i = 0; i < 256; i++)
        if (fx->couleurs[4 * i + 3])
            return 0;
    return 1;
}

void DessineIconeEffet(const ObjetFX *fx, const Rect *r)
{
    if (!fx || !r)
        return;
    DessineBitmapIndexe(kCoteIconeEffet, kCoteIconeEffet, (const EntreePaletteIcone *)fx->couleurs, fx->icone, r,
                        100);
}

void DessineMarqueEffet(PorteeHdl portee, const ObjetFX *fx, const Rect *r)
{
    if (!fx || !r)
        return;
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    if (!fx->affiche && !(partition && OptionAffichageDocument(partition)))
        return;
    RgnHandle clip = SauveClipRect(r);
    TextFont(fx->style.police);
    const int32_t taille = portee ? fx->style.taille * (int32_t)(*portee)->taillePortee / 72 : fx->style.taille;
    TextSize((float)EchelleResolution(taille < 1 ? 1 : taille));
    TextFace((int16_t)(fx->style.face & 0x7F));
    const RGBColor couleur = fx->style.couleur;
    RGBForeColor(&couleur);
    Rect texte = *r;
    texte.left = (int16_t)(texte.left + EchelleResolution(kDecalageNomEffet));
    DessineTexteRect(fx->nom, (int32_t)strnlen(fx->nom, sizeof fx->nom), &texte, 0, 0);
    const int16_t cote = (int16_t)EchelleResolution(kCoteIconeEffet);
    const Rect icone = {r->top, r->left, (int16_t)(r->top + cote), (int16_t)(r->left + cote)};
    DessineIconeEffet(fx, &icone);
    ForeColor(kTeloBlackColor);
    RestaureClip(clip);
}
