#pragma once
// Whether a text is made only of characters the legacy font's Windows-1252 code
// page has, so a character typed from another code page shows in a test.
#include <QString>

namespace hv::test {

inline bool isLegacyText(const QString &text)
{
    // The characters Windows-1252 puts at 0x80 to 0x9F.
    static const QString high = QStringLiteral(
        "\u20AC\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u017D"
        "\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u017E\u0178");
    for (const QChar c : text) {
        const ushort u = c.unicode();
        const bool plain = (u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF);
        if (!plain && !high.contains(c))
            return false;
    }
    return true;
}

} // namespace hv::test
