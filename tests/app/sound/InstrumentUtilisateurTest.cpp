// User instrument files: the digest ignores the name and the packing of the
// samples, a file loads back into the same instrument, files of version 2
// and older read their records at native version 2400, version 4 and a
// wrong magic are refused, an Ogg save leaves in memory what the file will
// play, and a stale digest is re-stamped.
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreInstrumentNatif.h"
#include "EchantillonTestSupport.h"
#include "InstrumentUtilisateur.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace instrument_utilisateur_test {

namespace {

// LibereInstrument works through the slot and does not free the structure itself, so it has to run
// before delete.
struct Liberateur {
    void operator()(Instrument *slot) const
    {
        LibereInstrument(slot);
        delete slot;
    }
};
using Slot = std::unique_ptr<Instrument, Liberateur>;

// Every test instrument starts here, those to fill and those to load into. The Slot frees it on
// each way out, a failed ASSERT included.
Slot SlotVide()
{
    Slot slot(new Instrument());
    InitInstrument(slot.get());
    slot->alloue = 1;
    return slot;
}

// A sine of amplitude 8000, with pas in radians a sample: 0.05 gives a period of about 126
// samples. Different steps give the zones different contents, so swapped samples would be noticed.
std::vector<int16_t> Signal(int n, double pas)
{
    std::vector<int16_t> s((size_t)n);
    for (int i = 0; i < n; i++)
        s[(size_t)i] = (int16_t)(8000 * std::sin(i * pas));
    return s;
}

// An instrument of its own: two layers in velocity groups 0 and 2, vibrato
// defaults, MIDI settings that older records store differently.
Slot Instrument2Couches()
{
    // Sets the fields that the tests compare after loading. The tremolo is left as InitInstrument
    // made it, so that a loaded instrument can be checked for a setting it should not have.
    Slot slot = SlotVide();
    snprintf(slot->nom, sizeof slot->nom, "%s", "Cloche");
    slot->sortie = TELO_FOURCC('m', 'i', 'd', 'i');
    slot->port = 1;
    slot->programmeMidi = 41;
    slot->vibratoPropre = 1;
    slot->vibrato[0] = 10;
    slot->vibrato[3] = 40;
    slot->echantillonsCharges = 1;
    slot->modele.nbZones = 2;
    // Zone 1 goes to group 2 and leaves group 1 empty, so the file has to count groups up to the
    // highest one used, not the groups that hold something.
    slot->modele.zones[1].couche = 2;
    slot->modele.echantillons[0][0] = FaitEchantillon16(Signal(2000, 0.05));
    slot->modele.echantillons[0][1] = FaitEchantillon16(Signal(1500, 0.11));
    return slot;
}

// A file that can't be opened gives an empty vector, so check the size before indexing where the
// file may be absent.
std::vector<uint8_t> Octets(const std::string &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

void Ecrit(const std::string &chemin, const std::vector<uint8_t> &o)
{
    // Opening truncates the file, so a shorter content leaves no old tail. The temporary stream is
    // closed at the end of the statement, and the bytes are on file before the next load.
    std::ofstream(chemin, std::ios::binary).write((const char *)o.data(), (long)o.size());
}

std::vector<uint8_t> Empreinte(const std::vector<uint8_t> &fichier)
{
    // The digest's 16 bytes follow the 4 of the magic and the 2 of the version, at 6 to 21. The
    // file must have at least 22 bytes.
    return std::vector<uint8_t>(fichier.begin() + 6, fichier.begin() + 22);
}

// Files go to TMPDIR, or /tmp without it. The tests use different file names, so none reads what
// another wrote.
struct FichiersMui : ::testing::Test {
    std::string dossier = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/";
    std::string Chemin(const char *nom) const { return dossier + nom; }
};

TEST_F(FichiersMui, DigestIgnoresTheNameAndHowSamplesArePacked)
{
    Slot slot = Instrument2Couches();
    ASSERT_TRUE(SauveInstrumentUtilisateur(Chemin("a.mui").c_str(), slot.get(), "Alpha", 0));
    ASSERT_TRUE(SauveInstrumentUtilisateur(Chemin("b.mui").c_str(), slot.get(), "Beta", 0));
    const std::vector<uint8_t> a = Octets(Chemin("a.mui")), b = Octets(Chemin("b.mui"));
    ASSERT_GT(a.size(), 22u);
    // "Mui0", version 3, then the digest.
    EXPECT_EQ(std::vector<uint8_t>(a.begin(), a.begin() + 6), (std::vector<uint8_t>{'M', 'u', 'i', '0', 0, 3}));
    EXPECT_EQ(Empreinte(a), Empreinte(b));
    // With equal digests, the files must still differ somewhere: the name is stored, only left out
    // of the digest.
    EXPECT_NE(a, b);
    uint8_t calculee[kTailleEmpreinteMui];
    CalculeEmpreinteInstrument(slot.get(), calculee);
    EXPECT_EQ(Empreinte(a), std::vector<uint8_t>(calculee, calculee + 16));
    EXPECT_STREQ(slot->nom, "Cloche") << "the name comes back after the digest";

    // The same samples held big-endian give the same digest; other
    // samples another one.
    Handle &h = slot->modele.echantillons[0][0];
    Handle grand = CvtBuffDugit(h, 16, EnteteDe(h).frequence, kCompacteGrandBoutien);
    ASSERT_NE(grand, nullptr);
    // The conversion gives a new handle, so the old one is disposed of here, once the new one is
    // known to exist, and the slot then owns the new one.
    DisposeHandleMem(h);
    h = grand;
    uint8_t autre[kTailleEmpreinteMui];
    CalculeEmpreinteInstrument(slot.get(), autre);
    EXPECT_EQ(std::vector<uint8_t>(autre, autre + 16), Empreinte(a));
    EXPECT_EQ(+EnteteDe(h).compactage, kCompacteGrandBoutien) << "the packed sample is put back";
    ((int16_t *)(*slot->modele.echantillons[0][1] + kEnteteEchantillonDgit))[7] ^= 1;
    // One low bit changed in one sample of the second zone is enough to change the digest.
    CalculeEmpreinteInstrument(slot.get(), autre);
    EXPECT_NE(std::vector<uint8_t>(autre, autre + 16), Empreinte(a));
}

TEST_F(FichiersMui, SavedInstrumentLoadsBackTheSame)
{
    Slot slot = Instrument2Couches();
    const std::string chemin = Chemin("cloche.mui");
    ASSERT_TRUE(SauveInstrumentUtilisateur(chemin.c_str(), slot.get(), "Ma cloche", 0));
    // Version 3: the records' native version and two velocity groups
    // (groups 0 and 2 used: count 3).
    const std::vector<uint8_t> o = Octets(chemin);
    // Both numbers are 16 bits, high byte first, right after the digest: the native version at 22,
    // the group count at 24.
    EXPECT_EQ((o[22] << 8) | o[23], kVersionFormatCourante);
    EXPECT_EQ((o[24] << 8) | o[25], 3);

    Slot lu = SlotVide();
    char nom[kTailleNomMui];
    ASSERT_TRUE(ChargeInstrumentUtilisateur(chemin.c_str(), lu.get(), nom));
    EXPECT_STREQ(nom, "Ma cloche");
    EXPECT_EQ(lu->vibratoPropre, 1);
    EXPECT_EQ(lu->vibrato[3], 40);
    // This was not set in the source, so it must not come back set along with the vibrato.
    EXPECT_EQ(lu->tremoloPropre, 0);
    EXPECT_EQ(lu->programmeMidi, 41);
    ASSERT_EQ(lu->modele.nbZones, 2);
    for (int i = 0; i < 2; i++) {
        ASSERT_NE(lu->modele.echantillons[0][i], nullptr);
        EXPECT_EQ(+EnteteDe(lu->modele.echantillons[0][i]).compactage, 0) << "loaded samples are plain";
        EXPECT_EQ(Mots16(lu->modele.echantillons[0][i]), Mots16(slot->modele.echantillons[0][i])) << i;
    }
    // Equal digests extend the comparison to what the digest covers beyond the fields checked
    // above. The two names may differ without harm.
    uint8_t a[kTailleEmpreinteMui], b[kTailleEmpreinteMui];
    CalculeEmpreinteInstrument(slot.get(), a);
    CalculeEmpreinteInstrument(lu.get(), b);
    EXPECT_EQ(std::vector<uint8_t>(a, a + 16), std::vector<uint8_t>(b, b + 16));
}

// A file of an older version: its records written at native version 2400.
std::vector<uint8_t> FichierAncien(const std::string &chemin, int16_t version, Instrument *slot)
{
    // SauveInstrumentUtilisateur writes version 3, so an older file is put together field by
    // field, in the order the loader expects. Changing that order here or there makes these files
    // unreadable.
    EXPECT_TRUE(OpenFile(chemin.c_str(), "wb"));
    // The writing version is global, and the call returns the previous one. It is put back after
    // the last field so that later saves don't write old records.
    const uint16_t ecriture = SetVersionEcriture(kVersionNativeAncienneMui);
    WriteBlock("Mui0", 4);
    WriteShort(version);
    // The digest stays all zeros, and such a file must still load: the loader may not refuse a
    // file for a digest that doesn't match.
    WriteZeros(kTailleEmpreinteMui);
    // Version 2 has a 16-bit count between digest and name; versions 1 and 0 go straight to the
    // name. None has the native version that version 3 stores there, hence the fixed 2400 on
    // reading.
    if (version == 2)
        WriteShort(1);
    WriteString("Ancien");
    WriteCar(0);
    WriteCar(0);
    WriteCar(0);
    EcritInstrument(slot, false, 0);
    WriteCar(1);
    SetVersionEcriture(ecriture);
    EXPECT_TRUE(CloseFile());
    return Octets(chemin);
}

TEST_F(FichiersMui, OlderFilesReadTheirRecordsAtVersion2400)
{
    // One version per form of header, each loaded into a fresh slot so that nothing remains from
    // the previous pass.
    for (int16_t version : {2, 1, 0}) {
        Slot slot = Instrument2Couches();
        const std::string chemin = Chemin("ancien.mui");
        FichierAncien(chemin, version, slot.get());
        Slot lu = SlotVide();
        char nom[kTailleNomMui] = {};
        ASSERT_TRUE(ChargeInstrumentUtilisateur(chemin.c_str(), lu.get(), nom)) << version;
        EXPECT_STREQ(nom, "Ancien");
        // At 2400 a MIDI output is stored as port + 9 in 16 bits; read at
        // another version these bytes would give another output.
        EXPECT_EQ(lu->sortie, TELO_FOURCC('m', 'i', 'd', 'i')) << version;
        // Port 1 is stored as 10 in the old form, so both the output type and the port have to be
        // recovered from that one number.
        EXPECT_EQ(lu->port, 1) << version;
        EXPECT_EQ(lu->programmeMidi, 41) << version;
        // VersionLecture is global as well: left at 2400, it would make the next file's records be
        // read in the old form.
        EXPECT_EQ(VersionLecture, kVersionFormatCourante) << "the reading version is put back";
    }
}

TEST_F(FichiersMui, NewerVersionsAndOtherFilesAreRefused)
{
    Slot slot = Instrument2Couches();
    const std::string chemin = Chemin("x.mui");
    ASSERT_TRUE(SauveInstrumentUtilisateur(chemin.c_str(), slot.get(), "X", 0));
    std::vector<uint8_t> o = Octets(chemin);
    // Byte 5 is the low byte of the version, stored high byte first, so the file now says version
    // 4 and is otherwise intact.
    o[5] = 4;
    Ecrit(chemin, o);
    Slot lu = SlotVide();
    char nom[kTailleNomMui];
    EXPECT_FALSE(ChargeInstrumentUtilisateur(chemin.c_str(), lu.get(), nom));
    // The version is made right again, so that the magic, now "Mui1", is the only reason left to
    // refuse.
    o[5] = 3;
    o[3] = '1';
    Ecrit(chemin, o);
    EXPECT_FALSE(ChargeInstrumentUtilisateur(chemin.c_str(), lu.get(), nom));
    EXPECT_FALSE(ChargeInstrumentUtilisateur(Chemin("absent.mui").c_str(), lu.get(), nom));
    // A file cut short is refused too.
    o[3] = '0';
    o.resize(o.size() / 2);
    Ecrit(chemin, o);
    EXPECT_FALSE(ChargeInstrumentUtilisateur(chemin.c_str(), lu.get(), nom));
}

TEST_F(FichiersMui, OggSaveLeavesInMemoryWhatTheFilePlays)
{
    Slot slot = SlotVide();
    slot->echantillonsCharges = 1;
    slot->modele.nbZones = 1;
    const std::vector<int16_t> original = Signal(8000, 0.07);
    slot->modele.echantillons[0][0] = FaitEchantillon16(original);
    const std::string chemin = Chemin("ogg.mui");
    // The last argument, 0 in the other tests, is 3 here and sends the samples through the lossy
    // Ogg form.
    ASSERT_TRUE(SauveInstrumentUtilisateur(chemin.c_str(), slot.get(), "Ogg", 3));
    // Fetched after the save, which changes what the slot holds; a handle kept from before might
    // no longer be the slot's.
    Handle memoire = slot->modele.echantillons[0][0];
    ASSERT_NE(memoire, nullptr);
    EXPECT_EQ(+EnteteDe(memoire).compactage, 0);
    EXPECT_NE(Mots16(memoire), original) << "the lossy form plays";

    Slot lu = SlotVide();
    char nom[kTailleNomMui];
    ASSERT_TRUE(ChargeInstrumentUtilisateur(chemin.c_str(), lu.get(), nom));
    ASSERT_NE(lu->modele.echantillons[0][0], nullptr);
    // The decoded samples in memory must equal those decoded from the file, word for word, so that
    // the instrument sounds the same before and after loading.
    EXPECT_EQ(Mots16(lu->modele.echantillons[0][0]), Mots16(memoire));
    // The stored digest is that of what both hold now.
    uint8_t d[kTailleEmpreinteMui];
    // A digest taken from the original samples would fail here: it has to be computed from the
    // decoded ones, or the instrument in memory would not match its own file.
    CalculeEmpreinteInstrument(slot.get(), d);
    EXPECT_EQ(std::vector<uint8_t>(d, d + 16), Empreinte(Octets(chemin)));
}

TEST_F(FichiersMui, StaleDigestIsRestamped)
{
    Slot slot = Instrument2Couches();
    const std::string chemin = Chemin("s.mui");
    ASSERT_TRUE(SauveInstrumentUtilisateur(chemin.c_str(), slot.get(), "S", 0));
    std::vector<uint8_t> o = Octets(chemin);
    const std::vector<uint8_t> juste = Empreinte(o);
    // Blanks the digest alone. The rest of the file still describes the instrument in the slot,
    // from which the right digest can be worked out again.
    std::fill(o.begin() + 6, o.begin() + 22, 0);
    Ecrit(chemin, o);
    MetAJourEmpreinteInstrument(chemin.c_str(), slot.get());
    const std::vector<uint8_t> apres = Octets(chemin);
    EXPECT_EQ(Empreinte(apres), juste);
    // The stamp replaces 16 bytes in place, so the length must not change.
    EXPECT_EQ(apres.size(), o.size());
    // Not a user instrument file: left alone.
    o[0] = 'X';
    Ecrit(chemin, o);
    MetAJourEmpreinteInstrument(chemin.c_str(), slot.get());
    EXPECT_EQ(Octets(chemin), o);
}

} // namespace

}  // namespace instrument_utilisateur_test
