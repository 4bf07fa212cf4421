// Rhythms inside text. Three passes over the elements (layout, heads, then
// stems, flags, beams and tuplets) share one block of figures and the
// stem queue, which holds one record per element: a list longer than the
// queue draws its first kMaxElementsRythmeTexte elements only, so no pass
// ever reads past the queue. Main thread only.
#include "BreLiaisonCoule.h"
#include "RythmesTexte.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "ColorManager.h"
#include "FiguresNotes.h"
#include "Hampes.h"
#include "Memory.h"
#include "ReglagesGraphiques.h"
#include "SCLEGRAF.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "Shapes.h"
#include "TeloAntiAlaisDraw.h"
#include "TetesNotes.h"
#include "TeloTypes.h"

#include <algorithm>
#include <cstring>

namespace {

// Turns a list of elements into notes at the pen, all stems up, by measuring everything before
// drawing anything. The figures, the places and the stem queue are parallel: index i means element
// i in each, which is why the layout adds one record for every element, rests included. Beams and
// ties can therefore look ahead to a neighbour's place. The small helpers map an element to its
// glyph, colour and size. Since the queue is emptied at the start and freed at the end, a caller
// must not have stems of its own waiting in it.
const OSType kTagFigures = TELO_FOURCC('c', 'r', 'p', 't');

enum {
    kDureeMaxFigure = 1290240, // two longas: the whole duration is one figure
    kGlypheTete = 0xCF,
    kLargeurTeteNum = 613,
    kLargeurTeteDen = 713,
    kBecarre = 0x6E, kDiese = 0x23, kBemol = 0x62, kDoubleDiese = 0xDC, kDoubleBemol = 0xBA,
    kPoint = 0x2E,
    kCrochet1 = 0x6A, kCrochet2 = 0x6B, kCrochetN = 0xFB,
    kAlterationAucune = 2,
    kBitLie = 0x02,
    kBitCoupeBarre = 0x10,     // Nolet flag: the beam breaks after this element
    kBitSelectionDispersee = 0x04,
    kCouleurSelectionDispersee = 5,
    kTailleMusique = 72,       // music font size at 100 percent
    kPasDeLien = 0xFFFF
};

struct Glyphe {
    int32_t valeur;
    uint8_t code;
};
// Rests by value; the quarter has an old-style alternative.
const Glyphe kSilences[] = {{161280, 0xB7}, {80640, 0xEE}, {40320, 0xCE}, {20160, 0xE4},
                            {10080, 0xC5},  {5040, 0xA8},  {2520, 0xF4}};
const uint8_t kSilenceNoireAncien = 0xD5;

// The value must match a table entry exactly, from 161280 halved down to 2520. Zero means no
// glyph, and the caller then draws nothing.
uint8_t GlypheSilence(int32_t valeur)
{
    for (const Glyphe &g : kSilences)
        if (g.valeur == valeur)
            return g.valeur == 40320 && ReglagesGraphiquesCourants.AncienSoupir ? kSilenceNoireAncien : g.code;
    return 0;
}

// Code 2, no accidental, falls to the default with the unknown codes and gives zero.
uint8_t GlypheAlteration(uint8_t code)
{
    switch (code) {
    case 0: return kBecarre;
    case 1: return kDiese;
    case 3: return kBemol;
    case 4: return kDoubleDiese;
    case 5: return kDoubleBemol;
    default: return 0;
    }
}

void SymboleA(uint8_t code, float x, float y)
{
    _MoveTo((int16_t)ArrondiF(x), (int16_t)ArrondiF(y));
    DessineSymboleMusique(code);
}

// The scattered-selection colour wins over the element's own; an index of zero or less stays
// black.
RGBColor CouleurElement(const EltPortee *e)
{
    RGBColor c = {0, 0, 0};
    const int16_t index = (e->drapeaux2 & kBitSelectionDispersee) ? (int16_t)kCouleurSelectionDispersee
                                                                  : CouleurIndexElement(e);
    if (index > 0)
        CvtIndexEnRGB(index, &c);
    return c;
}

int32_t Taille(const EltPortee *e) { return kTailleMusique * EchelleElement(e) / 100; }
// The byte is read as signed: 0xFB is -5, which just cancels the 5 units the layout adds after
// each head.
int32_t Espacement(const EltPortee *e) { return (int8_t)e->decalageAccord; }

// Where each element sits, from the layout pass.
struct Place {
    // Left edge of the head; the room for an accidental lies before it.
    float x;
    float largeur; // head width
    float haut;    // stem top
    float bas;     // stem bottom
};

} // namespace

int32_t DessineRythmeTexte(EltPortee *elements, int32_t n, int16_t t, int16_t g, Boolean crochetsDroits)
{
    if (!elements || n <= 0)
        return 0;
    n = std::min<int32_t>(n, kMaxElementsRythmeTexte);
    FigureNote *figures = (FigureNote *)NewPtrMemClear((Size)(n * (int32_t)sizeof(FigureNote)), kTagFigures);
    Place *places = (Place *)NewPtrMemClear((Size)(n * (int32_t)sizeof(Place)), kTagFigures);
    // The queue is asked for last, so the failure path has only the two blocks to give back, and
    // no global has been changed yet.
    if (!figures || !places || !AlloueFileHampes()) {
        DisposePtrMem((Ptr)figures);
        DisposePtrMem((Ptr)places);
        return 0;
    }
    VideFileHampes();
    // Process-wide setting, put back at the end; an exit added after this point must restore it
    // too.
    const uint8_t modeAvant = ModeSubdivisionBarres;
    ModeSubdivisionBarres = 0;

    // 1. One figure per element.
    for (int32_t i = 0; i < n; i++) {
        const Nolet nolet = NoletElement(&elements[i]);
        CalculeFigureNote(kDureeMaxFigure, (int32_t)elements[i].duree, nullptr, &nolet, &figures[i],
                          elements[i].hauteur);
    }

    // 2. Layout.
    Point pen;
    GetPen(&pen);
    float x = (float)pen.h;
    const float y0 = (float)(pen.v - EchelleResolution(2));
    int32_t longueurMax = 0;
    // 9999 stands for no note counted yet; a list of rests ends with 0.
    int16_t minCrochets = 9999;
    for (int32_t i = 0; i < n; i++) {
        const EltPortee *e = &elements[i];
        // The scale may differ per element, and the glyph width below depends on the font size
        // selected here.
        SelectPoliceMusique(nullptr, (int16_t)Taille(e));
        const float w = (float)ArrondiF((float)LargeurSymboleMusique(kGlypheTete) * kLargeurTeteNum / kLargeurTeteDen);
        // Only an element with an accidental code is pushed right, by one head width, to make room
        // for the sign.
        if ((e->orthographe & 7) != kAlterationAucune)
            x += w;
        // With a head 16 wide at 100 percent and no resolution scaling, the stem runs from y0 - 4
        // up to y0 - 18, a length of 14.
        const float bas = y0 - (float)ArrondiF(w) / 4.0f;
        const float haut = y0 - (float)EchelleResolution(72 * EchelleElement(e) / 100) / 4.0f;
        FicheHampe fiche;
        InitFicheHampe(&fiche, x, w - 1.0f, figures[i].nbCrochets, figures[i].valeurBase);
        // The record takes the plain link bit; the beam-break flag is looked at only when the
        // beams are drawn.
        fiche.lieSuivant = (e->drapeaux & kBitLie) ? 1 : 0;
        fiche.groupeContinue = fiche.lieSuivant;
        fiche.nolet = figures[i].nolet;
        fiche.couleur = CouleurElement(e);
        fiche.echelle = (uint16_t)EchelleElement(e);
        fiche.element = e;
        fiche.indexElement = (uint32_t)i;
        fiche.haut = haut;
        fiche.bas = bas;
        AjouteFicheHampe(&fiche);
        if (e->hauteur >= 0 && figures[i].nbCrochets >= 0)
            minCrochets = std::min(minCrochets, figures[i].nbCrochets);
        places[i] = {x, w, haut, bas};
        longueurMax = std::max(longueurMax, (int32_t)(bas - haut));
        // A head 17 wide with spacing 0 puts the next element 22 units on, before resolution
        // scaling.
        x += w + (float)EchelleResolution(Espacement(e) + 5);
    }
    MinCrochetsGroupe = minCrochets == 9999 ? 0 : minCrochets;

    // 3. Accidentals, rests, heads, dots and ties.
    const int32_t unite = std::max(1, EchelleResolution(1));
    for (int32_t i = 0; i < n; i++) {
        const EltPortee *e = &elements[i];
        const Place &p = places[i];
        const RGBColor couleur = CouleurElement(e);
        RGBForeColor(&couleur);
        SelectPoliceMusique(nullptr, (int16_t)Taille(e));
        const uint8_t alteration = e->orthographe & 7;
        // The sign stands in the room the layout left before the head; a double flat goes one unit
        // further left.
        if (const uint8_t code = GlypheAlteration(alteration))
            SymboleA(code, p.x - p.largeur - (alteration == 5 ? (float)unite : 0.0f), y0);
        if (e->hauteur == kHauteurSilence) {
            if (const uint8_t code = GlypheSilence(figures[i].valeurBase))
                SymboleA(code, p.x, (p.haut + p.bas) / 2.0f);
        } else {
            DessineTeteNote(nullptr, e->styleTete, figures[i].valeurBase, 0, (int16_t)EchelleElement(e),
                            (int16_t)ArrondiF(p.x), (int16_t)ArrondiF(y0));
        }
        // Dots are placed relative to the pen, so they must follow the head or rest directly, with
        // nothing moving the pen in between.
        for (int16_t d = 0; d < figures[i].points; d++) {
            Move((int16_t)std::max(1, EchelleResolution(EchelleElement(e)) / 200), 0);
            DessineSymboleMusique(kPoint);
        }
        // The last element has no next head to tie to, whatever its index says.
        if (e->attributs != kPasDeLien && i + 1 < n) {
            const Place &q = places[i + 1];
            // The tie runs from the middle of this head to the middle of the next, drawn in by one
            // unit at each end.
            const int16_t x1 = (int16_t)ArrondiF(p.x + p.largeur / 2.0f) + (int16_t)unite;
            const int16_t x2 = (int16_t)ArrondiF(q.x + q.largeur / 2.0f) - (int16_t)unite;
            const int16_t y = (int16_t)ArrondiF(y0 + 3.0f * (float)unite);
            const int16_t creux = (int16_t)EchelleResolution(ReglagesGraphiquesCourants.FormeLiaison[0] / 10 + 2);
            const int16_t epaisseur = (int16_t)std::max(1, (int32_t)ReglagesGraphiquesCourants.FormeLiaison[1]);
            DessineArcLiaison(0, x1, y, x2, y, (int16_t)((x1 + x2) / 2), (int16_t)(y + creux), epaisseur, 0.5f);
        }
    }

    // 4. Stems, flags, beams and tuplets.
    const float resolution = (float)GetResolution();
    // The thickness is in quarters of a 72-dpi unit, hence the 288 below: 4 at 144 dpi gives a pen
    // 2 wide.
    const float epaisseurHampe = (float)ReglagesGraphiquesCourants.ReglagesNotes[1];
    const float decalageHampe = (float)EchelleResolution((int32_t)epaisseurHampe) / 4.0f;
    // A group start of -1 means that no beam is open; the tuplet run is tracked apart, as it may
    // outlast a beam.
    int32_t debutGroupe = -1, debutNolet = 0;
    for (int32_t i = 0; i < n; i++) {
        const EltPortee *e = &elements[i];
        const Place &p = places[i];
        const RGBColor couleur = CouleurElement(e);
        RGBForeColor(&couleur);
        const int16_t crochets = figures[i].nbCrochets;
        const float xHampe = p.x + p.largeur - decalageHampe;
        // Rests and figures with a negative flag count get no stem.
        if (e->hauteur != kHauteurSilence && crochets >= 0) {
            FPenSize(epaisseurHampe * resolution / 288.0f, 1.0f);
            FMoveTo(xHampe, p.bas + (float)unite);
            FLineTo(xHampe, p.haut);
        }
        // The last element never continues, even with its link bit set, so an open group is closed
        // inside this loop.
        const Boolean continue_ = (e->drapeaux & kBitLie) && !(e->nolet[1] & kBitCoupeBarre) && i + 1 < n;
        if (continue_) {
            if (debutGroupe < 0)
                debutGroupe = i;
        } else if (debutGroupe < 0) {
            // Neither linked on nor in an open group: a lone note, which carries its own flags.
            if (e->hauteur != kHauteurSilence && crochets > 0) {
                const float taille = (float)EchelleResolution(Taille(e));
                if (crochetsDroits) {
                    // Both lengths are cut to whole units: size 72 gives strokes 7 long and 4
                    // apart.
                    const float longueur = (float)(int32_t)(1.5f * taille / 15.0f);
                    const float pas = (float)(int32_t)(0.9f * taille / 15.0f);
                    FPenSize(1.0f, 1.0f);
                    for (int16_t k = 0; k < crochets; k++) {
                        FMoveTo(xHampe + 1.0f, p.haut + pas * (float)k);
                        FLineTo(xHampe + 1.0f + longueur, p.haut + pas * (float)k);
                    }
                } else {
                    SelectPoliceMusique(nullptr, (int16_t)Taille(e));
                    // Our music font hangs its flags from the stem end, as
                    // the staff drawing places them: one or two flags at
                    // the stem top, more stacked down from it.
                    if (crochets == 1 || crochets == 2) {
                        SymboleA(crochets == 1 ? kCrochet1 : kCrochet2, xHampe, p.haut);
                    } else {
                        // Three or more flags repeat one glyph down the stem, a fifteenth of the
                        // size apart: 4.8 at size 72.
                        for (int16_t k = 0; k < crochets; k++)
                            SymboleA(kCrochetN, xHampe, p.haut + (float)k * taille / 15.0f);
                    }
                }
            }
        } else {
            // The group ends with this element, which is part of it. Its beams are drawn only now,
            // over the stems already in place.
            const int32_t premier = debutGroupe, dernier = i;
            debutGroupe = -1;
            for (int32_t j = premier; j <= dernier; j++) {
                const EltPortee *m = &elements[j];
                const RGBColor cm = CouleurElement(m);
                RGBForeColor(&cm);
                const int32_t pct = EchelleElement(m);
                // Beam plus gap: t 8 and g 4 at 100 percent, unscaled, give 2 + 1 = 3. The gap is
                // kept at 1 or more so that stacked beams do not merge.
                const float pas = (float)(EchelleResolution(t * pct / 100) / 4 +
                                          std::max(1, EchelleResolution(g * pct / 100) / 4));
                FPenSize(1.0f, std::max(1.0f, (float)(t * pct / 100) * resolution / 288.0f));
                int16_t gauche = 0, droite = 0;
                GetNbBarresHampe(premier, dernier, j, 0, &gauche, &droite);
                const Place &a = places[j];
                const float xa = a.x + a.largeur - decalageHampe;
                // Each member draws only its half of the beam towards each neighbour, in its own
                // colour and thickness. A beam that the neighbour does not share thus ends halfway
                // as a stub.
                for (int side = 0; side < 2; side++) {
                    const int32_t voisin = side ? j + 1 : j - 1;
                    const int16_t nb = side ? droite : gauche;
                    // The group's first member has no left half and its last no right half.
                    if (voisin < premier || voisin > dernier || nb <= 0)
                        continue;
                    const Place &b = places[voisin];
                    const float xb = b.x + b.largeur - decalageHampe;
                    // Both neighbours compute this same midpoint, so the halves of the top beam
                    // meet even when their stem tops differ.
                    const float xm = (xa + xb) / 2.0f, ym = (a.haut + b.haut) / 2.0f;
                    for (int16_t k = 0; k < nb; k++) {
                        FMoveTo(xa, a.haut + pas * (float)k);
                        FLineTo(xm, ym + pas * (float)k);
                    }
                }
            }
        }
        // Tuplet runs: same ratio, beamed on; the run ends where either stops.
        const uint8_t rapport = e->nolet[0];
        // The beam-break flag is not tested here, so a tuplet keeps one number across broken
        // beams.
        const Boolean finRun = !(e->drapeaux & kBitLie) || i + 1 >= n || elements[i + 1].nolet[0] != rapport;
        if (finRun) {
            if (EstNolet(rapport) && i < NbFichesHampes) {
                // The run's first record decides side, shape and hook length for the whole tuplet.
                const FicheHampe &f = FileHampes[debutNolet];
                const float decalage =
                    (f.nolet.drapeaux & kNoletCourbe) ? 5.0f : (float)f.nolet.dessin[kNoletLongueurCrochet];
                DessineNoletHampes(false, FileHampes[i].largeurTete, debutNolet, i,
                                   (f.nolet.drapeaux & kNoletAutreCote) != 0, decalage);
            }
            // Moved on after plain notes as well, so a later tuplet starts at its own first
            // element.
            debutNolet = i + 1;
        }
    }

    // 5. The pen after the rhythm, on the text line it started on.
    _MoveTo((int16_t)ArrondiF(x + (float)EchelleResolution(Espacement(&elements[n - 1]))), pen.v);
    FPenSize(1.0f, 1.0f);
    ModeSubdivisionBarres = modeAvant;
    DisposePtrMem((Ptr)figures);
    DisposePtrMem((Ptr)places);
    LibereQueueHampes();
    return longueurMax;
}
