// mkmodels: writes the installation's models ("Models/*.zel") at build time
// with the program's own native score writer, so that the models are always
// in the format the program reads. Each model is an empty score of a few
// staves with bars of one time signature; its title text carries the model
// marks the model chooser lists it by (English name, order, K flag).
//
// usage: mkmodels OUTPUT_FOLDER
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocument.h"
#include "GroupesPortees.h"
#include "TypesPortees.h"
#include "MetriquesPortee.h"
#include "Portees.h"
#include "TablesMesures.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{

enum { kCleSol = 1, kCleFa = 2, kCleUt = 3 };

struct Modele {
    const char *fichier;
    const char *nom;            // English display name
    int16_t ordre;              // higher first in the list
    int16_t numerateur, denominateur;
    int16_t mesures;
    std::vector<int16_t> cles;  // one staff per clef
    int32_t groupe;             // -1 none, else the symbol over every staff
};

const Modele kModeles[] = {
    {"Single staff.zel", "Single staff", 100, 4, 4, 16, {kCleSol}, -1},
    {"Piano.zel", "Piano", 90, 4, 4, 16, {kCleSol, kCleFa}, kGroupeAccolade},
    {"Voice and piano.zel", "Voice and piano", 80, 4, 4, 16, {kCleSol, kCleSol, kCleFa}, -1},
    {"Bass staff.zel", "Bass staff", 70, 4, 4, 16, {kCleFa}, -1},
    {"Waltz.zel", "Waltz (3/4)", 60, 3, 4, 24, {kCleSol}, -1},
    {"String quartet.zel", "String quartet", 50, 4, 4, 16, {kCleSol, kCleSol, kCleUt, kCleFa}, kGroupeCrochet},
};

bool EcritModele(const Modele &m, const std::string &dossier)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    PartitionHdl partition = NouvellePartition(doc);
    bool ok = partition != nullptr;
    if (ok) {
        ok = AjouteMesuresTableCourante(partition, m.mesures) != 0;
        if (ok) {
            (*partition)->nbMesures = m.mesures;
            EltMesure *t = (EltMesure *)*(*partition)->tablesMesures[0];
            for (int16_t i = 0; i < m.mesures; i++)
                InitSignatureMesure(&t[i].signature, m.numerateur, m.denominateur);
            RenumeroteMesures(partition);
        }
    }
    for (size_t i = 0; ok && i < m.cles.size(); i++) {
        PorteeHdl portee = CreePortee(partition, kPorteeStandard, m.cles[i], 1);
        ok = portee != nullptr;
        if (ok)
            AppliqueHauteurParDefautPortee(portee);
    }
    if (ok && m.groupe >= 0 && m.cles.size() > 1)
        ok = NouveauGroupe(partition, (uint32_t)m.groupe, kLiaisonTraversante, 0, (int16_t)(m.cles.size() - 1), 0) >= 0;
    if (ok) {
        // The marks of the model lists: the English name, the order and K.
        snprintf(doc->natif.titres[0].texte, sizeof doc->natif.titres[0].texte, "$1%s\r$P%d\r$K1\r", m.nom,
                 (int)m.ordre);
        const std::string chemin = dossier + "/" + m.fichier;
        ok = SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
        if (!ok)
            fprintf(stderr, "mkmodels: cannot write %s\n", chemin.c_str());
    }
    LibereDocumentNatif(doc);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: mkmodels OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string dossier = argv[1];
    if (mkdir(dossier.c_str(), 0755) != 0 && errno != EEXIST) {
        fprintf(stderr, "mkmodels: cannot create %s: %s\n", dossier.c_str(), strerror(errno));
        return 1;
    }
    for (const Modele &m : kModeles)
        if (!EcritModele(m, dossier))
            return 1;
    return 0;
}
