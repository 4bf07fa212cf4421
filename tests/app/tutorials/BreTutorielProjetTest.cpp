// Tutorial projects in memory: frame insertion and removal, cursor
// destinations, bad indexes, copies that own their data, object removal
// by kind.
#include "BreTutorielProjet.h"

#include "BreAlertes.h"

#include "Memory.h"

#include <gtest/gtest.h>

#include <string.h>
#include <vector>

namespace bre_tutoriel_projet_test {

// Exercises the project and object lists in memory, with no player or window. The tests tag frames
// and objects with plain values, change the list, then read the tags back to see what moved, what
// was copied and what was left alone. Projet starts from a zeroed project, whose null handles
// stand for empty lists, and frees it at the end; the object test uses a lone frame and releases
// its lists by hand. Where copies are made, the originals are freed before the copies are read, so
// shared data would show.
struct Projet {
    ProjetTutoriel p;
    Projet() { memset(&p, 0, sizeof p); }
    ~Projet() { LibereProjetTutoriel(&p); }
};

// Durations serve as labels: the list read in order shows where each frame has ended up.
static std::vector<int32_t> Durees(ProjetTutoriel *p)
{
    std::vector<int32_t> d;
    for (int32_t i = 0; i < NombreFramesTutoriel(p); i++)
        d.push_back(FrameTutorielA(p, i)->duree);
    return d;
}

TEST(ProjetTutoriel, FramesAreInsertedAtTheirClampedIndexAndRemoved)
{
    Projet projet;
    for (int i = 0; i < 3; i++) {
        ASSERT_EQ(InsereFrameTutoriel(&projet.p, i), i);
        FrameTutorielA(&projet.p, i)->duree = i;
    }
    // 9999 is clamped to the count, 3, and the index really used is returned.
    EXPECT_EQ(InsereFrameTutoriel(&projet.p, 9999), 3);
    EXPECT_EQ(FrameTutorielA(&projet.p, 3)->duree, kDureeFrameDefaut);
    EXPECT_EQ(FrameTutorielA(&projet.p, 3)->codage, kCodageRLE);
    FrameTutorielA(&projet.p, 3)->duree = 3;
    // Frames 1 to 3 each move up by one, and the new one is recognised by its default duration.
    EXPECT_EQ(InsereFrameTutoriel(&projet.p, 1), 1);
    EXPECT_EQ(Durees(&projet.p), (std::vector<int32_t>{0, kDureeFrameDefaut, 1, 2, 3}));
    for (int i = 0; i < 5; i++)
        SupprimeFrameTutoriel(&projet.p, 0);
    // Removing the last frame frees the list itself, which brings the project back to its empty
    // state.
    EXPECT_EQ(projet.p.frames, nullptr);
    EXPECT_EQ(NombreFramesTutoriel(&projet.p), 0);
}

TEST(ProjetTutoriel, CursorDestinationsAreTheNextFramesCursors)
{
    Projet projet;
    for (int i = 0; i < 3; i++) {
        InsereFrameTutoriel(&projet.p, i);
        // The left edges are 0, 10 and 20, so a destination tells by its left which frame it was
        // taken from.
        FrameTutorielA(&projet.p, i)->rectCurseur = Rect{(int16_t)i, (int16_t)(10 * i), 5, 5};
    }
    CalculeDestinationsCurseur(&projet.p);
    EXPECT_EQ(FrameTutorielA(&projet.p, 0)->destCurseur.left, 10);
    EXPECT_EQ(FrameTutorielA(&projet.p, 1)->destCurseur.left, 20);
    // The last frame has no follower, so its destination is its own place and its pointer does not
    // move.
    EXPECT_EQ(FrameTutorielA(&projet.p, 2)->destCurseur.left, 20);
}

TEST(ProjetTutoriel, ABadFrameIndexIsReportedAndChangesNothing)
{
    Projet projet;
    for (int i = 0; i < 5; i++)
        InsereFrameTutoriel(&projet.p, i);
    const uint8_t octets[] = {1, 2};
    const int32_t avant = GetNbRapportsErreurs();
    // With five frames, 5 is the first index past the end. The call answers 0 and makes exactly
    // one report, which names the method and the index.
    EXPECT_EQ(SetDataImageFrame(&projet.p, 5, octets, 2), 0);
    EXPECT_EQ(GetNbRapportsErreurs() - avant, 1);
    EXPECT_NE(strstr(GetDernierRapportErreur(), "SetDataImageFrame: index 5 err"), nullptr);
    EXPECT_EQ(SetDataFrame(&projet.p, -1, octets, 2, octets, nullptr, 2, 0), 0);
    EXPECT_NE(strstr(GetDernierRapportErreur(), "SetDataFrame: index -1 err"), nullptr);
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(FrameTutorielA(&projet.p, i)->image, nullptr);
}

TEST(ProjetTutoriel, ADuplicatedFrameOwnsCopiesOfItsData)
{
    Projet projet;
    InsereFrameTutoriel(&projet.p, 0);
    const uint8_t image[] = {9, 8, 7};
    const Rect r = {1, 2, 3, 4};
    // The same buffer serves as 3 bytes of picture and 2 bytes of pointer, so the differing sizes
    // tell the two copies apart.
    ASSERT_EQ(SetDataFrame(&projet.p, 0, image, 3, image, &r, 2, 3), 1);
    FrameTutoriel *f = FrameTutorielA(&projet.p, 0);
    f->duree = 1234;
    // Set to something other than the default, to show that the coding is not carried over to the
    // duplicate.
    f->codage = kCodageDiffPrecedente;
    const int32_t o = AjouteObjetTutoriel(f);
    ObjetTutorielA(f, o)->genre = kObjetSon;
    FixeDonneesObjet(f, o, "score", 5);
    ASSERT_EQ(DupliqueFrameTutoriel(&projet.p, 0), 1);
    // The source's data is released first, so a duplicate that merely shared its handles would
    // fail the checks below.
    LibereDonneesFrame(&projet.p, 0);
    FrameTutoriel *copie = FrameTutorielA(&projet.p, 1);
    EXPECT_EQ(copie->duree, 1234);
    EXPECT_EQ(copie->codage, kCodageRLE); // other fields are a new frame's
    EXPECT_EQ(copie->clic, 3);
    EXPECT_EQ(copie->rectCurseur.right, 4);
    ASSERT_NE(copie->image, nullptr);
    EXPECT_EQ(memcmp(*copie->image, image, 3), 0);
    EXPECT_EQ(GetTailleHandle(copie->curseur), 2);
    ASSERT_EQ(ChercheObjetSon(copie), 0);
    const ObjetTutoriel *son = ObjetTutorielA(copie, 0);
    ASSERT_NE(son->donnees, nullptr);
    // The data holds five bytes and no terminator, so the length has to be given.
    EXPECT_EQ(std::string(*son->donnees, 5), "score");
}

TEST(ProjetTutoriel, ObjectsOfOneKindAreRemovedKeepingTheOthersInOrder)
{
    FrameTutoriel f;
    memset(&f, 0, sizeof f);
    // The two sounds stand side by side on purpose: a removal that stepped on after closing the
    // gap would skip the second.
    const int32_t genres[] = {0, 2, 2, 3, 4};
    for (int32_t g : genres) {
        const int32_t i = AjouteObjetTutoriel(&f);
        ObjetTutorielA(&f, i)->genre = g;
        FixeTexteObjet(&f, i, "data");
    }
    const ObjetTutoriel *premier = ObjetTutorielA(&f, 0);
    EXPECT_EQ(premier->police, 20);
    EXPECT_EQ(premier->taille, 14);
    EXPECT_EQ(premier->style, 1);
    EXPECT_EQ(premier->couleurFond.green, 63853);
    EXPECT_TRUE(FrameASon(&f));
    SupprimeObjetsSon(&f);
    SupprimeObjetsGenre4(&f);
    // Five objects less two sounds and one of kind 4.
    ASSERT_EQ(NombreObjetsFrame(&f), 2);
    EXPECT_EQ(ObjetTutorielA(&f, 0)->genre, 0);
    EXPECT_EQ(ObjetTutorielA(&f, 1)->genre, 3);
    EXPECT_FALSE(FrameASon(&f));

    // Copies of the list own their data.
    Handle copie = DupliqueListeObjets(f.objets);
    // Appends copies of the same two objects to the list just duplicated, which makes four.
    AjouteCopiesObjets(f.objets, copie);
    // Frees the original list and its data, so that the four texts read below can only belong to
    // the copies.
    LibereObjetsFrame(&f);
    EXPECT_EQ(f.objets, nullptr);
    ASSERT_EQ(GetTailleHandle(copie), (Size)(4 * sizeof(ObjetTutoriel)));
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(std::string(*((ObjetTutoriel *)*copie)[i].donnees, 4), "data");
    LibereListeObjetsTutoriel(copie);
}

}  // namespace bre_tutoriel_projet_test
