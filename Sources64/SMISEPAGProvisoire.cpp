// Printing services and the staff-geometry snapshot, as the page layout
// needs them until printing exists: one A4 printer whose highest resolution
// is 576 dots per inch.
#include "SMISEPAGProvisoire.h"

#include "Dialogs.h"
#include "Memory.h"
#include "Portees.h"
#include "Preferences.h"
#include "SMISEPAG.h"
#include "SRESOLUT.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Supplies page geometry, print records, header paging, length fields and staff heights, as weak
// definitions that an ordinary one replaces at link time. Two print records are made on demand,
// one at 72 dots per inch and one at 576, and sCourant chooses which one PrintRecord returns. The
// page functions work on the PageSetup they are given, dividing by the score's scale.
#define PROVISOIRE __attribute__((weak))

// The scale is a divisor in the functions below, so it is held at 0.1 or more; a scale of 0 would
// otherwise divide by zero.
static float EchelleMinimale(const ReglagesPartition *r) { return r->echelle < 0.1f ? 0.1f : r->echelle; }

PROVISOIRE void CalculeZoneContenuPage(const ReglagesPartition *reglages, int16_t index, const PageSetup *setup,
                                       LongRect *contenu)
{
    const float echelle = EchelleMinimale(reglages);
    // Margins are in tenths of a millimetre, 254 to the inch. A margin of 100 at 72 dots per inch
    // gives 28 units at scale 1 and 56 at scale 0.5.
    auto unites = [&](int16_t v, int16_t resolution) {
        return (int32_t)((double)v / echelle * resolution / 254.0);
    };
    int32_t gauche = unites(reglages->marges[0], setup->resolutionH);
    int32_t droite = unites(reglages->marges[2], setup->resolutionH);
    // With mirrored margins, pages of odd index swap left and right.
    if (reglages->miroir && (index & 1)) {
        const int32_t x = gauche;
        gauche = droite;
        droite = x;
    }
    contenu->left = setup->page.left + gauche;
    contenu->top = setup->page.top + unites(reglages->marges[1], setup->resolutionV);
    contenu->right = setup->page.right - droite;
    contenu->bottom = setup->page.bottom - unites(reglages->marges[3], setup->resolutionV);
    // Margins larger than the page still leave an area of at least one unit each way.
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

// Index 0 is the screen resolution and 1 the highest. The handles are kept and shared, so callers
// must not dispose of them.
static Handle sRecords[2];
static int sCourant;

static Handle FaitRecord(int16_t dpi)
{
    Handle h = NewHandleMemClear(2 + 14 + 8, TELO_FOURCC('P', 'r', 'e', 'c'));
    if (!h)
        return nullptr;
    const int16_t f = (int16_t)(dpi / 72);
    // The page setup sits at byte 2 and the paper rectangle at byte 16. At 576 the factor is 8, so
    // the page is 6528 high and 4544 wide.
    PageSetup bloc = {0, dpi, dpi, {0, 0, (int16_t)(816 * f), (int16_t)(568 * f)}};
    const Rect papier = {(int16_t)(-14 * f), (int16_t)(-14 * f), (int16_t)(828 * f), (int16_t)(581 * f)};
    memcpy(*h + 2, &bloc, sizeof bloc);
    memcpy(*h + 16, &papier, sizeof papier);
    return h;
}

static Handle Record(int i)
{
    // A record that could not be allocated stays null and is tried again at the next call.
    if (!sRecords[i])
        sRecords[i] = FaitRecord(i ? 576 : 72);
    return sRecords[i];
}

PROVISOIRE Handle PrintRecord(void) { return Record(sCourant); }
PROVISOIRE Handle PrintRecordMax(void) { return Record(1); }

PROVISOIRE Boolean SetPrintRecordMaxResolution(void)
{
    // True only if the resolution really changed, which tells the caller whether there is
    // something to switch back.
    const Boolean change = sCourant == 0;
    sCourant = 1;
    return change;
}

PROVISOIRE void SetPrintRecordScreenResolution(void) { sCourant = 0; }

// Counts lines only: each takes the style's size and a quarter at the
// current resolution; the drawing itself is left to the printing services.
PROVISOIRE int16_t DessineTexteEntete(SDoc *doc, Handle texte, int16_t partie, const Rect *rect,
                                      const StyleTexte *style)
{
    (void)doc;
    if (!texte || !rect)
        return 1;
    const Size n = GetTailleHandle(texte);
    int32_t lignes = 1;
    for (Size i = 0; i < n && (*texte)[i]; i++)
        lignes += (*texte)[i] == '\n' || (*texte)[i] == '\r';
    const int16_t taille = style && style->taille > 0 ? style->taille : 12;
    const int32_t ligne = EchelleResolution(taille + taille / 4) > 0 ? EchelleResolution(taille + taille / 4) : 1;
    const int32_t parLigne = (rect->bottom - rect->top) / ligne > 0 ? (rect->bottom - rect->top) / ligne : 1;
    // Rounded up: 9 lines at 4 to a part make 3 parts. Parts 0 to 2 then return 1 to 3, and part 3
    // returns -3, the negated total that marks the end.
    const int32_t parties = (lignes + parLigne - 1) / parLigne;
    if (partie >= parties)
        return (int16_t)-parties;
    return (int16_t)(partie + 1);
}

PROVISOIRE void SetLongueurItem(DialogPtr dialogue, int16_t item, int16_t dixiemes)
{
    int16_t type = 0;
    Handle h = nullptr;
    Rect r;
    GetDItem(dialogue, item, &type, &h, &r);
    if (!h)
        return;
    char texte[32];
    // A value of 250 shows as 2.5 in centimetres or 0.984252 in inches.
    snprintf(texte, sizeof texte, "%g", Prefs.IsCm ? dixiemes / 100.0 : dixiemes / 254.0);
    SetITextUTF(h, texte);
}

PROVISOIRE int16_t GetLongueurItem(DialogPtr dialogue, int16_t item)
{
    int16_t type = 0;
    Handle h = nullptr;
    Rect r;
    GetDItem(dialogue, item, &type, &h, &r);
    if (!h)
        return 0;
    char texte[kDialogTextBufferSize + 1] = {0};
    GetITextUTF(h, texte);
    // A decimal comma is accepted by turning it into the point that strtod reads in the C locale.
    for (char *c = texte; *c; c++)
        if (*c == ',')
            *c = '.';
    const double v = strtod(texte, nullptr) * (Prefs.IsCm ? 100.0 : 254.0) + 0.5;
    // The limits are applied before the cast, as the typed number may exceed 16 bits.
    return (int16_t)(v > 32767 ? 32767 : v < -32768 ? -32768 : std::trunc(v));
}

// No geometry is kept, so the matching restore changes nothing.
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

// The staff's room taken from its lines alone: the base line, a line's
// depth below it, the margin, and 8 units for each switch that asks for
// more of the content. The group's later staves are refitted the same way.
PROVISOIRE void AjusteHauteursPortee(PorteeHdl portee, int16_t marge, Boolean premier, Boolean second)
{
    // Goes on to the next staff only while the current one is linked to its group.
    for (PorteeHdl p = portee; p; p = (*p)->lienGroupe ? GetPorteeSuivante(p) : nullptr) {
        // A base line of 40 with a margin of 5 and both switches on gives 40 + 8 + 5 + 16 = 69.
        const int32_t h = (*p)->ligneBase + 8 + marge + (premier ? 8 : 0) + (second ? 8 : 0);
        (*p)->hauteur = (uint16_t)(h < 1 ? 1 : h > 32767 ? 32767 : h);
        MarquePorteeModifiee(p);
    }
}
