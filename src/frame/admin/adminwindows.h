#pragma once
// The administration windows, one opener each, for the main frame's menu items:
//   openUNA            "User Accounts" (Administrator only)
//   openSetOptions     "Security Option" (Administrator only)
//   openAutobackup     "Create Backup"
//   openBillingTransfer "Info Transfer" (refuses everyone but the Administrator)
#include "frame/admin/autobackupwindow.h"
#include "frame/admin/billingtransferwindow.h"
#include "frame/admin/setoptionswindow.h"
#include "frame/admin/unawindow.h"
