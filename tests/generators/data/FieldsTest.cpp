// Structure and union fields: accessors, attribute instances and the
// attribute list, the failures of single fields, and the passes that give
// inline callbacks of fields a type of their own.
#include <gtest/gtest.h>

#include "TestUtil.h"
#include "generators/DataTypes.h"
#include "generators/data/DataTestUtil.h"

namespace corvane::test {
namespace {
namespace CORVANE_UNITY_ID {

// `name` goes into the XML as it stands, so a caller writes special characters as entities, and
// `extra` adds attributes to the opening tag. `type` is what the GIR refers to, while `cType`
// tells a structure held by value ("FooPoint") from a pointer to one ("FooRect*").
std::string field(const std::string& name, const std::string& type, const std::string& cType,
                  const std::string& extra = "") {
  return "<field name=\"" + name + "\" writable=\"1\" " + extra + "><type name=\"" + type +
         "\" c:type=\"" + cType + "\"/></field>";
}

// The callback carries the field's own name, and its type is declared inside the field.
// `paramType` lets two callbacks differ in signature, which matters where their generated type
// names collide.
std::string callbackField(const std::string& name, const std::string& paramType = "gint") {
  return "<field name=\"" + name + "\" writable=\"1\"><callback name=\"" + name + "\">" +
         kNoneReturn +
         "<parameters><parameter name=\"n\" transfer-ownership=\"none\"><type name=\"" + paramType +
         "\" c:type=\"" + paramType + "\"/></parameter></parameters></callback></field>";
}

// The C type is always "Foo" plus the name, so the C types that fixtures give to fields must
// follow that pattern. Empty `fields` makes a record whose contents the GIR does not list.
std::string record(const std::string& name, const std::string& fields,
                   const std::string& extra = "") {
  return "<record name=\"" + name + "\" c:type=\"Foo" + name + "\" " + extra + ">" + fields +
         "</record>";
}

// What the driver does before generating: the inline callbacks of fields
// become elements (an element already present wins), and every structure
// names them in its fields.
std::shared_ptr<const APIMap> withFieldCallbacks(std::shared_ptr<const APIMap> read) {
  // The input map is shared and const, so the changes go into a copy; the loop below walks the
  // original while the copy grows.
  APIMap apis = *read;
  for (const auto& entry : *read) {
    // `emplace` also settles clashes between two callbacks: the one inserted first stays, and the
    // later structure's field then finds a type that is not its own.
    for (auto& [name, cb] : extractCallbacksInStruct(entry)) apis.emplace(name, cb);
  }
  for (auto& [name, api] : apis) {
    // Replaces the value alone, so the key stays as it is. Unions are left out, and their inline
    // callbacks keep the type that reading gave them.
    if (api.is<APIStruct>()) api = fixAPIStructs({name, api}).second;
  }
  return std::make_shared<const APIMap>(std::move(apis));
}

std::function<void(CodeGen&)> fieldsOf(const std::string& name) {
  // Captures by value, because the returned function runs after `name` has gone out of scope.
  return [=](CodeGen& cg) {
    const Name n{"Foo", name};
    // The field list comes as a pointer and is dereferenced unchecked, so `name` must be a
    // structure or a union.
    genStructOrUnionFields(cg, n, *membersOf(cg.findAPIByName(n)).fields);
  };
}

// Built during static initialization, which works because `kNoneReturn`, used by `callbackField`,
// is a plain pointer to a literal and is set before any dynamic initialization. "Rect" mixes the
// field kinds in one record, so the golden text also shows that the failing class-structure field
// does not stop the fields after it.
const std::string kRect =
    record("Point", field("x", "gint", "gint")) +
    record("RectClass", "", "glib:is-gtype-struct-for=\"Rect\"") + record("RectPrivate", "") +
    record("Rect", field("origin", "Point", "FooPoint") + field("next", "Rect", "FooRect*") +
                       field("some_width", "gint", "gint") + callbackField("on_change") +
                       field("klass", "RectClass", "FooRectClass*") +
                       field("priv", "RectPrivate", "FooRectPrivate*") +
                       field("hidden", "gint", "gint", "private=\"1\"") +
                       field("label", "utf8", "gchar*")) +
    record("Empty", "") + record("AllHidden", field("a", "gint", "gint", "private=\"1\""));

TEST(Fields, GoldenTexts) {
  // Built once and shared by the cases. `generated` opens a new module for each, so no text
  // carries over from one golden file to the next.
  const auto apis = withFieldCallbacks(dataAPIs(kRect));
  struct Case {
    const char* golden;
    const char* type;
  } cases[] = {
      // Embedded, pointer, plain, callback and string fields; a class
      // structure field fails among them; private ones leave no trace.
      {"fields-rect", "Rect"},
      {"fields-empty", "Empty"},
      {"fields-all-hidden", "AllHidden"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    // The module is named after the type under test, so the golden text belongs to that type's own
    // module.
    expectGolden(std::string("data/") + c.golden + ".txt",
                 generated(apis, fieldsOf(c.type), std::string("GI.Foo.Structs.") + c.type));
  }
}

// The text between the failure line of `fieldName` and the next blank line.
std::string failureOf(const std::string& text, const std::string& owner,
                      const std::string& fieldName) {
  // Holds the owner, the field and the closing quote with its line break, so a field whose name
  // merely starts the same way cannot match.
  const std::string head = "-- XXX Skipped attribute for \"" + owner + ":" + fieldName + "\"\n";
  const auto at = text.find(head);
  // "(bound)" says no more than that the failure line is absent. A field the generator leaves out
  // silently, such as a private one, would give the same answer.
  if (at == std::string::npos) return "(bound)";
  const auto start = at + head.size();
  // Takes the single line after the heading. If the text ends without a line break, `substr` cuts
  // the oversized length down to what is left.
  return text.substr(start, text.find('\n', start) - start);
}

// A field of a record in `gir`, and its error comment ("(bound)" for none).
struct FieldCase {
  // Shown through `SCOPED_TRACE` to tell which case failed; it plays no part in the check.
  const char* what;
  std::string gir;
  const char* owner;
  const char* field;
  // The whole reason line, with its leading "-- ", since it is compared for equality.
  const char* expected;
};

// Fields refused for what they are.
std::vector<FieldCase> fieldCases() {
  // Clashes are tried from both sides: a_b and aB both give the label aB, the first is bound and
  // the second refused. Callback types are named from the structure, the field in camel case and
  // "FieldCallback", so "Ab" with "c_d" and "AbC" with "d" both arrive at AbCDFieldCallback. Their
  // signatures differ, gint against gdouble, so binding the second field to the first one's type
  // would be wrong.
  return {
      {"a later field with the same label",
       record("Dup", field("a_b", "gint", "gint") + field("aB", "gint", "gint")), "Dup", "aB",
       "-- Bad introspection data: The field gives the label aB of the field a_b, which is bound "
       "already"},
      {"the first of two fields with the same label",
       record("Dup", field("a_b", "gint", "gint") + field("aB", "gint", "gint")), "Dup", "a_b",
       "(bound)"},
      {"a structure field without a C type",
       record("Point", "") + record("Box", "<field name=\"p\"><type name=\"Point\"/></field>"),
       "Box", "p", "-- Bad introspection data: Cannot determine whether the field is embedded."},
      {"a field of a type that is not loaded", record("Box", field("p", "Missing", "FooMissing*")),
       "Box", "p", "-- Missing info: The field's type names Foo.Missing, which is not loaded"},
      // The driver keeps the element it already has under the callback's
      // name: the field must not be bound to it.
      {"an inline callback whose type name is taken",
       record("Foo", callbackField("get_value")) +
           "<enumeration name=\"FooGetValueFieldCallback\" c:type=\"X\"/>",
       "Foo", "get_value",
       "-- Bad introspection data: The name Foo.FooGetValueFieldCallback of the field's callback "
       "type is taken by another element"},
      {"two structures whose callbacks get the same name",
       record("Ab", callbackField("c_d")) + record("AbC", callbackField("d", "gdouble")), "AbC",
       "d",
       "-- Bad introspection data: The name Foo.AbCDFieldCallback of the field's callback type is "
       "taken by another element"},
      {"a callback C could not call",
       record("Box",
              "<field name=\"cb\" writable=\"1\"><callback name=\"cb\">" +
                  std::string(kNoneReturn) +
                  "<parameters><parameter name=\"text\" direction=\"out\" "
                  "transfer-ownership=\"none\"><type name=\"utf8\" c:type=\"const gchar**\"/>"
                  "</parameter></parameters></callback></field>"),
       "Box", "cb",
       "-- Not implemented: The callback Foo.BoxCbFieldCallback cannot be called from C: its "
       "marshaller could not be generated (Not implemented: Unexpected transfer type for "
       "\"text\")."},
  };
}

// Fields whose place in C is known, or not.
std::vector<FieldCase> placeCases() {
  // An unknown size spoils the place of its own field and of those after it, not of those before:
  // in Holder, x at offset 0 is bound while o and n are refused, both with o named as the cause.
  // `dataAPIs` does give Opaque a made-up 16 bytes, but after the records are laid out, and these
  // cases expect that size not to count as a known place. A pointer has a known size whatever it
  // points to, so the field after one is bound.
  return {
      // C's bool is one byte, as C lays it out: its field and those after
      // it are bound.
      {"a field of C's bool",
       record("Flags", field("x", "gint", "gint") + field("on", "gboolean", "bool") +
                           field("n", "gint", "gint")),
       "Flags", "on", "(bound)"},
      {"a field after a structure holding C's bool",
       record("Inner", field("on", "gboolean", "_Bool")) +
           record("Outer", field("in", "Inner", "FooInner") + field("n", "gint", "gint")),
       "Outer", "n", "(bound)"},
      // A member whose size the GIR does not tell: its field and those after
      // it have no place C's layout is known to give them.
      {"a structure held by value whose fields the GIR does not list",
       record("Opaque", "") +
           record("Holder", field("x", "gint", "gint") + field("o", "Opaque", "FooOpaque") +
                                field("n", "gint", "gint")),
       "Holder", "o",
       "-- Not implemented: The offset of the field in C is not known: the GIR does not tell the "
       "size in C of the field “o”."},
      {"a field after such a structure",
       record("Opaque", "") +
           record("Holder", field("x", "gint", "gint") + field("o", "Opaque", "FooOpaque") +
                                field("n", "gint", "gint")),
       "Holder", "n",
       "-- Not implemented: The offset of the field in C is not known: the GIR does not tell the "
       "size in C of the field “o”."},
      {"a field before such a structure",
       record("Opaque", "") +
           record("Holder", field("x", "gint", "gint") + field("o", "Opaque", "FooOpaque") +
                                field("n", "gint", "gint")),
       "Holder", "x", "(bound)"},
      {"a field after a pointer to such a structure",
       record("Opaque", "") +
           record("Holder", field("o", "Opaque", "FooOpaque*") + field("n", "gint", "gint")),
       "Holder", "n", "(bound)"},
      {"a bit field of a type that holds no bits",
       record("Bits",
              "<field name=\"d\" bits=\"3\"><type name=\"gdouble\" "
              "c:type=\"gdouble\"/></field>" +
                  field("n", "gint", "gint")),
       "Bits", "n",
       "-- Not implemented: The offset of the field in C is not known: the field “d” is a bit "
       "field of 3 bits of a type that cannot hold them."},
      // All at offset 0, whatever the others' sizes.
      {"a union's field after a structure whose fields the GIR does not list",
       record("Opaque", "") + "<union name=\"U\" c:type=\"FooU\">" +
           field("o", "Opaque", "FooOpaque") + field("n", "gint", "gint") + "</union>",
       "U", "n", "(bound)"},
      {"a union's inline callback",
       "<union name=\"U\" c:type=\"FooU\">" + callbackField("cb") + "</union>", "U", "cb",
       "-- Not implemented: The callback declared inline in the field has no type of its own"},
  };
}

TEST(Fields, SingleFieldFailures) {
  std::vector<FieldCase> cases = fieldCases();
  const std::vector<FieldCase> places = placeCases();
  // Both tables go through the same check; they are apart just to group refusals by what a field
  // is and by where it lies.
  cases.insert(cases.end(), places.begin(), places.end());
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case has its own map, since several reuse names such as Box, Foo and Holder with
    // different contents. The callback pass has to come before generation, because the taken-name
    // cases depend on which element it kept.
    const auto apis = withFieldCallbacks(dataAPIs(c.gir));
    // The module stays the default one whatever the owner; the failure lines looked up below name
    // the owner, not the module.
    const std::string text = generated(apis, fieldsOf(c.owner));
    EXPECT_EQ(failureOf(text, c.owner, c.field), c.expected) << text;
  }
}

TEST(Fields, AttributeTextsAreEscaped) {
  // A field name is GIR text: in the label string it must stay one literal,
  // and in the names of its accessors a character that cannot stand in an
  // identifier is "_".
  const auto apis = dataAPIs(record("Odd", field("a&quot;b", "gint", "gint")));
  // The XML reader has turned the entity into a real quote by now, so the field's name is a"b.
  const std::string text = generated(apis, fieldsOf("Odd"));
  // The generated line reads "a\"b": the quote stays in the label, behind a backslash.
  EXPECT_NE(text.find("type AttrLabel OddA_bFieldInfo = \"a\\\"b\""), std::string::npos) << text;
  // In the accessor the same quote becomes an underscore, giving A_b after the owner's name.
  EXPECT_NE(text.find("getOddA_b :: MonadIO m => Odd -> m Int32"), std::string::npos) << text;
}

TEST(StructPasses, IgnoreStruct) {
  const auto apis =
      dataAPIs(record("FooPrivate", "") + record("FooPRIVATE", "") + record("Private", "") +
               record("Klass", "", "glib:is-gtype-struct-for=\"Thing\"") + record("Plain", ""));
  // The ending "Private" counts with exactly this capitalization, and also when it is the whole
  // name; a class structure is ignored for its attribute, not its name. The last column shows that
  // forcing visibility overrides both reasons.
  struct Case {
    const char* name;
    bool ignored;
    bool ignoredWhenForced;
  } cases[] = {
      {"FooPrivate", true, false}, {"FooPRIVATE", false, false}, {"Private", true, false},
      {"Klass", true, false},      {"Plain", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy, because `item` returns a reference into the const map and the flag is changed below.
    Struct s = item<Struct>(*apis, c.name);
    EXPECT_EQ(ignoreStruct(Name{"Foo", c.name}, s), c.ignored);
    s.structForceVisible = true;
    EXPECT_EQ(ignoreStruct(Name{"Foo", c.name}, s), c.ignoredWhenForced);
  }
}

TEST(StructPasses, CallbacksOfFields) {
  // Three owners for three outcomes: an ordinary structure, one ignored for its name, and a union.
  const auto read =
      dataAPIs(record("Foo", field("n", "gint", "gint") + callbackField("do_thing")) +
               record("FooPrivate", callbackField("hook")) + "<union name=\"U\" c:type=\"FooU\">" +
               callbackField("cb") + "</union>");
  // Gives the full names of the callbacks lifted out of one type, and checks on the way that each
  // new item really is a callback.
  const auto extracted = [&](const char* name) {
    std::vector<std::string> names;
    for (const auto& [n, api] :
         extractCallbacksInStruct({Name{"Foo", name}, read->at(Name{"Foo", name})})) {
      EXPECT_TRUE(api.is<APICallback>());
      names.push_back(n.namespace_ + "." + n.name);
    }
    return names;
  };
  // The plain field n yields nothing; do_thing becomes DoThing between the structure's name and
  // "FieldCallback".
  EXPECT_EQ(extracted("Foo"), std::vector<std::string>{"Foo.FooDoThingFieldCallback"});
  // An ignored structure is not generated, so its callbacks get no items either.
  EXPECT_TRUE(extracted("FooPrivate").empty());
  EXPECT_TRUE(extracted("U").empty());

  // Runs the rewriting pass on a fresh copy of the type and shows the type of field `i`
  // afterwards.
  const auto fixedType = [&](const char* name, std::size_t i) {
    const auto fixed = fixAPIStructs({Name{"Foo", name}, read->at(Name{"Foo", name})});
    // Unions return early, since the check on the inline callback below reads a structure.
    if (const auto* u = fixed.second.as<APIUnion>())
      return show(u->union_.unionFields[i].fieldType);
    const Field& f = fixed.second.as<APIStruct>()->struct_.structFields[i];
    // The rewrite changes the field's type but must keep the inline callback itself. Just two of
    // the fields asked for have one: index 1 of Foo and index 0 of FooPrivate.
    EXPECT_EQ(f.fieldCallback.has_value(), i == 1 || std::string(name) == "FooPrivate");
    return show(f.fieldType);
  };
  EXPECT_EQ(fixedType("Foo", 0), "TBasicType TInt");
  EXPECT_EQ(fixedType("Foo", 1),
            "TInterface (Name {namespace = \"Foo\", name = \"FooDoThingFieldCallback\"})");
  // An ignored structure is rewritten all the same; a union is not.
  EXPECT_EQ(fixedType("FooPrivate", 0),
            "TInterface (Name {namespace = \"Foo\", name = \"FooPrivateHookFieldCallback\"})");
  // Still the bare name from the field, with no owner and no suffix, because no item was made for
  // it.
  EXPECT_EQ(fixedType("U", 0), "TInterface (Name {namespace = \"Foo\", name = \"cb\"})");
}

TEST(StructPasses, FieldIsEmbedded) {
  const auto apis =
      dataAPIs(record("Point", "") + "<union name=\"U\" c:type=\"FooU\"/>" +
               "<enumeration name=\"E\" c:type=\"FooE\"/>" +
               record("Host", field("a", "Point", "FooPoint") + field("b", "Point", "FooPoint*") +
                                  "<field name=\"c\"><type name=\"Point\"/></field>" +
                                  field("d", "U", "FooU") + field("e", "E", "FooE") +
                                  field("f", "gint", "gint") +
                                  "<field name=\"g\"><type name=\"E\"/></field>"));
  // Declared in the order a to g; the expected results below are matched to them by position, so a
  // field added to Host needs an entry at the same place.
  const auto& fields = item<Struct>(*apis, "Host").structFields;
  // Structures and unions held by value are embedded, a pointer is not. Without a C type a
  // structure cannot be decided (c), yet an enumeration can (g), since it is not embedded either
  // way.
  const char* expected[] = {"true", "false", "error", "true", "false", "false", "false"};
  CodeGen cg = dataGen(apis);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    SCOPED_TRACE(fields[i].fieldName);
    std::string got;
    try {
      // The error is a third outcome beside true and false, so it is turned into text and compared
      // like the others instead of ending the loop.
      got = fieldIsEmbedded(cg, fields[i]) ? "true" : "false";
    } catch (const CGError&) {
      got = "error";
    }
    EXPECT_EQ(got, expected[i]);
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::test
