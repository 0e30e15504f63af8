#include "frame/ui/buildup.h"

#include "frame/checks.h"
#include "frame/connections.h"
#include "frame/context.h"
#include "frame/kit/prompts.h"
#include "frame/ui/yeardb.h"

namespace hv {

bool BuildupLogic::build()
{
    buildEnabled = false;
    progress = buildup::Building;
    panelVisible = true;
    succeeded = guarded([] {
        const QString name = ctx().server.databaseName;
        if (databaseExists(name)) {
            QSqlDatabase db = openMain();
            // A year database cut off before its first account was stored can
            // never be logged into: it is completed like one missing tables.
            if (!isSchemaReady() || !hasUserAccount(db))
                completeYearDatabase(db);
        } else {
            createYearDatabase(name);
            openMain();
            showCritical(buildup::Created);
        }
    });
    resetPointer();
    closeEnabled = true;
    panelVisible = false;
    return succeeded;
}

} // namespace hv
