// The voice base file and the fragment block; see the header. The reader
// takes every count from the file with a bound: a spectral fragment holds at
// most 2^20 values, a packed block what its spectra can need, and a block
// that does not hold what it announces is dropped whole.
#include "CantolinVoixFichier.h"

#include "BreAlertes.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "BreKeywordText.h"
#include "ByteOrder.h"
#include "Memory.h"
#include "Paths.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Reads and writes a voice base as configuration text, turning nested keyword blocks into a list
// of fragments held in one handle. Loading goes from LitFichierVoix through LitBaseVoixCfg to a
// chain of keyword callbacks, which gather fragments in a vector before the list is built. A
// fragment is either parametric, with formant values, or spectral, with an allocated array whose
// ownership passes from the block being read to the vector, then to the handle. The callbacks
// share file-level state on the current block, so blocks are read one at a time, each begun by
// DebutFragmentVoix. Saving mirrors this layout, with packed spectra as 6-bit text.
const char *const kNomsParametresFragment[kNbTramesFormants] = {
    "PRM_F1", "PRM_F2", "PRM_F3", "PRM_F4", "PRM_F5", "PRM_F6", "PRM_B1", "PRM_B2",  "PRM_B3", "PRM_B4", "PRM_B5",
    "PRM_B6", "PRM_A1", "PRM_A2", "PRM_A3", "PRM_A4", "PRM_A5", "PRM_A6", "PRM_AV", "PRM_RL", "PRM_ASP", "PRM_AF"};

namespace {

const char kNomFichierVoix[] = "VoiceFragments.ctv";
// A character's position is its value: '0' is 0, 'A' 10, 'a' 36, '-' 62 and '+' 63. This order
// differs from standard Base64, so an ordinary Base64 decoder would misread the text.
const char kAlphabet6Bits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-+";
// The position here is the slot among a parameter's values: "RaAp" is slot 5. LitParametre and
// EcritFragmentVoix share the table, so a changed spelling makes existing files lose that value on
// reading.
const char *const kClesParametre[kValeursParTrame] = {"Val",  "RaAv", "OfDe",   "DurTAv", "DutTDeb",
                                                      "RaAp", "OfFi", "DurTFi", "DurTAp"};
const OSType kTagListe = TELO_FOURCC('f', 'r', 'a', 'g');
const OSType kTagPaquet = TELO_FOURCC('r', 'i', 'c', 'e');
// The most values a fragment's spectra may hold (4 MB).
const int64_t kValeursSpectresMax = (int64_t)1 << 20;

// The block being read: the packed size it announced and whether it holds
// what it announces.
int32_t sTaillePaquet = -1;
// Once set, it stays set until the next DebutFragmentVoix, and LitCleFragmentVoix ignores the keys
// that follow.
Boolean sAbime = false;

int32_t Valeur6Bits(int c)
{
    // Zero must be refused before the search: strchr would find the terminator and give 64, one
    // past the largest 6-bit value. Negative codes such as an end of data are refused here too.
    const char *p = c > 0 ? strchr(kAlphabet6Bits, c) : nullptr;
    return p ? (int32_t)(p - kAlphabet6Bits) : -1;
}

// Rounds the bit count up to whole groups of six: 1 byte takes 2 characters, 2 take 3, 3 take 4.
// The product is 64-bit so that a large n does not overflow.
int32_t Caracteres6Bits(int32_t n) { return n > 0 ? (int32_t)(((int64_t)n * 8 + 5) / 6) : 0; }

// The number of spectrum values the fragment announces, or -1 when the
// counts are negative or too large.
int64_t ValeursAnnoncees(const FragmentVoix *f)
{
    if (f->NbSpectre < 0 || f->TailleSpectre < 0)
        return -1;
    const int64_t n = (int64_t)f->NbSpectre * f->TailleSpectre;
    return n <= kValeursSpectresMax ? n : -1;
}

// The fragment's spectra, allocated cleared for the announced counts; false
// (the block then damaged) when they are absent or out of bounds.
Boolean Alloue(FragmentVoix *f)
{
    // Spectra from an earlier data key of the same block are released first, or a second data key
    // would leak them.
    LibereSpectresFragment(f);
    if (ValeursAnnoncees(f) <= 0 || !AlloueSpectresFragment(f)) {
        sAbime = true;
        return false;
    }
    return true;
}

// Spectra already held are released before the fragment changes kind, since the later clean-up
// frees spectra just for fragments not marked parametric.
void DevientParametrique(FragmentVoix *f)
{
    if (!f->tramesFormants)
        LibereSpectresFragment(f);
    f->tramesFormants = 1;
}

void DevientSpectral(FragmentVoix *f) { f->tramesFormants = 0; }

void LitParametre(FragmentVoix *f, int32_t k)
{
    float *valeurs = f->trames + k * kValeursParTrame;
    // Keys missing from the block read as zero, which is what the writer relies on when it leaves
    // out null values.
    memset(valeurs, 0, kValeursParTrame * sizeof(float));
    char mot[64];
    while (ReadCfgMotTaille(mot, sizeof mot) && strcmp(mot, "FinPrm") != 0)
        for (int32_t i = 0; i < kValeursParTrame; i++)
            if (strcmp(mot, kClesParametre[i]) == 0) {
                valeurs[i] = ReadCfgFloat();
                break;
            }
}

int32_t EntierDeFlottant(float x)
{
    // NaN is the one value not equal to itself; it gives 0. Out-of-range values are clamped,
    // because converting them to an integer is undefined in C++: 3.9 gives 3, 1e12 gives
    // INT32_MAX.
    if (!(x == x))
        return 0;
    return x >= 2147483647.0f ? INT32_MAX : x <= -2147483648.0f ? INT32_MIN : (int32_t)x;
}

// What the nested callbacks pass along through their context pointer. The vector holds plain
// copies of the records, so the spectra they point to must either go into the final handle or be
// released by hand.
struct Collecte {
    BaseVoix *base;
    std::vector<FragmentVoix> fragments;
    Boolean liste; // a fragment list was found
};

Boolean LitBlocFragmentVoix(const char *jeton, void *contexte)
{
    Collecte &c = *(Collecte *)contexte;
    if (strcmp(jeton, "DebutFragment") != 0)
        return true;
    FragmentVoix f;
    DebutFragmentVoix(&f);
    FindCfgKeywordCtx("FinFragment", LitCleFragmentVoix, &f);
    // The record is copied as it is, so the vector's copy takes over the spectra pointer. A
    // damaged block is not kept, and whatever it had allocated is released here.
    if (FragmentVoixLisible(&f))
        c.fragments.push_back(f);
    else if (!f.tramesFormants)
        LibereSpectresFragment(&f);
    return true;
}

Boolean LitVersionVoix(const char *jeton, void *contexte)
{
    BaseVoix *base = (BaseVoix *)contexte;
    if (strcmp(jeton, "Version") == 0) {
        const int32_t v = ReadCfgLong();
        // The base gets the number after the one in the file: a file marked 3 loads as version 4,
        // which is what the next save writes. INT32_MAX is kept as it is to avoid overflow.
        base->version = v < INT32_MAX ? v + 1 : v;
    }
    return true;
}

Boolean LitBlocFichierVoix(const char *jeton, void *contexte)
{
    Collecte &c = *(Collecte *)contexte;
    if (strcmp(jeton, "DebutEnteteVoix") == 0)
        FindCfgKeywordCtx("FinEnteteVoix", LitVersionVoix, c.base);
    else if (strcmp(jeton, "DebutFichierFragment") == 0) {
        // Set even when the list turns out empty, so that LitBaseVoixCfg can tell an empty list
        // from a file without one.
        c.liste = true;
        FindCfgKeywordCtx("FinFichierFragment", LitBlocFragmentVoix, &c);
    }
    return true;
}

FILE *OuvreDans(const char *dossier, const char *chemin, const char *mode)
{
    char complet[kLongueurCheminMax + 256];
    return CheminComplet(dossier, chemin, complet, sizeof complet) ? OuvreFichier(complet, mode) : nullptr;
}

Boolean DossierDonnees(char *dossier, size_t taille) { return GetCheminDossier(kDosDataVoix, dossier, taille); }

} // namespace

// Joins a folder and a path, adding the slash if it is missing. A path starting with ':' uses
// colons as separators: "/a/b" with ":voix:x.ctv" gives "/a/b/voix/x.ctv". Without that leading
// colon the path is appended unchanged. The result is written on success alone.
Boolean CheminComplet(const char *dossier, const char *chemin, char *resultat, size_t taille)
{
    if (!dossier || !chemin || !chemin[0])
        return false;
    std::string r = dossier;
    if (!r.empty() && r.back() != '/')
        r += '/';
    const char *p = chemin;
    if (*p == ':') {
        while (*p == ':')
            p++;
        for (; *p; p++)
            r += *p == ':' ? '/' : *p;
    } else
        r += chemin;
    // An equal size is refused too, since the terminating zero needs one more byte.
    if (r.size() >= taille)
        return false;
    memcpy(resultat, r.c_str(), r.size() + 1);
    return true;
}


// ---- Paths ----

FILE *OuvreFichierChemin(const char *chemin, const char *mode)
{
    char dossier[kTeloMaxFolderPath + 16] = "";
    return GetNomCheminCourant(dossier) ? OuvreDans(dossier, chemin, mode) : nullptr;
}

FILE *OuvreFichierDonneesVoix(const char *chemin, const char *mode)
{
    char dossier[kLongueurCheminMax + 16] = "";
    return DossierDonnees(dossier, sizeof dossier) ? OuvreDans(dossier, chemin, mode) : nullptr;
}

// ---- 6-bit text ----

int32_t Texte6Bits(const uint8_t *octets, int32_t n, char *texte, int32_t taille)
{
    const int32_t caracteres = Caracteres6Bits(n);
    // The buffer needs one byte more than the characters, for the terminating zero. A buffer too
    // small gives 0 and is left untouched.
    if (!texte || taille <= caracteres)
        return 0;
    for (int32_t i = 0; i < caracteres; i++) {
        // Bits 6i .. 6i + 5 of the string, the last group completed with zeros.
        const int64_t bit = (int64_t)i * 6;
        const int32_t octet = (int32_t)(bit / 8), decalage = (int32_t)(bit % 8);
        // Two bytes form a 16-bit window, from which the shift brings down the wanted six bits.
        // For character 1 the offset is 6 and the shift 4: two bits come from byte 0 and four from
        // byte 1. A single byte 0xFF becomes "+m".
        uint32_t deux = (uint32_t)octets[octet] << 8;
        if (octet + 1 < n)
            deux |= octets[octet + 1];
        texte[i] = kAlphabet6Bits[(deux >> (10 - decalage)) & 0x3F];
    }
    texte[caracteres] = 0;
    return caracteres;
}

Boolean EcritTexte6Bits(const uint8_t *octets, int32_t n)
{
    if (n <= 0)
        return true;
    std::vector<char> texte((size_t)Caracteres6Bits(n) + 1);
    const int32_t longueur = Texte6Bits(octets, n, texte.data(), (int32_t)texte.size());
    return WriteCfgBuffer(texte.data(), longueur);
}

// The inverse of Texte6Bits, reading straight from the current configuration file. On failure the
// bytes decoded so far stay in the destination, the rest zero, and the offending character has
// been consumed.
Boolean DepaquetteTexte6Bits(uint8_t *destination, int32_t n)
{
    if (n <= 0)
        return true;
    if (!destination)
        return false;
    // The bits are merged in with OR below, so the destination must start at zero.
    memset(destination, 0, (size_t)n);
    const int32_t caracteres = Caracteres6Bits(n);
    Boolean ok = true;
    for (int32_t i = 0; i < caracteres; i++) {
        const int32_t v = Valeur6Bits(ReadCfgCar());
        if (v < 0) {
            // A character outside the text (or the end of the data): the
            // rest of the characters it announced are not taken.
            ok = false;
            break;
        }
        const int64_t bit = (int64_t)i * 6;
        const int32_t octet = (int32_t)(bit / 8), decalage = (int32_t)(bit % 8);
        const uint32_t deux = (uint32_t)v << (10 - decalage);
        destination[octet] |= (uint8_t)(deux >> 8);
        // The last character's padding bits fall beyond the n bytes; this test keeps them from
        // being written past the end. With n = 1, "+m" gives 0xFC, then 0x03, hence 0xFF.
        if (octet + 1 < n)
            destination[octet + 1] |= (uint8_t)deux;
    }
    return ok;
}

// ---- Fragment blocks ----

void DebutFragmentVoix(FragmentVoix *f)
{
    memset(f, 0, sizeof *f);
    f->StepLength = 256;
    sTaillePaquet = -1;
    sAbime = false;
}

// The argument is not looked at: the answer concerns the last block begun with DebutFragmentVoix,
// so ask before starting another.
Boolean FragmentVoixLisible(const FragmentVoix *) { return !sAbime; }

// Handles one key of a fragment block. ID, name, weight, duration and type suit both kinds; the
// other keys decide whether the fragment is spectral or parametric. Order matters: the two
// spectrum counts must come before the packed size and the data, which are checked and allocated
// from them. It returns true even for a damaged block, the damage being noted in sAbime.
Boolean LitCleFragmentVoix(const char *jeton, void *contexte)
{
    FragmentVoix *f = (FragmentVoix *)contexte;
    if (sAbime)
        return true; // the rest of a damaged block is passed over
    struct CleCourte {
        const char *cle;
        int16_t FragmentVoix::*champ;
    };
    static const CleCourte kCourtes[] = {{"BeginTrans", &FragmentVoix::BeginTrans},
                                         {"EndTrans", &FragmentVoix::EndTrans},
                                         {"NoiseRatio", &FragmentVoix::NoiseRatio},
                                         {"NbSpectre", &FragmentVoix::NbSpectre},
                                         {"StepLength", &FragmentVoix::StepLength},
                                         {"TailleSpectre", &FragmentVoix::TailleSpectre}};
    struct CleFlottante {
        const char *cle;
        float FragmentVoix::*champ;
    };
    static const CleFlottante kFlottantes[] = {{"PowerStart", &FragmentVoix::PowerStart},
                                               {"PowerMax", &FragmentVoix::PowerMax},
                                               {"CloseLips", &FragmentVoix::CloseLips}};
    if (strcmp(jeton, "ID") == 0)
        ReadCfgString(f->ID, sizeof f->ID);
    else if (strcmp(jeton, "Nom") == 0)
        ReadCfgString(f->Nom, sizeof f->Nom);
    else if (strcmp(jeton, "Poids") == 0)
        f->Poids = EntierDeFlottant(ReadCfgFloat());
    else if (strcmp(jeton, "Duree") == 0)
        f->Duree = ReadCfgFloat();
    else if (strcmp(jeton, "TypeFrag") == 0)
        f->TypeFrag = ReadCfgLong();
    else {
        for (const CleCourte &c : kCourtes)
            if (strcmp(jeton, c.cle) == 0) {
                DevientSpectral(f);
                f->*c.champ = ReadCfgShort();
                return true;
            }
        for (const CleFlottante &c : kFlottantes)
            if (strcmp(jeton, c.cle) == 0) {
                DevientSpectral(f);
                f->*c.champ = ReadCfgFloat();
                return true;
            }
        if (strcmp(jeton, "DebutDataSpectre") == 0) {
            DevientSpectral(f);
            if (!Alloue(f))
                return true;
            const int64_t n = ValeursAnnoncees(f);
            for (int64_t i = 0; i < n && !sAbime; i++) {
                char mot[64];
                // Data that ends before the announced count condemns the block; the array is
                // released later by LitBlocFragmentVoix.
                if (!ReadCfgMotTaille(mot, sizeof mot))
                    sAbime = true;
                else
                    f->spectres[i] = (float)atof(mot);
            }
        } else if (strcmp(jeton, "DebutPackedSpectre") == 0) {
            DevientSpectral(f);
            if (!Alloue(f))
                return true;
            const int64_t n = ValeursAnnoncees(f);
            // The values arrive as big-endian 32-bit floats and are unpacked in place. The byte
            // count fits an int32_t because ValeursAnnoncees limits n to 2^20.
            if (!DepaquetteTexte6Bits((uint8_t *)f->spectres, (int32_t)(n * 4))) {
                sAbime = true;
                return true;
            }
            for (int64_t i = 0; i < n; i++) {
                uint32_t mot;
                memcpy(&mot, f->spectres + i, 4);
                mot = BE32((const uint8_t *)&mot);
                float x;
                memcpy(&x, &mot, 4);
                // Rounds to the nearest integer, halves upwards: 2.5 gives 3, -2.5 gives -2. The
                // sum is done in double because adding 0.5 in float could itself round up. From
                // 2^52 on, floats are already whole; NaN and infinities fail the test and are kept
                // as they are.
                f->spectres[i] = std::fabs(x) < 4503599627370496.0f ? (float)std::floor((double)x + 0.5) : x;
            }
        } else if (strcmp(jeton, "RicePackedSpectreSize") == 0) {
            DevientSpectral(f);
            const int32_t taille = ReadCfgLong();
            // Rice codes take at most 33 bits a value and the two blocks
            // ten bytes of framing.
            const int64_t valeurs = ValeursAnnoncees(f);
            // Five bytes a value cover the 33 bits and 16 bytes cover the framing: 100 values
            // allow at most 516 bytes. The bound keeps a corrupt size from causing a huge
            // allocation below.
            if (taille < 0 || valeurs < 0 || taille > valeurs * 5 + 16)
                sAbime = true;
            else
                sTaillePaquet = taille;
        } else if (strcmp(jeton, "DebutRicePackedSpectre") == 0) {
            DevientSpectral(f);
            // Still -1 when no packed size came before the data, whose length is then unknown.
            if (sTaillePaquet < 0) {
                sAbime = true;
                return true;
            }
            if (!Alloue(f))
                return true;
            std::vector<uint8_t> paquet((size_t)sTaillePaquet);
            if (!DepaquetteTexte6Bits(paquet.data(), sTaillePaquet) ||
                !DecompacteSpectres(paquet.data(), (Size)paquet.size(), f))
                sAbime = true;
        } else {
            // Reached by any word not tested above, which therefore makes the fragment parametric.
            // A new spectral or common key must be tested before this branch, or it would drop the
            // spectra and skip ahead to the next "FinPrm".
            DevientParametrique(f);
            for (int32_t k = 0; k < kNbTramesFormants; k++)
                if (strcmp(jeton, kNomsParametresFragment[k]) == 0) {
                    LitParametre(f, k);
                    return true;
                }
            // An unknown parameter's block is skipped to its end, so that its inner keys are not
            // taken for fragment keys.
            FindCfgKeyword("FinPrm", nullptr);
        }
    }
    return true;
}

Boolean EcritFragmentVoix(FragmentVoix *f)
{
    f->octetEcriture = 0;
    Boolean ok = WriteCfgBlockStart("DebutFragment");
    // The call stands before "&& ok" so that it runs even after a failure; the other way round,
    // one failed write would suppress the later ones, block ends included.
    ok = WriteCfgStringNonVide("ID", f->ID) && ok;
    ok = WriteCfgStringNonVide("Nom", f->Nom) && ok;
    ok = WriteCfgFloatNonNul("Poids", (float)f->Poids) && ok;
    ok = WriteCfgFloatNonNul("Duree", f->Duree) && ok;
    ok = WriteCfgLongNonNul("TypeFrag", f->TypeFrag) && ok;
    if (f->tramesFormants) {
        for (int32_t k = 0; k < kNbTramesFormants; k++) {
            ok = WriteCfgBlockStart(kNomsParametresFragment[k]) && ok;
            for (int32_t i = 0; i < kValeursParTrame; i++)
                ok = WriteCfgFloatNonNul(kClesParametre[i], f->trames[k * kValeursParTrame + i]) && ok;
            ok = WriteCfgBlockEnd("FinPrm") && ok;
        }
    } else {
        ok = WriteCfgShort("BeginTrans", f->BeginTrans) && ok;
        ok = WriteCfgShort("EndTrans", f->EndTrans) && ok;
        ok = WriteCfgShort("NoiseRatio", f->NoiseRatio) && ok;
        ok = WriteCfgFloat("PowerStart", f->PowerStart) && ok;
        ok = WriteCfgFloat("PowerMax", f->PowerMax) && ok;
        ok = WriteCfgFloat("CloseLips", f->CloseLips) && ok;
        ok = WriteCfgShort("NbSpectre", f->NbSpectre) && ok;
        ok = WriteCfgShort("StepLength", f->StepLength) && ok;
        ok = WriteCfgShort("TailleSpectre", f->TailleSpectre) && ok;
        // The counts above and the size below must precede the data, as the reader needs them in
        // that order. Without spectra the counts alone are written.
        if (f->spectres && ValeursAnnoncees(f) > 0) {
            Handle paquet = CompacteSpectres(f);
            if (!paquet)
                return false;
            const int32_t taille = (int32_t)GetTailleHandle(paquet);
            ok = WriteCfgLong("RicePackedSpectreSize", taille) && ok;
            ok = WriteCfgLine("DebutRicePackedSpectre") && ok;
            ok = EcritTexte6Bits((const uint8_t *)*paquet, taille) && ok;
            ok = WriteCfgCar('\n') && ok;
            DisposeHandleMem(paquet);
        }
    }
    return WriteCfgBlockEnd("FinFragment") && ok;
}

// ---- The base ----

void LibereBaseVoix(BaseVoix *base)
{
    if (!base)
        return;
    LibereListeFragments(base->fragments);
    // Cleared so that a second release, or a later load, does not meet the freed list.
    base->fragments = nullptr;
}

// Reads from the current configuration file. The list already in the base is replaced without
// being released, so the caller must do that first, as LitFichierVoix does. Fragments from several
// voice blocks in one file are joined into a single list.
Boolean LitBaseVoixCfg(BaseVoix *base)
{
    if (!base)
        return false;
    Collecte c;
    c.base = base;
    c.liste = false;
    while (FindCfgKeyword("DebutFichierVoix", nullptr))
        FindCfgKeywordCtx("FinFichierVoix", LitBlocFichierVoix, &c);
    if (!c.liste)
        return false;
    Handle liste = NewHandleMemClear((Size)(c.fragments.size() * sizeof(FragmentVoix)), kTagListe);
    if (!liste) {
        // Without the handle nobody would own the collected spectra, so they are released here one
        // by one.
        for (FragmentVoix &f : c.fragments)
            if (!f.tramesFormants)
                LibereSpectresFragment(&f);
        return false;
    }
    if (!c.fragments.empty())
        memcpy(*liste, c.fragments.data(), c.fragments.size() * sizeof(FragmentVoix));
    // From here the handle owns the spectra; the vector's copies disappear without releasing them.
    base->fragments = liste;
    return true;
}

Boolean EcritBaseVoixCfg(BaseVoix *base)
{
    Boolean ok = WriteCfgBlockStart("DebutFichierVoix");
    ok = WriteCfgBlockStart("DebutEnteteVoix") && ok;
    ok = WriteCfgLongNonNul("Version", base->version) && ok;
    ok = WriteCfgBlockEnd("FinEnteteVoix") && ok;
    ok = WriteCfgBlockStart("DebutFichierFragment") && ok;
    const int32_t n = GetNbFragmentsListe(base->fragments);
    for (int32_t i = 0; i < n; i++)
        ok = EcritFragmentVoix((FragmentVoix *)*base->fragments + i) && ok;
    ok = WriteCfgBlockEnd("FinFichierFragment") && ok;
    ok = WriteCfgBlockEnd("FinFichierVoix") && ok;
    return WriteCfgCar('\n') && ok;
}

namespace {
// A borrowed pointer: the base must stay alive as long as it is set here. Setting null makes
// LitFichierVoix read the file again.
const BaseVoix *sBaseChantee = nullptr;
}

void SetBaseVoixChantee(const BaseVoix *base) { sBaseChantee = base; }
const BaseVoix *GetBaseVoixChantee(void) { return sBaseChantee; }

Boolean LitFichierVoix(BaseVoix *base)
{
    if (!base)
        return false;
    // When another base is set as the sung one, its fragments are copied and the file is not
    // opened. Loading the sung base itself skips this branch, since releasing it first would
    // destroy the source of the copy.
    if (sBaseChantee && sBaseChantee != base) {
        LibereBaseVoix(base);
        base->version = sBaseChantee->version;
        base->drapeau = sBaseChantee->drapeau;
        const int32_t n = GetNbFragmentsVoix(sBaseChantee);
        for (int32_t i = 0; i < n; i++) {
            FragmentVoix f;
            CopieFragmentVoix((const FragmentVoix *)*sBaseChantee->fragments + i, &f);
            if (AjouteFragmentVoix(&f, base) < 0) {
                LibereSpectresFragment(&f);
                return false;
            }
        }
        return base->fragments != nullptr;
    }
    FILE *f = OuvreFichierDonneesVoix(kNomFichierVoix, "rb");
    if (!f) {
        char dossier[kLongueurCheminMax + 16] = "";
        DossierDonnees(dossier, sizeof dossier);
        Collapse("File voice '%s%s' not found", dossier, kNomFichierVoix);
        return false;
    }
    // Released only once the file is open, so a missing file leaves the base as it was.
    LibereBaseVoix(base);
    base->version = 1;
    base->drapeau = 0;
    FILE *avant = SetCfgFile(f);
    const Boolean ok = LitBaseVoixCfg(base);
    CloseCfgFile();
    // The configuration file in use before the call is put back, so a load can happen in the
    // middle of another read.
    SetCfgFile(avant);
    return ok && base->fragments != nullptr;
}

Boolean EcritFichierVoix(BaseVoix *base, const char *nom)
{
    if (!base)
        return false;
    if (!nom || !nom[0])
        nom = kNomFichierVoix;
    char dossier[kLongueurCheminMax + 16] = "", chemin[kLongueurCheminMax + 256];
    EcritureSure ecriture;
    FILE *f = DossierDonnees(dossier, sizeof dossier) && CheminComplet(dossier, nom, chemin, sizeof chemin)
                  ? OuvreEcritureSure(&ecriture, chemin)
                  : nullptr;
    if (!f) {
        Collapse("Can't open '%s' for writing", nom);
        return false;
    }
    FILE *avant = SetCfgFile(f);
    const Boolean ecrit = EcritBaseVoixCfg(base);
    // Put back before the write is finished, so that the configuration code no longer refers to
    // this stream. There is no CloseCfgFile here, unlike in the load: the stream belongs to the
    // EcritureSure record, and TermineEcritureSure learns whether the writing succeeded.
    SetCfgFile(avant);
    if (!TermineEcritureSure(&ecriture, ecrit)) {
        Collapse("Can't write '%s'", nom);
        return false;
    }
    return true;
}

// ---- Sort ----

int CompareFragments(const void *a, const void *b)
{
    const FragmentVoix *x = (const FragmentVoix *)a, *y = (const FragmentVoix *)b;
    // Heavier fragments come first: 50 before 20. Comparing instead of subtracting avoids overflow
    // with weights of opposite sign.
    if (x->Poids != y->Poids)
        return x->Poids > y->Poids ? -1 : 1;
    // Equal weights are ordered by ID, compared within the size of its array in case it has no
    // terminating zero.
    return strncmp(x->ID, y->ID, sizeof x->ID);
}

// The records are moved within the handle, so an index or pointer taken before the sort may
// designate another fragment afterwards. A null base is accepted, and lists of fewer than two
// fragments are left alone.
void TrieFragments(BaseVoix *base)
{
    const int32_t n = base ? GetNbFragmentsListe(base->fragments) : 0;
    if (n > 1)
        qsort(*base->fragments, (size_t)n, sizeof(FragmentVoix), CompareFragments);
}
