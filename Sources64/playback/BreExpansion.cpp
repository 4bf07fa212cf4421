// Element expansion into sounding notes. Times are player-clock ticks (40320
// per quarter note); attachment lengths in 256ths of a quarter note are
// converted with MulDivArrondi. The staff's table of 1024 entries drops what
// does not fit.
#include "BreLiaison.h"
#include "BreExpansion.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BrePlayKit.h"
#include "Portees.h"
#include "BreMarquesEffets.h"
#include "TeloTypes.h"
#include "BreEnveloppes.h"

#include <algorithm>
#include <cstring>

// Turns one staff element into entries of the staff's note table, timed in clock ticks.
// PrepareNotesElement reads the playing fields and passes them to DeplieElement, which works on a
// window from debut to fin: ornament notes are cut from both ends, then a trill, tremolo or
// glissando takes its share, and what remains goes to the main note or an alternation. Entries are
// written by Ajoute, which drops them once the table is full. A pitch or velocity of -1 in an
// entry means that it carries no value of its own.
enum { kTicksNoireExp = 40320, kDureeBatterie = 10080, kDemiPeriodeMax = 2520,
       kMaxOrnement = kPasOrnement + kPasGraceOrnement };

// A stored float truncated toward zero into [bas, haut]; NaN gives 0.
static int32_t TronqueBorne(float v, int32_t bas, int32_t haut)
{
    // NaN is the one value unequal to itself; it would fail both range tests below and reach the
    // cast.
    if (!(v == v))
        return 0;
    // The bounds are compared as floats before the cast, since converting an out-of-range float to
    // an integer is undefined.
    if (v <= (float)bas)
        return bas;
    if (v >= (float)haut)
        return haut;
    return (int32_t)v;
}

// One unit is 157.5 ticks, hence the rounding: 64 gives 10080.
static int32_t Ticks256(int32_t v) { return MulDivArrondi(v, kTicksNoireExp, 256); }

void AjusteNoteVelocite(int16_t *hauteur, int16_t *velocite, int16_t decalage, int16_t base, int16_t echelle)
{
    *hauteur = (int16_t)(*hauteur + decalage);
    // The unsigned cast lets one test catch both ends: a pitch of -1 becomes 65535. The pitch
    // stays shifted even when the note is silenced.
    if ((uint16_t)*hauteur > 127) {
        *velocite = 0;
        return;
    }
    // With base 20, scale 100 and velocity 64, 6400 / 127 truncates to 50 and the result is 70.
    const int32_t v = base + (int32_t)*velocite * echelle / 127;
    *velocite = (int16_t)(v < 0 ? 0 : (v > 127 ? 127 : v));
}

static void Ajoute(LecteurPortee *l, int32_t i, int32_t id, int32_t debut, int32_t fin, int32_t hauteur,
                   int32_t velocite, uint8_t ornement)
{
    // A full table leaves nbNotes unchanged, which is how the trill loop can tell that a note was
    // refused.
    if (l->nbNotes >= kNbNotesEnCours)
        return;
    NoteEnCours &n = l->notes[l->nbNotes++];
    n.element = (int16_t)i;
    n.note = (uint16_t)id;
    n.demarree = 0;
    n.ornement = ornement;
    n.hauteur = (int8_t)hauteur;
    n.velocite = (int8_t)velocite;
    n.debut = debut;
    n.fin = fin;
}

Boolean GetJeuExpansion(PorteeHdl portee, const EltPortee *element, JeuExpansion *jeu)
{
    // Clearing comes before any test, so a false return leaves zeros. The glissando fields are not
    // filled below; they stay 0, and DeplieElement then skips its glissando branch.
    memset(jeu, 0, sizeof *jeu);
    AttributsElement *a = portee && element ? GetAttributsElement(portee, element) : nullptr;
    if (!a)
        return false;
    // Trill: its three parameters are the reversed start (on the upper
    // note), the note length (speed) and the part of the note trilled in
    // percent, as the mark's parameters dialog edits them; the
    // auxiliary's interval is in its offset.
    jeu->trille = a->trille.drapeau;
    jeu->trilleSurAuxiliaire = (int16_t)a->parametresTrille[0];
    jeu->longueurTrille = (int16_t)a->parametresTrille[1];
    jeu->pourcentTrille = (int16_t)a->parametresTrille[2];
    jeu->intervalleTrille = a->decalageTrille;
    jeu->tremolo = a->tremolo.drapeau;
    jeu->longueurTremolo = (int16_t)a->valeurTremolo;
    return true;
}

// The pitches of a glissando strictly between p and p + n; their count.
static int32_t PasGlissando(int32_t p, int32_t n, int16_t genre, int8_t *hauteurs)
{
    const int32_t pas = n > 0 ? 1 : -1, total = n > 0 ? n : -n;
    int32_t c = 0;
    if (total < 2 || (genre != 1 && genre != 3))
        return 0;
    // The second modulo keeps the class in 0..11 even for a negative p.
    const int32_t classe = ((p % 12) + 12) % 12;
    // Bit k stands for pitch class k: 0x54a has the five black keys, 0xab5 the seven white ones.
    // From 60 with n = 7 and genre 3, the result is 62, 64, 65.
    const uint32_t masque = (0x54a >> classe) & 1 ? 0x54a : 0xab5;
    for (int32_t k = 1; k < total; k++) {
        const int32_t q = p + pas * k;
        // Skipping pitches outside 0..127 also bounds the count: each pitch occurs once, so the
        // caller's 128 entries suffice for any interval.
        if (q < 0 || q > 127)
            continue;
        if (genre == 3 && !((masque >> (q % 12)) & 1))
            continue;
        hauteurs[c++] = (int8_t)q;
    }
    return c;
}

void DeplieElement(PorteeHdl portee, LecteurPortee *l, int32_t i, EltPortee *element, int32_t delai,
                   Boolean alternance, const JeuExpansion *jeu)
{
    // The index limit matters because Ajoute stores i in 16 signed bits.
    if (!l || !element || element->hauteur < 0 || i < 0 || i > 32767)
        return;
    // 1. Duration and start.
    int32_t duree;
    const Boolean batterie = portee && ((*portee)->type == kPorteeBatterie || (*portee)->type == kPorteeRythme);
    // A percussion element without an attachment ignores its written length and lasts a quarter of
    // a quarter note.
    if (batterie && element->attributs == 0xFFFF) {
        duree = kDureeBatterie;
    } else {
        // The played length is a percentage: 40320 ticks at 90 give 36288. The minimum of 1 keeps
        // the window from being empty at the start.
        duree = MulDivArrondi((int32_t)element->duree, TronqueBorne(element->longueurJouee, 0, 32767), 100);
        if (duree < 1)
            duree = 1;
    }
    const int32_t base = l->tempsProchainElement + gLecteur.debutMesureHorloge;
    int32_t decalage = 0;
    if (!portee || (*portee)->type != kPorteeAccords)
        decalage = Ticks256(TronqueBorne(element->decalageArpege, -32768, 32767));
    // Offset and delay are summed before the limit at 0, so a negative offset can cancel a delay
    // but not start the note before its element: -500 with a delay of 200 gives 0. The end is
    // taken from the shifted start, so the length is kept.
    int32_t debut = base + (decalage + delai > 0 ? decalage + delai : 0);
    int32_t fin = debut + duree;
    const int8_t p = element->hauteur;

    if (portee && jeu) {
        // 2. Ornament figure: the grace notes and the ornament mark's notes
        // before the main note, from its start, and the grace notes after
        // it, up to its end; the main note keeps at least a tick.
        EltPortee avant[kMaxOrnement], apres[kMaxOrnement];
        int16_t nAvant = 0, nApres = 0;
        const AttributsElement *a = GetAttributsElement(portee, element);
        if (a && duree >= 2)
            DeveloppeOrnement(a, duree - 1, kTicksNoireExp, p, &nAvant, avant, &nApres, apres);
        // A velocity over 127 does not fit the signed byte of the entry and is replaced by the -1
        // marker.
        auto velocite = [](const EltPortee &n) { return n.velocite > 127 ? -1 : (int32_t)n.velocite; };
        int32_t t = debut;
        for (int16_t k = 0; k < nAvant; k++) {
            if (avant[k].duree > 0)
                Ajoute(l, i, kIdOrnement + k, t, t + (int32_t)avant[k].duree, avant[k].hauteur, velocite(avant[k]), 1);
            // Flag bit 0 means that the note sounds with the next one, so the time stands still.
            // The last note moves it whatever its flag, so that the main note starts after the
            // figure.
            if (k == nAvant - 1 || !(avant[k].drapeaux & 1))
                t += (int32_t)avant[k].duree;
        }
        debut = t;
        // From the last note back: a note that sounds with the next one
        // ends with it.
        int32_t u = fin;
        // These ids continue after the nAvant leading notes, so the two groups do not share any.
        for (int16_t k = (int16_t)(nApres - 1); k >= 0; k--) {
            if (apres[k].duree > 0)
                Ajoute(l, i, kIdOrnement + nAvant + k, u - (int32_t)apres[k].duree, u, apres[k].hauteur,
                       velocite(apres[k]), 1);
            // The flag tested is the previous note's, because that is the note which may share
            // this one's end.
            if (k == 0 || !(apres[k - 1].drapeaux & 1))
                u -= (int32_t)apres[k].duree;
        }
        fin = u;

        if (jeu->trille) {
            // 3. Trill.
            const int32_t periode = std::max(2, Ticks256(jeu->longueurTrille));
            const int32_t finTrille =
                jeu->pourcentTrille ? debut + MulDivArrondi(fin - debut, jeu->pourcentTrille, 100) : fin;
            const int32_t aux = std::min(127, std::max(0, p + jeu->intervalleTrille));
            // The smallest remainder left to the main note: half a period, but no more than a
            // sixteenth of a quarter note.
            const int32_t demi = std::min(periode / 2, (int32_t)kDemiPeriodeMax);
            int32_t id = kIdTrille;
            Boolean plain = false;
            if (jeu->trilleSurAuxiliaire) {
                // If one auxiliary note and that remainder do not fit, the trill is given up and
                // the main note sounds whole.
                if (finTrille - debut < demi + periode) {
                    plain = true;
                } else {
                    Ajoute(l, i, id++, debut, debut + periode, aux, -1, 1);
                    debut += periode;
                }
            } else if (finTrille - debut < demi + 2 * periode) {
                plain = true;
            }
            if (!plain)
                while (finTrille - debut >= demi + 2 * periode) {
                    const int16_t avantNb = l->nbNotes;
                    Ajoute(l, i, id, debut, debut + periode, -1, -1, 1);
                    if (l->nbNotes > avantNb)
                        Ajoute(l, i, id + 1, debut + periode, debut + 2 * periode, aux, -1, 1);
                    // The start advances even when the table refused the notes; otherwise the loop
                    // would not end.
                    id += 2;
                    debut += 2 * periode;
                }
        } else if (jeu->tremolo && jeu->longueurTremolo != 0) {
            // 4. Tremolo: the repetitions are the whole element.
            const int32_t periode = std::max(2, Ticks256(jeu->longueurTremolo));
            int32_t id = kIdTremolo;
            // The strict test leaves a remainder of up to one period. For 10000 ticks and a period
            // of 2520, three repetitions leave 2440, which become the last one; less than half a
            // period would be dropped.
            while (fin - debut > periode) {
                Ajoute(l, i, id++, debut, debut + periode, -1, -1, 1);
                debut += periode;
            }
            if (fin - debut >= periode / 2)
                Ajoute(l, i, id, debut, fin, -1, -1, 0);
            return;
        } else if (jeu->intervalleGlissando != 0) {
            // 5. Glissando.
            int8_t hauteurs[128];
            const int32_t n = PasGlissando(p, jeu->intervalleGlissando, jeu->genreGlissando, hauteurs);
            const int32_t id = jeu->genreGlissando == 3 ? kIdGlissandoGamme : kIdGlissandoChromatique;
            if (n > 0) {
                if (jeu->glissandoSimultane) {
                    if (duree != 1) {
                        for (int32_t k = 0; k < n; k++)
                            Ajoute(l, i, id + k, debut, debut + duree, hauteurs[k], -1, 1);
                        return;
                    }
                } else {
                    // The time after the delay is split into n + 1 equal slots, the first kept by
                    // the main note. For 40320 ticks, no delay and three pitches, the main note
                    // ends at 10080 and the pitches start at 10080, 20160 and 30240.
                    const int32_t g = debut + Ticks256(jeu->delaiGlissando);
                    const int32_t pas = (fin - g) / (n + 1);
                    // A delay reaching past the end makes the step zero or negative; the main note
                    // then plays unchanged.
                    if (pas >= 2) {
                        for (int32_t k = 0; k < n; k++)
                            Ajoute(l, i, id + k, g + (k + 1) * pas, g + (k + 2) * pas, hauteurs[k], -1, 1);
                        fin = g + pas;
                    }
                }
            }
        }
    }

    // 6. The main note, unless a two-note alternation sounds it.
    if (debut >= fin)
        return;
    int32_t unite = 0, idLien = 0;
    int16_t partenaire = -1;
    if (portee && alternance && DebuteAlternance(portee, i, &unite, &partenaire, &idLien) && unite > 0) {
        // 7. This note's half of the alternation; the partner's notes come
        // from its own staff's link.
        int32_t premier = i;
        const EltPortee *elements = (const EltPortee *)*(*portee)->elements;
        // The chord flag on a note says that the next one belongs to the same chord, so the walk
        // back stops at the chord's first note.
        while (premier > 0 && (elements[premier - 1].drapeaux & kDrapeauAccord))
            premier--;
        const int32_t limite = fin + (int32_t)elements[premier].duree;
        int32_t id = kIdAlternance;
        // This note takes every other slot. With a unit of 5040, a start at 0 and a limit of
        // 40320, its slots start at 0, 10080, 20160 and 30240.
        for (int32_t t = debut; t + unite + unite / 2 < limite; t += 2 * unite)
            Ajoute(l, i, id++, t, t + unite, -1, -1, 0);
        // The other chord's half, sounded from here once for the chord: in
        // the gaps of this note's slots, up to the limit.
        if (premier != i || !(*portee)->partition)
            return;
        PartitionHdl partition = (*portee)->partition;
        PorteeHdl autre = partenaire >= 0 && partenaire < (*partition)->nbPortees ? (*partition)->portees[partenaire]
                                                                                   : nullptr;
        // Without a valid partner staff or link end, only this chord's own half sounds.
        const int32_t fin2 = autre ? ChercheFinLien(autre, (uint32_t)idLien, portee, kLienLigature) : -1;
        if (fin2 < 0)
            return;
        const EltPortee *autres = (const EltPortee *)*(*autre)->elements;
        int32_t k = fin2;
        while (k > 0 && (autres[k - 1].drapeaux & kDrapeauAccord))
            k--;
        for (; k < (*autre)->nbElements; k++) {
            const EltPortee &m = autres[k];
            if (m.hauteur >= 0) {
                auto slot = [&](int32_t a, int32_t b) {
                    // The table belongs to this staff, so an entry can point to element k only if
                    // the partner is on the same staff. Otherwise it keeps index i and carries the
                    // partner's pitch and velocity.
                    if (autre == portee)
                        Ajoute(l, k, id++, a, b, -1, -1, 0);
                    else
                        Ajoute(l, i, id++, a, b, m.hauteur, m.velocite, 1);
                };
                if (debut + 2 * unite < limite) {
                    int32_t t = debut + unite;
                    for (; t + unite < limite; t += 2 * unite)
                        slot(t, t + unite);
                    // The last gap slot is stretched or cut to end at the limit, and left out if
                    // under half a unit remains.
                    if (t + unite / 2 <= limite)
                        slot(t, limite);
                } else if (debut + unite + unite / 2 <= limite) {
                    slot(debut + unite, limite);
                }
            }
            // Tested even for an element without pitch, so that such an element does not cut the
            // chord short.
            if (!(m.drapeaux & kDrapeauAccord))
                break;
        }
        return;
    }
    if (portee && TermineAlternance(portee, i))
        return;
    Ajoute(l, i, 0, debut, fin, -1, -1, 0);
}

void PrepareNotesElement(PorteeHdl portee, LecteurPortee *lecteur, int32_t i, EltPortee *element, int32_t delai,
                         Boolean alternance)
{
    JeuExpansion jeu;
    // The tests run left to right, so jeu is filled whenever avec is true; its uninitialised
    // content is not passed on otherwise.
    const Boolean avec = portee && element && element->attributs != 0xFFFF && GetJeuExpansion(portee, element, &jeu);
    DeplieElement(portee, lecteur, i, element, delai, alternance, avec ? &jeu : nullptr);
}
