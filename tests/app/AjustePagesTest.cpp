// Ogg export settings filled by quality, channels bounded, and a bad
// quality reported with only the version written.
#include "AjustePages.h"

#include "BreAlertes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(ReglagesOgg, QualitiesGiveTheirBitRates)
{
    const uint16_t attendus[] = {48, 96, 128, 192, 320};
    for (int16_t q = 0; q <= 4; q++) {
        ReglagesOgg r;
        memset(&r, 0xAA, sizeof r);
        EXPECT_EQ(RemplitReglagesOgg(q, 44100, 16, 6, &r), 1);
        EXPECT_STREQ(r.version, "1.0");
        EXPECT_EQ(r.debit1, attendus[q]);
        EXPECT_EQ(r.debit2, attendus[q]);
        EXPECT_EQ(r.frequence, 44100u);
        EXPECT_EQ(r.bits, 16);
        EXPECT_EQ(r.canaux, 2); // six channels are mixed to two
        EXPECT_EQ(r.mode, 0);
    }
    ReglagesOgg mono;
    RemplitReglagesOgg(1, 22050, 16, 1, &mono);
    EXPECT_EQ(mono.canaux, 1);
}

TEST(ReglagesOgg, AnUnknownQualityIsReported)
{
    RemetAZeroRapportsErreurs();
    ReglagesOgg r;
    memset(&r, 0xAA, sizeof r);
    EXPECT_EQ(RemplitReglagesOgg(5, 44100, 16, 2, &r), 1);
    ASSERT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("Invalid OGG quality"), std::string::npos);
    EXPECT_STREQ(r.version, "1.0");
    EXPECT_EQ(r.debit1, 0xAAAA); // nothing else written
    EXPECT_EQ(r.canaux, (int16_t)0xAAAA);
}

} // namespace
