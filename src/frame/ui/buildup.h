#pragma once
// The logic of the build-up window "Build-up Server Database": makes sure the
// fiscal-year database of the settings exists, has every table of the data model
// and an Administrator account, and leaves MainConn open on it.
#include <QString>

namespace hv {

namespace buildup {
inline const QString Caption = QStringLiteral("Build-up Server Database");
inline const QString Label = QStringLiteral("Biulding up Database, Tables, Views, Relationship & Procedures");
inline const QString BuildCaption = QStringLiteral("Build");
inline const QString CloseCaption = QStringLiteral("Close");
inline const QString Building = QStringLiteral("Building up database...");
inline const QString Created = QStringLiteral("Database not found. New Database Created Successful !");
} // namespace buildup

class BuildupLogic {
public:
    bool buildEnabled = true;
    bool closeEnabled = false;
    bool panelVisible = false;
    QString progress;
    bool succeeded = false;

    // "Build": one pass. A database that exists with its core tables (RCentre,
    // Bank, Letters, TLevel, School) and at least one account is left as it is;
    // one that lacks any of them receives the missing tables, and the
    // Administrator when no account of that name exists (no account is ever
    // removed); a missing one is created.
    // Returns false after reporting a failure.
    bool build();
};

} // namespace hv
