// The pieces shared by callback types and signals, written directly: the C
// function types and factories, the marshaller's argument and out-value
// code and its recovery, and the small fragments.
#include <string>

#include "DecidedFates.h"
#include "SignalsTestUtil.h"
#include "TestUtil.h"
#include "generators/signals/SignalsInternal.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::signalFixture;
using test::signalGen;

// The callable of a callback element read in the fixture namespace.
Callable callableOf(const std::string& xml) {
  // Only the first item read is used, so the text must hold a single callback. at(0) throws if
  // nothing was read, but the kind of the item is not checked before it is dereferenced: passing
  // any other element here breaks the test program rather than failing an expectation. The
  // callable is returned by value, so it outlives the local items.
  const auto items = test::readItems(xml, "Foo");
  return items.at(0).second.as<APICallback>()->callback.cbCallable;
}

// The extra text lands inside the start tag, so it must be whole attributes such as
// direction="out". The transfer is already written as none, and XML forbids repeating an
// attribute, so tests that need another transfer spell out the parameter element themselves.
std::string param(const std::string& name, const std::string& type, const std::string& extra = "") {
  return "<parameter name=\"" + name + "\" transfer-ownership=\"none\" " + extra + ">" + type +
         "</parameter>";
}
// The two extras go to different tags: extra to the callback element, for throws, and resultExtra
// to the return value, for nullable. The result can only be a plain named type; a test returning
// an array builds its own XML. A result of none comes out as IO () in the Haskell types.
std::string callbackXml(const std::string& params, const std::string& result = "none",
                        const std::string& extra = "", const std::string& resultExtra = "") {
  return "<callback name=\"Cb\" " + extra + "><return-value transfer-ownership=\"none\" " +
         resultExtra + "><type name=\"" + result + "\"/></return-value><parameters>" + params +
         "</parameters></callback>";
}

// This renders the main code of the module and nothing else. Exports and helper declarations are
// held in other fields of the module information, so tests that care about them must look there
// too.
std::string code(CodeGen& cg) {
  return codeToText(cg.moduleInfo().moduleCode);
}

TEST(CCallbackType, LinesPerArgumentOwnerAndThrows) {
  const std::string gint = "<type name=\"gint\"/>";
  struct Case {
    const char* what;
    std::string xml;
    // The owner decides the form. Without one the result is a documented, exported callback type.
    // With one it is a signal handler's type, which gains the object pointer in front and the user
    // data pointer behind, has no documentation line and is not exported.
    std::optional<std::string> owner;
    std::string expected;
  };
  // These two lengths sit on either side of the comment column, which is 40 characters after the
  // indent. "Ptr ", 32 characters and " ->" make 39, so one blank of padding reaches the column.
  // With 33 characters the text already fills 40 and the padding would be zero, yet a blank must
  // still separate the arrow from the comment.
  const std::string longOwner(33, 'W');
  const std::string owner32(32, 'V');
  // The error pointer follows the declared arguments but precedes the user data, the order in
  // which C passes them. For out-arguments the pointer depth matters: an object that the callback
  // supplies is a Ptr (Ptr ...), while one in memory the caller allocated is a single Ptr.
  const Case cases[] = {
      {"callback without arguments", callbackXml(""), std::nullopt,
       "-- | Type for the callback on the (unwrapped) C side.\ntype C_Cb =\n    IO ()\n\n"},
      {"throwing callback: the error pointer right before the result",
       callbackXml(param("a", gint), "gboolean", "throws=\"1\""), std::nullopt,
       "-- | Type for the callback on the (unwrapped) C side.\ntype C_Cb =\n    Int32 ->\n"
       "    Ptr (Ptr GError) ->\n    IO CInt\n\n"},
      {"throwing signal: object, arguments, error, user data, result",
       callbackXml(param("a", gint), "none", "throws=\"1\""), std::string("Button"),
       "type C_Cb =\n    Ptr Button ->                           -- object\n    Int32 ->\n"
       "    Ptr (Ptr GError) ->\n    Ptr () ->                               -- user_data\n"
       "    IO ()\n\n"},
      {"out-arguments: by pointer unless the caller allocates",
       callbackXml(param("n", gint, "direction=\"out\"") +
                   param("p", "<type name=\"Foo.Button\"/>", "direction=\"out\"") +
                   param("r", "<type name=\"GObject.Object\"/>",
                         "direction=\"out\" caller-allocates=\"1\"")),
       std::nullopt,
       "-- | Type for the callback on the (unwrapped) C side.\ntype C_Cb =\n"
       "    Ptr Int32 ->\n    Ptr (Ptr Foo.Button.Button) ->\n    Ptr GObject.Object.Object ->\n"
       "    IO ()\n\n"},
      {"an owner of 33 characters still leaves a blank before the comment", callbackXml(""),
       longOwner,
       "type C_Cb =\n    Ptr " + longOwner + " -> -- object\n    Ptr () ->" + std::string(31, ' ') +
           "-- user_data\n    IO ()\n\n"},
      {"an owner of 32 characters leaves one blank", callbackXml(""), owner32,
       "type C_Cb =\n    Ptr " + owner32 + " -> -- object\n    Ptr () ->" + std::string(31, ' ') +
           "-- user_data\n    IO ()\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh generator for each case keeps text and exports from piling up, so both can be
    // compared exactly.
    CodeGen cg = signalGen("Foo.Callbacks");
    EXPECT_EQ(genCCallbackType(cg, "Cb", callableOf(c.xml), "Cb", c.owner), "C_Cb");
    EXPECT_EQ(code(cg), c.expected);
    EXPECT_EQ(cg.moduleInfo().moduleExports.size(), c.owner ? 0u : 1u);
  }
}

// The prefixes mk_ and C_ belong to the last component of a qualified name: A.B.Foo must give
// A.B.mk_Foo, not mk_A.B.Foo. The text is the same for callbacks and signals, and only the export
// differs.
TEST(FunPtrFactory, ExportedOnlyForCallbackTypes) {
  for (bool forSignal : {false, true}) {
    CodeGen cg = signalGen("Foo.Callbacks");
    genFunPtrFactory(cg, "Foo", "A.B.Foo", forSignal);
    EXPECT_EQ(code(cg),
              "-- | Generate a function pointer callable from C code, from a `A.B.C_Foo`.\n"
              "foreign import ccall \"wrapper\"\n"
              "    A.B.mk_Foo :: A.B.C_Foo -> IO (FunPtr A.B.C_Foo)\n\n");
    const auto& exports = cg.moduleInfo().moduleExports;
    if (forSignal) {
      EXPECT_TRUE(exports.empty());
    } else {
      ASSERT_EQ(exports.size(), 1u);
      EXPECT_EQ(exports[0].exportSymbol, "A.B.mk_Foo");
      // The export is filed under the subsection of the plain section name Foo, although the
      // exported symbol itself is qualified.
      EXPECT_EQ(exports[0].exportType, ExportType(ExportSymbol{signalSubsection("Foo")}));
    }
  }
}

TEST(CallbackHType, ArgumentsOptionalityAndNoValue) {
  struct Case {
    const char* what;
    std::string xml;
    // Two independent switches: expose chooses whether user data arguments appear and whether the
    // type name carries the _WithClosures suffix, while forSignal suppresses the no-value synonym.
    // That synonym is a second export, which explains the counts of one and two checked in the
    // loop.
    ExposeClosures expose;
    bool forSignal;
    std::string expected;
  };
  // A C integer has no null value to stand for absence, so nullable is ignored here and the type
  // stays Int32. An object pointer can be NULL and therefore becomes a Maybe.
  const std::string nullableInt = param("n", "<type name=\"gint\"/>", "nullable=\"1\"");
  const std::string nullableObj = param("b", "<type name=\"Button\"/>", "nullable=\"1\"");
  // The closure index counts parameters from zero. In the lists below data comes second, so
  // closure="1" makes it point at itself, which marks it as the user data argument to hide or
  // show.
  const std::string data = param("data", "<type name=\"gpointer\"/>", "closure=\"1\"");
  // The callable has no documentation text.
  const std::string doc = "-- | /No description available in the introspection data./\n";
  const Case cases[] = {
      {"no visible argument: the result line has no arrow", callbackXml(""),
       ExposeClosures::WithoutClosures, true, doc + "type Cb =\n    IO ()\n\n"},
      {"a number that may be null is not optional; an object is",
       callbackXml(nullableInt + nullableObj), ExposeClosures::WithoutClosures, true,
       doc + "type Cb =\n    Int32\n    -> Maybe Foo.Button.Button\n    -> IO ()\n\n"},
      {"closures shown, with the no-value of the type with closures",
       callbackXml(nullableInt + data), ExposeClosures::WithClosures, false,
       doc + "type Cb_WithClosures =\n    Int32\n    -> Ptr ()\n    -> IO ()\n\n"
             "-- | A convenience synonym for @`Nothing` :: `Maybe` `Cb_WithClosures`@.\n"
             "noCb_WithClosures :: Maybe Cb_WithClosures\nnoCb_WithClosures = Nothing\n\n"},
      {"closures hidden", callbackXml(nullableInt + data), ExposeClosures::WithoutClosures, true,
       doc + "type Cb =\n    Int32\n    -> IO ()\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CodeGen cg = signalGen("Foo.Callbacks");
    genCallbackHType(cg, "Cb", callableOf(c.xml), "Cb", c.expose, c.forSignal, {});
    EXPECT_EQ(code(cg), c.expected);
    EXPECT_EQ(cg.moduleInfo().moduleExports.size(), c.forSignal ? 1u : 2u);
  }
}

// What the marshaller writes in place of its body when the body fails;
// the signature and parameter line stay.
TEST(Marshaller, BodyFailuresAreReplacedNotFatal) {
  // With a fixed size and no terminator, this array reaches a conversion that is not implemented.
  // The other case fails for a different reason, a length index of 5 in a list of two arguments,
  // so both kinds of error are seen to be recovered from.
  const std::string doubles =
      "<array zero-terminated=\"0\" fixed-size=\"3\"><type name=\"gdouble\"/></array>";
  struct Case {
    const char* what;
    std::string xml;
    std::string error;
  };
  const Case cases[] = {
      {"a fixed-size C array handed to the callback", callbackXml(param("rgb", doubles)),
       "-- Not implemented: convertOutCArray : unexpected “rgb” of type array<gdouble> (fixed size "
       "3)"},
      {"a length argument beyond the argument list",
       callbackXml(
           param("items",
                 "<array zero-terminated=\"0\" length=\"5\"><type name=\"gint\"/></array>") +
           param("n", "<type name=\"gint\"/>")),
       "-- Bad introspection data: The length of the C array \"items\" is given by argument 5, "
       "but the callable has only 2 arguments\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CodeGen cg = signalGen("Foo.Callbacks");
    genCallbackMarshaller(cg, "Cb", callableOf(c.xml), "Cb", std::nullopt);
    const std::string text = code(cg);
    // The head of the function must survive the failure, because other generated code refers to
    // wrap_Cb by name.
    EXPECT_NE(text.find("wrap_Cb gi'funptrptr gi'cb "), std::string::npos) << text;
    EXPECT_NE(text.find("    -- XXX Could not generate callback wrapper for Cb\n    " + c.error),
              std::string::npos)
        << text;
    // P.error fits any Haskell type, so the stub still satisfies the signature and the rest of the
    // module compiles. The failure shows itself when the wrapper is run.
    EXPECT_NE(text.find("    P.error \"The bindings for wrap_Cb could not be generated, function "
                        "unsupported.\"\n"),
              std::string::npos)
        << text;
    // A working callback body contains the call that releases the function pointer. Finding it
    // here would mean that parts of the normal body were left beside the stub.
    EXPECT_EQ(text.find("maybeReleaseFunPtr"), std::string::npos) << text;
  }
}

// C reads the length of an array the callback gives back from the
// array's length argument, which the callback itself never sees.
TEST(Marshaller, LengthOfAGivenBackArrayIsStored) {
  const std::string lengthOut =
      "<parameter name=\"len\" direction=\"out\" transfer-ownership=\"full\">"
      "<type name=\"gsize\"/></parameter>";
  // The array names parameter 0 as its length, which is the len parameter since it is the sole
  // one. In the out-array case below items comes first, so the index there is 1.
  const auto returning = [&](const std::string& element, const std::string& resultExtra) {
    return "<callback name=\"Cb\"><return-value transfer-ownership=\"full\" " + resultExtra +
           "><array length=\"0\" zero-terminated=\"0\"><type name=\"" + element +
           "\"/></array></return-value><parameters>" + lengthOut + "</parameters></callback>";
  };
  struct Case {
    const char* what;
    std::string xml;
    std::string expected;
  };
  // The length is taken from the Haskell value, not from the converted pointer, which no longer
  // knows it: outitems' is poked but outitems is measured. Bytes need B.length where lists need
  // P.length, and a missing array must store 0 rather than leave C's length unset.
  const Case cases[] = {
      {"returned bytes", returning("guint8", ""),
       "    poke len $ fromIntegral $ B.length result\n"},
      {"optional returned strings", returning("utf8", "nullable=\"1\""),
       "    poke len $ P.maybe 0 (\\result' -> fromIntegral $ P.length result') result\n"},
      {"an out-array and its out length",
       callbackXml("<parameter name=\"items\" direction=\"out\" transfer-ownership=\"full\">"
                   "<array length=\"1\" zero-terminated=\"0\"><type name=\"gint\"/></array>"
                   "</parameter>" +
                   lengthOut),
       "    poke items outitems'\n    poke len $ fromIntegral $ P.length outitems\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CodeGen cg = signalGen("Foo.Callbacks");
    genCallbackMarshaller(cg, "Cb", callableOf(c.xml), "Cb", std::nullopt);
    EXPECT_NE(code(cg).find(c.expected), std::string::npos) << code(cg);
  }
}

TEST(Marshaller, NullableResult) {
  CodeGen cg = signalGen("Foo.Callbacks");
  genCallbackMarshaller(cg, "Cb", callableOf(callbackXml("", "Button", "", "nullable=\"1\"")), "Cb",
                        std::nullopt);
  const std::string text = code(cg);
  // The order matters: the handler runs, then its function pointer is released, and only then is
  // the result converted. A result of Nothing must reach C as a null pointer, so the conversion
  // sits inside maybeM with FP.nullPtr as its default.
  EXPECT_NE(text.find("    result <- gi'cb \n    maybeReleaseFunPtr gi'funptrptr\n"
                      "    maybeM FP.nullPtr result $ \\result' -> do\n        "),
            std::string::npos)
      << text;
}

// The callback form takes the optional location of its own function pointer, so that it can
// release it after the call, and is exported. The signal form has no such parameter: it wraps the
// object C passes, hands it to the handler as gi'self, ignores the user data and stays private to
// the module.
TEST(Marshaller, CallbackWithoutArgumentsAndSignalForm) {
  {
    CodeGen cg = signalGen("Foo.Callbacks");
    genCallbackMarshaller(cg, "Cb", callableOf(callbackXml("")), "Cb", std::nullopt);
    EXPECT_EQ(code(cg),
              "-- | Wrap a `Cb` into a `C_Cb`.\n"
              "wrap_Cb :: \n"
              "    Maybe (Ptr (FunPtr C_Cb)) ->\n"
              "    Cb ->\n"
              "    C_Cb\n"
              "wrap_Cb gi'funptrptr gi'cb = do\n"
              "    gi'cb \n"
              "    maybeReleaseFunPtr gi'funptrptr\n\n\n");
    ASSERT_EQ(cg.moduleInfo().moduleExports.size(), 1u);
    EXPECT_EQ(cg.moduleInfo().moduleExports[0].exportSymbol, "wrap_Cb");
  }
  {
    CodeGen cg = signalGen("Foo.Objects.Button");
    genCallbackMarshaller(cg, "clicked", callableOf(callbackXml("")), "ButtonClickedCallback",
                          std::string("Button"));
    EXPECT_EQ(code(cg),
              "wrap_ButtonClickedCallback :: \n"
              "    GObject a => (a -> ButtonClickedCallback) ->\n"
              "    C_ButtonClickedCallback\n"
              "wrap_ButtonClickedCallback gi'cb gi'selfPtr _ = do\n"
              "    B.ManagedPtr.withNewObject gi'selfPtr $ \\gi'self -> gi'cb (Coerce.coerce "
              "gi'self) \n\n\n");
    EXPECT_TRUE(cg.moduleInfo().moduleExports.empty());
  }
}

TEST(Marshaller, ArrayWithoutLengthIsPassedUnconverted) {
  CodeGen cg = signalGen("Foo.Callbacks");
  // The array has no terminator, no fixed size and no length argument, so the number of elements
  // cannot be known. The raw pointer is handed on under its own name, and no conversion line may
  // be written.
  const Callable c = callableOf(
      callbackXml(param("raw", "<array zero-terminated=\"0\"><type name=\"gint\"/></array>", "")));
  LocalNames locals;
  locals.reserve("raw");
  EXPECT_EQ(prepareMarshallerArg(cg, locals, c.args, c.args[0]), "raw");
  EXPECT_EQ(code(cg), "");
}

TEST(StoreOutArg, OptionalValuesAndTransfer) {
  const auto outArg = [](const std::string& type, const std::string& transfer) {
    return callableOf(callbackXml(
        "<parameter name=\"res\" direction=\"out\" nullable=\"1\" transfer-ownership=\"" +
        transfer + "\"><type name=\"" + type + "\"/></parameter>"));
  };
  // Turns a refusal into its text so that success and failure can be compared alike; an empty
  // string means the store was generated.
  const auto store = [](CodeGen& cg, const Callable& c) -> std::string {
    try {
      LocalNames locals;
      // Both names count as taken before the call, just as they would be inside a marshaller.
      // Fresh names therefore start at outres' and go on to outres''. The outres' bound within the
      // Just branch shadows nothing needed there, since the outer one comes into scope after the
      // case.
      locals.reserve("res");
      locals.reserve("outres");
      storeMarshallerOutArg(cg, locals, c.args[0], "outres");
      return "";
    } catch (const CGError& e) {
      return cgErrorText(e);
    }
  };
  {
    // The handler keeps its object: C gets a reference of its own.
    CodeGen cg = signalGen("Foo.Callbacks");
    EXPECT_EQ(store(cg, outArg("Button", "full")), "");
    EXPECT_EQ(code(cg),
              "outres' <- case outres of\n    Nothing -> return nullPtr\n"
              "    Just outres' -> do\n"
              "        outres'' <- (unsafeManagedPtrCastPtr >=> gi'g_object_ref) outres'\n"
              "        return outres''\npoke res outres'\n");
  }
  {
    // A boxed value: a copy of its own, by g_boxed_copy of the type its
    // get-type function gives, which the module imports itself.
    CodeGen cg = signalGen("Foo.Callbacks");
    EXPECT_EQ(store(cg, outArg("Area", "full")), "");
    EXPECT_EQ(code(cg),
              "outres' <- case outres of\n    Nothing -> return nullPtr\n"
              "    Just outres' -> do\n"
              "        outres'' <- (gi'boxedCopy gi'foo_area_get_type) outres'\n"
              "        return outres''\npoke res outres'\n");
    std::string helpers;
    // Helpers are stored by name apart from the module code. The expected text joins them in the
    // order the container yields them, so a renamed helper may also move.
    for (const auto& [name, text] : cg.moduleInfo().moduleHelpers) helpers += text;
    EXPECT_EQ(helpers,
              "gi'boxedCopy getType x = B.ManagedPtr.withManagedPtr x (\\p -> getType P.>>= \\t "
              "-> gi'g_boxed_copy t p)\n"
              "foreign import ccall \"foo_area_get_type\" gi'foo_area_get_type ::\n    IO CGType\n"
              "foreign import ccall \"g_boxed_copy\" gi'g_boxed_copy ::\n"
              "    CGType -> Ptr a -> IO (Ptr a)\n");
  }
  {
    // Without a get-type function there is no type to copy by.
    test::APIs apis = signalFixture();
    // The fixture is copied first, so removing the get-type function from Area here does not
    // affect other tests.
    test::completeStruct(apis, Name{"Foo", "Area"}, true, 8).structTypeInit.reset();
    CodeGen cg =
        test::decidedGen(makeCodeGenConfig(Config{"Foo", "1.0", "gi-foo", "1.0.0", false, nullptr},
                                           std::make_shared<const APIMap>(std::move(apis))),
                         "Foo.Callbacks");
    EXPECT_EQ(
        store(cg, outArg("Area", "full")),
        "Not implemented: C takes a copy of its own of the handler's Foo.Area, whose boxed type "
        "has no get-type function to make one with.");
  }
  {
    // A function pointer's null value is of its own type.
    CodeGen cg = signalGen("Foo.Callbacks");
    EXPECT_EQ(outNullValue(cg, interfaceType("Foo", "Plain")), "FP.nullFunPtr");
    EXPECT_EQ(outNullValue(cg, interfaceType("Foo", "Button")), "nullPtr");
  }
  {
    CodeGen cg = signalGen("Foo.Callbacks");
    EXPECT_EQ(store(cg, outArg("Button", "none")),
              "Not implemented: Unexpected transfer type for \"res\"");
    // The refusal must come before any line is written, or half a store would remain in the
    // module.
    EXPECT_EQ(code(cg), "");
  }
}

TEST(Fragments, NullableConversion) {
  CodeGen cg = signalGen("Foo.Callbacks");
  LocalNames locals;
  locals.reserve("label");
  // The passed function writes the conversion lines and returns the name holding their result. The
  // fragment puts those lines into the else branch, wraps the name in Just and returns a new name
  // built from the original, here label to maybeLabel.
  const std::string result = genNullableConversion(
      cg, locals, "label",
      [&] {
        cg.line("label' <- convert label");
        return std::string("label'");
      },
      interfaceType("Foo", "Button"));
  EXPECT_EQ(result, "maybeLabel");
  EXPECT_EQ(code(cg),
            "maybeLabel <-\n    if label == FP.nullPtr\n    then return Nothing\n    else do\n"
            "        label' <- convert label\n        return $ Just label'\n");
  // The null test must match the kind of pointer: Plain is a callback type, so its value is a
  // FunPtr and comparing it with FP.nullPtr would not type-check. This conversion writes no lines
  // of its own and returns the name unchanged.
  CodeGen fn = signalGen("Foo.Callbacks");
  genNullableConversion(
      fn, locals, "f", [] { return std::string("f"); }, interfaceType("Foo", "Plain"));
  EXPECT_NE(code(fn).find("if f == FP.nullFunPtr\n"), std::string::npos) << code(fn);
}

TEST(Fragments, HandlerWrappingAndConnection) {
  const Callable plain = callableOf(callbackXml(""));
  const Callable closures =
      callableOf(callbackXml(param("data", "<type name=\"gpointer\"/>", "closure=\"0\"")));
  struct Case {
    const char* what;
    // Held by reference, so the callables must be declared before the table and outlive it.
    const Callable& callable;
    bool forSignal;
    const char* typeName;
    std::string expected;
    std::string result;
  };
  // Each step binds a new name with one more prime: cb becomes cb' when closures are dropped and
  // cb'' when wrapped, and the last one is returned for the caller to use. The Nothing argument
  // fills the function pointer location, a parameter that signal wrappers lack.
  const Case cases[] = {
      {"plain callback", plain, false, "FooCallback", "let cb' = wrap_FooCallback Nothing cb\n",
       "cb'"},
      {"with closures", closures, false, "FooCallback",
       "let cb' = drop_closures_FooCallback cb\nlet cb'' = wrap_FooCallback Nothing cb'\n", "cb''"},
      {"signal", plain, true, "FooCallback", "let cb' = wrap_FooCallback cb\n", "cb'"},
      {"qualified", closures, true, "A.B.Foo",
       "let cb' = A.B.drop_closures_Foo cb\nlet cb'' = A.B.wrap_Foo cb'\n", "cb''"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CodeGen cg = signalGen("Foo.Callbacks");
    EXPECT_EQ(genHandlerWrapping(cg, c.callable, "cb", c.typeName, c.forSignal), c.result);
    EXPECT_EQ(code(cg), c.expected);
  }
  CodeGen cg = signalGen("Foo.Objects.Button");
  // The full chain of a connection: drop the closures, wrap for C, then make the function pointer.
  // That last step allocates and runs in IO, hence the arrow instead of let. The signal name
  // reaches GLib with its hyphen, and the generated lines expect obj to be in scope.
  genConnectSignalCall(cg, "size-allocate", closures, "ButtonSizeAllocateCallback",
                       "SignalConnectBefore", "Nothing", "wrapped");
  EXPECT_EQ(code(cg),
            "let wrapped' = drop_closures_ButtonSizeAllocateCallback wrapped\n"
            "let wrapped'' = wrap_ButtonSizeAllocateCallback wrapped'\n"
            "wrapped''' <- mk_ButtonSizeAllocateCallback wrapped''\n"
            "connectSignalFunPtr obj \"size-allocate\" wrapped''' SignalConnectBefore Nothing\n");
}

TEST(SignalDocs, DetailNoteAndSelfNote) {
  // The same signal is used throughout and changed halfway: checks above the sigDetailed
  // assignment cover a signal without details, those below one with them.
  Signal s{.sigName = "size-allocate", .sigCallable = callableOf(callbackXml(""))};
  const Name owner{"Foo", "Button"};
  const std::string on = signalConnectorDoc(ConnectMoment::Before, owner, s);
  EXPECT_TRUE(
      on.starts_with("Connect a signal handler for the [sizeAllocate](#signal:"
                     "sizeAllocate) signal, to be run before the default handler.\n"))
      << on;
  EXPECT_TRUE(on.ends_with("'Data.GI.Base.Signals.on' button #sizeAllocate callback\n@\n\n\n"))
      << on;
  // A handler run after the default one gets the extra paragraph about the invoking object.
  const std::string after = signalConnectorDoc(ConnectMoment::After, owner, s);
  EXPECT_NE(after.find("\n\nBy default the object invoking the signal is not passed"),
            std::string::npos);
  EXPECT_EQ(signalDetailNote(s), "");
  s.sigDetailed = true;
  // The detail is appended to the signal's GLib name, so the hyphenated form must appear here, not
  // the sizeAllocate used for links and labels.
  EXPECT_EQ(signalDetailNote(s),
            "This signal admits a optional parameter @detail@.\n"
            "If it's not @Nothing@, we will connect to “@size-allocate::detail@” instead.\n");
  EXPECT_NE(signalConnectorDoc(ConnectMoment::Before, owner, s).find("@size-allocate::detail@"),
            std::string::npos);
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
