#pragma once
// The start every test fixture builds on: a fresh run of the program.
#include "support/TestSupport.h"

#include <QString>

namespace testsupport {

// A fresh run of the program for one test. The constructor gives a fresh program folder
// (TARNEL_HOME) and puts back everything a run starts from: every program-wide global, the
// message-box script and log, the file-dialog answers and log, the profile hooks, the real clock,
// waits scaled to 0, and the simulated network read anew from the folder (so camnet.ini there
// holds the factory devices). The destructor drops what must not outlive the test: waits for
// modal dialogs, the view window, the profile hooks (they point into the test), queued file-dialog
// answers, a fixed clock and a changed wait scale.
//
// One lives at a time (each gives TARNEL_HOME back as it found it): create it in init() and
// destroy it in cleanup(), or reset the old one before making the next.
class FreshRun : public TestHome {
public:
    explicit FreshRun(bool withResources = true);
    ~FreshRun();

    // The texts of a language, loaded as the program loads them once it knows its language:
    // CurrentLanguage, and the language's file in the program folder (or file, relative to it).
    void UseLanguage(const QString& language = "english", const QString& file = QString());
};

}  // namespace testsupport
