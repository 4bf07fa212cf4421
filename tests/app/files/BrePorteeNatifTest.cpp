// Staff blocks of the native score file: golden bytes of a small block,
// round trips in every saveable version (alone and inside whole documents,
// with and without LZW), the old-version read rules, and refusal of
// truncated or hostile blocks without a leak or a half-read staff left in
// the score.
#include "AttributsElement.h"
#include "BREDYNAMICS.h"
#include "BREPOBJ.h"
#include "BreCodecElements.h"
#include "BreCodecTablature.h"
#include "BreCodecsMesures.h"
#include "BreCodecsPartition.h"
#include "BreCodecsTextes.h"
#include "BreDiagramme.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreImportPisteNumerique.h"
#include "BreLois.h"
#include "BreMarqueursPisteNumerique.h"
#include "BrePorteeNatif.h"
#include "ColorManager.h"
#include "CourbesParam.h"
#include "EffetsTestSupport.h"
#include "ElementsNatifTestSupport.h"
#include "FichierNatifTestSupport.h"
#include "GroupesPortees.h"
#include "MesuresPortee.h"
#include "ModeleTestSupport.h"
#include "PisteNumerique.h"
#include "Preferences.h"
#include "ArithmetiqueMesures.h"
#include "Portees.h"
#include "SGRAPHIX.h"
#include "TablaturePortee.h"
#include "TableEvth.h"
#include "VuesDocument.h"

#include "BreTablature.h"
#include "MetriquesPortee.h"
#include "SGSTRYTHHarmonica.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>

namespace bre_portee_natif_test {

namespace {

Octets EcritPortee(PorteeHdl portee, uint16_t version)
{
    return EcritOctets(version, [&] { WritePortee(portee); });
}

// Reads a block into the score (or into no score); the staff read, or null.
// *reste: bytes left unread, -1 when the reader ran past the end.
PorteeHdl LitPortee(PartitionHdl partition, const Octets &o, uint16_t version, int32_t *reste = nullptr,
                    uint32_t longueurMesure = 161280)
{
    PorteeHdl lue = nullptr;
    const int32_t r = LitOctetsAvec(o, version, [&] { lue = ReadPortee(partition, true, longueurMesure); });
    if (reste)
        *reste = r;
    return lue;
}

size_t PremiereDifference(const Octets &a, const Octets &b)
{
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        i++;
    return i;
}

Octets Style(uint16_t version, const StyleTexte &s)
{
    return EcritOctets(version, [&] { WriteFontStyle(&s); });
}

FluxOctets &Ajoute(FluxOctets &f, const Octets &o)
{
    f.o.insert(f.o.end(), o.begin(), o.end());
    return f;
}

template <class T> void AjouteRecord(Handle *liste, int16_t *nb, const T &r)
{
    if (!*liste)
        *liste = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    PtrAndHandMem(&r, *liste, sizeof r);
    (*nb)++;
}

// One record of each list, each with what it owns: a text item and its
// text, a chord diagram, a graphic object and its data, a percussion line,
// two dynamics.
void AjouteListesRiches(PorteeHdl portee)
{
    TextePortee texte = {};
    texte.debut = 40320;
    texte.fin = 80640;
    texte.ligne = 1;
    texte.style.taille = 12;
    texte.vue = (uint32_t)-2;
    texte.texte = NewHandleMem(4, TELO_FOURCC('T', '2', '5', '3'));
    memcpy(*texte.texte, "la-", 4);
    AjouteRecord(&(*portee)->textes, &(*portee)->nbTextes, texte);

    DiagrammeAccord d = {};
    snprintf(d.def.nom, sizeof d.def.nom, "%s", "Am");
    d.def.Majeure = 5; // A minor: not the staff's own G7, so that the
    d.def.Tierce = -1; // reader's re-linking leaves its fingerprint
    d.def.Octave = 4; // an octave below 1 reads back as 4
    d.debut = 161280;
    d.fin = 201600;
    d.fingerCount = 1;
    d.fingers[0].fret = 2;
    d.indexAccord = -1;
    AjouteRecord(&(*portee)->diagrammes, &(*portee)->nbDiagrammes, d);

    ObjetGraphique o = {};
    o.genre = 8;
    o.couche = 1;
    o.donnees = NewHandleMem(5, TELO_FOURCC('T', '0', 'G', '5'));
    memcpy(*o.donnees, "<svg>", 5);
    AjouteRecord(&(*portee)->objetsGraphiques, &(*portee)->nbObjetsGraphiques, o);

    Loi *l = (Loi *)NewPtrMemClear(sizeof(Loi), TELO_FOURCC('t', 'e', 's', 't'));
    snprintf(l->nom, sizeof l->nom, "%s", "Charleston");
    l->hauteur = 42;
    l->instrument = -1;
    l->drapeau = 1;
    // The model note as a new element is made; its attachment is the
    // line's own model attachment.
    l->noteModele.hauteur = 60;
    l->noteModele.duree = 80640;
    l->noteModele.velocite = 64;
    l->noteModele.longueurJouee = 100;
    l->noteModele.octet5 = 100;
    l->noteModele.nolet[0] = 0x11;
    l->noteModele.attributs = kAttributExterne;
    l->noteModele.positionTablature = 0xFFFF;
    InitAttributsElement(nullptr, &l->attributsModele);
    AjouteRecord(&(*portee)->lignesPercussion, &(*portee)->nbLignesPercussion, *l);
    DisposePtrMem((Ptr)l);

    DynamiquePortee n = {};
    n.genre = 1;
    n.debut = 0;
    n.fin = 80640;
    // Exact at the staff size 90 of the rich staff, whose 0x0960 files keep
    // the range at size 72 (x 0.8).
    n.haut = 145;
    n.bas = 180;
    n.style.taille = 10;
    n.taille = 100;
    n.visible = 1;
    AjouteRecord(&(*portee)->nuances, &(*portee)->nbNuances, n);
    n.genre = 3;
    snprintf(n.texte, sizeof n.texte, "%s", "Allegro");
    AjouteRecord(&(*portee)->nuances, &(*portee)->nbNuances, n);
}

// A staff that uses every list and setting the block stores: notes and a
// chord, bar records of which one carries marks, an effect mark, a curve,
// an 'evth' table, diagram option data and settings away from their
// defaults.
PorteeHdl PorteeRiche(PartitionHdl partition)
{
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    AjouteElements(portee, {{60, 80640, kDrapeauAccord},
                            {64, 80640, 0},
                            {-1, 80640, 0},
                            {kHauteurBlanc, 161280, 0},
                            {67, 161280, 0}});
    Portee *p = *portee;
    snprintf(p->nom, sizeof p->nom, "%s", "Violon \xC3\xA9t\xC3\xA9");
    snprintf(p->nom2, sizeof p->nom2, "%s", "Vl.");
    snprintf(p->ligneTexte1.nom, sizeof p->ligneTexte1.nom, "%s", "Paroles");
    snprintf(p->ligneTexte2.nom, sizeof p->ligneTexte2.nom, "%s", "Accords");
    p->identifiant = 77;
    p->ligneParolesPresente = 1;
    p->positionsNom[0] = 5;
    p->taillePortee = 90;
    p->hauteur = 120;
    p->espacements[0] = 30;
    p->espacements[1] = 7;
    p->espacements[2] = 3;
    p->espacements[3] = 40;
    p->numerosMesures.premiereMesure = 3;
    p->numerosMesures.decalageVertical = 6;
    p->reglages4[1] = 1;
    p->reglages5[1] = 2;
    p->lienGroupe = 0;
    p->couchesDessinees[2] = 0;
    p->valeur0960 = 0xDEADBEEF;
    p->chanteur.actif = 0;
    snprintf(p->chanteur.nom1, sizeof p->chanteur.nom1, "%s", "Alto");
    snprintf(p->nomCharset, sizeof p->nomCharset, "%s", "latin");
    p->ligneTexte2.valeur32 = 1;
    p->ligneTexte2.valeur16 = 4;
    p->etendueBasse = 40;
    p->drapeauxGeometrie[0] = 0;

    Tonalite t;
    InitTonalite(3, 1, &t);
    Cle cle;
    InitEnteteEtatPortee(2, &cle);
    SetTonaliteMesurePortee(partition, portee, 1, &t, &cle, 0, 3, 1, -1);
    const int16_t slot = AlloueAttributsElement(portee);
    ((AttributsElement *)*(*portee)->attributs)[slot].parametresB[0] = 321;
    SetTonaliteMesurePortee(partition, portee, 1, &t, &cle, 0, 3, 1, slot);

    // Marks whose every field survives the oldest saveable version.
    const ObjetFX fx[2] = {ObjetFXExemple(1, true), ObjetFXExemple(2, true)};
    Handle marques = NewHandleMem(sizeof fx, TELO_FOURCC('T', 'F', 'x', '1'));
    memcpy(*marques, fx, sizeof fx);
    (*portee)->marquesEffets = marques;
    (*portee)->nbMarquesEffets = 2;

    const int16_t c = ChercheCourbeParam(portee, TELO_FOURCC('v', 'o', 'l', 'u'));
    GetCourbeParam(portee, c)->maximum = 127;
    GetCourbeParam(portee, c)->marches = 1;
    snprintf(GetCourbeParam(portee, c)->nom, sizeof GetCourbeParam(portee, c)->nom, "%s", "Volume");
    InserePointCourbe(portee, c, 0, 100, 0);
    InserePointCourbe(portee, c, 161280, 20, 1);

    SetValeurEvth(portee, kEvthMargeGauche, 0, 1, 15);

    AccordGuitare a = {};
    a.def.Octave = 4;
    snprintf(a.def.nom, sizeof a.def.nom, "%s", "G7");
    Handle options = NewHandleMemClear(sizeof a, TELO_FOURCC('T', '1', '3', '7'));
    memcpy(*options, &a, sizeof a);
    (*portee)->optionsDiagrammes = options;
    AjouteListesRiches(portee);
    return portee;
}

} // namespace

TEST(PorteeNatif, RichStaffRoundTripsAloneInEverySaveableVersion)
{
    for (const VersionSauvable &v : kVersionsSauvables) {
        PartitionHdl partition = PartitionAvecMesures({{4, 4}, {4, 4}, {4, 4}});
        PorteeHdl portee = PorteeRiche(partition);
        const Octets a = EcritPortee(portee, v.version);
        int32_t reste = -2;
        PorteeHdl lue = LitPortee(partition, a, v.version, &reste);
        ASSERT_NE(lue, nullptr) << std::hex << v.version;
        EXPECT_EQ(reste, 0) << std::hex << v.version;
        const Octets b = EcritPortee(lue, v.version);
        const size_t d = PremiereDifference(a, b);
        EXPECT_EQ(d, a.size()) << std::hex << v.version;
        EXPECT_EQ(a.size(), b.size());

        const Portee *p = *lue;
        EXPECT_STREQ(p->nom, "Violon \xC3\xA9t\xC3\xA9");
        EXPECT_STREQ(p->ligneTexte1.nom, "Paroles");
        EXPECT_EQ(p->identifiant, 77);
        EXPECT_EQ(p->nbElements, 5);
        EXPECT_EQ(p->espacements[0], 30);
        EXPECT_EQ(p->espacements[3], 40);
        EXPECT_EQ(p->valeur0960, 0xDEADBEEFu);
        EXPECT_EQ(p->ligneTexte2.valeur16, 4);
        ASSERT_EQ(p->nbMesuresPortee, 2);
        const MesurePortee m = ((const MesurePortee *)*p->mesuresPortee)[1];
        EXPECT_EQ(m.mesure, 1);
        EXPECT_EQ((uint32_t)m.cle.genre, 2u);
        EXPECT_EQ(m.correspondance[200], 200);
        ASSERT_NE(m.attributs, kPasDAttributs);
        EXPECT_EQ(((const AttributsElement *)*p->attributs)[m.attributs].parametresB[0], 321);
        ASSERT_EQ(p->nbMarquesEffets, 2);
        EXPECT_EQ(memcmp(*p->marquesEffets, *(*portee)->marquesEffets, 2 * sizeof(ObjetFX)), 0);
        ASSERT_NE(p->courbes, nullptr);
        EXPECT_TRUE(CompareCourbesParam(p->courbes, (*portee)->courbes));
        EXPECT_EQ(GetValeurEvth(lue, kEvthMargeGauche, 1, 1), 15);
        ASSERT_EQ(p->nbTextes, 1);
        const TextePortee texte = *(const TextePortee *)*p->textes;
        const Handle h = texte.texte;
        EXPECT_STREQ(*h, "la-");
        ASSERT_EQ(p->nbDiagrammes, 1);
        EXPECT_STREQ(((const DiagrammeAccord *)*p->diagrammes)->def.nom, "Am");
        ASSERT_EQ(p->nbObjetsGraphiques, 1);
        const ObjetGraphique objet = *(const ObjetGraphique *)*p->objetsGraphiques;
        const Handle donnees = objet.donnees;
        ASSERT_NE(donnees, nullptr);
        EXPECT_EQ(memcmp(*donnees, "<svg>", 5), 0);
        ASSERT_EQ(p->nbLignesPercussion, 1);
        EXPECT_STREQ(((const Loi *)*p->lignesPercussion)->nom, "Charleston");
        ASSERT_EQ(p->nbNuances, 2);
        EXPECT_STREQ(((const DynamiquePortee *)*p->nuances)[1].texte, "Allegro");
        // Diagram option data are kept from 0x9701 on.
        EXPECT_EQ(p->optionsDiagrammes != nullptr, v.version >= 0x9701) << std::hex << v.version;
        DisposePartition(partition);
    }
}

// Settings that older saveable versions leave out come back at what the
// reader gives them.
TEST(PorteeNatif, OlderSaveableVersionsDropTheirLaterFields)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}});
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    (*portee)->affichage2 = 0x10;
    (*portee)->etendueBasse = 30;
    (*portee)->drapeauxGeometrie[0] = 0;
    (*portee)->reglage9631 = 9;
    (*portee)->modeAffichageNotes = 1;
    struct Cas {
        uint16_t version;
        uint32_t affichage2;
        uint16_t etendueBasse;
        uint8_t geometrie;
        uint16_t reglage9631;
    };
    const Cas cas[] = {{0x9960, 0x10, 30, 0, 9}, {0x9910, 0x10, 48, 0, 9}, {0x9810, 0, 48, 0, 9},
                       {0x9700, 0, 48, 1, 9},    {0x0960, 0, 48, 1, 1}};
    for (const Cas &c : cas) {
        PorteeHdl lue = LitPortee(partition, EcritPortee(portee, c.version), c.version);
        ASSERT_NE(lue, nullptr);
        EXPECT_EQ((*lue)->affichage2, c.affichage2) << std::hex << c.version;
        EXPECT_EQ((*lue)->etendueBasse, c.etendueBasse) << std::hex << c.version;
        EXPECT_EQ((*lue)->drapeauxGeometrie[0], c.geometrie) << std::hex << c.version;
        EXPECT_EQ((*lue)->reglage9631, c.reglage9631) << std::hex << c.version;
        // The display mode is stored from 0x0961: a 0x0960 file keeps what the
        // display bits gave it (the creation value 3 here).
        EXPECT_EQ((*lue)->modeAffichageNotes, c.version == 0x0960 ? 3 : 1) << std::hex << c.version;
    }
    DisposePartition(partition);
}

// The first section of a block at 0x0960, field by field: kind, identifier,
// name, name style and mode, positions, flags, second name, its positions,
// flags and style, the bytes of rows 12 to 21, the display run, text line 2,
// bar numbers, fretboard, voice field, metrics, size, colours and the
// element count; then the elements.
TEST(PorteeNatif, GoldenBytesOfTheBlockHeader)
{
    const uint16_t v = 0x0960;
    PartitionHdl partition = PartitionAvecMesures({{4, 4}});
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    Portee *p = *portee;
    snprintf(p->nom, sizeof p->nom, "%s", "Fl");
    p->nom2[0] = 0;
    p->identifiant = 0x01020304;
    p->hauteur = 0x50;
    p->metrique3 = 0x22;
    p->ligneTexte2.valeurPosition = 0x33;
    p->ligneTexte2.nom[0] = 0;
    p->diagrammes1 = 0xFE; // only bit 0 below 0x9930
    p->affichage2 = 0xFF;  // not written below 0x9910
    const Octets o = EcritPortee(portee, v);
    p = *portee;

    FluxOctets f;
    f.u16(0).u32(0x01020304).str("Fl");
    Ajoute(f, Style(v, p->styleNom)).u16(2);      // name mode 2
    f.u16(0).u16(0).u16(0).str("").u16(0).u16(0).u16(0);
    Ajoute(f, Style(v, p->styleNom2));
    f.u8(0).u8(1).u16(0).u16(0);                  // second flags byte, shown, instrument 0, saved word
    f.u32(0);                                     // no extra data: collection count 0
    f.u8(0).u8(0).u8(p->octetPopup).u8(3);        // hidden, bar-number style, pop-up, display byte 3
    f.u8(1).u8(0).u8(0).u8(1);                    // display run bytes 1, 0, 0, 1
    f.u8(0).u8(0).u8(0).u16(0).u16(0);            // diagram display: bit 0 of 0xFE, bytes, values
    f.u8(1);                                      // display byte after the flag word
    Ajoute(f, Style(v, p->ligneTexte2.styleB));
    Ajoute(f, Style(v, p->ligneTexte2.styleC));
    f.u8(0).u8(1).u8(2).u16(1).str("");           // present, byte, unit mode 2, unit 1, name
    Ajoute(f, Style(v, p->ligneTexte2.styleA));
    Ajoute(f, Style(v, p->numerosMesures.styleTexte));
    f.u16(1).u8(1);                               // interval 1, framed
    f.u32(0).u8(0);                               // fretboard 0 without definition
    f.u8(0).u16(4).u16(0x22).u16(0x50).u16(0x33).u16(72);
    f.u8(CvtRGBEnIndexProche(&p->couleurs[1].couleur));
    f.u8(CvtRGBEnIndexProche(&p->couleurs[2].couleur));
    f.u8(0).u8(0);
    f.u8(CvtRGBEnIndexProche(&p->couleur5.couleur));
    f.u16(0);                                     // no element
    ASSERT_GE(o.size(), f.o.size());
    const Octets debut(o.begin(), o.begin() + (long)f.o.size());
    EXPECT_EQ(PremiereDifference(debut, f.o), f.o.size());
    DisposePartition(partition);
}

// A block of a version before 0x0610, built from the layout: rows of the
// first section with their guards, the old one-byte display field, then the
// second section up to its end for that version.
static Octets BlocAncien(uint16_t v, int16_t type, uint16_t unite, uint16_t taille, const Octets &elements = {},
                         int16_t nbElements = 0)
{
    StyleTexte s = {};
    s.taille = 12;
    FluxOctets f;
    f.u16(type).str("Ancienne");
    f.u8(0).u8(0).u16(0xFFFF);                    // second flags byte, shown 0, instrument -1
    if (v >= 0x0203)
        f.u8(1).u8(0x21);                         // hidden, two old settings
    else
        f.u16(0);
    f.u8(2).u8(1).u8(1);                          // bar-number style, pop-up, display byte 1 (becomes 3)
    f.u8(0x07).u16(unite);                        // one display byte, text line 2 unit
    if (v >= 0x0511) {
        Ajoute(f, Style(v, s));
        f.u16(4).u8(1).u16(0).u8(0);              // interval, flags, fretboard, voice
    }
    f.u16(4).u16(0);
    if (v >= 0x0301)
        f.u16(60).u16(0);
    f.u16(taille);
    if (v >= 0x0203)
        f.u8(255).u8(255).u8(0).u8(0).u8(255);
    f.u16(nbElements);
    Ajoute(f, elements);
    f.u8(3).u8(1);                                // text line 1 byte and setting, the seven flags
    f.u16(0);                                     // no text
    Ajoute(f, Style(v, s));
    f.u16(0).u16(0);                              // no chord diagram, no graphic object
    f.u8(0);                                      // no tablature (no body below 0x0301 with flag 0)
    if (v < 0x0500)
        return f.o;
    f.u8(1);                                      // lyrics line present
    if (v >= 0x0512)
        Ajoute(f, Style(v, s));
    if (v >= 0x0600)
        f.u8(0);
    f.u8(1).u16(10);
    if (v >= 0x0600)
        f.u16(0);                                 // no percussion line
    f.u16(0).u16(0).u8(0).u8(0).u16(0xFFFF);      // bar numbers: first 0 becomes 1, vertical -1 becomes 0
    f.u8(0).u8(0);                                // group link and role
    f.u8(0).u8(0).u8(0).u8(0).u8(0).u8(0);        // rows 42 to 47: spacing 0 becomes 25, then 12 and 6
    return f.o;
}

TEST(PorteeNatif, OldKindsBecomeStandardStavesWithTheirClef)
{
    struct Cas {
        uint16_t version;
        int16_t type;
        TypePortee attendu;
        uint32_t genreCle;
        int8_t hauteurReference;
    };
    const Cas cas[] = {{0x0300, 5, kPorteeStandard, 3, 53}, {0x0300, 6, kPorteeStandard, 3, 50},
                       {0x0300, 1, kPorteeStandard, 2, 43}, {0x0300, 11, kPorteeStandard, 1, 64},
                       {0x0300, 0, kPorteeStandard, 1, 64}, {0x0960, 9, kPorteeGregorienne, 1, 64},
                       {0x0960, 11, kPorteeStandard, 1, 64}};
    for (const Cas &c : cas) {
        PartitionHdl partition = PartitionAvecMesures({{4, 4}});
        int32_t reste = -2;
        Octets bloc;
        if (c.version >= 0x0610) {
            PorteeHdl modele = NouvellePortee(partition, kPorteeStandard);
            (*modele)->type = (TypePortee)c.type;
            bloc = EcritPortee(modele, c.version);
            SupprimePortee(partition, (*modele)->index, 0);
        } else {
            bloc = BlocAncien(c.version, c.type, 0, 24);
        }
        PorteeHdl lue = LitPortee(partition, bloc, c.version, &reste);
        ASSERT_NE(lue, nullptr) << c.type;
        EXPECT_EQ(reste, 0);
        EXPECT_EQ((*lue)->type, c.attendu);
        Cle cle;
        GetClePortee(lue, 0, &cle);
        EXPECT_EQ((uint32_t)cle.genre, c.genreCle) << c.type;
        EXPECT_EQ(cle.hauteurReference, c.hauteurReference) << c.type;
        DisposePartition(partition);
    }
}

TEST(PorteeNatif, OldFieldsAreConvertedOnReading)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}});
    PorteeHdl lue = LitPortee(partition, BlocAncien(0x0300, 0, 200, 24), 0x0300);
    ASSERT_NE(lue, nullptr);
    const Portee *p = *lue;
    EXPECT_EQ(p->taillePortee, 72);               // 24 x 3 before 0x0511
    EXPECT_EQ(p->affichage5[0], 3);               // a display byte of 2 or less becomes 3
    EXPECT_EQ(p->affichage1, 1);                  // old display byte 7: all of its bits
    EXPECT_EQ(p->affichage5[1], 1);
    EXPECT_EQ(p->affichage5[3], 1);
    EXPECT_EQ(p->diagrammes1, 1);
    EXPECT_EQ(p->anciensReglages[0], 2);
    EXPECT_EQ(p->anciensReglages[1], 1);
    EXPECT_EQ(p->ligneTexte2.valeur16, 200);
    for (uint8_t couche : p->couchesDessinees)
        EXPECT_EQ(couche, 1);
    DisposePartition(partition);
}

// Corrections every version applies on loading, seen through values the
// writer stores as they are.
TEST(PorteeNatif, LoadTimeCorrections)
{
    struct Cas {
        uint8_t espacements[3];
        uint16_t troisieme;
        uint8_t attendus[3];
        uint16_t affichage4[3];
    };
    const Cas cas[] = {{{255, 0, 0}, 20, {25, 12, 6}, {2, 4, 12}},
                       {{7, 5, 2}, 1, {7, 5, 2}, {2, 4, 8}},
                       {{0, 5, 2}, 9, {0, 5, 2}, {2, 4, 9}}};
    for (const Cas &c : cas) {
        PartitionHdl partition = PartitionAvecMesures({{4, 4}});
        PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
        Portee *p = *portee;
        memcpy(p->espacements, c.espacements, 3);
        p->affichage4[0] = 2;
        p->affichage4[1] = 4;
        p->affichage4[2] = c.troisieme;
        p->affichage5[0] = 2;                     // 2 or less becomes 3
        p->affichage2 = 0x11;                     // bit 0 never survives
        p->numerosMesures.premiereMesure = 0;     // 0 or less becomes 1
        p->numerosMesures.decalageVertical = -4;  // negative becomes 0
        PorteeHdl lue = LitPortee(partition, EcritPortee(portee, 0x9960), 0x9960);
        ASSERT_NE(lue, nullptr);
        p = *lue;
        EXPECT_EQ(p->espacements[0], c.attendus[0]);
        EXPECT_EQ(p->espacements[1], c.attendus[1]);
        EXPECT_EQ(p->espacements[2], c.attendus[2]);
        EXPECT_EQ(p->affichage4[1], c.affichage4[1]);
        EXPECT_EQ(p->affichage4[2], c.affichage4[2]);
        EXPECT_EQ(p->affichage5[0], 3);
        EXPECT_EQ(p->affichage2, 0x10u);
        EXPECT_EQ(p->numerosMesures.premiereMesure, 1);
        EXPECT_EQ(p->numerosMesures.decalageVertical, 0);
        DisposePartition(partition);
    }
}

TEST(PorteeNatif, TextLineTwoUnitOfOldFilesIsConvertedWithTheBarLength)
{
    struct Cas {
        uint16_t unite;
        uint32_t longueurMesure;
        int32_t mode;
        int16_t valeur;
    };
    // The creation values are unit mode 2 and value 1; 200 is within 0..256
    // and stays as stored.
    const Cas cas[] = {{40320, 161280, 1, 4}, {300, 161280, 1, 256}, {200, 161280, 2, 200},
                       {1000, 100, 0, 10},    {1000, 0, 2, 256}};
    for (const Cas &c : cas) {
        PartitionHdl partition = PartitionAvecMesures({{4, 4}});
        const int32_t hauteur = (*NouvellePortee(partition, kPorteeStandard))->hauteur;
        PorteeHdl lue = LitPortee(partition, BlocAncien(0x0300, 0, c.unite, 24), 0x0300, nullptr, c.longueurMesure);
        ASSERT_NE(lue, nullptr);
        EXPECT_EQ((*lue)->ligneTexte2.valeur32, c.mode) << c.unite;
        EXPECT_EQ((*lue)->ligneTexte2.valeur16, c.valeur) << c.unite;
        // Before 0x0500 the lyrics line sits 24 under the staff height, which
        // these files do not store.
        EXPECT_EQ((*lue)->ligneTexte1.valeurPosition, hauteur + 24);
        DisposePartition(partition);
    }
}

TEST(PorteeNatif, ElementListRules)
{
    // Two equal objects, the first with the chord bit, load as one; blanks of
    // a percussion staff become rests; a chord-symbol staff is always shown
    // and plays no instrument.
    PartitionHdl partition = PartitionAvecMesures({{4, 4}});
    PorteeHdl source = NouvellePortee(partition, kPorteeBatterie);
    AjouteElements(source, {{-4, 100, kDrapeauAccord}, {-4, 100, 0}, {-2, 161280, 0}, {36, 100, 0}});
    ((EltPortee *)*(*source)->elements)[1].velocite = 99;
    PorteeHdl lue = LitPortee(partition, EcritPortee(source, 0x9960), 0x9960);
    ASSERT_NE(lue, nullptr);
    ASSERT_EQ((*lue)->nbElements, 3);
    const EltPortee *e = (const EltPortee *)*(*lue)->elements;
    EXPECT_EQ(e[0].velocite, 99);
    EXPECT_EQ(e[1].hauteur, -1);
    EXPECT_EQ(e[2].hauteur, 36);

    PorteeHdl accords = NouvellePortee(partition, kPorteeAccords);
    (*accords)->montree = 0;
    (*accords)->indexInstrument = 5;
    lue = LitPortee(partition, EcritPortee(accords, 0x9960), 0x9960);
    ASSERT_NE(lue, nullptr);
    EXPECT_EQ((*lue)->montree, 1);
    EXPECT_EQ((*lue)->indexInstrument, -1);
    DisposePartition(partition);
}

TEST(PorteeNatif, LongElementListUsesTheWideCount)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}});
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    // Built in one block: appending 40000 records one by one costs more
    // than the codec under test.
    RetailleHandle((*portee)->elements, 40000 * (Size)sizeof(EltPortee));
    EltPortee *e = (EltPortee *)*(*portee)->elements;
    for (int32_t i = 0; i < 40000; i++) {
        memset(&e[i], 0, sizeof e[i]);
        e[i].hauteur = 60;
        e[i].duree = 10;
        e[i].attributs = 0xFFFF;
        e[i].debut = kPasDeDebut;
    }
    (*portee)->nbElements = 40000;
    const Octets o = EcritPortee(portee, 0x9960);
    // The count follows the first section: find 0xFFFF then 40000.
    const Octets attendu = {0xFF, 0xFF, 0x00, 0x00, 0x9C, 0x40};
    EXPECT_NE(std::search(o.begin(), o.end(), attendu.begin(), attendu.end()), o.end());
    PorteeHdl lue = LitPortee(partition, o, 0x9960);
    ASSERT_NE(lue, nullptr);
    EXPECT_EQ((*lue)->nbElements, 40000);
    DisposePartition(partition);
}

TEST(PorteeNatif, RepeatedBarRecordsKeepTheFirst)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}});
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    LibereMesuresPortee(portee);
    const int16_t mesures[] = {0, 4, 4, 9};
    Handle h = NewHandleMemClear(4 * sizeof(MesurePortee), TELO_FOURCC('T', '2', '9', '5'));
    for (int k = 0; k < 4; k++) {
        MesurePortee *m = &((MesurePortee *)*h)[k];
        m->mesure = mesures[k];
        m->reglageEntete = (uint16_t)k;
        m->attributs = kPasDAttributs;
        InitEnteteEtatPortee(1, &m->cle);
        InitTonalite(0, 1, &m->tonalite);
    }
    (*portee)->mesuresPortee = h;
    (*portee)->nbMesuresPortee = 4;
    PorteeHdl lue = LitPortee(partition, EcritPortee(portee, 0x9960), 0x9960);
    ASSERT_NE(lue, nullptr);
    ASSERT_EQ((*lue)->nbMesuresPortee, 3);
    const MesurePortee *m = (const MesurePortee *)*(*lue)->mesuresPortee;
    EXPECT_EQ(m[1].mesure, 4);
    EXPECT_EQ(m[1].reglageEntete, 1);
    EXPECT_EQ(m[2].mesure, 9);
    DisposePartition(partition);
}

// Every prefix of a block is refused: no staff is left in the score and
// nothing leaks.
TEST(PorteeNatif, TruncatedBlocksAreRefusedAtEveryLength)
{
    PartitionHdl modele = PartitionAvecMesures({{4, 4}, {4, 4}, {4, 4}});
    const Octets o = EcritPortee(PorteeRiche(modele), 0x9960);
    DisposePartition(modele);
    PartitionHdl partition = PartitionAvecMesures({{4, 4}});
    const int32_t avant = NbHandlesUtilises();
    for (size_t n = 0; n < o.size(); n += (n < 400 ? 1 : 7)) {
        const Octets coupe(o.begin(), o.begin() + (long)n);
        int32_t reste = 0;
        EXPECT_EQ(LitPortee(partition, coupe, 0x9960, &reste), nullptr) << n;
        EXPECT_EQ(reste, -1) << n;
        ASSERT_EQ((*partition)->nbPortees, 0) << n;
    }
    EXPECT_EQ(NbHandlesUtilises(), avant);
    // Without a score the staff read belongs to nobody and is freed too.
    const Octets coupe(o.begin(), o.begin() + (long)o.size() / 2);
    EXPECT_EQ(LitPortee(nullptr, coupe, 0x9960), nullptr);
    EXPECT_EQ(NbHandlesUtilises(), avant);
    DisposePartition(partition);
}

// Counts a hostile file announces are bounded by the bytes left.
TEST(PorteeNatif, HostileElementCountsAreRefused)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}});
    const int32_t avant = NbHandlesUtilises();
    // A wide element count of 2^31 - 1, then a negative count other than -1.
    EXPECT_EQ(LitPortee(partition, BlocAncien(0x0300, 0, 0, 24, FluxOctets().u32(0x7FFFFFFF).o, -1), 0x0300), nullptr);
    EXPECT_EQ(LitPortee(partition, BlocAncien(0x0300, 0, 0, 24, {}, -7), 0x0300), nullptr);
    EXPECT_EQ((*partition)->nbPortees, 0);
    EXPECT_EQ(NbHandlesUtilises(), avant);
    DisposePartition(partition);
}

// Every count, length and flag of a rich block overwritten with large
// values: each copy loads or is refused, never runs past its bytes, and a
// refused copy leaves no staff and no handle behind.
TEST(PorteeNatif, DamagedBlocksLoadOrFailCleanly)
{
    PartitionHdl modele = PartitionAvecMesures({{4, 4}, {4, 4}, {4, 4}});
    const Octets o = EcritPortee(PorteeRiche(modele), 0x9960);
    DisposePartition(modele);
    for (size_t k = 0; k + 1 < o.size(); k += 3) {
        for (uint8_t valeur : {0xFF, 0x7F}) {
            Octets abime = o;
            abime[k] = valeur;
            abime[k + 1] = 0xFF;
            PartitionHdl partition = PartitionAvecMesures({{4, 4}});
            const int32_t avant = NbHandlesUtilises();
            int32_t reste = 0;
            PorteeHdl lue = LitPortee(partition, abime, 0x9960, &reste);
            if (!lue) {
                EXPECT_EQ((*partition)->nbPortees, 0) << k;
                EXPECT_EQ(NbHandlesUtilises(), avant) << k;
            }
            DisposePartition(partition);
        }
    }
}

namespace {

class PorteeDansDocument : public AvecHorlogeFixe<::testing::TestWithParam<CasDocument>> {};

// A copy of a file with 1 to `coups` bytes damaged (one bit flipped in each
// with `unBit`, else any bits) and, with `ancienne`, an older version
// claimed; what was done is added to the trace.
Octets CopieAbimee(const Octets &bon, std::mt19937 &alea, bool ancienne, int coups, bool unBit, std::string *trace)
{
    Octets o = bon;
    if (ancienne) {
        const uint16_t v = (uint16_t)(0x0200 + alea() % (0x0965 - 0x0200));
        o[4] = (uint8_t)(v >> 8);
        o[5] = (uint8_t)v;
        *trace += "v" + std::to_string(v) + " ";
    }
    for (int k = 1 + (int)(alea() % (uint32_t)coups); k > 0; k--) {
        const size_t at = alea() % o.size();
        o[at] ^= unBit ? (uint8_t)(1u << (alea() % 8)) : (uint8_t)(1 + alea() % 255);
        *trace += std::to_string(at) + " ";
    }
    return o;
}

SDoc *DocumentAvecPorteeRiche()
{
    SDoc *doc = AlloueDocument();
    InitDonneesDocumentNatif(doc);
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 3, 0);
    // A stored style of size 0 reads back as 12.
    GetStylePref(11, &(*partition)->styleGrilles);
    PorteeRiche(partition);
    return doc;
}

} // namespace

// The staff inside a whole document, saved, opened and saved again in the
// same version: the model comes back and the second file is the first.
TEST_P(PorteeDansDocument, OpensBackAndSavesTheSameBytes)
{
    const CasDocument cas = GetParam();
    SDoc *doc = DocumentAvecPorteeRiche();
    const std::string premier = Chemin("premier.zel"), second = Chemin("second.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, premier.c_str(), cas.version, cas.lzw));
    SDoc *lu = OuvreDocumentNatifChemin(premier.c_str());
    ASSERT_NE(lu, nullptr);
    PartitionHdl p = lu->partitionCourante;
    ASSERT_EQ((*p)->nbPortees, 1);
    PorteeHdl portee = (*p)->portees[0];
    EXPECT_STREQ((*portee)->nom, "Violon \xC3\xA9t\xC3\xA9");
    EXPECT_EQ((*portee)->nbElements, 5);
    EXPECT_EQ((*portee)->nbMesuresPortee, 2);
    EXPECT_EQ((*portee)->nbMarquesEffets, 2);
    EXPECT_NE((*portee)->courbes, nullptr);
    EXPECT_EQ(GetValeurEvth(portee, kEvthMargeGauche, 0, 0), 15);
    EXPECT_EQ((*portee)->nbTextes, 1);
    EXPECT_EQ((*portee)->nbObjetsGraphiques, 1);
    EXPECT_EQ((*portee)->nbNuances, 2);
    lu->natif.compteurOuvertures = doc->natif.compteurOuvertures;
    ASSERT_TRUE(SauveDocumentNatifChemin(lu, second.c_str(), cas.version, cas.lzw));
    const Octets a = LitFichier(premier), b = LitFichier(second);
    const size_t d = PremiereDifference(a, b);
    EXPECT_EQ(d, a.size());
    EXPECT_EQ(a.size(), b.size());
    LibereDocumentNatif(lu);
    LibereDocumentNatif(doc);
}

INSTANTIATE_TEST_SUITE_P(Toutes, PorteeDansDocument, ::testing::ValuesIn(CasDocuments()), NomCasDocument);

// Dynamics of files before 0x0964 keep their range at staff size 72: on a
// staff of size 144, stored 100 and 150 load as 200 and 300.
TEST(PorteeNatif, DynamicsOfOlderFilesAreScaledToTheStaffSize)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}});
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    (*portee)->taillePortee = 144;
    DynamiquePortee n = {};
    n.genre = 1;
    n.haut = 200;
    n.bas = 300;
    n.style.taille = 10;
    AjouteRecord(&(*portee)->nuances, &(*portee)->nbNuances, n);
    for (uint16_t v : {0x0963, 0x9960}) {
        PorteeHdl lue = LitPortee(partition, EcritPortee(portee, v), v);
        ASSERT_NE(lue, nullptr);
        ASSERT_EQ((*lue)->nbNuances, 1);
        const DynamiquePortee d = *(const DynamiquePortee *)*(*lue)->nuances;
        EXPECT_EQ(d.haut, 200) << std::hex << v;
        EXPECT_EQ(d.bas, 300) << std::hex << v;
    }
    DisposePartition(partition);
}

// Ranges at the ends of the 32-bit range, in files before 0x0964, scale
// without overflow and load held to 32 bits.
TEST(PorteeNatif, ExtremeDynamicsOfOlderFilesLoadHeldTo32Bits)
{
    struct {
        uint16_t taille;
        int32_t haut, bas, hautLu, basLu;
    } cas[] = {
        // Stored as INT32_MIN and INT32_MAX: their difference needs 33 bits.
        {36, -1500000000, 1500000000, -1073741824, 1073741824},
        // Stored as -2^30 and 2^30: scaled back, the bottom passes INT32_MAX.
        {144, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX},
    };
    for (auto c : cas) {
        PartitionHdl partition = PartitionAvecMesures({{4, 4}});
        PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
        (*portee)->taillePortee = c.taille;
        DynamiquePortee n = {};
        n.genre = 1;
        n.haut = c.haut;
        n.bas = c.bas;
        n.style.taille = 10;
        AjouteRecord(&(*portee)->nuances, &(*portee)->nbNuances, n);
        PorteeHdl lue = LitPortee(partition, EcritPortee(portee, 0x0963), 0x0963);
        ASSERT_NE(lue, nullptr) << c.taille;
        ASSERT_EQ((*lue)->nbNuances, 1);
        const DynamiquePortee d = *(const DynamiquePortee *)*(*lue)->nuances;
        EXPECT_EQ(d.haut, c.hautLu) << c.taille;
        EXPECT_EQ(d.bas, c.basLu) << c.taille;
        DisposePartition(partition);
    }
}

// A tablature staff keeps its record; a lyrics staff whose block holds one
// keeps none; the accordion family is not installed.
TEST(PorteeNatif, TablatureRecordsAreInstalledOnlyWhereTheyBelong)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}});
    PorteeHdl source = NouvellePortee(partition, kPorteeTablature);
    ASSERT_NE((*source)->tablature, nullptr); // every new tablature staff gets one
    memset(*(*source)->tablature, 0, sizeof(TablaturePortee));
    TablaturePortee *t = (TablaturePortee *)*(*source)->tablature;
    t->famille = 12;
    t->nbCordes = 6;
    t->cordes[0].hauteur = 40;
    t->styles[0].taille = 9;
    t->styles[1].taille = 9;
    t->styles[2].taille = 9;
    // The staff stands at least as tall as its six lines, as reading makes it.
    InstalleRoutinesTablature(source, t->famille);
    AjusteHauteurMinimalePortee(source);
    const Octets o = EcritPortee(source, 0x9960);
    PorteeHdl lue = LitPortee(partition, o, 0x9960);
    ASSERT_NE(lue, nullptr);
    ASSERT_NE((*lue)->tablature, nullptr);
    EXPECT_EQ(((TablaturePortee *)*(*lue)->tablature)->cordes[0].hauteur, 40);
    EXPECT_EQ(PremiereDifference(EcritPortee(lue, 0x9960), o), o.size());

    // The routine table is never stored: reading a record installs its
    // family's routines again.
    ((TablaturePortee *)*(*source)->tablature)->famille = kFamilleHarmonica;
    lue = LitPortee(partition, EcritPortee(source, 0x9960), 0x9960);
    ASSERT_NE(lue, nullptr);
    ASSERT_NE((*lue)->tablature, nullptr);
    const TablaturePortee *harmonica = (const TablaturePortee *)*(*lue)->tablature;
    EXPECT_NE(harmonica->routines[kTabRequete], nullptr) << "the harmonica's routines are installed";
    EXPECT_EQ(harmonica->routines[kTabDessineLignes], (ProcTablature)DessineLignesHarmonica) << "not the fretted ones";
    ((TablaturePortee *)*(*source)->tablature)->famille = 12;

    (*source)->type = kPorteeParoles;
    lue = LitPortee(partition, EcritPortee(source, 0x9960), 0x9960);
    ASSERT_NE(lue, nullptr);
    EXPECT_EQ((*lue)->tablature, nullptr);

    (*source)->type = kPorteeTablature;
    ((TablaturePortee *)*(*source)->tablature)->famille = 3000;
    snprintf(((TablaturePortee *)*(*source)->tablature)->accordeon.NomGb, 64, "%s", "Club");
    lue = LitPortee(partition, EcritPortee(source, 0x9960), 0x9960);
    ASSERT_NE(lue, nullptr);
    // An accordion record comes back with its keyboard.
    ASSERT_NE((*lue)->tablature, nullptr);
    EXPECT_EQ(((TablaturePortee *)*(*lue)->tablature)->famille, 3000);
    EXPECT_STREQ(((TablaturePortee *)*(*lue)->tablature)->accordeon.NomGb, "Club");
    DisposePartition(partition);
}

// Without a lyrics line no text item stays on line 1.
TEST(PorteeNatif, TextItemsLeaveTheLyricsLineOfAStaffWithoutOne)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}, {4, 4}, {4, 4}});
    PorteeHdl portee = PorteeRiche(partition);
    (*portee)->ligneParolesPresente = 0;
    PorteeHdl lue = LitPortee(partition, EcritPortee(portee, 0x9960), 0x9960);
    ASSERT_NE(lue, nullptr);
    ASSERT_EQ((*lue)->nbTextes, 1);
    const TextePortee item = *(const TextePortee *)*(*lue)->textes;
    EXPECT_EQ(item.ligne, 0u);
    DisposePartition(partition);
}

// An audio staff carries its track's settings, markers and sound; the
// fields from the coding byte on sit outside the LZW coding of the file.
TEST_P(PorteeDansDocument, AudioStaffKeepsItsTrackSettingsMarkersAndSound)
{
    const CasDocument cas = GetParam();
    Prefs.IsCompacteSave = 0;
    SDoc *doc = DocumentAvecPorteeRiche();
    PorteeHdl piste = NouvellePortee(doc->partitionCourante, kPortePisteAudio);
    ASSERT_NE(piste, nullptr);
    ASSERT_TRUE(ChangeFormatPisteNumerique(piste, 48000, 24));
    (*piste)->visible = 1;
    ASSERT_EQ(AjouteMarqueur(piste, 50000), 0);
    ASSERT_EQ(AjouteMarqueur(piste, 1000), 0);
    // 300 samples of silence, then two samples whose 24-bit file form is
    // 01 02 03 and 04 05 06.
    std::vector<int32_t> son(302, 0);
    son[300] = 0x03020100;
    son[301] = 0x06050400;
    ASSERT_TRUE(WriteData32bPisteNumerique(piste, 0, son.data(), (int32_t)son.size()));
    const uint8_t morceaux[] = {0, 0, 0, 1, 0x2C, 1, 0, 0, 0, 2, 1, 2, 3, 4, 5, 6};
    const std::string premier = Chemin("piste.zel"), second = Chemin("piste2.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, premier.c_str(), cas.version, cas.lzw));
    SDoc *lu = OuvreDocumentNatifChemin(premier.c_str());
    ASSERT_NE(lu, nullptr);
    ASSERT_EQ((*lu->partitionCourante)->nbPortees, 2);
    PorteeHdl lue = (*lu->partitionCourante)->portees[1];
    EXPECT_EQ((*lue)->type, kPortePisteAudio);
    ASSERT_EQ(GetNbMarqueurs(lue), 2);
    EXPECT_EQ(GetMarqueur(lue, 0), 1000u);
    EXPECT_EQ(GetMarqueur(lue, 1), 50000u);
    if (cas.version >= 0x0964) {
        EXPECT_EQ(GetFrequencePisteNumerique(lue), 48000u);
        EXPECT_EQ(GetBitsPisteNumerique(lue), 24);
        ASSERT_EQ(GetLongueurFluxPiste(lue), 302u);
        std::vector<int32_t> relu(302, -1);
        ASSERT_TRUE(ReadData32bPisteNumerique(lue, 0, relu.data(), 302));
        EXPECT_EQ(relu, son);
    } else {
        // Older readers take every track as 16 bits at 44100 Hz: the track
        // is converted for them.
        EXPECT_EQ(GetFrequencePisteNumerique(lue), 44100u);
        EXPECT_EQ(GetBitsPisteNumerique(lue), 16);
        EXPECT_EQ(GetLongueurFluxPiste(lue), (uint32_t)MulDivArrondi(302, 44100, 48000));
    }
    lu->natif.compteurOuvertures = doc->natif.compteurOuvertures;
    ASSERT_TRUE(SauveDocumentNatifChemin(lu, second.c_str(), cas.version, cas.lzw));
    const Octets a = LitFichier(premier), b = LitFichier(second);
    EXPECT_EQ(PremiereDifference(a, b), a.size());
    if (cas.version >= 0x0964) {
        // The sound sits outside the LZW coding: a chunk with an unknown
        // tag refuses the file.
        auto debut = std::search(a.begin(), a.end(), std::begin(morceaux), std::end(morceaux));
        ASSERT_NE(debut, a.end());
        Octets abime = a;
        abime[(size_t)(debut - a.begin()) + 5] = 7;
        const std::string chemin = Chemin("piste-abimee.zel");
        EcritFichier(chemin, abime);
        EXPECT_EQ(OuvreDocumentNatifChemin(chemin.c_str()), nullptr);
    }
    LibereDocumentNatif(lu);
    LibereDocumentNatif(doc);
}

// Raw samples are little-endian words in current files and big-endian
// 16-bit words before 0x0964; the track reads back the same either way.
TEST(PorteeNatif, AudioSamplesChangeByteOrderWithTheVersion)
{
    SetHorlogeDocuments(HorlogeFixe);
    Prefs.IsCompacteSave = 0;
    const int16_t echantillons[] = {0x1234, 0x5678};
    const uint8_t courant[] = {1, 0, 0, 0, 2, 0x34, 0x12, 0x78, 0x56};
    const uint8_t ancien[] = {1, 0, 0, 0, 2, 0x12, 0x34, 0x56, 0x78};
    for (uint16_t version : {(uint16_t)0x0960, (uint16_t)0x9960}) {
        SDoc *doc = DocumentAvecPorteeRiche();
        PorteeHdl piste = NouvellePortee(doc->partitionCourante, kPortePisteAudio);
        ASSERT_NE(piste, nullptr);
        ASSERT_TRUE(ChangeFormatPisteNumerique(piste, 44100, 16));
        (*piste)->visible = 1;
        ASSERT_TRUE(WriteDataNatifPisteNumerique(piste, 0, echantillons, 2));
        const std::string chemin = Chemin("octets-piste.zel");
        ASSERT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), version, true));
        const Octets o = LitFichier(chemin);
        const uint8_t *attendu = version < 0x0964 ? ancien : courant;
        EXPECT_NE(std::search(o.begin(), o.end(), attendu, attendu + sizeof courant), o.end()) << std::hex << version;
        SDoc *lu = OuvreDocumentNatifChemin(chemin.c_str());
        ASSERT_NE(lu, nullptr);
        PorteeHdl lue = (*lu->partitionCourante)->portees[1];
        int16_t relu[2] = {0, 0};
        ASSERT_EQ(GetLongueurFluxPiste(lue), 2u);
        ASSERT_TRUE(ReadDataNatifPisteNumerique(lue, 0, relu, 2));
        EXPECT_EQ(relu[0], 0x1234) << std::hex << version;
        EXPECT_EQ(relu[1], 0x5678) << std::hex << version;
        LibereDocumentNatif(lu);
        LibereDocumentNatif(doc);
    }
    SetHorlogeDocuments(nullptr);
}

// Randomly damaged copies of a document that carries a full staff, a staff
// group and a saved view load or fail, never crash, each quickly; half of
// them also claim an older version, so that the old layouts' readers meet
// data they did not write.
TEST(PorteeNatif, DamagedRichDocumentsLoadOrFailCleanly)
{
    SetHorlogeDocuments(HorlogeFixe);
    SDoc *doc = DocumentAvecPorteeRiche();
    PartitionHdl partition = doc->partitionCourante;
    ASSERT_GE(NouveauGroupeNomme(partition, 1, 1, 0, 0, 0, "Cordes", "Cd."), 0);
    const int16_t vue = CreeVue(doc);
    ASSERT_GE(vue, 0);
    ASSERT_GE(AjoutePorteeVue(doc, vue, (*partition)->portees[0]), 0);
    const std::string source = Chemin("riche.zel"), essai = Chemin("riche-abime.zel");
    std::mt19937 alea(4321);
    for (bool lzw : {false, true}) {
        ASSERT_TRUE(SauveDocumentNatifChemin(doc, source.c_str(), 0x9960, lzw));
        const Octets bon = LitFichier(source);
        for (int copie = 0; copie < 150; copie++) {
            std::string trace;
            const Octets o = CopieAbimee(bon, alea, copie % 2, 4, false, &trace);
            EcritFichier(essai, o);
            const auto debut = std::chrono::steady_clock::now();
            LibereDocumentNatif(OuvreDocumentNatifChemin(essai.c_str()));
            EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(1)) << lzw << " " << trace;
        }
    }
    LibereDocumentNatif(doc);
    SetHorlogeDocuments(nullptr);
}

// Randomly damaged copies of the rich document, with marked notes, that
// load are edited (a note inserted after the end of every staff), saved
// and loaded again: what the program saves of a damaged score always reads
// back, and saving that again gives the same bytes.
TEST(PorteeNatif, DamagedDocumentsThatLoadSaveAndLoadAgain)
{
    SetHorlogeDocuments(HorlogeFixe);
    SDoc *doc = DocumentAvecPorteeRiche();
    PorteeHdl portee = (*doc->partitionCourante)->portees[0];
    ASSERT_EQ(AjouteMarqueElement(portee, 1, 51, 0, 0, 0, false), 0);
    ASSERT_EQ(AjouteMarqueElement(portee, 4, 8, 0, 0, 0, false), 0);
    const std::string source = Chemin("fuzz.zel"), essai = Chemin("fuzz-abime.zel");
    const std::string premier = Chemin("fuzz-1.zel"), second = Chemin("fuzz-2.zel");
    std::mt19937 alea(2718);
    int chargees = 0;
    for (bool lzw : {false, true}) {
        ASSERT_TRUE(SauveDocumentNatifChemin(doc, source.c_str(), 0x9960, lzw));
        const Octets bon = LitFichier(source);
        for (int copie = 0; copie < 60; copie++) {
            std::string trace = std::to_string(lzw) + " ";
            const Octets o = CopieAbimee(bon, alea, copie % 3 == 0, 3, true, &trace);
            EcritFichier(essai, o);
            const auto debut = std::chrono::steady_clock::now();
            SDoc *lu = OuvreDocumentNatifChemin(essai.c_str());
            if (!lu)
                continue;
            chargees++;
            for (int16_t p = 0; p < lu->nbPartitions; p++) {
                PartitionHdl partition = lu->listePartitions[p];
                for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
                    PorteeHdl s = (*partition)->portees[k];
                    const int32_t n = (*s)->nbElements;
                    EltPortee note;
                    InitElement(&note, 60, 40320);
                    InsereNote(s, &note, GetTempsElement(s, n) + 2 * 161280, false);
                    EXPECT_LE((*s)->nbElements, n + 16) << trace;
                }
                // The edit ends as the editor ends one: the bar count
                // follows the staves.
                FinChangementPartition(partition, 1);
            }
            ASSERT_TRUE(SauveDocumentNatifChemin(lu, premier.c_str(), 0, lzw)) << trace;
            SDoc *relu = OuvreDocumentNatifChemin(premier.c_str());
            EXPECT_NE(relu, nullptr) << trace;
            if (relu) {
                // Each opening is counted in the document.
                relu->natif.compteurOuvertures = lu->natif.compteurOuvertures;
                ASSERT_TRUE(SauveDocumentNatifChemin(relu, second.c_str(), 0, lzw)) << trace;
                EXPECT_TRUE(LitFichier(premier) == LitFichier(second)) << trace;
            }
            LibereDocumentNatif(relu);
            LibereDocumentNatif(lu);
            EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(2)) << trace;
        }
    }
    EXPECT_GE(chargees, 20);
    LibereDocumentNatif(doc);
    SetHorlogeDocuments(nullptr);
}

// The base line is not stored: a staff read back gets its lines centred in
// the height it was saved with; a staff too short to hold its lines and the
// room above them opens at its natural height. Either way the block saves
// again to the same bytes.
TEST(PorteeNatif, BaseLineIsWorkedOutFromTheSavedHeight)
{
    struct Cas {
        uint16_t hauteur;
        uint16_t hauteurLue;
        int16_t ligneBase;
    };
    // Standard staff of size 72: natural height 12 spaces of 6, lines at
    // 10 spaces less 11 from the top when the height is natural.
    const Cas cas[] = {{72, 72, 49}, {120, 120, 73}, {48, 48, 37}, {9, 72, 49}, {4, 72, 49}};
    for (const Cas &c : cas) {
        PartitionHdl partition = PartitionAvecMesures({{4, 4}});
        PorteeHdl modele = NouvellePortee(partition, kPorteeStandard);
        (*modele)->hauteur = c.hauteur;
        const Octets bloc = EcritPortee(modele, kVersionFormatPlusRecente);
        SupprimePortee(partition, (*modele)->index, 0);
        PorteeHdl lue = LitPortee(partition, bloc, kVersionFormatPlusRecente);
        ASSERT_NE(lue, nullptr);
        EXPECT_EQ((*lue)->hauteur, c.hauteurLue);
        EXPECT_NEAR((*lue)->ligneBase, c.ligneBase, 1) << c.hauteur;
        EXPECT_LE((*lue)->ligneBase + 4, (int)(*lue)->hauteur) << c.hauteur;
        EXPECT_EQ(EcritPortee(lue, kVersionFormatPlusRecente), bloc) << c.hauteur;
        DisposePartition(partition);
    }
}

}  // namespace bre_portee_natif_test
