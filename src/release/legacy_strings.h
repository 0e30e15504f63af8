#pragma once
// Fixed texts of the fund releases drawn with the legacy Nepali font. Several are
// data codes stored in Master.Status, Master.Level, SalaryProfile.Status and
// Remarks.Level and compared exactly, so they must never be retyped by hand.
#include <QStringView>

namespace hv::release::legacy {

// Instalment of a release (ReleaseType), in the order the windows list them.
inline constexpr QStringView kFirst = u"k|yd";
inline constexpr QStringView kSecond = u"bf]>f]";
inline constexpr QStringView kThird = u"t]>f]";
inline constexpr QStringView kMonthly = u"dfl;s";
inline constexpr QStringView kSundry = u"%Ú^kÚ^";

// Level group of a release (NikasaLevel), in the order the windows list them.
inline constexpr QStringView kBasicLevel = u"cfwf/eÚt tx";
inline constexpr QStringView kSecondaryLevel = u"dfWolds tx";
inline constexpr QStringView kPrimary = u"k|f=lj=";
inline constexpr QStringView kLowerSecondary = u"lg=df=lj=";
inline constexpr QStringView kSecondary = u"df=lj=";
inline constexpr QStringView kHigherSecondary = u"p=df=lj=";
inline constexpr QStringView kOther = u"cGo";
// An office level that is no release level group, but a heading may carry it.
inline constexpr QStringView kBasic = u"cf=lj=";

// The "all" entry of the level lists.
inline constexpr QStringView kAll = u";a}";

// Caption of the fourth instalment column of the reports (sundry and monthly).
inline constexpr QStringView kSundryMonthlyCaption = u"%Ú^kÚ^M dfl;s";

// The expense-headings window.
inline constexpr QStringView kHeadingsButton = u"lzif{sx?";
inline constexpr QStringView kSerialCaption = u"l;=g+=";
inline constexpr QStringView kHeadingCaption = u"lgsf;f zLif{s";
inline constexpr QStringView kRemarkCaption = u"s}lkmot";
inline constexpr QStringView kAccountCaption = u"lx;fa g+=";
inline constexpr QStringView kLevelLabel = u">])fL÷tx";
inline constexpr QStringView kLevelCaption = u"tx";
inline constexpr QStringView kSalaryHeadingBox = u"tna vr{";
inline constexpr QStringView kSalaryRelatedBox = u"tna;+u ;DalGwt";

// The release entry window.
inline constexpr QStringView kAllLocalLevels = u";a} ;|f]ts]Gb|";   // ChRC
inline constexpr QStringView kSomeLocalLevels = u"s]xL ;|f]ts]Gb|"; // ChAny
inline constexpr QStringView kNikasaLabel = u"lgsf;f";
inline constexpr QStringView kMonthLabel = u"dlxgf";
inline constexpr QStringView kLetterLabel = u"kq g+=";
inline constexpr QStringView kDateLabel = u"ldlt";
inline constexpr QStringView kRecordNoLabel = u"/]s*{ g+=";
inline constexpr QStringView kOfficeColumnCaption = u"ljBfnosf] gfd÷lgsf;f zLif{s";
inline constexpr QStringView kAccountColumnCaption = u"vftf g+=";
// Between an office's name and its staff count in the release grid.
inline constexpr QStringView kStaffCountSeparator = u", b/aGbLM ";

// Staff statuses of the fills' lists.
inline constexpr QStringView kPermanent = u":yfoL";
inline constexpr QStringView kTemporary = u"c:yfoL";
inline constexpr QStringView kRelief = u"/fxt";

// The salary frame.
inline constexpr QStringView kFourMonthly = u"rf}dfl;s";
inline constexpr QStringView kWithFestival = u"kj{ vr{ ;lxt";
inline constexpr QStringView kWithDress = u"kf]zfs ;lxt";
inline constexpr QStringView kTotalAmount = u"hDdf /sd";

// The fill frames.
inline constexpr QStringView kAmountLabel = u"/sdM";
inline constexpr QStringView kMonthlyAmount = u"dfl;s /sd";
// Between a post's id and its name in the other-allowance list.
inline constexpr QStringView kPostSeparator = u"M ";

// The deduction window.
inline constexpr QStringView kAllLocalLevelsShort = u";a} :yfgLo tx";
inline constexpr QStringView kAdvanceCaption = u"k]ZsL s§L";
inline constexpr QStringView kBerujuCaption = u"a]?hÚ s§L";
inline constexpr QStringView kRemainingCaption = u"af+sL /sd";
inline constexpr QStringView kReleaseDateLabel = u"lgsf;f ldlt";
inline constexpr QStringView kReleaseHeadingLabel = u"lgsf;f lzif{s";

} // namespace hv::release::legacy
