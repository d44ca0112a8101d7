// Exports of the open files, the fixed-column error report, the spreadsheet
// read back by a real reader, the conversion report and the error-list filter.
#include "workbench/engine/export/exports.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "platform/process.hpp"
#include "workbench/engine/common/shared_routines.hpp"
#include "workbench/engine/common/utilities.hpp"
#include "workbench/engine/conversion/file_naming.hpp"
#include "workbench/engine/export/xlsx_workbook.hpp"
#include "workbench/engine/session/data_module.hpp"
#include "workbench/engine/session/file_lists.hpp"
#include "workbench/engine/session/files_state.hpp"
#include "workbench/engine/session/program_values.hpp"
#include "workbench/engine/session/results_state.hpp"
#include "workbench/engine/session/session.hpp"
#include "workbench/engine/testkit/recording_view.hpp"
#include "workbench/engine/testkit/testenv.hpp"

namespace qv::wb::test {
namespace {

using namespace UUtils;
namespace fs = std::filesystem;

// Reads the expected text of a report from the golden folder named at build time; the tests
// compare an export's bytes against it.
std::string golden(const std::string& name) {
  return readFile(std::string(QV_FILES_GOLDEN_DIR) + "/" + name);
}

// Everything after the first line (the date line differs per run).
std::string afterFirstLine(const std::string& text) {
  // A text with no line break has nothing after its first line, so it yields an empty string.
  size_t end = text.find('\n');
  return end == std::string::npos ? std::string() : text.substr(end + 1);
}
// With no line break, find answers npos and substr then returns the whole text.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// Gives a table the four call-event columns these tests use. The close and the two clears let the
// same table be defined again: the spreadsheet test calls this on CDSCED once for each file shown.
void defineCallEvents(ClientDataSet& t) {
  t.close();
  t.fieldDefs().clear();
  t.indexDefs().clear();
  t.addFieldDef("Status", FieldType::String, 10);
  t.addFieldDef("cedId", FieldType::Integer);
  t.addFieldDef("callType", FieldType::String, 10);
  t.addFieldDef("imsi", FieldType::String, 20);
  t.createDataSet();
}

// Appends one call event. An empty status leaves the field unset, not set to "", so the row has a
// null Status; the spreadsheet test sees that as None.
void addCallEvent(ClientDataSet& t, const std::string& status, int ced, const std::string& type,
                  const std::string& imsi) {
  t.append();
  if (!status.empty()) t.fieldByName("Status").setAsString(status);
  t.fieldByName("cedId").setAsInteger(ced);
  t.fieldByName("callType").setAsString(type);
  t.fieldByName("imsi").setAsString(imsi);
  t.post();
}

// Builds an empty validation-error table for one file. Its column order matters, since the error
// spreadsheet test expects the header row in just this order.
std::unique_ptr<ClientDataSet> errorTable() {
  auto t = std::make_unique<ClientDataSet>("CDSBERErrors");
  const char* ints[] = {"FileID",       "SeqNo",         "CEDID",
                        "AbsIndex_xml", "AbsIndex_tree", "ParentParentIndex",
                        "ParentIndex",  "FieldIndex"};
  t->addFieldDef("FileID", FieldType::Integer);
  // Wide enough for the 17-character file name that one test pads with two spaces on each side, 21
  // characters in all.
  t->addFieldDef("Filename", FieldType::String, 22);
  t->addFieldDef("SeqNo", FieldType::Integer);
  t->addFieldDef("BaseBloc", FieldType::String, 40);
  t->addFieldDef("CEDID", FieldType::Integer);
  t->addFieldDef("Parent", FieldType::String, 40);
  t->addFieldDef("Field", FieldType::String, 40);
  t->addFieldDef("ErrorCode", FieldType::String, 10);
  t->addFieldDef("SeverityCode", FieldType::String, 2);
  t->addFieldDef("ErrorDesc", FieldType::String, 512);
  (void)ints;
  t->createDataSet();
  return t;
}

// Appends one error row. The severity is not passed in but taken from the code, so a test picks
// the severity by the code it gives.
void addError(ClientDataSet& t, int fileID, const std::string& file, int seq,
              const std::string& base, int ced, const std::string& parent, const std::string& field,
              const std::string& code, const std::string& desc) {
  t.append();
  t.fieldByName("FileID").setAsInteger(fileID);
  t.fieldByName("Filename").setAsString(file);
  t.fieldByName("SeqNo").setAsInteger(seq);
  t.fieldByName("BaseBloc").setAsString(base);
  t.fieldByName("CEDID").setAsInteger(ced);
  t.fieldByName("Parent").setAsString(parent);
  t.fieldByName("Field").setAsString(field);
  t.fieldByName("ErrorCode").setAsString(code);
  // The first two letters of the code are its severity: "fe30" gives "fe", "se12" gives "se" and
  // "wa100" gives "wa". The fatal, severe and warning choices of the exports are tested through
  // these.
  t.fieldByName("SeverityCode").setAsString(code.substr(0, 2));
  t.fieldByName("ErrorDesc").setAsString(desc);
  t.post();
}

// Fixture with ten empty file slots, ten matching places for error tables, an export folder of its
// own and a list of the messages shown. File ids start at 1, so the table of file n stands at
// index n - 1. A test opens the files it needs with openFile and fills their tables through
// errors.
class ExportTest : public FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    // The session outlives a single test, so the state that an earlier one may have left is
    // replaced before anything is opened.
    session.files = FilesState{};
    session.results.CEDListNodeName = "callEventDetails";
    fs::create_directories(session.values.workspace);
    out = dataFolder + "/export";
    fs::create_directories(out);
    messages.clear();
    // The hook captures this fixture, so TearDown has to unset it: a message shown after the
    // fixture is gone would write into a destroyed vector.
    UUtils::ShowMessage = [this](const std::string& m) { messages.push_back(m); };
    resetFileSlots(session, 10);
    // Clearing before the resize drops old tables as well; a resize alone would keep those already
    // in the first ten places.
    session.ErrorDatasets.clear();
    session.ErrorDatasets.resize(10);
  }
  void TearDown() override {
    session.fileLists = FileLists{};
    session.ErrorDatasets.clear();
    UUtils::ShowMessage = nullptr;
    FoundationTest::TearDown();
  }
  // Puts a file into its slot and gives it a new, empty error table. The id must lie between 1 and
  // 10, the size set up for both lists.
  void openFile(int id, const std::string& name) {
    *fileSlot(session, id) = FileSlot{id, name};
    session.ErrorDatasets[id - 1] = errorTable();
  }
  // Only for a file opened with openFile: the other places hold no table, and this dereferences
  // without a check.
  ClientDataSet& errors(int id) { return *session.ErrorDatasets[id - 1]; }

  std::string out;
  std::vector<std::string> messages;
};

TEST(ExportPaths, ByKindAndFormat) {
  // Each row holds kind, format, folder, file name and expected path. The name is cut at its first
  // dot, so "A.B.C" gives "A"; an error list adds "_ERR". Text gets ".txt", while a spreadsheet
  // path stays without an extension because the workbook writer appends it. A folder that ends in
  // a slash gets no second one, and an empty folder or name gives an empty path.
  const char* const cases[][5] = {
      {"ERROR_LIST", "TEXT", "/out", "A.B.C", "/out/A_ERR.txt"},
      {"ERROR_LIST", "EXCEL", "/out", "A.B.C", "/out/A_ERR"},
      {"CED_LIST", "TEXT", "/out", "A.B.C", "/out/A.txt"},
      {"CED_LIST", "EXCEL", "/out", "A.B.C", "/out/A"},
      {"ERROR_LIST", "TEXT", "/out/", "CDAAAAABBBBB00001", "/out/CDAAAAABBBBB00001_ERR.txt"},
      {"ERROR_LIST", "TEXT", "", "A", ""},
      {"ERROR_LIST", "TEXT", "/out", "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetExportFilePath(c[0], exportFormatOf(c[1]), c[2], c[3]), c[4]) << c[3];

  // Without a file name the dialog starts with a mask in the folder, for text "*.txt".
  EXPECT_EQ(SetupSaveDialogFilter(ExportFormat::Text, "/out", "").fileName, "/out/*.txt");
  EXPECT_EQ(SetupSaveDialogFilter(ExportFormat::Text, "/out", "").filter,
            "Text files (*.txt)|*.txt");
  EXPECT_EQ(SetupSaveDialogFilter(ExportFormat::Xml, "/out", "a.xml").fileName, "/out/a.xml");
  // A spreadsheet without a name starts with the bare folder and no mask, unlike text and BER.
  EXPECT_EQ(SetupSaveDialogFilter(ExportFormat::Excel, "/out", "").fileName, "/out");
  EXPECT_EQ(SetupSaveDialogFilter(ExportFormat::Excel, "/out", "a").filter,
            "(*.xlsx,*.xls)|*.xlsx|*.xls");
  EXPECT_EQ(SetupSaveDialogFilter(ExportFormat::Ber, "/out", "").fileName, "/out/*");
}

// The format texts the dialogs show and the parameter file keeps read back
// to their format and are written again as they stood; any other text names
// no format, so an export of it writes nothing.
TEST(ExportFormats, Texts) {
  const std::pair<const char*, ExportFormat> formats[] = {
      {"BER", ExportFormat::Ber},
      {"TEXT", ExportFormat::Text},
      {"XML", ExportFormat::Xml},
      {"EXCEL", ExportFormat::Excel},
  };
  for (const auto& [text, format] : formats) {
    EXPECT_EQ(exportFormatOf(text), format) << text;
    // EXPECT_STREQ compares the characters; comparing the two const char* values directly would
    // compare addresses.
    EXPECT_STREQ(textOf(format), text);
  }
  // The match is exact: lower or mixed case, a leading space and a file extension in place of the
  // format's name all give Unknown.
  for (const char* notAFormat : {"", "ber", "Text", " XML", "XLSX", "TAP"})
    EXPECT_EQ(exportFormatOf(notAFormat), ExportFormat::Unknown) << '"' << notAFormat << '"';
  EXPECT_STREQ(textOf(ExportFormat::Unknown), "");
}

TEST_F(ExportTest, CallEventTextFilesEachHoldTheirOwnEvents) {
  ClientDataSet page("page");
  defineCallEvents(page);
  addCallEvent(page, "", 1, "MOC", "  208011234567890");
  addCallEvent(page, " se ", 2, "GPRS", "208019999999999");
  // The text export finds a file's events by this name in the workspace, the same "_CED.xml" name
  // under which the page loading saves them. No file is opened in the session here, so the saved
  // table is the only source of the rows.
  page.saveToFile(session.values.workspace + "CDAAAAABBBBB00001_CED.xml");

  const std::vector<GridFile> files = {
      {1, "CDAAAAABBBBB00001"},
      {2, "CDAAAAABBBBB00002"},  // a notification: no call-event table
      {3, "../outside"},         // never joined into a path
  };
  std::string last;
  bool done = false;
  RunSaveFile(session, files, ExportFormat::Text, {}, out, false, false, last, done);
  EXPECT_TRUE(done);
  // The text export answers the bare file name, whereas the spreadsheet export answers the full
  // path. The third file is left out, so the second is the last one written.
  EXPECT_EQ(last, "CDAAAAABBBBB00002.txt");
  EXPECT_EQ(readFile(out + "/CDAAAAABBBBB00001.txt"), golden("ced_list_with_events.txt"));
  // Not the rows of the file before it.
  EXPECT_EQ(readFile(out + "/CDAAAAABBBBB00002.txt"), golden("ced_list_without_events.txt"));
  // The export folder is dataFolder/export, so "../outside" joined to it would have landed here,
  // one level up.
  EXPECT_FALSE(fs::exists(dataFolder + "/outside.txt"));
}

TEST_F(ExportTest, FixedColumnErrorReports) {
  openFile(1, "CDAAAAABBBBB00001");
  openFile(2, "A.B.C");
  addError(errors(1), 1, "CDAAAAABBBBB00001", 1, "batchControlInfo", -1, "transferBatch", "sender",
           "fe30", "Mandatory item Sender missing within group.");
  // Spaces around the file name must not change the report, which is compared with the golden text
  // below.
  addError(errors(1), 1, "  CDAAAAABBBBB00001  ", 2, "mobileOriginatedCall", 7,
           "basicCallInformation", "chargeableSubscriberIdentificationValue", "se12",
           "Value out of range.");
  addError(errors(1), 1, "CDAAAAABBBBB00001", 3, "auditControlInfo", -1, "transferBatch",
           "totalCharge", "wa100", "Total charge differs.");
  addError(errors(2), 2, "A.B.C", 1, "notification", -1, "DataInterChange", "recipient", "fe31",
           "Mandatory item Recipient missing within group.");

  std::string path;
  int rows = 0;
  // File id 0 with currentFileOnly false takes all open files; the three flags ask for fatal and
  // severe errors without warnings.
  bool done = ExportTextErrorList(session, 0, ExportFormat::Text, out, path, true, true, false,
                                  rows, false);
  EXPECT_TRUE(done);
  // Two rows from the first file (fe30 and se12) and one from the second (fe31) make 3; wa100 is
  // dropped. The count therefore runs across files, while the path is that of the last report.
  EXPECT_EQ(rows, 3);  // the warning is not chosen
  EXPECT_EQ(path, out + "/A_ERR.txt");
  EXPECT_EQ(messages, std::vector<std::string>{"Data export completed."});

  for (const char* report : {"CDAAAAABBBBB00001_ERR.txt", "A_ERR.txt"}) {
    SCOPED_TRACE(report);
    std::string text = readFile(out + "/" + report);
    // The date line changes with each run, so only its shape is checked: a date as yyyy/mm/dd, a
    // space and some further text. The remaining lines must equal the golden report.
    EXPECT_TRUE(std::regex_match(firstLine(text), std::regex(R"(\d{4}/\d{2}/\d{2} .+)")))
        << firstLine(text);
    EXPECT_EQ(afterFirstLine(text), afterFirstLine(golden(report)));
  }
  // Without a view the error lists show all their rows again.
  EXPECT_FALSE(errors(1).filtered());

  // The current file only, with the view's own choices applied afterwards.
  struct ErrorView : RecordingView {
    std::vector<std::string> chosen;
    std::vector<int> reapplied;
    // Stands in for the window's own filtering. It notes the file and the severities asked for,
    // "1w" for warnings of file 1, and then switches the filter off instead of applying one.
    // Answering true tells the export that the view has done the filtering.
    bool filterErrors(int id, bool f, bool s, bool w) override {
      chosen.push_back(std::to_string(id) + (f ? "f" : "") + (s ? "s" : "") + (w ? "w" : ""));
      session.ErrorDatasets[id - 1]->setFiltered(false);
      return true;
    }
    // Notes that the export hands the error list back, so that the view can put its own choices on
    // it again.
    bool applyErrorViewChoices(int id) override {
      reapplied.push_back(id);
      return true;
    }
  } view;
  const std::vector<std::string>& chosen = view.chosen;
  const std::vector<int>& reapplied = view.reapplied;
  // Emptied so that the checks below speak of this run alone; A_ERR.txt from the first export
  // would otherwise still be there.
  fs::remove_all(out);
  fs::create_directories(out);
  done = ExportTextErrorList(session, 1, ExportFormat::Text, out, path, false, false, true, rows,
                             true);
  EXPECT_TRUE(done);
  // All three rows of file 1 are written although only warnings were asked for, because the view
  // above left the list unfiltered. This shows that with a view the export relies on the view's
  // filter and sets none itself.
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(chosen, std::vector<std::string>{"1w"});
  EXPECT_EQ(reapplied, std::vector<int>{1});
  EXPECT_TRUE(fs::exists(out + "/CDAAAAABBBBB00001_ERR.txt"));
  EXPECT_FALSE(fs::exists(out + "/A_ERR.txt"));
}

// With no file open there are no rows: the export answers false, shows its message and leaves no
// empty report in the folder.
TEST_F(ExportTest, NothingToExport) {
  std::string path;
  int rows = 0;
  EXPECT_FALSE(ExportTextErrorList(session, 0, ExportFormat::Text, out, path, true, true, true,
                                   rows, false));
  EXPECT_EQ(messages, std::vector<std::string>{"No records exported !"});
  EXPECT_TRUE(fs::is_empty(out));
}

// Reads every cell of the first sheet with openpyxl: one line per row,
// cells joined by tabs, each as Python's repr of the value.
std::string readXlsx(const std::string& path) {
  // repr keeps the cell types apart: the number 1 prints as 1, the text as '1' and an empty cell
  // as None. The expected strings in the tests depend on this.
  std::string script = R"(import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
for row in ws.iter_rows(values_only=True):
    print("\t".join(repr(v) for v in row))
)";
  // The script and its output are written next to the workbook, under its full name plus an
  // extension, so two workbooks in one folder do not share them.
  std::string py = path + ".py", txt = path + ".cells";
  writeFile(py, script);
  int rc = spawnWait({QV_PYTHON3, py, path}, txt);
  // An EXPECT and not an ASSERT, as googletest's fatal assertions can only be used in functions
  // that return void. After a failure the function still returns whatever output there is.
  EXPECT_EQ(rc, 0) << "openpyxl could not read " << path;
  return readFile(txt);
}

// False when no interpreter is configured or when importing openpyxl fails; the spreadsheet tests
// are then skipped and do not fail.
bool haveOpenpyxl() {
  if (std::string(QV_PYTHON3).empty()) return false;
  return spawnWait({QV_PYTHON3, "-c", "import openpyxl"}, "/dev/null") == 0;
}

TEST_F(ExportTest, CallEventSpreadsheetReadBack) {
  if (!haveOpenpyxl()) GTEST_SKIP() << "python3-openpyxl is not installed (scripts/setup)";
  // The window shows each file in turn: its call events stand in CDSCED.
  struct DisplayingView : RecordingView {
    DisplayingView() {
      // Does what the window does when the export shows a file: it refills the shared CDSCED
      // table. The first imsi depends on the name ("111" for A.B.C), so a workbook written before
      // its file was shown, or from the previous file's rows, would fail the comparison below.
      hear(&SessionEvents::showLoadedFile, [this](const std::string& name) {
        shown.push_back(name);
        ClientDataSet& ced = session.DMTAP->CDSCED;
        defineCallEvents(ced);
        addCallEvent(ced, "", 1, "MOC", name == "A.B.C" ? "111" : "208011234567890");
        addCallEvent(ced, "se", 2, "GPRS", "208019999999999");
      });
    }
    std::vector<std::string> shown;
  } view;
  const std::vector<std::string>& shown = view.shown;
  const std::vector<GridFile> files = {{1, "CDAAAAABBBBB00001"}, {2, "A.B.C"}};
  std::string last;
  bool done = false;
  RunSaveFile(session, files, ExportFormat::Excel, {}, out, false, false, last, done);
  EXPECT_TRUE(done);
  // The files must be shown one by one in list order, since they all pass through the same table.
  EXPECT_EQ(shown, (std::vector<std::string>{"CDAAAAABBBBB00001", "A.B.C"}));
  EXPECT_EQ(last, out + "/A.xlsx");
  // The unset Status comes back as None. cedId is a number, while the imsi, being a string field,
  // stays text in spite of its digits.
  EXPECT_EQ(readXlsx(out + "/CDAAAAABBBBB00001.xlsx"),
            "'Status'\t'cedId'\t'callType'\t'imsi'\n"
            "None\t1\t'MOC'\t'208011234567890'\n"
            "'se'\t2\t'GPRS'\t'208019999999999'\n");
  EXPECT_EQ(readXlsx(out + "/A.xlsx"),
            "'Status'\t'cedId'\t'callType'\t'imsi'\n"
            "None\t1\t'MOC'\t'111'\n"
            "'se'\t2\t'GPRS'\t'208019999999999'\n");
  EXPECT_TRUE(messages.empty());
}

// A spreadsheet number is a double: a data volume is written as a number up
// to 2^53, which it holds exactly, and as its digits beyond.
TEST_F(ExportTest, WideIntegersReachTheSpreadsheetWhole) {
  if (!haveOpenpyxl()) GTEST_SKIP() << "python3-openpyxl is not installed (scripts/setup)";
  ClientDataSet page("CDSCED");
  page.addFieldDef("dataVolumeOutgoing", FieldType::Integer);
  page.createDataSet();
  // The values step over the limits: 2200000000 is beyond 32 bits, 9007199254740992 is 2^53 and
  // the last one written as a number, and one more on either side of zero becomes text.
  // 18446744073709551616 is 2^64, which does not fit into 64 bits at all and must still come out
  // digit for digit.
  for (const char* v : {"2200000000", "9007199254740992", "9007199254740993", "-9007199254740993",
                        "18446744073709551616"}) {
    page.append();
    // Set as text so that even the value beyond 64 bits reaches the field unchanged.
    page.fields(0).setAsString(v);
    page.post();
  }
  std::string error;
  const std::string path = files::writeDataSetXlsx(out + "/wide", page, error);
  ASSERT_EQ(path, out + "/wide.xlsx") << error;
  EXPECT_EQ(readXlsx(path),
            "'dataVolumeOutgoing'\n2200000000\n9007199254740992\n'9007199254740993'\n"
            "'-9007199254740993'\n'18446744073709551616'\n");
}

TEST_F(ExportTest, ErrorSpreadsheetReadBack) {
  if (!haveOpenpyxl()) GTEST_SKIP() << "python3-openpyxl is not installed (scripts/setup)";
  openFile(1, "CDAAAAABBBBB00001");
  addError(errors(1), 1, "CDAAAAABBBBB00001", 1, "batchControlInfo", -1, "transferBatch", "sender",
           "fe30", "Mandatory item Sender missing within group.");
  addError(errors(1), 1, "CDAAAAABBBBB00001", 2, "auditControlInfo", -1, "transferBatch",
           "totalCharge", "wa100", "Total charge differs.");
  std::string path;
  // Only fatal errors are asked for, so the fe30 row is written and the wa100 row is not.
  EXPECT_TRUE(ExportToExcel(session, 1, ExportFormat::Excel, out, path, true, false, false, true));
  // The path comes back without an extension, although the file on disk has ".xlsx"; a caller that
  // wants to open it must add that.
  EXPECT_EQ(path, out + "/CDAAAAABBBBB00001_ERR");
  // The export also points the session's error data source at the table of the exported file.
  EXPECT_EQ(session.DMTAP->DSBERFileErrors.DataSet, &errors(1));
  EXPECT_EQ(readXlsx(path + ".xlsx"),
            "'FileID'\t'Filename'\t'SeqNo'\t'BaseBloc'\t'CEDID'\t'Parent'\t'Field'\t'ErrorCode'\t"
            "'SeverityCode'\t'ErrorDesc'\n"
            "1\t'CDAAAAABBBBB00001'\t1\t'batchControlInfo'\t-1\t'transferBatch'\t'sender'\t'fe30'\t"
            "'fe'\t'Mandatory item Sender missing within group.'\n");
}

TEST_F(ExportTest, DecodedDocumentsAsXml) {
  openFile(1, "CDAAAAABBBBB00001");
  // Decoded documents are kept by file id like the error tables, so index 0 belongs to file 1 and
  // index 1 stays empty for file 2.
  session.BERXMLFiles.clear();
  session.BERXMLFiles.resize(10);
  auto doc = std::make_shared<XmlDocument>();
  ASSERT_TRUE(doc->loadFromText("<DataInterChange><transferBatch/></DataInterChange>"));
  session.BERXMLFiles[0] = doc;
  const std::vector<GridFile> files = {
      {1, "CDAAAAABBBBB00001"}, {2, "CDAAAAABBBBB00002"},  // no document: the loop ends there
  };
  std::string last;
  bool done = false;
  RecordingView view;
  RunSaveFile(session, files, ExportFormat::Xml, {}, out, false, false, last, done);
  EXPECT_TRUE(done);
  // The view hears enableSave exactly once during the export, with false.
  EXPECT_EQ(view.argsOf("enableSave"), std::vector<std::string>{"false"});
  EXPECT_EQ(last, "CDAAAAABBBBB00001.xml");
  // Looks for the element alone, so the check does not depend on the declaration or the layout of
  // the written XML.
  EXPECT_NE(readFile(out + "/CDAAAAABBBBB00001.xml").find("<transferBatch/>"), std::string::npos);
  EXPECT_FALSE(fs::exists(out + "/CDAAAAABBBBB00002.xml"));
  // The fixture's TearDown does not clear the documents, so the test does it itself.
  session.BERXMLFiles.clear();
}

TEST_F(ExportTest, ConversionReportAndMapping) {
  ClientDataSet& list = session.DMTAP->FileConversionMap;
  UDMTAP::DefineDataSetStructure(session, list);
  // The path is given without an extension and the report adds ".txt". With no conversions the
  // report still has its heading, which the golden file holds.
  ConvertResultExportToText(session, out + "/report");
  std::string empty = readFile(out + "/report.txt");
  EXPECT_EQ(afterFirstLine(empty), afterFirstLine(golden("conversion_report_empty.txt")));
  // rfind with position 0 can match only at the very start, so this tests for a prefix; the date
  // after it is not compared.
  EXPECT_EQ(firstLine(empty).rfind("File Conversion Report    Date: ", 0), 0u);

  // Adds one conversion; an empty status leaves the field unset, as for a file not converted yet.
  auto add = [&](int id, const std::string& src, const std::string& dest,
                 const std::string& status) {
    list.append();
    list.fieldByName("FileID").setAsInteger(id);
    list.fieldByName("SrcFileType").setAsString("TAP");
    list.fieldByName("SrcFilename").setAsString(src);
    list.fieldByName("DestFileType").setAsString("RAP");
    list.fieldByName("DestFilename").setAsString(dest);
    if (!status.empty()) list.fieldByName("Status").setAsString(status);
    list.post();
  };
  add(1, "CDAAAAABBBBB00001", "RCBBBBBAAAAA00001", "Converted");
  add(2, "CDAAAAABBBBB00002", "RCBBBBBAAAAA00002", "");
  // Writes to the same path as before, so the report of the empty list must be replaced and not
  // added to.
  ConvertResultExportToText(session, out + "/report");
  EXPECT_EQ(afterFirstLine(readFile(out + "/report.txt")),
            afterFirstLine(golden("conversion_report.txt")));

  // One "source,destination" line per row whatever its status: the second file has none and is
  // listed all the same.
  EXPECT_TRUE(SaveMapping(session, out + "/map.txt"));
  EXPECT_EQ(readFile(out + "/map.txt"),
            "CDAAAAABBBBB00001,RCBBBBBAAAAA00001\nCDAAAAABBBBB00002,RCBBBBBAAAAA00002\n");
  // Reads the file back with the routines that look up a destination name, which proves that both
  // sides agree on the format.
  std::vector<std::string> lines = readMappingLines(out + "/map.txt");
  EXPECT_EQ(getFilenameFromMapFile(lines, "CDAAAAABBBBB00002"), "RCBBBBBAAAAA00002");
}

TEST_F(ExportTest, ErrorListFilterFollowsTheSelectedNode) {
  openFile(1, "CDAAAAABBBBB00001");
  ClientDataSet& e = errors(1);
  addError(e, 1, "F", 1, "batchControlInfo", -1, "transferBatch", "sender", "fe30", "d");
  addError(e, 1, "F", 2, "mobileOriginatedCall", 7, "basicCallInformation",
           "callEventStartTimeStamp", "se1", "d");
  addError(e, 1, "F", 3, "mobileOriginatedCall", 7, "mobileOriginatedCall", "basicCallInformation",
           "se2", "d");
  addError(e, 1, "F", 4, "gprsCall", 8, "gprsBasicCallInformation", "chargingId", "se3", "d");
  RecordingView view;
  // A selected node, the call event it belongs to (-1 for none), the rows that should remain and
  // whether the list counts as unfiltered. The nodes at the top keep all four rows whatever the
  // event number, as "transferBatch" with 3 shows. "callEventDetails" with -1 leaves the rows that
  // have an event (7, 7 and 8), and "chargingId" with 7 finds nothing because its error belongs to
  // event 8.
  struct Case {
    const char* node;
    int ced;
    int rows;
    bool unfiltered;
  } cases[] = {
      {"", -1, 4, true},
      {"DataInterChange", -1, 4, true},
      {"transferBatch", 3, 4, true},
      {"callEventDetails", -1, 3, false},  // the call-event errors only
      {"callEventDetails", 7, 2, false},
      {"sender", -1, 1, false},
      {"batchControlInfo", -1, 1, false},
      {"basicCallInformation", 7, 2, false},  // as field or as parent
      {"chargingId", 7, 0, false},
      {"it's", -1, 0, false},  // a quote in a node name stays a value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.node) + " " + std::to_string(c.ced));
    setErrorListFilter(session, 1, c.node, c.ced);
    // recordCount follows the filter, so it gives the rows still shown and not the four stored
    // ones.
    EXPECT_EQ(e.recordCount(), c.rows);
    EXPECT_EQ(session.files.ErrorListUnfiltered, c.unfiltered);
    // One view records all the cases, so only its latest call belongs to this one.
    EXPECT_EQ(view.argsOf("showNodeErrorCount").back(), "Error Count : " + std::to_string(c.rows));
  }
}

TEST_F(ExportTest, RowTexts) {
  ClientDataSet t("t");
  defineCallEvents(t);
  // A status of blanks only is treated as none and written as "ok", padded to the column's width.
  addCallEvent(t, "   ", 3, "MOC", "x");
  EXPECT_EQ(GetDataSetFieldsNameStr(t), "Status | cedId | callType | imsi");
  // The record text is taken from the current row, so the cursor is put on it first.
  t.first();
  EXPECT_EQ(GetDataSetRecordStr(t), "ok        | 3 | MOC | x");
}

}  // namespace
}  // namespace qv::wb::test
