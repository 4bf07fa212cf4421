// The audio clipboard of audio-track staves, on sounds made by sox: what a
// copy and a paste leave in the tracks, sample for sample.
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDriverSortie.h"
#include "BreFiles.h"
#include "BreInterpretation.h"
#include "BreScrapAudio.h"
#include "ChildProcess.h"
#include "ConfigNumerique.h"
#include "Flux.h"
#include "ModeleTestSupport.h"
#include "PorteeNumerique.h"
#include "BreImportPisteNumerique.h"
#include "Portees.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace bre_scrap_audio_test {

namespace {

// Raw host-order samples that sox synthesises: `effet` is sox's synth
// argument list after the length in seconds.
template <typename T>
std::vector<T> Sox(uint32_t hz, double secondes, const std::vector<std::string> &effet)
{
    const std::string chemin = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/sox.raw";
    std::vector<std::string> argv = {"sox", "-n", "-r", std::to_string(hz), "-b", std::to_string(sizeof(T) * 8),
                                     "-e", "signed", "-c", "1", "-t", "raw", chemin, "synth",
                                     std::to_string(secondes)};
    argv.insert(argv.end(), effet.begin(), effet.end());
    ChildProcess sox;
    EXPECT_TRUE(sox.Start("sox", argv));
    EXPECT_EQ(sox.Wait(60000), 0) << sox.Stderr();
    std::vector<T> v;
    FILE *f = fopen(chemin.c_str(), "rb");
    if (!f)
        return v;
    T s;
    while (fread(&s, sizeof s, 1, f) == 1)
        v.push_back(s);
    fclose(f);
    return v;
}

// A score of eight 4/4 bars and one audio staff per (rate, size); each
// track holds the samples given (none for an empty vector).
struct Pistes {
    PartitionHdl partition;
    std::vector<PorteeHdl> portees;
    Pistes(const std::vector<std::pair<uint32_t, int16_t>> &formats)
    {
        partition = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>(8, {4, 4}));
        for (const auto &f : formats) {
            gConfigNumerique.SampleRate = PackSampleRate(f.first);
            gConfigNumerique.NbBits = 16;
            PorteeHdl p = NouvellePortee(partition, kPortePisteAudio);
            // A new track takes at least 44100 Hz and 16 bits: set the
            // format asked.
            ChangeFormatPisteNumerique(p, f.first, f.second);
            DisposeFlux((*p)->fluxPiste);
            (*p)->fluxPiste = NewFlux("test", 0, kStockageMemoire, f.first, f.second);
            portees.push_back(p);
        }
    }
    ~Pistes() { DisposePartition(partition); }
    int16_t Flux(int i) const { return (*portees[i])->fluxPiste; }
    template <typename T> void Remplit(int i, const std::vector<T> &s)
    {
        SetPosFlux(Flux(i), 0);
        WriteFluxNatif(s.data(), (int32_t)s.size(), Flux(i));
    }
    template <typename T> std::vector<T> Echantillons(int i) const
    {
        std::vector<T> v(GetTailleFlux(Flux(i)));
        ReadFluxNatifPosition(Flux(i), 0, v.data(), (int32_t)v.size());
        return v;
    }
    // An audio selection over staves a..b, in 10-microsecond units.
    void Selectionne(int a, int b, int32_t debut, int32_t fin)
    {
        (*partition)->selection = LongRect{0, 0, a, b};
        (*partition)->modeAudio = 1;
        SetSelectionAudio(partition, debut, fin);
    }
};

// A second of a 22050 Hz sine, copied and insert-pasted into a 44100 Hz
// track half a second in: the track grows by 44100 samples, every even one
// the block's sample, the odd ones between their neighbours, the last one
// the block's last; the audio before and after is untouched.
TEST(ScrapAudio, A22050HzBlockInsertedIntoA44100HzTrackDoublesItsSamples)
{
    const std::vector<int16_t> sinus = Sox<int16_t>(22050, 1.0, {"sine", "440", "vol", "0.5"});
    ASSERT_EQ(sinus.size(), 22050u);
    Pistes f({{22050, 16}, {44100, 16}});
    f.Remplit(0, sinus);
    const std::vector<int16_t> avant(44100, 1000);
    f.Remplit(1, avant);

    f.Selectionne(0, 0, 0, 100000);
    CopieSelectionAudio(f.partition);
    ASSERT_TRUE(ExisteScrapAudio());
    f.Selectionne(1, 1, 50000, 50000);
    uint32_t temps = 0;
    InsereScrapSelectionAudio(f.partition, &temps);

    const std::vector<int16_t> apres = f.Echantillons<int16_t>(1);
    ASSERT_EQ(apres.size(), 44100u + 44100u);
    for (size_t i = 0; i < 22050; i++) {
        ASSERT_EQ(apres[i], 1000) << i;
        ASSERT_EQ(apres[22050 + 44100 + i], 1000) << i;
    }
    for (size_t i = 0; i + 2 < 44100; i += 2) {
        ASSERT_EQ(apres[22050 + i], sinus[i / 2]) << i;
        const int32_t a = sinus[i / 2], b = sinus[i / 2 + 1];
        ASSERT_EQ(apres[22050 + i + 1], (int16_t)((a + b) / 2)) << i;
    }
    EXPECT_EQ(apres[22050 + 44099], sinus.back());
    EXPECT_EQ(apres[22050 + 44098], sinus.back());
    // The selection is left empty at the end of what went in.
    EXPECT_EQ((*f.partition)->debutAudio, 150000);
    EXPECT_EQ((*f.partition)->finAudio, 150000);
    EXPECT_GT(temps, 0u);
    // The source track is as it was.
    EXPECT_EQ(f.Echantillons<int16_t>(0), sinus);
}

// Equal formats paste unchanged; deleting a range removes exactly its
// samples.
TEST(ScrapAudio, EqualFormatsPasteUnchangedAndDeleteRemovesTheRange)
{
    const std::vector<int16_t> bruit = Sox<int16_t>(44100, 0.5, {"whitenoise", "vol", "0.8"});
    ASSERT_EQ(bruit.size(), 22050u);
    Pistes f({{44100, 16}, {44100, 16}});
    f.Remplit(0, bruit);
    f.Selectionne(0, 0, 10000, 30000); // samples 4410 .. 13230
    CopieSelectionAudio(f.partition);
    f.Selectionne(1, 1, 0, 0);
    InsereScrapSelectionAudio(f.partition, nullptr);
    EXPECT_EQ(f.Echantillons<int16_t>(1), std::vector<int16_t>(bruit.begin() + 4410, bruit.begin() + 13230));

    f.Selectionne(0, 0, 10000, 30000);
    SupprimeSelectionAudio(f.partition);
    std::vector<int16_t> reste(bruit.begin(), bruit.begin() + 4410);
    reste.insert(reste.end(), bruit.begin() + 13230, bruit.end());
    EXPECT_EQ(f.Echantillons<int16_t>(0), reste);
    EXPECT_EQ((*f.partition)->finAudio, 10000);

    // An inverted range deletes and mixes nothing.
    f.Selectionne(0, 0, 30000, 10000);
    SupprimeSelectionAudio(f.partition);
    MixeScrapSelectionAudio(f.partition);
    EXPECT_EQ(f.Echantillons<int16_t>(0), reste);
}

// A block mixed into silence at another rate: target sample i is read at
// source position i x source rate / target rate, between the two samples
// around it, and the count is the block's scaled to the target rate, for
// rates that divide evenly and rates that do not, up and down, and rates
// whose positions repeat only after many samples. The block is longer than
// the samples converted at a time, so that runs end and start again at
// every phase.
TEST(ScrapAudio, ConversionReadsEachTargetSampleAtItsSourcePosition)
{
    std::vector<int16_t> bloc(40001);
    for (size_t i = 0; i < bloc.size(); i++)
        bloc[i] = (int16_t)std::lround(20000.0 * std::sin((double)i * 0.37) * std::cos((double)i * 0.011));
    const struct {
        uint32_t source, cible;
    } cas[] = {{22050, 44100}, {8000, 11025}, {48000, 44100}, {44100, 22050}, {11025, 32000}, {44101, 48000}};
    for (const auto &c : cas) {
        SCOPED_TRACE(std::to_string(c.source) + " Hz into " + std::to_string(c.cible) + " Hz");
        const int32_t nb = (int32_t)std::lround((double)bloc.size() * c.cible / c.source);
        const int16_t flux = NewFlux("cible", 0, kStockageMemoire, c.cible, 32);
        const std::vector<int32_t> silence((size_t)nb + 10, 0);
        WriteFluxNatif(silence.data(), (int32_t)silence.size(), flux);
        ASSERT_EQ(MixeBlocFlux(flux, 0, bloc.data(), c.source, 16, (int32_t)bloc.size()), 1);
        std::vector<int32_t> lu(silence.size());
        ReadFluxNatifPosition(flux, 0, lu.data(), (int32_t)lu.size());
        DisposeFlux(flux);
        for (int32_t i = 0; i < nb; i++) {
            const uint64_t n = (uint64_t)i * c.source;
            const size_t k = (size_t)(n / c.cible);
            const double f = (double)(n % c.cible) / (double)c.cible;
            const double attendu = k + 1 < bloc.size() ? bloc[k] * (1.0 - f) + bloc[k + 1] * f : bloc.back();
            ASSERT_NEAR(lu[(size_t)i] / 65536.0, attendu, 1.0) << i;
        }
        EXPECT_EQ(lu[(size_t)nb], 0) << "nothing past the converted block";
    }
}

// A block mixed in near a track's end runs past it: the track grows, the
// part over the track is the sum and the part past it the block alone, in
// a 16-bit track and in a 32-bit one.
TEST(ScrapAudio, AMixPastTheTracksEndAddsToSilence)
{
    for (int16_t bits : {16, 32}) {
        SCOPED_TRACE(bits);
        const int16_t flux = NewFlux("piste", 0, kStockageMemoire, 44100, bits);
        std::vector<int32_t> piste(100, 5 * 65536), bloc(5000, 1000 * 65536);
        if (bits == 16) {
            std::vector<int16_t> p16(piste.size(), 5), b16(bloc.size(), 1000);
            WriteFluxNatif(p16.data(), (int32_t)p16.size(), flux);
            ASSERT_EQ(MixeBlocFlux(flux, 80, b16.data(), 44100, 16, (int32_t)b16.size()), 1);
        } else {
            WriteFluxNatif(piste.data(), (int32_t)piste.size(), flux);
            ASSERT_EQ(MixeBlocFlux(flux, 80, bloc.data(), 44100, 32, (int32_t)bloc.size()), 1);
        }
        ASSERT_EQ(GetTailleFlux(flux), 5080u);
        std::vector<int32_t> lu(5080);
        ReadFlux32bPosition(flux, 0, lu.data(), (int32_t)lu.size());
        DisposeFlux(flux);
        for (size_t i = 0; i < lu.size(); i++) {
            const int32_t attendu = i < 80 ? 5 * 65536 : i < 100 ? 1005 * 65536 : 1000 * 65536;
            ASSERT_EQ(lu[i], attendu) << i;
        }
    }
}

// Two full-scale square waves mixed: the sums stop at 2147418112 and at
// -2147483648 in a 32-bit track.
TEST(ScrapAudio, FullScaleMixSaturates)
{
    const std::vector<int32_t> carre = Sox<int32_t>(44100, 0.1, {"square", "100"});
    ASSERT_EQ(carre.size(), 4410u);
    Pistes f({{44100, 32}});
    f.Remplit(0, carre);
    f.Selectionne(0, 0, 0, 10000);
    CopieSelectionAudio(f.partition);
    MixeScrapSelectionAudio(f.partition);
    const std::vector<int32_t> mix = f.Echantillons<int32_t>(0);
    ASSERT_EQ(mix.size(), carre.size());
    int haut = 0, bas = 0;
    for (size_t i = 0; i < mix.size(); i++) {
        const double somme = 2.0 * carre[i];
        const int32_t attendu = somme >= 2147418112.0 ? 2147418112 : somme <= (double)INT32_MIN ? INT32_MIN : (int32_t)somme;
        ASSERT_EQ(mix[i], attendu) << i;
        haut += mix[i] == 2147418112;
        bas += mix[i] == INT32_MIN;
    }
    EXPECT_GT(haut, 1000);
    EXPECT_GT(bas, 1000);
}

// Mixed into a range shorter than its block, a staff takes only the range,
// and the next staff takes the next block, not the rest of the first.
TEST(ScrapAudio, MixIntoAShorterRangeLeavesTheClipboardAfterTheWholeBlock)
{
    Pistes f({{44100, 16}, {44100, 16}, {44100, 16}, {44100, 16}});
    f.Remplit(0, std::vector<int16_t>(44100, 100));
    f.Remplit(1, std::vector<int16_t>(44100, 7));
    f.Remplit(2, std::vector<int16_t>(44100, 0));
    f.Remplit(3, std::vector<int16_t>(44100, 0));
    f.Selectionne(0, 1, 0, 100000);
    CopieSelectionAudio(f.partition);
    f.Selectionne(2, 3, 0, 25000);
    MixeScrapSelectionAudio(f.partition);
    const std::vector<int16_t> a = f.Echantillons<int16_t>(2), b = f.Echantillons<int16_t>(3);
    ASSERT_EQ(a.size(), 44100u);
    ASSERT_EQ(b.size(), 44100u);
    EXPECT_EQ(a[0], 100);
    EXPECT_EQ(a[11024], 100);
    EXPECT_EQ(a[11025], 0);
    EXPECT_EQ(b[0], 7);
    EXPECT_EQ(b[11024], 7);
    EXPECT_EQ(b[11025], 0);
}

// A clipboard file cut short in its block's samples: an insert still makes
// room for the whole block, keeps what was read, leaves the rest silent
// and reports the read error once.
TEST(ScrapAudio, AClipboardCutShortInsertsSilenceForWhatIsMissingAndReportsOnce)
{
    std::vector<int16_t> source(44100);
    for (size_t i = 0; i < source.size(); i++)
        source[i] = (int16_t)(1 + i % 1000);
    Pistes f({{44100, 16}, {44100, 16}});
    f.Remplit(0, source);
    f.Remplit(1, std::vector<int16_t>(1000, 5));
    f.Selectionne(0, 0, 0, 100000);
    CopieSelectionAudio(f.partition);
    // The clipboard file: a 12-byte header, then 44100 samples; keep the
    // header and 3000 samples.
    std::string chemin;
    for (int16_t k = 1; k <= TempGetNbEntrees(); k++) {
        char nom[4096] = "";
        TempGetNom(k, nom);
        if (strstr(nom, "Scrap964"))
            chemin = nom;
    }
    ASSERT_FALSE(chemin.empty());
    ASSERT_EQ(truncate(chemin.c_str(), 12 + 2 * 3000), 0);

    RemetAZeroRapportsErreurs();
    f.Selectionne(1, 1, 0, 0);
    InsereScrapSelectionAudio(f.partition, nullptr);
    const std::vector<int16_t> apres = f.Echantillons<int16_t>(1);
    ASSERT_EQ(apres.size(), 44100u + 1000u);
    EXPECT_TRUE(std::equal(source.begin(), source.begin() + 3000, apres.begin()));
    EXPECT_EQ(std::count(apres.begin() + 3000, apres.begin() + 44100, 0), 44100 - 3000);
    EXPECT_EQ(std::vector<int16_t>(apres.begin() + 44100, apres.end()), std::vector<int16_t>(1000, 5));
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_STREQ(GetDernierRapportErreur(), "InsereDataScrapPisteNumerique: read scrap error");
}

} // namespace

}  // namespace bre_scrap_audio_test
