// Standard MIDI File export; see the header. The track writer installs its
// hooks in the MIDI output driver, forces every instrument to MIDI, steps
// the player render step by render step and appends what the driver sends
// to the buffer of the message's staff track; the conductor track gets the
// tempo and signature events. A syllable goes with the note that sings it:
// in a plain MIDI file as a lyric event in that note's own track, at its
// note-on, which is where other programs look for it; in a file with the
// karaoke tags (karaoke and tablature) as a text event of its Words track at
// the same time. Everything the export changes is put back on every path.
#include "BreioMidSave.h"
#include "BreSignauxDocument.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreAudition.h"
#include "BreDocumentModele.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreHorloge.h"
#include "BreKaraoke.h"
#include "BreLiaison.h"
#include "BreMidiFichier.h"
#include "BreParoles.h"
#include "BreQuestionsImport.h"
#include "BrePlayKit.h"
#include "BreRepetitionsMesure.h"
#include "AttributsElement.h"
#include "BreRapports.h"
#include "BreTablature.h"
#include "BreTextData.h"
#include "BreMemoire.h"
#include "BreEtatTransport.h"
#include "BrePosition.h"
#include "BreSortieMidi.h"
#include "BreTempo.h"
#include "EncodedStrings.h"
#include "TempoMaps.h"
#include "AlsaSeqMidi.h"
#include "ConfigAvanceeMidi.h"
#include "ConfigMateriel.h"
#include "ExtendedTE.h"
#include "Memory.h"
#include "Portees.h"
#include "PreferencesGenerales.h"
#include "TeloTypes.h"
#include "SINSTRUM.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TextConversion.h"
#include "TonalitesCles.h"
#include "TypesPortees.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

const OSType kTagTablePistes = TELO_FOURCC('T', '0', '2', '4');
const OSType kTagBufferPiste = TELO_FOURCC('T', '0', '2', '5');
const OSType kTagPisteUnique = TELO_FOURCC('T', '0', '2', '6');
const OSType kTagSortiesInstruments = TELO_FOURCC('T', '0', '2', '7');
const OSType kTagParoles = TELO_FOURCC('a', 'k', 't', 't');
const OSType kTagPositions = TELO_FOURCC('t', 'k', 'a', 'r');

const int32_t kTicksNoireExport = 40320;
const int16_t kLegendeProgression = 41;
const int16_t kNbCanauxExport = 16;
const int32_t kNbPortsExport = 12; // the ports an instrument can name
const double kTicksParBloc = 3.35238095245697; // clock ticks per 5 ms block at tempo 1

struct PisteExportMidi {
    Handle buffer;              // event bytes without chunk header or end of track
    uint32_t dernierTemps;      // score ticks
    uint32_t dernierTempsFichier;
};

struct ParolesExportMidi {
    PorteeHdl portee;
    uint16_t panSauve;
    uint8_t panFixeSauve;
    uint8_t stereoSauvee;       // the two fields above hold the instrument's own
    int16_t piste;
    Boolean pisteMots;          // the track is a Words track of its own, not the staff's
    Boolean avecNotes;          // the syllables wait for the staff's note-ons
    int32_t derniereSyllabe;
    // A syllable due that no note-on of the staff has taken yet (a note
    // played late, or a tied note that sends none): its offset (-1 none),
    // its length and the score time it was due.
    int32_t attente;
    int32_t longueurAttente;
    int64_t tempsAttente;
    ExtendedTEHandle texte;
    Handle positions;
};

struct SortieSauvee {
    OSType sortie;
    int32_t port;
};

// The export's state, for one score at a time.
PisteExportMidi *sPistes;       // 'T024'
int16_t sNbPistes;
int16_t sCompteurPistes;
int16_t (*sNumerotation)(int16_t *) = AlloueNumeroPisteMidi;
int16_t sPisteConducteur = -1;
int16_t sPisteEnteteKaraoke = -1;
Boolean sAbandon;
int16_t sTypeSyllabe = 5;
Boolean sEntetesChunks = true;
int32_t sDecalage;              // export time offset, score ticks
int16_t sMode;
Boolean sToutesParoles;
ParolesExportMidi *sParoles;    // 'aktt'
int16_t sNbParoles;
// The clock of the step whose events are being written (the player's
// clock before it advanced).
double sHorlogeEtape;
// How long before the step's clock the note-on about to be written was due.
int32_t sRetardNoteOn;
// The played end of the score: its last bar line.
int64_t sFinJouee;

// Resolution.
int32_t sDivision = 192;
int16_t sPas = 420;

// Conductor events.
uint16_t sDerniereMesure = 65535;
uint16_t sDernierNumerateur = 65535;
uint16_t sDernierDenominateur = 65535;
int32_t sDerniereTonalite = -1;
uint8_t sDernierMineur;

// Block counter.
int32_t sHorlogeBlocs = -1;
float sTempoBlocs;
float sAccumulateur;
float sMarque;
int16_t sDernierCompte;

uint32_t TempsFichier(int64_t t)
{
    if (t <= 0)
        return 0;
    if (t > 0x7FFFFFFF)
        t = 0x7FFFFFFF;
    return (uint32_t)MulDivArrondi((int32_t)t, sDivision, kTicksNoireExport);
}

PisteExportMidi *Piste(int16_t k) { return sPistes && k >= 0 && k < sNbPistes ? &sPistes[k] : nullptr; }

// Appends n bytes to track k's buffer, creating it; false when memory ran
// out (the buffer then keeps what it held).
Boolean AjouteOctets(int16_t k, const uint8_t *octets, int32_t n, OSType tag = kTagBufferPiste)
{
    PisteExportMidi *p = Piste(k);
    if (!p)
        return false;
    if (!p->buffer) {
        p->buffer = NewHandleMem(0, tag);
        if (!p->buffer)
            return false;
    }
    return n <= 0 || TeloAppendPtrToHandle(octets, p->buffer, n);
}

// An event at score time t in track k: its delta from the track's last
// file time, then the bytes. The track's times only move forward, so that
// the messages of a stop (sent with the clock already cleared) land at the
// track's last time.
Boolean AjouteEvenement(int16_t k, int64_t t, const uint8_t *octets, int32_t n)
{
    PisteExportMidi *p = Piste(k);
    if (!p)
        return false;
    if (t < 0)
        t = 0;
    uint32_t fichier = TempsFichier(t);
    // A track's times never go back: an event due before the track's last
    // one is written with it.
    if (fichier < p->dernierTempsFichier)
        fichier = p->dernierTempsFichier;
    uint8_t delta[8];
    const int16_t nd = CodeQuantiteVariable((int64_t)fichier - (int64_t)p->dernierTempsFichier, delta);
    const Size avant = p->buffer ? GetHandleSize(p->buffer) : 0;
    if (!AjouteOctets(k, delta, nd) || !AjouteOctets(k, octets, n)) {
        if (p->buffer)
            RetailleHandle(p->buffer, avant);
        return false;
    }
    if (fichier >= p->dernierTempsFichier) {
        p->dernierTemps = (uint32_t)t;
        p->dernierTempsFichier = fichier;
    }
    return true;
}

// The score time of the conductor events of the current step.
int64_t TempsConducteur() { return (int64_t)sHorlogeEtape + sDecalage; }

// A text of the score in the export's code page; a text that the code
// page cannot hold whole ("B♭ Trumpet" in Windows-1252) goes as UTF-8,
// which the readers of today take, rather than with a character lost.
std::string EnCodePage(const char *texte, int32_t longueur, int16_t codePage)
{
    if (!texte || longueur <= 0)
        return std::string();
    const std::string source(texte, (size_t)longueur);
    int32_t n = 0;
    char *converti = UTFTextToCodePage(codePage, texte, 0, longueur, &n);
    if (!converti)
        return source;
    std::string s(converti, (size_t)(n > 0 ? n : 0));
    DisposeEncodedStr(converti);
    int32_t m = 0;
    char *retour = s.empty() ? nullptr : CodePageTextToUTF(codePage, s.data(), 0, (int32_t)s.size(), &m);
    const Boolean fidele = retour && std::string(retour, (size_t)(m > 0 ? m : 0)) == source;
    if (retour)
        DisposeEncodedStr(retour);
    return fidele ? s : source;
}

int16_t CodePageExport()
{
    const int16_t page = Prefs.MidiExportCodePage;
    if (page >= 0 && page < TELO_CODE_PAGE_COUNT)
        return page;
    const int32_t defaut = GetCodePageFromName("Windows-1252 (ANSI)");
    return (int16_t)(defaut >= 0 ? defaut : 0);
}

// A meta event of a text already in the export code page, at delta 0.
Boolean AjouteMetaBrut(int16_t k, int16_t type, const std::string &texte)
{
    uint8_t tete[16] = {0x00, 0xFF, (uint8_t)type};
    const int16_t nl = CodeQuantiteVariable((int64_t)texte.size(), tete + 3);
    return AjouteOctets(k, tete, 3 + nl) &&
           AjouteOctets(k, (const uint8_t *)texte.data(), (int32_t)texte.size());
}

// The document's title: its title block's plain text, its lines joined by
// a space; without one, its file name without its extension (".zel",
// ".musicxml"; a dot before a space or a long word is part of the name).
std::string TitreDocument(const DocumentModele *doc)
{
    if (!doc)
        return std::string();
    const char *bloc = GetTexteBrut(doc->natif.titres[0].texte);
    std::string titre;
    if (bloc)
        for (const char *c = bloc; *c && c < doc->natif.titres[0].texte + sizeof doc->natif.titres[0].texte; c++) {
            if (*c == '\r' || *c == '\n') {
                if (!titre.empty() && titre.back() != ' ')
                    titre += ' ';
            } else {
                titre += *c;
            }
        }
    while (!titre.empty() && titre.back() == ' ')
        titre.pop_back();
    const size_t debut = titre.find_first_not_of(' ');
    if (debut != std::string::npos && !titre.empty())
        return titre.substr(debut);
    titre = doc->titre;
    const size_t point = titre.rfind('.');
    if (point != std::string::npos && point > 0 && titre.size() - point <= 9 &&
        titre.find_first_of(" /", point) == std::string::npos)
        titre.resize(point);
    return titre;
}

// The document's composer line (1) or remarks (2) as plain text.
std::string TexteEnTeteDocument(const DocumentModele *doc, int k)
{
    if (!doc)
        return std::string();
    const char *bloc = doc->natif.titres[k].texte;
    const char *t = GetTexteBrut(bloc);
    return t ? std::string(t, strnlen(t, sizeof doc->natif.titres[k].texte - (size_t)(t - bloc))) : std::string();
}

Boolean AnnuleExport(int32_t valeur)
{
    if (!RapportProgressionAnnulee(valeur, 0))
        return false;
    sAbandon = true;
    return true;
}

void LibereParoles()
{
    for (int16_t i = 0; i < sNbParoles; i++) {
        if (sParoles[i].texte)
            ExtendedTEDispose(sParoles[i].texte);
        if (sParoles[i].positions)
            DisposeHandleMem(sParoles[i].positions);
    }
    if (sParoles)
        DisposePtrMem((Ptr)sParoles);
    sParoles = nullptr;
    sNbParoles = 0;
}

void LibereTablePistes()
{
    if (!sPistes)
        return;
    for (int16_t k = 0; k < sNbPistes; k++)
        if (sPistes[k].buffer)
            DisposeHandleMem(sPistes[k].buffer);
    DisposePtrMem((Ptr)sPistes);
    sPistes = nullptr;
    sNbPistes = 0;
}

Boolean AParoles(PorteeHdl p) { return p && (*p)->ligneParolesPresente; }

// The syllable as a karaoke file carries it: the space that starts a word
// kept, the line marks of the format ("\" a new paragraph and the start of
// the lyrics, "/" a new line) in place of the line breaks.
std::string SyllabeKaraoke(const char *texte, int32_t offset, int32_t longueur)
{
    std::string s(texte + offset, (size_t)longueur);
    const Boolean saut = !s.empty() && (uint8_t)s[0] < 32;
    // A syllable that starts a word keeps the space before it: that space
    // is how karaoke files mark their words. A line mark stands for it.
    if (!saut && offset > 0 && texte[offset - 1] == ' ' && (s.empty() || s[0] != ' '))
        s = " " + s;
    if (s.size() >= 2 && s[0] == '\r' && s[1] == '\r')
        s = "\\" + s.substr(2);
    else if (offset == 0 && !saut)
        s = "\\" + s;
    // The first line break left becomes the "/" of a new line; a syllable
    // that opens the lyrics with one keeps that mark rather than taking a
    // "\" as well.
    for (size_t i = 0; i < s.size(); i++)
        if ((uint8_t)s[i] < 32) {
            s.erase(i, 1);
            s = "/" + s;
            break;
        }
    return s;
}

// The syllable as a lyric event of a plain MIDI file writes it, in the
// practice other programs read: its letters without the line breaks or
// spaces that lead to it, then a space when it ends a word, a carriage
// return when it ends a line (a space when the preference purges them),
// nothing when the word goes on in the next syllable or the lyrics end.
std::string SyllabeLyric(const char *texte, int32_t total, int32_t offset, int32_t longueur)
{
    int32_t debut = offset, fin = offset + longueur;
    while (debut < fin && (uint8_t)texte[debut] <= ' ')
        debut++;
    while (fin > debut && (uint8_t)texte[fin - 1] <= ' ')
        fin--;
    // What lies between its letters and the next syllable's.
    Boolean finMot = false, finLigne = false, suite = false;
    for (int32_t j = fin; j < total && !suite; j++) {
        const char c = texte[j];
        if (c == '\r' || c == '\n')
            finLigne = true;
        else if (c == ' ' || c == '_')
            finMot = true;
        else
            suite = (uint8_t)c > ' ';
    }
    std::string s(texte + debut, (size_t)(fin - debut));
    if (suite && finLigne)
        s += Prefs.PurgeRetourChariotMidi ? ' ' : '\r';
    else if (suite && finMot)
        s += ' ';
    return s;
}

// Writes syllable `offset` of a lyrics record at score time t into its
// track; false when memory ran out (the export then stops).
Boolean EcritSyllabe(ParolesExportMidi &r, int32_t offset, int32_t longueur, int64_t t)
{
    const int32_t total = (*r.texte)->length;
    if (offset >= total)
        return true;
    if (longueur > total - offset)
        longueur = total - offset;
    const char *texte = *(*r.texte)->hText;
    const std::string s =
        sTypeSyllabe == 1 ? SyllabeKaraoke(texte, offset, longueur) : SyllabeLyric(texte, total, offset, longueur);
    const std::string code = EnCodePage(s.data(), (int32_t)s.size(), CodePageExport());
    std::string meta = "\xFF";
    meta += (char)sTypeSyllabe;
    uint8_t l[8];
    const int16_t nl = CodeQuantiteVariable((int64_t)code.size(), l);
    meta.append((const char *)l, (size_t)nl);
    meta += code;
    r.derniereSyllabe = offset;
    if (!AjouteEvenement(r.piste, t, (const uint8_t *)meta.data(), (int32_t)meta.size())) {
        sAbandon = true;
        return false;
    }
    return true;
}

// The syllable a note-on never took goes at the time it was due.
void EcritSyllabeEnAttente(ParolesExportMidi &r)
{
    if (r.attente < 0)
        return;
    const int32_t offset = r.attente;
    r.attente = -1;
    if (offset > r.derniereSyllabe)
        EcritSyllabe(r, offset, r.longueurAttente, r.tempsAttente);
}

// The played time the player's clock stands for: the lead-in it keeps for
// notes played before their beat taken off.
int64_t HorlogeJouee()
{
    const int64_t horloge = (int64_t)GetHorlogeLectureEntier();
    PartitionHdl partition = gLecteur.partition;
    int64_t retard = 0;
    if (partition && (*partition)->avanceLecture > 0 && horloge >= 0)
        retard = DecaleTempsAvance(partition, (int32_t)ConvertitTempsJoueEnNote(partition, (uint32_t)horloge), true);
    return horloge - (retard > 0 ? retard : 0);
}

// Whether element i of a staff carries on a held tie: the driver sounds
// it on the note the tie starts at, with no note-on of its own.
Boolean ContinueLiaisonTenue(PorteeHdl portee, int32_t i)
{
    PorteeHdl depart = nullptr;
    const uint32_t lien = GetNumeroLienFin(portee, i, &depart, kLienArc);
    const int32_t debut = lien && depart ? ChercheDebutLien(depart, lien, portee, kLienArc) : -1;
    const AttributsElement *a = debut >= 0 ? GetAttributsElementIndex(depart, debut) : nullptr;
    return a && a->coulee.debut.numero != 0 && a->coulee.type == kTypeLiaisonTenue;
}

// Whether the notes a staff starts at played time t all carry on held
// ties (false when none starts there): no note-on will sing the
// syllable of that time.
Boolean NotesTenuesAuTemps(PartitionHdl partition, PorteeHdl portee, int32_t t)
{
    if (!portee || !(*portee)->elements || t < 0)
        return false;
    const uint32_t note = ConvertitTempsJoueEnNote(partition, (uint32_t)t);
    Boolean tenues = false;
    for (int32_t i = GetElementAuTemps(portee, note); i >= 0 && i < (*portee)->nbElements; i++) {
        if (GetTempsElement(portee, i) != note)
            break;
        if (((const EltPortee *)*(*portee)->elements)[i].hauteur < 0)
            continue;
        if (!ContinueLiaisonTenue(portee, i))
            return false;
        tenues = true;
    }
    return tenues;
}

// The syllables sung at the player's clock t. One on a staff without notes
// or on a tied-over note is written at once; one on a staff with notes
// waits for the note-on that sings it (EcritSyllabesNote), which may come a little later than the
// beat for a note played late.
void EcritSyllabes(PartitionHdl partition, int32_t t)
{
    for (int16_t i = 0; i < sNbParoles && !sAbandon; i++) {
        ParolesExportMidi &r = sParoles[i];
        if (!r.texte)
            continue;
        const int32_t avance = CalculeAvanceLecture(partition, (int32_t)ConvertitTempsJoueEnNote(partition, (uint32_t)t));
        int32_t longueur = 0;
        const int32_t offset = GetPositionKaraokeAuTemps(r.portee, t - avance, &longueur, r.positions, nullptr, nullptr);
        if (offset < 0 || longueur == 0)
            continue;
        if (!r.avecNotes) {
            if (offset != r.derniereSyllabe)
                EcritSyllabe(r, offset, longueur, (int64_t)t + sDecalage);
            continue;
        }
        // The lyrics text runs in playing order: a syllable before the
        // last one written was sung already (by a note played early).
        if (offset <= r.derniereSyllabe || offset == r.attente)
            continue;
        EcritSyllabeEnAttente(r);
        // One sung on a tied-over note goes at once: its note sends no
        // note-on, and waiting for the next syllable would write it after
        // the events between (a rest's note-off), late.
        if (NotesTenuesAuTemps(partition, r.portee, t - avance)) {
            EcritSyllabe(r, offset, longueur, (int64_t)t + sDecalage);
            continue;
        }
        r.attente = offset;
        r.longueurAttente = longueur;
        r.tempsAttente = (int64_t)t + sDecalage;
    }
}

// A note-on of `portee` about to be written: the syllable its note sings,
// when it is one not written yet, goes just before it at its time, a
// syllable still waiting before that one first. The note's written beat
// is its played time less its play offset, so that a note played early
// or late finds its own syllable.
void EcritSyllabesNote(PorteeHdl portee, const EltPortee *element)
{
    for (int16_t i = 0; i < sNbParoles && !sAbandon; i++) {
        ParolesExportMidi &r = sParoles[i];
        if (!r.avecNotes || r.portee != portee || !r.texte)
            continue;
        const int64_t joue = HorlogeJouee() - sRetardNoteOn;
        int64_t t = joue - MulDivArrondi((int32_t)element->decalageArpege, kTicksNoireExport, 256);
        if (t < 0)
            t = 0;
        int32_t longueur = 0;
        const int32_t offset = GetPositionKaraokeAuTemps(portee, (int32_t)t, &longueur, r.positions, nullptr, nullptr);
        if (offset < 0 || longueur == 0 || offset <= r.derniereSyllabe)
            continue;
        if (r.attente >= 0 && r.attente < offset)
            EcritSyllabeEnAttente(r);
        if (r.attente == offset)
            r.attente = -1;
        EcritSyllabe(r, offset, longueur, joue + sDecalage);
    }
}

// Whether a staff sends note-ons in the export: it plays and holds a note.
Boolean JoueDesNotes(PorteeHdl p)
{
    if (!p || !(*p)->lectureActive || (*p)->type == kPorteeParoles || !(*p)->elements)
        return false;
    for (int32_t i = 0; i < (*p)->nbElements; i++)
        if (((const EltPortee *)*(*p)->elements)[i].hauteur >= 0)
            return true;
    return false;
}

Boolean EcritOctetsFichier(const void *octets, int32_t n) { return n <= 0 || WriteBlock(octets, n); }

Boolean EcritMotFichier(uint32_t v)
{
    const uint8_t b[4] = {(uint8_t)(v >> 24), (uint8_t)(v >> 16), (uint8_t)(v >> 8), (uint8_t)v};
    return EcritOctetsFichier(b, 4);
}

Boolean EcritCourtFichier(uint16_t v)
{
    const uint8_t b[2] = {(uint8_t)(v >> 8), (uint8_t)v};
    return EcritOctetsFichier(b, 2);
}

// Whether the staff before staff i joins it (its track is shared).
Boolean SuitPorteeJointe(PartitionHdl partition, int16_t i)
{
    return i > 0 && i < (*partition)->nbPortees && (*(*partition)->portees[i - 1])->lienGroupe != 0;
}

} // namespace

// ---- Resolution ----

void CalculeResolutionMidi(PartitionHdl partition)
{
    int32_t division = 192;
    int32_t pas = 420;
    for (int16_t s = 0; partition && s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = (*partition)->portees[s];
        if (!portee || !(*portee)->elements)
            continue;
        int64_t fin = 0;
        for (int32_t i = 0; i < (*portee)->nbElements; i++) {
            const EltPortee &e = ((const EltPortee *)*(*portee)->elements)[i];
            if (e.drapeaux & kDrapeauAccord)
                continue;
            fin += e.duree;
            if (fin > 0x7FFFFFFF)
                fin = 0x7FFFFFFF;
            const int32_t t = (int32_t)fin;
            if (t % pas != 0) {
                if ((t & 1) && !(pas & 1))
                    while (!(pas & 1))
                        pas /= 2;
                for (int32_t f : {3, 5, 7})
                    if (t % f != 0 && pas % f == 0)
                        while (pas % f == 0)
                            pas /= f;
            }
            if (MulDivArrondi(MulDivArrondi(t, division, kTicksNoireExport), kTicksNoireExport, division) == t)
                continue;
            int64_t a = t, b = kTicksNoireExport;
            for (int32_t f : {2, 3, 5, 7})
                while (a % f == 0 && b % f == 0) {
                    a /= f;
                    b /= f;
                }
            const int32_t d = division;
            for (int32_t f : {2, 3, 5, 7}) {
                if ((a * d) % f == 0 || b % f != 0)
                    continue;
                int64_t reste = b;
                while (reste % f == 0 && division * f <= 32767) {
                    division *= f;
                    reste /= f;
                }
            }
        }
    }
    if (pas <= 104)
        pas = 105;
    sDivision = division;
    sPas = (int16_t)pas;
}

int32_t GetDivisionExportMidi(void) { return sDivision; }
int16_t GetPasExportMidi(void) { return sPas; }

// ---- Event writers ----

int16_t GetPisteMidiPortee(PorteeHdl portee)
{
    if (!portee || (*portee)->index < 0)
        return -1;
    PartitionHdl partition = (*portee)->partition;
    // The copy that plays a staff's bar repeat signs written out plays into
    // that staff's track.
    if (partition && (*portee)->dependance == kSourceRepetitions && (*portee)->porteeReference >= 0 &&
        (*portee)->porteeReference < (*partition)->nbPortees)
        portee = (*partition)->portees[(*portee)->porteeReference];
    const int16_t i = (*portee)->index;
    if (!partition || i >= (*partition)->nbPortees)
        return -1;
    if (!Prefs.MIDIExportMergeMultiVoix)
        return i;
    int16_t piste = 0;
    for (int16_t k = 1; k <= i; k++)
        if (!SuitPorteeJointe(partition, k))
            piste++;
    return piste;
}

// The player sends a note's messages late by its lead-in (the room it
// keeps for notes played before their beat, computed at its start):
// the file has them back at their performed time, on the bar lines and
// the tempo map of the conductor track.
int64_t TempsMessageCanal() { return HorlogeJouee() + sDecalage; }

// The player sends what falls due within a render step at the step's
// clock, the first step at or after it: how long before that clock the
// notes of `portee` that this step ends (`fin`) or starts were due, the
// earliest of them; 0 when none. The file has each note at its own time,
// not rounded up to the next step, so that a file opened and saved again
// keeps its performed times.
int32_t RetardPas(PorteeHdl portee, Boolean fin)
{
    if (!portee)
        return 0;
    const int32_t horloge = GetHorlogeLectureEntier();
    const LecteurPortee *l = &(*portee)->lecteur;
    int32_t retard = 0;
    for (int16_t i = 0; i < l->nbNotes; i++) {
        const NoteEnCours &n = l->notes[i];
        if (n.element < 0 || !n.demarree)
            continue;
        const int32_t d = horloge - (fin ? n.fin : n.debut);
        if (d > retard && d < sPas)
            retard = d;
    }
    return retard;
}

// The time of a channel message of `portee`: a note-off at its note's
// end, a note-on and the controllers sent with it at its note's start.
int64_t TempsMessage(PorteeHdl portee, int32_t longueur, const uint8_t *octets)
{
    const int64_t t = TempsMessageCanal();
    if (!portee || longueur < 1)
        return t;
    const uint8_t genre = octets[0] & 0xF0;
    const Boolean fin = genre == 0x80 || (genre == 0x90 && longueur >= 3 && octets[2] == 0);
    const int64_t juste = t - RetardPas(portee, fin);
    // A last note played late ends on the last bar line, not past it,
    // where a reader would open an empty bar for its few ticks.
    if (fin && sFinJouee > 0 && juste > sFinJouee + sDecalage && t - sDecalage >= sFinJouee)
        return sFinJouee + sDecalage;
    return juste;
}

void EnregistreMessageMidi(void *contexte, int32_t, int32_t longueur, const uint8_t *octets)
{
    // The file holds channel messages only: clock and system messages of a
    // port that sends them live have no place in it.
    if (sAbandon || longueur <= 0 || !octets || octets[0] < 0x80 || octets[0] >= 0xF0)
        return;
    const int16_t k = GetPisteMidiPortee((PorteeHdl)contexte);
    if (!Piste(k))
        return;
    if (!AjouteEvenement(k, TempsMessage((PorteeHdl)contexte, longueur, octets), octets, longueur) ||
        VerifieErreurMemoire())
        sAbandon = true;
}

void EnregistreMessageMidiPiste0(void *contexte, int32_t, int32_t longueur, const uint8_t *octets)
{
    if (sAbandon || longueur <= 0 || !octets || octets[0] < 0x80 || octets[0] >= 0xF0)
        return;
    if (!AjouteEvenement(0, TempsMessage((PorteeHdl)contexte, longueur, octets), octets, longueur) ||
        VerifieErreurMemoire())
        sAbandon = true;
}

Boolean EcritEntetePisteMidi(PorteeHdl portee, int16_t)
{
    sHorlogeBlocs = -1;
    sTempoBlocs = 0;
    sDernierCompte = 0;
    sAccumulateur = sMarque = 0;
    // An expanded copy's track is its staff's, which writes the heading.
    if (!portee || (*portee)->index < 0 || !(*portee)->lectureActive || (*portee)->dependance == kSourceRepetitions)
        return true;
    const int16_t k = GetPisteMidiPortee(portee);
    if (!Piste(k))
        return true;
    PartitionHdl partition = (*portee)->partition;
    const int16_t i = (*portee)->indexInstrument;
    Boolean ok = true;
    if (partition && i >= 0 && i < (*partition)->nbInstruments && (*partition)->instruments) {
        const Instrument &ins = (*partition)->instruments[i];
        int32_t port = GetPortMidiInstrument(ins.sortie, ins.port);
        if (port < 0)
            port = 0;
        const uint8_t meta[] = {0x00, 0xFF, 0x21, 0x01, (uint8_t)port};
        ok = AjouteOctets(k, meta, (int32_t)sizeof meta);
        char nom[256] = {0};
        if (ok && port <= 2 && GetNomSortieMidi((int16_t)port, nom) && nom[0])
            ok = AjouteMetaBrut(k, 0x09, EnCodePage(nom, (int32_t)strlen(nom), CodePageExport()));
    }
    if (ok) {
        const char *nom = (*portee)->nom;
        ok = AjouteMetaBrut(k, 0x03, EnCodePage(nom, (int32_t)strnlen(nom, sizeof(*portee)->nom), CodePageExport()));
    }
    // A fretted tablature: the channel, the capo, each open string less 12.
    TablaturePorteeHdl tab = sMode == kModeMidiTablature ? GetTablaturePortee(portee) : nullptr;
    if (ok && tab && (*tab)->famille < kFamilleHarmonica) {
        const int16_t cordes = (*tab)->nbCordes < 0 ? 0 : (*tab)->nbCordes > (int16_t)kNbCordesTablature ? (int16_t)kNbCordesTablature : (*tab)->nbCordes;
        uint8_t o[8 + kNbCordesTablature] = {0x00, 0xFF, 0x10, (uint8_t)(cordes + 2)};
        const Instrument *ins = partition && i >= 0 && i < (*partition)->nbInstruments && (*partition)->instruments
                                    ? &(*partition)->instruments[i]
                                    : nullptr;
        o[4] = (uint8_t)(ins ? ins->canalMidi & 15 : 0);
        o[5] = (uint8_t)(*tab)->capo;
        for (int16_t c = 0; c < cordes; c++)
            o[6 + c] = (uint8_t)((*tab)->cordes[c].hauteur - 12);
        ok = AjouteOctets(k, o, 6 + cordes);
    }
    if (!ok)
        sAbandon = true;
    return true;
}

// The technique code of a mark kind in the string event, 0 for none.
static uint8_t CodeTechnique(uint16_t genre)
{
    static const uint8_t kCodes[][2] = {{1, 1},   {2, 2},   {4, 3},   {5, 4},   {8, 12},  {9, 17},
                                        {10, 16}, {11, 13}, {14, 20}, {15, 19}, {17, 21}, {18, 22},
                                        {19, 7},  {20, 8},  {21, 10}, {31, 11}, {35, 9}};
    for (const auto &c : kCodes)
        if (c[0] == genre)
            return c[1];
    return 0;
}

void EcritNoteOnMidi(PorteeHdl portee, EltPortee *element)
{
    if (!sPistes || !portee || !element)
        return;
    sRetardNoteOn = RetardPas(portee, false);
    EcritSyllabesNote(portee, element);
    if (sMode == kModeMidiTablature)
        EcritTablatureNoteMidi(portee, element);
}

void EcritTablatureNoteMidi(PorteeHdl portee, EltPortee *element)
{
    if (!sPistes || !portee || !element || element->hauteur < 0)
        return;
    const int16_t k = GetPisteMidiPortee(portee);
    if (!Piste(k))
        return;
    uint8_t o[] = {0x00, 0xFF, 0x11, 0x01, GetCordeElement(element), 0};
    int32_t n = 5;
    const AttributsElement *a = nullptr;
    if (element->attributs != kPasDAttribut && (*portee)->elements) {
        const int64_t i = element - (const EltPortee *)*(*portee)->elements;
        if (i >= 0 && i < (*portee)->nbElements)
            a = GetAttributsElementIndex(portee, (int32_t)i);
    }
    const int16_t nb = a && a->marques ? GetNbMarques(a->marques) : 0;
    for (int16_t j = 0; j < nb; j++) {
        const uint8_t code = CodeTechnique(((const MarqueElement *)*a->marques)[j].genre);
        if (code) {
            o[3] = 0x02;
            o[5] = code;
            n = 6;
            break;
        }
    }
    if (!AjouteOctets(k, o, n))
        sAbandon = true;
}

int32_t CompteBlocsExportMidi(void)
{
    const int32_t c = GetHorlogeLectureEntier();
    if (sHorlogeBlocs >= 0 && c <= sHorlogeBlocs)
        return sDernierCompte;
    int16_t compte;
    if (sHorlogeBlocs < 0) {
        compte = 1;
    } else {
        const float tempo = sTempoBlocs > 0 ? sTempoBlocs : 120.0f;
        sAccumulateur += (float)(c - sHorlogeBlocs) / (float)(tempo * kTicksParBloc);
        const int32_t n = (int32_t)sAccumulateur - (int32_t)sMarque;
        compte = (int16_t)(n > 0 ? (n > 32767 ? 32767 : n) : 0);
        if (n > 0)
            sMarque = sAccumulateur;
    }
    sTempoBlocs = (float)GetTempoLecture();
    sHorlogeBlocs = c;
    sDernierCompte = compte;
    return compte;
}

void EcritTempoMidi(float tempo)
{
    if (!(tempo > 0))
        tempo = 120;
    const uint32_t us = (uint32_t)(60000000.0f / tempo);
    const uint8_t o[] = {0xFF, 0x51, 0x03, (uint8_t)(us >> 16), (uint8_t)(us >> 8), (uint8_t)us};
    if (!AjouteEvenement(sPisteConducteur, TempsConducteur(), o, (int32_t)sizeof o))
        sAbandon = true;
}

void EcritSignaturesMidi(PartitionHdl partition)
{
    const int16_t mesure = GetMesureCourante();
    if (!partition || mesure < 0 || (uint16_t)mesure == sDerniereMesure)
        return;
    sDerniereMesure = (uint16_t)mesure;
    SignatureMesure sig;
    memset(&sig, 0, sizeof sig);
    GetSignatureMesure(partition, mesure, &sig);
    if (sig.numerateur > 0 && sig.denominateur > 0 &&
        ((uint16_t)sig.numerateur != sDernierNumerateur || (uint16_t)sig.denominateur != sDernierDenominateur)) {
        sDernierNumerateur = (uint16_t)sig.numerateur;
        sDernierDenominateur = (uint16_t)sig.denominateur;
        uint8_t log2 = 0;
        for (int32_t d = sig.denominateur; d > 1; d /= 2)
            log2++;
        const uint8_t o[] = {0xFF, 0x58, 0x04, (uint8_t)sig.numerateur, log2, 24, 8};
        if (!AjouteEvenement(sPisteConducteur, TempsConducteur(), o, (int32_t)sizeof o))
            sAbandon = true;
    }
    Tonalite ton;
    GetTonalitePartition(partition, mesure, &ton);
    const int16_t numero = GetNumeroTonalitePartition(partition, mesure);
    const uint8_t mineur = ton.mode == 0 ? 1 : 0;
    if (numero < 0 || numero > 14 || (numero == sDerniereTonalite && mineur == sDernierMineur))
        return;
    sDerniereTonalite = numero;
    sDernierMineur = mineur;
    const int8_t sf = (int8_t)(numero <= 7 ? numero : 7 - numero);
    const uint8_t o[] = {0xFF, 0x59, 0x02, (uint8_t)sf, mineur};
    if (!AjouteEvenement(sPisteConducteur, TempsConducteur(), o, (int32_t)sizeof o))
        sAbandon = true;
}

Boolean AjouteTexteMetaMidi(Handle buffer, int16_t type, const char *texte, int16_t codePage)
{
    if (!texte)
        texte = "";
    if (!buffer)
        return false;
    const std::string code = EnCodePage(texte, (int32_t)strlen(texte), codePage);
    uint8_t tete[16] = {0x00, 0xFF, (uint8_t)type};
    const int16_t nl = CodeQuantiteVariable((int64_t)code.size(), tete + 3);
    const Size avant = GetHandleSize(buffer);
    if (TeloAppendPtrToHandle(tete, buffer, 3 + nl) &&
        TeloAppendPtrToHandle(code.data(), buffer, (Size)code.size()))
        return true;
    RetailleHandle(buffer, avant);
    return false;
}

Boolean EcritDebutMetaMidi(int16_t type)
{
    const uint8_t o[] = {0x00, 0xFF, (uint8_t)type};
    return EcritOctetsFichier(o, 3);
}

Boolean EcritQuantiteVariable(int64_t valeur)
{
    uint8_t b[8];
    return EcritOctetsFichier(b, CodeQuantiteVariable(valeur, b));
}

// ---- Track table ----

void InitTempsPistesMidi(int32_t debut)
{
    if (debut < 0)
        debut = 0;
    for (int16_t k = 0; k < sNbPistes; k++) {
        sPistes[k].dernierTemps = (uint32_t)debut;
        sPistes[k].dernierTempsFichier = TempsFichier(debut);
    }
}

int16_t AlloueNumeroPisteMidi(int16_t *compteur) { return (*compteur)++; }

int16_t NumeroPisteUniqueMidi(int16_t *compteur)
{
    *compteur = 1;
    return 0;
}

Boolean CreePisteUniqueMidi(void)
{
    PisteExportMidi *p = Piste(0);
    if (!p)
        return true;
    if (!p->buffer) {
        p->buffer = NewHandleMem(0, kTagPisteUnique);
        if (!p->buffer)
            sAbandon = true;
    }
    return true;
}

Boolean ArreteCompteBlocsMidi(void)
{
    SetHookPasMidi(nullptr);
    return true;
}

void ExporteToutesParolesMidi(void) { sToutesParoles = true; }

Boolean EcritPisteMidi(int16_t k)
{
    PisteExportMidi *p = Piste(k);
    if (!p)
        return false;
    Handle h = p->buffer;
    p->buffer = nullptr;
    if (!h)
        return false;
    const int32_t n = (int32_t)GetHandleSize(h);
    if (n <= 0) {
        DisposeHandleMem(h);
        return false;
    }
    Boolean ok = true;
    int32_t position = 0;
    if (sEntetesChunks) {
        ok = EcritMotFichier(kTagMTrk);
        position = GetPosWrite();
        ok = ok && EcritMotFichier(0);
    }
    ok = ok && EcritOctetsFichier(*h, n);
    static const uint8_t kFin[] = {0x00, 0xFF, 0x2F, 0x00};
    ok = ok && EcritOctetsFichier(kFin, 4);
    if (ok && sEntetesChunks) {
        SetPosWrite(position);
        ok = EcritMotFichier((uint32_t)(n + 4));
        SetPosEnd();
    }
    DisposeHandleMem(h);
    if (!ok || GetFileError())
        sAbandon = true;
    return true;
}

// ---- One score ----

int32_t EcritPistesMidi(DocumentModele *doc, int16_t mode, Boolean sansEntetes, Boolean paroles)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return -1;
    LibereParoles();
    LibereTablePistes();
    sMode = mode;
    sEntetesChunks = !sansEntetes;
    ArreteAuditionNote(true);
    const ProcSortieOctetsMidi sortieAvant = GetSortieOctetsMidi();
    if (mode == kModeMidiFormat0) {
        FixeSortieOctetsMidi(EnregistreMessageMidiPiste0, nullptr, nullptr);
        SetHookOuvertureMidi([](PorteeHdl, int16_t) { return CreePisteUniqueMidi(); });
        SetHookArretMidi(nullptr);
        sNumerotation = NumeroPisteUniqueMidi;
    } else {
        FixeSortieOctetsMidi(EnregistreMessageMidi, nullptr, nullptr);
        SetHookOuvertureMidi(EcritEntetePisteMidi);
        SetHookArretMidi(ArreteCompteBlocsMidi);
        sNumerotation = AlloueNumeroPisteMidi;
    }
    // Every note-on passes the syllable its note sings, and in the
    // tablature export the string it is played on.
    SetHookNoteOnMidi(EcritNoteOnMidi);
    SetHookPasMidi(CompteBlocsExportMidi);
    sHorlogeBlocs = -1;
    sRetardNoteOn = 0;
    sFinJouee = 0;
    sAbandon = false;
    // A file with the karaoke tags (the karaoke and the tablature exports)
    // has its syllables as karaoke text events: a reader that meets the
    // tags takes those, and lyric events no more.
    sTypeSyllabe = mode == kModeMidiKaraoke || mode == kModeMidiTablature ? 1 : 5;

    Boolean avecParoles = false;
    if (paroles || mode == kModeMidiKaraoke)
        for (int16_t s = 0; s < (*partition)->nbPortees && !avecParoles; s++)
            avecParoles = AParoles((*partition)->portees[s]);

    // Staff tracks.
    int16_t nbPortees = 0;
    if (mode != kModeMidiFormat0) {
        for (int16_t s = 0; s < (*partition)->nbPortees; s++)
            if (!Prefs.MIDIExportMergeMultiVoix || !SuitPorteeJointe(partition, s))
                nbPortees++;
    }
    sCompteurPistes = nbPortees;
    const uint8_t modeJeu = (*partition)->modeJeu;
    if (modeJeu == kModeJeuDocument)
        (*partition)->modeJeu = kModeJeuOrdre;

    ConfigAvanceeMidi reglages[kNbConfigsAvanceesMidi];
    memcpy(reglages, gConfigsAvanceesMidi, sizeof reglages);
    InitConfigAvanceeMidi();

    auto remetPilote = [&]() {
        FixeSortieOctetsMidi(sortieAvant, nullptr, nullptr);
        if (!sortieAvant)
            InstalleSortieMidiSeq();
        SetHookOuvertureMidi(nullptr);
        SetHookArretMidi(nullptr);
        SetHookPasMidi(nullptr);
        SetHookNoteOnMidi(nullptr);
    };

    // Instruments: every slot plays through MIDI for the export.
    const int16_t nbInstruments = (*partition)->instruments ? (*partition)->nbInstruments : 0;
    SortieSauvee *sorties = (SortieSauvee *)NewPtrMemClear(
        (Size)sizeof(SortieSauvee) * (nbInstruments > 0 ? nbInstruments : 1), kTagSortiesInstruments);
    if (!sorties) {
        remetPilote();
        memcpy(gConfigsAvanceesMidi, reglages, sizeof reglages);
        (*partition)->modeJeu = modeJeu;
        return -1;
    }
    for (int16_t i = 0; i < nbInstruments; i++) {
        Instrument &ins = (*partition)->instruments[i];
        sorties[i].sortie = ins.sortie;
        sorties[i].port = ins.port;
        if (mode == kModeMidiFormat0 || GetPortMidiInstrument(ins.sortie, ins.port) < 0) {
            ins.sortie = kSortieMidi;
            // A port the MIDI driver has no channel records for would
            // leave the staff silent in the file.
            if (ins.port < 0 || ins.port > 2)
                ins.port = 0;
        }
    }

    // Lyrics.
    if (avecParoles) {
        const int16_t n = (*partition)->nbPortees;
        uint8_t *choisies = (uint8_t *)NewPtrMemClear(n > 0 ? n : 1, kTagParoles);
        int16_t nbAvec = 0, seule = -1;
        for (int16_t s = 0; s < n; s++)
            if (AParoles((*partition)->portees[s])) {
                nbAvec++;
                seule = s;
                if (choisies)
                    choisies[s] = 1;
            }
        Boolean toutes = false;
        if (nbAvec > 1) {
            if (sToutesParoles)
                toutes = true;
            else if (!choisies || !DemandePorteesParoles(doc, choisies, n))
                nbAvec = 0;
        }
        sToutesParoles = false;
        sParoles = nbAvec > 0 ? (ParolesExportMidi *)NewPtrMemClear((Size)sizeof(ParolesExportMidi) * nbAvec, kTagParoles)
                              : nullptr;
        if (nbAvec > 0 && !sParoles)
            sAbandon = true;
        for (int16_t s = 0; sParoles && s < n; s++) {
            PorteeHdl p = (*partition)->portees[s];
            const Boolean prise = nbAvec == 1 ? s == seule : (toutes ? AParoles(p) : choisies && choisies[s] && AParoles(p));
            if (!prise)
                continue;
            ParolesExportMidi &r = sParoles[sNbParoles++];
            r.portee = p;
            r.avecNotes = JoueDesNotes(p);
            // A plain file has the syllables in the track of the notes
            // that sing them; a karaoke or tablature file, and lyrics
            // without notes, in a Words track.
            r.pisteMots = !r.avecNotes || mode == kModeMidiKaraoke || mode == kModeMidiTablature;
            r.piste = r.pisteMots ? sNumerotation(&sCompteurPistes) : mode == kModeMidiFormat0 ? 0 : GetPisteMidiPortee(p);
            r.derniereSyllabe = -1;
            r.attente = -1;
            r.positions = NewHandleMem(0, kTagPositions);
            r.texte = r.positions ? ConstruitTexteParoles(p, 1, false, false, r.positions, 0, 0, 0, false) : nullptr;
            // Every pass of the score has its index entry, or memory ran
            // short while the lyrics were assembled.
            if (!r.texte || GetHandleSize(r.positions) == 0)
                sAbandon = true;
        }
        if (choisies)
            DisposePtrMem((Ptr)choisies);
        sPisteEnteteKaraoke = sNumerotation(&sCompteurPistes);
    } else {
        sPisteEnteteKaraoke = -1;
    }
    sPisteConducteur = sNumerotation(&sCompteurPistes);
    sNbPistes = sCompteurPistes;
    sPistes = (PisteExportMidi *)NewPtrMemClear((Size)sizeof(PisteExportMidi) * (sNbPistes > 0 ? sNbPistes : 1),
                                                kTagTablePistes);
    if (!sPistes) {
        sNbPistes = 0;
        sAbandon = true;
    }

    const int16_t page = CodePageExport();
    const std::string titre = TitreDocument(doc);
    const std::string auteur = TexteEnTeteDocument(doc, 1), commentaire = TexteEnTeteDocument(doc, 2);
    if (!sAbandon && avecParoles && (mode == kModeMidiKaraoke || mode == kModeMidiTablature)) {
        const int16_t h = sPisteEnteteKaraoke;
        Boolean ok = AjouteMetaBrut(h, 0x03, EnCodePage("Zelvor Karaoke", 14, page)) &&
             AjouteMetaBrut(h, 0x01, "@KMIDI KARAOKE FILE") && AjouteMetaBrut(h, 0x01, "@V0100");
        for (int16_t i = 0; ok && i < sNbParoles; i++) {
            const int16_t k = sParoles[i].piste;
            if (!sParoles[i].pisteMots)
                continue;
            ok = AjouteMetaBrut(k, 0x03, "Words") && AjouteMetaBrut(k, 0x01, "@LENGL");
            // "@T" lines are the title, then the author, in that order: a
            // comment given as a third "@T" after no author would come back
            // as the author. It is the information line "@I".
            for (const std::string *t : {&titre, &auteur, &commentaire})
                if (ok && !t->empty())
                    ok = AjouteMetaBrut(k, 0x01, (t == &commentaire ? "@I" : "@T") +
                                                     EnCodePage(t->data(), (int32_t)t->size(), page));
            if (ok)
                EcritEntetePisteMidi(sParoles[i].portee, 0);
        }
        if (!ok)
            sAbandon = true;
    }

    // The render.
    SetEtatTransport(kEtatTransportRendu);
    SetPasExport(GetPasExportMidi());
    Boolean demarre = false;
    int32_t avance = 0;
    if (!PrepareEtatsMidi())
        sAbandon = true;
    if (!sAbandon) {
        demarre = DemarreLectureRendu(partition, kModeLectureJoue);
        if (!demarre)
            sAbandon = true;
        // The played end, once the start has built the play order: a score
        // just opened has none yet, and its written end would cut every
        // note after a jump back (a D.S. pass, its coda) to nothing.
        if (demarre)
            sFinJouee = GetDernierTempsSequence(partition);
        // The player's lead-in is a whole number of 5 ms blocks, rounded
        // down: the earliest note would start up to a block after its
        // performed time. One block more lets every early note start at
        // its own time; the file's times take the whole lead-in off again.
        avance = GetAvanceLecture(partition);
        if (demarre && avance > 0)
            SetAvanceLecture(partition, avance + 1);
        // Rendering: a score set to loop plays once.
        SetEtatTransport(kEtatTransportRendu);
    }
    double horloge = 0;
    if (demarre) {
        horloge = GetHorlogeLecture() > 0 ? GetHorlogeLecture() : 0;
        sHorlogeEtape = horloge;
        InitTempsPistesMidi((int32_t)horloge + sDecalage);
        // Title, copyright notice (the composer line) and comment. With
        // lyrics, the comment waits for the end of the track: a text at the
        // time of a note is read as that note's lyric by programs that take
        // every text event of a track as its lyrics (MuseScore gives the
        // conductor track's one the notes' track, and the notes' own lyrics
        // are lost).
        const Boolean commentaireEnFin = sNbParoles > 0;
        const std::pair<int16_t, const std::string *> textes[] = {{0x03, &titre}, {0x02, &auteur}, {0x01, &commentaire}};
        for (const auto &t : textes)
            if (!t.second->empty() && !(t.first == 0x01 && commentaireEnFin) &&
                !AjouteMetaBrut(sPisteConducteur, t.first, EnCodePage(t.second->data(), (int32_t)t.second->size(), page)))
                sAbandon = true;
        sDerniereMesure = sDernierNumerateur = sDernierDenominateur = 65535;
        sDerniereTonalite = -1;
        float tempo = (float)GetTempoLecture();
        EcritTempoMidi(tempo);
        EcritSignaturesMidi(partition);
        int32_t etape = 0;
        for (;;) {
            if (sAbandon)
                break;
            if (etape % 256 == 0 && AnnuleExport((int32_t)horloge))
                break;
            EcritSyllabes(partition, (int32_t)horloge);
            const Boolean suite = JoueTickExport();
            etape++;
            if (!sAbandon && (float)GetTempoLecture() != tempo && suite) {
                tempo = (float)GetTempoLecture();
                sHorlogeEtape = horloge;
                EcritTempoMidi(tempo);
            }
            if (suite) {
                sHorlogeEtape = horloge;
                EcritSignaturesMidi(partition);
            }
            horloge += GetPasExportMidi();
            if (!suite)
                break;
        }
        if (GetEtatTransport() != 0)
            StopLecture(true, false);
        for (int16_t i = 0; i < sNbParoles && !sAbandon; i++)
            EcritSyllabeEnAttente(sParoles[i]);
        if (commentaireEnFin && !commentaire.empty() && !sAbandon) {
            const std::string code = EnCodePage(commentaire.data(), (int32_t)commentaire.size(), page);
            std::string meta = "\xFF\x01";
            uint8_t l[8];
            meta.append((const char *)l, (size_t)CodeQuantiteVariable((int64_t)code.size(), l));
            meta += code;
            // A tick after the last event of every track, where no note
            // starts (a stop's messages keep the file time of their track
            // and no score time).
            int64_t fin = 0;
            for (int16_t k = 0; k < sNbPistes; k++)
                if ((int64_t)sPistes[k].dernierTempsFichier > fin)
                    fin = sPistes[k].dernierTempsFichier;
            fin++;
            const int64_t t = (fin * kTicksNoireExport + sDivision / 2) / (sDivision > 0 ? sDivision : 1);
            if (!AjouteEvenement(sPisteConducteur, t, (const uint8_t *)meta.data(), (int32_t)meta.size()))
                sAbandon = true;
        }
    }
    sDecalage += (int32_t)horloge;

    // Writing.
    int32_t ecrites = 0;
    if (demarre && sPistes) {
        if (sNbPistes == 1) {
            ecrites += EcritPisteMidi(0) ? 1 : 0;
        } else {
            ecrites += EcritPisteMidi(sPisteConducteur) ? 1 : 0;
            if (sPisteEnteteKaraoke >= 0)
                ecrites += EcritPisteMidi(sPisteEnteteKaraoke) ? 1 : 0;
            for (int16_t i = 0; i < sNbParoles; i++)
                if (sParoles[i].pisteMots)
                    ecrites += EcritPisteMidi(sParoles[i].piste) ? 1 : 0;
            for (int16_t k = 0; k < sNbPistes; k++)
                ecrites += EcritPisteMidi(k) ? 1 : 0;
        }
    }
    LibereTablePistes();
    remetPilote();

    // Restore.
    memcpy(gConfigsAvanceesMidi, reglages, sizeof reglages);
    for (int16_t i = 0; i < nbInstruments && i < (*partition)->nbInstruments; i++) {
        (*partition)->instruments[i].sortie = sorties[i].sortie;
        (*partition)->instruments[i].port = sorties[i].port;
    }
    DisposePtrMem((Ptr)sorties);
    LibereParoles();
    (*partition)->modeJeu = modeJeu;
    if (demarre)
        SetAvanceLecture(partition, avance);
    SetEtatTransport(0);
    return sAbandon ? -1 : ecrites;
}

// ---- The file ----

namespace {

// Whether two instruments can share a MIDI channel: the channel's program,
// bank and fixed controllers are the same for both (the staves of one
// channel of an imported file, two hands of one piano).
Boolean MemeSonCanal(const Instrument &a, const Instrument &b)
{
    return a.programmeMidi == b.programmeMidi && a.selectionBanque == b.selectionBanque && a.banque == b.banque &&
           a.sansProgrammeMidi == b.sansProgrammeMidi && a.volumeFixe == b.volumeFixe &&
           (!a.volumeFixe || a.volume == b.volume) && a.panFixe == b.panFixe && (!a.panFixe || a.pan == b.pan) &&
           a.reverbFixe == b.reverbFixe && (!a.reverbFixe || a.reverb == b.reverb) && a.chorusFixe == b.chorusFixe &&
           (!a.chorusFixe || a.chorus == b.chorus);
}

} // namespace

// Gives each instrument that plays in the score a channel no other playing
// instrument of its port sounding otherwise has; the first to hold a
// channel keeps it, and instruments that sound alike share it (the file
// had them so). Kits go to the percussion channel, which the others leave
// free, but for an instrument set on that channel itself (the drum voice
// of an ABC tune, a pitched staff the user put there): it stays there and
// its notes sound their own keys as drums. Instruments no staff plays take
// no channel. Whether a channel moved.
Boolean SepareCanauxExport(PartitionHdl partition)
{
    Boolean change = false;
    const int16_t n = partition && (*partition)->instruments ? (*partition)->nbInstruments : 0;
    const int16_t reglage = (int16_t)(GetCanalMidiBatterie() - 1);
    const int16_t batterie = reglage >= 0 && reglage < kNbCanauxExport ? reglage : 9;
    enum { kLibre = -1, kReserve = -2 };
    // The instrument that holds each channel of each port.
    int16_t titulaire[kNbPortsExport][kNbCanauxExport];
    auto Vide = [&](int32_t port) {
        for (int16_t c = 0; c < kNbCanauxExport; c++)
            titulaire[port][c] = kLibre;
        titulaire[port][batterie] = kReserve;
    };
    for (int32_t port = 0; port < kNbPortsExport; port++)
        Vide(port);
    for (int16_t k = 0; k < n; k++) {
        Instrument *slot = &(*partition)->instruments[k];
        if (!slot->alloue || !IsInstrumentUtilise(partition, k))
            continue;
        if (slot->batterie) {
            change |= slot->canalMidi != batterie;
            slot->canalMidi = batterie;
            continue;
        }
        if (slot->canalMidi == batterie)
            continue;
        int32_t port = GetPortMidiInstrument(slot->sortie, slot->port);
        if (port < 0 || port >= kNbPortsExport)
            port = 0;
        if (slot->canalMidi >= 0 && slot->canalMidi < kNbCanauxExport) {
            const int16_t t = titulaire[port][slot->canalMidi];
            if (t == kLibre) {
                titulaire[port][slot->canalMidi] = k;
                continue;
            }
            if (t >= 0 && MemeSonCanal((*partition)->instruments[t], *slot))
                continue;
        }
        int16_t libre = -1;
        for (int16_t c = 0; c < kNbCanauxExport && libre < 0; c++)
            if (titulaire[port][c] == kLibre)
                libre = c;
        // Past sixteen instruments on a port, channels are shared again.
        if (libre < 0) {
            Vide(port);
            libre = batterie == 0 ? 1 : 0;
        }
        change |= slot->canalMidi != libre;
        slot->canalMidi = libre;
        titulaire[port][libre] = k;
    }
    return change;
}

int32_t EcritFluxPisteUniqueMidi(DocumentModele *doc)
{
    if (!doc || !doc->partitionCourante)
        return -1;
    sDecalage = 0;
    StopLecture(true, false);
    SetEtatTransport(kEtatTransportRendu);
    RapportProgressionDebut(kLegendeProgression, 0, 0);
    const int32_t r = EcritPistesMidi(doc, kModeMidiFormat0, true, false);
    sDecalage = 0;
    RapportProgressionFin(0);
    SetEtatTransport(0);
    return r;
}

int32_t SauveFichierMidi(DocumentModele *doc, int16_t mode)
{
    if (!doc || !doc->partitionCourante)
        return false;
    PartitionHdl courante = doc->partitionCourante;
    CalculeResolutionMidi(courante);
    if (mode == kModeMidiFormat2) {
        RapportAvertissement(true, "%s", "MIDI 2 format not implemented. Sorry.");
        return false;
    }
    const uint8_t chant = Prefs.CantolinActivate;
    Prefs.CantolinActivate = 0;
    // Each score starts where the previous one ended; the lead-in the
    // player keeps for early notes is taken off the notes' messages alone.
    sDecalage = 0;
    StopLecture(true, false);
    SetEtatTransport(kEtatTransportRendu);
    RapportProgressionDebut(kLegendeProgression, 0, 0);

    const Boolean format1 = mode != kModeMidiFormat0;
    Boolean ok = EcritMotFichier(kTagMThd);
    int32_t positionCompte = 0;
    if (ok) {
        ok = EcritMotFichier(6) && EcritCourtFichier(format1 ? 1 : 0);
        positionCompte = GetPosWrite();
        ok = ok && EcritCourtFichier(1) && EcritCourtFichier((uint16_t)sDivision);
    }
    int32_t total = 0;
    if (ok) {
        const Boolean chaine = format1 && (*courante)->modeJeu == kModeJeuDocument;
        const int16_t n = chaine ? doc->nbPartitions : 1;
        for (int16_t i = 0; i < n && ok; i++) {
            PartitionHdl p = chaine ? doc->listePartitions[i] : courante;
            if (!p)
                continue;
            doc->partitionCourante = p;
            const Boolean paroles = mode == kModeMidiKaraoke || Prefs.ConserveParoleMidi;
            // Two instruments sharing a channel on one port would merge in
            // the file: they are parted, and the score counts as changed
            // only when a channel moved.
            if (Prefs.ResoudConflitsMidi && SepareCanauxExport(p))
                SignaleDocumentModifie(doc, 1);
            const int32_t r = EcritPistesMidi(doc, mode, false, paroles);
            if (r < 0)
                ok = false;
            else
                total += r;
        }
        doc->partitionCourante = courante;
    }
    if (ok && format1) {
        SetPosWrite(positionCompte);
        ok = EcritCourtFichier((uint16_t)(total > 65535 ? 65535 : total));
        SetPosEnd();
    }
    ok = ok && !GetFileError();
    sDecalage = 0;
    Prefs.CantolinActivate = chant;
    RapportProgressionFin(0);
    SetEtatTransport(0);
    return ok;
}
