// What the table of C facts makes of GStreamer's forms: a namespace named
// Gst 1.0 (a row meets only the namespaces of the library it was read
// from) holding a few of GStreamer's own types and functions under their
// C names, small enough to show each form.
#include <gtest/gtest.h>

#include <string>

#include "TestUtil.h"
#include "codegen/ModuleTree.h"
#include "generators/module/ModuleTestUtil.h"

namespace corvane::test {
namespace {
namespace CORVANE_UNITY_ID {

// Buffer and Caps are mini objects, whose boxed copy takes a reference;
// Segment's copy is a copy. MetaInfo is a plain structure that C keeps in
// every meta made from it.
constexpr const char* kBody = R"(
  <record name="Buffer" c:type="GstBuffer" glib:type-name="GstBuffer" glib:get-type="gst_buffer_get_type">
    <field name="pts" writable="1"><type name="guint64" c:type="GstClockTime"/></field>
  </record>
  <record name="Caps" c:type="GstCaps" glib:type-name="GstCaps" glib:get-type="gst_caps_get_type">
    <field name="refcount" writable="1"><type name="gint" c:type="gint"/></field>
  </record>
  <record name="Segment" c:type="GstSegment" glib:type-name="GstSegment" glib:get-type="gst_segment_get_type">
    <field name="rate" writable="1"><type name="gdouble" c:type="gdouble"/></field>
  </record>
  <record name="Meta" c:type="GstMeta">
    <field name="flags" writable="1"><type name="guint" c:type="guint"/></field>
  </record>
  <record name="MetaInfo" c:type="GstMetaInfo">
    <field name="size" writable="1"><type name="gsize" c:type="gsize"/></field>
  </record>
  <function name="buffer_new_wrapped_full" c:identifier="gst_buffer_new_wrapped_full">
    <return-value transfer-ownership="full"><type name="Buffer" c:type="GstBuffer*"/></return-value>
    <parameters>
      <parameter name="data" transfer-ownership="none">
        <array length="1" zero-terminated="0" c:type="gpointer"><type name="guint8"/></array>
      </parameter>
      <parameter name="size" transfer-ownership="none"><type name="gsize" c:type="gsize"/></parameter>
    </parameters>
  </function>
  <function name="meta_get_info" c:identifier="gst_meta_get_info">
    <return-value transfer-ownership="none"><type name="MetaInfo" c:type="const GstMetaInfo*"/></return-value>
    <parameters>
      <parameter name="impl" transfer-ownership="none"><type name="utf8" c:type="const gchar*"/></parameter>
    </parameters>
  </function>
  <function name="buffer_add_meta" c:identifier="gst_buffer_add_meta">
    <return-value transfer-ownership="none"><type name="Meta" c:type="GstMeta*"/></return-value>
    <parameters>
      <parameter name="buffer" transfer-ownership="none"><type name="Buffer" c:type="GstBuffer*"/></parameter>
      <parameter name="info" transfer-ownership="none"><type name="MetaInfo" c:type="const GstMetaInfo*"/></parameter>
    </parameters>
  </function>
  <function name="buffer_fill" c:identifier="gst_buffer_fill_caller_allocated">
    <return-value transfer-ownership="none"><type name="none" c:type="void"/></return-value>
    <parameters>
      <parameter name="buffer" direction="out" caller-allocates="1" transfer-ownership="none"><type name="Buffer" c:type="GstBuffer*"/></parameter>
    </parameters>
  </function>
)";

const ModuleInfo& gstTree() {
  static const ModuleInfo tree =
      generateTree(readInlineNamespace(kBody, "Gst"), {readFixtureNamespace("GObject-2.0.gir")});
  return tree;
}

std::string moduleText(const std::string& path) {
  const ModuleInfo* m = findModule(gstTree(), path);
  return m == nullptr ? "no module " + path : codeText(*m);
}

// The copy of a zeroed mini object is that block, which the binding frees
// after the copy: no zero-filled value of one is made, nor room for an out
// value; a type whose copy is a copy keeps its constructor.
TEST(MiniObjectForms, AMiniObjectHasNoZeroFilledValue) {
  for (const std::string name : {"Buffer", "Caps"}) {
    const std::string text = moduleText("Structs." + name);
    EXPECT_EQ(text.find("newZero" + name), std::string::npos) << text;
    EXPECT_EQ(text.find("Constructible"), std::string::npos) << text;
    EXPECT_NE(text.find("-- No zero-filled constructor: its copy (gst_mini_object_ref)"),
              std::string::npos)
        << text;
  }
  EXPECT_NE(moduleText("Structs.Segment").find("\nnewZeroSegment ::"), std::string::npos);
  const std::string functions = moduleText("Functions");
  EXPECT_NE(functions.find("No zero-filled GstBuffer can be made for “buffer”"), std::string::npos)
      << functions;
}

// A meta's registration is C's for good: handed back as C's own pointer, and
// what is lent to a buffer's meta is kept alive for good; the wrapping of
// data without a copy until a notifier that is not given it is refused,
// naming the copying sibling.
TEST(MiniObjectForms, WhatAMetaAndAWrappedBlockKeepIsNotFreedUnderThem) {
  const std::string functions = moduleText("Functions");
  EXPECT_NE(functions.find("-- XXX Could not generate function buffer_new_wrapped_full"),
            std::string::npos);
  EXPECT_NE(functions.find("use bufferNewMemdup or bufferNewWrappedBytes"), std::string::npos);
  const std::size_t info = functions.find("\nmetaGetInfo impl = ");
  ASSERT_NE(info, std::string::npos) << functions;
  const std::string infoBody = functions.substr(info, functions.find("\n\n", info + 1) - info);
  EXPECT_EQ(infoBody.find("newPtr"), std::string::npos) << infoBody;
  const std::size_t add = functions.find("\nbufferAddMeta buffer info = ");
  ASSERT_NE(add, std::string::npos) << functions;
  EXPECT_NE(functions.find("for the life of the program"), std::string::npos) << functions;
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::test
