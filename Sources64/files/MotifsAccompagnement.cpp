// Accompaniment patterns and their block in the native score file: the name,
// the lengths, the clef, the time signature and the key, then the staff as
// a complete staff block (files before 0x0850: an element count and the
// elements in the old element format).
#include "MotifsAccompagnement.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreCodecElements.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "BreLiaison.h"
#include "BreTextData.h"
#include "CourbesParam.h"
#include "MesuresPortee.h"
#include "BrePorteeNatif.h"
#include "Memory.h"
#include "Portees.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TonalitesCles.h"
#include "TypesPortees.h"

#include <string.h>

enum {
    kV0320 = 0x0320,   // lengths in ticks rather than units of 420
    kV0610 = 0x0610,   // a clef kind rather than a flag
    kV0850 = 0x0850,   // the staff as a staff block
    kUniteAncienne = 420,
    kTicksParRonde = 161280,
    kCleFlag = 2,      // the clef an old flag of 1 stands for
    kCleDefaut = 1,
    kTailleMinElement = 12 // the smallest element record of any version
};

static const OSType kTagMotifCopie = TELO_FOURCC('T', '2', '6', '0');
static const OSType kTagElementsMotif = TELO_FOURCC('T', '0', '1', '8');

MotifAccompagnement *DupliqueMotif(const MotifAccompagnement *motif)
{
    if (!motif)
        return nullptr;
    MotifAccompagnement *copie = (MotifAccompagnement *)NewPtrMemClear(sizeof *copie, kTagMotifCopie);
    if (!copie)
        return nullptr;
    *copie = *motif;
    copie->portee = nullptr;
    if (motif->portee) {
        copie->portee = DupliquePortee(nullptr, motif->portee, 0);
        if (!copie->portee) {
            DisposePtrMem((Ptr)copie);
            return nullptr;
        }
    }
    return copie;
}

void DisposeMotif(MotifAccompagnement *motif)
{
    if (!motif)
        return;
    DisposePortee(motif->portee);
    motif->portee = nullptr;
    DisposePtrMem((Ptr)motif);
}

// A standard staff of no score with the given clef.
static PorteeHdl NouvellePorteeMotif(int16_t cle)
{
    PorteeHdl portee = NouvellePorteeIsolee();
    if (!portee)
        return nullptr;
    if (!InitialisePortee(nullptr, portee, kPorteeStandard, cle) || !InstalleTypePortee(portee, kPorteeStandard)) {
        DisposePortee(portee);
        return nullptr;
    }
    return portee;
}

// The element list of files before 0x0850; null when it cannot be read.
static PorteeHdl LitAnciennePorteeMotif(int16_t cle)
{
    PorteeHdl portee = NouvellePorteeMotif(cle);
    if (!portee) {
        SignaleDonneesEpuisees();
        return nullptr;
    }
    const int32_t n = LitI16();
    if (n < 0 || !NombreTientDansFichier(n, kTailleMinElement)) {
        SignaleDonneesEpuisees();
        DisposePortee(portee);
        return nullptr;
    }
    if (n == 0)
        return portee;
    Handle elements = NewHandleMem(0, kTagElementsMotif);
    if (!elements) {
        SignaleDonneesEpuisees();
        DisposePortee(portee);
        return nullptr;
    }
    DisposeHandleMem((*portee)->elements);
    (*portee)->elements = elements;
    (*portee)->nbElements = 0;
    for (int32_t i = 0; i < n; i++) {
        EltPortee e;
        memset(&e, 0, sizeof e);
        ReadElementPortee(portee, i, &e);
        if (DonneesEpuisees() || !AjouteEnregistrementHandle(elements, i, &e, sizeof e)) {
            SignaleDonneesEpuisees();
            DisposePortee(portee);
            return nullptr;
        }
        (*portee)->nbElements = i + 1;
    }
    TermineEnregistrementsHandle(elements, n, sizeof(EltPortee));
    InvalideTempsElements(portee, 0);
    return portee;
}

int32_t LitMotif(MotifAccompagnement *motif)
{
    memset(motif, 0, sizeof *motif);
    if (!ReadStringTexte(motif->nom, sizeof motif->nom)) {
        SignaleDonneesEpuisees();
        return 0;
    }
    if (VersionLecture < kV0320) {
        motif->longueur = (uint32_t)((int16_t)LitI16() * kUniteAncienne);
        motif->longueurMesure = (uint32_t)((int16_t)LitI16() * kUniteAncienne);
    } else {
        motif->longueur = (uint32_t)LitI32();
        motif->longueurMesure = (uint32_t)LitI32();
    }
    if (motif->longueur == 0)
        motif->longueur = motif->longueurMesure;
    motif->cle = (int16_t)LitI16();
    if (VersionLecture < kV0610)
        motif->cle = motif->cle == 1 ? kCleFlag : kCleDefaut;
    motif->numerateur = (int16_t)LitI16();
    motif->denominateur = (int16_t)LitI16();
    motif->tonalite = (int16_t)LitI16();
    if (DonneesEpuisees())
        return 1;
    if (VersionLecture < kV0850) {
        motif->portee = LitAnciennePorteeMotif(motif->cle);
    } else {
        // A bar length of 0 would divide the oldest text-line units.
        const uint32_t mesure = motif->longueurMesure ? motif->longueurMesure : (uint32_t)kTicksParRonde;
        motif->portee = ReadPortee(nullptr, true, mesure);
    }
    return 1;
}

int32_t EcritMotif(const MotifAccompagnement *motif)
{
    char nom[kTailleNomMotif];
    memcpy(nom, motif->nom, sizeof nom);
    nom[sizeof nom - 1] = 0;
    WriteString(nom);
    WriteLong((int32_t)motif->longueur);
    WriteLong((int32_t)motif->longueurMesure);
    WriteShort(motif->cle);
    WriteShort(motif->numerateur);
    WriteShort(motif->denominateur);
    WriteShort(motif->tonalite);
    if (motif->portee)
        return WritePortee(motif->portee);
    PorteeHdl vide = NouvellePorteeMotif(motif->cle);
    if (!vide)
        return 0;
    const int32_t resultat = WritePortee(vide);
    DisposePortee(vide);
    return resultat;
}

// The end of the staff's elements, one bar when it is empty.
static uint32_t LongueurPortee(PorteeHdl portee, uint32_t mesure)
{
    (*portee)->cacheFin = 0;
    (*portee)->cacheFinNb = 0;
    const int32_t fin = GetFinPortee(portee, false);
    return fin > 0 ? (uint32_t)fin : mesure;
}

// A rest at the end of a standard staff up to the end of its last bar.
static void CompleteDerniereMesure(PorteeHdl portee, uint32_t longueur, uint32_t mesure)
{
    if ((*portee)->type != kPorteeStandard || mesure == 0 || longueur % mesure == 0)
        return;
    const uint32_t manque = mesure - longueur % mesure;
    const int32_t n = (*portee)->elements ? (*portee)->nbElements : 0;
    EltPortee silence;
    InitElement(&silence, kHauteurSilence, manque);
    if (!InsereElementVide(portee, n))
        return;
    EltPortee *elements = (EltPortee *)*(*portee)->elements;
    elements[n] = silence;
    elements[n].debut = kPasDeDebut;
    InvalideTempsElements(portee, n);
    (*portee)->cacheFin = 0;
    (*portee)->cacheFinNb = 0;
}

int32_t RemplitMotifDepuisPortee(PartitionHdl partition, PorteeHdl portee, MotifAccompagnement *motif)
{
    if (!motif || !portee)
        return 0;
    motif->longueurMesure = (uint32_t)GetDureePremiereMesure(partition);
    motif->longueur = LongueurPortee(portee, motif->longueurMesure);
    CompleteDerniereMesure(portee, motif->longueur, motif->longueurMesure);
    motif->longueur = LongueurPortee(portee, motif->longueurMesure);

    // The copy, not the score's staff, loses its free attachment records
    // and has its links prepared for a staff of its own: the score's
    // slurs, those reaching other staves included, stay as they are.
    PorteeHdl copie = DupliquePortee(nullptr, portee, 0);
    if (!copie)
        return 0;
    PrepareLiensCopiePortee(copie, 0);
    // A record left holding nothing (a dropped link its only content)
    // goes, so that the pattern's block reads back as it was written.
    for (int32_t i = 0; i < (*copie)->nbElements; i++) {
        EltPortee *e = (EltPortee *)*(*copie)->elements + i;
        if (e->attributs != kPasDAttribut && LibereAttributsSiVides(copie, (int16_t)e->attributs))
            ((EltPortee *)*(*copie)->elements)[i].attributs = kPasDAttribut;
    }
    CompacteAttributsPortee(copie);
    (*copie)->cacheFin = 0;
    (*copie)->cacheFinNb = 0;
    (*copie)->modifiee = 0;
    DisposePortee(motif->portee);
    motif->portee = copie;

    Cle cle;
    memset(&cle, 0, sizeof cle);
    GetClePortee(portee, 0, &cle);
    motif->cle = (int16_t)cle.genre;
    SignatureMesure signature;
    memset(&signature, 0, sizeof signature);
    GetSignatureMesureInitiale(partition, &signature);
    motif->numerateur = signature.numerateur;
    motif->denominateur = signature.denominateur;
    motif->tonalite = GetNumeroTonalitePartition(partition, 0);
    if (motif->numerateur > 0 && motif->denominateur > 0)
        motif->longueurMesure = (uint32_t)((int64_t)motif->numerateur * kTicksParRonde / motif->denominateur);

    // At most 63 characters, never cut inside one.
    const char *nom = GetTexteBrut((*portee)->nom);
    size_t octets = 0;
    for (int32_t caracteres = 0; nom && nom[octets] && caracteres < kTailleNomMotif - 1; caracteres++) {
        size_t suivant = octets + 1;
        while (nom[suivant] && ((uint8_t)nom[suivant] & 0xC0) == 0x80)
            suivant++;
        if (suivant > kTailleNomMotif - 1)
            break;
        octets = suivant;
    }
    memset(motif->nom, 0, sizeof motif->nom);
    if (nom)
        memcpy(motif->nom, nom, octets);
    return 1;
}

int16_t NombreCourbesMotif(const MotifAccompagnement *motif)
{
    return motif && motif->portee ? GetNombreCourbesParam(motif->portee) : 0;
}
