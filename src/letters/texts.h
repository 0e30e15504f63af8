/*
 * Gathers the strings the letters code shows or compares, each as an inline constant, so the
 * sources that include it share one object per text. Captions and messages stand whole, while the
 * prefixes, suffixes and line parts are fragments whose leading and trailing spaces belong to the
 * text. The entries standing for "no filter" double as values: the summary boxes hold them and the
 * filter checks compare against them.
 */
#pragma once
// Fixed texts of the release letters and bank reports: captions, list items and
// messages shown byte for byte, the legacy-font ones as the font draws them.
#include <QString>

namespace hv::letters {

// The summary window.
inline const QString SummaryCaption = QStringLiteral("Summary Reports");
// Also written out as the default of SummaryBoxes::bank and listed first by the filter lists. A
// spelling changed in one place only would make an untouched box count as a chosen filter.
inline const QString AllEntry = QStringLiteral(";a}");
// The release type has its own "no filter" text, so AllEntry in that box would count as a chosen
// type.
inline const QString AllTypes = QStringLiteral("===;a}===");
inline const QString SerialCaption = QStringLiteral("l;=g+=");
inline const QString DateCaption = QStringLiteral("ldlt");
inline const QString OfficeCaption = QStringLiteral("ljBfnosf] gfd");
inline const QString AccountCaption = QStringLiteral("vftf g+=");
// The escape yields the single character U+00A7 whatever encoding the source file is saved in.
inline const QString DeductionCaption = QStringLiteral("s\u00A7L");
inline const QString NetCaption = QStringLiteral("hDdf");
inline const QString LevelCaption = QStringLiteral("tx");
inline const QString ReleaseCaption = QStringLiteral("lgsf;f");
inline const QString MissingHeading = QStringLiteral("===");
inline const QString TotalLabel = QStringLiteral("hDdfM ");
inline const QString LocalLevelLabel = QStringLiteral(";|f]ts]Gb|");
inline const QString ReleaseNumberLabel = QStringLiteral("/]s*{ g+=");
inline const QString BankLabel = QStringLiteral("a}+ssf] gfd");

// After this message loadData returns false and the previous list stays in place.
inline const QString HeadingNotLoaded = QStringLiteral("Heading can't be loaded.");
inline const QString SelectReleaseType = QStringLiteral("Select Disbursement Type from the list.");

// The bank gist.
inline const QString GistTooWide =
    QStringLiteral("Report of more than 8 columns can't be displayed.\nPlease it to excel.");
inline const QString GistDatePrefix = QStringLiteral("ldltM ");
inline const QString GistRecordMonthly = QStringLiteral(" rf}dfl;s lgsf;f -");
inline const QString GistRecordFor = QStringLiteral(" tkm{_M ");

// The two-per-page letters.
inline const QString TooManyLetterHeadings =
    QStringLiteral("More than 10 Nikasa headings will not be supported in the letters.");
inline const QString AddresseePrefix = QStringLiteral(">L ");
// The compiler joins the two pieces into one string without a line break; the space ending the
// first piece keeps the words apart, and the four leading spaces are part of the text.
inline const QString LetterBody = QStringLiteral(
    "    pk/f]Qm ;DaGwdf o; sfof{noaf^ To; ljBfnosf] gfddf tk;Ln adf]lhdsf] lgsf;f jfktsf] /sd ;DalGwt "
    "ljBfnosf] pNn]lvt a}+s vftfdf hDdf ul/Psf] Joxf]/f hfgsf/L u/fOG% .");
inline const QString ReleaseLinePrefix = QStringLiteral("lgsf;fM ");
inline const QString ReleaseLineLevel = QStringLiteral(" -");
inline const QString ReleaseLineAccount = QStringLiteral("_ , vf=g+=M ");
inline const QString ReleaseLineDateLeft = QStringLiteral(", lgsf;f ldltM ");
inline const QString ReleaseLineDateRight = QStringLiteral(", lgsf;f ;dltM ");

// The dispatch register.
inline const QString NoDispatchNumber = QStringLiteral("===");
inline const QString SelectDate = QStringLiteral("Select Date from the list.");
inline const QString NothingForDispatch = QStringLiteral("Record not found for Chalani.");
inline const QString NothingTicked = QStringLiteral("Record not selected.");
inline const QString HighlightRecord = QStringLiteral("Highlight the record.");
inline const QString EnterDispatchNumber = QStringLiteral("Enter Chalani No.");
inline const QString SelectSchools = QStringLiteral("Select Schools from the list.");
inline const QString RemoveDispatchQuestion = QStringLiteral("Are you sure to remove from chalani gegister.");
inline const QString DispatchDateLabel = QStringLiteral("rnfgL ldltM");
inline const QString DispatchNumberLabel = QStringLiteral("rnfgL g+=");

// The letter of the release entry window.
inline const QString SelectRelease = QStringLiteral("Select Nikasa from the list.");
// Repeats LocalLevelLabel after a comma and a space, so a change of that wording has to be made in
// both.
inline const QString LocalLevelSuffix = QStringLiteral(", ;|f]ts]Gb|");
inline const QString BankAccountPart = QStringLiteral(", r=lx=g+= ");
inline const QString BankCodePart = QStringLiteral(" -");
inline const QString BankLineEnd = QStringLiteral("_");
inline const QString WordsEnd = QStringLiteral(" .");
// The text of ReleaseCaption with a leading space, ready to follow another word.
inline const QString ReleaseColumnSuffix = QStringLiteral(" lgsf;f");
inline const QString LetterCountNone = QStringLiteral("===");

} // namespace hv::letters
