// The kept mix of a normalised render. Records follow one another: a
// header of two 32-bit values (count, frames), then, for frames above 0,
// `count` 32-bit samples of a master block before its volume, or, for
// frames 0, `count` PCM bytes (padded to 4) the master stage wrote itself.
#include "BreConversionMixage.h"

#include "BreMixMaitre.h"
#include "ConfigNumerique.h"
#include "Memory.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

enum { kTailleTampon = 262144 };

const int64_t kPlafondDefaut = 128ll * 1024 * 1024; // about six minutes of stereo at 44100 Hz
const OSType kTagMixage = TELO_FOURCC('M', 'i', 'x', 'G');

// Writing fills `taille` or `remplis`, and TermineCaptureMixage rewinds before RejoueBlocMixage
// reads. The form in use is told by `fd`: negative means memory, 0 or above means file. `erreur`
// is sticky: once set, Ecrit drops its data and replay refuses, so a half-written store is not
// played back.
struct Garde {
    Boolean ouvert;
    Boolean erreur;
    Boolean pris;
    // Memory form.
    uint8_t *memoire;
    int64_t capacite;
    int64_t taille;
    int64_t lecture;
    // File form: a staging buffer in front of the descriptor.
    int fd;
    uint8_t *tampon;
    int32_t remplis;    // bytes waiting to be written, or read ahead
    int32_t consommes;  // bytes of the read-ahead already taken
    // Scratch block for the file form's reads.
    int32_t *bloc;
    int32_t tailleBloc;
};

Garde sGarde = {false, false, false, nullptr, 0, 0, 0, -1, nullptr, 0, 0, nullptr, 0};
// Kept outside Garde so that the reset in FermeMixageGarde leaves it alone. Negative selects
// kPlafondDefaut; 0 sends each store straight to a file.
int64_t sPlafond = -1;

Boolean EcritTout(int fd, const uint8_t *p, size_t n)
{
    while (n > 0) {
        const ssize_t k = write(fd, p, n);
        // A write may be interrupted or take only part of the bytes; the loop resumes from where
        // it stopped, and only a real error or a count of 0 ends it as a failure.
        if (k < 0 && errno == EINTR)
            continue;
        if (k <= 0)
            return false;
        p += k;
        n -= (size_t)k;
    }
    return true;
}

// A temporary file under TMPDIR, gone from its folder once open.
int OuvreFichierTemporaire()
{
    const char *dossier = getenv("TMPDIR");
    if (!dossier || !*dossier)
        dossier = "/tmp";
    char modele[4096];
    const int n = snprintf(modele, sizeof modele, "%s/brevano-mixage-XXXXXX", dossier);
    // A truncated path would lose part of the XXXXXX suffix that mkstemp needs, so a folder name
    // too long for the buffer is refused.
    if (n < 0 || (size_t)n >= sizeof modele)
        return -1;
    const int fd = mkstemp(modele);
    if (fd < 0)
        return -1;
    // Once unlinked, the file lives only as long as its descriptor, so the close in
    // FermeMixageGarde is the whole clean-up. If the name can't be removed, the file is given up.
    if (unlink(modele) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

Boolean VideTampon()
{
    if (sGarde.remplis > 0 && !EcritTout(sGarde.fd, sGarde.tampon, (size_t)sGarde.remplis))
        return false;
    sGarde.remplis = 0;
    return true;
}

// The memory form gives way to a file, its records first.
Boolean PasseSurDisque()
{
    // On a failure here or below, what was already obtained stays in sGarde, and FermeMixageGarde
    // releases it.
    sGarde.tampon = (uint8_t *)NewPtrMem(kTailleTampon, kTagMixage);
    if (!sGarde.tampon)
        return false;
    sGarde.fd = OuvreFichierTemporaire();
    if (sGarde.fd < 0)
        return false;
    // Null when the store opens directly as a file; there is then nothing to carry over. Otherwise
    // the earlier records must reach the file before any buffered bytes, since replay reads from
    // offset 0.
    if (sGarde.memoire) {
        const Boolean ok = EcritTout(sGarde.fd, sGarde.memoire, (size_t)sGarde.taille);
        DisposePtrMem((Ptr)sGarde.memoire);
        sGarde.memoire = nullptr;
        if (!ok)
            return false;
    }
    sGarde.remplis = 0;
    return true;
}

void Ecrit(const void *donnees, int64_t n)
{
    if (sGarde.erreur)
        return;
    // The estimate given at opening is not a limit: the first write that would pass `capacite`
    // moves the store to disk and then continues below in the file form. The switch can fall
    // between a header and its payload, which does no harm as the byte stream stays continuous.
    if (sGarde.fd < 0 && sGarde.taille + n > sGarde.capacite && !PasseSurDisque()) {
        sGarde.erreur = true;
        return;
    }
    const uint8_t *p = (const uint8_t *)donnees;
    if (sGarde.fd < 0) {
        memcpy(sGarde.memoire + sGarde.taille, p, (size_t)n);
        sGarde.taille += n;
        return;
    }
    while (n > 0) {
        // Fills the room left and flushes only when the buffer is full. With 262100 bytes waiting
        // and 8192 to add, 44 are copied, the buffer is written out, and the other 8148 start the
        // next one.
        int64_t k = kTailleTampon - sGarde.remplis;
        if (k > n)
            k = n;
        memcpy(sGarde.tampon + sGarde.remplis, p, (size_t)k);
        sGarde.remplis += (int32_t)k;
        p += k;
        n -= k;
        if (sGarde.remplis == kTailleTampon && !VideTampon()) {
            sGarde.erreur = true;
            return;
        }
    }
}

void EcritRecord(int32_t compte, int32_t frames, const void *donnees, int64_t octets)
{
    const int32_t entete[2] = {compte, frames};
    Ecrit(entete, sizeof entete);
    Ecrit(donnees, octets);
    static const uint8_t zeros[4] = {0, 0, 0, 0};
    // The header keeps the unpadded count and Suivant rounds it up again: 10 bytes are followed by
    // 2 zeros and read back as 12. This keeps the following headers and samples on 4-byte offsets,
    // which the in-place use as int32_t relies on.
    if (octets % 4)
        Ecrit(zeros, 4 - octets % 4);
}

// The sink called by the master stage. It only ever sets `pris`, so the caller clears it with
// RazBlocMixagePris before a block to learn whether that block came through here. A write failure
// is not returned but shows in TermineCaptureMixage. `frames` must be above 0, as 0 marks a record
// of PCM bytes.
void Puits(const int32_t *echantillons, int32_t n, int32_t frames)
{
    sGarde.pris = true;
    EcritRecord(n, frames, echantillons, (int64_t)n * 4);
}

// `n` bytes of the file form, read ahead through the staging buffer.
Boolean Lit(void *destination, int64_t n)
{
    uint8_t *d = (uint8_t *)destination;
    while (n > 0) {
        // In this phase `remplis` is the number of bytes read ahead, so equality means the buffer
        // is used up. Both counters must start at 0, which TermineCaptureMixage sees to.
        if (sGarde.consommes == sGarde.remplis) {
            ssize_t k;
            do
                k = read(sGarde.fd, sGarde.tampon, kTailleTampon);
            while (k < 0 && errno == EINTR);
            if (k <= 0)
                return false;
            sGarde.remplis = (int32_t)k;
            sGarde.consommes = 0;
        }
        int64_t k = sGarde.remplis - sGarde.consommes;
        if (k > n)
            k = n;
        memcpy(d, sGarde.tampon + sGarde.consommes, (size_t)k);
        sGarde.consommes += (int32_t)k;
        d += k;
        n -= k;
    }
    return true;
}

// The payload of the next record: in place in the memory form, in the
// scratch block in the file form. False at the end or on a read failure.
Boolean Suivant(int32_t *compte, int32_t *frames, uint8_t **donnees, Boolean *erreur)
{
    int32_t entete[2];
    if (sGarde.fd < 0) {
        if (sGarde.lecture + 8 > sGarde.taille)
            return false;
        memcpy(entete, sGarde.memoire + sGarde.lecture, 8);
    } else if (!Lit(entete, 8)) {
        return false;
    }
    // The payload size must mirror EcritRecord: 2048 samples give 8192 bytes, while 10 PCM bytes
    // give 12. The bound below keeps it within the int32_t of `tailleBloc`.
    const int64_t octets = entete[1] > 0 ? (int64_t)entete[0] * 4 : ((int64_t)entete[0] + 3) / 4 * 4;
    if (entete[0] < 0 || octets > 0x7FFFFFF0) {
        *erreur = true;
        return false;
    }
    if (sGarde.fd < 0) {
        // A payload running past the written bytes is an error, unlike the plain end met when no
        // whole header is left.
        if (sGarde.lecture + 8 + octets > sGarde.taille) {
            *erreur = true;
            return false;
        }
        *donnees = sGarde.memoire + sGarde.lecture + 8;
        sGarde.lecture += 8 + octets;
    } else {
        // The block only grows. It is freed before the larger one is allocated, since the previous
        // payload is finished with; a pointer from an earlier call is therefore no longer valid.
        if (octets > sGarde.tailleBloc) {
            if (sGarde.bloc)
                DisposePtrMem((Ptr)sGarde.bloc);
            sGarde.bloc = (int32_t *)NewPtrMem((Size)octets, kTagMixage);
            sGarde.tailleBloc = sGarde.bloc ? (int32_t)octets : 0;
            if (!sGarde.bloc) {
                *erreur = true;
                return false;
            }
        }
        if (!Lit(sGarde.bloc, octets)) {
            *erreur = true;
            return false;
        }
        *donnees = (uint8_t *)sGarde.bloc;
    }
    *compte = entete[0];
    *frames = entete[1];
    return true;
}

} // namespace

int64_t OctetsMixageBloc(int32_t octetsBloc, int32_t bitsSortie)
{
    // For example, 4096 bytes at 16 bits are 2048 samples, hence 8 + 8192 = 8200 bytes. Sizes of 8
    // bits or less count one byte a sample, which also rules out a division by zero.
    const int32_t parEchantillon = bitsSortie > 8 ? bitsSortie / 8 : 1;
    return 8 + (int64_t)(octetsBloc / parEchantillon) * 4;
}

Boolean OuvreMixageGarde(int64_t octetsPrevus)
{
    // A store still open is dropped first, so its memory and descriptor are not lost.
    FermeMixageGarde();
    sGarde.erreur = false;
    sGarde.fd = -1;
    const int64_t plafond = sPlafond >= 0 ? sPlafond : kPlafondDefaut;
    // An estimate of 0 or less, one above the cap, or a refused allocation leaves `memoire` null,
    // and the file form is tried next.
    if (octetsPrevus > 0 && octetsPrevus <= plafond) {
        sGarde.memoire = (uint8_t *)NewPtrMem((Size)octetsPrevus, kTagMixage);
        sGarde.capacite = sGarde.memoire ? octetsPrevus : 0;
    }
    if (!sGarde.memoire && !PasseSurDisque()) {
        FermeMixageGarde();
        return false;
    }
    sGarde.ouvert = true;
    SetPuitsBlocMaitre(Puits);
    return true;
}

Boolean BlocMixagePris(void) { return sGarde.pris; }
void RazBlocMixagePris(void) { sGarde.pris = false; }

Boolean GardeBlocPCM(const uint8_t *octets, int32_t n)
{
    if (!sGarde.ouvert || n < 0)
        return false;
    // Stored with frames 0, so replay copies these bytes without passing them through
    // TermineBlocMaitre. The result also reflects a failure of an earlier write.
    EcritRecord(n, 0, octets, n);
    return !sGarde.erreur;
}

Boolean TermineCaptureMixage(void)
{
    // The sink is withdrawn before any test, so later blocks no longer reach the store even when
    // the capture has failed.
    SetPuitsBlocMaitre(nullptr);
    if (!sGarde.ouvert || sGarde.erreur)
        return false;
    sGarde.lecture = 0;
    if (sGarde.fd >= 0) {
        // The waiting bytes must go out before the rewind; after it they would overwrite the first
        // records.
        if (!VideTampon() || lseek(sGarde.fd, 0, SEEK_SET) != 0) {
            sGarde.erreur = true;
            return false;
        }
        sGarde.remplis = sGarde.consommes = 0;
    }
    return true;
}

Boolean RejoueBlocMixage(uint8_t *sortie, int32_t octetsBloc, const ConfigNumerique *config, Boolean *erreur)
{
    if (!sGarde.ouvert || sGarde.erreur)
        return false;
    int32_t compte = 0, frames = 0;
    uint8_t *donnees = nullptr;
    Boolean fautif = false;
    if (!Suivant(&compte, &frames, &donnees, &fautif)) {
        if (fautif) {
            sGarde.erreur = true;
            if (erreur)
                *erreur = true;
        }
        return false;
    }
    if (frames > 0) {
        TermineBlocMaitre((int32_t *)donnees, compte, frames, config, sortie);
    } else {
        // `compte` is the unpadded byte count, and the smaller of the two sizes is copied so that
        // `sortie` is not overrun.
        memcpy(sortie, donnees, (size_t)(compte < octetsBloc ? compte : octetsBloc));
    }
    return true;
}

void FermeMixageGarde(void)
{
    SetPuitsBlocMaitre(nullptr);
    if (sGarde.memoire)
        DisposePtrMem((Ptr)sGarde.memoire);
    if (sGarde.tampon)
        DisposePtrMem((Ptr)sGarde.tampon);
    if (sGarde.bloc)
        DisposePtrMem((Ptr)sGarde.bloc);
    if (sGarde.fd >= 0)
        close(sGarde.fd);
    // Needed for a second call to find nothing to free, and `fd` must return to -1 because 0 is a
    // valid descriptor.
    sGarde = Garde{false, false, false, nullptr, 0, 0, 0, -1, nullptr, 0, 0, nullptr, 0};
}

void SetPlafondMixageMemoire(int64_t octets) { sPlafond = octets; }
Boolean MixageGardeSurDisque(void) { return sGarde.ouvert && sGarde.fd >= 0; }
