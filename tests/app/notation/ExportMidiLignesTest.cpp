// A MIDI export sees the hidden staff of each percussion line, and the
// score has none of them left after it. The MIDI writer is replaced here by
// one that notes the staves it is handed.
#include "BreLois.h"
#include "BreOuvreSauve.h"
#include "BreImportAudio.h"
#include "LignesPercussionTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "Portees.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::vector<int>> gPorteesExportees;

class ExportMidiLignes : public AvecDocuments {};

} // namespace

// Each staff of the current score: its dependency code, then its pitches.
int32_t SauveFichierMidi(DocumentModele *doc, int16_t)
{
    PartitionHdl partition = doc->partitionCourante;
    gPorteesExportees.clear();
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        std::vector<int> v{(int)(*p)->dependance};
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            const EltPortee &e = ((EltPortee *)*(*p)->elements)[i];
            if (e.hauteur >= 0)
                v.push_back(e.hauteur);
        }
        gPorteesExportees.push_back(v);
    }
    return 1;
}

TEST_F(ExportMidiLignes, TheExportSeesTheLineStavesAndTheyAreGoneAfter)
{
    SDoc *doc = DocumentTest();
    PartitionHdl partition = doc->partitionCourante;
    LibereTableInstruments(partition);
    for (int k = 0; k < 4; k++)
        AlloueInstrument(partition);
    PorteeHdl kit = (*partition)->portees[0];
    (*kit)->indexInstrument = 0;
    DonneLignes(kit, {Ligne("Snare", 62, 1)});

    const std::string chemin = CheminTemporaire("lignes.mid");
    const std::vector<std::vector<int>> attendu = {
        {0, 60, 62, 64, 65}, {kDependanceLignes, 60, 64, 65}, {kDependanceLignes, 62}};
    EXPECT_EQ(SauveDocumentVersChemin(doc, chemin.c_str(), kTypeMidi, 0, true), 1);
    EXPECT_EQ(gPorteesExportees, attendu) << "the source staff, the catch-all and the snare's staff";
    EXPECT_EQ((*partition)->nbPortees, 1) << "the line staves are dropped after the export";
    // The next export builds them once again, not twice.
    gPorteesExportees.clear();
    EXPECT_EQ(SauveDocumentVersChemin(doc, chemin.c_str(), kTypeMidi, 0, true), 1);
    EXPECT_EQ(gPorteesExportees, attendu);
    LibereDocumentNatif(doc);
}
