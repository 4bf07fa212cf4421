// Stand-ins for staff fields and bar lookups (see the header). Provisional.
#include "SDESPAGEProvisoire.h"

#include "SMISEPAG.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE int8_t GetJustificationNomPortee(PorteeHdl) { return 0; }

PROVISOIRE void SetPremierDansSystemePortee(PorteeHdl, Boolean) {}

PROVISOIRE Boolean GetGrosNumerosMesuresDocument(SDoc *) { return false; }

// The print job -----------------------------------------------------------------

#include "BREPOBJ.h"
#include "Preferences.h"
#include "SDESPAGE.h"
#include "SDESSIN.h"
#include "SMISEPAGProvisoire.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "Portees.h"
#include "QuickDraw.h"

#include <cstring>

static AppelsImpressionProvisoire sAppelsImpression;
static Boolean sVerrouImpression;

const AppelsImpressionProvisoire *GetAppelsImpressionProvisoire(void) { return &sAppelsImpression; }

void RemetAZeroAppelsImpressionProvisoire(void) { memset(&sAppelsImpression, 0, sizeof sAppelsImpression); }

void SetVerrouImpressionProvisoire(Boolean verrouille) { sVerrouImpression = verrouille; }

PROVISOIRE Boolean DocumentVerrouilleImpression(SDoc *)
{
    sAppelsImpression.nbVerrous++;
    return sVerrouImpression;
}

// The document's page setup with the print record at the printer's highest
// resolution.
static PageSetup PageHauteResolution(SDoc *doc)
{
    PageSetup infos = {0, 72, 72, {0, 0, 842, 595}};
    if (doc)
        GetPageSetupDocument(doc, &infos);
    return infos;
}

// Records one page: drawn over a small offscreen with the score set for
// output at the page's resolution, the window's view state put back after.
static int16_t EnregistrePage(SDoc *doc, void *donnees, PageSetup *infos, ProcDessinePageImpression dessine,
                              ProcReglagesPageImpression reglagesPage, int16_t page, int16_t nbPages)
{
    ReglagesPartition *reglages = reglagesPage ? reglagesPage(doc, page) : nullptr;
    GrafPtr avant;
    GetPort(&avant);
    GrafPtr port = CreeOffscreenProfondeur(64, 64, 32);
    if (port)
        _SetPort(port);
    GrafPtr offscreenAvant = doc ? doc->offscreenDocument : nullptr;
    const int16_t resolution = GetResolution();
    int16_t r;
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (partition) {
        doc->offscreenDocument = port;
        EtatVue etat;
        GetEtatVue(doc, &etat);
        (*partition)->resolutionMiseEnPage = infos->resolutionH;
        SetZoomPartition(partition, 72.0f);
        SetModeAffichage(partition, kVueMiseEnPage);
        SetResolution(infos->resolutionH);
        RecalculeGeometriePortees(partition);
        r = dessine(doc, reglages, donnees, page, page, nbPages, infos);
        SetResolution(resolution);
        SetEtatVue(doc, &etat);
        doc->offscreenDocument = offscreenAvant;
    } else {
        SetResolution(infos->resolutionH);
        r = dessine(doc, reglages, donnees, page, page, nbPages, infos);
        SetResolution(resolution);
    }
    _SetPort(avant);
    LibereOffscreen(&port);
    return r;
}

PROVISOIRE int16_t DoPrint(SDoc *doc, void *donnees, ProcDessinePageImpression dessinePage,
                           ProcReglagesPageImpression reglagesPage, ProcApercuImpression apercu, ProcToucheApercu,
                           ProcFinImpression fin, int16_t)
{
    sAppelsImpression.nbTravaux++;
    if (!dessinePage)
        return 0;
    SetPrintRecordMaxResolution();
    PageSetup infos = PageHauteResolution(doc);
    const int16_t nbPages = (int16_t)-EnregistrePage(doc, donnees, &infos, dessinePage, reglagesPage, 9999, 9999);
    sAppelsImpression.nbPagesTravail = nbPages;
    if (Prefs.ModeAppercu && apercu && nbPages > 0) {
        GrafPtr avant;
        GetPort(&avant);
        GrafPtr port = CreeOffscreenProfondeur(64, 64, 32);
        if (port)
            _SetPort(port);
        const Rect rect = {0, 0, 64, 64};
        const int16_t resolution = GetResolution();
        apercu(doc, reglagesPage ? reglagesPage(doc, 1) : nullptr, 0, 1, &rect, &infos, Point{0, 0}, 1, 1.0f, 1.0f);
        SetResolution(resolution);
        sAppelsImpression.nbApercus++;
        _SetPort(avant);
        LibereOffscreen(&port);
    }
    for (int16_t page = 1; page >= 1 && page <= nbPages;) {
        const int16_t suivante = EnregistrePage(doc, donnees, &infos, dessinePage, reglagesPage, page, nbPages);
        const int16_t k = sAppelsImpression.nbPages;
        if (k < 16) {
            sAppelsImpression.pages[k] = page;
            sAppelsImpression.resultats[k] = suivante;
            sAppelsImpression.nbPages++;
        }
        if (suivante <= page)
            break;
        page = suivante;
    }
    if (fin)
        fin();
    SetPrintRecordScreenResolution();
    return 0;
}
