// Syllables of a sung staff into singer units.
#include "BreChantPortee.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreAlertes.h"
#include "BreCaracteresParoles.h"
#include "BreChantLecture.h"
#include "CantolinPhrases.h"
#include "BreDivers.h"
#include "BreNuances.h"
#include "BreOrdreJeu.h"
#include "BrePlayKit.h"
#include "BreSyllabes.h"
#include "TempoMaps.h"
#include "TempsElements.h"
#include "BreEnveloppes.h"
#include "BreLiaison.h"
#include "BreLois.h"
#include "BreParoles.h"
#include "CantolinLangues.h"
#include "CantolinRessources.h"
#include "CantolinFaSoLa.h"
#include "CantolinVoixFichier.h"
#include "EffetsMarques.h"
#include "EncodedStrings.h"
#include "Memory.h"
#include "ModeleLangues.h"
#include "ParamVoix.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "TonalitesCles.h"
#include "TypesPortees.h"
#include "UnicodeCase.h"

#include <stdio.h>
#include <string.h>

#include <strings.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

enum {
    kTexteMax = kTailleTexteNoteChantee - 1, // 127 characters
    kChaineSyllabeLongue = 2,
    // Shortest length asked for a link, curve or trill part. A part can still come out shorter
    // when less than this is left of the note.
    kPartMin = 20, // ms
};

// Whether the last text cleaned by AjouteNoteChantee ended on a separator. It outlives the call:
// when false, the next text gets a space in front unless it opens with a separator, so that two
// words do not run together. ExtraitSyllabesChant sets it to true before a new staff.
Boolean sSeparateur = true;

Boolean EstSeparateur(UniChar c) { return c < 128 && IsSeparateurSyllabe((char)c); }

size_t Longueur(const UniChar *t)
{
    size_t n = 0;
    while (t[n])
        n++;
    return n;
}

// Base letter of an accented Latin-1 letter: 0xC9 gives E. The table has one character for each
// code from 0xC0 to 0xFF; its "*" and "/" mark the multiplication and division signs, which are
// returned unchanged. Codes outside that range pass through.
UniChar SansAccent(UniChar c)
{
    static const char kBase[] = "AAAAAAACEEEEIIIIDNOOOOO*OUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty";
    if (c >= 0xC0 && c <= 0xFF) {
        const char b = kBase[c - 0xC0];
        return b == '*' || b == '/' ? c : (UniChar)b;
    }
    return c;
}

UniChar Majuscule(UniChar c) { return (UniChar)UnicodeCharMajuscule(c); }

// The language's own alphabet decides when it has one. Otherwise the Latin ranges do, without the
// multiplication and division signs that lie among the accented letters.
Boolean EstLettre(uint16_t langue, UniChar c)
{
    const UniChar *alphabet = GetAlphabetLangue(langue);
    if (alphabet && alphabet[0])
        return EstLettreLangue(langue, c);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
           c == 0xDF;
}

std::vector<UniChar> EnUnites(const char *utf8)
{
    std::vector<UniChar> u;
    const int32_t n = (int32_t)strlen(utf8);
    for (int32_t i = 0; i < n;) {
        UniChar c = 0;
        const int32_t pris = UTFCharToUnicode(utf8 + i, &c, n - i);
        // A byte the converter cannot take still moves the index by one, so damaged text cannot
        // stall the loop; a unit is pushed for it too.
        i += pris > 0 ? pris : 1;
        u.push_back(c);
    }
    return u;
}

// The language whose declared name the command text starts with; the last
// in language order wins. `langue` is kept when none matches.
void ChoisitLangueChant(const std::vector<UniChar> &commande, int16_t *langue)
{
    const int32_t nb = GetNbLangues();
    for (int32_t i = 0; i < nb; i++) {
        const Langue *l = GetLangueIndex(i);
        if (!l)
            continue;
        for (int k = 0; k < kNbTextesLangue; k++) {
            const std::vector<UniChar> noms = EnUnites(l->noms[k]);
            size_t debut = 0;
            // Runs one step past the end, so that the last name of the comma-separated list is
            // compared although no comma follows it.
            for (size_t j = 0; j <= noms.size(); j++) {
                if (j < noms.size() && noms[j] != ',')
                    continue;
                const size_t n = j - debut;
                Boolean ok = n > 0 && commande.size() >= n;
                // Compares the start of the command with the name regardless of case. Accents are
                // removed from the declared name, so "Français" is matched by a command beginning
                // with "francais". Text after the name does not matter.
                for (size_t m = 0; ok && m < n; m++)
                    ok = Majuscule(commande[m]) == Majuscule(SansAccent(noms[debut + m]));
                if (ok)
                    *langue = (int16_t)l->numero;
                debut = j + 1;
            }
        }
    }
}

// What Nettoie gets out of one syllable: the text to sing, the phonemes given or spelled out for
// it, and the choir number. coupure becomes 1 when a choir command was met.
struct Nettoyage {
    std::vector<UniChar> sortie;
    std::string phonemes;
    int16_t choeur = 0;
    int16_t coupure = 0;
};

// Appends until the string holds 127 characters and drops the rest.
void AjoutePhonemes(std::string &phonemes, const char *texte)
{
    for (const char *p = texte; *p && phonemes.size() < kTexteMax; p++)
        phonemes += *p;
}

// Cleans a syllable in one pass and carries out its bracket commands. *langue is read and written:
// a "[!" command changes it for the letters that follow and, through the caller, for the later
// syllables. The options are read once on entry, so such a change does not affect how "^" is
// treated in this syllable. `dernier` is the last character written, which the space and hyphen
// rules look at.
void Nettoie(const UniChar *texte, size_t n, int16_t *langue, Nettoyage &r)
{
    std::vector<UniChar> &s = r.sortie;
    UniChar dernier = 0;
    long marque = -1;
    const uint16_t options = GetOptionsLangue((uint16_t)*langue);
    auto ecrit = [&](UniChar c) {
        s.push_back(c);
        dernier = c;
    };
    for (size_t i = 0; i < n; i++) {
        const UniChar c = texte[i];
        if (c == ' ') {
            // Merges a space into the one before it, including one written for a digit or a sign:
            // "la1 b" puts a single space between the two words.
            if (dernier != ' ')
                ecrit(' ');
        } else if (c == '*' || c == '_' || (c >= '0' && c <= '9')) {
            ecrit(' ');
        } else if (c == '^') {
            ecrit((options & 1) ? '^' : ' ');
        } else if (c == ']') {
            // Remembers where a bracketed text ended in the output. The next bracketed text cuts
            // the output back to this point, so "foo[la]ter[mi]" becomes "lami": "la" replaces
            // "foo", and "mi" replaces "ter".
            marque = (long)s.size();
        } else if (c == '[') {
            size_t j = i + 1;
            if (j < n && texte[j] == '$')
                j++;
            std::vector<UniChar> commande;
            // Looks ahead to the closing bracket without moving i. The command branches then set i
            // to the bracket, which the loop steps over without recording a mark. An unclosed
            // bracket takes the rest of the text.
            size_t fin = j;
            while (fin < n && texte[fin] != ']')
                commande.push_back(texte[fin++]);
            const UniChar premier = commande.empty() ? 0 : commande[0];
            std::string ascii;
            for (UniChar u : commande)
                ascii += u < 128 ? (char)u : '?';
            if (premier == '!') {
                ChoisitLangueChant(std::vector<UniChar>(commande.begin() + 1, commande.end()), langue);
                i = fin;
            } else if (strncasecmp(ascii.c_str(), "choir:", 6) == 0) {
                short choeur = 0;
                if (sscanf(ascii.c_str() + 6, "%hd", &choeur) == 1)
                    r.choeur = choeur;
                // The choir command requests the break even when its number cannot be read; the
                // choir number then stays at 0.
                r.coupure = 1;
                i = fin;
            } else if (premier == '#') {
                // One byte a character, at most 127.
                r.phonemes.clear();
                for (size_t m = 1; m < commande.size() && r.phonemes.size() < kTexteMax; m++)
                    r.phonemes += (char)commande[m];
                i = fin;
            } else if (premier == '%') {
                i = fin;
            } else {
                // A bracketed text replaces what the syllable said before it.
                s.resize(marque >= 0 && (size_t)marque <= s.size() ? (size_t)marque : 0);
                dernier = s.empty() ? 0 : s.back();
                r.phonemes.clear();
                // Steps back to just before the bracket's contents, so the loop goes on to clean
                // them like ordinary text, spelling lone letters and treating signs as usual.
                i = j - 1;
            }
        } else if (c == '-') {
            // A hyphen right after one of these signs is swallowed. The last character is then
            // forgotten, so a second hyphen is kept: "la,--" gives "la,-".
            if (dernier && dernier < 128 && strchr("!$+,.:;?", (char)dernier))
                dernier = 0;
            else
                ecrit('-');
        } else if (c == 0x152 || c == 0x153) {
            // The oe ligature is written as two lower-case letters, whichever case it had.
            ecrit('o');
            ecrit('e');
        } else {
            const Boolean lettre = EstLettre((uint16_t)*langue, c);
            const UniChar suivant = i + 1 < n ? texte[i + 1] : 0;
            // A letter standing alone: no letter before it, and no letter, apostrophe, hyphen or
            // caret after it. Such a letter is pronounced by its name when the language has a
            // spelling for it, looked up first as written and then as a capital.
            const Boolean seule = lettre && !(suivant && (EstLettre((uint16_t)*langue, suivant) || suivant == '\'' ||
                                                          suivant == '-' || suivant == '^')) &&
                                  !(i > 0 && EstLettre((uint16_t)*langue, texte[i - 1]));
            char epele[kTailleTexteNoteChantee] = "";
            if (seule && (CopieLettreSolo(c, (uint16_t)*langue, epele, sizeof epele) ||
                          CopieLettreSolo(Majuscule(c), (uint16_t)*langue, epele, sizeof epele))) {
                AjoutePhonemes(r.phonemes, epele);
                // The whole output so far is replaced by "@", the mark for a unit whose sound
                // comes from its phonemes. Characters read later are still appended after it.
                s.assign(1, '@');
                dernier = '@';
            } else
                ecrit(c);
        }
    }
}

Boolean TexteEst(const UniChar *t, const char *ascii)
{
    size_t i = 0;
    for (; ascii[i]; i++)
        if (t[i] != (UniChar)(uint8_t)ascii[i])
            return false;
    return t[i] == 0;
}

// Copies at most 127 characters and always ends the text with 0, which the 128-character field
// needs.
void CopieTexte(UniChar *destination, const std::vector<UniChar> &source)
{
    const size_t n = source.size() < kTexteMax ? source.size() : (size_t)kTexteMax;
    for (size_t i = 0; i < n; i++)
        destination[i] = source[i];
    destination[n] = 0;
}

void MetTexte(NoteChantee &u, const char *ascii)
{
    size_t i = 0;
    for (; ascii[i] && i < kTexteMax; i++)
        u.texte[i] = (UniChar)(uint8_t)ascii[i];
    u.texte[i] = 0;
}

Boolean Ajoute(Handle liste, const NoteChantee &u)
{
    return TeloAppendPtrToHandle(&u, liste, (Size)sizeof u);
}

// The pointer leads into the list's relocatable block. It is good until the next append, which can
// move the block, and must be fetched again after that.
NoteChantee *Derniere(Handle liste)
{
    const int32_t n = GetNbNotesChantees(liste);
    return n > 0 ? (NoteChantee *)*liste + (n - 1) : nullptr;
}

// Null for an index outside the staff, which lets callers ask for a neighbour such as note - 1 and
// rely on the result for the boundary test.
const EltPortee *Element(PorteeHdl portee, int32_t i)
{
    if (!portee || !(*portee)->elements || i < 0 || i >= (*portee)->nbElements)
        return nullptr;
    return (const EltPortee *)*(*portee)->elements + i;
}

// Appends the unit, then makes the next one continue it.
struct Parts {
    Handle liste;
    NoteChantee u;
    uint32_t reste;
    void Part(uint32_t duree, int16_t decalage, int16_t glissement)
    {
        if (reste == 0)
            return;
        // Parts never add up to more than the note: a part longer than what is left is cut to it,
        // and once nothing is left further calls do nothing. A 500 ms note asked for 100 and then
        // 600 gives units of 100 and 400.
        if (duree > reste)
            duree = reste;
        u.duree = duree;
        u.decalage = decalage;
        u.glissement = glissement;
        Ajoute(liste, u);
        reste -= duree;
        u.debut += duree;
        // The following parts carry "*" and no phonemes: they hold the syllable at another pitch
        // and do not say it again.
        MetTexte(u, "*");
        u.phonemes[0] = 0;
    }
};

// Shapes the three velocities of the unit's first note by percentages. l1 and l2 are the
// envelope's two lengths, compared with 75% of the note counted in steps of 10 ms: an 800 ms note
// gives a threshold of 60. Whether a length is zero, short or long selects how the percentages are
// spread over the three values.
void AppliqueEnveloppe(NoteChantee &u, const AttributsElement &a)
{
    const int32_t l1 = a.parametresD[0], l2 = a.parametresD[1];
    const int32_t p1 = a.parametresD[2], p2 = a.parametresD[3], p3 = a.parametresD[4];
    const int32_t seuil = (int32_t)(0.75 * (double)(u.duree / 10));
    int32_t A = u.notes[0].velocites[0], B = u.notes[0].velocites[1], C = u.notes[0].velocites[2];
    if (l1 == 0) {
        // With velocities of 100, p2 at 50 and p3 at 100, a short l2 gives 50, 50, 100. A long one
        // gives 50, 75, 100, the middle being the mean of the ends.
        C = C * p3 / 100;
        if (l2 < seuil)
            A = B = B * p2 / 100;
        else {
            A = A * p2 / 100;
            B = (C + A) / 2;
        }
    } else if (l2 == 0) {
        if (l1 < seuil) {
            // The outer values are both taken from the middle velocity, so B can be overwritten
            // only after them.
            C = B * p2 / 100;
            A = B * p1 / 100;
            B = C;
        } else {
            A = A * p1 / 100;
            C = C * p2 / 100;
            B = (C + A) / 2;
        }
    } else {
        A = A * p1 / 100;
        B = B * p2 / 100;
        C = C * p3 / 100;
    }
    u.notes[0].velocites[0] = (uint8_t)A;
    u.notes[0].velocites[1] = (uint8_t)B;
    u.notes[0].velocites[2] = (uint8_t)C;
}

// Divides one unit into consecutive parts according to the note's markings. A style 2 link comes
// first, then the pitch curve, then ornaments and trill; the first kind that applies excludes the
// next, and a note without them goes out as one part. `noire` is a quarter in ms, and several
// parameters are in 256ths of a quarter: 128 at 500 ms is 250 ms. Offsets are in hundredths of a
// semitone.
void AppliqueMarques(PorteeHdl portee, int32_t element, Parts &p, const AttributsElement &a, uint32_t noire)
{
    const int32_t Q = (int32_t)noire;
    const uint32_t D = p.u.duree;
    const Boolean courbe = a.familleA.drapeau != 0;
    // A note whose link of style 2 (glides to the note it ends on) starts
    // here splits; the link cache holds its delay and interval.
    const Boolean coupe = a.styleLiaison == 2 && (a.intervalleLiaison != 0 || courbe);
    if (coupe || courbe) {
        if (coupe) {
            int32_t d1 = (int32_t)a.copieLiaison * Q / 256;
            int16_t g1 = -1;
            // A delay under the minimum is raised to 20 ms, and the first part then gets a glide
            // of 0 where an ordinary part has -1.
            if (d1 < kPartMin) {
                d1 = kPartMin;
                g1 = 0;
            }
            p.Part((uint32_t)d1, 0, g1);
            if (p.reste) {
                const uint32_t d2 = p.reste;
                // The glide is a percentage of the second part, reckoned from the delay before it
                // was raised. A 600 ms note with a 250 ms delay gives 350 of 350, that is 100.
                // With a delay of 1 ms the second part is 580 ms and the glide 599 * 100 / 580 =
                // 103.
                const int32_t g2 = ((int32_t)D - (int32_t)a.copieLiaison * Q / 256) * 100 / (int32_t)d2;
                p.Part(d2, (int16_t)(a.intervalleLiaison * 100), (int16_t)g2);
            }
            return;
        }
        const int32_t w1 = a.parametresA[0], w2 = a.parametresA[1], w3 = a.parametresA[2], w4 = a.parametresA[3];
        const int16_t w5 = (int16_t)a.parametresA[4];
        // The leading part at the written pitch is left out when both the wait and the bend time
        // are zero; the note then starts directly on the bent pitch.
        if (w1 * Q / 256 + w2 * 10 != 0) {
            int32_t d1 = w1 * Q / 256;
            int16_t g1 = -1;
            if (d1 < kPartMin) {
                d1 = kPartMin;
                g1 = 0;
            }
            p.Part((uint32_t)d1, 0, g1);
        }
        // The bent part lasts the bend time plus the hold. At 500 ms a quarter, w2 at 5 and w3 at
        // 64 give 50 + 125 = 175 ms, and the glide is 5000 / 175 = 28% of the part.
        int32_t d2 = w2 * 10 + w3 * Q / 256;
        if (d2 < kPartMin)
            d2 = kPartMin;
        if (p.reste) {
            const uint32_t pris = (uint32_t)d2 < p.reste ? (uint32_t)d2 : p.reste;
            p.Part(pris, w5, (int16_t)(w2 * 10 * 100 / (int32_t)pris));
        }
        // Whatever is left returns to the written pitch, with w4 * 10 ms as the time of the
        // return.
        if (p.reste) {
            uint32_t d3 = p.reste < kPartMin ? (uint32_t)kPartMin : p.reste;
            d3 = d3 < p.reste ? d3 : p.reste;
            p.Part(d3, 0, (int16_t)(w4 * 10 * 100 / (int32_t)d3));
        }
        return;
    }
    // The grace notes of the record's ornament steps.
    Boolean liste = false;
    for (int k = 0; k < kPasOrnement; k++)
        liste = liste || a.chiffres[k].utilise;
    if (!liste && !a.ornement.drapeau && !a.trille.drapeau) {
        p.Part(p.reste, 0, -1);
        return;
    }
    // The ornament notes in ms: the expander counts a quarter as kTicksNoire.
    const EltPortee *e = Element(portee, element);
    const int8_t hauteur = e ? e->hauteur : 60;
    // The note's length converted from ms to the ticks the expander works in: half a quarter in ms
    // becomes half of kTicksNoire. The lambda `ms` makes the opposite conversion on the notes that
    // come back.
    const int32_t limite = Q > 0 ? (int32_t)((int64_t)D * kTicksNoire / Q) : 0;
    int16_t nbAvant = 0, nbApres = 0;
    EltPortee avant[kPasOrnement + kPasGraceOrnement], apres[kPasOrnement + kPasGraceOrnement];
    DeveloppeOrnement(&a, limite, kTicksNoire, hauteur, &nbAvant, avant, &nbApres, apres);
    auto ms = [&](const EltPortee &n) { return (uint32_t)((int64_t)n.duree * Q / kTicksNoire); };
    // The closing ornament notes are totalled before anything is appended, because the main note
    // has to give up that time. If they need more than what is left after the opening notes, the
    // main note gets 0 and is skipped.
    uint32_t dApres = 0;
    for (int16_t k = 0; k < nbApres; k++)
        dApres += ms(apres[k]);
    for (int16_t k = 0; k < nbAvant; k++)
        p.Part(ms(avant[k]), (int16_t)((avant[k].hauteur - hauteur) * 100), -1);
    uint32_t principal = p.reste > dApres ? p.reste - dApres : 0;
    if (!a.trille.drapeau || !e) {
        p.Part(principal, 0, -1);
    } else {
        int32_t pas = MulDivArrondi((int32_t)a.parametresTrille[1] * (int32_t)p.u.duree, 157,
                                    e->duree ? (int32_t)e->duree : 1);
        // The minimum also guarantees that the trill loop below moves forward.
        if (pas < kPartMin)
            pas = kPartMin;
        // The step above in the key and the accidentals in force, spelled
        // as the trill's kind asks.
        const int16_t intervalle = GetIntervalleTrille(portee, e, element, (int16_t)a.genreTrille);
        // Part of the main note that is trilled, in percent; 0 means the full length.
        uint32_t trille = principal;
        if (a.parametresTrille[2])
            trille = (uint32_t)MulDivArrondi((int32_t)principal, a.parametresTrille[2], 100);
        Boolean auxiliaire = a.parametresTrille[0] != 0;
        uint32_t fait = 0;
        // Alternates between the two pitches in whole steps, starting with the one the first
        // parameter selects. A 500 ms note with 80 ms steps gets six of them, 480 ms, and the last
        // 20 ms go to the pitch whose turn it is. The closing notes keep their time, since the
        // loop stays within the main note.
        while (fait + (uint32_t)pas <= trille && p.reste) {
            p.Part((uint32_t)pas, auxiliaire ? (int16_t)(intervalle * 100) : 0, -1);
            fait += (uint32_t)pas;
            auxiliaire = !auxiliaire;
        }
        if (principal > fait)
            p.Part(principal - fait, auxiliaire ? (int16_t)(intervalle * 100) : 0, -1);
    }
    for (int16_t k = 0; k < nbApres; k++)
        p.Part(ms(apres[k]), (int16_t)((apres[k].hauteur - hauteur) * 100), -1);
}

} // namespace

void SetSeparateurNoteChantee(Boolean separateur) { sSeparateur = separateur; }

// The list has no counter: its length follows from the block's size, so the block must hold whole
// records and nothing else.
int32_t GetNbNotesChantees(Handle liste)
{
    return liste ? (int32_t)(GetTailleHandle(liste) / (Size)sizeof(NoteChantee)) : 0;
}

// Turns one syllable and its chord into one or more units at the end of the list. The text is
// cleaned unless `brut` is set, blank texts are resolved against the note before, and the note's
// attributes then shape the velocities and split the unit. *langue and *tiret carry the language
// and the pending hyphen from one call to the next, so syllables have to be passed in singing
// order. Times and `noire` are in ms.
void AjouteNoteChantee(PorteeHdl portee, int32_t element, Handle liste, uint32_t debut, uint32_t syllabe,
                       const UniChar *texte, uint32_t duree, const int16_t hauteurs[4], const uint16_t *sons,
                       const uint8_t velocites[12], uint16_t attributs, uint32_t noire, int16_t *langue,
                       uint8_t *tiret, Boolean brut)
{
    if (!liste || !langue || !tiret)
        return;
    NoteChantee u;
    memset(&u, 0, sizeof u);
    // The position in the list before the append. Parts split from one unit share this number.
    u.numero = (int16_t)GetNbNotesChantees(liste);
    u.debut = debut;
    u.syllabe = syllabe;
    u.duree = duree;
    u.glissement = -1;
    // A pitch of -1 marks an empty place. Copying stops at the first negative pitch, so the given
    // notes must come first without gaps.
    for (int k = 0; k < kMaxNotesNoteChantee; k++)
        u.notes[k].hauteur = -1;
    for (int k = 0; k < kMaxNotesNoteChantee && hauteurs && hauteurs[k] >= 0; k++) {
        u.notes[k].hauteur = hauteurs[k];
        for (int v = 0; v < 3; v++)
            u.notes[k].velocites[v] = velocites ? velocites[3 * k + v] : 0;
        u.notes[k].son = sons ? sons[k] : 0;
        u.nbNotes = (uint16_t)(k + 1);
    }
    u.parle = portee && (*portee)->type == kPorteeParoles;

    const size_t n = texte ? Longueur(texte) : 0;
    Nettoyage r;
    if (brut) {
        r.sortie.assign(texte, texte + n);
    } else {
        std::vector<UniChar> source;
        if (!sSeparateur && !(n > 0 && EstSeparateur(texte[0])))
            source.push_back(' ');
        source.insert(source.end(), texte, texte + n);
        Nettoie(source.data(), source.size(), langue, r);
        sSeparateur = n > 0 && EstSeparateur(texte[n - 1]);
    }
    std::vector<UniChar> &s = r.sortie;
    if (s.empty())
        *tiret = 0;
    else {
        // After a text that ended in a hyphen, a blank one does not end the word but prolongs it:
        // "la-" followed by " " is stored as "-". This keeps *tiret set, so further blanks go on
        // in the same way.
        if (*tiret && s.size() == 1 && s[0] == ' ')
            s[0] = '-';
        *tiret = s.back() == '-';
    }
    // Read after the cleaning, so a language command inside this syllable already applies to it.
    u.langue = *langue;
    u.coupure = r.coupure;
    u.choeur = r.choeur;
    // Texts of more than 126 characters are reported and cut to 127. The 0 appended for the
    // conversion is removed by that same cut.
    if (s.size() > kTexteMax - 1) {
        // The warning names the text where its format has "%s"; shown as it is.
        s.push_back(0);
        int32_t octets = 0;
        char *utf = UnicodeTextToUTF(s.data(), 0, (int32_t)Longueur(s.data()), &octets);
        std::string message = GetChaineCantolin(kChaineSyllabeLongue);
        const std::string mot = utf ? std::string(utf, (size_t)octets) : std::string();
        if (utf)
            DisposeEncodedStr(utf);
        const size_t marque = message.find("%s");
        if (marque != std::string::npos)
            message.replace(marque, 2, mot);
        else
            message += (message.empty() ? "" : " ") + mot;
        Avertissement(nullptr, true, "%s", message.c_str());
        s.resize(kTexteMax);
    }
    // A syllable made of phonemes alone still needs a text, or the blank test below would turn it
    // into a continuation of the previous note.
    if ((s.empty() || (s.size() == 1 && s[0] == ' ')) && !r.phonemes.empty())
        s.assign({'@', ' '});
    CopieTexte(u.texte, s);
    snprintf(u.phonemes, sizeof u.phonemes, "%s", r.phonemes.c_str());

    const AttributsElement *a = nullptr;
    if (attributs != kPasDAttribut && portee && (*portee)->attributs) {
        a = GetAttributsSlot(portee, (int16_t)attributs);
        if (a) {
            if (a->familleB.drapeau)
                for (int k = 0; k < 4; k++)
                    u.marques[0][k] = (int16_t)a->parametresB[k];
            if (a->familleC.drapeau)
                for (int k = 0; k < 4; k++)
                    u.marques[1][k] = (int16_t)a->parametresC[k];
        }
    }
    // A blank syllable after a rest starts something new and is filled from the voice settings.
    // Elsewhere it holds the previous syllable: it becomes "*", and the unit before receives a
    // closing space to end its word.
    if (!brut && TexteEst(u.texte, " ")) {
        const EltPortee *avant = Element(portee, element - 1);
        if (element >= 1 && avant && avant->hauteur == kHauteurSilence) {
            const ParamVoix *voix =
                portee && (*portee)->reglagesVoix ? (const ParamVoix *)*(*portee)->reglagesVoix : nullptr;
            RemplitSyllabeSansParole(&u, voix);
        } else {
            if (NoteChantee *d = Derniere(liste)) {
                const size_t l = Longueur(d->texte);
                // Leaves room for the space and the final 0, and does not add a second space.
                if (l < kTexteMax - 1 && (l == 0 || d->texte[l - 1] != ' ')) {
                    d->texte[l] = ' ';
                    d->texte[l + 1] = 0;
                }
            }
            MetTexte(u, "*");
        }
    }
    if (!a) {
        Ajoute(liste, u);
        return;
    }
    AttributsElement copie = *a;
    if (copie.familleD.drapeau)
        AppliqueEnveloppe(u, copie);
    // Starts with the full duration still to hand out; AppliqueMarques consumes it part by part.
    Parts p{liste, u, u.duree};
    AppliqueMarques(portee, element, p, copie, noire);
}

// Judges how the lyrics show their phrases: 1 by punctuation, 2 by line ends, 3 by capitals, 0 by
// none of these. The tests run in that order on the average number of letters per sign. 100
// letters with 4 signs give 25, within 35, hence 1; 60 letters with 3 line ends give 20, hence 2;
// 50 letters with 5 capitals and few other signs give 10, hence 3.
int16_t GetStyleTexteParoles(const char *texte, int32_t longueur)
{
    int32_t L = 0, C = 0, P = 0, R = 0;
    Boolean capitalesSuivies = false;
    for (int32_t i = 0; texte && i < longueur; i++) {
        const uint8_t c = (uint8_t)texte[i];
        if (c >= 'A' && c <= 'z')
            L++;
        if (c >= 'A' && c <= 'Z') {
            C++;
            if (i > 0 && (uint8_t)texte[i - 1] >= 'A' && (uint8_t)texte[i - 1] <= 'Z')
                capitalesSuivies = true;
        }
        if (c == '!' || c == ',' || c == '.' || c == ';' || c == '?' || c == 0xC0 || c == 0xC1)
            P++;
        if (c == '\r')
            R++;
    }
    if (P > 0 && (float)L / (float)P <= 35.0f)
        return 1;
    if (R > 0 && (float)L / (float)R <= 30.0f)
        return 2;
    // Two capitals in a row suggest text set in capitals, where they say nothing about phrases.
    // The test for no capital at all also protects the division below.
    if (capitalesSuivies || C == 0)
        return 0;
    const float rapport = (float)L / (float)C;
    if (rapport >= 50.0f)
        return 0;
    return rapport > 2.0f ? 3 : 0;
}

namespace {

enum {
    kSyllabeMax = 254,
    kResteMesureMax = 249,
    kLangueGregorienne = 5,
    kStyleSansTexte = 4,
    kEcartPause = 251, // ms
};

// Adds the terminating 0 that LitCaractereParoles needs to recognise the end of the text.
std::vector<UniChar> EnUtf16(const char *utf8)
{
    std::vector<UniChar> u = EnUnites(utf8);
    u.push_back(0);
    return u;
}

// The generated word of a staff without written lyrics, empty when the
// staff's own lyrics are sung.
std::string MotGenere(PorteeHdl portee, int16_t *langue, int16_t *style, Boolean *aucune)
{
    *aucune = false;
    const Boolean ligne = (*portee)->ligneParolesPresente != 0;
    if (!ligne) {
        if ((*portee)->type == kPorteeGregorienne) {
            *langue = kLangueGregorienne;
            *style = kStyleSansTexte;
            return "La";
        }
        *aucune = true;
        return std::string();
    }
    const int16_t n = CompteTextesLigne(portee, 1);
    if (n == 0) {
        *style = 3;
        return "La";
    }
    // With two or more texts the staff has real lyrics. A single one may be an instruction that
    // applies to the whole staff, which the rest of the function looks for.
    if (n != 1)
        return std::string();
    char texte[kTailleTexteElement] = "";
    const int16_t nbMesures = (*portee)->partition ? (*(*portee)->partition)->nbMesures : 0;
    for (int16_t m = 0; m < nbMesures && !texte[0]; m++) {
        if (ChercheTexteLigneMesure(portee, 1, m, 0) < 0)
            continue;
        GetTexteElementPortee(portee, 1, m, 0, texte, nullptr);
        break;
    }
    // Scat, language and "%" commands are not words to repeat; they are left to the normal reading
    // of the lyrics.
    if (texte[0] != '[' || strncasecmp(texte + 1, "scat:", 5) == 0 || texte[1] == '!' || texte[1] == '%')
        return std::string();
    *style = 3;
    if (strncasecmp(texte + 1, "choir:", 6) == 0)
        return "La";
    std::string mot;
    // The first word in the bracket is repeated on all notes: "[doo dah]" gives "doo". Reading
    // stops at the closing bracket or at a space.
    for (const char *p = texte + 1; *p && *p != ']' && (uint8_t)*p >= 33; p++)
        mot += *p;
    return mot;
}

// What the staff's interpretation line for the note does to it: a line
// catching a velocity range maps the velocity onto its output range (the
// mean of the output bounds when the input range is empty), a line without
// one sets its fixed velocity unless that is 255; a line whose model
// attachments take part gives their sound value.
void InterpreteNote(PorteeHdl portee, const EltPortee *note, int32_t t, int16_t *velocite, uint16_t *son)
{
    if (GetNbLois(portee) <= 0)
        return;
    const int16_t index = GetLoiElement(portee, 0, note, nullptr, t);
    const Loi *lois = GetLois(portee);
    if (index < 0 || index >= GetNbLois(portee) || !lois)
        return;
    const Loi &l = lois[index];
    int32_t v = *velocite;
    if (l.testVelocite) {
        const int32_t e0 = l.velociteEntree[0], e1 = l.velociteEntree[1];
        const int32_t s0 = l.velociteSortie[0], s1 = l.velociteSortie[1];
        // An input range of 20 to 120 mapped onto 40 to 90 turns 70 into 40 + 50 * 50 / 100 = 65.
        // Velocities outside the input range are extrapolated, and the result is held within 0 to
        // 127 below.
        v = e1 == e0 ? (s0 + s1) / 2 : s0 + (v - e0) * (s1 - s0) / (e1 - e0);
    } else if (l.noteModele.velocite != 255)
        v = l.noteModele.velocite;
    *velocite = (int16_t)(v < 0 ? 0 : v > 127 ? 127 : v);
    if (l.noteModele.attributs != kPasDAttribut)
        *son = l.attributsModele.parametre107;
}

} // namespace

// Walks the bars, matches the lyrics to the notes and builds the list of units for a staff sung to
// its notes. Mode 0 follows the play order and its times; other modes take the bars once as
// written. The caller owns the returned handle, which is null when the staff has nothing to sing
// from. *nbSyllabes counts the syllables read, including those before the playback's starting bar.
Handle ExtraitSyllabesPortee(SDoc *doc, PorteeHdl portee, int16_t mode, int32_t *nbSyllabes)
{
    (void)doc;
    if (nbSyllabes)
        *nbSyllabes = 0;
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    if (!partition)
        return nullptr;
    ParamVoix voix;
    if ((*portee)->reglagesVoix)
        voix = *(const ParamVoix *)*(*portee)->reglagesVoix;
    else {
        InitParamVoix(&voix);
        LibereFragmentsParamVoix(&voix);
    }
    // The record was copied with its pointer to the staff's fragments, which stay the staff's own.
    // Clearing it here keeps this local copy from sharing them.
    voix.fragments = nullptr;
    const Boolean joue = mode == 0;
    // The setting is in hundredths of a second, while the gaps it is compared with are in ms.
    const int32_t silenceMin = voix.DureeMinSilence * 10;
    const int32_t M = (int32_t)voix.timeShiftMax;
    int16_t langue = (int16_t)(*portee)->langueChanteur;
    int16_t style = 0;
    Boolean aucune = false;
    // A staff in FaSoLa mode sings its notes' names: they are written into
    // its lyrics line first, and read from there like typed lyrics.
    if ((*portee)->ligneParolesPresente && GetOptionFaSoLaPortee(portee) != 0)
        GenereParolesFaSoLa(portee, langue, true, nullptr);
    const std::string mot = MotGenere(portee, &langue, &style, &aucune);
    if (aucune)
        return nullptr;
    if (mot.empty()) {
        Handle plain = ConstruitTexteParolesHandle(portee, 1, true);
        if (!plain)
            return nullptr;
        const Size taille = GetTailleHandle(plain);
        // The style decides what is written at pauses further down: a comma for 1, "$" for 2,
        // nothing for the others. In style 3 the capitals themselves mark the phrases. No
        // recognised style is turned into kStyleSansTexte.
        style = taille == 0 ? (int16_t)kStyleSansTexte : GetStyleTexteParoles(*plain, (int32_t)taille);
        if (style == 0)
            style = kStyleSansTexte;
        DisposeHandleMem(plain);
    }
    Handle liste = NewHandleMem(0, TELO_FOURCC('P', 'a', 'r', 'o'));
    if (!liste)
        return nullptr;
    // The random shift wanders from note to note and is not drawn afresh. With M at 30 it starts
    // between -30 and 30, and a draw between -10 and 11 is added for each note.
    int32_t decalage = RandomEntre(-M, M);
    const int32_t bas = -M / 3, haut = M / 3 + 1;
    int32_t finDerniere = 0;
    uint8_t tiret = 0;
    uint32_t compteur = 0;
    std::vector<std::u16string> scat;
    Boolean enScat = false;
    const int16_t nbMesures = (*partition)->nbMesures;
    // The bars in the chosen order: each visit's bar, verse, notated start
    // and start on the timeline of its times.
    struct Visite {
        int16_t mesure, couplet;
        uint32_t debutNote, debutTemps;
    };
    std::vector<Visite> visites;
    if (joue && (*partition)->ordreJeu && (*partition)->nbOrdreJeu > 0) {
        // Counts the visits to each bar. The count before a visit is its verse, so the third time
        // through a repeated bar asks for verse 2, counted from 0.
        std::vector<int16_t> passages((size_t)nbMesures, 0);
        // The stored count is limited to the entries the handle really holds.
        const int32_t n = std::min<int32_t>((*partition)->nbOrdreJeu,
                                            (int32_t)(GetTailleHandle((*partition)->ordreJeu) / (Size)sizeof(EntreeOrdreJeu)));
        for (int32_t i = 0; i < n; i++) {
            const EntreeOrdreJeu e = ((const EntreeOrdreJeu *)*(*partition)->ordreJeu)[i];
            if (e.mesure < 0 || e.mesure >= nbMesures)
                continue;
            visites.push_back({(int16_t)e.mesure, passages[(size_t)e.mesure]++, e.debutNote, (uint32_t)e.debutJoue});
        }
    } else
        for (int16_t m = 0; m < nbMesures; m++)
            visites.push_back({m, 0, GetDebutMesure(partition, m), GetDebutMesure(partition, m)});
    std::vector<PositionSyllabe> slots(kMaxPositionsSyllabes);
    // Semitones added to the sung pitches: one octave up and two semitones down make +10.
    const int16_t deltaHauteur = (int16_t)(voix.decalageDemiTon + 12 * voix.decalageOctave);
    // Played from a bar: the bars before it are only read for their
    // syllables and scat commands. Only the play-order mode starts from
    // that bar; a play range (or every score of the document) plays from
    // its own start, and the notated walk (the fragments the staff sings)
    // takes every bar.
    size_t premiereSonore = 0;
    if (joue && (*partition)->mesureDepart > 0 && (*partition)->modeJeu == kModeJeuOrdre)
        while (premiereSonore < visites.size() && visites[premiereSonore].mesure != (*partition)->mesureDepart)
            premiereSonore++;
    // The starting bar does not occur in the play order: everything is sung from the beginning.
    if (premiereSonore >= visites.size())
        premiereSonore = 0;
    for (size_t iv = 0; iv < visites.size(); iv++) {
        const Visite &v = visites[iv];
        const Boolean muette = iv < premiereSonore;
        const int16_t m = v.mesure;
        const uint32_t debutMesure = v.debutNote;
        const int16_t nbSlots = GetSlotsParolesMesure(slots.data(), portee, m, false);
        std::vector<UniChar> texte;
        if (mot.empty()) {
            // The visit's verse, else the nearest lower verse that has text.
            char octets[kTailleTexteElement] = "";
            for (int16_t c = v.couplet; c >= 0 && !octets[0]; c--)
                if (ChercheTexteLigneMesure(portee, 1, m, c) >= 0)
                    GetTexteElementPortee(portee, 1, m, c, octets, nullptr);
            texte = EnUtf16(octets);
        } else {
            // One copy of the word for each slot, separated by spaces, so that the reading loop
            // below treats generated and typed lyrics alike.
            std::string tous;
            for (int16_t k = 0; k < nbSlots; k++)
                tous += mot + " ";
            texte = EnUtf16(tous.c_str());
        }
        const uint16_t *curseur = texte.data();
        int32_t noteDerniere = -1;
        for (int16_t k = 0; k < nbSlots; k++) {
            // One syllable: up to a separator outside brackets, the bar's
            // last slot takes what remains.
            const Boolean dernier = k == nbSlots - 1;
            std::vector<UniChar> syllabe;
            int crochets = 0;
            while (*curseur && syllabe.size() < (size_t)(dernier ? kResteMesureMax : kSyllabeMax)) {
                uint16_t c = 0;
                uint8_t capitale = 0;
                LitCaractereParoles(&curseur, &c, style == 3 ? kModeParolesCapitales : 0, &capitale);
                // A skipped group or a dropped sign yields 0 but has moved the cursor, so the loop
                // can go on; the end of the text is caught by the loop's own test.
                if (!c)
                    continue;
                if (c == '[')
                    crochets++;
                else if (c == ']' && crochets > 0)
                    crochets--;
                // Inside brackets the characters are kept as typed, since they may be commands.
                // Outside, style 3 puts "$" before a capital, so "La " is stored as "$La ".
                if (!crochets && c != ']') {
                    if (style == 3 && capitale)
                        syllabe.push_back('$');
                    // Turned into "^" because the cleaning would make a space of "*"; a caret
                    // survives it in languages that allow one.
                    if (style == 3 && (c == '~' || c == '*'))
                        c = '^';
                }
                syllabe.push_back(c);
                if (!crochets && !dernier && EstSeparateur(c))
                    break;
            }
            if (syllabe.empty())
                continue;
            // Scat commands: a new list, or the end of scat mode; the
            // syllable itself says nothing.
            Boolean commandeScat = false;
            if (syllabe[0] == '[') {
                std::string debut;
                for (size_t c = 1; c < syllabe.size() && c < 9; c++)
                    debut += syllabe[c] < 128 ? (char)syllabe[c] : '?';
                if (strncasecmp(debut.c_str(), "scat:", 5) == 0) {
                    // The list begins after "[scat:", six characters into the syllable. The
                    // command is in one piece here because separators inside brackets do not end a
                    // syllable.
                    scat = ConstruitListeScat(std::u16string(syllabe.begin() + 6, syllabe.end()));
                    enScat = true;
                    commandeScat = true;
                } else if (strncasecmp(debut.c_str(), "noscat]", 7) == 0) {
                    scat.clear();
                    enScat = false;
                    commandeScat = true;
                }
                // A blank in place of the command lets the note be held or filled like one without
                // a word.
                if (commandeScat)
                    syllabe.assign(1, ' ');
            }
            compteur++;
            // Comes after the count and the scat commands on purpose: when playback starts further
            // on, the syllables keep their numbers and the right scat list is in force.
            if (muette)
                continue;
            int32_t note = GetPremierElementAuTemps(portee, debutMesure + slots[(size_t)k].temps + 1);
            const EltPortee *e = Element(portee, note);
            // An element that began before this bar is a note held over from the previous one and
            // takes no new syllable.
            if (!e || GetTempsElement(portee, note) < debutMesure)
                continue;
            // Bit 1 of the flags ties an element to the next one of its chord. Going back while it
            // is set finds the first member; the loop further down goes forward to the last.
            while (note > 0 && (Element(portee, note - 1)->drapeaux & 1))
                note--;
            // Two slots in succession that lead to the same chord sing it once.
            if (note == noteDerniere)
                continue;
            noteDerniere = note;
            if (enScat && !commandeScat) {
                const std::u16string choisie = ChoisitSyllabeScat(scat, Element(portee, note)->hauteur);
                syllabe.assign(choisie.begin(), choisie.end());
                syllabe.push_back(' ');
            }
            syllabe.push_back(0);

            // The chord under the syllable.
            int32_t fin = note;
            while (fin + 1 < (*portee)->nbElements && (Element(portee, fin)->drapeaux & 1))
                fin++;
            struct Membre {
                int16_t hauteur;
                uint8_t velocite;
                uint16_t son;
            };
            std::vector<Membre> membres;
            uint32_t joueTicks = 0xFFFFFFFFu;
            uint16_t attributs = kPasDAttribut;
            for (int32_t j = note; j <= fin; j++) {
                const EltPortee *x = Element(portee, j);
                // The chord lasts as long as its shortest played member: 1000 ticks played at 80%
                // count as 800. This comes before the pitch test, so elements without a pitch take
                // part too.
                const uint32_t l = (uint32_t)((double)x->duree * x->longueurJouee / 100.0);
                if (l < joueTicks)
                    joueTicks = l;
                if (x->hauteur < 0)
                    continue;
                // The velocity in force (the element's dynamic and the
                // dynamics curve) and the sound value of the note's
                // attachment, then what its interpretation line makes of them.
                const int32_t tj = (int32_t)GetTempsElement(portee, j);
                int16_t v = AppliqueCourbeVelocite(portee, GetVelociteElement(portee, j), tj);
                const AttributsElement *a = GetAttributsElementIndex(portee, j);
                uint16_t son = a ? a->parametre107 : (uint16_t)0;
                InterpreteNote(portee, x, tj, &v, &son);
                Boolean double_ = false;
                // A silent note is left out when its pitch is already in the chord; one with a
                // velocity is kept.
                for (const Membre &mm : membres)
                    double_ = double_ || (v == 0 && mm.hauteur == (int16_t)(HauteurJoueeElement(x) + GetTranspositionLecture()));
                if (double_)
                    continue;
                // The markings come from the chord's first element; those of the other members are
                // not used.
                if (attributs == kPasDAttribut && j == note)
                    attributs = x->attributs;
                membres.push_back({(int16_t)(HauteurJoueeElement(x) + GetTranspositionLecture()),
                                   (uint8_t)(v < 0 ? 0 : v > 127 ? 127 : v), son});
            }
            // Sorted from low to high before the cut, so a chord that is too large loses its
            // highest notes.
            std::sort(membres.begin(), membres.end(), [](const Membre &a, const Membre &b) { return a.hauteur < b.hauteur; });
            if (membres.size() > kMaxNotesNoteChantee)
                membres.resize(kMaxNotesNoteChantee);
            int16_t hauteurs[4] = {-1, -1, -1, -1};
            uint16_t sons[4] = {};
            uint8_t velocites[12] = {};
            for (size_t j = 0; j < membres.size(); j++) {
                hauteurs[j] = (int16_t)(membres[j].hauteur + deltaHauteur);
                sons[j] = membres[j].son;
                // The three velocities start equal; an envelope in the note's attributes shapes
                // them in AjouteNoteChantee.
                memset(velocites + 3 * j, membres[j].velocite, 3);
            }
            if (joueTicks == 0xFFFFFFFFu)
                joueTicks = 0;

            // Time, with the random shift.
            decalage += RandomEntre(bas, haut);
            // Holds the shift within M on both sides. With M at 0 it therefore remains 0 whatever
            // was drawn.
            decalage = decalage < -M ? -M : decalage > M ? M : decalage;
            const uint32_t t0 = v.debutTemps + slots[(size_t)k].temps;
            int32_t debut = TicksToMs(partition, t0, joue) + decalage;
            // A start pushed before the beginning of the song is mirrored. A note at 5 ms with a
            // shift of -25 would start at -20; it starts at 30, and the shift goes on from +25.
            if (decalage < 0 && debut < 0) {
                debut -= 2 * decalage;
                decalage = -decalage;
            }
            // The end is not shifted: the random shift moves the attack and changes the duration
            // accordingly.
            const int32_t finNote = TicksToMs(partition, t0 + joueTicks, joue);
            const int32_t noire = TicksToMs(partition, t0 + kTicksNoire, joue) - debut;

            // Gaps: bridged, or marked as pauses.
            const int32_t ecart = debut - finDerniere;
            const int32_t n = GetNbNotesChantees(liste);
            NoteChantee *unites = n ? (NoteChantee *)*liste : nullptr;
            if (n >= 2) {
                const size_t l = Longueur(unites[n - 1].texte);
                // The last unit merely holds the syllable before it, so that earlier unit is made
                // to reach exactly to its start, without a gap inside the syllable.
                if (l && unites[n - 1].texte[l - 1] == '*')
                    unites[n - 2].duree = unites[n - 1].debut - unites[n - 2].debut;
            }
            if (n >= 1) {
                NoteChantee &d = unites[n - 1];
                // A short gap is closed by lengthening the last unit. The difference may be
                // negative, in which case an overlap of 15 ms shortens it by 15.
                if (ecart <= silenceMin + decalage)
                    d.duree = (uint32_t)((int32_t)d.duree + ecart);
                const size_t l = Longueur(d.texte);
                // From 251 ms on, the gap counts as a pause and the text gets the sign of its
                // style. A text ending in a hyphen is left alone, because its word continues on
                // the next note.
                if (ecart >= kEcartPause && l < kTexteMax && !(l && d.texte[l - 1] == '-')) {
                    if (style == 1 && !(l && d.texte[l - 1] == ','))
                        d.texte[l] = ',', d.texte[l + 1] = 0;
                    else if (style == 2)
                        d.texte[l] = '$', d.texte[l + 1] = 0;
                }
            }
            // A slot without a pitch makes no unit, and finDerniere goes on marking the end of the
            // last note that was sung.
            if (hauteurs[0] < 0 && (*portee)->type != kPorteeParoles)
                continue;
            AjouteNoteChantee(portee, fin, liste, (uint32_t)(debut < 0 ? 0 : debut), compteur, syllabe.data(),
                              (uint32_t)(finNote - debut > 0 ? finNote - debut : 0), hauteurs, sons, velocites,
                              attributs, (uint32_t)(noire > 0 ? noire : 1), &langue, &tiret, false);
            finDerniere = finNote;

            // A Gregorian neume: the notes under a link from this one go on
            // with "-".
            if ((*portee)->type == kPorteeGregorienne) {
                const uint32_t lien = GetNumeroLienDebut(portee, note, nullptr, 0);
                const int32_t finLien = lien ? ChercheFinLien(portee, lien, nullptr, 0) : -1;
                const UniChar tiretTexte[2] = {'-', 0};
                for (int32_t j = fin + 1; j <= finLien && j < (*portee)->nbElements; j++) {
                    const EltPortee *x = Element(portee, j);
                    // The element's time is counted from the written start of the bar, so it is
                    // moved to where this visit of the bar lies on the timeline.
                    const uint32_t tj = v.debutTemps + (GetTempsElement(portee, j) - v.debutNote);
                    const int32_t dj = TicksToMs(partition, tj, joue);
                    const int32_t fj = TicksToMs(partition, tj + x->duree, joue);
                    const int16_t h = (int16_t)(x->hauteur + deltaHauteur);
                    // The linked notes keep the syllable number of the first one, and their hyphen
                    // is passed as raw text so that the cleaning does not change it.
                    if (x->hauteur > 0 && h >= 0) {
                        const int16_t hs[4] = {h, -1, -1, -1};
                        uint8_t vs[12] = {};
                        memset(vs, x->velocite, 3);
                        AjouteNoteChantee(portee, j, liste, (uint32_t)(dj < 0 ? 0 : dj), compteur, tiretTexte,
                                          (uint32_t)(fj - dj > 0 ? fj - dj : 0), hs, nullptr, vs, kPasDAttribut,
                                          (uint32_t)(noire > 0 ? noire : 1), &langue, &tiret, true);
                    }
                    finDerniere = fj;
                }
            }
        }
    }
    if (nbSyllabes)
        *nbSyllabes = (int32_t)compteur;
    return liste;
}

namespace {

// The test for 0 is needed because strchr also finds the terminator of its string.
Boolean FinPhrase(UniChar c) { return c < 128 && c && strchr("!$+,.:;?", (char)c); }

// True for a text made of nothing but spaces, control characters and punctuation, including an
// empty one.
Boolean SansMot(const UniChar *t)
{
    for (; *t; t++)
        if (*t >= 32 && !(*t < 128 && strchr("-^=_,;:!?./+=", (char)*t)) && *t != ' ')
            return false;
    return true;
}

// A phrase as spoken: "^" a space, bracketed texts and "-" dropped, runs of
// spaces merged.
std::vector<UniChar> NettoiePhrase(const std::vector<UniChar> &p)
{
    std::vector<UniChar> r;
    int crochets = 0;
    for (UniChar c : p) {
        if (c == '[') {
            crochets++;
            continue;
        }
        // A closing bracket without an opening one is not treated as markup and stays in the
        // phrase.
        if (c == ']' && crochets > 0) {
            crochets--;
            continue;
        }
        if (crochets || c == '-')
            continue;
        if (c == '^')
            c = ' ';
        if (c == ' ' && !r.empty() && r.back() == ' ')
            continue;
        r.push_back(c);
    }
    return r;
}

} // namespace

// Builds the units of a spoken staff: whole phrases instead of syllables, without pitches. The
// phrases are first appended with a duration of 0, and the lengths are worked out at the end from
// the distance between starts. *nbMesures receives the number of bars visited, including those
// without text. The caller owns the returned handle.
Handle ExtraitSyllabesTexte(SDoc *doc, PorteeHdl portee, int32_t *nbMesures)
{
    (void)doc;
    if (nbMesures)
        *nbMesures = 0;
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    if (!partition || !(*portee)->ligneParolesPresente)
        return nullptr;
    // Done first, because the play order and the times read below depend on it.
    RecalculeSequenceMesures(partition, true);
    struct Visite {
        int16_t mesure, couplet;
        int32_t passage;
        uint32_t debutJoue;
    };
    std::vector<Visite> visites;
    const int16_t nb = (*partition)->nbMesures;
    std::vector<int16_t> passages((size_t)(nb > 0 ? nb : 0), 0);
    if ((*partition)->ordreJeu && (*partition)->nbOrdreJeu > 0) {
        const int32_t n = std::min<int32_t>((*partition)->nbOrdreJeu,
                                            (int32_t)(GetTailleHandle((*partition)->ordreJeu) / (Size)sizeof(EntreeOrdreJeu)));
        for (int32_t i = 0; i < n; i++) {
            const EntreeOrdreJeu e = ((const EntreeOrdreJeu *)*(*partition)->ordreJeu)[i];
            if (e.mesure >= 0 && e.mesure < nb)
                visites.push_back({(int16_t)e.mesure, passages[(size_t)e.mesure]++, e.passage, (uint32_t)e.debutJoue});
        }
    } else
        for (int16_t m = 0; m < nb; m++)
            visites.push_back({m, 0, 1, GetDebutMesure(partition, m)});
    Handle liste = NewHandleMem(0, TELO_FOURCC('P', 'a', 'r', 'o'));
    if (!liste)
        return nullptr;
    int16_t langue = (int16_t)(*portee)->langueChanteur;
    uint8_t tiret = 0;
    const int16_t hauteurs[4] = {-1, -1, -1, -1};
    uint8_t velocites[12];
    memset(velocites, 127, sizeof velocites);
    std::vector<PositionSyllabe> slots(kMaxPositionsSyllabes);
    int32_t passagePrecedent = -1;
    int32_t rang = 0;
    for (size_t iv = 0; iv < visites.size(); iv++, rang++) {
        const Visite &v = visites[iv];
        char octets[kTailleTexteElement] = "";
        for (int16_t c = v.couplet; c >= 0 && !octets[0]; c--)
            if (ChercheTexteLigneMesure(portee, 1, v.mesure, c) >= 0)
                GetTexteElementPortee(portee, 1, v.mesure, c, octets, nullptr);
        if (!octets[0])
            continue;
        const int16_t nbSlots = GetSlotsParolesMesure(slots.data(), portee, v.mesure, true);
        if (nbSlots <= 0)
            continue;
        const std::vector<UniChar> texte = EnUnites(octets);
        // A bar belonging to another pass of the play order than the last bar with text. Its first
        // phrase sets the break on the unit before it, so that the speech does not run across the
        // jump. The first bar with text has nothing before it.
        const Boolean nouveauPassage = passagePrecedent >= 0 && v.passage != passagePrecedent;
        passagePrecedent = v.passage;
        Boolean premiere = true;
        int32_t mots = 0;
        size_t i = 0;
        while (i < texte.size()) {
            // Spaces and hyphens each move on by one slot, line ends do not. In "la la, oh yes"
            // the first phrase contains one space and another precedes the second phrase, so "oh
            // yes" starts at slot 2, the third one.
            while (i < texte.size() && (texte[i] == ' ' || texte[i] == '-' || texte[i] == '\r')) {
                if (texte[i] != '\r')
                    mots++;
                i++;
            }
            // More words than notes: the surplus phrases start at the bar's last slot.
            const int32_t slot = std::min<int32_t>(mots, nbSlots - 1);
            std::vector<UniChar> phrase;
            while (i < texte.size() && texte[i] != '\r') {
                const UniChar c = texte[i++];
                phrase.push_back(c);
                if (c == ' ' || c == '-')
                    mots++;
                if (FinPhrase(c))
                    break;
            }
            std::vector<UniChar> propre = NettoiePhrase(phrase);
            if (propre.empty())
                continue;
            propre.push_back(0);
            if (premiere && nouveauPassage)
                if (NoteChantee *d = Derniere(liste))
                    d->coupure = 1;
            premiere = false;
            const int32_t debut = TicksToMs(partition, v.debutJoue + slots[(size_t)slot].temps, true);
            AjouteNoteChantee(portee, -1, liste, (uint32_t)(debut < 0 ? 0 : debut), (uint32_t)rang, propre.data(), 0,
                              hauteurs, nullptr, velocites, 0, 1, &langue, &tiret, true);
        }
    }
    // Lengths run to the next unit; units without a word go into the one
    // before; the last reaches the end of the score.
    const int32_t n = GetNbNotesChantees(liste);
    std::vector<NoteChantee> gardees;
    for (int32_t k = 0; k < n; k++) {
        NoteChantee u = ((NoteChantee *)*liste)[k];
        u.duree = k + 1 < n ? ((NoteChantee *)*liste)[k + 1].debut - u.debut : 0;
        // A unit without a word gives its time to the one before. With starts at 0, 400 and 900
        // and no word at 400, the first unit lasts 900 ms. A break it carried passes on too. At
        // the very beginning there is no unit to join, so it is kept.
        if (SansMot(u.texte) && !gardees.empty()) {
            gardees.back().duree += u.duree;
            if (u.coupure)
                gardees.back().coupure = 1;
            continue;
        }
        u.reserve[0] = u.reserve[1] = 0;
        gardees.push_back(u);
    }
    if (!gardees.empty()) {
        const int32_t fin = TicksToMs(partition, (uint32_t)GetDernierTempsSequence(partition), true);
        NoteChantee &d = gardees.back();
        if ((int32_t)(d.debut + d.duree) < fin)
            d.duree = (uint32_t)(fin - (int32_t)d.debut);
    }
    SetHandleSize(liste, (Size)(gardees.size() * sizeof(NoteChantee)));
    // The copy is made only if the block has the expected size, since resizing can fail.
    if (!gardees.empty() && GetTailleHandle(liste) == (Size)(gardees.size() * sizeof(NoteChantee)))
        memcpy(*liste, gardees.data(), gardees.size() * sizeof(NoteChantee));
    if (nbMesures)
        *nbMesures = rang;
    return liste;
}

// Entry point for both kinds of staff. The separator mark is set first, so the first syllable gets
// no space in front and nothing is carried over from the staff extracted before. For a spoken
// staff the count returned is that of the bars visited, not of syllables.
Handle ExtraitSyllabesChant(SDoc *doc, PorteeHdl portee, int16_t mode, int32_t *nbSyllabes)
{
    SetSeparateurNoteChantee(true);
    if (portee && (*portee)->type == kPorteeParoles)
        return ExtraitSyllabesTexte(doc, portee, nbSyllabes);
    return ExtraitSyllabesPortee(doc, portee, mode, nbSyllabes);
}

// --- Preparing a score for singing --------------------------------------------

void GetTessiturePortee(PorteeHdl portee, int16_t *basse, int16_t *haute)
{
    // These values remain when the staff has no pitched element: the low bound is then above the
    // high one, which callers can test.
    int16_t b = 9999, h = -1;
    const int32_t n = portee && (*portee)->elements ? (*portee)->nbElements : 0;
    const int32_t tenus = portee && (*portee)->elements
                              ? (int32_t)(GetTailleHandle((*portee)->elements) / (Size)sizeof(EltPortee))
                              : 0;
    for (int32_t i = 0; i < n && i < tenus; i++) {
        const int16_t hauteur = ((const EltPortee *)*(*portee)->elements)[i].hauteur;
        if (hauteur < 0)
            continue;
        b = std::min(b, hauteur);
        h = std::max(h, hauteur);
    }
    if (basse)
        *basse = b;
    if (haute)
        *haute = h;
}

int16_t AjusteParamVoixTessiture(PorteeHdl portee)
{
    if (!portee)
        return 0;
    int16_t basse, haute;
    GetTessiturePortee(portee, &basse, &haute);
    EnsureParamVoixPortee(portee);
    if (Handle h = (*portee)->reglagesVoix) {
        HLock(h);
        ParamVoix *v = (ParamVoix *)*h;
        LibereFragmentsParamVoix(v);
        InitParamVoix(v);
        // Moves the voice by whole octaves to bring the middle of the range towards 60. A range of
        // 36 to 52 has its middle at 44, and 16 / 12 gives one octave up. Less than an octave of
        // distance changes nothing, nor does an empty range or a single pitch.
        if (haute > basse)
            v->decalageOctave = (int16_t)(v->decalageOctave + (60 - (basse + haute) / 2) / 12);
        HUnlock(h);
    }
    (*portee)->chantee = 1;
    MarqueVoixPrepareePortee(portee);
    return 1;
}

// The staff's lyrics as plain text and the language they are in: 0 when
// the staff has none or the model cannot tell.
static uint16_t DevineLanguePortee(PorteeHdl portee, Boolean *texte)
{
    *texte = false;
    Handle paroles = portee ? ConstruitTexteParolesHandle(portee, 1, true) : nullptr;
    uint16_t langue = 0;
    if (paroles && GetTailleHandle(paroles) > 0) {
        *texte = true;
        HLock(paroles);
        langue = DetecteLangueTexte((const char *)*paroles, (int32_t)GetTailleHandle(paroles), nullptr);
        HUnlock(paroles);
    }
    DisposeHandleMem(paroles);
    return langue;
}

uint16_t DetecteLanguePortee(PorteeHdl portee)
{
    Boolean texte;
    return DevineLanguePortee(portee, &texte);
}

// The language set on the staff comes first, then the one detected in its lyrics. Without lyrics
// or a clear result it is 3, which FixeCodeLanguePortee writes as "en".
uint16_t LangueChantPortee(PorteeHdl portee)
{
    if (!portee)
        return 0;
    if ((*portee)->langueChanteur != 0)
        return (uint16_t)(*portee)->langueChanteur;
    Boolean texte;
    const uint16_t langue = DevineLanguePortee(portee, &texte);
    return texte && langue ? langue : (uint16_t)3;
}

void FixeCodeLanguePortee(PorteeHdl portee)
{
    // An existing code is kept. A language without a code here leaves the field empty, so a later
    // call tries again.
    if (!portee || (*portee)->codeLangueParoles[0])
        return;
    const char *code = "";
    switch (DetecteLanguePortee(portee)) {
    case 1:
    case 2:
        code = "fr";
        break;
    case 3:
    case 4:
        code = "en";
        break;
    case 6:
        code = "es";
        break;
    case 7:
        code = "it";
        break;
    case 9:
        code = "ja";
        break;
    case 10:
        code = "de";
        break;
    default:
        break;
    }
    // The field is cleared first because the code is copied without its terminator.
    memset((*portee)->codeLangueParoles, 0, sizeof (*portee)->codeLangueParoles);
    memcpy((*portee)->codeLangueParoles, code, strlen(code));
}

// Makes the singable staves ready: voice settings, a language, and a voice fitted to the range of
// staves not yet prepared. Does nothing before the default voice is loaded. With `mixage` it may
// also lower the accompaniment under the singers.
int16_t PrepareChantPartition(PartitionHdl partition, Boolean mixage)
{
    if (!IsVoixDefautChargee() || !partition || (*partition)->nbPortees <= 0)
        return 0;
    const int16_t nb = (*partition)->nbPortees;
    for (int16_t i = 0; i < nb; i++) {
        PorteeHdl p = (*partition)->portees[i];
        if (!p || !IsPorteeChantee(p) || (*p)->chantee)
            continue;
        EnsureParamVoixPortee(p);
        InvalideChantPortee(p);
    }
    int16_t r = 0;
    for (int16_t i = 0; i < nb; i++) {
        PorteeHdl p = (*partition)->portees[i];
        if (!p)
            continue;
        // A staff that no longer qualifies loses its sung mark here, so the later loops can rely
        // on that field.
        if (!(*p)->chantee || !IsPorteeChantee(p)) {
            (*p)->chantee = 0;
            r = 0;
            continue;
        }
        if ((*p)->langueChanteur == 0) {
            (*p)->langueChanteur = LangueChantPortee(p);
            r = EstVoixPrepareePortee(p) ? 1 : AjusteParamVoixTessiture(p);
        } else {
            r = EstVoixPrepareePortee(p) ? 0 : AjusteParamVoixTessiture(p);
        }
    }
    // The allocated slots are first brought down to 40%, 101 becoming 40, and the slots of the
    // sung staves are then raised to 127. In the reverse order the singers would be lowered as
    // well.
    if (r == 1 && mixage) {
        Instrument *instruments = (*partition)->instruments;
        const int16_t nbInstruments = instruments ? (*partition)->nbInstruments : 0;
        for (int16_t k = 0; k < nbInstruments; k++)
            if (instruments[k].alloue) {
                instruments[k].volumeFixe = 1;
                instruments[k].volume = (uint16_t)(int16_t)((int16_t)instruments[k].volume * 0.4);
            }
        for (int16_t i = 0; i < nb; i++) {
            PorteeHdl p = (*partition)->portees[i];
            const int16_t k = p ? (*p)->indexInstrument : -1;
            if (!p || !(*p)->chantee || k < 0 || k >= nbInstruments)
                continue;
            instruments[k].volume = 127;
            (*p)->stereoChant = (int16_t)instruments[k].pan;
        }
    }
    return r;
}

// --- Fragments a staff sings --------------------------------------------------

static const OSType kTagNomsFragments = TELO_FOURCC('n', 'h', 'm', 'e');

// Names of the fragments the staff needs for its notated text, in a handle the caller disposes of.
// The score is put in play mode 0 during the extraction and returned to its former mode before the
// function leaves. When nothing can be collected the result is an empty string, and it is null
// only if that could not be allocated.
Handle ListeFragmentsUtilisesPortee(PorteeHdl portee)
{
    Handle h = nullptr;
    if (portee && IsPorteeChantee(portee) && (*portee)->reglagesVoix) {
        PartitionHdl partition = (*portee)->partition;
        SDoc *doc = partition ? DocumentPane((*partition)->document) : nullptr;
        const uint8_t mode = partition ? (*partition)->modeJeu : 0;
        if (partition) {
            SetModeJeuPartition(partition, 0);
            RecalculeCourbesNuances(partition);
        }
        int32_t nbSyllabes = 0;
        Handle unites = ExtraitSyllabesChant(doc, portee, 1, &nbSyllabes);
        const int32_t nb = GetNbNotesChantees(unites);
        // The collection works on a duplicate of the voice settings, which is released here along
        // with its fragments; the staff's own record is not passed.
        Handle copie = nb > 0 ? DupliqueParamVoixPortee(portee) : nullptr;
        if (copie) {
            HLock(copie);
            HLock(unites);
            h = CollecteFragmentsPortee(portee, (const ParamVoix *)*copie, (NoteChantee *)*unites, nb);
            LibereFragmentsParamVoix((ParamVoix *)*copie);
            DisposeHandleMem(copie);
        }
        DisposeHandleMem(unites);
        if (partition)
            SetModeJeuPartition(partition, mode);
        if (h)
            return h;
    }
    h = NewHandleMem(1, kTagNomsFragments);
    if (h)
        **h = 0;
    return h;
}

// Drops from the staff the modified fragments that its lyrics do not use. The installed voice and
// the staff's fragments are merged in a temporary base, the modified mark is removed from the
// unused ones, and the staff then takes back those still marked.
void PurgeFragmentsInutilisesPortee(PorteeHdl portee)
{
    if (!portee || !(*portee)->reglagesVoix)
        return;
    Handle utilises = ListeFragmentsUtilisesPortee(portee);
    if (!utilises)
        return;
    const std::string noms((const char *)*utilises);
    DisposeHandleMem(utilises);
    // The installed voice (when there is one) with the record's fragments.
    BaseVoix base = {};
    // Opened just to learn whether the file exists. Without it the base stays empty and receives
    // the staff's fragments alone.
    if (FILE *installe = OuvreFichierDonneesVoix("VoiceFragments.ctv", "r")) {
        fclose(installe);
        LitFichierVoix(&base);
    }
    FusionneFragmentsPortee(portee, &base);
    const int32_t n = GetNbFragmentsVoix(&base);
    for (int32_t i = 0; i < n; i++) {
        FragmentVoix *f = (FragmentVoix *)*base.fragments + i;
        // The bars around the name make the search match whole names: "ab" is not found in
        // "|abc|". Unmodified fragments belong to the installed voice and are passed over.
        if (!f->modifie || noms.find(std::string("|") + f->ID + "|") != std::string::npos)
            continue;
        MarquePorteeModifiee(portee);
        // The spectra are released before the mark is cleared. The staff is marked as modified
        // only when a fragment is really dropped.
        LibereSpectresFragmentSpectral(f);
        f->modifie = 0;
    }
    ReprendFragmentsModifiesPortee(portee, &base);
    LibereBaseVoix(&base);
}
