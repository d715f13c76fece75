// The bindings of data: structures and unions (boxed and wrapped-pointer
// types, zero constructors, field accessors), enumerations, flags and
// constants, and the two passes over structures that the driver applies.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "codegen/CodeGen.h"
#include "gir/Allocation.h"
#include "gir/Constant.h"
#include "gir/Enumeration.h"
#include "gir/Field.h"
#include "gir/Struct.h"
#include "gir/Union.h"
#include "load/API.h"

namespace corvane {

// ---------------------------------------------------------------------------
// Passes over structures.

// Class and interface structures and private structures are not bound,
// unless an override forces them visible.
bool ignoreStruct(const Name& name, const Struct& s);
// The name of the callback element made of the inline callback of field
// `field` of `owner`: owner's name, the field in camel case and
// "FieldCallback".
Name fieldCallbackName(const Name& owner, const Field& field);
// The inline callbacks of the fields of a structure that is bound, as
// elements of their own named by `fieldCallbackName`.
std::vector<std::pair<Name, API>> extractCallbacksInStruct(const std::pair<Name, API>& item);
// The same for an entry of a map of APIs, whose pair would have to be
// copied to bind to the one above.
std::vector<std::pair<Name, API>> extractCallbacksInStruct(const Name& name, const API& api);
// A structure whose inline-callback fields name the extracted elements.
std::pair<Name, API> fixAPIStructs(const std::pair<Name, API>& item);
// Whether the field holds a structure or union in place rather than a
// pointer to one (or a GValue or closure, when its C type says so); CGError
// when the GIR data does not say.
bool fieldIsEmbedded(CodeGen& cg, const Field& field);

// ---------------------------------------------------------------------------
// Constants, enumerations and flags: these catch the failures of their item
// and write its error comment.

void genConstant(CodeGen& cg, const Name& name, const Constant& constant);
// Each gives the error of a type it could not bind, whose comment it wrote
// in the type's place.
std::optional<CGError> genEnum(CodeGen& cg, const Name& name, const Enumeration& e);
std::optional<CGError> genFlags(CodeGen& cg, const Name& name, const Flags& f);
// The error of an enumeration or flags type that cannot be bound, known
// before anything is generated: a size of storage other than 4 bytes, or a
// get-type function that is no C identifier. The driver refuses such a
// type with this error, and never runs its generator.
std::optional<CGError> enumerationTypeError(const Enumeration& e);
// The comment of an enumeration or flags type refused whole for `error`,
// in its place: what `genEnum` and `genFlags` write when they refuse it.
void writeEnumRefusal(CodeGen& cg, const Name& name, const CGError& error);
void writeFlagsRefusal(CodeGen& cg, const Name& name, const CGError& error);

// The constructors the data type of an enumeration or flags type defines:
// its catch-all ("Another" and the type's name), then the member
// constructors that no earlier constructor of the type took.
std::vector<std::string> enumConstructors(const Name& name, const Enumeration& e);
// The functions that catch and handle the errors of the domain a type of
// that name stands for.
std::string domainCatcherName(const std::string& typeName);
std::string domainHandlerName(const std::string& typeName);

// ---------------------------------------------------------------------------
// Structures and unions.

void genBoxed(CodeGen& cg, const Name& name, const std::string& typeInit);
// Throws CGError when an allocation override names something that is not a
// C identifier; the caller runs it inside its handler for the type. The
// size is C's (conversions/RecordLayout.h), 0 when it is not known.
void genWrappedPtr(CodeGen& cg, const Name& name, const AllocationInfo& info, int size);
// Whether the values genWrappedPtr binds free nothing: no free function is
// named, and there is no size to free the bytes of a copy by.
bool wrappedPtrFreesNothing(const AllocationInfo& info, int size);
// The error of a structure or union bound without a boxed type (a plain
// structure: `genWrappedPtr`) whose copy the table of C facts says is a
// new reference to the value or shares its memory, when the plain form
// would copy it byte for byte or as itself, or free it with g_free or not
// at all: only C functions the overrides name copy and free such a value.
// Known before anything is generated; the generator refuses such a type
// with it. None for any other item.
std::optional<CGError> plainRecordTypeError(const CodeGen& cg, const Name& name, const API& api);
// The same of the plain form of the type `name` of the C type `cType`,
// with its allocation information and size.
std::optional<CGError> plainCopyError(const CodeGen& cg, const Name& name,
                                      const std::optional<std::string>& cType,
                                      const AllocationInfo& info, int size);
// Whether the values of a structure or union own no memory: bound as a
// wrapped pointer that frees nothing, a value of one is a handle to memory
// the binding never frees (`GdkAtom`). False for any other item.
bool ownsNoMemory(const API& api);
void genZeroStruct(CodeGen& cg, const Name& name, const Struct& s);
void genZeroUnion(CodeGen& cg, const Name& name, const Union& u);
// Catches the failures of single fields. A field whose place in C is not
// known (conversions/RecordLayout.h) is refused.
void genStructOrUnionFields(CodeGen& cg, const Name& name, const std::vector<Field>& fields);
// Whether the field is shown in its type's binding at all: a field that is
// not visible, or whose type is a "…Private" structure, gets nothing.
bool isFieldShown(const Field& field);

// The second line of the documentation of field and property accessors.
std::string overloadingDocLine();

}  // namespace corvane
