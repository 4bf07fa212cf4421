// The key, clef and header records of the selected bars on the clipboard
// ('Arma'), beside the notes. A record carries its marks slot and the
// graphic objects its graphic marks own, so that a pasted record draws the
// same objects on the destination staff.
#include "ClipMesures.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreCodecElements.h"
#include "BreCodecsListesPortee.h"
#include "BreCodecsMesures.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "BreMemoire.h"
#include "CoupeMesure.h"
#include "BrePointInsertion.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "PreferencesGenerales.h"
#include "SGRAPHIX.h"
#include "Scrap.h"
#include "TempoMaps.h"
#include "TonalitesCles.h"
#include "VuesDocument.h"
#include "BreDocumentModele.h"

#include <cstring>

static const OSType kTagEcritureArma = TELO_FOURCC('S', 'N', 'o', 't');
static const OSType kTagLectureArma = TELO_FOURCC('T', '1', '4', '3');
static const OSType kTagObjetsGraphiques = TELO_FOURCC('T', '1', '4', '1');
static const ResType kTypeArma = TELO_FOURCC('A', 'r', 'm', 'a');
enum {
    kToleranceCoupureArma = 6, // ticks into a bar a pasted record may start without a split
    kToleranceDebutCopie = 2,  // a bar may start this much before the selection and still be copied
    kVersionArma = 0x9960,
    kRoleInactif = 1,
    kTailleEnteteArma = 10
};

// A staff whose records travel: in the current view and not an inactive
// member of a linked group.
static Boolean PorteeArmaUtilisable(PartitionHdl partition, PorteeHdl portee)
{
    if (!portee)
        return false;
    DocumentModele *doc = (*partition)->document;
    if (doc && !PorteeDansVueCourante(doc, portee))
        return false;
    return (*portee)->roleGroupe != kRoleInactif;
}

static const ObjetGraphique *ChercheObjetGraphique(PorteeHdl portee, uint32_t id)
{
    Handle h = (*portee)->objetsGraphiques;
    if (!h || !id)
        return nullptr;
    int32_t n = GetTailleHandle(h) / (Size)sizeof(ObjetGraphique);
    if ((*portee)->nbObjetsGraphiques < n)
        n = (*portee)->nbObjetsGraphiques;
    for (int32_t i = 0; i < n; i++)
        if (((const ObjetGraphique *)*h)[i].id == id)
            return &((const ObjetGraphique *)*h)[i];
    return nullptr;
}

static uint32_t IdMarque(const MarqueElement *m)
{
    uint32_t id;
    memcpy(&id, m->donnees, sizeof id);
    return id;
}

// The attachment, then one object per graphic mark in mark order; a mark
// whose object is gone carries an empty object so the reader stays in step.
static void EcritAttributsArma(PorteeHdl portee, uint16_t slot)
{
    const AttributsElement a = ((const AttributsElement *)*(*portee)->attributs)[slot];
    WriteParamEffet(&a);
    const int16_t n = GetNbMarques(a.marques);
    for (int16_t j = 0; j < n; j++) {
        const MarqueElement *m = &((const MarqueElement *)*a.marques)[j];
        if (m->genre != kMarqueGraphique)
            continue;
        const ObjetGraphique *o = ChercheObjetGraphique(portee, IdMarque(m));
        ObjetGraphique copie;
        if (o)
            copie = *o;
        else
            memset(&copie, 0, sizeof copie);
        copie.cache = nullptr;
        WriteObjetGraphique(&copie);
    }
}

void CopieMesuresPortees(PartitionHdl partition)
{
    if (!partition)
        return;
    const LongRect sel = (*partition)->selection;
    if (sel.top < 0)
        return;
    Handle h = NewHandleMem(0, kTagEcritureArma);
    if (!h)
        return;
    if (!OpenHandleFileWrite(h)) {
        DisposeHandleMem(h);
        return;
    }
    WriteLong(0);
    WriteLong(sel.right - sel.left);
    WriteShort(kVersionArma);
    const uint16_t ancienne = SetVersionEcriture(kVersionArma);
    int32_t premiere = 0, derniere = 0;
    GetMesuresSpanPartition(partition, &premiere, &derniere, false);
    const uint32_t options = Prefs.ModeCopierColler;
    // Every suitable staff writes its block, so that blocks stay in step
    // with the destination staves; the data go out only when a record does.
    int32_t nbPortees = 0, nbRecords = 0;
    for (int32_t s = sel.top; s <= sel.bottom && s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = (*partition)->portees[s];
        if (!PorteeArmaUtilisable(partition, portee))
            continue;
        // Records are counted first: the block starts with their number.
        int16_t nb = 0;
        for (int32_t i = premiere; i <= derniere; i++) {
            const int64_t t = GetDebutMesure(partition, i);
            if ((int64_t)sel.left <= t + kToleranceDebutCopie && t <= (int64_t)sel.right &&
                ChercheMesurePortee(portee, (int16_t)i) >= 0)
                nb++;
        }
        WriteShort(nb);
        nbRecords += nb;
        for (int32_t i = premiere; i <= derniere; i++) {
            const int64_t t = GetDebutMesure(partition, i);
            if ((int64_t)sel.left > t + kToleranceDebutCopie || t > (int64_t)sel.right)
                continue;
            const int16_t k = ChercheMesurePortee(portee, (int16_t)i);
            if (k < 0)
                continue;
            const MesurePortee m = ((const MesurePortee *)*(*portee)->mesuresPortee)[k];
            uint32_t style = m.styleEntete;
            if (!(options & 0x400))
                style &= ~(uint32_t)kStyleSignature;
            if (!(options & 0x800))
                style &= ~(uint32_t)kStyleTonalite;
            WriteLong((int32_t)(t - sel.left));
            WriteCle(&m.cle);
            WriteCar((uint8_t)style);
            WriteCar((uint8_t)m.styleAnnonce);
            WriteCar((uint8_t)m.reglageEntete);
            WriteTonalite(&m.tonalite);
            const Boolean avecAttributs = m.attributs != kPasDAttributs && (*portee)->attributs &&
                                          m.attributs < (uint16_t)(*portee)->nbAttributs;
            WriteCar(avecAttributs ? 1 : 0);
            if (avecAttributs)
                EcritAttributsArma(portee, m.attributs);
        }
        nbPortees++;
    }
    SetVersionEcriture(ancienne);
    const Boolean erreur = GetFileError();
    CloseHandleFileWrite();
    if (nbRecords > 0 && !erreur && GetTailleHandle(h) >= kTailleEnteteArma) {
        const uint8_t compte[4] = {(uint8_t)(nbPortees >> 24), (uint8_t)(nbPortees >> 16), (uint8_t)(nbPortees >> 8),
                                   (uint8_t)nbPortees};
        memcpy(*h, compte, sizeof compte);
        PutScrapHandle(h, kTypeArma);
    }
    DisposeHandleMem(h);
}

// ---------------------------------------------------------------------------
// Paste

// Adds a read object to the staff under an identifier no object of the
// staff has yet; that identifier, or 0 when memory ran out (the object's
// data are then freed).
static uint32_t AjouteObjetArma(PorteeHdl portee, ObjetGraphique *o)
{
    uint32_t id = 1;
    Handle h = (*portee)->objetsGraphiques;
    int32_t n = h ? GetTailleHandle(h) / (Size)sizeof(ObjetGraphique) : 0;
    if ((*portee)->nbObjetsGraphiques < n)
        n = (*portee)->nbObjetsGraphiques;
    for (int32_t i = 0; i < n; i++)
        if (((const ObjetGraphique *)*h)[i].id >= id)
            id = ((const ObjetGraphique *)*h)[i].id + 1;
    if (!h) {
        h = NewHandleMemClear(0, kTagObjetsGraphiques);
        if (!h) {
            DisposeHandleMem(o->donnees);
            return 0;
        }
        (*portee)->objetsGraphiques = h;
    }
    RetailleHandle(h, (Size)(n + 1) * (Size)sizeof(ObjetGraphique));
    if (GetTailleHandle(h) < (Size)(n + 1) * (Size)sizeof(ObjetGraphique)) {
        DisposeHandleMem(o->donnees);
        return 0;
    }
    o->id = id;
    o->cache = nullptr;
    ((ObjetGraphique *)*h)[n] = *o;
    (*portee)->nbObjetsGraphiques = (int16_t)(n + 1);
    return id;
}

// Reads one record's attachment and its objects into a new slot of the
// staff; the slot, or kPasDAttributs when nothing could be kept. With no
// staff the data are read and dropped.
static uint16_t LitAttributsArma(PorteeHdl portee)
{
    AttributsElement a;
    memset(&a, 0, sizeof a);
    ReadParamEffet(portee, &a);
    a.proprietaire = -1;
    const int16_t n = GetNbMarques(a.marques);
    for (int16_t j = 0; j < n; j++) {
        if (((MarqueElement *)*a.marques)[j].genre != kMarqueGraphique)
            continue;
        ObjetGraphique o;
        memset(&o, 0, sizeof o);
        ReadObjetGraphique(&o);
        uint32_t id = 0;
        if (portee && !DonneesEpuisees())
            id = AjouteObjetArma(portee, &o);
        else
            DisposeHandleMem(o.donnees);
        memcpy(((MarqueElement *)*a.marques)[j].donnees, &id, sizeof id);
    }
    uint16_t resultat = kPasDAttributs;
    if (portee && !DonneesEpuisees()) {
        const int16_t slot = AlloueAttributsElement(portee);
        if (slot >= 0) {
            RemplaceAttributsElement(portee, slot, &a);
            resultat = (uint16_t)slot;
        }
    }
    LibereMarquesAttributs(&a);
    return resultat;
}

// The next staff at or after index s that takes pasted records, or -1.
static int32_t PorteeArmaSuivante(PartitionHdl partition, int32_t s)
{
    for (; s < (*partition)->nbPortees; s++)
        if (PorteeArmaUtilisable(partition, (*partition)->portees[s]))
            return s;
    return -1;
}

int32_t ColleMesuresPortees(PartitionHdl partition)
{
    if (!partition)
        return 0;
    Handle h = NewHandleMem(0, kTagLectureArma);
    if (!h)
        return 0;
    int32_t decalageScrap = 0;
    // The data are read through the handle, so nothing is read past its size.
    if (GetScrap(h, kTypeArma, &decalageScrap) <= 0 || GetTailleHandle(h) < kTailleEnteteArma ||
        !OpenHandleFileRead(h)) {
        DisposeHandleMem(h);
        return 0;
    }
    // A missing byte marks the data as ended: records cut short are dropped.
    DebutLectureBornee();
    const int32_t nbPortees = LitI32();
    const int32_t longueur = LitI32();
    const uint16_t ancienne = SetVersionLecture((uint16_t)LitU16());
    int16_t indexPortee = 0;
    uint32_t t0 = 0;
    GetPorteeTempsInsertion(partition, &indexPortee, &t0);
    const int32_t debutSelection = (*partition)->selection.left;
    const uint32_t options = Prefs.ModeCopierColler;
    Boolean colle = false;
    int32_t s = indexPortee;
    for (int32_t b = 0; b < nbPortees && !DonneesEpuisees(); b++) {
        s = s < 0 ? -1 : PorteeArmaSuivante(partition, s);
        if (s < 0)
            break;
        PorteeHdl portee = (*partition)->portees[s++];
        const int32_t nb = LitI16();
        ExecuteMiseAJourPartition(partition, 1 | 2);
        for (int32_t k = 0; k < nb; k++) {
            const int32_t decalage = LitI32();
            Cle cle;
            memset(&cle, 0, sizeof cle);
            ReadCle(&cle);
            const uint32_t style = (uint32_t)LitU8();
            const uint32_t annonce = (uint32_t)LitU8();
            (void)LitU8();
            Tonalite tonalite;
            memset(&tonalite, 0, sizeof tonalite);
            ReadTonalite(&tonalite);
            const int32_t drapeau = LitU8();
            if (DonneesEpuisees())
                break;
            const int64_t t = (int64_t)t0 + decalage;
            const Boolean dansPartition = t >= 0 && t <= (int64_t)kTempsMax;
            const uint16_t slot =
                drapeau == 1 ? LitAttributsArma(dansPartition ? portee : nullptr) : (uint16_t)kPasDAttributs;
            if (DonneesEpuisees()) {
                if (slot != kPasDAttributs)
                    LibereAttributsElement(portee, (int16_t)slot);
                break;
            }
            if (!dansPartition)
                continue;
            int32_t mesure = GetMesureAuTemps(partition, (uint32_t)t);
            if (mesure < 0)
                mesure = 0;
            if ((int64_t)t - (int64_t)GetDebutMesure(partition, mesure) > kToleranceCoupureArma) {
                int16_t suivante = (int16_t)(mesure + 1);
                CoupeMesureAuTemps((*partition)->document, portee, (uint32_t)t, &suivante);
                mesure = suivante;
            }
            if (mesure > kNbMaxMesures - 1) {
                if (slot != kPasDAttributs)
                    LibereAttributsElement(portee, (int16_t)slot);
                continue;
            }
            uint32_t styleFinal = style;
            if (!(options & 0x400))
                styleFinal = (style & ~(uint32_t)kStyleSignature) |
                             (GetStyleMesurePortee(portee, (int16_t)mesure) & kStyleSignature);
            PoseMesurePortee(partition, portee, (int16_t)mesure, &tonalite, &cle, styleFinal, annonce, slot);
            colle = true;
        }
    }
    SetVersionLecture(ancienne);
    CloseHandleFileRead();
    DisposeHandleMem(h);
    return colle ? debutSelection + longueur + 1 : 0;
}

// The key changes of the selected bars on the selected staves go: a bar
// with a record of its own takes the key in force before it (carried to the
// later bars that held the removed key), stops drawing or announcing a key,
// and a record left saying nothing new is dropped. Clefs and marks stay.
void EffaceSelectionArma(PartitionHdl partition)
{
    if (!partition)
        return;
    const LongRect sel = (*partition)->selection;
    if (sel.top < 0)
        return;
    int32_t premiere = 0, derniere = 0;
    GetMesuresSpanPartition(partition, &premiere, &derniere, false);
    for (int32_t s = sel.top; s <= sel.bottom && s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = (*partition)->portees[s];
        if (!PorteeArmaUtilisable(partition, portee))
            continue;
        Boolean change = false;
        for (int32_t i = premiere < 1 ? 1 : premiere; i <= derniere; i++) {
            const int64_t t = GetDebutMesure(partition, i);
            if ((int64_t)sel.left > t + kToleranceDebutCopie || t >= (int64_t)sel.right)
                continue;
            const int16_t k = ChercheMesurePortee(portee, (int16_t)i);
            if (k < 0)
                continue;
            const MesurePortee m = ((const MesurePortee *)*(*portee)->mesuresPortee)[k];
            Tonalite avant;
            GetTonalitePortee(portee, (int16_t)(i - 1), &avant);
            PoseMesurePortee(partition, portee, (int16_t)i, &avant, nullptr, m.styleEntete & ~(uint32_t)kStyleTonalite,
                             m.styleAnnonce & ~(uint32_t)kStyleTonalite, m.attributs);
            change = true;
        }
        if (change)
            SimplifieMesuresPortee(portee);
    }
}
