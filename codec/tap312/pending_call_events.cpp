// The call-event decoders land with their own tables; until then the events
// of a split file are counted and given rows but not decoded.
#include "codec/tap312/tap312_decoder.hpp"

namespace qv::codec {

using tinyxml2::XMLElement;

// Table rows take this member's address, so a definition has to exist for the program to link. It
// leaves the element as it found it, and the parameters are unnamed because none is read. The 0 is
// also what the table-driven decoders return, so a caller sees no difference in the result.
int Tap312Decoder::decodeChargeableSubscriber(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeSimChargeableSubscriber(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeMinChargeableSubscriber(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeDestination(int, int, int, XMLElement*) { return 0; }
// Under raisedCodesOf a decoder that walks no table adds nothing below its row. The row's own
// codes remain: se31 for a missing locationInformation comes from the parent's table, not from
// here.
int Tap312Decoder::decodeLocationInformation(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeNetworkLocation(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeHomeLocationInformation(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeGeographicalLocation(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeEquipmentIdentifier(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeBasicServiceCodeList(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeBasicService(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeCallTypeGroup(int, int, int, XMLElement*) { return 0; }
// Returns without visiting children, so decodeChargeInformation is not entered from here.
int Tap312Decoder::decodeChargeInformationList(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeChargeInformation(int, int, int, XMLElement*) { return 0; }
// Has the four parameters that a table row's decoder takes, unlike the two detail functions after
// it.
int Tap312Decoder::decodeChargeDetailListOfItem(int, int, int, XMLElement*) { return 0; }
// The extra const char* gives this a different type from the decoders held in ChildSpec rows, so
// it can't be named in a table and has to be called directly.
int Tap312Decoder::decodeChargeDetailList(int, int, int, XMLElement*, const char*) { return 0; }
int Tap312Decoder::decodeChargeDetail(int, int, int, XMLElement*, const char*) { return 0; }
int Tap312Decoder::decodeTaxInformationList(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeTaxInformation(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeDiscountInformation(int, int, int, XMLElement*) { return 0; }
// Unlike decodeIdentificationList, it writes no count on the list element and gives the members
// neither ced nor cond.
int Tap312Decoder::decodeBasicServiceUsedList(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeBasicServiceUsed(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeThirdPartyInformation(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeGprsDestination(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeThreeGcamelDestination(int, int, int, XMLElement*) { return 0; }
// The wa33 listed for camelServiceUsed comes from the row's .ruleCodes text and doesn't depend on
// what this function does.
int Tap312Decoder::decodeCamelServiceUsed(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeMobileOriginatedCall(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeMobileTerminatedCall(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeMoBasicCallInformation(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeMtBasicCallInformation(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeCallOriginator(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeSupplServiceEvent(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeSupplServiceUsed(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeServiceCentreUsage(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeScuBasicInformation(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeScuChargeableSubscriber(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeGsmChargeableSubscriber(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeScuChargeType(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeScuTimeStamps(int, int, int, XMLElement*) { return 0; }
// When an event kind's decoder walks no table, root() in CodeWalk has nothing to list and the kind
// adds no codes.
int Tap312Decoder::decodeGprsCall(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeGprsBasicCallInformation(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeGprsChargeableSubscriber(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeGprsLocationInformation(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeGprsNetworkLocation(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeRecEntityCodeList(int, int, int, XMLElement*) { return 0; }
int Tap312Decoder::decodeGprsServiceUsed(int, int, int, XMLElement*) { return 0; }

}  // namespace qv::codec
