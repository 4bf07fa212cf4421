// Dates in the interface languages: the template codes, the fixed layout
// of each language, the time's place and width, and the system form only
// for the interface language. The names are the installed English kit's.
#include "DatesLangue.h"

#include "BreLangue.h"
#include "Preferences.h"
#include "TimeManager.h"
#include "KitAnglaisTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace dates_langue_test {

namespace {

uint32_t Secondes(int16_t annee, int16_t mois, int16_t jour, int16_t heure, int16_t minute, int16_t seconde)
{
    // The final 0 fills the weekday, which Date2Secs does not read: the day name in the results
    // follows from the date itself.
    DateTimeRec d = {annee, mois, jour, heure, minute, seconde, 0};
    uint32_t s = 0;
    Date2Secs(&d, &s);
    return s;
}

// A null or empty format selects the fixed layout of the language; any other text is a template.
// The system form stays off unless a test asks for it.
std::string Date(uint32_t s, const char *format, Boolean heure, int16_t langue, Boolean systeme = false)
{
    char sortie[kTailleDateLangue];
    FormateDateSelonLangue(s, format, sortie, heure, langue, systeme);
    return sortie;
}

class DatesLangue : public ::testing::Test {
protected:
    void SetUp() override { SetLangueInterface(1); }
    // The preference and the interface language are global, so both go back to their defaults, or
    // a test that changes them would affect the next.
    void TearDown() override
    {
        Prefs.UseSystemDateRepresentation = 0;
        SetLangueInterface(1);
    }
};

} // namespace

TEST_F(DatesLangue, TemplateCodesAreReplacedEverywhereWithPlainNumbers)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    const uint32_t lundi = Secondes(2025, 3, 3, 9, 5, 7); // a Monday
    EXPECT_EQ(Date(lundi, "$A $e $B $Y", false, 0), "Monday 3 March 2025");
    const struct {
        const char *format;
        const char *attendu;
    } cas[] = {
        {"$a $b $m/$e/$y", "Mon. Mar 3/3/25"},
        {"$H:$M:$S", "9:5:7"},
        {"$Y $Y", "2025 2025"},
        {"no code", "no code"},
    };
    // The time is requested here, yet no expected text gains one.
    for (const auto &c : cas)
        EXPECT_EQ(Date(lundi, c.format, true, 1), c.attendu) << c.format << ": a template carries no time of its own";
    // 2005 gives 5, not 05: the two-digit year is not zero-padded, like the 9:5:7 above.
    EXPECT_EQ(Date(Secondes(2005, 6, 1, 0, 0, 0), "$y", false, 1), "5");
}

TEST_F(DatesLangue, EachLanguageHasItsLayoutAndTheTimeGoesAfterOrBefore)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    const uint32_t lundi = Secondes(2025, 3, 3, 9, 5, 7);
    EXPECT_EQ(Date(lundi, nullptr, false, 1), "Monday, March 3, 2025");
    EXPECT_EQ(Date(lundi, "", false, 12), "Monday, March 3, 2025") << "unknown languages take the English layout";
    EXPECT_EQ(Date(lundi, nullptr, false, 0), "Monday 3 March 2025");
    EXPECT_EQ(Date(lundi, nullptr, false, 4), "Monday 3 de March de 2025");
    EXPECT_EQ(Date(lundi, nullptr, false, 8), "2025 March 3 Monday");
    // Two spaces precede the 9: one separates date and time, the other pads the hour.
    EXPECT_EQ(Date(lundi, nullptr, true, 3), "Monday 3 March 2025  9:05:07") << "hour two wide";
    SetLangueInterface(8);
    // The date is still laid out for language 1, so it is the interface language, now 8, that
    // moves the time to the front.
    EXPECT_EQ(Date(lundi, nullptr, true, 1), " 9:05:07 Monday, March 3, 2025");
}

TEST_F(DatesLangue, TheSystemFormIsForTheInterfaceLanguageOnly)
{
    const uint32_t lundi = Secondes(2025, 3, 3, 9, 5, 7);
    char systeme[256];
    // The expected text comes from the same system call, so the test holds whatever the machine's
    // regional settings.
    DateString(lundi, 4, systeme);
    Prefs.UseSystemDateRepresentation = 1;
    EXPECT_EQ(Date(lundi, "$Y", true, 1, true), systeme);
    // Language 0 is not the interface language set to 1 in SetUp, so the template applies despite
    // the preference.
    EXPECT_EQ(Date(lundi, "$Y", true, 0, true), "2025");
    EXPECT_EQ(Date(lundi, "$Y", true, 1, false), "2025") << "a caller may refuse the system form";
}

TEST_F(DatesLangue, TheCurrentDateEndsWithTheTime)
{
    char heure[16];
    GetHeureCourante(heure);
    ASSERT_EQ(strlen(heure), 8u);
    const std::string date = FormateDate(1);
    EXPECT_NE(date.find(", "), std::string::npos) << date;
    // The time fills the last 8 characters, so the separating space is ninth from the end and the
    // colon before the seconds third.
    EXPECT_EQ(date[date.size() - 9], ' ');
    EXPECT_EQ(date[date.size() - 3], ':');
}

}  // namespace dates_langue_test
