#pragma once
// Reads a PDF back with poppler's tools: its page count and the text of a page.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>

namespace hv::test {

inline QString runTool(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << qPrintable(tool) << " failed: " << p.readAllStandardError().constData();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int pdfPages(const QString &pdf)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(runTool(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Width and height of the first page in points.
inline QSizeF pdfPageSize(const QString &pdf)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"))
                                          .match(runTool(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// The text of one page (1-based), laid out as printed.
inline QString pdfText(const QString &pdf, int page)
{
    return runTool(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                    QString::number(page), pdf, QStringLiteral("-")});
}

// Blanks collapsed, so a test does not depend on column spacing.
inline QString squeezed(const QString &text)
{
    return text.simplified();
}

// What a PDF's text reads for legacy text drawn in the program's legacy font: a letter
// the font joins with the curl "m" or with a ra below ("km", "k|") is one glyph, which
// no single code stands for, so the pair reads as a gap, blanks squeezed.
inline QString printedLegacy(const QString &legacy)
{
    static const QRegularExpression joined(QStringLiteral("[kKeEpqQ]m|[#%&(*;^abdeghjknorstuvwxyz~\u00AA\u00B4\u00D1\u00ED]\\|"));
    QString out = legacy;
    return out.replace(joined, QStringLiteral(" ")).simplified();
}

} // namespace hv::test
