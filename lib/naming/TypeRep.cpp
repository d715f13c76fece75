/*
 * Builds type expressions and prints them as source text. The named wrappers all go through `con`,
 * the one place that picks the kind of head, and `typeShow` walks the finished tree from the head
 * down, each level deciding whether its own arguments need parentheses.
 */
#include "naming/TypeRep.h"

#include <utility>

namespace corvane {

TypeRep con(std::string_view name, std::vector<TypeRep> args) {
  if (name == "[]") return TypeRep{ListCon{}, std::move(args)};
  if (name == "(,)") return TypeRep{TupleCon{}, std::move(args)};
  return TypeRep{TextualCon{std::string(name)}, std::move(args)};
}

TypeRep con0(std::string_view name) {
  return con(name, {});
}

namespace {
TypeRep con1(std::string_view name, TypeRep t) {
  std::vector<TypeRep> args;
  args.push_back(std::move(t));
  return con(name, std::move(args));
}

void appendJoined(std::string& out, const std::vector<TypeRep>& args) {
  bool first = true;
  for (const TypeRep& a : args) {
    if (!first) out += ", ";
    first = false;
    out += typeShow(a);
  }
}
}  // namespace

TypeRep io(TypeRep t) {
  return con1("IO", std::move(t));
}
TypeRep ptr(TypeRep t) {
  return con1("Ptr", std::move(t));
}
TypeRep funptr(TypeRep t) {
  return con1("FunPtr", std::move(t));
}
TypeRep maybeT(TypeRep t) {
  return con1("Maybe", std::move(t));
}

std::string typeConName(const TypeRep& t) {
  if (t.typeCon.is<TupleCon>()) return "(,)";
  // Not the "[]" that `con` takes: handing this name back to `con` would give a textual head, not
  // a list.
  if (t.typeCon.is<ListCon>()) return "[,]";
  return t.typeCon.as<TextualCon>()->name;
}

std::string typeShow(const TypeRep& t) {
  std::string out;
  if (t.typeCon.is<TupleCon>()) {
    out += '(';
    appendJoined(out, t.typeConArgs);
    out += ')';
  } else if (t.typeCon.is<ListCon>()) {
    out += '[';
    appendJoined(out, t.typeConArgs);
    out += ']';
  } else {
    out += t.typeCon.as<TextualCon>()->name;
    for (const TypeRep& a : t.typeConArgs) {
      std::string arg = typeShow(a);
      out += ' ';
      // `Ptr` of `Maybe Int` prints "Ptr (Maybe Int)". The test sees only the text, so a pair gets
      // a second pair of parentheses, "Maybe ((A, B))", which means the same type.
      if (arg.find(' ') != std::string::npos) {
        out += '(';
        out += arg;
        out += ')';
      } else {
        out += arg;
      }
    }
  }
  return out;
}

}  // namespace corvane
