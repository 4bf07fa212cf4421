// Chord kinds and their degrees, the chord-text reader into chord symbols,
// dynamics names and clef positions.
#include "BreGenresAccords.h"

#include "Memory.h"

#include <ctype.h>
#include <initializer_list>
#include <stdio.h>
#include <string.h>
#include <strings.h>

namespace {

// Interval pattern fields: third, fifth, sixth, seventh, ninth, eleventh,
// thirteenth; each an alteration or one of these codes.
enum { kNonPrecise = -9999, kOptionnel = -9998, kSans = -9997 };
enum { kTierce = 0, kQuinte, kSixte, kSeptieme, kNeuvieme, kOnzieme, kTreizieme, kNbChamps };

// In a suffix, N leaves the field as it is, O marks it as tolerated without asking for it, and X
// says outright that the tone is absent.
constexpr int32_t N = kNonPrecise, O = kOptionnel, X = kSans;

// Chord degree of a pattern field, by field index. A third of -2 or 1 is written as degree 2 or 4
// instead, so go through degreDe or the same tests before using this table for the third.
const int16_t kDegreChamp[kNbChamps] = {3, 5, 6, 7, 9, 11, 13};

// A kind is its number, its reference pattern, and its spellings separated by '|'. The spellings
// count just in the scoring of LitSymbole, which copies one at a time into a 16-byte buffer, so
// keep them under 16 bytes. A third of -2 is the second of a sus2, and 1 the fourth of a sus4.
struct GenreAccord {
    int32_t genre;
    int32_t motif[kNbChamps];
    const char *noms;
};

// In the order searched: the first exact match wins, and so does the
// first of equal scores.
const GenreAccord kGenres[] = {
    {32, {X, X, X, X, X, X, X}, "alt|Alt"},
    {1, {0, 0, X, X, X, X, X}, "maj|Maj|M"},
    {2, {-1, 0, X, X, X, X, X}, "m|min|mi|Min"},
    {23, {-2, 0, X, X, X, X, X}, "sus2|Sus2"},
    {24, {1, 0, X, X, X, X, X}, "sus4|Sus4|sus"},
    {4, {-1, -1, X, X, X, X, X}, "dim|Dim"},
    {3, {0, 1, X, X, X, X, X}, "Aug|aug|+5|#5"},
    {12, {0, 0, 0, X, X, X, X}, "6"},
    {8, {-1, -1, X, -2, X, X, X}, "dim7|Dim7|\xC2\xBA" "7"},
    {10, {-1, -1, X, -1, X, X, X}, "m7-5|m7b5"},
    {5, {0, 0, X, -1, X, X, X}, "7"},
    {9, {0, 1, X, -1, X, X, X}, "Aug7|aug7"},
    {16, {-1, 0, X, -1, 0, X, X}, "m9"},
    {14, {0, 0, X, -1, 0, X, X}, "9"},
    {17, {0, 0, X, -1, 0, 0, X}, "11"},
    {20, {0, 0, X, -1, 0, 0, 0}, "13"},
    {7, {-1, 0, X, -1, X, X, X}, "m7|min7"},
    {6, {0, 0, X, 0, X, X, X}, "M7|Maj7|maj7"},
    {11, {-1, 0, X, 0, X, X, X}, "mMaj7|mM7"},
    {13, {-1, 0, 0, X, X, X, X}, "m6|min6|Min6"},
    {15, {0, 0, X, 0, 0, X, X}, "Maj9|maj9|M9"},
    {18, {0, 0, X, 0, 0, 0, X}, "Maj11|maj11|M11"},
    {19, {-1, 0, X, -1, 0, 0, X}, "m11|min11|Min11"},
    {21, {0, 0, X, 0, 0, 0, 0}, "Maj13|maj13|M13"},
    {22, {-1, 0, X, -1, 0, 0, 0}, "m13|min13|Min13"},
    {30, {X, 0, X, X, X, X, X}, "5"},
};
constexpr int kNbGenres = (int)(sizeof kGenres / sizeof *kGenres);

// nullptr when the number is not in kGenres; the caller must cope with that.
const GenreAccord *ChercheGenre(int32_t genre)
{
    for (const GenreAccord &g : kGenres)
        if (g.genre == genre)
            return &g;
    return nullptr;
}

// A token overlays its pattern on the chord being read. "Cm7" has no token of its own for "m7":
// "m" sets the third to -1, then "7" sets the seventh to -1 and rules out the ninth and eleventh,
// which ends as kind 7.
struct SuffixeAccord {
    const char *texte;
    int32_t motif[kNbChamps];
};

// Tried in this order at each position; longer tokens come before the
// tokens they begin with.
const SuffixeAccord kSuffixes[] = {
    {"omit5", {N, X, N, N, N, N, N}},   {"Omit5", {N, X, N, N, N, N, N}},
    {"add11", {N, N, N, O, O, 0, N}},   {"Add11", {N, N, N, O, O, 0, N}},
    {"Maj11", {N, N, N, 0, N, 0, N}},   {"maj11", {N, N, N, 0, N, 0, N}},
    {"Maj13", {N, N, N, 0, N, N, 0}},   {"maj13", {N, N, N, 0, N, N, 0}},
    {"min13", {-1, N, N, N, N, N, 0}},  {"Min13", {-1, N, N, N, N, N, 0}},
    {"add9", {N, N, N, O, 0, N, N}},    {"Add9", {N, N, N, O, 0, N, N}},
    {"7aug", {N, 1, N, -1, N, N, N}},   {"7Aug", {N, 1, N, -1, N, N, N}},
    {"maj7", {N, N, N, 0, N, N, N}},    {"Maj7", {N, N, N, 0, N, N, N}},
    {"maj9", {N, N, N, 0, 0, N, N}},    {"Maj9", {N, N, N, 0, 0, N, N}},
    {"2no3", {-2, N, N, N, N, N, N}},   {"sus2", {-2, N, N, N, N, N, N}},
    {"Sus2", {-2, N, N, N, N, N, N}},   {"sus4", {1, N, N, N, N, N, N}},
    {"Sus4", {1, N, N, N, N, N, N}},    {"m7-5", {-1, -1, N, -1, N, N, N}},
    {"m7b5", {-1, -1, N, -1, N, N, N}}, {"dim7", {-1, -1, N, -2, N, N, N}},
    {"Dim7", {-1, -1, N, -2, N, N, N}}, {"aug7", {N, 1, N, -1, N, N, N}},
    {"Aug7", {N, 1, N, -1, N, N, N}},   {"mi13", {-1, N, N, N, N, N, 0}},
    {"Mi13", {-1, N, N, N, N, N, 0}},   {"\xC2\xBA" "7", {-1, -1, N, -2, N, N, N}},
    {"ma7", {N, N, N, 0, N, N, N}},     {"Ma7", {N, N, N, 0, N, N, N}},
    {"min", {-1, N, N, N, N, N, N}},    {"maj", {N, N, N, N, N, N, N}},
    {"Maj", {N, N, N, N, N, N, N}},     {"add", {N, N, N, O, O, O, O}},
    {"Add", {N, N, N, O, O, O, O}},     {"sus", {1, N, N, N, N, N, N}},
    {"Sus", {1, N, N, N, N, N, N}},     {"dim", {-1, -1, N, N, N, N, N}},
    {"Dim", {-1, -1, N, N, N, N, N}},   {"aug", {N, 1, N, N, N, N, N}},
    {"Aug", {N, 1, N, N, N, N, N}},     {"7+5", {N, 1, N, -1, N, N, N}},
    {"7#5", {N, 1, N, -1, N, N, N}},    {"7b9", {N, N, N, -1, -1, N, N}},
    {"M13", {N, N, N, 0, N, N, 0}},     {"m13", {-1, N, N, N, N, N, 0}},
    {"M7", {N, N, N, 0, N, N, N}},      {"mi", {-1, N, N, N, N, N, N}},
    {"-5", {N, -1, N, N, N, N, N}},     {"b5", {N, -1, N, N, N, N, N}},
    {"5b", {N, -1, N, N, N, N, N}},     {"+5", {N, 1, N, N, N, N, N}},
    {"#5", {N, 1, N, N, N, N, N}},      {"7+", {N, 1, N, -1, N, N, N}},
    {"+7", {N, 1, N, -1, N, N, N}},     {"b9", {N, N, N, N, -1, N, N}},
    {"-9", {N, N, N, N, -1, N, N}},     {"9+", {N, 1, N, N, 0, N, N}},
    {"#9", {N, N, N, N, 1, N, N}},      {"b11", {N, N, N, N, N, -1, N}},
    {"#11", {N, N, N, N, N, 1, N}},     {"11", {N, N, N, N, N, 0, N}},
    {"b13", {N, N, N, N, N, N, -1}},    {"#13", {N, N, N, N, N, N, 1}},
    {"13", {N, N, N, N, N, N, 0}},      {"m2", {-1, N, N, X, 0, N, N}},
    {"\xC2", {-1, -1, N, N, N, N, N}},  {"m", {-1, N, N, N, N, N, N}},
    {"5", {X, 0, N, N, N, N, N}},       {"6", {N, N, 0, X, N, N, N}},
    {"+", {N, 1, N, N, N, N, N}},       {"7", {N, N, N, -1, X, X, N}},
    {"9", {N, N, N, N, 0, X, N}},       {"-", {-1, N, N, N, N, N, N}},
    {"Alt", {X, X, X, X, X, X, X}},     {"alt", {X, X, X, X, X, X, X}},
    {"2", {N, N, N, O, 0, N, N}},       {"b4", {N, N, N, N, N, -1, N}},
    {"#4", {N, N, N, N, N, 1, N}},      {"4", {N, N, N, O, O, 0, N}},
};
// Adding or removing a token means changing this count as well.
static_assert(sizeof kSuffixes / sizeof *kSuffixes == 84, "84 suffix tokens");

// The length of the text a token matches at p ("(" and ")" of the text
// skipped), 0 when it does not match.
int32_t LongueurJeton(const char *p, const char *jeton)
{
    const char *t = p;
    for (const char *j = jeton; *j; j++) {
        // Parentheses are skipped before a character, not after the last one, so "(b5)" matches
        // "b5" with length 3 and leaves the ")" to the caller. The length counts text bytes,
        // skipped parentheses included, and so can exceed the token's own.
        while (*t == '(' || *t == ')')
            t++;
        if (!*t || *t != *j)
            return 0;
        t++;
    }
    return (int32_t)(t - p);
}

// The first token of the table that matches at p, which is why the table's order decides between
// "m7b5" and "m". *longueur is written only on a match.
const SuffixeAccord *JetonEn(const char *p, int32_t *longueur)
{
    for (const SuffixeAccord &s : kSuffixes)
        if (const int32_t n = LongueurJeton(p, s.texte)) {
            *longueur = n;
            return &s;
        }
    return nullptr;
}

// kSans counts as given: the text has settled that the tone is absent, so the defaults must not
// fill it in. Present is the stricter test, true just for a tone that sounds.
Boolean Donne(int32_t v) { return v != kNonPrecise && v != kOptionnel; }
Boolean Present(int32_t v) { return Donne(v) && v != kSans; }

// Copies n bytes, cut to kTailleTexteSymbole - 1, and ends them with a zero. dst must hold the cut
// length plus that zero.
void Copie(char *dst, const char *debut, size_t n)
{
    if (n >= (size_t)kTailleTexteSymbole)
        n = kTailleTexteSymbole - 1;
    memcpy(dst, debut, n);
    dst[n] = 0;
}

// A folded letter of the text at p (ASCII, or a UTF-8 accented Latin
// letter), upper case; 0 when none. *n receives the bytes read.
char LettreRepliee(const char *p, int32_t *n)
{
    const unsigned char c = (unsigned char)p[0];
    if (c < 0x80) {
        *n = 1;
        return isalpha(c) ? (char)toupper(c) : 0;
    }
    // Reading the second byte stays inside the text: the first is not zero here, so at worst this
    // is the terminator, which fails the range test.
    const unsigned char d = (unsigned char)p[1];
    if (c == 0xC3 && d >= 0x80 && d <= 0xBF) {
        *n = 2;
        // Indexed by the second byte less 0x80, so it needs its 64 entries. The two that are not
        // letters match no chord letter in LitRacineAccord.
        static const char kRepli[] = "AAAAAAACEEEEIIII" "DNOOOOO*OUUUUYPS" "AAAAAAACEEEEIIII" "DNOOOOO/OUUUUYPY";
        return kRepli[d - 0x80];
    }
    return 0;
}

// One chord symbol at *p, which moves past it; false when none reads.
Boolean LitSymbole(const char **p, SymboleAccord *s)
{
    // Zeroed first, then the change slots are marked unused and the bass set to -1, since 0 is a
    // valid letter (C). CvtNomEnSymboles relies on basse >= 0 to know that a bass was read.
    memset(s, 0, sizeof *s);
    for (ChangementSymbole &c : s->degres)
        c.type = kChangementInutilise;
    s->basse = -1;
    const char *c = *p;
    while (*c == ' ')
        c++;
    // Without this test a leading 'b' would be folded to upper case and read as the root B.
    if (*c == 'b' || *c == '#' || !*c)
        return false;
    const char *debutTexte = c;
    int32_t motif[kNbChamps];
    for (int32_t &v : motif)
        v = kNonPrecise;
    // The no-chord mark takes the whole rest of the text as its own, so nothing is left for a
    // further symbol.
    if (strncasecmp(c, "N.C.", 4) == 0) {
        s->racine = kRacineSansAccord;
        s->genre = kGenreSansAccord;
        c += 4;
        Copie(s->texteGenre, c, strlen(c));
        Copie(s->texte, debutTexte, strlen(debutTexte));
        *p = c + strlen(c);
        return true;
    }
    Boolean syllabe = false;
    const int16_t racine = LitRacineAccord(&c, &syllabe);
    if (racine < 0)
        return false;
    s->racine = racine;
    s->racineSyllabe = syllabe ? 1 : 0;
    // Accidentals next to the root are taken before any suffix: "Cb5" is C flat followed by the
    // token "5", while "C(b5)" is C with a lowered fifth. A sharp then a flat cancel to 0.
    if (*c == '#') {
        s->alterationRacine = 1;
        c++;
    }
    if (*c == 'b') {
        s->alterationRacine = (int16_t)(s->alterationRacine - 1);
        c++;
    }
    const char *debutGenre = c;
    // The suffix tokens.
    for (;;) {
        while (*c == ' ')
            c++;
        // The '/' may join two suffixes, as in "6/9", or introduce the bass. It is skipped on
        // trial, and if no token follows, the position goes back so that the bass reader below
        // finds it.
        const char *reprise = c;
        while (*c == '(' || *c == ')' || *c == '/')
            c++;
        int32_t n = 0;
        const SuffixeAccord *j = *c ? JetonEn(c, &n) : nullptr;
        if (!j) {
            c = reprise;
            break;
        }
        // A definite value replaces what earlier tokens set, so the last one wins: in "9#11" the
        // "9" rules the eleventh out and "#11" then sets it to 1. An optional mark yields to
        // anything already there.
        for (int k = 0; k < kNbChamps; k++) {
            const int32_t v = j->motif[k];
            if (v == kNonPrecise)
                continue;
            if (v == kOptionnel) {
                if (motif[k] == kNonPrecise)
                    motif[k] = kOptionnel;
                continue;
            }
            motif[k] = v;
        }
        c += n;
    }
    const char *finGenre = c;
    // The kind's text drops its trailing spaces but keeps its parentheses; the scoring below
    // compares spellings with it.
    while (finGenre > debutGenre && finGenre[-1] == ' ')
        finGenre--;
    Copie(s->texteGenre, debutGenre, (size_t)(finGenre - debutGenre));

    // Defaults of the tones the text leaves open.
    if (motif[kTierce] == kNonPrecise)
        motif[kTierce] = 0;
    // With the fifth left open it is perfect, and a sixth the text does not mention is absent. A
    // sixth set by "6" is kept, which is how "C6" reaches kind 12.
    if (motif[kQuinte] == kNonPrecise) {
        motif[kQuinte] = 0;
        if (motif[kSixte] == kNonPrecise)
            motif[kSixte] = kSans;
    } else if (motif[kSixte] == kOptionnel) {
        motif[kSixte] = kSans;
    }
    // A higher extension brings the lower ones the text leaves open: "C13" gets an eleventh and a
    // ninth of 0, then a seventh of -1 below, which is kind 20. This must run before the seventh
    // is settled, since that depends on the ninth being present.
    if (Donne(motif[kTreizieme])) {
        if (motif[kOnzieme] == kNonPrecise)
            motif[kOnzieme] = 0;
        if (motif[kNeuvieme] == kNonPrecise)
            motif[kNeuvieme] = 0;
    } else if (Donne(motif[kOnzieme])) {
        if (motif[kNeuvieme] == kNonPrecise)
            motif[kNeuvieme] = 0;
    } else if (!Donne(motif[kNeuvieme])) {
        if (!Donne(motif[kSeptieme]))
            motif[kSeptieme] = kSans;
        motif[kNeuvieme] = kSans;
    }
    // This separates "C9" from "Cadd9". The "9" leaves the seventh open, so it becomes -1; "add9"
    // marks it optional, so it becomes absent. The ninth of "add11" goes the same way.
    if (Present(motif[kNeuvieme]) || Present(motif[kOnzieme]) || Present(motif[kTreizieme])) {
        if (motif[kSeptieme] == kNonPrecise)
            motif[kSeptieme] = -1;
        if (motif[kSeptieme] == kOptionnel)
            motif[kSeptieme] = kSans;
        if (motif[kNeuvieme] == kOptionnel)
            motif[kNeuvieme] = kSans;
    }
    for (int k : {kOnzieme, kTreizieme})
        if (!Donne(motif[k]))
            motif[k] = kSans;

    // The bass.
    if (*c == '/') {
        // A bass that does not read rejects the symbol as a whole, and *p is left where it was.
        const char *b = c + 1;
        Boolean s2 = false;
        const int16_t basse = LitRacineAccord(&b, &s2);
        if (basse < 0)
            return false;
        s->basse = basse;
        if (*b == '#') {
            s->alterationBasse = 1;
            b++;
        } else if (*b == 'b') {
            s->alterationBasse = -1;
            b++;
        }
        c = b;
    }
    Copie(s->texte, debutTexte, (size_t)(c - debutTexte));
    *p = c;

    // The kind: an exact pattern, else the best score.
    const GenreAccord *choisi = nullptr;
    // The comparison is field by field on the raw values, so the defaults above have to run first:
    // plain "C" equals kind 1 only once its open fields are 0 or kSans.
    for (const GenreAccord &g : kGenres)
        if (memcmp(g.motif, motif, sizeof motif) == 0) {
            choisi = &g;
            break;
        }
    if (!choisi) {
        // The score ranks in three levels. An equal field is worth 1000, more than the best
        // spelling (5 letters at the start, 500); a spelling is worth at least 1, more than the
        // weights together (0.635), which just break ties by the lower tone. A longer spelling or
        // more fields would need these scales checked again.
        static const double kPoids[kNbChamps] = {0.32, 0.16, 0.08, 0.04, 0.02, 0.01, 0.005};
        // Starting below 0 makes the first kind a candidate whatever its score, so choisi is not
        // null after the loop.
        double meilleur = -1;
        for (const GenreAccord &g : kGenres) {
            double score = 0;
            const char *nom = g.noms;
            while (*nom) {
                const char *fin = strchr(nom, '|');
                const size_t n = fin ? (size_t)(fin - nom) : strlen(nom);
                char un[16];
                Copie(un, nom, n < sizeof un ? n : sizeof un - 1);
                double v = 0;
                if (strncmp(s->texteGenre, un, strlen(un)) == 0)
                    v = 100.0 * (double)strlen(un);
                else if (strstr(s->texteGenre, un))
                    v = (double)strlen(un);
                if (v > score)
                    score = v;
                nom = fin ? fin + 1 : nom + n;
            }
            // For "Cadd9", kinds 1 and 14 both share 6 fields; "9" found in the text gives kind 14
            // one more point, 6001.595 against 6000.615. The seventh is then removed as a change.
            for (int k = 0; k < kNbChamps; k++)
                if (g.motif[k] == motif[k])
                    score += 1000 + kPoids[k];
            if (score > meilleur) {
                meilleur = score;
                choisi = &g;
            }
        }
    }
    s->genre = choisi->genre;
    if (s->genre == kGenreAutre)
        return true;

    // What the text changes in its kind.
    int nb = 0;
    auto change = [&](int16_t degre, int32_t type, int32_t alteration) {
        // Changes beyond the record's room are dropped, in the order of the pattern fields, so the
        // highest tones go first.
        if (nb >= kMaxChangementsSymbole)
            return;
        s->degres[nb++] = ChangementSymbole{degre, type, (int16_t)alteration};
    };
    // The degree a third or seventh value stands for, and its alteration.
    auto degreDe = [](int k, int32_t v, int32_t *alteration) -> int16_t {
        *alteration = v;
        if (k == kTierce && v == -2) {
            *alteration = 0;
            return 2;
        }
        if (k == kTierce && v == 1) {
            *alteration = 0;
            return 4;
        }
        if (k == kSeptieme && v == -2) {
            *alteration = 0;
            return 6;
        }
        return kDegreChamp[k];
    };
    // Writes the gap between the kind and the text as changes, which CvtSymboleEnDegres later
    // replays on the same kind.
    for (int k = 0; k < kNbChamps; k++) {
        const int32_t a = choisi->motif[k], b = motif[k];
        if (a == b)
            continue;
        int32_t altA = 0, altB = 0;
        const int16_t dA = Present(a) ? degreDe(k, a, &altA) : 0;
        const int16_t dB = Present(b) ? degreDe(k, b, &altB) : 0;
        // The two sides can differ in how they say absent, kSans against kNonPrecise, as the sixth
        // of "C7#5" does; that is no change.
        if (!dA && !dB)
            continue;
        if (dA && !dB) {
            change(dA, kChangementRetire, 0);
        } else if (!dA && dB) {
            // "C7b9" takes kind 5, which has no ninth, so a ninth of -1 is added.
            change(dB, kChangementAjoute, altB);
        } else if (dA == dB && (altB - altA == 1 || altB - altA == -1)) {
            // A shift of one semitone on the same degree: "C13b9" takes kind 20 and alters its
            // ninth by -1.
            change(dA, kChangementAltere, altB - altA);
        } else {
            // Otherwise the tone is replaced. "C7sus4" takes kind 5, removes degree 3 and adds
            // degree 4.
            change(dA, kChangementRetire, 0);
            change(dB, kChangementAjoute, altB);
        }
    }
    return true;
}

// A dynamic's code is its index here plus 5, from "ppp" at 5 to "rfz" at 28. Reordering or
// inserting names changes the codes.
const char *const kNomsNuances[] = {"ppp",  "pp",     "p",     "mp",   "mf",    "f",    "ff",  "fff",
                                    "sf",   "fz",     "fp",    "fpp",  "sfz",   "sffz", "sfpp", "sfp",
                                    "pppppp", "ppppp", "pppp", "ffffff", "fffff", "ffff", "rf", "rfz"};
constexpr int16_t kPremiereNuance = 5;
constexpr int16_t kNbNuances = (int16_t)(sizeof kNomsNuances / sizeof *kNomsNuances);

// Semitones above C of the letters C to B.
const int16_t kDemiTonsLettre[7] = {0, 2, 4, 5, 7, 9, 11};
// Letter of a pitch class when black keys are spelled as sharps: class 1 gives 0 (C), class 6
// gives 3 (F). kNoire tells which classes those are.
const int16_t kLettreDieses[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
const int16_t kNoire[12] = {0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0};

// Division and remainder rounding down, for a positive b. DivBas(-1, 7) is -1 and ModBas(-1, 7) is
// 6, where the language's own operators would give 0 and -1, a bad index into the tables above.
int32_t DivBas(int32_t a, int32_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int32_t ModBas(int32_t a, int32_t b) { return a - DivBas(a, b) * b; }

} // namespace

// ---------------------------------------------------------------- degrees

void CvtSymboleEnDegres(const SymboleAccord *symbole, int16_t degres[kNbDegresAccord])
{
    // The array is indexed by the degree itself, so a seventh sits at 7. The kind fills no entry
    // for the root, and a null symbol leaves the array wholly absent.
    for (int k = 0; k < kNbDegresAccord; k++)
        degres[k] = kDegreAbsent;
    if (!symbole)
        return;
    // Kind 0 is read as major. A number missing from the table adds no degrees, but the changes
    // below still apply.
    const GenreAccord *g = ChercheGenre(symbole->genre == 0 ? 1 : symbole->genre);
    if (g) {
        for (int k = 0; k < kNbChamps; k++) {
            const int32_t v = g->motif[k];
            if (!Present(v))
                continue;
            // A suspended third moves to the degree it sounds as: kind 23 fills degree 2 and kind
            // 24 degree 4, with degree 3 left absent.
            if (k == kTierce && v == -2)
                degres[2] = 0;
            else if (k == kTierce && v == -3)
                degres[2] = -1;
            else if (k == kTierce && v == 1)
                degres[4] = 0;
            else
                degres[kDegreChamp[k]] = (int16_t)v;
        }
    }
    for (const ChangementSymbole &c : symbole->degres) {
        // Keeps the index inside the array, and passes over unused slots, whose degree LitSymbole
        // zeroed.
        if (c.degre < 1 || c.degre > 13)
            continue;
        int16_t &d = degres[c.degre];
        if (c.type == kChangementAltere)
            // Altering a degree the kind lacks gives that alteration of it
            // rather than a value below the absent mark.
            d = (int16_t)(d == kDegreAbsent ? c.alteration : d + c.alteration);
        else if (c.type == kChangementRetire)
            d = kDegreAbsent;
        else if (c.type == kChangementAjoute)
            d = c.alteration;
    }
}

// ------------------------------------------------------------ chord texts

int16_t LitRacineAccord(const char **position, Boolean *syllabe)
{
    // Returns the letter from 0 (C) to 6 (B), and moves *position past it only on success; on -1
    // the position is unchanged. Accidentals are left to the caller.
    if (syllabe)
        *syllabe = false;
    if (!position || !*position)
        return -1;
    const char *p = *position;
    // Works because suffix tokens start right after a one-letter root: "Fadd9" has "add9" after
    // the F, so it is F, while "Fa7" has no token at "a7" and stays the syllable.
    auto suffixeApres = [](const char *q) {
        int32_t n = 0;
        return *q && JetonEn(q, &n) != nullptr;
    };
    struct Syllabe {
        const char *texte;
        int16_t lettre;
    };
    static const Syllabe kSyllabes[] = {{"do", 0}, {"re", 1}, {"r\xC3\xA9", 1}, {"mi", 2},
                                        {"fa", 3}, {"sol", 4}, {"la", 5},        {"si", 6}};
    for (const Syllabe &s : kSyllabes) {
        const size_t n = strlen(s.texte);
        // The second test accepts the accented syllable with its accented letter in either case,
        // which strncasecmp need not fold. "sol" has 3 bytes too, so the accented entry must stay
        // before it in the table.
        if (strncasecmp(p, s.texte, n) != 0 && !(n == 3 && tolower((unsigned char)p[0]) == 'r' &&
                                                  (unsigned char)p[1] == 0xC3 && ((unsigned char)p[2] | 0x20) == 0xA9))
            continue;
        // "Domit5", "Fadd9": the letter and a suffix, not the syllable.
        if ((s.lettre == 0 || s.lettre == 3) && suffixeApres(p + 1))
            break;
        if (syllabe)
            *syllabe = true;
        *position = p + n;
        return s.lettre;
    }
    int32_t n = 0;
    const char l = LettreRepliee(p, &n);
    static const char kLettres[] = "CDEFGAB";
    // The test on l matters: strchr would find a 0 at the string's terminator and return it as an
    // eighth letter.
    const char *t = l ? strchr(kLettres, l) : nullptr;
    if (!t)
        return -1;
    *position = p + n;
    return (int16_t)(t - kLettres);
}

// Adds the symbols read to liste, or to a new handle that the caller then owns. nullptr means
// nothing was read or memory ran out. Text left unread after the first symbol does not make the
// call fail.
Handle CvtNomEnSymboles(const char *texte, Handle liste, Boolean)
{
    if (!texte)
        return nullptr;
    // The size on entry, so that a failure part way can take back the records already added and
    // leave the caller's list as it was.
    const Size avant = liste ? GetHandleSize(liste) : 0;
    Handle h = liste;
    const char *p = texte;
    SymboleAccord s;
    if (!LitSymbole(&p, &s))
        return nullptr;
    Handle suite = AjouteSymbole(h, &s);
    if (!suite)
        return nullptr;
    h = suite;
    // Text after a bass that reads as chord symbols makes further records.
    for (int garde = 0; s.basse >= 0 && *p && garde < 64; garde++) {
        const char *q = p;
        while (*q == ' ')
            q++;
        const char *r = q;
        if (!*q || !LitSymbole(&r, &s) || r == q)
            break;
        if (!AjouteSymbole(h, &s)) {
            if (liste)
                SetHandleSize(liste, avant);
            else
                DisposeHandleMem(h);
            return nullptr;
        }
        p = r;
    }
    return h;
}

Boolean EstNomAccord(const char *texte, Boolean accepteSyllabes, Boolean exactementUn)
{
    // Reads the text into a list of its own, freed before returning. The syllable test looks at
    // the roots; a bass written as a syllable does not count.
    Handle h = CvtNomEnSymboles(texte, nullptr, false);
    if (!h)
        return false;
    const int32_t n = GetNbSymboles(h);
    Boolean oui = n >= 1 && (!exactementUn || n == 1);
    if (oui && !accepteSyllabes)
        for (int32_t i = 0; i < n; i++)
            if (((const SymboleAccord *)*h)[i].racineSyllabe)
                oui = false;
    DisposeSymboles(h);
    return oui;
}

int32_t GetNbSymboles(Handle liste)
{
    // The list has no count of its own: it is a packed array of records, and the handle's size
    // gives the number.
    return liste ? (int32_t)(GetHandleSize(liste) / (Size)sizeof(SymboleAccord)) : 0;
}

// Returns the list to use from now on. A nullptr after a failed append does not free liste, so
// keep the old handle until the result is checked. A null symbol gives liste back unchanged.
Handle AjouteSymbole(Handle liste, const SymboleAccord *symbole)
{
    if (!symbole)
        return liste;
    if (!liste) {
        Handle h = NewHandleMem((Size)sizeof(SymboleAccord), TELO_FOURCC('P', 'h', 'a', '1'));
        if (!h)
            return nullptr;
        memcpy(*h, symbole, sizeof *symbole);
        return h;
    }
    return TeloAppendPtrToHandle(symbole, liste, (Size)sizeof *symbole) ? liste : nullptr;
}

void DisposeSymboles(Handle liste)
{
    if (liste)
        DisposeHandleMem(liste);
}

// ---------------------------------------------------------------- dynamics

int16_t CvtTexteEnNuance(const char *texte)
{
    static const char *const kOrdre[] = {"pppppp", "ppppp", "pppp", "ppp", "pp",  "p",    "f",    "ff",
                                         "fff",    "ffff",  "fffff", "ffffff", "sf", "mf",  "mp",   "fz",
                                         "fp",     "fpp",   "sfz",  "sffz", "sfpp", "sfp", "rf",   "rfz"};
    if (!texte)
        return 0;
    for (const char *nom : kOrdre)
        if (strcmp(texte, nom) == 0)
            for (int16_t k = 0; k < kNbNuances; k++)
                if (strcmp(kNomsNuances[k], nom) == 0)
                    return (int16_t)(k + kPremiereNuance);
    return 0;
}

const char *CvtNuanceEnTexte(int16_t nuance)
{
    // A code outside the table gives an empty string, so the result can be used without a null
    // test.
    const int16_t k = (int16_t)(nuance - kPremiereNuance);
    return k >= 0 && k < kNbNuances ? kNomsNuances[k] : "";
}

const char *GetTexteCaractereNuance(int16_t caractere)
{
    // Some characters stand for a single letter, such as "s", "z", "m" and "r". CvtTexteEnNuance
    // returns 0 for these alone; they have to be joined into a full name first.
    static const struct {
        int16_t code;
        const char *texte;
    } kCaracteres[] = {{70, "mf"},   {80, "mp"},   {83, "sf"},   {90, "fz"},   {102, "f"},   {112, "p"},
                       {115, "s"},   {122, "z"},   {184, "ppp"}, {185, "pp"},  {189, "m"},   {196, "ff"},
                       {236, "fff"}, {243, "r"},   {272, "sfp"}, {273, "sffz"}, {274, "sfz"}, {275, "pppp"},
                       {276, "sfpp"}, {277, "fp"}, {278, "ffff"}};
    for (const auto &c : kCaracteres)
        if (c.code == caractere)
            return c.texte;
    return "";
}

// ------------------------------------------------------------------- clefs

int16_t GetDegreLigneBasCle(const DescriptionCle *cle, int16_t *octave, int16_t *degre)
{
    // Octave 5 and degree 2 (E) make height 64 in GetHauteurLigneBasCle, used for a null clef and
    // for sign 1. Sign 2 gives 43 and sign 3 gives 53 before any shift.
    int16_t o = 5, d = 2;
    if (!cle) {
        if (octave)
            *octave = o;
        if (degre)
            *degre = d;
        return 5;
    }
    if (cle->signe == 2)
        o = 3, d = 4;
    else if (cle->signe == 3)
        o = 4, d = 3;
    o = (int16_t)(o + cle->octave);
    // Raising the clef by one line lowers the bottom line's note by two degrees. The degree can
    // fall outside 0 to 6 here; GetHauteurLigneBasCle folds it back into the octave.
    d = (int16_t)(d - 2 * cle->decalage);
    if (octave)
        *octave = o;
    if (degre)
        *degre = d;
    return (int16_t)(2 * cle->decalage);
}

int16_t GetHauteurLigneBasCle(const DescriptionCle *cle)
{
    if (!cle)
        return 64;
    int16_t o = 0, d = 0;
    GetDegreLigneBasCle(cle, &o, &d);
    // For sign 3 with decalage 2 the degree is -1, so this gives octave 3 and letter B: height 47.
    const int32_t octave = o + DivBas(d, 7);
    return (int16_t)(12 * octave + kDemiTonsLettre[ModBas(d, 7)]);
}

int16_t GetDegrePositionCle(const DescriptionCle *cle, int16_t pas, int16_t *degre, int16_t *octave,
                            int16_t baseOctave)
{
    // Notes are counted in letters from octave 0: 37 is 5 * 7 + 2, the same E as height 64. The
    // bottom line is a natural note, so going through its height loses no accidental.
    int32_t d = 37;
    if (cle) {
        const int32_t h = GetHauteurLigneBasCle(cle);
        d = 7 * DivBas(h, 12) + kLettreDieses[ModBas(h, 12)];
    }
    // pas counts downwards from the bottom line, so a negative one goes up. The clamp at 0 keeps
    // the remainder and quotient below from going negative.
    d -= pas;
    if (d < 0)
        d = 0;
    if (degre)
        *degre = (int16_t)(d % 7);
    if (octave)
        *octave = (int16_t)(baseOctave + d / 7);
    return (int16_t)(d % 7);
}

int16_t GetLigneCle(const DescriptionCle *cle)
{
    if (!cle)
        return 2;
    // Staff line the clef sign sits on, counted from the bottom, moved up by decalage; this is the
    // shift GetDegreLigneBasCle turns into degrees.
    const int16_t ligne = cle->signe == 1 ? 2 : cle->signe == 2 ? 4 : cle->signe == 3 ? 3 : 5;
    return (int16_t)(ligne + cle->decalage);
}

Boolean CompareDescriptionsCles(const DescriptionCle *a, const DescriptionCle *b)
{
    // A null description equals only another null one.
    if (!a || !b)
        return a == b;
    return a->signe == b->signe && a->decalage == b->decalage && a->octave == b->octave &&
           a->variante == b->variante;
}

int16_t GetHauteurPositionPortee(int16_t pasDessous, int16_t alteration)
{
    // Same count as GetDegrePositionCle without a clef, but unclamped, so low positions go through
    // the rounding-down helpers. 0 steps gives 64, 2 steps gives 60.
    const int32_t d = 37 - pasDessous;
    return (int16_t)(12 * DivBas(d, 7) + kDemiTonsLettre[ModBas(d, 7)] + alteration);
}

int16_t GetPositionHauteurPortee(int16_t hauteur, int16_t *pasDessous, int16_t *noire)
{
    const int32_t classe = ModBas(hauteur, 12);
    // Letters above or below height 60. It inverts GetHauteurPositionPortee with black keys as
    // sharps: 61 gives numero 0, pasDessous 2 and noire 1, and passing that noire as the
    // alteration gives 61 again.
    const int32_t numero = (DivBas(hauteur, 12) - 5) * 7 + kLettreDieses[classe];
    if (pasDessous)
        *pasDessous = (int16_t)(2 - numero);
    if (noire)
        *noire = (int16_t)kNoire[classe];
    return (int16_t)numero;
}
