// Sung-track rendering: streams, jobs and the synthesis step.
#include "CantolinRendu.h"

#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreChantPortee.h"
#include "BreDossiers.h"
#include "BreDriverSortie.h"
#include "BreOrdreJeu.h"
#include "BrePaletteCantolin.h"
#include "BrePlayKit.h"
#include "BrePosition.h"
#include "BrePreferences.h"
#include "BreSyntheseHarmonique.h"
#include "BreVerrous.h"
#include "CantolinBaseVoix.h"
#include "CantolinFormants.h"
#include "CantolinSynthese.h"
#include "CantolinTaches.h"
#include "Darray.h"
#include "Flux.h"
#include "Memory.h"
#include "ParamVoix.h"
#include "Paths.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "Preferences.h"
#include "Speech.h"
#include "TempoMaps.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <atomic>

namespace {

// Renders prepared singing jobs into the sound streams of their staves. RenduChantPortee makes a
// staff's stream and passes its syllables to PrepareTacheChant; AlloueTamponChant then sizes one
// mix buffer for the whole job list. After that, AvanceSyntheseChant moves a job forward by a
// bounded amount per call, mixes its singers in the buffer and sends the result through
// EcritFluxChant at the job's positionFlux. That position is the job's clock, so silences, breaths
// and voices all have to advance it. No step runs without the buffer, and LibereTachesChant drops
// jobs and buffer together.
const OSType kTagTampon = TELO_FOURCC('b', 'f', 'r', 'a');

int16_t *sTampon = nullptr;
// Zero whenever sTampon is null, so the pair must change together.
int32_t sTailleTampon = 0; // samples
std::atomic<uint8_t> sPret{1};
// Raised before AvanceSyntheseChant waits for the audio section and lowered after it leaves it, so
// a true value also covers the wait.
std::atomic<uint8_t> sSynthese{0};
uint32_t sEchantillonDebut = 0;
// Set once and never cleared, so the lag question is requested at most once per run of the
// program.
uint8_t sQuestionPosee = 0;
// Requests the timer thread leaves for the main thread.
std::atomic<uint8_t> sDemandeRedessin{0};
std::atomic<uint8_t> sDemandeQuestion{0};

// An index outside the list, negative included, gives null. The loops here stay below the job
// count and therefore use the result unchecked.
TacheChant *Tache(int32_t i)
{
    Darray *t = GetTachesChant();
    return i >= 0 && (uint32_t)i < t->used ? (TacheChant *)t->data + i : nullptr;
}

void LibereChanteur(Chanteur &c)
{
    // Each segment owns its notes block, so these blocks go first: freeing the segment array would
    // lose the pointers to them.
    for (uint32_t g = 0; g < c.segments.used; g++) {
        SegmentChant *s = (SegmentChant *)c.segments.data + g;
        if (s->notes)
            DisposePtrMem((Ptr)s->notes);
        s->notes = nullptr;
    }
    Darray_free(&c.segments);
    LibereFragmentsParamVoix(&c.voix);
    LibereEchantillonsChanteur(&c);
}

// The breath's writer: the job's stream at the breath's position.
int32_t EcritSouffle(void *contexte, uint32_t position, const int16_t *e, int32_t n)
{
    TacheChant *t = (TacheChant *)contexte;
    // The breath code gives its own position, which replaces the job's; EcritFluxChant then
    // advances it by n. Samples cut off at the stream's end still count as written, so n is
    // returned for them too.
    t->positionFlux = (int32_t)position;
    return EcritFluxChant(t, e, n) ? n : 0;
}

// Segment does no bounds check: compare the index with NbSegments first, since singers of one job
// may have different segment counts.
int32_t NbSegments(const Chanteur &c) { return (int32_t)c.segments.used; }
SegmentChant *Segment(Chanteur &c, int32_t i) { return (SegmentChant *)c.segments.data + i; }

void Redessine(Boolean interactif)
{
    if (interactif)
        sDemandeRedessin = 1;
}

} // namespace

Boolean EstTamponChantAlloue(void) { return sTampon != nullptr; }
void SetChantPret(Boolean pret) { sPret = pret ? 1 : 0; }
Boolean EstChantPret(void) { return sPret.load() != 0; }
Boolean EstSyntheseChantEnCours(void) { return sSynthese.load() != 0; }
void SetEchantillonDebutChant(uint32_t echantillon) { sEchantillonDebut = echantillon; }
uint32_t GetEchantillonDebutChant(void) { return sEchantillonDebut; }
int32_t GetNbTachesChant(void) { return (int32_t)GetTachesChant()->used; }
TacheChant *GetTacheChant(int32_t i) { return Tache(i); }

void LibereTachesChant(void)
{
    Darray *t = GetTachesChant();
    for (uint32_t i = 0; i < t->used; i++) {
        TacheChant *j = (TacheChant *)t->data + i;
        for (int16_t k = 0; k < j->nbChanteurs && k < kNbChanteursMax; k++)
            LibereChanteur(j->chanteurs[k]);
        LibereBaseVoix(j);
    }
    Darray_free(t);
    if (sTampon)
        DisposePtrMem((Ptr)sTampon);
    sTampon = nullptr;
    sTailleTampon = 0;
}

void TermineSyntheseChant(void)
{
    // A buffer left without jobs is enough to enter. With neither, the audio section is not taken
    // at all.
    if (GetTachesChant()->used || sTampon) {
        EntreSectionAudio();
        LibereTachesChant();
        SortSectionAudio();
    }
}

Boolean AlloueTamponChant(void)
{
    // F becomes the frame count of the longest segment among all singers of all jobs.
    uint32_t F = 0;
    for (int32_t i = 0; i < GetNbTachesChant(); i++) {
        TacheChant *t = Tache(i);
        for (int16_t k = 0; k < t->nbChanteurs; k++)
            for (int32_t g = 0; g < NbSegments(t->chanteurs[k]); g++)
                F = std::max(F, Segment(t->chanteurs[k], g)->nbTrames);
    }
    // With no frame to sing the call succeeds without allocating, so a true result does not prove
    // that a buffer exists.
    if (F == 0)
        return true;
    // Singers are prepared before the old buffer is touched, so a failure here leaves that buffer
    // and its size as they were.
    for (int32_t i = 0; i < GetNbTachesChant(); i++) {
        TacheChant *t = Tache(i);
        for (int16_t k = 0; k < t->nbChanteurs; k++)
            if (!PrepareEchantillonsChanteur(t, &t->chanteurs[k]))
                return false;
    }
    // A call writes at most 46 frames, whatever the segment's length.
    const int32_t taille = std::max<int32_t>(4096, (int32_t)std::min<uint32_t>(F, kTramesParAppelChant) * 44);
    if (sTampon)
        DisposePtrMem((Ptr)sTampon);
    // The size is in bytes, two per sample. If the longest segment has 30 frames, 30 * 44 = 1320
    // samples is raised to 4096, and 8192 bytes are requested.
    sTampon = (int16_t *)NewPtrMemClear((Size)taille * 2, kTagTampon);
    sTailleTampon = sTampon ? taille : 0;
    return sTampon != nullptr;
}

Boolean EcritFluxChant(TacheChant *tache, const int16_t *e, int32_t n)
{
    // Writing zero samples succeeds even without a job or staff; a negative count fails.
    if (!tache || !tache->portee || n <= 0)
        return n == 0;
    const int16_t flux = (*tache->portee)->fluxChant;
    if (!flux)
        return false;
    // The stream is as long as the song: what a last segment sings past its
    // end is not kept.
    const int64_t place = (int64_t)GetTailleFlux(flux) - tache->positionFlux;
    // Example: in a stream of 1000 samples at position 980, a write of 44 has 20 places left, so m
    // is 20. Past the end, place is negative and m is 0.
    const int32_t m = (int32_t)std::max<int64_t>(0, std::min<int64_t>(n, place));
    SetPosFlux(flux, (uint32_t)tache->positionFlux);
    const int32_t ecrits = m > 0 ? WriteFluxNatif(e, m, flux) : 0;
    // Advances by the requested n, not by what was kept, so the job's timing stays right past the
    // stream's end. In that example the position becomes 1024 and the call still returns true.
    tache->positionFlux += n;
    return ecrits == m;
}

void EcritSilenceChant(TacheChant *tache, uint32_t trames)
{
    if (!tache)
        return;
    // The cap keeps the sample count within 32 bits: 16777215 * 44 = 738197460, which can safely
    // be added as an int32_t below.
    trames = std::min<uint32_t>(trames, 16777215u);
    int64_t total = (int64_t)trames * 44;
    if (sTampon && sTailleTampon > 0) {
        // Clearing once is enough, since EcritFluxChant only reads the buffer. 100 frames make
        // 4400 samples: with a 4096-sample buffer, the loop writes 4096 and then 304.
        memset(sTampon, 0, (size_t)std::min<int64_t>(total, sTailleTampon) * 2);
        while (total > 0) {
            const int32_t n = (int32_t)std::min<int64_t>(total, sTailleTampon);
            if (!EcritFluxChant(tache, sTampon, n))
                break;
            total -= n;
        }
    } else if (tache->portee && (*tache->portee)->fluxChant) {
        // Without a mix buffer the stream writes the silence itself. The write is cut to the room
        // left, but the position still moves by the full total.
        const int16_t flux = (*tache->portee)->fluxChant;
        const int64_t place = std::max<int64_t>(0, (int64_t)GetTailleFlux(flux) - tache->positionFlux);
        SetPosFlux(flux, (uint32_t)tache->positionFlux);
        WriteFluxSilence(flux, (int32_t)std::min<int64_t>(total, place));
        tache->positionFlux += (int32_t)total;
    }
    // The synthesiser's frame counter restarts at zero whichever branch ran, even when nothing was
    // written.
    gSynthetiseur.numeroTrame = 0;
}

void RenduSilenceSegment(const SegmentChant *segment, TacheChant *tache, uint32_t trames)
{
    if (!tache || trames == 0)
        return;
    // A recorded breath: the silence, then the breath stretched to at most
    // one and a half times its length, when the gap holds half of it.
    const int32_t asp = IndexFragmentBase(tache, "ASP");
    // The breath uses the first singer's samples only; the other singers of the job add none.
    Chanteur &c0 = tache->chanteurs[0];
    if (asp >= 0 && !((const FragmentVoix *)*tache->fragments.fragments)[asp].tramesFormants && c0.etatEchantillons &&
        tache->portee && (*tache->portee)->fluxChant) {
        // The breath receives a one-note phrase built from the segment's first note and the first
        // frequency of its chord. Without such a note both values are zero.
        const Boolean sonne = segment && segment->nbNotes > 0 && segment->notes && segment->notes[0].nbAccord > 0;
        const NotePhraseChant note = {(int16_t)(sonne ? 1 : 0), sonne ? segment->notes[0].frequences[0] : 0.0f};
        const PhraseChant phrase = {1, &note};
        EtatChanteur chanteur = {&tache->fragments, tache->portee, (uint32_t)tache->positionFlux, 1,
                                 (VoixChoeur *)c0.etatEchantillons, EcritSouffle, tache};
        SetGainSortieChant(gSynthetiseur.gainMaitre);
        const int32_t n = (int32_t)std::min<uint32_t>(trames, 16777215u);
        const int32_t debut = tache->positionFlux;
        SynthetiseRespiration(&phrase, &chanteur, n);
        // EcritSouffle moves positionFlux while the breath is written, so the end is set from the
        // saved start. 100 frames end exactly 4400 samples later, however much the breath wrote.
        tache->positionFlux = debut + n * 44;
        gSynthetiseur.numeroTrame = 0;
        return;
    }
    // A breath before the phrase when the voice has one and the pause is
    // long enough for it: its last 20 frames, at the breath's own levels.
    const uint32_t souffle = asp >= 0 && trames >= 40 && sTampon ? 20 : 0;
    // A gap of 100 frames gives 80 of silence and 20 of breath; one of 39 is all silence. Both
    // parts together must last trames frames, or the voice after them would shift.
    EcritSilenceChant(tache, trames - souffle);
    if (!souffle)
        return;
    const FragmentVoix *f = (const FragmentVoix *)*tache->fragments.fragments + asp;
    // A fragment without formant frames cannot drive the formant synthesiser, so its 20 frames are
    // filled with silence to keep the gap's length.
    if (!f->tramesFormants) {
        EcritSilenceChant(tache, souffle);
        return;
    }
    ParamFormants t;
    // Fields not assigned below stay zero, gainFin included, so the first frame of the breath
    // starts from silence.
    memset(&t, 0, sizeof t);
    auto v = [&](int j) { return (int32_t)f->trames[j * kValeursParTrame]; };
    t.F0 = 10000;
    t.F1 = v(0), t.F2 = v(1), t.F3 = v(2), t.F4 = v(3), t.F5 = v(4), t.F6 = v(5);
    t.B1 = t.B1p = v(6), t.B2 = t.B2p = v(7), t.B3 = t.B3p = v(8), t.B4 = t.B4p = v(9), t.B5 = t.B5p = v(10),
    t.B6 = t.B6p = v(11);
    t.ASP = v(20);
    t.AF = v(21);
    for (uint32_t k = 0; k < souffle; k++) {
        // Rises and falls over the breath.
        const float x = (float)k / (float)souffle;
        // Each frame starts at the gain where the last one ended, which avoids a jump between
        // frames. gainFin is 0 at k = 0, 20 at k = 5, 40 at k = 10 and 4 at k = 19.
        t.gainDebut = t.gainFin;
        t.gainFin = 40.0f * (x < 0.5f ? 2 * x : 2 * (1 - x));
        SynthetiseurFormants(&t, sTampon, 1);
        EcritFluxChant(tache, sTampon, 44);
    }
}

int16_t RenduChantPortee(SDoc *doc, PorteeHdl portee, Boolean zoneSeule)
{
    (void)zoneSeule;
    if (!portee || !(*portee)->partition)
        return 0;
    PartitionHdl partition = (*portee)->partition;
    PushPath("");
    FixeDossierApplication();
    int32_t nbSyllabes = 0;
    Handle notes = ExtraitSyllabesChant(doc, portee, 0, &nbSyllabes);
    const int32_t nb = GetNbNotesChantees(notes);
    // Leaves before the old stream is disposed of, so a staff with nothing to sing keeps the
    // stream it had. PopPath must match PushPath on this exit too.
    if (!notes || nb <= 0) {
        DisposeHandleMem(notes);
        PopPath("");
        return 0;
    }
    if ((*portee)->fluxChant)
        DisposeFlux((*portee)->fluxChant);
    (*portee)->fluxChant = 0;
    // The last sequence time, in milliseconds, sets the stream's length: 10000 ms gives 441000
    // samples.
    const int32_t D = TicksToMs(partition, (uint32_t)std::max<int32_t>(0, GetDernierTempsSequence(partition)), true);
    const uint32_t longueur = (uint32_t)((double)std::max<int32_t>(0, D) * 44.1);
    const int16_t flux = NewFlux("Chant", longueur, kStockageMemoire, PackSampleRate(kFrequenceChant), 16);
    // Stays 0 if the stream or the voice settings cannot be had. The syllables and the path are
    // still released at the end.
    int16_t r = 0;
    if (flux) {
        (*portee)->fluxChant = flux;
        (*portee)->frequenceChant = GetSampleRateFlux(flux);
        (*portee)->bitsChant = 16;
        // The stream starts silent at its full length; the steps write over it.
        if (GetTailleFlux(flux) < longueur)
            WriteFluxSilencePosition(flux, GetTailleFlux(flux), (int32_t)(longueur - GetTailleFlux(flux)));
        SetPosFlux(flux, 0);
        if (!(*portee)->reglagesVoix)
            EnsureParamVoixPortee(portee);
        if (Handle h = (*portee)->reglagesVoix) {
            ParamVoix voix;
            memcpy(&voix, *h, sizeof voix);
            // The notes are changed in place and passed on by plain pointer, so their block must
            // not move until PrepareTacheChant returns.
            HLock(notes);
            // The singer sings at the transposition of the instrument it
            // plays, as the instrument's own notes are heard.
            const int16_t k = (*portee)->indexInstrument;
            const Instrument *ins = (*partition)->instruments && k >= 0 && k < (*partition)->nbInstruments
                                        ? &(*partition)->instruments[k]
                                        : nullptr;
            if (ins && ins->alloue && !ins->batterie && ins->transposition != 0)
                for (int32_t i = 0; i < nb; i++) {
                    NoteChantee &n = ((NoteChantee *)*notes)[i];
                    // A transposition of -2 lowers decalage by 200. The clamp keeps the sum within
                    // the 16-bit field, and drum instruments are skipped by the test above.
                    n.decalage = (int16_t)std::max(-32000, std::min(32000, n.decalage + 100 * ins->transposition));
                }
            r = (int16_t)PrepareTacheChant(portee, &voix, (int16_t)(*portee)->langueChanteur, (NoteChantee *)*notes,
                                           nb);
            HUnlock(notes);
        }
    }
    (*portee)->chantPerime = 0;
    DisposeHandleMem(notes);
    PopPath("");
    return r;
}

Boolean AvanceSyntheseChant(Boolean interactif)
{
    sSynthese = 1;
    EntreSectionAudio();
    const int32_t nbTaches = GetNbTachesChant();
    // gSynthetiseur is one global state. With more than one singer in all, each one's state is
    // loaded before its turn and stored after it; a lone singer simply leaves its state in the
    // global.
    const Boolean partage = nbTaches > 1 || (nbTaches == 1 && Tache(0)->nbChanteurs > 1);
    const int32_t tempsJeu = gLecteur.partition ? GetTempsLectureCourant() : 0;
    Boolean resultat = false;
    for (int32_t i = 0; i < nbTaches && sTampon; i++) {
        TacheChant *t = Tache(i);
        // This pointer leads into the singer's own record, so it holds only while the job array
        // stays at the same address. Setting it at each step keeps it current.
        for (int16_t k = 0; k < t->nbChanteurs; k++)
            t->chanteurs[k].expression.voix = &t->chanteurs[k].voix;
        // A job completed in an earlier step is marked rendered here, once, and the loop goes on
        // to the next job.
        if (t->curseurSegment >= t->nbSegments) {
            if (t->portee && !(*t->portee)->chantRendu) {
                (*t->portee)->chantRendu = 1;
                Redessine(interactif);
            }
            continue;
        }
        // Compares play time with the share of segments done. With tempsFin 4800 and 10 of 40
        // segments, the limit is 1200: playback beyond it has overtaken the rendering. The 64-bit
        // product cannot overflow.
        if (i == 0 && interactif && gLecteur.enLecture && !sQuestionPosee && t->nbSegments > 0 &&
            Prefs.CantolinDeffered > 0 &&
            (int64_t)tempsJeu > (int64_t)t->tempsFin * t->curseurSegment / t->nbSegments) {
            sQuestionPosee = 1;
            sDemandeQuestion = 1;
        }
        int32_t w = 0;
        for (;;) {
            // The cursor is shared by the job's singers, so it moves on only when none of them is
            // still inside a segment.
            Boolean avance = true;
            int32_t n = 0;
            for (int16_t k = 0; k < t->nbChanteurs; k++) {
                Chanteur &c = t->chanteurs[k];
                const Boolean avant = sEchantillonDebut > (uint32_t)t->positionFlux;
                if (t->curseurSegment >= NbSegments(c)) {
                    if (c.segmentCourant)
                        avance = false;
                    continue;
                }
                if (partage)
                    gSynthetiseur = c.etat;
                // A set segmentCourant means that an earlier call stopped partway, so the voice
                // resumes there without writing the silence before the segment again.
                if (c.segmentCourant) {
                    const int32_t m = SynthetiseVoix(t, &c, k == 0, c.segmentCourant, sTampon, avant);
                    if (k == 0)
                        n = m;
                } else {
                    SegmentChant *g = Segment(c, t->curseurSegment);
                    // The first singer alone writes the silence, because the stream position is
                    // common to the job. It must do so after its state is loaded, since the
                    // silence resets the frame counter in gSynthetiseur.
                    if (k == 0) {
                        if (g->silenceAvant > 0)
                            RenduSilenceSegment(g, t, g->silenceAvant);
                        n = SynthetiseVoix(t, &c, true, g, sTampon, avant);
                    } else if (g->nbNotes > 0 && g->notes && g->notes[0].nbAccord > 0)
                        SynthetiseVoix(t, &c, false, g, sTampon, avant);
                }
                if (partage)
                    c.etat = gSynthetiseur;
                if (c.segmentCourant)
                    avance = false;
            }
            // The buffer goes out after the last singer has been mixed in, and the first singer's
            // count n sets how much is written.
            if (n > 0 && t->portee && (*t->portee)->fluxChant) {
                EcritFluxChant(t, sTampon, n);
                w += n;
            }
            if (avance)
                t->curseurSegment++;
            // Ends the job's turn at 2000 samples or more: one call of 46 frames, 2024 samples, is
            // enough. Silence written before a segment is not counted in w.
            if (w > kEchantillonsEtapeChant - 1 || t->curseurSegment >= t->nbSegments)
                break;
        }
        resultat = true;
        if (t->curseurSegment >= t->nbSegments) {
            if (t->portee && (*t->portee)->fluxChant) {
                const int16_t flux = (*t->portee)->fluxChant;
                // Whatever the job did not reach is overwritten with silence up to the stream's
                // end.
                const int64_t reste = (int64_t)GetTailleFlux(flux) - t->positionFlux;
                if (reste > 0) {
                    SetPosFlux(flux, (uint32_t)t->positionFlux);
                    WriteFluxSilence(flux, (int32_t)reste);
                }
            }
            // Leaves the loop over jobs, so later jobs wait for the next step. That step also
            // finds this job finished and sets chantRendu.
            break;
        }
    }
    SortSectionAudio();
    sSynthese = 0;
    return resultat;
}

Boolean ServiceSyntheseChant(Boolean interactif)
{
    if (!sTampon || !sPret.load())
        return false;
    return AvanceSyntheseChant(interactif);
}

Boolean EstChantARendre(void)
{
    for (int32_t i = 0; i < GetNbTachesChant(); i++)
        if (Tache(i)->curseurSegment < Tache(i)->nbSegments)
            return true;
    return false;
}

Boolean GetProgressionChant(ProgressionChant *progression)
{
    const TacheChant *t = Tache(0);
    if (!t)
        return false;
    // The pointer may be null when the caller only wants to know whether a job exists.
    if (progression)
        *progression = {t->curseurSegment, t->nbSegments, t->tempsFin, t->portee};
    return true;
}

int16_t ChoisitVoixParole(int16_t genreVoix, const char *nom, const char *langue, int16_t genre)
{
    int16_t v = 0;
    // Any other voice kind, or an empty name, starts directly with the search by language. Each
    // wider search runs only while the result is still 0.
    if (genreVoix == kRechercheVoixNom && nom && nom[0])
        v = TeloFindVoice(nom, langue, nullptr, genre, -1, -1, 0);
    if (!v)
        v = TeloFindVoice(nullptr, langue, nullptr, genre, -1, -1, 0);
    if (!v)
        v = TeloFindVoice(nullptr, langue, nullptr, -1, -1, -1, 0);
    if (!v)
        v = TeloFindVoice(nullptr, nullptr, nullptr, -1, -1, -1, 0);
    return v ? v : (int16_t)1;
}

void TraiteDemandesChant(void)
{
    // The exchange reads and clears the request in one operation, so a request made while this one
    // is handled stays set for the next call.
    if (sDemandeQuestion.exchange(0)) {
        if (AlerteQuestionStr(716)) {
            Prefs.CantolinDeffered = 0;
            SauvePreferences();
        }
        // Raised before the test below, so a single redraw serves both the answer and any waiting
        // request.
        sDemandeRedessin = 1;
    }
    if (sDemandeRedessin.exchange(0))
        RedessinePaletteCantolin();
}
