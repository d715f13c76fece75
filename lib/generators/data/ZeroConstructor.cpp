// The zero-filled constructor of a structure or union of known size, and
// its Constructible instance.
#include "conversions/RecordLayout.h"
#include "conversions/TypePredicates.h"
#include "generators/DataTypes.h"
#include "haddock/Haddock.h"
#include "naming/MemberNaming.h"
#include "naming/SymbolNaming.h"

namespace corvane {

namespace {

void genZeroConstructor(CodeGen& cg, const Name& name, bool boxed, int size) {
  const std::string n = upperName(name);
  const std::string z = zeroConstructorName(name);
  cg.group([&] {
    writeHaddock(cg, RelativeDocPosition::DocBeforeSymbol,
                 "Construct a t'" + n + "' struct initialized to zero.");
    cg.line(z + " :: MonadIO m => m " + n);
    cg.line(z + " = liftIO $ " +
            (boxed ? "callocBoxedBytes " + std::to_string(size) + " >>= wrapBoxed " + n
                   : "boxedPtrCalloc >>= wrapPtr " + n));
    cg.exportDecl(z);
    cg.blank();
    cg.group([&] {
      cg.line("instance tag ~ 'AttrSet => Constructible " + n + " tag where");
      cg.indent([&] {
        cg.line("new _ attrs = do");
        cg.indent([&] {
          cg.line("o <- " + z);
          cg.line("GI.Attributes.set o attrs");
          cg.line("return o");
        });
      });
    });
  });
}

// Only a known size can be allocated: the wrapped-pointer instances define
// no allocator without one. A boxed value is made as the boxed copy of a
// zeroed block, which is then freed: a type whose copy makes no value of
// its own of that block has none. Nor has such a type bound without its
// boxed type: the only copy and free functions it may be bound with (the
// overrides name them) are its boxed type's, which a zeroed block is no
// value of.
void genZero(CodeGen& cg, const Name& name, bool boxed, const AllocationOp& calloc, int size) {
  if (calloc.cFunction == std::optional<std::string>("none")) return;
  if (size <= 0) return;
  if (const std::optional<std::string_view> reason = zeroedCopyReason(cg, name)) {
    cg.group([&] { cg.line("-- No zero-filled constructor: " + std::string(*reason) + "."); });
    return;
  }
  genZeroConstructor(cg, name, boxed, size);
}

}  // namespace

void genZeroStruct(CodeGen& cg, const Name& name, const Struct& s) {
  genZero(cg, name, s.structIsBoxed.get(), s.structAllocationInfo.allocCalloc, recordSize(s));
}

void genZeroUnion(CodeGen& cg, const Name& name, const Union& u) {
  genZero(cg, name, u.unionIsBoxed, u.unionAllocationInfo.allocCalloc, recordSize(u));
}

}  // namespace corvane
