// An ABC tune built into the document: header texts, key, unit, tempo and
// its parts in play order.
#include "BreAbcMorceau.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreGroupesLies.h"
#include "BreImportAjustement.h"
#include "BreioMidImport.h"
#include "GroupesPortees.h"
#include "MesuresPortee.h"
#include "TempsElements.h"
#include "BreAbcChamps.h"
#include "BreAbcCorps.h"
#include "BreAbcNotes.h"

#include "BRETEXT.h"
#include "BreDocumentNatif.h"
#include "BreLignesTexte.h"
#include "BreLiaison.h"
#include "BreMusicXMLLiaisons.h"
#include "BreTempo.h"
#include "MetriquesPortee.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "SMISEPAG.h"
#include "SensHampes.h"
#include "BreChantPortee.h"
#include "BreMetronome.h"
#include "TonalitesCles.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void StyleBloc(TexteTitre &bloc, int16_t face, int16_t taille, uint8_t justification)
{
    bloc.style.police = 20;
    bloc.style.face = face;
    bloc.style.taille = taille;
    bloc.justification = justification;
}

void AjouteInformation(char *texte, const char *prefixe, const char *champ)
{
    if (!champ[0] || strlen(texte) + strlen(prefixe) + strlen(champ) + 1 >= kTailleChampABC - 2)
        return;
    if (texte[0])
        strcat(texte, "\r");
    strcat(texte, prefixe);
    strcat(texte, champ);
}

int16_t JoueParties(DocumentModele *doc, MorceauABC *m)
{
    if (m->parties.empty())
        return 1;
    if (m->parties.size() == 1)
        return InterpretePartieABC(doc, m, '?');
    const char *ordre = m->champs[kChampP];
    if (!ordre[0]) {
        // Copied: a part's letter, not its place, names it.
        std::vector<int16_t> lettres;
        for (const PartieABC &p : m->parties)
            lettres.push_back(p.lettre);
        int16_t r = 1;
        for (size_t k = 0; k < lettres.size() && r; k++)
            r = InterpretePartieABC(doc, m, k == 0 ? '?' : lettres[k]);
        return r;
    }
    int16_t r = 1;
    const char *p = ordre;
    auto Compte = [](const char *&q, int32_t defaut) {
        while (*q == ' ')
            q++;
        if (*q == 'x' || (*q >= '0' && *q <= '9')) {
            while (*q == 'x' || *q == ' ')
                q++;
            char *fin = nullptr;
            const long n = strtol(q, &fin, 10);
            if (fin != q) {
                q = fin;
                return (int32_t)(n > 64 ? 64 : n);
            }
        }
        return defaut;
    };
    while (*p && r) {
        const unsigned char c = (unsigned char)*p;
        if (c < 33) {
            p++;
            continue;
        }
        if (c == '(' || c == '[') {
            const char *debut = ++p;
            while (*p && *p != ')' && *p != ']')
                p++;
            const std::string groupe(debut, (size_t)(p - debut));
            if (*p)
                p++;
            while (*p == ' ' || *p == 'x')
                p++;
            const int32_t n = Compte(p, 1);
            for (int32_t k = 0; k < n && r; k++)
                for (size_t j = 0; j < groupe.size() && r; j++)
                    if ((unsigned char)groupe[j] > 32)
                        r = InterpretePartieABC(doc, m, (unsigned char)groupe[j]);
            continue;
        }
        p++;
        const int32_t n = Compte(p, 1);
        for (int32_t k = 0; k < n && r; k++)
            r = InterpretePartieABC(doc, m, c);
    }
    return r;
}

// The lyrics and chord names written bar by bar put in their rows, and
// each staff's band given the rows of its verses.
void PlaceTextesLignes(PartitionHdl partition)
{
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        if ((*portee)->ligneTexte2Presente)
            RepositionneTextesLigne(portee, 2, false);
        if (!(*portee)->ligneParolesPresente)
            continue;
        int32_t nbCouplets = 1;
        for (int16_t i = 0; (*portee)->textes && i < (*portee)->nbTextes; i++) {
            const TextePortee &t = ((const TextePortee *)*(*portee)->textes)[i];
            if (t.ligne == kLigneTexteParoles && t.couplet + 1 > nbCouplets)
                nbCouplets = t.couplet + 1;
        }
        RepositionneTextesLigne(portee, kLigneTexteParoles, false);
        const int32_t rangee = std::max<int32_t>((*portee)->ligneTexte1.hauteurRangee, 14);
        (*portee)->ligneTexte1.nbRangees = (uint16_t)nbCouplets;
        const int32_t etendue = nbCouplets * rangee + 4;
        if ((*portee)->etendueParoles < etendue)
            (*portee)->etendueParoles = (int16_t)std::min<int32_t>(etendue, 4000);
    }
}

// Ties and slurs take their side from the stems now known: over the notes
// whose stems point down, under the others.
void FaconneTenuesABC(PartitionHdl partition)
{
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        // Which arcs are ties, all found first through one index of the
        // links (a shape written changes the records and drops the index).
        std::vector<int32_t> arcs;
        std::vector<bool> tenues;
        IndexeRecherchesLiens(true);
        for (int32_t i = 0; i < (*portee)->nbElements; i++) {
            LiaisonCoulee bloc;
            if (GetLiaisonCoulee(portee, i, &bloc) != 1)
                continue;
            arcs.push_back(i);
            tenues.push_back(IsLiaisonTenue(portee, i));
        }
        IndexeRecherchesLiens(false);
        for (size_t a = 0; a < arcs.size(); a++) {
            const int32_t i = arcs[a];
            LiaisonCoulee bloc;
            if (GetLiaisonCoulee(portee, i, &bloc) != 1)
                continue;
            const Boolean bas = (((const EltPortee *)*(*portee)->elements)[i].drapeaux & 4) != 0;
            if (tenues[a]) {
                StyleLiaisonTenue(&bloc, bas, 0, bas, bas, false, 1);
            } else if (bloc.type == 0 && !bloc.formeFixee) {
                // A slur: under the notes whose stems point up, over the
                // others.
                const int8_t sens = bas ? -1 : 1;
                bloc.dxDebut = 4;
                bloc.dyDebut = (int8_t)(4 * sens);
                bloc.positionSommet = 500;
                bloc.hauteurSommet = (int16_t)(1000 * sens);
                bloc.dxFin = 4;
                bloc.dyFin = (int8_t)(4 * sens);
            } else {
                continue;
            }
            SetLiaisonCoulee(portee, i, &bloc);
        }
    }
}

} // namespace

namespace {

// The voices' layout of "%%staves" / "%%score": the voices named in one pair
// of parentheses share the staff of the first (linked staves drawn on one
// set of lines, as the voices of one part, sharing its bars); the staves
// inside brackets take a bracket, inside braces a brace. A name no "V:"
// gave is passed over; voices apart from one another in the score are
// left on staves of their own.
void GroupeVoixABC(MorceauABC *m, PartitionHdl partition)
{
    if (m->staves.empty() || !partition)
        return;
    auto staffDe = [&](const std::string &nom) -> int16_t {
        for (const VoixABC &v : m->voix)
            if (v.nom == nom)
                return v.portee;
        return -1;
    };
    std::vector<std::vector<int16_t>> partages; // the staves of each parenthesis
    std::vector<std::pair<char, int16_t>> ouverts; // open bracket or brace, first staff
    std::vector<std::pair<char, std::pair<int16_t, int16_t>>> groupes;
    int16_t dernier = -1;
    Boolean dansParenthese = false;
    const std::string &t = m->staves;
    for (size_t k = 0; k < t.size();) {
        const char c = t[k];
        if (c == '(') {
            partages.emplace_back();
            dansParenthese = true;
            k++;
        } else if (c == ')') {
            dansParenthese = false;
            k++;
        } else if (c == '[' || c == '{') {
            ouverts.push_back({c, -1});
            k++;
        } else if (c == ']' || c == '}') {
            if (!ouverts.empty()) {
                if (ouverts.back().second >= 0 && dernier >= ouverts.back().second)
                    groupes.push_back({ouverts.back().first, {ouverts.back().second, dernier}});
                ouverts.pop_back();
            }
            k++;
        } else if ((uint8_t)c <= 32 || c == '|' || c == '*') {
            k++;
        } else {
            size_t f = k;
            while (f < t.size() && (uint8_t)t[f] > 32 && !strchr("()[]{}|*", t[f]))
                f++;
            const int16_t s = staffDe(t.substr(k, f - k));
            k = f;
            if (s < 0)
                continue;
            if (dansParenthese)
                partages.back().push_back(s);
            dernier = std::max<int16_t>(dernier, s);
            for (auto &o : ouverts)
                if (o.second < 0)
                    o.second = s;
        }
    }
    Boolean partage = false;
    for (const std::vector<int16_t> &voix : partages) {
        // The voices of one staff are staves next to one another.
        Boolean suite = voix.size() >= 2;
        for (size_t v = 1; suite && v < voix.size(); v++)
            suite = voix[v] == voix[v - 1] + 1;
        if (!suite || voix.back() >= (*partition)->nbPortees)
            continue;
        PorteeHdl premiere = (*partition)->portees[voix[0]];
        for (size_t v = 0; v < voix.size(); v++) {
            PorteeHdl p = (*partition)->portees[voix[v]];
            (*p)->roleGroupe = kRoleActif;
            (*p)->lienGroupe = v + 1 < voix.size() ? 1 : 0;
            if (v == 0)
                continue;
            Handle mesures = DupliqueMesuresPortee(premiere, false);
            if (mesures || !(*premiere)->mesuresPortee) {
                LibereMesuresPortee(p);
                (*p)->mesuresPortee = mesures;
                (*p)->nbMesuresPortee = (*premiere)->nbMesuresPortee;
                (*p)->cacheMesure = -1;
            }
        }
        AjusteEspacementPortees(premiere, 4, true, true);
        partage = true;
    }
    // The voices of a staff point their stems apart, as a part's voices do.
    if (partage)
        EcarteVoixPistesMidi(partition);
    // A group ends on the last voice of the staff it ends on.
    for (auto &g : groupes) {
        int16_t fin = g.second.second;
        while (fin + 1 < (*partition)->nbPortees && (*(*partition)->portees[fin])->lienGroupe)
            fin++;
        if (fin > g.second.first)
            NouveauGroupe(partition, g.first == '{' ? kGroupeAccolade : kGroupeCrochet, kLiaisonTraversante,
                          g.second.first, fin, 0);
    }
}

} // namespace

int32_t ConstruitMorceauABC(DocumentModele *doc, MorceauABC *m, Boolean premier)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return 0;
    if ((*partition)->nbPortees == 0 || !(*partition)->portees)
        CreePortee(partition, kPorteeStandard, 1, 0);
    if ((*partition)->nbPortees == 0)
        return 0;
    m->document = doc;
    if (PorteeHdl portee = PorteeCouranteABC(m)) {
        SetHauteurPortee(portee, 120);
        SetLigneBasePortee(portee, 80);
    }
    StyleBloc(doc->natif.titres[0], 1, 24, 1);
    StyleBloc(doc->natif.titres[1], 2, 12, 255);
    StyleBloc(doc->natif.titres[2], 2, 12, 0);

    InitElement(&m->element, 0, 0);
    m->unite = 20160;
    m->tempo = 120;
    m->tempsLigne = m->tempsLignePrecedente = 0;
    m->numeroLiaison = 1;
    m->liaisonsOuvertes = 0;
    m->debutsLiaisons.clear();
    m->debutLiaison = m->finLiaison = m->tenue = 0;
    m->gregorien = 0;
    m->notePendante = 0;
    m->ratioNolet = 0x11;
    m->notesNolet = 0;
    for (int32_t &t : m->tenues)
        t = -1;

    if (m->champs[kChampK][0]) {
        Tonalite t;
        Cle cle;
        Boolean gregorien;
        LitTonaliteChampABC(m->champs[kChampK], &t, &cle, &gregorien);
        AppliqueTonaliteRecursif(partition, nullptr, 0, &t, 7);
        ChargeAlterationsABC(m);
    }
    if (m->champs[kChampL][0]) {
        const int32_t u = LitUniteABC(m->champs[kChampL]);
        if (u > 0)
            m->unite = (uint32_t)u;
    } else if (m->champs[kChampM][0]) {
        // Without "L:" the meter gives the unit: a sixteenth below 3/4.
        RecSignature s;
        const int32_t u = LitMesureABC(m->champs[kChampM], &s);
        if (u > 0)
            m->unite = (uint32_t)u;
    }
    if (m->champs[kChampQ][0]) {
        m->tempo = (uint16_t)LitTempoABC((int32_t)m->unite, 120, m->champs[kChampQ]);
        (*partition)->tempo = m->tempo;
    }
    if (premier) {
        snprintf(doc->natif.titres[0].texte, sizeof doc->natif.titres[0].texte, "%s", m->champs[kChampT]);
        snprintf(doc->natif.titres[1].texte, sizeof doc->natif.titres[1].texte, "%s", m->champs[kChampC]);
        char info[kTailleChampABC];
        snprintf(info, sizeof info, "%s", m->champs[kChampI]);
        AjouteInformation(info, "", m->champs[kChampN]);
        AjouteInformation(info, "Source : ", m->champs[kChampS]);
        AjouteInformation(info, "Book : ", m->champs[kChampB]);
        AjouteInformation(info, "Disc. : ", m->champs[kChampD]);
        AjouteInformation(info, "Area. : ", m->champs[kChampA]);
        AjouteInformation(info, "Orig. : ", m->champs[kChampO]);
        AjouteInformation(info, "Transc. : ", m->champs[kChampZ]);
        AjouteInformation(info, "Rhythm : ", m->champs[kChampR]);
        snprintf(doc->natif.titres[2].texte, sizeof doc->natif.titres[2].texte, "%s", info);
    }
    const int16_t resultat = JoueParties(doc, m);
    PlaceTextesLignes(partition);
    GroupeVoixABC(m, partition);
    // The stems point by the notes' places on the staff, a beamed group
    // sharing one direction (a Gregorian staff has none).
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    CalculeSensHampesPartition(partition);
    FaconneTenuesABC(partition);
    RecalculeLiaisonsPartition(partition);
    SupprimePorteesVides(partition, false, false);
    if ((*partition)->nbPortees == 0)
        CreePortee(partition, kPorteeStandard, 1, 0);
    AjouteInstrumentMetronome(partition);
    RecalculeTableTempos(partition);
    PrepareChantPartition(partition, true);
    DecaleAccordsGracesABC(partition);
    // Each staff's band is fitted to what it draws: its lines, notes and
    // marks, and its words just under them, not a fixed height. (The
    // stems are left out of the reckoning: a stem below the staff stays
    // clear of the words with the margin.)
    for (int16_t k = 0; k < (*partition)->nbPortees; k++)
        AjusteHauteursPortee((*partition)->portees[k], 6, false, true);
    // A tune is printed from the top of its page down, as notation
    // programs print it: the systems of its last page stay under one
    // another, not spread down to the page's foot (one system is not put
    // halfway down its page).
    for (const uint32_t genre : {(uint32_t)kReglagesPrincipal, (uint32_t)kReglagesExport})
        if (ReglagesPartition *r = GetReglagesPartitionDocument(doc, genre))
            r->etalePasDerniere = 1;
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    FinChangementPartition(partition, 1);
    return resultat;
}

void RetireMesureVideFinABC(PartitionHdl partition)
{
    if (!partition)
        return;
    // A short last bar made the bar after it, to keep the meter for what
    // follows: when nothing follows, the tune ends with its last bar line
    // (no empty bar is drawn or printed after the final bar).
    // (The spacer that fills that bar is no music.)
    FinChangementPartition(partition, 1);
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    uint32_t fin = 0;
    auto dernier = [](PorteeHdl portee) {
        int32_t n = portee ? (*portee)->nbElements : 0;
        while (n > 0 && ((EltPortee *)*(*portee)->elements)[n - 1].hauteur == kHauteurBlanc)
            n--;
        return n;
    };
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = (*partition)->portees[s];
        const int32_t n = dernier(portee);
        if (n > 0)
            fin = std::max(fin, GetTempsElement(portee, n - 1) + ((EltPortee *)*(*portee)->elements)[n - 1].duree);
    }
    if (fin > 2) {
        // (The bar of a time is looked up one tick after it.)
        const int32_t utiles = GetMesureAuTemps(partition, fin - 2) + 1;
        if (utiles >= 1 && utiles < (*partition)->nbMesures && GetDebutMesure(partition, utiles) == fin) {
            for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
                PorteeHdl portee = (*partition)->portees[s];
                for (int32_t i = portee ? (*portee)->nbElements - 1 : -1; i >= 0 && i >= dernier(portee); i--)
                    if (GetTempsElement(portee, i) >= fin)
                        SupprimeElement(portee, i);
            }
            (*partition)->nbMesures = (int16_t)utiles;
            MarqueMiseAJourPartition(partition, kMajDebutsMesures);
            ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
        }
    }
}
