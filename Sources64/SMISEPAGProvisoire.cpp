// Printing services and the staff-geometry snapshot, as the page layout
// needs them until printing exists: one A4 printer whose highest resolution
// is 576 dots per inch.
#include "SMISEPAGProvisoire.h"

#include "Memory.h"
#include "SMISEPAG.h"

#include <cstring>

#define PROVISOIRE __attribute__((weak))

static float EchelleMinimale(const ReglagesPartition *r) { return r->echelle < 0.1f ? 0.1f : r->echelle; }

PROVISOIRE void CalculeZoneContenuPage(const ReglagesPartition *reglages, int16_t index, const PageSetup *setup,
                                       LongRect *contenu)
{
    const float echelle = EchelleMinimale(reglages);
    auto unites = [&](int16_t v, int16_t resolution) {
        return (int32_t)((double)v / echelle * resolution / 254.0);
    };
    int32_t gauche = unites(reglages->marges[0], setup->resolutionH);
    int32_t droite = unites(reglages->marges[2], setup->resolutionH);
    if (reglages->miroir && (index & 1)) {
        const int32_t x = gauche;
        gauche = droite;
        droite = x;
    }
    contenu->left = setup->page.left + gauche;
    contenu->top = setup->page.top + unites(reglages->marges[1], setup->resolutionV);
    contenu->right = setup->page.right - droite;
    contenu->bottom = setup->page.bottom - unites(reglages->marges[3], setup->resolutionV);
    if (contenu->bottom < contenu->top + 1)
        contenu->bottom = contenu->top + 1;
    if (contenu->right < contenu->left + 1)
        contenu->right = contenu->left + 1;
}

PROVISOIRE void GetRectPageEchelle(const ReglagesPartition *reglages, const PageSetup *setup, Rect *rect)
{
    const float f = 1.0f / EchelleMinimale(reglages);
    rect->top = (int16_t)(setup->page.top * f);
    rect->left = (int16_t)(setup->page.left * f);
    rect->bottom = (int16_t)(setup->page.bottom * f);
    rect->right = (int16_t)(setup->page.right * f);
}

static Handle sRecords[2];
static int sCourant;

static Handle FaitRecord(int16_t dpi)
{
    Handle h = NewHandleMemClear(2 + 14 + 8, TELO_FOURCC('P', 'r', 'e', 'c'));
    if (!h)
        return nullptr;
    const int16_t f = (int16_t)(dpi / 72);
    PageSetup bloc = {0, dpi, dpi, {0, 0, (int16_t)(816 * f), (int16_t)(568 * f)}};
    const Rect papier = {(int16_t)(-14 * f), (int16_t)(-14 * f), (int16_t)(828 * f), (int16_t)(581 * f)};
    memcpy(*h + 2, &bloc, sizeof bloc);
    memcpy(*h + 16, &papier, sizeof papier);
    return h;
}

static Handle Record(int i)
{
    if (!sRecords[i])
        sRecords[i] = FaitRecord(i ? 576 : 72);
    return sRecords[i];
}

PROVISOIRE Handle PrintRecord(void) { return Record(sCourant); }
PROVISOIRE Handle PrintRecordMax(void) { return Record(1); }

PROVISOIRE Boolean SetPrintRecordMaxResolution(void)
{
    const Boolean change = sCourant == 0;
    sCourant = 1;
    return change;
}

PROVISOIRE void SetPrintRecordScreenResolution(void) { sCourant = 0; }

PROVISOIRE void SauveGeometriePortees(PartitionHdl partition) { (void)partition; }
PROVISOIRE void RestaureGeometriePortees(PartitionHdl partition) { (void)partition; }
PROVISOIRE Boolean MiseEnPageSuspendue(SDoc *doc)
{
    (void)doc;
    return false;
}
PROVISOIRE Boolean PremieresPagesSeulement(SDoc *doc)
{
    (void)doc;
    return false;
}
