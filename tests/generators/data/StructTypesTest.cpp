// The instances that attach a structure or union to the run-time library:
// boxed types, wrapped pointers with their copy, free and allocation, and
// the zero-filled constructor.
#include <gtest/gtest.h>

#include "TestUtil.h"
#include "generators/DataTypes.h"
#include "generators/data/DataTestUtil.h"

namespace corvane::test {
namespace {
namespace CORVANE_UNITY_ID {

const std::string kFixture =
    "<record name=\"Rect\" c:type=\"FooRect\" glib:type-name=\"FooRect\" "
    "glib:get-type=\"foo_rect_get_type\"/>"
    "<record name=\"Plain\" c:type=\"FooPlain\"/>"
    "<union name=\"Value\" c:type=\"FooValue\"/>"
    "<union name=\"BoxedValue\" c:type=\"FooBoxedValue\" glib:get-type=\"foo_bv_get_type\"/>"
    // C's bool, one byte.
    "<record name=\"Flags\" c:type=\"FooFlags\"><field name=\"on\">"
    "<type name=\"gboolean\" c:type=\"bool\"/></field></record>"
    "<record name=\"BoxedFlags\" c:type=\"FooBoxedFlags\" glib:get-type=\"foo_bf_get_type\">"
    "<field name=\"on\"><type name=\"gboolean\" c:type=\"bool\"/></field></record>"
    "<union name=\"FlagsValue\" c:type=\"FooFlagsValue\"><field name=\"on\">"
    "<type name=\"gboolean\" c:type=\"bool\"/></field></union>";

AllocationInfo alloc(std::optional<std::string> calloc, std::optional<std::string> copy,
                     std::optional<std::string> free) {
  return AllocationInfo{.allocCalloc = AllocationOp{std::move(calloc)},
                        .allocCopy = AllocationOp{std::move(copy)},
                        .allocFree = AllocationOp{std::move(free)}};
}

// What the structure generator calls for the structure `name`, with its
// allocation information replaced and its size given.
std::function<void(CodeGen&)> structure(const std::string& name, const AllocationInfo& info,
                                        int size) {
  return [=](CodeGen& cg) {
    const Name n{"Foo", name};
    Struct s = item<Struct>(cg.getAPIs(), name);
    s.structAllocationInfo = info;
    s.structSize = size;
    if (s.structIsBoxed.get()) {
      genBoxed(cg, n, *s.structTypeInit);
    } else {
      genWrappedPtr(cg, n, info, size);
    }
    genZeroStruct(cg, n, s);
  };
}

std::function<void(CodeGen&)> unionType(const std::string& name) {
  return [=](CodeGen& cg) {
    const Name n{"Foo", name};
    const Union& u = item<Union>(cg.getAPIs(), name);
    if (u.unionIsBoxed) {
      genBoxed(cg, n, *u.unionTypeInit);
    } else {
      genWrappedPtr(cg, n, u.unionAllocationInfo, u.unionSize.get());
    }
    genZeroUnion(cg, n, u);
  };
}

TEST(StructTypes, GoldenTexts) {
  const auto apis = dataAPIs(kFixture, {{"Rect", 24}, {"BoxedValue", 8}});
  const AllocationInfo none = alloc({}, {}, {});
  struct Case {
    const char* golden;
    std::function<void(CodeGen&)> action;
  } cases[] = {
      {"boxed-struct", structure("Rect", none, 24)},
      {"boxed-union", unionType("BoxedValue")},
      {"plain-union", unionType("Value")},
      {"struct-size-16", structure("Plain", none, 16)},
      {"struct-size-16-calloc-none", structure("Plain", alloc("none", {}, {}), 16)},
      {"struct-size-16-alloc-functions",
       structure("Plain", alloc("foo_plain_new0", "foo_plain_copy", "foo_plain_free"), 16)},
      // A class that is not a GObject type: copy and free are its ref and
      // unref functions, and it has no size.
      {"class-ref-unref",
       [](CodeGen& cg) {
         genWrappedPtr(cg, Name{"Foo", "Fundamental"}, alloc({}, "foo_ref", "foo_unref"), 0);
       }},
      {"class-ref-only",
       [](CodeGen& cg) {
         genWrappedPtr(cg, Name{"Foo", "Fundamental"}, alloc({}, "foo_ref", {}), 0);
       }},
      // "none" is no function for copy and free too: nothing is imported
      // and the size does not stand in.
      {"struct-copy-free-none", structure("Plain", alloc({}, "none", "none"), 16)},
      // A negative size is no size: nothing allocates, copies or frees by
      // it, and there is no zero constructor calling a missing allocator.
      {"struct-negative-size", structure("Plain", none, -8)},
      // Structures and unions holding C's one-byte bool, boxed or not, have
      // C's size like any other.
      {"struct-c-bool", structure("Flags", none, 1)},
      {"struct-c-bool-alloc-functions",
       structure("Flags", alloc("foo_flags_new0", "foo_flags_copy", "foo_flags_free"), 1)},
      {"boxed-struct-c-bool", structure("BoxedFlags", none, 1)},
      {"union-c-bool", unionType("FlagsValue")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    expectGolden(std::string("data/") + c.golden + ".txt", generated(apis, c.action));
  }
}

TEST(StructTypes, AllocationFunctionsMustBeCIdentifiers) {
  const auto apis = dataAPIs(kFixture);
  struct Case {
    AllocationInfo info;
    const char* expected;
  } cases[] = {
      {alloc({}, "-", {}),
       "error: Bad introspection data: The copy function of Foo.Plain is not a C identifier: "
       "\"-\""},
      {alloc({}, {}, ""),
       "error: Bad introspection data: The free function of Foo.Plain is not a C identifier: \"\""},
      {alloc("foo\" bar", {}, {}),
       "error: Bad introspection data: The calloc function of Foo.Plain is not a C identifier: "
       "\"foo\\\" bar\""},
      {alloc({}, "9lives", {}),
       "error: Bad introspection data: The copy function of Foo.Plain is not a C identifier: "
       "\"9lives\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(generated(apis, structure("Plain", c.info, 16)), c.expected);
  }
}

TEST(StructTypes, IdentityCopyWithARealFreeIsReported) {
  const auto apis = dataAPIs(kFixture);
  struct Case {
    AllocationInfo info;
    int size;
    bool warned;
  } cases[] = {
      {alloc({}, {}, "foo_plain_free"), 0, true},
      {alloc({}, "none", {}), 16, true},             // no copy, but freed by its size
      {alloc({}, {}, "foo_plain_free"), 16, false},  // copied by its size
      {alloc({}, "foo_plain_copy", "foo_plain_free"), 0, false},
      {alloc({}, {}, {}), 0, false},  // neither copied nor freed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(show(c.info) + " size " + std::to_string(c.size));
    testing::internal::CaptureStderr();
    const std::string text =
        generated(apis, structure("Plain", c.info, c.size), "GI.Foo.Structs.Rect", true);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("Foo.Plain") != std::string::npos, c.warned) << err;
    EXPECT_EQ(text.find("error:"), std::string::npos) << text;
    // Only verbose runs write warnings.
    testing::internal::CaptureStderr();
    EXPECT_EQ(text, generated(apis, structure("Plain", c.info, c.size)));
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::test
