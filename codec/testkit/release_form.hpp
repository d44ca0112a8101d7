#pragma once
// The XER of the TAP files the release tests write, as one form: that of
// release 3.10, and for each older family of releases the named changes of
// its module: elements it lacks, nests otherwise or names otherwise (each
// named as 3.10 names it; they apply in that order), and parts it writes
// otherwise or not at all (an empty part). The rich batch holds one event of
// each kind with every component the module gives it and every optional
// block of the header and the audit; the return batch holds a missing
// return, a fatal return with every error block and severe returns of the
// release's kinds.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qv::codec::testkit {

class ReleaseForm {
 public:
  // An element the module names `to` where 3.10's names it `from`.
  ReleaseForm& rename(const std::string& from, const std::string& to);
  // An element the module does not have: left out wherever 3.10's writes it.
  ReleaseForm& without(const std::string& element);
  // One element `as` where 3.10's nests `inner` in `outer` (a list the
  // module holds one member of, a choice of one alternative).
  ReleaseForm& unnest(const std::string& outer, const std::string& inner, const std::string& as);
  // The release's own XER of a named part (listed in release_form.cpp).
  ReleaseForm& part(const std::string& name, const std::string& xer);
  // The year of the files' time stamps ("2004").
  ReleaseForm& year(const std::string& year);
  // The severe returns of the return batch: sequence number and call event.
  ReleaseForm& returned(std::vector<std::pair<std::string, std::string>> severeReturns);

  // Whole files.
  std::string richBatch(long releaseVersion) const;
  std::string notification(long releaseVersion) const;
  std::string acknowledgement(const std::string& sender = "DEUD1",
                              const std::string& recipient = "FRAF1") const;
  std::string returnBatch(long declaredValue, long declaredCount) const;
  // A return batch whose fatal return reports that network block, and whose
  // severe returns, numbered from 00009, hold these call events.
  std::string networkErrorReturn(const std::string& networkInfo,
                                 const std::vector<std::string>& events, long declaredValue,
                                 long declaredCount) const;
  // A return batch of a missing and a fatal return and severe returns of
  // MO calls with these charges (sequence number and charge).
  std::string callReturns(const std::vector<std::pair<std::string, long>>& charges,
                          long declaredValue, long declaredCount) const;

  // Pieces of files.
  std::string stamp(const std::string& name) const;  // the day's stamp, offset code 0
  std::string dateTimeLong(const std::string& name, const std::string& monthDayTime) const;
  std::string notes() const;
  // The rich batch's charge information list of that charged item.
  std::string chargeList(const char* item) const;
  std::string errorDetail(long code) const;
  // A network block of one UTC offset.
  std::string utcOffsetNetwork() const;
  std::string severeReturn(const std::string& sequence, const std::string& event) const;
  std::string rapControl() const;
  std::string rapAudit(long value, long count) const;
  std::string chargeInformation(const std::string& item, long charge) const;
  std::string imsi() const;
  // Call events as a severe return carries them: one charge of type 00.
  std::string mocOf(long charge) const;
  std::string vasEventOf(long charge) const;
  std::string gprsOf(long charge) const;
  // A GPRS call whose location names two recording entities.
  std::string gprsLocatedOf(long charge) const;
  // A supplementary service event whose service applies to two basic services.
  std::string supplServiceEventOf(long charge) const;
  std::string locationServiceOf(long charge) const;
  std::string contentOf(long charge) const;

  // The text with the release's elements: without those it lacks, unnested
  // and renamed.
  std::string renamed(std::string xer) const;
  // The release's XER of a part, or 3.10's.
  std::string partOr(const std::string& name, const std::string& xer310) const;

 private:
  std::string charge(const char* item) const;
  std::string gprsCall(long charge, const std::string& location) const;
  std::string dt(const char* name) const;
  std::string camel() const;
  std::string location() const;
  std::string services(bool mo) const;
  std::string content310() const;
  std::string locationService310() const;
  std::vector<std::string> richEvents() const;

  struct Unnest {
    std::string outer, inner, as;
  };
  std::vector<std::string> withouts_;
  std::vector<Unnest> unnests_;
  std::vector<std::pair<std::string, std::string>> renames_;
  std::map<std::string, std::string> parts_;
  std::vector<std::pair<std::string, std::string>> severeReturns_;
  std::string year_ = "2004";
};

}  // namespace qv::codec::testkit
