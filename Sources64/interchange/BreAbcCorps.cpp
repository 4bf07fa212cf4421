// The ABC body interpreter: notes, lengths, accidentals, broken rhythms,
// tuplets, chords, grace notes, decorations, bar lines, numbered endings,
// the commands of the header fields and the extension lines of the
// system's own export.
#include "BreAbcCorps.h"
#include "BreAbcChamps.h"
#include "BreAbcNotes.h"

#include "ArithmetiqueMesures.h"
#include "BreAccesPortee.h"
#include "BREDYNAMICS.h"
#include "BRETEXT.h"
#include "BreNuances.h"
#include "BreRapports.h"
#include "BreLignesTexte.h"
#include "BreOrdreJeu.h"
#include "BreParoles.h"
#include "BreArchiveAlbum.h"
#include "Renvois.h"
#include "BreSonsInstrument.h"
#include "BreTextData.h"
#include "InsertionMesures.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "MetriquesPortee.h"
#include "MiseAJourPartition.h"
#include "PorteeTempo.h"
#include "Portees.h"
#include "PreferencesGenerales.h"
#include "SINSTRUM.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TonalitesCles.h"
#include "TypesPortees.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const int16_t kDemiTonsLettres[7] = {9, 11, 0, 2, 4, 5, 7}; // A..G
const uint8_t kDegresClasses[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
const char kOrnements[] = "~.MJuvRHIPT";

// The staff kinds an extension line may install.
bool TypePorteeConnu(int32_t type)
{
    return type == kPorteeStandard || type == kPorteeBatterie || type == kPorteeTablature || type == kPorteeRythme ||
           type == kPorteeGregorienne;
}

int32_t LitNombre(const char *&p)
{
    int64_t n = 0;
    while (*p >= '0' && *p <= '9') {
        if (n < 100000000)
            n = n * 10 + (*p - '0');
        p++;
    }
    return (int32_t)n;
}

uint32_t Borne(uint64_t d)
{
    if (d > kDureeMaxABC)
        return kDureeMaxABC;
    return (uint32_t)d;
}

void AppliqueCle(MorceauABC *m, PartitionHdl partition, PorteeHdl portee, const Cle &cle, Boolean gregorien,
                 int16_t mesure)
{
    if (gregorien && (*portee)->type != kPorteeGregorienne) {
        InstalleTypePortee(portee, kPorteeGregorienne);
        m->gregorien = 1;
    } else if (gregorien) {
        m->gregorien = 1;
    }
    SetClePortee(partition, portee, mesure, &cle, 0);
}

void CommandeKEY(MorceauABC *m, char *argument)
{
    PartitionHdl partition = m->document->partitionCourante;
    PorteeHdl portee = PorteeCouranteABC(m);
    if (!portee)
        return;
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    int32_t b = GetMesureAuTemps(partition, m->temps + 2);
    if (b < 0)
        b = 0;
    Tonalite t;
    Cle cle;
    Boolean gregorien;
    const Boolean nommee = LitTonaliteABC(argument, &t, &cle, &gregorien);
    if (nommee)
        AppliqueCle(m, partition, portee, cle, gregorien, 0);
    // A key already in force past the first bar changes nothing: no key
    // change, no double bar.
    Tonalite avant;
    GetTonaliteAuTemps(portee, (int32_t)m->temps, &avant);
    if (b > 0 && !nommee && CompareTonalites(&avant, &t)) {
        ChargeAlterationsABC(m);
        return;
    }
    // A key met inside a bar (an inline field after notes) holds from the
    // next bar on; the rest of this bar reads its accidentals already.
    const Boolean dansMesure = m->temps > GetDebutMesure(partition, b);
    if (dansMesure)
        b++;
    AppliqueTonaliteRecursif(partition, portee, (int16_t)b, &t, b == 0 ? 7 : 2);
    // A double bar line marks the change, unless the bar already starts
    // with a mark of its own (a repeat sign there is kept).
    if (b > 0 && !dansMesure && !MesureMarqueeABC(partition, b))
        InsereRenvoi(partition, 6, (int32_t)GetDebutMesure(partition, b), true);
    ChargeAlterationsABC(m);
    if (dansMesure)
        for (int k = 0; k < 7; k++)
            m->alterationsDegres[k] = t.alterations[k] == 1 ? 1 : t.alterations[k] == 3 ? 3 : 0;
}

void CommandeDIV(MorceauABC *m, const char *argument)
{
    if (m->indexPortee >= 2 || m->indexPortee < 0)
        return;
    PartitionHdl partition = m->document->partitionCourante;
    RecSignature s;
    if (LitMesureABC(argument, &s) < 0)
        return;
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    int32_t b = GetMesureAuTemps(partition, m->temps + 2);
    if (b < 0)
        b = 0;
    ChangeSignatureMesure(partition, (int16_t)b, &s, 1, 1);
}

// The clef a voice's "clef=" names, or a bare clef word; false for none.
Boolean CleVoix(const std::string &argument, Cle *cle)
{
    size_t i = argument.find("clef=");
    std::string nom;
    if (i != std::string::npos) {
        i += 5;
        while (i < argument.size() && (uint8_t)argument[i] > 32)
            nom += argument[i++];
    } else {
        // "V:T bass": the words after the name.
        size_t k = argument.find(' ');
        while (k != std::string::npos && k < argument.size()) {
            while (k < argument.size() && argument[k] == ' ')
                k++;
            std::string mot;
            while (k < argument.size() && argument[k] != ' ')
                mot += argument[k++];
            if (mot == "bass" || mot == "alto" || mot == "tenor" || mot == "treble")
                nom = mot;
        }
    }
    if (nom.empty())
        return false;
    memset(cle, 0, sizeof *cle);
    if (nom.compare(0, 4, "bass") == 0 || nom[0] == 'F' || nom[0] == 'f')
        InitEnteteEtatPortee(2, cle);
    else if (nom.compare(0, 4, "alto") == 0 || nom.compare(0, 5, "tenor") == 0 || nom[0] == 'C' || nom[0] == 'c')
        InitEnteteEtatPortee(3, cle);
    else if (nom.compare(0, 6, "treble") == 0 || nom[0] == 'G' || nom[0] == 'g')
        InitEnteteEtatPortee(1, cle);
    else
        return false;
    return true;
}

void SauveVoix(MorceauABC *m)
{
    if (m->voixCourante < 0 || m->voixCourante >= (int32_t)m->voix.size())
        return;
    VoixABC &v = m->voix[(size_t)m->voixCourante];
    v.temps = m->temps;
    v.tempsLigne = m->tempsLigne;
    v.tempsLignePrecedente = m->tempsLignePrecedente;
    v.tempsDerniereBarre = m->tempsDerniereBarre;
    v.nbBarres = m->nbBarres;
    v.profondeurReprise = m->profondeurReprise;
    v.voltaOuverte = m->voltaOuverte;
    v.tenues.assign(m->tenues, m->tenues + kNbHauteursABC);
    v.debutsLiaisons = m->debutsLiaisons;
}

void RepritVoix(MorceauABC *m, const VoixABC &v)
{
    m->indexPortee = v.portee;
    m->temps = v.temps;
    m->tempsLigne = v.tempsLigne;
    m->tempsLignePrecedente = v.tempsLignePrecedente;
    m->tempsDerniereBarre = v.tempsDerniereBarre;
    m->nbBarres = v.nbBarres;
    m->profondeurReprise = v.profondeurReprise;
    m->voltaOuverte = v.voltaOuverte;
    for (int32_t k = 0; k < kNbHauteursABC; k++)
        m->tenues[k] = k < (int32_t)v.tenues.size() ? v.tenues[(size_t)k] : -1;
    m->debutsLiaisons = v.debutsLiaisons;
}

// "V:": a voice by its name. A voice met before goes on on its staff where
// it stopped; a new one starts a staff of its own back at time 0. Past the
// voice cap the music of new voices is not read (one warning a tune).
void CommandeNPO(MorceauABC *m, const char *argument)
{
    EmetElementABC(m);
    std::string texte(argument ? argument : "");
    size_t debut = 0;
    while (debut < texte.size() && (uint8_t)texte[debut] <= 32)
        debut++;
    texte = texte.substr(debut);
    const std::string nom = texte.substr(0, texte.find_first_of(" \t"));
    m->couplet = 0;
    m->dureeMinAccord = 0;
    m->dansAccord = 0;
    m->accordFerme = 0;
    m->notesNolet = 0;
    m->ratioNolet = 0x11;
    SauveVoix(m);
    PartitionHdl partition = m->document->partitionCourante;
    if (!nom.empty())
        for (size_t k = 0; k < m->voix.size(); k++)
            if (m->voix[k].nom == nom) {
                m->voixCourante = (int32_t)k;
                RepritVoix(m, m->voix[k]);
                ChargeAlterationsABC(m);
                return;
            }
    m->temps = m->tempsLigne = m->tempsLignePrecedente = m->tempsDerniereBarre = 0;
    m->nbBarres = 0;
    m->profondeurReprise = 1;
    m->voltaOuverte = 0;
    for (int32_t &t : m->tenues)
        t = -1;
    m->debutsLiaisons.clear();
    if ((int32_t)m->voix.size() >= kNbMaxVoixABC) {
        if (!m->voixSignalees)
            RapportAvertissement(true, "This ABC tune has more than %d voices: only the first %d are read.",
                          (int)kNbMaxVoixABC, (int)kNbMaxVoixABC);
        m->voixSignalees = 1;
        m->voixCourante = -1;
        m->indexPortee = -1; // no staff: the voice's music is dropped
        return;
    }
    m->nbVoix++;
    PorteeHdl p = CreePortee(partition, kPorteeStandard, 1, 0);
    if (!p)
        return;
    (*p)->nom[0] = 0;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++)
        if ((*partition)->portees[k] == p)
            m->indexPortee = k;
    VoixABC v = {};
    v.nom = nom;
    v.portee = m->indexPortee;
    v.profondeurReprise = 1;
    m->voix.push_back(v);
    m->voixCourante = (int32_t)m->voix.size() - 1;
    // The height and base line the tune's first staff has: without its
    // base line the staff is drawn over the top of its band.
    SetHauteurPortee(p, 120);
    SetLigneBasePortee(p, 80);
    Cle cle;
    if (CleVoix(texte, &cle))
        SetClePortee(partition, p, 0, &cle, 0);
    ChargeAlterationsABC(m);
}

// A "%%MIDI" directive: the channel or the program of the current voice's
// instrument, a slot of its own when the staff shares one. A "%%staves" or
// "%%score" directive is kept for the end of the tune.
void CommandeDIR(MorceauABC *m, const char *argument)
{
    PartitionHdl partition = m->document->partitionCourante;
    if (strncmp(argument, "staves", 6) == 0 || strncmp(argument, "score", 5) == 0) {
        m->staves = argument + (argument[1] == 't' ? 6 : 5);
        return;
    }
    PorteeHdl portee = PorteeCouranteABC(m);
    if (!portee || strncmp(argument, "MIDI", 4) != 0)
        return;
    const char *s = argument + 4;
    while (*s == ' ')
        s++;
    const Boolean canal = strncmp(s, "channel", 7) == 0;
    const Boolean programme = strncmp(s, "program", 7) == 0;
    if (!canal && !programme)
        return;
    s += 7;
    char *fin = nullptr;
    long n = strtol(s, &fin, 10);
    if (fin == s)
        return;
    if (programme) {
        // "%%MIDI program [channel] n": the last number is the program.
        char *fin2 = nullptr;
        const long p2 = strtol(fin, &fin2, 10);
        if (fin2 != fin)
            n = p2;
        if (n < 0 || n > 127)
            return;
    } else if (n < 1 || n > 16) {
        return;
    }
    int16_t slot = (*portee)->indexInstrument;
    Boolean partage = slot < 0;
    for (int16_t k = 0; !partage && k < (*partition)->nbPortees; k++)
        partage = (*partition)->portees[k] != portee && (*(*partition)->portees[k])->indexInstrument == slot;
    if (partage) {
        AttacheInstrumentPortee(portee);
        slot = (*portee)->indexInstrument;
    }
    if (!(*partition)->instruments || slot < 0 || slot >= (*partition)->nbInstruments)
        return;
    Instrument &ins = (*partition)->instruments[slot];
    ins.sortie = TELO_FOURCC('m', 'i', 'd', 'i');
    if (canal) {
        // Channel 10 plays each note's own key as a drum, as abc2midi does:
        // the slot is no drum kit of one key.
        ins.canalMidi = (int16_t)(n - 1);
    } else if (!ins.batterie) {
        ins.numeroSon = NumeroSonMidi((int16_t)n, 0);
    }
    CalculeBanqueMidiInstrument(&ins);
}

// A syllable of a "w:" line, with the separator that ends it in the
// staff's text (' ', '-', or '_' for one held over the next note), or a
// bar marker.
struct SyllabeABC {
    std::string texte;
    char fin = ' ';
    bool barre = false;
};

// The syllables of a "w:" line as ABC 2.1 reads them: "-" between the
// syllables of a word (one followed by blanks is one break, one after a
// blank or a hyphen a syllable of its own), "_" holds the last syllable
// over one more note, "*" skips a note, "~" joins words under one note,
// "\-" is a hyphen under one note, "|" (or this system's "/") goes on to
// the next bar.
std::vector<SyllabeABC> SyllabesABC(const char *argument, Boolean gregorien)
{
    std::vector<SyllabeABC> u;
    std::string courant;
    bool enCours = false;
    auto Termine = [&](char fin) {
        SyllabeABC s;
        s.texte = courant;
        s.fin = fin;
        u.push_back(s);
        courant.clear();
        enCours = false;
    };
    auto Vide = [&]() {
        if (!gregorien)
            u.push_back(SyllabeABC());
    };
    for (const char *c = argument; *c; c++) {
        // A "w:" line continued with "\\" brings the next line's field
        // name along: it is no word.
        if (!enCours && c[0] == 'w' && c[1] == ':' && (c == argument || c[-1] == ' ')) {
            c++;
            continue;
        }
        if (*c == '\\' && c[1] == '-') {
            courant += '=';
            enCours = true;
            c++;
        } else if (*c == ' ' || *c == '\t') {
            if (enCours)
                Termine(' ');
        } else if (*c == '-') {
            if (enCours)
                Termine('-');
            else
                Vide();
        } else if (*c == '_') {
            if (enCours)
                Termine('_');
            else if (!u.empty() && !u.back().barre && !u.back().texte.empty() && u.back().fin == ' ')
                u.back().fin = '_';
            Vide();
        } else if (*c == '*') {
            if (enCours)
                Termine(' ');
            Vide();
        } else if (*c == '|' || *c == '/') {
            if (enCours)
                Termine(' ');
            SyllabeABC s;
            s.barre = true;
            u.push_back(s);
        } else {
            courant += *c == '~' ? '^' : *c;
            enCours = true;
        }
    }
    if (enCours)
        Termine(' ');
    return u;
}

// A "w:" line: its syllables over the notes of the bars of the music line
// before it, bar after bar, a syllable a note that stands alone or starts
// a chord. Each lyric line met since the last note fills the next verse.
// A bar the music line starts inside holds the words of the line before
// for its first notes: this line's words follow them.
void CommandeLYR(MorceauABC *m, const char *argument)
{
    EmetElementABC(m);
    PartitionHdl partition = m->document->partitionCourante;
    PorteeHdl portee = PorteeCouranteABC(m);
    if (!portee)
        return;
    const std::vector<SyllabeABC> syllabes = SyllabesABC(argument, m->gregorien);
    RecalculeSequenceMesures(partition, true);
    const int16_t couplet = m->couplet;
    if (m->couplet < 100)
        m->couplet++;
    if (!(*portee)->ligneParolesPresente) {
        MiseAJourParolesPortee(portee, 0);
        SetHauteurPortee(portee, 120);
        SetPositionParolesPortee(portee, 100);
    }
    // The bars just written may not be counted yet: the table is grown to
    // the staff's end (ending the change here would sum every bar of the
    // score again for every line of words).
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    const int32_t finPortee = GetFinPortee(portee, false);
    const int32_t derniere = finPortee >= 2 ? GetMesureAuTemps(partition, (uint32_t)finPortee - 2) : 0;
    CompteMesuresABC(partition, derniere);
    const uint32_t debutLigne = m->tempsLignePrecedente;
    int32_t b = GetMesureAuTemps(partition, debutLigne);
    if (b < 0)
        b = 0;
    size_t k = 0;
    bool pleine = false;
    const EltPortee *elements = (const EltPortee *)*(*portee)->elements;
    for (; k < syllabes.size() && b < (*partition)->nbMesures; b++) {
        // The notes of the bar that start a chord or stand alone, from the
        // bar's first element (or the line's, in the bar it starts in).
        const uint32_t debut = std::max<uint32_t>(GetDebutMesure(partition, b), debutLigne),
                       fin = GetDebutMesure(partition, b + 1);
        int32_t voulues = 0;
        int32_t i = GetElementAuTemps(portee, debut);
        while (i > 0 && GetTempsElement(portee, i - 1) >= debut)
            i--;
        elements = (const EltPortee *)*(*portee)->elements;
        for (; i >= 0 && i < (*portee)->nbElements; i++) {
            const uint32_t t = GetTempsElement(portee, i);
            if (t >= fin)
                break;
            if (t >= debut && elements[i].hauteur >= 0 && (i == 0 || !(elements[i - 1].drapeaux & 1)))
                voulues++;
        }
        if (voulues == 0)
            continue;
        // A bar line written where the words of the bar before filled it
        // marks that bar's end, not an empty bar.
        if (pleine && syllabes[k].barre)
            k++;
        std::string mesure;
        int32_t n = 0;
        while (k < syllabes.size() && n < voulues) {
            const SyllabeABC &s = syllabes[k++];
            if (s.barre)
                break;
            mesure += s.texte;
            mesure += s.fin;
            n++;
        }
        pleine = n == voulues;
        while (!mesure.empty() && mesure.back() == ' ')
            mesure.pop_back();
        if (mesure.empty())
            continue;
        char utf[kTailleTexteElement];
        ConvertitTexteABC(mesure.c_str(), utf, sizeof utf);
        std::string texte = utf;
        const int16_t item = debut > GetDebutMesure(partition, b) ? TexteMesureABC(portee, 1, b, couplet) : -1;
        if (item >= 0) {
            const TextePortee &t = ((const TextePortee *)*(*portee)->textes)[item];
            const std::string avant = t.texte && *t.texte ? GetTexteBrut(*t.texte) : "";
            if (!avant.empty())
                texte = avant + (IsSeparateurSyllabe(avant.back()) ? "" : " ") + texte;
        }
        if (texte.size() >= kTailleTexteElement)
            texte.resize(kTailleTexteElement - 1);
        SetTexteElementPortee(portee, (int16_t)b, couplet, 1, texte.c_str(), nullptr);
    }
}

void Commande(MorceauABC *m, const char *mot, char *argument)
{
    if (strcmp(mot, "KEY") == 0) {
        CommandeKEY(m, argument);
    } else if (strcmp(mot, "DIV") == 0) {
        CommandeDIV(m, argument);
    } else if (strcmp(mot, "TMP") == 0) {
        EmetElementABC(m);
        m->tempo = (uint16_t)LitTempoABC((int32_t)m->unite, m->tempo, argument);
        PartitionHdl partition = m->document->partitionCourante;
        if (m->temps == 0) {
            (*partition)->tempo = m->tempo;
        } else if (PorteeHdl portee = PorteeCouranteABC(m)) {
            // A tempo change later in the tune: a tempo mark at its time.
            DynamiquePortee marque;
            InitObjetNuance(&marque, 22);
            marque.debut = (int32_t)m->temps;
            marque.fin = (int32_t)m->temps;
            SetTempoCentiemes(&marque, m->tempo);
            AjouteNuancePortee(portee, &marque);
        }
    } else if (strcmp(mot, "NLG") == 0) {
        const int32_t u = LitUniteABC(argument);
        if (u > 0) {
            m->unite = (uint32_t)u;
            m->element.duree = (uint32_t)u;
        }
    } else if (strcmp(mot, "NPO") == 0) {
        CommandeNPO(m, argument);
    } else if (strcmp(mot, "DIR") == 0) {
        CommandeDIR(m, argument);
    } else if (strcmp(mot, "LYR") == 0) {
        CommandeLYR(m, argument);
    }
}

// "%STAVE n 'name'" and "%INSTR 'name' channel sound" of the system's own
// export; the position after the line's closing "@".
const char *Extension(MorceauABC *m, const char *p)
{
    PartitionHdl partition = m->document->partitionCourante;
    PorteeHdl portee = PorteeCouranteABC(m);
    auto Nom = [](const char *&q, char *nom, size_t taille) {
        const char *a = strchr(q, '\'');
        nom[0] = 0;
        if (!a)
            return;
        // The name ends at the last quote before the line's "@": a name
        // may hold an apostrophe ('O'Neill', 'Cor d'amour').
        const char *arobase = strchr(a + 1, '@');
        const char *limite = arobase ? arobase : a + 1 + strlen(a + 1);
        const char *b = nullptr;
        for (const char *c = a + 1; c < limite; c++)
            if (*c == '\'')
                b = c;
        const size_t n = b ? (size_t)(b - a - 1) : (size_t)(limite - a - 1);
        char brut[256];
        snprintf(brut, sizeof brut, "%.*s", (int)(n < 254 ? n : 254), a + 1);
        ConvertitTexteABC(brut, nom, taille);
        q = b ? b + 1 : a + 1 + n;
    };
    auto Suite = [](const char *q) {
        const char *a = strchr(q, '@');
        return a ? a + 1 : q + strlen(q);
    };
    if (strncmp(p, "STAVE", 5) == 0) {
        const char *q = p + 5;
        const int32_t type = (int32_t)strtol(q, nullptr, 10);
        char nom[256];
        Nom(q, nom, sizeof nom);
        if (portee && TypePorteeConnu(type)) {
            InstalleTypePortee(portee, (TypePortee)type);
            AjusteHauteurMinimalePortee(portee);
            snprintf((*portee)->nom, sizeof (*portee)->nom, "%s", nom);
        }
        return Suite(p);
    }
    if (strncmp(p, "INSTR", 5) == 0) {
        const char *q = p + 5;
        char nom[256];
        Nom(q, nom, sizeof nom);
        char *fin = nullptr;
        const long canal = strtol(q, &fin, 10);
        const long son = fin ? strtol(fin, nullptr, 10) : 0;
        if (portee && canal >= 0 && canal <= 15 && son >= 0 && son <= 99999) {
            int16_t slot = ChercheInstrumentParNom(partition, nom, -1);
            if (slot < 0)
                slot = AlloueInstrument(partition);
            if (slot >= 0 && slot < (*partition)->nbInstruments) {
                (*portee)->indexInstrument = slot;
                SetNomInstrument(partition, slot, nom);
                Instrument &ins = (*partition)->instruments[slot];
                ins.canalMidi = (int16_t)canal;
                ins.numeroSon = (int32_t)son;
                ins.sortie = TELO_FOURCC('m', 'i', 'd', 'i');
                if (son > 19999)
                    ins.batterie = 1;
                CalculeBanqueMidiInstrument(&ins);
            }
        }
        return Suite(p);
    }
    return p;
}

// The bar before the one that holds (last bar time + 2) starts a system.
void MarqueSaut(MorceauABC *m)
{
    PartitionHdl partition = m->document->partitionCourante;
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    int32_t b = GetMesureAuTemps(partition, m->tempsDerniereBarre + 2) - 1;
    if (b >= (*partition)->nbMesures) {
        // The bars just written may not be counted yet.
        FinChangementPartition(partition, 1);
        ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
        b = GetMesureAuTemps(partition, m->tempsDerniereBarre + 2) - 1;
    }
    // The bar count may run ahead of the notated table: only a bar the
    // table holds takes the mark.
    Handle table = (*partition)->tablesMesures[0];
    const int32_t dansTable = table ? (int32_t)(GetTailleHandle(table) / (Size)sizeof(EltMesure)) : 0;
    if (b >= 1 && b < m->nbBarres && b < (*partition)->nbMesures && b < dansTable)
        ((EltMesure *)*table)[b].optionsBarre[0] = 1;
}

void DebutPartie(MorceauABC *m, int16_t lettre)
{
    EltPortee &e = m->element;
    e.hauteurCreation = '@';
    e.orthographe = 2;
    e.longueurJouee = 100.0f;
    e.nolet[0] = 0x11;
    m->nbBarres = 0;
    m->profondeurReprise = 1;
    m->voltaOuverte = 0;
    m->tempsDebutPartie = m->temps;
    m->repriseVue = 0;
    PartitionHdl partition = m->document->partitionCourante;
    PorteeHdl portee = PorteeCouranteABC(m);
    if (portee) {
        (*portee)->nom[0] = 0;
        const int16_t slot = (*portee)->indexInstrument;
        if ((*partition)->instruments && slot >= 0 && slot < (*partition)->nbInstruments) {
            (*partition)->instruments[slot].numeroSon = Prefs.idInstrumentAbc;
            CalculeBanqueMidiInstrument(&(*partition)->instruments[slot]);
        }
    }
    if (m->temps != 0 && portee) {
        ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
        int32_t b = GetMesureAuTemps(partition, m->temps + 2);
        if (b < 0)
            b = 0;
        RecSignature s;
        const int32_t u = LitMesureABC(m->champs[kChampM][0] ? m->champs[kChampM] : "4/4", &s);
        // The tune's own unit note length holds over the meter's default:
        // only the first part's text carries it.
        const int32_t l = m->champs[kChampL][0] ? LitUniteABC(m->champs[kChampL]) : -1;
        if (l > 0)
            m->unite = (uint32_t)l;
        else if (u > 0)
            m->unite = (uint32_t)u;
        Tonalite t;
        Cle cle;
        Boolean gregorien;
        if (LitTonaliteChampABC(m->champs[kChampK], &t, &cle, &gregorien))
            AppliqueCle(m, partition, portee, cle, gregorien, (int16_t)b);
        if (u > 0)
            ChangeSignatureMesure(partition, (int16_t)b, &s, 1, 1);
        Tonalite avant;
        GetTonaliteAuTemps(portee, (int32_t)m->temps, &avant);
        if (!CompareTonalites(&avant, &t))
            AppliqueTonaliteRecursif(partition, portee, (int16_t)b, &t, 2);
    }
    // A named part is marked on the staff where it starts.
    if (lettre != '?' && portee) {
        char texte[16];
        snprintf(texte, sizeof texte, "PART:%c", (char)lettre);
        CreeTexteLibrePortee(portee, texte, 20, 12, 128, (int32_t)m->temps, -60, 0);
    }
    e.duree = m->unite;
    m->illegalSignale = 0;
}

// A chord closed by "]": its last note written, the time moved on by the
// shortest of its notes.
void FinAccord(MorceauABC *m)
{
    m->accordFerme = 0;
    m->notesAccord.clear();
    EmetElementABC(m);
    if (m->dureeMinAccord) {
        m->temps += m->dureeMinAccord;
        m->dureeMinAccord = 0;
    }
    m->accordFini = 1;
}

// A length after a chord: its notes already written take the same factor
// as its pending last note.
void EtireAccord(MorceauABC *m, uint32_t avant, uint32_t apres)
{
    PorteeHdl portee = PorteeCouranteABC(m);
    if (!portee || avant == 0)
        return;
    EltPortee *el = (EltPortee *)*(*portee)->elements;
    m->dureeMinAccord = 0;
    // The chord's notes stand at the staff's end: walked back to its time.
    int32_t premier = (*portee)->nbElements;
    while (premier > 0 && GetTempsElement(portee, premier - 1) >= m->temps)
        premier--;
    for (int32_t i = premier; i < (*portee)->nbElements; i++) {
        if (GetTempsElement(portee, i) != m->temps || el[i].hauteur < 0)
            continue;
        bool note = false;
        for (int32_t h : m->notesAccord)
            note = note || h == el[i].hauteur;
        if (!note)
            continue;
        uint64_t d = (uint64_t)el[i].duree * apres / avant;
        if (d < 1)
            d = 1;
        el[i].duree = Borne(d);
        if (m->dureeMinAccord == 0 || el[i].duree < m->dureeMinAccord)
            m->dureeMinAccord = el[i].duree;
    }
    // The lengths changed, the bars did not: only the element times from
    // the chord on are stale (a refresh of the bar starts would walk the
    // whole staff once a chord).
    InvalideTempsElements(portee, premier);
}

// Whether "+...+" at p is a decoration ("+trill+", "+p+") rather than an
// old chord ("+CEG+"): a chord holds notes and lengths only.
Boolean DecorationPlus(const char *p)
{
    const char *fin = strchr(p + 1, '+');
    if (!fin || fin == p + 1)
        return false;
    const std::string mot(p + 1, (size_t)(fin - p - 1));
    if (mot.find_first_of("\\\r\n") != std::string::npos)
        return false;
    static const char *const kNuances[] = {"p", "pp", "ppp", "pppp", "f", "ff", "fff", "ffff", "mp", "mf", "sfz"};
    for (const char *n : kNuances)
        if (mot == n)
            return true;
    return mot.find_first_not_of("ABCDEFGabcdefgz,'^_=/0123456789 ") != std::string::npos;
}

// A "!word!" or "+word+" decoration: the known ones set the mark of their
// one-letter form for the next note, the others nothing.
void Decoration(MorceauABC *m, const std::string &mot)
{
    static const struct {
        const char *nom;
        char lettre;
    } kConnues[] = {{"turn", '~'},       {"roll", 'R'},        {"staccato", '.'},   {"tenuto", 'M'},
                    {"upbow", 'u'},      {"downbow", 'v'},     {"fermata", 'H'},    {"invertedfermata", 'I'},
                    {"uppermordent", 'P'}, {"pralltriller", 'P'}, {"slide", 'J'},   {"trill", 'T'}};
    for (const auto &d : kConnues)
        if (mot == d.nom) {
            EmetElementABC(m);
            m->ornements[strchr(kOrnements, d.lettre) - kOrnements] = 1;
            return;
        }
}

} // namespace

int16_t ClasseCaractereABC(unsigned char c)
{
    if (strchr("ABCDEFGabcdefgzx,'^_=0123456789/><()-[]+{}|:\"~.MJuvRHIP \t\r\n\\@%m&", c) && c)
        return 1;
    if (strchr("*QSsy;t!X#$?", c) && c)
        return 0;
    if (c >= 'H' && c <= 'Z')
        return 0;
    return -1;
}

void DebuteNoteABC(MorceauABC *m, int16_t demiTon)
{
    EmetElementABC(m);
    EltPortee &e = m->element;
    int32_t hauteur = 60 + demiTon;
    const uint8_t degre = kDegresClasses[((demiTon % 12) + 12) % 12];
    switch (m->alterationPendante) {
    case 0:
        e.orthographe = 2;
        if (m->alterationsDegres[degre] == 1)
            hauteur++;
        else if (m->alterationsDegres[degre] == 3)
            hauteur--;
        break;
    case 1: hauteur -= 2; break;
    case 2:
        m->alterationsDegres[degre] = 3;
        e.orthographe = 3;
        hauteur--;
        break;
    case 3:
        m->alterationsDegres[degre] = 0;
        e.orthographe = 0;
        break;
    case 4:
        m->alterationsDegres[degre] = 1;
        e.orthographe = 1;
        hauteur++;
        break;
    case 5: hauteur += 2; break;
    default: break;
    }
    e.hauteur = (int8_t)hauteur;
    m->hauteurPendante = hauteur;
    m->notePendante = 1;
    m->alterationPendante = 0;
    m->couplet = 0;
    m->dureePointee = 0;
}

int16_t InterpretePartieABC(DocumentModele *doc, MorceauABC *m, int16_t lettre)
{
    (void)doc;
    if (lettre == ' ')
        return 1;
    const PartieABC *partie = nullptr;
    if (lettre == '?' && !m->parties.empty())
        partie = &m->parties[0];
    for (size_t k = 0; !partie && k < m->parties.size(); k++)
        if (m->parties[k].lettre == lettre)
            partie = &m->parties[k];
    for (size_t k = 0; !partie && lettre == 'A' && k < m->parties.size(); k++)
        if (m->parties[k].lettre == '?')
            partie = &m->parties[k];
    if (!partie) {
        ErreurABC("Can't find part '%c' in music '%s'.", (char)lettre, m->champs[kChampT]);
        return 0;
    }
    const std::string texte = partie->texte; // the parts may grow no more
    DebutPartie(m, partie->lettre);
    EltPortee &e = m->element;
    const char *p = texte.c_str();
    while (*p) {
        if (m->accordFerme && !(*p >= '1' && *p <= '9') && *p != '/' && *p != ']' && *p != '+')
            FinAccord(m);
        const unsigned char c = (unsigned char)*p;
        if (c >= 'A' && c <= 'G') {
            DebuteNoteABC(m, kDemiTonsLettres[c - 'A']);
            p++;
        } else if (c >= 'a' && c <= 'g') {
            DebuteNoteABC(m, (int16_t)(kDemiTonsLettres[c - 'a'] + 12));
            p++;
        } else if (c == 'z') {
            EmetElementABC(m);
            m->notePendante = 1;
            e.hauteur = kHauteurSilence;
            m->hauteurPendante = -1;
            m->alterationPendante = 0;
            m->couplet = 0;
            m->dureePointee = 0;
            p++;
        } else if (c == 'x') {
            p++;
            while (*p >= '0' && *p <= '9')
                p++;
        } else if (c == ',' || c == '\'') {
            while (*p == (char)c) {
                if (m->notePendante && m->hauteurPendante >= 0)
                    m->hauteurPendante += c == ',' ? -12 : 12;
                p++;
            }
            if (m->notePendante && e.hauteur >= 0) {
                if (m->hauteurPendante < 0 || m->hauteurPendante >= kNbHauteursABC) {
                    // Out of the pitch range: dropped like an illegal character.
                    m->notePendante = 0;
                    PrepareElementABC(m);
                } else {
                    e.hauteur = (int8_t)m->hauteurPendante;
                }
            }
        } else if ((c == '^' || c == '_') && p[1] == '/') {
            // A quarter-tone accidental: the note sounds as abc2midi's note
            // number does, unaltered (its pitch bend aside).
            m->alterationPendante = 3;
            p += 2;
        } else if (c == '^' || c == '_' || c == '=') {
            if (c == '=')
                m->alterationPendante = 3;
            else if (p[1] == (char)c)
                m->alterationPendante = c == '^' ? 5 : 1;
            else
                m->alterationPendante = c == '^' ? 4 : 2;
            p += (c != '=' && p[1] == (char)c) ? 2 : 1;
        } else if (c >= '1' && c <= '9') {
            const int32_t n = LitNombre(p);
            const uint32_t avant = e.duree;
            e.duree = Borne((uint64_t)e.duree * (uint32_t)n);
            if (m->accordFerme)
                EtireAccord(m, avant, e.duree);
            continue;
        } else if (c == '/') {
            const uint32_t avant = e.duree;
            p++;
            if (*p == '/') {
                p++;
                e.duree /= 4;
            } else if (*p >= '0' && *p <= '9') {
                const int32_t n = LitNombre(p);
                if (n > 0)
                    e.duree /= (uint32_t)n;
            } else {
                e.duree /= 2;
            }
            if (e.duree < kDureeMinABC)
                e.duree = kDureeMinABC;
            if (m->accordFerme)
                EtireAccord(m, avant, e.duree);
            continue;
        } else if (c == '>' || c == '<') {
            int32_t k = 0;
            while (*p == (char)c) {
                k++;
                p++;
            }
            if (k > 3)
                k = 3; // the shortest note would fall under the shortest length
            const int16_t d = (int16_t)(1 << k);
            if (c == '>') {
                e.duree = (uint32_t)((uint64_t)e.duree * (2 * d - 1) / d);
                m->multiplicateurPointe = 1;
            } else {
                e.duree = e.duree / (uint32_t)d;
                m->multiplicateurPointe = (int16_t)(2 * d - 1);
            }
            if (e.duree < 1)
                e.duree = 1;
            m->diviseurPointe = d;
        } else if (c == '(' && p[1] >= '1' && p[1] <= '9') {
            p++;
            int32_t nombres[3] = {0, 0, 0};
            for (int k = 0; k < 3; k++) {
                nombres[k] = LitNombre(p);
                if (*p != ':')
                    break;
                p++;
            }
            while ((*p >= '0' && *p <= '9') || *p == ':')
                p++;
            const int32_t np = nombres[0];
            int32_t q = nombres[1], r = nombres[2];
            if (r == 0)
                r = np;
            if (q == 0)
                q = (np == 2 || np == 4 || np == 5 || np == 7 || np == 8 || np == 9) ? 3 : (np == 3 || np == 6) ? 2 : 0;
            EmetElementABC(m);
            // A ratio that does not fit its four bits, or without a length,
            // leaves the notes as written.
            if (np >= 1 && np <= 15 && q >= 1 && q <= 15 && r >= 1) {
                m->notesNolet = (int16_t)(r > 64 ? 64 : r);
                m->ratioNolet = (uint8_t)((q << 4) | np);
            }
        } else if (c == '(') {
            EmetElementABC(m);
            m->debutLiaison = 1;
            p++;
        } else if (c == ')') {
            m->finLiaison = 1;
            p++;
        } else if (c == '-') {
            PorteeHdl portee = PorteeCouranteABC(m);
            if (m->accordFini && !m->notePendante && portee) {
                // A tie after a chord ties each of its notes: those at the
                // chord's time, at the staff's end.
                for (int32_t i = (*portee)->nbElements - 1; i >= 0; i--) {
                    const uint32_t t = GetTempsElement(portee, i);
                    if (t < m->tempsAccord)
                        break;
                    const int8_t h = ((const EltPortee *)*(*portee)->elements)[i].hauteur;
                    if (t == m->tempsAccord && h >= 0 && h < kNbHauteursABC)
                        m->tenues[h] = i;
                }
            } else {
                m->tenue = 1;
            }
            p++;
        } else if (c == '[' && p[1] >= '0' && p[1] <= '9') {
            p++;
            for (;;) {
                const int32_t n = LitNombre(p);
                TraiteBarreABC(m, (int16_t)-(n > 16 ? 16 : n));
                if (*p == ',' && p[1] >= '0' && p[1] <= '9') {
                    p++;
                    continue;
                }
                break;
            }
        } else if (c == '[' && p[1] == '|') {
            TraiteBarreABC(m, 3);
            p += 2;
        } else if (c == '[' && ((p[1] >= 'A' && p[1] <= 'Z') || (p[1] >= 'a' && p[1] <= 'z')) && p[2] == ':') {
            // An inline field: applied where it stands.
            const char *fin = p + 3;
            while (*fin && *fin != ']' && *fin != '\\')
                fin++;
            char argument[256];
            snprintf(argument, sizeof argument, "%.*s", (int)(fin - p - 3 < 254 ? fin - p - 3 : 254), p + 3);
            static const char *const kChamps[][2] = {{"K", "KEY"}, {"M", "DIV"}, {"L", "NLG"}, {"Q", "TMP"},
                                                     {"V", "NPO"}};
            for (const auto &f : kChamps)
                if (p[1] == f[0][0]) {
                    EmetElementABC(m);
                    Commande(m, f[1], argument);
                }
            p = *fin == ']' ? fin + 1 : fin;
        } else if (c == '+' && !m->dansAccord && DecorationPlus(p)) {
            // "+word+": a decoration.
            const char *fin = strchr(p + 1, '+');
            Decoration(m, std::string(p + 1, (size_t)(fin - p - 1)));
            p = fin + 1;
        } else if (c == '!') {
            // "!word!": a decoration, up to the next "!" of the line; a
            // lone "!" is skipped.
            const char *fin = p + 1;
            while (*fin && *fin != '!' && *fin != '\\' && *fin != '\r' && *fin != '\n')
                fin++;
            if (*fin == '!') {
                Decoration(m, std::string(p + 1, (size_t)(fin - p - 1)));
                p = fin + 1;
            } else {
                p++;
            }
        } else if (c == '[' || (c == '+' && !m->dansAccord)) {
            EmetElementABC(m);
            m->dansAccord = 1;
            m->tempsAccord = m->temps;
            p++;
        } else if (c == ']' || c == '+') {
            // The last note stays pending: a length that follows lengthens
            // the whole chord.
            if (m->dansAccord) {
                m->dansAccord = 0;
                m->accordFerme = m->notePendante;
                if (!m->notePendante)
                    FinAccord(m);
            }
            p++;
            continue;
        } else if (c == '{') {
            EmetElementABC(m);
            m->modeGrace = 1;
            p++;
        } else if (c == '}') {
            EmetElementABC(m);
            m->modeGrace = 0;
            p++;
        } else if (c == '|') {
            if (p[1] == '|') {
                TraiteBarreABC(m, 2);
                p += 2;
            } else if (p[1] == ']') {
                TraiteBarreABC(m, 4);
                p += 2;
            } else if (p[1] == ':') {
                TraiteBarreABC(m, 6);
                p += 2;
            } else if (p[1] >= '1' && p[1] <= '9') {
                TraiteBarreABC(m, 0);
                p++;
                const int32_t n = p[0] - '0';
                TraiteBarreABC(m, (int16_t)-n);
                p++;
            } else {
                TraiteBarreABC(m, 0);
                p++;
            }
        } else if (c == ':') {
            if (p[1] == ':') {
                TraiteBarreABC(m, 5);
                p += 2;
            } else if (p[1] == '|' && p[2] >= '1' && p[2] <= '9') {
                TraiteBarreABC(m, 8);
                TraiteBarreABC(m, (int16_t)-(p[2] - '0'));
                p += 3;
            } else if (p[1] == '|') {
                TraiteBarreABC(m, 7);
                p += 2;
            } else {
                p++;
            }
        } else if (c == '"') {
            EmetElementABC(m);
            const char *fin = strchr(p + 1, '"');
            const size_t n = fin ? (size_t)(fin - p - 1) : strlen(p + 1);
            std::string nom(p + 1, n > 254 ? 254 : n);
            while (!nom.empty() && nom.back() == ' ')
                nom.pop_back();
            const size_t debut = nom.find_first_not_of(' ');
            nom = debut == std::string::npos ? std::string() : nom.substr(debut);
            const size_t ajout = nom.size() + (m->nomsAccords.empty() ? 0 : 1);
            if (!nom.empty() && m->nomsAccords.size() + ajout <= kTailleNomsAccordsABC) {
                if (!m->nomsAccords.empty())
                    m->nomsAccords += ' ';
                m->nomsAccords += nom;
            }
            p = fin ? fin + 1 : p + 1 + n;
        } else if (strchr(kOrnements, c)) {
            EmetElementABC(m);
            m->ornements[strchr(kOrnements, c) - kOrnements] = 1;
            p++;
        } else if (c == ' ' || c == '\t') {
            while (*p == ' ' || *p == '\t')
                p++;
            if (*p != '%' && *p != '\n')
                e.drapeaux &= (uint8_t)~2;
        } else if (c == '\r' || c == '\n') {
            MarqueSaut(m);
            p++;
        } else if (c == '\\') {
            m->tempsLignePrecedente = m->tempsLigne;
            // The next line (and its words) starts after the line's last
            // note, still waiting to be written.
            uint64_t duree = 0;
            if (m->notePendante && !m->dansAccord && !m->modeGrace) {
                duree = m->element.duree;
                const uint32_t pn = m->ratioNolet & 15, qn = m->ratioNolet >> 4;
                if (m->notesNolet > 0 && pn)
                    duree = duree * qn / pn;
            }
            m->tempsLigne = (uint32_t)std::min<uint64_t>(m->temps + duree, UINT32_MAX);
            p++;
        } else if (c == '@') {
            char mot[4] = {};
            for (int k = 0; k < 3 && p[1 + k]; k++)
                mot[k] = p[1 + k];
            p += 1 + strlen(mot);
            char argument[1024];
            size_t n = 0;
            while (*p && *p != '@') {
                if (n < sizeof argument - 2)
                    argument[n++] = *p;
                p++;
            }
            argument[n] = 0;
            if (*p == '@')
                p++;
            Commande(m, mot, argument);
        } else if (c == '%') {
            p = Extension(m, p + 1);
        } else if (c == 'm') {
            while ((unsigned char)*p > 13)
                p++;
        } else if (c == '&') {
            p += p[1] == '&' ? 2 : 1;
        } else if (ClasseCaractereABC(c) == 0) {
            p++;
        } else {
            if (!m->illegalSignale) {
                m->illegalSignale = 1;
                char pres[32];
                snprintf(pres, sizeof pres, "%.31s", p + 1);
                char texteQuestion[1400];
                snprintf(texteQuestion, sizeof texteQuestion,
                         "Illegal character '%c' in music '%s' near '%s'. I continue ?", c, m->champs[kChampT], pres);
                if (Prefs.AfficheErreursAbc && !EstModeVantrel() && !RapportQuestion(true, texteQuestion)) {
                    // What was read before it stays.
                    EmetElementABC(m);
                    return 0;
                }
            }
            p++;
        }
    }
    if (!m->ligneAccordsUtilisee)
        if (PorteeHdl portee = PorteeCouranteABC(m))
            SupprimeLigneTextePortee(portee, 2);
    m->element.drapeaux &= (uint8_t)~2;
    EmetElementABC(m);
    if (m->voltaOuverte) {
        InsereRenvoi(m->document->partitionCourante, 10, (int32_t)m->temps, true);
        m->voltaOuverte = 0;
    }
    if (m->barreFinale >= 0) {
        InsereRenvoi(m->document->partitionCourante, 2, (int32_t)m->barreFinale, true);
        m->barreFinale = -1;
    }
    return 1;
}
