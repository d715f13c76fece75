// The roles of a callable's arguments, the caller-allocates rewrite and the
// wrapper signature.
#include <gtest/gtest.h>

#include "generators/callable/CallableTestUtil.h"

namespace corvane::test {
namespace {
namespace CORVANE_UNITY_ID {

Type intT() {
  return basic(BasicType::TInt);
}
// An array of strings whose length is the argument at position `length`, counted from 0. The
// parameters come in another order than the fields of TCArray: lengthArray(2, false, 4) is not
// zero-terminated, has the fixed size 4 and still names argument 2 as its length.
Type lengthArray(std::int64_t length, bool zeroTerminated = false, std::int64_t fixed = -1) {
  return TCArray{zeroTerminated, fixed, length, Box<Type>(basic(BasicType::TUTF8))};
}
// Fields not named here keep their defaults. A test that hands the callable to the wrapper
// generator sets callableResolvable itself.
Callable callable(std::vector<Arg> args, std::optional<Type> ret = std::nullopt) {
  return Callable{.returnType = std::move(ret), .args = std::move(args)};
}

// Joins the names with single spaces; no arguments give an empty string, which leaves two spaces
// between the bars in the text of roles().
std::string names(const std::vector<Arg>& args) {
  std::string out;
  for (const Arg& a : args) out += (out.empty() ? "" : " ") + a.argCName;
  return out;
}

// Visible inputs | omitted | returned outputs, by C name.
std::string roles(const Callable& c, ExposeClosures e = ExposeClosures::WithoutClosures) {
  // An in-out argument appears on both sides: for an input a, an output b and an in-out c the text
  // is "a c |  | b c". The exposure of closures matters to the inputs only, as the query for the
  // outputs does not take it.
  const auto [visible, omitted] = callableHInArgs(c, e);
  return names(visible) + " | " + names(omitted) + " | " + names(callableHOutArgs(c));
}

// The omitted list has one entry for each array that hides a length, not one for each length: keys
// and values both name position 2, so n is listed twice. A caller that needs distinct arguments
// has to remove the repetition.
TEST(ArgumentRoles, LengthsClosuresAndOutputs) {
  Arg userData = arg("data", basic(BasicType::TPtr));
  Arg destroy = arg("notify", interfaceType("GLib", "DestroyNotify"));
  Arg cb = arg("cb", interfaceType("Cal", "Func"));
  cb.argScope = Scope::ScopeTypeNotified;
  // Positions 1 and 2 are those of `data` and `notify` in the list {cb, userData, destroy,
  // flagged}, so the cases that use this callback must keep that order.
  cb.argClosure = 1;
  cb.argDestroy = 2;
  Arg flagged = arg("extra", basic(BasicType::TPtr));
  // No callback names this argument's position, 3. Its own flag alone makes it user data, and it
  // is hidden with the others.
  flagged.argCallbackUserData = true;
  Arg outData = arg("odata", basic(BasicType::TPtr), Direction::DirectionOut);
  // Flagged as user data but an output, to show that the direction decides first: it is returned
  // and never asked for, even with closures exposed.
  outData.argCallbackUserData = true;

  struct Case {
    const char* what;
    Callable c;
    ExposeClosures expose;
    std::string expected;
  } cases[] = {
      {"no arrays: every out and in-out is returned",
       callable({arg("a", intT()), arg("b", intT(), Direction::DirectionOut),
                 arg("c", intT(), Direction::DirectionInout)}),
       ExposeClosures::WithoutClosures, "a c |  | b c"},
      {"two arrays share one length",
       callable({arg("keys", lengthArray(2)), arg("values", lengthArray(2)), arg("n", intT())}),
       ExposeClosures::WithoutClosures, "keys values | n n | "},
      {"zero-terminated and fixed-size arrays hide no length",
       callable(
           {arg("z", lengthArray(2, true)), arg("f", lengthArray(2, false, 4)), arg("n", intT())}),
       ExposeClosures::WithoutClosures, "z f n |  | "},
      {"a returned array's out length is neither shown nor returned",
       callable({arg("len", intT(), Direction::DirectionOut)}, lengthArray(0)),
       ExposeClosures::WithoutClosures, " | len | "},
      {"an input length only a returned array uses stays visible",
       callable({arg("n", intT())}, lengthArray(0)), ExposeClosures::WithoutClosures, "n |  | "},
      {"an input length only an out-array uses stays visible",
       callable({arg("n", intT()), arg("out", lengthArray(0), Direction::DirectionOut)}),
       ExposeClosures::WithoutClosures, "n |  | out"},
      {"closures hidden without closures", callable({cb, userData, destroy, flagged}),
       ExposeClosures::WithoutClosures, "cb | data notify extra | "},
      {"closures shown with closures", callable({cb, userData, destroy, flagged}),
       ExposeClosures::WithClosures, "cb data notify extra |  | "},
      {"an out user-data argument is never an input", callable({outData}),
       ExposeClosures::WithClosures, " |  | odata"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(roles(c.c, c.expose), c.expected);
  }
}

// The same callable is put to both sides. The role queries pass over length position 7 and closure
// position 9, though there is only one argument, while the wrapper generator reports the closure
// position as bad introspection data.
TEST(ArgumentRoles, PositionsOutsideTheArgumentsAreIgnoredByTheQueries) {
  Arg a = arg("a", lengthArray(7));
  a.argClosure = 9;
  EXPECT_EQ(roles(callable({a})), "a |  | ");
  CodeGen cg = calGen();
  // calOrError serves only to turn the exception into text here; the lambda ignores the context it
  // is given and uses the `cg` above.
  EXPECT_EQ(calOrError([&](CodeGen&) {
              genCCallableWrapper(cg, Name{"Cal", "bad"}, "cal_bad", [&] {
                Callable c = callable({a});
                c.callableResolvable = true;
                return c;
              }());
              // Reached only if nothing was thrown, and then the comparison fails with this text.
              return std::string("no error");
            }),
            "error: Bad introspection data: Closure position 9 of argument “a” names no "
            "argument of the callable.");
}

TEST(CallerAllocates, ArraysBecomeInOutAndTheirLengthsInputs) {
  // The length is argument 1, which is `len` in the first callable below. The later callables that
  // put two arrays before `len` change the position to 2.
  Arg buf = arg("buf", lengthArray(1), Direction::DirectionOut);
  buf.argCallerAllocates = true;
  Arg len = arg("len", intT(), Direction::DirectionOut);
  Arg other = arg("other", lengthArray(2), Direction::DirectionOut);
  Arg plain = arg("p", interfaceType("Cal", "Point"), Direction::DirectionOut);
  plain.argCallerAllocates = true;

  CodeGen cg = calGen();
  // `buf` is an array, so it becomes in-out and its length an input. `plain` is a caller-allocated
  // structure and no array, so it must come back unchanged.
  const Callable c = fixupCallerAllocates(cg, callable({buf, len, plain}));
  EXPECT_EQ(c.args[0].direction, Direction::DirectionInout);
  EXPECT_EQ(c.args[0].transfer, Transfer::TransferEverything);
  EXPECT_EQ(c.args[1].direction, Direction::DirectionIn);
  EXPECT_EQ(c.args[2], plain);
  // Being in-out now, `buf` is both taken and returned, while `len` is hidden, as it can be
  // computed from the array the caller gives.
  EXPECT_EQ(roles(c), "buf | len | buf p");
  // A second pass changes nothing, so the rewrite may be applied to a callable that already went
  // through it.
  EXPECT_EQ(fixupCallerAllocates(cg, c), c);

  // A shared length belongs to the first array in C order.
  Arg buf2 = buf;
  buf2.argType = lengthArray(2);
  Arg other2 = other;
  other2.argType = lengthArray(2);
  // `buf2` comes first and is caller-allocated, so the length it owns turns into an input.
  const Callable first = fixupCallerAllocates(cg, callable({buf2, other2, len}));
  EXPECT_EQ(first.args[2].direction, Direction::DirectionIn);
  // With the order reversed, `other2` owns the length. C allocates that array, so `len` stays an
  // output although the caller-allocated `buf2` names it too.
  const Callable second = fixupCallerAllocates(cg, callable({other2, buf2, len}));
  EXPECT_EQ(second.args[2].direction, Direction::DirectionOut);

  // A zero-terminated caller-allocated array owns no length.
  Arg z = buf;
  // The position of the length is still given, but the terminator takes precedence: the array
  // becomes in-out and `len` stays an output.
  z.argType = lengthArray(1, true);
  const Callable zc = fixupCallerAllocates(cg, callable({z, len}));
  EXPECT_EQ(zc.args[0].direction, Direction::DirectionInout);
  EXPECT_EQ(zc.args[1].direction, Direction::DirectionOut);
}

// Each expected text is the result type, an arrow and the visible argument types. For "scalars",
// the C result and the out-argument form the pair (Bool, Double), and the two inputs follow. For
// "returned_array" nothing follows the arrow, as its length is hidden.
TEST(Signature, ResultTypes) {
  struct Case {
    const char* function;
    std::string expected;  // the result type, then the argument types
  } cases[] = {
      {"scalars", "m ((Bool, Double)) <- Int32 Double"},
      {"nullable_object", "m () <- Maybe (a)"},
      {"shared_length", "m () <- [T.Text] [T.Text]"},
      {"returned_array", "m [Int32] <-"},
      {"fill_point", "m (Cal.Point.Point) <-"},
      {"increment", "m (Int32) <- Int32"},
      {"parse", "m () <- T.Text [T.Text]"},
      {"skip", "m () <- Int32"},
      {"make_bytes", "m ByteString <- FCT.CSize"},
      {"list_full", "m [T.Text] <- [T.Text]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    EXPECT_EQ(calOrError([&](CodeGen& cg) {
                const Callable callable =
                    fixupCallerAllocates(cg, calFunction(cg, c.function).fnCallable);
                // The expected texts hold no symbol, so any name will do.
                const Signature s = callableSignature(cg, callable, KnownForeignSymbol{"ignored"},
                                                      ExposeClosures::WithoutClosures);
                // A space goes before each type, so a signature without arguments ends in the bare
                // arrow.
                std::string out = s.signatureReturnType + " <-";
                for (const auto& [a, t] : s.signatureArgTypes) out += " " + t;
                return out;
              }),
              c.expected);
  }
}

TEST(Signature, ConstraintsTypeVariablesAndDynamicWrappers) {
  CodeGen cg = calGen();
  // Uses up a variable first: were the counter not reset by the signature, the names expected
  // below would not start at a.
  cg.getFreshTypeVariable();  // a previous signature's variables do not carry over
  const Callable& describe = calMethod(cg, "Thing", "describe").methodCallable;
  Callable twoThings = describe;
  // The instance argument is added a second time, now not nullable, so that one signature shows
  // both forms, "Maybe (a)" and "b", and two arguments of the same type must get variables of
  // their own.
  twoThings.args.push_back(describe.args[0]);
  twoThings.args.back().argCName = "other";
  twoThings.args.back().mayBeNull = false;
  const Signature s =
      callableSignature(cg, twoThings, KnownForeignSymbol{"x"}, ExposeClosures::WithoutClosures);
  EXPECT_EQ(s.signatureConstraints,
            (std::vector<std::string>{"MonadIO m", "Cal.Thing.IsThing a", "Cal.Thing.IsThing b"}));
  ASSERT_EQ(s.signatureArgTypes.size(), 2U);
  EXPECT_EQ(s.signatureArgTypes[0].second, "Maybe (a)");
  EXPECT_EQ(s.signatureArgTypes[1].second, "b");
  EXPECT_EQ(s.signatureReturnType, "m T.Text");

  // Through a function pointer: the pointer first, closures visible.
  const Callable& watch = calFunction(cg, "watch").fnCallable;
  const Signature d = callableSignature(
      cg, watch, DynamicForeignSymbol{DynamicWrapper{"__dynamic_C_Watch", "C_Watch"}},
      ExposeClosures::WithClosures);
  // Four entries: the function pointer and the three arguments of watch, none hidden. The check is
  // fatal because the lines after it index into the list.
  ASSERT_EQ(d.signatureArgTypes.size(), 4U);
  // The function pointer is no argument of the callable, so its entry has a null Arg; code that
  // walks the list must test for that.
  EXPECT_EQ(d.signatureArgTypes[0].first, nullptr);
  EXPECT_EQ(d.signatureArgTypes[0].second, "FunPtr C_Watch");
  // The pointer takes index 0 and moves every argument up by one, so the argument at position 1 is
  // found at index 2.
  EXPECT_EQ(d.signatureArgTypes[2].first->argCName, "user_data");
}

TEST(Signature, OptionalResultsAndOutputs) {
  CodeGen cg = calGen();
  const Type thing = interfaceType("Cal", "Thing");
  Callable c = callable({}, thing);
  c.returnMayBeNull = true;
  EXPECT_EQ(typeShow(hOutType(cg, c, {})), "Maybe Cal.Thing.Thing");
  // Skipping the result wins over its being nullable: nothing is left to return, and the type is
  // the unit.
  c.skipReturn = true;
  EXPECT_EQ(typeShow(hOutType(cg, c, {})), "()");
  Callable i = callable({}, intT());
  i.returnMayBeNull = true;
  Arg nullableInt = arg("n", intT(), Direction::DirectionOut);
  nullableInt.mayBeNull = true;
  Arg nullableThing = arg("t", thing, Direction::DirectionOut);
  nullableThing.mayBeNull = true;
  // The result comes first, then the outputs in order. Being nullable adds a Maybe to the object
  // but not to the integers, which have no NULL to stand for absence.
  EXPECT_EQ(typeShow(hOutType(cg, i, {nullableInt, nullableThing})),
            "(Int32, Int32, Maybe Cal.Thing.Thing)");
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::test
