// Staff placement in systems, staff names and the whole-bar signs. The
// multi-bar rest reads the boxed-number values of the graphic setup
// (ReglagesNumeroCase and its style), the one-bar repeat sign the plain
// number values (ReglagesNumero and its style); a style without a font
// stands for font 20 in bold.
#include "PlacementPortee.h"
#include "BreEnTete.h"

#include "DialoguesNoms.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreGroupesLies.h"
#include "BreTextData.h"
#include "CouleursPortee.h"
#include "DrawText.h"
#include "ExtendedTE.h"
#include "GroupesPortees.h"
#include "MiseAJourPartition.h"
#include "SSELECT.h"
#include "SDESSIN.h"
#include "Portees.h"
#include "QuickDrawText.h"
#include "ReglagesGraphiques.h"
#include "SDESSIN.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "SMISEPAG.h"
#include "SVUEPAGE.h"
#include "Shapes.h"

#include <cstdio>
#include <initializer_list>
#include <cstring>

// Both index groups start again at 0 because each addresses its own settings array; an index from
// one group used on the other array reads an unrelated value.
enum {
    // ReglagesNumeroCase: the multi-bar rest.
    kMargeSilence = 0,
    kDecalageBarreSilence = 1,
    kDecalageChiffreSilence = 2,
    kEpaisseurSilence = 3,      // sixteenths of a line spacing
    kDepassementSilence = 4,    // sixteenths of a line spacing
    kTailleChiffreSilence = 5,  // sixteenths of a line spacing
    // ReglagesNumero: the one-bar repeat sign.
    kDecalageHRepetition = 0,
    kDecalageSigneRepetition = 1,
    kDecalageChiffreRepetition = 2,
    kTailleChiffreRepetition = 3,
    kPourcentageRepetition = 4,
    kGlypheRepetitionMesure = 212,
    kPoliceChiffreDefaut = 20,
    kFaceChiffreDefaut = 1,
    kTailleTexteNom = 256
};

// Gives null for a null staff or one with no score, so callers test this single result instead of
// each link.
static SDoc *DocumentPortee(PorteeHdl portee)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    return partition ? DocumentPane((*partition)->document) : nullptr;
}

// Staves of the normal view all start at the score's margin: the staff
// record keeps no horizontal offset of its own.
static int32_t DecalageNormalPortee(PorteeHdl) { return 0; }

// In the normal view x1 and x2 both get the scrolled start of the music, and `mesure` is ignored.
// In the other modes the system holding that bar is searched for, and on success the staff's
// `bornes` and `ligneBaseFenetre` are rewritten; the drawing routines below compute their heights
// from these two fields, so they depend on them being current.
Boolean GetRectSystemePortee(PorteeHdl portee, int16_t mesure, Boolean clip, int32_t *x1, int32_t *x2)
{
    SDoc *doc = DocumentPortee(portee);
    if (!doc)
        return false;
    PartitionHdl partition = (*portee)->partition;
    if (!FenetreEnModePage(doc) && !FenetreEnModeDeroulant(doc)) {
        // With a left header 120 wide and a scroll position of 300, x is -180: the start of the
        // music lies left of the window.
        const int32_t x = (*partition)->largeurEnteteGauche + DecalageNormalPortee(portee) -
                          GetPositionAscenseurH(doc);
        if (x1)
            *x1 = x;
        if (x2)
            *x2 = x;
        if (clip) {
            LongRect contenu;
            GetRectContenuFenetre(doc, 1, &contenu);
            Rect r;
            _SetRect(&r, (int16_t)contenu.left, (int16_t)contenu.top, (int16_t)contenu.right,
                     (int16_t)contenu.bottom);
            ClipRect(&r);
        }
        return true;
    }
    // Layout and view tables are brought up to date first, because the search and the page lookup
    // below read them.
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
    ResultatObjetPage trouve;
    memset(&trouve, 0, sizeof trouve);
    if (!ChercheSystemeDePosition(doc, portee, GetDebutMesure(partition, mesure), true, false, &trouve))
        return false;
    // Only shown pages answer: the page found is laid out.
    PageMiseEnPage *page = GetPageMiseEnPage(partition, (int16_t)trouve.page);
    ElementPageMep *systeme = page && trouve.element != kAucunElementPage
                                  ? GetElementPage(page, (int16_t)trouve.element)
                                  : nullptr;
    const Rect rect = trouve.portee.rectEcran;
    // An empty staff rectangle counts as not found. The test precedes the writes below, so on
    // failure x1, x2 and the clip are not set here.
    if (!systeme || rect.right <= rect.left || rect.bottom <= rect.top)
        return false;
    // The origin is chosen so that adding a bar's score position gives its window x. With the
    // staff at 50 and the system's first bar at 2000, debut is -1950, and a bar at 2400 falls at
    // 450.
    const int32_t debut = rect.left - GetPositionMesure(partition, systeme->premiereMesure);
    if (x1)
        *x1 = debut;
    if (x2)
        *x2 = debut + (systeme->rectEcran.right - systeme->rectEcran.left);
    if (clip) {
        // The region handed back is disposed of, not restored, so the clip stays set for the
        // caller's drawing.
        RgnHandle avant = ClipElementPage(doc, (int16_t)trouve.page, (int16_t)trouve.element);
        if (avant)
            DisposeRgn(avant);
    }
    (*portee)->bornes = rect;
    (*portee)->ligneBaseFenetre = (int16_t)EchelleResolution(trouve.portee.ligneBase);
    return true;
}

// The document stores the inverse flag, so a zero field means names are shown; without a document
// they are shown too.
Boolean GetAffichageNomsPortees(SDoc *doc) { return !doc || !doc->nomsPorteesMasques; }

void SetAffichageNomsPortees(SDoc *doc, Boolean affiche)
{
    if (doc)
        doc->nomsPorteesMasques = affiche ? 0 : 1;
}

Boolean NomsPorteesAffiches(PartitionHdl partition)
{
    return !partition || GetAffichageNomsPortees(DocumentPane((*partition)->document));
}

// Works on the staff that heads the group. At a system start the name is sized from its text and
// set against x2; otherwise its box spans the header column and the staff's height, and x2 is not
// used.
void DessineNomPortee(PorteeHdl portee, const Rect *clip, Boolean debutSysteme, int32_t x1, int32_t x2)
{
    PorteeHdl tete = portee ? GetTetePorteeGroupe(portee) : nullptr;
    if (!tete || !clip)
        return;
    PartitionHdl partition = (*tete)->partition;
    if (!NomsPorteesAffiches(partition))
        return;
    // A staff whose name is shown on no system (a piano part's staves,
    // named once by their brace) shows none here either; the normal view
    // is one system, the first, so the other modes show it.
    if ((*tete)->modeNom == 0)
        return;
    char texte[kTailleTexteNom];
    // Passing the name through "%s" keeps any percent sign in it literal, and a name over 255
    // bytes is cut.
    snprintf(texte, sizeof texte, "%s", GetTexteBrut((*tete)->nom));
    const StyleTexte style = (*tete)->styleNom;
    Rect boite;
    if (debutSysteme) {
        const int16_t index = (*tete)->index;
        const int32_t marge =
            partition ? EchelleResolution(LargeurGroupesPortees(partition, nullptr, index, index)) : 0;
        // The style has to be current before the width and the font metrics are taken, since both
        // measure the port's current font.
        TextStyleTaillePortee(partition, &style);
        const int32_t largeur = TextWidth(texte, 0, (int16_t)strlen(texte));
        TeloFontInfo info;
        GetFontMetrics(&info);
        const int32_t droite = x2 - marge;
        int32_t gauche = droite - largeur - EchelleResolution(6);
        // A name too wide for the space starts 3 units right of x1 instead. If even that passes
        // the right edge, the box becomes the 64 units left of that edge.
        if (gauche < x1) {
            gauche = x1 + EchelleResolution(3);
            if (gauche > droite)
                gauche = droite - EchelleResolution(64);
        }
        const Portee *p = *tete;
        // Half the staff's height above its base line: a base line at 100 with four spacings of 8
        // gives 84. The text box extends one ascent above this and one descent below.
        const int32_t milieu =
            (int32_t)((float)(p->bornes.top + p->ligneBaseFenetre) - (float)p->NbInterlignes * p->interligneFenetre / 2);
        _SetRect(&boite, (int16_t)gauche, (int16_t)(milieu - (int32_t)info.ascent), (int16_t)droite,
                 (int16_t)(milieu + (int32_t)info.descent));
    } else {
        const int32_t marge = partition ? (*partition)->largeurEnteteGauche : 0;
        const int32_t droite = marge + DecalageNormalPortee(tete);
        _SetRect(&boite, (int16_t)(x1 + EchelleResolution(2)), (*tete)->bornes.top, (int16_t)droite,
                 (int16_t)((*tete)->bornes.top + (*tete)->hauteurFenetre));
    }
    Rect commun;
    // `clip` only decides whether anything is drawn; the drawing itself is clipped to the name's
    // box.
    if (!SectRect(&boite, clip, &commun))
        return;
    RgnHandle avant = SauveClipRect(&boite);
    // Turned and justified in its box as the page draws it.
    const int8_t justification = GetJustificationNomPortee(tete);
    DessineTexteStyleRotation(texte, (int32_t)strlen(texte), &boite, GetRotationNomPortee(tete, false), &style,
                              justification == 0 ? -1 : justification == -1 ? 0 : 1, 0, 1);
    RestaureClip(avant);
}

// The table repeats every eight entries: 8 reads entry 0, 13 reads entry 5 and -1 reads entry 7.
int16_t GetValeurCycleHuit(PartitionHdl partition, int32_t i)
{
    // Masking keeps an index below 0 inside the table.
    return partition ? (*partition)->reglagesGraphiques.CouleursReglages[i & 7] : 0;
}

uint16_t GetCycleCouleursPartition(PartitionHdl partition) { return partition ? (*partition)->cycleCouleurs : 0; }

// The count as text in a number style at a size, its baseline at y,
// centred between two x.
static void DessineCompte(int32_t n, const StyleTexte &style, float taille, int32_t gauche, int32_t droite,
                          int32_t y)
{
    // Font and face are replaced together, so the face of a style without a font is ignored.
    const int16_t police = style.police ? style.police : (int16_t)kPoliceChiffreDefaut;
    const int16_t face = style.police ? style.face : (int16_t)kFaceChiffreDefaut;
    SetPoliceTailleStyle(police, face, taille);
    char texte[16];
    // The number printed is n + 1, so callers pass one less than the count to show: 3 prints "4".
    const int longueur = snprintf(texte, sizeof texte, "%d", (int)(n + 1));
    const int16_t largeur = TextWidth(texte, 0, (int16_t)longueur);
    _MoveTo((int16_t)((gauche + droite - largeur) / 2), (int16_t)y);
    _DrawText(texte, 0, (int16_t)longueur);
}

// Baseline of the count: four units above the top line, plus its offset.
static int32_t YCompte(PorteeHdl portee, int16_t decalage)
{
    // With a base line at 100 and four spacings of 8 the top line is at 68, and the count sits at
    // 64 at scale 1. A positive offset moves it down.
    const Portee *p = *portee;
    return (int32_t)((float)(p->bornes.top + p->ligneBaseFenetre) - (float)p->NbInterlignes * p->interligneFenetre) -
           EchelleResolution(4) + EchelleResolution(decalage);
}

void DessineSilenceMultiMesures(PorteeHdl portee, int32_t n, int32_t x1, int32_t x2)
{
    if (!portee)
        return;
    const ReglagesGraphiques &g = ReglagesGraphiquesCourants;
    const int16_t *v = g.ReglagesNumeroCase;
    AppliqueCouleurPortee(portee);
    const Portee *p = *portee;
    const int32_t s = (int32_t)p->interligneFenetre;
    const int32_t yb = (int32_t)((float)(p->bornes.top + p->ligneBaseFenetre) - 2.5f * p->interligneFenetre +
                                 (float)EchelleResolution(v[kDecalageBarreSilence]));
    Rect barre;
    // The thickness is an integer division: a setting of 8 with a spacing of 8 gives 4 pixels, and
    // a product under 16 gives none.
    _SetRect(&barre, (int16_t)(x1 + EchelleResolution(v[kMargeSilence])), (int16_t)yb,
             (int16_t)(x2 - EchelleResolution(v[kMargeSilence])), (int16_t)(yb + v[kEpaisseurSilence] * s / 16));
    PaintRect(&barre);
    FPenSizeResolution(72, 1.0f, 1.0f);
    const int32_t depassement = v[kDepassementSilence] * s / 16;
    // A rectangle's right edge is exclusive, hence the -1 that puts the second end stroke on the
    // bar's last column.
    for (int32_t x : {(int32_t)barre.left, (int32_t)barre.right - 1}) {
        _MoveTo((int16_t)x, (int16_t)(barre.top - depassement));
        _LineTo((int16_t)x, (int16_t)(barre.bottom + depassement));
    }
    DessineCompte(n, g.StyleNumeroCase, (float)(s * v[kTailleChiffreSilence] / 16), barre.left, barre.right,
                  YCompte(portee, v[kDecalageChiffreSilence]));
}

void DessineRepetitionMesure(PorteeHdl portee, int32_t n, int32_t x1, int32_t x2)
{
    if (!portee)
        return;
    const ReglagesGraphiques &g = ReglagesGraphiquesCourants;
    const int16_t *v = g.ReglagesNumero;
    AppliqueCouleurPortee(portee);
    // The music font must be selected before the sign is measured and drawn. The count comes last
    // because it switches to its own font.
    SelectPoliceMusique(portee, (int16_t)((*portee)->taillePortee * v[kPourcentageRepetition] / 100));
    // One horizontal offset shifts both the sign and the count, so they stay aligned with each
    // other.
    const int32_t centre = EchelleResolution(v[kDecalageHRepetition]);
    const int32_t largeur = LargeurSymboleMusique(kGlypheRepetitionMesure);
    const Portee *p = *portee;
    const int32_t y = (int32_t)((float)(p->bornes.top + p->ligneBaseFenetre) - p->interligneFenetre) +
                      EchelleResolution(v[kDecalageSigneRepetition]);
    _MoveTo((int16_t)((x1 + x2 - largeur) / 2 + centre), (int16_t)y);
    DessineSymboleMusique(kGlypheRepetitionMesure);
    // The size is worked out in floating point, unlike the multi-bar rest's: a setting of 20 with
    // a spacing of 7.5 gives 9.375 here, but 8 there.
    DessineCompte(n, g.StyleNumero, (float)v[kTailleChiffreRepetition] * (*portee)->interligneFenetre / 16.0f,
                  x1 + centre, x2 + centre, YCompte(portee, v[kDecalageChiffreRepetition]));
}
