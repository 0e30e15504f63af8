/*
 * Puts offices into print order and turns them into report records with a heading for each local
 * level. sortForPrint has to run first, because groupByLocalLevel starts a group whenever the name
 * differs from the previous office's: A, B, A would give three groups.
 */
#include "organisation/office/officeprint.h"

#include "organisation/office/texts.h"

#include <algorithm>

namespace hv::office {

void sortForPrint(QList<PrintOffice> &offices)
{
    std::stable_sort(offices.begin(), offices.end(), [](const PrintOffice &a, const PrintOffice &b) {
        if (const int c = QString::compare(a.localLevel, b.localLevel); c != 0)
            return c < 0;
        if (const int c = QString::compare(a.name, b.name); c != 0)
            return c < 0;
        return a.sid < b.sid;
    });
}

report::RecordSet groupByLocalLevel(const QStringList &fields, const QList<int> &ruleWidths,
                                    const QList<PrintOffice> &offices)
{
    report::RecordSet records(fields);
    const int count = int(fields.size());
    QString previous;
    int serial = 0;
    for (const PrintOffice &o : offices) {
        if (o.localLevel != previous) {
            records.appendEmpty();
            QVariantList heading{QString(QChar(169)), o.localLevel + LocalLevelSuffix};
            while (heading.size() < count)
                heading << QStringLiteral(" ");
            records.append(heading);
            QVariantList rule;
            // A width of 5 gives "====="; a field without a width gets an empty rule, as value(i)
            // then returns 0.
            for (int i = 0; i < count; ++i)
                rule << QString(ruleWidths.value(i), u'=');
            records.append(rule);
            previous = o.localLevel;
            serial = 0;
        }
        // serial was reset with the heading, so numbering restarts in each group.
        QVariantList record{QString::number(++serial)};
        for (const QString &v : o.values)
            record << v;
        records.append(record);
    }
    return records;
}

} // namespace hv::office
