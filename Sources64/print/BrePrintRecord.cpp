// The application's print record and its two resolution copies; see the
// header. The page fields are bytes 0-23 and 52-77 of a record: a switch
// of resolution copies exactly these, so that the range, the copies and the
// platform's own data stay as the dialogs left them.
#include "BrePrintRecord.h"

#include "BreFiles.h"
#include "BreImpression.h"
#include "BreMD5.h"
#include "Memory.h"
#include "Paths.h"
#include "PrintingMgr.h"
#include "Resources.h"
#include "SMISEPAG.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Holds one print record for the application, loaded on first need from the settings file or from
// the print manager's defaults. sRecord is the record in use; sHaute and sEcran are snapshots made
// on demand, whose page fields are copied back into it to change resolution without asking the
// platform again. Asking the platform means opening the print manager, changing sRecord itself and
// closing again, so the functions that take a snapshot leave the record moved unless they restore
// it. An export can swap in its own pair of snapshots and later put the former ones back.
static const char kNomFichier[] = "TPRINT64.PRM";
static const OSType kTagRecord = TELO_FOURCC('A', 's', 'p', 'S');
static const OSType kTagHaute = TELO_FOURCC('S', 'p', 's', '1');
static const OSType kTagHauteExport = TELO_FOURCC('S', 'p', 's', '2');
static const OSType kTagEcranExport = TELO_FOURCC('S', 'p', 's', '3');
static const OSType kTagEcran = TELO_FOURCC('S', 'p', 's', '4');
static const OSType kTagSauvegarde = TELO_FOURCC('p', 'h', 'v', 's');
static const OSType kTagFichier = TELO_FOURCC('A', 's', 'p', 'F');

enum {
    kMarqueFichier = 'X',
    kFinChampsPage1 = 24,  // bytes 0-23
    kDebutChampsPage2 = 52, // bytes 52-77
    kFinChampsPage2 = 78,
    kDebutCopieEntete = 64, // a second copy of bytes 2-15
    kTailleInfoPage = 14,
    // A record far beyond what the platform writes is a damaged file.
    kTailleRecordMax = 1 << 20
};

// Resized in place and not replaced once allocated, so a handle returned by PrintRecord stays good
// across a reload.
static Handle sRecord;
static Handle sHaute; // highest resolution
static Handle sEcran; // 72 dpi or nearest
// This and the two fields below form a single saved state, so a second opening before the close
// would overwrite it: the brackets are used one after the other, not nested.
static int16_t sFichierRessources;
static int16_t sVolume;
static int32_t sDossier;

// ---------------------------------------------------------------------------
// The print-manager bracket

Boolean OuvreGestionnaireImpression(void)
{
    // The resource file, volume and folder are noted before PrOpen, which may change them. The
    // path is put back at once, the resource file at the close.
    sFichierRessources = CurResFile();
    sVolume = 0;
    sDossier = 0;
    const Boolean chemin = SaisitChemin(&sVolume, nullptr, &sDossier);
    // Clears an earlier error, so that the result below speaks for this opening.
    PrSetError(noErr);
    PrOpen();
    if (chemin)
        FixeVolPath(sVolume, sDossier);
    return PrError() == noErr;
}

void FermeGestionnaireImpression(void)
{
    PrClose();
    PrError();
    UseResFile(sFichierRessources);
}

// ---------------------------------------------------------------------------
// Page fields

static Boolean ChampsPageLisibles(Handle h)
{
    // The test covers the furthest byte the page fields reach, 77; a shorter or empty handle is
    // not touched by the functions that rely on it.
    return h && *h && GetTailleHandle(h) >= kFinChampsPage2;
}

static void CopieChampsPage(Handle destination, Handle source)
{
    if (!ChampsPageLisibles(destination) || !ChampsPageLisibles(source) || destination == source)
        return;
    // The two blocks are 24 and 26 bytes long; bytes 24 to 51 and those from 78 on keep the
    // destination's values.
    memcpy(*destination, *source, kFinChampsPage1);
    memcpy(*destination + kDebutChampsPage2, *source + kDebutChampsPage2, kFinChampsPage2 - kDebutChampsPage2);
}

// Gives 0 when the record is missing or too short, which cannot be mistaken for a real resolution.
static int16_t Mot(Handle h, int32_t offset)
{
    int16_t v = 0;
    if (h && *h && GetTailleHandle(h) >= offset + 2)
        memcpy(&v, *h + offset, 2);
    return v;
}

// Makes no size check: the caller must have tested the handle first, as ChampsPageParDefaut does.
static void EcritMot(Handle h, int32_t offset, int16_t v) { memcpy(*h + offset, &v, 2); }

static void EcritRect(Handle h, int32_t offset, int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    // The parameters run left, top, right, bottom, but a Rect is stored top, left, bottom, right.
    const Rect r = {top, left, bottom, right};
    memcpy(*h + offset, &r, sizeof r);
}

// A default A4 page at 72 dpi when the paper rectangle is empty.
static void ChampsPageParDefaut(Handle h)
{
    if (!ChampsPageLisibles(h))
        return;
    Rect papier;
    memcpy(&papier, *h + kPrintRecordPapier, sizeof papier);
    if (papier.left < papier.right && papier.top < papier.bottom)
        return;
    // The paper is 596 by 842 points, from -14 to 582 and -14 to 828. Its origin lies outside the
    // printable page, which starts at 0, 0.
    EcritRect(h, kPrintRecordPapier, -14, -14, 582, 828);
    EcritRect(h, kPrintRecordPage, 0, 0, 560, 800);
    EcritMot(h, kPrintRecordResolutionV, kResolutionEcranImpression);
    EcritMot(h, kPrintRecordResolutionH, kResolutionEcranImpression);
    // Done last, so that the second copy at bytes 64 to 77 repeats the resolutions and page
    // rectangle just written.
    memcpy(*h + kDebutCopieEntete, *h + 2, kTailleInfoPage);
}

static void LibereCopie(Handle *h)
{
    if (*h)
        DisposeHandleMem(*h);
    *h = nullptr;
}

// The caller owns the result, null when memory is short. The source must be a valid handle.
static Handle Duplique(Handle source, OSType tag)
{
    const Size n = GetTailleHandle(source);
    Handle h = NewHandleMem(n, tag);
    if (h)
        memcpy(*h, *source, (size_t)n);
    return h;
}

// ---------------------------------------------------------------------------
// The settings file

// The record's bytes from an open file: the stored length must be at
// least a record's, and the file must hold all of it.
static Boolean LitFichierRecord(FILE *f)
{
    uint8_t marque = 0;
    uint32_t n = 0;
    if (fread(&marque, 1, 1, f) != 1 || marque != kMarqueFichier || fread(&n, sizeof n, 1, f) != 1)
        return false;
    // The header takes 5 bytes, the mark and a 4-byte length, so a 205-byte file can hold a record
    // of 200 bytes at most. A length beyond what is left is refused before anything is allocated.
    const int32_t reste = TailleFichierFILE(f) - 5;
    if (n < kTaillePrintRecord || n > kTailleRecordMax || reste < 0 || n > (uint32_t)reste)
        return false;
    if (fseek(f, 5, SEEK_SET) != 0)
        return false;
    // Read into a separate block first: a failed read leaves sRecord as it was.
    Handle lu = NewHandleMem((Size)n, kTagFichier);
    if (!lu)
        return false;
    const Boolean ok = fread(*lu, 1, n, f) == n;
    if (ok) {
        RetailleHandle(sRecord, (Size)n);
        if (GetTailleHandle(sRecord) == (Size)n)
            memcpy(*sRecord, *lu, n);
    }
    DisposeHandleMem(lu);
    // The size is tested again because the resize can fail; the caller then falls back on the
    // defaults.
    return ok && GetTailleHandle(sRecord) == (Size)n;
}

void ChargePrintRecord(void)
{
    if (!sRecord)
        sRecord = NewHandleMemClear(kTaillePrintRecord, kTagRecord);
    if (!sRecord)
        return;
    PrOpen();
    Boolean lu = false;
    if (FILE *f = OuvreFichierPrefs(kNomFichier, "rb")) {
        lu = LitFichierRecord(f);
        fclose(f);
    }
    // A record read from disk may come from another printer or setup, so the print manager checks
    // it; without one, a default record is filled in.
    if (lu)
        PrValidate(sRecord);
    else
        PrintDefault(sRecord);
    // The calls above may have changed the record's size; the page fields are read at fixed
    // offsets, so the minimum length is restored first.
    if (GetTailleHandle(sRecord) < kTaillePrintRecord)
        RetailleHandle(sRecord, kTaillePrintRecord);
    ChampsPageParDefaut(sRecord);
    PrClose();
}

Boolean SauvePrintRecord(void)
{
    const char *dossier = GetDossierReglages();
    if (!sRecord || !*sRecord || !dossier)
        return false;
    char chemin[PATH_MAX];
    // A path that does not fit is refused, since a cut one would name another file.
    if ((size_t)snprintf(chemin, sizeof chemin, "%s%s", dossier, kNomFichier) >= sizeof chemin)
        return false;
    const uint32_t n = (uint32_t)GetTailleHandle(sRecord);
    // The mark, the length and the record are gathered in one block in the layout LitFichierRecord
    // expects, then written in one call.
    Handle fichier = NewHandleMem((Size)(5 + n), kTagFichier);
    if (!fichier)
        return false;
    (*fichier)[0] = kMarqueFichier;
    memcpy(*fichier + 1, &n, sizeof n);
    memcpy(*fichier + 5, *sRecord, n);
    const Boolean ok = SauveHandleFichier(chemin, fichier);
    DisposeHandleMem(fichier);
    return ok;
}

// Loads the record at the first call. The handle remains this module's and must not be disposed of
// by the caller; it is null if memory was lacking.
Handle PrintRecord(void)
{
    if (!sRecord)
        ChargePrintRecord();
    return sRecord;
}

// ---------------------------------------------------------------------------
// Resolution copies

// The resolutions the print manager offers, or 0 entries; the print manager
// is closed afterwards.
static int16_t LitResolutions(TGetRslBlk *bloc)
{
    memset(bloc, 0, sizeof *bloc);
    bloc->iOpCode = kPrGetRslData;
    const int16_t erreur = PrGeneral((Ptr)bloc);
    FermeGestionnaireImpression();
    if (erreur != noErr || bloc->iError != noErr || bloc->iRslRecCnt <= 0)
        return 0;
    // The count is capped so that the callers' loops stay within rgRslRec.
    return bloc->iRslRecCnt < 27 ? bloc->iRslRecCnt : 27;
}

// The platform's answer to a resolution: accepted when the record has it.
static Boolean DemandeResolution(int16_t resolution)
{
    // Needs the print manager open and changes sRecord itself, so a caller wanting the earlier
    // page fields must have kept them.
    PrValidate(sRecord);
    SystemDependantSetPrinterResolution(sRecord, resolution);
    return Mot(sRecord, kPrintRecordResolutionH) == resolution;
}

// Called with the print manager open: the current record at the highest
// offered resolution, and its copy.
static void CalculeCopieHaute(void)
{
    TGetRslBlk bloc;
    // LitResolutions closes the print manager, hence the second opening before the resolution is
    // requested.
    const int16_t n = LitResolutions(&bloc);
    int16_t meilleure = 0;
    // Offered 300, 600 and 1200, it keeps 1200; an empty list leaves 0 and no copy is made.
    for (int16_t i = 0; i < n; i++)
        if (bloc.rgRslRec[i].iXRsl > meilleure)
            meilleure = bloc.rgRslRec[i].iXRsl;
    if (meilleure <= 0)
        return;
    if (!OuvreGestionnaireImpression())
        return;
    const Boolean acceptee = DemandeResolution(meilleure);
    FermeGestionnaireImpression();
    // If the platform refuses, sHaute stays null and the next request tries again.
    if (acceptee)
        sHaute = Duplique(sRecord, kTagHaute);
}

Boolean SetPrintRecordMaxResolution(void)
{
    if (!sRecord)
        ChargePrintRecord();
    if (!sRecord)
        return true;
    if (sHaute) {
        // With the copy at hand, the result tells whether the horizontal resolution changed; the
        // other paths return true.
        const int16_t avant = Mot(sRecord, kPrintRecordResolutionH);
        CopieChampsPage(sRecord, sHaute);
        return Mot(sRecord, kPrintRecordResolutionH) != avant;
    }
    if (OuvreGestionnaireImpression())
        CalculeCopieHaute();
    return true;
}

Handle PrintRecordMax(void)
{
    if (sHaute || !PrintRecord())
        return sHaute;
    // Making the copy moves the record to that resolution: its page fields
    // come back afterwards.
    Handle avant = Duplique(sRecord, kTagFichier);
    SetPrintRecordMaxResolution();
    if (avant) {
        CopieChampsPage(sRecord, avant);
        DisposeHandleMem(avant);
    }
    return sHaute;
}

Boolean SetPrintRecordResolution(int16_t horizontale, int16_t)
{
    // PrintRecord comes first because it may load the record, which opens and closes the print
    // manager by itself.
    if (!PrintRecord() || !OuvreGestionnaireImpression())
        return false;
    const Boolean acceptee = DemandeResolution(horizontale);
    FermeGestionnaireImpression();
    return acceptee;
}

static Boolean CalculeCopieEcran(void)
{
    Boolean acceptee = false;
    if (OuvreGestionnaireImpression()) {
        acceptee = DemandeResolution(kResolutionEcranImpression);
        FermeGestionnaireImpression();
    }
    // 72 dpi is requested directly first; the list of resolutions is read when that is refused.
    if (!acceptee) {
        if (!OuvreGestionnaireImpression())
            return false;
        TGetRslBlk bloc;
        const int16_t n = LitResolutions(&bloc);
        int32_t ecart = 9999;
        int16_t choix = -1;
        // Picks the smallest distance from 72: with 300 and 600 offered, the distances are 228 and
        // 528 and 300 is chosen. On a tie the first one stays.
        for (int16_t i = 0; i < n; i++) {
            const int32_t d = abs(bloc.rgRslRec[i].iXRsl - kResolutionEcranImpression);
            if (d < ecart) {
                ecart = d;
                choix = i;
            }
        }
        if (choix < 0 || !SetPrintRecordResolution(bloc.rgRslRec[choix].iXRsl, bloc.rgRslRec[choix].iYRsl))
            return false;
    }
    sEcran = Duplique(sRecord, kTagEcran);
    return true;
}

Boolean SetPrintRecordScreenResolution(void)
{
    if (!sRecord)
        ChargePrintRecord();
    if (!sRecord)
        return false;
    // Once the copy exists, the switch is a plain copy of the page fields and needs no print
    // manager.
    if (sEcran) {
        CopieChampsPage(sRecord, sEcran);
        return true;
    }
    return CalculeCopieEcran();
}

// Parks the two current copies in the returned block and replaces them with ones built from the
// page. The block owns the parked handles, so it must go back to PopPrintRecordCopies once. Null
// means nothing was changed.
Ptr PushPrintRecordCopies(const PageSetup *page)
{
    Ptr sauvegarde = NewPtrMemClear(2 * sizeof(Handle), kTagSauvegarde);
    if (!sauvegarde)
        return nullptr;
    Handle *paire = (Handle *)sauvegarde;
    paire[0] = sEcran;
    paire[1] = sHaute;
    sHaute = NewHandleMemClear(kTaillePrintRecord, kTagHauteExport);
    if (sHaute && page) {
        // The page's first 14 bytes land at bytes 2 to 15 of the record, and its page rectangle
        // becomes the paper. The rest stays zero, and sRecord is not touched.
        memcpy(*sHaute + 2, page, kTailleInfoPage);
        memcpy(*sHaute + kPrintRecordPapier, &page->page, sizeof(Rect));
    }
    sEcran = sHaute ? Duplique(sHaute, kTagEcranExport) : nullptr;
    return sauvegarde;
}

void PopPrintRecordCopies(Ptr sauvegarde)
{
    if (!sauvegarde)
        return;
    // The temporary copies are freed before the parked handles take their place, otherwise they
    // would be lost.
    LibereCopie(&sEcran);
    LibereCopie(&sHaute);
    Handle *paire = (Handle *)sauvegarde;
    sEcran = paire[0];
    sHaute = paire[1];
    DisposePtrMem(sauvegarde);
    // The record may still carry the export's page fields; this brings it back to the screen
    // resolution.
    SetPrintRecordScreenResolution();
}

// The record itself is kept; the copies are made again at the next request.
void DisposePrintRecordCopies(void)
{
    LibereCopie(&sHaute);
    LibereCopie(&sEcran);
}

static uint32_t EmpreinteRecord(void)
{
    uint32_t v = 0;
    MD5Fold(*sRecord, (uint32_t)GetTailleHandle(sRecord), &v);
    return v;
}

void VerifiePrintRecordApresReprise(void)
{
    // Brings the record to the screen resolution first, so the two fingerprints compare the same
    // state before and after validation.
    SetPrintRecordScreenResolution();
    if (!sRecord)
        return;
    const uint32_t avant = EmpreinteRecord();
    if (!OuvreGestionnaireImpression())
        return;
    PrValidate(sRecord);
    FermeGestionnaireImpression();
    if (EmpreinteRecord() == avant)
        return;
    // A different fingerprint means the print manager altered the record, so copies made from the
    // former one no longer match it. They are dropped before the documents are refreshed.
    DisposePrintRecordCopies();
    RafraichitDocumentsApresMiseEnPage();
}
