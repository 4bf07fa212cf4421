// MuseScore 3's demo scores as MuseScore lays them out: converted by
// mscore3 to MusicXML (once for this program), which carries MuseScore's
// own systems (`new-system`, `new-page`) and bar widths, opened as
// File > Open opens them and laid out in page view. Every system keeps to
// the page's line, holds the bars MuseScore put on it, and no two onsets
// of a staff are drawn closer than a note head.
#include "DemosMuseScoreTestSupport.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreOuvreSauve.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "SMISEPAG.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "VuesDocument.h"

#include <gtest/gtest.h>

#include <stdio.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace demos_mise_en_page_test {

namespace {

using demos_muse_score_test_support::DemoConvertie;

const char *const kDemos[] = {"Brassed_Up", "Dynamic_Strings", "Fugue_1", "Reunion", "Unclaimed_Gift"};

// MuseScore's systems as the converted file gives them: per page, the
// number of measures of each system (a system starts at the first measure
// and at every `print` with `new-system` or `new-page`).
std::vector<std::vector<int>> SystemesSource(const std::string &chemin)
{
    std::vector<std::vector<int>> pages;
    int statut = -1;
    const char *script = "import sys, xml.etree.ElementTree as ET\n"
                         "part = ET.parse(sys.argv[1]).getroot().find('part')\n"
                         "for i, m in enumerate(part.findall('measure')):\n"
                         "    p = m.find('print')\n"
                         "    if i == 0 or (p is not None and p.get('new-page') == 'yes'): print('P')\n"
                         "    elif p is not None and p.get('new-system') == 'yes': print('S')\n"
                         "    print('M')\n";
    const std::string sortie = RunProgram({"python3", "-c", script, chemin}, &statut, 60000);
    if (statut != 0)
        return pages;
    std::istringstream in(sortie);
    std::string mot;
    while (in >> mot) {
        if (mot == "P")
            pages.push_back({0});
        else if (mot == "S" && !pages.empty())
            pages.back().push_back(0);
        else if (mot == "M" && !pages.empty())
            pages.back().back()++;
    }
    return pages;
}

class DemosMiseEnPage : public AvecDocuments {
  protected:
    void SetUp() override
    {
        AvecDocuments::SetUp();
        // Staff names and lyrics rows are measured with the fonts.
        UsePrivateFontConfig();
        TeloGetFontList();
        if (demos_muse_score_test_support::SourceDemo("Reunion").empty() ||
            !demos_muse_score_test_support::MuseScoreInstalle())
            GTEST_SKIP() << "MuseScore 3 and its demos are not installed";
    }
    void TearDown() override
    {
        if (doc)
            LibereDocumentNatif(doc);
        doc = nullptr;
        AvecDocuments::TearDown();
    }
    // Opens a file as File > Open does and shows it in page view.
    bool OuvreEnPage(const std::string &chemin)
    {
        if (doc)
            LibereDocumentNatif(doc);
        doc = AlloueDocument();
        if (!doc || OuvreDocumentParType(doc, chemin.c_str(), -1, false, kTypeDetecte, 0, true, true) != 1)
            return false;
        TraiteMenuVues(doc, kItemVuePage);
        return true;
    }
    PartitionHdl P() const { return doc->partitionCourante; }

    // A laid-out system: its bars [premiere, fin), the measures of the
    // file it holds (continuations of a split measure not counted), where
    // its bars end and where the page's line ends.
    struct Systeme {
        int page;
        int32_t premiere, fin, mesures;
        int32_t droite, finLigne;
    };
    std::vector<std::vector<Systeme>> Systemes() const
    {
        std::vector<std::vector<Systeme>> r;
        PartitionHdl p = P();
        int32_t nbNotees = 0;
        const EltMesure *notees = (*p)->tablesMesures[0] ? (const EltMesure *)*(*p)->tablesMesures[0] : nullptr;
        nbNotees = notees ? (*p)->nbTablesMesures : 0;
        for (int16_t k = 0; k < GetNbPages(p); k++) {
            PageMiseEnPage *page = GetPageMiseEnPage(p, k);
            if (!page)
                continue;
            std::vector<Systeme> systemes;
            for (int16_t i = 0; i < GetNbElementsPage(page); i++) {
                const ElementPageMep *e = GetElementPage(page, i);
                if (!e || e->genre != kElementSysteme)
                    continue;
                Systeme s = {k, e->premiereMesure, e->finMesure, 0, 0, (int32_t)page->contenu.right};
                for (int32_t b = s.premiere; b < s.fin; b++)
                    if (!(b > 0 && b - 1 < nbNotees && notees[b - 1].optionsBarre[1] && notees[b].nonComptee))
                        s.mesures++;
                const int32_t derniere = s.fin - 1;
                const EltMesure *pt = (const EltMesure *)*(*p)->tablesMesures[3] /* the page view's table */;
                s.droite = pt[derniere].x + pt[derniere].largeurTotale - pt[s.premiere].x + e->rectLayout.left;
                systemes.push_back(s);
            }
            if (!systemes.empty())
                r.push_back(systemes);
        }
        return r;
    }

    SDoc *doc = nullptr;
};

} // namespace

// MuseScore's measures open each laid-out system where MuseScore opened
// one: no system runs on over one of the file's breaks (a measure split by
// a clef change inside it counts once), and no system reaches past the
// page's line. Where the file's systems fit as they stand, they are kept
// whole, bar for bar and page for page: the page prints the file's staves
// at their own size on the file's paper, so MuseScore's widths hold.
TEST_F(DemosMiseEnPage, EachDemosSystemsKeepToTheLineAndToTheFilesBreaks)
{
    for (const char *nom : kDemos) {
        SCOPED_TRACE(nom);
        const std::string xml = DemoConvertie(nom, "musicxml");
        ASSERT_FALSE(xml.empty()) << "mscore3 could not convert " << nom;
        const std::vector<std::vector<int>> source = SystemesSource(xml);
        ASSERT_FALSE(source.empty());
        ASSERT_TRUE(OuvreEnPage(xml));
        const std::vector<std::vector<Systeme>> pages = Systemes();
        ASSERT_FALSE(pages.empty());
        // The file's systems as runs of measures, and ours.
        std::vector<int> fichier, nous;
        for (const auto &pg : source)
            fichier.insert(fichier.end(), pg.begin(), pg.end());
        for (const auto &pg : pages)
            for (const Systeme &s : pg) {
                EXPECT_LE(s.droite, s.finLigne) << "the system from bar " << s.premiere << " overflows the line";
                nous.push_back(s.mesures);
            }
        // Every file system is one or more of ours, in order.
        size_t k = 0;
        for (size_t f = 0; f < fichier.size(); f++) {
            int reste = fichier[f];
            while (reste > 0 && k < nous.size())
                reste -= nous[k++];
            EXPECT_EQ(reste, 0) << "a system runs over the file's break after its system " << f;
        }
        EXPECT_EQ(k, nous.size());
        // The demos whose systems fit keep MuseScore's layout exactly:
        // Reunion's five systems on one page, each of its bars with its
        // eighths beamed in fours (no flag's room after the fourth), and
        // Unclaimed_Gift's nine (its flags hang over lower heads).
        // Dynamic_Strings' bars of thirty-seconds need more at a
        // spacing linear in time than MuseScore's line holds.
        const std::string n = nom;
        if (n == "Brassed_Up" || n == "Fugue_1" || n == "Reunion" || n == "Unclaimed_Gift") {
            std::vector<std::vector<int>> obtenu;
            for (const auto &pg : pages) {
                obtenu.emplace_back();
                for (const Systeme &s : pg)
                    obtenu.back().push_back(s.mesures);
            }
            EXPECT_EQ(obtenu, source);
        }
    }
}

// On the page, on every staff, each onset of a bar stands at least a black
// head's width (1.18 spaces) after the one before. A bar's notes are
// spread linearly by time over its note area, so the gap is read from the
// page's bar table, in the units of the page's line.
TEST_F(DemosMiseEnPage, EachDemosOnsetsStandAHeadApart)
{
    for (const char *nom : kDemos) {
        SCOPED_TRACE(nom);
        ASSERT_TRUE(OuvreEnPage(DemoConvertie(nom, "musicxml")));
        PartitionHdl p = P();
        ASSERT_TRUE((*p)->tablesMesures[3]);
        const EltMesure *page = (const EltMesure *)*(*p)->tablesMesures[3]; // the page view's bars
        const int32_t nb = std::min<int32_t>((*p)->nbMesures, (int32_t)(GetHandleSize((*p)->tablesMesures[3]) /
                                                                          (Size)sizeof(EltMesure)));
        int serres = 0;
        std::string premier;
        for (int16_t k = 0; k < (*p)->nbPortees; k++) {
            PorteeHdl q = (*p)->portees[k];
            if (!(*q)->visible)
                continue;
            // A head of this staff on the page (a space is a twelfth of
            // the staff size).
            const double tete = 1.18 * (*q)->taillePortee / 12.0;
            std::vector<uint32_t> attaques;
            const EltPortee *e = (const EltPortee *)*(*q)->elements;
            for (int32_t i = 0; i < (*q)->nbElements; i++)
                if (e[i].hauteur >= 0 && e[i].octet5 != 0) // drawn notes only
                    attaques.push_back(GetTempsElement(q, i));
            std::sort(attaques.begin(), attaques.end());
            attaques.erase(std::unique(attaques.begin(), attaques.end()), attaques.end());
            for (size_t j = 1; j < attaques.size(); j++) {
                const int32_t b = GetMesureDuTemps(p, attaques[j]);
                if (b < 0 || b >= nb || GetMesureDuTemps(p, attaques[j - 1]) != b)
                    continue;
                const double duree = (double)GetDebutMesure(p, b + 1) - (double)GetDebutMesure(p, b);
                const double ecart = (attaques[j] - attaques[j - 1]) * page[b].largeurNotes / duree;
                if (ecart + 0.5 < tete && serres++ == 0)
                    premier = "staff " + std::to_string(k) + " bar " + std::to_string(b) + ": " +
                              std::to_string(ecart) + " units against " + std::to_string(tete);
            }
        }
        EXPECT_EQ(serres, 0) << "onsets closer than a head, first at " << premier;
    }
}

}  // namespace demos_mise_en_page_test
