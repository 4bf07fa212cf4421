// Zip packages of documents. Writing: the native document goes to an
// exclusive temporary file, which becomes the only entry of a new archive.
// Reading: the chosen candidate entry is extracted to an exclusive
// temporary file and read from there; its name is only ever used as the
// document's title. Main thread only.
#include "BreZip.h"

#include "BreRapports.h"
#include "BreDocumentModele.h"
#include "BreDocumentNatif.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "Memory.h"
#include "PreferencesGenerales.h"
#include "RapportPolices.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

// Writes a document as a one-entry zip archive, and reads entries back either into memory handles
// or into a document. Both document paths go through a temporary file on disk, since the native
// writer and reader work on the program's current file. The extraction routine also writes to the
// current file, so its caller must first open one: a disk file for a document, a handle opened as
// a file for the in-memory loaders. File, archive and buffers are released on failure as on
// success, and the temporary files are deleted before returning.
const char kCommentaireEntreeZip[] = "Zelvor Music File";

namespace {

const int16_t kStrPasUnDocument = 443;
const int32_t kBlocAjout = 16384;
const int32_t kBlocExtraction = 8192;

// Asked only when an archive holds several candidates; while it is null, such an archive is not
// read.
ChoixEntreeZip sChoix = nullptr;

const char *const kExtensionsCandidates[] = {"mus", "zel", "mu3", "mux", "xml", "mxl", "mid"};

// The last component of an entry name: what follows the last '/' or '\'.
const char *NomSansDossiers(const char *nom)
{
    const char *base = nom;
    for (const char *p = nom; *p; p++)
        if (*p == '/' || *p == '\\')
            base = p + 1;
    return base;
}

// Opens a new file of a name nobody else holds, in the temporary folder, as
// the current file ("wb"). False when none could be made.
Boolean CreeFichierTemporaireExclusif(char *chemin, size_t taille)
{
    static uint32_t compteur = 0;
    const char *dossier = TempGetDossier();
    if (!dossier)
        return false;
    for (int essai = 0; essai < 100; essai++) {
        compteur++;
        // The format puts nothing between folder and name, so dossier has to end with its own
        // separator. A name that would be cut to fit chemin ends the attempt, as the path opened
        // would not be the one built.
        if ((size_t)snprintf(chemin, taille, "%sTivaZip-%d-%u-%u.tmp", dossier, (int)getpid(), (unsigned)compteur,
                             (unsigned)(time(nullptr) ^ (compteur * 2654435761u))) >= taille)
            return false;
        // The x mode makes the open fail when the file exists, so testing for the name and
        // creating it are one step.
        if (OpenFile(chemin, "wbx"))
            return true;
        // Taken before CloseFile, which could change errno. Only an existing name is worth another
        // try; a full disk or a forbidden folder would fail the same way 100 times.
        const int erreur = errno;
        CloseFile();
        if (erreur != EEXIST)
            return false;
    }
    return false;
}

void NomEntreeEcrite(const char *destination, char *nom, size_t taille)
{
    const char *barre = strrchr(destination, '/');
    // From "/a/b/Suite.zip" only "Suite.zip" is kept, before its extension is set to zel; no
    // folder of the destination enters the archive.
    snprintf(nom, taille, "%s", barre ? barre + 1 : destination);
    ChangeExtension(nom, "zel");
}

} // namespace

ChoixEntreeZip InstalleChoixEntreeZip(ChoixEntreeZip choix)
{
    const ChoixEntreeZip avant = sChoix;
    sChoix = choix;
    return avant;
}

Boolean EstEntreeZipCandidate(const char *nom)
{
    for (const char *e : kExtensionsCandidates)
        if (HasExtension(nom, e))
            return true;
    return false;
}

// True when the name, used as a path, could leave the folder it is put in.
static Boolean EstNomEntreeDangereux(const char *nom)
{
    // Refuses an absolute path with either separator, and a second character ':' as in "C:x".
    if (nom[0] == '/' || nom[0] == '\\' || (nom[0] && nom[1] == ':'))
        return true;
    for (const char *p = nom; *p;) {
        const char *q = p;
        while (*q && *q != '/' && *q != '\\')
            q++;
        // Compares whole components: "a/../b" is refused while "a..b" passes, its dots being part
        // of a longer name.
        if (q - p == 2 && p[0] == '.' && p[1] == '.')
            return true;
        // Steps over the separator, or stays on the terminating zero, which ends the loop.
        p = *q ? q + 1 : q;
    }
    return false;
}

// Returns 1 only when the file could be examined. Otherwise time 0 is converted, so date is filled
// in either case.
int32_t GetDateFichierZip(const char *chemin, DateFichierZip *date)
{
    time_t temps = 0;
    int32_t examine = 0;
    if (chemin && strcmp(chemin, "-") != 0) {
        char copie[256];
        snprintf(copie, sizeof copie, "%s", chemin);
        const size_t n = strlen(copie);
        // Drops one final '/' before stat; the length test keeps the root folder "/" whole.
        if (n > 1 && copie[n - 1] == '/')
            copie[n - 1] = 0;
        struct stat st;
        if (stat(copie, &st) == 0) {
            temps = st.st_mtime;
            examine = 1;
        }
    }
    struct tm t;
    localtime_r(&temps, &t);
    if (date) {
        date->secondes = (uint32_t)t.tm_sec;
        date->minutes = (uint32_t)t.tm_min;
        date->heures = (uint32_t)t.tm_hour;
        date->jour = (uint32_t)t.tm_mday;
        // The fields keep the C conventions: months from 0 and years from 1900, so March 2024
        // gives 2 and 124.
        date->mois = (uint32_t)t.tm_mon;
        date->annees = (uint32_t)t.tm_year;
    }
    return examine;
}

// The entry's content is donnees when given, else the file source. With both, source only supplies
// the date.
int32_t EcritFichierZip(void *archive, const char *source, const char *nomEntree, const void *donnees,
                        uint32_t longueur)
{
    if (!archive || !nomEntree)
        return -1;
    Ptr bloc = NewPtrMem(kBlocAjout, TELO_FOURCC('z', 'i', 'p', 'b'));
    if (!bloc)
        return kErreurMemoireZip;
    zip_fileinfo info;
    memset(&info, 0, sizeof info);
    FILE *f = nullptr;
    if (!donnees) {
        // The file is opened first, so that a missing one adds no entry.
        f = source ? fopen(source, "rb") : nullptr;
        if (!f) {
            DisposePtrMem(bloc);
            return -1;
        }
    }
    if (source) {
        DateFichierZip date;
        GetDateFichierZip(source, &date);
        info.tmz_date.tm_sec = date.secondes;
        info.tmz_date.tm_min = date.minutes;
        info.tmz_date.tm_hour = date.heures;
        info.tmz_date.tm_mday = date.jour;
        info.tmz_date.tm_mon = date.mois;
        info.tmz_date.tm_year = date.annees;
    }
    // Compression level 9; the negative window size asks for a raw deflate stream without the zlib
    // header, as the zip format stores it.
    int err = zipOpenNewFileInZip3((zipFile)archive, nomEntree, &info, nullptr, 0, nullptr, 0, kCommentaireEntreeZip,
                                   Z_DEFLATED, 9, 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0);
    if (err != ZIP_OK) {
        if (f)
            fclose(f);
        DisposePtrMem(bloc);
        return err;
    }
    Boolean erreur = false;
    if (donnees) {
        // A length of 0 skips the write and leaves a valid empty entry.
        erreur = longueur > 0 && zipWriteInFileInZip((zipFile)archive, donnees, longueur) != ZIP_OK;
    } else {
        for (;;) {
            const size_t n = fread(bloc, 1, kBlocAjout, f);
            if (n > 0 && zipWriteInFileInZip((zipFile)archive, bloc, (unsigned)n) != ZIP_OK) {
                erreur = true;
                break;
            }
            // A short block means the end or a read error, which ferror tells apart. A file of
            // 40000 bytes comes as 16384, 16384 and 7232; one of exactly 32768 needs a third read,
            // of 0 bytes.
            if (n < (size_t)kBlocAjout) {
                erreur = ferror(f) != 0;
                break;
            }
        }
        fclose(f);
    }
    DisposePtrMem(bloc);
    // The entry is closed in every case, so that the archive stays whole.
    const int fin = zipCloseFileInZip((zipFile)archive);
    // A failed read or write takes precedence over the result of closing, which may well succeed
    // on a cut entry.
    return erreur ? -1 : fin;
}

// Set when the last entry read was refused for its unpacked size.
static Boolean sEntreeTropGrande;

// Unpacks the reader's current entry into the current file through WriteBlock. The caller opens
// that file beforehand, and closes it whatever the result.
int32_t ExtraitEntreeZipCourante(void *lecteur, const char *motDePasse)
{
    unzFile archive = (unzFile)lecteur;
    unz_file_info info;
    char nom[kLongueurNomEntreeZip + 1];
    int err = unzGetCurrentFileInfo(archive, &info, nom, sizeof nom, nullptr, 0, nullptr, 0);
    if (err != UNZ_OK) {
        printf("error %d with zipfile in unzGetCurrentFileInfo\n", err);
        return err;
    }
    // minizip adds no terminator when the name fills the buffer.
    nom[kLongueurNomEntreeZip] = 0;
    Ptr bloc = NewPtrMem(kBlocExtraction, TELO_FOURCC('z', 'i', 'p', 'b'));
    if (!bloc) {
        printf("Error allocating memory\n");
        return kErreurMemoireZip;
    }
    const size_t n = strlen(nom);
    // A name ending in a separator is a folder: success, with nothing written.
    if (n == 0 || nom[n - 1] == '/' || nom[n - 1] == '\\') {
        DisposePtrMem(bloc);
        return UNZ_OK;
    }
    // The size announced in the archive is tested first, which spares unpacking an entry that is
    // already known to be too large.
    if (info.uncompressed_size > (uLong)kTailleMaxEntreeZip) {
        printf("entry %s larger than %d bytes in the zipfile\n", nom, (int)kTailleMaxEntreeZip);
        DisposePtrMem(bloc);
        sEntreeTropGrande = true;
        return UNZ_BADZIPFILE;
    }
    err = unzOpenCurrentFilePassword(archive, motDePasse);
    if (err != UNZ_OK) {
        printf("error %d with zipfile in unzOpenCurrentFilePassword\n", err);
        DisposePtrMem(bloc);
        return err;
    }
    int64_t total = 0;
    for (;;) {
        // Gives the number of bytes unpacked, 0 at the end of the entry, or a negative error code.
        const int lu = unzReadCurrentFile(archive, bloc, kBlocExtraction);
        if (lu < 0) {
            printf("error %d with zipfile in unzReadCurrentFile\n", lu);
            unzCloseCurrentFile(archive);
            DisposePtrMem(bloc);
            return lu;
        }
        if (lu == 0)
            break;
        total += lu;
        // An entry whose header understates it is refused all the same.
        if (total > kTailleMaxEntreeZip)
            sEntreeTropGrande = true;
        // The limit is tested before writing, so the block that crosses it never reaches the file.
        // A failed write ends here too, but leaves sEntreeTropGrande alone.
        if (total > kTailleMaxEntreeZip || !WriteBlock(bloc, lu)) {
            printf("error %d with zipfile in unzReadCurrentFile\n", UNZ_ERRNO);
            unzCloseCurrentFile(archive);
            DisposePtrMem(bloc);
            return UNZ_ERRNO;
        }
    }
    DisposePtrMem(bloc);
    // The CRC is checked when the entry is closed after a complete read.
    err = unzCloseCurrentFile(archive);
    if (err != UNZ_OK)
        printf("error %d with zipfile in unzCloseCurrentFile\n", err);
    return err;
}

// The current entry of an open reader in a new handle, or null.
static Handle ChargeEntreeCourante(unzFile archive)
{
    Handle h = NewHandleMem(0, TELO_FOURCC('m', 'x', 'l', 'a'));
    if (!h)
        return nullptr;
    // The handle takes the place of the current file, which lets the same extraction routine serve
    // memory and disk.
    if (!OpenHandleFileWrite(h)) {
        CloseHandleFileWrite();
        DisposeHandleMem(h);
        return nullptr;
    }
    const int32_t err = ExtraitEntreeZipCourante(archive, nullptr);
    // Asked while the handle is still the current file, before closing it ends the write.
    const Boolean erreurEcriture = GetFileError();
    CloseHandleFileWrite();
    if (err != UNZ_OK || erreurEcriture) {
        DisposeHandleMem(h);
        return nullptr;
    }
    return h;
}

Boolean EntreeZipTropGrande(void) { return sEntreeTropGrande; }

Handle ChargeEntreeZip(const char *chemin, const char *nomEntree)
{
    // Cleared at the start so that, after a null result, EntreeZipTropGrande tells whether the
    // size was the cause in this call.
    sEntreeTropGrande = false;
    if (!chemin || !nomEntree)
        return nullptr;
    unzFile archive = unzOpen(chemin);
    if (!archive || unzLocateFile(archive, nomEntree, 0) != UNZ_OK) {
        printf("file %s not found in the zipfile\n", nomEntree);
        if (archive)
            unzClose(archive);
        return nullptr;
    }
    Handle h = ChargeEntreeCourante(archive);
    unzClose(archive);
    return h;
}

Handle ChargeEntreeZipParIndex(const char *chemin, int16_t index, char nom[256])
{
    if (!chemin)
        return nullptr;
    unzFile archive = unzOpen(chemin);
    if (!archive)
        return nullptr;
    Handle h = nullptr;
    unz_global_info global;
    if (unzGetGlobalInfo(archive, &global) == UNZ_OK && index >= 0 && (uLong)index < global.number_entry) {
        int err = unzGoToFirstFile(archive);
        // Zip entries are reached in sequence: index 2 takes two steps from the first. All entries
        // count here, folders and non-candidates included.
        for (int16_t i = 0; i < index && err == UNZ_OK; i++)
            err = unzGoToNextFile(archive);
        char lu[kLongueurNomEntreeZip + 1];
        unz_file_info info;
        if (err == UNZ_OK && unzGetCurrentFileInfo(archive, &info, lu, sizeof lu, nullptr, 0, nullptr, 0) == UNZ_OK) {
            lu[kLongueurNomEntreeZip] = 0;
            // Tested before the name is copied out, so the caller's nom stays untouched for a
            // refused entry. For an accepted one it is filled even if loading then fails.
            if (EstNomEntreeDangereux(lu)) {
                printf("unsafe entry name %s in the zipfile\n", lu);
            } else {
                if (nom)
                    memcpy(nom, lu, sizeof lu);
                h = ChargeEntreeCourante(archive);
            }
        }
    }
    unzClose(archive);
    return h;
}

void LibereEntreeZip(Handle entree)
{
    if (entree)
        DisposeHandleMem(entree);
}

// The archive is created at temporaire; destination only lends its name to the entry, and nothing
// is written there.
int32_t EcritPaquetZipModele(DocumentModele *doc, const char *destination, const char *temporaire)
{
    if (!doc || !destination || !temporaire)
        return 0;
    char nomEntree[kLongueurCheminMax + 1];
    NomEntreeEcrite(destination, nomEntree, sizeof nomEntree);
    char natif[kLongueurCheminMax + 64];
    if (!CreeFichierTemporaireExclusif(natif, sizeof natif))
        return 0;
    // Writes to the current file, which is the temporary one just opened.
    const int32_t ecrit = SauveDocumentNatifModele(doc, false, 0, (uint16_t)Prefs.VersionBrevanoSave, false, true);
    // Closed whether or not the save succeeded, and before EcritFichierZip opens the same path for
    // reading: bytes still buffered would be missing from the archive.
    const Boolean ferme = CloseFile();
    int32_t resultat = 0;
    if (ecrit && ferme) {
        zipFile archive = zipOpen(temporaire, APPEND_STATUS_CREATE);
        if (archive) {
            const int32_t err = EcritFichierZip(archive, natif, nomEntree, nullptr, 0);
            // The archive is whole only once its central directory is written.
            const int fin = zipClose(archive, nullptr);
            resultat = err == ZIP_OK && fin == ZIP_OK;
        }
    }
    unlink(natif);
    return resultat;
}

int32_t LitPaquetZipModele(DocumentModele *doc, const char *chemin)
{
    if (!doc || !chemin)
        return 0;
    unzFile archive = unzOpen(chemin);
    if (!archive)
        return 0;
    int32_t resultat = 0;
    unz_global_info global;
    // What the exit at fin uses is declared before the first goto, as C++ forbids jumping over an
    // initialisation into its scope.
    char (*noms)[kLongueurNomEntreeZip + 1] = nullptr;
    int32_t n = 0;
    int32_t choix = 0;
    char extrait[kLongueurCheminMax + 64] = "";
    if (unzGetGlobalInfo(archive, &global) != UNZ_OK || global.number_entry == 0)
        goto fin;
    noms = (char (*)[kLongueurNomEntreeZip + 1])NewPtrMemClear(
        (Size)(global.number_entry * sizeof *noms), TELO_FOURCC('z', 'i', 'p', 'n'));
    if (!noms)
        goto fin;
    for (int err = unzGoToFirstFile(archive); err == UNZ_OK; err = unzGoToNextFile(archive)) {
        char nom[kLongueurNomEntreeZip + 1];
        unz_file_info info;
        if (unzGetCurrentFileInfo(archive, &info, nom, sizeof nom, nullptr, 0, nullptr, 0) != UNZ_OK)
            goto fin;
        nom[kLongueurNomEntreeZip] = 0;
        // The table has room for number_entry names; the second test keeps n within it even if the
        // walk meets more entries than the archive announced.
        if (EstEntreeZipCandidate(nom) && (uLong)n < global.number_entry)
            memcpy(noms[n++], nom, sizeof nom);
    }
    if (n == 0)
        goto fin;
    // A single candidate is taken without asking, choix staying 0. A negative answer or one beyond
    // the list gives up with result 0.
    if (n > 1 && ((choix = sChoix ? sChoix(noms, n) : -1) < 0 || choix >= n))
        goto fin;
    {
        // Go to the chosen candidate, counting candidates from the first entry.
        int32_t rang = -1;
        int err = unzGoToFirstFile(archive);
        for (; err == UNZ_OK; err = unzGoToNextFile(archive)) {
            char nom[kLongueurNomEntreeZip + 1];
            unz_file_info info;
            if (unzGetCurrentFileInfo(archive, &info, nom, sizeof nom, nullptr, 0, nullptr, 0) != UNZ_OK)
                goto fin;
            nom[kLongueurNomEntreeZip] = 0;
            // Must be the same test as in the listing, so that ranks agree. With "lisez.txt",
            // "a.mus" and "b.xml", choice 1 passes over the text file, counts a.mus as 0 and stops
            // at b.xml.
            if (EstEntreeZipCandidate(nom) && ++rang == choix)
                break;
        }
        if (err != UNZ_OK)
            goto fin;
    }
    if (!CreeFichierTemporaireExclusif(extrait, sizeof extrait)) {
        // Emptied because the path may hold a name tried without success, whose file belongs to
        // someone else; fin would otherwise delete it.
        extrait[0] = 0;
        goto fin;
    }
    {
        const int32_t err = ExtraitEntreeZipCourante(archive, nullptr);
        const Boolean ferme = CloseFile();
        // The file was opened for writing only, so it is closed, with a check that this succeeded,
        // and opened again from its start for the reader.
        if (err != UNZ_OK || !ferme || !OpenFile(extrait, "rb")) {
            CloseFile();
            goto fin;
        }
    }
    InitRapportPolices();
    SetNiveauAlerteTexte(0);
    // The extension only made the entry a candidate; these tests decide. An entry that is neither
    // kind is reported and the document is not loaded.
    if (EstFichierNatif() || EstFichierExport()) {
        resultat = ChargeDocumentModele(doc, false, true, true) ? 1 : 0;
    } else {
        RapportErreurGraveStr(kStrPasUnDocument);
        resultat = 0;
    }
    // Closed before fin deletes the file.
    CloseFile();
    if (resultat) {
        // The document has no file: the next save asks for a name.
        snprintf(doc->titre, sizeof doc->titre, "%s", NomSansDossiers(noms[choix]));
        doc->cheminDossier[0] = 0;
        doc->volume = 0;
        doc->idDossier = 0;
    }
fin:
    // Common exit for success and failure. An empty extrait or a null noms means that step was
    // never reached; the archive is open on every path that leads here.
    if (extrait[0])
        unlink(extrait);
    if (noms)
        DisposePtrMem((Ptr)noms);
    unzClose(archive);
    return resultat;
}
