// The three mark palettes: one chosen mark each, its origin and position
// codes, and the symbol buttons drawn as mark icons. The position is the
// mark's stem flag: 0 and 1 as given, 2 the kind's preference.
#include "BrePaletteMarques.h"

#include "AttributsElement.h"
#include "BreItems.h"
#include "BreMarquesElement.h"
#include "BreMicrotonal.h"
#include "BrePaletteEdite.h"
#include "BrePaletteMicrotonal.h"
#include "BrePalettes.h"
#include "BrePalettesUser.h"
#include "BrePlacementMarques.h"
#include "BreRessources.h"
#include "BreSouris.h"
#include "BreSymbolesMicrotonaux.h"
#include "QuickDraw.h"
#include "SIMAGES.h"
#include "SMARQUES.h"
#include "Shapes.h"

#include <cstring>
#include <string>

namespace {

enum {
    kListeAideMarques = 1026,
    kAideOrigine = 155,
    kAideSymbole = 156,   // "%s": the symbol's name
    kAidePosition = 269,
    kListeNomsMarques = 1003, // entry kind + 1
    kIconePositionSans = 270,
    kIconePositionAvec = 269,
    kIconePositionPreferee = 272
};

// Table order is button order: the entry at index j belongs to item kPremierItemSymbole + j, so
// inserting or moving a kind shifts the buttons after it. The end mark is not counted in nb: 30
// kinds here, 34 and 36 in the next two. No kind appears in two of the three tables.
const int16_t kTableDoigte[] = {57, 58, 43, 106, 31, 32, 33, 34, 36, 37, 38, 39, 29, 30, 51, 52,
                                53, 54, 35, 21, 49, 50, 59, 60, 94, 95, 96, 97, 40, 98, kFinTableMarques};
const int16_t kTableMark2[] = {4,   5,   1,   2,    8,    9,    10,   11,   13,   28,  6,   7,
                               12,  107, 108, 109,  14,   15,   16,   17,   18,   110, 19,  20,
                               1353, 1354, 1351, 1355, 1350, 1357, 103, 104, 101, 102, kFinTableMarques};
const int16_t kTableMark3[] = {99, 100, 45, 46, 22, 23, 24, 25, 26, 27, 83, 84, 85, 86, 88, 89, 90, 91, 92,
                               93, 44,  76, 55, 56, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, kFinTableMarques};

// One palette's fixed layout and its running state. marque holds the current choice between
// clicks, with genre 0 meaning that no symbol is chosen. descripteur stays null until
// registration, and prete tells whether marque has been initialised.
struct PaletteMarques {
    int16_t id;
    const char *nom;
    const int16_t *table;
    int16_t nb;
    int16_t dernierItem;
    MarqueElement marque;
    DescripteurPalette *descripteur;
    Boolean prete;
};

// nb and dernierItem must change together with the table: in each row dernierItem is nb + 3. The
// redraw and hover loops stop at dernierItem, so a kind added without raising it would get
// neither.
PaletteMarques sPalettes[3] = {
    {kPaletteDoigte, "Doigte", kTableDoigte, 30, 33, {}, nullptr, false},
    {kPaletteMark2, "Mark2", kTableMark2, 34, 37, {}, nullptr, false},
    {kPaletteMark3, "Mark3", kTableMark3, 36, 39, {}, nullptr, false},
};

// A palette mark before any choice: no kind, the origin of the kind's
// preferences, position 0. It is enabled like every new mark, so that the
// copies the notes get are counted.
void MarqueInitiale(MarqueElement *m)
{
    InitMarque(m, 0);
    StyleMarque(m) = kOrigineMarquePreferee;
    SuitHampeMarque(m) = 0;
}

// Finds a palette by id and initialises its mark on the first request. Code that needs the mark
// must come through here, since an entry read straight from sPalettes may not be ready. An id
// other than these three gives null.
PaletteMarques *PaletteMarquesDe(int16_t id)
{
    for (PaletteMarques &p : sPalettes)
        if (p.id == id) {
            if (!p.prete) {
                MarqueInitiale(&p.marque);
                p.prete = true;
            }
            return &p;
        }
    return nullptr;
}

// The kinds whose mark carries a text style the style dialog edits.
Boolean GenreAStyleTexte(int16_t k)
{
    switch (k) {
    case 1: case 2: case 3: case 4: case 5: case 7: case 12: case 16: case 17: case 18: case 99: case 100:
    case 111: case 112:
        return true;
    default:
        // The range 83 to 93 also accepts 87, which none of the three tables holds. These tests
        // work on the kind alone, whatever palette shows it.
        return (k >= 22 && k <= 27) || (k >= 83 && k <= 93);
    }
}

int16_t IconePosition(int16_t position)
{
    return position == 0 ? kIconePositionSans : position == 1 ? kIconePositionAvec : kIconePositionPreferee;
}

// Draws one item from plain values rather than a palette record, so that other tables can use it
// too. fondDialogue decides who owns the background: when true the dialogue ground is painted
// under the two code buttons and an item without a symbol is erased; when false such an item
// leaves the rectangle untouched.
void DessineSymbole(int16_t item, const Rect *rect, int16_t genre, int16_t origine, int16_t position,
                    const int16_t *table, int16_t nb, int16_t zoom, Boolean fondDialogue)
{
    if (item == kItemMarquesOrigine || item == kItemMarquesPosition) {
        if (fondDialogue)
            DessineFondDialogue(rect, false);
        DessineImageId(rect, item == kItemMarquesOrigine ? GetIconeStyle(origine) : IconePosition(position), false);
    } else if (table && item >= kPremierItemSymbole && item - kPremierItemSymbole < nb &&
               table[item - kPremierItemSymbole] != kFinTableMarques) {
        const int16_t k = table[item - kPremierItemSymbole];
        DessineIconeMarque(k, rect, k == genre, true, true, zoom);
    } else if (fondDialogue) {
        EraseRect(rect);
    }
}

void Dessine(PaletteMarques &p, int16_t item, const Rect *rect, int16_t zoom)
{
    if (!rect || !qd.thePort)
        return;
    DessineSymbole(item, rect, (int16_t)p.marque.genre, StyleMarque(&p.marque), SuitHampeMarque(&p.marque), p.table,
                   p.nb, zoom, true);
}

// The drawing callback receives an item, a rectangle and a zoom but no palette, so each palette
// needs its own function that names its id. The default case serves kPaletteMark3; the caller
// passes ids taken from sPalettes only.
ProcDessineBoutonPalette ProcDessin(int16_t id)
{
    switch (id) {
    case kPaletteDoigte:
        return [](int16_t i, const Rect *r, int16_t z) { Dessine(*PaletteMarquesDe(kPaletteDoigte), i, r, z); };
    case kPaletteMark2:
        return [](int16_t i, const Rect *r, int16_t z) { Dessine(*PaletteMarquesDe(kPaletteMark2), i, r, z); };
    default:
        return [](int16_t i, const Rect *r, int16_t z) { Dessine(*PaletteMarquesDe(kPaletteMark3), i, r, z); };
    }
}

PaletteMarques *PaletteDuDescripteur(const DescripteurPalette *d)
{
    // Before registration the stored descriptors are null, so without this test a null argument
    // would match the first unregistered palette.
    if (!d)
        return nullptr;
    for (PaletteMarques &p : sPalettes)
        if (p.descripteur == d)
            return PaletteMarquesDe(p.id);
    return nullptr;
}

// Does nothing for a null descriptor or one that belongs to none of the three palettes, so callers
// can pass theirs without testing it.
void RedessineItem(DescripteurPalette *d, int16_t item)
{
    if (PaletteMarques *p = PaletteDuDescripteur(d))
        RedessineBoutonPalette(d, item, kItemMarquesOrigine, p->dernierItem, ProcDessin(p->id));
}

void RedessineTout(PaletteMarques &p)
{
    if (!p.descripteur || !EstPaletteOuverte(p.id))
        return;
    for (int16_t item = kItemMarquesOrigine; item <= p.dernierItem; item++)
        RedessineItem(p.descripteur, item);
}

// The first item showing kind k; -1 for none (or 0).
int16_t ItemDuGenre(const int16_t *table, int16_t nb, int16_t k)
{
    if (k == 0 || !table)
        return -1;
    // Stops at nb or at the end mark, whichever comes first. In kTableDoigte kind 43 is at index 2
    // and gives kPremierItemSymbole + 2, while kind 99 is not there and gives -1.
    for (int16_t j = 0; j < nb && table[j] != kFinTableMarques; j++)
        if (table[j] == k)
            return (int16_t)(kPremierItemSymbole + j);
    return -1;
}

// Answers whether a symbol is chosen and, when marque is not null, fills it. A null marque makes
// this a plain query, though the palette's own placement flag is still cleared.
Boolean Copie(int16_t id, MarqueElement *marque)
{
    PaletteMarques *p = PaletteMarquesDe(id);
    if (!p)
        return false;
    // A copy is placed afresh on its note.
    FigeMarque(&p->marque) = 0;
    if (p->marque.genre == 0)
        return false;
    if (marque) {
        *marque = p->marque;
        // The completion works on the copy, after the assignment, so the palette's mark keeps the
        // codes its buttons show.
        CompleteMarqueDefaut(marque);
    }
    return true;
}

// Takes charge of a mark only if its kind is in this palette's table and the palette's origin is
// left to the preferences. The kind chosen at the moment plays no part. False means the mark was
// left alone.
Boolean Defauts(int16_t id, MarqueElement *marque)
{
    PaletteMarques *p = PaletteMarquesDe(id);
    if (!p || !marque || StyleMarque(&p->marque) != kOrigineMarquePreferee ||
        ItemDuGenre(p->table, p->nb, (int16_t)marque->genre) < 0)
        return false;
    GetDecalageMarque(marque);
    return true;
}

void Reinitialise(int16_t id)
{
    PaletteMarques *p = PaletteMarquesDe(id);
    if (!p)
        return;
    if (p->descripteur)
        SetChoixPalette(p->descripteur, 0, true);
    StyleMarque(&p->marque) = kOrigineMarquePreferee;
    RedessineItem(p->descripteur, kItemMarquesOrigine);
    // A reset leaves the position on the preference, whereas a palette never used before starts at
    // 0 through MarqueInitiale.
    SuitHampeMarque(&p->marque) = kPositionMarquePreferee;
    p->marque.genre = 0;
    RedessineTout(*p);
}

// The hover callback captures nothing, so the id comes in as a template argument and the
// descriptor is looked up again at each call. The same holds for the other callbacks below, which
// forward to the functions that take an id.
template <int16_t Id> void InitPalette(DialogPtr dialogue)
{
    PaletteMarques *p = PaletteMarquesDe(Id);
    if (!dialogue || !p)
        return;
    for (int16_t item = kItemMarquesOrigine; item <= p->dernierItem; item++)
        DefAfficheItemSurvol(dialogue, item,
                             [](WindowRecord *, int16_t i) { RedessineItem(PaletteMarquesDe(Id)->descripteur, i); });
}

template <int16_t Id> void ClicPalette(DialogPtr, int16_t item) { ClicPaletteMarquesId(Id, item); }

template <int16_t Id> void AidePalette(DialogPtr, int16_t item) { AideItemMarquesId(Id, item); }

// Only a chosen kind counts as a choice; changing the origin or position alone does not.
template <int16_t Id> Boolean ChoixPalette(void) { return GetGenreMarquePalette(Id) != 0; }

template <int16_t Id> int16_t EtatPalette(int16_t item) { return EtatItemMarquesId(Id, item); }

template <int16_t Id> void Enregistre()
{
    // The returned descriptor must be kept: redrawing and RedessineTout find the palette through
    // it.
    PaletteMarques *p = PaletteMarquesDe(Id);
    p->descripteur = EnregistrePalette(Id, p->nom, 1, 1, 0, 1, 1, InitPalette<Id>, nullptr, nullptr, nullptr,
                                       ClicPalette<Id>, AidePalette<Id>, nullptr, nullptr, ChoixPalette<Id>,
                                       EtatPalette<Id>);
}

} // namespace

// ---------------------------------------------------------------------------
// The shared mechanism

void ClicPaletteMarques(DescripteurPalette *palette, int16_t item, const int16_t *table, int16_t nb,
                        MarqueElement *m)
{
    if (!m)
        return;
    // Done before the item is examined, so a click on the origin or position button resets the
    // edit tool as well.
    ReinitialiseOutilEdite();
    if (item == kItemMarquesOrigine) {
        StyleMarque(m) = (uint8_t)StyleSuivant(StyleMarque(m));
        RedessineItem(palette, item);
        return;
    }
    if (item == kItemMarquesPosition) {
        // Cycles 0, 1, 2 and back to 0; a value above 2 also returns to 0.
        SuitHampeMarque(m) = (uint8_t)(SuitHampeMarque(m) + 1 >= 3 ? 0 : SuitHampeMarque(m) + 1);
        RedessineItem(palette, item);
        return;
    }
    const int16_t j = (int16_t)(item - kPremierItemSymbole);
    if (!table || j < 0 || j >= nb || table[j] == kFinTableMarques)
        return;
    const int16_t k = table[j];
    // A double click (or the first entry of the context menu) on a kind
    // with a text style edits that style first; the kind then ends chosen.
    if (GenreAStyleTexte(k) && ChoixClicContextuel(true) == 1) {
        m->genre = (uint16_t)k;
        EditeStyleTexteMarque(m);
        // With the kind back at 0, ancien below is 0 and cannot equal k. The click therefore goes
        // on to choose the kind instead of taking the branch that switches it off.
        m->genre = 0;
    }
    const int16_t ancien = (int16_t)m->genre;
    // A click on the kind already chosen releases it, leaving genre 0 and only this button to
    // redraw.
    if (k == ancien) {
        if (palette)
            SetChoixPalette(palette, 0, false);
        m->genre = 0;
        RedessineItem(palette, item);
        return;
    }
    if (palette)
        SetChoixPalette(palette, (uint16_t)item, false);
    m->genre = (uint16_t)k;
    RedessineItem(palette, item);
    // The button that loses the choice must be redrawn too. When nothing was chosen before, ancien
    // is 0 and the search gives -1.
    const int16_t itemAncien = ItemDuGenre(table, nb, ancien);
    if (itemAncien >= 0)
        RedessineItem(palette, itemAncien);
}

// The two code buttons return their code plus 1, so code 0 reads as 1 and stays distinct from the
// 0 of a null mark. A symbol returns 1 when its kind is the chosen one, otherwise 0.
int16_t EtatItemMarques(int16_t item, const int16_t *table, int16_t nb, const MarqueElement *m)
{
    if (!m)
        return 0;
    if (item == kItemMarquesOrigine)
        return (int16_t)(m->placement + 1);
    if (item == kItemMarquesPosition)
        return (int16_t)(m->creation + 1);
    const int16_t j = (int16_t)(item - kPremierItemSymbole);
    return table && j >= 0 && j < nb && table[j] == (int16_t)m->genre ? 1 : 0;
}

void AideItemMarques(int16_t item, const int16_t *table, int16_t nb)
{
    if (item == kItemMarquesOrigine) {
        AfficheAideItem(kAideOrigine);
        return;
    }
    if (item == kItemMarquesPosition) {
        AfficheAideItem(kAidePosition);
        return;
    }
    const int16_t j = (int16_t)(item - kPremierItemSymbole);
    if (!table || j < 0 || j >= nb || table[j] == kFinTableMarques)
        return;
    const int16_t k = table[j];
    char nom[256] = "";
    // Microtonal kinds take their name from another source, indexed by the kind less 1000: 1353
    // would be looked up as 353. The others use the string list, where kind 57 is entry 58.
    if (IsSymboleMicrotonal(k)) {
        GetNomSymboleMicrotonal((int32_t)k - 1000, true, nom, sizeof nom);
    } else if (const char *s = GetIndChaineUTF(kListeNomsMarques, (int16_t)(k + 1))) {
        strncpy(nom, s, sizeof nom - 1);
        nom[sizeof nom - 1] = 0;
    }
    // The format is a translated string: only its first "%s" is filled,
    // never handed to printf.
    const char *format = GetIndChaineUTF(kListeAideMarques, kAideSymbole);
    // If the help string is missing or empty, the symbol's name is shown alone.
    std::string texte = format && format[0] ? format : "%s";
    const size_t trou = texte.find("%s");
    if (trou != std::string::npos)
        texte.replace(trou, 2, nom);
    SetTexteAideUTF8(texte.c_str());
}

void DessineItemMarques(DialogPtr dialogue, int16_t item, int16_t genre, int16_t origine, int16_t position,
                        const int16_t *table, int16_t nb, int16_t zoom)
{
    if (!dialogue)
        return;
    // The caller's port is saved here and put back at the end, since the drawing needs the
    // dialogue's port to be current.
    GrafPtr ancien = qd.thePort;
    _SetPort(GetDialogPort(dialogue));
    Rect r;
    GetRectItem(dialogue, item, &r);
    // A genre equal to the end mark is a request to blank the item, whichever item it is.
    if (genre == kFinTableMarques)
        EraseRect(&r);
    else
        DessineSymbole(item, &r, genre, origine, position, table, nb, zoom, true);
    _SetPort(ancien);
}

// Draws in the current port at a rectangle the caller gives, without painting a ground, so the
// caller must have prepared both.
void DessineItemMarquesRect(int16_t item, const Rect *rect, int16_t genre, int16_t origine, int16_t position,
                            const int16_t *table, int16_t nb, int16_t zoom)
{
    if (!rect || !qd.thePort)
        return;
    DessineSymbole(item, rect, genre, origine, position, table, nb, zoom, false);
}

// ---------------------------------------------------------------------------
// The three palettes

void EnregistrePaletteDoigte(void) { Enregistre<kPaletteDoigte>(); }
void EnregistrePaletteMark2(void) { Enregistre<kPaletteMark2>(); }
void EnregistrePaletteMark3(void) { Enregistre<kPaletteMark3>(); }
void ReinitialiseDoigte(void) { Reinitialise(kPaletteDoigte); }
void ReinitialiseMark2(void) { Reinitialise(kPaletteMark2); }
void ReinitialiseMark3(void) { Reinitialise(kPaletteMark3); }
Boolean CopieMarqueDoigte(MarqueElement *marque) { return Copie(kPaletteDoigte, marque); }
Boolean CopieMarqueMark2(MarqueElement *marque) { return Copie(kPaletteMark2, marque); }
Boolean CopieMarqueMark3(MarqueElement *marque) { return Copie(kPaletteMark3, marque); }
Boolean DefautsMarqueDoigte(MarqueElement *marque) { return Defauts(kPaletteDoigte, marque); }
Boolean DefautsMarqueMark2(MarqueElement *marque) { return Defauts(kPaletteMark2, marque); }
Boolean DefautsMarqueMark3(MarqueElement *marque) { return Defauts(kPaletteMark3, marque); }

// Stops at the first palette that takes the mark. As the three tables share no kind, their order
// does not affect the result; the microtonal palette is asked last.
Boolean DefautsMarquePalettes(MarqueElement *marque)
{
    return DefautsMarqueDoigte(marque) || DefautsMarqueMark2(marque) || DefautsMarqueMark3(marque) ||
           DefautsMarqueMicrotonal(marque);
}

// Adds the mark first, then overlays the settings of the palette in which the same kind is
// currently chosen. If no palette has it chosen, the mark stays as added. The index j is returned
// in every case, negative when the addition failed.
int16_t AjouteMarquePalette(PorteeHdl portee, int32_t i, uint16_t genre)
{
    const int16_t j = AjouteMarqueElement(portee, i, genre, 0, 0, 0, true);
    AttributsElement *a = j >= 0 ? GetAttributsElementIndex(portee, i) : nullptr;
    if (!a || !a->marques || j >= GetNbMarquesAttributs(a))
        return j;
    const int16_t ids[3] = {kPaletteDoigte, kPaletteMark2, kPaletteMark3};
    for (int16_t id : ids) {
        PaletteMarques *p = PaletteMarquesDe(id);
        if (!p || p->marque.genre != genre)
            continue;
        // m points into the block of a handle, so nothing that could move that block may be called
        // between here and the last use of m.
        MarqueElement *m = &((MarqueElement *)*a->marques)[j];
        MarqueElement &c = p->marque;
        // An origin or a position chosen in the palette, not left to the
        // preferences.
        if (StyleMarque(&c) != kOrigineMarquePreferee)
            StyleMarque(m) = StyleMarque(&c);
        if (SuitHampeMarque(&c) != kPositionMarquePreferee)
            SuitHampeMarque(m) = SuitHampeMarque(&c);
        // A style given in the style dialog: font, size, face, colour and
        // the text of the text kinds.
        if (TailleMarque(&c)) {
            m->police = c.police;
            TailleMarque(m) = TailleMarque(&c);
            FaceMarque(m) = FaceMarque(&c);
            CouleurMarque(m) = CouleurMarque(&c);
        }
        // An empty palette text does not overwrite the text the new mark already has.
        if ((genre == 99 || genre == 100 || genre == 112) && c.donnees[0])
            memcpy(m->donnees, c.donnees, sizeof m->donnees);
        break;
    }
    return j;
}

void SetDoigteCourant(int16_t genre)
{
    PaletteMarques *p = PaletteMarquesDe(kPaletteDoigte);
    // A kind outside the fingering table clears the choice: 57 is kept, 99 becomes 0.
    p->marque.genre = (uint16_t)(ItemDuGenre(p->table, p->nb, genre) >= 0 ? genre : 0);
    RedessineTout(*p);
    RedessineRaccourcisPalette(kPaletteDoigte);
}

const int16_t *GetTableMarquesPalette(int16_t id)
{
    // The microtonal palette is not in sPalettes, so its table has to be fetched before the
    // search, which would give null.
    if (id == kIdPaletteMicrotonal)
        return GetTableMarquesMicrotonal();
    const PaletteMarques *p = PaletteMarquesDe(id);
    return p ? p->table : nullptr;
}

// The result 0 covers both a palette with nothing chosen and an id that is not one of the three.
int16_t GetGenreMarquePalette(int16_t id)
{
    const PaletteMarques *p = PaletteMarquesDe(id);
    return p ? (int16_t)p->marque.genre : 0;
}

void ClicPaletteMarquesId(int16_t id, int16_t item)
{
    if (PaletteMarques *p = PaletteMarquesDe(id)) {
        ClicPaletteMarques(p->descripteur, item, p->table, p->nb, &p->marque);
        // The shortcuts are redrawn after the click has updated the mark, so that they show the
        // new state.
        RedessineRaccourcisPalette(id);
    }
}

int16_t EtatItemMarquesId(int16_t id, int16_t item)
{
    const PaletteMarques *p = PaletteMarquesDe(id);
    return p ? EtatItemMarques(item, p->table, p->nb, &p->marque) : 0;
}

void AideItemMarquesId(int16_t id, int16_t item)
{
    if (const PaletteMarques *p = PaletteMarquesDe(id))
        AideItemMarques(item, p->table, p->nb);
}

void DessineItemMarquesId(int16_t id, int16_t item, const Rect *rect, int16_t zoom)
{
    if (PaletteMarques *p = PaletteMarquesDe(id))
        Dessine(*p, item, rect, zoom);
}
