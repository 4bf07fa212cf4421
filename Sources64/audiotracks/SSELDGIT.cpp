// The instrument sample set. The playable table is the instrument's table
// 0 (its converted and variant tables 1..3 belong to the same slots and
// move with them); the edit table lives here, for the one edition under
// way, and holds a host-order sample in every slot while it lasts.
#include "SSELDGIT.h"

#include "BreAlertes.h"
#include "BreDriverSortie.h"
#include "BreItems.h"
#include "Memory.h"
#include "SCVTDGIT.h"
#include "ConfigNumerique.h"
#include "SSELDGITVue.h"
#include "SSELINST.h"
#include "TemplatesSon.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

const OSType kTagSampleVide = TELO_FOURCC('s', 'v', 'i', 'd');
const OSType kTagAnnulation = TELO_FOURCC('p', 's', 'm', '1');
const int32_t kNbTablesInstrument = 4;
const uint8_t kRacineDefaut = 60;
// The velocity bounds of the layers, in chain order, inside the record's
// 14 layer bytes: layer 0 high, layer 1 low and high, layer 2 low and
// high, layer 3 low.
const int32_t kChaineBornes[] = {0, 3, 4, 7, 8, 11};

// The ensemble field is set by DebutEditionSamples and cleared when the edition ends. The loop,
// fraction and start fields are a working copy for the current sample and reach its header and
// zone only through MemoriseChampsSample.
EtatEditionSamples sEtat = {};
// A non-null entry 0 is the sign, tested throughout this code, that an edition is under way. Slot
// 0 must therefore hold a handle until LibereEdition clears the table.
Handle sEdition[kNbSlotsSamples] = {};

bool EstEntete(Handle h)
{
    // The size test comes before any header read: a handle shorter than the fixed header has no
    // fields to read.
    return h && *h && GetTailleHandle(h) >= kSurplusEchantillonDgit;
}

// The top key is signed: 0 or less marks an empty slot.
int32_t ToucheHaute(Handle h)
{
    // A stored byte of 200 reads as -56 and so counts as empty; a null or undersized handle gives
    // 0, which means the same.
    return EstEntete(h) ? (int8_t)LitEnteteEchantillon(h).noteHaute : 0;
}

bool Valide(Handle h)
{
    return ToucheHaute(h) > 0;
}

// The header is read as a copy, changed and written back. The handle is not tested here, so
// callers pass one that holds a full header.
void FixeToucheHaute(Handle h, int32_t touche)
{
    EchantillonDgit e = LitEnteteEchantillon(h);
    e.noteHaute = (uint8_t)touche;
    EcritEnteteEchantillon(h, e);
}

// The handles of slot k that move together: the edit entry alone, or the
// playable entry with its converted and variant entries.
void EchangeSlots(Instrument *ins, Boolean edition, int32_t a, int32_t b)
{
    if (edition)
        std::swap(sEdition[a], sEdition[b]);
    else
        for (int32_t t = 0; t < kNbTablesInstrument; t++)
            std::swap(ins->modele.echantillons[t][a], ins->modele.echantillons[t][b]);
    // The instrument has one zone array for both tables, so the zones move in edit mode too.
    // During an edition they follow the edit slots, while the playable entries stay where they
    // were.
    std::swap(ins->modele.zones[a], ins->modele.zones[b]);
}

// Returns a reference to the table cell, not a copy, so a caller that must keep hold of a handle
// across swaps has to copy it first.
Handle &Entree(Instrument *ins, Boolean edition, int32_t k)
{
    return edition ? sEdition[k] : ins->modele.echantillons[kTableJouable][k];
}

void LibereDerives(Instrument *ins, int32_t k)
{
    // Starts at 1 to leave the playable entry alone. The entries are set to null so that a later
    // pass does not dispose of the same handle twice.
    for (int32_t t = 1; t < kNbTablesInstrument; t++) {
        DisposeHandleMem(ins->modele.echantillons[t][k]);
        ins->modele.echantillons[t][k] = nullptr;
    }
}

// Drops the converted and pre-rendered forms: the driver makes them again
// from the playable table when it next loads the instrument.
void OubliePreRendus(Instrument *ins)
{
    for (int32_t k = 0; k < kNbSlotsSamples; k++)
        LibereDerives(ins, k);
    ins->sonCharge = 0;
}

void NormaliseBornes(Instrument *ins, int32_t couches)
{
    // For the last layer in use, its high bound and the next layer's low bound go to the maximum.
    // With two layers these are bytes 4 and 7; with four or more nothing is forced.
    uint8_t *b = ins->modele.couches;
    if (couches <= 1) {
        b[kChaineBornes[0]] = kToucheHauteMax;
        b[kChaineBornes[1]] = kToucheHauteMax;
    } else if (couches == 2) {
        b[kChaineBornes[2]] = kToucheHauteMax;
        b[kChaineBornes[3]] = kToucheHauteMax;
    } else if (couches == 3) {
        b[kChaineBornes[4]] = kToucheHauteMax;
        b[kChaineBornes[5]] = kToucheHauteMax;
    }
    // Each bound is compared with the one before it, already corrected, so a rise carries down the
    // whole chain: 40, 30, 35 becomes 40, 40, 40.
    for (size_t i = 1; i < sizeof kChaineBornes / sizeof kChaineBornes[0]; i++)
        b[kChaineBornes[i]] = std::max(b[kChaineBornes[i]], b[kChaineBornes[i - 1]]);
}

void LibereEdition(Instrument *ins)
{
    for (int32_t k = 0; k < kNbSlotsSamples; k++) {
        DisposeHandleMem(sEdition[k]);
        sEdition[k] = nullptr;
    }
    // The edit table is freed even without an instrument; with one, its sound is marked as not
    // loaded.
    if (ins)
        ins->sonCharge = 0;
}

// The page's dialog: one that holds the page's items.
Boolean EstPage(DialogPtr d)
{
    return d && CountDITL(d) >= kDernierItemPageSamples;
}

// The loop fraction from the page's per-mille field, when the user changed
// what it shows: per mille and back loses a little (a high byte of 255
// shows as 996 and comes back as 254), so a field left as it was keeps
// the fraction as it is.
void LitFractionPage(DialogPtr d)
{
    const int16_t pourMille = GetNombreItem(d, kItemPageFraction);
    if (pourMille != PourMilleDeFraction(sEtat.fraction))
        sEtat.fraction = FractionDePourMille(pourMille);
}

} // namespace

EtatEditionSamples *GetEtatEditionSamples(void)
{
    // The caller gets the live state, not a copy, so what it writes there is what the next
    // MemoriseChampsSample stores.
    return &sEtat;
}

// The handle still belongs to the edit table. The result is null for an index out of range and
// also when no edition is under way.
Handle EchantillonEdition(int16_t i)
{
    return i >= 0 && i < kNbSlotsSamples ? sEdition[i] : nullptr;
}

Handle NouveauSampleVide(void)
{
    // Only a header is allocated. Its top key and length stay 0, so the slot passes EstEntete but
    // counts as empty when sorted. The caller owns the handle.
    Handle h = NewHandleMemClear(kSurplusEchantillonDgit, kTagSampleVide);
    if (!h)
        return nullptr;
    EchantillonDgit e = {};
    e.nbBits = 16;
    e.frequence = GetSampleRateSortie(nullptr);
    e.noteRacine = kRacineDefaut;
    EcritEnteteEchantillon(h, e);
    return h;
}

int32_t PourMilleDeFraction(uint16_t fraction)
{
    // Adding half the divisor rounds to the nearest: 65280 gives 996, and 65535 gives 1000.
    return (int32_t)(((int64_t)fraction * 1000 + 32768) / 65536);
}

uint16_t FractionDePourMille(int32_t pourMille)
{
    // 1000 per mille would compute to 65536, which wraps to 0 in 16 bits, so the top is held at
    // 0xFFFF. Below that the result is truncated: 500 gives 32768.
    if (pourMille >= 1000)
        return 0xFFFF;
    if (pourMille <= 0)
        return 0;
    return (uint16_t)((int64_t)pourMille * 65536 / 1000);
}

// Sorts the slots, stretches the top sample of each layer to the highest key, closes the gaps and
// renumbers the layers from 0. Returns the new index of the slot `suivi`; `retire` reports that
// compaction removed that very sample.
int16_t TrieEnsembleSamples(Instrument *ins, int16_t suivi, Boolean edition, Boolean *retire)
{
    if (retire)
        *retire = false;
    if (!ins)
        return suivi;
    ModeleEchantillons &m = ins->modele;
    // Layer, then top key; empty slots are left where they are for the
    // compaction below.
    for (bool echange = true; echange;) {
        // Passes repeat until one makes no swap. Equal layer and key do not count as out of order,
        // which keeps equal samples in their order and lets the loop end.
        echange = false;
        for (int32_t i = 0; i < kNbSlotsSamples - 1; i++) {
            Handle a = Entree(ins, edition, i), b = Entree(ins, edition, i + 1);
            if (!EstEntete(a) || !EstEntete(b) || ToucheHaute(b) <= 0)
                continue;
            const uint8_t ca = m.zones[i].couche, cb = m.zones[i + 1].couche;
            if (ca > cb || (ca == cb && ToucheHaute(b) < ToucheHaute(a))) {
                EchangeSlots(ins, edition, i, i + 1);
                // The followed sample may be on either side of the swap, so both cases adjust the
                // index.
                if (suivi == i)
                    suivi = (int16_t)(i + 1);
                else if (suivi == i + 1)
                    suivi = (int16_t)i;
                echange = true;
            }
        }
    }
    int32_t dernier = -1;
    int32_t coucheVue = -1;
    // Going down the sorted slots, the first valid one met is the last of the table, and the first
    // of each layer is that layer's highest sample. Layer 0 with top keys 48 and 72 keeps 48, and
    // 72 becomes the maximum.
    for (int32_t k = kNbSlotsSamples - 1; k >= 0; k--) {
        Handle h = Entree(ins, edition, k);
        if (!Valide(h))
            continue;
        if (dernier < 0)
            dernier = k;
        if (m.zones[k].couche != coucheVue)
            FixeToucheHaute(h, kToucheHauteMax);
        coucheVue = m.zones[k].couche;
    }
    // With nothing valid, the set is described as empty with one-layer bounds, and the followed
    // index is returned unchanged.
    if (dernier < 0) {
        m.nbZones = 0;
        m.octetCouches = 0;
        NormaliseBornes(ins, 1);
        return suivi;
    }
    for (int32_t k = 0; k <= dernier;) {
        if (Valide(Entree(ins, edition, k))) {
            k++;
            continue;
        }
        // The empty handle is noted before the swaps, because afterwards slot k holds the next
        // sample.
        Handle vide = Entree(ins, edition, k);
        const ZoneEchantillon zone = m.zones[k];
        // Swapping step by step carries the empty slot up to `dernier` and moves each later sample
        // down one place in order. k does not advance, since the slot that arrives there may be
        // empty too.
        for (int32_t j = k; j < dernier; j++)
            EchangeSlots(ins, edition, j, j + 1);
        m.zones[dernier] = zone;
        DisposeHandleMem(vide);
        // The edit table must keep a handle in every slot, so it gets a new empty sample. The
        // playable table takes null, and the derived forms that travelled with the slot are freed.
        if (edition) {
            sEdition[dernier] = NouveauSampleVide();
        } else {
            m.echantillons[kTableJouable][dernier] = nullptr;
            LibereDerives(ins, dernier);
        }
        // A followed sample above the gap moved down one. If it was the gap itself, the index
        // falls back to the previous sample, or stays at 0, where the next one now sits.
        if (suivi > k) {
            suivi--;
        } else if (suivi == k) {
            if (retire)
                *retire = true;
            if (suivi > 0)
                suivi--;
        }
        dernier--;
    }
    const int32_t n = dernier + 1;
    m.nbZones = (uint16_t)n;
    // A layer above the previous sample's (as it was) starts the next number.
    int32_t numero = 0;
    uint8_t precedente = m.zones[0].couche;
    for (int32_t k = 0; k < n; k++) {
        const uint8_t couche = m.zones[k].couche;
        if (k > 0 && couche > precedente)
            numero++;
        // The old number is kept before the new one is written, because the comparison needs the
        // original values: layers 0, 2, 2, 5 become 0, 1, 1, 2.
        precedente = couche;
        m.zones[k].couche = (uint8_t)numero;
    }
    // The zones are sorted and renumbered, so the last one gives the layer count. With several
    // layers a non-zero octetCouches is kept; only 0 is replaced by 1.
    const int32_t couches = m.zones[n - 1].couche + 1;
    if (couches < 2)
        m.octetCouches = 0;
    else if (m.octetCouches == 0)
        m.octetCouches = 1;
    NormaliseBornes(ins, couches);
    return suivi;
}

// Orders the zones by layer alone, with their entries in the four tables. Returns where the zone
// `suivie` ended up, or -1 if it was outside the list or there is no list.
int16_t TrieZonesInstrument(ModeleEchantillons *zones, int16_t suivie, Boolean ranger, Boolean *change)
{
    if (change)
        *change = false;
    if (!zones)
        return -1;
    int32_t n = zones->nbZones;
    // The sort never goes beyond the zone array, whatever count is stored. The stored count itself
    // is corrected, and reported as a change, only when `ranger` is set.
    if (n > kNbZonesInstrument) {
        n = kNbZonesInstrument;
        if (ranger) {
            zones->nbZones = (uint16_t)n;
            if (change)
                *change = true;
        }
    }
    int32_t place = suivie >= 0 && suivie < n ? suivie : -1;
    // Insertion sort: stable, and the list is short and nearly in order.
    for (int32_t i = 1; i < n; i++) {
        int32_t j = i;
        // The strict comparison leaves zones of the same layer in their order. Layers 1, 0 with
        // `suivie` 0 become 0, 1 and return 1.
        while (j > 0 && zones->zones[j - 1].couche > zones->zones[j].couche) {
            std::swap(zones->zones[j - 1], zones->zones[j]);
            for (int32_t t = 0; t < kNbTablesInstrument; t++)
                std::swap(zones->echantillons[t][j - 1], zones->echantillons[t][j]);
            if (place == j)
                place = j - 1;
            else if (place == j - 1)
                place = j;
            j--;
            if (change)
                *change = true;
        }
    }
    return (int16_t)place;
}

void MemoriseChampsSample(DialogPtr dialogue)
{
    Instrument *ins = sEtat.ensemble;
    if (!ins)
        return;
    const Boolean page = EstPage(dialogue);
    // This flag makes ValideChampsSamples build the playable table from the edit table instead of
    // reloading the template, so every kept edit has to set it.
    if (!ins->echantillonsCharges) {
        ins->echantillonsCharges = 1;
        if (page)
            RedessineItem(dialogue, kItemPageFormat); // it says "Modif." now
    }
    if (page)
        LitFractionPage(dialogue);
    Handle h = EchantillonEdition(sEtat.courant);
    if (EstEntete(h)) {
        EchantillonDgit e = LitEnteteEchantillon(h);
        e.debutBoucle = (int32_t)sEtat.debutBoucle;
        // The loop end takes the low 24 bits and the high byte of the fraction the top 8: end 1000
        // with fraction 0x8000 is stored as 0x800003E8. The low byte of the fraction is not kept.
        e.finBoucle = (sEtat.finBoucle & 0xFFFFFF) | ((uint32_t)(sEtat.fraction >> 8) << 24);
        EcritEnteteEchantillon(h, e);
        ins->modele.zones[sEtat.courant].decalage = sEtat.positionDepart;
    }
    if (dialogue)
        MarqueDialogueInstrumentModifie(dialogue);
}

Boolean DebutEditionSamples(DialogPtr dialogue, Instrument *ins)
{
    if (!ins)
        return false;
    if (!ins->echantillonsCharges && !ChargeTemplateDGIT(ins))
        return false;
    // There is a single edit table, so a second edition is refused until the first has ended.
    if (sEdition[0]) {
        Collapse("Deja en cours d'edition");
        return false;
    }
    sEtat.ensemble = ins;
    Handle *jouable = ins->modele.echantillons[kTableJouable];
    // The conversion loop below reads a header from every slot, so missing entries are first
    // filled with empty samples.
    for (int32_t k = 0; k < kNbSlotsSamples; k++)
        if (!jouable[k] && !(jouable[k] = NouveauSampleVide())) {
            sEtat.ensemble = nullptr;
            return false;
        }
    for (int32_t k = 0; k < kNbSlotsSamples; k++) {
        const EchantillonDgit e = LitEnteteEchantillon(jouable[k]);
        // Asking for the sample's own width and rate changes neither. The edit table gets a
        // separate handle, and the playable one stays in place.
        sEdition[k] = CvtBuffDugit(jouable[k], e.nbBits, e.frequence, 0);
        if (!sEdition[k]) {
            // On failure the silent or keyless entries, fillers included, leave the playable
            // table. The partial edit table is freed, which clears slot 0 and lets an edition
            // start again.
            for (int32_t j = 0; j < kNbSlotsSamples; j++)
                if (jouable[j] && (LitEnteteEchantillon(jouable[j]).longueur == 0 || ToucheHaute(jouable[j]) <= 0)) {
                    DisposeHandleMem(jouable[j]);
                    jouable[j] = nullptr;
                }
            LibereEdition(ins);
            sEtat.ensemble = nullptr;
            return false;
        }
    }
    // Done only once every slot has converted, so a failed start leaves the derived tables as they
    // were.
    OubliePreRendus(ins);
    sEtat.courant = 0;
    sEtat.couche = 0;
    const EchantillonDgit c = LitEnteteEchantillon(sEdition[sEtat.courant]);
    sEtat.debutBoucle = (uint32_t)c.debutBoucle;
    sEtat.finBoucle = c.finBoucle & 0xFFFFFF;
    // Undoes the packing of MemoriseChampsSample: a top byte of 0x80 comes back as fraction
    // 0x8000.
    sEtat.fraction = (uint16_t)((c.finBoucle >> 24) << 8);
    sEtat.positionDepart = ins->modele.zones[sEtat.courant].decalage;
    sEtat.selectionDebut = sEtat.selectionFin = 0;
    // The field must show this sample's fraction before MemoriseChampsSample runs, since that call
    // reads it back and would take an older value there for a user's change.
    if (EstPage(dialogue))
        SetNombreItem(dialogue, kItemPageFraction, (int16_t)PourMilleDeFraction(sEtat.fraction));
    MemoriseChampsSample(dialogue);
    return true;
}

namespace {

// The page's fields into the current sample and the set; false when a key
// field is invalid.
Boolean LitChampsPage(DialogPtr d, Instrument *ins)
{
    LitFractionPage(d);
    const int16_t haute = GetDegreItem(d, kItemPageToucheHaute);
    // Key 0 is accepted: it marks the sample as empty, and the sort below then treats it as such.
    if (haute < 0 || haute > kToucheHauteMax) {
        SelectTexteItem(d, kItemPageToucheHaute);
        AvertissementStrFenetre(kChaineToucheHauteInvalide);
        return false;
    }
    Boolean change = false;
    Boolean retire = false;
    if (!EstEntete(EchantillonEdition(sEtat.courant))) {
        sEtat.courant = 0;
        if (!EstEntete(sEdition[0]))
            return false;
    } else {
        if (haute != ToucheHaute(sEdition[sEtat.courant])) {
            // The key is stored before the sort because it is part of the sort order; the current
            // index then follows the sample to its new place.
            FixeToucheHaute(sEdition[sEtat.courant], haute);
            change = true;
        }
        const int16_t avant = sEtat.courant;
        sEtat.courant = TrieEnsembleSamples(ins, sEtat.courant, true, &retire);
        if (sEtat.courant != avant || retire)
            change = true;
    }
    const int16_t racine = GetDegreItem(d, kItemPageRacine);
    if (racine < 0 || racine > kToucheHauteMax) {
        SelectTexteItem(d, kItemPageRacine);
        AvertissementStrFenetre(kChaineRacineInvalide);
        return false;
    }
    // Once the sample has been removed, the index points to a neighbour, and the page still shows
    // the removed sample's values, which must not be written over it.
    if (!retire) {
        Handle h = sEdition[sEtat.courant];
        EchantillonDgit e = LitEnteteEchantillon(h);
        if (e.noteRacine != racine) {
            e.noteRacine = (uint8_t)racine;
            EcritEnteteEchantillon(h, e);
            change = true;
        }
        ZoneEchantillon &z = ins->modele.zones[sEtat.courant];
        const auto pose16 = [&](uint16_t &champ, int32_t valeur) {
            // The comparison is made in 16 bits: a field of -1 matches a stored 0xFFFF and is not
            // taken for a change.
            if (champ != (uint16_t)valeur) {
                champ = (uint16_t)valeur;
                change = true;
            }
        };
        const int16_t niveau = std::max<int16_t>(0, std::min<int16_t>(GetNombreItem(d, kItemPageNiveau), 100));
        if ((z.mot16 & 0xFF) != niveau) {
            // Only the low byte holds the level, and the high byte is kept: 0x0250 with a level of
            // 100 becomes 0x0264.
            z.mot16 = (uint16_t)((z.mot16 & 0xFF00) | niveau);
            change = true;
        }
        pose16(z.limite, GetNombreItem(d, kItemPageTaux1));
        pose16(z.valeurs[0], GetNombreItem(d, kItemPageTaux2));
        pose16(z.valeurs[1], GetNombreItem(d, kItemPageTaux3));
        pose16(z.valeurs[2], GetValeurItem(d, kItemPageBoucle) ? 1 : 0);
        const uint8_t drapeau = GetValeurItem(d, kItemPageDrapeau) ? 1 : 0;
        if (z.octet15 != drapeau) {
            z.octet15 = drapeau;
            change = true;
        }
        // From here the values belong to the whole instrument, not to the current sample's zone.
        pose16(ins->pedale, GetNombreItem(d, kItemPagePedale));
        const int16_t gain = GetNombreItem(d, kItemPageGain), courbe = GetNombreItem(d, kItemPageCourbe);
        const uint8_t rendu = GetValeurItem(d, kItemPageRendu) ? 1 : 0;
        if (ins->gain != gain || ins->courbeVelocite != courbe || ins->variantesVelocite != rendu) {
            ins->gain = gain;
            ins->courbeVelocite = courbe;
            ins->variantesVelocite = rendu;
            change = true;
        }
    }
    if (change)
        MemoriseChampsSample(d);
    return true;
}

void ActiveChampsCouches(DialogPtr d, Instrument *ins)
{
    // Relies on the zones being sorted by layer: the last one has the highest number, so 1 or more
    // means several layers.
    const Boolean plusieurs = ins->modele.nbZones > 0 && ins->modele.zones[ins->modele.nbZones - 1].couche >= 1;
    // The loop needs the item numbers from kItemPageCourbe to kItemPageAvances to be consecutive.
    // These items get the opposite state to kItemPageLayers.
    for (int16_t item = kItemPageCourbe; item <= kItemPageAvances; item++)
        ActiveItem(d, item, plusieurs ? 0 : 1);
    ActiveItem(d, kItemPageLayers, plusieurs ? 1 : 0);
}

} // namespace

// Takes ownership of `sample` in every case, disposing of it when the index is out of range. The
// old entry is freed first, so the handle already in the slot must not be passed again.
void RemplaceEchantillonEdition(int16_t i, Handle sample)
{
    if (i < 0 || i >= kNbSlotsSamples) {
        DisposeHandleMem(sample);
        return;
    }
    DisposeHandleMem(sEdition[i]);
    sEdition[i] = sample;
}

Boolean ValideChampsSamples(DialogPtr dialogue, Instrument *ins, int16_t reserve, Boolean construit)
{
    (void)reserve;
    if (!ins)
        return false;
    if (EstPage(dialogue) && sEtat.ensemble == ins && sEdition[0]) {
        // An invalid field stops here, before anything is built, so the edition stays open for the
        // user to correct it.
        if (!LitChampsPage(dialogue, ins))
            return false;
        ActiveChampsCouches(dialogue, ins);
    } else if (sEtat.ensemble == ins && sEdition[0]) {
        // No page to read (a command run on its own): the edit table is
        // still sorted and compacted, the current index following its sample.
        if (!EstEntete(EchantillonEdition(sEtat.courant)))
            sEtat.courant = 0;
        else
            sEtat.courant = TrieEnsembleSamples(ins, sEtat.courant, true, nullptr);
    }
    // Without `construit` the call only reads and sorts; the edition goes on.
    if (!construit)
        return true;
    // Another instrument's edit table must never become this one's samples.
    if (!sEdition[0] || ins != sEtat.ensemble) {
        Collapse("Pas en cours d'edition");
        return false;
    }
    // The preview is stopped before the edit samples are freed below.
    ArreteEcouteSample();
    sEtat.courant = TrieEnsembleSamples(ins, sEtat.courant, true, nullptr);
    int32_t dernierValide = -1;
    for (int32_t k = 0; k < kNbSlotsSamples; k++) {
        Handle h = sEdition[k];
        // This also drops the empty fillers. A sample with a key but no sound goes as well, which
        // can leave a hole in the table.
        if (!EstEntete(h) || LitEnteteEchantillon(h).longueur == 0 || ToucheHaute(h) < 1) {
            DisposeHandleMem(h);
            sEdition[k] = nullptr;
        } else {
            dernierValide = k;
        }
    }
    // The sample that reached the highest key may just have been dropped, so the last one left is
    // stretched again.
    if (dernierValide >= 0)
        FixeToucheHaute(sEdition[dernierValide], kToucheHauteMax);
    Handle *jouable = ins->modele.echantillons[kTableJouable];
    for (int32_t k = 0; k < kNbSlotsSamples; k++) {
        DisposeHandleMem(jouable[k]);
        jouable[k] = nullptr;
        LibereDerives(ins, k);
    }
    if (ins->echantillonsCharges) {
        int32_t n = 0;
        for (int32_t k = 0; k < kNbSlotsSamples; k++) {
            Handle h = sEdition[k];
            // Samples are packed as they are converted: valid slots 0 and 2 become 0 and 1. As n
            // never exceeds k, copying a zone down does not overwrite one still to be read.
            if (!Valide(h))
                continue;
            const EchantillonDgit e = LitEnteteEchantillon(h);
            Handle p = CvtBuffDugit(h, e.nbBits, e.frequence, kCompacteGrandBoutien);
            if (!p)
                break;
            jouable[n] = p;
            ins->modele.zones[n] = ins->modele.zones[k];
            n++;
        }
        ins->modele.nbZones = (uint16_t)n;
    } else {
        // The set was not marked as modified, so the playable table just emptied is filled again
        // from the template and the edit table is dropped.
        ChargeTemplateDGIT(ins);
    }
    // Clearing the table and the ensemble field is what allows another edition to begin.
    LibereEdition(ins);
    LibereAnnulationSample();
    sEtat.ensemble = nullptr;
    if (EstPage(dialogue))
        ActiveChampsCouches(dialogue, ins);
    return true;
}

Boolean FinEditionSamples(DialogPtr dialogue, Instrument *ins)
{
    return ValideChampsSamples(dialogue, ins, 0, true);
}

// Keeps the middle sample of layer 0 and spreads it over the whole key range. Does nothing with
// fewer than two samples in that layer.
void ReduitAUnSample(DialogPtr dialogue, Instrument *ins)
{
    if (!ins || !sEdition[0])
        return;
    int32_t n = 0;
    for (int32_t k = 0; k < kNbSlotsSamples; k++)
        if (EstEntete(sEdition[k]) && ToucheHaute(sEdition[k]) != 0 && ins->modele.zones[k].couche == 0)
            n++;
    if (n < 2)
        return;
    // The table is sorted, so layer 0's samples come first.
    const int32_t garde = (n - 1) / 2;
    Handle h = sEdition[garde];
    // Taken out of the table first, so the loop that disposes of the others does not free it.
    sEdition[garde] = nullptr;
    for (int32_t k = 0; k < kNbSlotsSamples; k++) {
        DisposeHandleMem(sEdition[k]);
        sEdition[k] = k == 0 ? h : NouveauSampleVide();
    }
    OubliePreRendus(ins);
    sEtat.courant = 0;
    sEtat.couche = 0;
    FixeToucheHaute(h, kToucheHauteMax);
    // Marks the set as modified, so that the end of the edition builds from the reduced table.
    ins->echantillonsCharges = 1;
    ins->numeroSonCharge = ins->numeroSon;
    if (dialogue)
        MarqueDialogueInstrumentModifie(dialogue);
}

void PrepareAnnulationSample(Handle sample)
{
    // There is one level of undo: the previous copy is freed, and a null sample leaves nothing to
    // undo.
    LibereAnnulationSample();
    if (!sample)
        return;
    sEtat.annulation = HandToHandMem(sample, kTagAnnulation);
    sEtat.annuleSelectionDebut = sEtat.selectionDebut;
    sEtat.annuleSelectionFin = sEtat.selectionFin;
    sEtat.annuleDebutBoucle = sEtat.debutBoucle;
    sEtat.annuleFinBoucle = sEtat.finBoucle;
    sEtat.annulePosition = sEtat.positionDepart;
    sEtat.annuleFraction = sEtat.fraction;
    // Saved so that undo can also bring back the unmodified state. The call must therefore come
    // before MemoriseChampsSample sets the flag for the new edit.
    sEtat.annulePropre = sEtat.ensemble ? sEtat.ensemble->echantillonsCharges : 0;
}

Boolean AnnuleSample(void)
{
    if (!sEtat.annulation || sEtat.courant < 0 || sEtat.courant >= kNbSlotsSamples)
        return false;
    DisposeHandleMem(sEdition[sEtat.courant]);
    // The saved handle itself moves into the slot. The undo pointer is then cleared, so
    // LibereAnnulationSample cannot free a sample in use and a second undo returns false.
    sEdition[sEtat.courant] = sEtat.annulation;
    sEtat.annulation = nullptr;
    sEtat.selectionDebut = sEtat.annuleSelectionDebut;
    sEtat.selectionFin = sEtat.annuleSelectionFin;
    sEtat.debutBoucle = sEtat.annuleDebutBoucle;
    sEtat.finBoucle = sEtat.annuleFinBoucle;
    sEtat.positionDepart = sEtat.annulePosition;
    sEtat.fraction = sEtat.annuleFraction;
    // The preview's copy is of the sample as it was: it goes, and the
    // preview's range follows the selection put back.
    ArreteEcouteSample();
    FixeSelectionSample(sEtat.selectionDebut, sEtat.selectionFin);
    if (sEtat.ensemble) {
        // If the flag goes back to 0, ending the edition reloads the template rather than building
        // from the edit table.
        sEtat.ensemble->echantillonsCharges = sEtat.annulePropre;
        OubliePreRendus(sEtat.ensemble);
    }
    return true;
}

void LibereAnnulationSample(void)
{
    DisposeHandleMem(sEtat.annulation);
    // Set to null because several paths call this in turn, and AnnuleSample takes a non-null
    // handle as an undo being available.
    sEtat.annulation = nullptr;
}
