// Opening MusicXML files through the open dispatcher, as plain .musicxml,
// zip-compressed .mxl and gzip-compressed .xmz: the finished score (bars,
// signatures, notes, ties, lyrics, chord names, titles), the measure and
// note passes' rules on small hand-written documents, chord names, and
// hostile files (a clear error, no crash, the import's switches restored).
#include "BreMusicXML.h"
#include "BreMusicXMLAccords.h"
#include "BreMusicXMLListes.h"
#include "BreMusicXMLMesures.h"
#include "BreMusicXMLNotes.h"
#include "BreXMLArbre.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreTextData.h"
#include "TextesPortee.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreLiaison.h"
#include "BreOuvreSauve.h"
#include "ChildProcess.h"
#include "LiaisonsReglagesProvisoire.h"
#include "Memory.h"
#include "OuvreSauveTestSupport.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "Renvois.h"
#include "SDESSIN.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>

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
    const std::string attendu = "bar 0: 120960 ticks 3/4\n"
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
