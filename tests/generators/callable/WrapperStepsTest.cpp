// Single steps of the wrapper generator on small callables: the callable
// comment and foreign import, and how unusual callables fail (only the one
// item, with a message naming what is wrong).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "base/Show.h"
#include "codegen/Code.h"
#include "generators/callable/CallableInternal.h"
#include "generators/callable/CallableTestUtil.h"

namespace corvane::test {
namespace {
namespace CORVANE_UNITY_ID {

// Fields not named here keep their defaults, so a test switches on just what it is about, such as
// callableThrows or skipReturn. callableResolvable has to be set: a wrapper of a callable where it
// is empty ends in a fatal message, as UnknownResolvabilityStopsTheRun checks.
Callable callable(std::vector<Arg> args, std::optional<Type> ret = std::nullopt) {
  return Callable{
      .returnType = std::move(ret), .args = std::move(args), .callableResolvable = true};
}
Type intT() {
  return basic(BasicType::TInt);
}
// A callback type that takes user data. Its arguments therefore get a closure position in the
// tests below, and a callable that returns it is refused.
Type func() {
  return interfaceType("Cal", "Func");
}

// The wrapper's text, or its error comment as the function generator's
// handler writes it.
std::string wrapper(const Callable& c) {
  CodeGen cg = calGen();
  // A CGError does not leave this function: the handler prints it into the module's code. A caller
  // gets text back either way and has to look for what it expects in it.
  cg.handleCGExc([&](const CGError& e) { cg.printCGError(e); },
                 [&] {
                   genCCallableWrapper(cg, Name{"Cal", "f"}, "cal_f", c);
                 });
  return codeToText(cg.moduleInfo().moduleCode);
}

// The text of the CGError the wrapper of the C function `symbol` raises,
// or "no error".
std::string failure(const Callable& c, const std::string& symbol = "cal_f") {
  // "no error" is returned only when the generator comes back normally, so a test can compare
  // refusals and successes alike as plain strings.
  return calOrError([&](CodeGen& cg) {
    genCCallableWrapper(cg, Name{"Cal", "f"}, symbol, c);
    return std::string("no error");
  });
}

// As `failure`, of a function of GObject 2.0, which the rows of GLib's
// library meet.
std::string gobjectFailure(const Callable& c, const std::string& symbol) {
  Config config{"Cal", "1.0", "gi-cal", "1.0.0", false, nullptr, calCAliases()};
  // The loaded version of GObject is what makes the rows for that library apply. `failure` gives
  // no such version, and there the same callable under the same symbol is bound.
  config.nsVersions = std::make_shared<const std::map<std::string, std::string>>(
      std::map<std::string, std::string>{{"GObject", "2.0"}});
  CodeGen cg(makeCodeGenConfig(std::move(config), calAPIs()), toModulePath("Cal.Functions"));
  try {
    genCCallableWrapper(cg, Name{"GObject", "f"}, symbol, c);
    return "no error";
  } catch (const CGError& e) {
    // The prefix matches that of the texts `failure` returns, so the expected strings of both
    // helpers are written the same way.
    return "error: " + cgErrorText(e);
  }
}

TEST(CallableComment, GirTextCannotEndOrOpenABlockComment) {
  CodeGen cg = calGen();
  Arg a = arg("x", intT());
  // Haskell's block comments nest, so either mark does harm alone: an opening one would swallow
  // the code after the comment, a closing one would end the comment early.
  a.argDoc.rawDocText = "a {- nested -} comment";
  callable::genCallableComment(cg, callable({a}));
  const std::string text = codeToText(cg.moduleInfo().moduleCode);
  // The words themselves have to survive; otherwise a generator that dropped the documentation
  // would pass the two checks below.
  EXPECT_NE(text.find("nested"), std::string::npos);
  EXPECT_EQ(text.find("{-"), std::string::npos) << text;
  EXPECT_EQ(text.find("-}"), std::string::npos) << text;
}

// Each argument's record is written one field per line without laying out
// the whole list: the lines must be those of the list's layout, whichever
// of a record's values fit on their line, break after the name or break
// further.
TEST(CallableComment, ArgumentsAsTheLayoutOfTheirList) {
  const std::string longText(90, 'w');
  std::vector<Arg> cases;
  // The argument is taken by value, so a case already added stays as it was while the test goes on
  // changing the same variable for the next one.
  const auto add = [&](Arg a) { cases.push_back(std::move(a)); };
  add(arg("plain", intT()));
  for (const std::string& doc :
       std::vector<std::string>{"", "a #CalThing", "the thing to draw the frame of, or %NULL",
                                "a text long enough that its literal does not fit after the "
                                "name of its field",
                                longText}) {
    Arg a = arg("documented", intT());
    a.argDoc.rawDocText = doc;
    add(a);
    // Each text is added twice, without and with a version, so the five texts give ten cases and
    // the field after the text is laid out both empty and filled.
    a.argDoc.sinceVersion = "3.10";
    add(a);
  }
  Arg since = arg("since", intT());
  since.argDoc.sinceVersion = "2.4";
  add(since);
  Arg cType = arg("typed", interfaceType("Cal", "Thing"));
  cType.argCType = "const CalThingWithAVeryLongNameIndeedThatGoesOnAndOn*";
  add(cType);
  cType.argCType = longText;
  add(cType);
  add(arg("named", interfaceType("CalibrationNamespace", "ThingWithALongerName")));
  add(arg("array", TCArray{false, -1, -1, Box<Type>(interfaceType("Cal", "ThingSizing"))},
          Direction::DirectionOut));
  add(arg(longText, TGHash{Box<Type>(basic(BasicType::TUTF8)), Box<Type>(func())}));
  Arg closure = arg("cb", func());
  closure.argScope = Scope::ScopeTypeNotified;
  closure.argClosure = 2;
  closure.argDestroy = 3;
  closure.transfer = Transfer::TransferEverything;
  add(closure);

  // Keeps what stands before the "-- Lengths" heading. Were the heading absent, find would give
  // npos and substr the whole text, so the comparison would show everything that was written.
  const auto argsBlock = [](const std::vector<Arg>& args) {
    CodeGen cg = calGen();
    callable::genCallableComment(cg, callable(args));
    const std::string text = codeToText(cg.moduleInfo().moduleCode);
    return text.substr(0, text.find("-- Lengths"));
  };
  // The reference: the whole list is shown and laid out in one go. The prefix of continuation
  // lines is nine characters wide, as is "-- Args: ", so they start in the column where the list
  // begins.
  const auto laidOut = [](const std::vector<Arg>& args) {
    std::string block = "-- Args: ";
    appendPrettyLayout(block, showForLayout(args), "--       ");
    return block + "\n";
  };
  for (const Arg& a : cases) {
    SCOPED_TRACE(show(a));
    EXPECT_EQ(argsBlock({a}), laidOut({a}));
  }
  // A list of one record has no separator between records. All 18 cases in one list bring those
  // in, and show that a record's layout does not depend on its neighbours.
  EXPECT_EQ(argsBlock(cases), laidOut(cases));
}

TEST(CallableComment, SkippedResultsThatAreNotBooleans) {
  // Returns the comment from the skip line to its end, so the expected strings also fix that
  // nothing follows but the warning and an empty line. Without that line substr would throw, which
  // fails the test.
  const auto tail = [](std::optional<Type> ret, bool skip) {
    CodeGen cg = calGen();
    Callable c = callable({}, std::move(ret));
    c.skipReturn = skip;
    callable::genCallableComment(cg, c);
    const std::string text = codeToText(cg.moduleInfo().moduleCode);
    return text.substr(text.find("-- Skip return"));
  };
  // Expected only when the result is skipped and its type is not gboolean. A skipped boolean is
  // the usual success flag and loses nothing.
  const std::string warning =
      "-- XXX return value ignored, but it is not a boolean.\n--     This may be a memory leak?\n";
  EXPECT_EQ(tail(basic(BasicType::TBoolean), true), "-- Skip return : True\n\n");
  EXPECT_EQ(tail(intT(), true), "-- Skip return : True\n" + warning + "\n");
  // A callable without a return type counts as not boolean too, so skipping its result is warned
  // about just as for an integer.
  EXPECT_EQ(tail(std::nullopt, true), "-- Skip return : True\n" + warning + "\n");
  EXPECT_EQ(tail(intT(), false), "-- Skip return : False\n\n");
}

TEST(ForeignImport, NamesAndArgumentLines) {
  CodeGen cg = calGen();
  Arg filled = arg("out", intT(), Direction::DirectionOut);
  Arg hash = arg("table", TGHash{Box<Type>(basic(BasicType::TUTF8)), Box<Type>(func())});
  Callable c = callable({filled, hash});
  // Adds the GError cell as a last line of the import, after the declared arguments, though no Arg
  // in the list stands for it.
  c.callableThrows = true;
  // "_" and a capital letter may begin a macro's name; "Foo" is "foo_".
  EXPECT_EQ(callable::genForeignImport(cg, "Foo", c), "foo_");
  EXPECT_EQ(callable::genForeignImport(cg, "Cal_foo", callable({})), "cal_foo");
  // Both imports land in the same module, in the order of the calls. The remarks are padded to a
  // common column; the hash table's type runs past it and is followed by a single space instead.
  // The out integer shows as Ptr Int32, a cell and not a number.
  EXPECT_EQ(codeToText(cg.moduleInfo().moduleCode),
            "foreign import ccall \"Foo\" foo_ :: \n"
            "    Ptr Int32 ->                            -- out : TBasicType TInt\n"
            "    Ptr (GHashTable CString (FunPtr Cal.Callbacks.C_Func)) -> -- table : TGHash "
            "(TBasicType TUTF8) (TInterface (Name {namespace = \"Cal\", name = \"Func\"}))\n"
            "    Ptr (Ptr GError) ->                     -- error\n"
            "    IO ()\n"
            "foreign import ccall \"Cal_foo\" cal_foo :: \n"
            "    IO ()\n");
}

TEST(Wrapper, UnusualCallablesFailAlone) {
  Arg outCallback = arg("cb", func(), Direction::DirectionOut);
  Arg thing = arg("t", interfaceType("Cal", "Thing"), Direction::DirectionInout);
  // A pointer to void holds the cell of the foreign import; C passes the
  // object itself through it all the same.
  Arg thingStar = thing;
  thingStar.argCType = "gpointer";
  Arg thingTyped = thing;
  thingTyped.argCType = "CalThing*";
  Arg cb = arg("cb", func());
  cb.argScope = Scope::ScopeTypeCall;
  // Positions count from zero, so in {cb, cb2, data} this names data. cb2 is a copy with another
  // name and keeps the position, which is how two callbacks come to share one user-data argument.
  cb.argClosure = 2;
  Arg cb2 = cb;
  cb2.argCName = "cb2";
  Arg unscoped = cb;
  // The closure position stays 2, and the case passes three arguments to make it a real one. The
  // missing scope is then the reason for the failure, not the range of the position.
  unscoped.argScope = Scope::ScopeTypeInvalid;
  Arg notified = cb;
  notified.argScope = Scope::ScopeTypeNotified;
  // With data at 1 and the notifier at 2 these positions fit the case of the wrongly typed
  // notifier. Passed as the only argument, the same callback names a position past the end.
  notified.argClosure = 1;
  notified.argDestroy = 2;
  Arg notifiedNoDestroy = notified;
  // -1 stands for no such argument, here and in the length and closure positions.
  notifiedNoDestroy.argDestroy = -1;
  Arg data = arg("data", basic(BasicType::TPtr));
  Arg pointerDestroy = arg("destroy", basic(BasicType::TPtr));
  // Neither zero-terminated nor of a fixed size nor with a length argument, so nothing tells the
  // wrapper how many elements C has written.
  Arg noLength = arg("values", TCArray{false, -1, -1, Box<Type>(intT())}, Direction::DirectionOut);
  Arg unichar = arg("c", basic(BasicType::TUniChar), Direction::DirectionOut);
  unichar.argCallerAllocates = true;
  // Room C fills when an asynchronous call completes: the wrapper would
  // have read and freed it long before.
  Arg asyncCb = cb;
  asyncCb.argScope = Scope::ScopeTypeAsync;
  // Without a closure position the callback needs no user-data argument, so the only thing left to
  // refuse in {asyncCb, lent, count} is the lent buffer, whose length position 2 names count.
  asyncCb.argClosure = -1;
  Arg lent = arg("buffer", TCArray{false, -1, 2, Box<Type>(basic(BasicType::TUInt8))},
                 Direction::DirectionOut);
  lent.argCallerAllocates = true;
  const Arg count = arg("count", basic(BasicType::TSize));

  struct Case {
    const char* what;
    Callable c;
    std::string expected;  // the start of the error text
  } cases[] = {
      {"an out callback", callable({outCallback}),
       "error: Not implemented: Only callbacks with DirectionIn are supported"},
      {"an in-out object without C type", callable({thing}),
       "error: Bad introspection data: Missing C type for argument ‘t’"},
      {"an in-out object passed by single pointer", callable({thingStar}),
       "error: Bad introspection data: C type for argument ‘t’ is not a pointer to a pointer"},
      {"an in-out object whose C type is one pointer deep", callable({thingTyped}),
       "error: Not implemented: Argument “t” would be passed as Ptr (Ptr Cal.Thing.Thing), which "
       "disagrees with its C type “CalThing*”."},
      {"two callbacks on one user-data argument", callable({cb, cb2, data}),
       "error: Not implemented: Closure for multiple callbacks unsupportedArg"},
      {"a user-data position without a scoped callback", callable({unscoped, data, data}),
       "error: Bad introspection data: Closure not found! "},
      {"a notified callback without destroy notifier", callable({notifiedNoDestroy, data}),
       "error: Bad introspection data: ScopeTypeNotified without destructor! Callable"},
      {"a destroy notifier of another type", callable({notified, data, pointerDestroy}),
       "error: Not implemented: Unknown destroy type: gpointer"},
      {"an out-array without length", callable({noLength}),
       "error: Bad introspection data: `array<gint>' is an array type, but contains no length "
       "information,"},
      {"caller-allocated storage of unknown size", callable({unichar}),
       "error: Not implemented: Don't know how to allocate \"c\" of type gunichar"},
      {"caller-allocated room of an asynchronous call", callable({asyncCb, lent, count}),
       "error: Not implemented: C fills the caller-allocated argument “buffer” when the "
       "asynchronous call completes, after the wrapper has freed it."},
      {"a position past the arguments", callable({notified}),
       "error: Bad introspection data: Closure position 1 of argument “cb” names no argument of "
       "the callable."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the start is compared, since some messages go on to print the whole callable. A text
    // shorter than the expected one is left whole by substr and so still fails.
    EXPECT_EQ(failure(c.c).substr(0, c.expected.size()), c.expected);
  }
  // The same room lent to a call that completes before it returns is bound.
  Arg callCb = asyncCb;
  // Only the scope differs from the refused case above, so the pair shows that the asynchronous
  // completion is the reason, not the caller-allocated buffer as such.
  callCb.argScope = Scope::ScopeTypeCall;
  EXPECT_EQ(failure(callable({callCb, lent, count})), "no error");
}

// The checks of a whole callable refuse it in both wrapper generators: the
// wrapper of a C function and that of a function pointer of a callback type
// (what a callback type's binding calls) meet the same callables, and
// neither may bind what the other refuses. A new check of a whole callable
// gets its case here.
TEST(Wrapper, WholeCallableRefusalsHoldForBothWrappers) {
  const Type point = interfaceType("Cal", "Point");
  // The type is Cal.Point with and without a pointer; only the C type tells the two apart.
  // "CalPoint" is refused as passed by value, while "CalPoint*" in throughPointer is bound.
  Arg byValue = arg("p", point);
  byValue.argCType = "CalPoint";
  Arg throughPointer = byValue;
  throughPointer.argCType = "CalPoint*";
  Callable returned = callable({}, point);
  returned.returnCType = "CalPoint";
  Arg notified = arg("cb", func());
  notified.argScope = Scope::ScopeTypeNotified;
  // The callback is the only argument, at position 0, so position 1 is already out of range. That
  // check has to come before the one for a missing destroy notifier, or the message would be a
  // different one.
  notified.argClosure = 1;
  Arg async = arg("cb", func());
  async.argScope = Scope::ScopeTypeAsync;
  Arg room = arg("buffer", TCArray{false, -1, 2, Box<Type>(basic(BasicType::TUInt8))},
                 Direction::DirectionOut);
  room.argCallerAllocates = true;
  Arg sizes = arg("func", interfaceType("Cal", "SizeFunc"));
  sizes.argScope = Scope::ScopeTypeCall;
  const struct Case {
    const char* what;
    Callable c;
    std::string expected;  // the start of the error text, or "no error"
  } cases[] = {
      {"a position past the arguments", callable({notified}),
       "error: Bad introspection data: Closure position 1 of argument “cb” names no argument of "
       "the callable."},
      {"a type that is not loaded", callable({arg("x", interfaceType("Cal", "Nowhere"))}),
       "error: Bad introspection data: couldn't find API description for Cal.Nowhere"},
      {"a structure passed by value", callable({byValue}),
       "error: Not implemented: Argument “p” of C type “CalPoint” is a structure passed by "
       "value, which a foreign call cannot pass."},
      {"a structure returned by value", returned,
       "error: Not implemented: The return value of C type “CalPoint” is a structure returned "
       "by value, which a foreign call cannot take."},
      {"caller-allocated room of an asynchronous call",
       callable({async, room, arg("count", basic(BasicType::TSize))}),
       "error: Not implemented: C fills the caller-allocated argument “buffer” when the "
       "asynchronous call completes, after the wrapper has freed it."},
      {"a callback type that is not bound", callable({sizes}),
       "error: Not implemented: The callback type Cal.SizeFunc of argument “func” is not "
       "bound: "},
      {"a returned function that takes user data", callable({}, func()),
       "error: Not implemented: The return value is a function of the callback type Cal.Func, "
       "which takes user data that nothing gives it."},
      {"the near miss: a structure through a pointer", callable({throughPointer}), "no error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(failure(c.c).substr(0, c.expected.size()), c.expected);
    // The second generator gets the same callable and must give the same start of text. A check
    // added to one generator alone fails here, as the other would return "no error".
    const std::string dynamic = calOrError([&](CodeGen& cg) {
      genDynamicCallableWrapper(cg, Name{"Cal", "F"}, "C_F", c.c);
      return std::string("no error");
    });
    EXPECT_EQ(dynamic.substr(0, c.expected.size()), c.expected);
  }
}

// What C does with an argument that its GIR cannot show refuses the
// argument of the one function the table names, of the namespaces of its
// library, and nothing else; a GIR that gives that function no such
// argument is refused for the row that does not fit it, never bound as if
// the row were not there.
TEST(Wrapper, ArgumentsCReadsOtherwiseThanTheirGirAreRefused) {
  const Arg name = arg("name", basic(BasicType::TUTF8));
  // The name matters: the table's row for g_enum_register_static looks for an argument called
  // this. The last check leaves the argument out and gets the message about a row that does not
  // fit.
  const Arg values = arg("const_static_values", interfaceType("Cal", "Point"));
  const Callable both = callable({name, values}, basic(BasicType::TGType));
  EXPECT_EQ(gobjectFailure(both, "g_enum_register_static"),
            "error: Not implemented: The argument “const_static_values” of "
            "g_enum_register_static cannot be bound: C reads it as an array ending in a "
            "zero-filled value, not the one value its GIR gives, and keeps it for as long as the "
            "type exists.");
  // The same callable under a symbol that has no row is bound, so neither the argument's name nor
  // its type is enough for a refusal.
  EXPECT_EQ(failure(both, "cal_register_static"), "no error");
  // A function of that C name in a namespace of another library.
  EXPECT_EQ(failure(both, "g_enum_register_static"), "no error");
  EXPECT_EQ(gobjectFailure(callable({name}, basic(BasicType::TGType)), "g_enum_register_static"),
            "error: Bad introspection data: The table of C facts names the argument "
            "“const_static_values” of g_enum_register_static, which it does not take.");
}

TEST(Wrapper, ErrorCommentsKeepGirTextFromClosingThem) {
  Arg cb = arg("cb", func());
  cb.argScope = Scope::ScopeTypeNotified;
  // The user data is there but no destroy notifier is, so the wrapper fails with the message that
  // prints the callable. That is how the documentation text below gets into an error comment.
  cb.argClosure = 1;
  cb.argDoc.rawDocText = "ends -} here {- and opens";
  const std::string text = wrapper(callable({cb, arg("data", basic(BasicType::TPtr))}));
  const auto count = [&](const std::string& what) {
    std::size_t n = 0;
    // Steps on by one character after each hit, so every occurrence is counted, adjacent ones
    // included.
    for (auto i = text.find(what); i != std::string::npos; i = text.find(what, i + 1)) ++n;
    return n;
  };
  EXPECT_NE(text.find("ends"), std::string::npos) << text;
  // The one opening and the one closing mark are those of the error comment itself. A second of
  // either would have come from the documentation text, which line by line shares that comment.
  EXPECT_EQ(count("{-"), 1U) << text;
  EXPECT_EQ(count("-}"), 1U) << text;
}

TEST(Wrapper, UnknownResolvabilityStopsTheRun) {
  Callable c = callable({});
  // An empty value is neither true nor false. The generator answers it with a fatal message, which
  // fatalMessage collects, and not with a CGError that would cost just this one item.
  c.callableResolvable.reset();
  CodeGen cg = calGen();
  EXPECT_NE(fatalMessage([&] {
              genCCallableWrapper(cg, Name{"Cal", "f"}, "cal_f", c);
            }).find("Resolvability of “cal_f” unkown."),
            std::string::npos);
}

TEST(Wrapper, ThreeArraysSharingALength) {
  const Type array = TCArray{false, -1, 3, Box<Type>(intT())};
  const std::string text =
      wrapper(callable({arg("a", array), arg("b", array), arg("c", array), arg("n", intT())}));
  // The length comes from the last array, and the others are checked against it from last to
  // first, each message naming the array after it. With lengths 2, 3 and 3 for a, b and c, n is 3,
  // b passes and a fails as disagreeing with b.
  EXPECT_NE(text.find("    let n = fromIntegral $ P.length c\n"
                      "    let b_expected_length_ = fromIntegral $ P.length b\n"
                      "    when (b_expected_length_ /= n) $\n"
                      "        error \"Cal.f : length of 'b' does not agree with that of 'c'.\"\n"
                      "    let a_expected_length_ = fromIntegral $ P.length a\n"
                      "    when (a_expected_length_ /= n) $\n"
                      "        error \"Cal.f : length of 'a' does not agree with that of 'b'.\"\n"),
            std::string::npos)
      << text;
}

TEST(Wrapper, FixedSizeArraysAreMeasuredBeforeAnythingIsPacked) {
  const auto fixed = [](Type element, std::int64_t size, bool zeroTerminated = false) {
    return Type(TCArray{zeroTerminated, size, -1, Box<Type>(std::move(element))});
  };
  // The size appears twice, in the comparison and in the message, so both have to show the number
  // the GIR gives.
  const auto check = [](const std::string& size) {
    return "    when (xs_given_length_ /= " + size +
           ") $\n"
           "        error (\"Cal.f : length of 'xs' is \" P.++ P.show xs_given_length_ P.++ \", "
           "but it must be " +
           size + ".\")\n";
  };
  Arg optional = arg("xs", fixed(basic(BasicType::TUTF8), 2));
  // An absent array is given the required length, 2, by the Nothing branch and so passes the
  // check, while a present list of one element raises the error.
  optional.mayBeNull = true;
  Arg given = arg("xs", fixed(basic(BasicType::TUTF8), 3));
  given.transfer = Transfer::TransferEverything;
  struct Case {
    const char* what;
    Arg a;
    std::string measure;  // empty: the array is not measured
  } cases[] = {
      {"numbers", arg("xs", fixed(intT(), 4)),
       "    let xs_given_length_ = P.length xs\n" + check("4")},
      {"bytes", arg("xs", fixed(basic(BasicType::TUInt8), 16)),
       "    let xs_given_length_ = B.length xs\n" + check("16")},
      {"strings handed over", given, "    let xs_given_length_ = P.length xs\n" + check("3")},
      {"an optional array, unless absent", optional,
       "    let xs_given_length_ = case xs of\n"
       "            Nothing -> 2\n"
       "            Just jXs -> P.length jXs\n" +
           check("2")},
      {"an in-out array", arg("xs", fixed(intT(), 4), Direction::DirectionInout),
       "    let xs_given_length_ = P.length xs\n" + check("4")},
      {"an out array, which the caller does not pass",
       arg("xs", fixed(intT(), 4), Direction::DirectionOut), ""},
      {"a zero-terminated array", arg("xs", fixed(intT(), 4, true)), ""},
      {"an array whose length is another argument",
       arg("xs", TCArray{false, -1, 1, Box<Type>(intT())}), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Arg> args{c.a};
    // A length position of 1 needs a second argument to name; without it the callable would be
    // refused for a position past its arguments and no wrapper would be written to look at.
    if (c.a.argType.as<TCArray>()->lengthArg == 1) args.push_back(arg("n", intT()));
    const std::string text = wrapper(callable(args));
    if (c.measure.empty()) {
      EXPECT_EQ(text.find("_given_length_"), std::string::npos) << text;
      continue;
    }
    const std::size_t at = text.find(c.measure);
    ASSERT_NE(at, std::string::npos) << text;
    // Before the list is packed, or anything is allocated.
    EXPECT_LT(at, text.find(" <- ")) << text;
  }
}

TEST(Wrapper, ResultIsCheckedAfterWhatTheWrapperFrees) {
  const Type thing = interfaceType("Cal", "Thing");
  Arg label = arg("label", basic(BasicType::TUTF8));
  Arg count = arg("count", intT(), Direction::DirectionOut);
  count.transfer = Transfer::TransferEverything;
  Arg text = arg("text", basic(BasicType::TUTF8), Direction::DirectionOut);
  text.transfer = Transfer::TransferEverything;
  // The two differ in who owns the string. In a throwing function the lent one allows the early
  // check, but the one handed over makes it late, since the handler frees the cell and not the
  // string in it.
  Arg lentText = text;
  lentText.transfer = Transfer::TransferNothing;
  Arg cb = arg("cb", func());
  cb.argScope = Scope::ScopeTypeCall;
  cb.argClosure = 1;
  const Arg data = arg("data", basic(BasicType::TPtr));
  Arg other = arg("other", thing);
  struct Case {
    const char* what;
    std::vector<Arg> args;
    bool throws;
    // Whether the check of the result for NULL has to wait until the wrapper has freed what it
    // holds. An early failure would otherwise skip that freeing.
    bool late;
  } cases[] = {
      {"nothing held", {}, false, false},
      {"an object lent to C, only touched", {other}, false, false},
      {"the copy of a string", {label}, false, true},
      {"the cell of an out number", {count}, false, true},
      {"the function pointer of a call-scoped callback", {cb, data}, false, true},
      {"a throwing function's copy of a string, which its handler frees", {label}, true, false},
      {"a throwing function's out cell, which its handler frees", {count}, true, false},
      {"a string lent in a throwing function's out cell", {lentText}, true, false},
      {"a string C hands over in a throwing function's out cell", {text}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Callable f = callable(c.args, thing);
    f.callableThrows = c.throws;
    const std::string out = wrapper(f);
    // An early check tests the raw result directly; a late one carries it as maybeResult and tests
    // that at the end. For each case exactly one of the two forms must be there, so the second
    // expectation mirrors the first.
    EXPECT_EQ(out.find("checkUnexpectedReturnNULL \"f\" result\n") == std::string::npos, c.late)
        << out;
    EXPECT_EQ(out.find("result' <- checkUnexpectedNothing \"f\" $ return maybeResult\n") !=
                  std::string::npos,
              c.late)
        << out;
  }
}

TEST(Wrapper, CallScopeOnANonCallbackIsNotedNotFreed) {
  Arg x = arg("x", intT());
  x.argScope = Scope::ScopeTypeCall;
  const std::string text = wrapper(callable({x}));
  EXPECT_NE(text.find("    -- XXX: Ignoring scope annotation on a non-callback argument: x\n"),
            std::string::npos)
      << text;
  // Freeing would treat the integer as a function pointer, so the scope may leave nothing behind
  // but the remark.
  EXPECT_EQ(text.find("safeFreeFunPtr"), std::string::npos);
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::test
