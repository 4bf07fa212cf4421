// Staff content, chord and grace-note drawing: the glyphs, lines and text
// sizes a legacy picture records, the stems left in the queue, the tuplet
// runs drawn from the tuplet list, and a bar drawn into an offscreen.
#include "SCLEGRAF.h"
#include "BoutonsPortee.h"

#include "DessinTestSupport.h"
#include "OffscreenTestSupport.h"
#include "PngArtifact.h"
#include "SCONTENU.h"
#include "SIMAGES.h"
#include "TestSupport.h"
#include "ActionsPictureTestSupport.h"
#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreGroupesLies.h"
#include "BreTablature.h"
#include "TablesMesures.h"
#include "Hampes.h"
#include "MesuresPortee.h"
#include "TablaturePortee.h"
#include "MiseAJourPartition.h"
#include "ModeleTestSupport.h"
#include "MusiqueTestSupport.h"
#include "DrawText.h"
#include "SDESSIN.h"
#include "PngArtifacts.h"
#include "Preferences.h"
#include "SVUEPAGE.h"
#include "PorteeTestSupport.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "ReglagesGraphiques.h"
#include "BreMarquesElement.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "TempsElements.h"
#include "TetesNotes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The test staff with a head width of 11.
struct PorteeDessin : PorteeTest72 {
    explicit PorteeDessin(int16_t mesures = 3) : PorteeTest72(mesures)
    {
        (*portee)->largeurTeteFenetre = 11.0f;
        CopieReglagesGraphiques(partition);
    }
    // Appends an element; flags as in the flag byte.
    void Ajoute(int8_t hauteur, uint32_t duree, uint8_t drapeaux = 0, uint8_t orthographe = 2)
    {
        EltPortee e;
        InitElement(&e, hauteur, duree);
        e.drapeaux = drapeaux;
        e.orthographe = orthographe;
        PtrAndHandMem(&e, (*portee)->elements, sizeof e);
        (*portee)->nbElements++;
        InvalideTempsElements(portee, 0);
    }
    EltPortee *Elements() const { return (EltPortee *)*(*portee)->elements; }
    int32_t N() const { return (*portee)->nbElements; }
};

// What a legacy picture recorded: glyphs with the pen where each was
// drawn, lines, text sizes, and the count of every other action.
struct Enregistrement {
    std::string glyphes;
    std::vector<Point> positions;
    std::vector<int16_t> tailles; // the text size each glyph was drawn at
    std::vector<Rect> lignes;     // (left, top) to (right, bottom)
    int32_t courbes = 0; // Bezier paths: ties and slurs
};

enum { kLongComment = 0xA1, kCommentaireBezier = 5479 };

template <typename F> Enregistrement Enregistre(F dessin)
{
    Enregistrement r;
    int16_t taille = 0;
    EnregistreActions(dessin, [&](uint16_t op, const uint8_t *data, int32_t size) {
        if (op == kTeloPicLongText && size >= 6) {
            Point p;
            memcpy(&p, data, sizeof p);
            for (int32_t i = 0; i < data[4]; i++)
                r.glyphes.push_back((char)data[5 + i]);
            r.positions.push_back(p);
            r.tailles.push_back(taille);
        } else if (op == kTeloPicTxSize && size >= 2) {
            memcpy(&taille, data, sizeof taille);
        } else if (op == 0x20 && size >= 8) {
            int16_t v[4];
            memcpy(v, data, sizeof v);
            r.lignes.push_back({v[0], v[1], v[2], v[3]});
        } else if (op == kLongComment && size >= 2) {
            int16_t genre;
            memcpy(&genre, data, sizeof genre);
            // One path per "START " comment; more comments may continue it.
            const std::string texte((const char *)data + 2, (size_t)std::min(size - 2, 8));
            r.courbes += genre == kCommentaireBezier && texte.find("START ") != std::string::npos;
        }
    });
    return r;
}

int32_t Compte(const std::string &s, uint8_t c) { return (int32_t)std::count(s.begin(), s.end(), (char)c); }

// The staff's own position routine.
int32_t PositionStandard(PorteeHdl portee, uint32_t t, int32_t i, EltPortee *e, uint8_t *code)
{
    return (*portee)->procs.GetYNote(portee, t, i, e, code);
}

} // namespace

// A whole F#5 from beat 3 of a 4/4 bar is written as two tied halves, one
// per bar: the sharp goes before the first head only, and one tie joins
// them.
TEST(SCLEGRAF, WholeNoteAcrossBarLineIsTwoTiedHeadsWithOneAccidental)
{
    PorteeDessin d;
    d.Ajoute(kHauteurSilence, 80640);
    d.Ajoute(78, 161280, 0, 1);
    d.Ajoute(kHauteurSilence, 80640);
    AlloueFileHampes();
    VideFileHampes();
    int32_t i = 1;
    Enregistrement r = Enregistre([&] {
        DessineAccordPortee(d.portee, 100, -32768, d.Elements(), &i, d.N(), 80640, 0, 1, 0, 0, 0, PositionStandard,
                            -1, 0, 0, nullptr, 0);
    });
    EXPECT_EQ(i, 2);
    EXPECT_EQ(Compte(r.glyphes, 0xFA), 2) << r.glyphes;
    EXPECT_EQ(Compte(r.glyphes, '#'), 1);
    ASSERT_EQ(r.positions.size(), r.glyphes.size());
    const size_t diese = r.glyphes.find('#'), tete1 = r.glyphes.find((char)0xFA),
                 tete2 = r.glyphes.rfind((char)0xFA);
    EXPECT_LT(r.positions[diese].h, r.positions[tete1].h);
    EXPECT_GT(r.positions[tete2].h, r.positions[tete1].h);
    EXPECT_EQ(r.courbes, 1);
    // One queued stem per piece.
    EXPECT_EQ(NbFichesHampes, 2);
}

// Two dotted quarters a second apart, stem up: the second head drawn goes
// to the other side of the stem, and both dots share one column, the
// lower one moved down a line spacing out of the collision.
TEST(SCLEGRAF, SecondInAChordMovesOneHeadAndStacksTheDots)
{
    PorteeDessin d;
    d.Ajoute(74, 60480, kDrapeauAccord);
    d.Ajoute(76, 60480);
    AlloueFileHampes();
    VideFileHampes();
    int32_t i = 0;
    Enregistrement r = Enregistre([&] {
        DessineAccordPortee(d.portee, 100, -32768, d.Elements(), &i, d.N(), 0, 0, 1, 0, 0, 0, PositionStandard, -1,
                            0, 0, nullptr, 0);
    });
    EXPECT_EQ(i, 2);
    ASSERT_EQ(r.positions.size(), r.glyphes.size());
    std::vector<int> tetes, pointsX, pointsY;
    for (size_t k = 0; k < r.glyphes.size(); k++) {
        if ((uint8_t)r.glyphes[k] == 0xCF)
            tetes.push_back(r.positions[k].h);
        if (r.glyphes[k] == '.') {
            pointsX.push_back(r.positions[k].h);
            pointsY.push_back(r.positions[k].v);
        }
    }
    std::sort(tetes.begin(), tetes.end());
    ASSERT_EQ(tetes.size(), 2u) << r.glyphes;
    EXPECT_EQ(tetes[0], 100);
    EXPECT_EQ(tetes[1], 100 + 11 - 1);
    ASSERT_EQ(pointsX.size(), 2u);
    EXPECT_EQ(pointsX[0], pointsX[1]);
    std::sort(pointsY.begin(), pointsY.end());
    EXPECT_EQ(pointsY[0], 133);
    EXPECT_EQ(pointsY[1], 141);
    // The second flag byte records the displaced head.
    EXPECT_EQ((d.Elements()[0].drapeaux2 & 1) + (d.Elements()[1].drapeaux2 & 1), 1);
}

// A dotted note moves its dots past the flag, unless the first staff of
// its linked group holds the same note stem down: that staff's dots stand
// there already.
TEST(SCLEGRAF, DotsStayPutWhenTheGroupsFirstStaffHoldsTheSameNote)
{
    PorteeDessin d;
    PorteeHdl seconde = NouvellePortee(d.partition, kPorteeStandard);
    (*seconde)->taillePortee = 96;
    (*seconde)->ligneBase = 160;
    (*seconde)->procs.InitMetriques(seconde);
    (*seconde)->largeurTeteFenetre = 11.0f;
    (*d.portee)->lienGroupe = 1;
    (*d.portee)->roleGroupe = kRoleActif;
    (*seconde)->roleGroupe = kRoleActif;
    EltPortee e;
    InitElement(&e, 72, 30240); // a dotted eighth: its flag is what the dots clear
    PtrAndHandMem(&e, (*seconde)->elements, sizeof e);
    (*seconde)->nbElements = 1;
    InvalideTempsElements(seconde, 0);
    auto xPoint = [&] {
        AlloueFileHampes();
        VideFileHampes();
        int32_t i = 0;
        const Enregistrement r = Enregistre([&] {
            DessineAccordPortee(seconde, 100, -32768, (EltPortee *)*(*seconde)->elements, &i, 1, 0, 0, 1, 0, 0, 0,
                                PositionStandard, -1, 0, 0, nullptr, 0);
        });
        for (size_t k = 0; k < r.glyphes.size(); k++)
            if (r.glyphes[k] == '.')
                return (int)r.positions[k].h;
        return -1;
    };
    const int seule = xPoint();
    ASSERT_GE(seule, 0);
    d.Ajoute(72, 30240, 0x04); // the same note, stem down, on the first staff
    const int jumelle = xPoint();
    EXPECT_LT(jumelle, seule);
    d.Elements()[0].duree = 20160; // another duration is not the same note
    InvalideTempsElements(d.portee, 0);
    EXPECT_EQ(xPoint(), seule);
}

// A stem-down chord is consumed without drawing in the stem-up pass and
// still reports its beaming; the element slot draws both directions of a
// mixed beam group and returns the index after it.
TEST(SCLEGRAF, DirectionPassesDrawEachChordOnce)
{
    PorteeDessin d;
    d.Ajoute(60, 20160, kDrapeauLie);
    d.Ajoute(79, 20160, kDrapeauLie | kDrapeauHampeBas);
    d.Ajoute(62, 20160);
    d.Ajoute(64, 40320);
    AlloueFileHampes();
    VideFileHampes();
    int32_t i = 1;
    Boolean lie = false;
    Enregistrement r = Enregistre([&] {
        lie = DessineAccordPortee(d.portee, 100, -32768, d.Elements(), &i, d.N(), 20160, 0, 1, 0, 0, 0,
                                  PositionStandard, -1, 0, 1, nullptr, 0);
    });
    EXPECT_TRUE(lie);
    EXPECT_EQ(i, 2);
    EXPECT_TRUE(r.glyphes.empty());
    EXPECT_EQ(NbFichesHampes, 0);

    int32_t suivant = 0;
    r = Enregistre([&] {
        suivant = DessineElementsPortee(d.portee, 100, -32768, d.Elements(), 0, d.N(), 0, 1, -1, 0, 0, nullptr);
    });
    EXPECT_EQ(suivant, 3);
    EXPECT_EQ(Compte(r.glyphes, 0xCF), 3) << r.glyphes;
}

// A tied continuation whose earlier head is not at its height (a clef that
// changes at the bar line, here a position routine that says so) is a file
// fault: reported once for the run, not at every redraw, and drawn without
// the tie.
TEST(SCLEGRAF, TieWithoutEarlierHeadIsReportedOnceAndNotDrawn)
{
    PorteeDessin d;
    d.Ajoute(kHauteurSilence, 80640);
    d.Ajoute(72, 161280);
    AlloueFileHampes();
    ProcYNote cleChangee = [](PorteeHdl, uint32_t t, int32_t, EltPortee *, uint8_t *code) -> int32_t {
        *code = kCodeSansAlteration;
        return t < 161280 ? 140 : 124;
    };
    const int32_t avant = GetNbRapportsErreurs();
    for (int passage = 0; passage < 3; passage++) {
        VideFileHampes();
        int32_t i = 1;
        Enregistrement r = Enregistre([&] {
            DessineAccordPortee(d.portee, 100, -32768, d.Elements(), &i, d.N(), 80640, 0, 1, 0, 0, 0, cleChangee,
                                -1, 0, 0, nullptr, 0);
        });
        EXPECT_EQ(Compte(r.glyphes, 0xFA), 2) << "drawing goes on, pass " << passage;
        EXPECT_EQ(r.courbes, 0);
    }
    EXPECT_EQ(GetNbRapportsErreurs() - avant, 1);
    EXPECT_STREQ(GetDernierRapportErreur(), "Fichier 'SCLEGRAF' : erreur 4");
}

// More beamed chords than the stem queue holds: the chords past the 256th
// are drawn without a queued stem, and nothing is written past the queue.
TEST(SCLEGRAF, LongBeamGroupStopsQueueingAtTheQueueSize)
{
    PorteeDessin d(80);
    const int32_t n = 300;
    for (int32_t k = 0; k < n; k++)
        d.Ajoute(72, 10080, k < n - 1 ? (uint8_t)kDrapeauLie : (uint8_t)0);
    int32_t suivant = 0;
    Enregistrement r = Enregistre([&] {
        suivant = DessineContenuPortee(d.portee, 40, -32768, d.Elements(), 0, n, 0, 1, 0, 0, 1, -1, 0, nullptr);
    });
    EXPECT_EQ(suivant, n);
    EXPECT_EQ(NbFichesHampes, kNbFichesHampes);
    EXPECT_EQ(Compte(r.glyphes, 0xCF), n);
}

// A tuplet run longer than the stem queue, collected across the passes, is
// drawn in chunks that each fit the queue, each with its number.
TEST(SCLEGRAF, TupletRunLongerThanTheQueueIsDrawnInChunks)
{
    PorteeDessin d;
    const int32_t n = 300;
    for (int32_t k = 0; k < n; k++)
        d.Ajoute(72, 6720, kDrapeauLie);
    LibereListeNolets();
    ListeNolets = NewHandleMem(0, TELO_FOURCC('t', 'p', 'l', 'l'));
    ASSERT_NE(ListeNolets, nullptr);
    // Collected out of time order, as two passes would leave them.
    for (int32_t k = n - 1; k >= 0; k--) {
        EltPortee *e = &d.Elements()[k];
        e->debut = (uint32_t)k * 6720;
        e->nolet[0] = 0x23;
        EntreeNolet entree = {};
        entree.premier = k == 0;
        entree.largeurTete = 11;
        InitFicheHampe(&entree.fiche, 40.0f + (float)k * 4.0f, 11.0f, 2, 10080);
        entree.fiche.haut = 100;
        entree.fiche.bas = 140;
        entree.fiche.nolet = NoletElement(e);
        entree.fiche.element = e;
        ASSERT_EQ(PtrAndHandMem(&entree, ListeNolets, sizeof entree), noErr);
        NbNolets++;
    }
    Enregistrement r = Enregistre([&] {
        EXPECT_EQ(DessineElementsPortee(d.portee, 40, -32768, d.Elements(), 0, 0, 0, 1, -1, 0, 0, nullptr), 0);
    });
    EXPECT_EQ(ListeNolets, nullptr);
    EXPECT_EQ(NbFichesHampes, 0);
    // The tuplet number 3 once per chunk: 256 + 44 entries.
    EXPECT_EQ((int32_t)r.positions.size(), 2) << r.glyphes;
}

// A triplet of quarters has no beam, its beams being broken, yet its
// notes are linked as one group: drawn chord by chord as a staff segment
// draws them, it gets one number for the three notes, and the next
// triplet its own.
TEST(SCLEGRAF, AQuarterTripletIsOneGroupWithOneNumber)
{
    PorteeDessin d;
    for (int k = 0; k < 6; k++) {
        d.Ajoute(72, 26880, k % 3 < 2 ? (uint8_t)kDrapeauLie : (uint8_t)0);
        d.Elements()[k].nolet[0] = 0x23;
        d.Elements()[k].nolet[1] = 0x12; // the number shown; beams broken
    }
    Enregistrement r = Enregistre([&] {
        for (int32_t i = 0; i < d.N();) {
            const int32_t suivant = DessineElementsPortee(d.portee, (int16_t)(40 + 30 * i), -32768, d.Elements(), i,
                                                          d.N(), 0, 1, -1, 0, 0, nullptr);
            ASSERT_GT(suivant, i);
            i = suivant;
        }
    });
    EXPECT_EQ(Compte(r.glyphes, 0xCF), 6) << "six quarter heads";
    std::string autres;
    for (char c : r.glyphes)
        if ((uint8_t)c != 0xCF)
            autres += c;
    EXPECT_EQ(autres.size(), 2u) << "one number a triplet: " << autres;
}

// Three beamed grace notes before a quarter: drawn at 60 % of the music
// size left of the main note, their stems ending on one line.
TEST(SCLEGRAF, BeamedGraceNotesAreSmallerAndEndOnOneLine)
{
    PorteeDessin d;
    d.Ajoute(72, 40320);
    const int16_t slot = AlloueAttributsElement(d.portee);
    ASSERT_GE(slot, 0);
    d.Elements()[0].attributs = (uint16_t)slot;
    PetitesNotesAttributs notes = {};
    const int8_t decalages[3] = {2, 4, 5};
    for (int k = 0; k < 3; k++) {
        notes.notes[k].presente = 1;
        notes.notes[k].decalageHauteur = decalages[k];
        notes.notes[k].orthographe = 2;
    }
    notes.uniteDuree = 32; // eighths
    notes.barrees = 1;
    SetPetitesNotesAttributs(d.portee, slot, &notes);
    AlloueFileHampes();
    VideFileHampes();
    int32_t i = 0;
    Enregistrement r = Enregistre([&] {
        DessineAccordPortee(d.portee, 200, -32768, d.Elements(), &i, d.N(), 0, 0, 1, 0, 0, 0, PositionStandard, -1,
                            0, 0, nullptr, 0);
    });
    std::vector<int> petites;
    int principales = 0;
    for (size_t k = 0; k < r.glyphes.size(); k++) {
        if ((uint8_t)r.glyphes[k] != 0xCF)
            continue;
        if (r.positions[k].h == 200) {
            principales++;
            EXPECT_EQ(r.tailles[k], 96);
        } else {
            petites.push_back(r.positions[k].h);
            EXPECT_EQ(r.tailles[k], 57); // 96 x 60 / 100
            EXPECT_LT(r.positions[k].h, 200);
        }
    }
    EXPECT_EQ(principales, 1);
    ASSERT_EQ(petites.size(), 3u) << r.glyphes;
    EXPECT_TRUE(std::is_sorted(petites.begin(), petites.end()));
    // The grace stems share their top end, and the beam is all that is
    // drawn besides them (the measuring call leaves no mark).
    std::vector<int> hauts;
    for (const Rect &l : r.lignes)
        if (l.left == l.right)
            hauts.push_back(std::min(l.top, l.bottom));
    EXPECT_EQ(r.lignes.size(), 4u);
    ASSERT_EQ(hauts.size(), 3u);
    EXPECT_EQ(hauts[0], hauts[1]);
    EXPECT_EQ(hauts[1], hauts[2]);
    // The queue the main note filled is as it was before the grace notes.
    ASSERT_EQ(NbFichesHampes, 1);
    EXPECT_EQ(FileHampes[0].indexElement, 0u);
}

// A 4/4 bar drawn group by group through the element slot, as the segment
// drawer does: C5 and D5 eighths beamed, a quarter rest, a half E5.
TEST(SCLEGRAF, BarOfBeamedEighthsRestAndHalfNote)
{
    PrepareMusique();
    ASSERT_EQ(PoliceMusiqueTrouvee, 1);
    PorteeDessin d;
    d.Ajoute(72, 20160, kDrapeauLie);
    d.Ajoute(74, 20160);
    d.Ajoute(kHauteurSilence, 40320);
    d.Ajoute(76, 80640);
    Offscreen32 o(260, 200);
    ASSERT_NE(o.port, nullptr);
    const int16_t x[4] = {40, 0, 110, 150}; // the beamed D5 is placed by the group
    for (int32_t i = 0; i < d.N();) {
        const int32_t suivant = DessineObjetStandard(d.portee, x[i], -32768, d.Elements(), GetTempsElement(d.portee, i),
                                                     i, d.N(), 0, -1, 0, 0);
        ASSERT_GT(suivant, i);
        i = suivant;
    }
    WritePortArtifact("SCLEGRAF_mesure.png", o.port, 260, 200);
    const int w = 11;
    const int xC = GetXTeteElement(&d.Elements()[0]), xD = GetXTeteElement(&d.Elements()[1]),
              xE = GetXTeteElement(&d.Elements()[3]);
    EXPECT_EQ(xC, 40);
    EXPECT_GT(xD, xC + w);
    EXPECT_EQ(xE, 150);
    EXPECT_GT(Encre(o.port, xC + w / 2, 140), 400u);
    EXPECT_GT(Encre(o.port, xD + w / 2, 136), 400u);
    // The half note's head is hollow: ink on its rim, not at its centre.
    EXPECT_GT(Encre(o.port, xE + 1, 132), 200u);
    // Between the two stems a beam crosses the column above the heads, and
    // the space under it is clear.
    const int milieu = (xC + xD) / 2 + w;
    int encre = 0;
    for (int y = 90; y < 130; y++)
        encre += Encre(o.port, milieu, y) > 400u;
    EXPECT_GE(encre, 2);
    EXPECT_LT(Encre(o.port, milieu, 131), 60u);
    // The rest is drawn between the beamed pair and the half note.
    int encreSilence = 0;
    for (int xs = xD + w + 2; xs < 148; xs++)
        for (int y = 120; y < 160; y++)
            encreSilence += Encre(o.port, xs, y) > 400u;
    EXPECT_GT(encreSilence, 10);
}

namespace {

// One grace note (or three beamed) before a C5 quarter, with the slash
// option; the staff and its attachment record stay for the test's life.
struct NoteAvecPetitesNotes {
    PorteeDessin d;
    int16_t slot = -1;
    explicit NoteAvecPetitesNotes(int n, uint8_t barre)
    {
        d.Ajoute(72, 40320);
        slot = AlloueAttributsElement(d.portee);
        d.Elements()[0].attributs = (uint16_t)slot;
        PetitesNotesAttributs notes = {};
        for (int k = 0; k < n; k++) {
            notes.notes[k].presente = 1;
            notes.notes[k].decalageHauteur = (int8_t)(2 + 2 * k);
            notes.notes[k].orthographe = 2;
        }
        notes.uniteDuree = 32;
        notes.barrees = 1;
        notes.barre = barre;
        SetPetitesNotesAttributs(d.portee, slot, &notes);
        AlloueFileHampes();
        VideFileHampes();
    }
};

} // namespace

// The acciaccatura slash goes through a single grace note only.
TEST(SCLEGRAF, SlashOnlyThroughASingleGraceNote)
{
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        NoteAvecPetitesNotes g(n, 1);
        Enregistrement r = Enregistre([&] {
            DessinePetitesNotesElement(g.d.portee, 0, 200, 0, 140, 0, &g.d.Elements()[0], g.slot, nullptr, 0);
        });
        int obliques = 0;
        for (const Rect &l : r.lignes)
            obliques += l.left != l.right && l.top != l.bottom;
        EXPECT_EQ(obliques, n == 1 ? 1 : 0);
    }
}

// The score's grace-chord gap sets how far apart the chords of a group are
// drawn: six units more between every two heads; a new score leaves 2.
TEST(SCLEGRAF, TheScoresGraceGapSpacesTheGraceChords)
{
    NoteAvecPetitesNotes g(3, 0);
    EXPECT_EQ(GetEspacementPetitesNotes(g.d.partition), 2);
    auto tetes = [&] {
        Enregistrement r = Enregistre([&] {
            DessinePetitesNotesElement(g.d.portee, 0, 200, 0, 140, 0, &g.d.Elements()[0], g.slot, nullptr, 0);
        });
        std::vector<int> x;
        for (size_t k = 0; k < r.glyphes.size(); k++)
            if ((uint8_t)r.glyphes[k] == 0xCF)
                x.push_back(r.positions[k].h);
        return x;
    };
    const std::vector<int> serre = tetes();
    (*g.d.partition)->espacementPetitesNotes = 8;
    EXPECT_EQ(GetEspacementPetitesNotes(g.d.partition), 8);
    const std::vector<int> large = tetes();
    ASSERT_EQ(serre.size(), 3u);
    ASSERT_EQ(large.size(), 3u);
    for (int k = 0; k < 2; k++)
        EXPECT_EQ((large[k + 1] - large[k]) - (serre[k + 1] - serre[k]), 6) << k;
    // The group still ends where it ended: its last head stays put.
    EXPECT_EQ(large[2], serre[2]);
}

// A point on the second of three grace notes gives its slot number, and the
// hit test draws nothing; a point away from them gives -1.
TEST(SCLEGRAF, HitTestFindsTheGraceNoteUnderThePoint)
{
    NoteAvecPetitesNotes g(3, 0);
    Enregistrement dessin = Enregistre([&] {
        DessinePetitesNotesElement(g.d.portee, 0, 200, 0, 140, 0, &g.d.Elements()[0], g.slot, nullptr, 0);
    });
    std::vector<Point> tetes;
    for (size_t k = 0; k < dessin.glyphes.size(); k++)
        if ((uint8_t)dessin.glyphes[k] == 0xCF)
            tetes.push_back(dessin.positions[k]);
    ASSERT_EQ(tetes.size(), 3u);
    const Point sur = {(int16_t)(tetes[1].v - 1), (int16_t)(tetes[1].h + 3)};
    const Point hors = {60, 20};
    int32_t trouve = -2, rien = -2;
    Enregistrement r = Enregistre([&] {
        trouve = DessinePetitesNotesElement(g.d.portee, 0, 200, 0, 140, 0, &g.d.Elements()[0], g.slot, &sur, 0);
        rien = DessinePetitesNotesElement(g.d.portee, 0, 200, 0, 140, 0, &g.d.Elements()[0], g.slot, &hors, 0);
    });
    EXPECT_EQ(trouve, 1);
    EXPECT_EQ(rien, -1);
    EXPECT_TRUE(r.glyphes.empty());
    EXPECT_TRUE(r.lignes.empty());
}

// A phantom rest filling a 3/4 bar is drawn in the stem-down pass only,
// by the staff's bar-rest mode: hidden, a bar with serifs, or the bar-rest
// glyph.
TEST(SCLEGRAF, PhantomBarRestFollowsTheBarRestMode)
{
    struct Cas {
        int32_t mode;
        uint8_t symbole, passe;
        int32_t glyphesB7, lignes;
    } cas[] = {
        {2, 1, 1, 1, 0},
        {2, 1, 0, 0, 0},
        {0, 1, 1, 0, 0},
        {1, 0, 1, 0, 10}, // serifs of 5 and 4 one-pixel columns, and the bar
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " pass " << (int)c.passe);
        PorteeDessin d;
        SignatureMesure s;
        InitSignatureMesure(&s, 3, 4);
        SetSignatureMesures(d.partition, 0, &s);
        d.Ajoute(kHauteurBlanc, 120960); // the phantom rest
        (*d.portee)->modeAffichageNotes = c.mode;
        (*d.portee)->pauseMesureEntiere = c.symbole;
        int32_t i = 0;
        Boolean lie = true;
        Enregistrement r = Enregistre([&] {
            lie = DessineAccordPortee(d.portee, 100, -32768, d.Elements(), &i, d.N(), 0, 0, 1, c.passe, 0, 0,
                                      PositionStandard, -1, 0, 0, nullptr, 0);
        });
        EXPECT_FALSE(lie);
        EXPECT_EQ(i, 1);
        EXPECT_EQ(Compte(r.glyphes, 0xB7), c.glyphesB7) << r.glyphes;
        EXPECT_EQ((int32_t)r.lignes.size(), c.lignes);
        if (c.mode == 1) {
            // The bar starts past the left serif, 5 units right of x, half a
            // line spacing below the rest's position.
            int32_t barres = 0;
            for (const Rect &l : r.lignes)
                barres += l.top == l.bottom && l.left == 105 && l.top == 144 + 4;
            EXPECT_EQ(barres, 1);
        }
    }
}

// Rhythm on a tablature: stems above it and the dots of each value beside
// the stem end, one sixth of the rhythm dot spacing apart.
TEST(SCLEGRAF, TablatureRhythmDrawsTheDotsOfEachValue)
{
    struct Cas {
        uint32_t duree;
        int32_t points;
    } cas[] = {{40320, 0}, {60480, 1}, {70560, 2}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.duree);
        PorteeDessin d;
        TablaturePorteeHdl tab = CreeTablaturePortee(d.portee, 0);
        ASSERT_NE(tab, nullptr);
        d.Ajoute(64, c.duree);
        Enregistrement r = Enregistre([&] {
            DessineContenuPortee(d.portee, 60, -32768, d.Elements(), 0, d.N(), 0, 0, 0, 0, 0, -1, 1, tab);
        });
        EXPECT_EQ(Compte(r.glyphes, '.'), c.points) << r.glyphes;
        EXPECT_EQ(Compte(r.glyphes, 0xCF), 0); // no heads on the rhythm stems
        if (c.points == 2) {
            EXPECT_EQ(r.positions[1].h - r.positions[0].h, 2); // 12 units / 6 at 72 dpi
        }
        ASSERT_EQ(r.lignes.size(), 1u);
        EXPECT_LT(std::max(r.lignes[0].top, r.lignes[0].bottom), (*d.portee)->bornes.top);
    }
}

// In a beam group the drawing x follows the durations through the bar
// table: a whole note that crosses the bar line takes the rest of its bar,
// the bar's end space and the next bar's note start, and the next chord
// resumes after the remaining ticks of the following bar.
TEST(SCLEGRAF, BeamGroupAcrossABarLineResumesAtTheNextBarsNotes)
{
    PorteeDessin d;
    d.Ajoute(kHauteurSilence, 80640, kDrapeauLie);
    d.Ajoute(72, 161280, kDrapeauLie);
    d.Ajoute(74, 80640);
    PartitionHdl p = d.partition;
    // The bar table's layout follows the elements: bring it up to date.
    GetTabEltMesureVue(p);
    Enregistre([&] { DessineContenuPortee(d.portee, 40, -32768, d.Elements(), 0, d.N(), 0, 1, 0, 0, 1, -1, 0, nullptr); });
    const int32_t attendu = 40 + TicksToLargeurMesure(p, 161280, 0) + GetEspaceFinMesure(p, 0) +
                            GetDebutNotesMesure(p, 1) + TicksToLargeurMesure(p, 80640, 1);
    ASSERT_GT(TicksToLargeurMesure(p, 80640, 1), 0) << "the bar table has a layout";
    ASSERT_GT(GetDebutNotesMesure(p, 1) + GetEspaceFinMesure(p, 0), 0);
    Enregistre([&] {
        EXPECT_EQ(DessineContenuPortee(d.portee, 40, -32768, d.Elements(), 0, d.N(), 0, 1, 0, 0, 1, -1, 0, nullptr),
                  3);
    });
    EXPECT_EQ(GetXTeteElement(&d.Elements()[2]), attendu);
    // The whole note's second piece (the last head it cached) stands at the
    // next bar's note start, where the advance resumed.
    EXPECT_EQ(GetXTeteElement(&d.Elements()[1]), attendu - TicksToLargeurMesure(p, 80640, 1));
}

// Staff segments ------------------------------------------------------------------

namespace {

// A PorteeDessin staff placed in a 600 x 240 window area, with a header
// column of 40 pixels, its first bar record as given.
struct Segment : PorteeDessin {
    explicit Segment(int16_t mesures = 3) : PorteeDessin(mesures)
    {
        (*portee)->bornes = Rect{0, 0, 240, 600};
        (*portee)->ligneSysteme = 0;
        (*portee)->nom[0] = 0; // no name text among the recorded glyphs
        (*partition)->largeurEnteteGauche = 40;
        GetTabEltMesureVue(partition);
    }
    void Pose(int16_t mesure, const char *codes, uint32_t style = 0, uint16_t cachee = 0)
    {
        Tonalite t;
        memset(&t, 0, sizeof t);
        for (int k = 0; k < 7; k++)
            t.alterations[k] = (uint8_t)(codes[k] - '0');
        t.optionAffichage = 2;
        Cle c;
        InitEnteteEtatPortee(1, &c);
        c.cachee = cachee;
        PoseMesurePortee(partition, portee, mesure, &t, &c, style, 0, kPasDAttributs);
    }
    // The window x of a bar start in a segment from t0: the segment's first
    // time stands at the column's right edge, except that a segment from
    // the score's start shows the first bar from its start, header room
    // and all.
    int32_t XMesure(int32_t i, uint32_t t0 = 0) const
    {
        return 40 + GetPositionMesure(partition, i) -
               (t0 == 0 ? GetPositionMesure(partition, 0) : GetPositionTemps(partition, t0));
    }
    uint32_t Debut(int32_t i) const { return GetDebutMesure(partition, i); }
};

// Ink on a staff line row: the line is thinner than a pixel and may fall
// across two rows.
uint32_t EncreLigne(GrafPtr port, int x, int y)
{
    return std::max(std::max(Encre(port, x, y - 1), Encre(port, x, y)), Encre(port, x, y + 1));
}

int VerticalesEntre(const Enregistrement &r, int x0, int x1)
{
    int n = 0;
    for (const Rect &l : r.lignes)
        n += l.left == l.right && l.top != l.bottom && l.left >= x0 && l.left <= x1;
    return n;
}

const int kLignes[5] = {160, 152, 144, 136, 128};

} // namespace

// From time 0 the staff lines start after the header column, which stays
// blank; the first bar is shown from its start, its header room opening
// the staff with the clef and key; bar 0 gets no bar line, the following
// bars do.
TEST(SCLEGRAF, SegmentFromTimeZeroOpensWithTheFirstBarsHeader)
{
    PrepareMusique();
    Segment s;
    s.Pose(0, "0000003");
    const uint32_t fin = s.Debut(3);
    Offscreen32 o(600, 240);
    ASSERT_NE(o.port, nullptr);
    DessinePorteeAvecClip(s.portee, nullptr, 0, fin, 0, 1, 1, 1, 0);
    WritePortArtifact("SCLEGRAF_segment_debut.png", o.port, 600, 240);
    for (int y : kLignes) {
        SCOPED_TRACE(y);
        EXPECT_LT(EncreLigne(o.port, 20, y), 40u);
        EXPECT_LT(EncreLigne(o.port, 38, y), 40u);
        EXPECT_GT(EncreLigne(o.port, 60, y), 150u);
    }
    Enregistrement r = Enregistre([&] { DessinePorteeAvecClip(s.portee, nullptr, 0, fin, 0, 1, 1, 1, 0); });
    ASSERT_GE(r.glyphes.size(), 2u) << r.glyphes;
    EXPECT_EQ(r.glyphes.substr(0, 2), "&b");
    EXPECT_GE(r.positions[0].h, 40);
    ASSERT_GT(s.XMesure(1), s.XMesure(0) + 20);
    EXPECT_EQ(VerticalesEntre(r, s.XMesure(0) - 2, s.XMesure(0) + 2), 0);
    EXPECT_EQ(VerticalesEntre(r, s.XMesure(1) - 1, s.XMesure(1) + 1), 1);
    EXPECT_EQ(VerticalesEntre(r, s.XMesure(2) - 1, s.XMesure(2) + 1), 1);
}

// A later segment draws the header of the time just before its start in
// the header column: bar 1's segment shows bar 0's flat, then bar 1's own
// change to two sharps at its start.
TEST(SCLEGRAF, LaterSegmentDrawsTheHeaderOfTheTimeBefore)
{
    PrepareMusique();
    Segment s;
    s.Pose(0, "0000003");
    s.Pose(1, "1001000", kStyleTonalite);
    const uint32_t t0 = s.Debut(1);
    Enregistrement r = Enregistre([&] { DessinePorteeAvecClip(s.portee, nullptr, t0, s.Debut(3), 0, 0, 1, 1, 0); });
    ASSERT_GE(r.glyphes.size(), 2u) << r.glyphes;
    EXPECT_EQ(r.glyphes.substr(0, 2), "&b");
    EXPECT_EQ(r.positions[0].h, 5);
    // After the header: the natural cancelling the flat, then the sharps, in
    // bar 1's header space left of its first note (under the column).
    EXPECT_EQ(r.glyphes.substr(2), "n##");
    EXPECT_LT(r.positions[2].h, 40);

    Offscreen32 o(600, 240);
    ASSERT_NE(o.port, nullptr);
    DessinePorteeAvecClip(s.portee, nullptr, t0, s.Debut(3), 0, 0, 1, 1, 0);
    WritePortArtifact("SCLEGRAF_segment_suite.png", o.port, 600, 240);
    // The lines run through the header column under the clef.
    EXPECT_GT(EncreLigne(o.port, 2, 160), 150u);
}

// A bar hidden on the staff keeps its span free of staff lines.
TEST(SCLEGRAF, HiddenBarHasNoStaffLines)
{
    PrepareMusique();
    Segment s;
    s.Pose(0, "0000000");
    s.Pose(1, "0000000", 0, 1);
    s.Pose(2, "0000000", 0, 0);
    Offscreen32 o(600, 240);
    ASSERT_NE(o.port, nullptr);
    DessinePorteeAvecClip(s.portee, nullptr, 0, s.Debut(3), 0, 1, 1, 1, 0);
    WritePortArtifact("SCLEGRAF_segment_cachee.png", o.port, 600, 240);
    const int dans0 = (s.XMesure(0) + s.XMesure(1)) / 2, dans1 = (s.XMesure(1) + s.XMesure(2)) / 2,
              dans2 = (s.XMesure(2) + s.XMesure(3)) / 2;
    ASSERT_LT(s.XMesure(3), 600);
    for (int y : kLignes) {
        SCOPED_TRACE(y);
        EXPECT_GT(EncreLigne(o.port, dans0, y), 150u);
        EXPECT_LT(EncreLigne(o.port, dans1, y), 40u);
        EXPECT_GT(EncreLigne(o.port, dans2, y), 150u);
    }
}

// Elements are drawn from the segment's first bar on; an empty staff drawn
// with the same call shows the lines and bar lines but no heads, and the
// staff's element slot and tablature routine are its own again afterwards.
TEST(SCLEGRAF, SegmentsDrawTheirElementsAndEmptyStavesNone)
{
    PrepareMusique();
    Segment s;
    s.Pose(0, "0000000");
    for (int k = 0; k < 8; k++)
        s.Ajoute(72, 40320);
    GetTabEltMesureVue(s.partition);
    Enregistrement tout = Enregistre([&] { DessinePorteeAvecClip(s.portee, nullptr, 0, s.Debut(3), 0, 1, 1, 1, 0); });
    EXPECT_EQ(Compte(tout.glyphes, 0xCF), 8) << tout.glyphes;
    Enregistrement suite =
        Enregistre([&] { DessinePorteeAvecClip(s.portee, nullptr, s.Debut(1), s.Debut(3), 0, 1, 1, 1, 0); });
    EXPECT_EQ(Compte(suite.glyphes, 0xCF), 4) << suite.glyphes;

    TablaturePorteeHdl tab = CreeTablaturePortee(s.portee, 0);
    ASSERT_NE(tab, nullptr);
    const auto slot7 = (*s.portee)->procs.DessineObjet;
    const ProcTablature routine = (*tab)->routines[kTabRelais4];
    Enregistrement vide = Enregistre([&] { DessinePorteeVide(s.portee, nullptr, 0, s.Debut(3), 0, 1, 1, 1, 0); });
    EXPECT_EQ(Compte(vide.glyphes, 0xCF), 0);
    EXPECT_EQ(VerticalesEntre(vide, s.XMesure(1) - 1, s.XMesure(1) + 1), 1);
    EXPECT_EQ((*s.portee)->procs.DessineObjet, slot7);
    EXPECT_EQ((*tab)->routines[kTabRelais4], routine);
}

// Page mode draws neither lines, header nor bar starts, only elements.
TEST(SCLEGRAF, PageModeDrawsOnlyTheElements)
{
    Segment s;
    s.Pose(0, "0000003");
    for (int k = 0; k < 4; k++)
        s.Ajoute(72, 40320);
    GetTabEltMesureVue(s.partition);
    Enregistrement r =
        Enregistre([&] { DessinePorteeMiseEnPage(s.portee, nullptr, s.Debut(0) + 10, s.Debut(2), 0, 1, 1, 1); });
    EXPECT_EQ(Compte(r.glyphes, 0xCF), 4) << r.glyphes;
    EXPECT_EQ(r.glyphes.find('&'), std::string::npos);
    int horizontales = 0;
    for (const Rect &l : r.lignes)
        horizontales += l.top == l.bottom && l.right - l.left > 100;
    EXPECT_EQ(horizontales, 0);
}

// A segment one tick into the score shows the header of time 0: the time
// before the segment never wraps to the end of the score.
TEST(SCLEGRAF, SegmentAtTickOneShowsTheOpeningHeader)
{
    Segment s;
    s.Pose(0, "0000003");
    s.Pose(2, "1001000", kStyleTonalite);
    Enregistrement r = Enregistre([&] { DessinePorteeAvecClip(s.portee, nullptr, 1, s.Debut(1), 0, 0, 1, 1, 0); });
    ASSERT_GE(r.glyphes.size(), 2u) << r.glyphes;
    // Not the key in force at the end of the score (two sharps).
    EXPECT_EQ(r.glyphes.substr(0, 2), "&b");
}

namespace {
int32_t SlotSansAvance(PorteeHdl, int16_t, int16_t, EltPortee *, uint32_t, int32_t i, int32_t, int16_t, int16_t,
                       uint8_t, uint8_t)
{
    return i;
}
} // namespace

// An element slot that does not move past the element it was given still
// lets the walk reach the end of the staff.
TEST(SCLEGRAF, SegmentWalkEndsWhenTheSlotDoesNotAdvance)
{
    Segment s;
    s.Pose(0, "0000000");
    for (int k = 0; k < 4; k++)
        s.Ajoute(72, 40320);
    (*s.portee)->procs.DessineObjet = SlotSansAvance;
    Enregistre([&] { DessinePorteeAvecClip(s.portee, nullptr, 0, s.Debut(2), 0, 1, 1, 1, 0); });
    SUCCEED();
}

// The control column's buttons as drawn: each button image (500 to 512) is
// a plain square of a colour of its own, so the column's pixels tell which
// button stands where; below the last one the column's ground.
struct Colonne : Segment {
    Offscreen32 o{600, 240};
    Handle avant = nullptr;
    Colonne()
    {
        (*portee)->bornes = Rect{0, 60, 240, 600};
        const std::string dossier = TestPath("boutons/");
        mkdir(dossier.c_str(), 0700);
        for (int16_t n = 500; n <= 512; n++) {
            OffPtr image = Image(16, 16, Couleur(n));
            const std::vector<uint8_t> octets = PngBytes(image.get());
            const std::string chemin = dossier + std::to_string(n) + ".png";
            EXPECT_TRUE(WriteFileBytes(chemin, octets.data(), octets.size())) << chemin;
        }
        avant = InstalleTableImagesInterface(ChargeImagesDossier(dossier.c_str(), nullptr, true, false));
    }
    ~Colonne() { LibereTableImages(InstalleTableImagesInterface(avant)); }
    static Px Couleur(int16_t n) { return Rgba((uint8_t)((n - 500) * 18), 40, 200); }
    // The buttons down the column, size pixels apart: the image number each
    // shows, up to the first that shows none.
    std::vector<int16_t> Icones(int16_t taille)
    {
        _SetPort(o.port);
        DessineBoutonsPortee(nullptr, portee, 0, 0);
        WritePortArtifact("SCLEGRAF_colonne.png", o.port, 600, 240);
        Rect c;
        GetRectBoutonsPortee(nullptr, portee, 0, &c);
        std::vector<int16_t> icones;
        for (int y = c.top + taille / 2; y < c.bottom; y += taille) {
            const Px p = Get(o.port, c.left + taille / 2, y);
            int16_t n = 500;
            while (n <= 512 && !(p == Couleur(n)))
                n++;
            if (n > 512)
                break;
            icones.push_back(n);
        }
        return icones;
    }
};

// Buttons by control level: fold (not on drum, lyrics and audio staves),
// menu and play state from level 1, curves from 2, instrument and notation
// from 3, rules and display at 5.
TEST(SCLEGRAF, ControlColumnShowsTheButtonsOfItsLevel)
{
    struct Cas {
        TypePortee type;
        int16_t niveau;
        uint8_t joue;
        std::vector<int16_t> icones;
    } cas[] = {
        {kPorteeStandard, 0, 1, {}},
        {kPorteeStandard, 1, 1, {512, 500, 502}},
        {kPorteeBatterie, 1, 0, {500, 501}},
        {kPorteeStandard, 3, 0, {512, 500, 501, 503, 505, 506}},
        {kPorteeStandard, 5, 1, {512, 500, 502, 503, 505, 506, 508, 509}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.niveau);
        Colonne s;
        (*s.portee)->type = c.type;
        (*s.portee)->NiveauControles = c.niveau;
        (*s.portee)->lectureActive = c.joue;
        EXPECT_EQ(s.Icones(12), c.icones);
    }
}

// An eighth at the end of bar 0 beamed to the first note of bar 1 is drawn
// with a segment that starts at bar 1; an unbeamed one is not.
TEST(SCLEGRAF, SegmentDrawsAnEarlierNoteBeamedIntoIt)
{
    for (uint8_t lie : {(uint8_t)kDrapeauLie, (uint8_t)0}) {
        SCOPED_TRACE(lie);
        Segment s;
        s.Pose(0, "0000000");
        for (int k = 0; k < 3; k++)
            s.Ajoute(72, 40320);
        s.Ajoute(72, 20160);
        s.Ajoute(74, 20160, lie);
        s.Ajoute(76, 20160);
        s.Ajoute(76, 20160);
        for (int k = 0; k < 3; k++)
            s.Ajoute(72, 40320);
        GetTabEltMesureVue(s.partition);
        Enregistrement r =
            Enregistre([&] { DessinePorteeAvecClip(s.portee, nullptr, s.Debut(1), s.Debut(2), 0, 1, 1, 1, 0); });
        EXPECT_EQ(Compte(r.glyphes, 0xCF), lie ? 6 : 5) << r.glyphes;
    }
}

// A folded staff shows the unfold icon; with large icons the buttons are
// 24 pixels square and stacked 24 apart.
TEST(SCLEGRAF, ControlColumnShowsTheFoldStateAndTheIconSize)
{
    const PreferencesGenerales avant = Prefs;
    for (uint8_t grandes : {(uint8_t)0, (uint8_t)1}) {
        SCOPED_TRACE(grandes);
        Prefs.IsIconeZoomPortee = grandes;
        Colonne s;
        (*s.portee)->NiveauControles = 1;
        (*s.portee)->lectureActive = 1;
        (*s.portee)->etatPliage = 1;
        const int16_t taille = grandes ? 24 : 12;
        EXPECT_EQ(s.Icones(taille), (std::vector<int16_t>{507, 500, 502}));
        // Each button fills its square: the third one's last pixel shows its
        // image, the row below it the column's plain ground.
        Rect c;
        GetRectBoutonsPortee(nullptr, s.portee, 0, &c);
        EXPECT_TRUE(Get(s.o.port, c.left + taille - 1, c.top + 3 * taille - 1) == Colonne::Couleur(502));
        EXPECT_TRUE(Get(s.o.port, c.left + 1, c.top + 3 * taille + 1) ==
                    Rgba((uint8_t)(Prefs.CouleurFondRGB.red >> 8), (uint8_t)(Prefs.CouleurFondRGB.green >> 8),
                         (uint8_t)(Prefs.CouleurFondRGB.blue >> 8)));
    }
    Prefs = avant;
}

// A click on the fold button shows the other fold icon at once, before the
// pane's redraw with the staves' new heights comes.
TEST(SCLEGRAF, FoldButtonShowsItsNewStateWhenClicked)
{
    const Boolean globale = SetOptionAffichageGlobale(true);
    Colonne s;
    (*s.portee)->NiveauControles = 1;
    (*s.portee)->lectureActive = 1;
    SDoc *doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    doc->partitionCourante = s.partition;
    ASSERT_EQ(s.Icones(12), (std::vector<int16_t>{512, 500, 502}));
    const int16_t index = GetIndexPortee(s.partition, s.portee);
    for (int16_t icone : {507, 512}) {
        // The buttons where they stand when clicked: a fold moves the
        // staves, this one's top row included when the pane is laid out.
        Rect c;
        GetRectBoutonsPortee(nullptr, s.portee, 0, &c);
        _SetPort(s.o.port);
        ExecuteBoutonPortee(doc, Point{(int16_t)(c.top + 6), (int16_t)(c.left + 6)}, index, kBoutonPliage);
        EXPECT_TRUE(Get(s.o.port, c.left + 6, c.top + 6) == Colonne::Couleur(icone)) << "icon " << icone;
    }
    doc->partitionCourante = nullptr;
    DisposePtrMem((Ptr)doc);
    SetOptionAffichageGlobale(globale);
}

// With the option on, a line runs under the staff along the bottom row of
// its window rectangle, right of the header column; without it that row
// stays blank.
TEST(SCLEGRAF, SeparatorLineUnderTheStaffFollowsTheOption)
{
    PrepareMusique();
    const PreferencesGenerales avant = Prefs;
    const Boolean globale = SetOptionAffichageGlobale(true);
    for (uint8_t ligne : {(uint8_t)1, (uint8_t)0}) {
        SCOPED_TRACE(ligne);
        Prefs.LigneSousPortees = ligne;
        Prefs.CouleurLigneSousPortees = RGBColor{0, 0, 0};
        Segment s;
        s.Pose(0, "0000000");
        Offscreen32 o(600, 240);
        ASSERT_NE(o.port, nullptr);
        DessinePorteeAvecClip(s.portee, nullptr, s.Debut(1), s.Debut(3), 0, 1, 1, 1, 0);
        WritePortArtifact(ligne ? "SCLEGRAF_ligne_sous.png" : "SCLEGRAF_sans_ligne_sous.png", o.port, 600, 240);
        for (int x : {50, 300, 590}) {
            SCOPED_TRACE(x);
            if (ligne)
                EXPECT_GT(Encre(o.port, x, 239), 600u);
            else
                EXPECT_EQ(Encre(o.port, x, 239), 0u);
            EXPECT_EQ(Encre(o.port, x, 230), 0u);
        }
    }
    SetOptionAffichageGlobale(globale);
    Prefs = avant;
}

// A multi-bar rest's first bar (grouping 2) and the bar merged into it
// (grouping 1) draw none of their elements; the merged bar has no bar start
// of its own.
TEST(SCLEGRAF, BarsOfAMultiBarRestDrawNoElements)
{
    Segment s;
    s.Pose(0, "0000000");
    for (int k = 0; k < 12; k++)
        s.Ajoute(72, 40320);
    EltMesure *t = (EltMesure *)*GetTabEltMesureVue(s.partition);
    t[1].horsLayout = 2;
    t[2].horsLayout = 1;
    Enregistrement r = Enregistre([&] { DessinePorteeAvecClip(s.portee, nullptr, 0, s.Debut(3), 0, 1, 1, 1, 0); });
    EXPECT_EQ(Compte(r.glyphes, 0xCF), 4) << r.glyphes;
    EXPECT_EQ(VerticalesEntre(r, s.XMesure(1) - 1, s.XMesure(1) + 1), 1);
    EXPECT_EQ(VerticalesEntre(r, s.XMesure(1) + 2, s.XMesure(3) - 2), 0);
}

namespace {

// Pixels of the port within a few steps of a colour.
int32_t PixelsCouleur(GrafPtr port, int l, int h, const RGBColor &c)
{
    uint32_t ligne;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, nullptr, &ligne, nullptr);
    const int r = c.red >> 8, v = c.green >> 8, b = c.blue >> 8;
    int32_t n = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < l; x++) {
            const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
            n += std::abs(p[2] - r) < 24 && std::abs(p[1] - v) < 24 && std::abs(p[0] - b) < 24;
        }
    return n;
}

// Ink in a column band of the port.
uint32_t EncreBande(GrafPtr port, int x0, int x1, int h)
{
    uint32_t n = 0;
    for (int x = std::max(x0, 0); x < x1; x++)
        for (int y = 0; y < h; y++)
            n += Encre(port, x, y);
    return n;
}

} // namespace

// The colours of Preferences reach the staff: a phantom bar rest takes the
// phantom-rest colour, the notes of a scattered selection the scattered
// selection's colour (a red chosen in Preferences), the other notes stay
// black.
TEST(SCLEGRAF, PhantomRestsAndScatteredSelectionTakeThePreferencesColours)
{
    PrepareMusique();
    const PreferencesGenerales avant = Prefs;
    Prefs.couleurSilenceFantome = RGBColor{0, 0xC000, 0};
    {
        PorteeDessin d;
        d.Ajoute(kHauteurBlanc, 161280);
        (*d.portee)->modeAffichageNotes = 1;
        (*d.portee)->pauseMesureEntiere = 0;
        Offscreen32 o(400, 240);
        ASSERT_NE(o.port, nullptr);
        int32_t i = 0;
        DessineAccordPortee(d.portee, 100, -32768, d.Elements(), &i, d.N(), 0, 0, 1, 1, 0, 0, PositionStandard, -1, 0,
                            0, nullptr, 0);
        WritePortArtifact("SCLEGRAF_silence_fantome.png", o.port, 400, 240);
        EXPECT_GT(PixelsCouleur(o.port, 400, 240, Prefs.couleurSilenceFantome), 20);
    }
    // The red of the colour numbers: the one nearest pure red.
    int16_t rouge = 0;
    int32_t ecart = 1 << 30;
    for (int16_t k = 1; k < 256; k++) {
        RGBColor c;
        CvtIndexEnRGB(k, &c);
        const int32_t e = (0xFFFF - c.red) + c.green + c.blue;
        if (e < ecart)
            ecart = e, rouge = k;
    }
    Prefs.CouleurSelectionDiscontinue = rouge;
    RGBColor attendu;
    CvtIndexEnRGB(rouge, &attendu);
    ASSERT_GT(attendu.red, 0xC000);
    Segment s;
    s.Pose(0, "0000000");
    for (int k = 0; k < 4; k++)
        s.Ajoute(67, 40320);
    s.Elements()[0].drapeaux2 |= 4;
    s.Elements()[2].drapeaux2 |= 4;
    Offscreen32 o(600, 240);
    ASSERT_NE(o.port, nullptr);
    DessinePorteeAvecClip(s.portee, nullptr, 0, s.Debut(1), 0, 1, 1, 1, 0);
    WritePortArtifact("SCLEGRAF_selection_discontinue.png", o.port, 600, 240);
    const int32_t x0 = s.XMesure(0), x1 = s.XMesure(1);
    auto rougeEntre = [&](int a, int b) {
        int32_t n = 0;
        for (int x = std::max(a, 0); x < b && x < 600; x++)
            for (int y = 0; y < 240; y++) {
                uint32_t ligne;
                const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(o.port, nullptr, &ligne, nullptr);
                const uint8_t *p = base + (size_t)y * ligne + (size_t)x * 4;
                n += p[2] > 160 && p[1] < 90 && p[0] < 90;
            }
        return n;
    };
    const int32_t quart = (x1 - x0) / 4;
    int32_t total = rougeEntre(0, 600);
    EXPECT_GT(total, 30) << "the selected notes are red";
    int32_t premier = 0, deuxieme = 0;
    for (int k = 0; k < 4; k++) {
        const int32_t n = rougeEntre(x0 + k * quart, x0 + (k + 1) * quart);
        if (k == 0)
            premier = n;
        if (k == 2)
            deuxieme = n;
    }
    EXPECT_GT(premier, 10) << "the first selected note";
    EXPECT_GT(deuxieme, 10) << "the second selected note";
    EXPECT_EQ(premier + deuxieme, total) << "the other notes stay black";
    Prefs = avant;
}

// A mark attached to a bar is drawn once, at the bar's start, in the normal
// view and in page view alike: the rows where it adds ink make one band, no
// taller than the staff (a second copy over or under the staff stretches
// them past it).
TEST(SCLEGRAF, BarMarksAreDrawnAtTheirBar)
{
    PrepareMusique();
    for (uint8_t page : {(uint8_t)0, (uint8_t)1}) {
        SCOPED_TRACE(page);
        uint32_t encre[2] = {0, 0};
        std::vector<uint32_t> rangees[2];
        int32_t xb = 0, hauteurPortee = 0;
        for (int avec = 0; avec < 2; avec++) {
            Segment s;
            s.Pose(0, "0000000");
            s.Ajoute(kHauteurSilence, 161280 * 3);
            if (avec) {
                const int16_t slot = AlloueAttributsElement(s.portee);
                AttributsElement *a = &((AttributsElement *)*(*s.portee)->attributs)[slot];
                AjouteMarqueVide(a, 40);
                EcritMesurePortee(s.portee, 1, nullptr, nullptr, 0, 0, (uint16_t)slot);
            }
            Offscreen32 o(600, 240);
            ASSERT_NE(o.port, nullptr);
            DessinePorteeAvecClip(s.portee, nullptr, 0, s.Debut(3), 0, 1, 1, 1, page);
            if (avec)
                WritePortArtifact(page ? "SCLEGRAF_marque_mesure_page.png" : "SCLEGRAF_marque_mesure.png", o.port,
                                  600, 240);
            xb = s.XMesure(1);
            hauteurPortee = (int32_t)(4 * (*s.portee)->interligneFenetre);
            encre[avec] = EncreBande(o.port, xb - 4, xb + 40, 240);
            for (int y = 0; y < 240; y++) {
                uint32_t n = 0;
                for (int x = std::max(xb - 4, 0); x < xb + 40; x++)
                    n += Encre(o.port, x, y);
                rangees[avec].push_back(n);
            }
        }
        EXPECT_GT(encre[1], encre[0] + 500) << "the plus sign stands at bar 2's start x " << xb;
        int premiere = -1, derniere = -1;
        for (int y = 0; y < 240; y++)
            if (rangees[1][y] != rangees[0][y]) {
                if (premiere < 0)
                    premiere = y;
                derniere = y;
            }
        ASSERT_GE(premiere, 0);
        EXPECT_LE(derniere - premiere, hauteurPortee) << "the mark's rows " << premiere << " to " << derniere;
    }
}
