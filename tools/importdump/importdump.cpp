// importdump FILE [TUNE] [STAFF]: imports a file as the program opens it
// (an ABC file's tune by its position, 0 the first) and prints one staff
// in play order, repeats and endings followed, one element a line:
//
//   time pitch duration flags marks
//
// time on the played timeline and duration in ticks (40320 a quarter),
// pitch 0..127 or -1 for a rest, flags the element's flag byte in hex with
// "t" when it is tied to the next note, marks the mark kinds it carries
// and "g" and the count of its grace notes. Tied notes stay separate lines.
#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreAbcLecture.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreFiles.h"
#include "BreLiaison.h"
#include "BreMarquesElement.h"
#include "BreOrdreJeu.h"
#include "BreOuvreSauve.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "Preferences.h"
#include "TempsElements.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const uint16_t kMarquesVues[] = {30, 36, 44, 45, 46, 49, 50, 55, 56, 59, 60};

std::string Marques(PorteeHdl portee, int32_t i)
{
    std::string s;
    const AttributsElement *a = GetAttributsElementIndex(portee, i);
    if (!a)
        return "-";
    for (uint16_t genre : kMarquesVues) {
        uint8_t active = 0;
        if (ChercheMarqueElement(a, genre, &active)) {
            if (!s.empty())
                s += ",";
            s += std::to_string(genre);
        }
    }
    PetitesNotesAttributs graces;
    if (GetPetitesNotesAttributs(portee, (int16_t)((const EltPortee *)*(*portee)->elements)[i].attributs, &graces)) {
        int n = 0;
        while (n < 16 && graces.notes[n].presente)
            n++;
        if (n) {
            if (!s.empty())
                s += ",";
            s += "g" + std::to_string(n);
        }
    }
    return s.empty() ? "-" : s;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 4) {
        fprintf(stderr, "usage: importdump FILE [TUNE] [STAFF]\n");
        return 2;
    }
    const int16_t morceau = argc > 2 ? (int16_t)atoi(argv[2]) : 0;
    const int16_t numeroPortee = argc > 3 ? (int16_t)atoi(argv[3]) : 0;
    DesactiveAvertissements();
    SDoc *doc = AlloueDocument();
    int32_t ok = 0;
    if (EstFichierABC(argv[1])) {
        if (OpenFile(argv[1], "rb"))
            ok = ChargeFichierABC(doc, morceau < 0 ? 0 : morceau);
        CloseFile();
    } else {
        ok = OuvreDocumentParType(doc, argv[1], -1, false, kTypeDetecte, 0, true, true);
    }
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!ok || !partition || numeroPortee < 0 || numeroPortee >= (*partition)->nbPortees) {
        fprintf(stderr, "importdump: %s: nothing imported\n", argv[1]);
        if (doc)
            LibereDocumentNatif(doc);
        return 1;
    }
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    RecalculeSequenceMesures(partition, true);
    PorteeHdl portee = (*partition)->portees[numeroPortee];
    const EltPortee *elements = (const EltPortee *)*(*portee)->elements;
    int64_t joue = 0;
    for (int32_t position = 0;; position++) {
        const int32_t b = GetMesureSequence(partition, position);
        if (b < 0 || b >= (*partition)->nbMesures)
            break;
        const uint32_t debut = GetDebutMesure(partition, b), fin = GetDebutMesure(partition, b + 1);
        for (int32_t i = 0; i < (*portee)->nbElements; i++) {
            const EltPortee &e = elements[i];
            const uint32_t t = GetTempsElement(portee, i);
            if (t < debut || t >= fin || e.hauteur < -1)
                continue;
            printf("%lld %d %u %02x%s %s\n", (long long)(joue + (t - debut)), e.hauteur, e.duree, e.drapeaux,
                   e.hauteur >= 0 && IsLiaisonTenue(portee, i) ? "t" : "", Marques(portee, i).c_str());
        }
        joue += GetDureeMesure(partition, (int16_t)b);
    }
    LibereDocumentNatif(doc);
    return 0;
}
