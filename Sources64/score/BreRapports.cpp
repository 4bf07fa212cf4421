// The report sink: one pointer, the standard error sink until another is
// installed, and the model's report calls, which format their text here so
// that a sink only ever sees finished text.
#include "BreRapports.h"

#include <cstdarg>
#include <cstdio>

namespace {

// As long as a formatted alert.
enum { kTailleTexteRapport = 1024 };

// Null means the standard error sink, so read it through GetPuitsRapports and never call it
// directly.
PuitsRapports sPuits;
int32_t sNbRapports;

// Common path of the reports without a file name. texte is passed on as a bare pointer, and a null
// one tells the sink to go by id.
int16_t Emet(GenreRapport genre, int16_t id, const char *texte, Boolean utf8, Boolean devant, int16_t defaut)
{
    Rapport r = {};
    r.genre = genre;
    r.id = id;
    r.texte = texte;
    r.utf8 = utf8;
    r.devantFenetre = devant;
    r.reponseDefaut = defaut;
    return EmetRapport(&r);
}

void EmetFormate(GenreRapport genre, Boolean utf8, const char *format, va_list ap)
{
    // The text lives on this stack frame, so a sink that keeps a report must copy it. Longer text
    // is cut at 1023 bytes plus the terminator, and a null format gives an empty text.
    char texte[kTailleTexteRapport];
    vsnprintf(texte, sizeof texte, format ? format : "", ap);
    Emet(genre, 0, texte, utf8, false, 0);
}

} // namespace

PuitsRapports InstallePuitsRapports(PuitsRapports puits)
{
    // The answer is the sink in force, never null, so a caller can install another for a while and
    // then put this one back.
    PuitsRapports avant = GetPuitsRapports();
    sPuits = puits;
    return avant;
}

PuitsRapports GetPuitsRapports(void) { return sPuits ? sPuits : PuitsRapportsErreurStandard; }

int16_t EmetRapport(const Rapport *rapport)
{
    if (!rapport)
        return 0;
    // Questions and alerts ask for an answer and are left out of the count. The count goes up
    // before the sink runs, so a sink reading it finds its own report included.
    if (rapport->genre != kRapportQuestion && rapport->genre != kRapportAlerte &&
        rapport->genre != kRapportAlerteAttention)
        sNbRapports++;
    return GetPuitsRapports()(rapport);
}

int32_t GetNbRapportsEmis(void) { return sNbRapports; }

const char *GetNomGenreRapport(GenreRapport genre)
{
    switch (genre) {
    case kRapportIncoherence:
        return "Incoherence";
    case kRapportAvertissement:
        return "Avertissement";
    case kRapportMessage:
        return "Message";
    case kRapportErreurGrave:
        return "ErreurGrave";
    case kRapportErreurFichier:
        return "ErreurFichier";
    case kRapportInformationUneFois:
        return "Information";
    case kRapportEchec:
        return "Echec";
    case kRapportQuestion:
        return "Question";
    case kRapportAlerte:
    case kRapportAlerteAttention:
        return "Alerte";
    }
    // Reached only by a value outside the enum.
    return "Rapport";
}

int16_t PuitsRapportsErreurStandard(const Rapport *r)
{
    const char *genre = GetNomGenreRapport(r->genre);
    // File errors come first because they carry nom and numero and no texte. The number is printed
    // as a signed 16-bit value: 65493 shows as -43.
    if (r->genre == kRapportErreurFichier)
        fprintf(stderr, "%s: Fichier '%s' : erreur %d\n", genre, r->nom ? r->nom : "", (int)(int16_t)r->numero);
    else if (r->texte)
        fprintf(stderr, "%s: %s\n", genre, r->texte);
    else if (r->genre == kRapportAlerte || r->genre == kRapportAlerteAttention)
        fprintf(stderr, "%s: ALRT %d\n", genre, (int)r->id);
    else
        fprintf(stderr, "%s: string %d\n", genre, (int)r->id);
    // Nobody is asked here, so the model's own answer goes back: 1 for questions and alerts, 0 for
    // the other reports made in this file.
    return r->reponseDefaut;
}

void RapportIncoherence(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    EmetFormate(kRapportIncoherence, true, format, ap);
    va_end(ap);
}

void RapportAvertissement(Boolean utf8, const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    EmetFormate(kRapportAvertissement, utf8, format, ap);
    va_end(ap);
}

void RapportMessage(Boolean utf8, const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    EmetFormate(kRapportMessage, utf8, format, ap);
    va_end(ap);
}

void RapportEchec(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    EmetFormate(kRapportEchec, true, format, ap);
    va_end(ap);
}

void RapportErreurGrave(Boolean utf8, const char *texte)
{
    // Skips EmetFormate, so a percent sign in the text stays as it is.
    Emet(kRapportErreurGrave, 0, texte ? texte : "", utf8, false, 0);
}

Boolean RapportQuestion(Boolean utf8, const char *texte)
{
    // Only the answer 1 is yes; 2 or anything else a sink returns counts as no.
    return Emet(kRapportQuestion, 0, texte ? texte : "", utf8, false, 1) == 1;
}

void RapportAvertissementStr(int16_t n) { Emet(kRapportAvertissement, n, nullptr, true, false, 0); }
void RapportAvertissementStrFenetre(int16_t n) { Emet(kRapportAvertissement, n, nullptr, true, true, 0); }
void RapportMessageStr(int16_t n) { Emet(kRapportMessage, n, nullptr, true, true, 0); }
void RapportErreurGraveStr(int16_t n) { Emet(kRapportErreurGrave, n, nullptr, true, false, 0); }
Boolean RapportQuestionStr(int16_t n) { return Emet(kRapportQuestion, n, nullptr, true, false, 1) == 1; }
Boolean RapportQuestionStrFenetre(int16_t n) { return Emet(kRapportQuestion, n, nullptr, true, true, 1) == 1; }
void RapportInformationStrUneFois(int16_t n) { Emet(kRapportInformationUneFois, n, nullptr, true, false, 0); }
int16_t RapportAlerte(int16_t id) { return Emet(kRapportAlerte, id, nullptr, true, true, 1); }
int16_t RapportAlerteAttention(int16_t id) { return Emet(kRapportAlerteAttention, id, nullptr, true, true, 1); }

void RapportErreurFichier(const char *nom, int32_t numero)
{
    // Filled here because Emet has no parameter for nom and numero; texte stays null.
    Rapport r = {};
    r.genre = kRapportErreurFichier;
    r.nom = nom ? nom : "";
    r.numero = numero;
    r.utf8 = true;
    EmetRapport(&r);
}

namespace {
// The structure is not copied, so it must live as long as it is installed.
const PuitsProgression *sPuitsProgression;
} // namespace

const PuitsProgression *InstallePuitsProgression(const PuitsProgression *puits)
{
    const PuitsProgression *avant = sPuitsProgression;
    sPuitsProgression = puits;
    return avant;
}

void RapportProgressionDebut(int16_t legende, uint32_t maximum, uint32_t proprietaire)
{
    // Each routine is tested by itself, so a display may leave some of them null.
    if (sPuitsProgression && sPuitsProgression->debut)
        sPuitsProgression->debut(legende, maximum, proprietaire);
}

void RapportProgressionMontre(void)
{
    if (sPuitsProgression && sPuitsProgression->montre)
        sPuitsProgression->montre();
}

void RapportProgressionTexte(const char *texte, uint32_t proprietaire)
{
    if (sPuitsProgression && sPuitsProgression->texte)
        sPuitsProgression->texte(texte, proprietaire);
}

Boolean RapportProgressionAnnulee(uint32_t valeur, uint32_t proprietaire)
{
    // Without a display or this routine the answer is false, and the work runs to its end.
    return sPuitsProgression && sPuitsProgression->annulee && sPuitsProgression->annulee(valeur, proprietaire);
}

void RapportProgressionFin(uint32_t proprietaire)
{
    if (sPuitsProgression && sPuitsProgression->fin)
        sPuitsProgression->fin(proprietaire);
}

Boolean RapportProgressionEnCours(void)
{
    return sPuitsProgression && sPuitsProgression->enCours && sPuitsProgression->enCours();
}
