// Fixtures of the tablature and staff-group tests: a score of 4/4 bars with
// staves of given kinds, optionally joined into one linked group.
#pragma once

#include "BreGroupesLies.h"
#include "Annulation.h"
#include "ElementsTestSupport.h"

#include "BreDialogue.h"
#include "Dialogs.h"
#include "Events.h"
#include "DialoguesApplicationTestSupport.h"
#include "MainWindowTestSupport.h"
#include "Resources.h"
#include "Windows.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

struct PartitionPortees {
    SDoc *doc = nullptr;
    PartitionHdl partition;
    explicit PartitionPortees(const std::vector<TypePortee> &types, Boolean document = false)
    {
        if (document) {
            doc = AlloueDocument();
            partition = NouvellePartition(doc);
            AjouteMesuresTableCourante(partition, 4);
            (*partition)->nbMesures = 4;
            EltMesure *t = (EltMesure *)*(*partition)->tablesMesures[0];
            for (int16_t i = 0; i < 4; i++)
                InitSignatureMesure(&t[i].signature, 4, 4);
            RenumeroteMesures(partition);
        } else {
            partition = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>(4, {4, 4}));
        }
        for (TypePortee t : types)
            NouvellePortee(partition, t);
    }
    ~PartitionPortees()
    {
        if (doc) {
            EffaceUnitsDocument(doc);
            DetachePartitionDocument(doc, partition);
            DisposePtrMem((Ptr)doc);
        } else {
            DisposePartition(partition);
        }
    }
    PorteeHdl operator[](int i) const { return (*partition)->portees[i]; }
    // Roles of staves 0.. in order; each non-zero role links to the next
    // non-zero one.
    void Groupe(const std::vector<uint32_t> &roles) const
    {
        for (size_t i = 0; i < roles.size(); i++) {
            (*(*this)[(int)i])->roleGroupe = roles[i];
            (*(*this)[(int)i])->lienGroupe = 0;
        }
        for (size_t i = 0; i + 1 < roles.size(); i++)
            (*(*this)[(int)i])->lienGroupe = roles[i] != 0 && roles[i + 1] != 0;
    }
};

// The staff dialogs on the test's own display with the application's
// resources; the user's part is played by the loop's idle hook, which may
// read and change the dialog and force the item to hit.
struct DialoguesPortee : DialoguesApplication {};
