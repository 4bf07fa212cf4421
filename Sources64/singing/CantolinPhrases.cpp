// Phrase preparation: words, syllables, their timing and onsets, phrases
// and the singers of a job.
#include "CantolinPhrases.h"

#include "BreChantPortee.h"
#include "CantolinBaseVoix.h"
#include "CantolinDico.h"
#include "CantolinExpression.h"
#include "CantolinFormants.h"
#include "CantolinLangues.h"
#include "CantolinReglesLangue.h"
#include "CantolinSampa.h"
#include "CantolinTaches.h"
#include "CantolinVoixFichier.h"
#include "Darray.h"
#include "Memory.h"
#include "ParamVoix.h"
#include "Portees.h"
#include "UnicodeCase.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>

namespace {

const OSType kTagEntrees = TELO_FOURCC('n', 'c', 'p', 't');
const OSType kTagNotesSegment = TELO_FOURCC('e', 'l', 'n', '1');

enum { kTailleMot = 256 };

// Working table of the job's syllables. Each record owns its `notes` block, so the blocks must be
// released through LibereEntrees before the count is reset or the records are dropped.
Darray sSyllabes = {nullptr, 0, 0, (uint16_t)sizeof(SyllabeChant), 512};

size_t Longueur16(const uint16_t *s)
{
    size_t n = 0;
    while (s[n])
        n++;
    return n;
}

// Appends one symbol and keeps the closing zero. Once the buffer holds kTailleSyllabeEnCours - 1
// symbols, further ones are dropped silently.
void Ajoute16(uint16_t *S, uint16_t c)
{
    const size_t n = Longueur16(S);
    if (n + 1 < kTailleSyllabeEnCours) {
        S[n] = c;
        S[n + 1] = 0;
    }
}

void AjouteTexte16(uint16_t *S, const char *t)
{
    for (; *t; t++)
        Ajoute16(S, (uint8_t)*t);
}

uint32_t NbSyllabes() { return sSyllabes.used; }
SyllabeChant *Syllabe(uint32_t i) { return (SyllabeChant *)sSyllabes.data + i; }
SyllabeChant *DerniereSyllabe() { return NbSyllabes() ? Syllabe(NbSyllabes() - 1) : nullptr; }

// Uses the table's count as its limit, so it has to run while `used` still covers the records. The
// records stay in place with a null block and zero counts, which makes a second call harmless.
void LibereEntrees()
{
    for (uint32_t i = 0; i < NbSyllabes(); i++) {
        SyllabeChant *s = Syllabe(i);
        if (s->notes)
            DisposePtrMem((Ptr)s->notes);
        s->notes = nullptr;
        s->nbNotes = s->capaciteNotes = 0;
    }
}

Boolean EstSeparateur(UniChar c)
{
    return c == ' ' || c == '!' || c == '$' || c == '+' || c == ',' || c == '.' || c == ':' || c == ';' ||
           c == '?' || c == '^';
}

Boolean EstLettre(UniChar c)
{
    return !(c == '!' || c == '\'' || c == '*' || c == ',' || c == '-' || c == '.' || c == ':' || c == ';' ||
             c == '?' || c == '+' || c == '$');
}

// A syllable of the phrase end: not voiced, its pitch drops by 10 Hz.
void FinPhrase(SyllabeChant *s)
{
    // Punctuation can come before any syllable exists, in which case DerniereSyllabe hands over
    // null.
    if (!s)
        return;
    s->finPhrase = 1;
    if (!s->voisee && s->notes && s->nbNotes > 0)
        s->notes[0].frequences[0] -= 10.0f;
}

// The bound lets a text fill its whole field without a closing zero.
size_t LongueurTexte(const UniChar *t)
{
    size_t n = 0;
    while (n < kTailleTexteNoteChantee && t[n])
        n++;
    return n;
}

// The text of the first note after `i` whose text is neither empty nor "*".
void TexteSuivant(const NoteChantee *notes, int32_t nb, int32_t i, UniChar *T)
{
    T[0] = 0;
    for (int32_t k = i + 1; k < nb; k++) {
        const UniChar *t = notes[k].texte;
        const size_t n = LongueurTexte(t);
        if (n == 0 || (n == 1 && t[0] == '*'))
            continue;
        memcpy(T, t, n * sizeof(UniChar));
        T[n] = 0;
        return;
    }
}

// True needs at least one phrase mark; spaces, apostrophes and "^" may surround it but do not
// count by themselves. Thus ", " is true, while "'" and the empty text are false.
Boolean PonctuationSeule(const UniChar *t)
{
    Boolean ponctuation = false;
    for (size_t i = 0; i < kTailleTexteNoteChantee && t[i]; i++) {
        if (EstPonctuationPhrase(t[i]))
            ponctuation = true;
        else if (t[i] != ' ' && t[i] != '\'' && t[i] != '^')
            return false;
    }
    return ponctuation;
}

uint16_t LangueNote(const NoteChantee *n, uint16_t langue) { return n->langue > 0 ? (uint16_t)n->langue : langue; }

uint16_t sLangueTache = 0; // the staff's language for notes that name none

// Equal temperament in hertz: the first factor is the pitch of MIDI note 0 and the second is one
// cent, the 1200th root of 2. Height 69 with 0 cents gives 440 Hz.
double Frequence(int16_t hauteur, double cents)
{
    return 8.175798915643707 * pow(1.0005777895065548, 100.0 * hauteur + cents);
}

NoteSyllabe *CopieEntrees(const NoteSyllabe *e, int16_t n)
{
    if (!e || n <= 0)
        return nullptr;
    NoteSyllabe *c = (NoteSyllabe *)NewPtrMem((Size)n * (Size)sizeof *c, kTagNotesSegment);
    if (c)
        memcpy(c, e, (size_t)n * sizeof *c);
    return c;
}

// Judges the segment by its first entry only; a segment without entries counts as silent too.
Boolean Silencieux(const SegmentChant *g) { return !g->notes || g->nbNotes <= 0 || g->notes[0].nbAccord == 0; }

// A further singer: a copy of singer 0 with its own segments, entries and
// voice record.
Boolean AjouteChanteur(TacheChant *tache)
{
    if (tache->nbChanteurs >= kNbChanteursMax)
        return false;
    Chanteur &source = tache->chanteurs[0];
    Chanteur &c = tache->chanteurs[tache->nbChanteurs];
    // The raw copy leaves both singers with the same pointers. The fragments, segment table and
    // note blocks are therefore replaced one by one below, otherwise a change to one singer would
    // show in the other.
    memcpy(&c, &source, sizeof c);
    c.voix.fragments = nullptr;
    CopieParamVoix(&source.voix, &c.voix);
    Darray_init(&c.segments, (uint16_t)sizeof(SegmentChant), kPasSegmentsChant);
    for (uint32_t i = 0; i < source.segments.used; i++) {
        SegmentChant *d = (SegmentChant *)Darray_find(&c.segments, i);
        if (!d)
            break;
        *d = ((const SegmentChant *)source.segments.data)[i];
        // `d->notes` still points at singer 0's block here and is exchanged for a private copy. If
        // that fails, the count goes to zero so that the loops over entries skip the segment.
        d->notes = CopieEntrees(d->notes, d->nbNotes);
        if (!d->notes)
            d->nbNotes = 0;
    }
    tache->nbChanteurs++;
    return true;
}

// Walks a word's note list: the next note unless this is its last.
NoteChantee *Avance(NoteChantee *note, NoteChantee *premiere, int16_t nbNotes)
{
    return note - premiere + 1 < nbNotes ? note + 1 : note;
}

} // namespace

Boolean EstPonctuationPhrase(UniChar c)
{
    return c == '!' || c == '$' || c == '+' || c == ',' || c == '.' || c == ':' || c == ';' || c == '?';
}

const Darray *GetSyllabesChant(void) { return &sSyllabes; }

// The note blocks go first, because their only pointers are in the records that Darray_free
// releases.
void VideSyllabesChant(void)
{
    LibereEntrees();
    Darray_free(&sSyllabes);
}

// Makes room for an entry at index n, rounding up to a whole number of steps strictly above n: n
// equal to one step gives two steps. Failure is silent and keeps the old block, so the caller must
// check the capacity again. The 32767 limit is that of the 16-bit capacity field.
void AgranditEntreesSyllabe(SyllabeChant *s, int16_t n)
{
    if (!s || n < 0 || s->capaciteNotes > n)
        return;
    const int32_t capacite = ((int32_t)n / kPasNotesSyllabe + 1) * kPasNotesSyllabe;
    if (capacite > 32767)
        return;
    NoteSyllabe *bloc = (NoteSyllabe *)NewPtrMemClear((Size)capacite * (Size)sizeof(NoteSyllabe), kTagEntrees);
    if (!bloc)
        return;
    if (s->notes) {
        memcpy(bloc, s->notes, (size_t)s->nbNotes * sizeof(NoteSyllabe));
        DisposePtrMem((Ptr)s->notes);
    }
    s->notes = bloc;
    s->capaciteNotes = (int16_t)capacite;
}

// Appends the note to the last syllable, as its first note or as one more held under it. False
// means nothing was added: no syllable, no memory, or a gap before the note. With a last entry
// starting at 1000 and lasting 500, a note at 1500 joins but one at 1501 is refused, and
// TraiteMotChant then starts a wordless syllable.
Boolean AjouteNoteSyllabe(const NoteChantee *note, uint32_t d)
{
    SyllabeChant *s = DerniereSyllabe();
    if (!s || !note)
        return false;
    if (s->notes && s->nbNotes > 0) {
        const NoteSyllabe &e = s->notes[s->nbNotes - 1];
        if (note->debut > e.debut + e.duree)
            return false;
    }
    if (s->nbNotes >= s->capaciteNotes)
        AgranditEntreesSyllabe(s, s->nbNotes);
    if (s->nbNotes >= s->capaciteNotes)
        return false;
    NoteSyllabe &e = s->notes[s->nbNotes];
    memset(&e, 0, sizeof e);
    e.duree = d;
    e.debut = note->debut;
    e.vibrato = {note->marques[0][0], note->marques[0][1], note->marques[0][2], note->marques[0][3]};
    e.tremolo = {note->marques[1][0], note->marques[1][1], note->marques[1][2], note->marques[1][3]};
    // A pitched note keeps its whole chord, up to one note per possible singer;
    // PreparePhrasesChant later deals these out. `decalage` is in cents, so 1200 doubles the
    // frequency. Velocities are capped at 127 to fit their signed byte.
    if (note->nbNotes > 0 && note->notes[0].hauteur >= 0) {
        e.nbAccord = (int16_t)std::min<int>(note->nbNotes, kNbChanteursMax);
        for (int i = 0; i < e.nbAccord; i++) {
            double f = Frequence(note->notes[i].hauteur, 0);
            if (note->decalage != 0)
                f *= pow(2.0, note->decalage / 1200.0);
            e.frequences[i] = (float)f;
            for (int k = 0; k < 3; k++)
                e.velocites[i][k] = (int8_t)std::min<int>(note->notes[i].velocites[k], 127);
        }
        s->voisee = 1;
    } else {
        // A note without pitch still gets a usable entry, at 100 Hz and medium velocity, but marks
        // the syllable as not voiced. That mark follows the last note added and is what FinPhrase
        // tests.
        e.frequences[0] = 100.0f;
        e.nbAccord = 1;
        e.velocites[0][0] = e.velocites[0][1] = e.velocites[0][2] = 64;
        s->voisee = 0;
    }
    s->longueur += (int32_t)d;
    s->nbNotes++;
    return true;
}

// Turns the note into a wordless one: its text becomes "@ " and its directive "+" followed by the
// staff's wordless phoneme, or "Q" without voice settings. A setting such as "(mm)m" has its label
// skipped and gives "+m". The note is changed in place, so callers that must keep its text pass a
// copy.
void FixePhonemeSansParole(PorteeHdl portee, NoteChantee *note)
{
    if (!note)
        return;
    char p[kTaillePhonemeSansParole] = "Q";
    if (portee && (*portee)->reglagesVoix) {
        const char *t = ((const ParamVoix *)*(*portee)->reglagesVoix)->PhonemeSansParole;
        if (t[0] == '(') {
            // A label without its closing parenthesis is all label.
            const char *f = (const char *)memchr(t, ')', strnlen(t, kTaillePhonemeSansParole));
            t = f ? f + 1 : t + strnlen(t, kTaillePhonemeSansParole);
        }
        snprintf(p, sizeof p, "%s", t);
    }
    memset(note->texte, 0, sizeof note->texte);
    note->texte[0] = '@';
    note->texte[1] = ' ';
    // A phoneme longer than the note's directive holds sings the rest sound.
    const size_t n = strlen(p);
    // The 2 counts the leading "+" and the closing zero. The empty case arises when the setting is
    // blank or is only a label.
    if (n == 0 || n + 2 > sizeof note->phonemes)
        snprintf(note->phonemes, sizeof note->phonemes, "+Q");
    else {
        note->phonemes[0] = '+';
        memcpy(note->phonemes + 1, p, n + 1);
    }
}

// Adds a syllable to the table without any note entry and returns the length the caller must then
// give to AjouteNoteSyllabe. Zero means there is nothing to add, either because the sounds joined
// an existing syllable or because the table could not grow.
uint32_t AjouteSyllabeChant(TacheChant *tache, const uint16_t *S, const NoteChantee *note, Boolean premiereDuMot,
                            Boolean apostrophe)
{
    uint32_t d = note->duree;
    // The syllables already on this note share it with the new one.
    uint32_t premier = NbSyllabes(), nbGroupe = 0;
    while (premier > 0 && Syllabe(premier - 1)->groupe == (uint16_t)note->syllabe) {
        premier--;
        nbGroupe++;
    }
    if (nbGroupe > 0) {
        // After an elision the sounds join the syllable already on this note: in "l'ami" sung on
        // one note, "ami" is appended to "l" instead of taking half of the note.
        if (apostrophe) {
            SyllabeChant *g = Syllabe(NbSyllabes() - 1);
            size_t n = Longueur16(g->phonemes);
            for (size_t i = 0; S[i] && n + 1 < kNbPhonemesSyllabe; i++)
                g->phonemes[n++] = S[i];
            g->phonemes[n] = 0;
            return 0;
        }
        // Equal shares: a note of 600 already carrying two syllables gives 200 to each of the
        // three, and the earlier ones are cut back to that.
        const uint32_t part = d / (nbGroupe + 1);
        for (uint32_t i = premier; i < NbSyllabes(); i++)
            Syllabe(i)->longueur = (int32_t)part;
        d = part;
    }
    const size_t n = Longueur16(S);
    if (n > kNbPhonemesSyllabe - 1)
        return d;
    SyllabeChant *s = (SyllabeChant *)Darray_find(&sSyllabes, NbSyllabes());
    if (!s)
        return 0;
    // `longueur` starts at zero because AjouteNoteSyllabe adds each note's length to it. Syllables
    // that share a note also share `debutNote`; the timing pass finds a negative gap for the later
    // ones, makes it zero, and so places them one after another.
    memset(s, 0, sizeof *s);
    s->groupe = (uint16_t)note->syllabe;
    s->langue = LangueNote(note, sLangueTache);
    memcpy(s->phonemes, S, n * sizeof(uint16_t));
    s->debutNote = (int32_t)note->debut;
    s->champNote = note->numero;
    s->directiveChoeur = note->choeur != 0;
    s->tailleChoeur = note->choeur;
    s->premiereDuMot = premiereDuMot ? 1 : 0;
    s->fragmentPrincipal = -1;
    (void)tache;
    return d;
}

// Sends the pending sounds S to the table on this note and empties S. With S empty it acts only at
// the very start, where a first note of "*" or "-" has no syllable to prolong and gets a wordless
// one. Returns whether it had something to handle.
Boolean EmetSyllabe(TacheChant *tache, PorteeHdl portee, uint16_t langue, uint16_t *S, NoteChantee *note,
                    Boolean premiereDuMot, Boolean apostrophe)
{
    if (S[0]) {
        // A directive on the note replaces the sounds worked out from the text. It is then
        // overwritten with "-", so it is sung once and any later syllable falling on the same note
        // is discarded.
        if (note->phonemes[0]) {
            if (strcmp(note->phonemes, "-") == 0) {
                S[0] = 0;
                return true;
            }
            UniChar codes[kNbPhonemesSyllabe + 1] = {0};
            SampaVersSymboles(tache, langue, note->phonemes, codes, kNbPhonemesSyllabe);
            size_t i = 0;
            for (; codes[i] && i + 1 < kTailleSyllabeEnCours; i++)
                S[i] = codes[i];
            S[i] = 0;
            snprintf(note->phonemes, sizeof note->phonemes, "-");
        }
        const uint32_t d = AjouteSyllabeChant(tache, S, note, premiereDuMot, apostrophe);
        if (d != 0)
            AjouteNoteSyllabe(note, d);
        S[0] = 0;
        return true;
    }
    if (NbSyllabes() == 0 && (note->texte[0] == '*' || note->texte[0] == '-'))
        return AjouteSyllabeSansParole(tache, portee, langue, S, note, premiereDuMot, apostrophe);
    return false;
}

Boolean AjouteSyllabeSansParole(TacheChant *tache, PorteeHdl portee, uint16_t langue, uint16_t *S,
                                const NoteChantee *note, Boolean premiereDuMot, Boolean apostrophe)
{
    // Works on a copy so that the caller's note keeps its text and directive. The "~" only makes S
    // non-empty, which sends EmetSyllabe down its first branch, where the directive replaces it;
    // this is also what stops the two functions from calling each other forever.
    NoteChantee copie = *note;
    FixePhonemeSansParole(portee, &copie);
    S[0] = '~';
    S[1] = 0;
    EmetSyllabe(tache, portee, langue, S, &copie, premiereDuMot, apostrophe);
    return true;
}

// Turns one word, spread over nbNotes notes, into syllables. The whole word is phonetised first,
// then W is walked again: letters add their sounds to S, and a hyphen emits S and moves to the
// next note. The previous word's letters and sounds come in for the liaison and are replaced by
// this word's. False when phonetisation fails.
Boolean TraiteMotChant(TacheChant *tache, PorteeHdl portee, uint16_t langue, NoteChantee *premiere,
                       int16_t nbNotes, UniChar *W, UniChar *lettresPrecedent, const UniChar *T,
                       uint16_t *cellulesPrecedent, Boolean apostrophe)
{
    // Spaces around the word go.
    size_t n = 0;
    while (W[n])
        n++;
    while (n > 0 && W[n - 1] == ' ')
        W[--n] = 0;
    size_t debut = 0;
    while (W[debut] == ' ')
        debut++;
    if (debut)
        memmove(W, W + debut, (n - debut + 1) * sizeof(UniChar));
    AccentueMotCatalan(langue, W);
    UniChar L[kTailleMot] = {0};
    uint8_t syllabes[kTailleMot] = {0};
    size_t nbL = 0, autres = 0;
    for (size_t i = 0; W[i] && nbL + 1 < kTailleMot; i++) {
        if (EstLettre(W[i])) {
            // Each letter is tagged with the number of non-letters before it, which numbers its
            // syllable: in "la-mi", l and a get 0, m and i get 1.
            syllabes[nbL] = (uint8_t)std::min<size_t>(autres, 255);
            L[nbL++] = W[i];
        } else
            autres++;
    }
    L[nbL] = 0;
    static uint16_t cellules[kTailleCellulesMot];
    uint16_t liaison[kTailleLiaison] = {0};
    memset(cellules, 0, sizeof cellules);
    if (!PhonetiseMot(tache, langue, L, syllabes, lettresPrecedent[0] ? lettresPrecedent : nullptr,
                      T && T[0] ? T : nullptr, cellulesPrecedent, cellules, liaison))
        return false;
    static uint16_t S[kTailleSyllabeEnCours];
    // The buffer is static and still holds the last word's content. Liaison sounds go in first, so
    // they open this word's first syllable.
    S[0] = 0;
    for (int i = 0; i < kTailleLiaison && liaison[i]; i++)
        Ajoute16(S, liaison[i]);
    // Done only after PhonetiseMot has read the previous word. A word without letters, such as a
    // lone hyphen, leaves the older context in place.
    if (nbL > 0) {
        memcpy(lettresPrecedent, L, (nbL + 1) * sizeof(UniChar));
        UnicodeTextToMinuscule(lettresPrecedent, 0, (int32_t)nbL);
        memcpy(cellulesPrecedent, cellules, sizeof cellules);
    }
    NoteChantee *note = premiere;
    Boolean f = true;
    size_t k = 0;
    const size_t longueurW = [&] {
        size_t m = 0;
        while (W[m])
            m++;
        return m;
    }();
    for (size_t i = 0; W[i]; i++) {
        const UniChar c = W[i];
        const Boolean derniere = note - premiere + 1 >= nbNotes;
        if (c == '-') {
            // The note has a directive but no letters gave a sound; the placeholder makes S
            // non-empty so that the directive is still sung.
            if (!S[0] && note->phonemes[0])
                AjouteTexte16(S, "~");
            if (S[0]) {
                EmetSyllabe(tache, portee, langue, S, note, f, apostrophe);
                f = false;
                note = Avance(note, premiere, nbNotes);
            } else if (derniere && i + 1 < longueurW) {
                f = false;
            } else {
                // A hyphen with no pending sounds prolongs the last syllable over this note. "la"
                // followed by a note "-" arrives as "la--": the first hyphen emits "la" and moves
                // on, the second adds the second note to it. When the note cannot be joined,
                // because of a gap or for want of a syllable, it sings the wordless phoneme.
                if (!(note->duree != 0 && AjouteNoteSyllabe(note, note->duree))) {
                    FixePhonemeSansParole(portee, note);
                    AjouteTexte16(S, "~");
                    EmetSyllabe(tache, portee, langue, S, note, f, apostrophe);
                }
                f = false;
                note = Avance(note, premiere, nbNotes);
            }
        } else if (c == '*' || c == '~') {
            if (note->duree != 0)
                AjouteNoteSyllabe(note, note->duree);
            note = Avance(note, premiere, nbNotes);
            f = false;
            // The note has already advanced, so the hyphen that follows is skipped, otherwise it
            // would use up another note. In "la-*-mi" the star prolongs "la" over the second note
            // and "mi" falls on the third.
            if (W[i + 1])
                i++;
        } else if (EstPonctuationPhrase(c)) {
            EmetSyllabe(tache, portee, langue, S, note, f, apostrophe);
            FinPhrase(DerniereSyllabe());
            f = false;
        } else if (k < nbL) {
            const uint16_t *cell = cellules + k * kCellulesParLettre;
            // A first cell holding a space gives the letter no sound. If the note has a directive,
            // "$" fills S so that EmetSyllabe has something to replace.
            if (cell[0] == ' ' && note->phonemes[0])
                AjouteTexte16(S, "$");
            else
                for (int j = 0; j < kCellulesParLettre && cell[j] && cell[j] != ' '; j++)
                    Ajoute16(S, cell[j]);
            k++;
        }
    }
    // The last syllable has no hyphen after it, so its sounds are still pending here.
    EmetSyllabe(tache, portee, langue, S, note, f, apostrophe);
    if (SyllabeChant *s = DerniereSyllabe())
        s->derniereDuMot = 1;
    return true;
}

// Rebuilds the syllable table from the notes, times it, then cuts it into phrases and deals the
// chords out to singers. Returns 0 when there is nothing to sing or a word fails. With
// `syllabesSeules` it stops after the timing and leaves the table filled, and the caller must then
// call VideSyllabesChant. The notes' texts and directives may be changed on the way.
int32_t PreparePhrasesChant(PorteeHdl portee, const ParamVoix *voix, NoteChantee *notes, int32_t nb,
                            TacheChant *tache, Boolean syllabesSeules)
{
    (void)voix;
    // Blocks first, while the count is still valid; clearing the whole allocation then removes any
    // stale pointer from records that will be reused.
    LibereEntrees();
    sSyllabes.used = 0;
    if (sSyllabes.data)
        memset(sSyllabes.data, 0, (size_t)sSyllabes.alloc * sizeof(SyllabeChant));
    sSyllabes.eltSize = (uint16_t)sizeof(SyllabeChant);
    sSyllabes.step = 512;
    if (nb < 1 || !notes)
        return 0;
    sLangueTache = portee && (*portee)->langueChanteur > 0 ? (uint16_t)(*portee)->langueChanteur : 0;
    static UniChar W[kTailleMot], T[kTailleMot], lettres[kTailleMot];
    static uint16_t cellules[kTailleCellulesMot];
    W[0] = T[0] = lettres[0] = 0;
    memset(cellules, 0, sizeof cellules);
    size_t nW = 0;
    Boolean apostrophe = false, apostropheMot = false, nouveau = true, commence = false;
    int32_t premiere = 0;
    for (int32_t i = 0; i < nb; i++) {
        NoteChantee &note = notes[i];
        const uint16_t langue = LangueNote(&note, sLangueTache);
        // For a note holding just ",", the backslash is neither a separator nor punctuation, so
        // the note goes through as a letter and does not close a phrase.
        if (PonctuationSeule(note.texte))
            note.texte[0] = '\\';
        const size_t n = LongueurTexte(note.texte);
        Boolean finMot = false;
        for (size_t p = 0; p < n; p++) {
            const UniChar c = note.texte[p];
            if (nouveau) {
                premiere = i;
                nW = 0;
                W[0] = 0;
                nouveau = false;
                // Holds how the previous word ended, since `apostrophe` is overwritten when this
                // one ends. In "l'ami", "l" is handled with false and "ami" with true.
                apostropheMot = apostrophe;
                commence = true;
            }
            finMot = false;
            Boolean termine = false;
            if (c == '\'') {
                // The word after the apostrophe is usually on the same note, so the context is
                // taken from there: for "l'ami" the word "l" is phonetised knowing that "ami"
                // follows.
                size_t t = 0;
                for (size_t q = p + 1; q < n; q++) {
                    const UniChar x = note.texte[q];
                    if (x == '!' || x == '\'' || x == ',' || x == '.' || x == ':' || x == ';' || x == '?' ||
                        x == ' ' || x == '$' || x == '+' || x == '^')
                        break;
                    T[t++] = x;
                }
                T[t] = 0;
                termine = true;
                apostrophe = true;
            } else if ((EstSeparateur(c) && !(c == '^' && (GetOptionsLangue(langue) & 1))) ||
                       (c == '-' && nW >= 201)) {
                // The separator is kept in W because TraiteMotChant needs to see the punctuation
                // to mark the phrase end.
                if (nW < kTailleMot - 1) {
                    W[nW++] = c;
                    W[nW] = 0;
                }
                TexteSuivant(notes, nb, i, T);
                termine = true;
                apostrophe = false;
            } else if (c == '-' && nW == 0) {
                if (p == 0) {
                    W[nW++] = '-';
                    W[nW] = 0;
                } else
                    nouveau = true;
            } else {
                // A new note inside an open word needs a hyphen between syllables: "la" then "mi"
                // becomes "la-mi". None is added when W already ends with one or when the note's
                // own text brings it, as in "-mi".
                if (p == 0 && nW > 0 && W[nW - 1] != '-' && !(c == '-' && n > 1) && nW < kTailleMot - 1) {
                    W[nW++] = '-';
                    W[nW] = 0;
                }
                if (nW < kTailleMot - 1) {
                    W[nW++] = c;
                    W[nW] = 0;
                }
            }
            if (termine) {
                if (!TraiteMotChant(tache, portee, langue, &notes[premiere], (int16_t)(i - premiere + 1), W, lettres,
                                    T, cellules, apostropheMot))
                    return 0;
                // Punctuation breaks the link between words, so the next one is phonetised without
                // a previous word and no liaison crosses the mark.
                if (EstPonctuationPhrase(c)) {
                    lettres[0] = 0;
                    memset(cellules, 0, sizeof cellules);
                }
                nW = 0;
                W[0] = 0;
                nouveau = true;
                finMot = true;
            }
        }
        (void)finMot;
        // Timing from phonemes is not carried by the notes here: lengths
        // stay those of the notes.
    }
    if (!commence)
        return 0;
    // The final word may have no separator after it and is then still waiting in W; no text
    // follows it.
    T[0] = 0;
    TraiteMotChant(tache, portee, LangueNote(&notes[nb - 1], sLangueTache), &notes[premiere],
                   (int16_t)(nb - premiere), W, lettres, T, cellules, apostropheMot);
    if (NbSyllabes() == 0)
        return 0;
    FinPhrase(DerniereSyllabe());
    // Timing in frames.
    float t = 0;
    for (uint32_t i = 0; i < NbSyllabes(); i++) {
        SyllabeChant *s = Syllabe(i);
        // `t` is the running end of the sung material in frames, while note starts are in
        // milliseconds. Gaps under 50 ms, negative ones included, are closed: a note at 1000 after
        // an end at 970 gets no pause, after an end at 900 it gets 100. Measuring against the
        // running total keeps rounding from building up.
        int32_t pause = (int32_t)((float)s->debutNote - TramesVersMs(t));
        if (pause < 50)
            pause = 0;
        s->pauseAvant = pause;
        t = truncf(t + MsVersTrames((float)s->longueur) + MsVersTrames((float)pause));
    }
    for (uint32_t i = 0; i < NbSyllabes(); i++)
        AnalyseSyllabe(tache, Syllabe(i));
    AjusteSyllabesPhonetiques(tache, Syllabe(0), (int32_t)NbSyllabes());
    // The consonants before the vowel start ahead of the note.
    for (uint32_t i = 0; i < NbSyllabes(); i++) {
        SyllabeChant *s = Syllabe(i);
        int32_t o = s->tramesAvant;
        if (o <= 0)
            continue;
        // Frames come from the pause first, then from the previous syllable. With 12 needed, a
        // pause of 8 and 3 free frames before it, the syllable gains 8 then 3, and the last one is
        // not moved.
        if (s->pauseAvantTrames > 0) {
            const int32_t m = std::min(o, s->pauseAvantTrames);
            s->pauseAvantTrames -= m;
            s->longueurNoteTrames += m;
            s->pauseAvant = std::max(0, s->pauseAvant - (int32_t)TramesVersMs((float)m));
            s->longueur += (int32_t)TramesVersMs((float)m);
            if (s->notes && s->nbNotes > 0) {
                s->notes[0].duree += (uint32_t)m;
                s->notes[0].debut -= std::min<uint32_t>((uint32_t)m, s->notes[0].debut);
            }
            o -= m;
        }
        if (o > 0 && i > 0 && s->notes && s->nbNotes > 0) {
            SyllabeChant *r = Syllabe(i - 1);
            // What the previous syllable can give up without going below the frames its own
            // phonemes need.
            const int32_t libre = r->longueurNoteTrames -
                                  (r->tramesAvant + r->tramesPrincipal + r->tramesApresMemeClasse + r->tramesApresAutres);
            if (libre >= 1) {
                const int32_t m = std::min(o, libre);
                r->longueurNoteTrames -= m;
                r->longueur -= (int32_t)TramesVersMs((float)m);
                s->longueurNoteTrames += m;
                s->longueur += (int32_t)TramesVersMs((float)m);
                s->notes[0].duree += (uint32_t)m;
                s->notes[0].debut -= std::min<uint32_t>((uint32_t)m, s->notes[0].debut);
            }
        }
    }
    // The table is left alive on purpose; CollecteFragmentsPortee reads the syllables after this
    // return.
    if (syllabesSeules)
        return 1;
    // Phrases into singer 0's segments.
    Chanteur &c0 = tache->chanteurs[0];
    for (uint32_t a = 0; a < NbSyllabes();) {
        uint32_t b = a;
        while (b + 1 < NbSyllabes() && !Syllabe(b)->finPhrase)
            b++;
        // Held notes are made to meet: each entry lasts until the next one starts, and the last
        // entry keeps its length.
        for (uint32_t i = a; i < b; i++) {
            SyllabeChant *s = Syllabe(i);
            for (int16_t e = 0; e + 1 < s->nbNotes; e++)
                s->notes[e].duree = s->notes[e + 1].debut - s->notes[e].debut;
        }
        const uint32_t premierSegment = c0.segments.used;
        uint32_t enPlus = 0;
        ConstruitSegmentsPhrase(tache, Syllabe(a), (int32_t)(b - a + 1), b + 2 >= NbSyllabes(), &c0.segments,
                                &enPlus);
        if (premierSegment < c0.segments.used)
            ((SegmentChant *)c0.segments.data)[premierSegment].silenceAvant += enPlus;
        a = b + 1;
    }
    // The segments are still read below, so their entries must be blocks separate from the
    // syllables' ones freed here.
    VideSyllabesChant();
    const uint32_t nbSegments = c0.segments.used;
    if (nbSegments == 0)
        return 0;
    SegmentChant *segs = (SegmentChant *)c0.segments.data;
    segs[0].depuisRepos = 1;
    segs[nbSegments - 1].dernier = 1;
    tache->nbSegments = (int16_t)std::min<uint32_t>(nbSegments, 32767);
    // One singer per chord note.
    for (uint32_t g = 0; g < nbSegments; g++) {
        const SegmentChant &seg = ((const SegmentChant *)tache->chanteurs[0].segments.data)[g];
        for (int16_t e = 0; e < seg.nbNotes; e++)
            while (seg.notes[e].nbAccord > tache->nbChanteurs && AjouteChanteur(tache)) {
            }
    }
    for (int16_t k = 0; k < tache->nbChanteurs; k++) {
        Chanteur &c = tache->chanteurs[k];
        // InitSynthetiseur prepares the shared gSynthetiseur, which must be copied into this
        // singer before the next turn sets it up again.
        InitSynthetiseur((int16_t)std::max<int>(1, c.voix.TailleChoeur), (int16_t)c.voix.DephasageChoeur);
        c.etat = gSynthetiseur;
        SegmentChant *s = (SegmentChant *)c.segments.data;
        const SegmentChant *s0 = (const SegmentChant *)tache->chanteurs[0].segments.data;
        for (uint32_t g = 0; g < c.segments.used; g++) {
            Boolean chante = false;
            for (int16_t e = 0; e < s[g].nbNotes; e++) {
                NoteSyllabe &n = s[g].notes[e];
                // Singer k keeps chord note k, moved to place 0, and is silent where the chord is
                // smaller. Singer 0 goes first, and its own turn leaves its sounding pitches where
                // the later singers look for them.
                if (n.nbAccord > k) {
                    n.frequences[0] = n.frequences[k];
                    memcpy(n.velocites[0], n.velocites[k], 3);
                    n.nbAccord = 1;
                    chante = true;
                } else {
                    n.nbAccord = 0;
                    n.frequences[0] = 0;
                    memset(n.velocites[0], 0, 3);
                }
            }
            // Within a segment where this singer sings at all, its silent entries borrow singer
            // 0's pitch but keep zero velocity. For a chord of two followed by a single note,
            // singer 1 sings the first and follows singer 0's pitch, at velocity 0, on the second.
            if (s[g].nbNotes > 1 && chante)
                for (int16_t e = 0; e < s[g].nbNotes; e++)
                    if (s[g].notes[e].nbAccord == 0 && e < s0[g].nbNotes) {
                        s[g].notes[e].frequences[0] = s0[g].notes[e].frequences[0];
                        s[g].notes[e].nbAccord = 1;
                    }
        }
        // Dealing out the chords can silence whole segments for one singer, so the marks around
        // rests are worked out per singer and only now.
        for (uint32_t g = 1; g < c.segments.used; g++) {
            if (Silencieux(&s[g - 1]) && !Silencieux(&s[g]))
                s[g].depuisRepos = 1;
            if (Silencieux(&s[g]) && !Silencieux(&s[g - 1]))
                s[g - 1].dernier = 1;
        }
    }
    return 1;
}

// Lists the voice fragments the staff's syllables call for, as a zero-terminated "|a||b|" text in
// a handle the caller owns. The text is empty when nothing is found; null means memory ran out.
Handle CollecteFragmentsPortee(PorteeHdl portee, const ParamVoix *voix, NoteChantee *notes, int32_t nb)
{
    std::string noms;
    TacheChant *t = (TacheChant *)NewPtrMemClear((Size)sizeof(TacheChant), kTagEntrees);
    if (!t)
        return nullptr;
    // Without an installed base the record's own fragments still count.
    if (!ChargeBaseVoix(t, voix)) {
        LibereBaseVoix(t);
        if (voix)
            FusionneFragmentsDansVoix(voix, &t->fragments);
    }
    if (nb > 0 && notes && PreparePhrasesChant(portee, voix, notes, nb, t, true)) {
        for (uint32_t i = 0; i < NbSyllabes(); i++) {
            const SyllabeChant *y = Syllabe(i);
            const UniChar *c = y->phonemes;
            while (*c) {
                const EntreeSampa *e = PhonemeSuivant(t, y->langue, &c);
                // An unknown symbol is stepped over by hand so that the walk moves on.
                if (!e) {
                    c++;
                    continue;
                }
                for (int k = 0; k < kNbFragmentsPhoneme && e->fragments[k][0]; k++) {
                    // The bars on both sides make the duplicate search exact: "|a|" is not found
                    // inside "|ab|". Names that the loaded base does not hold are left out.
                    const std::string nom = std::string("|") + e->fragments[k] + "|";
                    if (IndexFragmentBase(t, e->fragments[k]) >= 0 && noms.find(nom) == std::string::npos)
                        noms += nom;
                }
            }
        }
    }
    VideSyllabesChant();
    LibereBaseVoix(t);
    DisposePtrMem((Ptr)t);
    Handle h = NewHandleMem((Size)noms.size() + 1, kTagEntrees);
    if (h)
        memcpy(*h, noms.c_str(), noms.size() + 1);
    return h;
}
