// Amiga MOD module import; see the header. The file is read whole and the
// pattern and sample sizes are checked against it before anything is
// allocated from them.
#include "BreMod.h"

#include "BREPOBJ.h"
#include "BreFiles.h"
#include "BreModCommun.h"
#include "MiseAJourPartition.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <vector>

namespace {

enum {
    kRangeesMod = 64,
    kCanauxMaxMod = 64,
    kCommandeB = 0xB, // position jump
    kCommandeC = 0xC, // volume
    kCommandeD = 0xD, // pattern break
    kCommandeE = 0xE, // extended: cut, delay, loop, pattern delay
    kCommandeF = 0xF, // speed or tempo
    kCommandeA = 0xA  // volume slide
};

// Finetune 0, octaves 0 to 5.
const int16_t kPeriodes[] = {
    1712, 1616, 1524, 1440, 1357, 1281, 1209, 1141, 1077, 1017, 961, 907, 856, 808, 762, 720, 678, 640,
    604,  570,  538,  508,  480,  453,  428,  404,  381,  360,  339, 320, 302, 285, 269, 254, 240, 226,
    214,  202,  190,  180,  170,  160,  151,  143,  135,  127,  120, 113, 107, 101, 95,  90,  85,  80,
    76,   71,   67,   64,   60,   57,   53,   50,   47,   45,   42,  40,  37,  35,  33,  31,  30,  28,
    -1};

// One sample header with its data. Lengths and loop points are already doubled from the file's
// 16-bit words to bytes, and portee stays null until Prepare creates the staff.
struct EchantillonMod {
    char nom[23];
    int32_t numero;
    uint32_t longueur; // bytes
    int32_t finetune;  // -8..7
    int32_t volume;
    uint32_t debutBoucle;
    uint32_t longueurBoucle;
    std::vector<uint8_t> donnees;
    PorteeHdl portee;
};

struct CelluleMod {
    uint8_t echantillon; // 0 none
    uint8_t commande;
    uint8_t parametre;
    uint16_t periode;    // 0 none
};

struct ConversionMod : ConversionModule {
    int32_t nbEchantillons = 31;
    int32_t nbCanaux = 4;
    uint32_t longueurMorceau = 0;
    uint8_t ordres[128];
    uint32_t nbPatterns = 0;
    std::vector<CelluleMod> cellules;
    std::vector<EchantillonMod> echantillons;
    // Index into echantillons by sample number, -1 where no sample was kept. Numbers start at 1,
    // so entry 0 stays -1.
    int16_t parNumero[32];
    VoieModule voies[kCanauxMaxMod];
};

const CelluleMod &Cellule(const ConversionMod &c, uint32_t pattern, int32_t rangee, int32_t canal)
{
    // Cells run by pattern, then row, then channel. With 4 channels, pattern 1, row 2, channel 3
    // is (64 + 2) * 4 + 3 = 267. Nothing is checked here, so callers must pass values in range.
    return c.cellules[((size_t)pattern * kRangeesMod + (size_t)rangee) * (size_t)c.nbCanaux + (size_t)canal];
}

const EchantillonMod *Charge(const ConversionMod &c, int32_t numero)
{
    // A cell's sample number is a whole byte and can reach 255, hence the bound before parNumero
    // is indexed. Null also stands for a sample LitFichier dropped as too short.
    return numero > 0 && numero < 32 && c.parNumero[numero] >= 0 ? &c.echantillons[(size_t)c.parNumero[numero]]
                                                                 : nullptr;
}

// A command F: false when it changes nothing.
Boolean AppliqueF(const ConversionMod &c, const CelluleMod &x, int32_t *vitesse, int32_t *tempo)
{
    // Refusing 0 keeps vitesse above 0, which matters because the callers divide by it.
    if (x.commande != kCommandeF || x.parametre == 0)
        return false;
    // 1 to 32 set the speed, 33 to 255 the tempo.
    if (x.parametre > 32)
        *tempo = x.parametre;
    else
        *vitesse = x.parametre;
    (void)c;
    return true;
}

// Writes out the note the voice has been holding. A voice that never had volume still has fin at
// -1 and gives nothing. The channel number comes from the address of v, so v must be an element of
// c.voies.
void EmetNote(ConversionMod &c, VoieModule &v)
{
    const EchantillonMod *s = Charge(c, v.instrument);
    if (!s || !s->portee || v.fin <= v.debut)
        return;
    EmetNoteModule(c.portees.Portee(c.partition, s->portee, (int32_t)(&v - c.voies)), v.debut, HauteurPeriodeMod(v.hauteur), v.pic, v.longueur, v.fin - v.debut,
                   v.retardNote, v.coupeNote, c.f);
}

int32_t ParametreBoucle(const VoieModule &v)
{
    // The repeat count of a pattern loop command. E60, which only marks the loop's start, gives 0
    // just as other commands do.
    return v.commande == kCommandeE && (v.info >> 4) == 6 ? (v.info & 15) : 0;
}

// Walks the song row by row, gathering each channel's current note in its voice. A note is emitted
// only when the next one starts, or at the end of the song, because its length is not known
// earlier.
void JoueMorceau(ConversionMod &c)
{
    const int32_t n = c.nbCanaux;
    size_t ordre = 0;
    int32_t rangee = 0, rangeeBoucle = -1, canalBoucle = -1;
    int32_t horloge = 0; // rows played, delays included
    // Jumps may lead backwards without end; the row limit is what stops such a song.
    for (int32_t joues = 0; joues < kRangeesMaxModule && horloge < kRangeesMaxModule; joues++) {
        if (ordre >= c.longueurMorceau)
            break;
        const uint32_t pattern = c.ordres[ordre];
        for (int32_t k = 0; k < n; k++) {
            const CelluleMod &x = Cellule(c, pattern, rangee, k);
            VoieModule &v = c.voies[k];
            // Any period starts a new note, and so does a change of sample alone, which keeps the
            // previous period. The old note must be emitted before the voice's fields are
            // overwritten.
            if ((x.echantillon != 0 && x.echantillon != v.instrument) || x.periode != 0) {
                EmetNote(c, v);
                if (x.echantillon != 0) {
                    v.instrument = x.echantillon;
                    if (const EchantillonMod *s = Charge(c, v.instrument)) {
                        v.volume = s->volume;
                        // The staves go to the channels in the order they
                        // take the sample up.
                        c.portees.Portee(c.partition, s->portee, k);
                    }
                }
                if (x.periode != 0)
                    v.hauteur = x.periode;
                // The new note starts where the old one ended: a note from row 0 lasting 4 rows
                // puts the next at row 4. debut has to move before longueur is cleared.
                v.debut += v.longueur;
                v.longueur = 0;
                v.pic = 0;
                v.fin = -1;
                v.retardNote = 0;
                v.coupeNote = 0;
            }
            // Kept in the voice because the pattern delay and the choice of the next row read them
            // after all channels are done.
            v.commande = x.commande;
            v.info = x.parametre;
            if (x.commande == kCommandeE) {
                const int32_t y = x.parametre & 15;
                switch (x.parametre >> 4) {
                case 0xC:
                    v.coupeNote = y;
                    break;
                case 0xD:
                    v.retardNote = y;
                    break;
                case 6:
                    if (y == 0)
                        v.debutBoucle = rangee;
                    break;
                default:
                    break;
                }
            } else if (x.commande == kCommandeC) {
                v.volume = x.parametre > 64 ? 64 : x.parametre;
            } else if (x.commande == kCommandeA) {
                // The upper digit wins when both are set. The step is cut to a whole number: A30
                // adds 3 * 64 / 13 = 14. A00 takes away 0.
                const int32_t haut = x.parametre >> 4, bas = x.parametre & 15;
                if (haut != 0)
                    v.volume = v.volume + haut * 64 / 13 > 64 ? 64 : v.volume + haut * 64 / 13;
                else
                    v.volume = v.volume - bas * 64 / 13 < 0 ? 0 : v.volume - bas * 64 / 13;
            }
            // Taken after the row's command, so C10 beside a sample of volume 64 gives a peak of
            // 16, not 64.
            if (v.volume > v.pic)
                v.pic = v.volume;
            v.longueur++;
            // fin stays after the last row that had volume, while longueur goes on counting. Three
            // sounding rows and one at volume 0 give a length of 4 with 3 sounding.
            if (v.volume != 0)
                v.fin = v.debut + v.longueur;
        }

        // Speed and tempo, from the start of this row.
        for (int32_t k = n - 1; k >= 0; k--) {
            const CelluleMod &x = Cellule(c, pattern, rangee, k);
            if (x.commande != kCommandeF)
                continue;
            // Done before horloge moves on, so the change falls on this row. With f at 1, tempo
            // 125 at speed 6 gives 125 and at speed 3 gives 250.
            if (AppliqueF(c, x, &c.vitesse, &c.tempo))
                AjouteTempoModule(c.partition, (uint32_t)((int64_t)horloge * kTicksRangeeModule / c.f),
                                  c.tempo * 6 / c.vitesse / c.f);
            break;
        }
        horloge++;

        // Pattern delay.
        for (int32_t k = n - 1; k >= 0; k--) {
            const VoieModule &v = c.voies[k];
            if (v.commande == kCommandeE && (v.info >> 4) == 0xE) {
                const int32_t x = v.info & 15;
                for (int32_t j = 0; j < n; j++) {
                    VoieModule &w = c.voies[j];
                    // Only a voice still sounding at the end of this row sounds through the delay.
                    // The test needs the old longueur, so it comes before the addition.
                    if (w.fin == w.debut + w.longueur)
                        w.fin += x;
                    w.longueur += x;
                }
                horloge += x;
                break;
            }
        }

        RangeeSuivanteModule(c.voies, n, kCommandeB, kCommandeD, ParametreBoucle, kRangeesMod, &ordre, &rangee,
                             &rangeeBoucle, &canalBoucle);
    }
    // No later note will push these out, so the ones still held are emitted here.
    for (int32_t k = 0; k < n; k++)
        EmetNote(c, c.voies[k]);
}

Boolean LitFichier(void *etat, LecteurModule &l)
{
    ConversionMod &c = *(ConversionMod *)etat;
    if (!l.Contient(1080, 4))
        return EchecModule(kModuleLectureImpossible);
    // The signature follows the 20-byte title, 31 headers of 30 bytes and 130 bytes of song table:
    // 20 + 930 + 130 = 1080. Without a known one the file is read as 15 samples and 4 channels.
    const int32_t canaux = CanauxSignatureMod((const char *)l.octets + 1080);
    c.nbEchantillons = canaux ? 31 : 15;
    c.nbCanaux = canaux ? canaux : 4;
    for (int32_t k = 0; k < c.nbEchantillons; k++) {
        const size_t h = 20 + 30 * (size_t)k;
        EchantillonMod e;
        memcpy(e.nom, l.octets + h, 22);
        // The 22 name bytes may fill the field with no terminator.
        e.nom[22] = 0;
        e.numero = k + 1;
        e.longueur = l.Mot16BE(h + 22) * 2;
        e.finetune = (int32_t)(l.Octet(h + 24) & 15);
        // The low four bits are a signed value: 7 stays 7, 8 becomes -8 and 15 becomes -1.
        if (e.finetune > 7)
            e.finetune -= 16;
        e.volume = (int32_t)l.Octet(h + 25);
        if (e.volume > 64)
            e.volume = 64;
        e.debutBoucle = l.Mot16BE(h + 26) * 2;
        e.longueurBoucle = l.Mot16BE(h + 28) * 2;
        // A loop of one word, 2 bytes, stands for no loop.
        if (e.longueurBoucle < 3)
            e.longueurBoucle = 0;
        e.portee = nullptr;
        c.echantillons.push_back(std::move(e));
    }
    const size_t table = 20 + 30 * (size_t)c.nbEchantillons;
    c.longueurMorceau = l.Octet(table);
    if (c.longueurMorceau > 128)
        c.longueurMorceau = 128;
    if (!l.Contient(table + 2, 128) || l.erreur)
        return EchecModule(kModuleLectureImpossible);
    memcpy(c.ordres, l.octets + table + 2, 128);
    // All 128 entries count, even those past the song's length, because the sample data starts
    // after every stored pattern. It also keeps each entry below nbPatterns, which Cellule relies
    // on.
    for (uint8_t o : c.ordres)
        if (o + 1u > c.nbPatterns)
            c.nbPatterns = o + 1u;
    // 1084 with a signature, 600 without.
    const size_t debutPatterns = table + 130 + (canaux ? 4 : 0);
    const size_t taillePattern = (size_t)kRangeesMod * (size_t)c.nbCanaux * 4;
    if (!l.Contient(debutPatterns, (size_t)c.nbPatterns * taillePattern))
        return EchecModule(kModuleLectureImpossible);
    c.cellules.resize((size_t)c.nbPatterns * kRangeesMod * (size_t)c.nbCanaux);
    const uint8_t *p = l.octets + debutPatterns;
    for (CelluleMod &x : c.cellules) {
        // The sample number is split over two bytes. 01 AC 2C 20 gives sample 2, period 0x1AC =
        // 428, command C and parameter 32.
        x.echantillon = (uint8_t)((p[0] & 0xF0) | (p[2] >> 4));
        x.periode = (uint16_t)((p[0] & 0x0F) * 256 + p[1]);
        x.commande = (uint8_t)(p[2] & 0x0F);
        x.parametre = p[3];
        p += 4;
    }

    // Sample data in sample order; a header too short for a sample still
    // takes its place in the data.
    size_t position = debutPatterns + (size_t)c.nbPatterns * taillePattern;
    std::vector<EchantillonMod> gardes;
    for (EchantillonMod &e : c.echantillons) {
        if (!l.Contient(position, e.longueur))
            return EchecModule(kModuleLectureImpossible);
        const size_t debut = position;
        position += e.longueur;
        if (e.longueur < 4)
            continue;
        e.donnees.assign(l.octets + debut, l.octets + debut + e.longueur);
        // Turns signed samples into unsigned ones: silence moves from 0 to 128, and -1 becomes
        // 127.
        for (uint8_t &b : e.donnees)
            b = (uint8_t)(b + 128);
        gardes.push_back(std::move(e));
    }
    c.echantillons = std::move(gardes);
    for (int16_t &k : c.parNumero)
        k = -1;
    // Dropped samples shift the indices: if sample 1 was too short, sample 2 sits at index 0 and
    // parNumero[1] stays -1.
    for (size_t i = 0; i < c.echantillons.size(); i++)
        c.parNumero[c.echantillons[i].numero] = (int16_t)i;
    return true;
}

// The fastest and slowest parts.
void ReleveTempos(const void *etat, int32_t *hautSong, int32_t *basSong)
{
    const ConversionMod &c = *(const ConversionMod *)etat;
    int32_t vitesse = 6, tempo = 125, bpm = 125;
    // The first row is applied beforehand so that the range starts from the song's own opening
    // tempo. With F03 there it starts at 250, and the default 125 does not count as the slowest.
    if (c.longueurMorceau > 0)
        for (int32_t k = 0; k < c.nbCanaux; k++)
            if (AppliqueF(c, Cellule(c, c.ordres[0], 0, k), &vitesse, &tempo))
                bpm = tempo * 6 / vitesse;
    int32_t haut = bpm, bas = bpm;
    // Goes through the order list in full, without following jumps, breaks or loops.
    for (uint32_t o = 0; o < c.longueurMorceau; o++)
        for (int32_t r = 0; r < kRangeesMod; r++)
            for (int32_t k = 0; k < c.nbCanaux; k++)
                if (AppliqueF(c, Cellule(c, c.ordres[o], r, k), &vitesse, &tempo)) {
                    bpm = tempo * 6 / vitesse;
                    haut = bpm > haut ? bpm : haut;
                    bas = bpm < bas ? bpm : bas;
                }
    *hautSong = haut;
    *basSong = bas;
}

// The score starts at the tracker's default speed, whatever the song's
// range: 125 a quarter (a row a sixteenth).
void Prepare(void *etat, PartitionHdl partition, int32_t f, int32_t)
{
    ConversionMod &c = *(ConversionMod *)etat;
    c.partition = partition;
    c.f = f;
    c.vitesse = 6;
    c.tempo = 125;
    (*c.partition)->tempo = (uint16_t)(125 / c.f);
    (*c.partition)->tempoFraction = 0;

    for (EchantillonMod &e : c.echantillons) {
        char nom[40];
        NomEchantillonModule(e.nom, e.numero, nom, sizeof nom);
        // The factor is the 96th root of 2, an eighth of a semitone a step, so -8 lowers the pitch
        // by a semitone. 0x56220000 is the same 1445068800, or 22050 * 65536.
        const uint32_t frequence =
            e.finetune != 0 ? (uint32_t)(std::pow(1.007246412, (double)e.finetune) * 1445068800.0) : 0x56220000u;
        // Without a loop, its start and end are equal. The staff is stored in the sample itself,
        // where EmetNote looks for it, so Prepare must come before Joue.
        e.portee = CreeInstrumentModule(c.partition, nom, 256, e.donnees.data(), e.longueur, e.debutBoucle,
                                        e.debutBoucle + e.longueurBoucle, frequence, 77, e.finetune != 0);
    }
}

void Joue(void *etat)
{
    ConversionMod &c = *(ConversionMod *)etat;
    InitVoiesModule(c.voies, kCanauxMaxMod);
    JoueMorceau(c);
}

// LitFichier, ReleveTempos, Prepare and Joue cast their untyped state back to ConversionMod, so
// the type given to the first two entries must stay the same.
const FormatModule kFormatMod = {CreeEtatModule<ConversionMod>, LibereEtatModule<ConversionMod>, LitFichier, ReleveTempos, Prepare, Joue};

} // namespace

Boolean IsFichierMod(const char *nom)
{
    // Accepts the name with "mod" as extension or as prefix, as in "mod.title", in either case for
    // the prefix.
    return nom && (HasExtension(nom, "mod") || strncasecmp(nom, "mod.", 4) == 0);
}

int32_t CanauxSignatureMod(const char s[4])
{
    // Compared with memcmp because the four bytes come straight from the file and have no
    // terminator.
    if (!memcmp(s, "M.K.", 4) || !memcmp(s, "M!K!", 4) || !memcmp(s, "FLT4", 4))
        return 4;
    if (!memcmp(s, "FLT8", 4))
        return 8;
    if (s[0] >= '4' && s[0] <= '9' && !memcmp(s + 1, "CHN", 3))
        return s[0] - '0';
    if (s[0] >= '1' && s[0] <= '6' && s[1] >= '0' && s[1] <= '9' && s[2] == 'C' && s[3] == 'H') {
        // "16CH" gives 16; "65CH" is above the 64 voices ConversionMod holds and gives 0.
        const int32_t n = (s[0] - '0') * 10 + (s[1] - '0');
        return n >= 10 && n <= kCanauxMaxMod ? n : 0;
    }
    return 0;
}

int32_t HauteurPeriodeMod(int32_t periode)
{
    // Periods fall as pitch rises, so the first entry not above the period is taken: 428 is entry
    // 24 and gives 60, and so does 450. Periods above 1712 give 36; those below 28 reach the -1
    // that ends the table.
    for (int32_t i = 0; kPeriodes[i] >= 0; i++)
        if (periode >= kPeriodes[i])
            return 36 + i;
    return -1;
}

Boolean EmetNoteModule(PorteeHdl portee, int32_t debut, int32_t hauteur, int32_t pic, int32_t longueur,
                       int32_t sonnantes, int32_t retard, int32_t coupe, int32_t f)
{
    // A note with no length or no pitch is skipped and counts as success.
    if (longueur <= 0 || hauteur < 0 || f < 1)
        return true;
    // A row is 645120 / 64 = 10080 score ticks, divided by f; adding d / 2 rounds to the nearest.
    // The product needs 64 bits, as it passes a signed 32-bit value from row 3329.
    const int64_t d = (int64_t)f * 64;
    const uint32_t t = (uint32_t)(((int64_t)debut * 645120 + d / 2) / d);
    const uint32_t duree = (uint32_t)(((int64_t)longueur * 645120 + d / 2) / d);
    // The sounding share in whole percent: 3 rows of 4 give 75, 1 of 3 gives 33.
    float pourcent = (float)(sonnantes * 100 / longueur);
    // A cut shortens it further: with coupe 3, a full note of one row keeps 100 * 4 / 16 = 25
    // percent, and one of two rows 12.5.
    if (coupe != 0)
        pourcent = pourcent * (float)(coupe + 1) / (float)(16 * longueur);
    const float decalage = retard != 0 ? (float)((4 * retard + 4) / f) : 0.0f;
    // Volumes 0 to 63 are doubled; 64 would give 128, so it becomes 127.
    return InsereNoteModule(portee, t, duree, hauteur, pic < 64 ? pic * 2 : 127, pourcent, decalage);
}

Boolean ChargeFichierMod(DocumentModele *doc) { return ChargeFichierModule(doc, kFormatMod); }
