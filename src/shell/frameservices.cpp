/*
 * Keeps one shared FrameServices object, made with empty functions on first use, for setters and
 * callers alike.
 */
#include "shell/frameservices.h"

#include <QCoreApplication>

namespace hv {

FrameServices &frameServices()
{
    static FrameServices services;
    return services;
}

void endProgram()
{
    if (frameServices().endProgram)
        frameServices().endProgram();
    else
        QCoreApplication::quit();
}

} // namespace hv
