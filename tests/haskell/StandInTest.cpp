// The stand-in of the run-time library (tests/haskell/runtime/) is the judge
// of generated code in GHC's type check, so its declarations say what the
// generated code may do with them and no more: each probe is a few lines a
// wrong generator could write, which the type check rejects, beside its near
// miss, which it accepts. All of them are checked in one run of GHC, each in
// a module of its own, with the options of every other type check.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GhcTypeCheck.h"
#include "HaskellParse.h"
#include "TestUtil.h"
#include "base/Util.h"
#include "codegen/ModuleFileParts.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

struct Probe {
  const char* name;
  std::string wrong;   // rejected
  std::string right;   // its near miss, accepted
  const char* reason;  // in GHC's message of the rejection
};

// A wrapped type of the given name over a managed pointer, as generated
// modules declare one.
std::string wrapped(const std::string& n) {
  return "newtype " + n + " = " + n + " (SP.ManagedPtr " + n + ")\ninstance SP.ManagedPtrNewtype " +
         n + " where\n    toManagedPtr (" + n + " p) = p\n";
}

// A boxed type: a wrapped type with its GType.
std::string boxed(const std::string& n) {
  return wrapped(n) +
         "foreign import ccall \"get_type\" c_get_type :: IO GType\ninstance B.Types.TypedObject " +
         n + " where\n    glibType = c_get_type\ninstance B.Types.GBoxed " + n + "\n";
}

// A structure without a GType, copied and freed by the type's own functions.
std::string unboxed(const std::string& n) {
  return wrapped(n) + "instance BoxedPtr " + n +
         " where\n    boxedPtrCopy = return\n    boxedPtrFree = \\_x -> return ()\n";
}

// A type with the ancestors given, in their order.
std::string descendant(const std::string& n, const std::string& parents) {
  return wrapped(n) + "type instance O.ParentTypes " + n + " = '[" + parents +
         "]\ninstance O.HasParentTypes " + n + "\n";
}

// A GObject type with a class of its own, as generated modules declare one.
std::string object(const std::string& n) {
  return descendant(n, "") + "foreign import ccall \"get_type\" c_get_type :: IO GType\n" +
         "instance B.Types.TypedObject " + n + " where\n    glibType = c_get_type\n" +
         "instance B.Types.GObject " + n + "\nclass (SP.GObject o, O.IsDescendantOf " + n +
         " o) => Is" + n + " o\ninstance (SP.GObject o, O.IsDescendantOf " + n + " o) => Is" + n +
         " o\n";
}

// An attribute-info instance with the base type constraint given, the
// methods every instance names, and the lines given.
std::string attrInfo(const std::string& info, const std::string& base, const std::string& lines) {
  return "data " + info + "\ninstance AttrInfo " + info + " where\n    type AttrAllowedOps " +
         info + " = '[ 'AttrGet]\n    type AttrBaseTypeConstraint " + info + " = " + base +
         "\n    type AttrSetTypeConstraint " + info +
         " = (~) ()\n    type AttrTransferTypeConstraint " + info +
         " = (~) ()\n    type AttrTransferType " + info + " = ()\n    type AttrGetType " + info +
         " = Int32\n    type AttrLabel " + info + " = \"x\"\n    type AttrOrigin " + info +
         " = Thing\n    attrGet = undefined\n    attrSet = undefined\n    attrConstruct = "
         "undefined\n    attrClear = undefined\n    attrTransfer = undefined\n" +
         lines;
}

const char* const kDbgAttr =
    "    dbgAttrInfo = P.Just (O.ResolvedSymbolInfo {\n        O.resolvedSymbolName = \"x\"\n"
    "        , O.resolvedSymbolURL = \"y\"\n        })\n";

// A signal-info instance with the handler type given and the lines given.
std::string signalInfo(const std::string& handler, const std::string& lines) {
  return "data ThingSSignalInfo\ninstance SignalInfo ThingSSignalInfo where\n"
         "    type HaskellCallbackType ThingSSignalInfo = " +
         handler + "\n    connectSignal = undefined\n" + lines;
}

std::vector<Probe> probes() {
  const std::string thing = object("Thing");
  const std::string callbacks =
      "type C_A = Int32 -> Ptr () -> IO ()\ntype C_B = CString -> Ptr () -> IO ()\n";
  return {
      // A GValue holds a boxed value by its GType: a type without one has
      // no place there.
      {"SetBoxed",
       unboxed("Foo") + "store :: Ptr B.GValue.GValue -> Foo -> IO ()\n"
                        "store gv obj = B.ManagedPtr.withManagedPtr obj (B.GValue.set_boxed gv)\n",
       boxed("Foo") + "store :: Ptr B.GValue.GValue -> Foo -> IO ()\n"
                      "store gv obj = B.ManagedPtr.withManagedPtr obj (B.GValue.set_boxed gv)\n",
       "No instance for (B.Types.GBoxed Foo)"},
      {"GetBoxed",
       unboxed("Foo") +
           "load :: Ptr B.GValue.GValue -> IO (Ptr Foo)\nload gv = B.GValue.get_boxed gv\n",
       boxed("Foo") +
           "load :: Ptr B.GValue.GValue -> IO (Ptr Foo)\nload gv = B.GValue.get_boxed gv\n",
       "No instance for (B.Types.GBoxed Foo)"},
      // A value C lends a callback for its duration is used in place only
      // when it is boxed (a copy of it is by its GType).
      {"WithTransient",
       unboxed("Foo") +
           "lent :: Ptr Foo -> IO ()\nlent p = B.ManagedPtr.withTransient p $ \\_ -> return ()\n",
       boxed("Foo") +
           "lent :: Ptr Foo -> IO ()\nlent p = B.ManagedPtr.withTransient p $ \\_ -> return ()\n",
       "No instance for (B.Types.GBoxed Foo)"},
      // A value handed over to C as a pointer to a type that is not its
      // own nor one of its ancestors.
      {"DisownManagedPtr",
       descendant("Base", "") + descendant("Leaf", "Base") + descendant("Other", "") +
           "give :: Other -> IO (Ptr Base)\ngive = B.ManagedPtr.disownManagedPtr\n",
       descendant("Base", "") + descendant("Leaf", "Base") + descendant("Other", "") +
           "give :: Leaf -> IO (Ptr Base)\ngive = B.ManagedPtr.disownManagedPtr\n",
       "not found for type"},
      // A pointer property holds an untyped pointer.
      {"PtrPropertyGetter",
       thing + "getP :: Thing -> IO (Ptr Int32)\ngetP obj = B.Properties.getObjectPropertyPtr obj "
               "\"p\"\n",
       thing +
           "getP :: Thing -> IO (Ptr ())\ngetP obj = B.Properties.getObjectPropertyPtr obj \"p\"\n",
       "IO (Ptr Int32)"},
      {"PtrPropertySetter",
       thing + "setP :: Thing -> Ptr Thing -> IO ()\nsetP obj = B.Properties.setObjectPropertyPtr "
               "obj \"p\"\n",
       thing + "setP :: Thing -> Ptr () -> IO ()\nsetP obj = B.Properties.setObjectPropertyPtr obj "
               "\"p\"\n",
       "Ptr Thing -> IO ()"},
      {"PtrGListProperty",
       thing + "getL :: Thing -> IO [Ptr Thing]\ngetL obj = B.Properties.getObjectPropertyPtrGList "
               "obj \"l\"\n",
       thing + "getL :: Thing -> IO [Ptr ()]\ngetL obj = B.Properties.getObjectPropertyPtrGList "
               "obj \"l\"\n",
       "IO [Ptr Thing]"},
      // A closure property is read as a closure of no callback type (or of
      // the callback type it declares), never of any type the caller picks.
      {"ClosurePropertyGetter",
       thing + "getC :: Thing -> IO (Maybe (GClosure a))\n"
               "getC obj = B.Properties.getObjectPropertyClosure obj \"c\"\n",
       thing + callbacks +
           "getC :: Thing -> IO (Maybe (GClosure ()))\n"
           "getC obj = B.Properties.getObjectPropertyClosure obj \"c\"\n"
           "getT :: Thing -> IO (Maybe (GClosure C_A))\n"
           "getT obj = B.Properties.getObjectPropertyClosure obj \"t\"\n",
       "ClosureCallback a"},
      // A closure of one callback type handed to C as one of another; any
      // closure is one of no callback type.
      {"PointerToClosures",
       callbacks + "give :: GClosure C_A -> IO (Ptr (GClosure C_B))\n"
                   "give = unsafeManagedPtrCastPtr\n",
       callbacks + "give :: GClosure C_A -> IO (Ptr (GClosure C_A))\n"
                   "give = unsafeManagedPtrCastPtr\n"
                   "untyped :: GClosure c -> IO (Ptr (GClosure ()))\n"
                   "untyped = unsafeManagedPtrCastPtr\n",
       "handed on as one of callback type"},
      // A property's attribute-info instance names its put and where it is
      // documented; a structure field's names no put, a property
      // placeholder's neither.
      {"AttrPut", thing + attrInfo("ThingXPropertyInfo", "IsThing", kDbgAttr),
       thing +
           attrInfo("ThingXPropertyInfo", "IsThing",
                    "    attrPut = undefined\n" + std::string(kDbgAttr)) +
           attrInfo("ThingXFieldInfo", "(~) Thing", kDbgAttr) +
           attrInfo("ThingYPropertyInfo", "(~) ()", ""),
       "of a property names no attrPut"},
      {"DbgAttrInfo", thing + attrInfo("ThingXFieldInfo", "(~) Thing", ""),
       thing + attrInfo("ThingXFieldInfo", "(~) Thing", kDbgAttr), "names no dbgAttrInfo"},
      {"DbgSignalInfo", thing + signalInfo("P.Int -> IO ()", ""),
       thing +
           signalInfo("P.Int -> IO ()",
                      "    dbgSignalInfo = P.Just (O.ResolvedSymbolInfo {\n"
                      "        O.resolvedSymbolName = \"x\"\n"
                      "        , O.resolvedSymbolURL = \"y\"})\n") +
           "data ThingTSignalInfo\ninstance SignalInfo ThingTSignalInfo where\n"
           "    type HaskellCallbackType ThingTSignalInfo = B.Signals.SignalCodeGenError "
           "\"Thing::t\"\n"
           "    connectSignal = undefined\n",
       "names no dbgSignalInfo"},
      // A method without a default, left out.
      {"MissingMethod",
       thing + "data ThingXPropertyInfo\ninstance AttrInfo ThingXPropertyInfo where\n"
               "    type AttrAllowedOps ThingXPropertyInfo = '[]\n"
               "    type AttrBaseTypeConstraint ThingXPropertyInfo = (~) ()\n"
               "    type AttrSetTypeConstraint ThingXPropertyInfo = (~) ()\n"
               "    type AttrTransferTypeConstraint ThingXPropertyInfo = (~) ()\n"
               "    type AttrTransferType ThingXPropertyInfo = ()\n"
               "    type AttrGetType ThingXPropertyInfo = ()\n"
               "    type AttrLabel ThingXPropertyInfo = \"\"\n"
               "    type AttrOrigin ThingXPropertyInfo = Thing\n"
               "    attrGet = undefined\n    attrSet = undefined\n    attrConstruct = undefined\n"
               "    attrTransfer = undefined\n",
       thing + attrInfo("ThingYPropertyInfo", "(~) ()", ""), "No explicit implementation for"},
  };
}

std::string probeModule(const std::string& name, const std::string& body) {
  return "module GI.Probe." + name + " where\n\n" + std::string(standardImportBlock()) + "\n" +
         body;
}

TEST(StandIn, RejectsEachWrongUseOfItsDeclarationsAndAcceptsItsNearMiss) {
  if (!test::kGhcJudges) GTEST_SKIP() << "GHC's verdicts are the normal build's to give";
  test::TempDir dir;
  const std::filesystem::path src = dir.path() / "src";
  std::vector<std::string> modules;
  for (const Probe& p : probes()) {
    for (const bool wrong : {true, false}) {
      const std::string name = std::string(p.name) + (wrong ? "Wrong" : "Right");
      const std::filesystem::path file = src / "GI" / "Probe" / (name + ".hs");
      std::filesystem::create_directories(file.parent_path());
      utf8WriteFile(file, probeModule(name, wrong ? p.wrong : p.right));
      modules.push_back("GI.Probe." + name);
    }
  }
  const test::TypeCheckRun run =
      test::ghcTypeCheck({src}, modules, true, dir.path() / "hi", dir.path(), 2);
  for (const Probe& p : probes()) {
    SCOPED_TRACE(p.name);
    // GHC breaks a long message where it likes (a name the module does
    // not import is shown qualified by its defining module): every run of
    // white space is one blank here.
    const auto errorsIn = [&](const std::string& name) {
      std::string found;
      for (const test::GhcError& e : run.errors) {
        if (!e.file.ends_with("/GI/Probe/" + name + ".hs")) continue;
        for (char c : e.message + "\n") {
          const bool blank = c == ' ' || c == '\n';
          if (!blank || (!found.empty() && found.back() != ' ')) found += blank ? ' ' : c;
        }
      }
      return found;
    };
    EXPECT_NE(errorsIn(std::string(p.name) + "Wrong").find(p.reason), std::string::npos)
        << run.output;
    EXPECT_EQ("", errorsIn(std::string(p.name) + "Right"));
  }
  // Nothing else failed: the stand-in compiled, and every error is a probe's.
  for (const test::GhcError& e : run.errors)
    EXPECT_NE(e.file.find("Wrong.hs"), std::string::npos) << e.file;
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
