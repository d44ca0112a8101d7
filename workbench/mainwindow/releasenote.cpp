/*
 * Decides whether a newer release of a product exists, from an XML release-note file that also
 * stores the user's update option and the dates of the last check and reminder. runCheckUpd drives
 * the rest: getReleaseNote reads the file, isNewRelease compares the versions, and
 * RetryCheckForUpdate tells from the option and dates whether a new check is due. Changes go back
 * through SetReleaseParam, which loads and saves the whole file for one attribute. Because the
 * file is both input and stored state, it is read again after a wait.
 */
#include "workbench/mainwindow/releasenote.hpp"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "platform/path.hpp"
#include "platform/xmldoc/xmldocument.hpp"
#include "workbench/engine/common/guarded.hpp"
#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/mainwindow/formparts.hpp"
#include "workbench/mainwindow/tfmain.hpp"

namespace qv::wb::UpdateUtils {
namespace {

void log(const char* routine, const std::string& message) {
  WriteMsgLog(std::string("UpdateUtils.") + routine, message);
}

// A missing node and a missing attribute both give an empty text, so callers can chain lookups
// without testing each element.
std::string attributeOf(const XmlNode& node, const char* name) {
  return node.isNull() ? std::string() : node.attribute(name).value_or("");
}

// The product's element under the root, named by the tag in lower case.
XmlNode productNode(XmlDocument& doc, const std::string& productTag) {
  // Only the tag is put in lower case, not the element names, so the product's element must be
  // written in lower case in the file.
  XmlNode root = doc.documentElement();
  return root.isNull() ? XmlNode()
                       : root.childNode(QString::fromStdString(productTag).toLower().toStdString());
}

// A version's numbers as digit texts without leading zeros; false when a
// part is not a number.
bool versionParts(const std::string& version, QStringList& parts) {
  // An empty part is refused, so "3..1" and "3." are no versions. On false, parts may be left half
  // processed and must not be used.
  parts = QString::fromStdString(version).trimmed().split('.');
  for (QString& part : parts) {
    part = part.trimmed();
    if (part.isEmpty()) return false;
    // isDigit also accepts digits of other scripts; the second test keeps only 0 to 9, which the
    // text comparison in compareNumbers relies on.
    for (QChar c : part)
      if (!c.isDigit() || c.unicode() > '9') return false;
    while (part.size() > 1 && part.startsWith('0')) part.remove(0, 1);
  }
  return true;
}

// Compares two numbers written in digits, of any length.
int compareNumbers(const QString& a, const QString& b) {
  // Without leading zeros the longer number is the larger: "9" against "12" gives -1 by length
  // alone. Equal lengths compare correctly as text. Working on texts avoids any integer overflow.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return QString::compare(a, b);
}

// Whole days from the date ("YYYY/MM/DD") to today; false when it is no date.
bool daysSince(const std::string& date, long long& days) {
  const QDate when = QDate::fromString(QString::fromStdString(date).trimmed(), "yyyy/MM/dd");
  if (!when.isValid()) return false;
  // A date in the future gives a negative count, which is never over a limit.
  days = when.daysTo(QDate::currentDate());
  return true;
}

std::string today() { return UUtils::getStoreDateStr(QDateTime::currentDateTime()); }

}  // namespace

// Fills the note from the product's element. The note is emptied first, so a missing file, product
// or attribute leaves empty texts and not values of an earlier call. The changes are optional, and
// the caller's list is cleared only once a changelog element is found.
void getReleaseNote(const std::string& productTag, const std::string& fileName, TReleaseNote& note,
                    std::vector<std::string>* changes) {
  note = TReleaseNote{};
  guarded({.label = "UpdateUtils.getReleaseNote", .log = LogFile::Utilities}, [&] {
    if (fileName.empty()) return;
    XmlDocument doc;
    if (!doc.loadFromFile(fileName)) return;
    XmlNode product = productNode(doc, productTag);
    if (product.isNull()) return;
    XmlNode version = product.childNode("version");
    note.number = attributeOf(version, "number");
    note.userOption = attributeOf(version, "useroption");
    note.lastCheckDate = attributeOf(version, "lastcheckupddate");
    note.lastRemindDate = attributeOf(version, "lastreminddate");
    XmlNode remote = product.childNode("remoteURL");
    if (!remote.isNull()) {
      note.releaseNoteUrl = attributeOf(remote.childNode("releasenote"), "url");
      note.installerUrl = attributeOf(remote.childNode("installer"), "url");
      note.downloadPageUrl = attributeOf(remote.childNode("downloadpage"), "url");
    }
    if (XmlNode log = product.childNode("changelog"); changes && !log.isNull()) {
      changes->clear();
      // Each child adds one entry, an empty one when it has no description.
      for (const XmlNode& change : log.childNodes())
        changes->push_back(attributeOf(change, "description"));
    }
  });
}

bool isNewRelease(const std::string& current, const std::string& release) {
  return guarded({.label = "UpdateUtils.isNewRelease", .log = LogFile::Utilities}, false,
                 [&]() -> bool {
                   if (current.empty() || release.empty()) return false;
                   QStringList mine, theirs;
                   if (!versionParts(current, mine) || !versionParts(release, theirs)) {
                     log("isNewRelease", "not a version: " + current + " / " + release);
                     return false;
                   }
                   // Number by number, a missing number counting as 0: 3.9.10 is older than 3.12.0.
                   for (int i = 0; i < std::max(mine.size(), theirs.size()); ++i) {
                     // The shorter version is padded with zeros, so 3.12 and 3.12.0 are equal and
                     // the loop ends without an order, which means not newer. The first differing
                     // number decides, whatever follows it.
                     const QString a = i < mine.size() ? mine[i] : "0",
                                   b = i < theirs.size() ? theirs[i] : "0";
                     if (int order = compareNumbers(a, b)) return order < 0;
                   }
                   return false;
                 });
}

// Tells whether a new check is due. With an option other than "never", the last reminder counts
// before the last check: reminded 3 days ago and checked 100 days ago is not due. With "never"
// only the last check counts, with a limit of 180 days.
bool RetryCheckForUpdate(const std::string& productTag, const std::string& fileName,
                         const std::string& option, const std::string& lastCheck,
                         const std::string& lastRemind) {
  bool due = false;
  const bool read = guarded("UpdateUtils.RetryCheckForUpdate", false, [&] {
    long long days = 0;
    auto olderThan = [&](const std::string& date, int limit) {
      if (!daysSince(date, days)) throw std::runtime_error("not a date: " + date);
      // Strictly more than the limit: with 15, a date 15 days back is not yet due and one 16 days
      // back is. A text that is no date throws before due is assigned, so it stays false.
      return days > limit;
    };
    if (option != "never") {
      if (!lastRemind.empty()) due = olderThan(lastRemind, 15);
      else if (!lastCheck.empty()) due = olderThan(lastCheck, 15);
      else due = true;
    } else if (!lastCheck.empty()) {
      due = olderThan(lastCheck, 180);
    } else {
      // With "never" and no date of a last check, today's date is written and nothing is due this
      // time.
      SetReleaseParam(productTag, fileName, "lastcheckupddate", today());
    }
    if (due) waitKeepingEventsAlive(1000);
    return true;
  });
  return read && due;
}

// Writes one attribute of the product's version element, with up to three attempts while the file
// is unavailable. Only unavailability is retried: a failed load or save throws and ends the loop
// at once.
void SetReleaseParam(const std::string& productTag, const std::string& fileName,
                     const std::string& attribute, const std::string& value) {
  guarded({.label = "UpdateUtils.SetReleaseParam", .log = LogFile::Utilities}, [&] {
    for (int attempt = 1; attempt <= 3; ++attempt) {
      if (!UDMTAP::FileIsAvailable(fileName)) {
        waitKeepingEventsAlive(1000);
        continue;
      }
      // Loaded afresh within the attempt, so the save carries the file's state after any wait.
      XmlDocument doc;
      if (!doc.loadFromFile(fileName)) throw std::runtime_error("cannot read " + fileName);
      XmlNode version = productNode(doc, productTag).childNode("version");
      // A file without the product's version writes nothing, and is not tried again.
      if (version.isNull()) return;
      version.setAttribute(attribute, value);
      if (!doc.save(fileName)) throw std::runtime_error("cannot write " + fileName);
      return;
    }
    log("SetReleaseParam", fileName + " is not available !!!");
  });
}

void setUserOption(const std::string& productTag, const std::string& fileName,
                   const std::string& option) {
  guarded({.label = "UpdateUtils.setUserOption", .log = LogFile::Utilities}, [&] {
    // Taken once, so both dates are equal even if midnight passes between the writes. Each call
    // below is a full load and save, so a failure part way can leave the option written without
    // its dates.
    const std::string now = QString::fromStdString(today()).trimmed().toStdString();
    SetReleaseParam(productTag, fileName, "useroption", option);
    SetReleaseParam(productTag, fileName, "lastreminddate", now);
    SetReleaseParam(productTag, fileName, "lastcheckupddate", now);
  });
}

// Runs one check in the given mode. Only "VERBOSE" shows the message, and it also skips the first
// wait. "SILENT" with no newer release asks whether a check is due instead of composing a message.
// With a newer release, the dates are looked at only if the user has already chosen an option.
void runCheckUpd(const std::string& mode, const std::string& productTag,
                 const std::string& currentVersion, const std::string& fileName,
                 const std::string& /*installerTag: no installer is started*/) {
  guarded({.label = "UpdateUtils.runCheckUpd", .log = LogFile::Utilities}, [&] {
    if (mode != "VERBOSE") waitKeepingEventsAlive(1000);
    TReleaseNote note;
    getReleaseNote(productTag, fileName, note);
    std::string message;
    bool due = false;
    if (isNewRelease(currentVersion, note.number)) {
      // Asked for, a newer release is told; the reminder dates follow the user's choice.
      message = "A newer version of " + productTag + " is available: " + note.number +
                ".\rYour current version is " + currentVersion;
      if (!note.userOption.empty())
        due = RetryCheckForUpdate(productTag, fileName, note.userOption, note.lastCheckDate,
                                  note.lastRemindDate);
    } else if (mode == "SILENT") {
      due = RetryCheckForUpdate(productTag, fileName, note.userOption, note.lastCheckDate,
                                note.lastRemindDate);
    } else {
      message = "You are using the latest version of " + productTag +
                ".\rYour current version is " + currentVersion;
    }
    if (due) {
      // RetryCheckForUpdate waits when a check is due, and the file may change meanwhile, so the
      // note is read again. If there is still no newer release, the option becomes "remind" and
      // both dates become today's, which restarts the count of days.
      getReleaseNote(productTag, fileName, note);
      if (!isNewRelease(currentVersion, note.number)) setUserOption(productTag, fileName, "remind");
    }
    if (mode == "VERBOSE" && !message.empty())
      showMessageBox(QMessageBox::Information, QString::fromStdString(message));
  });
}

}  // namespace qv::wb::UpdateUtils

namespace qv::wb {

// "Check for updates": the release-note file beside the workbench.
void TFMain::Checkforupdate1Click() {
  const std::string file =
      qv::joinPath(session.values.installFolder, session.window.releaseNoteFile);
  // In this mode runCheckUpd composes a message whichever way the comparison goes, so the user
  // gets an answer to the click.
  UpdateUtils::runCheckUpd("VERBOSE", session.window.updateProductTag,
                           session.window.programVersion, file, session.window.updateInstallerTag);
}

}  // namespace qv::wb
