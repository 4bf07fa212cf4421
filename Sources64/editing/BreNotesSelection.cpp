// Writer of the 'Note' stream of an element selection. Records are written
// one behind: an element is held until the next selected element of its
// staff says whether it sounds with it (a chord: the held one does not
// advance time) or whether a rest must fill the gap between them. The
// record count at the head is patched once the stream is complete.
#include "BreNotesSelection.h"

#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreCodecElements.h"
#include "BreCodecsListesPortee.h"
#include "BreDragElements.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLois.h"
#include "BreMemoire.h"
#include "BreScrap.h"
#include "BreLois.h"
#include "BreScrapAudio.h"
#include "BreSelectionElements.h"
#include "Portees.h"
#include "Preferences.h"
#include "SGRAPHIX.h"
#include "TempsElements.h"
#include "TypesPortees.h"

#include "Memory.h"

#include <algorithm>
#include <cstring>

// The handle is dereferenced again at each call, so the loop in EcritPortee holds no array pointer
// across calls that may move the block.
static EltPortee *Elements(PorteeHdl portee) { return (EltPortee *)*(*portee)->elements; }

// One record of the stream, before it is written.
struct RecordNote {
    // Decides how the record is written: without a staff there is no attribute table, no
    // percussion rule and no marked graphics.
    PorteeHdl portee; // null for a gap rest
    int16_t numeroPortee;
    int16_t decalagePortee;
    int16_t batterie;
    int32_t ligne;
    int16_t loi;
    int16_t position;
    // In ticks from the start of the selection, not of the score.
    int32_t temps;
    EltPortee element;
};

struct Ecriture {
    int32_t nb;
};

// Returns a pointer into the staff's rule block, to be used before memory can move. A missing
// staff, an index outside 0..nbLignesPercussion-1 or an absent block gives null, which EcritRecord
// writes as "no rule".
static const Loi *LoiDePortee(PorteeHdl portee, int16_t k)
{
    if (!portee || k < 0 || k >= (*portee)->nbLignesPercussion || !(*portee)->lignesPercussion)
        return nullptr;
    return &((const Loi *)*(*portee)->lignesPercussion)[k];
}

// The order and width of these writes are the record format, so a reader has to change together
// with them. The last two parts are optional: the rule follows a byte that says whether it is
// there, the graphics follow when the element has attributes.
static void EcritRecord(const RecordNote &r, Ecriture *e)
{
    WriteShort(r.numeroPortee);
    WriteShort(r.decalagePortee);
    WriteShort(r.batterie);
    WriteLong(r.ligne);
    WriteShort(r.loi);
    WriteShort(r.position);
    WriteLong(r.temps);
    if (r.portee)
        WriteElement(&r.element, (*r.portee)->attributs, (*r.portee)->nbAttributs);
    else
        WriteElement(&r.element, nullptr, 0);
    const Loi *loi = r.loi >= 0 ? LoiDePortee(r.portee, r.loi) : nullptr;
    WriteCar(loi ? 1 : 0);
    if (loi)
        WriteLoi(loi);
    if (r.portee && r.element.attributs != kPasDAttribut)
        EcritGraphiquesMarques(r.portee, r.element.attributs);
    e->nb++;
}

// A rest of `duree` ticks at `temps` from the selection's start.
static void EcritSilence(int16_t indexPortee, int32_t duree, int32_t temps, Boolean sansAvance, Ecriture *e)
{
    RecordNote r;
    memset(&r, 0, sizeof r);
    InitElement(&r.element, kHauteurSilence, (uint32_t)duree);
    r.element.attributs = kPasDAttribut;
    r.element.debut = kPasDeDebut;
    if (sansAvance)
        r.element.drapeaux |= kDrapeauAccord;
    r.decalagePortee = indexPortee;
    r.loi = -1;
    r.temps = temps;
    EcritRecord(r, e);
}

static int16_t TranspositionCopie(PartitionHdl partition, PorteeHdl portee)
{
    return Prefs.AppliqueInstrumentTranspositeurCopieColle ? DecaleHauteurInstrument(partition, portee, 0) : 0;
}

// One element is held in enCours while attendu keeps the tick where it ends. Take quarter notes of
// 480 at 0, 0 and 960: the second finds the first at its own start, so the first is written with
// the chord flag; the third starts after 480, so the second is written, then a rest of 480 at 480;
// the third goes out after the loop.
static void EcritPortee(PartitionHdl partition, int16_t k, int16_t premiere, int32_t debut, Boolean avecSilences,
                        Ecriture *e)
{
    PorteeHdl portee = (*partition)->portees[k];
    const int16_t transposition = TranspositionCopie(partition, portee);
    // Starting from the selection's start rather than the staff's first note gives a staff that
    // enters late a leading rest, which keeps the staves aligned.
    int64_t attendu = debut;
    Boolean enAttente = false;
    RecordNote enCours;
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        if (!(Elements(portee)[i].drapeaux2 & kMarqueElementSelectionne))
            continue;
        const int64_t t = GetTempsElement(portee, i);
        if (t > attendu) {
            if (enAttente)
                EcritRecord(enCours, e);
            if (avecSilences)
                EcritSilence(k, (int32_t)(t - attendu), (int32_t)(attendu - debut), false, e);
        } else if (enAttente) {
            // Equal starts are tested before the overlap, since a chord note also starts before
            // the held one ends. For a held note 0..960 and a next one at 480, a flagged rest of
            // 480 at 480 goes out ahead of the held note.
            if (t == debut + enCours.temps)
                enCours.element.drapeaux |= kDrapeauAccord;
            else if (t < attendu && avecSilences)
                EcritSilence(k, (int32_t)(attendu - t), (int32_t)(t - debut), true, e);
            EcritRecord(enCours, e);
        }
        memset(&enCours, 0, sizeof enCours);
        enCours.portee = portee;
        enCours.numeroPortee = (*portee)->index;
        enCours.decalagePortee = (int16_t)(k - premiere);
        enCours.batterie = (*portee)->type == kPorteeBatterie ? 1 : 0;
        enCours.element = Elements(portee)[i];
        // The copied start is dropped: the record gives the time relative to the selection in
        // temps.
        enCours.element.debut = kPasDeDebut;
        // The rules are the staff's percussion lines: the line is the rule
        // that catches the note, -1 when none does.
        enCours.loi = GetLoiElement(portee, 0, &enCours.element, nullptr, (int32_t)t);
        enCours.ligne = enCours.loi >= 0 ? enCours.loi : -1;
        enCours.position = (int16_t)PasVerticalElement(portee, i);
        enCours.temps = (int32_t)(t - debut);
        // The rule was looked up with the untransposed pitch, and a note caught by a percussion
        // rule keeps that pitch. Negative pitches are left alone too. The clamp keeps the sum in
        // 0..127: 120 raised by 12 gives 127.
        if (enCours.loi < 0 && enCours.element.hauteur >= 0 && transposition != 0)
            enCours.element.hauteur =
                (int8_t)std::min<int32_t>(127, std::max<int32_t>(0, enCours.element.hauteur + transposition));
        enAttente = true;
        // The end comes from the last element taken, so after a chord the duration of its last
        // note decides where a gap begins.
        attendu = t + Elements(portee)[i].duree;
    }
    if (enAttente)
        EcritRecord(enCours, e);
}

Handle EcritNotesSelectionnees(PartitionHdl partition, Boolean avecSilences)
{
    Handle h = NewHandleMem(0, kTagNotesSelection);
    if (!h)
        return nullptr;
    if (!OpenHandleFileWrite(h)) {
        DisposeHandleMem(h);
        return nullptr;
    }
    // The writing version is global state: the former one is kept and put back below on the error
    // path as well as on success.
    const uint16_t ancienneVersion = SetVersionEcriture(0);
    // Room for the record count, which is known only at the end. With no record written the zero
    // stays and is already right.
    WriteLong(0);
    WriteLong((int32_t)kMagicScrapNotes);
    WriteShort((int16_t)VersionEcriture);
    Ecriture e = {0};
    int16_t premiere, derniere;
    int32_t debut, fin;
    GetBornesSelection(partition, &premiere, &derniere, &debut, &fin);
    if (partition && premiere >= 0)
        for (int16_t k = 0; k < (*partition)->nbPortees; k++)
            if ((*(*partition)->portees[k])->elementsSelectionnes)
                EcritPortee(partition, k, premiere, debut, avecSilences, &e);
    // The error state is read before the file is closed, and a stream that failed part way is
    // thrown away whole.
    const Boolean erreur = GetFileError();
    CloseHandleFileWrite();
    SetVersionEcriture(ancienneVersion);
    if (erreur) {
        DisposeHandleMem(h);
        return nullptr;
    }
    // Reopening the handle's block as a memory file places the write at its first four bytes, over
    // the zero left there, without changing the handle's size.
    if (e.nb > 0 && GetTailleHandle(h) >= 4 && OpenMemFileWrite(*h)) {
        WriteLong(e.nb);
        CloseMemFileWrite();
    }
    return h;
}

Handle GetNotesSelectionnees(PartitionHdl partition)
{
    if (!partition || !(*partition)->selectionAlternee)
        return nullptr;
    return EcritNotesSelectionnees(partition, true);
}

void CopieNotesSelectionnees(PartitionHdl partition)
{
    Handle h = EcritNotesSelectionnees(partition, true);
    if (!h)
        return;
    PutScrapHandle(h, kTypeScrapNote);
    DisposeHandleMem(h);
}
