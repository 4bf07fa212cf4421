// Where pasted or inserted material goes without a range: the first staff
// with a height, at the left edge of the view the interface reports for
// the score's document (the pane's scroll value in the program).
#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreEnTete.h"
#include "BrePointInsertion.h"
#include "ModeleTestSupport.h"
#include "Portees.h"

#include <gtest/gtest.h>

namespace bre_point_insertion_test {

namespace {

struct Document {
    SDoc *doc;
    PartitionHdl partition;
    Document()
    {
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 8, 3);
        (*(*partition)->portees[0])->hauteurAffichage = 0;
        (*(*partition)->portees[1])->hauteurAffichage = 40;
        (*(*partition)->portees[2])->hauteurAffichage = 40;
        (*partition)->selection = {500, 500, 2, 2}; // no range
    }
    ~Document()
    {
        EffaceUnitsDocument(doc);
        DetachePartitionDocument(doc, partition);
        DisposePtrMem((Ptr)doc);
    }
    void Insertion(int16_t *portee, uint32_t *t) const
    {
        *portee = -1;
        *t = 1;
        GetPorteeTempsInsertion(partition, portee, t);
    }
};

DocumentModele *sDocumentDemande;
int32_t sDebutRendu;

int32_t DebutVueEssai(DocumentModele *document)
{
    sDocumentDemande = document;
    return sDebutRendu;
}

// Puts a view of its own in and the one it replaced back.
struct VueEssai {
    DebutVueDocument avant;
    explicit VueEssai(int32_t debut)
    {
        sDocumentDemande = nullptr;
        sDebutRendu = debut;
        avant = InstalleDebutVueDocument(DebutVueEssai);
    }
    ~VueEssai() { InstalleDebutVueDocument(avant); }
};

} // namespace

TEST(PointInsertion, WithoutARangeTheViewsLeftEdgeOfTheScoresDocumentIsTaken)
{
    Document d;
    struct Cas {
        int32_t debutVue;
        uint32_t t;
    } cas[] = {{7200, 7200}, {0, 0}, {-40, 0}};
    for (const Cas &c : cas) {
        VueEssai vue(c.debutVue);
        int16_t portee;
        uint32_t t;
        d.Insertion(&portee, &t);
        EXPECT_EQ(sDocumentDemande, static_cast<DocumentModele *>(d.doc)) << c.debutVue;
        EXPECT_EQ(portee, 1) << "the first staff with a height";
        EXPECT_EQ(t, c.t) << c.debutVue;
    }
}

TEST(PointInsertion, WithoutAViewTheScoresStartIsTaken)
{
    Document d;
    const DebutVueDocument avant = InstalleDebutVueDocument(nullptr);
    int16_t portee;
    uint32_t t;
    d.Insertion(&portee, &t);
    InstalleDebutVueDocument(avant);
    EXPECT_EQ(portee, 1);
    EXPECT_EQ(t, 0u);
}

TEST(PointInsertion, TheShellsViewIsThePanesScrollValue)
{
    Document d;
    SetValeurAscenseurH(d.doc, 9600);
    ASSERT_EQ(GetValeurAscenseurH(d.doc), 9600);
    int16_t portee;
    uint32_t t;
    d.Insertion(&portee, &t);
    EXPECT_EQ(portee, 1);
    EXPECT_EQ(t, 9600u);
    // A range takes over the view.
    (*d.partition)->selection = {1200, 2400, 2, 2};
    d.Insertion(&portee, &t);
    EXPECT_EQ(portee, 2);
    EXPECT_EQ(t, 1200u);
}

}  // namespace bre_point_insertion_test
