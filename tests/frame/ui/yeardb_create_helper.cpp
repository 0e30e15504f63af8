// Creates one fiscal-year database and exits: the kill test stops it at chosen
// moments to see what a half-made database looks like.
//   yeardb_create_helper <server name> <login> <database>   (HALVOREN_HOME set)
#include "calendar/error.h"
#include "frame/context.h"
#include "frame/ui/yeardb.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    hv::ctx().server.sqlServerName = QString::fromLocal8Bit(argv[1]);
    hv::ctx().server.sqlLogin = QString::fromLocal8Bit(argv[2]);
    try {
        hv::createYearDatabase(QString::fromLocal8Bit(argv[3]));
    } catch (const hv::AppError &e) {
        std::fprintf(stderr, "%s\n", e.description().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
