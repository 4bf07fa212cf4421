// Fretted tablature note entry and editing; see the header.
#include "SGSTRYTHSaisie.h"

#include "BREPOBJ.h"
#include "BreMenus.h"
#include "BreMenusPopup.h"
#include "BrePaletteTablature.h"
#include "BreRessources.h"
#include "BreTablature.h"
#include "Portees.h"
#include "SGSTRYTHTablature.h"
#include "StringResources.h"
#include "TypesPortees.h"

#include <cstdio>
#include <cstring>

namespace {

// Turns clicks on a tablature into a string, a fret and a pitch, runs the pop-up menu of such a
// click, and moves notes between strings. Layout heights become strings through CordeDepuisY, and
// a string and fret picked in the menu go to the palette first, then from the palette into the
// caller's working copy. Moving a note first marks the strings its chord uses, then looks for an
// unmarked string that can play the same pitch. The chord walks rely on kDrapeauAccord, which an
// element carries when the next one belongs to the same chord.
enum {
    kMenuClicTablature = 300,
    kChaineCordeSuivante = 433,
    kChaineFixee = 550,
    kChaineFlageoletCase = 651,
    kChaineDoigteSelection = 747,
    kChaineFlageolet = 652,
    kItemCordeSuivante = 1,
    kItemDoigteSelection = 2,
    kItemFixee = 3,
    kItemFlageolet = 4,
    kPremierItemCase = 5,
    kStyleNormal = 0,
    kStyleFlageoletBref = 2,
    kStyleFlageoletLong = 13,
    kDureeBlanche = 80640
};

// The result points into a block held by a handle, so it must be fetched again after a call that
// may move memory. Null when the staff is null or has no tablature.
TablaturePortee *Record(PorteeHdl portee)
{
    TablaturePorteeHdl t = portee ? GetTablaturePortee(portee) : nullptr;
    return t ? *t : nullptr;
}

// Clamped to 0..kNbCordesTablature, so loops over the strings and the mark arrays stay in bounds
// whatever count the record holds.
int32_t NbCordes(const TablaturePortee *t)
{
    return t->nbCordes < 0 ? 0 : t->nbCordes > kNbCordesTablature ? (int32_t)kNbCordesTablature : (int32_t)t->nbCordes;
}

// Null past either end of the elements: the chord walks use this to stop, and an index of -1 (no
// note clicked) comes out as no element.
EltPortee *Element(PorteeHdl portee, int32_t i)
{
    if (!portee || !(*portee)->elements || i < 0 || i >= (*portee)->nbElements)
        return nullptr;
    return &((EltPortee *)*(*portee)->elements)[i];
}

// The string of a layout height, -1 off the lines.
int32_t CordeSousY(PorteeHdl portee, int32_t y)
{
    // CordeDepuisY has already added half a spacing, so truncation picks the nearest line: a click
    // at 1.6 spacings below the top line reads 2.1 and gives string 2.
    const float v = CordeDepuisY(portee, y);
    return v < 0.0f ? -1 : (int32_t)v;
}

// The pitch of (string, fret) for a note or a natural harmonic: -2 off the
// neck, 254 below the string's first fret, 255 a harmonic fret that sounds
// nothing.
int32_t HauteurCordeCase(PorteeHdl portee, int32_t corde, int32_t cas, Boolean flageolet)
{
    const TablaturePortee *t = Record(portee);
    if (!t || corde < 0 || corde >= NbCordes(t))
        return -2;
    // A harmonic goes through the harmonic table, and its -1 for a silent fret becomes 255, which
    // reads back as -1 once stored in a signed pitch byte.
    if (flageolet) {
        const int32_t h = CaseFlageoletVersHauteur(portee, cas, corde);
        return h < 0 ? kHauteurAucune : h;
    }
    // Fret 0 is the open string and passes. With premiereCase 5, frets 1 to 4 give 254, while 5
    // and up go on to HauteurCorde.
    if (cas >= 1 && cas < (int16_t)t->cordes[corde].premiereCase)
        return kHauteurSousPremiereCase;
    return HauteurCorde(portee, cas, corde);
}

// The fret that sounds a note's pitch on a string, -1 when none.
int32_t CaseSurCorde(PorteeHdl portee, const EltPortee *e, int32_t corde)
{
    // The record is used untested: CordeLibreSuivante has checked it and passes a string below
    // NbCordes.
    const TablaturePortee *t = Record(portee);
    const int32_t vide = (int16_t)t->cordes[corde].hauteur;
    // A harmonic's fret comes from the table and not from the distance in semitones: 19 above the
    // open string is fret 7.
    if (EstFlageolet(portee, e))
        return e->hauteur == vide + 12 ? 12 : FlageoletVersCase(vide, e->hauteur);
    // Counted from the nut, capo included: open string 64 and pitch 67 give 3 when premiereCase is
    // 0. The result can be negative or past the last fret, so the caller checks the range.
    return e->hauteur - vide + (int16_t)t->cordes[corde].premiereCase;
}

// Fixed on staves other than tablature staves, where the mark is the
// selection's.
void MarqueFixee(PorteeHdl portee, EltPortee *e, Boolean fixe)
{
    if (fixe)
        MarqueFlagSelectionElement(portee, e);
    else
        e->drapeaux &= (uint8_t)~kDrapeauCordeFixee;
}

// The fret items of the clicked string; for each item the fret it selects
// and, in the single-line mode, the string.
struct ItemsCases {
    // Menu item premier + k stands for cases[k] and cordes[k]; the arrays must grow together with
    // the menu or a choice would select the wrong fret.
    int16_t premier = 0, nb = 0;
    int16_t cases[64];
    int16_t cordes[64];
};

void AjouteCase(MenuHandle menu, ItemsCases *items, PorteeHdl portee, int32_t cas, int32_t corde, Boolean actif)
{
    // Tested before the menu is touched: when the arrays are full, neither the item nor its entry
    // is added, and the two stay in step.
    if (items->nb >= (int16_t)(sizeof items->cases / sizeof items->cases[0]))
        return;
    char libelle[kTailleLibelleCase], texte[2 * kTailleLibelleCase];
    if (cas == 0)
        snprintf(libelle, sizeof libelle, "0");
    else
        LibelleCase(portee, libelle, sizeof libelle, cas, corde);
    snprintf(texte, sizeof texte, "%s", libelle);
    AjouteItemMenu(menu, texte, false);
    // A disabled item still takes its entry below, otherwise the items after it would be off by
    // one.
    if (!actif)
        DesactiveDernierItemMenu(menu);
    items->cases[items->nb] = (int16_t)cas;
    items->cordes[items->nb] = (int16_t)corde;
    items->nb++;
}

void AjouteCases(MenuHandle menu, ItemsCases *items, PorteeHdl portee, int32_t corde, Boolean flageolet,
                 int32_t hauteur)
{
    const TablaturePortee *t = Record(portee);
    // nbCases counts fret 0 too, so 20 gives 19 as the last number listed.
    const int32_t premiere = (int16_t)t->cordes[corde].premiereCase, derniere = (int16_t)t->cordes[corde].nbCases - 1;
    // With a single line the choice is the string, not the fret: one item per string, each with
    // fret 0.
    if (t->mode == kModeTabLigneUnique) {
        for (int32_t k = 0; k < NbCordes(t); k++)
            AjouteCase(menu, items, portee, 0, k, true);
        return;
    }
    if (t->mode == kModeTabDiatonique) {
        AjouteCase(menu, items, portee, 0, corde, true);
        // Fret 0 is already listed, so the run starts at premiereCase, or at 2 when that is 0.
        for (int32_t c = premiere > 0 ? premiere : 2; c <= derniere; c++)
            AjouteCase(menu, items, portee, c, corde, true);
        return;
    }
    // The open string has no entry in the harmonic table, so it is shown but cannot be chosen for
    // a harmonic.
    AjouteCase(menu, items, portee, 0, corde, !flageolet);
    // Starts one past premiereCase because that fret sounds the same pitch as the open string in
    // HauteurCorde, and fret 0 already stands for it.
    for (int32_t c = premiere + 1; c <= derniere; c++) {
        // For a harmonic the frets keep their places in the list, but just 3, 4, 5, 7, 9 and 12
        // can sound one and stay enabled.
        const Boolean actif = !flageolet || CaseFlageoletVersHauteur(portee, c, corde) >= 0;
        AjouteCase(menu, items, portee, c, corde, actif);
    }
    if (!flageolet)
        return;
    // The (string, fret) pairs whose harmonic sounds the note.
    for (int32_t k = 0; k < NbCordes(t); k++) {
        const int32_t vide = (int16_t)t->cordes[k].hauteur;
        // For pitch 78, a string open at 59 is 19 semitones below and gives fret 7; a string open
        // at 66 gives fret 12. Strings without a match add nothing.
        const int32_t c = hauteur == vide + 12 ? 12 : FlageoletVersCase(vide, hauteur);
        if (c < 0)
            continue;
        char paire[64], texte[80];
        // The string is shown counting from 1 while the entry keeps it counting from 0. The
        // resource text serves as the format and must take two integers, string then fret.
        snprintf(paire, sizeof paire, GetChaineApp(kChaineFlageoletCase), (int)k + 1, (int)c);
        snprintf(texte, sizeof texte, "<%s>", paire);
        if (items->nb < (int16_t)(sizeof items->cases / sizeof items->cases[0])) {
            AjouteItemMenu(menu, texte, false);
            items->cases[items->nb] = (int16_t)c;
            items->cordes[items->nb] = (int16_t)k;
            items->nb++;
        }
    }
}

} // namespace

int32_t HauteurDepuisClic(PorteeHdl portee, int64_t point, EltPortee *e)
{
    const TablaturePortee *t = Record(portee);
    if (!t || !e)
        return -2;
    // The upper 32 bits of the point are its height; the casts bring a negative height back with
    // its sign.
    const int32_t corde = CordeSousY(portee, (int32_t)(uint32_t)((uint64_t)point >> 32));
    SetPosCordeTablature(corde);
    // Replaces the low three bits with 2 and keeps the upper five.
    e->orthographe = (uint8_t)((e->orthographe & ~7) | 2);
    const int32_t cas = GetPosCaseTablature();
    int32_t h;
    // The harmonic path also serves an ordinary note when the palette is in any type other than
    // kTablatureFrettee.
    if (EstFlageolet(portee, e) || GetTypeTablature() != kTablatureFrettee) {
        // The string is tested here because CaseFlageoletVersHauteur answers -1 for a bad string,
        // which would be taken for a silent harmonic fret instead of off the neck.
        h = corde < 0 ? -2 : CaseFlageoletVersHauteur(portee, cas, corde);
    } else {
        h = HauteurCorde(portee, cas, corde);
    }
    // The pitch is stored in a signed byte, so anything above 127 is reported as off the neck.
    if (h > 127)
        h = -2;
    // On a negative result the element keeps its former pitch; the caller has to look at the
    // returned value.
    if (h >= 0)
        e->hauteur = (int8_t)h;
    return h;
}

int32_t ChaineCordesUtilisees(PorteeHdl portee, int32_t i, uint8_t drapeaux, Boolean *autre, uint8_t *marques)
{
    const TablaturePortee *t = Record(portee);
    // Cleared before the early returns, so the caller can read it even when the result is 0.
    if (autre)
        *autre = false;
    if (!t || NbCordes(t) == 0 || !marques)
        return 0;
    // Clears kNbCordesTablature entries whatever the neck's string count, so the caller's array
    // must have that size.
    memset(marques, 0, kNbCordesTablature);
    // No element, as for a click beside the notes, is not a failure: the answer is 1 with every
    // string free.
    if (!Element(portee, i))
        return 1;
    // The chord: back to its first element, then every element linked on.
    int32_t debut = i;
    // The link flag sits on the element before: with flags set on 4 and 5 and clear on 6, starting
    // from 6 leads back to 4, and the forward walk ends at 6.
    while (debut > 0 && (Element(portee, debut - 1)->drapeaux & kDrapeauAccord))
        debut--;
    for (int32_t k = debut; Element(portee, k); k++) {
        const EltPortee *e = Element(portee, k);
        // The signed cast makes a string byte of 0xFF read as -1, a note that has no string and
        // marks none.
        const int8_t corde = (int8_t)GetCordeElement(e);
        if (e->hauteur >= 0 && corde >= 0 && corde < kNbCordesTablature)
            marques[corde] = 1;
        if ((drapeaux & 1) && k != i && e->hauteur >= 0 && autre)
            *autre = true;
        if (!(e->drapeaux & kDrapeauAccord))
            break;
    }
    return 1;
}

int32_t CordeLibreSuivante(PorteeHdl portee, int32_t i, int32_t corde, int32_t *sortie, int32_t *cas,
                           uint8_t *marques)
{
    const TablaturePortee *t = Record(portee);
    const EltPortee *e = Element(portee, i);
    if (!t || !e || e->hauteur < 0 || !marques)
        return 0;
    const int32_t n = NbCordes(t);
    const int32_t capo = CapoDemiTons(t);
    for (int32_t pas = 1; pas < n; pas++) {
        // Wraps past the last string: with 6 strings, corde 5 and pas 1 give 0. No string (-1)
        // starts at 0 as well.
        const int32_t s = ((corde < 0 ? -1 : corde) + pas + n) % n;
        if (s == corde || marques[s])
            continue;
        const int32_t c = CaseSurCorde(portee, e, s);
        // The fret is still counted from the nut here, so the capo is the lowest one playable.
        if (c < capo || c > (int16_t)t->cordes[s].nbCases - 1)
            continue;
        // Marked so that a further call with the same array moves on to another string.
        marques[s] = 1;
        if (sortie)
            *sortie = s;
        // Stored frets count from the capo: fret 5 from the nut with a capo at 2 is given as 3.
        // Harmonic frets stay counted from the nut, as the harmonic table has them.
        if (cas)
            *cas = c - (EstFlageolet(portee, e) ? 0 : capo);
        return 1;
    }
    return 0;
}

int32_t ChangeCordeNote(PorteeHdl portee, int32_t i)
{
    EltPortee *e = Element(portee, i);
    uint8_t marques[kNbCordesTablature];
    // Rests are left alone. The marks include the note's own string and those of its chord, so a
    // move cannot land on a string already taken.
    if (!e || e->hauteur < 0 || !ChaineCordesUtilisees(portee, i, 0, nullptr, marques))
        return 0;
    int32_t corde = -1, cas = -1;
    if (CordeLibreSuivante(portee, i, (int8_t)GetCordeElement(e), &corde, &cas, marques)) {
        e = Element(portee, i);
        SetCordeCaseElement(e, (uint8_t)corde, (uint8_t)cas);
        if ((*portee)->type != kPorteeTablature)
            MarqueFixee(portee, e, true);
    }
    return 0;
}

int32_t FixeCordeNote(PorteeHdl portee, int32_t i, int32_t corde, int32_t cas, Boolean fixe)
{
    const TablaturePorteeHdl h = GetTablaturePortee(portee);
    if (!h || !Element(portee, i) || (*portee)->type != kPorteeTablature)
        return i;
    int32_t debut = i;
    while (debut > 0 && (Element(portee, debut - 1)->drapeaux & kDrapeauAccord))
        debut--;
    // n counts the notes of the chord, element i included; resultat follows where i ends up.
    int32_t n = 1, resultat = i;
    ProcTablature differentes = (*h)->routines[kTabCordesDifferentes];
    // The notes of the chord that may no longer sound with the new string
    // are re-processed when the change ends.
    for (int32_t k = debut, fin = debut; Element(portee, k); k++) {
        EltPortee *e = Element(portee, k);
        const Boolean suite = (e->drapeaux & kDrapeauAccord) != 0;
        if (k != i) {
            n++;
            // In the fretted routine table this test is CordesDifferentes, so a note is marked
            // when it already sits on the new string. Rests and elements with bit 2 of drapeaux2
            // are passed over, and without the routine nothing is marked.
            if (!(e->drapeaux2 & 2) && e->hauteur >= 0 && differentes &&
                !((ProcTabCordesDifferentes)differentes)(portee, (int8_t)GetCordeElement(e), corde)) {
                MarqueElementModifie(portee, k);
                // Each marked note before i lowers the returned index by one: i = 6 with note 4
                // marked gives 5.
                if (k < i)
                    resultat--;
            }
        }
        fin = k;
        (void)fin;
        if (!suite)
            break;
    }
    EltPortee *e = Element(portee, i);
    int32_t stockee = corde;
    // In a chord, these families keep the number of other notes in the high four bits and the
    // string in the low four: three notes and string 2 give 2 * 16 + 2 = 34.
    if ((*h)->famille >= kFamilleHarmonica && (*h)->famille < kFamilleAccordeon && n > 1)
        stockee = (n - 1) * 16 + (corde % 16);
    SetCordeCaseElement(e, (uint8_t)stockee, (uint8_t)cas);
    MarqueFixee(portee, e, fixe);
    // Comes last, once the new string is written: element indices may change here, so neither e
    // nor i is used afterwards.
    TraiteElementsModifies(portee);
    return resultat;
}

Boolean MenuClicTablature(PorteeHdl portee, int64_t point, uint32_t indice, uint8_t, void *record)
{
    TablaturePortee *t = Record(portee);
    EltPortee *e = (EltPortee *)record;
    if (!t || !e)
        return false;
    const int32_t corde = CordeSousY(portee, (int32_t)(uint32_t)((uint64_t)point >> 32));
    // The upper test matters: a click exactly half a spacing under the last line yields NbCordes,
    // one past the last string.
    if (corde < 0 || corde >= NbCordes(t))
        return false;
    const int32_t i = (int32_t)indice;
    // clique is the element in the staff, e the caller's copy of it. A clicked rest counts as no
    // note.
    EltPortee *clique = Element(portee, i);
    if (clique && clique->hauteur < 0)
        clique = nullptr;
    const int32_t casCourante = clique ? (int32_t)GetCaseElement(clique) : GetPosCaseTablature();
    const Boolean flageolet = clique && EstFlageolet(portee, clique);
    const Boolean tablature = (*portee)->type == kPorteeTablature;
    const Boolean selectionne = clique && (clique->drapeaux & kDrapeauCordeFixee) && tablature;

    MenuHandle menu = CreeMenuTemporaire(nullptr, kMenuClicTablature);
    if (!menu)
        return false;
    // The first four items must keep the order of the kItem constants. Items that do not apply are
    // disabled or replaced by a separator, never left out, so the numbers hold.
    AjouteItemMenu(menu, GetChaineApp(kChaineCordeSuivante), false);
    if (!clique)
        DesactiveDernierItemMenu(menu);
    AjouteItemMenu(menu, GetChaineApp(kChaineDoigteSelection), false);
    if (!selectionne)
        DesactiveDernierItemMenu(menu);
    if (tablature || !clique) {
        AjouteItemMenu(menu, "-", false);
        DesactiveDernierItemMenu(menu);
    } else {
        AjouteItemMenuCoche(menu, GetChaineApp(kChaineFixee), (clique->drapeaux & kDrapeauCordeFixee) != 0);
    }
    // Its own text: the mark names' entry 20 names another mark.
    AjouteItemMenuCoche(menu, GetChaineApp(kChaineFlageolet), flageolet);
    ItemsCases items;
    items.premier = kPremierItemCase;
    AjouteCases(menu, &items, portee, corde, flageolet, clique ? clique->hauteur : -1);
    int16_t coche = 0;
    // The first matching entry gets the tick. In single-line mode every entry has fret 0, so the
    // string has to match too.
    for (int16_t k = 0; k < items.nb; k++)
        if (items.cases[k] == casCourante && (t->mode != kModeTabLigneUnique || items.cordes[k] == corde)) {
            coche = (int16_t)(items.premier + k);
            break;
        }
    const int16_t choix = PopupMenuSouris(menu, coche);
    DisposeMenuTemporaire(menu);
    t = Record(portee);
    if (choix <= 0)
        return false;

    if (choix == kItemCordeSuivante) {
        if (clique && (clique->drapeaux & kDrapeauCordeFixee) && tablature) {
            // Every selected note of the staff.
            for (int32_t k = 0; Element(portee, k); k++)
                if (Element(portee, k)->drapeaux & kDrapeauCordeFixee)
                    ChangeCordeNote(portee, k);
            // The staff holds the moves: the caller stores no copy back.
            e->hauteur = (int8_t)-1;
            return false;
        }
        uint8_t marques[kNbCordesTablature];
        int32_t nouvelle = -1, cas = -1;
        ChaineCordesUtilisees(portee, i, 0, nullptr, marques);
        // The working copy is the note: its string is the one to leave.
        const int32_t actuelle = (int8_t)GetCordeElement(e);
        Boolean trouve = CordeLibreSuivante(portee, i, actuelle, &nouvelle, &cas, marques);
        if (!trouve) {
            ChaineCordesUtilisees(portee, i, 0, nullptr, marques);
            trouve = CordeLibreSuivante(portee, i, actuelle, &nouvelle, &cas, marques);
        }
        if (!trouve)
            return false;
        // The move goes through the palette; the common code at the end then writes it into e
        // along with the pitch.
        SetPosCaseTablature(cas);
        SetPosCordeTablature(nouvelle);
    } else if (choix == kItemDoigteSelection) {
        if (clique)
            AppliqueCordeCaseSelection(portee, clique);
        return false;
    } else if (choix == kItemFixee) {
        e->drapeaux ^= kDrapeauCordeFixee;
        // Taking the mark off invalidates the tablature; putting it on does not.
        if (!(e->drapeaux & kDrapeauCordeFixee))
            InvalideTablaturePortee(portee);
        return false;
    } else if (choix == kItemFlageolet) {
        if (flageolet) {
            e->styleTete = kStyleNormal;
        } else {
            // The head style depends on the duration: 40320 takes style 2, while 80640 and longer
            // take 13. EstFlageolet accepts both.
            e->styleTete = e->duree < kDureeBlanche ? kStyleFlageoletBref : kStyleFlageoletLong;
            // Without this flag EstFlageolet would go on reading the new style as an ordinary
            // note.
            t->flageolets = 1;
        }
        InvalideTablaturePortee(portee);
        return false;
    } else {
        // Turns the menu number back into an entry: choice 7 is entry 2.
        const int16_t k = (int16_t)(choix - items.premier);
        if (k < 0 || k >= items.nb)
            return false;
        SetPosCaseTablature(items.cases[k]);
        SetPosCordeTablature(items.cordes[k]);
    }
    // The element takes the palette's position and its pitch.
    const int32_t cas = GetPosCaseTablature(), s = GetPosCordeTablature();
    SetCordeCaseElement(e, (uint8_t)s, (uint8_t)cas);
    const int32_t h = HauteurCordeCase(portee, s, cas, EstFlageolet(portee, e));
    // 254 and 255 read back as -2 and -1: nothing the caller stores.
    e->hauteur = (int8_t)h;
    MarqueFixee(portee, e, true);
    // True asks the caller to insert e as a new note; for a clicked note the changes in e are
    // enough.
    return clique == nullptr;
}
