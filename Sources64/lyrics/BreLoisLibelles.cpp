// Rule labels over the notes of a staff group.
#include "BreLoisLibelles.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreLois.h"
#include "BreStyles.h"
#include "BreStylesPref.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "SDESSIN.h"
#include "SMARQUES.h"
#include "SRESOLUT.h"
#include "TablesMesures.h"
#include "TempsElements.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The pointer leads into a block reached through a handle, so it is fetched again for each use and
// never kept across a call that could move memory.
EltPortee *Elements(PorteeHdl p) { return (EltPortee *)*(*p)->elements; }

// The staves of the linked group a staff belongs to, head first.
std::vector<PorteeHdl> GroupeDe(PorteeHdl portee)
{
    // lienGroupe on a staff ties it to the next one. The walk goes up while the staff above is
    // tied, then down to the first untied staff, which still belongs: with flags 1, 1, 0, 0, staff
    // 2 gives staves 0, 1 and 2. A staff without a score, or not found in it, is a group of its
    // own.
    PartitionHdl partition = (*portee)->partition;
    if (!partition)
        return {portee};
    int16_t s = GetIndexPortee(partition, portee);
    if (s < 0)
        return {portee};
    while (s > 0 && (*(*partition)->portees[s - 1])->lienGroupe)
        s--;
    std::vector<PorteeHdl> r;
    for (; s < (*partition)->nbPortees; s++) {
        r.push_back((*partition)->portees[s]);
        if (!(*(*partition)->portees[s])->lienGroupe)
            break;
    }
    return r;
}

// Layout units per unit of the staff's size (the unit of mark offsets).
float Echelle(PorteeHdl p)
{
    // Scaling 1000 rather than 1 keeps three decimals of an integer result. The result is always
    // above zero because the placing code divides by it.
    PartitionHdl partition = (*p)->partition;
    float e = partition ? (float)EchelleTaillePortee(partition, 1000) / 1000.0f : 0.0f;
    if (e <= 0)
        e = (*p)->interligneNonEchelle > 0 ? (*p)->interligneLayout / (*p)->interligneNonEchelle : 1.0f;
    return e > 0 ? e : 1.0f;
}

// Label marks stand on a line a space above the staff's top line, whatever
// the stems do; their vertical offset lifts them from there.
enum { kPlacementLibelle = 128 };

// Origin of the vertical offsets: five staff spaces above the base line. With top 100,
// ligneBaseLayout 60 and a space of 8, the line is at 120.
int32_t LigneLibelles(PorteeHdl p)
{
    const Portee *q = *p;
    return q->rectLayout.top + q->ligneBaseLayout - (int32_t)lroundf(5.0f * q->interligneLayout);
}

// The last label mark of element i, -1 when it has none.
int16_t DerniereMarqueLibelle(PorteeHdl p, int32_t i)
{
    AttributsElement *a = GetAttributsElementIndex(p, i);
    int16_t r = -1;
    for (int16_t k = 0; a && k < GetNbMarquesAttributs(a); k++)
        if (((MarqueElement *)*a->marques)[k].genre == kMarqueLibelleLoi)
            r = k;
    return r;
}

// Null for an element without attributes or an index out of range, so the -1 of
// DerniereMarqueLibelle can be passed straight in. The pointer lies in the marks block and must be
// fetched again after a mark is added or removed.
MarqueElement *Marque(PorteeHdl p, int32_t i, int16_t k)
{
    AttributsElement *a = GetAttributsElementIndex(p, i);
    return a && k >= 0 && k < GetNbMarquesAttributs(a) ? &((MarqueElement *)*a->marques)[k] : nullptr;
}

// A name longer than the mark's data is cut to fit, and the terminating zero is always written.
void CopieNom(MarqueElement *m, const char *nom)
{
    const size_t n = std::min(strlen(nom), sizeof m->donnees - 1);
    memcpy(m->donnees, nom, n);
    m->donnees[n] = 0;
}

// Mark offsets are kept in one signed byte, so a larger offset is held at the end of the range:
// 200.4 becomes 127.
int8_t Borne(float v)
{
    const float r = roundf(v);
    return (int8_t)(r < -127 ? -127 : r > 127 ? 127 : r);
}

// The font measurements shared by one relabelling; the style's size is already scaled to the
// score's staff size.
struct Mesure {
    StyleTexte style;
    int32_t hauteur; // the font's ascent, layout units
};

int32_t LargeurNom(const Mesure &m, const char *nom)
{
    uint16_t w = 0;
    MesureTexteStyleDansPort(nom, (int32_t)strlen(nom), &m.style, &w, nullptr, true);
    return w;
}

LongRect Rectangle(int32_t gauche, int32_t haut, int32_t droite, int32_t bas)
{
    LongRect r;
    r.left = gauche;
    r.top = haut;
    r.right = droite;
    r.bottom = bas;
    return r;
}

// Compares horizontal extents only, the vertical test being the caller's. Edges that touch do not
// overlap: 0 to 40 and 40 to 70 are apart.
Boolean Recouvre(const LongRect &a, const LongRect &b)
{
    return a.left < b.right && b.left < a.right;
}

// The rectangle an existing label mark takes, from its offsets.
LongRect RectMarque(PorteeHdl p, const LibelleLoi &l, const MarqueElement *m, const Mesure &me)
{
    // The inverse of the offsets computed when a new label is stored, so the two must change
    // together. A horizontal byte of 8 means no shift: at scale 2, 13 puts the left edge 10 units
    // right of l.x, and a vertical byte of 15 puts the bottom 30 units above the label line.
    const float e = Echelle(p);
    LongRect r;
    r.left = l.x + (int32_t)lroundf(((float)(int8_t)m->octetA - 8.0f) * e);
    r.bottom = LigneLibelles(p) - (int32_t)lroundf((float)(int8_t)m->octetB * e);
    r.top = r.bottom - me.hauteur;
    r.right = r.left + LargeurNom(me, (const char *)m->donnees);
    return r;
}

// Finds room for a new label among those placed before it.
void PlaceRect(PorteeHdl p, LibelleLoi &l, const std::vector<LibelleLoi> &places, const Mesure &me, int32_t w)
{
    const Portee *q = *p;
    // At least 1, since both band searches advance by this height and would not end with 0.
    const int32_t h = std::max<int32_t>(1, me.hauteur);
    const int32_t haut = q->rectLayout.top, bas = q->rectLayout.bottom;
    const int32_t L = haut + q->ligneBaseLayout;
    // The lowest top allowed in the upper band: the label's bottom then stays at least four and a
    // half spaces above the base line.
    const int32_t limiteHaute = L - (int32_t)lroundf(4.5f * q->interligneLayout) - h;
    const int32_t x0 = l.x;
    // The furthest shift tried, 127 staff units in layout units: 254 at scale 2.
    const int32_t decalageMax = (int32_t)lroundf(127.0f * Echelle(p));
    LongRect r = Rectangle(x0, haut, x0 + w, haut + h);
    // Stricter than an intersection test: above the staff a candidate must lie wholly below every
    // upper label sharing its horizontal extent, and in the lower band wholly above every lower
    // one. Stacks thus grow from the edges of the area towards the staff. With a label from 0 to
    // 20 and a height of 20, a candidate at 0 is refused and one at 20 is free.
    auto Chevauche = [&](const LongRect &c, Boolean dessus) {
        for (const LibelleLoi &a : places) {
            if (!Recouvre(c, a.rect))
                continue;
            if (dessus ? (a.rect.top < L && c.top < a.rect.bottom) : (a.rect.top >= L && a.rect.top < c.bottom))
                return true;
        }
        return false;
    };
    for (int tour = 0; tour < 1000; tour++) {
        // The upper band, going down from the top of the area while the
        // label stays clear above the lines.
        Boolean libre = false;
        for (LongRect c = r; c.top <= limiteHaute; c.top += h, c.bottom += h)
            if (!Chevauche(c, true)) {
                r = c;
                libre = true;
                break;
            }
        if (!libre)
            // The lower band, going up from the bottom of the area while
            // the label stays clear below the lines.
            for (LongRect c = Rectangle(r.left, bas - h, r.right, bas); c.top >= L + h; c.top -= h, c.bottom -= h)
                if (!Chevauche(c, false)) {
                    r = c;
                    libre = true;
                    break;
                }
        if (libre)
            break;
        // Both bands are full here, so the search starts again one label width to the right. An
        // empty name still moves by 1.
        r.left += w > 0 ? w : 1;
        r.right = r.left + w;
        r.top = haut;
        r.bottom = haut + h;
        // This last resort checks no overlap; the label's bottom is at the note's y.
        if (r.left - x0 >= decalageMax) {
            // No room near the note: the label stands at the note.
            r = Rectangle(x0, l.y - h, x0 + w, l.y);
            break;
        }
    }
    l.rect = r;
}

} // namespace

// Equal labels give 0, and the stable sort then keeps them in the order they were collected, by
// staff and then by element.
int CompareLibellesLois(const LibelleLoi *a, const LibelleLoi *b)
{
    if (a->nouveau != b->nouveau)
        return a->nouveau ? 1 : -1;
    if (a->x != b->x)
        return a->x > b->x ? -1 : 1;
    if (a->y != b->y)
        return a->y > b->y ? -1 : 1;
    return 0;
}

// Treats the linked group as a whole, in passes: collect the labels the rules ask for, sort them,
// find room for the new ones, store these as marks, then remove label marks nobody asked for.
int16_t PlaceLibellesLoisPortee(PorteeHdl portee)
{
    if (!portee)
        return 1;
    const std::vector<PorteeHdl> groupe = GroupeDe(portee);
    Boolean lois = false;
    for (PorteeHdl p : groupe)
        lois = lois || GetNbLois(p) > 0;
    // Leaving here also skips the removal pass, so a group without rules keeps the label marks it
    // has.
    if (!lois)
        return 1;
    PartitionHdl partition = (*portee)->partition;
    // Note positions and system starts are read below, so the layout and bar starts must be
    // current first.
    if (partition)
        ExecuteMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures);
    // Text is measured at the score's resolution to compare with layout positions; the caller's
    // resolution is put back at the end.
    const int16_t resolution = GetResolution();
    if (partition)
        SetResolutionPartition(partition);
    Mesure me;
    GetStylePref(kStylePrefLibellesLois, &me.style);
    if (partition)
        me.style.taille = (int16_t)EchelleTaillePortee(partition, me.style.taille);
    if (me.style.taille <= 0)
        me.style.taille = 9;
    {
        uint16_t hauteur = 0;
        MesureTexteStyleDansPort("X", 1, &me.style, nullptr, &hauteur, true);
        me.hauteur = hauteur > 0 ? hauteur : me.style.taille;
    }

    std::vector<LibelleLoi> libelles;
    // One flag per element, true until a rule's label is confirmed there. Elements skipped below
    // keep the flag, and so lose any label mark in the last pass.
    std::vector<std::vector<bool>> sansLibelle(groupe.size());
    for (size_t g = 0; g < groupe.size(); g++) {
        PorteeHdl p = groupe[g];
        const int32_t n = (*p)->elements ? (*p)->nbElements : 0;
        sansLibelle[g].assign((size_t)n, true);
        const int16_t nbLois = GetNbLois(p);
        // The flags are already set, so a staff without rules in a group that has some is cleared
        // of its labels.
        if (nbLois <= 0)
            continue;
        // For each rule, -1 until its first label. A first-note rule then stores 0 as a plain
        // flag, while a system rule stores the bar of its latest label.
        std::vector<int32_t> dernier((size_t)nbLois, -1);
        for (int32_t i = 0; i < n; i++) {
            EltPortee e = Elements(p)[i];
            if (e.hauteur < 0)
                continue;
            const uint32_t t = GetTempsElement(p, i);
            const int16_t k = GetLoiElement(p, 0, &e, nullptr, (int32_t)t);
            if (k < 0 || k >= nbLois)
                continue;
            const int32_t genre = GetLois(p)[k].affichageNom;
            Boolean libelle = false;
            if (genre == kLibelleLoiPremier) {
                libelle = dernier[(size_t)k] == -1;
                dernier[(size_t)k] = 0;
            } else if (genre == kLibelleLoiSysteme) {
                const int16_t mesure = GetMesureElement(p, i);
                libelle = dernier[(size_t)k] < 0;
                // Looks at every bar since the last label, not just this one, because the system
                // may have begun in a bar where the rule played nothing. With the last label in
                // bar 3 and a note in bar 9, a system start in bar 7 asks for a new label.
                for (int32_t m = dernier[(size_t)k] + 1; !libelle && m <= mesure && dernier[(size_t)k] >= 0; m++)
                    libelle = partition && EstDebutSysteme(partition, (int16_t)m);
                if (libelle)
                    dernier[(size_t)k] = mesure;
            } else if (genre == kLibelleLoiChaque) {
                libelle = true;
            }
            if (!libelle)
                continue;
            LibelleLoi l;
            memset(&l, 0, sizeof l);
            l.x = partition ? GetPositionTemps(partition, t) : 0;
            l.y = (int16_t)((*p)->rectLayout.top + (*p)->ligneBaseLayout);
            if ((*p)->procs.GetYNoteMiseEnPage) {
                uint8_t affichage = 0;
                l.y = (int16_t)(*p)->procs.GetYNoteMiseEnPage(p, t, -1, &e, &affichage);
            }
            l.element = i;
            l.loi = k;
            l.portee = partition ? GetIndexPortee(partition, p) : 0;
            const int16_t j = DerniereMarqueLibelle(p, i);
            if (j >= 0) {
                MarqueElement *m = Marque(p, i, j);
                // The name is replaced before the rectangle is computed, so the width is that of
                // the present name. The offsets are not touched, which keeps the label where it
                // stands.
                CopieNom(m, GetLois(p)[k].nom);
                l.aMarque = 1;
                l.rect = RectMarque(p, l, Marque(p, i, j), me);
                sansLibelle[g][(size_t)i] = false;
            } else {
                l.nouveau = 1;
            }
            libelles.push_back(l);
        }
    }
    std::stable_sort(libelles.begin(), libelles.end(),
                     [](const LibelleLoi &a, const LibelleLoi &b) { return CompareLibellesLois(&a, &b) < 0; });

    // New labels find room among those placed before them.
    for (size_t k = 0; k < libelles.size(); k++) {
        LibelleLoi &l = libelles[k];
        if (!l.nouveau)
            continue;
        PorteeHdl p = partition ? (*partition)->portees[l.portee] : portee;
        const int32_t w = LargeurNom(me, GetLois(p)[l.loi].nom);
        // Only earlier labels count: the existing ones, sorted first, and the new ones already
        // given room. Later new labels still have an empty rectangle.
        const std::vector<LibelleLoi> avant(libelles.begin(), libelles.begin() + (long)k);
        PlaceRect(p, l, avant, me, w);
    }
    // Marks are added only after every new label has its rectangle.
    for (const LibelleLoi &l : libelles) {
        if (!l.nouveau)
            continue;
        PorteeHdl p = partition ? (*partition)->portees[l.portee] : portee;
        const size_t g = (size_t)(std::find(groupe.begin(), groupe.end(), p) - groupe.begin());
        const float e = Echelle(p);
        const int8_t dx = Borne((float)(l.rect.left - l.x) / e + 8.0f);
        const int8_t dy = Borne((float)(LigneLibelles(p) - l.rect.bottom) / e);
        char nom[sizeof GetLois(p)[l.loi].nom];
        // Copied out so that no pointer into the rule table is held while a mark is added.
        snprintf(nom, sizeof nom, "%s", GetLois(p)[l.loi].nom);
        int16_t j = DerniereMarqueLibelle(p, l.element);
        if (j < 0) {
            j = AjouteMarqueElement(p, l.element, kMarqueLibelleLoi, (uint8_t)dx, (uint8_t)dy, kPlacementLibelle,
                                    false);
            MarqueElement *m = Marque(p, l.element, j);
            if (m) {
                m->creation = 0;   // stays above the staff when the stem points down
                FigeMarque(m) = 1; // where the stacking put it
                // The mark stores the preference's own size, not the scaled one used for
                // measuring, limited to 1 to 255 to fit its byte.
                StyleTexte style;
                GetStylePref(kStylePrefLibellesLois, &style);
                m->police = (uint16_t)style.police;
                TailleMarque(m) = (uint8_t)std::max<int16_t>(1, std::min<int16_t>(255, style.taille));
                FaceMarque(m) = (uint8_t)style.face;
            }
        }
        MarqueElement *m = Marque(p, l.element, j);
        if (!m)
            continue; // no memory for the mark: the note stays unlabelled
        CopieNom(m, nom);
        // Without this the removal pass would delete the label just stored.
        if (g < sansLibelle.size())
            sansLibelle[g][(size_t)l.element] = false;
    }
    // Labels no rule asks for any more.
    for (size_t g = 0; g < groupe.size(); g++) {
        PorteeHdl p = groupe[g];
        for (int32_t i = 0; i < (int32_t)sansLibelle[g].size() && i < (*p)->nbElements; i++) {
            if (!sansLibelle[g][(size_t)i])
                continue;
            // Removes every label mark of the element, searching again after each removal because
            // the indices have changed.
            for (int16_t j = DerniereMarqueLibelle(p, i); j >= 0; j = DerniereMarqueLibelle(p, i))
                SupprimeMarqueElement(p, i, j);
        }
    }
    SetResolution(resolution);
    if (partition)
        MarqueMiseAJourPartition(partition, kMajLayout);
    return 1;
}

int16_t PlaceLibellesLoisPartition(PartitionHdl partition)
{
    if (!partition)
        return 1;
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    // A linked group is handled once for each of its staves; later rounds find the labels already
    // there and only renew their names.
    for (int16_t s = 0; s < (*partition)->nbPortees; s++)
        PlaceLibellesLoisPortee((*partition)->portees[s]);
    return 1;
}

void PlaceLibellesLoisModifiees(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        // The rule pointer serves this scan only and is not used once relabelling starts. One rule
        // labelled by system is enough to redo the staff's whole group, including labels of its
        // other rules.
        const Loi *lois = GetLois(p);
        Boolean parSysteme = false;
        for (int16_t k = 0; lois && k < GetNbLois(p); k++)
            parSysteme = parSysteme || lois[k].affichageNom == kLibelleLoiSysteme;
        if (parSysteme)
            PlaceLibellesLoisPortee(p);
    }
}
