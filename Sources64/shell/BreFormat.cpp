// Shared text formatters and small text utilities; see the header.
#include "BreFormat.h"
#include "BreNomsNotes.h"
#include "BrePaletteEdite.h"
#include "BreItems.h"

#include "BreAlertes.h"
#include "BreClavierEtat.h"
#include "BrePalettes.h"
#include "BreDocument.h"
#include "Menus.h"
#include "Windows.h"
#include "EncodedStrings.h"
#include "Memory.h"
#include "Preferences.h"
#include "QuickDrawText.h"
#include "BreProgression.h"
#include "BreLangue.h"
#include "BreRessources.h"
#include "TeloTypes.h"
#include "SDESSIN.h"
#include "TextConversion.h"
#include "TimeManager.h"
#include "SystemServices.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

// Items of the language kit's list of units and words.
enum {
    // The code does arithmetic on these positions: FormateValeurUnite adds 0 to 4 to this one, and
    // a plural is the singular plus 1. Reordering the kit's list means changing both.
    kUniteOctets = 1,     // then kilo-, mega-, giga-, terabytes
    kUniteJour = 6,       // 7 plural
    kUniteSemaine = 8,    // 9 plural
    kUniteTailleNulle = 10,
    kUniteCompteA = 11,   // 12 plural
    kUniteCompteB = 13,   // 14 plural
    kUniteEt = 15,
    kUniteEstimation = 16, // no remaining time yet
    kUniteTermine = 17
};

// The interface languages whose texts need special handling here.
enum { kLangueAnglais = 1, kLangueJaponais = 5, kLanguePoliceFixe = 6, kLangueArabe = 8 };

// While this is null, SeparateurDecimal asks TeloGetDecimalPoint instead; setting null again
// returns to that.
static char (*sSourceSeparateur)(void);

void SetSourceSeparateurDecimal(char (*source)(void)) { sSourceSeparateur = source; }

static char SeparateurDecimal(void)
{
    return sSourceSeparateur ? sSourceSeparateur() : TeloGetDecimalPoint();
}

// Formats into an output of kTailleTexteFormate bytes; kit strings are
// short enough that nothing is cut in practice.
static void EcritTexte(char *texte, const char *format, ...) __attribute__((format(printf, 2, 3)));
static void EcritTexte(char *texte, const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    vsnprintf(texte, kTailleTexteFormate, format, ap);
    va_end(ap);
}

// A kit string copied whole into an output of kTailleTexteFormate bytes.
static void CopieChaineKit(char *sortie, int16_t liste, int16_t n)
{
    // Going through "%s" keeps a percent sign in a kit string from being read as a format.
    snprintf(sortie, kTailleTexteFormate, "%s", GetIndChaineUTF(liste, n));
}

// "%f" writes six decimals, then the trailing zeros and a bare point are removed: 2.5 goes from
// "2.500000" to "2.5" and 3 from "3.000000" to "3". No size is passed for texte; the longest
// result, the largest negative float, takes 41 bytes with its terminator.
char *FormateFloatCourt(char *texte, float valeur)
{
    char tampon[64];
    snprintf(tampon, sizeof tampon, "%f", (double)valeur);
    size_t n = strlen(tampon);
    // Without this test a text with no point, such as "100", would lose zeros that count.
    if (strchr(tampon, '.')) {
        while (n > 0 && tampon[n - 1] == '0')
            tampon[--n] = 0;
        if (n > 0 && tampon[n - 1] == '.')
            tampon[--n] = 0;
    }
    // The separator is either a point or, for anything else the source returns, a comma.
    if (SeparateurDecimal() != '.')
        for (char *p = tampon; *p; p++)
            if (*p == '.')
                *p = ',';
    memcpy(texte, tampon, n + 1);
    return texte;
}

float LitFloatCourt(const char *texte)
{
    char copie[256];
    // The separator is changed in a copy, cut at 255 bytes, so the caller's text stays as it was.
    snprintf(copie, sizeof copie, "%s", texte);
    if (SeparateurDecimal() != '.')
        for (char *p = copie; *p; p++)
            if (*p == ',')
                *p = '.';
    // The added 0.001 is part of the result: "2.5" reads as about 2.501 and text that holds no
    // number as 0.001. Callers cannot compare the value for equality.
    return (float)(strtod(copie, nullptr) + 0.001);
}

// The caller owns the returned block. A null handle or lack of memory gives null, an empty handle
// an empty string. The extra cleared byte is the terminator.
Ptr CopieHandleEnChaine(Handle h)
{
    if (!h)
        return nullptr;
    const Size taille = GetHandleSize(h);
    Ptr copie = NewPtrMemClear(taille + 1, TELO_FOURCC('z', 's', 't', 'r'));
    if (!copie)
        return nullptr;
    if (taille > 0)
        memcpy(copie, *h, (size_t)taille);
    return copie;
}

// Digits are taken from the highest power down, and zeros are held back until a first digit is
// written. For 305 the two highest are skipped, 3 is written, then 0 because chiffres is set, then
// 5. The last digit is written in any case, so 0 gives "0". texte needs up to 6 bytes.
void EcritEntierCourt(char *texte, uint16_t valeur)
{
    static const uint16_t kPuissances[] = {10000, 1000, 100, 10};
    char *p = texte;
    bool chiffres = false;
    for (uint16_t puissance : kPuissances) {
        const int chiffre = valeur / puissance % 10;
        if (chiffre || chiffres) {
            *p++ = (char)('0' + chiffre);
            chiffres = true;
        }
    }
    *p++ = (char)('0' + valeur % 10);
    *p = 0;
}

void AjouteTexteHandle(Handle h, const char *format, ...)
{
    if (!h)
        return;
    char local[1024];
    va_list ap;
    va_start(ap, format);
    // The first vsnprintf uses up ap, so the second pass for a long text needs its own copy, ended
    // on each way out.
    va_list copie;
    va_copy(copie, ap);
    const int n = vsnprintf(local, sizeof local, format, ap);
    va_end(ap);
    if (n < 0) {
        va_end(copie);
        return;
    }
    // n leaves out the terminator, so 1023 is the longest text that fits the buffer. The
    // terminator is not appended to the handle.
    if ((size_t)n < sizeof local) {
        PtrAndHandMem(local, h, n);
        va_end(copie);
        return;
    }
    // Longer than the local buffer: formatted whole rather than cut.
    Ptr grand = NewPtrMem(n + 1, TELO_FOURCC('t', 'o', 'k', 'e'));
    // Without memory for the whole text nothing is appended, not even the part already formatted.
    if (grand) {
        vsnprintf(grand, (size_t)n + 1, format, copie);
        PtrAndHandMem(grand, h, n);
        DisposePtrMem(grand);
    }
    va_end(copie);
}

// Works in place on texte, whose capacite counts the terminator. No occurrence is a success; an
// empty pattern, a result that does not fit or a lack of memory gives false and leaves the text
// unchanged.
Boolean RemplaceChaineTexte(char *texte, const char *motif, const char *remplacement, size_t capacite)
{
    const size_t lm = strlen(motif), lr = strlen(remplacement), lt = strlen(texte);
    // An empty pattern matches without advancing, so the counting loop below would never end.
    if (lm == 0)
        return false;
    // The result's length first: a scan without overlap, as the build does.
    size_t nb = 0;
    for (const char *p = strstr(texte, motif); p; p = strstr(p + lm, motif))
        nb++;
    if (nb == 0)
        return true;
    // Two branches keep the unsigned differences from going below zero. Replacing "%" by "xx" in
    // "a%b%" gives 4 + 2 * 1 = 6 bytes.
    const size_t longueur = lr >= lm ? lt + nb * (lr - lm) : lt - nb * (lm - lr);
    if (longueur + 1 > capacite)
        return false;
    char *resultat = (char *)NewPtrMem((Size)(longueur + 1), TELO_FOURCC('t', 'o', 'k', 'e'));
    if (!resultat)
        return false;
    char *o = resultat;
    const char *debut = texte;
    // The search goes on in the original text after each match, so a replacement that contains the
    // pattern is not replaced again.
    for (const char *p = strstr(texte, motif); p; p = strstr(debut, motif)) {
        memcpy(o, debut, (size_t)(p - debut));
        o += p - debut;
        memcpy(o, remplacement, lr);
        o += lr;
        debut = p + lm;
    }
    strcpy(o, debut);
    memcpy(texte, resultat, longueur + 1);
    DisposePtrMem((Ptr)resultat);
    return true;
}

Boolean RemplaceChaineNombre(char *texte, const char *motif, int16_t nombre, size_t capacite)
{
    char chiffres[16];
    // The 0 flag without a width adds no padding: 7 gives "7".
    snprintf(chiffres, sizeof chiffres, "%0d", (int)nombre);
    return RemplaceChaineTexte(texte, motif, chiffres, capacite);
}

void RemplaceCaractere(char *texte, char ancien, char nouveau)
{
    for (char *p = texte; *p; p++)
        if (*p == ancien)
            *p = nouveau;
}

// Appends one part of a duration: the first one plain, the next ones as
// two digits after a space.
static void AjoutePartieDuree(char *texte, size_t *n, uint32_t valeur, const char *unite)
{
    *n += (size_t)snprintf(texte + *n, kTailleTexteFormate - *n, *n == 0 ? "%ld%s" : " %02ld%s", (long)valeur,
                           unite);
    // snprintf returns the length it wanted, not what it wrote. Bringing n back to the last byte
    // keeps the next write inside texte and the remaining size at least 1.
    if (*n >= kTailleTexteFormate)
        *n = kTailleTexteFormate - 1;
}

// Takes off the largest unit first and passes the remainder down; parts that are zero are left
// out. 3661 gives "1h 01mn 01sec". The comparisons are strict, so an exact unit stays in the
// smaller one: 3600 gives "60mn".
void FormateDuree(uint32_t secondes, char *texte)
{
    if (secondes == 0) {
        strcpy(texte, "<1 sec");
        return;
    }
    texte[0] = 0;
    size_t n = 0;
    uint32_t reste = secondes;
    if (reste > 604800) {
        const uint32_t semaines = reste / 604800;
        n += (size_t)snprintf(texte + n, kTailleTexteFormate - n, "%ld %s", (long)semaines,
                              GetIndChaineUTF(kListeUnites, semaines == 1 ? kUniteSemaine : kUniteSemaine + 1));
        reste %= 604800;
    }
    if (reste > 86400 && n < kTailleTexteFormate) {
        const uint32_t jours = reste / 86400;
        n += (size_t)snprintf(texte + n, kTailleTexteFormate - n, "%s%ld %s", n ? " " : "", (long)jours,
                              GetIndChaineUTF(kListeUnites, jours == 1 ? kUniteJour : kUniteJour + 1));
        reste %= 86400;
    }
    // The same clamp as in AjoutePartieDuree, needed because the weeks and days are written
    // directly here.
    if (n >= kTailleTexteFormate)
        n = kTailleTexteFormate - 1;
    if (reste > 3600) {
        AjoutePartieDuree(texte, &n, reste / 3600, "h");
        reste %= 3600;
    }
    if (reste > 60) {
        AjoutePartieDuree(texte, &n, reste / 60, "mn");
        reste %= 60;
    }
    if (reste > 0)
        AjoutePartieDuree(texte, &n, reste, "sec");
}

// debut is the TickCount at the start of the work. The unsigned 32-bit difference stays right if
// the counter wraps once in between.
void FormateTempsRestant(uint32_t debut, int32_t fait, int32_t total, char *texte)
{
    // Also keeps the division by fait below from dividing by zero.
    if (fait < 1 || total < 1) {
        snprintf(texte, kTailleTexteFormate, " %s", GetIndChaineUTF(kListeUnites, kUniteEstimation));
        return;
    }
    if (fait >= total) {
        snprintf(texte, kTailleTexteFormate, " %s", GetIndChaineUTF(kListeUnites, kUniteTermine));
        return;
    }
    // 64 bits so that a long work far from its end cannot wrap.
    const uint64_t ecoule = (uint32_t)(TickCount() - debut);
    // Ticks per finished item, times the items left, at 60 ticks a second. After 1200 ticks with
    // 10 of 70 done: 120 * 60 / 60 = 120 seconds, shown as "2mn". The division comes first, so
    // less than one tick per item gives 0 and the estimate text.
    const uint64_t secondes = ecoule / (uint64_t)fait * (uint64_t)(total - fait) / 60;
    if (secondes == 0) {
        snprintf(texte, kTailleTexteFormate, " %s", GetIndChaineUTF(kListeUnites, kUniteEstimation));
        return;
    }
    // FormateDuree takes 32 bits, so a larger value is capped rather than wrapped.
    FormateDuree(secondes > UINT32_MAX ? UINT32_MAX : (uint32_t)secondes, texte);
}

// Both outputs need kTailleTexteFormate bytes. Zero and negative sizes get a kit text in nombre
// and an empty unit, so a caller can show the two one after the other in either case.
void FormateValeurUnite(char *nombre, char *unite, float taille)
{
    if (taille <= 0) {
        CopieChaineKit(nombre, kListeUnites, kUniteTailleNulle);
        unite[0] = 0;
        return;
    }
    const double t = taille;
    double valeur = t;
    int16_t n = kUniteOctets;
    // Below 1024 the value and unit set above stand. Each later step divides by the next power of
    // 1024: 1536 gives "1.50" and the unit after bytes.
    if (t < 1024.0) {
    } else if (t < 1048576.0) {
        valeur = t / 1024.0;
        n = kUniteOctets + 1;
    } else if (t < 1073741824.0) {
        valeur = t / 1048576.0;
        n = kUniteOctets + 2;
    } else if (t < 1099511627776.0) {
        valeur = t / 1073741824.0;
        n = kUniteOctets + 3;
    } else {
        valeur = t / 1099511627776.0;
        n = kUniteOctets + 4;
    }
    snprintf(nombre, kTailleTexteFormate, "%.2f", valeur);
    CopieChaineKit(unite, kListeUnites, n);
}

// The plural must sit right after the singular in the kit's list. A count below 1 gives an empty
// text, which FormateDeuxComptes relies on.
static void FormateCompte(int32_t compte, char *texte, int16_t singulier)
{
    if (compte < 1) {
        texte[0] = 0;
        return;
    }
    snprintf(texte, kTailleTexteFormate, "%d %s", (int)compte,
             GetIndChaineUTF(kListeUnites, compte == 1 ? singulier : (int16_t)(singulier + 1)));
}

void FormateCompteA(int32_t compte, char *texte) { FormateCompte(compte, texte, kUniteCompteA); }
void FormateCompteB(int32_t compte, char *texte) { FormateCompte(compte, texte, kUniteCompteB); }

void FormateDeuxComptes(int32_t premier, int32_t second, char *texte)
{
    char a[kTailleTexteFormate], b[kTailleTexteFormate];
    FormateCompteA(premier, a);
    FormateCompteB(second, b);
    // The joining word appears only between two texts; otherwise the empty one vanishes and the
    // other stands alone.
    if (a[0] && b[0])
        EcritTexte(texte, "%s %s %s", a, GetIndChaineUTF(kListeUnites, kUniteEt), b);
    else
        EcritTexte(texte, "%s%s", a, b);
}

// langue picks the day and month names, while the interface language picks the order of the parts,
// so the two can differ.
void FormateDateHeure(uint32_t secondes, char *texte, int16_t langue)
{
    DateTimeRec d;
    Secs2Date(secondes, &d);
    char jour[kTailleTexteFormate], mois[kTailleTexteFormate];
    // The kit has one list per language, numbered in sequence from kListeJours. Secs2Date counts
    // weekdays from 1 for Sunday and months from 1, so both serve directly as item numbers.
    CopieChaineKit(jour, (int16_t)(kListeJours + langue), d.dayOfWeek);
    CopieChaineKit(mois, (int16_t)(kListeMois + langue), d.month);
    switch (GetLangueInterface()) {
    case kLangueAnglais:
        EcritTexte(texte, "%d:%02d:%02d %d %s %d %s", d.hour, d.minute, d.second, d.year, mois,
                 d.day, jour);
        break;
    case kLangueArabe:
        EcritTexte(texte, "%s, %s %d %d %d:%02d:%02d", jour, mois, d.day, d.year, d.hour,
                 d.minute, d.second);
        break;
    default:
        EcritTexte(texte, "%s %d %s %d %d:%02d:%02d", jour, d.day, mois, d.year, d.hour,
                 d.minute, d.second);
        break;
    }
}

// The dialogs' small font.
static const int16_t kPoliceItem = 3;
static const float kTailleItem = 9;

// Drops one byte at a time from the end until the rest fits the item's width. If 3 bytes of
// "Score" fit, it passes through "Scor..." and ends with "Sco...". If not even one byte fits, only
// the dots remain. sortie must hold strlen(texte) + 3 bytes.
void TronqueTexteItem(WindowPtr dialogue, int16_t item, const char *texte, char *sortie)
{
    // The font is set before measuring, since TextWidth uses the port's current one; it is not put
    // back afterwards.
    SetPoliceTailleStyle(kPoliceItem, 0, kTailleItem);
    Rect r;
    GetRectItem(dialogue, item, &r);
    const int32_t largeur = r.right - r.left;
    strcpy(sortie, texte);
    // Only the kept bytes are measured, not the dots after them.
    for (size_t n = strlen(texte); n > 0; n--) {
        // The count passed to TextWidth is 16 bits wide, so longer texts are measured on their
        // first 32767 bytes.
        const int16_t compte = (int16_t)(n > 32767 ? 32767 : n);
        if (TextWidth(texte, 0, compte) <= largeur)
            break;
        memcpy(sortie, texte, n - 1);
        strcpy(sortie + n - 1, "...");
    }
}

Boolean SetTexteItemTronque(WindowPtr dialogue, int16_t item, const char *texte)
{
    // The 4 extra bytes leave room for the three dots and the terminator.
    char *sortie = (char *)NewPtrMem((Size)strlen(texte) + 4, TELO_FOURCC('t', 'o', 'k', 'e'));
    if (!sortie)
        return false;
    TronqueTexteItem(dialogue, item, texte, sortie);
    const Boolean ok = SetTexteLongItem(dialogue, item, sortie);
    DisposePtrMem((Ptr)sortie);
    return ok;
}

int16_t GetPoliceFixe(void) { return kPoliceFixe; }

Boolean EstPremierOctetShiftJis(uint8_t octet)
{
    if (GetLangueInterface() != kLangueJaponais)
        return false;
    // The gap from 0xA0 to 0xDF is left out because Shift-JIS puts its single-byte katakana there.
    return (octet >= 0x81 && octet <= 0x9F) || (octet >= 0xE0 && octet <= 0xEF);
}

Boolean EstSecondOctetShiftJis(uint8_t octet)
{
    if (GetLangueInterface() != kLangueJaponais)
        return false;
    // This range overlaps ASCII letters and the backslash (0x5C), so the answer means something
    // only for a byte that follows a first byte.
    return (octet >= 0x40 && octet <= 0x7E) || (octet >= 0x80 && octet <= 0xFC);
}

static uint8_t sApplicationPrete;

Boolean EstApplicationPrete(void) { return sApplicationPrete; }
void SetApplicationPrete(uint8_t prete) { sApplicationPrete = prete; }

Boolean EstCopieParOption(void)
{
    if (Prefs.EditePositionnementAuto || !IsOptionKeyDown())
        return false;
    // Tools 1 and 5 are excluded even with Option held down.
    const int16_t outil = GetOutilEdite();
    return outil != 1 && outil != 5;
}

void NeFaitRien(void *rien) { (void)rien; }

// Upper halves (bytes 0x80 to 0xFF) of the translation tables; the lower
// halves map to themselves but for two MS-DOS symbols.
static const uint8_t kDosVersMacHaut[128] = {
    0x82, 0x9f, 0x8e, 0x89, 0x8a, 0x88, 0x8c, 0x8d, 0x90, 0x91, 0x8f, 0x95, 0x94, 0x93, 0x80, 0x81,
    0x83, 0xbe, 0xae, 0x99, 0x9a, 0x98, 0x9e, 0x9d, 0xd8, 0x85, 0x86, 0xa2, 0xa3, 0xb4, 0xc0, 0xc4,
    0x87, 0x92, 0x97, 0x9c, 0x96, 0x84, 0xbb, 0xbc, 0xc0, 0xc0, 0xc2, 0xc0, 0xc0, 0xc1, 0xc7, 0xc8,
    // 0xB0 to 0xE0: box drawing and Greek letters Mac Roman lacks.
    0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0,
    0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0,
    0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0, 0xc0,
    0xc0, 0xa7, 0xc0, 0xb9, 0xb7, 0xc0, 0xb5, 0xc0, 0xc0, 0xc0, 0xbd, 0xb6, 0xb0, 0xbf, 0xc0, 0xc0,
    0xc0, 0xb1, 0xc0, 0xc0, 0xba, 0xba, 0xd6, 0xc5, 0xa1, 0xa5, 0xa5, 0xc3, 0xc0, 0xc0, 0xc0, 0xc0,
};
// Entry i belongs to byte 0x80 + i, as in the other two tables. Each must keep its 128 entries,
// since the lookups subtract 0x80 and check nothing more.
static const uint8_t kWindowsVersMacHaut[128] = {
    0xc3, 0xc5, 0xe2, 0xc4, 0xe3, 0xc9, 0xa0, 0xe0, 0xf6, 0xe4, 0xb8, 0xdc, 0xce, 0xad, 0xb0, 0xb2,
    0xb3, 0xd4, 0xd5, 0xd2, 0xd3, 0xa5, 0xd0, 0xd1, 0xf7, 0xaa, 0xba, 0xdd, 0xcf, 0xb7, 0xb9, 0xd9,
    0xca, 0xc1, 0xa2, 0xa3, 0xdb, 0xb4, 0xf5, 0xa4, 0xac, 0xa9, 0xbb, 0xc7, 0xc2, 0xd7, 0xa8, 0xf8,
    0xa1, 0xb1, 0xf9, 0xfa, 0xab, 0xb5, 0xa6, 0xe1, 0xfc, 0xfd, 0xbc, 0xc8, 0xfe, 0xff, 0xdf, 0xc0,
    0xcb, 0xe7, 0xe5, 0xcc, 0x80, 0x81, 0xae, 0x82, 0xe9, 0x83, 0xe6, 0xe8, 0xed, 0xea, 0xeb, 0xec,
    0xc6, 0x84, 0xf1, 0xee, 0xef, 0xcd, 0x85, 0xf0, 0xaf, 0xf4, 0xf2, 0xf3, 0x86, 0xfb, 0xbd, 0xa7,
    0x88, 0x87, 0x89, 0x8b, 0x8a, 0x8c, 0xbe, 0x8d, 0x8f, 0x8e, 0x90, 0x91, 0x93, 0x92, 0x94, 0x95,
    0xb6, 0x96, 0x98, 0x97, 0x99, 0x9b, 0x9a, 0xd6, 0xbf, 0x9d, 0x9c, 0x9e, 0x9f, 0xda, 0xde, 0xd8,
};
static const uint8_t kMacVersWindowsHaut[128] = {
    0xc4, 0xc5, 0xc7, 0xc9, 0xd1, 0xd6, 0xdc, 0xe1, 0xe0, 0xe2, 0xe4, 0xe3, 0xe5, 0xe7, 0xe9, 0xe8,
    0xea, 0xeb, 0xed, 0xec, 0xee, 0xef, 0xf1, 0xf3, 0xf2, 0xf4, 0xf6, 0xf5, 0xfa, 0xf9, 0xfb, 0xfc,
    0x86, 0xb0, 0xa2, 0xa3, 0xa7, 0x95, 0xb6, 0xdf, 0xae, 0xa9, 0x99, 0xb4, 0xa8, 0x8d, 0xc6, 0xd8,
    0x8e, 0xb1, 0x8f, 0x90, 0xa5, 0xb5, 0xf0, 0x9d, 0x8a, 0x9e, 0x9a, 0xaa, 0xba, 0xde, 0xe6, 0xf8,
    0xbf, 0xa1, 0xac, 0x80, 0x83, 0x81, 0xd0, 0xab, 0xbb, 0x85, 0xa0, 0xc0, 0xc3, 0xd5, 0x8c, 0x9c,
    0x96, 0x97, 0x93, 0x94, 0x91, 0x92, 0xf7, 0xad, 0xff, 0x9f, 0xfd, 0xa4, 0x8b, 0x9b, 0xfe, 0xbe,
    0x87, 0xb7, 0x82, 0x84, 0x89, 0xc2, 0xca, 0xc1, 0xcb, 0xc8, 0xcd, 0xce, 0xcf, 0xcc, 0xd3, 0xd4,
    0xd7, 0xd2, 0xda, 0xdb, 0xd9, 0xa6, 0x88, 0x98, 0xaf, 0xb2, 0xb3, 0xdd, 0xb8, 0xb9, 0xbc, 0xbd,
};

static uint8_t DosVersMacCar(uint8_t c)
{
    if (c >= 0x80)
        return kDosVersMacHaut[c - 0x80];
    if (c == 0x14)
        return 0xA6; // pilcrow
    if (c == 0x15)
        return 0xA4; // section sign
    return c;
}

static uint8_t WindowsVersMacCar(uint8_t c) { return c >= 0x80 ? kWindowsVersMacHaut[c - 0x80] : c; }

uint8_t MacRomanVersWindowsCar(uint8_t c) { return c >= 0x80 ? kMacVersWindowsHaut[c - 0x80] : c; }

// There is no table for this direction: the DOS bytes are tried from 0 up until one translates to
// c. Where several do, the lowest wins, so 0xA6 comes back as 0x14. A byte that none gives is
// returned unchanged.
uint8_t MacRomanVersDosCar(uint8_t c)
{
    for (int i = 0; i < 256; i++)
        if (DosVersMacCar((uint8_t)i) == c)
            return (uint8_t)i;
    return c;
}

static void Traduit(char *texte, uint8_t (*car)(uint8_t))
{
    // One byte replaces one byte, so the length stays the same and the work is done in place. The
    // unsigned pointer makes bytes from 0x80 up arrive as positive values.
    for (unsigned char *p = (unsigned char *)texte; *p; p++)
        *p = car(*p);
}

void DosVersMacRoman(char *texte) { Traduit(texte, DosVersMacCar); }
void WindowsVersMacRoman(char *texte) { Traduit(texte, WindowsVersMacCar); }
void MacRomanVersWindows(char *texte) { Traduit(texte, MacRomanVersWindowsCar); }
void MacRomanVersDos(char *texte) { Traduit(texte, MacRomanVersDosCar); }

// Converts and copies into kTailleTexteFormate bytes, cutting a UTF-8
// result at a character boundary.
static void ConvertitEncodage(const char *texte, char *sortie, int32_t de, int32_t vers)
{
    // Emptied first, so a failed conversion leaves an empty string.
    sortie[0] = 0;
    const int32_t n = (int32_t)strlen(texte);
    int32_t longueur = 0;
    char *converti = (char *)ChangeTextEncoding(texte, 0, n, de | kTeloLineEndKeep, vers | kTeloLineEndKeep, &longueur);
    if (!converti)
        return;
    if (longueur > kTailleTexteFormate - 1) {
        longueur = kTailleTexteFormate - 1;
        // A byte of the form 10xxxxxx at the cut means the cut falls inside a character. Stepping
        // back to its first byte drops it whole: a cut before the third byte of a character moves
        // back by two.
        if (vers == kTeloCharsetUTF8)
            while (longueur > 0 && ((unsigned char)converti[longueur] & 0xC0) == 0x80)
                longueur--;
    }
    memcpy(sortie, converti, (size_t)longueur);
    sortie[longueur] = 0;
    DisposeEncodedStr(converti);
}

void Encodage9VersUTF(const char *texte, char *sortie)
{
    ConvertitEncodage(texte, sortie, kTeloCharsetURL, kTeloCharsetUTF8);
}

void UTFVersEncodage9(const char *texte, char *sortie)
{
    ConvertitEncodage(texte, sortie, kTeloCharsetUTF8, kTeloCharsetURL);
}

static bool FinDeMot(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '('; }

// Moves *position to the start of the word and sets *fin just past its end. For "  tempo(3" from 0
// they become 2 and 7. Line ends and "(" are not skipped, so at one of them the word is empty and
// a caller's loop must step over it itself.
void LitMotTexte(const char *texte, int32_t *position, int32_t *fin, int32_t longueur)
{
    int32_t p = *position;
    while (p < longueur && (texte[p] == ' ' || texte[p] == '\t'))
        p++;
    *position = p;
    while (p < longueur && !FinDeMot(texte[p]))
        p++;
    *fin = p;
}

// Takes CR, LF or the pair CR LF as one line end: in "ab\r\ncd" position 0 leads to 4. Without a
// further line end the result is longueur, which a loop can use as its stop.
int32_t DebutLigneSuivante(const char *texte, int32_t position, int32_t longueur)
{
    int32_t p = position;
    while (p < longueur && texte[p] != '\r' && texte[p] != '\n')
        p++;
    if (p >= longueur)
        return longueur;
    if (texte[p] == '\r' && p + 1 < longueur && texte[p + 1] == '\n')
        return p + 2;
    return p + 1;
}

// Chord suffixes and their one-character codes, tested in this order at
// each position, in any case.
struct SuffixeAccord {
    const char *texte;
    char code;
};
// CompacteNomAccord tries these before its one-letter rules; otherwise the "m" of "maj" would
// become "-" on its own.
static const SuffixeAccord kSuffixes[] = {
    {"maj", '!'}, {"dim", '"'}, {"aug", '+'}, {"min7(b5)", '\''}, {"m7(b5)", '\''},
};

// Writes a one-letter root, then codes the rest from left to right: "Sol-7" gives "G-7" and
// "Lam7(b5)" gives "A'". No size is passed for sortie; "-5" and "-9" grow from two bytes to three,
// so it can need more room than nom.
void CompacteNomAccord(const char *nom, char *sortie)
{
    char *o = sortie;
    size_t i = 0;
    const char c = nom[0];
    if (c == 0) {
        *o = 0;
        return;
    }
    // The root: French syllable names become English letters.
    if (c == 'D') {
        *o++ = nom[1] == 'o' ? 'C' : 'D';
        // "Dom7" skips both letters of "Do", while "Dm7" skips only the "D" and keeps its "m" for
        // the suffix rules.
        i = nom[1] == 'o' ? 2 : 1;
    } else if (c == 'R' || c == 'M') {
        *o++ = c == 'R' ? 'D' : 'E';
        // The second letter is skipped as part of the syllable, unless the name ends after the
        // first; skipping then would pass the terminator.
        i = nom[1] ? 2 : 1;
    } else if (c == 'F') {
        *o++ = 'F';
        // "Fa7" skips "Fa", but in "Fadd9" the "a" belongs to "add9" and stays.
        i = nom[1] == 'a' && nom[2] != 'd' ? 2 : 1;
    } else if (c == 'S') {
        if (nom[1] == 'o') {
            *o++ = 'G';
            // The third letter is skipped only if there is one, so that i does not pass the
            // terminator.
            i = nom[2] ? 3 : 2;
        } else if (nom[1] == 'i') {
            *o++ = 'B';
            i = 2;
        } else {
            i = 1;
        }
    } else if (c == 'L') {
        *o++ = 'A';
        i = nom[1] == 'a' ? 2 : 1;
    } else {
        *o++ = c;
        i = 1;
    }
    while (nom[i]) {
        bool trouve = false;
        for (const SuffixeAccord &s : kSuffixes) {
            const size_t n = strlen(s.texte);
            // Case is ignored here, unlike in the one-letter rules below, where "m" and "M" get
            // different codes.
            if (strncasecmp(nom + i, s.texte, n) == 0) {
                *o++ = s.code;
                i += n;
                trouve = true;
                break;
            }
        }
        if (trouve)
            continue;
        // No listed suffix starts here, so a single character or a "-5" or "-9" pair is taken;
        // anything else is copied as it is.
        const char x = nom[i];
        if (x == 'm') {
            *o++ = '-';
            i++;
        } else if (x == 'M') {
            *o++ = '!';
            i++;
        } else if (x == '-' && nom[i + 1] == '5') {
            // The three bytes go in without a terminator, which is written once after the loop.
            memcpy(o, "sus", 3);
            o += 3;
            i += 2;
        } else if (x == '-' && nom[i + 1] == '9') {
            memcpy(o, "7b9", 3);
            o += 3;
            i += 2;
        } else {
            *o++ = x;
            i++;
        }
    }
    *o = 0;
}

void DeveloppeNomAccord(const char *code, char *sortie, int16_t choix)
{
    const uint8_t avant = Prefs.NoteAmericaine;
    // A negative choix keeps the current setting, and one equal to it spares the two calls to
    // InitNomsNotes.
    const bool change = choix >= 0 && choix != avant;
    if (change) {
        Prefs.NoteAmericaine = (uint8_t)choix;
        InitNomsNotes();
    }
    char *o = sortie;
    // Expands the codes of CompacteNomAccord: "G-7" gives "Gm7". The spelling need not come back:
    // "maj" was coded "!" and returns as "M". One byte can become six, for "m7(b5)", and sortie
    // has to allow for it.
    for (const char *p = code; *p; p++) {
        const char *remplace = nullptr;
        switch (*p) {
        case '!': remplace = "M"; break;
        case '-': remplace = "m"; break;
        case '"': remplace = "dim"; break;
        case '+': remplace = "aug"; break;
        case '\'': remplace = "m7(b5)"; break;
        default: break;
        }
        if (remplace) {
            const size_t n = strlen(remplace);
            memcpy(o, remplace, n);
            o += n;
        } else {
            *o++ = *p;
        }
    }
    *o = 0;
    // The same condition as above, so the preference leaves as it came in and the names are
    // rebuilt from it.
    if (change) {
        Prefs.NoteAmericaine = avant;
        InitNomsNotes();
    }
}

// Labels by interface language 0 to 6; 7 and up take the last column.
static void Libelle(const char *const (&textes)[8], int16_t langue, char *texte)
{
    // Negative languages take column 0. The parameter's type fixes 8 columns, so a table of
    // another size does not compile. No size is passed for the output; the longest label, "Tempo",
    // needs 6 bytes.
    strcpy(texte, textes[langue < 0 ? 0 : langue > 7 ? 7 : langue]);
}

void LibelleVolume(int16_t langue, char *texte)
{
    static const char *const k[8] = {"Vol", "Vol", "Vol", "Vol", "Vol", "Vol", "Vol", "Vol"};
    Libelle(k, langue, texte);
}

void LibelleTempo(int16_t langue, char *texte)
{
    static const char *const k[8] = {"Tempo", "Tempo", "Tempo", "Tempo", "Tempo", "Tempo", "Tempo", "Tempo"};
    Libelle(k, langue, texte);
}

// The columns go in pairs with those of LettreCanalDroit: column 0 gives G and D, column 1 L and
// R. Change the two tables together.
void LettreCanalGauche(int16_t langue, char *texte)
{
    static const char *const k[8] = {"G", "L", "S", "L", "I", "L", "E", "L"};
    Libelle(k, langue, texte);
}

void LettreCanalDroit(int16_t langue, char *texte)
{
    static const char *const k[8] = {"D", "R", "D", "R", "D", "R", "D", "R"};
    Libelle(k, langue, texte);
}

void LibellePanoramique(int16_t langue, char *texte)
{
    static const char *const k[8] = {"St.", "Pan", "St.", "Pan", "St.", "Pan", "Bal", "Pan"};
    Libelle(k, langue, texte);
}

// This text can be the longer of the two: column 1 gives "Pan." here but "Pan" in
// LibellePanoramique. Five bytes hold either.
void LibellePanoramiqueCourt(int16_t langue, char *texte)
{
    static const char *const k[8] = {"Pan.", "Pan.", "Pan.", "Pan", "Pan.", "Pan.", "Pan.", "Pan."};
    Libelle(k, langue, texte);
}
