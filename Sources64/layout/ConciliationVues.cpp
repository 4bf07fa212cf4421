// Views against the staves of a freshly read score.
#include "ConciliationVues.h"
#include "VuesDocument.h"

void ConcilieVuesPortees(SDoc *doc)
{
    if (!doc)
        return;
    NettoieVues(doc);
    SynchroniseMesuresVues(doc);
}
