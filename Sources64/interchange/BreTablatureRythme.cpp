// ASCII guitar tablature import, second half: the neck, the rhythm fitted
// to the note columns, and the tablature staff with its notes, marks,
// repeats, line breaks, lyrics, instrument and layout.
#include "BreTablatureImport.h"

#include "AccordsPortee.h"
#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreDocumentModele.h"
#include "BreImportAjustement.h"
#include "BreLignesTexte.h"
#include "BreManches.h"
#include "BreOrdreJeu.h"
#include "BreSignauxDocument.h"
#include "BreSonsInstrument.h"
#include "BreTablature.h"
#include "BreReglagesAffichagePortee.h"
#include "InsertionMesures.h"
#include "MetriquesPortee.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "PreferencesGenerales.h"
#include "SASSINST.h"
#include "SINSTRUM.h"
#include "BreMetronome.h"
#include "TablesMesures.h"
#include "TeloStrings.h"
#include "TypesPortees.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

// Marks a reading that doesn't fit the bar. It lies far below the scores real readings get, which
// lose at most 50000 a note, so any reading that fits beats it.
const int32_t kInvalide = -999999999;
// Ticks in one beat. The signature set below is temps over 4, so a 4-beat bar holds 161280 ticks.
const int32_t kNoire = 40320;

// Scores one way of reading a bar's columns against a beat grid, leaving
// each note's position normalised for it.
int32_t NoteRythmeTablature(MesureTablature *m, int16_t temps, int32_t decalage, int32_t rognure, int32_t mode)
{
    const int32_t w = m->largeur;
    int32_t glissement = decalage, x = 0, precedente = 0;
    std::vector<int32_t> brut(m->notes.size());
    for (size_t i = 0; i < m->notes.size(); i++) {
        const NoteTablature &n = m->notes[i];
        // Mode 0 takes the columns as typed, less the lead-in. Modes 1 and 2 also take out the
        // width of the characters already passed, so that a two-digit fret does not push the later
        // notes to the right; mode 2 counts the technique signs too.
        if (mode == 0) {
            brut[i] = n.colonne - decalage;
        } else {
            // Notes of a chord share a column and must be adjacent in the list: the width is taken
            // out once, when the column changes, and x keeps the widest note of the chord. With
            // decalage 1 and one-character notes in columns 1 and 4, glissement goes from 1 to 2
            // and the notes read as 0 and 2.
            if (n.colonne != precedente) {
                if (precedente + x < n.colonne)
                    glissement += x;
                x = 0;
                precedente = n.colonne;
            }
            x = std::max<int32_t>(x, mode == 1 ? n.largeurCase : n.largeurCase + n.largeurTechnique);
            brut[i] = n.colonne - glissement;
        }
        // A note to the left of the lead-in rules this reading out.
        if (brut[i] < 0)
            return kInvalide;
    }
    // In modes 1 and 2 the last column's own width is taken out of the bar's length as well.
    const int32_t fin = mode == 0 ? decalage : glissement + x;
    const int32_t d = w - fin - rognure;
    if (d <= 0)
        return kInvalide;
    // A note may not stand in the last column kept once the end of the bar is trimmed.
    for (const NoteTablature &n : m->notes)
        if (n.colonne >= w - rognure - 1)
            return kInvalide;
    // t is the tolerance, 1/32 of a beat's share, and g0 one beat on the 0..10000 scale: 78 and
    // 2500 for four beats.
    const int32_t t = 10000 / (temps * 32), g0 = 10000 / temps;
    int32_t score = 0;
    for (size_t i = 0; i < m->notes.size(); i++) {
        const int32_t position = (int32_t)((int64_t)brut[i] * 10000 / d);
        m->notes[i].position = position;
        int32_t g = g0, poids = 100;
        for (;;) {
            // Adding t before the modulo accepts a note up to t early as well as late. For four
            // beats, position 1250 misses the beat (1328 % 2500) but meets the half beat (1328 %
            // 1250 = 78, under 156) and earns 25000.
            const int32_t r = (position + t) % g;
            if (r < 2 * t) {
                score += poids * 1000 + abs(r - t);
                break;
            }
            g /= 2;
            poids /= 4;
            if (g == 0)
                break;
            // Only the beat, its half and its quarter are tried, for 100000, 25000 and 6000
            // points. With four beats g then falls to 312, under the limit of 316, and the note
            // costs 50000.
            if (g <= 4 * t + 4) {
                score -= 50000;
                break;
            }
        }
    }
    return score;
}

// The bar's best reading for a beat count, applied; kInvalide when none.
int32_t MeilleurRythme(MesureTablature *m, int16_t temps)
{
    // The bar must have at least one note. When the first note is in columns 0 to 2 the lead-in
    // starts there, since a smaller one would leave the note off the start of the bar.
    const int32_t depart = m->notes[0].colonne < 3 ? m->notes[0].colonne : 0;
    int32_t meilleur = kInvalide, bd = -1, br = 0, bm = 0;
    for (int32_t d = depart; d <= 3; d++)
        for (int32_t r = -1; r <= 1; r++)
            for (int32_t mode = 0; mode <= 2; mode++) {
                const int32_t s = NoteRythmeTablature(m, temps, d, r, mode);
                // The strict comparison keeps the first of equal readings, so the smaller lead-in
                // wins, then the smaller trim, then the plainer mode.
                if (s > meilleur) {
                    meilleur = s;
                    bd = d;
                    br = r;
                    bm = mode;
                }
            }
    if (bd >= 0) {
        // Each trial overwrites the positions, so the winner is run again to leave its own in the
        // notes.
        NoteRythmeTablature(m, temps, bd, br, bm);
    } else {
        // No reading fits: the notes keep the order and spread of their
        // columns over the bar.
        for (NoteTablature &n : m->notes)
            n.position = m->largeur > 0 ? (int32_t)((int64_t)n.colonne * 10000 / m->largeur) : 0;
    }
    return meilleur;
}

// The longest duration in the list that fits the gap: 50000 gives 40320. Gaps of 120960 or more
// are cut to that value, and gaps under 5040, zero included, still give 5040.
int32_t DureeDepuisEcart(int32_t ecart)
{
    static const int32_t kDurees[] = {80640, 60480, 40320, 30240, 20160, 15120, 10080, 5040};
    if (ecart > 120959)
        return 120960;
    for (int32_t d : kDurees)
        if (d <= ecart)
            return d;
    return 5040;
}

// Inserts one note at an absolute time, with its string and fret, then adds its technique marks.
// Returns the element's index, or the negative result of a failed insertion, in which case no mark
// is added.
int32_t InsereNoteTablature(PorteeHdl portee, const NoteTablature *n, int16_t hauteur, uint32_t temps, uint32_t duree)
{
    EltPortee e;
    InitElement(&e, (int8_t)hauteur, duree);
    SetCordeCaseElement(&e, (uint8_t)n->corde, (uint8_t)n->cas);
    const int32_t i = InsereNote(portee, &e, temps, false);
    if (i < 0)
        return i;
    // The entries of kOrdreMarquesTablature are used as technique numbers: each one indexes both
    // the note's flags and the mark kinds, and their sequence sets the order in which marks are
    // added.
    for (uint8_t t : kOrdreMarquesTablature)
        if (n->techniques[t])
            AjouteMarqueElement(portee, i, kGenreMarqueTechnique[t], 0, 0, 0, false);
    return i;
}

// Times of the notes of a bar from their positions.
void PlaceTempsMesure(MesureTablature *m, int16_t temps)
{
    const int32_t l = temps * kNoire;
    std::vector<int32_t> positions;
    // entree links each note to its distinct position, so the notes of a chord all get the same
    // time. This relies on equal positions being adjacent.
    std::vector<size_t> entree(m->notes.size());
    for (size_t i = 0; i < m->notes.size(); i++) {
        if (i == 0 || m->notes[i].position != m->notes[i - 1].position)
            positions.push_back(m->notes[i].position);
        entree[i] = positions.size() - 1;
    }
    const size_t k = positions.size();
    // The grid gets finer with the number of distinct positions: 40320 for one, 20160 from two,
    // 10080 from four and 5040 from eight on.
    int32_t g = kNoire;
    for (size_t d = 2; d <= k && g > 5040; d *= 2)
        g /= 2;
    // The same grid step on the position scale, 625 for a step of 10080 in four beats; at least 1,
    // as it divides below.
    const int32_t s = std::max<int32_t>(1, MulDivArrondi(g, 10000 / temps, kNoire));
    std::vector<int32_t> t(k, -1);
    int32_t dernierQ = -1;
    for (size_t i = 0; i < k; i++) {
        const int32_t q = (positions[i] + s / 4) / s;
        // A position is anchored only within a quarter step of a grid line that is neither already
        // taken nor the closing bar line. With s = 625, position 1300 gives q = 2 and time 20160,
        // while 1500 is 250 away and waits for the next pass.
        if (q != dernierQ && g * q != l && abs(s * q - positions[i]) <= s / 4) {
            t[i] = g * q;
            dernierQ = q;
        }
    }
    for (size_t i = 0; i < k;) {
        if (t[i] >= 0) {
            i++;
            continue;
        }
        // Each run of positions left without a time is spread evenly between its neighbours. The
        // left one always has a time by now, because runs are filled from left to right; the bar's
        // start and end serve where there is no neighbour.
        size_t j = i;
        while (j < k && t[j] < 0)
            j++;
        const int32_t gauche = i == 0 ? 0 : t[i - 1];
        const int32_t droite = j < k ? t[j] : l;
        const int32_t ecart = std::max<int32_t>(0, droite - gauche);
        // u is the number of equal parts the gap is cut into: the gap's grid steps with the
        // factors of two removed, then doubled until there are more parts than notes. One note in
        // a gap of 40320 with g = 10080 gives 4, then 1, then 2, and lands in the middle; a gap of
        // 30240 stays in three parts.
        int32_t u = ecart / g;
        while (u > 0 && u % 2 == 0)
            u /= 2;
        if (u <= 0)
            u = 1;
        while (u < (int32_t)(j - i) + 1)
            u *= 2;
        for (size_t e = i; e < j; e++)
            t[e] = gauche + (int32_t)(e - i + 1) * (ecart / u);
        i = j;
    }
    // From here on position holds ticks from the start of the bar, no longer the 0..10000 scale.
    for (size_t i = 0; i < m->notes.size(); i++)
        m->notes[i].position = t[entree[i]];
}

// Strings named in the text but matching no neck: the names carry no
// octave, so the lowest string takes the octave of the lowest string of a
// neck with as many strings (the pitch of its class nearest to it), and
// every string above sounds above the one below it.
void EtageCordesNommees(LectureTablature *l)
{
    const int16_t n = l->nbCordes;
    if (n <= 0 || n > kNbMaxCordesTexte)
        return;
    // The last index is the lowest string, so the reference is that string's pitch on the first
    // neck with the same string count, or 40 when there is none.
    int16_t reference = -1;
    for (int16_t i = 0; i < GetNbManches() && reference < 0; i++) {
        const MancheGuitare *m = GetManche(i);
        if (m && m->stringCount == n)
            reference = m->strings[n - 1].pitch;
    }
    if (reference < 0)
        reference = 40;
    int16_t dessous = -1;
    for (int16_t k = (int16_t)(n - 1); k >= 0; k--) {
        // A string without a pitch stays negative and is passed over: it does not serve as the
        // floor for the string above.
        if (l->accord[k] < 0)
            continue;
        const int16_t classe = (int16_t)(l->accord[k] % 12);
        int16_t h;
        if (dessous < 0) {
            // Takes the highest pitch of the class at or below the reference, then moves up an
            // octave if that is more than 6 away. With reference 40, class 2 gives 38, while class
            // 7 gives 31 and then 43.
            h = (int16_t)(reference - ((reference - classe) % 12 + 12) % 12);
            if (reference - h > 6)
                h = (int16_t)(h + 12);
        } else {
            // The lowest pitch of the class strictly above the string below: over 38, class 9
            // gives 45, and class 2 again gives 50, a full octave higher.
            h = (int16_t)(dessous + 1 + ((classe - (dessous + 1)) % 12 + 12) % 12);
        }
        while (h > 127)
            h = (int16_t)(h - 12);
        l->accord[k] = h;
        dessous = h;
    }
}

// Chooses the neck by the "Neck" line if its name and string count match, otherwise by the tuning
// read, and fills in the staff's strings and name. It also settles l->accord, from which the note
// pitches are computed, so it must run before any note is inserted. indexManche ends at -1 when no
// neck is used.
void ResoutManche(LectureTablature *l, TablaturePortee *t, char *nom, size_t taille, int16_t *indexManche)
{
    const int16_t n = l->nbCordes;
    int32_t id = kMancheDefautAccordage;
    char valeur[kTailleValeurEnteteTablature];
    if (LitEnteteTablature(l, "Neck", valeur))
        for (int16_t i = 0; i < GetNbManches(); i++) {
            const MancheGuitare *m = GetManche(i);
            char nomManche[kTailleNomManche + 1];
            snprintf(nomManche, sizeof nomManche, "%s", m->nameFR);
            strstrip(nomManche);
            if (m->stringCount == n && strcasecmp(nomManche, valeur) == 0) {
                id = m->id;
                break;
            }
        }
    if (id < 0 || id == kMancheDefautAccordage)
        id = ChercheMancheAccordage(n, l->accord);
    *indexManche = id == kMancheDefautAccordage ? -1 : ChercheManche(id);
    const MancheGuitare *m = GetManche(*indexManche);
    if (m && m->stringCount == n) {
        // The neck's pitches replace those read from the text, so notes sound in the octaves of
        // the neck.
        for (int16_t k = 0; k < n; k++)
            l->accord[k] = m->strings[k].pitch;
        CopieMancheTablature(*indexManche, t);
        // The staff is named in the interface's language; the file's
        // "Neck" line keeps naming the neck by its French name.
        snprintf(nom, taille, "%s", NomLangueManche(m));
        strstrip(nom);
    } else {
        *indexManche = -1;
        if (l->cordesNommees)
            EtageCordesNommees(l);
        snprintf(nom, taille, "Custom");
        t->idManche = kMancheDefautAccordage;
    }
    t->nbCordes = n;
    for (int16_t k = 0; k < n; k++) {
        // An unknown string is written as 0 in the staff but stays negative in accord, which is
        // what makes the note loops skip its notes.
        t->cordes[k].hauteur = (uint16_t)(l->accord[k] < 0 ? 0 : l->accord[k]);
        if (!m)
            t->cordes[k].nbCases = 24;
    }
}

// Attaches lyrics to bars. Lines that begin with ">" between a system's strings and the next
// system are cut at each bar's columns, so the words must stand under the bar they belong to.
void LitParoles(LectureTablature *l, PorteeHdl portee)
{
    for (size_t b = 0; b < l->mesures.size(); b++) {
        const MesureTablature &m = l->mesures[b];
        const int32_t debut = m.premiereLigne + l->nbCordes;
        int32_t fin = l->nbLignes;
        // The first later start found ends the search, which relies on the systems being listed
        // from top to bottom.
        for (int16_t s : l->systemes)
            if (s > m.premiereLigne) {
                fin = s;
                break;
            }
        for (int32_t ligne = debut; ligne < fin; ligne++) {
            if (CarTablature(l, ligne, 0) != '>')
                continue;
            std::string texte;
            for (int32_t c = m.colonne; c < m.colonne + m.largeur; c++) {
                const char ch = CarTablature(l, ligne, c);
                // Stops at the end of the line, where CarTablature gives 0, or at a control
                // character. The unsigned cast keeps bytes above 127, such as accented letters, in
                // the text.
                if ((unsigned char)ch < 32)
                    break;
                texte += ch;
            }
            while (!texte.empty() && texte.back() == ' ')
                texte.pop_back();
            while (!texte.empty() && texte.front() == ' ')
                texte.erase(texte.begin());
            if (texte.empty())
                continue;
            if (!(*portee)->ligneParolesPresente)
                MiseAJourParolesPortee(portee, 1);
            // The row number is the distance below the strings, so lines without ">" count too:
            // lyrics on the second line down go to row 1.
            SetTexteElementPortee(portee, (int16_t)b, (int16_t)(ligne - debut), 1, texte.c_str(), nullptr);
        }
    }
}

} // namespace

// Replaces all staves of the current score, creating a score if there is none, with one tablature
// staff built from the text. The neck comes first because it fixes the pitches, then the notes,
// the instrument, the chord names, the lyrics and the layout. The old staves are gone even when it
// returns false after that step.
Boolean ConstruitPorteeTablature(DocumentModele *doc, LectureTablature *l)
{
    if (!doc->partitionCourante)
        NouvellePartition(doc);
    PartitionHdl partition = doc->partitionCourante;
    if (!partition)
        return false;
    SupprimeToutesPortees(partition);
    PorteeHdl portee = CreePortee(partition, kPorteeTablature, l->basse ? 2 : 1, false);
    if (!portee)
        return false;
    TablaturePorteeHdl th = GetTablaturePortee(portee);
    if (!th)
        return false;
    (*th)->options = 0;
    (*th)->afficheTAB = 1;
    (*partition)->tempo = 120;
    (*partition)->tempoFraction = 0;

    char nom[256];
    int16_t indexManche = -1;
    ResoutManche(l, *th, nom, sizeof nom, &indexManche);
    snprintf((*portee)->nom, sizeof (*portee)->nom, "%s", nom);

    Boolean auMoinsUneNote = false;
    for (const MesureTablature &m : l->mesures)
        auMoinsUneNote = auMoinsUneNote || !m.notes.empty();

    // Up to 16 columns the bars are kept and a rhythm is fitted to them. Beyond that the notes run
    // on at a fixed pace, without the text's bar lines, repeats or line breaks.
    if (l->maxColonnes <= 16) {
        int64_t totaux[2] = {0, 0};
        for (int16_t temps = 3; temps <= 4; temps++)
            for (MesureTablature &m : l->mesures)
                if (!m.notes.empty()) {
                    const int32_t s = MeilleurRythme(&m, temps);
                    if (s > kInvalide)
                        totaux[temps - 3] += s;
                }
        // One beat count serves the whole piece, the one with the higher total over all bars. A
        // tie gives 3, as when no bar has a reading that fits.
        const int16_t temps = totaux[1] > totaux[0] ? 4 : 3;
        l->temps = temps;
        const uint32_t longueur = (uint32_t)temps * kNoire;
        for (size_t b = 0; b < l->mesures.size(); b++) {
            MesureTablature &m = l->mesures[b];
            if (m.notes.empty())
                continue;
            // The trials left the positions of the four-beat reading, so the chosen one is applied
            // again before positions become ticks.
            MeilleurRythme(&m, temps);
            PlaceTempsMesure(&m, temps);
            for (const NoteTablature &n : m.notes) {
                // A note lasts until the next later time in its bar, or to the bar's end, so chord
                // notes get equal lengths. In four beats, notes at 0 and 40320 have gaps of 40320
                // and 120960.
                int32_t prochain = (int32_t)longueur;
                for (const NoteTablature &o : m.notes)
                    if (o.position > n.position && o.position < prochain)
                        prochain = o.position;
                const int16_t hauteur = (int16_t)(l->accord[n.corde] + n.cas);
                if (l->accord[n.corde] < 0 || hauteur > 127)
                    continue;
                // The bar's index gives its start, so a bar without notes still takes up its full
                // length.
                InsereNoteTablature(portee, &n, hauteur, (uint32_t)b * longueur + (uint32_t)n.position,
                                    (uint32_t)DureeDepuisEcart(prochain - n.position));
            }
        }
        SetSignaturePartition(partition, temps, 4);
        for (const MesureTablature &m : l->mesures)
            for (const Renvoi &r : m.marques)
                if (GetCategorieRenvoi(&r) != -1) {
                    const int16_t i = NouveauRenvoi(partition);
                    if (i >= 0)
                        *GetRenvoi(partition, i) = r;
                }
        RecalculeDerniereMesureRenvoi(partition);
        FinChangementPartition(partition, 1);
        ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
        // The bar table is read only after the update above has run, and the bound on nbMesures
        // leaves out text bars the score does not have.
        for (size_t b = 0; b < l->mesures.size(); b++)
            if (l->mesures[b].finLigne && (int32_t)b < (*partition)->nbMesures && (*partition)->tablesMesures[0])
                ((EltMesure *)*(*partition)->tablesMesures[0])[b].optionsBarre[0] = 1;
        if (!auMoinsUneNote)
            return false;
    } else {
        uint32_t temps = 0;
        int32_t colonne = -1;
        Boolean premiere = true;
        for (const MesureTablature &m : l->mesures)
            for (const NoteTablature &n : m.notes) {
                // Notes of one column share a time; each change of column moves on by 20160, even
                // when the note before was dropped for its pitch.
                if (!premiere && n.colonne != colonne)
                    temps += 20160;
                premiere = false;
                colonne = n.colonne;
                const int16_t hauteur = (int16_t)(l->accord[n.corde] + n.cas);
                if (l->accord[n.corde] >= 0 && hauteur <= 127)
                    InsereNoteTablature(portee, &n, hauteur, temps, 20160);
            }
        FinChangementPartition(partition, 1);
    }

    // The instrument, named after the neck.
    const int16_t slot = AlloueInstrument(partition);
    if (slot >= 0 && slot < (*partition)->nbInstruments) {
        (*portee)->indexInstrument = slot;
        char court[kLongueurNomInstrument];
        const size_t n = std::min(strlen(nom), sizeof court - 1);
        memcpy(court, nom, n);
        court[n] = 0;
        SetNomInstrument(partition, slot, court);
        Instrument &ins = (*partition)->instruments[slot];
        ins.sortie = TELO_FOURCC('m', 'i', 'd', 'i');
        // The bass flag is tested before the string count, so a four-string bass takes 3200 and
        // not 10500. The number must be set before the bank is computed from the instrument.
        ins.numeroSon = l->nbCordes == 5 || l->basse ? 3200 : l->nbCordes <= 4 ? 10500 : 2400;
        CalculeBanqueMidiInstrument(&ins);
        // The necks give the strings' sounding pitches, and the notes are
        // the strings' pitches plus their frets: they sound as they stand.
        ins.transposition = 0;
    }
    // The chord-name line: names from the notes, with the neck's fretboard
    // diagrams when the neck is known.
    ReglagesAffichagePortee accords;
    LitReglagesAffichagePortee(portee, &accords);
    accords.ligneAccords = 1;
    accords.accordsAutomatiques = 1;
    accords.afficheDiagrammes = Prefs.ShowChordsOnTab ? 1 : 0;
    if (indexManche >= 0) {
        accords.diagrammesManche = 1;
        accords.mancheDiagrammes = GetManche(indexManche)->id;
        accords.modeDiagrammes = 0;
    }
    accords.styleDiagrammes = 3;
    accords.nombreDiagrammes = 1;
    EcritReglagesAffichagePortee(portee, &accords);
    ResetNomsAccordsGeneres(portee);
    EcritNomsAccordsPortee(partition, portee);
    // Diagrams are worth showing only when the neck fingers enough of the
    // chords: fewer found than half of those not found turns them off.
    ReglagesAccordsPortee noms;
    GetReglagesAccordsPortee(portee, &noms);
    // Testing nbAccordsInconnus first avoids a division by zero. With 8 not found, 3 found gives
    // 0.375 and turns the diagrams off, while 4 gives 0.5 and keeps them.
    if (accords.diagrammesManche && noms.nbAccordsInconnus > 0 &&
        (float)noms.nbAccordsTrouves / (float)noms.nbAccordsInconnus < 0.5f) {
        LitReglagesAffichagePortee(portee, &accords);
        accords.diagrammesManche = 0;
        EcritReglagesAffichagePortee(portee, &accords);
    }
    ResetNomsAccordsGeneres(portee);
    RecalculeSequenceMesures(partition, 0);

    LitParoles(l, portee);
    // Read after the lyrics are placed, since LitParoles is what turns the lyric line on, and the
    // staff height depends on it.
    const Boolean paroles = (*portee)->ligneParolesPresente;
    int16_t base = l->nbCordes == 6 ? 85 : 125;
    if (indexManche < 0)
        base = l->nbCordes == 6 ? 60 : 100;
    SetEspacementPortee(portee, Prefs.ShowChordsOnTab ? 8 : 60);
    if (Prefs.ShowChordsOnTab)
        base = (int16_t)(base + 48);
    // The lines' offset first: the height is raised to what the lines
    // below that offset need.
    th = GetTablaturePortee(portee);
    if (th)
        SetEspacementTablature(portee, (int16_t)(base - (int16_t)(*th)->espacement));
    if (Prefs.ShowChordsOnTab)
        SetHauteurPortee(portee, paroles ? 308 : 128);
    else
        SetHauteurPortee(portee, paroles ? 260 : 80);

    char valeur[kTailleValeurEnteteTablature];
    short tempo = 0;
    // Only the leading integer is read, so "90 bpm" gives 90. A missing, unreadable or
    // out-of-range value leaves the 120 set above.
    if (LitEnteteTablature(l, "Tempo", valeur) && sscanf(valeur, "%hd", &tempo) == 1 && tempo >= 11 && tempo <= 249)
        (*partition)->tempo = (uint16_t)tempo;

    AjusteLargeursMesures(partition, 500, 3000);
    SignaleMiseEnPagePerimee(doc);
    AjouteInstrumentMetronome(partition);
    // As the other imports do: a MIDI instrument whose port has no device
    // plays through a configured one (or the synthesiser), not into nothing.
    VerifieSortiesInstruments(doc, true);
    MarqueMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures);
    FinChangementPartition(partition, 1);
    return true;
}
