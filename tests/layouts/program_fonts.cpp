// Every layout test draws with the program's fonts, the legacy one registered as the
// program registers it at start.
#include "frame/fonts/legacyfont.h"

#include <gtest/gtest.h>

namespace {

class ProgramFontsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { hv::ensureProgramFonts(); }
};

const ::testing::Environment *const registered = ::testing::AddGlobalTestEnvironment(new ProgramFontsEnvironment);

} // namespace
