#include "frame/prompter.h"

namespace hv {

namespace {

// Until a window kit is installed nothing can be shown; questions take their default.
class SilentPrompter final : public Prompter {
public:
    void error(int, QString) override {}
    void info(QString) override {}
    void critical(QString) override {}
    bool ask(QString, bool defaultYes) override { return defaultYes; }
};

SilentPrompter silent;
Prompter *current = nullptr;

} // namespace

Prompter &prompter()
{
    return current ? *current : static_cast<Prompter &>(silent);
}

Prompter *setPrompter(Prompter *p)
{
    Prompter *previous = current;
    current = p;
    return previous;
}

} // namespace hv
