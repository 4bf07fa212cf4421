// The digital sound-base driver. Samples of an instrument: table 0 as
// loaded from the base, 1 converted to 16 bits at their own rate (what the
// voices play), 2 and 3 the hard and soft velocity variants. The driver
// takes no lock: its callers hold the player lock or run while the outputs
// are paused.
#include "BreDriverNum.h"

#include "BreSignauxSon.h"
#include "PlugInClavier.h"
#include "BreNuances.h"
#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BaseSon.h"
#include "BreRapports.h"
#include "BreExpansion.h"
#include "BreFormatsNum.h"
#include "BreHorloge.h"
#include "BreLiaison.h"
#include "BrePlayKit.h"
#include "BreRampes.h"
#include "BreSortieNum.h"
#include "BreVoix.h"
#include "ConfigNumerique.h"
#include "ListeSonsBase.h"
#include "Memory.h"
#include "Portees.h"
#include "SCVTDGIT.h"
#include "SINSTRUM.h"
#include "ServicesLecture.h"
#include "BreCacheRendu.h"
#include "BreMarquesEffets.h"
#include "TeloTypes.h"
#include "BrePedales.h"
#include "TemplatesSon.h"

#include <cstdio>
#include <cstring>

// Plays an instrument through the sample synthesiser in two stages. Opening fills the instrument's
// sample tables, from its own samples, from another instrument with the same sound, or from the
// base, and converts every layer to 16 bits. Playing a note then settles its pitch and velocity,
// lets a held tie carry on its voices, or else picks layers from the converted table and starts
// voices on them. Releasing finds those voices again in the shared pool by the NoteSource and
// RefNote they carry, so whatever hands a voice to another note must update both. The first index
// of the tables is the kCharges to kDouces value, and the functions are reached through the driver
// table at the end.
enum { kCharges = 0, kConvertis = 1, kFortes = 2, kDouces = 3, kPoidsPlein = 256, kGroupesMax = 256 };
// Indexed by sample table number, so the order must follow kCharges, kConvertis, kFortes, kDouces.
static const OSType kTagsCopie[4] = {TELO_FOURCC('C', 'p', 'I', 'D'), TELO_FOURCC('C', 'p', 'I', '2'),
                                     TELO_FOURCC('C', 'p', 'I', '3'), TELO_FOURCC('C', 'p', 'I', '4')};

// The size is checked before the header is read, so null covers an absent, emptied or truncated
// sample alike. The pointer leads into the handle's block: it must not be kept once the handle is
// disposed of or may move.
static const EchantillonDgit *Entete(Handle h)
{
    return h && *h && GetTailleHandle(h) >= kEnteteEchantillonDgit ? (const EchantillonDgit *)*h : nullptr;
}

// ---------------------------------------------------------------------------
// Sample tables

void InitEchantillonsInstrument(Instrument *ins)
{
    if (!ins)
        return;
    InitZonesInstrument(ins);
    ins->sonCharge = 0;
    ins->groupeExclusif = 0;
    InitPresetEffet(&ins->effets);
}

// Deep copy: each handle is duplicated, so both instruments can free their own. The handles
// already in the destination are overwritten without being disposed of, so it must own none on
// entry. Without `variantes` only table 0 is copied and the other three are set to null, to be
// rebuilt when the instrument is opened.
Boolean CopieEchantillonsInstrument(const Instrument *source, Instrument *destination, Boolean variantes)
{
    if (!source || !destination)
        return false;
    for (int t = 0; t < 4; t++) {
        if (t > 0 && !variantes) {
            for (int32_t k = 0; k < kNbZonesInstrument; k++)
                destination->modele.echantillons[t][k] = nullptr;
            continue;
        }
        for (int32_t k = 0; k < kNbZonesInstrument; k++) {
            Handle h = source->modele.echantillons[t][k];
            Handle c = h ? HandToHandMem(h, kTagsCopie[t]) : nullptr;
            if (h && !c) {
                for (int32_t j = 0; j < k; j++) {
                    DisposeHandleMem(destination->modele.echantillons[t][j]);
                    destination->modele.echantillons[t][j] = nullptr;
                }
                return false;
            }
            destination->modele.echantillons[t][k] = c;
        }
    }
    // The copy counts as not yet opened; a caller that has copied playable samples has to set the
    // flag itself afterwards, as OuvreNumerique does.
    destination->sonCharge = 0;
    return true;
}

// A loaded sample as 16-bit samples at its own rate, or null (reported).
static Handle Convertit(Handle charge)
{
    // Passing the sample's own frequency keeps its rate: only the sample width changes, and the
    // pitch step is worked out later from the header.
    const EchantillonDgit *e = Entete(charge);
    return e ? CvtBuffDugit(charge, 16, e->frequence, 0) : nullptr;
}

// ---------------------------------------------------------------------------
// Slot 0

// Every loaded layer of a sound from the base made playable; false at the
// first that cannot be (memory, or damaged data: EchantillonEndommage).
static Boolean ConvertitCouches(Instrument *ins)
{
    ModeleEchantillons &m = ins->modele;
    for (int32_t k = 0; k < kNbZonesInstrument; k++) {
        Handle charge = m.echantillons[kCharges][k];
        // Layers may have gaps here; an empty one is skipped and does not end the loop.
        if (!charge)
            continue;
        Handle c = Convertit(charge);
        if (!c)
            return false;
        // The source is dropped only once its conversion exists. After a failure at layer k, the
        // layers before k are in table 1 and those from k on are still in table 0, which is why
        // VideCouches clears both tables.
        DisposeHandleMem(charge);
        m.echantillons[kCharges][k] = nullptr;
        DisposeHandleMem(m.echantillons[kConvertis][k]);
        // Locked so that the block stays in place while voices read from it.
        HLock(c);
        m.echantillons[kConvertis][k] = c;
    }
    return true;
}

// Leaves the instrument with no playable layer: CoucheNote then finds nothing at index 0 and notes
// start no voice. The hard and soft variants are not touched.
static void VideCouches(Instrument *ins)
{
    for (int32_t t = kCharges; t <= kConvertis; t++)
        for (int32_t k = 0; k < kNbZonesInstrument; k++) {
            DisposeHandleMem(ins->modele.echantillons[t][k]);
            ins->modele.echantillons[t][k] = nullptr;
        }
}

// Sounds already named in an alert this run: a damaged sound is named once,
// not at every start.
static int32_t sSonsEndommages[32];
static int32_t sNbSonsEndommages;

// Asks and records in one call: the first query for a number answers false and stores it, so the
// next one answers true. Call it only when the alert is really about to be shown.
static Boolean DejaSignale(int32_t numero)
{
    for (int32_t i = 0; i < sNbSonsEndommages; i++)
        if (sSonsEndommages[i] == numero)
            return true;
    if (sNbSonsEndommages < (int32_t)(sizeof sSonsEndommages / sizeof sSonsEndommages[0]))
        sSonsEndommages[sNbSonsEndommages++] = numero;
    return false;
}

// A sound of the base whose data are damaged: refused and named in one
// alert, then replaced by its substitute in the base; when that cannot play
// either, the staff stays silent and the rest of the score plays.
static void RemplaceSonEndommage(Instrument *ins)
{
    const int32_t numero = ins->numeroSonEffectif;
    VideCouches(ins);
    if (!DejaSignale(numero)) {
        char nom[256] = "";
        if (!GetNomSonProche(numero, nom) || !nom[0])
            snprintf(nom, sizeof nom, "#%d", (int)numero);
        RapportAvertissement(true, "damaged sound data: %s (%d)", nom, (int)numero);
    }
    // Getting the same number back means that there is no other sound to try; the layers are
    // already emptied, so the staff stays silent.
    const int32_t s = ChercheSonSubstitut(numero, false);
    if (s == numero)
        return;
    const int32_t son = ins->numeroSon;
    // The substitute's number stands in numeroSon only while the template is loaded. It is put
    // back on success and on failure, so the instrument keeps the sound the user chose.
    ins->numeroSon = s;
    const Boolean ok = ChargeTemplateDGIT(ins) && ConvertitCouches(ins);
    ins->numeroSon = son;
    // A substitute may have converted some layers before failing; they are removed so that the
    // sound is either whole or silent.
    if (!ok)
        VideCouches(ins);
}

// Looks for a donor in the same score. It must be an allocated base sound that is already open and
// has the same number; instruments that carry their own samples are excluded, since their number
// says nothing about what those samples hold. The result points into the score's instrument table
// and is for immediate use.
static Instrument *MemeSonCharge(PorteeHdl portee, const Instrument *ins)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    if (!partition || !(*partition)->instruments)
        return nullptr;
    Instrument *table = (*partition)->instruments;
    for (int16_t k = 0; k < (*partition)->nbInstruments; k++) {
        Instrument *autre = &table[k];
        if (autre != ins && autre->alloue && autre->sonBase && autre->sonCharge && !autre->echantillonsCharges &&
            autre->numeroSon == ins->numeroSon)
            return autre;
    }
    return nullptr;
}

// Safe to repeat: layers already converted and sounds already open are not loaded again. A missing
// reader or instrument counts as success, as there is nothing to open.
static Boolean OuvreNumerique(PorteeHdl portee, LecteurPortee *lecteur, EltPortee *, int32_t, Portee *)
{
    Instrument *ins = lecteur ? lecteur->instrument : nullptr;
    if (!ins)
        return true;
    ModeleEchantillons &m = ins->modele;
    // The instrument carries its own samples. Table 0 is kept as the source here, unlike for base
    // sounds, because LibereNumerique drops the converted layers and the next opening has to make
    // them again from it.
    if (ins->echantillonsCharges) {
        ins->numeroSonCharge = ins->numeroSon;
        for (int32_t k = 0; k < kNbZonesInstrument; k++)
            if (!m.echantillons[kConvertis][k] && m.echantillons[kCharges][k]) {
                Handle c = Convertit(m.echantillons[kCharges][k]);
                if (!c)
                    return false;
                HLock(c);
                m.echantillons[kConvertis][k] = c;
            }
        // Layer 0 stands for the whole table: when it lacks its hard or soft variant, the variants
        // are rendered again.
        if (!m.echantillons[kFortes][0] || !m.echantillons[kDouces][0])
            return CacheRenduNumerique(ins) != 0;
        return true;
    }
    if (!EstBaseSonInitialisee()) {
        RapportErreurGraveStr(kChaineAucuneBase);
        return false;
    }
    if (ins->sonCharge)
        return true;
    if (Instrument *autre = MemeSonCharge(portee, ins)) {
        // Another instrument plays the same sound: share its settings and
        // copy its samples instead of reading the base again.
        memcpy(static_cast<TemplateDGIT *>(&m), static_cast<const TemplateDGIT *>(&autre->modele),
               sizeof(TemplateDGIT));
        ins->groupeExclusif = autre->groupeExclusif;
        ins->gain = autre->gain;
        ins->variantesVelocite = autre->variantesVelocite;
        ins->courbeVelocite = autre->courbeVelocite;
        ins->modeVelocite = autre->modeVelocite;
        // Must be set before the three calls below, which look up vibrato, tremolo and effects by
        // this number.
        ins->numeroSonEffectif = autre->numeroSonEffectif;
        ChargeVibratoSon(ins->numeroSonEffectif, ins, false);
        ChargeTremoloSon(ins->numeroSonEffectif, ins, false);
        ChargeEffetsSon(ins->numeroSonEffectif, ins, false);
        // The variants are copied too, so this path has no need to call CacheRenduNumerique.
        if (!CopieEchantillonsInstrument(autre, ins, true))
            return false;
        // Set after the copy, because CopieEchantillonsInstrument resets it to 0.
        ins->sonCharge = 1;
        return true;
    }
    if (!ChargeTemplateDGIT(ins))
        return false;
    ins->sonCharge = 1;
    if (!ConvertitCouches(ins)) {
        // Tells the two causes of failure apart: lack of memory fails the opening, while damaged
        // data are replaced and the opening goes on, if need be with a silent instrument.
        if (!EchantillonEndommage())
            return false;
        RemplaceSonEndommage(ins);
    }
    return CacheRenduNumerique(ins) != 0;
}

// ---------------------------------------------------------------------------
// Slot 1

int32_t VelociteGroupe(int32_t g, int32_t v, const uint8_t o[14])
{
    // The bytes are break points and levels of piecewise linear curves, in integer arithmetic that
    // truncates. Neighbouring groups share break points, so one fades out while the next fades in.
    const int32_t A = o[0], B = o[1], C = o[2], D = o[3], E = o[4], F = o[5], G = o[6], H = o[7], I = o[8],
                  J = o[9], K = o[10], L = o[11], M = o[12], N = o[13];
    switch (g) {
    case 0:
        // Group 0 climbs from B to C up to A, then falls to silence at D. With A=40, B=20, C=100,
        // D=60, velocity 20 gives 20+80*20/40=60, velocity 50 gives 100-10*100/20=50, and 60 gives
        // -1. A=0 is caught because it would divide by zero.
        if (v <= A)
            return A == 0 ? C : B + (C - B) * v / A;
        if (v < D)
            return C - (v - A) * C / (D - A);
        return -1;
    case 1:
    case 2: {
        // The same shape with the breaks and levels of each group.
        const int32_t b0 = g == 1 ? A : E, b1 = g == 1 ? D : H, b2 = g == 1 ? E : I, b3 = g == 1 ? H : L;
        const int32_t n1 = g == 1 ? F : J, n2 = g == 1 ? G : K;
        if (v <= b0)
            return -1;
        if (v <= b1)
            return b0 == b1 ? n1 : (v - b0) * n1 / (b1 - b0);
        if (v <= b2)
            return b1 == b2 ? n2 : n1 + (v - b1) * (n2 - n1) / (b2 - b1);
        if (v <= b3)
            return n2 - (v - b2) * n2 / (b3 - b2);
        return -1;
    }
    case 3:
        if (v <= I)
            return -1;
        if (v <= L)
            return I == L ? M : (v - I) * M / (L - I);
        return L == 127 ? N : M + (v - L) * (N - M) / (127 - L);
    default:
        return -1;
    }
}

static int16_t Transposition(const Instrument *ins) { return (int16_t)(ins->transposition + gLecteur.transposition); }

// Position of the element in this staff's array, or -1 when the pointer lies outside it, as for an
// element that belongs to another staff or to none.
static int32_t IndexElement(PorteeHdl portee, const EltPortee *element)
{
    if (!portee || !(*portee)->elements || !element)
        return -1;
    const EltPortee *base = (const EltPortee *)*(*portee)->elements;
    const int64_t i = element - base;
    return i >= 0 && i < (*portee)->nbElements ? (int32_t)i : -1;
}

// The kind of the tie or slur that starts at the element (its attachment's
// tie kind, 2 for a held tie); 0 when none starts there.
static uint32_t GenreLiaison(PorteeHdl portee, const EltPortee *element)
{
    const AttributsElement *a = GetAttributsElement(portee, element);
    return a && a->coulee.debut.numero ? a->coulee.type : 0;
}

// A tie of kind 2 ending at the element: the voices of its start go on.
static Boolean ContinueLiaison(PorteeHdl portee, EltPortee *element, uint16_t reference, int32_t ms)
{
    // The tie may start on another staff, so its start is searched from `depart` and the source
    // element is taken from that staff's array. True is returned as soon as a held tie ends here,
    // even if no voice of its start is still sounding: the note is then not struck again.
    const int32_t i = IndexElement(portee, element);
    PorteeHdl depart = nullptr;
    const uint32_t lien = i >= 0 ? GetNumeroLienFin(portee, i, &depart, kLienArc) : 0;
    const int32_t debut = lien && depart ? ChercheDebutLien(depart, lien, portee, kLienArc) : -1;
    if (debut < 0)
        return false;
    EltPortee *source = (EltPortee *)*(*depart)->elements + debut;
    if (GenreLiaison(depart, source) != 2)
        return false;
    VoixNumerique *pool = GetPoolVoix();
    const int32_t n = GetNbVoixPool();
    JeuAttributs jeu;
    const Boolean att = GetJeuAttributsElement(portee, element, &jeu);
    const int32_t pas = ms / 5;
    // A played length that is NaN, zero, negative or huge becomes 0, and echelle is then 0 instead
    // of a division by zero. With ms=500 and a length of 80, pas is 100 and echelle is
    // 100*100/80=125.
    const int32_t pourcent = element->longueurJouee == element->longueurJouee && element->longueurJouee > 0 &&
                                     element->longueurJouee < 1e6f
                                 ? (int32_t)element->longueurJouee
                                 : 0;
    const int32_t echelle = pourcent == 0 ? 0 : pas * 100 / pourcent;
    const int32_t q = element->duree ? MulDivArrondi(echelle, 40320, (int32_t)element->duree) : 0;
    for (int32_t k = 0; pool && k < n; k++) {
        VoixNumerique *v = &pool[k];
        // Takes voices in every state but free, so one already in release is caught too and set
        // back to playing below.
        if (v->EtatVoix == kVoixLibre || v->NoteSource != source)
            continue;
        const EchantillonDgit *e = Entete(v->Sample);
        // The voice now belongs to this element. ArreteNoteNumerique searches by NoteSource and
        // RefNote, so without these two lines the end of the tied note would not find it.
        v->NoteSource = element;
        v->RefNote = reference;
        v->NoteCourante = (uint16_t)HauteurJoueeElement(element);
        v->Horodatage = (int32_t)GetHorlogeLecture();
        if (e) {
            v->PasBase = v->Pas = PasEchantillon(e->frequence, (int16_t)(HauteurJoueeElement(element) - e->noteRacine), 0);
            // Only a sample with a real loop, not empty and ending inside the data, can be
            // prolonged this way; the low 24 bits of finBoucle hold the position. A negative
            // BlocsAvantFin is left as it is. For ms=500 the new count is 200.
            if ((e->finBoucle & 0xFFFFFF) != (uint32_t)e->debutBoucle && (e->finBoucle & 0xFFFFFF) < e->longueur &&
                v->BlocsAvantFin >= 0)
                v->BlocsAvantFin = (int32_t)(2.0 * ms * 0.2);
        }
        ConstruitRampeHauteur(&v->EnvHauteur, att ? &jeu : nullptr, echelle, pas, q);
        // When another held tie leaves this element the value must not be 0, hence the +1, which
        // holds even if echelle is 0. With the 125 above it is 126.
        v->RelacheDifferee = (int16_t)(GenreLiaison(portee, element) == 2 ? echelle + 1 : 0);
        v->EtatVoix = kVoixJoue;
    }
    return true;
}

// The first layer from 0 for the pitch and velocity group; -1 when a layer
// without samples is reached first.
static int32_t CoucheNote(const Instrument *ins, int32_t hauteur, int32_t g)
{
    // The first match wins, so among layers of one group those with lower top notes must come
    // first. With tops 48, 60 and 127, pitch 55 takes index 1. A top note below 1, including bytes
    // from 128 up read as signed, sets no upper limit.
    for (int32_t k = 0; k < kNbZonesInstrument; k++) {
        const EchantillonDgit *e = Entete(ins->modele.echantillons[kConvertis][k]);
        if (!e)
            return -1;
        const int8_t haut = (int8_t)e->noteHaute;
        if ((haut < 1 || haut >= hauteur) && ins->modele.zones[k].couche == g)
            return k;
    }
    return -1;
}

// Negative forced pitch or velocity means "use the element's own". An element with negative pitch
// plays nothing.
static void JoueNoteNumerique(PorteeHdl portee, LecteurPortee *lecteur, EltPortee *element, uint16_t reference,
                              int8_t hauteurForcee, int8_t velociteForcee, uint8_t ornement, int32_t ms)
{
    Instrument *ins = lecteur ? lecteur->instrument : nullptr;
    if (!ins || !element || element->hauteur < 0)
        return;
    const ModeleEchantillons &m = ins->modele;
    int16_t hauteur, decalage;
    // A drum instrument sounds at one fixed pitch whatever is written, and no transposition is
    // applied to it.
    if (ins->batterie) {
        hauteur = (int16_t)m.valeursModele[kValeurNoteBatterie];
        decalage = 0;
    } else {
        hauteur = hauteurForcee >= 0 ? hauteurForcee : HauteurJoueeElement(element);
        decalage = Transposition(ins);
    }
    int32_t v = velociteForcee >= 0 ? velociteForcee : element->velocite;
    if (portee) {
        const float f = (*portee)->facteurNuance;
        // A dynamics factor that is NaN, negative or 1000 and above is ignored and the velocity
        // stays as it was. The result is capped before it is narrowed to 16 bits, where a larger
        // value would wrap.
        if (f == f && f >= 0.0f && f < 1000.0f)
            v = (int32_t)((float)v * f);
    }
    int16_t velocite = (int16_t)(v > 32767 ? 32767 : v);
    // Changes pitch and velocity in place; the layer search and the voices below use the adjusted
    // values.
    AjusteNoteVelocite(&hauteur, &velocite, decalage, ins->decalageVelocite, (int16_t)ins->echelleVelocite);

    // Comes before any voice is allocated. A continued note also skips the keyboard signals at the
    // end, since its key was not struck. Ornament notes are always struck.
    if (portee && !ornement && ContinueLiaison(portee, element, reference, ms))
        return;

    // In four-group mode each pass tries one velocity group and may start one voice, so a note can
    // sound up to four layers; the loop ends at the first group without a layer for this pitch. In
    // the other mode group 0 alone is tried and the loop ends after one voice.
    for (int32_t g = 0; g < kGroupesMax;) {
        VoixNumerique *voix = AlloueVoix(ins);
        if (!voix)
            break;
        voix->CanalInstrument = ins;
        voix->PorteeVoix = portee;
        const int32_t k = CoucheNote(ins, hauteur, g);
        if (k < 0)
            break;
        Handle sample = m.echantillons[kConvertis][k];
        if (m.octetCouches == 1) {
            const int32_t vg = m.zones[k].couche > 3 ? -1 : VelociteGroupe(g, velocite, m.couches);
            // A silent group starts no voice, but the loop goes on, as a later group may still
            // answer to this velocity.
            if (vg >= 0)
                DemarreVoix(voix, element, reference, ins, sample, kPoidsPlein, nullptr, hauteur, (int16_t)vg, ms,
                            (int16_t)k, ornement);
            g++;
            continue;
        }
        uint16_t poids = kPoidsPlein;
        Handle variante = nullptr;
        if (ins->variantesVelocite) {
            const int32_t S = (int16_t)m.valeursModele[kValeurSeparation];
            const int32_t bas = (int16_t)m.valeursModele[kValeurDebutFondu];
            const int32_t haut = (int16_t)m.valeursModele[kValeurFinFondu];
            // Below the split S the soft variant is brought in. The weight is 0 up to `bas` and
            // grows towards 256 at S: with bas=40 and S=80, velocity 60 gives 20*256/40=128. S
            // below 1 leaves no soft side.
            if (velocite < S) {
                if (S >= 1) {
                    poids = (uint16_t)(velocite < bas || S == bas ? 0 : (velocite - bas) * 256 / (S - bas));
                    variante = m.echantillons[kDouces][k];
                }
            } else if (S < 127) {
                // From S upwards the hard variant is brought in and the weight falls from 256 to 0
                // at `haut`: with S=80 and haut=120, velocity 90 gives 256-10*256/40=192. The test
                // on haut==S avoids a division by zero, and S of 127 or more leaves no hard side.
                poids = (uint16_t)(velocite >= haut || haut == S ? 0 : 256 - (velocite - S) * 256 / (haut - S));
                variante = m.echantillons[kFortes][k];
            }
        }
        DemarreVoix(voix, element, reference, ins, sample, poids, variante, hauteur, velocite, ms, (int16_t)k,
                    ornement);
        break;
    }

    // The keyboard shows the written or forced pitch plus transposition, not `hauteur`, which is
    // fixed for drums and has been adjusted. This point is also reached when no voice could be
    // started, so the key lights up even for a silent note.
    const int16_t montre =
        (int16_t)((hauteurForcee >= 0 ? hauteurForcee : HauteurJoueeElement(element)) + Transposition(ins));
    // A note heard outside a staff (an instrument tried from a dialog) has
    // no staff to show it on the keyboard with.
    const int16_t marque = ornement || !portee ? (int16_t)-1 : GetIndexMarqueSpeciale(portee, element);
    SignaleNoteAllumee((int16_t)ins->index, portee ? (*portee)->index : (int16_t)-1, ins->canalMidi, montre,
                       velocite, marque, 0, 0);
    PlugInNoteJoueeClavier((int16_t)ins->index, montre, marque, velocite, 0);
}

// ---------------------------------------------------------------------------
// Slots 2 to 6

static void ArreteNoteNumerique(PorteeHdl portee, LecteurPortee *lecteur, EltPortee *element, int16_t reference,
                                uint8_t tout)
{
    Instrument *ins = lecteur ? lecteur->instrument : nullptr;
    // Without a staff there is no single note to look for, so this cuts every voice of the pool,
    // other instruments' included. With `tout` the same is wanted on purpose.
    if (tout || !portee) {
        CoupeToutesVoix();
        if (ins && element) {
            const int16_t note = (int16_t)(HauteurJoueeElement(element) + Transposition(ins));
            SignaleNoteRelachee((int16_t)ins->index, portee ? (*portee)->index : (int16_t)-1, ins->canalMidi,
                                note, tout);
            PlugInNoteFinieClavier((int16_t)ins->index, note, tout);
        }
        return;
    }
    int32_t relachee = -1;
    if (element && element->hauteur >= 0) {
        VoixNumerique *pool = GetPoolVoix();
        const int32_t n = GetNbVoixPool();
        for (int32_t k = 0; pool && k < n; k++) {
            VoixNumerique *v = &pool[k];
            // Releases only voices still playing for this element; a negative reference accepts
            // any. One note can own several voices, one per layer, so the search runs through the
            // whole pool.
            if (v->EtatVoix == kVoixJoue && v->NoteSource == element &&
                (reference < 0 || v->RefNote == (uint16_t)reference)) {
                RelacheVoix(v);
                relachee = v->NoteCourante;
            }
        }
    }
    if (ins && element) {
        // Prefers the pitch held by a released voice; the written pitch is the fallback when no
        // voice was found, so the key is still reported as released.
        const int16_t note =
            (int16_t)(relachee >= 0 ? relachee : HauteurJoueeElement(element) + Transposition(ins));
        SignaleNoteRelachee((int16_t)ins->index, portee ? (*portee)->index : (int16_t)-1, ins->canalMidi, note,
                            false);
        PlugInNoteFinieClavier((int16_t)ins->index, note, false);
    }
}

static Boolean TickNumerique(PorteeHdl, LecteurPortee *) { return true; }

static Boolean LibereNumerique(PorteeHdl, LecteurPortee *lecteur)
{
    Instrument *ins = lecteur ? lecteur->instrument : nullptr;
    if (!ins)
        return true;
    // Voices hold sample handles, so they must be cut before the tables are freed.
    CoupeVoixInstrument(ins->index);
    // Table 0 is left alone: it is the source for instruments with their own samples. With
    // sonCharge back at 0, a base sound is loaded again at the next opening.
    for (int t = kConvertis; t <= kDouces; t++)
        for (int32_t k = 0; k < kNbZonesInstrument; k++) {
            DisposeHandleMem(ins->modele.echantillons[t][k]);
            ins->modele.echantillons[t][k] = nullptr;
        }
    ins->sonCharge = 0;
    return true;
}

static void PedaleNumerique(PorteeHdl, LecteurPortee *lecteur, int16_t niveau)
{
    Instrument *ins = lecteur ? lecteur->instrument : nullptr;
    if (!ins)
        return;
    // A negative level is stored as 0 on the instrument, while the voices receive the level as
    // given.
    ins->pedale = (uint16_t)(niveau < 0 ? 0 : niveau);
    PedaleVoix(ins, niveau);
}

static void AjouteMenuNumerique(LecteurPortee *, Handle) {}
static void ChoixMenuNumerique(LecteurPortee *, int16_t) {}

// Filled by position, so the order must match the members of DriverSortie; the null entry is a
// slot this driver does not provide, and callers have to test for it.
static const DriverSortie kDriverNumerique = {
    OuvreNumerique,  JoueNoteNumerique, ArreteNoteNumerique, TickNumerique,     LibereNumerique,
    nullptr,         PedaleNumerique,   AjouteMenuNumerique, ChoixMenuNumerique,
};

// The table is constant and shared; InstalleTable copies it into each reader.
const DriverSortie *GetDriverNumerique(void) { return &kDriverNumerique; }
