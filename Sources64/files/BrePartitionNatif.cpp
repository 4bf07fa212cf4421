// Score blocks over the current file. Lists are read record by record into
// storage grown as the records arrive; a count that cannot fit in the bytes
// left, or a bar count beyond the bar limit, ends the read with the data
// marked as ended so the document reader refuses the file.
#include "BrePartitionNatif.h"

#include "PisteNumerique.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BREGRILL.h"
#include "BreBandeauGrille.h"
#include "BreAccordsGuitare.h"
#include "BreBandes.h"
#include "BreCodecElements.h"
#include "BreCodecsMesures.h"
#include "BreCodecsPartition.h"
#include "BreCodecsTextes.h"
#include "BreEffetNatif.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreInstrumentNatif.h"
#include "BreLectureBornee.h"
#include "BreCodecMarques.h"
#include "BrePlayKit.h"
#include "BrePorteeNatif.h"
#include "GroupesPortees.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "MiseAJourPartition.h"
#include "ObjetsPage.h"
#include "PresetsFx.h"
#include "Portees.h"
#include "SGSTRYTH.h"
#include "SINSTRUM.h"
#include "TablesMesures.h"

#include <string.h>

// Reads and writes one score block, whose fields follow each other in a fixed order.
// LitPartitionNatif takes the display settings, staves, jump marks, definitions and instruments,
// then hands over to LitFinPartition for the chord grids, rhythms, bar table, page objects and
// closing options; EcritPartitionNatif emits the same sequence. VersionLecture and VersionEcriture
// decide which fields exist, so a field added on one side needs its counterpart, with the same
// version bound, on the other. Readers share one failure state: SignaleDonneesEpuisees sets it and
// DonneesEpuisees tests it. A return of 1 from LitPartitionNatif therefore does not by itself mean
// that the block was read whole.
enum {
    kV0203 = 0x0203,
    kV0300 = 0x0300,
    kV0301 = 0x0301,
    kV0320 = 0x0320,
    kV0511 = 0x0511,
    kV0610 = 0x0610,
    kV0630 = 0x0630,
    kV0701 = 0x0701,
    kV0720 = 0x0720,
    kV0740 = 0x0740,
    kV0750 = 0x0750,
    kV0780 = 0x0780,
    kV0800 = 0x0800,
    kV0850 = 0x0850,
    kV0900 = 0x0900,
    kV090F = 0x090F,
    kV0910 = 0x0910,
    kV0920 = 0x0920,
    kV0930 = 0x0930,
    kV0940 = 0x0940,
    kV9700 = 0x9700,
    kV9701 = 0x9701,
    kV990F = 0x990F,
    kV9910 = 0x9910,
    kV9930 = 0x9930,
    kResolutionParDefaut = 72,
    // The bar length LitPartitionNatif starts with when the file gives none; the older unit of 420
    // ticks divides it exactly, 384 * 420 = 161280.
    kTicksParRonde = 161280,
    // Counts the bytes after the final bar count. The first of them carries the group options, so
    // reader and writer both treat the other 60 as reserved.
    kReservesFinPartition = 61,
    kSousVersionAccords1 = 0x0100,
    kSousVersionAccords2 = 0x0101,
    kSousVersionAccords3 = 0x0200,
    kFinListeAccords = 0x0100,
    kTaillePlageStockee = 7 * 2, // row, first bar, last bar, reserved, value, two colours
    kTaillePlageAncienne = 6,
    kDerniereMesureBandeAncienne = 8000,
    // At the 13 KB a slot takes in memory, this limit holds the instrument array to about 52 MB,
    // whatever count a file announces.
    kNbMaxInstrumentsFichier = 4096
};

// These tags only label memory blocks when they are allocated; they are not written to the file.
static const OSType kTagTableMesures = TELO_FOURCC('t', 'e', 'm', 'r');
static const OSType kTagOrdreJeu = TELO_FOURCC('t', 'c', 'v', 't');
static const OSType kTagRenvois = TELO_FOURCC('T', '0', '9', '8');
static const OSType kTagMarquesEffetBande = TELO_FOURCC('T', 'F', 'x', '1');
static const OSType kTagMarqueEffetLue = TELO_FOURCC('T', 'F', 'x', 'l');
static const OSType kTagListeAccords = TELO_FOURCC('T', '1', '3', '7');

// ---------------------------------------------------------------------------
// Bar table

int32_t LitTableMesures(Handle table, int16_t nombre)
{
    // Running start of the next bar, as start times are not stored. Two bars lasting 161280 each
    // start at 0 and 161280, and a third at 322560.
    uint32_t debut = 0;
    for (int16_t i = 0; i < nombre && !DonneesEpuisees(); i++) {
        // The bar is filled in a local copy and the handle is dereferenced again for the store, so
        // no pointer into the table is held across the reads. Fields that an old version lacks
        // keep what the table already had.
        EltMesure m = ((EltMesure *)*table)[i];
        m.espacement = (uint16_t)LitU16();
        m.afficheSignature = (uint8_t)LitU8();
        ReadSignatureMesure(&m.signature);
        // One byte holds four flags, in the bit order EcritTableMesures uses. For example 0x0A has
        // bits 1 and 3 set: finMesure and numeroRepete become 1, nonComptee and numeroCache become
        // 0.
        const int32_t drapeaux = LitU8();
        m.nonComptee = drapeaux & 1;
        m.numeroRepete = (drapeaux >> 3) & 1;
        m.numeroCache = (drapeaux >> 2) & 1;
        m.finMesure = (drapeaux >> 1) & 1;
        // Spacing given to bars from files before 0x0740, which do not store these two values.
        m.espaceEnteteNotes = 16;
        m.espaceFin = 0;
        if (VersionLecture >= kV0740) {
            m.espaceEnteteNotes = (int16_t)LitU16();
            m.espaceFin = (int16_t)LitU16();
        }
        if (VersionLecture >= kV0800) {
            const int32_t options = LitU8();
            for (int b = 0; b < 3; b++)
                m.optionsBarre[b] = (options >> b) & 1;
            // Bit 3, unknown to older readers, which leave it: tuplets
            // beamed by beat group.
            m.dernierOctet = (options >> 3) & 1;
            // The fourth option has a byte of its own and keeps its whole value, unlike the first
            // three, which are single bits of the byte before.
            m.optionsBarre[3] = (uint8_t)LitU8();
            m.numeroDepart = (int16_t)LitU16();
        }
        m.debut = debut;
        debut = AjouteTemps(debut, GetDureeEltMesure(&m));
        ((EltMesure *)*table)[i] = m;
    }
    // Data that end in the middle of the table give 0; the caller must not rely on the bars after
    // that point, nor on the one being read when the data ended.
    return DonneesEpuisees() ? 0 : 1;
}

// Writes the bar count itself, while LitTableMesures expects its caller to have read it already.
// The record has the full layout that the reader takes from 0x0800 on, with no version test.
int32_t EcritTableMesures(Handle table, int16_t nombre)
{
    WriteShort((uint16_t)nombre);
    for (int16_t i = 0; i < nombre; i++) {
        const EltMesure m = ((const EltMesure *)*table)[i];
        WriteShort(m.espacement);
        WriteCar(m.afficheSignature);
        WriteSignatureMesure(&m.signature);
        WriteCar((m.nonComptee ? 1 : 0) | (m.finMesure ? 2 : 0) | (m.numeroCache ? 4 : 0) |
                 (m.numeroRepete ? 8 : 0));
        WriteShort((uint16_t)m.espaceEnteteNotes);
        WriteShort((uint16_t)m.espaceFin);
        WriteCar((m.optionsBarre[0] ? 1 : 0) | (m.optionsBarre[1] ? 2 : 0) | (m.optionsBarre[2] ? 4 : 0) |
                 (m.dernierOctet ? 8 : 0));
        WriteCar(m.optionsBarre[3]);
        WriteShort((uint16_t)m.numeroDepart);
    }
    return 1;
}

// Makes the notated table hold exactly b bars.
static Boolean DimensionneTableMesures(PartitionHdl partition, int32_t b)
{
    // This pointer serves only for the test just below. Allocating a handle can move the score, so
    // the later lines go through *partition again.
    Partition *p = *partition;
    if (!p->tablesMesures[0]) {
        Handle table = NewHandleMemClear(0, kTagTableMesures);
        if (!table)
            return false;
        (*partition)->tablesMesures[0] = table;
        (*partition)->nbTablesMesures = 0;
    }
    // Growth is delegated, and the count is read again afterwards because that is the only sign of
    // success used here. Going from 10 to 25 bars asks for 15 more; if the table still holds fewer
    // than 25, the result is false.
    if ((*partition)->nbTablesMesures < b) {
        AjouteMesuresTableCourante(partition, (int16_t)(b - (*partition)->nbTablesMesures));
        return (*partition)->nbTablesMesures >= b;
    }
    // Reached when the table already has b bars or more: the extra bars at the end are cut off,
    // and b = 0 leaves an empty table.
    RetailleHandle((*partition)->tablesMesures[0], (Size)b * (Size)sizeof(EltMesure));
    (*partition)->nbTablesMesures = (int16_t)b;
    return true;
}

static Boolean LitBlocTableMesures(PartitionHdl partition, int16_t largeurAncienne)
{
    const int32_t b = LitU16();
    // Two bytes a bar is the lowest possible cost, that of the width alone in the oldest layout.
    // The test comes before any allocation, so a false count cannot make the table grow.
    if (b > kNbMaxMesures || DonneesEpuisees() || !NombreTientDansFichier(b, 2)) {
        SignaleDonneesEpuisees();
        return false;
    }
    if (!DimensionneTableMesures(partition, b))
        return false;
    (*partition)->nbMesures = (int16_t)b;
    // The table handle is taken only after DimensionneTableMesures, which may have created it.
    Handle table = (*partition)->tablesMesures[0];
    if (VersionLecture >= kV0610)
        return LitTableMesures(table, (int16_t)b) != 0;
    // Before 0x0610 the block holds a column of widths, then a column of display bytes, instead of
    // one record per bar. Time signatures are not part of it: LitAnciennesSignatures has already
    // put them in the table, so only these two fields may be overwritten here.
    for (int32_t i = 0; i < b; i++) {
        int32_t largeur = LitU16();
        // Scales the width by largeurAncienne tenths, rounding halves away from zero. A width of
        // 25 with a scale of 15 gives 375, then 380 with the 5 added, and 38 after the division; a
        // scale of 10 leaves widths unchanged.
        if (VersionLecture < kV0740)
            largeur = (int32_t)(((int64_t)largeur * largeurAncienne + (largeur * largeurAncienne >= 0 ? 5 : -5)) / 10);
        ((EltMesure *)*table)[i].espacement = (uint16_t)largeur;
    }
    if (VersionLecture >= kV0320)
        for (int32_t i = 0; i < b; i++)
            ((EltMesure *)*table)[i].afficheSignature = (uint8_t)LitU8();
    RenumeroteMesures(partition);
    return !DonneesEpuisees();
}

// ---------------------------------------------------------------------------
// Bar bands: sizes, mute bytes and colours, the ranges, then the effect
// marks. The kind is not stored: the place in the block gives it.

static void LitEnteteBande(BandeMesures *b)
{
    // Fills the stored header fields only, in the order EcritEnteteBande writes them. The caller
    // passes a copy of an existing band, so the members not stored here, such as the range count
    // and the mark list, keep their values.
    b->hauteur = (int16_t)LitU16();
    b->hauteurLigne = (int16_t)LitU16();
    b->secondTexte = (uint8_t)LitU8();
    LitOctets(b->lignesMuettes, sizeof b->lignesMuettes);
    b->derniereMesure = (int16_t)LitU16();
    b->couleurFond = (uint16_t)LitU16();
    b->couleurLignes = (uint16_t)LitU16();
    b->couleurCadre = (uint16_t)LitU16();
    b->couleurTexte = (uint16_t)LitU16();
    b->couleurPlage = (uint16_t)LitU16();
}

static void EcritEnteteBande(const BandeMesures *b)
{
    WriteShort((uint16_t)b->hauteur);
    WriteShort((uint16_t)b->hauteurLigne);
    WriteCar(b->secondTexte);
    WriteBlock(b->lignesMuettes, sizeof b->lignesMuettes);
    WriteShort((uint16_t)b->derniereMesure);
    WriteShort(b->couleurFond);
    WriteShort(b->couleurLignes);
    WriteShort(b->couleurCadre);
    WriteShort(b->couleurTexte);
    WriteShort(b->couleurPlage);
}

// The ranges, in file order: the stored ones that name an entry, lie on a
// row of the band and do not end before they start are kept. The band is sized for every stored range
// first (the count is bounded by the bytes left), then trimmed.
static Boolean LitPlagesBande(BandeHdl bande)
{
    // The count is kept in a 16-bit signed field, hence the limit at INT16_MAX; each stored range
    // takes 14 bytes.
    const int32_t r = LitU16();
    if (r > INT16_MAX || !NombreTientDansFichier(r, kTaillePlageStockee))
        return false;
    const Size taille = (Size)sizeof(BandeMesures) + (Size)r * (Size)sizeof(PlageBande);
    // The resize reports nothing used here, so the size is read back: a handle still at its old
    // size means memory ran out, and storing ranges would write past its end.
    RetailleHandle((Handle)bande, taille);
    if (GetTailleHandle((Handle)bande) != taille)
        return false;
    // Index of the next range kept, which lags behind i once one is dropped. If the second of
    // three ranges has a negative value, the third goes into slot 1 and the band ends with two
    // ranges, without a gap.
    int16_t gardees = 0;
    for (int32_t i = 0; i < r && !DonneesEpuisees(); i++) {
        PlageBande p;
        memset(&p, 0, sizeof p);
        p.ligne = (int16_t)LitU16();
        p.premiereMesure = (int16_t)LitU16();
        p.derniereMesure = (int16_t)LitU16();
        p.reserve = (int16_t)LitU16();
        p.valeur = (int16_t)LitU16();
        p.couleurTexte = (uint16_t)LitU16();
        p.couleurPlage = (uint16_t)LitU16();
        // The row indexes the band's mute bytes: a range on no row is
        // dropped with the other unusable ones.
        if (p.valeur >= 0 && p.derniereMesure >= p.premiereMesure && p.ligne >= 0 && p.ligne < kNbLignesBande)
            GetPlagesBande(bande)[gardees++] = p;
    }
    (*bande)->nbPlages = gardees;
    RetailleHandle((Handle)bande, (Size)sizeof(BandeMesures) + (Size)gardees * (Size)sizeof(PlageBande));
    return !DonneesEpuisees();
}

static Boolean LitMarquesEffetBande(BandeHdl bande)
{
    const int32_t n = LitU16();
    if (n > INT16_MAX || !NombreTientDansFichier(n, kTailleMinObjetFX))
        return false;
    // No list is allocated for a count of zero, so the band stays without one and EcritObjetRythme
    // writes a zero count again.
    if (n == 0)
        return true;
    Handle liste = NewHandleMem(0, kTagMarquesEffetBande);
    // One scratch record receives each mark in turn before it is appended to the list. It is freed
    // on both outcomes, before the test of ok.
    ObjetFX *marque = (ObjetFX *)NewPtrMemClear(sizeof(ObjetFX), kTagMarqueEffetLue);
    Boolean ok = liste && marque;
    // The list is attached to the band only after the last mark was read. A failure at any mark
    // drops the whole list, and the band's fx and nbFX are not touched.
    for (int32_t k = 0; ok && k < n; k++)
        ok = ReadObjetFX(marque) && AjouteEnregistrementHandle(liste, k, marque, sizeof *marque);
    DisposePtrMem((Ptr)marque);
    if (!ok) {
        DisposeHandleMem(liste);
        return false;
    }
    TermineEnregistrementsHandle(liste, n, sizeof(ObjetFX));
    (*bande)->fx = liste;
    (*bande)->nbFX = (int16_t)n;
    return true;
}

// The caller owns the band returned. A null result comes with the data marked as ended, even when
// the cause is a lack of memory, so callers can look at DonneesEpuisees instead of testing the
// pointer.
BandeHdl LitObjetRythme(uint32_t genre)
{
    BandeHdl bande = NouvelleBande(genre);
    if (!bande) {
        SignaleDonneesEpuisees();
        return nullptr;
    }
    // The header is read into a copy and stored back whole, which keeps the handle from being
    // dereferenced across the reads.
    BandeMesures entete = **bande;
    LitEnteteBande(&entete);
    **bande = entete;
    Boolean ok = !DonneesEpuisees() && LitPlagesBande(bande);
    if (ok && VersionLecture >= kV0630)
        ok = LitMarquesEffetBande(bande);
    if (!ok || DonneesEpuisees()) {
        SignaleDonneesEpuisees();
        DisposeObjetRythme(&bande);
        return nullptr;
    }
    return bande;
}

// A null band is written as a zeroed header with no ranges and no marks. The file has no flag for
// a missing band, so these bytes must be there for the next fields to be found.
int32_t EcritObjetRythme(BandeHdl bande)
{
    BandeMesures entete;
    memset(&entete, 0, sizeof entete);
    int16_t nbPlages = 0;
    if (bande) {
        entete = **bande;
        // Number of ranges the handle has room for; the count written never exceeds it. With
        // nbPlages at 5 in a handle sized for 3, three ranges are written and the stored count is
        // 3 as well.
        const Size tenues = (GetTailleHandle((Handle)bande) - (Size)sizeof(BandeMesures)) / (Size)sizeof(PlageBande);
        nbPlages = entete.nbPlages < 0 ? 0 : (int16_t)(entete.nbPlages < tenues ? entete.nbPlages : tenues);
    }
    EcritEnteteBande(&entete);
    WriteShort((uint16_t)nbPlages);
    for (int16_t i = 0; i < nbPlages; i++) {
        const PlageBande p = GetPlagesBande(bande)[i];
        WriteShort((uint16_t)p.ligne);
        WriteShort((uint16_t)p.premiereMesure);
        WriteShort((uint16_t)p.derniereMesure);
        WriteShort((uint16_t)p.reserve);
        WriteShort((uint16_t)p.valeur);
        WriteShort(p.couleurTexte);
        WriteShort(p.couleurPlage);
    }
    // LitObjetRythme looks for the mark count from 0x0630 on, so nothing may follow the ranges in
    // an older version.
    if (VersionEcriture < kV0630)
        return 1;
    int16_t nbFX = entete.fx ? entete.nbFX : 0;
    // The same limit as for the ranges: the count is cut down to the marks the handle really
    // holds, before it is written.
    if (nbFX > 0 && GetTailleHandle(entete.fx) / (Size)sizeof(ObjetFX) < nbFX)
        nbFX = (int16_t)(GetTailleHandle(entete.fx) / (Size)sizeof(ObjetFX));
    WriteShort((uint16_t)(nbFX < 0 ? 0 : nbFX));
    for (int16_t k = 0; k < nbFX; k++) {
        ObjetFX marque;
        memcpy(&marque, *entete.fx + (Size)k * (Size)sizeof(ObjetFX), sizeof marque);
        WriteObjetFX(&marque);
    }
    return 1;
}

static void RemplaceObjetRythme(BandeHdl *champ, BandeHdl bande)
{
    // A null band means nothing was read, and the field keeps the band it has. Otherwise the field
    // takes ownership of the new one and the old one is disposed of.
    if (!bande)
        return;
    DisposeObjetRythme(champ);
    *champ = bande;
}

// Files before 0x0300 keep the rhythm ranges as (first bar, last bar,
// value) triples, which go to row 0 of the rhythm band.
static void LitAnciennesPlagesRythmes(PartitionHdl partition)
{
    const int32_t n = LitU16();
    if (!NombreTientDansFichier(n, kTaillePlageAncienne))
        return;
    BandeHdl bande = (*partition)->rythmeSecondaire;
    for (int32_t i = 0; i < n && !DonneesEpuisees(); i++) {
        const int16_t premiere = (int16_t)LitU16();
        const int16_t derniere = (int16_t)LitU16();
        const int16_t valeur = (int16_t)LitU16();
        // The three values are read before the band is tested, so the six bytes of each range are
        // consumed even when there is no band to receive them.
        if (bande && !DonneesEpuisees())
            AjoutePlageBande(bande, -1, 0, premiere, derniere, valeur);
    }
    if (bande)
        NettoiePlagesBande(bande);
}

// Files before 0x0300 place their ranges without regard to the bar count:
// once the score is read, both bands lose what lies past its last bar.
static void AjusteBandesAnciennes(PartitionHdl partition)
{
    const BandeHdl bandes[2] = {(*partition)->rythmeAccordeon, (*partition)->rythmeSecondaire};
    for (BandeHdl bande : bandes) {
        if (!bande)
            continue;
        AjusteHauteurBande(bande);
        // Bars are numbered from 0, so nbMesures is the first one past the end: a score of 40 bars
        // is cleared from bar 40 on.
        VideMesuresBande(bande, (*partition)->nbMesures, kDerniereMesureBandeAncienne);
    }
}

// ---------------------------------------------------------------------------
// Chord-grid entries and the chord list, read through

// One bar of a chord grid: a count of 1 to 16 fills that many cells; a
// larger count is read cell over cell into the first, which alone is
// kept, and a count of 0 leaves the bar's one cell as it was. 0 when a cell
// cannot be read: the cells read so far are kept.
int32_t LitGrilleAccords(MesureGrille *grille)
{
    const int32_t e = LitU8();
    const Boolean normal = e >= 1 && e <= kNbMaxCellulesGrille;
    // Set before the loop so that a stored count of 0, or a failure on the first cell, still
    // leaves a bar with one cell; the writer and other users count on at least one.
    grille->nbCellules = 1;
    for (int32_t k = 0; k < e; k++) {
        DefAccord *cellule = &grille->cellules[normal ? k : 0];
        memset(cellule, 0, sizeof *cellule);
        if (!LitCelluleGrille(cellule))
            return 0;
        // The count follows the cells that were read whole. If the third cell of four fails, the
        // bar keeps two.
        grille->nbCellules = (int8_t)(normal ? k + 1 : 1);
    }
    return 1;
}

// The count is brought into the range of 1 to kNbMaxCellulesGrille before it is written, since
// LitGrilleAccords fills separate cells only for counts in that range.
int32_t EcritGrilleAccords(const MesureGrille *grille)
{
    const int8_t n = grille->nbCellules < 1                       ? 1
                     : grille->nbCellules > kNbMaxCellulesGrille ? (int8_t)kNbMaxCellulesGrille
                                                                 : grille->nbCellules;
    WriteCar((uint8_t)n);
    for (int8_t k = 0; k < n; k++)
        EcritCelluleGrille(&grille->cellules[k]);
    return 1;
}

Handle LitListeAccordsGuitare(void)
{
    // The list has its own sub-version, independent of the score's. It is translated into the file
    // version whose chord layout it follows, for example 0x0101 into 0x0511; an unknown one is
    // refused before the global version is changed.
    const int32_t sousVersion = LitU16();
    uint16_t version;
    if (sousVersion == kSousVersionAccords1)
        version = 0x0100;
    else if (sousVersion == kSousVersionAccords2)
        version = 0x0511;
    else if (sousVersion == kSousVersionAccords3)
        version = 0x0920;
    else
        return nullptr;
    // VersionLecture is global and holds the list's version until it is restored below. Every exit
    // from here on must pass through that restore, which is why failures set ok or break instead
    // of returning.
    const uint16_t precedente = SetVersionLecture(version);
    const int32_t n = LitU16();
    LitU8();
    const uint8_t lettres = (uint8_t)LitU8();
    Handle liste = nullptr;
    // Twelve bytes is the least a chord may take for the count to be accepted. A count of 0 passes
    // and gives an empty list, not a null one.
    if (NombreTientDansFichier(n, 12))
        liste = NewHandleMemClear(0, kTagListeAccords);
    Boolean ok = liste != nullptr;
    for (int32_t i = 0; i < n && ok; i++) {
        AccordGuitare a = {};
        ok = LitFormeAccord(&a);
        LitOctets(a.stringMarks, sizeof a.stringMarks);
        a.position = (int8_t)LitU8();
        a.defaultMark = (uint8_t)LitU8();
        a.transposable = (uint8_t)LitU8();
        const int32_t c = LitU8();
        if (c >= kNbMaxTriplesFichier) {
            ok = false;
            break;
        }
        // A chord may store more finger triples than the record keeps. The first ones are kept and
        // the others skipped at 3 bytes each, so two triples too many means 6 bytes to pass over
        // before the next chord.
        a.fingerCount = (int8_t)(c < kNbMaxTriplesGardes ? c : kNbMaxTriplesGardes);
        for (int32_t k = 0; k < a.fingerCount; k++) {
            a.fingers[k].fret = (int8_t)LitU8();
            a.fingers[k].fromString = (int8_t)LitU8();
            a.fingers[k].toString = (int8_t)LitU8();
        }
        SauteOctets((c - a.fingerCount) * 3);
        ok = ok && !DonneesEpuisees() && AjouteEnregistrementHandle(liste, i, &a, sizeof a);
    }
    // The closing word confirms that the reads ended where the list ends. If it does not match,
    // the whole list is dropped, even though each chord seemed readable.
    if (ok && LitU16() != kFinListeAccords)
        ok = false;
    if (ok) {
        TermineEnregistrementsHandle(liste, n, sizeof(AccordGuitare));
        TermineLectureAccordsGuitare(liste, lettres);
    }
    SetVersionLecture(precedente);
    if (!ok) {
        DisposeHandleMem(liste);
        return nullptr;
    }
    return liste;
}


// ---------------------------------------------------------------------------
// Instrument slots

// Grows the slot array to n slots with fresh defaults; false when out of
// memory (array unchanged).
static Boolean AgranditTableInstruments(PartitionHdl partition, int16_t n)
{
    const int16_t ancien = (*partition)->nbInstruments;
    Instrument *table = (Instrument *)NewPtrMemClear((Size)n * (Size)sizeof(Instrument), TELO_FOURCC('T', '0', '2', '6'));
    if (!table)
        return false;
    // The slots are moved as raw bytes, so whatever they own passes to the new array. That is why
    // only the old array block is freed below, not the contents of its slots.
    if (ancien > 0)
        memcpy(table, (*partition)->instruments, (size_t)ancien * sizeof(Instrument));
    for (int16_t i = ancien; i < n; i++) {
        InitInstrument(&table[i]);
        // Keeps each new slot's index equal to its position in the array.
        table[i].index = (uint16_t)i;
    }
    DisposePtrMem((Ptr)(*partition)->instruments);
    (*partition)->instruments = table;
    (*partition)->nbInstruments = n;
    return true;
}

// Reads n slots; the array grows with the slots actually read. False when a
// slot cannot be read (the slots before it stay).
static Boolean LitInstruments(PartitionHdl partition, int16_t n)
{
    // The score's previous slots are released before anything is read, so a failure leaves only
    // the slots read so far and not the former table.
    LibereTableInstruments(partition);
    AlloueTableInstruments(partition, 0);
    for (int16_t i = 0; i < n; i++) {
        if (i >= (*partition)->nbInstruments) {
            // Doubling keeps a long table linear to read.
            const int32_t voulu = (*partition)->nbInstruments * 2 > kPasTableInstruments
                                      ? (*partition)->nbInstruments * 2
                                      : kPasTableInstruments;
            // The new size is cut to the announced count: 300 slots on the way to 500 become 500,
            // not 600.
            if (!AgranditTableInstruments(partition, (int16_t)(voulu < n ? voulu : n)))
                return false;
        }
        // The slot's address is taken on each pass, since the array may just have been replaced by
        // a larger one.
        if (!LitInstrument(&(*partition)->instruments[i]))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Score settings of item 8

// The time signature of files before the bar table carried one: read
// with the score settings, applied from bar 0 with the old change list.
struct AncienneSignature {
    // The record is filled in two places: LitPartitionNatif reads the key code and the two
    // numbers, LitReglagesPartition the display byte. It starts with both numbers at 0, which
    // ChangeAncienneSignature ignores, and with the display on.
    int16_t numerateur;
    int16_t denominateur;
    uint8_t affichee;
    int16_t codeTonalite;
};

static void LitReglagesPartition(PartitionHdl partition, AncienneSignature *ancienne)
{
    Partition *p = *partition;
    p->reglage24a = (uint8_t)LitU8();
    p->reglages24b[0] = (uint16_t)LitU16();
    p->reglages24b[1] = (uint16_t)LitU16();
    if (VersionLecture < kV0610)
        ancienne->affichee = (uint8_t)LitU8();
    // A 16-bit member stored in one byte, as is reglages24b[4] below, while its neighbours take
    // two. EcritReglagesPartition makes the same distinction, and the widths must stay paired.
    p->reglages24b[2] = (uint16_t)LitU8();
    p->reglages24b[3] = (uint16_t)LitU16();
    p->reglages24b[4] = (uint16_t)LitU8();
    p->blocReglages3[0] = (uint8_t)LitU8();
    p->reglages24c[0] = (uint8_t)LitU8();
    p->reglages24c[1] = (uint8_t)(LitU8() & 1);
    p->reglages24c[2] = (uint8_t)LitU8();
    p->reglages24c[3] = (uint8_t)LitU8();
    if (VersionLecture >= kV0940)
        p->reglages24c[4] = (uint8_t)LitU8();
    if (VersionLecture >= kV9910)
        p->reglages[0] = LitU32();
    p->reglages24c[5] = (uint8_t)LitU8();
    if (VersionLecture >= kV0720)
        p->reglage4 = (uint8_t)LitU8();
    // The upper bound matters as much as the lower one: from 0x9910 on this byte is absent here,
    // and reading it would shift all that follows by one byte.
    if (VersionLecture >= kV9701 && VersionLecture <= kV990F)
        p->reglagesGraphiques.OptionOrthographe = (uint8_t)LitU8();
    // Before 0x0920 the value had 16 bits with a sign. Going through LitI16 extends it, so a
    // stored 0xFFFF becomes 0xFFFFFFFF and not 0x0000FFFF.
    if (VersionLecture >= kV0511)
        p->reglages[1] = VersionLecture < kV0920 ? (uint32_t)LitI16() : LitU32();
    if (VersionLecture >= kV0301)
        p->valeurMesures = (uint16_t)LitU16();
    if (VersionLecture >= kV0850 && VersionLecture <= kV090F) {
        const int32_t drapeaux = LitU8();
        p->optionsAffichage[0] = drapeaux & 1;
        // This bit is stored inverted, unlike the two around it. A byte of 0x05 turns the three
        // options on, and 0x02 turns them all off.
        p->optionsAffichage[1] = (drapeaux & 2) ? 0 : 1;
        p->optionsAffichage[2] = (drapeaux >> 2) & 1;
    }
}

// Most fields are written without a version test, in the layout the reader expects from 0x0940 on.
// The tests that remain cover fields that came or changed later.
static void EcritReglagesPartition(PartitionHdl partition)
{
    const Partition *p = *partition;
    const uint16_t w = VersionEcriture;
    WriteCar(p->reglage24a);
    WriteShort(p->reglages24b[0]);
    WriteShort(p->reglages24b[1]);
    WriteCar((uint8_t)p->reglages24b[2]);
    WriteShort(p->reglages24b[3]);
    WriteCar((uint8_t)p->reglages24b[4]);
    WriteCar(p->blocReglages3[0]);
    WriteCar(p->reglages24c[0]);
    WriteCar(p->reglages24c[1] & 1);
    WriteCar(p->reglages24c[2]);
    WriteCar(p->reglages24c[3]);
    WriteCar(p->reglages24c[4]);
    if (w >= kV9910)
        WriteLong((int32_t)p->reglages[0]);
    WriteCar(p->reglages24c[5]);
    // Versions before 0x9930 receive only the lowest bit of this setting; its other bits are lost
    // in such a save.
    WriteCar(w < kV9930 ? (p->reglage4 & 1) : p->reglage4);
    if (w >= kV9701 && w <= kV990F)
        WriteCar(p->reglagesGraphiques.OptionOrthographe);
    WriteLong((int32_t)p->reglages[1]);
    WriteShort(p->valeurMesures);
}

// ---------------------------------------------------------------------------
// Labels of the named marks

static void EcritLabels(PartitionHdl partition)
{
    const Partition *p = *partition;
    WriteCar(p->labelsAutomatiques);
    WriteShort(p->modeLabels);
    WriteCar((p->labelsEncadres ? 1 : 0) | (p->octetLabels ? 2 : 0));
    WriteFontStyle(&p->styleLabels);
    WriteShort((uint16_t)p->decalageLabelsH);
    WriteShort((uint16_t)p->decalageLabelsV);
}

static void LitLabels(PartitionHdl partition)
{
    Partition *p = *partition;
    p->labelsAutomatiques = (uint8_t)LitU8();
    // The file gives this mode two bytes but the score keeps only the low one.
    p->modeLabels = (uint8_t)LitU16();
    const int32_t drapeaux = LitU8();
    p->labelsEncadres = drapeaux & 1;
    p->octetLabels = (drapeaux >> 1) & 1;
    ReadFontStyle(&p->styleLabels);
    p->decalageLabelsH = (int16_t)LitI16();
    p->decalageLabelsV = (int16_t)LitI16();
}

// ---------------------------------------------------------------------------
// Reading

// The 10-byte mark of older files: an old kind 1 to 12 made from its
// template, then its two values as count and target.
static const int16_t kModelesAnciensRenvois[12] = {1, 2, 3, 4, 16, 11, 9, 10, 5, 6, 7, 8};

static Boolean LitAncienRenvoi(Renvoi *r)
{
    const int32_t ancien = LitU16();
    int32_t mesure = LitI16();
    const int32_t valeur1 = LitI16();
    SauteOctets(2);
    const int32_t valeur2 = LitI16();
    // Tested only after the five 16-bit values have been consumed, so an unknown kind still uses
    // up its 10 bytes and the next mark is read from the right place.
    if (ancien < 1 || ancien > 12)
        return false;
    *r = *GetModeleRenvoi(kModelesAnciensRenvois[ancien - 1]);
    SetNombrePassagesRenvoi(r, (int16_t)valeur1);
    SetCibleRenvoi(r, (int16_t)valeur2);
    // Two old kinds need more than their template. Kind 5 moves back one bar: on bar 8 with a
    // count of 2, it becomes template 16 on bar 7 with passages[1] set. Kind 7 marks the pass its
    // first value names, so 3 sets passages[2].
    if (ancien == 5) {
        mesure--;
        if (valeur1 > 0)
            r->passages[1] = 1;
    } else if (ancien == 7 && valeur1 >= 1 && valeur1 <= kNbDrapeauxRenvoi) {
        r->passages[valeur1 - 1] = 1;
    }
    // Kind 5 on bar 0 gives -1 after the step back, and a stored bar may be negative too; both end
    // up on bar 0.
    r->mesure = (int16_t)(mesure < 0 ? 0 : mesure);
    return true;
}

// Items 11 and 12: jump marks and the playing order.
static Boolean LitRenvoisEtOrdre(PartitionHdl partition)
{
    const int32_t c = LitU16();
    const int32_t finRenvois = LitU16();
    // The least size of a mark depends on the version: 40 bytes from 0x0740 on, and exactly 10 in
    // the older form.
    if (!NombreTientDansFichier(c, VersionLecture >= kV0740 ? 40 : 10))
        return false;
    (*partition)->derniereMesureRenvoi = (uint16_t)finRenvois;
    // The last bar concerned by the marks must exist. The count was reset to 1 before the staves,
    // so an end at bar 31, numbered from 0, raises it to at least 32. The bar table, read later,
    // sets the count anew.
    if (finRenvois >= (*partition)->nbMesures && finRenvois < kNbMaxMesures)
        (*partition)->nbMesures = (int16_t)(finRenvois + 1);
    DisposeHandleMem((*partition)->renvois);
    (*partition)->renvois = nullptr;
    (*partition)->nbRenvois = 0;
    if (c > 0) {
        // The list is attached to the score before it is filled. An early return then leaves it
        // owned by the score, with nbRenvois counting only complete marks.
        Handle renvois = NewHandleMemClear(0, kTagRenvois);
        if (!renvois)
            return false;
        (*partition)->renvois = renvois;
        for (int32_t i = 0; i < c && !DonneesEpuisees(); i++) {
            Renvoi r = {};
            Boolean connu = true;
            if (VersionLecture < kV0740)
                connu = LitAncienRenvoi(&r);
            else
                LitRenvoi(&r);
            // Unusable marks are passed over without leaving a hole, because the next one is
            // appended at nbRenvois and not at i.
            if (DonneesEpuisees() || !connu || r.genre < kRenvoiAucun || r.genre > kRenvoiFinReprise)
                continue;
            if (!AjouteEnregistrementHandle(renvois, (*partition)->nbRenvois, &r, sizeof r))
                return false;
            (*partition)->nbRenvois++;
        }
        TermineEnregistrementsHandle(renvois, (*partition)->nbRenvois, sizeof(Renvoi));
    }
    if (VersionLecture >= kV0920) {
        (*partition)->ordreJeuPresent = (uint8_t)LitU8();
        if ((*partition)->ordreJeuPresent) {
            const int32_t m = LitU16();
            if (!NombreTientDansFichier(m, 2))
                return false;
            // Only the bar of each entry is stored. The other members stay zero until
            // CompleteOrdreJeu runs at the end of LitPartitionNatif.
            Handle ordre = NewHandleMemClear((Size)m * (Size)sizeof(EntreeOrdreJeu), kTagOrdreJeu);
            if (!ordre)
                return false;
            for (int32_t i = 0; i < m; i++)
                ((EntreeOrdreJeu *)*ordre)[i].mesure = LitI16();
            DisposeHandleMem((*partition)->ordreJeu);
            (*partition)->ordreJeu = ordre;
            (*partition)->nbOrdreJeu = (int16_t)m;
        }
    }
    return !DonneesEpuisees();
}

// Item 13; false when a definition cannot be read (the block then ends).
// The definitions and the accordion band read replace the score's only
// when both were read whole.
static Boolean LitDefinitions(PartitionHdl partition)
{
    int16_t n = 0;
    Handle definitions = ReadAccordeons(partition, &n);
    BandeHdl bande = nullptr;
    // Older files have no accordion band here. The variable then stays null, and
    // RemplaceObjetRythme leaves the score's own band in place.
    if (!DonneesEpuisees() && VersionLecture >= kV0300)
        bande = LitObjetRythme(kBandeAccordeon);
    if (DonneesEpuisees()) {
        LibereMotifsAccompagnement(definitions);
        DisposeObjetRythme(&bande);
        return false;
    }
    if (definitions) {
        LibereDefinitionsAccordeons(partition);
        (*partition)->definitions = definitions;
        (*partition)->nbDefinitions = n;
    }
    RemplaceObjetRythme(&(*partition)->rythmeAccordeon, bande);
    return true;
}

static Boolean LitGrilles(PartitionHdl partition)
{
    const int32_t g = LitU16();
    // One byte is the least a grid bar can take: its cell count, when that count is 0.
    if (!NombreTientDansFichier(g, 1) || g > INT16_MAX)
        return false;
    if (!SetNbMesuresGrille(partition, (int16_t)g))
        return false;
    for (int16_t i = 0; i < g && !DonneesEpuisees(); i++) {
        // The bar is read into a copy: reading a neck may move memory.
        InitMesureGrille(partition, i);
        MesureGrille mesure = *GetMesureGrille(partition, i);
        const int32_t lue = LitGrilleAccords(&mesure);
        *GetMesureGrille(partition, i) = mesure;
        // Tested after the copy was stored, so the cells read before the failure remain in the
        // score.
        if (!lue)
            return false;
    }
    if (VersionLecture >= kV0850)
        ReadFontStyle(&(*partition)->styleGrilles);
    return !DonneesEpuisees();
}

// Sets the time signature n/d from bar `mesure` on, with its beat grouping,
// adding bars when the table does not reach it yet.
static void ChangeAncienneSignature(PartitionHdl partition, int32_t mesure, int16_t n, int16_t d, uint8_t affichee)
{
    if (n <= 0 || d <= 0 || mesure < 0 || mesure >= kNbMaxMesures)
        return;
    // The table must reach the bar itself, hence the + 1: with 12 bars, a change on bar 20 adds 9,
    // and the last index becomes 20.
    if (mesure >= (*partition)->nbTablesMesures)
        AjouteMesuresTableCourante(partition, (int16_t)(mesure + 1 - (*partition)->nbTablesMesures));
    // Adding bars may have failed for lack of memory; the change is then given up, so that nothing
    // is set past the end of the table.
    if (mesure >= (*partition)->nbTablesMesures)
        return;
    SignatureMesure signature;
    InitSignatureMesure(&signature, n, d);
    SetSignatureMesures(partition, (int16_t)mesure, &signature);
    SetAfficheSignatureMesure(partition, (int16_t)mesure, affichee);
}

// Applies an old key code (0..7 sharps, 8..14 one to seven flats) from bar
// `mesure` on to every staff that takes keys.
static void ChangeAncienneTonalite(PartitionHdl partition, int32_t mesure, int16_t code, int16_t mode)
{
    if (mesure < 0 || mesure >= kNbMaxMesures)
        return;
    Tonalite tonalite;
    memset(&tonalite, 0, sizeof tonalite);
    InitTonalite(code, 1, &tonalite);
    AppliqueTonaliteRecursif(partition, nullptr, (int16_t)mesure, &tonalite, mode);
}

// Files before the bar table held the key and time signatures in the score
// settings and their changes in a list of their own, with a flags byte
// giving the mode a key change is applied with.
static void LitAnciennesSignatures(PartitionHdl partition, const AncienneSignature *ancienne)
{
    // The signatures of the score settings go on bar 0 first; each change in the list then applies
    // from its own bar on. The mode 7 is also the value assumed below for changes stored without a
    // flags byte.
    ChangeAncienneTonalite(partition, 0, ancienne->codeTonalite, 7);
    ChangeAncienneSignature(partition, 0, ancienne->numerateur, ancienne->denominateur, ancienne->affichee);
    const int32_t n = LitU16();
    if (!NombreTientDansFichier(n, 6))
        return;
    for (int32_t i = 0; i < n && !DonneesEpuisees(); i++) {
        const int32_t mesure = LitI16();
        const int16_t code = (int16_t)LitI16();
        LitI16();
        // Before 0x0203 a change carries a key only, in three 16-bit values, so the time signature
        // of the score settings is applied again from that bar.
        int16_t numerateur = ancienne->numerateur, denominateur = ancienne->denominateur;
        if (VersionLecture >= kV0203) {
            LitI16();
            numerateur = (int16_t)LitI16();
            denominateur = (int16_t)LitI16();
        }
        const int32_t drapeaux = VersionLecture >= kV0320 ? LitU8() : 7;
        // Checked before anything is applied, so that an entry cut short by the end of the data
        // does not change the score.
        if (DonneesEpuisees())
            break;
        ChangeAncienneTonalite(partition, mesure, code, (int16_t)drapeaux);
        // Bit 2 of the flags also tells whether the time signature is shown: 5 shows it, 3 hides
        // it.
        ChangeAncienneSignature(partition, mesure, numerateur, denominateur, (drapeaux & 4) ? 1 : 0);
    }
}

// ---------------------------------------------------------------------------
// Strum rhythms

enum {
    kTailleMinRythme = 9,   // name, three settings and track count
    kMaxElementsPisteFichier = INT16_MAX
};

// Item 18: the rhythms are read into a list of their own, which replaces
// the score's only once complete; a rhythm that cannot be held in memory
// leaves the rest of the block unreadable, so the data are marked ended.
static Boolean LitRythmesGuitare(PartitionHdl partition)
{
    // The old list is put aside, not freed, as it goes back into the score if the reading fails.
    // EffaceListeRythmes must therefore only detach it.
    const Handle ancienne = (*partition)->rythmesGuitare;
    const int16_t nbAnciens = (*partition)->nbRythmesGuitare;
    EffaceListeRythmes(partition);
    const int32_t n = LitU16();
    Boolean ok = NombreTientDansFichier(n, kTailleMinRythme);
    for (int32_t k = 0; k < n && ok; k++) {
        const int16_t index = AjouteRythmeGuitare(partition, false);
        ok = index >= 0 && ReadRythmeGuitare((*partition)->rythmesGuitare, index) && !DonneesEpuisees();
    }
    if (!ok) {
        SignaleDonneesEpuisees();
        // Frees the new, partial list, which the score holds at this point. It must run before the
        // old handle is put back, or the old rhythms would be the ones disposed of.
        DisposeRythmesPartition(partition);
        (*partition)->rythmesGuitare = ancienne;
        (*partition)->nbRythmesGuitare = nbAnciens;
        return false;
    }
    LibereListeRythmes(ancienne, nbAnciens);
    return true;
}

Handle LitListeRythmesGuitare(int16_t *nombre)
{
    *nombre = 0;
    const int32_t k = LitU16();
    // An empty list and a refused count both give null, with *nombre at 0.
    if (k == 0 || k > INT16_MAX || !NombreTientDansFichier(k, kTailleMinRythme))
        return nullptr;
    Handle liste = NewHandleMemClear(0, TELO_FOURCC('R', 'y', 't', 'h'));
    int16_t lus = 0;
    Boolean ok = liste != nullptr;
    for (int32_t i = 0; i < k && ok; i++) {
        const RythmeGuitare vide = {};
        // An empty record is appended first, because ReadRythmeGuitare fills a rhythm in place, by
        // its index in the list.
        ok = AjouteEnregistrementHandle(liste, i, &vide, sizeof vide);
        if (!ok)
            break;
        // Counts the record before its contents are read, so that after a failure
        // LibereListeRythmes also releases what the incomplete rhythm had already allocated.
        lus = (int16_t)(i + 1);
        ok = ReadRythmeGuitare(liste, (int16_t)i) && !DonneesEpuisees();
    }
    if (!ok) {
        LibereListeRythmes(liste, lus);
        return nullptr;
    }
    TermineEnregistrementsHandle(liste, lus, sizeof(RythmeGuitare));
    *nombre = lus;
    return liste;
}

static void EcritPisteRythme(const PisteRythme *piste)
{
    // The name field has a fixed size and may fill it without a final zero. The copy, one byte
    // longer, always ends with one, as WriteString needs.
    char nom[kTailleNomRythme + 1];
    memcpy(nom, piste->nom, kTailleNomRythme);
    nom[kTailleNomRythme] = 0;
    WriteString(nom);
    WriteShort((uint16_t)piste->instrument);
    WriteZeros(2);
    Handle elements = piste->elements;
    int32_t n = elements ? piste->nbElements : 0;
    // The stored count must match what can really be read from the handle. If nbElements says 10
    // and the handle holds 8, then 8 is written, followed by eight elements.
    const int32_t capacite = elements ? (int32_t)(GetTailleHandle(elements) / (Size)sizeof(EltPortee)) : 0;
    if (n > capacite)
        n = capacite;
    // The file counts a track's elements in 15 bits.
    if (n > kMaxElementsPisteFichier)
        n = kMaxElementsPisteFichier;
    if (n < 0)
        n = 0;
    WriteShort((uint16_t)n);
    for (int32_t k = 0; k < n; k++) {
        const EltPortee e = ((const EltPortee *)*elements)[k];
        WriteElement(&e, piste->attributs, (int16_t)piste->nbAttributs);
    }
}

void EcritRythmesGuitare(PartitionHdl partition)
{
    Handle liste = (*partition)->rythmesGuitare;
    const int16_t n = liste ? (*partition)->nbRythmesGuitare : 0;
    WriteShort((uint16_t)(n > 0 ? n : 0));
    for (int16_t k = 0; k < n; k++) {
        const RythmeGuitare r = ((const RythmeGuitare *)*liste)[k];
        WriteCar(r.vueBatterie);
        char nom[kTailleNomRythme + 1];
        memcpy(nom, r.nom, kTailleNomRythme);
        nom[kTailleNomRythme] = 0;
        WriteString(nom);
        WriteShort(r.nbMesures);
        WriteShort(r.numerateur);
        WriteShort(r.denominateur);
        // A rhythm without a track handle is written with no tracks, whatever its count says; a
        // negative count is stored as 0 and the loop does not run.
        const int16_t t = r.pistes ? r.nbPistes : 0;
        WriteShort((uint16_t)(t > 0 ? t : 0));
        for (int16_t j = 0; j < t; j++) {
            const PisteRythme piste = ((const PisteRythme *)*r.pistes)[j];
            EcritPisteRythme(&piste);
        }
    }
}

// The rest of the block after the instruments; false when it cannot be read.
static Boolean LitFinPartition(PartitionHdl partition, int16_t largeurAncienne, const AncienneSignature *ancienne)
{
    if (!LitGrilles(partition))
        return false;
    MarqueMiseAJourPartition(partition, kMajDebutsMesures);
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    FinChangementPartition(partition, false);
    if (!LitRythmesGuitare(partition))
        return false;
    if (VersionLecture >= kV0300) {
        // A band that cannot be read comes back null and the old one stays. The failure is not
        // lost, because LitObjetRythme marks the data as ended.
        RemplaceObjetRythme(&(*partition)->rythmeSecondaire, LitObjetRythme(kBandeRythmes));
    } else {
        LitAnciennesPlagesRythmes(partition);
    }
    // These signatures go straight into the bar table, adding bars if needed. LitBlocTableMesures
    // comes later and only sizes that table and sets widths and display bytes.
    if (VersionLecture < kV0610)
        LitAnciennesSignatures(partition, ancienne);
    LitI16();
    (*partition)->reglage6 = (uint8_t)LitU8();
    LitU8();
    LitI16();
    (*partition)->blocReglages1[0] = VersionLecture >= kV0920 ? (uint8_t)LitU8() : 0;
    if (VersionLecture >= kV0850) {
        Collection c = nullptr;
        if (!LitCollection(&c))
            SignaleDonneesEpuisees();
        DisposeCollection((Collection)(*partition)->collections[0]);
        (*partition)->collections[0] = c;
    }
    // The oldest blocks stop here, one byte further on, without a bar table; the bars are those
    // made while reading the earlier items.
    if (VersionLecture < kV0203) {
        LitU8();
        return !DonneesEpuisees();
    }
    if (!LitBlocTableMesures(partition, largeurAncienne))
        return false;
    (*partition)->blocReglages1[1] = (uint8_t)LitU8();
    if (!LitEnteteGraveurPartition(partition))
        return false;
    if (!LitObjetsPage(partition))
        return false;
    if (VersionLecture >= kV0910) {
        Handle groupes = LitGroupes(partition);
        if (DonneesEpuisees())
            return false;
        DisposeGroupes(partition);
        (*partition)->groupesPortees = groupes;
    } else {
        ConvertitMarquesGroupes(partition);
    }
    if (VersionLecture < kV0920)
        return !DonneesEpuisees();
    // Blocks of 0x0920 on only; older scores keep the default they received.
    LitReglagesGraphiques(&(*partition)->reglagesGraphiques);
    // The named marks are read against the number of bars in the table, so the bar table must
    // already be in place.
    Handle marques = LitMarquesNommees((*partition)->nbTablesMesures);
    DisposeHandleMem((*partition)->marquesNommees);
    (*partition)->marquesNommees = marques;
    if (VersionLecture < kV0930)
        return !DonneesEpuisees();
    LitLabels(partition);
    if (LitU8() != 0) {
        Handle liste = LitListeAccordsGuitare();
        // Versions up to 0x9700 may hold a chord list that is not kept. It is still read in full,
        // because the fields after it can be reached only by passing through it.
        if (VersionLecture < kV9701) {
            DisposeHandleMem(liste);
            liste = nullptr;
        }
        DisposeHandleMem((*partition)->listeAccords);
        (*partition)->listeAccords = liste;
    }
    const int32_t nbMesures = LitU16();
    // The score may use fewer bars than its table holds, never more. With 32 bars in the table, a
    // stored 30 is taken, while 0 or 40 leaves the count as it was.
    if (nbMesures >= 1 && nbMesures <= (*partition)->nbTablesMesures)
        (*partition)->nbMesures = (int16_t)nbMesures;
    // The first reserved byte holds the hidden group symbol kinds; older
    // files wrote it as zero, which shows them all.
    const uint8_t options = (uint8_t)LitU8();
    SauteOctets(kReservesFinPartition - 1);
    if (DonneesEpuisees())
        return false;
    (*partition)->optionAffichage2 = OptionsGroupesDepuisFichier((*partition)->optionAffichage2, options);
    return true;
}

int32_t LitPartitionNatif(DocumentModele *doc, PartitionHdl partition, Boolean ancienne)
{
    (void)doc;
    Partition *p = *partition;
    if (VersionLecture >= kV0701) {
        p->taillePorteeNormale = (int16_t)LitU16();
        // The older layout has the same byte but its value is not used: the comma expression reads
        // it to advance, then gives 0. The resolution two lines below is treated the same way.
        const int32_t mode = VersionLecture >= kV0750 ? LitU8() : (LitU8(), 0);
        LitU8();
        const int16_t resolution = VersionLecture >= kV0750 ? (int16_t)LitI16() : (LitI16(), (int16_t)0);
        p = *partition;
        p->modeAffichage = mode > 1 ? 1 : (uint32_t)mode;
        p->taillePorteePage = (float)resolution;
    } else {
        // Skips 6 bytes, the size of the settings that later versions read in their place.
        LitU32();
        LitI16();
    }
    if (p->taillePorteeNormale == 0)
        p->taillePorteeNormale = kResolutionParDefaut;
    // Versions before 0x0750 reach this with a page size of 0 and take the normal size; a file
    // that stores 0 does the same. The normal size must have received its own default first.
    if (p->taillePorteePage == 0.0f)
        p->taillePorteePage = p->taillePorteeNormale;
    p->taillePortee = p->taillePorteeNormale;
    p->valeurMesures2 = (uint16_t)LitU16();
    SauteOctets(8);
    uint32_t longueurMesure = kTicksParRonde;
    AncienneSignature signature = {0, 0, 1, 0};
    if (VersionLecture < kV0610) {
        signature.codeTonalite = (int16_t)LitI16();
        // Before 0x0320 the bar length is counted in units of 420 ticks: a stored 384 gives
        // 161280. ReadPortee receives the result for every staff.
        longueurMesure = VersionLecture < kV0320 ? (uint32_t)LitI16() * 420u : LitU32();
    }
    (*partition)->tempo = (uint16_t)LitU16();
    if (VersionLecture < kV0610) {
        signature.numerateur = (int16_t)LitI16();
        signature.denominateur = (int16_t)LitI16();
    }
    (*partition)->tempoFraction = VersionLecture >= kV0630 ? LitU32() : 0;
    // Width scale in tenths, carried down to LitBlocTableMesures. Only old bar tables use it, and
    // EcritPartitionNatif writes 0 in its place.
    const int16_t largeurAncienne = (int16_t)LitI16();
    LitReglagesPartition(partition, &signature);
    if (DonneesEpuisees())
        return 0;

    memset(&(*partition)->selection, 0, sizeof(*partition)->selection);
    (*partition)->nbMesures = 1;
    (*partition)->grilleAJour = 0;
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    const int32_t nbPortees = LitU16();
    if (!NombreTientDansFichier(nbPortees, 8))
        return 0;
    // Updates stay blocked while the staves are added. The loop below ends through its condition,
    // not by a return, so that the matching unblock is always reached.
    BloqueMiseAJourPartition(partition);
    Boolean portees = true;
    // The oldest score blocks carry staves without the graphic-object list.
    for (int32_t i = 0; i < nbPortees && portees; i++)
        portees = ReadPortee(partition, !ancienne, longueurMesure) != nullptr;
    DebloqueMiseAJourPartition(partition);
    if (!portees) {
        // From the staves on, a failure gives 1 with the data marked as ended: the score keeps
        // what was read, and the caller has to test DonneesEpuisees to notice it.
        SignaleDonneesEpuisees();
        return 1;
    }
    RecalculeGeometriePortees(partition);
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);

    if (!LitRenvoisEtOrdre(partition))
        return 1;
    FinChangementPartition(partition, false);
    if (!LitDefinitions(partition))
        return 1;
    const int16_t nbInstruments = (int16_t)LitI16();
    if (nbInstruments < 0 || DonneesEpuisees())
        return 0;
    // Every slot costs a whole instrument record in memory (13 KB) even when
    // the file stores it in two bytes; a count no score reaches is refused.
    if (nbInstruments > kNbMaxInstrumentsFichier || !NombreTientDansFichier(nbInstruments, 2)) {
        SignaleDonneesEpuisees();
        return 1;
    }
    const Boolean instruments = LitInstruments(partition, nbInstruments);
    // Runs whether or not the slots could be read, so the change is closed on the partial table
    // too; the result is tested only afterwards.
    FinChangementPartition(partition, false);
    if (!instruments) {
        SignaleDonneesEpuisees();
        return 1;
    }
    // The steps below also run on a score whose end could not be read. That is why the two
    // adjustments that depend on a complete bar table first test DonneesEpuisees.
    LitFinPartition(partition, largeurAncienne, &signature);
    RenommeNotesGrille(partition);
    // The grid band's text line follows the grid style just read.
    CalculeHauteurBandeauGrille(partition);
    // The numbers the bars show are not stored: they follow from the
    // numbering marks read, whatever block the bars came from.
    RenumeroteMesures(partition);
    if (VersionLecture < kV0300 && !DonneesEpuisees())
        AjusteBandesAnciennes(partition);
    // The play order is timed once the bar table is in: its entries were
    // read before the bars.
    if ((*partition)->ordreJeu && !DonneesEpuisees()) {
        MarqueMiseAJourPartition(partition, kMajDebutsMesures);
        ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
        CompleteOrdreJeu(partition, (*partition)->ordreJeu);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Writing

static Boolean PorteeSauvee(PorteeHdl portee)
{
    // Hidden staves are left out of the file, except chord staves. The count and the writing loop
    // must both use this test, or the reader would expect a different number of staves.
    return (*portee)->visible || (*portee)->type == kPorteeAccords;
}

int32_t EcritPartitionNatif(PartitionHdl partition, Boolean exporte, int16_t modeCompact)
{
    const Partition *p = *partition;
    WriteShort((uint16_t)p->taillePorteeNormale);
    WriteCar((uint8_t)p->modeAffichage);
    WriteCar(0);
    // The page size is a float in memory and loses its fraction here: 72.6 is stored as 72.
    WriteShort((uint16_t)(int16_t)p->taillePorteePage);
    WriteShort(p->valeurMesures2);
    WriteZeros(8);
    WriteShort(p->tempo);
    WriteLong((int32_t)p->tempoFraction);
    WriteShort(0);
    EcritReglagesPartition(partition);

    // The count precedes the staves in the file, so the staves to save are counted in a first
    // pass.
    int16_t nb = 0;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        nb += PorteeSauvee((*partition)->portees[i]) ? 1 : 0;
    WriteShort((uint16_t)nb);
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        if (PorteeSauvee((*partition)->portees[i]) && !WritePortee((*partition)->portees[i], kCodagePisteDocument))
            return 0;

    // The pointer is taken again because writing the staves may have moved the score in memory.
    p = *partition;
    const int16_t nbRenvois = p->renvois ? p->nbRenvois : 0;
    WriteShort((uint16_t)nbRenvois);
    WriteShort(p->derniereMesureRenvoi);
    for (int16_t i = 0; i < nbRenvois; i++)
        EcritRenvoi(&((const Renvoi *)*(*partition)->renvois)[i]);
    p = *partition;
    // The flag is set only when there is a list to go with it, since the reader expects an entry
    // count right after a non-zero flag.
    const Boolean ordre = p->ordreJeuPresent && p->ordreJeu;
    WriteCar(ordre ? 1 : 0);
    if (ordre) {
        WriteShort((uint16_t)p->nbOrdreJeu);
        for (int16_t i = 0; i < (*partition)->nbOrdreJeu; i++)
            WriteShort((uint16_t)((const EntreeOrdreJeu *)*(*partition)->ordreJeu)[i].mesure);
    }
    WriteAccordeons(partition);
    EcritObjetRythme((*partition)->rythmeAccordeon);
    const int16_t nbInstruments = (*partition)->instruments ? (*partition)->nbInstruments : 0;
    WriteShort((uint16_t)nbInstruments);
    for (int16_t i = 0; i < nbInstruments; i++)
        EcritInstrumentPartition(partition, i, exporte, modeCompact);
    const int16_t nbGrilles = GetMesureGrille(partition, 0) ? (*partition)->nbMesuresGrille : 0;
    WriteShort((uint16_t)nbGrilles);
    for (int16_t i = 0; i < nbGrilles; i++) {
        const MesureGrille mesure = *GetMesureGrille(partition, i);
        EcritGrilleAccords(&mesure);
    }
    WriteFontStyle(&(*partition)->styleGrilles);
    EcritRythmesGuitare(partition);
    EcritObjetRythme((*partition)->rythmeSecondaire);
    // This zero, and the two written after reglage6, hold the places of values that
    // LitFinPartition reads and drops.
    WriteShort(0);
    WriteCar((*partition)->reglage6);
    WriteCar(0);
    WriteShort(0);
    WriteCar((*partition)->blocReglages1[0]);
    WriteCollection((Collection)(*partition)->collections[0]);
    // Takes the smaller of the two counts, so that no bar is read past the end of the table.
    const int16_t nbMesures = (*partition)->nbMesures < (*partition)->nbTablesMesures ? (*partition)->nbMesures
                                                                                       : (*partition)->nbTablesMesures;
    if ((*partition)->tablesMesures[0])
        EcritTableMesures((*partition)->tablesMesures[0], nbMesures < 0 ? 0 : nbMesures);
    else
        WriteShort(0);
    WriteCar((*partition)->blocReglages1[1]);
    EcritEnteteGraveurPartition(partition);
    EcritObjetsPage(partition);
    EcritGroupes((*partition)->groupesPortees);
    EcritReglagesGraphiques(&(*partition)->reglagesGraphiques);
    EcritMarquesNommees((*partition)->marquesNommees);
    EcritLabels(partition);
    Handle accords = (*partition)->listeAccords;
    // An empty list is written as if there were none. The version test mirrors the reader, which
    // discards the lists of files up to 0x9700.
    const Boolean avecAccords = VersionEcriture > kV9700 && accords && GetTailleHandle(accords) >= (Size)sizeof(AccordGuitare);
    WriteCar(avecAccords ? 1 : 0);
    if (avecAccords)
        WriteListeAccordsFiltree(accords, -1);
    WriteShort((uint16_t)(*partition)->nbMesures);
    WriteCar(OctetOptionsGroupesFichier((*partition)->optionAffichage2));
    WriteZeros(kReservesFinPartition - 1);
    // The writes above are not checked one by one. A failure in them is seen here, through the
    // error the file layer has kept.
    return GetFileError() ? 0 : 1;
}
