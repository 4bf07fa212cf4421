// Fretted tablature drawing: the header (capo, "TAB" letters, tuning and
// time signature), the lines, bar lines, fret labels, rests, the note being
// entered and the hit-test rectangles. Geometry is the record's: string k's
// line lies k spacings below the first line (k limited to 6 in mode 1 and
// to 0 in mode 4), plus the scaled vertical offset. Main thread only.
#include "SGSTRYTHTablature.h"

#include "ArithmetiqueMesures.h"
#include "ArmuresPortee.h"
#include "BREPOBJ.h"
#include "BreNomsNotes.h"
#include "BrePaletteTablature.h"
#include "BreTablature.h"
#include "ColorManager.h"
#include "CouleursPortee.h"
#include "PortText.h"
#include "PorteeStandard.h"
#include "PorteeTablature.h"
#include "Portees.h"
#include "PositionsElements.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "QuickDrawText.h"
#include "ReglagesGraphiques.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "Shapes.h"
#include "TablesMesures.h"
#include "TextState.h"
#include "TonalitesCles.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

enum {
    kSymboleSpecial = 192,     // drawn for style 3 instead of the label
    kSymbolePoint = 46,        // augmentation dot
    kStyleSymbole = 3,
    kMargeFond = 2,            // points erased on each side of a label
    kEcartTAB = 18,            // points between the letters T, A and B
    kHauteurTAB = 20,
    kEcartEntete = 8,
    kEcartChiffrage = 6,
    kSilence = -1,
    kOptionsPointsMasque = 0x0C
};

const char kLettresLuth[] = "abcdefghiklmnopqstuvwxyz";
const char *const kLibellesMode3[17] = {"0", "1", "2", "3", "#", "4", "5", "6", "7", "8", "9",
                                        "b", "10", "11", "12", "13", "1#"};
const char *const kLibellesMode4[6] = {"0", "1", "2", "3", "4", "4+"};
const int8_t kDegresDiatoniques[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 6, 6};

const struct {
    uint32_t duree;
    uint8_t code;
} kSilences[] = {{161280, 0xB7}, {80640, 0xEE}, {40320, 0xCE}, {20160, 0xE4}, {10080, 0xC5}, {5040, 0xA8}, {0, 0xF4}};

TablaturePortee *Record(PorteeHdl portee)
{
    TablaturePorteeHdl t = portee ? GetTablaturePortee(portee) : nullptr;
    return t ? *t : nullptr;
}

int32_t NbLignes(const TablaturePortee *t)
{
    const int32_t n = t->nbCordes < 0 ? 0 : t->nbCordes > kNbCordesTablature ? (int32_t)kNbCordesTablature : (int32_t)t->nbCordes;
    if (t->mode == kModeTabLigneUnique)
        return 1;
    if (t->mode == kModeTabLuth && n > 6)
        return 6;
    return n;
}

// The drawing height of the lines: one spacing in mode 4, at most five
// spacings in mode 1, the first-to-last distance otherwise.
float HauteurDessin(const TablaturePortee *t)
{
    if (t->mode == kModeTabLigneUnique)
        return t->interligneEcran;
    if (t->mode == kModeTabLuth) {
        const int32_t n = t->nbCordes - 1 < 5 ? t->nbCordes - 1 : 5;
        return (float)(n < 0 ? 0 : n) * t->interligneEcran;
    }
    return (float)t->hauteurEcran;
}

float Decalage(const TablaturePortee *t)
{
    return t->decalage ? EchelleResolutionFloat((float)t->decalage) : 0.0f;
}

int16_t Points(int32_t v) { return (int16_t)EchelleResolution(v); }

int16_t Largeur(const char *texte) { return TextWidth(texte, 0, (int16_t)strlen(texte)); }

RGBColor CouleurLignes(const TablaturePortee *t)
{
    static const RGBColor kNoir = {0, 0, 0};
    return t->couleur.utilise ? t->couleur.couleur : kNoir;
}

int16_t EpaisseurPlume(int16_t reglage)
{
    const int32_t e = (int32_t)GetResolution() * reglage / 288;
    return (int16_t)(e < 1 ? 1 : e);
}

// A horizontal line of pen rows from x1 to x2 with its top on y.
void LigneHorizontale(int16_t x1, int16_t x2, int16_t y, int16_t epaisseur)
{
    const Rect r = {y, x1, (int16_t)(y + epaisseur), x2};
    PaintRect(&r);
}

void LigneVerticale(int16_t x, int16_t y1, int16_t y2, int16_t epaisseur)
{
    const Rect r = {y1, x, y2, (int16_t)(x + epaisseur)};
    PaintRect(&r);
}

uint8_t SymboleSilence(uint32_t duree)
{
    size_t k = 0;
    while (kSilences[k].duree && duree < kSilences[k].duree)
        k++;
    return kSilences[k].code;
}

} // namespace

// ---------------------------------------------------------------------------
// Labels

void LibelleCase(PorteeHdl portee, char *texte, size_t taille, int32_t cas, int32_t corde)
{
    if (!texte || taille == 0)
        return;
    texte[0] = 0;
    const TablaturePortee *t = Record(portee);
    const int32_t mode = t ? t->mode : kModeTabNombres;
    switch (mode) {
    case kModeTabLuth: {
        const int32_t nbLettres = (int32_t)sizeof kLettresLuth - 1;
        if (cas < 0 || cas >= nbLettres) {
            snprintf(texte, taille, "%d", (int)cas);
        } else if (corde <= 6) {
            snprintf(texte, taille, "%c", kLettresLuth[cas]);
        } else if (corde <= 9) {
            snprintf(texte, taille, "%.*s%c", (int)(corde - 6), "///", kLettresLuth[cas]);
        } else if (cas == 0) {
            snprintf(texte, taille, "%d", (int)(corde - 6));
        } else {
            snprintf(texte, taille, "%d%c", (int)(corde - 6), kLettresLuth[cas]);
        }
        break;
    }
    case kModeTabDiatonique: {
        const int32_t v = cas + CapoDemiTons(t);
        const int32_t octave = v >= 0 ? v / 12 : -((-v + 11) / 12);
        const int32_t r = v - 12 * octave;
        const int32_t valeur = 7 * octave - (int16_t)t->capo + kDegresDiatoniques[r];
        const Boolean plus = r > 0 && kDegresDiatoniques[r] == kDegresDiatoniques[r - 1];
        snprintf(texte, taille, plus ? "%d+" : "%d", (int)valeur);
        break;
    }
    case kModeTabLibelles:
        if (cas >= 0 && cas < 17)
            snprintf(texte, taille, "%s", kLibellesMode3[cas]);
        else
            snprintf(texte, taille, "%d", (int)(cas - 3));
        break;
    case kModeTabLigneUnique:
        snprintf(texte, taille, "%s", cas >= 0 && cas < 6 ? kLibellesMode4[cas] : "?");
        break;
    default:
        snprintf(texte, taille, "%d", (int)cas);
        break;
    }
}

Boolean LibelleNoteTablature(PorteeHdl portee, const EltPortee *e, char *texte, size_t taille)
{
    if (!texte || taille == 0)
        return false;
    texte[0] = 0;
    if (!e)
        return false;
    char libelle[kTailleLibelleCase];
    if (GetCaseElement(e) > 100)
        snprintf(libelle, sizeof libelle, "?");
    else
        LibelleCase(portee, libelle, sizeof libelle, GetCaseElement(e), (int8_t)GetCordeElement(e));
    if (EstFlageolet(portee, e))
        snprintf(texte, taille, "<%s>", libelle);
    else
        snprintf(texte, taille, "%s", libelle);
    return false;
}

Boolean GetRectLibelleTablature(PorteeHdl portee, const EltPortee *e, int16_t x, Rect *rect)
{
    const TablaturePortee *t = Record(portee);
    if (!t || !e || !rect || e->hauteur < 0)
        return false;
    char texte[kTailleLibelleCase + 2];
    LibelleNoteTablature(portee, e, texte, sizeof texte);
    AppliqueStyleChiffresTablature(portee, e);
    const int8_t corde = (int8_t)GetCordeElement(e);
    const float y = YCordeEcran(portee, corde < 0 || GetCaseElement(e) > 100 ? 0 : corde);
    const float demi = t->interligneEcran / 2.0f;
    rect->left = x;
    rect->right = (int16_t)(x + Largeur(texte));
    rect->top = (int16_t)(y - demi + 2.0f);
    rect->bottom = (int16_t)(y + demi);
    return true;
}

// ---------------------------------------------------------------------------
// Header, lines, bar lines

void DessineEnteteTablature(PorteeHdl portee, const Rect *segment, uint32_t t, int16_t yPremiereLigne,
                            uint8_t chiffrage)
{
    TablaturePortee *tab = Record(portee);
    if (!tab || !segment)
        return;
    const float y0 = (float)yPremiereLigne + Decalage(tab);
    int16_t x = segment->left;
    if (t == 0) {
        CalculeMetriquesTablature(portee);
        tab = Record(portee);
        AppliqueStyleEnteteTablature(portee);
        TeloFontInfo info;
        GetFontInfo(&info);
        const float s = tab->interligneEcran;
        if (tab->afficheCapo && tab->capo != 0) {
            char texte[24];
            snprintf(texte, sizeof texte, "Capo %d", (int)(int16_t)tab->capo);
            _MoveTo((int16_t)(x + Points(2)), (int16_t)(y0 - s));
            DessineTexteTablature(texte);
        }
        x = (int16_t)(x + Points(4));
        if (tab->afficheTAB) {
            const float haut = y0 + ((float)NbLignes(tab) * s - 3.0f * (float)Points(kHauteurTAB)) / 2.0f;
            for (int k = 0; k < 3; k++) {
                const char lettre[2] = {"TAB"[k], 0};
                _MoveTo(x, (int16_t)(haut + (float)Points(kEcartTAB * k) + info.ascent));
                DessineTexteTablature(lettre);
            }
            x = (int16_t)(x + Largeur("T"));
        }
        if (tab->afficheAccordage) {
            x = (int16_t)(x + Points(kEcartEntete));
            for (int32_t k = 0; k < NbLignes(tab); k++) {
                char nom[kTailleMaxNomNote];
                FormateNomNoteUTF((int16_t)tab->cordes[k].hauteur, 2, -3, nom);
                _MoveTo(x, (int16_t)(y0 + (float)k * s + info.ascent / 2.0f));
                DessineTexteTablature(nom);
            }
            x = (int16_t)(x + Points(kEcartEntete));
        }
        x = (int16_t)(x + Points(kEcartEntete));
    }
    if (!chiffrage || (*portee)->type != kPorteeTablature || (t != 0 && (tab->options & kOptionTabSansMesures)))
        return;
    PartitionHdl partition = (*portee)->partition;
    if (!partition)
        return;
    SignatureMesure signature;
    if (!GetSignatureMesure(partition, (int16_t)GetMesureAuTemps(partition, t), &signature))
        return;
    AppliqueCouleurPortee(portee);
    DessineChiffrage(portee, (int16_t)(x + Points(kEcartChiffrage)), (int16_t)(y0 + HauteurDessin(tab) / 2.0f), 0,
                     &signature);
}

void DessineSignatureTablature(PorteeHdl portee, int16_t mesure, int16_t x)
{
    const TablaturePortee *t = Record(portee);
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    if (!t || !partition || mesure <= 0 || !(GetStyleMesurePortee(portee, mesure) & 4))
        return;
    SignatureMesure signature;
    if (!GetSignatureMesure(partition, mesure, &signature))
        return;
    AppliqueCouleurPortee(portee);
    const float y0 = (float)((*portee)->bornes.top + t->yEcran) + Decalage(t);
    DessineChiffrage(portee, (int16_t)(x + Points(kEcartChiffrage)), (int16_t)(y0 + HauteurDessin(t) / 2.0f), 0,
                     &signature);
}

void DessineLignesManche(PorteeHdl portee, const Rect *segment, const Rect *maj, int16_t yPremiereLigne,
                         uint8_t debutSysteme)
{
    if (!Record(portee) || !segment)
        return;
    CalculeMetriquesTablature(portee);
    const TablaturePortee *t = Record(portee);
    Rect zone = *segment;
    if (maj && !SectRect(segment, maj, &zone))
        return;
    const int16_t epaisseur = EpaisseurPlume(ReglagesGraphiquesCourants.ReglagesLignes[0]);
    const RGBColor couleur = CouleurLignes(t);
    AppliqueCouleurRGBPortee(portee, &couleur);
    const float y0 = (float)yPremiereLigne + Decalage(t);
    const int32_t n = NbLignes(t);
    if (debutSysteme && n > 0)
        LigneVerticale(segment->left, (int16_t)y0,
                       (int16_t)(y0 + (float)(n - 1) * t->interligneEcran + (float)epaisseur), epaisseur);
    for (int32_t k = 0; k < n; k++)
        LigneHorizontale(zone.left, zone.right, (int16_t)(y0 + (float)k * t->interligneEcran), epaisseur);
}

void DessineBarreTablature(PorteeHdl portee, int16_t mesure, int16_t x, int16_t y1, int16_t y2)
{
    const TablaturePortee *t = Record(portee);
    const int16_t reglage = ReglagesGraphiquesCourants.ReglagesMesures[1];
    if (!t || reglage == 0)
        return;
    if (!IsMesureVisible(portee, mesure) && !(mesure > 0 && IsMesureVisible(portee, (int16_t)(mesure - 1))))
        return;
    if (y1 == y2) {
        y1 = (int16_t)((float)((*portee)->bornes.top + t->yEcran) + Decalage(t));
        y2 = (int16_t)((float)y1 + HauteurDessin(t));
    }
    const int16_t epaisseur = EpaisseurPlume(reglage);
    const RGBColor couleur = CouleurLignes(t);
    AppliqueCouleurRGBPortee(portee, &couleur);
    LigneVerticale(x, y1 < y2 ? y1 : y2, (int16_t)((y1 < y2 ? y2 : y1) + epaisseur), epaisseur);
}

// ---------------------------------------------------------------------------
// Elements

int32_t DessineElementTablature(PorteeHdl portee, int16_t x, int16_t, int32_t, void *element, int16_t)
{
    const TablaturePortee *t = Record(portee);
    EltPortee *e = (EltPortee *)element;
    if (!t || !e)
        return 0;
    if (e->hauteur < 0) {
        if (e->hauteur != kSilence || !(t->options & kOptionTabSilences))
            return 0;
        SelectPoliceMusique(portee, (int16_t)(*portee)->taillePortee);
        AppliqueCouleurPortee(portee);
        _MoveTo(x, (int16_t)(YCordeEcran(portee, 0) + t->interligneEcran));
        DessineSymboleMusique(SymboleSilence(e->duree));
        return 1;
    }
    char texte[kTailleLibelleCase + 2];
    LibelleNoteTablature(portee, e, texte, sizeof texte);
    Rect boite;
    if (!GetRectLibelleTablature(portee, e, x, &boite))
        return 0;
    // A lute's bass courses of one chord stack below the seventh line.
    if (t->mode == kModeTabLuth && (int8_t)GetCordeElement(e) >= 6 && (*portee)->elements) {
        const EltPortee *liste = (const EltPortee *)*(*portee)->elements;
        const int32_t n = (*portee)->nbElements;
        const int32_t i = (int32_t)(e - liste);
        int32_t empiles = 0;
        if (i >= 0 && i < n)
            for (int32_t k = i - 1; k >= 0 && (liste[k].drapeaux & kDrapeauAccord); k--)
                if (liste[k].hauteur >= 0 && (int8_t)GetCordeElement(&liste[k]) >= 6)
                    empiles++;
        _OffsetRect(&boite, 0, (int16_t)((float)empiles * t->interligneEcran));
    }
    const RGBColor blanc = {0xFFFF, 0xFFFF, 0xFFFF};
    RGBBackColor(&blanc);
    if (t->effaceFond) {
        Rect fond = boite;
        InsetRect(&fond, (int16_t)-Points(kMargeFond), 0);
        EraseRect(&fond);
    }
    AppliqueStyleChiffresTablature(portee, e);
    if (e->styleTete == kStyleSymbole) {
        SelectPoliceMusique(portee, (int16_t)(*portee)->taillePortee);
        _MoveTo(boite.left, (int16_t)(boite.top + Points(5)));
        DessineSymboleMusique(kSymboleSpecial);
    } else {
        TeloFontInfo info;
        GetFontInfo(&info);
        const float monte = t->mode == kModeTabLuth ? info.descent : 0.0f;
        _MoveTo(boite.left, (int16_t)((float)boite.bottom - monte));
        DessineTexteTablature(texte);
    }
    return 1;
}

int32_t DessineNoteEnSaisie(PorteeHdl portee, Point souris, void *element, uint8_t silence)
{
    const TablaturePortee *t = Record(portee);
    EltPortee *e = (EltPortee *)element;
    if (!t || !e)
        return 0;
    if (silence) {
        SelectPoliceMusique(portee, (int16_t)(*portee)->taillePortee);
        AppliqueCouleurPortee(portee);
        _MoveTo(souris.h, (int16_t)(YCordeEcran(portee, 0) + t->interligneEcran));
        DessineSymboleMusique(SymboleSilence(e->duree));
        return 1;
    }
    if (t->interligneEcran <= 0.0f)
        return 0;
    const float v = ((float)souris.v - YCordeEcran(portee, 0) + t->interligneEcran / 2.0f) / t->interligneEcran;
    if (v >= 0.0f && v < (float)t->nbCordes)
        SetPosCordeTablature((int32_t)v);
    const int32_t corde = GetPosCordeTablature(), cas = GetPosCaseTablature();
    char texte[kTailleLibelleCase + 2];
    if (e->hauteur < 0 && EstFlageolet(portee, e)) {
        snprintf(texte, sizeof texte, "<?>");
    } else {
        SetCordeCaseElement(e, (uint8_t)corde, (uint8_t)cas);
        LibelleNoteTablature(portee, e, texte, sizeof texte);
    }
    AppliqueStyleChiffresTablature(portee, nullptr);
    TeloFontInfo info;
    GetFontInfo(&info);
    _MoveTo(souris.h, (int16_t)(YCordeEcran(portee, corde < 0 ? 0 : corde) + t->interligneEcran / 2.0f - info.descent));
    DessineTexteTablature(texte);
    return 1;
}

int32_t GetRectElementTablature(PorteeHdl portee, int32_t i, LongRect *rect)
{
    const TablaturePortee *t = Record(portee);
    if (!t || !rect || !(*portee)->elements || i < 0 || i >= (*portee)->nbElements)
        return 0;
    EltPortee *e = &((EltPortee *)*(*portee)->elements)[i];
    if (e->hauteur >= 0) {
        char texte[kTailleLibelleCase + 2];
        LibelleNoteTablature(portee, e, texte, sizeof texte);
        AppliqueStyleChiffresTablature(portee, e);
        const int32_t corde = (int8_t)GetCordeElement(e) < 0 ? 0 : (int8_t)GetCordeElement(e);
        const float y = YCordeMiseEnPage(portee, corde), demi = t->interligneMiseEnPage / 2.0f;
        rect->left = GetPositionElement(portee, i);
        rect->right = rect->left + EchelleResolutionInverse(Largeur(texte));
        rect->top = (int32_t)(y - demi);
        rect->bottom = (int32_t)(y + demi);
        return 1;
    }
    if (e->hauteur == kSilence) {
        if (!(t->options & kOptionTabSilences)) {
            *rect = LongRect{-1, -1, -1, -1};
            return 0;
        }
        const float largeur = (*portee)->largeurTete, interligne = (*portee)->interligneLayout;
        const float y = YCordeMiseEnPage(portee, 0) + t->interligneMiseEnPage;
        float haut = y - interligne, droite = largeur;
        for (uint32_t seuil : {20160u, 10080u, 5040u, 2520u})
            if (e->duree < seuil) {
                haut -= interligne;
                droite += largeur / 3.0f;
            }
        rect->left = GetPositionElement(portee, i);
        rect->right = rect->left + (int32_t)droite;
        rect->top = (int32_t)haut;
        rect->bottom = (int32_t)(y + interligne);
        return 1;
    }
    return GetRectObjetStandard(portee, i, rect);
}
