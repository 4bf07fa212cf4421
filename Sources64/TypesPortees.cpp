// Per-kind operation tables and metrics. Until the staff drawing exists the
// tables carry only the kind, its default line count and its minimum height;
// every drawing operation is empty. Main thread only.
#include "TypesPortees.h"
#include "Portees.h"
#include "Alterations.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "MesuresPortee.h"

#include <cstring>

struct DefinitionType {
    TypePortee type;
    int16_t nbLignes;
    int16_t hauteurMinimale; // 0: computed from the line count
};

// Minimum heights: drum kind lines + 2, lyrics 24, chords 32, audio track 2,
// graphic 16, every other kind lines + 4.
static const DefinitionType kTypes[] = {
    {kPorteeStandard, 5, 0},  {kPorteeBatterie, 5, 0},   {kPorteeParoles, 0, 24},
    {kPorteeAccords, 0, 32},  {kPorteeTablature, 6, 0},  {kPorteeRythme, 1, 0},
    {kPorteeGregorienne, 4, 0}, {kPortePisteAudio, 0, 2}, {kPorteeGraphique, 0, 16},
};

static const DefinitionType *ChercheType(TypePortee type)
{
    for (const DefinitionType &d : kTypes)
        if (d.type == type)
            return &d;
    return nullptr;
}

static int16_t HauteurMinimale(TypePortee type, int16_t nbLignes)
{
    const DefinitionType *d = ChercheType(type);
    if (d && d->hauteurMinimale)
        return d->hauteurMinimale;
    return (int16_t)(nbLignes + (type == kPorteeBatterie ? 2 : 4));
}

Boolean GetProcsTypePortee(TypePortee type, ProcsTypePortee *procs)
{
    const DefinitionType *d = ChercheType(type);
    if (!d)
        return false;
    memset(procs, 0, sizeof *procs);
    procs->type = type;
    procs->nbLignes = d->nbLignes;
    procs->hauteurMinimale = HauteurMinimale(type, d->nbLignes);
    return true;
}

int32_t InstalleTypePortee(PorteeHdl portee, TypePortee type)
{
    if (!portee || !GetProcsTypePortee(type, &(*portee)->procs))
        return 0;
    Portee *p = *portee;
    switch (type) {
    case kPorteeStandard:
    case kPorteeTablature:
    case kPorteeGregorienne:
        p->octetPopup = 1;
        break;
    default:
        p->octetPopup = 0;
        break;
    }
    if (type == kPorteeParoles || type == kPorteeAccords)
        p->indexInstrument = -1;
    else if (type == kPortePisteAudio)
        p->indexInstrument = -2;
    if (type == kPorteeParoles)
        p->ligneParolesPresente = 1;
    return 1;
}

Boolean AjusteHauteurMinimalePortee(PorteeHdl portee)
{
    if (!portee)
        return false;
    Portee *p = *portee;
    int16_t nbLignes = 0;
    for (uint8_t l : p->lignes)
        nbLignes += l ? 1 : 0;
    int16_t minimum = HauteurMinimale(p->type, nbLignes);
    if (p->hauteur >= (uint16_t)minimum)
        return false;
    p->hauteur = (uint16_t)minimum;
    return true;
}

void AppliqueHauteurParDefautPortee(PorteeHdl portee)
{
    AjusteHauteurMinimalePortee(portee);
}

void SetLigneVisiblePortee(PorteeHdl portee, int16_t position, uint8_t valeur)
{
    if (!portee || position < -5 || position > 10)
        return;
    (*portee)->lignes[position + 5] = valeur;
}

uint32_t DecomposeDuree(uint32_t reste)
{
    // Double whole note down to a 128th, 40320 ticks per quarter note.
    for (uint32_t valeur = 322560; valeur >= 1260; valeur /= 2) {
        if (valeur + valeur / 2 <= reste && valeur >= 2520)
            return valeur + valeur / 2;
        if (valeur <= reste)
            return valeur;
    }
    return reste;
}

uint16_t HauteurAuClic(PorteeHdl portee, int32_t v, uint32_t t)
{
    if (!portee || (*portee)->type != kPorteeStandard || (*portee)->procs.nbLignes < 2)
        return kHauteurClicAnnulee;
    const LongRect &r = (*portee)->rectPortee;
    int32_t demiInterligne = (r.bottom - r.top) / (2 * ((*portee)->procs.nbLignes - 1));
    if (demiInterligne < 1)
        return kHauteurClicAnnulee;
    PartitionHdl partition = (*portee)->partition;
    int32_t mesure = partition ? GetMesureAuTemps(partition, t) : 0;
    Cle cle;
    GetClePortee(portee, (int16_t)(mesure < 0 ? 0 : mesure), &cle);
    // The bottom line's step, from its natural pitch.
    static const int8_t kDegre[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
    int32_t bas = (cle.hauteurReference / 12) * 7 + kDegre[cle.hauteurReference % 12];
    int32_t decalage = r.bottom - v;
    decalage = decalage >= 0 ? (decalage + demiInterligne / 2) / demiInterligne
                             : -((-decalage + demiInterligne / 2) / demiInterligne);
    int32_t degre = bas + decalage;
    if (degre < 0 || degre >= kNbDegresAlterations)
        return kHauteurClicAnnulee;
    Tonalite tonalite;
    GetTonalitePortee(portee, (int16_t)(mesure < 0 ? 0 : mesure), &tonalite);
    EltPortee e;
    InitElement(&e, 0, 0);
    GetHauteurChromatique(portee, (int16_t)degre, (int32_t)t, 2, &tonalite, &e);
    return (uint16_t)e.hauteur;
}
