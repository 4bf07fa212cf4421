// A models library of 500 model files, each read for its 1 KB heading and
// named through the French translation of a 2000-entry global dictionary
// (CreeListeFichiers with a file callback as the staff models wizard's),
// against a plain walk of the same folder reading the same headings, in the
// same run: the library must stay within five times the plain walk.
#include "DossierTemporaireBench.h"
#include "BreDictionnaires.h"
#include "BreDossiers.h"
#include "BreLangue.h"
#include "BreModelesListe.h"
#include "Paths.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const int kModeles = 500;
const int kEntrees = 2000;
// Serves as both the size written and the size demanded back: Entete fails on a file shorter than
// this, so the two sides must keep sharing it.
const int kEntete = 1024;

const char *const kMots[] = {"Violin", "Viola", "Cello", "Flute", "Oboe", "Horn", "Grand", "Piano", "Voice", "Solo"};

// Both paths end with a slash, so names are appended directly. A non-empty sRacine also tells
// Prepare that the folder was already made.
std::string sRacine, sModeles;

bool Ecrit(const std::string &chemin, const std::string &octets)
{
    FILE *f = fopen(chemin.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = fwrite(octets.data(), 1, octets.size(), f) == octets.size();
    // fclose comes first in the test so that the file is closed even after a short write, and so
    // that an error while flushing the buffer counts as a failure.
    return fclose(f) == 0 && ok;
}

// Called by both benchmarks ahead of their timed loops, so either can run alone through a filter
// and the folder's creation is never measured.
bool Prepare()
{
    if (!sRacine.empty())
        return true;
    std::string modele = DossierTemporaireBench() + "/modelsscanXXXXXX";
    if (!mkdtemp(&modele[0]))
        return false;
    sRacine = std::string(modele.c_str()) + "/";
    sModeles = sRacine + "Staves/";
    if (mkdir((sRacine + "Data").c_str(), 0755) != 0 || mkdir(sModeles.c_str(), 0755) != 0)
        return false;
    // The dictionary: the ten words and 1990 others, French.
    std::string dico = "ENGLISH\nFRENCH\n";
    for (const char *m : kMots)
        dico += std::string(m) + "=" + m + "e\n";
    // Starts after the ten words, at 10, so the dictionary holds kEntrees entries in all.
    for (int i = (int)(sizeof kMots / sizeof kMots[0]); i < kEntrees; i++)
        dico += "Word" + std::to_string(i) + " *=* mot" + std::to_string(i) + "\n";
    if (!Ecrit(sRacine + "Data/DICT_Global.txt", dico))
        return false;
    for (int i = 0; i < kModeles; i++) {
        // The number keeps each name distinct although the word pairs repeat every 100 files: i =
        // 137 gives kMots[7] and kMots[3], "Piano Flute 137".
        std::string entete = std::string(kMots[i % 10]) + " " + kMots[(i / 10) % 10] + " " + std::to_string(i) + "\n";
        // The newline ends the name; the padding after it only brings the file to a full heading.
        entete.resize(kEntete, 'x');
        if (!Ecrit(sModeles + "Model " + std::to_string(i) + ".zel", entete))
            return false;
    }
    FixeDossierInstallation(sRacine.c_str());
    SetLangueInterface(0);
    return true;
}

// The heading's first line, read from the file's first kilobyte.
bool Entete(const char *chemin, char *nom, size_t taille)
{
    FILE *f = fopen(chemin, "rb");
    if (!f)
        return false;
    char tampon[kEntete];
    const size_t n = fread(tampon, 1, sizeof tampon, f);
    fclose(f);
    size_t fin = 0;
    // Stops one short of taille to leave room for the terminator: with a 256-byte buffer, at most
    // 255 characters are copied.
    while (fin < n && fin + 1 < taille && tampon[fin] != '\n')
        fin++;
    memcpy(nom, tampon, fin);
    nom[fin] = 0;
    return n == sizeof tampon;
}

// The file callback given to CreeListeFichiers. It reads through Entete, as the plain walk does,
// so the translation is work that only the library's side adds.
Boolean NomModele(const char *nomFichier, FichierModele *, char *nomAffiche)
{
    char nom[256];
    if (!Entete(nomFichier, nom, sizeof nom))
        return false;
    snprintf(nomAffiche, kTailleNomAffiche, "%s", TraduitTexte(nom));
    return true;
}

void BM_ModelsLibraryScan(benchmark::State &state)
{
    if (!Prepare()) {
        state.SkipWithError("no models folder");
        return;
    }
    const int32_t ref = RegisterFolderPath(sModeles.c_str());
    for (auto _ : state) {
        ListeFichiers l;
        CreeListeFichiers(nullptr, 0, &l, nullptr, kTeloVolume, ref, kTeloVolume, 0, NomModele, TraduitNomDossier,
                          nullptr, true, true, false, false);
        benchmark::DoNotOptimize(l.nbFichiers);
        // A partial list would give a flattering time, so a wrong count marks the run as failed;
        // the list is still disposed of below.
        if (l.nbFichiers != kModeles)
            state.SkipWithError("models missing from the library");
        DisposeListeFichiers(&l);
    }
    state.SetItemsProcessed(state.iterations() * kModeles);
}

void BM_ReferencePlainWalk(benchmark::State &state)
{
    if (!Prepare()) {
        state.SkipWithError("no models folder");
        return;
    }
    for (auto _ : state) {
        DIR *d = opendir(sModeles.c_str());
        int n = 0;
        // A folder that did not open yields a null entry at once, leaving n at 0 for the count
        // check to report.
        while (struct dirent *e = d ? readdir(d) : nullptr) {
            if (e->d_name[0] == '.')
                continue;
            char nom[256];
            if (Entete((sModeles + e->d_name).c_str(), nom, sizeof nom))
                n++;
            benchmark::DoNotOptimize(nom);
        }
        if (d)
            closedir(d);
        if (n != kModeles)
            state.SkipWithError("models missing from the walk");
    }
    state.SetItemsProcessed(state.iterations() * kModeles);
}

} // namespace

BENCHMARK(BM_ReferencePlainWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelsLibraryScan)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
