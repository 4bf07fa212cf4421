// Voice parameters of sung staves, their reshaped fragments and the singer
// block of the native score file.
#include "ParamVoix.h"

#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreRessources.h"
#include "CantolinRessources.h"
#include "CantolinVoixFichier.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "BreDossiers.h"
#include "CantolinLangues.h"
#include "ModeleLangues.h"
#include "CantolinPresets.h"
#include "Paths.h"
#include "ByteOrder.h"
#include "Digests.h"
#include "EntiersCompresses.h"
#include "Memory.h"
#include "Portees.h"
#include "TypesPortees.h"
#include "Preferences.h"

#include <math.h>
#include <string.h>

#include <string>

static const OSType kTagParamVoix = TELO_FOURCC('v', 'x', 'c', 'f');
static const OSType kTagParamVoixLu = TELO_FOURCC('v', 'x', 'p', 'r');
static const OSType kTagListeFragments = TELO_FOURCC('f', 'r', 'a', 'g');
static const OSType kTagDuplicataFragments = TELO_FOURCC('d', 'f', 'u', '1');
static const OSType kTagSpectres = TELO_FOURCC('s', 'p', 'e', 'c');
static const OSType kTagFragmentsVoix = TELO_FOURCC('f', 'p', 'h', 'c');
static const OSType kTagTemporaire = TELO_FOURCC('t', 'm', 'p', 'c');
static const OSType kTagDecompactage = TELO_FOURCC('d', 's', 't', 'd');

// File versions at which the singer block changed.
enum {
    kVersionBlocChant = 0x0730,
    kVersionVoix770 = 0x0770,
    kVersionListePartagee = 0x0850,
    kVersionPhoneme = 0x9630,
};

enum {
    kSansParamVoix = 2,       // flag byte of a staff without record
    kListeSuit = -1,          // shared-list item: the list follows
    kLongueurExtension = 6,   // defined bytes of the 23-byte extension
    kTailleExtension = 23,
    kExtensionSpectrale = 7,  // X written for spectral entries
    kPackingRice = 1,
    kStepLengthDefaut = 256,
    kIndexEtatPrepare = 15,   // voice-prepared byte in etatChant
};

static ParamVoix VoixDefaut;
// Set by InitChantDefaut alone, once the standard preset was read. While false, VoixDefaut may
// still hold usable built-in values, but staves of a score are not given a voice when they lack
// one.
static Boolean VoixDefautChargee = false;

// --- Fragments -------------------------------------------------------------

static Size TailleSpectres(const FragmentVoix *f)
{
    // An empty or negative dimension counts as no spectra. 20 spectra of 128 values take 10240
    // bytes.
    if (f->NbSpectre <= 0 || f->TailleSpectre <= 0)
        return 0;
    return (Size)f->NbSpectre * (Size)f->TailleSpectre * (Size)sizeof(float);
}

int32_t GetNbFragmentsListe(Handle liste)
{
    // The list stores no count; it follows from the handle's size, so resizing the handle is what
    // adds or removes fragments.
    return liste ? (int32_t)(GetTailleHandle(liste) / (Size)sizeof(FragmentVoix)) : 0;
}

void LibereSpectresFragment(FragmentVoix *fragment)
{
    // The pointer is cleared, so that a second release does nothing.
    if (fragment->spectres)
        DisposePtrMem((Ptr)fragment->spectres);
    fragment->spectres = nullptr;
}

// Gives a spectral fragment a zeroed block for the dimensions already set in it. The former
// pointer is overwritten, so it must be null or released. Returns false for a parametric fragment,
// for empty dimensions and when memory is short.
Boolean AlloueSpectresFragment(FragmentVoix *fragment)
{
    if (fragment->tramesFormants)
        return false;
    const Size taille = TailleSpectres(fragment);
    if (taille == 0)
        return false;
    fragment->spectres = (float *)NewPtrMemClear(taille, kTagSpectres);
    return fragment->spectres != nullptr;
}

// Copies the record, then gives the copy its own spectra. The destination is written in any case;
// false tells that memory ran out and its pointer is null.
Boolean CopieFragmentVoix(const FragmentVoix *source, FragmentVoix *destination)
{
    *destination = *source;
    if (source->tramesFormants || !source->spectres) {
        destination->spectres = nullptr;
        return true;
    }
    const Size taille = TailleSpectres(source);
    destination->spectres = taille ? (float *)NewPtrMem(taille, kTagSpectres) : nullptr;
    // A null block is a failure when there was something to copy, and a success for empty
    // dimensions.
    if (!destination->spectres)
        return taille == 0;
    memcpy(destination->spectres, source->spectres, (size_t)taille);
    return true;
}

int16_t AjouteCopieFragment(const FragmentVoix *fragment, Handle liste)
{
    if (!liste)
        return 0;
    const int32_t n = GetNbFragmentsListe(liste);
    RetailleHandle(liste, (Size)(n + 1) * (Size)sizeof(FragmentVoix));
    // Whether the resize worked is judged from the new count.
    if (GetNbFragmentsListe(liste) != n + 1)
        return 0;
    FragmentVoix copie;
    // The list already has room for the new entry; a failed copy shrinks it back, so that no
    // unfilled record stays at its end.
    if (!CopieFragmentVoix(fragment, &copie)) {
        RetailleHandle(liste, (Size)n * (Size)sizeof(FragmentVoix));
        return 0;
    }
    // The list's address is taken here, after the resize that may have moved it.
    memcpy(*liste + (Size)n * (Size)sizeof(FragmentVoix), &copie, sizeof copie);
    return 1;
}

// A duplicate of a list, each spectral fragment with its own spectra block;
// on memory failure it holds the fragments copied so far.
static Handle DupliqueListe(Handle liste, OSType tag)
{
    if (!liste)
        return nullptr;
    Handle copie = NewHandleMem(0, tag);
    if (!copie)
        return nullptr;
    const int32_t n = GetNbFragmentsListe(liste);
    for (int32_t i = 0; i < n; i++) {
        FragmentVoix f;
        memcpy(&f, *liste + (Size)i * (Size)sizeof(FragmentVoix), sizeof f);
        if (!AjouteCopieFragment(&f, copie))
            break;
    }
    return copie;
}

Handle DupliqueFragmentsParamVoix(const ParamVoix *voix)
{
    return DupliqueListe(voix->fragments, kTagDuplicataFragments);
}

// Releases the spectra before the list, as the pointers to them live in the list. A parametric
// fragment owns no block and is passed over.
void LibereListeFragments(Handle liste)
{
    if (!liste)
        return;
    const int32_t n = GetNbFragmentsListe(liste);
    for (int32_t i = 0; i < n; i++) {
        FragmentVoix *f = (FragmentVoix *)*liste + i;
        if (!f->tramesFormants)
            LibereSpectresFragment(f);
    }
    DisposeHandleMem(liste);
}

// Appends the record as it stands: its spectra pass to the base without a copy. Returns the new
// index, or -1, and then the caller still owns the spectra.
int32_t AjouteFragmentVoix(const FragmentVoix *fragment, BaseVoix *base)
{
    if (!base->fragments)
        base->fragments = NewHandleMem(0, kTagFragmentsVoix);
    if (!base->fragments)
        return -1;
    const int32_t n = GetNbFragmentsListe(base->fragments);
    if (!TeloAppendPtrToHandle(fragment, base->fragments, (Size)sizeof *fragment))
        return -1;
    return n;
}

// Lays the voice's own fragments over the base: one with a known identifier replaces the base's
// entry, another is added. The base gets deep copies, so the voice can be released independently.
void FusionneFragmentsDansVoix(const ParamVoix *voix, BaseVoix *base)
{
    if (!voix || !base || !voix->fragments)
        return;
    const int32_t n = GetNbFragmentsListe(voix->fragments);
    for (int32_t i = 0; i < n; i++) {
        const FragmentVoix source = ((const FragmentVoix *)*voix->fragments)[i];
        FragmentVoix copie;
        // A fragment that cannot be copied is left out and the others still go through.
        if (!CopieFragmentVoix(&source, &copie))
            continue;
        // This mark is how ReprendFragmentsModifies later finds the fragments to give back to the
        // voice.
        copie.modifie = 1;
        int32_t trouve = -1;
        for (int32_t k = 0; k < GetNbFragmentsListe(base->fragments) && trouve < 0; k++)
            if (strncmp(((FragmentVoix *)*base->fragments)[k].ID, source.ID, kTailleIdFragment) == 0)
                trouve = k;
        if (trouve >= 0) {
            // The replaced entry's spectra are released before the overwrite, which would lose
            // their address.
            FragmentVoix *entree = (FragmentVoix *)*base->fragments + trouve;
            if (!entree->tramesFormants)
                LibereSpectresFragment(entree);
            *entree = copie;
        } else if (AjouteFragmentVoix(&copie, base) < 0)
            LibereSpectresFragment(&copie);
    }
    // Sorted once at the end: replacements may change weights, and additions were put last.
    TrieFragments(base);
}

// Frees the spectra of the list, its handle locked during the walk (the
// earlier lock state restored), then the list.
static void LibereListeVerrouillee(Handle liste)
{
    if (!liste)
        return;
    const SignedByte etat = HGetState(liste);
    HLock(liste);
    const int32_t n = GetNbFragmentsListe(liste);
    for (int32_t i = 0; i < n; i++) {
        FragmentVoix *f = (FragmentVoix *)*liste + i;
        if (!f->tramesFormants)
            LibereSpectresFragment(f);
    }
    HSetState(liste, etat);
    DisposeHandleMem(liste);
}

// The handle is cleared after the release, so calling this again, or on a voice without a list,
// does nothing.
void LibereFragmentsParamVoix(ParamVoix *voix)
{
    LibereListeVerrouillee(voix->fragments);
    voix->fragments = nullptr;
}

void VideFragmentsParamVoix(ParamVoix *voix)
{
    LibereListeVerrouillee(voix->fragments);
}

int32_t GetNbFragmentsVoix(const BaseVoix *base)
{
    return base ? GetNbFragmentsListe(base->fragments) : 0;
}

// 1 tells that the fragment is of the spectral kind, even when it held no block.
int16_t LibereSpectresFragmentSpectral(FragmentVoix *fragment)
{
    if (fragment->tramesFormants)
        return 0;
    LibereSpectresFragment(fragment);
    return 1;
}

// The counterpart of FusionneFragmentsDansVoix: rebuilds the voice's list from the fragments
// marked as modified in the base, as deep copies.
void ReprendFragmentsModifies(const BaseVoix *base, ParamVoix *voix)
{
    if (!base || !voix)
        return;
    // The old list goes before the rebuild. The new one is made at the first modified fragment, so
    // a base without any leaves the voice with a null list.
    if (voix->fragments || !base->fragments)
        LibereFragmentsParamVoix(voix);
    const int32_t n = GetNbFragmentsListe(base->fragments);
    for (int32_t i = 0; i < n; i++) {
        const FragmentVoix f = ((const FragmentVoix *)*base->fragments)[i];
        if (!f.modifie)
            continue;
        if (!voix->fragments)
            voix->fragments = NewHandleMem(0, kTagListeFragments);
        // When memory runs out the voice keeps the fragments copied so far.
        if (!voix->fragments || !AjouteCopieFragment(&f, voix->fragments))
            break;
    }
}

// The staff's record, its handle locked around the call.
template <typename F> static void SurVoixPortee(PorteeHdl portee, F f)
{
    // The lock keeps the record's address valid while f allocates or releases fragments. A staff
    // without a record is passed over silently.
    Handle h = portee ? (*portee)->reglagesVoix : nullptr;
    if (!h)
        return;
    const SignedByte etat = HGetState(h);
    HLock(h);
    f((ParamVoix *)*h);
    HSetState(h, etat);
}

void FusionneFragmentsPortee(PorteeHdl portee, BaseVoix *base)
{
    SurVoixPortee(portee, [&](ParamVoix *voix) { FusionneFragmentsDansVoix(voix, base); });
}

void ReprendFragmentsModifiesPortee(PorteeHdl portee, const BaseVoix *base)
{
    SurVoixPortee(portee, [&](ParamVoix *voix) { ReprendFragmentsModifies(base, voix); });
}

// Brings the spectra to whole numbers, which the integer packing needs to lose nothing more.
// Halves go up: 2.5 becomes 3 and -2.5 becomes -2.
void ArrondiSpectres(FragmentVoix *fragment)
{
    if (fragment->tramesFormants || !fragment->spectres)
        return;
    const Size n = TailleSpectres(fragment) / (Size)sizeof(float);
    for (Size i = 0; i < n; i++) {
        const double x = fragment->spectres[i];
        // A NaN fails this comparison as well and is left as it is.
        if (fabs(x) < 4503599627370496.0) // 2^52: larger values are whole already
            fragment->spectres[i] = (float)floor(x + 0.5);
    }
}

// Float to 32-bit integer by truncation, saturating instead of overflowing
// (at -INT32_MAX, the lowest value the signed rice mapping can code).
static int32_t Tronque(double x)
{
    // A NaN differs from itself; it becomes 0, since its conversion to an integer is undefined.
    if (!(x == x))
        return 0;
    if (x >= 2147483647.0)
        return INT32_MAX;
    if (x <= -2147483647.0)
        return -INT32_MAX;
    return (int32_t)x;
}

// Takes over `bloc`: it is released whether or not the append worked. A null block, the sign of a
// failed compression, gives false.
static Boolean AjouteBloc(Handle resultat, Handle bloc)
{
    if (!bloc)
        return false;
    const Boolean ok = TeloAppendPtrToHandle(*bloc, resultat, GetTailleHandle(bloc));
    DisposeHandleMem(bloc);
    return ok;
}

// Packs the spectra as small differences. The first spectrum is coded as steps from value to
// value; each later value as its gap from left + above - above left. With 10 12 above and 11 14
// below, the second row codes 1, then 14 - (11 + 12 - 10) = 1. The fragment's own values are
// rounded on the way.
Handle CompacteSpectres(FragmentVoix *fragment)
{
    ArrondiSpectres(fragment);
    const int32_t lignes = fragment->NbSpectre > 0 ? fragment->NbSpectre : 0;
    const int32_t colonnes = fragment->TailleSpectre > 0 ? fragment->TailleSpectre : 0;
    const float *v = fragment->spectres;
    const int32_t nbValeurs = v ? lignes * colonnes : 0;
    // At least one element is asked for, so that a null result can mean nothing but lack of
    // memory.
    int32_t *d = (int32_t *)NewPtrMem((Size)(nbValeurs > 0 ? nbValeurs : 1) * (Size)sizeof(int32_t), kTagTemporaire);
    if (!d)
        return nullptr;
    const int32_t premiere = v ? colonnes : 0;
    for (int32_t c = 0; c < premiere; c++)
        d[c] = Tronque(c == 0 ? (double)v[0] : (double)v[c] - (double)v[c - 1]);
    Handle resultat = NewHandleMem(0, TELO_FOURCC('r', 'i', 'c', 'e'));
    // The first spectrum has a block of its own, written even when it is empty. The second block
    // exists from two spectra on, the same condition under which DecompacteSpectres looks for it.
    Boolean ok = resultat && AjouteBloc(resultat, CompresseEntiers(d, premiere, true));
    if (ok && v && lignes >= 2) {
        int32_t k = 0;
        for (int32_t r = 1; r < lignes; r++)
            for (int32_t c = 0; c < colonnes; c++) {
                const float *l = v + (Size)r * colonnes, *h = v + (Size)(r - 1) * colonnes;
                if (c == 0) {
                    d[k++] = Tronque((double)l[0] - (double)h[0]);
                } else {
                    // The prediction goes through Tronque on both sides. The reader must compute
                    // it in the same way from the same whole values, or the error would spread to
                    // the rest of the spectra.
                    const int32_t p = Tronque((double)l[c - 1] + (double)h[c] - (double)h[c - 1]);
                    d[k++] = Tronque((double)l[c] - (double)p);
                }
            }
        ok = AjouteBloc(resultat, CompresseEntiers(d, k, true));
    }
    DisposePtrMem((Ptr)d);
    if (!ok) {
        DisposeHandleMem(resultat);
        return nullptr;
    }
    return resultat;
}

// The bytes of one rice block at `octets` (count field included), checked
// against the `taille` bytes available; 0 when it does not fit.
static Size TailleBlocRice(const uint8_t *octets, Size taille)
{
    if (taille < 4)
        return 0;
    // The block starts with its length in four big-endian bytes, not counted in it: a length of 20
    // makes a block of 24. The sum is done in 64 bits, so a huge length cannot wrap to a small
    // one.
    const uint64_t n = BE32(octets);
    if (n + 4 > (uint64_t)taille)
        return 0;
    return (Size)(n + 4);
}

// Undoes CompacteSpectres into the block that AlloueSpectresFragment made for the same dimensions.
// Empty dimensions succeed without a look at the bytes; a missing block, or bytes too short for
// it, gives false.
Boolean DecompacteSpectres(const uint8_t *octets, Size taille, FragmentVoix *fragment)
{
    const int32_t lignes = fragment->NbSpectre > 0 ? fragment->NbSpectre : 0;
    const int32_t colonnes = fragment->TailleSpectre > 0 ? fragment->TailleSpectre : 0;
    if (colonnes == 0 || lignes == 0)
        return true;
    float *v = fragment->spectres;
    if (!v)
        return false;
    int32_t *d = (int32_t *)NewPtrMem((Size)lignes * colonnes * (Size)sizeof(int32_t), kTagDecompactage);
    if (!d)
        return false;
    const Size a = TailleBlocRice(octets, taille);
    Boolean ok = a > 0 && DecompresseEntiers(octets + 4, a - 4, d, colonnes, true);
    if (ok) {
        float somme = 0;
        // A running sum restores the first spectrum: 10, 2, -1 gives 10, 12, 11.
        for (int32_t c = 0; c < colonnes; c++)
            v[c] = somme = (c == 0 ? (float)d[0] : somme + (float)d[c]);
    }
    if (ok && lignes >= 2) {
        // The second block starts where the first one ends; TailleBlocRice has checked that `a`
        // lies within the data.
        const Size b = TailleBlocRice(octets + a, taille - a);
        const int32_t n = (lignes - 1) * colonnes;
        ok = b > 0 && DecompresseEntiers(octets + a + 4, b - 4, d, n, true);
        // Rows from top to bottom and values from left to right, because each prediction needs the
        // neighbours already restored. A failed decompression ends the loop before the differences
        // are used.
        for (int32_t r = 1; ok && r < lignes; r++)
            for (int32_t c = 0; c < colonnes; c++) {
                float *l = v + (Size)r * colonnes;
                const float *h = v + (Size)(r - 1) * colonnes;
                const int32_t e = d[(r - 1) * colonnes + c];
                if (c == 0)
                    l[0] = h[0] + (float)e;
                else
                    l[c] = (float)Tronque((double)l[c - 1] + (double)h[c] - (double)h[c - 1]) + (float)e;
            }
    }
    DisposePtrMem((Ptr)d);
    return ok;
}

// --- Default voice and records ---------------------------------------------

static void ValeursIntegrees(ParamVoix *v)
{
    // Clears the fragment handle without releasing it, so a record that owns a list must give it
    // up first.
    memset(v, 0, sizeof *v);
    v->timeShiftMax = 15.0f;
    v->PitchAttaque = -0.3f;
    v->RangeVelociteNotes = 16.0f;
    v->F0_Jitter_vitesse = 10.0f;
    v->F1_Jitter_vitesse = 7.0f;
    v->F2_Jitter_vitesse = 6.4f;
    v->volume_Jitter_vitesse = 2.2f;
    v->F0_Drift_pourcentNoteStableMontee = 90.0f;
    v->F0_Drift_pourcentNoteStableDescente = 5.0f;
    v->F0_Drift_maxDuree = 750.0f;
    v->F0_Drift_minDuree = 70.0f;
    v->enveloppe_coeff_max = 60.0f;
    v->enveloppe_coeff_consonne = 50.0f;
    v->enveloppe_coeff_sustain = 50.0f;
    v->enveloppe_coeff_weak = 40.0f;
    v->enveloppe_attaque_consonne = 10.0f;
    v->enveloppe_attaque_voyelle = 20.0f;
    v->enveloppe_chute = 30.0f;
    v->enveloppe_relache = 30.0f;
    v->F0_Vibrato_freqMinVibrato = 6.0f;
    v->F0_Vibrato_ratioVibratoFrequence = 120.0f;
    v->F0_Vibrato_delaiAvantVibrato = 370.0f;
    v->F0_Vibrato_dureeMonteeVibrato = 670.0f;
    v->F0_Vibrato_puissanceVibrato = 33.0f;
    v->F0_Vibrato_ratioPuissanceFrequenceVibrato = 120.0f;
    v->amplificationVoix = 1.99f;
    v->coeffF1 = v->coeffF2 = v->coeffF3 = v->coeffF4 = v->coeffF5 = v->coeffF6 = 1.0f;
    v->open_ratio = 90.0f;
    v->DureeMinSilence = 10;
    v->TailleChoeur = 1;
    v->DephasageChoeur = 30;
    v->valeurTrame = 100;
}

static Boolean VoixDefautPreparee = false;

static void PrepareVoixDefaut(void)
{
    // Done once, so that later calls do not wipe a preset or a voice set since.
    if (!VoixDefautPreparee) {
        ValeursIntegrees(&VoixDefaut);
        VoixDefautPreparee = true;
    }
}

// The singer files this program needs at least.
static const char kVersionRessourcesChant[] = "2.6.0";

static const char kVoixDefautFichier[] = ":Default:Std voice.prv";

// The preset read into the default voice from the user's "Voices" folder,
// else from the installation's voice folder.
static Boolean LitVoixDefaut(const char *nom)
{
    // Changes the current folder, so both callers hold a DossierGarde around it. The user's folder
    // comes first: a preset of the same name there takes the place of the installed one.
    if (FixeDossier(kDosVoixUtilisateur) == noErr && LitFichierParamVoix(nom, &VoixDefaut))
        return true;
    return FixeDossierVoix() == noErr && LitFichierParamVoix(nom, &VoixDefaut);
}

// Replaces the values of the default voice from a preset, leaving VoixDefautChargee as it is.
Boolean ChargeVoixDefautFichier(const char *nom)
{
    if (!nom || !nom[0])
        return false;
    PrepareVoixDefaut();
    DossierGarde garde;
    return LitVoixDefaut(nom);
}

// Starts the singer: languages, built-in values, then the standard preset when the singer files
// can be opened. The languages come first because the language model loaded at the end is laid out
// by them. The inner block ends the DossierGarde before that model is loaded.
void InitChantDefaut(void)
{
    {
        DossierGarde garde;
        ChargeLangues();
        // Must precede ValeursIntegrees, which would zero the handle of a list still allocated.
        LibereFragmentsParamVoix(&VoixDefaut);
        ValeursIntegrees(&VoixDefaut);
        VoixDefautPreparee = true;
        VoixDefautChargee = false;
        // Without the singer files (reported by their opening) singing stays
        // unavailable; they are not looked for while singing is switched off.
        if (!GetCantolinActif() || !OuvreRessourcesCantolin(false)) {
            // Switches the preference itself off, so later tests of it find singing inactive.
            Prefs.CantolinActivate = 0;
        } else {
            char version[64];
            GetVersionCantolin(version, sizeof version);
            // Older singer files bring a warning and are used all the same.
            if (CompareVersions(version, kVersionRessourcesChant) < 0) {
                // The warning names the version needed where its text has
                // "%s"; the text is shown as it is, never used as a format.
                std::string texte = GetChaineCantolin(kChaineVersionCantolin);
                // The first mark is replaced; a text without one gets the version appended.
                const size_t marque = texte.find("%s");
                if (marque != std::string::npos)
                    texte.replace(marque, 2, kVersionRessourcesChant);
                else
                    texte += std::string(texte.empty() ? "" : " ") + kVersionRessourcesChant;
                Avertissement(nullptr, true, "%s", texte.c_str());
            }
            VoixDefautChargee = LitVoixDefaut(kVoixDefautFichier);
            FermeRessourcesCantolin();
        }
    }
    // Runs whether or not the singer files were found, since it depends on the languages loaded
    // above.
    LoadBayesLanguage();
}

Boolean IsVoixDefautChargee(void)
{
    return VoixDefautChargee;
}

// Gives the destination a list and spectra of its own. A list it held before is not released, so
// the caller does that first.
void CopieParamVoix(const ParamVoix *source, ParamVoix *destination)
{
    // Copying a record onto itself would replace its list by a duplicate and lose the original.
    if (source == destination)
        return;
    *destination = *source;
    destination->fragments = DupliqueListe(source->fragments, kTagListeFragments);
}

void SetParamVoixDefaut(const ParamVoix *source)
{
    PrepareVoixDefaut();
    // The old list is released after the copy, so that a separate source record holding the same
    // handle can still be read.
    Handle ancienne = VoixDefaut.fragments;
    VoixDefaut.fragments = nullptr;
    CopieParamVoix(source, &VoixDefaut);
    LibereListeFragments(ancienne);
}

// The record receives its own copy of the default list, to be released with
// LibereFragmentsParamVoix unless it is handed on to a staff. What the record held before is
// overwritten.
void InitParamVoix(ParamVoix *destination)
{
    PrepareVoixDefaut();
    CopieParamVoix(&VoixDefaut, destination);
}

// Returns the address inside the staff's handle, so it must be fetched again after anything that
// may move or replace the record. A handle too short for a record counts as none.
static ParamVoix *VoixPortee(PorteeHdl portee)
{
    Handle h = portee ? (*portee)->reglagesVoix : nullptr;
    if (!h || GetTailleHandle(h) < (Size)sizeof(ParamVoix))
        return nullptr;
    return (ParamVoix *)*h;
}

Handle DupliqueParamVoixPortee(PorteeHdl portee)
{
    const ParamVoix *source = VoixPortee(portee);
    if (!source)
        return nullptr;
    Handle copie = NewHandleMem((Size)sizeof(ParamVoix), kTagParamVoix);
    if (!copie)
        return nullptr;
    // Read again through the staff, because the allocation just made may have moved the record.
    ParamVoix v = *VoixPortee(portee);
    v.fragments = DupliqueListe(v.fragments, kTagListeFragments);
    // A list that could not be duplicated at all fails the whole copy, rather than giving a voice
    // that has silently lost its fragments.
    if (VoixPortee(portee)->fragments && !v.fragments) {
        DisposeHandleMem(copie);
        return nullptr;
    }
    memcpy(*copie, &v, sizeof v);
    return copie;
}

// Releases from the inside out: spectra, list, record. The staff is then as if it never had a
// voice, and EnsureParamVoixPortee can make a new one.
void LibereParamVoixPortee(PorteeHdl portee)
{
    if (!portee || !(*portee)->reglagesVoix)
        return;
    ParamVoix *v = VoixPortee(portee);
    if (v)
        LibereFragmentsParamVoix(v);
    DisposeHandleMem((*portee)->reglagesVoix);
    (*portee)->reglagesVoix = nullptr;
}

// The voice is prepared in a local record and then moved into the handle. The list goes with it,
// which is why the local one is not released.
static Handle NouvelleVoix(OSType tag)
{
    Handle h = NewHandleMemClear((Size)sizeof(ParamVoix), tag);
    if (!h)
        return nullptr;
    ParamVoix v;
    InitParamVoix(&v);
    memcpy(*h, &v, sizeof v);
    return h;
}

void EnsureParamVoixPortee(PorteeHdl portee)
{
    // A staff that is not sung or already has a voice is left alone, so this can be called as
    // often as needed.
    if (!IsPorteeChantee(portee) || (*portee)->reglagesVoix)
        return;
    (*portee)->chantee = 1;
    Handle voix = NouvelleVoix(kTagParamVoix);
    if (!voix)
        return;
    (*portee)->reglagesVoix = voix;
    (*portee)->etatChant[kIndexEtatPrepare] = 1;
    // A Gregorian staff sings with the Gregorian preset of the installation.
    if ((*portee)->type == kPorteeGregorienne && VoixDefautChargee) {
        DossierGarde garde;
        // Without the voice folder the staff keeps the default voice just given to it.
        if (FixeDossierVoix() != noErr)
            return;
        HLock(voix);
        ParamVoix *v = (ParamVoix *)*voix;
        // The default's fragments are released before the preset is read over the record. If the
        // read fails, the record is filled from the default voice again.
        LibereFragmentsParamVoix(v);
        if (!LitFichierParamVoix(":Classical:Gregorian.prv", v))
            InitParamVoix(v);
        HUnlock(voix);
    }
}

// The staff's record, made first when the staff has none.
static ParamVoix *VoixImagePortee(PorteeHdl portee)
{
    if (!portee)
        return nullptr;
    // The accessors below go through here, so even reading an image or a label rectangle can
    // create the voice of a sung staff.
    EnsureParamVoixPortee(portee);
    return VoixPortee(portee);
}

uint8_t *GetPixelsImageChanteur(PorteeHdl portee)
{
    // The address returned lies inside the staff's record and is good only while that record stays
    // where it is.
    ParamVoix *v = VoixImagePortee(portee);
    return v ? v->masqueIcone : nullptr;
}

uint8_t *GetPaletteImageChanteur(PorteeHdl portee)
{
    ParamVoix *v = VoixImagePortee(portee);
    return v ? v->imageIcone : nullptr;
}

void SetRectEtiquetteChanteur(PorteeHdl portee, const Rect *r)
{
    // A null rectangle stops here, before a record would be created for it.
    if (ParamVoix *v = r ? VoixImagePortee(portee) : nullptr)
        v->rectPalette = *r;
}

Rect GetRectEtiquetteChanteur(PorteeHdl portee)
{
    const ParamVoix *v = VoixImagePortee(portee);
    return v ? v->rectPalette : Rect{0, 0, 0, 0};
}

// True once the staff has a voice that the score's preparation should leave as it is;
// LitChantPortee clears the mark when it lends the default voice to a staff.
Boolean EstVoixPrepareePortee(PorteeHdl portee)
{
    return portee && (*portee)->etatChant[kIndexEtatPrepare] != 0;
}

void MarqueVoixPrepareePortee(PorteeHdl portee)
{
    if (portee)
        (*portee)->etatChant[kIndexEtatPrepare] = 1;
}

void PrepareChantPortee(PorteeHdl portee)
{
    EnsureParamVoixPortee(portee);
}

int16_t ChargeChanteurPortee(int16_t mode, const char *nom1, const char *nom2, int16_t valeur)
{
    (void)mode;
    (void)nom1;
    (void)nom2;
    (void)valeur;
    // The text staff speaks with the singer: its files must be there (looked
    // for quietly, a score being read) and the singer started once.
    if (!GetCantolinActif())
        return 0;
    // Opening the files first, quietly, tells whether they exist. They are closed again because
    // InitChantDefaut opens them itself, and its own opening would report their absence.
    if (!VoixDefautChargee) {
        if (!OuvreRessourcesCantolin(true))
            return 0;
        FermeRessourcesCantolin();
        InitChantDefaut();
    }
    return VoixDefautChargee ? 1 : 0;
}

// The digest that identifies a fragment list: MD5 over every stored field of
// each fragment and its spectra, so that equal lists share one copy in score
// files.
static void EmpreinteParamVoix(const ParamVoix *voix, uint32_t empreinte[4])
{
    // Four zeros mean "no digest", which is also the result when the MD5 cannot start.
    // EcritChantPortee computes it anew when it finds them.
    memset(empreinte, 0, 4 * sizeof(uint32_t));
    TeloMD5Context *md5 = TeloMD5Start();
    if (!md5)
        return;
    const int32_t n = GetNbFragmentsListe(voix->fragments);
    for (int32_t i = 0; i < n; i++) {
        FragmentVoix f;
        memcpy(&f, *voix->fragments + (Size)i * (Size)sizeof(FragmentVoix), sizeof f);
        // The spectra's address and octetEcriture are cleared in the copy, since they may differ
        // between lists of equal content. The spectra are then added by value.
        const float *spectres = f.spectres;
        f.spectres = nullptr;
        f.octetEcriture = 0;
        TeloMD5AddBlock(md5, &f, (uint32_t)sizeof f);
        if (!f.tramesFormants && spectres)
            TeloMD5AddBlock(md5, spectres, (uint32_t)TailleSpectres(&f));
    }
    TeloMD5End(md5, empreinte, kTeloMD5Words);
}

static Boolean EmpreinteNulle(const uint32_t e[4])
{
    return (e[0] | e[1] | e[2] | e[3]) == 0;
}

// The first other sung staff of the score whose record has this digest.
static PorteeHdl ChercheParamVoixIdentique(PartitionHdl partition, PorteeHdl portee, const uint32_t empreinte[4])
{
    // Searches in staff order, so the lowest index with this digest is found. Staves without
    // fragments are no candidates, having no list to share.
    for (int16_t i = 0; partition && i < (*partition)->nbPortees; i++) {
        PorteeHdl autre = GetPortee(partition, i);
        if (autre == portee || !IsPorteeChantee(autre))
            continue;
        const ParamVoix *v = VoixPortee(autre);
        if (v && GetNbFragmentsListe(v->fragments) > 0 && memcmp(v->empreinte, empreinte, sizeof v->empreinte) == 0)
            return autre;
    }
    return nullptr;
}

// --- Singer block ------------------------------------------------------------

static void EcritFloats(const float *valeurs, int n)
{
    // Callers pass the address of the first of several neighbouring fields, so the order of the
    // float fields in ParamVoix is part of the file format.
    for (int i = 0; i < n; i++)
        WriteFloat(valeurs[i]);
}

static float LitF32(void)
{
    // The bits are moved as they are; a conversion of the integer would give another number.
    const uint32_t bits = LitU32();
    float f;
    memcpy(&f, &bits, sizeof f);
    return f;
}

static void LitFloats(float *valeurs, int n)
{
    for (int i = 0; i < n; i++)
        valeurs[i] = LitF32();
}

// Writes the fields in the order in which LitFragment reads them; the two must change together. A
// parametric fragment ends after its values, a spectral one goes on with its transitions, its
// extension and the packed spectra.
static void EcritFragment(FragmentVoix *f)
{
    WriteString(f->ID);
    WriteString(f->Nom);
    WriteLong(f->Poids);
    WriteFloat(f->Duree);
    WriteShort((uint16_t)f->TypeFrag);
    if (f->tramesFormants) {
        WriteCar(1);
        EcritFloats(f->trames, kValeursTramesFormants);
        return;
    }
    WriteCar(0);
    WriteShort((uint16_t)f->BeginTrans);
    WriteShort((uint16_t)f->EndTrans);
    WriteShort((uint16_t)f->NoiseRatio);
    WriteFloat(f->PowerStart);
    WriteFloat(f->PowerMax);
    // The number of bytes up to the spectra's dimensions: StepLength 2, CloseLips 4 and the
    // packing 1, that is 7.
    WriteShort(kExtensionSpectrale);
    WriteShort((uint16_t)f->StepLength);
    WriteFloat(f->CloseLips);
    WriteCar(kPackingRice);
    WriteShort((uint16_t)f->NbSpectre);
    WriteShort((uint16_t)f->TailleSpectre);
    Handle paquet = CompacteSpectres(f);
    const uint32_t longueur = paquet ? (uint32_t)GetTailleHandle(paquet) : 0;
    WriteLong(longueur);
    // The packed bytes go out with the LZW coding off, and the mode found is put back. LitFragment
    // switches it at the same two places.
    const uint8_t lzw = SetModeLZW(0);
    if (longueur)
        WriteBlock(*paquet, (int32_t)longueur);
    SetModeLZW(lzw);
    DisposeHandleMem(paquet);
    // The length of a closing extension, here empty; the reader skips as many bytes as it
    // announces.
    WriteShort(0);
}

void EcritChantPortee(PorteeHdl portee)
{
    const uint16_t version = VersionEcriture;
    Portee *p = *portee;
    ParamVoix *v = VoixPortee(portee);
    // A staff without a record is written as this single byte, on which LitChantPortee may give it
    // the default voice.
    if (!v) {
        WriteCar(kSansParamVoix);
        return;
    }
    WriteCar(p->chantee);
    // A staff that is not sung ends after its flag, although it has a record; the reader stops at
    // the same point.
    if (!IsPorteeChantee(portee))
        return;
    WriteShort((uint16_t)p->volumeChant);
    WriteShort((uint16_t)p->stereoChant);
    WriteShort((uint16_t)p->langueChanteur);
    // Kept in seven bits: -3 is written as 125, and DecalageDemiTonLu takes 128 off again.
    WriteCar((uint8_t)(v->decalageDemiTon & 127));
    WriteCar((uint8_t)v->decalageOctave);
    WriteFloat(v->timeShiftMax);
    if (version < kVersionVoix770) {
        // Two floats that the reader of these versions skips as eight bytes.
        WriteFloat(0);
        WriteFloat(0);
    }
    // Each call covers a run of fields beginning with the one named, and LitChantPortee reads the
    // same runs in the same order.
    EcritFloats(&v->PitchAttaque, 4);
    EcritFloats(&v->F1_Jitter_max, 2);
    EcritFloats(&v->F2_Jitter_max, 2);
    EcritFloats(&v->volume_Jitter_max, 2);
    EcritFloats(&v->F0_Drift_pourcentNoteStableMontee, 4);
    // Older versions hold four envelope values, which the reader passes over as 16 bytes.
    if (version < kVersionVoix770)
        EcritFloats(&v->enveloppe_coeff_max, 4);
    else
        EcritFloats(&v->enveloppe_coeff_max, 8);
    EcritFloats(&v->F0_Vibrato_freqMinVibrato, 6);
    WriteFloat(v->amplificationVoix);
    EcritFloats(&v->coeffF1, 6);
    WriteFloat(v->graveAigu);
    if (version >= kVersionVoix770) {
        WriteFloat(v->open_ratio);
        WriteFloat(v->clipping);
    }
    WriteShort((uint16_t)v->valeurIcone);
    WriteBlock(v->masqueIcone, kTailleMasqueIcone);
    WriteBlock(v->imageIcone, kTailleImageIcone);
    WriteShort((uint16_t)v->DureeMinSilence);
    WriteCar(v->TailleChoeur);
    WriteCar(v->DephasageChoeur);
    if (version >= kVersionPhoneme)
        WriteString(v->PhonemeSansParole);
    WriteLong(0);
    WriteCar(kLongueurExtension);
    uint8_t extension[kTailleExtension] = {};
    // Three 16-bit values, high byte first: 300 is stored as 1, 44. The other bytes of the
    // extension stay 0.
    const int16_t formant[3] = {v->SingingFormantDureeMontee, v->SingingFormantSharpness, v->SingingFormantPower};
    for (int i = 0; i < 3; i++) {
        extension[2 * i] = (uint8_t)((uint16_t)formant[i] >> 8);
        extension[2 * i + 1] = (uint8_t)formant[i];
    }
    WriteBlock(extension, kTailleExtension);

    const int32_t nb = GetNbFragmentsListe(v->fragments);
    // The count is a signed 16-bit value; the loops below stop at the same limit, so that count
    // and entries agree.
    WriteShort((uint16_t)(nb > INT16_MAX ? INT16_MAX : nb));
    if (nb <= 0)
        return;
    if (version >= kVersionListePartagee) {
        if (EmpreinteNulle(v->empreinte)) {
            uint32_t e[4];
            EmpreinteParamVoix(v, e);
            // The record's address is fetched again before the digest is stored in it.
            v = VoixPortee(portee);
            memcpy(v->empreinte, e, sizeof e);
        }
        PorteeHdl autre = ChercheParamVoixIdentique((*portee)->partition, portee, v->empreinte);
        // A reference must point to an earlier staff, since the reader copies the list from a
        // staff it has already read. Staff 3 may refer to staff 1; the first staff with a given
        // list writes it out.
        if (autre && (*autre)->index < (*portee)->index) {
            WriteShort((uint16_t)(*autre)->index);
        } else {
            WriteShort((uint16_t)kListeSuit);
            autre = nullptr;
        }
        if (!autre)
            for (int32_t i = 0; i < nb && i < INT16_MAX; i++)
                EcritFragment((FragmentVoix *)*VoixPortee(portee)->fragments + i);
        // The digest values follow both forms, the list and the reference, and the reader takes
        // them in both cases.
        for (int i = 0; i < 4; i++)
            WriteShort((uint16_t)VoixPortee(portee)->empreinte[i]);
        return;
    }
    // Versions before the shared lists carry neither reference nor digest, just the entries.
    for (int32_t i = 0; i < nb && i < INT16_MAX; i++)
        EcritFragment((FragmentVoix *)*VoixPortee(portee)->fragments + i);
}

static Boolean LitChaineBornee(char *buffer, int32_t taille)
{
    // A string that does not fit also raises the shared end-of-data state, so that later
    // DonneesEpuisees tests see it.
    if (!ReadString(buffer, taille) || DonneesEpuisees()) {
        SignaleDonneesEpuisees();
        return false;
    }
    return true;
}

// Reads one fragment entry into `f` (zeroed, modified mark set); false when
// the data end or a size cannot be right. The spectra block, if any, belongs
// to `f` even on failure.
static Boolean LitFragment(FragmentVoix *f, uint16_t version)
{
    // Zeroed first, so that the spectra pointer is null and the caller can release the fragment
    // after any failure.
    memset(f, 0, sizeof *f);
    f->modifie = 1;
    f->StepLength = kStepLengthDefaut;
    if (!LitChaineBornee(f->ID, kTailleIdFragment) || !LitChaineBornee(f->Nom, kTailleNomFragment))
        return false;
    f->Poids = LitI32();
    f->Duree = LitF32();
    f->TypeFrag = LitI16();
    // Files before version 0x0770 have no kind byte: their fragments are all parametric.
    f->tramesFormants = version >= kVersionVoix770 ? (LitU8() != 0) : 1;
    if (f->tramesFormants) {
        if (!NombreTientDansFichier(kValeursTramesFormants, 4))
            return false;
        LitFloats(f->trames, kValeursTramesFormants);
        return !DonneesEpuisees();
    }
    f->BeginTrans = (int16_t)LitI16();
    f->EndTrans = (int16_t)LitI16();
    f->NoiseRatio = (int16_t)LitI16();
    f->PowerStart = LitF32();
    f->PowerMax = LitF32();
    // The length in bytes of what precedes the dimensions. 3 means StepLength and CloseLips as one
    // byte; from 7 on, CloseLips is a float followed by the packing byte, and the excess is
    // skipped. A length of 10 leaves 3 bytes to skip.
    const int32_t x = LitI16();
    int32_t mode = 0;
    if (x <= 1) {
        SauteOctets(x);
    } else {
        f->StepLength = (int16_t)LitI16();
        int32_t reste = x - 2;
        if (x == 3) {
            f->CloseLips = (float)LitU8();
            reste = 0;
        } else if (x >= 7) {
            f->CloseLips = LitF32();
            mode = LitU8();
            reste = x - 7;
        }
        // 4 to 6: never written; the bytes after StepLength are skipped.
        SauteOctets(reste);
    }
    f->NbSpectre = (int16_t)LitI16();
    f->TailleSpectre = (int16_t)LitI16();
    if (DonneesEpuisees())
        return false;
    if (f->NbSpectre < 0 || f->TailleSpectre < 0) {
        SignaleDonneesEpuisees();
        return false;
    }
    // In 64 bits, as the product of two 16-bit dimensions is multiplied again below for sizes in
    // bytes.
    const int64_t nbValeurs = (int64_t)f->NbSpectre * f->TailleSpectre;
    Boolean memoire = false;
    if (mode == 0) {
        // Plain f32 values: read them before sizing the block on them.
        if (!NombreTientDansFichier(nbValeurs, 4))
            return false;
        if (nbValeurs > 0) {
            Handle brut = LitDonneesHandle((uint32_t)(nbValeurs * 4), kTagDecompactage, nullptr, 0, &memoire);
            const Boolean ok = brut && AlloueSpectresFragment(f);
            for (int64_t i = 0; ok && i < nbValeurs; i++) {
                // Stored as big-endian bits, moved into the float without conversion.
                const uint32_t bits = BE32((const uint8_t *)*brut + 4 * i);
                memcpy(&f->spectres[i], &bits, sizeof bits);
            }
            DisposeHandleMem(brut);
            if (!ok) {
                SignaleDonneesEpuisees();
                return false;
            }
            ArrondiSpectres(f);
        }
    } else {
        const uint32_t longueur = LitU32();
        if (DonneesEpuisees())
            return false;
        // The packed bytes are stored outside the file's LZW coding. Every
        // packed value takes at least two bits, so the block size bounds
        // the spectra a fragment can announce.
        const uint8_t lzw = SetModeLZW(0);
        // Two bits per value make at most four values per byte, with 8 added as margin: 100 packed
        // bytes allow up to 408 values. The test comes before any allocation based on the
        // dimensions.
        Boolean ok = NombreTientDansFichier(longueur, 1) && nbValeurs <= 4 * (int64_t)longueur + 8;
        if (ok && mode == kPackingRice) {
            Handle paquet = LitDonneesHandle(longueur, kTagDecompactage, nullptr, 0, &memoire);
            // The spectra block must exist before the unpacking, which writes into it; empty
            // dimensions need none.
            ok = paquet && (nbValeurs == 0 || AlloueSpectresFragment(f)) &&
                 DecompacteSpectres((const uint8_t *)*paquet, GetTailleHandle(paquet), f);
            DisposeHandleMem(paquet);
        } else if (ok) {
            // An unknown packing: its bytes are skipped, the spectra stay 0.
            SauteOctets(longueur);
            ok = nbValeurs == 0 || AlloueSpectresFragment(f);
        }
        // Put back before the failure return, or the rest of the file would be read in the wrong
        // mode.
        SetModeLZW(lzw);
        if (!ok) {
            SignaleDonneesEpuisees();
            return false;
        }
    }
    SauteOctets(LitI16());
    return !DonneesEpuisees();
}

static Handle LitListeFragmentsPartition(int32_t nb, uint16_t version)
{
    // Each entry holds at least its two string lengths, Poids, Duree, TypeFrag.
    if (!NombreTientDansFichier(nb, 12))
        return nullptr;
    Handle liste = NewHandleMemClear(0, kTagListeFragments);
    if (!liste) {
        SignaleDonneesEpuisees();
        return nullptr;
    }
    for (int32_t i = 0; i < nb; i++) {
        FragmentVoix f;
        const Boolean ok = LitFragment(&f, version);
        if (!ok || !AjouteEnregistrementHandle(liste, i, &f, (Size)sizeof f)) {
            // The entry that failed is not in the list, so its spectra are released apart. The
            // list is then cut to its i finished entries before LibereListeFragments walks it.
            LibereSpectresFragment(&f);
            TermineEnregistrementsHandle(liste, i, (Size)sizeof f);
            LibereListeFragments(liste);
            SignaleDonneesEpuisees();
            return nullptr;
        }
    }
    // Sets the handle to exactly nb entries, because the fragment count is derived from its size.
    TermineEnregistrementsHandle(liste, nb, (Size)sizeof(FragmentVoix));
    return liste;
}

// Reads the seven-bit signed value: 12 stays 12, 125 becomes -3. A byte with its top bit set is
// outside that range and gives 0.
static int16_t DecalageDemiTonLu(int32_t octet)
{
    if (octet & 0x80)
        return 0;
    if (octet & 0x40)
        return (int16_t)(octet - 128);
    return (int16_t)octet;
}

// The default language 0, or one of the registered singer languages.
static Boolean LangueChanteurExiste(int32_t langue)
{
    return langue == 0 || (langue > 0 && langue <= UINT16_MAX && LangueExiste((uint16_t)langue) != 0);
}

// Reads the block into a local voice and gives it to the staff at the very end. On a failure the
// local list is released and the sung flag restored, so the staff keeps the voice it had.
void LitChantPortee(PorteeHdl portee)
{
    const uint16_t version = VersionLecture;
    const int32_t drapeau = LitU8();
    if (DonneesEpuisees())
        return;
    if (drapeau == kSansParamVoix) {
        // The voice given here is not the score's own: it is left for the
        // preparation of the score to fit to the staff's range (a Gregorian
        // staff keeps the Gregorian voice made for it).
        if (IsVoixDefautChargee() && IsPorteeChantee(portee) && !(*portee)->reglagesVoix) {
            EnsureParamVoixPortee(portee);
            if ((*portee)->type != kPorteeGregorienne)
                (*portee)->etatChant[kIndexEtatPrepare] = 0;
        }
        return;
    }
    // IsPorteeChantee is asked with the new flag in place; the old one is kept for the failure
    // paths.
    const uint8_t ancienDrapeau = (*portee)->chantee;
    (*portee)->chantee = (uint8_t)drapeau;
    if (!IsPorteeChantee(portee))
        return;

    ParamVoix v;
    // Starting from the default voice gives a value to the fields that the file's version does not
    // carry.
    InitParamVoix(&v);
    const int16_t volume = (int16_t)LitI16();
    int16_t stereo = (int16_t)LitI16();
    // Held to 0 to 127 whatever the file says.
    stereo = stereo < 0 ? 0 : (stereo > 127 ? 127 : stereo);
    int32_t langue = LitI16();
    if (!LangueChanteurExiste(langue))
        langue = 0;
    v.decalageDemiTon = DecalageDemiTonLu(LitU8());
    // The byte is read as signed: 0xFF gives -1.
    v.decalageOctave = (int16_t)(int8_t)LitU8();
    v.timeShiftMax = LitF32();
    if (version < kVersionVoix770)
        SauteOctets(8);
    LitFloats(&v.PitchAttaque, 4);
    LitFloats(&v.F1_Jitter_max, 2);
    LitFloats(&v.F2_Jitter_max, 2);
    LitFloats(&v.volume_Jitter_max, 2);
    LitFloats(&v.F0_Drift_pourcentNoteStableMontee, 4);
    // The old envelope values are passed over, and the eight fields keep those of the default
    // voice.
    if (version < kVersionVoix770)
        SauteOctets(16);
    else
        LitFloats(&v.enveloppe_coeff_max, 8);
    LitFloats(&v.F0_Vibrato_freqMinVibrato, 6);
    v.amplificationVoix = LitF32();
    LitFloats(&v.coeffF1, 6);
    v.graveAigu = LitF32();
    if (version >= kVersionVoix770) {
        v.open_ratio = LitF32();
        v.clipping = LitF32();
    } else {
        // Older files do not store this ratio, so it is derived from the octave shift: -1 gives
        // 90, 0 gives 60 and 1 gives 40.
        v.open_ratio = v.decalageOctave < 0 ? 90.0f : (v.decalageOctave == 0 ? 60.0f : 40.0f);
    }
    v.valeurIcone = (int16_t)LitI16();
    LitOctets(v.masqueIcone, kTailleMasqueIcone);
    LitOctets(v.imageIcone, kTailleImageIcone);
    v.DureeMinSilence = (int16_t)LitI16();
    v.TailleChoeur = (uint8_t)LitU8();
    v.DephasageChoeur = (uint8_t)LitU8();
    v.PhonemeSansParole[0] = 0;
    if (version >= kVersionPhoneme && !LitChaineBornee(v.PhonemeSansParole, kTaillePhonemeSansParole)) {
        LibereFragmentsParamVoix(&v);
        (*portee)->chantee = ancienDrapeau;
        return;
    }
    v.reserve = LitU32();
    const int32_t longueurExtension = LitU8();
    uint8_t extension[kTailleExtension];
    // The 23 bytes are consumed whatever the announced length, to keep the position right. The
    // three values are used when at least six bytes are announced; otherwise those of the default
    // voice stay.
    LitOctets(extension, kTailleExtension);
    if (longueurExtension > 5) {
        v.SingingFormantDureeMontee = (int16_t)(extension[0] << 8 | extension[1]);
        v.SingingFormantSharpness = (int16_t)(extension[2] << 8 | extension[3]);
        v.SingingFormantPower = (int16_t)(extension[4] << 8 | extension[5]);
    }
    uint8_t chantee = (uint8_t)drapeau;
    // A choir of no voices marks a record that cannot be used: the default voice takes its place
    // and the staff will not be sung. Reading goes on, since the fragment list that follows must
    // still be consumed.
    if (v.TailleChoeur == 0) {
        LibereFragmentsParamVoix(&v);
        InitParamVoix(&v);
        chantee = 0;
    }
    const int32_t nb = LitI16();
    // With a count of 0 the voice keeps the list it got from the default voice; a negative count
    // is treated as damaged data.
    if (!DonneesEpuisees() && nb > 0) {
        // The record starts from the default voice, whose list this block
        // replaces.
        LibereFragmentsParamVoix(&v);
        // Files from before the shared lists have no such item and keep this value, so their
        // entries are read directly.
        int32_t partagee = kListeSuit;
        if (version >= kVersionListePartagee)
            partagee = LitI16();
        if (partagee >= 0) {
            // A reference to this staff or a later one is not followed, as that staff has no list
            // read yet; the voice is then left without fragments.
            if (partagee < (*portee)->index) {
                const ParamVoix *autre = VoixPortee(GetPortee((*portee)->partition, (int16_t)partagee));
                if (autre && autre->fragments) {
                    // A copy and not the same handle, because each staff releases its own list.
                    v.fragments = DupliqueListe(autre->fragments, kTagListeFragments);
                    if (!v.fragments)
                        SignaleDonneesEpuisees();
                }
            }
        } else if (!DonneesEpuisees()) {
            v.fragments = LitListeFragmentsPartition(nb, version);
        }
        if (version >= kVersionListePartagee)
            for (int i = 0; i < 4; i++)
                v.empreinte[i] = (uint32_t)(int32_t)LitI16();
    } else if (nb < 0) {
        SignaleDonneesEpuisees();
    }
    // Failures in the reading above, the fragment list included, are caught here through the
    // shared end-of-data state, as is a lack of memory for the record.
    Handle h = DonneesEpuisees() ? nullptr : NewHandleMem((Size)sizeof(ParamVoix), kTagParamVoixLu);
    if (!h) {
        LibereFragmentsParamVoix(&v);
        (*portee)->chantee = ancienDrapeau;
        SignaleDonneesEpuisees();
        return;
    }
    memcpy(*h, &v, sizeof v);
    // The staff's former record is released now that the new one is complete; the list inside `v`
    // belongs to the new handle from here on.
    LibereParamVoixPortee(portee);
    Portee *p = *portee;
    p->reglagesVoix = h;
    p->chantee = chantee;
    p->volumeChant = volume;
    p->stereoChant = stereo;
    p->langueChanteur = langue;
    // Marks the voice as the score's own, unlike the default voice lent to a staff without a
    // record.
    p->etatChant[kIndexEtatPrepare] = 1;
}

void LitParamVoixPortee(PorteeHdl portee)
{
    LitChantPortee(portee);
}

void EcritParamVoixPortee(PorteeHdl portee)
{
    EcritChantPortee(portee);
}
