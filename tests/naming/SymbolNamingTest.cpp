#include <gtest/gtest.h>

#include "TestUtil.h"
#include "naming/SymbolNaming.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

TEST(SymbolNaming, Sanitize) {
  const std::pair<std::string, std::string> cases[] = {
      {"foo", "foo"},     {"_foo", "foo_"}, {"__foo", "foo__"}, {"_private_data", "private_data_"},
      {"_a_b_", "a_b__"}, {"_", "_"},       {"___", "___"},     {"", ""},
  };
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(in);
    EXPECT_EQ(out, sanitize(in));
  }
}

TEST(SymbolNaming, CamelCaseKeepsOrDropsEmptyPieces) {
  struct Case {
    std::string in, underscores, hyphens;
  };
  const Case cases[] = {
      {"button_box", "ButtonBox", "Button_box"},
      {"get_default_direction", "GetDefaultDirection", "Get_default_direction"},
      {"window", "Window", "Window"},
      {"a__b", "A_B", "A__b"},
      {"_private", "_Private", "_private"},
      {"trailing_", "Trailing_", "Trailing_"},
      {"2d_point", "2dPoint", "2d_point"},
      {"", "_", ""},
      {"_", "__", "_"},
      {"__", "___", "__"},
      // A character that cannot stand in an identifier becomes "_".
      {"can-focus", "Can_focus", "CanFocus"},
      {"notify-event", "Notify_event", "NotifyEvent"},
      {"a--b", "A__b", "AB"},
      {"-x", "_x", "X"},
      {"a.b/*c", "A_b__c", "A_b__c"},
      {"\xC3\xA9t\xC3\xA9_x", "\xC3\x89t\xC3\xA9X", "\xC3\x89t\xC3\xA9_x"},
      // So does the apostrophe, which GHC takes but the generated code
      // keeps for its own names.
      {"it's-x", "It_s_x", "It_sX"},
      {"gi'cb", "Gi_cb", "Gi_cb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(c.underscores, underscoresToCamelCase(c.in));
    EXPECT_EQ(c.hyphens, hyphensToCamelCase(c.in));
  }
}

TEST(SymbolNaming, LowerSymbol) {
  const std::pair<std::string, std::string> cases[] = {
      {"set_title", "setTitle"}, {"init", "init"}, {"_unref", "unref_"}, {"", "_"}, {"_", "__"},
  };
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(in);
    EXPECT_EQ(out, lowerSymbol(in));
  }
}

TEST(SymbolNaming, UpperAndLowerNames) {
  struct Case {
    Name name;
    std::string upper, lower;
  };
  const Case cases[] = {
      {{"Gtk", "window"}, "Window", "window"},
      {{"Gtk", "button_box"}, "ButtonBox", "buttonBox"},
      {{"Gtk", "init"}, "Init", "init"},
      {{"Gtk", "get_default_direction"}, "GetDefaultDirection", "getDefaultDirection"},
      {{"GLib", "_private_thing"}, "PrivateThing_", "privateThing_"},
      {{"Gtk", "_private"}, "Private_", "private_"},
      {{"Gdk", "_private"}, "Private_", "private_"},
      // Names that do not start with a letter take their namespace.
      {{"Gdk", "2button_press"}, "Gdk2buttonPress", "gdk2buttonPress"},
      {{"Gst", "3d_init"}, "Gst3dInit", "gst3dInit"},
      {{"Gtk", "_"}, "Gtk_", "gtk_"},
      {{"Gtk", "_2d"}, "Gtk2d", "gtk2d"},
      // Non-ASCII letters are letters.
      {{"Foo", "\xC3\xA9t\xC3\xA9_x"}, "\xC3\x89t\xC3\xA9X", "\xC3\xA9t\xC3\xA9X"},
      // A letter without case cannot begin a type name: the namespace goes
      // in front, as for a digit.
      {{"Foo", "\xE6\x97\xA5_x"}, "Foo\xE6\x97\xA5X", "\xE6\x97\xA5X"},
      // Characters that cannot stand in an identifier become "_"; reserved
      // words stay (they are escaped where they are bound).
      {{"Foo", "with-hyphen"}, "With_hyphen", "with_hyphen"},
      {{"Foo", "a.b"}, "A_b", "a_b"},
      {{"Foo", "x/*y\\"}, "X__y_", "x__y_"},
      {{"Foo", "class"}, "Class", "class"},
      // The apostrophe too: the names the generated code makes itself start
      // with "gi'" (module helpers) or end in apostrophes (primed variables).
      {{"Foo", "gi'pack_g_array_with"}, "Gi_packGArrayWith", "gi_packGArrayWith"},
      {{"Foo", "it's"}, "It_s", "it_s"},
      // Type names of the prelude the generated code uses unqualified are
      // renamed apart; names that only start like one are not.
      {{"GL", "int"}, "Int_", "int"},
      {{"GL", "float"}, "Float_", "float"},
      {{"libxml2", "char"}, "Char_", "char"},
      {{"Foo", "Maybe"}, "Maybe_", "maybe"},
      {{"Foo", "g_type"}, "GType_", "gType"},
      {{"Foo", "monad_i_o"}, "MonadIO_", "monadIO"},
      {{"Foo", "just"}, "Just_", "just"},
      {{"Foo", "integer"}, "Integer", "integer"},
      {{"Foo", "int_"}, "Int_", "int_"},
      {{"Foo", "Text"}, "Text", "text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.namespace_ + "." + c.name.name);
    EXPECT_EQ(c.upper, upperName(c.name));
    EXPECT_EQ(c.lower, lowerName(c.name));
  }
}

// A constant's pattern keeps the fix-ups' "C'" (the generator's own
// apostrophe); an apostrophe of the data's own name goes.
TEST(SymbolNaming, ConstantNameKeepsOnlyTheFixupsApostrophe) {
  const std::pair<std::string, std::string> cases[] = {
      {"C'answer", "C'answer"},
      {"C'it's", "C'it_s"},
      {"It's", "It_s"},
      {"Max", "Max"},
  };
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(in);
    EXPECT_EQ(out, constantName(Name{"Foo", in}));
  }
}

TEST(SymbolNaming, EmptyNamesEndTheRunNamingTheItem) {
  EXPECT_EQ("upperName: the item has an empty name: Name {namespace = \"Gtk\", name = \"\"}",
            test::fatalMessage([] {
              upperName(Name{"Gtk", ""});
            }));
  EXPECT_EQ("lowerName: the item has an empty name: Name {namespace = \"Gtk\", name = \"\"}",
            test::fatalMessage([] {
              lowerName(Name{"Gtk", ""});
            }));
}

using NamePair = std::pair<std::string, std::string>;

// Names and their escapes: plain ones, the reserved names and case.
std::vector<NamePair> reservedArgNames() {
  return {
      {"widget", "widget"},
      {"user_data", "userData"},
      {"n_elements", "nElements"},
      // Reserved names, every row of the table.
      {"type", "type_"},
      {"in", "in_"},
      {"data", "data_"},
      {"instance", "instance_"},
      {"where", "where_"},
      {"module", "module_"},
      {"result", "result_"},
      {"return", "return_"},
      {"show", "show_"},
      {"from_enum", "fromEnum_"},
      {"to_enum", "toEnum_"},
      {"undefined", "undefined_"},
      {"error", "error_"},
      {"map", "map_"},
      {"length", "length_"},
      {"mapM", "mapM__"},
      {"mapM_", "mapM___"},
      {"from_integral", "fromIntegral_"},
      {"real_to_frac", "realToFrac_"},
      {"peek", "peek_"},
      {"poke", "poke_"},
      {"size_of", "sizeOf_"},
      {"when", "when_"},
      {"default", "default_"},
      // The first letter is lowered before the table is consulted.
      {"Default", "default_"},
      {"In", "in_"},
      {"IN", "iN"},
      {"set__value", "set_Value_"},
      {"get__value", "get_Value_"},
      {"set_value", "setValue"},
  };
}

// Names that would not be variables as they are.
std::vector<NamePair> oddArgNames() {
  return {
      // Leading underscores: no camel case, no escape.
      {"_", "_'"},
      {"_err", "_err"},
      // GHC's C preprocessor may take a name that starts with "__", or
      // with "_" and a capital letter, for a macro: its underscores are
      // moved to its end, as a function's are.
      {"__private", "private__"},
      {"_Exit", "exit_"},
      {"__LINE__", "lINE____"},
      {"_exit", "_exit"},
      {"linux__HOST__OS", "linux_HOST_OS_"},
      {"linux__host__os", "linux_Host_Os"},
      {"_type", "_type"},
      {"_'", "__"},
      // Every name gives a variable: the reserved words of Haskell get
      // their escape, and a name that does not start as a variable does gets
      // "_" in front.
      {"", "__"},
      {"2nd", "_2nd"},
      {"3d_thing", "_3dThing"},
      {"with-hyphen", "with_hyphen"},
      {"_a-b", "_a_b"},
      {"--", "__"},
      // No variable of the data takes the marshallers' parameters ("gi'cb")
      // or a primed variable ("x'").
      {"gi'cb", "gi_cb"},
      {"gi'funptrptr", "gi_funptrptr"},
      {"x'", "x_"},
      {"of", "of_"},
      {"class", "class_"},
      {"then", "then_"},
      {"let", "let_"},
      {"import", "import_"},
      {"newtype", "newtype_"},
      {"deriving", "deriving_"},
      {"infix", "infix_"},
      {"infixl", "infixl_"},
      {"infixr", "infixr_"},
      {"foreign", "foreign_"},
      {"case", "case_"},
      {"if", "if_"},
      {"else", "else_"},
      {"do", "do_"},
      {"Class", "class_"},
      // Words that only some extensions reserve stay.
      {"forall", "forall"},
      {"family", "family"},
      {"pattern", "pattern"},
      // Values the wrapper's body uses unqualified are not shadowed.
      {"free_mem", "freeMem_"},
      {"lift_i_o", "liftIO_"},
      {"text_to_c_string", "textToCString_"},
      {"maybe_m", "maybeM_"},
      // Not a helper's name (the arguments of one callable that give one
      // variable are renamed apart elsewhere).
      {"free_mem_", "freeMem_"},
      {"lift_io", "liftIo"},
  };
}

TEST(SymbolNaming, EscapedArgName) {
  std::vector<NamePair> cases = reservedArgNames();
  const std::vector<NamePair> odd = oddArgNames();
  cases.insert(cases.end(), odd.begin(), odd.end());
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(in);
    EXPECT_EQ(out, escapedArgName(test::arg(in, basic(BasicType::TInt))));
  }
}

// The names a module defines for an item are renamed apart from the reserved
// words and the values and classes the generated code uses unqualified.
TEST(SymbolNaming, DefinedNamesAvoidWhatTheModuleUsesUnqualified) {
  struct Case {
    std::string name, function, cls, cast;
  };
  const Case cases[] = {
      {"window", "window", "Iswindow", "toWindow"},
      {"in", "in_", "Isin", "toIn"},
      {"return", "return_", "Isreturn", "toReturn"},
      {"lift_i_o", "liftIO_", "Islift_i_o", "toLift_i_o"},
      {"free_mem", "freeMem_", "Isfree_mem", "toFree_mem"},
      // "mapM_" is a helper too.
      {"map_m", "mapM__", "Ismap_m", "toMap_m"},
      {"Enum", "enum", "IsEnum", "toEnum_"},
      // The prelude exports the method of its class of managed-pointer
      // newtypes, whose instances define it: a cast of that name would be
      // ambiguous with it.
      {"ManagedPtr", "managedPtr", "IsManagedPtr", "toManagedPtr_"},
      {"Pointer", "pointer", "IsPointer", "toPointer"},
      {"GFlag", "gFlag", "IsGFlag_", "toGFlag"},
      // Names that only start like one stay.
      {"when_x", "whenX", "Iswhen_x", "toWhen_x"},
      // Names of the prelude that the generated code does not use stay.
      {"show", "show", "Isshow", "toShow"},
      {"free_boxed", "freeBoxed", "Isfree_boxed", "toFree_boxed"},
      // Characters that cannot stand in an identifier become "_", the
      // apostrophe among them: no name takes a module helper's.
      {"Obj/*", "obj__", "IsObj__", "toObj__"},
      {"gi'pack_g_array_with", "gi_packGArrayWith", "Isgi_pack_g_array_with",
       "toGi_pack_g_array_with"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Name n{"Foo", c.name};
    EXPECT_EQ(c.function, functionName(n));
    EXPECT_EQ(c.cls, className(n));
    EXPECT_EQ(c.cast, castName(n));
  }
}

TEST(SymbolNaming, CallbackNamesChangeTheLastComponent) {
  struct Case {
    std::string (*f)(std::string_view);
    std::string bare, qualified;
  };
  const Case cases[] = {
      {callbackCType, "C_TickCallback", "A.B.C_TickCallback"},
      {callbackHTypeWithClosures, "TickCallback_WithClosures", "A.B.TickCallback_WithClosures"},
      {callbackDynamicWrapper, "dynamic_TickCallback", "A.B.dynamic_TickCallback"},
      {callbackHaskellToForeign, "wrap_TickCallback", "A.B.wrap_TickCallback"},
      {callbackHaskellToForeignWithClosures, "with_closures_TickCallback",
       "A.B.with_closures_TickCallback"},
      {callbackDropClosures, "drop_closures_TickCallback", "A.B.drop_closures_TickCallback"},
      {callbackWrapperAllocator, "mk_TickCallback", "A.B.mk_TickCallback"},
      {callbackClosureGenerator, "genClosure_TickCallback", "A.B.genClosure_TickCallback"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bare);
    EXPECT_EQ(c.bare, c.f("TickCallback"));
    EXPECT_EQ(c.qualified, c.f("A.B.TickCallback"));
  }
  EXPECT_EQ("A.C_", callbackCType("A."));
}

TEST(SymbolNaming, SignalHaskellName) {
  const std::pair<std::string, std::string> cases[] = {
      {"clicked", "clicked"},
      {"notify-event", "notifyEvent"},
      {"button-press-event", "buttonPressEvent"},
      {"-x", "X"},
      {"a--b", "aB"},
      {"", ""},
      {"Odd-name", "OddName"},
  };
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(in);
    EXPECT_EQ(out, signalHaskellName(in));
  }
  EXPECT_EQ("g:attr:", haddockAttrAnchor);
  EXPECT_EQ("g:signal:", haddockSignalAnchor);
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
