// The keyword score text import (".msf"): the document, staff, bar and note
// keys as a table of small files; the fixture of tests/fixtures/msf opened
// through the open dispatch, with its notes in play order, its braces,
// ties and slurs; and truncated and byte-flipped copies of it under the
// sanitizers.
#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreFiles.h"
#include "BreLiaison.h"
#include "BreMarquesElement.h"
#include "BreMsf.h"
#include "BreOrdreJeu.h"
#include "BreOuvreSauve.h"
#include "GroupesPortees.h"
#include "MesuresPortee.h"
#include "MesuresTestSupport.h"
#include "MiseAJourPartition.h"
#include "OuvreSauveTestSupport.h"
#include "Portees.h"
#include "Renvois.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TonalitesCles.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace bre_msf_test {

namespace {

std::string Dossier()
{
    const char *d = getenv("TMPDIR");
    return d && *d ? d : "/tmp";
}

std::string Ecrit(const std::string &nom, const std::string &texte)
{
    const std::string chemin = Dossier() + "/" + nom;
    // Binary mode keeps every byte, line ends and zeros included, as the flipped copies need. The
    // stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the path goes back to a caller who opens it.
    std::ofstream(chemin, std::ios::binary) << texte;
    return chemin;
}

std::string Fixture()
{
    // Without the variable the path is taken from the working directory. A file that cannot be
    // opened gives an empty string, not a failure, so a caller has to check the size before using
    // it.
    const char *source = getenv("BREVANO_SOURCE_DIR");
    std::ifstream in(std::string(source ? source : ".") + "/tests/fixtures/msf/air.msf", std::ios::binary);
    std::ostringstream o;
    o << in.rdbuf();
    return o.str();
}

// One document block with one staff whose bars are given.
std::string UnePortee(const std::string &document, const std::string &portee, const std::string &mesures)
{
    return "DebutDocument\n" + document + "DebutPortee\n" + portee + mesures + "FinPortee\nFinDocument\n";
}

std::string Mesure(const std::string &contenu) { return "DebutMesure\n" + contenu + "FinMesure\n"; }

std::string Note(const std::string &cles) { return "DebutNote\n" + cles + "FinNote\n"; }

class Msf : public AvecDocuments {
  protected:
    void TearDown() override
    {
        if (doc)
            LibereDocumentNatif(doc);
        doc = nullptr;
        AvecDocuments::TearDown();
    }
    // Imports a text as the open dispatch does for type 11.
    void Importe(const std::string &texte)
    {
        const std::string chemin = Ecrit("score.msf", texte);
        if (doc)
            LibereDocumentNatif(doc);
        doc = AlloueDocument();
        // An ASSERT in a helper leaves only the helper: if the file does not open, the calling
        // test goes on with the new document, which has had nothing read into it.
        ASSERT_TRUE(OpenFile(chemin.c_str(), "rb"));
        EXPECT_TRUE(ChargeFichierMsf(doc));
        CloseFile();
        ExecuteMiseAJourPartition(P(), kMajDebutsMesures);
    }
    // Looked up through doc on each call, so it follows Importe to the new document. A handle kept
    // from before an Importe belongs to a released document.
    PartitionHdl P() const { return doc->partitionCourante; }
    PorteeHdl Portee(int16_t s = 0) const { return (*P())->portees[s]; }
    const EltPortee &E(int32_t i, int16_t s = 0) const { return ((const EltPortee *)*(*Portee(s))->elements)[i]; }
    // The staff's notes and rests: pitch@time/duration.
    std::string Elements(int16_t s = 0) const
    {
        std::string r;
        PorteeHdl p = Portee(s);
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            // Elements below -1 are neither notes nor rests and are left out, while -1 itself is a
            // rest. So a place in this text can differ from the element index.
            if (E(i, s).hauteur < -1)
                continue;
            if (!r.empty())
                r += " ";
            r += std::to_string(E(i, s).hauteur) + "@" + std::to_string(GetTempsElement(p, i)) + "/" +
                 std::to_string(E(i, s).duree);
        }
        return r;
    }
    std::string Signature(int16_t mesure) const
    {
        SignatureMesure s;
        GetSignatureMesure(P(), mesure, &s);
        return std::to_string(s.numerateur) + "/" + std::to_string(s.denominateur);
    }
    SDoc *doc = nullptr;
};

// A quarter of 40320 units at the start of the bar; a whole note is 161280. Step 35 comes out as
// pitch 60 in the default clef when no key signature or accidental changes it.
const std::string kNoire = Note("PosNote 0\nDureeNote 40320\nInterligne 35\n");

} // namespace

// ---------------------------------------------------------------------------
// Keys

TEST_F(Msf, TimeSignaturesAndKeysRefuseWhatNoScoreHolds)
{
    struct Cas {
        const char *document;
        const char *mesure;
        const char *signature; // bar 1's
        int16_t tonalite;      // of the staff at bar 1
    };
    // DivTemp is the upper number times 100 plus the lower: 608 is 6/8, 1216 is 12/16 and 203
    // would be 2/3. A refused value leaves the one before it in force, so 304 followed by 400
    // stays 3/4, and with nothing before it the bar keeps 4/4. Tonalite works alike: 99 in the bar
    // leaves the document's 2.
    const Cas cas[] = {
        {"DivTemp 608\n", "", "6/8", 0},
        {"DivTemp 304\nDivTemp 68\n", "", "3/4", 0},  // 0/68 refused
        {"DivTemp 304\nDivTemp 400\n", "", "3/4", 0}, // 4/0 refused
        {"DivTemp 203\n", "", "4/4", 0},              // a third is no note value
        {"DivTemp -304\n", "", "4/4", 0},
        {"", "DivTemp 1216\n", "12/16", 0},
        {"DivTemp 304\n", "DivTemp 500\n", "3/4", 0},
        {"Tonalite 3\n", "", "4/4", 3},
        {"Tonalite 10\nTonalite 15\n", "", "4/4", 10},
        {"Tonalite 2\nTonalite -1\n", "", "4/4", 2},
        {"Tonalite 2\n", "Tonalite 9\n", "4/4", 9},
        {"Tonalite 2\n", "Tonalite 99\n", "4/4", 2},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(std::string(c.document) + "|" + c.mesure);
        Importe(UnePortee(c.document, "", Mesure(kNoire) + Mesure(c.mesure + kNoire)));
        EXPECT_EQ(Signature(1), c.signature);
        EXPECT_EQ(GetNumeroTonalitePortee(Portee(), 1), c.tonalite);
    }
}

TEST_F(Msf, NoteKeysGiveTheirElements)
{
    // A note without a pitch is a quarter rest; one without a time goes to
    // the time of the note before (here a chord with it).
    Importe(UnePortee("Tonalite 2\n", "",
                      Mesure(Note("PosNote 20160\nDureeNote 20160\nInterligne 38\n") +
                             Note("DureeNote 20160\nInterligne 40\n") + Note("PosNote 40320\n") +
                             Note("PosNote 80640\nInterligne -150\nDureeNote 20160\n") +
                             Note("PosNote 100800\nInterligne -100\nDureeNote 20160\n") +
                             Note("PosNote 120960\nInterligne 36\nDiese\nDureeNote 10080\n") +
                             Note("PosNote 131040\nInterligne 36\nBemol\nDureeNote 10080\n") +
                             Note("PosNote 141120\nInterligne 38\nBecarre\nDureeNote 10080\n") +
                             Note("PosNote 151200\nInterligne 38\nDureeNote 10080\n"))));
    // The opening rest and the notes fill the 4/4 bar exactly, the last ending at 151200 + 10080 =
    // 161280. In the chord at 20160 the higher pitch is listed first although it was read second.
    // Step -150 is already a rest, while -100 is still a note.
    EXPECT_EQ(Elements(), "-1@0/20160 69@20160/20160 66@20160/20160 -1@40320/40320 -1@80640/20160 0@100800/20160 "
                          "63@120960/10080 61@131040/10080 65@141120/10080 65@151200/10080")
        << "a rest up to the first note, F sharp in D major, the rest, step -100 clamped to pitch 0, the accidentals, the natural carried";

    // One ornament a note, the last one read.
    Importe(UnePortee("", "", Mesure(Note("PosNote 0\nInterligne 35\nTrille\nStaccato\n") +
                                     Note("PosNote 40320\nInterligne 35\nMordantSup\n") +
                                     Note("PosNote 80640\nInterligne 35\nMordantInf\n") +
                                     Note("PosNote 120960\nInterligne 35\nDblMordantSup\n"))));
    // The notes stand a quarter apart from the start of the bar, so element i is note i. The first
    // note has two ornament keys and must end with the staccato's mark alone, hence the check on
    // the total beside the check on the kind.
    const uint16_t ornements[] = {60, 36, 37, 38};
    for (int32_t i = 0; i < 4; i++) {
        EXPECT_EQ(CompteMarquesElement(Portee(), i, ornements[i]), 1) << i;
        EXPECT_EQ(GetNbMarquesElement(Portee(), &E(i)), 1) << i;
    }

    struct Cas {
        const char *cles;
        uint8_t nolet;
        uint8_t drapeaux; // bits 2, 4 and 8
    };
    // The low half of nolet is the Tuplet number and the high half the number that goes with it: 3
    // gives 0x23, 5 gives 0x45, 8 gives 0xC8. A note outside a tuplet has 0x11. The stem keys use
    // bits, 4 for QueueBasse and 8 for QueueHautGauche, and QueueBasDroite has both, 12;
    // QueueNormale after it clears them.
    const Cas cas[] = {
        {"Tuplet 3\n", 0x23, 0},        {"Tuplet 1\n", 0x21, 0},        {"Tuplet 12\n", 0x2C, 0},
        {"Tuplet 5\n", 0x45, 0},        {"Tuplet 8\n", 0xC8, 0},
        {"QueueBasse\n", 0x11, 4},      {"QueueBasDroite\n", 0x11, 12}, {"QueueHautGauche\n", 0x11, 8},
        {"QueueBasDroite\nQueueNormale\n", 0x11, 0},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.cles);
        Importe(UnePortee("", "", Mesure(Note(std::string("DureeNote 40320\nInterligne 35\n") + c.cles))));
        ASSERT_GE((*Portee())->nbElements, 1);
        EXPECT_EQ(E(0).nolet[0], c.nolet);
        EXPECT_EQ(E(0).drapeaux & 14, c.drapeaux);
    }
}

TEST_F(Msf, SlursToTheNextEqualNoteBecomeTies)
{
    struct Cas {
        const char *seconde;  // the second note
        const char *entre;    // a note between, or nothing
        Boolean tenue;
    };
    // The first note lasts from 0 to 40320. A second of the same step at 40320 touches it and the
    // slur is turned into a tie; at 80640 a quarter is missing between them, and a rest written
    // there does not bridge it.
    const Cas cas[] = {
        {"PosNote 40320\nInterligne 35\n", "", true},
        {"PosNote 40320\nInterligne 36\n", "", false},                   // another pitch
        {"PosNote 80640\nInterligne 35\n", "", false},                   // a gap
        {"PosNote 80640\nInterligne 35\n", "PosNote 40320\n", false},    // a rest between
    };
    // A thin default drawn by hand: an imported slur keeps its own.
    LiaisonCoulee style;
    GetStyleLiaisonDefaut(&style);
    style.epaisseur = 3;
    SetStyleLiaisonDefaut(&style);
    for (const Cas &c : cas) {
        SCOPED_TRACE(std::string(c.seconde) + "|" + c.entre);
        std::string notes = Note("PosNote 0\nDureeNote 40320\nInterligne 35\nDebutLiaison 7\n");
        if (*c.entre)
            notes += Note(c.entre);
        // The closing key, paired with the opening one by the number 7, stands before the note's
        // time and pitch. The choice between tie and slur therefore depends on keys that come
        // after it in the same note.
        notes += Note(std::string("DureeNote 40320\nFinLiaison 7\n") + c.seconde);
        Importe(UnePortee("", "", Mesure(notes)));
        LiaisonCoulee bloc;
        ASSERT_EQ(GetLiaisonCoulee(Portee(), 0, &bloc), 1) << "the link starts at the first note";
        // Walks back over elements that are neither notes nor rests. The empty end of a bar gets
        // no rest, so what is left at the end is the second note.
        int32_t fin = (*Portee())->nbElements - 1;
        while (fin > 0 && E(fin).hauteur < -1)
            fin--;
        EXPECT_EQ(ChercheFinLien(Portee(), GetNumeroLienDebut(Portee(), 0, nullptr, kLienArc), nullptr, kLienArc), fin);
        EXPECT_EQ(bloc.type == kTypeLiaisonTenue, c.tenue);
        EXPECT_EQ(bloc.epaisseur, 10);
    }
}

TEST_F(Msf, BarKeysGiveMarksWidthsAndClefs)
{
    // An end repeat read in bar 5 closes bar 4, unless bar 4 already ends
    // with an end-of-bar mark.
    std::string barres;
    for (int b = 0; b < 6; b++)
        barres += Mesure((b == 1 ? "DebutRepetition\n" : b == 5 ? "FinRepetition\n" : "") + kNoire);
    Importe(UnePortee("", "", barres));
    // The category is the second argument and the bar the third: an end-of-bar mark, category 5,
    // is wanted on bar 4 and must be missing on bar 5, where its key was read.
    const int16_t fin = ChercheRenvoiCategorie(P(), 5, 4);
    ASSERT_GE(fin, 0);
    EXPECT_EQ(GetRenvoi(P(), fin)->genre, GetModeleRenvoi(4)->genre);
    EXPECT_LT(ChercheRenvoiCategorie(P(), 5, 5), 0);
    EXPECT_GE(ChercheRenvoiCategorie(P(), 0, 1), 0) << "the start repeat opens bar 1";

    barres.clear();
    for (int b = 0; b < 6; b++)
        barres += Mesure((b == 5 ? "FinMusique\nFinRepetition\n" : "") + kNoire);
    Importe(UnePortee("", "", barres));
    int16_t n = 0;
    // Counts the end-of-bar marks on bar 4, each match adding 1. Both FinMusique and FinRepetition
    // were read in bar 5 and would land there, so 2 would mean that the repeat was added beside
    // the end.
    for (int16_t k = 0; k < GetNbRenvois(P()); k++)
        n += GetRenvoi(P(), k)->mesure == 4 && GetCategorieRenvoi(GetRenvoi(P(), k)) == 5;
    EXPECT_EQ(n, 1) << "the end of music is there already: no end repeat beside it";

    const struct {
        const char *taille;
        int32_t largeur; // 0: unchanged
    } tailles[] = {{"1", 0}, {"2", 100}, {"500", 8000}, {"-3", 0}};
    for (const auto &t : tailles) {
        SCOPED_TRACE(t.taille);
        Importe(UnePortee("", "", Mesure(kNoire) + Mesure(std::string("Taille ") + t.taille + "\n" + kNoire)));
        EXPECT_EQ(Bar(P(), 1).espacement, t.largeur ? t.largeur : Bar(P(), 0).espacement);
    }

    RemetAZeroRapportsErreurs();
    Importe(UnePortee("", "Type Fa\n", Mesure(kNoire) + Mesure("Type Do\nType Ut\n" + kNoire) + Mesure("Type X\n")));
    EXPECT_STREQ(GetDernierRapportErreur(), "Type cle : mauvais type");
    EXPECT_EQ(GetNbRapportsErreurs(), 1) << "said once, not once a token";
    Cle cle;
    GetClePortee(Portee(), 0, &cle);
    EXPECT_EQ(cle.genre, 2u);
    GetClePortee(Portee(), 1, &cle);
    EXPECT_EQ(cle.genre, 3u) << "reading went on after the bad token";
    EXPECT_EQ((*P())->nbMesures, 3);
}

TEST_F(Msf, DocumentKeysGiveTitlesGracesAndBraces)
{
    const std::string grace = Note("PosNote 0\nDureeNote 40320\nInterligne 35\nDebutAppogiature\nInterligne 36\n"
                                   "Interligne 37\nFinAppogiature\n");
    Importe("DebutDocument\nNomDocument \"Suite.en.si.msf\"\nResolution \"300 dpi\"\nDureeTraitement \", 2 s\"\n"
            "PourcentGraceNote 10\n"
            "DebutPortee\nAccolade 1\n" + Mesure(grace) + "FinPortee\n"
            "DebutPortee\nAccolade 0\n" + Mesure(kNoire) + "FinPortee\n"
            "DebutPortee\n" + Mesure(kNoire) + "FinPortee\nFinDocument\n");
    // Quotes are taken off and only the last extension goes, so the other dots of the name stay.
    // The third title joins two keys, "300 dpi" and ", 2 s", the second bringing its own comma.
    EXPECT_STREQ(doc->natif.titres[0].texte, "Suite.en.si");
    EXPECT_STREQ(doc->natif.titres[2].texte, "300 dpi, 2 s");
    ASSERT_EQ((*P())->nbPortees, 3);
    AttributsElement *a = GetAttributsElementIndex(Portee(), 0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(GetNbAppogiatures(a), 2);
    EXPECT_EQ(a->reglagesChiffrage, 40);
    // Accolade stands on the first two staves only, so one brace runs from staff 0 to staff 1 and
    // the third stays outside it.
    ASSERT_EQ(GetNbGroupes((*P())->groupesPortees), 1);
    const GroupePortees *g = GetGroupePortees(P(), 0);
    EXPECT_EQ(g->symbole, (uint32_t)kGroupeAccolade);
    EXPECT_EQ(g->premiere, 0);
    EXPECT_EQ(g->derniere, 1);

    // A second document block's staves start after the bars of the first.
    Importe(UnePortee("", "", Mesure(kNoire) + Mesure(kNoire)) + UnePortee("", "", Mesure(kNoire)));
    ASSERT_EQ((*P())->nbPortees, 2);
    EXPECT_EQ(Elements(0), "60@0/40320 60@161280/40320");
    // The first block's two 4/4 bars end at 322560, and that is where the second staff's note
    // falls instead of at 0. The rest before it covers bar 1 whole.
    EXPECT_EQ(Elements(1), "-1@161280/161280 60@322560/40320");
}

// ---------------------------------------------------------------------------
// The fixture, through the open dispatch

TEST_F(Msf, TheFixtureOpensWithItsNotesTiesSlursAndBrace)
{
    const char *source = getenv("BREVANO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string chemin = std::string(source) + "/tests/fixtures/msf/air.msf";
    EXPECT_EQ(DetermineTypeFichier(chemin.c_str()), kTypeMSF);
    doc = AlloueDocument();
    ASSERT_EQ(OuvreDocumentParType(doc, chemin.c_str(), -1, false, kTypeDetecte, 0, false, false), 1);
    ExecuteMiseAJourPartition(P(), kMajDebutsMesures);
    EXPECT_STREQ(doc->natif.titres[0].texte, "Air");
    EXPECT_EQ(Signature(0), "3/4");
    EXPECT_EQ(Elements(0), "67@0/40320 66@40320/40320 66@80640/40320 72@120960/20160 69@120960/20160 "
                           "70@141120/20160 -1@161280/40320 67@201600/40320 65@241920/120960");
    EXPECT_EQ(Elements(1), "43@0/120960 49@120960/120960 42@241920/120960")
        << "the key of G goes on in the lower staff";
    EXPECT_TRUE(IsLiaisonTenue(Portee(), 1));
    EXPECT_FALSE(IsLiaisonTenue(Portee(), 4)) << "a slur to another pitch stays a slur";
    EXPECT_EQ(ChercheFinLien(Portee(), GetNumeroLienDebut(Portee(), 4, nullptr, kLienArc), nullptr, kLienArc), 5);
    ASSERT_EQ(GetNbGroupes((*P())->groupesPortees), 1);
    // Three bars of 3/4, 120960 units each, are played as 0, 1, 0, 1, 2. That makes five bar
    // lengths, 604800 units, and the last time is one less.
    EXPECT_EQ(GetDernierTempsSequence(P()), 5 * 120960 - 1) << "the play order holds the repeat";
    RecalculeSequenceMesures(P(), true);
    std::string ordre;
    for (int32_t k = 0; GetMesureSequence(P(), k) >= 0 && GetMesureSequence(P(), k) < (*P())->nbMesures; k++)
        ordre += std::to_string(GetMesureSequence(P(), k));
    EXPECT_EQ(ordre, "01012");
}

TEST_F(Msf, TruncatedAndFlippedFilesOpenOrStopCleanly)
{
    const std::string texte = Fixture();
    // Guards the loops below: an unread fixture would be empty, the cutting loop would run no turn
    // and the remainder by copie.size() would divide by zero.
    ASSERT_GT(texte.size(), 500u);
    SetModeSilencieux(true);
    for (size_t n = 0; n < texte.size(); n += 16) {
        Importe(texte.substr(0, n));
        ASSERT_GE((*P())->nbPortees, 1);
    }
    std::mt19937 alea(201);
    for (int k = 0; k < 500; k++) {
        std::string copie = texte;
        for (int j = 0; j < 4; j++)
            copie[alea() % copie.size()] = (char)(alea() % 256);
        Importe(copie);
        ASSERT_GE((*P())->nbPortees, 1);
    }
    // Values no score holds, each alone.
    for (const char *cles : {"DureeNote -5\n", "DureeNote 2147483647\n", "PosNote 2147483647\n", "PosNote -90000\n",
                             "Interligne 32767\n", "Interligne -100\nDoubleBemol\n", "DebutLiaison -3\n",
                             "FinLiaison 32767\n", "HauteurQueue 32767\n", "PosMesure 32767\n", "Tuplet -7\n"}) {
        SCOPED_TRACE(cles);
        Importe(UnePortee("", "", Mesure(Note(std::string("Interligne 35\n") + cles))));
    }
    Importe(UnePortee("PourcentGraceNote 32767\nRetraitPremierGroupe 1e30\n", "HauteurPortee -1e9\n",
                      Mesure("Taille 1e30\n" + kNoire)));
    // Bars of 99 whole notes, hundreds of them: the times stay within
    // their 31 bits, the later bars are left out.
    std::string longues;
    // A bar of 99/1 is 99 x 161280 = 15966720 units, so 134 of them fit below 2147483647 and the
    // 135th would pass it, while 400 are written. The signature of 327/1 at bar 200 comes after
    // that point.
    for (int b = 0; b < 400; b++)
        longues += Mesure(b == 200 ? "DivTemp 32701\n" + kNoire : kNoire);
    Importe(UnePortee("DivTemp 9901\n", "", longues));
    EXPECT_LE((int64_t)GetDebutMesure(P(), (*P())->nbMesures), (int64_t)INT32_MAX);
    EXPECT_GT((*P())->nbMesures, 100);
    EXPECT_EQ(Signature(0), "99/1");
    SetModeSilencieux(false);
}

}  // namespace bre_msf_test
