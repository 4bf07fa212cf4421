// The MIDI import driver and the finishing of the raw score it reads.
#include "BreioMidImport.h"
#include "BREDYNAMICS.h"
#include "AttributsElement.h"
#include "CourbesParam.h"
#include "BreLois.h"

#include "BreGroupesLies.h"

#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreCommandesProvisoire.h"
#include "BreChoixPortees.h"
#include "BreDialogue.h"
#include "BreImportAjustement.h"
#include "BreLignesTexte.h"
#include "BreStyles.h"
#include "Paroles.h"
#include "TextesPortee.h"
#include "BreItems.h"
#include "BreDocument.h"
#include "BreFiles.h"
#include "BreMidiFichier.h"
#include "BreOuvreSauve.h"
#include "BreQuantification.h"
#include "BreReglagesQuantification.h"
#include "BreioMidLoad.h"
#include "MetriquesPortee.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "Preferences.h"
#include "SINSTRUM.h"
#include "TempsElements.h"
#include "TonalitesCles.h"
#include "TypesPortees.h"

#include <math.h>
#include <stdlib.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>

#include <algorithm>
#include <vector>

const char kMidiPasDEntete[] = "Can't find 'Mthd' header";
const char kMidiFormatInconnu[] =
    "This MIDI file format is unknown : not a 0,1 or 2 MIDI, perhaps this is **not** a MIDI file.";
const char kMidiEnteteIncorrecte[] = "Bad header chunk";

enum { kLigneParolesImport = 1, kTailleParolesImport = 9 };

// ---------------------------------------------------------------------------
// The header

static int32_t LitOctetFichier(void) { return ReadCar(); }

static Boolean LitMot32(uint32_t *v)
{
    uint32_t r = 0;
    for (int i = 0; i < 4; i++) {
        const int c = LitOctetFichier();
        if (c < 0)
            return false;
        r = r << 8 | (uint32_t)(c & 0xFF);
    }
    *v = r;
    return true;
}

static Boolean LitMot16Fichier(uint16_t *v)
{
    const int a = LitOctetFichier(), b = LitOctetFichier();
    if (a < 0 || b < 0)
        return false;
    *v = (uint16_t)((a & 0xFF) << 8 | (b & 0xFF));
    return true;
}

Boolean IsFichierMidi(void)
{
    uint32_t mot = 0;
    SetPos(0);
    Boolean oui = LitMot32(&mot) && mot == kTagMThd;
    if (!oui) {
        SetPos(20);
        oui = LitMot32(&mot) && mot == kTagMThd;
    }
    SetPos(0);
    return oui;
}

static Boolean AExtension(const char *nom, const char *extension)
{
    const char *point = nom ? strrchr(nom, '.') : nullptr;
    return point && strcasecmp(point + 1, extension) == 0;
}

Boolean IsFichierKaraoke(const char *nom) { return AExtension(nom, "kar") && IsFichierMidi(); }

int16_t GetTranspositionInstrument(int32_t code)
{
    struct Rangee {
        int32_t de, a;
        int16_t demiTons;
    };
    static const Rangee kRangees[] = {
        {2400, 3999, -12}, {4300, 4399, -12}, {7200, 7299, 12}, {1300, 1303, 12}, {800, 899, 12},
        {900, 999, 24},    {6000, 6099, -7},  {6400, 6499, -2}, {7100, 7106, -2}, {5600, 5699, -2},
        {6500, 6599, -9},  {6600, 6699, -14}, {6700, 6799, -21}};
    for (const Rangee &r : kRangees)
        if (code >= r.de && code <= r.a)
            return r.demiTons;
    return 0;
}

// ---------------------------------------------------------------------------
// Finishing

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

void ChoisitClePortee(PorteeHdl portee)
{
    if (!portee || (*portee)->type != kPorteeStandard || (*portee)->nbElements <= 0 || !(*portee)->elements)
        return;
    int32_t bas = 127, haut = -128;
    int64_t somme = 0, nb = 0;
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        const EltPortee &e = ((const EltPortee *)*(*portee)->elements)[i];
        if (e.hauteur == kHauteurBlanc)
            continue;
        bas = e.hauteur < bas ? e.hauteur : bas;
        haut = e.hauteur > haut ? e.hauteur : haut;
        if (e.hauteur >= 0) {
            somme += e.hauteur;
            nb++;
        }
    }
    if (haut < bas)
        return;
    const double centre = nb ? (double)somme / (double)nb : (bas + haut) / 2.0;
    PartitionHdl partition = (*portee)->partition;
    Cle cle;
    if (fabs(centre - 48) < fabs(centre - 69)) {
        InitEnteteEtatPortee(2, &cle);
    } else if (bas >= 61) {
        InitEnteteEtatPortee(1, &cle);
        cle.reserve[1] = (uint8_t)(bas > 84 ? 2 : haut > 84 ? 1 : 0);
        cle.hauteurReference = CalculeHauteurReferenceCle(&cle);
    } else {
        return;
    }
    SetClePorteeInitiale(partition, portee, &cle);
}

// Tuplet code of every element that has none, from its duration.
static void MarqueNolets(PartitionHdl partition)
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
            if (!DureeIrreguliere(e.duree))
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
            Collapse("Can't find a rule for note %d", e.hauteur);
            continue;
        }
        AppliqueLoiElementSimple(portee, &e, loi);
        ((EltPortee *)*(*portee)->elements)[i] = e;
    }
    RetireLoisInutilisees(portee);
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

int16_t DialogueQuantificationImport(int16_t boutonDefaut, int16_t *canal)
{
    const int16_t defaut = boutonDefaut == kItemQuantifieImport ? kItemQuantifieImport : kItemNeQuantifiePasImport;
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueQuantificationImport, 3, false, false, true, &contexte);
    if (!d)
        return defaut;
    SetDialogDefaultItem(d, defaut);
    SetDialogCancelItem(d, kItemNeQuantifiePasImport);
    if (canal)
        SetNombreItem(d, kItemCanalBatterieImport, *canal);
    int16_t item;
    do {
        item = 0;
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        if (item == kItemReglagesQuantificationImport)
            DialogueQuantification();
    } while (item != kItemQuantifieImport && item != kItemNeQuantifiePasImport && item != kItemAnnule);
    if (canal) {
        char texte[kTailleTexteItem];
        texte[0] = 0;
        GetTexteItem(d, kItemCanalBatterieImport, texte);
        char *fin = nullptr;
        const long n = strtol(texte, &fin, 10);
        if (fin != texte && n >= 0 && n <= 999)
            *canal = (int16_t)n;
    }
    FermeDialogue(&contexte);
    return item == kItemQuantifieImport ? kItemQuantifieImport : kItemNeQuantifiePasImport;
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

Boolean FinaliseImportMidi(SDoc *doc, Boolean scindePiano, Boolean ornements)
{
    (void)scindePiano;
    (void)ornements;
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return false;
    FinChangementPartition(partition, 1);
    const int16_t mode = Prefs.IsOpenMIDIQuantizeBox;
    Boolean quantifie = false;
    // The percussion channel of this finishing, 0-based; 16 and above: none.
    int16_t canalBatterie = (int16_t)(GetCanalMidiBatterie() - 1);
    if (mode == 0 || mode == 1) {
        // Asking first starts from the user's kept settings; otherwise the
        // import quantises with the defaults.
        if (mode == 1)
            InitQuantification();
        else
            InitReglagesQuantification();
        quantifie = ContientDureesIrregulieres(partition);
    }
    if (mode == 1) {
        // Asked: quantise by default only what needs it; the channel typed
        // holds for this file only.
        int16_t canal = GetCanalMidiBatterie();
        quantifie = DialogueQuantificationImport(quantifie ? 1 : 2, &canal) == 1;
        canalBatterie = (int16_t)(canal - 1);
    }
    ConvertitPorteesBatterie(partition, canalBatterie);
    if (quantifie) {
        for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
            PorteeHdl p = (*partition)->portees[s];
            const TypePortee type = (*p)->type;
            if (type != kPorteeStandard && type != kPorteeBatterie && type != kPorteeRythme)
                continue;
            if (!QuantifiePortee(partition, p))
                return false;
        }
        FinChangementPartition(partition, 1);
    }
    if (mode != 3)
        for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
            PorteeHdl p = (*partition)->portees[s];
            ChoisitClePortee(p);
            // Dynamics marks from the played velocities, which are then
            // taken relative to the marks.
            if ((*p)->type == kPorteeStandard && Prefs.MidiVelociteMidi)
                CalculeDynamiquesVelocites(partition, p);
            // Beams and groups recomputed over the whole staff: every
            // element is marked for the regrouping pass.
            EltPortee *e = (*p)->elements ? (EltPortee *)*(*p)->elements : nullptr;
            for (int32_t i = 0; e && i < (*p)->nbElements; i++)
                e[i].marqueTravail = 1;
            if ((*p)->nbElements > 0)
                RecalculeGroupesElements(p, 1);
        }
    // Bars as wide as their shortest notes need.
    if (mode != 3)
        AjusteLargeursMesures(partition, Prefs.EchelleMidiMin, Prefs.EchelleMidiMax);
    MarqueNolets(partition);
    return true;
}

// ---------------------------------------------------------------------------
// Lyrics onto the lead staff

// A staff that may carry the sung line: a standard user staff without
// texts of its own.
static Boolean EstPorteeMeneuse(PorteeHdl p)
{
    return (*p)->type == kPorteeStandard && (*p)->dependance == 0 && (*p)->nbTextes == 0 &&
           !(*p)->exclusionMixage;
}

static Boolean PorteeAvecParoles(PorteeHdl p) { return (*p)->ligneParolesPresente != 0; }

// The syllables of each lyric staff the reader made become the lyrics of
// the staff that carries the tune (asked when interactive and there is a
// choice); the lead staff moves up before the staves without lyrics. A
// lyric staff of fewer than two syllables, or without a staff to sing
// them, goes.
static void PlaceParolesPorteesMeneuses(PartitionHdl partition, Boolean interactif)
{
    std::vector<PorteeHdl> traitees;
    int16_t s = 0;
    while (s < (*partition)->nbPortees) {
        PorteeHdl p = (*partition)->portees[s];
        if ((*p)->type != kPorteeParoles || std::find(traitees.begin(), traitees.end(), p) != traitees.end()) {
            s++;
            continue;
        }
        if ((*p)->nbTextes < 2) {
            SupprimePortee(partition, s, 0);
            s = 0;
            continue;
        }
        traitees.push_back(p);
        // The syllables' style, which the lead staff's lyrics take.
        StyleTexte style = (*p)->styleTextes;
        style.police = GetPoliceStandard(0);
        style.face = 0;
        style.taille = kTailleParolesImport;
        (*p)->styleTextes = style;
        (*p)->ligneTexte1.styleB = style;
        RepositionneTextesLigne(p, kLigneParolesImport, 1);
        PorteeHdl meneuse = interactif
                                ? ChoisitPorteeParRole(partition, p, kLigneParolesImport, EstPorteeMeneuse, false)
                                : MeilleurePorteeParRole(partition, p, EstPorteeMeneuse);
        if (!meneuse) {
            if ((*p)->nbElements == 0)
                SupprimePortee(partition, (*p)->index, 0);
            s = 0;
            continue;
        }
        if (PorteeAvecParoles(meneuse)) {
            // The staff sings another verse already: a copy takes this one.
            PorteeHdl copie = DupliquePortee(partition, meneuse, 0);
            if (copie && InserePorteeExistante(partition, copie, (int16_t)((*meneuse)->index + 1)) >= 0) {
                meneuse = copie;
            } else {
                if (copie)
                    DisposePortee(copie);
                s = 0;
                continue;
            }
        }
        // The lyrics line of the lead staff is measured before the
        // syllables are placed in its rows.
        (*meneuse)->ligneParolesPresente = 1;
        (*meneuse)->ligneTexte1.styleB = style;
        CalculeTaillesTextesLigne(meneuse, kLigneParolesImport);
        TransfereParolesPortee(p, meneuse);
        // A transferred lyric staff is gone; its handle may come back.
        PorteeHdl *debut = (*partition)->portees, *fin = debut + (*partition)->nbPortees;
        if (std::find(debut, fin, p) == fin)
            traitees.pop_back();
        for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
            PorteeHdl autre = (*partition)->portees[k];
            if (autre == meneuse)
                break;
            if (!PorteeAvecParoles(autre)) {
                DeplacePortee(partition, meneuse, k);
                break;
            }
        }
        s = 0;
    }
}

// ---------------------------------------------------------------------------
// The import

Boolean ChargeFichierMidi(SDoc *doc, Boolean interactif, int32_t inutile, Boolean scindePiano, Boolean ornements)
{
    (void)inutile;
    if (!doc)
        return false;
    if (doc->partitionCourante) {
        // The document's score gives way to the imported one (detaching
        // frees it).
        DetachePartitionDocument(doc, doc->partitionCourante);
    }
    PartitionHdl partition = NouvellePartition(doc);
    if (!partition)
        return false;
    (*partition)->tempo = 120;

    const char *nom = doc->titre;
    const int16_t typeParoles = AExtension(nom, "kar") ? kParolesTexte
                                : AExtension(nom, "sty") ? kParolesMarqueur
                                                         : kParolesLyric;
    SetTypeParolesMidi(typeParoles);
    SetCanalBatterieLecture(AExtension(nom, "sty") ? -1 : GetCanalMidiBatterie());

    SetPos(0);
    uint32_t mot = 0;
    if (!LitMot32(&mot) || mot != kTagMThd) {
        SetPos(20);
        if (!LitMot32(&mot) || mot != kTagMThd) {
            Avertissement(nullptr, true, "%s", kMidiPasDEntete);
            return false;
        }
    }
    uint32_t longueur = 0;
    uint16_t format = 0;
    if (!LitMot32(&longueur) || !LitMot16Fichier(&format)) {
        Avertissement(nullptr, true, "%s", kMidiPasDEntete);
        return false;
    }
    if (longueur != kLongueurEnteteMidi)
        Avertissement(nullptr, true, "%s", kMidiEnteteIncorrecte);
    if (format >= 3) {
        Avertissement(nullptr, true, "%s", kMidiFormatInconnu);
        return false;
    }
    doc->typeDocument = format == 0 ? 4 : 5;
    // A longer header carries bytes this reader does not know: the tracks
    // start after them.
    SetLongueurEnteteMidi(longueur);

    if (!InitLectureMidi(partition, nullptr)) {
        SetLongueurEnteteMidi(kLongueurEnteteMidi);
        return false;
    }
    const uint8_t strict = Prefs.EditeMesureStrict;
    Prefs.EditeMesureStrict = 0;
    int16_t codePage = -1;
    Boolean abandon = LitPistesMidi(partition, typeParoles, false, &codePage);
    SetLongueurEnteteMidi(kLongueurEnteteMidi);
    Boolean ok = !abandon;
    if (ok) {
        ConvertitTextesLectureMidi(partition, codePage);
        ok = FinaliseImportMidi(doc, scindePiano, ornements);
    }
    if (ok && typeParoles != kParolesMarqueur)
        PlaceParolesPorteesMeneuses(partition, interactif);
    if (ok) {
        SupprimePorteesVides(partition, false, false);
        if ((*partition)->nbPortees == 0)
            AppliqueHauteurParDefautPortee(CreePortee(partition, kPorteeStandard, 1, 0));
        if (interactif) {
            const char *titre = GetTexteEnTeteMidi(0);
            if (titre && *titre) {
                snprintf(doc->titre, sizeof doc->titre, "%s", titre);
            } else {
                char *point = strrchr(doc->titre, '.');
                if (point && point != doc->titre)
                    *point = 0;
            }
        }
        RecalculeGeometriePortees(partition);
        MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
        FinChangementPartition(partition, 1);
        // The view settings of a new score: the normal view of the imported
        // score (the open command shows other imports this way itself).
        AfficheModeNormal(doc);
    } else {
        Avertissement(nullptr, true, "%s", "Arret utilisateur/User break");
    }
    TermineLectureMidi();
    Prefs.EditeMesureStrict = strict;
    return ok;
}
