// Neumes rebuilt from notes and links: kinds, building, placement, names,
// searches, and the link upkeep of the grouping commands.
#include "Neumes.h"

#include "AttributsElement.h"
#include "BreEditSelection.h"
#include "BreScrap.h"
#include "BreSelection.h"
#include "GrilleTemps.h"
#include "Neumes.h"
#include "PositionsElements.h"
#include "GregorienTestSupport.h"
#include "PositionsElements.h"
#include "Preferences.h"
#include "Scrap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace neumes_test {

namespace {

const uint32_t kNoire = 40320, kCroche = 20160, kDoubleCroche = 10080;

struct CasType {
    std::vector<NoteTest> notes;
    int32_t type;
    const char *nom;
};

// The links of every element as a string: "s" start, "e" end, "." none.
std::string Liens(const PorteeGregorienneTest &g)
{
    std::string s;
    for (int32_t i = 0; i < g.Nb(); i++) {
        const bool d = GetLienDebutNeume(g.portee, i) != 0, f = GetLienFinNeume(g.portee, i) != 0;
        s += d && f ? "x" : d ? "s" : f ? "e" : ".";
    }
    return s;
}

// Every start is closed before the next one, and no end is left over.
bool LiensBienFormes(const PorteeGregorienneTest &g)
{
    bool ouvert = false;
    for (int32_t i = 0; i < g.Nb(); i++) {
        if (GetLienDebutNeume(g.portee, i)) {
            if (ouvert)
                return false;
            ouvert = GetLienFinNeume(g.portee, i) == 0;
        } else if (GetLienFinNeume(g.portee, i)) {
            if (!ouvert)
                return false;
            ouvert = false;
        }
    }
    return true;
}

// The menu's paste at a caret: snap, clear, paste.
void ColleAuCurseur(PartitionHdl partition, uint32_t t, int32_t portee)
{
    (*partition)->selection = {(int32_t)t, (int32_t)t + 1, portee, portee};
    AjusteDebutSelection(partition);
    EffaceSelectionEtAligne(partition, 1);
    ColleSelection(partition, 1);
    FermeScrapNotes(0);
}

} // namespace

TEST(Neumes, KindFollowsPitchStepsShapeAndShortNotes)
{
    const uint32_t c = kDoubleCroche;
    const CasType cas[] = {
        {{{60, kNoire, 0}}, 0, "Punctum"},
        {{{60, kNoire, 1}}, 1, "Virga"},
        {{{60, kNoire, 0}, {62, kNoire, 0}}, 2, "Podatus"},
        {{{62, kNoire, 0}, {60, kNoire, 0}}, 3, "Clivis"},
        {{{60, kNoire, 0}, {60, kNoire, 0}}, 2, "Podatus"}, // equal pitches step up
        {{{60, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}}, 4, "Scandicus"},
        {{{60, kNoire, 0}, {62, kNoire, 0}, {60, kNoire, 0}}, 5, "Torculus"},
        {{{62, kNoire, 0}, {60, kNoire, 0}, {62, kNoire, 0}}, 6, "Porrectus"},
        {{{64, kNoire, 0}, {62, kNoire, 0}, {60, kNoire, 0}}, 7, "Climacus"},
        {{{60, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}, {65, c, 0}}, 8, "Virga practripunctis"},
        {{{60, kNoire, 0}, {62, kNoire, 0}, {60, kNoire, 0}, {62, kNoire, 0}}, 10, "Torculus resupinus"},
        {{{62, kNoire, 0}, {64, kNoire, 0}, {60, kNoire, 0}, {59, kNoire, 0}}, 11, "Pes subtripunctis"},
        {{{62, kNoire, 0}, {60, kNoire, 0}, {62, kNoire, 0}, {60, kNoire, 0}}, 13, "Porrectus flexus"},
        {{{62, kNoire, 0}, {60, c, 0}}, 16, "Cephalicus"},
        {{{60, kNoire, 0}, {62, c, 0}}, 17, "Epiphonus"},
        {{{60, kNoire, 0}, {62, kNoire, 0}, {60, c, 0}}, 19, "Pinnossa"},
        {{{60, c, 0}, {62, kNoire, 0}, {64, kNoire, 0}}, 18, "Scandicus liquescens"},
        {{{60, kNoire, 0}, {62, c, 0}, {60, kNoire, 0}}, 22, "Quilisma"},
        {{{64, kNoire, 0}, {62, c, 0}, {65, kNoire, 0}}, 22, "Quilisma"},
    };
    for (const CasType &k : cas) {
        SCOPED_TRACE(k.nom);
        PorteeGregorienneTest g;
        g.Ajoute(k.notes);
        if (k.notes.size() > 1)
            g.Lie(0, (int32_t)k.notes.size() - 1, 1);
        Neume neume;
        EXPECT_EQ(g.Construit(0, &neume), (int32_t)k.notes.size());
        EXPECT_EQ(neume.nbNotes, (int16_t)k.notes.size());
        EXPECT_EQ(neume.type, k.type);
        EXPECT_STREQ(GetNomNeume(neume.type), k.nom);
    }
    Neume vide;
    memset(&vide, 0, sizeof vide);
    EXPECT_EQ(GetTypeNeume(&vide), -1);
    EXPECT_STREQ(GetNomNeume(-1), "Bad neume type");
    EXPECT_STREQ(GetNomNeume(23), "Bad neume type");
}

TEST(Neumes, BuildingStopsAtFourNotesSkipsRestsAndTakesLoneNotesAlone)
{
    PorteeGregorienneTest g;
    // Five notes under one link: four make the neume, the fifth starts the next.
    g.Ajoute({{60, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}, {62, kNoire, 0}, {60, kNoire, 0}});
    g.Lie(0, 4, 7);
    Neume a, b;
    EXPECT_EQ(g.Construit(0, &a), 4);
    EXPECT_EQ(a.nbNotes, 4);
    EXPECT_EQ(a.premier, 0);
    EXPECT_EQ(a.dernier, 3);
    EXPECT_EQ(a.lien, 7);
    EXPECT_EQ(g.Construit(4, &b), 5);
    EXPECT_EQ(b.nbNotes, 1);
    EXPECT_EQ(b.premier, 4);

    // A rest inside a linked neume does not count; an unlinked note stands alone.
    PorteeGregorienneTest h;
    h.Ajoute({{60, kNoire, 0}, {-1, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}});
    h.Lie(0, 2, 3);
    EXPECT_EQ(h.Construit(0, &a), 3);
    EXPECT_EQ(a.nbNotes, 2);
    EXPECT_EQ(a.notes[1].hauteur, 62);
    EXPECT_EQ(a.type, 2);
    EXPECT_EQ(h.Construit(3, &b), 4);
    EXPECT_EQ(b.nbNotes, 1);
    // A rest that starts no link gives an empty record.
    EXPECT_EQ(h.Construit(1, &b), 2);
    EXPECT_EQ(b.nbNotes, 0);
    EXPECT_EQ(b.premier, -1);
}

TEST(Neumes, NotesArePlacedByColumnFactorsAndStacked)
{
    PorteeGregorienneTest g;
    // Clivis, podatus, then an epiphonus whose second note is short.
    g.Ajoute({{62, kNoire, 0}, {60, kNoire, 0}, {60, kNoire, 0}, {62, kNoire, 0}, {60, kNoire, 0},
              {62, kDoubleCroche, 0}});
    g.Lie(0, 1, 1);
    g.Lie(2, 3, 2);
    g.Lie(4, 5, 3);
    Neume clivis, podatus, epiphonus;
    g.Construit(0, &clivis, 1000);
    g.Construit(2, &podatus, 1000);
    g.Construit(4, &epiphonus, 1000);

    // Head 8 = trunc(12 x 0.7); the second note of a clivis 1.2 x (8 - 2) right.
    EXPECT_EQ(clivis.notes[0].rect.right - clivis.notes[0].rect.left, 8);
    EXPECT_EQ(clivis.notes[0].x, 1000);
    EXPECT_EQ(clivis.notes[1].x, 1007);
    EXPECT_EQ(clivis.notes[0].rect.left, 996);
    // One step lower is half a line space further down.
    EXPECT_EQ(clivis.notes[1].y - clivis.notes[0].y, 6);

    // A podatus stacks: the upper head 2 higher, the lower one 2 below it.
    const LongRect &bas = podatus.notes[0].rect, &haut = podatus.notes[1].rect;
    EXPECT_EQ(podatus.notes[0].x, podatus.notes[1].x);
    EXPECT_EQ(haut.top, podatus.notes[1].y - 4 - 2);
    EXPECT_EQ(bas.top, haut.bottom + 2);
    EXPECT_EQ(bas.bottom - bas.top, 8);

    // A short note: inset by 2, moved right by 2, then centred.
    const LongRect &r = epiphonus.notes[1].rect;
    EXPECT_EQ(epiphonus.type, 17);
    EXPECT_EQ(r.right - r.left, 4);
    EXPECT_EQ(r.left, epiphonus.notes[1].x + 2 + 2 - 4);
}

TEST(Neumes, DescriptionNamesTheKindAndItsNotes)
{
    PorteeGregorienneTest g;
    g.Ajoute({{60, kNoire, 0}, {62, kNoire, 0}, {60, kNoire, 0}, {72, kNoire, 0}});
    g.Lie(0, 2, 1);
    Neume torculus, seul;
    g.Construit(0, &torculus);
    g.Construit(3, &seul);
    char texte[64] = "Neume ";
    DecritNeume(&torculus, texte, sizeof texte);
    EXPECT_STREQ(texte, "Neume 'Torculus' (C,D,C)");
    texte[0] = 0;
    DecritNeume(&seul, texte, sizeof texte);
    EXPECT_STREQ(texte, "'Punctum' (C5)"); // octave 5 is written
    // A full buffer is left as it is.
    char court[4] = "abc";
    DecritNeume(&seul, court, sizeof court);
    EXPECT_STREQ(court, "abc");
}

TEST(Neumes, PointSearchFindsTheNeumeUnderTheNoteOrAtAnyHeight)
{
    PorteeGregorienneTest g;
    g.Ajoute({{60, kNoire, 0}, {62, kNoire, 0}, {-1, kNoire, 0}, {67, kNoire, 0}});
    g.Lie(0, 1, 1);
    Neume premier, dernier;
    const int32_t x0 = GetPositionElement(g.portee, 0), x3 = GetPositionElement(g.portee, 3);
    ASSERT_LT(x0, x3);
    g.Construit(0, &premier, x0);
    g.Construit(3, &dernier, x3);
    Neume n;
    // On the head.
    EXPECT_TRUE(TrouveNeumePoint(g.portee, PointLayout(x0, premier.notes[0].y), 1, &n, 0, 0));
    EXPECT_EQ(n.premier, 0);
    EXPECT_EQ(n.nbNotes, 2);
    // Far below: only found without the vertical test.
    EXPECT_FALSE(TrouveNeumePoint(g.portee, PointLayout(x3, dernier.notes[0].y + 300), 1, &n, 0, 0));
    EXPECT_TRUE(TrouveNeumePoint(g.portee, PointLayout(x3, dernier.notes[0].y + 300), 0, &n, 0, 0));
    EXPECT_EQ(n.premier, 3);
    // Widened downward by 30 line spaces it is found again.
    EXPECT_TRUE(TrouveNeumePoint(g.portee, PointLayout(x3, dernier.notes[0].y + 300), 1, &n, 0, 30));
}

TEST(Neumes, ObjectRectangleOfEveryNoteOfNeumesAndLoneNotes)
{
    PorteeGregorienneTest g;
    // Three lone notes, then a clivis, then a rest.
    g.Ajoute({{60, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}, {67, kNoire, 0}, {65, kNoire, 0},
              {-1, kNoire, 0}});
    g.Lie(3, 4, 1);
    for (int32_t i = 0; i < 5; i++) {
        SCOPED_TRACE(i);
        LongRect r = {};
        ASSERT_TRUE(GetRectObjetGregorien(g.portee, i, &r));
        Neume n;
        const int32_t debut = i >= 3 ? 3 : i;
        g.Construit(debut, &n, GetPositionElement(g.portee, debut));
        const LongRect &attendu = n.notes[i - debut].rect;
        EXPECT_EQ(r.left, attendu.left);
        EXPECT_EQ(r.top, attendu.top);
        EXPECT_EQ(r.right - r.left, 8);
    }
    LongRect r;
    EXPECT_FALSE(GetRectObjetGregorien(g.portee, 5, &r));
    EXPECT_FALSE(GetRectObjetGregorien(g.portee, 6, &r));
}

TEST(NeumesGroupement, NormalisingKeepsOneEndPerStart)
{
    PorteeGregorienneTest g;
    g.Ajoute({{60, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}, {65, kNoire, 0}, {67, kNoire, 0},
              {69, kNoire, 0}});
    // Two starts in a row (the second inside the first neume), and an end
    // with no open neume.
    SetDebutLien(g.portee, 0, 1, nullptr, kLienArc);
    SetDebutLien(g.portee, 1, 2, nullptr, kLienArc);
    SetFinLien(g.portee, 2, 2, nullptr, kLienArc);
    SetFinLien(g.portee, 4, 3, nullptr, kLienArc);
    SetDebutLien(g.portee, 5, 4, nullptr, kLienArc);
    SetFinLien(g.portee, 5, 4, nullptr, kLienArc);
    NormaliseLiensNeumes(g.portee);
    EXPECT_EQ(Liens(g), "s.e..x");
    // Another kind of staff is left alone.
    (*g.portee)->type = kPorteeStandard;
    SetFinLien(g.portee, 3, 9, nullptr, kLienArc);
    NormaliseLiensNeumes(g.portee);
    EXPECT_EQ(Liens(g), "s.ee.x");
    (*g.portee)->type = kPorteeGregorienne;
    NormaliseLiensNeumesPartition(g.partition);
    EXPECT_EQ(Liens(g), "s.e..x");
}

// A slur copied from a standard staff without its end, pasted before a
// neume: the pasted start would pull the neume's notes into an open link.
TEST(NeumesGroupement, PastingAnOpenLinkLeavesWellFormedNeumes)
{
    const uint32_t kMesure = 4 * kNoire;
    PorteeGregorienneTest g;
    g.Ajoute({{60, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}, {65, kNoire, 0}, {67, kNoire, 0},
              {69, kNoire, 0}, {71, kNoire, 0}, {72, kNoire, 0}});
    g.Lie(5, 7, 1);
    PorteeHdl standard = NouvellePortee(g.partition, kPorteeStandard);
    ASSERT_NE(standard, nullptr);
    std::vector<NoteTest> notes(8, NoteTest{50, kNoire, 0});
    for (const NoteTest &n : notes) {
        EltPortee e;
        InitElement(&e, n.hauteur, n.duree);
        PtrAndHandMem(&e, (*standard)->elements, sizeof e);
        (*standard)->nbElements++;
    }
    InvalideTempsElements(standard, 0);
    SetDebutLien(standard, 2, 7, nullptr, kLienArc);
    SetFinLien(standard, 5, 7, nullptr, kLienArc);
    (*g.partition)->modePlage = 1;
    const uint32_t mode = Prefs.ModeCopierColler;
    Prefs.ModeCopierColler = 255;
    ZeroScrap();
    (*g.partition)->selection = {0, (int32_t)kMesure, 1, 1};
    ASSERT_EQ(CopieSelection(g.partition), 1);
    ColleAuCurseur(g.partition, kMesure, 0);
    Prefs.ModeCopierColler = mode;
    std::string hauteurs;
    for (int32_t i = 0; i < g.Nb(); i++)
        hauteurs += std::to_string(g.Elements()[i].hauteur) + " ";
    ASSERT_EQ(hauteurs.rfind("60 62 64 65 50 50 50 50 67 69 ", 0), 0u) << hauteurs;
    EXPECT_TRUE(LiensBienFormes(g)) << Liens(g);
}

// A caret inside a neume stands for the neume's start: pasting there keeps
// the neume's notes.
TEST(NeumesGroupement, PastingAtACaretInsideANeumeKeepsItsNotes)
{
    const uint32_t kMesure = 4 * kNoire;
    PorteeGregorienneTest g;
    g.Ajoute({{60, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}, {65, kNoire, 0}, {67, kNoire, 0},
              {69, kNoire, 0}, {71, kNoire, 0}, {72, kNoire, 0}});
    g.Lie(0, 3, 1);
    g.Lie(4, 5, 2);
    int32_t premier = 0, fin = 0;
    GetBornesSelectionGregorien(nullptr, g.portee, GetPositionElement(g.portee, 2),
                                GetPositionElement(g.portee, 2), &premier, &fin);
    EXPECT_EQ(premier, 0);
    EXPECT_EQ(fin, 0);
    (*g.partition)->modePlage = 1;
    const uint32_t mode = Prefs.ModeCopierColler;
    Prefs.ModeCopierColler = 255;
    ZeroScrap();
    (*g.partition)->selection = {(int32_t)kMesure, (int32_t)(2 * kMesure), 0, 0};
    ASSERT_EQ(CopieSelection(g.partition), 1);
    ColleAuCurseur(g.partition, 2 * kNoire, 0);
    Prefs.ModeCopierColler = mode;
    std::string hauteurs;
    for (int32_t i = 0; i < g.Nb(); i++)
        if (g.Elements()[i].hauteur > 0)
            hauteurs += std::to_string(g.Elements()[i].hauteur) + " ";
    for (const char *note : {"60 ", "62 ", "64 ", "65 "})
        EXPECT_NE(hauteurs.find(note), std::string::npos) << note << "in " << hauteurs;
    EXPECT_EQ(g.Nb(), 12) << hauteurs;
    EXPECT_TRUE(LiensBienFormes(g)) << Liens(g);
}

TEST(NeumesGroupement, GroupingMakesNeumesOfAtMostFourNotesAndUngroupingClearsThem)
{
    PorteeGregorienneTest g;
    g.Ajoute({{60, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}, {65, kNoire, 0}, {67, kNoire, 0},
              {-1, kNoire, 0}, {60, kNoire, 0}, {62, kNoire, 0}});
    const int32_t fin = (int32_t)GetTempsElement(g.portee, g.Nb());
    (*g.partition)->selection = LongRect{0, fin, 0, 0};
    GroupeNeumesSelection(g.partition);
    EXPECT_EQ(Liens(g), "s..e..se");
    Neume n;
    EXPECT_EQ(g.Construit(0, &n), 4);
    EXPECT_EQ(n.nbNotes, 4);
    EXPECT_EQ(g.Construit(4, &n), 5);
    EXPECT_EQ(n.nbNotes, 1);
    // Links of different neumes carry different numbers.
    EXPECT_NE(GetLienDebutNeume(g.portee, 0), GetLienDebutNeume(g.portee, 6));

    SepareNeumesSelection(g.partition);
    EXPECT_EQ(Liens(g), "........");
    // Without an active selection nothing happens.
    g.Lie(0, 1, 5);
    (*g.partition)->selection = LongRect{0, fin, -1, -1};
    SepareNeumesSelection(g.partition);
    EXPECT_EQ(Liens(g), "se......");
}

TEST(NeumesGroupement, SelectionWidensToWholeNeumes)
{
    PorteeGregorienneTest g;
    g.Ajoute({{60, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}, {65, kNoire, 0}, {67, kNoire, 0},
              {69, kNoire, 0}, {67, kNoire, 0}});
    g.Lie(0, 2, 1);
    g.Lie(4, 6, 2);
    struct Cas {
        int32_t premier, fin, premierAttendu, finAttendue;
    } cas[] = {
        {1, 2, 0, 3}, // inside the first neume
        {2, 5, 0, 7}, // from its last note into the second
        {3, 4, 3, 4}, // a lone note
        {0, 3, 0, 3}, // already whole
        {4, 7, 4, 7},
    };
    for (const Cas &c : cas) {
        int32_t p = c.premier, f = c.fin;
        EtendSelectionNeumes(g.partition, g.portee, &p, &f);
        EXPECT_EQ(p, c.premierAttendu) << c.premier << ".." << c.fin;
        EXPECT_EQ(f, c.finAttendue) << c.premier << ".." << c.fin;
    }
}

TEST(NeumesGroupement, OneSyllableSlotPerNeume)
{
    PorteeGregorienneTest g;
    // Bar 0: a three-note neume and a lone note; bar 1: a rest, then two lone notes.
    g.Ajoute({{60, kCroche, 0}, {62, kCroche, 0}, {60, kNoire, 0}, {64, kNoire * 2, 0}, {-1, kNoire, 0},
              {65, kNoire, 0}, {67, kNoire * 2, 0}});
    g.Lie(0, 2, 1);
    uint8_t slots[kNbSyllabesMax * 26];
    memset(slots, 0xAA, sizeof slots);
    ASSERT_EQ(GetPositionsSyllabesGregorien(slots, g.portee, 0, 0, 1), 2);
    uint32_t t;
    memcpy(&t, slots, 4);
    EXPECT_EQ(t, 0u);
    memcpy(&t, slots + 26, 4);
    EXPECT_EQ(t, 2 * kNoire);
    EXPECT_EQ(GetPositionsSyllabesGregorien(slots, g.portee, 1, 0, 1), 2);
    // With positions: each width runs to the next slot.
    ASSERT_EQ(GetPositionsSyllabesGregorien(slots, g.portee, 0, 1, 0), 2);
    int16_t x0, w0, x1;
    memcpy(&x0, slots + 8, 2);
    memcpy(&w0, slots + 10, 2);
    memcpy(&x1, slots + 26 + 8, 2);
    EXPECT_EQ(x0 + w0, x1);
    EXPECT_LT(x0, x1);
    // Another kind of staff has none.
    (*g.portee)->type = kPorteeStandard;
    EXPECT_EQ(GetPositionsSyllabesGregorien(slots, g.portee, 0, 1, 1), 0);
}

}  // namespace neumes_test
