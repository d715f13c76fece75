// Every foreign type a binding writes agrees with the C type the GIR gives
// beside it, or the item is refused: each kind of disagreement in a few
// lines of the fixture namespace, next to the near miss that is bound.
#include <gtest/gtest.h>

#include "codegen/Code.h"
#include "generators/DataTypes.h"
#include "generators/Signals.h"
#include "generators/callable/CallableTestUtil.h"

namespace corvane::test {
namespace {
namespace CORVANE_UNITY_ID {

// The message of the error that refuses the function, empty when it is
// bound.
std::string functionRefusal(const std::string& name) {
  CodeGen cg = calGen();
  const Function& f = calFunction(cg, name);
  try {
    genCCallableWrapper(cg, Name{"Cal", name}, f.fnSymbol, f.fnCallable);
  } catch (const CGError& e) {
    return e.message();
  }
  return "";
}

// The text of the callback's or the signal's binding, which holds its
// error comment when it is refused.
std::string callbackText(const std::string& name) {
  CodeGen cg = calGen("Cal.Callbacks");
  const Callback& cb = cg.findAPIByName(Name{"Cal", name}).as<APICallback>()->callback;
  genCallback(cg, Name{"Cal", name}, cb);
  return codeToText(cg.moduleInfo().moduleCode);
}
std::string fieldsText() {
  CodeGen cg = calGen("Cal.Structs.SizeFuncs");
  const Name funcs{"Cal", "SizeFuncs"};
  genStructOrUnionFields(cg, funcs, cg.findAPIByName(funcs).as<APIStruct>()->struct_.structFields);
  return codeToText(cg.moduleInfo().moduleCode);
}
std::string signalText(const std::string& name) {
  CodeGen cg = calGen("Cal.Objects.Thing");
  const Name thing{"Cal", "Thing"};
  for (const Signal& s : cg.findAPIByName(thing).as<APIObject>()->object.objSignals) {
    if (s.sigName == name) genSignal(cg, s, thing);
  }
  return codeToText(cg.moduleInfo().moduleCode);
}

std::string scalar(const std::string& what, const std::string& cType) {
  return what + " of C type “" + cType +
         "” is a pointer to a scalar, and no direction or array annotation says what C does "
         "with the value it points to.";
}

std::string passed(const std::string& arg, const std::string& written, const std::string& cType) {
  return "Argument “" + arg + "” would be passed as " + written +
         ", which disagrees with its C type “" + cType + "”.";
}

TEST(ForeignAgreement, RefusesEachDisagreementAndBindsItsNearMiss) {
  enum class Kind { Function, Callback, Signal };
  struct Case {
    std::string item;
    Kind kind;
    std::string refusal;  // empty: bound
  };
  const Case cases[] = {
      // A scalar C reaches through a pointer, with nothing to say why.
      {"atomic_get", Kind::Function, scalar("Argument “atomic”", "volatile const gint*")},
      {"atomic_read", Kind::Function, ""},
      {"bytes_free", Kind::Function, scalar("The return value", "guint8*")},
      {"mode_pointer", Kind::Function, scalar("Argument “mode”", "CalMode*")},
      {"tag_pointer", Kind::Function, scalar("Argument “tag”", "const CalTag*")},
      {"SizeFunc", Kind::Callback, scalar("Argument “width”", "gint*")},
      {"SizeOutFunc", Kind::Callback, ""},
      {"resized", Kind::Signal, scalar("Argument “width”", "gint*")},
      {"moved", Kind::Signal, ""},
      // Annotations that contradict the C type beside them.
      {"strv_free", Kind::Function, passed("str_array", "CString", "gchar**")},
      {"str_free", Kind::Function, ""},
      {"prefix_error", Kind::Function, passed("err", "Ptr GError", "GError**")},
      {"size_out", Kind::Function, passed("size", "Ptr FCT.CSize", "gsize")},
      {"tags_out", Kind::Function, passed("tags", "Ptr (Ptr Word32)", "CalTag*")},
      {"tags_given", Kind::Function, ""},
      {"match_text", Kind::Function, passed("text", "Ptr CString", "const gchar*")},
      {"decompose", Kind::Function, passed("result", "CInt", "gunichar*")},
      // A typedef of a pointer counts as what it stands for.
      {"strv_join", Kind::Function, ""},
      // A name nothing resolves is not guessed at.
      {"unknown_name", Kind::Function, ""},
      // A pointer to void, on either side, holds a deeper pointer.
      {"clear_pointer", Kind::Function, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    if (c.kind == Kind::Function) {
      EXPECT_EQ(c.refusal, functionRefusal(c.item));
      continue;
    }
    const std::string text = c.kind == Kind::Callback ? callbackText(c.item) : signalText(c.item);
    if (c.refusal.empty()) {
      EXPECT_EQ(std::string::npos, text.find("Could not generate")) << text;
    } else {
      EXPECT_NE(std::string::npos, text.find("Could not generate")) << text;
      EXPECT_NE(std::string::npos, text.find(c.refusal)) << text;
    }
  }
}

// What refers to a callback type whose C function type is refused goes
// too: it would name what that type's binding lacks.
TEST(ForeignAgreement, WhatUsesARefusedCallbackTypeIsRefusedToo) {
  EXPECT_EQ("The callback type Cal.SizeFunc of argument “func” is not bound: " +
                scalar("Argument “width”", "gint*"),
            functionRefusal("size_with"));
  const std::string fields = fieldsText();
  EXPECT_NE(std::string::npos, fields.find("-- XXX Skipped attribute for \"SizeFuncs:size\""))
      << fields;
  EXPECT_NE(std::string::npos, fields.find("The callback type Cal.SizeFunc of the field is not "
                                           "bound: " +
                                           scalar("Argument “width”", "gint*")))
      << fields;
  EXPECT_EQ(std::string::npos, fields.find("SizeFuncs:size_out")) << fields;
  EXPECT_NE(std::string::npos, fields.find("getSizeFuncsSizeOut")) << fields;
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::test
