// Small routines of the MIDI import: see the header.
#include "BreImportMidiSupport.h"

#include "BREPOBJ.h"
#include "BreSonsInstrument.h"
#include "BreioMidLoad.h"
#include "ConfigMateriel.h"
#include "Memory.h"
#include "Portees.h"
#include "PreferencesGenerales.h"
#include "SINSTRUM.h"
#include "TypesPortees.h"
#include "BreDocumentModele.h"

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <vector>

// Ends sounding notes, orders staves, filters them and sets up instrument slots while a MIDI file
// is read. The routines stand apart, except that TriePorteesImport sorts with
// ComparePorteesImport. FermeNoteImport works on the reading it is handed, while
// InstalleInstrumentMidi asks GetLectureMidi for the current one and does without it when there is
// none.
enum { kDependanceTemporaire = 3 };

Boolean FermeNoteImport(LectureMidi *l, const PisteMidi *piste, int16_t canal, int16_t cle, uint32_t t)
{
    if (!l || !l->notes)
        return true;
    // A negative `fin` marks a note still sounding, so a time past the int32_t range is capped;
    // cast as it stands, it would leave the note open.
    const int32_t fin = (int32_t)(t > 0x7FFFFFFFu ? 0x7FFFFFFFu : t);
    const int16_t pisteCourante = piste ? piste->index : -1;
    for (int32_t i = 0; i < l->nbNotes; i++) {
        NoteMidi &n = l->notes[i];
        if (n.utilisee && n.fin < 0 && n.canal == canal && n.cle == cle && n.piste == pisteCourante) {
            n.fin = fin;
            l->finiesCanal[n.canal & (kNbCanauxMidi - 1)]++;
            return true;
        }
    }
    // No open note of this track matched, so the track is ignored here and all the open notes of
    // the key and channel end together.
    for (int32_t i = 0; i < l->nbNotes; i++) {
        NoteMidi &n = l->notes[i];
        if (n.utilisee && n.fin < 0 && n.canal == canal && n.cle == cle) {
            n.fin = fin;
            l->finiesCanal[n.canal & (kNbCanauxMidi - 1)]++;
        }
    }
    return true;
}

int ComparePorteesImport(const void *a, const void *b)
{
    const PorteeImport *pa = (const PorteeImport *)a, *pb = (const PorteeImport *)b;
    // Tracks compare as signed numbers: a staff of track -1 comes before track 0, whereas
    // TriePorteesParPiste compares them unsigned and puts it last.
    const int16_t ta = GetPistePorteeMidi(pa->portee), tb = GetPistePorteeMidi(pb->portee);
    if (ta != tb)
        return ta < tb ? -1 : 1;
    const int32_t ga = (int32_t)(*pa->portee)->type, gb = (int32_t)(*pb->portee)->type;
    if (ga != gb)
        return ga < gb ? -1 : 1;
    // The place before sorting, which the sort does not move: the staff
    // that stood earlier goes after.
    if (pa->rang != pb->rang)
        return pa->rang < pb->rang ? 1 : -1;
    return 0;
}

void TriePorteesImport(PorteeHdl *portees, int32_t n)
{
    if (!portees || n <= 1)
        return;
    // qsort promises no order for equal keys, so each staff carries its place. Two staves of one
    // track and type at places 0 and 1 come out as 1, then 0.
    std::vector<PorteeImport> t((size_t)n);
    for (int32_t i = 0; i < n; i++)
        t[(size_t)i] = PorteeImport{portees[i], i};
    qsort(t.data(), t.size(), sizeof(PorteeImport), ComparePorteesImport);
    for (int32_t i = 0; i < n; i++)
        portees[i] = t[(size_t)i].portee;
}

Boolean EstPorteeStandardLibre(PorteeHdl portee)
{
    return portee && (*portee)->type == kPorteeStandard && (*portee)->nbTextes == 0 &&
           (*portee)->dependance != kDependanceTemporaire;
}

void InstalleInstrumentMidi(PartitionHdl partition, int16_t index, int16_t port, int16_t canal, int16_t programme,
                            int16_t banque)
{
    if (!partition || index < 0 || index >= (*partition)->nbInstruments || !(*partition)->instruments)
        return;
    Instrument *s = &(*partition)->instruments[index];
    s->canalMidi = canal;
    char nom[256] = "";
    s->port = port >= 0 && GetNomSortieMidi(port, nom) && nom[0] ? port : 0;
    s->sortie = kSortieMidi;
    const Boolean sansProgramme = ((uint16_t)programme & 0x8000) != 0;
    s->sansProgrammeMidi = sansProgramme ? 1 : 0;
    s->programmeMidi = sansProgramme ? 0 : (uint16_t)programme;
    s->selectionBanque = banque >= 0 ? 1 : 0;
    s->banque = banque >= 0 ? (uint16_t)banque : 0;
    const LectureMidi *l = GetLectureMidi();
    const int16_t batterie = l ? l->canalBatterie : GetCanalMidiBatterie();
    // The drum channel counts from 1 and `canal` from 0: a setting of 10 marks canal 9. A negative
    // setting takes canals 8 and 9, and 0 marks none.
    if (batterie > 0)
        s->batterie = canal == batterie - 1 ? 1 : 0;
    else if (batterie < 0)
        s->batterie = canal == 8 || canal == 9 ? 1 : 0;
    else
        s->batterie = 0;
    if (l && l->procInstrument)
        l->procInstrument(partition, index);
    DocumentModele *doc = (*partition)->document;
    // The hook above receives the whole score and could move the instrument table, so the slot is
    // addressed afresh from here on instead of through `s`.
    AppliqueSonMidiInstrument(doc, &(*partition)->instruments[index]);
    // A slot whose settings are not those of its sound's custom MIDI sound
    // no longer plays the standard sound.
    if (Prefs.isCustomMidiSounds) {
        int16_t programmePerso = 0, banquePerso = 0, quatrieme = 0;
        uint8_t banqueDefinie = 0;
        Instrument *ins = &(*partition)->instruments[index];
        // The bank numbers are compared only when the custom sound defines a bank; otherwise a
        // differing program or bank flag is what clears sonBase.
        if (ChercheSonMidiPerso(doc, ins->numeroSon, &programmePerso, &banqueDefinie, &banquePerso, &quatrieme) &&
            (ins->programmeMidi != (uint16_t)programmePerso || ins->selectionBanque != banqueDefinie ||
             (banqueDefinie && ins->banque != (uint16_t)banquePerso)))
            ins->sonBase = 0;
    }
}
