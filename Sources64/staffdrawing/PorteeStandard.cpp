// Standard staff geometry. Window heights come from the staff's window top
// plus its screen bottom-line offset and screen line spacing; layout heights
// from its layout top plus its layout offset and layout spacing. Main
// thread only.
#include "PorteeStandard.h"
#include "Alterations.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreTablature.h"
#include "ColorManager.h"
#include "CouleursPortee.h"
#include "MetriquesPortee.h"
#include "Portees.h"
#include "ArmuresPortee.h"
#include "BREPOBJ.h"
#include "BreTablature.h"
#include "EditionPorteeStandard.h"
#include "LignesTexte.h"
#include "SCLEGRAF.h"
#include "TypesPortees.h"
#include "QuickDraw.h"
#include "ReglagesGraphiques.h"
#include "SCLEGRAF.h"
#include "SDESSIN.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "TeloAntiAlaisDraw.h"
#include "TempsElements.h"
#include "TonalitesCles.h"
#include "VuePartition.h"

#include <cmath>

enum {
    kLargeurEnteteStandard = 59,
    kCodeSilence = 'c',
    kHauteurReferenceSansCle = 64,
    kDegreMaximal = 74 // the step of pitch 127
};

int32_t DegreDiatoniqueHauteur(int32_t hauteur)
{
    static const int8_t kDegres[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
    if (hauteur < 0)
        hauteur = 0;
    return (hauteur / 12) * 7 + kDegres[hauteur % 12];
}

int16_t GetHauteurReferencePortee(PorteeHdl portee, uint32_t t)
{
    if ((*portee)->type == kPorteeRythme)
        return kHauteurReferenceSansCle;
    return GetHauteurReferenceCle(portee, (int32_t)t);
}

void InitMetriquesStandard(PorteeHdl portee)
{
    if (!portee)
        return;
    CalculeMetriquesEcranEtPolice(portee);
    (*portee)->LargeurEntete = (uint16_t)EchelleResolution(kLargeurEnteteStandard);
}

uint8_t GetLignePorteeVisible(PorteeHdl portee, int16_t position)
{
    if (!portee || position < -5 || position > 10)
        return 0;
    return (*portee)->lignes[position + 5];
}

void SetLignePorteeVisible(PorteeHdl portee, int16_t position, uint8_t valeur)
{
    if (!portee || position < -5 || position > 10)
        return;
    (*portee)->lignes[position + 5] = valeur;
}

static const RGBColor kNoir = {0, 0, 0};

void DessineLigneHorizontale(void *, float x, float largeur, const RGBColor *couleur, float y, float epaisseur)
{
    RGBColor avant;
    GetForeColor(&avant);
    if (couleur)
        FRGBForeColor(couleur, 0xFFFF);
    else
        FRGBForeColor(&avant, 0xFFFF);
    TeloRecalculeRgnClip();
    FPenSize(0, epaisseur);
    FMoveTo(x, y);
    FLine(largeur, 0);
    RGBForeColor(&avant);
}

void DessineLigneSupplementaire(PorteeHdl portee, float x, float largeur, float y, float epaisseur)
{
    const CouleurOptionnelle &c = (*portee)->couleurPortee;
    DessineLigneHorizontale(nullptr, x, largeur, c.utilisee ? &c.couleur : &kNoir, y, epaisseur);
}

static int32_t BasFenetre(PorteeHdl portee) { return (*portee)->bornes.top + (*portee)->ligneBaseFenetre; }
static int32_t BasLayout(PorteeHdl portee) { return (*portee)->rectLayout.top + (*portee)->ligneBaseLayout; }

int32_t GetYLignePorteeFenetre(PorteeHdl portee, int32_t position)
{
    if (!portee)
        return 0;
    // The sum and the cut of a note's height (YNote), so that a head on
    // the line and the line share their row.
    return (int32_t)((float)(-2 * position) * (*portee)->interligneFenetre / 2.0f + (float)BasFenetre(portee));
}

// A picture being recorded (printing, export) may be played at another
// scale than it is drawn at: its lines keep their exact heights.
static Boolean TraitsAuPixel(void) { return !(qd.thePort && IsPortPictureBeingDefined(qd.thePort)); }

float GetEpaisseurTraitFenetre(float epaisseur)
{
    if (!(epaisseur > 0))
        return 0;
    if (epaisseur < 1)
        return 1;
    // Thicker lines are solid anyway: their own thickness.
    if (epaisseur < 2 && TraitsAuPixel())
        return epaisseur < 1.5f ? 1.0f : 2.0f;
    return epaisseur;
}

float GetHautTraitFenetre(float y, float epaisseur)
{
    const float e = GetEpaisseurTraitFenetre(epaisseur);
    // Whole pixels on a whole row fill whole rows, the extra row of an even
    // thickness below the line's own; anything else is centred on the row.
    if (e == floorf(e) && y == floorf(y))
        return y - (float)(((int32_t)e - 1) / 2);
    return y + 0.5f - e / 2.0f;
}

float GetYTraitLignePortee(PorteeHdl portee, int32_t position)
{
    if (!portee)
        return 0;
    if (TraitsAuPixel())
        return (float)GetYLignePorteeFenetre(portee, position);
    return (float)BasFenetre(portee) - (float)position * (*portee)->interligneFenetre;
}

void DessineLignesStandard(PorteeHdl portee, const Rect *segment, int16_t, const Rect *maj, uint32_t,
                           uint8_t debutSysteme)
{
    if (!portee || !segment)
        return;
    Rect zone = *segment;
    if (maj && !SectRect(segment, maj, &zone))
        return;
    const ReglagesGraphiques &g = ReglagesGraphiquesCourants;
    const float resolution = (float)GetResolution();
    AppliqueCouleurPortee(portee);
    // At a line spacing with a fraction of a pixel the lines keep to
    // whole rows, those the notes are placed on, and to whole pixels of
    // thickness: never a grey line over two rows on the screen.
    const float epaisseur = 0.25f * (float)g.ReglagesLignes[0] * resolution / 72.0f;
    for (int16_t position = -5; position <= 10; position++) {
        if (GetLignePorteeVisible(portee, position))
            DessineLigneSupplementaire(portee, (float)zone.left, (float)(zone.right - zone.left),
                                       GetHautTraitFenetre(GetYTraitLignePortee(portee, position), epaisseur),
                                       GetEpaisseurTraitFenetre(epaisseur));
    }
    // Tablature lines under the staff come from the staff's tablature
    // record, drawn by the tablature module once records have routines.
    const float systeme = (float)g.ReglagesMesures[1];
    if (debutSysteme && systeme != 0 && (*portee)->ligneSysteme) {
        AppliqueCouleurPortee(portee);
        const float haut = (*portee)->bordsBarres[0], bas = (*portee)->bordsBarres[1];
        FPenSize(0.25f * systeme * resolution / 72.0f, 0);
        FMoveTo((float)segment->left, haut);
        FLineTo((float)segment->left, bas);
    }
    RGBForeColor(&kNoir);
}

// The vertical position of a note or rest from a bottom line and spacing.
static int32_t YNote(PorteeHdl portee, uint32_t t, int32_t contexte, EltPortee *element, uint8_t *affichage,
                     float bas, float espace, Boolean layout)
{
    uint8_t drapeaux = 0;
    float y;
    if (element->hauteur < 0) {
        drapeaux = 2;
        y = element->hauteur == -3 ? bas - espace : bas - 2.0f * espace;
        const int32_t decalage = DecalageSilenceElement(element);
        y -= (float)(layout ? EchelleTaillePortee((*portee)->partition, decalage) : EchelleResolution(decalage));
        if (affichage)
            *affichage = drapeaux;
        return (int32_t)y;
    }
    int16_t degre = 0;
    uint8_t affichee = 2;
    GetAlterationsEnVigueur(portee, element, &degre, &affichee, contexte, t);
    drapeaux = (uint8_t)(affichee & 7);
    if (!layout)
        drapeaux |= (uint8_t)(element->orthographe & 0x18);
    const int32_t R = DegreDiatoniqueHauteur(GetHauteurReferencePortee(portee, t));
    const uint8_t sens = element->hampeForcee ? element->hampeForcee : (*portee)->SensHampesPortee;
    if (sens == 1 || (sens == 0 && degre - R >= 4))
        drapeaux |= kAffichageHampeBas;
    if (affichage)
        *affichage = drapeaux;
    return (int32_t)((float)(R - degre) * espace / 2.0f + bas);
}

int32_t GetYNoteStandard(PorteeHdl portee, uint32_t t, int32_t contexte, EltPortee *element, uint8_t *affichage)
{
    if (!portee || !element)
        return 0;
    return YNote(portee, t, contexte, element, affichage, (float)BasFenetre(portee), (*portee)->interligneFenetre,
                 false);
}

int32_t GetYNoteStandardMiseEnPage(PorteeHdl portee, uint32_t t, int32_t contexte, EltPortee *element,
                                   uint8_t *affichage)
{
    if (!portee || !element)
        return 0;
    return YNote(portee, t, contexte, element, affichage, (float)BasLayout(portee), (*portee)->interligneLayout,
                 true);
}

// The pitch of a layout height at a time, written into the element.
static int16_t HauteurDepuisY(PorteeHdl portee, int32_t y, uint32_t t, uint8_t code, EltPortee *element)
{
    if (code == kCodeSilence) {
        element->hauteur = kHauteurSilence;
        element->orthographe = 2;
        return kHauteurSilence;
    }
    if (element->hauteur <= -3 && element->hauteur >= -5) {
        element->orthographe = 2;
        return element->hauteur;
    }
    const float demi = (*portee)->interligneLayout / 2.0f;
    const int32_t R = DegreDiatoniqueHauteur(GetHauteurReferencePortee(portee, t));
    // The nearest line or space: a click a pixel off a line still takes
    // that line's pitch.
    int32_t degre = demi > 0 ? (int32_t)floorf((float)R - (float)(y - BasLayout(portee)) / demi + 0.5f) : R;
    if (degre < 0)
        degre = 0;
    if (degre > kDegreMaximal)
        return kHauteurSilence; // above the highest pitch: the element is left as it was
    Tonalite sansAlterations;
    InitTonalite(0, 1, &sansAlterations);
    GetHauteurChromatique(portee, (int16_t)degre, (int32_t)t, (uint8_t)(code & 7), &sansAlterations, element);
    return element->hauteur;
}

int16_t GetHauteurDepuisYStandard(PorteeHdl portee, int32_t y, uint32_t t, uint8_t code, EltPortee *element,
                                  uint8_t)
{
    if (!portee || !element)
        return kHauteurSilence;
    // Tablature numbers shown under the staff answer from the tablature
    // record's area, once records carry their routines.
    return HauteurDepuisY(portee, y, t, code, element);
}

int32_t SetHauteurDepuisPointStandard(PorteeHdl portee, int64_t point, uint8_t code, EltPortee *element, uint8_t)
{
    if (!portee || !element)
        return kHauteurSilence;
    const int32_t x = (int32_t)(uint32_t)(uint64_t)point;
    const int32_t y = (int32_t)(uint32_t)((uint64_t)point >> 32);
    PartitionHdl partition = (*portee)->partition;
    uint32_t t = 0;
    if (partition) {
        const int32_t p = x < 0 ? 0 : x;
        t = GetTempsPosition(partition, p);
    }
    // On a tablature staff's lines the record's click routine gives the
    // pitch.
    const LongPoint p = {x, y};
    TablaturePorteeHdl tablature = (*portee)->type == kPorteeTablature ? GetTablaturePortee(portee) : nullptr;
    ProcTablature clic = tablature ? (*tablature)->routines[kTabRelais10] : nullptr;
    if (clic && code != kCodeSilence && element->hauteur > -3 && PointDansZoneTablature(portee, &p)) {
        const int32_t h = ((ProcTabRelais10)clic)(portee, point, element);
        element->orthographe |= (uint8_t)(code & 0x18);
        return h;
    }
    const int16_t hauteur = HauteurDepuisY(portee, y, t, code, element);
    element->orthographe |= (uint8_t)(code & 0x18);
    return (uint16_t)hauteur;
}

int32_t GetRectObjetStandard(PorteeHdl portee, int32_t i, LongRect *rect)
{
    if (!portee || !rect || i < 0 || i >= (*portee)->nbElements)
        return 1;
    PartitionHdl partition = (*portee)->partition;
    EltPortee e = ((EltPortee *)*(*portee)->elements)[i];
    const uint32_t t = GetTempsElement(portee, i);
    const int32_t x = partition ? GetPositionTemps(partition, t) + GetDecalageXObjet(partition, portee, i) : 0;
    uint8_t affichage;
    const int32_t y = (*portee)->procs.GetYNoteMiseEnPage
                          ? (*portee)->procs.GetYNoteMiseEnPage(portee, t, i, &e, &affichage)
                          : GetYNoteStandardMiseEnPage(portee, t, i, &e, &affichage);
    const float sp = (*portee)->interligneLayout, h = (*portee)->largeurTete;
    const int32_t un = EchelleTaillePortee(partition, 1);
    if (e.hauteur >= 0) {
        *rect = LongRect{x, (int32_t)(x + h), (int32_t)(y - 1 - sp / 3), (int32_t)(y + 2 + sp / 3)};
    } else if (e.hauteur == -3) {
        const int32_t g = x + EchelleTaillePortee(partition, 8);
        *rect = LongRect{g, (int32_t)(g + 2 * h), (int32_t)(y - 2 * sp), y};
    } else if (e.hauteur == -4 || e.hauteur == -5) {
        const int32_t mesure = partition ? GetMesureAuTemps(partition, t) : 0;
        const int32_t c = partition ? GetPositionMesure(partition, mesure + (e.hauteur == -4 ? 1 : 2)) : x;
        *rect = LongRect{(int32_t)(c - h), (int32_t)(c + h), (int32_t)(y - 2 * sp), (int32_t)(y + 2 * sp)};
    } else {
        const int32_t k = e.duree < 2520 ? 4 : e.duree < 5040 ? 3 : e.duree < 10080 ? 2 : e.duree < 20160 ? 1 : 0;
        int32_t haut = (int32_t)((float)y - sp - (float)un), droite = (int32_t)((float)x + h);
        for (int32_t j = 0; j < k; j++) {
            haut = (int32_t)((float)haut - sp);
            droite += (int32_t)(h / 3);
        }
        *rect = LongRect{x, droite, haut, (int32_t)((float)y + sp + (float)un)};
    }
    return 1;
}
