// mkbase: builds the sound base "REDedor/" (GMParams.rsr and the folder base
// Cobalt.sdb) from a General MIDI SoundFont 2 file, at build time. The
// soundfont is outside input: every chunk, record count and index is checked
// before use. Resources are written through the toolbox's Resource Manager
// and samples packed by CvtBuffDugit, so the base is laid out exactly as the
// program reads it. A soundfont's velocity layers become the template's
// velocity groups (up to four, velocity mode 1). A stamp file keeps the
// soundfont's path and time: when they are unchanged the base is left as
// it is.
//
// usage: mkbase SOUNDFONT.sf2 OUTPUT_FOLDER
#include "BreDriverSortie.h"
#include "Folders.h"
#include "Memory.h"
#include "Paths.h"
#include "Resources.h"
#include "SCVTDGIT.h"
#include "StandardFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace
{

// Bumped whenever the base's layout changes, so that stale bases rebuild.
const int kFormat = 3;
const char kVersion[] = "1.0.0";
const int kTailleTemplate = 4700;
const int kCouchesMax = 256;
// The velocity at which a drum kit's key is taken, and the base's velocity
// groups: up to four velocity layers per sound, played in velocity mode 1.
const int kVelociteLayer = 100;
const int kGroupesMax = 4;
// The envelope curve written in every layer: the strongest bend of the
// format's geometric ramps. From full level such a ramp is 60 dB down at
// 97.5 % of its length; a soundfont's decay and release run dB-linearly to
// 96 dB down, 60 dB down at 62.5 % of their time. Ramp lengths are scaled
// so that both reach 60 dB down at the same moment.
const int kCourbeEnveloppe = 100;
const double kFacteurRampe = 0.625 / 0.975;
// The shortest release, in 5 ms blocks: at the strongest bend a ramp of n
// blocks falls 370 / n dB per block where it passes 60 dB down, so that 160
// blocks keep every 10 ms under 5 dB there and the note never stops with a
// click.
const double kRelacheMin = 160.0;

const ResType kDgig = TELO_FOURCC('D', 'g', 'i', 'g');
const ResType kSon = TELO_FOURCC('s', 'o', 'n', ' ');
const ResType kDset = TELO_FOURCC('D', 's', 'e', 't');
const ResType kSTRc = TELO_FOURCC('S', 'T', 'R', 'c');
const OSType kTag = TELO_FOURCC('m', 'k', 'b', 's');

// ---------------------------------------------------------------------------
// SoundFont 2 reading

struct Morceau {
    size_t debut = 0, taille = 0;
};

struct Zone {
    int gen[61];
    bool present[61];
};

struct EnteteEchantillon {
    char nom[21];
    uint32_t debut, fin, debutBoucle, finBoucle, frequence;
    uint8_t hauteur;
    int8_t correction;
    uint16_t type;
};

struct Preset {
    std::string nom;
    uint16_t programme, banque;
    uint16_t bag;
};

struct SoundFont {
    std::vector<uint8_t> octets;
    Morceau smpl, phdr, pbag, pgen, inst, ibag, igen, shdr;
    std::vector<Preset> presets;
    std::vector<EnteteEchantillon> echantillons;
};

uint16_t L16(const uint8_t *p) { return (uint16_t)(p[0] | p[1] << 8); }
uint32_t L32(const uint8_t *p) { return (uint32_t)(p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24); }

bool Echec(const char *message)
{
    fprintf(stderr, "mkbase: %s\n", message);
    return false;
}

// Walks the chunks of [debut, fin): id, size, then the data padded to even.
template <typename F> bool Parcours(const std::vector<uint8_t> &o, size_t debut, size_t fin, F action)
{
    size_t p = debut;
    while (p + 8 <= fin) {
        uint32_t taille = L32(&o[p + 4]);
        if (taille > fin - p - 8)
            return Echec("chunk runs past its parent");
        if (!action(&o[p], p + 8, (size_t)taille))
            return false;
        p += 8 + (size_t)taille + (taille & 1);
    }
    return true;
}

bool LitSoundFont(const char *chemin, SoundFont &sf)
{
    FILE *f = fopen(chemin, "rb");
    if (!f)
        return Echec("cannot open the soundfont");
    fseek(f, 0, SEEK_END);
    long n = ftell(f);
    fseek(f, 0, SEEK_SET);
    if (n < 12 || n > 1L << 30) {
        fclose(f);
        return Echec("soundfont size out of range");
    }
    sf.octets.resize((size_t)n);
    bool lu = fread(sf.octets.data(), 1, (size_t)n, f) == (size_t)n;
    fclose(f);
    const std::vector<uint8_t> &o = sf.octets;
    if (!lu || memcmp(&o[0], "RIFF", 4) != 0 || memcmp(&o[8], "sfbk", 4) != 0)
        return Echec("not a SoundFont 2 file");
    size_t fin = std::min<size_t>(o.size(), 8 + (size_t)L32(&o[4]));
    bool ok = Parcours(o, 12, fin, [&](const uint8_t *id, size_t d, size_t t) {
        if (memcmp(id, "LIST", 4) != 0 || t < 4)
            return true;
        bool sdta = memcmp(&o[d], "sdta", 4) == 0, pdta = memcmp(&o[d], "pdta", 4) == 0;
        return Parcours(o, d + 4, d + t, [&](const uint8_t *sid, size_t sd, size_t st) {
            struct {
                const char *nom;
                Morceau *m;
                bool dans;
            } table[] = {{"smpl", &sf.smpl, sdta}, {"phdr", &sf.phdr, pdta}, {"pbag", &sf.pbag, pdta},
                         {"pgen", &sf.pgen, pdta}, {"inst", &sf.inst, pdta}, {"ibag", &sf.ibag, pdta},
                         {"igen", &sf.igen, pdta}, {"shdr", &sf.shdr, pdta}};
            for (auto &e : table)
                if (e.dans && memcmp(sid, e.nom, 4) == 0)
                    *e.m = {sd, st};
            return true;
        });
    });
    if (!ok)
        return false;
    if (sf.phdr.taille < 2 * 38 || sf.pbag.taille < 4 || sf.pgen.taille < 4 || sf.inst.taille < 2 * 22 ||
        sf.ibag.taille < 4 || sf.igen.taille < 4 || sf.shdr.taille < 2 * 46 || sf.smpl.taille < 2)
        return Echec("soundfont lacks a required chunk");
    for (size_t i = 0; i + 1 < sf.phdr.taille / 38; i++) {
        const uint8_t *p = &o[sf.phdr.debut + 38 * i];
        Preset pr;
        pr.nom.assign((const char *)p, strnlen((const char *)p, 20));
        while (!pr.nom.empty() && pr.nom.back() == ' ')
            pr.nom.pop_back();
        pr.programme = L16(p + 20);
        pr.banque = L16(p + 22);
        pr.bag = L16(p + 24);
        sf.presets.push_back(pr);
    }
    for (size_t i = 0; i + 1 < sf.shdr.taille / 46; i++) {
        const uint8_t *p = &o[sf.shdr.debut + 46 * i];
        EnteteEchantillon e;
        memcpy(e.nom, p, 20);
        e.nom[20] = 0;
        e.debut = L32(p + 20);
        e.fin = L32(p + 24);
        e.debutBoucle = L32(p + 28);
        e.finBoucle = L32(p + 32);
        e.frequence = L32(p + 36);
        e.hauteur = p[40];
        e.correction = (int8_t)p[41];
        e.type = L16(p + 44);
        sf.echantillons.push_back(e);
    }
    return true;
}

enum {
    kGenDebut = 0,
    kGenFin = 1,
    kGenDebutBoucle = 2,
    kGenFinBoucle = 3,
    kGenDebutGros = 4,
    kGenFinGros = 12,
    kGenAttaque = 34,
    kGenToucheDeclin = 40,
    kGenDeclin = 36,
    kGenMaintien = 37,
    kGenRelache = 38,
    kGenInstrument = 41,
    kGenTouches = 43,
    kGenVelocites = 44,
    kGenDebutBoucleGros = 45,
    kGenAttenuation = 48,
    kGenFinBoucleGros = 50,
    kGenGrossier = 51,
    kGenFin2 = 52,
    kGenEchantillon = 53,
    kGenModes = 54,
    kGenExclusif = 57,
    kGenRacine = 58
};

// The generators of bag b of a bag/generator chunk pair, over `zone`.
bool LitZone(const SoundFont &sf, const Morceau &bags, const Morceau &gens, size_t b, Zone &zone)
{
    size_t nbBags = bags.taille / 4, nbGens = gens.taille / 4;
    if (b + 1 >= nbBags)
        return Echec("bag index out of range");
    size_t g0 = L16(&sf.octets[bags.debut + 4 * b]), g1 = L16(&sf.octets[bags.debut + 4 * (b + 1)]);
    if (g0 > g1 || g1 > nbGens)
        return Echec("generator index out of range");
    for (size_t g = g0; g < g1; g++) {
        const uint8_t *p = &sf.octets[gens.debut + 4 * g];
        uint16_t op = L16(p);
        if (op >= 61)
            continue;
        zone.present[op] = true;
        zone.gen[op] = (op == kGenTouches || op == kGenVelocites) ? (p[2] | p[3] << 8) : (int16_t)L16(p + 2);
    }
    return true;
}

Zone ZoneVide()
{
    Zone z;
    memset(&z, 0, sizeof z);
    return z;
}

int Bas(const Zone &z, int op) { return z.present[op] ? (z.gen[op] & 0xFF) : 0; }
int Haut(const Zone &z, int op) { return z.present[op] ? (z.gen[op] >> 8) : 127; }
int Valeur(const Zone &z, int op, int defaut) { return z.present[op] ? z.gen[op] : defaut; }

// One layer of a template with its sample.
struct Couche {
    int echantillon; // index into the soundfont's sample headers
    int bas, haut;   // key range
    int racine;
    int cents;                              // tuning folded into the stored rate
    int debut, fin, debutBoucle, finBoucle; // address offsets
    int modes;
    int attaque, declin, maintien, relache; // timecents, centibels
    int attenuation, exclusif;
    int attenuationPropre; // centibels above the sound's quietest layer, put into the samples
    int groupe;            // velocity group, 0 to 3
    bool dernier;          // top layer of its group: serves every key above
};

// The velocity layers of a sound: the top velocity of each group, ascending,
// the last one 127. One group when the soundfont has one velocity range.
struct Groupes {
    int nb = 1;
    int haut[kGroupesMax] = {127, 127, 127, 127};
    // The velocity whose zones make group g: the middle of its range.
    int Representant(int g) const { return ((g == 0 ? 0 : haut[g - 1] + 1) + haut[g]) / 2; }
};

struct ZoneJouee {
    Couche c;
    int vb, vh; // velocity range
};

// Every instrument zone of a preset, with its velocity range.
bool ZonesPreset(const SoundFont &sf, size_t index, std::vector<ZoneJouee> &zones)
{
    const Preset &pr = sf.presets[index];
    size_t finBag = sf.presets.size() > index + 1 ? sf.presets[index + 1].bag
                                                  : L16(&sf.octets[sf.phdr.debut + 38 * sf.presets.size() + 24]);
    size_t nbInst = sf.inst.taille / 22;
    Zone globaleP = ZoneVide();
    for (size_t b = pr.bag; b < finBag; b++) {
        Zone zp = globaleP;
        if (!LitZone(sf, sf.pbag, sf.pgen, b, zp))
            return false;
        if (!zp.present[kGenInstrument]) {
            if (b == pr.bag)
                globaleP = zp;
            continue;
        }
        size_t ins = (size_t)(uint16_t)zp.gen[kGenInstrument];
        if (ins + 1 >= nbInst)
            return Echec("instrument index out of range");
        size_t b0 = L16(&sf.octets[sf.inst.debut + 22 * ins + 20]),
               b1 = L16(&sf.octets[sf.inst.debut + 22 * (ins + 1) + 20]);
        if (b0 > b1)
            return Echec("instrument bags out of order");
        Zone globaleI = ZoneVide();
        for (size_t bi = b0; bi < b1; bi++) {
            Zone zi = globaleI;
            if (!LitZone(sf, sf.ibag, sf.igen, bi, zi))
                return false;
            if (!zi.present[kGenEchantillon]) {
                if (bi == b0)
                    globaleI = zi;
                continue;
            }
            int bas = std::max(Bas(zi, kGenTouches), Bas(zp, kGenTouches));
            int haut = std::min(Haut(zi, kGenTouches), Haut(zp, kGenTouches));
            int vb = std::max(Bas(zi, kGenVelocites), Bas(zp, kGenVelocites));
            int vh = std::min(Haut(zi, kGenVelocites), Haut(zp, kGenVelocites));
            if (bas > haut || vb > vh)
                continue;
            Couche c;
            c.echantillon = (uint16_t)zi.gen[kGenEchantillon];
            if ((size_t)c.echantillon >= sf.echantillons.size())
                return Echec("sample index out of range");
            const EnteteEchantillon &e = sf.echantillons[c.echantillon];
            c.bas = bas;
            c.haut = haut;
            c.racine = Valeur(zi, kGenRacine, -1);
            if (c.racine < 0 || c.racine > 127)
                c.racine = e.hauteur <= 127 ? e.hauteur : 60;
            c.cents = e.correction + Valeur(zi, kGenFin2, 0) + Valeur(zp, kGenFin2, 0) +
                      100 * (Valeur(zi, kGenGrossier, 0) + Valeur(zp, kGenGrossier, 0));
            c.debut = Valeur(zi, kGenDebut, 0) + 32768 * Valeur(zi, kGenDebutGros, 0);
            c.fin = Valeur(zi, kGenFin, 0) + 32768 * Valeur(zi, kGenFinGros, 0);
            c.debutBoucle = Valeur(zi, kGenDebutBoucle, 0) + 32768 * Valeur(zi, kGenDebutBoucleGros, 0);
            c.finBoucle = Valeur(zi, kGenFinBoucle, 0) + 32768 * Valeur(zi, kGenFinBoucleGros, 0);
            c.modes = Valeur(zi, kGenModes, 0) & 3;
            c.attaque = Valeur(zi, kGenAttaque, -12000) + Valeur(zp, kGenAttaque, 0);
            // Times that follow the key are taken at the middle of the layer's keys.
            const int milieu = (bas + haut) / 2;
            c.declin = Valeur(zi, kGenDeclin, -12000) + Valeur(zp, kGenDeclin, 0) +
                       (Valeur(zi, kGenToucheDeclin, 0) + Valeur(zp, kGenToucheDeclin, 0)) * (60 - milieu);
            c.maintien = Valeur(zi, kGenMaintien, 0) + Valeur(zp, kGenMaintien, 0);
            c.relache = Valeur(zi, kGenRelache, -12000) + Valeur(zp, kGenRelache, 0);
            c.attenuation = Valeur(zi, kGenAttenuation, 0) + Valeur(zp, kGenAttenuation, 0);
            c.exclusif = Valeur(zi, kGenExclusif, 0);
            c.attenuationPropre = 0;
            c.groupe = 0;
            c.dernier = false;
            zones.push_back({c, vb, vh});
        }
    }
    return true;
}

// The velocity groups of a preset's zones: each distinct top velocity ends
// a group; with more than four, the keyboard of velocities is cut in four
// equal groups.
Groupes GroupesZones(const std::vector<ZoneJouee> &zones)
{
    std::vector<int> hauts;
    for (const ZoneJouee &z : zones)
        hauts.push_back(z.vh);
    std::sort(hauts.begin(), hauts.end());
    hauts.erase(std::unique(hauts.begin(), hauts.end()), hauts.end());
    Groupes g;
    if (hauts.size() <= 1)
        return g;
    if (hauts.size() > (size_t)kGroupesMax)
        hauts = {31, 63, 95, 127};
    hauts.back() = 127;
    g.nb = (int)hauts.size();
    for (int i = 0; i < g.nb; i++)
        g.haut[i] = hauts[i];
    return g;
}

// The layers of a preset: for each velocity group, the zones that sound at
// its representative velocity (or at `velocite` when given), one per top
// key (stereo pairs give two), ascending; groups one after the other.
bool CouchesPreset(const SoundFont &sf, size_t index, std::vector<Couche> &couches, Groupes &groupes,
                   int velocite = -1)
{
    std::vector<ZoneJouee> zones;
    if (!ZonesPreset(sf, index, zones))
        return false;
    groupes = velocite >= 0 ? Groupes() : GroupesZones(zones);
    for (int g = 0; g < groupes.nb; g++) {
        const int v = velocite >= 0 ? velocite : groupes.Representant(g);
        std::vector<Couche> groupe;
        for (const ZoneJouee &z : zones)
            if (z.vb <= v && v <= z.vh) {
                groupe.push_back(z.c);
                groupe.back().groupe = g;
            }
        std::stable_sort(groupe.begin(), groupe.end(), [](const Couche &a, const Couche &b) { return a.haut < b.haut; });
        groupe.erase(
            std::unique(groupe.begin(), groupe.end(), [](const Couche &a, const Couche &b) { return a.haut == b.haut; }),
            groupe.end());
        if (groupe.size() > (size_t)(kCouchesMax - couches.size()))
            groupe.resize((size_t)kCouchesMax - couches.size());
        if (groupe.empty() && groupes.nb > 1) {
            // No zone at that velocity: the group below reaches further up,
            // or the one above further down.
            if (g > 0)
                groupes.haut[g - 1] = groupes.haut[g];
            for (int j = g; j + 1 < groupes.nb; j++)
                groupes.haut[j] = groupes.haut[j + 1];
            groupes.nb--;
            g--;
            continue;
        }
        if (!groupe.empty())
            groupe.back().dernier = true;
        couches.insert(couches.end(), groupe.begin(), groupe.end());
    }
    // The template holds one gain: the quietest layer's attenuation above
    // the loudest one's goes into its samples.
    int plusFaible = 0;
    for (size_t i = 0; i < couches.size(); i++)
        if (i == 0 || couches[i].attenuation < plusFaible)
            plusFaible = couches[i].attenuation;
    for (Couche &c : couches)
        c.attenuationPropre = std::max(0, c.attenuation - plusFaible);
    return true;
}

// ---------------------------------------------------------------------------
// Base records

void BE16(uint8_t *p, int v)
{
    p[0] = (uint8_t)(v >> 8);
    p[1] = (uint8_t)v;
}
void BE32(uint8_t *p, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        p[i] = (uint8_t)(v >> (24 - 8 * i));
}

// Envelope time (timecents) in output blocks of 5 ms.
double Blocs(int timecents) { return std::pow(2.0, std::max(-12000, std::min(8000, timecents)) / 1200.0) * 200.0; }
int16_t Taux(double blocs, int diviseur)
{
    return (int16_t)std::max(1.0, std::min(32767.0, std::floor(32767.0 / (diviseur * std::max(blocs, 1e-3)))));
}

void EcritCouche(uint8_t *p, int numero, const Couche &c)
{
    BE16(p, numero);
    double attaque = Blocs(c.attaque);
    BE16(p + 2, attaque < 1.0 ? -1 : Taux(attaque, 4));
    // Sounds whose sustain lies 60 dB down fade away; the others hold.
    BE16(p + 4, c.maintien >= 600 ? Taux(Blocs(c.declin) * kFacteurRampe, 1) : 0);
    BE16(p + 6, Taux(std::max(Blocs(c.relache) * kFacteurRampe, kRelacheMin), 1));
    BE16(p + 8, c.modes == 1 ? 1 : 0);
    p[14] = (uint8_t)c.groupe;
    p[16] = (uint8_t)kCourbeEnveloppe;
}

// The 14 velocity bytes A..N of velocity mode 1 for groups ending at the
// given top velocities: every group sounds alone over its own range, at the
// note's velocity, and the others are silent there (no voice started).
void OctetsVelocite(const Groupes &g, uint8_t o[14])
{
    const int b0 = g.haut[0], b1 = g.nb > 1 ? g.haut[1] : 127, b2 = g.nb > 2 ? g.haut[2] : 127;
    const int valeurs[14] = {b0,  // A: top of group 0
                             0,   // B: its level at velocity 0
                             b0,  // C: its level at A
                             b0,  // D: group 0 ends, group 1 starts
                             b1,  // E: top of group 1
                             b0,  // F: level of group 1 at D
                             b1,  // G: at E
                             b1,  // H: group 2 starts
                             b2,  // I: top of group 2
                             b1,  // J: level of group 2 at H
                             b2,  // K: at I
                             b2,  // L: group 3 starts
                             b2,  // M: its level at L
                             127}; // N: at 127
    for (int i = 0; i < 14; i++)
        o[i] = (uint8_t)valeurs[i];
}

std::vector<uint8_t> Template(const std::vector<Couche> &couches, const std::vector<int> &numeros, int note,
                              const Groupes &groupes = Groupes())
{
    std::vector<uint8_t> t(kTailleTemplate, 0);
    BE16(&t[0], -1);
    BE16(&t[2], note);
    BE16(&t[4], couches.empty() ? 0 : couches[0].exclusif);
    int gain = 1000;
    if (!couches.empty()) {
        // The loudest layer's attenuation; the others carry theirs in their samples.
        const Couche &c = couches[0];
        const int attenuation = c.attenuation - c.attenuationPropre;
        if (attenuation > 0)
            gain = std::max(1, (int)std::lround(1000.0 * std::pow(10.0, -attenuation / 200.0)));
    }
    BE16(&t[6], gain);
    if (groupes.nb > 1) {
        t[74] = 1; // velocity layers
        OctetsVelocite(groupes, &t[75]);
    }
    BE16(&t[90], (int)couches.size());
    for (int i = 0; i < kCouchesMax; i++) {
        uint8_t *p = &t[92 + 18 * i];
        if (i < (int)couches.size()) {
            EcritCouche(p, numeros[i], couches[i]);
        } else {
            BE16(p, -1);
            BE16(p + 2, 9999);
        }
    }
    return t;
}

// The sample of a layer as a plain host-order record, or null.
Handle Echantillon(const SoundFont &sf, const Couche &c, bool dernier)
{
    const EnteteEchantillon &e = sf.echantillons[c.echantillon];
    int64_t nbSmpl = (int64_t)(sf.smpl.taille / 2);
    int64_t debut = (int64_t)e.debut + c.debut, fin = (int64_t)e.fin + c.fin;
    if (debut < 0 || fin > nbSmpl || fin - debut < 2 || fin - debut > 0x00FFFFFF || e.frequence < 400 ||
        e.frequence > 200000)
        return nullptr;
    int64_t longueur = fin - debut;
    int64_t db = (int64_t)e.debutBoucle + c.debutBoucle - debut, fb = (int64_t)e.finBoucle + c.finBoucle - debut;
    if (c.modes == 0 || c.modes == 2 || db < 0 || fb > longueur || fb - db < 2)
        db = fb = 0;
    Handle h = NewHandleMemClear((Size)(kSurplusEchantillonDgit + 2 * longueur), kTag);
    if (!h)
        return nullptr;
    EchantillonDgit en;
    memset(&en, 0, sizeof en);
    en.nbBits = 16;
    double frequence = e.frequence * std::pow(2.0, c.cents / 1200.0);
    en.frequence = frequence < 61440.0 ? (uint32_t)std::llround(frequence * 65536.0)
                                       : PackSampleRate((uint32_t)std::lround(frequence));
    en.noteRacine = (uint8_t)c.racine;
    en.noteHaute = (uint8_t)(dernier ? 127 : c.haut);
    en.debutBoucle = (int32_t)db;
    en.finBoucle = (uint32_t)fb;
    en.longueur = (uint32_t)longueur;
    memcpy(*h, &en, sizeof en);
    int16_t *d = (int16_t *)(void *)(*h + kEnteteEchantillonDgit);
    const uint8_t *s = &sf.octets[sf.smpl.debut + 2 * (size_t)debut];
    const double gain = std::pow(10.0, -c.attenuationPropre / 200.0);
    for (int64_t i = 0; i < longueur; i++) {
        const int16_t v = (int16_t)L16(s + 2 * i);
        d[i] = c.attenuationPropre > 0 ? (int16_t)std::lround(v * gain) : v;
    }
    return h;
}

// The record's bytes with its header big-endian, as stored.
std::vector<uint8_t> OctetsStockes(Handle h)
{
    EchantillonDgit en;
    memcpy(&en, *h, sizeof en);
    std::vector<uint8_t> o((size_t)GetTailleHandle(h) - 2);
    memcpy(o.data(), *h, o.size());
    BE16(&o[0], en.compactage);
    BE16(&o[2], en.nbBits);
    BE32(&o[4], en.frequence);
    o[8] = en.noteRacine;
    o[9] = en.noteHaute;
    BE32(&o[10], (uint32_t)en.debutBoucle);
    BE32(&o[14], en.finBoucle);
    BE32(&o[18], en.longueur);
    return o;
}

// The layer's sample packed as asked and laid out as stored; empty when the
// sample lies outside the soundfont's data. False when the packing fails.
bool EchantillonStocke(const SoundFont &sf, const Couche &c, bool dernier, uint16_t compactage,
                       std::vector<uint8_t> &octets)
{
    octets.clear();
    Handle plat = Echantillon(sf, c, dernier);
    if (!plat)
        return true;
    EchantillonDgit en;
    memcpy(&en, *plat, sizeof en);
    Handle paquet = CvtBuffDugit(plat, 16, en.frequence, compactage);
    DisposeHandleMem(plat);
    if (!paquet)
        return Echec("sample packing failed");
    octets = OctetsStockes(paquet);
    DisposeHandleMem(paquet);
    return true;
}

Handle HandleDe(const std::vector<uint8_t> &o)
{
    Handle h = NewHandleMem((Size)o.size(), kTag);
    if (h && !o.empty())
        memcpy(*h, o.data(), o.size());
    return h;
}

bool Ajoute(ResType type, int id, const char *nom, const std::vector<uint8_t> &o)
{
    Handle h = HandleDe(o);
    if (!h)
        return Echec("out of memory");
    AddResource(h, type, (int16_t)id, nom);
    return ResError() == noErr || Echec("AddResource failed");
}

std::vector<uint8_t> Texte(const std::string &s)
{
    std::vector<uint8_t> o(s.begin(), s.end());
    o.push_back(0);
    return o;
}

struct Fichier {
    int16_t ref = -1;
    bool Ouvre(const std::string &chemin)
    {
        remove(chemin.c_str());
        CreateResFile(chemin.c_str());
        ref = OpenResFile(chemin.c_str());
        if (ref <= 0)
            return Echec("cannot create a resource file");
        UseResFile(ref);
        return true;
    }
    bool Ferme()
    {
        UpdateResFile(ref);
        bool ok = ResError() == noErr;
        CloseResFile(ref);
        return ok || Echec("cannot write a resource file");
    }
};

// Key of a stored sample: the same soundfont sample with the same header.
typedef std::tuple<int, int, int, int, int, int, int, int, int> CleEchantillon;
CleEchantillon Cle(const Couche &c, bool dernier)
{
    return CleEchantillon(c.echantillon, c.racine, dernier ? 127 : c.haut, c.cents, c.debut, c.fin,
                          c.debutBoucle * 4 + c.modes, c.finBoucle, c.attenuationPropre);
}

bool Construit(const SoundFont &sf, const std::string &sortie)
{
    std::string sdb = sortie + "/Cobalt.sdb";
    if (!TeloRecursiveMkDir((sdb + "/").c_str()))
        return Echec("cannot create the output folder");
    Fichier params;
    if (!params.Ouvre(sortie + "/GMParams.rsr") || !Ajoute(kSTRc, 1000, "", Texte(kVersion)) || !params.Ferme())
        return false;
    Fichier principal;
    if (!principal.Ouvre(sdb + "/Cobalt.rsr") || !Ajoute(kSTRc, 1000, "", Texte(kVersion)) || !principal.Ferme())
        return false;

    // Pitched sounds: program p of bank 0 is sound p x 100; samples as
    // header-only 'son ' with MLAP-packed chunks in "%05d.rsd".
    Fichier melodique;
    if (!melodique.Ouvre(sdb + "/Melodic.rsr"))
        return false;
    std::map<CleEchantillon, std::pair<int, std::vector<uint8_t>>> paquets; // number, stored chunk
    for (size_t i = 0; i < sf.presets.size(); i++) {
        const Preset &pr = sf.presets[i];
        if (pr.banque != 0 || pr.programme > 127)
            continue;
        std::vector<Couche> couches;
        Groupes groupes;
        if (!CouchesPreset(sf, i, couches, groupes))
            return false;
        std::vector<int> numeros;
        std::vector<Couche> gardees;
        int son = pr.programme * 100;
        char nomRsd[32];
        snprintf(nomRsd, sizeof nomRsd, "/%05d.rsd", son);
        FILE *rsd = fopen((sdb + nomRsd).c_str(), "wb");
        if (!rsd)
            return Echec("cannot write a sample data file");
        bool ok = true;
        for (size_t j = 0; j < couches.size() && ok; j++) {
            const bool dernier = couches[j].dernier;
            CleEchantillon cle = Cle(couches[j], dernier);
            auto trouve = paquets.find(cle);
            if (trouve == paquets.end()) {
                std::vector<uint8_t> stocke;
                if (!EchantillonStocke(sf, couches[j], dernier, kCompacteMLAP, stocke))
                    return false;
                if (stocke.empty())
                    continue;
                int numero = (int)paquets.size() + 1;
                trouve = paquets.emplace(cle, std::make_pair(numero, stocke)).first;
                std::vector<uint8_t> entete(trouve->second.second.begin(),
                                            trouve->second.second.begin() + kEnteteEchantillonDgit);
                BE32(&entete[18], 0); // length 0: the data lie in the ".rsd" files
                entete.push_back(0);
                entete.push_back(0);
                if (!Ajoute(kSon, numero, "", entete))
                    return false;
            }
            const std::vector<uint8_t> &chunk = trouve->second.second;
            uint8_t tete[6];
            BE16(tete, trouve->second.first);
            BE32(tete + 2, (uint32_t)chunk.size());
            ok = fwrite(tete, 1, 6, rsd) == 6 && fwrite(chunk.data(), 1, chunk.size(), rsd) == chunk.size();
            numeros.push_back(trouve->second.first);
            gardees.push_back(couches[j]);
        }
        if (fclose(rsd) != 0 || !ok)
            return Echec("cannot write a sample data file");
        if (!Ajoute(kDgig, son, pr.nom.c_str(), Template(gardees, numeros, 0, groupes)))
            return false;
    }
    if (!melodique.Ferme())
        return false;

    // Drum kits: preset p of bank 128 is kit set p; each key a sound
    // 20000 + set x 125 + key with full big-endian 'son ' samples.
    Fichier batterie;
    if (!batterie.Ouvre(sdb + "/Drums.rsl"))
        return false;
    std::map<CleEchantillon, int> sons;
    for (size_t i = 0; i < sf.presets.size(); i++) {
        const Preset &pr = sf.presets[i];
        if (pr.banque != 128 || pr.programme > 127)
            continue;
        std::vector<Couche> couches;
        Groupes groupes;
        if (!CouchesPreset(sf, i, couches, groupes, kVelociteLayer))
            return false;
        if (couches.empty())
            continue;
        if (!Ajoute(kDset, pr.programme, pr.nom.c_str(), Texte(pr.nom)))
            return false;
        for (int touche = 0; touche < 125; touche++) {
            const Couche *c = nullptr;
            for (const Couche &k : couches)
                if (k.bas <= touche && touche <= k.haut) {
                    c = &k;
                    break;
                }
            if (!c)
                continue;
            CleEchantillon cle = Cle(*c, false);
            auto trouve = sons.find(cle);
            if (trouve == sons.end()) {
                std::vector<uint8_t> o;
                if (!EchantillonStocke(sf, *c, false, kCompacteGrandBoutien, o))
                    return false;
                if (o.empty())
                    continue;
                o.push_back(0);
                o.push_back(0);
                int numero = (int)sons.size() + 1;
                if (!Ajoute(kSon, numero, "", o))
                    return false;
                trouve = sons.emplace(cle, numero).first;
            }
            int son = 20000 + pr.programme * 125 + touche;
            std::string nom = pr.nom + " " + std::to_string(touche);
            if (!Ajoute(kDgig, son, nom.c_str(), Template({*c}, {trouve->second}, touche)))
                return false;
        }
    }
    return batterie.Ferme();
}

std::string LitTexte(const std::string &chemin)
{
    std::string s;
    FILE *f = fopen(chemin.c_str(), "rb");
    if (!f)
        return s;
    char tampon[1024];
    size_t n;
    while ((n = fread(tampon, 1, sizeof tampon, f)) > 0)
        s.append(tampon, n);
    fclose(f);
    return s;
}

void SupprimeArbre(const std::string &chemin)
{
    struct stat st;
    if (lstat(chemin.c_str(), &st) != 0)
        return;
    if (S_ISDIR(st.st_mode)) {
        TeloFindFileRec r;
        memset(&r, 0, sizeof r);
        r.recordSize = kTeloFindFileRecordSize;
        std::vector<std::string> noms;
        for (Boolean encore = TeloFindFirstFile((chemin + "/*").c_str(), &r); encore; encore = TeloFindNextFile(&r))
            if (strcmp(r.name, ".") != 0 && strcmp(r.name, "..") != 0)
                noms.push_back(r.name);
        TeloFindClose(&r);
        for (const std::string &n : noms)
            SupprimeArbre(chemin + "/" + n);
        rmdir(chemin.c_str());
    } else {
        remove(chemin.c_str());
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: mkbase SOUNDFONT.sf2 OUTPUT_FOLDER\n");
        return 2;
    }
    std::string sortie = argv[2];
    while (sortie.size() > 1 && sortie.back() == '/')
        sortie.pop_back();
    struct stat st;
    if (stat(argv[1], &st) != 0) {
        fprintf(stderr, "mkbase: cannot find the soundfont %s\n", argv[1]);
        return 1;
    }
    char marque[1200];
    snprintf(marque, sizeof marque, "format %d\nsoundfont %s\ntime %lld size %lld\n", kFormat, argv[1],
             (long long)st.st_mtime, (long long)st.st_size);
    std::string cheminMarque = sortie + "/mkbase-stamp.txt";
    if (LitTexte(cheminMarque) == marque && stat((sortie + "/Cobalt.sdb/Cobalt.rsr").c_str(), &st) == 0) {
        // Unchanged soundfont: touch the stamp so the build sees it done.
        utimensat(AT_FDCWD, cheminMarque.c_str(), nullptr, 0);
        return 0;
    }
    SoundFont sf;
    if (!LitSoundFont(argv[1], sf))
        return 1;
    std::string temp = sortie + ".new";
    SupprimeArbre(temp);
    if (!Construit(sf, temp)) {
        SupprimeArbre(temp);
        return 1;
    }
    FILE *f = fopen((temp + "/mkbase-stamp.txt").c_str(), "wb");
    bool ok = f && fputs(marque, f) >= 0;
    if (f && fclose(f) != 0)
        ok = false;
    SupprimeArbre(sortie);
    if (!ok || rename(temp.c_str(), sortie.c_str()) != 0) {
        fprintf(stderr, "mkbase: cannot install %s\n", sortie.c_str());
        return 1;
    }
    return 0;
}
