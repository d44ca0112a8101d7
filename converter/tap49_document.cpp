// TAP 3.04/3.09 and 3.11: the document part, as the older releases' form
// (older_document.hpp) with the batch level of 3.01-3.03 (its lists, tax
// rates, recording entities and, going up, the audit's totals). The header
// is the form's, both releases listing their operator specifications alike,
// and so is the audit going down: 3.04/3.09 keep the refunds of taxes and
// discounts and the advised charges, and their one total also holds the
// refund of the total charge.
#include "converter/older_document.hpp"
#include "converter/tap123_family.hpp"
#include "converter/tap49_family.hpp"

namespace qv::conv {
namespace {

const OlderDocument& documentUp() {
  static const OlderDocument document{"49_11", Way::Up, changeBatchLevel123};
  return document;
}

const OlderDocument& documentDown() {
  static const OlderDocument document{"11_49", Way::Down, changeBatchLevel123};
  return document;
}

}  // namespace

const Table& doConvert_49_11 = documentUp().root();
const Table& doConvert_11_49 = documentDown().root();

}  // namespace qv::conv
