// Zip packages of documents. Writing: the native document goes to an
// exclusive temporary file, which becomes the only entry of a new archive.
// Reading: the chosen candidate entry is extracted to an exclusive
// temporary file and read from there; its name is only ever used as the
// document's title. Main thread only.
#include "BreZip.h"

#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "Dialogs.h"
#include "ListesItems.h"
#include "Memory.h"
#include "Preferences.h"
#include "RapportPolices.h"
#include "BreCallbacks.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

const char kCommentaireEntreeZip[] = "Zelvor Music File";

namespace {

const int16_t kDialogueChoixZip = 1074;
const int16_t kItemListeZip = 3;
const int16_t kItemAnnulerZip = 2;
const int16_t kStrPasUnDocument = 443;
const int32_t kBlocAjout = 16384;
const int32_t kBlocExtraction = 8192;

ListHandle sListe = nullptr;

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
        if ((size_t)snprintf(chemin, taille, "%sTivaZip-%d-%u-%u.tmp", dossier, (int)getpid(), (unsigned)compteur,
                             (unsigned)(time(nullptr) ^ (compteur * 2654435761u))) >= taille)
            return false;
        if (OpenFile(chemin, "wbx"))
            return true;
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
    snprintf(nom, taille, "%s", barre ? barre + 1 : destination);
    ChangeExtension(nom, "zel");
}

} // namespace

ListHandle GetListeCandidatsZip(void) { return sListe; }

Boolean EstEntreeZipCandidate(const char *nom)
{
    for (const char *e : kExtensionsCandidates)
        if (HasExtension(nom, e))
            return true;
    return false;
}

int32_t AjouteFichierZip(void *archive, const char *fichier, const char *nomEntree, Handle donnees, int32_t inutile)
{
    (void)donnees;
    (void)inutile;
    FILE *f = fopen(fichier, "rb");
    if (!f)
        return ZIP_ERRNO;
    zip_fileinfo info;
    memset(&info, 0, sizeof info);
    struct stat st;
    if (fstat(fileno(f), &st) == 0) {
        struct tm t;
        localtime_r(&st.st_mtime, &t);
        info.tmz_date.tm_sec = (uInt)t.tm_sec;
        info.tmz_date.tm_min = (uInt)t.tm_min;
        info.tmz_date.tm_hour = (uInt)t.tm_hour;
        info.tmz_date.tm_mday = (uInt)t.tm_mday;
        info.tmz_date.tm_mon = (uInt)t.tm_mon;
        info.tmz_date.tm_year = (uInt)t.tm_year + 1900;
    }
    int err = zipOpenNewFileInZip3((zipFile)archive, nomEntree, &info, nullptr, 0, nullptr, 0, kCommentaireEntreeZip,
                                   Z_DEFLATED, 9, 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0);
    if (err != ZIP_OK) {
        fclose(f);
        return err;
    }
    static char bloc[kBlocAjout];
    for (;;) {
        const size_t n = fread(bloc, 1, sizeof bloc, f);
        if (n > 0 && (err = zipWriteInFileInZip((zipFile)archive, bloc, (unsigned)n)) != ZIP_OK)
            break;
        if (n < sizeof bloc) {
            if (ferror(f))
                err = ZIP_ERRNO;
            break;
        }
    }
    fclose(f);
    const int fin = zipCloseFileInZip((zipFile)archive);
    return err != ZIP_OK ? err : fin;
}

int32_t ExtraitEntreeZip(void *archive, int *sansDossiers, int *remplace, const char *motDePasse)
{
    (void)sansDossiers;
    (void)remplace;
    FILE *sortie = GetFichierCourantFILE();
    if (!sortie)
        return UNZ_ERRNO;
    int err = motDePasse ? unzOpenCurrentFilePassword((unzFile)archive, motDePasse)
                         : unzOpenCurrentFile((unzFile)archive);
    if (err != UNZ_OK)
        return err;
    static char bloc[kBlocExtraction];
    for (;;) {
        const int n = unzReadCurrentFile((unzFile)archive, bloc, sizeof bloc);
        if (n < 0) {
            err = n;
            break;
        }
        if (n == 0)
            break;
        if (fwrite(bloc, 1, (size_t)n, sortie) != (size_t)n) {
            err = UNZ_ERRNO;
            break;
        }
    }
    // The CRC is checked when the entry is closed after a complete read.
    const int fin = unzCloseCurrentFile((unzFile)archive);
    return err != UNZ_OK ? err : fin;
}

int32_t EcritPaquetZip(SDoc *doc, const char *destination, const char *temporaire)
{
    if (!doc || !destination || !temporaire)
        return 0;
    char nomEntree[kLongueurCheminMax + 1];
    NomEntreeEcrite(destination, nomEntree, sizeof nomEntree);
    char natif[kLongueurCheminMax + 64];
    if (!CreeFichierTemporaireExclusif(natif, sizeof natif))
        return 0;
    const int32_t ecrit = SauveDocumentNatif(doc, false, 0, (uint16_t)Prefs.VersionBrevanoSave, false, true);
    const Boolean ferme = CloseFile();
    int32_t resultat = 0;
    if (ecrit && ferme) {
        zipFile archive = zipOpen(temporaire, APPEND_STATUS_CREATE);
        if (archive) {
            const int32_t err = AjouteFichierZip(archive, natif, nomEntree, nullptr, 0);
            // The archive is whole only once its central directory is written.
            const int fin = zipClose(archive, nullptr);
            resultat = err == ZIP_OK && fin == ZIP_OK;
        }
    }
    unlink(natif);
    return resultat;
}

// Dialog 1074: the user picks one of the candidate names. The index in
// candidate order, or -1 on cancel.
static int32_t ChoisitCandidat(const char (*noms)[kLongueurNomEntreeZip + 1], int32_t n)
{
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr dialogue = OuvreDialogue(kDialogueChoixZip, 3, false, false, true, &contexte);
    if (!dialogue)
        return -1;
    SetDialogCancelItem(dialogue, kItemAnnulerZip);
    HideDItem(dialogue, 4);
    HideDItem(dialogue, 5);
    sListe = CreeListeItem(dialogue, kItemListeZip, DessineListeZip, nullptr, nullptr, nullptr, 0);
    int32_t choix = -1;
    if (sListe) {
        for (int32_t i = 0; i < n; i++)
            AjouteCelluleFin(sListe, noms[i]);
        SelectLigne(sListe, 0);
        DessineListeZip(dialogue, kItemListeZip);
        int16_t item = 0;
        do {
            Point souris = {0, 0};
            BoucleDialogueModale(&contexte, &item, &souris, nullptr);
        } while (item != 1 && item != kItemAnnulerZip && item != kItemAnnule);
        if (item == 1)
            choix = GetLigneSelectionnee(sListe);
        DisposeListe(&sListe);
    }
    FermeDialogue(&contexte);
    return choix >= 0 && choix < n ? choix : -1;
}

int32_t LitPaquetZip(SDoc *doc, const char *chemin)
{
    if (!doc || !chemin)
        return 0;
    unzFile archive = unzOpen(chemin);
    if (!archive)
        return 0;
    int32_t resultat = 0;
    unz_global_info global;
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
        if (EstEntreeZipCandidate(nom) && (uLong)n < global.number_entry)
            memcpy(noms[n++], nom, sizeof nom);
    }
    if (n == 0)
        goto fin;
    if (n > 1 && (choix = ChoisitCandidat(noms, n)) < 0)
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
            if (EstEntreeZipCandidate(nom) && ++rang == choix)
                break;
        }
        if (err != UNZ_OK)
            goto fin;
    }
    if (!CreeFichierTemporaireExclusif(extrait, sizeof extrait)) {
        extrait[0] = 0;
        goto fin;
    }
    {
        int un = 1;
        const int32_t err = ExtraitEntreeZip(archive, &un, &un, nullptr);
        const Boolean ferme = CloseFile();
        if (err != UNZ_OK || !ferme || !OpenFile(extrait, "rb")) {
            CloseFile();
            goto fin;
        }
    }
    InitRapportPolices();
    SetNiveauAlerteTexte(0);
    if (EstFichierNatif() || EstFichierExport()) {
        resultat = ChargeDocument(doc, false, true, true) ? 1 : 0;
    } else {
        ErreurGraveStr(kStrPasUnDocument);
        resultat = 0;
    }
    CloseFile();
    if (resultat) {
        // The document has no file: the next save asks for a name.
        snprintf(doc->titre, sizeof doc->titre, "%s", NomSansDossiers(noms[choix]));
        doc->cheminDossier[0] = 0;
        doc->volume = 0;
        doc->idDossier = 0;
    }
fin:
    if (extrait[0])
        unlink(extrait);
    if (noms)
        DisposePtrMem((Ptr)noms);
    unzClose(archive);
    return resultat;
}
