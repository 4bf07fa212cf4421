// The score summary record: note symbols of small staves (pitch code and
// duration code, ties and chords as one symbol, bar marks), the chord
// groups the tune search reads, and the record's bytes for a score of two
// staves: its chunks in order, their lengths, the quality, the thumbnail.
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreFiles.h"
#include "BreLiaison.h"
#include "BreMusl.h"
#include "LectureTestSupport.h"
#include "OffscreenWorlds.h"
#include "OuvreSauveTestSupport.h"
#include "Portees.h"
#include "QuickDraw.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace bre_musl_test {

namespace {

typedef std::vector<uint8_t> Octets;

const uint32_t kRonde = 161280, kNoire = 40320, kCroche = 20160;

Octets Symboles(PorteeHdl p)
{
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    const int32_t n = EcritSymbolesPortee(p, h);
    Octets o((const uint8_t *)*h, (const uint8_t *)*h + GetHandleSize(h));
    DisposeHandleMem(h);
    EXPECT_EQ((size_t)n * 2, o.size());
    return o;
}

// Ties element i to element i + 1 of the staff.
void Lie(PorteeHdl p, int32_t i)
{
    LieElements(p, i, p, i + 1, kLienArc);
    SetTypeLiaison(p, i, kTypeLiaisonTenue);
}

struct Chunk {
    std::string tag;
    Octets contenu;
};

// The record's chunks between its header and its end mark; false when
// the lengths do not add up to the record.
bool Chunks(const Octets &o, std::vector<Chunk> *chunks)
{
    if (o.size() < 14 || memcmp(o.data(), "musl", 4) != 0 || memcmp(&o[o.size() - 4], "musl", 4) != 0)
        return false;
    size_t i = 10;
    while (i + 8 <= o.size() - 4) {
        const uint32_t n = (uint32_t)(o[i + 4] << 24 | o[i + 5] << 16 | o[i + 6] << 8 | o[i + 7]);
        if (i + 8 + n > o.size() - 4)
            return false;
        chunks->push_back({std::string((const char *)&o[i], 4), Octets(o.begin() + (long)i + 8, o.begin() + (long)(i + 8 + n))});
        i += 8 + n;
    }
    return i == o.size() - 4;
}

uint32_t Be(const Octets &o, size_t i, int n)
{
    uint32_t v = 0;
    for (int k = 0; k < n; k++)
        v = v << 8 | o[i + (size_t)k];
    return v;
}

class Musl : public AvecDocuments {
  protected:
    Octets Ecrit(SDoc *doc, int16_t type, ProcImageMusl image = nullptr)
    {
        const char *dossier = getenv("TMPDIR");
        const std::string chemin = std::string(dossier ? dossier : "/tmp") + "/resume.musl";
        if (!OpenFile(chemin.c_str(), "wb"))
            return {};
        const Boolean ok = EcritResumeMusl(doc, "/scores/a.zel", type, -1, image, nullptr);
        CloseFile();
        EXPECT_TRUE(ok);
        std::ifstream f(chemin, std::ios::binary);
        return Octets(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
};

GrafPort *Image(void *, int16_t *sortie)
{
    *sortie = 0;
    GWorldPtr monde = nullptr;
    Rect r = {0, 0, 300, 400};
    return NewGWorld(&monde, 32, &r, nullptr, nullptr, 0) == noErr ? monde : nullptr;
}

} // namespace

// Each staff's symbols: pitch + 2 and duration / 630 (at most 255), a tie
// or a chord one symbol, a rest code 1, a mark 00 00 before a later bar.
TEST_F(Musl, NoteSymbolsOfSmallStaves)
{
    struct Cas {
        const char *nom;
        std::vector<ElementTest> notes;
        std::vector<int32_t> liees; // elements tied to the next
        Octets attendu;
    } const cas[] = {
        {"a whole-note C", {{60, kRonde, 0}}, {}, {0x3E, 0xFF}},
        {"a quarter and an eighth", {{62, kNoire, 0}, {64, kCroche, 0}}, {}, {64, 64, 66, 32}},
        {"two tied quarters", {{60, kNoire, 0}, {60, kNoire, 0}}, {0}, {62, 128}},
        {"a chord C E G of quarters", {{60, kNoire, 1}, {64, kNoire, 1}, {67, kNoire, 0}}, {}, {69, 64}},
        {"a quarter rest", {{-1, kNoire, 0}}, {}, {1, 64}},
        // The second note lasts two bars: bar 2 starts no group, and the
        // jump from bar 1 to 3 is one mark.
        {"notes in bars 0, 1 and 3",
         {{60, kRonde, 0}, {62, 2 * kRonde, 0}, {64, kNoire, 0}},
         {},
         {62, 255, 0, 0, 64, 255, 0, 0, 66, 64}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        DocumentLecture d(4, 1);
        PorteeHdl p = d.Portee(0);
        AjouteNotes(p, c.notes);
        for (int32_t i : c.liees)
            Lie(p, i);
        EXPECT_EQ(Symboles(p), c.attendu);
    }
}

// The search reads a chord as one group and stops on a tied note's
// continuation, which has no length of its own.
TEST_F(Musl, TheSearchReadsChordGroupsAndStopsOnATiedContinuation)
{
    DocumentLecture d(2, 1);
    PorteeHdl p = d.Portee(0);
    AjouteNotes(p, {{60, kNoire, 1}, {64, kNoire, 1}, {67, kNoire, 0}, {65, kNoire, 0}, {65, kNoire, 0}});
    Lie(p, 3);
    int32_t i = 0, duree = 0;
    int16_t hauteur = 0;
    ASSERT_TRUE(LitGroupeNotesRecherche(p, &i, &hauteur, &duree));
    EXPECT_EQ(i, 3);
    EXPECT_EQ(hauteur, 69);
    EXPECT_EQ(duree, (int32_t)kNoire);
    ASSERT_TRUE(LitGroupeNotesRecherche(p, &i, &hauteur, &duree));
    EXPECT_EQ(i, 4);
    EXPECT_EQ(duree, (int32_t)(2 * kNoire)) << "the tie's two quarters";
    EXPECT_FALSE(LitGroupeNotesRecherche(p, &i, &hauteur, &duree));
    EXPECT_EQ(i, 4) << "left on the continuation";
    EXPECT_EQ(CodeDureeSymbole(kRonde), 255);
    EXPECT_EQ(CodeDureeSymbole(kCroche / 2), 16);
}

// Two staves of 10 bars in the native format: "musl", version 256, the
// type, the chunks in their order with lengths that add up, a block per
// staff with its symbols, quality 200 + 2 x 20 + 10 x 2.
TEST_F(Musl, TheRecordOfTwoStavesOfTenBars)
{
    DocumentLecture d(10, 2);
    snprintf(d.doc->natif.titres[0].texte, sizeof d.doc->natif.titres[0].texte, "%s", "Gamme");
    AjouteNotes(d.Portee(0), {{60, kNoire, 0}, {62, kNoire, 0}});
    AjouteNotes(d.Portee(1), {{48, kRonde, 0}});
    const Octets o = Ecrit(d.doc, 1);
    ASSERT_GE(o.size(), 10u);
    EXPECT_EQ(Octets(o.begin(), o.begin() + 10), (Octets{'m', 'u', 's', 'l', 0, 0, 1, 0, 0, 1}));
    std::vector<Chunk> chunks;
    ASSERT_TRUE(Chunks(o, &chunks));
    std::vector<std::string> tags;
    for (const Chunk &c : chunks)
        tags.push_back(c.tag);
    EXPECT_EQ(tags, (std::vector<std::string>{"Fnam", "IAbc", "Finf", "Fobj", "Dure", "Stav", "Qual"}));
    ASSERT_EQ(chunks.size(), 7u);
    EXPECT_EQ(chunks[0].contenu, (Octets{0, 0, 0, 13, '/', 's', 'c', 'o', 'r', 'e', 's', '/', 'a', '.', 'z', 'e', 'l'}));
    EXPECT_EQ(chunks[1].contenu, (Octets{0xFF, 0xFF}));
    EXPECT_EQ(Octets(chunks[2].contenu.begin(), chunks[2].contenu.begin() + 9), (Octets{0, 0, 0, 5, 'G', 'a', 'm', 'm', 'e'}));
    EXPECT_EQ(Be(chunks[6].contenu, 0, 2), 260u);
    // The staff blocks: two, each Sind Stan Sins Symb Slan Send.
    const Octets &stav = chunks[5].contenu;
    ASSERT_GE(stav.size(), 2u);
    EXPECT_EQ(Be(stav, 0, 2), 2u);
    std::vector<std::string> blocs;
    std::vector<Octets> symboles;
    for (size_t i = 2; i + 8 <= stav.size();) {
        const uint32_t n = Be(stav, i + 4, 4);
        const std::string tag((const char *)&stav[i], 4);
        blocs.push_back(tag);
        if (tag == "Symb")
            symboles.push_back(Octets(stav.begin() + (long)i + 12, stav.begin() + (long)(i + 8 + n)));
        i += 8 + n;
    }
    EXPECT_EQ(blocs, (std::vector<std::string>{"Sind", "Stan", "Sins", "Symb", "Slan", "Send", "Sind", "Stan", "Sins",
                                               "Symb", "Slan", "Send"}));
    EXPECT_EQ(symboles, (std::vector<Octets>{{62, 64, 64, 64}, {50, 255}}));
    // A MIDI file's record of the same score: base 100.
    const Octets midi = Ecrit(d.doc, 5);
    chunks.clear();
    ASSERT_TRUE(Chunks(midi, &chunks));
    EXPECT_EQ(Be(chunks.back().contenu, 0, 2), 160u);
}

// A staff with lyrics carries them in "Slyr" and adds 10 to the quality;
// one without has no such chunk.
TEST_F(Musl, AStaffWithLyricsCarriesThem)
{
    DocumentLecture d(1, 2);
    PorteeHdl p = d.Portee(0);
    AjouteNotes(p, {{60, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}});
    AjouteNotes(d.Portee(1), {{48, kRonde, 0}});
    (*p)->ligneParolesPresente = 1;
    (*p)->ligneTexte1.hauteurRangee = 20;
    SetTexteElementPortee(p, 0, 0, 1, "Hel-lo world", nullptr);
    const Octets o = Ecrit(d.doc, 1);
    std::vector<Chunk> chunks;
    ASSERT_TRUE(Chunks(o, &chunks));
    EXPECT_EQ(Be(chunks.back().contenu, 0, 2), 200u + 40 + 2 + 10);
    const Octets &stav = chunks[5].contenu;
    std::vector<std::string> paroles;
    for (size_t i = 2; i + 8 <= stav.size();) {
        const uint32_t n = Be(stav, i + 4, 4);
        if (std::string((const char *)&stav[i], 4) == "Slyr")
            paroles.push_back(std::string((const char *)&stav[i + 12], Be(stav, i + 8, 4)));
        i += 8 + n;
    }
    ASSERT_EQ(paroles.size(), 1u) << "only the first staff sings";
    EXPECT_NE(paroles[0].find("Hel-lo world"), std::string::npos) << paroles[0];
}

// A picture from the callback: 300 x 400 fitted to 165 x 220, height and
// width little-endian before the grey levels; without a document nothing.
TEST_F(Musl, AThumbnailIsFittedAndNoDocumentWritesNothing)
{
    DocumentLecture d(1, 1);
    AjouteNotes(d.Portee(0), {{60, kNoire, 0}});
    const Octets o = Ecrit(d.doc, 1, Image);
    std::vector<Chunk> chunks;
    ASSERT_TRUE(Chunks(o, &chunks));
    ASSERT_GE(chunks.size(), 6u);
    ASSERT_EQ(chunks[5].tag, "Pict");
    EXPECT_EQ(Octets(chunks[5].contenu.begin(), chunks[5].contenu.begin() + 4), (Octets{165, 0, 220, 0}));
    int16_t h = 0, l = 0;
    TailleVignetteMusl(400, 300, &h, &l);
    EXPECT_EQ(h, 220);
    EXPECT_EQ(l, 165);
    EXPECT_TRUE(Ecrit(nullptr, 1).empty());
}

}  // namespace bre_musl_test
