// The check of layouts against C: it reports each kind of disagreement in a
// small fixture (a few C declarations, a generated-looking module) and
// passes its near miss; and what the generator makes of a namespace of bit
// fields, C's bool and records held by value (tests/fixtures/layout/) is
// what the C compiler makes of its C twin, structure by structure.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "HaskellParse.h"
#include "LayoutCheck.h"
#include "fuzz/GenerationHarness.h"

namespace cimports {
namespace {
namespace CORVANE_UNITY_ID {

constexpr const char* kHeader = R"(
typedef struct {
  int x;
  unsigned char flag;
  unsigned int bits : 3;
  unsigned int more : 4;
  double d;
} FooRect;
)";

constexpr const char* kGir = R"(<?xml version="1.0"?>
<repository version="1.2" xmlns="http://www.gtk.org/introspection/core/1.0"
            xmlns:c="http://www.gtk.org/introspection/c/1.0">
  <namespace name="Foo">
    <record name="Rect" c:type="FooRect"/>
  </namespace>
</repository>)";

// A getter as the generator writes it, of the field `name`.
std::string getter(const std::string& name, const std::string& body) {
  return "-- | Get the value of the “@" + name + "@” field.\ngetRect_" + name +
         " :: MonadIO m => Rect -> m Word32\ngetRect_" + name +
         " s = liftIO $ withManagedPtr s $ \\ptr -> do\n" + body + "    return val\n\n";
}

std::string bitGetter(const std::string& name, const std::string& unit, int offset,
                      const std::string& bits) {
  return getter(name, "    unit <- peek (ptr `plusPtr` " + std::to_string(offset) + ") :: IO " +
                          unit + "\n    let val = P.fromIntegral ((P.fromIntegral unit :: " +
                          "P.Integer)" + bits + ") :: Word32\n");
}

// FooRect is 16 bytes.
const std::string kCopy16 =
    "instance BoxedPtr Rect where\n    boxedPtrCopy = \\p -> B.ManagedPtr.withManagedPtr p "
    "(copyBytes 16 >=> B.ManagedPtr.wrapPtr Rect)\n\n";

struct Case {
  const char* kind;  // the one kind of finding the fault gives
  std::string file;
  std::string fault;
  std::string nearMiss;
};

const std::string kRect = "GI/Foo/Structs/Rect.hs";
const std::string kFunctions = "GI/Foo/Functions.hs";
const std::string kImportRect = "import qualified GI.Foo.Structs.Rect as Foo.Rect\n";

const Case kCases[] = {
    {"size", kRect,
     "instance BoxedPtr Rect where\n    boxedPtrCopy = \\p -> B.ManagedPtr.withManagedPtr p "
     "(copyBytes 24 >=> B.ManagedPtr.wrapPtr Rect)\n\n",
     kCopy16},
    {"size", kRect, "instance CallocPtr Rect where\n    boxedPtrCalloc = callocBytes 12\n\n",
     "instance CallocPtr Rect where\n    boxedPtrCalloc = callocBytes 16\n\n"},
    {"size", kFunctions, kImportRect + "    rect <- SP.callocBytes 24 :: IO (Ptr Foo.Rect.Rect)\n",
     kImportRect + "    rect <- SP.callocBytes 16 :: IO (Ptr Foo.Rect.Rect)\n"},
    // A block's stride, of the type of the argument it is passed as.
    {"size", kFunctions,
     kImportRect + "foreign import ccall \"foo_rects\" foo_rects :: \n"
                   "    Ptr Foo.Rect.Rect ->                    -- rects : TCArray False (-1) 1 "
                   "(TInterface)\n"
                   "    Int32 ->                                -- n_rects : TBasicType TInt\n"
                   "    IO ()\n\n"
                   "rects x = do\n    rects'' <- packBlockArray 32 rects'\n",
     kImportRect + "foreign import ccall \"foo_rects\" foo_rects :: \n"
                   "    Ptr Foo.Rect.Rect ->                    -- rects : TCArray False (-1) 1 "
                   "(TInterface)\n"
                   "    Int32 ->                                -- n_rects : TBasicType TInt\n"
                   "    IO ()\n\n"
                   "rects x = do\n    rects'' <- packBlockArray 16 rects'\n"},
    {"unattributed", kFunctions, "    mystery'' <- packBlockArray 16 mystery'\n",
     "    mystery'' <- return mystery'\n"},
    {"offset", kRect, getter("x", "    val <- peek (ptr `plusPtr` 4) :: IO Int32\n"),
     getter("x", "    val <- peek (ptr `plusPtr` 0) :: IO Int32\n")},
    {"width", kRect, getter("flag", "    val <- peek (ptr `plusPtr` 4) :: IO Word32\n"),
     getter("flag", "    val <- peek (ptr `plusPtr` 4) :: IO Word8\n")},
    // bits: 40..42, more: 43..46 of the structure.
    {"bits", kRect, bitGetter("more", "Word32", 4, " `P.div` 512 `P.mod` 16"),
     bitGetter("more", "Word32", 4, " `P.div` 2048 `P.mod` 16")},
    {"bits", kRect, bitGetter("bits", "Word32", 4, " `P.div` 256 `P.mod` 16"),
     bitGetter("bits", "Word32", 4, " `P.div` 256 `P.mod` 8")},
    {"bits", kRect, getter("bits", "    val <- peek (ptr `plusPtr` 4) :: IO Word32\n"),
     bitGetter("bits", "Word32", 4, " `P.div` 256 `P.mod` 8")},
    {"unit", kRect, bitGetter("bits", "Word8", 5, " `P.mod` 8"),
     bitGetter("bits", "Word32", 4, " `P.div` 256 `P.mod` 8")},
    {"no-field", kRect, getter("y", "    val <- peek (ptr `plusPtr` 4) :: IO Int32\n"),
     getter("x", "    val <- peek (ptr `plusPtr` 0) :: IO Int32\n")},
    // Another namespace's type: its own module says what its size is.
    {"own-size", kFunctions,
     "import qualified GI.Bar.Structs.Thing as Bar.Thing\n"
     "    thing <- SP.callocBoxedBytes 12 :: IO (Ptr Bar.Thing.Thing)\n",
     "import qualified GI.Bar.Structs.Thing as Bar.Thing\n"
     "    thing <- SP.callocBoxedBytes 16 :: IO (Ptr Bar.Thing.Thing)\n"},
};

class CLayoutCheck : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string errors;
    decls_ = new CDeclarations("foo.c", kHeader, {}, errors);
    ASSERT_EQ(errors, "");
  }
  static void TearDownTestSuite() {
    delete decls_;
    decls_ = nullptr;
  }

  static LayoutReport check(const std::string& file, const std::string& text) {
    const auto other = [](const TypeModule& t) -> std::optional<std::string> {
      if (t.path() != "GI/Bar/Structs/Thing.hs") return std::nullopt;
      return "instance BoxedPtr Thing where\n    boxedPtrCopy = \\p -> "
             "B.ManagedPtr.withManagedPtr p (copyBytes 16 >=> B.ManagedPtr.wrapPtr Thing)\n";
    };
    return checkLayouts({LayoutModule{file, readLayoutUses(text, file)}}, "Foo", readGirFacts(kGir),
                        *decls_, other);
  }

  static inline CDeclarations* decls_ = nullptr;
};

TEST_F(CLayoutCheck, ReportsEachKindOfDisagreementAndNotItsNearMiss) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.fault);
    const LayoutReport fault = check(c.file, c.fault);
    std::set<std::string> kinds;
    for (const Finding& f : fault.findings) kinds.insert(f.kind);
    EXPECT_EQ(kinds, std::set<std::string>{c.kind}) << show(fault.findings);
    const LayoutReport nearMiss = check(c.file, c.nearMiss);
    EXPECT_EQ(show(nearMiss.findings), "");
    EXPECT_EQ(nearMiss.unchecked, std::vector<std::string>{});
  }
}

TEST_F(CLayoutCheck, NamesTheTypeTheFieldAndBothPlaces) {
  const LayoutReport r = check(kRect, kCopy16 + bitGetter("more", "Word32", 4, " `P.div` 512"));
  EXPECT_EQ(show(r.findings), "FooRect | more | bits 41..72 (getRect_more) | bits 43..46 | bits\n");
  EXPECT_EQ(r.types, 1);
  EXPECT_EQ(r.fields, 1);
  EXPECT_EQ(r.sizes, 1);
}

// What the check cannot compare it says, and does not count as compared.
TEST_F(CLayoutCheck, SaysWhatItCannotCompare) {
  const LayoutReport r = check("GI/Foo/Structs/Missing.hs",
                               "instance BoxedPtr Missing where\n    boxedPtrCopy = \\p -> "
                               "B.ManagedPtr.withManagedPtr p (copyBytes 8 >=> "
                               "B.ManagedPtr.wrapPtr Missing)\n");
  EXPECT_EQ(show(r.findings), "");
  EXPECT_EQ(r.unchecked,
            std::vector<std::string>{"Foo.Missing: no structure or union of the GIR with a C type "
                                     "matches its module"});
  EXPECT_EQ(r.sizes, 0);
}

// The structures and unions of the fixture namespace, generated as the
// command generates them (no typelib: sizes and offsets are the layout
// routine's), against the C compiler's reading of their C twin: each
// row's sizes and every accessor's offset, bits and access width.
TEST(LayoutTable, GeneratedSizesAndOffsetsAreCs) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(CORVANE_FIXTURES_DIR) / "layout";
  std::string errors;
  const CDeclarations decls("bits-check.c", "#include <bits.h>\n", {"-I" + dir.string()}, errors);
  ASSERT_EQ(errors, "");
  const GirFacts gir = readGirFacts(corvane::readFileBytes(dir / "Bits-1.0.gir"));
  std::map<std::string, LayoutModule> modules;
  for (const corvane::fuzz::GeneratedText& t :
       corvane::fuzz::generateDocument(corvane::readFileBytes(dir / "Bits-1.0.gir"))) {
    if (!t.file.ends_with(".hs")) continue;
    std::string path = t.file.substr(0, t.file.size() - 3);
    std::replace(path.begin(), path.end(), '.', '/');
    path += ".hs";
    modules.emplace(path, LayoutModule{path, readLayoutUses(t.text, path)});
  }
  const auto none = [](const TypeModule&) { return std::optional<std::string>(); };
  struct Row {
    const char* module;
    int accessors;  // compared with C: a getter and a setter per field
  } rows[] = {
      // Bit fields of several widths and declared types, some starting
      // the next storage unit.
      {"GI/Bits/Structs/Mixed.hs", 30},
      // C's bool between wider fields.
      {"GI/Bits/Structs/Bools.hs", 12},
      {"GI/Bits/Structs/Nibbles.hs", 4},
      // A union of a whole, a structure of bit fields held by value (a
      // getter only) and a bit field.
      {"GI/Bits/Unions/Word.hs", 5},
      // Bit fields after a structure and a union of bit fields held by
      // value.
      {"GI/Bits/Structs/Nested.hs", 8},
      // Bit fields after inline arrays of such structures (whose own
      // accessors are refused).
      {"GI/Bits/Structs/Array.hs", 4},
      // A bit field after a union the GIR declares inline.
      {"GI/Bits/Structs/Inline.hs", 4},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.module);
    ASSERT_TRUE(modules.contains(row.module));
    const LayoutReport r = checkLayouts({modules.at(row.module)}, "Bits", gir, decls, none);
    EXPECT_EQ(show(r.findings), "");
    EXPECT_EQ(r.unchecked, std::vector<std::string>{});
    EXPECT_EQ(r.types, 1);
    EXPECT_EQ(r.fields, row.accessors);
    // The copy and the allocation of a type without a boxed type.
    EXPECT_EQ(r.sizes, 2);
  }
}

// What gcc makes of a C twin: sizeof of each type named, and of each field
// its byte offset, or, of a bit field, its first bit and its width (the
// bits a value of all ones sets in a zeroed one). Keyed "Type" and
// "Type.field"; the types and fields are those of `wanted` ("Type" or
// "Type.field", and "Type.field:bits" for a bit field).
std::map<std::string, std::string> gccLayout(const std::filesystem::path& includes,
                                             const std::string& header,
                                             const std::set<std::string>& wanted) {
  std::string program = "#include \"" + header +
                        "\"\n#include <stddef.h>\n#include <stdio.h>\n#include <string.h>\n"
                        "static void bits(const char* name, const unsigned char* p, size_t n) {\n"
                        "  long first = -1, last = -1;\n"
                        "  for (size_t i = 0; i < n * 8; ++i)\n"
                        "    if (p[i / 8] >> (i % 8) & 1) { if (first < 0) first = i; last = i; }\n"
                        "  printf(\"%s bits %ld+%ld\\n\", name, first, last - first + 1);\n}\n"
                        "int main(void) {\n";
  for (const std::string& w : wanted) {
    const std::size_t dot = w.find('.');
    if (dot == std::string::npos) {
      program += "  printf(\"" + w + " %zu\\n\", sizeof(" + w + "));\n";
      continue;
    }
    const std::string type = w.substr(0, dot);
    const std::size_t colon = w.find(':');
    if (colon == std::string::npos) {
      program +=
          "  printf(\"" + w + " %zu\\n\", offsetof(" + type + ", " + w.substr(dot + 1) + "));\n";
      continue;
    }
    const std::string field = w.substr(dot + 1, colon - dot - 1);
    program += "  { " + type + " x; memset(&x, 0, sizeof x); x." + field + " = -1; bits(\"" + type +
               "." + field + "\", (const unsigned char*)&x, sizeof x); }\n";
  }
  program += "  return 0;\n}\n";
  corvane::test::TempDir dir;
  const std::string source = dir.write("layout.c", program).string();
  const auto built = corvane::test::runProgram(
      {"gcc", "-w", "-I" + includes.string(), source, "-o", (dir.path() / "layout").string()},
      dir.path());
  EXPECT_EQ(built.status, 0) << built.output << program;
  const auto run = corvane::test::runProgram({(dir.path() / "layout").string()}, dir.path());
  EXPECT_EQ(run.status, 0) << run.output;
  std::map<std::string, std::string> out;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t space = line.find(' ');
    out[line.substr(0, space)] = line.substr(space + 1);
  }
  return out;
}

// The layout uses of the modules the command generates from a GIR file
// (no typelib), by their paths.
std::map<std::string, LayoutUses> generatedLayoutUses(const std::filesystem::path& gir) {
  std::map<std::string, LayoutUses> modules;
  for (const corvane::fuzz::GeneratedText& t :
       corvane::fuzz::generateDocument(corvane::readFileBytes(gir))) {
    if (!t.file.ends_with(".hs")) continue;
    std::string path = t.file.substr(0, t.file.size() - 3);
    std::replace(path.begin(), path.end(), '.', '/');
    path += ".hs";
    modules.emplace(path, readLayoutUses(t.text, path));
  }
  return modules;
}

struct HostileRow {
  const char* name;              // the module's, below GI/Hostile/
  const char* cType;             // none for a type C cannot declare
  bool sized;                    // whether a size is written
  std::set<std::string> fields;  // those with accessors
};

// The accessors and sizes of one row's module against gcc's layout `c`.
void expectGccLayout(const HostileRow& row, const LayoutUses& uses,
                     const std::map<std::string, std::string>& c) {
  EXPECT_EQ(uses.unreadable, std::vector<std::string>{});
  std::set<std::string> fields;
  for (const FieldUse& f : uses.fields) {
    fields.insert(f.field);
    if (row.cType == nullptr) continue;
    const std::string key = std::string(row.cType) + "." + f.field;
    if (f.width > 0) {
      EXPECT_EQ(c.at(key),
                "bits " + std::to_string(f.offset * 8 + f.shift) + "+" + std::to_string(f.width))
          << f.accessor;
    } else {
      EXPECT_EQ(c.at(key), std::to_string(f.offset)) << f.accessor;
    }
  }
  EXPECT_EQ(fields, row.fields);
  int sizes = 0;
  for (const SizeUse& z : uses.sizes) {
    if (z.type != uses.own) continue;
    ++sizes;
    ASSERT_NE(row.cType, nullptr) << z.what;
    EXPECT_EQ(c.at(row.cType), std::to_string(z.size)) << z.what;
  }
  EXPECT_EQ(sizes > 0, row.sized);
}

// Layouts C has otherwise than a 4-byte enumeration, an int-sized array or
// a pointer would give them, or cannot have at all, generated as the
// command generates them (no typelib), against gcc's reading of their C
// twin: each row's size is gcc's sizeof or is not written, and each
// accessor's offset and bits are gcc's; the rows without a twin are types
// C refuses, which get no size.
TEST(LayoutTable, WideEnumsHugeArraysAndDisguisedRecordsAreCsOrNotWritten) {
  const std::filesystem::path dir = std::filesystem::path(CORVANE_FIXTURES_DIR) / "layout";
  const std::map<std::string, LayoutUses> modules = generatedLayoutUses(dir / "Hostile-1.0.gir");
  const HostileRow rows[] = {
      // An enumeration of 8 bytes, held and as a bit field's unit (whose
      // accessors are refused with its type), and its near miss of 4.
      {"Structs/HoldsWide", "HostileHoldsWide", true, {"a", "b"}},
      {"Structs/HoldsNarrow", "HostileHoldsNarrow", true, {"a", "n", "b"}},
      {"Structs/WideBits", "HostileWideBits", true, {"tag", "tail"}},
      {"Structs/NarrowBits", "HostileNarrowBits", true, {"tag", "n", "tail"}},
      {"Unions/WideUnion", "HostileWideUnion", true, {"c"}},
      // Arrays of 2^31 and 2^32 bytes: C's sizes and offsets, but none
      // beyond what the bindings write; and one just below.
      {"Structs/Huge", "HostileHuge", false, {"a"}},
      {"Structs/Huge32", "HostileHuge32", false, {}},
      {"Structs/NearHuge", "HostileNearHuge", true, {"a", "b"}},
      // Arrays C refuses.
      {"Structs/TooLarge", nullptr, false, {"a"}},
      {"Structs/Negative", nullptr, false, {"a"}},
      // A disguised structure the GIR does not lay out, held in a structure
      // and in a union; and one the GIR shows to be a pointer.
      {"Structs/HoldsStat", "HostileHoldsStat", false, {"a"}},
      {"Unions/StatUnion", "HostileStatUnion", false, {"i"}},
      {"Structs/HoldsAtom", "HostileHoldsAtom", true, {"a", "s", "b"}},
      // A width that is no decimal number, and its near miss.
      {"Structs/HexBits", "HostileHexBits", false, {}},
      {"Structs/DecBits", "HostileDecBits", true, {"a", "b"}},
  };
  std::set<std::string> wanted;
  for (const HostileRow& row : rows) {
    const std::string file = std::string("GI/Hostile/") + row.name + ".hs";
    ASSERT_TRUE(modules.contains(file)) << file;
    if (row.cType == nullptr) continue;
    wanted.insert(row.cType);
    for (const FieldUse& f : modules.at(file).fields)
      wanted.insert(std::string(row.cType) + "." + f.field + (f.width > 0 ? ":bits" : ""));
  }
  const std::map<std::string, std::string> c = gccLayout(dir, "hostile.h", wanted);
  for (const HostileRow& row : rows) {
    SCOPED_TRACE(row.name);
    expectGccLayout(row, modules.at(std::string("GI/Hostile/") + row.name + ".hs"), c);
  }
  // A field of the disguised structure that is a pointer is read and
  // written as the pointer, not handed out as the field's own bytes.
  for (const FieldUse& f : modules.at("GI/Hostile/Structs/HoldsAtom.hs").fields) {
    if (f.field == "s") {
      EXPECT_NE(f.access.find("Ptr Hostile.Atom.Atom"), std::string::npos) << f.accessor;
    }
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace cimports
