// A treble staff at resolution 72, music size 96 (line spacing 8, advance
// unit 8), bottom line at y 160, over bars of 4/4; the resolution and the
// graphic settings come back when it goes.
#pragma once

#include "BREPOBJ.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "ReglagesGraphiques.h"
#include "SRESOLUT.h"

#include <utility>
#include <vector>

struct PorteeTest72 {
    int16_t resolutionAvant = GetResolution();
    ReglagesGraphiques reglagesAvant = ReglagesGraphiquesCourants;
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
    explicit PorteeTest72(int16_t mesures = 3)
    {
        SetResolution(72);
        partition = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>((size_t)mesures, {4, 4}));
        portee = NouvellePortee(partition, kPorteeStandard);
        (*portee)->taillePortee = 96;
        (*portee)->ligneBase = 160;
        (*portee)->procs.InitMetriques(portee);
        CopieReglagesGraphiques(partition);
    }
    ~PorteeTest72()
    {
        DisposePartition(partition);
        ReglagesGraphiquesCourants = reglagesAvant;
        SetResolution(resolutionAvant);
    }
    PorteeTest72(const PorteeTest72 &) = delete;
    PorteeTest72 &operator=(const PorteeTest72 &) = delete;
};
