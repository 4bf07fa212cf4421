// Chord diagram, graphic object, percussion line and dynamics codecs: golden
// bytes worked out from the layouts, round trips, the corrections of old
// versions, and truncated or hostile data failing with the caller's record
// untouched and nothing leaked.
#include "BreCodecsListesPortee.h"

#include "AttributsElement.h"
#include "BREDYNAMICS.h"
#include "BREPOBJ.h"
#include "BreCodecElements.h"
#include "BreDiagramme.h"
#include "BreLois.h"
#include "CodecsTestSupport.h"
#include "FichierNatifTestSupport.h"
#include "Portees.h"
#include "SGRAPHIX.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace bre_codecs_listes_portee_test {

namespace {

// The style the records carry: font 20 (a classic number, no font installed
// so the stored name is empty), face 1, size 12, a colour. 15 bytes at
// 0x9960 (number, empty name, 0, face, float size, colour).
StyleTexte StyleTest()
{
    StyleTexte s = {};
    s.police = 20;
    s.face = 1;
    s.taille = 12;
    s.couleur = {0x0102, 0x0304, 0x0506};
    return s;
}

Octets OctetsStyleTest()
{
    return {0x00, 0x14, 0x00, 0x00, 0x01, 0x41, 0x40, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
}

// Every strict prefix must fail, and the check runs after each attempt.
template <typename Lecteur> void BalayageTroncature(const Octets &o, uint16_t version, Lecteur lecteur)
{
    for (size_t n = 0; n < o.size(); n++) {
        const Octets prefixe(o.begin(), o.begin() + (long)n);
        EXPECT_EQ(LitOctetsAvec(prefixe, version, [&] { lecteur(); }), -1) << "prefix of " << n << " bytes";
    }
}

// ---------------------------------------------------------------------------
// Chord diagrams

DiagrammeAccord DiagrammeTest()
{
    DiagrammeAccord d;
    memset(&d, 0, sizeof d);
    strcpy(d.def.nom, "Gm7");
    d.def.Majeure = 4;
    d.def.Alteration = 2;
    d.def.Tierce = -1;
    d.def.Septieme = -1;
    d.def.Cinquieme = 0;
    d.def.Neuvieme = 2;
    d.def.Exotique = 1;
    d.def.Octave = 4;
    d.def.Renversement = 3;
    d.debut = 40320;
    d.fin = 80640;
    d.haut = -10;
    d.bas = 42;
    d.decalageGauche = 3;
    d.decalageDroite = -3;
    d.reserve = 0x0102;
    d.afficheNom = 1;
    d.couleurGrille = 5;
    d.couleurPoints = 6;
    d.couleurTexte = 7;
    d.id = 0xDEADBEEF;
    memcpy(d.stringMarks, "X 0  0", 6);
    d.position = 3;
    d.fingerCount = 2;
    d.fingers[0] = {1, 0, 5};
    d.fingers[1] = {3, 2, 3};
    return d;
}

// The chord shape (neck reference u32 and its flag, root, accidental, four
// signed tones, inversion x 2 + exotic, octave, name), then start, top, end,
// bottom, the two offsets, the reserve, the name flag, three colour bytes
// and the time flag, the id, the fingering.
Octets OctetsDiagrammeTest()
{
    Octets o = {0, 0, 0, 0, 0, 4, 2, 0xFF, 0xFF, 0x00, 0x02, 0x07, 0x04, 0x03, 'G', 'm', '7'};
    AjouteU32(&o, 40320);
    AjouteU32(&o, (uint32_t)-10);
    AjouteU32(&o, 80640);
    AjouteU32(&o, 42);
    AjouteOctets(&o, {0x00, 0x03, 0xFF, 0xFD, 0x01, 0x02, 0x01, 5, 6, 7, 0});
    AjouteU32(&o, 0xDEADBEEF);
    AjouteOctets(&o, {'X', ' ', '0', ' ', ' ', '0', 3, 2, 1, 0, 5, 3, 2, 3});
    return o;
}

// The stored fields of two diagrams agree.
void MemeDiagrammeStocke(const DiagrammeAccord &a, const DiagrammeAccord &b)
{
    EXPECT_EQ(memcmp(&a.def, &b.def, sizeof a.def), 0);
    EXPECT_EQ(+a.debut, +b.debut);
    EXPECT_EQ(+a.fin, +b.fin);
    EXPECT_EQ(+a.haut, +b.haut);
    EXPECT_EQ(+a.bas, +b.bas);
    EXPECT_EQ(+a.decalageGauche, +b.decalageGauche);
    EXPECT_EQ(+a.decalageDroite, +b.decalageDroite);
    EXPECT_EQ(+a.reserve, +b.reserve);
    EXPECT_EQ(+a.afficheNom, +b.afficheNom);
    EXPECT_EQ(+a.couleurGrille, +b.couleurGrille);
    EXPECT_EQ(+a.couleurPoints, +b.couleurPoints);
    EXPECT_EQ(+a.couleurTexte, +b.couleurTexte);
    EXPECT_EQ(+a.absolu, +b.absolu);
    EXPECT_EQ(+a.id, +b.id);
    EXPECT_EQ(memcmp(a.stringMarks, b.stringMarks, sizeof a.stringMarks), 0);
    EXPECT_EQ(+a.position, +b.position);
    EXPECT_EQ(+a.fingerCount, +b.fingerCount);
    EXPECT_EQ(memcmp(a.fingers, b.fingers, sizeof a.fingers), 0);
}

} // namespace

TEST(BreCodecsListesPortee, ChordDiagramGoldenBytesAndRoundTrip)
{
    const DiagrammeAccord d = DiagrammeTest();
    const Octets attendu = OctetsDiagrammeTest();
    EXPECT_EQ(EcritOctets(0x9960, [&] { WriteAccordPortee(&d); }), attendu);
    DiagrammeAccord lu;
    memset(&lu, 0x5A, sizeof lu);
    EXPECT_EQ(LitOctetsAvec(attendu, 0x9960, [&] { ReadAccordPortee(&lu); }), 0);
    MemeDiagrammeStocke(lu, d);
    EXPECT_EQ(+lu.selectionne, 0);
    EXPECT_EQ(+lu.ancrageElement, 0u);
}

TEST(BreCodecsListesPortee, ChordDiagramCorrections)
{
    struct Cas {
        const char *nom;
        uint16_t version;
        uint8_t absolu;
        int32_t debut, fin, haut, bas;
        int32_t debutLu, finLu, basLu;
    } cas[] = {
        {"end too far in ticks", 0x9960, 0, 1000, 500000, 0, 10, 1000, 41320, 10},
        {"end before start in ticks", 0x9960, 0, 1000, 999, 0, 10, 1000, 41320, 10},
        {"end too far as positions", 0x9960, 1, 1000, 20000, 0, 10, 1000, 17000, 10},
        {"bottom above top", 0x9960, 0, 0, 100, 30, 20, 0, 100, 82},
        {"old ticks counted 96 a quarter", 0x0300, 0, 10, 20, 0, 10, 4200, 8400, 10},
        {"old positions", 0x0500, 1, 10, 20, 0, 10, 320, 640, 10},
        {"hostile times wrap without overflowing", 0x0300, 0, 0x7FFFFFFF, 0x7FFFFFFF, 0, 10,
         (int32_t)(0x7FFFFFFFu * 420u), (int32_t)(0x7FFFFFFFu * 420u), 10},
    };
    for (const Cas &c : cas) {
        DiagrammeAccord d = DiagrammeTest();
        d.absolu = c.absolu;
        d.debut = c.debut;
        d.fin = c.fin;
        d.haut = c.haut;
        d.bas = c.bas;
        Octets o = EcritOctets(0x9960, [&] { WriteAccordPortee(&d); });
        if (c.version < 0x0920) {
            // Older layouts: a 16-bit neck id (from 0x0511) in place of the
            // reference, no offsets before 0x0800, no id before 0x0750, no
            // fingering before 0x0920.
            Octets vieux;
            if (c.version >= 0x0511)
                AjouteOctets(&vieux, {0, 0});
            vieux.insert(vieux.end(), o.begin() + 5, o.begin() + 17 + 16);
            AjouteOctets(&vieux, {0x01, 0x02, 0x01, 5, 6, 7, c.absolu});
            o = vieux;
        }
        DiagrammeAccord lu;
        EXPECT_EQ(LitOctetsAvec(o, c.version, [&] { ReadAccordPortee(&lu); }), 0) << c.nom;
        EXPECT_EQ(+lu.debut, c.debutLu) << c.nom;
        EXPECT_EQ(+lu.fin, c.finLu) << c.nom;
        EXPECT_EQ(+lu.bas, c.basLu) << c.nom;
    }
}

TEST(BreCodecsListesPortee, ChordDiagramKeepsFiveFingersAndStaysInStep)
{
    Octets o = OctetsDiagrammeTest();
    o.resize(o.size() - 7); // up to the fingering count
    o.push_back(7);
    for (int i = 0; i < 7; i++)
        AjouteOctets(&o, {i, 0, 5});
    o.push_back(0xAB); // the next record's first byte
    DiagrammeAccord lu;
    EXPECT_EQ(LitOctetsAvec(o, 0x9960, [&] { ReadAccordPortee(&lu); }), 1);
    EXPECT_EQ(+lu.fingerCount, 5);
    EXPECT_EQ(+lu.fingers[4].fret, 4);
}

TEST(BreCodecsListesPortee, TruncatedChordDiagramLeavesTheRecord)
{
    const DiagrammeAccord avant = DiagrammeTest();
    DiagrammeAccord d = avant;
    BalayageTroncature(OctetsDiagrammeTest(), 0x9960, [&] {
        ReadAccordPortee(&d);
        EXPECT_EQ(memcmp(&d, &avant, sizeof d), 0);
    });
}

// ---------------------------------------------------------------------------
// Graphic objects

namespace {

ObjetGraphique ObjetTest()
{
    ObjetGraphique o;
    memset(&o, 0, sizeof o);
    o.genre = 3;
    o.donnees = NewHandleMem(3, TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*o.donnees, "PNG", 3);
    o.idImage = 999;
    o.couche = -1;
    o.debut = 100;
    o.fin = 200;
    o.haut = -20;
    o.bas = 30;
    o.decalageDebut = 1;
    o.decalageFin = -1;
    o.rotation = 90;
    o.couleur = 12;
    o.ancreX = 1;
    o.effaceFond = 1;
    o.styleTrait = -2;
    o.extremites[0] = 3;
    o.extremites[1] = 4;
    o.epaisseur = 5;
    o.decalagesY[0] = 6;
    o.decalagesY[1] = 7;
    o.longueurCrochet = 8;
    o.courbe[0] = 9;
    o.courbe[1] = 10;
    o.id = 77;
    strcpy(o.texte, "legend");
    return o;
}

// Erase byte, kind, data length and bytes, picture id, start, top, end,
// bottom, the two offsets, colour, anchoring, the nine line values, the id,
// the text (from 0x9630), rotation, layer, 13 zero bytes.
Octets OctetsObjetTest(uint16_t version)
{
    Octets o = {1, 3, 0, 0, 0, 3, 'P', 'N', 'G', 0x03, 0xE7};
    AjouteU32(&o, 100);
    AjouteU32(&o, (uint32_t)-20);
    AjouteU32(&o, 200);
    AjouteU32(&o, 30);
    AjouteOctets(&o, {0, 1, 0xFF, 0xFF, 12, 1});
    for (int v : {-2, 3, 4, 5, 6, 7, 8, 9, 10})
        AjouteU16(&o, v & 0xFFFF);
    AjouteU32(&o, 77);
    if (version >= 0x9630)
        AjouteOctets(&o, {6, 'l', 'e', 'g', 'e', 'n', 'd'});
    AjouteOctets(&o, {0, 90, 0xFF});
    o.insert(o.end(), 13, 0);
    return o;
}

std::string Donnees(Handle h) { return h ? std::string(*h, (size_t)GetTailleHandle(h)) : "<none>"; }

} // namespace

TEST(BreCodecsListesPortee, GraphicObjectGoldenBytesAndRoundTrips)
{
    ObjetGraphique o = ObjetTest();
    for (uint16_t version : {0x0960, 0x9630, 0x9960}) {
        SCOPED_TRACE(version);
        const Octets attendu = OctetsObjetTest(version);
        EXPECT_EQ(EcritOctets(version, [&] { WriteObjetGraphique(&o); }), attendu);
        ObjetGraphique lu;
        memset(&lu, 0, sizeof lu);
        EXPECT_EQ(LitOctetsAvec(attendu, version, [&] { ReadObjetGraphique(&lu); }), 0);
        EXPECT_EQ(Donnees(lu.donnees), "PNG");
        ObjetGraphique attendue = o;
        attendue.donnees = lu.donnees;
        attendue.selectionne = lu.selectionne;
        if (version < 0x0963)
            memset(attendue.texte, 0, sizeof attendue.texte);
        EXPECT_EQ(memcmp(&lu, &attendue, sizeof lu), 0);
        DisposeHandleMem(lu.donnees);
    }
    DisposeHandleMem(o.donnees);
}

TEST(BreCodecsListesPortee, GraphicObjectOfOldFiles)
{
    // 0x0900: no line values, no id, no text; the picture id gains 10000.
    Octets v0900 = {0, 0, 0, 0, 0, 0, 0x00, 0x05};
    AjouteU32(&v0900, 10);
    AjouteU32(&v0900, 0);
    AjouteU32(&v0900, 20);
    AjouteU32(&v0900, 5);
    AjouteOctets(&v0900, {0, 0, 0, 0, 4, 0});
    ObjetGraphique lu;
    EXPECT_EQ(LitOctetsAvec(v0900, 0x0900, [&] { ReadObjetGraphique(&lu); }), 0);
    EXPECT_EQ(+lu.idImage, 10005);
    EXPECT_EQ(+lu.couleur, 4);
    EXPECT_EQ(+lu.donnees, nullptr);
    EXPECT_EQ(+lu.debut, 10);
    // 0x0700, time-anchored: ticks of 96 a quarter; x-anchored at 0x0500:
    // positions times 32. Neither has offsets.
    Octets v0700 = {0, 0, 0, 0, 0, 0, 0x27, 0x10};
    AjouteU32(&v0700, 10);
    AjouteU32(&v0700, 0);
    AjouteU32(&v0700, 20);
    AjouteU32(&v0700, 5);
    AjouteOctets(&v0700, {4, 0});
    EXPECT_EQ(LitOctetsAvec(v0700, 0x0300, [&] { ReadObjetGraphique(&lu); }), 0);
    EXPECT_EQ(+lu.debut, 4200);
    EXPECT_EQ(+lu.fin, 8400);
    EXPECT_EQ(+lu.idImage, 10000); // above 9999: kept
    v0700.back() = 1;
    EXPECT_EQ(LitOctetsAvec(v0700, 0x0500, [&] { ReadObjetGraphique(&lu); }), 0);
    EXPECT_EQ(+lu.debut, 320);
    EXPECT_EQ(+lu.fin, 640);
    // Before 0x0203 a string stands in place of the first three fields.
    Octets v0200 = {3, 'o', 'l', 'd', 0x00, 0x07};
    v0200.insert(v0200.end(), 16, 0);
    EXPECT_EQ(LitOctetsAvec(v0200, 0x0200, [&] { ReadObjetGraphique(&lu); }), 0);
    EXPECT_EQ(+lu.idImage, 10007);
}

TEST(BreCodecsListesPortee, TruncatedOrHostileGraphicObjectLeavesTheRecord)
{
    ObjetGraphique avant = ObjetTest();
    ObjetGraphique o = avant;
    BalayageTroncature(OctetsObjetTest(0x9960), 0x9960, [&] {
        ReadObjetGraphique(&o);
        EXPECT_EQ(memcmp(&o, &avant, sizeof o), 0);
    });
    // A data length far beyond the data.
    Octets hostile = {1, 3, 0xFF, 0xFF, 0xFF, 0xF0, 'P'};
    EXPECT_EQ(LitOctetsAvec(hostile, 0x9960, [&] { ReadObjetGraphique(&o); }), -1);
    EXPECT_EQ(memcmp(&o, &avant, sizeof o), 0);
    DisposeHandleMem(avant.donnees);
}

// ---------------------------------------------------------------------------
// Percussion lines

namespace {

Loi LoiTest()
{
    Loi l;
    memset(&l, 0, sizeof l);
    strcpy(l.nom, "Caisse claire");
    l.tete = 5;
    l.hauteur = 72;
    l.couleur = 0xFFFF;
    l.instrument = 3;
    l.drapeau = 1;
    InitElement(&l.noteModele, 60, 80640);
    l.noteModele.attributs = kAttributExterne;
    InitAttributsElement(nullptr, &l.attributsModele);
    l.affichageNom = -1;
    l.instrumentPortee = 1;
    l.toutesOctaves = 1;
    l.alteration = 2;
    l.cumulative = 1;
    l.testVelocite = 1;
    l.velociteEntree[0] = 10;
    l.velociteEntree[1] = 100;
    l.velociteSortie[0] = 20;
    l.velociteSortie[1] = 127;
    l.reference = 1;
    l.testMarque = 1;
    l.genreMarque = 106;
    l.consommeMarque = 1;
    return l;
}

} // namespace

TEST(BreCodecsListesPortee, PercussionLineBytesAndRoundTrip)
{
    const Loi l = LoiTest();
    const Octets o = EcritOctets(0x9960, [&] { WriteLoi(&l); });
    // Name, notehead, name display, pitch, colour, instrument...
    const Octets tete = {13, 'C', 'a', 'i', 's', 's', 'e', ' ', 'c', 'l', 'a', 'i', 'r', 'e',
                         0x00, 0x05, 0xFF, 0xFF, 0x00, 0x48, 0xFF, 0xFF, 0x00, 0x03};
    ASSERT_GT(o.size(), tete.size() + 21);
    EXPECT_EQ(Octets(o.begin(), o.begin() + (long)tete.size()), tete);
    // ...the element and attachment records in their own codings, then five
    // bytes, flags (cumulative 1 + per-rule flag 2), the velocity test and
    // ranges, reference, relative, mark test, mark kind, consume.
    const Octets queue = {1, 1, 0, 0, 2, 3, 1, 0, 10, 0, 100, 0, 20, 0, 127, 1, 0, 1, 0, 106, 1};
    EXPECT_EQ(Octets(o.end() - (long)queue.size(), o.end()), queue);
    const Octets element = EcritOctets(0x9960, [&] {
        const EltPortee e = l.noteModele;
        WriteElement(&e, nullptr, 0);
        const AttributsElement a = l.attributsModele;
        WriteParamEffet(&a);
    });
    EXPECT_EQ(o.size(), tete.size() + element.size() + queue.size());

    Loi lu;
    memset(&lu, 0, sizeof lu);
    EXPECT_EQ(LitOctetsAvec(o, 0x9960, [&] { ReadLoi(&lu); }), 0);
    EXPECT_STREQ(lu.nom, "Caisse claire");
    EXPECT_EQ(+lu.affichageNom, -1);
    EXPECT_EQ(+lu.instrument, 3);
    EXPECT_EQ(+lu.noteModele.hauteur, 60);
    EXPECT_EQ(+lu.noteModele.duree, 80640u);
    EXPECT_EQ(+lu.noteModele.attributs, kAttributExterne);
    EXPECT_EQ(memcmp(&lu.instrumentPortee, &l.instrumentPortee, sizeof(Loi) - offsetof(Loi, instrumentPortee)), 0);
    EXPECT_EQ(+lu.drapeau, 1);
    LibereMarquesAttributs(&lu.attributsModele);
}

TEST(BreCodecsListesPortee, TruncatedPercussionLineLeavesTheRecord)
{
    const Loi l = LoiTest();
    const Octets o = EcritOctets(0x9960, [&] { WriteLoi(&l); });
    Loi avant = LoiTest();
    Loi t = avant;
    BalayageTroncature(o, 0x9960, [&] {
        ReadLoi(&t);
        EXPECT_EQ(memcmp(&t, &avant, sizeof t), 0);
    });
}

TEST(BreCodecsListesPortee, PercussionLinesReadForAStaffGoToNewSlotsAtTheEnd)
{
    Loi l = LoiTest();
    const Octets premier = EcritOctets(0x9960, [&] { WriteLoi(&l); });
    strcpy(l.nom, "Tom");
    const Octets second = EcritOctets(0x9960, [&] { WriteLoi(&l); });
    PorteeHdl portee = NouvellePorteeIsolee();
    for (const Octets *o : {&premier, &second})
        EXPECT_EQ(LitOctetsAvec(*o, 0x9960, [&] { EXPECT_EQ(ReadLoiPortee(portee), 1); }), 0);
    ASSERT_EQ((*portee)->nbLignesPercussion, 2);
    const Loi *lues = (const Loi *)*(*portee)->lignesPercussion;
    EXPECT_STREQ(lues[0].nom, "Caisse claire");
    EXPECT_STREQ(lues[1].nom, "Tom");
    // Data that end inside the line add nothing.
    const Octets coupe(premier.begin(), premier.begin() + 30);
    LitOctetsAvec(coupe, 0x9960, [&] { EXPECT_EQ(ReadLoiPortee(portee), 0); });
    EXPECT_EQ((*portee)->nbLignesPercussion, 2);
    DisposePortee(portee);
}

// ---------------------------------------------------------------------------
// Dynamics

namespace {

DynamiquePortee DynamiqueTest()
{
    DynamiquePortee d;
    memset(&d, 0, sizeof d);
    d.genre = 22;
    strcpy(d.texte, "Allegro");
    d.style = StyleTest();
    d.joue = 1;
    d.mode = 2;
    d.visible = 1;
    d.debut = 0;
    d.fin = 161280;
    d.haut = -40;
    d.bas = -10;
    d.decalageGauche = 2;
    d.decalageDroite = -2;
    d.couleur = 9;
    d.reserve1 = 1; // what is read is drawn in its stored colour
    d.niveau = 120;
    d.niveauFin = 50;
    d.uniteTemps = 40320;
    d.affichageTempo = 1;
    d.progressif = 1;
    d.optionTempo = 0;
    d.taille = 150;
    d.passages = 0x3FFFFFFF;
    d.relatif = 1;
    d.courbe1 = 33;
    d.courbe2 = 66;
    d.angle = 45;
    return d;
}

// Kind, text, style, plays, mode byte (mode 2 visible: 8), start, top, end,
// bottom, offsets, colour, level, level end, beat unit, tempo display,
// gradual, option, size, passes, relative, curves, angle.
Octets OctetsDynamiqueTest()
{
    Octets o = {0x00, 22, 7, 'A', 'l', 'l', 'e', 'g', 'r', 'o'};
    AjouteSuite(&o, OctetsStyleTest());
    AjouteOctets(&o, {1, 8});
    AjouteU32(&o, 0);
    AjouteU32(&o, (uint32_t)-40);
    AjouteU32(&o, 161280);
    AjouteU32(&o, (uint32_t)-10);
    AjouteOctets(&o, {0, 2, 0xFF, 0xFE, 0, 9, 0, 120, 0, 50});
    AjouteU32(&o, 40320);
    AjouteOctets(&o, {0, 1, 1, 0, 0, 150});
    AjouteU32(&o, 0x3FFFFFFF);
    AjouteOctets(&o, {1, 0, 33, 0, 66, 0, 45});
    return o;
}

} // namespace

TEST(BreCodecsListesPortee, DynamicsGoldenBytesAndRoundTrip)
{
    const DynamiquePortee d = DynamiqueTest();
    EXPECT_EQ(EcritOctets(0x9960, [&] { WriteDynamique(&d); }), OctetsDynamiqueTest());
    DynamiquePortee lu;
    memset(&lu, 0x77, sizeof lu);
    EXPECT_EQ(LitOctetsAvec(OctetsDynamiqueTest(), 0x9960, [&] { ReadDynamique(&lu); }), 0);
    EXPECT_EQ(memcmp(&lu, &d, sizeof d), 0);
    // Version 0x0960 has no angle.
    const Octets v0960 = EcritOctets(0x0960, [&] { WriteDynamique(&d); });
    // Version 0x0960 stores the style's size as a u16 and has no angle.
    EXPECT_EQ(v0960.size(), OctetsDynamiqueTest().size() - 4);
    EXPECT_EQ(LitOctetsAvec(v0960, 0x0960, [&] { ReadDynamique(&lu); }), 0);
    EXPECT_EQ(+lu.angle, 0);
    EXPECT_EQ(+lu.taille, 150);
}

TEST(BreCodecsListesPortee, DynamicsModeByte)
{
    struct Cas {
        int octet;
        int32_t mode;
        uint8_t visible;
    } cas[] = {{1, 3, 1}, {5, 3, 0}, {9, 3, 1}, {8, 2, 1}, {12, 2, 0}, {2, 0, 1}, {6, 0, 0}, {0, 1, 1}, {4, 1, 0}};
    for (const Cas &c : cas) {
        Octets o = OctetsDynamiqueTest();
        o[26] = (uint8_t)c.octet;
        DynamiquePortee lu;
        EXPECT_EQ(LitOctetsAvec(o, 0x9960, [&] { ReadDynamique(&lu); }), 0);
        EXPECT_EQ(+lu.mode, c.mode) << c.octet;
        EXPECT_EQ(+lu.visible, c.visible) << c.octet;
        if (c.octet != 9) {
            const Octets ecrit = EcritOctets(0x9960, [&] { WriteDynamique(&lu); });
            EXPECT_EQ(ecrit[26], c.octet);
        }
    }
}

TEST(BreCodecsListesPortee, DynamicsOfOldFiles)
{
    // 0x0800, kind 23: no size, passes, relative or curves; the level mark
    // takes mode 0 and level 100, the defaults fill the rest.
    Octets o = {0x00, 23, 0};
    const Octets style = {0x00, 0x14, 0x00, 0x00, 0x01, 0x00, 0x0C, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
    AjouteSuite(&o, style);
    AjouteOctets(&o, {1, 0});
    for (int i = 0; i < 4; i++)
        AjouteU32(&o, 7);
    AjouteOctets(&o, {0, 0, 0, 0, 0, 0, 0, 33, 0, 0});
    AjouteU32(&o, 0);
    AjouteOctets(&o, {0, 0, 0, 0});
    DynamiquePortee lu;
    EXPECT_EQ(LitOctetsAvec(o, 0x0800, [&] { ReadDynamique(&lu); }), 0);
    EXPECT_EQ(+lu.mode, 0);
    EXPECT_EQ(+lu.niveau, 100);
    EXPECT_EQ(+lu.passages, 0x3FFFFFFFu);
    EXPECT_EQ(+lu.taille, 100);
    EXPECT_EQ(+lu.courbe1, 33);
    EXPECT_EQ(+lu.courbe2, 66);
    // A size stored as 0 reads as 100.
    Octets taille0 = OctetsDynamiqueTest();
    taille0[61] = 0; // kind 2, text 8, style 15, two bytes, 16, 4, 6, 4, 2, 2
    taille0[62] = 0;
    EXPECT_EQ(LitOctetsAvec(taille0, 0x9960, [&] { ReadDynamique(&lu); }), 0);
    EXPECT_EQ(+lu.taille, 100);
}

TEST(BreCodecsListesPortee, DynamicsOfAStaffInTheOldUnscaledForm)
{
    PorteeHdl portee = NouvellePorteeIsolee();
    ASSERT_NE(portee, nullptr);
    (*portee)->taillePortee = 144;
    DynamiquePortee d = DynamiqueTest();
    d.haut = 200;
    d.bas = 300;
    // k = 144 / 72 = 2: top 200 / 2 = 100, bottom (300 - 200) / 2 + 100 = 150.
    const Octets v0960 = EcritOctets(0x0960, [&] { WriteDynamiquePortee(portee, &d); });
    DynamiquePortee lu;
    EXPECT_EQ(LitOctetsAvec(v0960, 0x0960, [&] { ReadDynamique(&lu); }), 0);
    EXPECT_EQ(+lu.haut, 100);
    EXPECT_EQ(+lu.bas, 150);
    const Octets v9960 = EcritOctets(0x9960, [&] { WriteDynamiquePortee(portee, &d); });
    EXPECT_EQ(LitOctetsAvec(v9960, 0x9960, [&] { ReadDynamique(&lu); }), 0);
    EXPECT_EQ(+lu.haut, 200);
    EXPECT_EQ(+lu.bas, 300);
    DisposePortee(portee);
}

TEST(BreCodecsListesPortee, TruncatedOrHostileDynamicsLeavesTheRecord)
{
    const DynamiquePortee avant = DynamiqueTest();
    DynamiquePortee d = avant;
    BalayageTroncature(OctetsDynamiqueTest(), 0x9960, [&] {
        ReadDynamique(&d);
        EXPECT_EQ(memcmp(&d, &avant, sizeof d), 0);
    });
    // A text length of 65535 behind the kind.
    Octets hostile = {0x00, 22, 255, 0xFF, 0xFF, 'a', 'b'};
    EXPECT_EQ(LitOctetsAvec(hostile, 0x9960, [&] { ReadDynamique(&d); }), -1);
    EXPECT_EQ(memcmp(&d, &avant, sizeof d), 0);
}

}  // namespace bre_codecs_listes_portee_test
