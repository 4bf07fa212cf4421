// A document with one 4/4 score ready to play through the logging driver,
// for the player's tests; the destructor stops playing and frees it all.
#pragma once

#include "BREPOBJ.h"
#include "BaseSon.h"
#include "BreDossiers.h"
#include "BreDocument.h"
#include "BreFenetre.h"
#include "BreHorloge.h"
#include "BrePlayKit.h"
#include "DriverJournal.h"
#include "TeloTypes.h"
#include "BreFenetreKaraoke.h"
#include "BreBandeauDocument.h"
#include "ModeleTestSupport.h"
#include "BreAlertes.h"
#include "BreDriverSortie.h"
#include "ConfigNumerique.h"
#include "SINSTRUM.h"
#include "ServicesLecture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

// The General MIDI sound base built beside the program, found as an
// installed program finds its own: the build's Wtelo and installation
// folders, the user's sample folder, the test's folder as the current one;
// a base left open is closed.
inline void OuvreBaseGMConstruite()
{
    setenv("WTELO", (std::string(getenv("BREVANO_BINARY_DIR")) + "/Wtelo").c_str(), 1);
    ASSERT_EQ(chdir(TestPath("").c_str()), 0);
    FixeDossierInstallation(getenv("BREVANO_BINARY_DIR"));
    InitCheminDigitUser();
    ASSERT_TRUE(FermeBaseSon());
}

// The sample player's output set to 16-bit stereo at `taux` frames a
// second, its other settings the defaults.
inline void ConfigNumeriqueStereo16(uint32_t taux)
{
    InitConfigNumerique(&gConfigNumerique);
    gConfigNumerique.SampleRate = PackSampleRate(taux);
    gConfigNumerique.NbBits = 16;
    gConfigNumerique.SpeakerMask = 3;
    CompteCanauxMasque(&gConfigNumerique);
}

// Appends notes (pitch, duration, flags) with the element defaults.
inline void AjouteNotes(PorteeHdl portee, const std::vector<ElementTest> &notes)
{
    for (const ElementTest &d : notes) {
        EltPortee e;
        InitElement(&e, d.hauteur, d.duree);
        e.drapeaux = d.drapeaux;
        PtrAndHandMem(&e, (*portee)->elements, sizeof e);
        (*portee)->nbElements++;
    }
    InvalideTempsElements(portee, 0);
}

struct DocumentLecture {
    DriverJournal journal;
    SDoc *doc;
    PartitionHdl partition;
    DocumentLecture(int16_t mesures, int16_t portees, uint16_t tempo = 120, size_t capacite = 1 << 16)
        : journal(capacite)
    {
        doc = AlloueDocument();
        partition = AjoutePartition(mesures, portees, tempo);
    }
    PartitionHdl AjoutePartition(int16_t mesures, int16_t portees, uint16_t tempo = 120)
    {
        PartitionHdl p = PartitionDocumentQuatreQuatre(doc, mesures, portees);
        (*p)->tempo = tempo;
        return p;
    }
    PorteeHdl Portee(int16_t i, PartitionHdl p = nullptr) const { return (*(p ? p : partition))->portees[i]; }
    // The document in front, as a visible window of its own would put it,
    // or out of the window list again.
    void MetDevant(Boolean devant)
    {
        RetireFenetreDocument(doc);
        if (!devant)
            return;
        FenetreApp *f = AjouteFenetre(kFenetreDocument, "", true);
        if (f)
            f->document = doc;
    }
    ~DocumentLecture()
    {
        RetireFenetreDocument(doc);
        StopLecture(true, false);
        SetNiveauSuspension(0);
        SetMesuresDecompte(0);
        RazCompteursSortie();
        while (doc->nbPartitions > 0)
            DetachePartitionDocument(doc, doc->listePartitions[0]);
        DisposePtrMem((Ptr)doc);
    }
};
