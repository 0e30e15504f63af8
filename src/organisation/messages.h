#pragma once
// Captions and questions shared by the organisation windows.
#include <QString>

namespace hv {

inline const QString CaptionDelete = QStringLiteral("&Delete");
inline const QString DeleteQuestion = QStringLiteral("Are you sure to delete the record ?");

} // namespace hv
