// The audio clipboard. A block is read back through a sample source that
// converts it on the way: sample i of the target rate lies at source
// position x = i x source rate / target rate and takes, with k = floor(x),
// s[k] (1 - (x - k)) + s[k + 1] (x - k) while k + 1 is a sample of the
// block, else the block's last sample; values are interpolated as integers
// of the source's sample size and carried as 32-bit samples, which the
// stream writes in its own size. Equal formats pass unchanged.
#include "BreScrapAudio.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreCurseurs.h"
#include "BreDocument.h"
#include "BreDriverSortie.h"
#include "BreFiles.h"
#include "BreInterpretation.h"
#include "BreOrdreJeu.h"
#include "BreVerrous.h"
#include "SCONTENU.h"
#include "Flux.h"
#include "Memory.h"
#include "BreImportPisteNumerique.h"
#include "PisteNumerique.h"
#include "Portees.h"
#include "Preferences.h"
#include "BreProgression.h"
#include "TeloTypes.h"
#include "TablesMesures.h"
#include "TempsEchantillons.h"
#include "TypesPortees.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

const OSType kTagTamponScrap = TELO_FOURCC('s', 'c', 'r', 'a');
const OSType kTagTamponMixage = TELO_FOURCC('b', 'f', 'a', '1');
enum {
    kChaineMemoireAudio = 405,
    kProgressionSuppression = 11,
    kProgressionInsertion = 12,
    kCurseurAttente = 39,
    kCurseurNormal = 40,
    kOctetsEntete = 12
};

int16_t sScrap; // the clipboard's temporary file, 0 none

// The integer rate of a stream, whichever way its rate word is written.
uint32_t FrequenceFlux(int16_t flux)
{
    const uint32_t mot = GetSampleRateFlux(flux);
    return mot < 0x10000u ? mot : UnpackSampleRate(mot);
}

Boolean BitsValides(int32_t bits) { return bits == 8 || bits == 16 || bits == 24 || bits == 32; }

// Samples converted or mixed at a time: a work buffer's worth, but no more
// than keeps the source window, the converted run and the track's run in
// the processor's near cache together.
int32_t EchantillonsParTranche(int32_t octets)
{
    enum { kTrancheMax = 16384 };
    return std::max<int32_t>(1, std::min<int32_t>(kTrancheMax, GetTailleBufferNumerique() / std::max<int32_t>(1, octets)));
}

struct EnteteBloc {
    uint32_t frequence;
    uint32_t bits;
    uint32_t nb;
};

// Samples of a block: from the clipboard file (fichier > 0) or memory.
struct SourceBloc {
    int16_t fichier = 0;
    const uint8_t *memoire = nullptr;
    int16_t bits = 16;
    int32_t octets = 2;
    uint32_t nbSource = 0, fournis = 0; // samples in the block, taken so far
    uint32_t pasSource = 1, pasCible = 1; // source samples per target sample: the ratio of the rates
    uint32_t nbCible = 0, produits = 0;
    std::vector<int32_t> fenetre;       // samples base .. base + size - 1, source units
    uint32_t base = 0;
    std::vector<uint8_t> brut;
    Boolean erreur = false;             // a short read: silence took its place
    // The positions repeat every `periode` target samples, which advance
    // `avance` source samples: target sample t of a period lies `decalages[t]`
    // samples after the period's first source sample, at fraction
    // `fractions[t]` of the way to the next. Empty when the period is long.
    uint32_t periode = 0, avance = 0;
    std::vector<uint32_t> decalages;
    std::vector<double> fractions;
};

uint32_t Pgcd(uint32_t a, uint32_t b)
{
    while (b) {
        const uint32_t t = a % b;
        a = b;
        b = t;
    }
    return a;
}

void OuvreSource(SourceBloc *s, const EnteteBloc &e, uint32_t frequenceCible)
{
    s->bits = (int16_t)e.bits;
    s->octets = (int32_t)e.bits / 8;
    s->nbSource = e.nb;
    if (e.frequence == frequenceCible || e.frequence == 0 || frequenceCible == 0) {
        s->pasSource = s->pasCible = 1;
        s->nbCible = e.nb;
    } else {
        s->pasSource = e.frequence;
        s->pasCible = frequenceCible;
        s->nbCible = (uint32_t)std::max(0, MulDivArrondi((int32_t)e.nb, (int32_t)frequenceCible, (int32_t)e.frequence));
    }
    const int32_t parBloc = EchantillonsParTranche(s->octets);
    s->fenetre.reserve((size_t)parBloc + 2);
    const uint32_t g = Pgcd(s->pasSource, s->pasCible);
    const uint32_t periode = g ? s->pasCible / g : 0;
    if (periode > 0 && periode <= 4096) {
        s->periode = periode;
        s->avance = s->pasSource / g;
        s->decalages.resize(periode);
        s->fractions.resize(periode);
        for (uint32_t t = 0; t < periode; t++) {
            const uint64_t n = (uint64_t)t * s->pasSource;
            s->decalages[t] = (uint32_t)(n / s->pasCible);
            s->fractions[t] = (double)(n % s->pasCible) / (double)s->pasCible;
        }
    }
}

// Samples of the source's own size as integers of that size. The common
// sizes are read in place; the others go through the sample converter.
void ValeursSource(const uint8_t *brut, int16_t bits, int shift, int32_t *valeurs, int32_t n)
{
    switch (bits) {
    case 16:
        for (int32_t k = 0; k < n; k++) {
            int16_t v;
            memcpy(&v, brut + 2 * (size_t)k, 2);
            valeurs[k] = v;
        }
        break;
    case 32:
        memcpy(valeurs, brut, (size_t)n * 4);
        break;
    default:
        for (int32_t k = 0; k < n; k++)
            valeurs[k] = LitEchantillon32b(brut + (size_t)k * (size_t)(bits / 8), bits, -1) >> shift;
        break;
    }
}

// Brings the source samples up to index `jusqua` (inclusive, within the
// block) into the window, keeping those from `garde` on.
void ChargeSource(SourceBloc *s, uint32_t garde, uint32_t jusqua)
{
    if (jusqua < s->base + s->fenetre.size())
        return;
    if (garde > s->base) {
        const uint32_t retire = std::min<uint32_t>(garde - s->base, (uint32_t)s->fenetre.size());
        s->fenetre.erase(s->fenetre.begin(), s->fenetre.begin() + retire);
        s->base += retire;
    }
    const int32_t parBloc = EchantillonsParTranche(s->octets);
    const int shift = 32 - s->bits;
    while (jusqua >= s->base + s->fenetre.size() && s->fournis < s->nbSource) {
        const int32_t n = (int32_t)std::min<uint32_t>((uint32_t)parBloc, s->nbSource - s->fournis);
        const size_t taille = (size_t)n * (size_t)s->octets;
        s->brut.resize(taille);
        size_t lus;
        if (s->fichier > 0) {
            const int32_t r = TempRead(s->brut.data(), s->octets, n, s->fichier);
            lus = r > 0 ? (size_t)r * (size_t)s->octets : 0;
        } else {
            memcpy(s->brut.data(), s->memoire + (size_t)s->fournis * (size_t)s->octets, taille);
            lus = taille;
        }
        if (lus < taille) {
            // The samples missing from the clipboard count as silence.
            const uint8_t silence = s->bits == 8 ? 128 : 0;
            memset(s->brut.data() + lus, silence, taille - lus);
            s->erreur = true;
        }
        const size_t avant = s->fenetre.size();
        s->fenetre.resize(avant + (size_t)n);
        ValeursSource(s->brut.data(), s->bits, shift, s->fenetre.data() + avant, n);
        s->fournis += (uint32_t)n;
    }
}

// The next `nb` target samples as 32-bit samples; the count given. Target
// sample i lies at source position x = i x source rate / target rate, kept
// exact as k + r / target rate. The window is filled once for a run of
// samples, which are then taken from it until the run needs a source
// sample past it.
int32_t LitSource(SourceBloc *s, int32_t *sortie, int32_t nb)
{
    nb = (int32_t)std::min<uint32_t>((uint32_t)std::max(0, nb), s->nbCible - s->produits);
    const int shift = 32 - s->bits;
    const uint32_t dernier = s->nbSource > 0 ? s->nbSource - 1 : 0;
    const uint64_t num = s->pasSource, den = s->pasCible;
    const uint64_t saut = num / den, reste = num % den;
    const double inverse = 1.0 / (double)den;
    uint32_t produits = s->produits;
    int32_t i = 0;
    while (i < nb) {
        uint64_t k = (uint64_t)produits * num / den, r = (uint64_t)produits * num % den;
        ChargeSource(s, (uint32_t)std::min<uint64_t>(k, dernier), (uint32_t)std::min<uint64_t>(k + 1, dernier));
        const int32_t *w = s->fenetre.data();
        const uint64_t base = s->base, fin = base + s->fenetre.size();
        // While both samples around the position are in the window and
        // before the block's last, no bound needs checking.
        const uint64_t limite = std::min<uint64_t>(fin - 1, dernier);
        const int32_t debutRun = i;
        // a + (b - a) f is a (1 - f) + b f, and f = 0 gives a.
        const uint64_t limiteFenetre = limite >= base && fin > base ? limite - base : 0;
        if (s->periode == 2 && s->avance == 1) {
            // The rate doubled: each source sample, then the mean of it and
            // the next, which is the interpolation at one half truncated
            // toward zero, two target samples a source sample.
            uint64_t j = k - base;
            if ((produits & 1) && i < nb && j < limiteFenetre) {
                sortie[i++] = (int32_t)(uint32_t)((uint64_t)(((int64_t)w[j] + w[j + 1]) / 2) << shift);
                j++;
            }
            const uint64_t paires =
                std::min<uint64_t>((uint64_t)(nb - i) / 2, limiteFenetre > j ? limiteFenetre - j : 0);
            int32_t *o = sortie + i;
            const int32_t *e = w + j;
            for (uint64_t q = 0; q < paires; q++) {
                const int64_t a = e[q], b = e[q + 1];
                o[2 * q] = (int32_t)(uint32_t)((uint64_t)a << shift);
                o[2 * q + 1] = (int32_t)(uint32_t)((uint64_t)((a + b) / 2) << shift);
            }
            i += (int32_t)(2 * paires);
        } else if (s->periode > 0) {
            // From the table of the period, so that no sample's position
            // waits for the one before.
            const uint32_t periode = s->periode, avance = s->avance;
            const uint32_t *decalages = s->decalages.data();
            const double *fractions = s->fractions.data();
            uint32_t t = produits % periode;
            uint64_t debutPeriode = k - base - decalages[t];
            for (; i < nb; i++) {
                const uint64_t j = debutPeriode + decalages[t];
                if (j >= limiteFenetre)
                    break;
                const int32_t a = w[j];
                const int64_t v = (int64_t)((double)a + (double)((int64_t)w[j + 1] - a) * fractions[t]);
                sortie[i] = (int32_t)(uint32_t)((uint64_t)v << shift);
                if (++t == periode) {
                    t = 0;
                    debutPeriode += avance;
                }
            }
        } else {
            uint64_t j = k - base;
            for (; i < nb && j < limiteFenetre; i++) {
                const int32_t a = w[j];
                const double f = (double)r * inverse;
                const int64_t v = (int64_t)((double)a + (double)((int64_t)w[j + 1] - a) * f);
                sortie[i] = (int32_t)(uint32_t)((uint64_t)v << shift);
                r += reste;
                const uint64_t passe = r >= den;
                j += saut + passe;
                r -= passe * den;
            }
        }
        produits += (uint32_t)(i - debutRun);
        k = (uint64_t)produits * num / den;
        r = (uint64_t)produits * num % den;
        for (; i < nb; i++, produits++) {
            const uint64_t j = std::min<uint64_t>(k, dernier);
            const Boolean suivant = j < dernier;
            if ((suivant ? j + 1 : j) >= fin)
                break;
            const int32_t a = w[j - base];
            int64_t v = a;
            if (suivant && r != 0) {
                const double f = (double)r * inverse;
                v = (int64_t)((double)a * (1.0 - f) + (double)w[j + 1 - base] * f);
            }
            sortie[i] = (int32_t)(uint32_t)((uint64_t)v << shift);
            k += saut;
            r += reste;
            if (r >= den) {
                r -= den;
                k++;
            }
        }
    }
    s->produits = produits;
    return nb;
}

Boolean LitEnteteBloc(EnteteBloc *e)
{
    if (sScrap <= 0)
        return false;
    uint32_t mots[3];
    if (TempRead(mots, 4, 3, sScrap) != 3) {
        TempClose(sScrap);
        return false;
    }
    e->frequence = mots[0];
    e->bits = mots[1];
    e->nb = mots[2];
    return BitsValides((int32_t)e->bits);
}

// The clipboard position just after the block whose header was read at
// `debut`.
void SauteFinBloc(uint32_t debut, const EnteteBloc &e)
{
    TempSetPos(sScrap, (int32_t)(debut + kOctetsEntete + (uint64_t)e.nb * (e.bits / 8)));
}

int32_t *NouveauTampon(int32_t nb, OSType tag)
{
    int32_t *t = (int32_t *)NewPtrMem((Size)nb * (Size)sizeof(int32_t), tag);
    if (!t)
        ErreurGraveStr(kChaineMemoireAudio);
    return t;
}

// Mixes the source's next `nb` samples into the stream from `position`:
// each pair added in floating point and held within the mix limits.
Boolean MixeSource(SourceBloc *s, int16_t flux, uint32_t position, uint32_t nb)
{
    const int32_t parBloc = EchantillonsParTranche(2 * s->octets);
    int32_t *bloc = NouveauTampon(parBloc * 2, kTagTamponMixage);
    if (!bloc)
        return false;
    int32_t *piste = bloc + parBloc;
    Boolean ok = true;
    while (nb > 0) {
        const int32_t n = LitSource(s, bloc, (int32_t)std::min<uint32_t>(nb, (uint32_t)parBloc));
        if (n <= 0)
            break;
        if (s->erreur) {
            Collapse("AjouteDataScrapPisteNumerique: read scrap error");
            ok = false;
            break;
        }
        EntreSectionAudio();
        // Two 32-bit samples add exactly in 64 bits, as in floating point.
        // Past the track's end the track is silent: the mix extends it.
        if (GetNbBitsFlux(flux) == 16) {
            // A 16-bit track read and written in its own size: its 32-bit
            // samples are its values times 65536, and the sums go back as
            // their top 16 bits, as the stream's own conversions do.
            int16_t *natif = (int16_t *)(void *)piste;
            const int32_t lus = std::max(0, ReadFluxNatifPosition(flux, position, natif, n));
            for (int32_t k = lus; k < n; k++)
                natif[k] = 0;
            // The low 16 bits of a track sample times 65536 are 0, so the
            // sum's top 16 bits are the block's top 16 bits plus the track
            // sample, and the mix limits held on the sum are -32768 and
            // 32767 on them.
            for (int32_t k = 0; k < n; k++) {
                const int32_t v = (bloc[k] >> 16) + (int32_t)natif[k];
                natif[k] = (int16_t)(v > 32767 ? 32767 : v < -32768 ? -32768 : v);
            }
            WriteFluxNatifPosition(flux, position, natif, n);
        } else {
            const int32_t lus = std::max(0, ReadFlux32bPosition(flux, position, piste, n));
            for (int32_t k = lus; k < n; k++)
                piste[k] = 0;
            for (int32_t k = 0; k < n; k++) {
                const int64_t somme = (int64_t)bloc[k] + (int64_t)piste[k];
                bloc[k] = somme >= (int64_t)kMaxMixageAudio ? kMaxMixageAudio
                          : somme <= (int64_t)INT32_MIN     ? INT32_MIN
                                                            : (int32_t)somme;
            }
            WriteFlux32bPosition(flux, position, bloc, n);
        }
        SortSectionAudio();
        position += (uint32_t)n;
        nb -= (uint32_t)n;
    }
    DisposePtrMem((Ptr)bloc);
    return ok;
}

// Inserts the source whole into the stream at `position`, room made first
// (through the staff when one is given, so that its markers follow).
int32_t InsereSource(SourceBloc *s, int16_t flux, PorteeHdl portee, uint32_t position)
{
    const uint32_t nb = s->nbCible;
    if (nb == 0)
        return 0;
    const int32_t parBloc = EchantillonsParTranche(s->octets);
    int32_t *bloc = NouveauTampon(parBloc, kTagTamponScrap);
    if (!bloc)
        return 0;
    const uint32_t taille = GetTailleFlux(flux);
    if (position > taille)
        position = taille;
    EntreSectionAudio();
    const Boolean place = portee && position < taille
                              ? InsereEspacePisteNumerique(portee, position, nb, false)
                              : (InsereSilenceFlux(flux, position, nb), GetTailleFlux(flux) == taille + nb);
    SortSectionAudio();
    if (!place) {
        DisposePtrMem((Ptr)bloc);
        return 0;
    }
    Boolean signale = false;
    uint32_t ecrits = 0;
    while (ecrits < nb) {
        const int32_t n = LitSource(s, bloc, (int32_t)std::min<uint32_t>(nb - ecrits, (uint32_t)parBloc));
        if (n <= 0)
            break;
        if (s->erreur && !signale) {
            // What could not be read stays silent; the copy goes on.
            Collapse("InsereDataScrapPisteNumerique: read scrap error");
            signale = true;
        }
        EntreSectionAudio();
        WriteFlux32bPosition(flux, position + ecrits, bloc, n);
        SortSectionAudio();
        ecrits += (uint32_t)n;
    }
    DisposePtrMem((Ptr)bloc);
    return (int32_t)nb;
}

int32_t InsereBlocSuivant(int16_t flux, PorteeHdl portee, uint32_t position)
{
    EnteteBloc e;
    if (!LitEnteteBloc(&e))
        return 0;
    SourceBloc s;
    s.fichier = sScrap;
    OuvreSource(&s, e, FrequenceFlux(flux));
    return InsereSource(&s, flux, portee, position);
}

Boolean EstPorteeAudio(PorteeHdl p) { return p && (*p)->type == kPortePisteAudio && (*p)->fluxPiste != 0; }

// The selection's staff range, within the score.
void BornesPortees(PartitionHdl partition, int32_t *premiere, int32_t *derniere)
{
    const LongRect &s = (*partition)->selection;
    *premiere = std::max<int32_t>(0, s.top);
    *derniere = std::min<int32_t>((*partition)->nbPortees - 1, s.bottom);
}

// The audio position of a score time: through the play order when the
// score has one (the first entry of the time's bar for a start, the last
// for an end). False when the bar is not played.
Boolean PositionAudioTemps(PartitionHdl partition, int32_t temps, Boolean fin, int32_t *position)
{
    const Handle ordre = (*partition)->ordreJeu;
    const int32_t n = ordre ? std::min<int32_t>((*partition)->nbOrdreJeu,
                                                (int32_t)(GetTailleHandle(ordre) / (Size)sizeof(EntreeOrdreJeu)))
                            : 0;
    if (temps < 0)
        temps = 0;
    if (n <= 0) {
        *position = TicksJouesEnDuree(partition, (uint32_t)temps);
        return true;
    }
    const int16_t mesure = GetMesureAuTemps(partition, (uint32_t)temps + (fin ? 0 : 2));
    const int32_t decalage = temps - (int32_t)GetDebutMesure(partition, mesure);
    const EntreeOrdreJeu *e = (const EntreeOrdreJeu *)(void *)*ordre;
    int32_t trouve = -1;
    for (int32_t k = 0; k < n; k++)
        if (e[k].mesure == mesure) {
            trouve = k;
            if (!fin)
                break;
        }
    if (trouve < 0)
        return false;
    *position = TicksJouesEnDuree(partition, (uint32_t)(e[trouve].debutJoue + decalage));
    return true;
}

// The raw audio range: *inverse when its start lies after its end.
int32_t PlageAudio(PartitionHdl partition, PorteeHdl *portee, int32_t *debut, int32_t *fin, Boolean *inverse)
{
    *inverse = false;
    PorteeHdl p = partition ? GetPremierePorteeAudioSelection(partition) : nullptr;
    if (!p)
        return 0;
    int32_t d, f;
    if ((*partition)->modeAudio) {
        d = (*partition)->debutAudio;
        f = (*partition)->finAudio;
    } else {
        if (!PositionAudioTemps(partition, (*partition)->selection.left, false, &d))
            return 0;
        if (!PositionAudioTemps(partition, (*partition)->selection.right, true, &f))
            f = GetDureePiste(p);
    }
    if (d > f) {
        *inverse = true;
        d = 0;
        f = GetDureePiste(p);
    }
    if (portee)
        *portee = p;
    *debut = d;
    *fin = f;
    return 1;
}

uint32_t Echantillon(PorteeHdl p, int32_t duree) { return (uint32_t)std::max(0, DureeEnEchantillons(p, duree)); }

} // namespace

Boolean ExisteScrapAudio(void) { return sScrap > 0; }

void ViderScrapAudio(void)
{
    if (sScrap > 0)
        TempDispose(sScrap);
    sScrap = TempNew("Scrap964", 0);
    if (sScrap < 0)
        sScrap = 0;
}

void RembobineScrapAudio(void)
{
    if (sScrap > 0)
        TempSetPos(sScrap, 0);
}

void AjouteBlocScrapAudio(int16_t flux, uint32_t de, uint32_t a)
{
    if (sScrap <= 0)
        return;
    const uint32_t taille = GetTailleFlux(flux);
    if (a > taille)
        a = taille;
    const uint32_t nb = a > de ? a - de : 0;
    const int32_t octets = std::max<int32_t>(1, GetOctetsParEchantillonFlux(flux));
    const uint32_t entete[3] = {FrequenceFlux(flux), (uint32_t)GetNbBitsFlux(flux), nb};
    Boolean ok = TempWrite(entete, 4, 3, sScrap) == 3;
    const int32_t parBloc = std::max<int32_t>(1, GetTailleBufferNumerique() / octets);
    Ptr tampon = nb > 0 ? NewPtrMem((Size)parBloc * octets, kTagTamponScrap) : nullptr;
    if (nb > 0 && !tampon) {
        ErreurGraveStr(kChaineMemoireAudio);
        return;
    }
    for (uint32_t fait = 0; ok && fait < nb;) {
        const int32_t n = (int32_t)std::min<uint32_t>(nb - fait, (uint32_t)parBloc);
        EntreSectionAudio();
        ReadFluxNatifPosition(flux, de + fait, tampon, n);
        SortSectionAudio();
        ok = TempWrite(tampon, octets, n, sScrap) == n;
        fait += (uint32_t)n;
    }
    DisposePtrMem(tampon);
    if (!ok)
        Collapse("AjouteBlocScrapAudio: write scrap error");
}

int32_t InsereDataScrapPisteNumerique(int16_t flux, uint32_t position)
{
    return InsereBlocSuivant(flux, nullptr, position);
}

int32_t AjouteDataScrapPisteNumerique(int16_t flux, uint32_t de, uint32_t a)
{
    const uint32_t debutBloc = sScrap > 0 ? TempGetPos(sScrap) : 0;
    EnteteBloc e;
    if (!LitEnteteBloc(&e))
        return 0;
    SourceBloc s;
    s.fichier = sScrap;
    OuvreSource(&s, e, FrequenceFlux(flux));
    uint32_t nb = s.nbCible;
    if (de < a)
        nb = std::min(nb, a - de);
    const Boolean ok = MixeSource(&s, flux, std::min(de, a), nb);
    SauteFinBloc(debutBloc, e);
    return ok ? 1 : 0;
}

int32_t MixeBlocFlux(int16_t flux, uint32_t position, const void *donnees, uint32_t frequence, int16_t bits,
                     int32_t nb)
{
    if (!donnees || nb < 0 || !BitsValides(bits) || GetNbBitsFlux(flux) == 0)
        return 0;
    SourceBloc s;
    s.memoire = (const uint8_t *)donnees;
    OuvreSource(&s, EnteteBloc{frequence, (uint32_t)bits, (uint32_t)nb}, FrequenceFlux(flux));
    return MixeSource(&s, flux, position, s.nbCible) ? 1 : 0;
}

PorteeHdl GetPremierePorteeAudioSelection(PartitionHdl partition)
{
    if (!partition || (*partition)->selection.top < 0)
        return nullptr;
    int32_t premiere, derniere;
    BornesPortees(partition, &premiere, &derniere);
    for (int32_t i = premiere; i <= derniere; i++)
        if (EstPorteeAudio((*partition)->portees[i]))
            return (*partition)->portees[i];
    return nullptr;
}

int32_t GetSelectionAudio(PartitionHdl partition, PorteeHdl *portee, int32_t *debut, int32_t *fin)
{
    Boolean inverse;
    int32_t d = 0, f = 0;
    const int32_t r = PlageAudio(partition, portee, &d, &f, &inverse);
    if (debut)
        *debut = d;
    if (fin)
        *fin = f;
    return r;
}

void GetDureeSelectionAudio(SDoc *doc, PorteeHdl *portee, int32_t *longueur)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    PorteeHdl p = nullptr;
    int32_t d = 0, f = 0;
    if (partition && GetSelectionAudio(partition, &p, &d, &f) && longueur)
        *longueur = DureeEnEchantillons(p, d);
    else if (longueur)
        *longueur = 0;
    if (portee)
        *portee = p;
}

Boolean SelectionContientAudio(PartitionHdl partition)
{
    return GetSelectionAudio(partition, nullptr, nullptr, nullptr) != 0;
}

int32_t CopieSelectionAudio(PartitionHdl partition)
{
    PorteeHdl premiere;
    int32_t d, f;
    if (!GetSelectionAudio(partition, &premiere, &d, &f))
        return 1;
    SetCurseur(kCurseurAttente);
    ViderScrapAudio();
    int32_t a, b;
    BornesPortees(partition, &a, &b);
    for (int32_t i = (*premiere)->index; i <= b; i++) {
        PorteeHdl p = (*partition)->portees[i];
        if (EstPorteeAudio(p))
            AjouteBlocScrapAudio((*p)->fluxPiste, Echantillon(p, d), Echantillon(p, f));
    }
    if (sScrap > 0)
        TempClose(sScrap);
    SetCurseur(kCurseurNormal);
    return 1;
}

int32_t MixeScrapSelectionAudio(PartitionHdl partition)
{
    PorteeHdl premiere;
    int32_t d, f;
    Boolean inverse;
    // An inverted range mixes nothing rather than the whole track.
    if (!ExisteScrapAudio() || !PlageAudio(partition, &premiere, &d, &f, &inverse) || inverse)
        return 1;
    SetCurseur(kCurseurAttente);
    RembobineScrapAudio();
    int32_t a, b;
    BornesPortees(partition, &a, &b);
    for (int32_t i = a; i <= b; i++) {
        PorteeHdl p = (*partition)->portees[i];
        if (EstPorteeAudio(p) && !AjouteDataScrapPisteNumerique((*p)->fluxPiste, Echantillon(p, d), Echantillon(p, f)))
            break;
    }
    SetCurseur(kCurseurNormal);
    return 1;
}

int32_t SupprimeSelectionAudio(PartitionHdl partition)
{
    PorteeHdl premiere;
    int32_t d, f;
    Boolean inverse;
    if (!PlageAudio(partition, &premiere, &d, &f, &inverse) || inverse)
        return 1;
    SetTexteEtProgression(kProgressionSuppression, 0, 0);
    SetCurseur(kCurseurAttente);
    int32_t a, b;
    BornesPortees(partition, &a, &b);
    for (int32_t i = a; i <= b; i++) {
        PorteeHdl p = (*partition)->portees[i];
        if (!EstPorteeAudio(p))
            continue;
        const uint32_t e0 = Echantillon(p, d), e1 = Echantillon(p, f);
        if (e1 > e0) {
            EntreSectionAudio();
            SupprimeDataPisteNumerique(p, e0, e1 - e0, false);
            SortSectionAudio();
        }
    }
    if ((*partition)->modeAudio) {
        SetSelectionAudio(partition, d, d);
        if ((*partition)->document)
            MetAJourFenetreDocument(DocumentPane((*partition)->document), 9);
    }
    SetCurseur(kCurseurNormal);
    FermeProgression(0);
    return 1;
}

int32_t InsereScrapSelectionAudio(PartitionHdl partition, uint32_t *temps)
{
    PorteeHdl premiere;
    int32_t d, f;
    Boolean inverse;
    if (!ExisteScrapAudio() || !PlageAudio(partition, &premiere, &d, &f, &inverse))
        return 1;
    if (inverse)
        d = 0;
    SetTexteEtProgression(kProgressionInsertion, 0, 0);
    SetCurseur(kCurseurAttente);
    RembobineScrapAudio();
    int32_t a, b;
    BornesPortees(partition, &a, &b);
    int32_t finInsere = d;
    for (int32_t i = a; i <= b; i++) {
        PorteeHdl p = (*partition)->portees[i];
        if (!EstPorteeAudio(p))
            continue;
        const int32_t n = InsereBlocSuivant((*p)->fluxPiste, p, Echantillon(p, d));
        if (n > 0) {
            const int32_t fin = EchantillonsEnDureePiste(p, (int32_t)Echantillon(p, d) + n);
            finInsere = std::max(finInsere, fin);
        }
    }
    if ((*partition)->modeAudio) {
        SetSelectionAudio(partition, finInsere, finInsere);
        if ((*partition)->document)
            MetAJourFenetreDocument(DocumentPane((*partition)->document), 9);
    }
    if (temps)
        *temps = DureeEnTicksNotes(partition, finInsere);
    SetCurseur(kCurseurNormal);
    FermeProgression(0);
    return 1;
}

void CopieScrapPiste(PartitionHdl partition) { CopieSelectionAudio(partition); }

int32_t ColleScrapPiste(PartitionHdl partition, LongRect *plage)
{
    uint32_t fin = 0;
    const int32_t debut = partition ? (*partition)->selection.left : 0;
    InsereScrapSelectionAudio(partition, &fin);
    if (plage && partition) {
        plage->left = debut;
        plage->right = std::max<int32_t>(debut, (int32_t)fin);
        plage->top = (*partition)->selection.top;
        plage->bottom = (*partition)->selection.bottom;
    }
    return 1;
}

int32_t ColleDansScrapPiste(PartitionHdl partition) { return MixeScrapSelectionAudio(partition); }

void EffaceSelectionPiste(PartitionHdl partition) { SupprimeSelectionAudio(partition); }
