/*
 * Reads a workbook's zip package and writes it back with the changed sheets replaced. Reading
 * follows relationships from the package root to the workbook part, and from there to the
 * worksheets and shared strings. The result is immutable and shared: a file with the same bytes as
 * the one read last reuses it. Each workbook parses its own copy of a sheet on first use, so edits
 * stay out of the shared content. Saving starts from the bytes first read and swaps in the
 * serialized XML of the sheets marked as changed.
 */
#include "platform/workbook_package.h"

#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/files.h"

namespace {

using workbook_xml::Child;
using workbook_xml::LocalName;

// Closes without writing, which suits the read-only archive held by this handle.
struct ZipDiscard {
  void operator()(zip_t* zip) const { zip_discard(zip); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipDiscard>;

// The archive over bytes; nullptr when they are not a zip archive. A read-only archive
// reads the caller's bytes. A writable one works on its own copy (libzip frees the buffer
// it started from when the archive is written) and, through keep, leaves its source alive
// after closing, holding what was written.
zip_t* OpenArchive(const std::string& bytes, int flags, zip_source_t** keep = nullptr) {
  zip_error_t error;
  zip_error_init(&error);
  const bool readOnly = (flags & ZIP_RDONLY) != 0;
  void* data = const_cast<char*>(bytes.data());
  if (!readOnly) {
    data = std::malloc(bytes.size());
    if (data == nullptr) return nullptr;
    std::memcpy(data, bytes.data(), bytes.size());
  }
  // The last flag hands the malloc buffer over to the source. Until the source exists, this
  // function still owns the buffer and must free it itself.
  zip_source_t* source = zip_source_buffer_create(data, bytes.size(), readOnly ? 0 : 1, &error);
  if (source == nullptr && !readOnly) std::free(data);
  zip_t* archive = source == nullptr ? nullptr : zip_open_from_source(source, flags, &error);
  zip_error_fini(&error);
  if (archive == nullptr) {
    // A failed open does not take over the source, so it is released here.
    if (source != nullptr) zip_source_free(source);
    return nullptr;
  }
  if (keep != nullptr) {
    // The archive drops its own reference when it closes; this extra one lets the caller read the
    // result afterwards and must be released by the caller.
    zip_source_keep(source);
    *keep = source;
  }
  return archive;
}

std::string ReadSource(zip_source_t* source) {
  std::string out;
  if (zip_source_open(source) < 0) return out;
  char buffer[65536];
  zip_int64_t n = 0;
  while ((n = zip_source_read(source, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
  zip_source_close(source);
  return out;
}

// A relationship target made into a part name: relative to the folder of the part that
// holds the relationship, or from the package root when it starts with '/'.
std::string ResolveTarget(std::string_view sourceFolder, std::string_view target) {
  // With folder "xl/", the target "../docs/./a.xml" is split into xl, .., docs, ., a.xml and gives
  // "docs/a.xml", while "/xl/b.xml" ignores the folder and gives "xl/b.xml". A ".." above the root
  // is dropped.
  std::string joined = target.starts_with('/') ? std::string(target.substr(1)) : std::string(sourceFolder) + std::string(target);
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= joined.size()) {
    // With no further slash, find gives npos and min cuts it to the length; start then passes the
    // end and the loop stops after the last piece.
    const std::size_t end = std::min(joined.find('/', start), joined.size());
    const std::string piece = joined.substr(start, end - start);
    if (piece == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!piece.empty() && piece != ".") {
      parts.push_back(piece);
    }
    start = end + 1;
  }
  std::string out;
  for (const std::string& piece : parts) out += (out.empty() ? "" : "/") + piece;
  return out;
}

// Keeps the trailing slash, so callers can append a name directly: "xl/workbook.xml" gives "xl/",
// and a name without a slash gives the empty text.
std::string FolderOf(std::string_view partName) {
  const std::size_t slash = partName.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(partName.substr(0, slash + 1));
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". The empty name gives "_rels/.rels", the
// relationships of the package itself.
std::string RelationshipsPartOf(std::string_view partName) {
  const std::size_t slash = partName.rfind('/');
  const std::string_view file = slash == std::string_view::npos ? partName : partName.substr(slash + 1);
  return FolderOf(partName) + "_rels/" + std::string(file) + ".rels";
}

struct Relationship {
  std::string type;
  std::string partName;
};

// Only the end of the type URI is compared, because the transitional and strict forms of the
// format differ in what comes before it.
bool HasType(const Relationship& rel, std::string_view suffix) { return rel.type.ends_with(suffix); }

// The value of the relationship id attribute (r:id, whatever the prefix).
std::string RelationshipId(const pugi::xml_node& node) {
  for (const pugi::xml_attribute& attr : node.attributes()) {
    const std::string_view name = attr.name();
    // The colon is required, so an attribute such as sheetId or a plain id is not taken for the
    // relationship.
    if (name.find(':') != std::string_view::npos && name.ends_with(":id")) return attr.value();
  }
  return "";
}

// Part names are matched without regard to case, as the package format prescribes.
bool HasPart(zip_t* reader, std::string_view partName) {
  return zip_name_locate(reader, std::string(partName).c_str(), ZIP_FL_NOCASE) >= 0;
}

// The content of a part; raises EOleException naming the workbook when it cannot be read.
std::string ReadPart(zip_t* reader, const std::string& path, std::string_view partName) {
  const zip_int64_t index = zip_name_locate(reader, std::string(partName).c_str(), ZIP_FL_NOCASE);
  zip_stat_t stat;
  zip_file_t* file = nullptr;
  if (index < 0 || zip_stat_index(reader, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
      (file = zip_fopen_index(reader, static_cast<zip_uint64_t>(index), 0)) == nullptr)
    throw EOleException("Workbook " + path + " has no readable part " + std::string(partName));
  std::string out;
  char buffer[65536];
  // Declared outside the loop, because its last value tells the end of the part (0) from a read
  // error (negative).
  zip_int64_t n = 0;
  while ((n = zip_fread(file, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
  zip_fclose(file);
  if (n < 0) throw EOleException("Workbook " + path + " has a damaged part " + std::string(partName));
  return out;
}

// Everything of a package file but the parsed worksheets.
std::shared_ptr<const ExcelPackageContent> ReadContent(const std::string& path, std::string bytes) {
  auto content = std::make_shared<ExcelPackageContent>();
  // The bytes move to their final place before the archive opens, since the read-only archive
  // reads them there without a copy.
  content->bytes = std::move(bytes);
  const ZipHandle reader(OpenArchive(content->bytes, ZIP_RDONLY));
  if (!reader) throw EOleException(path + " is not a workbook package");

  const auto relationships = [&](std::string_view partName) {
    std::map<std::string, Relationship> out;
    const std::string relsPart = RelationshipsPartOf(partName);
    // A part without relationships gives an empty map; the callers decide whether that is an
    // error.
    if (!HasPart(reader.get(), relsPart)) return out;
    pugi::xml_document doc;
    workbook_xml::Parse(doc, ReadPart(reader.get(), path, relsPart), relsPart);
    for (pugi::xml_node rel = doc.document_element().first_child(); rel; rel = rel.next_sibling())
      if (LocalName(rel) == "Relationship")
        out[rel.attribute("Id").value()] = {rel.attribute("Type").value(),
                                            ResolveTarget(FolderOf(partName), rel.attribute("Target").value())};
    return out;
  };

  std::string workbookPart;
  for (const auto& [id, rel] : relationships(""))
    if (HasType(rel, "/officeDocument")) workbookPart = rel.partName;
  if (workbookPart.empty() || !HasPart(reader.get(), workbookPart)) throw EOleException(path + " is not a workbook package");
  // Kept by id, because the sheet list names its parts through these ids.
  const auto workbookRels = relationships(workbookPart);
  pugi::xml_document workbookDoc;
  workbook_xml::Parse(workbookDoc, ReadPart(reader.get(), path, workbookPart), workbookPart);
  // The order of this list is the tab order. Entries that are no worksheets, such as chart sheets,
  // are skipped, so sheet numbers count worksheets alone.
  for (pugi::xml_node sheet = Child(Child(workbookDoc.document_element(), "sheets"), "sheet"); sheet;
       sheet = sheet.next_sibling()) {
    const auto rel = workbookRels.find(RelationshipId(sheet));
    if (LocalName(sheet) == "sheet" && rel != workbookRels.end() && HasType(rel->second, "/worksheet"))
      content->sheets.push_back({sheet.attribute("name").value(), rel->second.partName,
                                 ReadPart(reader.get(), path, rel->second.partName)});
  }
  for (const auto& [id, rel] : workbookRels) {
    if (!HasType(rel, "/sharedStrings")) continue;
    pugi::xml_document stringsDoc;
    workbook_xml::Parse(stringsDoc, ReadPart(reader.get(), path, rel.partName), rel.partName);
    // Cells name a shared string by its position, so each si adds one entry, even when its text is
    // empty.
    for (pugi::xml_node item = stringsDoc.document_element().first_child(); item; item = item.next_sibling())
      if (LocalName(item) == "si") content->sharedStrings.push_back(workbook_xml::StringItemText(item));
  }
  return content;
}

}  // namespace

ExcelWorkbook::Package::Package(std::string_view filePath, std::shared_ptr<const ExcelPackageContent>& lastRead)
    : path(filePath) {
  if (!files::FileExists(path)) throw EOleException("Workbook " + path + " not found");
  std::string bytes;
  try {
    bytes = files::ReadFileBytes(path);
  } catch (const EInOutError& e) {
    throw EOleException("Cannot read workbook " + path + ": " + e.what());
  }
  // The whole content is compared, not the path, so a file changed on disk is read anew. If
  // reading throws, lastRead keeps its old value; workbooks opened earlier hold their own
  // reference to the content they use.
  if (!lastRead || lastRead->bytes != bytes) lastRead = ReadContent(path, std::move(bytes));
  content = lastRead;
  // One empty slot per sheet. The vector is not resized later, and each sheet lives behind a
  // pointer, so references given out by SheetData stay valid as long as the package.
  parsed.resize(content->sheets.size());
}

// The index counts from 1. The first call for a sheet parses its XML; later calls return the same
// object with the edits made so far.
ExcelSheetData& ExcelWorkbook::Package::SheetData(int index) {
  std::unique_ptr<ExcelSheetData>& sheet = parsed.at(static_cast<std::size_t>(index - 1));
  if (!sheet) {
    const ExcelPackageContent::Sheet& info = SheetInfo(index);
    sheet = std::make_unique<ExcelSheetData>(info.xml, info.partName, content->sharedStrings);
  }
  return *sheet;
}

std::string ExcelWorkbook::Package::SavedBytes() {
  std::vector<std::pair<std::string, std::string>> changed;  // part name, new content
  // The changed flag stays set after a save. Since content still holds the bytes first read, the
  // next save has to replace the same sheets again.
  for (const std::unique_ptr<ExcelSheetData>& sheet : parsed)
    if (sheet && sheet->changed) changed.emplace_back(sheet->partName, workbook_xml::Serialize(sheet->doc));
  // Without a change the original bytes go out as they are, with no zip work.
  if (changed.empty()) return content->bytes;
  zip_source_t* target = nullptr;
  zip_t* archive = OpenArchive(content->bytes, 0, &target);
  if (archive == nullptr) throw EOleException("Workbook " + path + " cannot be rewritten");
  // Releases both the archive and the kept source before it throws, so it may be called only while
  // the archive is still open.
  const auto fail = [&](const std::string& what) {
    zip_discard(archive);
    zip_source_free(target);
    throw EOleException("Workbook " + path + ": " + what);
  };
  for (const auto& [partName, xml] : changed) {
    const zip_int64_t index = zip_name_locate(archive, partName.c_str(), ZIP_FL_NOCASE);
    // The source points into the strings of changed without copying them, so changed must live
    // until zip_close has read them.
    zip_source_t* data = zip_source_buffer(archive, xml.data(), xml.size(), 0);
    if (index < 0 || data == nullptr || zip_file_replace(archive, static_cast<zip_uint64_t>(index), data, 0) < 0) {
      // A successful replace takes over the source; after a failed one it still belongs to this
      // function.
      if (data != nullptr) zip_source_free(data);
      fail("part " + partName + " cannot be replaced");
    }
    // Rewritten parts are stored, not deflated: libzip's deflate of each small part costs
    // several times the rest of the save, and a workbook stays under 100 KB.
    if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) < 0)
      fail("part " + partName + " cannot be stored");
  }
  // A successful close frees the archive, which leaves only target to read and release. A failed
  // close keeps the archive open, so fail can still discard it.
  if (zip_close(archive) < 0) fail("the package cannot be written");
  std::string out = ReadSource(target);
  zip_source_free(target);
  return out;
}
