// Helpers for the naming and type-hierarchy tests: small API maps read from
// GIR text with the element readers.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "TestUtil.h"
#include "gir/Alias.h"
#include "gir/Callback.h"
#include "gir/Constant.h"
#include "gir/Enumeration.h"
#include "gir/Function.h"
#include "gir/Interface.h"
#include "gir/Object.h"
#include "gir/Parser.h"
#include "gir/Struct.h"
#include "gir/Union.h"
#include "load/API.h"

namespace corvane::test {

using APIs = std::map<Name, API>;
using Prerequisites = std::map<std::string, std::vector<Name>>;

namespace detail {
template <class R, class Wrap>
void addItem(std::vector<std::pair<Name, API>>& out, const R& read, Wrap&& wrap) {
  if (!read) {
    ADD_FAILURE() << read.error().message;
    return;
  }
  auto [name, record] = read.value();
  out.emplace_back(name, wrap(std::move(record)));
}
}  // namespace detail

// The items of namespace `ns` whose content is `body`, in document order.
// Interfaces get the prerequisites listed for their name in `prereqs` (none
// when not listed), as the loader would fill them in from the typelib.
inline std::vector<std::pair<Name, API>> readItems(const std::string& body,
                                                   const std::string& ns = "Foo",
                                                   const Prerequisites& prereqs = {}) {
  const XmlDocument doc = girDoc(body, ns);
  const XmlElement* nsElem = firstChildWithLocalName("namespace", doc.root);
  // Types named by the document's own aliases are read as what they stand
  // for, as the loader reads them.
  const AliasMap aliases = documentListAliases(doc);
  std::vector<std::pair<Name, API>> out;
  for (const XmlElement* e : subelements(*nsElem)) {
    const ParseContext ctx(ns, *e, aliases);
    const std::string& kind = localName(*e);
    if (kind == "alias") continue;
    if (kind == "class") {
      detail::addItem(out, parseObject(ctx), [](Object o) { return API(APIObject{std::move(o)}); });
    } else if (kind == "interface") {
      detail::addItem(out, parseInterface(ctx),
                      [&](Interface i) { return API(APIInterface{std::move(i)}); });
      if (!out.empty() && out.back().second.is<APIInterface>()) {
        auto it = prereqs.find(out.back().first.name);
        out.back().second.as<APIInterface>()->interface.ifPrerequisites =
            it == prereqs.end() ? std::vector<Name>{} : it->second;
      }
    } else if (kind == "record") {
      detail::addItem(out, parseStruct(ctx), [](Struct s) { return API(APIStruct{std::move(s)}); });
    } else if (kind == "union") {
      detail::addItem(out, parseUnion(ctx), [](Union u) { return API(APIUnion{std::move(u)}); });
    } else if (kind == "enumeration") {
      detail::addItem(out, parseEnum(ctx),
                      [](Enumeration x) { return API(APIEnum{std::move(x)}); });
    } else if (kind == "bitfield") {
      detail::addItem(out, parseFlags(ctx), [](Flags x) { return API(APIFlags{std::move(x)}); });
    } else if (kind == "callback") {
      detail::addItem(out, parseCallback(ctx),
                      [](Callback x) { return API(APICallback{std::move(x)}); });
    } else if (kind == "function") {
      detail::addItem(out, parseFunction(ctx),
                      [](Function x) { return API(APIFunction{std::move(x)}); });
    } else if (kind == "constant") {
      detail::addItem(out, parseConstant(ctx),
                      [](Constant x) { return API(APIConst{std::move(x)}); });
    } else {
      ADD_FAILURE() << "unexpected fixture element " << kind;
    }
  }
  return out;
}

// The same items as a map; merges into `into` when given.
inline APIs readAPIs(const std::string& body, const std::string& ns = "Foo",
                     const Prerequisites& prereqs = {}, APIs into = {}) {
  for (auto& [name, api] : readItems(body, ns, prereqs))
    into.insert_or_assign(name, std::move(api));
  return into;
}

// Completes the structure `name` of `apis` as the loader does from the
// typelib: whether it is boxed, and its size.
inline Struct& completeStruct(APIs& apis, const Name& name, bool boxed, int size) {
  Struct& s = apis.at(name).as<APIStruct>()->struct_;
  s.structIsBoxed = boxed;
  s.structSize = size;
  return s;
}

// GLib's GArray record, as GLib's GIR file has it, merged into `into` with
// the size and field offsets the typelib of a 64-bit platform gives.
inline APIs withGArrayRecord(APIs into) {
  into = readAPIs(
      "<record name=\"Array\" c:type=\"GArray\" glib:type-name=\"GArray\" "
      "glib:get-type=\"g_array_get_type\"><field name=\"data\" writable=\"1\">"
      "<type name=\"utf8\" c:type=\"gchar*\"/></field><field name=\"len\" writable=\"1\">"
      "<type name=\"guint\" c:type=\"guint\"/></field></record>",
      "GLib", {}, std::move(into));
  Struct& s = completeStruct(into, Name{"GLib", "Array"}, true, 16);
  s.structFields.at(0).fieldOffset = 0;
  s.structFields.at(1).fieldOffset = 8;
  return into;
}

// GIR text of a class with the given parent ("" for none) and content.
inline std::string gclass(const std::string& name, const std::string& parent,
                          const std::string& content = "", const std::string& extra = "") {
  std::string attrs = "name=\"" + name + "\" glib:type-name=\"Foo" + name +
                      "\" glib:get-type=\"foo_" + name + "_get_type\" " + extra;
  if (!parent.empty()) attrs += " parent=\"" + parent + "\"";
  return "<class " + attrs + ">" + content + "</class>";
}

inline std::string ginterface(const std::string& name, const std::string& content = "") {
  return "<interface name=\"" + name + "\" glib:type-name=\"Foo" + name +
         "\" glib:get-type=\"foo_" + name + "_get_type\">" + content + "</interface>";
}

inline std::string gproperty(const std::string& name, const std::string& type = "gint",
                             const std::string& extra = "") {
  return "<property name=\"" + name + "\" transfer-ownership=\"none\" " + extra + "><type name=\"" +
         type + "\"/></property>";
}

inline std::string gsignal(const std::string& name) {
  return "<glib:signal name=\"" + name +
         "\"><return-value transfer-ownership=\"none\"><type name=\"none\"/></return-value>"
         "</glib:signal>";
}

inline std::string gmethod(const std::string& name, const std::string& extra = "") {
  return "<method name=\"" + name + "\" c:identifier=\"foo_" + name + "\" " + extra +
         "><return-value transfer-ownership=\"none\"><type name=\"none\"/></return-value>"
         "<parameters><instance-parameter name=\"self\" transfer-ownership=\"none\">"
         "<type name=\"gpointer\"/></instance-parameter></parameters></method>";
}

}  // namespace corvane::test
