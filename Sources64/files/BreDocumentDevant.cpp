// The front document as the model asks it; see the header.
#include "BreDocumentDevant.h"

static QuestionDocumentDevant sQuestion = nullptr;

QuestionDocumentDevant InstalleQuestionDocumentDevant(QuestionDocumentDevant question)
{
    const QuestionDocumentDevant avant = sQuestion;
    sQuestion = question;
    return avant;
}

DocumentModele *GetDocumentModeleDevant(void) { return sQuestion ? sQuestion() : nullptr; }
