// Finishing an imported score: staff order, quantisation, percussion,
// per-staff layout, the piano split, tuplet values and the final bar line.
#include "BreImportFinition.h"
#include "BreSignauxDocument.h"
#include "BreLoisLibelles.h"
#include "BreImportAjustement.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREDYNAMICS.h"
#include "BREPOBJ.h"
#include "BreRapports.h"
#include "BreDocumentModele.h"
#include "BreRetouchesPartition.h"
#include "BreGroupesLies.h"
#include "BreLois.h"
#include "BreOrdreJeu.h"
#include "BreEvenementsTries.h"
#include "BreSeparationAutomatique.h"
#include "BreioMidLoad.h"
#include "CourbesParam.h"
#include "GroupesPortees.h"
#include "MetriquesPortee.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "PreferencesGenerales.h"
#include "Renvois.h"
#include "SINSTRUM.h"
#include "SensHampes.h"
#include "TablesMesures.h"
#include "TempoMaps.h"
#include "TempsElements.h"
#include "TypesPortees.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

enum {
    kPisteTempo = 99,          // the tempo staff sorts after the tracks
    kLegendeMiseEnPageImport = 36,
    kCodeSonPianosMax = 800,   // General MIDI pianos: instrument codes below
    kDoCentral = 60,           // middle C, between the hands
    kOrnementImportMaxMs = 70  // the notes of a played ornament last less
};

uint8_t CodeNoletDuree(uint32_t d)
{
    const bool p9 = d % 9 == 0, p3 = d % 3 == 0, p5 = d % 5 == 0, p7 = d % 7 == 0;
    if (p9) {
        if (!p5 && !p7)
            return 3;
        if (!p5 && p7)
            return 5;
        if (p5 && !p7)
            return 7;
        return 0;
    }
    if (p3) {
        if (!p5 && !p7)
            return 9;
        if (!p5 && p7)
            return 15;
        if (p5 && !p7)
            return 5;
        return 3;
    }
    if (p5)
        return p7 ? 9 : 15;
    return p7 ? 13 : 11;
}

static Boolean DureeIrreguliere(uint32_t d)
{
    uint64_t x = d;
    if (d % 9)
        x = 3 * (uint64_t)d;
    else if (d % 5)
        x = 5 * (uint64_t)d;
    else if (d % 7)
        x = 7 * (uint64_t)d;
    if (x % 315)
        return true;
    uint64_t q = x / 315;
    if (q == 0)
        return true;
    while (q < 32768)
        q *= 2;
    return (q & 0x4000) ? (q & 0x1FFF) != 0 : (q & 0x7FFF) != 0;
}

Boolean ContientDureesIrregulieres(PartitionHdl partition)
{
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        if (!(*p)->elements)
            continue;
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            const EltPortee &e = ((const EltPortee *)*(*p)->elements)[i];
            if (e.hauteur == kHauteurBlanc || e.duree == 0)
                continue;
            if (DureeIrreguliere(e.duree))
                return true;
        }
    }
    return false;
}

void MarqueNoletsImport(PartitionHdl partition)
{
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        if (!(*p)->elements)
            continue;
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            EltPortee &e = ((EltPortee *)*(*p)->elements)[i];
            if (e.hauteur == kHauteurBlanc || e.duree == 0)
                continue;
            const uint8_t code = e.nolet[0] & 0x0F;
            if ((code != 0 && code != 1) || (e.nolet[0] & 0x20))
                continue;
            const uint8_t nouveau = CodeNoletDuree(e.duree);
            if (!nouveau)
                continue;
            e.nolet[0] = (uint8_t)(nouveau + 0x20);
        }
    }
}

Boolean ConvertitPorteeBatterie(PartitionHdl partition, PorteeHdl portee)
{
    if (!partition || !portee)
        return true;
    InstalleTypePortee(portee, kPorteeRythme);
    const int16_t slot = (*portee)->indexInstrument;
    auto instrument = [&]() -> Instrument * {
        return slot >= 0 && slot < (*partition)->nbInstruments && (*partition)->instruments
                   ? &(*partition)->instruments[slot]
                   : nullptr;
    };
    Instrument *ins = instrument();
    const int16_t kit = ins ? (int16_t)(ins->programmeMidi & 127) : 0;
    const OSType sortie = ins ? ins->sortie : kSortieMidi;
    // The kit's rules add instrument slots: the table may move.
    InstalleKitBatterieDefaut(portee, sortie, kit);
    if ((ins = instrument()) != nullptr) {
        ins->batterie = 1;
        ins->cleBatterie = 36;
        ins->numeroSon = 20000 + kit * 125 + 36;
    }
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        EltPortee e = ((const EltPortee *)*(*portee)->elements)[i];
        if (e.hauteur < 0 || e.hauteur >= 124)
            continue;
        int16_t loi = ChercheLoiNoteMidi(partition, portee, e.hauteur);
        if (loi < 0)
            loi = AjouteLoiSon(portee, 20000 + kit * 125 + e.hauteur, sortie);
        if (loi < 0) {
            RapportIncoherence("Can't find a rule for note %d", e.hauteur);
            continue;
        }
        AppliqueLoiElementSimple(portee, &e, loi);
        ((EltPortee *)*(*portee)->elements)[i] = e;
    }
    RetireLoisInutilisees(portee);
    // Each drum line's name over the note where it first plays.
    PlaceLibellesLoisPortee(portee);
    return true;
}

// One one-line percussion staff per drum sound of a staff: each takes the
// notes of its key as short notes at their times, with a copy of the
// source's curves and of its instrument set to that sound and named after
// it. The source goes once it holds no note; a staff or slot that cannot
// be made stops the split there.
static void SepareBatterie(PartitionHdl partition, PorteeHdl source)
{
    const int32_t kDureeFrappe = 2520;
    for (;;) {
        int32_t cle = -1;
        for (int32_t i = 0; i < (*source)->nbElements && cle < 0; i++)
            if (((const EltPortee *)*(*source)->elements)[i].hauteur >= 0)
                cle = ((const EltPortee *)*(*source)->elements)[i].hauteur;
        if (cle < 0)
            break;
        PorteeHdl p = CreePortee(partition, kPorteeBatterie, 0, false);
        if (!p)
            return;
        AppliqueHauteurParDefautPortee(p);
        const int16_t slot = AlloueInstrument(partition);
        if (slot < 0) {
            SupprimePortee(partition, GetIndexPortee(partition, p), 0);
            return;
        }
        (*p)->indexInstrument = slot;
        if ((*source)->courbes)
            (*p)->courbes = DupliqueCourbesParam(source);
        CopieInstrumentPercussion(p, source, (int16_t)cle);
        snprintf((*p)->nom, sizeof(*p)->nom, "%s", (*partition)->instruments[slot].nom);
        for (int32_t i = 0; i < (*source)->nbElements; i++) {
            EltPortee e = ((const EltPortee *)*(*source)->elements)[i];
            if (e.hauteur != cle)
                continue;
            const uint32_t t = GetTempsElement(source, i);
            ((EltPortee *)*(*source)->elements)[i].hauteur = kHauteurSilence;
            e.duree = kDureeFrappe;
            e.hauteur = 0;
            e.drapeaux &= (uint8_t)~3;
            e.attributs = kPasDAttribut;
            InsereNote(p, &e, t, 1);
        }
        InvalideTempsElements(p, 0);
    }
    SupprimePortee(partition, GetIndexPortee(partition, source), 0);
}

namespace {
ChoixQuantificationImport sChoixQuantification = nullptr;
} // namespace

ChoixQuantificationImport InstalleChoixQuantificationImport(ChoixQuantificationImport choix)
{
    const ChoixQuantificationImport avant = sChoixQuantification;
    sChoixQuantification = choix;
    return avant;
}

int16_t DemandeQuantificationImport(int16_t reponseDefaut, int16_t *canal)
{
    if (sChoixQuantification)
        return sChoixQuantification(reponseDefaut, canal);
    return reponseDefaut == kReponseQuantifie ? kReponseQuantifie : kReponseNeQuantifiePas;
}

// The percussion channel's standard staves become percussion staves.
static void ConvertitPorteesBatterie(PartitionHdl partition, int16_t canal)
{
    if (!(*partition)->instruments || (*partition)->nbInstruments <= 0 || canal < -1 || canal >= 16)
        return;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        const int16_t slot = (*p)->indexInstrument;
        if ((*p)->type != kPorteeStandard || slot < 0 || slot >= (*partition)->nbInstruments)
            continue;
        if ((*partition)->instruments[slot].canalMidi != canal)
            continue;
        if (Prefs.MidiBatterieStandard) {
            ConvertitPorteeBatterie(partition, p);
        } else {
            SepareBatterie(partition, p);
            s = 0; // the staves moved: the scan starts again at the second
        }
    }
}


// The track a staff sorts by: the tempo staff after the tracks, a staff of
// no track (or one that lost it) at the end.
static uint16_t PisteTri(PorteeHdl p)
{
    if ((*p)->type == kPorteeAccords)
        return kPisteTempo;
    return (uint16_t)GetPistePorteeMidi(p);
}

void TriePorteesParPiste(PartitionHdl partition)
{
    if (!partition)
        return;
    // Each staff's track read once; the sorted prefix is searched for the
    // first larger track (equal tracks keep their order).
    std::vector<uint16_t> pistes;
    // Moving a staff relinks every voice staff that follows it, whatever
    // its track: each staff's link to the staff after it is taken now and
    // given back once the staves are in order.
    std::vector<std::pair<PorteeHdl, PorteeHdl>> liens;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        pistes.push_back(PisteTri(p));
        liens.emplace_back(p, (*p)->lienGroupe && s + 1 < (*partition)->nbPortees ? (*partition)->portees[s + 1]
                                                                                  : nullptr);
    }
    for (int16_t s = 1; s < (*partition)->nbPortees; s++) {
        const uint16_t piste = pistes[(size_t)s];
        const auto place = std::upper_bound(pistes.begin(), pistes.begin() + s, piste);
        if (place == pistes.begin() + s)
            continue;
        const int16_t k = (int16_t)(place - pistes.begin());
        DeplacePortee(partition, (*partition)->portees[s], k);
        pistes.erase(pistes.begin() + s);
        pistes.insert(pistes.begin() + k, piste);
    }
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s], suivante = s + 1 < (*partition)->nbPortees ? (*partition)->portees[s + 1] : nullptr;
        for (const auto &l : liens)
            if (l.first == p)
                (*p)->lienGroupe = l.second && l.second == suivante ? 1 : 0;
    }
    RenumeroteIndexPortees(partition);
}

PorteeHdl PorteePianoAScinder(PartitionHdl partition)
{
    if (!partition)
        return nullptr;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        const int16_t slot = (*p)->indexInstrument;
        if ((*p)->type != kPorteeStandard || (*p)->nbElements <= 0 || !(*partition)->instruments || slot < 0 ||
            slot >= (*partition)->nbInstruments || (*partition)->instruments[slot].numeroSon >= kCodeSonPianosMax)
            continue;
        // Notes on both sides of middle C make two hands; a track whose
        // notes all lie on one side is one hand, its voices stay together.
        Boolean grave = false, aigu = false;
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            const int8_t h = ((const EltPortee *)*(*p)->elements)[i].hauteur;
            grave = grave || (h >= 0 && h < kDoCentral);
            aigu = aigu || h >= kDoCentral;
        }
        if (!grave && !aigu)
            continue;
        if (!grave || !aigu)
            return nullptr;
        // A piano the file already writes on a track per hand (the same
        // sound on the same channel from another track) keeps its staves:
        // one hand's voices are no second hand.
        const Instrument &ins = (*partition)->instruments[slot];
        for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
            PorteeHdl autre = (*partition)->portees[k];
            const int16_t a = (*autre)->indexInstrument;
            if (autre != p && (*autre)->type == kPorteeStandard && (*autre)->nbElements > 0 && a >= 0 &&
                a < (*partition)->nbInstruments && GetPistePorteeMidi(autre) != GetPistePorteeMidi(p) &&
                (*partition)->instruments[a].canalMidi == ins.canalMidi &&
                (*partition)->instruments[a].numeroSon == ins.numeroSon)
                return nullptr;
        }
        return p;
    }
    return nullptr;
}

Boolean ScindePianoImporte(DocumentModele *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    PorteeHdl p = PorteePianoAScinder(partition);
    if (!p)
        return false;
    {
        const int16_t s = (*p)->index;
        const int16_t avant = (*partition)->nbPortees;
        // The split is part of the reading: a score that was not modified
        // before opens as read, its window not marked either.
        const Boolean modifie = doc->modifie != 0;
        SeparePorteeAutomatique(doc, p);
        if (!modifie)
            SignaleDocumentNonModifie(doc);
        if ((*partition)->nbPortees != avant + 1)
            return false; // the analysis found one hand only: the staff stays
        PorteeHdl haute = (*partition)->portees[s];
        PorteeHdl basse = (*partition)->portees[s + 1];
        SetPistePorteeMidi(haute, -1);
        SetPistePorteeMidi(basse, -1);
        // The hands of a staff without a name of its own show their
        // instrument's, as the staff did: not a bare "-2".
        if (!(*haute)->nom[0] && strcmp((*basse)->nom, "-2") == 0)
            (*basse)->nom[0] = 0;
        // Each hand reads in its own clef.
        for (PorteeHdl main : {haute, basse}) {
            ChoisitClePortee(main);
            CalculeSensHampesPortee(main);
        }
        AjusteEspacementPortees(haute, 4, true, true);
        NouveauGroupe(partition, kGroupeAccolade, kLiaisonTraversante, s, (int16_t)(s + 1), 0);
        return true;
    }
    return false;
}

void FermePartitionImportee(PartitionHdl partition)
{
    if (!partition || (*partition)->nbMesures <= 0)
        return;
    FinChangementPartition(partition, 1);
    InsereRenvoi(partition, kModeleBarreFinale, (int32_t)GetDebutMesure(partition, (*partition)->nbMesures), true);
    RecalculeSequenceMesures(partition, true);
}

// The per-staff layout of a finished score: clef, stems, dynamics from the
// velocities (when asked), their placing, beams and the staff band. False
// when the user stopped it.
static Boolean MetEnPagePortees(PartitionHdl partition)
{
    const int16_t n = (*partition)->nbPortees;
    RapportProgressionDebut(kLegendeMiseEnPageImport, (uint32_t)n, 0);
    CalculeSensHampesPartition(partition);
    Boolean ok = true;
    // The bands are stacked once, after every staff is fitted.
    SuspendEmpilementBandes();
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        ChoisitClePortee(p);
        // A new clef moves the heads: their stems follow.
        CalculeSensHampesPortee(p);
        if ((*p)->type == kPorteeStandard && Prefs.MidiVelociteMidi)
            CalculeDynamiquesVelocites(partition, p);
        PlaceDynamiquesPortee(partition, p);
        // Beams and groups recomputed over the whole staff: every element
        // is marked for the regrouping pass.
        EltPortee *e = (*p)->elements ? (EltPortee *)*(*p)->elements : nullptr;
        for (int32_t i = 0; e && i < (*p)->nbElements; i++)
            e[i].marqueTravail = 1;
        if ((*p)->nbElements > 0)
            RecalculeGroupesElements(p, 1);
        AjusteEspacementPortees(p, 4, true, true);
        if (RapportProgressionAnnulee((uint32_t)(s + 1), 0)) {
            ok = false;
            break;
        }
    }
    ReprendEmpilementBandes();
    RapportProgressionFin(0);
    return ok;
}

Boolean FinaliseImportMidi(DocumentModele *doc, Boolean scindePiano, Boolean ornements)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return false;
    TriePorteesParPiste(partition);
    const int16_t mode = Prefs.IsOpenMIDIQuantizeBox;
    Boolean quantifie = false;
    // The percussion channel of this finishing, 0-based; 16 and above: none.
    int16_t canalBatterie = (int16_t)(GetCanalMidiBatterie() - 1);
    // The Quantize command's settings, given back at the end.
    const ReglagesQuantification reglagesAvant = gReglagesQuantification;
    if (mode == 0 || mode == 1) {
        // Asking first starts from the user's kept settings; otherwise the
        // import quantises with the defaults, looking for triplets too: a
        // file is read as written music, and a played triplet would
        // otherwise be forced onto the plain grid.
        if (mode == 1) {
            InitQuantification();
        } else {
            InitReglagesQuantification();
            gReglagesQuantification.triolet = 1;
            // Played grace notes (a note of at most 100 ms right before a
            // long one) become grace notes, not a chord with dotted rests.
            gReglagesQuantification.appogiature = 1;
        }
        quantifie = ContientDureesIrregulieres(partition);
    }
    if (mode == 1) {
        // Asked: quantise by default only what needs it; the channel typed
        // holds for this file only.
        int16_t canal = GetCanalMidiBatterie();
        quantifie = DemandeQuantificationImport(quantifie ? kReponseQuantifie : kReponseNeQuantifiePas, &canal) ==
                    kReponseQuantifie;
        canalBatterie = (int16_t)(canal - 1);
    }
    FinChangementPartition(partition, 1);
    ConvertitPorteesBatterie(partition, canalBatterie);
    // The piano is split into its hands before the quantisation: quantised
    // together, the left hand's long notes would take the values of the
    // right hand's short ones above them.
    if (scindePiano && ScindePianoImporte(doc))
        FinChangementPartition(partition, 1);
    Boolean ok = true;
    if (mode == 3) {
        CalculeSensHampesPartition(partition);
    } else {
        if (quantifie) {
            for (int16_t s = 0; s < (*partition)->nbPortees && ok; s++) {
                PorteeHdl p = (*partition)->portees[s];
                const TypePortee type = (*p)->type;
                if (type != kPorteeStandard && type != kPorteeBatterie && type != kPorteeRythme)
                    continue;
                ok = QuantifiePortee(partition, p);
            }
            FinChangementPartition(partition, 1);
        }
        if (ok)
            ok = MetEnPagePortees(partition);
        if (ok)
            AjusteLargeursMesures(partition, Prefs.EchelleMidiMin, Prefs.EchelleMidiMax);
    }
    SetParametresQuantification(&reglagesAvant);
    MarqueNoletsImport(partition);
    // Played ornaments are recognised from their speed: a figure of notes
    // shorter than any written notes are played (sixteenths at 214 bpm
    // last 70 ms). Slower figures are written notes, whatever their
    // values: sixteenths turning around a note in a fugue stay notes.
    if (ornements) {
        // The ornaments change notes, never bars: played times come from
        // tables made once.
        DebutPasseTempsJoues(partition);
        ReconnaitOrnementsRapidesPartition(partition, kOrnementImportMaxMs);
        FinPasseTempsJoues(partition);
    }
    // The page view writes the staff names in the first system's indent.
    CalculeMargeNomsPortees(doc);
    if (ok)
        FermePartitionImportee(partition);
    return ok;
}
