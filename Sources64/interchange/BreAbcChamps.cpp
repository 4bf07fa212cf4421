// The ABC meter, key and tempo values read into time signatures, keys with
// their clefs, and tempi.
#include "BreAbcChamps.h"
#include "BreAbcLecture.h"

#include "ArithmetiqueMesures.h"
#include "TeloStrings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

// Key numbers 0..14 by name: two minor names, then major, its "Maj"
// spelling, and the Mixolydian and Dorian modes of the same signature.
const char *const kNomsTonalites[15][6] = {
    {"Am", "Amin", "C", "CMaj", "Gmix", "DDor"},         {"Em", "Emin", "G", "GMaj", "Dmix", "ADor"},
    {"Bm", "Bmin", "D", "DMaj", "Amix", "EDor"},         {"F#m", "F#min", "A", "AMaj", "Emix", "BDor"},
    {"C#m", "C#min", "E", "EMaj", "Bmix", "F#Dor"},      {"G#m", "G#min", "B", "BMaj", "F#mix", "C#Dor"},
    {"D#m", "D#min", "F#", "F#Maj", "C#mix", "G#Dor"},   {"A#m", "A#min", "C#", "C#Maj", "G#mix", "D#Dor"},
    {"Dm", "Dmin", "F", "FMaj", "Cmix", "GDor"},         {"Gm", "Gmin", "Bb", "BbMaj", "Fmix", "CDor"},
    {"Cm", "Cmin", "Eb", "EbMaj", "Bbmix", "FDor"},      {"Fm", "Fmin", "Ab", "AbMaj", "Ebmix", "BbDor"},
    {"Bbm", "Bbmin", "Db", "DbMaj", "Abmix", "EbDor"},   {"Ebm", "Ebmin", "Gb", "GbMaj", "Dbmix", "AbDor"},
    {"Abm", "Abmin", "Cb", "CbMaj", "Gbmix", "DbDor"}};

// A number read as "%hd" reads: digits after an optional sign, 0 when none;
// held within the 16-bit range.
bool LitEntier(const char *s, int32_t *v)
{
    while (*s == ' ' || *s == '\t')
        s++;
    char *fin = nullptr;
    const long n = strtol(s, &fin, 10);
    // *v is left as it was when no number is found. LitTempoABC relies on this: its starting
    // values of 1 stand in for a missing number.
    if (fin == s)
        return false;
    *v = n > 32767 ? 32767 : n < -32768 ? -32768 : (int32_t)n;
    return true;
}

// A power of two has a single bit set, so d & (d - 1) leaves zero. The d >= 1 test comes first
// because 0 would pass the bit test; LitMesureABC passes 0 to force a refusal.
bool PuissanceDeDeux(int32_t d, int32_t max) { return d >= 1 && d <= max && (d & (d - 1)) == 0; }

const char *SauteEspaces(const char *s)
{
    while (*s == ' ' || *s == '\t')
        s++;
    return s;
}

// The modes of ABC 2.1 by their first three letters (any case), as fifths
// from the major key of the same tonic; kPasDeMode for none.
enum { kPasDeMode = 99 };
int32_t ModeABC(const char *mot)
{
    static const struct {
        const char *nom;
        int32_t quintes;
    } kModes[] = {{"maj", 0}, {"ion", 0}, {"mix", -1}, {"dor", -2}, {"min", -3}, {"aeo", -3},
                  {"phr", -4}, {"loc", -5}, {"lyd", 1},  {"m", -3}};
    if (!mot[0])
        return 0; // the tonic alone: major
    // The three-letter names match as prefixes, so "Dorian" finds "dor". The lone "m" has to be
    // the whole word, otherwise any unknown word starting with m would read as minor.
    for (const auto &m : kModes)
        if (strncasecmp(mot, m.nom, strlen(m.nom)) == 0 && (strlen(m.nom) == 3 || !mot[1]))
            return m.quintes;
    return kPasDeMode;
}

// A key the table does not name ("Dphr", "Elydian", "HP"): its tonic and
// mode give its signature. The Highland pipes' "HP" and "Hp" are A
// mixolydian's signature, as abc2midi reads them.
void TonaliteModale(const char *mot, int16_t *numero, int32_t *mode)
{
    // This must precede the tonic test: H lies outside A..G and would be turned away there.
    if (strcasecmp(mot, "HP") == 0) {
        *numero = 2; // two sharps
        *mode = 1;
        return;
    }
    // Signed fifths from C: positive values count sharps, negative ones flats.
    static const int32_t kQuintesTonique[7] = {3, 5, 0, 2, 4, -1, 1}; // A..G
    const char t = (char)(mot[0] | 0x20);
    // On this and the other early returns numero and mode keep the caller's values, which
    // LitTonaliteABC sets to 0 and 1, C major. An empty word also ends here.
    if (t < 'a' || t > 'g')
        return;
    int32_t quintes = kQuintesTonique[t - 'a'];
    const char *m = mot + 1;
    // A sharp or flat on the tonic moves its major key seven fifths: F is -1, F# is 6.
    if (*m == '#') {
        quintes += 7;
        m++;
    } else if (*m == 'b') {
        quintes -= 7;
        m++;
    }
    const int32_t decalage = ModeABC(m);
    if (decalage == kPasDeMode)
        return;
    // Flats are numbered after the seven sharps, hence 7 - quintes below. "Dphr" gives 2 - 4 = -2,
    // key 9, the Bb row of kNomsTonalites; "Elydian" gives 4 + 1 = 5, the B row. Beyond seven
    // sharps or flats no row exists, so the key is refused.
    quintes += decalage;
    if (quintes < -7 || quintes > 7)
        return;
    *numero = (int16_t)(quintes >= 0 ? quintes : 7 - quintes);
    *mode = decalage == -3 ? 0 : 1;
}

} // namespace

// Fills the signature and returns the default note length that goes with the meter, or -1 for a
// refused meter, in which case the signature is not touched. Text that holds no positive number,
// "none" and an empty field all give 4/4 with the C symbol.
int32_t LitMesureABC(const char *texte, RecSignature *signature)
{
    const char *s = SauteEspaces(texte ? texte : "");
    int16_t num = 4, den = 4;
    uint8_t symbole = 1;
    int32_t unite = 20160;
    if (strncmp(s, "C|", 2) == 0) {
        num = den = 2;
    } else if (*s != 'C' && strcasecmp(s, "none") != 0) {
        int32_t n = 0;
        if (LitEntier(s, &n) && n > 0) {
            const char *barre = strchr(s, '/');
            int32_t d = 4; // a meter without a denominator counts quarters
            if (barre && !LitEntier(barre + 1, &d))
                d = 0;
            if (n > 99 || !PuissanceDeDeux(d, 64))
                return -1;
            num = (int16_t)n;
            den = (int16_t)d;
            symbole = 0;
            // The limit sits just under 3/4 so that 3/4 and 6/8, both 0.75, keep the longer unit,
            // while 2/4, at 0.5, takes the half of it.
            unite = (double)num / den < 0.749 ? 10080 : 20160;
        }
    }
    memset(signature, 0, sizeof *signature);
    SignatureMesure &b = signature->bloc;
    b.numerateur = b.numerateurAffiche = num;
    b.denominateur = b.denominateurAffiche = den;
    b.ajoutNumerateur = 0;
    b.signatureC = symbole;
    b.affichage[0] = 0;
    b.affichage[1] = 1;
    CalculeGroupementTemps(num, b.groupement);
    return unite;
}

Boolean LitTonaliteChampABC(const char *champ, Tonalite *tonalite, Cle *cle, Boolean *gregorien)
{
    // LitTonaliteABC hands its text to strpurge as a writable buffer, so the constant field is
    // copied first. A null field becomes an empty one and a long one is cut to the buffer.
    char texte[kTailleChampABC];
    snprintf(texte, sizeof texte, "%s", champ ? champ : "");
    return LitTonaliteABC(texte, tonalite, cle, gregorien);
}

// Returns true when the text names a clef, and only then has cle been set up; otherwise cle is all
// zeros. The key is always filled in, with C major when the tonic or mode is not recognised.
Boolean LitTonaliteABC(char *texte, Tonalite *tonalite, Cle *cle, Boolean *gregorien)
{
    memset(cle, 0, sizeof *cle);
    *gregorien = false;
    strpurge(texte);
    const char *s = SauteEspaces(texte);
    char mot1[256] = {}, mot2[256] = {};
    size_t n = 0;
    while (*s && *s != ' ' && *s != '\t') {
        // One byte more than the terminator is kept free for the "m" that strcat may add below.
        // The rest of an overlong word is skipped, so it does not spill into the second word.
        if (n < sizeof mot1 - 2)
            mot1[n++] = *s;
        s++;
    }
    s = SauteEspaces(s);
    const char *suite = s; // the explicit accidentals may run over several words
    n = 0;
    while (*s && *s != ' ' && *s != '\t') {
        if (n < sizeof mot2 - 1)
            mot2[n++] = *s;
        s++;
    }
    // "D minor" becomes "Dm", a name the table holds. Clearing mot2 keeps the mode word from being
    // tried as a clef.
    if (strncmp(mot2, "Min", 3) == 0 || strncmp(mot2, "min", 3) == 0) {
        strcat(mot1, "m");
        mot2[0] = 0;
    }
    // "D phr", "E Dorian": the mode as a word of its own.
    if (mot2[0] && ModeABC(mot2) != kPasDeMode &&
        (strlen(mot1) == 1 || (strlen(mot1) == 2 && (mot1[1] == '#' || mot1[1] == 'b')))) {
        // "E Dorian" becomes "EDorian", which the table lacks; TonaliteModale then finds 4 - 2 =
        // 2, the same row as "EDor".
        strncat(mot1, mot2, sizeof mot1 - strlen(mot1) - 1);
        // The explicit accidentals may follow the mode.
        s = SauteEspaces(s);
        suite = s;
        n = 0;
        mot2[0] = 0;
        while (*s && *s != ' ' && *s != '\t') {
            if (n < sizeof mot2 - 1)
                mot2[n++] = *s;
            s++;
        }
        // The buffer still holds the letters of the mode word, so the new, perhaps shorter word
        // needs its own terminator.
        mot2[n] = 0;
    }
    int16_t numero = 0;
    int32_t mode = 1;
    Boolean trouve = false;
    for (int16_t k = 0; k < 15; k++)
        for (int c = 0; c < 6; c++)
            if (strcasecmp(mot1, kNomsTonalites[k][c]) == 0) {
                numero = k;
                // The first two columns are the minor names; the Mixolydian and Dorian ones count
                // as major here, as in TonaliteModale.
                mode = c < 2 ? 0 : 1;
                trouve = true;
            }
    if (!trouve)
        TonaliteModale(mot1, &numero, &mode);
    memset(tonalite, 0, sizeof *tonalite);
    InitTonalite(numero, mode, tonalite);
    Boolean nommee = false;
    if (!mot2[0])
        return false;
    int32_t ligne = 0;
    if (strncmp(mot2, "Doh", 3) == 0 && LitEntier(mot2 + 3, &ligne) && ligne >= 1 && ligne <= 4) {
        InitEnteteEtatPortee(3, cle);
        cle->reserve[0] = (uint8_t)(int8_t)(ligne - 3);
        cle->hauteurReference = CalculeHauteurReferenceCle(cle);
        *gregorien = true;
        nommee = true;
    } else if (strncmp(mot2, "Fa", 2) == 0 && LitEntier(mot2 + 2, &ligne) && ligne >= 1 && ligne <= 4) {
        InitEnteteEtatPortee(2, cle);
        cle->reserve[0] = (uint8_t)(int8_t)(ligne - 4);
        cle->hauteurReference = CalculeHauteurReferenceCle(cle);
        *gregorien = true;
        nommee = true;
    } else if (strcmp(mot2, "clef=bass") == 0) {
        InitEnteteEtatPortee(2, cle);
        nommee = true;
    } else if (strcmp(mot2, "clef=tenor") == 0) {
        InitEnteteEtatPortee(3, cle);
        nommee = true;
    } else if (mot2[0] == '^' || mot2[0] == '_' || mot2[0] == '=') {
        uint8_t code = 0;
        // Reading restarts at suite because mot2 holds one word, while "^f _b" takes two. The code
        // carries over to the letters that follow it.
        for (const char *c = suite; *c; c++) {
            if ((uint8_t)*c < 33)
                continue;
            if (*c == '=')
                code = 0;
            else if (*c == '^')
                code = 1;
            else if (*c == '_')
                code = 3;
            else if ((*c >= 'A' && *c <= 'G') || (*c >= 'a' && *c <= 'g')) {
                // The alterations are indexed from C, not A: "_b" puts code 3 at index 6.
                static const int8_t kDegres[7] = {5, 6, 0, 1, 2, 3, 4}; // A..G
                const int l = (*c | 0x20) - 'a';
                tonalite->alterations[kDegres[l]] = code;
            }
        }
    }
    return nommee;
}

// Turns a tempo field into kTicksNoire beats per minute. unite is the length of a beat given
// without a fraction, and tempo is the current value, returned when the result is out of range.
int32_t LitTempoABC(int32_t unite, int32_t tempo, const char *texte)
{
    const char *s = SauteEspaces(texte ? texte : "");
    int32_t a = 1, b = 1, t = 1;
    int64_t note = unite;
    if (*s != 'C') {
        LitEntier(s, &a);
        const char *barre = strchr(s, '/');
        if (!barre) {
            t = a;
        } else {
            LitEntier(barre + 1, &b);
            // With four kTicksNoire in kTicksRonde, "3/8=80" makes a beat of one and a half
            // quarters and so returns 120.
            note = b > 0 ? (int64_t)a * kTicksRonde / b : tempo;
            if (const char *egal = strchr(s, '='))
                LitEntier(egal + 1, &t);
        }
    } else {
        if (s[1] >= '0' && s[1] <= '9' && LitEntier(s + 1, &a))
            note = (int64_t)unite * a;
        const char *egal = strchr(s, '=');
        if (egal) {
            const char *apres = SauteEspaces(egal + 1);
            if (*apres == 'C') {
                LitEntier(apres + 1, &b);
                // "C0" would otherwise divide by zero just below.
                if (a < 1)
                    return tempo;
                // A ratio to the current tempo: at 80, "C2=C3" gives 80 * 3 / 2 = 120.
                const int64_t r = (int64_t)tempo * b / a;
                return r >= 1 && r <= 1000 ? (int32_t)r : tempo;
            }
            LitEntier(apres, &t);
        }
    }
    if (note <= 0 || note > kDureeMaxABC)
        return tempo;
    // Adding half the divisor rounds to the nearest whole number. The product is taken in 64 bits,
    // as t can reach 32767.
    const int64_t r = ((int64_t)t * note * 2 + kTicksNoire) / (2 * kTicksNoire);
    if (r < 1 || r > 1000)
        return tempo;
    return (int32_t)r;
}

// Returns the note length in ticks, or -1 when it cannot be used. Without a slash the number
// counts whole kTicksRonde.
int32_t LitUniteABC(const char *texte)
{
    int32_t n = 0, d = 1;
    const char *s = SauteEspaces(texte ? texte : "");
    if (!LitEntier(s, &n))
        return -1;
    if (const char *barre = strchr(s, '/'))
        if (!LitEntier(barre + 1, &d))
            return -1;
    if (n < 1 || !PuissanceDeDeux(d, 512))
        return -1;
    // The division drops any remainder, so a result of 0 is refused by the lower bound.
    const int64_t v = (int64_t)n * kTicksRonde / d;
    return v >= 1 && v <= kDureeMaxABC ? (int32_t)v : -1;
}
