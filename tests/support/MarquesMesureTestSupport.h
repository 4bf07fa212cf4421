// Bar records holding marks, shared by the tests of bar marks in the score
// and under the mouse.
#pragma once

#include "AttributsElement.h"
#include "MesuresPortee.h"
#include "Portees.h"

#include <initializer_list>

namespace marques_mesure_support {

// A bar record at a bar holding marks of the given kinds in a new slot.
inline int16_t PoseMarques(PorteeHdl p, int16_t mesure, std::initializer_list<uint16_t> genres)
{
    const int16_t slot = AlloueAttributsElement(p);
    AttributsElement *a = &((AttributsElement *)*(*p)->attributs)[slot];
    for (uint16_t g : genres)
        AjouteMarqueVide(a, g);
    EcritMesurePortee(p, mesure, nullptr, nullptr, 0, 0, (uint16_t)slot);
    return slot;
}

inline const MesurePortee *Record(PorteeHdl p, int16_t mesure)
{
    const int16_t k = ChercheMesurePortee(p, mesure);
    return k < 0 ? nullptr : &((const MesurePortee *)*(*p)->mesuresPortee)[k];
}

} // namespace marques_mesure_support
