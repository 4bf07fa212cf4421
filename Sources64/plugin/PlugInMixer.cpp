// The viewer's mixer entries over the shown score's staves. A joined pair
// (one instrument on two consecutive staves) lists as a leader and a
// follower: the follower has no row of its own unless every staff is
// listed, and takes the leader's values when the list is applied.
#include "PlugInMixer.h"

#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreDocument.h"
#include "BreJukeboxListe.h"
#include "BreTextData.h"
#include "GroupesPortees.h"
#include "Memory.h"
#include "PlugInEtat.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "TypesPortees.h"
#include "VuesDocument.h"

#include <cstdio>
#include <cstring>

// Keeps a list of mixer records in the handle etat->mixer and carries volume, pan and mute between
// the score and that list. PlugInConstruitMixer reads the staves into records with a saved copy,
// PlugInMarquePistesMixer decides which records have a row, and PlugInAppliqueMixer writes them
// back to the staves and instruments. Records name their staff by identifier and look it up again
// when needed. The marks must be up to date before the list is applied, because a hidden record
// takes its values from the last shown one.
int32_t NbEntreesMixer(Handle mixer)
{
    return mixer ? (int32_t)(GetTailleHandle(mixer) / (Size)sizeof(EntreeMixer)) : 0;
}

// Needs a list: the handle is dereferenced without a test. The pointer is good only until the
// handle is resized.
static EntreeMixer *Entrees(EtatPlugIn *etat) { return (EntreeMixer *)*etat->mixer; }

static PartitionHdl PartitionEtat(EtatPlugIn *etat)
{
    return etat && etat->document ? etat->document->partitionCourante : nullptr;
}

// Used for volume and pan alike: -5 gives 0 and 300 gives 127.
static uint16_t Borne127(int32_t v) { return (uint16_t)(v < 0 ? 0 : (v > kVolumeMixerMax ? kVolumeMixerMax : v)); }

// Null when the staff has no instrument or its index lies outside the score's table, so callers
// test the result before they use it.
static Instrument *InstrumentPortee(PartitionHdl partition, PorteeHdl portee)
{
    const int16_t i = (*portee)->indexInstrument;
    if (i < 0 || !(*partition)->instruments || i >= (*partition)->nbInstruments)
        return nullptr;
    return &(*partition)->instruments[i];
}

static Boolean EstJointe(PorteeHdl portee) { return (*portee)->lienGroupe != 0; }

// The group name a staff heading a joined pair shows; false when no group
// of kind 0 with exactly two joined staves holds the staff as its first.
static Boolean NomGroupe(PartitionHdl partition, int16_t position, char *nom, size_t taille)
{
    const int16_t n = GetNbGroupes((*partition)->groupesPortees);
    for (int16_t g = 0; g < n; g++) {
        const GroupePortees *groupe = GetGroupePortees(partition, g);
        if (!groupe || groupe->symbole != 0 || groupe->premiere < 0 || groupe->derniere < groupe->premiere ||
            groupe->derniere >= (*partition)->nbPortees)
            continue;
        // Groups may overlap, so one that does not hold the staff is passed over and the search
        // goes on.
        if (position < groupe->premiere || position > groupe->derniere)
            continue;
        int32_t jointes = 0;
        for (int16_t i = groupe->premiere; i <= groupe->derniere; i++)
            jointes += EstJointe(GetPortee(partition, i));
        if (jointes != 2)
            continue;
        // A matching group settles the answer. With a pair on staves 3 and 4, staff 3 gets the
        // group's long name and staff 4 gets false, so its display name falls back to its own.
        if (position != groupe->premiere)
            return false;
        snprintf(nom, taille, "%s", groupe->nomLong);
        return true;
    }
    return false;
}

int32_t PlugInConstruitMixer(EtatPlugIn *etat)
{
    PartitionHdl partition = PartitionEtat(etat);
    // An existing list is kept as it is, with its saved values. To read the staves again, call
    // PlugInDisposeMixer first.
    if (!partition || etat->mixer)
        return 1;
    etat->porteesJointes = 0;
    uint8_t jointePrecedente = 0;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = GetPortee(partition, i);
        if (!portee)
            continue;
        // Attached staves get no record because PropageSon gives them the mute of their reference
        // staff. They still count for porteesJointes.
        if ((*portee)->dependance != 0 || (*portee)->type == kGenrePorteeHorsMixer) {
            if (EstJointe(portee))
                etat->porteesJointes = 1;
            continue;
        }
        EntreeMixer e;
        // shown stays 0 from here until PlugInMarquePistesMixer sets it after the loop.
        memset(&e, 0, sizeof e);
        e.inView = PorteeDansVueCourante(etat->document, portee);
        e.index = (uint16_t)NbEntreesMixer(etat->mixer);
        e.staffId = (int16_t)(*portee)->identifiant;
        int32_t volume = kVolumeMixerMax, pan = kPanMixerCentre;
        // Audio and sung staves carry their own volume and pan. Others use their instrument's
        // values where these are marked as fixed, else 127 and 64.
        if ((*portee)->type == kGenrePorteeNumerique || EstPorteeChantee(portee)) {
            volume = (*portee)->mixagePortee[2];
            pan = (*portee)->mixagePortee[0];
        } else if (const Instrument *ins = InstrumentPortee(partition, portee)) {
            if (ins->volumeFixe)
                volume = ins->volume;
            if (ins->panFixe)
                pan = ins->pan;
        }
        // The clamped value goes to both fields, so a list just built reads as unchanged in
        // PlugInMixerModifie.
        e.volume = e.savedVolume = Borne127(volume);
        e.pan = e.savedPan = Borne127(pan);
        e.muted = e.savedMuted = (*portee)->lectureActive == 0;
        // Taken from the last staff that got a record: staves skipped above leave jointePrecedente
        // alone, so an attached staff between the two halves of a pair does not part them.
        e.follower = jointePrecedente;
        snprintf(e.staffName, sizeof e.staffName, "%s", GetTexteBrut((*portee)->nom));
        if (!NomGroupe(partition, i, e.displayName, sizeof e.displayName))
            snprintf(e.displayName, sizeof e.displayName, "%s", e.staffName);
        // The handle is made for the first record only, so a score without listable staves keeps a
        // null list.
        if (!etat->mixer) {
            etat->mixer = NewHandleMem(0, kTagMixer);
            if (!etat->mixer)
                return 1;
        }
        // When memory runs out the records added so far stay in use.
        if (!TeloAppendPtrToHandle(&e, etat->mixer, sizeof e))
            break;
        jointePrecedente = EstJointe(portee);
        if (jointePrecedente)
            etat->porteesJointes = 1;
    }
    PlugInMarquePistesMixer(etat);
    return 1;
}

// Recomputes inView and shown from the present view and options; volume, pan and mute are not
// touched. Call it after filtreVue or toutesPortees changes.
void PlugInMarquePistesMixer(EtatPlugIn *etat)
{
    const int32_t n = NbEntreesMixer(etat ? etat->mixer : nullptr);
    for (int32_t i = 0; i < n; i++) {
        EntreeMixer *e = &Entrees(etat)[i];
        PorteeHdl portee = etat->document ? GetPorteeParIdentifiant(etat->document, (uint32_t)(int32_t)e->staffId)
                                          : nullptr;
        // The view filters staves only when filtreVue is 1; otherwise a staff that exists is in
        // view. A record whose staff is gone gets no row.
        if (portee)
            e->inView = etat->filtreVue == 1 ? PorteeDansVueCourante(etat->document, portee) : 1;
        else
            e->inView = 0;
        // A follower has a row only while toutesPortees is set, and a staff out of view has none
        // in either case.
        e->shown = etat->toutesPortees || !e->follower ? e->inView : 0;
    }
}

// The staves attached to a staff sound or keep silent with it.
static void PropageSon(PartitionHdl partition, PorteeHdl portee)
{
    const int16_t index = (*portee)->index;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl p = GetPortee(partition, i);
        if (p && p != portee && (*p)->dependance != 0 && (*p)->porteeReference == index) {
            (*p)->lectureActive = (*portee)->lectureActive;
            (*p)->audible = (*portee)->audible;
        }
    }
}

// The staff comes from e and the values from valeurs. They are the same record for a shown entry;
// for a hidden follower valeurs is its leader.
static void AppliqueEntree(EtatPlugIn *etat, PartitionHdl partition, const EntreeMixer *e, const EntreeMixer *valeurs)
{
    PorteeHdl portee = GetPorteeParIdentifiant(etat->document, (uint32_t)(int32_t)e->staffId);
    if (!portee)
        return;
    Instrument *ins = InstrumentPortee(partition, portee);
    if ((*portee)->indexInstrument >= 0 && ins) {
        // Without these marks PlugInConstruitMixer would ignore the instrument's values and list
        // the defaults.
        ins->volumeFixe = 1;
        ins->panFixe = 1;
    }
    // Muting leaves the stored volume and pan as they are; they are written when the entry sounds.
    if (valeurs->muted) {
        (*portee)->lectureActive = 0;
        (*portee)->audible = 0;
    } else {
        (*portee)->lectureActive = 1;
        (*portee)->audible = 1;
        (*portee)->mixagePortee[2] = (int16_t)valeurs->volume;
        (*portee)->mixagePortee[0] = (int16_t)valeurs->pan;
        if (ins) {
            ins->volume = valeurs->volume;
            ins->pan = valeurs->pan;
        }
    }
    // Last, because it copies the two flags just written to the attached staves.
    PropageSon(partition, portee);
}

int32_t PlugInAppliqueMixer(EtatPlugIn *etat)
{
    PartitionHdl partition = PartitionEtat(etat);
    const int32_t n = NbEntreesMixer(etat ? etat->mixer : nullptr);
    if (!partition || n == 0)
        return 1;
    // meneur is the index of the last shown entry, or -1 once an entry out of view has broken the
    // run. Take entry 0 shown, 1 a hidden follower in view, 2 out of view and 3 hidden but in
    // view: 1 takes the values of 0, and 3 is left alone.
    int32_t meneur = 0;
    for (int32_t i = 0; i < n; i++) {
        EntreeMixer *e = &Entrees(etat)[i];
        if (e->shown) {
            meneur = i;
            AppliqueEntree(etat, partition, e, e);
            continue;
        }
        if (e->inView && meneur >= 0) {
            const EntreeMixer *m = &Entrees(etat)[meneur];
            // The record takes the values too, so that listing every staff later shows what was
            // applied.
            e->volume = m->volume;
            e->pan = m->pan;
            e->muted = m->muted;
            AppliqueEntree(etat, partition, e, m);
        } else {
            meneur = -1;
        }
    }
    return 1;
}

// Puts the saved values back in the records, then applies them to the score. Hidden followers end
// with their leader's restored values.
void PlugInReinitialiseMixer(EtatPlugIn *etat)
{
    const int32_t n = NbEntreesMixer(etat ? etat->mixer : nullptr);
    for (int32_t i = 0; i < n; i++) {
        EntreeMixer *e = &Entrees(etat)[i];
        e->volume = e->savedVolume;
        e->pan = e->savedPan;
        e->muted = e->savedMuted;
    }
    PlugInAppliqueMixer(etat);
}

Boolean PlugInMixerModifie(EtatPlugIn *etat)
{
    const int32_t n = NbEntreesMixer(etat ? etat->mixer : nullptr);
    for (int32_t i = 0; i < n; i++) {
        const EntreeMixer *e = &Entrees(etat)[i];
        if (e->volume != e->savedVolume || e->pan != e->savedPan || e->muted != e->savedMuted)
            return true;
    }
    return false;
}

// Looks at the staves themselves, so it also works before a list is built.
void PlugInTestePorteesJointes(EtatPlugIn *etat)
{
    if (!etat)
        return;
    etat->porteesJointes = 0;
    PartitionHdl partition = PartitionEtat(etat);
    for (int16_t i = 0; partition && i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = GetPortee(partition, i);
        if (portee && EstJointe(portee))
            etat->porteesJointes = 1;
    }
}

int32_t PlugInGetNbPistesMixer(EtatPlugIn *etat) { return NbEntreesMixer(etat ? etat->mixer : nullptr); }

// Counts by the follower mark and not by shown, so entries out of view are included.
int32_t PlugInGetNbPistesVisibles(EtatPlugIn *etat)
{
    const int32_t n = NbEntreesMixer(etat ? etat->mixer : nullptr);
    int32_t visibles = 0;
    for (int32_t i = 0; i < n; i++)
        visibles += !Entrees(etat)[i].follower || etat->toutesPortees;
    return visibles;
}

void PlugInDisposeMixer(EtatPlugIn *etat)
{
    if (!etat)
        return;
    if (etat->mixer)
        DisposeHandleMem(etat->mixer);
    // Cleared so that the next PlugInConstruitMixer builds a new list.
    etat->mixer = nullptr;
}

// The caller owns the copy; null when there is no list or the copy fails.
Handle PlugInCopieMixer(EtatPlugIn *etat)
{
    return etat && etat->mixer ? HandToHandMem(etat->mixer, kTagCopieMixer) : nullptr;
}

void PlugInSauveMixerJukebox(EtatPlugIn *etat, ListeJukebox *liste, int16_t courante)
{
    EntreeJukebox *e = liste && liste->count > 0 ? GetEntreeJukebox(liste, courante) : nullptr;
    if (!e)
        return;
    // Copied before the old list is freed, so a failed copy leaves the jukebox entry as it was.
    Handle copie = PlugInCopieMixer(etat);
    if (!copie)
        return;
    if (e->mixer)
        DisposeHandleMem(e->mixer);
    e->mixer = copie;
}
