/*
 * Walks a GIR document once with libxml2's streaming reader and gathers what the import check
 * looks up. A stack of the open elements' names gives each element its parent and depth, and these
 * decide whether it is recorded. Callbacks, structures and unions are stored under keys reduced by
 * callbackKey, so a lookup must reduce its name in the same way. When two names reduce to one key
 * the first entry stays in the map and the key also enters the matching ambiguous set, so the map
 * alone does not show a clash.
 */
#include "GirFacts.h"

#include <libxml/xmlreader.h>

#include <cctype>
#include <memory>
#include <stdexcept>

namespace cimports {

// "Funcs_read_FieldCallback" and "FuncsReadFieldCallback" both become "funcsreadfieldcallback".
std::string callbackKey(std::string_view name) {
  std::string key;
  for (char c : name) {
    // The cast matters: std::isalnum is undefined for a negative char, which a UTF-8 byte can be.
    if (std::isalnum(static_cast<unsigned char>(c)))
      key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return key;
}

namespace {

// An absent attribute and an empty one both come back as the empty string.
std::string attribute(xmlTextReaderPtr reader, const char* name) {
  xmlChar* v = xmlTextReaderGetAttribute(reader, reinterpret_cast<const xmlChar*>(name));
  if (v == nullptr) return {};
  std::string s(reinterpret_cast<const char*>(v));
  // The reader hands out its own copy of the value, which the caller must free.
  xmlFree(v);
  return s;
}

void addCallback(GirFacts& facts, const std::string& name, CallbackOrigin origin) {
  std::string key = callbackKey(name);
  if (!facts.callbacks.emplace(key, std::move(origin)).second) facts.ambiguous.insert(key);
}

void addRecord(GirFacts& facts, const std::string& name, std::string cType) {
  std::string key = callbackKey(name);
  if (!facts.records.emplace(key, std::move(cType)).second) facts.ambiguousRecords.insert(key);
}

}  // namespace

GirFacts readGirFacts(std::string_view text) {
  std::unique_ptr<xmlTextReader, void (*)(xmlTextReaderPtr)> reader(
      xmlReaderForMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                         XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR),
      xmlFreeTextReader);
  if (!reader) throw std::runtime_error("cannot read the GIR text");
  GirFacts facts;
  // The names of the open elements, and of the record and field open.
  std::vector<std::string> open;
  std::string recordName, recordType, fieldName;
  int status;
  // The reader returns 1 for each node, 0 at the end and a negative number on an error, so the
  // status is looked at again after the loop.
  while ((status = xmlTextReaderRead(reader.get())) == 1) {
    int type = xmlTextReaderNodeType(reader.get());
    if (type == XML_READER_TYPE_END_ELEMENT) {
      if (!open.empty()) open.pop_back();
      continue;
    }
    if (type != XML_READER_TYPE_ELEMENT) continue;
    std::string name(reinterpret_cast<const char*>(xmlTextReaderConstName(reader.get())));
    const std::string parent = open.empty() ? "" : open.back();
    if (name == "package" && parent == "repository") {
      facts.packages.push_back(attribute(reader.get(), "name"));
    } else if (name == "c:include" && parent == "repository") {
      facts.includes.push_back(attribute(reader.get(), "name"));
    } else if (name == "namespace" && parent == "repository") {
      facts.namespace_ = attribute(reader.get(), "name");
      facts.version = attribute(reader.get(), "version");
    } else if (name == "callback" && parent == "namespace") {
      addCallback(facts, attribute(reader.get(), "name"),
                  CallbackOrigin{attribute(reader.get(), "c:type"), "", ""});
    } else if (name == "record" && parent == "namespace") {
      recordName = attribute(reader.get(), "name");
      recordType = attribute(reader.get(), "c:type");
      addRecord(facts, recordName, recordType);
    } else if (name == "union" && parent == "namespace") {
      addRecord(facts, attribute(reader.get(), "name"), attribute(reader.get(), "c:type"));
    } else if (name == "field" && parent == "record" && open.size() == 3) {
      // Depth 3 is repository, namespace, record; the field of a record nested deeper would
      // otherwise be put down to the wrong recordName.
      fieldName = attribute(reader.get(), "name");
    } else if (name == "callback" && parent == "field" && open.size() == 4) {
      // The empty typedefName is what sends checkImports to the structure's field instead of a
      // typedef.
      addCallback(facts, recordName + "_" + fieldName + "_FieldCallback",
                  CallbackOrigin{"", recordType, fieldName});
    }
    // An element written as <a/> brings no end event, so pushing it would leave it open for good.
    // The push comes last because it moves the name away.
    if (!xmlTextReaderIsEmptyElement(reader.get())) open.push_back(std::move(name));
  }
  if (status != 0) throw std::runtime_error("the GIR text is not well-formed XML");
  return facts;
}

}  // namespace cimports
