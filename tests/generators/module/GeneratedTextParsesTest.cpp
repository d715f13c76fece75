// Introspection data written to defeat the generated text: documentation
// that opens C comments, ends lines in backslashes or breaks them with
// carriage returns; names that are Haskell keywords, start with digits,
// hold hyphens or line breaks, collide once camel-cased or take the names
// of helpers the generated code calls; constructors of different kinds of
// item that collide; C functions bound twice; references to structures
// that get no binding; C symbols that are no C identifiers. Every
// namespace is generated whole, and every module it writes must go through
// GHC's C preprocessor and parser as written and, with the other modules of
// its namespace, through the corpus checker's renamer-level check.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "ParseHarness.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

std::string param(const std::string& name, const std::string& type = "gint") {
  return "<parameter name=\"" + name + "\" transfer-ownership=\"none\"><type name=\"" + type +
         "\"/></parameter>";
}

// A function returning nothing; `symbol` defaults to one made of the name.
std::string function(const std::string& name, const std::string& params = "",
                     const std::string& doc = "", const std::string& symbol = "") {
  std::string s = symbol;
  if (s.empty()) {
    s = "x_";
    for (const char c : name) s += (c >= 'a' && c <= 'z') ? c : '_';
  }
  return "<function name=\"" + name + "\" c:identifier=\"" + s + "\">" +
         (doc.empty() ? "" : "<doc xml:space=\"preserve\">" + doc + "</doc>") +
         "<return-value transfer-ownership=\"none\"><type name=\"none\"/></return-value>" +
         (params.empty() ? "" : "<parameters>" + params + "</parameters>") + "</function>";
}

std::string object(const std::string& name, const std::string& body = "") {
  return "<class name=\"" + name + "\" c:type=\"X" + name +
         "\" parent=\"GObject.Object\" glib:type-name=\"X" + name + "\" glib:get-type=\"x_" + name +
         "_get_type\">" + body + "</class>";
}

std::string property(const std::string& name, const std::string& type = "gint") {
  return "<property name=\"" + name +
         "\" writable=\"1\" transfer-ownership=\"none\"><type name=\"" + type + "\"/></property>";
}

std::string enumeration(const std::string& name) {
  return "<enumeration name=\"" + name + "\" c:type=\"X" + name + "\"><member name=\"one\" " +
         "value=\"1\" c:identifier=\"X_ONE\"/></enumeration>";
}

const char* const kKeywords[] = {"of",       "class", "then",   "let",    "import",  "newtype",
                                 "deriving", "infix", "infixl", "infixr", "foreign", "case",
                                 "if",       "else",  "do",     "where",  "module",  "instance",
                                 "default",  "type",  "data",   "in"};

struct Case {
  std::string ns;
  std::string body;
  // Texts the namespace's modules hold, each found in one of them.
  std::vector<std::string> present;
  // Texts found exactly once in all of them.
  std::vector<std::string> once = {};
};

// A method of the class it is declared in, with the instance argument and
// then `params`.
std::string method(const std::string& owner, const std::string& name, const std::string& symbol,
                   const std::string& params = "") {
  return "<method name=\"" + name + "\" c:identifier=\"" + symbol +
         "\"><return-value transfer-ownership=\"none\"><type name=\"none\"/></return-value>"
         "<parameters><instance-parameter name=\"self\" transfer-ownership=\"none\"><type "
         "name=\"" +
         owner + "\"/></instance-parameter>" + params + "</parameters></method>";
}

std::string enumeration(const std::string& name, const std::string& member) {
  return "<enumeration name=\"" + name + "\" c:type=\"X" + name + "\"><member name=\"" + member +
         "\" value=\"1\" c:identifier=\"X_" + member + "\"/></enumeration>";
}

// A class whose name is not an identifier, with a get-type function that is.
std::string oddObject(const std::string& name, const std::string& body = "") {
  return "<class name=\"" + name +
         "\" c:type=\"XOdd\" parent=\"GObject.Object\" glib:type-name=\"XOdd\" "
         "glib:get-type=\"x_odd_get_type\">" +
         body + "</class>";
}

std::string signal(const std::string& name, const std::string& params = "") {
  return "<glib:signal name=\"" + name +
         "\"><return-value transfer-ownership=\"none\"><type name=\"none\"/></return-value>" +
         (params.empty() ? "" : "<parameters>" + params + "</parameters>") + "</glib:signal>";
}

std::string callback(const std::string& name, const std::string& params = "") {
  return "<callback name=\"" + name + "\" c:type=\"X" + name +
         "\"><return-value transfer-ownership=\"none\"><type name=\"none\" "
         "c:type=\"void\"/></return-value>" +
         (params.empty() ? "" : "<parameters>" + params + "</parameters>") + "</callback>";
}

std::string record(const std::string& name) {
  return "<record name=\"" + name + "\" c:type=\"X" + name + "\"/>";
}

// An interface that requires GObject.Object; without `getType`, one that
// names no get-type function.
std::string iface(const std::string& name, const std::string& body = "", bool getType = true) {
  return "<interface name=\"" + name + "\" c:type=\"X" + name + "\" glib:type-name=\"X" + name +
         "\"" + (getType ? " glib:get-type=\"x_" + name + "_get_type\"" : "") +
         "><prerequisite name=\"GObject.Object\"/>" + body + "</interface>";
}

std::string implements(const std::string& name) {
  return "<implements name=\"" + name + "\"/>";
}

// A function taking a closure whose C function is of the callback type `cb`.
std::string closureFunction(const std::string& name, const std::string& cb) {
  return function(name,
                  "<parameter name=\"c\" transfer-ownership=\"none\"><type "
                  "name=\"GObject.Closure\" c:type=\"GClosure*\" closure-type=\"" +
                      cb + "\"/></parameter>");
}

std::vector<Case> textCases() {
  return {
      {"CommentMarks",
       function("open", "", "Opens /* a C comment that never closes.") +
           function("code", "",
                    "A balanced one in code:\n|[\nint x; /* gone */\n]|\nand */@err@/ as C "
                    "documentation writes *@err.") +
           "<constant name=\"GLOB\" value=\"/* all */\" c:type=\"X_GLOB\"><type "
           "name=\"utf8\"/></constant>",
       {"pattern GLOB = \"/\\&* all *\\&/\" :: T.Text", "-- | Opens \\/\xE2\x80\x8B* a C comment",
        "\n-- @\n-- \n-- int x; &#47;* gone *&#47;\n-- @\n", "writes *\xE2\x80\x8B/@err@/"}},
      {"FinalBackslash",
       function("join", param("a"),
                "A line that ends in a backslash \\\nand one with blanks after it \\  \n"
                "|[\n#define TWICE(x) \\\n  ((x) * 2)\n]|") +
           function("arg",
                    "<parameter name=\"a\" transfer-ownership=\"none\"><doc "
                    "xml:space=\"preserve\">ends in \\</doc><type name=\"gint\"/>"
                    "</parameter>"),
       {"-- | A line that ends in a backslash \\\\\xE2\x80\x8B\n",
        "\n-- \\#define TWICE(x) &#92;\n--   ((x) * 2)\n-- @\n",
        "-- ^ /@a@/: ends in \\\\\xE2\x80\x8B\n"}},
      // Line breaks in documentation (a carriage return is one too) and in
      // names, in the comments that stand for callables and for members
      // not bound (refused for their names or failed): each line is a
      // comment line of its own.
      {"LineBreaks",
       function("lines", "", "One&#13;x = = y&#13;&#10;nor this") +
           "<record name=\"Rec\" c:type=\"XRec\"><doc xml:space=\"preserve\">First&#13;z = "
           "undefined</doc></record>" +
           object("Thing",
                  method("Thing", "get&#10;x = 1", "x_thing_get", param("g", "Gone.Thing")) +
                      method("Thing", "set&#13;y = 1", "x_thing_set") +
                      signal("s&#10;y = 1", param("cb", "Gone.Callback")) + signal("t_u") +
                      signal("t&#10;u")) +
           iface("Shape",
                 method("Shape", "area&#13;&#10;z = 1", "x_shape_area", param("g", "Gone.Thing")) +
                     signal("s&#13;w = 1", param("cb", "Gone.Callback"))) +
           function("f&#10;v = 1", param("g", "Gone.Thing")),
       {"-- | One\n-- x = = y\n-- nor this\n", "-- First\n-- z = undefined\n",
        "-- function f\n-- v = 1\n",
        "-- XXX Could not generate function f\n-- v = 1\n\n-- Bad introspection data: couldn't "
        "find API description for Gone.Thing",
        "-- method Thing::set\n-- y = 1\n-- method type : OrdinaryMethod\n",
        "-- XXX Could not generate method Thing::get\n-- x = 1\n-- Bad introspection data: "
        "couldn't find API description for Gone.Thing",
        "-- XXX Could not generate method Shape::area\n-- z = 1\n-- Bad introspection data: "
        "couldn't find API description for Gone.Thing",
        "-- XXX Could not generate signal Thing::s\n-- y = 1\n-- Error was : \n-- Bad "
        "introspection data: couldn't find API description for Gone.Callback",
        "-- XXX Could not generate signal Shape::s\n-- w = 1\n-- Error was : \n",
        "-- XXX Could not generate signal Thing::t\n-- u\n{-  Bad introspection data: "
        "“LineBreaks.Thing::t\n    u” gives the Haskell name “ThingT_uCallback” of "
        "“LineBreaks.Thing::t_u”, which is bound already."}},
  };
}

std::vector<Case> keywordCases() {
  std::string keywordParams;
  std::string keywordFunctions;
  std::string keywordVariables = "keywords";
  for (const char* k : kKeywords) {
    keywordParams += param(k);
    keywordFunctions += function(k);
    keywordVariables += std::string(" ") + k + "_";
  }
  return {
      {"KeywordArguments",
       function("keywords",
                [] {
                  std::string ps;
                  for (const char* k : kKeywords) ps += param(k);
                  return ps;
                }()),
       {keywordVariables + " = liftIO $ do"}},
      {"KeywordFunctions", keywordFunctions, {"class_ ::", "in_ ::", "where_ ::", "default_ ::"}},
      {"DigitsAndHyphens",
       function("odd", param("2nd") + param("3d_thing") + param("with-hyphen")) +
           function("with-hyphen") + object("Thing", property("3d")),
       {"odd _2nd _3dThing with_hyphen = liftIO $ do",
        "with_hyphen ::", "getThing3d :: (MonadIO m, IsThing o) => o -> m Int32"}},
      {"Collisions",
       enumeration("FooBar") + enumeration("Foo_bar") + function("foo_bar") +
           function("fooBar", "", "", "x_foo_bar2") + object("Same") +
           "<record name=\"Same\" c:type=\"XSameRecord\"/>" +
           function("args", param("x") + param("x") + param("type") + param("type_")),
       {"-- Bad introspection data: “Collisions.Foo_bar” gives the Haskell name “FooBar” of "
        "“Collisions.FooBar”, which is bound already.",
        "-- Bad introspection data: “Collisions.foo_bar” gives the Haskell name “fooBar” of "
        "“Collisions.fooBar”, which is bound already.",
        "-- Bad introspection data: The namespace declares “Collisions.Same” more than once; "
        "the first is bound.",
        "args x x2 type_ type_2 = liftIO $ do"}},
      {"EmptyNames",
       object("Thing", property("--") +
                           "<glib:signal name=\"--\"><return-value transfer-ownership=\"none\">"
                           "<type name=\"none\"/></return-value></glib:signal>"),
       {"-- Bad introspection data: Property \"--\" gives no Haskell name",
        "-- Bad introspection data: The signal name \"--\" gives no Haskell name"}},
  };
}

std::vector<Case> nameCases() {
  return {
      // A record named like a type of the prelude, referred to from the
      // functions module and from documentation.
      {"PreludeNames",
       "<record name=\"int\" c:type=\"GLint\"><field name=\"v\" writable=\"1\"><type "
       "name=\"gint\"/></field></record>" +
           function("take",
                    "<parameter name=\"i\" transfer-ownership=\"none\"><type name=\"int\" "
                    "c:type=\"GLint*\"/></parameter>",
                    "Takes a #GLint."),
       {"newtype Int_ = Int_ (SP.ManagedPtr Int_)", "module GI.PreludeNames.Structs.Int_",
        "import {-# SOURCE #-} qualified GI.PreludeNames.Structs.Int_ as PreludeNames.Int_",
        "    PreludeNames.Int_.Int_", "-- | Takes a t'GI.PreludeNames.Structs.Int_.Int_'."}},
      // Types that are not loaded (a non-introspectable callback, say) make
      // the error comment of the item that uses them, as they do for
      // functions; they used to end the run. An array of one used to crash
      // it.
      {"UnloadedTypes",
       object("Thing", property("p", "Gone.Thing") +
                           "<glib:signal name=\"s\"><return-value transfer-ownership=\"none\">"
                           "<type name=\"none\"/></return-value><parameters>" +
                           param("cb", "Gone.Callback") + "</parameters></glib:signal>") +
           "<callback name=\"Cb\" c:type=\"XCb\"><return-value transfer-ownership=\"none\">"
           "<type name=\"none\"/></return-value><parameters>" +
           param("x", "Gone.Thing") + "</parameters></callback>" +
           "<constant name=\"C\" value=\"1\" c:type=\"X_C\"><type name=\"Gone.Enum\"/>"
           "</constant>" +
           "<record name=\"Rec\" c:type=\"XRec\"><field name=\"items\" writable=\"1\"><array "
           "fixed-size=\"2\"><type name=\"Gone.Thing\"/></array></field><field name=\"list\" "
           "writable=\"1\"><type name=\"GLib.List\"><type name=\"Gone.Thing\"/></type>"
           "</field></record>",
       {"-- XXX Generation of property \"p\" of object \"Thing\" failed.\n-- Bad introspection "
        "data: couldn't find API description for Gone.Thing",
        "-- XXX Could not generate signal Thing::s\n-- Error was : \n-- Bad introspection data: "
        "couldn't find API description for Gone.Callback",
        "-- XXX Could not generate callback wrapper for Cb\n-- Bad introspection data: couldn't "
        "find API description for Gone.Thing",
        "-- XXX: Could not generate constant\n-- Bad introspection data: couldn't find API "
        "description for Gone.Enum",
        "-- Missing info: The field's type names Gone.Thing, which is not loaded"}},
      // Values the generated code uses unqualified, as names of functions,
      // methods and arguments: they are renamed apart.
      {"HelperNames",
       function("return") + function("when") + function("lift_i_o") + function("peek") +
           function("map_m") + object("Free", method("Free", "mem", "x_free_mem")) +
           function("takes", param("free_mem") + param("lift_i_o") + param("text_to_c_string")) +
           "<callback name=\"Cb\" c:type=\"XCb\"><return-value transfer-ownership=\"none\" "
           "nullable=\"1\"><type name=\"Free\" c:type=\"XFree*\"/></return-value><parameters>"
           "<parameter name=\"m\" transfer-ownership=\"none\" nullable=\"1\"><type "
           "name=\"Free\" c:type=\"XFree*\"/></parameter></parameters></callback>",
       {"return_ ::", "when_ ::", "liftIO_ ::", "peek_ ::", "mapM__ ::", "freeMem_ ::",
        "takes freeMem_ liftIO_ textToCString_ = liftIO $ do", "maybeM_ <-",
        "maybeM FP.nullPtr result"}},
      // Names of the module helpers ("gi'" and a name) and of the
      // marshallers' parameters, taken by the data: the apostrophe is the
      // generated code's own. A helper's own call into the run-time library
      // ("freeMem" of gi'packGArrayWith) is not captured by a function of
      // that name beside it.
      {"ReservedPrefix",
       "<record name=\"Box\" c:type=\"XBox\" glib:type-name=\"XBox\" "
       "glib:get-type=\"x_box_get_type\"><field name=\"n\"><type name=\"gint\" "
       "c:type=\"gint\"/></field></record><record name=\"It's\" c:type=\"XIts\"/>" +
           function("gi'pack_g_array_with") + function("free_mem") +
           function("give",
                    "<parameter name=\"boxes\" transfer-ownership=\"full\"><array "
                    "name=\"GLib.Array\" c:type=\"GArray*\"><type name=\"Box\"/></array>"
                    "</parameter>") +
           "<callback name=\"Cb\" c:type=\"XCb\"><return-value transfer-ownership=\"none\">"
           "<type name=\"none\"/></return-value><parameters>" +
           param("gi'cb") + "</parameters></callback>",
       {"gi_packGArrayWith ::", "gi'packGArrayWith pack size elements = do",
        "freeMem_ ::", "    freeMem block\n", "wrap_Cb gi'funptrptr gi'cb gi_cb = do",
        "newtype It_s = It_s (SP.ManagedPtr It_s)"}},
  };
}

std::vector<Case> bindingCases() {
  return {
      // Constructors and patterns of different kinds of item that take one
      // name: the later item is refused.
      {"ConstructorClashes",
       enumeration("Another", "mode") + enumeration("Mode", "x") + enumeration("Color", "red") +
           "<record name=\"ColorRed\" c:type=\"XColorRed\"/>" + enumeration("Shape", "round") +
           "<constant name=\"ShapeRound\" value=\"1\" c:type=\"X_SHAPE_ROUND\"><type "
           "name=\"gint\"/></constant>",
       {"-- Bad introspection data: “ConstructorClashes.Mode” gives the Haskell name “AnotherMode” "
        "of “ConstructorClashes.Another”, which is bound already.",
        "-- Bad introspection data: “ConstructorClashes.ColorRed” gives the Haskell name "
        "“ColorRed” "
        "of “ConstructorClashes.Color”, which is bound already.",
        "-- Bad introspection data: “ConstructorClashes.ShapeRound” gives the Haskell name "
        "“ShapeRound” of “ConstructorClashes.Shape”, which is bound already."}},
      // One C function bound by two functions is imported once; bound at
      // another type, the later binding is refused.
      {"SharedSymbols",
       function("dup", param("a"), "", "x_strdup") +
           function("dup_again", param("b"), "", "x_strdup") +
           function("dup_other", param("a", "gdouble"), "", "x_strdup") +
           "<enumeration name=\"One\" c:type=\"XOne\" glib:type-name=\"XOne\" "
           "glib:get-type=\"x_shared_get_type\"><member name=\"a\" value=\"1\" "
           "c:identifier=\"X_A\"/></enumeration><enumeration name=\"Two\" c:type=\"XTwo\" "
           "glib:type-name=\"XTwo\" glib:get-type=\"x_shared_get_type\"><member name=\"b\" "
           "value=\"1\" c:identifier=\"X_B\"/></enumeration>",
       {"dupAgain b = liftIO $ do",
        "-- Bad introspection data: The C symbol \"x_strdup\" is imported at the type Int32 -> "
        "IO () already, which differs from CDouble -> IO ()."},
       {"foreign import ccall \"x_strdup\"", "foreign import ccall \"x_shared_get_type\""}},
      // Class names that cannot stand in an identifier, or that give the
      // name of a class or value the generated code uses unqualified.
      {"OddClassNames",
       oddObject("Obj/*", property("p")) +
           "<class name=\"Enum\" c:type=\"XEnum\" parent=\"GObject.Object\" "
           "glib:type-name=\"XEnum\" glib:get-type=\"x_enum_get_type\"/>"
           "<class name=\"GFlag\" c:type=\"XGFlag\" parent=\"GObject.Object\" "
           "glib:type-name=\"XGFlag\" glib:get-type=\"x_gflag_get_type\"/>",
       {"=> IsObj__ o", "toObj__ ::", "getObj__P ::", "toEnum_ ::", "=> IsGFlag_ o"}},
      // A class structure gets no binding: nothing may refer to it.
      {"ClassStructs",
       object("Thing", property("klass", "ThingClass")) +
           "<record name=\"ThingClass\" c:type=\"XThingClass\" "
           "glib:is-gtype-struct-for=\"Thing\"/>" +
           function("install", param("klass", "ThingClass")) +
           "<function name=\"peek_class\" c:identifier=\"x_peek_class\"><return-value "
           "transfer-ownership=\"none\"><type name=\"ThingClass\" "
           "c:type=\"XThingClass*\"/></return-value></function>" +
           "<callback name=\"Init\" c:type=\"XInit\"><return-value transfer-ownership=\"none\">"
           "<type name=\"none\"/></return-value><parameters>" +
           param("klass", "ThingClass") + "</parameters></callback>",
       {"-- XXX Could not generate function install\n\n-- Not implemented: The type "
        "ClassStructs.ThingClass is a structure that gets no binding.",
        "-- XXX Could not generate function peek_class\n\n-- Not implemented: The type "
        "ClassStructs.ThingClass is a structure that gets no binding.",
        "-- XXX Generation of property \"klass\" of object \"Thing\" failed.\n-- Not "
        "implemented: The type ClassStructs.ThingClass is a structure that gets no binding.",
        "-- XXX Could not generate callback wrapper for Init"}},
  };
}

std::vector<Case> claimCases() {
  return {
      // Every name a namespace defines is claimed once, in the driver's
      // order: the later claimant, a whole item or one member of a type, is
      // refused and names the earlier. Near misses are bound.
      {"Claims",
       object("Frob", method("Frob", "bar", "x_frob_bar")) +
           function("frob_bar", "", "", "x_frob_bar_fn") + function("frob_baz") + callback("Bar") +
           callback("C__Bar") + callback("C_Baz") + object("Foo") + record("IsFoo") +
           function("to_foo") + function("to_fo") + object("Sig", signal("bar") + property("x-y")) +
           function("on_sig_bar") + function("get_sig_x_y") + function("get_sig_x") +
           object("Prop", property("bar-baz")) +
           object("PropBar", property("baz") + property("qux")) +
           object("Meth", method("Meth", "bar_x", "x_meth_bar_x")) +
           object("MethBar", method("MethBar", "x", "x_meth_bar_x2") +
                                 method("MethBar", "y", "x_meth_bar_y")) +
           object("Sg", signal("bar-baz")) + object("SgBar", signal("baz") + signal("qux")),
       {"-- Bad introspection data: “Claims.frob_bar” gives the Haskell name “frobBar” of "
        "“Claims.Frob.bar”, which is bound already.",
        "frobBaz ::", "frobBar ::",
        "-- Bad introspection data: “Claims.C__Bar” gives the Haskell name “C_Bar” of "
        "“Claims.Bar”, which is bound already.",
        "type CBaz =",
        "-- Bad introspection data: “Claims.IsFoo” gives the Haskell name “IsFoo” of "
        "“Claims.Foo”, which is bound already.",
        "-- Bad introspection data: “Claims.to_foo” gives the Haskell name “toFoo” of "
        "“Claims.Foo”, which is bound already.",
        "toFo ::",
        "-- Bad introspection data: “Claims.on_sig_bar” gives the Haskell name “onSigBar” of "
        "“Claims.Sig::bar”, which is bound already.",
        "-- Bad introspection data: “Claims.get_sig_x_y” gives the Haskell name “getSigXY” of "
        "“Claims.Sig:x-y”, which is bound already.",
        "getSigX ::",
        "-- XXX Generation of property \"baz\" of object \"PropBar\" failed.\n-- Bad "
        "introspection data: “Claims.PropBar:baz” gives the Haskell name “getPropBarBaz” of "
        "“Claims.Prop:bar-baz”, which is bound already.",
        "getPropBarQux ::",
        "-- XXX Could not generate method MethBar::x\n-- Bad introspection data: "
        "“Claims.MethBar.x” gives the Haskell name “methBarX” of “Claims.Meth.bar_x”, which is "
        "bound already.",
        "methBarY ::",
        "-- XXX Could not generate signal SgBar::baz\n-- Bad introspection data: "
        "“Claims.SgBar::baz” gives the Haskell name “SgBarBazCallback” of “Claims.Sg::bar-baz”, "
        "which is bound already.",
        "onSgBarQux ::"},
       {"methBarX ::", "onSgBarBaz ::", "type C_Bar =", "getPropBarBaz ::"}},
  };
}

std::vector<Case> unwrittenCases() {
  return {
      // Nothing refers to what is not written: a reference to an item
      // refused for its name, to an interface without a type, to a method
      // left to a function or to a refused callback type is refused too, or
      // left out where the binding can do without it (an implemented
      // interface).
      {"Unwritten",
       record("FooBar") + iface("Foo_Bar") + object("Impl", implements("Foo_Bar")) +
           function("take_foo_bar", param("x", "Foo_Bar")) + record("CbX") + callback("Cb_X") +
           function("take_cb", param("cb", "Cb_X")) + iface("NoType", "", false) +
           object("Impl2", implements("NoType")) + function("take_no_type", param("x", "NoType")) +
           iface("Shape", method("Shape", "area", "x_shape_area") +
                              method("Shape", "size", "x_shape_size")) +
           function("shape_area", "", "", "x_shape_area") + object("Square", implements("Shape")) +
           callback("Func",
                    "<parameter name=\"n\" transfer-ownership=\"none\"><type name=\"gint\" "
                    "c:type=\"gint*\"/></parameter>") +
           callback("Good") + closureFunction("on_func", "Func") +
           closureFunction("on_good", "Good") +
           "<class name=\"Leaf\" c:type=\"XLeaf\" parent=\"Foo_Bar_Class\" "
           "glib:type-name=\"XLeaf\" glib:get-type=\"x_leaf_get_type\"/>" +
           "<class name=\"Foo_Bar_Class\" c:type=\"XFBC\" parent=\"GObject.Object\" "
           "glib:type-name=\"XFBC\" glib:get-type=\"x_fbc_get_type\"/>" +
           record("FooBarClass") + function("take_leaf", param("x", "Leaf")),
       {"type instance O.ParentTypes Impl = '[GObject.Object.Object]",
        "type instance O.ParentTypes Impl2 = '[GObject.Object.Object]",
        "-- XXX Could not generate function take_foo_bar\n\n-- Not implemented: The type "
        "Unwritten.Foo_Bar is not bound: “Unwritten.Foo_Bar” gives the Haskell name “FooBar” of "
        "“Unwritten.FooBar”, which is bound already.",
        "-- XXX Could not generate function take_cb\n\n-- Not implemented: The callback type "
        "Unwritten.Cb_X of argument “cb” is not bound: “Unwritten.Cb_X” gives the Haskell name",
        "-- XXX Could not generate function take_no_type\n\n-- Not implemented: The type "
        "Unwritten.NoType is not bound: GObject derived interface without a type!",
        "ResolveShapeMethod \"size\" o = ShapeSizeMethodInfo",
        "ResolveSquareMethod \"size\" o = Unwritten.Shape.ShapeSizeMethodInfo", "shapeArea ::",
        "-- XXX Could not generate function on_func\n\n-- Not implemented: The callback type "
        "Unwritten.Func of argument “c” is not bound:",
        "onGood ::",
        "-- XXX Could not generate Unwritten.Leaf\n-- Not implemented: The type "
        "Unwritten.Foo_Bar_Class is not bound: “Unwritten.Foo_Bar_Class” gives the Haskell name "
        "“FooBarClass” of “Unwritten.FooBarClass”, which is bound already.",
        // A refusal names its own cause only: the parent's comment gives
        // the rest.
        "-- XXX Could not generate function take_leaf\n\n-- Not implemented: The type "
        "Unwritten.Leaf is not bound: it refers to an item that is not bound.\n"}},
  };
}

std::vector<Case> layoutCases() {
  return {
      // A comment after a type stands apart from it, however long the type:
      // "->--" would be one operator.
      {"LongNames",
       object("AVeryLongClassNameOfThirtyThreeCh", signal("s")) +
           object("AVeryLongClassNameOfThirtyTwoChr", signal("s")),
       {"    Ptr AVeryLongClassNameOfThirtyThreeCh -> -- object\n",
        "    Ptr AVeryLongClassNameOfThirtyTwoChr -> -- object\n"}},
      // Modifier letters and nonspacing marks may stand in identifiers but not
      // in the file names GHC's preprocessor writes into line markers: module
      // names have "_" for them. Two names that differ only there give one
      // module, and the later is refused.
      {"ModuleMarks",
       oddObject("Z\xCB\x91") + oddObject("W\xCA\xB0y") + oddObject("Ve\xCC\x81") +
           oddObject("Z\xCA\xB0") + oddObject("Z\xC3\xA9"),
       {"module GI.ModuleMarks.Objects.Z_\n", "newtype Z\xCA\xB0 = Z\xCA\xB0",
        "module GI.ModuleMarks.Objects.W_y\n", "newtype W\xCA\xB0y = W\xCA\xB0y",
        "module GI.ModuleMarks.Objects.Ve_\n", "module GI.ModuleMarks.Objects.Z\xC3\xA9\n",
        "-- Bad introspection data: “ModuleMarks.Z\xCB\x91” gives the Haskell name "
        "“Objects.Z_” of “ModuleMarks.Z\xCA\xB0”, which is bound already."}},
      {"CSymbols",
       function("dash", "", "", "x-dash") +
           "<record name=\"Boxed\" c:type=\"XBoxed\" glib:type-name=\"XBoxed\" "
           "glib:get-type=\"x_boxed&quot;get_type\"/>",
       {"-- Bad introspection data: The C symbol \"x-dash\" is not a C identifier.",
        "-- Bad introspection data: The C symbol \"x_boxed\\\"get_type\" is not a C identifier."}},
  };
}

std::vector<Case> cases() {
  std::vector<Case> all;
  for (std::vector<Case> (*part)() : {textCases, keywordCases, nameCases, bindingCases, claimCases,
                                      unwrittenCases, layoutCases}) {
    std::vector<Case> cases = part();
    all.insert(all.end(), cases.begin(), cases.end());
  }
  return all;
}

TEST(GeneratedText, HostileNamespacesGiveModulesGhcReads) {
  test::ParsedNamespaces namespaces;
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.ns);
    const std::string joined = namespaces.add(c.ns, c.body);
    for (const std::string& p : c.present) EXPECT_NE(joined.find(p), std::string::npos) << p;
    for (const std::string& p : c.once) {
      const std::size_t first = joined.find(p);
      EXPECT_NE(first, std::string::npos) << p;
      EXPECT_EQ(joined.find(p, first + 1), std::string::npos) << p;
    }
  }
  namespaces.expectGhcReadsAll();
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
