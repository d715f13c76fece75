// How introspection names become identifiers of the generated modules:
// upper and lower camel case, argument variables that avoid the names the
// generated code binds itself, the module each item is generated into, the
// references that resolve from the module being generated, and the names
// derived from callbacks and signals.
#pragma once

#include <string>
#include <string_view>

#include "codegen/CodeGen.h"
#include "codegen/ModulePath.h"
#include "gir/Arg.h"
#include "gir/BasicTypes.h"
#include "gir/Signal.h"
#include "load/API.h"

namespace corvane {

// ---------------------------------------------------------------------------
// Identifiers.

// Leading underscores moved to the end: "_private_data" is "private_data_".
std::string sanitize(std::string_view text);

// Upper camel case of an underscore-separated name. Every empty piece
// becomes "_", so the result is never empty ("a__b" is "A_B", "" is "_").
// Like every name built here, it is made of identifier characters: any
// other character of the text becomes "_" (see `identifierChars`).
std::string underscoresToCamelCase(std::string_view text);

// Upper camel case of a hyphen-separated name; hyphens just vanish.
std::string hyphensToCamelCase(std::string_view text);

// Lower camel case of a bare symbol: "set_title" is "setTitle".
std::string lowerSymbol(std::string_view symbol);

// The identifiers of a named item: lower camel case for values, upper camel
// case for types. A name that does not start with a letter (after its
// leading underscores are moved), or with one that cannot begin such an
// identifier, takes its namespace in front; characters that cannot stand in
// an identifier become "_". An empty name ends the run with a message
// naming the item.
std::string lowerName(const Name& name);
std::string upperName(const Name& name);

// The variable a generated wrapper binds the argument to. Every argument
// name gives a variable: reserved words, the names the generated code
// binds itself and the values it uses unqualified ("free_mem" is
// "freeMem_") get their escape, a name that does not start as a variable
// does gets "_" in front ("2nd" is "_2nd"), and characters that cannot
// stand in an identifier become "_".
std::string escapedArgName(const Arg& arg);

// Haskell's reserved words ("_" among them): no variable or function may be
// named one.
bool isHaskellKeyword(std::string_view text);

// Whether generated code uses `name` unqualified as a value ("liftIO",
// "freeMem", "return"): no value a module defines, and no variable it
// binds, may be named one.
bool isUnqualifiedValue(std::string_view name);
// `name` with "_" appended until it is neither a reserved word nor such a
// value ("in" is "in_", "mapM" is "mapM__").
std::string escapedValueName(std::string name);

// `name` made a variable's: a first capital lowered, and "_" put in front of
// a first character that cannot begin one.
std::string asVariable(std::string name);

// The name a foreign import of the C symbol `symbol` is bound to: `prefix`
// and the symbol ("c_" and a get-type function); without a prefix (a
// function's import), the symbol itself with a lower-case first letter, or
// with "_" in front when it holds none, renamed apart from the names the
// module uses unqualified and from those GHC's C preprocessor would take
// ("_Exit" is "exit_"). A symbol that is not a C identifier is the item's
// bad-introspection error.
std::string foreignImportName(std::string_view prefix, const std::string& symbol);

// `text` with every character that cannot stand in a Haskell identifier
// (anything but letters, digits, combining marks and "_") made "_". A text
// that is made of identifier characters already stays as it is. The
// apostrophe, which GHC takes, is made "_" too: it is reserved for the names
// the generated code makes itself (primed variables, the "gi'" helpers and
// marshaller parameters), so that no name of the introspection data can take
// one of them ("gi'cb" is "gi_cb").
std::string identifierChars(std::string text);

// The value a namespace function or a method is bound to: `lowerName`,
// escaped when it is a reserved word or a value the generated code uses
// unqualified ("in" is "in_", "free_mem" is "freeMem_").
std::string functionName(const Name& name);
// The pattern synonym of a constant: its name with the first letter in upper
// case (the fix-ups give a name that starts with no upper-case letter a
// prefix that does), characters that cannot stand in an identifier made "_".
// The fix-ups' prefix "C'" keeps its apostrophe.
std::string constantName(const Name& name);

// Whether `symbol` is a C identifier: a letter or "_", then letters, digits
// and "_".
bool isCIdentifier(std::string_view symbol);
// The error of a C symbol that is no C identifier.
CGError cSymbolError(const std::string& symbol);
// `symbol`, checked to be a C identifier (a letter or "_", then letters,
// digits and "_"), as a foreign import of the generated code names it; any
// other text is the item's bad-introspection error.
const std::string& checkedCSymbol(const std::string& symbol);

// ---------------------------------------------------------------------------
// Module locations and references.

// The module component of an object, interface, structure or union: its
// type name with every modifier letter and nonspacing mark (categories Lm and
// Mn, which identifiers may hold) made "_", since GHC cannot read the line
// markers its C preprocessor writes for a file name that holds one.
std::string moduleComponent(const Name& name);
// The module of the item below its namespace: "Constants", "Functions",
// "Callbacks", "Enums" and "Flags" for the kinds generated together, the
// kind's folder and the type's name for objects, interfaces, structures and
// unions.
ModulePath submoduleLocation(const Name& name, const API& api);
// The full module path, with the root "GI" and the namespace first.
ModulePath moduleLocation(const Name& name, const API& api);
// The same joined with "." ("GI.Gtk.Objects.Window"), built directly.
std::string dottedModuleLocation(const Name& name, const API& api);
// The name the item's main definition is referenced by.
Name normalizedAPIName(const API& api, const Name& name);
// Whether the structure gets no binding: a class structure or a
// "…Private" structure that no override forces visible. Its module stays
// empty, so nothing can refer to it.
bool isHiddenStruct(const Name& name, const Struct& s);

// The "Is" class and the cast function of a type, as its module defines
// them: "Is" and the name, "to" and the name with an upper-case first
// letter, each made of identifier characters and renamed apart from the
// names the generated code uses unqualified ("IsGFlag_", "toEnum_").
std::string className(const Name& name);
std::string castName(const Name& name);

// References from the module being generated to an item's definition, to a
// symbol in the module of the named item, to its "Is" class and to its cast
// function: bare inside that module, qualified elsewhere (adding the import),
// and recording a foreign namespace as a dependency. A reference to an item
// the generation does not write (`ItemFates::unwrittenItem`) is the CGError of
// `unboundTypeError` instead.
std::string qualifiedAPI(CodeGen& cg, const API& api, const Name& name);
// The error of a reference to the named item, which is not written for
// `reason`: "The type Ns.X is not bound: " and the reason's message, or
// only that the item refers to another that is not bound
// (`unwrittenReferenceError`).
CGError unboundTypeError(const Name& name, const CGError& reason);
std::string qualifiedSymbol(CodeGen& cg, std::string_view symbol, const Name& name);
std::string classConstraint(CodeGen& cg, const Name& name);
// The class of an interface type; any other type ends the run.
std::string typeConstraint(CodeGen& cg, const Type& type);
std::string safeCast(CodeGen& cg, const Name& name);

// The address of the documentation page of the item's module in the
// package being generated.
std::string hackageModuleLink(const CodeGen& cg, const Name& name);

// ---------------------------------------------------------------------------
// Derived names of a callback type, bare or qualified ("A.B.TickCallback");
// only the last component changes.

std::string callbackCType(std::string_view name);                         // C_X
std::string callbackHTypeWithClosures(std::string_view name);             // X_WithClosures
std::string callbackDynamicWrapper(std::string_view name);                // dynamic_X
std::string callbackHaskellToForeign(std::string_view name);              // wrap_X
std::string callbackHaskellToForeignWithClosures(std::string_view name);  // with_closures_X
std::string callbackDropClosures(std::string_view name);                  // drop_closures_X
std::string callbackWrapperAllocator(std::string_view name);              // mk_X
std::string callbackClosureGenerator(std::string_view name);              // genClosure_X

// ---------------------------------------------------------------------------
// Signals and documentation anchors.

// "button-press-event" is "buttonPressEvent"; the first piece is kept as is.
std::string signalHaskellName(std::string_view sigName);

// The reference to the signal-info type of a signal declared by `owner`.
std::string signalInfoName(CodeGen& cg, const Name& owner, const Signal& signal);

inline constexpr std::string_view haddockAttrAnchor = "g:attr:";
inline constexpr std::string_view haddockSignalAnchor = "g:signal:";

}  // namespace corvane
