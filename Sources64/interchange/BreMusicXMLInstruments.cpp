// Instruments of the MusicXML import. Scaled values are computed in
// integers, so that the exact products (pan 90 gives 126) are not lost to
// binary fractions. Values come from the midi-instrument
// of the same score-part; what a file does not give leaves the slot's own
// value. Which of volume, pan and elevation the file gave is kept in the
// id list, since a fresh slot already has a fixed volume of its own.
#include "BreMusicXMLInstruments.h"

#include "BreDocumentModele.h"
#include "BreSonsInstrument.h"
#include "BreXMLArbre.h"
#include "BreAccesPortee.h"
#include "BreChantLecture.h"
#include "CourbesParam.h"
#include "Memory.h"
#include "ParamVoix.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "SingleByteText.h"
#include "BREPOBJ.h"

#include <stdio.h>
#include <string.h>

namespace {

const OSType kTagNoeud = TELO_FOURCC('g', 'e', 'r', 'i');
const OSType kTagId = TELO_FOURCC('i', 'd', 's', 't');
// Compared with canalMidi, which counts from 0, so this is the channel a file writes as 10.
const int kCanalPercussion = 9;

// One entry per slot filled by LitInstrumentMusicXML. The node owns its id string, and the two
// Donne flags are set only when the file gave the value.
struct InstrumentMusicXML {
    char *id;
    int32_t slot;
    uint8_t defaut;      // the part declared no instrument
    uint8_t volumeDonne;
    uint8_t panDonne;
    InstrumentMusicXML *suivant;
};
// Head of the list. Entries are appended at the tail, so both searches meet them in the order they
// were read.
InstrumentMusicXML *sPremier;

const int32_t kSonsChantes[] = {5201, 5210, 5220, 5230, 5240, 5250, 5260, 5270, 5271, 5272, 5273, 5274};

// Returns null without memory and leaves the list as it was. The node has to come zeroed, because
// the Donne flags and suivant are not set here and a stray suivant would break the walk to the
// tail.
InstrumentMusicXML *Ajoute(const char *id, int32_t slot, Boolean defaut)
{
    InstrumentMusicXML *n = (InstrumentMusicXML *)NewPtrMemClear((Size)sizeof(InstrumentMusicXML), kTagNoeud);
    if (!n)
        return nullptr;
    // Every id is a copy: the list may outlive the tree it came from.
    n->id = (char *)NewPtrMem((Size)strlen(id) + 1, kTagId);
    if (!n->id) {
        DisposePtrMem((Ptr)n);
        return nullptr;
    }
    strcpy(n->id, id);
    n->defaut = defaut ? 1 : 0;
    n->slot = slot;
    // Walking the address of each link lets an empty list and a filled one be handled by the same
    // store.
    InstrumentMusicXML **fin = &sPremier;
    while (*fin)
        fin = &(*fin)->suivant;
    *fin = n;
    return n;
}

const InstrumentMusicXML *NoeudDuSlot(int32_t slot)
{
    for (const InstrumentMusicXML *n = sPremier; n; n = n->suivant)
        if (n->slot == slot)
            return n;
    return nullptr;
}

// Values from the file may be anything an int holds: products in 64 bits.
int32_t Borne(int64_t v, int32_t bas, int32_t haut) { return (int32_t)(v < bas ? bas : v > haut ? haut : v); }

} // namespace

Boolean EstSonVoixChantee(int32_t numeroSon)
{
    for (int32_t s : kSonsChantes)
        if (s == numeroSon)
            return true;
    return false;
}

// The slot is filled in steps, each one skipped when its element is absent. Programme, bank and
// key are gathered on the way because the sound number, chosen last, depends on them together.
int16_t LitInstrumentMusicXML(DocumentModele *doc, XMLNode *instrument, int16_t transposition, int32_t defaut)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    const int16_t index = AlloueInstrument(partition);
    if (index < 0)
        return -1;
    Instrument *slot = &(*partition)->instruments[index];
    slot->sortie = kSortieObsn;
    slot->transposition = transposition;
    // For defaut 3 the slot is named "def 3" but listed under the id "default 3", which is the
    // text a lookup has to use. No MIDI values are read in this case.
    if (!instrument) {
        char nom[32];
        snprintf(nom, sizeof nom, "def %d", (int)defaut);
        snprintf(slot->nom, sizeof slot->nom, "%s", nom);
        snprintf(nom, sizeof nom, "default %d", (int)defaut);
        Ajoute(nom, index, true);
        return index;
    }
    const char *nomInstrument = XMLGetText(XMLGetChild(instrument, "instrument-name", 0));
    if (nomInstrument) {
        char nom[kLongueurNomInstrument];
        snprintf(nom, sizeof nom, "%s", nomInstrument);
        UTFToMacRoman(nom);
        snprintf(slot->nom, sizeof slot->nom, "%s", nom);
    }
    const char *id = XMLGetAttribute(instrument, "id");
    // An instrument without an id is listed under the empty string, so it can still be found by
    // its slot. If this returns null the slot is filled all the same, hence the tests on noeud
    // below.
    InstrumentMusicXML *noeud = Ajoute(id ? id : "", index, false);
    if (!id)
        return index;
    char chemin[300];
    snprintf(chemin, sizeof chemin, "midi-instrument<id=%s>", id);
    // The MIDI settings are a sibling of the score-instrument, tied to it by the id, so the search
    // starts from the parent.
    XMLNode *midi = XMLGetChild(instrument->parent, chemin, 0);
    if (!midi)
        return index;
    int32_t programme = 0, banque = 0, touche = 0, iddigit = 0;
    Boolean avecIdDigit = false;
    int32_t v = XMLGetTextInt(XMLGetChild(midi, "midi-channel", 0));
    // The file counts channels from 1 and the slot from 0: 10 becomes 9, while 0 and 20 are held
    // to 0 and 15.
    if (v != kXMLAbsentInt)
        slot->canalMidi = (int16_t)(Borne(v, 1, 16) - 1);
    v = XMLGetTextInt(XMLGetChild(midi, "midi-bank", 0));
    if (v != kXMLAbsentInt) {
        banque = Borne((int64_t)v - 1, INT16_MIN, INT16_MAX);
        slot->banque = (uint16_t)banque;
        slot->numeroSon = programme * 100 + banque * 10;
    }
    v = XMLGetTextInt(XMLGetChild(midi, "midi-program", 0));
    if (v != kXMLAbsentInt) {
        programme = Borne((int64_t)v - 1, 0, INT16_MAX);
        slot->programmeMidi = (uint16_t)programme;
        slot->numeroSon = programme * 100 + banque * 10;
    }
    v = XMLGetTextInt(XMLGetChild(midi, "iddigit", 0));
    // An iddigit of 0 counts as absent.
    if (v != kXMLAbsentInt && v != 0) {
        iddigit = v;
        avecIdDigit = true;
    }
    v = XMLGetTextInt(XMLGetChild(midi, "midi-volume", 0));
    if (v != kXMLAbsentInt) {
        slot->volume = (uint16_t)Borne(v, 0, 127);
        slot->volumeFixe = 1;
        if (noeud)
            noeud->volumeDonne = 1;
    }
    v = XMLGetTextInt(XMLGetChild(midi, "volume", 0));
    if (v != kXMLAbsentInt) {
        // A percentage scaled to 0..127: 80 gives 10160 / 100 = 101. Being read after midi-volume,
        // it wins when both are present.
        slot->volume = (uint16_t)Borne((int64_t)v * 127 / 100, 0, 127);
        slot->volumeFixe = 1;
        if (noeud)
            noeud->volumeDonne = 1;
    }
    // Both names are tried in this order, so "pan" overrides "midi-panning".
    static const char *const kNomsPan[] = {"midi-panning", "pan"};
    for (const char *nomPan : kNomsPan) {
        v = XMLGetTextInt(XMLGetChild(midi, nomPan, 0));
        if (v != kXMLAbsentInt) {
            // Degrees to 0..127: -90 gives 0, 0 gives 63, and 180 would give 189 and is held to
            // 127.
            slot->pan = (uint16_t)Borne(((int64_t)v + 90) * 7 / 10, 0, 127);
            slot->panFixe = 1;
            if (noeud)
                noeud->panDonne = 1;
        }
    }
    v = XMLGetTextInt(XMLGetChild(midi, "elevation", 0));
    if (v != kXMLAbsentInt) {
        // Here 0 gives 63 and 90 gives 94. Going through int16_t keeps the bit pattern of a
        // negative result in the unsigned field.
        slot->extra = (uint16_t)(int16_t)Borne(((int64_t)v + 180) * 35 / 100, INT16_MIN, INT16_MAX);
        slot->extraFixe = 1;
    }
    v = XMLGetTextInt(XMLGetChild(midi, "midi-unpitched", 0));
    if (v != kXMLAbsentInt) {
        slot->batterie = 1;
        touche = Borne((int64_t)v - 1, INT16_MIN, INT16_MAX);
        // For an unpitched instrument the slot's transposition holds the key counted from 0,
        // replacing the one passed in: 36 is stored as 35.
        slot->transposition = (int16_t)touche;
    }
    // An explicit iddigit wins. Otherwise the channel decides, not the batterie flag: off the
    // percussion channel the bank is passed times 128, so a file bank of 2 gives 128.
    if (avecIdDigit)
        slot->numeroSon = iddigit;
    else if (slot->canalMidi != kCanalPercussion)
        slot->numeroSon = NumeroSonMidi((int16_t)programme, (uint16_t)(banque != 0 ? banque * 128 : 0));
    else
        slot->numeroSon = NumeroSonBase((int16_t)programme, (int16_t)touche);
    return index;
}

// Reads the id list, so it must run before LibereInstrumentsMusicXML. Only the fixed flags are
// set; the values stay those already in the slot.
void AppliqueVolumesInstrumentsMusicXML(DocumentModele *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    // The player takes a staff's volume and pan from its slot when the
    // slot's values are fixed: what the file gave becomes fixed there.
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = (*partition)->portees[i];
        const int16_t s = portee ? (*portee)->indexInstrument : -1;
        if (s < 0 || s >= (*partition)->nbInstruments)
            continue;
        const InstrumentMusicXML *n = NoeudDuSlot(s);
        Instrument *slot = &(*partition)->instruments[s];
        if (n && n->volumeDonne)
            slot->volumeFixe = 1;
        if (n && n->panDonne)
            slot->panFixe = 1;
    }
}

// Run this once per import: the octaves are added to the voice while the slot keeps its
// transposition, so a second pass would add them again.
void AppliqueTranspositionVoixChant(DocumentModele *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = (*partition)->portees[i];
        if (!portee || !IsPorteeChantee(portee) || !(*portee)->reglagesVoix)
            continue;
        const int16_t s = (*portee)->indexInstrument;
        if (s < 0 || s >= (*partition)->nbInstruments)
            continue;
        int32_t t = (*partition)->instruments[s].transposition;
        ParamVoix *voix = (ParamVoix *)*(*portee)->reglagesVoix;
        // Whole octaves move to the voice until the rest lies in -11..11: 14 leaves 2 with one
        // octave up, -25 leaves -1 with two octaves down.
        while (t > 11) {
            t -= 12;
            voix->decalageOctave++;
        }
        while (t < -11) {
            t += 12;
            voix->decalageOctave--;
        }
        if (voix->decalageDemiTon != t) {
            voix->decalageDemiTon = (int16_t)t;
            InvalideChantPortee(portee);
        }
    }
}

// The first entry with the id wins. Since 0 is also a real slot index, a caller cannot tell an
// unknown id from the first slot.
int32_t GetPorteeInstrumentMusicXML(const char *id)
{
    if (!id)
        return 0;
    for (const InstrumentMusicXML *n = sPremier; n; n = n->suivant)
        if (n->id && strcmp(n->id, id) == 0)
            return n->slot;
    return 0;
}

// Leaves the list empty and ready for the next import; calling it again does nothing. Any node
// pointer still held is invalid afterwards.
void LibereInstrumentsMusicXML(void)
{
    while (sPremier) {
        InstrumentMusicXML *n = sPremier;
        // The head moves on before the node is freed, since suivant cannot be read after that.
        sPremier = n->suivant;
        if (n->id)
            DisposePtrMem((Ptr)n->id);
        DisposePtrMem((Ptr)n);
    }
}
