#pragma once
// The seam between data code and the user's message boxes. Data code asks
// through hv::prompter(); the window kit installs the real one, tests a scripted one.
#include <QString>

namespace hv {

class Prompter {
public:
    virtual ~Prompter() = default;
    // The error box: "<number>: <description>".
    virtual void error(int number, QString description) = 0;
    virtual void info(QString text) = 0;
    virtual void critical(QString text) = 0;
    // A yes/no question; defaultYes picks the button that has the focus.
    virtual bool ask(QString question, bool defaultYes) = 0;
    // An OK/Cancel question with the information icon, OK the default; scripts answer it as ask().
    virtual bool confirm(QString question) { return ask(question, true); }
};

// The installed prompter; a silent one (answers the default) until one is set.
Prompter &prompter();

// Installs p (not owned; nullptr restores the silent one). Returns the previous one or nullptr.
Prompter *setPrompter(Prompter *p);

} // namespace hv
