// The MusicXML measure pass: one walk over every measure of every part
// learns the bars' real lengths and marks each note with its place and
// length in ticks; the score's bars are then made in runs of equal length,
// and the measure-level events are applied in time order.
#include "BreMusicXMLMesures.h"
#include "BreMusicXMLImages.h"

#include "BreMusicXMLAccords.h"
#include "BreMusicXMLAttributs.h"
#include "BreMusicXMLBasseChiffree.h"
#include "BreMusicXMLDirections.h"
#include "BreMusicXMLListes.h"
#include "BreMusicXMLMiseEnPage.h"
#include "BreMusicXMLTitres.h"
#include "BreSignatureDuree.h"
#include "BreXMLArbre.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDocumentModele.h"
#include "InsertionMesures.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "BreRapports.h"
#include "TeloTypes.h"
#include "Renvois.h"
#include "TablesMesures.h"

#include <algorithm>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <vector>

namespace {

// A quarter note in ticks. 40320 divides evenly by 128, 9, 5 and 7, so usual tuplets stay whole:
// an eighth in a triplet is 13440 ticks. The whole note below must remain four times this value.
constexpr int32_t kNoireMusicXML = 40320;
constexpr int32_t kRondeMusicXML = 161280;

// One measure-level element set aside during the walk and applied after the bars exist. The
// divisions in force where it was met are kept with it, since they may change later in the part.
// The element still belongs to the XML tree, which has to outlive the list.
struct Evenement {
    int32_t genre;
    int32_t partie;
    int32_t mesure;     // bar-record index
    int32_t position;   // ticks from the record's start
    int32_t divisions;
    XMLNode *element;
};

// Reads a leading whole number and ignores what follows it, so "12abc" gives 12. Null, a text with
// no leading number, or a value strtol cannot hold gives the default.
int32_t EntierTexte(const char *t, int32_t defaut)
{
    if (!t)
        return defaut;
    // strtol leaves errno alone when it succeeds, so an old error would otherwise make a good
    // number read as the default.
    errno = 0;
    char *fin = nullptr;
    const long v = strtol(t, &fin, 10);
    if (fin == t || errno)
        return defaut;
    // Where long has 64 bits, values outside the 32-bit range are brought to its ends: 3000000000
    // gives 2147483647. The low end is -2147483647, which can still be negated without overflow.
    return v < -2147483647L ? -2147483647 : v > 2147483647L ? 2147483647 : (int32_t)v;
}

int32_t EnfantEntier(XMLNode *e, const char *nom, int32_t defaut)
{
    return EntierTexte(XMLGetText(XMLGetChild(e, nom, 0)), defaut);
}

// Ticks of a MusicXML duration, halves upward, bounded.
int32_t Ticks(int64_t duree, int32_t divisions)
{
    if (divisions <= 0)
        return 0;
    // Adding half a divisor before dividing rounds to the nearest tick without floating point. One
    // unit at 17 divisions is 40320 / 17 = 2371.76, computed as 80657 / 34 = 2372. The products
    // need 64 bits for long durations.
    const int64_t t = (duree * kNoireMusicXML * 2 + divisions) / (2 * (int64_t)divisions);
    // The bound is half the 32-bit range, so the sum of two such lengths still fits an int32_t.
    return t > 0x3FFFFFFF ? 0x3FFFFFFF : t < -0x3FFFFFFF ? -0x3FFFFFFF : (int32_t)t;
}

int32_t NbRecords(Handle mesures)
{
    return mesures ? (int32_t)(GetHandleSize(mesures) / (Size)sizeof(MesureMusicXML)) : 0;
}

// Points straight into the handle's block, with no check of the index. Use the pointer before
// anything can resize or move the block.
MesureMusicXML *Record(Handle mesures, int32_t i) { return &((MesureMusicXML *)*mesures)[i]; }

// The measure's record (RecordMesureMusicXML).
int32_t RecordMesure(Handle mesures, XMLNode *mesure, int32_t indice)
{
    return RecordMesureMusicXML(mesures, mesure, indice);
}

// The length of a note for the skeleton: "hadur", and its other attributes.
int32_t MarqueNote(XMLNode *note, int32_t divisions)
{
    // Two lengths are worked out for the note: this one from the duration the file plays, the
    // other from the written type, its dots and its tuplet. The choice between them comes further
    // down.
    const int32_t dureeTicks = Ticks(EnfantEntier(note, "duration", 0), divisions);
    int32_t typeTicks = 0;
    XMLNode *type = XMLGetChild(note, "type", 0);
    if (type) {
        double v = GetDureeTypeMusicXML(XMLGetText(type));
        // A dot adds half of what was added before it. A quarter note with two dots makes 40320 +
        // 20160 + 10080 = 70560 ticks.
        double ajout = v;
        for (int32_t k = 0; k < note->nbChildren; k++)
            if (strcmp(note->children[k]->name, "dot") == 0) {
                ajout /= 2;
                v += ajout;
            }
        XMLNode *tm = XMLGetChild(note, "time-modification", 0);
        if (tm) {
            int32_t normal = EnfantEntier(tm, "normal-notes", 2);
            int32_t actuel = EnfantEntier(tm, "actual-notes", 3);
            // A zero or absurd count reads as its default.
            if (normal <= 0 || normal > 9999)
                normal = 2;
            if (actuel <= 0 || actuel > 9999)
                actuel = 3;
            // Three notes in the time of two turn an eighth of 20160 ticks into 20160 * 2 / 3 =
            // 13440, and "hatuplet" becomes 3 * 100 + 2 = 302. Both counts are positive here, so
            // the division is defined.
            v = v * normal / actuel;
            XMLSetAttributeInt(note, "hatuplet", actuel * 100 + normal);
        }
        typeTicks = v > 0x3FFFFFFF ? 0x3FFFFFFF : (int32_t)(v + 0.5);
    }
    int32_t hadur;
    // When both lengths are known and differ, the written one wins, because coarse divisions round
    // tuplets. At 16 divisions a triplet eighth may be written with duration 5, which gives 12600
    // ticks; its type gives the exact 13440.
    if (dureeTicks != 0 && typeTicks != 0 && dureeTicks != typeTicks) {
        hadur = typeTicks;
        // A whole rest also stands for a full bar of another length. In 3/4 its type says 161280
        // ticks but its duration 120960, and the duration has to be kept or the bar would grow.
        if (XMLGetChild(note, "rest", 0) && typeTicks == kRondeMusicXML)
            hadur = dureeTicks;
    } else {
        hadur = dureeTicks;
        // A note with a type but no duration, such as a grace note, takes no time in the bar. Its
        // written length is kept apart in "hadispdur" so that it is not lost.
        if (dureeTicks == 0 && typeTicks != 0)
            XMLSetAttributeInt(note, "hadispdur", typeTicks);
    }
    // A negative duration in the file must not move the caller's position backwards.
    if (hadur < 0)
        hadur = 0;
    XMLSetAttributeInt(note, "hadur", hadur);
    XMLSetAttributeInt(note, "curdiv", divisions);
    return hadur;
}

// What the walk over the parts gathers. The vector fins runs parallel to the records of mesures,
// one entry per record, and is indexed without a check, so it must be sized before the first part
// is walked.
struct Squelette {
    Handle mesures;
    std::vector<int32_t> fins;       // end position of each record
    std::vector<Evenement> evenements;
};

void AjouteEvenement(Squelette *s, int32_t genre, int32_t partie, int32_t r, int32_t position, int32_t divisions,
                     XMLNode *e)
{
    s->evenements.push_back({genre, partie, r, position, divisions, e});
}

// Exact, case-sensitive match of an element name; -1 means that the walk makes no event of it.
// "attributes" is absent from the table because ParcourtPartie handles it itself, as it also
// carries divisions and time signatures.
int32_t GenreEvenement(const char *nom)
{
    static const struct {
        const char *nom;
        int32_t genre;
    } kGenres[] = {{"direction", kEvenementDirectionMusicXML},  {"harmony", kEvenementAccordMusicXML},
                   {"figured-bass", kEvenementBasseChiffreeMusicXML}, {"print", kEvenementImpressionMusicXML},
                   {"sound", kEvenementSonMusicXML},          {"barline", kEvenementBarreMusicXML},
                   {"grouping", kEvenementGroupementMusicXML}};
    for (const auto &g : kGenres)
        if (strcmp(nom, g.nom) == 0)
            return g.genre;
    return -1;
}

// One part's measures: events, note attributes, record ends and times.
void ParcourtPartie(Squelette *s, XMLNode **liste, uint32_t nb, int32_t partie)
{
    // Serves until the part gives its own divisions. The value is carried from measure to measure
    // but starts afresh for each part, as parts may use different divisions.
    int32_t divisions = 16;
    for (uint32_t m = 0; m < nb; m++) {
        XMLNode *mesure = liste[m];
        // The record is looked up from the measure element, not taken to be number m, so different
        // parts can add to one record. A measure without a record is skipped whole.
        const int32_t r = RecordMesure(s->mesures, mesure, (int32_t)m);
        if (r < 0)
            continue;
        if (XMLGetAttribute(mesure, "width"))
            SetLargeurMesureMusicXML(r, XMLGetAttributeFloat(mesure, "width"));
        // position is the running time inside the measure. dureePrecedente is the length of the
        // last note that moved it, which chord notes need to find their common start.
        int32_t position = 0, dureePrecedente = 0;
        Boolean tempsVu = false;
        for (int32_t k = 0; k < mesure->nbChildren; k++) {
            XMLNode *e = mesure->children[k];
            const char *nom = e->name;
            if (strcmp(nom, "attributes") == 0) {
                const int32_t d = EnfantEntier(e, "divisions", 0);
                // Zero or negative divisions keep the divisions in force.
                if (d > 0)
                    divisions = d;
                // Added after divisions is updated, so the event carries the value this element
                // has just set.
                AjouteEvenement(s, kEvenementAttributsMusicXML, partie, r, position, divisions, e);
                XMLNode *time = XMLGetChild(e, "time", 0);
                if (time) {
                    SignatureMesure sig;
                    LitChiffrageMusicXML(time, &sig);
                    // A 3/4 signature gives 161280 * 3 / 4 = 120960 ticks. Zero stands for a
                    // signature without a usable length, and CalculeLongueurs then falls back on
                    // other sources.
                    const int32_t longueur =
                        sig.denominateur > 0 ? MulDivArrondi(kRondeMusicXML, sig.numerateur, sig.denominateur) : 0;
                    // The first time signature met in a measure belongs to that measure, and a
                    // later part that writes one replaces it. A second one in the same measure is
                    // passed to the next record, whose length it fills only while that is still 0.
                    if (!tempsVu) {
                        tempsVu = true;
                        Record(s->mesures, r)->longueurSignature = longueur;
                        Record(s->mesures, r)->denominateur = sig.denominateur;
                    } else if (m + 1 < nb && r + 1 < NbRecords(s->mesures)) {
                        MesureMusicXML *suivant = Record(s->mesures, r + 1);
                        suivant->denominateur = sig.denominateur;
                        if (suivant->longueurSignature == 0)
                            suivant->longueurSignature = longueur;
                    }
                }
            } else if (strcmp(nom, "forward") == 0) {
                position += Ticks(EnfantEntier(e, "duration", 0), divisions);
            } else if (strcmp(nom, "backup") == 0) {
                // Going back before the start of the bar is cut to 0. The end already recorded in
                // fins is not lowered, so a second voice shorter than the first leaves the bar's
                // length alone.
                position -= Ticks(EnfantEntier(e, "duration", 0), divisions);
                if (position < 0)
                    position = 0;
            } else if (strcmp(nom, "note") == 0) {
                const int32_t hadur = MarqueNote(e, divisions);
                if (XMLGetChild(e, "chord", 0)) {
                    // A chord note starts with the note before it, whose length was already added
                    // to position: after a quarter at 0, position is 40320 and the chord note gets
                    // 40320 - 40320 = 0. It does not move position, but a longer chord note can
                    // still push the bar's end.
                    const int32_t hapos = position - dureePrecedente < 0 ? 0 : position - dureePrecedente;
                    XMLSetAttributeInt(e, "hapos", hapos);
                    if (hapos + hadur > s->fins[(size_t)r])
                        s->fins[(size_t)r] = hapos + hadur;
                } else {
                    XMLSetAttributeInt(e, "hapos", position);
                    position += hadur;
                    dureePrecedente = hadur;
                }
            } else {
                const int32_t genre = GenreEvenement(nom);
                if (genre >= 0)
                    AjouteEvenement(s, genre, partie, r, position, divisions, e);
            }
            // The end is the furthest point reached by the voices and parts that share this
            // record, so the maximum is kept. A forward at the end of a measure counts too.
            if (position > s->fins[(size_t)r])
                s->fins[(size_t)r] = position;
        }
    }
}

// Start times and lengths of the records.
void CalculeLongueurs(Squelette *s)
{
    // Records are taken in order, because start, denominator and fallback length all come from the
    // record before.
    const int32_t n = NbRecords(s->mesures);
    int64_t debut = 0;
    int32_t precedente = 0, denominateur = 0, silences = 0;
    for (int32_t i = 0; i < n; i++) {
        MesureMusicXML *r = Record(s->mesures, i);
        if (r->denominateur == 0)
            r->denominateur = (int16_t)denominateur;
        denominateur = r->denominateur;
        // The sum runs in 64 bits and is capped when stored, so a very long score cannot wrap to a
        // negative start.
        r->debut = debut > 0x7FFFFFFF ? 0x7FFFFFFF : (int32_t)debut;
        r->longueur = LongueurMesureMusicXML(s->fins[(size_t)i], r->longueurSignature, precedente);
        precedente = r->longueur;
        debut += r->longueur;
        // The count on the first bar of a multiple rest is spread over the bars it covers. A count
        // of 4 leaves 0 on its own record and puts 1 on the next three.
        if (silences > 0) {
            r->silencesMultiples = 1;
            silences--;
        } else if (r->silencesMultiples > 0) {
            silences = r->silencesMultiples - 1;
            r->silencesMultiples = 0;
        }
    }
}

// The score's bars, one per record (at most kMaxMesuresMusicXML), made in
// runs of records of equal length with a signature fitting that length.
Boolean CreeMesures(PartitionHdl partition, Handle mesures)
{
    int32_t n = NbRecords(mesures);
    if (n > kMaxMesuresMusicXML)
        n = kMaxMesuresMusicXML;
    // With no records, the score and the bars it already has are left as they are, and this still
    // counts as success.
    if (n <= 0)
        return true;
    // New bars are added after the old ones, which are deleted once the new ones stand. This count
    // says how many to remove from the front.
    const int16_t avant = (*partition)->nbMesures;
    // The signature each bar shows: the one the file wrote and that is in
    // force, even where the bar is shorter or longer (a pickup bar, the
    // last bar that completes it); its own length only when the file gave
    // no time signature up to it.
    std::vector<int32_t> affiche((size_t)n * 2, 0);
    int32_t longueurEnVigueur = 0, denominateurEnVigueur = 0;
    for (int32_t k = 0; k < n; k++) {
        const MesureMusicXML *r = Record(mesures, k);
        if (r->longueurSignature > 0) {
            longueurEnVigueur = r->longueurSignature;
            denominateurEnVigueur = r->denominateur;
        }
        // A pair of zeros in affiche means that the bar shows the signature worked out from its
        // own length. Only a bar that differs from the signature in force gets figures here: a
        // pickup of 40320 ticks in 4/4 has a quarter's length but shows 4/4.
        if (longueurEnVigueur > 0 && r->longueur != longueurEnVigueur) {
            SignatureMesure ecrite;
            CalculeSignatureDuree(longueurEnVigueur, (int16_t)denominateurEnVigueur, &ecrite);
            affiche[(size_t)k * 2] = ecrite.numerateurAffiche;
            affiche[(size_t)k * 2 + 1] = ecrite.denominateurAffiche;
        }
    }
    int32_t i = 0;
    while (i < n) {
        if (RapportProgressionAnnulee(i, 0))
            return false;
        const int32_t longueur = Record(mesures, i)->longueur;
        int32_t j = i + 1;
        // Bars join a run when both length and shown figures agree, so a stretch of equal bars
        // costs one insertion instead of one per bar. A pickup before full bars of 4/4 forms its
        // own run because its length differs.
        while (j < n && Record(mesures, j)->longueur == longueur && affiche[(size_t)j * 2] == affiche[(size_t)i * 2] &&
               affiche[(size_t)j * 2 + 1] == affiche[(size_t)i * 2 + 1])
            j++;
        RecSignature sig = {};
        CalculeSignatureDuree(longueur, Record(mesures, i)->denominateur, &sig.bloc);
        // Only the displayed figures are replaced. The rest of the block keeps what was worked out
        // from the true length.
        if (affiche[(size_t)i * 2] > 0) {
            sig.bloc.numerateurAffiche = (int16_t)affiche[(size_t)i * 2];
            sig.bloc.ajoutNumerateur = 0;
            sig.bloc.denominateurAffiche = (int16_t)affiche[(size_t)i * 2 + 1];
        }
        const int16_t ici = (*partition)->nbMesures;
        DecaleMesuresPartitionEtVues(partition, ici, (int16_t)(j - i), true, &sig);
        // The insertion's result is judged by the bar count. Fewer bars than asked for ends the
        // pass, and TraiteMesuresMusicXML then returns 0.
        if ((*partition)->nbMesures < ici + (j - i))
            return false;
        i = j;
    }
    // The bars the score had before go.
    if (avant > 0)
        SupprimeMesuresPartitionEtVues(partition, 0, avant);
    // Taken after the insertions and the deletion, which may move the table.
    EltMesure *t = (EltMesure *)*(*partition)->tablesMesures[0];
    for (int32_t k = 0; k < n && k < (*partition)->nbMesures; k++) {
        // The old bars are gone, so record k is bar k at this point. A cut made later inside a bar
        // can shift this, which is why page setup reads indexMesure again.
        Record(mesures, k)->indexMesure = k;
        if (Record(mesures, k)->implicite)
            t[k].nonComptee = 1;
        // A bar shows its signature where the signature it shows changes.
        const SignatureMesure &sk = t[k].signature;
        t[k].afficheSignature = (uint8_t)(k == 0 || sk.numerateurAffiche != t[k - 1].signature.numerateurAffiche ||
                                          sk.ajoutNumerateur != t[k - 1].signature.ajoutNumerateur ||
                                          sk.denominateurAffiche != t[k - 1].signature.denominateurAffiche);
    }
    RenumeroteMesures(partition);
    MarqueMiseAJourPartition(partition, kMajDebutsMesures | kMajLayout);
    // Bar starts are brought up to date now, since the events applied next find their bars by
    // time.
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    return true;
}

// Case is ignored. Null and unlisted styles give -1 and "none" gives 0; LitBarre places a mark for
// positive kinds only, so these leave the plain bar line.
int16_t GenreStyleBarre(const char *style)
{
    static const struct {
        const char *nom;
        int16_t genre;
    } kStyles[] = {{"heavy-light", 1}, {"light-heavy", 2}, {"light-light", 6}, {"heavy", 7},
                   {"heavy-heavy", 7}, {"dotted", 8},      {"dashed", 8},      {"none", 0}};
    for (const auto &s : kStyles)
        if (style && strcasecmp(style, s.nom) == 0)
            return s.genre;
    return -1;
}

// A bar mark of a kind on bar b, left or right side.
Renvoi *PoseMarqueMesure(PartitionHdl partition, int16_t genre, int32_t b, Boolean gauche)
{
    if (b < 0 || b >= (*partition)->nbMesures)
        return nullptr;
    const int16_t i = PlaceRenvoi(partition, genre, (int16_t)b, gauche, true);
    return i >= 0 ? GetRenvoi(partition, i) : nullptr;
}

void LitBarre(PartitionHdl partition, Handle mesures, const Evenement &ev)
{
    XMLNode *barre = ev.element;
    // A copy, so its values hold whatever the cuts below do to the handle.
    const MesureMusicXML r = *Record(mesures, ev.mesure);
    const char *lieu = XMLGetAttribute(barre, "location");
    int32_t b;
    Boolean gauche = true;
    if (lieu && strcmp(lieu, "right") == 0) {
        // A split record spans bars up to the start of the next record:
        // the last bar that starts before the record's end.
        const int64_t fin = (int64_t)r.debut + r.longueur;
        // Suppose a record of 161280 ticks was already cut at 80640. The search begins on its
        // first bar and steps to the second, which starts before the record's end, so the
        // right-hand mark lands on the true last bar.
        b = GetMesureAuTemps(partition, (uint32_t)r.debut);
        while (b >= 0 && b + 1 < (*partition)->nbMesures && (int64_t)GetDebutMesure(partition, b + 1) < fin)
            b++;
        gauche = false;
    } else if (lieu && strcmp(lieu, "left") == 0) {
        b = CoupeMesureAuTempsMusicXML(partition, mesures, r.debut);
    } else {
        // A bar line with no side, or a middle one, splits the bar at its own position. The mark
        // then sits on the left of the bar returned by the cut.
        b = CoupeMesureAuTempsMusicXML(partition, mesures, r.debut + ev.position);
    }
    if (b < 0)
        return;
    for (int32_t k = 0; k < barre->nbChildren; k++) {
        XMLNode *e = barre->children[k];
        if (strcmp(e->name, "bar-style") == 0) {
            const int16_t genre = GenreStyleBarre(XMLGetText(e));
            if (genre > 0)
                PoseMarqueMesure(partition, genre, b, gauche);
        } else if (strcmp(e->name, "segno") == 0) {
            PoseMarqueMesure(partition, 11, b, gauche);
        } else if (strcmp(e->name, "coda") == 0) {
            PoseMarqueMesure(partition, 12, b, gauche);
        } else if (strcmp(e->name, "ending") == 0) {
            const char *type = XMLGetAttribute(e, "type");
            if (type && strcmp(type, "start") == 0) {
                // Starts of endings and forward repeats go on the left of the bar, their ends on
                // the right, whichever side the bar line itself gave.
                Renvoi *m = PoseMarqueMesure(partition, 9, b, true);
                if (m) {
                    m->condition = 3;
                    DrapeauxFinaleMusicXML(XMLGetAttribute(e, "number"), m->passages);
                }
            } else if (type && (strcmp(type, "stop") == 0 || strcmp(type, "discontinue") == 0)) {
                Renvoi *m = PoseMarqueMesure(partition, 10, b, false);
                // A discontinued ending leaves its bracket open at the
                // right: its end writes no closing hook.
                if (m && strcmp(type, "discontinue") == 0)
                    m->texte[0] = 0;
            }
        } else if (strcmp(e->name, "repeat") == 0) {
            const char *sens = XMLGetAttribute(e, "direction");
            if (!sens || strcmp(sens, "forward") == 0) {
                PoseMarqueMesure(partition, 3, b, true);
            } else {
                Renvoi *m = PoseMarqueMesure(partition, 4, b, false);
                const char *fois = XMLGetAttribute(e, "times");
                // A missing "times" reads as 1 and leaves the mark as it was placed. With "3" the
                // count stored is 2.
                const int32_t n = EntierTexte(fois, 1);
                if (m && n > 1)
                    CompteRepriseMusicXML(n, &m->nombre, m->texte, sizeof m->texte);
            }
        }
    }
}

void AppliqueEvenements(DocumentModele *doc, PartitionHdl partition, Handle mesures, std::vector<Evenement> &evenements)
{
    // The list arrives part by part, but changes must be applied from left to right over the whole
    // score. Bar, position, part and then the element's ordinal decide, so events at one moment in
    // one part keep the ordinal's order.
    std::stable_sort(evenements.begin(), evenements.end(), [](const Evenement &a, const Evenement &b) {
        if (a.mesure != b.mesure)
            return a.mesure < b.mesure;
        if (a.position != b.position)
            return a.position < b.position;
        if (a.partie != b.partie)
            return a.partie < b.partie;
        return a.element->ordinal < b.element->ordinal;
    });
    const int32_t n = NbRecords(mesures);
    for (const Evenement &ev : evenements) {
        // Records past the bar limit have no bar to receive their events.
        if (ev.mesure >= n || ev.mesure >= kMaxMesuresMusicXML)
            continue;
        EvenementMesureMusicXML e = {ev.partie, ev.mesure, ev.position, ev.element};
        switch (ev.genre) {
        case kEvenementDirectionMusicXML:
            LitDirectionMusicXML(doc, mesures, &e, ev.divisions);
            break;
        case kEvenementAttributsMusicXML:
            LitAttributsMusicXML(partition, mesures, &e);
            break;
        case kEvenementAccordMusicXML:
            LitAccordMusicXML(doc, mesures, &e, ev.divisions);
            break;
        case kEvenementBasseChiffreeMusicXML: {
            // Figured bass is stored at an absolute time, so the record's start is added, in 64
            // bits, and a sum that does not fit is dropped.
            const int64_t t = (int64_t)Record(mesures, ev.mesure)->debut + ev.position;
            if (t >= 0 && t <= 0x7FFFFFFF)
                AjouteBasseChiffreeMusicXML(ev.element, ev.partie, (int32_t)t);
            break;
        }
        case kEvenementImpressionMusicXML:
            if (XMLGetAttribute(ev.element, "blank-page")) {
                if (ev.mesure == 0)
                    SetPagesReserveesMusicXML(EntierTexte(XMLGetAttribute(ev.element, "blank-page"), 0));
                else
                    SignaleIncoherenceMusicXML("Import of blank-page attribute not managed outside bar#1", nullptr);
            }
            LitImpressionMusicXML(ev.element, ev.mesure, ev.partie);
            break;
        case kEvenementSonMusicXML:
            // Only a sound at the very start sets the score's tempo. Values from 10 up to but not
            // including 1000 are taken, without their fraction: 120.7 gives 120.
            if (ev.mesure == 0 && ev.position == 0) {
                const float tempo = XMLGetAttributeFloat(ev.element, "tempo");
                if (tempo >= 10 && tempo < 1000)
                    (*partition)->tempo = (uint16_t)tempo;
            }
            break;
        case kEvenementBarreMusicXML:
            LitBarre(partition, mesures, ev);
            break;
        default:
            break;
        }
    }
}

} // namespace

int32_t LongueurMesureMusicXML(int32_t finNotes, int32_t longueurSignature, int32_t precedente)
{
    if (finNotes > 0) {
        // Rounds up to the grid, so a small shortfall in the notes does not leave an odd bar
        // length. An end at 40000 becomes 32 steps, or 40320 ticks, while an exact 161280 is 128
        // steps and stays.
        const int64_t r = ((int64_t)finNotes + kGrilleMesureMusicXML - 1) / kGrilleMesureMusicXML;
        const int64_t v = r * kGrilleMesureMusicXML;
        return v > 0x3FFFFFFF ? 0x3FFFFFFF : (int32_t)v;
    }
    if (longueurSignature > 0)
        return longueurSignature;
    if (precedente > 0)
        return precedente;
    return kRondeMusicXML;
}

void CompteRepriseMusicXML(int32_t fois, int16_t *nombre, char *texte, size_t taille)
{
    // The mark counts repeats after the first playing. Three times gives 2 with the text "x$P";
    // twice gives 1 and an empty text.
    const int32_t n = fois - 1 > 32767 ? 32767 : fois - 1;
    if (nombre)
        *nombre = (int16_t)n;
    if (texte && taille > 0) {
        if (n == 1)
            texte[0] = 0;
        else
            snprintf(texte, taille, "%s", "x$P");
    }
}

// Takes each run of digits as an ending number and skips other characters. The 16 flags are
// cleared first, so a null text leaves none set; numbers outside 1 to 15 are ignored, so "2,16"
// sets flag 1 alone.
void DrapeauxFinaleMusicXML(const char *numeros, uint8_t drapeaux[16])
{
    for (int k = 0; k < 16; k++)
        drapeaux[k] = 0;
    if (!numeros)
        return;
    const char *p = numeros;
    while (*p) {
        while (*p && (*p < '0' || *p > '9'))
            p++;
        if (!*p)
            break;
        long v = 0;
        while (*p >= '0' && *p <= '9') {
            // Further digits are read but no longer added once the value reaches six figures. A
            // very long number therefore cannot overflow and stays out of range.
            if (v < 100000)
                v = v * 10 + (*p - '0');
            p++;
        }
        if (v >= 1 && v <= 15)
            drapeaux[v - 1] = 1;
    }
}

// Needs the record table already built, since the ends are sized from it. The order is fixed: walk
// the parts, work out lengths, make the bars, apply the events, then the page setup.
uint8_t TraiteMesuresMusicXML(XMLDocument *arbre, DocumentModele *doc, Handle mesures)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!arbre || !partition || !mesures)
        return 0;
    // The first such element found settles the reserved pages, before the page setup that reads
    // them.
    for (int32_t i = 0; i < arbre->nbElements; i++)
        if (strcmp(arbre->elements[i]->name, "reserved-pages") == 0) {
            const int32_t v = EntierTexte(XMLGetText(arbre->elements[i]), 0);
            SetPagesReserveesMusicXML(v);
            break;
        }
    Squelette s;
    s.mesures = mesures;
    s.fins.assign((size_t)NbRecords(mesures), 0);
    uint32_t nbParties = 0;
    XMLNode **parties = XMLFindInDocument(arbre, "part-list/@score-part", &nbParties);
    // p counts the parts that are skipped too, so a part number is its place in the part list.
    for (uint32_t p = 0; p < nbParties; p++) {
        if (RapportProgressionAnnulee((int32_t)p, 0)) {
            XMLFreeNodeList(parties);
            return 0;
        }
        const char *id = XMLGetAttribute(parties[p], "id");
        if (!id)
            continue;
        char chemin[300];
        // An id too long for the buffer skips the part, as a truncated path could not name it
        // rightly.
        if (snprintf(chemin, sizeof chemin, "part<id=%s>/@measure", id) >= (int)sizeof chemin)
            continue;
        uint32_t nb = 0;
        XMLNode **liste = XMLFindInDocument(arbre, chemin, &nb);
        ParcourtPartie(&s, liste, nb, (int32_t)p);
        XMLFreeNodeList(liste);
    }
    XMLFreeNodeList(parties);
    // Must wait for the last part: a bar is as long as its longest part.
    CalculeLongueurs(&s);
    if (!CreeMesures(partition, mesures))
        return 0;
    // Stays on while events are applied, together with the open batch of marks. Both must be
    // closed again below, so do not return between the two calls.
    SetLongueursMesuresFixesMusicXML(true);
    DebutPoseRenvois(partition);
    AppliqueEvenements(doc, partition, mesures, s.evenements);
    FinPoseRenvois(partition);
    SetLongueursMesuresFixesMusicXML(false);
    LitCreditsMusicXML(doc, arbre);
    AppliqueMiseEnPageMusicXML(doc, mesures);
    AppliqueCreditsTitresMusicXML(doc);
    // Applied a second time because HautDePage subtracts the height of the title blocks, which the
    // credits step just before may have changed. Removing this call would leave the first system
    // placed by the earlier titles.
    AppliqueMiseEnPageMusicXML(doc, mesures);
    LitImagesMusicXML(doc, arbre);
    LitGraphiquesMusicXML(doc, arbre);
    RecalculeDerniereMesureRenvoi(partition);
    MarqueMiseAJourPartition(partition, kMajDebutsMesures | kMajLayout);
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    return 1;
}

// --- Inconsistencies ---------------------------------------------------------

namespace {
int32_t sNbIncoherences = 0;
char sDerniereIncoherence[128] = "";
} // namespace

void SignaleIncoherenceMusicXML(const char *message, XMLNode *element)
{
    (void)element;
    printf("MusicXML: %s\n", message ? message : "");
    sNbIncoherences++;
    // A message longer than 127 characters is cut in the stored copy, while the printed line has
    // it whole.
    snprintf(sDerniereIncoherence, sizeof sDerniereIncoherence, "%s", message ? message : "");
}

int32_t GetNbIncoherencesMusicXML(void) { return sNbIncoherences; }

// The text returned is the module's own buffer and changes with the next report or reset, so copy
// it to keep it.
const char *GetDerniereIncoherenceMusicXML(void) { return sDerniereIncoherence; }

void RemetIncoherencesMusicXML(void)
{
    sNbIncoherences = 0;
    sDerniereIncoherence[0] = 0;
}
