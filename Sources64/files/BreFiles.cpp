// The file layer. The current file is one process-wide record whose pushed
// copies (tag 'iocu') form a chain, so codecs nest memory targets inside an
// open file. The temporary-file table is a handle of entries addressed by
// index; an entry may share the data of an older snapshot. Main thread only;
// nothing here takes a lock.
#include "BreFiles.h"

#include "BreRapports.h"
#include "BreDossiers.h"
#include "BreLZW.h"
#include "BrePlayKit.h"
#include "PngCodec.h"
#include "PreferencesGenerales.h"
#include "BreChaines.h"
#include "TeloTypes.h"
#include "CriticalSections.h"
#include "Folders.h"
#include "Memory.h"
#include "Paths.h"
#include "StandardFile.h"
#include "TimeManager.h"

#include <ctype.h>
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

// ===========================================================================
// Folders: the user's settings folder and the system temporary folder, both
// found through the toolbox, and the product code of the log name.

// The maker's products, longest names first so that a name that begins
// with another product's name finds its own row.
struct ProduitConnu {
    // One row per product. kProduits is searched from the top and the first match wins, so the
    // bare name, which starts the others too, has to stay in the last row.
    const char *nom;
    int16_t code;
    const char *sigle;
};
static const ProduitConnu kProduits[] = {
    {"Brevano Ensemble", 6, "BRE"}, {"Brevano Studio", 5, "BRS"}, {"Brevano Choir", 4, "BRC"},
    {"Brevano Lite", 3, "BRL"},     {"Brevano Tab", 2, "BRT"},    {"Brevano", 1, "BRV"},
};

// The row of the running product: its name (as GetNomProduit gives it,
// followed by a blank) begins with the row's name followed by a blank.
static const ProduitConnu *ProduitCourant(void)
{
    char nom[128];
    // The blank added at the end lets a bare name match as well. "Brevano " fails on the five
    // longer rows, then matches the last one with nom[7] == ' ', which gives code 1 and "BRV".
    snprintf(nom, sizeof nom, "%s ", GetNomProduitFixe(nullptr));
    for (const ProduitConnu &p : kProduits) {
        const size_t n = strlen(p.nom);
        if (strncmp(nom, p.nom, n) == 0 && nom[n] == ' ')
            return &p;
    }
    return nullptr;
}

int16_t GetCodeProduit(void)
{
    const ProduitConnu *p = ProduitCourant();
    // 0 stands for a name that matches no row; GetSigleProduit gives an empty string in that case.
    return p ? p->code : 0;
}

const char *GetSigleProduit(void)
{
    const ProduitConnu *p = ProduitCourant();
    return p ? p->sigle : "";
}

static Boolean CreeDossierPrive(const char *path)
{
    // An existing entry is accepted here and judged by the lstat below. Mode 0700 applies only to
    // a folder made by this call; an older one keeps its own mode.
    if (mkdir(path, 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st;
    // lstat does not follow a link at the end of the path, so a link to a folder is refused. This
    // holds only while path has no trailing "/", which is why DossierTempVoulu adds the slash
    // after this call.
    if (lstat(path, &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    return true;
}

// The path of a special folder (FindFolder kind), ending with "/"; the
// domains are tried in turn.
static Boolean CheminDossierSpecial(OSType kind, const int16_t *domaines, int n, char *out)
{
    int32_t dispo = 0;
    if (Gestalt(kTeloGestaltFindFolder, &dispo) != noErr || (dispo & 1) == 0)
        return false;
    for (int i = 0; i < n; i++) {
        int16_t volume = 0;
        int32_t ref = 0;
        // A domain counts only when its folder is found and the reference also turns into a path;
        // otherwise the next domain in the list is tried.
        if (FindFolder(domaines[i], kind, true, &volume, &ref) == noErr && TeloGetNomChemin(ref, out))
            return true;
    }
    return false;
}

static Boolean CheminReglages(const char *name, char *path, size_t size)
{
    const char *dossier = GetDossierReglages();
    // snprintf returns the length it needed, so a result below size proves that nothing was cut. A
    // negative result becomes a huge size_t and fails the same test. The two parts are joined with
    // nothing between them, so the folder has to bring its own "/".
    return dossier != nullptr && (size_t)snprintf(path, size, "%s%s", dossier, name) < size;
}

// The system's temporary folder, which the platform makes a folder of our
// own readable by this user only, so that no one else can plant or read our
// temporary files; refused unless it still is. Ends with "/".
static Boolean DossierTemporairePrive(char *out, size_t size)
{
    static const int16_t kDomaines[] = {kOnSystemDisk, kUserDomain, kLocalDomain};
    char dossier[kTeloMaxFolderPath + 1];
    if (!CheminDossierSpecial(TELO_FOURCC('t', 'e', 'm', 'p'), kDomaines, 3, dossier))
        return false;
    struct stat st;
    // The folder must belong to the user running the process, and any permission bit for group or
    // others refuses it: mode 0700 passes, 0755 does not.
    if (lstat(dossier, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0)
        return false;
    return (size_t)snprintf(out, size, "%s", dossier) < size;
}

// Size of the scratch blocks used to copy and fill temporary files (the
// preference's default until the preferences hold it).
const char *GetNomProduitFixe(char *nom)
{
    // The returned pointer is this constant and stays valid for the whole run. A buffer passed by
    // the caller needs at least 8 bytes, seven letters and the terminator.
    static const char kNomProduit[] = "Brevano";
    if (nom)
        strcpy(nom, kNomProduit);
    return kNomProduit;
}

static int32_t TailleBufferTempProvisoire(void)
{
    // TempFill and the speed test work in blocks of this size, DupliqueFichierTemporaire in blocks
    // of five times as much. The speed test counts in whole blocks, and 524288000 is exactly 8000
    // of them.
    return 65536;
}

// ===========================================================================
// The current file

enum { kPasCroissanceHandle = 32768 };

// The current file (FichierCourant): the live level of the chain.
static EtatFichierCourant FC;
// Memory levels whose push could not be allocated: they read as empty and
// refuse writes, and their closers only count them down.
static int32_t sNiveauxRefuses;

// In block mode bloc is the address of the data itself; in handle mode it is a Handle and needs
// one more dereference. The result must not be kept across a resize, which may move the data of a
// handle.
static uint8_t *OctetsCible(void)
{
    if (FC.bloc == nullptr)
        return nullptr;
    if (FC.mode == kModeFichierBloc)
        return (uint8_t *)FC.bloc;
    return (uint8_t *)*(Handle)FC.bloc;
}

// Ends the coder and closes the stream; false when bytes were lost.
// The system's reason for the first failure since the file was opened, for
// the message that names it.
static int sErreurSysteme;

static void NoteErreur(void)
{
    // Only the first failure stores errno. Later ones are often consequences and would hide the
    // real reason. The flag stays set until OpenFile clears it or another level is restored.
    if (!FC.erreur)
        sErreurSysteme = errno;
    FC.erreur = true;
}

int GetErreurSystemeFichier(void) { return sErreurSysteme; }

static Boolean FermeFluxCourant(void)
{
    Boolean ok = true;
    // The coder ends before the stream is flushed, because a compressor still has output to put
    // into it. With the order reversed the end of the compressed data would miss the flush and the
    // sync.
    if (FC.lzw) {
        if (FC.ecriture) {
            if (FinCompressionLZW(FC.fichier))
                ok = false;
        } else {
            FinDecompressionLZW(FC.fichier);
        }
    }
    if (FC.fichier != nullptr) {
        // fsync runs only for written files and only after a good flush. EINVAL is tolerated
        // because it means that the target, a pipe for example, cannot be synchronised, not that
        // bytes were lost.
        if (fflush(FC.fichier) != 0)
            ok = false;
        else if (FC.ecriture && fsync(fileno(FC.fichier)) != 0 && errno != EINVAL)
            ok = false;
        // Runs even after a failed flush or sync, so the descriptor is released in every case. It
        // is also the last point at which the system can report a write error.
        if (fclose(FC.fichier) != 0)
            ok = false;
        FC.fichier = nullptr;
    }
    if (!ok)
        NoteErreur();
    return ok;
}

// The length of a regular file opened for reading only, known once at
// opening: readers bound their counts by the bytes left at every list, and
// measuring by seeking would throw the stream's buffer away each time.
// -1 for a file that is written or whose length is not known.
static int32_t TailleFluxLu(FILE *stream, Boolean ecriture)
{
    struct stat etat;
    // Sizes are kept in 32 bits here, so a file above INT32_MAX counts as unknown rather than
    // being cut to a wrong length.
    if (!stream || ecriture || fstat(fileno(stream), &etat) != 0 || !S_ISREG(etat.st_mode) ||
        etat.st_size > INT32_MAX)
        return -1;
    return (int32_t)etat.st_size;
}

Boolean OpenFile(const char *path, const char *fopenMode)
{
    // A disk file still open at the live level is closed and reported before the record is reused;
    // otherwise its stream would be lost.
    if (FC.mode == kModeFichierDisque && FC.fichier != nullptr) {
        FermeFluxCourant();
        RapportErreurFichier("BreFiles", 4);
    }
    FC.erreur = false;
    sErreurSysteme = 0;
    FC.mode = kModeFichierDisque;
    // The mode string decides how the level behaves later: "wb" and "r+b" count as writing, "rb"
    // does not. Closing, seeking, LZW and the cached size all depend on this flag, so it is set
    // before TailleFluxLu is called.
    FC.ecriture = fopenMode != nullptr &&
                  (fopenMode[0] == 'w' || (fopenMode[0] == 'r' && fopenMode[1] == '+'));
    // Each file starts uncompressed. The caller turns LZW on with SetModeLZW once the part stored
    // in clear has been read or written.
    FC.lzw = 0;
    FC.fichier = OuvreFichier(path, fopenMode);
    FC.taille = TailleFluxLu(FC.fichier, FC.ecriture);
    // Only a failed "w" opening is reported here. For reading, the false result is all the caller
    // gets. The mode stays on disk with no stream, so later reads give -1 and writes set the
    // error.
    if (FC.fichier == nullptr && fopenMode != nullptr && fopenMode[0] == 'w')
        RapportAvertissement(true, "Can't open the file '%s' for writing.", path ? path : "");
    return FC.fichier != nullptr;
}

Boolean CloseFile(void)
{
    switch (FC.mode) {
    case kModeFichierDisque:
        FermeFluxCourant();
        // The answer comes from the sticky error, so a write that failed long before the close
        // still makes the save fail.
        return !FC.erreur;
    case kModeFichierBloc:
        // CloseFile frees the memory target, unlike CloseMemFileRead and CloseMemFileWrite, which
        // leave the block to their caller and restore the enclosing level. Clearing bloc
        // afterwards keeps a second close from freeing it again.
        if (FC.bloc != nullptr)
            DisposePtrMem((Ptr)FC.bloc);
        FC.bloc = nullptr;
        return !FC.erreur;
    case kModeFichierHandle:
        if (FC.bloc != nullptr)
            DisposeHandleMem((Handle)FC.bloc);
        FC.bloc = nullptr;
        return !FC.erreur;
    default:
        RapportIncoherence("CloseFile : bad  openMode\n");
        return false;
    }
}

FILE *GetFichierCourantFILE(void) { return FC.fichier; }

void SetFichierCourantFILE(FILE *stream)
{
    // The old stream is neither flushed nor closed; it remains the caller's. The length is
    // measured again only in disk mode, since for a memory target taille is the bound of that
    // target.
    FC.fichier = stream;
    FC.taille = FC.mode == kModeFichierDisque ? TailleFluxLu(stream, FC.ecriture) : FC.taille;
}

uint8_t SetModeLZW(uint8_t on)
{
    const uint8_t precedent = FC.lzw;
    // Memory targets are not compressed, so a codec may call this under a nested level without
    // touching the coder of the enclosing file. The previous state is returned so that the caller
    // can put it back.
    if (FC.mode != kModeFichierDisque)
        return precedent;
    const uint8_t voulu = on ? 1 : 0;
    if (voulu && !precedent) {
        const Boolean ok = FC.ecriture ? DebutCompressionLZW() : DebutDecompressionLZW(FC.fichier);
        if (!ok)
            NoteErreur();
    } else if (!voulu && precedent) {
        // Ending the compressor writes out what it still holds, so bytes written in clear from
        // here on follow the compressed part.
        if (FC.ecriture) {
            if (FinCompressionLZW(FC.fichier))
                NoteErreur();
        } else {
            FinDecompressionLZW(FC.fichier);
        }
    }
    FC.lzw = voulu;
    return precedent;
}

uint8_t GetModeLZW(void) { return FC.lzw; }

int32_t GetPosWrite(void)
{
    if (FC.lzw)
        RapportIncoherence("GetPosWrite : LZW on");
    // This is the place in the stream, not in a memory target: GetPosWrite, SetPosWrite and
    // SetPosEnd act on FC.fichier even when a memory level is live. GetPos and SetPos follow the
    // live level.
    return FC.fichier ? (int32_t)ftell(FC.fichier) : 0;
}

// A seek first writes out what the stream holds: when that fails the bytes
// are gone, and only the sticky error can still tell the save.
static void CherchePosition(int32_t offset, int whence)
{
    if (FC.fichier == nullptr) {
        // With no stream, a seek counts as a failed write in disk mode and does nothing at a
        // memory level.
        if (FC.mode == kModeFichierDisque)
            NoteErreur();
    } else if (fseek(FC.fichier, offset, whence) != 0 || ferror(FC.fichier))
        NoteErreur();
}

void SetPosWrite(int32_t offset)
{
    if (FC.lzw)
        RapportIncoherence("SetPosWrite : LZW on");
    CherchePosition(offset, SEEK_SET);
}

void SetPosEnd(void)
{
    if (FC.lzw)
        RapportIncoherence("SetPosEnd : LZW on");
    CherchePosition(0, SEEK_END);
}

void UnGetCar(int c)
{
    if (FC.lzw) {
        RapportIncoherence("UnGetCar");
        return;
    }
    // Only an uncompressed disk stream takes a byte back; a memory target ignores the call. The
    // narrowing turns an end mark that was kept in 16 unsigned bits, 0xFFFF, into -1 again, which
    // ungetc ignores.
    if (FC.mode == kModeFichierDisque && FC.fichier)
        ungetc((int)(int16_t)c, FC.fichier);
}

int ReadCar(void)
{
    // After a refused push FC is still the enclosing file. Without this test the nested codec
    // would consume bytes of that file; with it the refused level reads as empty.
    if (sNiveauxRefuses > 0)
        return -1;
    switch (FC.mode) {
    case kModeFichierDisque: {
        if (FC.fichier == nullptr)
            return -1;
        if (FC.lzw)
            return DecompresseCarLZW(FC.fichier);
        const int c = getc(FC.fichier);
        // The end of data has to be exactly -1, because the field codecs compute with it:
        // ReadShort past the end gives -1 * 256 - 1 = -257, which narrows to 0xFEFF.
        return c == EOF ? -1 : c;
    }
    case kModeFichierBloc:
    case kModeFichierHandle: {
        // A negative taille marks a block of unknown length, where only the caller knows how far
        // reading may go. The position can itself be negative after SetPos or SetMemFilePtr, hence
        // the second test.
        if ((FC.taille >= 0 && FC.position >= FC.taille) || FC.position < 0)
            return -1;
        const uint8_t *octets = OctetsCible();
        if (octets == nullptr)
            return -1;
        return octets[FC.position++];
    }
    default:
        RapportIncoherence("ReadCar : bad open mode\n");
        return -1;
    }
}

// Resizes the handle target to `taille` bytes; false (and the sticky error)
// when the memory cannot be had.
static Boolean AgranditHandleCible(int64_t taille)
{
    // The size arrives in 64 bits so that a position near INT32_MAX plus the growth step is
    // refused instead of wrapping.
    if (FC.bloc == nullptr || taille > INT32_MAX) {
        NoteErreur();
        return false;
    }
    RetailleHandle((Handle)FC.bloc, (Size)taille);
    // The size is read back to learn whether the resize worked. While a handle is written,
    // FC.taille is the room available, not the number of bytes written.
    if (GetTailleHandle((Handle)FC.bloc) < (Size)taille) {
        NoteErreur();
        return false;
    }
    FC.taille = (int32_t)taille;
    return true;
}

Boolean WriteCar(int byte)
{
    if (sNiveauxRefuses > 0)
        return false;
    switch (FC.mode) {
    case kModeFichierDisque:
        if (FC.fichier == nullptr)
            NoteErreur();
        else if (FC.lzw) {
            // A non-zero result from the compressor means failure, the reverse of the Boolean
            // functions here.
            if (CompresseCarLZW(byte, FC.fichier))
                NoteErreur();
        } else if (putc(byte & 0xFF, FC.fichier) != (byte & 0xFF)) {
            NoteErreur();
        }
        break;
    case kModeFichierBloc:
        if ((FC.taille >= 0 && FC.position >= FC.taille) || FC.position < 0 || FC.bloc == nullptr)
            NoteErreur();
        else
            ((uint8_t *)FC.bloc)[FC.position++] = (uint8_t)byte;
        break;
    case kModeFichierHandle:
        if (FC.position < 0) {
            NoteErreur();
            break;
        }
        // Room is added 32768 bytes beyond the position: the first byte makes the handle 32768
        // bytes long, the byte at position 32768 makes it 65536. A failed growth has already set
        // the error, so leaving the switch returns false.
        if (FC.position >= FC.taille && !AgranditHandleCible((int64_t)FC.position + kPasCroissanceHandle))
            break;
        // The address is taken after the growth, because the resize may have moved the data.
        OctetsCible()[FC.position++] = (uint8_t)byte;
        break;
    default:
        RapportIncoherence("WriteCar : bad  openMode\n");
        return false;
    }
    // Once anything has failed the result is false, even if this byte was written. Callers may
    // therefore ignore single results and ask at the end.
    return !FC.erreur;
}

Boolean WriteCars(const void *octets, int32_t n)
{
    const uint8_t *p = (const uint8_t *)octets;
    if (n <= 0)
        return !FC.erreur;
    if (sNiveauxRefuses > 0)
        return false;
    switch (FC.mode) {
    case kModeFichierDisque:
        // The compressor takes one byte at a time, and a missing stream is recorded as an error by
        // WriteCar, so both cases go to the loop at the end.
        if (FC.fichier == nullptr || FC.lzw)
            break;
        if (fwrite(p, 1, (size_t)n, FC.fichier) != (size_t)n)
            NoteErreur();
        return !FC.erreur;
    case kModeFichierBloc:
        // The sum is made in 64 bits so that a large n cannot wrap and pass the bound.
        if (FC.bloc == nullptr || FC.position < 0 || (FC.taille >= 0 && (int64_t)FC.position + n > FC.taille))
            break;
        memcpy((uint8_t *)FC.bloc + FC.position, p, (size_t)n);
        FC.position += n;
        return !FC.erreur;
    case kModeFichierHandle:
        // A null handle has taille 0 and so never reaches the copy. WriteBlock calls
        // ReserveHandleFileWrite first, which normally makes the whole block fit here in one step.
        if (FC.position < 0 || (int64_t)FC.position + n > FC.taille)
            break;
        memcpy(OctetsCible() + FC.position, p, (size_t)n);
        FC.position += n;
        return !FC.erreur;
    default:
        break;
    }
    // Byte by byte where a block does not fit as it stands: the growth
    // steps, the bounds and the compressor are WriteCar's.
    for (int32_t i = 0; i < n; i++)
        if (!WriteCar(p[i]))
            return false;
    return true;
}

void SkipBlock(int32_t n)
{
    switch (FC.mode) {
    case kModeFichierDisque:
        if (FC.fichier == nullptr)
            return;
        if (!FC.lzw) {
            // When writing, a seek can force buffered bytes out and fail, so the error is
            // recorded. When reading, skipping past the end is left to the next ReadCar, which
            // gives -1.
            if (FC.ecriture)
                CherchePosition(n, SEEK_CUR);
            else
                fseek(FC.fichier, n, SEEK_CUR);
        } else
            for (int32_t i = 0; i < n && DecompresseCarLZW(FC.fichier) >= 0; i++) {
            }
        break;
    case kModeFichierBloc:
    case kModeFichierHandle: {
        int64_t p = (int64_t)FC.position + n;
        // The new place is held inside the target: at 90 of 100 bytes a skip of 20 ends at 100,
        // where ReadCar gives -1. A block of unknown length is limited only to the range
        // 0..INT32_MAX.
        if (FC.taille >= 0 && p > FC.taille)
            p = FC.taille;
        if (p < 0)
            p = 0;
        if (p > INT32_MAX)
            p = INT32_MAX;
        FC.position = (int32_t)p;
        break;
    }
    default:
        RapportIncoherence("SkipBlock : bad open mode\n");
    }
}

Boolean EofFile(void)
{
    if (sNiveauxRefuses > 0)
        return true;
    switch (FC.mode) {
    case kModeFichierBloc:
        // A block of unknown length is never at its end, so a loop that waits for the end would
        // not stop on one.
        return FC.taille < 0 ? false : FC.position >= FC.taille;
    case kModeFichierHandle:
        return FC.position >= FC.taille;
    default:
        // feof becomes true only after a read has failed. After the last byte a disk file still
        // answers false, while a memory target answers true at once.
        return FC.fichier == nullptr || feof(FC.fichier);
    }
}

int32_t GetPos(void)
{
    switch (FC.mode) {
    case kModeFichierDisque:
        // Under LZW this counts bytes of the compressed stream. It cannot be set against a count
        // of decoded bytes, and LitCollection treats the bytes left as unknown in that case.
        return FC.fichier ? (int32_t)ftell(FC.fichier) : 0;
    case kModeFichierBloc:
    case kModeFichierHandle:
        return FC.position;
    default:
        RapportIncoherence("GetPos : bad  openMode\n");
        return 0;
    }
}

void SetPos(int32_t offset)
{
    switch (FC.mode) {
    case kModeFichierDisque:
        if (FC.fichier && FC.ecriture)
            CherchePosition(offset, SEEK_SET);
        else if (FC.fichier)
            fseek(FC.fichier, offset, SEEK_SET);
        break;
    case kModeFichierBloc:
    case kModeFichierHandle:
        // Stored without a check; reads and writes test it. A place outside the target reads as
        // -1, and a place beyond the end of a written handle makes the next write grow the handle.
        FC.position = offset;
        break;
    default:
        RapportIncoherence("SetPos : bad  openMode\n");
    }
}

int32_t SonavelFileSize(void)
{
    switch (FC.mode) {
    case kModeFichierDisque:
        // The length found at opening serves for a file that is only read, which leaves the
        // stream's buffer alone. A written file is measured afresh at each call.
        if (FC.fichier && FC.taille >= 0)
            return FC.taille;
        return FC.fichier ? TailleFichierFILE(FC.fichier) : -1;
    case kModeFichierBloc:
    case kModeFichierHandle:
        // -1 for a block of unknown length. For a handle being written this is the room reserved,
        // which can exceed the bytes written by a growth step.
        return FC.taille;
    default:
        RapportIncoherence("SonavelFileSize : bad  openMode\n");
        return -1;
    }
}

// A refused level counts as an error as long as it is open, so a sub-record that had no memory for
// its level is noticed before its closer counts it down.
Boolean GetFileError(void) { return FC.erreur || sNiveauxRefuses > 0; }

Boolean IsMemFile(void) { return FC.mode == kModeFichierBloc || FC.mode == kModeFichierHandle; }

void SaveFichierCourant(EtatFichierCourant *record)
{
    if (record)
        *record = FC;
}

void RestoreFichierCourant(const EtatFichierCourant *record)
{
    if (record)
        FC = *record;
}

// Saves the live level under a new one. Once a push has been refused every
// nested opener is refused too, so that closers count down in order.
static Boolean PousseNiveau(void)
{
    if (sNiveauxRefuses > 0) {
        sNiveauxRefuses++;
        return false;
    }
    EtatFichierCourant *copie =
        (EtatFichierCourant *)NewPtrMem((Size)sizeof(EtatFichierCourant), TELO_FOURCC('i', 'o', 'c', 'u'));
    if (copie == nullptr) {
        sNiveauxRefuses++;
        return false;
    }
    *copie = FC;
    // Set after the copy was taken, so the copy keeps the link to the level above it and the chain
    // stays whole.
    FC.precedent = copie;
    return true;
}

// Restores the enclosing level. A written level hands its write error up, so
// a sub-record that could not be built fails the whole save.
static void DepileNiveau(Boolean transmetErreur)
{
    if (sNiveauxRefuses > 0) {
        sNiveauxRefuses--;
        return;
    }
    EtatFichierCourant *copie = FC.precedent;
    if (copie == nullptr)
        return;
    // Read before the record is overwritten. The error can only be added to the enclosing level,
    // so a good nested write does not wipe out an earlier failure of the file.
    const Boolean erreur = FC.erreur;
    FC = *copie;
    if (transmetErreur && erreur)
        FC.erreur = true;
    DisposePtrMem((Ptr)copie);
}

static Boolean OuvreCibleMemoire(void *bloc, int32_t mode, Boolean ecriture, int32_t taille)
{
    if (!PousseNiveau())
        return false;
    // The other fields are inherited from the enclosing level, including the LZW flag and the
    // sticky error. That is why OctetsRestantsFichier asks IsMemFile before it looks at
    // GetModeLZW, and why a nested write under a failed file returns false.
    FC.bloc = bloc;
    FC.mode = mode;
    FC.ecriture = ecriture;
    FC.taille = taille;
    FC.position = 0;
    return true;
}

// The length is unknown here, so no read is bounded; the caller must stop by the contents of the
// block.
Boolean OpenMemFileRead(void *block) { return OuvreCibleMemoire(block, kModeFichierBloc, false, -1); }

// Nothing bounds the writes either: the block must be large enough for all that will be written.
// It stays the caller's after the close.
Boolean OpenMemFileWrite(void *block) { return OuvreCibleMemoire(block, kModeFichierBloc, true, -1); }

void CloseMemFileRead(void) { DepileNiveau(false); }

void CloseMemFileWrite(void) { DepileNiveau(true); }

Ptr GetMemFilePtr(void)
{
    if (FC.mode != kModeFichierBloc || FC.bloc == nullptr || sNiveauxRefuses > 0)
        return nullptr;
    // The address of the next byte, for code that works on the block directly and then gives its
    // end address to SetMemFilePtr. The position does not advance in between.
    return (Ptr)FC.bloc + FC.position;
}

void SetMemFilePtr(const void *p)
{
    // p must point into the same block, since the distance from its start becomes the new position
    // without any check.
    if (FC.mode == kModeFichierBloc && FC.bloc != nullptr && p != nullptr)
        FC.position = (int32_t)((const char *)p - (const char *)FC.bloc);
}

// Writing starts at byte 0 with a known size of 0, whatever the handle holds: old contents are
// overwritten, not extended, and the close cuts the handle to what was written.
Boolean OpenHandleFileWrite(Handle h) { return OuvreCibleMemoire(h, kModeFichierHandle, true, 0); }

void ReserveHandleFileWrite(int32_t n)
{
    if (sNiveauxRefuses > 0 || FC.mode != kModeFichierHandle || FC.bloc == nullptr || n < 0)
        return;
    const int64_t fin = (int64_t)FC.position + n;
    // A large block costs one resize instead of many. At position 1000 with 32768 bytes available,
    // 70000 more bytes bring the handle straight to 71000 + 32768 = 103768. A failure shows in the
    // sticky error.
    if (fin >= FC.taille)
        AgranditHandleCible(fin + kPasCroissanceHandle);
}

int32_t CloseHandleFileWrite(void)
{
    // With a refused level FC belongs to the enclosing target, so its handle must not be trimmed
    // here; only the count goes down.
    if (sNiveauxRefuses > 0) {
        sNiveauxRefuses--;
        return 0;
    }
    // The position, not the highest byte reached, becomes the length. A writer that moved back to
    // patch a field must return to the end before closing, or the rest is cut off.
    const int32_t longueur = FC.position;
    if (FC.mode == kModeFichierHandle && FC.bloc != nullptr)
        RetailleHandle((Handle)FC.bloc, longueur);
    FC.mode = kModeFichierAucun;
    FC.bloc = nullptr;
    DepileNiveau(true);
    return longueur;
}

Boolean OpenHandleFileRead(Handle h)
{
    // A null handle gives a size of 0 and so reads as an empty file.
    return OuvreCibleMemoire(h, kModeFichierHandle, false, h ? (int32_t)GetTailleHandle(h) : 0);
}

void CloseHandleFileRead(void) { DepileNiveau(false); }

// ===========================================================================
// Temporary files

struct FichierTemp {
    Boolean utilise;
    Boolean ouvert;
    // Data changed since the last snapshot. TempSnapshot clears it and lets a new snapshot share
    // the previous one while it stays clear.
    Boolean modifie;
    int16_t versions;    // owner: newest snapshot; snapshot: next older one
    int16_t partageAvec; // 0: owns its file; else the entry whose data it shares
    char chemin[782];
    // The logical position, which survives closing the file. TransfereTemp and TempSetPos keep it;
    // TempSeek, TempFread and TempFwrite leave it as it is.
    uint32_t position;
    FILE *fichier;
    int8_t dernierSens;  // 1 read, 2 write: stdio needs a seek between the two
};

enum { kSensLecture = 1, kSensEcriture = 2 };

static const char kPrefixeTemp[] = "Tiva";
// A leftover file at least this old (4 days and a second) may be reused.
static const int64_t kAgeFichierTempPerime = 345601;
static const int64_t kSecondes1904A1970 = 2082844800;

// The table grows with a resize that may move it, so a FichierTemp pointer is valid only until the
// next PrendEntreeTemp. Code that may create an entry works with indexes and calls EntreeTemp
// again.
static Handle sTableTemp;
// The highest index of the table, not the number of files in use. The table holds one record more,
// because index 0 is reserved.
static int16_t sNbTemp;
static char sDossierTemp[kLongueurCheminMax + 2];
static Boolean sDossierTempChoisi;
// The folder the user chose for temporary files (empty: none).
static char sDossierTempPrefs[kLongueurCheminMax + 2];

static FichierTemp *EntreeTemp(int16_t i)
{
    if (sTableTemp == nullptr || i < 0 || i > sNbTemp)
        return nullptr;
    return (FichierTemp *)*sTableTemp + i;
}

static Boolean EntreeUtilisee(int16_t i)
{
    FichierTemp *e = EntreeTemp(i);
    return e != nullptr && i > 0 && e->utilise;
}

// The entry that holds the data of i: follow the sharing links.
static int16_t DonneesTemp(int16_t i)
{
    // The number of steps is limited by the table size, so a circle of links ends the search
    // instead of hanging it. With 4 sharing 3 and 3 sharing 2, the answer for 4 is 2.
    for (int16_t pas = 0; pas <= sNbTemp; pas++) {
        FichierTemp *e = EntreeTemp(i);
        if (e == nullptr || e->partageAvec == 0)
            return i;
        i = e->partageAvec;
    }
    return i;
}

static void AjouteBarre(char *path)
{
    const size_t n = strlen(path);
    // An empty path stays empty; a slash added to it would turn it into the root folder. The
    // buffer needs kLongueurCheminMax + 1 bytes.
    if (n > 0 && path[n - 1] != '/' && n < kLongueurCheminMax)
        strcat(path, "/");
}

static Boolean EstDossier(const char *path)
{
    struct stat st;
    // stat follows links, so a link to a folder is accepted here, unlike in CreeDossierPrive.
    return path != nullptr && *path != 0 && stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

static void SupprimeRestesTemp(const char *dossier)
{
    // An empty folder name stands for the current directory, and the paths built below are then
    // relative to it.
    DIR *d = opendir(*dossier ? dossier : ".");
    if (d == nullptr)
        return;
    const size_t lp = strlen(kPrefixeTemp);
    struct dirent *de;
    while ((de = readdir(d)) != nullptr) {
        const size_t n = strlen(de->d_name);
        // The shortest name that qualifies is the prefix followed by ".tmp", 8 characters. Any
        // file of this pattern goes, whether in use or not, so the cleaning must run before live
        // files exist in the folder.
        if (n < lp + 4 || strncmp(de->d_name, kPrefixeTemp, lp) != 0 || strcmp(de->d_name + n - 4, ".tmp") != 0)
            continue;
        char path[PATH_MAX];
        if ((size_t)snprintf(path, sizeof path, "%s%s", dossier, de->d_name) >= sizeof path)
            continue;
        if (unlink(path) != 0)
            break;
    }
    closedir(d);
}

// The folder the preferences ask for: empty for the standard one.
static void DossierTempPreferences(char *dossier, size_t taille)
{
    dossier[0] = 0;
    // The limit of taille - 1 leaves room for the slash that AjouteBarre may add besides the
    // terminator.
    if (!Prefs.dossierTmpStd && Prefs.nomDossierTemp[0] && strlen(Prefs.nomDossierTemp) < taille - 1) {
        strcpy(dossier, Prefs.nomDossierTemp);
        AjouteBarre(dossier);
    }
}

// The folder TempInitDossier would choose now, with a trailing "/"; false
// when none can be used.
static Boolean DossierTempVoulu(char *dossier, size_t taille)
{
    dossier[0] = 0;
    // The order of choice is the user's folder if it exists now, then the private system folder,
    // then "Tmp" among the settings. A chosen folder that is absent is passed over, not created.
    if (sDossierTempPrefs[0] != 0 && EstDossier(sDossierTempPrefs) && strlen(sDossierTempPrefs) < taille - 1) {
        strcpy(dossier, sDossierTempPrefs);
        AjouteBarre(dossier);
        return true;
    }
    if (DossierTemporairePrive(dossier, taille))
        return true;
    // One byte is held back for the slash, which is added only after CreeDossierPrive has checked
    // the bare path.
    if (CheminReglages("Tmp", dossier, taille - 1) && CreeDossierPrive(dossier)) {
        strcat(dossier, "/");
        return true;
    }
    return false;
}

Boolean TempInitDossier(void)
{
    // On first use the folder comes from the preferences, so that a folder
    // chosen in an earlier run is used again.
    if (!sDossierTempChoisi && !sDossierTempPrefs[0])
        DossierTempPreferences(sDossierTempPrefs, sizeof sDossierTempPrefs);
    char dossier[PATH_MAX] = "";
    Boolean trouve = DossierTempVoulu(dossier, sizeof dossier);
    if (!trouve || strlen(dossier) > kLongueurCheminMax) {
        RapportIncoherence("Can't create folder '%s'", "Tmp/");
        dossier[0] = 0;
        trouve = false;
    }
    strcpy(sDossierTemp, dossier);
    // Set even when no folder was found, so that TempGetDossier and TempNew do not repeat the
    // search and its message at each call.
    sDossierTempChoisi = true;
    if (trouve) {
        // The toolbox's own temporary files go to the same folder.
        StartFileCriticalSection();
        const int32_t ref = RegisterFolderPath(sDossierTemp);
        EndFileCriticalSection();
        if (ref != 0)
            TeloForcePathTmp(kTeloVolume, ref);
    }
    // Whoever calls TempInitDossier with live files must be changing to another folder, because
    // this deletes those of the chosen one.
    SupprimeRestesTemp(sDossierTemp);
    return trouve;
}

const char *TempGetDossier(void)
{
    if (!sDossierTempChoisi)
        TempInitDossier();
    return sDossierTemp;
}

int16_t TempGetNbEntrees(void) { return sNbTemp; }

// A free entry, cleared and marked in use; the table is created with two
// entries and grows by two. Index 0 is never handed out.
static int16_t PrendEntreeTemp(void)
{
    if (sTableTemp == nullptr) {
        if (EspaceDisqueLibre() < 9)
            RapportInformationStrUneFois(404);
        // Three records for two usable indexes, as index 0 is reserved; 0 can then mean failure to
        // the callers.
        sTableTemp = NewHandleMemClear(3 * (Size)sizeof(FichierTemp), TELO_FOURCC('t', 'm', 'p', 'f'));
        if (sTableTemp == nullptr)
            return 0;
        sNbTemp = 2;
    }
    int16_t i = 1;
    while (i <= sNbTemp && EntreeTemp(i)->utilise)
        i++;
    if (i > sNbTemp) {
        if (sNbTemp > INT16_MAX - 3)
            return 0;
        // Going from 2 to 4 usable entries takes 5 records, indexes 0 to 4. If the resize fails,
        // sNbTemp is unchanged and the old entries remain usable.
        const Size taille = (Size)(sNbTemp + 3) * (Size)sizeof(FichierTemp);
        RetailleHandle(sTableTemp, taille);
        if (GetTailleHandle(sTableTemp) < taille)
            return 0;
        // Raised before the new records are cleared, because EntreeTemp returns null for an index
        // above sNbTemp. Here i is the first of the two new entries.
        sNbTemp += 2;
        memset(EntreeTemp(i), 0, 2 * sizeof(FichierTemp));
    }
    FichierTemp *e = EntreeTemp(i);
    memset(e, 0, sizeof *e);
    e->utilise = true;
    return i;
}

static void LibereEntreeTemp(int16_t i)
{
    FichierTemp *e = EntreeTemp(i);
    // Only the record is cleared: no file is closed or deleted. The caller has done that already
    // or has moved the stream and path to another entry.
    if (e)
        memset(e, 0, sizeof *e);
}

// Creates the file only when no file or link of that name exists.
static Boolean CreeFichierExclusif(const char *path)
{
    // The file is created empty and closed again; TempOuvre opens it afterwards by name. Mode 0600
    // keeps it to this user, and O_EXCL makes the check for an existing name and the creation one
    // single step.
    const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    return close(fd) == 0;
}

static Boolean ChoisitNomTemp(const char *prefix, char *path, size_t size)
{
    // Seconds since 1904, as the toolbox counts, shifted to 1970.
    uint32_t secondes = 0;
    GetDateTime(&secondes);
    // File times count from 1970 and GetDateTime from 1904; the difference is 24107 days of 86400
    // seconds. The subtraction is done in 64 bits because both values are close to the 32-bit
    // limit.
    const int64_t maintenant = (int64_t)secondes - kSecondes1904A1970;
    for (int n = 0; n <= 9999; n++) {
        // For the prefix "DupFile" the first name tried is "TivaDupFile0.tmp", then 1, 2 and so on
        // up to 9999.
        if ((size_t)snprintf(path, size, "%s%s%s%d.tmp", sDossierTemp, kPrefixeTemp, prefix, n) >= size)
            return false;
        struct stat st;
        if (lstat(path, &st) == 0) {
            // Only a plain file is reused: a planted link is never followed.
            const int64_t modifie = S_ISREG(st.st_mode) ? TeloGetFileTime(path) : 0;
            // An old leftover is deleted, seen to be gone and created anew, not opened as it is,
            // so its contents and mode are not taken over. Anything that is not a plain file has
            // modifie 0 and its number is skipped.
            if (modifie > 0 && maintenant - modifie >= kAgeFichierTempPerime && unlink(path) == 0 &&
                lstat(path, &st) != 0 && CreeFichierExclusif(path))
                return true;
            continue;
        }
        if (CreeFichierExclusif(path))
            return true;
    }
    return false;
}

int16_t TempNew(const char *prefix, int32_t sizeHint)
{
    if (!sDossierTempChoisi)
        TempInitDossier();
    if (prefix == nullptr)
        prefix = "";
    const int16_t i = PrendEntreeTemp();
    if (i == 0)
        return 0;
    char path[sizeof(FichierTemp::chemin)];
    if (!ChoisitNomTemp(prefix, path, sizeof path)) {
        RapportIncoherence("Error : impossible to create a valid temporary file");
        LibereEntreeTemp(i);
        return 0;
    }
    FichierTemp *e = EntreeTemp(i);
    if (e == nullptr) {
        LibereEntreeTemp(i);
        return 0;
    }
    strcpy(e->chemin, path);
    // A new file counts as changed, so its first snapshot makes a real copy.
    e->modifie = true;
    if (!TempOuvre(i)) {
        RapportIncoherence("Error : can't create temporary file '%s' at %s", prefix, path);
        unlink(path);
        LibereEntreeTemp(i);
        return 0;
    }
    // The two seeks only try the place; nothing is written, so the file still has length 0.
    if (sizeHint != 0) {
        TempSeek(i, sizeHint, SEEK_SET);
        TempSeek(i, 0, SEEK_SET);
    }
    return i;
}

void TempDispose(int16_t index)
{
    // The result 0 of a failed TempNew may be passed on without a message; only a positive index
    // that is not in use is reported.
    if (index < 1)
        return;
    if (!EntreeUtilisee(index)) {
        RapportIncoherence("TempDispose:File not in use");
        return;
    }
    TempDisposeInterne(index);
}

void TempDisposeInterne(int16_t i)
{
    FichierTemp *e = EntreeTemp(i);
    if (e == nullptr)
        return;
    // A copy, because the entry itself is cleared at the end while its stream, path and links are
    // still needed.
    const FichierTemp ancien = *e;
    int16_t heritier = 0;
    for (int16_t j = 1; j <= sNbTemp; j++) {
        if (j != i && EntreeTemp(j)->utilise && EntreeTemp(j)->partageAvec == i) {
            heritier = j;
            break;
        }
    }
    // The first entry that shares this data takes over the whole record, so the file stays open
    // and on disk. If 1 leads to snapshot 3, which shares 2, and 2 is disposed, then 3 receives
    // the file of 2 and its link to the next older snapshot.
    if (heritier != 0) {
        *EntreeTemp(heritier) = ancien;
        // Any other entry that shared i now shares its heir.
        for (int16_t j = 1; j <= sNbTemp; j++)
            if (j != i && j != heritier && EntreeTemp(j)->utilise && EntreeTemp(j)->partageAvec == i)
                EntreeTemp(j)->partageAvec = heritier;
    } else {
        if (ancien.fichier != nullptr)
            fclose(ancien.fichier);
        // Only an entry that owns its file deletes it; a sharing entry goes without touching the
        // data of the other.
        if (ancien.partageAvec == 0 && ancien.chemin[0] != 0 && unlink(ancien.chemin) != 0)
            RapportIncoherence("Can't remove temp file '%s'", ancien.chemin);
    }
    for (int16_t j = 1; j <= sNbTemp; j++) {
        FichierTemp *k = EntreeTemp(j);
        if (j != i && k->utilise && k->versions == i) {
            // The chain closes over the removed snapshot. Marking the entry changed makes its next
            // snapshot a full copy, since the one that matched its data is gone.
            k->versions = ancien.versions;
            k->modifie = true;
        }
    }
    LibereEntreeTemp(i);
}

void TempDisposeAll(void)
{
    // When a shared file is disposed its heir has a higher index, as the lower ones are already
    // gone. The loop therefore reaches the heir later and deletes the file then.
    for (int16_t i = 1; i <= sNbTemp; i++)
        if (EntreeTemp(i)->utilise)
            TempDisposeInterne(i);
    if (sTableTemp != nullptr)
        DisposeHandleMem(sTableTemp);
    sTableTemp = nullptr;
    sNbTemp = 0;
}

Boolean TempOuvre(int16_t index)
{
    FichierTemp *e = EntreeTemp(index);
    // An entry that shares data has no path of its own and cannot be opened; callers go to the
    // data entry through DonneesTemp first.
    if (e == nullptr || e->chemin[0] == 0)
        return false;
    if (e->fichier == nullptr) {
        // "rb+" comes first because it keeps the contents, while "wb+" would empty the file. The
        // stream starts at byte 0, so callers that need the saved position seek to it themselves.
        e->fichier = fopen(e->chemin, "rb+");
        if (e->fichier == nullptr)
            e->fichier = fopen(e->chemin, "wb+");
        e->dernierSens = 0;
    }
    e->ouvert = e->fichier != nullptr;
    return e->ouvert;
}

void TempFerme(int16_t index)
{
    FichierTemp *e = EntreeTemp(index);
    if (e == nullptr)
        return;
    if (e->fichier != nullptr)
        fclose(e->fichier);
    // Entry, path and logical position are kept; the next read or write through the index reopens
    // the file where it stood.
    e->fichier = nullptr;
    e->ouvert = false;
}

int TempSeek(int16_t index, int32_t offset, int whence)
{
    FichierTemp *e = EntreeTemp(index);
    if (e == nullptr || e->fichier == nullptr)
        return -1;
    // A seek meets the stdio rule for changing between reading and writing, so no direction is
    // pending any more. The logical position is not changed; TempSetPos does both.
    e->dernierSens = 0;
    return fseek(e->fichier, offset, whence);
}

int32_t TempTell(int16_t index)
{
    FichierTemp *e = EntreeTemp(index);
    if (e == nullptr || e->fichier == nullptr)
        return -1;
    return (int32_t)ftell(e->fichier);
}

// stdio requires a positioning call between a read and a write.
static void PrepareSens(FichierTemp *e, int8_t sens)
{
    if (e->dernierSens != 0 && e->dernierSens != sens)
        fseek(e->fichier, (long)e->position, SEEK_SET);
    e->dernierSens = sens;
}

size_t TempFread(void *buffer, size_t size, size_t count, int16_t index)
{
    FichierTemp *e = EntreeTemp(index);
    if (e == nullptr || e->fichier == nullptr || buffer == nullptr)
        return 0;
    // This works on the entry's own stream: it does not follow sharing links and does not advance
    // the logical position. TempRead does both.
    PrepareSens(e, kSensLecture);
    return fread(buffer, size, count, e->fichier);
}

size_t TempFwrite(const void *buffer, size_t size, size_t count, int16_t index)
{
    FichierTemp *e = EntreeTemp(index);
    if (e == nullptr || e->fichier == nullptr || buffer == nullptr)
        return 0;
    PrepareSens(e, kSensEcriture);
    return fwrite(buffer, size, count, e->fichier);
}

int32_t TempTaille(int16_t index)
{
    FichierTemp *e = EntreeTemp(index);
    if (e == nullptr || e->fichier == nullptr)
        return -1;
    // Measuring moves to the end of the file and back, which counts as a seek between a read and a
    // write.
    e->dernierSens = 0;
    return TailleFichierFILE(e->fichier);
}

// Opens the data entry d for one operation when it is closed, at its saved
// position; *rouvert tells the caller to close it again afterwards.
static Boolean OuvrePourOperation(int16_t d, Boolean *rouvert)
{
    *rouvert = false;
    FichierTemp *e = EntreeTemp(d);
    if (e == nullptr || !e->utilise)
        return false;
    if (e->fichier != nullptr)
        return true;
    if (!TempOuvre(d))
        return false;
    e = EntreeTemp(d);
    // TempOuvre leaves a newly opened stream at its start, so the saved position is set again
    // here.
    fseek(e->fichier, (long)e->position, SEEK_SET);
    *rouvert = d != 0;
    return true;
}

static void FinOperation(int16_t d, Boolean rouvert)
{
    if (rouvert)
        TempFerme(d);
}

// Reads or writes items at the data entry's position, which then advances.
static int32_t TransfereTemp(void *buffer, int32_t size, int32_t count, int16_t index, Boolean ecrit)
{
    if (size <= 0 || count <= 0)
        return 0;
    const int16_t d = DonneesTemp(index);
    Boolean rouvert;
    if (!OuvrePourOperation(d, &rouvert))
        return 0;
    const size_t n = ecrit ? TempFwrite(buffer, (size_t)size, (size_t)count, d)
                           : TempFread(buffer, (size_t)size, (size_t)count, d);
    FichierTemp *e = EntreeTemp(d);
    // Advances by the items really transferred: 7 items of 4 bytes out of 10 asked move it by 28.
    e->position += (uint32_t)((size_t)size * n);
    if (ecrit)
        e->modifie = true;
    FinOperation(d, rouvert);
    return (int32_t)n;
}

int32_t TempRead(void *buffer, int32_t size, int32_t count, int16_t index)
{
    return TransfereTemp(buffer, size, count, index, false);
}

int32_t TempWrite(const void *buffer, int32_t size, int32_t count, int16_t index)
{
    // Writing through a sharing entry changes the data entry and so each entry that shares it.
    // TempMaterialise gives an entry its own copy first.
    return TransfereTemp((void *)buffer, size, count, index, true);
}

Boolean TempFill(int16_t index, int byte, int32_t n)
{
    if (n <= 0)
        return true;
    Boolean ok = true;
    // A few bytes are written one by one, with no block allocated. The fill starts at the current
    // position and advances it.
    if (n <= 15) {
        const uint8_t c = (uint8_t)byte;
        for (int32_t k = 0; k < n; k++)
            if (TempWrite(&c, 1, 1, index) != 1)
                ok = false;
        return ok;
    }
    const int32_t taille = n < TailleBufferTempProvisoire() ? n : TailleBufferTempProvisoire();
    Ptr bloc = NewPtrMem(taille, TELO_FOURCC('c', 'l', 'r', 'b'));
    if (bloc == nullptr)
        return false;
    memset(bloc, byte, (size_t)taille);
    while (n > 0 && ok) {
        // The last piece is what remains: 150000 bytes go out as 65536, 65536 and 18928.
        const int32_t morceau = n < taille ? n : taille;
        ok = TempWrite(bloc, 1, morceau, index) == morceau;
        n -= morceau;
    }
    DisposePtrMem(bloc);
    return ok;
}

int TempSetPos(int16_t index, int32_t offset)
{
    const int16_t d = DonneesTemp(index);
    Boolean rouvert;
    if (offset < 0 || !OuvrePourOperation(d, &rouvert))
        return -1;
    const int r = TempSeek(d, offset, SEEK_SET);
    // Recorded only after a good seek. The saved value lets the position last even though
    // FinOperation may close the file at once.
    if (r == 0)
        EntreeTemp(d)->position = (uint32_t)offset;
    FinOperation(d, rouvert);
    return r;
}

uint32_t TempGetPos(int16_t index)
{
    FichierTemp *e = EntreeTemp(DonneesTemp(index));
    // Taken from the record, so the file need not be open.
    return e ? e->position : 0;
}

int32_t TempGetSize(int16_t index)
{
    const int16_t d = DonneesTemp(index);
    Boolean rouvert;
    if (!OuvrePourOperation(d, &rouvert))
        return -1;
    const int32_t taille = TempTaille(d);
    FinOperation(d, rouvert);
    return taille;
}

Boolean TempSetSize(int16_t index, int32_t size)
{
    if (size < 0)
        return false;
    const int16_t d = DonneesTemp(index);
    Boolean rouvert;
    if (!OuvrePourOperation(d, &rouvert))
        return false;
    FichierTemp *e = EntreeTemp(d);
    Boolean ok = true;
    if (TempTaille(d) != size) {
        e->modifie = true;
        // Buffered bytes go out before the length changes; written later they could lengthen a
        // file that was just cut. A file made longer reads as zeros in the new part.
        ok = fflush(e->fichier) == 0 && ftruncate(fileno(e->fichier), size) == 0;
        // The logical position is kept even if it now lies beyond the shorter end.
        fseek(e->fichier, (long)e->position, SEEK_SET);
    }
    FinOperation(d, rouvert);
    return ok;
}

void TempClose(int16_t index)
{
    if (index > 0 && EntreeTemp(index) != nullptr)
        TempFerme(index);
}

FILE *TempGetFILE(int16_t index)
{
    FichierTemp *e = EntreeTemp(index);
    if (e == nullptr || !e->utilise)
        return nullptr;
    // The file then stays open until TempClose, TempFerme or the disposal. Reading through the
    // returned stream does not move the logical position.
    if (e->fichier == nullptr) {
        if (!TempOuvre(index))
            return nullptr;
        e = EntreeTemp(index);
        fseek(e->fichier, (long)e->position, SEEK_SET);
    }
    return e->fichier;
}

void TempGetNom(int16_t index, char *buffer)
{
    FichierTemp *e = EntreeTemp(index);
    // The buffer must hold the whole path field, 782 bytes. An entry that shares data has an empty
    // name.
    if (buffer)
        strcpy(buffer, e ? e->chemin : "");
}

int16_t DupliqueFichierTemporaire(int16_t index)
{
    if (!EntreeUtilisee(index))
        return 0;
    const int32_t longueur = TempGetSize(index);
    if (longueur < 0)
        return 0;
    const int16_t d = TempNew("DupFile", longueur);
    // An empty source needs no copying, so the new entry is returned as it is.
    if (d == 0 || longueur == 0)
        return d;
    // The copy runs through the source's own logical position, so the position is noted first and
    // put back on the later exits, failures included.
    const uint32_t position = TempGetPos(index);
    TempSetPos(index, 0);
    // Blocks of 327680 bytes, or the file length if that is less.
    int32_t morceau = 5 * TailleBufferTempProvisoire();
    if (morceau > longueur)
        morceau = longueur;
    Ptr bloc = NewPtrMem(morceau, TELO_FOURCC('d', 'u', 'p', 'f'));
    if (bloc == nullptr) {
        RapportErreurGraveStr(405);
        TempDispose(d);
        TempSetPos(index, (int32_t)position);
        return 0;
    }
    Boolean ok = true;
    for (;;) {
        const int32_t lu = TempRead(bloc, 1, morceau, index);
        // When the length is an exact multiple of the block, the last turn reads 0 items.
        // TempWrite returns 0 for a count of 0, so this turn is not taken for a write error.
        if (TempWrite(bloc, 1, lu, d) != lu) {
            RapportIncoherence("DupliqueFichierTemporaire: write error");
            ok = false;
            break;
        }
        if (lu < morceau)
            break;
    }
    DisposePtrMem(bloc);
    TempSetPos(index, (int32_t)position);
    if (!ok) {
        TempDispose(d);
        return 0;
    }
    // The copy stands at the same place as the source, so a reader can go on with either.
    TempSetPos(d, (int32_t)position);
    return d;
}

int16_t TempSnapshot(int16_t index, Boolean keep, Boolean close)
{
    if (!EntreeUtilisee(index))
        return 0;
    const int16_t L = DonneesTemp(index);
    // Unchanged data with a snapshot already taken need no second copy; the new entry only links
    // to that one. With owner 1 and newest snapshot 2, the new entry 3 shares 2 and points to 2 as
    // next older, and 1 then points to 3.
    if (keep && !EntreeTemp(L)->modifie && EntreeTemp(L)->versions != 0) {
        const int16_t s = PrendEntreeTemp();
        if (s == 0)
            return 0;
        const int16_t recent = EntreeTemp(L)->versions;
        EntreeTemp(s)->partageAvec = recent;
        EntreeTemp(s)->versions = recent;
        EntreeTemp(L)->versions = s;
        return s;
    }
    const int16_t d = DupliqueFichierTemporaire(L);
    if (d > 0) {
        if (close)
            TempClose(d);
        EntreeTemp(L)->modifie = false;
        if (keep) {
            // The copy goes in front of the chain: it takes the former newest as its next older
            // one before the owner is pointed to it. The reverse order would lose the older
            // snapshots.
            EntreeTemp(d)->versions = EntreeTemp(L)->versions;
            EntreeTemp(L)->versions = d;
        } else {
            EntreeTemp(d)->versions = 0;
        }
    }
    return d;
}

Boolean TempMaterialise(int16_t index)
{
    if (!EntreeUtilisee(index) || EntreeTemp(index)->partageAvec == 0)
        return false;
    const int16_t d = DupliqueFichierTemporaire(index);
    if (d == 0)
        return false;
    // Saved because the whole record is overwritten by that of the copy, while the place in the
    // chain of snapshots must stay.
    const int16_t versions = EntreeTemp(index)->versions;
    *EntreeTemp(index) = *EntreeTemp(d);
    EntreeTemp(index)->versions = versions;
    EntreeTemp(index)->modifie = false;
    // The stream and file now belong to index, so the second record is only cleared; disposing of
    // it would delete the file just taken over.
    LibereEntreeTemp(d);
    return true;
}

// Every live entry copied into the current temporary folder, its old file
// deleted; false when a copy fails.
static Boolean DeplaceEntreesTemp(void)
{
    for (int16_t i = 1; i <= sNbTemp; i++) {
        // Sharing entries own no file. They refer to the data entry by index, and the indexes do
        // not change in a move.
        if (!EntreeTemp(i)->utilise || EntreeTemp(i)->partageAvec != 0)
            continue;
        // Noted before the copy, whose own file is open, so that each entry ends as open or closed
        // as it was.
        const Boolean etaitFerme = EntreeTemp(i)->fichier == nullptr;
        // TempNew creates the copy in the current folder, so the new folder must be in force
        // before this function runs.
        const int16_t d = DupliqueFichierTemporaire(i);
        if (d == 0) {
            RapportIncoherence("Can't move temporary file : disk full ??");
            // Entries already moved stay in the new folder and the others keep their full old
            // path, so both kinds can still be used.
            return false;
        }
        FichierTemp ancien = *EntreeTemp(i);
        if (ancien.fichier != nullptr)
            fclose(ancien.fichier);
        // The old file goes only once its copy is complete.
        unlink(ancien.chemin);
        *EntreeTemp(i) = *EntreeTemp(d);
        EntreeTemp(i)->versions = ancien.versions;
        EntreeTemp(i)->modifie = ancien.modifie;
        EntreeTemp(i)->position = ancien.position;
        LibereEntreeTemp(d);
        if (etaitFerme)
            TempFerme(i);
        else if (EntreeTemp(i)->fichier != nullptr)
            fseek(EntreeTemp(i)->fichier, (long)ancien.position, SEEK_SET);
    }
    return true;
}

Boolean TempDeplaceFichiers(const char *folder)
{
    if (folder == nullptr || strlen(folder) >= kLongueurCheminMax)
        return false;
    char nouveau[kLongueurCheminMax + 2];
    strcpy(nouveau, folder);
    AjouteBarre(nouveau);
    // For the folder already in use nothing may be done: TempInitDossier would delete the live
    // files as leftovers.
    if (sDossierTempChoisi && strcmp(nouveau, sDossierTemp) == 0)
        return true;
    if (!VerifieDossierTemp(nouveau))
        return false;
    strcpy(sDossierTempPrefs, nouveau);
    // The new folder is set up and cleaned while the live files are still in the old one; only
    // then are they copied across.
    TempInitDossier();
    return DeplaceEntreesTemp();
}

Boolean CreeDossierTemporaire(void)
{
    char voulu[kLongueurCheminMax + 2];
    DossierTempPreferences(voulu, sizeof voulu);
    // A folder chosen in the preferences must be named and exist or be creatable; the standard one
    // needs no check here.
    if (!Prefs.dossierTmpStd && (!voulu[0] || !VerifieDossierTemp(voulu)))
        return false;
    const Boolean avantChoisi = sDossierTempChoisi;
    char avant[sizeof sDossierTempPrefs];
    strcpy(avant, sDossierTempPrefs);
    // DossierTempVoulu reads this variable, so the wish is put in place for the trial and the
    // former value comes back if no folder can be used.
    strcpy(sDossierTempPrefs, voulu);
    char dossier[PATH_MAX];
    if (!DossierTempVoulu(dossier, sizeof dossier) || strlen(dossier) > kLongueurCheminMax) {
        strcpy(sDossierTempPrefs, avant);
        return false;
    }
    // Re-establishing the folder in use would delete the live files as
    // leftovers.
    if (avantChoisi && strcmp(dossier, sDossierTemp) == 0)
        return true;
    return TempInitDossier();
}

void DeplaceFichiersTemporaires(const char *ancien)
{
    // The folder that was in use before the change. If it equals the current one there is nothing
    // to move.
    if (ancien == nullptr || strcmp(ancien, TempGetDossier()) == 0)
        return;
    DeplaceEntreesTemp();
}

Boolean VerifieDossierTemp(const char *path)
{
    if (path == nullptr || *path == 0)
        return false;
    if (EstDossier(path))
        return true;
    char copie[PATH_MAX];
    if (strlen(path) >= sizeof copie)
        return false;
    strcpy(copie, path);
    // Creates each missing parent in turn: for "/a/b/c" first "/a", then "/a/b", and the full path
    // after the loop. Starting at the second character avoids an empty name for the root.
    for (char *p = copie + 1; *p; p++) {
        if (*p == '/') {
            *p = 0;
            if (mkdir(copie, 0700) != 0 && errno != EEXIST)
                return false;
            *p = '/';
        }
    }
    if (mkdir(copie, 0700) != 0 && errno != EEXIST)
        return false;
    // Checked again because mkdir also answers EEXIST for a plain file of that name.
    return EstDossier(path);
}

// ===========================================================================
// Names and extensions

struct ExtensionType {
    // Several codes share an extension: 4, 5 and 7 are all "mid". A code gives its extension, but
    // an extension does not give the code back.
    int16_t code;
    const char *extension;
};

static const ExtensionType kExtensionsTypes[] = {
    {1, "zel"},   {2, "mux"},  {3, "mu3"},  {4, "mid"},  {5, "mid"},  {6, "kar"},   {7, "mid"},
    {8, "cmf"},   {9, "abc"},  {10, "tab"}, {11, "msf"}, {12, "bak"}, {13, "mut"},  {14, "aif"},
    {15, "wav"},  {16, "sty"}, {17, "snd"}, {18, "brt"}, {19, "mod"}, {20, "s3m"},  {21, "mp3"},
    {24, "ogg"},  {25, "sta"}, {26, "xml"}, {27, "xmz"}, {28, "mxl"}, {29, "zelweb.bin"},
    {30, "zelweb.html"}, {31, "zip"}, {1000, "pdf"}, {1006, "sml"},
};

const char *GetExtensionType(int16_t code)
{
    for (const ExtensionType &e : kExtensionsTypes)
        if (e.code == code)
            return e.extension;
    // For an unknown code the empty string makes ChangeExtension remove the extension that is
    // there.
    return "";
}

// The dot that starts the extension: the last one of the last path
// component, so that a dot in a folder name never counts.
static char *PointExtension(char *path)
{
    char *slash = strrchr(path, '/');
    return strrchr(slash ? slash + 1 : path, '.');
}

void ChangeExtension(char *path, const char *extension)
{
    if (path == nullptr)
        return;
    // The path is changed in place, so its buffer needs room for the longer result: "a/song.zel"
    // with "mid" becomes "a/song.mid".
    char *point = PointExtension(path);
    if (point != nullptr) {
        if (extension == nullptr || *extension == 0)
            *point = 0;
        else
            strcpy(point + 1, extension);
    } else if (extension != nullptr) {
        strcat(path, ".");
        strcat(path, extension);
    }
}

void ChangeExtensionType(char *path, int16_t code)
{
    ChangeExtension(path, GetExtensionType(code));
}

Boolean HasExtension(const char *name, const char *extension)
{
    if (name == nullptr || extension == nullptr)
        return false;
    const size_t ln = strlen(name), le = strlen(extension);
    // The extension is given without its dot and compared without regard to case. ln > le keeps
    // the index of the dot from going below 0: for "SONG.MID" and "mid" it is name[4].
    return ln > le && name[ln - le - 1] == '.' && strcasecmp(name + ln - le, extension) == 0;
}

void SepareNomExtension(const char *name, char *base, char *extension)
{
    // Working on a copy lets base or extension be the same buffer as name.
    char copie[kLongueurCheminMax + 1];
    snprintf(copie, sizeof copie, "%s", name ? name : "");
    // The last dot of the whole text counts, so this expects a file name; a dot in a folder name
    // would be taken for the extension. "song.tar.gz" gives "song.tar" and "gz".
    char *point = strrchr(copie, '.');
    if (extension)
        strcpy(extension, point ? point + 1 : "");
    if (point)
        *point = 0;
    if (base)
        strcpy(base, copie);
}

// Numbers names when no number is left to increment: song, song-1, song-2.
static int16_t sCompteurNomFichier;

// "base-n" into a result of kLongueurCheminMax + 1 bytes.
static void EcritNomNumerote(char *result, const char *base, int n)
{
    // A hyphen and a number of at most 11 characters fit in the 16 extra bytes, so the text is cut
    // only to the length result can hold.
    char texte[kLongueurCheminMax + 16];
    snprintf(texte, sizeof texte, "%s-%d", base, n);
    texte[kLongueurCheminMax] = 0;
    strcpy(result, texte);
}

void IncrementeNomFichier(const char *name, char *result)
{
    char base[kLongueurCheminMax + 1];
    snprintf(base, sizeof base, "%s", name ? name : "");
    size_t n = strlen(base);
    // Only an extension of three characters is taken off, and the result does not get it back:
    // "song-3.mid" gives "song-4".
    if (n > 4 && base[n - 4] == '.') {
        base[n - 4] = 0;
        n -= 4;
    }
    // Searches back for the last hyphen, without looking at the first two characters. If no digit
    // follows that hyphen the search stops, and earlier ones are not tried.
    for (size_t k = n; k-- > 2;) {
        if (base[k] != '-')
            continue;
        if (isdigit((unsigned char)base[k + 1])) {
            short numero = 0;
            sscanf(base + k + 1, "%hd", &numero);
            base[k] = 0;
            EcritNomNumerote(result, base, numero + 1);
            return;
        }
        break;
    }
    // The counter is shared by all names of the run: after "song" gave "song-1", a following
    // "tune" gives "tune-2".
    sCompteurNomFichier++;
    EcritNomNumerote(result, base, sCompteurNomFichier);
}

// ===========================================================================
// Whole files

int32_t TailleFichierFILE(FILE *stream)
{
    if (stream == nullptr)
        return -1;
    const long ici = ftell(stream);
    if (ici < 0 || fseek(stream, 0, SEEK_END) != 0)
        return -1;
    const long fin = ftell(stream);
    // The stream goes back to where it stood, so a caller may measure in the middle of reading.
    fseek(stream, ici, SEEK_SET);
    if (fin < 0 || fin > INT32_MAX)
        return -1;
    return (int32_t)fin;
}

Handle ChargeFichierHandle(const char *path)
{
    FILE *f = OuvreFichier(path, "rb");
    if (f == nullptr)
        return nullptr;
    const int32_t taille = TailleFichierFILE(f);
    // An empty file gives a handle of 0 bytes, so null means that the file could not be read or
    // held. The handle belongs to the caller.
    Handle h = taille >= 0 ? NewHandleMem(taille, TELO_FOURCC('T', '2', '7', '7')) : nullptr;
    if (h == nullptr) {
        fclose(f);
        return nullptr;
    }
    if (taille > 0 && fread(*h, 1, (size_t)taille, f) != (size_t)taille) {
        RapportIncoherence("Read error on '%s'", path);
        DisposeHandleMem(h);
        h = nullptr;
    }
    fclose(f);
    return h;
}

// The new file is created exclusively under a fresh name with the usual mode
// (0666 under the umask, applied by the system as the file is made).
FILE *OuvreEcritureSure(EcritureSure *e, const char *chemin)
{
    static unsigned serie = 0;
    if (e == nullptr)
        return nullptr;
    // Cleared first, so that TermineEcritureSure may be called after a failed opening and simply
    // returns false.
    e->f = nullptr;
    e->temporaire[0] = 0;
    if (chemin == nullptr || !chemin[0] ||
        (size_t)snprintf(e->destination, sizeof e->destination, "%s", chemin) >= sizeof e->destination)
        return nullptr;
    int fd = -1;
    for (int essai = 0; essai < 100 && fd < 0; essai++) {
        // The name lies beside the destination, as in "song.zel.4321-0.tmp", which keeps the later
        // rename inside one file system. The process number and the serial keep two writers apart;
        // a name already taken leads to the next serial, at most 100 times.
        if ((size_t)snprintf(e->temporaire, sizeof e->temporaire, "%s.%ld-%u.tmp", chemin, (long)getpid(), serie++) >=
            sizeof e->temporaire)
            return nullptr;
        fd = open(e->temporaire, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return nullptr;
    }
    if (fd < 0)
        return nullptr;
    e->f = fdopen(fd, "wb");
    // Without a stream the new empty file would be left behind, so it is closed and deleted at
    // once.
    if (e->f == nullptr) {
        close(fd);
        unlink(e->temporaire);
    }
    return e->f;
}

Boolean TermineEcritureSure(EcritureSure *e, Boolean ok)
{
    if (e == nullptr || e->f == nullptr)
        return false;
    // Each call stands before "&& ok" so that it runs whatever happened earlier. With ok first, a
    // failed write would skip fclose and leave the stream open.
    ok = fflush(e->f) == 0 && ok;
    ok = fsync(fileno(e->f)) == 0 && ok;
    ok = fclose(e->f) == 0 && ok;
    e->f = nullptr;
    // The rename replaces the destination in one step, so a reader sees the old file or the
    // complete new one. After a failure the old file is untouched.
    if (ok && rename(e->temporaire, e->destination) == 0)
        return true;
    // Kept across unlink, which may change errno, so that the caller can still report the real
    // reason.
    const int erreur = errno;
    unlink(e->temporaire);
    errno = erreur;
    return false;
}

// Writes the handle through a fresh file beside the path, renamed over it
// once every write, the flush and the close succeeded.
Boolean SauveHandleFichier(const char *path, Handle h)
{
    if (path == nullptr || h == nullptr)
        return false;
    EcritureSure e;
    FILE *f = OuvreEcritureSure(&e, path);
    if (f == nullptr)
        return false;
    const size_t taille = (size_t)GetTailleHandle(h);
    // An empty handle is a valid content and produces an empty file.
    return TermineEcritureSure(&e, taille == 0 || fwrite(*h, 1, taille, f) == taille);
}

Boolean FichierNonVide(const char *path)
{
    FILE *f = OuvreFichier(path, "rb");
    // A file that is missing or cannot be opened gives the same answer as an empty one.
    if (f == nullptr)
        return false;
    const Boolean nonVide = getc(f) != EOF;
    fclose(f);
    return nonVide;
}

Boolean CopieFichier(const char *source, const char *destination)
{
    FILE *s = OuvreFichier(source, "rb");
    if (s == nullptr)
        return false;
    FILE *d = OuvreFichier(destination, "wb");
    if (d == nullptr) {
        fclose(s);
        RapportAvertissement(true, "Can't create file :%s", destination);
        return false;
    }
    Boolean ok = true;
    int c;
    while ((c = getc(s)) != EOF) {
        if (fputc(c, d) != c) {
            ok = false;
            break;
        }
    }
    // getc returns EOF for a read error as well as for the end of the file; ferror tells them
    // apart and must be asked before the stream is closed.
    const Boolean lu = !ferror(s);
    fclose(s);
    if (fclose(d) != 0)
        ok = false;
    if (!ok)
        RapportAvertissement(true, "Error writing file : %s", destination);
    return ok && lu;
}

FILE *OuvreFichierPrefs(const char *name, const char *mode)
{
    char path[PATH_MAX];
    if (name == nullptr || !CheminReglages(name, path, sizeof path))
        return nullptr;
    return OuvreFichier(path, mode);
}

void DeleteFichierPrefs(const char *name)
{
    char path[PATH_MAX];
    if (name != nullptr && CheminReglages(name, path, sizeof path))
        SupprimeFichier(path);
}

int SupprimeFichierChemin(const char *path)
{
    if (path == nullptr || *path == 0)
        return fnfErr;
    char dossier[PATH_MAX];
    snprintf(dossier, sizeof dossier, "%s", path);
    char *slash = strrchr(dossier, '/');
    if (slash != nullptr) {
        // Cuts the path down to its folder. For "/name" the slash itself is kept, so that the
        // folder is "/" and not an empty string.
        slash[slash == dossier ? 1 : 0] = 0;
        if (!EstDossier(dossier))
            return fnfErr;
    }
    if (unlink(path) == 0)
        return noErr;
    // A missing file and a missing folder both give fnfErr, so a caller can treat them as already
    // deleted; other failures give ioErr.
    return errno == ENOENT ? fnfErr : ioErr;
}

int64_t EspaceDisqueLibre(void)
{
    return (int64_t)SystemDependantDiskFreeSpace();
}

// ===========================================================================
// Host-order routines

size_t ReadLongNatif(int32_t *value, FILE *stream) { return fread(value, sizeof *value, 1, stream); }
// Bytes go out in the order of the machine: on a little-endian one the value 1 is 01 00 00 00,
// where WriteLong writes 00 00 00 01. Such files are not portable between byte orders. The result
// is the number of items, 1 or 0.
size_t WriteLongNatif(int32_t value, FILE *stream) { return fwrite(&value, sizeof value, 1, stream); }
size_t ReadULongNatif(uint32_t *value, FILE *stream) { return fread(value, sizeof *value, 1, stream); }
size_t WriteULongNatif(uint32_t value, FILE *stream) { return fwrite(&value, sizeof value, 1, stream); }
size_t ReadShortNatif(int16_t *value, FILE *stream) { return fread(value, sizeof *value, 1, stream); }
size_t WriteShortNatif(int16_t value, FILE *stream) { return fwrite(&value, sizeof value, 1, stream); }
size_t ReadByteNatif(uint8_t *value, FILE *stream) { return fread(value, 1, 1, stream); }
size_t WriteByteNatif(uint8_t value, FILE *stream) { return fwrite(&value, 1, 1, stream); }
size_t ReadBlocNatif(void *buffer, size_t n, FILE *stream) { return fread(buffer, 1, n, stream); }
size_t WriteBlocNatif(const void *buffer, size_t n, FILE *stream) { return fwrite(buffer, 1, n, stream); }

size_t ReadRectNatif(Rect *r, FILE *stream)
{
    int16_t v[4];
    const size_t n = fread(v, sizeof v[0], 4, stream);
    // The rectangle changes only when all four values arrived. Passing through the array keeps the
    // stored order left, top, right, bottom independent of the layout of Rect.
    if (n == 4) {
        r->left = v[0];
        r->top = v[1];
        r->right = v[2];
        r->bottom = v[3];
    }
    return n;
}

size_t WriteRectNatif(const Rect *r, FILE *stream)
{
    const int16_t v[4] = {r->left, r->top, r->right, r->bottom};
    return fwrite(v, sizeof v[0], 4, stream);
}

int32_t WriteStringNatif(const char *text, FILE *stream)
{
    size_t n = text ? strlen(text) : 0;
    if (n > 65535)
        n = 65535;
    const uint16_t longueur = (uint16_t)n;
    if (fwrite(&longueur, sizeof longueur, 1, stream) != 1 || (n > 0 && fwrite(text, 1, n, stream) != n))
        return 0;
    // The count includes the two length bytes: "abc" gives 5 and an empty or null text 2, so 0 can
    // only mean a failure.
    return (int32_t)n + 2;
}

size_t ReadStringNatif(char *buffer, int32_t size, FILE *stream)
{
    if (buffer == nullptr || size <= 0)
        return 0;
    buffer[0] = 0;
    uint16_t longueur = 0;
    const size_t lu = fread(&longueur, sizeof longueur, 1, stream);
    if (lu != 1)
        return lu;
    // Keeps what fits with the terminator. With a stored length of 10 and a buffer of 8, 7 bytes
    // are kept and the other 3 are read and dropped below, which leaves the stream at the next
    // field.
    const size_t garde = longueur < (uint32_t)size ? longueur : (size_t)size - 1;
    const size_t obtenu = fread(buffer, 1, garde, stream);
    buffer[obtenu] = 0;
    for (size_t k = garde; k < longueur && getc(stream) != EOF; k++) {
    }
    // Tells only that the length was read; a text that ends early is still delivered, terminated
    // after the bytes obtained.
    return lu;
}

int32_t ReadLigneNatif(char *buffer, int32_t n, FILE *stream)
{
    if (buffer == nullptr || n < 0)
        return -1;
    int32_t k = 0;
    int c = EOF;
    while (k < n) {
        c = getc(stream);
        // Every byte of 13 or less ends the line, a tab included, not just the line-end
        // characters.
        if (c == EOF || c <= 13)
            break;
        buffer[k++] = (char)c;
    }
    // The buffer needs n + 1 bytes. A full one is returned without a newline, and the next call
    // goes on with the rest of the same line.
    if (k == n) {
        buffer[k] = 0;
        return k;
    }
    if (c == EOF) {
        buffer[k] = 0;
        // A last line without an end mark is returned as it is, with no newline added; -1 comes
        // only when nothing at all was left.
        return k == 0 ? -1 : k;
    }
    buffer[k++] = '\n';
    buffer[k] = 0;
    const int suivant = getc(stream);
    // The two bytes of a CR LF or LF CR pair end one line together. Two equal bytes, such as LF
    // LF, are two line ends, so the second goes back for the next call.
    if (suivant != EOF && !((suivant == 10 || suivant == 13) && (c == 10 || c == 13) && suivant != c))
        ungetc(suivant, stream);
    return k;
}

// ===========================================================================
// Debug log

enum {
    kLignesLogMax = 2000,
    kTailleMessageLog = 64000
};

static unsigned sLignesLog;
static Boolean sLogOuvert;
static Boolean sDansDebugLog;

void GetNomsFichiersLog(char *logName, char *backupName)
{
    if (logName)
        sprintf(logName, "%s-log.txt", GetSigleProduit());
    if (backupName)
        sprintf(backupName, "%s-log.bak.txt", GetSigleProduit());
}

void DebugLog(const char *format, ...)
{
    // The second test stops recursion: a function called below that logs a message itself returns
    // here at once. Every exit after this point must clear the flag.
    if (sLignesLog >= kLignesLogMax || sDansDebugLog)
        return;
    sDansDebugLog = true;
    char nom[64], sauvegarde[64], chemin[PATH_MAX], cheminSauvegarde[PATH_MAX];
    GetNomsFichiersLog(nom, sauvegarde);
    FILE *f = nullptr;
    if (CheminReglages(nom, chemin, sizeof chemin)) {
        // The first successful opening of a run moves the old log to the backup name and starts a
        // new file; later messages are appended. The file is closed after each message, so earlier
        // lines survive a crash.
        if (!sLogOuvert) {
            if (CheminReglages(sauvegarde, cheminSauvegarde, sizeof cheminSauvegarde))
                RenommeFichier(chemin, cheminSauvegarde);
            f = OuvreFichier(chemin, "w");
            sLogOuvert = f != nullptr;
        } else {
            f = OuvreFichier(chemin, "a");
        }
    }
    if (f == nullptr) {
        sDansDebugLog = false;
        return;
    }
    char secours[256];
    char *message = NewPtrMem(kTailleMessageLog, TELO_FOURCC('s', 'o', 'f', '1'));
    // Without memory for the large buffer the message is still written, cut to 255 characters.
    char *texte = message ? message : secours;
    va_list ap;
    va_start(ap, format);
    vsnprintf(texte, message ? (size_t)kTailleMessageLog : sizeof secours, format, ap);
    va_end(ap);

    uint32_t secondes = 0;
    GetDateTime(&secondes);
    DateTimeRec t;
    Secs2Date(secondes, &t);
    sLignesLog++;
    FILE *sorties[] = {f, stderr};
    for (FILE *sortie : sorties)
        fprintf(sortie, "%u %d/%d/%d %02d:%02d:%02d %s\n", sLignesLog, t.day, t.month, t.year, t.hour, t.minute,
                t.second, texte);
    if (sLignesLog == kLignesLogMax)
        fputs("Too many lines, aborting", f);
    fclose(f);
    if (message)
        DisposePtrMem(message);
    sDansDebugLog = false;
}

// ===========================================================================
// The temporary folder chosen by the user, its speed and PNG files

enum {
    kStrDeplacementTemp = 21,
    kStrTestTemp = 22,
    kStrErreurEcritureTemp = 407
};
static const int32_t kTailleTestVitesse = 524288000; // 500 MiB

void TempDossierPropose(char *choisi, size_t taille)
{
    snprintf(choisi, taille, "%s", sDossierTempPrefs[0] ? sDossierTempPrefs : TempGetDossier());
}

Boolean TempChangeDossierVers(char *choisi)
{
    // The slash is added in the caller's own buffer, which therefore needs room for one more
    // character.
    AjouteBarre(choisi);
    if (strcmp(choisi, TempGetDossier()) == 0 || !VerifieDossierTemp(choisi))
        return false;
    // Done before the move, which closes the old streams and puts other files behind the same
    // indexes.
    StopLecture(false, false);
    RapportProgressionDebut(kStrDeplacementTemp, sNbTemp, 0);
    const Boolean ok = TempDeplaceFichiers(choisi);
    RapportProgressionFin(0);
    // The new folder is recorded whether or not each file could be moved. Clearing dossierTmpStd
    // is what makes DossierTempPreferences use the name.
    if (strlen(choisi) < sizeof Prefs.nomDossierTemp) {
        strcpy(Prefs.nomDossierTemp, choisi);
        Prefs.dossierTmpStd = 0;
    }
    return ok;
}

Boolean TempMesureVitesse(uint32_t *ticks)
{
    const int32_t taille = TailleBufferTempProvisoire();
    char *bloc = (char *)NewPtrMem(taille, TELO_FOURCC('d', 'u', 'p', 'f'));
    if (!bloc)
        return false;
    // Random bytes hardly compress, so a disk that compresses its data gives no better time than
    // another.
    for (int32_t i = 0; i < taille; i++)
        bloc[i] = (char)rand();
    const uint32_t debut = TickCount();
    RapportProgressionDebut(kStrTestTemp, kTailleTestVitesse, 0);
    const int16_t test = TempNew("Test", 0);
    // A test file that could not be created counts as a cancelled test, so neither the loop nor
    // the copy runs.
    Boolean annule = test == 0;
    for (int32_t ecrit = 0; !annule && ecrit < kTailleTestVitesse; ecrit += taille) {
        if (RapportProgressionAnnulee(ecrit, 0)) {
            annule = true;
            break;
        }
        if (TempWrite(bloc, 1, taille, test) != taille) {
            RapportErreurGraveStr(kStrErreurEcritureTemp);
            annule = true;
        }
    }
    RapportProgressionFin(0);
    DisposePtrMem(bloc);
    if (!annule) {
        RapportProgressionDebut(10, kTailleTestVitesse, 0);
        // The copy reads the whole file and writes it again, so the time covers both directions.
        // For a moment the disk holds the 500 MiB twice.
        const int16_t copie = DupliqueFichierTemporaire(test);
        if (copie)
            TempDispose(copie);
        RapportProgressionFin(0);
    }
    // Deletes the test file after a cancelled or failed test as well. *ticks is set only for a
    // complete one.
    if (test)
        TempDispose(test);
    if (annule)
        return false;
    *ticks = TickCount() - debut;
    return true;
}

GrafPort *ChargeImagePNG(const char *path)
{
    Handle h = ChargeFichierHandle(path);
    if (!h)
        return nullptr;
    GrafPort *image = ConvertPNGToOffscreen(h);
    // The file's bytes are needed only during the conversion and are released whatever it gave;
    // the caller receives just the image.
    DisposeHandleMem(h);
    return image;
}
