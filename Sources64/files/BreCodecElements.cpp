// Element, attachment and mark records over the current file. Records are
// packed: 16- and 32-bit values inside byte arrays of a record are moved
// with memcpy in host order. Reads of counts are bounded by the bytes left
// and lists grow only as their records arrive.
#include "BreCodecElements.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreRapports.h"
#include "BreCodecsTextes.h"
#include "BreDocumentNatif.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "BreLiaison.h"
#include "Memory.h"
#include "Portees.h"
#include "Resources.h"
#include "SMARQUES.h"
#include "TempsElements.h"

#include <initializer_list>
#include <string.h>

// Converts notes, their attachment records and their marks between the current file and memory,
// for many file versions. VersionLecture and VersionEcriture decide which fields exist and how
// wide they are; they compare as plain numbers, so 0x0963 comes before 0x9630. ReadElementPortee
// and ReadElementLibre go through LitElement, which calls ReadParamEffet for an attachment, and
// that in turn reads marks, figures, slur and beam; WriteElement goes down the same way. The order
// of the calls is the file format, so a change on one side needs its twin on the other. Readers
// return 1 even on a short file, and DonneesEpuisees tells of the failure.
enum {
    kV0203 = 0x0203,
    kV0300 = 0x0300,
    kV0301 = 0x0301,
    kV0320 = 0x0320,
    kV0500 = 0x0500,
    kV0512 = 0x0512,
    kV0600 = 0x0600,
    kV0610 = 0x0610,
    kV0750 = 0x0750,
    kV0770 = 0x0770,
    kV0790 = 0x0790,
    kV0800 = 0x0800,
    kV0850 = 0x0850,
    kV0900 = 0x0900,
    kV0910 = 0x0910,
    kV0914 = 0x0914,
    kV0920 = 0x0920,
    kV0940 = 0x0940,
    kV0960 = 0x0960,
    kV0963 = 0x0963,
    kV9630 = 0x9630,
    kV9804 = 0x9804,
    kV9820 = 0x9820,
    kV9901 = 0x9901,
    kV9930 = 0x9930,
    kV9940 = 0x9940
};

enum {
    kTicksAncienneUnite = 420,   // duration unit of files before 0x0320
    kLongueurAbsente = 65535,    // stored played length meaning "none"
    kArpegeAncienAbsent = 255,
    kNbChiffresAnciens = 10,
    kNbMarquesAnciennes = 10,
    kNbReservesAttribut = 11,
    kTailleTexteMarque = 512,
    kTailleTexteCourtMarque = 128,
    kTailleNomPoliceMarque = 254,
    kTailleMinMarque = 5,        // kind, placement, b, active, stem side
    kMaxParametre = 32767,
    kGenreAllongement1 = 49,
    kGenreAllongement2 = 50,
    kGenreTexte = 99,
    kGenreTexte2 = 100,
    kGenreGraphique = 106,
    kGenreParametrique = 110,
    kGenreTexte3 = 112,
    kOrdreLiaisonAncien = 65536  // staff index weight of an old link number
};

static const OSType kTagMarques = TELO_FOURCC('t', 'm', 'r', 'k');

// Old microtonal mark kinds and the symbols that replace them.
static const struct {
    uint16_t ancien;
    uint16_t symbole;
} kMarquesMicrotonales[] = {{81, 1350}, {80, 1351}, {77, 1353}, {78, 1354}, {79, 1355}, {82, 1357}};

// Kinds outside the table pass through unchanged: 81 becomes 1350, while 12 stays 12.
static uint16_t SymboleAncienneMarque(uint16_t genre)
{
    for (const auto &m : kMarquesMicrotonales)
        if (m.ancien == genre)
            return m.symbole;
    return genre;
}

// The exact inverse of SymboleAncienneMarque, since no kind or symbol appears twice in the table.
// Both EcritMarque and DeviationMarques rely on it to get the old number back.
static uint16_t AncienneMarqueSymbole(uint16_t genre)
{
    for (const auto &m : kMarquesMicrotonales)
        if (m.symbole == genre)
            return m.ancien;
    return genre;
}

static float FloatDeBits(uint32_t bits)
{
    float f;
    // Copies the bit pattern instead of converting the number: 0x3F800000 gives 1.0.
    memcpy(&f, &bits, sizeof f);
    return f;
}

// Converting a float outside the target range is undefined in C++, so the ends are clamped first.
// The first test is written as a negation so that NaN falls into it and gives 0. Other values lose
// their fraction toward zero: 99.9 gives 99 and -1.7 gives -1.
static int16_t Tronque16(float f)
{
    if (!(f > -32768.0f))
        return f != f ? 0 : -32768;
    if (f > 32767.0f)
        return 32767;
    return (int16_t)f;
}

static void EcritFlottantSelonVersion(float f)
{
    // LitLongueurJouee and LitDecalageArpege switch to floats at this same version; the three
    // tests must stay equal.
    if (VersionEcriture >= kV9930)
        WriteFloat(f);
    else
        WriteShort(Tronque16(f));
}

// Goes through memcpy because the address lies inside a byte array and need not be aligned for a
// 16-bit access.
static uint16_t Lit16Memoire(const uint8_t *p)
{
    uint16_t v;
    memcpy(&v, p, sizeof v);
    return v;
}

static void Ecrit16Memoire(uint8_t *p, uint16_t v) { memcpy(p, &v, sizeof v); }

// A text field that may fill its buffer without a terminator.
static void EcritTexteBorne(const char *texte, size_t taille)
{
    char tampon[kTailleTexteMarque + 1];
    // strnlen stops at the field's size, so a field filled to its last byte is read without
    // running into the next one. The local copy then supplies the terminator.
    size_t n = strnlen(texte, taille);
    if (n >= sizeof tampon)
        n = sizeof tampon - 1;
    memcpy(tampon, texte, n);
    tampon[n] = 0;
    WriteString(tampon);
}

static void LitTexte(char *buffer, int32_t taille)
{
    // The failure is signalled rather than returned; callers find it through DonneesEpuisees and
    // drop what they were building.
    if (!ReadStringTexte(buffer, taille))
        SignaleDonneesEpuisees();
}

// ---------------------------------------------------------------------------
// Marks

static Boolean GenreAvecTexte(uint16_t genre)
{
    return genre == kGenreTexte || genre == kGenreTexte2 || genre == kGenreTexte3;
}

// The stored text of the data area is read for every kind up to 0x9804 and
// for the text kinds after it. The writer follows the same rule, so that a
// kind-112 mark saved in a version between 0x9804 and 0x9901 reads back.
static Boolean TexteMarqueStocke(uint16_t genre, uint16_t version)
{
    return version <= kV9804 || GenreAvecTexte(genre);
}

static void LitPoliceMarque(MarqueElement *m)
{
    m->police = (uint16_t)LitU16();
    // Number 0 has no name after it, and EcritMarque leaves the name out under the same condition.
    // For other numbers the name must be consumed, or the fields that follow would be read from
    // the wrong place.
    if (m->police == 0)
        return;
    char nom[kTailleNomPoliceMarque];
    if (!ReadString(nom, sizeof nom)) {
        SignaleDonneesEpuisees();
        return;
    }
    m->police = (uint16_t)ResoutPoliceStockee((int16_t)m->police, nom);
}

// Reads one mark, leaving early for versions that stored fewer fields. The caller must test
// DonneesEpuisees before keeping the result, as nothing here reports a short read.
static void LitMarque(MarqueElement *m)
{
    const uint16_t genre = (uint16_t)(VersionLecture >= kV9940 ? LitU16() : LitU8());
    // Fields that older files do not store keep the creation values.
    InitMarque(m, SymboleAncienneMarque(genre));
    m->placement = (uint8_t)LitU8();
    m->octetA = VersionLecture >= kV0512 ? (uint8_t)LitU8() : 0;
    m->octetB = (uint8_t)LitU8();
    m->active = (uint8_t)LitU8();
    m->coteHampe = (uint8_t)LitU8();
    // Before 0x0512 the placement byte just read gives way to the one GetStyleAncienneMarque finds
    // for the kind; a negative answer keeps the stored byte.
    if (VersionLecture < kV0512) {
        const int16_t placement = GetStyleAncienneMarque(m->genre);
        if (placement >= 0)
            m->placement = (uint8_t)placement;
    }
    if (VersionLecture < kV0790)
        return;
    LitPoliceMarque(m);
    // Stored in 16 bits but held in 8: the high byte is read to stay in step with the file and
    // then dropped.
    m->octets3[0] = (uint8_t)LitU16();
    m->octets3[1] = (uint8_t)LitU16();
    m->valeur = (uint16_t)LitU16();
    const Boolean texte = TexteMarqueStocke(m->genre, VersionLecture);
    if (texte)
        LitTexte((char *)m->donnees, kTailleTexteMarque);
    if (VersionLecture < kV0920)
        return;
    m->drapeauTexte = (uint16_t)LitU16();
    // The check needs drapeauTexte, which the file stores after the text, so it cannot be made
    // when the text is read.
    if (texte && !DonneesEpuisees())
        VerifieTexteAffichable((const char *)m->donnees, (int16_t)m->drapeauTexte);
    m->creation = (uint8_t)LitU8();
    if (VersionLecture >= kV0960) {
        // These two kinds keep binary values in the first bytes of donnees. They must be read
        // after the text, because up to 0x9804 a text is stored for every kind and lands in the
        // same bytes.
        if (m->genre == kGenreGraphique) {
            const uint32_t id = LitU32();
            const uint32_t suite = LitU32();
            memcpy(&m->donnees[0], &id, 4);
            memcpy(&m->donnees[4], &suite, 4);
        } else if (m->genre == kGenreParametrique) {
            const int32_t premier = LitI16();
            memcpy(&m->donnees[0], &premier, 4);
            // Stored as w3, w4, w7, w8, w5, w6; held in order w3..w8.
            static const int kPlaces[] = {4, 6, 12, 14, 8, 10};
            for (int place : kPlaces)
                Ecrit16Memoire(&m->donnees[place], (uint16_t)LitU16());
        }
    }
    if (VersionLecture >= kV0963)
        LitTexte(m->texte2, sizeof m->texte2);
    // Strictly after 0x9930, unlike the float fields, which begin at 0x9930 itself. EcritMarque
    // uses the same strict test.
    if (VersionLecture > kV9930) {
        m->octets2[0] = (uint8_t)LitU8();
        m->octets1[0] = (uint8_t)LitU8();
        m->octets1[1] = (uint8_t)LitU8();
    }
}

// Cuts a text to at most n bytes without splitting a UTF-8 character.
static size_t CoupeUTF8(const char *texte, size_t longueur, size_t n)
{
    if (longueur <= n)
        return longueur;
    // texte[n] is the first byte left out. With n at 127 and a two-byte character at 126 and 127,
    // that byte is a continuation byte, so n drops to 126 and the whole character goes.
    while (n > 0 && ((uint8_t)texte[n] & 0xC0) == 0x80)
        n--;
    return n;
}

// Mirrors LitMarque field by field. Everything from octetA to creation, and the values of kinds
// 106 and 110, is written without a version test, so a target below 0x0960 would not read back.
static void EcritMarque(const MarqueElement *m)
{
    const uint16_t w = VersionEcriture;
    if (w >= kV9940) {
        WriteShort(m->genre);
    } else {
        // The one-byte kind of older versions: the microtonal symbols that
        // have an old kind are written as it; a kind that does not fit is
        // written as 0, which readers drop, rather than as another mark.
        const uint16_t ancien = AncienneMarqueSymbole(m->genre);
        WriteCar(ancien <= 0xFF ? ancien : 0);
    }
    WriteCar(m->placement);
    WriteCar(m->octetA);
    WriteCar(m->octetB);
    WriteCar(m->active);
    WriteCar(m->coteHampe);
    WriteShort(m->police);
    if (m->police != 0)
        WriteNomPolice((int16_t)m->police);
    WriteShort(m->octets3[0]);
    WriteShort(m->octets3[1]);
    WriteShort(m->valeur);
    if (TexteMarqueStocke(m->genre, w)) {
        // Kinds that keep nothing in donnees still write an empty string while the version expects
        // a text, because LitMarque reads one for them.
        const Boolean donnees = GenreAvecTexte(m->genre) || m->genre == kGenreGraphique ||
                                m->genre == kGenreParametrique;
        const char *texte = (const char *)m->donnees;
        size_t n = donnees ? strnlen(texte, kTailleTexteMarque - 1) : 0;
        // Versions before 0x9630 get at most 127 bytes of text, later ones 511, cut on a character
        // boundary in the short case.
        if (w < kV9630)
            n = CoupeUTF8(texte, n, kTailleTexteCourtMarque - 1);
        char tampon[kTailleTexteMarque];
        memcpy(tampon, texte, n);
        tampon[n] = 0;
        WriteString(tampon);
    }
    WriteShort(m->drapeauTexte);
    WriteCar(m->creation);
    if (m->genre == kGenreGraphique) {
        uint32_t id, suite;
        memcpy(&id, &m->donnees[0], 4);
        memcpy(&suite, &m->donnees[4], 4);
        WriteLong((int32_t)id);
        WriteLong((int32_t)suite);
    } else if (m->genre == kGenreParametrique) {
        int32_t premier;
        memcpy(&premier, &m->donnees[0], 4);
        // Held in 32 bits but stored in 16; the reader extends the sign again, so values in
        // -32768..32767 survive.
        WriteShort((uint16_t)premier);
        // The same order of places as in LitMarque; changing one table alone would swap parameters
        // on reading.
        static const int kPlaces[] = {4, 6, 12, 14, 8, 10};
        for (int place : kPlaces)
            WriteShort(Lit16Memoire(&m->donnees[place]));
    }
    if (w >= kV9630)
        EcritTexteBorne(m->texte2, sizeof m->texte2);
    if (w > kV9930) {
        WriteCar(m->octets2[0]);
        WriteCar(m->octets1[0]);
        WriteCar(m->octets1[1]);
    }
}

// Returns a handle the caller owns, or null for an empty, implausible or cut-off list. The count
// is checked against the bytes left before anything is allocated: 1000 marks need at least 5000
// bytes.
Handle LitListeMarques(int32_t nombre)
{
    if (nombre < 1 || !NombreTientDansFichier(nombre, kTailleMinMarque))
        return nullptr;
    Handle liste = nullptr;
    int32_t gardees = 0;
    for (int32_t k = 0; k < nombre && !DonneesEpuisees(); k++) {
        MarqueElement m;
        LitMarque(&m);
        // Kind 0 marks an empty place, in the fixed ten of old files as well as where EcritMarque
        // had no one-byte kind to write. Its bytes have been consumed, but no record is kept.
        if (DonneesEpuisees() || m.genre == 0)
            continue;
        // Sized for the count given, up to 16 marks (a longer list then
        // doubles): most lists hold a single mark, and a staff may hold
        // thousands of lists.
        const int32_t prevues = nombre - k < 16 ? nombre - k : 16;
        if (!liste && !(liste = NewHandleMem((Size)prevues * (Size)sizeof m, kTagMarques)))
            break;
        if (!AjouteEnregistrementHandle(liste, gardees, &m, sizeof m)) {
            DisposeHandleMem(liste);
            return nullptr;
        }
        gardees++;
    }
    // A list cut off by the end of the data is dropped whole, including the marks that were read
    // completely.
    if (DonneesEpuisees() || gardees == 0) {
        DisposeHandleMem(liste);
        return nullptr;
    }
    TermineEnregistrementsHandle(liste, gardees, sizeof(MarqueElement));
    return liste;
}

Boolean EcritListeMarques(Handle marques, int16_t nombre)
{
    if (!marques || nombre < 0)
        nombre = 0;
    // The count written must match the records that follow, so it is limited to what the handle
    // really holds: asked for 5 with room for 3, it writes 3. A null handle writes a count of 0
    // and nothing else.
    const int16_t capacite = (int16_t)(marques ? GetTailleHandle(marques) / (Size)sizeof(MarqueElement) : 0);
    if (nombre > capacite)
        nombre = capacite;
    WriteShort((uint16_t)nombre);
    for (int16_t k = 0; k < nombre; k++) {
        // Copied out first, so that no pointer into a movable block is held during the file calls.
        const MarqueElement m = ((const MarqueElement *)*marques)[k];
        EcritMarque(&m);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Attachment records

// A first or third parameter of family A: a negative value is the largest,
// and files before 0x0900 stored a quarter of it.
static uint16_t LitParametreA(void)
{
    const int32_t v = LitI16();
    if (v < 0)
        return kMaxParametre;
    // An old 25 becomes 100, and 9000 would become 36000, so it is held at 32767. The product is
    // formed in 32 bits, which lets the comparison see the overflow.
    if (VersionLecture < kV0900)
        return (uint16_t)(v * 4 > kMaxParametre ? kMaxParametre : v * 4);
    return (uint16_t)v;
}

// For values that older files stored as a quarter: 25 becomes 100.
static uint16_t Quadruple(uint16_t v) { return (uint16_t)(v * 4); }

// A kind-0 link number; old files numbered links per staff in 16 bits.
static uint32_t LitNumeroLien(PorteeHdl portee)
{
    if (VersionLecture >= kV0850)
        return LitU32();
    // The staff index goes above the 16-bit number, which keeps equal numbers on two staves apart:
    // link 5 on staff 2 becomes 2 * 65536 + 5 = 131077. Zero and negative numbers are returned
    // without the staff's weight.
    int32_t n = LitI16();
    if (n > 0 && portee)
        n += (int32_t)(*portee)->index * kOrdreLiaisonAncien;
    return (uint32_t)n;
}

static void LitChiffres(AttributsElement *a)
{
    // Files before 0x9930 hold 10 figures, and the places after them keep what
    // InitAttributsElement put there. EcritChiffres uses the same limit, so saving for such a
    // version drops the figures from the eleventh on.
    const int n = VersionLecture >= kV9930 ? (int)kNbChiffres : (int)kNbChiffresAnciens;
    for (int k = 0; k < n; k++) {
        ChiffreBasse c;
        c.utilise = (uint8_t)LitU8();
        c.prefixe = (uint8_t)LitU8();
        c.numero = (int8_t)LitI8();
        c.alteration = (uint8_t)LitU8();
        c.octet5 = VersionLecture >= kV0600 ? (uint8_t)LitU8() : 0;
        c.octet6 = VersionLecture >= kV0914 ? (uint8_t)LitU8() : 0xFF;
        c.octets[0] = VersionLecture >= kV0940 ? (uint8_t)LitU8() : 0;
        c.octets[1] = VersionLecture >= kV0963 ? (uint8_t)LitU8() : 0;
        // An unused figure is cleared after its bytes have been read, so leftover values do not
        // survive and octet6 ends as 0, not as its 0xFF default.
        if (!c.utilise)
            memset(&c, 0, sizeof c);
        a->chiffres[k] = c;
    }
}

static void EcritChiffres(const AttributsElement *a)
{
    const int n = VersionEcriture >= kV9930 ? (int)kNbChiffres : (int)kNbChiffresAnciens;
    for (int k = 0; k < n; k++) {
        const ChiffreBasse c = a->chiffres[k];
        WriteCar(c.utilise);
        WriteCar(c.prefixe);
        WriteCar((uint8_t)c.numero);
        WriteCar(c.alteration);
        WriteCar(c.octet5);
        WriteCar(c.octet6);
        WriteCar(c.octets[0]);
        if (VersionEcriture >= kV9630)
            WriteCar(c.octets[1]);
    }
}

// Three layouts: one byte holding a quarter of the setting, the same byte followed by
// reglagesChiffrage2, and from 0x0850 a flag byte with the setting in full 16 bits. The first
// layout returns early because the second group of bytes is not in the file.
static void LitReglagesChiffrage(AttributsElement *a)
{
    if (VersionLecture < kV0600) {
        a->reglagesChiffrage = Quadruple((uint16_t)LitU8());
        return;
    }
    if (VersionLecture < kV0850) {
        a->reglagesChiffrage = Quadruple((uint16_t)LitU8());
        a->octets3[0] = a->octets3[1] = 0;
    } else {
        a->octets3[0] = (uint8_t)(LitU8() & 1);
        a->reglagesChiffrage = (uint16_t)LitU16();
    }
    for (uint8_t &r : a->reglagesChiffrage2)
        r = (uint8_t)LitU8();
}

// Before the deviation was stored it was the sum of the old microtonal
// marks' deviations, whatever symbol they were read as.
static int16_t DeviationMarques(const AttributsElement *a)
{
    int32_t somme = 0;
    const int16_t n = GetNbMarquesAttributs(a);
    // LitMarque has already replaced the old kinds by symbols, so each is turned back before its
    // deviation is looked up.
    for (int16_t k = 0; k < n; k++)
        somme += DeviationAncienneMarque(AncienneMarqueSymbole(((const MarqueElement *)*a->marques)[k].genre));
    return (int16_t)somme;
}

// Fills the caller's record from the file; a, with its mark list, belongs to the caller
// afterwards. The initial values matter, because every field that an older version lacks keeps
// them unless a default is set here. The result is 1 in all cases, so the caller must ask
// DonneesEpuisees.
int32_t ReadParamEffet(PorteeHdl portee, AttributsElement *a)
{
    InitAttributsElement(portee, a);
    a->familleA.drapeau = (uint8_t)LitU8();
    a->parametresA[0] = LitParametreA();
    a->parametresA[1] = (uint16_t)LitU16();
    a->parametresA[2] = LitParametreA();
    a->parametresA[3] = (uint16_t)LitU16();
    a->parametresA[4] = (uint16_t)LitU16();
    a->familleB.drapeau = (uint8_t)LitU8();
    for (uint16_t &p : a->parametresB)
        p = (uint16_t)LitU16();
    a->trille.drapeau = (uint8_t)LitU8();
    const uint16_t trille = (uint16_t)LitU16();
    // One 16-bit value holds the kind in its low 15 bits and a flag in the top bit: 0x8003 gives
    // kind 3 and flag 1. WriteParamEffet joins them again.
    a->genreTrille = trille & 0x7FFF;
    a->parametresTrille[0] = trille >> 15;
    a->parametresTrille[1] = (uint16_t)LitU16();
    if (VersionLecture < kV0900)
        a->parametresTrille[1] = Quadruple(a->parametresTrille[1]);
    a->parametresTrille[2] = VersionLecture >= kV0850 ? (uint16_t)LitU16() : 100;
    a->ornement.drapeau = (uint8_t)LitU8();
    a->genreOrnement = (uint16_t)LitU16();
    a->vitesseOrnement = (uint16_t)LitU16();
    a->tremolo.drapeau = (uint8_t)LitU8();
    a->valeurTremolo = (uint16_t)LitU16();
    if (VersionLecture < kV0900) {
        a->vitesseOrnement = Quadruple(a->vitesseOrnement);
        a->valeurTremolo = Quadruple(a->valeurTremolo);
    }
    a->marques12 = (uint8_t)LitU8();
    a->marquesSecondes = (uint8_t)LitU8();
    a->familleD.drapeau = (uint8_t)LitU8();
    a->parametresD[0] = (uint16_t)LitU16();
    a->parametresD[1] = (uint16_t)LitU16();
    if (VersionLecture >= kV0610)
        for (int k = 2; k < 5; k++)
            a->parametresD[k] = (uint16_t)LitU16();
    a->familleC.drapeau = (uint8_t)LitU8();
    for (uint16_t &p : a->parametresC)
        p = (uint16_t)LitU16();
    a->allongement = VersionLecture >= kV0750 ? (uint16_t)LitU16() : 200;
    a->octets2[0] = (uint8_t)LitU8();
    a->octets2[1] = (uint8_t)LitU8();
    // Stops before the mark list is allocated, so a record cut off this early leaves no new list
    // to free.
    if (DonneesEpuisees())
        return 1;

    // Before 0x0790 no count was stored: ten places are present in the file, and the empty ones
    // are dropped by LitListeMarques.
    const int32_t nbMarques = VersionLecture >= kV0790 ? LitI16() : kNbMarquesAnciennes;
    a->marques = LitListeMarques(nbMarques);
    LitChiffres(a);
    LitReglagesChiffrage(a);

    a->coulee.debut.numero = LitNumeroLien(portee);
    LiaisonCoulee &c = a->coulee;
    c.dxDebut = (int8_t)LitU8();
    c.dyDebut = (int8_t)LitU8();
    c.positionSommet = (int16_t)LitU16();
    c.hauteurSommet = (int16_t)LitU16();
    c.epaisseur = (int8_t)LitU8();
    c.reserve = (uint8_t)LitU8();
    c.dxFin = (int8_t)LitU8();
    c.dyFin = (int8_t)LitU8();
    a->coulee.fin.numero = LitNumeroLien(portee);
    // Bits 0-1 are the type, bit 2 the fixed shape and bits 4-7 the line style: 0x36 gives type 2,
    // fixed shape 1, style 3. Before 0x0940 bit 2 is ignored and the shape counts as fixed.
    const uint8_t style = (uint8_t)LitU8();
    a->coulee.type = style & 3;
    c.formeFixee = VersionLecture >= kV0940 ? (style >> 2) & 1 : 1;
    c.styleTrait = (uint32_t)(style >> 4);
    a->coulee.valeur = (uint16_t)LitU16();
    if (VersionLecture < kV0850)
        a->coulee.valeur = Quadruple(a->coulee.valeur);
    // Older files name no staves for the ends of the slur, so the initial values stay; LitElement
    // later replaces 0xFFFF by the index of the staff being read.
    if (VersionLecture >= kV0850) {
        a->coulee.debut.portee = (uint16_t)LitU16();
        a->coulee.fin.portee = (uint16_t)LitU16();
    }
    if (VersionLecture >= kV0960)
        c.trait = (uint16_t)LitU16();
    if (VersionLecture >= kV0850) {
        a->ligature.debut.numero = LitU32();
        a->ligature.debut.portee = (uint16_t)LitU16();
        a->ligature.fin.numero = LitU32();
        a->ligature.fin.portee = (uint16_t)LitU16();
        Ligature &l = a->ligature;
        l.position = (uint16_t)LitU16();
        l.barresDebut = (int16_t)LitU16();
        l.barresFin = (int16_t)LitU16();
        l.epaisseur = (int16_t)LitU16();
        l.ecart = (int16_t)LitU16();
        l.exterieur = (uint8_t)LitU8();
        const uint8_t bits = (uint8_t)LitU8();
        l.finNolet = bits & 1;
        l.tremolo = (bits >> 1) & 1;
    }
    if (VersionLecture >= kV0910)
        a->ligature.retrait = (int16_t)LitU16();
    if (VersionLecture >= kV0770) {
        a->deviation = (int16_t)LitI16();
        a->arpegeDebut = (int16_t)LitI16();
        a->arpegePas = (int16_t)LitI16();
        a->arpegeInverse = (int16_t)LitI16();
        if (VersionLecture < kV0850) {
            a->arpegeDebut = (int16_t)Quadruple((uint16_t)a->arpegeDebut);
            a->arpegePas = (int16_t)Quadruple((uint16_t)a->arpegePas);
        }
    } else {
        // Needs the mark list, which is why it can stand nowhere before the LitListeMarques call.
        a->deviation = DeviationMarques(a);
    }
    if (VersionLecture >= kV0850) {
        a->octets3[1] = (uint8_t)(LitU8() & 1);
        Ecrit16Memoire(&a->octets3[2], (uint16_t)LitU16());
        a->parametre107 = (uint16_t)LitU16();
        // Reserved bytes, written as zeros by WriteParamEffet. A new field can take its place from
        // them as long as the total stays 11.
        SauteOctets(kNbReservesAttribut);
    }
    if (VersionLecture >= kV0920) {
        a->arpegeValeur = (uint16_t)LitU16();
        a->arpegeDernier = (uint16_t)LitU16();
        a->trilleCreation = (uint16_t)LitU16();
    }
    if (VersionLecture >= kV0963)
        LitTexte(a->texte, sizeof a->texte);
    return 1;
}

int32_t WriteParamEffet(const AttributsElement *a)
{
    // A record marked free is reported but still written, since the caller has already announced
    // it in the file.
    if (a->libre)
        RapportIncoherence("WriteParamEffet: no garbage");
    WriteCar(a->familleA.drapeau);
    for (uint16_t p : a->parametresA)
        WriteShort(p);
    WriteCar(a->familleB.drapeau);
    for (uint16_t p : a->parametresB)
        WriteShort(p);
    WriteCar(a->trille.drapeau);
    WriteShort((a->genreTrille & 0x7FFF) | (a->parametresTrille[0] ? 0x8000 : 0));
    WriteShort(a->parametresTrille[1]);
    WriteShort(a->parametresTrille[2]);
    WriteCar(a->ornement.drapeau);
    WriteShort(a->genreOrnement);
    WriteShort(a->vitesseOrnement);
    WriteCar(a->tremolo.drapeau);
    WriteShort(a->valeurTremolo);
    WriteCar(a->marques12);
    WriteCar(a->marquesSecondes);
    WriteCar(a->familleD.drapeau);
    for (uint16_t p : a->parametresD)
        WriteShort(p);
    WriteCar(a->familleC.drapeau);
    for (uint16_t p : a->parametresC)
        WriteShort(p);
    WriteShort(a->allongement);
    // Holds the place of octets2: ReadParamEffet reads two bytes here, so they cannot be left out.
    WriteCar(0);
    WriteCar(0);
    EcritListeMarques(a->marques, GetNbMarquesAttributs(a));
    EcritChiffres(a);
    WriteCar(a->octets3[0] ? 1 : 0);
    WriteShort(a->reglagesChiffrage);
    for (uint8_t r : a->reglagesChiffrage2)
        WriteCar(r);

    const LiaisonCoulee &c = a->coulee;
    WriteLong((int32_t)c.debut.numero);
    WriteCar((uint8_t)c.dxDebut);
    WriteCar((uint8_t)c.dyDebut);
    WriteShort((uint16_t)c.positionSommet);
    WriteShort((uint16_t)c.hauteurSommet);
    WriteCar((uint8_t)c.epaisseur);
    WriteCar(c.reserve);
    WriteCar((uint8_t)c.dxFin);
    WriteCar((uint8_t)c.dyFin);
    WriteLong((int32_t)c.fin.numero);
    // Packs the style byte that ReadParamEffet takes apart: type 2, fixed shape and style 3 give 2
    // + 4 + 48 = 0x36. The masks keep a larger value from spilling into its neighbour's bits.
    WriteCar((int)((c.type & 3) | ((c.formeFixee & 0xFF) ? 4 : 0) | ((c.styleTrait & 15) << 4)));
    WriteShort(a->coulee.valeur);
    WriteShort(a->coulee.debut.portee);
    WriteShort(a->coulee.fin.portee);
    WriteShort(c.trait);
    WriteLong((int32_t)a->ligature.debut.numero);
    WriteShort(a->ligature.debut.portee);
    WriteLong((int32_t)a->ligature.fin.numero);
    WriteShort(a->ligature.fin.portee);
    const Ligature &l = a->ligature;
    for (int16_t v : {(int16_t)l.position, l.barresDebut, l.barresFin, l.epaisseur, l.ecart})
        WriteShort((uint16_t)v);
    WriteCar(l.exterieur);
    WriteCar((l.finNolet ? 1 : 0) | (l.tremolo ? 2 : 0));
    WriteShort((uint16_t)l.retrait);
    WriteShort((uint16_t)a->deviation);
    WriteShort((uint16_t)a->arpegeDebut);
    WriteShort((uint16_t)a->arpegePas);
    WriteShort((uint16_t)a->arpegeInverse);
    WriteCar(a->octets3[1] & 1);
    WriteShort(Lit16Memoire(&a->octets3[2]));
    WriteShort(a->parametre107);
    WriteZeros(kNbReservesAttribut);
    WriteShort(a->arpegeValeur);
    WriteShort(a->arpegeDernier);
    WriteShort(a->trilleCreation);
    if (VersionEcriture >= kV9630)
        EcritTexteBorne(a->texte, sizeof a->texte);
    return 1;
}

// ---------------------------------------------------------------------------
// Elements

// Element i of the staff's list when the list reaches it.
static EltPortee *ElementListe(PorteeHdl portee, int32_t i)
{
    if (!portee || i < 0 || i >= (*portee)->nbElements || !(*portee)->elements)
        return nullptr;
    return &((EltPortee *)*(*portee)->elements)[i];
}

// Marks, figures and slurs of files before the attachment record, applied
// through the staff to element i (which then holds the element being read);
// without a staff, or past the end of its list, the bytes are dropped.
static void LitAnciennesMarques(PorteeHdl portee, int32_t i, EltPortee *e)
{
    EltPortee *cible = ElementListe(portee, i);
    // The calls below work on a staff and an index, not on e, so the element read so far is first
    // put into the list for them to find.
    if (cible && cible != e)
        *cible = *e;
    const Boolean applique = cible != nullptr;
    const int32_t nbMarques = LitU8();
    // The bytes are read even when nothing is applied, because the rest of the element follows
    // them.
    for (int32_t k = 0; k < nbMarques && !DonneesEpuisees(); k++) {
        const uint16_t genre = (uint16_t)LitU8();
        const uint8_t b = (uint8_t)LitU8();
        LitU8();
        LitI32();
        // The byte b carries two values: 0x85 gives 5 from the low six bits and 128 from the top
        // two.
        if (applique && !DonneesEpuisees())
            AjouteMarqueElement(portee, i, genre, 0, b & 63, b & 192, 0);
    }
    const int32_t nbChiffres = LitU8();
    for (int32_t k = 0; k < nbChiffres && !DonneesEpuisees(); k++) {
        const uint8_t c = (uint8_t)LitU8();
        // Bit 6 is the sign and bit 7 a separate value: 0xC5 gives number -5 and passes 1 for the
        // top bit.
        const int8_t numero = (int8_t)((c & 64) ? -(c & 63) : (c & 63));
        if (applique && !DonneesEpuisees())
            GetMarqueElement(portee, i, (uint8_t)(c >> 7), numero, 2, 0, -1);
    }
    LitU8();
    e->dureeSecondaire = LitU32();
    const int16_t debut = (int16_t)LitI16();
    // The ten shape bytes exist just for a non-zero link number. The two 16-bit values in them are
    // stored high byte first, so 1 and 44 make 300.
    if (debut != 0) {
        uint8_t o[10];
        LitOctets(o, sizeof o);
        if (applique && !DonneesEpuisees()) {
            SetDebutLien(portee, i, debut, nullptr, kLienArc);
            SetFormeLiaison(portee, i, (int8_t)o[0], (int8_t)o[1], (int16_t)(o[2] * 256 + o[3]),
                            (int16_t)(o[4] * 256 + o[5]), (int8_t)o[8], (int8_t)o[9]);
            if (AttributsElement *a = GetAttributsElementIndex(portee, i))
                a->coulee.reserve = o[7];
            SetEpaisseurLiaison(portee, i, (int8_t)o[6]);
        }
    }
    const int16_t fin = (int16_t)LitI16();
    if (fin != 0 && applique && !DonneesEpuisees())
        SetFinLien(portee, i, fin, nullptr, kLienArc);
    // Attachments made above are recorded in the staff's element, not in e, so the slot is copied
    // back. The element is looked up again instead of using cible, whose address dates from before
    // those calls.
    if (applique)
        e->attributs = ElementListe(portee, i)->attributs;
}

static void LitDrapeaux(EltPortee *e)
{
    // From 0x0850 the flags are one packed byte; from 0x0320 the first three had a byte each.
    if (VersionLecture >= kV0850) {
        e->drapeaux = (uint8_t)LitU8();
    } else if (VersionLecture >= kV0320) {
        for (int bit = 0; bit < 3; bit++)
            if (LitU8() != 0)
                e->drapeaux |= (uint8_t)(1 << bit);
    } else {
        const uint8_t o = (uint8_t)LitU8();
        // The oldest form shares one byte with the spelling, and two bits change place: bit 3
        // becomes flag 4 and bit 2 goes to drapeaux2. 0x5B gives flags 1 + 2 + 4 and spelling 5,
        // with no second byte to read.
        e->drapeaux |= (o & 1) | (o & 2) | ((o & 8) ? 4 : 0);
        if (o & 4)
            e->drapeaux2 |= 2;
        e->orthographe = (uint8_t)(o >> 4);
        return;
    }
    e->orthographe = (uint8_t)LitU8();
}

static void LitNolet(EltPortee *e)
{
    const uint8_t bas = (uint8_t)LitU8(), haut = (uint8_t)LitU8();
    // Two four-bit numbers share one byte: bas 3 and haut 2 give 0x23. WriteElement splits them
    // again.
    e->nolet[0] = (uint8_t)((bas & 15) | ((haut & 15) << 4));
    if (VersionLecture >= kV0800)
        e->nolet[1] = (uint8_t)(LitU8() & (VersionLecture >= kV0940 ? 0x3F : 0x0F));
    else
        e->nolet[1] |= 2;
    if (VersionLecture >= kV0940) {
        e->nolet[2] = (uint8_t)LitU8();
        e->nolet[3] = (uint8_t)LitU8();
        e->nolet[4] = (uint8_t)LitU8();
    } else if (VersionLecture >= kV0800) {
        e->nolet[4] = 5;
    }
    e->nolet[5] = VersionLecture >= kV9630 ? (uint8_t)LitU8() : 0;
    if (VersionLecture >= kV0940) {
        e->nolet[6] = (uint8_t)LitU8();
        // Before 0x9820, bit 32 is kept just when flag 2 is set and bit 16 is clear. This reads
        // e->drapeaux, so LitDrapeaux must have run first.
        if (VersionLecture < kV9820 && !((e->drapeaux & 2) && !(e->nolet[1] & 16)))
            e->nolet[1] &= (uint8_t)~32;
    }
}

static float LitLongueurJouee(void)
{
    if (VersionLecture >= kV9930) {
        const float f = FloatDeBits(LitU32());
        // Absence is -1 in memory. A float file may hold it as 65535.0, which is turned into -1
        // here; in the 16-bit form below, the cast already makes -1 of 65535.
        return f == (float)kLongueurAbsente ? -1.0f : f;
    }
    return (float)(int16_t)LitI16();
}

static float LitDecalageArpege(void)
{
    if (VersionLecture >= kV9930)
        return FloatDeBits(LitU32());
    // One byte before 0x0770, 16 bits after. Up to 0x0850 the unit is four times larger, so 10
    // becomes 40, and 255 means no offset, held as 32767.
    const int32_t v = VersionLecture >= kV0770 ? LitI16() : LitU8();
    if (VersionLecture < kV0850)
        return v == kArpegeAncienAbsent ? 32767.0f : (float)(v * 4);
    return (float)v;
}

// Stem length, forced stem and the byte after it; a rest or another object
// stores them in the reverse order.
static void LitHampe(PorteeHdl portee, EltPortee *e)
{
    const Boolean force = VersionLecture >= kV0600;
    if (e->hauteur < 0) {
        e->octet2 = (uint8_t)LitU8();
        if (force)
            e->hampeForcee = (uint8_t)LitU8();
        e->longueurHampe = (uint8_t)LitU8();
    } else {
        e->longueurHampe = (uint8_t)LitU8();
        if (force)
            e->hampeForcee = (uint8_t)LitU8();
        e->octet2 = (uint8_t)LitU8();
    }
    if (VersionLecture < kV0920) {
        // Applies to rests and other objects with a negative pitch; the stored length is read for
        // the sake of the file position and then ignored.
        if (e->hauteur < 0)
            e->longueurHampe = 0;
        if (portee && e->octet2 != 0 && (*portee)->partition) {
            // The old byte replaced a score-wide graphic setting: the sixth
            // 16-bit value of the record, the third symbol setting.
            (*(*portee)->partition)->reglagesGraphiques.ReglagesSymboles[2] = 0;
        }
    }
}

// Start of element i from the elements before it, whatever the list holds
// at i while the element is being read.
static uint32_t DebutElementLu(PorteeHdl portee, int32_t i)
{
    const int32_t n = (*portee)->elements ? (*portee)->nbElements : 0;
    if (i <= 0 || n <= 0)
        return 0;
    if (i > n)
        return GetTempsElement(portee, n);
    const EltPortee precedent = ((const EltPortee *)*(*portee)->elements)[i - 1];
    // An element flagged kDrapeauAccord shares its start with the next one, so its duration is not
    // added. After one at 960 lasting 480 the start is 1440, or 960 with the flag.
    return GetTempsElement(portee, i - 1) + ((precedent.drapeaux & kDrapeauAccord) ? 0 : precedent.duree);
}

// Old files offset the heads of a whole-bar rest.
static void CorrigeDecalageAccord(PorteeHdl portee, int32_t i, EltPortee *e)
{
    if (!portee || e->hauteur != kHauteurSilence || !(*portee)->partition)
        return;
    PartitionHdl partition = (*portee)->partition;
    const uint32_t t = DebutElementLu(portee, i);
    const int32_t mesure = GetMesureAuTemps(partition, t);
    if (mesure < 0)
        return;
    // The offset is cleared when the rest begins exactly at the bar line and lasts the whole bar.
    // It therefore needs e->duree, which LitElement reads beforehand.
    if (GetDebutMesure(partition, mesure) == t && (uint32_t)GetDureeMesure(partition, (int16_t)mesure) == e->duree)
        e->decalageAccord = 0;
}

// Reads the element; *lu tells whether an attachment record went into the
// buffer.
static void LitElement(PorteeHdl portee, int32_t i, EltPortee *e, AttributsElement *attributs, Boolean *lu)
{
    *lu = false;
    // Sets every field up before reading, because the early returns for old versions leave the
    // later ones untouched.
    InitElement(e, 0, 0);
    e->attributs = kPasDAttribut;
    int8_t hauteur = (int8_t)LitI8();
    if (VersionLecture < kV0800 && hauteur < kHauteurBlanc)
        hauteur = kHauteurSilence;
    e->hauteur = hauteur;
    e->velocite = (uint8_t)LitU8();
    e->octets1[1] = (uint8_t)LitU8();
    if (VersionLecture < kV0203)
        e->octets1[1] = 0;
    LitDrapeaux(e);
    if (VersionLecture >= kV0320) {
        e->duree = LitU32();
    } else {
        // A negative old duration is no duration.
        const int32_t unites = LitI16();
        e->duree = unites > 0 ? (uint32_t)unites * kTicksAncienneUnite : 0;
    }
    if (VersionLecture >= kV0320)
        LitNolet(e);
    else
        e->nolet[1] |= 2;
    e->longueurJouee = LitLongueurJouee();
    if (VersionLecture < kV0300) {
        SauteOctets(4);
        return;
    }
    if (VersionLecture == kV0300)
        return;
    // The tablature position is stored low byte first, in two separate reads so that their order
    // is fixed.
    const uint8_t bas = (uint8_t)LitU8();
    e->positionTablature = (uint16_t)(bas | (LitU8() << 8));
    if (VersionLecture < kV0320)
        return;
    // Flag 8 had a byte of its own between 0x0320 and 0x0850; since then it is part of the byte
    // LitDrapeaux reads.
    if (VersionLecture < kV0850 && LitU8() != 0)
        e->drapeaux |= 8;
    LitHampe(portee, e);
    e->decalageAccord = (uint8_t)LitU8();
    if (VersionLecture < kV9820)
        CorrigeDecalageAccord(portee, i, e);
    e->styleTete = (uint8_t)LitU8();
    if (VersionLecture < kV0500) {
        LitAnciennesMarques(portee, i, e);
    } else {
        e->dureeSecondaire = LitU32();
        e->decalageArpege = LitDecalageArpege();
        // The byte tells what follows: 1 a full record, 2 an external attachment with nothing more
        // in the file, and other values no attachment.
        const int32_t drapeau = LitU8();
        if (drapeau == 1) {
            ReadParamEffet(portee, attributs);
            *lu = true;
            // A provisional slot that tells the element has a record; RangeAttributs puts in the
            // real slot once the table has room.
            e->attributs = 0;
            if (e->hauteur == kHauteurSilence || e->hauteur == kHauteurBlanc)
                memset(attributs->chiffres, 0, sizeof attributs->chiffres);
            if (portee) {
                if (attributs->coulee.debut.portee == 0xFFFF)
                    attributs->coulee.debut.portee = (uint16_t)(*portee)->index;
                if (attributs->coulee.fin.portee == 0xFFFF)
                    attributs->coulee.fin.portee = (uint16_t)(*portee)->index;
            }
        } else if (drapeau == 2) {
            e->attributs = kAttributExterne;
        }
        if (VersionLecture >= kV0800)
            e->octet5 = (uint8_t)LitU8();
        if (VersionLecture >= kV0963) {
            e->octets4[0] = (uint8_t)LitU8();
            e->octets4[1] = (uint8_t)LitU8();
            if (LitU8() & 1)
                e->drapeaux2 |= 32;
        }
    }
    // The secondary duration never exceeds the duration.
    if (e->dureeSecondaire > e->duree)
        e->dureeSecondaire = e->duree;
}

// Leaves the attachment in the caller's buffer without storing it in a table, so the mark list in
// it is the caller's to free.
int32_t ReadElement(PorteeHdl portee, int32_t i, EltPortee *element, AttributsElement *attributs)
{
    Boolean lu;
    LitElement(portee, i, element, attributs, &lu);
    return 1;
}

// Files before 0x0750 stored the played length of lengthened notes four
// times over.
static void CorrigeAllongement(EltPortee *e, const AttributsElement *a)
{
    // The exact comparison works because these files store the length as a whole number. With mark
    // 49 or 50 present, 400 becomes 100; without them a real 400 stays.
    if (VersionLecture >= kV0750 || !a || e->longueurJouee != 400.0f)
        return;
    if (ChercheMarqueElement(a, kGenreAllongement1, nullptr) || ChercheMarqueElement(a, kGenreAllongement2, nullptr))
        e->longueurJouee = 100.0f;
}

// Stores an attachment read into a new slot of a table; the record's mark
// list goes with it, or is freed when no slot can be had.
static void RangeAttributs(EltPortee *e, AttributsElement *a, Handle *table, int16_t *nb)
{
    // Copying the record hands its mark list to the table, so the caller must not free it
    // afterwards. Without a table or a free slot the list is freed here and the element ends with
    // no attachment.
    const int16_t slot = table ? AlloueAttributsDansTable(table, nb) : -1;
    if (slot < 0) {
        LibereMarquesAttributs(a);
        e->attributs = kPasDAttribut;
        return;
    }
    ((AttributsElement *)**table)[slot] = *a;
    e->attributs = (uint16_t)slot;
}

int32_t ReadElementPortee(PorteeHdl portee, int32_t i, EltPortee *element)
{
    if (!portee)
        return ReadElementLibre(i, element, nullptr, nullptr);
    AttributsElement a;
    // LitElement may return without filling the record, and the failure path below still passes it
    // to LibereMarquesAttributs, so it has to start as zeros.
    memset(&a, 0, sizeof a);
    Boolean lu;
    LitElement(portee, i, element, &a, &lu);
    if (DonneesEpuisees()) {
        LibereMarquesAttributs(&a);
        if (lu)
            element->attributs = kPasDAttribut;
        return 1;
    }
    // Files before 0x0500 store no record; their marks went straight to the staff, so the
    // attachment is fetched from there.
    CorrigeAllongement(element, lu ? &a : GetAttributsElement(portee, element));
    if (lu) {
        // AlloueAttributsDansTable works on the addresses of the handle and the count, so both go
        // through locals and are put back into the staff afterwards.
        Handle table = (*portee)->attributs;
        int16_t nb = (*portee)->nbAttributs;
        RangeAttributs(element, &a, &table, &nb);
        (*portee)->attributs = table;
        (*portee)->nbAttributs = nb;
    }
    return 1;
}

int32_t ReadElementLibre(int32_t i, EltPortee *element, Handle *table, int16_t *nbAttributs)
{
    AttributsElement a;
    memset(&a, 0, sizeof a);
    Boolean lu;
    LitElement(nullptr, i, element, &a, &lu);
    if (!lu)
        return 1;
    if (DonneesEpuisees()) {
        LibereMarquesAttributs(&a);
        element->attributs = kPasDAttribut;
        return 1;
    }
    CorrigeAllongement(element, &a);
    RangeAttributs(element, &a, table, nbAttributs);
    return 1;
}

// Writes the element in the order LitElement reads it for recent versions, followed by its
// attachment record if it has one in the table.
int32_t WriteElement(const EltPortee *e, Handle table, int16_t nbAttributs)
{
    WriteCar((uint8_t)e->hauteur);
    WriteCar(e->velocite);
    WriteCar(e->octets1[1]);
    WriteCar(e->drapeaux);
    WriteCar(e->orthographe);
    WriteLong((int32_t)e->duree);
    WriteCar(e->nolet[0] & 15);
    WriteCar(e->nolet[0] >> 4);
    WriteCar(e->nolet[1] & 63);
    WriteCar(e->nolet[2]);
    WriteCar(e->nolet[3]);
    WriteCar(e->nolet[4]);
    if (VersionEcriture >= kV9630)
        WriteCar(e->nolet[5]);
    WriteCar(e->nolet[6]);
    EcritFlottantSelonVersion(e->longueurJouee);
    WriteCar(e->positionTablature & 0xFF);
    WriteCar(e->positionTablature >> 8);
    // A negative pitch stores the three stem bytes in reverse, the same test LitHampe makes on
    // reading.
    if (e->hauteur < 0) {
        WriteCar(e->octet2);
        WriteCar(e->hampeForcee);
        WriteCar(e->longueurHampe);
    } else {
        WriteCar(e->longueurHampe);
        WriteCar(e->hampeForcee);
        WriteCar(e->octet2);
    }
    WriteCar(e->decalageAccord);
    WriteCar(e->styleTete);
    WriteLong((int32_t)e->dureeSecondaire);
    EcritFlottantSelonVersion(e->decalageArpege);
    const Size capacite = table ? GetTailleHandle(table) / (Size)sizeof(AttributsElement) : 0;
    if (e->attributs == kAttributExterne) {
        WriteCar(2);
    } else if (e->attributs < nbAttributs && e->attributs < capacite) {
        // The slot must lie within the count and within the table's real size; an index outside
        // either is written as no attachment. The external value is tested first because it is no
        // slot at all.
        WriteCar(1);
        const AttributsElement a = ((const AttributsElement *)*table)[e->attributs];
        WriteParamEffet(&a);
    } else {
        WriteCar(0);
    }
    WriteCar(e->octet5);
    if (VersionEcriture >= kV9630) {
        WriteCar(e->octets4[0]);
        WriteCar(e->octets4[1]);
        WriteCar((e->drapeaux2 >> 5) & 1);
    }
    return 1;
}
