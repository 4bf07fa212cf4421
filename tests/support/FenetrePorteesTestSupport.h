// A document window over four staves 100 units apart, shared by the tests
// of staff positions in a window and of the model's staff positions.
#pragma once

#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreEtatClavier.h"
#include "Memory.h"
#include "Portees.h"
#include "TablesMesures.h"

// A document window over four staves 100 units apart: staff i has its band
// bound at 100 (i + 1), its rectangle from 20 + 100 i to 80 + 100 i and its
// reference height at 50 + 100 i. Staves 1 and 2 form a linked group whose
// first member's band covers both; staff 3 is a chord-symbol staff.
struct FenetrePortees {
    SDoc *doc;
    PartitionHdl partition;
    PorteeHdl s[4];
    FenetrePortees()
    {
        doc = AlloueDocument();
        partition = NouvellePartition(doc);
        AjouteMesuresTableCourante(partition, 3);
        (*partition)->nbMesures = 3;
        for (int i = 0; i < 4; i++)
            s[i] = NouvellePortee(partition, i == 3 ? kPorteeAccords : kPorteeStandard);
        for (int i = 0; i < 4; i++) {
            (*s[i])->borneBande = 100 * (i + 1);
            (*s[i])->hauteurAffichage = 60;
            (*s[i])->rectPortee = LongRect{0, 500, 20 + 100 * i, 80 + 100 * i};
            (*s[i])->origineVerticale = 50 + 100 * i;
        }
        (*s[1])->borneBande = 300;
        (*s[1])->lienGroupe = 1;
        (*s[1])->roleGroupe = 1;
        (*s[2])->roleGroupe = 1;
    }
    ~FenetrePortees()
    {
        LibereEtatShift();
        DetachePartitionDocument(doc, partition);
        DisposePtrMem((Ptr)doc);
    }
};
