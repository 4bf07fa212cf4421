// Default placements of the mark kinds. The offsets are not stored as
// defaults: the symbol layer's rule computes them from the code and the
// stem flag. A block read from the file replaces a kind's record whole,
// so a key missing from it leaves 0. Main thread only.
#include "BrePlacementMarques.h"

#include "BreKeywordText.h"
#include "Preferences.h"
#include "AttributsElement.h"
#include "BreMicrotonal.h"
#include "BreSymbolesMicrotonaux.h"
#include "SMARQUES.h"

#include <cstring>

namespace {

const char kDebutMarques[] = "MarksBegin";
const char kFinMarques[] = "MarksFin";
const char kDebutMarque[] = "MarkBegin";
const char kFinMarque[] = "MarkFin";
const char kCleOrigine[] = "MarkOrigine";
const char kCleHampe[] = "MarkStem";
const char kCleX[] = "MarkX";
const char kCleY[] = "MarkY";

struct DefautMarques {
    uint8_t code, hampe;
    int16_t genres[20]; // ends at -1
};

// Kinds not listed keep code 64 with the stem.
const DefautMarques kDefauts[] = {
    {96, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1}},
    {0, 0, {16, 17, 18, 110, -1}},
    {0, 1, {51, 52, 53, 54, -1}},
    {32, 0, {19, 98, -1}},
    {128, 0, {29, 30, 31, 32, 33, 34, 36, 37, 38, 39, 95, 96, 103, 104, 107, 108, 109, -1}},
    {128, 1, {44, 45, 49, 56, 61, 63, 65, 67, 69, 71, 73, 75, 101, -1}},
    {192, 1, {14, 15, 46, 50, 55, 62, 64, 66, 68, 70, 72, 74, 76, 94, 102, 105, -1}},
};

int16_t sMarqueSelectionnee;

int8_t Borne8(int32_t v) { return (int8_t)(v < -127 ? -127 : v > 127 ? 127 : v); }
PlacementMarque sLue;

Boolean LitCleMarque(const char *jeton)
{
    if (!strcmp(jeton, kCleOrigine))
        sLue.code = (uint8_t)ReadCfgShort();
    else if (!strcmp(jeton, kCleHampe))
        sLue.hampe = (uint8_t)ReadCfgShort();
    else if (!strcmp(jeton, kCleX))
        sLue.decalageH = ReadCfgShort();
    else if (!strcmp(jeton, kCleY))
        sLue.decalageV = ReadCfgShort();
    return true;
}

Boolean LitMarque(const char *jeton)
{
    if (strcmp(jeton, kDebutMarque) != 0)
        return true;
    const int16_t genre = ReadCfgShort();
    sLue = PlacementMarque{};
    FindCfgKeyword(kFinMarque, LitCleMarque);
    if (genre >= 0 && genre < kNbMarques)
        Prefs.Marques[genre] = sLue;
    return true;
}

} // namespace

void CalculePositionMarque(int16_t genre)
{
    if (genre < 0 || genre >= kNbMarques)
        return;
    PlacementMarque &m = Prefs.Marques[genre];
    int16_t h = 0, v = 0;
    CalculeDecalageMarque(genre, m.code, m.hampe, &h, &v);
    m.decalageH = h;
    m.decalageV = v;
}

void InitMarques(void)
{
    for (PlacementMarque &m : Prefs.Marques)
        m = PlacementMarque{64, 1, 0, 0};
    for (const DefautMarques &d : kDefauts)
        for (const int16_t *g = d.genres; *g >= 0; g++) {
            Prefs.Marques[*g].code = d.code;
            Prefs.Marques[*g].hampe = d.hampe;
        }
    for (int16_t k = 0; k < kNbMarques; k++)
        CalculePositionMarque(k);
    sMarqueSelectionnee = 0;
}

void CompleteMarqueDefaut(MarqueElement *m)
{
    if (!m)
        return;
    const Boolean microtonal = IsSymboleMicrotonal(m->genre);
    const Boolean connu = m->genre < kNbMarques;
    if (StyleMarque(m) == kStyleMarquePoint) {
        if (microtonal) {
            StyleMarque(m) = kStyleMarqueGauche;
            DecalXMarque(m) = Borne8(-(int32_t)GetLargeurSymboleMicrotonal((int32_t)m->genre - 1000));
        } else if (connu) {
            StyleMarque(m) = Prefs.Marques[m->genre].code;
        }
    }
    if (SuitHampeMarque(m) == 2) {
        if (microtonal)
            SuitHampeMarque(m) = 0;
        else if (connu)
            SuitHampeMarque(m) = Prefs.Marques[m->genre].hampe;
    }
}

void GetDecalageMarque(MarqueElement *m)
{
    if (!m)
        return;
    if (IsSymboleMicrotonal(m->genre)) {
        DecalXMarque(m) = Borne8(-(int32_t)GetLargeurSymboleMicrotonal((int32_t)m->genre - 1000));
        DecalYMarque(m) = 0;
    } else if (m->genre < kNbMarques) {
        DecalXMarque(m) = (int8_t)(uint8_t)Prefs.Marques[m->genre].decalageH;
        DecalYMarque(m) = (int8_t)(uint8_t)Prefs.Marques[m->genre].decalageV;
    }
}

int16_t GetMarqueSelectionnee(void) { return sMarqueSelectionnee; }

Boolean EcritMarques(void)
{
    Boolean ok = WriteCfgLine(kDebutMarques);
    for (int16_t k = 0; k < kNbMarques; k++) {
        const PlacementMarque &m = Prefs.Marques[k];
        ok = WriteCfgShort(kDebutMarque, k) && ok;
        ok = WriteCfgShort(kCleOrigine, m.code) && ok;
        ok = WriteCfgShort(kCleHampe, m.hampe) && ok;
        ok = WriteCfgShort(kCleX, m.decalageH) && ok;
        ok = WriteCfgShort(kCleY, m.decalageV) && ok;
        ok = WriteCfgLine(kFinMarque) && ok;
    }
    return WriteCfgLine(kFinMarques) && ok;
}

void LitMarques(void) { FindCfgKeyword(kFinMarques, LitMarque); }
