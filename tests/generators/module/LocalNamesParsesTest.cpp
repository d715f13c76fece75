// A generated definition's own variables beside those of its arguments,
// whose names come from the introspection data: the wrapper's converted
// values, optional values, callback cells and shared-length check, the
// lambda parameters and local freeing functions, the own parameters of the
// dynamic wrapper, of the marshallers and of the closure-dropping adapter.
// Each namespace holds arguments named as those locals would be, and their
// near misses, which keep the names they always had. Where GHC would
// accept the text but pass the wrong value to C, the lines are checked
// by value; every module also goes through GHC's parser and the corpus
// checker's renamer-level check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParseHarness.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

std::string param(const std::string& name, const std::string& type, const std::string& extra = "") {
  return "<parameter name=\"" + name + "\" transfer-ownership=\"none\"" + extra + ">" + type +
         "</parameter>";
}

std::string typeOf(const std::string& name, const std::string& cType = "") {
  return "<type name=\"" + name + "\"" + (cType.empty() ? "" : " c:type=\"" + cType + "\"") + "/>";
}

std::string utf8Array(int length) {
  return "<array length=\"" + std::to_string(length) +
         "\" zero-terminated=\"0\" c:type=\"gchar**\"><type name=\"utf8\"/></array>";
}

std::string returning(const std::string& type, const std::string& extra = "") {
  return "<return-value transfer-ownership=\"none\"" + extra + ">" + type + "</return-value>";
}

std::string function(const std::string& name, const std::string& params,
                     const std::string& result = returning(typeOf("none")),
                     const std::string& extra = "") {
  return "<function name=\"" + name + "\" c:identifier=\"x_" + name + "\"" + extra + ">" + result +
         "<parameters>" + params + "</parameters></function>";
}

std::string callback(const std::string& name, const std::string& params,
                     const std::string& result = returning(typeOf("none"))) {
  return "<callback name=\"" + name + "\" c:type=\"X" + name + "\">" + result + "<parameters>" +
         params + "</parameters></callback>";
}

using Case = test::NamespaceCase;

std::vector<Case> localCases() {
  const std::string boolean = typeOf("gboolean", "gboolean");
  const std::string integer = typeOf("gint", "gint");
  const std::string cell = typeOf("gint", "gint*");
  const std::string text = typeOf("utf8", "const gchar*");
  const std::string nullable = " nullable=\"1\"";
  return {
      // A converted value is the name with an apostrophe: an argument of
      // that name was passed twice, once for itself. The data's apostrophe
      // is made "_" now, so the primes are the generator's alone.
      {"Twins",
       function("twice", param("x", boolean) + param("x'", boolean)) +
           function("apart", param("x", boolean) + param("y'", boolean)),
       {"twice x x_ = liftIO $ do\n    let x' = (P.fromIntegral . P.fromEnum) x\n"
        "    let x_' = (P.fromIntegral . P.fromEnum) x_\n    x_twice x' x_'\n",
        "apart x y_ = liftIO $ do\n    let x' = (P.fromIntegral . P.fromEnum) x\n"
        "    let y_' = (P.fromIntegral . P.fromEnum) y_\n    x_apart x' y_'\n"}},
      // The length check of an array sharing its length with another one
      // hid the argument of its name: C got the array's length.
      {"ExpectedLengths",
       function("shared", param("_a", utf8Array(2)) + param("_b", utf8Array(2)) +
                              param("n", typeOf("gsize", "gsize")) +
                              param("_a_expected_length_", integer)) +
           function("alone", param("_a", utf8Array(2)) + param("_b", utf8Array(2)) +
                                 param("n", typeOf("gsize", "gsize"))),
       {"shared _a _b _a_expected_length_ = liftIO $ do\n"
        "    let n = fromIntegral $ P.length _b\n"
        "    let _a_expected_length_' = fromIntegral $ P.length _a\n"
        "    when (_a_expected_length_' /= n) $\n",
        "    x_shared _a' _b' n _a_expected_length_\n",
        "    let _a_expected_length_ = fromIntegral $ P.length _a\n"
        "    when (_a_expected_length_ /= n) $\n"}},
      // Optional values, an out-argument named as the optional result, and
      // an argument named as the lambda's parameter.
      {"Optionals",
       function("opt", param("x", text, nullable) + param("maybe_x", text, nullable)) +
           function("found",
                    "<parameter name=\"maybe_result\" direction=\"out\" "
                    "caller-allocates=\"0\" transfer-ownership=\"full\">" +
                        cell + "</parameter>" + param("result'", integer),
                    returning(text, nullable)) +
           function("plain", param("x", text, nullable) + param("y", text, nullable)),
       {"    maybeX' <- case x of\n", "    maybeMaybeX <- case maybeX of\n",
        "    x_opt maybeX' maybeMaybeX\n",
        "maybeResult' <- convertIfNonNull result $ \\result' -> do",
        "    return (maybeResult', maybeResult'')\n", "    maybeX <- case x of\n",
        "    x_plain maybeX maybeY\n"}},
      // The cell of an async callback beside an argument of its name.
      {"Cells",
       callback("Cb", "") +
           function("later", param("x", typeOf("Cb", "XCb"), " scope=\"async\"") +
                                 param("ptrx", typeOf("gpointer", "gpointer"))) +
           function("soon", param("x", typeOf("Cb", "XCb"), " scope=\"async\"") +
                                param("ptry", typeOf("gpointer", "gpointer"))),
       {"    ptrx' <- callocMem :: IO (Ptr (FunPtr Cells.Callbacks.C_Cb))\n"
        "    x' <- Cells.Callbacks.mk_Cb (Cells.Callbacks.wrap_Cb (Just ptrx') x)\n"
        "    poke ptrx' x'\n    x_later x' ptrx\n",
        "    ptrx <- callocMem :: IO (Ptr (FunPtr Cells.Callbacks.C_Cb))\n"
        "    x' <- Cells.Callbacks.mk_Cb (Cells.Callbacks.wrap_Cb (Just ptrx) x)\n"
        "    poke ptrx x'\n    x_soon x' ptry\n"}},
  };
}

std::vector<Case> parameterCases() {
  const std::string integer = typeOf("gint", "gint");
  const std::string cell = typeOf("gint", "gint*");
  return {
      // The own parameters of the dynamic wrapper, of the marshallers and
      // of the closure-dropping adapter, and a marshaller's out values. (An
      // argument of the data never takes the "__" of "__funPtr": it may be
      // a macro's name, and the argument is renamed.)
      {"OwnParameters",
       callback("Fp", param("__funPtr", integer)) + callback("Named", param("gi'cb", integer)) +
           callback("Stored",
                    "<parameter name=\"x\" direction=\"out\" caller-allocates=\"0\" "
                    "transfer-ownership=\"full\">" +
                        cell + "</parameter>" + param("outx", integer)) +
           callback("Dropped", param("_f", integer) + param("data", typeOf("gpointer", "gpointer"),
                                                            " closure=\"1\"")) +
           "<class name=\"Thing\" c:type=\"XThing\" parent=\"GObject.Object\" "
           "glib:type-name=\"XThing\" glib:get-type=\"x_thing_get_type\"><glib:signal "
           "name=\"poked\">" +
           returning(typeOf("none")) + "<parameters>" + param("gi'cb", integer) +
           param("gi'self", typeOf("GObject.Object")) + "</parameters></glib:signal></class>",
       {"dynamic_Fp __funPtr funPtr__ = liftIO $ do\n    (__dynamic_C_Fp __funPtr) funPtr__\n",
        "wrap_Named gi'funptrptr gi'cb gi_cb = do\n    gi'cb  gi_cb\n",
        "wrap_Stored gi'funptrptr gi'cb x outx = do\n    outx' <- gi'cb  outx\n"
        "    poke x outx'\n",
        "drop_closures_Dropped _f' _f _ = _f' _f\n",
        "wrap_ThingPokedCallback gi'cb gi'selfPtr gi_cb gi_self _ = do\n",
        "B.ManagedPtr.withNewObject gi'selfPtr $ \\gi'self -> gi'cb (Coerce.coerce gi'self) "
        " gi_cb gi_self'\n"}},
      // The local function that frees the elements of nested arrays, and
      // its parameter.
      {"Freeing",
       function("nest", param("e", integer) +
                            param("x",
                                  "<array c:type=\"gchar***\"><array "
                                  "c:type=\"gchar**\"><type name=\"utf8\"/></array></array>")),
       {"    let freeElemOfX'' e' = mapZeroTerminatedCArray freeMem e' >> freeMem e'\n"
        "    mapZeroTerminatedCArray freeElemOfX'' x''\n"}},
      // The block of a throwing call gives its values under a local's name.
      {"Throwing",
       function("risky",
                param("gi'values", integer) +
                    "<parameter name=\"obj\" direction=\"out\" caller-allocates=\"0\" "
                    "transfer-ownership=\"full\">" +
                    typeOf("GObject.Object", "GObject**") + "</parameter>",
                returning(typeOf("none")), " throws=\"1\""),
       {"risky gi_values = liftIO $ do\n", "    gi'values <- onException (do\n",
        "    let maybeObj' = gi'values\n    obj'' <- checkUnexpectedNothing \"risky\" $ return "
        "maybeObj'\n"}},
      // An array whose length is the array itself has no length.
      {"SelfLength",
       function("self_sized",
                param("a",
                      "<array length=\"0\" zero-terminated=\"0\" c:type=\"gint*\"><type "
                      "name=\"gint\"/></array>")) +
           function("sized", param("a",
                                   "<array length=\"1\" zero-terminated=\"0\" "
                                   "c:type=\"gint*\"><type name=\"gint\"/></array>") +
                                 param("n", integer)),
       {"-- Bad introspection data: The length of the array “a” is given by the array itself.",
        "sized a = liftIO $ do\n"}},
      // Two functions of one C symbol: the later one reuses the import and
      // leaves one blank line after its comment.
      {"SharedImport",
       "<function name=\"first\" c:identifier=\"x_one\">" + returning(typeOf("none")) +
           "</function><function name=\"second\" c:identifier=\"x_one\">" +
           returning(typeOf("none")) + "</function>",
       {"-- Skip return : False\n\n-- | /No description available in the introspection "
        "data./\nsecond ::"},
       {"-- Skip return : False\n\n\n"}},
  };
}

std::vector<Case> cases() {
  std::vector<Case> all;
  for (std::vector<Case> (*part)() : {localCases, parameterCases}) {
    std::vector<Case> cases = part();
    all.insert(all.end(), cases.begin(), cases.end());
  }
  return all;
}

TEST(GeneratedText, LocalsNeverTakeTheNamesOfArguments) {
  test::ParsedNamespaces namespaces;
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.ns);
    const std::string joined = namespaces.add(c.ns, c.body);
    test::expectCaseTexts(c, joined);
  }
  namespaces.expectGhcReadsAll();
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
