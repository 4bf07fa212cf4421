// Stand-ins for the singer's phrase stage of spectral voices, until sung
// staves are heard in playback: a unit sings, in turn, each letter of its
// text that names a fragment of the voice, at the unit's pitch and over its
// length, cross-faded into the next fragment; a breath fills the gap before
// each phrase; the samples go to a handle.
#include "BrePhraseChant.h"

#include "BreChantPortee.h"
#include "BreSyntheseHarmonique.h"
#include "CantolinSampa.h"
#include "CantolinVoixFichier.h"
#include "Memory.h"
#include "ParamVoix.h"
#include "Portees.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <vector>

#define PROVISOIRE __attribute__((weak))

namespace {

const OSType kTagPhrase = TELO_FOURCC('p', 'h', 'r', 'c');
const OSType kTagEchantillons = TELO_FOURCC('c', 'h', 'm', 'm');

// Gives the index of the fragment named by one letter, or a negative number. Spaces, control
// characters and codes from 128 up are refused. A capital is tried as it stands first, then in
// lower case, so "A" falls back on "a".
int32_t FragmentLettre(const BaseVoix *base, UniChar c)
{
    if (c >= 128 || c <= ' ')
        return -1;
    char id[2] = {(char)c, 0};
    int32_t i = IndexFragmentNom(base->fragments, id);
    if (i < 0 && c >= 'A' && c <= 'Z') {
        id[0] = (char)(c - 'A' + 'a');
        i = IndexFragmentNom(base->fragments, id);
    }
    return i;
}

// The growing sample handle and its failure mark, passed to EcritFlux as the context of the
// singer.
struct Flux {
    Handle echantillons;
    Boolean plein;
};

int32_t EcritFlux(void *contexte, uint32_t position, const int16_t *e, int32_t n)
{
    Flux *f = (Flux *)contexte;
    // The end is counted in bytes from the absolute sample position, so a write may land anywhere
    // and the handle grows to cover it.
    const Size fin = ((Size)position + n) * (Size)sizeof(int16_t);
    if (GetTailleHandle(f->echantillons) < fin) {
        // Grows by halves so that a long staff copies its samples a few
        // times only.
        Size taille = GetTailleHandle(f->echantillons);
        // From 1000 bytes, a need of 1200 grows it to 1500, while a need of 4000 goes straight to
        // 4000.
        taille = taille + taille / 2 > fin ? taille + taille / 2 : fin;
        RetailleHandle(f->echantillons, taille);
        // Failure is found by reading the size again. The mark then stops the synthesis loops, and
        // ChantePorteeMemoire throws the samples away.
        if (GetTailleHandle(f->echantillons) < fin) {
            f->plein = true;
            return 0;
        }
    }
    memcpy((int16_t *)*f->echantillons + position, e, (size_t)n * sizeof *e);
    return n;
}

uint32_t Echantillon(uint32_t ms)
{
    // The product needs 64 bits: in 32 it would overflow from about 97 seconds on. 1000 ms gives
    // 44100 samples.
    return (uint32_t)(((uint64_t)ms * 44100) / 1000);
}

} // namespace

namespace {

// One letter to sing. Entries are stored in rising order of unit, and ChantePorteeMemoire relies
// on this to find each unit's run in a single pass.
struct EntreePhraseChant {
    int32_t unite;
    uint32_t syllabe;
    int32_t fragment;
};

Boolean ChargeVoixParamVoix(BaseVoix *base, const ParamVoix *voix)
{
    if (!base)
        return false;
    memset(base, 0, sizeof *base);
    // The file is opened only to learn whether it is there, and closed before LitFichierVoix does
    // the reading.
    if (FILE *installe = OuvreFichierDonneesVoix("VoiceFragments.ctv", "r")) {
        fclose(installe);
        LitFichierVoix(base);
    }
    // The staff's own fragments are merged after the installed ones, so they alone can be enough
    // for a voice.
    if (voix)
        FusionneFragmentsDansVoix(voix, base);
    return GetNbFragmentsVoix(base) > 0;
}

Handle PreparePhraseChant(PorteeHdl, const ParamVoix *, Handle unites, int32_t nb, BaseVoix *base, int16_t)
{
    Handle entrees = NewHandleMem(0, kTagPhrase);
    if (!entrees || !base)
        return entrees;
    std::vector<EntreePhraseChant> v;
    for (int32_t u = 0; u < nb && u < GetNbNotesChantees(unites); u++) {
        const NoteChantee &n = ((const NoteChantee *)*unites)[u];
        // The size bound comes first, so a text that fills its array needs no final zero.
        for (int k = 0; k < kTailleTexteNoteChantee && n.texte[k]; k++) {
            const int32_t f = FragmentLettre(base, n.texte[k]);
            if (f >= 0)
                v.push_back({u, n.syllabe, f});
        }
    }
    // A failed append gives null and a text without known letters gives an empty handle; the
    // caller counts no entries for either.
    if (!v.empty() && !TeloAppendPtrToHandle(v.data(), entrees, (Size)(v.size() * sizeof v[0]))) {
        DisposeHandleMem(entrees);
        return nullptr;
    }
    return entrees;
}

} // namespace

// Returns a new handle of 16-bit samples that the caller owns, or null when the staff has no voice
// settings, no units, no usable fragment or too little memory.
PROVISOIRE Handle ChantePorteeMemoire(SDoc *doc, PorteeHdl portee)
{
    if (!portee || !(*portee)->reglagesVoix)
        return nullptr;
    int32_t nbSyllabes = 0;
    Handle unites = ExtraitSyllabesChant(doc, portee, 1, &nbSyllabes);
    const int32_t nb = GetNbNotesChantees(unites);
    if (nb <= 0) {
        DisposeHandleMem(unites);
        return nullptr;
    }
    VoixChoeur *choeur = (VoixChoeur *)NewPtrMemClear((Size)sizeof(VoixChoeur), kTagPhrase);
    Flux flux = {NewHandleMem(0, kTagEchantillons), false};
    BaseVoix base = {};
    Handle entrees = nullptr;
    if (choeur && flux.echantillons) {
        memcpy(&choeur->voix, *(*portee)->reglagesVoix, sizeof choeur->voix);
        // The copied record must not keep the fragment handle that belongs to the staff's
        // settings.
        choeur->voix.fragments = nullptr;
        choeur->effort = 1.0f;
        const ParamVoix *voix = (const ParamVoix *)*(*portee)->reglagesVoix;
        // voix points straight into this handle, so the block must not move while the voice is
        // loaded and the entries are built.
        HLock((*portee)->reglagesVoix);
        if (ChargeVoixParamVoix(&base, voix))
            entrees = PreparePhraseChant(portee, voix, unites, nb, &base, 1);
        HUnlock((*portee)->reglagesVoix);
    }
    const int32_t nbEntrees = entrees ? (int32_t)(GetTailleHandle(entrees) / (Size)sizeof(EntreePhraseChant)) : 0;
    if (nbEntrees > 0) {
        // The gain must be set before it is read back just below to compute the gain of the
        // blocks.
        SetGainSortieChant((float)((double)choeur->voix.amplificationVoix * 0.85));
        SetBlocsDepuisSonChant(0);
        EtatChanteur chanteur = {&base, portee, 0, 1, choeur, EcritFlux, &flux};
        const float gain = choeur->effort * GetGainSortieChant();
        const EntreePhraseChant *e = (const EntreePhraseChant *)*entrees;
        int32_t k = 0;
        for (int32_t u = 0; u < nb && !flux.plein; u++) {
            const NoteChantee n = ((const NoteChantee *)*unites)[u];
            const uint32_t debut = Echantillon(n.debut), fin = Echantillon(n.debut + n.duree);
            int32_t premier = k;
            // Takes the unit's run of entries. This happens before any skip, so k stays in step
            // with the units even when one is not sung.
            while (k < nbEntrees && e[k].unite == u)
                k++;
            const int32_t nbFragments = k - premier;
            if (chanteur.position < debut) {
                // The gap is rounded down to whole blocks, so the fill does not run past the start
                // of the unit.
                const int32_t blocs = (int32_t)((debut - chanteur.position) / kEchantillonsBlocChant);
                const NotePhraseChant note = {(int16_t)(n.nbNotes > 0 && n.notes[0].hauteur >= 0 ? 1 : 0),
                                              (float)(440.0 * pow(2.0, (n.notes[0].hauteur - 69) / 12.0))};
                const PhraseChant phrase = {1, &note};
                // A breath is taken only before a unit that has something to sing; otherwise the
                // gap is plain silence.
                if (nbFragments > 0)
                    SynthetiseRespiration(&phrase, &chanteur, blocs);
                else
                    EcritSilenceChant(&chanteur, blocs);
            }
            // A unit that ends at or before the samples already written has no time left and is
            // dropped.
            if (fin <= chanteur.position)
                continue;
            // Blocks are counted from the current position and rounded up, so the leftover of one
            // unit is taken up by the next instead of adding up.
            const int32_t blocs = (int32_t)((fin - chanteur.position + kEchantillonsBlocChant - 1) /
                                            kEchantillonsBlocChant);
            // Rests, units without pitch and units without known letters still fill their time,
            // which keeps later units in place.
            if (nbFragments == 0 || n.nbNotes == 0 || n.notes[0].hauteur < 0) {
                EcritSilenceChant(&chanteur, blocs);
                continue;
            }
            // Pitch 69 is 440 Hz and 12 steps make an octave, so 81 gives 880 Hz. decalage counts
            // 1200 to the octave, so 100 raises the note by a semitone.
            const float f0 = (float)(440.0 * pow(2.0, (n.notes[0].hauteur - 69) / 12.0 + n.decalage / 1200.0));
            choeur->frequence = (int32_t)(f0 * 100.0f);
            for (int32_t j = 0; j < nbFragments && !flux.plein; j++) {
                // Shares the blocks without loss: 10 blocks for 3 fragments give 0 to 3, 3 to 6
                // and 6 to 10. With fewer blocks than fragments, some get none.
                const int32_t debutBloc = blocs * j / nbFragments, finBloc = blocs * (j + 1) / nbFragments;
                const int32_t longueur = finBloc - debutBloc;
                FragmentVoix *a = (FragmentVoix *)*base.fragments + e[premier + j].fragment;
                // The following entry may belong to the next unit, so the fade carries across
                // units; only the last entry has no successor.
                FragmentVoix *b = premier + j + 1 < nbEntrees
                                      ? (FragmentVoix *)*base.fragments + e[premier + j + 1].fragment
                                      : nullptr;
                for (int32_t p = 0; p < longueur && !flux.plein; p++) {
                    int16_t bloc[kEchantillonsBlocChant];
                    SynthetiseBlocSpectral(nullptr, choeur, &choeur->banc, a, -1, b, -1, p, longueur, 0, bloc,
                                           kEchantillonsBlocChant, true, f0, gain);
                    SetBlocsDepuisSonChant(GetBlocsDepuisSonChant() + 1);
                    EcritEchantillonsChant(&chanteur, bloc, kEchantillonsBlocChant);
                }
            }
        }
        // Cuts off the spare room left by growing in halves, so the handle's size tells the number
        // of samples.
        RetailleHandle(flux.echantillons, (Size)chanteur.position * (Size)sizeof(int16_t));
    }
    // Everything but the samples is released on success and failure alike; the samples are kept
    // only if there was something to sing and no write failed.
    const Boolean ok = nbEntrees > 0 && !flux.plein;
    DisposeHandleMem(entrees);
    LibereBaseVoix(&base);
    DisposePtrMem((Ptr)choeur);
    DisposeHandleMem(unites);
    if (!ok) {
        DisposeHandleMem(flux.echantillons);
        return nullptr;
    }
    return flux.echantillons;
}
