// The store of a normalised render's kept mix: blocks come back in the
// order they went in, from memory or from the temporary file, including a
// memory store that outgrows its estimate and moves to a file on the way.
#include "BreConversionMixage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace bre_conversion_mixage_test {

TEST(ConversionMixage, BlocksComeBackInOrderFromMemoryOrFile)
{
    const struct {
        int64_t prevus;  // the estimate the store opens with
        int64_t plafond; // memory cap
        bool disqueOuvert, disqueFin;
    } cas[] = {
        {65536, -1, false, false}, // fits in memory
        {4096, 0, true, true},    // over the cap: a file from the start
        {16, -1, false, true},    // estimate too small: moves to a file
    };
    for (const auto &c : cas) {
        SetPlafondMixageMemoire(c.plafond);
        ASSERT_TRUE(OuvreMixageGarde(c.prevus));
        EXPECT_EQ(MixageGardeSurDisque(), c.disqueOuvert) << c.prevus;
        std::vector<std::vector<uint8_t>> blocs;
        for (int b = 0; b < 40; b++) {
            // Odd lengths: records are padded to 4 bytes.
            std::vector<uint8_t> bloc((size_t)(37 + b * 3));
            for (size_t i = 0; i < bloc.size(); i++)
                bloc[i] = (uint8_t)(b * 31 + i);
            ASSERT_TRUE(GardeBlocPCM(bloc.data(), (int32_t)bloc.size()));
            blocs.push_back(bloc);
        }
        EXPECT_EQ(MixageGardeSurDisque(), c.disqueFin) << c.prevus;
        ASSERT_TRUE(TermineCaptureMixage());
        for (const std::vector<uint8_t> &bloc : blocs) {
            std::vector<uint8_t> lu(bloc.size(), 0xEE);
            Boolean erreur = false;
            ASSERT_TRUE(RejoueBlocMixage(lu.data(), (int32_t)lu.size(), nullptr, &erreur));
            EXPECT_EQ(lu, bloc);
        }
        uint8_t reste[8];
        Boolean erreur = false;
        EXPECT_FALSE(RejoueBlocMixage(reste, 8, nullptr, &erreur));
        EXPECT_FALSE(erreur);
        FermeMixageGarde();
        SetPlafondMixageMemoire(-1);
    }
}

}  // namespace bre_conversion_mixage_test
