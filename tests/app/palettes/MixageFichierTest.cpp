// The mixer values a score keeps in its native file: the volume, pan and
// fader written through the mixers come back when the score is opened
// again, for staves that keep them in their instrument (shared by a
// piano's two staves, or their own) and for an audio track, which keeps
// them itself.
#include "BreMixageComplet.h"

#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BREPOBJ.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace mixage_fichier_test {

TEST(MixageFichier, TheMixerValuesOfEveryKindOfStaffComeBackFromTheFile)
{
    SDoc *doc = AlloueDocument();
    InitDonneesDocumentNatif(doc);
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 2, 3);
    const int16_t piano = CreeInstrument(partition, 0, "Piano", kSortieZels);
    const int16_t flute = CreeInstrument(partition, 7300, "Flute", kSortieZels);
    (*GetPortee(partition, 0))->indexInstrument = piano;
    (*GetPortee(partition, 1))->indexInstrument = piano;
    (*GetPortee(partition, 2))->indexInstrument = flute;
    PorteeHdl piste = NouvellePortee(partition, kPortePisteAudio);
    ASSERT_NE(piste, nullptr);
    ASSERT_TRUE(EstPorteeMixageAutonome(piste));

    struct Valeur {
        int16_t portee, genre, valeur;
    } valeurs[] = {
        {0, kMixagePan, 20},   {0, kMixageVolume, 90}, {2, kMixagePan, 0},  {2, kMixageVolume, 127},
        {2, kMixageFader, 40}, {3, kMixagePan, 110},   {3, kMixageVolume, 33}, {3, kMixageFader, 7},
    };
    for (const Valeur &v : valeurs)
        SetValeurMixagePortee(partition, GetPortee(partition, v.portee), v.genre, v.valeur, false);

    const std::string chemin = TestPath("mixage.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false));
    SDoc *lu = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(lu, nullptr);
    PartitionHdl p = lu->partitionCourante;
    ASSERT_EQ((*p)->nbPortees, 4);
    for (const Valeur &v : valeurs) {
        if (v.portee == 3 && v.genre == kMixageFader)
            continue; // a track stores its two levels only
        EXPECT_EQ(LitValeurMixage(GetPortee(p, v.portee), v.genre), v.valeur)
            << "staff " << v.portee << " kind " << v.genre;
    }
    // The piano's second staff shares its instrument, and the track's
    // values stay its own.
    EXPECT_EQ(GetPanoramiqueMixage(GetPortee(p, 1)), 20);
    EXPECT_EQ(GetVolumeMixage(GetPortee(p, 1)), 90);
    EXPECT_EQ(GetFaderMixage(GetPortee(p, 0)), 0);
    LibereDocumentNatif(lu);
    LibereDocumentNatif(doc);
}

// The master volume is the volume of the document's digital-output
// settings: a new document starts at the post-processing default (64), the
// volume set through the master strip is written as the big-endian word
// that opens those settings (the thirteen fields and 32 reserved bytes
// after it, then the eleven-value table), and it comes back on opening.
TEST(MixageFichier, TheMasterVolumeIsSavedWithTheDocument)
{
    SDoc *doc = AlloueDocument();
    EXPECT_EQ(GetVolumeSortieDocument(doc), 64) << "a new document";
    InitDonneesDocumentNatif(doc);
    EXPECT_EQ(GetVolumeSortieDocument(doc), 64) << "a document before its file is read";
    PartitionDocumentQuatreQuatre(doc, 2, 1);
    SetVolumeMaitreMixage(doc, kMixageVolume, 90);
    EXPECT_EQ(GetVolumeSortieDocument(doc), 90);
    SetVolumeSortieDocument(doc, 300);
    EXPECT_EQ(GetVolumeSortieDocument(doc), 127) << "clamped";
    SetVolumeSortieDocument(doc, 90);

    const std::string chemin = TestPath("maitre.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false));
    std::ifstream f(chemin, std::ios::binary);
    const std::vector<unsigned char> octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The thirteen fields after the volume hold the post-processing
    // defaults a new document starts with: reverb off, 100 ms, 4000;
    // surround off, 15 ms, 5000; noise reduction off, 10000; bass boost
    // off, 25, 8000; gain control on, 500 ms. Then the reserved bytes.
    std::vector<unsigned char> attendu = {0x00, 0x5A, 0x00, 0x00, 0x64, 0x0F, 0xA0, 0x00, 0x00, 0x0F, 0x13, 0x88, 0x00,
                                          0x27, 0x10, 0x00, 0x00, 0x19, 0x1F, 0x40, 0x01, 0x01, 0xF4};
    attendu.insert(attendu.end(), 32, 0x00);
    attendu.insert(attendu.end(), {0x00, 0x0B});  // the table's count
    int trouves = 0;
    for (size_t i = 0; i + attendu.size() <= octets.size(); i++)
        trouves += std::equal(attendu.begin(), attendu.end(), octets.begin() + (long)i) ? 1 : 0;
    EXPECT_EQ(trouves, 1) << "the digital-output settings with volume 90";

    SDoc *lu = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(lu, nullptr);
    EXPECT_EQ(GetVolumeSortieDocument(lu), 90);
    LibereDocumentNatif(lu);

    // Saved with the master at 0 (as earlier builds saved every file): it
    // opens at the default, not silenced.
    SetVolumeSortieDocument(doc, 0);
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false));
    lu = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(lu, nullptr);
    EXPECT_EQ(GetVolumeSortieDocument(lu), 64);
    LibereDocumentNatif(lu);
    LibereDocumentNatif(doc);
}

}  // namespace mixage_fichier_test
