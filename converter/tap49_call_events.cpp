// TAP 3.04/3.09 and 3.11: the call events of one split file, as the older
// releases' form (older_call_events.hpp) with the changes of 3.04/3.09. The
// kinds both releases know are converted part by part; value-added service
// events of 3.04/3.09, and 3.11's location services (and a 3.12 source's
// mobile sessions and messaging events), have no kind on the other side:
// they are left out, not counted and not numbered.
//
// Charges stand in more places than a call's services used: a supplementary
// service, a service centre usage and a GPRS call have theirs too. They are
// converted by the direction's rows wherever they stand: carried whole, a
// 3.11 charge would reach 3.04/3.09 without its day categories and time
// bands, and a 3.04/3.09 one reach 3.11 with them, which its encoder refuses.
#include "converter/older_call_events.hpp"
#include "converter/rule_walker.hpp"
#include "converter/tap49_family.hpp"

namespace qv::conv {
namespace {

bool hasText(const XMLElement& element) { return elementText(element) != nullptr; }
constexpr Predicate kHasText{"hasText", hasText};

// 3.04/3.09 name a service centre usage's subscriber by its SIM, its MSISDN
// or its MIN; 3.11 by a GSM or a MIN subscriber.
const Table& scuChargeableSubscriber(OlderCallEvents& events) {
  const Table& sim =
      events.add("SimChargeableSubscriber", {rebuilt("msisdn", kM), rebuilt("imsi", kM)});
  if (events.way() == Way::Up)
    return events.add(
        "ScuVasChargeableSubscriber",
        {
            converted("simChargeableSubscriber", kMCed, sim, "gsmChargeableSubscriber"),
            only(wrapped("msisdn", "gsmChargeableSubscriber", kNoMarks), kHasText),
            only(wrapped("min", "minChargeableSubscriber", kNoMarks), kHasText),
        });
  const Table& min = events.add("MinChargeableSubscriber", {rebuilt("min", kM)});
  return events.add("ScuVasChargeableSubscriber",
                    {
                        converted("gsmChargeableSubscriber", kMCed, sim, "simChargeableSubscriber"),
                        merged("minChargeableSubscriber", min),
                    });
}

// What 3.04/3.09 convert otherwise than the older form, both ways.
void changes49(OlderCallEvents& events, const Table& contentTransaction) {
  const bool up = events.way() == Way::Up;
  // 3.04/3.09 have no dialled digits and no SMS numbers.
  events.edit("Destination").drop("dialledDigits");
  events.edit("ScuBasicInformation")
      .change("chargeableSubscriber",
              converted("chargeableSubscriber", kNoMarks, scuChargeableSubscriber(events)));
  // 3.04/3.09 name the GPRS subscriber "chargeableSubscriber", 3.11
  // "gprsChargeableSubscriber". 3.11 has no place for the charging
  // characteristics of 3.04/3.09 (its encoder refuses them): they are lost.
  const Table& gprsSubscriber = events["GprsChargeableSubscriber"];
  events.edit("GprsBasicCallInformation")
      .change(
          "gprsChargeableSubscriber",
          up ? converted("chargeableSubscriber", kCed, gprsSubscriber, "gprsChargeableSubscriber")
             : converted("gprsChargeableSubscriber", kCed, gprsSubscriber, "chargeableSubscriber"));
  events.edit("CEDSplitFile").append(event("contentTransaction", 7, &contentTransaction));
}

const OlderCallEvents& callEventsUp() {
  static const OlderCallEvents events{"49_11", Way::Up, charges49(Way::Up), [](OlderCallEvents& e) {
                                        changes49(e, convertContentTransaction_49_11);
                                      }};
  return events;
}

const OlderCallEvents& callEventsDown() {
  static const OlderCallEvents events{
      "11_49", Way::Down, charges49(Way::Down),
      [](OlderCallEvents& e) { changes49(e, convertContentTransaction_11_49); }};
  return events;
}

}  // namespace

const Table& convertCEDSplitFile_49_11 = callEventsUp().splitFile();
const Table& convertCEDSplitFile_11_49 = callEventsDown().splitFile();

}  // namespace qv::conv
