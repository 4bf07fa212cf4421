// The room the notes of a bar need (see the header). Widths are counted in
// staff spaces of the staff that holds the notes, then turned into units
// at 72 per inch with the staff's own size: a space is a twelfth of the
// music font size (72 for a staff of the standard size).
#include "EspaceNotesMesures.h"

#include "ArithmetiqueMesures.h"
#include "Memory.h"
#include "BREPOBJ.h"
#include "BreMarquesElement.h"
#include "Portees.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TypesPortees.h"
#include "Alterations.h"
#include "BRETEXT.h"
#include "BreSyllabes.h"
#include "LignesTexte.h"
#include "QuickDraw.h"
#include "ReglagesGraphiques.h"
#include "SDESSIN.h"
#include "SVUEPAGE.h"
#include "TextState.h"
#include "UTFText.h"

#include <string.h>

#include <algorithm>
#include <vector>

namespace {

IndexEspaceNotes *sIndex = nullptr;
GardeEspaceNotes *sGarde = nullptr;

// Widths in staff spaces. The least room of an onset is its ink and a
// small gap: a black head is 1.18 spaces wide in the music font, a whole
// note's head 1.6; a flag on an up stem stands a space right of the head,
// the up stem and beam end of a beam's last note 0.4; a dot needs 0.6.
const float kEcart = 0.3f;            // the gap between one onset's ink and the next
const float kTete = 1.18f + kEcart;   // a head and the gap after it
const float kTeteRonde = 1.6f + kEcart; // a whole note's wider head
const float kCrochet = 1.0f;          // a flag on an up stem stands right of the head
const float kFinLigature = 0.4f;      // the up stem and beam end of a beam's last note
const float kPoint = 0.6f;            // an augmentation dot
const float kSilence = 1.1f + kEcart; // a rest and the gap after it
const float kPetiteNote = 1.3f;       // one grace note (a head at 60 %, its stem and flag)
const float kAvantPetites = 0.9f;     // between the grace notes and their note
const float kTeteNoire = 1.18f;       // the head a syllable is centred on
// No bar is widened more than this by its notes, nor more than the second
// by the words sung on them (a long word on a sixteenth).
const float kFacteurMaximal = 4.0f;
const float kFacteurMaximalParoles = 8.0f;

const uint32_t kNoire = 40320;
const uint32_t kRonde = 161280;

// A dotted plain value: 1.5 times a power-of-two part of a whole note.
bool Pointee(uint32_t d) { return d % 945 == 0 && ((d / 945) & (d / 945 - 1)) == 0; }

struct Attaque {
    uint32_t t;
    float droite; // room the onset takes after its time
    float gauche; // room it needs in front of its head
    // The flag of an up stem hangs from the stem's end, right of the head:
    // its room, and the lowest step it reaches. The next onset needs that
    // room only when its heads reach up to it.
    float crochet;
    int32_t basCrochet;
    int32_t haut; // the highest step of its heads (everything for a rest)
};

const int32_t kPartout = 1 << 20;

// Room a chord (elements j..k, the last one advancing time) takes after
// its time, and what stands in front of it (its grace
// notes). `ligatureAvant`: the chord before it is beamed on to it.
Attaque Mesure(PorteeHdl portee, int32_t j, int32_t k, uint32_t t, bool ligatureAvant)
{
    Attaque a = {t, 0.0f, 0.0f, 0.0f, kPartout, kPartout};
    const EltPortee dernier = ((const EltPortee *)*(Handle)(*portee)->elements)[k];
    if (dernier.hauteur == -1) {
        a.droite = kSilence;
        return a;
    }
    if (dernier.hauteur < 0)
        return a; // blanks and repeat signs: no note ink
    const uint32_t d = dernier.duree;
    a.droite = d >= kRonde ? kTeteRonde : kTete;
    // Flags go right of an up stem when the note is beamed neither on nor
    // from the note before: the last note of a beam has none, only its
    // stem stands at the right of its head.
    const bool drapeau = d < kNoire && !(dernier.drapeaux & kDrapeauLie) && !(dernier.drapeaux & 0x04);
    if (drapeau && ligatureAvant)
        a.droite += kFinLigature;
    if (Pointee(d))
        a.droite += kPoint;
    // The notes' steps as the staff draws them.
    std::vector<int16_t> degres;
    for (int32_t i = j; i <= k; i++) {
        EltPortee e = ((const EltPortee *)*(Handle)(*portee)->elements)[i];
        if (e.hauteur < 0 || e.octet5 == 0)
            continue;
        int16_t degre = 0;
        uint8_t affichee = 2;
        GetAlterationsEnVigueur(portee, &e, &degre, &affichee, i, t);
        degres.push_back(degre);
    }
    // Two notes a step apart put a head on the other side of the stem:
    // right of it with the stem up, left of it with the stem down.
    std::sort(degres.begin(), degres.end());
    for (size_t i = 1; i < degres.size(); i++)
        if (degres[i] - degres[i - 1] == 1) {
            if (dernier.drapeaux & 0x04)
                a.gauche += kTeteNoire;
            else
                a.droite += kTeteNoire;
            break;
        }
    if (!degres.empty()) {
        a.haut = degres.back() + 1;
        if (drapeau && !ligatureAvant) {
            a.crochet = kCrochet;
            a.basCrochet = degres.back() + 3; // the stem is three and a half spaces
        }
    }
    // Grace notes stand in front of the heads.
    float petites = 0.0f;
    for (int32_t i = j; i <= k; i++) {
        const EltPortee e = ((const EltPortee *)*(Handle)(*portee)->elements)[i];
        if ((int16_t)e.attributs < 0 || e.octet5 == 0)
            continue;
        PetitesNotesAttributs bloc;
        if (!GetPetitesNotesAttributs(portee, (int16_t)e.attributs, &bloc) || bloc.cachees)
            continue;
        int32_t avant = 0;
        for (int32_t g = 0; g < kNbAppogiatures && bloc.notes[g].presente; g++)
            if (!bloc.notes[g].apres && !(bloc.notes[g].accord & 1))
                avant++;
        if (avant > 0)
            petites = std::max(petites, kAvantPetites + avant * kPetiteNote);
    }
    a.gauche += petites;
    if (petites > 0)
        a.haut = kPartout; // grace notes may stand higher than their note
    return a;
}

// The words of a staff's lyrics line need their room too. Each verse of
// each bar is measured in the font and at the size the line is drawn with
// for the layout being made, and, as the line places them, two neighbours
// centred on their heads need half of each width apart, left-justified
// ones the first's width, right-justified ones the second's, with a space
// of the font between them so that two words neither touch nor read as
// one. A bar's first word keeps its part that stands left of its note
// past the bar's header, its last the part right of its note, and half a
// space, before the bar line.
//
// The needs are counted, as the notes' are, in units at 72 per inch for a
// score drawn at 72; the layout this index serves is made at the score's
// resolution (its staff size times its zoom), the words are measured in
// that layout's units. A page's layout (made at the page's resolution)
// draws its words at their size in points on the paper, the scrolling
// view at their size on the screen: each is measured as it is drawn.
void MesureParoles(PorteeHdl portee, const std::vector<uint32_t> &debuts, std::vector<float> &besoins,
                   std::vector<int32_t> &avance)
{
    if (!(*portee)->ligneParolesPresente)
        return;
    const DefLigneTexte *bloc = GetBlocAffichageOptionnel(portee, 1);
    if (!bloc)
        return;
    const DefLigneTexte def = *bloc;
    PartitionHdl partition = (*portee)->partition;
    const int32_t nb = std::min<int32_t>((int32_t)besoins.size(), partition ? (*partition)->nbMesures : 0);
    if (nb <= 0)
        return;
    const float resolution = std::max(1.0f, (float)(*partition)->taillePortee * (*partition)->facteurZoom);
    const float echelle = 72.0f / resolution;
    const bool page = GetModeAffichage(partition) == kVueMiseEnPageSource;
    const float taille = page ? FacteurTextesVue(portee) : FacteurTextesPortee(portee);
    const float tete = kTeteNoire * (float)(*portee)->taillePortee / 12.0f; // at 72
    const int32_t couplets = std::max<int32_t>(1, std::min<int32_t>(def.nbRangees, 8));
    std::vector<PositionSyllabe> slots(kMaxPositionsSyllabes);
    char texte[kTailleTexteElement];
    const GrafPtr avant = GetPortMesure();
    GrafPtr port = nullptr;
    GetPort(&port);
    // `largeur` (layout units) within a step of `pas` ticks.
    const auto besoin = [&](int32_t b, float largeur, uint32_t pas) {
        if (largeur > 0 && pas > 0)
            besoins[(size_t)b] = std::max(besoins[(size_t)b], largeur * echelle * 1008.0f / (float)pas);
    };
    // Every bar's words are looked up, none is changed: through one index
    // of the staff's items (a scan of all of them a bar would make a
    // long song's layout grow with the square of its bars).
    struct Indexees {
        Indexees() { IndexeRecherchesTextes(true); }
        ~Indexees() { IndexeRecherchesTextes(false); }
    } indexees;
    for (int32_t b = 0; b < nb; b++) {
        const int16_t n = GetPositionsSyllabesMesure(slots.data(), portee, def.valeur32, def.valeur16, b, false, true,
                                                     true, false);
        if (n <= 0)
            continue;
        const uint32_t duree = debuts[(size_t)b + 1] - debuts[(size_t)b];
        for (int32_t v = 0; v < couplets; v++) {
            StyleTexte style;
            memset(&style, 0, sizeof style);
            texte[0] = 0;
            GetTexteElementPortee(portee, 1, (int16_t)b, (int16_t)v, texte, &style);
            if (!texte[0] || !port)
                continue;
            if (style.taille <= 0) { // an item without a style of its own takes the line's
                style.police = def.styleB.police;
                style.face = def.styleB.face;
                style.taille = def.styleB.taille;
            }
            TextFont(style.police);
            TextFace((int16_t)(style.face & 0x7F));
            TextSize(TailleStyleTexte((float)style.taille) * taille);
            MesureSyllabesStyle(portee, 1, slots.data(), 0, n, texte, nullptr);
            const float blanc = UTFTextWidth(port, " ", 0, 1);
            const float demiTete = tete / 2 / echelle; // layout units
            for (int16_t i = 0; i < n; i++) {
                const float w = (float)slots[(size_t)i].droiteSyllabe;
                const float suivante = i + 1 < n ? (float)slots[(size_t)i + 1].droiteSyllabe : 0.0f;
                const bool derniere = i + 1 >= n;
                const uint32_t pas = derniere ? (duree > slots[(size_t)i].temps ? duree - slots[(size_t)i].temps : 0)
                                              : slots[(size_t)i + 1].temps - slots[(size_t)i].temps;
                // What stands left and right of the note's x.
                float gauche = 0, droite = 0, gaucheSuivante = 0;
                if (def.octet1 == 1) {
                    gauche = w / 2 - demiTete;
                    droite = w / 2 + demiTete;
                    gaucheSuivante = suivante / 2 - demiTete;
                } else if (def.octet1 == 255) {
                    gauche = w;
                    gaucheSuivante = suivante;
                } else {
                    droite = w;
                }
                if (w <= 0)
                    continue;
                if (i == 0 && slots[0].temps == 0 && gauche + blanc / 2 > 0)
                    avance[(size_t)b] =
                        std::max(avance[(size_t)b], (int32_t)((gauche + blanc / 2) * echelle + 0.999f));
                if (derniere)
                    besoin(b, droite + blanc / 2, pas);
                else if (suivante > 0)
                    besoin(b, droite + gaucheSuivante + blanc, pas);
            }
        }
    }
    _SetPort(avant);
}

bool PorteeDeNotes(PorteeHdl portee)
{
    if (!portee || !(*portee)->visible || (*portee)->nbElements <= 0)
        return false;
    const TypePortee type = (*portee)->type;
    return type == kPorteeStandard || type == kPorteeRythme || type == kPorteeTablature;
}

} // namespace

IndexEspaceNotes::IndexEspaceNotes(PartitionHdl p) : partition(p), precedent(sIndex)
{
    sIndex = this;
    if (!partition || !(*partition)->tablesMesures[0])
        return;
    const int32_t nb = (int32_t)(GetTailleHandle((*partition)->tablesMesures[0]) / (Size)sizeof(EltMesure));
    facteur.assign((size_t)nb, 0.0f); // needs first, factors at the end
    avance.assign((size_t)nb, 0);
    if (nb <= 0)
        return;
    // Bar starts by time, from the bar durations.
    std::vector<uint32_t> debuts((size_t)nb + 1);
    {
        const EltMesure *m = (const EltMesure *)*(*partition)->tablesMesures[0];
        uint32_t t = 0;
        for (int32_t b = 0; b < nb; b++) {
            debuts[(size_t)b] = t;
            t += (uint32_t)std::max<int32_t>(GetDureeEltMesure(&m[b]), 0);
        }
        debuts[(size_t)nb] = t;
    }
    // The words' needs, apart: they have a bound of their own.
    std::vector<float> paroles((size_t)nb, 0.0f);
    // Notes are spelled once per bar for the whole walk.
    DebutCacheAlterations();
    // The notes' needs depend on the notes and the spelling settings alone:
    // within a hold for the score they are found once.
    GardeEspaceNotes *garde = nullptr;
    for (GardeEspaceNotes *g = sGarde; g && !garde; g = g->precedent)
        if (g->partition == partition)
            garde = g;
    const uint8_t reglages = (uint8_t)((ReglagesGraphiquesCourants.IsAlterationSurToutOctave ? 1 : 0) |
                                       (ReglagesGraphiquesCourants.OptionOrthographe ? 2 : 0));
    const bool notesGardees =
        garde && garde->rempli && garde->reglages == reglages && garde->facteur.size() == (size_t)nb;
    if (notesGardees) {
        facteur = garde->facteur;
        avance = garde->avance;
    }
    for (int16_t s = 0; s < (*partition)->nbPortees && !notesGardees; s++) {
        PorteeHdl portee = (*partition)->portees[s];
        if (!PorteeDeNotes(portee))
            continue;
        // A space at 72 per inch for this staff's size.
        const float espace = (float)(*portee)->taillePortee / 12.0f;
        const int32_t n = (*portee)->nbElements;
        int32_t b = 0;
        Attaque precedente = {0, 0.0f, 0.0f, 0.0f, kPartout, kPartout};
        bool avecPrecedente = false;
        bool ligature = false; // the chord just measured is beamed on
        for (int32_t j = 0; j < n;) {
            // The chord from j: its notes up to the one that advances time.
            int32_t k = j;
            const EltPortee *e = (const EltPortee *)*(Handle)(*portee)->elements;
            while (k + 1 < n && (e[k].drapeaux & 0x01))
                k++;
            const uint32_t t = GetTempsElement(portee, j);
            const Attaque a = Mesure(portee, j, k, t, ligature);
            e = (const EltPortee *)*(Handle)(*portee)->elements;
            ligature = false;
            for (int32_t i = j; i <= k; i++)
                ligature = ligature || (e[i].hauteur >= 0 && (e[i].drapeaux & kDrapeauLie));
            j = k + 1;
            if (e[k].hauteur == -2 && !avecPrecedente)
                continue;
            while (b + 1 < nb && debuts[(size_t)b + 1] <= t) {
                // The bar ends: the last onset in it needs its room before
                // the bar line.
                if (avecPrecedente && precedente.t >= debuts[(size_t)b] && precedente.droite > 0) {
                    const uint32_t pas = debuts[(size_t)b + 1] - precedente.t;
                    if (pas > 0)
                        facteur[(size_t)b] = std::max(facteur[(size_t)b], (precedente.droite + precedente.crochet) *
                                                                              espace * 1008.0f / (float)pas);
                }
                b++;
                avecPrecedente = avecPrecedente && precedente.t >= debuts[(size_t)b];
            }
            if (b >= nb)
                break;
            if (t == debuts[(size_t)b]) {
                if (a.gauche > 0)
                    avance[(size_t)b] = std::max(avance[(size_t)b], (int32_t)(a.gauche * espace + 0.999f));
            } else if (avecPrecedente && t > precedente.t) {
                const float besoin = precedente.droite + (a.haut >= precedente.basCrochet ? precedente.crochet : 0.0f) + a.gauche;
                if (besoin > 0)
                    facteur[(size_t)b] =
                        std::max(facteur[(size_t)b], besoin * espace * 1008.0f / (float)(t - precedente.t));
            }
            if (e[k].hauteur == -2) {
                avecPrecedente = false; // a blank: nothing drawn after it
                continue;
            }
            precedente = a;
            avecPrecedente = true;
        }
        // The staff's last onset before the end of its bar.
        if (avecPrecedente && b < nb && precedente.t >= debuts[(size_t)b] && precedente.droite > 0) {
            const uint32_t pas = debuts[(size_t)b + 1] - precedente.t;
            if (pas > 0)
                facteur[(size_t)b] = std::max(facteur[(size_t)b],
                                              (precedente.droite + precedente.crochet) * espace * 1008.0f / (float)pas);
        }
    }
    if (garde && !notesGardees) {
        garde->rempli = true;
        garde->reglages = reglages;
        garde->facteur = facteur;
        garde->avance = avance;
    }
    // The words are measured at the layout's scale, every time.
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = (*partition)->portees[s];
        if (PorteeDeNotes(portee))
            MesureParoles(portee, debuts, paroles, avance);
    }
    FinCacheAlterations();
    // What the bar's own spacing already gives counts: the factor only
    // makes up the rest.
    const EltMesure *m = (const EltMesure *)*(*partition)->tablesMesures[0];
    for (int32_t b = 0; b < nb; b++) {
        const float propre = m[b].espacement > 0 ? m[b].espacement / 1000.0f : 1.0f;
        const float besoin = std::max(std::min(facteur[(size_t)b], kFacteurMaximal),
                                      std::min(paroles[(size_t)b], kFacteurMaximalParoles));
        facteur[(size_t)b] = std::max(1.0f, besoin / propre);
    }
}

IndexEspaceNotes::~IndexEspaceNotes() { sIndex = precedent; }

GardeEspaceNotes::GardeEspaceNotes(PartitionHdl p) : partition(p), precedent(sGarde) { sGarde = this; }

GardeEspaceNotes::~GardeEspaceNotes() { sGarde = precedent; }

static const IndexEspaceNotes *IndexDe(PartitionHdl partition)
{
    for (const IndexEspaceNotes *x = sIndex; x; x = x->precedent)
        if (x->partition == partition)
            return x;
    return nullptr;
}

Boolean IndexEspaceNotesActif(PartitionHdl partition) { return partition && IndexDe(partition) != nullptr; }

float GetFacteurContenuMesure(PartitionHdl partition, int32_t i)
{
    const IndexEspaceNotes *x = IndexDe(partition);
    return x && i >= 0 && i < (int32_t)x->facteur.size() ? x->facteur[(size_t)i] : 1.0f;
}

int32_t GetAvanceContenuMesure(PartitionHdl partition, int32_t i)
{
    const IndexEspaceNotes *x = IndexDe(partition);
    return x && i >= 0 && i < (int32_t)x->avance.size() ? x->avance[(size_t)i] : 0;
}

float FacteurNotesContenuMesure(PartitionHdl partition, const EltMesure *mesure, int32_t i)
{
    const float propre = CalculeFacteurNotesMesure(partition, mesure);
    const float contenu = GetFacteurContenuMesure(partition, i);
    if (contenu <= 1.0f)
        return propre;
    // The content's need is counted against the whole spacing, not
    // against what the end space leaves of it.
    return std::max(propre * contenu, (float)mesure->espacement * contenu);
}
