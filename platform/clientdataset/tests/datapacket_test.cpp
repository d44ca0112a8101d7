#include "platform/clientdataset/datapacket.hpp"

#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/atomicfile.hpp"
#include "platform/clientdataset/clientdataset.hpp"

using namespace qv;

namespace {

// The same packet through a general XML printer: the layout and escaping
// the tools and earlier saves use, which the streamed writer must keep.
std::string printedByDocument(const std::vector<FieldDef>& fields,
                              const std::vector<std::vector<Cell>>& rows) {
  tinyxml2::XMLDocument doc;
  auto* root = doc.NewElement("DATAPACKET");
  doc.InsertEndChild(root);
  auto* list = root->InsertNewChildElement("METADATA")->InsertNewChildElement("FIELDS");
  for (const auto& f : fields) {
    auto* el = list->InsertNewChildElement("FIELD");
    el->SetAttribute("attrname", f.name.c_str());
    const char* type = f.type == FieldType::Integer   ? "i4"
                       : f.type == FieldType::Boolean ? "boolean"
                                                      : "string";
    el->SetAttribute("fieldtype", f.xmlType.empty() ? type : f.xmlType.c_str());
    if (f.size > 0) el->SetAttribute("WIDTH", f.size);
  }
  auto* data = root->InsertNewChildElement("ROWDATA");
  for (const auto& cells : rows) {
    auto* row = data->InsertNewChildElement("ROW");
    row->SetAttribute("RowState", "4");
    for (size_t i = 0; i < fields.size(); ++i) {
      if (cells[i].null) continue;
      const std::string text = fields[i].type == FieldType::Boolean
                                   ? (cells[i].number ? "TRUE" : "FALSE")
                                   : cells[i].text;
      row->SetAttribute(fields[i].name.c_str(), text.c_str());
    }
  }
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  return printer.CStr();
}

std::string streamed(const std::vector<FieldDef>& fields,
                     const std::vector<std::vector<Cell>>& rows) {
  RowStore store(fields);
  std::vector<RowStore::Slot> slots;
  for (const auto& cells : rows) slots.push_back(store.add(cells, slots.size()));
  return datapacket::write(fields, store, slots);
}

std::vector<Cell> rowOf(const std::vector<FieldDef>& fields,
                        const std::vector<const char*>& texts) {
  std::vector<Cell> cells(fields.size());
  for (size_t i = 0; i < fields.size(); ++i)
    if (texts[i]) cells[i] = datapacket::makeCell(fields[i], texts[i]);
  return cells;
}

}  // namespace

// Byte for byte what the document printer writes, for tables with and
// without columns and rows, every value kind, and texts with each byte.
TEST(DataPacket, StreamedPacketIsWhatTheDocumentPrinterWrites) {
  const std::vector<FieldDef> none;
  const std::vector<FieldDef> fields{{"SeqNo", FieldType::Integer, 0, {}},
                                     {"Filename", FieldType::String, 30, {}},
                                     {"HasError", FieldType::Boolean, 0, {}},
                                     {"Big", FieldType::Integer, 0, "i8"},
                                     {"Remark", FieldType::String, 0, "string.uni"}};
  std::string everyByte;
  for (int b = 1; b < 256; ++b) everyByte += static_cast<char>(b);
  struct Case {
    const char* label;
    const std::vector<FieldDef>* fields;
    std::vector<std::vector<const char*>> rows;
  };
  const Case cases[] = {
      {"no columns, no rows", &none, {}},
      {"no columns, two rows", &none, {{}, {}}},
      {"columns, no rows", &fields, {}},
      {"plain rows",
       &fields,
       {{"1", "CDDEUD1FRAF100001", "true", "9223372036854775807", "ok"},
        {"2", "F2", "0", "-1", ""}}},
      {"no values", &fields, {{nullptr, nullptr, nullptr, nullptr, nullptr}}},
      {"entities", &fields, {{"3", "a\"b&c'd<e>f", nullptr, nullptr, "&amp; \"\""}}},
      {"every byte", &fields, {{"4", everyByte.c_str(), "false", "0", everyByte.c_str()}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<std::vector<Cell>> rows;
    for (const auto& texts : c.rows) rows.push_back(rowOf(*c.fields, texts));
    EXPECT_EQ(streamed(*c.fields, rows), printedByDocument(*c.fields, rows));
  }
}

// A saved table reads back as it was, and the file is whole: no temporary
// file stays beside it.
TEST(DataPacket, SavedFileReadsBackAndLeavesNoTemporaryFile) {
  namespace fs = std::filesystem;
  const fs::path folder =
      fs::temp_directory_path() / ("qv_datapacket_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  ClientDataSet ds("T");
  ds.addFieldDef("Id", FieldType::Integer);
  ds.addFieldDef("Name", FieldType::String);
  ds.createDataSet();
  for (int i = 0; i < 3; ++i) {
    ds.append();
    ds.fieldByName("Id").setAsInteger(i);
    ds.fieldByName("Name").setAsString("n<" + std::to_string(i) + ">");
    ds.post();
  }
  const std::string path = (folder / "T.xml").string();
  ds.saveToFile(path);
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), ds.saveToXml());
  ClientDataSet back("B");
  back.loadFromFile(path);
  std::string read;
  for (back.first(); !back.eof(); back.next())
    read += back.fieldByName("Id").asString() + "=" + back.fieldByName("Name").asString() + ",";
  EXPECT_EQ(read, "0=n<0>,1=n<1>,2=n<2>,");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  EXPECT_THROW(ds.saveToFile((folder / "missing" / "T.xml").string()), DataSetError);
  fs::remove_all(folder);
}

// A save writes its temporary file created new: a link planted under the
// temporary name the save takes is neither written through nor put in the
// file's place, the file it points to and the file saved before are kept,
// and the next save (under another temporary name) writes the file.
TEST(PlantedLinks, ATableSaveWritesNoneThrough) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("qv_planted_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  auto contentOf = [](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  const fs::path victim = folder / "victim";
  std::ofstream(victim) << "precious";
  ClientDataSet ds("T");
  ds.addFieldDef("Id", FieldType::Integer);
  ds.createDataSet();
  const std::string path = (folder / "T.xml").string();
  ds.saveToFile(path);
  const std::string saved = contentOf(path);
  ds.append();
  ds.fieldByName("Id").setAsInteger(7);
  ds.post();

  // Temporary names beside a file differ by a count: the next one is the
  // count after this one's.
  const std::string probe = qv::tempPathFor(path);
  const std::string prefix = (folder / (".T.xml." + std::to_string(::getpid()) + ".")).string();
  ASSERT_EQ(probe.rfind(prefix, 0), 0u) << probe;
  const unsigned long count = std::stoul(probe.substr(prefix.size()));
  fs::create_symlink(victim, prefix + std::to_string(count + 1) + ".tmp");

  EXPECT_THROW(ds.saveToFile(path), DataSetError);
  EXPECT_EQ(contentOf(victim), "precious");
  EXPECT_FALSE(fs::is_symlink(path));
  EXPECT_EQ(contentOf(path), saved);
  ds.saveToFile(path);
  EXPECT_EQ(contentOf(path), ds.saveToXml());
  EXPECT_EQ(contentOf(victim), "precious");
  fs::remove_all(folder);
}
