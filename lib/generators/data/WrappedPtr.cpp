// Structures, unions and non-GObject types without a boxed GType: their
// copy, free and zero-filled allocation come from C functions the overrides
// name, else from the type's size, else from harmless fallbacks.
#include <optional>

#include "generators/DataTypes.h"
#include "naming/SymbolNaming.h"

namespace corvane {

namespace {

// The C function an allocation operation names: none when it is not given
// or given as "none" (no function); CGError for a value that cannot be one.
std::optional<std::string> allocFunction(const Name& name, std::string_view word,
                                         const AllocationOp& op) {
  if (!op.cFunction || *op.cFunction == "none") return std::nullopt;
  if (!isCIdentifier(*op.cFunction))
    badIntroError("The " + std::string(word) + " function of " + name.namespace_ + "." + name.name +
                  " is not a C identifier: " + quoteText(*op.cFunction));
  return op.cFunction;
}

std::string genAllocFunctionImport(CodeGen& cg, const std::string& prefix, const std::string& fn,
                                   std::string_view signature) {
  const std::string imported = foreignImportName(prefix, fn);
  if (cg.claimForeignImport(imported, fn, std::string(signature))) {
    cg.group([&] {
      cg.line("foreign import ccall \"" + fn + "\" " + imported + " :: " + std::string(signature));
    });
  }
  return imported;
}

void genCallocPtrInstance(CodeGen& cg, const std::string& n, const std::string& expression) {
  cg.group([&] {
    cg.bline("instance CallocPtr " + n + " where");
    cg.indent([&] { cg.line("boxedPtrCalloc = " + expression); });
  });
}

}  // namespace

bool wrappedPtrFreesNothing(const AllocationInfo& info, int size) {
  const std::optional<std::string>& free = info.allocFree.cFunction;
  if (free && *free != "none") return false;
  return info.allocFree.isKnown() || size <= 0;
}

void genWrappedPtr(CodeGen& cg, const Name& name, const AllocationInfo& info, int size) {
  const std::string n = upperName(name);
  const auto prefix = [&](std::string_view word) {
    return "_" + n + "_" + std::string(word) + "_";
  };
  const std::string s = std::to_string(size);
  // Checked before anything is written.
  const std::optional<std::string> copyFn = allocFunction(name, "copy", info.allocCopy);
  const std::optional<std::string> freeFn = allocFunction(name, "free", info.allocFree);
  const std::optional<std::string> callocFn = allocFunction(name, "calloc", info.allocCalloc);
  const bool callocNone = info.allocCalloc.cFunction == std::optional<std::string>("none");
  // "none" stands for no function: no fallback from the size either.
  const bool copyGiven = info.allocCopy.isKnown();
  const bool freeGiven = info.allocFree.isKnown();

  // Only verbose runs write warnings.
  if (cg.config().verbose && !copyFn && !(size > 0 && !copyGiven) &&
      (freeFn || (size > 0 && !freeGiven)))
    printWarning("The copy of " + name.namespace_ + "." + name.name +
                 " returns the same pointer while its free function releases it, so a copy "
                 "and its original are both freed; name its copy function in an overrides "
                 "file.");

  cg.group([&] {
    if (size <= 0 && !freeFn)
      cg.line("-- XXX Wrapping a foreign struct/union with no known destructor or size, leak?");
    std::string copy = "return";
    if (copyFn) {
      const std::string i =
          genAllocFunctionImport(cg, prefix("copy"), *copyFn, "Ptr a -> IO (Ptr a)");
      copy = "\\p -> B.ManagedPtr.withManagedPtr p (" + i + " >=> B.ManagedPtr.wrapPtr " + n + ")";
    } else if (!copyGiven && size > 0) {
      copy = "\\p -> B.ManagedPtr.withManagedPtr p (copyBytes " + s + " >=> B.ManagedPtr.wrapPtr " +
             n + ")";
    }
    std::string free = "\\_x -> return ()";
    if (freeFn) {
      const std::string i = genAllocFunctionImport(cg, prefix("free"), *freeFn, "Ptr a -> IO ()");
      free = "\\p -> B.ManagedPtr.withManagedPtr p " + i;
    } else if (!wrappedPtrFreesNothing(info, size)) {
      free = "\\x -> SP.withManagedPtr x SP.freeMem";
    }
    cg.bline("instance BoxedPtr " + n + " where");
    cg.indent([&] {
      cg.line("boxedPtrCopy = " + copy);
      cg.line("boxedPtrFree = " + free);
    });
    if (callocFn) {
      genCallocPtrInstance(cg, n,
                           genAllocFunctionImport(cg, prefix("calloc"), *callocFn, "IO (Ptr a)"));
    } else if (!callocNone && size > 0) {
      genCallocPtrInstance(cg, n, "callocBytes " + s);
    }
  });
}

}  // namespace corvane
