#pragma once
// Captions, messages and codes of the office windows. The legacy-font texts
// are stored and compared as these very characters.
#include <QString>
#include <QStringList>

namespace hv::office {

// The office window and its audit label.
inline const QString SchoolCaption = QStringLiteral("Office Records");

// The six office levels (LevelClass), in the order of the office window's list.
inline const QString LevelPrimary = QStringLiteral("k|f=lj=");
inline const QString LevelLowerSecondary = QStringLiteral("lg=df=lj=");
inline const QString LevelBasic = QStringLiteral("cf=lj=");
inline const QString LevelSecondary = QStringLiteral("df=lj=");
inline const QString LevelHigherSecondary = QStringLiteral("p=df=lj=");
inline const QString LevelOther = QStringLiteral("cGo");
inline const QStringList LevelCodes = {LevelPrimary, LevelLowerSecondary, LevelSecondary,
                                       LevelHigherSecondary, LevelBasic, LevelOther};

// Level groups of the list filters.
inline const QStringList BasicGroup = {LevelPrimary, LevelLowerSecondary, LevelBasic};
inline const QStringList SecondaryGroup = {LevelSecondary, LevelHigherSecondary};
inline const QStringList OtherGroup = {LevelOther};

// Placeholders.
inline const QString Placeholder = QStringLiteral("===");
inline const QString NonePlaceholder = QStringLiteral("...");

// Marks and remarks.
inline const QString RemoteMark = QStringLiteral("b\u00DAu{d");
inline const QString CheckedMark = QStringLiteral("?h\u00DA");
inline const QString HeldMark = QStringLiteral("/f]Ssf");
inline const QString LocalLevelSuffix = QStringLiteral(", ;|f]ts]Gb|");
inline const QString AllLocalLevels = QStringLiteral(";a}");

// Office window messages.
inline const QString MsgSelectCentre = QStringLiteral("Select Resource Centre from the list.");
inline const QString MsgSelectBank = QStringLiteral("Select Name of bank from the list.");
inline const QString MsgSelectLevel = QStringLiteral("Select Level of school from the list.");
inline const QString MsgEnterName = QStringLiteral("Enter Name of school or ... for none.");
inline const QString MsgEnterAddress = QStringLiteral("Enter Address or ... for none.");
inline const QString MsgProperLevel = QStringLiteral("Select Proper list from the list.");
inline const QString MsgTransactionFound = QStringLiteral("Transaction found. Record will not be deleted. ");
inline const QString MsgStaffFound = QStringLiteral("Staff found in the selected office. Record will not be deleted.");
inline const QString MsgCentreFound =
    QStringLiteral("Child development centre found in the selected office. Record will not be deleted.");
inline const QString MsgResetChecks = QStringLiteral("Are you sure to reset all check list of school.");

// Office lock.
inline const QString LockCaption = QStringLiteral("Lock/Unlock Office");
inline const QString MsgSureToUpdate = QStringLiteral("Sure to update record(s)?");

// Printed office list window.
inline const QString FlatReportCaption = QStringLiteral("Office Records");

} // namespace hv::office
