// A score window's pane for the view tests: a document with a 4/4 score of
// standard staves at resolution 72, its pane rectangle, a vertical scroll
// bar record without window, and the display preferences put back after.
#pragma once

#include "BREPOBJ.h"
#include "Preferences.h"
#include "BreDocument.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "ReglagesGraphiques.h"
#include "BrePanes.h"
#include "BreEnTete.h"
#include "QuickDraw.h"
#include "SCLEGRAF.h"
#include "SSELECT.h"
#include "BreNumerosMesures.h"
#include "Dialogs.h"
#include "SRESOLUT.h"

#include <cstring>

struct PaneTest {
    int16_t resolution = GetResolution();
    ReglagesGraphiques reglages = ReglagesGraphiquesCourants;
    PreferencesGenerales prefs = Prefs;
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = nullptr;
    // Pane (left, right, top, bottom) in window coordinates.
    explicit PaneTest(int16_t portees = 2, int16_t mesures = 4, LongRect pane = LongRect{20, 420, 10, 300})
    {
        SetResolution(72);
        InitReglagesGraphiques(&ReglagesGraphiquesCourants);
        partition = PartitionDocumentQuatreQuatre(doc, mesures, portees);
        doc->partitionCourante = partition;
        (*partition)->largeurEnteteGauche = 0;
        doc->rectContenu = pane;
        // Staves 60 high with their bottom line 44 below their top.
        for (int16_t i = 0; i < portees; i++) {
            (*Portee(i))->hauteur = 60;
            (*Portee(i))->ligneBase = 44;
        }
        Metriques();
    }
    // The staves' metrics at the score's resolution.
    void Metriques()
    {
        ExecuteMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
        const int16_t avant = GetResolution();
        SetResolutionPartition(partition);
        for (int16_t i = 0; i < (*partition)->nbPortees; i++)
            if ((*Portee(i))->procs.InitMetriques)
                (*Portee(i))->procs.InitMetriques(Portee(i));
        RecalculeGeometriePortees(partition);
        SetResolution(avant);
    }
    ~PaneTest()
    {
        if (doc->ascenseurV)
            DisposeHandle((Handle)doc->ascenseurV);
        DetachePartitionDocument(doc, partition);
        DisposePtrMem((Ptr)doc);
        ReglagesGraphiquesCourants = reglages;
        Prefs = prefs;
        SetResolution(resolution);
    }
    PorteeHdl Portee(int16_t i) const { return (*partition)->portees[i]; }
    // A vertical scroll bar of that range and value, owned by no window.
    void AscenseurV(int32_t minimum, int32_t maximum, int32_t valeur)
    {
        if (!doc->ascenseurV)
            doc->ascenseurV = (ControlHandle)NewHandleClear(sizeof(ControlRecord));
        (*doc->ascenseurV)->contrlMin = minimum;
        (*doc->ascenseurV)->contrlMax = maximum;
        (*doc->ascenseurV)->contrlValue = valeur;
    }
};
