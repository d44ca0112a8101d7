/*
 * Runs the table start-up of UDMTAP against real files in the fixture's db folder and compares
 * what lies on disk with what the session holds. The restart tests call firstRun to create the
 * tables, may then damage a file, and replace session.DMTAP with a new TDMTAP before calling
 * SetDataBase again. That order matters, since a table already loaded in memory does not show a
 * later change to its file. FileRoutines stands apart and tries the plain file helpers without a
 * session.
 */
#include <filesystem>

#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/testkit/testenv.hpp"

using namespace qv;
using namespace qv::wb;
using qv::wb::test::readFile;
using qv::wb::test::writeFile;
namespace fs = std::filesystem;

class PersistentTables : public qv::wb::test::FoundationTest {
 protected:
  // Reads Preferences.xml through a data set of its own, so a test sees what was saved to disk and
  // not what the session holds in memory. Rows are joined in reading order as name=value; which
  // lets one string comparison cover names, values and order.
  std::string options() {
    ClientDataSet prefs("check");
    prefs.loadFromFile(db + "/Preferences.xml");
    std::string out;
    for (prefs.first(); !prefs.eof(); prefs.next())
      out += prefs.fieldByName("OptionName").asString() + "=" +
             prefs.fieldByName("OptionValue").asString() + ";";
    return out;
  }
  // Discards fresh and message, for tests where the return value is enough.
  bool firstRun() {
    bool fresh = true;
    std::string message;
    return UDMTAP::SetDataBase(session, fresh, message);
  }
};

TEST_F(PersistentTables, FirstRunCreatesFourTablesAndSevenPreferences) {
  ASSERT_TRUE(firstRun());
  for (const char* f : {"users.xml", "pwd_list.xml", "Preferences.xml", "SearchHistory.xml"})
    EXPECT_TRUE(fs::exists(db + "/" + f)) << f;
  EXPECT_EQ(options(), "DataPath=" + dataFolder + ";InstallDir=" + installFolder +
                           ";AuditRecalcDecode=Y;AuditRecalcEncode=Y;MuteValidation=N;"
                           "ConvertShellSleep=300;ConvertMaxRetry=10;");
  // Empty of users: no built-in login.
  EXPECT_EQ(session.DMTAP->Users.recordCount(), 0);
  EXPECT_EQ(session.DMTAP->PWD_LIST.recordCount(), 0);
  EXPECT_TRUE(session.DMTAP->Users.active());
  EXPECT_EQ(session.DMTAP->Users.indexes().at(0).name, "ndxUserId");
  EXPECT_EQ(UDMTAP::GetPreferenceOption(session, "ConvertShellSleep"), "300");
  // An option that does not exist reads as an empty string and raises no error.
  EXPECT_EQ(UDMTAP::GetPreferenceOption(session, "Nothing"), "");
  // The transient tables are ready, the four extra tables too.
  EXPECT_EQ(session.DMTAP->CEDSplitFilesList.indexName(), "cedListAsc");
  EXPECT_TRUE(session.DMTAP->FileNavigation.active());
  EXPECT_TRUE(session.DMTAP->CDSUTC_TimeOffset.active());
  EXPECT_FALSE(session.DMTAP->FileConversionMap.active());  // its wizard defines it
  // The paging tables order the packets loaded into them by their CED ID.
  const std::string page =
      "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"cedId\" fieldtype=\"i4\"/></FIELDS>"
      "</METADATA><ROWDATA><ROW cedId=\"9\"/><ROW cedId=\"2\"/></ROWDATA></DATAPACKET>";
  // The packet lists 9 before 2, so reading 2 first proves that the index, not the load order,
  // decides the sequence.
  session.DMTAP->CDSCED.loadFromXml(page);
  EXPECT_EQ(session.DMTAP->CDSCED.indexName(), "cedid_ndx");
  session.DMTAP->CDSCED.first();
  EXPECT_EQ(session.DMTAP->CDSCED.fieldByName("cedId").asInteger(), 2);
  session.DMTAP->CEDListTemp.loadFromXml(page);
  // The same two rows under the descending index must start with 9.
  session.DMTAP->CEDListTemp.setIndexName("cedIdDesc");
  session.DMTAP->CEDListTemp.first();
  EXPECT_EQ(session.DMTAP->CEDListTemp.fieldByName("cedId").asInteger(), 9);

  // A later start only loads.
  session.DMTAP.reset();
  // The old module is gone by now, so the new one has no tables in memory and the seven
  // preferences counted below must come from the file.
  session.DMTAP = std::make_unique<TDMTAP>();
  bool fresh = false;
  std::string message;
  ASSERT_TRUE(UDMTAP::SetDataBase(session, fresh, message));
  EXPECT_EQ(session.DMTAP->Preferences.recordCount(), 7);
  EXPECT_TRUE(session.damagedTableNotices.empty());
}

TEST_F(PersistentTables, FirstRunKeepsTableFilesAlreadyInPlace) {
  ClientDataSet users("Users");
  users.loadFromXml(
      "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"USERID\" fieldtype=\"i4\"/>"
      "<FIELD attrname=\"LOGIN\" fieldtype=\"string\" WIDTH=\"50\"/></FIELDS></METADATA>"
      "<ROWDATA><ROW RowState=\"4\" USERID=\"1\" LOGIN=\"kept\"/></ROWDATA></DATAPACKET>");
  users.saveToFile(db + "/USERS.xml");  // another spelling of the same name
  ASSERT_TRUE(firstRun());
  EXPECT_EQ(session.DMTAP->Users.recordCount(), 1);
  EXPECT_EQ(UDMTAP::GetTableFieldValue(session.DMTAP->Users, "LOGIN", "USERID = 1"), "kept");
  // The file was accepted under its existing spelling, so no second users table may appear beside
  // it.
  EXPECT_FALSE(fs::exists(db + "/users.xml"));
}

TEST_F(PersistentTables, InitPreferencesAddsOnlyWhatIsMissing) {
  ASSERT_TRUE(firstRun());
  // The missing file acts as a marker: the seven options are still in memory, and any save by
  // InitPreferences would bring the file back.
  fs::remove(db + "/Preferences.xml");
  UDMTAP::InitPreferences(session, session.DMTAP->Preferences);
  EXPECT_FALSE(fs::exists(db + "/Preferences.xml"));  // nothing added, nothing saved

  ClientDataSet& prefs = session.DMTAP->Preferences;
  ASSERT_TRUE(prefs.locate("OptionName", {"MuteValidation"}));
  // One default goes and one unknown option comes, 7 - 1 + 1 = 7 rows; InitPreferences then puts
  // MuteValidation back, which gives the 8 expected below.
  prefs.deleteRecord();
  prefs.append();
  // The apostrophe checks that looking up an option by name copes with a quote inside the value.
  prefs.fieldByName("OptionName").setAsString("It's mine");
  prefs.fieldByName("OptionValue").setAsString("quoted");
  prefs.post();
  UDMTAP::InitPreferences(session, prefs);
  EXPECT_EQ(prefs.recordCount(), 8);
  // options() reads the file that was removed above, so this also proves that adding a missing
  // option saves the table.
  EXPECT_NE(options().find("MuteValidation=N;"), std::string::npos);
  EXPECT_EQ(UDMTAP::GetPreferenceOption(session, "It's mine"), "quoted");
}

TEST_F(PersistentTables, DamagedTableIsSetAsideAndRestoredFromTheSample) {
  ASSERT_TRUE(firstRun());
  // Ends inside the metadata with its tags still open, so it cannot be parsed as XML.
  const std::string damaged = "<DATAPACKET><METADATA><FIELDS>broken";
  writeFile(db + "/Preferences.xml", damaged);
  ClientDataSet sample("Preferences");
  sample.loadFromFile(db + "/users.xml");  // any valid packet serves as the sample
  sample.saveToFile(installFolder + "/sample/db/Preferences.xml");

  session.DMTAP.reset();
  session.DMTAP = std::make_unique<TDMTAP>();
  session.damagedTableNotices.clear();
  std::vector<std::string> shown;
  // Collects the messages in a list instead of displaying them, so their number and text can be
  // checked.
  UUtils::ShowMessage = [&shown](const std::string& m) { shown.push_back(m); };
  bool fresh = false;
  std::string message;
  ASSERT_TRUE(UDMTAP::SetDataBase(session, fresh, message));
  ASSERT_EQ(shown.size(), 1u);  // the user is told
  EXPECT_NE(shown[0].find("Preferences.xml.damaged-"), std::string::npos);
  EXPECT_FALSE(session.DMTAP->Preferences.active());  // closed for this run
  EXPECT_TRUE(session.DMTAP->Users.active());
  EXPECT_TRUE(session.DMTAP->MsgList.active());  // the transient tables still exist

  std::string aside;
  for (const auto& e : fs::directory_iterator(db))
    if (e.path().filename().string().rfind("Preferences.xml.damaged-", 0) == 0) aside = e.path();
  ASSERT_FALSE(aside.empty());
  EXPECT_EQ(readFile(aside), damaged);  // never overwritten
  // The sample is already in place on disk for the next start, although this run keeps the table
  // closed.
  EXPECT_EQ(readFile(db + "/Preferences.xml"),
            readFile(installFolder + "/sample/db/Preferences.xml"));
  ASSERT_EQ(session.damagedTableNotices.size(), 1u);
  EXPECT_NE(session.damagedTableNotices[0].find(aside), std::string::npos);
  EXPECT_NE(message.find(aside), std::string::npos);
  EXPECT_NE(readFile(dataFolder + "/tmp/MsgLog.txt").find(", " + db + "/Preferences.xml"),
            std::string::npos);
}

TEST_F(PersistentTables, DamagedTableWithoutSampleStartsEmptyNextTime) {
  UUtils::ShowMessage = [](const std::string&) {};
  ASSERT_TRUE(firstRun());
  writeFile(db + "/users.xml", "not xml at all");
  session.DMTAP.reset();
  session.DMTAP = std::make_unique<TDMTAP>();
  bool fresh = false;
  std::string message;
  ASSERT_TRUE(UDMTAP::SetDataBase(session, fresh, message));
  // A damaged table does not make SetDataBase fail: Users stays closed for this run, while a
  // readable file with 11 fields and no rows takes its place on disk.
  EXPECT_FALSE(session.DMTAP->Users.active());
  ClientDataSet users("check");
  users.loadFromFile(db + "/users.xml");
  EXPECT_EQ(users.fieldCount(), 11);
  EXPECT_EQ(users.recordCount(), 0);
  int asideCount = 0;
  // rfind from position 0 compared with 0 is a prefix test, and its bool result adds 1 for a
  // matching name.
  for (const auto& e : fs::directory_iterator(db))
    asideCount += e.path().filename().string().rfind("users.xml.damaged-", 0) == 0;
  EXPECT_EQ(asideCount, 1);
}

TEST_F(PersistentTables, DuplicateKeysMakeATableDamaged) {
  UUtils::ShowMessage = [](const std::string&) {};
  ASSERT_TRUE(firstRun());
  ClientDataSet& users = session.DMTAP->Users;
  // Gives the rows the keys 1 and 2, so changing the first key to 2 must collide with the second
  // row.
  for (int i = 0; i < 2; ++i) {
    users.append();
    users.fieldByName("USERID").setAsInteger(1 + i);
    users.post();
  }
  users.first();
  users.edit();
  EXPECT_THROW(
      {
        users.fieldByName("USERID").setAsInteger(2);
        users.post();
      },
      DataSetError);
  // Drops the rejected edit, so the XML saved next holds the keys 1 and 2 again.
  users.cancel();
  std::string text = users.saveToXml();
  // Replaces the 10 characters of the first key in the text itself, because the data set refuses
  // to hold the key 2 twice.
  text.replace(text.find("USERID=\"1\""), 10, "USERID=\"2\"");
  writeFile(db + "/users.xml", text);
  // The reference users points into the module destroyed here and must not be used after this
  // line.
  session.DMTAP.reset();
  session.DMTAP = std::make_unique<TDMTAP>();
  bool fresh = false;
  std::string message;
  UDMTAP::SetDataBase(session, fresh, message);
  EXPECT_FALSE(session.DMTAP->Users.active());
  EXPECT_NE(message.find("Key violation"), std::string::npos) << message;
}

TEST_F(PersistentTables, FileRoutines) {
  EXPECT_FALSE(UDMTAP::FileIsAvailable("undefined"));
  EXPECT_FALSE(UDMTAP::FileIsAvailable(db + "/absent.txt"));
  writeFile(db + "/here.txt", "x");
  EXPECT_TRUE(UDMTAP::FileIsAvailable(db + "/here.txt"));
  // Leaves the file readable but not writable, which must be enough for FileIsAvailable to answer
  // false.
  fs::permissions(db + "/here.txt", fs::perms::owner_read);
  // Root can write despite the permission bits, so the check would fail for that user.
  if (::geteuid() != 0) {
    EXPECT_FALSE(UDMTAP::FileIsAvailable(db + "/here.txt"));
  }

  writeFile(db + "/out.txt", "old content");
  std::ifstream in;
  std::ofstream out;
  // The input file is read-only by now, which does not stop it from being opened for reading.
  EXPECT_TRUE(UDMTAP::CreateInOutTextFiles(db + "/here.txt", db + "/out.txt", in, out));
  // Closed before the file is read back; the empty content then shows that opening the output
  // discards what it held.
  out.close();
  EXPECT_EQ(readFile(db + "/out.txt"), "");
  std::ifstream in2;
  std::ofstream out2;
  EXPECT_FALSE(UDMTAP::CreateInOutTextFiles(db + "/absent.txt", db + "/out2.txt", in2, out2));
}
