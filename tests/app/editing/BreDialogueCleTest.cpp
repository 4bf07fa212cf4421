// The rules of the clef, key and time dialog's pages: the bounds of the
// time signature, the beat values that need a question, the tonic spelling
// that asks before the key page is left, the key list's order, the beat
// boundary a click toggles, and the key names; on the test's display, the
// key page's preview: its key signature clear of the clef and the key's
// name on the button under it; the clef page's hidden-staff box;
// tablature positions copied onto the same pitch of a staff.
#include "BreDialogueCle.h"

#include <gtest/gtest.h>

#include <cstring>

#include "BREPOBJ.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreFenetre.h"
#include "BreTablature.h"
#include "ChildProcess.h"
#include "MainWindowTestSupport.h"
#include "MesuresPortee.h"
#include "Portees.h"
#include "BreRessources.h"
#include "BreItems.h"
#include "CompatAccessors.h"
#include "Dialogs.h"
#include "QuickDraw.h"
#include "FenetresDocumentTestSupport.h"
#include "MusiqueTestSupport.h"
#include "TablesMesures.h"
#include "XvfbDisplay.h"
#include "FenetresTestSupport.h"
#include <string>
#include <vector>

namespace bre_dialogue_cle_test {

TEST(DialogueCleArmure, TimeSignatureNumbersStayWithinTheirBounds)
{
    EXPECT_EQ(BorneNumerateur(0), 1);
    EXPECT_EQ(BorneNumerateur(-3), 1);
    EXPECT_EQ(BorneNumerateur(7), 7);
    EXPECT_EQ(BorneNumerateur(200), 128);
    EXPECT_EQ(BorneDenominateur(0), 1);
    EXPECT_EQ(BorneDenominateur(99), 64);
    for (int16_t d : {1, 2, 3, 4, 6, 8, 12, 16, 32, 64})
        EXPECT_TRUE(EstDenominateurUsuel(d)) << d;
    for (int16_t d : {5, 7, 9, 10, 24, 48, 63})
        EXPECT_FALSE(EstDenominateurUsuel(d)) << d;
}

// One sharp (F sharp) with the tonic F spelt natural disagrees; G agrees.
TEST(DialogueCleArmure, ATonicSpeltAgainstTheKeyIsFound)
{
    Tonalite t;
    memset(&t, 0, sizeof t);
    InitTonalite(1, 1, &t);
    EXPECT_FALSE(OrthographeToniqueDiscordante(&t)) << "G major";
    t.degreTonique = 3;
    t.alterationTonique = 2;
    EXPECT_TRUE(OrthographeToniqueDiscordante(&t)) << "F natural over F sharp";
    t.alterationTonique = 1;
    EXPECT_FALSE(OrthographeToniqueDiscordante(&t));
    InitTonalite(9, 1, &t); // two flats: B flat major
    EXPECT_FALSE(OrthographeToniqueDiscordante(&t));
    t.alterationTonique = 2;
    EXPECT_TRUE(OrthographeToniqueDiscordante(&t));
}

// Entry 0 is seven sharps, entry 7 no accidental, entries 8 to 14 one to
// seven flats.
TEST(DialogueCleArmure, KeyListEntriesRunAgainstTheSharpCodes)
{
    const int16_t codes[15] = {7, 6, 5, 4, 3, 2, 1, 0, 8, 9, 10, 11, 12, 13, 14};
    for (int16_t e = 0; e < 15; e++) {
        EXPECT_EQ(CodeEntreeListeTonalite(e), codes[e]) << e;
        EXPECT_EQ(EntreeListeTonalite(codes[e]), e) << e;
    }
    EXPECT_EQ(CodeEntreeListeTonalite(15), -1);
    EXPECT_EQ(EntreeListeTonalite(-1), -1);
}

// With beats 20 pixels wide and no scroll, a click 36 pixels into the
// strip falls on boundary 1 (between the second and third beats).
TEST(DialogueCleArmure, ABeatStripClickTogglesTheBoundaryUnderIt)
{
    const struct {
        int16_t dx, decalage, nb, frontiere;
    } cas[] = {{36, 0, 4, 1}, {26, 0, 4, 0}, {16, 0, 4, -1}, {15, 0, 4, -1}, {76, 0, 4, -1},
               {56, 0, 4, 2}, {36, 20, 4, 2}, {36, 0, 2, -1}};
    for (const auto &c : cas)
        EXPECT_EQ(FrontiereBandeauTemps((int16_t)(100 + c.dx), 100, 20, c.decalage, c.nb), c.frontiere)
            << "dx " << c.dx << " scroll " << c.decalage << " beats " << c.nb;
}

TEST(DialogueCleArmure, PlainCommonTimeNeedsTheFirstThreeBeatsJoined)
{
    SignatureMesure s;
    memset(&s, 0, sizeof s);
    s.numerateur = s.denominateur = s.numerateurAffiche = s.denominateurAffiche = 4;
    s.groupement[0] = 7;
    EXPECT_TRUE(EstMesureCommuneSimple(&s));
    s.groupement[0] = 5;
    EXPECT_FALSE(EstMesureCommuneSimple(&s));
    s.groupement[0] = 7;
    s.ajoutNumerateur = 1;
    EXPECT_FALSE(EstMesureCommuneSimple(&s));
    s.ajoutNumerateur = 0;
    s.denominateurAffiche = 2;
    EXPECT_FALSE(EstMesureCommuneSimple(&s));
}

TEST(DialogueCleArmure, KeyNamesReadAndWriteTheTonic)
{
    Tonalite t;
    memset(&t, 0, sizeof t);
    InitTonalite(2, 1, &t);
    char nom[8];
    NomTonalite(&t, nom, sizeof nom);
    EXPECT_STREQ(nom, "D");
    InitTonalite(10, 1, &t); // E flat major
    NomTonalite(&t, nom, sizeof nom);
    EXPECT_STREQ(nom, "Eb");
    uint8_t degre = 9, alteration = 9;
    ASSERT_TRUE(LitNomTonique("f#", &degre, &alteration));
    EXPECT_EQ(degre, 3);
    EXPECT_EQ(alteration, 1);
    ASSERT_TRUE(LitNomTonique(" Bb", &degre, &alteration));
    EXPECT_EQ(degre, 6);
    EXPECT_EQ(alteration, 3);
    ASSERT_TRUE(LitNomTonique("G", &degre, &alteration));
    EXPECT_EQ(alteration, 2);
    EXPECT_FALSE(LitNomTonique("H", &degre, &alteration));
    EXPECT_FALSE(LitNomTonique("", &degre, &alteration));
}

// The dialog on the test's own display, its title read at the loop's first
// idle turn, then cancelled.

namespace {
std::string gTitreVu;
void LitTitreEtAnnule(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    char titre[256] = "";
    CarboniseGetDialogTitle(c->dialogue, titre);
    gTitreVu = titre;
    SetChoixDialogueForce(2, 0);
}
} // namespace

// The caller's title comes back from the application's string lookup,
// whose buffer the dialog's own lookups (its pop-ups' names) reuse: the
// title must still read as the caller gave it, once, in place of the
// dialog's own.
TEST(DialogueCleArmureX, TheCallersTitleSurvivesTheDialogsOwnStringLookups)
{
    XvfbDisplay x;
    OuvreFenetresDocuments(x);
    // The English strings as the program has them, so that every lookup
    // goes through the shared buffer.
    const char *bin = getenv("BREVANO_BINARY_DIR");
    ASSERT_GT(OpenResFile((std::string(bin ? bin : ".") + "/Rsrc/EnglishStrings.rsr").c_str()), 0);
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    CreeFenetrePartition(&doc, &partition, 2, 1);
    Tonalite tonalite;
    memset(&tonalite, 0, sizeof tonalite);
    SignatureMesure signature;
    memset(&signature, 0, sizeof signature);
    GetSignatureMesureInitiale(partition, &signature);
    int16_t style = 7;
    const std::string attendu = GetChaineApp(390);
    ASSERT_EQ(attendu, "Key and Time Signature");
    ProcIdleDialogue = LitTitreEtAnnule;
    EXPECT_FALSE(DialogueArmureSignature(3, partition, &tonalite, &style, &signature, GetChaineApp(390), nullptr));
    ProcIdleDialogue = nullptr;
    FermeToutesFenetres();
    EXPECT_EQ(gTitreVu, attendu);
}

// A two-staff score in a window on the test's display, with the music font.
PartitionHdl PartitionAffichee(XvfbDisplay &x)
{
    PrepareMusique();
    OuvreFenetresDocuments(x);
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    CreeFenetrePartition(&doc, &partition, 2, 1);
    return partition;
}

// The key page's preview as drawn on the display, read at an idle turn once
// its staff shows: per column of the staff band, whether a pixel other than
// the staff lines is dark, and whether the name button carries text.
namespace {
struct Apercu {
    std::vector<bool> encre; // per column from the item's left
    int encreBouton = 0;
    bool lu = false;
};
Apercu gApercu;
int gTours = 0;

bool Sombre(int16_t x, int16_t y)
{
    RGBColor c;
    GetCPixel(x, y, &c);
    return c.red < 0x8000 && c.green < 0x8000 && c.blue < 0x8000;
}

void LitApercuEtAnnule(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    if (++gTours > 400) {
        SetChoixDialogueForce(2, 0);
        return;
    }
    GrafPtr avant = qd.thePort;
    _SetPort(GetDialogPort(c->dialogue));
    Rect r;
    GetRectItem(c->dialogue, 6, &r);
    // The staff lines are the rows dark near the item's right end.
    std::vector<bool> ligne(r.bottom - r.top);
    int lignes = 0;
    for (int16_t y = (int16_t)(r.top + 1); y < r.bottom - 24; y++)
        lignes += (ligne[y - r.top] = Sombre((int16_t)(r.right - 20), y)) ? 1 : 0;
    if (lignes >= 5) {
        gApercu.encre.assign(r.right - r.left, false);
        for (int16_t x = (int16_t)(r.left + 2); x < r.right - 2; x++)
            for (int16_t y = (int16_t)(r.top + 2); y < r.bottom - 24; y++)
                if (!ligne[y - r.top] && Sombre(x, y)) {
                    gApercu.encre[x - r.left] = true;
                    break;
                }
        // The name's letters in the button's middle third.
        const int16_t l = (int16_t)(r.left + (r.right - r.left) / 3), d = (int16_t)(r.right - (r.right - r.left) / 3);
        for (int16_t x = l; x < d; x++)
            for (int16_t y = (int16_t)(r.bottom - 18); y < r.bottom - 6; y++)
                gApercu.encreBouton += Sombre(x, y) ? 1 : 0;
        gApercu.lu = true;
        SetChoixDialogueForce(2, 0);
    }
    _SetPort(avant);
}
} // namespace

// The runs of dark columns of the preview of a key: [start, end).
std::vector<std::pair<int, int>> ColonnesApercu(PartitionHdl partition, int16_t code)
{
    Tonalite tonalite;
    memset(&tonalite, 0, sizeof tonalite);
    InitTonalite(code, 1, &tonalite);
    int16_t style = 7;
    gApercu = Apercu();
    gTours = 0;
    ProcIdleDialogue = LitApercuEtAnnule;
    EXPECT_FALSE(DialogueArmureSignature(3, partition, &tonalite, &style, nullptr, "", nullptr));
    ProcIdleDialogue = nullptr;
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < (int)gApercu.encre.size(); x++)
        if (gApercu.encre[x]) {
            if (runs.empty() || runs.back().second != x)
                runs.push_back({x, x + 1});
            else
                runs.back().second = x + 1;
        }
    return runs;
}

// Five flats after a treble clef: the first run of dark columns is the
// clef alone, as wide as with no key at all, and a gap parts it from the
// first flat; the button under the staff names the key.
TEST(DialogueCleArmureX, ThePreviewsKeyStandsClearOfTheClefAndTheButtonNamesIt)
{
    XvfbDisplay x;
    PartitionHdl partition = PartitionAffichee(x);
    const auto seule = ColonnesApercu(partition, 0);
    ASSERT_TRUE(gApercu.lu) << "the preview's staff never showed";
    ASSERT_EQ(seule.size(), 1u) << "C major: the clef alone";
    const auto bemols = ColonnesApercu(partition, 12);
    ASSERT_TRUE(gApercu.lu);
    FermeToutesFenetres();
    ASSERT_GE(bemols.size(), 2u);
    EXPECT_EQ(bemols[0], seule[0]) << "the clef's columns, no flat among them";
    EXPECT_GE(bemols[1].first - bemols[0].second, 3) << "the gap between the clef and the first flat";
    EXPECT_GT(gApercu.encreBouton, 20) << "the key's name on the button";
}

// The clef page on the display: a real click on "Hide the staff from this
// bar on" sets the clef's hidden flag, kept by OK and put back by Cancel.
namespace {
struct ClicCle {
    ChildProcess clic;
    bool clique = false;
    int tours = 0;
    int16_t fin = 1;
    Cle *cle = nullptr;
};
ClicCle *gClic;

void CliqueDrapeauCle(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    ClicCle &e = *gClic;
    if (++e.tours > 3000) {
        SetChoixDialogueForce(2, 0);
        return;
    }
    if (e.tours < 5)
        return;
    GrafPtr avant = qd.thePort;
    _SetPort(GetDialogPort(c->dialogue));
    if (!e.clique) {
        Rect r;
        GetRectItem(c->dialogue, 24, &r);
        Point p = {(int16_t)((r.top + r.bottom) / 2), (int16_t)(r.left + 7)};
        LocalToGlobal(&p);
        e.clic.Start("xdotool", {"xdotool", "mousemove", "--window", std::to_string(MainWindowId()),
                                 std::to_string(p.h), std::to_string(p.v), "click", "1"});
        e.clique = true;
    } else if (e.cle->cachee) {
        SetChoixDialogueForce(e.fin, 0);
    }
    _SetPort(avant);
}
} // namespace

TEST(DialogueCleArmureX, TheClefPagesBoxHidesTheStaffFromTheBarOn)
{
    XvfbDisplay x;
    PartitionHdl partition = PartitionAffichee(x);
    PorteeHdl portee = (*partition)->portees[0];
    for (int16_t fin : {1, 2}) {
        Cle cle;
        GetClePortee(portee, 1, &cle);
        ASSERT_EQ(cle.cachee, 0);
        ClicCle etat;
        etat.fin = fin;
        etat.cle = &cle;
        gClic = &etat;
        ProcIdleDialogue = CliqueDrapeauCle;
        const Boolean ok = DialogueCleArmureChiffrage(3, partition, portee, 1, "", nullptr, nullptr, &cle, nullptr,
                                                      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        ProcIdleDialogue = nullptr;
        etat.clic.Wait(5000);
        EXPECT_TRUE(etat.clique);
        EXPECT_EQ(ok, fin == 1);
        EXPECT_EQ(cle.cachee != 0, fin == 1) << (fin == 1 ? "OK keeps the box" : "Cancel puts the flag back");
    }
    FermeToutesFenetres();
}

// Positions go to an element of the same pitch on a staff whose tablature
// is of the variant being copied, and nowhere else.
TEST(DialogueCleArmure, TablaturePositionsGoToTheSamePitchOfTheVariantCopied)
{
    PrepareMusique();
    PartitionHdl partition = NouvellePartition(nullptr);
    ASSERT_TRUE(partition);
    PorteeHdl portee = CreePortee(partition, kPorteeStandard, 1, 1);
    ASSERT_TRUE(portee);
    ASSERT_TRUE(CreeTablaturePortee(portee, 1));
    const int32_t famille = (*GetTablaturePortee(portee))->famille;
    EltPortee note;
    memset(&note, 0, sizeof note);
    note.hauteur = 64;
    note.duree = 40320;
    note.positionTablature = 0xFFFF;
    ASSERT_GE(InsereNote(portee, &note, 0, false), 0);
    EltPortee source = note;
    SetCordeCaseElement(&source, 2, 5);
    struct Cas {
        int32_t variante;
        int8_t hauteur;
        bool copie;
    } cas[] = {{famille, 64, true}, {famille, 65, false}, {famille + 1, 64, false}};
    for (const Cas &c : cas) {
        EltPortee *e = &((EltPortee *)*(*portee)->elements)[0];
        e->positionTablature = 0xFFFF;
        source.hauteur = c.hauteur;
        FixeVarianteCopieTablature(c.variante);
        EXPECT_EQ(CopiePositionTablature(portee, 0, &source) != 0, c.copie) << (int)c.hauteur << " " << c.variante;
        e = &((EltPortee *)*(*portee)->elements)[0];
        EXPECT_EQ(GetCordeElement(e), c.copie ? 2 : 0xFF);
        EXPECT_EQ(GetCaseElement(e), c.copie ? 5 : 0xFF);
    }
    FixeVarianteCopieTablature(famille);
    EXPECT_FALSE(CopiePositionTablature(portee, 1, &source)) << "past the last element";
    DisposePartition(partition);
}

}  // namespace bre_dialogue_cle_test
