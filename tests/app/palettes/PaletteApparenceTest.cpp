// The note appearance palette: what its choices write into a new element, how
// its items answer clicks, the one-time warning of the special notehead,
// its keys in the layout file, and its buttons drawn.
#include "BrePaletteApparence.h"
#include "BrePaletteMarques.h"
#include "BrePaletteSilence.h"

#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreKeywordText.h"
#include "BrePalettes.h"
#include "BrePlacementMarques.h"
#include "DessinTestSupport.h"
#include "Memory.h"
#include "MusiqueTestSupport.h"
#include "ColorManager.h"
#include "Offscreen.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace palette_apparence_test {

namespace {

class PaletteApparence : public ::testing::Test {
protected:
    void SetUp() override
    {
        static bool enregistree = false;
        if (!enregistree) {
            EnregistrePaletteAspect();
            EnregistrePaletteSilence();
            enregistree = true;
        }
        ReinitialiseAspect();
        ReinitialisePaletteSilence();
        memset(&portee_, 0, sizeof portee_);
        portee_.type = kPorteeStandard;
        pointeur_ = &portee_;
    }
    PorteeHdl Portee_() { return &pointeur_; }
    // A quarter note (or a rest) with a body, colour and stem of its own.
    static EltPortee Element(int8_t hauteur)
    {
        EltPortee e;
        memset(&e, 0, sizeof e);
        e.hauteur = hauteur;
        e.duree = 40320;
        e.styleTete = 7;
        e.octets1[1] = 12;
        e.octet5 = 100;
        return e;
    }

    Portee portee_;
    Portee *pointeur_ = nullptr;
};

std::string Ecrit(void (*ecrit)(void))
{
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    SetCfgHandle(h);
    ecrit();
    SetCfgHandle(nullptr);
    std::string t(*h, (size_t)GetTailleHandle(h));
    DisposeHandleMem(h);
    return t;
}

void Relit(const std::string &texte)
{
    const std::string t = texte + " ";
    Handle h = NewHandleMem((Size)t.size(), TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*h, t.data(), t.size());
    SetCfgHandle(h);
    char mot[256];
    while (ReadCfgMot(mot) && mot[0])
        LitCleAspect(mot);
    SetCfgHandle(nullptr);
    DisposeHandleMem(h);
}

} // namespace

// Body item 9, the stem item twice (up) and the size 150 reach a new note:
// body 4, stem byte 2 with the stem-down bit clear, size 150; the answer
// says the stem is no longer automatic.
TEST_F(PaletteApparence, ChoicesAreWrittenIntoTheNewNote)
{
    ClicPaletteAspect(nullptr, 9);
    ClicPaletteAspect(nullptr, kItemAspectTige);
    ClicPaletteAspect(nullptr, kItemAspectTige);
    SetEchelleAspect(150);
    EltPortee e = Element(60);
    e.drapeaux = 0x04;
    int16_t marques[4] = {1, 1, 1, 1};
    EXPECT_FALSE(AppliqueAspectPalette(Portee_(), &e, marques));
    EXPECT_EQ(e.styleTete, 4);
    EXPECT_EQ(e.hampeForcee, 2);
    EXPECT_EQ(e.drapeaux & 0x04, 0) << "an up stem clears the stem-down bit";
    EXPECT_EQ(e.octet5, 150);
    EXPECT_EQ(e.octets1[1], 12) << "no colour chosen: the element keeps its own";
    for (int16_t m : marques)
        EXPECT_EQ(m, 0) << "no mark palette has a mark";

    // A down stem sets the bit; no body chosen leaves the element's.
    ClicPaletteAspect(nullptr, 9);
    ClicPaletteAspect(nullptr, kItemAspectTige);
    EXPECT_EQ(GetTypeTigeAspect(), 0) << "0, 1, 2 and round to 0";
    ClicPaletteAspect(nullptr, kItemAspectTige);
    SetCouleurAspect(40);
    e = Element(60);
    EXPECT_FALSE(AppliqueAspectPalette(Portee_(), &e, nullptr));
    EXPECT_EQ(e.styleTete, 7) << "body -1 leaves the element's";
    EXPECT_EQ(e.hampeForcee, 1);
    EXPECT_EQ(e.drapeaux & 0x04, 0x04);
    EXPECT_EQ(e.octets1[1], 40);
    EXPECT_EQ(e.octet5, 150);
}

// The head side goes to notes only: a rest would read the bit as hidden.
TEST_F(PaletteApparence, HeadSideNeverReachesARest)
{
    ClicPaletteAspect(nullptr, kItemAspectSensTete);
    EXPECT_EQ(EtatItemAspect(kItemAspectSensTete), 2);
    EltPortee note = Element(60), silence = Element(kHauteurSilence);
    EXPECT_TRUE(AppliqueAspectPalette(Portee_(), &note, nullptr)) << "the stem stays automatic";
    AppliqueAspectPalette(Portee_(), &silence, nullptr);
    EXPECT_EQ(note.drapeaux & 0x08, 0x08);
    EXPECT_EQ(silence.drapeaux & 0x08, 0);
    ReinitialiseSensTete();
    note = Element(60);
    note.drapeaux = 0x08;
    AppliqueAspectPalette(Portee_(), &note, nullptr);
    EXPECT_EQ(note.drapeaux & 0x08, 0) << "cleared again once the choice is off";
}

// Items toggle: the chosen head again is none (-1, not 0); item 2 gives
// body 0, which is no choice; the stem item's state is its value + 1; the
// special notehead warns once in the run.
TEST_F(PaletteApparence, ItemsToggleAndTheSpecialHeadWarnsOnce)
{
    DescripteurPalette *p = GetPaletteParId(kIdPaletteAspect);
    ASSERT_NE(p, nullptr);
    ClicPaletteAspect(nullptr, 12);
    EXPECT_EQ(GetTypeCorpsAspect(), 8);
    EXPECT_EQ(p->choix, 12);
    EXPECT_EQ(EtatItemAspect(12), 1);
    EXPECT_TRUE(ChoixAspectActif());
    ClicPaletteAspect(nullptr, 12);
    EXPECT_EQ(GetTypeCorpsAspect(), -1);
    EXPECT_EQ(p->choix, 0);
    ClicPaletteAspect(nullptr, 2);
    EXPECT_EQ(GetTypeCorpsAspect(), 0);
    EXPECT_FALSE(ChoixAspectActif()) << "the ordinary head is no choice";

    const int32_t alertes = GetNbRapportsErreurs();
    ClicPaletteAspect(nullptr, 3);
    EXPECT_EQ(GetTypeCorpsAspect(), 26);
    EXPECT_EQ(GetNbRapportsErreurs(), alertes + 1) << "the warning shows the first time";
    ClicPaletteAspect(nullptr, 3);
    ClicPaletteAspect(nullptr, 3);
    EXPECT_EQ(GetNbRapportsErreurs(), alertes + 1) << "and only then";

    for (int attendu : {2, 3, 1}) {
        ClicPaletteAspect(nullptr, kItemAspectTige);
        EXPECT_EQ(EtatItemAspect(kItemAspectTige), attendu);
    }
    EXPECT_EQ(GetSymboleCorps(4), 43);
    EXPECT_EQ(GetSymboleCorps(14), 0) << "no button, no glyph";
    EXPECT_EQ(GetSymboleCorps(24), 0) << "drawn as an image";
    EXPECT_EQ(GetSymboleCorps(27), 0);
}

// The size stays within 20..200 from the setter and the layout file; the
// body kind is written but each run starts with none.
TEST_F(PaletteApparence, LayoutKeysRoundTripWithinBounds)
{
    ClicPaletteAspect(nullptr, 9);
    ClicPaletteAspect(nullptr, kItemAspectTige);
    SetCouleurAspect(33);
    SetEchelleAspect(500);
    EXPECT_EQ(GetEchelleAspect(), 200);
    SetEchelleAspect(3);
    EXPECT_EQ(GetEchelleAspect(), 20);
    SetEchelleAspect(150);
    const std::string texte = Ecrit(SauveClesAspect);
    for (const char *cle : {"TypeCorps 4", "TypeTige 1", "SensTete 0", "Couleur 33", "EchelleStd 150"})
        EXPECT_NE(texte.find(cle), std::string::npos) << cle << " in " << texte;
    EXPECT_LT(texte.find("TypeCorps"), texte.find("EchelleStd"));

    ReinitialiseAspect();
    Relit(texte);
    EXPECT_EQ(GetTypeCorpsAspect(), -1);
    EXPECT_EQ(GetTypeTigeAspect(), 1);
    EXPECT_EQ(GetCouleurAspect(), 33);
    EXPECT_EQ(GetEchelleAspect(), 150);
    Relit("EchelleStd 900 TypeTige 7");
    EXPECT_EQ(GetEchelleAspect(), 200);
    EXPECT_EQ(GetTypeTigeAspect(), 0);
}

// The mark palettes' choices go with the new note, fingering first; while a
// rest is being entered only a pause or breath fingering and the Mark3 text
// stay, the others would hang on a rest.
TEST_F(PaletteApparence, MarksOfThePalettesGoWithTheNoteAndOnlyRestMarksWithARest)
{
    static bool marques = false;
    if (!marques) {
        EnregistrePaletteDoigte();
        EnregistrePaletteMark2();
        EnregistrePaletteMark3();
        marques = true;
    }
    InitMarques();
    ReinitialiseDoigte();
    ReinitialiseMark2();
    ReinitialiseMark3();
    auto marquesDe = [this]() {
        std::vector<int16_t> v(4, -1);
        EltPortee e = Element(60);
        AppliqueAspectPalette(Portee_(), &e, v.data());
        return v;
    };
    using V = std::vector<int16_t>;
    EXPECT_EQ(marquesDe(), (V{0, 0, 0, 0}));

    // Fingering item 4 (57), Mark2 item 8 (8), Mark3 item 6 (45).
    ClicPaletteMarquesId(kPaletteDoigte, 4);
    EXPECT_EQ(marquesDe(), (V{57, 0, 0, 0}));
    ClicPaletteMarquesId(kPaletteMark2, 8);
    ClicPaletteMarquesId(kPaletteMark3, 6);
    EXPECT_EQ(marquesDe(), (V{57, 8, 45, 0}));
    std::vector<int16_t> apercu(4, -1);
    const EltPortee note = Element(60);
    CalculeMarquesPalettes(Portee_(), &note, apercu.data());
    EXPECT_EQ(apercu, (V{57, 8, 45, 0})) << "the preview shows the same marks";

    // A rest chosen: fingering 57 and Mark3 45 are dropped, Mark2 too.
    ClicPaletteSilence(nullptr, 5);
    ASSERT_TRUE(EstPaletteSilenceActive());
    EXPECT_EQ(marquesDe(), (V{0, 0, 0, 0}));
    // The fermata (49, fingering item 24) and the Mark3 text (99, item 4)
    // stay; so do the breath marks 50 and 95.
    ClicPaletteMarquesId(kPaletteDoigte, 24);
    ClicPaletteMarquesId(kPaletteMark3, 4);
    EXPECT_EQ(marquesDe(), (V{49, 99, 0, 0}));
    for (int16_t item : {25, 29}) {
        ClicPaletteMarquesId(kPaletteDoigte, item);
        const int16_t genre = GetGenreMarquePalette(kPaletteDoigte);
        EXPECT_TRUE(genre == 50 || genre == 95) << genre;
        EXPECT_EQ(marquesDe(), (V{genre, 99, 0, 0}));
    }
    // Without a fingering the text takes the first slot.
    ReinitialiseDoigte();
    EXPECT_EQ(marquesDe(), (V{99, 0, 0, 0}));
    // A percussion staff takes none of them.
    ReinitialisePaletteSilence();
    ClicPaletteMarquesId(kPaletteDoigte, 4);
    portee_.type = kPorteeBatterie;
    EXPECT_EQ(marquesDe(), (V{0, 0, 0, 0}));
}

// A percussion staff takes no marks, whatever the mark palettes hold.
TEST_F(PaletteApparence, PercussionStaffGetsNoMarks)
{
    portee_.type = kPorteeBatterie;
    int16_t marques[4] = {5, 5, 5, 5};
    EltPortee e = Element(60);
    AppliqueAspectPalette(Portee_(), &e, marques);
    for (int16_t m : marques)
        EXPECT_EQ(m, 0);
}

// The buttons drawn: a chosen head is drawn pressed (it differs from its
// released picture and shows ink), the colour swatch shows the colour.
TEST_F(PaletteApparence, ButtonsShowTheChoices)
{
    PrepareMusique();
    auto dessine = [](int16_t item, const char *nom) {
        const int16_t l = 28, h = 38;
        Offscreen32 off(l, h);
        const Rect r = {0, 0, h, l};
        DessineItemAspect(item, &r, 100);
        WritePortArtifact(nom, off.port, l, h);
        uint32_t ligne;
        const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(off.port, nullptr, &ligne, nullptr);
        std::vector<uint8_t> pixels;
        for (int y = 0; y < h; y++)
            pixels.insert(pixels.end(), base + (size_t)y * ligne, base + (size_t)y * ligne + (size_t)l * 4);
        return pixels;
    };
    // The glyph's ink inside the face: the button's frame (dark in some
    // looks, grey in others) is left out.
    auto sombres = [](const std::vector<uint8_t> &v) {
        const int l = 28, h = 38;
        int n = 0;
        for (int y = 3; y < h - 3; y++)
            for (int x = 3; x < l - 3; x++) {
                const uint8_t *p = &v[(size_t)(y * l + x) * 4];
                n += p[0] < 80 && p[1] < 80 && p[2] < 80;
            }
        return n;
    };
    const std::vector<uint8_t> relache = dessine(9, "apparence-tete-relache");
    ClicPaletteAspect(nullptr, 9);
    const std::vector<uint8_t> enfonce = dessine(9, "apparence-tete-enfonce");
    EXPECT_NE(relache, enfonce);
    EXPECT_GE(sombres(enfonce), 6) << "the head's glyph shows";

    // Colour 5 (a pure colour of the standard table) fills the swatch.
    SetCouleurAspect(5);
    const std::vector<uint8_t> nuance = dessine(kItemAspectCouleur, "apparence-couleur");
    RGBColor c;
    CvtIndexEnRGB(5, &c);
    const uint8_t *p = &nuance[(size_t)(19 * 28 + 14) * 4];
    const int attendu[3] = {c.red >> 8, c.green >> 8, c.blue >> 8};
    const bool rgb = p[0] == attendu[0] && p[1] == attendu[1] && p[2] == attendu[2];
    const bool bgr = p[2] == attendu[0] && p[1] == attendu[1] && p[0] == attendu[2];
    EXPECT_TRUE(rgb || bgr) << (int)p[0] << " " << (int)p[1] << " " << (int)p[2];
}

}  // namespace palette_apparence_test
