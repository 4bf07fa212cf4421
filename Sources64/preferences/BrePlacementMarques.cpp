// Default placements of the mark kinds. The offsets are not stored as
// defaults: the symbol layer's rule computes them from the code and the
// stem flag. A block read from the file replaces a kind's record whole,
// so a key missing from it leaves 0. Main thread only.
#include "BrePlacementMarques.h"

#include "BreAscenseurs.h"
#include "BreItems.h"
#include "BreKeywordText.h"
#include "BreMarquesElement.h"
#include "SIMAGES.h"
#include "Controls.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "Shapes.h"
#include "Preferences.h"
#include "AttributsElement.h"
#include "BreMicrotonal.h"
#include "BreSymbolesMicrotonaux.h"
#include "SMARQUES.h"

#include <cstring>

namespace {

// Keeps one placement record per mark kind in Prefs.Marques (style code, stem flag, two offsets),
// applies it to marks, saves it, and runs the page that edits it. InitMarques sets codes and flags
// before CalculePositionMarque derives the offsets from them; LitMarques replaces just the kinds
// it finds in the settings, so the defaults must be in place first. On the page, list clicks
// change Prefs.Marques at once, while typed offsets wait in their items until a row is clicked or
// the page is confirmed. The drawing and click code share the selected kind and the scroll bar.
const char kDebutMarques[] = "MarksBegin";
const char kFinMarques[] = "MarksFin";
const char kDebutMarque[] = "MarkBegin";
const char kFinMarque[] = "MarkFin";
const char kCleOrigine[] = "MarkOrigine";
const char kCleHampe[] = "MarkStem";
const char kCleX[] = "MarkX";
const char kCleY[] = "MarkY";

// InitMarques walks genres until a negative value, so the -1 is required and a row holds at most
// 19 kinds. The kinds index Prefs.Marques unchecked and must be below kNbMarques.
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

// A kind, not a row number. InitMarques sets it to 0, which the page does not list, so no row is
// then drawn as selected.
int16_t sMarqueSelectionnee;

// Limits the value to -127 to 127, so that -150 gives -127 instead of wrapping round to a positive
// number.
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
    // The kind number is written right after MarkBegin, so it must be read before the block's
    // keys.
    const int16_t genre = ReadCfgShort();
    sLue = PlacementMarque{};
    // The block is read to its end even when the kind is out of range, so that its keys are used
    // up before the record is dropped.
    FindCfgKeyword(kFinMarque, LitCleMarque);
    if (genre >= 0 && genre < kNbMarques)
        Prefs.Marques[genre] = sLue;
    return true;
}

} // namespace

// Overwrites both offsets, typed ones included, from the record's code and stem flag, which must
// therefore be set first.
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

// Fills in what the mark leaves open: kStyleMarquePoint as style and 2 as stem flag are replaced,
// and other values are kept. A kind that is neither microtonal nor below kNbMarques is left as it
// is.
void CompleteMarqueDefaut(MarqueElement *m)
{
    if (!m)
        return;
    const Boolean microtonal = IsSymboleMicrotonal(m->genre);
    const Boolean connu = m->genre < kNbMarques;
    if (StyleMarque(m) == kStyleMarquePoint) {
        if (microtonal) {
            StyleMarque(m) = kStyleMarqueGauche;
            // Microtonal kinds count from 1000, so kind 1005 is symbol 5. The offset is minus the
            // symbol's width: a width of 12 gives -12.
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

// Unlike CompleteMarqueDefaut, this replaces the mark's offsets whatever they were, and leaves its
// style and stem flag alone.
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
        // Each write stands before "&& ok", so writing goes on after a failure and the failure is
        // still reported at the end.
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

namespace {

// The kinds of the Marks page, in the order the list shows them.
const int16_t kOrdreMarquesPage[kNbLignesMarquesPage] = {
    99, 100, 43, 57, 58, 31, 32, 33, 34, 36, 37, 38, 39, 29, 30, 98, 51, 52, 53, 54, 35, 21, 49, 50, 59, 60,
    94, 40, 41, 3,  4,   5,  1,  2,  8,  9,  10, 11, 107, 108, 109, 13, 28, 6, 7, 12, 14, 15, 16, 17, 18, 19,
    20, 44, 105, 45, 46, 22, 23, 24, 25, 26, 27, 83, 84, 85, 86, 111, 87, 88, 89, 90, 91, 92, 93, 55, 56, 61,
    62, 101, 102, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 42, 95, 96, 97, 103, 104, 106, 110};

const int16_t kIconeHampe = 269, kIconeSansHampe = 270;

ControlHandle sAscenseurMarques;

int16_t PremiereLigneMarques(void)
{
    const int16_t v = sAscenseurMarques ? GetCtlValue(sAscenseurMarques) : 0;
    return v < 0 ? 0 : v;
}

int16_t LignesVisiblesMarques(DialogPtr d)
{
    Rect r;
    GetRectItem(d, kItemMarquesListe, &r);
    return (int16_t)((r.bottom - r.top) / kHauteurLigneMarques);
}

void AfficheDecalagesMarque(DialogPtr d)
{
    const int16_t k = sMarqueSelectionnee;
    const bool valide = k >= 0 && k < kNbMarques;
    SetNombreItem(d, kItemMarquesDecalageH, valide ? Prefs.Marques[k].decalageH : 0);
    SetNombreItem(d, kItemMarquesDecalageV, valide ? Prefs.Marques[k].decalageV : 0);
}

// The offsets typed stored into the selected kind, kinds 1 to 112 only.
void StockeDecalagesMarque(DialogPtr d)
{
    const int16_t k = sMarqueSelectionnee;
    if (k < 1 || k >= kNbMarques)
        return;
    Prefs.Marques[k].decalageH = GetNombreItem(d, kItemMarquesDecalageH);
    Prefs.Marques[k].decalageV = GetNombreItem(d, kItemMarquesDecalageV);
}

// A row is three squares of kHauteurLigneMarques: the mark, its style, its stem flag.
// ClicPageMarques divides the click position by the same size, so the two must change together.
void DessineListeMarques(DialogPtr d, int16_t)
{
    Rect liste;
    GetRectItem(d, kItemMarquesListe, &liste);
    EraseRect(&liste);
    const int16_t premiere = PremiereLigneMarques();
    for (int16_t i = 0; i < LignesVisiblesMarques(d) && premiere + i < kNbLignesMarquesPage; i++) {
        const int16_t k = kOrdreMarquesPage[premiere + i];
        const int16_t haut = (int16_t)(liste.top + i * kHauteurLigneMarques);
        Rect r = {haut, liste.left, (int16_t)(haut + kHauteurLigneMarques), (int16_t)(liste.left + kHauteurLigneMarques)};
        DessineIconeMarque(k, &r, k == sMarqueSelectionnee, false, true, 100);
        _OffsetRect(&r, kHauteurLigneMarques, 0);
        DessineImageId(&r, GetIconeStyle(Prefs.Marques[k].code), false);
        _OffsetRect(&r, kHauteurLigneMarques, 0);
        DessineImageId(&r, Prefs.Marques[k].hampe ? kIconeHampe : kIconeSansHampe, false);
    }
    _FrameRect(&liste);
}

} // namespace

int16_t GetGenreLigneMarques(int16_t ligne)
{
    return ligne >= 0 && ligne < kNbLignesMarquesPage ? kOrdreMarquesPage[ligne] : (int16_t)-1;
}

int16_t GetLigneGenreMarques(int16_t genre)
{
    for (int16_t i = 0; i < kNbLignesMarquesPage; i++)
        if (kOrdreMarquesPage[i] == genre)
            return i;
    return -1;
}

void OuvrePageMarques(DialogPtr d)
{
    DefAfficheItem(d, kItemMarquesListe, DessineListeMarques);
    // With 100 rows and 10 visible the range ends at 91, where the nine rows 91 to 99 are drawn;
    // the drawing loop therefore also has to stop at the end of the list.
    int16_t maximum = (int16_t)(kNbLignesMarquesPage + 1 - LignesVisiblesMarques(d));
    if (maximum < 0)
        maximum = 0;
    int16_t ligne = sMarqueSelectionnee == 99 ? 0 : GetLigneGenreMarques(sMarqueSelectionnee);
    if (ligne > maximum)
        ligne = maximum;
    sAscenseurMarques = CreeControlePerso(d, kItemMarquesAscenseur, ligne < 0 ? 0 : ligne, 0, maximum, nullptr, nullptr);
    AfficheDecalagesMarque(d);
    SetValeurItem(d, 7, Prefs.AjusteOrnementsSelonSensTige ? 1 : 0);
    SetValeurItem(d, 8, Prefs.AjusteEffetsDansAccord ? 1 : 0);
    SetValeurItem(d, 13, Prefs.AllEffectsOnRests ? 1 : 0);
}

void ClicLigneMarques(DialogPtr d, int16_t ligne, int16_t colonne)
{
    if (ligne < 0 || ligne >= kNbLignesMarquesPage)
        return;
    // Must come before the selection changes, or the offsets typed for the old kind would be
    // stored under the new one.
    StockeDecalagesMarque(d);
    const int16_t k = kOrdreMarquesPage[ligne];
    sMarqueSelectionnee = k;
    if (colonne == 1) {
        int16_t code = StyleSuivant(Prefs.Marques[k].code);
        // Code 16 is passed over by stepping once more.
        if (code == 16)
            code = StyleSuivant(code);
        Prefs.Marques[k].code = (uint8_t)code;
        CalculePositionMarque(k);
    } else if (colonne == 2) {
        Prefs.Marques[k].hampe = Prefs.Marques[k].hampe ? 0 : 1;
    }
    AfficheDecalagesMarque(d);
    InvalideItem(d, kItemMarquesListe);
}

void ClicPageMarques(DialogPtr d, int16_t item, Point souris)
{
    switch (item) {
    case kItemMarquesDefauts:
        // The selection becomes 0 here, so offsets typed but not yet stored are dropped.
        InitMarques();
        AfficheDecalagesMarque(d);
        InvalideItem(d, kItemMarquesListe);
        break;
    case kItemMarquesListe: {
        Rect r;
        GetRectItem(d, kItemMarquesListe, &r);
        // With rows 16 high, first row 5 and a click 40 below the top, the row is 2 + 5 = 7.
        // ClicLigneMarques refuses rows past the end; a column other than 1 or 2 just selects.
        const int16_t ligne = (int16_t)((souris.v - r.top) / kHauteurLigneMarques + PremiereLigneMarques());
        ClicLigneMarques(d, ligne, (int16_t)((souris.h - r.left) / kHauteurLigneMarques));
        break;
    }
    case kItemMarquesAscenseur: InvalideItem(d, kItemMarquesListe); break;
    case 7:
    case 8:
    case 13: InverseCaseItem(d, item); break;
    default: break;
    }
}

void FermePageMarques(DialogPtr d, Boolean confirme)
{
    if (confirme) {
        // Takes in the offsets typed since the last row click. The three check boxes also reach
        // Prefs here, not when they are clicked.
        StockeDecalagesMarque(d);
        Prefs.AjusteOrnementsSelonSensTige = GetValeurItem(d, 7) > 0;
        Prefs.AjusteEffetsDansAccord = GetValeurItem(d, 8) > 0;
        Prefs.AllEffectsOnRests = GetValeurItem(d, 13) > 0;
    }
    // The scroll bar is an item control of the page: it goes with it.
    sAscenseurMarques = nullptr;
}
