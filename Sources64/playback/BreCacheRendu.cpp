// The render cache: see the header. File layout, host order: "001C", then
// for every slot that has a sample, in slot order, the soft variant's
// length and contents and the hard variant's length and contents (length
// 0: none). Reading trusts nothing of the file: a length past its end, or
// contents cut short, rebuild the cache.
#include "BreCacheRendu.h"

#include "BaseSon.h"
#include "BreDriverSortie.h"
#include "BreFiltres.h"
#include "Folders.h"
#include "Memory.h"
#include "Paths.h"
#include "SCVTDGIT.h"
#include "SINSTRUM.h"
#include "TimeManager.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

static const char kSignature[4] = {'0', '0', '1', 'C'};
static const OSType kTagCache = TELO_FOURCC('c', 'a', 'c', 'h');
static const OSType kTagConvertiDoux = TELO_FOURCC('c', 's', 'P', '1');
static const OSType kTagDoux = TELO_FOURCC('c', 's', 'P', '2');
static const OSType kTagConvertiDur = TELO_FOURCC('c', 's', 'P', '3');
static const OSType kTagDur = TELO_FOURCC('C', 's', 'p', '0');
static const char kPrefixeTemporaire[] = "Tiva";
// Tables of the instrument's sample model: the samples played, then the
// hard and soft variants.
enum { kTableEchantillons = 1, kTableDures = 2, kTableDouces = 3 };

static uint32_t sTamponExecution;
static uint32_t sDernierNumeroCache;

static uint32_t TamponExecution(void)
{
    if (sTamponExecution == 0) {
        sTamponExecution = TickCount();
        if (sTamponExecution == 0)
            sTamponExecution = 1;
    }
    return sTamponExecution;
}

static Boolean DossierTemporaire(char *out)
{
    static const int16_t kDomaines[] = {kOnSystemDisk, kUserDomain};
    for (int16_t domaine : kDomaines) {
        int16_t volume = 0;
        int32_t ref = 0;
        if (FindFolder(domaine, TELO_FOURCC('t', 'e', 'm', 'p'), true, &volume, &ref) == noErr &&
            TeloGetNomChemin(ref, out))
            return true;
    }
    return false;
}

Boolean CheminCacheRendu(Instrument *ins, char *chemin, size_t taille)
{
    char dossier[kTeloMaxFolderPath + 1], nom[320];
    if (ins->depuisFichier) {
        snprintf(nom, sizeof nom, "%s-%08x-%08x.tmp", kPrefixeTemporaire, (unsigned)TamponExecution(),
                 (unsigned)ins->numeroCache);
        if (!DossierTemporaire(dossier))
            return false;
    } else {
        GetNomFichierCacheRendu(ins->numeroSon, nom);
        if (!TeloGetNomChemin(GetDossierCacheBase(), dossier))
            return false;
    }
    const size_t l = strlen(dossier);
    const char *sep = l > 0 && dossier[l - 1] == '/' ? "" : "/";
    return (size_t)snprintf(chemin, taille, "%s%s%s", dossier, sep, nom) < taille;
}

static void VideVariantes(Instrument *ins)
{
    for (int t = kTableDures; t <= kTableDouces; t++)
        for (int k = 0; k < kNbZonesInstrument; k++) {
            if (ins->modele.echantillons[t][k])
                DisposeHandleMem(ins->modele.echantillons[t][k]);
            ins->modele.echantillons[t][k] = nullptr;
        }
}

// Reads one variant of a slot; false when the file is damaged or short.
static Boolean LitVariante(FILE *f, long taille, Handle *variante)
{
    uint32_t n;
    if (fread(&n, 4, 1, f) != 1)
        return false;
    if (n == 0)
        return true;
    if ((long)n > taille - ftell(f))
        return false;
    Handle h = NewHandleMem((Size)n, kTagCache);
    if (!h)
        return fseek(f, (long)n, SEEK_CUR) == 0; // the slot stays without a variant
    if (fread(*h, 1, n, f) != n) {
        DisposeHandleMem(h);
        return false;
    }
    *variante = h;
    return true;
}

// 1: read; 0: rebuild; -1: not a cache of ours, play without variants.
static int LitCache(Instrument *ins, const char *chemin)
{
    FILE *f = fopen(chemin, "rb");
    if (!f)
        return 0;
    char signature[4];
    if (fread(signature, 1, 4, f) != 4) {
        fclose(f);
        return 0;
    }
    if (memcmp(signature, kSignature, 4) != 0) {
        fclose(f);
        return -1;
    }
    fseek(f, 0, SEEK_END);
    const long taille = ftell(f);
    fseek(f, 4, SEEK_SET);
    for (int k = 0; k < kNbZonesInstrument; k++) {
        if (!ins->modele.echantillons[kTableEchantillons][k])
            continue;
        if (!LitVariante(f, taille, &ins->modele.echantillons[kTableDouces][k]) ||
            !LitVariante(f, taille, &ins->modele.echantillons[kTableDures][k])) {
            VideVariantes(ins);
            fclose(f);
            return 0;
        }
    }
    fclose(f);
    return 1;
}

static Handle CopieHandle(Handle source, OSType tag)
{
    const Size n = GetHandleSize(source);
    Handle h = NewHandleMem(n, tag);
    if (h)
        memcpy(*h, *source, (size_t)n);
    return h;
}

// Filters the data of `source` (plain 16-bit) into a copy of it.
static Handle FiltreCopie(Handle source, OSType tag)
{
    if (!source || GetHandleSize(source) < kEnteteEchantillonDgit)
        return nullptr;
    Handle copie = CopieHandle(source, tag);
    if (!copie)
        return nullptr;
    const EchantillonDgit *e = (const EchantillonDgit *)*source;
    int64_t n = e->longueur;
    const int64_t place = (GetHandleSize(source) - kEnteteEchantillonDgit) / 2;
    if (n > place)
        n = place;
    if (!FiltreVariante((const int16_t *)(*source + kEnteteEchantillonDgit), (int32_t)n,
                        (int16_t *)(*copie + kEnteteEchantillonDgit))) {
        DisposeHandleMem(copie);
        return nullptr;
    }
    return copie;
}

// One variant of a sample through a designed filter pair, at the sample's
// own rate and 16 bits; null when the pair is off or memory runs out.
static Handle FaitVariante(Handle sample, const FiltreVarianteInstrument *filtres, OSType tagConverti, OSType tag)
{
    if (!(filtres[0].mix > 0 || filtres[1].mix > 0))
        return nullptr;
    const EchantillonDgit *e = (const EchantillonDgit *)*sample;
    const double note = e->noteRacine == 0 ? 440.0 : 8.175798915644 * pow(1.0594630943593, e->noteRacine);
    const uint32_t frequence = e->frequence;
    const uint32_t hz = UnpackSampleRate(frequence);
    const Boolean direct = e->compactage == 0 && e->nbBits == 16 && hz == 44100;
    // The pair is designed for the rate of the data it filters: a sample at
    // another rate is filtered after its conversion to 44100 Hz.
    CalculeFiltresVariante(filtres[0].type, filtres[1].type, (float)note, 44100.0f, filtres[0].rapport,
                           filtres[0].resonance, filtres[0].mix, filtres[1].rapport, filtres[1].resonance,
                           filtres[1].mix);
    if (direct)
        return FiltreCopie(sample, tag);
    Handle converti = CvtBuffDugit(sample, 16, PackSampleRate(44100), 0);
    if (!converti)
        return nullptr;
    Handle filtre = FiltreCopie(converti, tagConverti);
    DisposeHandleMem(converti);
    if (!filtre)
        return nullptr;
    Handle retour = CvtBuffDugit(filtre, 16, frequence, 0);
    DisposeHandleMem(filtre);
    return retour;
}

static Boolean EcritVariante(FILE *f, Handle h)
{
    const uint32_t n = h ? (uint32_t)GetHandleSize(h) : 0;
    return fwrite(&n, 4, 1, f) == 1 && (n == 0 || fwrite(*h, 1, n, f) == n);
}

int16_t CacheRenduNumerique(Instrument *ins, Boolean reconstruit)
{
    if (!ins)
        return 1;
    VideVariantes(ins);
    if (!ins->variantesVelocite || ins->modeVelocite != 0)
        return 1;
    if (ins->depuisFichier && ins->numeroCache == 0) {
        ins->numeroCache = ++sDernierNumeroCache;
        // A file of an earlier run may carry the same name: never read it.
        reconstruit = true;
    }
    char chemin[kTeloMaxFolderPath + 400];
    if (!CheminCacheRendu(ins, chemin, sizeof chemin))
        return 0;
    if (!reconstruit) {
        const int lu = LitCache(ins, chemin);
        if (lu != 0)
            return 1;
    }
    // Written beside the cache, then renamed over it once complete.
    const std::string partiel = std::string(chemin) + ".part";
    FILE *f = fopen(partiel.c_str(), "wb");
    if (!f)
        return 0;
    Boolean ok = fwrite(kSignature, 1, 4, f) == 4;
    for (int k = 0; ok && k < kNbZonesInstrument; k++) {
        Handle sample = ins->modele.echantillons[kTableEchantillons][k];
        if (!sample)
            continue;
        if (GetHandleSize(sample) >= kEnteteEchantillonDgit) {
            HLock(sample);
            ins->modele.echantillons[kTableDouces][k] = FaitVariante(sample, ins->filtresDoux, kTagConvertiDoux, kTagDoux);
            ins->modele.echantillons[kTableDures][k] = FaitVariante(sample, ins->filtresDurs, kTagConvertiDur, kTagDur);
        }
        ok = EcritVariante(f, ins->modele.echantillons[kTableDouces][k]) &&
             EcritVariante(f, ins->modele.echantillons[kTableDures][k]);
    }
    ok = (fclose(f) == 0) && ok;
    if (!ok || rename(partiel.c_str(), chemin) != 0) {
        // The variants computed still play; only the cache is lost.
        SupprimeFichier(partiel.c_str());
    }
    return 1;
}

void SupprimeCacheRendu(Instrument *ins)
{
    if (!ins || !ins->variantesVelocite || !ins->depuisFichier)
        return;
    char chemin[kTeloMaxFolderPath + 400];
    if (CheminCacheRendu(ins, chemin, sizeof chemin))
        SupprimeFichier(chemin);
}
