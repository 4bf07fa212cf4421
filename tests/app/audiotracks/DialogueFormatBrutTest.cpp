// The headerless-format dialog on the test's own display, reached through
// the headerless import as a user meets it: the loop's idle hook reads the
// fields offered, types the user's answers and presses the items.
#include "BreImportFichierAudio.h"

#include "BreDialogue.h"
#include "BreFiles.h"
#include "BreImportAudio.h"
#include "BreItems.h"
#include "BreProgression.h"
#include "Dialogs.h"
#include "FenetresDocumentTestSupport.h"
#include "FenetresTestSupport.h"
#include "Flux.h"
#include "MpegTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <string>
#include <vector>

namespace dialogue_format_brut_test {

namespace {

typedef std::vector<uint8_t> Octets;

// What the dialog showed when it opened.
struct Offre {
    int32_t frequence = -1, debut = -1, fin = -1;
    int16_t largeur = 0, format = 0, canaux = 0;
};

// One turn: the fields typed (empty: left), then the item pressed.
struct Tour {
    std::string frequence, debut, fin;
    int16_t item;
};

std::vector<Tour> gTours;
size_t gTour;
int gOuvertures;
Offre gOffre;

int32_t Nombre(DialogPtr d, int16_t item)
{
    char texte[256] = "";
    GetTexteItemTaille(d, item, texte, (int16_t)sizeof texte);
    return atoi(texte);
}

int16_t Choisi(DialogPtr d, int16_t premier, int16_t dernier)
{
    for (int16_t i = premier; i <= dernier; i++)
        if (GetValeurItem(d, i))
            return i;
    return 0;
}

void JoueTour(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    DialogPtr d = c->dialogue;
    if (gTour == 0) {
        gOuvertures++;
        gOffre.frequence = Nombre(d, 4);
        gOffre.debut = Nombre(d, 13);
        gOffre.fin = Nombre(d, 15);
        gOffre.largeur = Choisi(d, 5, 7);
        gOffre.format = Choisi(d, 8, 9);
        gOffre.canaux = Choisi(d, 10, 11);
    }
    // Past the script the dialog is cancelled, so a fault cannot hang.
    const Tour t = gTour < gTours.size() ? gTours[gTour] : Tour{"", "", "", 2};
    gTour++;
    if (!t.frequence.empty())
        SetTexteItem(d, 4, t.frequence.c_str());
    if (!t.debut.empty())
        SetTexteItem(d, 13, t.debut.c_str());
    if (!t.fin.empty())
        SetTexteItem(d, 15, t.fin.c_str());
    SetChoixDialogueForce(t.item, 0);
}

struct FormatBrut : ::testing::Test {
    XvfbDisplay x;
    void SetUp() override
    {
        OuvreFenetresDocuments(x);
        SetProgressionMasquee(true);
        ProcIdleDialogue = JoueTour;
    }
    void TearDown() override
    {
        ProcIdleDialogue = nullptr;
        FermeToutesFenetres();
    }
    // The headerless import of the file with the script; its temporary
    // file's bytes, or none when it declined.
    bool Importe(const std::string &chemin, std::vector<Tour> tours, Octets *donnees, uint32_t *hz, uint8_t *stereo,
                 int16_t *bits, uint8_t *format)
    {
        gTours = std::move(tours);
        gTour = 0;
        gOffre = Offre();
        const uint16_t r = ImporteFichierBrut(chemin.c_str(), hz, stereo, bits, format);
        if (r == kImportDecline || r == kImportEchoue)
            return false;
        const int32_t n = TempGetSize((int16_t)r);
        donnees->assign(n > 0 ? (size_t)n : 0, 0);
        TempSetPos((int16_t)r, 0);
        if (n > 0) {
            EXPECT_EQ(TempRead(donnees->data(), 1, n, (int16_t)r), n);
        }
        TempDispose((int16_t)r);
        return true;
    }
};

TEST_F(FormatBrut, TheAnswersDescribeTheDataAndAreOfferedNextTime)
{
    // 44 bytes of header, then 16-bit samples high byte first.
    Octets f(44, 0x55);
    Octets attendu;
    for (int i = 0; i < 50; i++) {
        f.insert(f.end(), {(uint8_t)(i >> 8), (uint8_t)(i * 5)});
        attendu.insert(attendu.end(), {(uint8_t)(i * 5), (uint8_t)(i >> 8)});
    }
    const std::string chemin = CheminTemporaire("donnees.bin");
    ASSERT_TRUE(EcritOctetsFichier(chemin, f));
    Octets lu;
    uint32_t hz = 0;
    uint8_t stereo = 9, format = 9;
    int16_t bits = 0;
    // Big-endian 16 bits, stereo, from byte 44 to an end past the file's.
    ASSERT_TRUE(Importe(chemin, {{"", "", "", 6}, {"", "", "", 11}, {"22050", "44", "100000", 1}}, &lu, &hz, &stereo,
                        &bits, &format));
    // The first dialog offers the initial format and the whole file.
    EXPECT_EQ(gOffre.frequence, 44100);
    EXPECT_EQ(gOffre.largeur, 7) << "16 bits little-endian";
    EXPECT_EQ(gOffre.format, 9);
    EXPECT_EQ(gOffre.canaux, 10) << "mono";
    EXPECT_EQ(gOffre.debut, 0);
    EXPECT_EQ(gOffre.fin, (int32_t)f.size());
    EXPECT_EQ(lu, attendu) << "swapped to host order, the end clamped to the file";
    EXPECT_EQ(hz, 22050u);
    EXPECT_EQ(bits, 16);
    EXPECT_EQ(stereo, 1);
    EXPECT_EQ(format, 1);

    // The next file is offered what was chosen over its own length; 8 bits
    // take the inverted sign form with them, and the bytes are copied as
    // they are.
    const std::string autre = CheminTemporaire("autre.bin");
    ASSERT_TRUE(EcritOctetsFichier(autre, Octets(10, 1)));
    ASSERT_TRUE(Importe(autre, {{"", "", "", 5}, {"", "", "", 10}, {"8000", "3", "", 1}}, &lu, &hz, &stereo, &bits,
                        &format));
    EXPECT_EQ(gOffre.frequence, 22050);
    EXPECT_EQ(gOffre.largeur, 6);
    EXPECT_EQ(gOffre.canaux, 11);
    EXPECT_EQ(gOffre.fin, 10);
    EXPECT_EQ(lu, Octets(7, 1));
    EXPECT_EQ(bits, 8);
    EXPECT_EQ(format, 0);
    EXPECT_EQ(stereo, 0);
}

TEST_F(FormatBrut, CancelAndAStartPastTheEndDecline)
{
    const std::string chemin = CheminTemporaire("dix.bin");
    ASSERT_TRUE(EcritOctetsFichier(chemin, Octets(10, 1)));
    Octets lu;
    uint32_t hz = 0;
    uint8_t stereo = 0, format = 0;
    int16_t bits = 0;
    EXPECT_FALSE(Importe(chemin, {{"", "", "", 2}}, &lu, &hz, &stereo, &bits, &format));
    EXPECT_FALSE(Importe(chemin, {{"", "11", "", 1}}, &lu, &hz, &stereo, &bits, &format));
    // A rate out of range keeps the dialog open; the mended one is taken.
    gOuvertures = 0;
    ASSERT_TRUE(Importe(chemin, {{"5", "", "", 1}, {"11025", "", "", 1}}, &lu, &hz, &stereo, &bits, &format));
    EXPECT_EQ(gTour, 2u);
    EXPECT_EQ(gOuvertures, 1);
    EXPECT_EQ(hz, 11025u);
}

TEST_F(FormatBrut, AFileOfNoKindOpensAsATrackWhenHeaderlessDataAreAllowed)
{
    const std::string chemin = CheminTemporaire("bruit.dat");
    ASSERT_TRUE(EcritOctetsFichier(chemin, Octets(1000, 7)));
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    CreeFenetrePartition(&doc, &partition, 2, 1);
    SupprimeToutesPortees(partition);
    gTours = {{"", "", "", 1}};
    gTour = 0;
    ASSERT_EQ(OuvreFichierAudio(doc, chemin.c_str(), true, false), 1);
    ASSERT_EQ((*partition)->nbPortees, 1);
    EXPECT_EQ(GetTailleFlux((*GetPortee(partition, 0))->fluxPiste), 500u) << "16-bit mono as offered";
}

} // namespace

}  // namespace dialogue_format_brut_test
