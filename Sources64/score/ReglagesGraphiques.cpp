// Graphic setup: factory values, the block codec shared by the settings
// file, native scores and score views, the settings file itself, and the
// copies between the default, the scores and the current copy.
#include "ReglagesGraphiques.h"

#include "BREPOBJ.h"
#include "BreCodecsTextes.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "BreRapports.h"
#include "Memory.h"
#include "PreferencesGenerales.h"
#include "Resources.h"

#include <stdio.h>
#include <string.h>

// The default that new scores copy and that the settings file holds. Static storage starts it at
// zero, so Initialise reads 0 until the factory values or a file fill it.
ReglagesGraphiques ReglagesGraphiquesDefaut;
// A working copy of one score's record, replaced whole by each CopieReglagesGraphiques.
// Thicknesses are raised here and not in the score, so the score's own values never change with
// the view.
ReglagesGraphiques ReglagesGraphiquesCourants;

// The first three guards are tested with a strict "greater than", the hairpin one with "at or
// above". A block at exactly 0x9630 has no second chord style, one at 0x9631 has it; a block at
// exactly 0x9930 already gives 0 its meaning.
enum {
    // Version guards of the block.
    kVersionBatterie = 0x0962,       // the drum values are stored above it
    kVersionStyleAccords2 = 0x9630,  // the second chord style above it
    kVersionAmbitus = 0x9700,        // the pitch-range values above it
    kVersionSouffletNul = 0x9930,    // a stored hairpin thickness of 0 is meant from it on
    // Factory values that the read rules also put in place of a stored 0.
    kSymbole6ParDefaut = 100,
    kNote5ParDefaut = 2,
    kNote6ParDefaut = 6,
    kFormeLiaison1 = 25,
    kFormeLiaison2 = 40,
    kFormeLiaison3 = 50,
    kMarqueCouleurs = 1,             // the colour bytes follow
    // Written at the end of the block and skipped by the reader; both sides use this count, so
    // changing it would shift whatever follows a block already stored.
    kZerosFinBloc = 20
};

static const OSType kTagFichierReglages = TELO_FOURCC('G', 'S', 'c', 'f');

static const char kNomFichierReglages[] = "GraphicSetup.cfg";
// The chord font, length-prefixed for the font registry.
static const unsigned char kPoliceAccords[] = "\x09Re Zuveze";

// ---------------------------------------------------------------------------
// Factory values

void InitReglagesGraphiques(ReglagesGraphiques *r)
{
    // Each table is copied with its own sizeof, so it must never be longer than the field it
    // fills; a shorter one would leave the remaining elements at 0.
    static const int16_t kTetes[3] = {0, 4, 35};
    static const int16_t kSymboles[6] = {12, 12, 12, 24, 0, kSymbole6ParDefaut};
    static const int16_t kMesures[7] = {14, 3, 9, 8, 2, 2, 0};
    static const int16_t kPortees[7] = {4, 2, 2, 2, 5, 1, 2};
    static const int16_t kNotes[7] = {60, 3, 0, 2, kNote5ParDefaut, kNote6ParDefaut, 2};
    static const int16_t kNumeroCase[6] = {16, 0, 0, 16, 8, 32};
    static const int16_t kNumero[5] = {0, 0, 0, 32, 100};
    static const int16_t kLignes[4] = {3, 3, 0, 3};
    static const int16_t kParoles[7] = {4, 4, 4, 4, 4, 1, 120};
    static const int16_t kTablature[4] = {3, 3, 3, 2};
    static const int16_t kEffets[2] = {7, 10};
    static const int16_t kFormeLiaison[3] = {kFormeLiaison1, kFormeLiaison2, kFormeLiaison3};
    static const int16_t kAccords[7] = {2, 3, 100, 80, 60, 100, 100};
    static const int16_t kTempo[2] = {4, 2};
    static const int16_t kGroupes[4] = {30, 0, 10, 4};
    static const int16_t kSoufflets[2] = {3, 75};
    static const int16_t kBatterie[4] = {3, 6, 6, 2};
    static const int16_t kAmbitus[3] = {12, 32, 0};
    // Each of these is stored as a single byte, so the values must stay within 0..255.
    static const int16_t kCouleurs[8] = {235, 35, 225, 17, 96, 239, 229, 95};
    static const int16_t kEpaisseurLiaison = 10;
    // A stored style never keeps a size of 0 (it reads back as 12), so the
    // chord style starts at 12: a new score then reads back as it was saved.
    static const int16_t kTailleStylesAccords = 12;

    // Whatever is not set below stays 0. That includes the two number styles, whose font 0 makes
    // EcritStyleOptionnel write a lone 0 for them, and the pitch-range switch, which starts off.
    memset(r, 0, sizeof *r);
    r->Initialise = 1;
    memcpy(r->ReglagesTetes, kTetes, sizeof kTetes);
    memcpy(r->ReglagesSymboles, kSymboles, sizeof kSymboles);
    memcpy(r->ReglagesMesures, kMesures, sizeof kMesures);
    memcpy(r->ReglagesPortees, kPortees, sizeof kPortees);
    memcpy(r->ReglagesNotes, kNotes, sizeof kNotes);
    memcpy(r->ReglagesNumeroCase, kNumeroCase, sizeof kNumeroCase);
    memcpy(r->ReglagesNumero, kNumero, sizeof kNumero);
    memcpy(r->ReglagesLignes, kLignes, sizeof kLignes);
    memcpy(r->ReglagesParoles, kParoles, sizeof kParoles);
    memcpy(r->ReglagesTablature, kTablature, sizeof kTablature);
    // Only the first element of each row gets a value; the other elements stay 0 from the memset.
    r->ReglagesLiaisons[0][0] = kEpaisseurLiaison;
    r->ReglagesLiaisons[1][0] = kEpaisseurLiaison;
    memcpy(r->ReglagesEffets, kEffets, sizeof kEffets);
    memcpy(r->FormeLiaison, kFormeLiaison, sizeof kFormeLiaison);
    memcpy(r->ReglagesAccords, kAccords, sizeof kAccords);
    memcpy(r->ReglagesTempo, kTempo, sizeof kTempo);
    memcpy(r->ReglagesGroupes, kGroupes, sizeof kGroupes);
    memcpy(r->ReglagesSoufflets, kSoufflets, sizeof kSoufflets);
    r->OptionSoufflets = 1;
    r->JoindreParties = 1;
    r->ExtendParts = 1;
    r->OptionBatterie = 1;
    memcpy(r->ReglagesBatterie, kBatterie, sizeof kBatterie);
    memcpy(r->ReglagesAmbitus, kAmbitus, sizeof kAmbitus);
    memcpy(r->CouleursReglages, kCouleurs, sizeof kCouleurs);
    // 0 when the chord font is not installed.
    int16_t police = 0;
    // The result is preset to 0 and then shared by both chord styles, so the two start out
    // identical.
    GetFNum(kPoliceAccords, &police);
    r->StyleAccords.police = police;
    r->StyleAccords.taille = kTailleStylesAccords;
    r->StyleAccordsSecond.police = police;
    r->StyleAccordsSecond.taille = kTailleStylesAccords;
}

// ---------------------------------------------------------------------------
// The block

static void EcritShorts(const int16_t *valeurs, int n)
{
    // The cast keeps the bit pattern, so negative values survive the trip: -1 goes out as 0xFFFF
    // and LitShorts casts it back to -1.
    for (int i = 0; i < n; i++)
        WriteShort((uint16_t)valeurs[i]);
}

static void LitShorts(int16_t *valeurs, int n)
{
    for (int i = 0; i < n; i++)
        valeurs[i] = (int16_t)LitI16();
}

// A style goes with a flag byte: 1 and the style when it names a font, a
// lone 0 otherwise.
static void EcritStyleOptionnel(const StyleTexte *style)
{
    WriteCar(style->police != 0 ? 1 : 0);
    if (style->police != 0)
        WriteFontStyle(style);
}

// With any flag other than 1 no style bytes are consumed and the style keeps what it held, so the
// caller's starting content shows through.
static void LitStyleOptionnel(StyleTexte *style)
{
    if (LitU8() == 1)
        ReadFontStyle(style);
}

// Writes the fields in exactly the order LitReglagesGraphiques reads them; there are no tags or
// lengths, so a change on one side must be made on the other. VersionEcriture must be set
// beforehand, since it decides which optional parts go out. The result is always true: write
// errors have to be looked up with GetFileError.
Boolean EcritReglagesGraphiques(const ReglagesGraphiques *r)
{
    const uint16_t v = VersionEcriture;
    WriteCar(r->octetReserve);
    WriteCar(r->IsAlterationSurToutOctave);
    WriteCar(r->JoindreParties);
    EcritShorts(r->ReglagesTetes, 3);
    // Five of the six go here; the sixth follows much later, after the group values. Bars, staves
    // and notes are split the same way, so the order in the block is not the order of the arrays.
    EcritShorts(r->ReglagesSymboles, 5);
    EcritShorts(r->ReglagesMesures, 6);
    EcritShorts(r->ReglagesPortees, 6);
    EcritShorts(r->ReglagesNotes, 2);
    EcritShorts(r->ReglagesNumeroCase, 6);
    EcritShorts(r->ReglagesNumero, 5);
    // Stored in the order 0, 2, 1, 3, with the middle two as single bytes, which therefore hold
    // only 0..255.
    WriteShort((uint16_t)r->ReglagesLignes[0]);
    WriteCar((uint8_t)r->ReglagesLignes[2]);
    WriteCar((uint8_t)r->ReglagesLignes[1]);
    WriteShort((uint16_t)r->ReglagesLignes[3]);
    EcritShorts(r->ReglagesParoles, 7);
    EcritShorts(r->ReglagesTablature, 4);
    // Each row takes 14 bytes: element 1, then element 0, as bytes, then elements 2 to 7 as
    // shorts.
    for (const int16_t *liaison : r->ReglagesLiaisons) {
        WriteCar((uint8_t)liaison[1]);
        WriteCar((uint8_t)liaison[0]);
        EcritShorts(liaison + 2, 6);
    }
    EcritShorts(r->ReglagesEffets, 2);
    EcritShorts(r->ReglagesAccords, 7);
    // Unlike the two number styles, this one has no flag byte and is written even when its font is
    // 0.
    WriteFontStyle(&r->StyleAccords);
    EcritShorts(r->ReglagesTempo, 2);
    EcritShorts(r->ReglagesGroupes, 4);
    WriteShort((uint16_t)r->ReglagesSymboles[5]);
    WriteShort((uint16_t)r->ReglagesNotes[2]);
    WriteShort((uint16_t)r->ReglagesPortees[6]);
    WriteShort((uint16_t)r->ReglagesNotes[3]);
    EcritShorts(r->FormeLiaison, 3);
    EcritStyleOptionnel(&r->StyleNumeroCase);
    EcritStyleOptionnel(&r->StyleNumero);
    WriteShort((uint16_t)r->ReglagesNotes[4]);
    WriteShort((uint16_t)r->ReglagesNotes[5]);
    WriteCar(r->AncienSoupir);
    WriteShort((uint16_t)r->ReglagesMesures[6]);
    if (v > kVersionBatterie)
        EcritShorts(r->ReglagesBatterie, 4);
    WriteCar(r->OptionOrthographe);
    WriteShort((uint16_t)r->ReglagesSoufflets[0]);
    if (v > kVersionStyleAccords2)
        WriteFontStyle(&r->StyleAccordsSecond);
    WriteCar(r->ExtendParts);
    // The line style comes first, then elements 1, 2 and 0; the reader repeats this order.
    if (v > kVersionAmbitus) {
        WriteShort((uint16_t)r->StyleTraitAmbitus);
        WriteShort((uint16_t)r->ReglagesAmbitus[1]);
        WriteShort((uint16_t)r->ReglagesAmbitus[2]);
        WriteShort((uint16_t)r->ReglagesAmbitus[0]);
    }
    WriteShort((uint16_t)r->ReglagesNotes[6]);
    WriteCar(r->optionReservee);
    WriteCar(r->AfficheAmbitus);
    WriteCar(r->OptionBatterie);
    WriteShort((uint16_t)r->ReglagesSoufflets[1]);
    // The mark tells the reader that the bytes after it are real colours; any other value makes it
    // skip them.
    WriteCar(kMarqueCouleurs);
    for (int16_t couleur : r->CouleursReglages)
        WriteCar((uint8_t)couleur);
    // Stored inverted, so that blocks from before the switch read as on.
    WriteCar(1 - (r->OptionSoufflets ? 1 : 0));
    WriteZeros(kZerosFinBloc);
    return true;
}

// Reads over the record it is given and leaves untouched what an older block lacks or what the
// rules below reject, so the caller should pass one already holding sensible values.
// VersionLecture must be that of the block. The result is true even when the data runs out; the
// caller has to check DonneesEpuisees.
Boolean LitReglagesGraphiques(ReglagesGraphiques *r)
{
    const uint16_t v = VersionLecture;
    r->octetReserve = (uint8_t)LitU8();
    r->IsAlterationSurToutOctave = (uint8_t)LitU8();
    r->JoindreParties = (uint8_t)LitU8();
    LitShorts(r->ReglagesTetes, 3);
    LitShorts(r->ReglagesSymboles, 5);
    LitShorts(r->ReglagesMesures, 6);
    LitShorts(r->ReglagesPortees, 6);
    LitShorts(r->ReglagesNotes, 2);
    LitShorts(r->ReglagesNumeroCase, 6);
    LitShorts(r->ReglagesNumero, 5);
    r->ReglagesLignes[0] = (int16_t)LitI16();
    r->ReglagesLignes[2] = (int16_t)LitU8();
    r->ReglagesLignes[1] = (int16_t)LitU8();
    r->ReglagesLignes[3] = (int16_t)LitI16();
    LitShorts(r->ReglagesParoles, 7);
    LitShorts(r->ReglagesTablature, 4);
    for (int16_t *liaison : r->ReglagesLiaisons) {
        liaison[1] = (int16_t)LitU8();
        liaison[0] = (int16_t)LitU8();
        LitShorts(liaison + 2, 6);
    }
    LitShorts(r->ReglagesEffets, 2);
    LitShorts(r->ReglagesAccords, 7);
    ReadFontStyle(&r->StyleAccords);
    LitShorts(r->ReglagesTempo, 2);
    LitShorts(r->ReglagesGroupes, 4);
    r->ReglagesSymboles[5] = (int16_t)LitI16();
    // A stored 0 becomes 100.
    if (r->ReglagesSymboles[5] == 0)
        r->ReglagesSymboles[5] = kSymbole6ParDefaut;
    r->ReglagesNotes[2] = (int16_t)LitI16();
    r->ReglagesPortees[6] = (int16_t)LitI16();
    r->ReglagesNotes[3] = (int16_t)LitI16();
    LitShorts(r->FormeLiaison, 3);
    // The first two values decide for all three: 0, 0, 70 becomes 25, 40, 50, while 0, 40, 50 is
    // kept as it is.
    if (r->FormeLiaison[0] == 0 && r->FormeLiaison[1] == 0) {
        r->FormeLiaison[0] = kFormeLiaison1;
        r->FormeLiaison[1] = kFormeLiaison2;
        r->FormeLiaison[2] = kFormeLiaison3;
    }
    LitStyleOptionnel(&r->StyleNumeroCase);
    LitStyleOptionnel(&r->StyleNumero);
    r->ReglagesNotes[4] = (int16_t)LitI16();
    // A stored 0 becomes 2 here, and 6 for the next value.
    if (r->ReglagesNotes[4] == 0)
        r->ReglagesNotes[4] = kNote5ParDefaut;
    r->ReglagesNotes[5] = (int16_t)LitI16();
    if (r->ReglagesNotes[5] == 0)
        r->ReglagesNotes[5] = kNote6ParDefaut;
    r->AncienSoupir = (uint8_t)LitU8();
    r->ReglagesMesures[6] = (int16_t)LitI16();
    if (v > kVersionBatterie)
        LitShorts(r->ReglagesBatterie, 4);
    r->OptionOrthographe = (uint8_t)LitU8();
    // Older blocks wrote 0 for "no value"; from 0x9930 a 0 means no hairpin.
    const int16_t soufflet = (int16_t)LitI16();
    // A negative value is ignored at every version. A 0 read at 0x9900 leaves the thickness
    // already in the record, while at 0x9930 it is stored as 0.
    if (soufflet >= 1 || (soufflet == 0 && v >= kVersionSouffletNul))
        r->ReglagesSoufflets[0] = soufflet;
    if (v > kVersionStyleAccords2)
        ReadFontStyle(&r->StyleAccordsSecond);
    r->ExtendParts = (uint8_t)LitU8();
    // A block without these four values leaves the record's own, for instance the factory 12, 32,
    // 0.
    if (v > kVersionAmbitus) {
        r->StyleTraitAmbitus = LitI16();
        r->ReglagesAmbitus[1] = (int16_t)LitI16();
        r->ReglagesAmbitus[2] = (int16_t)LitI16();
        r->ReglagesAmbitus[0] = (int16_t)LitI16();
    }
    r->ReglagesNotes[6] = (int16_t)LitI16();
    r->optionReservee = (uint8_t)LitU8();
    r->AfficheAmbitus = (uint8_t)LitU8();
    r->OptionBatterie = (uint8_t)LitU8();
    // Read in any case to keep the position; 0 or less leaves the value already in the record.
    const int16_t forme = (int16_t)LitI16();
    if (forme > 0)
        r->ReglagesSoufflets[1] = forme;
    if (LitU8() == kMarqueCouleurs) {
        for (int16_t &couleur : r->CouleursReglages)
            couleur = (int16_t)LitU8();
    } else {
        // The colour bytes are present even without the mark, one per colour, and must be passed
        // over for the hairpin switch to be read from its own byte.
        SauteOctets(sizeof r->CouleursReglages / sizeof r->CouleursReglages[0]);
    }
    // Undoes the inversion: a stored 0 gives 1, any other value gives 0.
    r->OptionSoufflets = (uint8_t)(1 - (LitU8() ? 1 : 0));
    SauteOctets(kZerosFinBloc);
    // Not part of the block, so it is set here; without it CopieReglagesDefautDansPartition would
    // replace a default read from the file with the factory values.
    r->Initialise = 1;
    return true;
}

// ---------------------------------------------------------------------------
// The settings file

static Boolean CheminFichierReglages(char *chemin, size_t taille)
{
    const char *dossier = GetDossierReglages();
    // snprintf returns the length it needed, so a result equal to the buffer size already means a
    // truncated path and counts as failure. Nothing is put between folder and name, so the folder
    // must bring its own separator.
    return dossier != nullptr && (size_t)snprintf(chemin, taille, "%s%s", dossier, kNomFichierReglages) < taille;
}

void LitFichierReglagesGraphiques(void)
{
    // Done first, so that each early return below leaves a complete default.
    InitReglagesGraphiques(&ReglagesGraphiquesDefaut);
    char chemin[kLongueurCheminMax + 1];
    if (!CheminFichierReglages(chemin, sizeof chemin))
        return;
    Handle h = ChargeFichierHandle(chemin);
    if (h == nullptr)
        return;
    if (!OpenHandleFileRead(h)) {
        DisposeHandleMem(h);
        return;
    }
    // Read aside, so that a file cut short leaves the factory values whole.
    ReglagesGraphiques lu = ReglagesGraphiquesDefaut;
    DebutLectureBornee();
    const uint16_t version = (uint16_t)LitU16();
    // The version is a global that the block reader consults, so the previous one is kept and put
    // back once the block is read.
    const uint16_t precedente = SetVersionLecture(version);
    // A file too short to hold even its version is not parsed at all.
    if (!DonneesEpuisees())
        LitReglagesGraphiques(&lu);
    // Taken while the handle is still open for reading, and covers both the version and the block.
    const Boolean complet = !DonneesEpuisees();
    SetVersionLecture(precedente);
    CloseHandleFileRead();
    DisposeHandleMem(h);
    if (complet)
        ReglagesGraphiquesDefaut = lu;
    else
        DebugLog("%s is cut short; the factory graphic setup stays", kNomFichierReglages);
}

Boolean EcritFichierReglagesGraphiques(void)
{
    char chemin[kLongueurCheminMax + 1];
    // Returns without the warning below, whose text needs a complete path.
    if (!CheminFichierReglages(chemin, sizeof chemin))
        return false;
    Boolean ok = false;
    Handle h = NewHandleMem(0, kTagFichierReglages);
    if (h != nullptr && OpenHandleFileWrite(h)) {
        const uint16_t precedente = SetVersionEcriture(0);
        // The version goes first, as LitFichierReglagesGraphiques expects. It is the same global
        // the block writer tests, so the reader will take the same optional branches.
        WriteShort(VersionEcriture);
        EcritReglagesGraphiques(&ReglagesGraphiquesDefaut);
        SetVersionEcriture(precedente);
        // The only check on the writes above, because the block writer always returns true. After
        // an error SauveHandleFichier is not called and an existing file stays as it was.
        ok = !GetFileError();
        CloseHandleFileWrite();
        ok = ok && SauveHandleFichier(chemin, h);
    }
    DisposeHandleMem(h);
    if (!ok)
        RapportAvertissement(true, "Can't open the file '%s' for writing.", chemin);
    return ok;
}

// ---------------------------------------------------------------------------
// Copies

void CopieReglagesDefautDansPartition(ReglagesGraphiques *reglages)
{
    // Covers a score created before the settings file has been read.
    if (!ReglagesGraphiquesDefaut.Initialise)
        InitReglagesGraphiques(&ReglagesGraphiquesDefaut);
    *reglages = ReglagesGraphiquesDefaut;
}

// The two-page and layout views draw as printed.
static Boolean EstModeDeroulant(PartitionHdl partition)
{
    return (*partition)->modeAffichage == 2 || (*partition)->modeAffichage == 3;
}

void CopieReglagesGraphiques(PartitionHdl partition)
{
    ReglagesGraphiquesCourants = (*partition)->reglagesGraphiques;
    // Must follow the copy, which would overwrite the raised values. Going back to another view
    // and copying again brings the score's thinner lines back.
    if (EstModeDeroulant(partition))
        AppliqueEpaisseursMinimales();
}

static void AuMoins(int16_t *valeur, int16_t minimum)
{
    if (*valeur < minimum)
        *valeur = minimum;
}

// Works only on the current copy and only ever raises values, so a second call with the same
// preferences changes nothing.
void AppliqueEpaisseursMinimales(void)
{
    ReglagesGraphiques *r = &ReglagesGraphiquesCourants;
    // The preferences keep the minimum printed thicknesses as real numbers
    // of quarter layout units; the record holds whole units.
    const int16_t minimumHoriz = (int16_t)Prefs.EpaisseurMinimaleLignesPrintHoriz;
    // The cast drops the fraction: 2.9 gives a minimum of 2, and 0.9 gives 0, which leaves every
    // thickness of 0 or more alone.
    const int16_t minimumVert = (int16_t)Prefs.EpaisseurMinimaleLignesPrintVert;
    // With a minimum of 5 the factory 3 becomes 5; with a minimum of 2 it stays 3.
    AuMoins(&r->ReglagesMesures[1], minimumVert);
    AuMoins(&r->ReglagesNotes[1], minimumVert);
    AuMoins(&r->ReglagesLignes[0], minimumHoriz);
    AuMoins(&r->ReglagesLignes[3], minimumHoriz);
    AuMoins(&r->ReglagesParoles[0], minimumHoriz);
    // A 0 there means none, and stays none.
    if (r->ReglagesParoles[1] != 0)
        AuMoins(&r->ReglagesParoles[1], minimumHoriz);
    // All elements are thicknesses here: with a minimum of 3 the factory 3, 3, 3, 2 becomes 3, 3,
    // 3, 3. In the three records that follow only the first element is raised.
    for (int16_t &epaisseur : r->ReglagesTablature)
        AuMoins(&epaisseur, minimumHoriz);
    AuMoins(&r->ReglagesEffets[0], minimumHoriz);
    AuMoins(&r->ReglagesAccords[0], minimumHoriz);
    AuMoins(&r->ReglagesTempo[0], minimumHoriz);
}
