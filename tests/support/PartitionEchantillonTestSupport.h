// A score file for the whole-program tests of an instrument's own samples:
// one staff whose instrument holds one sample of its own (16-bit at
// 44100 Hz, covering every key, its loop off), with the given notes.
#pragma once

#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreFiles.h"
#include "EchantillonTestSupport.h"
#include "LectureTestSupport.h"
#include "SINSTRUM.h"
#include "TypesPortees.h"

#include <cstring>
#include <string>
#include <vector>

namespace programme {

// The score at `chemin`: tempo 60, the instrument named `nom` holding the
// samples `s` with the root `racine`, the staff playing `notes`.
inline bool EcritPartitionEchantillon(const std::string &chemin, const std::vector<int16_t> &s, uint8_t racine,
                                      const std::vector<ElementTest> &notes, const char *nom = "Sine")
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    bool ok = NouvellePartition(doc) != nullptr;
    PartitionHdl partition = ok ? doc->partitionCourante : nullptr;
    PorteeHdl portee = ok ? CreePortee(partition, kPorteeStandard, 1, 1) : nullptr;
    ok = portee != nullptr;
    if (ok) {
        (*partition)->tempo = 60;
        const int16_t i = CreeInstrument(partition, 0, nom, kSortieObsn);
        ok = i >= 0;
        if (ok) {
            Instrument *ins = &(*partition)->instruments[i];
            ins->sonBase = 0;
            ins->echantillonsCharges = 1;
            ins->modele.nbZones = 1;
            // Stored as the playable table holds it: 16-bit big-endian.
            Handle hote = FaitEchantillon16(s);
            EchantillonDgit e = EnteteDe(hote);
            e.noteRacine = racine;
            e.noteHaute = 127;
            memcpy(*hote, &e, sizeof e);
            Handle h = CvtBuffDugit(hote, 16, e.frequence, kCompacteGrandBoutien);
            DisposeHandleMem(hote);
            ins->modele.echantillons[0][0] = h;
            ok = h != nullptr;
            (*portee)->indexInstrument = i;
            AjouteNotes(portee, notes);
        }
    }
    ok = ok && OpenFile(chemin.c_str(), "wb");
    if (ok) {
        ok = SauveDocumentNatif(doc, false, 0, kVersionFormatPlusRecente, true, false) != 0;
        ok = CloseFile() && ok;
    }
    LibereDocumentNatif(doc);
    return ok;
}

}  // namespace programme
