// The row-by-row read of a DATAPACKET file gives what the document reader
// gives: the same columns and rows, or the same refusal.
#include "workbench/engine/datasets/packet_stream.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/clientdataset/clientdataset.hpp"

namespace qv::wb::test {
namespace {

namespace fs = std::filesystem;

// ErrorDesc is only 12 wide so that a case below can go beyond the width.
const char kColumns[] =
    "<METADATA><FIELDS><FIELD attrname=\"FileID\" fieldtype=\"i4\"/>"
    "<FIELD attrname=\"Field\" fieldtype=\"string\" WIDTH=\"40\"/>"
    "<FIELD attrname=\"ErrorDesc\" fieldtype=\"string\" WIDTH=\"12\"/></FIELDS></METADATA>";

// Puts rows into a complete document with the three columns. The columns come before the rows, as
// the stream needs them to place the values.
std::string packet(const std::string& rows) {
  return std::string("<DATAPACKET Version=\"2.0\">") + kColumns + "<ROWDATA>" + rows +
         "</ROWDATA></DATAPACKET>";
}

// Writes a text to a temporary file and reads it in two ways, through the document reader and
// through loadPacketFile, so that the results can be compared.
class PacketStreamTest : public ::testing::Test {
 protected:
  // The process number in the name keeps test programs that run at the same time from writing to
  // each other's file.
  fs::path path =
      fs::temp_directory_path() / ("qv_packet_stream_" + std::to_string(::getpid()) + ".xml");
  void TearDown() override { fs::remove(path); }

  // The stream is a temporary that is closed at the end of the statement, so the text is on disk
  // before it is read. Binary mode keeps line ends as given, which the carriage return case relies
  // on.
  void write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

  // The table as text (columns, then rows), or the refusal's message.
  struct Outcome {
    // Without a value the read was refused, and error then holds the reason.
    std::optional<std::string> table;
    std::string error;
  };
  // Lists name, type and size of each column in front of the XML, so a difference in the columns
  // shows directly.
  static std::string describe(ClientDataSet& ds) {
    std::string out;
    for (const FieldDef& f : ds.columns())
      out += f.name + ":" + f.xmlType + ":" + std::to_string(f.size) + ";";
    return out + "\n" + ds.saveToXml();
  }
  // Drives the stream by itself, without the document reader to fall back on. Any step other than
  // End makes it false, which tells whether loadPacketFile could do the whole read row by row.
  bool readsToItsEnd() {
    PacketStream stream(path.string());
    std::vector<std::string> values;
    std::vector<bool> present;
    // Starts as Row so that the loop makes its first call.
    PacketStream::Step step = PacketStream::Step::Row;
    while (step == PacketStream::Step::Row) step = stream.nextRow(values, present);
    return step == PacketStream::Step::End;
  }
  // Sets the standard: whatever this gives, table or message, the other way must give too.
  Outcome byDocument() {
    ClientDataSet ds("ERRORLIST");
    try {
      ds.loadFromFile(path.string());
      return {describe(ds), {}};
    } catch (const DataSetError& e) {
      return {std::nullopt, e.what()};
    }
  }
  // The caller can have the progress calls counted; this shows which way was taken, which the
  // resulting table does not.
  Outcome byStream(int* progressCalls = nullptr) {
    ClientDataSet ds("ERRORLIST");
    try {
      loadPacketFile(ds, path.string(), [&](int) {
        if (progressCalls) ++*progressCalls;
      });
      return {describe(ds), {}};
    } catch (const DataSetError& e) {
      return {std::nullopt, e.what()};
    }
  }
};

// Each text is checked twice: whether the stream alone gets to its end, and whether both ways
// agree. A text marked false may still load, as long as the document reader accepts it.
TEST_F(PacketStreamTest, GivesWhatTheDocumentReaderGives) {
  const struct {
    const char* what;
    bool streamed;  // read to its end by the stream (the rest go to the document reader)
    std::string text;
  } cases[] = {
      {"plain rows", true,
       packet("<ROW RowState=\"4\" FileID=\"1\" Field=\"sender\" ErrorDesc=\"x\"/>"
              "<ROW RowState=\"4\" FileID=\"2\" Field=\"recipient\"/>")},
      {"references", true,
       packet("<ROW FileID=\"1\" Field=\"a&amp;b&lt;c&gt;d&quot;e&apos;f\" "
              "ErrorDesc=\"&#65;&#x42;&#xe9;\"/>")},
      {"single quotes, spaces, a > in a value", true,
       packet("<ROW  FileID = '3'\n Field='say \"a>b\"'   />")},
      {"a declaration and comments", true,
       "<?xml version=\"1.0\"?>\n<!-- made by a tool -->" +
           packet("<!-- a > b --><ROW FileID=\"1\"/><!---->") + "\n<!-- end -->\n"},
      {"attributes that are no column, columns in another order", true,
       packet("<ROW ErrorDesc=\"d\" Other=\"z\" FileID=\"4\" RowState=\"4\"/>")},
      {"a row with children and an end tag", true,
       packet("<ROW FileID=\"5\"><X a=\"1\"/></ROW><ROW FileID=\"6\"></ROW>")},
      {"an empty value", true, packet("<ROW FileID=\"\" Field=\"\"/>")},
      {"no rows", true, packet("")},
      {"the tools' empty list", true, "<DATAPACKET/>"},
      {"no ROWDATA", true, std::string("<DATAPACKET>") + kColumns + "</DATAPACKET>"},
      {"a second METADATA and ROWDATA are not read", true,
       std::string("<DATAPACKET>") + kColumns +
           "<ROWDATA><ROW FileID=\"7\" Field=\"f\"/></ROWDATA>" +
           "<METADATA><FIELDS><FIELD attrname=\"Other\"/></FIELDS></METADATA><ROWDATA><ROW "
           "FileID=\"9\"/>"
           "</ROWDATA></DATAPACKET>"},
      {"a value longer than its width", true,
       packet("<ROW FileID=\"1\" ErrorDesc=\"far longer than twelve\"/>")},
      {"an integer beyond 32 bits", true, packet("<ROW FileID=\"8589934592\"/>")},
      {"a carriage return in a value", false, packet("<ROW FileID=\"1\" Field=\"a\r\nb\rc\"/>")},
      {"an unknown reference", false, packet("<ROW FileID=\"1\" Field=\"a&nbsp;b\"/>")},
      {"a row before the columns", false,
       "<DATAPACKET><ROWDATA><ROW FileID=\"1\"/></ROWDATA>" + std::string(kColumns) +
           "</DATAPACKET>"},
      {"text between the elements", false, packet("<ROW FileID=\"1\"/>text")},
      {"cut short", false, packet("<ROW FileID=\"1\"/>").substr(0, 200)},
      {"a wrong root", false, "<PACKET><ROWDATA/></PACKET>"},
      {"an integer column holding text", true, packet("<ROW FileID=\"one\"/>")},
      {"a name written twice", false, packet("<ROW FileID=\"1\" FileID=\"2\"/>")},
      {"two fields of one name", false,
       "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\"/><FIELD "
       "attrname=\"a\"/></FIELDS></METADATA></DATAPACKET>"},
      {"a FIELD without its name", false,
       "<DATAPACKET><METADATA><FIELDS><FIELD fieldtype=\"i4\"/></FIELDS></METADATA></DATAPACKET>"},
      {"mismatched end tags", false, packet("<ROW FileID=\"1\"></ROWS>")},
      {"a CDATA section", false, packet("<ROW FileID=\"1\"><![CDATA[x]]></ROW>")},
  };
  for (const auto& c : cases) {
    write(c.text);
    // Keeps the split between the two readers fixed. Without it, a stream that gave up on every
    // file would still pass, since the document reader would give the right result.
    EXPECT_EQ(readsToItsEnd(), c.streamed) << c.what;
    const Outcome document = byDocument();
    const Outcome stream = byStream();
    EXPECT_EQ(stream.table.has_value(), document.table.has_value())
        << c.what << ": " << document.error;
    // Two tables are compared as text. When both reads were refused, the messages must be the
    // same, so a user sees the same error either way.
    if (stream.table && document.table) EXPECT_EQ(*stream.table, *document.table) << c.what;
    else EXPECT_EQ(stream.error, document.error) << c.what;
  }
}

// A list of tens of thousands of rows, larger than a block of the read: the
// rows cross the blocks' edges, and the progress counts them as they come.
TEST_F(PacketStreamTest, ReadsALargeListRowByRow) {
  std::string rows;
  // The trailing spaces grow from 0 to 299 and start over, so rows differ in length and the edges
  // of the blocks fall at changing places within them. Each row also holds a reference, which can
  // then be cut by an edge.
  for (int i = 0; i < 30000; ++i)
    rows += "<ROW RowState=\"4\" FileID=\"" + std::to_string(i) +
            "\" Field=\"callEventDetails&amp;" + std::to_string(i % 97) + "\" ErrorDesc=\"e" +
            std::to_string(i % 7) + "\"/>\n" + std::string(i % 300, ' ');
  write(packet(rows));
  int progressCalls = 0;
  const Outcome stream = byStream(&progressCalls);
  const Outcome document = byDocument();
  ASSERT_TRUE(stream.table && document.table);
  EXPECT_EQ(*stream.table, *document.table);
  // The division is on whole numbers and gives 3: one call after each full 8192 rows, at 8192,
  // 16384 and 24576. The last 5424 rows bring no call.
  EXPECT_EQ(progressCalls, 30000 / 8192) << "read by the stream, not by the document reader";
}

// A reload reads into the dataset the views hold: it comes back unfiltered
// with the new rows, or, when the file cannot be read, with its old rows.
TEST_F(PacketStreamTest, ReloadKeepsTheDatasetAndItsRowsOnFailure) {
  // The filter and the sort order are set on purpose before the reload, so that it has something
  // to clear.
  write(packet("<ROW FileID=\"1\" Field=\"a\"/><ROW FileID=\"2\" Field=\"b\"/>"));
  ClientDataSet shown("ERRORLIST");
  loadPacketFile(shown, path.string());
  shown.setFilter("Field = 'b'");
  shown.setFiltered(true);
  shown.setIndexFieldNames("Field");
  ASSERT_EQ(shown.recordCount(), 1);

  // Sorted by Field, the row with FileID 5 and the value "a" would come first. Getting 3 shows
  // that the old sort order is gone as well as the filter.
  write(
      packet("<ROW FileID=\"3\" Field=\"c\"/><ROW FileID=\"4\" Field=\"b\"/><ROW FileID=\"5\" "
             "Field=\"a\"/>"));
  loadPacketFile(shown, path.string());
  EXPECT_FALSE(shown.filtered());
  EXPECT_EQ(shown.recordCount(), 3);
  EXPECT_EQ(shown.fieldByName("FileID").asInteger(), 3) << "first row, in the file's order";

  // After 150 characters the text breaks off inside the third FIELD, so not even the columns are
  // complete. The read throws, and the three rows of the reload before must still be there.
  write(packet("<ROW FileID=\"6\"/>").substr(0, 150));
  EXPECT_THROW(loadPacketFile(shown, path.string()), DataSetError);
  EXPECT_EQ(shown.recordCount(), 3);
}

}  // namespace
}  // namespace qv::wb::test
