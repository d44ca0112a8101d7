#include "codec/tap312/audit_totals.hpp"

#include <limits>
#include <string_view>

#include "codec/core/integer_text.hpp"

namespace qv::codec {

namespace {
constexpr std::string_view kItemNames[AuditTotals::kItems] = {"A", "C", "D", "E", "F", "I",
                                                              "L", "N", "V", "W", "X"};
constexpr std::string_view kTypeNames[] = {"00", "01", "02", "03",  "04",  "05", "14",
                                           "15", "21", "50", "100", "101", "102"};

template <typename Names>
int indexIn(const Names& names, const std::string& text) {
  int i = 0;
  for (std::string_view n : names) {
    if (n == text) return i;
    ++i;
  }
  return -1;
}
}  // namespace

void AuditTotals::add(long& total, long value) const {
  if (__builtin_add_overflow(total, value, &total)) {
    total = std::numeric_limits<long>::max();
    overflowed_ = true;
  }
}

int AuditTotals::chargedItemRow(const std::string& item) { return indexIn(kItemNames, item); }
int AuditTotals::chargeTypeColumn(const std::string& type) { return indexIn(kTypeNames, type); }

void AuditTotals::setTotalCharge(const std::string& chargedItem, const std::string& chargeType,
                                 long charge, const std::string& wide) {
  const int row = chargedItemRow(chargedItem);
  const int column = chargeTypeColumn(chargeType);
  if (row < 0 || column < 0 || charge <= 0) return;
  if (!wide.empty()) noteAmountOutOfRange();
  if (gChargeRefundIndic) {
    add(gTotalChargeRefund[row][column], charge);
    return;
  }
  add(gTotalCharges[row][column], charge);
  if (column != 0) return;
  // The event's sum, which its row shows, goes on in decimal once a long
  // no longer holds it.
  long sum = 0;
  if (chargeType00Beyond_.empty() && wide.empty() &&
      !__builtin_add_overflow(gTotalChargeType00, charge, &sum)) {
    gTotalChargeType00 = sum;
    return;
  }
  if (chargeType00Beyond_.empty()) chargeType00Beyond_ = std::to_string(gTotalChargeType00);
  chargeType00Beyond_ =
      sumOfDecimals(chargeType00Beyond_, wide.empty() ? std::to_string(charge) : wide);
  add(gTotalChargeType00, charge);
}

std::string AuditTotals::chargeType00Text() const {
  return chargeType00Beyond_.empty() ? std::to_string(gTotalChargeType00) : chargeType00Beyond_;
}

void AuditTotals::startCallEvent() {
  gTotalChargeType00 = 0;
  chargeType00Beyond_.clear();
}

void AuditTotals::addCamelInvocationFee(long fee) { add(gTotalCamelInvocFee, fee); }

void AuditTotals::setTotalTax(long value) {
  if (value <= 0) return;
  add(gChargeRefundIndic ? gTotalTaxRefund : gTotalTax, value);
}

void AuditTotals::setTotalDiscount(long value) {
  if (value <= 0) return;
  add(gChargeRefundIndic ? gTotalDiscountRefund : gTotalDiscountValue, value);
}

void AuditTotals::addTaxOfAnySign(long value) { add(gTotalTax, value); }

void AuditTotals::addDiscountOfAnySign(long value) { add(gTotalDiscountValue, value); }

std::optional<int> AuditTotals::getCurrencyIndex(const std::string& currency) const {
  // A slot is known by the currency that took it, not by being non-empty:
  // the values of an empty currency text must not go to the next currency.
  for (int i = 0; i < gCurrencySlotsUsed; ++i)
    if (gTotalAdvisedChargeCurrencies[i] == currency) return i;
  if (gCurrencySlotsUsed < kCurrencies) return gCurrencySlotsUsed;
  return std::nullopt;
}

void AuditTotals::setTotalAdvisedChargeValues(const std::string& currency, long advisedCharge,
                                              long commission) {
  // An eleventh currency has no slot: its values stay out of every total
  // rather than being added to another currency's.
  const auto slot = getCurrencyIndex(currency);
  if (!slot) return;
  if (*slot == gCurrencySlotsUsed) gTotalAdvisedChargeCurrencies[gCurrencySlotsUsed++] = currency;
  auto& charges = gChargeRefundIndic ? gTotalAdvisedChargeRefund : gTotalAdvisedCharge;
  auto& commissions = gChargeRefundIndic ? gTotalCommissionRefund : gTotalCommission;
  if (advisedCharge > 0) add(charges[*slot], advisedCharge);
  if (commission > 0) add(commissions[*slot], commission);
}

long AuditTotals::getTotalCharge(const std::string& chargeType,
                                 const std::string& tableName) const {
  const int column = chargeTypeColumn(chargeType);
  if (column < 0) return 0;
  const long(*table)[kTypes] = nullptr;
  if (tableName == "gTotalCharges") table = gTotalCharges;
  else if (tableName == "gTotalChargeRefund") table = gTotalChargeRefund;
  else return 0;
  long sum = 0;
  for (int row = 0; row < kItems; ++row) add(sum, table[row][column]);
  // CAMEL invocation fees are charges: they belong to the charge total only.
  // Counting them as refunds too would fail every refund total of a file with
  // CAMEL fees and, under -R, write those fees into the file as refunds.
  if (table == gTotalCharges) add(sum, gTotalCamelInvocFee);
  return sum;
}

}  // namespace qv::codec
