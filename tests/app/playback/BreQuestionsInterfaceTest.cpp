// What playback asks the interface through the answers it installs: whether
// a MIDI capture runs, which document is in front, whether the user stops
// long work, and the redraw of a change of the transport state. Without an
// answer installed the model takes its own: no capture, no front document,
// no stop, nothing redrawn.
#include "BreAbandonUtilisateur.h"
#include "BreDocumentDevant.h"
#include "BreDocumentModele.h"
#include "BreEntreeThru.h"
#include "BreEtatTransport.h"

#include <gtest/gtest.h>

namespace bre_questions_interface_test {

namespace {

Boolean sCapture;
Boolean Capture(void) { return sCapture; }

DocumentModele sDocument;
DocumentModele *Devant(void) { return &sDocument; }

Boolean sStop;
Boolean Stop(void) { return sStop; }
Boolean Lit(void) { return false; }
const SourceAbandon kSource = {Stop, Lit};

int sDessins;
void Dessine(void) { sDessins++; }

} // namespace

TEST(QuestionsInterface, TheCaptureQuestionIsAskedAndNoneMeansNoCapture)
{
    const QuestionCaptureMidi avant = InstalleQuestionCaptureMidi(nullptr);
    EXPECT_FALSE(CaptureMidiActive());
    InstalleQuestionCaptureMidi(Capture);
    for (Boolean c : {true, false}) {
        sCapture = c;
        EXPECT_EQ(CaptureMidiActive(), c);
    }
    EXPECT_EQ(InstalleQuestionCaptureMidi(avant), Capture);
}

TEST(QuestionsInterface, TheFrontDocumentIsTheAnswersAndNoneWithoutOne)
{
    const QuestionDocumentDevant avant = InstalleQuestionDocumentDevant(nullptr);
    EXPECT_EQ(GetDocumentModeleDevant(), nullptr);
    InstalleQuestionDocumentDevant(Devant);
    EXPECT_EQ(GetDocumentModeleDevant(), &sDocument);
    EXPECT_EQ(InstalleQuestionDocumentDevant(avant), Devant);
}

TEST(QuestionsInterface, TheUsersStopIsTheSourcesAndNeverWithoutOne)
{
    const SourceAbandon *avant = InstalleSourceAbandon(nullptr);
    EXPECT_FALSE(TesteAbandonUtilisateur());
    InstalleSourceAbandon(&kSource);
    for (Boolean stop : {true, false}) {
        sStop = stop;
        EXPECT_EQ(TesteAbandonUtilisateur(), stop);
    }
    EXPECT_EQ(InstalleSourceAbandon(avant), &kSource);
}

TEST(QuestionsInterface, TheTransportStateRedrawsThroughTheInstalledDrawing)
{
    const DessinTransport avant = InstalleDessinTransport(nullptr);
    const int16_t etat = GetEtatTransport();
    SetEtatTransport(2);
    EXPECT_EQ(GetEtatTransport(), 2) << "stored with nothing to redraw";

    InstalleDessinTransport(Dessine);
    sDessins = 0;
    SetEtatTransport(1);
    EXPECT_EQ(GetEtatTransport(), 1);
    EXPECT_EQ(sDessins, 1);
    StockeEtatTransport(0);
    EXPECT_EQ(GetEtatTransport(), 0);
    EXPECT_EQ(sDessins, 1) << "storing alone redraws nothing";

    InstalleDessinTransport(avant);
    StockeEtatTransport(etat);
}

}  // namespace bre_questions_interface_test
