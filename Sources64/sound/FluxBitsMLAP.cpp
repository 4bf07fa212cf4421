// Bit streams and the MLAP codec. Bits go most significant first; MLAP
// fields are big-endian and packed without byte alignment. Sample values of
// the predictor are 32-bit and wrap on overflow, so that a corrupt stream
// decodes to garbage that its checksum then refuses, never to undefined
// arithmetic.
#include "FluxBitsMLAP.h"

#include "Memory.h"

#include <string.h>

// A block code packs a differencing order d and a shift k as d * kCodesParOrdre + k. The writer
// tries d from 0 to 5, and 16-bit samples keep k at 15 or less, so its highest code is 5 * 17 + 15
// = 100, which fits in 7 bits and stays clear of kCodeSilence.
enum {
    kTagFluxBits = TELO_FOURCC('p', 'k', 's', 'f'),
    kTagTampons = TELO_FOURCC('m', 'l', 'a', 'p'),
    kPasHandle = 4096,
    kVersionMLAP = 1,
    kOrdreEcrit = 6,
    kEchantillonsBloc = 600,
    kOctetsEnteteMLAP = 15,
    kCodeSilence = 127,
    kCodesParOrdre = 17,
    // Largest block the reader sizes its buffers for (the writer uses 600).
    kEchantillonsBlocMax = 65536
};

static const uint8_t kMagicMLAP[4] = {'M', 'L', 'A', 'P'};
// Higher than the first pass can cost, at most 600 * 32768 = 19660800, so order 0 is accepted for
// each block and the residual buffer is filled.
static const uint32_t kMeilleurCoutInitial = 999999999u;

// Codec state: set by any failed byte operation, checked at block bounds.
static Boolean sErreur;

// ---------------------------------------------------------------------------
// Bit state and bit operations

static void RazEtat(FluxBits *flux)
{
    // The mask names the next bit to use. A writer starts at 128, an empty byte; a reader starts
    // at 0, which makes the next LitBit fetch a byte. `ecriture` must therefore be set before this
    // runs.
    flux->masque = flux->ecriture ? 128 : 0;
    flux->octet = 0;
}

static void EcritBit(FluxBits *flux, uint32_t bit)
{
    if (bit)
        flux->octet |= flux->masque;
    flux->masque >>= 1;
    if (flux->masque == 0) {
        // The byte goes out as soon as its eighth bit is set, so outside this function a writer's
        // mask is never 0, and 128 means nothing is pending.
        if (!flux->WriteByte || !flux->WriteByte(flux->octet, flux))
            sErreur = true;
        flux->masque = 128;
        flux->octet = 0;
    }
}

static uint32_t LitBit(FluxBits *flux)
{
    if (flux->masque == 0) {
        const int32_t c = flux->ReadByte ? flux->ReadByte(flux) : -1;
        if (c < 0)
            sErreur = true;
        // A failed read of -1 becomes 255, so the bits that follow are ones. A caller counting
        // zeros stops at once instead of running on past the end.
        flux->octet = (uint8_t)c;
        flux->masque = 128;
    }
    const uint32_t bit = (flux->octet & flux->masque) ? 1 : 0;
    flux->masque >>= 1;
    return bit;
}

// Writes only the low `nb` bits, highest first; anything above them is dropped, which the residual
// coder relies on. With nb 0 nothing is written.
static void EcritBits(FluxBits *flux, uint32_t valeur, int nb)
{
    for (int i = nb - 1; i >= 0; i--)
        EcritBit(flux, (valeur >> i) & 1);
}

static uint32_t LitBits(FluxBits *flux, int nb)
{
    uint32_t v = 0;
    for (int i = 0; i < nb; i++)
        v = (v << 1) | LitBit(flux);
    return v;
}

// ---------------------------------------------------------------------------
// Streams

FluxBits *NewFluxBits(void *source, uint32_t taille, FluxLitOctet lit, FluxEcritOctet ecrit, FluxLitBloc litBloc,
                      FluxEcritBloc ecritBloc, FluxSeek seek, FluxGetSize getSize, FluxClose close, uint32_t debut,
                      Boolean ecriture)
{
    FluxBits *flux = (FluxBits *)NewPtrMemClear((Size)sizeof(FluxBits), kTagFluxBits);
    if (!flux)
        return nullptr;
    flux->source = source;
    flux->taille = taille;
    flux->ecriture = ecriture ? 1 : 0;
    flux->ReadByte = lit;
    flux->WriteByte = ecrit;
    flux->ReadBlock = litBloc;
    flux->WriteBlock = ecritBloc;
    flux->Seek = seek;
    flux->GetSize = getSize;
    flux->Close = close;
    // Must come before the Seek below: in the cleared record a writer's mask is 0, not 128, and
    // SeekCommun would take that for a partial byte and write a stray one.
    RazEtat(flux);
    if (flux->Seek)
        flux->Seek(flux, debut);
    else
        flux->position = debut;
    return flux;
}

// Close runs while the record is still valid, because it reads the source and position from it. A
// partial byte still pending is not written here, so a writer calls ViderBitsFluxBits first.
void DisposeFluxBits(FluxBits *flux)
{
    if (!flux)
        return;
    if (flux->Close)
        flux->Close(flux);
    DisposePtrMem((Ptr)flux);
}

void SeekFluxBits(FluxBits *flux, uint32_t offset)
{
    if (flux->Seek)
        flux->Seek(flux, offset);
}

// Ends a run of written bits: the unused low bits of the last byte stay 0, and a byte-aligned
// writer emits nothing. After the bits 1, 0, 1 the byte written is 0xA0.
void ViderBitsFluxBits(FluxBits *flux)
{
    if (flux->masque != 128 && flux->WriteByte && !flux->WriteByte(flux->octet, flux))
        sErreur = true;
    flux->masque = 128;
    flux->octet = 0;
}

void RazBitsFluxBits(FluxBits *flux) { RazEtat(flux); }

// Takes the next 8 bits from the current bit position, so the value straddles two source bytes
// when the reader is not aligned.
uint32_t LitOctetFluxBits(FluxBits *flux) { return LitBits(flux, 8); }

// The same Seek serves every kind: a writer first flushes its partial byte.
static void SeekCommun(FluxBits *flux, uint32_t offset)
{
    // The flush has to precede the change of position, since WriteByte stores at the current one.
    // RazEtat then drops the old byte, so a reader fetches afresh at the new offset.
    if (flux->ecriture && flux->masque != 128 && flux->WriteByte)
        flux->WriteByte(flux->octet, flux);
    flux->position = offset;
    RazEtat(flux);
}

// FILE source.

static int32_t LitOctetFichier(FluxBits *flux)
{
    flux->position++;
    return getc((FILE *)flux->source);
}

static Boolean EcritOctetFichier(uint8_t octet, FluxBits *flux)
{
    flux->position++;
    // putc returns the byte as an unsigned value or EOF, so a written 255 is not mistaken for a
    // failure.
    return putc(octet, (FILE *)flux->source) == octet;
}

static Boolean LitBlocFichier(void *tampon, uint32_t n, FluxBits *flux)
{
    flux->position += n;
    return fread(tampon, 1, n, (FILE *)flux->source) == n;
}

static Boolean EcritBlocFichier(const void *tampon, uint32_t n, FluxBits *flux)
{
    flux->position += n;
    return fwrite(tampon, 1, n, (FILE *)flux->source) == n;
}

static void SeekFichier(FluxBits *flux, uint32_t offset)
{
    if (flux->ecriture && flux->masque != 128)
        putc(flux->octet, (FILE *)flux->source);
    fseek((FILE *)flux->source, (long)offset, SEEK_SET);
    flux->position = offset;
    RazEtat(flux);
}

static uint32_t TailleFichier(FluxBits *flux)
{
    // Measures by seeking to the end and back, so the file position is the same afterwards. An
    // ftell failure at the end counts as size 0.
    FILE *f = (FILE *)flux->source;
    const long ici = ftell(f);
    fseek(f, 0, SEEK_END);
    const long fin = ftell(f);
    fseek(f, ici, SEEK_SET);
    return fin < 0 ? 0 : (uint32_t)fin;
}

FluxBits *NewFluxBitsFichier(FILE *fichier, uint32_t debut, Boolean ecriture)
{
    if (!fichier)
        return nullptr;
    // Seek is left null during creation so that NewFluxBits does not call it; the file is
    // positioned just below instead. Close stays null: the caller keeps ownership of the FILE.
    FluxBits *flux = NewFluxBits(fichier, 0, LitOctetFichier, EcritOctetFichier, LitBlocFichier, EcritBlocFichier,
                                 nullptr, TailleFichier, nullptr, 0, ecriture);
    if (!flux)
        return nullptr;
    flux->Seek = SeekFichier;
    fseek(fichier, (long)debut, SEEK_SET);
    flux->position = debut;
    return flux;
}

// Growing Handle source.

static int32_t LitOctetHandle(FluxBits *flux)
{
    Handle h = (Handle)flux->source;
    const uint32_t p = flux->position++;
    // The position has already advanced, even when the read fails. The cast on return keeps a byte
    // of 255 apart from the -1 that signals the end.
    if ((int64_t)p >= (int64_t)GetTailleHandle(h))
        return -1;
    return (uint8_t)(*h)[p];
}

// Grows the Handle to `voulue` only when `besoin` exceeds its size, and never shrinks it. Success
// is judged by reading the size back. The limit keeps the request within a signed 32-bit Size.
static Boolean RetailleAuMoins(Handle h, uint32_t besoin, uint32_t voulue)
{
    if ((int64_t)besoin <= (int64_t)GetTailleHandle(h))
        return true;
    if (voulue > 0x7FFFFF00u)
        return false;
    RetailleHandle(h, (Size)voulue);
    return (int64_t)GetTailleHandle(h) == (int64_t)voulue;
}

static Boolean EcritOctetHandle(uint8_t octet, FluxBits *flux)
{
    Handle h = (Handle)flux->source;
    const uint32_t p = flux->position;
    // Growing by a whole step means that consecutive byte writes resize once every 4096 bytes. The
    // Handle is dereferenced only after this call, since a resize may move its block.
    if (!RetailleAuMoins(h, p + 1, (uint32_t)GetTailleHandle(h) + kPasHandle))
        return false;
    (*h)[p] = (char)octet;
    flux->position++;
    return true;
}

static Boolean LitBlocHandle(void *tampon, uint32_t n, FluxBits *flux)
{
    Handle h = (Handle)flux->source;
    const uint32_t p = flux->position;
    flux->position += n;
    if ((int64_t)p + n > (int64_t)GetTailleHandle(h))
        return false;
    if (n > 0)
        memcpy(tampon, *h + p, n);
    return true;
}

static Boolean EcritBlocHandle(const void *tampon, uint32_t n, FluxBits *flux)
{
    Handle h = (Handle)flux->source;
    const uint32_t p = flux->position;
    // Summed in 64 bits so that a large count cannot wrap and pass the limit test. Unlike a block
    // read, a refused write leaves the position where it was.
    const uint64_t fin = (uint64_t)p + n;
    if (fin > 0x7FFFFF00u ||
        !RetailleAuMoins(h, (uint32_t)fin, (uint32_t)GetTailleHandle(h) + n + kPasHandle))
        return false;
    if (n > 0)
        memcpy(*h + p, tampon, n);
    flux->position += n;
    return true;
}

static uint32_t TailleHandle(FluxBits *flux) { return (uint32_t)GetTailleHandle((Handle)flux->source); }

static void FermeHandle(FluxBits *flux)
{
    // Cuts off the spare room left by growth. The position is taken as the end of the data, so
    // closing after a seek backwards drops what lies beyond it. The Handle itself is not released.
    if (flux->ecriture)
        RetailleHandle((Handle)flux->source, (Size)flux->position);
}

FluxBits *NewFluxBitsHandle(Handle h, uint32_t debut, Boolean ecriture)
{
    if (!h)
        return nullptr;
    return NewFluxBits(h, 0, LitOctetHandle, EcritOctetHandle, LitBlocHandle, EcritBlocHandle, SeekCommun,
                       TailleHandle, FermeHandle, debut, ecriture);
}

// Memory block source.

static int32_t LitOctetMemoire(FluxBits *flux)
{
    const uint32_t p = flux->position++;
    if (p >= flux->taille)
        return -1;
    return ((const uint8_t *)flux->source)[p];
}

static Boolean EcritOctetMemoire(uint8_t octet, FluxBits *flux)
{
    const uint32_t p = flux->position;
    // A memory block has a fixed size: a write past it is refused and the position does not move.
    if (p >= flux->taille)
        return false;
    ((uint8_t *)flux->source)[p] = octet;
    flux->position++;
    return true;
}

static Boolean LitBlocMemoire(void *tampon, uint32_t n, FluxBits *flux)
{
    const uint32_t p = flux->position;
    flux->position += n;
    if ((uint64_t)p + n > flux->taille)
        return false;
    memcpy(tampon, (const uint8_t *)flux->source + p, n);
    return true;
}

static Boolean EcritBlocMemoire(const void *tampon, uint32_t n, FluxBits *flux)
{
    const uint32_t p = flux->position;
    if ((uint64_t)p + n > flux->taille)
        return false;
    memcpy((uint8_t *)flux->source + p, tampon, n);
    flux->position += n;
    return true;
}

static uint32_t TailleMemoire(FluxBits *flux) { return flux->taille; }

FluxBits *NewFluxBitsMemoire(void *bloc, uint32_t taille, uint32_t debut, Boolean ecriture)
{
    return NewFluxBits(bloc, taille, LitOctetMemoire, EcritOctetMemoire, LitBlocMemoire, EcritBlocMemoire,
                       SeekCommun, TailleMemoire, nullptr, debut, ecriture);
}

// ---------------------------------------------------------------------------
// MLAP

// One differencing pass, from the last element down to the second.
static void Differencie(int32_t *v, uint32_t n)
{
    // Runs downwards so that v[i - 1] still holds its original value: 3, 5, 9 becomes 3, 2, 4. The
    // first element is kept, which lets Integre undo the pass exactly. With 0 or 1 elements
    // nothing changes.
    for (uint32_t i = n; i-- > 1;)
        v[i] = (int32_t)((uint32_t)v[i] - (uint32_t)v[i - 1]);
}

// One integration pass, from the second element up to the last.
static void Integre(int32_t *v, uint32_t n)
{
    // Runs upwards because each step needs the sum already rebuilt below it: 3, 2, 4 gives back 3,
    // 5, 9.
    for (uint32_t i = 1; i < n; i++)
        v[i] = (int32_t)((uint32_t)v[i] + (uint32_t)v[i - 1]);
}

// Negates in unsigned arithmetic, so the most negative value yields 0x80000000 without overflow.
static uint32_t Abs32(int32_t v) { return v < 0 ? 0u - (uint32_t)v : (uint32_t)v; }

// Position of the highest set bit, the base-2 logarithm rounded down: 300 gives 8, and both 0 and
// 1 give 0.
static uint32_t PoidsFort(uint32_t q)
{
    uint32_t k = 0;
    while (q > 1) {
        q >>= 1;
        k++;
    }
    return k;
}

// Picks the byte order of a block whose successive differences are smaller.
static Boolean BlocPetitBoutien(const uint8_t *octets, uint32_t nEch)
{
    // Bytes 01 00 02 00 read as 1, 2 little-endian (sum 2) or 256, 512 big-endian (sum 512), so
    // little-endian wins; a tie goes to big-endian. A poor choice only costs size, since the order
    // used is stored with the block.
    uint32_t sl = 0, sb = 0;
    int32_t pl = 0, pb = 0;
    for (uint32_t i = 0; i < nEch; i++) {
        const int32_t l = (int16_t)(uint16_t)(octets[2 * i] | octets[2 * i + 1] << 8);
        const int32_t b = (int16_t)(uint16_t)(octets[2 * i] << 8 | octets[2 * i + 1]);
        sl += Abs32(l - pl);
        sb += Abs32(b - pb);
        pl = l;
        pb = b;
    }
    return sl < sb;
}

Boolean CompresseMLAP(FluxBits *entree, uint32_t n, FluxBits *sortie)
{
    enum { kOctetsBloc = 2 * kEchantillonsBloc };
    // One flag serves the whole file, not one stream, so a failure left by earlier work is cleared
    // here. Two codec runs must not overlap.
    sErreur = false;
    uint32_t somme = 0;
    const uint32_t ordre = kOrdreEcrit;
    int32_t historique[kOrdreEcrit] = {};
    uint8_t *octets = (uint8_t *)NewPtrMem(kOctetsBloc, kTagTampons);
    int32_t *travail = (int32_t *)NewPtrMem((Size)((ordre + kEchantillonsBloc) * sizeof(int32_t)), kTagTampons);
    int32_t *residus = (int32_t *)NewPtrMem((Size)(kEchantillonsBloc * sizeof(int32_t)), kTagTampons);
    if (!octets || !travail || !residus) {
        DisposePtrMem((Ptr)octets);
        DisposePtrMem((Ptr)travail);
        DisposePtrMem((Ptr)residus);
        return false;
    }
    // The direction is set first because RazEtat derives the mask from it. Bits pending in the
    // output are discarded.
    sortie->ecriture = 1;
    RazEtat(sortie);

    for (uint8_t c : kMagicMLAP)
        EcritBits(sortie, c, 8);
    EcritBits(sortie, kVersionMLAP, 16);
    EcritBits(sortie, n, 32);
    EcritBits(sortie, kEchantillonsBloc, 32);
    EcritBits(sortie, ordre, 8);

    uint32_t reste = n;
    while (reste > 0 && !sErreur) {
        // `n` and `nb` count bytes. Full blocks are 1200 bytes, so only the last one can be odd.
        const uint32_t nb = reste < (uint32_t)kOctetsBloc ? reste : (uint32_t)kOctetsBloc;
        if (!entree->ReadBlock || !entree->ReadBlock(octets, nb, entree))
            sErreur = true;
        const uint32_t nEch = nb / 2;
        if (nEch >= 1) {
            const Boolean petit = BlocPetitBoutien(octets, nEch);
            memcpy(travail, historique, sizeof historique);
            for (uint32_t i = 0; i < nEch; i++) {
                const uint8_t a = octets[2 * i], b = octets[2 * i + 1];
                const int32_t v = (int16_t)(uint16_t)(petit ? (a | b << 8) : (a << 8 | b));
                travail[ordre + i] = v;
                somme += (uint32_t)v;
            }
            const uint32_t total = ordre + nEch;
            // Saved before Differencie overwrites the samples. In a block shorter than the order,
            // the copy also picks up older history: with 2 new samples it keeps the last 4 old
            // ones.
            memcpy(historique, travail + total - ordre, sizeof historique);

            uint32_t meilleur = kMeilleurCoutInitial;
            uint32_t choisi = 0;
            // Tries successive orders, each differencing the previous result in place, and stops
            // at the first that does not lower the sum of magnitudes. Up to 5 passes spoil only
            // the first 5 of the 6 history slots, so the residuals after them are true
            // differences.
            for (uint32_t d = 0;; d++) {
                uint32_t cout = 0;
                for (uint32_t i = 0; i < nEch && cout < meilleur; i++)
                    cout += Abs32(travail[ordre + i]);
                if (cout >= meilleur)
                    break;
                meilleur = cout;
                memcpy(residus, travail + ordre, nEch * sizeof(int32_t));
                choisi = d;
                Differencie(travail, total);
                if (d + 1 == ordre || meilleur == 0)
                    break;
            }
            // The shift follows the mean magnitude: a cost of 180000 over 600 samples gives 300,
            // so k is 8. With order 2 the code is 2 * 17 + 8 = 42.
            const uint32_t q = meilleur / nEch;
            const uint32_t k = q == 0 ? 0 : PoidsFort(q);

            EcritBit(sortie, petit ? 1 : 0);
            EcritBits(sortie, choisi * kCodesParOrdre + k, 7);
            for (uint32_t i = 0; i < nEch; i++) {
                // A residual is a >> k zeros, a 1, the low k bits, then a sign bit. With k 8, -700
                // gives two zeros, a 1, 188 in 8 bits and a 1: 12 bits in all.
                const uint32_t a = Abs32(residus[i]);
                for (uint32_t z = a >> k; z > 0; z--)
                    EcritBit(sortie, 0);
                EcritBit(sortie, 1);
                EcritBits(sortie, a, (int)k);
                EcritBit(sortie, residus[i] < 0 ? 1 : 0);
            }
        }
        // An odd final byte is stored raw and stays out of the checksum, here and in the decoder.
        if (nb & 1)
            EcritBits(sortie, octets[nb - 1], 8);
        reste -= nb;
    }
    EcritBits(sortie, somme, 32);
    ViderBitsFluxBits(sortie);
    DisposePtrMem((Ptr)octets);
    DisposePtrMem((Ptr)travail);
    DisposePtrMem((Ptr)residus);
    return !sErreur;
}

// Output is written block by block before the checksum at the end is compared, so on a false
// result the caller must discard whatever reached `sortie`.
Boolean DecompresseMLAP(FluxBits *entree, FluxBits *sortie)
{
    sErreur = false;
    entree->ecriture = 0;
    RazEtat(entree);
    for (uint8_t c : kMagicMLAP)
        if (LitBits(entree, 8) != c)
            return false;
    if (LitBits(entree, 16) != kVersionMLAP)
        return false;
    const uint32_t total = LitBits(entree, 32);
    const uint32_t echantillonsBloc = LitBits(entree, 32);
    const uint32_t ordre = LitBits(entree, 8);
    // The sizes below come from the stream: refuse what the writer never
    // makes rather than allocate for it.
    if (total == 0 || sErreur || echantillonsBloc == 0 || echantillonsBloc > kEchantillonsBlocMax)
        return false;
    const uint32_t octetsBloc = 2 * echantillonsBloc;
    int32_t *travail = (int32_t *)NewPtrMem((Size)((ordre + echantillonsBloc) * sizeof(int32_t)), kTagTampons);
    uint8_t *bloc = (uint8_t *)NewPtrMem((Size)octetsBloc, kTagTampons);
    // Starts at zero like the writer's history, or the first block would integrate from other
    // values. The extra element keeps the size above 0 when the stream gives an order of 0.
    int32_t *historique = (int32_t *)NewPtrMemClear((Size)((ordre + 1) * sizeof(int32_t)), kTagTampons);
    if (!travail || !bloc || !historique) {
        DisposePtrMem((Ptr)travail);
        DisposePtrMem((Ptr)bloc);
        DisposePtrMem((Ptr)historique);
        return false;
    }
    uint32_t somme = 0;
    uint32_t reste = total;
    while (!sErreur && reste > 0) {
        const uint32_t nb = reste < octetsBloc ? reste : octetsBloc;
        const uint32_t nEch = nb / 2;
        if (nEch == 0) {
            bloc[0] = (uint8_t)LitBits(entree, 8);
        } else {
            const Boolean petit = LitBit(entree) != 0;
            const uint32_t code = LitBits(entree, 7);
            const uint32_t totalTravail = ordre + nEch;
            // This code carries no residuals: the block is all zeros, and the history moves on as
            // for any other block.
            if (code == kCodeSilence) {
                memcpy(travail, historique, ordre * sizeof(int32_t));
                memset(travail + ordre, 0, nEch * sizeof(int32_t));
            } else {
                const uint32_t d = code / kCodesParOrdre, k = code % kCodesParOrdre;
                // The history is differenced as often as the writer differenced it, so that the
                // same number of Integre passes over history and residuals restores the samples
                // exactly.
                for (uint32_t p = 0; p < d; p++)
                    Differencie(historique, ordre);
                memcpy(travail, historique, ordre * sizeof(int32_t));
                // Zeroes the samples that a read error would leave unset, since the block is still
                // integrated and written out before the loop ends.
                memset(travail + ordre, 0, nEch * sizeof(int32_t));
                for (uint32_t i = 0; i < nEch && !sErreur; i++) {
                    uint32_t q = 0;
                    while (LitBit(entree) == 0 && !sErreur)
                        q++;
                    // Reverses the writer's split: two zeros with k 8 and low bits 188 give 512 +
                    // 188 = 700, negated when the sign bit is set.
                    const uint32_t v = (q << k) | LitBits(entree, (int)k);
                    travail[ordre + i] = (int32_t)(LitBit(entree) ? 0u - v : v);
                }
                for (uint32_t p = 0; p < d; p++)
                    Integre(travail, totalTravail);
            }
            memcpy(historique, travail + totalTravail - ordre, ordre * sizeof(int32_t));
            for (uint32_t i = 0; i < nEch; i++) {
                const uint32_t v = (uint32_t)travail[ordre + i];
                somme += v;
                // Puts each sample back in the byte order its block was read in, which reproduces
                // the source bytes.
                bloc[2 * i] = (uint8_t)(petit ? v : v >> 8);
                bloc[2 * i + 1] = (uint8_t)(petit ? v >> 8 : v);
            }
            if (nb & 1)
                bloc[nb - 1] = (uint8_t)LitBits(entree, 8);
        }
        if (!sortie->WriteBlock || !sortie->WriteBlock(bloc, nb, sortie))
            sErreur = true;
        reste -= nb;
    }
    const uint32_t attendue = LitBits(entree, 32);
    DisposePtrMem((Ptr)travail);
    DisposePtrMem((Ptr)bloc);
    DisposePtrMem((Ptr)historique);
    return !sErreur && attendue == somme;
}
