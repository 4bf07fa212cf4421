// The least of the services the sample driver and element expansion call
// from modules not built yet: see the header.
#include "SonProvisoire.h"

#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "Memory.h"
#include "PresetsFx.h"
#include "SINSTRUM.h"
#include "TemplatesSon.h"

#include <cstring>

static inline uint16_t BE16(const uint8_t *p) { return (uint16_t)(p[0] << 8 | p[1]); }
static inline uint32_t BE32(const uint8_t *p)
{
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

Boolean CvtTmplDgigInterne(void *modele, int16_t nbSons)
{
    if (nbSons < 0 || nbSons > kNbZonesInstrument) {
        Collapse("CvtTmplDgigInterne : nbSons out of range");
        return false;
    }
    uint8_t b[kTailleTemplateDGIT];
    memcpy(b, modele, sizeof b);
    TemplateDGIT t;
    memset(&t, 0, sizeof t);
    t.sourceEchantillons = (int16_t)BE16(b);
    for (int i = 0; i < 6; i++)
        t.valeursModele[i] = BE16(b + 2 + 2 * i);
    t.courbeVelocite = (int16_t)BE16(b + 14);
    t.octetModele = b[16];
    memcpy(t.octets17, b + 17, 3);
    // Groups of three words at 20, 34, 48 and 62; their bytes at 32, 46 and
    // 60, and the spare bytes 33, 47 and 61 kept for the fourth group and
    // the two spare bytes of the host form.
    static const int kOctets[6] = {32, 46, 60, 33, 47, 61};
    for (int g = 0; g < 4; g++) {
        for (int j = 0; j < 3; j++)
            t.enveloppes[g].valeurs[j] = BE32(b + 20 + 14 * g + 4 * j);
        t.enveloppes[g].octet = b[kOctets[g]];
    }
    t.octets72[0] = b[kOctets[4]];
    t.octets72[1] = b[kOctets[5]];
    t.octetCouches = b[74];
    memcpy(t.couches, b + 75, sizeof t.couches);
    t.octet89 = b[89];
    t.nbZones = (uint16_t)nbSons;
    for (int k = 0; k < kNbZonesInstrument; k++) {
        const uint8_t *p = b + kPremiereZoneTemplate + 18 * k;
        ZoneEchantillon &z = t.zones[k];
        z.cle = BE16(p);
        z.limite = BE16(p + 2);
        for (int j = 0; j < 3; j++)
            z.valeurs[j] = BE16(p + 4 + 2 * j);
        z.decalage = BE32(p + 10);
        z.couche = p[14];
        z.octet15 = p[15];
        memcpy(&z.mot16, p + 16, 2); // curve byte first, then the spare byte
    }
    memcpy(modele, &t, sizeof t);
    return true;
}

void ConstruitOrnement(const AttributsElement *, int32_t, int32_t, int8_t, NoteOrnement *, int16_t *nbAvant,
                       NoteOrnement *, int16_t *nbApres, int16_t)
{
    *nbAvant = 0;
    *nbApres = 0;
}

Boolean LitPresetEffet(Handle preset, ParamFx *effets) { return preset && effets; }


static NoteClavier sDerniere = {-1, 0, -1, 0, -1, 0, 0};

void SetNoteOnClavierVirtuel(int16_t instrument, int16_t, int16_t canal, int16_t hauteur, int16_t velocite,
                             int16_t marque, uint32_t couleur, int16_t)
{
    const int32_t enfoncees = sDerniere.enfoncees + 1;
    sDerniere = {instrument, canal, hauteur, velocite, marque, couleur, enfoncees};
}

void RelacheNoteClavierVirtuel(int16_t, int16_t, int16_t, int16_t, Boolean tout)
{
    if (tout)
        sDerniere.enfoncees = 0;
    else if (sDerniere.enfoncees > 0)
        sDerniere.enfoncees--;
}

NoteClavier GetDerniereNoteClavier(void) { return sDerniere; }
void RazClavierVirtuel(void) { sDerniere = {-1, 0, -1, 0, -1, 0, 0}; }

int16_t GetIndexMarqueSpeciale(PorteeHdl, const EltPortee *) { return -1; }
