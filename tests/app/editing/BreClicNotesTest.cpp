// Click editing on a small score: a note entered with the mouse takes its
// pitch from the clicked line and its value from the palettes; clicking an
// element again with dots or a tuplet chosen re-times it; a refused entry
// leaves neither a change nor an undo unit; the zoom frame and the staff
// drop target follow the sizes and halves they are given.
#include "Annulation.h"
#include "AttributsElement.h"
#include "BreClicNotes.h"
#include "BreCurseurs.h"
#include "BreEnTete.h"
#include "HitTestElements.h"
#include "PositionsElements.h"
#include "BreHitPortee.h"
#include "BreEvenements.h"
#include "BreFenetre.h"
#include "BreSelection.h"
#include "BreSaisiePas.h"
#include "BreClavierMap.h"
#include "Rasteriser.h"
#include "MusiqueTestSupport.h"
#include "BreDocument.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "HitTestElements.h"
#include "BreClicPartition.h"
#include "EntreePasAPas.h"
#include "BreDocument.h"
#include "ClicPartitionTestSupport.h"
#include "ChildProcess.h"
#include "Events.h"
#include "MouseKeys.h"
#include "SourisXvfbTestSupport.h"
#include "BreDocumentNatif.h"
#include "FenetresDocumentTestSupport.h"
#include "FichierNatifTestSupport.h"
#include "MetriquesPortee.h"
#include "PngArtifacts.h"
#include "Preferences.h"
#include "QuickDraw.h"
#include "SCONTENU.h"
#include "SPOSITIO.h"
#include "BreDessinRenvois.h"
#include "Renvois.h"
#include "SRESOLUT.h"
#include "SCLEGRAF.h"
#include "BreMarquesElement.h"
#include "XvfbDisplay.h"
#include "FenetresTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <string>
#include <vector>

namespace bre_clic_notes_test {

namespace {

const uint32_t kNoire = 40320;
// Window heights of staff 0: its bottom line (E4 under a G clef) and the
// line above it (G4).
const int32_t kLigneBas = 140, kDeuxiemeLigne = 130;

struct Palettes : ::testing::Test {
    void SetUp() override
    {
        SetOutilEdite(kModeInsertion);
        ReinitialisePaletteDuree();
        SetDureeChoisie(kNoire);
        SetPointeDuree(0);
        SetTupletActifDuree(false);
        SetAlterationCourante(kAlterationNaturelle);
        Prefs.AlterationVolatile = 0;
        Prefs.EchoNotePosee = 0;
    }
};

bool MenuAnnuler(SDoc *doc)
{
    char texte[256];
    return GetTexteMenuAnnuler(doc, texte, sizeof texte);
}

} // namespace

TEST_F(Palettes, AQuarterClickedOnTheSecondLineIsAG4AtTheClickedTime)
{
    DocumentClicPartition d;
    const int32_t r = ClicNotePortee(d.doc, d.Portee(0), d.Position(0, 0, kDeuxiemeLigne), true, false, 0, false);
    ASSERT_GE(r, 0);
    EXPECT_EQ(d.Element(0, r).hauteur, 67);
    EXPECT_EQ((uint32_t)d.Element(0, r).duree, kNoire);
    EXPECT_EQ(GetTempsElement(d.Portee(0), r), 0u);
    EXPECT_TRUE(d.doc->modifie);
    ASSERT_TRUE(MenuAnnuler(d.doc)) << "the entry opened an undo unit";
    char texte[256];
    GetTexteMenuAnnuler(d.doc, texte, sizeof texte);
    EXPECT_NE(strstr(texte, "G4"), nullptr) << "the undo item names the entered pitch: " << texte;
    AnnuleDerniereAction(d.doc);
    for (int32_t i = 0; i < (*d.Portee(0))->nbElements; i++)
        EXPECT_LT(d.Element(0, i).hauteur, 0) << "undo leaves no note, element " << i;
}

TEST_F(Palettes, DotsAndTupletsChosenReTimeTheClickedElement)
{
    const uint8_t triolet[10] = {0x23};
    struct Cas {
        const char *quoi;
        uint32_t duree;     // of the element clicked
        uint8_t ratio;      // its tuplet
        int32_t points;     // dots chosen
        bool nolet;         // the triplet chosen
        uint32_t attendue;
        uint8_t ratioAttendu;
    } cas[] = {
        {"one dot on a dotted quarter takes it off", kNoire * 3 / 2, 0x11, 1, false, kNoire, 0x11},
        {"one dot on a quarter", kNoire, 0x11, 1, false, 60480, 0x11},
        {"two dots on a quarter", kNoire, 0x11, 2, false, 70560, 0x11},
        {"the note's own triplet removes it", kNoire * 2 / 3, 0x23, 0, true, kNoire, 0x11},
        {"a triplet on a plain quarter", kNoire, 0x11, 0, true, kNoire * 2 / 3, 0x23},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.quoi);
        DocumentClicPartition d;
        AjouteElements(d.Portee(0), {{67, c.duree, 0}});
        ((EltPortee *)*(*d.Portee(0))->elements)[0].nolet[0] = c.ratio;
        SetDureeChoisie(0);
        SetPointeDuree(c.points);
        if (c.nolet)
            SetNoletDuree(triolet);
        else
            SetTupletActifDuree(false);
        const LongPoint p = d.PositionElement(0, 0, kDeuxiemeLigne);
        const int32_t r = ClicNotePortee(d.doc, d.Portee(0), p, true, false, 0, false);
        ASSERT_GE(r, 0);
        EXPECT_EQ((uint32_t)d.Element(0, r).duree, c.attendue);
        EXPECT_EQ(d.Element(0, r).nolet[0], c.ratioAttendu);
        EXPECT_EQ(d.Element(0, r).hauteur, 67);
        int32_t notes = 0;
        for (int32_t i = 0; i < (*d.Portee(0))->nbElements; i++)
            notes += d.Element(0, i).hauteur >= 0;
        EXPECT_EQ(notes, 1) << "the element is replaced, not doubled";
    }
}

// A clicked note takes its stem from its place: down from the middle
// line up, up below it, each alone or beside the notes already there.
TEST_F(Palettes, AClickedNoteTakesItsStemFromItsPlace)
{
    struct Cas {
        int32_t v;
        int8_t hauteur;
        bool bas;
    } cas[] = {{kLigneBas - 25, 72, true}, {kLigneBas - 20, 71, true}, {kDeuxiemeLigne, 67, false},
               {kLigneBas - 50, 81, true}, {kLigneBas, 64, false}};
    DocumentClicPartition d;
    for (size_t k = 0; k < sizeof cas / sizeof *cas; k++) {
        const Cas &c = cas[k];
        const int32_t r =
            ClicNotePortee(d.doc, d.Portee(0), d.Position(0, (uint32_t)k * kNoire, c.v), true, false, 0, false);
        ASSERT_GE(r, 0) << k;
        EXPECT_EQ(d.Element(0, r).hauteur, c.hauteur) << k;
        EXPECT_EQ((d.Element(0, r).drapeaux & kDrapeauHampeBas) != 0, c.bas) << (int)c.hauteur;
    }
}

namespace {

// What undo must give back of a score: its bar starts and the bytes of
// every staff's element records.
struct EtatOctets {
    std::vector<uint32_t> debuts;
    std::vector<std::string> portees;
    bool operator==(const EtatOctets &o) const { return debuts == o.debuts && portees == o.portees; }
};

EtatOctets Releve(const DocumentClicPartition &d)
{
    EtatOctets o;
    for (int16_t m = 0; m <= (*d.partition)->nbMesures; m++)
        o.debuts.push_back(GetDebutMesure(d.partition, m));
    for (int16_t k = 0; k < (*d.partition)->nbPortees; k++) {
        // Every element's cached start is computed first, so that only
        // what the score holds is compared.
        for (int32_t i = 0; i < (*d.Portee(k))->nbElements; i++)
            GetTempsElement(d.Portee(k), i);
        const ::Portee *p = *d.Portee(k);
        o.portees.emplace_back(p->elements ? (const char *)*p->elements : "", sizeof(EltPortee) * p->nbElements);
    }
    return o;
}

} // namespace

// A note clicked between two notes of a full bar goes in before the later
// one and pushes the rest of the staff on: the last note opens a new bar, which a blank
// fills to its bar line, and the other staff keeps its notes. Undo gives
// back the two bars byte for byte, redo the three. With bars kept the
// entry is refused and leaves no change.
TEST_F(Palettes, AClickIntoAFullBarPushesTheStaffAndFillsTheNewLastBar)
{
    for (const bool strict : {false, true}) {
        SCOPED_TRACE(strict ? "bars kept" : "bars free");
        DocumentClicPartition d(2, 2);
        for (int16_t k = 0; k < 2; k++) {
            std::vector<ElementTest> v;
            for (int i = 0; i < 8; i++)
                v.push_back({(int8_t)(60 + 12 * k + i), kNoire, 0});
            AjouteElements(d.Portee(k), v);
        }
        ExecuteMiseAJourPartition(d.partition, kMajDebutsMesures);
        const Boolean avant = GetModeGardeMesures();
        SetModeGardeMesures(strict);
        const EtatOctets depart = Releve(d);
        const int32_t r = ClicNotePortee(d.doc, d.Portee(0), d.Position(0, kNoire + kNoire / 2, kDeuxiemeLigne), true, false,
                                         0, false);
        SetModeGardeMesures(avant);
        if (strict) {
            EXPECT_LT(r, 0);
            EXPECT_TRUE(Releve(d) == depart);
            EXPECT_FALSE(MenuAnnuler(d.doc));
            continue;
        }
        ASSERT_EQ(r, 2);
        const uint32_t mesure = 4 * kNoire;
        ASSERT_EQ((*d.partition)->nbMesures, 3);
        EXPECT_EQ(GetDebutMesure(d.partition, 3), 3 * mesure);
        PorteeHdl p = d.Portee(0);
        ASSERT_EQ((*p)->nbElements, 10);
        const int8_t attendues[9] = {60, 61, 67, 62, 63, 64, 65, 66, 67};
        for (int32_t i = 0; i < 9; i++) {
            EXPECT_EQ(d.Element(0, i).hauteur, attendues[i]) << i;
            EXPECT_EQ(GetTempsElement(p, i), (uint32_t)i * kNoire) << i;
        }
        // The new last bar: the pushed note, then a blank to the bar line.
        EXPECT_EQ(d.Element(0, 9).hauteur, kHauteurBlanc);
        EXPECT_EQ(GetTempsElement(p, 9), 2 * mesure + kNoire);
        EXPECT_EQ((uint32_t)d.Element(0, 9).duree, 3 * kNoire);
        EXPECT_EQ((*d.Portee(1))->nbElements, 8);
        const EtatOctets pousse = Releve(d);

        AnnuleDerniereAction(d.doc);
        EXPECT_EQ((*d.partition)->nbMesures, 2);
        EXPECT_TRUE(Releve(d) == depart) << "undo gives back the two full bars";
        RefaitDerniereAction(d.doc);
        EXPECT_EQ((*d.partition)->nbMesures, 3);
        EXPECT_TRUE(Releve(d) == pousse) << "redo gives back the pushed staff";
    }
}

TEST_F(Palettes, ARefusedEntryLeavesNoChangeAndNoUndoUnit)
{
    DocumentClicPartition d;
    SetDureeChoisie((int32_t)0xFFFFFF00u); // runs past anything a score can hold
    const int32_t n = (*d.Portee(0))->nbElements;
    EXPECT_LT(ClicNotePortee(d.doc, d.Portee(0), d.Position(0, 0, kDeuxiemeLigne), true, false, 0, false), 0);
    EXPECT_EQ((*d.Portee(0))->nbElements, n);
    EXPECT_FALSE(MenuAnnuler(d.doc));
    EXPECT_FALSE(d.doc->modifie);
}

TEST_F(Palettes, SmallNotesJoinTheNoteAtTheClickedTimeOnlyOnASmallNoteChoice)
{
    DocumentClicPartition d;
    AjouteElements(d.Portee(0), {{64, kNoire, kDrapeauAccord}, {60, kNoire, 0}, {64, kNoire, 0}, {-1, kNoire, 0}});
    const LongPoint surPremiere = d.Position(0, 0, kDeuxiemeLigne);
    PetitesNotesAttributs lu;
    auto Petites = [&](int32_t i) -> const PetitesNotesAttributs * {
        const uint16_t slot = d.Element(0, i).attributs;
        return slot != 0xFFFF && GetPetitesNotesAttributs(d.Portee(0), (int16_t)slot, &lu) ? &lu : nullptr;
    };

    ReinitialisePaletteDuree();
    SetDureeChoisie(kNoire);
    EXPECT_EQ(AjoutePetiteNote(d.doc, d.Portee(0), -1, surPremiere, true), -1) << "a plain note value";
    EXPECT_FALSE(d.doc->modifie);

    ClicPaletteDuree(nullptr, kItemDureeSpecial2);
    ASSERT_EQ(AjoutePetiteNote(d.doc, d.Portee(0), -1, surPremiere, true), 0);
    ASSERT_EQ(AjoutePetiteNote(d.doc, d.Portee(0), -1, d.Position(0, 0, kLigneBas), true), 1);
    const PetitesNotesAttributs *bloc = Petites(0);
    ASSERT_NE(bloc, nullptr) << "a chord carries its small notes on its first note";
    EXPECT_EQ(bloc->notes[0].decalageHauteur, 67 - 64) << "G4 above the chord's E4";
    EXPECT_EQ(bloc->notes[1].decalageHauteur, 0);
    EXPECT_FALSE(bloc->notes[2].presente);
    EXPECT_TRUE(d.doc->modifie);
    EXPECT_TRUE(MenuAnnuler(d.doc));

    // A rest takes none; a given element does not look at the time.
    EXPECT_EQ(AjoutePetiteNote(d.doc, d.Portee(0), 3, surPremiere, false), -1);
    ClicPaletteDuree(nullptr, kItemDureeSpecial1);
    EXPECT_EQ(AjoutePetiteNote(d.doc, d.Portee(0), 2, surPremiere, false), 0);
    ASSERT_NE(Petites(2), nullptr);
    EXPECT_EQ(Petites(2)->notes[0].decalageHauteur, 3);
    ReinitialisePaletteDuree();
}

namespace {
// A staff kind's click operation that either takes the click (raising the
// clicked copy an octave) or builds the element and asks for a mark.
int sAppelsClicType;
int32_t sIndexClicType;
int32_t ClicTypeQuiPrend(PorteeHdl, const LongRect *, int32_t i, uint8_t, EltPortee *copie, uint8_t *, uint16_t *marque,
                        uint32_t)
{
    sAppelsClicType++;
    sIndexClicType = i;
    if (copie->hauteur >= 0)
        copie->hauteur = (int8_t)(copie->hauteur + 12);
    *marque = 0;
    return 0;
}
int32_t ClicTypeQuiMarque(PorteeHdl, const LongRect *, int32_t i, uint8_t, EltPortee *, uint8_t *, uint16_t *marque,
                         uint32_t)
{
    sAppelsClicType++;
    sIndexClicType = i;
    *marque = 5;
    return 1;
}
} // namespace

TEST_F(Palettes, TheStaffKindsClickOperationActsFirst)
{
    DocumentClicPartition d;
    AjouteElements(d.Portee(0), {{67, kNoire, 0}});
    ASSERT_GE(AjouteMarqueElement(d.Portee(0), 0, 5, 0, 0, 0, true), 0);
    const uint16_t attributs = d.Element(0, 0).attributs;
    (*d.Portee(0))->procs.CliquePortee = ClicTypeQuiPrend;
    sAppelsClicType = 0;

    // Without the kind-operation argument the kind is not asked.
    ASSERT_GE(ClicNotePortee(d.doc, d.Portee(0), d.Position(0, 3 * kNoire, kDeuxiemeLigne), true, false, 1, false), 0);
    EXPECT_EQ(sAppelsClicType, 0);
    ASSERT_EQ(d.Element(0, 0).hauteur, 67);
    const int32_t n = (*d.Portee(0))->nbElements;
    SetDureeChoisie(0);

    // A click the kind takes: its copy goes back, the attachment stays.
    EXPECT_LT(ClicNotePortee(d.doc, d.Portee(0), d.PositionElement(0, 0, kDeuxiemeLigne), true, false, 1, true), 0);
    EXPECT_EQ(sAppelsClicType, 1);
    EXPECT_EQ(sIndexClicType, 0) << "the element under the click";
    EXPECT_EQ(d.Element(0, 0).hauteur, 79);
    EXPECT_EQ(d.Element(0, 0).attributs, attributs);
    EXPECT_EQ(CompteMarquesElement(d.Portee(0), 0, 5), 1);
    EXPECT_EQ((*d.Portee(0))->nbElements, n) << "nothing entered";
    EXPECT_TRUE(d.doc->modifie);

    // A new note the kind builds gets the mark it asks for.
    (*d.Portee(0))->procs.CliquePortee = ClicTypeQuiMarque;
    SetDureeChoisie(kNoire);
    const int32_t r =
        ClicNotePortee(d.doc, d.Portee(0), d.Position(0, 2 * kNoire, kDeuxiemeLigne), true, false, 1, true);
    ASSERT_GE(r, 0);
    EXPECT_EQ(sIndexClicType, -1) << "a new element";
    EXPECT_EQ(CompteMarquesElement(d.Portee(0), r, 5), 1);
}

TEST_F(Palettes, AVolatileAccidentalReturnsToNaturalAfterEachEntry)
{
    for (uint8_t volatile_ : {0, 1}) {
        DocumentClicPartition d;
        Prefs.AlterationVolatile = volatile_;
        SetAlterationCourante(kAlterationDiese);
        const int32_t r = ClicNotePortee(d.doc, d.Portee(0), d.Position(0, 0, kLigneBas), true, false, 0, false);
        ASSERT_GE(r, 0);
        EXPECT_EQ(d.Element(0, r).hauteur, 65) << "E4 sharpened";
        EXPECT_EQ(GetAlterationCourante(), volatile_ ? kAlterationNaturelle : kAlterationDiese);
    }
}

// The accidentals palette's word reaches the entered element whole: a
// chosen natural, flat or double sharp sets the pitch, parentheses stay on
// the spelling, and a chosen rest enters a rest of the rest's value.
TEST_F(Palettes, TheChosenAccidentalOrRestIsWhatTheClickEnters)
{
    EnregistrePaletteSilence();
    const struct {
        int16_t item; // accidentals palette item, 0 none; 6 with rests: the eighth rest
        bool parentheses, silence;
        int hauteur;
        int orthographe; // -1 not checked
    } cas[] = {
        {0, false, false, 64, -1},
        {kItemAlterationDiese, false, false, 65, kAlterationDiese},
        {3, false, false, 63, kAlterationBemol},
        {4, false, false, 64, -1}, // natural
        {5, false, false, 66, kAlterationDoubleDiese},
        {kItemAlterationDiese, true, false, 65, kAlterationDiese | kAlterationParentheses},
        {6, false, true, kHauteurSilence, -1},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.item * 10 + c.parentheses);
        DocumentClicPartition d;
        ReinitialiseAlteration();
        ReinitialisePaletteSilence();
        SetDureeChoisie(kNoire);
        if (c.silence)
            ClicPaletteSilence(nullptr, c.item);
        else if (c.item)
            ClicPaletteAlteration(nullptr, c.item);
        if (c.parentheses)
            ClicPaletteAlteration(nullptr, kItemAlterationParentheses);
        const int32_t r = ClicNotePortee(d.doc, d.Portee(0), d.Position(0, 0, kLigneBas), true, false, 0, false);
        ASSERT_GE(r, 0);
        const EltPortee e = d.Element(0, r);
        EXPECT_EQ(e.hauteur, c.hauteur);
        if (c.orthographe >= 0) {
            EXPECT_EQ(e.orthographe & 0x1F, c.orthographe);
        }
        if (c.silence) {
            EXPECT_EQ(e.duree, 20160u);
        }
    }
    ReinitialisePaletteSilence();
    ReinitialiseAlteration();
}

// A mark clicked inside a bar splits the bar there and stands at the new
// bar line: a plain bar line opens the second half, a Fine ends the first.
// Taking the mark away joins the halves again.
TEST_F(Palettes, AJumpMarkClickedInABarSplitsItAndItsRemovalJoinsItBack)
{
    {
        DocumentClicPartition d;
        SetBarreChoisie(0);
        InsereRenvoiAuClic(d.doc, d.Portee(0), d.Position(0, kNoire, 120));
        EXPECT_EQ(GetNbRenvois(d.partition), 0) << "no bar kind chosen";
    }
    struct Cas {
        int16_t modele;
        int16_t mesure;   // the bar the mark is given
        int32_t position; // and its place there
    };
    const int16_t kModeleFine = 13;
    for (const Cas &c : {Cas{kModeleBarreSimple, 1, 1}, Cas{kModeleFine, 0, kRenvoiFinMesure}}) {
        SCOPED_TRACE(c.modele);
        DocumentClicPartition d;
        AjouteElements(d.Portee(0), {{60, kNoire, 0}, {62, kNoire, 0}, {64, 2 * kNoire, 0}});
        SetBarreChoisie(c.modele);
        InsereRenvoiAuClic(d.doc, d.Portee(0), d.Position(0, kNoire, 120));
        SetBarreChoisie(0);
        ASSERT_EQ(GetNbRenvois(d.partition), 1);
        EXPECT_EQ((*d.partition)->nbMesures, 5) << "the first bar was split at its second quarter";
        EXPECT_EQ(GetDebutMesure(d.partition, 1), kNoire);
        EXPECT_EQ(GetRenvoi(d.partition, 0)->mesure, c.mesure);
        EXPECT_EQ(GetRenvoi(d.partition, 0)->position, c.position);
        EXPECT_TRUE(d.doc->modifie);

        SupprimeRenvoiAuClic(d.doc, d.Portee(0), 0);
        EXPECT_EQ(GetNbRenvois(d.partition), 0);
        EXPECT_EQ((*d.partition)->nbMesures, 4) << "the halves are one bar again";
        EXPECT_EQ(GetDebutMesure(d.partition, 1), 4 * kNoire);
    }
}

// A Da Capo clicked onto the bar line where a volta ends stands on top of
// the volta's text instead of over it; a Fine clicked at the next bar line,
// with no volta there, keeps its own height.
TEST_F(Palettes, AJumpTextClickedOntoAVoltaEndStandsOnItsText)
{
    PrepareMusique(); // the texts are measured in their fonts
    DocumentClicPartition d;
    const int16_t kModeleFinVolta = 10, kModeleDaCapo = 15, kModeleFine = 13;
    auto place = [&](int16_t modele, int16_t barre) {
        SetBarreChoisie(modele);
        InsereRenvoiAuClic(d.doc, d.Portee(0), d.Position(0, GetDebutMesure(d.partition, barre), 120));
    };
    place(kModeleFinVolta, 1);
    place(kModeleDaCapo, 1);
    place(kModeleFine, 2);
    SetBarreChoisie(0);
    ASSERT_EQ(GetNbRenvois(d.partition), 3);
    auto texte = [&](int32_t genre) {
        const int16_t i = ChercheRenvoiGenre(d.partition, 0, -1, genre, -1);
        EXPECT_GE(i, 0) << genre;
        LongRect l, t;
        const Renvoi r = i >= 0 ? *GetRenvoi(d.partition, i) : Renvoi{};
        EXPECT_EQ(r.position, kRenvoiFinMesure) << genre;
        CalculeRectsRenvoi(true, true, d.partition, d.Portee(0), &r, &l, &t);
        return std::make_pair(r, t);
    };
    const auto volta = texte(kRenvoiFinVolta), daCapo = texte(kRenvoiDaCapo), fine = texte(kRenvoiFine);
    EXPECT_EQ(volta.first.mesure, 0);
    EXPECT_EQ(daCapo.first.mesure, 0);
    EXPECT_EQ(fine.first.mesure, 1);
    ASSERT_GT(volta.second.bottom, volta.second.top);
    EXPECT_LE(daCapo.second.bottom, volta.second.top + 1) << "the Da Capo overlaps the volta's text";
    EXPECT_GE(daCapo.second.bottom, volta.second.top - 3) << "the Da Capo floats far above the volta";
    EXPECT_EQ(fine.first.decalageV, 0);
    EXPECT_EQ(fine.second.bottom, volta.second.bottom - EchelleResolution(volta.first.decalageV));
}

TEST(LignesPortee, TheLineUnderThePointIsFoundWithinFourPixels)
{
    DocumentClicPartition d;
    PorteeHdl p = d.Portee(0);
    (*p)->ligneBaseFenetre = 20;
    (*p)->ligneParolesPresente = 1;
    (*p)->positionParolesFenetre = 60;
    (*p)->blocOptionnelMontre = 0;
    (*p)->espacementFenetre = 80;
    (*p)->NbInterlignes = 4;
    (*p)->interligneFenetre = 10;
    struct Cas {
        TypePortee type;
        int32_t v;
        uint8_t texte2;
        int16_t ligne;
    } cas[] = {
        {kPorteeStandard, 20, 0, 3}, {kPorteeStandard, 24, 0, 3}, {kPorteeStandard, 16, 0, 3},
        {kPorteeStandard, 25, 0, -1}, {kPorteeStandard, 56, 0, 4}, {kPorteeStandard, 80, 0, -1}, // extra line hidden
        // A tablature's base line is its bottom line, offered only with the
        // second text line shown.
        {kPorteeTablature, 20, 1, 6}, {kPorteeTablature, 20, 0, -1}, {kPorteeTablature, 60, 0, 4},
    };
    for (const Cas &c : cas) {
        (*p)->type = c.type;
        (*p)->ligneTexte2Presente = c.texte2;
        EXPECT_EQ(LigneReglableSousPoint(p, c.v), c.ligne) << c.type << " " << c.v << " " << (int)c.texte2;
    }
    (*p)->type = kPorteeStandard;
    (*p)->blocOptionnelMontre = 1;
    EXPECT_EQ(LigneReglableSousPoint(p, 78), 5);
}

TEST(OutilZoom, AFrameZoomsByTheSmallerWholeQuotient)
{
    const Rect contenu = {0, 0, 400, 600};
    struct Cas {
        Rect cadre;
        int16_t attendu;
    } cas[] = {
        {{0, 0, 400, 300}, 72},    // half the width, the whole height: 2 and 1
        {{100, 100, 300, 400}, 144}, // half of each: twice
        {{0, 0, 500, 700}, 12},    // larger than the content: 0, kept at the least zoom
        {{0, 0, 40, 60}, 720},
        {{0, 0, 1, 1}, 800},
        {{10, 10, 10, 10}, 72},    // empty: nothing to fit
    };
    for (const Cas &c : cas)
        EXPECT_EQ(ZoomPourCadre(72, &contenu, &c.cadre), c.attendu)
            << c.cadre.top << "," << c.cadre.left << "," << c.cadre.bottom << "," << c.cadre.right;
}

TEST(OrdrePortees, AStaffDroppedOnAHeaderGoesAfterItOnItsLowerHalfBeforeItOnItsUpperHalf)
{
    DocumentClicPartition d(4, 4);
    d.doc->rectContenu = LongRect{0, 800, 0, 600};
    (*d.partition)->largeurEnteteGauche = 80;
    Rect r;
    ASSERT_TRUE(GetRectEnTetePortee(d.doc, 2, &r));
    EXPECT_EQ(r.left, GetLargeurRegle());
    EXPECT_EQ(r.top, 220);
    const int16_t h = (int16_t)(r.left + 10);
    struct Cas {
        int16_t depuis;
        int16_t v;
        int16_t cible;
    } cas[] = {
        {0, 250, 2}, // staff 0 on the lower half of staff 2: after it
        {0, 225, 1}, // on its upper half: before it
        {3, 250, 3}, // staff 3 on the lower half of staff 2: just after it
        {3, 225, 2}, // on its upper half: before it
        {3, 105, 0}, // on the upper half of the first staff: first
        {0, 60, -1}, // over no header
    };
    for (const Cas &c : cas)
        EXPECT_EQ(GetCibleDeplacementPortee(d.doc, c.depuis, c.depuis, Point{c.v, h}), c.cible)
            << c.depuis << " at " << c.v;
}

namespace {

// A real score window of three empty staves under the test's own X server;
// the drags run in the handler while xdotool moves the real mouse.
struct FenetreScore : Palettes {
    XvfbDisplay x;
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    void SetUp() override
    {
        Palettes::SetUp();
        // A screen that holds the whole main window, for the captures.
        OuvreFenetresDocuments(x, 1600, 1200);
        CreeFenetrePartition(&doc, &partition, 4, 3);
        MontreFenetreDocument(doc, true);
        Dessine();
    }
    void TearDown() override { FermeToutesFenetres(); }
    void Dessine() { DessineFenetrePartition(doc); }
    // The window point of a time on a staff, and the same in global
    // coordinates, which are those of the X window.
    Point PointFenetre(uint32_t t, int16_t portee) const
    {
        const LongRect &r = (*(*partition)->portees[portee])->rectPortee;
        return Point{(int16_t)((r.top + r.bottom) / 2), (int16_t)GetXTempsFenetreNormale(doc, t)};
    }
    Point Global(Point p) const { return PointGlobalDocument(doc, p); }
    std::string Fenetre() const { return std::to_string(MainWindowId()); }
    // Presses at a, drags to b and releases while the handler tracks.
    LongRect Glisse(Point a, Point b)
    {
        GlisseSourisX(Fenetre(), Global(a), Global(b), [&] {
            LongPoint position = {0, 0};
            PointFenetreVersPosition(doc, a, &position, false);
            SelectionZoneSouris(doc, a, position);
        });
        return (*partition)->selection;
    }
    // Captures the screen and tells whether a point between staves is
    // tinted (selected) rather than the plain white of the page.
    void Capture(const std::string &nom, Point dedans, Point dehors)
    {
        Dessine();
        ScreenImage image;
        ASSERT_TRUE(CaptureWindow(MainWindowId(), image));
        EXPECT_TRUE(WritePngArtifact(nom, image.width, image.height, image.rgb));
        auto blanc = [&](Point p) {
            const Point g = Global(p);
            const uint8_t *c = image.At(g.h, g.v);
            return c[0] == 255 && c[1] == 255 && c[2] == 255;
        };
        EXPECT_FALSE(blanc(dedans)) << nom << ": the selection is drawn";
        EXPECT_TRUE(blanc(dehors)) << nom;
    }
};

// Saves the document under `nom`, reads it back, and checks that its first
// staff holds one note only: a quarter of this pitch at time 0.
void AttendsUneNoireRelue(SDoc *doc, const char *nom, int8_t hauteur)
{
    const std::string chemin = CheminTemporaire(nom);
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), 0, false));
    SDoc *relu = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(relu, nullptr);
    PorteeHdl lue = (*relu->partitionCourante)->portees[0];
    int notes = 0;
    for (int32_t i = 0; i < (*lue)->nbElements; i++) {
        const EltPortee e = ((const EltPortee *)*(*lue)->elements)[i];
        if (e.hauteur < 0)
            continue;
        notes++;
        EXPECT_EQ(e.hauteur, hauteur);
        EXPECT_EQ((uint32_t)e.duree, kNoire);
        EXPECT_EQ(GetTempsElement(lue, i), 0u);
    }
    EXPECT_EQ(notes, 1);
    LibereDocumentNatif(relu);
}

void AttendsEgal(const LongRect &a, const LongRect &b)
{
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
    EXPECT_EQ(a.top, b.top);
    EXPECT_EQ(a.bottom, b.bottom);
}

} // namespace

TEST_F(FenetreScore, DraggingUpLeftSelectsWhatDraggingDownRightDoes)
{
    const Point haut = PointFenetre(kNoire, 0), bas = PointFenetre(6 * kNoire, 2);
    // Between staves 0 and 1, inside the range and well after it.
    const Point dedans = {(int16_t)((PointFenetre(0, 0).v + PointFenetre(0, 1).v) / 2), PointFenetre(3 * kNoire, 0).h};
    const Point dehors = {dedans.v, PointFenetre(10 * kNoire, 0).h};
    const LongRect descend = Glisse(haut, bas);
    Capture("selection-drag-down-right.png", dedans, dehors);
    EXPECT_EQ(descend.top, 0);
    EXPECT_EQ(descend.bottom, 2);
    EXPECT_LT(descend.left, descend.right);
    EXPECT_GE(descend.right - descend.left, 4 * (int32_t)kNoire);
    const LongRect monte = Glisse(bas, haut);
    Capture("selection-drag-up-left.png", dedans, dehors);
    AttendsEgal(monte, descend);
}

TEST_F(FenetreScore, ADragEndingWhereItStartedSelectsOneTick)
{
    const Point a = PointFenetre(2 * kNoire, 1);
    const LongRect s = Glisse(a, a);
    EXPECT_EQ(s.right, s.left + 1);
    EXPECT_EQ(s.top, 1);
    EXPECT_EQ(s.bottom, 1);
}

TEST_F(FenetreScore, AClickedQuarterIsSavedAndUndoGivesTheFileBack)
{
    FixeHorlogesSauvegarde();
    const std::string avant = CheminTemporaire("avant.zel"), apres = CheminTemporaire("apres.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, avant.c_str(), 0, false));

    // The second line from the bottom of staff 0, just inside bar 1.
    const ::Portee *p = *(*partition)->portees[0];
    const Point clic = {(int16_t)(p->bornes.top + p->ligneBaseFenetre - (int32_t)p->interligneFenetre),
                        (int16_t)(GetXTempsFenetreNormale(doc, 0) + 2)};
    SetOutilEdite(kModeInsertion);
    SetDureeChoisie(kNoire);
    ClicObjetPartition(doc, clic);
    AttendsUneNoireRelue(doc, "note.zel", 67);

    AnnuleDerniereAction(doc);
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, apres.c_str(), 0, false));
    EXPECT_TRUE(OctetsDuFichier(avant) == OctetsDuFichier(apres)) << "undo gives the bytes back";
    LibereHorlogesSauvegarde();
}

TEST_F(FenetreScore, TheHoverPreviewsWhatAClickThereWouldEnter)
{
    const ::Portee *p = *(*partition)->portees[0];
    const Point point = {(int16_t)(p->bornes.top + p->ligneBaseFenetre - (int32_t)p->interligneFenetre),
                         (int16_t)(GetXTempsFenetreNormale(doc, 0) + 2)};
    ResultatClic r = {};
    EXPECT_EQ(SuitSourisPartition(doc, point, &r), 2) << "a note value is chosen";
    ASSERT_EQ(r.portee, (*partition)->portees[0]);
    EXPECT_EQ(r.genre, 81u) << "insertion over nothing";
    EXPECT_TRUE(EstInfoSourisAffichee());
    EXPECT_EQ(GetIndicateursInfoSouris(), 0);
    EXPECT_EQ(GetHauteurInfoSouris(), 67);

    ClicObjetPartition(doc, point);
    Dessine();
    PorteeHdl portee = (*partition)->portees[0];
    ASSERT_EQ(GetElementAuTemps(portee, 0), 0);
    ASSERT_EQ(((const EltPortee *)*(*portee)->elements)[0].hauteur, 67);
    // Over the head of the G4 just entered.
    Point tete;
    ASSERT_TRUE(PositionPorteeVersPointFenetre(doc, portee, LongPoint{GetPositionElement(portee, 0), r.position.v},
                                               &tete, nullptr));
    SuitSourisPartition(doc, Point{point.v, tete.h}, &r);
    EXPECT_EQ(GetIndicateursInfoSouris(), kIndicateurRemplace) << "the click would replace the G4 there";
    EXPECT_EQ(SuitSourisPartition(doc, Point{(int16_t)(point.v - 3 * (int16_t)p->interligneFenetre), tete.h}, &r), 2);
    EXPECT_EQ(GetIndicateursInfoSouris() & kIndicateurRemplace, 0) << "another pitch replaces nothing";
    RefreshInfoSouris(doc);
    EXPECT_FALSE(EstInfoSourisAffichee());
}

TEST_F(FenetreScore, TheHandKeepsTheGrabbedTimeUnderTheMouse)
{
    DetachePartitionDocument(doc, partition);
    partition = PartitionDocumentQuatreQuatre(doc, 60, 1);
    AppliqueHauteurParDefautPortee((*partition)->portees[0]);
    MetAJourAscenseursPartition(partition);
    Dessine();
    const uint32_t t = 8 * kNoire;
    const Point a = PointFenetre(t, 0);
    const Point b = {(int16_t)(a.v + 3), (int16_t)(a.h - 150)};
    GlisseSourisX(Fenetre(), Global(a), Global(b), [&] { OutilZoom(doc, 13, a); });
    EXPECT_GT(GetValeurAscenseurH(doc), 0) << "the score moved left";
    EXPECT_NEAR(GetXTempsFenetreNormale(doc, t), b.h, 4) << "the grabbed time follows the mouse";
}

// A held key's note grows on the staff: tied whole notes while the held
// length lasts one, then the rest; the rectangle covers what was drawn.
TEST_F(FenetreScore, AHeldNoteGrowsAsTiedWholeNotes)
{
    PrepareMusique();
    PorteeHdl portee = (*partition)->portees[0];
    (*portee)->procs.InitMetriques(portee);
    Dessine();
    auto Encre = [&](const Rect &r) {
        return ComptePixelsDocument(
            doc, r, [](const RGBColor &c) { return c.red < 0x8000 && c.green < 0x8000 && c.blue < 0x8000; });
    };
    const int16_t x0 = (int16_t)GetXTempsFenetreNormale(doc, kNoire);
    const Rect bande = {(int16_t)(*portee)->rectPortee.top, (int16_t)(x0 + 2), (int16_t)(*portee)->rectPortee.bottom,
                        (int16_t)(x0 + 200)};
    const int avant = Encre(bande);

    Rect court;
    DessineNoteTenue(doc, portee, kNoire, 67, kNoire, &court);
    ASSERT_FALSE(EmptyRect(&court));
    EXPECT_LE(court.left, x0);
    EXPECT_GT(Encre(bande), avant) << "the quarter is drawn";
    Dessine();

    Rect long_;
    DessineNoteTenue(doc, portee, kNoire, 67, 2 * 161280 + kNoire, &long_);
    EXPECT_EQ(long_.left, court.left);
    EXPECT_GE(long_.right - court.right, 2 * 48) << "two whole notes before the rest";
    GrafPtr port;
    GetPort(&port);
    SetPortDocument(doc);
    EXPECT_TRUE(WritePortArtifact("held-note-growing", GetDialogPort(doc->dialogue), long_.right + 20, long_.bottom + 20));
    _SetPort(port);
    const Rect secondeRonde = {bande.top, (int16_t)(x0 + 44), bande.bottom, (int16_t)(x0 + 60)};
    EXPECT_GT(Encre(secondeRonde), 0) << "the second whole note";
}

// Touch-sensitive entry: the key bound to C4 held half a second at the
// insertion point enters a quarter, which the saved file keeps.
TEST_F(FenetreScore, AKeyHeldHalfASecondEntersAQuarter)
{
    Prefs.ClavierSensitif = 1;
    (*partition)->tempo = 120;
    (*partition)->selection = LongRect{0, 0, 0, 0};
    LieToucheCommande(8, 60); // the "c" key, C4 with letters and with the map
    PorteeHdl portee = (*partition)->portees[0];
    auto Notes = [&] {
        int n = 0;
        for (int32_t i = 0; i < (*portee)->nbElements; i++)
            n += ((const EltPortee *)*(*portee)->elements)[i].hauteur >= 0;
        return n;
    };
    FlushEvents(everyEvent, 0);
    ChildProcess touche;
    ASSERT_TRUE(touche.Start("xdotool", {"xdotool", "keydown", "--window", Fenetre(), "c", "sleep", "0.5", "keyup",
                                         "--window", Fenetre(), "c"}));
    EXPECT_TRUE(PumpUntil(
        [&] {
            EventRecord e;
            while (GetNextEvent(everyEvent, &e, 0)) {
                int16_t item = 0;
                Boolean fin = false;
                TraiteEvenement(&e, &item, &fin);
            }
            return Notes() > 0;
        },
        5000));
    EXPECT_EQ(touche.Wait(5000), 0);
    EXPECT_EQ(GetNbNotesTenues(), 0) << "the release ended the held note";

    AttendsUneNoireRelue(doc, "tenue.zel", 60);
    Prefs.ClavierSensitif = 0;
}

// The key that picks the magnifier makes the next click in the score zoom
// in there; the click enters no note.
TEST_F(FenetreScore, AClickWithTheMagnifierZoomsAndEntersNoNote)
{
    PorteeHdl portee = (*partition)->portees[0];
    const int32_t n = (*portee)->nbElements;
    const int16_t zoom = (*partition)->taillePortee;
    const int16_t mode = GetModeEditionCourant();
    ExecuteCommandeClavier(doc, -919, 0, 0);
    EXPECT_EQ(GetModeEditionCourant(), kModeZoom);
    // In the second bar: the view can scroll to keep it under the point
    // (at the score's very start, the opening bar's header stays in view).
    const Point a = PointFenetre(6 * kNoire, 0);
    ClicObjetPartition(doc, a); // a click already released
    SetOutilEdite(mode);
    EXPECT_EQ((*portee)->nbElements, n) << "no note entered";
    EXPECT_GT((*partition)->taillePortee, zoom) << "zoomed in";
    EXPECT_NEAR(GetXTempsFenetreNormale(doc, 6 * kNoire), a.h, 8) << "around the clicked time";
}

}  // namespace bre_clic_notes_test
