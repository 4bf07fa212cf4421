// The automatic fingering of fretted tablature; see the header.
#include "SGSTRYTHDoigte.h"

#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreCurseurs.h"
#include "BreNuances.h"
#include "EffetsMarques.h"
#include "BreClavierEtat.h"
#include "BreLiaison.h"
#include "BreTablature.h"
#include "Portees.h"
#include "SGSTRYTHSaisie.h"
#include "SGSTRYTHTablature.h"
#include "TempsElements.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A candidate byte holds the fret in its low 7 bits and kSuiteAccord (128) when the chord goes on
// after the note: fret 5 inside a chord is 133. In the 16-bit paths kAucun marks a column without
// a string.
enum {
    kSansCandidat = 255,
    kColonneInjouable = 254,
    kSuiteAccord = 128,
    kAucun = 0xFFFF,
    kCoutInitial = 9999,
    kCroche = 20160,
    kDrapeauBref = 0x02,
    kStyleFlageoletBref = 2,
    kStyleFlageoletLong = 13,
    kCurseurOccupe = 38
};

// One note or rest in playing order. hauteur is a copy of the pitch to finger, so it can differ
// from the element's own pitch.
struct Entree {
    PorteeHdl portee;
    int16_t indexPortee;
    int32_t index;
    uint32_t debut;
    int16_t hauteur;
};

// The hand: the strings of the last chord and of the chord under way, and
// the frets it spans.
struct Main {
    // Bit s stands for string s. accord fills up while a chord is being placed and goes back to 0
    // when its last note moves the mask into precedent.
    uint32_t precedent = 0, accord = 0;
    int32_t bas = 0, haut = 0;
};

// One run's working state.
struct Run {
    TablaturePortee t;
    // base is added to the cost of every placed note. All full paths of a window place the same
    // number of notes, so it doesn't change their ranking.
    int32_t n = 0, w = 1, base = 0;
    int32_t nbColonnes = 0;
    std::vector<uint8_t> candidats;  // nbColonnes x n
    std::vector<uint8_t> injouable;  // a column no string plays
    // One entry per column, fret + 256 * string: the path being tried, the cheapest full path so
    // far, and the first choice reached in each column, used when no full path was kept.
    std::vector<uint16_t> chemin, meilleur, premier;
    int32_t meilleurCout = kCoutInitial;
    Main apres;
    int32_t appels = 0;
    Boolean abandon = false;
};

Boolean (*sTestAbandon)(void) = nullptr;
int32_t sNbAppels = 0;

Boolean Abandon(void) { return sTestAbandon ? sTestAbandon() : TesteAbandonUtilisateur(); }

EltPortee *Element(PorteeHdl portee, int32_t i)
{
    // The null returned past the last element is also what ends the collecting loop in
    // DoigteAutomatique.
    if (!portee || !(*portee)->elements || i < 0 || i >= (*portee)->nbElements)
        return nullptr;
    return &((EltPortee *)*(*portee)->elements)[i];
}

int32_t NbBits(uint32_t v)
{
    int32_t n = 0;
    // Each pass clears the lowest set bit, so 0b1011 takes three passes.
    for (; v; v &= v - 1)
        n++;
    return n;
}

// Used strings with an unused one between them.
Boolean Trou(uint32_t cordes, int32_t n)
{
    // Unused strings outside the used ones are no gap: 0b0110 gives false, 0b1011 gives true at
    // bit 3.
    int etat = 0; // 0 before the first used, 1 in use, 2 a gap after use
    for (int32_t s = 0; s < n; s++) {
        const Boolean utilise = (cordes >> s) & 1;
        if (utilise && etat == 2)
            return true;
        if (utilise)
            etat = 1;
        else if (etat == 1)
            etat = 2;
    }
    return false;
}

// Depth-first search over the columns from i on, trying each candidate string. It returns true
// only when this branch lowered meilleurCout; meilleur and apres then describe the new best path.
Boolean Recherche(Run &r, uint32_t precedent, int32_t bas, int32_t haut, uint32_t accord, int32_t i, int32_t cout)
{
    // The user is polled once every 256 calls. The flag stays set, so every pending level returns
    // without trying more strings.
    if ((++r.appels & 255) == 0 && Abandon())
        r.abandon = true;
    // Cutting here counts on costs not falling further down the path; r.base makes up for negative
    // fret, change and open-string costs.
    if (r.abandon || cout > r.meilleurCout)
        return false;
    while (i < r.nbColonnes && r.injouable[(size_t)i]) {
        r.chemin[(size_t)i] = kAucun;
        i++;
    }
    if (i >= r.nbColonnes) {
        // An equal cost is refused, so among equal paths the first found wins, which favours low
        // string indices in the earlier columns.
        if (cout >= r.meilleurCout)
            return false;
        r.meilleurCout = cout;
        r.meilleur = r.chemin;
        r.apres.precedent = precedent;
        r.apres.accord = accord;
        r.apres.bas = bas;
        r.apres.haut = haut;
        return true;
    }
    const TablaturePortee &t = r.t;
    Boolean trouve = false;
    for (int32_t s = 0; s < r.n; s++) {
        // A string already taken by this chord can't sound a second note.
        const uint32_t bit = 1u << s;
        if (accord & bit)
            continue;
        const uint8_t v = r.candidats[(size_t)(i * r.n + s)];
        if (v == kSansCandidat)
            continue;
        int32_t delta = r.base;
        uint32_t suivantPrecedent = precedent, suivantAccord;
        // Inside a chord only the string mask grows; the change and gap costs wait for the last
        // note, when the whole set of strings is known.
        if (v & kSuiteAccord) {
            suivantAccord = accord | bit;
        } else {
            const uint32_t complet = accord | bit;
            // Strings that enter and strings that leave both count: from 0b011 to 0b110 the
            // difference is 0b101, so coutChangement is charged twice.
            delta += t.coutChangement * NbBits(precedent ^ complet);
            if (t.coutTrou != 0 && Trou(complet, r.n))
                delta += t.coutTrou;
            suivantPrecedent = complet;
            suivantAccord = 0;
        }
        const int32_t f = v & (kSuiteAccord - 1);
        int32_t b = bas, h = haut;
        // An open string needs no finger, so it leaves the span where it is.
        if (f == 0) {
            delta += t.coutCordeVide;
        } else if (f < bas) {
            // With a span of 5 to 7 and ecartMax 4, fret 3 stretches it to 3-7 at no cost. Fret 2
            // is out of reach: the hand moves, pays coutCase * (7 - 2) and the span restarts as
            // 2-2.
            if (f >= haut - t.ecartMax) {
                b = f;
            } else {
                // A negative coutCase is added once whatever the distance, so the single share of
                // it in r.base is enough to offset it.
                delta += t.coutCase < 0 ? t.coutCase : t.coutCase * (haut - f);
                b = h = f;
            }
        } else if (f > haut) {
            // The same rule upwards, measured from bas: from 5-7 with ecartMax 4, fret 9 stretches
            // the span and fret 10 moves the hand.
            if (f <= bas + t.ecartMax) {
                h = f;
            } else {
                delta += t.coutCase < 0 ? t.coutCase : t.coutCase * (f - bas);
                b = h = f;
            }
        }
        // String 2, fret 5 is stored as 517; the caller splits it again with >> 8 and & 0xFF.
        r.chemin[(size_t)i] = (uint16_t)(f + 256 * s);
        if (r.premier[(size_t)i] == kAucun)
            r.premier[(size_t)i] = r.chemin[(size_t)i];
        if (Recherche(r, suivantPrecedent, b, h, suivantAccord, i + 1, cout + delta)) {
            trouve = true;
            // While the calls unwind, each note that closes a chord overwrites apres, so the
            // earliest one has the last word: apres ends as the hand after the window's first
            // chord, the only one the caller keeps. If no note closes a chord, the state stored at
            // the end of the path stands, with its partial accord.
            if (!(v & kSuiteAccord)) {
                r.apres.precedent = suivantPrecedent;
                r.apres.accord = 0;
                r.apres.bas = b;
                r.apres.haut = h;
            }
        }
        if (r.abandon)
            return false;
    }
    return trouve;
}

Boolean EstFixee(const EltPortee *e) { return (e->drapeaux & kDrapeauCordeFixee) != 0; }

// The pitch the fingering plays: the played pitch (octave marks applied)
// when the record asks for it.
int32_t HauteurDoigtee(const EltPortee *e, Boolean jouee)
{
    // A negative hauteurCreation counts as not set and falls back to the written pitch.
    return jouee && e->hauteurCreation >= 0 ? e->hauteurCreation : e->hauteur;
}

// What the note's links ask of its string: the string of the note an arc
// ties it to (-1 for any), the least fret that keeps the linked notes it
// is fingered before on the same string, and whether the window must end
// at it (a linked note without a string yet).
struct Contrainte {
    int32_t corde = -1;
    int32_t minimum = 0;
    Boolean finFenetre = false;
};

// Only strings already written in the elements are seen here, so the result depends on which notes
// have been fingered before this call.
Contrainte ContrainteLiens(PorteeHdl portee, int32_t i, Boolean jouee)
{
    Contrainte c;
    const EltPortee *e = Element(portee, i);
    if (!e || (*portee)->elements == nullptr || (*portee)->attributs == nullptr)
        return c;
    const int32_t hauteur = HauteurDoigtee(e, jouee);
    // The note ends an arc: the start's string, or, when it has none, room
    // below for it on the same string.
    PorteeHdl autre = nullptr;
    const uint32_t numero = GetNumeroLienFin(portee, i, &autre, kLienArc);
    if (numero != 0) {
        PorteeHdl source = autre ? autre : portee;
        const int32_t k = ChercheDebutLien(source, numero, nullptr, kLienArc);
        const EltPortee *debut = Element(source, k);
        // A link that leads back to the note itself is ignored.
        if (debut && debut->hauteur >= 0 && !(source == portee && k == i)) {
            const int8_t corde = (int8_t)GetCordeElement(debut);
            if (corde >= 0) {
                c.corde = corde;
            } else {
                c.finFenetre = true;
                // A note at 64 tied from a start at 60 needs fret 4 or higher: at fret 4 the start
                // falls on the open string, below that it wouldn't fit.
                c.minimum = std::max(c.minimum, hauteur - HauteurDoigtee(debut, jouee));
            }
        }
    }
    // The note starts a chain of arcs: the next note's string when it has
    // one; else every note of the chain will share this note's string.
    PorteeHdl s = portee;
    int32_t j = i;
    // The step limit ends the walk if the links form a loop.
    for (int32_t pas = 0; pas < 256; pas++) {
        PorteeHdl autreFin = nullptr;
        const uint32_t n = GetNumeroLienDebut(s, j, &autreFin, kLienArc);
        if (n == 0)
            break;
        PorteeHdl cible = autreFin ? autreFin : s;
        const int32_t k = ChercheFinLien(cible, n, nullptr, kLienArc);
        const EltPortee *fin = Element(cible, k);
        if (!fin || fin->hauteur < 0 || (cible == s && k == j) || (cible == portee && k == i))
            break;
        const int8_t corde = (int8_t)GetCordeElement(fin);
        if (corde >= 0) {
            // Only the directly linked note may impose its string, and the string from an incoming
            // arc goes first.
            if (pas == 0 && c.corde < 0)
                c.corde = corde;
            break;
        }
        c.minimum = std::max(c.minimum, hauteur - HauteurDoigtee(fin, jouee));
        c.finFenetre = true;
        s = cible;
        j = k;
    }
    return c;
}

// The least fret that keeps the note's ornaments on its string: its
// deepest step below the note.
int32_t MinimumOrnements(PorteeHdl portee, int32_t i)
{
    if ((*portee)->attributs == nullptr)
        return 0;
    const AttributsElement *a = GetAttributsElementIndex(portee, i);
    if (!a || !a->ornement.drapeau)
        return 0;
    int32_t m = 0;
    // Steps of -1, -3 and +2 give 3: the note must lie at least at fret 3 for the lowest step to
    // stay on the string.
    for (const int16_t d : a->decalagesOrnement)
        if (d != kPasDOrnement && -d > m)
            m = -d;
    return m;
}

// The highest fret the hand is sent to: the strings that play the note at
// or below it stay candidates, the others go; a note no string plays
// within it keeps only its lowest fret.
void GardeCasesSousPlafond(uint8_t *candidats, int32_t n, int32_t plafond)
{
    // Zero or less means no ceiling.
    if (plafond <= 0)
        return;
    int32_t plusBasse = -1;
    Boolean dessous = false;
    for (int32_t s = 0; s < n; s++) {
        if (candidats[s] == kSansCandidat)
            continue;
        const int32_t f = candidats[s] & (kSuiteAccord - 1);
        dessous = dessous || f <= plafond;
        // The comparison is strict, so with equal frets the lower string index is kept.
        if (plusBasse < 0 || f < (candidats[plusBasse] & (kSuiteAccord - 1)))
            plusBasse = s;
    }
    // A second pass is needed because dessous is known only once every string has been seen. With
    // a ceiling of 5, frets 3, 8 and 13 leave 3; frets 7 and 12 leave 7.
    for (int32_t s = 0; s < n; s++) {
        if (candidats[s] == kSansCandidat)
            continue;
        const int32_t f = candidats[s] & (kSuiteAccord - 1);
        if (dessous ? f > plafond : s != plusBasse)
            candidats[s] = kSansCandidat;
    }
}

} // namespace

// The same record field gives both the fret ceiling and the window length: 0 means no ceiling
// here, but a window of one note in FenetreDoigte.
int32_t PlafondCasesDoigte(int32_t fenetre) { return fenetre > 0 ? fenetre : 0; }

int32_t FenetreDoigte(int32_t fenetre)
{
    return fenetre <= 0 ? 1 : fenetre > kFenetreDoigteMax ? (int32_t)kFenetreDoigteMax : fenetre;
}

// Passing null brings back the default user check.
void SetTestAbandonDoigte(Boolean (*test)(void)) { sTestAbandon = test; }

// Counts the Recherche calls of the last run that got as far as searching; a run that returns
// earlier leaves the former count.
int32_t GetNbAppelsDoigte(void) { return sNbAppels; }

// Fingers the notes from left to right: each window is searched as a whole, only its first chord
// is written, and the next window starts after it with the resulting hand. Later notes thus weigh
// on a choice without being settled by it.
void DoigteAutomatique(PorteeHdl portee)
{
    TablaturePorteeHdl h = GetTablaturePortee(portee);
    if (!h)
        return;
    (*h)->valide = 1;
    PartitionHdl partition = (*portee)->partition;
    const Boolean jouee = (*h)->hauteurJouee == 1;
    if (jouee && partition)
        RecalculeCourbesNuances(partition);
    Run r;
    // The run works on its own copy of the record.
    r.t = **h;
    const TablaturePortee &t = r.t;

    // The staves: the staff alone, or every staff sharing the record, run
    // once for the first of them.
    std::vector<std::pair<PorteeHdl, int16_t>> portees;
    if (t.partage && partition) {
        for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
            PorteeHdl s = (*partition)->portees[k];
            if (GetTablaturePortee(s) == h)
                portees.push_back({s, k});
        }
        // A call for any other staff of the group stops here, so the shared notes aren't fingered
        // once per staff.
        if (portees.empty() || portees[0].first != portee)
            return;
    } else {
        portees.push_back({portee, 0});
    }
    std::vector<Entree> notes;
    for (const auto &p : portees)
        for (int32_t i = 0; Element(p.first, i); i++) {
            const EltPortee *e = Element(p.first, i);
            // Elements with a negative pitch other than the rest value take no part.
            if (e->hauteur >= 0 || e->hauteur == kHauteurSilence)
                notes.push_back({p.first, p.second, i, GetTempsElement(p.first, i),
                                 (int16_t)(e->hauteur >= 0 ? HauteurDoigtee(e, jouee) : e->hauteur)});
        }
    if (notes.empty())
        return;
    // Notes starting together must be neighbours, since the chord test below looks only at the
    // next entry. Within a staff the highest pitch comes first.
    std::stable_sort(notes.begin(), notes.end(), [](const Entree &a, const Entree &b) {
        if (a.debut != b.debut)
            return a.debut < b.debut;
        if (a.indexPortee != b.indexPortee)
            return a.indexPortee < b.indexPortee;
        return a.hauteur > b.hauteur;
    });
    r.n = t.nbCordes < 0 ? 0 : std::min<int32_t>(t.nbCordes, kNbCordesTablature);
    if (r.n == 0)
        return;
    r.w = FenetreDoigte(t.fenetre);
    SetCurseur(kCurseurOccupe);
    // Old strings are wiped before any search, so that a string found later belongs to a fixed
    // note or to one this run has already placed.
    for (const Entree &n : notes) {
        EltPortee *e = Element(n.portee, n.index);
        if (e->hauteur >= 0 && !EstFixee(e))
            SetCordeCaseElement(e, 0xFF, 0xFF);
    }
    // Each negative cost is offset by the most it can take off one note; a change can touch all n
    // strings. With coutCase -2, coutChangement -1 and 6 strings, base becomes 8.
    if (t.coutCase < 0)
        r.base -= t.coutCase;
    if (t.coutChangement < 0)
        r.base -= t.coutChangement * r.n;
    if (t.coutCordeVide < 0)
        r.base -= t.coutCordeVide;

    // Per string: the lowest pitch, the frets, the first fret, the least
    // fret (a diatonic neck has no one-semitone fret).
    const int32_t capo = CapoDemiTons(&t);
    int32_t grave[kNbCordesTablature], cases[kNbCordesTablature], premiere[kNbCordesTablature];
    for (int32_t s = 0; s < r.n; s++) {
        premiere[s] = (int16_t)t.cordes[s].premiereCase;
        // The capo raises only the strings that begin below it.
        grave[s] = (int16_t)t.cordes[s].hauteur + (premiere[s] < capo ? capo : 0);
        cases[s] = (int16_t)t.cordes[s].nbCases;
    }
    const int32_t minimum = t.mode == kModeTabDiatonique ? 2 : 0;
    const int32_t plafond = PlafondCasesDoigte(t.fenetre);

    r.candidats.assign((size_t)(r.w * r.n), kSansCandidat);
    r.injouable.assign((size_t)r.w, 0);
    // Maps each column of the window to its index in notes.
    std::vector<size_t> colonnes((size_t)r.w);
    Main main;
    sNbAppels = 0;
    size_t k = 0;
    while (k < notes.size()) {
        EltPortee *e = Element(notes[k].portee, notes[k].index);
        if (e->hauteur == kHauteurSilence) {
            SetCordeCaseElement(e, 0xFF, kCaseSilence);
            // A rest frees the hand: the next note starts with no previous strings and a span of
            // 0-0.
            main = Main();
            k++;
            continue;
        }
        // Notes that have a string are stepped over and leave the hand as it was.
        if (EstFixee(e) || (int8_t)GetCordeElement(e) >= 0) {
            k++;
            continue;
        }
        // The window: up to W notes from here, before a rest or a fixed
        // note.
        r.nbColonnes = 0;
        std::fill(r.candidats.begin(), r.candidats.end(), (uint8_t)kSansCandidat);
        std::fill(r.injouable.begin(), r.injouable.end(), (uint8_t)0);
        for (size_t j = k; j < notes.size() && r.nbColonnes < r.w; j++) {
            const EltPortee *n = Element(notes[j].portee, notes[j].index);
            if (n->hauteur < 0 || EstFixee(n))
                break;
            const int32_t c = r.nbColonnes++;
            colonnes[(size_t)c] = j;
            const Boolean suite = j + 1 < notes.size() && notes[j + 1].debut == notes[j].debut;
            // Such a short note gets the chord flag as well, so it is placed together with the
            // note after it, on another string, and the change cost waits.
            const Boolean bref = t.notesBreves && n->duree < kCroche && (n->drapeaux & kDrapeauBref);
            const Boolean flageolet =
                t.flageolets == 1 && (n->styleTete == kStyleFlageoletBref || n->styleTete == kStyleFlageoletLong);
            const Contrainte liens =
                t.mode == kModeTabLigneUnique ? Contrainte() : ContrainteLiens(notes[j].portee, notes[j].index, jouee);
            const int32_t plancher = std::max(liens.minimum, MinimumOrnements(notes[j].portee, notes[j].index));
            const int32_t hauteur = notes[j].hauteur;
            Boolean jouable = false;
            for (int32_t s = 0; s < r.n; s++) {
                if (liens.corde >= 0 && s != liens.corde)
                    continue;
                const int32_t vide = (int16_t)t.cordes[s].hauteur;
                // Harmonics are measured from the string's own pitch, without the capo; an octave
                // above it is taken directly as fret 12.
                const int32_t f = flageolet ? (hauteur == vide + 12 ? 12 : FlageoletVersCase(vide, hauteur))
                                            : hauteur - grave[s];
                // Frets count from 0 to cases - 1. With a minimum of 2, fret 1 is refused while
                // the open string stays allowed.
                if (f < 0 || f < plancher || (f != 0 && f < minimum) || f >= cases[s])
                    continue;
                // On a string whose premiereCase is 5, the second fret is stored as 7, but open
                // stays 0.
                const int32_t absolue = flageolet ? f : f == 0 ? 0 : f + premiere[s];
                // The fret has to fit in the 7 bits below the chord flag.
                if (absolue >= kSuiteAccord)
                    continue;
                r.candidats[(size_t)(c * r.n + s)] = (uint8_t)(absolue | (suite || bref ? kSuiteAccord : 0));
                jouable = true;
            }
            if (!jouable) {
                // The column stays in the window so that the search can step over it and the main
                // loop can move past the note.
                r.injouable[(size_t)c] = 1;
                break;
            }
            GardeCasesSousPlafond(&r.candidats[(size_t)(c * r.n)], r.n, plafond);
            // The linked note's candidates depend on the string this note gets, which is written
            // only after the search, so the window can't reach beyond it.
            if (liens.finFenetre)
                break;
        }
        r.chemin.assign((size_t)r.w + 1, kAucun);
        r.meilleur.assign((size_t)r.w + 1, kAucun);
        r.premier.assign((size_t)r.w + 1, kAucun);
        r.meilleurCout = kCoutInitial;
        r.apres = main;
        const Boolean trouve = Recherche(r, main.precedent, main.bas, main.haut, main.accord, 0, 0);
        // Chords already written keep their strings; the notes not reached stay without one.
        if (r.abandon)
            break;
        // Only the window's first chord is kept.
        int32_t c = 0;
        for (;;) {
            const size_t j = colonnes[(size_t)c];
            // When no path cost less than kCoutInitial, the first string tried still gives the
            // note a place.
            const uint16_t v = r.meilleur[(size_t)c] != kAucun ? r.meilleur[(size_t)c] : r.premier[(size_t)c];
            Boolean suite = false;
            if (!r.injouable[(size_t)c] && v != kAucun) {
                const int32_t s = v >> 8;
                SetCordeCaseElement(Element(notes[j].portee, notes[j].index), (uint8_t)s, (uint8_t)(v & 0xFF));
                // The chord flag of the chosen candidate tells whether the next column belongs to
                // the same chord.
                suite = (r.candidats[(size_t)(c * r.n + s)] & kSuiteAccord) != 0;
            }
            c++;
            if (!suite || c >= r.nbColonnes)
                break;
        }
        // Without a full path apres describes nothing new, so the hand stays as it was.
        if (trouve)
            main = r.apres;
        // c is at least 1 here, so k moves forward on every pass and the loop ends.
        k = colonnes[(size_t)(c - 1)] + 1;
    }
    sNbAppels = r.appels;
    SetCurseur(kCurseurSansPartition);
}
