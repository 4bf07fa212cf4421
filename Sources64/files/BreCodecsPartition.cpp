// Jump and repeat marks and accompaniment definitions over the current file.
#include "BreCodecsPartition.h"
#include "PreferencesGenerales.h"

#include "BREPOBJ.h"
#include "BreBandes.h"
#include "BreCodecElements.h"
#include "BreCodecsTextes.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "Memory.h"
#include "MotifsAccompagnement.h"
#include "SGSTRYTH.h"
#include "TemplatesSon.h"

#include <initializer_list>
#include <string.h>

// Jump marks, accordion definitions, chord shapes and strum rhythms are moved between records and
// the current file, field by field, with version tests that supply, convert or skip what older
// layouts hold differently. Many items have no stored length, so a reader that cannot follow one
// marks the data as ended, and the callers stop on that shared state. ReadAccordeons goes down
// through LitDefinitionAccordeon to LitReglageAccordeon, and pattern ownership passes up the same
// way. ReadRythmeGuitare adds tracks one at a time and fills each from its elements. Records
// inside handles are reached again after calls that may move memory.
enum {
    kVersionTexteUTF8Renvoi = 0x0920,
    kVersionGenre2 = 0x0850,
    kVersionDecalageFinVolta = 0x0942,
    kVersionCouleurRenvoi = 0x0790,
    kVersionNotesDefinition = 0x9940,
    kVersionDefinitionsSeparees = 0x0300, // ranges and mute flags in the accordion band
    kOctetsFinReglageAncien = 6,
    kOctetsFinDefinitionAncienne = 6,
    kDerniereMesurePlage = 7998,
    kMotifPresent = 1,
    // name length, d1, s1, pattern flag, s2, s3, note byte, d2
    kTailleMinDefinition = 1 + 2 + 2 + 2 + 2 + 1 + 1 + 2,
    kTagDefinitions = TELO_FOURCC('A', 'c', 'c', ' '),
    kTagMotif = TELO_FOURCC('T', '0', '1', '9'),
    kVersionMancheLongue = 0x0920,
    kVersionManche = 0x0511,
    kSousVersionListeAccords = 0x0200,
    kFinListeAccords = 0x0100,
    kCompteParDefaut = 4
};

// The mark's text runs to a zero byte; what does not fit in the field is read
// and dropped, and a text cut by the end of the data marks the data ended.
static void LitTexteRenvoi(char *texte)
{
    int32_t n = 0;
    for (;;) {
        const int c = ReadCar();
        if (c < 0) {
            SignaleDonneesEpuisees();
            break;
        }
        if (c == 0)
            break;
        // The last byte of the field is kept for the closing zero. Reading goes on past a full
        // field, because stopping early would leave text bytes to be taken as the font style.
        if (n < kTailleTexteRenvoi - 1)
            texte[n++] = (char)c;
    }
    texte[n] = 0;
    // The conversion works in place and is given the field size, since a MacRoman letter above 127
    // takes more than one byte in UTF-8.
    if (VersionLecture < kVersionTexteUTF8Renvoi && n > 0)
        MacRomanVersUTF8(texte, kTailleTexteRenvoi);
}

// Returns 1 even when the data end, so the caller has to check DonneesEpuisees() before keeping
// the mark. The field order must stay that of EcritRenvoi.
int32_t LitRenvoi(Renvoi *r)
{
    const int16_t mesure = (int16_t)LitI16();
    r->mesure = mesure < 0 ? 0 : mesure;
    r->position = (int16_t)LitI16();
    r->styleBarre = (int16_t)LitI16();
    LitTexteRenvoi(r->texte);
    ReadFontStyle(&r->style);
    r->decalageH = (int16_t)LitI16();
    r->decalageV = (int16_t)LitI16();
    r->genre = (int16_t)LitI16();
    r->cible = (int16_t)LitI16();
    r->armement = (int16_t)LitI16();
    r->condition = (int16_t)LitI16();
    r->nombre = (int16_t)LitI16();
    for (uint8_t &d : r->passages)
        d = LitU8() != 0 ? 1 : 0;
    r->couleur = VersionLecture >= kVersionCouleurRenvoi ? (uint16_t)LitU8() : 0;
    // These two are not in the file and start at zero, whatever the caller's record held.
    r->compteur = 0;
    r->selectionne = 0;
    // Below 0x0850 a da capo mark is turned into a jump to a bar, with bar 0 as its target.
    if (VersionLecture < kVersionGenre2 && r->genre == kRenvoiDaCapo) {
        r->genre = kRenvoiAllerMesure;
        r->cible = 0;
    }
    // Raises or keeps nothing above -2 for older volta ends: a stored 0 or -1 becomes -2, while -5
    // stays.
    if (VersionLecture < kVersionDecalageFinVolta && r->genre == kRenvoiFinVolta && r->decalageV >= -1)
        r->decalageV = -2;
    return 1;
}

int32_t EcritRenvoi(const Renvoi *r)
{
    WriteShort((uint16_t)r->mesure);
    WriteShort((uint16_t)r->position);
    WriteShort((uint16_t)r->styleBarre);
    // The bound keeps a text without a closing zero inside its field, and leaves what
    // LitTexteRenvoi can hold in full.
    const size_t n = strnlen(r->texte, kTailleTexteRenvoi - 1);
    WriteBlock(r->texte, (int32_t)n);
    WriteCar(0);
    WriteFontStyle(&r->style);
    WriteShort((uint16_t)r->decalageH);
    WriteShort((uint16_t)r->decalageV);
    WriteShort((uint16_t)r->genre);
    WriteShort((uint16_t)r->cible);
    WriteShort((uint16_t)r->armement);
    WriteShort((uint16_t)r->condition);
    WriteShort((uint16_t)r->nombre);
    for (uint8_t d : r->passages)
        WriteCar(d ? 1 : 0);
    WriteCar((uint8_t)r->couleur);
    return 1;
}

int32_t WriteAccordeons(PartitionHdl partition)
{
    Handle definitions = (*partition)->definitions;
    int16_t nb = definitions ? (*partition)->nbDefinitions : 0;
    // The count is cut to what the handle really holds: a count of 5 over room for 3 records
    // writes 3. The cut comes before the count is written, so count and records agree.
    if (nb > 0 && GetTailleHandle(definitions) / (Size)sizeof(DefinitionAccordeon) < nb)
        nb = (int16_t)(GetTailleHandle(definitions) / (Size)sizeof(DefinitionAccordeon));
    WriteShort((uint16_t)(nb < 0 ? 0 : nb));
    for (int16_t i = 0; i < nb; i++) {
        // The record is copied and the handle followed anew on each pass, so nothing here relies
        // on the block staying in place during the writes.
        const DefinitionAccordeon d = ((const DefinitionAccordeon *)*(*partition)->definitions)[i];
        char nom[sizeof d.nom + 1];
        memcpy(nom, d.nom, sizeof d.nom);
        nom[sizeof d.nom] = 0;
        WriteString(nom);
        WriteShort(d.d1);
        const ReglageAccordeon &r = d.reglage;
        WriteShort(r.s1);
        WriteShort(r.motif ? 1 : 0);
        if (r.motif)
            EcritMotif(r.motif);
        WriteShort(r.s2);
        WriteCar(r.s3);
        // A zero byte says that s4 is absent, and s5 follows only a positive s4. Versions below
        // 0x9940 get the zero byte in either case, as their readers expect no second byte.
        if (VersionEcriture >= kVersionNotesDefinition && (int16_t)r.s4 > 0) {
            WriteCar((uint8_t)r.s4);
            WriteCar((uint8_t)r.s5);
        } else {
            WriteCar(0);
        }
        WriteShort(d.d2);
    }
    return 1;
}

// On true the caller owns r->motif, if there is one; on false the record holds no pattern. True
// does not mean that the data sufficed: the fields after the pattern may have run out, which the
// caller must check.
Boolean LitReglageAccordeon(ReglageAccordeon *r)
{
    memset(r, 0, sizeof *r);
    r->s1 = (uint16_t)LitU16();
    Boolean ok = true;
    if (LitU16() == kMotifPresent && !DonneesEpuisees()) {
        MotifAccompagnement *motif = (MotifAccompagnement *)NewPtrMemClear(sizeof *motif, kTagMotif);
        if (!motif) {
            // The pattern's length is not stored: the rest cannot be followed.
            SignaleDonneesEpuisees();
            return false;
        }
        ok = LitMotif(motif) != 0;
        // The pattern is attached only after a complete read, so the record never points to one
        // that was disposed of here.
        if (!ok || DonneesEpuisees()) {
            DisposeMotif(motif);
            return false;
        }
        r->motif = motif;
    }
    r->s2 = (uint16_t)LitU16();
    r->s3 = (uint8_t)LitU8();
    // The byte is signed: 0xFF reads as -1 and counts as absent, like 0. Only a value from 1 to
    // 127 brings the second byte with it.
    const int8_t t = (int8_t)LitU8();
    if (t >= 1 && VersionLecture >= kVersionNotesDefinition) {
        r->s4 = (uint16_t)t;
        r->s5 = (uint16_t)LitU8();
    }
    if (VersionLecture < kVersionDefinitionsSeparees)
        SauteOctets(kOctetsFinReglageAncien);
    return ok;
}

// The old form keeps the definition's bar ranges inside it, with the muted
// state of its row of the accordion band; a score that has no band yet gets
// one, or the ranges would be lost.
static void LitPlagesDefinitionAncienne(PartitionHdl partition, int16_t index, Boolean muette)
{
    if (partition && !(*partition)->rythmeAccordeon)
        (*partition)->rythmeAccordeon = NouvelleBande(kBandeAccordeon);
    BandeHdl bande = partition ? (*partition)->rythmeAccordeon : nullptr;
    // The index comes from the definition's place in the file and can exceed the rows of the band,
    // so it is checked before it is used on the mute flags.
    if (bande && index >= 0 && index < kNbLignesBande)
        (*bande)->lignesMuettes[index] = muette ? 1 : 0;
    // Each range takes four bytes, two 16-bit bar numbers, which gives the size for the check of
    // the count.
    const int32_t k = LitU16();
    if (!NombreTientDansFichier(k, 4))
        return;
    for (int32_t j = 0; j < k && !DonneesEpuisees(); j++) {
        const int16_t debut = (int16_t)LitU16();
        int16_t fin = (int16_t)LitU16();
        if (fin > kDerniereMesurePlage)
            fin = kDerniereMesurePlage;
        // Ranges are read even without a band, to keep the file position right. The end is clipped
        // first, so a range from 8000 to 9000 becomes 8000 to 7998 and is dropped as reversed.
        if (bande && !DonneesEpuisees() && debut <= fin)
            AjoutePlageBande(bande, -1, index, debut, fin, index);
    }
    SauteOctets(kOctetsFinDefinitionAncienne);
    if (bande)
        NettoiePlagesBande(bande);
}

// The handle must already have room for the record at index. The definition is built in a local
// and copied there at the end, so data that run out leave the slot untouched.
Boolean LitDefinitionAccordeon(PartitionHdl partition, Handle definitions, int16_t index)
{
    DefinitionAccordeon d;
    memset(&d, 0, sizeof d);
    if (!ReadStringTexte(d.nom, sizeof d.nom)) {
        SignaleDonneesEpuisees();
        return false;
    }
    Boolean ok;
    if (VersionLecture >= kVersionDefinitionsSeparees) {
        d.d1 = (uint16_t)LitU16();
        ok = LitReglageAccordeon(&d.reglage);
        d.d2 = (uint16_t)LitU16();
    } else {
        // The old form stores an audible flag, so a zero byte means muted.
        const Boolean muette = LitU8() == 0;
        d.d1 = (uint16_t)LitU16();
        ok = LitReglageAccordeon(&d.reglage);
        SauteOctets(2);
        d.d2 = (uint16_t)LitU16();
        SauteOctets(10);
        if (ok && !DonneesEpuisees())
            LitPlagesDefinitionAncienne(partition, index, muette);
    }
    // The slot takes over the pattern only through the copy below; a definition that is given up
    // must release its pattern here.
    if (DonneesEpuisees()) {
        DisposeMotif(d.reglage.motif);
        return false;
    }
    ((DefinitionAccordeon *)*definitions)[index] = d;
    return ok;
}

// Gives the caller a handle that owns the patterns, or null with *nombre at 0. The count is set
// only once the last definition has been read, so a partial list is never announced.
Handle ReadAccordeons(PartitionHdl partition, int16_t *nombre)
{
    *nombre = 0;
    const int32_t n = LitU16();
    // The count is kept in an int16_t by the caller: 40000 would turn negative there, so it is
    // treated as damaged data.
    if (n > INT16_MAX)
        SignaleDonneesEpuisees();
    // The smallest definition takes 13 bytes, so 100 of them need at least 1300. Checking this
    // first avoids a large allocation for a count that the file cannot back.
    if (n == 0 || DonneesEpuisees() || !NombreTientDansFichier(n, kTailleMinDefinition))
        return nullptr;
    // The block must be zeroed: when a later definition fails, the patterns are released over the
    // whole handle, and slots not yet read must show none.
    Handle h = NewHandleMemClear((Size)n * (Size)sizeof(DefinitionAccordeon), kTagDefinitions);
    if (!h) {
        // The definitions' lengths are not stored: the rest cannot be followed.
        SignaleDonneesEpuisees();
        return nullptr;
    }
    for (int16_t i = 0; i < n; i++) {
        if (!LitDefinitionAccordeon(partition, h, i)) {
            LibereMotifsAccompagnement(h);
            return nullptr;
        }
    }
    *nombre = (int16_t)n;
    return h;
}

// ---------------------------------------------------------------------------
// Fretboard references and chord shapes

Boolean LitCelluleGrille(DefAccord *cellule)
{
    // The cell is filled directly, so after a false return it can hold a mix of read and
    // meaningless fields and must not be used.
    DefAccord &d = *cellule;
    if (VersionLecture >= kVersionMancheLongue)
        d.Nom = LitManche();
    else if (VersionLecture >= kVersionManche)
        d.Nom = LitI16();
    else
        d.Nom = 0;
    d.Majeure = (int8_t)LitU8();
    d.Alteration = (uint8_t)LitU8();
    d.Tierce = (int16_t)LitI8();
    d.Septieme = (int16_t)LitI8();
    d.Cinquieme = (int16_t)LitI8();
    d.Neuvieme = (int16_t)LitI8();
    // One byte holds two fields: 5 gives Exotique 1 and Renversement 2. EcritCelluleGrille packs
    // them the same way.
    const int32_t v = LitU8();
    d.Exotique = v & 1;
    d.Renversement = (int16_t)(v >> 1);
    d.Octave = (int16_t)LitU8();
    // A stored 0 is replaced by 4, so a cell that was read never has an Octave of 0.
    if (d.Octave == 0)
        d.Octave = kCompteParDefaut;
    if (!ReadString(d.nom, sizeof d.nom))
        SignaleDonneesEpuisees();
    return !DonneesEpuisees();
}

// Covers the chord definition alone; the string marks, position and fingers stay as the caller
// left them.
Boolean LitFormeAccord(AccordGuitare *a) { return LitCelluleGrille(&a->def); }

void EcritFormeAccord(const AccordGuitare *a) { EcritCelluleGrille(&a->def); }

void EcritCelluleGrille(const DefAccord *cellule)
{
    const DefAccord &d = *cellule;
    EcritManche(d.Nom);
    WriteCar((uint8_t)d.Majeure);
    WriteCar(d.Alteration);
    for (const int16_t ton : {d.Tierce, d.Septieme, d.Cinquieme, d.Neuvieme})
        WriteCar((uint8_t)ton);
    // The mask keeps eight bits, which leaves seven for Renversement: values from 0 to 127 come
    // back unchanged.
    WriteCar(((d.Exotique & 1) | (d.Renversement << 1)) & 0xFF);
    WriteCar((uint8_t)d.Octave);
    char nom[sizeof d.nom + 1];
    memcpy(nom, d.nom, sizeof d.nom);
    nom[sizeof d.nom] = 0;
    WriteString(nom);
}

// A negative identifiant keeps the whole list; otherwise only chords whose def.Nom equals it are
// written. A null list gives a valid header with a count of 0 and the end mark.
int32_t WriteListeAccordsFiltree(Handle liste, int32_t identifiant)
{
    const int32_t n = liste ? (int32_t)(GetTailleHandle(liste) / (Size)sizeof(AccordGuitare)) : 0;
    int32_t gardes = 0;
    // The count stands before the chords in the file, hence a first pass. Its test must match the
    // one in the writing loop, or the count would be wrong.
    for (int32_t i = 0; i < n; i++)
        gardes += (identifiant < 0 || ((const AccordGuitare *)*liste)[i].def.Nom == identifiant) ? 1 : 0;
    WriteShort(kSousVersionListeAccords);
    WriteShort((uint16_t)gardes);
    WriteCar(0);
    WriteCar(Prefs.NoteAmericaine ? 1 : 0); // the note naming of the names
    for (int32_t i = 0; i < n; i++) {
        const AccordGuitare a = ((const AccordGuitare *)*liste)[i];
        if (identifiant >= 0 && a.def.Nom != identifiant)
            continue;
        EcritFormeAccord(&a);
        WriteBlock(a.stringMarks, sizeof a.stringMarks);
        WriteCar((uint8_t)a.position);
        WriteCar(a.defaultMark);
        WriteCar(a.transposable);
        // The count is brought into 0 to kNbMaxTriplesGardes before it is written, and the loop
        // uses the same value: -1 writes 0 and no triples.
        const uint8_t c = a.fingerCount < 0                     ? 0
                          : a.fingerCount <= kNbMaxTriplesGardes ? (uint8_t)a.fingerCount
                                                                 : (uint8_t)kNbMaxTriplesGardes;
        WriteCar(c);
        for (uint8_t k = 0; k < c; k++) {
            WriteCar((uint8_t)a.fingers[k].fret);
            WriteCar((uint8_t)a.fingers[k].fromString);
            WriteCar((uint8_t)a.fingers[k].toString);
        }
    }
    WriteShort(kFinListeAccords);
    return 1;
}

Boolean EcritListeAccordsGuitare(Handle liste) { return WriteListeAccordsFiltree(liste, -1) != 0; }

// Takes 13 bytes, one and three 32-bit values. The result is true even if the data end, so the
// caller must check for that.
Boolean LitGroupeEnveloppe(GroupeEnveloppe *g)
{
    g->octet = (uint8_t)LitU8();
    for (int k = 0; k < 3; k++)
        g->valeurs[k] = LitU32(); // packed record: no reference to its fields
    return true;
}

// ---------------------------------------------------------------------------
// Strum rhythms

enum {
    kVersionIdentifiantRythme = 0x0850,
    kVersionAttributsRythme = 0x0850,
    kTailleMinPisteRythme = 7,   // empty name, instrument, two bytes, count
    kTailleMinElementRythme = 8, // the shortest element of any version
    kSignatureParDefaut = 4
};

static const OSType kTagElementsRythme = TELO_FOURCC('T', '0', '2', '1');

// The pointer leads into a relocatable block reached through another one. It holds only until
// something may move memory, so callers fetch it again instead of keeping it. Neither index is
// checked here.
static PisteRythme *PisteListe(Handle liste, int16_t index, int16_t piste)
{
    return &((PisteRythme *)*((RythmeGuitare *)*liste)[index].pistes)[piste];
}

// The elements of track `piste`; false when they cannot be stored or the
// data end. Elements and attachments read so far stay in the track (an
// attachment of an element that could not be stored stays an unused slot).
static Boolean LitElementsPisteRythme(Handle liste, int16_t index, int16_t piste, int32_t n)
{
    Handle elements = NewHandleMem(0, kTagElementsRythme);
    if (!elements)
        return false;
    // The track gets the handle before any element is read, so an early end leaves it owned by the
    // rhythm and not lost.
    PisteListe(liste, index, piste)->elements = elements;
    // Files before 0x0850 keep no attachments in a rhythm.
    const Boolean garde = VersionLecture >= kVersionAttributsRythme;
    Handle attributs = nullptr;
    int16_t nbAttributs = 0;
    Boolean ok = true;
    int32_t lus = 0;
    for (int32_t k = 0; k < n && ok; k++) {
        EltPortee e;
        ReadElementLibre(k, &e, garde ? &attributs : nullptr, garde ? &nbAttributs : nullptr);
        // An element cut by the end of the data is not stored: if the data end in the fourth of
        // ten, three are kept and lus is 3.
        ok = !DonneesEpuisees() && AjouteEnregistrementHandle(elements, k, &e, sizeof e);
        if (ok)
            lus = k + 1;
    }
    TermineEnregistrementsHandle(elements, lus, sizeof(EltPortee));
    // Reading and appending may have moved the track block, so the track is looked up again before
    // its counts are set.
    PisteRythme *p = PisteListe(liste, index, piste);
    p->nbElements = lus;
    p->attributs = attributs;
    p->nbAttributs = (uint16_t)nbAttributs;
    return ok;
}

// Returns 0 only when a track or its elements could not be stored. Data that end give 1, with what
// was read so far left in the rhythm, so the caller has to test DonneesEpuisees() as well.
int32_t ReadRythmeGuitare(Handle liste, int16_t index)
{
    RythmeGuitare *r = &((RythmeGuitare *)*liste)[index];
    r->vueBatterie = VersionLecture >= kVersionIdentifiantRythme ? (uint8_t)LitU8() : 0;
    char nom[kTailleNomRythme];
    if (!ReadStringTexte(nom, sizeof nom))
        SignaleDonneesEpuisees();
    uint16_t reglages[3];
    for (uint16_t &v : reglages)
        v = (uint16_t)LitU16();
    // The name and settings were read into locals, and the record is looked up again before they
    // are stored, in case reading moved the list.
    r = &((RythmeGuitare *)*liste)[index];
    memcpy(r->nom, nom, sizeof nom);
    r->nbMesures = reglages[0];
    // A zero in either part becomes 4, each on its own: 0/8 is kept as 4/8.
    r->numerateur = reglages[1] ? reglages[1] : (uint16_t)kSignatureParDefaut;
    r->denominateur = reglages[2] ? reglages[2] : (uint16_t)kSignatureParDefaut;
    const int32_t t = LitU16();
    if (!NombreTientDansFichier(t, kTailleMinPisteRythme))
        return 1;
    for (int32_t k = 0; k < t && !DonneesEpuisees(); k++) {
        const int16_t piste = AjoutePisteRythme(liste, index);
        if (piste < 0)
            return 0;
        char nomPiste[kTailleNomRythme];
        if (!ReadString(nomPiste, sizeof nomPiste))
            SignaleDonneesEpuisees();
        const int16_t instrument = (int16_t)LitU16();
        SauteOctets(2);
        const int32_t n = LitI16();
        // The track added above stays in the list even when its element count is refused, but
        // without the name and instrument just read.
        if (DonneesEpuisees() || !NombreTientDansFichier(n, kTailleMinElementRythme))
            return 1;
        PisteRythme *p = PisteListe(liste, index, piste);
        memcpy(p->nom, nomPiste, sizeof nomPiste);
        p->instrument = instrument;
        // A failure has two causes, told apart by the ended state: data that ran out give 1,
        // elements that could not be stored give 0.
        if (!LitElementsPisteRythme(liste, index, piste, n))
            return DonneesEpuisees() ? 1 : 0;
    }
    return 1;
}
