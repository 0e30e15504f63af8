#include "frame/connections.h"
#include "frame/fonts/legacyfont.h"
#include "frame/heap.h"
#include "frame/kit/prompts.h"
#include "frame/ui/startupflow.h"
#include "shell/mainframe.h"
#include "shell/mdiform.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    hv::keepFreedHeap();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halvoren"));
    QApplication::setOrganizationName(QStringLiteral("Halvoren"));
    // Windows come and go on the start-up road; the program ends when the road or the frame says so.
    QApplication::setQuitOnLastWindowClosed(false);
    hv::installMessageBoxPrompter();
    // Nepali captions, lists and reports need the legacy font; a machine without it gets the built one.
    if (!hv::ensureProgramFonts())
        qWarning("The legacy Nepali font is neither installed nor built: Nepali texts show as Latin letters.");

    hv::StartupFlow flow;
    QObject::connect(&flow, &hv::StartupFlow::endProgram, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    // Closing the frame ends the program without a question (the frame's endProgram).
    QObject::connect(&flow, &hv::StartupFlow::loggedIn, &app, [] { hv::openMainFrame(); });
    flow.start();
    const int rc = app.exec();
    delete hv::MDIForm1::instance();
    for (const QString &name : {hv::MainConn, hv::ConfigConn, hv::ScratchConn})
        hv::removeConnection(name);
    return rc;
}
