/*
 * Finds or makes the staff that takes the notes of one track and channel, and keeps its instrument
 * slot in step with the program and bank. TrouvePorteeCanalMidi searches the read's table of
 * staves and tracks; on a miss it makes a staff, allocates a slot and passes it to
 * SetReglagesMidiInstrument. What lasts between calls sits in the LectureMidi record, including
 * one byte per slot that tells whether its first program is still awaited. NommePorteesMidi relies
 * on the sounds stored in the slots, so it comes after the last search; it names everything, then
 * DistinguePorteesMidi renames staves that came out alike.
 */
#include "BreioMidCanaux.h"

#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreRapports.h"
#include "BreTablature.h"
#include "BreioMidLoad.h"
#include "ConfigMateriel.h"
#include "Memory.h"
#include "ListeSonsBase.h"
#include "Portees.h"
#include "PreferencesGenerales.h"
#include "SINSTRUM.h"
#include "BreSonsInstrument.h"
#include "TablaturePortee.h"
#include "EncodedStrings.h"
#include "TextConversion.h"
#include "TeloStrings.h"
#include "TypesPortees.h"
#include "MetriquesPortee.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

static const char kErreurInstrument[] = "Impossible de creer l'instrument";
static const OSType kTagAttente = TELO_FOURCC('T', '2', '1', '0');

// The setting counts channels from 1 while `canal` counts from 0, so the default of 10 matches
// channel 9. A negative setting takes both 8 and 9, and a setting of 0 matches no channel from 0
// to 15.
Boolean EstCanalBatterieLecture(int16_t canal)
{
    const LectureMidi *l = GetLectureMidi();
    const int16_t batterie = l ? l->canalBatterie : 10;
    if (batterie < 0)
        return canal == 8 || canal == 9;
    return canal == batterie - 1;
}

// Returns the waiting byte of a slot: 1 while the slot has no program yet, 0 otherwise. The
// pointer goes stale when a later call grows the array, so use it at once. Null means no read in
// progress, a negative slot or no memory, and the callers test for it.
static uint8_t *AttenteSlot(int16_t slot)
{
    LectureMidi *l = GetLectureMidi();
    if (!l || slot < 0)
        return nullptr;
    // Growth leaves 15 spare bytes past the slot asked for: slot 20 gives 36 entries, so slots 21
    // to 35 need no new block.
    if (slot >= l->nbAttenteSlots) {
        const int32_t n = slot + 16;
        Ptr p = l->attenteSlots ? ReallocPtrMem((Ptr)l->attenteSlots, n, kTagAttente) : NewPtrMemClear(n, kTagAttente);
        if (!p)
            return nullptr;
        // A grown block holds undefined bytes past the old count; they must read as 0, or new
        // slots would seem to wait for a program.
        memset(p + l->nbAttenteSlots, 0, (size_t)(n - l->nbAttenteSlots));
        l->attenteSlots = (uint8_t *)p;
        l->nbAttenteSlots = n;
    }
    return &l->attenteSlots[slot];
}

// Whether a port number names a MIDI output of the machine.
static Boolean EstPortConfigure(int16_t port)
{
    if (port < 0)
        return false;
    char nom[256] = "";
    return GetNomSortieMidi(port, nom) && nom[0];
}

// Sets every MIDI field of a slot from one call, so a second call with other arguments overrides
// the first. Out-of-range slots are ignored.
void SetReglagesMidiInstrument(PartitionHdl partition, int16_t slot, int16_t port, int16_t canal,
                               int16_t programme, int16_t banque)
{
    if (!partition || slot < 0 || slot >= (*partition)->nbInstruments)
        return;
    Instrument *s = &(*partition)->instruments[slot];
    s->sortie = kSortieMidi;
    s->canalMidi = canal;
    s->port = EstPortConfigure(port) ? port : 0;
    uint8_t *attente = AttenteSlot(slot);
    // Without a program the slot keeps its old program number and sound and is only marked as
    // waiting; the next search that brings a program for this staff fills it in.
    if (programme < 0) {
        if (attente)
            *attente = 1;
    } else {
        s->programmeMidi = (uint16_t)programme;
        if (attente)
            *attente = 0;
    }
    // Only the flag tells that a bank was chosen: the old bank number stays in the record, so test
    // selectionBanque before reading it.
    if (banque < 0) {
        s->selectionBanque = 0;
    } else {
        s->banque = (uint16_t)banque;
        s->selectionBanque = 1;
    }
    s->batterie = EstCanalBatterieLecture(canal) ? 1 : 0;
    // The sound is looked up with bank 0 when none was given. A percussion slot keeps the sound
    // number it had, since its program does not pick a melodic sound.
    if (programme >= 0 && !s->batterie)
        s->numeroSon = NumeroSonMidi(programme, (uint16_t)(banque < 0 ? 0 : banque));
    // The read's callback comes last, when all the fields of the slot are final.
    const LectureMidi *l = GetLectureMidi();
    if (l && l->procInstrument)
        l->procInstrument(partition, slot);
}

// Makes a staff without an instrument slot; the caller must give it one or remove it. It is a
// tablature only when the track is one and the channel is the track's tablature channel, so other
// channels of that track get standard staves.
static PorteeHdl NouvellePorteeCanal(PartitionHdl partition, const PisteMidi *piste, int16_t canal)
{
    const Boolean tablature = piste && piste->tablature && canal == piste->canalTablature;
    // The keys the file gave are set on it next (AppliqueTonalitesLues).
    PorteeHdl p = CreePorteeTonalitesModele(partition, tablature ? kPorteeTablature : kPorteeStandard, 1);
    // A staff the file makes gets its kind's measures at the score's size.
    AppliqueHauteurParDefautPortee(p);
    if (!p)
        return nullptr;
    if (tablature) {
        TablaturePorteeHdl t = GetTablaturePortee(p);
        if (!t)
            t = CreeTablaturePortee(p, 0);
        if (t) {
            AppliqueStylesPrefTablature(p);
            (*t)->options |= 2;
            (*t)->nbCordes = piste->nbCordes;
            // Each string is stored 12 semitones above the pitch read, so 40 becomes 52. The
            // second bound keeps the loop inside the staff's string table.
            for (int16_t i = 0; i < piste->nbCordes && i < kNbCordesTablature; i++)
                (*t)->cordes[i].hauteur = (uint16_t)(piste->cordes[i] + 12);
            (*t)->espacement = 140;
            (*t)->valeurs[0] = 200;
        }
        // Runs once the string count and spacing are in place.
        AjusteHauteurMinimalePortee(p);
    }
    return p;
}

// A negative program accepts the first staff of the track on that channel, whatever it plays.
// Otherwise program and bank must both match. For example, notes before any program change make a
// waiting staff; program 40 then settles on that staff, and a later program 41 on the same channel
// makes a second one.
PorteeHdl TrouvePorteeCanalMidi(PartitionHdl partition, int16_t piste, int16_t canal, int16_t programme,
                                int16_t banque)
{
    LectureMidi *l = GetLectureMidi();
    if (!partition || !l)
        return nullptr;
    const Boolean batterie = EstCanalBatterieLecture(canal);
    // A track outside the table gives null here, which leads to port 0 and a standard staff.
    const PisteMidi *p = piste >= 0 && piste < l->nbPistes && l->pistes ? &l->pistes[piste] : nullptr;
    const int16_t port = p && p->port != kPortMidiAucun ? (int16_t)p->port : 0;
    for (int32_t k = 0; k < l->nbPorteesPistes; k++) {
        // The track first: it is in this table, the staff and its slot
        // (large records) are read only for the track's own staves.
        if (!batterie && l->porteesPistes[k].piste != piste)
            continue;
        PorteeHdl portee = l->porteesPistes[k].portee;
        // Lyric and chord staves never receive notes, even when they belong to the track.
        if ((*portee)->type == kPorteeParoles || (*portee)->type == kPorteeAccords)
            continue;
        const int16_t slot = (*portee)->indexInstrument;
        if (slot < 0 || slot >= (*partition)->nbInstruments)
            continue;
        const Instrument *s = &(*partition)->instruments[slot];
        if (s->canalMidi != canal)
            continue;
        if (programme < 0)
            return portee;
        const uint8_t *attente = AttenteSlot(slot);
        // The waiting test must precede the program comparison: the program number in a waiting
        // slot was not set by the file and could match or differ by chance.
        if (attente && *attente == 1) {
            SetReglagesMidiInstrument(partition, slot, port, canal, programme, banque);
            return portee;
        }
        s = &(*partition)->instruments[slot];
        // Asking for no bank matches only a slot where none was selected, so a slot with bank 0
        // selected is a different one.
        const Boolean memeBanque = banque < 0 ? !s->selectionBanque : (s->selectionBanque && s->banque == banque);
        if (s->programmeMidi == programme && memeBanque) {
            if (attente && *attente)
                SetReglagesMidiInstrument(partition, slot, port, canal, programme, banque);
            return portee;
        }
    }
    PorteeHdl portee = NouvellePorteeCanal(partition, p, canal);
    if (!portee)
        return nullptr;
    // A slot of its own; its channel, program and name are set below and
    // when the staves are named.
    const int16_t nouveau = AlloueInstrument(partition);
    // A staff without a slot could not be found again by the search above, so it is removed before
    // giving up.
    if (nouveau < 0) {
        RapportIncoherence("%s", kErreurInstrument);
        SupprimePortee(partition, GetIndexPortee(partition, portee), 0);
        return nullptr;
    }
    (*portee)->indexInstrument = nouveau;
    SetPistePorteeMidi(portee, piste);
    AppliqueTonalitesLues(partition, portee);
    // Comes after the staff is tied to its slot and track, because the callback run in there may
    // look at them.
    SetReglagesMidiInstrument(partition, (*portee)->indexInstrument, port, canal, programme, banque);
    return portee;
}

// A text from Mac Roman to UTF-8 into `cible`.
static void MacRomanVersUTF8(const char *source, char *cible, size_t taille)
{
    // A failed conversion falls back on the raw bytes. The converted string is owned here and
    // released after the copy, which is cut to fit `taille`.
    char *utf = StrToUTF(source, kTeloCharsetMacRoman, (int32_t)strlen(source));
    snprintf(cible, taille, "%s", utf ? utf : source);
    if (utf)
        DisposeEncodedStr(utf);
}

// A text from UTF-8 to Mac Roman into `cible`.
static void UTF8VersMacRoman(const char *source, char *cible, size_t taille)
{
    int32_t n = 0;
    char *mac = (char *)UTFToStr(source, kTeloCharsetMacRoman, &n);
    snprintf(cible, taille, "%s", mac ? mac : source);
    if (mac)
        DisposeEncodedStr(mac);
}

// Staves that the instrument names leave alike (four voices all on
// "Acoustic Grand Piano") take the names of their tracks when those tell
// them apart, so that the staff choosers and the headers show which is
// which.
static void DistinguePorteesMidi(PartitionHdl partition, const LectureMidi *l)
{
    if (!l || !l->pistes)
        return;
    const int16_t nb = (*partition)->nbPortees;
    // A staff of no track (the conductor track's) is left as it is; each
    // set of alike staves is looked at once, from its first staff.
    std::vector<uint8_t> vues((size_t)(nb > 0 ? nb : 0), 0);
    for (int16_t s = 0; s < nb; s++) {
        // Staves already placed in a set are passed over, whether or not that set was renamed.
        if (vues[(size_t)s] || GetPistePorteeMidi((*partition)->portees[s]) < 0)
            continue;
        char nom[256];
        GetNomPortee((*partition)->portees[s], nom);
        std::vector<int16_t> pareilles;
        // Starting at `s` itself puts the first staff in its own set, so a set of one means that
        // no other staff shares the name.
        for (int16_t k = s; k < nb; k++) {
            char autre[256];
            GetNomPortee((*partition)->portees[k], autre);
            if (GetPistePorteeMidi((*partition)->portees[k]) >= 0 && strcmp(nom, autre) == 0)
                pareilles.push_back(k);
        }
        for (int16_t k : pareilles)
            vues[(size_t)k] = 1;
        if (pareilles.size() < 2)
            continue;
        // Each alike staff needs a track name of its own, none shared.
        std::vector<std::string> pistes;
        for (int16_t k : pareilles) {
            const int16_t piste = GetPistePorteeMidi((*partition)->portees[k]);
            char n[kLongueurNomMidi + 1] = "";
            if (piste >= 0 && piste < l->nbPistes)
                snprintf(n, sizeof n, "%s", l->pistes[piste].nom);
            strstrip(n);
            pistes.push_back(n);
        }
        bool distinctes = true;
        // One empty or repeated name rejects the whole set: with tracks "Soprano", "Alto" and
        // "Alto", all three staves keep their instrument name.
        for (size_t a = 0; a < pistes.size() && distinctes; a++)
            distinctes = !pistes[a].empty() && std::count(pistes.begin(), pistes.end(), pistes[a]) == 1;
        if (!distinctes)
            continue;
        for (size_t a = 0; a < pareilles.size(); a++)
            SetNomPortee((*partition)->portees[pareilles[a]], pistes[a].c_str());
    }
}

// Works without a read record too; names then come from the sounds alone. Staff names are set in
// UTF-8, slot names in Mac Roman.
void NommePorteesMidi(PartitionHdl partition)
{
    const LectureMidi *l = GetLectureMidi();
    if (!partition)
        return;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = (*partition)->portees[s];
        const int16_t slot = (*portee)->indexInstrument;
        const Boolean avecSlot = slot >= 0 && slot < (*partition)->nbInstruments;
        const int16_t canal = avecSlot && (*partition)->instruments[slot].canalMidi >= 0
                                  ? (int16_t)((*partition)->instruments[slot].canalMidi + 1)
                                  : 1;
        const int16_t piste = GetPistePorteeMidi(portee);
        const PisteMidi *p = l && l->pistes && piste >= 0 && piste < l->nbPistes ? &l->pistes[piste] : nullptr;
        char base[kLongueurNomMidi + 1] = "";
        if (p)
            snprintf(base, sizeof base, "%s", p->nomInstrument);
        // Cuts an existing channel mark, since one is added below: "Violin[Ch2]" becomes "Violin"
        // here, and the slot does not end up with two marks.
        if (char *ch = strstr(base, "[Ch"))
            *ch = 0;
        // The sound's name replaces the track's instrument name unless the preference keeps the
        // latter and it is not empty. When no sound name is found, `base` stays as it was.
        if (avecSlot && !(Prefs.MIDIImportConserveNomPortee && base[0])) {
            char nom[256] = "";
            if (GetNomBaseSonProche((*partition)->instruments[slot].numeroSon, nom, sizeof nom) && nom[0])
                MacRomanVersUTF8(nom, base, sizeof base);
        }
        char nomPortee[kLongueurNomMidi + 1];
        if (Prefs.MIDIImportConserveNomPortee && p && p->nom[0])
            snprintf(nomPortee, sizeof nomPortee, "%s", p->nom);
        else
            snprintf(nomPortee, sizeof nomPortee, "%s", base);
        strstrip(nomPortee);
        SetNomPortee(portee, nomPortee);
        if (avecSlot) {
            // The 16 extra bytes hold the mark, its number and the terminator even when `base` is
            // full.
            char nomSlot[kLongueurNomMidi + 16];
            snprintf(nomSlot, sizeof nomSlot, "%s[Ch%d]", base, canal);
            char mac[kLongueurNomMidi + 16];
            UTF8VersMacRoman(nomSlot, mac, sizeof mac);
            SetNomInstrument(partition, slot, mac);
        }
    }
    // Must follow the loop, since it compares finished staff names. It changes staves only; slots
    // keep the names given above.
    DistinguePorteesMidi(partition, l);
}
