// A view's per-staff display settings: taken from a staff and put back
// unchanged, their file form in the current and the older layouts, and
// truncation.
#include "BREPOBJ.h"
#include "BreCodecsTextes.h"
#include "ColorManager.h"
#include "FichierNatifTestSupport.h"
#include "Portees.h"
#include "ReglagesVue.h"

#include <gtest/gtest.h>

namespace reglages_vue_test {

namespace {

// A staff with distinctive values in every field the record carries.
PorteeHdl PorteeMarquee(PartitionHdl partition)
{
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    Portee *p = *portee;
    p->hauteur = 48;
    p->metrique3 = 7;
    p->ligneTexte1.numero = 1;
    p->ligneTexte1.styleA.taille = 11;
    p->ligneTexte1.styleB.taille = 11;
    p->ligneTexte1.octet1 = 3;
    p->ligneTexte1.valeur32 = 300;
    p->ligneTexte1.valeur32 = 3;
    snprintf(p->nomCharset, sizeof p->nomCharset, "%s", "latin1");
    snprintf(p->nom, sizeof p->nom, "%s", "Violon I");
    p->positionsNom[0] = 12;
    p->styleNom.taille = 14;
    snprintf(p->nom2, sizeof p->nom2, "%s", "Vl. I");
    p->modeNom = 2;
    p->taillePortee = 60;
    p->couleurs[0] = CouleurChoix{1, RGBColor{0x1234, 0x5678, 0x9ABC}};
    p->couleurs[2] = CouleurChoix{1, RGBColor{0xFFFF, 0, 0}};
    p->modeCouleur = 1;
    p->affichageElements[1] = 1;
    p->pauseMesureEntiere = 1;
    p->ligneTexte2Presente = 1;
    p->drapeauxNotation[2] = 1;
    for (int i = 0; i < 7; i++)
        p->couchesDessinees[i] = (uint8_t)(i & 1);
    p->modeAffichageNotes = -3;
    p->compteNotation = 6;
    p->reglages3[0] = 4;
    p->reglages3[1] = 9;
    p->lignes[5] = 1;
    p->modeLignes = 3;
    p->reglages4[1] = 1;
    p->espacements[3] = 20;
    p->numerosMesures.premiereMesure = 5;
    p->numerosMesures.intervalle = 4;
    p->numerosMesures.decalageVertical = -6;
    return portee;
}

TEST(ReglagesVue, StaffSettingsComeBackThroughTheFileInTheCurrentForm)
{
    PartitionHdl partition = NouvellePartition(nullptr);
    PorteeHdl portee = PorteeMarquee(partition);
    ReglagesVue avant;
    ReglagesVueDepuisPortee(portee, &avant);
    const Octets o = EcritOctets(0x9960, [&] { EcritReglagesVue(&avant); });
    ReglagesVue lu;
    ASSERT_EQ(LitOctetsAvec(o, 0x9960, [&] { LitReglagesVue(&lu); }), 0);
    // The reader marks the record as read; everything else comes back.
    EXPECT_EQ(lu.marqueur, -2);
    EXPECT_EQ(lu.internesLigne1[0], 1);
    lu.marqueur = avant.marqueur;
    lu.internesLigne1[0] = avant.internesLigne1[0];
    lu.internesLigne1[1] = avant.internesLigne1[1];
    EXPECT_EQ(memcmp(&lu, &avant, sizeof lu), 0);

    // Put back on a blank staff, the record reproduces the marked one.
    PorteeHdl autre = NouvellePortee(partition, kPorteeStandard);
    AppliqueReglagesVuePortee(autre, &avant);
    ReglagesVue apres;
    ReglagesVueDepuisPortee(autre, &apres);
    EXPECT_EQ(memcmp(&apres, &avant, sizeof apres), 0);
    EXPECT_STREQ((*autre)->nom, "Violon I");
    EXPECT_EQ((*autre)->numerosMesures.decalageVertical, -6);
    DisposePartition(partition);
}

// Before 0x9930 colours travel only as numbers of the standard table; before
// 0x0960 one byte stands for the seven layers and the background colour is
// not stored.
TEST(ReglagesVue, OlderFormsKeepTheNearestColourAndOneLayerByte)
{
    PartitionHdl partition = NouvellePartition(nullptr);
    ReglagesVue avant;
    ReglagesVueDepuisPortee(PorteeMarquee(partition), &avant);
    avant.couches[0] = 1;
    struct Cas {
        uint16_t version;
        size_t ecart; // bytes the form leaves out against 0x9960
    };
    const size_t complet = EcritOctets(0x9960, [&] { EcritReglagesVue(&avant); }).size();
    // 4 colours x 7 bytes from 0x9930; the six text styles' sizes as
    // floats instead of u16 from 0x9901; 6 layers, the mode, the colour
    // number and 30 reserved bytes from 0x0960.
    for (const Cas &c : {Cas{0x9930, 0}, Cas{0x9910, 28}, Cas{0x0950, 28 + 6 + 1 + 1 + 30 + 6 * 2}}) {
        const Octets o = EcritOctets(c.version, [&] { EcritReglagesVue(&avant); });
        EXPECT_EQ(o.size(), complet - c.ecart) << std::hex << c.version;
        ReglagesVue lu;
        ASSERT_EQ(LitOctetsAvec(o, c.version, [&] { LitReglagesVue(&lu); }), 0);
        RGBColor proche;
        CvtIndexEnRGB(CvtRGBEnIndexProche(&avant.couleurs[2].couleur), &proche);
        const RGBColor &rouge = lu.couleurs[2].couleur;
        EXPECT_EQ(lu.couleurs[2].utilise, 1);
        if (c.version >= 0x9930) {
            EXPECT_EQ(rouge.red, 0xFFFF);
            EXPECT_EQ(lu.couleurs[0].couleur.green, 0x5678);
        } else {
            EXPECT_EQ(rouge.red, proche.red);
            EXPECT_EQ(rouge.green, proche.green);
            EXPECT_EQ(lu.couleurs[0].utilise, 0);
        }
        if (c.version < 0x0960) {
            for (uint8_t couche : lu.couches)
                EXPECT_EQ(couche, 1);
            EXPECT_EQ(lu.modeNotation, 0);
        } else {
            EXPECT_EQ(lu.couches[1], 1);
            EXPECT_EQ(lu.couches[2], 0);
            EXPECT_EQ(lu.modeNotation, -3);
        }
    }
    DisposePartition(partition);
}

TEST(ReglagesVue, TruncatedRecordIsReportedAtEveryLength)
{
    PartitionHdl partition = NouvellePartition(nullptr);
    ReglagesVue avant;
    ReglagesVueDepuisPortee(PorteeMarquee(partition), &avant);
    const Octets o = EcritOctets(0x9960, [&] { EcritReglagesVue(&avant); });
    for (size_t n = 0; n < o.size(); n++) {
        ReglagesVue lu;
        EXPECT_EQ(LitOctetsAvec(Octets(o.begin(), o.begin() + (long)n), 0x9960, [&] { LitReglagesVue(&lu); }), -1)
            << n;
    }
    DisposePartition(partition);
}

} // namespace

}  // namespace reglages_vue_test
