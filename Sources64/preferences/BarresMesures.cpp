// Bar-line widths, repeat dots, thick-thin lines and pass suffixes of the
// jump and repeat marks.
#include "BarresMesures.h"

#include "ArithmetiqueMesures.h"
#include "BarresCourbees.h"
#include "BreLangue.h"
#include "ColorManager.h"
#include "ReglagesGraphiques.h"
#include "Renvois.h"
#include "SRESOLUT.h"
#include "Shapes.h"
#include "SingleByteText.h"
#include "TeloAntiAlaisDraw.h"

#include <cstring>

namespace {

// Works out and draws the bar lines, repeat dots and pass suffixes of the marks from the current
// graphic setup. Thicknesses and gaps are read through Reglage at each call, so a changed setup
// counts from the next call on. The thick and thin pairs convert them to pixels with Sc and
// AuMoinsUn, and give back the same width whether they draw or only measure; LargeurBarreGenre
// adds the parts up first and scales the sum.
enum { kEpaisse = 0, kFine = 1, kEcartDouble = 2, kEcartMixte = 3, kCourbe = 6 };
// Room for the repeat dots, quarter units.
const int32_t kPlacePoints = 20;

int16_t Reglage(int k) { return ReglagesGraphiquesCourants.ReglagesMesures[k]; }
int32_t Sc(int32_t v) { return MulDivArrondi(v, GetResolution(), 288); }
// Keeps a small thickness or gap from vanishing at a low resolution.
int32_t AuMoinsUn(int32_t v) { return v < 1 ? 1 : v; }

} // namespace

int32_t LargeurBarreGenre(uint8_t resolution, PartitionHdl partition, uint32_t genre)
{
    const int16_t epaisse = Reglage(kEpaisse), fine = Reglage(kFine);
    const int16_t ecart = Reglage(kEcartDouble), mixte = Reglage(kEcartMixte);
    int16_t w = 0; // sums are taken in 16 bits
    switch (genre) {
    case 1: case 3: w = (int16_t)(2 * fine + ecart); break;
    case 2: case 9: w = fine; break;
    case 4: w = (int16_t)(epaisse + fine); break;
    case 5: case 7: w = (int16_t)(fine + mixte + epaisse); break;
    // The repeat kinds add the 20 quarter units of the dots: thick 16, gap 8 and thin 4 give 48.
    case 6: case 8: w = (int16_t)(epaisse + mixte + fine + kPlacePoints); break;
    default: w = 0; break;
    }
    if (w == 0)
        return 0;
    const int32_t echelle = resolution ? EchelleResolution(w) : EchelleTaillePortee(partition, w);
    // Divided after scaling, so that the quarter units still count in the scaling: a scaled sum of
    // 48 gives 12.
    return echelle / 4;
}

int32_t LargeurBarreMesure(uint8_t resolution, PartitionHdl partition, const Renvoi *renvoi)
{
    // A negative style becomes a huge unsigned kind, which takes width 0 like the other unknown
    // kinds.
    return renvoi ? LargeurBarreGenre(resolution, partition, (uint32_t)renvoi->styleBarre) : 0;
}

static void Point(float gauche, float a, float haut, float bas)
{
    FRect r = {gauche, (float)(int32_t)haut, (float)(int32_t)(gauche + a), (float)(int32_t)bas};
    FPaintOval(&r);
}

void DessinePointsReprise(Rect boite, int16_t dx, int32_t quatre, float a, float b)
{
    const float gauche = (float)(boite.left + dx);
    const int32_t milieu = (boite.top + boite.bottom) / 2;
    // With a box from 0 to 40, a = 4 and b = 2, the middle is 20: the dots span 14 to 18 and 22 to
    // 26.
    Point(gauche, a, (float)milieu - a - b, (float)milieu - b);
    Point(gauche, a, (float)milieu + b, (float)milieu + b + a);
    if (!quatre)
        return;
    const int32_t q1 = boite.top + (boite.bottom - boite.top) / 4;
    const int32_t q3 = boite.top + 3 * (boite.bottom - boite.top) / 4;
    // The outer pair lies above the upper quarter line and below the lower one: 4 to 8 and 32 to
    // 36 in the same box.
    Point(gauche, a, (float)q1 - a - b, (float)q1 - b);
    Point(gauche, a, (float)q3 + b, (float)q3 + b + a);
}

int32_t DessineBarreEpaisseFine(const Rect *boite, uint8_t dessine, float y1, float y2)
{
    const float gauche = (float)boite->left;
    const int16_t epaisse = Reglage(kEpaisse), fine = Reglage(kFine), courbe = Reglage(kCourbe);
    if (dessine) {
        if (courbe == 0) {
            FPenSizeResolution(288, (float)epaisse, 0);
            FMoveTo(gauche, y1);
            FLineTo(gauche, y2);
        } else {
            DessineBarreEpaisseCourbeGauche(*boite, 1, 1, epaisse, courbe);
        }
    }
    // Distance from the box's left to the thin line, thickness and gap rounded as one sum: 16 + 8
    // at resolution 72 gives 6 pixels.
    const int32_t g = AuMoinsUn(Sc((int16_t)(epaisse + Reglage(kEcartMixte))));
    if (dessine) {
        const float x2 = gauche + (float)g;
        FPenSizeResolution(288, (float)fine, 0);
        FMoveTo(x2, y1);
        FLineTo(x2, y2);
        FPenSize(1, 1);
    }
    return AuMoinsUn(Sc(fine)) + g;
}

int32_t DessineBarreFineEpaisse(const Rect *boite, uint8_t dessine, float y1, float y2)
{
    const float droite = (float)boite->right;
    const int16_t epaisse = Reglage(kEpaisse), fine = Reglage(kFine), courbe = Reglage(kCourbe);
    const int32_t w1 = AuMoinsUn(Sc(epaisse));
    const int32_t g = AuMoinsUn(Sc((int16_t)(Reglage(kEcartMixte) + fine)));
    if (dessine) {
        FPenSize((float)w1, 0);
        // The pen hangs to the right of its position, so the line starts its own width before the
        // box's right edge to end on it.
        FMoveTo(droite - (float)w1, y1);
        FLineTo(droite - (float)w1, y2);
        const float x2 = droite - (float)w1 - (float)g;
        FPenSizeResolution(288, (float)fine, 0);
        FMoveTo(x2, y1);
        FLineTo(x2, y2);
        if (courbe != 0)
            DessineBarreEpaisseCourbeDroite(*boite, 1, 1, epaisse, courbe);
        FPenSize(1, 1);
    }
    return w1 + g;
}

void SuffixeOrdinalFois(int16_t n, char *texte)
{
    texte[0] = 0;
    if (n == 0)
        return;
    switch ((uint16_t)GetLangueInterface()) {
    case 0: strcpy(texte, n == 1 ? "ere fois" : "eme fois"); return;
    case 2: strcpy(texte, "\xA1 volte"); break; // Mac Roman degree sign
    case 3: strcpy(texte, ".te"); return;
    case 4: strcpy(texte, "o veces"); return;
    case 5: return;
    case 6: strcpy(texte, "\xBB vez"); break; // Mac Roman feminine ordinal
    case 7: strcpy(texte, "e keer"); return;
    default: {
        // The teens keep "th": 11 and 111 stay at 11, while 22 and 122 come down to 2 and take
        // "nd".
        int32_t r = n % 100;
        if (r > 20)
            r %= 10;
        strcpy(texte, r == 1 ? "st time" : r == 2 ? "nd time" : r == 3 ? "rd time" : "th time");
        return;
    }
    }
    // Reached by the two suffixes that hold a Mac Roman byte; the plain ASCII ones have returned
    // already.
    MacRomanToUTF(texte);
}
