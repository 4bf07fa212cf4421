// A document without window over a score of 4/4 bars whose standard
// staves are laid out like a window's: staff k's lines span 100 + 60k to
// 140 + 60k in window units (a line spacing of 10), so that layout points
// and pitches can be worked out from window heights.
#pragma once

#include "ArithmetiqueMesures.h"
#include "PositionsElements.h"
#include "BREPOBJ.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"

struct DocumentClicPartition {
    SDoc *doc;
    PartitionHdl partition;
    explicit DocumentClicPartition(int16_t nbMesures = 4, int16_t nbPortees = 1)
    {
        doc = AlloueDocument();
        partition = NouvellePartition(doc);
        AjouteMesuresTableCourante(partition, nbMesures);
        (*partition)->nbMesures = nbMesures;
        for (int16_t i = 0; i < nbPortees; i++) {
            PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
            const int32_t haut = 100 + 60 * i;
            (*portee)->rectPortee = LongRect{0, 100000, haut, haut + 40};
            (*portee)->bornes.top = (int16_t)haut;
            (*portee)->ligneBase = (int16_t)EchelleResolutionInverse(40);
            (*portee)->taillePortee = (uint16_t)(10 * 864 / GetResolution());
            (*portee)->procs.InitMetriques(portee);
            // The music font is not read here: give the heads a width.
            (*portee)->largeurTete = 8.0f;
        }
    }
    ~DocumentClicPartition()
    {
        DetachePartitionDocument(doc, partition);
        DisposePtrMem((Ptr)doc);
    }
    DocumentClicPartition(const DocumentClicPartition &) = delete;
    DocumentClicPartition &operator=(const DocumentClicPartition &) = delete;

    PorteeHdl Portee(int16_t i) const { return (*partition)->portees[i]; }
    EltPortee Element(int16_t portee, int32_t i) const
    {
        return ((const EltPortee *)*(*Portee(portee))->elements)[i];
    }
    // The layout point of a time and a window height on staff k.
    LongPoint Position(int16_t k, uint32_t t, int32_t v) const
    {
        const ::Portee *p = *Portee(k);
        const int32_t y = (int32_t)((float)(p->rectLayout.top + p->ligneBaseLayout) +
                                    ((float)v - (float)(p->bornes.top + p->ligneBaseFenetre)) * p->interligneLayout /
                                        p->interligneFenetre);
        return LongPoint{TempsVersPositionX(partition, t), y};
    }
    // The same over the head of element i.
    LongPoint PositionElement(int16_t k, int32_t i, int32_t v) const
    {
        LongPoint p = Position(k, 0, v);
        p.h = GetPositionElement(Portee(k), i) + 1;
        return p;
    }
};
