// The audio of audio-track staves under bar edits: the anchoring bar, what
// an insertion or a removal does to a track's samples, and the audio
// selection that follows.
#include "BREPOBJ.h"
#include "BreDriverSortie.h"
#include "BreInterpretation.h"
#include "ConfigNumerique.h"
#include "Flux.h"
#include "ModeleTestSupport.h"
#include "PorteeNumerique.h"
#include "Portees.h"
#include "Renvois.h"
#include "TempsEchantillons.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <vector>

namespace bre_interpretation_test {

namespace {

// Eight 4/4 bars and one 8 kHz 16-bit track whose sample i holds i % 30000.
struct Piste {
    PartitionHdl partition;
    PorteeHdl portee;
    std::vector<int16_t> echantillons;
    Piste()
    {
        partition = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>(8, {4, 4}));
        ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
        gConfigNumerique.SampleRate = PackSampleRate(44100);
        gConfigNumerique.NbBits = 16;
        portee = NouvellePortee(partition, kPortePisteAudio);
        DefinitFormatPisteNumerique(portee, 8000, 16);
        DisposeFlux((*portee)->fluxPiste);
        (*portee)->fluxPiste = NewFlux("test", 0, kStockageMemoire, 8000, 16);
        for (int32_t i = 0; i < Echantillon(8); i++)
            echantillons.push_back((int16_t)(i % 30000));
        WriteFluxNatif(echantillons.data(), (int32_t)echantillons.size(), (*portee)->fluxPiste);
    }
    ~Piste() { DisposePartition(partition); }
    // The first sample of a bar.
    int32_t Echantillon(int16_t mesure) const
    {
        return DureeEnEchantillons(portee, GetPositionAudioMesure(partition, mesure));
    }
    std::vector<int16_t> Lus() const
    {
        std::vector<int16_t> v(GetTailleFlux((*portee)->fluxPiste));
        ReadFluxNatifPosition((*portee)->fluxPiste, 0, v.data(), (int32_t)v.size());
        return v;
    }
    void Marque(int16_t mesure, int32_t barre, int32_t genre)
    {
        const int16_t k = NouveauRenvoi(partition);
        ASSERT_GE(k, 0);
        Renvoi *r = GetRenvoi(partition, k);
        r->mesure = mesure;
        r->styleBarre = barre;
        r->genre = genre;
    }
};

TEST(AudioMesures, AnchoringBarIsTheFirstThickThinBarWithAJump)
{
    Piste f;
    EXPECT_EQ(GetMesureAncrageAudio(f.partition), -1);
    f.Marque(2, 5, 0); // no jump
    f.Marque(1, 4, 3); // another bar line
    f.Marque(5, 5, 3);
    f.Marque(3, 5, 1);
    EXPECT_EQ(GetMesureAncrageAudio(f.partition), 3);
}

// A bar of 4/4 lasts 4 s at a new score's 60 quarters a minute: 32000
// samples at 8 kHz.
TEST(AudioMesures, RemovalsAndInsertionsAfterTheAnchoringBar)
{
    Piste f;
    ASSERT_EQ((*f.partition)->tempo, 60);
    ASSERT_EQ(f.Echantillon(1) - f.Echantillon(0), 32000);
    f.Marque(3, 5, 1);
    // Bars 1 and 2 lie before the anchor: nothing goes.
    SupprimeMesuresPisteNumerique(f.portee, 1, 2);
    EXPECT_EQ(f.Lus(), f.echantillons);
    // Bars 2..4 start before it: only bar 4 goes.
    const int32_t a = f.Echantillon(4), b = f.Echantillon(5);
    SupprimeMesuresPisteNumerique(f.portee, 2, 3);
    std::vector<int16_t> attendu(f.echantillons.begin(), f.echantillons.begin() + a);
    attendu.insert(attendu.end(), f.echantillons.begin() + b, f.echantillons.end());
    EXPECT_EQ(f.Lus(), attendu);
    // At the anchor nothing goes in; after it a bar of silence.
    InsereMesuresPisteNumerique(f.portee, 3, 1, 161280);
    EXPECT_EQ(f.Lus(), attendu);
    InsereMesuresPisteNumerique(f.portee, 5, 1, 161280);
    attendu.insert(attendu.begin() + f.Echantillon(5), 32000, 0);
    EXPECT_EQ(f.Lus(), attendu);
}

// Removing bars p..q: an end inside goes to p, one after q moves back by
// q - p; insertions move the ends after p; an empty selection stays.
TEST(AudioMesures, SelectionFollowsTheBars)
{
    Piste f;
    const int32_t p = GetPositionAudioMesure(f.partition, 2), q = GetPositionAudioMesure(f.partition, 4);
    SetSelectionAudio(f.partition, p + 1000, q + 5000);
    DecaleSelectionAudioSuppression(f.partition, 2, 2);
    EXPECT_EQ((*f.partition)->debutAudio, p);
    EXPECT_EQ((*f.partition)->finAudio, p + 5000);
    SetSelectionAudio(f.partition, p - 10, p + 10);
    DecaleSelectionAudioInsertion(f.partition, 2, 1, 7000);
    EXPECT_EQ((*f.partition)->debutAudio, p - 10);
    EXPECT_EQ((*f.partition)->finAudio, p + 7010);
    SetSelectionAudio(f.partition, 0, 0);
    DecaleSelectionAudioInsertion(f.partition, 0, 1, 7000);
    EXPECT_EQ((*f.partition)->finAudio, 0);
    // In audio mode the times follow: an empty range covers one tick.
    (*f.partition)->modeAudio = 1;
    SetSelectionAudio(f.partition, p, p);
    EXPECT_EQ((*f.partition)->selection.right, (*f.partition)->selection.left + 1);
}

} // namespace

}  // namespace bre_interpretation_test
