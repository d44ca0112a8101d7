#pragma once
// Run-wide totals gathered from the call events, compared with the file's
// audit control information once the call events are decoded.
#include <array>
#include <optional>
#include <string>

namespace qv::codec {

// Why a recalculated total is not written when the sums overflowed.
inline constexpr const char* kTotalsOverflowed =
    "the call events' amounts add up beyond 9223372036854775807, the largest total that can be "
    "recalculated";

struct AuditTotals {
  static constexpr int kItems = 11;  // charged items A C D E F I L N V W X
  static constexpr int kTypes = 20;  // charge-type columns (0 to 12 used)
  static constexpr int kCurrencies = 10;

  long gTotalCharges[kItems][kTypes] = {};
  long gTotalChargeRefund[kItems][kTypes] = {};
  long gTotalChargeType00 = 0;  // the current call event's type-00 charges
  long gTotalCamelInvocFee = 0;
  long gTotalTax = 0, gTotalTaxRefund = 0;
  long gTotalDiscountValue = 0, gTotalDiscountRefund = 0;
  // The currencies met, by whole text, in the order they took their slots:
  // the first gCurrencySlotsUsed slots are taken (by any text, the empty one too).
  std::array<std::string, kCurrencies> gTotalAdvisedChargeCurrencies;
  int gCurrencySlotsUsed = 0;
  std::array<long, kCurrencies> gTotalAdvisedCharge{}, gTotalAdvisedChargeRefund{},
      gTotalCommission{}, gTotalCommissionRefund{};
  bool gChargeRefundIndic = false;

  // Whether a sum went beyond the range of a long: the totals then hold the
  // largest long instead, which no file can state as its total, so they must
  // not be written as recalculated values.
  bool overflowed() const { return overflowed_; }
  bool overflowReported = false;  // the decoder says it once per file
  // An amount too large to read counts as a sum that overflowed.
  void noteAmountOutOfRange() { overflowed_ = true; }

  static int chargedItemRow(const std::string& item);    // -1: not one of the eleven
  static int chargeTypeColumn(const std::string& type);  // -1: not one of the thirteen

  // `wide`: the charge's decimal text when it lies beyond 64 bits (`charge`
  // then holds the nearest bound).
  void setTotalCharge(const std::string& chargedItem, const std::string& chargeType, long charge,
                      const std::string& wide = {});
  // The current call event's type-00 charges as its page row shows them:
  // their sum in decimal, whole also where it passes 64 bits.
  std::string chargeType00Text() const;
  void startCallEvent();
  void addCamelInvocationFee(long fee);
  void setTotalTax(long value);
  void setTotalDiscount(long value);
  // A tax or discount of any sign (releases 3.01-3.03 add every amount).
  void addTaxOfAnySign(long value);
  void addDiscountOfAnySign(long value);
  void setTotalAdvisedChargeValues(const std::string& currency, long advisedCharge,
                                   long commission);
  // The currency's slot, else the first free one; none when all ten hold others.
  std::optional<int> getCurrencyIndex(const std::string& currency) const;
  // tableName: "gTotalCharges" or "gTotalChargeRefund"; anything else gives 0.
  long getTotalCharge(const std::string& chargeType, const std::string& tableName) const;

 private:
  // total += value, kept at the largest long (and remembered) where it would overflow.
  void add(long& total, long value) const;
  mutable bool overflowed_ = false;
  // gTotalChargeType00 in decimal once a long no longer holds it; empty before.
  std::string chargeType00Beyond_;
};

}  // namespace qv::codec
