// Fixtures of element tests: a staff in a score of 4/4 bars and a compact
// view of its elements (pitch, duration, chord flag).
#pragma once

#include "ModeleTestSupport.h"

#include <cstring>
#include <ostream>
#include <string>

// Lets tests compare a staff's elements with expected ones: Vue reduces each element to the three
// fields operator== checks, while OctetsElements keeps the raw bytes for exact comparison.
struct VueElement {
    int8_t hauteur;
    uint32_t duree;
    bool accord;
    bool operator==(const VueElement &o) const
    {
        return hauteur == o.hauteur && duree == o.duree && accord == o.accord;
    }
};

inline std::ostream &operator<<(std::ostream &os, const VueElement &v)
{
    // The cast prints the pitch as a number, since an int8_t would stream as a character: {60,
    // 480, true} gives "{60,480,chord}".
    return os << "{" << (int)v.hauteur << "," << v.duree << (v.accord ? ",chord" : "") << "}";
}

inline std::vector<VueElement> Vue(PorteeHdl portee)
{
    std::vector<VueElement> v;
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        const EltPortee &e = ((EltPortee *)*(*portee)->elements)[i];
        v.push_back({e.hauteur, e.duree, (e.drapeaux & kDrapeauAccord) != 0});
    }
    return v;
}

inline std::string OctetsElements(PorteeHdl portee)
{
    // The explicit length keeps zero bytes inside the elements, and zero elements give an empty
    // string.
    return std::string(*(*portee)->elements, (size_t)(*portee)->nbElements * sizeof(EltPortee));
}

inline EltPortee Note(int8_t hauteur, uint32_t duree)
{
    EltPortee e;
    InitElement(&e, hauteur, duree);
    return e;
}

struct PorteeQuatreQuatre {
    PartitionHdl partition;
    PorteeHdl portee;
    explicit PorteeQuatreQuatre(int nbMesures = 8)
    {
        partition = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>(nbMesures, {4, 4}));
        portee = NouvellePortee(partition, kPorteeStandard);
    }
    ~PorteeQuatreQuatre()
    {
        // This call names no score, so a mode switched on during a test is turned off here,
        // whichever test set it.
        SetModeGardeMesures(false);
        DisposePartition(partition);
    }
};
