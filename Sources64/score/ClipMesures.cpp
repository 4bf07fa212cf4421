// Copy, paste and clear of bar signatures and bar formats. The flavours are
// written through a growing handle as the current file, count first as 0
// and patched at the end. Pasting trusts nothing stored: the entry count is
// cut to what the handle's size can hold.
#include "ClipMesures.h"
#include "BreMemoire.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreCodecsMesures.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "CoupeMesure.h"
#include "BreAccesPortee.h"
#include "BreChantLecture.h"
#include "CourbesParam.h"
#include "InsertionMesures.h"
#include "BrePointInsertion.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "Scrap.h"
#include "TempoMaps.h"
#include "TonalitesCles.h"
#include "VuesDocument.h"
#include "BreDocumentModele.h"

#include <cstring>

static const OSType kTagEcriture = TELO_FOURCC('S', 'N', 'o', 't');
static const OSType kTagLecture = TELO_FOURCC('T', '1', '4', '3');
static const ResType kTypeMetr = TELO_FOURCC('M', 'e', 't', 'r');
static const ResType kTypeFbar = TELO_FOURCC('F', 'b', 'a', 'r');
enum {
    kToleranceCoupure = 6,   // ticks into a bar a pasted signature may start without a split
    kDecalageColleFormat = 3
};

// ---------------------------------------------------------------------------
// Signature encoding

void EcritSignatureMesure(const SignatureMesure *s) { WriteSignatureMesure(s); }

// Decoded as the version installed for reading encodes it; the common-time
// flag survives only on a plain 4/4.
void LitSignatureMesure(SignatureMesure *s)
{
    memset(s, 0, sizeof *s);
    ReadSignatureMesure(s);
}

// Bytes of a stored signature by the version that wrote it: no flags byte
// and no grouping before the flags came in, one grouping word until the
// eight words and their reserve.
static int32_t TailleSignatureVersion(uint16_t version)
{
    if (version < kVersionSignatureDrapeaux)
        return 9;
    if (version < kVersionSignatureGroupements)
        return 12;
    return kTailleSignatureFichier;
}

// ---------------------------------------------------------------------------
// Copy

// The bars of the selection span whose start lies inside the selection;
// the bar starting exactly at its end counts when `finIncluse`.
static void BornesCopie(PartitionHdl partition, int32_t *premiere, int32_t *fin)
{
    int32_t a = 0, b = 0;
    GetMesuresSpanPartition(partition, &a, &b, false);
    *premiere = a < 0 ? 0 : a;
    *fin = b + 2;
}

static Boolean MesureConcernee(PartitionHdl partition, int32_t i, Boolean finIncluse)
{
    const LongRect &sel = (*partition)->selection;
    const int64_t t = GetDebutMesure(partition, i);
    return t - 1 > sel.left && (finIncluse ? t <= sel.right : t < sel.right);
}

static void PatchCompte(Handle h, int32_t nb)
{
    const uint8_t compte[4] = {(uint8_t)(nb >> 24), (uint8_t)(nb >> 16), (uint8_t)(nb >> 8), (uint8_t)nb};
    memcpy(*h, compte, sizeof compte);
}

// A fresh handle opened as the current write file, or null.
static Handle OuvreEcritureScrap()
{
    Handle h = NewHandleMem(0, kTagEcriture);
    if (h && !OpenHandleFileWrite(h)) {
        DisposeHandleMem(h);
        h = nullptr;
    }
    return h;
}

void CopieSignaturesMesures(PartitionHdl partition)
{
    if (!partition)
        return;
    Handle h = OuvreEcritureScrap();
    if (!h)
        return;
    const LongRect sel = (*partition)->selection;
    WriteLong(0);
    WriteLong(sel.right - sel.left);
    WriteShort(VersionEcriture ? (int32_t)VersionEcriture : (int32_t)kVersionFormatCourante);
    int32_t premiere, fin, nb = 0;
    BornesCopie(partition, &premiere, &fin);
    for (int32_t i = premiere; i < fin && i < (*partition)->nbTablesMesures; i++) {
        if (!MesureConcernee(partition, i, true))
            continue;
        SignatureMesure s;
        GetSignatureMesure(partition, (int16_t)i, &s);
        WriteLong((int32_t)(GetDebutMesure(partition, i) - (uint32_t)sel.left));
        WriteCar(GetAfficheSignatureMesure(partition, (int16_t)i));
        EcritSignatureMesure(&s);
        nb++;
    }
    const Boolean erreur = GetFileError();
    CloseHandleFileWrite();
    if (nb > 0 && !erreur && GetTailleHandle(h) >= 4) {
        PatchCompte(h, nb);
        PutScrapHandle(h, kTypeMetr);
    }
    DisposeHandleMem(h);
}

void CopieFormatMesures(PartitionHdl partition)
{
    if (!partition)
        return;
    Handle h = OuvreEcritureScrap();
    if (!h)
        return;
    WriteLong(0);
    WriteShort(kVersionFormatCourante);
    int32_t premiere, fin, nb = 0;
    BornesCopie(partition, &premiere, &fin);
    const EltMesure *t = (const EltMesure *)*(*partition)->tablesMesures[0];
    for (int32_t i = premiere; i < fin && i < (*partition)->nbMesures && i < (*partition)->nbTablesMesures; i++) {
        if (!MesureConcernee(partition, i, true))
            continue;
        t = (const EltMesure *)*(*partition)->tablesMesures[0];
        const EltMesure m = t[i];
        WriteShort(m.espaceEnteteNotes);
        WriteShort(m.espaceFin);
        WriteShort(m.espacement);
        for (uint8_t o : m.optionsBarre)
            WriteCar(o);
        WriteCar(m.nonComptee);
        WriteCar(m.numeroRepete);
        WriteCar(m.numeroCache);
        WriteCar(m.finMesure);
        nb++;
    }
    const Boolean erreur = GetFileError();
    CloseHandleFileWrite();
    if (nb > 0 && !erreur && GetTailleHandle(h) >= 4) {
        PatchCompte(h, nb);
        PutScrapHandle(h, kTypeFbar);
    }
    DisposeHandleMem(h);
}

// ---------------------------------------------------------------------------
// Paste

// Opens the clipboard's flavour as the current file; the number of whole
// entries its size can hold after the header, or -1 when absent or too
// short for the header.
static int32_t OuvreFlavour(ResType type, Handle *h, int32_t entete, int32_t entree)
{
    *h = NewHandleMem(0, kTagLecture);
    if (!*h)
        return -1;
    int32_t decalage = 0;
    if (GetScrap(*h, type, &decalage) <= 0 || GetTailleHandle(*h) < entete || !OpenHandleFileRead(*h)) {
        DisposeHandleMem(*h);
        *h = nullptr;
        return -1;
    }
    return (int32_t)((GetTailleHandle(*h) - entete) / entree);
}

int32_t ColleSignaturesMesures(PartitionHdl partition)
{
    if (!partition)
        return 0;
    Handle h;
    if (OuvreFlavour(kTypeMetr, &h, kTailleEnteteMetr, 1) < 0)
        return 0;
    int32_t nb = ReadLong();
    const int32_t longueur = ReadLong();
    const uint16_t version = (uint16_t)ReadShort();
    const uint16_t ancienne = SetVersionLecture(version);
    // Older writers stored shorter entries: the room is counted in the
    // writer's own entry size.
    const int32_t place =
        (int32_t)((GetTailleHandle(h) - kTailleEnteteMetr) / (kTailleEntreeMetr - kTailleSignatureFichier +
                                                              TailleSignatureVersion(version)));
    if (nb < 0)
        nb = 0;
    if (nb > place)
        nb = place;
    int16_t indexPortee = 0;
    uint32_t t0 = 0;
    GetPorteeTempsInsertion(partition, &indexPortee, &t0);
    PorteeHdl portee = GetPortee(partition, indexPortee);
    const int32_t debutSelection = (*partition)->selection.left;
    for (int32_t k = 0; k < nb; k++) {
        const int32_t decalage = ReadLong();
        const uint8_t affiche = (uint8_t)ReadCar();
        RecSignature r = {};
        LitSignatureMesure(&r.bloc);
        const int64_t t = (int64_t)t0 + decalage;
        if (t < 0 || t > (int64_t)kTempsMax)
            continue;
        int32_t b = GetMesureAuTemps(partition, (uint32_t)t);
        if (b < 0)
            b = 0;
        if ((int64_t)t - (int64_t)GetDebutMesure(partition, b) > kToleranceCoupure) {
            // Split there; when the bar cannot be split the signature goes to
            // the next bar. The clipboard stays the current file meanwhile.
            int16_t suivante = (int16_t)(b + 1);
            CoupeMesureAuTemps((*partition)->document, portee, (uint32_t)t, &suivante);
            b = suivante;
        }
        if (b > kNbMaxMesures - 1)
            continue;
        ChangeSignatureMesure(partition, (int16_t)b, &r, affiche, true);
    }
    SetVersionLecture(ancienne);
    CloseHandleFileRead();
    DisposeHandleMem(h);
    return debutSelection + longueur + 1;
}

void ColleFormatMesures(PartitionHdl partition)
{
    if (!partition)
        return;
    Handle h;
    const int32_t place = OuvreFlavour(kTypeFbar, &h, kTailleEnteteFbar, kTailleEntreeFbar);
    if (place < 0)
        return;
    int32_t nb = ReadLong();
    const uint16_t ancienne = SetVersionLecture((uint16_t)ReadShort());
    if (nb < 0)
        nb = 0;
    if (nb > place)
        nb = place;
    int16_t indexPortee = 0;
    uint32_t t0 = 0;
    GetPorteeTempsInsertion(partition, &indexPortee, &t0);
    int32_t b = GetMesureAuTemps(partition, t0 + kDecalageColleFormat);
    if (b < 0)
        b = 0;
    for (int32_t k = 0; k < nb && b + k < kNbMaxMesures; k++) {
        const int32_t i = b + k;
        EltMesure m = {};
        m.espaceEnteteNotes = (int16_t)ReadShort();
        m.espaceFin = (int16_t)ReadShort();
        m.espacement = (uint16_t)ReadShort();
        for (uint8_t &o : m.optionsBarre)
            o = (uint8_t)ReadCar();
        m.nonComptee = (uint8_t)ReadCar();
        m.numeroRepete = (uint8_t)ReadCar();
        m.numeroCache = (uint8_t)ReadCar();
        m.finMesure = (uint8_t)ReadCar();
        if (i >= (*partition)->nbTablesMesures &&
            !AjouteMesuresTableCourante(partition, (int16_t)(i + 1 - (*partition)->nbTablesMesures)))
            break;
        EltMesure &cible = ((EltMesure *)*(*partition)->tablesMesures[0])[i];
        cible.espaceEnteteNotes = m.espaceEnteteNotes;
        cible.espaceFin = m.espaceFin;
        cible.espacement = m.espacement;
        memcpy(cible.optionsBarre, m.optionsBarre, sizeof m.optionsBarre);
        cible.nonComptee = m.nonComptee;
        cible.numeroRepete = m.numeroRepete;
        cible.numeroCache = m.numeroCache;
        cible.finMesure = m.finMesure;
        MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
    }
    RenumeroteMesures(partition);
    SetVersionLecture(ancienne);
    CloseHandleFileRead();
    DisposeHandleMem(h);
}

// ---------------------------------------------------------------------------
// Clear

void ReinitialiseFormatMesures(PartitionHdl partition)
{
    if (!partition)
        return;
    int32_t premiere, fin;
    BornesCopie(partition, &premiere, &fin);
    for (int32_t i = premiere; i < fin && i < kNbMaxMesures; i++) {
        if (!MesureConcernee(partition, i, false))
            continue;
        Boolean ajoutee = false;
        if (i >= (*partition)->nbTablesMesures) {
            if (!AjouteMesuresTableCourante(partition, (int16_t)(i + 1 - (*partition)->nbTablesMesures)))
                return;
            ajoutee = true;
        }
        EltMesure &m = ((EltMesure *)*(*partition)->tablesMesures[0])[i];
        if (m.espacement != 1000 || ajoutee)
            MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
        m.espacement = 1000;
        m.espaceEnteteNotes = 16;
        m.espaceFin = 0;
        memset(m.optionsBarre, 0, sizeof m.optionsBarre);
        m.nonComptee = m.numeroRepete = m.numeroCache = 0;
        m.finMesure = 0;
    }
    RenumeroteMesures(partition);
}

// Each concerned bar that changes the time signature or shows its own takes
// the signature in force before it, as far as the change reached: the bars
// after it that shared the removed signature follow. The bars are chosen
// before any change, since a new signature moves the bars after it.
void EffaceSelectionMetr(PartitionHdl partition)
{
    if (!partition)
        return;
    int32_t premiere, fin;
    BornesCopie(partition, &premiere, &fin);
    if (premiere < 1)
        premiere = 1;
    if (fin > (*partition)->nbTablesMesures)
        fin = (*partition)->nbTablesMesures;
    if (fin <= premiere)
        return;
    // Bar starts grow with the bar number: the concerned bars are one run.
    int32_t a = premiere;
    while (a < fin && !MesureConcernee(partition, a, false))
        a++;
    int32_t b = a;
    while (b < fin && MesureConcernee(partition, b, false))
        b++;
    for (int16_t i = (int16_t)a; i < b; i++) {
        RecSignature avant;
        memset(&avant, 0, sizeof avant);
        GetSignatureMesure(partition, (int16_t)(i - 1), &avant.bloc);
        SignatureMesure propre;
        GetSignatureMesure(partition, i, &propre);
        if (GetAfficheSignatureMesure(partition, i) || propre.numerateur != avant.bloc.numerateur ||
            propre.denominateur != avant.bloc.denominateur)
            ChangeSignatureMesure(partition, i, &avant, 0, true);
    }
}

void EffaceStylesMesuresPortees(PartitionHdl partition)
{
    if (!partition)
        return;
    const LongRect &sel = (*partition)->selection;
    if (sel.top < 0)
        return;
    int32_t premiere = 0, derniere = 0;
    GetMesuresSpanPartition(partition, &premiere, &derniere, false);
    DocumentModele *doc = (*partition)->document;
    for (int32_t s = sel.top; s <= sel.bottom && s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = (*partition)->portees[s];
        if (doc && !PorteeDansVueCourante(doc, portee))
            continue;
        // The bar styles are read over the span; nothing in them is cleared
        // by this command.
        for (int32_t i = premiere; i <= derniere; i++)
            (void)GetStyleMesurePortee(portee, (int16_t)i);
    }
}
