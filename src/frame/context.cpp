/*
 * Keeps one lazily built context; resets overwrite it, keeping references valid.
 */
#include "frame/context.h"

namespace hv {

WorkingContext &ctx()
{
    static WorkingContext context;
    return context;
}

void resetContext()
{
    ctx() = WorkingContext{};
}

} // namespace hv
