// Staff blocks over the current file. The reader creates the staff first
// (with its kind's defaults), then overwrites the fields the read version
// stores, field by field with the writer's tests; the writer always writes
// the layout of the write version. Counts are bounded by the bytes left and
// lists grow as their records arrive, so a hostile count costs nothing.
#include "BrePorteeNatif.h"

#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreRapports.h"
#include "BREDYNAMICS.h"
#include "BreCodecElements.h"
#include "BreCodecTablature.h"
#include "BreTablature.h"
#include "BreCodecsListesPortee.h"
#include "BreCodecsMesures.h"
#include "BreCodecsPartition.h"
#include "BreCodecsTextes.h"
#include "BreDiagramme.h"
#include "BreDocumentNatif.h"
#include "BreEffetNatif.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "BreLignesTexte.h"
#include "BreLois.h"
#include "BrePartitionNatif.h"
#include "ColorManager.h"
#include "CourbesParam.h"
#include "EncodedStrings.h"
#include "LignesTexte.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "MetriquesPortee.h"
#include "ParamVoix.h"
#include "PisteNumerique.h"
#include "PresetsFx.h"
#include "Portees.h"
#include "SGRAPHIX.h"
#include "TablaturePortee.h"
#include "TableEvth.h"
#include "TempsElements.h"
#include "TonalitesCles.h"
#include "TypesPortees.h"
#include "BreDocumentModele.h"

#include <cstddef>
#include <initializer_list>
#include <math.h>
#include <string.h>

// Format versions at which the layout changes. They are compared as plain unsigned numbers, so
// 0x9630 comes after 0x0964, and a test such as v >= kV0960 also holds for 0x9701 and 0x9930.
// Moving a threshold shifts the position of what follows in files of the versions concerned, so
// reader and writer have to agree on it.
enum {
    kV0203 = 0x0203,
    kV0301 = 0x0301,
    kV0500 = 0x0500,
    kV0511 = 0x0511,
    kV0512 = 0x0512,
    kV0600 = 0x0600,
    kV0610 = 0x0610,
    kV0630 = 0x0630,
    kV0700 = 0x0700,
    kV0730 = 0x0730,
    kV0750 = 0x0750,
    kV0751 = 0x0751,
    kV0770 = 0x0770,
    kV0780 = 0x0780,
    kV0790 = 0x0790,
    kV0800 = 0x0800,
    kV0850 = 0x0850,
    kV0910 = 0x0910,
    kV0920 = 0x0920,
    kV0940 = 0x0940,
    kV0960 = 0x0960,
    kV0961 = 0x0961,
    kV0964 = 0x0964,
    kV9630 = 0x9630,
    kV9631 = 0x9631,
    kV9701 = 0x9701,
    kV9910 = 0x9910,
    kV9930 = 0x9930
};

enum {
    // EcritElements writes this as 0xFFFF and LitElements gets it back as -1 from a signed 16-bit
    // read. A list of 40000 elements is stored as 0xFFFF followed by the i32 40000, while 32767
    // still takes the short form. The lists that go through LitCompteListe have no such escape and
    // refuse a negative count.
    kCompteLong = -1,            // i16 count that announces an i32 count
    kCompteCourtMax = 32767,
    // The kTailleMin sizes are lower bounds used to test a count against the bytes left, not real
    // record sizes. One larger than the smallest record a file can hold would make the reader
    // refuse good files; one that is too small merely weakens the test.
    kTailleMinElement = 12,      // the smallest element record of any version
    kTailleMinMesure = 8,        // bar, clef bytes, styles, smallest key
    kTailleMinTexte = 28,        // four i32, a style and a length
    kTailleMinDiagramme = 16,
    kTailleMinObjet = 16,
    kTailleMinLoi = 16,
    kTailleMinNuance = 16,
    kTailleMinMarqueEffet = 2 + 16 + 1 + kTailleIconeFx + kTailleCouleursFx,
    kStylePrefTablature1 = 3,    // fret numbers and header texts
    kStylePrefTablature2 = 1,
    kTailleNomLigne = 255,
    kTailleNomCharset = 32,
    kReserveAffichage = 28,
    kReserveAffichageAncienne = 32,
    kReserveBlocTardif = 58,
    // Counts the byte that now holds renvoisEnPage: LitFin and EcritFin handle that one by itself,
    // then pass over 25 more. Taking another reserved byte into use means lowering the skip and
    // the zeros together, so that the next block keeps its place.
    kReserveFin = 26,
    kMancheAncienneLongue = 4000,
    kLongueurMaxUnite = 256,
    kEcartHauteurParoles = 24
};

// Tags given to the memory blocks allocated here. Those ending in L mark the scratch records that
// the readers fill and release before returning; the others mark the lists and records that stay
// attached to the staff.
static const OSType kTagElements = TELO_FOURCC('T', '0', '1', '6');
static const OSType kTagMesures = TELO_FOURCC('T', '0', '1', '7');
static const OSType kTagMarquesEffets = TELO_FOURCC('T', 'F', 'x', '1');
static const OSType kTagMarqueEffetLue = TELO_FOURCC('T', 'F', 'x', 'L');
static const OSType kTagTexte = TELO_FOURCC('T', '2', '5', '3');
static const OSType kTagTextes = TELO_FOURCC('T', 'x', 't', 'P');
static const OSType kTagDiagrammes = TELO_FOURCC('T', 'd', 'g', 'P');
static const OSType kTagObjets = TELO_FOURCC('T', 'o', 'g', 'P');
static const OSType kTagLois = TELO_FOURCC('T', 'l', 'o', 'i');
static const OSType kTagLoiLue = TELO_FOURCC('T', 'l', 'o', 'L');
static const OSType kTagNuances = TELO_FOURCC('T', 'd', 'y', 'n');
static const OSType kTagTablature = TELO_FOURCC('t', 'a', 'b', 'l');
static const OSType kTagTablatureLue = TELO_FOURCC('t', 'a', 'b', 'L');

// ---------------------------------------------------------------------------
// Small field codings

static void LitStyle(StyleTexte *style)
{
    StyleTexte s;
    ReadFontStyle(&s);
    *style = s;
}

static void LitNomLigne(char *nom)
{
    // One byte more than the limit given to ReadString. The destination must hold 256 bytes too,
    // since 255 are copied and a terminator is set at index 255.
    char lu[kTailleNomLigne + 1];
    if (!ReadString(lu, kTailleNomLigne))
        SignaleDonneesEpuisees();
    // Files before 0x0920 hold this name in Mac Roman. It is converted in the local buffer, before
    // the copy, so the staff receives UTF-8 whatever the version.
    if (VersionLecture < kV0920)
        MacRomanVersUTF8(lu, kTailleNomLigne);
    memcpy(nom, lu, kTailleNomLigne);
    nom[kTailleNomLigne] = 0;
}

// A colour choice stored as a number of the standard table: in use
// whatever the number, numbers outside 1..255 giving entry 1.
static void LitCouleurNumero(CouleurChoix *c)
{
    // The number is handed to CvtIndexEnRGB as read, and the staff keeps the resulting colour
    // rather than the number. Writing therefore has to search for a table entry again.
    const int32_t n = LitU8();
    c->utilise = 1;
    CvtIndexEnRGB(n, &c->couleur);
}

// Stores the nearest entry of the standard table, so a colour outside the table comes back changed
// from this field alone. From 0x9930 the late block also carries the RGB colours, and those are
// read afterwards and win.
static void EcritCouleurNumero(const CouleurChoix *c)
{
    WriteCar((uint8_t)CvtRGBEnIndexProche(&c->couleur));
}

static uint8_t Bit(uint32_t valeur, int bit) { return (uint8_t)((valeur >> bit) & 1); }

// ---------------------------------------------------------------------------
// First section: header up to the element count

// Text line 2's unit value of the file, brought into 0..256: older files
// store it in ticks, converted with the caller's bar length T either as a
// fraction of the bar (mode 1, T / value) or as whole bars (mode 0).
static void ConvertitUniteLigne2(DefLigneTexte *ligne, uint32_t valeur, uint32_t longueurMesure)
{
    // Before 0x0203 a non-zero value is in ticks; later files are converted only above 256, the
    // largest direct unit. With a bar of 1920 ticks, 480 becomes mode 1 with 1920 / 480 = 4, and
    // 3840 becomes mode 0 with 2 bars. A value equal to the bar gives mode 0 with 1.
    const Boolean aConvertir = VersionLecture < kV0203 ? valeur > 0 : valeur > kLongueurMaxUnite;
    if (aConvertir && longueurMesure > 0) {
        if (valeur < longueurMesure) {
            ligne->valeur32 = 1;
            valeur = longueurMesure / valeur;
        } else {
            ligne->valeur32 = 0;
            valeur = valeur / longueurMesure;
        }
    }
    // The limit applies to converted and unconverted values alike. With a bar length of 0 no
    // division is made, so 480 ends as 256; a value of 1 in a bar of 1920 gives 1920 and is also
    // cut to 256.
    ligne->valeur16 = (int16_t)(valeur > (uint32_t)kLongueurMaxUnite ? (uint32_t)kLongueurMaxUnite : valeur);
}

static void LitAffichageEtLigne2(Portee *p, uint32_t *unite)
{
    if (VersionLecture < kV0750) {
        const int32_t b = LitU8();
        p->affichage1 = b != 0;
        p->affichage5[1] = b != 0 && (b & 2);
        p->affichage5[3] = (uint8_t)(b & 1);
        p->diagrammes1 = Bit((uint32_t)b, 2);
        *unite = (uint32_t)LitU16();
        return;
    }
    p->affichage1 = (uint8_t)LitU8();
    p->affichage5[1] = (uint8_t)LitU8();
    p->affichage5[2] = (uint8_t)LitU8();
    p->affichage5[3] = (uint8_t)LitU8();
    p->diagrammes1 = (uint16_t)LitU8();
    p->diagrammes2[0] = (uint8_t)LitU8();
    p->diagrammes2[1] = (uint8_t)LitU8();
    p->diagrammes3[0] = (uint16_t)LitU16();
    p->diagrammes3[1] = (uint16_t)LitU16();
    // Files before 0x0850 hold this value in units four times as large: a stored 5 becomes 20. The
    // writer puts out the value unscaled, as its layouts are later than that.
    if (VersionLecture < kV0850)
        p->diagrammes3[1] = (uint16_t)(p->diagrammes3[1] * 4);
    if (VersionLecture >= kV9910)
        p->affichage2 = LitU32();
    if (VersionLecture >= kV0850)
        p->affichage3 = (uint8_t)LitU8();
    LitStyle(&p->ligneTexte2.styleB);
    LitStyle(&p->ligneTexte2.styleC);
    p->ligneTexte2Presente = (uint8_t)LitU8();
    p->ligneTexte2.octet2 = (uint8_t)LitU8();
    p->ligneTexte2.valeur32 = LitU8();
    *unite = (uint32_t)LitU16();
    LitNomLigne(p->ligneTexte2.nom);
    LitStyle(&p->ligneTexte2.styleA);
}

// Bar-number settings, then the fretboard identifier and champVoix. Nothing is stored before
// 0x0511 and the defaults of the staff's kind remain. The flag byte is split by bit: 5 sets
// encadre and drapeauExtra and clears apresEntete.
static void LitNumerosEtManche(Portee *p)
{
    if (VersionLecture < kV0511)
        return;
    LitStyle(&p->numerosMesures.styleTexte);
    p->numerosMesures.intervalle = (int16_t)LitU16();
    const int32_t b = LitU8();
    p->numerosMesures.encadre = Bit((uint32_t)b, 0);
    p->numerosMesures.apresEntete = Bit((uint32_t)b, 1);
    p->numerosMesures.drapeauExtra = Bit((uint32_t)b, 2);
    if (VersionLecture >= kV0920) {
        // The value 4000 is replaced by 0 on this path, so a staff just read does not hold 4000
        // when it has come through LitManche. The signed 16-bit form used before 0x0920 is taken
        // as it stands.
        const int32_t manche = LitManche();
        p->identifiantManche = manche == (int32_t)kMancheAncienneLongue ? 0 : manche;
    } else {
        p->identifiantManche = LitI16();
    }
    p->champVoix = (uint16_t)LitU8();
}

// Rows after the kind, the staff record not moving meanwhile (the readers
// called here allocate nothing in it).
static void LitPremiereSection(PorteeHdl portee, uint32_t longueurMesure)
{
    Portee *p = *portee;
    const uint16_t v = VersionLecture;
    // The tests in this method are the file's layout: a field that the read version does not store
    // must consume no byte and keeps its default. Order matters as much as the thresholds, since
    // one field skipped or added displaces the rest of the staff and what comes after it.
    if (v >= kV0940)
        p->identifiant = LitI32();
    if (!ReadStringTexte(p->nom, sizeof p->nom))
        SignaleDonneesEpuisees();
    if (v >= kV0610) {
        LitStyle(&p->styleNom);
        p->modeNom = LitI16();
    }
    if (v >= kV0780) {
        p->positionsNom[0] = (uint16_t)LitU16();
        p->positionsNom[1] = (uint16_t)LitU16();
    }
    if (v >= kV0920) {
        p->drapeauxNom = (uint16_t)LitU16();
        VerifieTexteAffichable(p->nom, (int16_t)p->drapeauxNom);
    }
    if (v >= kV0790) {
        if (!ReadStringTexte(p->nom2, sizeof p->nom2))
            SignaleDonneesEpuisees();
        p->positionsNom2[0] = (uint16_t)LitU16();
        p->positionsNom2[1] = (uint16_t)LitU16();
    }
    if (v >= kV0920) {
        p->drapeauxNom2 = (uint16_t)LitU16();
        VerifieTexteAffichable(p->nom2, (int16_t)p->drapeauxNom2);
        LitStyle(&p->styleNom2);
    } else {
        // The second name had no style of its own before 0x0920, so it takes that of the first.
        // The copy has to come after styleNom has been read, or it would pick up the default
        // style.
        p->styleNom2 = p->styleNom;
    }
    p->octetsNom2[1] = (uint8_t)LitU8();
    p->montree = (uint8_t)LitU8();
    p->indexInstrument = (int16_t)LitI16();
    // Whatever the file says, a chord staff is shown and has no instrument. Both values are read
    // first so that the file position stays right, then replaced.
    if (p->type == kPorteeAccords) {
        p->montree = 1;
        p->indexInstrument = -1;
    }
    if (v >= kV0920)
        p->motSauve = (int16_t)LitI16();
    if (v >= kV0850) {
        // The collection is read into a local and installed through the handle, so no pointer into
        // the staff record is relied on while memory is allocated. The collection received at
        // creation, if there is one, is released before its place is taken.
        Collection extra = nullptr;
        if (!LitCollection(&extra))
            SignaleDonneesEpuisees();
        if ((*portee)->donneesExtra)
            DisposeCollection((*portee)->donneesExtra);
        (*portee)->donneesExtra = extra;
        // Memory calls may move the block behind a handle, so the pointer is taken again before
        // the remaining fields are filled.
        p = *portee;
    }
    if (v >= kV0203) {
        p->cacheeEnModePage = (uint8_t)(LitU8() & 1);
        // From 0x0203 up to 0x0910 a further byte packs two settings, one in each half: 0x35 gives
        // 3 and 5. Before 0x0203 an i16 stands here instead; it is read and dropped to keep the
        // position.
        if (v < kV0910) {
            const int32_t b = LitU8();
            p->anciensReglages[0] = b >> 4;
            p->anciensReglages[1] = b & 0x0F;
        }
    } else {
        LitI16();
    }
    p->numerosMesures.style = (uint32_t)LitU8();
    p->octetPopup = (uint8_t)LitU8();
    const int32_t affichage = LitU8();
    // The byte is judged as a signed number, so 0, 1 and 2 as well as 128 to 255 become 3. Values
    // from 3 to 127 are kept.
    p->affichage5[0] = (uint8_t)((int8_t)affichage <= 2 ? 3 : affichage);
    uint32_t unite = 0;
    LitAffichageEtLigne2(p, &unite);
    // Bit 0 is cleared whatever was stored. This must follow LitAffichageEtLigne2, which loads the
    // whole word from 0x9910 on and would otherwise bring the bit back.
    p->affichage2 &= ~1u;
    LitNumerosEtManche(p);
    p->compte = (uint16_t)LitU16();
    p->metrique3 = (uint16_t)LitU16();
    if (v >= kV0301) {
        p->hauteur = (uint16_t)LitU16();
        p->ligneTexte2.valeurPosition = (uint16_t)LitU16();
    }
    p->taillePortee = (uint16_t)LitU16();
    // Sizes before 0x0511 are in units three times as large, so a stored 24 becomes 72.
    if (v < kV0511)
        p->taillePortee = (uint16_t)(p->taillePortee * 3);
    if (v >= kV0203) {
        LitCouleurNumero(&p->couleurs[1]);
        LitCouleurNumero(&p->couleurs[2]);
        p->modeCouleur = (uint16_t)LitU8();
        LitU8();
        LitCouleurNumero(&p->couleur5);
    }
    // Done last because it may overwrite valeur32, which LitAffichageEtLigne2 fills from the file.
    // When no conversion applies, the stored mode stays.
    ConvertitUniteLigne2(&p->ligneTexte2, unite, longueurMesure);
}

// Writes the kind, which ReadPortee takes before creating the staff, then the fields in the order
// of LitPremiereSection. Apart from the two tests on the write version, the layout is the one the
// reader expects from 0x0940 on, so a field added here needs a version test on both sides.
static void EcritPremiereSection(PorteeHdl portee)
{
    const Portee *p = *portee;
    const uint16_t w = VersionEcriture;
    WriteShort((uint16_t)p->type);
    WriteLong(p->identifiant);
    WriteString(p->nom);
    WriteFontStyle(&p->styleNom);
    WriteShort((uint16_t)p->modeNom);
    WriteShort(p->positionsNom[0]);
    WriteShort(p->positionsNom[1]);
    WriteShort(p->drapeauxNom);
    WriteString(p->nom2);
    WriteShort(p->positionsNom2[0]);
    WriteShort(p->positionsNom2[1]);
    WriteShort(p->drapeauxNom2);
    WriteFontStyle(&p->styleNom2);
    WriteCar(p->octetsNom2[1]);
    WriteCar(p->montree);
    WriteShort((uint16_t)p->indexInstrument);
    WriteShort((uint16_t)p->motSauve);
    WriteCollection(p->donneesExtra);
    // WriteCollection takes a block of its own and may work on memory, so the staff pointer is
    // taken again before it is used further.
    p = *portee;
    WriteCar(p->cacheeEnModePage & 1);
    WriteCar((uint8_t)p->numerosMesures.style);
    WriteCar(p->octetPopup);
    WriteCar(p->affichage5[0]);
    WriteCar(p->affichage1);
    WriteCar(p->affichage5[1]);
    WriteCar(p->affichage5[2]);
    WriteCar(p->affichage5[3]);
    // Before 0x9930 only bit 0 of the setting goes out. A value of 2 is thus written as 0 and a
    // value of 3 as 1.
    WriteCar(w < kV9930 ? (p->diagrammes1 & 1) : (uint8_t)p->diagrammes1);
    WriteCar(p->diagrammes2[0]);
    WriteCar(p->diagrammes2[1]);
    WriteShort(p->diagrammes3[0]);
    WriteShort(p->diagrammes3[1]);
    if (w >= kV9910)
        WriteLong((int32_t)p->affichage2);
    WriteCar(p->affichage3);
    WriteFontStyle(&p->ligneTexte2.styleB);
    WriteFontStyle(&p->ligneTexte2.styleC);
    WriteCar(p->ligneTexte2Presente);
    WriteCar(p->ligneTexte2.octet2);
    WriteCar((uint8_t)p->ligneTexte2.valeur32);
    WriteShort((uint16_t)p->ligneTexte2.valeur16);
    WriteString(p->ligneTexte2.nom);
    WriteFontStyle(&p->ligneTexte2.styleA);
    WriteFontStyle(&p->numerosMesures.styleTexte);
    WriteShort((uint16_t)p->numerosMesures.intervalle);
    WriteCar((uint8_t)((p->numerosMesures.encadre & 1) | (p->numerosMesures.apresEntete & 1) << 1 |
                       (p->numerosMesures.drapeauExtra & 1) << 2));
    EcritManche(p->identifiantManche);
    WriteCar((uint8_t)p->champVoix);
    WriteShort(p->compte);
    WriteShort(p->metrique3);
    // A band raised when the file was opened goes back as it was read.
    WriteShort(p->hauteurLue && p->hauteur == p->hauteurOuverte ? p->hauteurLue : p->hauteur);
    WriteShort(p->ligneTexte2.valeurPosition);
    WriteShort(p->taillePortee);
    EcritCouleurNumero(&p->couleurs[1]);
    EcritCouleurNumero(&p->couleurs[2]);
    WriteCar((uint8_t)p->modeCouleur);
    // Filler for the byte that LitPremiereSection reads and drops between modeCouleur and the last
    // colour.
    WriteCar(0);
    EcritCouleurNumero(&p->couleur5);
}

// ---------------------------------------------------------------------------
// Element list

static Boolean EstObjetFusionnable(int8_t hauteur) { return hauteur <= -3 && hauteur >= -5; }

// Reads the element list, replacing what the staff got at creation. A false return means the staff
// has to be given up. The list and nbElements advance together, so they agree on each way out and
// the staff can be disposed of after a partial read.
static Boolean LitElements(PorteeHdl portee)
{
    int32_t nb = LitI16();
    if (nb == kCompteLong)
        nb = LitI32();
    // The count is tested before memory is reserved: 1000 elements need at least 12000 bytes left.
    // A negative count other than the long-count mark, or a negative i32 after that mark, also
    // ends the reading.
    if (DonneesEpuisees() || nb < 0 || !NombreTientDansFichier(nb, kTailleMinElement)) {
        SignaleDonneesEpuisees();
        return false;
    }
    Handle elements = (*portee)->elements;
    if (!elements) {
        elements = NewHandleMem(0, kTagElements);
        if (!elements)
            return false;
        (*portee)->elements = elements;
    }
    RetailleHandle(elements, 0);
    (*portee)->nbElements = 0;
    int32_t i = 0;
    for (int32_t k = 0; k < nb; k++) {
        EltPortee e;
        memset(&e, 0, sizeof e);
        // Receives the index the element will take in the list, which can lag behind k once two
        // elements have been merged.
        ReadElementPortee(portee, i, &e);
        if (DonneesEpuisees())
            return false;
        if (i > 0) {
            EltPortee *avant = &((EltPortee *)*elements)[i - 1];
            // An element with pitch -5 to -3 replaces the one before it when that one has flag bit
            // 0 set and the same pitch and duration. Two such elements of pitch -4 leave one in
            // the list, the second. Since i does not move, a third can replace it in turn if the
            // second also has the flag.
            if ((avant->drapeaux & 1) && EstObjetFusionnable(e.hauteur) && avant->hauteur == e.hauteur &&
                avant->duree == e.duree) {
                *avant = e;
                continue;
            }
        }
        if (!AjouteEnregistrementHandle(elements, i, &e, sizeof e)) {
            SignaleDonneesEpuisees();
            return false;
        }
        i++;
        (*portee)->nbElements = i;
    }
    TermineEnregistrementsHandle(elements, i, sizeof(EltPortee));
    (*portee)->nbElements = i;
    // Times worked out for an earlier state of the list no longer match the elements, so they are
    // marked out of date from the first one on.
    InvalideTempsElements(portee, 0);
    return true;
}

// Played length of a pitch of the old chord-symbol staff: 25 for pitch 0,
// growing by 2.22 % a step above it.
static float ValeurNoteType4(int32_t hauteur)
{
    // The exponent is hauteur - 1, so pitches 0 and 1 both give 25 and pitch 2 gives about 25.56.
    return hauteur >= 1 ? 25.0f * powf(1.022248561f, (float)(hauteur - 1)) : 25.0f;
}

// Adapts elements to the kind of staff, and must follow a successful LitElements, which guarantees
// that the list exists. The raw pointer into the list holds for the whole loop because nothing in
// it allocates memory.
static void CorrigeElementsSelonType(PorteeHdl portee)
{
    const TypePortee type = (*portee)->type;
    PartitionHdl partition = (*portee)->partition;
    EltPortee *e = (EltPortee *)*(*portee)->elements;
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        if (type == kPorteeBatterie && e[i].hauteur == -2)
            e[i].hauteur = -1;
        if (type == kPorteeAccords && VersionLecture < kV0800 && partition && e[i].hauteur >= 0) {
            // Played lengths are rebuilt from the pitch and the score's tempo: pitch 0 at tempo
            // 120 gives 25 * 120 * 0.01 = 30. Without a score there is no tempo, so the lengths
            // read are left alone.
            e[i].longueurJouee = ValeurNoteType4(e[i].hauteur) * (float)(*partition)->tempo * 0.01f;
            e[i].decalageArpege = 0;
        }
    }
}

static void EcritElements(PorteeHdl portee)
{
    const int32_t nb = (*portee)->elements ? (*portee)->nbElements : 0;
    if (nb > kCompteCourtMax) {
        WriteShort(0xFFFF);
        WriteLong(nb);
    } else {
        WriteShort((uint16_t)nb);
    }
    for (int32_t i = 0; i < nb; i++) {
        // Copied out of the list, so the codec works on a local record and not on a pointer into a
        // block that can move. The attribute table goes along because an element's attributes are
        // kept apart from it.
        const EltPortee e = ((const EltPortee *)*(*portee)->elements)[i];
        WriteElement(&e, (*portee)->attributs, (*portee)->nbAttributs);
    }
}

// ---------------------------------------------------------------------------
// Second section: display settings of text line 1 and the late block

static void LitBlocTardif(Portee *p)
{
    p->etendueActive = (uint8_t)LitU8();
    p->etendueBasse = (uint16_t)LitU8();
    p->etendueHaute = (uint16_t)LitU8();
    // These colours replace those read earlier as table numbers or through the index codec, which
    // is why the late block has to come after them. A file before 0x9930 keeps the table colours.
    for (CouleurChoix &c : p->couleurs)
        ReadCouleurRGB(&c);
    ReadCouleurRGB(&p->couleur5);
    // Entry 3 is stored further on and entry 0 travels in the display bits of the trailer, hence
    // the gaps. EcritBlocTardif uses the same list in the same order.
    for (int k : {1, 2, 4, 5, 6})
        p->blocReglages[k] = (uint8_t)LitU8();
    p->blocValeur = LitU8();
    for (int32_t &valeur : p->blocValeurs)
        valeur = LitI32();
    for (CouleurChoix &c : p->blocCouleurs)
        ReadCouleurRGB(&c);
    p->blocReglages[3] = (uint8_t)LitU8();
    p->affichage4[0] = (uint16_t)LitU8();
    p->affichage4[1] = (uint16_t)LitU8();
    p->affichage4[2] = (uint16_t)LitU16();
    // The third value is held to 12 at most. When it is 1 or less, negative values included, the
    // three are taken as unset and become 2, 4 and 8 together, which also discards the first two
    // bytes read.
    if ((int16_t)p->affichage4[2] > 12)
        p->affichage4[2] = 12;
    if ((int16_t)p->affichage4[2] <= 1) {
        p->affichage4[0] = 2;
        p->affichage4[1] = 4;
        p->affichage4[2] = 8;
    }
    p->finLigneTexte1 = (uint8_t)LitU8();
    SauteOctets(kReserveBlocTardif);
}

static void EcritBlocTardif(const Portee *p)
{
    WriteCar(p->etendueActive);
    WriteCar((uint8_t)p->etendueBasse);
    WriteCar((uint8_t)p->etendueHaute);
    for (const CouleurChoix &c : p->couleurs)
        WriteCouleurRGB(&c);
    WriteCouleurRGB(&p->couleur5);
    for (int k : {1, 2, 4, 5, 6})
        WriteCar(p->blocReglages[k]);
    WriteCar((uint8_t)p->blocValeur);
    for (int32_t valeur : p->blocValeurs)
        WriteLong(valeur);
    for (const CouleurChoix &c : p->blocCouleurs)
        WriteCouleurRGB(&c);
    WriteCar(p->blocReglages[3]);
    WriteCar((uint8_t)p->affichage4[0]);
    WriteCar((uint8_t)p->affichage4[1]);
    WriteShort(p->affichage4[2]);
    WriteCar(p->finLigneTexte1);
    WriteZeros(kReserveBlocTardif);
}

static void LitAffichageLigne1(Portee *p)
{
    const int32_t b = LitU8();
    // Bit 0 and the seven bits above it are separate settings: a byte of 7 gives octet2 = 1 and
    // reglages3[0] = 3.
    p->ligneTexte1.octet2 = (uint8_t)(b & 1);
    p->reglages3[0] = (uint8_t)(b >> 1);
    if (VersionLecture < kV0750) {
        memset(p->couchesDessinees, LitU8(), sizeof p->couchesDessinees);
        return;
    }
    LitNomLigne(p->ligneTexte1.nom);
    LitStyle(&p->ligneTexte1.styleA);
    p->compteNotation = (uint16_t)LitU16();
    if (VersionLecture < kV0960) {
        memset(p->couchesDessinees, LitU8(), sizeof p->couchesDessinees);
        return;
    }
    for (uint8_t &couche : p->couchesDessinees)
        couche = (uint8_t)LitU8();
    // The writer puts modeAffichageNotes here from 0x9630 on, but the value is skipped: LitFin
    // reads the same setting from the trailer, starting with 0x0961.
    LitU8();
    ReadCouleurIndex(&p->couleurs[0]);
    p->ligneTexte2.octet3 = (uint8_t)LitU8();
    p->ligneTexte2.octet4 = (uint8_t)LitU8();
    SauteOctets(kReserveAffichage);
    if (VersionLecture >= kV9930)
        LitBlocTardif(p);
}

static void EcritAffichageLigne1(const Portee *p)
{
    WriteCar((uint8_t)((p->ligneTexte1.octet2 & 1) | (p->reglages3[0] << 1)));
    WriteString(p->ligneTexte1.nom);
    WriteFontStyle(&p->ligneTexte1.styleA);
    WriteShort(p->compteNotation);
    for (uint8_t couche : p->couchesDessinees)
        WriteCar(couche);
    if (VersionEcriture >= kV9630) {
        WriteCar((uint8_t)p->modeAffichageNotes);
        WriteCouleurIndex(&p->couleurs[0]);
        WriteCar(p->ligneTexte2.octet3);
        WriteCar(p->ligneTexte2.octet4);
        WriteZeros(kReserveAffichage);
    } else {
        WriteZeros(kReserveAffichageAncienne);
    }
    if (VersionEcriture >= kV9930)
        EcritBlocTardif(p);
}

// ---------------------------------------------------------------------------
// Lists

// A list count: false, and the data marked as ended, for a negative count
// or one that cannot fit in the bytes left.
static Boolean LitCompteListe(int32_t *nb, int32_t tailleMin)
{
    *nb = LitI16();
    // For a minimum of 28 bytes, a count of 100 passes only with 2800 bytes left. Callers just
    // return on false, as the mark set here is what makes LitSecondeSection refuse the block
    // later.
    if (DonneesEpuisees() || *nb < 0 || !NombreTientDansFichier(*nb, tailleMin)) {
        SignaleDonneesEpuisees();
        return false;
    }
    return true;
}

// Appends a record to a list of the staff, creating the list; false (the
// record dropped) when memory runs out.
static Boolean AjouteALaListe(PorteeHdl portee, Handle Portee::*liste, int16_t Portee::*compte, const void *r,
                              Size taille, OSType tag)
{
    Handle h = (*portee)->*liste;
    if (!h) {
        h = NewHandleMem(0, tag);
        if (!h)
            return false;
        (*portee)->*liste = h;
    }
    const int16_t n = (*portee)->*compte;
    // The staff's counts are 16-bit, so the list stops growing at 32767 records. The caller keeps
    // ownership of what the record points to when false comes back and has to release it.
    if (n == INT16_MAX || !AjouteEnregistrementHandle(h, n, r, taille))
        return false;
    (*portee)->*compte = (int16_t)(n + 1);
    return true;
}

static void TermineListe(PorteeHdl portee, Handle Portee::*liste, int16_t Portee::*compte, Size taille)
{
    if ((*portee)->*liste)
        TermineEnregistrementsHandle((*portee)->*liste, (*portee)->*compte, taille);
}

// Writes a list of the staff: its count, then each record (copied out of
// the packed list) through the list's codec.
template <class T, class Ecrivain>
static void EcritListe(PorteeHdl portee, Handle Portee::*liste, int16_t Portee::*compte, Ecrivain ecrit)
{
    // A staff without the list writes a count of 0 whatever its counter holds, which keeps the
    // count and the records that follow in step.
    const int16_t nb = (*portee)->*liste ? (*portee)->*compte : 0;
    WriteShort((uint16_t)nb);
    for (int16_t k = 0; k < nb; k++) {
        T r;
        memcpy(&r, *((*portee)->*liste) + (Size)k * (Size)sizeof r, sizeof r);
        ecrit(&r);
    }
}

static void LitTextes(PorteeHdl portee)
{
    int32_t nb;
    if (!LitCompteListe(&nb, kTailleMinTexte))
        return;
    for (int32_t k = 0; k < nb && !DonneesEpuisees(); k++) {
        TextePortee item;
        memset(&item, 0, sizeof item);
        // The text comes back as a separate string owned here, and is copied with its terminator
        // into a handle owned by the item. An item whose handle cannot be made is dropped and
        // reading goes on, since its bytes have already been consumed.
        char *texte = ReadTextePortee(&item);
        if (!texte)
            continue;
        const Size n = (Size)strlen(texte) + 1;
        item.texte = NewHandleMem(n, kTagTexte);
        if (item.texte)
            memcpy(*item.texte, texte, (size_t)n);
        DisposeEncodedStr(texte);
        if (item.texte && !AjouteALaListe(portee, &Portee::textes, &Portee::nbTextes, &item, sizeof item, kTagTextes))
            DisposeHandleMem(item.texte);
    }
    TermineListe(portee, &Portee::textes, &Portee::nbTextes, sizeof(TextePortee));
}

// Text items of files that predate the text-line number: with a lyrics line
// every item of a file before 0x0512 is a syllable ("_" became "^"); without
// one no item stays on line 1.
static void CorrigeLignesTextes(PorteeHdl portee)
{
    const Boolean paroles = (*portee)->ligneParolesPresente != 0;
    const Boolean anciennes = paroles && VersionLecture < kV0512;
    Handle textes = (*portee)->textes;
    const int16_t nb = textes ? (*portee)->nbTextes : 0;
    for (int16_t k = 0; k < nb; k++) {
        TextePortee item;
        memcpy(&item, *textes + (Size)k * (Size)sizeof item, sizeof item);
        if (anciennes) {
            item.ligne = 1;
            Handle texte = item.texte;
            // Both characters take a single byte, so the text is changed in place and keeps its
            // length: "A_ve" becomes "A^ve".
            for (char *c = texte ? *texte : nullptr; c && *c; c++)
                if (*c == '_')
                    *c = '^';
        } else if (!paroles && item.ligne == 1) {
            item.ligne = 0;
        }
        memcpy(*textes + (Size)k * (Size)sizeof item, &item, sizeof item);
    }
}

static void LitDiagrammes(PorteeHdl portee)
{
    int32_t nb;
    if (!LitCompteListe(&nb, kTailleMinDiagramme))
        return;
    for (int32_t k = 0; k < nb && !DonneesEpuisees(); k++) {
        DiagrammeAccord d;
        memset(&d, 0, sizeof d);
        ReadAccordPortee(&d);
        if (!DonneesEpuisees())
            AjouteALaListe(portee, &Portee::diagrammes, &Portee::nbDiagrammes, &d, sizeof d, kTagDiagrammes);
    }
    TermineListe(portee, &Portee::diagrammes, &Portee::nbDiagrammes, sizeof(DiagrammeAccord));
}

static void LitObjetsGraphiques(PorteeHdl portee)
{
    int32_t nb;
    if (!LitCompteListe(&nb, kTailleMinObjet))
        return;
    for (int32_t k = 0; k < nb && !DonneesEpuisees(); k++) {
        ObjetGraphique o;
        memset(&o, 0, sizeof o);
        ReadObjetGraphique(&o);
        // The list takes over the data handle of an object it accepts. When the reading ended or
        // the append failed nobody else holds that handle, so it is released here.
        if (DonneesEpuisees() ||
            !AjouteALaListe(portee, &Portee::objetsGraphiques, &Portee::nbObjetsGraphiques, &o, sizeof o, kTagObjets))
            DisposeHandleMem(o.donnees);
    }
    TermineListe(portee, &Portee::objetsGraphiques, &Portee::nbObjetsGraphiques, sizeof(ObjetGraphique));
}

static void LitLois(PorteeHdl portee)
{
    int32_t nb;
    if (!LitCompteListe(&nb, kTailleMinLoi))
        return;
    for (int32_t k = 0; k < nb && !DonneesEpuisees(); k++) {
        // The record is built in a zeroed heap block instead of on the stack and released on each
        // turn; an accepted record has by then been copied into the list.
        Loi *l = (Loi *)NewPtrMemClear(sizeof(Loi), kTagLoiLue);
        if (!l) {
            SignaleDonneesEpuisees();
            break;
        }
        ReadLoi(l);
        if (DonneesEpuisees() ||
            !AjouteALaListe(portee, &Portee::lignesPercussion, &Portee::nbLignesPercussion, l, sizeof *l, kTagLois))
        {
            // The refused record's attribute model may own a marks handle. The handle is copied
            // out byte by byte, as its place in the record need not be aligned for a pointer.
            Handle marques;
            memcpy(&marques, (char *)l + offsetof(Loi, attributsModele) + offsetof(AttributsElement, marques),
                   sizeof marques);
            DisposeHandleMem(marques);
        }
        DisposePtrMem((Ptr)l);
    }
    TermineListe(portee, &Portee::lignesPercussion, &Portee::nbLignesPercussion, sizeof(Loi));
}

// Dynamics; files before 0x0964 keep their vertical range at staff size 72.
static void LitNuances(PorteeHdl portee)
{
    int32_t nb;
    if (!LitCompteListe(&nb, kTailleMinNuance))
        return;
    for (int32_t k = 0; k < nb && !DonneesEpuisees(); k++) {
        DynamiquePortee d;
        memset(&d, 0, sizeof d);
        ReadDynamiquePortee(portee, &d);
        // A record cut short is not added; those before it stay in the list, which is still closed
        // below.
        if (DonneesEpuisees())
            break;
        AjouteALaListe(portee, &Portee::nuances, &Portee::nbNuances, &d, sizeof d, kTagNuances);
    }
    TermineListe(portee, &Portee::nuances, &Portee::nbNuances, sizeof(DynamiquePortee));
}

// Effect marks: whole effect records, each at least its two string
// lengths, extent, shown flag, icon and colour table.
static void LitMarquesEffets(PorteeHdl portee)
{
    const int32_t nb = LitI16();
    if (nb < 0 || !NombreTientDansFichier(nb, kTailleMinMarqueEffet)) {
        SignaleDonneesEpuisees();
        return;
    }
    Handle marques = (*portee)->marquesEffets;
    if (nb > 0 && !marques) {
        marques = NewHandleMem(0, kTagMarquesEffets);
        (*portee)->marquesEffets = marques;
    }
    int16_t n = (*portee)->nbMarquesEffets;
    ObjetFX *marque = (ObjetFX *)NewPtrMemClear(sizeof(ObjetFX), kTagMarqueEffetLue);
    if (!marque && nb > 0)
        SignaleDonneesEpuisees();
    // Records are read even when the list could not be allocated, because the order of the test at
    // the append consumes the bytes first. The append counter stays in a local and reaches the
    // staff after the loop.
    for (int32_t k = 0; marque && k < nb && !DonneesEpuisees(); k++) {
        if (ReadObjetFX(marque) && marques && AjouteEnregistrementHandle(marques, n, marque, sizeof *marque))
            n++;
    }
    DisposePtrMem((Ptr)marque);
    if (marques)
        TermineEnregistrementsHandle(marques, n, sizeof(ObjetFX));
    (*portee)->nbMarquesEffets = n;
}

static void EcritMarquesEffets(PorteeHdl portee)
{
    const Handle marques = (*portee)->marquesEffets;
    int16_t nb = marques ? (*portee)->nbMarquesEffets : 0;
    // The count is held to the number of whole records the handle really contains, so the copy
    // below stays inside the block if the two disagree.
    if (nb > 0 && GetTailleHandle(marques) / (Size)sizeof(ObjetFX) < nb)
        nb = (int16_t)(GetTailleHandle(marques) / (Size)sizeof(ObjetFX));
    WriteShort((uint16_t)(nb < 0 ? 0 : nb));
    ObjetFX marque;
    for (int16_t k = 0; k < nb; k++) {
        memcpy(&marque, *marques + (Size)k * (Size)sizeof(ObjetFX), sizeof marque);
        WriteObjetFX(&marque);
    }
}

// The tablature record. The scratch record holds the defaults of a record
// that older files store only in part; it is installed only with a non-zero
// flag, on kinds that take tablature, and never for the accordion family,
// which this program refuses to load.
static void LitTablatureFichier(PorteeHdl portee)
{
    TablaturePortee *t = (TablaturePortee *)NewPtrMemClear(sizeof(TablaturePortee), kTagTablatureLue);
    if (!t) {
        SignaleDonneesEpuisees();
        return;
    }
    // Defaults go in before the read so that fields absent from older records have usable values.
    // Setting famille to -1 makes a record that names no family fail the test below.
    GetStylePref(kStylePrefTablature1, &t->styles[0]);
    GetStylePref(kStylePrefTablature2, &t->styles[1]);
    t->styles[2] = t->styles[0];
    t->marqueurHarmonica = 1;
    t->famille = -1;
    // Read for every kind of staff, including those that cannot take a tablature, because the
    // record is in the file regardless and its bytes have to be consumed.
    const int32_t drapeau = ReadTablatureOption(t);
    const TypePortee type = (*portee)->type;
    const Boolean admise = type != kPorteeBatterie && type != kPorteeParoles && type != kPorteeGraphique;
    // Accordion records are kept too: their settings are edited and saved
    // like the other families' since the accordion settings dialog exists.
    if (!DonneesEpuisees() && drapeau != 0 && admise && t->famille >= 0) {
        if (!(*portee)->tablature)
            (*portee)->tablature = NewHandleMemClear(sizeof(TablaturePortee), kTagTablature);
        if ((*portee)->tablature) {
            memcpy(*(*portee)->tablature, t, sizeof *t);
            // The routine table is never stored: install the family's.
            InstalleRoutinesTablature(portee, t->famille);
        } else
            SignaleDonneesEpuisees();
    }
    DisposePtrMem((Ptr)t);
    ResetNomsAccordsGeneresEtVue(portee);
}

// ---------------------------------------------------------------------------
// Per-staff bar records

static void LitMesureFichier(PorteeHdl portee, MesurePortee *m)
{
    const uint16_t v = VersionLecture;
    // Fields that the read version does not store, such as cachee before 0x0850 or styleAnnonce
    // before 0x0940, stay at 0.
    memset(m, 0, sizeof *m);
    m->mesure = (int16_t)LitI16();
    m->cle.genre = (uint32_t)LitU8();
    m->cle.reserve[0] = (uint8_t)LitU8();
    m->cle.reserve[1] = (uint8_t)LitU8();
    m->cle.hauteurReference = (int8_t)LitU8();
    if (v >= kV0800)
        m->cle.marqueur = (uint8_t)LitU8();
    if (v >= kV0850)
        m->cle.cachee = (uint16_t)LitU8();
    m->styleEntete = (uint32_t)LitU8();
    if (v >= kV0940)
        m->styleAnnonce = (uint32_t)LitU8();
    m->reglageEntete = (uint16_t)LitU8();
    ReadTonalite(&m->tonalite);
    m->attributs = kPasDAttributs;
    if (v >= kV0960) {
        // The bar refers to its attributes by a slot in the staff's table. The record is read
        // before the slot is taken, so data that end use up no slot, and a bar without a slot
        // keeps kPasDAttributs. The temporary's marks are released in either case.
        if (LitU8() == 1) {
            AttributsElement a;
            memset(&a, 0, sizeof a);
            ReadParamEffet(portee, &a);
            a.proprietaire = -1;
            const int16_t slot = DonneesEpuisees() ? -1 : AlloueAttributsElement(portee);
            if (slot >= 0) {
                RemplaceAttributsElement(portee, slot, &a);
                m->attributs = (uint16_t)slot;
            }
            LibereMarquesAttributs(&a);
        }
        for (uint16_t &c : m->correspondance)
            c = (uint16_t)LitU16();
    } else {
        // Before 0x0960 no table is stored, so the entries map each index to itself: entry 60
        // holds 60.
        for (int k = 0; k < 256; k++)
            m->correspondance[k] = (uint16_t)k;
    }
}

static void EcritMesureFichier(PorteeHdl portee, const MesurePortee *m)
{
    WriteShort((uint16_t)m->mesure);
    WriteCar((uint8_t)m->cle.genre);
    WriteCar(m->cle.reserve[0]);
    WriteCar(m->cle.reserve[1]);
    WriteCar((uint8_t)m->cle.hauteurReference);
    WriteCar(m->cle.marqueur);
    WriteCar((uint8_t)m->cle.cachee);
    WriteCar((uint8_t)m->styleEntete);
    WriteCar((uint8_t)m->styleAnnonce);
    WriteCar((uint8_t)m->reglageEntete);
    WriteTonalite(&m->tonalite);
    // The flag and the record depend on one test: a slot number beyond the table is written as no
    // attributes, and the reader then expects no record.
    const Boolean avecAttributs =
        m->attributs != kPasDAttributs && (*portee)->attributs && m->attributs < (*portee)->nbAttributs;
    WriteCar(avecAttributs ? 1 : 0);
    if (avecAttributs) {
        const AttributsElement a = ((const AttributsElement *)*(*portee)->attributs)[m->attributs];
        WriteParamEffet(&a);
    }
    for (uint16_t c : m->correspondance)
        WriteShort(c);
}

// Replaces the bar records the staff got at creation by those of the file,
// dropping a record whose bar repeats the one before it.
static void LitMesuresFichier(PorteeHdl portee)
{
    const int32_t nb = LitU16();
    if (!NombreTientDansFichier(nb, kTailleMinMesure))
        return;
    // The records made at creation go only once the count has been found plausible; otherwise the
    // staff keeps them. The cached bar is reset along with them, since it would refer to the old
    // list.
    LibereMesuresPortee(portee);
    Handle mesures = NewHandleMemClear(0, kTagMesures);
    if (!mesures) {
        SignaleDonneesEpuisees();
        return;
    }
    (*portee)->mesuresPortee = mesures;
    (*portee)->nbMesuresPortee = 0;
    (*portee)->cacheMesure = -1;
    int32_t n = 0;
    for (int32_t k = 0; k < nb; k++) {
        MesurePortee m;
        LitMesureFichier(portee, &m);
        if (DonneesEpuisees())
            break;
        // Bars 1, 1, 5 leave two records, the first for bar 1 and the one for bar 5. Only
        // neighbours are compared. The dropped record may already have taken an attribute slot in
        // LitMesureFichier, so that slot is given back.
        if (n > 0 && ((const MesurePortee *)*mesures)[n - 1].mesure == m.mesure) {
            if (m.attributs != kPasDAttributs)
                LibereAttributsElement(portee, (int16_t)m.attributs);
            continue;
        }
        if (!AjouteEnregistrementHandle(mesures, n, &m, sizeof m)) {
            SignaleDonneesEpuisees();
            break;
        }
        n++;
        (*portee)->nbMesuresPortee = (int16_t)n;
    }
    TermineEnregistrementsHandle(mesures, n, sizeof(MesurePortee));
}

static void EcritMesuresFichier(PorteeHdl portee)
{
    const int16_t nb = (*portee)->mesuresPortee ? (*portee)->nbMesuresPortee : 0;
    WriteShort((uint16_t)nb);
    for (int16_t k = 0; k < nb; k++) {
        const MesurePortee m = ((const MesurePortee *)*(*portee)->mesuresPortee)[k];
        EcritMesureFichier(portee, &m);
    }
}

// ---------------------------------------------------------------------------
// Trailer

// Display bits of row 37: the meaning of bits 1, 4 and 5 changed with
// version 0x0961.
static void LitBitsAffichage(Portee *p)
{
    // No byte is stored before 0x0850, so fixed values are set and nothing is consumed.
    if (VersionLecture < kV0850) {
        p->pauseMesureEntiere = 1;
        p->modeAffichageNotes = 0;
        p->blocReglages[0] = 0;
        return;
    }
    const uint32_t b = (uint32_t)LitU8();
    p->pauseMesureEntiere = Bit(b, 0);
    p->blocReglages[0] = Bit(b, 2);
    p->reglages5[2] = Bit(b, 3);
    // From 0x0961 a byte of 0x35 sets pauseMesureEntiere, blocReglages[0], drapeauxNotation[0] and
    // reglages5[3]. In earlier files bit 1 selects note mode 2; later ones store the mode in full
    // in the trailer, where LitFin reads it.
    if (VersionLecture >= kV0961) {
        p->drapeauxNotation[0] = Bit(b, 4);
        p->reglages5[3] = Bit(b, 5);
    } else if (b & 2) {
        p->modeAffichageNotes = 2;
    }
}

// Reverse of LitBitsAffichage with the bit meanings of 0x0961. Bit 1 is left at 0, the note mode
// being written elsewhere. A field counts as set for any non-zero value.
static uint8_t BitsAffichage(const Portee *p)
{
    return (uint8_t)((p->pauseMesureEntiere ? 1 : 0) | (p->blocReglages[0] ? 4 : 0) | (p->reglages5[2] ? 8 : 0) |
                     (p->drapeauxNotation[0] ? 16 : 0) | (p->reglages5[3] ? 32 : 0));
}

static void LitNumerosMesuresEtGroupe(Portee *p)
{
    ReglagesNumerosMesures &n = p->numerosMesures;
    n.premiereMesure = (int16_t)LitI16();
    // A first bar number of 0 or below becomes 1, and a negative vertical offset below becomes 0,
    // so the rest of the program gets values in range from older or damaged settings.
    if (n.premiereMesure <= 0)
        n.premiereMesure = 1;
    n.decalage = (int16_t)LitI16();
    n.prefixe = (uint8_t)LitU8();
    n.marquesMesures = (uint8_t)LitU8();
    n.decalageVertical = (int16_t)LitI16();
    if (n.decalageVertical < 0)
        n.decalageVertical = 0;
    p->lienGroupe = (uint8_t)LitU8();
    p->roleGroupe = (uint32_t)LitU8();
}

static void LitLignesEtAffichage(PorteeHdl portee)
{
    Portee *p = *portee;
    const uint16_t v = VersionLecture;
    if (v >= kV0751) {
        LitOctets(p->lignes, sizeof p->lignes);
        p->reglagesLignes[0] = (uint16_t)LitU16();
        p->reglagesLignes[1] = (uint16_t)LitU16();
    }
    if (v >= kV0770) {
        const uint32_t b = (uint32_t)LitU8();
        p->affichageElements[0] = Bit(b, 0);
        p->affichageElements[1] = Bit(b, 1);
        p->affichageElements[2] = (uint8_t)LitU8();
        LitBitsAffichage(p);
        p->modeLignes = (uint16_t)LitU8();
        p->drapeauxNotation[1] = (uint8_t)LitU8();
        p->drapeauxNotation[2] = (uint8_t)LitU8();
    }
    if (v >= kV0800) {
        p->drapeauxNotation[3] = (uint8_t)LitU8();
        p->marqueur = -2;
        if (!ReadString(p->nomCharset, kTailleNomCharset))
            SignaleDonneesEpuisees();
        // Returning here leaves the curves from creation in place instead of reading a curve block
        // from data that have ended.
        if (DonneesEpuisees())
            return;
        // The new curves are read before the old ones are released, and installed through the
        // handle because the allocation may have moved the staff record. The pointer p is not used
        // after this.
        Handle courbes = LitCourbesParam();
        DisposeCourbesParam(portee);
        (*portee)->courbes = courbes;
    }
}

static void LitReglagesEspacements(Portee *p)
{
    const uint32_t lignes = (uint32_t)LitU8();
    p->reglages4[0] = Bit(lignes, 0);
    // Stored inverted: a set bit 1 means 0 in the field. A byte of 0 gives 1 and a byte of 2 gives
    // 0, and the writer sets the bit when the field is 0.
    p->reglages4[1] = (uint8_t)((lignes >> 1) ^ 1);
    const uint32_t reglages = (uint32_t)LitU8();
    p->reglages5[0] = Bit(reglages, 0);
    p->reglages5[1] = (uint8_t)((reglages >> 1) & 3);
    p->ligneTexte2.octet1 = (uint8_t)LitU8();
    p->octetsNom2[0] = (uint8_t)LitU8();
    // Stored plus one so that 0 can mean unset: a byte of 0 gives the default 25, and 26 gives 25
    // as well. The writer adds the one back.
    const int8_t premier = (int8_t)(LitU8() - 1);
    p->espacements[0] = (uint8_t)(premier < 0 ? 25 : premier);
    // The low five bits and the high three bits hold two spacings, limited to 31 and 7. A byte of
    // 204 gives 12 and 6, which are also the defaults used when the byte is 0.
    const uint32_t suivants = (uint32_t)LitU8();
    p->espacements[1] = (uint8_t)(suivants & 0x1F);
    p->espacements[2] = (uint8_t)(suivants >> 5);
    if (suivants == 0) {
        p->espacements[1] = 12;
        p->espacements[2] = 6;
    }
}

// Singer settings; the singer itself is loaded by the singing layer when
// the staff is sung in a document that is not being read quietly.
static void LitChanteur(PorteeHdl portee)
{
    // The settings are filled in a copy and put back in one go, so strings and values are read
    // without holding a pointer into the staff.
    ReglagesChanteur c = (*portee)->chanteur;
    c.actif = (uint8_t)LitU8();
    if (!ReadString(c.nom1, sizeof c.nom1))
        SignaleDonneesEpuisees();
    c.mode = (uint8_t)LitU16();
    if (!ReadString(c.nom2, sizeof c.nom2))
        SignaleDonneesEpuisees();
    for (int16_t &valeur : c.valeurs)
        valeur = (int16_t)LitU16();
    (*portee)->chanteur = c;
    PartitionHdl partition = (*portee)->partition;
    DocumentModele *doc = partition ? (*partition)->document : nullptr;
    // Loading needs complete data, an active singer, a lyrics staff and a document that is not
    // silent. A staff read on its own has no score, hence no document, and so loads nothing.
    if (!DonneesEpuisees() && c.actif && (*portee)->type == kPorteeParoles && doc && !doc->natif.silencieux) {
        if (partition)
            PrepareChantPortee(portee);
        ChargeChanteurPortee(c.mode, c.nom1, c.nom2, c.valeurs[0]);
    }
}

static void EcritChanteur(const Portee *p)
{
    WriteCar(p->chanteur.actif);
    WriteString(p->chanteur.nom1);
    WriteShort(p->chanteur.mode);
    WriteString(p->chanteur.nom2);
    for (int16_t valeur : p->chanteur.valeurs)
        WriteShort((uint16_t)valeur);
}

static void LitFin(PorteeHdl portee)
{
    const uint16_t v = VersionLecture;
    Portee *p = *portee;
    if (v >= kV0940) {
        // The writer stores these two settings as sign-extended 16-bit values, high byte first.
        // The reader skips the high byte and keeps the low one: -2 is stored as FF FE and FE is
        // taken.
        LitU8();
        p->reglages3[1] = (uint8_t)LitU8();
        LitU8();
        p->espacements[3] = (uint8_t)LitU8();
    }
    if (v < kV0960)
        return;
    p->valeur0960 = LitU32();
    const int32_t mode = LitU8();
    if (v >= kV0961)
        p->modeAffichageNotes = mode;
    // Both bytes are present from 0x0960 but are kept from 0x9631 on; for versions in between they
    // are read merely to hold the position.
    const int32_t reglage = LitU8();
    const int32_t octet = LitU8();
    if (v >= kV9631) {
        p->reglage9631 = (uint16_t)reglage;
        p->reglage2 = (uint8_t)octet;
    }
    if (v >= kV9701)
        p->drapeauxGeometrie[0] = (uint8_t)LitU8();
    // A chord list announced by the flag is read in full whatever the version, as its length is
    // known only by reading it. It is attached to the staff from 0x9701 on and released otherwise.
    if (LitU8() != 0 && !DonneesEpuisees()) {
        Handle accords = LitListeAccordsGuitare();
        if (v >= kV9701 && accords) {
            DisposeHandleMem((*portee)->optionsDiagrammes);
            (*portee)->optionsDiagrammes = accords;
        } else {
            DisposeHandleMem(accords);
        }
    }
    // Reading the chord list allocates memory, so the staff pointer is taken again.
    p = *portee;
    p->affichage5[4] = (uint8_t)LitU8();
    p->reglageAffichage = (uint8_t)LitU8();
    if (v >= kV9910)
        LitChanteur(portee);
    // The first reserved byte keeps the marks flag (bit 0): the staff shows
    // the jump marks on a page whose systems do not show them on every
    // staff. Older writers leave it 0, older readers skip it.
    (*portee)->renvoisEnPage = (uint8_t)(LitU8() & 1);
    SauteOctets(kReserveFin - 1);
}

static Boolean AvecOptionsDiagrammes(PorteeHdl portee)
{
    Handle accords = (*portee)->optionsDiagrammes;
    // The handle must hold at least one whole record. The result decides both the flag byte and
    // the presence of the list in EcritFin, so it is worked out once and used for the two.
    return VersionEcriture >= kV9701 && accords && GetTailleHandle(accords) >= (Size)sizeof(AccordGuitare);
}

static void EcritFin(PorteeHdl portee)
{
    const Portee *p = *portee;
    WriteShort((uint16_t)(int16_t)(int8_t)p->reglages3[1]);
    WriteShort((uint16_t)(int16_t)(int8_t)p->espacements[3]);
    WriteLong((int32_t)p->valeur0960);
    WriteCar(VersionEcriture >= kV0961 ? (uint8_t)p->modeAffichageNotes : 0);
    WriteCar((uint8_t)p->reglage9631);
    WriteCar(p->reglage2);
    if (VersionEcriture >= kV9701)
        WriteCar(p->drapeauxGeometrie[0]);
    const Boolean accords = AvecOptionsDiagrammes(portee);
    WriteCar(accords ? 1 : 0);
    if (accords)
        WriteListeAccordsFiltree((*portee)->optionsDiagrammes, -1);
    p = *portee;
    WriteCar(p->affichage5[4]);
    WriteCar(p->reglageAffichage);
    if (VersionEcriture >= kV9910)
        EcritChanteur(p);
    WriteCar((*portee)->renvoisEnPage ? 1 : 0);
    WriteZeros(kReserveFin - 1);
}

// ---------------------------------------------------------------------------
// The whole second section

// Reads everything after the element list; false when the block must be
// refused (data that end, or a digital track that cannot be read).
static Boolean LitSecondeSection(PorteeHdl portee, Boolean graphiques)
{
    // The stored order is not the order of the version numbers: effect marks, added with 0x0630,
    // come before the bar records, added with 0x0610. Each part must be read in its place under
    // its own test, or the following ones start at the wrong byte.
    const uint16_t v = VersionLecture;
    LitAffichageLigne1(*portee);
    LitTextes(portee);
    LitStyle(&(*portee)->styleTextes);
    LitDiagrammes(portee);
    // Nothing in the block says whether graphic objects are present, so the caller has to know.
    // EcritSecondeSection writes the list in all cases, even when it is empty.
    if (graphiques)
        LitObjetsGraphiques(portee);
    if (DonneesEpuisees())
        return false;
    LitTablatureFichier(portee);
    if (DonneesEpuisees())
        return false;
    Portee *p = *portee;
    // Files before 0x0500 end here. The lyrics are placed 24 below the band's height, so a height
    // of 60 gives 84, and true is returned because the block is complete.
    if (v < kV0500) {
        p->ligneTexte1.valeurPosition = (uint16_t)(p->hauteur + kEcartHauteurParoles);
        return true;
    }
    p->ligneParolesPresente = (uint8_t)LitU8();
    CorrigeLignesTextes(portee);
    p = *portee;
    if (v >= kV0512)
        LitStyle(&p->ligneTexte1.styleB);
    else
        p->ligneTexte1.styleB = p->styleTextes;
    // Three cases: read from 0x0750, copied from the general text style before 0x0512, and left as
    // created for the versions in between.
    if (v >= kV0750)
        LitStyle(&p->ligneTexte1.styleC);
    else if (v < kV0512)
        p->ligneTexte1.styleC = p->styleTextes;
    if (v >= kV0600)
        p->ligneTexte1.octet1 = (uint8_t)LitU8();
    p->ligneTexte1.drapeau = (uint8_t)LitU8();
    p->ligneTexte1.valeurPosition = (uint16_t)LitU16();
    if (v >= kV0600)
        LitLois(portee);
    if (v >= kV0610)
        LitNuances(portee);
    if (v >= kV0630)
        LitMarquesEffets(portee);
    if (v >= kV0610)
        LitMesuresFichier(portee);
    if (DonneesEpuisees())
        return false;
    LitNumerosMesuresEtGroupe(*portee);
    if (v >= kV0700 && (*portee)->type == kPortePisteAudio) {
        PartitionHdl partition = (*portee)->partition;
        DocumentModele *doc = partition ? (*partition)->document : nullptr;
        // This is the one part whose own failure refuses the staff, even when the data have not
        // ended.
        if (!LitPisteNumerique(portee, doc ? doc->natif.silencieux : 0))
            return false;
    }
    LitLignesEtAffichage(portee);
    LitReglagesEspacements(*portee);
    if (v >= kV0730)
        LitParamVoixPortee(portee);
    else
        (*portee)->chantee = IsPorteeChantee(portee);
    if (v >= kV0910 && !DonneesEpuisees()) {
        // The staff's present table is passed in, and the field is changed only when the reading
        // succeeds, so a failure leaves the previous handle in place.
        Handle table = (*portee)->tableEvth;
        if (LitTableEvth(&table))
            (*portee)->tableEvth = table;
    }
    if (!DonneesEpuisees())
        LitFin(portee);
    return !DonneesEpuisees();
}

// Follows LitSecondeSection part by part. The result is 1 unless the staff is an audio track,
// where EcritPisteNumerique decides it; a failure there does not stop the writing, so the fields
// after the track are still put out. Ordinary file errors are picked up by WritePortee.
static int32_t EcritSecondeSection(PorteeHdl portee, int32_t drapeauPiste)
{
    EcritAffichageLigne1(*portee);
    EcritListe<TextePortee>(portee, &Portee::textes, &Portee::nbTextes, WriteTextePortee);
    WriteFontStyle(&(*portee)->styleTextes);
    EcritListe<DiagrammeAccord>(portee, &Portee::diagrammes, &Portee::nbDiagrammes, WriteAccordPortee);
    EcritListe<ObjetGraphique>(portee, &Portee::objetsGraphiques, &Portee::nbObjetsGraphiques, WriteObjetGraphique);
    WriteTablatureDePortee(portee);
    const Portee *p = *portee;
    WriteCar(p->ligneParolesPresente);
    WriteFontStyle(&p->ligneTexte1.styleB);
    WriteFontStyle(&p->ligneTexte1.styleC);
    WriteCar(p->ligneTexte1.octet1);
    WriteCar(p->ligneTexte1.drapeau);
    WriteShort(p->ligneTexte1.valeurPosition);
    EcritListe<Loi>(portee, &Portee::lignesPercussion, &Portee::nbLignesPercussion, WriteLoi);
    // Dynamics need the staff as well as the record, as their reader does, so a lambda supplies it
    // to the generic list writer.
    EcritListe<DynamiquePortee>(portee, &Portee::nuances, &Portee::nbNuances,
                                [portee](const DynamiquePortee *d) { WriteDynamiquePortee(portee, d); });
    EcritMarquesEffets(portee);
    EcritMesuresFichier(portee);
    p = *portee;
    const ReglagesNumerosMesures &n = p->numerosMesures;
    WriteShort((uint16_t)n.premiereMesure);
    WriteShort((uint16_t)n.decalage);
    WriteCar(n.prefixe);
    WriteCar(n.marquesMesures);
    WriteShort((uint16_t)n.decalageVertical);
    WriteCar(p->lienGroupe);
    WriteCar((uint8_t)p->roleGroupe);
    int32_t resultat = 1;
    if ((*portee)->type == kPortePisteAudio)
        resultat = EcritPisteNumerique(portee, drapeauPiste);
    // The track writer may have moved memory, so the staff pointer is taken again; the same is
    // done after the curves.
    p = *portee;
    WriteBlock(p->lignes, sizeof p->lignes);
    WriteShort(p->reglagesLignes[0]);
    WriteShort(p->reglagesLignes[1]);
    WriteCar((uint8_t)((p->affichageElements[0] & 1) | (p->affichageElements[1] & 1) << 1));
    WriteCar(p->affichageElements[2]);
    WriteCar(BitsAffichage(p));
    WriteCar((uint8_t)p->modeLignes);
    WriteCar(p->drapeauxNotation[1]);
    WriteCar(p->drapeauxNotation[2]);
    WriteCar(p->drapeauxNotation[3]);
    WriteString(p->nomCharset);
    EcritCourbesParam((*portee)->courbes);
    p = *portee;
    WriteCar((uint8_t)((p->reglages4[0] & 1) | (p->reglages4[1] == 0 ? 2 : 0)));
    WriteCar((uint8_t)((p->reglages5[0] & 1) | (p->reglages5[1] & 3) << 1));
    WriteCar(p->ligneTexte2.octet1);
    WriteCar(p->octetsNom2[0]);
    WriteCar((uint8_t)(p->espacements[0] + 1));
    WriteCar((uint8_t)((p->espacements[1] & 0x1F) | p->espacements[2] << 5));
    EcritParamVoixPortee(portee);
    EcritTableEvthPortee(portee);
    EcritFin(portee);
    return resultat;
}

// ---------------------------------------------------------------------------
// Entry points

// The kind of the file and the clef it implies: before 0x0610 kinds 1, 5
// and 6 were standard staves with an F clef, a C clef and a C clef one line
// lower.
static TypePortee TypeEtCleLus(int32_t type, Cle *cle)
{
    // Clef 1 is the starting point and stays for current files. An old kind 1 gives clef 2 on a
    // standard staff; kinds 5 and 6 give clef 3, with reserve[0] at 0 and 1.
    InitEnteteEtatPortee(1, cle);
    if (VersionLecture < kV0610) {
        if (type == 1) {
            InitEnteteEtatPortee(2, cle);
            type = kPorteeStandard;
        } else if (type == 5 || type == 6) {
            InitEnteteEtatPortee(3, cle);
            cle->reserve[0] = type == 6 ? 1 : 0;
            type = kPorteeStandard;
        }
    }
    // Graphic staves are loaded as standard ones at any version, so that kind is not passed on to
    // the creation of the staff.
    if (type == kPorteeGraphique)
        type = kPorteeStandard;
    return (TypePortee)type;
}

// With a score, the staff is created inside it. Without one, an isolated staff is made and given
// its kind here, and it is disposed of if either step fails, so the caller gets a complete staff
// or null.
static PorteeHdl CreePorteeLue(PartitionHdl partition, TypePortee type)
{
    if (partition)
        return CreePortee(partition, type, 1, false);
    PorteeHdl portee = NouvellePorteeIsolee();
    if (!portee)
        return nullptr;
    if (!InitialisePortee(nullptr, portee, type, 1) || !InstalleTypePortee(portee, type)) {
        DisposePortee(portee);
        return nullptr;
    }
    return portee;
}

static void AbandonnePorteeLue(PartitionHdl partition, PorteeHdl portee)
{
    // The mark is set first so that callers stop reading even when the cause was memory and not
    // the end of the file. A staff in a score is removed through the score, which knows its index;
    // an isolated one is simply disposed of.
    SignaleDonneesEpuisees();
    if (partition)
        SupprimePortee(partition, (*portee)->index, 0);
    else
        DisposePortee(portee);
}

// Reads one staff block and returns the staff, attached to `partition` when there is one, or null
// with the data marked as ended. The kind must be read first because creation sets the defaults on
// which the two sections then build. Derived values are worked out once both sections are in.
PorteeHdl ReadPortee(PartitionHdl partition, Boolean graphiques, uint32_t longueurMesure)
{
    Cle cle;
    const TypePortee type = TypeEtCleLus(LitI16(), &cle);
    if (DonneesEpuisees())
        return nullptr;
    PorteeHdl portee = CreePorteeLue(partition, type);
    if (!portee) {
        RapportIncoherence("Read portee: Plus de place memoire");
        SignaleDonneesEpuisees();
        return nullptr;
    }
    // The reference pitch depends on the clef just chosen and must be set before the clef goes
    // into bar 0. From 0x0610 the file's own bar records normally replace this one later; earlier
    // files have nothing else to give the clef.
    cle.hauteurReference = CalculeHauteurReferenceCle(&cle);
    SetTonalitePortee(partition, portee, 0, &cle, 0);

    LitPremiereSection(portee, longueurMesure);
    if (DonneesEpuisees() || !LitElements(portee)) {
        RapportIncoherence("Read error: unexpected end of file on ReadPortee");
        AbandonnePorteeLue(partition, portee);
        return nullptr;
    }
    // Comes between the two sections because it works from the elements alone and from the tempo
    // of the score.
    CorrigeElementsSelonType(portee);
    if (!LitSecondeSection(portee, graphiques)) {
        AbandonnePorteeLue(partition, portee);
        return nullptr;
    }
    // The diagrams find their fingerings once the staff's own list is in.
    RecaleAccordsDiagrammes(portee);
    // The verse rows are measured, never stored: they are known before the
    // base line is placed, since the rows under the lines share the band.
    for (int16_t ligne = 1; ligne <= 2; ligne++)
        if (GetBlocAffichageOptionnel(portee, ligne))
            CalculeTaillesTextesLigne(portee, ligne);
    // Working out the lines' place also puts the lyrics under them; a
    // lyrics line given a place of its own goes back there. Before 0x0500
    // the stored place is only the band's height plus a gap.
    const uint16_t placeParoles = (*portee)->ligneTexte1.valeurPosition;
    CalculeLigneBasePorteeLue(portee);
    (*portee)->ligneTexte1.valeurPosition = placeParoles;
    if (VersionLecture >= kV0500)
        RestaurePositionParolesPortee(portee);
    AjusteHauteurMinimalePortee(portee);
    return portee;
}

// The result combines two sources: a file error met at any point gives 0, and otherwise the value
// comes from the audio track writer, or is 1 for other kinds. Errors are not tested between the
// parts, so the whole block is gone through even after one.
int32_t WritePortee(PorteeHdl portee, int32_t drapeauPiste)
{
    EcritPremiereSection(portee);
    EcritElements(portee);
    const int32_t resultat = EcritSecondeSection(portee, drapeauPiste);
    return GetFileError() ? 0 : resultat;
}
