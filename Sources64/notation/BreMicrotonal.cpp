// Microtonal accidental codes, scale files and scale transposition. The
// code list and its cents are fixed; a scale file is plain text in the
// keyword format (tokens split by white space, strings between double
// quotes), written with a line feed before every line and none at the end.
#include "BreMicrotonal.h"

#include "BreDossiers.h"
#include "BreFiles.h"
#include "BreDialoguesFichiers.h"
#include "BreRessources.h"
#include "Paths.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <unistd.h>

// The order matters beyond lookup: position p also selects the display name p + 1, and the
// nearest-code search gives ties to the earlier entry. The closing -1 lies outside the
// kNbSymbolesMicrotonaux codes that the loops here visit.
const int32_t ListeSymbolesMicrotonaux[kNbSymbolesMicrotonaux + 1] = {
    50,  51,  52,  53,  100, 101, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216,
    217, 218, 219, 220, 221, 222, 223, 224, 225, 226, 227, 228, 229, 250, 251, 252, 253, 254, 255, 256, 257, 258, 259,
    260, 261, 262, 263, 264, 265, 266, 267, 268, 269, 270, 271, 272, 273, 274, 275, 276, 277, 278, 279, 300, 301, 302,
    303, 304, 305, 306, 307, 308, 309, 310, 311, 312, 313, 314, 315, 350, 351, 352, 353, 354, 355, 356, 357, -1};

namespace {

// Indexed by code - 300, and the next table by code - 350. Both are in cents relative to the
// natural note.
const int16_t kCents300[16] = {177, 155, 133, 111, 88, 66, 44, 22, -22, -44, -66, -88, -111, -133, -155, -177};
const int16_t kCents350[8] = {180, 120, 100, 25, -20, -80, -100, -175};
// Semitones of the seven natural degrees above degree 0, so the steps from degree 2 to 3 and from
// 6 back to 0 are one semitone.
const int16_t kDemiTons[7] = {0, 2, 4, 5, 7, 9, 11};
// Indexed by the state byte of a degree. The reader compares these words without regard to case,
// so a change here must be matched there.
const char *const kMotsEtats[] = {"none", "sharp", "none", "flat", "none", "none", "microtonal"};

enum { kTailleChaineLue = 256, kTailleTexteGamme = 4096 };

// Semitones added by a spelling byte. The codes are not in pitch order: 1 and 3 are up and down
// one, 4 and 5 up and down two, and the rest count as natural.
int16_t DecalageOrthographe(uint8_t orthographe)
{
    switch (orthographe) {
    case 1: return 1;
    case 3: return -1;
    case 4: return 2;
    case 5: return -2;
    default: return 0;
    }
}

// The tokens of scale text: words split by white space, or strings between
// double quotes (the quotes dropped).
struct Lecteur {
    // The next unread byte, with fin one past the last. Each read is preceded by a test against
    // fin, so the text needs no terminating zero.
    const char *p;
    const char *fin;
    // False just at the end of the text, with mot then left untouched. An empty quoted string is a
    // valid token. A token longer than the buffer is cut to taille - 1 characters but still
    // consumed whole, so the next call starts at the following token.
    Boolean Jeton(char *mot, size_t taille, Boolean *chaine)
    {
        while (p < fin && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r'))
            p++;
        if (p >= fin)
            return false;
        size_t n = 0;
        *chaine = *p == '"';
        if (*chaine) {
            p++;
            while (p < fin && *p != '"') {
                if (n + 1 < taille)
                    mot[n++] = *p;
                p++;
            }
            // Steps over the closing quote. A string left open runs to the end of the text, where
            // there is nothing to step over.
            if (p < fin)
                p++;
        } else {
            while (p < fin && *p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') {
                if (n + 1 < taille)
                    mot[n++] = *p;
                p++;
            }
        }
        mot[n] = 0;
        return true;
    }
    // A number as "%hd" reads it; 0 when the next token is none.
    int16_t Nombre()
    {
        char mot[kTailleChaineLue];
        Boolean chaine = false;
        // Kept so that a token that is not a number can be handed back and read next as a word or
        // string.
        const char *avant = p;
        if (!Jeton(mot, sizeof mot, &chaine))
            return 0;
        short v = 0;
        if (sscanf(mot, "%hd", &v) != 1) {
            p = avant;
            return 0;
        }
        return (int16_t)v;
    }
    // Takes a bare word as readily as a quoted one, and gives an empty string at the end of the
    // text.
    void Chaine(char *mot, size_t taille)
    {
        Boolean chaine = false;
        if (!Jeton(mot, taille, &chaine))
            mot[0] = 0;
    }
};

} // namespace

int16_t PositionSymboleMicrotonal(int32_t code)
{
    for (int16_t i = 0; i < kNbSymbolesMicrotonaux; i++)
        if (ListeSymbolesMicrotonaux[i] == code)
            return i;
    return -1;
}

// Cents by which a code shifts the natural note; 0 for a code outside the list.
int16_t GetCentsSymboleMicrotonal(int32_t c)
{
    switch (c) {
    case 50: return 150;
    case 51: return 50;
    case 52: return -50;
    case 53: return -150;
    case 100: return 50;
    case 101: return -50;
    default: break;
    }
    // The runs of 30 codes descend from 250 to -250 in two halves of 15, with truncating division.
    // Code 200 gives 250, 203 gives 250 - 750 / 15 = 200, and 214 gives 250 - 233 = 17. The second
    // half starts from 233, so 215 gives 233 - 250 = -17.
    if (c >= 200 && c <= 214)
        return (int16_t)(250 - (c * 250 - 50000) / 15);
    if (c >= 215 && c <= 229)
        return (int16_t)(233 - (c * 250 - 50000) / 15);
    if (c >= 250 && c <= 264)
        return (int16_t)(250 - (c * 250 - 62500) / 15);
    if (c >= 265 && c <= 279)
        return (int16_t)(233 - (c * 250 - 62500) / 15);
    if (c >= 300 && c <= 315)
        return kCents300[c - 300];
    if (c >= 350 && c <= 357)
        return kCents350[c - 350];
    return 0;
}

// Each run of the code list falls in its own block of 50: 200 to 229 are family 4, 250 to 279
// family 5.
int16_t FamilleSymboleMicrotonal(int32_t code) { return (int16_t)(code / 50); }

Boolean IsSymboleMicrotonal(int32_t marque)
{
    // A range test on the offset only; PositionSymboleMicrotonal tells whether the code is in the
    // list.
    return marque - kPremiereMarqueMicrotonale >= 0 && marque - kPremiereMarqueMicrotonale <= 357;
}

int16_t ClasseToniqueMicrotonale(const Tonalite *t)
{
    const int16_t s = (int16_t)(kDemiTons[t->degreTonique % 7] + DecalageOrthographe(t->alterationTonique));
    // The second modulo brings a negative remainder back into 0..11: degree 0 lowered gives -1,
    // then 11.
    return (int16_t)(((s % 12) + 12) % 12);
}

// Returns the length written, or 0 with an empty string when the text does not fit, so a caller
// never gets a truncated scale.
size_t EcritTexteGammeMicrotonale(const Tonalite *t, char *texte, size_t taille)
{
    if (!t || !texte || taille == 0)
        return 0;
    size_t n = 0;
    auto ajoute = [&](const char *format, auto... valeurs) {
        if (n >= taille)
            return;
        const int k = snprintf(texte + n, taille - n, format, valeurs...);
        // snprintf returns the length it needed, not what it stored, so n reaches taille on
        // truncation. The later calls then do nothing and the final test sees the overflow.
        n = k < 0 ? taille : n + (size_t)k;
    };
    ajoute("\nMicrotonalStart ");
    ajoute("\nbase_note %d ", (int)(int8_t)t->degreTonique);
    if (t->alterationTonique == 1)
        ajoute("\naccidental \"#\" ");
    else if (t->alterationTonique == 3)
        ajoute("\naccidental \"b\" ");
    for (int k = 0; k < 7; k++) {
        const uint8_t etat = t->alterations[k];
        const char *mot = etat < 7 ? kMotsEtats[etat] : "none";
        ajoute("\ndegree %d \"%s\" ", k, mot);
        if (etat == kEtatDegreMicrotonal) {
            const int32_t code = t->perso[k].valeur;
            const int16_t p = PositionSymboleMicrotonal(code);
            // The name list counts from 1. The name is written after the two numbers, and the
            // reader discards it.
            const char *nom = p >= 0 ? GetIndChaineUTF(kListeNomsSymbolesMicrotonaux, (int16_t)(p + 1)) : "";
            ajoute("%d %d \"%s\" ", (int)(int16_t)code, (int)t->perso[k].complement, nom ? nom : "");
        }
    }
    ajoute("\nMicrotonalEnd ");
    if (n >= taille) {
        texte[0] = 0;
        return 0;
    }
    return n;
}

void LitTexteGammeMicrotonale(const char *texte, size_t longueur, Tonalite *t)
{
    // Cleared before the null test, so degrees the text does not mention are state 0 and null text
    // gives an empty key.
    memset(t, 0, sizeof *t);
    if (!texte)
        return;
    Lecteur l{texte, texte + longueur};
    char mot[kTailleChaineLue];
    Boolean chaine = false;
    // Each pass handles one block between the start and end words and skips what lies outside.
    // Several blocks apply to the same key, the later values winning. A block without its end word
    // runs to the end of the text.
    for (;;) {
        Boolean debut = false;
        while (!debut && l.Jeton(mot, sizeof mot, &chaine))
            debut = strcmp(mot, "MicrotonalStart") == 0;
        if (!debut)
            return;
        while (l.Jeton(mot, sizeof mot, &chaine) && strcmp(mot, "MicrotonalEnd") != 0) {
            if (strcmp(mot, "degree") == 0) {
                const int16_t k = l.Nombre();
                char etat[kTailleChaineLue];
                l.Chaine(etat, sizeof etat);
                int32_t code = 0;
                int16_t cents = 0;
                const Boolean micro = strcasecmp(etat, "microtonal") == 0;
                if (micro) {
                    // Code, cents and name are consumed before the degree is range-checked, so
                    // that even a skipped degree leaves the reader at the next keyword.
                    code = l.Nombre();
                    cents = l.Nombre();
                    char nom[kTailleChaineLue];
                    l.Chaine(nom, sizeof nom);
                }
                // A degree the key does not have is passed over whole.
                if (k < 0 || k > 6)
                    continue;
                if (strcasecmp(etat, "sharp") == 0) {
                    t->alterations[k] = 1;
                } else if (strcasecmp(etat, "flat") == 0) {
                    t->alterations[k] = 3;
                } else if (strcasecmp(etat, "none") == 0) {
                    t->alterations[k] = 0;
                } else if (micro) {
                    t->alterations[k] = kEtatDegreMicrotonal;
                    t->perso[k].valeur = code;
                    t->perso[k].complement = cents;
                }
            } else if (strcmp(mot, "base_note") == 0) {
                t->degreTonique = (uint8_t)l.Nombre();
            } else if (strcmp(mot, "accidental") == 0) {
                char signe[kTailleChaineLue];
                l.Chaine(signe, sizeof signe);
                if (strcmp(signe, "#") == 0)
                    t->alterationTonique = 1;
                else if (strcasecmp(signe, "b") == 0)
                    t->alterationTonique = 3;
            }
        }
    }
}

// The key is cleared even when the file cannot be opened. True means the file was read, not that
// it held a scale; at most 64 KB are taken.
Boolean LitFichierGammeMicrotonale(const char *chemin, Tonalite *t)
{
    memset(t, 0, sizeof *t);
    FILE *f = chemin ? fopen(chemin, "rb") : nullptr;
    if (!f)
        return false;
    char *texte = (char *)malloc(kTailleTexteGamme * 16);
    if (!texte) {
        fclose(f);
        return false;
    }
    const size_t n = fread(texte, 1, kTailleTexteGamme * 16, f);
    fclose(f);
    LitTexteGammeMicrotonale(texte, n, t);
    free(texte);
    return true;
}

Boolean EcritFichierGammeMicrotonale(const char *chemin, const Tonalite *t)
{
    if (!chemin || !t)
        return false;
    char texte[kTailleTexteGamme];
    const size_t n = EcritTexteGammeMicrotonale(t, texte, sizeof texte);
    // Tested before the file is opened, so a scale that cannot be written as text leaves an
    // existing file alone.
    if (n == 0)
        return false;
    EcritureSure ecriture;
    FILE *f = OuvreEcritureSure(&ecriture, chemin);
    return f && TermineEcritureSure(&ecriture, fwrite(texte, 1, n, f) == n);
}

Boolean SauveGammeMicrotonale(const Tonalite *t)
{
    if (!t)
        return false;
    PushPath("SauveGammeMicrotonale");
    char chemin[kLongueurCheminMax + 1] = "";
    Boolean ok = false;
    // The size passed keeps room for the slash appended below; the dialog's smaller size likewise
    // leaves room for the extension.
    if (GetCheminDossier(kDosModesUtilisateur, chemin, sizeof chemin - 2)) {
        const size_t n = strlen(chemin);
        if (n > 0 && chemin[n - 1] != '/')
            strcat(chemin, "/");
    }
    if (DialogueEnregistrerSous(chemin, sizeof chemin - 5, TELO_FOURCC('C', 'U', 'R', 'E'))) {
        ChangeExtension(chemin, "mtd");
        ok = EcritFichierGammeMicrotonale(chemin, t);
    }
    PopPath("SauveGammeMicrotonale");
    return ok;
}

// The nearest code of the list to `cible` cents, among a family or (famille
// < 0) all codes; the earlier one on equal distance. -1 when none.
static int32_t CodeLePlusProche(int32_t cible, int16_t famille, int32_t *distance)
{
    int32_t meilleur = -1, ecart = 0;
    for (int16_t i = 0; i < kNbSymbolesMicrotonaux; i++) {
        const int32_t c = ListeSymbolesMicrotonaux[i];
        if (famille >= 0 && FamilleSymboleMicrotonal(c) != famille)
            continue;
        const int32_t d = abs(GetCentsSymboleMicrotonal(c) - cible);
        // The strict comparison keeps the earlier code on a tie: for 0 cents in family 4, 214 (17)
        // wins over 215 (-17).
        if (meilleur < 0 || d < ecart) {
            meilleur = c;
            ecart = d;
        }
    }
    *distance = ecart;
    return meilleur;
}

// Keeps each step's distance from the tonic and respells it on the new key's degrees. The result
// is built apart and assigned last, so source and resultat may be the same object.
void TransposeGammeMicrotonale(const Tonalite *source, uint8_t degreTonique, uint8_t alterationTonique,
                               Tonalite *resultat)
{
    if (!source || !resultat)
        return;
    const Tonalite s = *source;
    int32_t rel[7], dev[7], code[7];
    const int16_t P = ClasseToniqueMicrotonale(&s);
    for (int k = 0; k < 7; k++) {
        const int d = (s.degreTonique % 7 + k) % 7;
        int32_t demiTons = kDemiTons[d];
        int32_t n = 0;
        dev[k] = 0;
        code[k] = 0;
        switch (s.alterations[d]) {
        case 1: demiTons += 1; break;
        case 3: demiTons -= 1; break;
        case 4: demiTons += 2; break;
        case 5: demiTons -= 2; break;
        case kEtatDegreMicrotonal:
            n = s.perso[d].valeur ? GetCentsSymboleMicrotonal(s.perso[d].valeur) : 0;
            // The complement is the full shift in cents; dev is the part the symbol does not
            // account for. A symbol of 50 cents with complement 60 gives n = 50 and dev = 10. Only
            // n enters rel, so symbols are matched on their nominal value and dev is added back at
            // the end.
            dev[k] = s.perso[d].complement - n;
            code[k] = s.perso[d].valeur;
            break;
        default: break;
        }
        // Distance in cents of step k above the source tonic. Adding 12 keeps the usual
        // differences positive before the modulo.
        rel[k] = ((demiTons - P + 12) % 12) * 100 + n;
    }
    Tonalite r;
    memset(&r, 0, sizeof r);
    r.mode = 2;
    r.degreTonique = (uint8_t)(degreTonique % 7);
    r.alterationTonique = alterationTonique;
    // Needs the new tonic's degree and alteration already set in r.
    const int16_t Q = ClasseToniqueMicrotonale(&r);
    for (int k = 0; k < 7; k++) {
        const int d = (r.degreTonique + k) % 7;
        // The shift the new natural degree needs. From tonic 0 without alterations to tonic 1,
        // step 2 is 400 cents; degree 3 lies 300 above the new tonic, so cible is 100 and the
        // degree becomes sharp.
        int32_t cible = rel[k] - ((kDemiTons[d] - Q + 12) % 12) * 100;
        // Folds octave wraps. With tonic 0 raised, Q is 1 and degree 0 counts as 1100 above it, so
        // step 0 gives -1100, folded to 100: sharp, as the tonic is.
        while (cible > 600)
            cible -= 1200;
        while (cible < -600)
            cible += 1200;
        // A plain state has no place for a deviation, so a nonzero dev keeps the degree microtonal
        // even on an exact semitone.
        if (dev[k] == 0 && (cible == -100 || cible == 0 || cible == 100)) {
            r.alterations[d] = cible == -100 ? 3 : cible == 0 ? 0 : 1;
            continue;
        }
        r.alterations[d] = kEtatDegreMicrotonal;
        // Preference order: an exact match in the source symbol's family, an exact match in the
        // whole list, the nearest in the family, then the source code itself, which is 0 for a
        // plain degree. A plain degree needing 200 cents takes code 203.
        const int16_t famille = code[k] ? FamilleSymboleMicrotonal(code[k]) : (int16_t)-100;
        int32_t ecartFamille = 0, ecartTous = 0;
        const int32_t dansFamille = famille >= 0 ? CodeLePlusProche(cible, famille, &ecartFamille) : -1;
        int32_t choisi;
        if (dansFamille >= 0 && ecartFamille == 0) {
            choisi = dansFamille;
        } else {
            const int32_t tous = CodeLePlusProche(cible, -1, &ecartTous);
            if (tous >= 0 && ecartTous == 0)
                choisi = tous;
            else
                choisi = dansFamille >= 0 ? dansFamille : code[k];
        }
        r.perso[d].valeur = choisi;
        // Holds the exact shift even when the chosen symbol only approximates it.
        r.perso[d].complement = (int16_t)(cible + dev[k]);
    }
    r.mode = s.mode;
    r.optionAffichage = s.optionAffichage;
    memcpy(r.nom, s.nom, sizeof r.nom);
    *resultat = r;
}
