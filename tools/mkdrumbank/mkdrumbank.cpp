// mkdrumbank: writes the installation's folders of ready-made files at
// build time with the program's own writers, so that they are always in
// the formats the program reads:
//   "Drum Bank/"   drum models, scores of one percussion staff on a drum
//                  kit, among them "DefaultDrumPattern.zel", the pattern
//                  new drum staves start from (the drum model chooser
//                  never lists it).
// The accordion keyboards ("Accordions/") are text files copied from
// data/Accordions.
// The effect presets ("FXs/") are text files copied from data/FXs.
//
// usage: mkdrumbank DRUM_BANK_FOLDER
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "MetriquesPortee.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TypesPortees.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{

enum { kNoire = 40320, kCroche = 20160 };

// A drum model: its bars of one time signature and one bar of hits (pitch
// and duration), repeated over every bar.
struct ModeleBatterie {
    const char *fichier;
    int16_t numerateur, denominateur, mesures;
    std::vector<std::pair<int8_t, uint32_t>> mesure;
};

// General MIDI drums: 36 bass drum, 38 snare, 42 closed hi-hat.
const ModeleBatterie kModeles[] = {
    {"DefaultDrumPattern.zel", 4, 4, 1, {{36, kNoire}, {38, kNoire}, {36, kNoire}, {38, kNoire}}},
    {"Rock.zel", 4, 4, 2,
     {{36, kCroche}, {42, kCroche}, {38, kCroche}, {42, kCroche}, {36, kCroche}, {36, kCroche}, {38, kCroche},
      {42, kCroche}}},
    {"Waltz.zel", 3, 4, 2, {{36, kNoire}, {42, kNoire}, {42, kNoire}}},
    {"Shuffle.zel", 4, 4, 1, {{36, kNoire}, {38, kNoire}, {36, kNoire}, {38, kNoire}}},
};

bool EcritModeleBatterie(const ModeleBatterie &m, const std::string &dossier)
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
    PorteeHdl portee = ok ? CreePortee(partition, kPorteeRythme, 1, 1) : nullptr;
    ok = portee != nullptr;
    if (ok) {
        AppliqueHauteurParDefautPortee(portee);
        SetNomPortee(portee, "Drums");
        const int16_t kit = CreeInstrument(partition, kSonBatterieStandard, "Drum kit", kSortieZels);
        ok = kit >= 0;
        (*portee)->indexInstrument = kit;
    }
    for (int16_t b = 0; ok && b < m.mesures; b++)
        for (const auto &coup : m.mesure) {
            const int32_t n = (*portee)->elements ? (*portee)->nbElements : 0;
            if (!InsereElementVide(portee, n)) {
                ok = false;
                break;
            }
            EltPortee e;
            InitElement(&e, coup.first, coup.second);
            ((EltPortee *)*(*portee)->elements)[n] = e;
            InvalideTempsElements(portee, n);
        }
    if (ok) {
        (*portee)->cacheFin = 0;
        const std::string chemin = dossier + "/" + m.fichier;
        ok = SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
        if (!ok)
            fprintf(stderr, "mkdrumbank: cannot write %s\n", chemin.c_str());
    }
    LibereDocumentNatif(doc);
    return ok;
}

bool Dossier(const std::string &chemin)
{
    if (mkdir(chemin.c_str(), 0755) != 0 && errno != EEXIST) {
        fprintf(stderr, "mkdrumbank: cannot create %s: %s\n", chemin.c_str(), strerror(errno));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: mkdrumbank DRUM_BANK_FOLDER\n");
        return 2;
    }
    if (!Dossier(argv[1]))
        return 1;
    for (const ModeleBatterie &m : kModeles)
        if (!EcritModeleBatterie(m, argv[1]))
            return 1;
    return 0;
}
