// MLAP transfers between a file and sample streams: a mebi-sample stream
// goes through the cache in two runs each way and comes back byte-exact,
// a part of a stream lands where the target stream stands, and the user's
// stop at the second progress poll fails the compressor and the
// decompressor alike.
#include "FluxSonMLAP.h"

#include "BreAlertes.h"
#include "BreClavierEtat.h"
#include "BreDriverSortie.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreProgression.h"
#include "Flux.h"
#include "FluxBitsMLAP.h"
#include "Memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace flux_son_mlap_test {

namespace {

std::string Chemin(const char *nom)
{
    const char *t = getenv("TMPDIR");
    return std::string(t && *t ? t : "/tmp") + "/" + nom;
}

// A tone with a slow sweep and some noise: neither silent nor random, so
// that the coder picks different orders along it.
std::vector<int16_t> Signal(size_t n)
{
    std::vector<int16_t> s(n);
    uint32_t graine = 12345;
    int32_t v = 0;
    for (size_t i = 0; i < n; i++) {
        graine = graine * 1103515245u + 12345u;
        v += (int32_t)((i / 3000) % 7) * 37 - 100 + (int32_t)((graine >> 16) & 63);
        v = v > 30000 ? 30000 : v < -30000 ? -30000 : v;
        s[i] = (int16_t)v;
    }
    return s;
}

int16_t FluxDe(const std::vector<int16_t> &s)
{
    const int16_t f = NewFlux("Tst", 0, kStockageMemoire, PackSampleRate(44100), 16);
    EXPECT_NE(f, 0);
    EXPECT_EQ(WriteFluxNatif(s.data(), (int32_t)s.size(), f), (int32_t)s.size());
    return f;
}

std::vector<int16_t> Echantillons(int16_t f, uint32_t debut, uint32_t n)
{
    std::vector<int16_t> s(n);
    EXPECT_EQ(ReadFluxNatifPosition(f, debut, s.data(), (int32_t)n), (int32_t)n);
    return s;
}

// The user at the progress display, who presses Escape at a chosen reading
// of the display's clock and answers yes to the question whether to stop.
// Each poll reads that clock once; the display looks at the keys only at
// every sixth redraw.
uint32_t gTicks = 1000;
int gLectures = 0, gArretA = -1; // readings counted from the transfer's start
bool gEchap = false, gTouchesLues = false;
uint32_t Horloge(void)
{
    if (gArretA < 0)
        return gTicks += 100;
    if (++gLectures == gArretA) {
        gEchap = true;
        return gTicks += 100;
    }
    return gTicks; // no redraw
}
uint32_t TicksClavier(void) { return gTicks + 1000u * (uint32_t)gLectures; }
void Touches(KeyMap touches)
{
    gTouchesLues = true;
    memset(touches, 0, sizeof(KeyMap));
    if (gEchap)
        touches[kToucheEchappement >> 5] |= 1u << ((kToucheEchappement & 31) ^ 24);
}
int16_t Oui(int16_t, int16_t, const char *) { return 1; }

struct ArretFluxSon : ::testing::Test {
    void SetUp() override
    {
        TempInitDossier();
        SetProgressionMasquee(true);
        SetProcReponseAlerte(Oui);
        SetHorlogeProgression(Horloge);
        static SourcesClavier s = {Touches, nullptr, TicksClavier};
        SetSourcesClavier(&s);
        RemetAZeroAbandonUtilisateur();
        SetTexteEtProgression(24, 0x100000, 0);
        // Redraw until the display has just read the keys, then five times
        // more: the next redraw reads them again.
        gArretA = -1;
        gTouchesLues = false;
        for (int i = 0; i < 20 && !gTouchesLues; i++)
            ProgressionAnnulee(0, 0);
        ASSERT_TRUE(gTouchesLues);
        for (int i = 0; i < 5; i++)
            ProgressionAnnulee(0, 0);
        gTouchesLues = false;
        gLectures = 0;
        gArretA = 2;
    }
    void TearDown() override
    {
        ArreteProgression(0);
        SetSourcesClavier(nullptr);
        SetHorlogeProgression(nullptr);
        SetProcReponseAlerte(nullptr);
    }
};

} // namespace

TEST(FluxSonMLAP, AMebiSampleStreamRoundTripsInTwoRunsOfTheCacheEachWay)
{
    TempInitDossier();
    const uint32_t n = 0x100000;
    const std::vector<int16_t> s = Signal(n);
    const int16_t source = FluxDe(s);
    SetPosFlux(source, 0);
    const std::string fichier = Chemin("piste.mlap");
    ASSERT_TRUE(OpenFile(fichier.c_str(), "wb"));
    const Boolean ecrit = WriteBlock("HDR!", 4); // the data need not start the file
    ASSERT_TRUE(ecrit);
    const int32_t remplissages = GetNbRemplissagesFluxSon();
    ASSERT_TRUE(CompresseFluxSonMLAP(source, n));
    EXPECT_EQ(GetNbRemplissagesFluxSon() - remplissages, 2);
    ASSERT_TRUE(CloseFile());

    FILE *f = fopen(fichier.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char tete[8] = {};
    ASSERT_EQ(fread(tete, 1, 8, f), 8u);
    fseek(f, 0, SEEK_END);
    const long taille = ftell(f);
    fclose(f);
    EXPECT_EQ(std::string(tete, 8), std::string("HDR!MLAP"));
    EXPECT_LT(taille, (long)n * 2) << "the codec shrinks the signal";

    const int16_t cible = NewFlux("Tst", 0, kStockageMemoire, PackSampleRate(44100), 16);
    ASSERT_TRUE(OpenFile(fichier.c_str(), "rb"));
    SetPos(4);
    const int32_t vidages = GetNbVidagesFluxSon();
    ASSERT_TRUE(DecompresseFluxSonMLAP(cible));
    CloseFile();
    EXPECT_EQ(GetNbVidagesFluxSon() - vidages, 2);
    ASSERT_EQ(GetTailleFlux(cible), n);
    const std::vector<int16_t> r = Echantillons(cible, 0, n);
    EXPECT_EQ(memcmp(r.data(), s.data(), n * 2), 0);
    DisposeFlux(source);
    DisposeFlux(cible);
}

TEST(FluxSonMLAP, APartOfAStreamLandsWhereTheTargetStreamStands)
{
    TempInitDossier();
    const std::vector<int16_t> s = Signal(6001);
    const int16_t source = FluxDe(s);
    SetPosFlux(source, 1000);
    const std::string fichier = Chemin("part.mlap");
    ASSERT_TRUE(OpenFile(fichier.c_str(), "wb"));
    ASSERT_TRUE(CompresseFluxSonMLAP(source, 5001));
    ASSERT_TRUE(CloseFile());

    const std::vector<int16_t> avant(300, 77);
    const int16_t cible = FluxDe(avant);
    SetPosFlux(cible, 300);
    ASSERT_TRUE(OpenFile(fichier.c_str(), "rb"));
    ASSERT_TRUE(DecompresseFluxSonMLAP(cible));
    CloseFile();
    ASSERT_EQ(GetTailleFlux(cible), 5301u);
    EXPECT_EQ(Echantillons(cible, 0, 300), avant);
    EXPECT_EQ(Echantillons(cible, 300, 5001), std::vector<int16_t>(s.begin() + 1000, s.end()));
    // An 8-bit stream is no 16-bit sample stream.
    const int16_t huit = NewFlux("Tst", 100, kStockageMemoire, PackSampleRate(22050), 8);
    ASSERT_TRUE(OpenFile(fichier.c_str(), "wb"));
    EXPECT_FALSE(CompresseFluxSonMLAP(huit, 100));
    CloseFile();
    DisposeFlux(source);
    DisposeFlux(cible);
    DisposeFlux(huit);
}

TEST_F(ArretFluxSon, AStopAtTheSecondPollFailsTheCompressor)
{
    const uint32_t n = 0x100000;
    const int16_t source = FluxDe(Signal(n));
    SetPosFlux(source, 0);
    const std::string fichier = Chemin("arret.mlap");
    ASSERT_TRUE(OpenFile(fichier.c_str(), "wb"));
    EXPECT_FALSE(CompresseFluxSonMLAP(source, n));
    CloseFile();
    EXPECT_EQ(gLectures, 2) << "polled at the first byte and at byte 0x80000 only";
    EXPECT_EQ(GetEtatProgression().valeur, 0x80000u / 2) << "the display shows samples";
    DisposeFlux(source);
}

TEST_F(ArretFluxSon, AStopAtTheSecondPollFailsTheDecompressor)
{
    // The MLAP data made in memory, out of sight of the stream polls.
    const uint32_t n = 0x60000;
    const std::vector<int16_t> s = Signal(n);
    std::vector<uint8_t> gb(n * 2);
    for (uint32_t i = 0; i < n; i++) {
        gb[2 * i] = (uint8_t)((uint16_t)s[i] >> 8);
        gb[2 * i + 1] = (uint8_t)s[i];
    }
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    FluxBits *entree = NewFluxBitsMemoire(gb.data(), (uint32_t)gb.size(), 0, false);
    FluxBits *sortie = NewFluxBitsHandle(h, 0, true);
    ASSERT_TRUE(CompresseMLAP(entree, (uint32_t)gb.size(), sortie));
    DisposeFluxBits(entree);
    DisposeFluxBits(sortie);
    const std::string fichier = Chemin("arret.mlap");
    FILE *f = fopen(fichier.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(fwrite(*h, 1, (size_t)GetTailleHandle(h), f), (size_t)GetTailleHandle(h));
    fclose(f);
    DisposeHandleMem(h);

    const int16_t cible = NewFlux("Tst", 0, kStockageMemoire, PackSampleRate(44100), 16);
    ASSERT_TRUE(OpenFile(fichier.c_str(), "rb"));
    EXPECT_FALSE(DecompresseFluxSonMLAP(cible));
    CloseFile();
    EXPECT_EQ(gLectures, 2);
    EXPECT_LE(GetTailleFlux(cible), 0x80000u / 2) << "nothing written past the stop";
    DisposeFlux(cible);
}

}  // namespace flux_son_mlap_test
