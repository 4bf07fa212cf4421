// Handle drags in the print preview with the real mouse on the test's own X
// server: the feedback follows the pointer while the button is held, and
// the staff's table is written once, at release, with no undo unit.
#include "PageImpressionTestSupport.h"

#include "BrePrintRecord.h"
#include "SourisXvfbTestSupport.h"

#include "Annulation.h"
#include "ChildProcess.h"
#include "MouseKeys.h"
#include "SEDITMEPApercu.h"
#include "SMISEPAG.h"
#include "TableEvth.h"

#include <string>

namespace seditmep_apercu_souris_test {

namespace {

const Point kPapier = {-14, -14};
const Rect kApercu = {20, 30, 580, 450};

class ApercuSouris : public PagesImpression {
protected:
    XvfbDisplay x;
    void SetUp() override
    {
        ASSERT_TRUE(x.Start(800, 600));
        OpenFocusedMainWindow();
        FlushEvents(0xFFFF, 0);
        PagesImpression::SetUp();
        SetPrintRecordScreenResolution();
        reglages = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    }
    void Xdotool(std::vector<std::string> args) { LanceXdotool(std::move(args)); }
    std::string Fenetre() const { return std::to_string(MainWindowId()); }
    bool Enfonce()
    {
        return PumpUntil([&] {
            EventRecord e;
            while (GetNextEvent(mDownMask, &e, 0))
                ;
            return WinterSysGetMouseButton() == 1;
        });
    }
    // Puts the pointer on the local point p of the current port.
    void Place(Point p)
    {
        Xdotool({"mousemove", "--window", Fenetre(), std::to_string(p.h), std::to_string(p.v)});
        Point lu;
        ASSERT_TRUE(PumpUntil([&] {
            GetMouse(&lu);
            return true;
        }));
        if (lu.h != p.h || lu.v != p.v)
            Xdotool({"mousemove_relative", "--", std::to_string(p.h - lu.h), std::to_string(p.v - lu.v)});
    }
    ReglagesPartition *reglages = nullptr;
};

} // namespace

TEST_F(ApercuSouris, AStaffHandleDraggedDownWritesTheStaffHeightOnceAtRelease)
{
    PageMiseEnPage *page = GetPageMiseEnPage(partition, 0);
    const ElementPageMep *systeme = nullptr;
    for (int16_t k = 0; k < GetNbElementsPage(page) && !systeme; k++)
        if (GetElementPage(page, k)->genre == kElementSysteme)
            systeme = GetElementPage(page, k);
    ASSERT_NE(systeme, nullptr);
    const PorteeSysteme entree = ((const PorteeSysteme *)*systeme->portees)[0];
    PorteeHdl portee = GetPortee(partition, entree.portee);
    GeometrieApercu g;
    InitGeometrieApercu(&g, doc, reglages, kPapier, &kApercu, 1.0f, 1.0f);
    const Point poignee = PageVersApercu(&g, systeme->rectEcran.left, entree.rectEcran.bottom);
    ASSERT_LT(poignee.v + 40, 600);

    Place(poignee);
    Xdotool({"mousedown", "1"});
    ASSERT_TRUE(Enfonce());
    Point depart;
    GetMouse(&depart);
    ASSERT_EQ(TestePoigneePorteeApercu(partition, depart, systeme, 0, reglages, kPapier, &kApercu, true, 1.0f, 1.0f),
              6)
        << depart.h << "," << depart.v;

    const int16_t derniere = (int16_t)((*partition)->nbMesures - 1);
    const int32_t avant = GetValeurEvth(portee, kEvthHauteur, systeme->premiereMesure, systeme->premiereMesure);
    const int32_t hauteur = entree.rectEcran.bottom - entree.rectEcran.top + (depart.v - poignee.v);
    PorteeHdl autre = GetPortee(partition, entree.portee == 0 ? 1 : 0);
    const int32_t autreAvant = GetValeurEvth(autre, kEvthHauteur, 0, 0);
    const UnitPreserve *unit = GetDerniereUnit(doc);

    ChildProcess xdotool; // 20 pixels down while the loop runs, then release
    ASSERT_TRUE(xdotool.Start("xdotool", {"xdotool", "sleep", "0.3", "mousemove_relative", "--", "0", "20", "sleep",
                                          "0.3", "mouseup", "1"}));
    EXPECT_TRUE(TraquePoigneeApercu(doc, depart, 1, reglages, kPapier, &kApercu, 1.0f, 1.0f, 0, 1));
    EXPECT_EQ(xdotool.Wait(5000), 0);

    // Every bar of the staff, not only the system's, takes the new height.
    for (int16_t m : {(int16_t)0, systeme->premiereMesure, derniere})
        EXPECT_EQ(GetValeurEvth(portee, kEvthHauteur, m, m), hauteur + 20 - avant) << m;
    // The other staff is left alone, and no undo unit was opened.
    EXPECT_EQ(GetValeurEvth(autre, kEvthHauteur, 0, 0), autreAvant);
    EXPECT_EQ(GetDerniereUnit(doc), unit);
}

}  // namespace seditmep_apercu_souris_test
