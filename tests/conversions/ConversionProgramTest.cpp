/*
 * Checks how a conversion program, a Free made of steps joined with `+`, becomes lines of Haskell.
 * genConversion writes the lines into the generator and returns the name that holds the final
 * value, which the code written next has to use; convert first calls a producer for the program
 * and renders only what that returns. LocalNames supplies the names to keep clear of. The last
 * tests look at the programs themselves, through show and comparison.
 */
#include <gtest/gtest.h>

#include "conversions/ConversionsTestUtil.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

// `taken`: the names of the definition's arguments.
std::pair<std::string, std::string> render(const std::string& name, const Free& program,
                                           const std::vector<std::string>& taken = {}) {
  // A new generator and an empty LocalNames for each call keep rows independent. The taken names
  // are reserved before rendering, because genConversion picks its names as it writes.
  CodeGen cg = test::fooGen();
  LocalNames locals;
  for (const std::string& t : taken) locals.reserve(t);
  std::string result = genConversion(cg, locals, name, program);
  return {result, codeToText(cg.moduleInfo().moduleCode)};
}

// A P step is pure and gives a `let`, an M step is an action and gives `<-`; either adds an
// apostrophe to the name, while Id steps add neither line nor name. So unpackGList followed by a
// mapped cstringToText goes from x to x' to x''.
TEST(ConversionProgram, RendersOneLinePerConvertingStep) {
  struct Case {
    std::string name;
    Free program;
    std::string result;
    std::string lines;
    std::vector<std::string> taken = {};
  };
  // In the row that takes x' and x''', the first step skips x' and binds x''; the second would
  // bind x''', finds it taken too, and ends at x''''.
  const Case cases[] = {
      {"x", Free{}, "x", ""},
      {"x", apply(Id{}) + mapC(Id{}) + literal(Id{}), "x", ""},
      {"v", apply("realToFrac"), "v'", "let v' = realToFrac v\n"},
      {"x", apply(M{"unpackGList"}) + mapC(M{"cstringToText"}), "x''",
       "x' <- unpackGList x\nx'' <- mapM cstringToText x'\n"},
      {"x", mapC(P{"f"}) + mapC(Map::MapFirst, P{"f"}) + mapC(Map::MapSecond, P{"f"}), "x'''",
       "let x' = map f x\nlet x'' = mapFirst f x'\nlet x''' = mapSecond f x''\n"},
      {"x", mapC(Map::MapFirst, M{"g"}) + mapC(Map::MapSecond, M{"g"}), "x''",
       "x' <- mapFirstA g x\nx'' <- mapSecondA g x'\n"},
      // A literal binds the current name, primed or not, and keeps it.
      {"x", literal(P{"FP.nullPtr"}) + apply(M{"f"}) + literal(M{"g 3"}), "x'",
       "let x = FP.nullPtr\nx' <- f x\nx' <- g 3\n"},
      // Names are used as they come.
      {"y''", apply("f") + apply("g") + apply("h"), "y'''''",
       "let y''' = f y''\nlet y'''' = g y'''\nlet y''''' = h y''''\n"},
      // A new name that an argument has takes more apostrophes, and so does
      // a lambda's parameter; a literal binds the name it is given.
      {"x", apply("f") + apply("g"), "x''''", "let x'' = f x\nlet x'''' = g x''\n", {"x'", "x'''"}},
      {"x",
       Free{{LambdaConvert{"with"}}} + literal(P{"y"}),
       "x''",
       "with x $ \\x'' -> do\n    let x'' = y\n",
       {"x'"}},
      // Function texts are inserted as given, without parentheses.
      {"x", mapC("a . b"), "x'", "let x' = map a . b x\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(show(c.program));
    const auto [result, lines] = render(c.name, c.program, c.taken);
    // The returned name is checked apart from the lines, since a program that writes nothing must
    // still return the name it was given.
    EXPECT_EQ(c.result, result);
    EXPECT_EQ(c.lines, lines);
  }
}

// The generator stays inside the lambdas after genConversion returns, so "use x'''" lands in the
// innermost block, at 12 spaces. Leaving cg.indent closes them all, and "after" is back at the
// margin. The two spaces after withTransient arise because that function's text itself ends in a
// space.
TEST(ConversionProgram, LambdaStepsNestWhatFollowsToTheEndOfTheBlock) {
  CodeGen cg = test::fooGen();
  cg.line("before");
  cg.indent([&] {
    const Free program =
        withTransientConvert() + apply(P{"FP.castPtr"}) + Free{{LambdaConvert{"withManagedPtr"}}};
    LocalNames locals;
    EXPECT_EQ("x'''", genConversion(cg, locals, "x", program));
    cg.line("use x'''");
  });
  cg.line("after");
  EXPECT_EQ(
      "before\n"
      "    B.ManagedPtr.withTransient  x $ \\x' -> do\n"
      "        let x'' = FP.castPtr x'\n"
      "        withManagedPtr x'' $ \\x''' -> do\n"
      "            use x'''\n"
      "after\n",
      codeToText(cg.moduleInfo().moduleCode));
}

TEST(ConversionProgram, ConvertWritesNothingWhenTheProducerFails) {
  CodeGen cg = test::fooGen();
  LocalNames locals;
  EXPECT_THROW(convert(cg, locals, "x",
                       [&]() -> Free {
                         cg.line("from the producer");
                         return hToF(cg, TGList{Box<Type>(basic(BasicType::TInt32))},
                                     Transfer::TransferNothing);
                       }),
               CGError);
  // Within a recovering item, what the producer wrote goes too.
  cg.handleCGExc([&](const CGError& e) { cg.printCGError(e); },
                 [&] {
                   convert(cg, locals, "x", [&] {
                     cg.line("from the producer");
                     // The first operand converts, the callback throws. Whichever of the two C++
                     // evaluates first, no joined program comes into being, so nothing is
                     // rendered.
                     return hToF(cg, basic(BasicType::TGType), Transfer::TransferNothing) +
                            hToF(cg, test::foo("Tick"), Transfer::TransferNothing);
                   });
                 });
  // The producer's line appears once: the first attempt, outside handleCGExc, left it in the
  // module, while the second was rolled back and replaced by the error comment.
  EXPECT_EQ("from the producer\n-- Not implemented: Cannot handle callback type here!! \n",
            codeToText(cg.moduleInfo().moduleCode));
}

TEST(ConversionProgram, JoiningKeepsOrderAndTheEmptyProgramIsNeutral) {
  const Free a = apply(M{"a"});
  const Free b = mapC(P{"b"});
  const Free c = literal(P{"c"});
  EXPECT_EQ(show((a + b) + c), show(a + (b + c)));
  EXPECT_EQ(show(a), show(Free{} + a));
  EXPECT_EQ(show(a), show(a + Free{}));
  EXPECT_EQ(1u, a.steps.size());  // operands are left as they were
  EXPECT_EQ(
      "Free (Apply (M \"a\") (Free (MapC Map (P \"b\") (Free (Literal (P \"c\") (Pure ()))))))",
      show(a + b + c));
  EXPECT_EQ("Pure ()", show(Free{}));
  EXPECT_EQ("Free (LambdaConvert \"B.ManagedPtr.withTransient \" (Pure ()))",
            show(withTransientConvert()));
}

TEST(ConversionProgram, ConstructorsCompareByAlternativeAndText) {
  // Plain text becomes a P, which is why `apply("realToFrac")` renders as a `let`. P and M with
  // equal text must differ, as they generate different bindings.
  EXPECT_EQ(Constructor("f"), Constructor(P{"f"}));
  EXPECT_NE(Constructor(P{"f"}), Constructor(M{"f"}));
  EXPECT_EQ(Constructor(Id{}), Constructor(Id{}));
  EXPECT_EQ("Id", show(Constructor(Id{})));
  EXPECT_EQ("TypeAlloc \"SP.callocBytes 24\" 24", show(TypeAlloc("SP.callocBytes 24", 24)));
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
