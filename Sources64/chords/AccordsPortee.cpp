// A staff's chord line, its chord list and the accompaniment staves; see
// the header.
#include "AccordsPortee.h"
#include "MetriquesPortee.h"
#include "BREGRILL.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreAccesPortee.h"
#include "BreAccordsGuitare.h"
#include "BreAlertes.h"
#include "BreBandes.h"
#include "BreClavierAccordeon.h"
#include "BreClavierEtat.h"
#include "BreFXs.h"
#include "GrilleTemps.h"
#include "PresetsFx.h"
#include "BreDiagramme.h"
#include "BreDocument.h"
#include "BreLignesTexte.h"
#include "BreParoles.h"
#include "BreRessources.h"
#include "BreManches.h"
#include "BreTablatures.h"
#include "BreTextData.h"
#include "Collections.h"
#include "DessinDiagrammes.h"
#include "DiagrammesPiano.h"
#include "DialogueAffichagePortee.h"
#include "LignesTexte.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "SCONTENU.h"
#include "SGSTRYTH.h"
#include "SingleByteText.h"
#include "TeloStrings.h"
#include "TempsElements.h"
#include "TablaturePortee.h"
#include "TonalitesCles.h"
#include "TranspositionAttente.h"
#include "TranspositionTonalite.h"
#include "BrePlayKit.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const int16_t kDemiTonsLettres[7] = {0, 2, 4, 5, 7, 9, 11};
const uint32_t kRonde = 161280; // a whole note, ticks
// Limit for the notes gathered in one label's window; each takes three values in the vector.
const int32_t kMaxNotesFenetre = 100;
const int32_t kLongueurMaxInconnues = 120;
const int16_t kCompteurRemplissage = 48; // beat count of a rhythm staff being filled
const int16_t kMaxNotesAccordeon = 5; // notes of a comma-separated accordion label
const int16_t kModeMots = 2; // words of the line: blanks and underscores separate them
const size_t kTailleLibelleBouton = 36; // a left-hand button's label, as the keyboard holds it

ReglagesAccordsPortee ReglagesDefaut()
{
    // The whole record is zeroed first, padding included, because SetReglagesAccordsPortee stores
    // its raw bytes. An instrumentAccords of -1 stands for the staff's own instrument.
    ReglagesAccordsPortee r;
    memset(&r, 0, sizeof r);
    r.tailleAccords = 4;
    r.modeReconnaissance = kReconnaissanceChromatique;
    r.transposeNomsAccords = 1;
    r.tenueAccords = 1;
    r.doigteTransposable = 1;
    r.instrumentAccords = -1;
    return r;
}

PartitionHdl PartitionDe(PorteeHdl portee) { return portee ? (*portee)->partition : nullptr; }

// The family of the staff's tablature, -1 without one.
int32_t FamilleTablaturePortee(PorteeHdl portee)
{
    Handle t = portee ? (*portee)->tablature : nullptr;
    // A handle too small for the record counts as no tablature, so callers that get a family may
    // read the whole record.
    if (!t || GetTailleHandle(t) < (Size)sizeof(TablaturePortee))
        return -1;
    return FamilleTablature(((const TablaturePortee *)*t)->famille);
}

// One slot of line 2 as the walk gives it, with its word.
struct PositionLigne {
    PositionSyllabe slot;
    int16_t mesure;
    // Index of the word in its bar's item. Together with mesure it identifies a label, as
    // ChercheAccordLigne2 uses it.
    int16_t mot;
    std::string texte; // the word (UTF-8), without its separator
    char fin;          // the character that ended it
};

// Every slot of the staff's line 2 in line order; with `mots` their words.
std::vector<PositionLigne> PositionsLigne2(PorteeHdl portee, Boolean mots)
{
    std::vector<PositionLigne> positions;
    if (!portee || !(*portee)->ligneTexte2Presente || !(*portee)->partition)
        return positions;
    // The items of the line are found by their verse row: a line never
    // measured (a score read without being shown) is measured first.
    if ((*portee)->ligneTexte2.hauteurRangee <= 0)
        CalculeTaillesTextesLigne(portee, kLigneTexte2);
    // Without fonts to measure with (a row of a unit or two cannot hold
    // its items), a row is as tall as the line's text.
    if ((*portee)->ligneTexte2.hauteurRangee <= 2) {
        // A 12-point style gives a row of 14, and so does a style without a usable size. The value
        // is written to the staff and stays there.
        const float taille = TailleStyleTexte((*portee)->ligneTexte2.styleB.taille);
        (*portee)->ligneTexte2.hauteurRangee = (int16_t)(taille > 1 ? taille + 2 : 14);
    }
    // Working storage of the walk. SyllabeSuivantePortee takes it again at each step, so it must
    // live as long as the loop.
    std::vector<PositionSyllabe> slots(kMaxPositionsSyllabes);
    PositionLigne p;
    int16_t mesure = 0, index = 0;
    char mot[kTailleTexteElement];
    for (int16_t ok = PremiereSyllabePortee(slots.data(), portee, kLigneTexte2, 0, &p.slot, &mesure, &index); ok;
         ok = SyllabeSuivantePortee(slots.data(), &p.slot, &mesure, &index)) {
        p.mesure = mesure;
        p.mot = index;
        p.fin = 0;
        p.texte.clear();
        if (mots) {
            // The call names no slot; it depends on where the walk stands and so has to come
            // before the next step.
            p.fin = GetTexteSyllabeWalk(kModeMots, mot, 0);
            p.texte = mot;
        }
        positions.push_back(p);
    }
    return positions;
}

EntreeListeAccords *Entrees(PorteeHdl portee)
{
    // Points into the handle, so the result holds until something moves memory. Callers that go on
    // to allocate copy the entries first.
    return (*portee)->listeAccords ? (EntreeListeAccords *)*(*portee)->listeAccords : nullptr;
}

int32_t NbEntrees(Handle liste) { return liste ? (int32_t)(GetTailleHandle(liste) / (Size)sizeof(EntreeListeAccords)) : 0; }

void ConstruitSiAbsente(PorteeHdl portee)
{
    // A staff without labels still gets a list, of size zero, so it is not parsed again at each
    // query.
    if (portee && !(*portee)->listeAccords)
        ConstruitListeAccords(portee);
}

void CopieNom(char *dst, size_t taille, const char *src)
{
    // Cuts src to taille - 1 bytes and fills the rest with zeros, so the result is terminated and
    // leaves no old bytes in the field. taille must be at least 1.
    const size_t n = strnlen(src, taille - 1);
    memcpy(dst, src, n);
    memset(dst + n, 0, taille - n);
}

// Moves a pitch class by semitones and spells it in the key; the octave
// carry of the move.
int16_t DeplaceClasse(int16_t classe, int16_t demiTons, const Tonalite *tonalite, int8_t *lettre, uint8_t *alteration)
{
    // B (11) moved up 2 gives 13, so class 1 and one octave up; C (0) moved down 1 gives class 11
    // and one octave down.
    int32_t c = classe + demiTons;
    int16_t octaves = 0;
    while (c >= 12) {
        c -= 12;
        octaves++;
    }
    while (c < 0) {
        c += 12;
        octaves--;
    }
    int16_t l = 0;
    EpelleHauteurTonalite((int16_t)c, tonalite, &l, alteration);
    *lettre = (int8_t)l;
    return octaves;
}

// 1 is a sharp and 3 a flat, as the name building below writes them; other values leave the pitch
// alone.
int16_t DecalageAlteration(uint8_t alteration) { return alteration == 1 ? 1 : alteration == 3 ? -1 : 0; }

// In the same order as kDemiTonsLettres, so a position in this string indexes that table.
const char *kLettresAnglaises = "CDEFGAB";

// The chord moved by semitones: its root spelled in the key, the octave
// carried, and a bass note written after a slash in its name respelled
// too. False (nothing changed) for a chord without a root.
Boolean TransposeDefinitionLabel(const Tonalite *tonalite, DefAccord *def, int16_t demiTons)
{
    if (def->Majeure < 0 || def->Majeure > 6)
        return false;
    // An A (9) moved up 5 reaches 14, so the root becomes class 2 and Octave rises by one.
    const int16_t classe = (int16_t)(kDemiTonsLettres[def->Majeure] + DecalageAlteration(def->Alteration));
    int8_t lettre = 0;
    uint8_t alteration = 2;
    def->Octave = (int16_t)(def->Octave + DeplaceClasse(classe, demiTons, tonalite, &lettre, &alteration));
    def->Majeure = lettre;
    def->Alteration = alteration;
    char *barre = strchr(def->nom, '/');
    // A slash followed by a digit belongs to the chord's name and not to a bass: in "C6/9/E" the
    // first slash is passed over and E is the bass. A slash at the end of the name is passed over
    // too.
    while (barre && (uint8_t)barre[1] <= '9')
        barre = strchr(barre + 1, '/');
    if (!barre)
        return true;
    const char *l = strchr(kLettresAnglaises, barre[1] >= 'a' && barre[1] <= 'g' ? barre[1] - 32 : barre[1]);
    // The text after the slash is no note name. The root has already been moved, so the result is
    // still true.
    if (!l || !*l)
        return true;
    int16_t basse = kDemiTonsLettres[l - kLettresAnglaises];
    // Number of characters the old bass takes from the slash on: 2 for "/B", 3 for "/Bb". What
    // follows them is kept.
    size_t suite = 2;
    if (barre[2] == '#') {
        basse++;
        suite = 3;
    } else if (barre[2] == 'b') {
        basse--;
        suite = 3;
    }
    // Brings Cb (-1) to 11 and B# (12) to 0 before the move.
    basse = (int16_t)((basse + 12) % 12);
    DeplaceClasse(basse, demiTons, tonalite, &lettre, &alteration);
    // Only the bass changes in the name; the old root text stays in front of it.
    // TransposeNomsAccordsPortee takes the new root from FormateNomAccord and the bass from here.
    std::string nouveau(def->nom, (size_t)(barre - def->nom));
    nouveau += '/';
    nouveau += kLettresAnglaises[lettre];
    if (alteration == 1)
        nouveau += '#';
    else if (alteration == 3)
        nouveau += 'b';
    nouveau += barre + suite;
    CopieNom(def->nom, sizeof def->nom, nouveau.c_str());
    return true;
}

// Replaces word `mot` of a line-2 item; the other words and separators stay.
void RemplaceMotItem(PorteeHdl portee, int16_t mesure, int16_t mot, const char *nouveau)
{
    char texte[kTailleTexteElement];
    StyleTexte style = (*portee)->ligneTexte2.styleB;
    GetTexteElementPortee(portee, kLigneTexte2, mesure, 0, texte, &style);
    texte[kTailleTexteElement - 1] = 0;
    int32_t debut = 0, fin = 0;
    GetSyllabe(kModeMots, texte, mot, &debut, &fin, nullptr);
    const std::string brut = GetTexteBrut(texte);
    // The span can include the separator that ends the word. Leaving it out of the replaced part
    // keeps a blank a blank and an underscore a hold.
    if (fin > debut && IsSeparateurSyllabeMode(kModeMots, brut[(size_t)fin - 1]))
        fin--;
    // substr throws when its start lies past the end of the string.
    if (debut > (int32_t)brut.size())
        return;
    std::string resultat = brut.substr(0, (size_t)debut) + nouveau + brut.substr((size_t)fin);
    // A result too long for an item is dropped whole, and the label keeps its old text.
    if (resultat.size() >= kTailleTexteElement)
        return;
    SetTexteElementPortee(portee, mesure, 0, kLigneTexte2, resultat.c_str(), &style);
}

} // namespace

// ---------------------------------------------------------------------------
// Settings

void GetReglagesAccordsPortee(PorteeHdl portee, ReglagesAccordsPortee *reglages)
{
    if (!reglages)
        return;
    *reglages = ReglagesDefaut();
    if (!portee || !(*portee)->donneesExtra)
        return;
    int32_t taille = 0;
    // The first call asks for the size alone. A record of another size is ignored and the defaults
    // stay, because the second call copies straight into the structure.
    if (GetCollectionItem((*portee)->donneesExtra, kTagReglagesAccords, 1, &taille, nullptr) != noErr ||
        taille != (int32_t)sizeof *reglages)
        return;
    GetCollectionItem((*portee)->donneesExtra, kTagReglagesAccords, 1, &taille, reglages);
    // Sizes 3 to 5 are accepted; anything else reads as 4.
    if (reglages->tailleAccords < 3 || reglages->tailleAccords > 5)
        reglages->tailleAccords = 4;
}

Boolean SetReglagesAccordsPortee(PorteeHdl portee, const ReglagesAccordsPortee *reglages)
{
    if (!portee || !reglages)
        return false;
    // The collection is made at the first write, so a staff that has no settings of its own
    // carries none.
    if (!(*portee)->donneesExtra) {
        Collection c = NewCollection();
        if (!c)
            return false;
        (*portee)->donneesExtra = c;
    }
    return AddCollectionItem((*portee)->donneesExtra, kTagReglagesAccords, 1, (int32_t)sizeof *reglages, reglages) ==
           noErr;
}

Boolean UtiliseLigneAccords(PorteeHdl portee) { return portee && (*portee)->ligneTexte2Presente; }

Boolean NomsAccordsAutomatiques(PorteeHdl portee)
{
    return portee && ((*portee)->diagrammes1 & kBitAccordsAutomatiques) != 0;
}

void SetNomsAccordsAutomatiques(PorteeHdl portee, Boolean automatiques)
{
    if (!portee)
        return;
    if (automatiques)
        (*portee)->diagrammes1 = (uint16_t)((*portee)->diagrammes1 | kBitAccordsAutomatiques);
    else
        (*portee)->diagrammes1 = (uint16_t)((*portee)->diagrammes1 & ~kBitAccordsAutomatiques);
    // Both derived states go: the mark that names were generated and the parsed list. The next
    // query then names the chords again if they are automatic, and reads the line anew.
    ResetNomsAccordsGeneres(portee);
    DisposeListeAccords(portee);
}

// The result is -1 when the line is absent or does not play. Otherwise it is the chosen
// instrument, or the staff's own when none was chosen.
int16_t GetInstrumentLigneAccords(PorteeHdl portee)
{
    if (!portee || !(*portee)->ligneTexte2Presente || !GetJeuLigneTexte2(portee))
        return -1;
    ReglagesAccordsPortee r;
    GetReglagesAccordsPortee(portee, &r);
    return r.instrumentAccords >= 0 ? r.instrumentAccords : (*portee)->indexInstrument;
}

void SetInstrumentLigneAccords(PorteeHdl portee, int16_t instrument)
{
    if (!portee)
        return;
    ReglagesAccordsPortee r;
    GetReglagesAccordsPortee(portee, &r);
    // Any negative number is stored as -1. Choosing an instrument also turns the line's playback
    // on, whereas going back to -1 leaves playback as it is.
    r.instrumentAccords = instrument < 0 ? (int16_t)-1 : instrument;
    if (SetReglagesAccordsPortee(portee, &r) && instrument >= 0)
        SetJeuLigneTexte2(portee, true);
}

void SetInstrumentAccordsPortee(PartitionHdl partition, const ReglageInstrumentAccords *reglage)
{
    if (!partition || !reglage || reglage->portee < 0 || reglage->portee >= (*partition)->nbPortees)
        return;
    SetInstrumentLigneAccords((*partition)->portees[reglage->portee], reglage->instrument);
}

// ---------------------------------------------------------------------------
// Automatic names

void EcritNomsAccordsPortee(PartitionHdl partition, PorteeHdl portee)
{
    // Returns at once when the names are already generated, so ConstruitListeAccords can call this
    // each time. Resetting nomsAccordsGeneres is what makes the names be computed again.
    if (!portee || !partition || !UtiliseLigneAccords(portee) || !NomsAccordsAutomatiques(portee) ||
        (*portee)->nomsAccordsGeneres)
        return;
    DisposeListeAccords(portee);
    ReglagesAccordsPortee r;
    GetReglagesAccordsPortee(portee, &r);
    const ReglagesAccordsPortee avant = r;
    r.nbAccordsTrouves = r.nbAccordsInconnus = 0;
    // The counters are kept only when they change: a staff that never named
    // from fingerings gets no settings record of its own.
    auto gardeCompteurs = [&]() {
        if (r.nbAccordsTrouves != avant.nbAccordsTrouves || r.nbAccordsInconnus != avant.nbAccordsInconnus)
            SetReglagesAccordsPortee(portee, &r);
    };
    // The drawing port is saved here and put back on both ways out below.
    GrafPtr port = nullptr;
    GetPort(&port);
    EffaceUtilisationAccordsPortee(portee);
    // The old text goes before the slots are collected, so the walk is not given the words of the
    // previous naming.
    SupprimeLigneTextePortee(portee, kLigneTexte2);
    if ((*portee)->nbElements <= 0 || !(*portee)->elements) {
        (*portee)->nomsAccordsGeneres = 1;
        gardeCompteurs();
        _SetPort(port);
        return;
    }
    const std::vector<PositionLigne> positions = PositionsLigne2(portee, false);
    // The instrument's shift, measured on note 60: if 60 comes back as 58, the shift is -2. It is
    // added to each note before recognition.
    const int16_t transposition = (int16_t)(DecaleHauteurInstrument(partition, portee, 60) - 60);
    const StyleTexte style = (*portee)->ligneTexte2.styleB;
    const int32_t nbMesures = (*partition)->nbMesures;
    const Boolean fretted = FamilleTablaturePortee(portee) == kFamilleTabFrettes;
    const Boolean accordeon = FamilleTablaturePortee(portee) == kFamilleTabAccordeon;

    std::vector<std::string> textes((size_t)(nbMesures > 0 ? nbMesures : 0));
    // The walk does not restart at the first element for each label: premier and tempsPremier
    // carry the place where the next window begins.
    int32_t premier = 0;       // element where the window's walk starts
    uint32_t tempsPremier = 0; // its start
    int16_t degre = -1;
    std::string nomMesure;
    for (size_t i = 0; i < positions.size(); i++) {
        const PositionLigne &p = positions[i];
        if (p.mesure < 0 || p.mesure >= nbMesures)
            continue;
        std::string &texte = textes[(size_t)p.mesure];
        // With one chord per bar, the later slots of the bar repeat the name found at its first
        // slot. positions is in line order, so comparing with the previous slot is enough.
        if (r.accordsParMesure && i > 0 && positions[i - 1].mesure == p.mesure) {
            texte += nomMesure + " ";
            continue;
        }
        const uint32_t debut = p.slot.temps;
        // The last label has no end and takes in the rest of the staff.
        uint32_t fin = 0xFFFFFFFFu;
        if (r.accordsParMesure)
            fin = GetDebutMesure(partition, p.mesure + 1);
        else if (i + 1 < positions.size())
            fin = positions[i + 1].slot.temps;

        std::vector<int16_t> notes;
        const EltPortee *elements = (const EltPortee *)*(*portee)->elements;
        const int32_t nb = (*portee)->nbElements;
        uint32_t t = tempsPremier;
        int32_t j = premier, suivant = -1;
        uint32_t tempsSuivant = 0;
        // Gathers the notes sounding between debut and fin. With a window from 0 to 80640, a half
        // note starting at 40320 ends at 120960: it counts here and is remembered in suivant, so
        // the next window starts from it and counts it again.
        while (j < nb && t < fin) {
            const EltPortee &e = elements[j];
            const uint32_t finNote = t + e.duree;
            // A note ending exactly at debut is left out; rests, whose pitch is negative, are
            // passed over.
            if (e.hauteur >= 0 && finNote > debut) {
                if ((int32_t)notes.size() / 3 < kMaxNotesFenetre) {
                    // Three values per note: the sounding pitch, then the low and high bytes of
                    // its tablature position, or -1 twice when it has none.
                    notes.push_back((int16_t)(e.hauteur + transposition));
                    notes.push_back((int16_t)(e.positionTablature == 0xFFFF ? -1 : (e.positionTablature & 0xFF)));
                    notes.push_back((int16_t)(e.positionTablature == 0xFFFF ? -1 : (e.positionTablature >> 8)));
                }
                if (finNote > fin && suivant < 0) {
                    suivant = j;
                    tempsSuivant = t;
                }
            }
            // An element with the chord flag starts together with the next one, so time moves on
            // after the last note of the chord.
            if (!(e.drapeaux & kDrapeauAccord))
                t += e.duree;
            j++;
        }
        if (suivant >= 0) {
            premier = suivant;
            tempsPremier = tempsSuivant;
        } else {
            premier = j;
            tempsPremier = t;
        }
        nomMesure.clear();
        if (notes.empty()) {
            // An empty word keeps the following labels on their own slots.
            texte += " ";
            continue;
        }
        // Ends the list for the functions that receive it without a length.
        notes.push_back(-1);
        Tonalite ton;
        GetTonaliteAuTemps(portee, (int32_t)debut, &ton);
        // The notes were shifted by the instrument, so the key used to spell them moves as well.
        // Whole octaves do not change a key: -14 is reduced to -2.
        if (transposition % 12 != 0) {
            Tonalite transposee;
            TransposeTonaliteDemiTons(&ton, (int16_t)(transposition % 12), &transposee);
            ton = transposee;
        }
        char nom[kTailleMaxNomAccord] = "";
        if (accordeon) {
            // The left-hand button to press, either bellows direction; an
            // empty word when no button fits.
            char libelle[kTailleLibelleBouton] = "";
            NomBoutonMainGauche(nullptr, portee, debut, notes.data(), true, true, libelle);
            elements = nullptr;
            // Room for the label once in UTF-8.
            CopieNom(nom, kTailleMaxNomAccord / 3, libelle);
            MacRomanToUTF(nom);
        } else if (fretted && r.nommeParDoigtes && (*portee)->identifiantManche != kMancheDiagrammesPiano) {
            const AccordGuitare *a = ChercheAccordGuitareTablature(portee, notes.data(), true, false);
            elements = nullptr; // the fingering set may have moved memory
            if (a) {
                // At most 31 Mac Roman characters are copied, which leaves room for the growth to
                // UTF-8.
                CopieNom(nom, 32, a->def.nom);
                MacRomanToUTF(nom);
                r.nbAccordsTrouves++;
            } else {
                // Notes with no matching fingering still get a word. The two counters go into the
                // settings through gardeCompteurs.
                strcpy(nom, "?");
                r.nbAccordsInconnus++;
            }
        } else {
            // degre lives outside the loop and is handed from one recognition to the next.
            ReconnaitAccord(&ton, r.formatNomsAccords, r.tailleAccords, notes.data(), &degre, nom, nullptr,
                            r.modeReconnaissance, true);
        }
        nomMesure = nom;
        // The trailing blank ends the word, so the names of a bar fall on successive slots.
        texte += nomMesure + " ";
    }
    for (int32_t m = 0; m < nbMesures; m++) {
        std::string &texte = textes[(size_t)m];
        // Nothing but blanks: no item for the bar.
        if (texte.find_first_not_of(' ') == std::string::npos)
            continue;
        // A bar with too many names is cut to what one item can hold, its terminator included.
        if (texte.size() >= kTailleTexteElement)
            texte.resize(kTailleTexteElement - 1);
        SetTexteElementPortee(portee, (int16_t)m, 0, kLigneTexte2, texte.c_str(), &style);
    }
    (*portee)->nomsAccordsGeneres = 1;
    gardeCompteurs();
    _SetPort(port);
}

// ---------------------------------------------------------------------------
// Labels and the chord list

void LitCodesEtiquette(PorteeHdl portee, char *etiquette, int16_t *octave, int16_t *renversement, int16_t *arpege)
{
    // Takes the bracketed codes out of the label and reads them: "Am7[o4r1]" becomes "Am7" with
    // octave 4 and inversion 1. Output values without a code stay as the caller set them, and a
    // null output pointer skips that code.
    if (!etiquette)
        return;
    std::string nom;
    char code = 0;
    int32_t nombre = 0;
    Boolean chiffres = false, negatif = false, exclamation = false;
    auto applique = [&]() {
        // A letter followed by neither a digit nor "!" changes nothing.
        if (!code || (!chiffres && !exclamation))
            return;
        const int32_t v = negatif ? -nombre : nombre;
        if (code == 'o' && octave) {
            *octave = exclamation ? (int16_t)kOctaveEtiquetteDefaut : (int16_t)v;
        } else if (code == 'a' && arpege) {
            if (exclamation) {
                // "a!" goes back to the staff's default arpeggio, and "o!" to the default octave.
                ReglagesAccordsPortee r;
                GetReglagesAccordsPortee(portee, &r);
                *arpege = (int16_t)r.arpegeDefaut;
            } else {
                *arpege = (int16_t)v;
            }
        } else if ((code == 'r' || code == 'i') && renversement) {
            *renversement = (int16_t)v;
        }
    };
    for (size_t i = 0; etiquette[i];) {
        if (etiquette[i] != '[') {
            nom += etiquette[i++];
            continue;
        }
        i++;
        code = 0;
        for (; etiquette[i] && etiquette[i] != ']'; i++) {
            const char c = etiquette[i];
            const char minuscule = c >= 'A' && c <= 'Z' ? (char)(c + 32) : c;
            // One bracket can hold several codes: a new letter first stores the code before it. i
            // and r both set the inversion.
            if (minuscule == 'o' || minuscule == 'a' || minuscule == 'r' || minuscule == 'i') {
                applique();
                code = minuscule;
                nombre = 0;
                chiffres = negatif = exclamation = false;
            } else if (!code) {
                continue;
            } else if (c >= '0' && c <= '9') {
                // Digits are no longer added once the number reaches 100000, which keeps it within
                // 32 bits.
                if (nombre < 100000)
                    nombre = nombre * 10 + (c - '0');
                chiffres = true;
            } else if (c == '-' || c == '=') {
                // "=" is read as a minus sign too.
                negatif = true;
            } else if (c == '!') {
                exclamation = true;
            }
        }
        applique();
        code = 0;
        // A bracket left open ends with the text, without stepping past the terminator.
        if (etiquette[i] == ']')
            i++;
    }
    // Removing codes can only shorten the text, so it fits back into the caller's buffer.
    memcpy(etiquette, nom.c_str(), nom.size() + 1);
}

namespace {

// An accordion label: one left-hand button label, or several separated by
// commas whose notes are merged (five at most). A single label that names
// no button joins the unknown ones, each once, while the text stays short.
void LitEtiquettesAccordeon(PorteeHdl portee, const char *mot, EntreeListeAccords *e, std::string *inconnues)
{
    // The caller has filled hauteurs with -1, so the notes written here end at the first -1 left.
    // Majeure stays -1: an accordion label carries notes but no chord definition.
    CopieNom(e->def.nom, sizeof e->def.nom, mot);
    e->arpege = 0;
    if (!strchr(mot, ',')) {
        int16_t h[kNbNotesBoutonMax + 1] = {-1};
        const int16_t n = mot[0] ? NotesBoutonMainGauche(portee, mot, h) : (int16_t)0;
        for (int16_t k = 0; k < n && k < kMaxNotesAccordeon; k++)
            e->hauteurs[k] = h[k];
        if (n <= 0 && mot[0]) {
            // Commas on both sides make the search compare whole labels: with "Cm," already
            // listed, "C" is sought as ",C," and is still added.
            const std::string marque = std::string(mot) + ",";
            if (("," + *inconnues).find("," + marque) == std::string::npos &&
                inconnues->size() + strlen(mot) < (size_t)kLongueurMaxInconnues)
                *inconnues += marque;
        }
        return;
    }
    int16_t nb = 0;
    std::string reste = mot;
    size_t debut = 0;
    // Labels are read until five notes are gathered. An empty piece between two commas adds
    // nothing, and a piece that names no button is passed over.
    while (debut <= reste.size() && nb < kMaxNotesAccordeon) {
        size_t fin = reste.find(',', debut);
        if (fin == std::string::npos)
            fin = reste.size();
        const std::string libelle = reste.substr(debut, fin - debut);
        int16_t h[kNbNotesBoutonMax + 1] = {-1};
        const int16_t n = libelle.empty() ? (int16_t)0 : NotesBoutonMainGauche(portee, libelle.c_str(), h);
        for (int16_t k = 0; k < n && nb < kMaxNotesAccordeon; k++) {
            Boolean deja = false;
            // A note that two buttons share is kept once.
            for (int16_t i = 0; i < nb; i++)
                deja = deja || e->hauteurs[i] == h[k];
            if (!deja)
                e->hauteurs[nb++] = h[k];
        }
        debut = fin + 1;
    }
    e->hauteurs[nb] = -1;
}

// One alert for every unknown label of the line.
void SignaleEtiquettesInconnues(const std::string &inconnues)
{
    // The text holds at most 120 Mac Roman characters, and one of them can take three bytes in
    // UTF-8.
    char texte[kLongueurMaxInconnues * 3 + 4];
    CopieNom(texte, kLongueurMaxInconnues + 1, inconnues.c_str());
    MacRomanToUTF(texte);
    std::string message = GetChaineApp(kStrEtiquettesInconnues);
    // The labels are put in by hand and the finished message goes through "%s", so a percent sign
    // in a label is not read as a format.
    const size_t place = message.find("%s");
    if (place != std::string::npos)
        message.replace(place, 2, texte);
    else
        message += texte;
    Avertissement(nullptr, true, "%s", message.c_str());
}

} // namespace

void ConstruitListeAccords(PorteeHdl portee)
{
    PartitionHdl partition = PartitionDe(portee);
    if (!portee)
        return;
    // Automatic names are written first, since they replace the text of the line that is read
    // below. The old list is then freed, so this function can also serve to rebuild it.
    EcritNomsAccordsPortee(partition, portee);
    DisposeListeAccords(portee);
    Handle liste = NewHandleMem(0, kTagListeAccordsPortee);
    if (!liste)
        return;
    ReglagesAccordsPortee r;
    GetReglagesAccordsPortee(portee, &r);
    // Octave and arpeggio live outside the loop: a code in one label stays in force for the labels
    // after it. The inversion is reset for each label.
    int16_t octave = kOctaveEtiquetteDefaut, arpege = (int16_t)r.arpegeDefaut;
    const std::vector<PositionLigne> positions = PositionsLigne2(portee, true);
    const Boolean accordeon = FamilleTablaturePortee(portee) == kFamilleTabAccordeon;
    std::string inconnues; // the accordion labels no button carries, "%s," each
    for (const PositionLigne &p : positions) {
        // Three times the item size, because the text is converted in place.
        char mot[kTailleTexteElement * 3];
        CopieNom(mot, kTailleTexteElement, p.texte.c_str());
        strpurge(mot);
        // A word ended by an underscore is a hold. With no text before it, it can lengthen the
        // previous chord when the line is played.
        const Boolean tenue = p.fin == '_';
        // An empty slot is no label: it neither ends nor holds a chord.
        if (!mot[0] && !tenue)
            continue;
        for (char *c = mot; *c; c++)
            if (*c == '\\')
                *c = '/';
        // Labels are handled in Mac Roman from here on, and the stored names are in that encoding.
        UTFToMacRoman(mot);
        int16_t renversement = -1;
        LitCodesEtiquette(portee, mot, &octave, &renversement, &arpege);
        EntreeListeAccords e;
        memset(&e, 0, sizeof e);
        e.position = p.slot;
        e.mesure = p.mesure;
        e.mot = p.mot;
        e.tenue = tenue ? 1 : 0;
        // A Majeure of -1 and pitches of -1 mark a label without a recognised chord;
        // ChercheDefinitionAccord and the transposition test for it.
        e.def.Majeure = -1;
        for (int16_t &h : e.hauteurs)
            h = -1;
        if (accordeon) {
            LitEtiquettesAccordeon(portee, mot, &e, &inconnues);
            if (!TeloAppendPtrToHandle(&e, liste, sizeof e)) {
                // When memory runs out the partial list is freed and the staff keeps none, so a
                // later query tries again from the start.
                DisposeHandleMem(liste);
                return;
            }
            continue;
        }
        Tonalite ton;
        GetTonalitePartition(partition, p.mesure, &ton);
        DefAccord def;
        memset(&def, 0, sizeof def);
        def.Renversement = renversement < 0 ? (int16_t)0 : renversement;
        // The name must be read and give a root. The octave and the cleaned name are put in after
        // the conversion, before the pitches are computed from the definition.
        if (mot[0] && CvtNomAccordEnDef(mot, &ton, r.formatNomsAccords, &def) && def.Majeure >= 0) {
            def.Octave = octave;
            CopieNom(def.nom, sizeof def.nom, mot);
            e.def = def;
            e.arpege = arpege;
            GetHauteursTrieesAccord(&e.def, e.hauteurs);
        } else {
            // A label that is not a chord keeps its entry, with its name and place, so the label
            // after it still ends the previous chord in time.
            CopieNom(e.def.nom, sizeof e.def.nom, mot);
        }
        if (!TeloAppendPtrToHandle(&e, liste, sizeof e)) {
            DisposeHandleMem(liste);
            return;
        }
    }
    (*portee)->listeAccords = liste;
    // The alert comes once the list is attached to the staff, so a query made while it is shown
    // finds the list instead of building another.
    if (!inconnues.empty())
        SignaleEtiquettesInconnues(inconnues);
}

void DisposeListeAccords(PorteeHdl portee)
{
    if (!portee)
        return;
    // A null listeAccords means "not built": the next getter parses the line again.
    DisposeHandleMem((*portee)->listeAccords);
    (*portee)->listeAccords = nullptr;
}

Handle DupliqueListeAccords(Handle liste) { return liste ? HandToHandMem(liste, kTagCopieListeAccords) : nullptr; }

int32_t GetNbEntreesListeAccords(PorteeHdl portee)
{
    ConstruitSiAbsente(portee);
    return portee ? NbEntrees((*portee)->listeAccords) : 0;
}

Boolean GetEntreeListeAccords(PorteeHdl portee, int32_t k, EntreeListeAccords *entree)
{
    // Asking for the count builds the list if needed, so Entrees is not read before it exists. The
    // caller gets a copy that stays valid when the list is freed.
    const int32_t n = GetNbEntreesListeAccords(portee);
    if (k < 0 || k >= n)
        return false;
    if (entree)
        *entree = Entrees(portee)[k];
    return true;
}

Boolean ChercheEntreeListeAccordsTemps(PorteeHdl portee, uint32_t temps, int32_t etendue, EntreeListeAccords *entree)
{
    const int32_t n = GetNbEntreesListeAccords(portee);
    for (int32_t k = 0; k < n; k++) {
        const EntreeListeAccords &e = Entrees(portee)[k];
        const uint32_t t = e.position.temps;
        // A negative etendue sets no upper limit. Otherwise both ends count: from 80640 with
        // 40320, labels at 80640 up to and including 120960 match. The sum is made in 64 bits, so
        // a late time cannot wrap round. The first match in list order is returned.
        const Boolean dedans = etendue < 0 ? t >= temps : t >= temps && (uint64_t)t <= (uint64_t)temps + (uint32_t)etendue;
        if (dedans) {
            if (entree)
                *entree = e;
            return true;
        }
    }
    return false;
}

Boolean ChercheEntreeListeAccordsMot(PorteeHdl portee, int16_t mesure, int16_t mot, EntreeListeAccords *entree)
{
    const int32_t k = ChercheAccordLigne2(portee, mesure, mot);
    return k >= 0 && GetEntreeListeAccords(portee, k, entree);
}

uint32_t GetTempsEntreeAccords(PorteeHdl portee, int32_t k)
{
    EntreeListeAccords e;
    // 0 also stands for a missing entry, so it cannot be told here from a chord at the start of
    // the score.
    return GetEntreeListeAccords(portee, k, &e) ? e.position.temps : 0;
}

int32_t ChercheAccordLigne2(PorteeHdl portee, int32_t item, int32_t position)
{
    const int32_t n = GetNbEntreesListeAccords(portee);
    for (int32_t k = 0; k < n; k++) {
        const EntreeListeAccords &e = Entrees(portee)[k];
        // item is compared with the bar and position with the word's index in it, not with a time.
        if (e.mesure == item && e.mot == position)
            return k;
    }
    return -1;
}

Boolean ChercheDefinitionAccord(PorteeHdl portee, int32_t k, DefAccord *def)
{
    EntreeListeAccords e;
    if (!GetEntreeListeAccords(portee, k, &e) || e.def.Majeure < 0)
        return false;
    if (def) {
        *def = e.def;
        // Nom receives the staff's fretboard identifier, which DessineDiagrammeAccord reads to
        // tell piano diagrams from fretted ones.
        def->Nom = (*portee)->identifiantManche;
    }
    return true;
}

uint32_t GetIdDiagrammeAccordGuitare(const AccordGuitare *accord) { return accord ? accord->id : 0; }

Boolean GetIdDiagrammeEntreeAccords(PorteeHdl portee, int32_t k, uint32_t *id)
{
    DefAccord def;
    if (!ChercheDefinitionAccord(portee, k, &def))
        return false;
    ReglagesAccordsPortee r;
    GetReglagesAccordsPortee(portee, &r);
    int16_t transposition = 0;
    // The setting decides whether a fingering may be found at another position; the shift is not
    // needed for the identifier.
    const int32_t index = ChercheAccordGuitarePortee(portee, &def, &transposition, r.doigteTransposable != 0);
    const AccordGuitare *a = index >= 0 ? GetAccordGuitarePortee(portee, index) : nullptr;
    if (!a)
        return false;
    if (id)
        *id = GetIdDiagrammeAccordGuitare(a);
    return true;
}

void DessineDiagrammeAccord(PorteeHdl portee, const DefAccord *def, const Rect *rect)
{
    if (!portee || !def || !rect)
        return;
    // Either the definition or the staff can ask for a piano diagram. No fingering is searched
    // then.
    if (def->Nom == kMancheDiagrammesPiano || (*portee)->identifiantManche == kMancheDiagrammesPiano) {
        DessineDiagrammePiano(def, rect, false, false, nullptr, 0, nullptr);
        return;
    }
    ReglagesAccordsPortee r;
    GetReglagesAccordsPortee(portee, &r);
    int16_t transposition = 0;
    const int32_t index = ChercheAccordGuitarePortee(portee, def, &transposition, r.doigteTransposable != 0);
    // Without a fingering the guitar diagram is still drawn, with no chord passed to it, so the
    // place is not left blank.
    if (index < 0) {
        DessineDiagrammeGuitare(nullptr, nullptr, 0, rect, false, nullptr, nullptr, nullptr, 8);
        return;
    }
    DessineDiagrammeIndexPortee(portee, index, transposition, rect, false, nullptr, nullptr, nullptr, 8);
}

static int32_t sNbConversions = 0;

void ConvertitListeAccordsPortee(PorteeHdl portee, int16_t mode)
{
    // Counted before the tests, so calls that change nothing count as well.
    sNbConversions++;
    if (!portee || mode != 1 || !PartitionDe(portee))
        return;
    // The chord staff of the labels, made visible, gives its notes to the
    // staff itself.
    PorteeHdl accords = GenereAccompagnementAccords(portee, false);
    if (!accords)
        return;
    const int32_t n = (*accords)->nbElements;
    for (int32_t i = 0; i < n; i++) {
        // The element is copied because InsereNote works on another staff and may move memory.
        EltPortee e;
        GetElement(accords, i, &e);
        if (e.hauteur < 0)
            continue;
        const uint32_t t = GetTempsElement(accords, i);
        // Each note goes in at its own time, so the link to the next note and the arpeggio shift
        // are cleared. The notes of a chord meet again through their equal times.
        e.drapeaux = (uint8_t)(e.drapeaux & ~kDrapeauAccord);
        e.decalageArpege = 0;
        InsereNote(portee, &e, t, false);
    }
    PartitionHdl partition = PartitionDe(portee);
    // The temporary staff is looked up by handle after the insertions, and removed once its notes
    // have been copied.
    const int16_t index = GetIndexPortee(partition, accords);
    if (index >= 0)
        SupprimePortee(partition, index, 0);
}

int32_t GetNbConversionsListeAccords(void) { return sNbConversions; }

// ---------------------------------------------------------------------------
// Invalidation and transposition

void ActualiseBandeauSiMarque(PartitionHdl partition) { RafraichitBandeauGrille(partition); }

void InvalideNomsAccordsPartition(PartitionHdl partition)
{
    if (!partition)
        return;
    ActualiseBandeauSiMarque(partition);
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        ResetNomsAccordsGeneresEtVue((*partition)->portees[i]);
}

void ActualiseVuesDependantes(PartitionHdl partition)
{
    InvalideNomsAccordsPartition(partition);
    if (partition && (*partition)->document)
        MetAJourFenetreDocument(DocumentPane((*partition)->document), 1);
}

void ActualiseNomsAccords(SDoc *pane)
{
    if (!pane || !pane->partitionCourante)
        return;
    // The names are reset before the window is refreshed, so that the redraw works from the reset
    // state.
    InvalideNomsAccordsPartition(pane->partitionCourante);
    MetAJourFenetreDocument(pane, 1);
}

void TransposeNomsAccordsPortee(PorteeHdl portee, int32_t debut, int32_t fin, int16_t demiTons,
                                const Tonalite *tonalite)
{
    ConstruitSiAbsente(portee);
    if (!portee || !(*portee)->listeAccords)
        return;
    ReglagesAccordsPortee r;
    GetReglagesAccordsPortee(portee, &r);
    // A copy: rewriting the items does not touch it, and the list is freed
    // after.
    std::vector<EntreeListeAccords> entrees(Entrees(portee), Entrees(portee) + NbEntrees((*portee)->listeAccords));
    for (EntreeListeAccords &e : entrees) {
        const uint32_t t = e.position.temps;
        // The range includes debut and excludes fin; a negative fin means up to the end. Times are
        // compared in 64 bits because they are unsigned and the limits are signed.
        if ((int64_t)t < (int64_t)debut || (fin >= 0 && (int64_t)t >= (int64_t)fin))
            continue;
        // The key given by the caller applies to the whole range. Without one, each label is
        // spelled in the key of its own bar.
        Tonalite ton;
        if (tonalite)
            ton = *tonalite;
        else
            GetTonalitePortee(portee, e.mesure, &ton);
        DefAccord def = e.def;
        // A label without a root is left as written. For the others, A over G moved up 2 takes the
        // root from 9 to 11 and the bass from 7 to 9.
        if (!TransposeDefinitionLabel(&ton, &def, demiTons))
            continue;
        def.Exotique = 0;
        char nom[kTailleMaxNomAccord * 3] = "";
        FormateNomAccord(&def, r.formatNomsAccords, &ton, nom);
        MacRomanToUTF(nom);
        if (char *barre = strchr(nom, '/'))
            *barre = 0;
        std::string nouveau = nom;
        // The bass comes from def.nom, where TransposeDefinitionLabel has respelled it. As there,
        // a slash followed by a digit does not count as a bass.
        for (const char *b = strchr(def.nom, '/'); b; b = strchr(b + 1, '/'))
            if ((uint8_t)b[1] > '9') {
                char basse[kTailleMaxNomAccord * 3];
                CopieNom(basse, sizeof e.def.nom, b);
                MacRomanToUTF(basse);
                nouveau += basse;
                break;
            }
        RemplaceMotItem(portee, e.mesure, e.mot, nouveau.c_str());
    }
    // The list still holds the old names; freeing it makes the next query read the rewritten line.
    DisposeListeAccords(portee);
}

void TransposeNomsAccords(PorteeHdl portee, int32_t debut, int32_t fin, int16_t demiTons, const Tonalite *tonalite)
{
    // Automatic names are left out: they are derived from the notes and not moved as text.
    if (!UtiliseLigneAccords(portee) || NomsAccordsAutomatiques(portee))
        return;
    ReglagesAccordsPortee r;
    GetReglagesAccordsPortee(portee, &r);
    if (!r.transposeNomsAccords)
        return;
    TransposeNomsAccordsPortee(portee, debut, fin, demiTons, tonalite);
}

void TransposeNomsAccordsPortees(PartitionHdl partition, int32_t debut, int16_t premierePortee, int32_t fin,
                                 int16_t dernierePortee, int16_t demiTons, const Tonalite *tonalite)
{
    if (!partition)
        return;
    if (premierePortee < 0)
        premierePortee = 0;
    // dernierePortee may lie past the last staff; the walk stops at the staves the score has.
    for (int16_t i = premierePortee; i <= dernierePortee && i < (*partition)->nbPortees; i++)
        TransposeNomsAccords((*partition)->portees[i], debut, fin, demiTons, tonalite);
}

void TransposeObjetsAccords(PartitionHdl partition, uint32_t debut, int16_t premierePortee, uint32_t fin,
                            int16_t dernierePortee, int16_t intervalle, const Tonalite *tonalite)
{
    // A fin of 0xFFFFFFFF becomes -1 in the conversion, which the functions below read as "up to
    // the end".
    TransposeNomsAccordsPortees(partition, (int32_t)debut, premierePortee, (int32_t)fin, dernierePortee, intervalle,
                                tonalite);
}

void RespelleNomsAccordsPortee(PorteeHdl portee)
{
    if (!UtiliseLigneAccords(portee) || NomsAccordsAutomatiques(portee))
        return;
    // A move of 0 semitones over the whole line changes no pitch but rewrites the labels in the
    // key of their bar. The transposition setting is not consulted here.
    TransposeNomsAccordsPortee(portee, 0, -1, 0, nullptr);
}

void RespelleNomsAccordsPartition(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        RespelleNomsAccordsPortee((*partition)->portees[i]);
}

void EffaceDiagrammesPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    DisposeHandleMem((*portee)->diagrammes);
    (*portee)->diagrammes = nullptr;
    (*portee)->nbDiagrammes = 0;
}

// ---------------------------------------------------------------------------
// Chord staves

namespace {

// One chord ready to be inserted, in ticks. It holds its own copy of the pitches, so the list can
// change while the staff is filled. A negative arpege rolls from the top note down.
struct AccordAJouer {
    uint32_t temps;
    uint32_t duree;
    int16_t arpege;
    std::vector<int16_t> hauteurs; // ascending
};

} // namespace

namespace {

// The longest an accordion staff lets a chord sound: its left-hand chord
// window while left-hand chords are on; 0 for no limit.
uint32_t LimiteAccordsAccordeon(PorteeHdl portee)
{
    if (FamilleTablaturePortee(portee) != kFamilleTabAccordeon)
        return 0;
    // The family test above has already shown that the tablature handle exists and is large enough
    // to be read.
    const AccordeonTablature &a = ((const TablaturePortee *)*(*portee)->tablature)->accordeon;
    const int32_t fenetre = a.valeur32;
    return a.octet3 == 1 && fenetre >= 1 ? (uint32_t)fenetre : 0;
}

} // namespace

PorteeHdl GenereAccompagnementAccords(PorteeHdl portee, Boolean visible)
{
    PartitionHdl partition = PartitionDe(portee);
    // A line whose playback is off gives no staff, which is how a staff converted earlier is not
    // converted a second time.
    if (!partition || !GetJeuLigneTexte2(portee))
        return nullptr;
    ConstruitListeAccords(portee);
    const int32_t n = NbEntrees((*portee)->listeAccords);
    if (n <= 0)
        return nullptr;
    ReglagesAccordsPortee r;
    GetReglagesAccordsPortee(portee, &r);
    const std::vector<EntreeListeAccords> entrees(Entrees(portee), Entrees(portee) + n);

    // The chords first, each lasting until the next label; a held label
    // lengthens the chord before it.
    std::vector<AccordAJouer> accords;
    // Kept from one label to the next. A single label lasts a whole note, 161280 ticks, and the
    // last of several repeats the gap before it: labels at 0 and 80640 both last 80640.
    uint32_t duree = kRonde;
    // Fingerings are played on request and for a fretboard; with piano diagrams the pitches parsed
    // from the label are used.
    const Boolean doigtes = r.joueDoigtes && (*portee)->identifiantManche != kMancheDiagrammesPiano;
    const uint32_t limite = LimiteAccordsAccordeon(portee);
    for (int32_t k = 0; k < n; k++) {
        const EntreeListeAccords &e = entrees[(size_t)k];
        if (k + 1 < n && entrees[(size_t)k + 1].position.temps > e.position.temps)
            duree = entrees[(size_t)k + 1].position.temps - e.position.temps;
        else if (k + 1 < n)
            continue; // two labels at one time: the later one plays
        std::vector<int16_t> hauteurs;
        if (!doigtes) {
            // The pitches end at the first negative value.
            for (int16_t h : e.hauteurs) {
                if (h < 0)
                    break;
                hauteurs.push_back(h);
            }
        } else if (e.def.Majeure >= 0) {
            DefAccord def = e.def;
            def.Nom = (*portee)->identifiantManche;
            int16_t transposition = 0;
            const int32_t index = ChercheAccordGuitarePortee(portee, &def, &transposition, r.doigteTransposable != 0);
            const AccordGuitare *a = index >= 0 ? GetAccordGuitarePortee(portee, index) : nullptr;
            // A chord for which the staff has no fingering is silent, and its time is not given to
            // the chord before it.
            if (!a)
                continue;
            int16_t liste[kNbMaxCordesManche + 1];
            GetHauteursAccordGuitare(a, transposition, nullptr, liste);
            for (int16_t i = 0; i < kNbMaxCordesManche && liste[i] >= 0; i++)
                hauteurs.push_back(liste[i]);
        }
        if (hauteurs.empty()) {
            // A hold adds its own duration to the last chord: a chord of 80640 followed by a hold
            // of 80640 sounds for 161280. A label that is neither a chord nor a hold leaves a gap.
            if (r.tenueAccords && e.tenue && !accords.empty())
                accords.back().duree += duree;
            continue;
        }
        // On an accordion staff the limit shortens the note and not the distance to the next one:
        // with a limit of 10080, a chord of 80640 sounds for 10080.
        accords.push_back({e.position.temps, limite > 0 && limite < duree ? limite : duree, e.arpege, hauteurs});
    }

    // Taken before the new staff is made.
    const int16_t origine = GetIndexPortee(partition, portee);
    PorteeHdl nouvelle = visible ? CreePortee(partition, kPorteeStandard, 2, true)
                                 : CreePorteeSimple(partition, kPorteeStandard, 2);
    if (!nouvelle)
        return nullptr;
    char nom[kTailleTexteElement];
    GetNomPortee(portee, nom);
    const std::string titre = std::string(nom) + " (" + GetChaineApp(kStrAccompagnementAccords) + ")";
    {
        Portee *p = *nouvelle;
        CopieNom(p->nom, sizeof p->nom, titre.c_str());
        p->visible = visible ? 1 : 0;
        // A staff that itself depends on another hands on that staff's reference, so references do
        // not form a chain.
        p->porteeReference = (*portee)->dependance == 0 ? origine : (*portee)->porteeReference;
        p->octetPopup = 0;
        // A hidden staff carries its source, by which SupprimePorteesDeSource finds it again. A
        // visible one gets no such mark and stays in the score.
        if (!visible) {
            p->dependance = kSourceAccompagnementAccords;
            p->indexGenerateur = -1;
        }
        p->indexInstrument = r.instrumentAccords >= 0 ? r.instrumentAccords : (*portee)->indexInstrument;
    }
    for (const AccordAJouer &a : accords) {
        const size_t nb = a.hauteurs.size();
        const int16_t pas = (int16_t)(a.arpege < 0 ? -a.arpege : a.arpege);
        for (size_t k = 0; k < nb; k++) {
            // With arpege -20 and three notes the top one starts at 0, the middle one at 20 and
            // the lowest at 40. A positive value runs from the lowest up.
            const int16_t h = a.arpege < 0 ? a.hauteurs[nb - 1 - k] : a.hauteurs[k];
            // A pitch outside 0 to 127 is passed over, but its step in the arpeggio still counts.
            if (h < 0 || h > 127)
                continue;
            EltPortee e;
            InitElement(&e, (int8_t)h, a.duree);
            e.decalageArpege = (float)((int32_t)k * pas);
            InsereNote(nouvelle, &e, a.temps, false);
        }
    }
    return nouvelle;
}

void ActualiseNomsAccordsPartition(PartitionHdl partition, Boolean visible)
{
    if (!partition)
        return;
    // The staves made here come after the ones walked.
    const int16_t n = (*partition)->nbPortees;
    for (int16_t i = 0; i < n && i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = (*partition)->portees[i];
        // Staves that depend on another source are passed over, so no accompaniment is made from a
        // generated staff.
        if ((*portee)->dependance != 0)
            continue;
        PorteeHdl accords = GenereAccompagnementAccords(portee, visible);
        if (!visible)
            continue;
        // The labels now sound from a staff of the score: the line stops
        // playing, or every later opening would add one more such staff
        // and playback would strike each chord twice.
        if (accords)
            SetJeuLigneTexte2(portee, false);
        AppliqueTranspositionEnAttente(partition);
    }
    if (visible)
        RecalculeGeometriePortees(partition);
}

void RegenereAccompagnementAccords(PartitionHdl partition)
{
    if (!partition || !EstPartitionJouee(partition))
        return;
    // Playback is paused while staves disappear and appear. The old hidden staves go before the
    // new ones are made; otherwise the chords would sound twice.
    SuspendLecture(partition);
    SupprimePorteesDeSource(partition, kSourceAccompagnementAccords);
    ActualiseNomsAccordsPartition(partition, false);
    ReprendLecture(partition);
}

// ---------------------------------------------------------------------------
// Rhythm staves

namespace {

// The staff of the score that plays a track's instrument with the flag, or
// a new one; null when none could be made.
PorteeHdl PorteeRythme(PartitionHdl partition, const PisteRythme &piste, Boolean visible, Boolean *echec)
{
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl p = (*partition)->portees[i];
        // A visible track can join a drum staff the score already has for this instrument. A
        // hidden one must have been made for the rhythms, so notes are not added to a hidden staff
        // of another origin.
        if ((*p)->indexInstrument == piste.instrument && (*p)->visible == (visible ? 1 : 0) &&
            (*p)->type == kPorteeBatterie &&
            (visible || (*p)->dependance == (uint32_t)kSourceAccompagnementRythmes))
            return p;
    }
    PorteeHdl p = visible ? CreePortee(partition, kPorteeBatterie, 1, true)
                          : CreePorteeSimple(partition, kPorteeBatterie, 1);
    if (!p) {
        *echec = true;
        return nullptr;
    }
    Portee *q = *p;
    CopieNom(q->nom, sizeof q->nom, piste.nom);
    q->visible = visible ? 1 : 0;
    q->indexInstrument = piste.instrument;
    if (!visible)
        q->dependance = kSourceAccompagnementRythmes;
    else
        // A staff the score keeps has a new staff's layout: its height and
        // base line from its kind, so that the tracks stack one under the
        // other with their names apart.
        AppliqueHauteurParDefautPortee(p);
    return p;
}

// One track repeated over [t, T) from bar offset o of its pattern (length
// L); false when an insertion failed.
Boolean RemplitPisteRythme(PorteeHdl portee, const std::vector<EltPortee> &elements, uint32_t L, uint32_t o,
                           uint32_t t, uint32_t T)
{
    // debuts holds the start of each element within the pattern; notes of one chord share a start.
    std::vector<uint32_t> debuts(elements.size());
    uint32_t s = 0;
    for (size_t k = 0; k < elements.size(); k++) {
        debuts[k] = s;
        if (!(elements[k].drapeaux & kDrapeauAccord))
            s += elements[k].duree;
    }
    // With L at 0 the loop below would not advance and would not end. A pattern whose elements
    // last no time has nothing to repeat.
    if (L == 0 || s == 0)
        return true;
    size_t k = 0;
    // Starts at the first element beginning at or after o. A note already sounding at o is not
    // entered halfway.
    while (k < elements.size() && debuts[k] < o)
        k++;
    uint64_t temps;
    uint32_t position;
    if (k < elements.size()) {
        // With t = 0, o = 161280 and an element starting at 181440, the first note falls at 20160.
        temps = (uint64_t)t + debuts[k] - o;
        position = debuts[k];
    } else {
        // Nothing starts after o in this pass, so the filling begins with the next one, at t + L -
        // o.
        k = 0;
        temps = (uint64_t)t + L - o;
        position = 0;
    }
    while (temps < T) {
        // Elements starting at L or later are left out, and T stops the last pass wherever it is.
        for (; k < elements.size() && position < L && temps < T; k++) {
            const EltPortee &modele = elements[k];
            if (modele.hauteur >= 0) {
                EltPortee e = modele;
                // The copy drops the pattern's own attributes and start; its place comes from the
                // time given to InsereNote.
                e.attributs = 0xFFFF;
                e.debut = kPasDeDebut;
                if (InsereNote(portee, &e, (uint32_t)temps, false) < 0)
                    return false;
            }
            if (!(modele.drapeaux & kDrapeauAccord)) {
                temps += modele.duree;
                position += modele.duree;
            }
        }
        // Puts the next pass on a whole multiple of L. With L = 161280, a last note from 120960
        // lasting 80640 ends at 201600, so 40320 is taken back; a short pattern is filled up
        // instead.
        if (position < L)
            temps += L - position;
        else if (position > L)
            temps -= position - L;
        position = 0;
        k = 0;
    }
    return true;
}

// The effect marks of a band row go to a staff its ranges filled, each
// mark once however many ranges of the row feed that staff.
void CopieEffetsLigne(BandeHdl bande, int16_t ligne, PorteeHdl portee,
                      std::vector<std::pair<PorteeHdl, int16_t>> *copies)
{
    for (int16_t k = 0; k < (*bande)->nbFX && (*bande)->fx; k++) {
        const ObjetFX *marque = (const ObjetFX *)(void *)*(*bande)->fx + k;
        const LongRect etendue = marque->etendue;
        // The top of a mark's extent is the band row it stands on.
        if (etendue.top != ligne)
            continue;
        // The pair of staff and mark index is noted after a successful copy, so several ranges of
        // one row do not add the same mark again.
        const std::pair<PorteeHdl, int16_t> cle(portee, k);
        if (std::find(copies->begin(), copies->end(), cle) != copies->end())
            continue;
        const ObjetFX copie = *marque; // the band's handle may move while the staff's grows
        if (AjouteCopieFXPortee(portee, &copie) < 0)
            return;
        copies->push_back(cle);
    }
}

} // namespace

Boolean GenereAccompagnementRythmes(PartitionHdl partition, Boolean visible)
{
    if (!partition)
        return false;
    // The ways out below go through this helper, so visible staves get their geometry even after a
    // failure or a stop.
    auto fin = [&](Boolean resultat) {
        if (visible)
            RecalculeGeometriePortees(partition);
        return resultat;
    };
    Handle rythmes = (*partition)->rythmesGuitare;
    const int16_t nbRythmes = rythmes ? (*partition)->nbRythmesGuitare : 0;
    // A score without rhythms is a success with nothing to do.
    if (nbRythmes <= 0)
        return fin(true);
    (*partition)->porteesGenereesAJour[kAJourRythmes] = 1;
    BandeHdl bande = (*partition)->rythmeSecondaire;
    const int16_t nbPlages = bande ? (*bande)->nbPlages : 0;
    std::vector<std::pair<PorteeHdl, int16_t>> copies; // (staff, effect mark) already copied
    for (int16_t i = 0; i < nbPlages; i++) {
        const PlageBande plage = GetPlagesBande(bande)[i];
        // Ranges on a muted row, or with a row or rhythm number outside the tables, are passed
        // over; the others still play.
        if (plage.ligne < 0 || plage.ligne >= kNbLignesBande || (*bande)->lignesMuettes[plage.ligne] ||
            plage.valeur < 0 || plage.valeur >= nbRythmes)
            continue;
        const RythmeGuitare rythme = ((const RythmeGuitare *)*(*partition)->rythmesGuitare)[plage.valeur];
        if (rythme.nbPistes <= 0 || !rythme.pistes || rythme.denominateur == 0)
            continue;
        // A rhythm with 0 bars counts as one bar, which also keeps the remainder below from
        // dividing by zero.
        const uint16_t nbMesuresRythme = rythme.nbMesures > 0 ? rythme.nbMesures : 1;
        // A 3/4 rhythm gives 161280 x 3 / 4 = 120960 ticks a bar, so two bars make L = 241920.
        const uint32_t B = (uint32_t)MulDivArrondi(kRonde, rythme.numerateur, rythme.denominateur);
        const uint32_t L = nbMesuresRythme * B;
        const uint32_t decalage = plage.reserve > 0 ? (uint32_t)plage.reserve : 0;
        // The range can start inside the pattern. A shift of 5 bars in a two-bar rhythm leaves 1,
        // so o = 120960.
        const uint32_t o = (decalage % nbMesuresRythme) * B;
        const uint32_t t = GetDebutMesure(partition, plage.premiereMesure);
        // The start of the bar after the last one, so T itself is not filled.
        const uint32_t T = GetDebutMesure(partition, plage.derniereMesure + 1);
        // Staves this range has written to, each listed once, since several tracks can share an
        // instrument and so a staff.
        std::vector<PorteeHdl> remplies;
        for (int16_t k = 0; k < rythme.nbPistes; k++) {
            const PisteRythme piste = ((const PisteRythme *)*rythme.pistes)[k];
            if (piste.nbElements <= 0 || !piste.elements)
                continue;
            Boolean echec = false;
            PorteeHdl portee = PorteeRythme(partition, piste, visible, &echec);
            if (!portee) {
                Collapse("No more mem");
                return fin(false);
            }
            if (std::find(remplies.begin(), remplies.end(), portee) == remplies.end())
                remplies.push_back(portee);
            const EltPortee *source = (const EltPortee *)*piste.elements;
            // Copied because inserting notes may move the memory the pattern lies in.
            const std::vector<EltPortee> elements(source, source + piste.nbElements);
            // A fine beat count while the notes go in, then the staff's own.
            SetCompteurTempsPortee(portee, kCompteurRemplissage);
            const Boolean rempli = RemplitPisteRythme(portee, elements, L, o, t, T);
            // The staff's beat count is set again before the result is tested, so a failed filling
            // does not leave the fine count behind.
            SetCompteurTempsPortee(portee, visible ? CalculeCompteurTempsPortee(portee, 4) : (int16_t)4);
            if (!rempli)
                return fin(false);
        }
        for (PorteeHdl portee : remplies)
            CopieEffetsLigne(bande, plage.ligne, portee, &copies);
        // The user can stop between two ranges. The staves filled so far remain, and the result is
        // false.
        if (TesteAbandonUtilisateur())
            return fin(false);
    }
    return fin(true);
}

void SupprimeAccompagnementRythmes(PartitionHdl partition)
{
    // PorteeRythme gives this source to hidden staves, so the visible rhythm staves stay in the
    // score.
    SupprimePorteesDeSource(partition, kSourceAccompagnementRythmes);
}
