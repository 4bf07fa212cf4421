// The voice base of a sung staff's job and the fragment segments of its
// phrases.
#include "CantolinBaseVoix.h"

#include "BreAlertes.h"
#include "BreFormat.h"
#include "BreParametresFragments.h"
#include "CantolinExpression.h"
#include "CantolinFragmentsLangue.h"
#include "CantolinSampa.h"
#include "CantolinTaches.h"
#include "CantolinVoixFichier.h"
#include "Memory.h"
#include "ParamVoix.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

namespace {

const OSType kTagNotesSegment = TELO_FOURCC('e', 'l', 'n', '1');

Handle Liste(TacheChant *t) { return t ? t->fragments.fragments : nullptr; }

// Answers -1 for a name that is not in the table. Val multiplies the result without testing it, so
// the names passed to Val must be spelled exactly as in kNomsParametresFragment.
int32_t IndexParametre(const char *nom)
{
    for (int32_t k = 0; k < kNbTramesFormants; k++)
        if (strcmp(kNomsParametresFragment[k], nom) == 0)
            return k;
    return -1;
}

// Reaches the first of the kValeursParTrame values held for a parameter, as a reference, so
// callers change the fragment in place.
float &Val(FragmentVoix &f, const char *nom) { return f.trames[IndexParametre(nom) * kValeursParTrame]; }

// Fits a parametric fragment to the voice's formant coefficients and tilt.
void AjusteTimbre(FragmentVoix &f, const ParamVoix &v, float poids)
{
    const float coeffs[5] = {v.coeffF1, v.coeffF2, v.coeffF3, v.coeffF4, v.coeffF5};
    for (int k = 1; k <= 5; k++) {
        // The weight blends between no change and the full coefficient: 0 gives c = 1, 1 gives the
        // coefficient itself.
        const float c = (coeffs[k - 1] - 1.0f) * poids + 1.0f;
        // A raise is applied half as strongly again to the B value, while a lowering is applied as
        // it is: c = 1.2 gives 1.3, c = 0.8 stays 0.8.
        const float cb = c > 1.0f ? (c - 1.0f) * 1.5f + 1.0f : c;
        char nom[16];
        snprintf(nom, sizeof nom, "PRM_F%d", k);
        Val(f, nom) *= c;
        snprintf(nom, sizeof nom, "PRM_B%d", k);
        Val(f, nom) *= cb;
        // There is no sixth coefficient, so F6 and B6 follow the fifth.
        if (k == 5) {
            Val(f, "PRM_F6") *= c;
            Val(f, "PRM_B6") *= cb;
        }
    }
    // The four gains fall from A1 to A4 and change sign on the way: g = 3 gives +6, +1, -1 and -3.
    // They do not depend on the weight.
    const float g = v.graveAigu, d = g * -0.6666667f;
    const float gains[4] = {2 * g, g + d, g + 2 * d, g + 3 * d};
    const char *const noms[4] = {"PRM_A1", "PRM_A2", "PRM_A3", "PRM_A4"};
    for (int k = 0; k < 4; k++) {
        float &a = Val(f, noms[k]);
        a += gains[k];
        if (a > 78)
            a = 78;
        if (a < -30)
            a = -30;
    }
}

// Ranks fragment types for the choice of a syllable's principal fragment; the highest rank wins,
// and types 4 and 5 tie.
int32_t Classe(int32_t type)
{
    switch (type) {
    case 0: return 4;
    case 4:
    case 5: return 3;
    case 1: return 2;
    case 2: return 1;
    default: return 0;
    }
}

// Ten frames per unit of Duree, truncated: 12.57 gives 125. ConstruitSegmentsPhrase starts from
// the same factor of 10 in its scale.
int32_t TramesFragment(const FragmentVoix *f) { return f ? (int32_t)(f->Duree * 10.0f) : 0; }

// Gives a segment its own block of notes, separate from the syllable's. A null answer means no
// notes or no memory, and callers then set the segment's count to 0.
NoteSyllabe *CopieNotes(const NoteSyllabe *notes, int16_t n)
{
    if (!notes || n <= 0)
        return nullptr;
    NoteSyllabe *c = (NoteSyllabe *)NewPtrMem((Size)n * (Size)sizeof(NoteSyllabe), kTagNotesSegment);
    if (c)
        memcpy(c, notes, (size_t)n * sizeof(NoteSyllabe));
    return c;
}

// Asking for the element at index `used` extends the array by one, so the new segment is
// afterwards at used - 1. It is cleared, which lets callers set only the fields that differ from
// zero.
SegmentChant *NouveauSegment(Darray *segments)
{
    SegmentChant *s = (SegmentChant *)Darray_find(segments, segments->used);
    if (s)
        memset(s, 0, sizeof *s);
    return s;
}

int16_t IndexQ(TacheChant *tache)
{
    const int32_t q = IndexFragmentNom(Liste(tache), "Q");
    if (q < 0)
        Collapse("Fragment 'Q' not found");
    return (int16_t)q;
}

// Builds a pause on the "Q" fragment. Its forced transition is 0, where phoneme segments start at
// -1, and its syllable pointer stays null; the notes are left to the caller.
SegmentChant *SegmentPause(TacheChant *tache, Darray *segments, uint32_t trames)
{
    const int16_t q = IndexQ(tache);
    SegmentChant *s = NouveauSegment(segments);
    if (!s)
        return nullptr;
    s->fragment = q;
    s->fragmentTransition = -1;
    s->transitionForcee = 0;
    s->etirement = 1.0f;
    s->nbTrames = trames;
    return s;
}

} // namespace

// The order matters: the file's fragments come first, then the language fragments, then the merge
// with the staff's voice. Without a voice the base is complete after the second step and keeps its
// timbre.
Boolean ChargeBaseVoix(TacheChant *tache, const ParamVoix *voix)
{
    if (!tache || !LitFichierVoix(&tache->fragments))
        return false;
    AjouteFragmentsLangues(tache->fragments.fragments);
    if (!voix)
        return true;
    // Counted before the merge, so the loop below touches only positions that existed by then; its
    // second bound stops it if the list has become shorter.
    const int32_t n = GetNbFragmentsListe(tache->fragments.fragments);
    FusionneFragmentsDansVoix(voix, &tache->fragments);
    float poids = 0;
    for (int32_t i = 0; i < n && i < GetNbFragmentsListe(tache->fragments.fragments); i++) {
        FragmentVoix &f = ((FragmentVoix *)*tache->fragments.fragments)[i];
        // The weight stays at 1 from the first such fragment onward, so the order of the list
        // decides which formants are scaled.
        if (f.TypeFrag < 6)
            poids = 1;
        if (f.tramesFormants)
            AjusteTimbre(f, *voix, poids);
    }
    return true;
}

void LibereBaseVoix(TacheChant *tache)
{
    if (tache)
        LibereBaseVoix(&tache->fragments);
}

int32_t IndexFragmentBase(TacheChant *tache, const char *nom) { return IndexFragmentNom(Liste(tache), nom); }

Boolean EstFragmentVoyelle(TacheChant *tache, const char *nom)
{
    const FragmentVoix *f = ChercheFragmentNom(Liste(tache), nom);
    return f && f->TypeFrag == 0;
}

// Answers Duree itself, truncated, and not the tenfold frame count of TramesFragment: 12.57 gives
// 12. An unknown name gives 0.
int32_t DureeFragmentNom(TacheChant *tache, const char *nom)
{
    const FragmentVoix *f = ChercheFragmentNom(Liste(tache), nom);
    return f ? (int32_t)f->Duree : 0;
}

// Converts the syllable's times to frames and sorts its fragments' natural lengths around a
// principal fragment. With types 1, 0, 1 of 20, 100 and 30 frames, the second becomes principal:
// 20 before, 100 principal, 30 after in other classes.
int32_t AnalyseSyllabe(TacheChant *tache, SyllabeChant *y)
{
    y->pauseAvantTrames = (int32_t)MsVersTrames((float)y->pauseAvant);
    y->longueurNoteTrames = (int32_t)MsVersTrames((float)y->longueur);
    y->typePrincipal = -1;
    y->fragmentPrincipal = -1;
    y->tramesAvant = y->tramesPrincipal = y->tramesApresMemeClasse = y->tramesApresAutres = 0;
    y->fragmentSonnant = 0;
    // Starting at -1 lets even a class 0 fragment become principal. The index also advances over
    // fragments that are not found, which keeps it in step with the count in
    // ConstruitSegmentsPhrase.
    int32_t meilleure = -1, index = 0;
    const UniChar *c = y->phonemes;
    while (*c) {
        const EntreeSampa *e = PhonemeSuivant(tache, y->langue, &c);
        // A character that yields no phoneme is stepped over, which guarantees that the loop ends.
        // The segment loop skips in the same way, so both see the same fragments.
        if (!e) {
            c++;
            continue;
        }
        for (int k = 0; k < kNbFragmentsPhoneme && e->fragments[k][0]; k++, index++) {
            const FragmentVoix *f = ChercheFragmentNom(Liste(tache), e->fragments[k]);
            int32_t classe;
            // An unknown fragment is measured as "SQ" and ranked lowest, so it cannot displace a
            // ranked one. If "SQ" is absent too, it adds no frames.
            if (!f) {
                NeFaitRien((void *)"Conversion gave fragment (unknown)");
                f = ChercheFragmentNom(Liste(tache), "SQ");
                if (!f)
                    continue;
                classe = 0;
            } else {
                classe = Classe(f->TypeFrag);
                if (f->TypeFrag == 0 || f->TypeFrag == 4 || f->TypeFrag == 5)
                    y->fragmentSonnant = 1;
            }
            const int32_t trames = TramesFragment(f);
            // The comparison is strict, so the first fragment of the best class stays principal
            // and later equals are only added to its class. When a better one arrives, all that
            // was counted so far moves in front of it.
            if (classe > meilleure) {
                y->fragmentPrincipal = (int16_t)index;
                y->typePrincipal = f->TypeFrag;
                y->tramesAvant += y->tramesApresMemeClasse + y->tramesApresAutres + y->tramesPrincipal;
                y->tramesPrincipal = trames;
                y->tramesApresMemeClasse = y->tramesApresAutres = 0;
                meilleure = classe;
            } else if (classe == meilleure)
                y->tramesApresMemeClasse += trames;
            else
                y->tramesApresAutres += trames;
        }
    }
    return y->longueurNoteTrames;
}

// Adds a pause and answers its length in frames. Up to 40 frames make one segment with the
// syllable's notes; a longer pause becomes two short segments with silence between them.
uint32_t AjoutePauseSegments(TacheChant *tache, Darray *segments, const SyllabeChant *y, uint32_t trames)
{
    if (trames == 0)
        return 0;
    if (trames <= 40) {
        SegmentChant *s = SegmentPause(tache, segments, trames);
        if (s) {
            s->longueurNoteTrames = (int32_t)trames;
            s->notes = CopieNotes(y ? y->notes : nullptr, y ? y->nbNotes : 0);
            s->nbNotes = s->notes ? y->nbNotes : 0;
        }
        return trames;
    }
    NoteSyllabe note;
    memset(&note, 0, sizeof note);
    if (y && y->notes && y->nbNotes > 0)
        note = y->notes[0];
    // Each half of a long pause carries a single note of 20 frames, taken from the syllable's
    // first note, or zeroed when there is none.
    note.nbAccord = 1;
    note.duree = 20;
    for (int k = 0; k < 2; k++) {
        SegmentChant *s = SegmentPause(tache, segments, 20);
        if (!s)
            break;
        s->longueurNoteTrames = 0;
        // The silence takes what the two 20-frame ends leave: 100 frames become 20, then 60 of
        // silence, then 20.
        if (k == 1)
            s->silenceAvant = trames - 40;
        s->notes = CopieNotes(&note, 1);
        s->nbNotes = s->notes ? 1 : 0;
    }
    return trames;
}

uint32_t AjoutePauseFinale(TacheChant *tache, Darray *segments, const SyllabeChant *y)
{
    SegmentChant *s = SegmentPause(tache, segments, 20);
    if (s) {
        s->longueurNoteTrames = 20;
        s->notes = CopieNotes(y ? y->notes : nullptr, y ? y->nbNotes : 0);
        s->nbNotes = s->notes ? y->nbNotes : 0;
    }
    return 20;
}

// Turns a phrase into segments in two passes, measuring the syllables first and then laying out
// their fragments. Answers the phrase's length in frames, final pause included; the frames cut
// from a long opening pause are reported apart in tramesEnPlus.
float ConstruitSegmentsPhrase(TacheChant *tache, SyllabeChant *premiere, int32_t nb, uint8_t pauseFinale,
                              Darray *segments, uint32_t *tramesEnPlus)
{
    if (tramesEnPlus)
        *tramesEnPlus = 0;
    if (!tache || !premiere || nb <= 0 || !segments)
        return 0;
    // Must come first: it sets pauseAvantTrames, which the next test reads, and the counts used to
    // share out each note.
    for (int32_t s = 0; s < nb; s++)
        AnalyseSyllabe(tache, &premiere[s]);
    // A long opening pause keeps 20 frames and the caller gets the rest: 100 frames leave 20 here
    // and 80 in tramesEnPlus.
    if (premiere[0].pauseAvantTrames >= 40) {
        if (tramesEnPlus)
            *tramesEnPlus = (uint32_t)(premiere[0].pauseAvantTrames - 20);
        premiere[0].pauseAvantTrames = 20;
    }
    Handle liste = Liste(tache);
    float P = 0;
    int32_t precedent = -1; // segment index of the previous fragment
    for (int32_t s = 0; s < nb; s++) {
        SyllabeChant &y = premiere[s];
        if (y.pauseAvantTrames > 0) {
            P += (float)AjoutePauseSegments(tache, segments, &y, (uint32_t)y.pauseAvantTrames);
            // The pause counts as the previous fragment, so a transition from "Q" into the first
            // phoneme can be found.
            precedent = (int32_t)segments->used - 1;
        }
        const int32_t L = y.longueurNoteTrames;
        const int32_t S = y.tramesAvant + y.tramesPrincipal + y.tramesApresMemeClasse + y.tramesApresAutres;
        float ratio = 1.0f, echelle = 10.0f;
        bool principal = y.fragmentPrincipal >= 0, sansEtirement;
        // A voiced syllable that fits its note keeps its other fragments at natural length and
        // stretches the principal ones.
        if (L >= S && y.voisee)
            sansEtirement = !principal;
        else if (S > 0) {
            // Otherwise every fragment is scaled alike to fill the note: L = 60 for S = 120 gives
            // a scale of 5 and a ratio of 0.5, so a Duree of 4 gets 20 frames instead of 40.
            principal = false;
            echelle = 10.0f * (float)L / (float)S;
            ratio = echelle * 0.1f;
            sansEtirement = echelle == 10.0f;
        } else {
            principal = false;
            sansEtirement = true;
        }
        const float debut = P;
        int32_t total = 0, index = 0;
        const uint32_t premierSegment = segments->used;
        int32_t dernierSegment = -1;
        const UniChar *c = y.phonemes;
        while (*c) {
            const EntreeSampa *e = PhonemeSuivant(tache, y.langue, &c);
            if (!e) {
                c++;
                continue;
            }
            for (int k = 0; k < kNbFragmentsPhoneme && e->fragments[k][0]; k++, index++) {
                const char *nom = e->fragments[k];
                int32_t fi = IndexFragmentNom(liste, nom);
                if (fi < 0) {
                    nom = "SQ";
                    fi = IndexFragmentNom(liste, nom);
                }
                const FragmentVoix *f = fi >= 0 ? (const FragmentVoix *)*liste + fi : nullptr;
                const bool encore = *c != 0 || (k + 1 < kNbFragmentsPhoneme && e->fragments[k + 1][0]);
                int32_t longueur;
                bool etire = false;
                if (!f)
                    longueur = encore ? 1 : 0;
                else if (principal && (index == y.fragmentPrincipal || f->TypeFrag == y.typePrincipal)) {
                    // Shares what the other fragments leave of the note in proportion to natural
                    // length: with L = 200, 20 before, 100 principal and 30 after, the principal
                    // gets 150. The divisor is kept at 1 or more to avoid dividing by zero.
                    longueur = (L - y.tramesAvant - y.tramesApresAutres) * TramesFragment(f) /
                               (y.tramesPrincipal + y.tramesApresMemeClasse > 1 ? y.tramesPrincipal + y.tramesApresMemeClasse : 1);
                    etire = true;
                } else
                    longueur = (int32_t)(echelle * f->Duree);
                total += longueur;
                // The last fragment absorbs the truncation of the others: three lengths of 33 in a
                // note of 100 make the last one 34.
                if (!encore && !sansEtirement) {
                    longueur = L + longueur - total;
                    total = L;
                }
                // Each fragment gets at least one frame, so a very short note can end up longer
                // than L.
                if (longueur < 1) {
                    total += 1 - longueur;
                    longueur = 1;
                }
                SegmentChant *seg = NouveauSegment(segments);
                if (!seg)
                    return P;
                // The analysis reads the fragments more than once; each
                // is sung once, as a segment.
                const RappelFragmentChante rappel = f ? GetRappelFragmentChante() : nullptr;
                if (rappel)
                    rappel(f->ID);
                seg->fragment = (int16_t)fi;
                seg->fragmentTransition = -1;
                seg->transitionForcee = -1;
                // A transition fragment is named by the two IDs joined with a slash. Both
                // neighbours receive it, and on the earlier segment it replaces the transition it
                // had from its own predecessor.
                if (f && precedent >= 0) {
                    SegmentChant *avant = (SegmentChant *)segments->data + precedent;
                    if (avant->fragment >= 0) {
                        char transition[2 * kTailleIdFragment + 2];
                        snprintf(transition, sizeof transition, "%s/%s", ((const FragmentVoix *)*liste)[avant->fragment].ID,
                                 f->ID);
                        const int32_t t = IndexFragmentNom(liste, transition);
                        if (t >= 0) {
                            seg->fragmentTransition = (int16_t)t;
                            avant->fragmentTransition = (int16_t)t;
                        }
                    }
                }
                // A type 5 fragment forces a transition of half the preceding segment, at most
                // 1000 frames: 300 frames give 150.
                if (f && f->TypeFrag == 5 && segments->used > 1) {
                    const uint32_t moitie = ((SegmentChant *)segments->data)[segments->used - 2].nbTrames / 2;
                    seg->transitionForcee = (int16_t)(moitie > 1000 ? 1000 : moitie);
                }
                // Points into the caller's array, so the syllables must outlive the segments.
                seg->syllabe = &y;
                seg->notes = CopieNotes(y.notes, y.nbNotes);
                seg->nbNotes = seg->notes ? y.nbNotes : 0;
                seg->nbTrames = (uint32_t)longueur;
                seg->longueurNoteTrames = L;
                seg->etirement = ratio;
                seg->etire = etire;
                // Word limits and choir settings go only on the syllable's first phoneme segment,
                // not on the pause before it.
                if (segments->used - 1 == premierSegment) {
                    seg->premiereDuMot = y.premiereDuMot;
                    seg->derniereDuMot = y.derniereDuMot;
                    seg->drapeauChoeur = y.directiveChoeur;
                    seg->tailleChoeur = y.tailleChoeur;
                }
                P += (float)longueur;
                // A segment without a fragment is passed over, so the next transition is sought
                // from the last fragment that was found.
                if (f)
                    precedent = (int32_t)segments->used - 1;
                dernierSegment = (int32_t)segments->used - 1;
            }
        }
        (void)dernierSegment;
        // A syllable left short of its note is filled with a pause; no
        // transition is sought across it.
        const int32_t d = (int32_t)(P - debut);
        // With stretching, the last fragment has already filled the note, so only unstretched
        // syllables come here.
        if (sansEtirement && L > d) {
            P += (float)AjoutePauseSegments(tache, segments, &y, (uint32_t)(L - d));
            precedent = -1;
        }
    }
    if (pauseFinale)
        P += (float)AjoutePauseFinale(tache, segments, &premiere[nb - 1]);
    return P;
}
