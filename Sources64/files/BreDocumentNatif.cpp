// Frame and document block of the native score file. The reader stops at the
// first missing byte (bounded reading helpers) and refuses the file; a save
// goes to a temporary file that replaces the target only once every write
// and the close succeeded.
#include "BreProtection.h"
#include "BreReglagesProcess.h"
#include "BreDocumentNatif.h"
#include "BreChantPortee.h"
#include "SDESSIN.h"
#include "BreMixMaitre.h"
#include "SMISEPAG.h"

#include "BREPOBJ.h"
#include "BreAccordsGuitare.h"
#include "BreManches.h"
#include "BRETEXT.h"
#include "BreLignesTexte.h"
#include "LignesTexte.h"
#include "BreRapports.h"
#include "BreChaines.h"
#include "BreDocumentModele.h"
#include "BreSignauxDocument.h"
#include "CompatAccessors.h"
#include "PreferencesGenerales.h"
#include "BreNuances.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "ListePortees.h"
#include "BreLectureBornee.h"
#include "BreOuvreSauve.h"
#include "BrePartitionNatif.h"
#include "ConversionsAnciennes.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "OrdreJeuAncien.h"
#include "Paths.h"
#include "Portees.h"
#include "BrePedales.h"
#include "TableEvth.h"
#include "TempoMaps.h"
#include "TimeManager.h"
#include "UnicodeCase.h"

#include <cmath>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

// Version thresholds of the frame and the document block.
enum {
    // Thresholds are compared as plain numbers, so every 0x9xxx version ranks above every 0x0xxx
    // one: a file at 0x9700 passes the test for 0x0964, a file at 0x0960 does not.
    kV0200 = 0x0200,
    kV0201 = 0x0201,
    kV0202 = 0x0202,
    kV0203 = 0x0203,
    kV0300 = 0x0300,
    kV0321 = 0x0321,
    kV0323 = 0x0323,
    kV0501 = 0x0501,
    kV0511 = 0x0511,
    kV0513 = 0x0513,
    kV0610 = 0x0610,
    kV0630 = 0x0630,
    kV0701 = 0x0701,
    kV0710 = 0x0710,
    kV0730 = 0x0730,
    kV0740 = 0x0740,
    kV0750 = 0x0750,
    kV0780 = 0x0780,
    kV0790 = 0x0790,
    kV0800 = 0x0800,
    kV0811 = 0x0811,
    kV0850 = 0x0850,
    kV0900 = 0x0900,
    kV0920 = 0x0920,
    kV0940 = 0x0940,
    kV0941 = 0x0941,
    kV0964 = 0x0964,
    kV9400 = 0x9400,
    kV9631 = 0x9631,
    kV9700 = 0x9700,
    kV9930 = 0x9930,
    kV9940 = 0x9940,
    kV9960 = 0x9960
};

enum {
    kCodeEcrivain = 3,
    kCodeEdition = 1,
    kChaineVersionTropRecente = 261,
    kChaineSignature = 331,
    kChaineMagic = 443,
    kTagImageDocument = TELO_FOURCC('T', '0', '1', '5'),
    kTagApercu = TELO_FOURCC('s', 'd', 'a', 't'),
    // Fills four bytes just before the digital-output settings. The reader consumes them there and
    // ignores the value.
    kReserveFinDocument = (int32_t)0xFFFFFFFF
};

// Serves twice: it opens a native file and it also ends the document block, where the reader
// compares it to learn that it is still in step with the data.
static const uint8_t kMagicDocument[4] = {'B', 'R', 'E', 'V'};
// Stands in for the opening mark of an exported file only. The block of such a file still ends
// with kMagicDocument.
static const uint8_t kMagicExport[4] = {'E', 'X', 'P', 'O'};
// Compared byte for byte right after the version number, from 0x0323 on; one differing byte
// refuses the file.
static const uint8_t kSignatureFinsLigne[10] = {0x0A, 0x42, 0x0D, 0x52, 0x0A, 0x0D, 0x45, 0xFF, 0x56, 0x82};
// Widths in bytes of the thirteen digital-output fields after the volume.
static const uint8_t kLargeursSortie[kNbChampsSortieNumerique] = {1, 2, 2, 1, 2, 2, 1, 2, 1, 2, 2, 1, 2};

// The format numbers in the third column run from the highest to the lowest. The lowest, 0x0960,
// matters to the writers here: fields introduced before it are mostly written without a version
// test.
const VersionSauvable kVersionsSauvables[kNbVersionsSauvables] = {
    {5, 2018, 0x9960, "4.9.6"}, {3, 2017, 0x9940, "4.9.4"},  {12, 2016, 0x9930, "4.9.3"},
    {1, 2016, 0x9910, "4.9.1"}, {5, 2014, 0x9810, "4.8.1"},  {1, 2014, 0x9805, "4.8.0e"},
    {6, 2013, 0x9701, "4.8.0"}, {10, 2012, 0x9700, "4.7.0"}, {6, 2010, 0x0960, "4.6.0"},
};

// Used by a save only when the caller passes no compact mode of its own.
static Boolean sCompresseDocuments;
// Null means the system clock, see Maintenant.
static uint32_t (*sHorloge)(void);
// Highest level noted since it was last set to 0. ChargeDocumentModele resets it before reading,
// so afterwards it speaks for that load.
static int16_t sNiveauAlerteTexte;

void SetCompresseDocuments(Boolean oui) { sCompresseDocuments = oui; }
Boolean GetCompresseDocuments(void) { return sCompresseDocuments; }
void SetHorlogeDocuments(uint32_t (*horloge)(void)) { sHorloge = horloge; }

// Source of the modification date of each save, and of the creation date given to a file that
// stores none. An installed clock takes precedence over the system's.
static uint32_t Maintenant(void)
{
    if (sHorloge)
        return sHorloge();
    uint32_t secondes = 0;
    GetDateTime(&secondes);
    return secondes;
}

// ---------------------------------------------------------------------------
// Small codings shared by the items

static void LitRectFichier(Rect *r)
{
    // The file order is left, top, right, bottom, while the record is laid out top, left, bottom,
    // right, so the fields are read one by one and not as a block.
    r->left = (int16_t)LitI16();
    r->top = (int16_t)LitI16();
    r->right = (int16_t)LitI16();
    r->bottom = (int16_t)LitI16();
}

// A string that cannot be read becomes the "data ended" state. That lets callers read a run of
// fields and test DonneesEpuisees once after it.
static void LitChaine(char *buffer, int32_t taille)
{
    if (!ReadString(buffer, taille))
        SignaleDonneesEpuisees();
}

static void LitTexte(char *buffer, int32_t taille)
{
    if (!ReadStringTexte(buffer, taille))
        SignaleDonneesEpuisees();
}

// A text field that may fill its buffer without a terminator.
static void EcritChaineBornee(const char *texte, size_t taille)
{
    // One byte more than the longest text kept, so the terminator fits even when the text is cut
    // at kTailleTexteLong.
    char copie[kTailleTexteLong + 1];
    // The scan stops at the smaller of the field's size and the copy's room, so a field filled to
    // its last byte is not read past its end.
    const size_t n = strnlen(texte, taille < sizeof copie - 1 ? taille : sizeof copie - 1);
    memcpy(copie, texte, n);
    copie[n] = 0;
    WriteString(copie);
}

// Drops the flag filled by LitDonneesHandle: callers here see a handle or null and treat every
// null alike.
static Handle LitDonnees(uint32_t n, OSType tag)
{
    Boolean memoire = false;
    return LitDonneesHandle(n, tag, nullptr, 0, &memoire);
}

// ---------------------------------------------------------------------------
// Header text block and page setup

int32_t LitBlocEnTete(TexteTitre *bloc)
{
    LitTexte(bloc->texte, sizeof bloc->texte);
    ReadFontStyle(&bloc->style);
    bloc->justification = (uint8_t)LitU8();
    for (int16_t &v : bloc->decalages)
        v = (int16_t)LitI16();
    // An older file leaves the rotation as the caller prepared it, which is 0 in both uses here:
    // LitEntetes clears the blocks first and LitTitreFichierNatif passes a cleared one.
    if (VersionLecture >= kV0920) {
        bloc->rotation = (int16_t)LitI16();
        VerifieTexteAffichable(bloc->texte, bloc->rotation);
    }
    return 1;
}

// The rotation is written without a version test because the lowest entry of kVersionsSauvables,
// 0x0960, is already past 0x0920, where the reader starts to expect it.
int32_t EcritBlocEnTete(const TexteTitre *bloc)
{
    EcritChaineBornee(bloc->texte, sizeof bloc->texte);
    WriteFontStyle(&bloc->style);
    WriteCar(bloc->justification);
    for (int16_t v : bloc->decalages)
        WriteShort((uint16_t)v);
    WriteShort((uint16_t)bloc->rotation);
    return 1;
}

// Two switches in bits 0 and 1 of a byte.
static uint8_t DeuxBits(uint8_t a, uint8_t b) { return (uint8_t)((a ? 1 : 0) | (b ? 2 : 0)); }

// Bounds before narrowing: 300 gives 255, where a bare cast would give 44, and -5 gives 0.
static uint8_t OctetBorne(int16_t v) { return (uint8_t)(v < 0 ? 0 : v > 255 ? 255 : v); }

// The eight setting bytes of the record, in stored order.
static void OctetsReglages(ReglagesPartition *r, uint8_t *octets[8])
{
    // These are pointers into r, valid as long as the record is. Their order is the file's and
    // must match the array in EcritReglagesPage; the flag byte of files before 0x0511 also relies
    // on the first six positions.
    uint8_t *t[8] = {&r->titres,   &r->pagesParoles, &r->bandeNumeros,         &r->systemesEntiers,
                     &r->justifie, &r->multiMesures, &r->optionDessinSystemes, &r->entetesParSysteme};
    memcpy(octets, t, sizeof t);
}

// The stored bar range: the first bar at least 1, the last at least the
// first, both at most 9999.
static void BorneMesuresLues(ReglagesPartition *r, uint16_t premiere, uint16_t derniere)
{
    if (premiere < 1)
        premiere = 1;
    // Bounded before the cast to 16 signed bits, since a stored 40000 would otherwise turn
    // negative.
    r->premiereMesure = (int16_t)(premiere > 9999 ? 9999 : premiere);
    r->derniereMesure = (int16_t)(derniere > 9999 ? 9999 : derniere);
    // Tested after both bounds: a stored 0 and 0 give 1 and 1, and 12000 and 5 give 9999 and 9999.
    if (r->derniereMesure < r->premiereMesure)
        r->derniereMesure = r->premiereMesure;
}

// Expects r to hold the defaults of its kind already: fields that an older version lacks are left
// untouched, and the fallback scale is chosen from r->genre. It does not report the end of the
// data; its caller tests for that later.
int32_t LitReglagesPage(ReglagesPartition *r)
{
    float echelle;
    // From 0x0800 the scale is the bit pattern of a float, copied with memcpy so that the integer
    // is not read through a float pointer. Before that it is a count of hundredths: 150 gives 1.5.
    if (VersionLecture >= kV0800) {
        const uint32_t bits = LitU32();
        memcpy(&echelle, &bits, sizeof echelle);
    } else {
        echelle = (float)LitI16() / 100.0f;
    }
    // A scale that is no number (a damaged file) would pass every bound
    // test: the kind's default stands in.
    r->echelle = std::isfinite(echelle) ? echelle : EchelleDefautReglages(r->genre);
    for (int16_t &marge : r->marges)
        marge = (int16_t)LitU16();
    // Read into a local first. With both reads as arguments of one call, C++ would not fix which
    // came first and the two bars could be swapped.
    const uint16_t premiere = (uint16_t)LitU16();
    BorneMesuresLues(r, premiere, (uint16_t)LitU16());
    r->orientation = (uint8_t)LitU8();
    const int32_t bandeaux = LitU8();
    // Bit i switches band i: a stored 5 turns on bands 0 and 2 and turns off band 1.
    for (int i = 0; i < 3; i++)
        r->bandeaux[i] = (bandeaux >> i) & 1;
    uint8_t *octets[8];
    OctetsReglages(r, octets);
    // Seven of the eight bytes exist in every version that reaches this function; the eighth is
    // read apart because it came with 0x0710. The fields are not adjacent in the record, hence the
    // pointer table.
    uint8_t lus[7];
    LitOctets(lus, 7);
    for (int i = 0; i < 7; i++)
        *octets[i] = lus[i];
    if (VersionLecture >= kV0710)
        *octets[7] = (uint8_t)LitU8();
    if (VersionLecture >= kV0740) {
        r->largeurCourtoisie = (uint8_t)LitU8();
        uint8_t *paires[3][2] = {{&r->cachePorteesVides, &r->premierSystemeComplet},
                                 {&r->etaleSystemes, &r->etalePasDerniere},
                                 {&r->supprimeSystemesVides, &r->justifieDernier}};
        for (auto &paire : paires) {
            // Bit 0 goes to the first switch of the pair and bit 1 to the second, the layout
            // DeuxBits writes. A stored 2 sets premierSystemeComplet alone in the first pair.
            const int32_t v = LitU8();
            *paire[0] = v & 1;
            *paire[1] = (v >> 1) & 1;
        }
        const int32_t triple = LitU8();
        r->miroir = triple & 1;
        // The two frames are read further down, but their on switches live in this byte. They must
        // be set before LitCadreTexte runs, since it carries over the value it finds in the frame.
        r->basDePage.actif = (triple >> 1) & 1;
        r->entete.actif = (triple >> 2) & 1;
        // The byte is consumed in every version that has this section, to keep the position right,
        // but its value counts only from 0x0920.
        const uint8_t blanches = (uint8_t)LitU8();
        r->pagesBlanches = VersionLecture >= kV0920 ? blanches : 0;
        r->extensionBandeau2 = (uint8_t)LitU8();
        r->minimumMultiMesures = (int16_t)LitU16();
    }
    LitCadreTexte(&r->basDePage);
    LitCadreTexte(&r->entete);
    // Older files count the header's vertical margin from another origin: a stored 200 becomes
    // 108. This has to follow the reading of the frame, which replaces the whole record.
    if (VersionLecture < kV0750)
        r->entete.margeVerticale = (int16_t)(r->entete.margeVerticale - 92);
    if (VersionLecture >= kV0513)
        r->retraitPremier = (int16_t)LitU16();
    if (VersionLecture >= kV0941) {
        r->ecartSystemes = (int16_t)LitI16();
        r->hauteurBandeau2 = (int16_t)LitU8();
        // Matches the 15 zero bytes at the end of EcritReglagesPage. Both counts have to change
        // together, or the next block is read out of place.
        SauteOctets(15);
    }
    return 1;
}

// Some stored fields are narrower than the block's: the orientation is one
// byte, and the blank-page count and band 2's height are bounded to 0..255.
int32_t EcritReglagesPage(const ReglagesPartition *r)
{
    // The older form holds hundredths, and the added 0.5 rounds to the nearest: 1.236 becomes
    // 124.1 and is stored as 124.
    if (VersionEcriture >= kV0800)
        WriteFloat(r->echelle);
    else
        WriteShort((uint16_t)(int16_t)(r->echelle * 100.0f + 0.5f));
    for (int16_t marge : r->marges)
        WriteShort((uint16_t)marge);
    // The same lower bounds as in BorneMesuresLues, applied to the stored values only: a record
    // with 0 and 0 is written as 1 and 1 and stays as it is in memory.
    const uint16_t premiere = (uint16_t)(r->premiereMesure < 1 ? 1 : r->premiereMesure);
    WriteShort(premiere);
    WriteShort((uint16_t)(r->derniereMesure < premiere ? premiere : r->derniereMesure));
    WriteCar((uint8_t)r->orientation);
    WriteCar((uint8_t)(DeuxBits(r->bandeaux[0], r->bandeaux[1]) | (r->bandeaux[2] ? 4 : 0)));
    const uint8_t octets[8] = {r->titres,        r->pagesParoles, r->bandeNumeros,         r->systemesEntiers,
                               r->justifie,      r->multiMesures, r->optionDessinSystemes, r->entetesParSysteme};
    // One block of eight bytes reads back as the seven and the one that LitReglagesPage takes,
    // because every version written here is past 0x0710.
    WriteBlock(octets, 8);
    WriteCar(r->largeurCourtoisie);
    WriteCar(DeuxBits(r->cachePorteesVides, r->premierSystemeComplet));
    WriteCar(DeuxBits(r->etaleSystemes, r->etalePasDerniere));
    WriteCar(DeuxBits(r->supprimeSystemesVides, r->justifieDernier));
    WriteCar((uint8_t)(DeuxBits(r->miroir, r->basDePage.actif) | (r->entete.actif ? 4 : 0)));
    WriteCar(OctetBorne(r->pagesBlanches));
    WriteCar(r->extensionBandeau2);
    WriteShort((uint16_t)r->minimumMultiMesures);
    EcritCadreTexte(&r->basDePage);
    EcritCadreTexte(&r->entete);
    WriteShort((uint16_t)r->retraitPremier);
    WriteShort((uint16_t)r->ecartSystemes);
    WriteCar(OctetBorne(r->hauteurBandeau2));
    WriteZeros(15);
    return 1;
}

// What the file keeps of the panes and the undo units: the interface's.
static const InterfaceDocumentNatif *sInterface;

// The pointer is kept, not a copy, so the installed record has to outlive its use. The previous
// one is returned so that a caller can put it back. Each use tests both the record and the
// function it needs, so either may be null.
const InterfaceDocumentNatif *InstalleInterfaceDocumentNatif(const InterfaceDocumentNatif *interface)
{
    const InterfaceDocumentNatif *precedente = sInterface;
    sInterface = interface;
    return precedente;
}

// ---------------------------------------------------------------------------
// Defaults

// Rectangles of the print record at 72 dpi (A4), until printing exists.
static const Rect kRectPapierImpression = {-18, -18, 824, 577};
// Zero lies at the corner of the printable page. The paper runs from -18 to 824 and from -18 to
// 577, which is 842 by 595 points, and the page leaves 18 points on each side: 806 by 559.
static const Rect kRectPageImpression = {0, 0, 806, 559};
// Font number of the title texts.
enum { kPoliceTitres = 20 };

// Runs when the native data are reset and again from LitEntetes, so that what an old file does not
// store holds a default and not a leftover.
void InitEnteteBasDePage(DocumentModele *doc)
{
    DonneesDocumentNatif *d = &doc->natif;
    // The five page-format blocks at the defaults of their kinds.
    static const uint32_t kGenres[kNbReglagesPage] = {kReglagesPrincipal, kReglagesExport, kReglagesTroisieme,
                                                      kReglagesQuatrieme, kReglagesParoles};
    for (int i = 0; i < kNbReglagesPage; i++)
        InitReglagesPartition(&d->reglages[i], kGenres[i]);
    // The title, composer line and remarks: centred at 24 points 8 mm
    // down, right-justified and left-justified at 16 points 18 mm down.
    static const struct {
        // One row per title block, in file order. The offsets are in tenths of a millimetre: 80 is
        // 8 mm.
        int16_t taille;
        uint8_t justification;
        int16_t y;
    } kTitres[kNbBlocsEnTete] = {{24, 1, 80}, {16, 255, 180}, {16, 0, 180}};
    for (int i = 0; i < kNbBlocsEnTete; i++) {
        TexteTitre *t = &d->titres[i];
        // Clears the text, the rotation and the offsets not set below; the style is then filled,
        // and its font and size replaced.
        memset(t, 0, sizeof *t);
        InitStyleStandard(&t->style);
        t->style.police = kPoliceTitres;
        t->style.taille = kTitres[i].taille;
        t->justification = kTitres[i].justification;
        t->decalages[1] = t->decalages[3] = kTitres[i].y;
    }
}

void InitDonneesDocumentNatif(DocumentModele *doc)
{
    DonneesDocumentNatif *d = &doc->natif;
    // The image handle is carried across the clearing because the document still owns it. Zeroing
    // it would lose the only reference; it is released when a read reaches the image field or by
    // LibereDonneesDocumentNatif.
    Handle image = d->image;
    memset(d, 0, sizeof *d);
    d->image = image;
    d->codeBaseSons = 0xFFFF;
    d->indexChoixInstrument = 0xFFFF;
    // Mode 3 with index 0xFFFF is the same pair that LitReglagesFenetre substitutes for a stored
    // mode of 0.
    d->modeChoixInstrument = 3;
    for (uint32_t &etiquette : d->valeursLayout)
        etiquette = 0xFFFFFFFF;
    // A file older than the digital-output settings keeps the default.
    if (sInterface && sInterface->copieReglagesProcess)
        sInterface->copieReglagesProcess(doc);
    d->rectPapier = kRectPapierImpression;
    d->rectPage = kRectPageImpression;
    InitEnteteBasDePage(doc);
}

// Accepts a null document. The image field is nulled after the release so that later code does not
// find a dead handle.
void LibereDonneesDocumentNatif(DocumentModele *doc)
{
    if (!doc)
        return;
    if (sInterface && sInterface->libereRenduFond)
        sInterface->libereRenduFond(doc);
    DisposeHandleMem(doc->natif.image);
    doc->natif.image = nullptr;
}

// ---------------------------------------------------------------------------
// Text display check

void SetNiveauAlerteTexte(int16_t niveau)
{
    // The level only climbs until a 0 resets it: after 1, 3 and 1 it is still 3.
    if (niveau == 0)
        sNiveauAlerteTexte = 0;
    else if (niveau > sNiveauAlerteTexte)
        sNiveauAlerteTexte = niveau;
}

int16_t GetNiveauAlerteTexte(void) { return sNiveauAlerteTexte; }

// The interface always runs in Unicode mode with right-to-left scripts
// supported, until the language kit can say otherwise.
static const Boolean kModeUnicode = true;

// The text must be terminated; a null one is skipped. Nothing is reported here: the level is
// raised for whoever asks GetNiveauAlerteTexte after the load.
void VerifieTexteAffichable(const char *texte, int16_t drapeau)
{
    if (texte && !IsDisplayableUTFString(texte, (int32_t)strlen(texte), true, true, kModeUnicode))
        SetNiveauAlerteTexte(kModeUnicode ? 1 : 3);
    if (drapeau && !kModeUnicode && sNiveauAlerteTexte <= 1)
        sNiveauAlerteTexte = 2;
}

// ---------------------------------------------------------------------------
// Views block: the reader keeps the document's view state aside while the
// file is read, so that a refused file leaves it as it was.

static void MemoriseEtatVues(DocumentModele *doc, EtatVuesLecture *etat)
{
    *etat = EtatVuesLecture{};
    etat->vueCourante = doc->vueCourante;
    etat->vuePageMemorisee = doc->vuePageMemorisee;
    etat->compteur = doc->compteurIdentifiants;
    etat->identifiantDefaut = doc->vueParDefaut.identifiant;
    etat->vues = doc->vues;
    // The list now belongs to etat. With the field empty the reader builds a new list without
    // touching the old one, and RestaureEtatVuesRefus or TermineVuesChargement settles which of
    // them stays.
    doc->vues = nullptr;
    doc->vueCourante = kVueParDefaut;
}

// After a refused file: the views read so far go, the document's come back.
static void RestaureEtatVuesRefus(DocumentModele *doc, const EtatVuesLecture *etat)
{
    // Frees what the refused file brought, not the document's own list, which MemoriseEtatVues
    // took out of the record beforehand. The order matters: after the next line the handle in doc
    // is the old list again.
    DisposeVues(doc->vues);
    doc->vues = etat->vues;
    doc->vueCourante = etat->vueCourante;
    doc->vuePageMemorisee = etat->vuePageMemorisee;
    doc->compteurIdentifiants = etat->compteur;
    doc->vueParDefaut.identifiant = etat->identifiantDefaut;
}

// After a complete read: the current-view number comes back and a view
// list the document already had replaces the one read; the views are then
// renumbered, cleared of staves the score lacks, and the identifier counter
// raised above every identifier in use.
static void TermineVuesChargement(DocumentModele *doc, const EtatVuesLecture *etat)
{
    if (sInterface && sInterface->termineVues)
        sInterface->termineVues(doc, etat);
}

static Boolean LitVuesDocumentNatif(DocumentModele *doc) { return LitVuesDocument(doc); }

// ---------------------------------------------------------------------------
// Reading

// The verse rows of the text lines are measured, never stored: a line that
// no view measured is measured now, so that its items answer for their
// verses, and every lyric's verse is then taken from its row.
static void ActualiseLignesTexteChargees(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        for (int16_t ligne = 1; portee && ligne <= 2; ligne++) {
            const DefLigneTexte *d = GetBlocAffichageOptionnel(portee, ligne);
            if (d && d->hauteurRangee == 0)
                CalculeTaillesTextesLigne(portee, ligne);
        }
    }
    // Has to come after the loop, since a lyric's verse is derived from rows that must have been
    // measured.
    ActualiseCoupletsTextesPartition(partition);
}

// Items 1 to 3 of the document block.
static Boolean LitDebutDocument(DocumentModele *doc)
{
    // Shared by the full reader and by LitTitreFichierNatif, which needs it to reach the first
    // title.
    DonneesDocumentNatif *d = &doc->natif;
    if (VersionLecture >= kV9960) {
        if (LitU16() != kMarqueurApercu)
            return false;
        const uint32_t n = LitU32();
        // The length comes from the file, so it is compared with what the file holds before being
        // used to skip.
        if (!NombreTientDansFichier(n, 1))
            return false;
        SauteOctets(n);
    }
    if (VersionLecture >= kV0790) {
        d->codeEcrivain = (uint8_t)LitU8();
        d->codeEdition = (uint8_t)LitU8();
    }
    // 0xFFFF is the value the native data start with, so an older file reads as if the field had
    // never been set.
    d->codeBaseSons = VersionLecture >= kV0811 ? (uint16_t)LitU16() : 0xFFFF;
    return !DonneesEpuisees();
}

static void LitEntetes(DocumentModele *doc)
{
    DonneesDocumentNatif *d = &doc->natif;
    // Before 0x0740 a block stores its text and style alone. The offsets then come from these
    // defaults, and the justification is set further on in LitDocumentApresVersion.
    InitEnteteBasDePage(doc);
    for (TexteTitre &t : d->titres) {
        if (VersionLecture >= kV0740) {
            LitBlocEnTete(&t);
        } else {
            LitTexte(t.texte, sizeof t.texte);
            ReadFontStyle(&t.style);
        }
    }
}

static void LitProtection(DocumentModele *doc)
{
    DonneesDocumentNatif *d = &doc->natif;
    // From 0x0511 the block has a fixed 15 bytes: the switch, 6 permissions, 4 unused and the
    // code. Earlier the code follows only when the switch is on, so the block takes 5 bytes or 1,
    // and reading the code regardless would shift all that follows.
    if (VersionLecture >= kV0511) {
        d->protege = (uint8_t)LitU8();
        LitOctets(d->permissions, 6);
        SauteOctets(4);
        d->codeMotDePasse = LitU32();
    } else {
        d->protege = (uint8_t)LitU8();
        if (d->protege)
            d->codeMotDePasse = LitU32();
        d->permissions[0] = 1;
    }
}

static void LitMiseEnPage(DocumentModele *doc)
{
    DonneesDocumentNatif *d = &doc->natif;
    if (VersionLecture >= kV0511) {
        for (ReglagesPartition &r : d->reglages)
            LitReglagesPage(&r);
        if (VersionLecture >= kV0750) {
            d->choixMiseEnPage[0] = (uint8_t)LitU8();
            d->choixMiseEnPage[1] = (uint8_t)LitU8();
            // A paper of the document's own (set in the page setup, or
            // by an import) comes back with it, so that a reopened score
            // is laid out on the pages it was saved with. The older files
            // hold the printer's rectangles, and an empty page is no paper.
            const uint8_t perso = (uint8_t)LitU8();
            // Set again below only when the version is at least 0x9631 and both rectangles have an
            // area. With a stored 1 and an empty page rectangle it stays 0, and the next save then
            // writes the standard rectangles.
            d->papierPerso = 0;
            LitRectFichier(&d->rectPapier);
            LitRectFichier(&d->rectPage);
            // The rectangles were read all the same, to move past them, before the standard ones
            // replace them.
            if (VersionLecture < kV9631) {
                d->rectPapier = kRectPapierImpression;
                d->rectPage = kRectPageImpression;
            } else if (!EmptyRect(&d->rectPapier) && !EmptyRect(&d->rectPage))
                d->papierPerso = perso;
            d->choixMiseEnPage[2] = (uint8_t)LitU8();
            d->choixMiseEnPage[3] = (uint8_t)LitU8();
        }
        return;
    }
    // The older files keep a few switches of the main block only.
    ReglagesPartition *r = &d->reglages[0];
    r->orientation = (uint32_t)(LitU8() % 2);
    LitU8();
    const int32_t drapeaux = LitU8();
    uint8_t *octets[8];
    OctetsReglages(r, octets);
    // Bits 0 to 4 go to the first five settings in stored order and bit 7 to the sixth: 0x81 turns
    // on titres and multiMesures and turns off the four between them.
    for (int bit = 0; bit < 5; bit++)
        *octets[bit] = (drapeaux >> bit) & 1;
    *octets[5] = (drapeaux >> 7) & 1;
    if (VersionLecture >= kV0203)
        SauteOctets(8);
    if (VersionLecture >= kV0501) {
        r->echelle = (float)LitI16() / 100.0f;
        SauteOctets(16);
    }
}

static void LitReglagesFenetre(DocumentModele *doc)
{
    DonneesDocumentNatif *d = &doc->natif;
    LitRectFichier(&d->rectFenetre);
    // Before 0x0780 the window rectangle is all there is; the other fields keep what
    // InitDonneesDocumentNatif gave them.
    if (VersionLecture < kV0780)
        return;
    d->optionsFenetre[0] = (uint8_t)LitU8();
    d->optionsFenetre[1] = (uint8_t)LitU8();
    d->modeChoixInstrument = (uint8_t)LitU8();
    d->indexChoixInstrument = (uint16_t)LitU16();
    // A stored mode of 0 counts as no choice made: mode and index both return to their starting
    // values, whatever index the file held.
    if (d->modeChoixInstrument == 0) {
        d->modeChoixInstrument = 3;
        d->indexChoixInstrument = 0xFFFF;
    }
    // Kept for information about the file read. A save writes VersionApplicationCodee() in this
    // place, not this value.
    d->versionProgramme = (uint16_t)LitU16();
    d->optionDocument = (uint8_t)LitU8();
    SauteOctets(10);
}

static void LitChampsSortie(ReglagesSortieNumerique *s)
{
    // The widths add up to 21 bytes in the file, while all thirteen values are held as 16 bits.
    // EcritChampsSortie walks the same table, so a change there alters reading and writing
    // together.
    for (int i = 0; i < kNbChampsSortieNumerique; i++)
        s->champs[i] = (uint16_t)(kLargeursSortie[i] == 1 ? LitU8() : LitU16());
}

static void LitSortieNumerique(DocumentModele *doc)
{
    ReglagesSortieNumerique *s = &doc->natif.sortie;
    // From 0x0630 the block is the volume, the 21 bytes of fields and 32 spare ones, 55 in all.
    // From 0x0321 it is 88 bytes: 9 skipped, the volume, 8 skipped, the fields and 48 skipped.
    // Earlier files have no such block and read nothing here.
    if (VersionLecture >= kV0630) {
        s->volume = (uint16_t)LitU16();
        LitChampsSortie(s);
        SauteOctets(32);
    } else if (VersionLecture >= kV0321) {
        SauteOctets(2 + 4 + 2 + 1);
        s->volume = (uint16_t)LitU16();
        SauteOctets(2 + 1 + 1 + 4);
        LitChampsSortie(s);
        SauteOctets(48);
    }
    // Earlier builds of this program saved the field unused, as 0: such a
    // file would open with its output silenced, so a stored 0 is taken as
    // the post-processing default (a master muted when saved opens at it).
    if (s->volume == 0) {
        // A scratch record filled with the defaults, from which the volume alone is taken.
        ReglagesPostTraitement post;
        InitPostTraitement(&post);
        s->volume = (uint16_t)post.Volume;
    }
    if (VersionLecture >= kV0964) {
        // The file may hold more or fewer entries than the table. Extra ones are read and dropped
        // so that the next field starts in the right place, and missing ones become 0. The loop
        // also stops when the data end, so a false count of 65535 costs nothing.
        const int32_t c = LitU16();
        for (int32_t i = 0; i < c && !DonneesEpuisees(); i++) {
            const uint16_t v = (uint16_t)LitU16();
            if (i < kNbValeursTableSortie)
                s->table[i] = v;
        }
        for (int32_t i = c; i < kNbValeursTableSortie; i++)
            s->table[i] = 0;
    }
}

// Reads the score blocks into the document; false when the file must be
// refused.
static Boolean LitPartitions(DocumentModele *doc, int16_t *indexCourant)
{
    // Stands for files before 0x0201, which store no count and hold a single score.
    int32_t nb = 1;
    *indexCourant = 0;
    Boolean anciennes = VersionLecture < kV0202;
    // From here such a file is read by the rules of 0x0202, except that its scores are still
    // flagged as old. The version set here lasts until LitDocumentNatifModele puts the caller's
    // back; natif.versionLecture keeps 0x0201.
    if (VersionLecture == kV0201) {
        SetVersionLecture(kV0202);
        anciennes = true;
    }
    if (VersionLecture >= kV0202) {
        nb = LitU16();
        const int32_t courant = LitU16();
        // An index equal to the count is tolerated and means the last score: with 3 scores, 3
        // selects index 2, while 4 refuses the file. At least one score is required.
        if (nb < 1 || courant > nb || DonneesEpuisees())
            return false;
        *indexCourant = (int16_t)(courant < nb ? courant : nb - 1);
        if (VersionLecture < kV0300)
            SauteOctets(32);
    }
    if (doc->partitionCourante)
        DetachePartitionDocument(doc, doc->partitionCourante);
    for (int32_t i = 0; i < nb; i++) {
        PartitionHdl partition = NouvellePartitionVide(doc);
        if (!partition) {
            RapportIncoherence("Plus de place memoire");
            return false;
        }
        (*partition)->valeurMesures = 0xFFFF;
        // The score reader needs no pane.
        LitPartitionNatif(nullptr, partition, anciennes);
        // Tested after each score, so that a count larger than the data stops at the first score
        // that cannot be read and does not go on creating empty ones.
        if (DonneesEpuisees())
            return false;
        MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
        LibereTempoMaps(partition);
        ExecuteMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    }
    return true;
}

// Applies the show-kind-4-staff flag to the current score.
static void AppliqueAfficheType4(DocumentModele *doc)
{
    // Works on the current score, so it must follow SelectionnePartitionDocument. It is called
    // once the closing mark has matched, and so does not add a staff for a file that is then
    // refused.
    PartitionHdl partition = doc->partitionCourante;
    if (!partition)
        return;
    PorteeHdl trouvee = nullptr;
    for (int16_t i = 0; i < (*partition)->nbPortees && !trouvee; i++)
        if ((*(*partition)->portees[i])->type == kPorteeAccords)
            trouvee = (*partition)->portees[i];
    // A staff is created only to be shown: with the switch off and no such staff, the score is
    // left alone. Creation may fail, hence the second test of trouvee.
    if (!trouvee && doc->natif.afficheType4) {
        trouvee = CreePorteeSimple(partition, kPorteeAccords, 0);
        if (trouvee)
            snprintf((*trouvee)->nom, sizeof(*trouvee)->nom, "%s", GetChaineApp(20));
    }
    if (trouvee)
        (*trouvee)->visible = doc->natif.afficheType4;
}

// Whether the last load refused a document for its protection.
static Boolean sRefusProtection;

// Answers for the latest load, since each load clears it first. It stays false when the password
// was asked for and not given.
Boolean ChargementRefusePourProtection(void) { return sRefusProtection; }

// Reads the fields in exactly the order EcritDocumentApresFrame writes them, plus the older
// layouts. Any false refuses the file: the caller then restores the views, the version and the
// compression mode, so early returns need no clean-up here.
static Boolean LitDocumentApresVersion(DocumentModele *doc, Boolean afficheErreurs)
{
    DonneesDocumentNatif *d = &doc->natif;
    if (VersionLecture >= kV0323) {
        uint8_t signature[sizeof kSignatureFinsLigne];
        LitOctets(signature, sizeof signature);
        if (memcmp(signature, kSignatureFinsLigne, sizeof signature) != 0) {
            // Reports a wrong signature but not a file that ended within it; ChargeDocumentModele
            // has its own message for that.
            if (afficheErreurs && !DonneesEpuisees())
                RapportErreurGraveStr(kChaineSignature);
            return false;
        }
    }
    // This byte is the last one stored plainly. When it is not 0, everything after it is read with
    // compression on, until LitDocumentNatifModele turns it off.
    if (VersionLecture >= kV0321 && LitU8() != 0)
        SetModeLZW(1);
    if (!LitDebutDocument(doc))
        return false;
    LitEntetes(doc);
    if (!LitVuesDocumentNatif(doc))
        return false;
    LitProtection(doc);
    // The file keeps no password text: the document starts locked.
    doc->deverrouille = 0;
    doc->motDePasse[0] = 0;
    // Asked here, before the scores are read, so a document whose password is not given is refused
    // without loading them.
    if (d->protege && d->permissions[kPermissionOuverture]) {
        // A load that shows nothing (a conversion, a library read) cannot
        // ask the password: it refuses the document.
        if (!afficheErreurs) {
            sRefusProtection = true;
            return false;
        }
        if (!DemandeMotDePasseModele(doc))
            return false;
    }
    if (VersionLecture < kV0740) {
        d->titres[0].justification = 1;
        d->titres[2].justification = 0;
        d->titres[1].justification = 0xFF;
        // The two bytes are consumed whether or not they match, and the three justifications
        // follow only after the marker. They are stored for blocks 0, 2 and 1, in that order;
        // without the marker the values set just above stand.
        if (LitU16() == kMarqueurApercu) {
            SauteOctets(2);
            d->titres[0].justification = (uint8_t)LitU8();
            d->titres[2].justification = (uint8_t)LitU8();
            d->titres[1].justification = (uint8_t)LitU8();
            if (VersionLecture < kV0300)
                SauteOctets(6);
        }
    }
    if (VersionLecture >= kV0800) {
        for (uint32_t &v : d->valeursLayout)
            v = LitU32();
        LitChaine(d->chaine1, sizeof d->chaine1);
        LitChaine(d->chaine2, sizeof d->chaine2);
        if (VersionLecture >= kV9960)
            LitChaine(d->chaine3, sizeof d->chaine3);
    }
    d->afficheType4 = (uint8_t)LitU8();
    LitOctets(d->reglagesDocument, 3);
    LitMiseEnPage(doc);
    LitReglagesFenetre(doc);
    // Last test before the document's scores are detached: a file cut short up to this point does
    // not cost the document its current score.
    if (DonneesEpuisees())
        return false;

    int16_t indexCourant = 0;
    if (!LitPartitions(doc, &indexCourant))
        return false;

    d->optionDocument2 = (uint8_t)LitU8();
    if (VersionLecture < kV0511) {
        // The old print range: a last page before the first means to the end.
        uint16_t premiere = (uint16_t)LitU16();
        if (premiere == 0)
            premiere = 1;
        uint16_t derniere = (uint16_t)LitU16();
        // Example: a stored 0 and 0 become 1 and 9999, the whole score.
        if (derniere < premiere)
            derniere = 9999;
        BorneMesuresLues(&d->reglages[0], premiere, derniere);
    }
    if (LitU8() == 1) {
        d->dateCreation = LitU32();
        // Stored in seconds and held in milliseconds. The widening to 64 bits comes before the
        // product, which would pass 32 bits after about 49 days of editing.
        d->tempsEdition = (uint64_t)LitU32() * 1000u;
        d->dateModification = LitU32();
        // Counts this opening too, so the number in memory is one more than the number in the file
        // until the next save.
        d->compteurOuvertures = (uint16_t)(LitU16() + 1);
    } else {
        d->dateCreation = Maintenant();
        d->tempsEdition = 0;
        d->compteurOuvertures = 1;
    }
    // The previous image lives until here. It must go before the new one is read, and the field
    // must be nulled, as a file without an image leaves it that way.
    DisposeHandleMem(d->image);
    d->image = nullptr;
    d->genreImage = 0;
    if (VersionLecture >= kV0701) {
        d->genreImage = (int16_t)LitI16();
        const uint32_t n = LitU32();
        if (DonneesEpuisees())
            return false;
        // A length of 0 is the normal case of no image; a length with data that cannot be loaded
        // refuses the file.
        if (n > 0) {
            d->image = LitDonnees(n, kTagImageDocument);
            if (!d->image)
                return false;
        }
    }
    // The index read with the score count is applied only now, when all the scores exist.
    SelectionnePartitionDocument(doc, indexCourant);
    LitU32();
    LitSortieNumerique(doc);
    if (VersionLecture < kV0300)
        SauteOctets(56);
    if (VersionLecture >= kV9930) {
        d->idHistorique = LitU32();
        d->modeAnnulations = (int16_t)LitI16();
        // With mode 1 the undo units come next in the file and only the interface knows how to
        // read them. Without it the position of what follows is unknown, so the file is refused.
        if (d->modeAnnulations == 1 &&
            !(sInterface && sInterface->chargeAnnulations && sInterface->chargeAnnulations(doc, true)))
            return false;
    }
    // A field misread anywhere above would shift the data, and these four bytes would then hardly
    // match. This is the check on the whole block.
    uint8_t magic[4];
    LitOctets(magic, sizeof magic);
    if (DonneesEpuisees() || memcmp(magic, kMagicDocument, sizeof magic) != 0)
        return false;
    AppliqueAfficheType4(doc);
    return true;
}

static void PrepareChantLu(PartitionHdl partition, Boolean prepare)
{
    if (!partition)
        return;
    // Files before 0x0730 were prepared in ConvertitDocumentAncien, so the two conditions share
    // out the versions and a score is prepared once. The language codes are set below in both
    // cases.
    if (prepare)
        PrepareChantPartition(partition, false);
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        if (IsPorteeChantee((*partition)->portees[i]))
            FixeCodeLanguePortee((*partition)->portees[i]);
}

// The steps accumulate with age: a score at 0x0600 goes through all four, one at 0x0860 has just
// its playing order converted, and from 0x0900 nothing is done. The positions of marks are
// converted once for the document, before the work on single scores.
void ConvertitDocumentAncien(DocumentModele *doc, uint16_t version)
{
    if (!doc || version >= kV0900)
        return;
    if (version < kV0610)
        ConvertitAnciennesPositionsMarques(doc);
    for (int16_t i = 0; i < doc->nbPartitions; i++) {
        PartitionHdl partition = doc->listePartitions[i];
        if (!partition)
            continue;
        if (version < kV0730)
            PrepareChantPartition(partition, false);
        if (version < kV0850)
            ConvertitAnciensCodesElements(partition);
        ConvertitAncienOrdreLecture(partition);
    }
}

// Expects the current file to stand just after its four-byte opening mark. Returns 1 when the
// document was read and brought up to date, 0 when it was refused.
int32_t LitDocumentNatifModele(DocumentModele *doc, Boolean drapeauEnregistrement, Boolean afficheErreurs, Boolean ajusteFenetre)
{
    (void)drapeauEnregistrement;
    sRefusProtection = false;
    uint16_t version = (uint16_t)LitU16();
    if (DonneesEpuisees())
        return 0;
    // A 0 stands for the current format. 0x9400 is another writing of 0x0940: taken as it is, it
    // would pass tests such as the one for 0x0964 and expect fields of later formats.
    // OuvreFrameNatif makes the same two replacements.
    if (version == 0)
        version = kVersionFormatCourante;
    else if (version == kV9400)
        version = kV0940;
    // Tested before the document is touched, so a file that is too recent leaves it unchanged.
    if (version > kVersionFormatPlusRecente) {
        if (afficheErreurs)
            RapportAvertissement(true, "%s", GetChaineApp(kChaineVersionTropRecente));
        return 0;
    }
    EtatVuesLecture vues;
    // Must precede all that writes to the document, since a refusal restores from this copy.
    MemoriseEtatVues(doc, &vues);
    InitDonneesDocumentNatif(doc);
    doc->natif.versionLecture = version;
    const uint16_t versionPrecedente = SetVersionLecture(version);
    const Boolean ok = LitDocumentApresVersion(doc, afficheErreurs);
    // Restored on both outcomes before any conversion runs; the steps below take the file's
    // version from the local variable.
    SetVersionLecture(versionPrecedente);
    if (ok) {
        SignaleDocumentLu(doc, ajusteFenetre);
        ConvertitDocumentAncien(doc, version);
        // Pedal marks of elements become pedal objects whatever the
        // version: a file written since holds none.
        for (int16_t i = 0; i < doc->nbPartitions; i++)
            ConvertitMarquesPedale(doc->listePartitions[i]);
        if (doc->partitionCourante)
            RecalculeCourbesNuances(doc->partitionCourante);
        for (int16_t i = 0; i < doc->nbPartitions; i++)
            if (doc->listePartitions[i])
                VerifieTablesEvth(doc->listePartitions[i]);
        // Runs after the conversions and table checks and before the text lines are measured, so
        // the measuring finds the views in their final state.
        TermineVuesChargement(doc, &vues);
        for (int16_t i = 0; i < doc->nbPartitions; i++)
            ActualiseLignesTexteChargees(doc->listePartitions[i]);
        // Sung staves come up with a voice that fits their range and the
        // language of their lyrics (older files had theirs made above).
        for (int16_t i = 0; i < doc->nbPartitions; i++)
            PrepareChantLu(doc->listePartitions[i], version >= kV0730);
    }
    else
        RestaureEtatVuesRefus(doc, &vues);
    // Covers both outcomes, as a refusal may come with compression still on. A plain file never
    // turned it on.
    if (GetModeLZW())
        SetModeLZW(0);
    return ok ? 1 : 0;
}

// Entry for a whole file, from its first byte. It accepts a native or an exported opening mark,
// then leaves the rest to LitDocumentNatifModele.
int32_t ChargeDocumentModele(DocumentModele *doc, Boolean drapeauEnregistrement, Boolean afficheErreurs, Boolean ajusteFenetre)
{
    sRefusProtection = false;
    SetNiveauAlerteTexte(0);
    DebutLectureBornee();
    uint8_t magic[4];
    LitOctets(magic, sizeof magic);
    if (DonneesEpuisees() ||
        (memcmp(magic, kMagicDocument, sizeof magic) != 0 && memcmp(magic, kMagicExport, sizeof magic) != 0)) {
        if (afficheErreurs)
            RapportErreurGraveStr(kChaineMagic);
        return 0;
    }
    // Compared after the read: if the number of reports has not moved, the reader said nothing and
    // the general message is shown; otherwise a second one is spared.
    const int32_t rapports = GetNbRapportsEmis();
    const int32_t lu = LitDocumentNatifModele(doc, drapeauEnregistrement, afficheErreurs, ajusteFenetre);
    // A file cut short fails deep in the reader, which says nothing: the
    // user is told which file, unless the reader already spoke.
    if (!lu && afficheErreurs && DonneesEpuisees() && GetNbRapportsEmis() == rapports)
        RapportAvertissement(true, "The file '%s' is damaged and could not be opened.", doc ? doc->titre : "");
    return lu;
}

// ---------------------------------------------------------------------------
// Writing

static void EcritChampsSortie(const ReglagesSortieNumerique *s)
{
    WriteShort(s->volume);
    for (int i = 0; i < kNbChampsSortieNumerique; i++) {
        if (kLargeursSortie[i] == 1)
            WriteCar((uint8_t)s->champs[i]);
        else
            WriteShort(s->champs[i]);
    }
    WriteZeros(32);
}

// Writes without testing for errors; SauveDocumentNatifModele asks the file once at the end.
// Version tests appear only for fields that some savable version lacks.
static void EcritDocumentApresFrame(DocumentModele *doc, Boolean exporte, int16_t modeCompact, Boolean garderAnnulations)
{
    DonneesDocumentNatif *d = &doc->natif;
    const uint16_t w = VersionEcriture;
    if (w >= kV9960) {
        WriteShort(kMarqueurApercu);
        Handle apercu = CreeApercuDocumentModele(doc, 256);
        // Without a preview the length is 0 and no bytes follow, which LitDebutDocument skips like
        // any other length.
        const int32_t n = apercu ? (int32_t)GetTailleHandle(apercu) : 0;
        WriteLong(n);
        if (n > 0)
            WriteBlock(*apercu, n);
        DisposeHandleMem(apercu);
    }
    // This program's own codes are written, not the ones the document was read with.
    WriteCar(kCodeEcrivain);
    WriteCar(kCodeEdition);
    WriteShort(d->codeBaseSons);
    for (const TexteTitre &t : d->titres)
        EcritBlocEnTete(&t);
    if (sInterface && sInterface->ecritVues)
        sInterface->ecritVues(doc);
    WriteCar(d->protege);
    WriteBlock(d->permissions, 6);
    WriteZeros(4);
    WriteLong((int32_t)d->codeMotDePasse);
    for (uint32_t v : d->valeursLayout)
        WriteLong((int32_t)v);
    EcritChaineBornee(d->chaine1, sizeof d->chaine1);
    EcritChaineBornee(d->chaine2, sizeof d->chaine2);
    if (w >= kV9960)
        EcritChaineBornee(d->chaine3, sizeof d->chaine3);
    WriteCar(d->afficheType4);
    WriteBlock(d->reglagesDocument, 3);
    for (const ReglagesPartition &r : d->reglages)
        EcritReglagesPage(&r);
    WriteCar(d->choixMiseEnPage[0]);
    WriteCar(d->choixMiseEnPage[1]);
    WriteCar(d->papierPerso);
    // The document's own rectangles go out only with its paper switch on, so stale values in the
    // record do not reach the file.
    const Rect &papier = d->papierPerso ? d->rectPapier : kRectPapierImpression;
    const Rect &page = d->papierPerso ? d->rectPage : kRectPageImpression;
    WriteRect(&papier);
    WriteRect(&page);
    WriteCar(d->choixMiseEnPage[2]);
    WriteCar(d->choixMiseEnPage[3]);
    WriteRect(&d->rectFenetre);
    WriteCar(d->optionsFenetre[0]);
    WriteCar(d->optionsFenetre[1]);
    WriteCar(d->modeChoixInstrument);
    WriteShort(d->indexChoixInstrument);
    WriteShort(VersionApplicationCodee());
    WriteCar(d->optionDocument);
    WriteZeros(10);

    const int16_t nb = doc->nbPartitions;
    WriteShort((uint16_t)nb);
    WriteShort((uint16_t)doc->indexPartitionCourante);
    for (int16_t i = 0; i < nb; i++)
        EcritPartitionNatif(doc->listePartitions[i], exporte, modeCompact);

    WriteCar(d->optionDocument2);
    // Tells the reader that the dates, editing time and opening count follow; with any other value
    // it would make up new ones.
    WriteCar(1);
    // Set in the document itself, before it is written, so that memory and file agree.
    d->dateModification = Maintenant();
    WriteLong((int32_t)d->dateCreation);
    // Part seconds are dropped: 90500 ms is stored as 90 and reads back as 90000.
    WriteLong((int32_t)(d->tempsEdition / 1000u));
    WriteLong((int32_t)d->dateModification);
    WriteShort(d->compteurOuvertures);
    WriteShort((uint16_t)d->genreImage);
    const int32_t nImage = d->image ? (int32_t)GetTailleHandle(d->image) : 0;
    WriteLong(nImage);
    if (nImage > 0)
        WriteBlock(*d->image, nImage);
    WriteLong(kReserveFinDocument);
    EcritChampsSortie(&d->sortie);
    // The reader looks for this table from 0x0964. Among the savable versions only 0x0960 is below
    // either number, so both tests divide them in the same way.
    if (w >= kV9700) {
        WriteShort(kNbValeursTableSortie);
        for (uint16_t v : d->sortie.table)
            WriteShort(v);
    }
    if (w >= kV9930) {
        WriteLong((int32_t)d->idHistorique);
        // The document's undo storage mode; only mode 1 puts the units here.
        const int16_t mode = garderAnnulations && w >= kV9940 ? d->modeAnnulations : 0;
        // A save at 0x9930 always stores 0 here, since the units need 0x9940. The reader then goes
        // straight to the closing mark.
        WriteShort(mode);
        if (mode == 1 && sInterface && sInterface->sauveAnnulations)
            sInterface->sauveAnnulations(doc);
    }
    WriteBlock(kMagicDocument, sizeof kMagicDocument);
}

// Writes to the file already open for writing. A version of 0 means the current format. Returns 1
// only if the file reports no error once all is written.
int32_t SauveDocumentNatifModele(DocumentModele *doc, Boolean exporte, int16_t modeCompact, uint16_t version,
                                 Boolean premiereSauvegarde, Boolean garderAnnulations)
{
    // What the file keeps of the window is the window's to say.
    SignaleDocumentASauver(doc);
    if (version == 0)
        version = kVersionFormatCourante;
    if (premiereSauvegarde && version != kVersionFormatCourante)
        doc->natif.sauveAncienneVersion = 1;
    // Each user neck the score uses is embedded once, at its first reference;
    // the automatic fingerings no chord name uses are not kept.
    EffaceManchesEcrits();
    if (doc && doc->partitionCourante)
        for (int16_t i = 0; i < (*doc->partitionCourante)->nbPortees; i++)
            SupprimeAccordsAutoInutilises(GetPortee(doc->partitionCourante, i));
    const uint16_t precedente = SetVersionEcriture(version);
    // The mark, version, signature and compression byte, 17 bytes together, are written plainly: a
    // reader must be able to recognise the file before it knows whether the rest is compressed.
    WriteBlock(exporte ? kMagicExport : kMagicDocument, 4);
    WriteShort(version);
    WriteBlock(kSignatureFinsLigne, sizeof kSignatureFinsLigne);
    uint8_t compresse = sCompresseDocuments ? 1 : 0;
    int16_t modeScores = 0;
    // A compact mode from the caller forces compression and is passed on to the scores. Otherwise
    // the general setting decides, with mode 3 for the scores when it is on and 0 when it is off.
    if (modeCompact != 0) {
        compresse = 1;
        modeScores = modeCompact;
    } else if (compresse) {
        modeScores = 3;
    }
    WriteCar(compresse);
    if (compresse)
        SetModeLZW(1);
    EcritDocumentApresFrame(doc, exporte, modeScores, garderAnnulations);
    if (compresse)
        SetModeLZW(0);
    SetVersionEcriture(precedente);
    return GetFileError() ? 0 : 1;
}

Handle CreeApercuDocumentModele(DocumentModele *doc, int16_t taille)
{
    // Pages cannot be drawn off screen yet: documents carry no preview.
    (void)doc;
    (void)taille;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Peeking at files

static Boolean MagicCourant(const uint8_t attendu[4])
{
    uint8_t magic[4];
    for (uint8_t &o : magic) {
        // A failed read counts as 0, a byte that neither mark contains, so a file shorter than
        // four bytes simply does not match.
        const int c = ReadCar();
        o = (uint8_t)(c < 0 ? 0 : c);
    }
    // Goes back to the start of the file, not to where the caller was, so the peek suits a file
    // just opened.
    SetPos(0);
    return memcmp(magic, attendu, 4) == 0;
}

Boolean EstFichierNatif(void) { return MagicCourant(kMagicDocument); }
Boolean EstFichierExport(void) { return MagicCourant(kMagicExport); }

// Opens a native file and reads its frame up to the start of the document
// block; the read version is set. False (file closed) for any other file.
static Boolean OuvreFrameNatif(const char *chemin, Boolean actuelleSeulement)
{
    if (!OpenFile(chemin, "rb"))
        return false;
    // Has to come before the first bounded read, since DonneesEpuisees is consulted below for this
    // file.
    DebutLectureBornee();
    uint8_t magic[4];
    LitOctets(magic, 4);
    uint16_t version = (uint16_t)LitU16();
    if (version == 0)
        version = kVersionFormatCourante;
    else if (version == kV9400)
        version = kV0940;
    // With actuelleSeulement the version must be exactly 0x9960, the one from which the preview is
    // stored at the head of the block.
    Boolean ok = !DonneesEpuisees() && memcmp(magic, kMagicDocument, 4) == 0 &&
                 version <= kVersionFormatPlusRecente && (!actuelleSeulement || version == kV9960);
    if (ok) {
        SetVersionLecture(version);
        if (version >= kV0323) {
            uint8_t signature[sizeof kSignatureFinsLigne];
            LitOctets(signature, sizeof signature);
            ok = memcmp(signature, kSignatureFinsLigne, sizeof signature) == 0;
        }
        if (ok && version >= kV0321 && LitU8() != 0)
            SetModeLZW(1);
    }
    if (!ok || DonneesEpuisees()) {
        CloseFile();
        return false;
    }
    // The file stays open at the first byte of the document block, and closing it is now the
    // caller's task.
    return true;
}

// Null when the file is of another kind or version, or holds no preview; otherwise the caller owns
// the handle returned.
Handle LitApercuFichierNatif(const char *chemin)
{
    const uint16_t precedente = VersionLecture;
    if (!OuvreFrameNatif(chemin, true))
        return nullptr;
    Handle h = nullptr;
    if (LitU16() == kMarqueurApercu) {
        const uint32_t n = LitU32();
        // A length of 0 is how a document without a preview is written, so it gives null and is no
        // error.
        if (!DonneesEpuisees() && n > 0 && n <= 0x7FFFFFFF)
            h = LitDonnees(n, kTagApercu);
    }
    CloseFile();
    SetVersionLecture(precedente);
    return h;
}

int32_t LitTitreFichierNatif(const char *chemin, char *texte, int32_t taille)
{
    const uint16_t precedente = VersionLecture;
    if (!OuvreFrameNatif(chemin, false)) {
        // A staff list keeps its title right after its short header.
        if (!OpenFile(chemin, "rb"))
            return 0;
        // The file was closed and opened again, so this reader starts from the first byte.
        const int32_t lu = LitTitreListePortees(texte, taille);
        CloseFile();
        return lu;
    }
    // LitDebutDocument fills a document record, so a cleared one is made for it and freed at the
    // end. It serves as scratch space and is not an open document.
    DocumentModele *doc = (DocumentModele *)NewPtrMemClear(sizeof(DocumentModele), TELO_FOURCC('T', '0', '6', '8'));
    int32_t ok = 0;
    if (doc && LitDebutDocument(doc)) {
        TexteTitre *bloc = (TexteTitre *)NewPtrMemClear(sizeof(TexteTitre), TELO_FOURCC('T', '0', '6', '8'));
        if (bloc) {
            if (VersionLecture >= kV0740)
                LitBlocEnTete(bloc);
            else
                LitTexte(bloc->texte, sizeof bloc->texte);
            if (!DonneesEpuisees() && taille > 0) {
                // Cuts the title to taille - 1 bytes and terminates it. An empty title also counts
                // as read and returns 1; a taille of 0 or less writes nothing and returns 0.
                snprintf(texte, (size_t)taille, "%s", bloc->texte);
                ok = 1;
            }
            DisposePtrMem((Ptr)bloc);
        }
    }
    DisposePtrMem((Ptr)doc);
    CloseFile();
    SetVersionLecture(precedente);
    return ok;
}
