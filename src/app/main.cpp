#include "calendar/error.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/prompts.h"
#include "frame/ui/startupflow.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QStatusBar>

namespace {

// Until the main frame exists: a plain window with the frame's status texts.
QMainWindow *openPlainFrame()
{
    auto *w = new QMainWindow;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle(QStringLiteral("Halvoren"));
    const hv::WorkingContext &c = hv::ctx();
    QString today = c.todayBS;
    today.replace(QChar(0x00F7), QLatin1Char('/'));
    w->statusBar()->addWidget(new QLabel(QStringLiteral("Login: ") + c.currentUserName), 1);
    w->statusBar()->addWidget(new QLabel(QStringLiteral("Date: ") + today), 1);
    w->statusBar()->addWidget(new QLabel(QStringLiteral("Connected to: ") + c.server.databaseName), 1);
    w->showMaximized();
    return w;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Halvoren"));
    QApplication::setOrganizationName(QStringLiteral("Halvoren"));
    // Windows come and go on the start-up road; the program ends when the road or the frame says so.
    QApplication::setQuitOnLastWindowClosed(false);
    hv::installMessageBoxPrompter();

    hv::StartupFlow flow;
    QObject::connect(&flow, &hv::StartupFlow::endProgram, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    QObject::connect(&flow, &hv::StartupFlow::loggedIn, &app, [&app] {
        QMainWindow *frame = openPlainFrame();
        // Closing the frame ends the program without a question.
        QObject::connect(frame, &QObject::destroyed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    flow.start();
    const int rc = app.exec();
    for (const QString &name : {hv::MainConn, hv::ConfigConn, hv::ScratchConn})
        hv::removeConnection(name);
    return rc;
}
