#pragma once
// The letters of the comprehensive report: for one office, or for every office
// row of the grid, a letter telling the office what it has received this
// fiscal year, one line per heading with the first, second and third
// instalments, the sundry and monthly releases, the deduction booked against
// the heading and the net amount. Each letter's rows pass through the scratch
// table Temp2 (emptied and refilled in one transaction) to RptDisLetters.
//
// What LoadValue and KattiRs read per heading and office comes from two
// grouped queries for all the offices at once, so a letter, or a run of a
// thousand, costs the same four queries.
#include "layouts/recordset.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>

class QWidget;

namespace hv::disbursement {

// LoadValue of one heading and office: Ins1 .. Ins4 (first, second, third,
// sundry and monthly) and Ins5, the deduction, each rounded to the paisa.
struct LetterValues {
    std::array<double, 4> ins{};
    double deduction = 0;
    // Ins1 + Ins2 + Ins3 + Ins4: a heading whose sum is 0 gets no line.
    double released() const;
    // Ins1 + Ins2 + Ins3 + Ins4 - Ins5.
    double net() const;
};

// One office as its letter names it.
struct LetterOffice {
    int sid = 0;
    QString cName;    // ward number, " g+= j*f sfof{no"
    QString cAddress; // the local level's address
    QString sName;    // ">L " and the office's name
    QString sAddress;
    QString acNo;     // "vf=g+=M " and the account number, or "==="
};

class ComprehensiveLetters {
public:
    // Reads the headings, the offices with their local levels, their release
    // sums per instalment code and heading, and the deductions per code and
    // heading, of all their releases whatever the report's criteria.
    ComprehensiveLetters(const QSqlDatabase &main, const QList<int> &sids);

    // LoadValue: per group, the office's sum under the heading when the
    // office has rows of the group holding an amount there, and then the
    // deductions of the group's codes booked against the heading (KattiRs).
    LetterValues loadValue(int heading, int sid) const;
    // KattiRs: the advances plus beruju of the office's rows of these codes
    // whose FldNo is the heading.
    double kattiRs(int sid, const QStringList &codes, int heading) const;

    // The office of a letter; nothing when the register has no such office.
    const LetterOffice *office(int sid) const;

    // Fills Temp2 with the office's letter (the AcNo column added first when
    // missing): one row per heading with an amount, in heading order, numbered
    // from 1, then the closing row with SN 0. Returns the letter's lines as
    // RptDisLetters reads them back (the closing row left out).
    report::RecordSet buildLetter(const QSqlDatabase &scratch, int sid) const;

private:
    struct Key {
        int sid;
        QString status;
        bool operator==(const Key &) const = default;
    };
    friend size_t qHash(const Key &k, size_t seed) { return qHashMulti(seed, k.sid, k.status); }
    struct Sums {
        QList<double> amounts; // per heading
        QList<bool> held;
    };

    QList<int> headingIds_;
    QStringList headingNames_;
    QHash<int, LetterOffice> offices_;
    QHash<Key, Sums> sums_;
    QHash<Key, QHash<int, double>> deductions_;
};

// Makes sure Temp2 has the column AcNo (varchar(50)); true when it was added.
bool ensureLetterAccountColumn(QSqlDatabase &scratch);

// "Comprehensive Letter": the letter of one office shown in the preview.
// False (after "Record not found.") when it has no line.
bool showComprehensiveLetter(int sid, QWidget *parent);

// "Print Letters All": one letter per office, in the given order, printed to
// the default printer without a dialog as one job, each letter from a new
// page. Returns the letters printed (an office without a line has none); an
// error stops the run at its office, the letters before it stay printed.
int printAllComprehensiveLetters(const QList<int> &sids);

} // namespace hv::disbursement
