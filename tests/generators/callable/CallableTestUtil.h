// The fixture namespace "Cal" of the callable wrapper tests (read from
// tests/fixtures/callable/Cal.gir) with the few GObject and GLib items it
// refers to, completed as the loader would complete it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "DecidedFates.h"
#include "codegen/CodeGen.h"
#include "codegen/ModulePath.h"
#include "conversions/Conversions.h"
#include "generators/Callable.h"
#include "load/GIRDocument.h"
#include "naming/NamingTestUtil.h"

namespace corvane::test {

// Reads the namespaces in order, GObject, then GLib, then Cal, and hands each later read the map
// gathered so far. What the XML leaves out, sizes, field offsets and whether a symbol resolves, is
// then written in by hand, so a new structure or function in the fixture may need a line here too.
inline std::shared_ptr<const APIMap> calAPIs() {
  const std::string none =
      "<return-value transfer-ownership=\"none\"><type name=\"none\"/></return-value>";
  const std::string pointerArg =
      "<parameters><parameter name=\"data\" transfer-ownership=\"none\">"
      "<type name=\"gpointer\"/></parameter></parameters>";
  APIs apis = readAPIs(gclass("Object", "") +
                           "<callback name=\"ClosureNotify\" "
                           "c:type=\"GClosureNotify\">" +
                           none + pointerArg +
                           "</callback><record name=\"Value\" c:type=\"GValue\" "
                           "glib:type-name=\"GValue\" glib:get-type=\"g_value_get_type\"/>",
                       "GObject");
  apis =
      readAPIs("<callback name=\"DestroyNotify\" c:type=\"GDestroyNotify\">" + none + pointerArg +
                   "</callback><record name=\"ByteArray\" c:type=\"GByteArray\" "
                   "glib:type-name=\"GByteArray\" glib:get-type=\"g_byte_array_get_type\"/>",
               "GLib", {}, withGArrayRecord(std::move(apis)));
  apis = readAPIs(readFileBytes(std::string(CORVANE_FIXTURES_DIR) + "/callable/Cal.gir"), "Cal", {},
                  std::move(apis));
  // What the loader completes from the typelib.
  completeStruct(apis, Name{"GLib", "ByteArray"}, true, 16);
  // The last argument is the structure's size in bytes.
  completeStruct(apis, Name{"GObject", "Value"}, true, 24);
  completeStruct(apis, Name{"Cal", "Point"}, false, 8);
  completeStruct(apis, Name{"Cal", "Boxed"}, true, 16);
  completeStruct(apis, Name{"Cal", "Opaque"}, false, 0);
  // Its one field is C's one-byte bool; loading lays it out as C does.
  Struct& flags = completeStruct(apis, Name{"Cal", "Flags"}, true, 1);
  flags.structFields[0].fieldOffset = 0;
  completeStruct(apis, Name{"Cal", "Label"}, true, 8).structFields[0].fieldOffset = 0;
  Struct& funcs = completeStruct(apis, Name{"Cal", "SizeFuncs"}, false, 16);
  // The fields are laid out as consecutive eight-byte slots: field 0 at offset 0, field 1 at 8,
  // which fills the 16 bytes given above.
  for (std::size_t i = 0; i < funcs.structFields.size(); ++i)
    funcs.structFields[i].fieldOffset = static_cast<int>(8 * i);
  for (auto& [name, api] : apis) {
    // Every function resolves but the one whose symbol is cal_unresolved, so that the failing path
    // can be tested as well.
    if (auto* f = api.as<APIFunction>())
      f->function.fnCallable.callableResolvable = f->function.fnSymbol != "cal_unresolved";
    if (std::vector<Method>* methods = membersOf(api).methods)
      for (Method& m : *methods) m.methodCallable.callableResolvable = true;
  }
  return std::make_shared<const APIMap>(std::move(apis));
}

// The C typedefs of the fixture's aliases, as the loader gathers them.
inline std::shared_ptr<const CAliases> calCAliases() {
  // The fixture file holds only the contents of a namespace, so the header and the namespace
  // element are put around it to make a document that parses.
  const XmlDocument doc =
      parseXmlString(std::string(kGirHeader) + "<namespace name=\"Cal\" version=\"1.0\">" +
                     readFileBytes(std::string(CORVANE_FIXTURES_DIR) + "/callable/Cal.gir") +
                     "</namespace></repository>");
  Result<GIRInfo> info = toGIRInfo(parseGIRDocument(documentListAliases(doc), doc.root));
  // ADD_FAILURE marks the test as failed but lets it run on, here with no aliases; a fatal
  // assertion could not be used in a function that returns a value.
  if (!info) ADD_FAILURE() << info.error().message;
  return std::make_shared<const CAliases>(info ? info.value().girCAliases : CAliases{});
}

// The configuration and the fates are made on the first call and shared by all later ones, since
// reading the fixture again would give the same. Only the CodeGen is new each time, so `module`
// must not influence the two statics.
inline CodeGen calGen(const std::string& module = "Cal.Functions") {
  static const auto config = makeCodeGenConfig(
      Config{"Cal", "1.0", "gi-cal", "1.0.0", false, nullptr, calCAliases()}, calAPIs());
  static const auto fates = decidedFates(config);
  return decidedGen(config, module, fates);
}

// The name must be that of a function in the fixture: the result of the cast is dereferenced
// unchecked.
inline const Function& calFunction(const CodeGen& cg, const std::string& name) {
  return cg.findAPIByName(Name{"Cal", name}).as<APIFunction>()->function;
}

// Searches the methods of an object only, so `type` must name an object and not a structure. A
// missing method throws, which the test framework reports with its name.
inline const Method& calMethod(const CodeGen& cg, const std::string& type,
                               const std::string& name) {
  for (const Method& m : cg.findAPIByName(Name{"Cal", type}).as<APIObject>()->object.objMethods)
    if (m.methodName.name == name) return m;
  throw std::runtime_error("no method " + name);
}

// The result of `f` in a fresh context, or "error: " and the text of the
// CGError it throws.
inline std::string calOrError(const std::function<std::string(CodeGen&)>& f) {
  CodeGen cg = calGen();
  try {
    return f(cg);
  } catch (const CGError& e) {
    // The prefix tells a failure from an ordinary result, so one comparison can check either.
    // Exceptions other than CGError pass through to the test.
    return "error: " + cgErrorText(e);
  }
}

}  // namespace corvane::test
