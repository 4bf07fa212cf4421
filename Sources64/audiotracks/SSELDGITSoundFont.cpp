// SoundFont 2 import (see the header). Chunk sizes are bounded by the
// file, record counts by the chunks, and every bag, generator and sample
// index by the table it points into: a damaged bank lists fewer zones,
// never reads outside its tables. File names made of instrument names keep
// inside the bank's folder and never overwrite one another.
#include "SSELDGITSoundFont.h"

#include "BreAlertes.h"
#include "BreClavierEtat.h"
#include "ColorManager.h"
#include "DrawText.h"
#include "SCVTDGIT.h"
#include "Shapes.h"
#include "BreDialogue.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "BreNomsNotes.h"
#include "BrePlayKit.h"
#include "BreProgression.h"
#include "Events.h"
#include "InstrumentUtilisateur.h"
#include "Memory.h"
#include "Paths.h"
#include "SINSTRUM.h"
#include "SSELDGIT.h"
#include "SSELDGITFichiers.h"
#include "SSELDGITVue.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <set>
#include <string>

namespace {

enum {
    kDialogueZones = 1128,
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemListe = 3,
    kItemCompte = 4,
    kItemDetail = 5,
    kMaxZonesChoisies = 256,
    kChaineDossierFait = 734,
    kChaineDossierExiste = 735,
    kLegendeConversion = 13,
    kNbSlots = 256
};

// Identifies the conversion in its calls to the progress bar; opening, text, cancel test and
// closing must give the same value.
const uint32_t kProprietaireConversion = TELO_FOURCC('S', 'F', '2', 'c');

// Generators read; the others are passed over.
enum {
    kGenDebut = 0,
    kGenFin = 1,
    kGenDebutBoucle = 2,
    kGenFinBoucle = 3,
    kGenDebutGros = 4,
    kGenFinGros = 12,
    kGenDeclin = 36,
    kGenMaintien = 37,
    kGenRelache = 38,
    kGenTouches = 43,
    kGenVelocites = 44,
    kGenDebutBoucleGros = 45,
    kGenFinBoucleGros = 50,
    kGenAccordGrossier = 51,
    kGenAccordFin = 52,
    kGenSample = 53,
    kGenModeSample = 54,
    kGenRacine = 58
};

bool sDetaille = true; // the zone list's form, for the application's run

// Built byte by byte, so the result is the same on a host of either byte order. Each byte is
// widened to 32 unsigned bits before the shift, since a byte of 128 or more moved up by 24 would
// overflow a signed int.
uint32_t LitLE32(const uint8_t *p) { return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24; }
uint16_t LitLE16(const uint8_t *p) { return (uint16_t)(p[0] | p[1] << 8); }

// A record's name fills 20 bytes and need not end with a zero. The last byte is forced to zero,
// which leaves at most 19 characters and makes it usable as a C string.
void CopieNom(char dst[20], const uint8_t *src)
{
    memcpy(dst, src, 20);
    dst[19] = 0;
}

// A sub-chunk's records: the whole records its size holds, bounded by the
// bytes the file has left.
bool LitRecords(FILE *f, uint32_t taille, size_t tailleRecord, std::vector<uint8_t> *octets)
{
    // The division drops a partial record at the end: 100 bytes of 22-byte records give 4, that is
    // 88 bytes read. The 12 left over are passed by the caller's seek. The caller must have
    // compared the size with the file first, as this count decides the allocation.
    const size_t n = taille / tailleRecord;
    octets->resize(n * tailleRecord);
    if (!octets->empty() && fread(octets->data(), 1, octets->size(), f) != octets->size())
        return false;
    return true;
}

// Bytes from the current position to the end of the file. A failed query gives 0, which makes the
// callers refuse or empty the chunk instead of believing its declared size.
uint64_t Restant(FILE *f)
{
    struct stat s;
    const long ici = ftell(f);
    if (ici < 0 || fstat(fileno(f), &s) != 0 || s.st_size < ici)
        return 0;
    return (uint64_t)(s.st_size - ici);
}

// Walks the sub-chunks up to `fin`, filling a table and raising its flag for each one it knows.
// True means the walk ended, not that the tables are complete: a cut header also ends it. False is
// for a declared size beyond the file or records that could not be read.
bool LitPdta(FILE *f, uint64_t fin, TablesSoundFont *t)
{
    for (;;) {
        const long ici = ftell(f);
        if (ici < 0 || (uint64_t)ici + 8 > fin)
            return true;
        uint8_t en[8];
        if (fread(en, 1, 8, f) != 8)
            return true;
        // The size is tested against the rest of the file before a table is allocated, so a
        // damaged length cannot ask for gigabytes.
        const uint32_t taille = LitLE32(en + 4);
        if (taille > Restant(f))
            return false;
        std::vector<uint8_t> o;
        if (memcmp(en, "inst", 4) == 0) {
            if (!LitRecords(f, taille, 22, &o))
                return false;
            t->inst.resize(o.size() / 22);
            for (size_t i = 0; i < t->inst.size(); i++) {
                CopieNom(t->inst[i].nom, &o[i * 22]);
                // The 20-byte name is followed by the index of the instrument's first zone. The
                // index of the next record tells where its zones end.
                t->inst[i].premiereZone = LitLE16(&o[i * 22 + 20]);
            }
            t->aInst = true;
        } else if (memcmp(en, "ibag", 4) == 0) {
            if (!LitRecords(f, taille, 4, &o))
                return false;
            t->ibag.resize(o.size() / 4);
            for (size_t i = 0; i < t->ibag.size(); i++)
                t->ibag[i] = LitLE16(&o[i * 4]);
            t->aIbag = true;
        } else if (memcmp(en, "igen", 4) == 0) {
            if (!LitRecords(f, taille, 4, &o))
                return false;
            t->igen.resize(o.size() / 4);
            for (size_t i = 0; i < t->igen.size(); i++) {
                t->igen[i].numero = LitLE16(&o[i * 4]);
                t->igen[i].valeur = (int16_t)LitLE16(&o[i * 4 + 2]);
            }
            t->aIgen = true;
        } else if (memcmp(en, "imod", 4) == 0) {
            // The modulators are counted and not loaded. The last record just closes the table,
            // hence the - 1: 30 bytes are 3 records and 2 modulators.
            t->nbImod = (int32_t)(taille / 10) - 1;
            t->aImod = true;
        } else if (memcmp(en, "shdr", 4) == 0) {
            if (!LitRecords(f, taille, 46, &o))
                return false;
            t->shdr.resize(o.size() / 46);
            for (size_t i = 0; i < t->shdr.size(); i++) {
                const uint8_t *r = &o[i * 46];
                EnteteSampleSF2 &s = t->shdr[i];
                CopieNom(s.nom, r);
                s.debut = LitLE32(r + 20);
                s.fin = LitLE32(r + 24);
                s.debutBoucle = LitLE32(r + 28);
                s.finBoucle = LitLE32(r + 32);
                s.frequence = LitLE32(r + 36);
                s.cleOriginale = r[40];
            }
            t->aShdr = true;
        }
        // Every sub-chunk, loaded or not, ends at its size (words padded).
        if (fseek(f, ici + 8 + (long)taille + (long)(taille & 1), SEEK_SET) != 0)
            return true;
    }
}

// The zone's generators applied in order over the defaults; false when the
// zone has no sample or no root key, or points outside the tables.
bool LitZone(const TablesSoundFont *t, int32_t instrument, int32_t bag, ZoneSF2 *z, int32_t *genVu)
{
    // Defaults come before the generators, as a zone writes just what differs. Here -1 stands for
    // a sample, root or velocity range not given, the keys cover 0 to 127, and -12000 timecents is
    // about a millisecond, 2 to the power -10 seconds.
    memset(z, 0, sizeof *z);
    z->instrument = (int16_t)instrument;
    z->sample = -1;
    z->racine = -1;
    z->toucheBasse = 0;
    z->toucheHaute = 127;
    z->velociteBasse = z->velociteHaute = -1;
    z->declin = -12000;
    z->relache = -12000;
    // A zone's generators end where those of the next bag begin, so the bag after it must exist.
    // The table's last bag serves as that end and is never a zone itself.
    if (bag < 0 || bag + 1 >= (int32_t)t->ibag.size())
        return false;
    const int32_t premier = t->ibag[(size_t)bag], dernier = t->ibag[(size_t)bag + 1];
    // Zones follow one another in the generator table: a range that goes
    // back over one already walked is damage, and walking it again would
    // make the listing grow with the square of the file.
    if (premier > dernier || dernier > (int32_t)t->igen.size() || premier < *genVu)
        return false;
    *genVu = dernier;
    bool racineFixee = false;
    for (int32_t g = premier; g < dernier; g++) {
        const GenerateurSF2 &gen = t->igen[(size_t)g];
        const int16_t v = gen.valeur;
        // A range packs its low bound in the low byte and its high bound in the high byte: 0x3C24
        // is keys 36 to 60.
        const uint8_t bas = (uint8_t)((uint16_t)v & 0xFF), haut = (uint8_t)((uint16_t)v >> 8);
        switch (gen.numero) {
        case kGenDebut: z->decalageDebut += v; break;
        // The coarse generators count in steps of 32768 frames and add to the fine ones. A coarse
        // 2 and a fine -100 move the point by 65436 frames, whichever comes first.
        case kGenDebutGros: z->decalageDebut += v * 32768; break;
        case kGenFin: z->decalageFin += v; break;
        case kGenFinGros: z->decalageFin += v * 32768; break;
        case kGenDebutBoucle: z->decalageDebutBoucle += v; break;
        case kGenDebutBoucleGros: z->decalageDebutBoucle += v * 32768; break;
        case kGenFinBoucle: z->decalageFinBoucle += v; break;
        case kGenFinBoucleGros: z->decalageFinBoucle += v * 32768; break;
        case kGenTouches:
            z->toucheBasse = bas;
            z->toucheHaute = haut;
            break;
        case kGenVelocites:
            z->velociteBasse = bas;
            z->velociteHaute = haut;
            break;
        case kGenModeSample: z->modeSample = v; break;
        case kGenDeclin: z->declin = v; break;
        case kGenMaintien: z->maintien = v; break;
        case kGenRelache: z->relache = v; break;
        case kGenAccordGrossier: z->accordGrossier = v; break;
        case kGenAccordFin: z->accordFin = v; break;
        case kGenSample:
            // The index is compared as unsigned, as the file stores it, before the header table is
            // read with it.
            if ((uint16_t)v >= (size_t)std::max(t->NbSamples(), 0))
                return false;
            z->sample = v;
            // The sample's own key is a fallback. racineFixee lets an explicit root win even when
            // it precedes the sample generator: with a sample key of 60 and an explicit 48, the
            // root is 48 in either order.
            if (!racineFixee)
                z->racine = t->shdr[(size_t)(uint16_t)v].cleOriginale;
            break;
        case kGenRacine:
            // -1 asks for the sample's own key.
            if (v >= 0 && v <= 127) {
                z->racine = v;
                racineFixee = true;
            }
            break;
        default: break;
        }
    }
    // A zone that names no sample, such as an instrument's global zone, is refused here. So is one
    // whose root is still outside the keyboard, as when the header holds 255 for an unpitched
    // sound and no generator gives a key.
    if (z->sample < 0 || z->racine < 0 || z->racine > 127)
        return false;
    // A sample whose end lies before its start holds nothing.
    const EnteteSampleSF2 &s = t->shdr[(size_t)z->sample];
    return s.fin > s.debut;
}

void NomNote(int16_t hauteur, char *dst)
{
    // An octave of 99 never equals the note's, so the octave is written.
    FormateNomNote(hauteur, 2, 99, dst);
}

void DessineListeZones(DialogPtr dialogue, int16_t item);

void DessineCelluleZone(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t, int16_t,
                        ListHandle liste);

// The list procedures and the key filter receive no record list, so they find it here. It points
// to a local variable of ChoixZonesSoundFont, and must be null again before that variable goes
// away.
ListeZonesSF2 *sListeCourante = nullptr;

Boolean FiltreZones(ContexteDialogue *contexte, EventRecord *evenement, int16_t *item);

} // namespace

int32_t ListeZonesSF2::NbSelectionnees() const
{
    int32_t n = 0;
    for (uint8_t s : selection)
        n += s ? 1 : 0;
    return n;
}

Boolean LitTablesSoundFont(FILE *f, TablesSoundFont *t)
{
    *t = TablesSoundFont();
    uint8_t en[12];
    // False means that the file was not a SoundFont and has been closed here; the caller must not
    // close it again. With true it stays open for the caller, even if reading stopped early, so
    // TablesSoundFontCompletes has to be asked before the tables are relied on.
    if (!f || fseek(f, 0, SEEK_SET) != 0 || fread(en, 1, 12, f) != 12 || memcmp(en, "RIFF", 4) != 0 ||
        memcmp(en + 8, "sfbk", 4) != 0) {
        if (f)
            fclose(f);
        return false;
    }
    for (;;) {
        uint8_t mot[4];
        if (fread(mot, 1, 4, f) != 4)
            return true;
        // Words that do not start a list are stepped over four bytes at a time, which also passes
        // whatever follows the sample chunk inside its own list.
        if (memcmp(mot, "LIST", 4) != 0)
            continue;
        uint8_t liste[8];
        if (fread(liste, 1, 8, f) != 8)
            return true;
        const uint32_t taille = LitLE32(liste);
        const long debut = ftell(f);
        if (debut < 0 || taille < 4)
            return true;
        // The list's size counts the four letters of its type, which are already read. A first
        // list at byte 12 puts `debut` at 24; with a size of 100 its end is 24 - 4 + 100 = 120.
        const uint64_t fin = (uint64_t)debut - 4 + taille;
        if (memcmp(liste + 4, "sdta", 4) == 0) {
            uint8_t smpl[8];
            if (fread(smpl, 1, 8, f) != 8 || memcmp(smpl, "smpl", 4) != 0)
                return true;
            const uint32_t octets = LitLE32(smpl + 4);
            t->positionSmpl = ftell(f);
            // The bytes kept are at most what the file really holds, and ChargeZoneSF2 checks
            // zones against this figure. The seek below uses the declared size; if that leads past
            // the end, the next read fails and ends the loop.
            t->octetsSmpl = (uint32_t)std::min<uint64_t>(octets, Restant(f));
            if (fseek(f, (long)octets, SEEK_CUR) != 0)
                return true;
        } else if (memcmp(liste + 4, "pdta", 4) == 0) {
            if (!LitPdta(f, fin, t) || fseek(f, (long)fin, SEEK_SET) != 0)
                return true;
        } else if (fseek(f, (long)(taille - 4), SEEK_CUR) != 0) {
            return true;
        }
    }
}

Boolean TablesSoundFontCompletes(const TablesSoundFont *t)
{
    return t && t->aInst && t->aIbag && t->aIgen && t->aShdr && t->aImod && t->NbInstruments() > 0 &&
           t->positionSmpl >= 0;
}

void ConstruitListeZonesSF2(DialogPtr dialogue, Boolean detaille, int16_t choisi, int32_t nbInstruments,
                            const TablesSoundFont *t, ListeZonesSF2 *liste)
{
    // Starts afresh on each call: the old control and both record lists go first. An index or
    // reference into the old zones must therefore not be used after the call.
    if (liste->liste)
        DisposeListe(&liste->liste);
    liste->zones.clear();
    liste->selection.clear();
    if (dialogue) {
        liste->liste = CreeListeItem(dialogue, kItemListe, DessineListeZones, detaille ? DessineCelluleZone : nullptr,
                                     nullptr, nullptr, 0);
        if (liste->liste) {
            (*liste->liste)->selFlags = detaille ? 0x44 : 0x04;
            // Drawing is held off while rows are added and turned on again at the end, so a long
            // bank does not redraw the list at each row.
            LDoDraw(false, liste->liste);
        }
    }
    nbInstruments = std::min(nbInstruments, t->NbInstruments());
    // Instruments follow one another in the zone table too: each zone is
    // read once at most, whatever the first-zone indices say.
    int32_t bagVu = 0, genVu = 0;
    for (int32_t i = 0; i < nbInstruments; i++) {
        const int32_t premiere = std::max<int32_t>(t->inst[(size_t)i].premiereZone, bagVu);
        // The next instrument's first zone ends this one, so record i + 1 is read even for the
        // last instrument counted; the table must hold one record more than that count.
        const int32_t suivante = t->inst[(size_t)i + 1].premiereZone;
        bool premiereListee = true;
        for (int32_t b = premiere; b < suivante && b + 1 < (int32_t)t->ibag.size(); b++) {
            bagVu = b + 1;
            ZoneSF2 z;
            if (!LitZone(t, i, b, &z, &genVu))
                continue;
            z.premiere = premiereListee ? 1 : 0;
            // The short form shows one row for an instrument, its first usable zone. The others
            // are still read by LitZone above, which keeps genVu moving forward.
            if (!detaille && !premiereListee)
                continue;
            const char *nomInstrument = t->inst[(size_t)i].nom;
            char ligne[32];
            if (detaille) {
                char racine[kTailleMaxNomNote], bas[kTailleMaxNomNote], haut[kTailleMaxNomNote];
                NomNote(z.racine, racine);
                NomNote(z.toucheBasse, bas);
                NomNote(z.toucheHaute, haut);
                // The instrument's name is written on its first row and blanks on the following
                // ones. snprintf cuts the text to the field, and the velocity range is appended
                // within the room left.
                snprintf(z.libelle, sizeof z.libelle, "%s %s (%s) [%s,%s]", premiereListee ? nomInstrument : "      ",
                         t->shdr[(size_t)z.sample].nom, racine, bas, haut);
                if (z.velociteBasse >= 0) {
                    const size_t l = strlen(z.libelle);
                    snprintf(z.libelle + l, sizeof z.libelle - l, " vel[%d,%d]", z.velociteBasse, z.velociteHaute);
                }
                // This is the cell's own text, while the row on screen is drawn by
                // DessineCelluleZone from the longer label in the record.
                snprintf(ligne, sizeof ligne, "%.8s", nomInstrument);
            } else {
                snprintf(ligne, sizeof ligne, "%s", nomInstrument);
            }
            premiereListee = false;
            liste->zones.push_back(z);
            // zones, selection and the list's rows grow together, one entry each, so the same
            // index serves all three. The drawing and LitSelection depend on it. A `choisi` of -1
            // selects nothing.
            liste->selection.push_back(i == choisi ? 1 : 0);
            if (liste->liste) {
                AjouteCelluleFin(liste->liste, ligne);
                if (i == choisi) {
                    Cell c;
                    c.v = (int16_t)(liste->zones.size() - 1);
                    c.h = 0;
                    LSetSelect(true, c, liste->liste);
                }
            }
        }
    }
    if (liste->liste) {
        LDoDraw(true, liste->liste);
        // The list has just been made and stands at its top, so scrolling by the row's number
        // brings the first selected row up to the top.
        const int16_t premiere = GetLigneSelectionnee(liste->liste);
        if (premiere >= 0)
            LScroll(0, premiere, liste->liste);
        InvalideItem(dialogue, kItemListe);
    }
}

int16_t TauxEnveloppeSF2(int16_t timecents)
{
    // Timecents are a base 2 logarithm of seconds, 1200 to a doubling: 0 is 1 s and gives 163,
    // 1200 is 2 s and gives 81. At -12000 the quotient would be about 167772, too large for 16
    // bits, hence the cap of 9000 before the conversion.
    const double t = std::pow(2.0, timecents / 1200.0);
    const double taux = std::min(163.84 / t, 9000.0);
    return (int16_t)taux;
}

Boolean ChargeZoneSF2(const ZoneSF2 *z, DialogPtr dialogue, FILE *f, long positionSmpl, const TablesSoundFont *t)
{
    if (!z || !f || z->sample < 0 || z->sample >= t->NbSamples())
        return false;
    const EnteteSampleSF2 &s = t->shdr[(size_t)z->sample];
    // Positions are computed on 64 signed bits, as unsigned 32-bit values plus negative offsets
    // could wrap and pass the range test below.
    const int64_t n = (int64_t)s.fin - (int64_t)s.debut;
    int64_t decDebut = z->decalageDebut, decFin = z->decalageFin;
    // An offset larger than the sample is dropped, not clamped. With 1000 frames, a start offset
    // of 1200 or an end offset of -1200 becomes 0 and the sample's own limit is used.
    if (decDebut > n)
        decDebut = 0;
    if (n < -decFin)
        decFin = 0;
    const int64_t premiere = (int64_t)s.debut + decDebut, derniere = (int64_t)s.fin + decFin;
    // The zone's frames must lie inside the sample data.
    const int64_t tenues = (int64_t)(t->octetsSmpl / 2);
    if (premiere < 0 || derniere <= premiere || derniere > tenues) {
        Avertissement(nullptr, true, "Import SoundFont read error");
        return false;
    }
    const int32_t frames = (int32_t)(derniere - premiere);
    std::vector<uint8_t> donnees((size_t)frames * 2);
    if (fseek(f, positionSmpl + (long)(premiere * 2), SEEK_SET) != 0 ||
        fread(donnees.data(), 1, donnees.size(), f) != donnees.size()) {
        Avertissement(nullptr, true, "Import SoundFont read error");
        return false;
    }
    // Loop points are absolute in the bank and become relative to the first frame loaded. For a
    // zone from 1200 to 5000, a loop from 3000 to 4900 becomes 1800 to 3700. The clamp keeps both
    // ends inside the frames read.
    int64_t debutBoucle = (int64_t)s.debutBoucle + z->decalageDebutBoucle - premiere;
    int64_t finBoucle = (int64_t)s.finBoucle + z->decalageFinBoucle - premiere;
    debutBoucle = std::clamp<int64_t>(debutBoucle, 0, frames);
    finBoucle = std::clamp<int64_t>(finBoucle, 0, frames);
    uint16_t boucle = 0;
    // Mode 1 turns the loop on. Mode 3 keeps the loop points but passes the flag as 0. Other modes
    // clear the points, so a loop stored in the sample header is not brought in for a zone that
    // does not use it.
    if (z->modeSample == 1) {
        boucle = 1;
    } else if (z->modeSample != 3) {
        debutBoucle = finBoucle = 0;
    }
    const int16_t relache = TauxEnveloppeSF2(z->relache);
    // In the SoundFont standard, generator 37 is the sustain level as an attenuation in tenths of
    // a decibel, and 1000 is full attenuation. The decay rate is thus passed on just when the
    // sound falls to silence; otherwise 0 goes in its place.
    const int16_t declin = z->maintien > 999 ? TauxEnveloppeSF2(z->declin) : 0;
    // Fine tuning, in cents, is folded into the rate: +50 cents turns 44100 Hz into 44100 ×
    // 2^(50/1200) = 45392 Hz.
    const int32_t hz = (int32_t)((double)s.frequence * std::pow(2.0, z->accordFin / 1200.0));
    // Coarse tuning is in semitones and lowers the root: with root 60 and +12, the root becomes
    // 48, so key 60 sounds an octave higher. The result is held to the keys 0 to 127.
    const int32_t racine = std::clamp(z->racine - z->accordGrossier, 0, 127);
    if (!InstalleEchantillon(dialogue, donnees.data(), (uint32_t)donnees.size(), 1, 1, hz, 16, (uint8_t)racine,
                             z->toucheHaute, frames, (uint32_t)debutBoucle, (uint32_t)finBoucle, boucle, 9999, declin,
                             relache, 0))
        return false;
    EtatEditionSamples *etat = GetEtatEditionSamples();
    // Both bounds are -1 when the zone gives no velocity range, so the strict comparison skips it.
    // The zone written is that of etat->courant, the slot the audio was just installed in, so this
    // must stay after InstalleEchantillon.
    if (z->velociteBasse < z->velociteHaute && etat->ensemble) {
        uint8_t *couches = etat->ensemble->modele.couches;
        couches[0] = (uint8_t)z->velociteHaute;
        couches[1] = (uint8_t)z->velociteBasse;
        couches[2] = (uint8_t)z->velociteHaute;
        etat->ensemble->modele.zones[etat->courant].couche = 0;
    }
    return true;
}

void NomFichierInstrumentSF2(const char *nom, char *sortie, size_t taille)
{
    // Separators are replaced first, then leading dots and spaces go: "../Grand" becomes
    // ".._Grand" and then "_Grand". The fallback name comes last, as the trimming may leave
    // nothing. The result is cut to `taille`.
    std::string s = nom ? nom : "";
    for (char &c : s)
        if (c == '/' || c == '\\' || (unsigned char)c < 32)
            c = '_';
    // No name of dots alone, nor one hidden.
    size_t debut = 0;
    while (debut < s.size() && (s[debut] == '.' || s[debut] == ' '))
        debut++;
    s.erase(0, debut);
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    if (s.empty())
        s = "Instrument";
    snprintf(sortie, taille, "%s", s.c_str());
}

namespace {

// The edit table emptied, sample 0 current: the set of a new bank
// instrument, or of a choice of several zones.
void VideEnsemble(Instrument *ins)
{
    EtatEditionSamples *etat = GetEtatEditionSamples();
    for (int16_t k = 0; k < kNbSlots; k++) {
        Handle h = EchantillonEdition(k);
        if (h && *h && GetTailleHandle(h) >= kSurplusEchantillonDgit) {
            // The handle is kept and shortened to its header, which drops the audio. The header is
            // then cleared to match, and a top key of 0 makes the slot count as empty for the
            // sample page.
            SetHandleSize(h, kSurplusEchantillonDgit);
            EchantillonDgit e = LitEnteteEchantillon(h);
            e.longueur = 0;
            e.noteHaute = 0;
            e.debutBoucle = 0;
            e.finBoucle = 0;
            EcritEnteteEchantillon(h, e);
        }
        ins->modele.zones[k].couche = 0;
    }
    ins->modele.nbZones = 0;
    ins->echantillonsCharges = 1;
    etat->courant = 0;
}

void DessineListeZones(DialogPtr dialogue, int16_t item)
{
    (void)item;
    if (sListeCourante && sListeCourante->liste)
        DessineListe(dialogue, sListeCourante->liste);
}

void DessineCelluleZone(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t, int16_t,
                        ListHandle liste)
{
    // Messages 1 and 2 are the List Manager's draw and highlight; a highlight redraws the whole
    // cell. The row is checked against the records before it is used as an index.
    if ((message != 1 && message != 2) || !sListeCourante || cellule.v < 0 ||
        cellule.v >= (int16_t)sListeCourante->zones.size())
        return;
    const ZoneSF2 &z = sListeCourante->zones[(size_t)cellule.v];
    SauvePoliceListe police;
    SauveEtFixePoliceListe(&police);
    EffaceFondCellule(liste, CelluleListe(cellule.v, cellule.h), selectionne);
    const RGBColor bleu = {0, 0, 65535}, clair = {0, 32768, 65535};
    RGBForeColor(z.premiere ? &bleu : &clair);
    _MoveTo((int16_t)(rect->left + 4), (int16_t)(rect->bottom - 2));
    _DrawText(z.libelle, 0, (int16_t)strlen(z.libelle));
    const RGBColor noir = {0, 0, 0};
    RGBForeColor(&noir);
    RestaurePoliceListe(&police);
}

Boolean FiltreZones(ContexteDialogue *contexte, EventRecord *e, int16_t *item)
{
    (void)contexte;
    (void)item;
    if (!e || (e->what != keyDown && e->what != autoKey) || !sListeCourante || !sListeCourante->liste)
        return false;
    char c = (char)(e->message & 0xFF);
    if (c >= 'a' && c <= 'z')
        c = (char)(c - 'a' + 'A');
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
        return false;
    // Letters and digits search the list and are taken out of the dialog's handling by returning
    // true. Other keys, Return and Escape among them, return false and keep their usual effect.
    RechercheFrappeAccumulee(sListeCourante->liste, c);
    return true;
}

// The List Manager's selection into the records' flags.
void LitSelection(ListeZonesSF2 *l)
{
    // Without a control the flags stay as ConstruitListeZonesSF2 set them, which is what a list
    // built with no dialog relies on.
    if (!l->liste)
        return;
    for (size_t i = 0; i < l->zones.size(); i++) {
        Cell c;
        c.v = (int16_t)i;
        c.h = 0;
        l->selection[i] = LGetSelect(false, &c, l->liste) ? 1 : 0;
    }
}

int32_t PremiereSelectionnee(const ListeZonesSF2 &l)
{
    for (size_t i = 0; i < l.selection.size(); i++)
        if (l.selection[i])
            return (int32_t)i;
    return -1;
}

} // namespace

Boolean ChoixZonesSoundFont(DialogPtr page, FILE *f, const TablesSoundFont *t)
{
    EtatEditionSamples *etat = GetEtatEditionSamples();
    Instrument *ins = etat->ensemble;
    // Tested before the dialog opens, since the loading and the clean-up at the end both use this
    // instrument.
    if (!ins)
        return false;
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueZones, 2, false, false, true, &contexte);
    if (!d)
        return false;
    SetDialogCancelItem(d, kItemAnnuler);
    contexte.filtre = FiltreZones;
    ListeZonesSF2 liste;
    // Set before the list is built, because its drawing procedure goes through this pointer.
    sListeCourante = &liste;
    bool detaille = sDetaille;
    ConstruitListeZonesSF2(d, detaille, -1, t->NbInstruments(), t, &liste);
    SetValeurItem(d, kItemDetail, detaille ? 1 : 0);
    int16_t item = 0;
    for (;;) {
        Point souris = {0, 0};
        BoucleDialogueModale(&contexte, &item, &souris, nullptr);
        if (item == kItemAnnuler)
            break;
        if (item == kItemListe && liste.liste) {
            uint8_t maj = 0, commande = 0, option = 0;
            GetEtatModifiers(&maj, &commande, &option);
            if (maj || commande)
                DeselectToutesLignes(liste.liste);
            ClicListe(liste.liste, item, false, souris);
            LitSelection(&liste);
            char n[16];
            snprintf(n, sizeof n, "%d", (int)liste.NbSelectionnees());
            SetTexteItem(d, kItemCompte, n);
        } else if (item == kItemDetail) {
            LitSelection(&liste);
            const int32_t p = PremiereSelectionnee(liste);
            // The row's own instrument: an instrument of no zone has no
            // row, so row numbers are not instrument numbers.
            const int16_t choisi = p >= 0 ? liste.zones[(size_t)p].instrument : (int16_t)-1;
            detaille = !detaille;
            sDetaille = detaille;
            SetValeurItem(d, kItemDetail, detaille ? 1 : 0);
            ConstruitListeZonesSF2(d, detaille, choisi, t->NbInstruments(), t, &liste);
        } else if (item == kItemOK) {
            // Read from the control once more, as the tests and the loading below use the flags
            // and not the list itself. Too large a choice warns and goes back to the dialog with
            // the selection kept.
            LitSelection(&liste);
            if (liste.NbSelectionnees() > kMaxZonesChoisies) {
                Avertissement(nullptr, true, "Please don't select more than %d samples", kMaxZonesChoisies);
                continue;
            }
            break;
        }
    }
    bool charge = false;
    if (item == kItemOK && liste.NbSelectionnees() > 0) {
        // Kept before VideEnsemble, which sets the current slot to 0; the sort below receives it.
        const int16_t garde = etat->courant;
        // One zone picked in the detailed list goes into the current slot and leaves the other
        // samples in place. Several zones, or a row of the short list, stand for a new set, so the
        // old one is emptied first.
        if (liste.NbSelectionnees() > 1 || !detaille) {
            VideEnsemble(ins);
            if (!detaille) {
                const int32_t p = PremiereSelectionnee(liste);
                // A row of the short list stands for a whole instrument. The records are rebuilt
                // in detail with no dialog, and passing the instrument as `choisi` marks its zones
                // for the loop below. When several rows were selected, the first one decides.
                ConstruitListeZonesSF2(nullptr, true, liste.zones[(size_t)p].instrument, t->NbInstruments(), t,
                                       &liste);
            }
        }
        for (size_t i = 0; i < liste.zones.size(); i++) {
            if (!liste.selection[i])
                continue;
            if (ChargeZoneSF2(&liste.zones[i], page, f, t->positionSmpl, t))
                charge = true;
            // ChargeZoneSF2 fills the current slot, so the index moves on after each selected
            // zone, loaded or not. After slot 255 it returns to 0.
            etat->courant = (int16_t)((etat->courant + 1) % kNbSlots);
        }
        etat->courant = TrieEnsembleSamples(ins, garde, true, nullptr);
        if (page && charge)
            ChargeSampleCourant(page);
    }
    if (liste.liste)
        DisposeListe(&liste.liste);
    // Cleared before the dialog closes and before `liste` goes out of scope, so that a late draw
    // or key finds null and does nothing.
    sListeCourante = nullptr;
    FermeDialogue(&contexte);
    // Tables 1 to 3 are freed and table 0 is kept. This is done on cancel as well, and each entry
    // is nulled so that no disposed handle remains in the instrument.
    for (int32_t t2 = 1; t2 < 4; t2++)
        for (int32_t k = 0; k < kNbSlots; k++) {
            DisposeHandleMem(ins->modele.echantillons[t2][k]);
            ins->modele.echantillons[t2][k] = nullptr;
        }
    ins->sonCharge = 0;
    return charge;
}

void ImporteSoundFontDossier(const char *nomFichier)
{
    if (!nomFichier || !*nomFichier)
        return;
    FILE *f = fopen(nomFichier, "rb");
    if (!f)
        return;
    // The bank's name names its folder.
    char nom[256];
    snprintf(nom, sizeof nom, "%s", nomFichier);
    const char *barre = strrchr(nom, '/');
    // The length from the slash on equals the name after it plus its final zero: "/a.sf2" is 6,
    // for 5 characters and the zero. memmove is needed because source and target overlap.
    if (barre)
        memmove(nom, barre + 1, strlen(barre));
    for (char *c = nom; *c; c++)
        if (*c == '\'')
            *c = ' ';
    char *point = strrchr(nom, '.');
    // A dot in first place is not taken for an extension, so a file named ".sf2" does not end up
    // with an empty name.
    if (point && point != nom)
        *point = 0;
    char dossier[256];
    NomFichierInstrumentSF2(nom, dossier, sizeof dossier);
    TablesSoundFont t;
    // No fclose here: on false the reader has already closed the file.
    if (!LitTablesSoundFont(f, &t))
        return;
    // The conversion edits each instrument's set in turn: not while a set
    // is being edited in the instrument dialog.
    if (GetEtatEditionSamples()->ensemble) {
        Avertissement(nullptr, true, "Close the instrument dialog before converting the SoundFont \"%s\".", dossier);
        fclose(f);
        return;
    }
    // From here on the current folder changes, and the folder and file names below are relative to
    // it. Failures set `fin` instead of returning, so that PopPath and fclose at the end are
    // reached on each path.
    PushPath("ImporteSoundFontDossier");
    bool fin = false;
    if (FixeDossierSons() != noErr) {
        fin = true;
    } else {
        struct stat s;
        if (stat(dossier, &s) == 0) {
            char question[1024];
            snprintf(question, sizeof question, GetChaineApp(kChaineDossierExiste), dossier);
            fin = !AlerteQuestion(nullptr, true, question);
        }
    }
    // A failure is told as one, not with the message of a conversion done;
    // a bank of no instrument leaves no folder behind.
    const int32_t nb = TablesSoundFontCompletes(&t) ? t.NbInstruments() : 0;
    if (!fin && nb <= 0) {
        Avertissement(nullptr, true, "The SoundFont \"%s\" holds no instrument.", dossier);
        fin = true;
    }
    int32_t ref = 0;
    Boolean cree = false;
    if (!fin && (CreeDossier(dossier, &ref, &cree) != noErr || TeloSetCurrentDir(dossier) != 0)) {
        Avertissement(nullptr, true, "The folder \"%s\" could not be made in the Sounds folder.", dossier);
        fin = true;
    }
    bool tous = !fin;
    if (!fin) {
        // Caption 13 of the list reads as audio processing: the bar names
        // the conversion itself.
        SetTexteEtProgression(kLegendeConversion, (uint32_t)nb, kProprietaireConversion);
        SetTexteProgressionDirect("Converting the SoundFont's instruments...", kProprietaireConversion);
        std::set<std::string> pris;
        // Every zone listed once; each instrument takes its own.
        ListeZonesSF2 liste;
        ConstruitListeZonesSF2(nullptr, true, -1, nb, &t, &liste);
        Instrument *ins = new (std::nothrow) Instrument();
        for (int32_t i = 0; ins && i < nb; i++) {
            // One Instrument serves for the whole bank. Its sample handles must be released before
            // the next round, since this memset would wipe the pointers without freeing them.
            memset(ins, 0, sizeof *ins);
            InitInstrument(ins);
            ins->sonBase = 0;
            ins->echantillonsCharges = 1;
            snprintf(ins->nom, sizeof ins->nom, "%s", t.inst[(size_t)i].nom);
            int32_t zones = 0;
            for (size_t z = 0; z < liste.zones.size(); z++) {
                // The selection flags are used again here as marks of the zones that belong to
                // instrument i, and the count tells whether it has any.
                liste.selection[z] = liste.zones[z].instrument == i ? 1 : 0;
                zones += liste.selection[z];
            }
            // ChargeZoneSF2 installs into the open edition, so one is opened on this instrument
            // first. With no zone, or if the opening is refused, the instrument is passed over and
            // the conversion goes on.
            if (zones == 0 || !DebutEditionSamples(nullptr, ins)) {
                LibereEchantillonsInstrument(ins);
                continue;
            }
            EtatEditionSamples *etat = GetEtatEditionSamples();
            etat->courant = 0;
            int32_t charges = 0;
            for (size_t z = 0; z < liste.zones.size() && charges < kNbSlots; z++) {
                if (!liste.selection[z])
                    continue;
                if (ChargeZoneSF2(&liste.zones[z], nullptr, f, t.positionSmpl, &t)) {
                    // The slot moves on just when a zone was loaded, so a failed zone leaves no
                    // gap. The loop stops at 256 loaded zones, before the wrapped index could
                    // write over slot 0.
                    charges++;
                    etat->courant = (int16_t)((etat->courant + 1) % kNbSlots);
                }
            }
            // The edition is closed before the save, which works from the instrument itself, and
            // before the next round opens its own.
            FinEditionSamples(nullptr, ins);
            if (charges > 0) {
                // Each instrument its own file, numbered when a name comes
                // twice (whatever the case of its letters).
                char base[256];
                NomFichierInstrumentSF2(t.inst[(size_t)i].nom, base, sizeof base);
                std::string fichier;
                for (int n = 1;; n++) {
                    fichier = n == 1 ? std::string(base) : std::string(base) + "-" + std::to_string(n);
                    // The key is in small letters for comparing, while the file keeps the case of
                    // its name. "Piano" followed by "piano" gives "Piano.mui" and "piano-2.mui".
                    // Files already in the folder count as taken too, so an earlier conversion is
                    // not written over.
                    std::string cle = fichier;
                    for (char &c : cle)
                        c = (char)tolower((unsigned char)c);
                    struct stat s;
                    if (!pris.count(cle) && stat((fichier + ".mui").c_str(), &s) != 0) {
                        pris.insert(cle);
                        break;
                    }
                }
                fichier += ".mui";
                if (!SauveInstrumentUtilisateur(fichier.c_str(), ins, ins->nom, 0)) {
                    tous = false;
                    LibereEchantillonsInstrument(ins);
                    break;
                }
            }
            LibereEchantillonsInstrument(ins);
            // Tested after the save and the release, so a cancel stops between two instruments:
            // nothing is half written, and the files already made stay in the folder.
            if (ProgressionAnnulee((uint32_t)(i + 1), kProprietaireConversion)) {
                tous = false;
                break;
            }
        }
        delete ins;
        FermeProgression(kProprietaireConversion);
        if (tous)
            InformationUneFois(kDialogueZones, GetChaineApp(kChaineDossierFait), dossier);
        else
            Avertissement(nullptr, true, "The conversion of \"%s\" stopped before its end.", dossier);
    }
    PopPath("ImporteSoundFontDossier");
    fclose(f);
}
