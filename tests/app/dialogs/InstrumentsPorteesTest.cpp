// The instruments of the staves: the texts of a staff's row (instrument,
// sound base, output with channel, program, bank and key), which staves
// get a row, and the dialog's Sound Set... button, enabled only for a
// score with a digital instrument besides the metronome's.
#include "Accompagnement.h"
#include "BreAccesPortee.h"
#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BrePlayKit.h"
#include "BreLois.h"
#include "SSELINST.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreMetronome.h"
#include "BreRessources.h"
#include "Dialogs.h"
#include "DialoguesApplicationTestSupport.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "InstrumentsPortees.h"
#include "LectureTestSupport.h"
#include "LignesPercussionTestSupport.h"
#include "ModeleTestSupport.h"
#include "Offscreen.h"
#include "QuickDraw.h"
#include "SDESSIN.h"
#include "SINSTRUM.h"
#include "Shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace instruments_portees_test {

namespace {

struct Textes {
    std::string instrument, base, sortie;
};

Textes TextesPortee(PartitionHdl p, PorteeHdl portee)
{
    char instrument[256], base[256], sortie[256];
    TextesInstrumentPortee(p, portee, instrument, base, sortie);
    return {instrument, base, sortie};
}

} // namespace

TEST(InstrumentsPortees, ARowShowsTheInstrumentItsSoundsAndItsOutput)
{
    DocumentLecture d(1, 1);
    PorteeHdl portee = d.Portee(0);
    struct Cas {
        uint8_t sonBase, selectionBanque;
        uint16_t banque, cle;
        std::string sortie;
    } cas[] = {
        {0, 0, 0, 0, "MIDI 1 Ch:3 (Prg:40)"},
        {0, 1, 1536, 0, "MIDI 1 Ch:3 (Prg:40 Bnk:1536)"},
        {0, 0, 0, 38, "MIDI 1 Ch:3 (Prg:40 Key:38)"},
    };
    for (const Cas &c : cas) {
        const int16_t i = CreeInstrument(d.partition, 40, "Violin", kSortieMidi);
        Instrument *ins = &(*d.partition)->instruments[i];
        ins->sonBase = c.sonBase;
        ins->port = 0;
        ins->canalMidi = 2;
        ins->programmeMidi = 40;
        ins->selectionBanque = c.selectionBanque;
        ins->banque = c.banque;
        ins->cleBatterie = c.cle;
        (*portee)->indexInstrument = i;
        const Textes t = TextesPortee(d.partition, portee);
        EXPECT_EQ(t.instrument, "Violin");
        EXPECT_EQ(t.sortie, c.sortie);
        EXPECT_EQ(t.base, GetChaineApp(kChaineSansBaseSon)) << "a MIDI program has no sound of the base";
    }
    // A sound of the base, no base open: only its origin.
    const int16_t kit = CreeInstrument(d.partition, 20038, "Kit", kSortieMidi);
    (*d.partition)->instruments[kit].sonBase = 1;
    (*portee)->indexInstrument = kit;
    EXPECT_EQ(TextesPortee(d.partition, portee).base, "Std");

    // Which staves get a row: the user's and the generated ones; a
    // percussion-line staff only while all staves are shown; never the
    // copies that play written-out repeats.
    const struct {
        uint32_t dependance;
        bool toutes, aucune;
    } kRoles[] = {{0, true, true}, {1, true, true}, {2, true, true}, {5, true, true},
                  {4, true, false}, {6, false, false}, {8, false, false}};
    for (const auto &r : kRoles) {
        (*portee)->dependance = r.dependance;
        EXPECT_EQ(PorteeListeeInstruments(portee, true), r.toutes) << r.dependance;
        EXPECT_EQ(PorteeListeeInstruments(portee, false), r.aucune) << r.dependance;
    }
    (*portee)->dependance = 0;
    (*portee)->nbLignesPercussion = 1; // the source of percussion lines plays through them
    EXPECT_FALSE(PorteeListeeInstruments(portee));
    (*portee)->nbLignesPercussion = 0;
}

// An instrument chosen for a generated accompaniment staff goes to the
// definitions that generate it, so the staff made again keeps it; the
// other definitions keep theirs.
TEST(InstrumentsPortees, AGeneratedStaffsInstrumentGoesToItsDefinitions)
{
    DocumentLecture d(1, 3);
    const int16_t a = AjouteMotifAccompagnement(d.partition), b = AjouteMotifAccompagnement(d.partition);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    SetPorteeGeneree(GetDefinition(d.partition, a), 2);
    SetInstrumentDefinition(GetDefinition(d.partition, a), 1);
    SetPorteeGeneree(GetDefinition(d.partition, b), 1);
    SetInstrumentDefinition(GetDefinition(d.partition, b), 1);
    InstrumentDefinitionsPortee(d.partition, 2, 4);
    EXPECT_EQ(InstrumentDefinition(GetDefinition(d.partition, a)), 4);
    EXPECT_EQ(InstrumentDefinition(GetDefinition(d.partition, b)), 1);
    LibereDefinitionsAccordeons(d.partition);
}

struct InstrumentsPorteesX : DialoguesApplication {};

TEST_F(InstrumentsPorteesX, SoundSetIsOfferedOnlyBesidesTheMetronome)
{
    DocumentLecture d(1, 2);
    ReglagesMetronome *r = GetReglagesMetronome(d.partition);
    r->instrumentClic = CreeInstrument(d.partition, 20033, "clic", kSortieObsn);
    Instrument *clic = &(*d.partition)->instruments[r->instrumentClic];
    clic->sonBase = 1;
    clic->batterie = 1;
    (*d.Portee(0))->indexInstrument = r->instrumentClic;
    static int16_t sLignes;
    static int16_t sJeuSons;
    sLignes = sJeuSons = -1;
    ProcIdleDialogue = [](ContexteDialogue *c, int16_t *, Point *, EventRecord *) {
        DialogPtr dl = nullptr;
        ListHandle l = nullptr;
        const int32_t n = GetNbListesOuvertes();
        if (n > 0 && GetListeOuverte(n - 1, &dl, &l) && dl == c->dialogue)
            sLignes = GetNbLignesListe(l);
        sJeuSons = (int16_t)EstItemActif(c->dialogue, kItemJeuSonsInstruments);
        SetChoixDialogueForce(kItemFermerInstruments, 0);
    };
    DialogueInstrumentsPortees(d.doc);
    EXPECT_EQ(sLignes, 2) << "one row per staff";
    EXPECT_EQ(sJeuSons, 0) << "only the metronome plays a set";

    Instrument *kit = &(*d.partition)->instruments[CreeInstrument(d.partition, 20036, "kit", kSortieObsn)];
    kit->sonBase = 1;
    kit->batterie = 1;
    DialogueInstrumentsPortees(d.doc);
    EXPECT_EQ(sJeuSons, 1);
    ProcIdleDialogue = nullptr;
    OublieReglagesMetronome(d.partition);
}

namespace {

// What one opening of the dialog showed: the column-0 text of each row,
// whether item 8 was offered and checked, and the pixels of two cells.
struct Vu {
    std::vector<std::string> noms;
    int16_t toutesActif = -1, toutesCoche = -1;
};
std::vector<Vu> gVus;
int gClicToutes; // openings left that click item 8 before closing
std::vector<uint32_t> gCellule[3]; // line staff col 0, user staff col 0, user staff col 1
const int kLargeur = 120, kHauteur = 14;

std::vector<uint32_t> PixelsCellule(ListHandle l, int16_t ligne, int16_t colonne)
{
    GrafPtr port = CreeOffscreenProfondeur(kLargeur, kHauteur, 32);
    if (!port)
        return {};
    GrafPtr avant = qd.thePort;
    _SetPort(port);
    EraseRect(&port->portRect);
    Rect r = port->portRect;
    DessineCelluleInstrument(lDrawMsg, false, &r, Cell{ligne, colonne}, 0, 0, l);
    _SetPort(avant);
    Rect b;
    uint32_t pas;
    uint16_t profondeur;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, &b, &pas, &profondeur);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kHauteur; y++)
        for (int x = 0; x < kLargeur; x++) {
            const uint8_t *p = base + (size_t)y * pas + (size_t)x * 4;
            pixels.push_back((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16);
        }
    LibereOffscreen(&port);
    return pixels;
}

// Pixels that differ from the cell's ground (its top-right corner) in
// columns [x0, x1).
int Encre(const std::vector<uint32_t> &p, int x0, int x1)
{
    if (p.empty())
        return -1;
    const uint32_t fond = p[(size_t)kLargeur - 1];
    int n = 0;
    for (int y = 0; y < kHauteur; y++)
        for (int x = x0; x < x1; x++)
            n += p[(size_t)y * kLargeur + x] != fond ? 1 : 0;
    return n;
}

void RegardeEtFerme(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    DialogPtr dl = nullptr;
    ListHandle l = nullptr;
    const int32_t n = GetNbListesOuvertes();
    Vu vu;
    if (n > 0 && GetListeOuverte(n - 1, &dl, &l) && dl == c->dialogue) {
        for (int16_t ligne = 0; ligne < GetNbLignesListe(l); ligne++) {
            char texte[256];
            GetTexteCellule(l, CelluleListe(ligne, 0), texte);
            vu.noms.push_back(texte);
            if (gVus.empty() && std::string(texte) == "Kit-Bass")
                gCellule[0] = PixelsCellule(l, ligne, 0);
            if (gVus.empty() && std::string(texte) == "Violin") {
                gCellule[1] = PixelsCellule(l, ligne, 0);
                gCellule[2] = PixelsCellule(l, ligne, 1);
            }
        }
    }
    vu.toutesActif = (int16_t)EstItemActif(c->dialogue, kItemToutesPorteesInstruments);
    vu.toutesCoche = TeloGetValBouton(c->dialogue, kItemToutesPorteesInstruments);
    gVus.push_back(vu);
    if (gClicToutes > 0) {
        gClicToutes--;
        SetChoixDialogueForce(kItemToutesPorteesInstruments, 0);
        return;
    }
    SetChoixDialogueForce(kItemFermerInstruments, 0);
}

struct InstrumentsLignesX : DialoguesApplication {
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        UsePrivateFontConfig();
        TeloGetFontList();
        gVus.clear();
        for (auto &c : gCellule)
            c.clear();
        gClicToutes = 0;
        ProcIdleDialogue = RegardeEtFerme;
    }
};

} // namespace

// While the dialog is open the staves the score generates for playback
// have rows (here the kit's percussion-line staves, with their origin
// icon); Show All hides them and is remembered; closing removes them.
TEST_F(InstrumentsLignesX, GeneratedStavesHaveRowsWhileTheDialogIsOpen)
{
    DocumentLecture d(2, 2);
    for (int k = 0; k < 3; k++)
        AlloueInstrument(d.partition);
    PorteeHdl kit = d.Portee(0);
    SetNomPortee(kit, "Kit");
    SetNomPortee(d.Portee(1), "Violin");
    (*kit)->indexInstrument = 0;
    (*d.Portee(1))->indexInstrument = 1;
    SetNomInstrument(d.partition, 1, "Strings");
    AjouteElements(kit, {{65, 40320, 0}, {72, 40320, 0}, {-1, 80640, 0}});
    AjouteElements(d.Portee(1), {{60, 161280, 0}});
    DonneLignes(kit, {Ligne("Bass", 65, 2), Ligne("Snare", 72, 2)});

    // Opening: the kit's own row is gone (it plays through its lines), the
    // violin and the generated line staves are listed; item 8 is offered
    // and on. Its click takes the line staves away.
    gClicToutes = 1;
    d.doc->modifie = 0;
    DialogueInstrumentsPortees(d.doc);
    EXPECT_EQ(d.doc->modifie, 0) << "looking at the instruments changes nothing";
    ASSERT_GE(gVus.size(), 2u);
    const std::vector<std::string> ouvert = gVus[0].noms;
    EXPECT_EQ(std::count(ouvert.begin(), ouvert.end(), "Kit"), 0);
    EXPECT_EQ(std::count(ouvert.begin(), ouvert.end(), "Violin"), 1);
    EXPECT_EQ(std::count(ouvert.begin(), ouvert.end(), "Kit-Bass"), 1);
    EXPECT_EQ(std::count(ouvert.begin(), ouvert.end(), "Kit-Snare"), 1);
    EXPECT_EQ(ouvert.size(), 4u) << "and the kit's catch-all";
    EXPECT_EQ(gVus[0].toutesActif, 1);
    EXPECT_EQ(gVus[0].toutesCoche, 1);
    EXPECT_EQ(gVus[1].noms, std::vector<std::string>{"Violin"});
    EXPECT_EQ(gVus[1].toutesCoche, 0);
    EXPECT_EQ((*d.partition)->nbPortees, 2) << "the generated staves go with the dialog";
    EXPECT_EQ(d.Portee(0), kit);

    // The choice is kept for the next opening; clicked again, the lines
    // come back.
    gVus.clear();
    gClicToutes = 1;
    DialogueInstrumentsPortees(d.doc);
    ASSERT_GE(gVus.size(), 2u);
    EXPECT_EQ(gVus[0].noms, std::vector<std::string>{"Violin"});
    EXPECT_EQ(gVus[1].noms, ouvert);
    EXPECT_EQ((*d.partition)->nbPortees, 2);

    // Cells: the line staff's icon in the first 16 pixels and its name
    // after them; the violin's column 0 has no icon; column 1's text starts
    // 4 pixels in.
    ASSERT_FALSE(gCellule[0].empty());
    ASSERT_FALSE(gCellule[1].empty());
    EXPECT_GT(Encre(gCellule[0], 0, 14), 8) << "the percussion-line icon";
    EXPECT_GT(Encre(gCellule[0], 16, 80), 8) << "the name";
    EXPECT_EQ(Encre(gCellule[1], 0, 15), 0) << "a user staff has no origin icon";
    EXPECT_GT(Encre(gCellule[1], 16, 80), 8);
    EXPECT_EQ(Encre(gCellule[2], 0, 3), 0);
    EXPECT_GT(Encre(gCellule[2], 4, 80), 8) << "the instrument's name";
}

// The play indicator: the icon in a 16-pixel square at the right end of
// the row while the staff sounds; the square erased once it is silent.
TEST_F(InstrumentsPorteesX, PlayIndicatorMarksASoundingRow)
{
    DocumentLecture d(1, 1);
    static std::vector<uint32_t> sAvec, sSans;
    static Rect sCarre;
    sAvec.clear();
    sSans.clear();
    ProcIdleDialogue = [](ContexteDialogue *c, int16_t *, Point *, EventRecord *) {
        DialogPtr dl = nullptr;
        ListHandle l = nullptr;
        const int32_t n = GetNbListesOuvertes();
        if (n > 0 && GetListeOuverte(n - 1, &dl, &l) && dl == c->dialogue && RectIndicateurLecture(l, 0, &sCarre)) {
            GrafPtr port = CreeOffscreenProfondeur(sCarre.right + 4, sCarre.bottom + 4, 32);
            GrafPtr avant = qd.thePort;
            auto lit = [&]() {
                std::vector<uint32_t> v;
                Rect b;
                uint32_t pas;
                uint16_t profondeur;
                const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, &b, &pas, &profondeur);
                for (int y = sCarre.top; y < sCarre.bottom; y++)
                    for (int x = sCarre.left; x < sCarre.right; x++) {
                        const uint8_t *p = base + (size_t)y * pas + (size_t)x * 4;
                        v.push_back((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16);
                    }
                return v;
            };
            if (port) {
                _SetPort(port);
                EraseRect(&port->portRect);
                DessineIndicateurLigne(l, 0, true);
                sAvec = lit();
                DessineIndicateurLigne(l, 0, false);
                sSans = lit();
                _SetPort(avant);
                LibereOffscreen(&port);
            }
        }
        SetChoixDialogueForce(kItemFermerInstruments, 0);
    };
    DialogueInstrumentsPortees(d.doc);
    ASSERT_FALSE(sAvec.empty());
    EXPECT_EQ(sCarre.right - sCarre.left, 16);
    const uint32_t fond = sSans.front();
    EXPECT_GT(std::count_if(sAvec.begin(), sAvec.end(), [&](uint32_t p) { return p != fond; }), 10);
    EXPECT_EQ(std::count_if(sSans.begin(), sSans.end(), [&](uint32_t p) { return p != fond; }), 0);
    ProcIdleDialogue = nullptr;
}

// A row lights while its staff's heard play levels are above 0: a quarter
// note of velocity 100 halfway through sounds; at its end, still counted
// as in progress, its level has fallen to 0 and the row is dark.
TEST_F(InstrumentsPorteesX, ARowSoundsWhileItsStaffsPlayLevelIsUp)
{
    DocumentLecture d(1, 1);
    PorteeHdl p = d.Portee(0);
    AjouteNotes(p, {{60, 40320, 0}});
    ((EltPortee *)*(*p)->elements)[0].velocite = 100;
    Instrument *ins = &(*d.partition)->instruments[(*p)->indexInstrument];
    ins->decalageVelocite = 0;
    ins->echelleVelocite = 127;
    ins->volumeFixe = ins->panFixe = 0;
    LecteurPortee *l = &(*p)->lecteur;
    VideNotesEnCours(l);
    PartitionHdl jouee = gLecteur.partition;
    const int32_t position = gLecteur.position;
    gLecteur.partition = d.partition;
    EXPECT_FALSE(PorteeSonne(p)) << "no note in progress";
    l->notes[0] = {0, 0, 1, 0, -1, -1, 0, 40320};
    l->nbNotes = 1;
    const struct {
        int32_t position;
        bool sonne;
    } cas[] = {{0, true}, {20160, true}, {40320, false}};
    for (const auto &c : cas) {
        gLecteur.position = c.position;
        EXPECT_EQ(PorteeSonne(p), c.sonne) << c.position;
    }
    gLecteur.position = 20160;
    SetNiveauSuspension(1);
    EXPECT_FALSE(PorteeSonne(p)) << "levels are 0 while an edit holds playback";
    SetNiveauSuspension(0);
    VideNotesEnCours(l);
    gLecteur.partition = jouee;
    gLecteur.position = position;
}

// When another document starts playing (or playback stops) the list is
// built again: a staff renamed behind the dialog's back shows its new name
// only then.
TEST_F(InstrumentsPorteesX, TheListIsBuiltAgainWhenThePlayingDocumentChanges)
{
    DocumentLecture d(1, 1), autre(1, 1);
    SetNomPortee(d.Portee(0), "Violin");
    static std::vector<std::string> sNoms;
    static int sEtape;
    static SDoc *sAutre, *sJoueAvant;
    static PorteeHdl sPortee;
    sNoms.clear();
    sEtape = 0;
    sAutre = autre.doc;
    sPortee = d.Portee(0);
    sJoueAvant = DocumentPane(GetDocumentJoue());
    ProcIdleDialogue = [](ContexteDialogue *c, int16_t *, Point *, EventRecord *) {
        DialogPtr dl = nullptr;
        ListHandle l = nullptr;
        const int32_t n = GetNbListesOuvertes();
        char texte[256] = "";
        if (n > 0 && GetListeOuverte(n - 1, &dl, &l) && dl == c->dialogue && GetNbLignesListe(l) > 0)
            GetTexteCellule(l, CelluleListe(0, 0), texte);
        sNoms.push_back(texte);
        if (sEtape++ == 0) {
            SetNomPortee(sPortee, "Viola");
            SetDocumentJoue(sAutre);
        } else if (sEtape > 4) {
            SetChoixDialogueForce(kItemFermerInstruments, 0);
        }
    };
    DialogueInstrumentsPortees(d.doc);
    SetDocumentJoue(sJoueAvant);
    ProcIdleDialogue = nullptr;
    ASSERT_GE(sNoms.size(), 2u);
    EXPECT_EQ(sNoms.front(), "Violin");
    EXPECT_EQ(sNoms.back(), "Viola");
}

namespace {

// Selects the row of that name and presses Instrument..., then closes.
std::string gLigneChoisie;
int gEtapeChoix = 0;

// In the instrument dialog: the slot it edits noted, a transposition
// typed, OK.
int16_t gSlotEdite = -1;
int gOuverturesInstrument = 0;

void ChoisitLigneEtFerme(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    if (c->dialogue == GetFenetreDialogueInstrument()) {
        gOuverturesInstrument++;
        PorteeHdl p = GetPorteeDialogueInstrument();
        gSlotEdite = p ? (*p)->indexInstrument : -1;
        SetTexteItem(c->dialogue, kItemInstrTransposition, "5");
        SetChoixDialogueForce(kItemInstrOK, 0);
        return;
    }
    DialogPtr dl = nullptr;
    ListHandle l = nullptr;
    const int32_t n = GetNbListesOuvertes();
    if (gEtapeChoix++ == 0 && n > 0 && GetListeOuverte(n - 1, &dl, &l) && dl == c->dialogue)
        for (int16_t ligne = 0; ligne < GetNbLignesListe(l); ligne++) {
            char texte[256];
            GetTexteCellule(l, CelluleListe(ligne, 0), texte);
            if (gLigneChoisie == texte) {
                SelectLigneAuto(l, ligne);
                SetChoixDialogueForce(kItemChoisirInstrument, 0);
                return;
            }
        }
    SetChoixDialogueForce(kItemFermerInstruments, 0);
}

} // namespace

// Instrument... on a percussion line's row edits the instrument of that
// line of the source staff; on the catch-all's row, the source staff's own
// instrument. What the instrument dialog changed stays in that slot; the
// lines and the kit keep their slots.
TEST_F(InstrumentsLignesX, ALineRowEditsItsLinesInstrument)
{
    struct Cas {
        const char *ligne;
        int16_t edite; // the slot the instrument dialog edits
    } cas[] = {
        {"Kit-Snare", 1},
        {"Kit-StdInstr", 0},
    };
    for (const Cas &c : cas) {
        DocumentLecture d(2, 2);
        for (int k = 0; k < 3; k++)
            AlloueInstrument(d.partition);
        PorteeHdl kit = d.Portee(0);
        SetNomPortee(kit, "Kit");
        (*kit)->indexInstrument = 0;
        AjouteElements(kit, {{65, 40320, 0}, {72, 40320, 0}, {-1, 80640, 0}});
        DonneLignes(kit, {Ligne("Bass", 65, 2), Ligne("Snare", 72, 1)});
        gLigneChoisie = c.ligne;
        gEtapeChoix = 0;
        gSlotEdite = -1;
        gOuverturesInstrument = 0;
        ProcIdleDialogue = ChoisitLigneEtFerme;
        // The kit's instrument is shared with its lines' staves: the
        // instrument dialog's warning is answered by itself.
        const Boolean automatiques = SetAlertesAutomatiques(true);
        d.doc->modifie = 0;
        DialogueInstrumentsPortees(d.doc);
        SetAlertesAutomatiques(automatiques);
        EXPECT_EQ(gOuverturesInstrument, 1) << c.ligne;
        EXPECT_EQ(gSlotEdite, c.edite) << c.ligne;
        ASSERT_EQ((*d.partition)->nbPortees, 2) << c.ligne;
        EXPECT_EQ((*d.partition)->instruments[c.edite].transposition, 5) << c.ligne;
        EXPECT_EQ((*d.partition)->instruments[c.edite == 0 ? 1 : 0].transposition, 0) << c.ligne;
        const Loi *lois = GetLois(kit);
        ASSERT_NE(lois, nullptr);
        EXPECT_EQ(lois[1].instrument, 1) << c.ligne;
        EXPECT_EQ(lois[0].instrument, 2) << c.ligne;
        EXPECT_EQ((*kit)->indexInstrument, 0) << c.ligne;
        EXPECT_NE(d.doc->modifie, 0) << c.ligne;
    }
    ProcIdleDialogue = RegardeEtFerme;
}

}  // namespace instruments_portees_test
