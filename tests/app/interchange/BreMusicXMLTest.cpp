// Opening MusicXML files through the open dispatcher, as plain .musicxml,
// zip-compressed .mxl and gzip-compressed .xmz: the finished score (bars,
// signatures, notes, ties, lyrics, chord names, titles), the measure and
// note passes' rules on small hand-written documents, chord names, and
// hostile files (a clear error, no crash, the import's switches restored).
#include "BreMusicXML.h"
#include "BreMusicXMLAccords.h"
#include "BreAccordsGuitare.h"
#include "BreDiagramme.h"
#include "BreMusicXMLListes.h"
#include "Collections.h"
#include "BreMusicXMLMesures.h"
#include "BreMusicXMLNotes.h"
#include "BreXMLArbre.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "ColorManager.h"
#include "SGRAPHIX.h"
#include "ObjetsPage.h"
#include "ObjetsPageAffichage.h"
#include "Offscreen.h"
#include "SCLEGRAF.h"
#include "MesuresPortee.h"
#include "TonalitesCles.h"
#include "BREDYNAMICS.h"
#include "BreTextData.h"
#include "TextesPortee.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreLiaison.h"
#include "BreOuvreSauve.h"
#include "ChildProcess.h"
#include "KitAnglaisTestSupport.h"
#include "Memory.h"
#include "Preferences.h"
#include "OuvreSauveTestSupport.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "Renvois.h"
#include "SDESSIN.h"
#include "TableEvth.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TestSupport.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "UTFText.h"
#include "TextState.h"
#include "SMISEPAG.h"
#include "SRESOLUT.h"
#include "SPOSITIO.h"
#include "SPOLMUSI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>

namespace bre_music_xml_test {

namespace {

// Letter note names, a 3-quarter pickup in 4/4, C flat, a tie, the lyric
// "A-" "men", a minor-seventh chord on C and a credit of type title.
const char kAmen[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<score-partwise version="3.1">
  <work><work-title>Work Title</work-title></work>
  <identification><creator type="composer">Anna Composer</creator></identification>
  <credit page="1"><credit-type>title</credit-type><credit-words default-x="600" default-y="1500" justify="center" font-size="24">Amen Song</credit-words></credit>
  <part-list><score-part id="P1"><part-name>Voice</part-name></score-part></part-list>
  <part id="P1">
    <measure number="0" implicit="yes">
      <attributes><divisions>2</divisions><key><fifths>0</fifths></key>
        <time><beats>4</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>
      <harmony><root><root-step>C</root-step></root><kind>minor-seventh</kind></harmony>
      <note><pitch><step>C</step><alter>-1</alter><octave>4</octave></pitch><duration>2</duration><voice>1</voice><type>quarter</type><accidental>flat</accidental>
        <lyric number="1"><syllabic>begin</syllabic><text>A</text></lyric></note>
      <note><pitch><step>E</step><octave>4</octave></pitch><duration>2</duration><voice>1</voice><type>quarter</type>
        <notations><tied type="start"/></notations><lyric number="1"><syllabic>end</syllabic><text>men</text></lyric></note>
      <note><pitch><step>E</step><octave>4</octave></pitch><duration>2</duration><voice>1</voice><type>quarter</type>
        <notations><tied type="stop"/></notations></note>
    </measure>
    <measure number="1">
      <note><pitch><step>G</step><octave>4</octave></pitch><duration>4</duration><voice>1</voice><type>half</type></note>
      <note><pitch><step>C</step><octave>5</octave></pitch><duration>4</duration><voice>1</voice><type>half</type></note>
      <barline location="right"><bar-style>light-heavy</bar-style></barline>
    </measure>
  </part>
</score-partwise>
)";

std::string Ecrit(const std::string &nom, const std::string &texte)
{
    const std::string chemin = TestPath(nom);
    FILE *f = fopen(chemin.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    if (f) {
        fwrite(texte.data(), 1, texte.size(), f);
        fclose(f);
    }
    return chemin;
}

std::string Python(const std::string &script, const std::string &argument)
{
    int statut = -1;
    const std::string sortie = RunProgram({"python3", "-c", script, argument}, &statut, 60000);
    EXPECT_EQ(statut, 0) << sortie;
    return sortie;
}

// An .mxl: with a container naming score/piece.xml, or (entry empty)
// without container, the score named like the archive.
std::string Mxl(const std::string &nom, const std::string &source, Boolean avecConteneur)
{
    const std::string archive = TestPath(nom);
    std::string script = "import sys, zipfile\n"
                         "src = open(sys.argv[1] + '.src', 'rb').read()\n"
                         "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n";
    if (avecConteneur)
        script += "    z.writestr('META-INF/container.xml', '<container><rootfiles>"
                  "<rootfile full-path=\"score/piece.xml\"/></rootfiles></container>')\n"
                  "    z.writestr('score/piece.xml', src)\n"
                  "    z.writestr('other.xml', '<score-partwise/>')\n";
    else
        script += "    z.writestr('" + nom.substr(0, nom.rfind('.')) + ".xml', src)\n";
    Ecrit(nom + ".src", source);
    Python(script, archive);
    return archive;
}

std::string Xmz(const std::string &nom, const std::string &source)
{
    const std::string chemin = TestPath(nom);
    Ecrit(nom + ".src", source);
    Python("import sys, gzip\n"
           "open(sys.argv[1], 'wb').write(gzip.compress(open(sys.argv[1] + '.src', 'rb').read()))\n",
           chemin);
    return chemin;
}

class MusicXML : public AvecDocuments {
  protected:
    void TearDown() override
    {
        if (doc)
            LibereDocumentNatif(doc);
        doc = nullptr;
        AvecDocuments::TearDown();
    }
    int32_t Ouvre(const std::string &chemin)
    {
        if (doc)
            LibereDocumentNatif(doc);
        doc = AlloueDocument();
        RemetAZeroRapportsErreurs();
        return OuvreDocumentParType(doc, chemin.c_str(), -1, false, kTypeDetecte, 0, true, true);
    }
    PartitionHdl P() const { return doc->partitionCourante; }
    PorteeHdl Portee(int16_t i) const { return (*P())->portees[i]; }

    // What a person sees of the score, as text.
    std::string Dump() const
    {
        std::string s;
        char ligne[1200];
        PartitionHdl p = P();
        for (int16_t b = 0; b < (*p)->nbMesures; b++) {
            const EltMesure &m = ((EltMesure *)*(*p)->tablesMesures[0])[b];
            snprintf(ligne, sizeof ligne, "bar %d: %d ticks %d/%d\n", b, GetDureeMesure(p, b),
                     m.signature.numerateurAffiche, m.signature.denominateurAffiche);
            s += ligne;
        }
        for (int16_t k = 0; k < (*p)->nbPortees; k++) {
            PorteeHdl portee = Portee(k);
            snprintf(ligne, sizeof ligne, "staff %d \"%s\":", k, (*portee)->nom);
            s += ligne;
            for (int32_t i = 0; i < (*portee)->nbElements; i++) {
                const EltPortee e = ((EltPortee *)*(*portee)->elements)[i];
                const uint32_t t = GetTempsElement(portee, i);
                if (e.hauteur == kHauteurBlanc)
                    continue;
                snprintf(ligne, sizeof ligne, " %d@%u/%u", e.hauteur, t, e.duree);
                s += ligne;
                if (e.hauteur >= 0 && (e.orthographe & 7) != 2) {
                    snprintf(ligne, sizeof ligne, "s%d", e.orthographe & 7);
                    s += ligne;
                }
                if (e.hauteur >= 0 && GetNumeroLienDebut(portee, i, nullptr, kLienArc))
                    s += "~";
            }
            s += "\n";
            // The lyrics (line 1) and chord names (line 2), bar by bar.
            const int16_t nb = (*portee)->textes ? (*portee)->nbTextes : 0;
            for (int16_t ligneTexte = 1; ligneTexte <= 2; ligneTexte++)
                for (int16_t i = 0; i < nb; i++) {
                    const TextePortee &t = ((const TextePortee *)*(*portee)->textes)[i];
                    if (t.ligne != (uint32_t)ligneTexte || !t.texte)
                        continue;
                    snprintf(ligne, sizeof ligne, "  line %d bar %d verse %d: \"%s\"\n", ligneTexte,
                             GetMesureAuTemps(p, (uint32_t)t.debut), t.couplet, GetTexteBrut(*t.texte));
                    s += ligne;
                }
        }
        for (int k = 0; k < kNbBlocsEnTete; k++) {
            snprintf(ligne, sizeof ligne, "title %d: \"%s\"\n", k, doc->natif.titres[k].texte);
            s += ligne;
        }
        return s;
    }

    SDoc *doc = nullptr;
};

} // namespace

TEST_F(MusicXML, EveryContainerOpensTheSameFinishedScore)
{
    // The pickup bar lasts its three quarters and shows the piece's 4/4.
    const std::string attendu = "bar 0: 120960 ticks 4/4\n"
                                "bar 1: 161280 ticks 4/4\n"
                                "staff 0 \"Voice\": 59@0/40320s3 64@40320/40320~ 64@80640/40320 67@120960/80640 "
                                "72@201600/80640\n"
                                "  line 1 bar 0 verse 0: \"A-men \"\n"
                                "  line 2 bar 0 verse 0: \"Cm7\"\n"
                                "title 0: \"Amen Song\"\n"
                                "title 1: \"Anna Composer\"\n"
                                "title 2: \"\"\n";
    ASSERT_EQ(Ouvre(Ecrit("amen.musicxml", kAmen)), 1) << GetDernierRapportErreur();
    EXPECT_EQ(doc->typeDocument, kTypeMusicXML);
    EXPECT_EQ(Dump(), attendu);
    ASSERT_EQ(Ouvre(Mxl("amen.mxl", kAmen, true)), 1) << GetDernierRapportErreur();
    EXPECT_EQ(Dump(), attendu);
    ASSERT_EQ(Ouvre(Mxl("sans.mxl", kAmen, false)), 1) << GetDernierRapportErreur();
    EXPECT_EQ(Dump(), attendu);
    ASSERT_EQ(Ouvre(Xmz("amen.xmz", kAmen)), 1) << GetDernierRapportErreur();
    EXPECT_EQ(Dump(), attendu);
}

// --- Chord names ------------------------------------------------------------

namespace {

std::string NomAccord(const std::string &harmony)
{
    const std::string texte = "<harmony>" + harmony + "</harmony>";
    Handle h = NewHandleMem((Size)texte.size(), TELO_FOURCC('t', 'x', 'm', 'l'));
    memcpy(*h, texte.data(), texte.size());
    char erreur[kXMLTailleTexteErreur];
    XMLDocument *arbre = XMLParseTree(h, nullptr, erreur, 1);
    DisposeHandleMem(h);
    EXPECT_NE(arbre, nullptr) << erreur;
    char nom[kTailleNomAccordMusicXML] = "?";
    if (arbre)
        NomAccordMusicXML(XMLGetChild(arbre, "harmony", 0), nom, sizeof nom);
    XMLFreeTree(arbre);
    return nom;
}

std::string Racine(const char *pas, int alteration = 0)
{
    std::string s = std::string("<root><root-step>") + pas + "</root-step>";
    if (alteration)
        s += "<root-alter>" + std::to_string(alteration) + "</root-alter>";
    return s + "</root>";
}

} // namespace

TEST(AccordsMusicXML, KindsDegreesAndBassesSpellTheProgramsNames)
{
    const struct {
        std::string harmony;
        const char *nom;
    } cas[] = {
        {Racine("C") + "<kind>major</kind>", "C"},
        {Racine("C") + "<kind>minor-seventh</kind>", "Cm7"},
        {Racine("C") + "<kind>dominant-ninth</kind>", "C9"},
        {Racine("C") + "<kind>major-ninth</kind>", "CM7/9"},
        {Racine("C") + "<kind>augmented</kind>", "C+5"},
        {Racine("C") + "<kind>suspended-fourth</kind>", "CSus4"},
        {Racine("C") + "<kind>diminished-seventh</kind>", "Cdim7"},
        {Racine("C") + "<kind>Dominant-13th</kind>", "C13"},
        {Racine("B", -1) + "<kind>dominant</kind><degree><degree-value>9</degree-value><degree-alter>-1</degree-alter>"
                           "<degree-type>add</degree-type></degree>",
         "Bb7-9"},
        {Racine("C") + "<kind text=\"maj\">major</kind><bass><bass-step>G</bass-step></bass>", "Cmaj/G"},
        // The file's spelling keeps the degrees it does not spell, and the
        // bass.
        {Racine("B", -1) + "<kind text=\"7\">dominant</kind><degree><degree-value>9</degree-value>"
                           "<degree-alter>-1</degree-alter><degree-type>add</degree-type></degree>",
         "Bb7b9"},
        {Racine("C") + "<kind text=\"7sus4\">suspended-fourth</kind><degree><degree-value>7</degree-value>"
                       "<degree-alter>0</degree-alter><degree-type>add</degree-type></degree>",
         "C7sus4"},
        {Racine("C") + "<kind text=\"mi7\">minor-seventh</kind><bass><bass-step>B</bass-step><bass-alter>-1"
                       "</bass-alter></bass>",
         "Cmi7/Bb"},
        {Racine("F") + "<kind>half-diminished</kind>", "Fm7-5"},
        {Racine("C") + "<kind>minor</kind><bass><bass-step>E</bass-step><bass-alter>-1</bass-alter></bass>", "Cm/Eb"},
        {Racine("C") + "<kind>major</kind><degree><degree-value>5</degree-value><degree-alter>0</degree-alter>"
                       "<degree-type>subtract</degree-type></degree>",
         "COmit5"},
        {Racine("F", 1) + "<kind>major-sixth</kind>", "F#6"},
        {Racine("C") + "<kind>no-such-kind</kind>", "C"},
        // No root: no name.
        {"<kind>major</kind>", ""},
    };
    for (const auto &c : cas)
        EXPECT_EQ(NomAccord(c.harmony), c.nom) << c.harmony;
}

// --- Measures -------------------------------------------------------------

namespace {

// A one-part document with these measures.
std::string Partie(const std::string &mesures)
{
    return "<score-partwise><part-list><score-part id=\"P\"><part-name>P</part-name></score-part></part-list>"
           "<part id=\"P\">" +
           mesures + "</part></score-partwise>";
}

std::string Note(const char *pas, int octave, int duree, const std::string &suite = "")
{
    return std::string("<note><pitch><step>") + pas + "</step><octave>" + std::to_string(octave) +
           "</octave></pitch><duration>" + std::to_string(duree) + "</duration>" + suite + "</note>";
}

std::string Mesure(int numero, const std::string &contenu)
{
    return "<measure number=\"" + std::to_string(numero) + "\">" + contenu + "</measure>";
}

} // namespace

TEST_F(MusicXML, BarsTakeTheLengthsOfTheirNotesAndFittingSignatures)
{
    // Notes ending between two 128ths: the bar ends on the next one.
    ASSERT_EQ(Ouvre(Ecrit("grille.musicxml", Partie(Mesure(1, "<attributes><divisions>7</divisions></attributes>" +
                                                                   Note("C", 4, 1))))),
              1);
    EXPECT_EQ(GetDureeMesure(P(), 0), 6300);
    // An empty first measure is a whole note; an empty later one takes the
    // bar before it.
    ASSERT_EQ(Ouvre(Ecrit("vide.musicxml", Partie(Mesure(1, "") + Mesure(2, "<attributes><divisions>1</divisions>"
                                                                             "</attributes>" +
                                                                             Note("C", 4, 3)) +
                                                      Mesure(3, "")))),
              1);
    ASSERT_EQ((*P())->nbMesures, 3);
    EXPECT_EQ(GetDureeMesure(P(), 0), 161280);
    EXPECT_EQ(GetDureeMesure(P(), 1), 120960);
    EXPECT_EQ(GetDureeMesure(P(), 2), 120960);
    // 2/4, 2/4, 3/8.
    const std::string deux = "<attributes><divisions>2</divisions><time><beats>2</beats><beat-type>4</beat-type>"
                             "</time></attributes>";
    const std::string trois = "<attributes><time><beats>3</beats><beat-type>8</beat-type></time></attributes>";
    ASSERT_EQ(Ouvre(Ecrit("metres.musicxml", Partie(Mesure(1, deux + Note("C", 4, 4)) + Mesure(2, Note("D", 4, 4)) +
                                                     Mesure(3, trois + Note("E", 4, 3))))),
              1);
    EXPECT_EQ(Dump().substr(0, Dump().find("staff")), "bar 0: 80640 ticks 2/4\n"
                                                      "bar 1: 80640 ticks 2/4\n"
                                                      "bar 2: 60480 ticks 3/8\n");
}

// The bar records an import keeps with the score are saved as they stand:
// past the end of a measure's number they hold nothing (no leftover memory
// goes into the file), so the same file saves the same bytes every time.
TEST_F(MusicXML, BarRecordsKeptWithTheScoreHoldNothingPastTheirNumbers)
{
    std::string mesures;
    for (int m = 1; m <= 12; m++)
        mesures += Mesure(m, std::string(m == 1 ? "<attributes><divisions>1</divisions></attributes>" : "") +
                                 Note("C", 4, 4));
    ASSERT_EQ(Ouvre(Ecrit("numeros.musicxml", Partie(mesures))), 1);
    Collection c = (*P())->collections[0];
    ASSERT_NE(c, nullptr);
    const int32_t n = CountTaggedCollectionItems(c, TELO_FOURCC('b', 'n', 'u', 'm'));
    ASSERT_EQ(n, 12);
    for (int32_t k = 0; k < n; k++) {
        MesureMusicXML m;
        memset(&m, 0x5A, sizeof m);
        int32_t taille = (int32_t)sizeof m;
        ASSERT_EQ(GetCollectionItem(c, TELO_FOURCC('b', 'n', 'u', 'm'), k, &taille, &m), noErr);
        EXPECT_EQ(std::string(m.numero), std::to_string(k + 1));
        for (size_t b = strlen(m.numero); b < sizeof m.numero; b++)
            EXPECT_EQ(m.numero[b], 0) << "record " << k << " byte " << b;
    }
}

// Bars numbered in any way, or not at all, are read in the order of the
// file: each keeps its note or rest, and nothing is left out.
TEST_F(MusicXML, UnnumberedDuplicateAndDescendingBarsAreReadInFileOrder)
{
    const std::string debut = "<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type>"
                              "</time></attributes>";
    const std::string silence = "<note><rest/><duration>4</duration></note>";
    struct Cas {
        const char *nom;
        const char *numeros[4]; // null: no number attribute
    } cas[] = {
        {"sans", {nullptr, nullptr, nullptr, nullptr}},
        {"apres-un", {"1", nullptr, nullptr, nullptr}},
        {"doubles", {"1", "1", "1", "1"}},
        {"descendants", {"4", "3", "2", "1"}},
    };
    for (const Cas &c : cas) {
        std::string mesures;
        const std::string contenus[4] = {debut + Note("C", 4, 4), silence, Note("E", 4, 4), silence};
        for (int i = 0; i < 4; i++)
            mesures += std::string("<measure") + (c.numeros[i] ? std::string(" number=\"") + c.numeros[i] + "\"" : "") +
                       ">" + contenus[i] + "</measure>";
        ASSERT_EQ(Ouvre(Ecrit(std::string(c.nom) + ".musicxml", Partie(mesures))), 1) << c.nom;
        ASSERT_EQ((*P())->nbMesures, 4) << c.nom;
        const std::string d = Dump();
        EXPECT_EQ(d.substr(d.find("staff 0"), d.find('\n', d.find("staff 0")) - d.find("staff 0")),
                  "staff 0 \"P\": 60@0/161280 -1@161280/161280 64@322560/161280 -1@483840/161280")
            << c.nom;
        EXPECT_EQ(GetNbRapportsErreurs(), 0) << c.nom << ": " << GetDernierRapportErreur();
    }
    // 999 unnumbered bars of whole rests keep every rest.
    std::string longue = "<measure number=\"1\">" + debut + Note("C", 4, 4) + "</measure>";
    for (int i = 1; i < 1000; i++)
        longue += "<measure>" + silence + "</measure>";
    ASSERT_EQ(Ouvre(Ecrit("mille.musicxml", Partie(longue))), 1);
    EXPECT_EQ((*P())->nbMesures, 1000);
    int32_t silences = 0;
    for (int32_t i = 0; i < (*Portee(0))->nbElements; i++)
        silences += ((EltPortee *)*(*Portee(0))->elements)[i].hauteur == kHauteurSilence;
    EXPECT_EQ(silences, 999);
    EXPECT_EQ(GetNbRapportsErreurs(), 0) << GetDernierRapportErreur();
}

// What finds no place in the score (here a rest written over a note of the
// same voice, in each of three bars) is counted and said once, with the
// document's name; the rest of the file opens.
TEST_F(MusicXML, WhatAnImportLeavesOutIsSaidOnce)
{
    const std::string debut = "<attributes><divisions>1</divisions></attributes>";
    std::string mesures;
    for (int i = 1; i <= 3; i++)
        mesures += Mesure(i, (i == 1 ? debut : "") + Note("C", 4, 4) +
                                 "<backup><duration>4</duration></backup><note><rest/><duration>4</duration></note>");
    ASSERT_EQ(Ouvre(Ecrit("recouverts.musicxml", Partie(mesures))), 1);
    EXPECT_EQ(GetNbRapportsErreurs(), 1) << GetDernierRapportErreur();
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("3 notes or rests of \"recouverts.musicxml\""),
              std::string::npos)
        << GetDernierRapportErreur();
    int32_t notes = 0;
    for (int32_t i = 0; i < (*Portee(0))->nbElements; i++)
        notes += ((EltPortee *)*(*Portee(0))->elements)[i].hauteur == 60;
    EXPECT_EQ(notes, 3);
}

// An archive whose score unpacks to more than a score can be (a few hundred
// kilobytes inflating past 256 MB) is refused, and the person reads why.
TEST_F(MusicXML, AnArchiveWhoseScoreIsTooLargeSaysSo)
{
    const std::string archive = TestPath("gros.mxl");
    Python("import sys, zipfile\n"
           "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
           "    with z.open('gros.xml', 'w') as f:\n"
           "        f.write(b'<score-partwise>')\n"
           "        for i in range(257):\n"
           "            f.write(b' ' * (1 << 20))\n",
           archive);
    EXPECT_EQ(Ouvre(archive), 0);
    EXPECT_EQ(GetNbRapportsErreurs(), 1) << GetDernierRapportErreur();
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("too large"), std::string::npos) << GetDernierRapportErreur();
}

TEST_F(MusicXML, RepeatsAndEndingsBecomeBarMarks)
{
    const std::string d = "<attributes><divisions>1</divisions></attributes>";
    auto reprise = [](int fois) {
        return "<barline location=\"right\"><repeat direction=\"backward\" times=\"" + std::to_string(fois) +
               "\"/></barline>";
    };
    ASSERT_EQ(Ouvre(Ecrit("reprises.musicxml",
                          Partie(Mesure(1, d + Note("C", 4, 4) + reprise(3)) +
                                 Mesure(2, "<barline location=\"left\"><ending number=\"1, 2\" type=\"start\"/>"
                                           "</barline>" +
                                               Note("D", 4, 4) + reprise(2)) +
                                 Mesure(3, Note("E", 4, 4) + "<barline location=\"right\"><bar-style>light-heavy"
                                                             "</bar-style></barline>")))),
              1);
    std::vector<const Renvoi *> fins, voltas, finales;
    for (int16_t i = 0; i < GetNbRenvois(P()); i++) {
        const Renvoi *r = GetRenvoi(P(), i);
        if (r->genre == kRenvoiFinReprise)
            fins.push_back(r);
        if (r->genre == kRenvoiDebutVolta)
            voltas.push_back(r);
        if (r->genre == kRenvoiBarreFinale)
            finales.push_back(r);
    }
    // A right barline closes its own bar: the repeats end bars 0 and 1,
    // the final bar line ends the last bar.
    ASSERT_EQ(fins.size(), 2u);
    EXPECT_EQ(fins[0]->mesure, 0);
    EXPECT_EQ(fins[1]->mesure, 1);
    ASSERT_EQ(finales.size(), 1u) << "the last bar's final bar line was lost";
    EXPECT_EQ(finales[0]->mesure, 2);
    EXPECT_EQ(finales[0]->position, kRenvoiFinMesure);
    EXPECT_EQ(fins[0]->nombre, 2);
    EXPECT_STREQ(fins[0]->texte, "x$P");
    EXPECT_EQ(fins[1]->nombre, 1);
    EXPECT_STREQ(fins[1]->texte, "");
    ASSERT_EQ(voltas.size(), 1u);
    EXPECT_EQ(voltas[0]->mesure, 1);
    EXPECT_EQ(voltas[0]->condition, 3);
    EXPECT_EQ(voltas[0]->passages[0], 1);
    EXPECT_EQ(voltas[0]->passages[1], 1);
    EXPECT_EQ(voltas[0]->passages[2], 0);
}

TEST(MesuresMusicXML, LengthsCountsAndEndingFlags)
{
    EXPECT_EQ(LongueurMesureMusicXML(5760, 0, 0), 6300);
    EXPECT_EQ(LongueurMesureMusicXML(6300, 161280, 0), 6300);
    EXPECT_EQ(LongueurMesureMusicXML(0, 80640, 40320), 80640);
    EXPECT_EQ(LongueurMesureMusicXML(0, 0, 40320), 40320);
    EXPECT_EQ(LongueurMesureMusicXML(0, 0, 0), 161280);
    EXPECT_EQ(LongueurMesureMusicXML(0x7FFFFFFF, 0, 0), 0x3FFFFFFF) << "absurd lengths are bounded";
    uint8_t d[16];
    DrapeauxFinaleMusicXML("1, 2", d);
    EXPECT_EQ(std::string((const char *)d, 4), std::string("\1\1\0\0", 4));
    DrapeauxFinaleMusicXML("0,16,15,99999999999", d);
    EXPECT_EQ(d[14], 1);
    EXPECT_EQ(d[0], 0);
}

// --- Notes ----------------------------------------------------------------

TEST(NotesMusicXML, TupletRatiosArePackedBelowSixteen)
{
    const struct {
        int32_t hatuplet;
        uint8_t ratio;
    } cas[] = {{302, 0x23}, {1812, 0x23}, {1708, 0x48}, {0, 0x11}, {-5, 0x11}, {100, 0x11}, {9999, 0xBB}};
    for (const auto &c : cas)
        EXPECT_EQ(RatioNoletMusicXML(c.hatuplet), c.ratio) << c.hatuplet;
}

TEST_F(MusicXML, NotesKeepTheirAccidentalsStemsAndRepeats)
{
    const std::string d = "<attributes><divisions>1</divisions></attributes>";
    const std::string quart = "<pitch><step>C</step><octave>4</octave></pitch><duration>1</duration>"
                              "<accidental>quarter-flat</accidental>";
    const std::string repete = "<attributes><measure-style><measure-repeat type=\"start\" slashes=\"1\">2"
                               "</measure-repeat></measure-style></attributes>";
    const std::string fin = "<attributes><measure-style><measure-repeat type=\"stop\"/></measure-style></attributes>";
    ASSERT_EQ(Ouvre(Ecrit("notes.musicxml",
                          Partie(Mesure(1, d + "<note>" + quart + "</note>" +
                                               Note("G", 4, 1, "<stem>double</stem>") +
                                               Note("A", 4, 2, "<type>half</type><time-modification><actual-notes>0</actual-notes>"
                                                               "<normal-notes>2</normal-notes></time-modification>")) +
                                 Mesure(2, repete + Note("C", 4, 4)) + Mesure(3, Note("C", 4, 4)) +
                                 Mesure(4, Note("C", 4, 4)) + Mesure(5, Note("C", 4, 4)) +
                                 Mesure(6, fin + Note("D", 4, 4))))),
              1);
    PorteeHdl p = Portee(0);
    const EltPortee *e = (const EltPortee *)*(*p)->elements;
    std::vector<int32_t> notes;
    for (int32_t i = 0; i < (*p)->nbElements; i++)
        if (e[i].hauteur != kHauteurBlanc && e[i].hauteur != kHauteurSilence)
            notes.push_back(i);
    ASSERT_GE(notes.size(), 6u);
    // The quarter-flat C keeps its pitch's spelling and gets the microtonal mark.
    EXPECT_EQ(e[notes[0]].hauteur, 60);
    EXPECT_EQ(e[notes[0]].orthographe & 7, 2);
    EXPECT_EQ(CompteMarquesElement(p, notes[0], 1217), 1);
    // Stem "double": two G4s at one time, the second stem down.
    EXPECT_EQ(e[notes[1]].hauteur, 67);
    EXPECT_EQ(e[notes[2]].hauteur, 67);
    EXPECT_EQ(GetTempsElement(p, notes[1]), GetTempsElement(p, notes[2]));
    EXPECT_EQ(e[notes[1]].drapeaux & 4, 0);
    EXPECT_EQ(e[notes[2]].drapeaux & 4, 4);
    // actual-notes 0 reads as 3: a half in the time of 2 of 3 is a half-note triplet.
    EXPECT_EQ(e[notes[3]].hauteur, 69);
    EXPECT_EQ(e[notes[3]].nolet[0], 0x23);
    // The two-bar repeat over bars 2 to 5: repeat elements in bars 2 and 4,
    // each two bars long, and bar 6's D is read.
    std::vector<std::pair<uint32_t, uint32_t>> repetitions;
    for (size_t k = 4; k < notes.size(); k++)
        if ((uint8_t)e[notes[k]].hauteur == 252)
            repetitions.push_back({GetTempsElement(p, notes[k]), e[notes[k]].duree});
    EXPECT_EQ(repetitions, (std::vector<std::pair<uint32_t, uint32_t>>{{GetDebutMesure(P(), 1), 2 * 161280},
                                                                        {GetDebutMesure(P(), 3), 2 * 161280}}));
    EXPECT_EQ(e[notes.back()].hauteur, 62);
}

// --- The driver -------------------------------------------------------------

TEST_F(MusicXML, ADamagedFileIsReportedWithItsLineAndRestoresTheImportsSettings)
{
    SetMiseAJourLiaisons(false);
    GrafPtr avant = nullptr;
    GetPort(&avant);
    ASSERT_EQ(Ouvre(Ecrit("abime.musicxml", "<score-partwise>\n<part-list>\n<score-part id=\"P\">\n</part-list>\n")), 0);
    EXPECT_STREQ(GetDernierRapportErreur(), "mismatched tag at line 4");
    EXPECT_FALSE(GetMiseAJourLiaisons()) << "the slur switch is given back";
    GrafPtr apres = nullptr;
    GetPort(&apres);
    EXPECT_EQ(apres, avant) << "the measuring port is not left current";
    // The same after a good import with the switch on.
    SetMiseAJourLiaisons(true);
    ASSERT_EQ(Ouvre(Ecrit("bon.musicxml", kAmen)), 1);
    EXPECT_TRUE(GetMiseAJourLiaisons());
    GetPort(&apres);
    EXPECT_EQ(apres, avant);
    SetMiseAJourLiaisons(false);
}

TEST_F(MusicXML, WhatTheFileDoesNotSayIsLaidOutByTheProgram)
{
    // No print elements: no breaks, every bar at its natural width.
    const std::string d = "<attributes><divisions>2</divisions></attributes>";
    const std::string croches = Note("C", 5, 1, "<type>eighth</type><beam number=\"1\">begin</beam>") +
                                Note("D", 5, 1, "<type>eighth</type><beam number=\"1\">end</beam>");
    ASSERT_EQ(Ouvre(Ecrit("sans.musicxml", Partie(Mesure(1, d + croches + Note("E", 5, 6)) +
                                                   Mesure(2, Note("F", 5, 8)) + Mesure(3, Note("G", 5, 8))))),
              1);
    ASSERT_EQ((*P())->nbMesures, 3);
    for (int16_t b = 0; b < 3; b++) {
        const EltMesure &m = ((EltMesure *)*(*P())->tablesMesures[0])[b];
        EXPECT_EQ(m.optionsBarre[0], 0) << b;
        EXPECT_EQ(m.optionsBarre[2], 0) << b;
        EXPECT_EQ(m.espacement, 1000) << b;
    }
    // Beams without stem ends: the beam is kept, the stems are computed.
    EXPECT_EQ(GetDrapeauxImportMusicXML() & (kImportLigaturesMusicXML | kImportHampesMusicXML),
              (uint32_t)kImportLigaturesMusicXML);
    PorteeHdl p = Portee(0);
    const EltPortee *e = (const EltPortee *)*(*p)->elements;
    ASSERT_GE((*p)->nbElements, 2);
    EXPECT_EQ(e[0].drapeaux & 2, 2) << "the first eighth is beamed to the next";
    for (int32_t i = 0; i < (*p)->nbElements; i++)
        EXPECT_EQ(e[i].longueurHampe, 0) << i;
    // A stem end given in the file is kept.
    ASSERT_EQ(Ouvre(Ecrit("hampes.musicxml",
                          Partie(Mesure(1, d + Note("C", 5, 8, "<stem default-y=\"-40\">down</stem>"))))),
              1);
    EXPECT_EQ(GetDrapeauxImportMusicXML() & kImportHampesMusicXML, (uint32_t)kImportHampesMusicXML);
    p = Portee(0);
    e = (const EltPortee *)*(*p)->elements;
    EXPECT_NE(e[0].longueurHampe, 0);
    EXPECT_EQ(e[0].drapeaux & 4, 4);
}

// Frame notes on strings and frets that do not exist, barre ends without
// a start, more fingers than a hand has.
std::string FrettesAbsurdes()
{
    std::string s = "<frame-note><string>1</string><fret>3</fret><barre type=\"stop\"/></frame-note>";
    for (const char *corde : {"-1", "0", "7", "999", "2147483647"})
        s += std::string("<frame-note><string>") + corde + "</string><fret>2</fret></frame-note>";
    for (int k = 1; k <= 12; k++)
        s += "<frame-note><string>" + std::to_string(k % 6 + 1) + "</string><fret>" + std::to_string(k * 40) +
             "</fret><fingering>" + std::string(k, '9') + "</fingering></frame-note>";
    return s + "<frame-note><string>6</string><fret>-1</fret><barre type=\"stop\"/></frame-note>";
}

// Hostile and truncated files: a clear error or a score, never a crash.
TEST_F(MusicXML, HostileFilesGiveAnErrorOrAScoreAndNeverCrash)
{
    std::string long_(300000, 'x');
    const std::string absurde =
        Partie(Mesure(1, "<attributes><divisions>0</divisions><time><beats>99999</beats><beat-type>0</beat-type>"
                         "</time><staves>1000000</staves></attributes>" +
                             Note("C", 99999, 2147483647) + Note("Z", -99999, -5) +
                             "<note><pitch><step>C</step><alter>2147483647</alter></pitch><duration>1</duration>"
                             "<voice>1000000</voice><staff>-4</staff><type>1024th</type><dot/><dot/><dot/>"
                             "<time-modification><actual-notes>0</actual-notes><normal-notes>-1</normal-notes>"
                             "</time-modification></note>"
                             "<backup><duration>999999999</duration></backup><forward><duration>-7</duration>"
                             "</forward><barline><repeat direction=\"backward\" times=\"-3\"/>"
                             "<ending number=\"" + long_ + "\" type=\"start\"/></barline>"
                             "<harmony><root><root-step>C</root-step><root-alter>99</root-alter></root>"
                             "<kind>dominant</kind><degree><degree-value>99</degree-value></degree></harmony>"
                             "<harmony><root><root-step>G</root-step></root><kind>major</kind>"
                             "<frame width=\"1e300\" height=\"-4\"><frame-strings>99</frame-strings>"
                             "<frame-frets>-5</frame-frets><first-fret>2147483647</first-fret>" +
                             FrettesAbsurdes() + "</frame></harmony>") +
               Mesure(1, "") + "<measure>" + Note("D", 4, 1, "<lyric number=\"-9\"><syllabic>single</syllabic>"
                                                          "<text>" + long_ + "</text></lyric>") +
               "</measure>");
    // Four thousand bars, each a repeat between a forward and a backward
    // bar line (the bar order once cost bars x marks: 15 s).
    std::string reprises;
    for (int b = 1; b <= 4000; b++)
        reprises += Mesure(b, std::string(b == 1 ? "<attributes><divisions>1</divisions></attributes>" : "") +
                                  "<barline location=\"left\"><repeat direction=\"forward\"/></barline>" +
                                  Note("C", 5, 4) +
                                  "<barline location=\"right\"><repeat direction=\"backward\"/></barline>");
    const struct {
        const char *nom;
        std::string texte;
        int32_t attendu; // 1 opened, 0 refused with a message
    } cas[] = {
        {"4000reprises.musicxml", Partie(reprises), 1},
        {"vide.musicxml", "", 0},
        {"texte.xml", "hello, world", 0},
        {"coupe.musicxml", std::string(kAmen).substr(0, 700), 0},
        {"sansparties.musicxml", "<score-partwise><part-list/></score-partwise>", 0},
        {"autre.xml", "<html><body>not music</body></html>", 0},
        {"absurde.musicxml", absurde, 1},
        {"nonzip.mxl", "PK\3\4 this is no zip", 0},
        {"nongzip.xmz", "\x1f\x8b\x08\x00 cut", 0},
    };
    for (const auto &c : cas) {
        const auto debut = std::chrono::steady_clock::now();
        const int32_t r = Ouvre(Ecrit(c.nom, c.texte));
        EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(5)) << c.nom;
        EXPECT_EQ(r, c.attendu) << c.nom;
        if (r == 0) {
            EXPECT_STRNE(GetDernierRapportErreur(), "") << c.nom << ": the refusal is reported";
        }
    }
    // An archive without the score entry, and a gzip file cut short.
    Python("import sys, zipfile\n"
           "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
           "    z.writestr('META-INF/container.xml', '<container><rootfiles><rootfile full-path=\"absent.xml\"/>"
           "</rootfiles></container>')\n",
           TestPath("sanspartition.mxl"));
    EXPECT_EQ(Ouvre(TestPath("sanspartition.mxl")), 0);
    EXPECT_STRNE(GetDernierRapportErreur(), "");
    const std::string gz = Xmz("entier.xmz", kAmen);
    std::string octets;
    {
        FILE *f = fopen(gz.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        char tampon[4096];
        size_t n;
        while ((n = fread(tampon, 1, sizeof tampon, f)) > 0)
            octets.append(tampon, n);
        fclose(f);
    }
    EXPECT_EQ(Ouvre(Ecrit("coupe.xmz", octets.substr(0, octets.size() / 2))), 0);
    EXPECT_STRNE(GetDernierRapportErreur(), "");
    // An archive cut short: in its entries, and just before its end
    // (the central directory gone).
    const std::string zip = Mxl("entier.mxl", kAmen, true);
    octets.clear();
    {
        FILE *f = fopen(zip.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        char tampon[4096];
        size_t n;
        while ((n = fread(tampon, 1, sizeof tampon, f)) > 0)
            octets.append(tampon, n);
        fclose(f);
    }
    for (const size_t garde : {octets.size() / 2, octets.size() - 30}) {
        EXPECT_EQ(Ouvre(Ecrit("coupe.mxl", octets.substr(0, garde))), 0) << garde << " bytes";
        EXPECT_STRNE(GetDernierRapportErreur(), "");
    }
}

// --- Grace notes and octave shifts -------------------------------------------

TEST_F(MusicXML, GraceNotesJoinTheirPrincipalAndOctaveLinesMoveTheirNotes)
{
    const std::string d = "<attributes><divisions>1</divisions></attributes>";
    auto grace = [](const char *pas, const std::string &attributs, int octave = 5) {
        return std::string("<note><grace") + attributs + "/><pitch><step>" + pas + "</step><octave>" +
               std::to_string(octave) + "</octave></pitch><voice>1</voice><type>eighth</type></note>";
    };
    const std::string octave = "<direction><direction-type><octave-shift type=\"down\" size=\"8\"/></direction-type>"
                               "</direction>";
    const std::string finOctave = "<direction><direction-type><octave-shift type=\"stop\" size=\"8\"/></direction-type>"
                                  "</direction>";
    ASSERT_EQ(Ouvre(Ecrit("graces.musicxml",
                          Partie(Mesure(1, d + grace("D", "") + grace("E", " slash=\"yes\"") + Note("C", 5, 1) +
                                               Note("A", 4, 2) + grace("B", " steal-time-previous=\"50\"", 4) +
                                               Note("C", 5, 1)) +
                                 Mesure(2, octave + Note("E", 5, 1) + Note("G", 5, 1) + finOctave + Note("C", 5, 2))))),
              1);
    PorteeHdl p = Portee(0);
    std::vector<int32_t> notes;
    const EltPortee *e = (const EltPortee *)*(*p)->elements;
    for (int32_t i = 0; i < (*p)->nbElements; i++)
        if (e[i].hauteur >= 0)
            notes.push_back(i);
    ASSERT_EQ(notes.size(), 6u) << "grace notes are not elements of their own";
    // Two eighths before the first C: 2 x 2520 stolen of 2 x 40320, timing 32.
    const AttributsElement *a = GetAttributsElementIndex(p, notes[0]);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->chiffres[0].utilise, 1);
    EXPECT_EQ(a->chiffres[0].numero, 2) << "D5 over C5";
    EXPECT_EQ(a->chiffres[1].numero, 4) << "E5 over C5";
    EXPECT_EQ(a->chiffres[2].utilise, 0);
    EXPECT_EQ(a->reglagesChiffrage, 32);
    EXPECT_EQ(a->reglagesChiffrage2[3], 1) << "the group's slash";
    // Half of the half note before it: 40320 of 40320, timing 512.
    a = GetAttributsElementIndex(p, notes[2]);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->chiffres[0].numero, -1) << "B4 under C5";
    EXPECT_EQ(a->reglagesChiffrage, 512);
    // The 8va line: E5 and G5 are written E4 and G4; the C after it stays.
    EXPECT_EQ(e[notes[3]].hauteur, 64);
    EXPECT_EQ(e[notes[4]].hauteur, 67);
    EXPECT_EQ(e[notes[5]].hauteur, 72);
    // They still play where the file put them: E5, G5, then C5.
    EXPECT_EQ(e[notes[0]].hauteurCreation, 72);
    EXPECT_EQ(e[notes[3]].hauteurCreation, 76);
    EXPECT_EQ(e[notes[4]].hauteurCreation, 79);
    EXPECT_EQ(e[notes[5]].hauteurCreation, 72);
}


// Voices numbered 1 and 5 (a piano's hands) make one staff each, not five;
// a direction of voice 5 reaches the left hand's staff.
TEST_F(MusicXML, VoiceNumbersMakeOneStaffPerVoiceUsed)
{
    const std::string mesure =
        "<attributes><divisions>1</divisions><staves>2</staves><clef number=\"1\"><sign>G</sign><line>2</line></clef>"
        "<clef number=\"2\"><sign>F</sign><line>4</line></clef></attributes>" +
        Note("C", 5, 4, "<voice>1</voice><staff>1</staff>") + "<backup><duration>4</duration></backup>" +
        "<direction><direction-type><dynamics><p/></dynamics></direction-type><voice>5</voice><staff>2</staff>"
        "</direction>" +
        Note("C", 3, 4, "<voice>5</voice><staff>2</staff>");
    ASSERT_EQ(Ouvre(Ecrit("mains.musicxml", Partie(Mesure(1, mesure)))), 1);
    ASSERT_EQ((*P())->nbPortees, 2);
    const EltPortee *d = (const EltPortee *)*(*Portee(0))->elements;
    const EltPortee *g = (const EltPortee *)*(*Portee(1))->elements;
    EXPECT_EQ(d[0].hauteur, 72);
    EXPECT_EQ(g[0].hauteur, 48);
    EXPECT_EQ((*Portee(0))->nbNuances, 0);
    EXPECT_EQ((*Portee(1))->nbNuances, 1);
}

// --- Lyrics and chord names at their notes ----------------------------------

namespace {

std::string Parole(const char *numero, int y, const char *syllabic, const char *texte)
{
    std::string s = "<lyric";
    if (numero)
        s += std::string(" number=\"") + numero + "\"";
    if (y)
        s += " default-y=\"" + std::to_string(y) + "\"";
    return s + "><syllabic>" + syllabic + "</syllabic><text>" + texte + "</text></lyric>";
}

// The item of a line, bar and verse, by its verse and times.
const char *BlocBarre(PorteeHdl portee, int16_t ligne, int16_t mesure, int16_t couplet)
{
    PartitionHdl p = (*portee)->partition;
    for (int16_t i = 0; (*portee)->textes && i < (*portee)->nbTextes; i++) {
        const TextePortee &t = ((const TextePortee *)*(*portee)->textes)[i];
        if (t.ligne == (uint32_t)ligne && t.couplet == couplet && t.texte &&
            GetMesureAuTemps(p, (uint32_t)t.debut) == mesure)
            return *t.texte;
    }
    return "";
}

std::string TexteBarre(PorteeHdl portee, int16_t ligne, int16_t mesure, int16_t couplet)
{
    return GetTexteBrut(BlocBarre(portee, ligne, mesure, couplet));
}

} // namespace

TEST_F(MusicXML, LyricsTakeTheirVerseByHeightTheirNoteSlotAndTheirLook)
{
    // Verse 1 at -80 tenths, verse 2 at -110; the second note's verse-2
    // syllable is numbered 1 but lies at verse 2's height. The third note
    // has no verse-2 syllable inside "morn-ing"; the last note's lyric is
    // not printed.
    const std::string d = "<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
                          "</attributes>";
    const std::string mesure =
        d + Note("C", 5, 1, Parole("1", -80, "begin", "Hel") + Parole("2", -110, "single", "Good")) +
        Note("D", 5, 1, Parole("1", -80, "end", "lo") + Parole("1", -110, "begin", "morn")) +
        Note("E", 5, 1, Parole("1", -80, "single", "my dear")) +
        "<note print-lyric=\"no\"><pitch><step>F</step><octave>5</octave></pitch><duration>1</duration>" +
        Parole("1", -80, "single", "world") + Parole("2", -110, "end", "ing") + "</note>";
    ASSERT_EQ(Ouvre(Ecrit("couplets.musicxml", Partie(Mesure(1, mesure)))), 1) << GetDernierRapportErreur();
    PorteeHdl p = Portee(0);
    ASSERT_TRUE((*p)->ligneParolesPresente);
    EXPECT_EQ(TexteBarre(p, 1, 0, 0), "Hel-lo my^dear world ");
    EXPECT_EQ(TexteBarre(p, 1, 0, 1), "Good morn--ing ") << "the gap inside the word is a hyphen";
    EXPECT_GE((*p)->ligneTexte1.nbRangees, 2);
    // The unprinted syllable is stored in white, the others in black.
    const char *bloc = BlocBarre(p, 1, 0, 0);
    const std::string brut = GetTexteBrut(bloc);
    StyleTexte style;
    ASSERT_TRUE(GetStyleTexteData(bloc, (int32_t)brut.find("world"), &style));
    EXPECT_EQ(style.couleur.red, 65535);
    EXPECT_EQ(style.couleur.blue, 65535);
    ASSERT_TRUE(GetStyleTexteData(bloc, 0, &style));
    EXPECT_EQ(style.couleur.red, 0);
}

TEST_F(MusicXML, LyricNumbersOutOfRangeAndLyricsWithoutSyllabicLeaveNoRowsOrSyllables)
{
    const std::string d = "<attributes><divisions>1</divisions></attributes>";
    const std::string mesure = d + Note("C", 5, 2, Parole("1000000", 0, "single", "far")) +
                               Note("D", 5, 2, "<lyric number=\"1\"><text>bare</text></lyric>");
    ASSERT_EQ(Ouvre(Ecrit("loin.musicxml", Partie(Mesure(1, mesure)))), 1) << GetDernierRapportErreur();
    PorteeHdl p = Portee(0);
    EXPECT_EQ(TexteBarre(p, 1, 0, 255), "far ") << "the number is clamped to 256 verses";
    EXPECT_LE((*p)->ligneTexte1.nbRangees, 256);
    EXPECT_EQ(TexteBarre(p, 1, 0, 0), "");
}

TEST_F(MusicXML, ChordNamesTakeTheSixteenthPlaceOfTheirBeat)
{
    // C on beat 1 and G on beat 3 of bar 1; F on beat 2 of bar 2.
    const std::string d = "<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
                          "</attributes>";
    auto accord = [](const char *racine) {
        return std::string("<harmony><root><root-step>") + racine + "</root-step></root><kind>major</kind></harmony>";
    };
    const std::string source =
        Partie(Mesure(1, d + accord("C") + Note("C", 5, 1) + Note("D", 5, 1) + accord("G") + Note("E", 5, 2)) +
               Mesure(2, Note("C", 5, 1) + accord("F") + Note("F", 5, 3)));
    ASSERT_EQ(Ouvre(Ecrit("places.musicxml", source)), 1) << GetDernierRapportErreur();
    PorteeHdl p = Portee(0);
    ASSERT_TRUE((*p)->ligneTexte2Presente);
    EXPECT_EQ((*p)->ligneTexte2.valeur32, 1);
    EXPECT_EQ((*p)->ligneTexte2.valeur16, 16);
    EXPECT_EQ(TexteBarre(p, 2, 0, 0), "C        G");
    EXPECT_EQ(TexteBarre(p, 2, 1, 0), "    F");
}

// A user who names notes with syllables reads the roots so; the rest of the
// name, the bass included, stays as the file spells it.
TEST_F(MusicXML, ChordRootsTakeTheUsersNoteNames)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    Prefs.NoteAmericaine = 0;
    const struct {
        const char *nom, *attendu;
    } cas[] = {{"C", "Do"}, {"Bb7-9", "Sib7-9"}, {"Cm/Eb", "Dom/Eb"}, {"F#6", "Fa#6"}, {"Gsus4", "Solsus4"}, {"", ""},
               {"H7", "H7"}};
    for (const auto &c : cas) {
        char nom[kTailleNomAccordMusicXML];
        snprintf(nom, sizeof nom, "%s", c.nom);
        NommeRacineAccordMusicXML(nom, sizeof nom);
        EXPECT_STREQ(nom, c.attendu) << c.nom;
    }

    const std::string source =
        Partie(Mesure(1, "<attributes><divisions>1</divisions><time><beats>2</beats><beat-type>4</beat-type></time>"
                         "</attributes><harmony><root><root-step>E</root-step><root-alter>-1</root-alter></root>"
                         "<kind>minor</kind></harmony>" +
                             Note("C", 5, 2)));
    ASSERT_EQ(Ouvre(Ecrit("syllabes.musicxml", source)), 1) << GetDernierRapportErreur();
    EXPECT_EQ(TexteBarre(Portee(0), 2, 0, 0), "Mibm");
    EXPECT_EQ(Prefs.NoteAmericaine, 0);

    Prefs.NoteAmericaine = 1;
    ASSERT_EQ(Ouvre(Ecrit("lettres.musicxml", source)), 1) << GetDernierRapportErreur();
    EXPECT_EQ(TexteBarre(Portee(0), 2, 0, 0), "Ebm");
}

// A two-part piece written by hand (tests/fixtures/musicxml/duo.musicxml):
// violin and cello in G major, 4/4, changing to F major and 3/4 in bar 3;
// beamed and slurred eighths, ties, a crescendo, p, mf and f, one verse.
TEST_F(MusicXML, ATwoPartPieceOpensWithItsTiesSlursBeamsLyricsDynamicsAndChanges)
{
    const char *source = getenv("BREVANO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(Ouvre(std::string(source) + "/tests/fixtures/musicxml/duo.musicxml"), 1) << GetDernierRapportErreur();
    EXPECT_EQ(Dump(), "bar 0: 161280 ticks 4/4\n"
                      "bar 1: 161280 ticks 4/4\n"
                      "bar 2: 120960 ticks 3/4\n"
                      "bar 3: 120960 ticks 3/4\n"
                      "staff 0 \"Violin\": 67@0/20160~ 69@20160/20160 71@40320/20160 72@60480/20160 74@80640/80640~ "
                      "74@161280/40320 78@201600/40320s1 76@241920/40320 74@282240/40320 72@322560/40320 "
                      "70@362880/40320s3 69@403200/40320 65@443520/120960\n"
                      "  line 1 bar 0 verse 0: \"Sing-ing a long song \"\n"
                      "  line 1 bar 1 verse 0: \" of bright days \"\n"
                      "  line 1 bar 2 verse 0: \"and the night \"\n"
                      "  line 1 bar 3 verse 0: \"ends \"\n"
                      "staff 1 \"Cello\": 43@0/161280~ 43@161280/80640 50@241920/80640 53@322560/80640~ "
                      "48@403200/40320 41@443520/120960\n"
                      "title 0: \"Evening Duo\"\n"
                      "title 1: \"Brevano Tests\"\n"
                      "title 2: \"\"\n");
    PorteeHdl violon = Portee(0), violoncelle = Portee(1);
    const EltPortee *v = (const EltPortee *)*(*violon)->elements;
    // The slur joins the first and the fourth eighth; the tie the two D.
    const uint32_t arc = GetNumeroLienDebut(violon, 0, nullptr, kLienArc);
    EXPECT_NE(arc, 0u);
    EXPECT_EQ(GetNumeroLienFin(violon, 3, nullptr, kLienArc), arc);
    const uint32_t tie = GetNumeroLienDebut(violon, 4, nullptr, kLienArc);
    EXPECT_NE(tie, 0u);
    EXPECT_EQ(GetNumeroLienFin(violon, 5, nullptr, kLienArc), tie);
    // Beamed to the next on the first three eighths only.
    for (int32_t i = 0; i < 4; i++)
        EXPECT_EQ((v[i].drapeaux & kDrapeauLie) != 0, i < 3) << "eighth " << i;
    // Stems the file leaves to the program follow the pitch: down from the
    // middle line up, up below it (G4 and A4 up, D5 and C5 down).
    const struct {
        PorteeHdl portee;
        int32_t i;
        bool bas;
    } hampes[] = {{violon, 4, true}, {violon, 6, true}, {violon, 9, true}, {violon, 11, false},
                  {violon, 12, false}, {violoncelle, 1, false}, {violoncelle, 3, true}};
    for (const auto &h : hampes) {
        const EltPortee &e = ((const EltPortee *)*(*h.portee)->elements)[h.i];
        EXPECT_EQ((e.drapeaux & kDrapeauHampeBas) != 0, h.bas) << "pitch " << e.hauteur << " at " << h.i;
    }
    // G major, then F major from bar 2, on both staves.
    Tonalite t;
    for (PorteeHdl p : {violon, violoncelle}) {
        GetTonalitePortee(p, 1, &t);
        EXPECT_EQ(t.alterations[3], 1) << "F sharp";
        EXPECT_EQ(t.alterations[6], 0);
        GetTonalitePortee(p, 2, &t);
        EXPECT_EQ(t.alterations[3], 0);
        EXPECT_EQ(t.alterations[6], 3) << "B flat";
    }
    // Dynamics at their times: p, the crescendo over bar 1 and f on the
    // violin; mf on the cello.
    std::string nuances;
    for (PorteeHdl p : {violon, violoncelle}) {
        for (int16_t i = 0; i < GetNbDynamiquesPortee(p); i++) {
            const DynamiquePortee *d = GetDynamiquePortee(p, i);
            nuances += std::to_string(d->genre) + "@" + std::to_string(d->debut);
            if (d->genre == 1)
                nuances += "-" + std::to_string(d->fin);
            nuances += " ";
        }
        nuances += "| ";
    }
    EXPECT_EQ(nuances, "5@0 1@161280-282240 8@322560 | 7@0 | ") << "p, crescendo, f | mf";
    // The violin's lyrics row lies under its p (its bottom is in eighths of
    // a space below the bottom line), not across it.
    const DynamiquePortee *p = GetDynamiquePortee(violon, 0);
    EXPECT_GE((*violon)->positionParoles, (*violon)->ligneBase + p->bas * (*violon)->interligneNonEchelle / 8)
        << "lyrics at " << (*violon)->positionParoles << ", the p down to " << p->bas;
}

// A file without system layout: the first system is indented for the
// widest staff name, as the page view writes it.
TEST_F(MusicXML, TheFirstSystemIsIndentedForTheStaffNames)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    const char *source = getenv("BREVANO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(Ouvre(std::string(source) + "/tests/fixtures/musicxml/duo.musicxml"), 1) << GetDernierRapportErreur();
    const ReglagesPartition *r = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    ASSERT_NE(r, nullptr);
    // The indent is in tenths of a millimetre at the page's scale.
    const double retrait = r->retraitPremier * (double)GetResolution() / (254.0 * r->echelle);
    for (int16_t i = 0; i < 2; i++) {
        StyleTexte style = (*Portee(i))->styleNom;
        style.taille = (int16_t)EchelleTaillePortee(P(), style.taille);
        const char *nom = (*Portee(i))->nom;
        uint16_t w = 0, h = 0;
        MesureTexteStyleDansPort(nom, (int32_t)strlen(nom), &style, &w, &h, true);
        EXPECT_GT(w, 0) << nom;
        EXPECT_GE(retrait + 1, (double)w) << nom;
    }
    EXPECT_LT(retrait, 200) << "not wider than the names ask";
}

// --- Placement once the bars are laid out --------------------------------------

// A piano part (two staves under a brace) and a flute: dynamics above and
// below each piano staff, one under the flute.
TEST_F(MusicXML, DynamicsActOnTheirStaffOrOnTheBraceTheyStandIn)
{
    auto nuance = [](int portee, const char *placement, const char *genre) {
        return std::string("<direction placement=\"") + placement + "\"><direction-type><dynamics><" + genre +
               "/></dynamics></direction-type><staff>" + std::to_string(portee) + "</staff></direction>";
    };
    const std::string source =
        "<score-partwise><part-list>"
        "<score-part id=\"P1\"><part-name>Piano</part-name></score-part>"
        "<score-part id=\"P2\"><part-name>Flute</part-name></score-part></part-list>"
        "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions><staves>2</staves>"
        "<time><beats>4</beats><beat-type>4</beat-type></time>"
        "<clef number=\"1\"><sign>G</sign><line>2</line></clef><clef number=\"2\"><sign>F</sign><line>4</line></clef>"
        "</attributes>" +
        nuance(1, "above", "f") + nuance(1, "below", "p") + nuance(2, "above", "mf") + nuance(2, "below", "pp") +
        Note("C", 5, 4, "<staff>1</staff>") + "<backup><duration>4</duration></backup>" +
        Note("C", 3, 4, "<staff>2</staff>") + "</measure></part>"
        "<part id=\"P2\"><measure number=\"1\"><attributes><divisions>1</divisions></attributes>" +
        nuance(1, "below", "ff") + Note("G", 5, 4) + "</measure></part></score-partwise>";
    ASSERT_EQ(Ouvre(Ecrit("piano.musicxml", source)), 1) << GetDernierRapportErreur();
    ASSERT_EQ((*P())->nbPortees, 3);
    std::string modes;
    for (int16_t k = 0; k < 3; k++) {
        for (int16_t i = 0; i < GetNbDynamiquesPortee(Portee(k)); i++) {
            const DynamiquePortee *d = GetDynamiquePortee(Portee(k), i);
            modes += std::to_string(d->genre) + ":" + std::to_string(d->mode) + " ";
        }
        modes += "| ";
    }
    // Above the right hand and below the left hand a mark is the staff's
    // own (1); between the hands it acts on both (2).
    EXPECT_EQ(modes, "8:1 5:2 | 7:2 4:1 | 9:1 | ");
}

// tests/fixtures/musicxml/lanterne.musicxml: a voice with words and one
// verse, four eighths and a half note in the odd bars, two half notes in
// the even ones, over a bass in whole notes.
TEST_F(MusicXML, SyllablesOnShortNotesWidenTheirBarsAndWordsEndWhereTheirTextEnds)
{
    // Texts measure with real fonts.
    UsePrivateFontConfig();
    TeloGetFontList();
    const char *source = getenv("BREVANO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(Ouvre(std::string(source) + "/tests/fixtures/musicxml/lanterne.musicxml"), 1)
        << GetDernierRapportErreur();
    PartitionHdl p = P();
    PorteeHdl voix = Portee(0);
    const EltMesure *table = (const EltMesure *)*(*p)->tablesMesures[0];
    // The eighths' bars widen; the half notes have room as they stand.
    EXPECT_GT(table[0].espacement, 1000);
    EXPECT_GT(table[2].espacement, 1000);
    EXPECT_EQ(table[1].espacement, 1000);
    EXPECT_EQ(table[3].espacement, 1000);
    // Each syllable of bar 0 ends, with its hyphen, before the next one
    // begins, wherever the line's justification puts them.
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(CreePortMesure());
    const TextePortee &paroles = ((const TextePortee *)*(*voix)->textes)[0];
    // Set again at each measure: placing a time may lay the bars out in
    // this port.
    auto largeur = [&](const char *texte) {
        SetPoliceMusiqueTaille(paroles.style.police, paroles.style.taille);
        TextFace(0);
        return EchelleTaillePortee(p, (int32_t)UTFTextWidth(qd.thePort, texte, 0, (int32_t)strlen(texte)));
    };
    const uint8_t justification = (*voix)->ligneTexte1.octet1;
    auto etendue = [&](int32_t i, const char *texte, int32_t *gauche, int32_t *droite) {
        const int32_t x = TempsVersPositionX(p, GetTempsElement(voix, i)), w = largeur(texte);
        *gauche = justification == 0 ? x : justification == 255 ? x - w : x - w / 2;
        *droite = *gauche + w;
    };
    const char *syllabes[] = {"Lan", "terns", "glow", "ing"};
    const bool tirets[] = {true, false, true};
    for (int32_t i = 0; i < 3; i++) {
        int32_t g1, d1, g2, d2;
        etendue(i, syllabes[i], &g1, &d1);
        etendue(i + 1, syllabes[i + 1], &g2, &d2);
        EXPECT_LT(d1 + (tirets[i] ? largeur("-") : 0), g2) << syllabes[i] << " meets " << syllabes[i + 1];
    }
    // The words: "dolce" at the start, "poco rit." in bar 4 (0-based), on
    // the voice; "marcato" on the bass. Each ends where its text does.
    std::vector<std::string> mots;
    for (int16_t k = 0; k < 2; k++)
        for (int16_t i = 0; i < (*Portee(k))->nbTextes; i++) {
            const TextePortee &t = ((const TextePortee *)*(*Portee(k))->textes)[i];
            if (t.ligne != 0 || !t.texte)
                continue;
            const std::string texte = GetTexteBrut(*t.texte);
            mots.push_back(std::to_string(k) + ":" + texte + "@" + std::to_string(GetMesureAuTemps(p, t.debut)));
            SetPoliceMusiqueTaille(t.style.police, t.style.taille);
            TextFace((int16_t)(t.style.face & 0x7F));
            const int32_t largeur =
                EchelleTaillePortee(p, (int32_t)UTFTextWidth(qd.thePort, texte.c_str(), 0, (int32_t)texte.size()));
            const int32_t etendue = TempsVersPositionX(p, (uint32_t)t.fin) - TempsVersPositionX(p, (uint32_t)t.debut);
            EXPECT_GE(etendue, largeur) << texte;
            EXPECT_LE(etendue, largeur + EchelleTaillePortee(p, 8) + 4) << texte;
            EXPECT_EQ(t.style.taille, 10) << texte << ": the word font of the defaults";
        }
    _SetPort(avant);
    EXPECT_EQ(mots, (std::vector<std::string>{"0:dolce@0", "0:poco rit.@4", "1:marcato@4"}));
    EXPECT_EQ(doc->modifie, 0) << "an opened file is not a changed one";
}

// tests/fixtures/musicxml/veilleur.musicxml: credits as a score writer
// exports them, 10 mm margins on an A4 sheet: a title at the top, a
// subtitle, the composer right-justified and the lyricist left-justified
// on one baseline, the rights at the foot (a credit, and the file's
// "rights", which differ).
TEST_F(MusicXML, CreditsTakeTheirMeasuredPlaceOnThePageAndInTheTitleBlocks)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    const char *source = getenv("BREVANO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(Ouvre(std::string(source) + "/tests/fixtures/musicxml/veilleur.musicxml"), 1)
        << GetDernierRapportErreur();
    const TexteTitre *titres = doc->natif.titres;
    EXPECT_STREQ(titres[0].texte, "The Night Watchman");
    EXPECT_STREQ(titres[1].texte, "A. Composer");
    EXPECT_STREQ(titres[2].texte, "a round for the evening");
    EXPECT_EQ(titres[0].style.taille, 22);
    EXPECT_EQ(titres[1].justification, 255);
    EXPECT_EQ(titres[2].justification, 1) << "the subtitle keeps its credit's centring";

    // The lyricist stays a page text, boxed by its measured text: its box
    // starts at the left margin and ends on the baseline 27.6 mm down.
    ASSERT_EQ(GetNbObjetsPage(P()), 1);
    const ObjetPage *o = (const ObjetPage *)*(*P())->objetsPage;
    const ObjetPage &poete = o[0];
    EXPECT_EQ(std::string((const char *)*poete.donnees), "Words: B. Poet");
    EXPECT_NEAR(poete.rect.left, 100, 1);
    EXPECT_NEAR(poete.rect.bottom, 276, 1);
    const int largeur = poete.rect.right - poete.rect.left, hauteur = poete.rect.bottom - poete.rect.top;
    // 14 characters at 11 points: some 20 to 30 mm wide, a line high.
    EXPECT_GT(largeur, 180);
    EXPECT_LT(largeur, 320);
    EXPECT_GT(hauteur, 30);
    EXPECT_LT(hauteur, 60);
    // The rights text is the footer's, at its credit's size, in place of
    // the default notice: placed where the file's page had it, it would
    // stand on this layout's music.
    for (int i = 0; i < kNbReglagesPage; i++) {
        EXPECT_STREQ(doc->natif.reglages[i].basDePage.commandes[1], "Public domain, 2026") << i;
        EXPECT_EQ(doc->natif.reglages[i].basDePage.styles[1].taille, 9) << i;
    }

    // The title blocks are placed where their credits stood: the title's
    // top at the top margin, the composer's right edge at the right margin
    // and its top where the lyricist's is, both sharing one baseline.
    const ReglagesPartition *r = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(titres[0].decalages[1], 0);
    EXPECT_NEAR(titres[0].decalages[0], 0, 1) << "centred on the sheet";
    EXPECT_NEAR(titres[1].decalages[0], 0, 2);
    EXPECT_NEAR(titres[1].decalages[1], poete.rect.top - r->marges[1], 2);
    EXPECT_GT(titres[2].decalages[1], titres[0].decalages[1] + 60) << "the subtitle clear under the title";
    EXPECT_EQ(titres[1].decalages[2], titres[1].decalages[0]);
    EXPECT_EQ(titres[1].decalages[3], titres[1].decalages[1]);
}

// A score writer's file that fills its first page, its rights text given
// twice as such a writer gives it: in "identification" and again as a
// credit without a type, at the foot of its own page. The rights print in
// the footer of every page, both lines of it, below the last system: not
// on the music, which this layout sets with other margins than the file's
// page. Without the credit the file's "rights" text goes there.
TEST_F(MusicXML, TheRightsTextPrintsInTheFooterBelowTheMusic)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    std::string mesures;
    for (int m = 1; m <= 64; m++) {
        std::string contenu;
        if (m == 1)
            contenu = "<attributes><divisions>1</divisions><key><fifths>0</fifths></key><time><beats>4</beats>"
                      "<beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>";
        for (int k = 0; k < 4; k++)
            contenu += Note(k % 2 ? "B" : "G", 4, 1, "<type>quarter</type>");
        mesures += Mesure(m, contenu);
    }
    const std::string credit =
        "<credit page=\"1\"><credit-words default-x=\"595\" default-y=\"113\" justify=\"center\" "
        "valign=\"bottom\" font-size=\"8\">Copyright \xC2\xA9 2011 A. Writer\nLicensed under CC BY 3.0"
        "</credit-words></credit>";
    const std::string debut =
        "<?xml version=\"1.0\"?>\n<score-partwise version=\"3.1\"><work><work-title>Long</work-title></work>"
        "<identification><rights>Copyright \xC2\xA9 2011 A. Writer\nLicensed under CC BY 3.0</rights>"
        "</identification><defaults><scaling><millimeters>7.05556</millimeters><tenths>40</tenths></scaling>"
        "<page-layout><page-height>1683.78</page-height><page-width>1190.55</page-width><page-margins "
        "type=\"both\"><left-margin>56.69</left-margin><right-margin>56.69</right-margin><top-margin>56.69"
        "</top-margin><bottom-margin>113.39</bottom-margin></page-margins></page-layout></defaults>";
    const std::string fin = "<part-list><score-part id=\"P1\"><part-name>Flute</part-name></score-part>"
                            "</part-list><part id=\"P1\">" + mesures + "</part></score-partwise>";
    for (const bool avecCredit : {true, false}) {
        SCOPED_TRACE(avecCredit ? "with its credit" : "without a credit");
        ASSERT_EQ(Ouvre(Ecrit("droits.musicxml", debut + (avecCredit ? credit : "") + fin)), 1)
            << GetDernierRapportErreur();
        EXPECT_EQ(GetNbObjetsPage(P()), 0) << "the rights text stands on the page, not in the footer";
        const EnteteBasDePage &pied = GetReglagesPartitionDocument(doc, kReglagesPrincipal)->basDePage;
        EXPECT_STREQ(pied.commandes[1], "Copyright \xC2\xA9 2011 A. Writer\rLicensed under CC BY 3.0");
        EXPECT_EQ(pied.styles[1].taille, avecCredit ? 8 : 9);
        CalculeMiseEnPageDocument(doc);
        ASSERT_GE(GetNbPages(P()), 2) << "the music fills its first page";
        for (int16_t n = 0; n < 2; n++) {
            PageMiseEnPage *page = GetPageMiseEnPage(P(), n);
            ASSERT_NE(page, nullptr);
            int32_t basMusique = -1;
            const ElementPageMep *piedPage = nullptr;
            for (int16_t k = 0; k < GetNbElementsPage(page); k++) {
                const ElementPageMep *e = GetElementPage(page, k);
                if (e->genre == kElementSysteme)
                    basMusique = std::max<int32_t>(basMusique, e->rectLayout.bottom);
                else if (e->genre == kElementBasDePage)
                    piedPage = e;
            }
            ASSERT_NE(piedPage, nullptr) << "page " << n + 1;
            if (n == 0) {
                EXPECT_GT(basMusique, page->contenu.bottom - 60) << "the first page is full";
            }
            EXPECT_GT(piedPage->rectLayout.top, basMusique) << "page " << n + 1;
            EXPECT_GE(piedPage->rectLayout.top, page->contenu.bottom) << "page " << n + 1;
            // Two lines of 8 or 9 points (in units of the page scale).
            const int hauteur = piedPage->rectLayout.bottom - piedPage->rectLayout.top;
            EXPECT_GE(hauteur, 18) << "page " << n + 1;
            EXPECT_LE(hauteur, 30) << "page " << n + 1;
        }
    }
}

// Twelve bars of quarters, widths as a score writer gives them (a wider
// first bar of each system) and new systems at bars 5 and 9: on the page
// the three systems of four bars stand as written, none broken again.
TEST_F(MusicXML, SystemsBreakOnThePageWhereTheFileBreaksThem)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    std::string mesures;
    for (int m = 1; m <= 12; m++) {
        std::string contenu;
        if (m == 1)
            contenu = "<attributes><divisions>1</divisions><key><fifths>-2</fifths></key><time><beats>4</beats>"
                      "<beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>";
        else if (m == 5 || m == 9)
            contenu = "<print new-system=\"yes\"/>";
        for (int k = 0; k < 4; k++)
            contenu += Note(k % 2 ? "B" : "G", 4, 1, "<type>quarter</type>");
        mesures += "<measure number=\"" + std::to_string(m) + "\" width=\"" + (m % 4 == 1 ? "300" : "230") + "\">" +
                   contenu + "</measure>";
    }
    const std::string source =
        "<?xml version=\"1.0\"?>\n<score-partwise version=\"3.1\"><defaults><scaling><millimeters>7.05556"
        "</millimeters><tenths>40</tenths></scaling><page-layout><page-height>1683.78</page-height><page-width>"
        "1190.55</page-width><page-margins type=\"both\"><left-margin>56.6929</left-margin><right-margin>56.6929"
        "</right-margin><top-margin>56.6929</top-margin><bottom-margin>113.386</bottom-margin></page-margins>"
        "</page-layout></defaults><part-list><score-part id=\"P1\"><part-name>Flute</part-name></score-part>"
        "</part-list><part id=\"P1\">" + mesures + "</part></score-partwise>";
    ASSERT_EQ(Ouvre(Ecrit("douze.musicxml", source)), 1) << GetDernierRapportErreur();
    ASSERT_EQ((*P())->nbMesures, 12);
    EXPECT_EQ(doc->modifie, 0) << "an opened file is not a changed one";
    CalculeMiseEnPageDocument(doc);
    std::vector<int> debuts;
    const EltMesure *t = (const EltMesure *)*(*P())->tablesMesures[0];
    for (int16_t b = 1; b < 12; b++)
        if (t[b].debutSysteme)
            debuts.push_back(b);
    EXPECT_EQ(debuts, (std::vector<int>{4, 8}));
    // The file's proportions hold, inside a system (the first bar wider)
    // and from one system to the next (equal widths stay equal).
    EXPECT_GT(GetEspacementMesure(P(), 4), GetEspacementMesure(P(), 5));
    EXPECT_EQ(GetEspacementMesure(P(), 5), GetEspacementMesure(P(), 6));
    EXPECT_EQ(GetEspacementMesure(P(), 1), GetEspacementMesure(P(), 5));
    EXPECT_EQ(GetEspacementMesure(P(), 0), GetEspacementMesure(P(), 8));
}

// The page setup works unscaled whatever resolution the caller has in
// force: douze.musicxml opened at 150 dpi gets the widths, staff sizes and
// spacing it gets at 72, and the caller's resolution comes back.
TEST_F(MusicXML, ThePageSetupIsTheSameWhateverResolutionIsInForce)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    const char *racine = getenv("BREVANO_SOURCE_DIR");
    ASSERT_NE(racine, nullptr);
    const std::string douze = std::string(racine) + "/tests/fixtures/musicxml/douze.musicxml";
    auto releve = [&](int16_t resolution) {
        const int16_t avant = GetResolution();
        SetResolution(resolution);
        std::string s;
        if (Ouvre(douze) != 1)
            return std::string("not opened");
        s += "resolution " + std::to_string(GetResolution()) + ":";
        for (int16_t b = 0; b < (*P())->nbMesures; b++)
            s += " " + std::to_string(GetEspacementMesure(P(), b));
        PorteeHdl p = Portee(0);
        s += " size " + std::to_string((*p)->taillePortee) + " spacing " + std::to_string((*p)->interligneLayout) + " H " +
             std::to_string(GetValeurEvth(p, kEvthHauteur, 4, 7)) + " M " +
             std::to_string(GetValeurEvth(p, kEvthDecalageSysteme, 0, 3));
        SetResolution(avant);
        return s;
    };
    const std::string a72 = releve(72), a150 = releve(150);
    EXPECT_EQ(a72.substr(a72.find(':')), a150.substr(a150.find(':')));
    EXPECT_EQ(a150.substr(0, a150.find(':')), "resolution 150") << "the caller's resolution comes back";
}

// A syllable sung over several notes (a melisma) has room up to the next
// note with words: its bar keeps its width, where a syllable on each of
// those short notes widens it.
TEST_F(MusicXML, ASyllableHeldOverAMelismaDoesNotWidenItsBar)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    auto syllabe = [](const char *syllabic, const char *texte) {
        return std::string("<lyric number=\"1\"><syllabic>") + syllabic + "</syllabic><text>" + texte +
               "</text></lyric>";
    };
    auto piece = [&](bool melisme) {
        std::string notes;
        const char *pas[] = {"G", "A", "B", "C"};
        for (int k = 0; k < 8; k++) {
            std::string mots;
            if (k == 0)
                mots = syllabe("begin", "Glo");
            else if (k == 7)
                mots = syllabe("end", "ria");
            else if (!melisme)
                mots = syllabe("middle", k % 2 ? "wwm" : "mmw");
            notes += Note(pas[k % 4], k == 3 ? 5 : 4, 1, "<type>eighth</type>" + mots);
        }
        return "<?xml version=\"1.0\"?>\n<score-partwise version=\"3.1\"><part-list><score-part id=\"P1\">"
               "<part-name>Voice</part-name></score-part></part-list><part id=\"P1\"><measure number=\"1\">"
               "<attributes><divisions>2</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
               "</attributes>" + notes + "</measure></part></score-partwise>";
    };
    ASSERT_EQ(Ouvre(Ecrit("melisme.musicxml", piece(true))), 1) << GetDernierRapportErreur();
    EXPECT_EQ(GetEspacementMesure(P(), 0), 1000) << "\"Glo-\" has six eighths of room";
    ASSERT_EQ(Ouvre(Ecrit("syllabes.musicxml", piece(false))), 1) << GetDernierRapportErreur();
    EXPECT_GT(GetEspacementMesure(P(), 0), 1000) << "a wide syllable on every eighth";
}

// tests/fixtures/musicxml/douze.musicxml: the file's distance from the
// top margin to the first system includes the title printed above it, so
// the first system's offset on the first page is less by the title's
// height and 7 mm; without a title it is the file's distance.
TEST_F(MusicXML, TheFirstSystemLeavesTheTitlesItsRoomOnce)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    const char *source = getenv("BREVANO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::string douze;
    {
        FILE *f = fopen((std::string(source) + "/tests/fixtures/musicxml/douze.musicxml").c_str(), "rb");
        ASSERT_NE(f, nullptr);
        char tampon[4096];
        for (size_t n; (n = fread(tampon, 1, sizeof tampon, f)) > 0;)
            douze.append(tampon, n);
        fclose(f);
    }
    auto decalage = [&](const std::string &texte) {
        EXPECT_EQ(Ouvre(Ecrit("haut.musicxml", texte)), 1) << GetDernierRapportErreur();
        return GetValeurEvth(Portee(0), kEvthDecalageSysteme, 0, 0);
    };
    const int32_t avecTitre = decalage(douze);
    std::string sans = douze;
    for (const char *balise : {"work", "credit"}) {
        const size_t a = sans.find(std::string("<") + balise), b = sans.find(std::string("</") + balise + ">");
        ASSERT_NE(a, std::string::npos);
        ASSERT_NE(b, std::string::npos);
        sans.erase(a, b + strlen(balise) + 3 - a);
    }
    const int32_t sansTitre = decalage(sans);
    // Some 25 mm (the file's 30 less the band over the staff) at 120 units
    // an inch.
    EXPECT_GT(sansTitre, 100);
    EXPECT_LE(sansTitre, 142);
    // A 22-point title is some 8 to 10 mm high: with the 7 mm, 15 to 17 mm.
    EXPECT_GE(sansTitre - avecTitre, 15 * 4);
    EXPECT_LE(sansTitre - avecTitre, 20 * 5);
    EXPECT_GE(avecTitre, 0);
}

// --- Pictures, lines and frames ----------------------------------------------

namespace {

const char kUnePartie[] = R"(  <part-list><score-part id="P1"><part-name>Voice</part-name></score-part></part-list>
  <part id="P1"><measure number="1">
    <attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time></attributes>
    %s<note><pitch><step>C</step><octave>5</octave></pitch><duration>4</duration><type>whole</type></note>
  </measure></part>
</score-partwise>
)";

std::string UnePartie(const std::string &avant, const std::string &direction = "")
{
    char texte[4096];
    snprintf(texte, sizeof texte, kUnePartie, direction.c_str());
    return "<?xml version=\"1.0\"?>\n<score-partwise version=\"3.1\">\n" + avant + texte;
}

} // namespace

// One credit of two credit-words: one page text in two styled runs, the
// second bold and larger, its box measured over both.
TEST_F(MusicXML, ACreditOfSeveralWordsIsOnePageTextInStyledRuns)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    const std::string source = UnePartie(
        "  <credit page=\"1\"><credit-type>arranger</credit-type>"
        "<credit-words default-x=\"100\" default-y=\"300\" font-size=\"10\">Arranged by </credit-words>"
        "<credit-words font-size=\"14\" font-weight=\"bold\">Anna</credit-words></credit>\n"
        "  <credit page=\"1\"><credit-words default-x=\"100\" default-y=\"300\" font-size=\"10\">Arranged by "
        "</credit-words></credit>\n");
    ASSERT_EQ(Ouvre(Ecrit("runs.musicxml", source)), 1) << GetDernierRapportErreur();
    ASSERT_EQ(GetNbObjetsPage(P()), 2);
    const ObjetPage *o = (const ObjetPage *)*(*P())->objetsPage;
    const char *texte = (const char *)*o[0].donnees;
    ASSERT_TRUE(IsTexteStyle(texte));
    EXPECT_STREQ(GetTexteBrut(texte), "Arranged by Anna");
    StyleTexte premier = {}, second = {};
    ASSERT_TRUE(GetStyleTexteData(texte, 0, &premier));
    ASSERT_TRUE(GetStyleTexteData(texte, 13, &second));
    EXPECT_EQ(premier.taille, 10);
    EXPECT_EQ(second.taille, 14);
    EXPECT_EQ(second.face & 1, 1) << "bold";
    EXPECT_EQ(premier.face & 1, 0);
    // Wider than the first words alone, and as tall as the larger run.
    EXPECT_GT(o[0].rect.right - o[0].rect.left, o[1].rect.right - o[1].rect.left + 40);
    EXPECT_GT(o[0].rect.bottom - o[0].rect.top, o[1].rect.bottom - o[1].rect.top);
}

// A document shown at another zoom stores its page texts at sizes divided
// by it: the credits of veilleur.musicxml (scaled 7.06 mm per 40 tenths)
// at half and at twice the size, their runs too.
TEST_F(MusicXML, CreditSizesAreDividedByTheDocumentsZoom)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    const char *racine = getenv("BREVANO_SOURCE_DIR");
    ASSERT_NE(racine, nullptr);
    const std::string veilleur = std::string(racine) + "/tests/fixtures/musicxml/veilleur.musicxml";
    const std::string runs = Ecrit("runs.musicxml", UnePartie("  <credit page=\"1\"><credit-type>arranger</credit-type>"
                                                              "<credit-words default-x=\"100\" default-y=\"300\" "
                                                              "font-size=\"10\">Arranged by </credit-words>"
                                                              "<credit-words font-size=\"14\">Anna</credit-words>"
                                                              "<credit-words>!</credit-words></credit>\n"));
    auto ouvreAuZoom = [&](const std::string &chemin, float zoom) {
        if (doc)
            LibereDocumentNatif(doc);
        doc = AlloueDocument();
        doc->zoomFenetre = zoom;
        RemetAZeroRapportsErreurs();
        return OuvreDocumentParType(doc, chemin.c_str(), -1, false, kTypeDetecte, 0, true, true);
    };
    struct {
        float zoom;
        int16_t titre, droits, premier, second, suite;
    } cas[] = {{1.0f, 22, 9, 10, 14, 10}, {0.5f, 44, 18, 20, 28, 20}, {2.0f, 11, 5, 5, 7, 5}};
    for (const auto &c : cas) {
        ASSERT_EQ(ouvreAuZoom(veilleur, c.zoom), 1) << GetDernierRapportErreur();
        EXPECT_EQ(doc->natif.titres[0].style.taille, c.titre) << "the title at zoom " << c.zoom;
        // The rights credit went into the footers, at its size so divided.
        ASSERT_EQ(GetNbObjetsPage(P()), 1);
        EXPECT_EQ(GetReglagesPartitionDocument(doc, kReglagesPrincipal)->basDePage.styles[1].taille, c.droits)
            << "the rights at " << c.zoom;

        ASSERT_EQ(ouvreAuZoom(runs, c.zoom), 1) << GetDernierRapportErreur();
        ASSERT_EQ(GetNbObjetsPage(P()), 1);
        const ObjetPage *o = (const ObjetPage *)*(*P())->objetsPage;
        const char *texte = (const char *)*o[0].donnees;
        ASSERT_TRUE(IsTexteStyle(texte));
        StyleTexte premier = {}, second = {}, suite = {};
        ASSERT_TRUE(GetStyleTexteData(texte, 0, &premier));
        ASSERT_TRUE(GetStyleTexteData(texte, 13, &second));
        ASSERT_TRUE(GetStyleTexteData(texte, 16, &suite));
        EXPECT_EQ(o[0].style.taille, c.premier) << c.zoom;
        EXPECT_EQ(premier.taille, c.premier) << c.zoom;
        EXPECT_EQ(second.taille, c.second) << c.zoom;
        EXPECT_EQ(suite.taille, c.suite) << "a run without a size has the first one's, at " << c.zoom;
    }
}

TEST_F(MusicXML, PicturesLinesAndFramesBecomePageObjects)
{
    // A 4 x 4 grey picture (levels 0, 16 ... 240) in a stored "zip" block:
    // both lengths 16, then the bytes.
    const std::string source =
        UnePartie("  <picture page=\"1\" source-width=\"4\" source-height=\"4\" colorbits=\"8bitgray\" x-size=\"40\" "
                  "y-size=\"40\" default-x=\"100\" default-y=\"1500\" packing=\"zip\" packedsize=\"24\">\n"
                  "    AAAAEAAAABAAECAwQFBgcICQoLDA0ODw\n  </picture>\n"
                  "  <picture source-width=\"4\" source-height=\"4\" colorbits=\"8bitgray\" packing=\"lzw\" "
                  "packedsize=\"24\">AAAAEAAAABAAECAwQFBgcICQoLDA0ODw</picture>\n"
                  "  <picture source-width=\"4\" source-height=\"4\" colorbits=\"8bitgray\" packing=\"zip\" "
                  "packedsize=\"2000000000\">AAAA</picture>\n"
                  "  <graphic-line x-start=\"10\" y-start=\"10\" x-end=\"10\" y-end=\"50\" width=\"5\" color=\"#FF0000\"/>\n"
                  "  <graphic-line page=\"2\" x-start=\"10\" y-start=\"10\" x-end=\"90\" y-end=\"10\"/>\n"
                  "  <graphic-line x-start=\"10\" y-start=\"10\" x-end=\"90\" y-end=\"30\"/>\n"
                  "  <graphic-frame x-start=\"20\" y-start=\"20\" x-end=\"60\" y-end=\"40\" mode=\"fill\"/>\n"
                  "  <graphic-frame x-start=\"20\" y-start=\"20\" x-end=\"60\" y-end=\"40\"/>\n");
    ASSERT_EQ(Ouvre(Ecrit("dessins.musicxml", source)), 1) << GetDernierRapportErreur();
    ASSERT_EQ(GetNbObjetsPage(P()), 6) << "the unknown packing and the packed size beyond the text add nothing";
    const ObjetPage *o = (const ObjetPage *)*(*P())->objetsPage;
    std::string genres;
    for (int i = 0; i < 6; i++)
        genres += std::to_string(o[i].genre) + "p" + std::to_string(o[i].numeroPage) + " ";
    EXPECT_EQ(genres, "1p0 10p0 9p1 11p0 4p0 3p0 ");
    // The picture: PNG bytes, 40 tenths at the default 0.15 mm a tenth.
    EXPECT_EQ(o[0].formatImage, 3u);
    EXPECT_EQ(o[0].rect.right - o[0].rect.left, 60);
    EXPECT_EQ(o[0].rect.bottom - o[0].rect.top, 60);
    // The vertical line keeps its direction: from 10 tenths above the
    // bottom up to 50.
    EXPECT_EQ(o[1].rect.left, o[1].rect.right);
    EXPECT_EQ(o[1].rect.top - o[1].rect.bottom, 60);
    RGBColor rouge = {0xFF00, 0, 0};
    EXPECT_EQ(o[1].couleur, CvtRGBEnIndexProche(&rouge));
    EXPECT_EQ(o[1].epaisseur, 2) << "5 tenths at 0.15 mm, in points as the page view draws it";
    EXPECT_EQ(o[2].epaisseur, 1) << "no width: the thinnest line";

    ASSERT_NE(o[0].donnees, nullptr);
    const std::string png(*o[0].donnees, (size_t)GetTailleHandle(o[0].donnees));
    const std::string chemin = Ecrit("picture.png", png);
    int statut = -1;
    const std::string verdict = RunProgram({"pngcheck", chemin}, &statut, 30000);
    EXPECT_EQ(statut, 0) << verdict;
    // Grey level g shows as 255 - g: (1, 0) holds 16, (3, 3) 240.
    const std::string pixels = RunProgram({"convert", chemin, "-colorspace", "gray", "-depth", "8", "txt:-"}, &statut, 30000);
    EXPECT_NE(pixels.find("1,0: (239"), std::string::npos) << pixels;
    EXPECT_NE(pixels.find("3,3: (15"), std::string::npos) << pixels;

    // A saved score keeps the bytes, not the rendering: the page view makes
    // the picture again from them, 4 x 4 as it was.
    ObjetPage *image = &((ObjetPage *)*(*P())->objetsPage)[0];
    LibereImageObjetPage(image);
    ASSERT_EQ(image->image, nullptr);
    PrepareImageObjetPage(image);
    ASSERT_NE(image->image, nullptr) << "the picture shows as an empty crossed box";
    Rect r;
    TeloGetPortRectOffscreen(image->image, &r);
    EXPECT_EQ(r.right - r.left, 4);
    EXPECT_EQ(r.bottom - r.top, 4);
}

TEST_F(MusicXML, CreditAndDirectionImagesComeFromTheirArchiveEntries)
{
    const std::string score = UnePartie(
        "  <credit page=\"1\"><credit-image source=\"images/logo.png\" type=\"image/png\" default-x=\"100\" "
        "default-y=\"1000\"/></credit>\n",
        "<direction><direction-type><image source=\"images/logo.png\" type=\"image/png\"/></direction-type></direction>\n    ");
    // A 100 x 40 PNG beside the score in the archive.
    const std::string archive = TestPath("image.mxl");
    Ecrit("image.mxl.src", score);
    Python("import sys, zipfile, zlib, struct\n"
           "def chunk(t, d):\n"
           "    return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)\n"
           "rows = b''.join(b'\\x00' + b'\\x80' * 300 for _ in range(40))\n"
           "png = b'\\x89PNG\\r\\n\\x1a\\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 100, 40, 8, 2, 0, 0, 0))\n"
           "png += chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b'')\n"
           "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
           "    z.writestr('META-INF/container.xml', '<container><rootfiles>"
           "<rootfile full-path=\"score.xml\"/></rootfiles></container>')\n"
           "    z.writestr('score.xml', open(sys.argv[1] + '.src', 'rb').read())\n"
           "    z.writestr('images/logo.png', png)\n",
           archive);
    ASSERT_EQ(Ouvre(archive), 1) << GetDernierRapportErreur();
    PorteeHdl p = Portee(0);
    ASSERT_EQ(GetNbGraphiques(p), 1);
    const ObjetGraphique *g = GetGraphique(p, 0);
    EXPECT_EQ(g->genre, 3);
    // On the laid-out bar the picture spans its 100 pixels, a layout unit
    // a pixel at staff size 72, whatever the spacing of the bar.
    const int32_t etendue = TempsVersPositionX(P(), (uint32_t)g->fin) - TempsVersPositionX(P(), (uint32_t)g->debut);
    EXPECT_NEAR(etendue, EchelleTaillePortee(P(), 100), 1);
    EXPECT_EQ(g->bas - g->haut, 10) << "a quarter unit a pixel";
    ASSERT_NE(g->donnees, nullptr);
    EXPECT_EQ(GetTailleHandle(g->donnees) > 8 && memcmp(*g->donnees, "\x89PNG", 4) == 0, true);
    // The credit's picture on the first page: a pixel a tenth, 0.15 mm.
    ASSERT_EQ(GetNbObjetsPage(P()), 1);
    const ObjetPage *o = (const ObjetPage *)*(*P())->objetsPage;
    EXPECT_EQ(o->genre, (uint32_t)kObjetPageImage);
    EXPECT_EQ(o->formatImage, 3u);
    EXPECT_EQ(o->numeroPage, 0);
    EXPECT_EQ(o->rect.left, 150);
    EXPECT_EQ(o->rect.right - o->rect.left, 150);
    EXPECT_EQ(o->rect.bottom - o->rect.top, 60);

    // The same score as a plain file has no archive: no picture.
    ASSERT_EQ(Ouvre(Ecrit("image.musicxml", score)), 1) << GetDernierRapportErreur();
    EXPECT_EQ(GetNbGraphiques(Portee(0)), 0);
    EXPECT_EQ(GetNbObjetsPage(P()), 0);
}

// --- Chord diagrams ---------------------------------------------------------

namespace {

std::string Octets(const std::string &chemin)
{
    std::string s;
    FILE *f = fopen(chemin.c_str(), "rb");
    EXPECT_NE(f, nullptr) << chemin;
    for (int c; f && (c = fgetc(f)) != EOF;)
        s += (char)c;
    if (f)
        fclose(f);
    return s;
}

// A diagram's chord, fingering and anchor, as text.
std::string Diagramme(const DiagrammeAccord &d)
{
    char s[400];
    int n = snprintf(s, sizeof s, "%s root %d/%d steps %d %d %d %d neck %d at %d%+d..%d%+d marks \"%.6s\" fret %d:",
                     d.def.nom, d.def.Majeure, d.def.Alteration, d.def.Tierce, d.def.Cinquieme, d.def.Septieme,
                     d.def.Neuvieme, d.def.Nom, d.debut, d.decalageGauche, d.fin, d.decalageDroite, d.stringMarks,
                     d.position);
    for (int k = 0; k < d.fingerCount && k < kNbDoigtsDiagramme; k++)
        n += snprintf(s + n, sizeof s - (size_t)n, " %d/%d-%d", d.fingers[k].fret, d.fingers[k].fromString,
                      d.fingers[k].toString);
    return s;
}

} // namespace

// tests/fixtures/musicxml/diagrammes.musicxml: an open G, a G minor barred
// at the third fret listing every string, and the open G again.
TEST_F(MusicXML, FramedChordSymbolsBecomeDiagramsWithTheirFingeringsInTheDictionary)
{
    const char *source = getenv("BREVANO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    LibereDictionnaireAccords();
    ASSERT_EQ(Ouvre(std::string(source) + "/tests/fixtures/musicxml/diagrammes.musicxml"), 1)
        << GetDernierRapportErreur();
    PorteeHdl portee = Portee(0);
    ASSERT_EQ((*portee)->nbDiagrammes, 3);
    const DiagrammeAccord *d = (const DiagrammeAccord *)*(*portee)->diagrammes;
    // Open strings are marked open and take no finger; a barre's end
    // widens the finger where it started, over the strings listed between.
    EXPECT_EQ(Diagramme(d[0]), "G root 4/2 steps 0 0 2 2 neck 0 at 0+0..0+33 marks \"210003\" fret 1: "
                               "2/0-0 1/1-1 2/5-5");
    EXPECT_EQ(Diagramme(d[1]), "Gm root 4/2 steps -1 0 2 2 neck 0 at 161280+0..161280+33 marks \"134  1\" fret 3: "
                               "0/0-5 2/1-1 2/2-2 0/3-3 0/4-4");
    EXPECT_EQ(d[0].bas - d[0].haut, 48) << "six tenths of a staff space per fret and two more";
    EXPECT_LT(d[0].bas, 0) << "above the staff";
    EXPECT_GE((*portee)->ligneBase, -d[0].haut) << "the staff's band holds its diagrams";
    EXPECT_EQ(d[0].afficheNom, 1);
    EXPECT_NE((*portee)->diagrammes1 & 1, 0) << "the staff shows its diagrams";
    for (int16_t i = 0; (*portee)->textes && i < (*portee)->nbTextes; i++)
        EXPECT_NE(((const TextePortee *)*(*portee)->textes)[i].ligne, 2u) << "no chord-name words";

    // Each fingering is in the dictionary once, under its digest.
    Handle dictionnaire = *GetDictionnaireAccords();
    ASSERT_EQ(GetNbAccordsGuitare(dictionnaire), 2);
    EXPECT_EQ(d[2].indexAccord, d[0].indexAccord);
    EXPECT_EQ(d[2].id, d[0].id);
    EXPECT_NE(d[1].id, d[0].id);
    for (int k = 0; k < 2; k++) {
        const AccordGuitare *a = GetAccordGuitare(dictionnaire, d[k].indexAccord);
        ASSERT_NE(a, nullptr) << k;
        EXPECT_EQ(a->id, d[k].id) << k;
        EXPECT_EQ(CalculeIdAccordGuitare(a), d[k].id) << k;
        EXPECT_EQ(CalculeIdDiagrammeAccord(&d[k]), d[k].id) << k;
        EXPECT_STREQ(a->def.nom, d[k].def.nom) << k;
        EXPECT_EQ(a->position, d[k].position) << k;
        EXPECT_EQ(a->fingerCount, d[k].fingerCount) << k;
        EXPECT_EQ(memcmp(a->stringMarks, d[k].stringMarks, 6), 0) << k;
    }
    DiagrammeAccord autreNom = d[0];
    snprintf(autreNom.def.nom, sizeof autreNom.def.nom, "Sol");
    EXPECT_EQ(CalculeIdDiagrammeAccord(&autreNom), d[0].id) << "the name is not part of the digest";

    // Saved and reopened, the diagrams are as they were, and the reopened
    // score saves the same bytes each time (the open counter aside).
    const std::string premier = TestPath("diagrammes.zel"), second = TestPath("diagrammes2.zel"),
                      troisieme = TestPath("diagrammes3.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, premier.c_str(), 0, false));
    SDoc *relu = OuvreDocumentNatifChemin(premier.c_str());
    ASSERT_NE(relu, nullptr);
    PorteeHdl p = (*relu->partitionCourante)->portees[0];
    ASSERT_EQ((*p)->nbDiagrammes, 3);
    for (int k = 0; k < 3; k++) {
        const DiagrammeAccord &r = ((const DiagrammeAccord *)*(*p)->diagrammes)[k];
        EXPECT_EQ(Diagramme(r), Diagramme(d[k])) << k;
        EXPECT_EQ(r.id, d[k].id) << k;
        EXPECT_EQ(r.haut, d[k].haut) << k;
        EXPECT_EQ(r.bas, d[k].bas) << k;
        EXPECT_EQ(r.afficheNom, 1) << k;
    }
    ASSERT_TRUE(SauveDocumentNatifChemin(relu, second.c_str(), 0, false));
    SDoc *encore = OuvreDocumentNatifChemin(second.c_str());
    ASSERT_NE(encore, nullptr);
    encore->natif.compteurOuvertures = relu->natif.compteurOuvertures;
    ASSERT_TRUE(SauveDocumentNatifChemin(encore, troisieme.c_str(), 0, false));
    LibereDocumentNatif(encore);
    LibereDocumentNatif(relu);
    const std::string a = Octets(premier), b = Octets(second), c = Octets(troisieme);
    EXPECT_EQ(a.size(), b.size());
    EXPECT_GT(b.size(), 100u);
    EXPECT_TRUE(b == c) << b.size() << " and " << c.size() << " bytes";
}

// The frame's string and fret counts, its first fret and its own size give
// the diagram's width and height (tenths of a staff space, 8 units a space);
// a diagram stands above its staff.
TEST_F(MusicXML, AFramesSizeFollowsItsStringsFretsAndFirstFret)
{
    struct Cas {
        const char *frame;
        int largeur, hauteur, neck;
    } cas[] = {
        {"<frame-strings>6</frame-strings><frame-frets>4</frame-frets>", 33, 48, 0},
        {"<frame-strings>5</frame-strings><frame-frets>4</frame-frets>", 28, 48, 100},
        {"<frame-strings>4</frame-strings><frame-frets>3</frame-frets>", 22, 40, 0},
        {"<frame-strings>6</frame-strings>", 33, 48, 0},
        {"<frame-strings>6</frame-strings><frame-frets>5</frame-frets><first-fret>10</first-fret>", 37, 56, 0},
    };
    for (const Cas &c : cas) {
        const std::string texte =
            std::string("<?xml version=\"1.0\"?><score-partwise><part-list><score-part id=\"P1\"><part-name>G"
                        "</part-name></score-part></part-list><part id=\"P1\"><measure number=\"1\"><attributes>"
                        "<divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time></attributes>"
                        "<harmony><root><root-step>D</root-step></root><kind>major</kind><frame>") +
            c.frame +
            "<frame-note><string>1</string><fret>12</fret></frame-note></frame></harmony><note><pitch><step>D"
            "</step><octave>4</octave></pitch><duration>4</duration><type>whole</type></note></measure></part>"
            "</score-partwise>";
        ASSERT_EQ(Ouvre(Ecrit("cadre.musicxml", texte)), 1) << c.frame << GetDernierRapportErreur();
        PorteeHdl portee = Portee(0);
        ASSERT_EQ((*portee)->nbDiagrammes, 1) << c.frame;
        const DiagrammeAccord &d = *(const DiagrammeAccord *)*(*portee)->diagrammes;
        EXPECT_EQ(d.decalageDroite - d.decalageGauche, c.largeur) << c.frame;
        EXPECT_EQ(d.bas - d.haut, c.hauteur) << c.frame;
        EXPECT_EQ(d.def.Nom, c.neck) << c.frame;
        EXPECT_LE(d.bas, -24) << "above the top line without placement";
    }
}

// --- Saving an imported score -----------------------------------------------

namespace {

// Where two files first differ and how many bytes differ, for a failure
// message.
std::string Ecarts(const std::string &a, const std::string &b)
{
    size_t premier = std::string::npos, nb = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); i++)
        if (a[i] != b[i] && nb++ == 0)
            premier = i;
    char s[120];
    snprintf(s, sizeof s, "%zu and %zu bytes, %zu differ, the first at %zu", a.size(), b.size(), nb, premier);
    return s;
}

} // namespace

// An imported score saved, reopened and saved again gives the same bytes:
// nothing the import set is lost or changed by the round through the file.
TEST_F(MusicXML, AnImportedScoreSavesTheSameBytesOnceReopened)
{
    const char *source = getenv("BREVANO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    for (const char *fixture : {"chambre", "diagrammes", "douze", "duo", "lanterne", "veilleur"}) {
        LibereDictionnaireAccords();
        ASSERT_EQ(Ouvre(std::string(source) + "/tests/fixtures/musicxml/" + fixture + ".musicxml"), 1)
            << fixture << GetDernierRapportErreur();
        const std::string premier = TestPath(std::string(fixture) + ".zel"),
                          second = TestPath(std::string(fixture) + "-relu.zel");
        ASSERT_TRUE(SauveDocumentNatifChemin(doc, premier.c_str(), 0, false)) << fixture;
        SDoc *relu = OuvreDocumentNatifChemin(premier.c_str());
        ASSERT_NE(relu, nullptr) << fixture;
        // Each open counts itself in the file.
        relu->natif.compteurOuvertures = doc->natif.compteurOuvertures;
        ASSERT_TRUE(SauveDocumentNatifChemin(relu, second.c_str(), 0, false)) << fixture;
        LibereDocumentNatif(relu);
        const std::string a = Octets(premier), b = Octets(second);
        EXPECT_GT(a.size(), 100u) << fixture;
        EXPECT_TRUE(a == b) << fixture << ": " << Ecarts(a, b);
    }
}

}  // namespace bre_music_xml_test
