// Small services around opening and saving: the text-file writer, the
// report of the sounds a document names that the sound base lacks, and
// their replacement by the closest sounds the base has. Main thread only.
#include "BreOuvreSauve.h"
#include "BREPOBJ.h"
#include "BreRapports.h"
#include "BreChaines.h"
#include "BreDocumentModele.h"
#include "BrePlayKit.h"
#include "BreTextData.h"
#include "ListeSonsBase.h"
#include "Memory.h"
#include "PreferencesGenerales.h"
#include "SINSTRUM.h"
#include "UnicodeInput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <unistd.h>

// ---------------------------------------------------------------------------
// Text files

// Written whole into a new file beside the target and renamed over it, so
// that a failed write leaves the previous file as it was.
Boolean SauveFichierTexte(const char *chemin, Handle texte, int16_t source, int16_t destination)
{
    if (!chemin || !*chemin || !texte)
        return false;
    // The record need not end with a NUL: its text is read from a copy.
    const Size taille = GetHandleSize(texte);
    const std::string copie(taille > 0 ? *texte : "", taille > 0 ? (size_t)taille : 0);
    const char *brut = GetTexteBrut(copie.c_str());
    const size_t n = strlen(brut);

    static uint32_t compteur;
    char temporaire[1200];
    int fd = -1;
    for (int essai = 0; essai < 100 && fd < 0; essai++) {
        compteur++;
        if ((size_t)snprintf(temporaire, sizeof temporaire, "%s.%d-%u.tmp", chemin, (int)getpid(),
                             (unsigned)(compteur ^ (uint32_t)time(nullptr))) >= sizeof temporaire)
            return false;
        fd = open(temporaire, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    FILE *f = fdopen(fd, "wb");
    if (!f) {
        close(fd);
        unlink(temporaire);
        return false;
    }
    const Boolean ecrit = SaveEncodedTextFile(f, brut, (int32_t)n, source, destination) && fflush(f) == 0;
    const Boolean ferme = fclose(f) == 0;
    if (!ecrit || !ferme || rename(temporaire, chemin) != 0) {
        unlink(temporaire);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Sounds the sound base lacks

// A slot that plays a sound of the base (it holds no samples of its own)
// whose number the base does not have.
static Boolean SonAbsent(const Instrument *ins)
{
    return ins->alloue && ins->sonBase && ChercheSonBase(ins->numeroSon) < 0;
}

void RemplaceSonsAbsents(PartitionHdl partition)
{
    // With no base at all there is nothing to choose from: the numbers are
    // kept for the base the document was made with.
    if (!partition || !*partition || !(*partition)->instruments || GetNbSonsBase() < 1)
        return;
    for (int16_t i = 0; i < (*partition)->nbInstruments; i++) {
        Instrument *ins = &(*partition)->instruments[i];
        if (!SonAbsent(ins))
            continue;
        const int32_t substitut = ChercheSonSubstitut(ins->numeroSon, false);
        if (ChercheSonBase(substitut) < 0)
            continue;
        ins->numeroSon = substitut;
        LibereEchantillonsInstrument(ins);
        RafraichitLectureInstrument(partition, i);
    }
}

// The names of the slots of every score that play a sound the base lacks,
// separated by ",", as long as the list (in the names' stored Mac Roman
// form) is at most 99 bytes long; the list comes back in UTF-8.
static std::string ListeSonsInconnus(DocumentModele *doc)
{
    std::string stockee, utf8;
    for (int16_t p = 0; p < doc->nbPartitions && doc->listePartitions; p++) {
        PartitionHdl partition = doc->listePartitions[p];
        if (!partition || !*partition || !(*partition)->instruments)
            continue;
        for (int16_t i = 0; i < (*partition)->nbInstruments; i++) {
            const Instrument *ins = &(*partition)->instruments[i];
            if (!SonAbsent(ins) || stockee.size() > 99)
                continue;
            if (!stockee.empty()) {
                stockee += ",";
                utf8 += ",";
            }
            stockee.append(ins->nom, strnlen(ins->nom, sizeof ins->nom));
            utf8 += GetNomInstrument(partition, i);
        }
    }
    return utf8;
}

void SignaleSonsInconnus(DocumentModele *doc)
{
    if (!doc || !Prefs.AfficheSonsInconnus || GetModeSilencieux())
        return;
    const std::string liste = ListeSonsInconnus(doc);
    if (liste.empty())
        return;
    // "%s" twice: the document's name, then the list; the text is never
    // used as a format.
    std::string message(GetChaineApp(kChaineSonsInconnus));
    const char *valeurs[2] = {doc->titre, liste.c_str()};
    size_t depart = 0;
    for (const char *valeur : valeurs) {
        const size_t trou = message.find("%s", depart);
        if (trou == std::string::npos)
            break;
        message.replace(trou, 2, valeur);
        depart = trou + strlen(valeur);
    }
    RapportMessage(true, "%s", message.c_str());
}
