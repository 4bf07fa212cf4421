// Envelope lists of an instrument's swell record, a release change that
// meets a release time of 0, and the notes of an ornament pattern.
#include "BreEnveloppes.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace bre_enveloppes_test {

namespace {

std::vector<uint32_t> Mots(const EtatRampe &r) { return std::vector<uint32_t>(r.programme, r.programme + r.nombre); }

ParametresEnveloppe Parametres()
{
    ParametresEnveloppe p;
    memset(&p, 0, sizeof p);
    p.niveau = 80;
    return p;
}

struct Note {
    int hauteur, velocite, drapeau, duree;
};

std::vector<Note> Notes(const EltPortee *e, int16_t n)
{
    std::vector<Note> v;
    for (int16_t k = 0; k < n; k++)
        v.push_back({e[k].hauteur, e[k].velocite, e[k].drapeaux, (int)e[k].duree});
    return v;
}

bool operator==(const Note &a, const Note &b)
{
    return a.hauteur == b.hauteur && a.velocite == b.velocite && a.drapeau == b.drapeau && a.duree == b.duree;
}
std::ostream &operator<<(std::ostream &o, const Note &n)
{
    return o << "{" << n.hauteur << ", " << n.velocite << ", " << n.drapeau << ", " << n.duree << "}";
}

// A pattern step: active, before the beat, pitch offset, shift, velocity,
// flag.
void Pas(AttributsElement *a, int k, bool avant, int8_t decalage, int8_t shift, int8_t velocite, uint8_t drapeau)
{
    ChiffreBasse &c = a->chiffres[k];
    memset(&c, 0, sizeof c);
    c.utilise = 1;
    c.prefixe = avant ? 1 : 0;
    c.numero = decalage;
    c.octet5 = (uint8_t)shift;
    c.octet6 = (uint8_t)velocite;
    c.octets[0] = drapeau;
}

AttributsElement Motif()
{
    AttributsElement a;
    memset(&a, 0, sizeof a);
    a.reglagesChiffrage = 128; // a unit of a quarter of the note, 512 for all of it
    for (int16_t &d : a.decalagesOrnement)
        d = 127;
    return a;
}

} // namespace

TEST(Enveloppes, InstrumentLists)
{
    struct Cas {
        const char *nom;
        ParametresEnveloppe p;
        int16_t note;
        std::vector<uint32_t> attendu;
    };
    std::vector<Cas> cas;
    {
        ParametresEnveloppe p = Parametres();
        p.mode = 2;
        p.formeDebut = 1;
        p.attaque = 10;
        p.cibleDebut = 50;
        cas.push_back({"shaped start", p, 100, {205, 10, 205, 0x0100005A, 384, 0}});
        cas.push_back({"shaped start shorter than its attack", p, 10, {205, 10}});
        p.enflure = 1;
        p.tenueEnflure = 4;
        p.monteeEnflure = 3;
        p.sommetEnflure = 5;
        p.descenteEnflure = 6;
        p.profondeurEnflure = 50;
        cas.push_back({"shaped start and swell", p, 100,
                       {205, 10, 205, 0x0100005A, 384, 0, 205, 4, 205, 0x01000006, 333, 5, 333, 0x0100000C, 205}});
        p.mode = 0;
        cas.push_back({"swell alone", p, 100, {205, 4, 205, 0x01000006, 333, 5, 333, 0x0100000C, 205}});
    }
    cas.push_back({"plain level", Parametres(), 100, {205, 0}});
    {
        ParametresEnveloppe p = Parametres();
        p.niveau = 0;
        cas.push_back({"level 0, no swell", p, 100, {}});
    }
    for (const Cas &c : cas) {
        EtatRampe r;
        ConstruitEnveloppeInstrument(&r, &c.p, c.note, 0, 256);
        EXPECT_EQ(Mots(r), c.attendu) << c.nom;
    }
    EtatRampe r;
    ConstruitEnveloppeInstrument(&r, nullptr, 100, 0, 256);
    EXPECT_EQ(r.nombre, 0);
    // Times are scaled by the scale / 256.
    ParametresEnveloppe p = Parametres();
    p.mode = 2;
    p.formeDebut = 1;
    p.attaque = 10;
    ConstruitEnveloppeInstrument(&r, &p, 100, 0, 512);
    EXPECT_EQ(r.programme[1], 20u);
    EXPECT_EQ(r.programme[3], 0x01000050u);
}

TEST(Enveloppes, SimpleListAndItsLimit)
{
    EtatRampe r;
    ConstruitEnveloppeSimple(&r, 100, 50);
    EXPECT_EQ(Mots(r), (std::vector<uint32_t>{0, 100, 0, 0x01000032, 32767, 0}));
    ConstruitEnveloppeSimple(&r, 32000, 50);
    EXPECT_EQ(r.nombre, 0);
}

// A list whose release time is 0 (as a file may give it) ends its fade
// segment where it is when the release changes inside it.
TEST(Enveloppes, ReleaseChangeOverAReleaseTimeOfZero)
{
    EtatRampe r;
    RazEnveloppe(&r);
    const uint32_t mots[] = {20000, 0, 20000, (uint32_t)kRampeSustain << 24, 0, 0};
    memcpy(r.programme, mots, sizeof mots);
    r.nombre = 6;
    r.index = 4;
    r.enRampe = 1;
    r.valeur = 12000 << 16;
    r.restant = 40;
    r.increment = -(300 << 16);
    r.depart = 20000 << 16;
    r.cible = 0;
    ChangeRelachementEnveloppe(&r, 50);
    EXPECT_EQ(r.programme[3], ((uint32_t)kRampeSustain << 24) | 50);
    EXPECT_EQ(r.restant, 0);
    EXPECT_EQ(r.increment, 0);
    EXPECT_EQ(r.depart, 12000 << 16);
    EXPECT_EQ(r.cible, 12000 << 16) << "the segment ends at the level it reached";
    EXPECT_EQ(r.valeur, 12000 << 16);
}

TEST(Enveloppes, OrnamentNotes)
{
    EltPortee principales[32], avant[32];
    int16_t np = -1, na = -1;
    DeveloppeOrnement(nullptr, 1000, 1000, 60, &np, principales, &na, avant);
    EXPECT_EQ(np, 0);
    EXPECT_EQ(na, 0);

    // A turn: four steps of a quarter of the note each, the third sounding
    // with the fourth; a grace figure after them.
    AttributsElement a = Motif();
    Pas(&a, 0, false, 2, 0, 90, 0);
    Pas(&a, 1, false, 0, 0, -1, 0);
    Pas(&a, 2, false, -1, 1, 80, 1);
    Pas(&a, 3, false, 0, 1, 70, 0);
    a.ornement.drapeau = 1;
    a.vitesseOrnement = 16;
    a.decalagesOrnement[0] = 5;
    a.decalagesOrnement[2] = 7;
    DeveloppeOrnement(&a, 1000, 1000, 60, &np, principales, &na, avant);
    EXPECT_EQ(Notes(principales, np), (std::vector<Note>{{62, 90, 0, 250},
                                                          {60, 255, 0, 250},
                                                          {59, 80, 1, 125},
                                                          {60, 70, 0, 125},
                                                          {65, 255, 0, 63},
                                                          {67, 255, 0, 63}}));
    EXPECT_EQ(na, 0);

    // The steps stop at the first one past the limit; the grace figure
    // takes what is left of it.
    DeveloppeOrnement(&a, 600, 1000, 60, &np, principales, &na, avant);
    EXPECT_EQ(Notes(principales, np),
              (std::vector<Note>{{62, 90, 0, 250}, {60, 255, 0, 250}, {59, 80, 1, 125}, {65, 255, 0, 63}}));

    // Steps before the beat come out in pattern order; a shift read from a
    // file beyond 31 is held at 31.
    AttributsElement b = Motif();
    Pas(&b, 0, true, 12, 1, 50, 0);
    Pas(&b, 1, true, 7, 100, 60, 0);
    Pas(&b, 2, true, 4, 2, -5, 0);
    DeveloppeOrnement(&b, 1000, 1000, 60, &np, principales, &na, avant);
    EXPECT_EQ(np, 0);
    EXPECT_EQ(Notes(avant, na), (std::vector<Note>{{72, 50, 0, 125}, {67, 60, 0, 0}, {64, 255, 0, 62}}));

    // The last step of each list takes its time and sounds with nothing
    // after it, whatever its flag; the time of every step counts against
    // the limit, the last one after the note as well.
    AttributsElement c = Motif();
    Pas(&c, 0, false, 2, 1, 90, 1);
    Pas(&c, 1, false, 4, 1, 90, 1);
    Pas(&c, 2, true, 7, 0, 90, 1);
    DeveloppeOrnement(&c, 1000, 1000, 60, &np, principales, &na, avant);
    EXPECT_EQ(Notes(principales, np), (std::vector<Note>{{62, 90, 1, 125}, {64, 90, 0, 125}}));
    EXPECT_EQ(Notes(avant, na), (std::vector<Note>{{67, 90, 0, 250}}));
    DeveloppeOrnement(&c, 300, 1000, 60, &np, principales, &na, avant);
    EXPECT_EQ(np, 2);
    EXPECT_EQ(na, 0) << "125 + 250 is past the limit";

    // The timing and the speed are unsigned: 40000 / 512 of the note.
    AttributsElement e = Motif();
    Pas(&e, 0, false, 0, 0, 90, 0);
    e.reglagesChiffrage = 40000;
    DeveloppeOrnement(&e, 100000, 1000, 60, &np, principales, &na, avant);
    EXPECT_EQ(Notes(principales, np), (std::vector<Note>{{60, 90, 0, 78125}}));
}

}  // namespace bre_enveloppes_test
