// A dialog core without a window, for tests and demonstrations: it lists the
// request's folder, then applies a script of user actions (select entries,
// type a name, choose a filter, open a folder, validate, cancel) as the
// window would, until one of them ends the run. A script that runs out
// cancels. Choose it with SelectorSetCore(SelectorScriptedCore), give the
// script with SelectorSetScript before calling an entry point.
// Main thread only.
#pragma once

#include "WinterSelector.h"

extern "C" {

enum {
    kSelectorStepSelect = 1,      // select the entry named text alone
    kSelectorStepAddSelect = 2,   // add the entry named text to the selection
    kSelectorStepName = 3,        // type text into the name field
    kSelectorStepFilter = 4,      // choose filter number value (from 0) and relist
    kSelectorStepEnter = 5,       // go into folder text (relative, or a full path)
    kSelectorStepValidate = 6,    // the validate button
    kSelectorStepCancel = 7,      // the Cancel button
    kSelectorStepResume = 8,      // the application comes back to the front
    kSelectorStepOpenFolder = 9,  // open or close the outline's folder named text
    kSelectorStepSort = 10,       // sort by key value
    kSelectorStepCall = 11        // call proc with the running request
};

typedef void (*SelectorStepProc)(SelectorRequest *request, void *data);

struct SelectorScriptStep {
    int32_t action;
    const char *text;
    int32_t value;
    SelectorStepProc proc;
    void *data;
};

// The steps are used from the next run on; the array must stay valid until
// the run ends. count 0 clears the script.
void SelectorSetScript(const SelectorScriptStep *steps, int32_t count);
// Steps applied by the last run (a refused validation counts as applied).
int32_t SelectorScriptStepsUsed(void);
Boolean SelectorScriptedCore(SelectorRequest *request, SelectorFileFilterProc fileFilter);

} // extern "C"
