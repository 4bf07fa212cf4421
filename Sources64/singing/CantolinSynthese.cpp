// The phrase synthesis driver: jobs, transitions, note tracking and the
// frames of one segment.
#include "CantolinSynthese.h"

#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreSyntheseHarmonique.h"
#include "BreOrdreJeu.h"
#include "CantolinBaseVoix.h"
#include "CantolinExpression.h"
#include "CantolinFormants.h"
#include "CantolinPhrases.h"
#include "CantolinTaches.h"
#include "CourbesParam.h"
#include "Darray.h"
#include "Memory.h"
#include "ParamVoix.h"
#include "Portees.h"

#include <math.h>
#include <string.h>

#include <algorithm>

namespace {

// Jobs are stored by value: PrepareTacheChant builds one in a temporary block and copies it here
// once it is complete.
Darray sTaches = {nullptr, 0, 0, (uint16_t)sizeof(TacheChant), 0};

// Row numbers in a fragment's formant data. Six frequencies start at 0, six bandwidths at 6 and
// six amplitudes at 12, which is why the code below can use kF1 + i, kB1 + i and kA1 + i for i
// from 0 to 5.
enum {
    kF1 = 0,
    kB1 = 6,
    kA1 = 12,
    kAV = 18,
    kRL = 19,
    kASP = 20,
    kAF = 21,
};
// Columns of each row: the target value, then a blend percentage, an offset and two durations for
// the start side, then a percentage, an offset and two durations for the end side. The order must
// match the layout of the fragment data.
enum { kVal, kRaAv, kOfDe, kDurTAv, kDutTDeb, kRaAp, kOfFi, kDurTFi, kDurTAp };

float P(const FragmentVoix *f, int j, int k) { return f->trames[j * kValeursParTrame + k]; }

// The note tracking of the singer being synthesised (see SuiviNotesChant).
SuiviNotesChant sSuivi = {nullptr, nullptr, 0, 0, -1, 0};

// Gives null for a missing list or an index out of range, and the callers test for it. The pointer
// leads into the handle's block, so it must not be kept across a move of that block.
const FragmentVoix *Fragment(const TacheChant *t, int32_t i)
{
    if (!t->fragments.fragments || i < 0 || i >= GetNbFragmentsListe(t->fragments.fragments))
        return nullptr;
    return (const FragmentVoix *)*t->fragments.fragments + i;
}

// Fills the frame from which a phrase starts after a rest. F0 is in hundredths, so 13300 means
// 133. Fields not set here, the formant amplitudes among them, stay 0.
void TrameRepos(ParamFormants &t)
{
    memset(&t, 0, sizeof t);
    t.F0 = 13300;
    t.AV = 60;
    const int32_t f[6] = {500, 1500, 2800, 3250, 3700, 4990}, b[6] = {60, 90, 150, 200, 200, 500},
                  bp[6] = {60, 90, 150, 500, 600, 800};
    int32_t *F[6] = {&t.F1, &t.F2, &t.F3, &t.F4, &t.F5, &t.F6};
    int32_t *B[6] = {&t.B1, &t.B2, &t.B3, &t.B4, &t.B5, &t.B6};
    int32_t *Bp[6] = {&t.B1p, &t.B2p, &t.B3p, &t.B4p, &t.B5p, &t.B6p};
    for (int i = 0; i < 6; i++) {
        *F[i] = f[i];
        *B[i] = b[i];
        *Bp[i] = bp[i];
    }
    t.gainFin = 62.0f;
}

// A straight ramp from Lv at frame 0 to m at frame Lt. From 400 to 500 over 10 frames, frame 5
// gives 450 and frame 10 onwards gives 500. A duration under 1 truncates to 0 and skips the
// division.
float Entree(float t, float Lv, float Lt, float m)
{
    if (t == 0)
        return Lv;
    const float lt = truncf(Lt);
    return lt > t ? (m - Lv) * t / lt + Lv : m;
}

// The mirror of Entree, with r the frames left: Rv when none are left, m when Rt or more are left.
float Sortie(float r, float Rv, float Rt, float m)
{
    if (r == 0)
        return Rv;
    const float rt = truncf(Rt);
    return rt > r ? (m - Rv) * r / rt + Rv : m;
}

float Valeur(float t, float d, float m, const PointTransition &L, const PointTransition &R)
{
    const float r = d - t;
    // s is the length of the steady part between the two ramps. When it is negative the ramps
    // overlap and the segment is too short to hold both.
    const float s = d - (L.duree + R.duree);
    if (s >= 0) {
        if (L.duree > t)
            return Entree(t, L.valeur, L.duree, m);
        const float u = truncf(t - L.duree);
        // u counts frames since the end of the first ramp and k those into the last one. With d =
        // 20 and both ramps 5 long, s is 10; frame 15 still gives m, while frame 17 has u = 12 and
        // k = 2 and has gone 2/5 of the way to R.valeur.
        if (u > s) {
            const float k = truncf(u - s);
            if (k > 0) {
                const float rt = truncf(R.duree);
                return rt > k ? m + (k / rt) * (R.valeur - m) : R.valeur;
            }
        }
        return m;
    }
    if (L.duree == 0)
        return Sortie(r, R.valeur, R.duree, m);
    if (R.duree == 0)
        return Entree(t, L.valeur, L.duree, m);
    // The two overlapping ramps are taken as lines of slope a and b, and x is where they cross:
    // the first is followed before x, the second from x on. With d = 10, both ramps 8 long, both
    // ends 0 and m = 80, the slopes are 10 and -10 and x is 5, so the value peaks at 50 without
    // reaching m.
    const float a = (m - L.valeur) / L.duree, b = (R.valeur - m) / R.duree;
    if (a != b) {
        const float x = (L.valeur - R.valeur + b * d) / (b - a);
        if (x >= 0 && x <= d)
            return x <= t ? Sortie(r, R.valeur, R.duree, m) : Entree(t, L.valeur, L.duree, m);
    }
    // Ramps that are parallel or cross outside the segment give way to one straight line between
    // the two end values. Testing t first avoids a division when d is 0.
    return t == 0 ? L.valeur : L.valeur + (R.valeur - L.valeur) * t / d;
}

int32_t T(float x) { return (int32_t)x; }

} // namespace

Darray *GetTachesChant(void) { return &sTaches; }

// The oscillator state is needed only if at least one fragment of the job has no formant data.
// True also means there was nothing to do; false means the tables or the memory could not be had.
// Calling again for a prepared singer changes nothing.
Boolean PrepareEchantillonsChanteur(TacheChant *tache, Chanteur *chanteur)
{
    if (!tache || !chanteur || chanteur->etatEchantillons)
        return true;
    Boolean spectral = false;
    for (int32_t i = 0; i < GetNbFragmentsListe(tache->fragments.fragments) && !spectral; i++)
        spectral = !((const FragmentVoix *)*tache->fragments.fragments)[i].tramesFormants;
    if (!spectral)
        return true;
    if (!PrepareTablesSynthese())
        return false;
    VoixChoeur *v = (VoixChoeur *)NewPtrMemClear((Size)sizeof(VoixChoeur), TELO_FOURCC('c', 'h', 'o', 'e'));
    if (!v)
        return false;
    // A plain byte copy: whatever the record points to still belongs to the singer, so
    // LibereEchantillonsChanteur frees the bank and the block but not the contents of this record.
    memcpy(&v->voix, &chanteur->voix, sizeof v->voix);
    v->voix.fragments = nullptr; // the singer's own list, not owned here
    v->effort = 1.0f;
    InitBancOscillateurs(&v->banc);
    chanteur->etatEchantillons = v;
    return true;
}

// The bank goes first because it lives inside the block. Clearing the pointer makes a second call
// harmless and lets PrepareEchantillonsChanteur build the state anew.
void LibereEchantillonsChanteur(Chanteur *chanteur)
{
    if (!chanteur || !chanteur->etatEchantillons)
        return;
    VoixChoeur *v = (VoixChoeur *)chanteur->etatEchantillons;
    LibereBancOscillateurs(&v->banc);
    DisposePtrMem((Ptr)v);
    chanteur->etatEchantillons = nullptr;
}

void RenduFrameEchantillons(TacheChant *, Chanteur *chanteur, const FragmentVoix *fragment,
                            const FragmentVoix *suivant, int32_t t, int32_t d, float f0, float gain, int16_t *sortie,
                            Boolean ecrit)
{
    VoixChoeur *v = chanteur ? (VoixChoeur *)chanteur->etatEchantillons : nullptr;
    if (!v || !fragment || fragment->tramesFormants || f0 <= 0) {
        // When there is nothing to sing, a buffer to be replaced becomes silence, while one being
        // mixed into keeps the other voices already in it.
        if (ecrit)
            memset(sortie, 0, kEchantillonsTrameChant * sizeof(int16_t));
        return;
    }
    v->frequence = (int32_t)(f0 * 100.0f);
    // A following formant fragment cannot be blended here and is passed as none; SynthetiseTrames
    // does that blend itself.
    FragmentVoix *b = suivant && !suivant->tramesFormants ? (FragmentVoix *)suivant : nullptr;
    SynthetiseBlocSpectral(nullptr, v, &v->banc, (FragmentVoix *)fragment, -1, b, -1, t, d, 0, sortie,
                           kEchantillonsTrameChant, ecrit, f0, gain);
}

// These settings are global, so the last voice given here sets the gain, clipping and open ratio
// for the synthesiser as a whole. Without a voice those three keep their values.
void InitSynthetiseurChant(const ParamVoix *voix)
{
    gSynthetiseur.frequence = 44100;
    gSynthetiseur.N = kEchantillonsTrameChant;
    gSynthetiseur.uniteTransition = 10;
    if (!voix)
        return;
    gSynthetiseur.gainMaitre = (float)((double)voix->amplificationVoix * 0.85);
    gSynthetiseur.ecretage = voix->clipping;
    gSynthetiseur.rapportOuverture = voix->open_ratio;
}

// For each row, finds the value A and B meet at and how long the ramp to it lasts. A supplies the
// percentages, offsets and durations; B supplies only its target. Modes 0 and 1 use A's start
// side, 2 and 3 its end side. With targets 500 and 700, 50 percent and no offset, the meeting
// value is 600.
void CalculeTransitionFragment(const FragmentVoix *A, const FragmentVoix *B, int16_t mode, PointTransition *points,
                               float vitesse, float forcee)
{
    // Slower speeds shorten the ramps: speed 1 or more gives a factor of 1, speed 0.5 gives 1 -
    // 0.25 = 0.75, and speed 0 is held at 0.15. Times 10, a stored duration of 2 thus becomes 20,
    // 15 or 3 frames.
    const double f = vitesse > 1 ? 1.0 : std::max(0.15, 1.0 - (1.0 - vitesse) * (1.0 - vitesse));
    const float u = (float)(10.0 * f);
    for (int j = 0; j < kNbTramesFormants; j++) {
        const double a = P(A, j, kVal), b = P(B, j, kVal);
        double duree, valeur;
        switch (mode) {
        case 0:
            // A forced duration is already in frames. It replaces the stored duration of all rows
            // and is not scaled by the speed; the other modes ignore it.
            duree = forcee != 0 ? forcee : P(A, j, kDurTAv) * u;
            valeur = ((100 - P(A, j, kRaAv)) * a + P(A, j, kRaAv) * b) * 0.01 + P(A, j, kOfDe);
            break;
        case 1:
            duree = P(A, j, kDutTDeb) * u;
            valeur = ((100 - P(A, j, kRaAv)) * a + P(A, j, kRaAv) * b) * 0.01 + P(A, j, kOfDe);
            break;
        case 2:
            duree = P(A, j, kDurTFi) * u;
            valeur = ((100 - P(A, j, kRaAp)) * a + P(A, j, kRaAp) * b) * 0.01 + P(A, j, kOfFi);
            break;
        default:
            duree = P(A, j, kDurTAp) * u;
            valeur = ((100 - P(A, j, kRaAp)) * a + P(A, j, kRaAp) * b) * 0.01 + P(A, j, kOfFi);
            break;
        }
        // With no ramp, the end value must be A's own target; the blended value would otherwise
        // show up as a jump on the first frame, where Entree returns it unconditionally.
        if ((float)duree == 0)
            valeur = a;
        points[j] = {(float)valeur, (float)duree};
    }
}

// Reports the note sounding at the tracked frame and returns its duration. In sSuivi, index is one
// past the current note and cumul is the time at which that note ends.
int32_t SuitNoteSegment(float *hauteur, float *velocite, const DescripteurVibrato **vibrato,
                        const DescripteurVibrato **tremolo, int16_t *glissando)
{
    const int32_t e = (int32_t)TramesVersMs((float)sSuivi.trames);
    // The search runs only once the current note is over. With notes of 100 and 200, time 100
    // moves to the second note and sets cumul to 300. A cumul of -1 marks a fresh syllable and
    // starts the sum at 0. Past the last note, index stays put and that note goes on being
    // reported.
    if (e >= sSuivi.cumul) {
        if (sSuivi.cumul < 0)
            sSuivi.cumul = 0;
        while (sSuivi.index < sSuivi.nbNotes) {
            sSuivi.cumul += (int32_t)sSuivi.notes[sSuivi.index].duree;
            sSuivi.index++;
            if (sSuivi.cumul > e)
                break;
        }
    }
    if (sSuivi.index >= 1 && sSuivi.index <= sSuivi.nbNotes && sSuivi.notes) {
        const NoteSyllabe &n = sSuivi.notes[sSuivi.index - 1];
        *hauteur = n.nbAccord > 0 ? n.frequences[0] : 0;
        const float a = n.velocites[0][0], b = n.velocites[0][1], c = n.velocites[0][2];
        if (a == 0 && b == 0 && c == 0)
            *velocite = 0;
        else if (n.duree == 0)
            *velocite = a;
        else {
            // q is the part of the note still to come, from 1 down to 0. The velocity goes from a
            // to b over the first half and from b to c over the second: q = 0.75 is midway between
            // a and b, q = 0.25 midway between b and c.
            const float q = (float)(sSuivi.cumul - e) / (float)n.duree;
            *velocite = q > 0.5f ? a + 2 * (b - a) * (1 - q) : b + 2 * (c - b) * (0.5f - q);
        }
        *vibrato = &n.vibrato;
        *tremolo = &n.tremolo;
        *glissando = -1;
        return (int32_t)n.duree;
    }
    *hauteur = 0;
    *velocite = 0;
    *vibrato = *tremolo = nullptr;
    *glissando = -1;
    return 0;
}

// Builds the job in a temporary block and moves it into sTaches only when its phrases are ready.
// Returns the number of singers, or 0 when no job was added.
int32_t PrepareTacheChant(PorteeHdl portee, const ParamVoix *voix, int16_t langue, NoteChantee *notes, int32_t nb)
{
    (void)langue;
    if (!voix)
        return 0;
    InitSynthetiseurChant(voix);
    TacheChant *t = (TacheChant *)NewPtrMemClear((Size)sizeof(TacheChant), TELO_FOURCC('t', 'c', 'h', 't'));
    if (!t)
        return 0;
    t->nbChanteurs = 1;
    Chanteur &c = t->chanteurs[0];
    CopieParamVoix(voix, &c.voix);
    if (!ChargeBaseVoix(t, &c.voix)) {
        Collapse("Can't find data voice");
        LibereFragmentsParamVoix(&c.voix);
        DisposePtrMem((Ptr)t);
        return 0;
    }
    Darray_init(&c.segments, (uint16_t)sizeof(SegmentChant), kPasSegmentsChant);
    // The same starting state as SynthetiseTrames sets for each new syllable.
    c.enveloppe.etape = 65535;
    c.enveloppe.etapeFaite = 1;
    c.enveloppe.niveau = 2 * c.voix.enveloppe_coeff_weak;
    c.ligneTexte = (*portee)->type == 3;
    c.expression.hauteurGlissando = -1;
    t->portee = portee;
    PartitionHdl partition = (*portee)->partition;
    t->tempsFin = partition ? GetDernierTempsSequence(partition) : 0;
    t->courbeFreqPortee = GetIndexCourbeParam(portee, TELO_FOURCC('F', 'r', 'e', 'q'));
    // The null staff is what says that no shared curve exists; this index has a meaning only
    // beside a staff.
    t->courbeFreqPartagee = 65535;
    t->porteeCourbePartagee = nullptr;
    // The first staff whose 'Freq' curve acts on the whole score bends
    // every singer.
    for (int16_t j = 0; partition && j < (*partition)->nbPortees && !t->porteeCourbePartagee; j++) {
        PorteeHdl p = (*partition)->portees[j];
        const int16_t c = p ? GetIndexCourbeParam(p, TELO_FOURCC('F', 'r', 'e', 'q')) : (int16_t)-1;
        if (c >= 0 && GetCourbeParam(p, c)->toutePartition) {
            t->porteeCourbePartagee = p;
            t->courbeFreqPartagee = (uint16_t)c;
        }
    }
    t->courbeHauteur = t->courbeFreqPortee >= 0 || t->porteeCourbePartagee;
    int32_t r = 0;
    if (PreparePhrasesChant(portee, &c.voix, notes, nb, t, false)) {
        TacheChant *place = (TacheChant *)Darray_find(&sTaches, sTaches.used);
        if (place) {
            // From here the stored job owns the segments, the voices and the voice base, which is
            // why success frees the temporary block alone. Pointers into that block must be set
            // again, as is done next, since it is about to go.
            memcpy(place, t, sizeof *t);
            // The singers' expression reads each singer's own voice record.
            for (int16_t k = 0; k < place->nbChanteurs; k++)
                place->chanteurs[k].expression.voix = &place->chanteurs[k].voix;
            r = place->nbChanteurs;
        }
    }
    if (!r) {
        for (int16_t k = 0; k < t->nbChanteurs; k++) {
            Chanteur &s = t->chanteurs[k];
            // Each segment owns its note list, and the list pointers are in the segment array, so
            // the lists must go before the array.
            for (uint32_t g = 0; g < s.segments.used; g++)
                if (SegmentChant *seg = (SegmentChant *)s.segments.data + g; seg->notes)
                    DisposePtrMem((Ptr)seg->notes);
            Darray_free(&s.segments);
            LibereFragmentsParamVoix(&s.voix);
        }
        LibereBaseVoix(t);
    }
    DisposePtrMem((Ptr)t);
    return r;
}

namespace {
int32_t SynthetiseTrames(TacheChant *tache, Chanteur *S, Boolean ecrit, SegmentChant *G, int16_t *sortie,
                         Boolean avantDebut);
} // namespace

// The tracking code works on the global sSuivi. Loading the singer's copy before and storing it
// after lets calls for several singers alternate without mixing up their notes.
int32_t SynthetiseVoix(TacheChant *tache, Chanteur *S, Boolean ecrit, SegmentChant *G, int16_t *sortie,
                       Boolean avantDebut)
{
    sSuivi = S->suivi;
    const int32_t n = SynthetiseTrames(tache, S, ecrit, G, sortie, avantDebut);
    S->suivi = sSuivi;
    return n;
}

namespace {

// Renders at most kTramesParAppelChant frames of segment G and returns the number of samples.
// While the segment is unfinished, segmentCourant stays set and the next call must pass the same G
// to go on with it. With ecrit the output is replaced, without it the voice is added to what is
// there.
int32_t SynthetiseTrames(TacheChant *tache, Chanteur *S, Boolean ecrit, SegmentChant *G, int16_t *sortie,
                         Boolean avantDebut)
{
    // Taken before the state changes: it is null during the first call for a segment, so the
    // singing formant adjustment below acts from the second call on.
    const SegmentChant *enCours = S->segmentCourant;
    int32_t debut, fin;
    SegmentChant *segs = (SegmentChant *)S->segments.data;
    // G must point into this singer's own segment array; its index serves to find the segments
    // that follow.
    const int32_t index = (int32_t)(G - segs);
    if (S->segmentCourant) {
        debut = S->trameSuivante;
        fin = debut + S->tramesRestantes;
    } else {
        if (G->drapeauChoeur == 1)
            FixeChoeur(G->tailleChoeur);
        if (G->depuisRepos) {
            // Fragment 0 serves as the neighbour before a phrase here, and below as the one after
            // its last segment.
            S->fragmentPrecedent = Fragment(tache, 0);
            TrameRepos(S->trame);
        }
        sSuivi.notes = G->notes;
        sSuivi.nbNotes = G->nbNotes;
        // Note tracking restarts on a new syllable only. Segments of the same syllable share its
        // notes and carry on at the time reached.
        if (G->syllabe != sSuivi.syllabe) {
            sSuivi.syllabe = G->syllabe;
            sSuivi.index = 0;
            sSuivi.cumul = -1;
            sSuivi.trames = 0;
        }
        debut = 0;
        S->tramesRestantes = (int32_t)G->nbTrames;
        fin = (int32_t)G->nbTrames;
        if (G->syllabe != S->derniereSyllabe) {
            S->derniereSyllabe = G->syllabe;
            S->enveloppe.etape = 65535;
            S->enveloppe.etapeFaite = 1;
            S->enveloppe.trameNote = 0;
            // The envelope needs the length of the whole syllable at its first segment. Segments
            // of 30, 50 and 20 frames in one syllable give 100.
            int32_t longueur = (int32_t)G->nbTrames;
            if (!G->dernier)
                for (uint32_t k = (uint32_t)index + 1; k < S->segments.used && segs[k].syllabe == G->syllabe; k++) {
                    longueur += (int32_t)segs[k].nbTrames;
                    if (segs[k].dernier)
                        break;
                }
            S->enveloppe.longueurNoteTrames = longueur;
        }
    }
    fin = std::min(fin, debut + (int32_t)kTramesParAppelChant);
    const FragmentVoix *C = Fragment(tache, G->fragment);
    const Boolean suivantExiste = !G->dernier && (uint32_t)index + 1 < S->segments.used;
    const SegmentChant *suivant = suivantExiste ? &segs[index + 1] : nullptr;
    const FragmentVoix *N = G->dernier || !suivant ? Fragment(tache, 0) : Fragment(tache, suivant->fragment);
    const float vitesse = G->dernier || !suivant ? G->etirement : suivant->etirement;
    float hauteur, velocite;
    const DescripteurVibrato *vibrato, *tremolo;
    int16_t glissando;
    int32_t longueurNote = SuitNoteSegment(&hauteur, &velocite, &vibrato, &tremolo, &glissando);
    CalculeCoeffsGlissando(&S->expression, longueurNote, glissando);
    // Giving up clears segmentCourant, so the next call begins a segment afresh instead of
    // resuming this one.
    if (debut >= fin || !C || (!G->dernier && suivant && suivant->fragment < 0) || !N) {
        S->segmentCourant = nullptr;
        return 0;
    }
    PointTransition L[kNbTramesFormants], R[kNbTramesFormants];
    memset(L, 0, sizeof L);
    memset(R, 0, sizeof R);
    const FragmentVoix *Pr = S->fragmentPrecedent ? S->fragmentPrecedent : C;
    const Boolean cP = C->tramesFormants, nP = N->tramesFormants;
    // Where one neighbour is spectral, the formant fragment is paired with itself. Blending a
    // target with itself leaves it unchanged, so only the fragment's own offsets move the end
    // values.
    if (!cP && nP) {
        CalculeTransitionFragment(N, N, 1, L, vitesse, 0);
        CalculeTransitionFragment(N, N, 2, R, vitesse, 0);
    } else if (cP && !nP) {
        CalculeTransitionFragment(C, C, 1, L, vitesse, 0);
        CalculeTransitionFragment(C, C, 2, R, vitesse, 0);
    } else if (cP && nP) {
        if (Pr->tramesFormants) {
            // The fragment with the greater Poids dictates the ramp by being passed as A, and the
            // neighbour wins a tie. Hence mode 3, the neighbour's end side, or mode 1, this
            // fragment's start side.
            if (C->Poids <= Pr->Poids)
                CalculeTransitionFragment(Pr, C, 3, L, vitesse, 0);
            else
                CalculeTransitionFragment(C, Pr, 1, L, vitesse, 0);
        } else
            CalculeTransitionFragment(C, C, 1, L, vitesse, 0);
        // A forced duration belongs to the next segment and is used only when that segment's
        // fragment dictates the ramp.
        const float forcee = suivant && suivant->transitionForcee > 0 ? (float)suivant->transitionForcee : 0;
        if (C->Poids <= N->Poids)
            CalculeTransitionFragment(N, C, 0, R, vitesse, forcee);
        else
            CalculeTransitionFragment(C, N, 2, R, vitesse, 0);
    }
    // The formant targets come from the current fragment if it has them, else from the next one,
    // so that a frame exists to blend with. M is null when both are spectral.
    const FragmentVoix *M = cP ? C : nP ? N : nullptr;
    const float d = (float)G->nbTrames;
    int16_t *out = sortie;
    const ParamVoix &v = S->voix;
    for (int32_t t = debut; t < fin; t++) {
        float val[kNbTramesFormants] = {0};
        ParamFormants &f = S->trame;
        if (M) {
            for (int j = 0; j < kNbTramesFormants; j++)
                val[j] = Valeur((float)t, d, P(M, j, kVal), L[j], R[j]);
            if (enCours && G->etire && (v.SingingFormantSharpness != 0 || v.SingingFormantPower != 0)) {
                float w = 1;
                if (v.SingingFormantDureeMontee > 0)
                    w = std::min(1.0f, (float)gSynthetiseur.numeroTrame / (10.0f * v.SingingFormantDureeMontee));
                if (w > 0) {
                    // Acts on formants strictly between 2000 and 4000. A sharpness of 25 gives k =
                    // 1 and, at full weight, halves the bandwidth; -25 gives k = -1 and triples
                    // it.
                    const float k = v.SingingFormantSharpness * 0.04f;
                    for (int i = 0; i < 6; i++)
                        if (val[kF1 + i] > 2000 && val[kF1 + i] < 4000) {
                            val[kB1 + i] = k >= 0 ? val[kB1 + i] / (1 + k * w) : val[kB1 + i] * (1 - 2 * k * w);
                            if (v.SingingFormantPower != 0)
                                val[kA1 + i] = val[kA1 + i] / (1 + w);
                        }
                }
            }
            f.F0 = 13000;
            f.AV = f.AVp = T(val[kAV]);
            int32_t *F[6] = {&f.F1, &f.F2, &f.F3, &f.F4, &f.F5, &f.F6};
            int32_t *B[6] = {&f.B1, &f.B2, &f.B3, &f.B4, &f.B5, &f.B6};
            int32_t *Bp[6] = {&f.B1p, &f.B2p, &f.B3p, &f.B4p, &f.B5p, &f.B6p};
            int32_t *A[6] = {&f.A1, &f.A2, &f.A3, &f.A4, &f.A5, &f.A6};
            for (int i = 0; i < 6; i++) {
                *F[i] = T(val[kF1 + i]);
                *B[i] = *Bp[i] = T(val[kB1 + i]);
                *A[i] = T(val[kA1 + i] + 14);
            }
            f.ASP = T(val[kASP]);
            f.AF = T(val[kAF]);
            f.flutter = val[kRL];
            f.gainFin = 55.0f;
        } else {
            memset(&f, 0, sizeof f);
            f.gainFin = 55.0f;
        }
        // Asked again for each frame, because sSuivi.trames moves on at the end of the loop and a
        // note can change within a segment.
        longueurNote = SuitNoteSegment(&hauteur, &velocite, &vibrato, &tremolo, &glissando);
        CalculeCoeffsGlissando(&S->expression, longueurNote, glissando);
        float amplitude = 0, facteur = 1;
        AvanceEnveloppe(S, C->TypeFrag, G->etire, velocite, &amplitude, &facteur);
        // echantillonsEcrits grows only at the end of the call, so the offset in the output is
        // added to give the frame's true position. A pitch of -1 says that there is no note.
        AppliqueExpressionTrame(tache, &S->expression, &f, S->echantillonsEcrits + (int32_t)(out - sortie), vibrato,
                                tremolo, hauteur > 0 ? hauteur * facteur : -1, amplitude);
        // Each frame's gain starts where the last one ended. The value is kept with the singer, so
        // this also holds from one call to the next.
        f.gainDebut = S->reportGain;
        // A spectral fragment sings at the frame's pitch, its level the
        // frame's volume against the voice's gain.
        const float f0 = (float)f.F0 * 0.01f;
        const float gain = gSynthetiseur.gainMaitre * std::min(f.volume, 127.0f) * 0.01f;
        // A silent frame skips the rendering alone: the notes, the envelope and the expression
        // have already advanced, so the voice comes in at the right point later.
        if (f.volume == 0 || avantDebut) {
            if (ecrit)
                memset(out, 0, kEchantillonsTrameChant * sizeof(int16_t));
        } else if (cP == nP) {
            if (cP)
                SynthetiseurFormants(&f, out, ecrit ? 1 : 0);
            else
                RenduFrameEchantillons(tache, S, C, N, t, (int32_t)d, f0, gain, out, ecrit);
        } else {
            // Where a formant fragment meets a spectral one: the formant
            // frame, and the spectral one faded in towards the spectral
            // side.
            int16_t formant[kEchantillonsTrameChant], spectral[kEchantillonsTrameChant];
            // Both parts are rendered as replacements in local buffers, whatever ecrit says;
            // mixing into the output is done once, after the blend.
            SynthetiseurFormants(&f, formant, 1);
            const float r = d - (float)t;
            float w;
            if (cP) {
                // The spectral weight rises over the last BeginTrans frames: with 10, it is 0 at
                // 10 frames from the end and 0.6 at 4. As t stays below d, r is at least 1, so the
                // division is reached only with b at 1 or more.
                const float b = (float)N->BeginTrans;
                w = b < r ? 0.0f : std::max(0.0f, std::min(1.0f, 1.0f - r / b));
            } else {
                // The opposite case: the spectral fragment has full weight until EndTrans frames
                // remain, then fades. With 10, 4 frames from the end give 0.4.
                const float e = (float)C->EndTrans;
                w = e >= r ? std::max(0.0f, std::min(1.0f, e > 0 ? r / e : 0.0f)) : 1.0f;
            }
            // The next fragment is held at its first frame while it fades in, whereas a current
            // spectral one plays at its own time. At weight 0 the spectral buffer is left
            // unfilled, and the blend below tests w for that reason.
            if (w > 0)
                RenduFrameEchantillons(tache, S, cP ? N : C, nullptr, cP ? 0 : t, cP ? 1 : (int32_t)d, f0, gain,
                                       spectral, true);
            for (int i = 0; i < kEchantillonsTrameChant; i++) {
                const double m = w > 0 ? (double)spectral[i] * w + (double)formant[i] * (1.0 - w) : formant[i];
                const int32_t x = (int32_t)m + (ecrit ? 0 : out[i]);
                // The sum of voices can pass the 16-bit range and is held at its limits: 30000 +
                // 5000 gives 32767 instead of wrapping round.
                out[i] = (int16_t)std::max(-32768, std::min(32767, x));
            }
        }
        S->reportGain = f.gainFin;
        sSuivi.trames++;
        out += kEchantillonsTrameChant;
    }
    const int32_t faites = fin - debut;
    // A finished segment leaves its fragment as the left neighbour for the next one's opening
    // ramp. Otherwise the frames left and the place to resume are kept.
    if (faites >= S->tramesRestantes) {
        S->fragmentPrecedent = C;
        S->segmentCourant = nullptr;
    } else {
        S->tramesRestantes -= faites;
        S->trameSuivante = fin;
        S->segmentCourant = G;
    }
    const int32_t n = faites * kEchantillonsTrameChant;
    // Silent frames count too, so this total remains the singer's position in time.
    S->echantillonsEcrits += n;
    return n;
}

} // namespace
