/*
 * Turns one collected MIDI note into staff elements, then measures the controller streams running
 * under it and adds marks that imitate them. EcritNoteMidi drives the work: it finds the staff,
 * converts the times, inserts the note and hands its index to MarquesEffets and MarqueTechnique.
 * MarquesEffets has AnalyseControleurNote reduce a stream to delay, attack, hold and release,
 * which become mark parameters. Two time units run side by side: note and controller times are
 * file ticks, staff positions and the tempo lookup use score time. The reading state supplies
 * notes and tempos and collects each channel's volume peak.
 */
#include "BreioMidNotes.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreMidiFichier.h"
#include "BreTablature.h"
#include "BreioMidCanaux.h"
#include "BreioMidControleurs.h"
#include "BreioMidLoad.h"
#include "Memory.h"
#include "Portees.h"
#include "PreferencesGenerales.h"

#include <stdlib.h>
#include <string.h>

static const OSType kTagAnalyse = TELO_FOURCC('T', '4', '0', '3');

// kEcartVolume is on the scale of kVolumeMax, where 16129 is 127 times 127; kEcartBend is in raw
// bend units.
enum {
    kLongueurMinimale = 2520,   // a 64th note
    kLongueurMaxElement = 1000000000,
    kMaintienJusquAuBout = 9999,
    kEcartBend = 119,
    kEcartVolume = 383,
    kVolumeMax = 16129,
    kPointsTournantsMin = 5
};

// ---------------------------------------------------------------------------
// Analysis of a stream over a note

static int Signe(int32_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Inner points where the direction of change flips (a flat step counts as
// rising); their indices into `tournants`, their count.
static int32_t PointsTournants(const int32_t *v, int32_t n, int32_t *tournants)
{
    // The two ends are never tested, so a buffer of n indices is enough. In 0, 5, 5, 3 the turn is
    // recorded at index 2, the end of the plateau.
    int32_t k = 0;
    for (int32_t i = 1; i + 1 < n; i++) {
        const Boolean monteAvant = v[i] >= v[i - 1];
        const Boolean monteApres = v[i + 1] >= v[i];
        if (monteAvant != monteApres)
            tournants[k++] = i;
    }
    return k;
}

// Rebuilds the values as straight segments between successive maxima of
// the turning points.
static void RefaitSegments(const PointControleur *p, int32_t *v, int32_t n, const int32_t *tournants, int32_t nb,
                           Boolean petitsSauts)
{
    int32_t maxima[4096];
    int32_t m = 0;
    for (int32_t k = 0; k < nb && m < 4096; k++) {
        const int32_t i = tournants[k];
        // A turning point stays when the next one is not higher, which drops the troughs between
        // peaks; the last one stays whatever its value.
        if (k + 1 >= nb || v[i] >= v[tournants[k + 1]])
            maxima[m++] = i;
    }
    if (m == 0)
        return;
    int32_t *r = (int32_t *)NewPtrMem((Size)n * (Size)sizeof(int32_t), kTagAnalyse);
    if (!r)
        return;
    // Starting at the first maximum's own level makes the first segment flat from point 0; the
    // extra pass at k == m runs to the final point.
    int32_t niveau = v[maxima[0]];
    int32_t debut = 0;
    for (int32_t k = 0; k <= m; k++) {
        const int32_t finSegment = k < m ? maxima[k] : n - 1;
        int32_t cible = v[finSegment];
        // The jump is measured from the level held, not from the previous raw value, so slow drift
        // still shows: from 10000, a maximum of 10300 is flattened, but 10500 after it is
        // followed.
        if (petitsSauts && abs(cible - niveau) <= kEcartVolume)
            cible = niveau;
        const double duree = (double)p[finSegment].temps - (double)p[debut].temps;
        for (int32_t i = debut; i <= finSegment; i++) {
            // Interpolation goes by time because points may be unevenly spaced; a segment of no
            // duration takes its target at once instead of dividing by zero.
            const double f = duree > 0 ? ((double)p[i].temps - (double)p[debut].temps) / duree : 1.0;
            r[i] = (int32_t)(niveau + (cible - niveau) * f);
        }
        niveau = cible;
        debut = finSegment;
    }
    memcpy(v, r, (size_t)n * sizeof(int32_t));
    DisposePtrMem((Ptr)r);
}

Boolean AnalyseControleurNote(uint16_t genre, int16_t numero, int16_t canal, uint32_t debut, uint32_t fin,
                              int32_t defaut, AnalyseControleur *a)
{
    memset(a, 0, sizeof *a);
    a->minimum = 32737;
    a->maximum = -32767;
    a->periode = -1;
    int32_t n = 0;
    PointControleur *p = ExtraitPointsControleur(genre, numero, debut, fin, canal, defaut, &n);
    if (!p)
        return false;
    // One block holds the values in its first half and the turning points in its second, so
    // freeing v frees both.
    int32_t *v = (int32_t *)NewPtrMem((Size)n * 2 * (Size)sizeof(int32_t), kTagAnalyse);
    if (!v) {
        DisposePtrMem((Ptr)p);
        return false;
    }
    int32_t *tournants = v + n;
    for (int32_t i = 0; i < n; i++)
        v[i] = p[i].valeur;
    if (genre == kControleurBend) {
        int32_t plusGrand = 0;
        for (int32_t i = 0; i < n; i++)
            if (abs(v[i]) > abs(plusGrand))
                plusGrand = v[i];
        // Jitter within 119 of the peak or of zero is snapped to it, spreading from a neighbour
        // already there, forwards and then backwards. With 0, 100, 4000, 4096, 4050 the result is
        // 0, 0, 4096, 4096, 4096, so the exact comparisons below see a clean hold.
        for (int32_t i = 1; i < n; i++) {
            if (v[i - 1] == plusGrand && abs(v[i] - plusGrand) <= kEcartBend)
                v[i] = plusGrand;
            if (v[i - 1] == 0 && abs(v[i]) <= kEcartBend)
                v[i] = 0;
        }
        for (int32_t i = n - 2; i >= 0; i--) {
            if (v[i + 1] == plusGrand && abs(v[i] - plusGrand) <= kEcartBend)
                v[i] = plusGrand;
            if (v[i + 1] == 0 && abs(v[i]) <= kEcartBend)
                v[i] = 0;
        }
    } else if (genre == kControleurChange && (numero == 7 || numero == 11)) {
        const int32_t nb = PointsTournants(v, n, tournants);
        if (numero == 11) {
            // Too few swings are no tremolo: the stream is zeroed and periode stays -1, which
            // MarquesEffets tests.
            if (nb < kPointsTournantsMin) {
                for (int32_t i = 0; i < n; i++)
                    v[i] = 0;
            } else {
                // Two turning points are half a cycle apart, so five of them spanning 960 ticks
                // give 960 * 2 / 4 = 480.
                a->periode = (int16_t)((p[tournants[nb - 1]].temps - p[tournants[0]].temps) * 2 / (uint32_t)(nb - 1));
                RefaitSegments(p, v, n, tournants, nb, false);
            }
        } else if (nb >= kPointsTournantsMin) {
            RefaitSegments(p, v, n, tournants, nb, true);
        }
    }
    int32_t ie = 0;
    for (int32_t i = 0; i < n; i++) {
        // The strict comparison keeps the first of equal extremes, so the hold is counted from its
        // beginning.
        if (abs(v[i]) > abs(v[ie]))
            ie = i;
        if (v[i] < a->minimum)
            a->minimum = (int16_t)v[i];
        if (v[i] > a->maximum)
            a->maximum = (int16_t)v[i];
        if (v[i] != 0) {
            if (!a->premierNonNul)
                a->premierNonNul = p[i].temps;
            a->dernierNonNul = p[i].temps;
        }
    }
    a->premiere = (int16_t)v[0];
    a->derniere = (int16_t)v[n - 1];
    a->extreme = (int16_t)v[ie];
    a->tempsExtreme = p[ie].temps < debut ? debut : p[ie].temps;
    const int s = Signe(v[ie]);
    // Hold: as long as the extreme lasts.
    int32_t j = ie;
    while (j + 1 < n && v[j + 1] == v[ie])
        j++;
    a->maintien = j + 1 >= n ? (uint32_t)kMaintienJusquAuBout : p[j + 1].temps - p[ie].temps;
    // Attack: the monotonic movement that leads to the extreme.
    int32_t k = ie;
    // Walks back while each step heads towards the extreme, and stops at a zero so that the attack
    // starts where the stream leaves rest.
    while (k > 0 && v[k] != 0 && (v[k] - v[k - 1]) * s > 0)
        k--;
    const int32_t attaque = (int32_t)(p[ie].temps - p[k].temps);
    a->attaque = (uint16_t)(attaque > 0xFFFF ? 0xFFFF : attaque);
    // Release: the monotonic movement back after the hold.
    int32_t r = j;
    while (r + 1 < n && v[r] != 0 && (v[r] - v[r + 1]) * s > 0)
        r++;
    // Counted from the first point off the extreme, not from the end of the hold, so a fall made
    // in a single step has a release of 0.
    int32_t relache = r > j ? (int32_t)(p[r].temps - p[j + 1 < n ? j + 1 : j].temps) : 0;
    if (relache < 0 || attaque < 0)
        relache = 0;
    a->relache = (uint32_t)relache;
    const int64_t delai = (int64_t)a->tempsExtreme - attaque - (int64_t)debut;
    a->delai = (uint16_t)(delai < 0 ? 0 : (delai > 0xFFFF ? 0xFFFF : delai));
    DisposePtrMem((Ptr)v);
    DisposePtrMem((Ptr)p);
    return true;
}

// ---------------------------------------------------------------------------
// Writing a note

// File ticks as hundredths of a second at a tempo.
static int32_t Centiemes(uint32_t ticks, float tempo)
{
    // A tempo that is not positive falls back to 120. Half a division at 120 lasts 0.25 second and
    // gives 25; the cap fits the 16-bit mark parameters.
    if (tempo <= 0)
        tempo = 120;
    const double secondes = (double)ticks / GetDivisionMidi() * 60.0 / tempo;
    const double c = secondes * 100.0;
    return c < 1.0 ? 0 : (c > 65535.0 ? 65535 : (int32_t)c);
}

static uint16_t Quart256(uint32_t ticks)
{
    const double q = (double)ticks * 256.0 / GetDivisionMidi();
    return (uint16_t)(q > 65535.0 ? 65535 : q);
}

static float TempoAuTemps(int32_t tPartition)
{
    const LectureMidi *l = GetLectureMidi();
    float tempo = 120.0f;
    // Stops at the first later entry, so the tempos must be in ascending time order; 120 holds
    // before the first.
    for (int32_t i = 0; l && i < l->nbTempos && (int32_t)l->tempos[i].temps <= tPartition; i++)
        tempo = l->tempos[i].tempo;
    return tempo;
}

static AttributsElement *Marque(PorteeHdl portee, int32_t i, uint16_t genre, int8_t parametre, uint8_t drapeaux)
{
    if (AjouteMarqueElement(portee, i, genre, (uint8_t)parametre, 0, drapeaux, 0) < 0)
        return nullptr;
    return GetAttributsElementIndex(portee, i);
}

static void MarqueTechnique(PorteeHdl portee, int32_t i, uint8_t code)
{
    // Counterpart of CodeTechnique in the export. Some codes share a mark kind, such as 9 and 24,
    // and a code not listed, 0 included, adds nothing.
    static const struct {
        uint8_t code;
        uint8_t genre;
        int8_t parametre;
    } kTechniques[] = {{1, 1, -6},  {2, 2, -6},  {3, 4, 0},   {4, 5, 0},   {7, 19, 0},  {8, 20, 0},  {9, 35, 0},
                       {24, 35, 0}, {10, 21, 0}, {25, 21, 0}, {11, 31, 0}, {26, 31, 0}, {12, 8, 0},  {13, 11, 0},
                       {14, 11, 0}, {15, 16, 0}, {16, 10, 0}, {17, 9, 0},  {18, 9, 0},  {19, 15, 0}, {20, 14, 0},
                       {21, 17, 0}, {22, 18, 0}};
    for (const auto &t : kTechniques)
        if (t.code == code) {
            Marque(portee, i, t.genre, t.parametre, 0x60);
            return;
        }
}

static int16_t Pourcent(int32_t niveau)
{
    return (int16_t)((int64_t)niveau * 100 / kVolumeMax);
}

static void MarquesEffets(PorteeHdl portee, int32_t i, const NoteMidi &n, uint32_t fin, float tempo)
{
    // Used further down without a null test: EcritNoteMidi has already checked it.
    LectureMidi *l = GetLectureMidi();
    const uint32_t debut = (uint32_t)n.debut;
    const uint32_t longueur = fin > debut ? fin - debut : 0;
    AnalyseControleur a;
    if (!Prefs.MIDIImportTraitePitchBendCommeCourbe &&
        AnalyseControleurNote(kControleurBend, 0, n.canal, debut, fin, 0, &a) && a.extreme != 0) {
        // RPN 0 is the pitch bend range with semitones in its upper seven bits; the default 256
        // means 2.
        const int32_t etendue = GetValeurControleurAuTemps(kControleurRPN, 0, n.canal, debut, 256) / 128;
        const int32_t delai = Centiemes(a.delai, tempo);
        const int32_t duree = Centiemes(a.attaque, tempo);
        const int32_t relache = Centiemes(a.relache, tempo);
        // A bend that starts or peaks too far beyond the note is dropped. The strict test on the
        // attack also excludes a note of zero length.
        if (a.delai <= 2 * (uint64_t)longueur && a.attaque < 2 * (uint64_t)longueur) {
            uint16_t genre = 10;
            if (relache == 0)
                genre = 8;
            else if (delai == 0 && duree == 0)
                genre = 9;
            if (AttributsElement *at = Marque(portee, i, genre, 0, 0x60)) {
                at->parametresA[0] = Quart256(a.delai);
                at->parametresA[1] = (uint16_t)duree;
                // Hundredths of a semitone: a bend of 4096 with a range of 2 gives 4096 * 2 * 100
                // / 8192 = 100.
                at->parametresA[2] = (uint16_t)(int16_t)((int32_t)a.extreme * etendue * 100 / 8192);
                // A hold that lasts to the end is written as 1024, four divisions in units of
                // 1/256.
                at->parametresA[3] = a.maintien == kMaintienJusquAuBout ? 1024 : Quart256(a.maintien);
                at->parametresA[4] = (uint16_t)relache;
            }
        }
    }
    if (AnalyseControleurNote(kControleurChange, 1, n.canal, debut, fin, kValeurControleurAucune, &a) &&
        a.extreme > 0) {
        if (AttributsElement *at = Marque(portee, i, 35, 0, 0x80)) {
            at->parametresB[0] = (uint16_t)Centiemes(a.delai, tempo);
            at->parametresB[1] = (uint16_t)Centiemes(a.attaque, tempo);
            at->parametresB[2] = 17;
            at->parametresB[3] = (uint16_t)(a.extreme * 50 / 127);
        }
    }
    if (AnalyseControleurNote(kControleurChange, 7, n.canal, debut, fin, kValeurControleurAucune, &a)) {
        int16_t &pic = l->canaux[n.canal].volumeMax;
        // A steady volume, or one with neither attack nor release, only raises the channel's
        // recorded peak; a real swell becomes a mark and leaves the peak alone.
        const Boolean plat = a.minimum == a.maximum || (a.attaque == 0 && a.relache == 0);
        if (Prefs.MIDIImportTraiteVolumeCommeCourbe || plat) {
            if (a.maximum > pic)
                pic = a.maximum;
        } else {
            const uint16_t genre = a.attaque == 0 ? 58 : (a.relache == 0 ? 57 : 43);
            if (AttributsElement *at = Marque(portee, i, genre, 0, 0x40)) {
                at->parametresD[0] = (uint16_t)Centiemes(a.attaque, tempo);
                at->parametresD[1] = (uint16_t)Centiemes(a.relache, tempo);
                at->parametresD[2] = (uint16_t)Pourcent(a.premiere);
                at->parametresD[3] = (uint16_t)Pourcent(a.maximum);
                at->parametresD[4] = (uint16_t)Pourcent(a.derniere);
            }
        }
    }
    if (!Prefs.MIDIImportTraiteVolumeCommeCourbe &&
        AnalyseControleurNote(kControleurChange, 11, n.canal, debut, fin, kVolumeMax, &a) &&
        a.maximum != a.minimum && a.periode != -1) {
        if (AttributsElement *at = Marque(portee, i, 21, 0, 0x80)) {
            at->parametresC[0] = (uint16_t)Centiemes(a.delai, tempo);
            at->parametresC[1] = (uint16_t)Centiemes(a.attaque, tempo);
            at->parametresC[2] = (uint16_t)Centiemes((uint32_t)a.periode, tempo);
            at->parametresC[3] = (uint16_t)(a.maximum - a.minimum);
        }
    }
}

Boolean EcritNoteMidi(PartitionHdl partition, int32_t i)
{
    LectureMidi *l = GetLectureMidi();
    if (!l || i < 0 || i >= l->nbNotes)
        return false;
    const NoteMidi n = l->notes[i];
    PorteeHdl portee = TrouvePorteeCanalMidi(partition, n.piste, n.canal, n.programme, n.banque);
    if (!portee)
        return false;
    const uint32_t fin = n.fin < n.debut ? (uint32_t)n.debut : (uint32_t)n.fin;
    // A note that ends at or before its start converts to no length and would never enter the
    // insertion loop, hence the minimum.
    int32_t longueur = TempsMidiVersPartition(fin - (uint32_t)n.debut);
    if (longueur < 1)
        longueur = kLongueurMinimale;
    const int32_t debut = TempsMidiVersPartition((uint32_t)n.debut);
    int32_t cle = n.cle;
    if (Prefs.MidiEffets) {
        // RPN 2 is coarse tuning centred on 8192, 128 to the semitone: 8448 raises the key by 2.
        // The result is clamped to the MIDI key range.
        const int32_t accord = GetValeurControleurAuTemps(kControleurRPN, 2, n.canal, (uint32_t)n.debut, 0x2000);
        cle += (accord - 8192) / 128;
        if (cle < 0)
            cle = 0;
        if (cle > 127)
            cle = 127;
    }
    // A very long note is cut into successive elements of at most kLongueurMaxElement; index keeps
    // the first, which carries the marks. The position is 64-bit because start plus length can
    // pass the 32-bit limit.
    int32_t index = -1;
    int64_t t = debut;
    int32_t reste = longueur;
    while (reste > 0) {
        const int32_t morceau = reste > kLongueurMaxElement ? kLongueurMaxElement : reste;
        if (t > 0x7FFFFFFF)
            break;
        EltPortee e;
        InitElement(&e, (int8_t)cle, (uint32_t)morceau);
        e.velocite = n.velocite;
        e.longueurJouee = 100.0f;
        if (n.corde >= 0)
            SetCordeCaseElement(&e, (uint8_t)n.corde, n.frette);
        const int32_t k = InsereNote(portee, &e, (uint32_t)t, 1);
        // Once a first piece is in the staff the note counts as written, though this return skips
        // its marks.
        if (k < 0)
            return index >= 0;
        if (index < 0)
            index = k;
        t += morceau;
        reste -= morceau;
    }
    if (index < 0)
        return false;
    // The controllers are read between file times, but the tempo is looked up at the score time.
    if (Prefs.MidiEffets)
        MarquesEffets(portee, index, n, fin, TempoAuTemps(debut));
    // Technique marks need a string and do not depend on the MIDI effects option.
    if (n.corde >= 0)
        MarqueTechnique(portee, index, n.technique);
    return true;
}
