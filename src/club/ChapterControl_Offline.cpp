// What a chapter earns: one visit, the vending machine, the output per second
// and the earnings of a time away.
#include "club/ChapterControl.h"

#include <algorithm>

#include "club/ConsumerManager.h"
#include "club/TutorManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/AbTest.h"
#include "foundation/CallRecord.h"
#include "foundation/DataManager.h"
#include "foundation/DataName.h"
#include "foundation/GameManager.h"
#include "progression/GuideManager.h"
#include "runtime/NumberText.h"
#include "tables/ConfigChapter.h"
#include "tables/ConfigValueBase.h"
#include "ui/UIManager.h"

using runtime::Box;
using runtime::Decimal;
using runtime::DecimalStatus;

namespace {

bool ParseText(const std::optional<std::string>& text, Decimal& out) {
  // Zeroed first, so missing text leaves a zero and not the caller's earlier value.
  out = Decimal();
  return text && Decimal::TryParse(*text, out);
}

// A missing attribute and an attribute without a value both come back as nullopt, so callers need
// only one test.
std::optional<std::string> ValueOf(ChapterControl& chapter, const char* uid) {
  Chapter::AttributeBase* attribute = chapter.GetAttribute(uid);
  if (!attribute) return std::nullopt;
  return attribute->GetOtherValue().value;
}

// The table value of a vending row, as the float's general text; empty when the row is missing.
std::string VendingRowText(const std::string& key) {
  const ConfigValueBase* row = ConfigValueBase::Tem(key);
  return row ? runtime::GeneralText(row->baseValue) : std::string();
}

// Empty text, which is what a missing vending row yields, counts as 0 here.
double ParseDoubleOr0(const std::string& text) {
  double v = 0;
  return runtime::TryParseDouble(text, v) ? v : 0.0;
}

}  // namespace

// One visit earns the value of attribute 101 times one plus the student's multiplier: 100 with
// "0.5" gives 150. Check the return value before using output, because a failure after attribute
// 101 was read leaves its raw text there.
bool ChapterControl::GetCurOutput(const std::optional<std::string>& consumerMultiplying,
                                  std::optional<std::string>& output) {
  output.reset();
  Chapter::AttributeBase* attribute = GetAttribute("101");
  if (!attribute) {
    engine::Log::Info("没有找到这个属性 <'101'>");
    return false;
  }
  output = attribute->GetOtherValue().value;
  Decimal value;
  if (!ParseText(output, value)) {
    engine::Log::Info("转化失败 <" + output.value_or("") + ">");
    return false;
  }
  Decimal multiplying;
  if (!ParseText(consumerMultiplying, multiplying)) {
    engine::Log::Info("转化失败 <" + consumerMultiplying.value_or("") + ">");
    return false;
  }
  Decimal factor, result;
  if (Decimal::Add(Decimal(1), multiplying, factor) != DecimalStatus::Ok ||
      Decimal::Multiply(value, factor, result) != DecimalStatus::Ok)
    return false;
  output = result.ToString();
  return true;
}

// The same calculation for callers with plain strings; an output that was never set becomes an
// empty string.
bool ChapterControl::GetCurOutput(const std::string& consumerMultiplying, std::string& output) {
  std::optional<std::string> out;
  const bool ok = GetCurOutput(std::optional<std::string>(consumerMultiplying), out);
  output = out.value_or("");
  return ok;
}

// The time is the inverse of a speed: attribute 102 times the sum of one, attribute 4 and the
// tutor bonus. A speed of 0.25 with bonuses of 0.5 and 0.5 gives 1 / (0.25 * 2), which is 2. If
// either attribute is missing or unreadable the result is 1.
float ChapterControl::GetOtherValue_UseDeviceTime() {
  const std::optional<std::string> speedText = ValueOf(*this, "102");
  const std::optional<std::string> bonusText = ValueOf(*this, "4");
  float s = 0, b = 0;
  if (!speedText || !bonusText || !runtime::TryParseFloat(*speedText, s) || !runtime::TryParseFloat(*bonusText, b)) {
    engine::Log::Info("<chapter id :" + soleID + "> <" + speedText.value_or("") + ">  -- !!!");
    return 1.0f;
  }
  const float t = TutorManager::inst().GetValueExtra(TutorManager::ExtraValueType::UseDeviceTime).ToFloat();
  const float sum = b + 1.0f + t;
  const float product = s * sum;
  return 1.0f / product;
}

// The table text is kept once found; while it is empty, each call looks again. OutputWith divides
// the machine's value by this number, so nullopt there means no vending income.
std::optional<std::string> ChapterControl::VendingOutputTimeBase() {
  if (vendingOutputTimeBase.empty()) vendingOutputTimeBase = VendingRowText("item3_singleOutput:" + soleID);
  if (vendingOutputTimeBase.empty()) return std::nullopt;
  return vendingOutputTimeBase;
}

double ChapterControl::GetVendingOtherValueTime_ShowTime() {
  if (vendingOtherValueTime_ShowTime.empty()) vendingOtherValueTime_ShowTime = VendingRowText("item3_minOutput:" + soleID);
  return ParseDoubleOr0(vendingOtherValueTime_ShowTime);
}

double ChapterControl::GetVendingActive_ShowTimeMax() {
  if (vendingActive_ShowTimeMax.empty()) vendingActive_ShowTimeMax = VendingRowText("item3_maxOutput:" + soleID);
  return ParseDoubleOr0(vendingActive_ShowTimeMax);
}

// The fill starts at the minimum and grows with the seconds since ActiveVendingDateTime until it
// reaches the maximum. With 10 and 60 as limits, 30 seconds give 40 and 90 seconds give 60. A
// missing maximum reads as 0 and holds the fill at 0.
double ChapterControl::GetVendingOtherValueTime() {
  const double elapsed = GameManager::inst()->GetCurDateTime().SecondsSince(curVendingActiveDateTime);
  // A clock set back must not make the machine owe a negative fill.
  const double fill = std::max(0.0, elapsed + GetVendingOtherValueTime_ShowTime());
  const double max = GetVendingActive_ShowTimeMax();
  return fill < max ? fill : max;
}

// Restarts the fill, which then reads as the minimum again, or as the maximum if that is lower.
void ChapterControl::ActiveVendingDateTime() { curVendingActiveDateTime = GameManager::inst()->GetCurDateTime(); }

// The machine's value is attribute 3 times the sum of one, attribute 5 and the tutor bonus: 20
// with 0.5 and 0.25 gives 35. A locked chapter answers "0", while unreadable values or an overflow
// give nullopt.
std::optional<std::string> ChapterControl::GetVendingOtherValue() {
  if (!isUnlock) {
    engine::Log::Info(" <" + soleID + "> ");
    return std::string("0");
  }
  const std::optional<std::string> vText = ValueOf(*this, "3");
  const std::optional<std::string> wText = ValueOf(*this, "5");
  Decimal v, w;
  if (!ParseText(vText, v)) {
    engine::Log::Info(" otherValue <" + vText.value_or("") + "> 0.0 为什么转化失败了！？");
    return std::nullopt;
  }
  if (!ParseText(wText, w)) {
    engine::Log::Info(" otherValue <" + wText.value_or("") + "> 0.0 为什么转化失败了！？");
    return std::nullopt;
  }
  const Decimal tutor = TutorManager::inst().GetValueExtra(TutorManager::ExtraValueType::VendingOutput);
  Decimal factor, result;
  if (Decimal::Add(Decimal(1), w, factor) != DecimalStatus::Ok || Decimal::Add(factor, tutor, factor) != DecimalStatus::Ok ||
      Decimal::Multiply(v, factor, result) != DecimalStatus::Ok)
    return std::nullopt;
  return result.ToString();
}

// Adds visit income and vending income per second. Visits are sum / count / t times the level of
// attribute 103: 300 over 3 types, 2 seconds and level 4 give 200. The machine adds its value
// divided by its time base, so 60 over 30 adds 2, making "202".
std::string ChapterControl::OutputWith(const Decimal& sum, std::int32_t count) {
  // A term whose divisor is missing or zero adds nothing, rather than failing the whole figure.
  Decimal visits;
  Decimal t;
  const bool haveT = Decimal::FromFloat(GetOtherValue_UseDeviceTime(), t) == DecimalStatus::Ok && !t.IsZero();
  if (count > 0 && haveT) {
    Decimal perType, perSecond;
    // A failed division leaves visits at its initial zero. Only the multiplication writes to
    // visits, so only its failure needs the reset below.
    if (Decimal::Divide(sum, Decimal(count), perType) == DecimalStatus::Ok &&
        Decimal::Divide(perType, t, perSecond) == DecimalStatus::Ok &&
        Decimal::Multiply(perSecond, Decimal(Level103()), visits) != DecimalStatus::Ok)
      visits = Decimal();
  }
  Decimal vending;
  Decimal v, b;
  if (ParseText(GetVendingOtherValue(), v) && ParseText(VendingOutputTimeBase(), b) && !b.IsZero()) {
    if (Decimal::Divide(v, b, vending) != DecimalStatus::Ok) vending = Decimal();
  }
  Decimal output;
  if (Decimal::Add(visits, vending, output) != DecimalStatus::Ok) output = Decimal();
  // Rounded to at most two decimals, so EndOfflineEarnings, which parses this text back, works
  // from the rounded figure.
  return output.ToString("0.##");
}

std::string ChapterControl::GetOutput() {
  ConsumerManager* consumers = ConsumerManager::inst();
  std::int64_t n = 0;
  // A count too large for 64 bits becomes 0, which makes OutputWith leave out the visit income.
  if (!consumers->GetCurUnlockCount().ToInt64(n)) n = 0;
  return OutputWith(consumers->GetAllOutput(), static_cast<std::int32_t>(n));
}

// Only the sum depends on chapterID; the device time, the level and the vending income are still
// those of this chapter.
std::string ChapterControl::GetSpecifiedOutput(const std::string& chapterID) {
  ConsumerManager* consumers = ConsumerManager::inst();
  std::int64_t n = 0;
  if (!consumers->GetCurUnlockCount().ToInt64(n)) n = 0;
  return OutputWith(consumers->GetSpecifiedAllOutput(chapterID), static_cast<std::int32_t>(n));
}

// EndOfflineEarnings compares this limit with seconds, so the bonus counts as minutes and the
// table's time as seconds: a bonus of 10 and a time of 7200 give 7800. Without a table row the
// limit is 0.
double ChapterControl::GetOfflinTimeMax() {
  const ConfigChapter* row = ConfigChapter::Tem(soleID);
  if (!row) {
    engine::Log::Info("没有找到<" + soleID + ">配置表");
    return 0.0;
  }
  const double bonus = TutorManager::inst().GetValueExtra(TutorManager::ExtraValueType::OffLineOutput).ToDouble();
  const double minutes = bonus * 60.0;
  return minutes + static_cast<double>(row->offlineEarningsTime);
}

std::string ChapterControl::GetOfflineDataKey() const { return DataName::OfflinEarningTime + soleID; }

void ChapterControl::StartOfflineEarnings(const runtime::DateTime& now) {
  CallRecord::Add("ChapterControl.StartOfflineEarnings(" + soleID + "," + now.ToString() + ")");
  // No stamp is written until every guide is complete, so EndOfflineEarnings finds no new absence
  // to pay for before then.
  if (!GuideManager::inst()->IsCompleteAllGuide()) return;
  const std::string key = GetOfflineDataKey();
  engine::Log::Info("<color=red>记录离线 时间戳</color>：<" + key + ">  DateTime：<" + now.ToString() + ">");
  // Replaces any earlier stamp under the same key. The text must remain readable by
  // DateTime::Parse, which EndOfflineEarnings uses to get the time back.
  DataManager::inst().SaveData(key, now.ToString());
}

// Turns the stored stamp into an offer and opens its window. No coins are added here: that happens
// in GetOfflineEarning.
void ChapterControl::EndOfflineEarnings(const runtime::DateTime& now) {
  CallRecord::Add("ChapterControl.EndOfflineEarnings(" + soleID + "," + now.ToString() + ")");
  const std::string key = GetOfflineDataKey();
  std::string text;
  if (!DataManager::inst().GetData(key, text)) {
    engine::Log::Info("<" + key + "> -- >> 没有离线收益的戳记录！");
    return;
  }
  // The stamp stays stored until its earnings are paid, in the same commit, so a
  // run that dies with the offer open offers that absence again; within this run
  // a second focus report finds it already offered.
  if (text == offeredOfflineStamp) return;
  // An absence that earns nothing is given up at once.
  auto giveUp = [&] { DataManager::inst().RemoveData(key); };
  const std::optional<runtime::DateTime> stamp = runtime::DateTime::Parse(text);
  if (!stamp) {
    engine::Log::Info("<" + text + "> -- >> 时间戳转化失败！");
    giveUp();
    return;
  }
  double s = now.SecondsSince(*stamp);
  // Too short an absence is dropped along with its stamp, so it isn't added to the next one. This
  // test comes before the cap, so it sees the real length.
  if (s < static_cast<double>(defaultOfflineEarningStartTime)) {
    giveUp();
    return;
  }
  const double cap = GetOfflinTimeMax();
  if (s > cap) s = cap;
  const std::string output = GetOutput();
  Decimal perSecond;
  if (!Decimal::TryParse(output, perSecond)) {
    engine::Log::Info(" <" + output + "> 转化失败");
    giveUp();
    return;
  }
  Decimal rate, seconds, earnings;
  // Time away pays a twentieth of the normal output: 200 per second over 3600 seconds is 200 *
  // 0.05 * 3600, or 36000. A failure at any step gives the absence up, so no partial figure is
  // offered.
  if (Decimal::FromFloat(0.05f, rate) != DecimalStatus::Ok || Decimal::FromDouble(s, seconds) != DecimalStatus::Ok ||
      Decimal::Multiply(perSecond, rate, earnings) != DecimalStatus::Ok ||
      Decimal::Multiply(earnings, seconds, earnings) != DecimalStatus::Ok) {
    engine::Log::Info(" <" + output + "> 转化失败");
    giveUp();
    return;
  }
  // Set only once the earnings are known, and before the window opens, so a repeated call with the
  // same stamp returns early.
  offeredOfflineStamp = text;
  engine::Log::Info("<color=red>显示离线收益</color>：<" + key + ">  DateTime：<" + earnings.ToString() + ">");
  // The window gets both figures in one text, earnings first and then the capped seconds, joined
  // by a colon: "36000:3600".
  const std::string parameter = earnings.ToString() + ":" + runtime::GeneralText(s);
  const UIType window = AbTest::GetTestType() == ABTestType::B ? UIType::UIOfflineEarningsPopWindowDrawCard
                                                                 : UIType::UIOfflineEarningsPopWindow;
  UIManager::inst()->OnOpen(window, UILayer::Centre, Box(parameter));
}

// The earning type is not used; the amount comes entirely from value. With no value nothing is
// paid, and both the stored stamp and the offered one are kept.
void ChapterControl::GetOfflineEarning(OfflineEarningType, const std::optional<std::string>& value) {
  if (!value || value->empty()) {
    engine::Log::Error(" 传入的离线收益数值不可为空~ ");
    return;
  }
  AddCoin(value);
  // Paid: the offered absence is done with. A stamp written since (focus lost
  // with the window open) is a new absence and stays.
  std::string stored;
  if (!offeredOfflineStamp.empty() && DataManager::inst().GetData(GetOfflineDataKey(), stored) &&
      stored == offeredOfflineStamp)
    DataManager::inst().RemoveData(GetOfflineDataKey());
  // Cleared even when a newer stamp stays stored, so that the next EndOfflineEarnings can offer
  // that absence.
  offeredOfflineStamp.clear();
}
