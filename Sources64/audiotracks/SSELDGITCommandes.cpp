// The Process and Edit commands of the sample-set page. The current sample
// is the edit table's host-order record of the current slot (8-bit frames
// unsigned around 128, 16-bit signed); the page's loop, start position,
// fraction and selection live in the edition's state. A command that
// changes the data rewrites the record's contents in place, so the handle
// the edit table holds stays the same.
#include "SSELDGITCommandes.h"

#include "AlsaEntreePCM.h"
#include "BreAlertes.h"
#include "BreCurseurs.h"
#include "BreDemandes.h"
#include "BreDialoguesFichiers.h"
#include "BreDriverSortie.h"
#include "BreItems.h"
#include "BreNoyauxSample.h"
#include "CompatAccessors.h"
#include "InstrumentUtilisateur.h"
#include "Memory.h"
#include "MenuItems.h"
#include "Paths.h"
#include "SSELDGITVue.h"
#include "SCVTDGIT.h"
#include "SINSTRUM.h"
#include "SSELDGIT.h"
#include "SSELDGITFichiers.h"
#include "Scrap.h"
#include "TemplatesSon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

// Items of the sample-set page.
enum {
    // Dialog item numbers. 32, 37, 38 and 49 are the same items as kItemPageBoucle,
    // kItemPageTaux2, kItemPageTaux3 and kItemPageFormat in SSELDGIT.h, so a renumbering has to be
    // made in both places.
    kItemBoucle = 32,
    kItemRate2 = 37,
    kItemRate3 = 38,
    kItemVue = 41,
    kItemPropre = 49,
    kItemMenuEdition = 50
};

// A command here that shows the busy cursor puts the normal one back before it returns, so no
// early return may be added between the two calls.
enum { kCurseurOccupe = 39, kCurseurNormal = 40 };

const OSType kTypeSAMP = TELO_FOURCC('S', 'A', 'M', 'P');
const OSType kTypeDATA = TELO_FOURCC('D', 'A', 'T', 'A');
const OSType kTypeInstrument = TELO_FOURCC('S', 'u', 's', 'r');
const OSType kTagPresse = TELO_FOURCC('s', 'c', 'r', 'p');
const OSType kTagNouveau = TELO_FOURCC('n', 's', 'm', 'p');
const OSType kTagInstrument = TELO_FOURCC('i', 'm', 'u', 'i');
// In Hz. FaitCopie converts to this rate, and positions found in the copy are scaled back by it;
// PackSampleRate turns it into the form a record's header holds.
const uint32_t kFrequenceTravail = 44100;
const int32_t kFramesNouvelEnsemble = 10;
const int32_t kNumeroFichierDefaut = 3;
// The largest rate a clipboard sample is resampled to (in Hz).
const double kFrequenceMaxCollage = 16777215.0;

// Remembered for the life of the program.
int16_t sPourcentNiveau = 100;
// Like the level percentage, written back when the dialog is accepted, so a cancelled one leaves
// the last accepted value.
int16_t sPourcentEcho = 20;
// The text that goes with an instrument file: edited in place when saving, replaced when a file
// has been read, and reached from outside through TexteFichierInstrument.
char sTexteInstrument[kTailleNomMui] = "";
int16_t sNumeroInstrument = kNumeroFichierDefaut;

// A reference to the one shared state, so a write through it is seen by the whole page. Its
// `ensemble` is null when no edition is under way and has to be tested before use.
EtatEditionSamples &Etat() { return *GetEtatEditionSamples(); }

// The test to make before reading a header: the handle, its block and at least the fixed part of a
// record must be there. A record of no frames passes.
bool EstEchantillon(Handle h)
{
    return h && *h && GetTailleHandle(h) >= kSurplusEchantillonDgit;
}

// Looked up at each call, because a command that sorts the table can put another handle in the
// current slot. Null outside an edition.
Handle Courant() { return EchantillonEdition(Etat().courant); }

// A frame is one value; any depth other than 8 is counted as two bytes.
int32_t OctetsFrame(const EchantillonDgit &e) { return e.nbBits == 8 ? 1 : 2; }

// Frames the record really holds: its count, cut to its bytes.
int32_t Frames(Handle h)
{
    if (!EstEchantillon(h))
        return 0;
    const EchantillonDgit e = LitEnteteEchantillon(h);
    const int64_t place = (GetTailleHandle(h) - kSurplusEchantillonDgit) / OctetsFrame(e);
    // Compared in 64 bits so that a huge unsigned count cannot turn negative. A 16-bit record that
    // claims 1000 frames but has 600 bytes of data answers 300.
    return (int32_t)std::min<int64_t>(e.longueur, place);
}

// Points inside the handle's block, so it must be taken again after RetailleHandle, which may move
// the block.
uint8_t *Donnees(Handle h) { return (uint8_t *)*h + kEnteteEchantillonDgit; }
int16_t *Mots(Handle h) { return (int16_t *)(void *)Donnees(h); }

// Cuts toward zero, then saturates instead of wrapping: -1.9 gives -1 and 40000.7 gives 32767.
int32_t Limite16(double v)
{
    return (int32_t)std::max(-32768.0, std::min(32767.0, std::trunc(v)));
}

// The value given must already have its 128 offset added back; the bounds are those of the stored
// byte, not of the signal.
uint8_t Limite8(double v)
{
    return (uint8_t)std::max(0.0, std::min(255.0, std::trunc(v)));
}

// Changes the count and leaves the block's size alone. When shrinking, call it before
// RetailleHandle, when growing, after, so that the count does not exceed the bytes present in
// between.
void FixeLongueur(Handle h, int32_t frames)
{
    EchantillonDgit e = LitEnteteEchantillon(h);
    e.longueur = (uint32_t)frames;
    EcritEnteteEchantillon(h, e);
}

// The loop fields of the record, the end without its fraction byte.
void EcritBoucle(Handle h, uint32_t debut, uint32_t fin)
{
    EchantillonDgit e = LitEnteteEchantillon(h);
    e.debutBoucle = (int32_t)debut;
    // Keeps the low 24 bits, so the largest end is 16777215; the top byte is the place of the loop
    // fraction, which MemoriseChampsSample stores.
    e.finBoucle = fin & 0xFFFFFF;
    EcritEnteteEchantillon(h, e);
}

// The record becomes `source`'s contents; false (and nothing changed) when
// it cannot grow.
bool RemplaceContenu(Handle h, Handle source)
{
    const Size taille = GetTailleHandle(source);
    RetailleHandle(h, taille);
    // Both the error and the size obtained are checked before the copy, since a memcpy into a
    // block that did not grow would run past its end.
    if (MemError() != noErr || GetTailleHandle(h) != taille)
        return false;
    memcpy(*h, *source, (size_t)taille);
    return true;
}

// The pre-rendered forms of the set are dropped: the driver makes them
// again from the samples when it next loads the instrument.
void OubliePreRendus(Instrument *ins)
{
    if (!ins)
        return;
    // Starts at 1: table 0 is kTableJouable, which FinEditionSamples rebuilds from the edit table.
    // The entries are set to null after being freed so that a second call does not free them
    // again.
    for (int32_t t = 1; t < 4; t++)
        for (int32_t k = 0; k < kNbZonesInstrument; k++) {
            DisposeHandleMem(ins->modele.echantillons[t][k]);
            ins->modele.echantillons[t][k] = nullptr;
        }
    ins->sonCharge = 0;
}

// The commands may run without a dialog; the redraw is then skipped and the data is changed all
// the same.
void Redessine(DialogPtr dialogue, int16_t item)
{
    if (dialogue)
        RedessineItem(dialogue, item);
}

// Marks the waveform's rectangle as needing a redraw instead of drawing it at once.
void InvalideVue(DialogPtr dialogue)
{
    if (dialogue)
        CarboniseInvalRectDialog(dialogue, &GetVueSample()->rect);
}

// To be called after the number of frames changes. The maximum is computed first because the
// position is then cut to it: a position of 500 with a new maximum of 300 becomes 300.
void MajAscenseur()
{
    VueSample *v = GetVueSample();
    v->maxAscenseur = MaxAscenseurVue();
    v->ascenseur = std::max(0, std::min(v->ascenseur, v->maxAscenseur));
}

// The range of the frame-by-frame commands: the selection, or the whole
// sample without one; within the frames.
void Etendue(Handle h, int32_t *debut, int32_t *fin)
{
    // The two ends may be stored in either order, hence the min and max. Ends of 800 and 200 in a
    // sample of 500 frames give 200 to 500.
    const int32_t n = Frames(h);
    int32_t a = std::min(Etat().selectionDebut, Etat().selectionFin);
    int32_t b = std::max(Etat().selectionDebut, Etat().selectionFin);
    // Tested before the ends are cut to the frames, so a selection lying wholly past the end gives
    // an empty range and not the whole sample: 600 to 700 in 500 frames gives 500 to 500.
    if (a == b) {
        a = 0;
        b = n;
    }
    *debut = std::max(0, std::min(a, n));
    *fin = std::max(*debut, std::min(b, n));
}

// The selection in order and within the frames (empty: debut == fin).
void Selection(Handle h, int32_t *debut, int32_t *fin)
{
    // Unlike Etendue, an empty selection stays empty here. Copy, cut and trim then do nothing, and
    // a paste takes the place as its insertion point.
    const int32_t n = Frames(h);
    *debut = std::max(0, std::min(std::min(Etat().selectionDebut, Etat().selectionFin), n));
    *fin = std::max(*debut, std::min(std::max(Etat().selectionDebut, Etat().selectionFin), n));
}

// Process arithmetic ---------------------------------------------------------

void Niveau(Handle h, int32_t pourcent)
{
    // Works on the whole sample, whatever the selection. 100 percent leaves the data as it is.
    const EchantillonDgit e = LitEnteteEchantillon(h);
    const int32_t n = Frames(h);
    const float g = (float)pourcent * 0.01f;
    // 8-bit frames rest at 128, so the offset is taken off before the gain and put back after it.
    // At 50 percent a byte of 200 becomes 72 * 0.5 + 128 = 164; at 200 percent it would be 272 and
    // is held at 255.
    if (e.nbBits == 8) {
        uint8_t *x = Donnees(h);
        for (int32_t i = 0; i < n; i++)
            x[i] = Limite8(((double)x[i] - 128.0) * (double)g + 128.0);
    } else {
        int16_t *x = Mots(h);
        for (int32_t i = 0; i < n; i++)
            x[i] = (int16_t)Limite16((float)x[i] * g);
    }
}

void Renverse(Handle h, int32_t debut, int32_t fin)
{
    const int32_t n = fin - debut;
    const EchantillonDgit e = LitEnteteEchantillon(h);
    // Swaps inward from both ends, `fin` being one past the last frame. For 10 to 15 it swaps 10
    // with 14 and 11 with 13; frame 12, in the middle, stays.
    for (int32_t i = 0; i < n / 2; i++) {
        if (e.nbBits == 8)
            std::swap(Donnees(h)[debut + i], Donnees(h)[fin - 1 - i]);
        else
            std::swap(Mots(h)[debut + i], Mots(h)[fin - 1 - i]);
    }
}

void Echo(Handle h, int32_t debut, int32_t fin, int32_t niveau)
{
    // The delay is a tenth of the range, so its length in time follows the selection.
    const int32_t n = fin - debut, d = n / 10;
    const EchantillonDgit e = LitEnteteEchantillon(h);
    // Runs forward in place, so a source frame may already hold an echo and the repeats feed on
    // each other: with level 20 and 1000 frames, a lone 10000 at frame 0 gives 2000 at frame 100,
    // then 400 at frame 200. Stopping at n - d keeps the writes inside the range.
    for (int32_t i = 0; i < n - d; i++) {
        if (e.nbBits == 8) {
            uint8_t *y = Donnees(h) + debut;
            // The offset is taken off the source frame alone; the target keeps its own, so the sum
            // is centred on 128 as before. A source of 178 at level 20 adds 10.
            y[i + d] = Limite8(((double)y[i] - 128.0) * ((double)niveau * 0.01) + (double)y[i + d]);
        } else {
            int16_t *y = Mots(h) + debut;
            const float produit = (float)y[i] * (float)niveau;
            y[i + d] = (int16_t)Limite16((double)produit * 0.01 + (double)y[i + d]);
        }
    }
}

void Fondu(Handle h, int32_t debut, int32_t fin, bool entree)
{
    const int32_t n = fin - debut;
    const EchantillonDgit e = LitEnteteEchantillon(h);
    for (int32_t i = 0; i < n; i++) {
        // The silent end reaches exactly 0 while the loud end stops one step short of full gain.
        // With n = 4, a fade in uses 0, 0.25, 0.5, 0.75 and a fade out the same values backwards.
        // An empty range does not enter the loop, so there is no division by zero.
        const float g = (float)(entree ? i : n - 1 - i) / (float)n;
        if (e.nbBits == 8) {
            uint8_t &x = Donnees(h)[debut + i];
            x = Limite8(((float)x - 128.0f) * g + 128.0f);
        } else {
            int16_t &x = Mots(h)[debut + i];
            x = (int16_t)Limite16((float)x * g);
        }
    }
}

// Takes the mean of the range and subtracts it from each frame, which centres the wave without
// changing its shape except where a frame reaches a limit.
void RetireDecalage(Handle h, int32_t debut, int32_t fin)
{
    const int32_t n = fin - debut;
    if (n <= 0)
        return;
    const EchantillonDgit e = LitEnteteEchantillon(h);
    double somme = 0;
    for (int32_t i = debut; i < fin; i++)
        somme += e.nbBits == 8 ? (double)Donnees(h)[i] : (double)Mots(h)[i];
    // The mean is cut to a whole number, so an offset smaller than one step in a 16-bit sample is
    // left as it is.
    const int32_t m = (int32_t)std::trunc(somme / n);
    for (int32_t i = debut; i < fin; i++) {
        // The 8-bit mean was taken on raw bytes, so what has to go is its distance from 128: a
        // mean of 131 lowers each frame by 3.
        if (e.nbBits == 8)
            Donnees(h)[i] = Limite8((double)Donnees(h)[i] - (m - 128));
        else
            Mots(h)[i] = (int16_t)Limite16((double)Mots(h)[i] - m);
    }
}

// The peak of the whole sample as a fraction of full scale.
float Crete(Handle h)
{
    const EchantillonDgit e = LitEnteteEchantillon(h);
    const int32_t n = Frames(h);
    // Absolute values are taken in 32 bits, where -32768 has a positive counterpart; a 16-bit
    // frame of that value gives exactly 1.0. An empty or silent sample gives 0, which callers must
    // test before dividing by the peak.
    int32_t m = 0;
    for (int32_t i = 0; i < n; i++)
        m = std::max(m, e.nbBits == 8 ? std::abs((int32_t)Donnees(h)[i] - 128) : std::abs((int32_t)Mots(h)[i]));
    return e.nbBits == 8 ? (float)m / 128.0f : (float)m / 32768.0f;
}

// The same arithmetic as Niveau with a plain factor in place of a percentage: the normalise
// commands get it by dividing the wanted level by Crete's answer.
void Multiplie(Handle h, double f)
{
    const EchantillonDgit e = LitEnteteEchantillon(h);
    const int32_t n = Frames(h);
    for (int32_t i = 0; i < n; i++) {
        if (e.nbBits == 8)
            Donnees(h)[i] = Limite8(((double)Donnees(h)[i] - 128.0) * f + 128.0);
        else
            Mots(h)[i] = (int16_t)Limite16((double)Mots(h)[i] * f);
    }
}

// Callers put a starting value in `valeur` and use the result when this answers true; false is
// taken as a cancelled dialog.
bool DemandePourcent(int16_t potard, int16_t *valeur)
{
    return DialogueValeurCurseur(potard, valeur, true, nullptr);
}

// The working copy of the sample at 16 bits and 44100 Hz, with the
// selection in its frames.
struct Copie {
    Handle h = nullptr;
    int32_t debut = 0, fin = 0;
    uint32_t frequence = 0; // the sample's own, in Hz
    // Frees the copy on whatever way the function using it returns. The struct owns `h`, so it
    // must be passed by pointer: a second struct with the same handle would free it twice.
    ~Copie() { DisposeHandleMem(h); }
};

// Leaves the sample itself untouched. The caller has to bring results back, either as positions
// scaled to the sample's rate or through RecopieSampleTraite.
bool FaitCopie(Handle sample, Copie *c)
{
    const EchantillonDgit e = LitEnteteEchantillon(sample);
    c->frequence = UnpackSampleRate(e.frequence);
    // A rate of 0 would be the divisor of the selection's scaling below.
    if (c->frequence == 0)
        return false;
    c->h = CvtBuffDugit(sample, 16, PackSampleRate(kFrequenceTravail), 0);
    if (!c->h)
        return false;
    // A selection start of 11025 in a 22050 Hz sample becomes frame 22050 of the copy.
    c->debut = (int32_t)((float)Etat().selectionDebut * (float)kFrequenceTravail / (float)c->frequence);
    c->fin = (int32_t)((float)Etat().selectionFin * (float)kFrequenceTravail / (float)c->frequence);
    // Within the copy's frames, whatever the rounding of its length.
    const int32_t n = Frames(c->h);
    c->debut = std::max(0, std::min(c->debut, n));
    c->fin = std::max(0, std::min(c->fin, n));
    return true;
}

// Searches in the working copy, then stores the loop in three places: the page's loop box with the
// zone's flag, the edition's state, and the record. When no loop is found none of them changes.
void ChercheBoucleSample(DialogPtr dialogue, Handle h)
{
    // The marks are drawn once with the old loop in place and once at the end with the current
    // one. A way out has to make the second call too, as the memory failure below does.
    DessineMarquesBoucle(dialogue);
    Copie c;
    if (!FaitCopie(h, &c)) {
        Collapse("Pas assez de place memoire");
        DessineMarquesBoucle(dialogue);
        return;
    }
    int32_t debut = 0, fin = 0;
    if (ChercheBoucle(c.h, c.debut, c.fin, &debut, &fin)) {
        if (dialogue)
            SetValeurItem(dialogue, kItemBoucle, 1);
        // The same flag as the loop box; CoupeApresBoucles reads it from the zone.
        if (Etat().ensemble)
            Etat().ensemble->modele.zones[Etat().courant].valeurs[2] = 1;
        // Back from the copy's rate to the sample's own: frame 44100 of the copy is frame 22050 of
        // a 22050 Hz sample.
        Etat().debutBoucle = (uint32_t)(int32_t)((float)debut * (float)c.frequence / (float)kFrequenceTravail);
        Etat().finBoucle = (uint32_t)(int32_t)((float)fin * (float)c.frequence / (float)kFrequenceTravail) & 0xFFFFFF;
        EcritBoucle(h, Etat().debutBoucle, Etat().finBoucle);
    }
    DessineMarquesBoucle(dialogue);
}

void MesureDecroissanceSample(DialogPtr dialogue, Handle h)
{
    Copie c;
    if (!FaitCopie(h, &c)) {
        Collapse("Not enough memory");
        return;
    }
    // -1 stands for "not measured". Unless both values were found neither field is changed, so the
    // page does not mix a new rate with an old one.
    int16_t premier = -1, second = -1;
    MesureDecroissance(c.h, c.debut, c.fin, &premier, &second);
    if (premier < 0 || second < 0)
        return;
    // The page stores its fields into the descriptor when they are applied;
    // the descriptor is given them now too.
    if (dialogue) {
        SetNombreItem(dialogue, kItemRate2, premier);
        SetNombreItem(dialogue, kItemRate3, second);
    }
    if (Etat().ensemble) {
        ZoneEchantillon &z = Etat().ensemble->modele.zones[Etat().courant];
        z.valeurs[0] = (uint16_t)premier;
        z.valeurs[1] = (uint16_t)second;
    }
}

void RampeOuFondu(Handle h, bool fondu)
{
    int16_t p = 100;
    // Asked before the copy is made, so cancelling costs no conversion and leaves the sample
    // alone.
    if (!DemandePourcent(fondu ? kPotardFonduBoucle : kPotardRampeNiveau, &p))
        return;
    Copie c;
    if (!FaitCopie(h, &c)) {
        Collapse("Not enough memory");
        return;
    }
    if (fondu)
        FonduBoucle(c.h, c.debut, c.fin, p);
    else
        AppliqueRampeNiveau(c.h, c.debut, c.fin, p);
    // Until this call the work has been done on the converted copy alone; this is where the result
    // reaches the sample.
    RecopieSampleTraite(c.h, h);
}

// The slots of the walk: in table order up to the first without a sample
// or without frames.
int32_t FinParcours()
{
    // Answers a count from 0 to kNbSlotsSamples. An empty slot hides those after it, which is why
    // callers apply the page's fields first: that compacts the table.
    int32_t k = 0;
    while (k < kNbSlotsSamples && Frames(EchantillonEdition((int16_t)k)) > 0)
        k++;
    return k;
}

// A top key of 0 marks a sample not in use, as NouveauSampleVide makes it. The signed reading also
// excludes bytes of 128 and more. The handle must hold a record; callers stay below FinParcours
// for that.
bool Utilise(Handle h) { return (int8_t)LitEnteteEchantillon(h).noteHaute > 0; }

// May sort and compact the edit table, so handles, slots and layer numbers read before the call
// may no longer fit; callers read them after it. The edition goes on, as the playable table is not
// built here. False stops the command when a key field is invalid.
bool AppliqueChamps(DialogPtr dialogue)
{
    return ValideChampsSamples(dialogue, Etat().ensemble, 0, false);
}

// Sets the top keys of the current layer's samples from their root keys: each one but the last
// reaches toward the root of the next, as far as the percentage says.
void EtaleTessitures(DialogPtr dialogue)
{
    Instrument *ins = Etat().ensemble;
    if (!ins || !AppliqueChamps(dialogue))
        return;
    const uint8_t couche = ins->modele.zones[Etat().courant].couche;
    const int32_t nb = std::min<int32_t>(ins->modele.nbZones, kNbSlotsSamples);
    int32_t slots[kNbSlotsSamples];
    int32_t k = 0, racinePrecedente = 0;
    for (int32_t i = 0; i < nb; i++) {
        Handle h = EchantillonEdition((int16_t)i);
        if (!EstEchantillon(h) || ins->modele.zones[i].couche != couche)
            continue;
        const int32_t racine = LitEnteteEchantillon(h).noteRacine;
        // A root that does not rise is reported and the slot still joins the list. As the previous
        // root starts at 0, a first root of 0 is reported too.
        if (racine <= racinePrecedente)
            Collapse("Inversion range note saisie %ld", (long)i);
        racinePrecedente = racine;
        slots[k++] = i;
    }
    int16_t p = 100;
    if (!DemandePourcent(kPotardEtaleTessitures, &p))
        return;
    // Stops before the last sample, which has no next root and keeps the top key it has.
    for (int32_t j = 0; j + 1 < k; j++) {
        Handle h = EchantillonEdition((int16_t)slots[j]);
        EchantillonDgit e = LitEnteteEchantillon(h);
        const int32_t racine = e.noteRacine;
        const int32_t suivante = LitEnteteEchantillon(EchantillonEdition((int16_t)slots[j + 1])).noteRacine;
        // Whole-number arithmetic. With roots 60 and 72, 100 percent gives 60 + 11 = 71, just
        // under the next root; 50 percent gives 60 + 550 / 100 = 65; 0 percent gives the root
        // itself.
        e.noteHaute = (uint8_t)(racine + (suivante - 1 - racine) * p / 100);
        EcritEnteteEchantillon(h, e);
    }
}

// Normalises the used samples of the walk (of the current layer only when
// `couche` is given); false when nothing changed.
bool NormaliseEnsemble(DialogPtr dialogue, bool parCouche)
{
    Instrument *ins = Etat().ensemble;
    if (!ins || !AppliqueChamps(dialogue))
        return false;
    const uint8_t couche = ins->modele.zones[Etat().courant].couche;
    // Held to the zone count as well, since the layer of a sample is read from its zone.
    const int32_t fin = std::min<int32_t>(FinParcours(), ins->modele.nbZones);
    // Used by both passes, so that the samples measured are exactly those multiplied.
    auto retenu = [&](int32_t k) {
        Handle h = EchantillonEdition((int16_t)k);
        return Utilise(h) && (!parCouche || ins->modele.zones[k].couche == couche);
    };
    // One peak, the loudest of all the samples retained, sets a common factor, so the balance
    // between the samples is kept.
    float crete = 0;
    for (int32_t k = 0; k < fin; k++)
        if (retenu(k))
            crete = std::max(crete, Crete(EchantillonEdition((int16_t)k)));
    // Silence, or no sample retained: there is nothing to scale and the factor would divide by
    // zero. The percentage is then not asked for.
    if (crete == 0)
        return false;
    int16_t p = 100;
    if (!DemandePourcent(kPotardNormalise, &p))
        return false;
    // With a peak of 0.5, 100 percent gives a factor of 2 and 50 percent a factor of 1.
    const double f = (double)p * (0.01 / (double)crete);
    for (int32_t k = 0; k < fin; k++)
        if (retenu(k))
            Multiplie(EchantillonEdition((int16_t)k), f);
    return true;
}

// For commands that may have moved or changed several samples: the preview is stopped first, then
// the current slot is looked up afresh and its fields and waveform shown again.
void RechargePage(DialogPtr dialogue)
{
    ArreteEcouteSample();
    AfficheSampleSiPresent(dialogue, Courant());
    ChargeSampleCourant(dialogue);
    Redessine(dialogue, kItemVue);
}

void CoupeApresBoucles(DialogPtr dialogue)
{
    Instrument *ins = Etat().ensemble;
    if (!ins || !AppliqueChamps(dialogue))
        return;
    const int32_t fin = FinParcours();
    for (int32_t k = 0; k < fin; k++) {
        Handle h = EchantillonEdition((int16_t)k);
        // The zone's third value is the loop flag; a sample without a loop needs its whole length
        // and is left alone.
        if (!Utilise(h) || !ins->modele.zones[k].valeurs[2])
            continue;
        const EchantillonDgit e = LitEnteteEchantillon(h);
        const int32_t finBoucle = (int32_t)(e.finBoucle & 0xFFFFFF);
        // Ten frames are kept past the loop's end. With an end of 5000, a sample of 8000 frames is
        // cut to 5010, and one of 5010 or fewer is not touched.
        if (finBoucle + 10 < Frames(h)) {
            FixeLongueur(h, finBoucle + 10);
            RetailleHandle(h, (Size)(finBoucle + 10) * OctetsFrame(e) + kSurplusEchantillonDgit);
        }
        MemoriseChampsSample(dialogue);
        RechargePage(dialogue);
    }
}

// Edit helpers ---------------------------------------------------------------

// The clipboard sample: its header with a frame count from the data's
// length, then the data; null when either flavour is missing or the header
// is not one of a plain sample.
Handle LitPressePapiers()
{
    Handle entete = NewHandleMem(0, kTagPresse);
    Handle donnees = NewHandleMem(0, kTagPresse);
    Handle r = nullptr;
    int32_t decalage = 0;
    // A negative answer stands for a flavour that is not there; a handle that could not be made is
    // given the same value, so one test covers both.
    const int32_t lu = entete ? GetScrap(entete, kTypeSAMP, &decalage) : -1;
    const int32_t luDonnees = donnees ? GetScrap(donnees, kTypeDATA, &decalage) : -1;
    // The handle's size must agree with the length announced, so the header is not read from a
    // block that was filled in part.
    if (lu >= kEnteteEchantillonDgit && GetTailleHandle(entete) == lu && luDonnees >= 0 &&
        GetTailleHandle(donnees) == luDonnees) {
        EchantillonDgit e;
        memcpy(&e, *entete, sizeof e);
        // The depth divides the byte count and the rate is needed to convert, so other values are
        // refused here.
        if ((e.nbBits == 8 || e.nbBits == 16) && UnpackSampleRate(e.frequence) > 0) {
            const Size octets = GetTailleHandle(donnees);
            // Rounds down: 3001 bytes at 16 bits make 1500 frames and the odd byte is dropped. The
            // header's own count is not used, because CopieSelection puts there the count of the
            // whole sample.
            const int32_t frames = (int32_t)(octets * 8 / e.nbBits);
            r = NewHandleMemClear((Size)frames * (e.nbBits / 8) + kSurplusEchantillonDgit, kTagPresse);
            if (r) {
                e.compactage = 0;
                e.longueur = (uint32_t)frames;
                EcritEnteteEchantillon(r, e);
                memcpy(*r + kEnteteEchantillonDgit, *donnees, (size_t)frames * (e.nbBits / 8));
            }
        }
    }
    // Both flavours are freed whatever happened; the answer is a separate handle that the caller
    // has to free.
    DisposeHandleMem(entete);
    DisposeHandleMem(donnees);
    return r;
}

// Looks for the data flavour alone, and data of length 0 counts as present. Paste can thus be
// enabled for a clipboard whose header LitPressePapiers then refuses.
bool PressePapiersAData()
{
    Handle h = NewHandleMem(0, kTagPresse);
    int32_t decalage = 0;
    const bool present = h && GetScrap(h, kTypeDATA, &decalage) >= 0;
    DisposeHandleMem(h);
    return present;
}

void CopieSelection(Handle h)
{
    int32_t debut, fin;
    Selection(h, &debut, &fin);
    // Leaves before ZeroScrap, so copying nothing keeps the clipboard as it was.
    if (fin <= debut)
        return;
    const EchantillonDgit e = LitEnteteEchantillon(h);
    // PutScrap is given pointers into the block, which therefore must not move. The former state
    // is put back rather than simply unlocked, in case the handle was already locked.
    const SignedByte etat = HGetState(h);
    HLock(h);
    ZeroScrap();
    PutScrap(kSurplusEchantillonDgit, kTypeSAMP, *h);
    PutScrap((fin - debut) * OctetsFrame(e), kTypeDATA, Donnees(h) + (size_t)debut * OctetsFrame(e));
    HSetState(h, etat);
}

void Colle(DialogPtr dialogue, Handle h)
{
    // Taken before the selection is removed, so that one undo brings back both the removed frames
    // and the state before the paste.
    PrepareAnnulationSample(h);
    // Also leaves selectionDebut at the place of the cut, which becomes the insertion point below.
    SupprimeSelectionSample(h);
    SetCurseur(kCurseurOccupe);
    Handle clip = LitPressePapiers();
    const EchantillonDgit e = LitEnteteEchantillon(h);
    if (clip) {
        const EchantillonDgit c = LitEnteteEchantillon(clip);
        // The clip has to have the sample's own depth and rate before its bytes can go in. If the
        // conversion fails, `clip` is null and nothing is inserted.
        if (c.frequence != e.frequence || c.nbBits != e.nbBits) {
            Handle converti = CvtBuffDugit(clip, e.nbBits, e.frequence, 0);
            DisposeHandleMem(clip);
            clip = converti;
        }
    }
    if (clip) {
        const int32_t b = OctetsFrame(e);
        const int32_t n = Frames(h);
        const int32_t ajout = Frames(clip);
        const int32_t point = std::max(0, std::min(Etat().selectionDebut, n));
        RetailleHandle(h, (Size)(n + ajout) * b + kSurplusEchantillonDgit);
        if (MemError() != noErr || GetTailleHandle(h) != (Size)(n + ajout) * b + kSurplusEchantillonDgit) {
            Collapse("Pas assez de place memoire");
        } else {
            FixeLongueur(h, n + ajout);
            // Read after the resize, which may have moved the block.
            uint8_t *d = Donnees(h);
            // The tail moves up first to open the gap, with memmove since the two areas can
            // overlap. With 1000 frames, a point of 200 and 50 frames added, frames 200 to 999 go
            // to 250 to 1049 and the clip fills 200 to 249.
            memmove(d + (size_t)(point + ajout) * b, d + (size_t)point * b, (size_t)(n - point) * b);
            memcpy(d + (size_t)point * b, Donnees(clip), (size_t)ajout * b);
            const uint32_t p = (uint32_t)point;
            // Marks at or after the insertion point follow their audio: in that example a loop of
            // 100 to 600 becomes 100 to 650.
            if (Etat().debutBoucle >= p)
                Etat().debutBoucle += (uint32_t)ajout;
            if (Etat().finBoucle >= p)
                Etat().finBoucle += (uint32_t)ajout;
            if (Etat().positionDepart >= p)
                Etat().positionDepart += (uint32_t)ajout;
            Etat().selectionDebut = Etat().selectionFin = point + ajout;
            MajAscenseur();
        }
        DisposeHandleMem(clip);
    }
    SetCurseur(kCurseurNormal);
    MemoriseChampsSample(dialogue);
    Redessine(dialogue, kItemVue);
}

void Silence(Handle h)
{
    int32_t debut, fin;
    Selection(h, &debut, &fin);
    const EchantillonDgit e = LitEnteteEchantillon(h);
    // Filled byte by byte, which works for 16 bits because both bytes of a zero are 0. An empty
    // selection writes nothing.
    memset(Donnees(h) + (size_t)debut * OctetsFrame(e), e.nbBits == 8 ? 128 : 0,
           (size_t)(fin - debut) * OctetsFrame(e));
}

// The inversion is called with the old selection in place and again with the new one, so
// FixeSelectionSample has to stay between the two calls.
void Selectionne(DialogPtr dialogue, int32_t debut, int32_t fin)
{
    InverseSelectionSample(dialogue);
    FixeSelectionSample(debut, fin);
    InverseSelectionSample(dialogue);
}

// Turns a position of the whole sample into one of the trimmed part. Keeping 2000 frames from 1000
// on, 1500 becomes 500, 400 becomes 0 and 5000 becomes 1999. A position of 3000 gives 2000, one
// past the last frame, which a loop end may be. The subtraction is signed so that an earlier
// position does not wrap.
uint32_t Recadre(uint32_t valeur, int32_t debut, int32_t frames)
{
    const int64_t v = (int64_t)valeur - debut;
    if (v < 0)
        return 0;
    if (v > frames)
        return (uint32_t)std::max(frames - 1, 0);
    return (uint32_t)v;
}

void Rogne(DialogPtr dialogue, Handle h)
{
    int32_t debut, fin;
    Selection(h, &debut, &fin);
    if (fin <= debut)
        return;
    // Comes after the empty test, so a trim that does nothing keeps the former undo copy.
    PrepareAnnulationSample(h);
    const EchantillonDgit e = LitEnteteEchantillon(h);
    const int32_t b = OctetsFrame(e), n = fin - debut;
    memmove(Donnees(h), Donnees(h) + (size_t)debut * b, (size_t)n * b);
    FixeLongueur(h, n);
    EtatEditionSamples &s = Etat();
    s.debutBoucle = Recadre(s.debutBoucle, debut, n);
    s.finBoucle = Recadre(s.finBoucle, debut, n);
    s.positionDepart = Recadre(s.positionDepart, debut, n);
    // A loop that lay wholly before or after the part kept has both ends brought to the same
    // frame, and is cleared.
    if (s.debutBoucle >= s.finBoucle)
        s.debutBoucle = s.finBoucle = 0;
    EcritBoucle(h, s.debutBoucle, s.finBoucle);
    // The block is cut after the frames have moved to its front; the other way round, the end of
    // the selection could be lost.
    RetailleHandle(h, (Size)n * b + kSurplusEchantillonDgit);
    MajAscenseur();
    Selectionne(dialogue, 0, n);
    Redessine(dialogue, kItemVue);
    MemoriseChampsSample(dialogue);
}

void NouvelEnsemble(DialogPtr dialogue)
{
    Instrument *ins = Etat().ensemble;
    if (!ins)
        return;
    ZoneEchantillon &z = ins->modele.zones[0];
    z.limite = 9999;
    z.valeurs[0] = 0;
    z.valeurs[1] = 9999;
    z.valeurs[2] = 0;
    // The set's own fields of the page (items 35, 28, 29, 30).
    ins->groupeExclusif = 0;
    ins->gain = 1000;
    ins->courbeVelocite = 0;
    ins->variantesVelocite = 0;
    // Own vibrato and tremolo, both still; no effects of its own.
    ins->vibratoPropre = 1;
    memset(ins->vibrato, 0, sizeof ins->vibrato);
    ins->tremoloPropre = 1;
    memset(ins->tremolo, 0, sizeof ins->tremolo);
    ins->effetsFixes = 0;
    memset(&ins->effets, 0, sizeof ins->effets);
    // The order matters: the edit table goes first, then the instrument's samples, and a new
    // edition is begun on the emptied set.
    FinEditionSamples(dialogue, ins);
    LibereInstrument(ins);
    // Marks the set as its own, so that DebutEditionSamples does not load the template into it.
    ins->echantillonsCharges = 1;
    if (!DebutEditionSamples(dialogue, ins))
        return;
    const int32_t octets = kFramesNouvelEnsemble * 2;
    Handle silence = NouveauSampleVide();
    if (silence) {
        RetailleHandle(silence, octets + kSurplusEchantillonDgit);
        if (GetTailleHandle(silence) == octets + kSurplusEchantillonDgit) {
            memset(Donnees(silence), 0, octets);
            EchantillonDgit e = LitEnteteEchantillon(silence);
            e.longueur = kFramesNouvelEnsemble;
            e.noteHaute = kToucheHauteMax;
            EcritEnteteEchantillon(silence, e);
            Handle edition = EchantillonEdition(0);
            // The playable form, big-endian 16 bits, is made before either table is touched: if it
            // or the edit entry fails, neither slot 0 gets the new sample.
            Handle jouable = CvtBuffDugit(silence, 16, e.frequence, kCompacteGrandBoutien);
            if (edition && jouable && RemplaceContenu(edition, silence)) {
                DisposeHandleMem(ins->modele.echantillons[kTableJouable][0]);
                ins->modele.echantillons[kTableJouable][0] = jouable;
                // The table owns the handle now; null keeps the DisposeHandleMem below from
                // freeing it.
                jouable = nullptr;
                ins->modele.nbZones = 1;
            }
            DisposeHandleMem(jouable);
        }
        DisposeHandleMem(silence);
    }
    AfficheSampleSiPresent(dialogue, EchantillonEdition(0));
    // Cleared before MemoriseChampsSample, which writes the loop and start position of the state
    // into the current sample.
    Etat().debutBoucle = Etat().finBoucle = Etat().positionDepart = 0;
    Etat().selectionDebut = Etat().selectionFin = 0;
    MemoriseChampsSample(dialogue);
    // The page's fields show the new descriptor (loop box off, its rates),
    // so that applying them later does not bring the old ones back.
    ChargeSampleCourant(dialogue);
    Redessine(dialogue, kItemVue);
}

void RedessinePage(DialogPtr dialogue)
{
    if (dialogue)
        DrawDialog(dialogue);
}

// "name.ext" -> "name.mui"; "name" -> "name.mui" (within taille bytes).
void ExtensionMui(char *nom, size_t taille)
{
    char *barre = strrchr(nom, '/');
    // The dot is looked for after the last slash, so one in a folder's name is not taken for an
    // extension.
    char *point = strrchr(barre ? barre : nom, '.');
    // A dot that begins the name is no extension: ".nom" becomes ".nom.mui".
    if (point && point != (barre ? barre + 1 : nom))
        *point = 0;
    const size_t n = strlen(nom);
    // The 5 bytes are ".mui" and its final zero. When they do not fit nothing is added.
    if (n + 5 <= taille)
        memcpy(nom + n, ".mui", 5);
}

} // namespace

char *TexteFichierInstrument(void) { return sTexteInstrument; }

int16_t *NumeroFichierInstrument(void) { return &sNumeroInstrument; }

// Runs one Process command on the current sample: undo copy, lock, command, then whatever storing
// and reloading that command asks for. The steps after the switch also run when a dialog was
// cancelled.
void EditeurSample(DialogPtr dialogue, int16_t commande)
{
    if (commande < 1 || commande > kNbCommandesTraitementSample)
        return;
    EffaceCurseurLecture();
    Handle h = Courant();
    if (!EstEchantillon(h))
        return;
    PrepareAnnulationSample(h);
    SetCurseur(kCurseurOccupe);
    // The commands work through pointers into the block. The state found here is put back at the
    // end.
    const SignedByte etatHandle = HGetState(h);
    HLock(h);
    int32_t debut = 0, fin = 0;
    Etendue(h, &debut, &fin);
    // `memorise` writes the state's loop and start position into the current sample at the end;
    // `recharge` reads the page again from the table. A command changes them when it was cancelled
    // or may have altered other samples.
    bool memorise = true, recharge = false;
    switch (commande) {
    case kTraitNiveau: {
        // A local copy, so that a cancelled dialog does not alter the remembered percentage.
        int16_t p = sPourcentNiveau;
        if (DemandePourcent(kPotardNiveauSample, &p)) {
            sPourcentNiveau = p;
            Niveau(h, p);
        } else {
            memorise = false;
        }
        break;
    }
    case kTraitRenverse:
        Renverse(h, debut, fin);
        break;
    case kTraitChercheBoucle:
        ChercheBoucleSample(dialogue, h);
        break;
    case kTraitEcho: {
        int16_t l = sPourcentEcho;
        if (EditeShortDialogue("Niveau : ", &l)) {
            sPourcentEcho = l;
            Echo(h, debut, fin, l);
        } else {
            memorise = false;
        }
        break;
    }
    case kTraitFonduEntree:
    case kTraitFonduSortie:
        Fondu(h, debut, fin, commande == kTraitFonduEntree);
        break;
    case kTraitRetireDecalage:
        RetireDecalage(h, debut, fin);
        break;
    case kTraitMesureDecroissance:
        MesureDecroissanceSample(dialogue, h);
        break;
    case kTraitRampeNiveau:
    case kTraitFonduBoucle:
        RampeOuFondu(h, commande == kTraitFonduBoucle);
        break;
    case kTraitAccorde:
        if (DialogueAccordSample(h, Etat().selectionDebut, Etat().selectionFin)) {
            // The loop is read back from the record into the state; otherwise MemoriseChampsSample
            // would store the former loop over it.
            const EchantillonDgit e = LitEnteteEchantillon(h);
            Etat().debutBoucle = (uint32_t)e.debutBoucle;
            Etat().finBoucle = e.finBoucle & 0xFFFFFF;
        } else {
            memorise = false;
        }
        break;
    case kTraitEtaleTessitures:
        EtaleTessitures(dialogue);
        memorise = false;
        recharge = true;
        break;
    case kTraitNormaliseSample: {
        const float crete = Crete(h);
        int16_t p = 100;
        // The peak is tested first, so a silent sample opens no dialog. A peak of 0.5 at 100
        // percent gives 100 / 50 = 2.
        if (crete > 0 && DemandePourcent(kPotardNormalise, &p))
            Multiplie(h, (double)p / ((double)crete * 100.0));
        break;
    }
    case kTraitNormaliseCouche:
    case kTraitNormaliseTout:
        NormaliseEnsemble(dialogue, commande == kTraitNormaliseCouche);
        recharge = true;
        break;
    case kTraitCoupeApresBoucles:
        CoupeApresBoucles(dialogue);
        memorise = false;
        recharge = true;
        break;
    }
    if (recharge)
        RechargePage(dialogue);
    if (memorise)
        MemoriseChampsSample(dialogue);
    OubliePreRendus(Etat().ensemble);
    // The commands that apply the page's fields sort and compact the edit
    // table: the sample may have moved, or gone (an empty slot is freed).
    for (int16_t k = 0; k < kNbSlotsSamples; k++)
        if (EchantillonEdition(k) == h) {
            HSetState(h, etatHandle);
            break;
        }
    SetCurseur(kCurseurNormal);
    InvalideVue(dialogue);
}

// Takes no undo copy and stores nothing: callers do the first before and the second after.
void SupprimeSelectionSample(Handle h)
{
    if (!EstEchantillon(h))
        return;
    int32_t debut, fin;
    Selection(h, &debut, &fin);
    const EchantillonDgit e = LitEnteteEchantillon(h);
    const int32_t b = OctetsFrame(e), n = Frames(h), l = fin - debut;
    if (l > 0) {
        memmove(Donnees(h) + (size_t)debut * b, Donnees(h) + (size_t)fin * b, (size_t)(n - fin) * b);
        FixeLongueur(h, n - l);
        MajAscenseur();
        RetailleHandle(h, (Size)b * (n - l) + kSurplusEchantillonDgit);
        const uint32_t a = (uint32_t)debut;
        // Marks before the cut stay, marks inside it fall to its start, later ones move back.
        // Cutting 200 to 300 leaves 150 alone, turns 250 into 200 and 500 into 400. The test
        // against `l` keeps the unsigned subtraction from wrapping.
        for (uint32_t *v : {&Etat().debutBoucle, &Etat().finBoucle, &Etat().positionDepart})
            if (*v >= a)
                *v = std::max<uint32_t>(a, *v >= (uint32_t)l ? *v - (uint32_t)l : 0);
    }
    // Done for an empty selection too: both ends then lie within the frames, where a paste can
    // insert.
    Etat().selectionDebut = Etat().selectionFin = debut;
}

// `frequence` is in the header's packed form, not in Hz. A zero for either value keeps the
// sample's own.
void ConvertitSample(DialogPtr dialogue, uint32_t frequence, uint16_t nbBits)
{
    Handle h = Courant();
    if (!EstEchantillon(h))
        return;
    PrepareAnnulationSample(h);
    const EchantillonDgit e = LitEnteteEchantillon(h);
    const uint32_t vers = frequence ? frequence : e.frequence;
    const uint16_t bits = nbBits ? nbBits : e.nbBits;
    Handle n = CvtBuffDugit(h, bits, vers, 0);
    // The positions are converted when the contents have been replaced; after a failure they still
    // fit the old frames. `e` was read before, so it still gives the old rate.
    if (n && RemplaceContenu(h, n)) {
        EtatEditionSamples &s = Etat();
        auto cvt = [&](uint32_t p) { return ConvertitPositionSR(p, e.frequence, vers); };
        s.selectionDebut = (int32_t)cvt((uint32_t)std::max(s.selectionDebut, 0));
        s.selectionFin = (int32_t)cvt((uint32_t)std::max(s.selectionFin, 0));
        s.debutBoucle = cvt(s.debutBoucle);
        s.finBoucle = cvt(s.finBoucle) & 0xFFFFFF;
        s.positionDepart = cvt(s.positionDepart);
        OubliePreRendus(s.ensemble);
        MajAscenseur();
    }
    DisposeHandleMem(n);
    Redessine(dialogue, kItemPropre);
    Redessine(dialogue, kItemVue);
    MemoriseChampsSample(dialogue);
}

// Writes the clipboard over the selection, or averages the two with `mixe`, without changing the
// sample's length. The caller takes the undo copy and stores the state.
void ColleDansSelectionSample(Handle h, Boolean mixe)
{
    if (!EstEchantillon(h))
        return;
    SetCurseur(kCurseurOccupe);
    Handle clip = LitPressePapiers();
    int32_t debut, fin;
    Selection(h, &debut, &fin);
    const int32_t l = fin - debut;
    if (clip && l > 0 && Frames(clip) > 0) {
        const EchantillonDgit e = LitEnteteEchantillon(h);
        EchantillonDgit c = LitEnteteEchantillon(clip);
        const int32_t f = Frames(clip);
        // Resampled so that its length becomes the selection's.
        const double source = UnpackSampleRate(c.frequence);
        // The clip is stretched by resampling. 500 frames at 22050 Hz for a selection of 1000 give
        // a target of 44100 Hz, which doubles the frames. They are then played at the sample's
        // rate, so the pitch follows the stretch.
        const double cible = std::trunc((float)l * (float)source / (float)f);
        Handle converti = nullptr;
        // A clip that already fits is used as it is. A target outside the allowed range leaves
        // `converti` null and the sample unchanged.
        if (cible == source && c.nbBits == e.nbBits)
            converti = clip;
        else if (cible >= 1 && cible <= kFrequenceMaxCollage)
            converti = CvtBuffDugit(clip, e.nbBits, PackSampleRate((uint32_t)cible), 0);
        if (converti) {
            // The resampled length can differ slightly from the selection's, so the shorter one is
            // used.
            const int32_t n = std::min(l, Frames(converti));
            for (int32_t i = 0; i < n; i++) {
                if (e.nbBits == 8) {
                    uint8_t &x = Donnees(h)[debut + i];
                    const uint8_t y = Donnees(converti)[i];
                    // The sum is made in 32 bits, so it cannot overflow. Both bytes carry the 128
                    // offset and their average keeps it: 200 and 100 give 150.
                    x = mixe ? (uint8_t)(((int32_t)x + y) / 2) : y;
                } else {
                    int16_t &x = Mots(h)[debut + i];
                    const int16_t y = Mots(converti)[i];
                    x = mixe ? (int16_t)(((int32_t)x + y) / 2) : y;
                }
            }
            // `converti` may be the clip itself, which is freed below.
            if (converti != clip)
                DisposeHandleMem(converti);
        }
    }
    DisposeHandleMem(clip);
    SetCurseur(kCurseurNormal);
}

// Ends the edition under way when a file has been read and does not begin another: the caller must
// call DebutEditionSamples after a true answer.
Boolean OuvreFichierInstrument(DialogPtr dialogue, Instrument *ins)
{
    if (!ins)
        return false;
    char dossier[kTeloMaxFolderPath + 1] = "";
    // The current folder is noted so that it can be put back, whatever the file dialog did to it.
    const bool garde = getcwd(dossier, sizeof dossier) != nullptr;
    char chemin[kTeloMaxFolderPath + 256] = "";
    Boolean lu = false;
    if (DialogueOuvrirFichier(chemin, sizeof chemin, "mui", nullptr, kTypeInstrument)) {
        // Read into a copy of the record without samples: a file that
        // cannot be read leaves the instrument being edited whole.
        Instrument *copie = (Instrument *)NewPtrMemClear((Size)sizeof(Instrument), kTagInstrument);
        if (copie) {
            // The bytes copied include the handles of the instrument's samples. They are set to
            // null in the copy, so that two records do not own the same samples while the file is
            // read.
            memcpy((void *)copie, ins, sizeof *copie);
            for (int32_t t = 0; t < 4; t++)
                for (int32_t k = 0; k < kNbZonesInstrument; k++)
                    copie->modele.echantillons[t][k] = nullptr;
            char texte[kTailleNomMui] = "";
            lu = ChargeInstrumentUtilisateur(chemin, copie, texte);
            if (lu) {
                // From here the old set is given up, which is why it comes after the file was read
                // in full. The edition ends before the samples are freed.
                if (Etat().ensemble == ins)
                    FinEditionSamples(dialogue, ins);
                LibereInstrument(ins);
                // The handles pass to the instrument with the bytes, so the copy is freed below as
                // a plain block and not with LibereInstrument.
                memcpy((void *)ins, copie, sizeof *ins);
                memcpy(sTexteInstrument, texte, sizeof sTexteInstrument);
                sTexteInstrument[sizeof sTexteInstrument - 1] = 0;
            } else {
                Avertissement(nullptr, true, "The instrument file \"%s\" cannot be read.", chemin);
            }
            DisposePtrMem((Ptr)copie);
        }
    }
    if (garde && chdir(dossier) != 0)
        Collapse("OuvreFichierInstrument: %s", dossier);
    return lu;
}

// Call it with the edition ended, as CommandeEditionSample does, so that the instrument's playable
// table holds the edits.
Boolean EnregistreFichierInstrument(Instrument *ins)
{
    if (!ins)
        return false;
    int16_t numero = sNumeroInstrument;
    if (!DemandeNomSample(sTexteInstrument, (int16_t)sizeof sTexteInstrument, &numero))
        return false;
    sNumeroInstrument = numero;
    char dossier[kTeloMaxFolderPath + 1] = "";
    const bool garde = getcwd(dossier, sizeof dossier) != nullptr;
    char chemin[kTeloMaxFolderPath + 256];
    snprintf(chemin, sizeof chemin, "%s", ins->nom);
    ExtensionMui(chemin, sizeof chemin);
    Boolean ecrit = false;
    if (DialogueEnregistrerSous(chemin, sizeof chemin, kTypeInstrument)) {
        // Applied again because the name may have been changed in the dialog, for instance typed
        // without an extension.
        ExtensionMui(chemin, sizeof chemin);
        ecrit = SauveInstrumentUtilisateur(chemin, ins, sTexteInstrument, 0);
        if (!ecrit)
            Avertissement(nullptr, true, "The instrument file \"%s\" could not be written.", chemin);
    }
    if (garde && chdir(dossier) != 0)
        Collapse("EnregistreFichierInstrument: %s", dossier);
    return ecrit;
}

// Two groups of commands: the first switch needs a current sample, the second an edition under
// way. A command belongs to one of them and falls through the other's default.
void CommandeEditionSample(DialogPtr dialogue, int16_t commande)
{
    EffaceCurseurLecture();
    ArreteEcouteSample();
    Handle h = Courant();
    EtatEditionSamples &s = Etat();
    if (EstEchantillon(h)) {
        const EchantillonDgit e = LitEnteteEchantillon(h);
        const uint32_t hz = UnpackSampleRate(e.frequence);
        switch (commande) {
        case kEditAnnule:
            if (AnnuleSample()) {
                Redessine(dialogue, kItemVue);
                Redessine(dialogue, kItemPropre);
            }
            break;
        case kEditCopie:
            CopieSelection(h);
            break;
        case kEditCoupe: {
            int32_t debut, fin;
            Selection(h, &debut, &fin);
            // Tested before the undo copy, so cutting nothing keeps both the former undo and the
            // clipboard.
            if (fin <= debut)
                break;
            PrepareAnnulationSample(h);
            // The copy has to be made while the frames are still there.
            CopieSelection(h);
            SupprimeSelectionSample(h);
            MemoriseChampsSample(dialogue);
            Redessine(dialogue, kItemVue);
            break;
        }
        case kEditColle:
            Colle(dialogue, h);
            break;
        case kEditColleRemplace:
        case kEditColleMixe:
            PrepareAnnulationSample(h);
            ColleDansSelectionSample(h, commande == kEditColleMixe);
            MemoriseChampsSample(dialogue);
            Redessine(dialogue, kItemVue);
            break;
        case kEditSilence:
            PrepareAnnulationSample(h);
            Silence(h);
            MemoriseChampsSample(dialogue);
            Redessine(dialogue, kItemVue);
            break;
        case kEditToutSelectionner:
            Selectionne(dialogue, 0, Frames(h));
            break;
        case kEditSelectionneBoucle:
            Selectionne(dialogue, (int32_t)s.debutBoucle, (int32_t)s.finBoucle);
            Redessine(dialogue, kItemVue);
            break;
        case kEditBoucleSelection: {
            DessineMarquesBoucle(dialogue);
            int32_t debut, fin;
            Selection(h, &debut, &fin);
            s.debutBoucle = (uint32_t)debut;
            s.finBoucle = (uint32_t)fin & 0xFFFFFF;
            EcritBoucle(h, s.debutBoucle, s.finBoucle);
            MemoriseChampsSample(dialogue);
            DessineMarquesBoucle(dialogue);
            break;
        }
        case kEditRogne:
            Rogne(dialogue, h);
            break;
        case kEditZoomSelection:
            CadreVueSample(s.selectionDebut, s.selectionFin);
            Redessine(dialogue, kItemVue);
            break;
        case kEditZoomBoucle:
            CadreVueSample((int32_t)s.debutBoucle, (int32_t)s.finBoucle);
            Redessine(dialogue, kItemVue);
            break;
        case kEditMontreAvant:
            GetVueSample()->superpose = !GetVueSample()->superpose;
            Redessine(dialogue, kItemVue);
            break;
        case kEdit8Bits:
            // The warning about the loss is shown when the depth really changes; a sample already
            // at 8 bits is left alone.
            if (e.nbBits != 8 && AlerteQuestion(nullptr, true, GetChaineApp(kChaineConversionPerte)))
                ConvertitSample(dialogue, 0, 8);
            break;
        case kEdit16Bits:
            ConvertitSample(dialogue, 0, 16);
            break;
        case kEdit11025:
        case kEdit22050: {
            const uint32_t vers = commande == kEdit11025 ? 11025 : 22050;
            // These two rates are offered as reductions: a sample at 11025 Hz is not raised to
            // 22050.
            if (hz > vers && AlerteQuestion(nullptr, true, GetChaineApp(kChaineConversionPerte)))
                ConvertitSample(dialogue, PackSampleRate(vers), 0);
            break;
        }
        case kEdit44100:
            ConvertitSample(dialogue, PackSampleRate(44100), 0);
            break;
        default:
            break;
        }
    }
    if (!s.ensemble) {
        Redessine(dialogue, kItemMenuEdition);
        return;
    }
    switch (commande) {
    case kEditImporte:
        if (ImporteFichierEchantillon(dialogue)) {
            s.ensemble->echantillonsCharges = 1;
            ChargeSampleCourant(dialogue);
            Redessine(dialogue, kItemVue);
        }
        break;
    case kEditExporte:
        ExporteEchantillon();
        break;
    case kEditNouvelEnsemble:
        NouvelEnsemble(dialogue);
        break;
    case kEditOuvreInstrument: {
        // Kept in a local variable because the edition ends during the call, and `ensemble` is
        // null when there is none.
        Instrument *ins = s.ensemble;
        if (OuvreFichierInstrument(dialogue, ins)) {
            DebutEditionSamples(dialogue, ins);
            ChargeSampleCourant(dialogue);
            RedessinePage(dialogue);
        }
        break;
    }
    case kEditEnregistreInstrument: {
        Instrument *ins = s.ensemble;
        // Ending the edition builds the playable table from the edit table, so the file gets the
        // sorted, current samples.
        if (FinEditionSamples(dialogue, ins)) {
            EnregistreFichierInstrument(ins);
            // The edition goes on whatever became of the file.
            DebutEditionSamples(dialogue, ins);
            ChargeSampleCourant(dialogue);
            RedessinePage(dialogue);
        }
        break;
    }
    default:
        break;
    }
    Redessine(dialogue, kItemMenuEdition);
}

// Sets the menu to match what CommandeEditionSample would do now. An item needing a selection is
// off when both ends are equal, in whichever order they are stored.
void PrepareMenuEditionSample(MenuHandle menu)
{
    if (!menu)
        return;
    Handle h = Courant();
    const EtatEditionSamples &s = Etat();
    const bool present = EstEchantillon(h);
    const bool selection = present && s.selectionFin != s.selectionDebut;
    const bool donnees = PressePapiersAData();
    // Without a sample the header is all zeros, and the tests on `present` keep its values from
    // ticking an item.
    const EchantillonDgit e = present ? LitEnteteEchantillon(h) : EchantillonDgit{};
    const uint32_t hz = present ? UnpackSampleRate(e.frequence) : 0;
    auto etat = [&](int16_t item, bool actif) {
        if (actif)
            EnableItem(menu, item);
        else
            DisableItem(menu, item);
    };
    etat(kEditAnnule, s.annulation != nullptr);
    etat(kEditCopie, selection);
    etat(kEditCoupe, selection);
    etat(kEditColle, present && donnees);
    etat(kEditColleRemplace, selection && donnees);
    etat(kEditColleMixe, selection && donnees);
    etat(kEditSilence, selection);
    etat(kEditSelectionneBoucle, present && s.debutBoucle != s.finBoucle);
    etat(kEditRogne, selection);
    etat(kEditZoomSelection, selection);
    CheckItem(menu, kEditMontreAvant, GetVueSample()->superpose);
    // These depths and rates have no case in CommandeEditionSample. They can still be ticked below
    // to show what the sample is.
    for (int16_t item : {kEdit24Bits, kEdit32Bits, kEdit48000, kEdit96000})
        DisableItem(menu, item);
    CheckItem(menu, kEdit8Bits, present && e.nbBits == 8);
    CheckItem(menu, kEdit16Bits, present && e.nbBits == 16);
    CheckItem(menu, kEdit24Bits, present && e.nbBits == 24);
    CheckItem(menu, kEdit32Bits, present && e.nbBits == 32);
    const int16_t taux[] = {kEdit11025, kEdit22050, kEdit44100, kEdit48000, kEdit96000};
    const uint32_t valeurs[] = {11025, 22050, 44100, 48000, 96000};
    // The two arrays run in step, so an entry must be added at the same place in both. A rate that
    // is not listed ticks nothing.
    for (int i = 0; i < 5; i++)
        CheckItem(menu, taux[i], present && hz == valeurs[i]);
}
