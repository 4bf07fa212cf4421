// A tracker module the test wrote, imported into a new document as File >
// Open imports one: its staves by name, their notes and their samples.
#pragma once

#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreFiles.h"
#include "OuvreSauveTestSupport.h"
#include "SCVTDGIT.h"
#include "SINSTRUM.h"
#include "TempsElements.h"

#include <stdlib.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

class ModuleImporte : public AvecDocuments {
  protected:
    void TearDown() override
    {
        if (doc)
            LibereDocumentNatif(doc);
        doc = nullptr;
        AvecDocuments::TearDown();
    }
    // Writes the bytes as `nom` in TMPDIR and reads them into a new
    // document with the importer `charge`; its answer.
    Boolean ImporteAvec(const std::string &octets, const char *nom, Boolean (*charge)(DocumentModele *))
    {
        const char *d = getenv("TMPDIR");
        const std::string chemin = std::string(d && *d ? d : "/tmp") + "/" + nom;
        std::ofstream(chemin, std::ios::binary) << octets;
        if (doc)
            LibereDocumentNatif(doc);
        doc = AlloueDocument();
        if (!OpenFile(chemin.c_str(), "rb"))
            return false;
        const Boolean ok = charge(doc);
        CloseFile();
        return ok;
    }
    PartitionHdl P() const { return doc->partitionCourante; }
    // The staff of that name (a sample's); null when there is none.
    PorteeHdl Portee(const char *nom = "sine") const
    {
        for (int16_t s = 0; P() && s < (*P())->nbPortees; s++)
            if (strcmp((*(*P())->portees[s])->nom, nom) == 0)
                return (*P())->portees[s];
        return nullptr;
    }
    const EltPortee &E(PorteeHdl p, int32_t i) const { return ((const EltPortee *)*(*p)->elements)[i]; }
    // The staff's notes: pitch@time/duration.
    std::string Notes(PorteeHdl p) const
    {
        std::string r;
        for (int32_t i = 0; p && i < (*p)->nbElements; i++) {
            if (E(p, i).hauteur < 0)
                continue;
            if (!r.empty())
                r += " ";
            r += std::to_string(E(p, i).hauteur) + "@" + std::to_string(GetTempsElement(p, i)) + "/" +
                 std::to_string(E(p, i).duree);
        }
        return r;
    }
    std::vector<const EltPortee *> NotesDe(PorteeHdl p) const
    {
        std::vector<const EltPortee *> r;
        for (int32_t i = 0; p && i < (*p)->nbElements; i++)
            if (E(p, i).hauteur >= 0)
                r.push_back(&E(p, i));
        return r;
    }
    // The first sample of the staff's instrument.
    const EchantillonDgit *Echantillon(PorteeHdl p) const
    {
        Handle h = (*P())->instruments[(*p)->indexInstrument].modele.echantillons[0][0];
        return h ? (const EchantillonDgit *)*h : nullptr;
    }
    SDoc *doc = nullptr;
};
