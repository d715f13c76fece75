/*
 * Reads a structure element into its name and a Struct, prints a Struct, and tells how a value of
 * one is held in place. parseStruct does the reads that can fail first and then fills the Struct
 * in one go. Whether it is boxed, its size and its allocation info are not taken from the XML
 * here: they start out unfilled or unknown. heldInPlace depends on what cTypeIsPointer found while
 * the element was being read.
 */
#include "gir/Struct.h"

#include "gir/Type.h"

namespace corvane {

// structUnlisted, structCTypeIsPointer and structCTypeDeclared are not printed, so two structures
// that differ only there look the same in the output.
void showsPrec(Printer& p, int d, const Struct& s) {
  p.record(d, "Struct", field("structIsBoxed", s.structIsBoxed),
           field("structAllocationInfo", s.structAllocationInfo),
           field("structTypeInit", s.structTypeInit), field("structCType", s.structCType),
           field("structSize", s.structSize), field("gtypeStructFor", s.gtypeStructFor),
           field("structIsDisguised", s.structIsDisguised),
           field("structForceVisible", s.structForceVisible), field("structFields", s.structFields),
           field("structMethods", s.structMethods), field("structDeprecated", s.structDeprecated),
           field("structDocumentation", s.structDocumentation));
}

// For a disguised structure a false structCTypeIsPointer means only that nothing showed a pointer,
// hence Unknown and not Itself.
HeldInPlace heldInPlace(const Struct& s) {
  if (!s.structIsDisguised) return HeldInPlace::Itself;
  return s.structCTypeIsPointer ? HeldInPlace::Pointer : HeldInPlace::Unknown;
}

namespace {

// Whether the GIR shows that the C type of the disguised structure being
// read is a pointer: C passes every instance through a pointer, so a method
// whose instance parameter has that very C type shows it. Methods that are
// not introspectable count too (GLib's `GIConv` has only those).
bool cTypeIsPointer(const ParseContext& ctx, const std::optional<std::string>& cType) {
  // A "pointer" attribute settles the matter either way: any value other than "1" gives false
  // without a look at the methods.
  if (const std::string_view* v = queryAttr(ctx, "pointer")) return *v == "1";
  if (!cType) return false;
  for (const XmlElement* m : childElemsWithLocalName("method", ctx.currentElement())) {
    const XmlElement* params = firstChildWithLocalName("parameters", *m);
    const XmlElement* instance =
        params == nullptr ? nullptr : firstChildWithLocalName("instance-parameter", *params);
    const XmlElement* type =
        instance == nullptr ? nullptr : firstChildWithLocalName("type", *instance);
    const std::string_view* c =
        type == nullptr ? nullptr : lookupAttrWithNamespace(GIRXMLNamespace::CGIRNS, "type", *type);
    // Null covers a method lacking any link of the chain, from its parameters down to the C type;
    // the next method may still have them all.
    if (c == nullptr) continue;
    const CTypeShape shape = cTypeShape(*c);
    // For the C type "GIConv", an instance parameter written "GIConv" matches, while "GIConv*" has
    // a pointer of its own and shows nothing.
    if (shape.pointers == 0 && shape.base == *cType) return true;
  }
  return false;
}

}  // namespace

Result<std::pair<Name, Struct>> parseStruct(const ParseContext& ctx) {
  CORVANE_TRY(Name name, parseName(ctx));
  Documentation doc = parseDocumentation(ctx);
  std::optional<Name> structFor;
  if (const std::string_view* v =
          queryAttrWithNamespace(ctx, GIRXMLNamespace::GLibGIRNS, "is-gtype-struct-for")) {
    CORVANE_TRY(structFor, qualifyName(ctx, *v));
  }
  CORVANE_TRY(bool disguised, optionalBoolAttr(ctx, "disguised", false));
  CORVANE_TRY(bool forceVisible, optionalBoolAttr(ctx, "corvane-force-visible", false));
  CORVANE_TRY(FieldsAndMembers members, parseFieldsAndMembers(ctx));
  CORVANE_TRY(std::vector<Method> methods,
              parseMethodList(ctx, {MethodType::Constructor, MethodType::OrdinaryMethod,
                                    MethodType::MemberFunction}));

  // Both placeholders carry the name in their text, so they are made before the return moves
  // `name` away.
  auto isBoxed = TypelibFact<bool>::unfilled("[boxed] unfixed struct ", name);
  auto size = TypelibFact<int>::unfilled("[size] unfixed struct ", name);
  Struct s{
      .structIsBoxed = std::move(isBoxed),
      .structAllocationInfo = unknownAllocationInfo,
      .structTypeInit = optionalAttrTextWithNamespace(ctx, GIRXMLNamespace::GLibGIRNS, "get-type"),
      .structCType = queryCType(ctx),
      .structSize = std::move(size),
      .gtypeStructFor = std::move(structFor),
      .structIsDisguised = disguised,
      .structForceVisible = forceVisible,
      .structFields = std::move(members.fields),
      .structMethods = std::move(methods),
      .structDeprecated = parseDeprecation(ctx),
      .structDocumentation = std::move(doc),
      .structUnlisted = std::move(members.members)};
  // Needs structCType, so it runs once `s` is filled. Other structures skip the search, as
  // heldInPlace answers for them without this field.
  if (disguised) s.structCTypeIsPointer = cTypeIsPointer(ctx, s.structCType);
  s.structCTypeDeclared = queryDeclaredCType(ctx);
  return std::pair<Name, Struct>(std::move(name), std::move(s));
}

}  // namespace corvane
