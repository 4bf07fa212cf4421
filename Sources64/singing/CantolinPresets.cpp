// Voice presets: writing and reading the keyword block of a voice record,
// the digest of its text, preset files and the predefined voices.
#include "CantolinPresets.h"

#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreChantLecture.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "BreKeywordText.h"
#include "CantolinVoixFichier.h"
#include "Digests.h"
#include "Memory.h"
#include "ParamVoix.h"
#include "Paths.h"
#include "Portees.h"
#include "SINSTRUM.h"

#include <algorithm>
#include <math.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include <string>

// Turns a voice record into a keyword text block and back, and builds the preset files, digests
// and predefined voices on that text. Writing goes through EcritParamVoix, whose output is both
// hashed and saved, so a change in its key order or number format changes the digests as well as
// the files. A read runs DebutLecture, LitBlocs and FinLecture in that order; markers set by the
// first tell the last which keys were absent. The keyword functions work on one current stream,
// and the older velocity values sit in module-level variables, so two reads must not overlap.
const char kMarqueMD5Preset[8] = "BrvVx01";

namespace {

const OSType kTagTexteVoix = TELO_FOURCC('h', 'n', 'd', 'v');
const OSType kTagFragments = TELO_FOURCC('f', 'r', 'a', 'g');

// Byte count given to both the hex writer and the hex reader, starting at valeurIcone; the two
// must agree or a saved icon no longer reads back whole.
enum { kTailleIcone = 3076 };

// Ties a keyword to a byte offset in ParamVoix. The access goes through a cast with no type check,
// so `court` has to match the field's declared type.
struct CleVoix {
    const char *cle;
    size_t position;
    Boolean court; // a 16-bit integer, else a float
};

// The field name itself becomes the keyword: CF(coeffF1) yields "coeffF1" with that field's
// offset. Renaming a field in ParamVoix therefore changes the text format, and older presets lose
// that value.
#define CF(champ) {#champ, offsetof(ParamVoix, champ), false}
#define CS(champ) {#champ, offsetof(ParamVoix, champ), true}
// The keys in the order they are written, between the octave shifts and
// the icon.
const CleVoix kCles[] = {
    CF(RangeVelociteNotes), CF(PitchAttaque), CF(timeShiftMax), CF(F0_Jitter_max), CF(F0_Jitter_vitesse),
    CF(F1_Jitter_max), CF(F1_Jitter_vitesse), CF(F2_Jitter_max), CF(F2_Jitter_vitesse), CF(volume_Jitter_max),
    CF(volume_Jitter_vitesse), CF(F0_Drift_pourcentNoteStableMontee), CF(F0_Drift_pourcentNoteStableDescente),
    CF(F0_Drift_maxDuree), CF(F0_Drift_minDuree), CF(enveloppe_coeff_max), CF(enveloppe_coeff_consonne),
    CF(enveloppe_coeff_sustain), CF(enveloppe_coeff_weak), CF(enveloppe_attaque_consonne),
    CF(enveloppe_attaque_voyelle), CF(enveloppe_chute), CF(enveloppe_relache), CF(F0_Vibrato_freqMinVibrato),
    CF(F0_Vibrato_ratioVibratoFrequence), CF(F0_Vibrato_delaiAvantVibrato), CF(F0_Vibrato_dureeMonteeVibrato),
    CF(F0_Vibrato_puissanceVibrato), CF(F0_Vibrato_ratioPuissanceFrequenceVibrato),
    CS(SingingFormantDureeMontee), CS(SingingFormantSharpness), CS(SingingFormantPower), CF(amplificationVoix),
    CF(coeffF1), CF(coeffF2), CF(coeffF3), CF(coeffF4), CF(coeffF5), CF(coeffF6), CF(graveAigu), CF(clipping),
    CF(open_ratio),
};
#undef CF
#undef CS

// The older velocity values, only kept for the conversion at the end of a
// read.
float sCoeffVelociteWeak = -1, sCoeffVelociteStrong = -1, sEfficaciteVelocite = -1;

float &Flottant(ParamVoix *v, size_t position) { return *(float *)((char *)v + position); }
int16_t &Court(ParamVoix *v, size_t position) { return *(int16_t *)((char *)v + position); }

// Drops the fraction and saturates: 2.9 gives 2, -2.9 gives -2 and 40000 gives 32767. The range is
// tested first because converting an out-of-range float to an integer is undefined.
int16_t Tronque16(float x)
{
    // Written as a negated comparison so that NaN, which fails every comparison, also ends here
    // instead of reaching the cast.
    if (!(x > -32768.0f))
        return -32768;
    if (x > 32767.0f)
        return 32767;
    return (int16_t)x;
}

float Borne(float x, float bas, float haut)
{
    // Only NaN differs from itself. Without this test both comparisons below would be false and
    // NaN would pass through unchanged.
    if (!(x == x))
        return bas;
    return x < bas ? bas : x > haut ? haut : x;
}

// Values that come from files or scores stay within what the frame
// expression's tables and the synthesiser handle: jitters within the
// ±399-cent table, volume jitter and percentages within 0..100.
void BorneParamVoix(ParamVoix *v)
{
    v->F0_Jitter_max = Borne(v->F0_Jitter_max, 0, 399);
    v->F1_Jitter_max = Borne(v->F1_Jitter_max, 0, 399);
    v->F2_Jitter_max = Borne(v->F2_Jitter_max, 0, 399);
    v->volume_Jitter_max = Borne(v->volume_Jitter_max, 0, 100);
    v->F0_Jitter_vitesse = Borne(v->F0_Jitter_vitesse, 0, 100);
    v->F1_Jitter_vitesse = Borne(v->F1_Jitter_vitesse, 0, 100);
    v->F2_Jitter_vitesse = Borne(v->F2_Jitter_vitesse, 0, 100);
    v->volume_Jitter_vitesse = Borne(v->volume_Jitter_vitesse, 0, 100);
    v->F0_Vibrato_puissanceVibrato = Borne(v->F0_Vibrato_puissanceVibrato, 0, 399);
    v->F0_Drift_pourcentNoteStableMontee = Borne(v->F0_Drift_pourcentNoteStableMontee, 0, 100);
    v->F0_Drift_pourcentNoteStableDescente = Borne(v->F0_Drift_pourcentNoteStableDescente, 0, 100);
    // FinLecture must replace the negative "absent" marker before this runs, since the clamp would
    // turn -1 into 1 and hide it.
    v->open_ratio = Borne(v->open_ratio, 1, 99);
    v->clipping = Borne(v->clipping, 0, 100);
    v->amplificationVoix = Borne(v->amplificationVoix, 0, 10);
    v->decalageOctave = std::clamp<int16_t>(v->decalageOctave, -4, 4);
    v->decalageDemiTon = std::clamp<int16_t>(v->decalageDemiTon, -24, 24);
    // The key is read as a short and cast to a byte before it gets here, so 0 becomes 1, while -1
    // arrives as 255 and becomes 19.
    v->TailleChoeur = std::clamp<uint8_t>(v->TailleChoeur, 1, 19);
    // Forces a terminating zero whatever the source put in the last byte, so later string reads
    // stay inside the field.
    v->PhonemeSansParole[kTaillePhonemeSansParole - 1] = 0;
}

// Stores the value of one keyword in the record. An unknown keyword also returns true and leaves
// the record as it was; `fragments` decides whether nested fragment blocks are taken.
Boolean LitCle(const char *jeton, ParamVoix *v, Boolean fragments)
{
    for (const CleVoix &c : kCles)
        if (strcmp(jeton, c.cle) == 0) {
            if (c.court)
                Court(v, c.position) = ReadCfgShort();
            else
                Flottant(v, c.position) = ReadCfgFloat();
            return true;
        }
    // The two shifts are written as integers but read as floats, so a text holding 1.0 is accepted
    // as 1; BorneParamVoix narrows the range later.
    if (strcmp(jeton, "decalageOctave") == 0)
        v->decalageOctave = Tronque16(ReadCfgFloat());
    else if (strcmp(jeton, "decalageDemiTon") == 0)
        v->decalageDemiTon = Tronque16(ReadCfgFloat());
    else if (strcmp(jeton, "CoeffVelociteWeak") == 0)
        sCoeffVelociteWeak = ReadCfgFloat();
    else if (strcmp(jeton, "CoeffVelociteStrong") == 0)
        sCoeffVelociteStrong = ReadCfgFloat();
    else if (strcmp(jeton, "EfficaciteVelociteNotes") == 0)
        sEfficaciteVelocite = ReadCfgFloat();
    else if (strcmp(jeton, "DureeMinSilence") == 0)
        v->DureeMinSilence = ReadCfgShort();
    else if (strcmp(jeton, "TailleChoeur") == 0)
        v->TailleChoeur = (uint8_t)ReadCfgShort();
    else if (strcmp(jeton, "DephasageChoeur") == 0)
        v->DephasageChoeur = (uint8_t)ReadCfgShort();
    else if (strcmp(jeton, "PhonemeSansParole") == 0)
        ReadCfgString(v->PhonemeSansParole, kTaillePhonemeSansParole - 1);
    else if (strcmp(jeton, "Icone") == 0)
        ReadCfgHex(&v->valeurIcone, kTailleIcone);
    else if (fragments && strcmp(jeton, "DebutFragment") == 0) {
        // A fragment is a nested block with its own key handler. It is filled in a local record
        // first, so one that turns out unreadable never enters the voice's list.
        FragmentVoix f;
        DebutFragmentVoix(&f);
        // Set before the block is parsed, so it serves as the default when the block gives no step
        // length of its own.
        f.StepLength = 256;
        FindCfgKeywordCtx("FinFragment", LitCleFragmentVoix, &f);
        if (FragmentVoixLisible(&f)) {
            // The list handle is created with the first readable fragment; a voice without
            // fragments keeps whatever InitParamVoix left there.
            if (!v->fragments)
                v->fragments = NewHandleMem(0, kTagFragments);
            if (v->fragments)
                AjouteCopieFragment(&f, v->fragments);
        }
        // Runs whether or not the fragment was added, because the local record ends here and the
        // list works from the copy made above.
        LibereSpectresFragment(&f);
    }
    return true;
}

// Resets the record and plants -1 as "key not seen" in open_ratio and the older velocity values.
// FinLecture relies on these markers, so each read has to start here, or values from the previous
// voice would leak into the next.
void DebutLecture(ParamVoix *voix)
{
    InitParamVoix(voix);
    snprintf(voix->PhonemeSansParole, sizeof voix->PhonemeSansParole, "M");
    voix->open_ratio = -1.0f;
    sCoeffVelociteWeak = sCoeffVelociteStrong = sEfficaciteVelocite = -1.0f;
}

// Reads the blocks of the current stream; whether one was found.
Boolean LitBlocs(ParamVoix *voix)
{
    Boolean trouve = false;
    // Every block in the stream goes into the same record: a later block's plain values replace
    // earlier ones, while its fragments are added to the list.
    while (FindCfgKeyword("DebutParamVoix", nullptr)) {
        trouve = true;
        FindCfgKeywordCtx("FinParamVoix", LitCleParamVoix, voix);
    }
    return trouve;
}

void FinLecture(ParamVoix *voix)
{
    // A text without open_ratio gets one from the octave shift: -1 gives 90, 0 gives 60 and +1
    // gives 40. Clamping the shift afterwards cannot change its sign, so the choice holds.
    if (voix->open_ratio < 0)
        voix->open_ratio = voix->decalageOctave < 0 ? 90.0f : voix->decalageOctave == 0 ? 60.0f : 40.0f;
    // The presence of CoeffVelociteWeak marks an older text; the value read from
    // EfficaciteVelociteNotes then overrides RangeVelociteNotes, even if that key was read too.
    if (sCoeffVelociteWeak >= 0)
        voix->RangeVelociteNotes = sEfficaciteVelocite;
    BorneParamVoix(voix);
}

void Digest(ParamVoix *voix, uint8_t fragmentsSeuls, uint8_t icone, uint32_t digest[4])
{
    // Cleared first, so a null voice or a text that could not be built gives four zero words
    // rather than leftovers.
    memset(digest, 0, 4 * sizeof(uint32_t));
    Handle texte = voix ? EcritParamVoix(voix, fragmentsSeuls, icone) : nullptr;
    if (!texte)
        return;
    DigestTexteProtege(texte, digest);
    DisposeHandleMem(texte);
}

// The full path of a preset named as LitFichierParamVoix names it.
Boolean CheminPreset(const char *nom, char *chemin, size_t taille)
{
    // snprintf returns the length it needed without the terminating zero, so a result equal to
    // `taille` already means the path was cut, and the call reports failure.
    if (nom[0] == '/')
        return (size_t)snprintf(chemin, taille, "%s", nom) < taille;
    char dossier[kTeloMaxFolderPath + 16] = "";
    if (!GetNomCheminCourant(dossier))
        return false;
    return CheminComplet(dossier, nom, chemin, taille);
}

struct VoixPredefinie {
    int32_t instrument;
    const char *fichier;
};
// Paths are relative to the voices folder, which DoChargePredefVoix makes current before reading.
// The first match wins: 5210 gives "Classical/Soprano.prv".
const VoixPredefinie kVoixPredefinies[] = {
    {5201, "Default/Std voice.prv"},  {5210, "Classical/Soprano.prv"},   {5220, "Classical/Alto.prv"},
    {5230, "Classical/Tenor.prv"},    {5240, "Classical/Bass.prv"},      {5250, "Classical/Sopranino.prv"},
    {5260, "Modern/Lena Marsh.prv"},  {5270, "Modern/Oscar Vell.prv"},   {5271, "Modern/Ines Carrow.prv"},
    {5272, "Modern/Tom Haldane.prv"}, {5273, "Modern/Mira Solberg.prv"}, {5274, "Modern/Jules Ferrand.prv"},
};

// Gives -1 for a missing score, staff or instrument table and for an index out of bounds. No table
// entry has that number, so callers can pass the result straight to GetFichierVoixPredefinie.
int32_t InstrumentPortee(PartitionHdl partition, PorteeHdl portee)
{
    if (!partition || !portee || !(*partition)->instruments)
        return -1;
    const int16_t i = (*portee)->indexInstrument;
    if (i < 0 || i >= (*partition)->nbInstruments)
        return -1;
    return (*partition)->instruments[i].numeroSon;
}

} // namespace

// Builds the text in a new handle that the caller must dispose of, or returns null on failure.
// With `fragmentsSeuls` the block holds nothing but the fragments. On success the handle is still
// the current keyword target when the function returns.
Handle EcritParamVoix(ParamVoix *voix, uint8_t fragmentsSeuls, uint8_t avecIcone)
{
    if (!voix)
        return nullptr;
    Handle texte = NewHandleMem(0, kTagTexteVoix);
    if (!texte)
        return nullptr;
    SetCfgHandle(texte);
    // Once one write fails, `ok` skips all the following ones, and the partial text is thrown away
    // at the end.
    Boolean ok = WriteCfgBlockStart("DebutParamVoix");
    if (!fragmentsSeuls) {
        ok = ok && WriteCfgShort("decalageOctave", voix->decalageOctave);
        ok = ok && WriteCfgShort("decalageDemiTon", voix->decalageDemiTon);
        for (const CleVoix &c : kCles)
            ok = ok && (c.court ? WriteCfgShort(c.cle, Court(voix, c.position))
                                : WriteCfgFloat(c.cle, Flottant(voix, c.position)));
        if (avecIcone)
            ok = ok && WriteCfgHex("Icone", &voix->valeurIcone, kTailleIcone);
        ok = ok && WriteCfgShort("DureeMinSilence", voix->DureeMinSilence);
        char phoneme[kTaillePhonemeSansParole];
        snprintf(phoneme, sizeof phoneme, "%s", voix->PhonemeSansParole);
        ok = ok && WriteCfgString("PhonemeSansParole", phoneme);
        ok = ok && WriteCfgShort("TailleChoeur", (int16_t)(int8_t)voix->TailleChoeur);
        // Bytes above 127 are written as negative numbers, 200 as -56; the cast to uint8_t in
        // LitCle turns -56 back into 200.
        ok = ok && WriteCfgShort("DephasageChoeur", (int16_t)(int8_t)voix->DephasageChoeur);
    }
    const int32_t n = GetNbFragmentsListe(voix->fragments);
    for (int32_t i = 0; ok && i < n; i++) {
        // Copies the structure only, so the writer gets no pointer into the list's block; any data
        // the fragment points to is still shared with the voice.
        FragmentVoix copie = ((FragmentVoix *)*voix->fragments)[i];
        ok = EcritFragmentVoix(&copie);
    }
    ok = ok && WriteCfgBlockEnd("FinParamVoix");
    if (!ok) {
        // Deselected before disposal, so the keyword writer is not left aimed at a freed handle.
        SetCfgHandle(nullptr);
        DisposeHandleMem(texte);
        return nullptr;
    }
    return texte;
}

// Hashes the text as if the character after the first "Protege " were X, so texts differing only
// in that character get the same digest. The text is changed in place during the computation and
// then restored, so it must be writable.
void DigestTexteProtege(Handle texte, uint32_t digest[4])
{
    memset(digest, 0, 4 * sizeof(uint32_t));
    if (!texte || !*texte)
        return;
    const Size n = GetTailleHandle(texte);
    char *c = (char *)*texte;
    static const char kProtege[] = "Protege ";
    const Size l = (Size)sizeof kProtege - 1;
    Size position = -1;
    // The bounds demand the eight characters of the key, the one to mask and at least one more:
    // with n = 10 only i = 0 is tried, and a shorter text skips the loop.
    for (Size i = 0; i + l < n && i <= n - 10; i++)
        if (memcmp(c + i, kProtege, (size_t)l) == 0) {
            position = i + l;
            break;
        }
    char garde = 0;
    if (position >= 0 && position < n) {
        garde = c[position];
        c[position] = 'X';
    }
    TeloMD5Compute(c, (uint32_t)n, digest, kTeloMD5Words);
    if (position >= 0 && position < n)
        c[position] = garde;
}

// The three digests differ only in the parts of the text they cover. A new icon changes
// DigestParamVoixIcone but not this one, and DigestFragmentsParamVoix ignores every setting
// outside the fragments.
void DigestParamVoix(ParamVoix *voix, uint32_t digest[4]) { Digest(voix, 0, 0, digest); }
void DigestParamVoixIcone(ParamVoix *voix, uint32_t digest[4]) { Digest(voix, 0, 1, digest); }
void DigestFragmentsParamVoix(ParamVoix *voix, uint32_t digest[4]) { Digest(voix, 1, 0, digest); }

void EffaceDigestParamVoix(ParamVoix *voix)
{
    if (voix)
        memset(voix->empreinte, 0, sizeof voix->empreinte);
}

Boolean EcritFichierParamVoix(const char *nom, ParamVoix *voix)
{
    if (!nom || !voix)
        return false;
    // The text and its digest exist before the file is touched, so that a
    // voice that cannot be written leaves the old preset in place.
    Handle texte = EcritParamVoix(voix, 0, 1);
    // EcritParamVoix leaves its handle selected; it is released here because the handle is
    // disposed of further down.
    SetCfgHandle(nullptr);
    if (!texte)
        return false;
    uint32_t digest[4];
    DigestParamVoix(voix, digest);
    // The digest built and disposed of a second text, which had become the current target in its
    // turn.
    SetCfgHandle(nullptr);
    char ligne[64];
    // Five characters, the seven of the marker, 32 hex digits and the newline make 45, which fits
    // the buffer. The digest leaves out the icon although the text below includes it.
    snprintf(ligne, sizeof ligne, "#MD5 %s%08x%08x%08x%08x%c", kMarqueMD5Preset, digest[0], digest[1], digest[2],
             digest[3], '\n');
    char chemin[kLongueurCheminMax + 256];
    EcritureSure ecriture;
    // A path that cannot be built and a file that cannot be opened both give a null `f` and share
    // one error exit.
    FILE *f = CheminPreset(nom, chemin, sizeof chemin) ? OuvreEcritureSure(&ecriture, chemin) : nullptr;
    if (!f) {
        DisposeHandleMem(texte);
        Collapse("Can't open %s for writing. File already open?", nom);
        return false;
    }
    const size_t n = (size_t)GetTailleHandle(texte);
    Boolean ok = fwrite(ligne, 1, strlen(ligne), f) == strlen(ligne);
    ok = ok && fwrite(*texte, 1, n, f) == n;
    DisposeHandleMem(texte);
    // Called after a failed write as well, with `ok` passing on the outcome, so the write that was
    // opened is always concluded.
    if (!TermineEcritureSure(&ecriture, ok)) {
        Collapse("Can't write %s", nom);
        return false;
    }
    return true;
}

Boolean LitCleParamVoix(const char *jeton, void *voix) { return LitCle(jeton, (ParamVoix *)voix, true); }
// Same keys, but a DebutFragment keyword adds nothing to the record's fragment list.
Boolean LitCleParamVoixBase(const char *jeton, void *voix) { return LitCle(jeton, (ParamVoix *)voix, false); }

// The record is reset and completed even when the text is null or holds no block; the result tells
// whether a block was found.
Boolean LitParamVoixHandle(Handle texte, ParamVoix *voix)
{
    if (!voix)
        return false;
    DebutLecture(voix);
    Boolean trouve = false;
    if (texte && *texte) {
        // The previous target is put back afterwards, so a caller in the middle of its own keyword
        // text can go on with it.
        Handle avant = SetCfgHandle(texte);
        trouve = LitBlocs(voix);
        SetCfgHandle(avant);
    }
    FinLecture(voix);
    return trouve;
}

// Returns true once the file could be opened, whether or not it held a block. If it cannot be
// opened, the record is left untouched.
Boolean LitFichierParamVoix(const char *nom, ParamVoix *voix)
{
    if (!nom || !voix)
        return false;
    FILE *f = nom[0] == '/' ? fopen(nom, "rb") : OuvreFichierChemin(nom, "rb");
    if (!f)
        return false;
    DebutLecture(voix);
    FILE *avant = SetCfgFile(f);
    LitBlocs(voix);
    // Closes the current file, so it has to come before the previous one is selected again; the
    // other order would close the caller's file.
    CloseCfgFile();
    SetCfgFile(avant);
    FinLecture(voix);
    return true;
}

// Compares the digests stored in the records without recomputing them, so a match is only as
// current as `empreinte`. The first sung staff that matches is returned, leaving out `saufPortee`.
PorteeHdl ChercheVoixIdentique(PartitionHdl partition, PorteeHdl saufPortee, const uint32_t digest[4])
{
    if (!partition || !digest)
        return nullptr;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl p = (*partition)->portees[i];
        if (!p || p == saufPortee || !(*p)->chantee || !(*p)->reglagesVoix)
            continue;
        if (memcmp(((const ParamVoix *)*(*p)->reglagesVoix)->empreinte, digest, 4 * sizeof(uint32_t)) == 0)
            return p;
    }
    return nullptr;
}

// True as soon as one fragment has no tramesFormants; a null voice or an empty list gives false.
Boolean ParamVoixAFragmentsSpectraux(const ParamVoix *voix)
{
    const int32_t n = voix ? GetNbFragmentsListe(voix->fragments) : 0;
    for (int32_t i = 0; i < n; i++)
        if (!((const FragmentVoix *)*voix->fragments)[i].tramesFormants)
            return true;
    return false;
}

const char *GetFichierVoixPredefinie(int32_t instrument)
{
    for (const VoixPredefinie &v : kVoixPredefinies)
        if (v.instrument == instrument)
            return v.fichier;
    return nullptr;
}

void DoChargePredefVoix(PartitionHdl partition, PorteeHdl portee)
{
    // A null staff or score yields no file name, so this early return also guards the staff
    // accesses below.
    const char *fichier = GetFichierVoixPredefinie(InstrumentPortee(partition, portee));
    if (!fichier)
        return;
    // Paired with PopPath at the end; a return added between the two would leave the voices folder
    // current for the rest of the program.
    PushPath("");
    if (FixeDossierVoix() == noErr) {
        if (!(*portee)->reglagesVoix)
            (*portee)->reglagesVoix = NewHandleMemClear((Size)sizeof(ParamVoix), TELO_FOURCC('v', 'x', 'p', 'r'));
        else
            LibereFragmentsParamVoix((ParamVoix *)*(*portee)->reglagesVoix);
        if ((*portee)->reglagesVoix) {
            Handle h = (*portee)->reglagesVoix;
            // Locked because `*h` is used after a long read that allocates memory.
            HLock(h);
            ParamVoix lu;
            const Boolean ok = LitFichierParamVoix(fichier, &lu);
            // The byte copy hands the fragment list over to the staff's record, so `lu` must not
            // be released afterwards.
            if (ok)
                memcpy(*h, &lu, sizeof lu);
            HUnlock(h);
            if (ok)
                MarqueVoixPrepareePortee(portee);
            else {
                // The former settings are already partly released, so a failed read resets the
                // record rather than keeping them.
                InitParamVoix((ParamVoix *)*h);
                Collapse("DoChargePredefVoix: file '%s' not found", fichier);
            }
            InvalideChantPortee(portee);
        }
    }
    PopPath("");
}

// Reports whether the staff ends up with a record, not whether a preset was read: a missing file
// still gives true, with the initial settings.
Boolean ChargeVoixDefaut(PartitionHdl partition, PorteeHdl portee)
{
    if (!portee)
        return false;
    if (GetFichierVoixPredefinie(InstrumentPortee(partition, portee)))
        DoChargePredefVoix(partition, portee);
    // Covers staves whose instrument has no predefined voice, and also the case where the voices
    // folder could not be selected.
    if (!(*portee)->reglagesVoix)
        EnsureParamVoixPortee(portee);
    return (*portee)->reglagesVoix != nullptr;
}
