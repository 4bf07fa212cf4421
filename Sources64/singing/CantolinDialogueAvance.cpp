// The advanced voice dialog; see the header.
#include "CantolinDialogueAvance.h"

#include "BreChantEssai.h"
#include "BreChantLecture.h"
#include "BreDemandes.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreLangue.h"
#include "BreMenusPopup.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "BrePotard.h"
#include "BreRotatif.h"
#include "CantolinDialogueVoix.h"
#include "CantolinDico.h"
#include "CantolinPresets.h"
#include "CantolinRessources.h"
#include "CantolinSampa.h"
#include "CantolinTaches.h"
#include "ColorManager.h"
#include "CursorMouse.h"
#include "DialoguesOnglets.h"
#include "DrawText.h"
#include "EncodedStrings.h"
#include "Icons.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "MenuItems.h"
#include "Menus.h"
#include "ParamVoix.h"
#include "Portees.h"
#include "QuickDrawRecords.h"
#include "Resources.h"
#include "BreEditeurFragments.h"
#include "BreParametresFragments.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Edits the fine voice settings of one sung staff through a tabbed dialog whose sliders and knobs
// are driven by a table of byte offsets into ParamVoix. DialogueAvanceeVoix copies the settings,
// points sEtat at the staff and hands the tab kit three callbacks: one fills a page from the
// settings, one reads it back, one handles clicks. Edits go straight into the staff's live record,
// so cancelling relies on that copy. The record sits in a relocatable handle; the callbacks
// therefore reach it through Voix and fetch it again after steps that may move memory. Drawing and
// dragging the envelope share one geometry, PoignesEnveloppe.
enum {
    kItemTexte = 6,
    kItemChante = 7,
    kItemJoue = 8,
    kItemPhoneme = 16,    // page 1
    kItemEnveloppe = 15,  // page 2
    kItemFragments = 10,  // page 5
    kIconeRelache = 6100,
    kIconeDebut = 6101,
    kIconePoignee = 6102,
    kCouleurCourbe = 341,
};

// How a setting becomes a control's value and back.
enum Conversion : uint8_t {
    kCentArrondi,  // x 100 to the nearest, back x 0.01
    kDixTronque,   // x 10 truncated, back x 0.1
    kTronque,      // truncated, back as is
    kTel,          // as is
    kCentTronque,  // x 100 truncated, back x 0.01
    kCinqTronque,  // x 5 truncated, back x 0.2
    kDixieme,      // x 0.1 truncated, back x 10
};

enum Genre : uint8_t { kFloat, kEntier16, kOctet };

// One row ties a dialog item to a field of ParamVoix. The offset and genre must describe the same
// field, because LitChamp and EcritChamp copy raw bytes on their word alone.
struct Controle {
    int16_t page, item;
    uint8_t potard; // a slider, else a knob
    size_t champ;
    Genre genre;
    Conversion conversion;
    int16_t minimum, maximum; // both 0: the resource's range
};

// Each macro expands to two initialisers, offset then genre, filling champ and genre together.
// Pick the one matching the field's declared type: S on a float field would read and write just
// two of its bytes.
#define F(nom) offsetof(ParamVoix, nom), kFloat
#define S(nom) offsetof(ParamVoix, nom), kEntier16
#define O(nom) offsetof(ParamVoix, nom), kOctet

// Rows are found by page and item, and the first match wins, so a pair must appear once. Item
// numbers also give the resource id in InstallePageAvanceeVoix: they have to stay within 10 to 19,
// or a page would run into the ids of the next one.
const Controle kControles[] = {
    {0, 10, 1, F(coeffF1), kCentArrondi, 0, 0},
    {0, 11, 1, F(coeffF2), kCentArrondi, 0, 0},
    {0, 12, 1, F(coeffF3), kCentArrondi, 0, 0},
    {0, 13, 1, F(coeffF4), kCentArrondi, 0, 0},
    {0, 14, 1, F(coeffF5), kCentArrondi, 0, 0},
    {0, 15, 1, F(graveAigu), kDixTronque, 0, 0},
    {0, 16, 0, F(open_ratio), kTronque, 0, 0},
    {0, 17, 0, F(clipping), kTronque, 0, 0},
    {1, 10, 0, F(timeShiftMax), kTronque, 0, 0},
    {1, 11, 0, S(DureeMinSilence), kTel, 0, 0},
    {1, 12, 0, S(SingingFormantDureeMontee), kTel, 0, 0},
    {1, 13, 0, S(SingingFormantSharpness), kTel, 0, 0},
    {1, 14, 0, S(SingingFormantPower), kTel, 0, 0},
    {2, 10, 0, F(amplificationVoix), kCentTronque, 0, 0},
    {2, 11, 0, F(RangeVelociteNotes), kTronque, 0, 0},
    {2, 12, 0, F(volume_Jitter_max), kTronque, 0, 20},
    {2, 13, 0, F(volume_Jitter_vitesse), kCinqTronque, 0, 0},
    {3, 10, 0, F(PitchAttaque), kDixTronque, 0, 0},
    {3, 11, 0, O(DephasageChoeur), kTel, 0, 0},
    {3, 12, 0, F(F0_Jitter_max), kTronque, 0, 100},
    {3, 13, 0, F(F0_Jitter_vitesse), kCinqTronque, 0, 0},
    {3, 15, 0, F(F0_Drift_pourcentNoteStableMontee), kTronque, 0, 0},
    {3, 16, 0, F(F0_Drift_pourcentNoteStableDescente), kTronque, 0, 0},
    {3, 17, 0, F(F0_Drift_maxDuree), kDixieme, 0, 0},
    {3, 18, 0, F(F0_Drift_minDuree), kDixieme, 0, 0},
    {4, 10, 0, F(F0_Vibrato_freqMinVibrato), kDixTronque, 0, 0},
    {4, 11, 0, F(F0_Vibrato_ratioVibratoFrequence), kTronque, 0, 0},
    {4, 12, 0, F(F0_Vibrato_delaiAvantVibrato), kDixieme, 0, 0},
    {4, 13, 0, F(F0_Vibrato_dureeMonteeVibrato), kDixieme, 0, 0},
    {4, 14, 0, F(F0_Vibrato_puissanceVibrato), kTronque, 0, 0},
    {4, 15, 0, F(F0_Vibrato_ratioPuissanceFrequenceVibrato), kTronque, 0, 0},
    // The frame expression's cent table holds -400..399: a jitter of 400
    // would read past it.
    {5, 11, 0, F(F1_Jitter_max), kTronque, 0, 399},
    {5, 12, 0, F(F1_Jitter_vitesse), kCinqTronque, 0, 0},
    {5, 14, 0, F(F2_Jitter_max), kTronque, 0, 200},
    {5, 15, 0, F(F2_Jitter_vitesse), kCinqTronque, 0, 0},
};

#undef F
#undef S
#undef O

// Decorative items of each page, drawn as separators.
const int16_t kDecors[][3] = {{0, 0, 0}, {15, 0, 0}, {14, 0, 0}, {14, 19, 0}, {16, 0, 0}, {13, 16, 0}};

struct PhonemeSansParole {
    const char *nomFrancais, *nom, *code;
};
// The code is what the settings store, and it is matched by exact comparison. A changed code
// leaves settings already stored with the old one unrecognised, and they are then labelled with
// their raw text. The row order is the menu order: row i is menu item i + 2.
const PhonemeSansParole kPhonemes[] = {
    {"M-m", "M-m", "M"},          {"O-o", "Oh-oh", "OI"},       {"A-a", "Ah-ah", "AF"},
    {"Ou-ou", "Oo-oo", "UUF"},    {"La-a", "La-a", "LFR+AF"}, {"Na-a", "Na-a", "N+AF"},
};
const int16_t kNbPhonemes = (int16_t)(sizeof kPhonemes / sizeof kPhonemes[0]);

const char kTexteEssaiDefaut[] = "Do da da";

// The dialog's state while it runs.
struct EtatAvance {
    SDoc *doc;
    PorteeHdl portee;
};
// Points at a local of DialogueAvanceeVoix, so it is valid during that call and null when no
// dialog runs. Callbacks test it before use.
EtatAvance *sEtat;
// The page and the window rectangle are handed to the tab kit by address and outlive the dialog,
// so the next opening starts from whatever was left in them.
int16_t sPage = 0;
Rect sRectFenetre = {0, 0, 0, 0};

const Controle *ChercheControle(int16_t page, int16_t item)
{
    for (const Controle &c : kControles)
        if (c.page == page && c.item == item)
            return &c;
    return nullptr;
}

// Gives null for a missing staff, a missing or emptied handle, or a block too small to hold a
// ParamVoix. The result points inside a relocatable block: call again after anything that may move
// memory instead of keeping the pointer.
ParamVoix *Voix(PorteeHdl portee)
{
    Handle h = portee ? (*portee)->reglagesVoix : nullptr;
    return h && *h && GetTailleHandle(h) >= (Size)sizeof(ParamVoix) ? (ParamVoix *)*h : nullptr;
}

double LitChamp(const Controle &c, const ParamVoix *v)
{
    // The bytes are copied out with memcpy, which avoids alignment and aliasing trouble at an
    // arbitrary offset. A double holds the values of all three genres exactly.
    const uint8_t *p = (const uint8_t *)v + c.champ;
    switch (c.genre) {
    case kFloat: {
        float f;
        memcpy(&f, p, sizeof f);
        return f;
    }
    case kEntier16: {
        int16_t s;
        memcpy(&s, p, sizeof s);
        return s;
    }
    case kOctet: return *p;
    }
    return 0;
}

void EcritChamp(const Controle &c, ParamVoix *v, double x)
{
    uint8_t *p = (uint8_t *)v + c.champ;
    switch (c.genre) {
    case kFloat: {
        const float f = (float)x;
        memcpy(p, &f, sizeof f);
        break;
    }
    case kEntier16: {
        // Integer fields are rounded and then held to their type's range, so 300 written to a byte
        // field is stored as 255 and does not wrap to 44.
        const int16_t s = (int16_t)std::clamp(std::lround(x), -32768L, 32767L);
        memcpy(p, &s, sizeof s);
        break;
    }
    case kOctet: *p = (uint8_t)std::clamp(std::lround(x), 0L, 255L); break;
    }
}

// Truncation toward zero of a product whose float factor lies a hair
// under the value it was typed as (0.3 times 10 gives 2.9999999).
int16_t Tronque(double x)
{
    // The nudge of 0.0001 away from zero lifts 2.9999999 to 3.0000999, which truncates to 3, while
    // 2.95 still gives 2. The clamp comes before the cast because converting an out-of-range
    // double to int16_t is undefined.
    const double t = std::trunc(x + (x < 0 ? -1e-4 : 1e-4));
    return (int16_t)std::clamp(t, -32768.0, 32767.0);
}

Rect RectItem(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    return r;
}

void DessineDecor(WindowRecord *fenetre, int16_t item) { DessineItemLigne((DialogPtr)fenetre, item); }
void DessineEnveloppeItem(WindowRecord *fenetre, int16_t item) { DessineEnveloppeVoix((DialogPtr)fenetre, item); }
void DessineBoutonPhonemeItem(WindowRecord *fenetre, int16_t item) { DessineBoutonPhonemeVoix((DialogPtr)fenetre, item); }

void DessineIcone(int16_t id, Point p)
{
    CIconHandle icone = GetCIcon(id);
    if (!icone)
        return;
    // The point is the icon's centre: the 14 by 14 rectangle reaches 7 pixels each way, in the
    // order top, left, bottom, right.
    const Rect r = {(int16_t)(p.v - 7), (int16_t)(p.h - 7), (int16_t)(p.v + 7), (int16_t)(p.h + 7)};
    PlotCIcon(&r, icone);
    DisposCIcon(icone);
}

void Ligne(Point a, Point b)
{
    _MoveTo(a.h, a.v);
    _LineTo(b.h, b.v);
}

// The phoneme codes of a typed text in the staff's language, made into a
// fragment text.
void FragmentsDuTexte(uint16_t langue, const char *texte, char *fragments, size_t taille)
{
    fragments[0] = 0;
    // The phonetiser works on a job, so a zeroed one is made just for this text and freed at the
    // end. If it cannot be allocated, the fragments stay an empty string.
    TacheChant *tache = (TacheChant *)calloc(1, sizeof(TacheChant));
    if (!tache)
        return;
    FixeTableSampaContexte(tache, langue);
    UniChar mot[kTailleTextePhonemeTape + 1] = {0};
    int32_t n = 0;
    // Decodes one UTF-8 character per turn, pas being the bytes it took; a result of zero or less
    // ends the loop, which would otherwise never advance. Spaces and control characters are
    // dropped, so "la la" is phonetised as the single word "lala". The zeroed extra cell of mot
    // keeps it terminated.
    for (const char *p = texte; *p && n < kTailleTextePhonemeTape;) {
        UniChar u = 0;
        const int32_t pas = UTFCharToUnicode(p, &u, (int32_t)strlen(p));
        if (pas <= 0)
            break;
        p += pas;
        if (u > ' ')
            mot[n++] = u;
    }
    // The buffer is static and keeps the previous call's cells, hence the memset before each use.
    static uint16_t cellules[kTailleCellulesMot];
    uint16_t liaison[kTailleLiaison] = {0};
    memset(cellules, 0, sizeof cellules);
    UniChar codes[kTailleCellulesMot + 1] = {0};
    // An empty word or a failed phonetisation leaves the fragments empty.
    if (n > 0 && PhonetiseMot(tache, langue, mot, nullptr, nullptr, nullptr, nullptr, cellules, liaison)) {
        int32_t k = 0;
        // Packs the used cells together, skipping zeros and spaces, since a zero in the middle
        // would end the code string early.
        for (int32_t i = 0; i < kTailleCellulesMot && k < kTailleCellulesMot; i++)
            if (cellules[i] && cellules[i] != ' ')
                codes[k++] = cellules[i];
        codes[k] = 0;
        SymbolesVersFragments(tache, langue, codes, fragments, (int32_t)taille);
    }
    free(tache);
}

// The wordless-sound menu of page 1 at the mouse.
void MenuPhoneme(DialogPtr d)
{
    ParamVoix *v = Voix(sEtat ? sEtat->portee : nullptr);
    if (!v)
        return;
    MenuHandle menu = CreeMenuTemporaireSouris();
    if (!menu)
        return;
    InsereItemMenuUTF(menu, GetChaineCantolin(kChaineSansPhoneme), 999);
    // Holds the item number to check: 1 for no sound, 2 onwards for a table row. It stays 0 when a
    // sound is set that the table does not hold, which is how a typed sound is recognised below.
    int16_t coche = v->PhonemeSansParole[0] ? 0 : 1;
    for (int16_t i = 0; i < kNbPhonemes; i++) {
        InsereItemMenuUTF(menu, GetNomPhonemeSansParole(i), 999);
        if (strcmp(v->PhonemeSansParole, kPhonemes[i].code) == 0)
            coche = (int16_t)(i + 2);
    }
    int16_t n = (int16_t)(kNbPhonemes + 1);
    // A typed sound gets its own item after the table. It is checked to show the current setting
    // but disabled, so it serves as a display and not as a choice.
    if (v->PhonemeSansParole[0] && coche == 0) {
        char libelle[kTaillePhonemeSansParole];
        LibellePhonemeSansParole(v->PhonemeSansParole, libelle, sizeof libelle);
        InsereItemMenuUTF(menu, libelle, 999);
        n++;
        coche = n;
        DesactiveDernierItemMenu(menu);
    }
    InsereItemMenuUTF(menu, "-", 999);
    InsereItemMenuUTF(menu, GetChaineCantolin(kChaineAutrePhoneme), 999);
    // n is the last item before the separator, so the prompt's item is n + 2. With six table
    // sounds that is item 9, or item 10 when a typed sound has added its line.
    const int16_t autre = (int16_t)(n + 2);
    if (coche > 0)
        CheckItem(menu, coche, true);
    const int16_t choix = PopupMenuSouris(menu, 0);
    DisposeMenuTemporaire(menu);
    if (choix == 1)
        v->PhonemeSansParole[0] = 0;
    else if (choix >= 2 && choix < 2 + kNbPhonemes)
        snprintf(v->PhonemeSansParole, sizeof v->PhonemeSansParole, "%s", kPhonemes[choix - 2].code);
    else if (choix == autre) {
        char texte[kTailleTextePhonemeTape + 1] = "";
        if (DemandeTexte(GetChaineCantolin(kChaineInvitePhoneme), texte, (int16_t)sizeof texte) && texte[0]) {
            char fragments[1024];
            FragmentsDuTexte((uint16_t)(*sEtat->portee)->langueChanteur, texte, fragments, sizeof fragments);
            // The staff's record may have moved during the prompt.
            v = Voix(sEtat->portee);
            if (v)
                FormatePhonemeTape(texte, fragments, v->PhonemeSansParole, sizeof v->PhonemeSansParole);
        }
    }
    RedessineItem(d, kItemPhoneme);
}

void GlisseEnveloppe(DialogPtr d)
{
    ParamVoix *v = Voix(sEtat ? sEtat->portee : nullptr);
    if (!v)
        return;
    const Rect r = RectItem(d, kItemEnveloppe);
    Point souris;
    GetMouse(&souris);
    // A handle is caught within 6 pixels in each direction. Where handles overlap, the lowest
    // number wins because the search stops at the first hit.
    Point p[5];
    PoignesEnveloppe(v, &r, p);
    int16_t choisie = -1;
    for (int16_t i = 0; i < 5 && choisie < 0; i++)
        if (std::abs(souris.h - p[i].h) <= 6 && std::abs(souris.v - p[i].v) <= 6)
            choisie = i;
    if (choisie < 0)
        return;
    // An impossible position makes the first turn of the loop apply the mouse. After that, turns
    // where the mouse has not moved are skipped and cause no redraw.
    Point avant = {-32768, -32768};
    while (StillDown()) {
        GetMouse(&souris);
        if (souris.h == avant.h && souris.v == avant.v)
            continue;
        avant = souris;
        // The settings are fetched anew at each step, as drawing may move the handle's block. A
        // null result is ignored by the callee.
        GlissePoigneeEnveloppe(Voix(sEtat->portee), &r, choisie, souris);
        DessineEnveloppeVoix(d, kItemEnveloppe);
    }
}

Boolean LitTexteEssai(DialogPtr d, char *texte, size_t taille)
{
    char lu[kTailleTexteEssaiVoix + 1] = "";
    GetTexteItemTaille(d, kItemTexte, lu, 251);
    lu[250] = 0;
    // An empty field falls back on the default text, so lu is never empty below and lu[n - 1] is a
    // valid index. A final period is added when there is room: "Do da da" becomes "Do da da.". The
    // result is written back to the field, which then shows exactly what is sung.
    if (!lu[0])
        snprintf(lu, sizeof lu, "%s", kTexteEssaiDefaut);
    const size_t n = strlen(lu);
    if (lu[n - 1] != '.' && n + 1 < sizeof lu) {
        lu[n] = '.';
        lu[n + 1] = 0;
    }
    SetTexteItem(d, kItemTexte, lu);
    SetTexteEssaiVoix(lu);
    snprintf(texte, taille, "%s", lu);
    return true;
}

} // namespace

PorteeHdl GetPorteeAvanceeVoix(void) { return sEtat ? sEtat->portee : nullptr; }

// ---------------------------------------------------------------------------
// Conversions

Boolean GetBornesControleAvance(int16_t page, int16_t item, int16_t *minimum, int16_t *maximum)
{
    const Controle *c = ChercheControle(page, item);
    if (minimum)
        *minimum = c ? c->minimum : 0;
    if (maximum)
        *maximum = c ? c->maximum : 0;
    return c != nullptr;
}

// The control holds whole steps, so finer parts of a setting are lost once the page is read back.
// With kDixieme, a stored 257 shows as 25 and returns as 250. An unknown control or null settings
// give 0.
int16_t ValeurControleAvance(int16_t page, int16_t item, const ParamVoix *voix)
{
    const Controle *c = ChercheControle(page, item);
    if (!c || !voix)
        return 0;
    const double x = LitChamp(*c, voix);
    switch (c->conversion) {
    case kCentArrondi: return (int16_t)std::clamp(std::lround(x * 100.0), -32768L, 32767L);
    case kDixTronque: return Tronque(x * 10.0);
    case kTronque: return Tronque(x);
    case kTel: return (int16_t)std::clamp(std::lround(x), -32768L, 32767L);
    case kCentTronque: return Tronque(x * 100.0);
    case kCinqTronque: return Tronque(x * 5.0);
    case kDixieme: return Tronque(x / 10.0);
    }
    return 0;
}

void AppliqueControleAvance(int16_t page, int16_t item, int16_t valeur, ParamVoix *voix)
{
    const Controle *c = ChercheControle(page, item);
    if (!c || !voix)
        return;
    int32_t v = valeur;
    // The range is in control units and applies before the conversion: 400 for item 11 of page 5
    // is cut to 399. When both bounds are 0 the value passes unchanged.
    if (c->minimum != 0 || c->maximum != 0)
        v = std::clamp<int32_t>(v, c->minimum, c->maximum);
    double x = v;
    switch (c->conversion) {
    case kCentArrondi:
    case kCentTronque: x = v / 100.0; break;
    case kDixTronque: x = v / 10.0; break;
    case kTronque:
    case kTel: break;
    case kCinqTronque: x = v / 5.0; break;
    case kDixieme: x = v * 10.0; break;
    }
    EcritChamp(*c, voix, x);
}

// ---------------------------------------------------------------------------
// Envelope

void PoignesEnveloppe(const ParamVoix *v, const Rect *r, Point p[5])
{
    // Levels run from 0 at the bottom edge to 100 at 12 pixels below the top. In a rectangle with
    // top 0 and bottom 112, H is 100, so level 50 lies at 62 and level 100 at 12. The minimum of 1
    // protects the division in GlissePoigneeEnveloppe.
    const int32_t H = std::max(1, r->bottom - 12 - r->top), x0 = r->left + 48;
    auto y = [&](float l) { return (int16_t)(r->bottom - (int32_t)(l * H / 100.0f)); };
    p[0] = Point{y(v->enveloppe_coeff_weak), (int16_t)x0};
    p[1] = Point{y(v->enveloppe_coeff_consonne), (int16_t)(x0 + (int32_t)v->enveloppe_attaque_consonne)};
    // Times are drawn one pixel per unit, each handle measured from the one before, so lengthening
    // the consonant attack also shifts handles 2 and 3. The 30 pixels are the fixed plateau after
    // the consonant.
    p[2] = Point{y(v->enveloppe_coeff_max), (int16_t)(p[1].h + 30 + (int32_t)v->enveloppe_attaque_voyelle)};
    p[3] = Point{y(v->enveloppe_coeff_sustain), (int16_t)(p[2].h + (int32_t)v->enveloppe_chute)};
    // The release is measured back from the right edge: with right at 400 and a release of 60, the
    // handle is at 292. The gap between handles 3 and 4 is whatever remains and stands for no
    // setting.
    p[4] = Point{y(v->enveloppe_coeff_sustain), (int16_t)(r->right - 48 - (int32_t)v->enveloppe_relache)};
}

void GlissePoigneeEnveloppe(ParamVoix *v, const Rect *r, int16_t poignee, Point souris)
{
    if (!v || !r)
        return;
    const int32_t H = std::max(1, r->bottom - 12 - r->top), x0 = r->left + 48;
    // Inverse of the level formula in PoignesEnveloppe; in the same rectangle, the mouse at 62
    // gives 50. The two must change together or a handle will jump away from the mouse.
    const float l = 100.0f * (float)(r->bottom - souris.v) / (float)H;
    const float h = souris.h;
    switch (poignee) {
    // The start handle moves in level alone, between 0 and the consonant level, while the other
    // levels are held at or above it. The inner max and min keep the lower bound from exceeding
    // the upper, which std::clamp requires.
    case 0: v->enveloppe_coeff_weak = std::clamp(l, 0.0f, std::max(0.0f, v->enveloppe_coeff_consonne)); break;
    case 1:
        v->enveloppe_attaque_consonne = std::clamp(h - (float)x0, 5.0f, 70.0f);
        v->enveloppe_coeff_consonne = std::clamp(l, std::min(v->enveloppe_coeff_weak, 100.0f), 100.0f);
        break;
    case 2:
        v->enveloppe_attaque_voyelle = std::clamp(h - (float)(x0 + (int32_t)v->enveloppe_attaque_consonne + 30), 5.0f, 70.0f);
        v->enveloppe_coeff_max = std::clamp(l, std::min(v->enveloppe_coeff_weak, 100.0f), 100.0f);
        break;
    case 3: {
        // The decay starts at handle 2, so its position is taken from the same geometry that draws
        // it, truncations included.
        Point p[5];
        PoignesEnveloppe(v, r, p);
        v->enveloppe_chute = std::clamp(h - (float)p[2].h, 5.0f, 120.0f);
        v->enveloppe_coeff_sustain = std::clamp(l, std::min(v->enveloppe_coeff_weak, 100.0f), 100.0f);
        break;
    }
    // Moving left lengthens the release. The vertical position is ignored, since the handle sits
    // at the sustain level set by handle 3.
    case 4: v->enveloppe_relache = std::clamp((float)(r->right - 48) - h, 5.0f, 200.0f); break;
    default: break;
    }
}

void DessineEnveloppeVoix(DialogPtr dialogue, int16_t item)
{
    const Rect r = RectItem(dialogue, item);
    const ParamVoix *v = Voix(sEtat ? sEtat->portee : nullptr);
    // The graph's ground: white with a light grid, framed.
    PenNormal();
    BackColor(kTeloWhiteColor);
    EraseRect(&r);
    const RGBColor grille = {0xE000, 0xE000, 0xE000};
    RGBForeColor(&grille);
    for (int16_t x = (int16_t)(r.left + 24); x < r.right; x = (int16_t)(x + 24))
        Ligne(Point{r.top, x}, Point{(int16_t)(r.bottom - 1), x});
    for (int16_t y = (int16_t)(r.bottom - 24); y > r.top; y = (int16_t)(y - 24))
        Ligne(Point{y, r.left}, Point{y, (int16_t)(r.right - 1)});
    ForeColor(kTeloBlackColor);
    _FrameRect(&r);
    if (!v)
        return;
    Point p[5];
    PoignesEnveloppe(v, &r, p);
    ForeColor(kCouleurCourbe);
    PenSize(2, 2);
    Ligne(p[0], p[1]);
    // End of the plateau, 30 pixels on from handle 1 as in PoignesEnveloppe; the vowel attack
    // starts from here.
    const Point plat = {p[1].v, (int16_t)(p[1].h + 30)};
    Ligne(p[1], plat);
    Ligne(plat, p[2]);
    Ligne(p[2], p[3]);
    // The sustain with a break sign in its middle, then the release.
    const int16_t milieu = (int16_t)((p[3].h + p[4].h) / 2);
    Ligne(p[3], Point{p[3].v, (int16_t)(milieu - 10)});
    Ligne(Point{p[3].v, (int16_t)(milieu + 10)}, p[4]);
    Ligne(Point{(int16_t)(p[3].v + 5), (int16_t)(milieu - 10)}, Point{(int16_t)(p[3].v - 5), milieu});
    Ligne(Point{(int16_t)(p[3].v + 5), milieu}, Point{(int16_t)(p[3].v - 5), (int16_t)(milieu + 10)});
    // The release falls back to the start level, 48 pixels from the right edge. This repeats the
    // level formula of PoignesEnveloppe and has to stay in step with it.
    Ligne(p[4], Point{(int16_t)(r.bottom - (int32_t)(v->enveloppe_coeff_weak * (r.bottom - 12 - r.top) / 100.0f)),
                      (int16_t)(r.right - 48)});
    PenNormal();
    ForeColor(kTeloBlackColor);
    // The level marks at the left edge, far enough apart to be read.
    TextFont(0);
    TextSize(9);
    auto Marque = [&](const char *t, int16_t y, int16_t x) {
        _MoveTo(x, (int16_t)(y + 4));
        _DrawText(t, 0, (int16_t)strlen(t));
    };
    Marque("1", p[0].v, (int16_t)(r.left + 4));
    // Keeps the height of the last mark drawn. With handles at 100, 90 and 75, mark 2 is skipped
    // for being 10 from mark 1, then mark 3 is measured against mark 1 and drawn. Mark 4 stands at
    // the right edge and needs no such test.
    int16_t derniere = p[0].v;
    if (std::abs(p[1].v - derniere) > 20) {
        Marque("2", p[1].v, (int16_t)(r.left + 4));
        derniere = p[1].v;
    }
    if (std::abs(p[2].v - derniere) > 20)
        Marque("3", p[2].v, (int16_t)(r.left + 4));
    Marque("4", p[4].v, (int16_t)(r.right - 48 + 4));
    DessineIcone(kIconeDebut, p[0]);
    for (int i = 1; i <= 3; i++)
        DessineIcone(kIconePoignee, p[i]);
    DessineIcone(kIconeRelache, p[4]);
}

// ---------------------------------------------------------------------------
// The sound without lyrics

int16_t GetNbPhonemesSansParole(void) { return kNbPhonemes; }

const char *GetNomPhonemeSansParole(int16_t n)
{
    if (n < 0 || n >= kNbPhonemes)
        return "";
    return GetLangueInterface() == 0 ? kPhonemes[n].nomFrancais : kPhonemes[n].nom;
}

const char *GetCodePhonemeSansParole(int16_t n) { return n >= 0 && n < kNbPhonemes ? kPhonemes[n].code : ""; }

void FormatePhonemeTape(const char *texte, const char *fragments, char *sortie, size_t taille)
{
    if (!sortie || taille == 0)
        return;
    sortie[0] = 0;
    char t[kTailleTextePhonemeTape + 1];
    snprintf(t, sizeof t, "%s", texte ? texte : "");
    const char *f = fragments ? fragments : "";
    // "la" with "LFR+AF" gives "(la)LFR+AF"; fragments longer than the limit give "(la)Q".
    if (strlen(f) > kTailleFragmentsPhoneme)
        f = "Q";
    const int n = snprintf(sortie, taille, "(%s)%s", t, f);
    // snprintf returns the length it wanted, so a value of taille or more means the text was cut.
    // It is then rewritten with the single fragment, since a fragment list broken off midway would
    // be stored otherwise.
    if (n < 0 || (size_t)n >= taille)
        snprintf(sortie, taille, "(%s)Q", t);
}

void LibellePhonemeSansParole(const char *reglage, char *libelle, size_t taille)
{
    if (!libelle || taille == 0)
        return;
    const char *r = reglage ? reglage : "";
    if (!r[0]) {
        snprintf(libelle, taille, "%s", GetChaineCantolin(kChaineSansPhoneme));
        return;
    }
    for (int16_t i = 0; i < kNbPhonemes; i++)
        if (strcmp(r, kPhonemes[i].code) == 0) {
            snprintf(libelle, taille, "%s", GetNomPhonemeSansParole(i));
            return;
        }
    // For "(la)LFR+AF" the closing parenthesis is at index 3, so 3 - 0 - 1 = 2 characters are
    // taken from index 1, giving "la". A setting without the pair is shown whole.
    const char *fin = r[0] == '(' ? strchr(r, ')') : nullptr;
    if (fin)
        snprintf(libelle, taille, "%.*s", (int)(fin - r - 1), r + 1);
    else
        snprintf(libelle, taille, "%s", r);
}

void DessineBoutonPhonemeVoix(DialogPtr dialogue, int16_t item)
{
    const ParamVoix *v = Voix(sEtat ? sEtat->portee : nullptr);
    char libelle[kTaillePhonemeSansParole];
    LibellePhonemeSansParole(v ? v->PhonemeSansParole : "", libelle, sizeof libelle);
    DessineBoutonItem(dialogue, item, libelle);
}

// ---------------------------------------------------------------------------
// Pages

void InstallePageAvanceeVoix(ContexteDialogue *contexte, int16_t page, Handle)
{
    DialogPtr d = contexte ? contexte->dialogue : nullptr;
    const ParamVoix *v = Voix(sEtat ? sEtat->portee : nullptr);
    if (!d || !v)
        return;
    SetTexteItem(d, kItemTexte, GetTexteEssaiVoix());
    for (const Controle &c : kControles) {
        if (c.page != page)
            continue;
        const int16_t valeur = ValeurControleAvance(page, c.item, v);
        // The page's controls are described by 'POTA' and 'ROTA' 10101 +
        // 10 x page + (item - 10).
        const int16_t id = (int16_t)(10101 + 10 * page + (c.item - 10));
        if (c.potard)
            InstallePotard(d, c.item, valeur, id);
        else {
            InstalleRotatif(d, c.item, valeur, id);
            // The table's range replaces the resource's after installation, and the value is set
            // again so that it goes in with the final range in place.
            if (c.minimum != 0 || c.maximum != 0)
                SetBornesRotatif(d, c.item, c.minimum, c.maximum);
            SetShortRotatif(d, c.item, valeur);
        }
    }
    if (page == 1)
        DefAfficheItem(d, kItemPhoneme, DessineBoutonPhonemeItem);
    if (page == 2)
        DefAfficheItem(d, kItemEnveloppe, DessineEnveloppeItem);
    // The page indexes kDecors, hence the bounds test. A 0 in a row means no item.
    if (page >= 0 && page < kNbPagesAvanceeVoix)
        for (int16_t item : kDecors[page])
            if (item)
                DefAfficheItem(d, item, DessineDecor);
}

// Writes the page's controls straight into the live settings and clears chantRendu, whether or not
// the dialog is later accepted; the kit's flag is ignored. It returns true on every path, even
// with no dialog or settings.
Boolean LitPageAvanceeVoix(ContexteDialogue *contexte, int16_t page, Boolean)
{
    DialogPtr d = contexte ? contexte->dialogue : nullptr;
    ParamVoix *v = Voix(sEtat ? sEtat->portee : nullptr);
    if (!d || !v)
        return true;
    char texte[kTailleTexteEssaiVoix + 1] = "";
    GetTexteItemTaille(d, kItemTexte, texte, kTailleTexteEssaiVoix);
    SetTexteEssaiVoix(texte);
    for (const Controle &c : kControles)
        if (c.page == page)
            AppliqueControleAvance(page, c.item, c.potard ? GetShortPotard(d, c.item) : GetShortRotatif(d, c.item),
                                   v);
    (*sEtat->portee)->chantRendu = 0;
    return true;
}

void DialogueParamVoix(ContexteDialogue *contexte, int16_t page, int16_t item, Point)
{
    DialogPtr d = contexte ? contexte->dialogue : nullptr;
    if (!d || !sEtat)
        return;
    if (item == kItemChante) {
        // The page is read first, so the test is sung with the values now shown by the controls.
        // Voix is then called afresh for the singing.
        LitPageAvanceeVoix(contexte, page, true);
        char texte[kTailleTexteEssaiVoix + 2];
        LitTexteEssai(d, texte, sizeof texte);
        ChanteTexteEssai((uint16_t)(*sEtat->portee)->langueChanteur, Voix(sEtat->portee), texte, nullptr);
    } else if (item == kItemJoue) {
        LitPageAvanceeVoix(contexte, page, true);
        if (!EstEnLecture())
            JoueDocumentDevant();
        else
            StopLecture(false, false);
        DrawDialog(d);
    } else if (page == 1 && item == kItemPhoneme)
        MenuPhoneme(d);
    else if (page == 2 && item == kItemEnveloppe)
        GlisseEnveloppe(d);
    else if (page == 5 && item == kItemFragments) {
        EditeurFragmentsVoix((uint16_t)(*sEtat->portee)->langueChanteur, sEtat->portee);
        // The settings are fetched after the editor returns, since they may have moved, and their
        // digest is erased because the fragments it covers may have changed.
        if (ParamVoix *v = Voix(sEtat->portee))
            EffaceDigestParamVoix(v);
    }
}

// ---------------------------------------------------------------------------
// The dialog

Boolean DialogueAvanceeVoix(SDoc *doc, PorteeHdl portee)
{
    if (!portee)
        return false;
    EnsureParamVoixPortee(portee);
    // The settings are tested first, so the resources are not opened for a staff without them, and
    // this early return has nothing to close.
    if (!Voix(portee) || !OuvreRessourcesCantolin(false))
        return false;
    const int16_t ressourcesAvant = CurResFile();
    UseResFile(GetRefRessourcesCantolin());
    ParamVoix copie;
    // The copy has fragments of its own, apart from the staff's, so one set can be freed without
    // touching the other.
    CopieParamVoix(Voix(portee), &copie);
    EtatAvance etat = {doc, portee};
    EtatAvance *avant = sEtat;
    // Must be set before the dialog opens, because the page callbacks find the staff through it.
    // The former value is put back afterwards.
    sEtat = &etat;
    const Boolean ok = OuvreDialogueOnglets(kDialogueAvanceeVoix, kDialogueAvanceeVoix, 3, &sPage,
                                            InstallePageAvanceeVoix, LitPageAvanceeVoix, DialogueParamVoix, nullptr,
                                            nullptr, nullptr, nullptr, true, &sRectFenetre);
    sEtat = avant;
    if (ok)
        InvalideChantPortee(portee);
    else if (Handle h = (*portee)->reglagesVoix) {
        // The settings as they were, their own fragments included.
        HLock(h);
        LibereFragmentsParamVoix((ParamVoix *)*h);
        memcpy(*h, &copie, sizeof copie);
        // The memcpy passed the copy's fragments to the staff. Clearing the pointer here stops the
        // release below from freeing what the staff now owns; after OK it is still set, and the
        // unused copy is freed there.
        copie.fragments = nullptr;
        HUnlock(h);
    }
    LibereFragmentsParamVoix(&copie);
    UseResFile(ressourcesAvant);
    FermeRessourcesCantolin();
    return ok;
}
