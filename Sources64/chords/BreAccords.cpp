// Chord symbols; see the header.
#include "BreAccords.h"

#include "Alterations.h"
#include "BREPOBJ.h"
#include "BreKeywordText.h"
#include "BreNomsNotes.h"
#include "BreTablature.h"
#include "CourbesParam.h"
#include "Portees.h"
#include "Preferences.h"
#include "SingleByteText.h"
#include "TeloStrings.h"
#include "TempsElements.h"
#include "TonalitesCles.h"

#include <cctype>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Semitones of each letter C..B above C.
const int16_t kDemiTonsLettre[7] = {0, 2, 4, 5, 7, 9, 11};
// Reference intervals of the third, fifth, seventh and ninth, in the order
// of the pitch array.
const int16_t kIntervalles[4] = {4, 7, 11, 14};
// The letter and the black-key mark of each pitch class in sharp spelling.
const int8_t kLettreDiese[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
const Boolean kTouchesNoires[12] = {0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0};

// The second modulo brings negative values into 0..11, because C++ keeps the sign of the dividend:
// -1 % 12 is -1, which becomes 11.
int16_t Classe(int32_t h) { return (int16_t)(((h % 12) + 12) % 12); }

// Code 1 raises the root a semitone and code 3 lowers it; any other code leaves the letter where
// it is.
int16_t DecalageRacine(uint8_t alteration) { return alteration == 1 ? 1 : (alteration == 3 ? -1 : 0); }

// The pitch class of a definition's root; -1 without one.
int16_t ClasseRacine(const DefAccord *def)
{
    // A negative Majeure marks a chord without a root, and a value above 6 would read past the
    // letter table.
    if (def->Majeure < 0 || def->Majeure > 6)
        return -1;
    // The sum can leave the octave: B sharp gives 11 + 1 = 12, folded to 0, and C flat gives -1,
    // folded to 11.
    return Classe(kDemiTonsLettre[def->Majeure] + DecalageRacine(def->Alteration));
}

// The accidental code of a distance in semitones from the natural note.
uint8_t AlterationDecalage(int32_t demiTons)
{
    // The codes do not follow the size of the offset: 3 and 5 are one and two semitones down, 1
    // and 4 one and two up. Zero, like any distance beyond two semitones, gives 2, the natural.
    switch (demiTons) {
    case -2: return 5;
    case -1: return 3;
    case 1: return 1;
    case 2: return 4;
    default: return 2;
    }
}

// The offset a key gives a letter (custom codes give none).
int16_t DecalageCle(const Tonalite *t, int lettre) { return GetDecalageAlteration(t->alterations[lettre % 7]); }

// The pitch class of the tonic of the key's relative major; C without a key.
int16_t ToniqueMajeure(const Tonalite *t)
{
    if (!t)
        return 0;
    const int16_t d = t->degreTonique < 7 ? kDemiTonsLettre[t->degreTonique] : 0;
    // Mode 0 is minor, whose relative major lies three semitones above its tonic: A minor gives 9
    // + 3 = 12, so class 0, C.
    return Classe(d + GetDecalageAlteration(t->alterationTonique) + (t->mode == 0 ? 3 : 0));
}

// The tonic of the key itself: a minor key's is three semitones below its
// relative major's.
int16_t ToniqueTonalite(const Tonalite *t)
{
    if (!t)
        return 0;
    // Nine semitones up is the same class as three down, so A minor comes back from C (0) to 9.
    // For other modes the two tonics are equal.
    return Classe(ToniqueMajeure(t) + (t->mode == 0 ? 9 : 0));
}

// Appends to a zero-terminated buffer of the given size, cutting what does
// not fit.
void Ajoute(char *dst, size_t taille, const char *texte)
{
    const size_t n = strlen(dst);
    // Nothing is written unless one character and the terminator fit. The buffer must already be
    // terminated, since its current length is where the text goes.
    if (n + 1 < taille)
        snprintf(dst + n, taille - n, "%s", texte);
}

// The inversion rule on five pitches: see the header.
void Renverse(int16_t h[5], int16_t r)
{
    // 0 is the root position and returns before any pitch is touched, including by the range test
    // at the end.
    if (r == 0)
        return;
    // Values 1 to 4 raise the first r tones by an octave. With r = 1, C E G at 48 52 55 becomes 60
    // 52 55, which leaves the third in the bass. The test on h[k] keeps the -1 of an absent tone
    // from turning into 11.
    if (r >= 1 && r <= 4) {
        for (int k = 0; k < 4; k++)
            if (r >= k + 1 && h[k] > 0)
                h[k] = (int16_t)(h[k] + 12);
    } else if (r >= 5 && r <= 8) {
        // Values 5 to 8 lower the tones from index r - 4 upwards instead, so the root stays put.
        // With r = 5, 48 52 55 becomes 48 40 43; with r = 6 it becomes 48 52 43, the fifth in the
        // bass.
        for (int k = 1; k < 5; k++)
            if (r < k + 5 && h[k] > 0)
                h[k] = (int16_t)(h[k] - 12);
    }
    // A tone pushed above the MIDI range is dropped by giving it the absent mark, not clamped, as
    // clamping would change the chord.
    for (int k = 0; k < 5; k++)
        if (h[k] > 127)
            h[k] = -1;
}

} // namespace

// ---------------------------------------------------------------- pitches

void CvtDefAccordEnHauteurs(const DefAccord *def, int16_t h[5], Boolean avecRenversement)
{
    // The slots are root, third, fifth, seventh and ninth, in that fixed order. They are all set
    // to absent before the early return, so callers can test h[0] to learn whether there is a
    // chord.
    for (int k = 0; k < 5; k++)
        h[k] = -1;
    if (!def || def->Majeure < 0 || def->Majeure > 6)
        return;
    // Octave 4 puts C at 48. The accidental is added after the octave, so C flat of octave 4 is
    // 47.
    const int32_t racine = kDemiTonsLettre[def->Majeure] + 12 * def->Octave + DecalageRacine(def->Alteration);
    h[0] = (int16_t)racine;
    const int16_t pas[4] = {def->Tierce, def->Cinquieme, def->Septieme, def->Neuvieme};
    // Steps are offsets from the major third, perfect fifth, major seventh and major ninth. C7 in
    // octave 4 has steps 0, 0, -1 and absent, which gives 52, 55, 48 + 11 - 1 = 58 and -1.
    for (int k = 0; k < 4; k++)
        h[k + 1] = pas[k] == kToneAbsent ? (int16_t)-1 : (int16_t)(racine + kIntervalles[k] + pas[k]);
    if (avecRenversement)
        Renverse(h, def->Renversement);
}

void AppliqueRenversement(int16_t h[5], int16_t renversement) { Renverse(h, renversement); }

// Both operands are widened to int before the subtraction, so the difference of two 16-bit pitches
// cannot overflow. The order is ascending.
int CompareHauteurs(const void *a, const void *b) { return *(const int16_t *)a - *(const int16_t *)b; }

// The list needs six places: up to five pitches, lowest first, then a closing -1. A chord without
// a root gives the closing mark alone.
void GetHauteursTrieesAccord(const DefAccord *def, int16_t liste[6])
{
    int16_t h[5];
    CvtDefAccordEnHauteurs(def, h, true);
    int n = 0;
    for (int k = 0; k < 5; k++)
        if (h[k] >= 0)
            liste[n++] = h[k];
    qsort(liste, (size_t)n, sizeof *liste, CompareHauteurs);
    liste[n] = -1;
}

// The reverse of CvtDefAccordEnHauteurs, except that Octave, Renversement and the text in nom are
// not written; the caller sets them, as DefinitionDeHauteurs does.
void CvtHauteursEnDefAccord(int32_t manche, const Tonalite *tonalite, const int16_t h[5], DefAccord *def)
{
    def->Nom = manche;
    def->Exotique = 0;
    // Without a root the other pitches have no reference, so every step becomes absent and
    // whatever they held is ignored.
    if (h[0] < 0) {
        def->Majeure = -1;
        def->Alteration = 2;
        def->Tierce = def->Cinquieme = def->Septieme = def->Neuvieme = kToneAbsent;
        return;
    }
    int16_t lettre;
    uint8_t alteration;
    // Only the pitch class is spelled, the key choosing between names such as C sharp and D flat.
    // Code 0 is stored as 2 so that a natural root has one form in the definition.
    EpelleHauteurTonalite(Classe(h[0]), tonalite, &lettre, &alteration);
    def->Majeure = (int8_t)lettre;
    def->Alteration = alteration == 0 ? 2 : alteration;
    int16_t pas[4];
    for (int k = 0; k < 4; k++) {
        if (h[k + 1] < 0) {
            pas[k] = kToneAbsent;
            continue;
        }
        // The pitches may be bare classes, with a tone numerically below its root. A minor as 9,
        // 0, 4 gives a third of 0 - 9 - 4 = -13, which one octave brings to -1, a minor third.
        int32_t p = h[k + 1] - h[0] - kIntervalles[k];
        if (k < 3) {
            if (p < -2)
                p += 12;
        } else {
            // The ninth's reference is more than an octave up, so one octave may not be enough:
            // root 11 with ninth 1 gives 1 - 11 - 14 = -24, and two rounds bring it to 0.
            while (p < -2)
                p += 12;
        }
        pas[k] = (int16_t)p;
    }
    def->Tierce = pas[0];
    def->Cinquieme = pas[1];
    def->Septieme = pas[2];
    def->Neuvieme = pas[3];
}

void AjusteHauteursAccord(int16_t *liste, const DefAccord *def)
{
    (void)liste;
    (void)def;
}

Boolean EcritDefAccord(const char *motCle, const DefAccord *def)
{
    // The name field may be filled to its last byte without a terminator, so it is copied into a
    // buffer one byte longer before being used as a string.
    char nom[sizeof def->nom + 1];
    memcpy(nom, def->nom, sizeof def->nom);
    nom[sizeof def->nom] = 0;
    // A chord with an empty name writes no block at all, whatever its other fields hold, and this
    // counts as success.
    if (!nom[0])
        return true;
    if (!WriteCfgBlockStart(motCle) || !WriteCfgString("NomDefAccord", nom))
        return false;
    // The values are 16-bit, so Nom is reduced to its low 16 bits here. The keys must match those
    // tested in LitCleDefAccord, or the field is lost on reading.
    const struct {
        const char *cle;
        int16_t valeur;
    } champs[] = {
        {"Nom", (int16_t)(def->Nom & 0xFFFF)}, {"Majeure", def->Majeure},     {"Alteration", def->Alteration},
        {"Tierce", def->Tierce},               {"Septieme", def->Septieme},   {"Cinquieme", def->Cinquieme},
        {"Neuvieme", def->Neuvieme},           {"Exotique", def->Exotique},   {"Octave", def->Octave},
        {"Renversement", def->Renversement},
    };
    // The first write that fails ends the block early and the failure goes back to the caller,
    // without the end mark being written.
    for (const auto &c : champs)
        if (!WriteCfgShortNonNul(c.cle, c.valeur))
            return false;
    return WriteCfgBlockEnd("FinDefAccord");
}

// Handles one key per call. A key it does not know is passed over and still returns true, and a
// field whose key does not come keeps its value, so the definition should be initialised before
// the block is read.
Boolean LitCleDefAccord(const char *motCle, DefAccord *def)
{
    if (!strcmp(motCle, "NomDefAccord"))
        ReadCfgString(def->nom, sizeof def->nom);
    else if (!strcmp(motCle, "Nom"))
        def->Nom = ReadCfgShort();
    else if (!strcmp(motCle, "Majeure"))
        def->Majeure = (int8_t)ReadCfgShort();
    else if (!strcmp(motCle, "Alteration"))
        def->Alteration = (uint8_t)ReadCfgShort();
    else if (!strcmp(motCle, "Tierce"))
        def->Tierce = ReadCfgShort();
    else if (!strcmp(motCle, "Septieme"))
        def->Septieme = ReadCfgShort();
    else if (!strcmp(motCle, "Cinquieme"))
        def->Cinquieme = ReadCfgShort();
    else if (!strcmp(motCle, "Neuvieme"))
        def->Neuvieme = ReadCfgShort();
    else if (!strcmp(motCle, "Exotique"))
        def->Exotique = (uint8_t)ReadCfgShort();
    else if (!strcmp(motCle, "Octave"))
        def->Octave = ReadCfgShort();
    else if (!strcmp(motCle, "Renversement"))
        def->Renversement = ReadCfgShort();
    return true;
}

int16_t GetNotesAccord(const DefAccord *def, int16_t *hauteurs, int16_t max)
{
    // One place is needed even for an empty result, because the list is closed with -1.
    if (!hauteurs || max < 1)
        return 0;
    int16_t liste[6];
    GetHauteursTrieesAccord(def, liste);
    int16_t n = 0;
    // The closing mark counts in max: with max 4 at most three pitches are returned. As the list
    // is sorted, a cut loses the highest ones.
    while (liste[n] >= 0 && n + 1 < max) {
        hauteurs[n] = liste[n];
        n++;
    }
    hauteurs[n] = -1;
    return n;
}

int16_t GetNotesSymboleAccord(const DefAccord *symbole, int16_t *hauteurs, int16_t max)
{
    return GetNotesAccord(symbole, hauteurs, max);
}

// ------------------------------------------------------------------ names

void FormateQualiteAccord(const DefAccord *def, Boolean ecrireMineur, char *dst)
{
    // Rows are the seventh step plus 2, columns the ninth step plus 2, and the last of each stands
    // for an absent tone. Septieme -1 with no ninth reads row 1, column 4, "7"; Septieme 0 with
    // Neuvieme 0 reads "M7/9"; a plain triad reads the empty word.
    static const char *const kMots[5][5] = {
        {"?", "6-9", "6/9", "6+9", "6"},       // sixth
        {"?", "7-9", "9", "7+9", "7"},         // minor seventh
        {"?", "M7-9", "M7/9", "M7+9", "M7"},   // major seventh
        {"?", "?", "?", "?", "?"},
        {"?", "Add-9", "Add9", "Add+9", ""},   // no seventh
    };
    const size_t taille = kTailleMaxNomAccord;
    // The text starts afresh here, unlike in FormateSuffixeAccord. The buffer must hold
    // kTailleMaxNomAccord bytes, the size that bounds the appends.
    dst[0] = 0;
    if (def->Tierce == 2)
        Ajoute(dst, taille, "Sus");
    Boolean fini = false;
    // A minor third with a lowered fifth has short names for three combinations of seventh and
    // ninth. Others go through the table: with Septieme -1 and no ninth the result is "m7-5".
    if (def->Tierce == -1 && def->Cinquieme == -1) {
        if (def->Septieme == 2 && def->Neuvieme == 2) {
            Ajoute(dst, taille, "Dim");
            fini = true;
        } else if (def->Septieme == -2 && def->Neuvieme == 2) {
            Ajoute(dst, taille, "7Dim");
            fini = true;
        } else if (def->Septieme == -2 && def->Neuvieme == -1) {
            Ajoute(dst, taille, "9Dim");
            fini = true;
        }
    }
    if (!fini) {
        // Callers pass false for ecrireMineur when a lower-case degree already shows the minor
        // third, so that it is not marked twice.
        if (def->Tierce == -1 && ecrireMineur)
            Ajoute(dst, taille, "m");
        const int16_t s = def->Septieme, n = def->Neuvieme;
        // The range test comes first because the steps serve as table indexes, and a definition
        // read from a file may hold any value.
        Ajoute(dst, taille, s < -2 || s > 2 || n < -2 || n > 2 ? "?" : kMots[s + 2][n + 2]);
        if (def->Cinquieme == -1)
            Ajoute(dst, taille, "-5");
        else if (def->Cinquieme == 1)
            Ajoute(dst, taille, "+5");
        else if (def->Cinquieme == 2)
            Ajoute(dst, taille, "Omit5");
        if (def->Tierce == 1)
            Ajoute(dst, taille, "Sus4");
    }
    // Capitals are lowered, turning "Sus4" into "sus4", but M is kept: lowering it would make "M7"
    // read as "m7", a different chord.
    if (Prefs.NoteAmericaine)
        for (char *c = dst; *c; c++)
            if (*c >= 'A' && *c <= 'Z' && *c != 'M')
                *c = (char)(*c - 'A' + 'a');
}

void FormateSuffixeAccord(const DefAccord *def, char *dst)
{
    // The suffix is appended, so dst must already hold a terminated string, normally the root
    // letter.
    const size_t taille = kTailleMaxNomAccord;
    if (def->Alteration == 1)
        Ajoute(dst, taille, "#");
    else if (def->Alteration == 3)
        Ajoute(dst, taille, "b");
    char qualite[kTailleMaxNomAccord];
    FormateQualiteAccord(def, true, qualite);
    Ajoute(dst, taille, qualite);
    if (def->Renversement == 0 || !Prefs.AfficheRenversements)
        return;
    // The bass is worked out from the inverted pitches rather than from the inversion number,
    // since several numbers can put the same tone lowest.
    int16_t h[5];
    CvtDefAccordEnHauteurs(def, h, true);
    int16_t basse = -1;
    for (int k = 0; k < 5; k++)
        if (h[k] >= 0 && (basse < 0 || h[k] < basse))
            basse = h[k];
    // No slash is written when the root is still lowest: inversion 4 of a C triad raises all three
    // tones and leaves C in the bass.
    if (basse < 0 || (h[0] >= 0 && Classe(basse) == Classe(h[0])))
        return;
    char note[kTailleMaxNomNote];
    FormateNomNote(basse, 2, -999, note);
    Ajoute(dst, taille, "/");
    Ajoute(dst, taille, note);
}

void FormateDegreAccord(const DefAccord *def, const Tonalite *tonalite, uint32_t drapeaux, char *dst)
{
    static const char *const kDegres[12] = {"I", "bII", "II", "bIII", "III", "IV", "bV", "V", "bVI", "VI", "bVII", "VII"};
    const size_t taille = kTailleMaxNomAccord;
    dst[0] = 0;
    // A chord without a root gives an empty text, as it has no distance from the tonic.
    const int16_t racine = ClasseRacine(def);
    if (racine < 0)
        return;
    // The distance is taken from the key's own tonic, not that of its relative major. D in A minor
    // is 2 - 9 = -7, folded to 5, "IV".
    const int16_t distance = Classe(racine - ToniqueTonalite(tonalite));
    char chiffre[8];
    snprintf(chiffre, sizeof chiffre, "%s", kDegres[distance]);
    // The flat sign before the numeral is skipped, and it is already lower case: "bIII" with a
    // minor third becomes "biii".
    if (def->Tierce == -1 && (drapeaux & kFormatDegreMinuscule))
        for (char *c = chiffre; *c; c++)
            if (*c != 'b')
                *c = (char)tolower((unsigned char)*c);
    Ajoute(dst, taille, chiffre);
    if (drapeaux & kFormatDegreOctave) {
        char octave[8];
        snprintf(octave, sizeof octave, "%d", def->Octave);
        Ajoute(dst, taille, octave);
    }
    if (drapeaux & kFormatDegreQualite) {
        char qualite[kTailleMaxNomAccord];
        // The "m" is left out when case already carries it: A minor in C major gives "vi" with the
        // lower-case flag and "VIm" without it.
        FormateQualiteAccord(def, !(drapeaux & kFormatDegreMinuscule), qualite);
        Ajoute(dst, taille, qualite);
    }
    if ((drapeaux & kFormatDegreRenversement) && def->Renversement != 0) {
        char renversement[8];
        snprintf(renversement, sizeof renversement, "/%d", def->Renversement);
        Ajoute(dst, taille, renversement);
    }
}

void FormateNomAccord(const DefAccord *def, uint32_t drapeaux, const Tonalite *tonalite, char *dst)
{
    dst[0] = 0;
    // A fixed chord shows its typed name as it stands, before the key, the degree flag or even the
    // root is looked at. dst needs one byte more than the name field for the terminator.
    if (def->Exotique) {
        memcpy(dst, def->nom, sizeof def->nom);
        dst[sizeof def->nom] = 0;
        return;
    }
    // Degrees need a key to count from; without one the letter name is used even when the flag is
    // set.
    if (tonalite && (drapeaux & kFormatDegre)) {
        FormateDegreAccord(def, tonalite, drapeaux, dst);
        return;
    }
    if (def->Majeure < 0)
        return;
    // The letter must be written first, because FormateSuffixeAccord appends to what dst holds.
    GetNomLettre(dst, def->Majeure);
    FormateSuffixeAccord(def, dst);
}

// A definition made from five pitches, in root position, its octave that
// of the root pitch.
static void DefinitionDeHauteurs(const int16_t h[5], const Tonalite *tonalite, DefAccord *def)
{
    // h[0] must be a real pitch: it gives the octave below. Clearing the record first leaves the
    // name empty and Exotique 0, so the name is formatted from the chord.
    memset(def, 0, sizeof *def);
    CvtHauteursEnDefAccord(0, tonalite, h, def);
    def->Octave = (int16_t)(h[0] / 12);
    def->Renversement = 0;
}

void FormateNomAccordHauteurs(const int16_t h[5], char *dst, uint32_t drapeaux, const Tonalite *tonalite)
{
    dst[0] = 0;
    if (h[0] < 0)
        return;
    DefAccord def;
    DefinitionDeHauteurs(h, tonalite, &def);
    FormateNomAccord(&def, drapeaux, tonalite, dst);
}

char *FormateNomAccordTranspose(const DefAccord *def, char *dst, uint32_t drapeaux, const Tonalite *tonalite,
                                int16_t demiTons)
{
    dst[0] = 0;
    int16_t h[5];
    // The chord is rebuilt from root-position pitches, so the result carries neither a typed name
    // nor a slash bass.
    CvtDefAccordEnHauteurs(def, h, false);
    if (h[0] < 0)
        return dst;
    int32_t decalage = demiTons;
    // Only the intervals and the root's pitch class matter to the name:
    // keep the root within the pitch range.
    while (h[0] + decalage < 0)
        decalage += 12;
    // Whole octaves keep the pitch class: root 120 moved by 10 would be 130, so the shift becomes
    // -2 and the root 118.
    while (h[0] + decalage > 127)
        decalage -= 12;
    // The same shift goes to every tone present, which keeps the intervals and so the quality.
    // Absent tones must stay at -1.
    for (int k = 0; k < 5; k++)
        if (h[k] >= 0)
            h[k] = (int16_t)(h[k] + decalage);
    FormateNomAccordHauteurs(h, dst, drapeaux, tonalite);
    return dst;
}

// ---------------------------------------------------------------- parsing

namespace {

Boolean Commence(const char *p, const char *mot) { return StrnCaseCmp(p, mot, (int32_t)strlen(mot)) == 0; }

// Only a natural or raised step is lowered, so a repeated mark does no more: in "Cmdim" the third
// is already -1 from the "m" and stays there.
void Abaisse(int16_t *pas)
{
    if (*pas == 0 || *pas == 1)
        (*pas)--;
}

// A ninth read as a token: unless it is an added tone, it brings the
// seventh when there is none.
void Neuvieme(DefAccord *def, int16_t pas, Boolean ajoute)
{
    // "C9" therefore becomes a minor seventh with a ninth, while "Cadd9" keeps the seventh absent.
    // In "CM9" the M has already set the seventh to 0, which is left alone.
    def->Neuvieme = pas;
    if (!ajoute && def->Septieme == kToneAbsent)
        def->Septieme = -1;
}

// The Roman-numeral root at p; moves p past it.
void LitRacineDegre(const char **position, const Tonalite *tonalite, uint32_t drapeaux, DefAccord *def)
{
    // The first prefix that matches wins, so longer numerals must come before the shorter ones
    // they begin with: with "i" first, "iii" and "iv" would both be read as the first degree.
    static const struct {
        const char *texte;
        int16_t degre;
    } kChiffres[] = {{"iii", 2}, {"III", 2}, {"vii", 6}, {"VII", 6}, {"ii", 1}, {"II", 1}, {"iv", 3},
                     {"IV", 3},  {"vi", 5},  {"VI", 5},  {"i", 0},   {"I", 0},   {"v", 4},  {"V", 4}};
    const char *p = *position;
    int16_t alteration = 0;
    if (*p == 'b') {
        alteration = -1;
        p++;
    } else if (*p == '#') {
        alteration = 1;
        p++;
    }
    // The accidental moves the whole degree and may make the sum negative; Classe folds it once
    // the degree has been added.
    const int16_t base = (int16_t)(ToniqueTonalite(tonalite) + alteration);
    int16_t degre = 0;
    Boolean mineur = false;
    for (const auto &c : kChiffres) {
        const size_t n = strlen(c.texte);
        if (!strncmp(p, c.texte, n)) {
            degre = c.degre;
            mineur = islower((unsigned char)c.texte[0]) != 0;
            p += n;
            break;
        }
    }
    // A major mark followed by a seventh or a ninth is the major seventh
    // ("IVM7", "Imaj9"), left to the tokens; alone it only makes the chord
    // major.
    auto septiemeMajeure = [](char c) { return c == '7' || c == '9'; };
    // "min" is tried before the single "m", so that the whole word is consumed. An explicit mark
    // overrides the case of the numeral: "IImin" is minor and "iimaj" major.
    if (!strncmp(p, "min", 3)) {
        mineur = true;
        p += 3;
    } else if (!strncmp(p, "maj", 3) || !strncmp(p, "Maj", 3) || !strncmp(p, "MAJ", 3)) {
        mineur = false;
        if (!septiemeMajeure(p[3]))
            p += 3;
    } else if (*p == 'm') {
        mineur = true;
        p++;
    } else if (*p == 'M') {
        mineur = false;
        if (!septiemeMajeure(p[1]))
            p++;
    } else if (!*p && !(drapeaux & 0x0034) && (degre == 1 || degre == 2 || degre == 4)) {
        mineur = true;
    }
    // Degrees count in major-scale steps from the key's own tonic, also in minor, as the names of
    // FormateDegreAccord do. "bIII" in A minor is 9 - 1 + 4 = 12, class 0, C.
    const int16_t classe = Classe(base + kDemiTonsLettre[degre]);
    // The root is spelled with sharps whatever the key: "bVII" in C is class 10, stored as A
    // sharp.
    def->Majeure = kLettreDiese[classe];
    def->Alteration = kTouchesNoires[classe] ? 1 : 2;
    // Only the minor case writes the third; otherwise the 0 set at the start of CvtNomAccordEnDef
    // stands.
    if (mineur)
        def->Tierce = -1;
    *position = p;
}

// A slash bass at p (just after the "/"); moves p past what it read.
void LitBasse(const char **position, DefAccord *def)
{
    const char *p = *position;
    int16_t lu = 0;
    const int16_t basse = CvtNomNoteEnPitch(p, nullptr, &lu);
    // When no note can be read the position is left just after the slash, where the token loop
    // goes on. The fixed mark makes FormateNomAccord show the typed name.
    if (basse < 0) {
        def->Exotique = 1;
        return;
    }
    *position = p + (lu > 0 ? lu : 1);
    int16_t h[5];
    // The bass is compared with the chord as read so far, in root position, so tones named after
    // the slash do not count.
    CvtDefAccordEnHauteurs(def, h, false);
    // A tone of the chord is stored as an inversion from the lowering family of Renverse. In "C/E"
    // the bass matches index 1, giving 5, which turns 48 52 55 into 48 40 43. A bass on the root
    // gives 0.
    static const int16_t kRenversements[5] = {0, 5, 6, 7, 8};
    for (int k = 0; k < 5; k++)
        if (h[k] >= 0 && Classe(h[k]) == Classe(basse)) {
            def->Renversement = kRenversements[k];
            return;
        }
    // A bass foreign to the chord, as in "C/D", cannot be held as an inversion, so the chord is
    // marked fixed and its typed name is what shows.
    def->Exotique = 1;
}

} // namespace

// Renversement and Exotique are written only when a slash bass is read, and nom is not written at
// all, so the caller must prepare them. The result tells whether a root was found, not whether all
// of the suffix was understood.
int16_t CvtNomAccordEnDef(const char *texte, const Tonalite *tonalite, uint32_t drapeaux, DefAccord *def)
{
    // Names are a few characters long: only the first 127 are read.
    enum { kLongueurLue = 127 };
    // The text is copied because it is altered below. A null text is read as an empty one and ends
    // without a root.
    char tampon[kLongueurLue + 1];
    snprintf(tampon, sizeof tampon, "%s", texte ? texte : "");
    def->Octave = 4;
    def->Tierce = 0;
    def->Septieme = kToneAbsent;
    def->Cinquieme = 0;
    def->Neuvieme = kToneAbsent;
    const char *p = tampon;
    while (*p == ' ')
        p++;
    // The replacement has the same length, so p stays valid. Each plus sign sets the fifth to 1,
    // so three do the same as one. Only the first occurrence is replaced; a later one reaches the
    // AUG branch.
    if (char *aug = stristr(tampon, "aug"))
        memcpy(aug, "+++", 3);

    auto estChiffre = [](char c) { return c == 'I' || c == 'i' || c == 'V' || c == 'v'; };
    // A leading "b" may be a flat or the note B, so the next character decides: "bVII" is a
    // degree, "b7" a chord on B.
    const Boolean chiffre = estChiffre(p[0]) || ((p[0] == '#' || p[0] == 'b') && estChiffre(p[1]));
    if (chiffre) {
        LitRacineDegre(&p, tonalite, drapeaux, def);
    } else {
        // The root and the start of the suffix: enough for the letter tests.
        char lettre[20];
        // The root is recognised in an upper-case copy of the same length, so the distance q moves
        // is also the distance to move p. The suffix is then read from the original, where "M" and
        // "m" differ.
        const size_t nLettre = strnlen(p, sizeof lettre - 1);
        memcpy(lettre, p, nLettre);
        lettre[nLettre] = 0;
        for (char *c = lettre; *c; c++)
            *c = (char)toupper((unsigned char)*c);
        const char *q = lettre;
        // D with an omitted tone ("DOmit5") is not the syllable DO.
        const int16_t l = !strncmp(lettre, "DOMIT", 5) ? (int16_t)(q++, 1) : LitLettreNote(&q);
        // The steps already hold those of a major triad at this point, so a caller must go by the
        // 0 returned or the negative Majeure.
        if (l < 0) {
            def->Majeure = -1;
            return 0;
        }
        def->Majeure = (int8_t)l;
        p += q - lettre;
        if (*p == '#') {
            def->Alteration = 1;
            p++;
        } else if (*p == 'b') {
            def->Alteration = 3;
            p++;
        } else {
            def->Alteration = 2;
        }
        // "m" before "a" starts a major seventh ("maj7"), but not before an
        // added tone ("madd9": minor with an added ninth).
        if (*p == 'm' && (p[1] != 'a' || Commence(p + 1, "ADD"))) {
            def->Tierce = -1;
            p++;
        }
    }

    // Tokens apply from left to right and a later one can overwrite an earlier one. Each branch
    // moves p forward or leaves the loop, which is what guarantees an end.
    while (*p) {
        Boolean ajoute = false;
        // The mark is reset on every round, so it covers just the token that directly follows
        // "add".
        if (Commence(p, "ADD")) {
            ajoute = true;
            p += 3;
            if (!*p)
                break;
        }
        const char c = *p;
        // In a suffix a "b" or a minus is a flat: "C7-9" sets the seventh to -1, then the ninth to
        // -1. A lone sign is skipped. A 2 is read as a 9 here and below.
        if (c == '-' || c == 'b' || c == 'B') {
            if (p[1] == '5') {
                def->Cinquieme = -1;
                p += 2;
            } else if (p[1] == '9' || p[1] == '2') {
                Neuvieme(def, -1, ajoute);
                p += 2;
            } else {
                p++;
            }
        } else if (c == '#' || c == '+') {
            if (p[1] == '5') {
                def->Cinquieme = 1;
                p += 2;
            } else if (p[1] == '9' || p[1] == '2') {
                Neuvieme(def, 1, ajoute);
                p += 2;
            } else {
                // A sign with no 5, 9 or 2 behind it raises the fifth, so "C+" is an augmented
                // triad.
                def->Cinquieme = 1;
                p++;
            }
        } else if (c == '4') {
            // The fourth takes the place of the third: step 1 above the major third is 4 + 1 = 5
            // semitones.
            def->Tierce = 1;
            p++;
        } else if (c == '5') {
            if (p[1] == 'M') {
                def->Cinquieme = -1;
                p += 2;
            } else {
                // "C5" is root and fifth alone, so the third is taken out.
                def->Tierce = kToneAbsent;
                p++;
            }
        } else if (c == '6') {
            // The sixth is kept in the seventh's slot: 11 - 2 = 9 semitones above the root.
            def->Septieme = -2;
            p++;
        } else if (c == '7') {
            def->Septieme = -1;
            p++;
        } else if (c == '9' || c == '2') {
            Neuvieme(def, 0, ajoute);
            p++;
        } else if (c == 'M' || Commence(p, "MA")) {
            p += c == 'M' ? 1 : 2;
            // The rest of "maj7" is swallowed here. Left to the loop, the 7 would set the seventh
            // back to -1, a minor one.
            while (*p == '7' || *p == 'A' || *p == 'a' || *p == 'J' || *p == 'j')
                p++;
            def->Septieme = 0;
        } else if (c == '/') {
            if (!p[1])
                break;
            p++;
            LitBasse(&p, def);
        } else if (Commence(p, "SUS")) {
            // The third goes, and a following 4 brings the fourth: in "Csus4" the step is first
            // absent, then 1.
            def->Tierce = kToneAbsent;
            p += 3;
        } else if (Commence(p, "DIM7")) {
            Abaisse(&def->Tierce);
            Abaisse(&def->Cinquieme);
            def->Septieme = -2;
            Abaisse(&def->Neuvieme);
            p += 4;
        } else if (Commence(p, "DIM")) {
            Abaisse(&def->Tierce);
            Abaisse(&def->Cinquieme);
            // A seventh read earlier is lowered too: "C7dim" goes from -1 to -2, the combination
            // FormateQualiteAccord writes as "7Dim". A sixth, already -2, stays.
            if (def->Septieme >= -1 && def->Septieme <= 1)
                def->Septieme--;
            Abaisse(&def->Neuvieme);
            p += 3;
        } else if (Commence(p, "AUG")) {
            if (def->Cinquieme <= 0)
                def->Cinquieme++;
            p += 3;
        } else if (Commence(p, "OMIT")) {
            const char n = p[4];
            if (n == '3')
                def->Tierce = kToneAbsent;
            else if (n == '5')
                def->Cinquieme = kToneAbsent;
            else if (n == '6' || n == '7')
                def->Septieme = kToneAbsent;
            else if (n == '9' || n == '2')
                def->Neuvieme = kToneAbsent;
            // A recognised digit is consumed with the word. Otherwise the 5 of "Omit5" would come
            // back as a token of its own and remove the third.
            p += n == '3' || n == '5' || n == '6' || n == '7' || n == '9' || n == '2' ? 5 : 4;
        } else {
            p++;
        }
    }
    return 1;
}

// ------------------------------------------------------------ recognition

namespace {

// Weight of a candidate degree by the degree before it (row 0: none).
const int16_t kProgression[8][7] = {
    {11, 6, 4, 12, 12, 10, 0}, {5, 6, 9, 19, 25, 10, 0}, {13, 5, 9, 16, 16, 18, 0}, {5, 8, 5, 33, 8, 26, 0},
    {29, 5, 0, 5, 29, 10, 0},  {21, 6, 0, 21, 5, 26, 0}, {11, 6, 6, 24, 20, 5, 0},  {0, 0, 0, 0, 0, 0, 0},
};

// Interval counts of the chromatic way, cleared by each candidate.
int16_t sComptes[12];

// The best chromatic template; its score (0: none).
int32_t ReconnaitChromatique(const int16_t *notes, int16_t taille, int16_t modele[5])
{
    int32_t meilleur = 0;
    // Each of the twelve classes is tried as root. For C E G, root C scores 20001 + 10000 + 8000 +
    // 50 + 10 + 10 = 38071, and root E, with a third and a raised fifth, 30072.
    for (int16_t r = 0; r < 12; r++) {
        memset(sComptes, 0, sizeof sComptes);
        // Notes come in groups of three values with the pitch first, and a negative pitch ends the
        // list. Adding 120 keeps the dividend positive, since r is at most 11. A null list counts
        // as no notes.
        for (const int16_t *n = notes; n && n[0] >= 0; n += 3)
            sComptes[(n[0] - r + 120) % 12]++;
        const int16_t *c = sComptes;
        int32_t score = 0;
        if (c[0] > 0)
            score += 20001;
        const int32_t racine = 50 * c[0];
        int16_t tierce = -1, quinte = -1, septieme = -1;
        Boolean neuvieme = false;
        // With as many minor as major thirds the major one wins. A fourth stands in only when
        // there is no third and a perfect fifth is present.
        if (c[3] || c[4]) {
            score += 10000;
            tierce = c[4] >= c[3] ? 4 : 3;
        } else if (c[5] && c[7]) {
            score += 400;
            tierce = 5;
        }
        if (c[7]) {
            score += 8000;
            quinte = 7;
        } else if (c[6]) {
            score += 6001;
            quinte = 6;
        } else if (c[8]) {
            score += 1;
            quinte = 8;
        }
        // Sevenths and ninths are looked for only when the caller asks for four or five tones. A
        // minor seventh weighs more than a major seventh or a sixth.
        if (taille >= 4) {
            if (c[10]) {
                score += 3000;
                septieme = 10;
            } else if (c[11]) {
                score += 1000;
                septieme = 11;
            } else if (c[9]) {
                score += 1000;
                septieme = 9;
            }
        }
        if (taille >= 5 && c[2]) {
            score += 500;
            neuvieme = true;
        }
        score += racine;
        if (tierce >= 0)
            score += 10 * c[tierce];
        if (quinte >= 0)
            score += 10 * c[quinte];
        if (septieme >= 0)
            score += 10 * c[septieme];
        if (neuvieme)
            score += 10 * c[2];
        // A strict comparison keeps the lowest root class on a tie. A diminished seventh chord
        // with equal counts scores the same on its four tones.
        if (score > meilleur) {
            meilleur = score;
            modele[0] = r;
            // A missing third or fifth is filled in as major or perfect, while a missing seventh
            // or ninth stays absent. The values build on r without being folded, so they can
            // exceed 11.
            modele[1] = (int16_t)(r + (tierce >= 0 ? tierce : 4));
            modele[2] = (int16_t)(r + (quinte >= 0 ? quinte : 7));
            modele[3] = septieme >= 0 ? (int16_t)(r + septieme) : (int16_t)-1;
            modele[4] = neuvieme ? (int16_t)(r + 14) : (int16_t)-1;
        }
    }
    return meilleur;
}

// The best diatonic template and its degree (-1: none).
int16_t ReconnaitDiatonique(const Tonalite *tonalite, const int16_t *notes, int16_t taille, int16_t mode,
                            int16_t precedent, int16_t modele[5])
{
    static const int16_t kMajeure[7] = {0, 2, 4, 5, 7, 9, 11};
    static const int16_t kMineure[7] = {0, 2, 3, 5, 7, 8, 10};
    const int16_t tonique = ToniqueTonalite(tonalite);
    // Minor keys use the natural minor scale, with the seventh degree not raised.
    const int16_t *intervalles = tonalite && tonalite->mode == 0 ? kMineure : kMajeure;
    int16_t gamme[7];
    for (int k = 0; k < 7; k++)
        gamme[k] = Classe(tonique + intervalles[k]);
    float meilleur = 0.0f;
    int16_t choisi = -1;
    // Shorter chords come first and a longer one must score strictly more, so a seventh or ninth
    // needs notes to support it. Ties between degrees go to the lower one.
    for (int16_t longueur = 3; longueur <= taille; longueur++)
        for (int16_t d = 0; d < 7; d++) {
            int16_t essai[5] = {-1, -1, -1, -1, -1};
            // Thirds are stacked by taking every second scale tone: degree 1 in C major gives 2,
            // 5, 9, that is D F A. These are bare classes, not rising pitches.
            for (int16_t j = 0; j < longueur; j++)
                essai[j] = gamme[(d + 2 * j) % 7];
            float score = EvalueAccordDegre(d, notes, mode, precedent, essai);
            if (score > meilleur) {
                meilleur = score;
                choisi = d;
                memcpy(modele, essai, sizeof essai);
            }
            if (mode != kReconnaissanceProgression || d == 0 || d >= 5)
                continue;
            // In progression mode degrees 1 to 4 are also tried with the third altered: in C major
            // D F A becomes D F sharp A, and F A C becomes F A flat C. The point taken off lets
            // the unaltered chord win a tie.
            essai[1] = Classe(essai[1] + (d <= 2 ? 1 : -1));
            score = EvalueAccordDegre(d, notes, kReconnaissanceProgression, precedent, essai) - 1.0f;
            if (score > meilleur) {
                meilleur = score;
                choisi = d;
                memcpy(modele, essai, sizeof essai);
            }
        }
    return choisi;
}

} // namespace

float EvalueAccordDegre(int16_t degre, const int16_t *notes, int16_t mode, int16_t precedent,
                        const int16_t modele[5])
{
    int32_t comptes[5] = {0, 0, 0, 0, 0}, extra = 0;
    for (const int16_t *n = notes; n && n[0] >= 0; n += 3) {
        const int16_t c = Classe(n[0]);
        Boolean trouve = false;
        // Both sides are folded, so neither the octave of the notes nor that of the template
        // matters.
        for (int k = 0; k < 5; k++)
            if (modele[k] >= 0 && Classe(modele[k]) == c) {
                comptes[k]++;
                trouve = true;
            }
        if (!trouve)
            extra++;
    }
    int32_t manquants = 0;
    for (int k = 0; k < 5; k++)
        if (modele[k] >= 0 && comptes[k] == 0)
            manquants++;
    // A missing tone costs as much as ten foreign notes. C E G against its own triad scores 1001;
    // against C E G B it scores 901.
    float score = (float)(1000 + comptes[0] - 100 * manquants - 10 * extra);
    if (mode == kReconnaissanceProgression && degre >= 0 && degre < 7) {
        // Row 0 serves when there is no previous degree or it is out of range. With one root note,
        // degree 0 after none adds 8 + 4 * 11 = 52, making 1053 for a C triad in C.
        const int16_t ligne = precedent >= -1 && precedent <= 6 ? (int16_t)(precedent + 1) : 0;
        score += (float)(8 * comptes[0] + 4 * kProgression[ligne][degre]);
    }
    return score;
}

int16_t ReconnaitAccord(const Tonalite *tonalite, uint32_t drapeaux, int16_t taille, const int16_t *notes,
                        int16_t *degre, char *nom, int16_t *hauteurs, int16_t mode, Boolean enUTF8)
{
    // Other sizes are refused with -1 and no output is touched. From here on the result is 0, even
    // when no chord is recognised.
    if (taille < 3 || taille > 5)
        return -1;
    int16_t modele[5] = {-1, -1, -1, -1, -1};
    Boolean reconnu;
    if (mode == kReconnaissanceChromatique) {
        reconnu = ReconnaitChromatique(notes, taille, modele) > 0;
    } else {
        // degre works both ways: it brings in the degree of the previous chord and, outside the
        // chromatic way, takes the new one. It is written only when a name is asked for too, so a
        // pass for pitches alone leaves the chain as it was.
        const int16_t precedent = degre && *degre >= -1 && *degre <= 6 ? *degre : (int16_t)-1;
        const int16_t choisi = ReconnaitDiatonique(tonalite, notes, taille, mode, precedent, modele);
        reconnu = choisi >= 0;
        if (nom && degre)
            *degre = choisi;
    }
    if (nom) {
        // A Mac Roman character takes up to three bytes in UTF-8, hence three times the size.
        char texte[3 * kTailleMaxNomAccord];
        if (reconnu)
            FormateNomAccordHauteurs(modele, texte, drapeaux, tonalite);
        else
            snprintf(texte, sizeof texte, "??");
        if (enUTF8)
            MacRomanToUTF(texte);
        // The name goes into a chord definition's 32-byte field, cut at a
        // character boundary.
        const size_t taille = sizeof(((DefAccord *)nullptr)->nom);
        size_t n = strlen(texte);
        if (n >= taille) {
            n = taille - 1;
            // Bytes of the form 10xxxxxx continue a UTF-8 character. Stepping back to its first
            // byte drops the whole character instead of leaving half of it.
            while (n > 0 && ((unsigned char)texte[n] & 0xC0) == 0x80)
                n--;
        }
        memcpy(nom, texte, n);
        nom[n] = 0;
    }
    if (hauteurs) {
        int32_t somme = 0, nb = 0;
        for (const int16_t *n = notes; n && n[0] >= 0; n += 3) {
            somme += n[0];
            nb++;
        }
        // The chord is placed in the octave of the average pitch: 48, 52 and 55 add up to 155, 155
        // / 36 is 4, so the base is 48. Without notes it is 48 as well.
        const int16_t base = nb ? (int16_t)(12 * (somme / (12 * nb))) : (int16_t)48;
        memcpy(hauteurs, modele, sizeof modele);
        // The template may hold bare classes, so each tone is raised until it is not below the one
        // before: F A C as 5, 9, 0 becomes 5, 9, 12.
        for (int16_t k = 1; k < taille; k++)
            while (hauteurs[k] >= 0 && hauteurs[k] < hauteurs[k - 1])
                hauteurs[k] = (int16_t)(hauteurs[k] + 12);
        if (hauteurs[0] >= 0) {
            hauteurs[0] = (int16_t)(hauteurs[0] + base);
            const int16_t dernier = taille >= 5 ? 4 : (taille >= 4 ? 3 : 2);
            for (int16_t k = 1; k <= dernier && hauteurs[k] >= 0; k++)
                hauteurs[k] = (int16_t)(hauteurs[k] + base);
        }
    }
    return 0;
}

// ---------------------------------------------------------------- degrees

namespace {

// The pitches of the seven degrees of a key from its tonic, rising from the
// octave of pitch 0.
void HauteursDegres(const Tonalite *t, int16_t h[7])
{
    for (int k = 0; k < 7; k++) {
        const int lettre = (t->degreTonique + k) % 7;
        h[k] = (int16_t)(kDemiTonsLettre[lettre] + DecalageCle(t, lettre));
        // Degrees past B start again from a low letter value and are raised to keep the list
        // rising: G major gives 7, 9, 11, 12, 14, 16, 18.
        while (k > 0 && h[k] < h[k - 1])
            h[k] = (int16_t)(h[k] + 12);
    }
}

// Writes into a note the pitch and spelling of a degree (any value, carried
// into the octave) with an alteration.
void PlaceNoteDegre(EltPortee *note, const Tonalite *t, int32_t degre, int16_t alteration, int32_t octave)
{
    int32_t lettre = (t->degreTonique % 7) + degre;
    // The octave counts from the tonic, while pitches count from C, so crossing B carries one. In
    // G major, degree 3 of octave 4 is letter 4 + 3 = 7, so C of octave 5, pitch 60.
    while (lettre > 6) {
        lettre -= 7;
        octave++;
    }
    while (lettre < 0) {
        lettre += 7;
        octave--;
    }
    const int16_t decalage = DecalageCle(t, lettre);
    int32_t h = kDemiTonsLettre[lettre] + decalage + 12 * octave + alteration;
    h = h < 0 ? 0 : (h > 127 ? 127 : h);
    // An unaltered degree gets code 2 even where the key itself raises or lowers the letter.
    // Otherwise the code is the full distance from the natural letter: F raised once more in G
    // major is 1 + 1 = 2, a double sharp.
    const uint8_t code = alteration == 0 ? 2 : AlterationDecalage(decalage + alteration);
    note->hauteur = (int8_t)h;
    // Only the low three bits hold the accidental; the others are kept.
    note->orthographe = (uint8_t)((note->orthographe & ~7) | code);
}

// The degree of a note, retried with its spelling taken as natural.
int32_t DegreOuNaturel(const EltPortee *note, const Tonalite *t, int16_t *degre, int16_t *alteration,
                       int16_t *octave)
{
    if (GetDegreNote(note, t, degre, alteration, octave))
        return 1;
    EltPortee naturel = *note;
    naturel.orthographe = (uint8_t)((naturel.orthographe & ~7) | 2);
    return GetDegreNote(&naturel, t, degre, alteration, octave);
}

EltPortee *ElementPortee(PorteeHdl portee, int32_t i)
{
    if (!portee || !(*portee)->elements || i < 0 || i >= (*portee)->nbElements)
        return nullptr;
    // The address points into a handle's block, so it is to be used at once and fetched again
    // after calls that may move memory.
    return &((EltPortee *)*(*portee)->elements)[i];
}

} // namespace

int32_t GetDegreNote(const EltPortee *note, const Tonalite *t, int16_t *degre, int16_t *alteration, int16_t *octave)
{
    int16_t h[7];
    HauteursDegres(t, h);
    const int16_t hauteur = note->hauteur;
    const uint8_t code = note->orthographe & 7;
    const int16_t decalageNote = GetDecalageAlteration(code);
    int16_t d = -1, a = 0;
    // First pass: a degree of the key with the same class, if the note has code 2 or carries the
    // very accidental the key gives that letter.
    for (int16_t k = 0; k < 7 && d < 0; k++)
        if (Classe(h[k]) == Classe(hauteur) &&
            (code == 2 || decalageNote == DecalageCle(t, t->degreTonique + k)))
            d = k;
    // Second pass: the accidental is taken off and the letters are compared. F sharp (54, code 1)
    // in C major becomes class 5, degree 3, with an alteration of 1 relative to the key.
    if (d < 0 && code != 2)
        for (int16_t k = 0; k < 7 && d < 0; k++) {
            const int16_t decalageCle = DecalageCle(t, t->degreTonique + k);
            if (Classe(hauteur - decalageNote) == Classe(h[k] - decalageCle)) {
                d = k;
                a = (int16_t)(decalageNote - decalageCle);
            }
        }
    // Last, the degree with the nearest class is taken, the lower one on a tie. Pitch 54 with code
    // 2 in C major is one away from both F and G, so it is degree 3 with (54 - 5 + 36) % 12 = 1.
    if (d < 0) {
        int16_t ecart = 99;
        for (int16_t k = 0; k < 7; k++) {
            const int16_t e = (int16_t)abs(Classe(hauteur) - Classe(h[k]));
            if (e < ecart) {
                ecart = e;
                d = k;
            }
        }
        a = (int16_t)((hauteur - h[d] + 36) % 12);
    }
    if (d < 0)
        return 0;
    // degre and alteration may be null when not wanted; octave is written without a test and must
    // be given.
    if (degre)
        *degre = d;
    if (alteration)
        *alteration = a;
    *octave = (int16_t)((hauteur - h[0]) / 12);
    return 1;
}

Boolean GetDegreElement(PorteeHdl portee, int32_t i, int16_t *degre, int16_t *alteration, int16_t *octave)
{
    const EltPortee *e = ElementPortee(portee, i);
    if (!e || e->hauteur < 0)
        return false;
    // The note is copied, so that no address into the staff's block is held across the calls that
    // look up its time and the key there.
    const EltPortee note = *e;
    Tonalite t;
    GetTonaliteAuTemps(portee, (int32_t)GetTempsElement(portee, i), &t);
    return DegreOuNaturel(&note, &t, degre, alteration, octave) != 0;
}

void TransposeNoteDegres(EltPortee *note, const Tonalite *t, Boolean monte, int16_t pas)
{
    int16_t degre, alteration, octave;
    if (!DegreOuNaturel(note, t, &degre, &alteration, &octave))
        return;
    const int32_t nouveau = monte ? degre + pas : degre - pas;
    // The division rounds downwards, where C++ would round towards zero. One step below degree 0
    // is -1, which gives octave -1 and degree 6; -7 gives octave -1 and degree 0.
    const int32_t octaves = nouveau >= 0 ? nouveau / 7 : -((6 - nouveau) / 7);
    // The alteration found relative to the key is put back on the new degree, so an altered note
    // stays altered by the same amount.
    PlaceNoteDegre(note, t, nouveau - 7 * octaves, alteration, octave + octaves);
}

int32_t SetNoteDegre(EltPortee *note, const Tonalite *t, int16_t degre, int16_t alteration, int16_t octave)
{
    PlaceNoteDegre(note, t, degre, alteration, octave);
    return 1;
}

int32_t SetDegreElement(PorteeHdl portee, int32_t i, int16_t degre, int16_t alteration, int16_t octave)
{
    // An index outside the staff changes nothing and still returns 1, so the result does not tell
    // whether a note was written.
    if (!ElementPortee(portee, i))
        return 1;
    Tonalite t;
    GetTonaliteAuTemps(portee, (int32_t)GetTempsElement(portee, i), &t);
    // The element's address is fetched only after the key lookup, for the same reason as in
    // GetDegreElement.
    EltPortee *e = ElementPortee(portee, i);
    PlaceNoteDegre(e, &t, degre, alteration, octave);
    EffaceFlagSelectionElement(portee, e);
    return 1;
}

// ------------------------------------------------------------ curve values

// The record holds, after its flag and three spare bytes, 162 slots of 16
// bits: the eleven effect curves from slot 0, the MIDI bytes of the curves
// over slots 11 to 138, the 'VI' curves from slot 139.
static_assert(offsetof(ValeursCourbes, vi) - offsetof(ValeursCourbes, effets) == 2 * 139,
              "the VI slots of the curve values start at slot 139");
static_assert(kNbSlotsEffetsCourbes == 11 && kNbSlotsVICourbes == 23, "11 effect slots and 23 VI slots");

static int16_t *SlotValeur(ValeursCourbes *v, uint32_t code)
{
    // The order of the names is the order of the slots: position k here is effets[k], so a name
    // cannot be moved without moving its value.
    static const char kEffets[kNbSlotsEffetsCourbes][5] = {"Resr", "Resf", "Ovep", "Ovet", "Flap", "Equa",
                                                           "Equg", "Ster", "Revp", "Volu", "Freq"};
    for (int k = 0; k < kNbSlotsEffetsCourbes; k++)
        if (code == TELO_FOURCC(kEffets[k][0], kEffets[k][1], kEffets[k][2], kEffets[k][3]))
            return &v->effets[k];
    if ((code >> 16) != (uint32_t)('V' << 8 | 'I'))
        return nullptr;
    int32_t nombre = 0;
    // The last two characters are read as hexadecimal digits, capitals only: 'VI0A' is 10 and goes
    // to vi[9]. Any other character makes the code unknown.
    for (int shift = 8; shift >= 0; shift -= 8) {
        const char c = (char)((code >> shift) & 0xFF);
        const int32_t chiffre = c >= '0' && c <= '9' ? c - '0' : (c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1);
        if (chiffre < 0)
            return nullptr;
        nombre = nombre * 16 + chiffre;
    }
    // Numbers start at 1, so 'VI00' is refused, and 'VI17', 23 in decimal, is the last one
    // accepted.
    if (nombre < 1 || nombre > kNbSlotsVICourbes)
        return nullptr;
    return &v->vi[nombre - 1];
}

void SetValeurInitialeParam(ValeursCourbes *v, uint32_t code, int16_t valeur)
{
    // The flag covers the whole record and is set even when the code has no slot. The other slots
    // are not touched, so the caller must have initialised them.
    v->valeurPresente = 1;
    if (int16_t *slot = SlotValeur(v, code))
        *slot = valeur;
}

int16_t GetValeurInitialeParam(const ValeursCourbes *v, uint32_t code)
{
    // Until a first value has been set the slots are not looked at. An unknown code gives the same
    // "none" value.
    if (!v->valeurPresente)
        return kValeurCourbeAucune;
    // The cast lets reading share the slot search with writing; the record is not changed through
    // the pointer.
    const int16_t *slot = SlotValeur(const_cast<ValeursCourbes *>(v), code);
    return slot ? *slot : (int16_t)kValeurCourbeAucune;
}
