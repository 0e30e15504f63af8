#pragma once
// Captions, questions and messages shared by the record windows.
#include <QString>

namespace hv {

inline const QString CaptionDelete = QStringLiteral("&Delete");
inline const QString DeleteQuestion = QStringLiteral("Are you sure to delete the record ?");
// An update refused because another user saved the record after it was shown.
inline const QString MsgChangedByOther =
    QStringLiteral("Another user has changed this record. Nothing was saved; the record is shown again as it is now.");

} // namespace hv
