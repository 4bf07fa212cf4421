// The ABC import's notes, rests and bar lines written into the score.
#include "BreAbcNotes.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BreRapports.h"
#include "BreLiaison.h"
#include "BRETEXT.h"
#include "BreLignesTexte.h"
#include "BreTextData.h"
#include "BreMarquesElement.h"
#include "LignesTexte.h"
#include "MetriquesPortee.h"
#include "BreMusicXMLLiaisons.h"
#include "InsertionMesures.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "Renvois.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TonalitesCles.h"
#include "TypesPortees.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

EltPortee *Elements(PorteeHdl p) { return (EltPortee *)*(*p)->elements; }

// The marks of the decorations waiting for the note.
void PoseOrnements(MorceauABC *m, PorteeHdl portee, int32_t i)
{
    const uint8_t *o = m->ornements; // ~ . M J u v R H I P T
    const Boolean bas = (Elements(portee)[i].drapeaux & 4) != 0;
    const uint8_t placement = bas ? 0 : 0x40;
    const int8_t pas = bas ? 6 : -6;
    int8_t decalage = o[0] ? pas : 0;
    if (o[0])
        AjouteMarqueElement(portee, i, 30, 0, 0, 0, false);
    auto Empile = [&](uint16_t genre, uint8_t place) {
        AjouteMarqueElement(portee, i, genre, 0, (uint8_t)(decalage & 63), place, false);
        decalage = (int8_t)(decalage + pas);
    };
    if (o[1])
        Empile(60, placement);
    if (o[2])
        Empile(59, placement);
    if (o[4])
        Empile(bas ? 56 : 55, 0);
    if (o[5]) {
        if (m->gregorien)
            Elements(portee)[i].octet2 |= 1; // virga
        else
            Empile(44, placement);
    }
    if (o[6])
        AjouteMarqueElement(portee, i, bas ? 45 : 46, 0, (uint8_t)(decalage & 63), placement, false);
    if (o[7])
        AjouteMarqueElement(portee, i, 49, 0, 0, 0x80, false);
    if (o[8])
        AjouteMarqueElement(portee, i, 50, 0, 0, 0xC0, false);
    if (o[9])
        AjouteMarqueElement(portee, i, 36, 0, 0, 0x40, false);
    if (o[10] && AjouteMarqueElement(portee, i, 31, 0, 0, 0x40, false) >= 0) {
        // A trill plays as ABC players play it: from the upper note, in
        // notes of the longest value (a power of two of the quarter note)
        // lasting a tenth of a second at most at the tune's tempo.
        const uint16_t slot = Elements(portee)[i].attributs;
        if (AttributsElement *a = slot == kPasDAttribut ? nullptr : GetAttributsSlot(portee, (int16_t)slot)) {
            uint32_t longueur = 256; // 256ths of a quarter note
            while (longueur > 1 && 600u * longueur > 256u * std::max<uint16_t>(m->tempo, 1))
                longueur /= 2;
            a->parametresTrille[0] = 1;
            a->parametresTrille[1] = (uint16_t)longueur;
            a->parametresTrille[2] = 100;
        }
    }
}

// The chord names waiting for a note, written into the chord-name line of
// its bar: one space-ended token per note, empty for a note without a name.
void EcritNomsAccords(MorceauABC *m, PorteeHdl portee)
{
    if (!m->nomsAccords.empty() && !m->ligneAccordsUtilisee) {
        if (!(*portee)->ligneTexte2Presente) {
            BasculeLigneTexte2(portee);
            // One place per note, so that each token stands over its note.
            (*portee)->ligneTexte2.valeur32 = 3;
            (*portee)->ligneTexte2.valeur16 = 1;
        }
        CalculeTaillesTextesLigne(portee, 2);
        SetEspacementPortee(portee, 0);
        m->ligneAccordsUtilisee = 1;
    }
    if (!(*portee)->ligneTexte2Presente || !m->ligneAccordsUtilisee) {
        m->nomsAccords.clear();
        return;
    }
    PartitionHdl partition = m->document->partitionCourante;
    int32_t b = GetMesureAuTemps(partition, m->temps);
    if (b >= (*partition)->nbMesures) {
        // The note just written may lie in a bar the score has yet to count.
        CompteMesuresABC(partition, b);
        b = GetMesureAuTemps(partition, m->temps);
    }
    if (b < 0 || b >= (*partition)->nbMesures) {
        m->nomsAccords.clear();
        return;
    }
    char texte[kTailleTexteElement];
    texte[0] = 0;
    // The bar's item as these names wrote it, checked; a bar they have not
    // written holds none.
    if (m->itemsNomsAccords.size() <= (size_t)m->indexPortee)
        m->itemsNomsAccords.resize((size_t)m->indexPortee + 1);
    std::vector<int16_t> &items = m->itemsNomsAccords[(size_t)m->indexPortee];
    if (items.size() <= (size_t)b)
        items.resize((size_t)b + 1, -1);
    int16_t item = items[(size_t)b];
    if (item >= 0) {
        const int32_t milieu = (int32_t)GetDebutMesure(partition, b) + GetDureeMesure(partition, (int16_t)b) / 2;
        const TextePortee *x =
            (*portee)->textes && item < (*portee)->nbTextes ? &((const TextePortee *)*(*portee)->textes)[item] : nullptr;
        if (!x || x->ligne != 2 || x->couplet != 0 || x->debut > milieu || milieu > x->fin)
            item = TexteMesureABC(portee, 2, b, 0);
    }
    if (item >= 0) {
        const TextePortee &x = ((const TextePortee *)*(*portee)->textes)[item];
        snprintf(texte, sizeof texte, "%s", GetTexteBrut(x.texte && *x.texte ? *x.texte : ""));
    }
    // A bar's text stays within its 511 characters: further names are
    // dropped.
    const size_t n = strlen(texte);
    if (n + m->nomsAccords.size() + 1 < kTailleTexteElement) {
        memcpy(texte + n, m->nomsAccords.data(), m->nomsAccords.size());
        texte[n + m->nomsAccords.size()] = ' ';
        texte[n + m->nomsAccords.size() + 1] = 0;
        if (item >= 0) {
            const TextePortee x = ((const TextePortee *)*(*portee)->textes)[item];
            EcritTextePortee(portee, item, &x, texte);
        } else {
            item = SetTexteElementPortee(portee, (int16_t)b, 0, 2, texte, nullptr);
        }
        items[(size_t)b] = item;
    }
    m->nomsAccords.clear();
}

} // namespace

void CompteMesuresABC(PartitionHdl partition, int32_t derniere)
{
    if (!partition || derniere < (*partition)->nbMesures || derniere >= kNbMaxMesures)
        return;
    if (derniere + 1 > (*partition)->nbTablesMesures)
        AjouteMesuresTable(partition, (int16_t)(derniere + 1 - (*partition)->nbTablesMesures));
    if ((*partition)->nbMesures < derniere + 1)
        (*partition)->nbMesures = (int16_t)(derniere + 1);
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
}

// The item of a text line at a bar and verse, found by its times (the rows
// are not measured while the import runs); -1 for none.
int16_t TexteMesureABC(PorteeHdl portee, int16_t ligne, int32_t b, int16_t couplet)
{
    PartitionHdl partition = (*portee)->partition;
    const int32_t milieu = (int32_t)GetDebutMesure(partition, b) + GetDureeMesure(partition, (int16_t)b) / 2;
    for (int16_t i = 0; (*portee)->textes && i < (*portee)->nbTextes; i++) {
        const TextePortee &x = ((const TextePortee *)*(*portee)->textes)[i];
        if (x.ligne == (uint32_t)ligne && x.couplet == couplet && x.debut <= milieu && milieu <= x.fin)
            return i;
    }
    return -1;
}

Boolean MesureMarqueeABC(PartitionHdl partition, int32_t b)
{
    for (int16_t k = 0; k < GetNbRenvois(partition); k++)
        if (const Renvoi *r = GetRenvoi(partition, k))
            if (r->mesure == b && r->position != kRenvoiFinMesure)
                return true;
    return false;
}

PorteeHdl PorteeCouranteABC(MorceauABC *m)
{
    PartitionHdl partition = m->document ? m->document->partitionCourante : nullptr;
    if (!partition || m->indexPortee < 0 || m->indexPortee >= (*partition)->nbPortees)
        return nullptr;
    return (*partition)->portees[m->indexPortee];
}

void ChargeAlterationsABC(MorceauABC *m)
{
    PorteeHdl portee = PorteeCouranteABC(m);
    if (!portee)
        return;
    Tonalite t;
    GetTonaliteAuTemps(portee, (int32_t)m->temps, &t);
    for (int k = 0; k < 7; k++)
        m->alterationsDegres[k] = t.alterations[k] == 1 ? 1 : t.alterations[k] == 3 ? 3 : 0;
}

void PrepareElementABC(MorceauABC *m)
{
    EltPortee &e = m->element;
    InitElement(&e, 0, m->unite);
    e.hauteurCreation = '@';
    e.orthographe = 2;
    e.longueurJouee = 100.0f;
    e.duree = m->unite;
    if (m->diviseurPointe > 0) {
        e.duree = (uint32_t)((uint64_t)e.duree * (uint32_t)m->multiplicateurPointe / (uint32_t)m->diviseurPointe);
        if (e.duree < 1)
            e.duree = 1;
        m->diviseurPointe = 0;
        m->dureePointee = 1;
    }
    e.drapeaux |= 2; // beamed unless a space follows
    m->notePendante = 0;
}

namespace {

// The grace notes of an ABC tune are played as other ABC players play
// them: from the beat, each a quarter of its written length, the note they
// ornament sounding after them. The attachment's grace timing gives the
// longest of them; the others are halved from it.
void RegleDureesGraces(const MorceauABC *m, PorteeHdl portee, int32_t i)
{
    const uint16_t slot = Elements(portee)[i].attributs;
    AttributsElement *a = slot == kPasDAttribut ? nullptr : GetAttributsSlot(portee, (int16_t)slot);
    if (!a)
        return;
    uint32_t longue = 1;
    for (int16_t k = 0; k < m->nbGraces; k++)
        longue = std::max(longue, m->dureesGraces[k]);
    // A quarter of `longue` ticks, in 512ths of a quarter note.
    const int32_t part = MulDivArrondi((int32_t)std::min<uint32_t>(longue, 4u * kTicksNoire), 128, kTicksNoire);
    a->reglagesChiffrage = (uint16_t)std::max(1, std::min(512, part));
    for (int16_t k = 0, n = 0; k < kNbAppogiatures && n < m->nbGraces; k++) {
        if (!a->chiffres[k].utilise || a->chiffres[k].prefixe)
            continue;
        uint8_t decalage = 0;
        for (uint32_t d = std::max<uint32_t>(1, m->dureesGraces[n]); d * 3 / 2 < longue && decalage < 6; d *= 2)
            decalage++;
        a->chiffres[k].octet5 = decalage;
        n++;
    }
}

} // namespace

void EmetElementABC(MorceauABC *m)
{
    PorteeHdl portee = PorteeCouranteABC(m);
    if (!m->notePendante || !portee) {
        // A broken rhythm's length waits for its note over a slur or a
        // decoration between them.
        const uint32_t duree = m->element.duree;
        const uint8_t pointee = m->dureePointee;
        PrepareElementABC(m);
        if (pointee) {
            m->element.duree = duree;
            m->dureePointee = 1;
        }
        return;
    }
    EltPortee &e = m->element;
    if (m->modeGrace) {
        if (m->nbGraces < kMaxGracesABC && e.hauteur >= 0) {
            m->dureesGraces[m->nbGraces] = e.duree;
            m->graces[m->nbGraces++] = e.hauteur;
        }
        m->notePendante = 0;
        e.duree = m->unite;
        return;
    }
    if (m->notesNolet > 0) {
        m->notesNolet--;
        if (e.duree < 1) {
            if (GetEtatImportABC().succes)
                RapportAvertissement(true, "%s",
                              "Wrong ABC file : Illegal note duration. This can occurs many time in the file.");
            GetEtatImportABC().succes = 0;
            e.duree = kTicksNoire;
        }
        const uint32_t p = m->ratioNolet & 15, q = m->ratioNolet >> 4;
        if (p)
            e.duree = (uint32_t)((uint64_t)q * e.duree / p);
        if (e.duree < 1)
            e.duree = 1;
        e.nolet[0] = m->ratioNolet;
        if (m->notesNolet == 0)
            m->ratioNolet = 0x11;
    } else {
        if (e.duree >= kTicksNoire || e.hauteur < 0) {
            e.drapeaux &= (uint8_t)~2;
            for (int32_t k = (*portee)->nbElements - 1; k >= 0; k--) {
                if (Elements(portee)[k].hauteur == (int8_t)254)
                    continue;
                Elements(portee)[k].drapeaux &= (uint8_t)~2;
                break;
            }
        }
        e.nolet[0] = 0x11;
    }
    EltPortee copie = e;
    if (m->gregorien)
        copie.duree = 20160;
    if ((*portee)->type == kPorteeGregorienne && copie.hauteur >= 12)
        copie.hauteur = (int8_t)(copie.hauteur - 12);
    int32_t i = -1;
    if (!((*portee)->type == kPorteeBatterie && copie.hauteur < 0))
        i = InsereElementAuTemps(portee, &copie, m->temps, 1, 1, 1);
    if (i >= (*portee)->nbElements)
        i = -1;
    if (m->dansAccord && i >= 0)
        m->notesAccord.push_back(Elements(portee)[i].hauteur);
    m->accordFini = 0;
    if (m->dureeMinAccord == 0 || m->dureeMinAccord > e.duree)
        m->dureeMinAccord = e.duree;
    if (m->barreFinale >= 0 && i >= 0 && m->temps >= (uint64_t)m->barreFinale) {
        PartitionHdl partition = m->document->partitionCourante;
        if (!MesureMarqueeABC(partition, GetMesureAuTemps(partition, (uint32_t)m->barreFinale)))
            InsereRenvoi(partition, 6, (int32_t)m->barreFinale, true);
        m->barreFinale = -1;
    }
    if (!m->dansAccord) {
        if (e.hauteur >= 0)
            EcritNomsAccords(m, portee);
        m->temps += m->dureeMinAccord;
        m->dureeMinAccord = 0;
    }
    if (i >= 0) {
        EltPortee *el = Elements(portee);
        const int8_t hauteur = el[i].hauteur;
        // Unbeamed: so are the notes of its chord written before it.
        if (!(el[i].drapeaux & 2))
            for (int32_t k = i - 1; k >= 0 && (el[k].drapeaux & 1); k--)
                el[k].drapeaux &= (uint8_t)~2;
        // Stem: a note follows the beamed note before it.
        if (!m->gregorien && i > 0 && el[i - 1].hauteur > 0 && (el[i - 1].drapeaux & 3))
            el[i].drapeaux = (uint8_t)((el[i].drapeaux & ~4) | (el[i - 1].drapeaux & 4));
        // Slurs: the innermost open one ends on this note.
        if (m->finLiaison) {
            if (!m->debutsLiaisons.empty()) {
                const int32_t debut = m->debutsLiaisons.back();
                m->debutsLiaisons.pop_back();
                if (debut >= 0 && debut < i && Elements(portee)[debut].hauteur >= 0)
                    LieElements(portee, debut, portee, i, kLienArc);
                if (m->liaisonsOuvertes > 0)
                    m->liaisonsOuvertes--;
                if (m->gregorien)
                    m->debutLiaison = 1;
            }
            m->finLiaison = 0;
        }
        if (m->debutLiaison) {
            m->debutsLiaisons.push_back(i);
            m->numeroLiaison++;
            m->liaisonsOuvertes++;
            m->debutLiaison = 0;
        }
        if (hauteur >= 0) {
            for (int16_t k = 0; k < m->nbGraces; k++)
                AjouteAppogiatureElement(portee, i, m->graces[k]);
            if (m->nbGraces > 0)
                RegleDureesGraces(m, portee, i);
            PoseOrnements(m, portee, i);
        }
        m->nbGraces = 0;
        if (hauteur < 0) {
            m->tenue = 0;
        } else if (hauteur < kNbHauteursABC) {
            const int32_t j = m->tenues[hauteur];
            if (j >= 0 && j < i && Elements(portee)[j].hauteur == hauteur &&
                LieElements(portee, j, portee, i, kLienArc)) {
                LiaisonCoulee bloc;
                if (GetLiaisonCoulee(portee, j, &bloc) == 1) {
                    const Boolean bas = (Elements(portee)[j].drapeaux & 4) != 0;
                    StyleLiaisonTenue(&bloc, bas, 0, bas, (Elements(portee)[i].drapeaux & 4) != 0, false, 1);
                    SetLiaisonCoulee(portee, j, &bloc);
                }
            }
            m->tenues[hauteur] = -1;
            if (m->tenue) {
                m->tenues[hauteur] = i;
                m->tenue = 0;
            }
        }
    }
    memset(m->ornements, 0, sizeof m->ornements);
    m->notePendante = 0;
    PrepareElementABC(m);
}

namespace {

// An end of repeat in a part that follows another, with no start of repeat
// of its own: the repeat goes back to the part's start, which takes the
// start mark (without it the music would go back to an earlier part's).
void DebutRepriseImplicite(MorceauABC *m)
{
    if (m->repriseVue || m->tempsDebutPartie == 0)
        return;
    InsereRenvoi(m->document->partitionCourante, 3, (int32_t)m->tempsDebutPartie, true);
    m->repriseVue = 1;
}

} // namespace

void TraiteBarreABC(MorceauABC *m, int16_t genre)
{
    m->element.drapeaux &= (uint8_t)~2;
    EmetElementABC(m);
    PartitionHdl partition = m->document->partitionCourante;
    const int32_t longueur = (int32_t)(m->temps - m->tempsDerniereBarre);
    if (longueur > 0 && partition) {
        ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
        const int32_t b = GetMesureAuTemps(partition, m->tempsDerniereBarre + 2);
        const int32_t duree = b >= 0 ? GetDureeMesure(partition, (int16_t)b) : longueur;
        if (b >= 0 && duree != longueur) {
            SignatureMesure s;
            GetSignatureMesure(partition, (int16_t)b, &s);
            const int32_t d = s.denominateur > 0 ? s.denominateur : 4;
            int32_t num = 0, den = 0;
            if (kTicksRonde % d == 0 && longueur % (kTicksRonde / d) == 0) {
                num = longueur / (kTicksRonde / d);
                den = d;
            }
            // A short bar that needs a finer unit than the meter's: 3/16
            // under 3/8.
            for (int32_t f = 2; !num && f <= 8; f *= 2)
                if (kTicksRonde % (d * f) == 0 && longueur % (kTicksRonde / (d * f)) == 0) {
                    num = longueur / (kTicksRonde / (d * f));
                    den = d * f;
                }
            if (!num) {
                static const int32_t kValeurs[][2] = {{80640, 2},  {53760, 3},  {40320, 4},  {32256, 5},
                                                      {26880, 6},  {23040, 7},  {20160, 8},  {17920, 9},
                                                      {16128, 10}, {14661, 11}, {13440, 12}, {12406, 13},
                                                      {11520, 14}, {10752, 15}};
                for (const auto &v : kValeurs)
                    if (longueur % v[0] == 0) {
                        num = longueur / v[0];
                        den = v[1];
                        break;
                    }
            }
            if (num > 0 && num < 32768) {
                if (m->indexPortee < 2 && m->indexPortee >= 0) {
                    RecSignature ancienne = {};
                    ancienne.bloc = s;
                    RecSignature nouvelle = ancienne;
                    nouvelle.bloc.numerateur = (int16_t)num;
                    nouvelle.bloc.denominateur = (int16_t)den;
                    CalculeGroupementTemps((int16_t)num, nouvelle.bloc.groupement);
                    // The bar and the one after it are made at once when
                    // the table does not hold them yet: one copy of the
                    // table, not one a bar.
                    const int32_t nbTable = (*partition)->nbTablesMesures;
                    if (b + 2 > nbTable && b + 2 <= kNbMaxMesures &&
                        AjouteMesuresTable(partition, (int16_t)(b + 2 - nbTable)) &&
                        (*partition)->nbMesures < b + 2)
                        (*partition)->nbMesures = (int16_t)(b + 2);
                    ChangeSignatureMesure(partition, (int16_t)b, &nouvelle, 0, 0);
                    ChangeSignatureMesure(partition, (int16_t)(b + 1), &ancienne, 0, 0);
                    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
                }
            } else if (longueur < duree) {
                // No note value divides the bar: a rest completes it.
                EltPortee r;
                InitElement(&r, kHauteurSilence, (uint32_t)(duree - longueur));
                PorteeHdl portee = PorteeCouranteABC(m);
                // At the bar's end: one tick before the first bar's start
                // does not exist, and the rest sounds as silence either way.
                if (portee)
                    InsereElementAuTemps(portee, &r, m->temps, 1, 1, 1);
                m->temps += (uint32_t)(duree - longueur);
            }
        }
    }
    m->dansAccord = 0;
    // Only the first voice places the marks.
    if (m->voixCourante <= 0 && m->indexPortee >= 0 && genre != 0 && partition) {
        const int32_t t = (int32_t)m->temps;
        if (m->voltaOuverte && genre >= 0) {
            InsereRenvoi(partition, 10, t, true);
            m->voltaOuverte = 0;
        }
        switch (genre) {
        case 2: InsereRenvoi(partition, 6, t, true); break;
        case 3: InsereRenvoi(partition, 1, t, true); break;
        case 4:
            // A final bar line ends the music only when none follows it:
            // placed when the part ends (music after it makes it a double
            // bar line, which plays on).
            m->barreFinale = t;
            break;
        case 5:
            if (m->profondeurReprise != 0) {
                DebutRepriseImplicite(m);
                InsereRenvoi(partition, 4, t, true);
                m->profondeurReprise--;
            }
            m->profondeurReprise++;
            InsereRenvoi(partition, 3, t, true);
            m->repriseVue = 1;
            break;
        case 6:
            m->profondeurReprise++;
            InsereRenvoi(partition, 3, t, true);
            m->repriseVue = 1;
            break;
        case 7: {
            const int32_t avant = GetMesureAuTemps(partition, (uint32_t)(t > 2 ? t - 2 : 0));
            if (ChercheRenvoiCategorie(partition, 5, (int16_t)avant) >= 0)
                break;
            if (m->profondeurReprise == 0 && ChercheRenvoiCategorie(partition, 0, 0) < 0)
                InsereRenvoi(partition, 3, 0, true);
            if (m->profondeurReprise > 0) {
                DebutRepriseImplicite(m);
                m->profondeurReprise--;
            }
            InsereRenvoi(partition, 4, t, true);
            break;
        }
        case 8:
            if (m->profondeurReprise != 0) {
                DebutRepriseImplicite(m);
                InsereRenvoi(partition, 4, t, true);
                m->profondeurReprise--;
            }
            break;
        default:
            if (genre < 0) {
                const int32_t n = -genre;
                const int32_t b = GetMesureAuTemps(partition, (uint32_t)t + 2);
                int16_t k = ChercheRenvoiCategorie(partition, 1, (int16_t)(b < 0 ? 0 : b));
                if (k < 0) {
                    k = InsereRenvoi(partition, 9, t, true);
                    if (Renvoi *r = k >= 0 ? GetRenvoi(partition, k) : nullptr)
                        memset(r->passages, 0, sizeof r->passages);
                }
                if (Renvoi *r = k >= 0 ? GetRenvoi(partition, k) : nullptr)
                    if (n >= 1 && n <= kNbDrapeauxRenvoi)
                        r->passages[n - 1] = 1;
                m->voltaOuverte = 1;
            }
            break;
        }
    }
    m->nbBarres++;
    m->tempsDerniereBarre = m->temps;
    ChargeAlterationsABC(m);
}

void DecaleAccordsGracesABC(PartitionHdl partition)
{
    for (int16_t s = 0; partition && s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = (*partition)->portees[s];
        const int32_t n = portee ? (*portee)->nbElements : 0;
        for (int32_t debut = 0; debut < n;) {
            int32_t fin = debut;
            while (fin + 1 < n && (Elements(portee)[fin].drapeaux & 1))
                fin++;
            // The time the chord's grace notes take from it: those of the
            // note that carries them.
            int32_t graces = 0;
            for (int32_t k = debut; k <= fin && fin > debut; k++) {
                const uint16_t slot = Elements(portee)[k].attributs;
                const AttributsElement *a =
                    slot == kPasDAttribut ? nullptr : GetAttributsSlot(portee, (int16_t)slot);
                if (!a || !a->chiffres[0].utilise)
                    continue;
                const int32_t unite = MulDivArrondi(kTicksNoire, a->reglagesChiffrage, 512);
                for (int16_t j = 0; j < kNbAppogiatures && a->chiffres[j].utilise; j++)
                    if (!a->chiffres[j].prefixe)
                        graces += unite >> std::min<int>(a->chiffres[j].octet5, 31);
                break;
            }
            // The chord's other notes sound after them, with the note.
            for (int32_t k = debut; graces > 0 && k <= fin; k++) {
                const uint16_t slot = Elements(portee)[k].attributs;
                const AttributsElement *a =
                    slot == kPasDAttribut ? nullptr : GetAttributsSlot(portee, (int16_t)slot);
                if ((!a || !a->chiffres[0].utilise) && Elements(portee)[k].hauteur >= 0)
                    Elements(portee)[k].decalageArpege = (float)MulDivArrondi(graces, 256, kTicksNoire);
            }
            debut = fin + 1;
        }
    }
}
