// Bar numbers in the bar band and along page systems. The numbers and
// marks come from the score's notated bar table; the cells follow the
// layout of the current display mode, so that each number stands over its
// bar. Drawing stays inside the band and skips the cells the clip misses.
#include "BreNumerosMesures.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreBandeauDocument.h"
#include "BreEnTete.h"
#include "BreLongRect.h"
#include "BreStylesPref.h"
#include "ColorManager.h"
#include "Light.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "QuickDrawText.h"
#include "SIMAGES.h"
#include "SMISEPAG.h"
#include "SRESOLUT.h"
#include "SSELECT.h"
#include "Shapes.h"
#include "TablesMesures.h"
#include "TextState.h"

#include <cstdio>
#include <cstring>

namespace {

const RGBColor kNoirBandeau = {0, 0, 0};
const RGBColor kBlancBandeau = {0xFFFF, 0xFFFF, 0xFFFF};

enum { kLeveeTexte = 2, kTailleLabel = 32 };

const RGBColor kCyan = {0, 0xFFFF, 0xFFFF};
const RGBColor kBleu = {0, 0, 0xFFFF};

const EltMesure *TableNotee(PartitionHdl partition, int32_t *nb)
{
    *nb = 0;
    Handle table = (*partition)->tablesMesures[0];
    if (!table)
        return nullptr;
    const int32_t place = (int32_t)(GetTailleHandle(table) / (Size)sizeof(EltMesure));
    *nb = place < (*partition)->nbMesures ? place : (*partition)->nbMesures;
    return (const EltMesure *)*table;
}

Boolean Rencontre(const Rect &a, const Rect &b)
{
    Rect commun;
    return SectRect(&a, &b, &commun);
}

// The bars the view shows in black: the document's bar range, 1-based
// with 9999 for the end.
void PlageVue(SDoc *doc, int32_t *premiere, int32_t *derniere)
{
    *premiere = 1;
    *derniere = 9999;
    const ReglagesPartition *r = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    if (!r)
        return;
    if (r->premiereMesure > 0)
        *premiere = r->premiereMesure;
    if (r->derniereMesure > 0)
        *derniere = r->derniereMesure;
}

void DessineIcones(PartitionHdl partition, const EltMesure *table, int32_t i, const Rect &cellule, int16_t levee)
{
    const EltMesure &m = table[i];
    // The bar records keep no jump-reached mark: the start-bar icon keeps
    // the cell's left edge.
    const int16_t gauche = cellule.left;
    const int16_t depart = (*partition)->mesureDepart, passage = (*partition)->passageDepart;
    // Bar 0 at its first pass is where playback starts anyway: no mark.
    if (depart == i && (depart > 0 || passage > 0)) {
        DessineIcone32(kIconeMesureDepart, gauche, cellule.top);
        if (passage > 0) {
            char texte[16];
            snprintf(texte, sizeof texte, "%d", passage + 1);
            RGBForeColor(&kBleu);
            _MoveTo((int16_t)(gauche + 9), (int16_t)(cellule.bottom - levee - 1));
            DrawString(texte);
        }
    }
    if (i > 0 && table[i - 1].optionsBarre[1])
        DessineIcone32(kIconeGardeAvecSuivante, (int16_t)(cellule.left - 8), (int16_t)(cellule.top + 4));
    if (i > 0 && table[i - 1].finMesure)
        DessineIcone32(kIconeMarqueDix, (int16_t)(cellule.left - 8), (int16_t)(cellule.top + 8));
    if (m.optionsBarre[2])
        DessineIcone32(kIconeSautPage, (int16_t)(cellule.right - 14), (int16_t)(cellule.top + 2));
    else if (m.optionsBarre[0])
        DessineIcone32(kIconeSautSysteme, (int16_t)(cellule.right - 14), (int16_t)(cellule.top + 2));
    if (m.optionsBarre[3])
        DessineIcone32(kIconeCoupureGroupe, (int16_t)(cellule.right - 22), (int16_t)(cellule.top + 2));
}

} // namespace

void FormateLabelMesure(int32_t i, int32_t affiche, char *texte, size_t taille)
{
    if (!texte || !taille)
        return;
    if (affiche == i + 1)
        snprintf(texte, taille, "%d", (int)affiche);
    else if (affiche <= 0)
        snprintf(texte, taille, "(%d)", (int)(i + 1));
    else
        snprintf(texte, taille, "%d (%d)", (int)affiche, (int)(i + 1));
}

int16_t DessineNumerosMesures(SDoc *doc, const Rect *bande, int16_t compteur, uint32_t debut, uint32_t fin,
                              const Rect *clip, int16_t page, int16_t poignees)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !bande || !qd.thePort)
        return kHauteurBandeauMesures;
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    const Rect zone = clip ? *clip : *bande;
    if (GetModeLight()) {
        // The light resources have no marker icons: off for good.
        SetValeurAffichageGlobale(false);
        poignees = 0;
    } else if (!page) {
        Rect coin;
        GetRectCoinBandeau(doc, &coin);
        coin.top = bande->top;
        coin.bottom = bande->bottom;
        if (Rencontre(coin, zone))
            DessineFondFenetre(&coin, kImageCoinBandeau, false, true);
    }
    if (!Rencontre(*bande, zone)) {
        if (compteur && !page)
            DessineCompteurBandeau(doc);
        return kHauteurBandeauMesures;
    }

    const int16_t police = qd.thePort->txFont, taille = qd.thePort->txSize;
    const int16_t face = (int16_t)qd.thePort->txFace;
    RGBColor encre, fond;
    GetForeColor(&encre);
    GetBackColor(&fond);
    int16_t levee = kLeveeTexte;
    if (page) {
        FPenSizeResolution(72, 1.0f, 1.0f);
        AppliqueStylePref(kStyleNumerosMesures);
        TextSizeTaillePortee(partition, GetSizeStylePref(kStyleNumerosMesures));
        levee = (int16_t)EchelleResolution(kLeveeTexte);
    } else {
        PenSize(1, 1);
        AppliqueStylePref(kStyleNumerosMesures);
    }
    RgnHandle clipAvant = SauveClipRect(bande);
    SetBackColor(kCouleurFondNumeros);
    // The normal view's staves take their origin from the scroll bar's
    // layout position; a page system from its first bar's time.
    const int64_t origine = !page && (uint32_t)GetValeurAscenseurH(doc) == debut ? GetPositionAscenseurH(doc)
                                                                                  : GetPositionTempsVue(partition, debut);
    const int64_t x0 = (int64_t)bande->left - origine;

    int32_t nb = 0;
    const EltMesure *table = TableNotee(partition, &nb);
    int32_t premiereVue, derniereVue;
    PlageVue(doc, &premiereVue, &derniereVue);
    const int32_t premiere = GetMesureAuTemps(partition, debut), derniere = GetMesureAuTemps(partition, fin);
    const Boolean icones = GetValeurAffichageGlobale();
    for (int32_t i = premiere < 0 ? 0 : premiere; i <= derniere; i++) {
        const LongRect l = {(int32_t)(x0 + GetPositionPremiereNote(partition, i) - GetDebutNotesMesure(partition, i)),
                            (int32_t)(x0 + GetPositionPremiereNote(partition, i + 1) -
                                      GetDebutNotesMesure(partition, i + 1)),
                            bande->top, bande->bottom - kHauteurPoigneesBandeau};
        Rect cellule;
        LongRectToRect(&l, &cellule);
        if (cellule.right <= cellule.left || !Rencontre(cellule, zone))
            continue;
        if (i >= nb || !table) {
            RGBBackColor(&kBlancBandeau);
            EraseRect(&cellule);
            SetBackColor(kCouleurFondNumeros);
            continue;
        }
        char label[kTailleLabel];
        FormateLabelMesure(i, (int16_t)table[i].numeroAffiche, label, sizeof label);
        DessineFondDialogue(&cellule, false);
        const int16_t largeur = StringWidth(label);
        const int16_t x = (int16_t)(cellule.left + (cellule.right - cellule.left - largeur) / 2);
        SetForeColor(kCouleurOmbreNumeros);
        _MoveTo(x, (int16_t)(cellule.bottom - levee));
        DrawString(label);
        if (i >= premiereVue - 1 && i < derniereVue)
            RGBForeColor(&kNoirBandeau);
        else
            RGBForeColor(&kCyan);
        _MoveTo((int16_t)(x - 1), (int16_t)(cellule.bottom - levee - 1));
        DrawString(label);
        if (icones)
            DessineIcones(partition, table, i, cellule, levee);
        if (poignees) {
            const int16_t bas = (int16_t)(cellule.bottom + 1);
            DessineIcone32(kIconePoigneeMesure, (int16_t)(cellule.left + GetDebutNotesMesure(partition, i) - 3), bas);
            DessineIcone32(kIconePoigneeMesure,
                           (int16_t)(cellule.right - 3 - GetChampLayoutMesure(partition, i)), bas);
        }
        RGBForeColor(&kNoirBandeau);
    }
    RGBBackColor(&kBlancBandeau);
    RestaureClip(clipAvant);
    TextFont(police);
    TextSize(taille);
    TextFace(face);
    RGBForeColor(&encre);
    RGBBackColor(&fond);
    if (page)
        PenNormal();
    if (compteur && !page)
        DessineCompteurBandeau(doc);
    return kHauteurBandeauMesures;
}
