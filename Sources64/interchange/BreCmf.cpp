// Creative Music File import and export; see the header. The import checks
// the whole header before it touches the document, then reads the music
// block as one MIDI track and finishes the score as the MIDI import does.
// The export renders the score as one MIDI track into memory and turns it
// into the event stream CMF players read (channel events, note-offs as
// note-ons of velocity 0, programs naming the file's own instruments,
// times at the header's one speed), then writes the file in one block.
#include "BreCmf.h"

#include "BREPOBJ.h"
#include "BreRapports.h"
#include "BreDocumentModele.h"
#include "BreDocumentNatif.h"
#include "BreDossiers.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreMidiFichier.h"
#include "BreOuvreSauve.h"
#include "BreTempo.h"
#include "BreTextData.h"
#include "BreioMidImport.h"
#include "BreioMidLoad.h"
#include "BreioMidSave.h"
#include "EncodedStrings.h"
#include "Memory.h"
#include "MetriquesPortee.h"
#include "PreferencesGenerales.h"
#include "SINSTRUM.h"
#include "TextConversion.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

const char kBanqueImportCmf[] = "ADLIBGM.DAT";
const char kBanqueExportCmf[] = "adlibgm.dat";
const char kRemarquesCmf[] = "Written by Brevano";

namespace {

const char kCmfMauvaiseVersion[] = "Format CMF : Mauvaise version";
const char kCmfEnteteCoupee[] = "This CMF file is cut short: its header is not whole. It cannot be read.";
const char kCmfDivisionNulle[] =
    "This CMF file gives no time division (0 ticks per quarter note): it cannot be read.";
const char kCmfMusiqueAbsente[] = "This CMF file is damaged: its music lies past its end. It cannot be read.";
const char kCmfIllisible[] = "This CMF file is damaged: its music cannot be read.";

const OSType kTagInstrumentsCmf = TELO_FOURCC('T', '0', '1', '0');
const OSType kTagFluxCmf = TELO_FOURCC('T', '0', '1', '1');

enum {
    kNbProgrammesGM = 128,
    kNbCanauxCmf = 16,
    kCodeSortieCmf = 89,      // more staves than channels
    kCodeInstrumentsCmf = 90, // more instruments than a player holds
    kMaxInstrumentsCmf = 15,
    kTicksSecondeMax = 65535,
    kTempoParDefaut = 120,
    kTempoMidiParDefaut = 500000 // microseconds a quarter note, before any tempo event
};

uint16_t Lit16(const uint8_t *p) { return (uint16_t)(p[0] | p[1] << 8); }

void Ecrit16(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
}

// The state of one import: the file's instruments and the import bank.
struct ImportCmf {
    InstrumentCmf *instruments; // 'T010'
    int32_t nbInstruments;
    RecordBanqueCmf banque[kNbProgrammesGM];
    int32_t nbRecords;          // 0: no bank
};
ImportCmf sImport;

// A bank file of the data folder, open for reading; null when missing.
FILE *OuvreBanque(const char *nom)
{
    char chemin[kLongueurCheminMax + 1];
    if (!GetCheminDossier(kDosData, chemin, sizeof chemin) || strlen(chemin) + strlen(nom) >= sizeof chemin)
        return nullptr;
    strcat(chemin, nom);
    return fopen(chemin, "rb");
}

void ChargeBanqueImport()
{
    sImport.nbRecords = 0;
    FILE *f = OuvreBanque(kBanqueImportCmf);
    if (!f)
        return;
    sImport.nbRecords = (int32_t)fread(sImport.banque, sizeof(RecordBanqueCmf), kNbProgrammesGM, f);
    fclose(f);
}

void LibereImport()
{
    if (sImport.instruments)
        DisposePtrMem((Ptr)sImport.instruments);
    sImport.instruments = nullptr;
    sImport.nbInstruments = 0;
    sImport.nbRecords = 0;
}

// Whether a text is UTF-8 (plain ASCII is); a character cut at its end
// still counts, *entier receiving the length before it.
Boolean EstUtf8(const std::string &texte, size_t *entier)
{
    size_t i = 0;
    while (i < texte.size()) {
        const uint8_t c = (uint8_t)texte[i];
        const size_t suite = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 4;
        if (suite == 4)
            return false;
        for (size_t k = 1; k <= suite; k++) {
            if (i + k >= texte.size()) {
                *entier = i;
                return true;
            }
            if (((uint8_t)texte[i + k] & 0xC0) != 0x80)
                return false;
        }
        i += suite + 1;
    }
    *entier = texte.size();
    return true;
}

// A zero-terminated text at an offset of the file, at most 63 characters
// (a text that runs to the end of the file ends there), as UTF-8: a text
// already in UTF-8 stays, any other is read as Windows-1252.
std::string LitTexte(int32_t offset, int32_t taille)
{
    std::string brut;
    if (offset <= 0 || offset >= taille)
        return brut;
    SetPos(offset);
    // Room for 63 characters of four bytes each.
    for (int c; brut.size() < (size_t)kLongueurTexteCmf * 4 && (c = ReadCar()) > 0;)
        brut += (char)c;
    size_t entier = brut.size();
    if (EstUtf8(brut, &entier)) {
        // A character cut where the reading stopped goes whole.
        brut.resize(entier);
        size_t i = 0;
        for (int32_t caracteres = 0; i < brut.size() && caracteres < kLongueurTexteCmf; caracteres++)
            do
                i++;
            while (i < brut.size() && ((uint8_t)brut[i] & 0xC0) == 0x80);
        brut.resize(i);
        return brut;
    }
    if (brut.size() > (size_t)kLongueurTexteCmf)
        brut.resize(kLongueurTexteCmf);
    int32_t n = 0;
    const int32_t page = GetCodePageFromName("Windows-1252 (ANSI)");
    char *converti = CodePageTextToUTF(page >= 0 ? page : 0, brut.data(), 0, (int32_t)brut.size(), &n);
    if (!converti)
        return brut;
    std::string texte(converti, (size_t)(n > 0 ? n : 0));
    DisposeEncodedStr(converti);
    return texte;
}

// A header text of the document (0 title, 1 composer, 2 remarks) as
// plain text; the title falls back on the document's name.
std::string TexteDocument(const DocumentModele *doc, int k)
{
    const char *bloc = doc->natif.titres[k].texte;
    const char *t = GetTexteBrut(bloc);
    std::string texte = t ? std::string(t, strnlen(t, sizeof doc->natif.titres[k].texte - (size_t)(t - bloc)))
                          : std::string();
    if (k == 0 && texte.empty()) {
        texte = doc->titre;
        const size_t point = texte.rfind('.');
        if (point != std::string::npos && point > 0 && texte.size() - point <= 5)
            texte.resize(point);
    }
    return texte;
}

// A text as the file holds it: Windows-1252 when every character has a
// place there, else UTF-8 as it is (a character is never lost); no zero
// byte inside.
std::string TexteFichier(const std::string &texte)
{
    std::string s;
    const int32_t page = GetCodePageFromName("Windows-1252 (ANSI)");
    int32_t n = 0;
    char *converti = texte.empty() ? nullptr
                                   : UTFTextToCodePage(page >= 0 ? page : 0, texte.data(), 0, (int32_t)texte.size(), &n);
    if (converti) {
        s.assign(converti, (size_t)(n > 0 ? n : 0));
        DisposeEncodedStr(converti);
        int32_t m = 0;
        char *retour = s.empty() ? nullptr : CodePageTextToUTF(page >= 0 ? page : 0, s.data(), 0, (int32_t)s.size(), &m);
        const Boolean fidele = retour && std::string(retour, (size_t)(m > 0 ? m : 0)) == texte;
        if (retour)
            DisposeEncodedStr(retour);
        if (!fidele)
            s = texte;
    } else {
        s = texte;
    }
    s.erase(std::find(s.begin(), s.end(), '\0'), s.end());
    return s;
}

// ---- The export's event stream ----

// The instrument of each allocated slot in the order of the block.
struct SlotCmf {
    int16_t canal, programme;
    Boolean batterie;
};

// The file's instrument a program change plays: the slot on that channel
// with that program, else the first with that program, else the first on
// that channel; the program itself when none is.
uint8_t InstrumentDuProgramme(const std::vector<SlotCmf> &slots, int16_t canal, int16_t programme)
{
    int32_t choix = -1;
    for (size_t i = 0; i < slots.size() && choix < 0; i++)
        if (slots[i].canal == canal && slots[i].programme == programme)
            choix = (int32_t)i;
    for (size_t i = 0; i < slots.size() && choix < 0; i++)
        if (slots[i].programme == programme && !slots[i].batterie)
            choix = (int32_t)i;
    for (size_t i = 0; i < slots.size() && choix < 0; i++)
        if (slots[i].canal == canal)
            choix = (int32_t)i;
    return (uint8_t)(choix >= 0 && choix < kNbProgrammesGM ? choix : programme & 127);
}

void AjouteDelta(std::vector<uint8_t> *sortie, int64_t delta)
{
    uint8_t octets[8];
    const int16_t n = CodeQuantiteVariable(delta, octets);
    sortie->insert(sortie->end(), octets, octets + n);
}

} // namespace

// The stream of a track as CMF players read it: channel events only (meta
// events, of which they know only the end of the track, and system
// exclusive messages dropped), a note-off as a note-on of velocity 0, each
// program change naming the file's instrument, and every time moved to
// the header's one speed, the track's tempo changes included. False when
// the stream is damaged.
static Boolean FluxMusiqueCmf(const uint8_t *flux, int32_t n, int32_t division, double ticksSeconde,
                              const std::vector<SlotCmf> &slots, std::vector<uint8_t> *sortie)
{
    uint32_t i = 0;
    double secondes = 0;
    double tempo = kTempoMidiParDefaut;
    int64_t dernier = 0; // the last event's time in the file's ticks
    uint8_t statut = 0;
    Boolean fin = false;
    auto Place = [&](uint32_t delta) {
        secondes += (double)delta * tempo / 1e6 / (double)division;
        const int64_t t = llround(secondes * ticksSeconde);
        AjouteDelta(sortie, t - dernier);
        dernier = t;
    };
    while (i < (uint32_t)n && !fin) {
        Boolean coupe = false;
        const uint32_t delta = LitQuantiteVariable(flux, (uint32_t)n, &i, &coupe);
        if (coupe || i >= (uint32_t)n)
            return false;
        uint8_t c = flux[i];
        if (c & 0x80) {
            i++;
            if (c < 0xF0)
                statut = c;
        } else if (statut) {
            c = statut;
        } else {
            return false;
        }
        if (c == 0xFF) {
            if (i >= (uint32_t)n)
                return false;
            const uint8_t type = flux[i++];
            const uint32_t longueur = LitQuantiteVariable(flux, (uint32_t)n, &i, &coupe);
            if (coupe || longueur > (uint32_t)n - i)
                return false;
            if (type == kMetaTempo && longueur == 3) {
                // The events before it took the former tempo.
                secondes += (double)delta * tempo / 1e6 / (double)division;
                tempo = (double)(flux[i] << 16 | flux[i + 1] << 8 | flux[i + 2]);
                if (tempo <= 0)
                    tempo = kTempoMidiParDefaut;
                i += longueur;
                continue;
            }
            if (type == kMetaFinPiste) {
                Place(delta);
                static const uint8_t kFin[] = {0xFF, 0x2F, 0x00};
                sortie->insert(sortie->end(), kFin, kFin + 3);
                fin = true;
            } else {
                secondes += (double)delta * tempo / 1e6 / (double)division;
            }
            i += longueur;
            continue;
        }
        if (c == 0xF0 || c == 0xF7) {
            const uint32_t longueur = LitQuantiteVariable(flux, (uint32_t)n, &i, &coupe);
            if (coupe || longueur > (uint32_t)n - i)
                return false;
            secondes += (double)delta * tempo / 1e6 / (double)division;
            i += longueur;
            continue;
        }
        if (c >= 0xF0)
            return false;
        const uint32_t donnees = (c & 0xF0) == 0xC0 || (c & 0xF0) == 0xD0 ? 1 : 2;
        if (donnees > (uint32_t)n - i)
            return false;
        uint8_t evenement[3] = {c, flux[i], donnees == 2 ? flux[i + 1] : (uint8_t)0};
        i += donnees;
        if ((c & 0xF0) == 0x80) {
            evenement[0] = (uint8_t)(0x90 | (c & 0x0F));
            evenement[2] = 0;
        } else if ((c & 0xF0) == 0xC0) {
            evenement[1] = InstrumentDuProgramme(slots, (int16_t)(c & 0x0F), evenement[1]);
        }
        Place(delta);
        sortie->insert(sortie->end(), evenement, evenement + 1 + donnees);
    }
    if (!fin) {
        AjouteDelta(sortie, 0);
        static const uint8_t kFin[] = {0xFF, 0x2F, 0x00};
        sortie->insert(sortie->end(), kFin, kFin + 3);
    }
    return true;
}

// ---- Detection and the program hook ----

Boolean IsFichierCmf(void)
{
    SetPos(0);
    char signature[4];
    Boolean oui = true;
    for (char &c : signature) {
        const int v = ReadCar();
        oui = oui && v >= 0;
        c = (char)v;
    }
    SetPos(0);
    return oui && memcmp(signature, "CTMF", 4) == 0;
}

int16_t ConvertitProgrammeCmf(int16_t canal, int16_t programme)
{
    (void)canal;
    if (sImport.nbInstruments <= 0 || !sImport.instruments)
        return programme;
    const InstrumentCmf &ins =
        sImport.instruments[programme >= 0 && programme < sImport.nbInstruments ? programme : 0];
    RecordBanqueCmf cle;
    memset(&cle, 0, sizeof cle);
    memcpy(cle.registres, ins.registres, sizeof cle.registres);
    cle.extra = ins.extra;
    for (int32_t k = 0; k < sImport.nbRecords; k++)
        if (memcmp(&sImport.banque[k], &cle, sizeof cle) == 0)
            return (int16_t)k;
    return programme;
}

// ---- The import ----

Boolean ChargeFichierCmf(DocumentModele *doc)
{
    if (!doc)
        return false;
    const int32_t taille = SonavelFileSize();
    EnteteCmf entete;
    uint8_t *octets = (uint8_t *)&entete;
    SetPos(0);
    int32_t lus = 0;
    for (int c; lus < (int32_t)sizeof entete && (c = ReadCar()) >= 0; lus++)
        octets[lus] = (uint8_t)c;
    if (lus < 4 || memcmp(entete.signature, "CTMF", 4) != 0)
        return false;
    if (lus < 6 || entete.version[0] != 1 || entete.version[1] != 1) {
        RapportIncoherence("%s", kCmfMauvaiseVersion);
        return false;
    }
    if (lus < (int32_t)sizeof entete) {
        RapportAvertissement(true, "%s", kCmfEnteteCoupee);
        return false;
    }
    const int32_t ticksNoire = Lit16(entete.ticksNoire), ticksSeconde = Lit16(entete.ticksSeconde);
    const int32_t offsetMusique = Lit16(entete.offsetMusique), offsetInstruments = Lit16(entete.offsetInstruments);
    // Without ticks per quarter note the file has no tempo and its times
    // no length.
    if (ticksNoire == 0) {
        RapportAvertissement(true, "%s", kCmfDivisionNulle);
        return false;
    }
    if (offsetMusique < (int32_t)sizeof entete || offsetMusique > taille) {
        RapportAvertissement(true, "%s", kCmfMusiqueAbsente);
        return false;
    }
    const std::string textes[3] = {LitTexte(Lit16(entete.offsetTitre), taille),
                                   LitTexte(Lit16(entete.offsetCompositeur), taille),
                                   LitTexte(Lit16(entete.offsetRemarques), taille)};
    // The instruments the file holds whole; a count beyond them is damage.
    int32_t nbInstruments = Lit16(entete.nbInstruments);
    const int32_t place = offsetInstruments > 0 && offsetInstruments < taille ? (taille - offsetInstruments) / 16 : 0;
    if (nbInstruments > place)
        nbInstruments = place;
    LibereImport();
    if (nbInstruments > 0) {
        sImport.instruments =
            (InstrumentCmf *)NewPtrMemClear((Size)nbInstruments * (Size)sizeof(InstrumentCmf), kTagInstrumentsCmf);
        if (!sImport.instruments)
            return false;
        SetPos(offsetInstruments);
        ReadBlock(sImport.instruments, nbInstruments * (int32_t)sizeof(InstrumentCmf));
        sImport.nbInstruments = nbInstruments;
    }
    ChargeBanqueImport();

    // The file is sound: the document's score gives way to the one read.
    if (doc->partitionCourante)
        DetachePartitionDocument(doc, doc->partitionCourante);
    PartitionHdl partition = NouvellePartition(doc);
    if (!partition) {
        LibereImport();
        return false;
    }
    const int64_t tempo = (int64_t)ticksSeconde * 60 / ticksNoire;
    (*partition)->tempo = (uint16_t)(tempo < 1 ? 1 : tempo > 65535 ? 65535 : tempo);
    (*partition)->tempoFraction = 0;
    SetTypeParolesMidi(kParolesLyric);
    SetCanalBatterieLecture(0);
    if (!InitLectureMidi(partition, nullptr)) {
        LibereImport();
        return false;
    }
    SetConvertisseurProgrammeMidi(ConvertitProgrammeCmf);
    const uint8_t strict = Prefs.EditeMesureStrict;
    Prefs.EditeMesureStrict = 0;
    int16_t codePage = -1;
    SetPos(offsetMusique);
    SuspendEmpilementBandes();
    const Boolean abandon = LitPisteUniqueMidi(partition, kParolesLyric, ticksNoire, &codePage);
    ReprendEmpilementBandes();
    Boolean ok = !abandon;
    const LectureMidi *lecture = GetLectureMidi();
    if (ok && lecture && lecture->illisible) {
        RapportAvertissement(true, "%s", kCmfIllisible);
        ok = false;
    } else {
        ok = TermineImportMidi(doc, ok, true, Prefs.MIDIImportSplitStaves, Prefs.MIDIImportComputeOrnaments, false,
                               kParolesLyric, codePage);
        if (ok)
            AfficheModeNormal(doc);
    }
    TermineLectureMidi();
    Prefs.EditeMesureStrict = strict;
    LibereImport();
    if (!ok)
        return false;
    // The header's texts are the score's title, composer line and remarks;
    // the notice an export writes for a score without remarks is none.
    for (int k = 0; k < 3; k++) {
        if (textes[k].empty() || (k == 2 && textes[k] == kRemarquesCmf))
            continue;
        snprintf(doc->natif.titres[k].texte, sizeof doc->natif.titres[k].texte, "%s", textes[k].c_str());
        if (k == 0)
            snprintf(doc->titre, sizeof doc->titre, "%s", textes[k].c_str());
    }
    partition = doc->partitionCourante;
    for (int16_t i = 0; partition && (*partition)->instruments && i < (*partition)->nbInstruments; i++)
        if ((*partition)->instruments[i].alloue)
            (*partition)->instruments[i].sortie = kSortieObsn;
    return true;
}

// ---- The export ----

uint32_t CleInstrumentCmf(const Instrument *slot)
{
    if (!slot)
        return 0;
    if (slot->batterie)
        return ((uint32_t)slot->cleBatterie * 256 + slot->programmeMidi) | 0x8000;
    // The key has a byte for the bank: a bank it cannot hold is left out,
    // as a bank the file's records do not know would be.
    uint32_t cle = (uint32_t)(slot->programmeMidi & 127) * 256;
    if (slot->selectionBanque && slot->banque < 256)
        cle += slot->banque;
    return cle;
}

Boolean InstrumentExportCmf(uint32_t cle, InstrumentCmf *instrument)
{
    memset(instrument, 0, sizeof *instrument);
    FILE *f = OuvreBanque(kBanqueExportCmf);
    if (!f)
        return false;
    RecordExportCmf r, choisi;
    memset(&choisi, 0, sizeof choisi);
    uint32_t meilleur = 0x100000;
    Boolean premier = true;
    while (fread(&r, sizeof r, 1, f) == 1) {
        if (premier)
            choisi = r;
        premier = false;
        const uint32_t k = (uint32_t)(r.cle[0] << 8 | r.cle[1]);
        const uint32_t ecart = cle - k;
        if (ecart < meilleur) {
            meilleur = ecart;
            choisi = r;
        }
        if (ecart == 0)
            break;
    }
    fclose(f);
    if (premier)
        return false;
    memcpy(instrument->registres, choisi.record.registres, sizeof instrument->registres);
    instrument->extra = choisi.record.extra;
    return true;
}

Boolean SauveFichierCmf(DocumentModele *doc, Boolean drapeau)
{
    (void)drapeau;
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return false;
    const uint8_t chant = Prefs.CantolinActivate;
    Prefs.CantolinActivate = 0;

    CalculeResolutionMidi(partition);
    const int32_t division = GetDivisionExportMidi();
    // The one speed of the file is the score's own at its start, as its
    // tempo marks and tempo staff make it (the stored base tempo may differ).
    const float debut = GetTempoMoment(partition, 0);
    const int32_t tempo = debut >= 1 && debut <= 65535 ? (int32_t)lroundf(debut)
                          : (*partition)->tempo > 0    ? (int32_t)(*partition)->tempo
                                                       : (int32_t)kTempoParDefaut;
    // Ticks per second in whole ticks: a division five times finer when the
    // tempo needs it; halved while the speed would not fit its field.
    int32_t ticksNoire = division;
    if ((int64_t)tempo * ticksNoire % 60 != 0 && ticksNoire * 5 <= 32767)
        ticksNoire *= 5;
    while ((int64_t)tempo * ticksNoire / 60 > kTicksSecondeMax && ticksNoire > 1)
        ticksNoire /= 2;
    const int32_t ticksSeconde = (int32_t)((int64_t)tempo * ticksNoire / 60);

    // The music, rendered into memory.
    Handle piste = NewHandleMem(0, kTagFluxCmf);
    int32_t rendu = -1;
    if (piste && OpenHandleFileWrite(piste)) {
        rendu = EcritFluxPisteUniqueMidi(doc);
        if (GetFileError())
            rendu = -1;
        CloseHandleFileWrite();
    } else if (piste) {
        CloseHandleFileWrite();
    }
    std::vector<SlotCmf> slots;
    std::vector<InstrumentCmf> instruments;
    for (int16_t i = 0; (*partition)->instruments && i < (*partition)->nbInstruments; i++) {
        const Instrument &ins = (*partition)->instruments[i];
        if (!ins.alloue)
            continue;
        slots.push_back({ins.canalMidi, (int16_t)(ins.programmeMidi & 127), ins.batterie != 0});
        InstrumentCmf cmf;
        InstrumentExportCmf(CleInstrumentCmf(&ins), &cmf);
        instruments.push_back(cmf);
    }
    std::vector<uint8_t> musique;
    Boolean ok = rendu > 0 && piste &&
                 FluxMusiqueCmf((const uint8_t *)*piste, (int32_t)GetHandleSize(piste), division, ticksSeconde, slots,
                                &musique);
    if (piste)
        DisposeHandleMem(piste);
    if (!ok) {
        Prefs.CantolinActivate = chant;
        return false;
    }
    if ((*partition)->nbPortees > kMaxInstrumentsCmf)
        RapportAvertissementStrFenetre(kCodeSortieCmf);
    if (instruments.size() > (size_t)kMaxInstrumentsCmf)
        RapportAvertissementStrFenetre(kCodeInstrumentsCmf);

    // The file: header, texts, instruments, music.
    std::vector<uint8_t> fichier(sizeof(EnteteCmf), 0);
    {
        EnteteCmf &e = *(EnteteCmf *)fichier.data();
        memcpy(e.signature, "CTMF", 4);
        e.version[0] = e.version[1] = 1;
        Ecrit16(e.ticksNoire, (uint32_t)ticksNoire);
        Ecrit16(e.ticksSeconde, (uint32_t)ticksSeconde);
        for (int i = 0; i < kNbCanauxCmf; i++)
            e.canauxUtilises[i] = (*partition)->nbPortees > i ? 1 : 0;
        Ecrit16(e.nbInstruments, (uint32_t)instruments.size());
    }
    // An empty text has no offset: a reader shows no title, rather than
    // the composer's line pointed at in its place.
    for (int k = 0; k < 3; k++) {
        std::string texte = TexteFichier(TexteDocument(doc, k));
        if (k == 2 && texte.empty())
            texte = kRemarquesCmf;
        const uint32_t offset = texte.empty() ? 0 : (uint32_t)fichier.size();
        uint8_t *champ = k == 0 ? ((EnteteCmf *)fichier.data())->offsetTitre
                         : k == 1 ? ((EnteteCmf *)fichier.data())->offsetCompositeur
                                  : ((EnteteCmf *)fichier.data())->offsetRemarques;
        // Past 64 KB an offset cannot be written: the text is left out.
        if (offset + texte.size() + 1 > 0xFFFF)
            continue;
        Ecrit16(champ, offset);
        if (!texte.empty()) {
            fichier.insert(fichier.end(), texte.begin(), texte.end());
            fichier.push_back(0);
        }
    }
    const uint32_t offsetInstruments = (uint32_t)fichier.size();
    const uint32_t offsetMusique = offsetInstruments + (uint32_t)(instruments.size() * sizeof(InstrumentCmf));
    if (offsetMusique > 0xFFFF) {
        Prefs.CantolinActivate = chant;
        return false;
    }
    Ecrit16(((EnteteCmf *)fichier.data())->offsetInstruments, offsetInstruments);
    Ecrit16(((EnteteCmf *)fichier.data())->offsetMusique, offsetMusique);
    for (const InstrumentCmf &ins : instruments) {
        const uint8_t *o = (const uint8_t *)&ins;
        fichier.insert(fichier.end(), o, o + sizeof ins);
    }
    fichier.insert(fichier.end(), musique.begin(), musique.end());
    ok = WriteBlock(fichier.data(), (int32_t)fichier.size()) && !GetFileError();
    Prefs.CantolinActivate = chant;
    return ok;
}
