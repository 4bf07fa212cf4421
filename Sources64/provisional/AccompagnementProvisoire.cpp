// Weak stand-ins for the per-bar chord table, the chord-tone builder, the
// chord diagrams and definition removal.
#include "AccompagnementProvisoire.h"

#include "BREPOBJ.h"
#include "DefinitionsAccordeon.h"
#include "MotifsAccompagnement.h"

#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace {
std::map<std::pair<PartitionHdl, int16_t>, std::vector<std::vector<int8_t>>> gAccords;
}

__attribute__((weak)) void ReconstruitAccordsMesures(PartitionHdl) {}

// Until the chord grid exists, a bar nobody gave chords has one slot, as a
// new bar of the grid has one cell, and no chord in it.
static const int8_t kCaseSansAccord[kTailleEntreeAccord] = {-1, 0, 0, 0, 0, 0, 0, 0};

__attribute__((weak)) int16_t GetNbCasesAccordsMesure(PartitionHdl partition, int16_t mesure)
{
    auto it = gAccords.find({partition, mesure});
    return it == gAccords.end() ? (int16_t)(mesure >= 0 ? 1 : 0) : (int16_t)it->second.size();
}

__attribute__((weak)) const int8_t *GetAccordCaseMesure(PartitionHdl partition, int16_t mesure, int16_t k)
{
    auto it = gAccords.find({partition, mesure});
    if (it == gAccords.end())
        return mesure >= 0 && k == 0 ? kCaseSansAccord : nullptr;
    if (k < 0 || k >= (int16_t)it->second.size())
        return nullptr;
    return it->second[(size_t)k].data();
}

__attribute__((weak)) void SetAccordsMesureProvisoire(PartitionHdl partition, int16_t mesure, int16_t n,
                                                      const int8_t (*accords)[8])
{
    std::vector<std::vector<int8_t>> cases;
    for (int16_t k = 0; k < n; k++)
        cases.emplace_back(accords[k], accords[k] + kTailleEntreeAccord);
    gAccords[{partition, mesure}] = cases;
}

__attribute__((weak)) void GetTonsAccord(const int8_t *accord, int16_t, int16_t tons[5])
{
    for (int k = 0; k < 5; k++)
        tons[k] = -1;
    if (!accord || accord[0] < 0)
        return;
    const int16_t r = accord[0];
    const int genre = accord[1];
    tons[0] = r;
    tons[1] = (int16_t)(r + (genre == 1 || genre == 4 ? 3 : 4));
    tons[2] = (int16_t)(r + 7);
    if (genre == 2 || genre == 4)
        tons[3] = (int16_t)(r + 10);
    else if (genre == 3)
        tons[3] = (int16_t)(r + 11);
}

static Boolean gAvecDiagramme = false;
static int8_t gDiagramme[6];

__attribute__((weak)) void SetDiagrammeProvisoire(const int8_t *frettes)
{
    gAvecDiagramme = frettes != nullptr;
    if (frettes)
        memcpy(gDiagramme, frettes, sizeof gDiagramme);
}

__attribute__((weak)) Boolean GetDiagrammeAccord(const int8_t *accord, int8_t frettes[6])
{
    if (!gAvecDiagramme || !accord || accord[0] < 0)
        return false;
    memcpy(frettes, gDiagramme, sizeof gDiagramme);
    return true;
}

__attribute__((weak)) void SupprimeDefinitionAccordeon(PartitionHdl partition, int16_t i)
{
    Partition *p = *partition;
    if (!p->definitions || i < 0 || i >= p->nbDefinitions)
        return;
    DefinitionAccordeon *d = (DefinitionAccordeon *)*p->definitions;
    DisposeMotif(d[i].reglage.motif);
    memmove(&d[i], &d[i + 1], (size_t)(p->nbDefinitions - i - 1) * sizeof *d);
    (*partition)->nbDefinitions--;
}
