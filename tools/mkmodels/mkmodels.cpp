// mkmodels: writes the installation's models ("Models/*.zel") at build time
// with the program's own native score writer, so that the models are always
// in the format the program reads. Each model is an empty score of a few
// staves with bars of one time signature; its title text carries the model
// marks the model chooser lists it by (English name, order, K flag).
//
// With a second folder it also writes the staff models ("Staves/*.zel"):
// one instrument or ensemble each, its staves named and played by their
// instrument, its heading text the name the staff models list shows.
//
// usage: mkmodels OUTPUT_FOLDER [STAFF_MODELS_FOLDER]
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocument.h"
#include "GroupesPortees.h"
#include "TypesPortees.h"
#include "MetriquesPortee.h"
#include "Portees.h"
#include "BreAccesPortee.h"
#include "SINSTRUM.h"
#include "TablesMesures.h"
#include "Renvois.h"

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
    int32_t groupe;             // -1 none, else the symbol over the staves
    int16_t premiereGroupe;     // from this staff to the last
};

const Modele kModeles[] = {
    {"Single staff.zel", "Single staff", 100, 4, 4, 16, {kCleSol}, -1, 0},
    {"Piano.zel", "Piano", 90, 4, 4, 16, {kCleSol, kCleFa}, kGroupeAccolade, 0},
    // The voice stands alone above the piano's braced pair.
    {"Voice and piano.zel", "Voice and piano", 80, 4, 4, 16, {kCleSol, kCleSol, kCleFa}, kGroupeAccolade, 1},
    {"Bass staff.zel", "Bass staff", 70, 4, 4, 16, {kCleFa}, -1, 0},
    {"Waltz.zel", "Waltz (3/4)", 60, 3, 4, 24, {kCleSol}, -1, 0},
    {"String quartet.zel", "String quartet", 50, 4, 4, 16, {kCleSol, kCleSol, kCleUt, kCleFa}, kGroupeCrochet, 0},
};

// A staff model: its staves (clef and name), the instrument that plays
// them (sound number: the General MIDI program times 100) and, for more
// than one staff, a brace over them.
struct ModelePortees {
    const char *fichier;
    const char *nom;
    const char *instrument;
    int32_t son;
    std::vector<std::pair<int16_t, const char *>> portees;
};

const ModelePortees kModelesPortees[] = {
    {"Flute.zel", "Flute", "Flute", 7300, {{kCleSol, "Flute"}}},
    {"Oboe.zel", "Oboe", "Oboe", 6800, {{kCleSol, "Oboe"}}},
    {"Clarinet.zel", "Clarinet", "Clarinet", 7100, {{kCleSol, "Clarinet"}}},
    {"Trumpet.zel", "Trumpet", "Trumpet", 5600, {{kCleSol, "Trumpet"}}},
    {"Violin.zel", "Violin", "Violin", 4000, {{kCleSol, "Violin"}}},
    {"Viola.zel", "Viola", "Viola", 4100, {{kCleUt, "Viola"}}},
    {"Cello.zel", "Cello", "Cello", 4200, {{kCleFa, "Cello"}}},
    {"Voice.zel", "Voice", "Voice", 5200, {{kCleSol, "Voice"}}},
    {"Guitar.zel", "Guitar", "Guitar", 2400, {{kCleSol, "Guitar"}}},
    {"Bass.zel", "Bass", "Bass", 3200, {{kCleFa, "Bass"}}},
    {"Piano.zel", "Piano", "Piano", 0, {{kCleSol, "Piano"}, {kCleFa, ""}}},
};

bool EcritModelePortees(const ModelePortees &m, const std::string &dossier)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    PartitionHdl partition = NouvellePartition(doc);
    bool ok = partition != nullptr;
    if (ok) {
        ok = AjouteMesuresTableCourante(partition, 1) != 0;
        if (ok) {
            (*partition)->nbMesures = 1;
            EltMesure *t = (EltMesure *)*(*partition)->tablesMesures[0];
            InitSignatureMesure(&t[0].signature, 4, 4);
            RenumeroteMesures(partition);
        }
    }
    const int16_t instrument = ok ? CreeInstrument(partition, m.son, m.instrument, kSortieZels) : -1;
    ok = ok && instrument >= 0;
    for (size_t i = 0; ok && i < m.portees.size(); i++) {
        PorteeHdl portee = CreePortee(partition, kPorteeStandard, m.portees[i].first, 1);
        ok = portee != nullptr;
        if (!ok)
            break;
        AppliqueHauteurParDefautPortee(portee);
        SetNomPortee(portee, m.portees[i].second);
        (*portee)->indexInstrument = instrument;
        if (m.portees.size() > 1 && i + 1 < m.portees.size())
            (*portee)->lienGroupe = 1;
    }
    if (ok && m.portees.size() > 1)
        ok = NouveauGroupe(partition, (uint32_t)kGroupeAccolade, kLiaisonTraversante, 0,
                           (int16_t)(m.portees.size() - 1), 0) >= 0;
    if (ok) {
        snprintf(doc->natif.titres[0].texte, sizeof doc->natif.titres[0].texte, "%s", m.nom);
        const std::string chemin = dossier + "/" + m.fichier;
        ok = SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
        if (!ok)
            fprintf(stderr, "mkmodels: cannot write %s\n", chemin.c_str());
    }
    LibereDocumentNatif(doc);
    return ok;
}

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
        if (!ok)
            break;
        AppliqueHauteurParDefautPortee(portee);
        // The installed models are English, whatever texts this tool runs
        // with (it opens no language kit): each staff is named here.
        char nom[32];
        snprintf(nom, sizeof nom, "Staff %d", (int)(i + 1));
        SetNomPortee(portee, nom);
    }
    if (ok && m.groupe >= 0 && (size_t)m.premiereGroupe + 1 < m.cles.size())
        ok = NouveauGroupe(partition, (uint32_t)m.groupe, kLiaisonTraversante, m.premiereGroupe,
                           (int16_t)(m.cles.size() - 1), 0) >= 0;
    // A score ends on a final bar line (thin then thick) after its last
    // bar, as the final bar line of the bar-line palette places it.
    if (ok)
        ok = PlaceRenvoi(partition, kModeleBarreFinale, (int16_t)(m.mesures - 1), false, false) >= 0;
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
    if (argc != 2 && argc != 3) {
        fprintf(stderr, "usage: mkmodels OUTPUT_FOLDER [STAFF_MODELS_FOLDER]\n");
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
    if (argc == 3) {
        const std::string portees = argv[2];
        if (mkdir(portees.c_str(), 0755) != 0 && errno != EEXIST) {
            fprintf(stderr, "mkmodels: cannot create %s: %s\n", portees.c_str(), strerror(errno));
            return 1;
        }
        for (const ModelePortees &m : kModelesPortees)
            if (!EcritModelePortees(m, portees))
                return 1;
    }
    return 0;
}
