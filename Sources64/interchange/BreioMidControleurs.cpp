/*
 * Stores controller events in one growing array of points per stream, answers questions about
 * their values by binary search, and turns whole streams into parameter curves.
 * EnregistreEvenementControleur fills the streams and must receive events in time order, because
 * the searches depend on it. Volume and expression are merged as they arrive into the stream of
 * controller 7, and the queries send controller 11 there too. CreeCourbesControleur runs on the
 * filled streams and reads bend ranges from the RPN stream. The streams are static data that
 * persist until LibereControleurs.
 */
#include "BreioMidControleurs.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreRapports.h"
#include "BreMidiFichier.h"
#include "BreioMidLoad.h"
#include "CourbesParam.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "SINSTRUM.h"

#include <string.h>

static const char kErreurGenre[] = "Token non traite";
static const OSType kTagFlux = TELO_FOURCC('T', '4', '0', '2');
static const OSType kTagPoints = TELO_FOURCC('T', '4', '0', '0');
static const OSType kTagExtrait = TELO_FOURCC('T', '4', '0', '1');

// One stream, identified by kind, channel and number. It owns its points block, which stays null
// until the first point is stored. The two last values serve only the merged volume stream.
struct FluxControleur {
    int32_t nbPoints;
    int32_t capacite;
    uint16_t genre;
    uint16_t canal;
    uint16_t numero;
    uint16_t dernierVolume;
    uint16_t derniereExpression;
    PointControleur *points;
};

static FluxControleur *gFlux = nullptr;
static int16_t gNbFlux = 0;
static int16_t gCapaciteFlux = 0;

int16_t GetNbControleurs(void) { return gNbFlux; }

// The points go first, since their pointers are in the array freed next. Resetting the counts lets
// the next read start from nothing.
void LibereControleurs(void)
{
    for (int16_t i = 0; i < gNbFlux; i++)
        DisposePtrMem((Ptr)gFlux[i].points);
    DisposePtrMem((Ptr)gFlux);
    gFlux = nullptr;
    gNbFlux = gCapaciteFlux = 0;
}

// The number is ignored for pitch bend, so a channel has a single bend stream. The pointer
// returned is good only until CreeFlux next grows the array, which may move it.
static FluxControleur *TrouveFlux(uint16_t genre, int16_t canal, int16_t numero)
{
    for (int16_t i = 0; i < gNbFlux; i++) {
        FluxControleur &f = gFlux[i];
        if (f.canal == (uint16_t)canal && f.genre == genre && (genre == kControleurBend || f.numero == (uint16_t)numero))
            return &f;
    }
    return nullptr;
}

static FluxControleur *CreeFlux(uint16_t genre, int16_t canal, int16_t numero)
{
    if (gNbFlux >= 0x7FFF)
        return nullptr;
    if (gNbFlux >= gCapaciteFlux) {
        // Capacity goes 8, 16, 32 and so on. Doubling 16384 would overflow a 16-bit count, so
        // above 0x3FFF it jumps straight to 0x7FFF, the limit tested on entry.
        const int16_t n = (int16_t)(gCapaciteFlux < 8 ? 8 : (gCapaciteFlux > 0x3FFF ? 0x7FFF : gCapaciteFlux * 2));
        Ptr p = gFlux ? ReallocPtrMem((Ptr)gFlux, (Size)n * (Size)sizeof(FluxControleur), kTagFlux)
                      : NewPtrMemClear((Size)n * (Size)sizeof(FluxControleur), kTagFlux);
        if (!p)
            return nullptr;
        gFlux = (FluxControleur *)p;
        gCapaciteFlux = n;
    }
    FluxControleur &f = gFlux[gNbFlux++];
    // The room gained by a reallocation is not cleared, and a null `points` with zero counts is
    // what makes the first event allocate.
    memset(&f, 0, sizeof f);
    f.genre = genre;
    f.canal = (uint16_t)canal;
    f.numero = (uint16_t)numero;
    // Full level until the file says otherwise: a volume of 100 with no expression event is stored
    // as 100 x 127 = 12700.
    f.dernierVolume = 127;
    f.derniereExpression = 127;
    return &f;
}

// An event that finds no memory is dropped without a report; the read goes on with the points
// already stored.
void EnregistreEvenementControleur(uint16_t genre, uint32_t t, int16_t canal, int16_t numero, int32_t valeur)
{
    if (genre != kControleurChange && genre != kControleurBend && genre != kControleurRPN && genre != kControleurNRPN)
        RapportIncoherence("%s", kErreurGenre);
    // Keeps the number as received, which tells volume from expression once 11 has been turned
    // into 7.
    const int16_t controleur = numero;
    if (genre == kControleurChange && numero == 11)
        numero = 7;
    FluxControleur *f = TrouveFlux(genre, canal, numero);
    if (!f)
        f = CreeFlux(genre, canal, numero);
    if (!f)
        return;
    if (genre == kControleurChange && numero == 7) {
        // Volume and expression share one stream of their product.
        const uint16_t v = (uint16_t)(valeur < 0 ? 0 : (valeur > 127 ? 127 : valeur));
        if (controleur == 7)
            f->dernierVolume = v;
        else
            f->derniereExpression = v;
        // The product runs from 0 to 16129. After volume 100, an expression of 64 stores 6400, and
        // a later volume of 50 stores 3200, because each half is remembered.
        valeur = (int32_t)f->dernierVolume * f->derniereExpression;
    }
    // Keeps times strictly increasing when events come in order. Volume and expression changed at
    // the same tick thus leave one point with the final product.
    if (f->nbPoints > 0 && f->points[f->nbPoints - 1].temps == t) {
        f->points[f->nbPoints - 1].valeur = valeur;
        return;
    }
    if (f->nbPoints >= f->capacite) {
        const int32_t n = f->capacite < 16 ? 16 : f->capacite * 2;
        Ptr p = f->points ? ReallocPtrMem((Ptr)f->points, (Size)n * (Size)sizeof(PointControleur), kTagPoints)
                          : NewPtrMem((Size)n * (Size)sizeof(PointControleur), kTagPoints);
        if (!p)
            return;
        f->points = (PointControleur *)p;
        f->capacite = n;
    }
    f->points[f->nbPoints].temps = t;
    f->points[f->nbPoints].valeur = valeur;
    f->nbPoints++;
}

// The index of the first point of a stream at or after t.
static int32_t PremierPointApres(const FluxControleur *f, uint32_t t)
{
    // With points at 0, 100 and 200, time 100 gives index 1, 101 gives 2, and 201 gives 3, the
    // count. An empty stream gives 0.
    int32_t bas = 0, haut = f->nbPoints;
    while (bas < haut) {
        const int32_t milieu = bas + (haut - bas) / 2;
        if (f->points[milieu].temps < t)
            bas = milieu + 1;
        else
            haut = milieu;
    }
    return bas;
}

// With points 5 at 0, 7 at 150 and 9 at 200, the span from 100 to 200 yields 5 at 100 and 7 at
// 150. The block belongs to the caller. Null with a zero count also covers a failed allocation.
PointControleur *ExtraitPointsControleur(uint16_t genre, int16_t numero, uint32_t de, uint32_t a, int16_t canal,
                                         int32_t defaut, int32_t *nb)
{
    *nb = 0;
    if (genre == kControleurChange && numero == 11)
        numero = 7;
    const FluxControleur *f = TrouveFlux(genre, canal, numero);
    int32_t premier = 0;
    int32_t enVigueur = defaut;
    int32_t dernier = 0;
    if (f) {
        premier = PremierPointApres(f, de);
        // The point just before the span is the one in force when it opens; `defaut` is used only
        // when there is no such point.
        if (premier > 0)
            enVigueur = f->points[premier - 1].valeur;
        // An empty or reversed span takes no events but can still return the opening value.
        dernier = a > de ? PremierPointApres(f, a) : premier;
    }
    const Boolean avecDebut = enVigueur != kValeurControleurAucune;
    const int32_t n = (dernier - premier) + (avecDebut ? 1 : 0);
    if (n <= 0)
        return nullptr;
    PointControleur *r = (PointControleur *)NewPtrMem((Size)n * (Size)sizeof(PointControleur), kTagExtrait);
    if (!r)
        return nullptr;
    int32_t k = 0;
    if (avecDebut)
        r[k++] = {de, enVigueur};
    for (int32_t i = premier; i < dernier; i++)
        r[k++] = f->points[i];
    // Matters when there was no opening value: the first event inside the span is moved back to
    // its start, so the result covers the span from `de`.
    r[0].temps = de;
    *nb = n;
    return r;
}

int32_t GetValeurControleurAuTemps(uint16_t genre, int16_t numero, int16_t canal, uint32_t t, int32_t defaut)
{
    if (genre == kControleurChange && numero == 11)
        numero = 7;
    const FluxControleur *f = TrouveFlux(genre, canal, numero);
    if (!f)
        return defaut;
    // Searching from t + 1 includes a point exactly at t: with points at 0 and 100, time 100 gives
    // 2, hence index 1. The largest time would wrap to 0, so it stands for the end of the stream.
    const int32_t i = t == 0xFFFFFFFFu ? f->nbPoints : PremierPointApres(f, t + 1);
    return i > 0 ? f->points[i - 1].valeur : defaut;
}

// Sets one value on the curve of every staff that plays the channel.
static void PoseValeur(PartitionHdl partition, uint32_t code, int16_t canal, uint32_t t, int32_t valeur)
{
    // Goes by channel and not by track, so staves of several tracks on one channel receive the
    // same curve.
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        const int16_t slot = (*p)->indexInstrument;
        if (slot < 0 || slot >= (*partition)->nbInstruments || (*partition)->instruments[slot].canalMidi != canal)
            continue;
        // Curves are not created here: a staff that has none of this type is passed over.
        const int16_t i = ChercheCourbeParam(p, code);
        if (i < 0)
            continue;
        // Narrowed to 16 bits first, so that a large value saturates instead of wrapping before
        // the curve's own limits apply.
        const int16_t v = (int16_t)(valeur > 32767 ? 32767 : (valeur < -32768 ? -32768 : valeur));
        InserePointCourbe(p, i, t, BorneValeurCourbe(GetCourbeParam(p, i), v), 0);
    }
}

// A value of the import's scale (0 to 1000 above the curve's minimum; 500
// is no bend on 'Freq') in the units of this program's curves: percent of
// the full level for 'Volu', 'Revp' and 'Flap', an offset of -200 to 200
// from the centre for 'Ster', cents for 'Freq' (r: the bend range in
// semitones x 128).
static int32_t ValeurCourbeImport(uint32_t code, int32_t u, int32_t r)
{
    // With a range of 256, which is two semitones, 750 gives 100 cents and 1000 gives 200. The
    // product is computed in floating point and truncated toward zero.
    if (code == TELO_FOURCC('F', 'r', 'e', 'q'))
        return (int32_t)((double)(u - 500) * r * 0.0078125 / 500.0 * 100.0);
    if (code == TELO_FOURCC('S', 't', 'e', 'r'))
        return (u - 500) * 2 / 5;
    return u / 10;
}

// `maximum` is the controller value that spans 1000 units and `minimum` is added after scaling. A
// zero maximum is refused because it divides below.
void CreeCourbesControleur(PartitionHdl partition, uint32_t code, int32_t minimum, int32_t maximum, uint16_t genre,
                           int16_t numero)
{
    if (!partition || maximum == 0)
        return;
    FinChangementPartition(partition, 1);
    const Boolean frequence = code == TELO_FOURCC('F', 'r', 'e', 'q');
    const int32_t ecartMin = TempsMidiVersPartition(frequence ? 1 : 10);
    // Ten controller steps on the 0 to 1000 scale: a maximum of 127 gives 78. A maximum above
    // 10000 gives 0, so any change then counts as a jump.
    const int32_t seuil = 10000 / maximum;
    const uint32_t fin = GetDebutMesure(partition, (*partition)->nbMesures);
    LectureMidi *l = GetLectureMidi();
    for (int16_t k = 0; k < gNbFlux; k++) {
        const FluxControleur &f = gFlux[k];
        if (f.genre != genre || (genre != kControleurBend && f.numero != (uint16_t)numero))
            continue;
        Boolean utile = false;
        if (frequence) {
            for (int32_t i = 0; i < f.nbPoints && !utile; i++)
                utile = f.points[i].valeur != 0;
        } else {
            // A bend stream needs a value other than 0 to be worth a curve; another controller
            // needs two points, as a single setting never varies.
            utile = f.nbPoints >= 2;
        }
        if (!utile)
            continue;
        const int16_t canal = (int16_t)f.canal;
        // The curve takes over from the channel's single setting, which is put to -1. Streams
        // skipped above leave theirs untouched.
        if (l && canal < kNbCanauxMidi) {
            if (code == TELO_FOURCC('V', 'o', 'l', 'u'))
                l->canaux[canal].volumeMax = -1;
            else if (code == TELO_FOURCC('S', 't', 'e', 'r'))
                l->canaux[canal].pan = -1;
            else if (code == TELO_FOURCC('R', 'e', 'v', 'p'))
                l->canaux[canal].reverb = -1;
            else if (code == TELO_FOURCC('F', 'l', 'a', 'p'))
                l->canaux[canal].chorus = -1;
        }
        int32_t precedente = 0, valeurPrecedente = 0;
        int32_t tempsPrecedent = 0;
        for (int32_t i = 0; i < f.nbPoints; i++) {
            // Multiplying before dividing keeps the precision, and the 16-bit value keeps the
            // product within 32 bits. With a maximum of 127 and a minimum of 0, 64 becomes 503.
            const int32_t u = (int16_t)f.points[i].valeur * 1000 / maximum + minimum;
            // The bend range is looked up at each point, since the file may change it midway; 256
            // applies until it does.
            const int32_t r =
                frequence ? GetValeurControleurAuTemps(kControleurRPN, 0, canal, f.points[i].temps, 256) : 0;
            const int32_t valeur = ValeurCourbeImport(code, u, r);
            const int32_t t = TempsMidiVersPartition(f.points[i].temps);
            // Holds the old value until just before a jump. With a maximum of 127, going from 20
            // to 100 moves `u` from 157 to 787, well over 78, so the old value is set again at t -
            // 1. Small or closely spaced changes get no extra point.
            if (i > 0 && (u - precedente > seuil || precedente - u > seuil) && t - tempsPrecedent > ecartMin)
                PoseValeur(partition, code, canal, (uint32_t)(t - 1), valeurPrecedente);
            PoseValeur(partition, code, canal, (uint32_t)t, valeur);
            precedente = u;
            valeurPrecedente = valeur;
            tempsPrecedent = t;
        }
        // Repeats the last value at `fin` when the stream stops earlier.
        if ((uint32_t)tempsPrecedent < fin)
            PoseValeur(partition, code, canal, fin, valeurPrecedente);
    }
    // Forgets the last MIDI value on every curve of every staff, including those this call did not
    // change.
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        for (int16_t i = 0; i < GetNombreCourbesParam(p); i++)
            GetCourbeParam(p, i)->derniereValeurMidi = kValeurCourbeAucune;
    }
}
