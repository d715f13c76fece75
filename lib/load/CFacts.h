// Facts of the C libraries that no GIR shows, in one place: each is a fact
// the C compiler or the C function's code knows and the scanner could not
// write down, with the reason it holds. A fact goes here only when the
// installed headers or sources say so, never to silence a disagreement.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace corvane {

// The alignment in bytes that C gives the type `cType` beyond what its
// fields show; 1 for every type but those of the table.
int declaredAlignment(const std::optional<std::string>& cType);

// What C does with an argument of a function, or with the result of a
// callback or function, that its GIR does not say, and so what the wrapper
// does with it.
enum class CFactKind {
  // The function cannot be bound soundly as its GIR describes it (nor, in
  // the form the generator knows, as C uses it): `reason` says why, and
  // names the sibling that copies where there is one.
  Refused,
  // A callback C calls only before the call returns, whatever scope the GIR
  // gives it (a destroy function called once for every element; a function
  // run in the child process C forks): the wrapper releases it right after
  // the call.
  CalledDuringCall,
  // C keeps the argument's memory, without a copy, in the value `holder`
  // for as long as that value lives: the result (empty), or an argument,
  // an out-argument's value or an in-argument given. The wrapper frees the
  // memory with the holder: by the release of a boxed value C hands over,
  // as data of a GObject, or in the keyed data list a structure holds. A
  // callback so kept is one C calls at most once, or never, and at the
  // latest in the holder's own finalizer (a GObject's, which runs before
  // the object's data is freed); a second call on the same holder is one
  // C refuses: the wrapper's function for it is released with the
  // holder's data, not by its call.
  KeptWith,
  // C keeps the argument's memory until it calls the destroy notifier, the
  // argument `holder`, with its address: the wrapper's notifier runs the
  // caller's (given no address: the memory is the wrapper's copy) and
  // frees it.
  HandedWithNotifier,
  // Checked against the C code: C copies the argument, or keeps nothing of
  // it, whatever its docs suggest (`reason` says how).
  Copied,
  // C keeps the argument for the life of the program, or of something the
  // program cannot reach the end of: the wrapper never frees what it made
  // of it, keeps a value it lends alive for good, and never releases a
  // callback (as if its scope were "forever").
  KeptForGood,
  // C keeps the argument until it calls the callback `holder`, once: the
  // wrapper's function for that callback runs the caller's, then frees
  // what the wrapper lent.
  KeptUntilCalled,
  // C makes the nodes of the container its own, whatever its GIR says: the
  // container moves, its elements stay lent (the wrapper frees neither).
  HandedOver,
  // The flags whose C names `holder` lists (separated by "|") would make C
  // keep the other arguments without a copy: the wrapper clears them
  // before the call, and C copies.
  FlagsCleared,
  // C hands over the container it returns but not its elements, which are
  // what the caller lent it, whatever its GIR says: the wrapper frees the
  // container and copies the elements.
  ContainerReturned,
  // C frees the argument before it returns: the caller's value is disowned,
  // and its release never frees it again.
  FreedByCall,
  // The completion callback of an asynchronous call that copies or
  // references everything it is lent before it returns: what the wrapper
  // lent is freed at the return, and the caller's callback is passed as
  // given (NULL when there is none, which C may read as "no reply
  // wanted").
  CopiedBeforeReturn,
  // Checked against the C code: C keeps the callback past the call and calls
  // it once, as its scope "async" says, whatever a reading of C's sources
  // could not tell (`reason` names where C calls it): the wrapper releases
  // it on that call. Of a function that throws, the row says too that a
  // call that fails neither calls nor keeps it: the wrapper releases it
  // then.
  CalledOnce,
  // Of a boxed type (`function` is its C type, `argument` empty): the copy
  // its boxed type makes is a second reference to the value, or a copy
  // that reads the same memory, so it would outlive what C keeps in the
  // value (a KeptWith row with this type as its holder), which the release
  // of the first frees. The wrapper makes no copy: a function, field or
  // property that would is refused with `reason`, and the type has no
  // GValue conversion.
  SharedByCopy,
  // Of a function's result (`argument` empty), a structure that is no
  // boxed type given back without its ownership: it is C's own memory, which
  // C goes on using and keeps as long as `reason` says (a global table, a
  // class structure, a registry, a node of a container, the instance's own
  // fields). A copy would be another object, which C never sees: the
  // wrapper wraps the pointer itself, unowned, and never frees it. Where
  // the memory is an argument's, `holder` names it (an in-argument, a value
  // the wrapper manages, whose release may free that memory: the attribute
  // itself, a node of the tree given): the value given back keeps that
  // argument alive for as long as it lives.
  ResultKept,
  // Checked against the C code: the result is such a structure, but a plain
  // value whose bytes are all there is to it (`reason` says why), so the
  // wrapper's copy of them is sound.
  ResultPlain,
  // C keeps the argument, a value the wrapper manages, until the value
  // `holder` (an argument; empty: the result) is done with it, not for the
  // life of the program: the wrapper keeps the value alive as long as the
  // holder lives. A GSource holder carries it in a child source of its
  // own, which C frees after the source's finalizer and callback; a
  // GClosure holder, until C invalidates the closure, by a notifier added
  // before the call, which C runs after those the call adds.
  KeptWhileHolderLives,
  // C keeps the string for good, without a copy, though the function
  // `holder` (same arguments) copies it and gives the same result: the
  // wrapper calls `holder`, and frees its string after the call.
  CopyingSibling,
  // C keeps the string for good, without a copy, once per distinct text:
  // the wrapper passes GLib's interned copy of it (g_intern_string, one
  // copy per distinct text for the life of the program) and frees its own.
  Interned,
  // Of a boxed type (`function` is its C type, `argument` empty): its copy
  // function makes no value of its own from a zeroed block, which is how a
  // zero-filled value of a boxed type is made (the copy of a zeroed block,
  // which is then freed): it gives back the block it is given (a new
  // reference to it), or reads a pointer the block holds, NULL in a zeroed
  // one. The type has no zero-filled constructor, and a caller-allocated
  // argument of it is refused, with `reason`.
  NoZeroedCopy,
  // Of a callback type (`function` is its C type): C may pass NULL for the
  // argument, whatever its GIR says (`reason` says where): the wrapper's
  // function for the callback checks it, and gives the caller's a Maybe.
  PassesNull,
  // A list of the members of a group (radio buttons) that C makes the group
  // of a new member, whatever its GIR says: C prepends to the list it is
  // given and makes the result every member's group, so the list it must
  // be given is the group's own, which it then shares, not one made for
  // the call, which it would leave behind with the group's old nodes. The
  // wrapper passes the list that the C function `holder` gives of the
  // first member given (as a C caller passes it), frees the nodes it made,
  // and passes NULL for no members.
  GroupOfMember,
  // C keeps the argument, a value the wrapper manages, on a stack of the
  // value `holder` (an argument) until it pops it, or until the holder is
  // freed: the wrapper keeps it in GLib's dataset of the holder's address,
  // on a stack of its own, whose last value the function of a PopsKept row
  // releases and whose whole the notifier of a NotifierReleasesKept row
  // releases.
  KeptOnStack,
  // C has popped the last value pushed on the stack of the argument (see
  // KeptOnStack) when the call returns, and uses it no more: the wrapper
  // releases the last value it keeps with the argument, if any.
  PopsKept,
  // Of a function's result (`argument` empty): C calls the notifier
  // `holder` (an argument, a callback the wrapper makes) when it frees the
  // result, once no value is left on its stack (see KeptOnStack): the
  // wrapper's notifier releases every value kept with the result.
  NotifierReleasesKept,
  // Checked against the C code: of a structure type (`function` is its C
  // type, `argument` empty), what its values point to is not theirs but
  // another value's, which outlives them and which `reason` names (the
  // text buffer of a text iterator, the model of a tree iterator): C that
  // keeps the contents of a value lent to it keeps nothing the release of
  // that value frees. Changes no wrapper.
  ContentsNotOwned,
  // C fills the memory the caller provides for the out-argument `holder`
  // with a value that is no value of its type's own making (an info "of
  // the stack", with no count of references, which its type's copy and
  // release refuse), and keeps the argument, a value the wrapper manages,
  // in it without a reference: the wrapper gives C zeroed memory of its
  // own, which the value it gives back frees, never passing it to the
  // type's copy or release, and keeps the argument alive as long.
  KeptInRoom,
  // Of a callback argument without a destroy notifier of its own, of a
  // function that gives back a new GObject (`holder` empty): C keeps the
  // callback in that object and calls it any number of times for as long
  // as the object lives, the last time no later than in its finalizer.
  // The wrapper's function for it is data of the object, released when
  // GObject frees the object's data, after its finalizer.
  CalledWhileResultLives,
  // C keeps pointers into the argument, a string, in the structure `holder`
  // (an in-argument), until the structure is set again or freed: the
  // wrapper gives C a copy of its own, counted by references (a GRefString),
  // which it keeps in GLib's dataset of the holder's address under a key
  // named by the function and the argument. A second call on the same
  // holder replaces, and so releases, the copy of the first. The holder's
  // type must have a DatasetOfValue row that lists the key.
  KeptInDataset,
  // Of a structure type bound without a boxed GType (`function` is its C
  // type, `argument` empty): what C keeps in its values is kept in GLib's
  // dataset of their addresses (KeptInDataset), under the keys `holder`
  // lists ("symbol argument", separated by "|"). The release of a value
  // destroys that dataset before it frees the memory, and a copy of a value
  // shares what the value keeps: the copy's dataset holds a new reference
  // to each kept string, under the same key, so the copy's pointers stay
  // valid when the value is freed or set again.
  DatasetOfValue,
  // Of a callback argument without a destroy notifier of its own, of a
  // function that does not throw: C keeps the callback in the GObject
  // `holder` (an in-argument) and calls it any number of times for as long
  // as that object lives, the last time no later than in its finalizer.
  // The wrapper's function for it joins those the object holds as data
  // under a key named by the function and the argument, each call's its
  // own, all released when GObject frees the object's data, after its
  // finalizer.
  CalledWhileHolderLives,
  // C copies the container it is given (a C array or a list) and never
  // frees the caller's, whatever the transfer its GIR gives it says of the
  // container; of the elements C takes what that transfer says (all of
  // them for "full", none for "container"). The wrapper frees the
  // container after the call, as its own.
  ContainerCopied,
  // C keeps the argument, a structure, for good, and never frees one of its
  // own either (GTK's binding sets): the wrapper keeps the value alive for
  // good the first time C is given its address, which it marks in GLib's
  // dataset of that address, and keeps nothing more at a later call given
  // the same address. Memory kept for good, or C's own, is never another
  // value's.
  KeptForGoodOnce,
};

// The number of kinds of CFactKind.
inline constexpr std::size_t kCFactKinds = static_cast<std::size_t>(CFactKind::KeptForGoodOnce) + 1;

struct CFact {
  std::string_view function;  // the C symbol (of a callback or boxed type: its C type)
  std::string_view argument;  // the argument's C name; empty for a callback's result
  CFactKind kind;
  std::string_view holder;  // KeptWith, HandedWithNotifier, KeptUntilCalled, FlagsCleared, ...
  std::string_view reason;  // what C does, in the words of a refusal
};

// The library a row of the table was read from, whose namespaces alone its
// rows meet: a function or type of another library that has the same C
// name (another major version of it) is another function. A library whose
// sources the judge reads is its Debian source package, and builds the
// namespaces the list of the libraries read names for it; one whose sources
// are not read names the one namespace and version it builds.
struct CFactLibrary {
  std::string_view package;  // empty: a library not read
  std::string_view ns;       // of a library not read
  std::string_view version;
};

// The facts of the C function (or callback or boxed type) `symbol` of the
// namespace `ns` of version `version`, in argument order: those read from
// the library that builds that namespace. Empty for every symbol the table
// does not list for that library.
std::span<const CFact> cFactsOf(std::string_view ns, std::string_view version,
                                std::string_view symbol);

// Every fact, in the table's order (sorted by symbol).
std::span<const CFact> allCFacts();

// The library the fact `row` of the table (an element of allCFacts()) was
// read from.
const CFactLibrary& cFactLibrary(const CFact& row);

// Whether the rows of `library` meet the namespace `ns` of version
// `version`.
bool cFactLibraryBuilds(const CFactLibrary& library, std::string_view ns, std::string_view version);

// Whether the sources of the C library that builds the namespace `ns` of
// version `version` are read and joined with the wrappers (docs/ckeeps.md):
// a `namespace` line of the list of the libraries read names it. Of any
// other namespace, what C keeps of what a wrapper lends it follows the GIR
// alone, with the rows of the table a library not read has.
bool cKeepsReadsNamespace(std::string_view ns, std::string_view version);

}  // namespace corvane
