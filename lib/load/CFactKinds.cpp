#include "load/CFactKinds.h"

namespace corvane {

namespace {

using K = CFactKind;
using S = CFactSubject;
using H = CFactHolder;
using R = CFactResult;
using namespace cfactshape;

// Each kind's record, its comment saying what C does and what the wrapper
// does. A kind of the list without its record, or a record out of the
// list's order, stops the build (`inOrder`).
constexpr std::array<CFactKindRecord, kCFactKinds> kRecords{{
#ifdef CORVANE_TRIAL_CFACT_KIND
    {.kind = K::TrialKind,
     .name = "a made-up kind",
     .refuses = false,
     .result = R::Nothing,
     .argumentShape = kIn,
     .says = "C does what no kind says"},
#endif
    // The function cannot be bound soundly as its GIR describes it (nor, in
    // the form the generator knows, as C uses it): `reason` says why, and
    // names the sibling that copies where there is one.
    {.kind = K::Refused,
     .name = "refused",
     .refuses = true,
     .result = R::Nothing,
     .subject = S::Any,
     .says = "C cannot be called with it as its GIR describes it",
     .givesReason = true},
    // A callback C calls only before the call returns, whatever scope the GIR
    // gives it (a destroy function called once for every element; a function
    // run in the child process C forks): the wrapper releases it right after
    // the call.
    {.kind = K::CalledDuringCall,
     .name = "called during the call only",
     .refuses = false,
     .result = R::Nothing,
     .argumentShape = kGivenCallback | kAlone,
     .says = "C calls it during the call only"},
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
    {.kind = K::KeptWith,
     .name = "kept with its holder",
     .refuses = false,
     .result = R::Nothing,
     .holder = H::ArgumentOrResult,
     .argumentShape = kIn | kLent,
     .holderShape = kNotInout | kLent,
     .says = "C keeps its memory in its holder",
     .keepsArgument = true},
    // C keeps the argument's memory until it calls the destroy notifier, the
    // argument `holder`, with its address: the wrapper's notifier runs the
    // caller's (given no address: the memory is the wrapper's copy) and
    // frees it.
    {.kind = K::HandedWithNotifier,
     .name = "handed over with its notifier",
     .refuses = false,
     .result = R::Nothing,
     .holder = H::Argument,
     .argumentShape = kIn,
     .holderShape = kGivenCallback | kCalledLater | kAlone,
     .says = "C frees it with its holder, a notifier C calls once",
     .keepsArgument = true,
     .sentence = "C keeps a copy of this value until it calls @{}: the copy is freed then."},
    // Checked against the C code: C copies the argument, or keeps nothing of
    // it, whatever its docs suggest (`reason` says how).
    {.kind = K::Copied,
     .name = "checked: C copies",
     .refuses = false,
     .result = R::Nothing,
     .says = "C copies it",
     .givesReason = true,
     .falseAlarm = true},
    // C keeps the argument for the life of the program, or of something the
    // program cannot reach the end of: the wrapper never frees what it made
    // of it, keeps a value it lends alive for good, and never releases a
    // callback (as if its scope were "forever").
    {.kind = K::KeptForGood,
     .name = "kept for good",
     .refuses = false,
     .result = R::Nothing,
     .argumentShape = kIn | kLent,
     .says = "C keeps it for good",
     .keepsArgument = true},
    // C keeps the argument until it calls the callback `holder`, once: the
    // wrapper's function for that callback runs the caller's, then frees
    // what the wrapper lent.
    {.kind = K::KeptUntilCalled,
     .name = "kept until its holder is called",
     .refuses = false,
     .result = R::Nothing,
     .holder = H::Argument,
     .argumentShape = kIn | kNoCallback | kLent,
     .holderShape = kGivenCallback | kCalledLater | kAlone,
     .says = "C keeps it until it calls its holder",
     .keepsArgument = true,
     .sentence = "C keeps this value, without a copy, until it calls @{}: it is freed then."},
    // C makes the nodes of the container its own, whatever its GIR says: the
    // container moves, its elements stay lent (the wrapper frees neither).
    {.kind = K::HandedOver,
     .name = "handed over, its elements lent",
     .refuses = false,
     .result = R::Nothing,
     .argumentShape = kIn,
     .says = "C takes its nodes",
     .keepsArgument = true,
     .sentence =
         "C makes the nodes of this list its own, for as long as it keeps the list, and frees "
         "them itself; the elements are lent, not copied."},
    // The flags whose C names `holder` lists (separated by "|") would make C
    // keep the other arguments without a copy: the wrapper clears them
    // before the call, and C copies.
    {.kind = K::FlagsCleared,
     .name = "flags cleared before the call",
     .refuses = false,
     .result = R::Nothing,
     .holder = H::Flags,
     .argumentShape = kIn | kOfCaller | kFlags,
     .says = "flags of it are cleared before the call",
     .keepsArgument = true},
    // C hands over the container it returns but not its elements, which are
    // what the caller lent it, whatever its GIR says: the wrapper frees the
    // container and copies the elements.
    {.kind = K::ContainerReturned,
     .name = "the caller's own elements, copied",
     .refuses = false,
     .result = R::ElementsLent,
     .subject = S::Result,
     .says = "C hands over the container it returns but not its elements"},
    // C frees the argument before it returns: the caller's value is disowned,
    // and its release never frees it again.
    {.kind = K::FreedByCall,
     .name = "freed by the call",
     .refuses = false,
     .result = R::Nothing,
     .holder = H::FunctionIfAny,
     .argumentShape = kIn,
     .says = "C frees it"},
    // The completion callback of an asynchronous call that copies or
    // references everything it is lent before it returns: what the wrapper
    // lent is freed at the return, and the caller's callback is passed as
    // given (NULL when there is none, which C may read as "no reply
    // wanted").
    {.kind = K::CopiedBeforeReturn,
     .name = "copied before the call returns",
     .refuses = false,
     .result = R::Nothing,
     .argumentShape = kGivenCallback | kCalledLater,
     .says = "C calls it once the operation completes, having copied what it was lent"},
    // Checked against the C code: C keeps the callback past the call and calls
    // it once, as its scope "async" says, whatever a reading of C's sources
    // could not tell (`reason` names where C calls it): the wrapper releases
    // it on that call. Of a function that throws, the row says too that a
    // call that fails neither calls nor keeps it: the wrapper releases it
    // then.
    {.kind = K::CalledOnce,
     .name = "checked: C calls it once",
     .refuses = false,
     .result = R::Nothing,
     .argumentShape = kGivenCallback | kCalledLater,
     .says = "C calls it once, after the call",
     .givesReason = true},
    // Of a boxed type (`function` is its C type, `argument` empty): the copy
    // its boxed type makes is a second reference to the value, or a copy
    // that reads the same memory, so it would outlive what C keeps in the
    // value (a KeptWith row with this type as its holder), which the release
    // of the first frees. The wrapper makes no copy: a function, field or
    // property that would is refused with `reason`, and the type has no
    // GValue conversion.
    {.kind = K::SharedByCopy,
     .name = "its copy shares what C keeps in it",
     .refuses = false,
     .result = R::Nothing,
     .subject = S::BoxedType,
     .says = "its boxed type's copy shares what C keeps in it",
     .givesReason = true},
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
    {.kind = K::ResultKept,
     .name = "C's own memory, wrapped unowned",
     .refuses = false,
     .result = R::OwnMemory,
     .subject = S::Result,
     .holder = H::ArgumentIfAny,
     .holderShape = kIn | kNoCallback | kLent,
     .says = "it gives back its own memory",
     .givesReason = true},
    // Checked against the C code: the result is such a structure, but a plain
    // value whose bytes are all there is to it (`reason` says why), so the
    // wrapper's copy of them is sound.
    {.kind = K::ResultPlain,
     .name = "checked: a plain value, copied",
     .refuses = false,
     .result = R::PlainValue,
     .subject = S::Result,
     .says = "it gives back a plain value",
     .givesReason = true},
    // C keeps the argument, a value the wrapper manages, until the value
    // `holder` (an argument; empty: the result) is done with it, not for the
    // life of the program: the wrapper keeps the value alive as long as the
    // holder lives. A GSource holder carries it in a child source of its
    // own, which C frees after the source's finalizer and callback; a
    // GClosure holder, until C invalidates the closure, by a notifier added
    // before the call, which C runs after those the call adds. An object
    // holder keeps what each call keeps under the key of the function and
    // the argument, and may be the argument itself, where C keeps it in
    // state of its own once for each call: it is then kept until as many
    // calls of a LetsGoOfOneKept row let go of it, for good if none comes.
    {.kind = K::KeptWhileHolderLives,
     .name = "kept while its holder lives",
     .refuses = false,
     .result = R::Nothing,
     .holder = H::ArgumentOrResult,
     .argumentShape = kIn | kNoCallback | kLent,
     .holderShape = kNotInout | kLent,
     .says = "C keeps it while its holder lives",
     .keepsArgument = true,
     .holderMayBeArgument = true},
    // C keeps the string for good, without a copy, though the function
    // `holder` (same arguments) copies it and gives the same result: the
    // wrapper calls `holder`, and frees its string after the call.
    {.kind = K::CopyingSibling,
     .name = "its copying sibling called",
     .refuses = false,
     .result = R::Nothing,
     .holder = H::Function,
     .argumentShape = kIn | kLent,
     .says = "C keeps it for good, where its sibling copies it",
     .keepsArgument = true,
     .sentence = "C keeps its own copy of this text, made by {} (which this calls), for as long as "
                 "it needs it: the value given is not kept."},
    // C keeps the string for good, without a copy, once per distinct text:
    // the wrapper passes GLib's interned copy of it (g_intern_string, one
    // copy per distinct text for the life of the program) and frees its own.
    {.kind = K::Interned,
     .name = "interned once per text",
     .refuses = false,
     .result = R::Nothing,
     .argumentShape = kIn | kLent,
     .says = "C keeps it for good, once per text",
     .keepsArgument = true,
     .sentence = "C keeps GLib's interned copy of this text, one for each distinct text, for the "
                 "life of the program."},
    // Of a boxed type (`function` is its C type, `argument` empty): its copy
    // function makes no value of its own from a zeroed block, which is how a
    // zero-filled value of a boxed type is made (the copy of a zeroed block,
    // which is then freed): it gives back the block it is given (a new
    // reference to it), or reads a pointer the block holds, NULL in a zeroed
    // one. The type has no zero-filled constructor, and a caller-allocated
    // argument of it is refused, with `reason`.
    {.kind = K::NoZeroedCopy,
     .name = "its copy makes no value of a zeroed block",
     .refuses = false,
     .result = R::Nothing,
     .subject = S::BoxedType,
     .says = "its boxed type's copy makes no value of a zeroed block",
     .givesReason = true},
    // Of a callback type (`function` is its C type): C may pass NULL for the
    // argument, whatever its GIR says (`reason` says where): the wrapper's
    // function for the callback checks it, and gives the caller's a Maybe.
    {.kind = K::PassesNull,
     .name = "C may pass NULL for it",
     .refuses = false,
     .result = R::Nothing,
     .subject = S::CallbackType,
     .says = "C may pass NULL for it",
     .givesReason = true},
    // A list of the members of a group (radio buttons) that C makes the group
    // of a new member, whatever its GIR says: C prepends to the list it is
    // given and makes the result every member's group, so the list it must
    // be given is the group's own, which it then shares, not one made for
    // the call, which it would leave behind with the group's old nodes. The
    // wrapper passes the list that the C function `holder` gives of the
    // first member given (as a C caller passes it), frees the nodes it made,
    // and passes NULL for no members.
    {.kind = K::GroupOfMember,
     .name = "the group's own list, of its first member",
     .refuses = false,
     .result = R::Nothing,
     .holder = H::Function,
     .argumentShape = kIn | kNoCallback,
     .says = "C makes it the group of a new member",
     .keepsArgument = true,
     .sentence =
         "C joins the group of the first member given: it is passed that group's own list, "
         "as a C caller passes it, which C makes its own and shares among the members for as "
         "long as the group lives."},
    // C keeps the argument, a value the wrapper manages, on a stack of the
    // value `holder` (an argument) until it pops it, or until the holder is
    // freed: the wrapper keeps it in GLib's dataset of the holder's address,
    // on a stack of its own, whose last value the function of a PopsKept row
    // releases and whose whole the notifier of a NotifierReleasesKept row
    // releases.
    {.kind = K::KeptOnStack,
     .name = "kept until popped or its holder is freed",
     .refuses = false,
     .result = R::Nothing,
     .holder = H::Argument,
     .argumentShape = kIn | kNoCallback | kLent,
     .holderShape = kNotInout | kLent,
     .says = "C keeps it on its holder's stack until it pops it",
     .keepsArgument = true,
     .sentence =
         "C keeps this value, without a copy, for as long as it is pushed on @{}, until it "
         "pops it or @{} is freed: it is kept alive as long when the program made @{}. Of "
         "one C made, whose end and pops give no hook to release it with, it is kept for the "
         "life of the program."},
    // C has popped the last value pushed on the stack of the argument (see
    // KeptOnStack) when the call returns, and uses it no more: the wrapper
    // releases the last value it keeps with the argument, if any.
    {.kind = K::PopsKept,
     .name = "pops what the wrapper keeps",
     .refuses = false,
     .result = R::Nothing,
     .argumentShape = kIn,
     .says = "C pops what was pushed on it"},
    // Of a function's result (`argument` empty): C calls the notifier
    // `holder` (an argument, a callback the wrapper makes) when it frees the
    // result, once no value is left on its stack (see KeptOnStack): the
    // wrapper's notifier releases every value kept with the result.
    {.kind = K::NotifierReleasesKept,
     .name = "its notifier releases what the wrapper keeps",
     .refuses = false,
     .result = R::ReleasesKept,
     .subject = S::Result,
     .holder = H::Argument,
     .says = "its notifier releases what is kept with it"},
    // Checked against the C code: of a structure type (`function` is its C
    // type, `argument` empty), what its values point to is not theirs but
    // another value's, which outlives them and which `reason` names (the
    // text buffer of a text iterator, the model of a tree iterator): C that
    // keeps the contents of a value lent to it keeps nothing the release of
    // that value frees. Changes no wrapper.
    {.kind = K::ContentsNotOwned,
     .name = "checked: its contents are another value's",
     .refuses = false,
     .result = R::Nothing,
     .subject = S::StructureType,
     .says = "what a value of its type points to is another value's",
     .givesReason = true,
     .falseAlarm = true},
    // C fills the memory the caller provides for the out-argument `holder`
    // with a value that is no value of its type's own making (an info "of
    // the stack", with no count of references, which its type's copy and
    // release refuse), and keeps the argument, a value the wrapper manages,
    // in it without a reference: the wrapper gives C zeroed memory of its
    // own, which the value it gives back frees, never passing it to the
    // type's copy or release, and keeps the argument alive as long.
    {.kind = K::KeptInRoom,
     .name = "kept in the memory C fills for its holder",
     .refuses = false,
     .result = R::Nothing,
     .holder = H::Argument,
     .argumentShape = kIn | kNoCallback | kLent,
     .holderShape = kRoom,
     .says = "C keeps it in the memory it fills for its holder",
     .keepsArgument = true,
     .sentence = "C keeps this value, without a reference, in the memory it fills for @{}, for as "
                 "long as the value given back for @{} lives: it is kept alive as long."},
    // Of a callback argument without a destroy notifier of its own, of a
    // function that gives back a new GObject (`holder` empty): C keeps the
    // callback in that object and calls it any number of times for as long
    // as the object lives, the last time no later than in its finalizer.
    // The wrapper's function for it is data of the object, released when
    // GObject frees the object's data, after its finalizer.
    {.kind = K::CalledWhileResultLives,
     .name = "called while the object it returns lives",
     .refuses = false,
     .result = R::HoldsCallback,
     .argumentShape = kGivenCallback | kAlone,
     .says = "C calls it for as long as the object it returns lives",
     .keepsArgument = true,
     .sentence = "C keeps this function in the object it returns and calls it for as long as that "
                 "object lives: it is released with the object."},
    // C keeps pointers into the argument, a string or bytes whose length is
    // an argument (its sentence, keepingSentence's, says which), in the
    // structure `holder`
    // (an in-argument), until the structure is set again or freed: the
    // wrapper gives C a copy of its own, counted by references (a GRefString),
    // which it keeps in GLib's dataset of the holder's address under a key
    // named by the function and the argument. A second call on the same
    // holder replaces, and so releases, the copy of the first. The holder's
    // type must have a DatasetOfValue row that lists the key.
    {.kind = K::KeptInDataset,
     .name = "a copy kept in GLib's dataset of its holder",
     .refuses = false,
     .result = R::Nothing,
     .holder = H::Argument,
     .argumentShape = kIn | kNoCallback | kLent,
     .holderShape = kIn | kLent,
     .says = "C keeps pointers into it in its holder until it is set again",
     .keepsArgument = true},
    // Of a structure type bound without a boxed GType (`function` is its C
    // type, `argument` empty): what C keeps in its values is kept in GLib's
    // dataset of their addresses (KeptInDataset), under the keys `holder`
    // lists ("symbol argument", separated by "|"). The release of a value
    // destroys that dataset before it frees the memory, and a copy of a value
    // shares what the value keeps: the copy's dataset holds a new reference
    // to each kept string, under the same key, so the copy's pointers stay
    // valid when the value is freed or set again.
    {.kind = K::DatasetOfValue,
     .name = "its values' dataset destroyed with them, shared by copies",
     .refuses = false,
     .result = R::Nothing,
     .subject = S::StructureType,
     .holder = H::Keys,
     .says = "what its values keep is kept in GLib's dataset of their addresses"},
    // Of a callback argument without a destroy notifier of its own, of a
    // function that does not throw: C keeps the callback in the GObject
    // `holder` (an in-argument, lent: the wrapper holds it after the call)
    // and calls it any number of times for as long as that object lives, the
    // last time no later than in its finalizer.
    // The wrapper's function for it joins those the object holds as data
    // under a key named by the function and the argument, each call's its
    // own, all released when GObject frees the object's data, after its
    // finalizer.
    {.kind = K::CalledWhileHolderLives,
     .name = "called while its holder lives",
     .refuses = false,
     .result = R::Nothing,
     .holder = H::Argument,
     .argumentShape = kGivenCallback | kAlone,
     .holderShape = kIn | kLent,
     .says = "C calls it for as long as its holder lives",
     .sentence = "C keeps this function in @{} and calls it for as long as @{} lives: it is "
                 "released with @{}."},
    // C copies the container it is given (a C array or a list) and never
    // frees the caller's, whatever the transfer its GIR gives it says of the
    // container; of the elements C takes what that transfer says (all of
    // them for "full", none for "container"). The wrapper frees the
    // container after the call, as its own.
    {.kind = K::ContainerCopied,
     .name = "its container copied, freed after the call",
     .refuses = false,
     .result = R::Nothing,
     .argumentShape = kIn | kNoCallback,
     .says = "C copies the container and never frees the caller's",
     .keepsArgument = true},
    // C keeps the argument, a structure, for good, and never frees one of its
    // own either (GTK's binding sets): the wrapper keeps the value alive for
    // good the first time C is given its address, which it marks in GLib's
    // dataset of that address, and keeps nothing more at a later call given
    // the same address. Memory kept for good, or C's own, is never another
    // value's.
    {.kind = K::KeptForGoodOnce,
     .name = "kept for good, once per address",
     .refuses = false,
     .result = R::Nothing,
     .argumentShape = kIn | kNoCallback,
     .says = "C keeps it for good, as it keeps its own",
     .keepsArgument = true,
     .sentence =
         "C keeps this value, without a copy, for the life of the program: it is kept alive "
         "for good, once for each address."},
    // Of a callback type (`function` is its C type): the callback takes the
    // argument over, a reference C lends it otherwise, when it answers one of
    // the values `holder` names (C names of members of its result's
    // enumeration, separated by "|"), and must release it then (a bus's sync
    // handler that drops the message). The marshaller releases it after the
    // handler returns such an answer; the handler is given it for the call.
    {.kind = K::TakenOnAnswer,
     .name = "taken over by the callback's answer",
     .refuses = false,
     .result = R::Nothing,
     .subject = S::CallbackType,
     .holder = H::Answers,
     .argumentShape = kIn | kNoCallback | kLent,
     .says = "the callback takes it over by its answer",
     .sentence =
         "When the handler answers {}, it takes this value over from C, which the handler's "
         "wrapper then releases after the handler returns: the handler must not keep it. A C "
         "handler called through its pointer is given a reference of its own, which such an "
         "answer leaves to it."},
    // Of an argument of an enumeration type: C keeps the other arguments
    // without a copy, or takes them over, unless it is the member whose C
    // name `holder` gives (SoupMemoryUse's SOUP_MEMORY_COPY): the wrapper
    // passes that member whatever the caller gives, and C copies.
    {.kind = K::PassedAs,
     .name = "always passed as the member that copies",
     .refuses = false,
     .result = R::Nothing,
     .holder = H::Flags,
     .argumentShape = kIn | kOfCaller,
     .says = "it is always passed as the member that makes C copy",
     .keepsArgument = true},
    // Of a callback type whose argument is a pad probe's information: the
    // callback takes over the data it carries, a reference C hands it, when
    // it answers one of the values `holder` names, for the data C pushes
    // (buffers, buffer lists, events), never for queries or pulled buffers,
    // which C keeps (gst/gstpad.h; gst/gstpad.c's probe_handled labels).
    // The marshaller releases that data after the handler returns such an
    // answer.
    {.kind = K::DataTakenOnAnswer,
     .name = "its data taken over by the callback's answer",
     .refuses = false,
     .result = R::Nothing,
     .subject = S::CallbackType,
     .holder = H::Answers,
     .argumentShape = kIn | kNoCallback | kLent,
     .says = "the callback takes over the data it carries by its answer",
     .sentence =
         "When the handler answers {}, it takes over from C the buffer, buffer list or event "
         "pushed that this value carries, which the handler's wrapper then releases after the "
         "handler returns: the handler must not keep it. A C handler called through its pointer "
         "is given a reference of its own to the data, which such an answer leaves to it."},
    // C takes the argument over, a reference or value its caller hands it,
    // whatever its answer, where its GIR lends it: the loaded function or
    // callback type hands it over (load/Fixups.h), so that a wrapper gives
    // C a reference or copy of its own and a callback is given one to keep
    // or release.
    {.kind = K::TakenOver,
     .name = "taken over, which its GIR lends",
     .refuses = false,
     .result = R::Nothing,
     .subject = S::Any,
     .argumentShape = kIn | kNoCallback,
     .says = "C takes it over"},
    // C keeps the argument, an object the wrapper manages, without a
    // reference of its own, until the function is called again with the
    // same `holder` (an argument), until a function of a LetsGoOfKept row is
    // called with the holder, or until the holder is freed. The holder may
    // be the argument itself, where C keeps it in its global state on the
    // object's behalf: it is then kept until such a call, for good if none
    // comes. The wrapper keeps it as data of the holder under the key of the
    // function and the argument, which the next call replaces (NULL
    // empties it): one object per holder, however often it is called.
    {.kind = K::KeptUntilSetAgain,
     .name = "kept until its holder is given another or lets it go",
     .refuses = false,
     .result = R::Nothing,
     .holder = H::Argument,
     .argumentShape = kIn | kNoCallback | kLent,
     .holderShape = kIn | kLent,
     .says = "C keeps it, without a reference, until its holder is given another",
     .keepsArgument = true,
     .holderMayBeArgument = true},
    // C lets go, once the call returns, of what earlier calls kept in the
    // argument (KeptUntilSetAgain rows, whose keys `holder` lists, "symbol
    // argument" separated by "|"): the wrapper empties those keys of the
    // argument's data, releasing what it kept.
    {.kind = K::LetsGoOfKept,
     .name = "lets go of what earlier calls kept in it",
     .refuses = false,
     .result = R::Nothing,
     .holder = H::Keys,
     .argumentShape = kIn | kLent,
     .says = "C lets go of what earlier calls kept in it"},
    // C lets go, once the call returns, of one of what earlier calls kept
    // in the argument (KeptWhileHolderLives rows, whose keys `holder` lists
    // as LetsGoOfKept's do), where each call keeps its own until a call
    // undoes it: the wrapper releases the last kept under each key.
    {.kind = K::LetsGoOfOneKept,
     .name = "lets go of one of what earlier calls kept in it",
     .refuses = false,
     .result = R::Nothing,
     .holder = H::Keys,
     .argumentShape = kIn | kLent,
     .says = "C lets go of one of what earlier calls kept in it"},
    // C keeps the argument, an object, while its holder (an object
    // argument, which may be the argument itself) lives, as
    // KeptWhileHolderLives does, but only when the call returns TRUE: one
    // that returns FALSE keeps nothing. The wrapper keeps it after a call
    // that returned TRUE alone, one for each such call.
    {.kind = K::KeptWhenTrue,
     .name = "kept while its holder lives, when the call returns TRUE",
     .refuses = false,
     .result = R::Nothing,
     .holder = H::Argument,
     .argumentShape = kIn | kNoCallback | kLent,
     .holderShape = kIn | kLent,
     .says = "C keeps it while its holder lives, when the call returns TRUE",
     .keepsArgument = true,
     .holderMayBeArgument = true},
    // C keeps the argument, an object, without a reference, until a call
    // gives it no `holder` (another argument, an object, whose NULL lets
    // it go), whatever it is given before: the wrapper keeps it as its own
    // data under the key of the function and the argument, which each call
    // replaces and a call given a NULL holder empties, releasing it. Kept
    // for good if no such call comes.
    {.kind = K::KeptUntilGivenNone,
     .name = "kept until it is given none",
     .refuses = false,
     .result = R::Nothing,
     .holder = H::Argument,
     .argumentShape = kIn | kNoCallback | kLent,
     .holderShape = kIn | kLent,
     .says = "C keeps it, without a reference, until it is given none",
     .keepsArgument = true},
}};

// Whether every kind has its record, at its place (a record missing at the
// end does not compile: it states no field that must be stated).
constexpr bool inOrder() {
  for (std::size_t i = 0; i < kRecords.size(); ++i)
    if (static_cast<std::size_t>(kRecords[i].kind) != i || kRecords[i].name.empty()) return false;
  return true;
}
static_assert(inOrder(), "every kind has its record, in the order of CFactKind");

}  // namespace

const std::array<CFactKindRecord, kCFactKinds> kCFactKindRecords = kRecords;

}  // namespace corvane
