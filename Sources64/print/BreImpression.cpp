// The print dialogs, the printer pages and the print job; see the header.
// Every print-manager call sits in the bracket of BrePrintRecord; once a
// job is open the print manager stays open until the job ends.
#include "BreImpression.h"
#include "ReglagesPartitionDialogue.h"

#include "BreAlertes.h"
#include "BreApercu.h"
#include "BreMenusPopup.h"
#include "BreMenus.h"
#include "Light.h"
#include "BreDialogue.h"
#include "BreExportGraphique.h"
#include "BreItems.h"
#include "TextState.h"
#include "BreCurseurs.h"
#include "BreDocument.h"
#include "BreEvenements.h"
#include "BreFenetre.h"
#include "BreFiles.h"
#include "BrePalettes.h"
#include "BrePrintRecord.h"
#include "BREPOBJ.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "CopyBits.h"
#include "BreDockPalette.h"
#include "BreMD5.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "Offscreen.h"
#include "PictureBits.h"
#include "Pictures.h"
#include "Portees.h"
#include "Preferences.h"
#include "PrintingMgr.h"
#include "QuickDraw.h"
#include "BreSelectionElements.h"
#include "SDESPAGE.h"
#include "SIMPRIMEMarges.h"
#include "BreChemins.h"
#include "BreDialoguesFichiers.h"
#include "SMISEPAG.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "SSELECT.h"
#include "SVUEPAGE.h"
#include "Shapes.h"
#include "UTFText.h"
#include "BreTextData.h"

#include <climits>
#include <cstring>
#include <string>

// Records each page of a score as a picture and plays that picture into the preview window or onto
// the printer. A counting pass, recorded as page 9999, gives the number of pages; the preview or
// the job dialog then chooses where to start, and the drawing callback returns the page that
// follows. Recording leaves its result in the single preview picture, which printing takes from
// there, so a page has to be recorded before it is printed. The printer port opens with the first
// page printed and closes at the end of the job. File-level variables hold the job's state, so one
// job runs at a time.
enum {
    kCurseurNormal = 40,
    kCurseurOccupe = 39,
    kPageComptage = 9999,
    kStrPoliceMusiqueAbsente = 296,
    kErreurAnnulationImpression = 128,
    kCouleurNoire = 33,
    kCouleurBlanche = 30
};

static const char kNomTravail[] = "Zelvor";
static const char kNomTravailSansDocument[] = "Printing...";

// Null when no job is open. A non-null port goes with an open print manager: code that closes the
// port also closes the manager and sets this back to null.
static TPPrPort sPortImpression;
// The orientation read from the port when the job opens. It serves pages that name none and is put
// back into the record at the end.
static int16_t sOrientationTravail;
static int16_t sErreurFermeture; // the print error that ended the last job

// Pages count from 1. The page asked for may leave the range for a moment, for instance after the
// next-page button; it is brought back between 1 and sNbPages before a page is recorded.
static int16_t sPageDemandee, sPageCourante, sNbPages;
// sNbPagesPerime marks the page count as outdated. Whatever can move music from one page to
// another sets it, and the next pass then lays the score out and counts again.
static Boolean sImpressionEnCours, sEnregistrement, sNbPagesPerime;
static ProcApercuImpression sApercu;
static ProcToucheApercu sToucheApercu;
static ProcReglagesPageImpression sReglagesPage;
static SDoc *sDocumentApercu;
static Boolean sViaImage, sBrouillon;
static float sNiveauBrouillon = 0.5f;
static uint32_t sEmpreinteReglages;

// Gives 0 for an empty or too short handle, so callers treat 0 as "no value": a copy count below 1
// becomes 1. memcpy lets the offset be unaligned.
static int16_t Mot(Handle h, int32_t offset)
{
    int16_t v = 0;
    if (h && *h && GetTailleHandle(h) >= offset + 2)
        memcpy(&v, *h + offset, 2);
    return v;
}

// Writes nothing when the handle is too short; the record is never enlarged here.
static void EcritMot(Handle h, int32_t offset, int16_t v)
{
    if (h && *h && GetTailleHandle(h) >= offset + 2)
        memcpy(*h + offset, &v, 2);
}

// An unreadable record gives an empty rectangle, which callers detect by a right or bottom edge
// that is not above 0.
static Rect RectRecord(Handle h, int32_t offset)
{
    Rect r = {0, 0, 0, 0};
    if (h && *h && GetTailleHandle(h) >= offset + (Size)sizeof r)
        memcpy(&r, *h + offset, sizeof r);
    return r;
}

// ---------------------------------------------------------------------------
// Page setup and job dialogs

void RafraichitDocumentsApresMiseEnPage(void)
{
    for (WindowPtr w = GetFrontNonPaletteWindow(); w; w = CarboniseGetNextWindow(w)) {
        if (!EstFenetreDocument(w))
            continue;
        SDoc *doc = GetDocumentFromWindow(w);
        if (!doc || !doc->partitionCourante)
            continue;
        MarqueMiseAJourPartition(doc->partitionCourante, 7);
        // Outside the page view the printer's format shows only through the page-end markers, so
        // without them the window needs no redraw. In page view a document with paper of its own
        // is skipped, as its format does not come from the printer.
        if (!EstModePage(doc->partitionCourante)) {
            if (Prefs.IsMarqueurFinPage)
                RestaureFenetreDocument(doc);
        } else if (!doc->natif.papierPerso) {
            InvalideMiseEnPageDocument(doc);
            MarqueModifieEtRedessine(doc);
            RestaureFenetreDocument(doc);
        }
    }
}

// Reads PrError itself, so it has to be called before another print-manager call replaces the
// error.
static void AvertitGestionnaireFerme(void)
{
    Avertissement(GetFrontNonPaletteWindow(), false, "Can't open 'Printer Setup'.: Error # %d", (int)PrError());
}

Boolean DoPageSetup(void)
{
    if (!PrintRecord())
        return false;
    if (!OuvreGestionnaireImpression()) {
        AvertitGestionnaireFerme();
        return false;
    }
    SetCurseur(kCurseurNormal);
    const Boolean ok = PrStlDialog(PrintRecord());
    FermeGestionnaireImpression();
    if (ok) {
        // Copies of the record still carry the settings from before the dialog; they go before the
        // documents are refreshed, so that the refresh cannot use them.
        DisposePrintRecordCopies();
        RafraichitDocumentsApresMiseEnPage();
    }
    return ok;
}

// Null means cancelled or failed. Without the job dialog the record is accepted as it stands.
Handle DoPrintDialogs(Boolean hauteResolution, int16_t, Boolean dialogueTravail)
{
    SetCurseur(kCurseurNormal);
    Handle record = PrintRecord();
    if (!record)
        return nullptr;
    if (!OuvreGestionnaireImpression())
        return nullptr;
    const Boolean ok = dialogueTravail ? PrJobDialog(record) : true;
    FermeGestionnaireImpression();
    if (!ok)
        return nullptr;
    // The resolution is set after the dialog, because the user may have picked another printer in
    // it.
    if (hauteResolution)
        SetPrintRecordMaxResolution();
    else
        SetPrintRecordScreenResolution();
    // The record is asked for again, since the local handle was fetched before the resolution was
    // changed.
    return PrintRecord();
}

// ---------------------------------------------------------------------------
// Printer pages

Boolean OuvreImpressionPage(Handle record, int16_t orientation)
{
    // Only the first page opens the job; later pages find the port and go straight to the
    // orientation.
    if (!sPortImpression) {
        if (OuvreGestionnaireImpression()) {
            // With a null record and orientation 0, the call that follows serves to read the
            // port's own orientation into sOrientationTravail.
            sPortImpression = PrOpenDoc(PrintRecord(), nullptr);
            if (sPortImpression)
                PrSetOrientation(sPortImpression, nullptr, 0, &sOrientationTravail);
            else
                FermeGestionnaireImpression();
        }
        // When PrOpenDoc gave no port, the manager has already been closed above; only an open
        // port needs both closed here.
        if (PrError() != noErr) {
            if (sPortImpression) {
                PrCloseDoc(sPortImpression);
                sPortImpression = nullptr;
                FermeGestionnaireImpression();
            }
            return false;
        }
        if (!sPortImpression) {
            Collapse("Can't create printing port");
            return false;
        }
    }
    // An orientation of 0 stands for the job's own. It is set again for each page, otherwise a
    // landscape page would pass its orientation on to the next.
    PrSetOrientation(sPortImpression, record, orientation ? orientation : sOrientationTravail, nullptr);
    PrOpenPage(sPortImpression, nullptr);
    return PrError() == noErr;
}

// Returns 0 when the page was closed properly, else the printer's error. After an error no port is
// left, so a later close has nothing to report and the caller must keep this value.
int16_t ImprimePageImprimante(void)
{
    if (!sPortImpression) {
        Collapse("ImprimePageImprimante: Printer not open");
        return 0;
    }
    PrClosePage(sPortImpression);
    const int16_t erreur = PrError();
    if (erreur == noErr)
        return 0;
    Collapse("PrClosePage:Printer error : %d", (int)erreur);
    // The job goes with its port: nothing of it reaches the printer.
    PrCloseDoc(sPortImpression);
    sPortImpression = nullptr;
    FermeGestionnaireImpression();
    return erreur;
}

Boolean FermeImpressionDocument(void)
{
    sErreurFermeture = noErr;
    if (sPortImpression) {
        // Page orientations were written into the shared record while printing; the job's own goes
        // back before the port closes, so that the last page's does not stay there.
        PrSetOrientation(sPortImpression, PrintRecord(), sOrientationTravail, nullptr);
        PrCloseDoc(sPortImpression);
        sPortImpression = nullptr;
        int16_t erreur = PrError();
        if (erreur == noErr) {
            Handle record = PrintRecord();
            // A byte of 1 here marks a spooled job, which PrPicFile then has to send. The size is
            // tested first because a short record has no such byte.
            if (record && GetTailleHandle(record) > kPrintRecordSpool && (*record)[kPrintRecordSpool] == 1)
                PrPicFile(record, nullptr, nullptr, nullptr, nullptr);
            erreur = PrError();
            sErreurFermeture = erreur;
            FermeGestionnaireImpression();
            return erreur == noErr;
        }
        sErreurFermeture = erreur;
        // A cancelled job returns false like a failed one, but without an error message.
        if (erreur != kErreurAnnulationImpression)
            Collapse("PrCloseDoc : error %d", (int)erreur);
    }
    // Reached with no port open, or after a failed close. In the first case the result is false
    // while sErreurFermeture stays noErr, so a job cancelled before its first page counts as no
    // error.
    FermeGestionnaireImpression();
    return false;
}

// ---------------------------------------------------------------------------
// A document's own page format

static Boolean FacteursFormatPropre(SDoc *doc, float *fx, float *fy)
{
    *fx = *fy = 1.0f;
    // The factors stay at 1 for a document without paper of its own. Mode 1 uses the larger factor
    // in both directions; mode 2 keeps one for each direction.
    const uint8_t mode = doc ? doc->natif.papierPerso : 0;
    if (mode != 1 && mode != 2)
        return false;
    PageSetup propre;
    memset(&propre, 0, sizeof propre);
    GetPageSetupDocument(doc, &propre);
    Handle record = PrintRecord();
    const Rect page = RectRecord(record, kPrintRecordPage);
    const int16_t resolution = Mot(record, kPrintRecordResolutionV);
    // These values are divisors or sizes, and a zero in any of them would make the factors
    // meaningless. Both are still 1 on this return.
    if (propre.resolutionV <= 0 || page.right <= 0 || page.bottom <= 0 || resolution <= 0)
        return false;
    // Brings the document's page to the printer's resolution before comparing. A page 2304 units
    // wide at 576 dpi is 1200 wide at 300 dpi; against a printer page of 2400 the factor is 0.5.
    const float rapport = (float)resolution / (float)propre.resolutionV;
    *fx = (float)propre.page.right * rapport / (float)page.right;
    *fy = (float)propre.page.bottom * rapport / (float)page.bottom;
    if (mode == 1)
        *fx = *fy = *fx > *fy ? *fx : *fy;
    return *fx > 0.0f && *fy > 0.0f;
}

void AjusteRectFormatPropre(SDoc *doc, Rect *rect)
{
    float fx, fy;
    if (!rect || !FacteursFormatPropre(doc, &fx, &fy))
        return;
    // The top-left corner stays and the size is divided by the factors: with fx = 2, a width of
    // 2400 becomes 1200.
    rect->right = (int16_t)(rect->left + (int32_t)((float)(rect->right - rect->left) / fx));
    rect->bottom = (int16_t)(rect->top + (int32_t)((float)(rect->bottom - rect->top) / fy));
}

void AjusteRectFormatPropreExport(SDoc *doc, Rect *rect) { AjusteRectFormatPropre(doc, rect); }

// A recorded page is never stretched: it is fitted into the rectangle with
// one factor, keeping its top-left. A page of the printer's own shape fills
// it as before; a page of another shape (a landscape page of the score's own
// on the printer's portrait sheet) keeps its proportions.
void AjusteRectProportionsPage(Handle picture, Rect *rect)
{
    if (!picture || !rect)
        return;
    Rect cadre;
    TeloGetPicFrame(picture, &cadre);
    // A landscape picture of 3300 x 2550 in a portrait rectangle of 2550 x 3300 compares 2550 x
    // 2550 with 3300 x 3300. The width governs, and the height becomes 2550 x 2550 / 3300 = 1970.
    const int32_t l = cadre.right - cadre.left, h = cadre.bottom - cadre.top;
    const int32_t lc = rect->right - rect->left, hc = rect->bottom - rect->top;
    // An empty picture or target is left as it is, which also keeps the divisions below away from
    // 0.
    if (l <= 0 || h <= 0 || lc <= 0 || hc <= 0)
        return;
    // Compare lc/l with hc/h without rounding: the smaller ratio governs.
    if ((int64_t)lc * h <= (int64_t)hc * l)
        rect->bottom = (int16_t)(rect->top + (int32_t)((int64_t)lc * h / l));
    else
        rect->right = (int16_t)(rect->left + (int32_t)((int64_t)hc * l / h));
}

Boolean GetEchellesFormatPropre(SDoc *doc, float *facteurH, float *facteurV)
{
    float fx = 1.0f, fy = 1.0f;
    const Boolean propre = FacteursFormatPropre(doc, &fx, &fy);
    // The helper can return false after computing a factor that is not positive, so both are set
    // to 1 again before they are handed out.
    if (!propre)
        fx = fy = 1.0f;
    if (facteurH)
        *facteurH = fx;
    if (facteurV)
        *facteurV = fy;
    return propre;
}

// ---------------------------------------------------------------------------
// Recording and printing one page

Boolean EstImpressionEnCours(void) { return sImpressionEnCours; }
Boolean GetEnregistrementPageImpression(void) { return sEnregistrement; }

void SetImpressionViaImage(Boolean viaImage) { sViaImage = viaImage; }

void SetImpressionBrouillon(Boolean brouillon, float niveau)
{
    sBrouillon = brouillon;
    // The level runs from 0, which changes nothing, to 1, which turns every colour white. It is
    // stored even when draft is off.
    sNiveauBrouillon = niveau < 0.0f ? 0.0f : niveau > 1.0f ? 1.0f : niveau;
}

Boolean GetImpressionBrouillon(float *niveau)
{
    if (niveau)
        *niveau = sNiveauBrouillon;
    return sBrouillon;
}

// The run of pages being recorded: its document, the view state before
// its first page (put back when it ends), and whether a page of it was
// recorded.
struct SeriePages {
    // Null when no run is open; a page belongs to the run only when its document is this one.
    SDoc *doc;
    // Tells whether etat holds a view to restore. It is set by the first page recorded, not when
    // the run starts.
    Boolean etatPris;
    Boolean pageEnregistree;
    EtatVue etat;
};
static SeriePages sSerie;
// True only while the second or a later page of a run is being drawn, so that the drawing can keep
// the layout made for the page before.
static Boolean sPageSuivanteSerie;

// An open run is ended first, which gives its document its view back before the shared state is
// used for another.
void DebutSeriePagesApercu(SDoc *doc)
{
    FinSeriePagesApercu();
    sSerie.doc = doc;
}

void FinSeriePagesApercu(void)
{
    SDoc *doc = sSerie.doc;
    // What is needed is copied out and the run is cleared before the view is restored. Restoring
    // may draw, and that drawing must not find a run still open.
    const Boolean remet = doc && sSerie.etatPris;
    const EtatVue etat = sSerie.etat;
    memset(&sSerie, 0, sizeof sSerie);
    sPageSuivanteSerie = false;
    if (remet)
        SetEtatVue(doc, &etat);
}

Boolean PageSuivanteSerieApercu(void) { return sPageSuivanteSerie; }

static float EchelleReglages(const ReglagesPartition *reglages)
{
    const float s = reglages ? reglages->echelle : 1.0f;
    // The floor of 0.1 keeps the page frame, which is divided by this value, from growing without
    // limit or being divided by 0.
    return s >= 0.1f ? s : 0.1f;
}

// Returns what the drawing callback returned. When no port or picture can be made, it returns 0
// and leaves the preview picture empty; callers test that picture, since 0 alone does not tell a
// failure.
int16_t EnregistrePageApercu(SDoc *doc, void *donnees, PageSetup *infos, ProcDessinePageImpression dessinePage,
                             ProcReglagesPageImpression reglagesPage, int16_t page, int16_t nbPages)
{
    if (!infos || !dessinePage)
        return 0;
    ReglagesPartition *reglages = reglagesPage ? reglagesPage(doc, page) : nullptr;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    GrafPtr port = CarboniseCreatePort();
    if (port)
        _SetPort(port);
    KillPicturePreview();
    Rect cadre = infos->page;
    // The frame grows as the scale shrinks: at 0.5, a page 2400 wide is recorded in a frame of
    // 4800, and playing it into the page's rectangle halves the drawing.
    DivideRectByScale(&cadre, EchelleReglages(reglages));
    Handle picture = port ? OpenPicture(&cadre) : nullptr;
    if (!picture) {
        Collapse("Can't create preview");
        _SetPort(avant);
        if (port)
            CarboniseDisposePort(port);
        return 0;
    }
    reglages = reglagesPage ? reglagesPage(doc, page) : nullptr;
    PageSetup pages[2];
    pages[0] = *infos;
    pages[0].page = cadre;
    pages[1] = pages[0];
    // Lets drawing code find out, through GetEnregistrementPageImpression, that it draws for a
    // recording and not for the window.
    sEnregistrement = true;
    sPageCourante = page;
    // The music metrics flag and the resolution are global. Both are saved and put back after the
    // callback, or the window would go on with the values of the printed page.
    const uint8_t metrique = GetDrapeauMetriqueMusique();
    SetDrapeauMetriqueMusique(1);
    const int16_t resolution = GetResolution();
    int16_t resultat;
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    EtatVue etat;
    memset(&etat, 0, sizeof etat);
    // A page of a run keeps the view in its page state for the next one.
    const Boolean serie = partition && sSerie.doc == doc;
    if (partition) {
        // The score's drawing finds its port through the document: the
        // recording port stands in for the window's while the page draws.
        GrafPtr offscreenAvant = doc->offscreenDocument;
        doc->offscreenDocument = port;
        // A lone page saves the view each time. In a run only the first page does, because the
        // later ones find the view already changed.
        if (!serie || !sSerie.etatPris) {
            GetEtatVue(doc, &etat);
            if (serie) {
                sSerie.etat = etat;
                sSerie.etatPris = true;
            }
        }
        sPageSuivanteSerie = serie && sSerie.pageEnregistree;
        (*partition)->resolutionMiseEnPage = pages[0].resolutionH;
        // Zoom, view, margins and resolution are all set before the staves' geometry is computed
        // again, and the callback draws with that geometry.
        SetZoomPartition(partition, 72.0f);
        SetModeAffichage(partition, kVueMiseEnPage);
        // The margins take a page number counted from 0, while the rest of this function counts
        // from 1.
        CalculeMargesPage(reglages, (int16_t)(page - 1), &pages[0], &pages[1]);
        SetResolution(pages[0].resolutionH);
        RecalculeGeometriePortees(partition);
        resultat = dessinePage(doc, reglages, donnees, page, page, nbPages, pages);
        sPageSuivanteSerie = false;
        if (serie)
            sSerie.pageEnregistree = true;
        doc->offscreenDocument = offscreenAvant;
    } else {
        // Without a score there is no view or staff geometry to prepare; the callback draws
        // directly at the page's resolution.
        SetResolution(pages[0].resolutionH);
        resultat = dessinePage(doc, reglages, donnees, page, page, nbPages, pages);
    }
    SetResolution(resolution);
    SetDrapeauMetriqueMusique(metrique);
    sEnregistrement = false;
    // The picture is closed while its port is still current. Only then does the former port
    // return, and the recording port is disposed of last.
    ClosePicture();
    SetPicturePreview(picture);
    _SetPort(avant);
    CarboniseDisposePort(port);
    // The view goes back only once the page is recorded: putting it back
    // may lay the window out and draw its score, which must reach the
    // window, not the printed page.
    if (partition && !serie)
        SetEtatVue(doc, &etat);
    return resultat;
}

void EclaircitImageBrouillon(GrafPtr image, int16_t largeur, int16_t hauteur, float niveau)
{
    Rect bornes;
    uint32_t octetsLigne = 0;
    uint16_t profondeur = 0;
    uint8_t *pixels = image ? (uint8_t *)TeloGetInfoOffscreen(image, &bornes, &octetsLigne, &profondeur) : nullptr;
    if (!pixels || profondeur != 32)
        return;
    // Each row is found through octetsLigne, because a row in memory may be longer than largeur x
    // 4 bytes.
    for (int16_t y = 0; y < hauteur; y++)
        EclaircitPixelsBrouillon(pixels + (size_t)y * octetsLigne, (size_t)largeur, niveau);
}

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The multiplier m for which c + ((255 - c) x m) / 65536 (truncated) gives
// every value of the table, when one near the level does; 0 when none.
static uint32_t MultiplicateurBrouillon(const uint8_t table[256], float niveau)
{
    // At level 0.5 the first try, 32768, already fits: for c = 0, 255 x 32768 / 65536 truncates to
    // 127, the same as the table.
    const int64_t centre = (int64_t)((double)niveau * 65536.0);
    for (int64_t d = 0; d <= 8; d++)
        for (const int64_t m : {centre + d, centre - d}) {
            // The vector code multiplies unsigned 16-bit values, so a larger multiplier cannot be
            // used. Level 1 gives 65536, finds no exact neighbour below it and is left to the
            // plain loop.
            if (m < 0 || m > 65535)
                continue;
            bool juste = true;
            for (int c = 0; c < 256 && juste; c++)
                juste = c + (int)(((255 - c) * m) >> 16) == table[c];
            if (juste)
                return (uint32_t)m;
        }
    // Level 0 also ends with 0, because its exact multiplier is 0. The caller's plain loop handles
    // both cases with the same table.
    return 0;
}

void EclaircitPixelsBrouillon(uint8_t *pixels, size_t n, float niveau)
{
    // One table for the 256 values: the same truncation for every byte.
    uint8_t table[256];
    for (int c = 0; c < 256; c++)
        table[c] = (uint8_t)((float)c + (float)(255 - c) * niveau);
    size_t i = 0;
#if defined(__SSE2__)
    // Where an integer multiplier gives the table exactly, four pixels at a
    // time: each colour byte lightened, the fourth byte kept.
    const uint32_t m = MultiplicateurBrouillon(table, niveau);
    if (m) {
        const __m128i zero = _mm_setzero_si128(), blanc = _mm_set1_epi16(255);
        const __m128i facteur = _mm_set1_epi16((short)(uint16_t)m);
        const __m128i couleurs = _mm_set1_epi32(0x00FFFFFF);
        // i and pixels advance together, so the loop after this block carries on at the first
        // pixel not yet done.
        for (; i + 4 <= n; i += 4, pixels += 16) {
            const __m128i v = _mm_loadu_si128((const __m128i *)pixels);
            // Bytes are widened to 16 bits, two pixels in each half, to leave room for the
            // multiplication.
            __m128i bas = _mm_unpacklo_epi8(v, zero), haut = _mm_unpackhi_epi8(v, zero);
            // _mm_mulhi_epu16 keeps the upper 16 bits of the product, which is the division by
            // 65536 that MultiplicateurBrouillon checked for all 256 values.
            bas = _mm_add_epi16(bas, _mm_mulhi_epu16(_mm_sub_epi16(blanc, bas), facteur));
            haut = _mm_add_epi16(haut, _mm_mulhi_epu16(_mm_sub_epi16(blanc, haut), facteur));
            // The sums never exceed 255, so the saturation of the packing changes no value.
            const __m128i r = _mm_packus_epi16(bas, haut);
            _mm_storeu_si128((__m128i *)pixels,
                             _mm_or_si128(_mm_and_si128(r, couleurs), _mm_andnot_si128(couleurs, v)));
        }
    }
#endif
    // Takes the zero to three pixels left over, or all of them when no multiplier was found or
    // SSE2 is absent. The fourth byte is not written.
    for (; i < n; i++, pixels += 4) {
        pixels[0] = table[pixels[0]];
        pixels[1] = table[pixels[1]];
        pixels[2] = table[pixels[2]];
    }
}

// The paper a recorded page asks for when the score's settings name no
// orientation: a page of the score's own goes on paper of its shape
// (landscape when wider than tall); a page of the printer's own keeps the
// job's orientation.
static int16_t OrientationPageEnregistree(SDoc *doc, Handle picture, int16_t orientation)
{
    // An orientation named by the settings wins over the page's shape.
    if (orientation != 0 || !picture || !doc || !doc->natif.papierPerso)
        return orientation;
    Rect cadre;
    TeloGetPicFrame(picture, &cadre);
    const int32_t l = cadre.right - cadre.left, h = cadre.bottom - cadre.top;
    if (l <= 0 || h <= 0)
        return orientation;
    // 2 is landscape and 1 portrait; a square page goes on portrait paper.
    return l > h ? 2 : 1;
}

// Where a recorded page goes on the open printer page: the record's page
// rectangle (its orientation applied), fitted to a page format of the
// document's own and to the page's proportions.
static Rect CiblePageImprimante(Handle picture)
{
    // Valid only once OuvreImpressionPage has applied the page's orientation to the record; read
    // earlier, the rectangle could still have the shape of the page before.
    Rect cible = RectRecord(PrintRecord(), kPrintRecordPage);
    AjusteRectFormatPropre(sDocumentApercu, &cible);
    AjusteRectProportionsPage(picture, &cible);
    return cible;
}

// Returns -1 when the page could not be opened, else the result of closing it.
static int16_t ImprimePageDirecte(Handle picture, int16_t orientation)
{
    Handle record = PrintRecord();
    orientation = OrientationPageEnregistree(sDocumentApercu, picture, orientation);
    if (!OuvreImpressionPage(record, orientation))
        return -1;
    const Rect cible = CiblePageImprimante(picture);
    BackColor(kCouleurBlanche);
    DrawUTFPicture(picture, &cible);
    return ImprimePageImprimante();
}

// The page through an image: the picture is played into an offscreen of
// the printer's page at the printer's resolution, where the direct path
// would draw it, and the image is copied pixel for pixel onto the page.
// The document's page rectangle (576 dpi for a page of its own) sizes
// nothing here. Without room for the image the page prints directly.
static int16_t ImprimePageImage(Handle picture, int16_t orientation)
{
    // Set before the page opens, because the record's page rectangle read below gives the size of
    // the image in pixels.
    SetPrintRecordMaxResolution();
    orientation = OrientationPageEnregistree(sDocumentApercu, picture, orientation);
    if (!OuvreImpressionPage(PrintRecord(), orientation))
        return -1;
    const Rect page = RectRecord(PrintRecord(), kPrintRecordPage);
    const Rect cible = CiblePageImprimante(picture);
    // The sizes are computed in 32 bits and checked against SHRT_MAX before the casts, since the
    // offscreen takes 16-bit sizes.
    const int32_t largeur = (int32_t)page.right - page.left, hauteur = (int32_t)page.bottom - page.top;
    GrafPort *image = largeur > 0 && hauteur > 0 && largeur <= SHRT_MAX && hauteur <= SHRT_MAX
                          ? TeloCreatePortOffscreen((int16_t)largeur, (int16_t)hauteur, 32)
                          : nullptr;
    if (!image) {
        Collapse("Can't create the page image: the page prints without it");
        BackColor(kCouleurBlanche);
        DrawUTFPicture(picture, &cible);
        return ImprimePageImprimante();
    }
    GrafPtr avant = nullptr;
    GetPort(&avant);
    const Rect r = {0, 0, (int16_t)hauteur, (int16_t)largeur};
    Rect dessin = cible;
    // The image starts at 0,0 while the page rectangle may not: with a page starting at 30, a
    // target starting at 30 moves to 0. Copying the image back to the page rectangle undoes the
    // shift.
    _OffsetRect(&dessin, (int16_t)-page.left, (int16_t)-page.top);
    _SetPort(image);
    BackColor(kCouleurBlanche);
    EraseRect(&r);
    DrawUTFPicture(picture, &dessin);
    // Lightening works on finished pixels, so it comes after the picture is drawn and before the
    // image is copied to the page.
    if (sBrouillon)
        EclaircitImageBrouillon(image, (int16_t)largeur, (int16_t)hauteur, sNiveauBrouillon);
    _SetPort(avant);
    // CopyBits tints what it copies with the current colours; black on white leaves the image's
    // colours unchanged.
    ForeColor(kCouleurNoire);
    BackColor(kCouleurBlanche);
    CopyBits(GetPortBitMapForCopyBits(image), GetPortBitMapForCopyBits((GrafPtr)&sPortImpression->port), &r, &page,
             srcCopy, nullptr);
    TeloClosePortOffscreen(image);
    return ImprimePageImprimante();
}

// rectPage only has to be present; the target comes from the print record.
int16_t ImprimePageEnregistree(Handle picture, int16_t orientation, const Rect *rectPage)
{
    if (!picture || !rectPage)
        return -1;
    // Draft always takes the image path, because the lightening needs pixels to work on.
    if (!sViaImage && !Prefs.ImprimerViaImage && !sBrouillon)
        return ImprimePageDirecte(picture, orientation);
    return ImprimePageImage(picture, orientation);
}

// ---------------------------------------------------------------------------
// The print job

// The job's title: the document's file name without its extension.
static void NommeTravail(SDoc *doc)
{
    if (!doc) {
        TeloSetPrJobName(kNomTravailSansDocument);
        return;
    }
    if (!doc->titre[0]) {
        // A score not saved yet goes by its title, the first line of its
        // title block, else by the name its window shows.
        const char *brut = GetTexteBrut(doc->natif.titres[0].texte);
        // strnlen stops at the field's size, so a text that fills it without a final zero is not
        // read past its end.
        std::string nom = brut ? std::string(brut, strnlen(brut, sizeof doc->natif.titres[0].texte)) : "";
        // Without a line break find_first_of gives npos and substr keeps the whole text;
        // "Sonata\rOp. 2" gives "Sonata".
        nom = nom.substr(0, nom.find_first_of("\r\n"));
        while (!nom.empty() && nom.back() == ' ')
            nom.pop_back();
        const size_t debut = nom.find_first_not_of(' ');
        nom = debut == std::string::npos ? "" : nom.substr(debut);
        if (nom.empty()) {
            const char *sansTitre = GetChaineApp(kChaineSansTitre);
            nom = sansTitre && *sansTitre ? sansTitre : "Untitled";
        }
        TeloSetPrJobName(nom.c_str());
        return;
    }
    const char *slash = strrchr(doc->titre, '/');
    // Both buffers are as large as the full path, so either part of the name fits.
    char base[sizeof doc->titre], extension[sizeof doc->titre];
    SepareNomExtension(slash ? slash + 1 : doc->titre, base, extension);
    TeloSetPrJobName(base);
}

// The chosen range now belongs to the application: the record asks the
// printer for every page it is given, in the header and in its range value,
// so that the pages are not chosen a second time at the printer.
static void RendPlageEntiere(Handle record)
{
    // The caller has to read the chosen first and last page before this call, which overwrites
    // them with 1 and 9999.
    EcritMot(record, kPrintRecordPremierePage, 1);
    EcritMot(record, kPrintRecordDernierePage, kPageComptage);
    // The range value is written only when the printer's choices already include one.
    if (WinterPrFindChoiceValue(record, "page-range", false))
        WinterPrSetChoiceValueByName(record, "page-range", "1-9999");
}

static Boolean EstPaysage(const Rect &r) { return r.right - r.left > r.bottom - r.top; }

// ---------------------------------------------------------------------------
// The preview of the print job

namespace {

// The field delay is in ticks of a sixtieth of a second, so 60 is one second; the export
// resolution is in dots per inch.
enum { kDelaiChampApercu = 60, kResolutionExportApercu = 300 };

// Holds one preview session. infos stays the page as the document gives it; turning a page to its
// orientation is done on copies, so that one page's orientation does not reach the next.
struct Apercu {
    SDoc *doc;
    void *donnees;
    ProcDessinePageImpression dessine;
    ProcReglagesPageImpression reglages;
    PageSetup infos;
    DialogPtr dialogue;
    ContexteDialogue contexte;
    int16_t suivante;
};

// Set when a key or the overlay asks for another page or a new recording:
// the loop then ends its pass.
Boolean sPasseFinie;
// The overlay switch: the overlay's editing handles shown.
Boolean sSurimpression;

// The preview's keys: the caller's key procedure first (a page of 0 or more
// is shown again, recorded anew), then the command-key zoom.
Boolean FiltreClavierApercu(ContexteDialogue *contexte, EventRecord *evenement, int16_t *)
{
    if (!evenement || (evenement->what != keyDown && evenement->what != autoKey))
        return false;
    if (sToucheApercu) {
        // A negative answer means the key was not taken, and the zoom keys below get their turn.
        const int16_t page =
            sToucheApercu(sDocumentApercu, sPageDemandee, contexte ? contexte->dialogue : nullptr, evenement);
        if (page >= 0) {
            if (sDocumentApercu)
                MarqueDocumentModifie(sDocumentApercu, 0);
            sPageDemandee = page;
            sNbPagesPerime = true;
            sPasseFinie = true;
            return true;
        }
    }
    if (!(evenement->modifiers & cmdKey))
        return false;
    return ToucheZoomApercu(evenement);
}

void DessineItemApercuImpression(DialogPtr, int16_t) { DessineApercu(); }

// The draft levels of the draft menu, the last one printing without draft.
const float kNiveauxBrouillon[] = {0.3f, 0.4f, 0.5f, 0.6f, 0.8f, 0.0f};
constexpr int16_t kNbNiveauxBrouillon = (int16_t)(sizeof kNiveauxBrouillon / sizeof kNiveauxBrouillon[0]);

// The draft menu entry of a level (1 and up; the last for no draft).
int16_t EntreeBrouillon(Boolean brouillon, float niveau)
{
    if (brouillon)
        for (int16_t i = 0; i + 1 < kNbNiveauxBrouillon; i++)
            if (niveau > kNiveauxBrouillon[i] - 0.01f && niveau < kNiveauxBrouillon[i] + 0.01f)
                return (int16_t)(i + 1);
    return kNbNiveauxBrouillon;
}

void TexteBrouillon(int16_t entree, char *texte, size_t taille)
{
    if (entree < 1 || entree >= kNbNiveauxBrouillon)
        snprintf(texte, taille, "No Draft");
    else
        snprintf(texte, taille, "Draft %d %%", (int)(kNiveauxBrouillon[entree - 1] * 100.0f + 0.5f));
}

// The draft level button: the current level on a pop-up face.
void DessineItemBrouillon(DialogPtr dialogue, int16_t item)
{
    char texte[32];
    TexteBrouillon(EntreeBrouillon(sBrouillon, sNiveauBrouillon), texte, sizeof texte);
    DessineBoutonItem(dialogue, item, texte);
}

// The draft menu at the mouse; true when the level changed.
Boolean ChoisitNiveauBrouillon(void)
{
    MenuHandle menu = CreeMenuTemporaireSouris();
    if (!menu)
        return false;
    for (int16_t i = 1; i <= kNbNiveauxBrouillon; i++) {
        char texte[32];
        TexteBrouillon(i, texte, sizeof texte);
        AjouteItemMenu(menu, texte, false);
    }
    const int16_t avant = EntreeBrouillon(sBrouillon, sNiveauBrouillon);
    const int16_t choix = PopupMenuSouris(menu, avant);
    DisposeMenuTemporaire(menu);
    // Picking the entry already in force counts as no change, which saves a redraw.
    if (choix < 1 || choix > kNbNiveauxBrouillon || choix == avant)
        return false;
    const float niveau = kNiveauxBrouillon[choix - 1];
    // The "No Draft" entry has level 0: it switches draft off but keeps the last real level
    // instead of storing 0.
    SetImpressionBrouillon(niveau > 0.0f, niveau > 0.0f ? niveau : sNiveauBrouillon);
    return true;
}

void OrientePage(ReglagesPartition *reglages, PageSetup *page)
{
    const int16_t orientation = reglages ? (int16_t)(reglages->orientation & 0xFFFF) : 0;
    const Boolean paysage = page->page.right - page->page.left > page->page.bottom - page->page.top;
    // 0 leaves the page as it is. Otherwise the edges are swapped only when the shape differs: a
    // page of 2400 x 3000 with orientation 2 becomes 3000 x 2400.
    if (orientation != 0 && orientation != (paysage ? 2 : 1)) {
        const int16_t x = page->page.bottom;
        page->page.bottom = page->page.right;
        page->page.right = x;
    }
}

// Records the shown page and sets the preview up for it.
void MontrePageApercu(Apercu *a)
{
    if (sNbPagesPerime) {
        if (a->doc)
            InvalideMiseEnPageDocument(a->doc);
        PageSetup comptage[2] = {a->infos, a->infos};
        const int16_t r = EnregistrePageApercu(a->doc, a->donnees, comptage, a->dessine, a->reglages, kPageComptage,
                                               kPageComptage);
        // The counting pass answers with the count made negative: -12 means 12 pages. A positive
        // answer counts as one page and 0 as none.
        sNbPages = (int16_t)(r < 0 ? -r : r > 0 ? 1 : 0);
        sNbPagesPerime = false;
    }
    // The upper bound comes first and the lower one second, so that a count of 0 still leaves page
    // 1.
    if (sPageDemandee > sNbPages)
        sPageDemandee = sNbPages;
    if (sPageDemandee < 1)
        sPageDemandee = 1;
    TextFont(0);
    TextSize(9);
    SetNombreItem(a->dialogue, kItemApercuNbPages, sNbPages);
    // The settings are asked for only after the page number is settled, since they may differ from
    // page to page.
    ReglagesPartition *reglages = a->reglages ? a->reglages(a->doc, sPageDemandee) : nullptr;
    PageSetup page[2] = {a->infos, a->infos};
    OrientePage(reglages, &page[0]);
    page[1] = page[0];
    SetDessinApercu(true);
    a->suivante = EnregistrePageApercu(a->doc, a->donnees, page, a->dessine, a->reglages, sPageDemandee, sNbPages);
    SetDessinApercu(false);
    SetSurimpressionApercu(sApercu, &page[0], sSurimpression);
    InitialiseGeometrieApercu(a->dialogue, kItemApercuDessin, kItemApercuZoom, a->doc, reglages, &page[0].page,
                              &page[0].page, page[0].resolutionH, page[0].resolutionV, sPageDemandee);
    SetNombreItem(a->dialogue, kItemApercuPage, sPageDemandee);
    SetCurseur(kCurseurNormal);
    ActiveItem(a->dialogue, kItemApercuSuivante, sPageDemandee < sNbPages);
    ActiveItem(a->dialogue, kItemApercuPrecedente, sPageDemandee > 1);
}

// The page setup of the shown page at the export resolution.
PageSetup InfosExportApercu(const Apercu *a)
{
    PageSetup p = a->infos;
    // A missing resolution is taken as 72, which also avoids dividing by 0.
    const int16_t rh = p.resolutionH > 0 ? p.resolutionH : 72, rv = p.resolutionV > 0 ? p.resolutionV : 72;
    // The product is made in 32 bits: 4608 x 300 = 1382400 does not fit 16 bits, while the result
    // at 576 dpi, 2400, does.
    p.page.left = (int16_t)((int32_t)p.page.left * kResolutionExportApercu / rh);
    p.page.right = (int16_t)((int32_t)p.page.right * kResolutionExportApercu / rh);
    p.page.top = (int16_t)((int32_t)p.page.top * kResolutionExportApercu / rv);
    p.page.bottom = (int16_t)((int32_t)p.page.bottom * kResolutionExportApercu / rv);
    p.resolutionH = p.resolutionV = kResolutionExportApercu;
    return p;
}

void ExporteDepuisApercu(Apercu *a, Boolean toutes)
{
    char nom[kLongueurCheminMax + 1];
    int32_t format = 0;
    if (!ChoisitFichierExportGraphique(a->doc, nom, &format, 0))
        return;
    const PageSetup infos = InfosExportApercu(a);
    if (toutes)
        ExporteSerieGraphique(a->doc, a->donnees, a->dessine, a->reglages, &infos, format, nom, 1, sNbPages);
    else
        ExporteSerieGraphique(a->doc, a->donnees, a->dessine, a->reglages, &infos, format, nom, sPageDemandee,
                              sPageDemandee);
    // The export laid the score out at its own resolution, so the preview has to lay it out and
    // count again.
    sNbPagesPerime = true;
}

// The preview loop: the item that ended it (print, print this page done,
// cancel).
int16_t BoucleApercu(Apercu *a)
{
    a->dialogue = OuvreDialogOnFrontWindow(GetFrontNonPaletteWindow(), kDialogueApercu, 3, true, false, true,
                                           &a->contexte);
    // When the dialog cannot be opened the job goes on as if Print had been chosen, without a
    // preview.
    if (!a->dialogue)
        return kItemApercuImprime;
    DialogPtr d = a->dialogue;
    a->contexte.filtre = FiltreClavierApercu;
    SetDialogCancelItem(d, kItemApercuAnnule);
    InstalleMoletteApercu(d);
    if (a->doc && a->doc->titre[0]) {
        char base[sizeof a->doc->titre], extension[sizeof a->doc->titre];
        const char *slash = strrchr(a->doc->titre, '/');
        SepareNomExtension(slash ? slash + 1 : a->doc->titre, base, extension);
        SetTitreDialogue(d, base);
    } else {
        SetTitreDialogue(d, GetChaineApp(kChaineSansTitre));
    }
    InstalleControlesApercu(d, kItemApercuZoom, kItemApercuAscenseurH, kItemApercuAscenseurV);
    DefAfficheItem(d, kItemApercuDessin, (ControlUserItemProcPtr)DessineItemApercuImpression);
    MiseEnPageDialogueApercu(d);
    // The overlay box is shown only when the caller supplied an overlay procedure.
    MontreItem(d, kItemApercuSurimpression, sApercu != nullptr);
    SetValeurItem(d, kItemApercuSurimpression, sSurimpression);
    DefAfficheItem(d, kItemApercuNiveauBrouillon, (ControlUserItemProcPtr)DessineItemBrouillon);
    // The light interface exports nothing from the preview.
    if (GetModeLight())
        MontreListeItemsVar(d, 0, (int)kItemApercuExportePage, (int)kItemApercuExporteTout, kFinListeItems);
    sPageDemandee = 1;
    // Following the page's handles lays the score out at the printed size;
    // the window gets its own view back when the preview closes, so that it
    // never draws the printed size behind the dialogs that follow.
    EtatVue vueFenetre;
    GetEtatVue(a->doc, &vueFenetre);
    int16_t fin = 0;
    // Each pass of the outer loop records the page anew. The inner loop handles events on that
    // recording until something makes it outdated or the preview ends.
    while (!fin) {
        MontrePageApercu(a);
        // Both delays start afresh with each pass, after the two number fields have been filled
        // in.
        uint32_t depuisPage = TickCount(), depuisNb = TickCount();
        Boolean passe = true;
        while (passe && !fin) {
            int16_t item = 0;
            Point souris = {0, 0};
            EventRecord evenement;
            BoucleDialogueModale(&a->contexte, &item, &souris, &evenement);
            ReglagesPartition *reglages = a->reglages ? a->reglages(a->doc, sPageDemandee) : nullptr;
            // The true argument asks for tracking without a click. When no handle, header or
            // footer band or overlay element takes the mouse, the normal cursor returns.
            if (!SuitPoigneeApercu(d, reglages, true, sPageDemandee) && !ClicBandeEntetePied(reglages, true) &&
                SuitSurimpressionApercu(true) != 1)
                SetCurseur(kCurseurNormal);
            // Raised by the key filter while the modal loop was running; it is lowered here so
            // that it ends one pass only.
            if (sPasseFinie) {
                sPasseFinie = false;
                passe = false;
            }
            uint32_t empreinte = 0;
            // Compares a fingerprint of all the preferences with the last one seen, so that a
            // change made anywhere, not just in this dialog, has the page recorded again.
            MD5Fold(&Prefs, (uint32_t)sizeof Prefs, &empreinte);
            if (empreinte != sEmpreinteReglages) {
                sEmpreinteReglages = empreinte;
                passe = false;
            }
            switch (item) {
            case kItemApercuImprime:
            case kItemApercuAnnule: fin = item; break;
            case kItemApercuImprimePage: {
                Handle record = DoPrintDialogs(true, 1, true);
                if (!record)
                    break;
                int16_t copies = Mot(record, kPrintRecordCopies);
                if (copies < 1)
                    copies = 1;
                ReglagesPartition *r = a->reglages ? a->reglages(a->doc, sPageDemandee) : nullptr;
                PageSetup page = a->infos;
                OrientePage(r, &page);
                const int16_t orientation = r ? (int16_t)(r->orientation & 0xFFFF) : 0;
                // The picture on show is the one printed: nothing is recorded again, and each copy
                // plays the same picture.
                Handle picture = GetPicturePreview();
                int16_t erreur = picture ? 0 : memFullErr;
                for (int16_t c = 0; c < copies && erreur == 0; c++)
                    erreur = ImprimePageEnregistree(picture, orientation, &page.page);
                // The page leaves as a job of its own and the preview stays
                // for the next one; a failure ends the command.
                if (!FermeImpressionDocument() || erreur != 0)
                    fin = kItemApercuImprimePage;
                break;
            }
            case kItemApercuPrecedente:
                // May give 0; MontrePageApercu brings the number back into range.
                sPageDemandee = (int16_t)(sPageDemandee - 1);
                passe = false;
                break;
            case kItemApercuSuivante:
                sPageDemandee = (int16_t)(sPageDemandee + 1);
                passe = false;
                break;
            case kItemApercuDessin:
                if (SuitPoigneeApercu(d, reglages, false, sPageDemandee)) {
                    sNbPagesPerime = true;
                    passe = false;
                } else if (ClicBandeEntetePied(reglages, false)) {
                    sNbPagesPerime = true;
                    passe = false;
                } else {
                    const int16_t r = SuitSurimpressionApercu(false);
                    // Handled: the page is recorded anew; declined: only
                    // the pages are counted again.
                    if (r == 1)
                        passe = false;
                    else if (r == 2)
                        sNbPagesPerime = true;
                }
                break;
            case kItemApercuNiveauBrouillon:
                if (ChoisitNiveauBrouillon()) {
                    SetValeurItem(d, kItemApercuBrouillon, sBrouillon);
                    RedessineItem(d, kItemApercuNiveauBrouillon);
                    RedessineApercuSiOuvert();
                }
                break;
            case kItemApercuSurimpression:
                InverseCaseItem(d, kItemApercuSurimpression);
                sSurimpression = GetValeurItem(d, kItemApercuSurimpression) != 0;
                SetSurimpressionApercu(sApercu, &a->infos, sSurimpression);
                passe = false;
                break;
            case kItemApercuExportePage:
            case kItemApercuExporteTout:
                ExporteDepuisApercu(a, item == kItemApercuExporteTout);
                passe = false;
                break;
            case kItemApercuReglages:
                if (reglages && DialogueReglagesPartition(a->doc, reglages, 0, 1)) {
                    LimiteMargesApercu(reglages);
                    // The dialog may have changed the page format, so the base page is read again
                    // before the next recording.
                    if (a->doc)
                        GetPageSetupDocument(a->doc, &a->infos);
                    sNbPagesPerime = true;
                    passe = false;
                }
                break;
            case kItemApercuMiseEnPage:
                if (DoPageSetup()) {
                    MiseEnPageDialogueApercu(d);
                    // The page setup dialog may have changed the record, so the full resolution is
                    // set again before the document's page is derived from it.
                    SetPrintRecordMaxResolution();
                    if (a->doc)
                        GetPageSetupDocument(a->doc, &a->infos);
                    sNbPagesPerime = true;
                    passe = false;
                }
                break;
            case kItemApercuZoom:
            case kItemApercuAscenseurH:
            case kItemApercuAscenseurV: ClicControlesApercu(souris); break;
            default: break;
            }
            // A pass that is ending skips the number fields, as the next one fills them in again.
            if (!passe || fin)
                break;
            const uint32_t maintenant = TickCount();
            const int16_t page = GetNombreItem(d, kItemApercuPage);
            // The clock runs from the moment the field first holds another valid number, and the
            // page changes after more than 60 ticks. This leaves time to type the 2 of "12" before
            // page 1 is shown.
            if (page <= 0 || page == sPageDemandee)
                depuisPage = maintenant;
            else if (maintenant - depuisPage > kDelaiChampApercu) {
                sPageDemandee = page;
                passe = false;
            }
            // Works like the page field, but a new total makes the score be laid out again for
            // that number of pages.
            const int16_t nb = GetNombreItem(d, kItemApercuNbPages);
            if (nb <= 0 || nb == sNbPages)
                depuisNb = maintenant;
            else if (maintenant - depuisNb > kDelaiChampApercu) {
                ReglagesPartition *general = a->reglages ? a->reglages(a->doc, kPageComptage) : nullptr;
                MiseEnPageNombrePages(a->doc, general, &a->infos, nb);
                sNbPagesPerime = true;
                passe = false;
            }
        }
    }
    // The overlay and the dialog go first, then the preview is detached, and only then is the
    // window's view restored.
    SetSurimpressionApercu(nullptr, nullptr, false);
    FermeDialogue(&a->contexte);
    DetacheApercu();
    if (a->doc && a->doc->partitionCourante && GetModeAffichage(a->doc->partitionCourante) != vueFenetre.modeAffichage)
        SetEtatVue(a->doc, &vueFenetre);
    // The picture does not outlive the preview; DoPrint records each page again for the printer.
    KillPicturePreview();
    return fin;
}

} // namespace

// Returns 0 when the job succeeded or was cancelled without error, else the error that stopped it.
// A negative or positive value may come from recording, printing or closing the job.
int16_t DoPrint(SDoc *doc, void *donnees, ProcDessinePageImpression dessinePage,
                ProcReglagesPageImpression reglagesPage, ProcApercuImpression apercu, ProcToucheApercu touche,
                ProcFinImpression fin, int16_t dialogueTravail)
{
    if (!dessinePage)
        return 0;
    TeloSetPrJobName(kNomTravail);
    CacheFenetreDock();
    sNbPagesPerime = true;
    sPageDemandee = 0;
    if (doc && doc->partitionCourante) {
        RedessineSelection(doc, 0);
        EffaceMarquesTemporaires(doc->partitionCourante);
    }
    MD5Fold(&Prefs, (uint32_t)sizeof Prefs, &sEmpreinteReglages);
    sImpressionEnCours = true;
    sApercu = apercu;
    sToucheApercu = touche;
    sReglagesPage = reglagesPage;
    sDocumentApercu = doc;
    SetPrintRecordMaxResolution();
    if (!PoliceMusiqueTrouvee)
        InformationStrUneFois(kStrPoliceMusiqueAbsente);

    GrafPtr portAvant = nullptr;
    GetPort(&portAvant);
    sPageCourante = 1;
    int16_t resultat = 0;
    // Without a record the page setup dialog is offered once; if there is still none, the job is
    // skipped and only the cleanup below runs.
    if (!PrintRecord())
        DoPageSetup();
    if (PrintRecord()) {
        PageSetup infos;
        memset(&infos, 0, sizeof infos);
        GetPageSetupDocument(doc, &infos);
        SetCurseur(kCurseurOccupe);
        // suite becomes true after the first printed page and keeps the dialogs from returning;
        // apercuMontre limits the preview to one showing.
        Boolean suite = false, apercuMontre = false;
        int16_t derniere = kPageComptage;
        for (;;) {
            NommeTravail(doc);
            SetCurseur(kCurseurOccupe);
            if (sNbPagesPerime) {
                if (doc)
                    InvalideMiseEnPageDocument(doc);
                if (reglagesPage)
                    reglagesPage(doc, kPageComptage);
                PageSetup comptage[2] = {infos, infos};
                const int16_t r = EnregistrePageApercu(doc, donnees, comptage, dessinePage, reglagesPage,
                                                       kPageComptage, kPageComptage);
                sNbPages = (int16_t)(r < 0 ? -r : r > 0 ? 1 : 0);
                // The picture is tested and not r, because 0 is also what a counting pass without
                // pages returns.
                if (!GetPicturePreview()) {
                    resultat = memFullErr;
                    break;
                }
            }
            sNbPagesPerime = false;
            if (sPageDemandee > sNbPages)
                sPageDemandee = sNbPages;
            if (sPageDemandee < 1)
                sPageDemandee = 1;
            if (!suite && !apercuMontre && Prefs.ModeAppercu) {
                apercuMontre = true;
                Apercu a;
                memset(&a, 0, sizeof a);
                a.doc = doc;
                a.donnees = donnees;
                a.dessine = dessinePage;
                a.reglages = reglagesPage;
                a.infos = infos;
                const int16_t choix = BoucleApercu(&a);
                // Cancelling, or a page printed from the preview that ended it, leaves without an
                // error.
                if (choix != kItemApercuImprime)
                    break;
                SetPrintRecordMaxResolution();
                // Goes back to the top, so that a page count made outdated in the preview is
                // redone before the job dialog opens.
                continue;
            }
            if (!suite) {
                NommeTravail(doc);
                Handle record = DoPrintDialogs(true, sNbPages, dialogueTravail != 0);
                if (!record)
                    break;
                // The range is read before RendPlageEntiere replaces it: for pages 3 to 5,
                // sPageDemandee becomes 3 and derniere 5, while the record then says 1 to 9999.
                const int16_t premiere = Mot(record, kPrintRecordPremierePage);
                derniere = Mot(record, kPrintRecordDernierePage);
                RendPlageEntiere(record);
                sPageDemandee = premiere < 1 ? 1 : premiere;
                if (sPageDemandee > sNbPages)
                    break; // the range lies past the last page
            }
            Handle record = PrintRecord();
            int16_t copies = Mot(record, kPrintRecordCopies);
            if (copies < 1)
                copies = 1;
            SetPrintRecordMaxResolution();
            ReglagesPartition *reglages = reglagesPage ? reglagesPage(doc, sPageDemandee) : nullptr;
            PageSetup page[2] = {infos, infos};
            const int16_t orientation = reglages ? (int16_t)(reglages->orientation & 0xFFFF) : 0;
            if (orientation != 0 && orientation != (EstPaysage(page[0].page) ? 2 : 1)) {
                const int16_t x = page[0].page.bottom;
                page[0].page.bottom = page[0].page.right;
                page[0].page.right = x;
            }
            // The job's pages are one run: the score is laid out for the
            // first, not again for each (the dialogs come before it).
            if (!suite)
                DebutSeriePagesApercu(doc);
            // The callback decides which page comes next; the loop does not simply add 1.
            const int16_t suivante =
                EnregistrePageApercu(doc, donnees, page, dessinePage, reglagesPage, sPageDemandee, sNbPages);
            Handle picture = GetPicturePreview();
            if (!picture) {
                // Recording the page again would fail again.
                resultat = memFullErr;
                break;
            }
            // Copies are made page by page: two copies of pages 1 to 3 come out as 1, 1, 2, 2, 3,
            // 3.
            for (int16_t c = 0; c < copies && resultat == 0; c++)
                resultat = ImprimePageEnregistree(picture, orientation, &page[0].page);
            if (resultat != 0)
                break;
            // The job ends when the callback names no next page, or one past the score's end or
            // past the chosen range.
            if (suivante <= 0 || suivante > sNbPages || suivante > derniere)
                break;
            suite = true;
            sPageDemandee = suivante;
        }
    }

    // Gives the window its view back on every way out of the loop, including the errors; with no
    // run open it restores nothing.
    FinSeriePagesApercu();
    // The pages leave for the printer only now: a job that fails then has
    // printed nothing.
    if (!FermeImpressionDocument() && resultat == 0)
        resultat = sErreurFermeture;
    // Called after the job is closed, whether it succeeded, failed or was cancelled.
    if (fin)
        fin();
    // The callbacks and the document belong to the caller, so none of these pointers may stay
    // behind after the job.
    sApercu = nullptr;
    sToucheApercu = nullptr;
    sReglagesPage = nullptr;
    sDocumentApercu = nullptr;
    HiliteFenetresNonPalette(GetFrontNonPaletteWindow());
    SetCurseur(kCurseurNormal);
    SetPrintRecordScreenResolution();
    _SetPort(portAvant);
    sImpressionEnCours = false;
    MontreFenetreDock();
    return resultat;
}
