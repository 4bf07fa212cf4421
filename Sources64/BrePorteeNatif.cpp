// Staff blocks over the current file; counts are bounded by the bytes left
// and records grown one at a time, so a hostile count costs nothing.
#include "BrePorteeNatif.h"

#include "BREPOBJ.h"
#include "BreCodecsMesures.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "Portees.h"
#include "TempsElements.h"

#include <string.h>

// Codes one staff as a plain run of header fields, bar records and elements in the current file.
// The write and read helpers form pairs that must keep the same fields in the same order and
// width, since the records carry no tag or length. ReadPortee takes the kind, identifier and name,
// creates the staff in the score, then has LitContenuPortee fill its tables, and removes the staff
// again if that fails. The minimum record sizes let a count be refused when the bytes left could
// not hold it.
enum {
    kVersionIdentifiant = 0x0940,
    kCompteLong = 0xFFFF,
    kTailleMinElement = 12,
    kTailleMinMesurePortee = 20
};

// Writes 17 bytes: five single bytes, then three fields of four. kTailleMinElement must not exceed
// this, or valid tables would be refused on reading.
static void EcritElement(const EltPortee *e)
{
    WriteCar((uint8_t)e->hauteur);
    WriteCar(e->velocite);
    WriteCar(e->drapeaux);
    WriteCar(e->drapeaux2);
    WriteCar(e->orthographe);
    WriteLong((int32_t)e->duree);
    WriteFloat(e->longueurJouee);
    WriteLong((int32_t)e->identifiant);
}

static void LitElement(EltPortee *e)
{
    // Fields that the file does not hold start at zero; those whose empty value is not zero are
    // set at the end.
    memset(e, 0, sizeof *e);
    e->hauteur = (int8_t)LitU8();
    e->velocite = (uint8_t)LitU8();
    e->drapeaux = (uint8_t)LitU8();
    e->drapeaux2 = (uint8_t)LitU8();
    e->orthographe = (uint8_t)LitU8();
    e->duree = LitU32();
    // The float was written as its four bytes, so the bits are copied, not converted as a number.
    const uint32_t bits = LitU32();
    memcpy(&e->longueurJouee, &bits, sizeof bits);
    e->identifiant = LitU32();
    e->attributs = 0xFFFF;
    e->positionTablature = 0xFFFF;
    e->debut = kPasDeDebut;
}

static void EcritMesurePorteeFichier(const MesurePortee *m)
{
    WriteShort((uint16_t)m->mesure);
    WriteTonalite(&m->tonalite);
    WriteCle(&m->cle);
    WriteLong((int32_t)m->styleEntete);
    WriteShort(m->reglageEntete);
    WriteLong((int32_t)m->styleAnnonce);
    // The number of entries comes from the array's type, so changing its size changes the file
    // format.
    for (uint16_t c : m->correspondance)
        WriteShort(c);
}

static void LitMesurePorteeFichier(MesurePortee *m)
{
    memset(m, 0, sizeof *m);
    m->mesure = (int16_t)LitI16();
    ReadTonalite(&m->tonalite);
    ReadCle(&m->cle);
    m->styleEntete = LitU32();
    m->reglageEntete = (uint16_t)LitU16();
    m->styleAnnonce = LitU32();
    for (uint16_t &c : m->correspondance)
        c = (uint16_t)LitU16();
    m->attributs = kPasDAttributs;
}

int32_t WritePortee(PorteeHdl portee)
{
    const Portee *p = *portee;
    WriteShort((uint16_t)p->type);
    // ReadPortee tests the same constant against the version being read; the two conditions must
    // change together.
    if (VersionEcriture >= kVersionIdentifiant)
        WriteLong(p->identifiant);
    WriteString(p->nom);
    WriteCar(p->montree);
    WriteShort((uint16_t)p->indexInstrument);
    WriteCar(p->visible);
    WriteShort(p->taillePortee);
    // A missing table is written as a count of 0, whatever the stored count says, so that count
    // and records agree. The elements below follow the same rule.
    const int16_t nbMesures = p->mesuresPortee ? p->nbMesuresPortee : 0;
    WriteShort((uint16_t)nbMesures);
    for (int16_t i = 0; i < nbMesures; i++)
        EcritMesurePorteeFichier(&((const MesurePortee *)*(*portee)->mesuresPortee)[i]);
    const int32_t nb = (*portee)->elements ? (*portee)->nbElements : 0;
    // Counts up to 65534 take two bytes. From 65535 on, the marker 0xFFFF comes first and the
    // count follows in four bytes: 70000 is written as 0xFFFF, then 70000.
    if (nb >= kCompteLong) {
        WriteShort(kCompteLong);
        WriteLong(nb);
    } else {
        WriteShort((uint16_t)nb);
    }
    for (int32_t i = 0; i < nb; i++)
        EcritElement(&((const EltPortee *)*(*portee)->elements)[i]);
    // The writes above are not tested one by one; the file error is read once, here.
    return GetFileError() ? 0 : 1;
}

// Reads the records of the staff; false when the data end or memory runs out.
static Boolean LitContenuPortee(PorteeHdl portee)
{
    const int32_t nbMesures = LitU16();
    // The count is kept in a signed 16-bit field, hence the upper limit.
    if (nbMesures > INT16_MAX || !NombreTientDansFichier(nbMesures, kTailleMinMesurePortee))
        return false;
    LibereMesuresPortee(portee);
    // The new table is attached to the staff while still empty, so after a failure further down it
    // goes away with the staff.
    Handle mesures = NewHandleMem(0, TELO_FOURCC('T', '2', '9', '5'));
    if (!mesures)
        return false;
    (*portee)->mesuresPortee = mesures;
    (*portee)->nbMesuresPortee = 0;
    (*portee)->cacheMesure = -1;
    for (int32_t i = 0; i < nbMesures && !DonneesEpuisees(); i++) {
        MesurePortee m;
        LitMesurePorteeFichier(&m);
        // A record cut short by the end of the data is dropped before it is appended. The staff's
        // count rises only after a successful append, so it matches the table at each step.
        if (DonneesEpuisees() || !AjouteEnregistrementHandle(mesures, i, &m, sizeof m))
            return false;
        (*portee)->nbMesuresPortee++;
    }
    TermineEnregistrementsHandle(mesures, (*portee)->nbMesuresPortee, sizeof(MesurePortee));
    int32_t nb = LitU16();
    if (nb == kCompteLong)
        nb = LitI32();
    if (!NombreTientDansFichier(nb, kTailleMinElement))
        return false;
    Handle elements = (*portee)->elements;
    if (!elements)
        return false;
    // Unlike the bar table, the element handle that came with the new staff is kept and only
    // emptied.
    RetailleHandle(elements, 0);
    (*portee)->nbElements = 0;
    for (int32_t i = 0; i < nb && !DonneesEpuisees(); i++) {
        EltPortee e;
        LitElement(&e);
        if (DonneesEpuisees() || !AjouteEnregistrementHandle(elements, i, &e, sizeof e))
            return false;
        (*portee)->nbElements++;
    }
    TermineEnregistrementsHandle(elements, (*portee)->nbElements, sizeof(EltPortee));
    // Start times are not stored in the file, so they are marked as stale from the first element
    // on.
    InvalideTempsElements(portee, 0);
    // The loops also end quietly when the data run out, so a truncated block is caught here.
    return !DonneesEpuisees();
}

PorteeHdl ReadPortee(PartitionHdl partition, Boolean ancienne, uint32_t longueurMesure)
{
    (void)ancienne;
    (void)longueurMesure;
    const TypePortee type = (TypePortee)LitI16();
    const int32_t identifiant = VersionLecture >= kVersionIdentifiant ? LitI32() : 0;
    // sizeof does not evaluate the null pointer. The buffer has exactly the size of the field,
    // which the memcpy below relies on.
    char nom[sizeof((Portee *)nullptr)->nom];
    // The name is read before the staff is created, so a block cut off this early leaves the score
    // unchanged.
    if (!ReadStringTexte(nom, sizeof nom) || DonneesEpuisees()) {
        SignaleDonneesEpuisees();
        return nullptr;
    }
    PorteeHdl portee = NouvellePortee(partition, type);
    if (!portee)
        return nullptr;
    Portee *p = *portee;
    p->identifiant = identifiant;
    memcpy(p->nom, nom, sizeof nom);
    p->montree = (uint8_t)LitU8();
    p->indexInstrument = (int16_t)LitI16();
    p->visible = (uint8_t)LitU8();
    p->taillePortee = (uint16_t)LitU16();
    // The stored values are read first to keep the file position right, then replaced for this
    // kind of staff.
    if (type == kPorteeAccords) {
        p->montree = 1;
        p->indexInstrument = -1;
    }
    // The staff already belongs to the score at this point, so it is taken out through its own
    // index.
    if (!LitContenuPortee(portee)) {
        SupprimePortee(partition, (*portee)->index, 0);
        return nullptr;
    }
    return portee;
}
