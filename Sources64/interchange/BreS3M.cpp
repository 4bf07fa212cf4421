// ScreamTracker 3 module import; see the header. The file is read whole
// and every count, parapointer and length is checked against its size
// before anything is allocated from it.
#include "BreS3M.h"

#include "BREPOBJ.h"
#include "BreFiles.h"
#include "BreModCommun.h"
#include "MiseAJourPartition.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Turns a module file into staves and notes through the functions gathered in kFormatS3M, which
// take a ConversionS3M as an untyped state. LitFichier fills it with the order list, the samples
// and the decoded patterns; ReleveTempos finds the range of tempos; Prepare creates an instrument
// for each sample; Joue walks the orders row by row. Each step relies on the fields set by the
// ones before it, so Joue needs the score, the divisor f and the staves left by Prepare. Each
// channel keeps one running note, written when the next one starts or the song ends.
enum {
    kCanauxS3M = 32,
    kRangeesS3M = 64,
    kCelluleCoupe = 254, // a note cut, on instrument 100
    kInstrumentCoupe = 100,
    // Volume 0 is a real value, silence, so the absence of a volume needs a code outside 0 to 64.
    kSansVolume = 0xFF,
    kCommandeA = 1,  // speed
    kCommandeB = 2,  // position jump
    kCommandeC = 3,  // pattern break
    kCommandeS = 19, // SBx loop, SEx delay
    kCommandeT = 20, // tempo
    kCommandeV = 22  // global volume
};

const char kNonConforme[] = "Contenu non conforme aux fichiers S3M\n";
const char kAdlib[] = "Les instruments 'adlib' ne sont pas reconnus\n";
const char kCompresses[] = "Les instruments compress_s ne sont pas reconnus\n";

// Instruments without sample data get no entry, so the index in the vector can differ from numero
// - 1; parNumero makes the link. portee stays null until Prepare.
struct EchantillonS3M {
    int32_t numero; // 1-based place in the instrument list
    char nom[29];
    uint32_t longueur;
    uint32_t debutBoucle;
    uint32_t finBoucle;
    int32_t volume;
    uint32_t c2spd;
    uint8_t drapeaux;
    std::vector<uint8_t> donnees;
    PorteeHdl portee;
};

struct CelluleS3M {
    uint8_t instrument; // 0 none
    uint8_t note;       // pitch, 0 none, kCelluleCoupe a cut
    uint8_t commande;   // 0 none
    uint8_t info;
    uint8_t volume;     // kSansVolume none
};

struct ConversionS3M : ConversionModule {
    std::vector<uint8_t> ordres;
    uint32_t nbPatterns = 0;
    // The decoded patterns the order list names; empty: no notes.
    std::vector<std::vector<CelluleS3M>> patterns;
    std::vector<EchantillonS3M> echantillons;
    // Index in echantillons by instrument number, -1 when that number has no sample.
    int16_t parNumero[256];
    VoieModule voies[kCanauxS3M];
    int32_t vitesseInitiale = 6;
    int32_t tempoInitial = 125;
    int32_t volumeGlobal = 64;
};

// Out of range or undecoded patterns give a shared empty cell, so callers need no null test. Row
// and channel are not checked and must be below 64 and 32: row 2, channel 5 is cell 2 * 32 + 5 =
// 69.
const CelluleS3M *Cellule(const ConversionS3M &c, uint32_t pattern, int32_t rangee, int32_t canal)
{
    static const CelluleS3M vide = {0, 0, 0, 0, kSansVolume};
    if (pattern >= c.patterns.size() || c.patterns[pattern].empty())
        return &vide;
    return &c.patterns[pattern][(size_t)rangee * kCanauxS3M + (size_t)canal];
}

// Instrument headers and their sample data.
Boolean LitInstruments(ConversionS3M &c, LecteurModule &l, size_t pointeurs, uint32_t nbInstruments)
{
    for (uint32_t i = 0; i < nbInstruments; i++) {
        // Pointers count 16-byte paragraphs: 0x0123 leads to byte 0x1230.
        const size_t base = (size_t)l.Mot16LE(pointeurs + 2 * i) * 16;
        if (!l.Contient(base, 80))
            return EchecModule(kModuleLectureImpossible);
        const uint32_t type = l.Octet(base);
        if (type >= 2)
            return EchecModule(kAdlib);
        if (l.Octet(base + 30) != 0)
            return EchecModule(kCompresses);
        EchantillonS3M e;
        e.numero = (int32_t)i + 1;
        memcpy(e.nom, l.octets + base + 48, 28);
        e.nom[28] = 0;
        e.longueur = l.Mot32LE(base + 16);
        e.debutBoucle = l.Mot32LE(base + 20);
        e.finBoucle = l.Mot32LE(base + 24);
        e.volume = (int32_t)l.Octet(base + 28);
        if (e.volume > 64)
            e.volume = 64;
        e.drapeaux = (uint8_t)l.Octet(base + 31);
        e.c2spd = l.Mot32LE(base + 32);
        e.portee = nullptr;
        if (e.drapeaux == 0)
            e.debutBoucle = e.finBoucle = 0;
        // Such an instrument has nothing to play. It is skipped without failing the import, and
        // Charge later finds no sample for its number.
        if (memcmp(l.octets + base + 76, "SCRS", 4) != 0 || e.longueur == 0)
            continue;
        // The data pointer is a high byte followed by a little-endian word, again in paragraphs:
        // 0x01 and 0x0002 give 0x10002, so byte 0x100020.
        const size_t donnees = ((size_t)l.Octet(base + 13) * 65536 + l.Mot16LE(base + 14)) * 16;
        const size_t runs = e.drapeaux == 2 ? 2 : 1;
        // The length is held against the file size before it is multiplied, and both runs must fit
        // before the copy is allocated.
        if (e.longueur > l.taille || !l.Contient(donnees, (size_t)e.longueur * runs))
            return EchecModule(kModuleLectureImpossible);
        e.donnees.assign(l.octets + donnees, l.octets + donnees + e.longueur);
        if (runs == 2) {
            const uint8_t *second = l.octets + donnees + e.longueur;
            for (uint32_t k = 0; k < e.longueur; k++)
                e.donnees[k] = (uint8_t)(((uint32_t)e.donnees[k] + second[k]) / 2);
        }
        c.echantillons.push_back(std::move(e));
    }
    return true;
}

// A pattern's cells; the events of the channels the header turns off
// (setting 128 and above, 255 unused) are read past, as the tracker plays
// the module without them.
Boolean LitPattern(LecteurModule &l, size_t position, std::vector<CelluleS3M> &cellules, const uint8_t *reglages)
{
    // Every cell starts empty because the packed data names just the cells that hold something.
    // The vector being non-empty is also what marks the pattern as decoded.
    cellules.assign((size_t)kRangeesS3M * kCanauxS3M, CelluleS3M{0, 0, 0, 0, kSansVolume});
    for (int32_t rangee = 0; rangee < kRangeesS3M; rangee++) {
        for (;;) {
            // The low five bits are the channel; 32 announces a note and an instrument, 64 a
            // volume, 128 a command and its info. 0xA3 is channel 3 followed by four bytes. A 0
            // byte ends the row.
            const uint32_t b = l.Octet(position++);
            if (l.erreur)
                return false;
            if (b == 0)
                break;
            CelluleS3M &x = cellules[(size_t)rangee * kCanauxS3M + (b & 31)];
            if (b & 32) {
                const uint32_t n = l.Octet(position++);
                const uint32_t ins = l.Octet(position++);
                // A cut takes a pitch code and an instrument of its own in place of the byte read.
                // Both bytes are consumed in either case, or the next event would be read out of
                // step.
                if (n == 254) {
                    x.note = kCelluleCoupe;
                    x.instrument = kInstrumentCoupe;
                } else {
                    // The high nibble is the octave and the low one the semitone, raised by an
                    // octave: 0x43 gives 4 * 12 + 3 + 12 = 63. With 255 the pitch stays 0 and just
                    // the instrument is kept.
                    if (n != 255)
                        x.note = (uint8_t)((n >> 4) * 12 + (n & 15) + 12);
                    x.instrument = (uint8_t)ins;
                }
            }
            if (b & 64) {
                const uint32_t v = l.Octet(position++);
                x.volume = (uint8_t)(v > 64 ? 64 : v);
            }
            if (b & 128) {
                x.commande = (uint8_t)l.Octet(position++);
                x.info = (uint8_t)l.Octet(position++);
            }
            if (l.erreur)
                return false;
            // The cell is wiped after its bytes have been read, not skipped before, so that
            // position stays on the next event.
            if (reglages[b & 31] >= 128)
                x = CelluleS3M{0, 0, 0, 0, kSansVolume};
        }
    }
    return true;
}

// The speed and tempo a row sets, from its highest channels.
Boolean VitesseTempoRangee(const ConversionS3M &c, uint32_t pattern, int32_t rangee, int32_t *vitesse,
                           int32_t *tempo)
{
    Boolean trouve = false, v = false, t = false;
    // Going down from the last channel, the first hit of each kind wins, so speed and tempo may
    // come from different channels. An output with no hit is left untouched, which lets the
    // callers' running values carry on.
    for (int32_t k = kCanauxS3M - 1; k >= 0; k--) {
        const CelluleS3M *x = Cellule(c, pattern, rangee, k);
        // Speed is a divisor in the tempo formulas, so a 0 must not get through.
        if (!v && x->commande == kCommandeA && x->info != 0) {
            *vitesse = x->info;
            v = trouve = true;
        }
        if (!t && x->commande == kCommandeT && x->info > 31) {
            *tempo = x->info;
            t = trouve = true;
        }
    }
    return trouve;
}

// Sets s to the sample of an instrument number, or to null, and tells which. The pointer leads
// into c.echantillons and holds as long as that vector is not resized.
Boolean Charge(const EchantillonS3M *&s, const ConversionS3M &c, int32_t instrument)
{
    s = instrument > 0 && instrument < 256 && c.parNumero[instrument] >= 0 ? &c.echantillons[(size_t)c.parNumero[instrument]]
                                                                           : nullptr;
    return s != nullptr;
}

// Closes the running note of a voice and writes it to its staff. Nothing is written without a
// sample, a staff or an audible row, nor for a pitch outside 0 to 127, which is how a cut, held as
// 255, becomes a gap. v must be an element of c.voies, since its channel is worked out from its
// address.
void EmetNote(ConversionS3M &c, VoieModule &v)
{
    const EchantillonS3M *s;
    if (!Charge(s, c, v.instrument) || !s->portee || v.fin <= v.debut || v.longueur <= 0 || v.hauteur < 0 ||
        v.hauteur > 127)
        return;
    const uint32_t debut = (uint32_t)((int64_t)v.debut * kTicksRangeeModule / c.f);
    const uint32_t duree = (uint32_t)((int64_t)v.longueur * kTicksRangeeModule / c.f);
    // Global volume 32 and a peak of 48 give 24, so velocity 48; the full 64 would double to 128
    // and is held at 127.
    const int32_t vel = c.volumeGlobal * v.pic / 64;
    // The share of the length that was audible: 3 rows out of 4 give 75.
    const float pourcent = (float)((v.fin - v.debut) * 100 / v.longueur);
    PorteeHdl portee = c.portees.Portee(c.partition, s->portee, (int32_t)(&v - c.voies));
    InsereNoteModule(portee, debut, duree, v.hauteur, vel < 64 ? vel * 2 : 127, pourcent, 0.0f);
}

// Info 0xB3 gives 3. Info 0xB0, which marks the start of a loop, gives 0 like any other command.
int32_t ParametreBoucle(const VoieModule &v)
{
    return v.commande == kCommandeS && (v.info >> 4) == 0xB ? (v.info & 15) : 0;
}

// A note's length and peak volume are known only once it is over, so rows build it up in the voice
// and EmetNote writes it afterwards. Both the rows visited and the time elapsed are capped,
// because position jumps could otherwise go round without end.
void JoueMorceau(ConversionS3M &c)
{
    size_t ordre = 0;
    int32_t rangee = 0, rangeeBoucle = -1, canalBoucle = -1;
    int32_t horloge = 0; // rows played, delays included
    for (int32_t joues = 0; joues < kRangeesMaxModule && horloge < kRangeesMaxModule; joues++) {
        while (ordre < c.ordres.size() && c.ordres[ordre] == 254)
            ordre++;
        // An order naming a pattern the file does not have ends the song just as 255 does.
        if (ordre >= c.ordres.size() || c.ordres[ordre] == 255 || c.ordres[ordre] >= c.nbPatterns)
            break;
        const uint32_t pattern = c.ordres[ordre];
        for (int32_t k = 0; k < kCanauxS3M; k++) {
            const CelluleS3M *x = Cellule(c, pattern, rangee, k);
            VoieModule &v = c.voies[k];
            const EchantillonS3M *s;
            Boolean nouvelle = false;
            // A new instrument starts a note even without a pitch, and then the voice's last pitch
            // is kept. EmetNote has to run before v.instrument changes, or the old note would go
            // to the new sample's staff.
            if (x->instrument != 0 && x->instrument != v.instrument) {
                EmetNote(c, v);
                v.instrument = x->instrument;
                if (Charge(s, c, v.instrument)) {
                    v.volume = s->volume;
                    // The staves go to the channels in the order they
                    // take the sample up.
                    c.portees.Portee(c.partition, s->portee, k);
                }
                nouvelle = true;
            } else if (x->note != 0) {
                EmetNote(c, v);
                // Naming the same instrument again brings back the sample's own volume; a pitch
                // alone keeps the volume in force.
                if (x->instrument != 0 && Charge(s, c, v.instrument))
                    v.volume = s->volume;
                nouvelle = true;
            }
            if (nouvelle) {
                if (x->note != 0)
                    v.hauteur = x->note == kCelluleCoupe ? 255 : x->note;
                // The new note begins where the old one ended. fin at -1 means no audible row yet,
                // which makes EmetNote drop a note that stays silent.
                v.debut += v.longueur;
                v.longueur = 0;
                v.pic = 0;
                v.fin = -1;
            }
            v.commande = x->commande;
            v.info = x->info;
            // Applied after the sample's default volume, so the cell's own volume wins.
            if (x->volume != kSansVolume)
                v.volume = x->volume;
            if (x->commande == kCommandeS && x->info == 0xB0)
                v.debutBoucle = rangee;
            if (x->commande == kCommandeV && x->info <= 64)
                c.volumeGlobal = x->info;
            if (v.volume > v.pic)
                v.pic = v.volume;
            v.longueur++;
            // fin follows the last row with some volume, so silent rows at the end shorten the
            // sounding part while the length keeps growing.
            if (v.volume != 0)
                v.fin = v.debut + v.longueur;
        }

        // Speed and tempo, from the start of this row.
        if (VitesseTempoRangee(c, pattern, rangee, &c.vitesse, &c.tempo))
            AjouteTempoModule(c.partition, (uint32_t)((int64_t)horloge * kTicksRangeeModule / c.f),
                              c.tempo * 6 / c.vitesse / c.f);
        // Counted after the tempo change above, which must fall at the start of this row rather
        // than at its end.
        horloge++;

        // Pattern delay.
        for (int32_t k = kCanauxS3M - 1; k >= 0; k--) {
            const VoieModule &v = c.voies[k];
            // Only the highest channel with a delay counts; the loop stops there.
            if (v.commande == kCommandeS && (v.info >> 4) == 0xE) {
                const int32_t x = v.info & 15;
                for (VoieModule &w : c.voies) {
                    // Info 0xE3 makes this row last 3 rows more for every voice. One still audible
                    // here has its sounding end moved too; the test compares fin with the old
                    // length, so it must come before longueur grows.
                    if (w.fin == w.debut + w.longueur)
                        w.fin += x;
                    w.longueur += x;
                }
                horloge += x;
                break;
            }
        }

        RangeeSuivanteModule(c.voies, kCanauxS3M, kCommandeB, kCommandeC, ParametreBoucle, kRangeesS3M, &ordre, &rangee,
                             &rangeeBoucle, &canalBoucle);
    }
    // Notes still running when the song stops have no successor to close them.
    for (VoieModule &v : c.voies)
        EmetNote(c, v);
}

// The order of the steps matters: the header's counts locate the pointer tables, the samples must
// be loaded before parNumero can index them, and the order list selects the patterns to decode.
Boolean LitFichier(void *etat, LecteurModule &l)
{
    ConversionS3M &c = *(ConversionS3M *)etat;
    if (!l.Contient(44, 4))
        return EchecModule(kModuleLectureImpossible);
    if (memcmp(l.octets + 44, "SCRM", 4) != 0)
        return EchecModule(kNonConforme);
    const uint32_t nbOrdres = l.Mot16LE(32);
    const uint32_t nbInstruments = l.Mot16LE(34);
    c.nbPatterns = l.Mot16LE(36);
    l.Mot16LE(40);
    const uint32_t format = l.Mot16LE(42);
    c.volumeGlobal = (int32_t)l.Octet(48);
    int32_t vitesseInitiale = (int32_t)l.Octet(49);
    const int32_t tempoInitial = (int32_t)l.Octet(50);
    c.tempoInitial = tempoInitial;
    // From byte 96 come one byte per order, then two per instrument and per pattern: 10 orders, 5
    // instruments and 4 patterns need 10 + 2 * 9 = 28 bytes.
    if (l.erreur || !l.Contient(96, (size_t)nbOrdres + 2 * ((size_t)nbInstruments + c.nbPatterns)))
        return EchecModule(kModuleLectureImpossible);
    if (c.volumeGlobal > 64)
        c.volumeGlobal = 64;
    // A speed of 0 would divide by zero: the tracker's default stands.
    if (vitesseInitiale == 0)
        vitesseInitiale = 6;
    c.vitesseInitiale = vitesseInitiale;
    c.ordres.assign(l.octets + 96, l.octets + 96 + nbOrdres);
    uint8_t reglages[kCanauxS3M];
    for (int32_t k = 0; k < kCanauxS3M; k++)
        reglages[k] = (uint8_t)l.Octet(64 + (size_t)k);
    const size_t instruments = 96 + (size_t)nbOrdres;
    const size_t patterns = instruments + 2 * (size_t)nbInstruments;
    if (!LitInstruments(c, l, instruments, nbInstruments))
        return false;
    // Format 1 stores signed samples. Adding 128 modulo 256 makes them unsigned: 0x80 becomes 0
    // and 0 becomes 128.
    if (format == 1)
        for (EchantillonS3M &e : c.echantillons)
            for (uint8_t &b : e.donnees)
                b = (uint8_t)(b + 128);
    for (int16_t &n : c.parNumero)
        n = -1;
    // A cell names its instrument with a single byte, so numbers from 256 up can have no slot.
    for (size_t i = 0; i < c.echantillons.size(); i++)
        if (c.echantillons[i].numero < 256 && c.parNumero[c.echantillons[i].numero] < 0)
            c.parNumero[c.echantillons[i].numero] = (int16_t)i;

    // Only the patterns the order list names are decoded: at most 254.
    c.patterns.resize(c.nbPatterns);
    for (uint8_t o : c.ordres) {
        if (o >= c.nbPatterns || !c.patterns[o].empty())
            continue;
        const size_t p = (size_t)l.Mot16LE(patterns + 2 * (size_t)o) * 16;
        // A null pointer leaves the pattern undecoded, and Cellule then reads it as 64 empty rows.
        if (p == 0)
            continue;
        if (!LitPattern(l, p + 2, c.patterns[o], reglages))
            return EchecModule(kModuleLectureImpossible);
    }
    return true;
}

// The fastest and slowest parts.
void ReleveTempos(const void *etat, int32_t *hautSong, int32_t *basSong)
{
    const ConversionS3M &c = *(const ConversionS3M *)etat;
    const int32_t bpm0 = c.tempoInitial * 6 / c.vitesseInitiale;
    // Both ends start from the opening tempo, raised to 31 if lower, so the range is valid even
    // when no row changes anything.
    int32_t haut = bpm0 < 31 ? 31 : bpm0, bas = haut;
    int32_t vitesse = c.vitesseInitiale, tempo = c.tempoInitial;
    // Patterns are scanned in list order without following jumps, loops or delays. Speed and tempo
    // carry over between rows because a row may set just one of them: tempo 125 at speed 6 is 125,
    // at speed 3 it is 250.
    for (uint8_t o : c.ordres) {
        if (o == 254 || o >= c.nbPatterns)
            continue;
        if (o == 255)
            break;
        for (int32_t r = 0; r < kRangeesS3M; r++)
            if (VitesseTempoRangee(c, o, r, &vitesse, &tempo)) {
                const int32_t bpm = tempo * 6 / vitesse;
                if (bpm > 30) {
                    haut = bpm > haut ? bpm : haut;
                    bas = bpm < bas ? bpm : bas;
                }
            }
    }

    *hautSong = haut;
    *basSong = bas;
}

// The score shows the tempo the song's range suggests.
void Prepare(void *etat, PartitionHdl partition, int32_t f, int32_t base)
{
    ConversionS3M &c = *(ConversionS3M *)etat;
    c.partition = partition;
    c.f = f;
    (*c.partition)->tempo = (uint16_t)base;
    (*c.partition)->tempoFraction = 0;
    // Playing the song changes these running values, so they start as copies and leave the initial
    // ones intact.
    c.vitesse = c.vitesseInitiale;
    c.tempo = c.tempoInitial;

    for (EchantillonS3M &e : c.echantillons) {
        char nom[40];
        NomEchantillonModule(e.nom, e.numero, nom, sizeof nom);
        // A rate of 0 is the tracker's default middle C rate.
        const double c2 = e.c2spd ? (double)e.c2spd : 8363.0;
        // The pitch at which 22050 Hz data sounds right: a rate of 11025 gives 60 + 12 = 72, and
        // 8363 gives about 76.78. The result is clamped to the 0 to 127 pitch range.
        double n = 60.0 + 12.0 * std::log2(22050.0 / c2);
        if (n < 0.0)
            n = 0.0;
        if (n > 127.0)
            n = 127.0;
        const double entier = std::trunc(n);
        // The root note is a whole number, so the leftover fraction of a semitone goes into the
        // rate, stored with 16 fractional bits. For 76.78 the root is 76 and the rate about 21067
        // Hz.
        const uint32_t frequence = (uint32_t)(22050.0 * 65536.0 / (1.0 + (n - entier) * 0.0594693094));
        e.portee = CreeInstrumentModule(c.partition, nom, 50, e.donnees.data(), e.longueur, e.debutBoucle,
                                        e.finBoucle, frequence, (uint8_t)entier, true);
    }
    // The song starts at its own speed, whatever the base tempo: a row is
    // a sixteenth (a 32nd when f is 2) at tempo × 6 div speed.
    AjouteTempoModule(c.partition, 0, c.tempoInitial * 6 / c.vitesseInitiale / c.f);
}

// The voices must be reset first, since JoueMorceau tests and extends their contents from the
// first row.
void Joue(void *etat)
{
    ConversionS3M &c = *(ConversionS3M *)etat;
    InitVoiesModule(c.voies, kCanauxS3M);
    JoueMorceau(c);
}

// The entries are matched by position: create the state, free it, read, survey the tempos,
// prepare, play.
const FormatModule kFormatS3M = {CreeEtatModule<ConversionS3M>, LibereEtatModule<ConversionS3M>, LitFichier, ReleveTempos, Prepare, Joue};

} // namespace

Boolean IsFichierS3M(const char *nom) { return nom && HasExtension(nom, "s3m"); }

Boolean ChargeFichierS3M(DocumentModele *doc) { return ChargeFichierModule(doc, kFormatS3M); }
