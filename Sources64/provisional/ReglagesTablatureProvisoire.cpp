// Neck services of the tablature settings dialogs; see the header.
#include "ReglagesTablatureProvisoire.h"

#include "BREPOBJ.h"
#include "BreTablature.h"
#include "Memory.h"
#include "SGSTRYTH.h"
#include "Portees.h"
#include "TablaturePortee.h"
#include "TypesPortees.h"

#include <stdio.h>
#include <string.h>

#define PROVISOIRE __attribute__((weak))

PROVISOIRE Boolean ExecuteDialogueManche(TablaturePortee *) { return false; }

PROVISOIRE void AppliqueManche(PorteeHdl portee)
{
    TablaturePorteeHdl t = GetTablaturePortee(portee);
    if (!t)
        return;
    InstalleRoutinesTablature(portee, (*t)->famille);
    InvalideTablaturePortee(portee);
}

PROVISOIRE void NoteMancheUtilisee(Handle, int32_t) {}

PROVISOIRE void NettoieTablaturesGroupe(PorteeHdl) {}

PROVISOIRE void InitKitPercussionPortee(PorteeHdl, int16_t) {}

PROVISOIRE void ConvertitEnPorteeAudio(SDoc *, PorteeHdl portee)
{
    if (portee)
        InstalleTypePortee(portee, kPortePisteAudio);
}

PROVISOIRE int16_t CreeInstrumentNomme(struct Partition **, const char *) { return 0; }

PROVISOIRE void RedessinePaletteCantolin(void) {}

PROVISOIRE void MarqueTitreDialogueInstrument(DialogPtr) {}

// The value after a key on a line: quoted or up to the end of the line.
static void ValeurCle(const char *ligne, char *valeur, size_t taille)
{
    while (*ligne == ' ' || *ligne == '\t')
        ligne++;
    size_t n = 0;
    if (*ligne == '"') {
        ligne++;
        while (*ligne && *ligne != '"' && n + 1 < taille)
            valeur[n++] = *ligne++;
    } else {
        while (*ligne && *ligne != '\r' && *ligne != '\n' && n + 1 < taille)
            valeur[n++] = *ligne++;
    }
    valeur[n] = 0;
}

PROVISOIRE Boolean LitNomsFichierAccordeon(const char *chemin, char nomFr[64], char nomGb[64])
{
    nomFr[0] = nomGb[0] = 0;
    FILE *f = chemin ? fopen(chemin, "rb") : nullptr;
    if (!f)
        return false;
    char ligne[512];
    Boolean dedans = false, vu = false;
    while (fgets(ligne, sizeof ligne, f)) {
        const char *p = ligne;
        while (*p == ' ' || *p == '\t')
            p++;
        if (strncmp(p, "DebutAccordeon", 14) == 0) {
            dedans = vu = true;
        } else if (strncmp(p, "FinAccordeon", 12) == 0) {
            dedans = false;
        } else if (dedans && strncmp(p, "NomFr", 5) == 0 && (p[5] == ' ' || p[5] == '\t')) {
            ValeurCle(p + 5, nomFr, 64);
        } else if (dedans && strncmp(p, "NomGb", 5) == 0 && (p[5] == ' ' || p[5] == '\t')) {
            ValeurCle(p + 5, nomGb, 64);
        }
    }
    const Boolean lu = !ferror(f) && vu;
    fclose(f);
    return lu;
}

PROVISOIRE void RemplitRythmeDepuisPartition(PartitionHdl source, PartitionHdl partition, int16_t index)
{
    if (!source || !partition || !(*partition)->rythmesGuitare || index < 0 || index >= (*partition)->nbRythmesGuitare)
        return;
    for (int16_t k = 0; k < (*source)->nbPortees; k++) {
        PorteeHdl s = (*source)->portees[k];
        if (!s || (*s)->type != kPorteeRythme)
            continue;
        const int16_t piste = AjoutePisteRythme((*partition)->rythmesGuitare, index);
        if (piste < 0)
            return;
        RythmeGuitare *r = &((RythmeGuitare *)*(*partition)->rythmesGuitare)[index];
        PisteRythme *p = &((PisteRythme *)*r->pistes)[piste];
        snprintf(p->nom, sizeof p->nom, "%.63s", (*s)->nom);
        p->instrument = (*s)->indexInstrument;
        // The staff's notes stay behind: a track's elements come with their
        // attribute table, which the pattern code fills.
    }
}

PROVISOIRE void MarqueAccompagnementModifie(PartitionHdl) {}
