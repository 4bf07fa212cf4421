// The viewer's print command over the logging lp: the record's range cut
// at the score's last page, one job whatever the range, none when the range
// starts past the last page.
#include "BrePrintRecord.h"
#include "PageImpressionTestSupport.h"
#include "PlugInCommandes.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "PrintingMgr.h"
#include "QuickDraw.h"
#include "StubsImpressionTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace plug_in_impression_test {

namespace {

// Prints ranges of a real 160-bar score through PlugInImprimePages and looks at the file the lp
// stub leaves. SetUp hands the base fixture's document and page count to the global viewer state.
// Imprime writes a range into the print record and prints; Job reads back what was sent.
struct ImpressionPlugIn : PagesImpression {
    int NbMesures() const override { return 160; }
    std::string stubs;
    EtatPlugIn *etat = GetEtatPlugIn();
    void SetUp() override
    {
        PagesImpression::SetUp();
        stubs = stubs_impression::StubsImpressionLp();
        mkdir(TestPath("ppd").c_str(), 0700);
        WinterPrSetPPDFolder(TestPath("ppd").c_str());
        PlugInCreeInstance(nullptr);
        etat->document = doc;
        etat->documentAffiche = 1;
        etat->garderDocument = 1;
        etat->nbPages = nbPages;
    }
    void TearDown() override
    {
        // The document belongs to the base fixture, so the state lets go of it before the window
        // is disposed and the base tears down.
        etat->document = nullptr;
        PlugInDisposeFenetre();
        PagesImpression::TearDown();
    }
    int16_t Imprime(int16_t premiere, int16_t derniere)
    {
        Handle r = PrintRecord();
        memcpy(*r + kPrintRecordPremierePage, &premiere, 2);
        memcpy(*r + kPrintRecordDernierePage, &derniere, 2);
        const int16_t une = 1;
        memcpy(*r + kPrintRecordCopies, &une, 2);
        // Removing the last job first means a file found afterwards can only come from this call.
        unlink((stubs + "/lp-job.ps").c_str());
        return PlugInImprimePages(etat, r);
    }
    std::string Job()
    {
        std::vector<unsigned char> o = ReadFileBytes(stubs + "/lp-job.ps");
        return std::string(o.begin(), o.end());
    }
};

TEST_F(ImpressionPlugIn, TheRangeIsCutAtTheLastPageAndOneJobLeaves)
{
    const int16_t n = etat->nbPages;
    ASSERT_GE(n, 3) << "a score of several pages";
    // With 5 pages, 3 to 9999 becomes 3 to 5, so 3 pages, which is n - 2.
    EXPECT_EQ(n - 2, Imprime(3, 9999));
    const std::string job = Job();
    // The newline in the searched text keeps a count of 3 from matching 30.
    EXPECT_NE(std::string::npos, job.find("%%Pages: " + std::to_string(n - 2) + "\n")) << job.substr(0, 300);
    // The record keeps the range the user chose.
    Handle r = PrintRecord();
    int16_t premiere, derniere;
    memcpy(&premiere, *r + kPrintRecordPremierePage, 2);
    memcpy(&derniere, *r + kPrintRecordDernierePage, 2);
    EXPECT_EQ(3, premiere);
    EXPECT_EQ(9999, derniere);
    EXPECT_EQ(0, etat->impression);

    // Starting two pages past the end leaves nothing to print.
    EXPECT_EQ(0, Imprime((int16_t)(n + 2), (int16_t)(n + 4)));
    EXPECT_NE(0, access((stubs + "/lp-job.ps").c_str(), F_OK)) << "no job for no page";
}

} // namespace

}  // namespace plug_in_impression_test
