// Packed data blocks: the header's bytes, stored and packed forms, and
// blocks whose lengths lie about what is there.
#include "BreCodeAR.h"

#include "BreAlertes.h"
#include "BreOuvreSauve.h"

#include "Memory.h"

#include <gtest/gtest.h>

#include <string.h>
#include <vector>

namespace bre_code_ar_test {

namespace {

typedef std::vector<uint8_t> Octets;

Octets Contenu(Handle h)
{
    return h ? Octets((uint8_t *)*h, (uint8_t *)*h + GetTailleHandle(h)) : Octets();
}

TEST(CodeAR, RepeatedBytesArePackedBehindTheirTwoLengths)
{
    const Octets cent(100, 'x');
    Handle bloc = EncodeAR(cent.data(), 100);
    ASSERT_NE(bloc, nullptr);
    const Octets b = Contenu(bloc);
    ASSERT_GT(b.size(), 8u);
    EXPECT_EQ(Octets(b.begin(), b.begin() + 4), Octets({0, 0, 0, 100}));
    const uint32_t stocke = (uint32_t)b[4] << 24 | b[5] << 16 | b[6] << 8 | b[7];
    EXPECT_LT(stocke, 100u);
    EXPECT_EQ(b.size(), 8 + stocke);
    Handle d = DecodeAR(b.data(), (uint32_t)b.size());
    EXPECT_EQ(Contenu(d), cent);
    DisposeHandleMem(d);
    DisposeHandleMem(bloc);
}

TEST(CodeAR, BytesThatDoNotShrinkAreStoredAsTheyAre)
{
    const Octets varies = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3};
    Handle bloc = EncodeAR(varies.data(), 16);
    Octets attendu = {0, 0, 0, 16, 0, 0, 0, 16};
    attendu.insert(attendu.end(), varies.begin(), varies.end());
    EXPECT_EQ(Contenu(bloc), attendu);
    Handle d = DecodeAR(*bloc, (uint32_t)GetTailleHandle(bloc));
    EXPECT_EQ(Contenu(d), varies);
    DisposeHandleMem(d);
    DisposeHandleMem(bloc);
    // Both lengths 0: an empty handle.
    const uint8_t vide[8] = {0};
    d = DecodeAR(vide, 8);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(GetTailleHandle(d), 0);
    DisposeHandleMem(d);
}

// A block whose packed bytes hold a damaged code table (every byte 0xFF):
// the block is refused and the reason said once through the application's
// alert, and not at all in a silent open; no box of the toolbox comes
// from inside the codec.
TEST(CodeAR, ADamagedTableIsSaidOnceAndNotInASilentOpen)
{
    Octets bloc = {0, 0, 0x03, 0xE8, 0, 0, 0, 64};
    bloc.insert(bloc.end(), 64, 0xFF);
    for (const Boolean silencieux : {false, true}) {
        SCOPED_TRACE(silencieux ? "silent" : "shown");
        const Boolean avant = SetModeSilencieux(silencieux);
        RemetAZeroRapportsErreurs();
        testing::internal::CaptureStdout();
        EXPECT_EQ(DecodeAR(bloc.data(), (uint32_t)bloc.size()), nullptr);
        const std::string sortie = testing::internal::GetCapturedStdout();
        SetModeSilencieux(avant);
        EXPECT_EQ(sortie.find("TeloErreur"), std::string::npos) << sortie;
        EXPECT_EQ(GetNbRapportsErreurs(), silencieux ? 0 : 1);
        if (!silencieux) {
            EXPECT_STREQ(GetDernierRapportErreur(), "Unrecoverable error while unpacking file: Bad table");
        }
    }
}

TEST(CodeAR, BlocksThatLieAboutTheirLengthsAreRefused)
{
    Octets texte(5000);
    for (size_t i = 0; i < texte.size(); i++)
        texte[i] = (uint8_t)("abcdefgh"[i % 8] + (i / 1000));
    Handle bloc = EncodeAR(texte.data(), (uint32_t)texte.size());
    const Octets b = Contenu(bloc);
    DisposeHandleMem(bloc);
    ASSERT_LT(b.size(), texte.size());
    // The stored length runs past the bytes the caller holds.
    EXPECT_EQ(DecodeAR(b.data(), (uint32_t)b.size() - 1), nullptr);
    EXPECT_EQ(DecodeAR(b.data(), 7), nullptr);
    // The data end early: what would be decoded from zero bits is refused.
    Octets court = b;
    const uint32_t stocke = (uint32_t)(b.size() - 8) / 2;
    court[4] = (uint8_t)(stocke >> 24);
    court[5] = (uint8_t)(stocke >> 16);
    court[6] = (uint8_t)(stocke >> 8);
    court[7] = (uint8_t)stocke;
    court.resize(8 + stocke);
    EXPECT_EQ(DecodeAR(court.data(), (uint32_t)court.size()), nullptr);
    // A damaged table: the decoding stops short.
    Octets abime = b;
    for (size_t i = 8; i < abime.size(); i++)
        abime[i] = 0xFF;
    EXPECT_EQ(DecodeAR(abime.data(), (uint32_t)abime.size()), nullptr);
    // A stored form longer than the unpacked one, and a huge unpacked length.
    const uint8_t faux[10] = {0, 0, 0, 1, 0, 0, 0, 2, 'a', 'b'};
    EXPECT_EQ(DecodeAR(faux, 10), nullptr);
    const uint8_t enorme[9] = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1, 0};
    EXPECT_EQ(DecodeAR(enorme, 9), nullptr);
}

} // namespace

}  // namespace bre_code_ar_test
